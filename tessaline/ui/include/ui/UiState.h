// The ui folder's program-wide values in one object, kept for the whole run:
// Ui().RequestedPaletteMode. Each group of values is declared beside what it belongs to;
// ResetUiState() puts them all back to the values the program starts with.
#pragma once

#include "shell/SubsystemState.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_modes.h"

namespace tessaline {

struct UiState : MainWindow::MainWindowPaletteModeValues,
                 QW_UICTL::QwUictlValues,
                 QW_UICTL::QwUictlFloorlistsValues,
                 QW_UICTL::QwUictlLayersValues,
                 QW_UICTL::QwUictlModesValues {};

template <> void StateDeleter<UiState>::operator()(UiState* p) const;

inline UiState& Ui() {
    return FolderState<UiState>::Get();
}
inline void ResetUiState() {
    FolderState<UiState>::Reset();
}

} // namespace tessaline
