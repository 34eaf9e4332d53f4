// The materials folder's program-wide values in one object, kept for the whole run:
// Materials().ColorTable. Each group of values is declared beside what it belongs to;
// ResetMaterialsState() puts them all back to the values the program starts with.
#pragma once

#include "materials/COL_MAIN.h"
#include "materials/ColorFiles.h"
#include "materials/DownloadClass.h"
#include "materials/FamilyCombos.h"
#include "materials/FileSelectForm.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_modes.h"
#include "materials/NaviModes.h"
#include "materials/Pal_TexForm.h"
#include "materials/PaletteDrag.h"
#include "materials/PaletteEyedropper.h"
#include "materials/PaletteFavourites.h"
#include "materials/PaletteItems.h"
#include "materials/PalettePanels.h"
#include "materials/PaletteTabs.h"
#include "materials/Tex_MainForm.h"
#include "materials/Tex_MainProForm.h"
#include "materials/Tex_QueryForm.h"
#include "materials/qw_main/navi.h"
#include "shell/SubsystemState.h"

namespace tessaline {

// The values that single source files keep to themselves (each file defines its type).
namespace MainWindow {
struct DropRangeValues;
struct LightCopyValues;
struct ShasenValues;
struct ContextMenuValues;
struct PasteComboValues;
} // namespace MainWindow
namespace QW_MAIN {
struct NaviHoverValues;
} // namespace QW_MAIN
template <>
void StateDeleter<MainWindow::DropRangeValues>::operator()(MainWindow::DropRangeValues* p) const;
template <>
void StateDeleter<MainWindow::LightCopyValues>::operator()(MainWindow::LightCopyValues* p) const;
template <>
void StateDeleter<MainWindow::ShasenValues>::operator()(MainWindow::ShasenValues* p) const;
template <>
void StateDeleter<MainWindow::ContextMenuValues>::operator()(
    MainWindow::ContextMenuValues* p) const;
template <>
void StateDeleter<MainWindow::PasteComboValues>::operator()(MainWindow::PasteComboValues* p) const;
template <>
void StateDeleter<QW_MAIN::NaviHoverValues>::operator()(QW_MAIN::NaviHoverValues* p) const;

struct MaterialsState : COL_MAIN::ColMainValues,
                        MainWindow::ColorFilesValues,
                        DownloadClassValues,
                        MainWindow::FamilyCombosValues,
                        MainWindow::FileSelectFormValues,
                        MainWindow::MainWindowNaviValues,
                        MainWindow::MainWindowPaletteModesValues,
                        MainWindow::NaviModesValues,
                        Pal_TexForm::PalTexFormValues,
                        MainWindow::PaletteDragValues,
                        MainWindow::PaletteEyedropperValues,
                        MainWindow::PaletteFavouritesValues,
                        MainWindow::PaletteItemsValues,
                        MainWindow::PalettePanelsValues,
                        MainWindow::PaletteTabsValues,
                        QW_MAIN::NaviValues {
    // The two texture dialogs' answers share a name: each dialog's values apart.
    Tex_MainForm::TexMainFormValues TexMainForm;
    Tex_MainProForm::TexMainProFormValues TexMainProForm;
    SubsystemState<MainWindow::DropRangeValues> DropRange;
    SubsystemState<MainWindow::LightCopyValues> LightCopy;
    SubsystemState<MainWindow::ShasenValues> Shasen;
    SubsystemState<MainWindow::ContextMenuValues> PaletteMenu;
    SubsystemState<MainWindow::PasteComboValues> PasteCombos;
    SubsystemState<QW_MAIN::NaviHoverValues> NaviHover;
    Tex_QueryFormValues TexQuery;
};

template <> void StateDeleter<MaterialsState>::operator()(MaterialsState* p) const;

inline MaterialsState& Materials() {
    return FolderState<MaterialsState>::Get();
}
inline void ResetMaterialsState() {
    FolderState<MaterialsState>::Reset();
}

} // namespace tessaline
