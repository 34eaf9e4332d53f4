// The texture tile slider of the panes.
#pragma once

namespace tessaline::Tex_Tile {
// Ends a tile slider drag and resets its tip.
void ResetTileSlider();
} // namespace tessaline::Tex_Tile
