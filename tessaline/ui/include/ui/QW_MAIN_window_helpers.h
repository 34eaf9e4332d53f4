// QW_MAIN: small services that keep parts of the main window in step: the level selector's
// meaning (part hierarchy or floor layers, SetPartsLayerMode in parts/PartsLayers.h) and the
// check marks of the shape creation menu (CheckShapeCreateMenu). A dialog kept above the other
// windows is SetWindowZOrder in ui/FormPlacement.h. The plug-in menu's switch, PluginMenuShow,
// is read at start with the wizard tables (shell/QW_WIZ.h).
#pragma once

#include "shell/QW_WIZ.h"

#include <cstdint>

namespace tessaline::QW_MAIN {
// Puts the check mark of the basic-shape menu on the item of that creation mode (1 to 8 the
// shape kinds, 9 wall, 10 roof, 99 floor or ceiling; others none) and enables the plug-in item
// only with plug-ins registered; -1 (creation ended) also removes the panes' rubber bands.
void CheckShapeCreateMenu(int16_t kind);
} // namespace tessaline::QW_MAIN
