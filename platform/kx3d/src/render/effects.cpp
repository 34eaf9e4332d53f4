// Effects over a pane's finished picture. Outline emphasis darkens the pixels where the view
// depth breaks off (silhouettes) or bends (creases). The colour-vision effect of the
// perspective pane (draw option 0x30000: 1 protan, 2 deutan) maps colours to what the two
// dichromacies see; the cataract effect (0x30001, 0..255) yellows, fogs and blurs the picture.
#include "gl_util.h"
#include "passes.h"
#include "settings.h"

#include <algorithm>
#include <cmath>

namespace kx::render {
namespace {

// The blur reads the unfiltered colour first, then the outline, vision and cataract steps each
// work on the result of the step before, so their order changes the picture. ViewDepth turns
// stored depth back into distance: 0 gives uNear and 1 gives uFar in both projections. OnEdge
// compares slope angles in radians: a plane has equal slopes on both sides and gives 0, while a
// slope of 0 beside one of 0.7 gives atan(0.7), about 0.61, which passes the 0.6 limit.
const char* const kEffectFS = R"(#version 330 core
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uColor;
uniform sampler2D uDepth;
uniform ivec2 uSize;
uniform int uOutline;
uniform int uPerspective;
uniform float uNear, uFar;
uniform float uPixel; // footprint of a pixel: millimetres, or per millimetre of depth
uniform int uVision;
uniform float uCataract;
uniform int uBlur;

float ViewDepth(ivec2 p) {
    float d = texelFetch(uDepth, clamp(p, ivec2(0), uSize - 1), 0).r;
    if (uPerspective == 1)
        return uNear * uFar / (uFar - d * (uFar - uNear));
    return uNear + d * (uFar - uNear);
}

// A pixel is on an edge when the surface on its two sides turns by more than a set angle: a
// jump at a silhouette, a kink at a crease. The angle comes from the depth slope over the
// pixel's footprint, so finely divided curved surfaces stay clean.
bool OnEdge(ivec2 p) {
    float c = ViewDepth(p);
    float foot = uPerspective == 1 ? uPixel * c : uPixel;
    for (int k = 0; k < 4; ++k) {
        ivec2 a = k == 0 ? ivec2(1, 0) : k == 1 ? ivec2(0, 1) : k == 2 ? ivec2(1, 1) : ivec2(1, -1);
        float step = k < 2 ? foot : foot * 1.41421356;
        float s1 = c - ViewDepth(p - a), s2 = ViewDepth(p + a) - c;
        if (abs(atan(s2 / step) - atan(s1 / step)) > 0.6)
            return true;
    }
    return false;
}

vec3 ToLinear(vec3 c) { return pow(c, vec3(2.2)); }
vec3 ToDisplay(vec3 c) { return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2)); }

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 c = texelFetch(uColor, p, 0).rgb;
    if (uBlur > 0) {
        vec3 sum = vec3(0.0);
        for (int y = -uBlur; y <= uBlur; ++y)
            for (int x = -uBlur; x <= uBlur; ++x)
                sum += texelFetch(uColor, clamp(p + ivec2(x, y), ivec2(0), uSize - 1), 0).rgb;
        c = sum / float((2 * uBlur + 1) * (2 * uBlur + 1));
    }
    if (uOutline == 1 && OnEdge(p))
        c *= 0.15;
    if (uVision == 1 || uVision == 2) {
        // Full-severity dichromat simulation in linear light.
        mat3 protan = mat3(0.152286, 0.114503, -0.003882,
                           1.052583, 0.786281, -0.048116,
                           -0.204868, 0.099216, 1.051998);
        mat3 deutan = mat3(0.367322, 0.280085, -0.011820,
                           0.860646, 0.672501, 0.042940,
                           -0.227968, 0.047413, 0.968881);
        c = ToDisplay((uVision == 1 ? protan : deutan) * ToLinear(c));
    }
    if (uCataract > 0.0) {
        // The clouded lens passes less blue and scatters a warm haze over everything.
        c *= vec3(1.0, 1.0 - 0.12 * uCataract, 1.0 - 0.6 * uCataract);
        c = mix(c, vec3(0.78, 0.72, 0.5), 0.3 * uCataract);
    }
    fragColor = vec4(c, 1.0);
}
)";

// A pane's picture as textures the shader can read while it writes to the pane's own framebuffer.
// An fbo of 0 means nothing has been made yet; w and h are the size the textures were last
// allocated for.
struct Copy {
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0;
};

struct Effects {
    GLuint program = 0;
    // Filled by position in EnsureProgram, so the fields and the names listed there must keep the
    // same order.
    struct {
        GLint color, depth, size, outline, perspective, nearZ, farZ, pixel, vision, cataract, blur;
    } u{};
    // Stops a shader that does not build from being compiled, and logged, again at each frame;
    // ReleaseEffects clears it.
    bool failed = false;
    Copy copy[4]; // one per pane: panes of other sizes do not reallocate each other's
} E;

