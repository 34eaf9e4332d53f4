// The main toolbar's viewpoint list: the current camera, the fixed presets, the floor-plan
// views and the registered views, and what choosing an entry does.
#include "view/MainWindow_viewcmds.h"
#include "view/MenuItemStates.h"

#include "animation/AnimationState.h"
#include "parts/CurrentSelection.h"
#include "view/ViewRequests.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_startview.h"
#include "view/MainWindow_view.h"
#include "view/QW_UTIL_vectors.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/ViewState.h"
#include "view/clsVidiviViews.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"
#include "viewpoints/Viw_NameForm.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <controls/ImageControl.h>

namespace tessaline::VIW_MAIN {

// Fills the combo and ViewComboTable side by side, so that a row number finds its code in the
// table. Codes from 0 up are engine views, -1 to -8 the presets, -9 and below the floor-plan
// views. Rows and codes must be added in the same order, or a choice opens the wrong view.
void RebuildViewpointCombo() {
    auto* bar = MainWindow::Controls().MainToolBar;
    if (!bar)
        return;
    const int16_t combo = MainWindow::kViewComboItem;
    bar->ComboClear(combo);
    // Back to positions 0 … 9 at every rebuild; the kept values are written again below.
    View().ViewComboTable.resize(10);
    char name[KX_TEXT_CAPACITY + 4] = {};
    const int32_t current = Kxi_GetViewNameTop(0, name);
    int32_t level = CurrentSelection().LevelPart;
    MainWindow::SetDirectionMode(level);
    bar->ComboAddItem(combo, QString::fromUtf8(name));
    View().ViewComboTable[0] = current;
    // Only the wording of rows 3 to 6 depends on the mode; their codes stay -3 to -6. The select
    // handler reads the mode again, so the labels hold until the mode changes and need a rebuild
    // then.
    const bool compass = View().DirectionMode != PaneNaming::TopAndFront;
    const char16_t* presets[] = {u"保存時の視点", u"真上から",
                                 compass ? u"東側から" : u"正面から20°",
                                 compass ? u"西側から" : u"背面から20°",
                                 compass ? u"南側から" : u"左側から20°",
                                 compass ? u"北側から" : u"右側から20°",
                                 u"斜め 左から 45°", u"斜め 右から 45°"};
    for (const char16_t* p : presets)
        bar->ComboAddItem(combo, QString::fromUtf16(p));
    const int32_t floorViews = clsVidiviViews::Count();
    if (floorViews >= 1) {
        View().ViewComboTable.resize(size_t(2 * floorViews + 10));
        for (int32_t v = 0; v < floorViews; ++v) {
            QString viewName;
            bool found = false;
            clsVidiviViews::GetViewNameAt(v, viewName, found);
            bar->ComboAddItem(combo, viewName);
        }
    }
    // With two floor views i starts at 11: rows 1 to 10 get -1 to -10, where -9 and -10 are the
    // floor views, and the registered views follow from row 11.
    int32_t i = floorViews + 9;
    for (int32_t j = 1; j < i; ++j)
        View().ViewComboTable[size_t(j)] = -j;
    // The engine ends its list with -1; a list that never ends stops at the combo's limit.
    for (int32_t v = Kxi_GetViewNameTop(1, name); v >= 0 && i < 32000;
         v = Kxi_GetViewNameNext(1, name)) {
        name[KX_TEXT_CAPACITY - 1] = '\0';
        bar->ComboAddItem(combo, QString::fromUtf8(name));
        if (View().ViewComboTable.size() < size_t(i + 2))
            View().ViewComboTable.resize(size_t(i + 2));
        View().ViewComboTable[size_t(i)] = v;
        ++i;
    }
    // Row 0 stands for the camera as it is, and the select handler leaves the camera alone for it.
    if (bar->ComboListCount(combo) >= 1)
        bar->SetComboListIndex(combo, 0);
}

} // namespace tessaline::VIW_MAIN

