// The ui folder's program-wide values in one object, kept for the whole run:
// Ui().RequestedPaletteMode. Each group of values is declared beside what it belongs to;
// ResetUiState() puts them all back to the values the program starts with, the current
// selection's included.
#pragma once

#include "shell/SubsystemState.h"
#include "ui/CurrentSelection.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UICTL_tiling.h"

namespace tessaline {

// The values that single source files keep to themselves (each file defines its type).
namespace QW_UICTL {
struct FloorDisplayValues;
struct FloorListValues;
struct FloorTileValues;
} // namespace QW_UICTL
template <>
void StateDeleter<QW_UICTL::FloorDisplayValues>::operator()(QW_UICTL::FloorDisplayValues* p) const;
template <>
void StateDeleter<QW_UICTL::FloorListValues>::operator()(QW_UICTL::FloorListValues* p) const;
template <>
void StateDeleter<QW_UICTL::FloorTileValues>::operator()(QW_UICTL::FloorTileValues* p) const;

class PaletteClass;
class NaviInfoClass;
class ContextMenu;
namespace QW_UICTL {
struct TilingFileValues;
} // namespace QW_UICTL
namespace SRCH_MAIN {
struct SearchValues;
} // namespace SRCH_MAIN
template <> void StateDeleter<PaletteClass>::operator()(PaletteClass* p) const;
template <>
void StateDeleter<QW_UICTL::TilingFileValues>::operator()(QW_UICTL::TilingFileValues* p) const;
template <>
void StateDeleter<SRCH_MAIN::SearchValues>::operator()(SRCH_MAIN::SearchValues* p) const;
template <> void StateDeleter<NaviInfoClass>::operator()(NaviInfoClass* p) const;
template <> void StateDeleter<ContextMenu>::operator()(ContextMenu* p) const;

struct UiState : MainWindow::MainWindowPaletteModeValues,
                 QW_UICTL::QwUictlValues,
                 QW_UICTL::QwUictlFloorlistsValues,
                 QW_UICTL::QwUictlLayersValues,
                 QW_UICTL::QwUictlModesValues,
                 QW_UICTL::QwUictlTilingValues {
    SubsystemState<QW_UICTL::FloorDisplayValues> FloorDisplay;
    SubsystemState<QW_UICTL::FloorListValues> FloorLists;
    SubsystemState<QW_UICTL::FloorTileValues> FloorTile;
    SubsystemState<PaletteClass> PaletteModel; // the palette model, made on first use
    SubsystemState<QW_UICTL::TilingFileValues> TilingFile;
    SubsystemState<SRCH_MAIN::SearchValues> Search;
    SubsystemState<NaviInfoClass> NaviInfo; // the navigation values
    SubsystemState<ContextMenu> PopupMenu1; // the panes' pop-up menu
};

template <> void StateDeleter<UiState>::operator()(UiState* p) const;

inline UiState& Ui() {
    return FolderState<UiState>::Get();
}
inline void ResetUiState() {
    FolderState<UiState>::Reset();
    ResetSelection();
}

} // namespace tessaline
