// QW_MAIN: small services that keep parts of the main window in step: the level selector's
// meaning (part hierarchy or floor layers, SetPartsLayerMode in parts/PartsLayers.h). The check
// marks of the shape creation menu are the shapes' (shapes/MenuItemStates.h). A dialog kept above the other
// windows is SetWindowZOrder in ui/FormPlacement.h. The plug-in menu's switch, PluginMenuShow,
// is read at start with the wizard tables (shell/QW_WIZ.h).
#pragma once

#include "shell/QW_WIZ.h"

#include <cstdint>

