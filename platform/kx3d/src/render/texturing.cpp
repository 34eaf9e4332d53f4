/*
 * Draws a shape's triangles with the texture, highlight, glow and reflection of each face group.
 * DrawFaces has LookOf settle these values from the texture record and the colour, and Apply sends
 * them to the uniforms whose locations T holds. The calls build on each other:
 * FindTexturingUniforms once per linked program, then, with the program in use,
 * UseTexturingUniforms, SetTexturing and the draws.
 */
#include "texturing.h"

#include "../engine.h"
#include "textures.h"

#include <algorithm>

namespace kx::render {
namespace {

struct State : TexturingUniforms {
    bool textures = true, reflections = false;
} T;

// DrawFaces merges neighbouring groups whose looks compare equal, so whatever Apply sends per
// group must be a field here, or a group would be drawn with its neighbour's value.
struct Look {
    GLuint tex = 0;
    int32_t mode = 0;
    float reflect = 0;
    float specular[3] = {0, 0, 0}, emission[3] = {0, 0, 0}, shininess = 0;
    bool operator==(const Look&) const = default;
};

Look LookOf(int32_t texture, const KxColorInfo& colour) {
    Look l;
    l.reflect = colour.reflection;
    std::copy(colour.specular, colour.specular + 3, l.specular);
    std::copy(colour.emission, colour.emission + 3, l.emission);
    l.shininess = std::clamp(colour.highlight, 0.0f, 1.0f) * 128;
    const TextureRec* t = D().textures.Get(texture);
    if (!t || !T.textures)
        return l;
    l.tex = TextureOfPath(t->path);
    if (!l.tex)
        return l; // a picture that cannot be read leaves the colour
    std::copy(t->specular, t->specular + 3, l.specular);
    std::copy(t->emission, t->emission + 3, l.emission);
    l.shininess = std::clamp(t->power, 0.0f, 1.0f) * 128;
    l.mode = t->modulation;
    // Mode 4 becomes 5: the other bits stay as the texture has them.
    if (S().forceModulation > 0)
        l.mode |= 1; // the setting that shades every texture
    // A percentage: 40 gives 0.4 and 250 is held at 1, while 0 or less keeps the colour's own
    // reflection.
    if (t->trReflect > 0)
        l.reflect = std::clamp(t->trReflect / 100.0f, 0.0f, 1.0f);
    return l;
}

void Apply(const Look& l, GLuint env) {
    glUniform1i(T.texOn, l.tex ? 1 : 0);
    glUniform3fv(T.specular, 1, l.specular);
    glUniform3fv(T.emission, 1, l.emission);
    glUniform1f(T.shininess, l.shininess);
    glUniform1i(T.texMode, l.mode);
    if (l.tex) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, l.tex);
    }
    const bool mirror = env && l.reflect > 0;
    glUniform1i(T.envOn, mirror ? 1 : 0);
    glUniform1f(T.reflect, mirror ? l.reflect : 0);
    if (mirror) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, env);
        // Unit 0 stays the active one, so an upload during a later LookOf binds and unbinds there
        // and not on the reflection map's unit.
        glActiveTexture(GL_TEXTURE0);
    }
}

} // namespace

TexturingUniforms FindTexturingUniforms(GLuint program) {
    auto L = [program](const char* n) { return glGetUniformLocation(program, n); };
    TexturingUniforms u;
    u.tex = L("uTex");
    u.texOn = L("uTexOn");
    u.texMode = L("uTexMode");
    u.env = L("uEnv");
    u.envOn = L("uEnvOn");
    u.reflect = L("uReflect");
    u.specular = L("uSpecular");
    u.emission = L("uEmission");
    u.shininess = L("uShininess");
    // glUniform1i writes to the program in use, hence the switch; afterwards no program is in use,
    // so the caller must select one before drawing.
    glUseProgram(program);
    glUniform1i(u.tex, 0);
    glUniform1i(u.env, 1);
    glUseProgram(0);
    return u;
}

void UseTexturingUniforms(const TexturingUniforms& u) {
    // Only the base part is assigned, so the two switches in State survive a change of program.
    static_cast<TexturingUniforms&>(T) = u;
}

void SetTexturing(bool textures, bool reflections) {
    T.textures = textures;
    T.reflections = reflections;
    // Outlines and wireframes draw without DrawFaces: nothing of the last frame may stay on.
    glUniform1i(T.texOn, 0);
    glUniform1i(T.envOn, 0);
}

int32_t InheritedEnvMap(int32_t part) {
    // The step limit ends the walk even if the parent links form a loop.
    for (int guard = 0; part >= 0 && guard < 1000; ++guard) {
        const Part* p = D().parts.Get(part);
        if (!p)
            break;
        // A map whose texture no longer exists counts as none, and the search goes on with the
        // parent.
        if (p->envMap >= 0 && D().textures.Has(p->envMap))
            return p->envMap;
        part = p->parent;
    }
    return -1;
}

void DrawFaces(const Shape& s, int32_t envMap, const KxColorInfo& colour,
               const std::vector<GroupRange>& groups, GLsizei triCount, GLenum indexType) {
    GLuint env = 0;
    if (T.reflections && envMap >= 0)
        if (const TextureRec* t = D().textures.Get(envMap))
            env = TextureOfPath(t->path);
    const bool anyPrim =
        std::any_of(s.primTextures.begin(), s.primTextures.end(), [](int32_t t) { return t >= 0; });
    // triCount reaches glDrawElements as a number of indices: two triangles need 6. The null
    // offset requires the caller to have the shape's element buffer bound.
    if (!anyPrim || groups.empty()) {
        Apply(LookOf(s.texture, colour), env);
        glDrawElements(GL_TRIANGLES, triCount, indexType, nullptr);
        return;
    }
    // Neighbouring groups with the same look go out in one call.
    size_t i = 0;
    while (i < groups.size()) {
        auto textureOf = [&](size_t g) {
            return g < s.primTextures.size() && s.primTextures[g] >= 0 ? s.primTextures[g]
                                                                       : s.texture;
        };
        Look look = LookOf(textureOf(i), colour);
        size_t j = i + 1;
        while (j < groups.size() && LookOf(textureOf(j), colour) == look)
            ++j;
        // One call covers the whole run, so the groups' ranges must follow each other without
        // gaps. With ranges (0,6), (6,3), (9,6) and the first two alike, 9 indices go out from 0,
        // then 6 from byte 18 if indices are 16-bit.
        GLsizei first = groups[i].first, count = 0;
        for (size_t g = i; g < j; ++g)
            count += groups[g].count;
        if (count) {
            Apply(look, env);
            glDrawElements(GL_TRIANGLES, count, indexType,
                           (void*)(IndexSize(indexType) * (size_t)first));
        }
        i = j;
    }
}

void ReleaseTexturing() {
    ReleaseTextures();
    // The locations return to -1, which glUniform calls ignore, until UseTexturingUniforms sets
    // them again.
    T = State{};
}

} // namespace kx::render
