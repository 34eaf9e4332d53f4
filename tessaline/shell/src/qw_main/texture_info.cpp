/*
 * Swaps width and height for a quarter turn before setting the texture: 200 by 100 at 90 goes on
 * as 100 by 200. The match is exact.
 */
#include "shell/qw_main/texture_info.h"

#include "documents/QW_UTIL_materials.h"

namespace tessaline::QW_MAIN {

int32_t SetTextureInfoRotated(int32_t texture, int32_t method, int32_t direction, float width,
                              float height, int32_t modulation, int32_t reverse, float rotate) {
    const bool turned = rotate == 90.0f || rotate == 270.0f;
    return QW_UTIL::SetTextureInfo(texture, method, direction, turned ? height : width,
                                   turned ? width : height, modulation, reverse, rotate);
}

} // namespace tessaline::QW_MAIN
