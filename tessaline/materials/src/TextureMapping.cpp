#include "materials/TextureMapping.h"

#include "documents/QW_UTIL_materials.h"

#include <kx3d/kx3d.h>

#include <utility>

namespace tessaline::QW_MAIN {

namespace {
bool QuarterTurn(float rotate) {
    return rotate == 90.0f || rotate == 270.0f;
}
} // namespace

int32_t SetTextureInfoRotated(int32_t texture, const TextureMapping& m) {
    float h = m.HDiv, v = m.VDiv;
    if (QuarterTurn(m.rotate))
        std::swap(h, v);
    return QW_UTIL::SetTextureInfo(texture, m.method, m.direction, h, v, m.modulation, m.reverse,
                                   m.rotate);
}

int32_t GetTextureInfoRotated(int32_t texture, TextureMapping& m) {
    const int32_t status = Kxi_GetTextureInfo(texture, &m.method, &m.direction, &m.HDiv, &m.VDiv,
                                              &m.modulation, &m.reverse, &m.rotate);
    if (QuarterTurn(m.rotate))
        std::swap(m.HDiv, m.VDiv);
    return status;
}

int32_t ReplaceShapeTexture(int32_t model, int32_t shape, int32_t face, const QString& file) {
    // Only a shape or face that exists and has a texture is given another one: the new texture
    // takes over the old one's mapping.
    if (model < 0 || shape < 0 || shape >= Kxi_GetShapeNum(model) ||
        face >= Kxi_GetPrimitiveListNum(model, shape))
        return -1;
    const int32_t old =
        face < 0 ? Kxi_GetShapeTexture(model, shape) : Kxi_GetPrimitiveTexture(model, shape, face);
    if (old < 0)
        return -1;
    const int32_t texture = QW_UTIL::CreateTextureFromFile(file);
    if (texture < 0)
        return -1;
    // A raw copy: the extents go over as the engine holds them.
    int32_t method = 0, direction = 0, modulation = 0, reverse = 0;
    float h = 1, v = 1, rotate = 0, ox = 0, oy = 0;
    Kxi_GetTextureInfo(old, &method, &direction, &h, &v, &modulation, &reverse, &rotate);
    QW_UTIL::SetTextureInfo(texture, method, direction, h, v, modulation, reverse, rotate);
    Kxi_GetTextureOffset(old, &ox, &oy);
    Kxi_SetTextureOffset(texture, ox, oy);
    return face < 0 ? Kxi_SetShapeTexture(model, shape, texture)
                    : Kxi_SetPrimitiveTexture(model, shape, face, texture);
}

} // namespace tessaline::QW_MAIN
