// QW_MAIN: texture mappings whose width and height follow the texture's turn.
#pragma once

#include <cstdint>

namespace tessaline::QW_MAIN {

// The mapping of the engine's texture; width and height are exchanged for a texture turned by
// exactly 90 or 270 degrees. The engine's status.
int32_t SetTextureInfoRotated(int32_t texture, int32_t method, int32_t direction, float width,
                              float height, int32_t modulation, int32_t reverse, float rotate);

} // namespace tessaline::QW_MAIN
