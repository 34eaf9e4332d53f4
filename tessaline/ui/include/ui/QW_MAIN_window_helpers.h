// QW_MAIN: small services that keep parts of the main window in step: the level selector's
// meaning (part hierarchy or floor layers, SetPartsLayerMode in parts/PartsLayers.h) and the
// check marks of the shape creation menu (CheckShapeCreateMenu in shapes/Mdl_Forms.h). A dialog
// kept above the other windows is SetWindowZOrder in ui/FormPlacement.h.
#pragma once

#include <cstdint>

namespace tessaline::QW_MAIN {

// The registry's "PluginMenuShow" (Environment): nonzero when plug-ins are registered.
inline int32_t PluginMenuShow = 0;

} // namespace tessaline::QW_MAIN
