/*
 * Brings the window's palette, navigation panel, menus and toolbars back in line with the engine's
 * current state. InitMainWindow runs the whole sequence, and unless it is called for opening it
 * first goes through Mai_ShowNavi, which compares the engine's wizard part count with the panel's
 * NaviShown flag. With parts present, Mai_ShowNavi calls Mai_SetVidiviMenuEnabled, so the menu
 * item and its navigation picture follow that same count.
 */
#include "app/MainWindow_init_window.h"
#include "documents/MenuItemStates.h"
#include "view/MenuItemStates.h"
#include "view/MainWindow_startview.h"

#include "app/MainWindow_runtime.h"
#include "documents/MainWindow_docs.h"
#include "materials/MaterialsState.h"
#include "materials/qw_main/navi.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "materials/MainWindow_navi.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_display.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewState.h"

#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

#include <QApplication>
#include <QFile>

namespace tessaline::MainWindow {

namespace {
constexpr int16_t kFloorPlanNavi = 14;

bool FloorPlanPartsExist() {
    return Kxi_GetWizardPartsNumEx(2) > 0;
}
} // namespace

// The request alone is not enough: true with a part count of 0 still disables the item, and false
// disables it at any count. The menu item is set before the window check, so that step runs even
// when no window is loaded.
void Mai_SetVidiviMenuEnabled(bool bEnabled) {
    const bool enabled = bEnabled && Kxi_GetWizardPartsNumEx(2) >= 1;
    EnableVidiviItem(enabled);
    if (!MainWindowForm::InstanceIfLoaded())
        return;
    auto& images = Controls().NaviImage;
    if (!images.Exists(kFloorPlanNavi))
        return;
    ImageControl& image = images(kFloorPlanNavi);
    image.setEnabled(enabled);
    // A missing picture leaves the button empty.
    const QString file = NaviInfo().GetFixedBmpFileName(enabled ? QStringLiteral("nvmdrid")
                                                                : QStringLiteral("nvmdrif"));
    image.LoadPicture(QFile::exists(file) ? file : QString());
}

bool Mai_ShowNavi(bool bChangeView) {
    const bool planParts = FloorPlanPartsExist();
    if (planParts) {
        // The panel call is made only when NaviShown and the part count disagree: false with parts
        // here, true without parts below.
        if (!Materials().NaviShown)
            QW_MAIN::ShowNaviPanel();
        Mai_SetVidiviMenuEnabled(true);
    } else if (Materials().NaviShown) {
        QW_MAIN::ShowNaviPanel();
    }
    QW_UICTL::MarkFloorTabs(QStringLiteral("　全体　"), true);
    if (bChangeView) {
        PartsDispModeSelect_CB(RoofDisplay::Shown, -1);
        WallDispModeSelect_CB(0, -1);
    }
    PersModeSelect_CB(0, -1);
    return planParts;
}

void InitMainWindow(bool bOnOpen) {
    auto& w = form();
    if (!bOnOpen) {
        RestorePreviousPalette();
        Mai_ShowNavi(true);
    }
    // Override cursors stack, so this one needs the matching restoreOverrideCursor below; a return
    // added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QueryMissingTextures();
    Kxi_TurnLights(1);
    w.Form_Resize();
    Mai_PrintGridInterval();
    Mai_PrintBaseSize();
    Mai_ViewPointToMenu();
    VIW_MAIN::RebuildViewpointCombo();
    KeepStartView();
    SyncDisplayMenus();
    SyncWalkMethodMenus();
    if (Kxi_GetOutlineFlag() == 1)
        OutlineModeMenu_Click();
    if (View().m_SectionView) {
        EndSectionView();
        CheckSectionViewItem(false);
    }
    QW_MAIN::LayoutNaviButtons();
    if (!bOnOpen)
        SelectPaletteMode(PaletteRequest::Parts);
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    QApplication::restoreOverrideCursor();
    if (!bOnOpen)
        Mai_UpdatePalette();
}

} // namespace tessaline::MainWindow