namespace tessaline::MainWindow {

namespace {
const std::string kCurrentView = "現在の視点";

void SetCurrentView(QW_UTIL::Vector3D eye, QW_UTIL::Vector3D direction, float fov, float bank,
                    float distance) {
    QW_UTIL::SetViewByDirection(0, 0, eye, direction, fov, bank, distance, kCurrentView);
}
} // namespace

// Reads into a local copy first, so a failed read leaves the former start view whole.
void KeepStartView() {
    char name[KX_TEXT_CAPACITY] = {};
    SavedCamera view;
    if (Kxi_GetView(0, 0, &view.eye, &view.direction, &view.fov, &view.bank, &view.distance,
                    name) >= 0) {
        view.name = name;
        View().StartView = view;
    }
}

// Overwrites the camera values only; the name kept in StartView stays as it was.
void SetStartViews(float eyeX, float eyeY, float eyeZ, float dirX, float dirY, float dirZ,
                   float fov, float bank, float distance) {
    SavedCamera& view = View().StartView;
    view.eye = {eyeX, eyeY, eyeZ};
    view.direction = {dirX, dirY, dirZ};
    view.fov = fov;
    view.bank = bank;
    view.distance = distance;
}

void StopExteriorTurnForView() {
    if (view::WalkRequestsTable().EndExteriorTurn)
        view::WalkRequestsTable().EndExteriorTurn();
}

// Looks up the row's code, moves the camera by one of three routes, then settles roof and wall
// display, undo and toolbar for the new position. Row 0 and rows outside the table end early,
// though an exterior turn has been asked to stop by then.
void MainToolBar_ViewComboSelect(int16_t entry) {
    StopExteriorTurnForView();
    if (entry == 0)
        return;
    const auto& table = View().ViewComboTable;
    if (entry < 0 || size_t(entry) >= table.size())
        return;
    // The recording opened here is closed by EndRecording or CancelRecording below. A return added
    // in between would leave it open.
    Undo().BeginRecording(6, QStringLiteral("視点変更"),
                          QStringLiteral("MainWindow.MainToolBar_ViewComboSelect"));
    VIW_MAIN::ReadDragStartView();
    const int32_t code = table[size_t(entry)];
    if (code >= 0) {
        KxVec3 eye{}, dir{};
        float fov = 0, bank = 0, distance = 0;
        char name[KX_TEXT_CAPACITY + 4] = {};
        if (Kxi_GetView(1, code, &eye, &dir, &fov, &bank, &distance, name) >= 0)
            SetCurrentView(QW_UTIL::FromKx(eye), QW_UTIL::FromKx(dir), fov, bank, distance);
    } else if (-code >= 9) {
        int32_t id = 0;
        float eye[3] = {}, dir[3] = {}, fov = 0, bank = 0, distance = 0;
        QString name;
        // Code -9 is floor view 0, -10 is floor view 1, and so on.
        if (clsVidiviViews::GetViewAt(-code - 9, id, eye, dir, fov, bank, distance, name)) {
            // Only the eye goes through the conversion; the direction is used as it was read.
            QW_MAIN::ToCurrentPartCoords(eye);
            SetCurrentView({eye[0], eye[1], eye[2]}, {dir[0], dir[1], dir[2]}, fov, bank,
                           distance);
        }
    } else {
        // Compass mode moves presets 3 to 6 up to 10 to 13. Row 5 has code -5, becomes preset 12
        // and so takes kTypes[2], the south side.
        int16_t preset = static_cast<int16_t>(-code);
        if (View().DirectionMode == PaneNaming::Compass && preset >= 3 && preset <= 6)
            preset = static_cast<int16_t>(preset + 7);
        Mai_FixedViewChange(preset);
    }
    // The camera is read back because each route above sets it differently, and the room check
    // needs the eye that resulted.
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, distance = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &distance, name);
    if (view::FloorPlanRequestsTable().CheckRoomInside &&
        view::FloorPlanRequestsTable().CheckRoomInside(eye.x, eye.y, eye.z) != 0) {
        PartsDispModeSelect_CB(RoofDisplay::Shown, -1);
        WallDispModeSelect_CB(0, -1);
    }
    if (Shell().CommandMode == CommandMode::WalkThrough) {
        view::DecideEnabled(QStringLiteral("WalkUndoMenu"), -1, true);
        Undo().CancelRecording();
    } else {
        Undo().EndRecording();
        NaviInfo().SetNaviViewChanged(true);
        // The command mode is set to the value it already has. Toolbar sync is off meanwhile, and
        // sync and texture tiling are read beforehand and written back, so that both leave this
        // block as they entered it.
        const int16_t sync = Ui().ToolbarSyncEnabled;
        QW_UICTL::SetToolbarSyncEnabled(false);
        const bool tiling = QW_UICTL::IsTextureTiling();
        QW_UICTL::SetCommandMode(Shell().CommandMode);
        QW_UICTL::UpdateUndoMenus();
        QW_UICTL::EnableTextureTiling(tiling);
        QW_UICTL::SetToolbarSyncEnabled(sync != 0);
    }
    Mai_SetSlider();
    QW_MAIN::RedrawAllViews();
}

