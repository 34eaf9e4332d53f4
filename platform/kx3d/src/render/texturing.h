// Textures and reflection maps in the scene pass: which picture each face group shows, with the
// modulation bits of its mapping (1 lit, 2 black is clear, 4 sticker over the shape's colour),
// and the part's reflection map on mirroring surfaces.
#pragma once

#include "gl.h"

#include "kx3d/kx3d_types.h"

#include <cstdint>
#include <vector>

namespace kx {
struct Shape;
}

namespace kx::render {

// Bytes of one index of an element buffer of this type.
inline size_t IndexSize(GLenum type) {
    return type == GL_UNSIGNED_SHORT ? 2 : 4;
}

struct GroupRange { // one face group's triangles in the element buffer
    GLsizei first = 0, count = 0;
};

// A scene program's uniforms of the pictures and highlights the face groups set.
struct TexturingUniforms {
    GLint tex = -1, texOn = -1, texMode = -1, env = -1, envOn = -1, reflect = -1;
    GLint specular = -1, emission = -1, shininess = -1;
};
// After the scene program is linked: finds its texture uniforms and fixes the sampler units.
TexturingUniforms FindTexturingUniforms(GLuint program);
// The scene program put in use: its uniforms, for the draws that follow.
void UseTexturingUniforms(const TexturingUniforms& u);
// For the frame, with the scene program in use: textures on or off, reflection maps on or off.
void SetTexturing(bool textures, bool reflections);
// The reflection map (a texture id, -1 none) of a part: its own, else the nearest ancestor's.
int32_t InheritedEnvMap(int32_t part);
// Draws a shape's triangles, group by group with each group's texture. A textured group takes
// its highlight and glow from the texture, the rest from the colour.
void DrawFaces(const Shape& s, int32_t envMap, const KxColorInfo& colour,
               const std::vector<GroupRange>& groups, GLsizei triCount, GLenum indexType);
void ReleaseTexturing();

} // namespace kx::render
