// Shader sources of the scene pass.
#pragma once

#include <string>

namespace kx::render {

constexpr int kMaxLights = 16;

// With KX_INSTANCED each instance brings its own matrices and colour (boxes drawn in one call
// while dragging); otherwise they are uniforms of the draw. The header in front gives the
// version and the defines.
inline const char* kSceneVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNrm;
layout(location = 2) in vec2 aUV;
#ifdef KX_INSTANCED
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormal;
layout(location = 10) in vec4 iAmbient; // and the opacity
layout(location = 11) in vec4 iDiffuse; // and the shininess
layout(location = 12) in vec3 iSpecular;
layout(location = 13) in vec3 iEmission;
flat out vec3 fAmbient, fDiffuse, fSpecular, fEmission;
flat out float fOpacity, fShininess;
#define uModel iModel
#define uNormal iNormal
#else
uniform mat4 uModel;
uniform mat3 uNormal;
#endif
uniform mat4 uViewProj;
out vec3 vPos;
out vec3 vNrm;
out vec2 vUV;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vPos = w.xyz;
    vNrm = uNormal * aNrm;
    vUV = aUV;
    gl_Position = uViewProj * w;
#ifdef KX_INSTANCED
    fAmbient = iAmbient.rgb;
    fOpacity = iAmbient.a;
    fDiffuse = iDiffuse.rgb;
    fShininess = iDiffuse.a;
    fSpecular = iSpecular;
    fEmission = iEmission;
#endif
}
)";

// The fragment shader is built for what a frame uses: KX_LIGHTS lights whose kinds KindOf gives,
// and KX_TEXTURES, KX_ENV, KX_FOG and KX_SHADOWS only when some shape can need them, so that
// no pixel pays for a loop or a branch the frame cannot take. The header in front defines them.
inline const char* kSceneFS = R"(
in vec3 vPos;
in vec3 vNrm;
in vec2 vUV;
out vec4 fragColor;
#ifdef KX_INSTANCED
flat in vec3 fAmbient, fDiffuse, fSpecular, fEmission;
flat in float fOpacity, fShininess;
#define uAmbient fAmbient
#define uDiffuse fDiffuse
#define uSpecular fSpecular
#define uEmission fEmission
#define uOpacity fOpacity
#define uShininess fShininess
#else
uniform vec3 uAmbient, uDiffuse, uSpecular, uEmission;
uniform float uOpacity, uShininess;
#endif
uniform int uLit;
uniform int uParallel;
uniform vec3 uEye, uForward;
uniform vec3 uLightDiffuse[16], uLightAmbient[16], uLightPos[16], uLightDir[16];
uniform vec3 uLightAtten[16];
uniform float uLightCos[16];
uniform float uSpotExp;
uniform int uFogMode;
uniform float uFogDensity, uFogA, uFogNear, uFogFar;
uniform vec3 uFogColor;
uniform sampler2D uTex, uEnv;
uniform int uTexOn, uTexMode, uEnvOn;
uniform float uReflect;
float ShadowOf(int light);
void main() {
    vec3 kd = uDiffuse, ka = uAmbient, ke = uEmission;
    bool plain = uLit == 0;
#ifdef KX_TEXTURES
    if (uTexOn == 1) {
        // Modulation bits: 1 the lights shade the picture, 2 black is clear, 4 a sticker, whose
        // clear pixels show the shape's own colour instead of a hole.
        vec4 t = texture(uTex, vUV);
        float a = t.a;
        if ((uTexMode & 2) != 0 && max(t.r, max(t.g, t.b)) < 0.04) a = 0.0;
        if (a >= 0.5) {
            kd = t.rgb;
            ka = t.rgb * max(uAmbient.r, max(uAmbient.g, uAmbient.b));
            ke = t.rgb * uEmission; // the picture's own glow
            plain = plain || (uTexMode & 1) == 0;
        } else if ((uTexMode & 4) == 0) {
            discard;
        }
    }
#endif
    vec3 V = uParallel == 1 ? -uForward : normalize(uEye - vPos);
    vec3 N = normalize(vNrm);
    if (dot(N, V) < 0.0) N = -N; // open shells and mirrored panes show their inside lit too
    vec3 c;
    if (plain) {
        c = kd;
    } else {
        c = ke;
        for (int i = 0; i < KX_LIGHTS; ++i) {
            vec3 L;
            float att = 1.0;
            int kind = KindOf(i);
            if (kind == 0) {
                L = -uLightDir[i];
            } else {
                vec3 d = uLightPos[i] - vPos;
                float dist = length(d);
                L = d / max(dist, 1e-6);
                vec3 k = uLightAtten[i];
                att = 1.0 / max(k.x + k.y * dist + k.z * dist * dist, 1e-6);
                if (kind == 2) {
                    float cs = dot(-L, uLightDir[i]);
                    att *= cs < uLightCos[i] ? 0.0 : pow(max(cs, 0.0), uSpotExp);
                }
            }
#ifdef KX_SHADOWS
            att *= ShadowOf(i);
#endif
            L = normalize(L);
            float nl = max(dot(N, L), 0.0);
            c += ka * uLightAmbient[i];
            c += att * nl * kd * uLightDiffuse[i];
            if (nl > 0.0 && uShininess > 0.0) {
                vec3 H = normalize(L + V);
                c += att * uSpecular * uLightDiffuse[i] * pow(max(dot(N, H), 0.0), uShininess);
            }
        }
    }
#ifdef KX_ENV
    if (uEnvOn == 1) { // the reflection map, an all-round picture, seen in the mirror direction
        vec3 r = reflect(-V, N);
        vec2 e = vec2(atan(r.y, r.x) / 6.2831853 + 0.5, asin(clamp(r.z, -1.0, 1.0)) / 3.1415927 + 0.5);
        c = mix(c, textureLod(uEnv, e, 0.0).rgb, clamp(uReflect, 0.0, 1.0));
    }
#endif
#ifdef KX_FOG
    if (uFogMode != 0) {
        float depth = uParallel == 1 ? dot(vPos, uForward) : dot(vPos - uEye, uForward);
        float t = clamp((depth - uFogNear) / max(uFogFar - uFogNear, 1e-6), 0.0, 1.0);
        float k = uFogA * uFogDensity * t;
        float f = uFogMode == 1 ? t * uFogDensity : 1.0 - exp(uFogMode == 3 ? -k * k : -k);
        c = mix(c, uFogColor, clamp(f, 0.0, 1.0));
    }
#endif
    fragColor = vec4(clamp(c, 0.0, 1.0), uOpacity);
}
)";

