// QW_MAIN: small services that keep parts of the main window in step: the level selector's
// meaning (part hierarchy or floor layers, SetPartsLayerMode in parts/PartsLayers.h), the check
// marks of the shape creation menu (CheckShapeCreateMenu in shapes/Mdl_Forms.h) and a dialog
// kept above the other windows.
#pragma once

#include <cstdint>

class QWidget;

namespace tessaline::QW_MAIN {

// The registry's "PluginMenuShow" (Environment): nonzero when plug-ins are registered.
inline int32_t PluginMenuShow = 0;

constexpr int32_t kHwndTopmost = -1;
constexpr int32_t kHwndNoTopmost = -2;
// Keeps the window above all others (kHwndTopmost) or releases it (kHwndNoTopmost); its place
// and size stay. Other values change nothing.
void SetWindowZOrder(QWidget* window, int32_t insertAfter);

} // namespace tessaline::QW_MAIN
