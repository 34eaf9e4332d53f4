// The walk round the outside: the camera circles the selected part (or the model) once or
// continuously, ten seconds a round, five while turned by hand, on the engine clock.
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"

#include "animation/AnimationState.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/globals.h"
#include "ui/QW_UICTL_modes.h"
#include "view/qw_main/redraw.h"

#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>

#include <cmath>
#include <initializer_list>

namespace tessaline::MainWindow {

struct ExteriorTurnValues {
    double TurnSecondsPerRound = 10;
    int TurnDirection = 1;
    bool TurnContinuous = false, TurnPaused = false;
    QW_UTIL::Vector3D TurnCentre;
    double TurnStartEyeAngle = 0, TurnEyeAngle = 0, TurnStartLookAngle = 0, TurnLookAngle = 0;
};

} // namespace tessaline::MainWindow

template <>
void tessaline::StateDeleter<tessaline::MainWindow::ExteriorTurnValues>::operator()(
    MainWindow::ExteriorTurnValues* p) const {
    delete p;
}

namespace tessaline::MainWindow {

namespace {
constexpr double kPi = 3.14159265358979;

ExteriorTurnValues& Turn() {
    return Made(Animation().ExteriorTurn);
}

// The view bar's camera buttons, in the order each command goes through them.
void ViewBarButtons(bool on, std::initializer_list<int32_t> order) {
    for (int32_t b : order)
        QW_UICTL::SetToolButtonEnabled(2, b, on ? -1 : 0);
}

void SetTimer(int32_t ms) {
    if (!MainWindowForm::IsLoaded())
        return;
    if (FormTimer* t = MainWindowForm::Instance().MainTimer) {
        ConnectMainTimer();
        t->SetEnabled(false);
        t->SetInterval(ms);
        t->SetEnabled(true);
    }
}

void MoveTurnPoint(int left) {
    if (MainWindowForm::IsLoaded())
        if (controls::ImageControl* p = Controls().EnterTurnPoint)
            p->move(left, p->y());
}

double AngleOf(double x, double y) {
    if (x == 0)
        return y >= 0 ? 90 : 270;
    double a = std::atan(y / x) * 180 / kPi;
    if (x < 0)
        a += 180;
    return a;
}

// Adds a step and wraps past two rounds; once a round, the start value again.
void Advance(double& angle, double start, double step) {
    angle += step;
    if (angle > 720)
        angle -= 360;
    if (angle < -720)
        angle += 360;
    if (!Turn().TurnContinuous && std::fabs(angle - start) >= 360)
        angle = start;
}

} // namespace

void StopExteriorTurn() {
    Mai_ControlExteriorTurn(1);
    MoveTurnPoint(10);
    Animation().ExteriorTurnState = 0;
    Animation().ExteriorTurnActive = false;
}

void EndExteriorTurn() {
    if (!Animation().ExteriorTurnActive && Animation().ExteriorTurnState == 0)
        return;
    StopExteriorTurn();
}

void Mai_ControlExteriorTurn(int16_t mode) {
    switch (mode) {
    case 0:
    case 4:
        if (mode == 0)
            ViewBarButtons(false, {3, 0, 1, 2});
        else
            ViewBarButtons(false, {0, 2, 1, 3});
        if (mode == 4 || Animation().ExteriorTurnState == 0)
            Animation().ExteriorTurnState = 1;
        Animation().ExteriorTurnActive = true;
        SetTimer(1);
        Turn().TurnSecondsPerRound = 10;
        Turn().TurnDirection = 1;
        Turn().TurnContinuous = mode == 4;
        // A paused round goes on from the moment it is started again.
        if (mode == 0)
            Animation().WarpStartTime = EngineNow();
        Turn().TurnPaused = false;
        break;
    case 2:
    case 3:
        Turn().TurnDirection = mode == 2 ? -1 : 1;
        Turn().TurnSecondsPerRound = 5;
        break;
    case 1:
    case 5:
        ViewBarButtons(true, {0, 2, 1, 3});
        if (MainWindowForm::IsLoaded())
            if (FormTimer* t = MainWindowForm::Instance().MainTimer)
                t->SetInterval(60000);
        Turn().TurnSecondsPerRound = 10;
        Turn().TurnDirection = 1;
        Turn().TurnContinuous = false;
        Turn().TurnPaused = mode == 5;
        if (mode == 1)
            Animation().ExteriorTurnActive = Animation().ExteriorTurnState != 0;
        QW_UICTL::SyncToolbarsWithMenus();
        break;
    default:
        break;
    }
}

void ExteriorTurnStep() {
    WalkCamera c = ReadWalkCamera();
    const double now = EngineNow();
    if (Animation().ExteriorTurnState == 1) {
        Animation().WarpStartTime = now;
        const int32_t selected = CurrentSelection().SelectedPart;
        const int32_t part = selected >= 0 ? selected : 0;
        KxVec3 lo{}, hi{}, pos{}, rot{}, size{};
        Kxi_GetPartsBoundary(part, 0, &lo);
        Kxi_GetPartsBoundary(part, 1, &hi);
        Turn().TurnCentre =
            Kxi_GetPartsOffset(part, &pos, &rot, &size) != 0
                ? QW_UTIL::Vector3D{}
                : QW_UTIL::Vector3D{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
        Turn().TurnStartEyeAngle = Turn().TurnEyeAngle =
            AngleOf(c.eye.x - Turn().TurnCentre.x, c.eye.y - Turn().TurnCentre.y);
        // The reversed look direction's own angle: its half turn follows the direction, not the
        // side of the centre the eye is on, which would turn a camera looking past the centre
        // about at the first step (and only when its x leaned one way: looking exactly along y
        // it kept its heading, a hair off it was reversed).
        Turn().TurnStartLookAngle = Turn().TurnLookAngle = AngleOf(-c.dir.x, -c.dir.y);
        Animation().ExteriorTurnState = 2;
        return;
    }
    double step = (now - Animation().WarpStartTime) * 360 / Turn().TurnSecondsPerRound;
    if (step > 360)
        step = std::fmod(std::round(step), 360.0);
    if (step < 1 || Turn().TurnPaused)
        return;
    Animation().WarpStartTime = now;
    step *= Turn().TurnDirection;
    const double h = std::hypot(c.dir.x, c.dir.y);
    Advance(Turn().TurnLookAngle, Turn().TurnStartLookAngle, step);
    c.dir.x = static_cast<float>(-std::cos(Turn().TurnLookAngle * kPi / 180) * h);
    c.dir.y = static_cast<float>(-std::sin(Turn().TurnLookAngle * kPi / 180) * h);
    const double r = std::hypot(c.eye.x - Turn().TurnCentre.x, c.eye.y - Turn().TurnCentre.y);
    Advance(Turn().TurnEyeAngle, Turn().TurnStartEyeAngle, step);
    c.eye.x =
        static_cast<float>(Turn().TurnCentre.x + std::cos(Turn().TurnEyeAngle * kPi / 180) * r);
    c.eye.y =
        static_cast<float>(Turn().TurnCentre.y + std::sin(Turn().TurnEyeAngle * kPi / 180) * r);
    const double turned =
        std::fmod(std::round(Turn().TurnEyeAngle - Turn().TurnStartEyeAngle), 360.0);
    MoveTurnPoint(static_cast<int>(std::lround((turned < 0 ? turned + 360 : turned) / 360 * 104 + 10)));
    // Back at the start of a single round: the turn stops, then its last step is drawn.
    if (!Turn().TurnContinuous && Turn().TurnEyeAngle == Turn().TurnStartEyeAngle) {
        StopExteriorTurn();
        QW_UICTL::SyncToolbarsWithMenus();
    }
    QW_UTIL::SetViewByDirection(0, 0, c.eye, c.dir, c.fov, c.bank, c.dist, "現在の視点");
    QW_MAIN::RedrawViewsByKind(3);
    QW_MAIN::DrawCameraMarks();
}

void ExterPlayBtn_Click() {
    Mai_ControlExteriorTurn(0);
}

void ExterStopBtn_Click() {
    Mai_ControlExteriorTurn(5);
    QW_UICTL::SyncToolbarsWithMenus();
}

} // namespace tessaline::MainWindow