bool EnsureProgram() {
    if (E.program)
        return true;
    if (E.failed)
        return false;
    E.program = LinkProgram(kFullViewVS, {kEffectFS});
    if (!E.program) {
        E.failed = true;
        return false;
    }
    auto L = [](const char* n) { return glGetUniformLocation(E.program, n); };
    E.u = {L("uColor"), L("uDepth"), L("uSize"),   L("uOutline"),  L("uPerspective"), L("uNear"),
           L("uFar"),   L("uPixel"), L("uVision"), L("uCataract"), L("uBlur")};
    return true;
}

// Keeps the textures while the size stays the same. When it allocates, it leaves c.fbo bound, so
// the caller has to bind its own framebuffers afterwards.
bool EnsureCopy(Copy& c, int w, int h) {
    if (c.fbo && c.w == w && c.h == h)
        return true;
    if (!c.fbo) {
        glGenFramebuffers(1, &c.fbo);
        glGenTextures(1, &c.color);
        glGenTextures(1, &c.depth);
    }
    glBindTexture(GL_TEXTURE_2D, c.color);
    // Specifying the image again under the same name replaces the old storage, so a resize needs
    // no new texture. The contents are undefined until the blit fills them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; without this setting the texture would be
    // incomplete and could not be read.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, c.depth);
    // A depth blit needs the same depth format on both sides, so this has to match the depth
    // buffer of the framebuffer being copied.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, w, h, 0, GL_DEPTH_STENCIL,
                 GL_UNSIGNED_INT_24_8, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, c.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, c.color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, c.depth, 0);
    c.w = w;
    c.h = h;
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

} // namespace

// Copies the pane's colour and depth, then draws the filtered copy back over the pane. The pane
// number indexes E.copy and so must be 0 to 3. Each early return comes before the first draw and
// leaves the picture as it was.
void ApplyScreenEffects(int pane, const PaneCamera& cam, GLuint fbo, int w, int h) {
    const DrawSettings& ds = DS();
    const bool outline = ds.outline && ds.shaded;
    int vision = pane == 3 ? ds.Option(0x30000) : 0;
    if (vision != 1 && vision != 2)
        vision = 0;
    // Brings the option into 0..1: 51 becomes 0.2, and anything above 255 counts as 1.
    const float cataract = pane == 3 ? std::clamp(ds.Option(0x30001), 0, 255) / 255.0f : 0;
    // The settings are tested first, so the program is not built until some effect is wanted.
    if ((!outline && !vision && cataract <= 0) || !EnsureProgram())
        return;
    Copy& c = E.copy[pane];
    if (!EnsureCopy(c, w, h))
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, c.fbo);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    // The target is the pane again while the textures read are the copy's; reading a texture that
    // is also being drawn to has undefined results.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(E.program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, c.color);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, c.depth);
    glUniform1i(E.u.color, 0);
    glUniform1i(E.u.depth, 1);
    glUniform2i(E.u.size, w, h);
    glUniform1i(E.u.outline, outline ? 1 : 0);
    glUniform1i(E.u.perspective, cam.parallel ? 0 : 1);
    glUniform1f(E.u.nearZ, (float)cam.nearZ);
    glUniform1f(E.u.farZ, (float)cam.farZ);
    // The projection's horizontal scale gives the pixel footprint (at unit depth in perspective).
    const Mat4& m = cam.viewProj;
    // The length of the part of the matrix that yields clip x is the clip units per millimetre.
    // The view is 2 clip units wide, so a scale of 0.01 in a pane 1000 pixels wide gives 2 / (0.01
    // * 1000) = 0.2 mm a pixel.
    const double scale = std::hypot(m.at(0, 0), m.at(1, 0), m.at(2, 0));
    glUniform1f(E.u.pixel, scale > 0 ? (float)(2 / (scale * w)) : 1.0f);
    glUniform1i(E.u.vision, vision);
    glUniform1f(E.u.cataract, cataract);
    // Blur grows with the cataract, up to three pixels each way.
    glUniform1i(E.u.blur, (int)std::lround(3 * cataract));
    DrawFullView();
    // Unit 1 is still active here, so this lets go of the depth copy; unit 0 follows and stays
    // active for later code.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Clearing a depth buffer obeys this mask, so leaving it off would make the next depth clear
    // do nothing.
    glDepthMask(GL_TRUE);
}

// Needs the context current. OpenGL ignores the name 0 in these calls, so panes that never had an
// effect need no test, and the reset makes EnsureProgram and EnsureCopy start afresh.
void ReleaseEffects() {
    for (Copy& c : E.copy) {
        glDeleteFramebuffers(1, &c.fbo);
        glDeleteTextures(1, &c.color);
        glDeleteTextures(1, &c.depth);
        c = Copy{};
    }
    glDeleteProgram(E.program);
    E.program = 0;
    E.failed = false;
}

void ReleasePasses() {
    ReleaseShadows();
    ReleaseMarks();
    ReleaseEffects();
    ReleaseFullView();
}

} // namespace kx::render