// Fragment shader piece that defines float ShadowOf(int light) for the scene program; the shadow
// pass sets its uniforms.
inline const char* const kShadowFS = R"(
uniform int uShadowLight;
uniform mat4 uShadowMat;
uniform sampler2DShadow uShadowMap;
uniform float uShadowFactor;
uniform int uShadowRadius;
uniform float uShadowTexel;
float ShadowOf(int light) {
    if (light != uShadowLight)
        return 1.0;
    vec4 p = uShadowMat * vec4(vPos, 1.0);
    vec3 q = p.xyz / p.w * 0.5 + 0.5;
    if (q.z >= 1.0)
        return 1.0;
    // Nine filtered taps spread over the blur radius: a wider blur costs no more.
    float lit = 0.0;
    int taps = uShadowRadius > 0 ? 1 : 0;
    float spread = float(uShadowRadius) * uShadowTexel;
    for (int y = -taps; y <= taps; ++y)
        for (int x = -taps; x <= taps; ++x)
            lit += texture(uShadowMap, vec3(q.xy + vec2(x, y) * spread, q.z - 0.0008));
    lit /= float((2 * taps + 1) * (2 * taps + 1));
    return 1.0 - uShadowFactor * (1.0 - lit);
}
)";

// The features a scene program is built with.
struct SceneFeatures {
    int lights = 0;
    const int* kinds = nullptr; // 0 parallel, 1 point, 2 spot, one a light
    bool textures = false, env = false, fog = false, shadows = false, instanced = false;
};

// The sources of a scene program: the vertex shader whole, and the head of the fragment shader
// (version, defines and KindOf) that goes before kSceneFS and kShadowFS.
struct SceneSources {
    std::string vertex, fragmentHead;
};
inline SceneSources SceneProgramSources(const SceneFeatures& f) {
    std::string head = "#version 330 core\n#define KX_LIGHTS " + std::to_string(f.lights) + "\n";
    if (f.textures)
        head += "#define KX_TEXTURES\n";
    if (f.env)
        head += "#define KX_ENV\n";
    if (f.fog)
        head += "#define KX_FOG\n";
    if (f.shadows)
        head += "#define KX_SHADOWS\n";
    if (f.instanced)
        head += "#define KX_INSTANCED\n";
    SceneSources out;
    out.vertex = head + kSceneVS;
    head += "int KindOf(int i) {";
    for (int i = 0; i < f.lights; ++i)
        head += " if (i == " + std::to_string(i) + ") return " + std::to_string(f.kinds[i]) + ";";
    head += " return 0; }\n";
    out.fragmentHead = std::move(head);
    return out;
}

} // namespace kx::render
