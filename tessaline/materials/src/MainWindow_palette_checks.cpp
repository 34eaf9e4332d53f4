/*
 * Runs the setback-line check and ends the check modes that a navigation change interrupts.
 * SwitchShasenCheck starts the check with 0 and ends it with -1; in between, one ShasenObject
 * lives in the shared materials state, and its existence is what ShasenCheckShown reports.
 * Starting first leaves any walk mode and prepares the floor, wall and view display, then hands
 * the object's part index to the 3D engine. CancelNaviCheckMode works separately, from the shell's
 * command mode.
 */
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/NaviModes.h"
#include "view/ViewRequests.h"
#include "shell/ShellState.h"

#include <animation/MainWindow_walk.h>
#include <channel/ShasenObject.h>
#include <kx3d/kx3d.h>
#include <lighting/LightPaletteHooks.h>
#include <parts/CurrentSelection.h>
#include <parts/PRT_ALOC.h>
#include <qtforms/rt_msgbox.h>
#include <shell/globals.h>
#include <tlos/msgbox.h>
#include <ui/MainWindow_palette_mode.h>
#include <ui/NaviInfoClass.h>
#include <ui/QW_UICTL.h>
#include <ui/QW_UICTL_floorlists.h>
#include <view/MainWindow_view.h>
#include <view/MainWindow_viewcmds.h>

#include <memory>

namespace tessaline::MainWindow {

namespace {
// The setback-line display while the check runs; releasing it removes its part.
} // namespace

struct ShasenValues {
    std::unique_ptr<ShasenObject> shasenObject;
};

namespace {
// The values are kept in the materials state and reached through Made, so callers need no null
// test for the holder; the object inside it may still be null.
ShasenValues& Shasen() {
    return Made(Materials().Shasen);
}
constexpr int32_t kShasenPartSwitch = 100;
} // namespace

bool ShasenCheckShown() {
    return Shasen().shasenObject != nullptr;
}

void SwitchShasenCheck(int32_t flag) {
    if (flag == -1) {
        if (!Shasen().shasenObject)
            return;
        // A selection inside the display is given up first, while the object can still tell
        // whether the part is its own.
        if (Shasen().shasenObject->IsChildParts(CurrentSelection().LevelPart)) {
            PRT_ALOC::ClearSelection();
            QW_UICTL::SelectLayerComboItem(0);
        }
        // The part index is withdrawn with -1 before the object that owns the part is released.
        Kxi_SetExtEnv(kShasenPartSwitch, -1);
        Shasen().shasenObject.reset();
        return;
    }
    // Values other than 0 and -1 are ignored.
    if (flag != 0)
        return;
    if (Shell().CommandMode == CommandMode::WalkThrough)
        ExitWalkThrough_Click();
    else if (Shell().CommandMode == CommandMode::WalkPlayback)
        ExitPlay_Click();
    QW_UICTL::SelectFloorTab(0);
    PartsDispModeSelect_CB(RoofDisplay::Shown, 0);
    WallDispModeSelect_CB(0, -1);
    // The view is moved only if NaviInfo allows it; section mode is then switched off before the
    // perspective is fitted.
    if (NaviInfo().CheckIfViewChange(1)) {
        Mai_FixedViewChange(9);
        if (GetSectionViewMode())
            SectionModeMenu_ClickIF();
        FitPerspectiveByFieldOfView();
    }
    QW_UICTL::SetStatusMessage(QStringLiteral("斜線チェック処理中"));
    // An object that already exists is used again without a new load.
    if (!Shasen().shasenObject) {
        Shasen().shasenObject = std::make_unique<ShasenObject>();
        if (!Shasen().shasenObject->Load())
            rt::MsgBox(QStringLiteral("用途地域が設定されていないため､斜線チェックが行えません｡\r\n"
                                      "間取りに戻り、[敷地作成]-[敷地条件]ナビに切り替えて、\r\n"
                                      "[用途地域]、[斜線]の設定をしてください。"),
                       platform::MB_OK, QStringLiteral("斜線チェック"));
    }
    Kxi_SetExtEnv(kShasenPartSwitch, Shasen().shasenObject->ShasenPartsIndex());
    QW_UICTL::SetStatusMessage(QStringLiteral("斜線チェック終了"));
}

void CancelNaviCheckMode() {
    switch (Shell().CommandMode) {
    case CommandMode::WalkThrough:
        // Walk-through itself goes on; only its palette is replaced, and only if it is showing.
        // The other two modes are ended with step -1 before the parts palette returns.
        if (Shell().PaletteType == PaletteKind::Walk)
            SelectPaletteMode(PaletteRequest::Parts);
        return;
    case CommandMode::SunlightCheckPoint:
        SunlightCheckStep(-1, 0, 0);
        SelectPaletteMode(PaletteRequest::Parts);
        return;
    case CommandMode::InteriorCheck:
        view::StartupRequestsTable().InteriorCheckStep(-1, 0, 0);
        SelectPaletteMode(PaletteRequest::Parts);
        return;
    default:
        return;
    }
}
} // namespace tessaline::MainWindow

// The deleter is defined here, where ShasenValues is a complete type, so that delete also runs the
// destructor of the object it owns.
template <>
void tessaline::StateDeleter<tessaline::MainWindow::ShasenValues>::operator()(
    tessaline::MainWindow::ShasenValues* p) const {
    delete p;
}
