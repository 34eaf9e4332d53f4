// The main timer's tick: warps, playback, walk keys, pad and drags, recording and sensors while
// walking; once a minute when nothing moves. Warps, playback and recording follow the engine
// clock, so a slow redraw makes larger jumps, not slower motion; a walk step goes once per tick.
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"

#include "animation/AnimationRequests.h"
#include "animation/AnimationState.h"
#include "lighting/LightPaletteHooks.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_mouse.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"
#include "view/qw_main/view_targets.h"
#include "viewpoints/Viw_LinePath.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>
#include <qtforms/rt_msgbox.h>


#include <cmath>

namespace tessaline::MainWindow {

namespace {
using QW_UTIL::Vector3D;

constexpr int16_t kPerspective = 3;

struct Camera {
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
    std::string name;
};
Camera ReadCamera() {
    Camera c;
    char name[512] = {};
    Kxi_GetView(0, 0, &c.eye, &c.dir, &c.fov, &c.bank, &c.dist, name);
    c.name = name;
    return c;
}

void CheckSensorsAtEye() {
    const Camera c = ReadCamera();
    Kxi_CheckSensor(CurrentSelection().LevelPart, &c.eye, Animation().SensorReset);
    Animation().SensorReset = 0;
}

Vector3D Lerp(const Vector3D& a, const Vector3D& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// The walking speed and the distances made of it are millimetres; the engine takes lengths in
// the display unit, so they are converted here and a step walks as far in metres as in
// millimetres.
void WalkAlongMillimetres(int32_t mode, float dx, float dy) {
    Camera c = ReadCamera();
    Kxi_WalkAlong(mode, &c.eye, &c.dir, c.fov, c.bank, c.dist, QW_MAIN::ToDisplayUnit(dx),
                  QW_MAIN::ToDisplayUnit(dy));
    float z = c.eye.z;
    Mai_ChangeFloorTabByHeight(z);
}

void StepWith(const WalkStepCall& call) {
    if (call.Turn != 0)
        Kxi_TurnAround(call.Turn);
    WalkAlongMillimetres(call.Mode, call.Dx, call.Dy);
}

void DragWalk() {
    const float s = Animation().WalkCtlClass.WalkingSpeed;
    WalkAlongMillimetres(0, (View().LastX - View().PressX) * s / 200,
                         (View().PressY - View().LastY) * s / 200);
    RedrawAfterWalkTick();
}

void BenchmarkTick() {
    Animation().BenchmarkStep = static_cast<int16_t>(Animation().BenchmarkStep + 3);
    if (Animation().BenchmarkStep > 360) {
        Animation().BenchmarkStep = -1;
        const double elapsed = EngineNow() - Animation().BenchmarkStartTime;
        rt::MsgBox(QString::number(elapsed, 'f', 3) + QStringLiteral("秒/120回描画"), 0,
                   Shell().AppProductName);
        return;
    }
    Kxi_TurnAround(3);
    QW_MAIN::RedrawViewsByKind(kPerspective);
}

void SetMainTimerInterval(int32_t ms) {
    if (!MainWindowForm::IsLoaded())
        return;
    if (FormTimer* t = MainWindowForm::Instance().MainTimer)
        if (t->Interval() != ms)
            t->SetInterval(ms);
}
} // namespace

WalkStepCall WalkCodeStep(int16_t code, float s) {
    const float d = 0.7f * s;
    switch (code) {
    case 2: return {0, 0, d, 0};
    case 3: return {0, 0, -d, 0};
    case 4: return {0, -d, d, 0};
    case 5: return {0, d, d, 0};
    case 8: return {-1, 0, -d, 0};
    case 9: return {-1, 0, d, 0};
    case 12: return {-1, 0, 0, -d / 200};
    case 13: return {-1, 0, 0, d / 200};
    case 14: return {0, -d, -d, 0};
    case 15: return {0, d, -d, 0};
    default: return {0, 0, 0, 0};
    }
}

void WalkStepByKey() {
    StepWith(WalkCodeStep(View().WalkKeyCode, Animation().WalkCtlClass.WalkingSpeed));
    QW_MAIN::RedrawViewsByKind(kPerspective);
    QW_MAIN::DrawCameraMarks();
}

void WalkStepByPad() {
    const WalkStepCall call =
        WalkCodeStep(Animation().WalkPadCode, Animation().WalkCtlClass.WalkingSpeed);
    if (call.Turn != 0)
        Kxi_TurnAround(call.Turn);
    Kxi_SetDragMode(1);
    WalkAlongMillimetres(call.Mode, call.Dx, call.Dy);
    Kxi_SetDragMode(0);
    QW_MAIN::RedrawViewsByKind(kPerspective);
    QW_MAIN::DrawCameraMarks();
}

void RedrawAfterWalkTick() {
    // Engine-drawn marks are brought up to date before the perspective is drawn. With the panes
    // drawn together that draw takes the plan and elevations too, each pane's marks refreshed
    // just before it; the marks go after it then, as XOR marks do, or they would draw those
    // panes once more.
    if (View().DrawLinesMode == 1 && !QW_MAIN::PanesDrawnTogether()) {
        QW_MAIN::DrawCameraMarks();
        QW_MAIN::RedrawViewsByKind(kPerspective);
    } else {
        QW_MAIN::RedrawViewsByKind(kPerspective);
        QW_MAIN::DrawCameraMarks();
    }
}

bool WarpStep() {
    const Camera c = ReadCamera();
    double t = EngineNow() - Animation().WarpStartTime;
    if (Animation().TouchDownWarp != 1)
        t *= Animation().WalkCtlClass.WalkingSpeedRatio;
    const int32_t done = Animation().WarpInProgressCnt * Animation().WarpInProgressNum;
    if (done + t > 1) {
        t = 1.0 - done;
        if (Animation().WarpInProgressCnt > 0)
            --Animation().WarpInProgressCnt;
    }
    const bool ended = t == 1.0;
    if (ended)
        Animation().TouchDownWarp = 0;
    const float f = static_cast<float>(t);
    // The end values are taken as they stand, so the warp ends exactly there.
    Vector3D eye =
        ended ? Animation().WarpToEye : Lerp(Animation().WarpFromEye, Animation().WarpToEye, f);
    Vector3D dir = ended ? Animation().WarpToDirection
                         : Lerp(Animation().WarpFromDirection, Animation().WarpToDirection, f);
    const float fov =
        ended ? Animation().WarpToFovy
              : Animation().WarpFromFovy + (Animation().WarpToFovy - Animation().WarpFromFovy) * f;
    // During a touch-down the eye is still above (or below) its height over the floor. The
    // thumbs show this step, not the camera of the tick before, so they end where the view does.
    SetWalkSlidersFor(dir, fov,
                      Animation().TouchDownWarp == 1
                          ? -(Animation().WarpToEye.z - Animation().WarpFromEye.z) * (1 - f)
                          : 0);
    float dist = c.dist;
    QW_UTIL::SetViewByDirection(0, 0, eye, dir, fov, c.bank, dist, c.name);
    QW_MAIN::RedrawViewsByKind(kPerspective);
    QW_MAIN::DrawCameraMarks();
    if (!ended)
        return false;
    Animation().WarpInProgress = 0;
    if (View().TwoPointViewPending) {
        Undo().EndRecording();
        QW_UICTL::UpdateUndoMenus();
        SetTwoPointViewPending(false);
    }
    QW_MAIN::RedrawAllViews();
    // That draw read the plan's picture anew, without the walk path being drawn on it.
    if (View().LinePathEditing && !QW_MAIN::IsRedrawLocked())
        Viw_LinePath::RedrawPathGuide(0);
    if (Animation().FacePartPending == 1) {
        FacePickedPart();
        Animation().FacePartPending = 0;
    }
    return true;
}

void MainTimer_Timer() {
    // A command that ended the turn by its flag ended it altogether.
    if (!Animation().ExteriorTurnActive)
        Animation().ExteriorTurnState = 0;
    if (Animation().ExteriorTurnState != 0) {
        ExteriorTurnStep();
        return;
    }
    if (Animation().WarpInProgress < 0) {
        Animation().WarpInProgress = 0;
        return;
    }
    if (Shell().CommandMode == CommandMode::WalkThrough || View().TwoPointViewPending) {
        EngineNow();
        if (Animation().BenchmarkStep >= 0) {
            BenchmarkTick();
            return;
        }
        if (Shell().WalkPlaybackActive != 0) {
            if (PlaybackTick())
                RedrawAfterWalkTick();
            CheckSensorsAtEye();
        } else if (Animation().WarpInProgress > 0) {
            WarpStep();
        } else if (View().WalkKeyCode > 0) {
            WalkStepByKey();
        } else if (Animation().WalkPadCode != -1) {
            if (MainWindowForm::IsLoaded())
                if (auto* bar = Controls().MainToolBar)
                    if (bar->ComboListCount(kViewComboItem) > 0) {
                        const int16_t events = Ui().ControlEventsEnabled;
                        QW_UICTL::SetControlEventsEnabled(false);
                        bar->SetComboListIndex(kViewComboItem, 0);
                        QW_UICTL::SetControlEventsEnabled(events != 0);
                    }
            WalkStepByPad();
            if (Animation().WalkPadShortPress == 1 &&
                EngineNow() - Animation().WalkPadPressTime > Animation().WalkPadMinHold)
                ReleaseWalkPad(-1);
        } else if (View().MouseDragState == -2 && !View().NavigationDragActive &&
                   View().LastPressedPane == kPerspective) {
            DragWalk();
        } else if (View().ActionInProgress > 0) {
            Camera c = ReadCamera();
            Kxi_WalkAlong(0, &c.eye, &c.dir, c.fov, c.bank, c.dist, 0, 0);
            QW_MAIN::RedrawViewsByKind(kPerspective);
            QW_MAIN::DrawCameraMarks();
        }
        if (Animation().JoystickState > 0 && Mai_DealWithJoystick()) {
            QW_MAIN::RedrawViewsByKind(kPerspective);
            QW_MAIN::DrawCameraMarks();
        }
        if (Animation().WalkRecording != 0)
            Ply_RecordView();
        CheckSensorsAtEye();
        return;
    }
    // The daylight palette's step: only when no turn, warp or walk took the tick.
    if (Shell().CommandMode == CommandMode::SunlightPalette) {
        PlaySunnyPalette();
        return;
    }
    // Only a tick that took none of the branches above is an idle minute.
    if (const auto idle = animation::DocumentRequestsTable().IdleMinute)
        idle();
    SetMainTimerInterval(60000);
}

} // namespace tessaline::MainWindow
