// The seven values that lay a texture image on a surface, the pair of calls that hand them to the
// engine with the two extents exchanged for a quarter turn, and the image exchange that keeps a
// texture's mapping.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline {

struct TextureMapping {
    // 0 parallel, 1 cylinder, 2 sphere, 3 box; +4 when the extents are sizes.
    int32_t method = 0;
    // 0 z, 1 y, 2 x.
    int32_t direction = 0;
    float HDiv = 1, VDiv = 1;
    // Bits: 1 shaded, 2 black is transparent, 4 sticker.
    int32_t modulation = 0;
    int32_t reverse = 0;
    float rotate = 0;
};

namespace QW_MAIN {
// As QW_UTIL::SetTextureInfo, with HDiv and VDiv exchanged when rotate is exactly 90 or 270.
int32_t SetTextureInfoRotated(int32_t texture, const TextureMapping& mapping);
// Reads the mapping back, exchanging the extents the same way; the engine's status.
int32_t GetTextureInfoRotated(int32_t texture, TextureMapping& mapping);
// A texture of the file with the mapping of the shape's (face -1) or the face's present texture;
// the engine's result of setting it, -1 when the target does not exist, has no texture or the
// file gives none.
int32_t ReplaceShapeTexture(int32_t model, int32_t shape, int32_t face, const QString& file);
} // namespace QW_MAIN

} // namespace tessaline
