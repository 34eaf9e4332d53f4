#include "materials/Tex_Tile.h"

namespace tessaline::Tex_Tile {
// least form: no slider can be dragged yet. Owner: materials/, the texture tile slider.
void ResetTileSlider() {}
} // namespace tessaline::Tex_Tile
