#include "parts/PartsLayers.h"

#include "shell/qw_main/redraw.h"

namespace tessaline::QW_MAIN {
// least form: only the mode is kept; there is no layer combo to switch yet. Owner: parts/, the
// levels and layers.
void SetPartsLayerMode(int16_t mode) { PartsLayerMode = mode; }
} // namespace tessaline::QW_MAIN
