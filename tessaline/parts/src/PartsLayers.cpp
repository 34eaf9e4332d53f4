#include "parts/PartsLayers.h"


// QW_MAIN::SetPartsLayerMode is with the main window's helpers (ui/QW_MAIN_window_helpers.cpp).
