// Entering and leaving the walk-through, the touch-down on the floor under the eye and the walk
// menu's method, speed, pass-through and home-view commands.
#include "WalkSliderCamera.h"
#include "WalkStart.h"
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"
#include "view/MenuItemStates.h"

#include "animation/AnimationState.h"
#include "animation/qw_main/walk_methods.h"
#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "animation/AnimationRequests.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "shell/qw_main/guidance.h"
#include "shell/qw_main/pictures.h"
#include "shell/qw_main/settings.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_cameramodes.h"
#include "view/MainWindow_projection.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <controls/Bar3DCR3.h>
#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <QApplication>
#include <QCheckBox>

#include <algorithm>
#include <cmath>

namespace tessaline::MainWindow {

namespace {
using QW_UTIL::Vector3D;

using Camera = WalkCamera;
Camera ReadCamera() { return ReadWalkCamera(); }

void SetEnvironmentFlag(const char* name, int32_t value) {
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (key == 0)
        return;
    Kxi_RegSetValueLong(key, name, value);
    Kxi_RegCloseKey(key);
}

// The layer behind the last floor tab whose caption ends in "１階"; `fallback` when none does.
int32_t LastGroundFloorTabPart(int32_t fallback) {
    if (!MainWindowForm::IsLoaded())
        return fallback;
    const controls::Tab3DCR3* strip = Controls().FloorTab;
    if (!strip)
        return fallback;
    int32_t part = fallback;
    const auto& list = Ui().AllocateCombo.entries;
    for (int16_t tab = 0; tab < strip->TabCount(); ++tab) {
        if (!strip->TabCaption(tab).endsWith(QStringLiteral("１階")))
            continue;
        const int16_t entry = QW_UICTL::FloorTabToComboIndex(tab);
        if (entry >= 0 && entry < int(list.size()))
            part = list[size_t(entry)].part;
    }
    return part;
}

} // namespace

// The timer runs as fast as it can while something moves.
void RunMainTimerFast() {
    if (!MainWindowForm::IsLoaded())
        return;
    if (FormTimer* t = MainWindowForm::Instance().MainTimer) {
        ConnectMainTimer();
        t->SetEnabled(false);
        t->SetInterval(1);
        t->SetEnabled(true);
    }
}

WalkCamera ReadWalkCamera(int32_t list, int32_t index) {
    KxVec3 e{}, d{};
    WalkCamera c;
    char name[512] = {};
    Kxi_GetView(list, index, &e, &d, &c.fov, &c.bank, &c.dist, name);
    c.eye = QW_UTIL::FromKx(e);
    c.dir = QW_UTIL::FromKx(d);
    c.name = name;
    return c;
}

double EngineNow() {
    // The engine keeps one clock for both: a playback or recording step sets it to the time
    // the motions are to see, so it is brought back to now before it is read.
    if (Animation().AdvanceEngineClock)
        Animation().AdvanceEngineClock();
    else
        Kxi_SetCurrentTime();
    double t = 0;
    Kxi_GetCurrentTime(&t);
    return t;
}

void StartWalking() {
    if (Animation().JoystickState > 0)
        Animation().JoystickWalk = 1;
    PRT_ALOC::ClearSelection();
    Kxi_CheckProfile(0, 1);
    Kxi_SetPanning(0, 0);
    QW_MAIN::ShowGuidance(QStringLiteral("Walk"));
    RunMainTimerFast();
}

void WalkThrough_Click(bool& flag) {
    Undo().BeginRecording(24, QStringLiteral("ウォークスルー視点変更"),
                          QStringLiteral("ウォークスルー視点変更:MainWindow.WalkThrough_Click"));
    Undo().EnterNoRecording();
    form().setCursor(Qt::WaitCursor);
    if (Shell().WalkPlaybackActive != 0) {
        SetEnvironmentFlag("PlayWalkPanel", 1);
        StopPathPlayback();
    }
    StartWalking();
    ConnectWalkPalette();
    SetPrj_Perspective();
    QW_UICTL::SetCommandMode(CommandMode::WalkThrough);
    const Camera c = ReadCamera();
    VIW_MAIN::SaveCurrentView();
    Animation().SensorReset = 1;
    const bool walking = HasMenu(QStringLiteral("MethodCheck"), 0) &&
                         Menu(QStringLiteral("MethodCheck"), 0).Checked();
    if (flag && walking) {
        SetTouchDownPosition();
    } else {
        Animation().WarpFromEye = Animation().WarpToEye = c.eye;
        Animation().WarpFromDirection = Animation().WarpToDirection = c.dir;
        Animation().WarpFromFovy = Animation().WarpToFovy = c.fov;
    }
    Animation().WarpStartTime = EngineNow();
    Animation().WarpInProgress = 1;
    const KxVec3 to = QW_UTIL::ToKx(Animation().WarpToEye);
    Kxi_CheckSensor(CurrentSelection().LevelPart, &to, Animation().SensorReset);
    Animation().SensorReset = 0;
    QW_MAIN::MarkCursorStale();
    // The colour file commands make no sense while walking.
    MainWindowControls& controls = Controls();
    const char* pictures[] = {"bitmap/palcolef.bmp", "bitmap/palcoldf.bmp"};
    for (int16_t i = 1; i <= 2; ++i) {
        if (!controls.CmdColMak.Exists(i))
            continue;
        controls.CmdColMak(i).setEnabled(false);
        controls.CmdColMak(i).setPixmap(QW_MAIN::LoadPictureIfExists(
            KxRegist().ProgramDir() + QString::fromLatin1(pictures[i - 1])));
    }
    form().unsetCursor();
}

void ExitWalkThrough_Click() {
    EndJoystickWalk();
    Kxi_SetPanning(0, 0);
    SetEnvironmentFlag("WalkThroughPanel", 1);
    Kxi_StopAction(0);
    Kxi_SetPartsDisp(-1, -1);
    // The walk's drawing on the perspective picture may have left another pen mode.
    if (MainWindowForm::IsLoaded() && MainWindowForm::Instance().DrawAreaPicture.Exists(3))
        MainWindowForm::Instance().DrawAreaPicture(3).SetDrawMode(PictureBox::vbCopyPen);
    ActionView::SwitchActionView(-1, 0, true);
    SetWalkKeyCode(-1);
    Animation().WalkPadCode = -1;
    // A start that only walks hid the editing menus; leaving the walk offers them again.
    if (Shell().StartMode == 2)
        QW_UICTL::ShowEditingMenus(true);
    QW_UICTL::SetCommandMode(CommandMode::Idle);
    Camera c = ReadCamera();
    Animation().WarpFromFovy = c.fov;
    // The field of view kept when the walk began (none kept: the one shown stays).
    Animation().WarpToFovy = View().HomeView.Fov > 0 ? View().HomeView.Fov : c.fov;
    Animation().WarpStartTime = EngineNow();
    Animation().WarpInProgress = -1;
    QW_MAIN::RedrawViewsByKind(4);
    EnablePersModeItem(true);
    Undo().ExitNoRecording();
    // The walk's changes of the field of view are undone; the place reached stays.
    QW_UTIL::SetViewByDirection(0, 0, c.eye, c.dir, Animation().WarpToFovy, c.bank, c.dist, c.name);
    Undo().EndRecording();
    QW_UICTL::UpdateUndoMenus();
    QW_MAIN::RedrawViewsByKind(3);
}

void SetTouchDownPosition() {
    Animation().TouchDownWarp = 1;
    const Camera c = ReadCamera();
    Animation().WarpFromFovy = c.fov;
    const KxVec3 down{0, 0, -1};
    float h = 1500;
    Kxi_GetTall(&h);
    Animation().WalkFloorLevel = 0;
    Vector3D origin = c.eye;
    const bool floors = Ui().PartsLayerMode == 1;
    const bool house = floors && Kxi_GetWizardPartsNumEx(2) > 0;
    if (floors) {
        // In a house from the floor plan the floor chosen in the floor list; otherwise the
        // placement layer the walk began on, else the last ground-floor tab's layer.
        int32_t floor = house ? Ui().WalkFloorPart : Ui().WalkStartLayer;
        if (!house && floor <= 0)
            floor = LastGroundFloorTabPart(floor);
        Animation().WalkFloorLevel = QW_MAIN::GetAbsolutePartOffset(floor).z;
        origin.z = static_cast<float>(Animation().WalkFloorLevel) + h;
    }
    Kxi_SetWalkHeight(static_cast<float>(Animation().WalkFloorLevel));
    const KxVec3 o = QW_UTIL::ToKx(origin);
    int32_t part = -1, model = -1, shape = -1, a = 0, b = 0, cc = 0;
    float d = 0;
    if (Kxi_Select(CurrentSelection().LevelPart, &o, &down, 0, &part, &model, &shape, &a, &b, &cc,
                   &d) != 0)
        d = 0;
    Vector3D target = c.eye;
    // With nothing below, only a floor of the house lifts the eye off level 0.
    target.z = d > 0   ? origin.z - d + h
               : house ? static_cast<float>(Animation().WalkFloorLevel) + h
                       : h;
    KxVec3 lo{}, hi{};
    Kxi_GetCurrentBoundary(&lo, &hi);
    Vector3D n;
    if (target.z > hi.z || target.z < lo.z) {
        // Outside the model's height range the walker looks at the model's centre.
        const Vector3D centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
        n = {centre.x - target.x, centre.y - target.y, centre.z - target.z};
        const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        if (len > 0)
            n = {n.x / len, n.y / len, n.z / len};
        const float limit = static_cast<float>(std::sin(80.0 * QW_UTIL::kPi / 180));
        n.z = std::clamp(n.z, -limit, limit);
        // The tilt box shows the tilt the walker will have at once, not at the warp's ticks.
        ShowWalkSliderText(1, std::asin(double(n.z)) * 180 / QW_UTIL::kPi);
    } else {
        const float len = std::sqrt(c.dir.x * c.dir.x + c.dir.y * c.dir.y);
        n = len > 0 ? Vector3D{c.dir.x / len, c.dir.y / len, 0} : c.dir;
        Kxi_SetPanning(0, 0);
    }
    Animation().WarpFromEye = c.eye;
    Animation().WarpToEye = target;
    Animation().WarpFromDirection = c.dir;
    Animation().WarpToDirection = n;
    Animation().WarpToFovy = c.fov;
}

void SetPlayPathIndex(int32_t index) {
    Animation().PlayPathIndex = index;
    Animation().PathPointCount = 0;
    double total = 0;
    if (index > 1)
        Kxi_GetPathTime(index, &total);
    Animation().PathTotalTime = total;
    int32_t path = index;
    QW_MAIN::SetCurrentWalkPath(path);
}

void StartWalkThrough_Click() {
    if (Animation().ExteriorTurnState != 0)
        StopExteriorTurn();
    CancelPickModes();
    if (animation::PaletteRequestsTable().SwitchShasenCheck)
        animation::PaletteRequestsTable().SwitchShasenCheck(-1);
    StopPathPlayback();
    SelectPaletteMode(PaletteRequest::Walk);
}

void StopWalkThrough_Click() {
    SelectPaletteMode(PaletteRequest::Parts);
}

void BeginWalkThrough() {
    // The fixed-viewpoint list goes back to its first entry without applying it.
    SetComboEventsAllowed(false);
    Controls().MainToolBar->SetComboListIndex(kViewComboItem, 0);
    SetComboEventsAllowed(true);
    OrthogonalViewChange_Click(OrthogonalCameraMode::CameraDrag);
    Ui().WalkStartLayer = CurrentSelection().LayerPart;
    if (Kxi_GetWizardPartsNumEx(2) > 0 && Ui().PartsLayerMode != 0) {
        QW_UICTL::EnableFloorTabs(true);
        QW_UICTL::MarkAllFloorTabs();
    } else {
        QW_UICTL::EnableFloorTabs(false);
    }
    QW_UICTL::SelectFloorTab(0);
    PartsDispModeSelect_CB(RoofDisplay::Shown, -1);
    PersModeSelect_CB(0, -1);
    SyncWalkOptions();
    BuildFloorHeightTable();
    bool enter = true;
    WalkThrough_Click(enter);
}

void EndWalkThrough() {
    if (Shell().WalkPlaybackActive != 0)
        StopCmd_Click();
    ExitWalkThrough_Click();
    Pal_ResizeWalkPalette();
    QW_MAIN::RedrawViewsByKind(5);
}

void MethodCheck_Click(int16_t index) {
    Animation().SelectedWalkMethod = (index == 4 || index == 5) ? 0 : index;
    Animation().CurrentWalkMethod = index;
    QW_MAIN::SetWalkMethod(Animation().SelectedWalkMethod);
    SyncWalkOptions();
}

void ShowWalkingSpeed() {
    if (!HasMenu(QStringLiteral("SpeedMenu")))
        return;
    const double speed = -Animation().WalkCtlClass.WalkingSpeed;
    // A level of the speed menu goes 200 a step; any other speed (the start's and a replay's
    // 500) shows in hundreds, as the start-up shows it.
    const double level = speed / 200;
    const bool menuLevel = level >= 1 && level <= 10 && level == std::floor(level);
    const long shown = menuLevel ? std::lround(level) : std::lround(speed / 100);
    Menu(QStringLiteral("SpeedMenu")).SetCaption(QStringLiteral("速度(%1) (&V)").arg(shown));
}

void SpeedSelectMenu_Click(int16_t index) {
    if (index < 1 || index > 10)
        return;
    Animation().WalkCtlClass.WalkingSpeed = static_cast<float>((index - 11) * 200);
    Animation().WalkCtlClass.WalkingSpeedRatio = static_cast<float>((11 - index) * 0.3);
    ShowWalkingSpeed();
    for (int16_t i = 1; i <= 10; ++i)
        if (HasMenu(QStringLiteral("SpeedSelectMenu"), i))
            Menu(QStringLiteral("SpeedSelectMenu"), i).SetChecked(i == index);
}

void PollingCheck_Click() {
    MenuItem& item = Menu(QStringLiteral("PollingCheck"));
    item.SetChecked(!item.Checked());
    int32_t collision = 0, kind = 0;
    Kxi_GetWalkThroughMode(&collision, &kind);
    // Checked: the walker passes through walls.
    Kxi_SetWalkThroughMode(item.Checked() ? 0 : 1, kind);
    if (MainWindowForm::IsLoaded())
        if (QCheckBox* box = Controls().PollingChk) {
            const int16_t events = Ui().ControlEventsEnabled;
            QW_UICTL::SetControlEventsEnabled(false);
            box->setChecked(item.Checked());
            QW_UICTL::SetControlEventsEnabled(events != 0);
        }
}

void WalkHomeMenu_Click() {
    Camera c = ReadCamera();
    VIW_MAIN::GetHomeView(c.eye.x, c.eye.y, c.eye.z, c.dir.x, c.dir.y, c.dir.z);
    // Before any walk or two-point view there is none: a camera that looks nowhere is not set.
    if (c.dir.x == 0 && c.dir.y == 0 && c.dir.z == 0)
        return;
    QW_UTIL::SetViewByDirection(0, 0, c.eye, c.dir, c.fov, c.bank, c.dist, "現在の視点");
    if (Shell().CommandMode == CommandMode::WalkThrough && Animation().SelectedWalkMethod == 0) {
        // Standing on the floor under the home view's eye, at once.
        SetTouchDownPosition();
        Animation().TouchDownWarp = 0;
        QW_UTIL::SetViewByDirection(0, 0, Animation().WarpToEye, Animation().WarpToDirection, c.fov, c.bank, c.dist,
                                    "現在の視点");
    }
    QW_MAIN::RedrawViewsByKind(3);
    QW_MAIN::DrawCameraMarks();
}

// The step back: the camera kept at the last drag, pad press, look turn or glide.
void WalkUndoMenu_Click() {
    VIW_MAIN::CameraState back = View().DragStartView;
    const int32_t type = Undo().UndoType(1);
    if (type == 7) {
        VIW_MAIN::RestoreViewCenter();
        QW_MAIN::RedrawViewsByKind(4);
    } else if (type == 14) {
        QW_UTIL::SetViewByDirection(0, 0, back.Eye, back.Direction, back.Fov, back.Bank,
                                    back.Distance, "現在の視点");
        VIW_MAIN::RestoreViewCenter();
        QW_MAIN::RedrawViewsByKind(5);
        QW_MAIN::DrawCameraMarks();
        Mai_PrintBaseSize();
        Mai_PrintGridInterval();
    } else {
        const Camera c = ReadCamera();
        if (!(back.Direction == Vector3D{}) && (!(c.eye == back.Eye) || !(c.dir == back.Direction)))
            QW_UTIL::SetViewByDirection(0, 0, back.Eye, back.Direction, back.Fov, back.Bank,
                                        back.Distance, "現在の視点");
        QW_MAIN::RedrawViewsByKind(3);
        QW_MAIN::DrawCameraMarks();
    }
    if (HasMenu(QStringLiteral("WalkUndoMenu")))
        Menu(QStringLiteral("WalkUndoMenu")).SetEnabled(false);
    QW_UICTL::SetCommandMode(Shell().CommandMode);
}

} // namespace tessaline::MainWindow
