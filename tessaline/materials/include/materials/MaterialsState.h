// The materials folder's program-wide values in one object, kept for the whole run:
// Materials().ColorTable. Each group of values is declared beside what it belongs to;
// ResetMaterialsState() puts them all back to the values the program starts with.
#pragma once

#include "materials/COL_MAIN.h"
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
#include "materials/qw_main/navi.h"
#include "shell/SubsystemState.h"

namespace tessaline {

struct MaterialsState : COL_MAIN::ColMainValues,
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
};

template <> void StateDeleter<MaterialsState>::operator()(MaterialsState* p) const;

inline MaterialsState& Materials() {
    return FolderState<MaterialsState>::Get();
}
inline void ResetMaterialsState() {
    FolderState<MaterialsState>::Reset();
}

} // namespace tessaline