// Turns the camera to a numbered preset, keeping the present eye, field of view, bank and distance
// before the whole-view call at the end. Does nothing while g_ViewChengeFlag is set. Preset 1
// returns early, so the start view keeps its own framing; an unknown number keeps the direction
// but still reaches the whole-view call.
void Mai_FixedViewChange(int16_t preset) {
    if (View().g_ViewChengeFlag)
        return;
    UpdateReCalcWireFlag();
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, distance = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    if (preset == 1) {
        SetCurrentView(QW_UTIL::FromKx(View().StartView.eye),
                       QW_UTIL::FromKx(View().StartView.direction), View().StartView.fov,
                       View().StartView.bank, View().StartView.distance);
        return;
    }
    Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &distance, name);
    QW_UTIL::Vector3D e = QW_UTIL::FromKx(eye), d = QW_UTIL::FromKx(dir);
    switch (preset) {
    // The small y part keeps the direction off the exact vertical, so it still has a heading.
    case 2: d = {0, 0.01f, -0.9f}; break;
    // The four sides look down by 20°: 1.6581 / 4.5557 is 0.364, the tangent of 20°.
    case 3: d = {0, 4.5557f, -1.6581f}; break;
    case 4: d = {0, -4.5557f, -1.6581f}; break;
    case 5: d = {4.5557f, 0, -1.6581f}; break;
    case 6: d = {-4.5557f, 0, -1.6581f}; break;
    // The horizontal part has length 3.428, equal to the drop in z, which gives 45° down.
    case 7: d = {2.424f, 2.4241f, -3.4281f}; break;
    case 8: d = {-2.4241f, 2.424f, -3.4281f}; break;
    // Same heading as preset 7 but level, with the eye at half the corner's z. The combo does not
    // lead here, since its code -9 is already a floor view.
    case 9: {
        d = {2.424f, 2.4241f, 0};
        KxVec3 corner{};
        Kxi_GetPartsBoundary(0, 1, &corner);
        e.z = corner.z / 2;
        break;
    }
    case 10:
    case 11:
    case 12:
    case 13: {
        // East, west, south and north are direction types 0, 1, 3 and 2.
        static const int16_t kTypes[] = {0, 1, 3, 2};
        // If view stays -1, GetElevationDirection changes nothing and the present heading is kept,
        // only made level.
        int16_t view = -1, side = 0;
        GetDispViewFromDirectType(kTypes[preset - 10], view, side);
        double dx = d.x, dy = d.y;
        GetElevationDirection(view, side, dx, dy);
        d = {float(dx), float(dy), 0};
        break;
    }
    default:
        break;
    }
    SetCurrentView(e, d, fov, bank, distance);
    Kxi_ViewWholePerspective(1, 0, 0.7f);
}

// View 0 looks along y and view 1 along x, with side choosing the sign: view 1, side 0 gives (-1,
// 0). For other views dx and dy keep the caller's values, so they must be set beforehand.
void GetElevationDirection(int16_t view, int16_t side, double& dx, double& dy) {
    if (view == 0) {
        dx = 0;
        dy = side == 0 ? 1 : -1;
    } else if (view == 1) {
        dx = side == 0 ? -1 : 1;
        dy = 0;
    }
}

// The menu index is passed on as the combo row, so both must keep the same order.
void FixedViewMenu_Click(int16_t index) {
    SelectViewComboEntry(index);
}

} // namespace tessaline::MainWindow
