/*
 * Connects the walk palette's controls to the walk, keeps the chosen walk method in step with the
 * engine and turns the look by quarter turns or tilts. A chosen method goes into
 * SelectedWalkMethod and through QW_MAIN::SetWalkMethod, while a new look goes through StartWarp,
 * which only notes both ends of the glide and its start time in the animation state. The
 * connecting functions mark each widget with a property and can therefore be called repeatedly.
 * ConnectAnimationServices enters the walk and dialog functions in the tables through which the
 * ui, view and parts folders reach them.
 */
#include "animation/MainWindow_walk.h"
#include "WalkSliderCamera.h"

#include "animation/AnimationCommands.h"
#include "view/MainWindow_mouse.h"
#include "view/MenuItemStates.h"

#include "animation/AnimationRequests.h"
#include "animation/AnimationState.h"
#include "animation/MainWindow_motions.h"
#include "animation/MainWindow_timeline.h"
#include "animation/RouteForm.h"
#include "animation/Run_ObjectRelSetForm.h"
#include "animation/ScheduleForm.h"
#include "animation/SensorDefineForm.h"
#include "parts/PartAnimations.h"
#include "animation/VideoOutput.h"
#include "animation/WalkState.h"
#include "animation/qw_main/walk_methods.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/globals.h"
#include "shell/qw_main/pictures.h"
#include "shell/qw_main/walk_params.h"
#include "ui/FeatureSteps.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UTIL_vector3d.h"
#include "ui/UiState.h"
#include "view/MainWindow_keys.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/ViewRequests.h"
#include "view/ViewState.h"

#include <kx3d/kx3d.h>
#include <controls/ImageControl.h>
#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>

#include <QCheckBox>

#include <cmath>

namespace tessaline::MainWindow {

// Takes the engine's walk mode as the truth and brings the check box, the menu tick and the method
// into line with it.
void SyncWalkOptions() {
    ConnectWalkOptions();
    int32_t collision = 0, kind = 0;
    Kxi_GetWalkThroughMode(&collision, &kind);
    if (QCheckBox* box = Controls().PollingChk) {
        // With events off, the toggled handler returns at once; otherwise setting the box would
        // write the mode back to the engine. The former state is put back instead of plain true,
        // so a caller that had events off keeps them off.
        const int16_t events = Ui().ControlEventsEnabled;
        QW_UICTL::SetControlEventsEnabled(false);
        box->setChecked(collision == 0);
        QW_UICTL::SetControlEventsEnabled(events != 0);
    }
    if (HasMenu(QStringLiteral("PollingCheck")))
        Menu(QStringLiteral("PollingCheck")).SetChecked(collision == 0);
    // Translates the engine's kind: -1 is bird view (3), 0 is flying (2). Kind 1 stands for
    // walking and barrier-free alike, so BarrierFreeMode settles which. Any other kind leaves the
    // selection as it was.
    if (kind == -1)
        Animation().SelectedWalkMethod = 3;
    else if (kind == 0)
        Animation().SelectedWalkMethod = 2;
    else if (kind == 1)
        Animation().SelectedWalkMethod = Animation().BarrierFreeMode ? 1 : 0;
    QW_MAIN::SetWalkMethod(Animation().SelectedWalkMethod);
}

namespace {
// Only the chosen item shows its picture; the palette's base picture shows the others' labels.
void ClearMethodPictures(int16_t keep) {
    MainWindowControls& c = Controls();
    for (int16_t i = 0; i <= 5; ++i)
        if (i != keep && c.MethodCombo.Exists(i))
            c.MethodCombo(i).setPixmap(QPixmap());
}
} // namespace

void MethodCombo_MouseDown(int16_t index) {
    // -1 matches no item, so all the pictures go, that of the method in force included.
    ClearMethodPictures(-1);
    MainWindowControls& c = Controls();
    const QString picture = QW_MAIN::GetWalkMethodBitmap(index);
    if (!picture.isEmpty() && c.MethodCombo.Exists(index))
        c.MethodCombo(index).setPixmap(
            QW_MAIN::LoadPictureIfExists(KxRegist().ProgramDir() + picture));
}

// Moves within one item are ignored, so the pictures are reset once on entering another item and
// not at every step of the mouse.
void MethodCombo_MouseMove(int16_t index) {
    if (index == Animation().MethodHoverIndex)
        return;
    // A pressed item that was not chosen loses its picture again.
    ClearMethodPictures(Animation().SelectedWalkMethod);
    Animation().MethodHoverIndex = index;
}

// The release makes the choice; the press only showed the picture.
void MethodCombo_MouseUp(int16_t index) {
    if (Ui().ControlEventsEnabled == 0)
        return;
    Animation().SelectedWalkMethod = index;
    QW_MAIN::SetWalkMethod(index);
    // The walker settles on the floor under the eye at the new eye height, through the glide
    // the new slider values started.
    SetTouchDownPosition();
}

// Skips controls that do not exist yet or are already marked, so a later call picks up just the
// new ones. Without the marks, SyncWalkOptions would add another connection each time and one
// click would act several times.
void ConnectWalkOptions() {
    MainWindowControls& c = Controls();
    QWidget* w = &MainWindowForm::Instance();
    for (int16_t i = 0; i <= 5; ++i) {
        if (!c.MethodCombo.Exists(i))
            continue;
        ImageControl* item = &c.MethodCombo(i);
        if (item->property("walkMethod").toBool())
            continue;
        item->setProperty("walkMethod", true);
        // Without tracking, Qt reports moves only while a button is held, and the hover handling
        // would miss the rest.
        item->setMouseTracking(true);
        QObject::connect(item, &ImageControl::MouseDown, w,
                         [i](int16_t, int16_t, float, float) { MethodCombo_MouseDown(i); });
        QObject::connect(item, &ImageControl::MouseMove, w,
                         [i](int16_t, int16_t, float, float) { MethodCombo_MouseMove(i); });
        QObject::connect(item, &ImageControl::MouseUp, w,
                         [i](int16_t, int16_t, float, float) { MethodCombo_MouseUp(i); });
    }
    if (c.PollingChk && !c.PollingChk->property("walkOption").toBool()) {
        c.PollingChk->setProperty("walkOption", true);
        QObject::connect(c.PollingChk, &QCheckBox::toggled, w, [](bool on) {
            if (Ui().ControlEventsEnabled == 0)
                return;
            // The engine sets both values in one call, so the kind is read first and handed back
            // unchanged. A ticked box means collision 0.
            int32_t collision = 0, kind = 0;
            Kxi_GetWalkThroughMode(&collision, &kind);
            Kxi_SetWalkThroughMode(on ? 0 : 1, kind);
            Menu(QStringLiteral("PollingCheck")).SetChecked(on);
        });
    }
    auto button = [w](ImageControl* b, auto click) {
        if (!b || b->property("walkOption").toBool())
            return;
        b->setProperty("walkOption", true);
        QObject::connect(b, &ImageControl::Click, w, click);
    };
    button(c.ExterPlayBtn, [] { ExterPlayBtn_Click(); });
    button(c.ExterStopBtn, [] { ExterStopBtn_Click(); });
    // The exterior turn's buttons have no picture of their own: a press shows the pressed one.
    for (const auto& [b, pressed] : {std::pair{c.ExterPlayBtn, "bitmap/palextrp1.bmp"},
                                     std::pair{c.ExterStopBtn, "bitmap/palextrs1.bmp"}}) {
        // Needs a mark of its own: walkOption was set on these buttons just above, and testing
        // that one would skip them.
        if (!b || b->property("walkPressed").toBool())
            continue;
        b->setProperty("walkPressed", true);
        const QString file = KxRegist().ProgramDir() + QString::fromLatin1(pressed);
        // The binding b refers to the loop's pair, which is gone by the time a handler runs, so
        // the handlers copy the plain pointer.
        ImageControl* image = b;
        QObject::connect(b, &ImageControl::MouseDown, w,
                         [image, file](int16_t button, int16_t, float, float) {
                             if (button == 1)
                                 image->setPixmap(QW_MAIN::LoadPictureIfExists(file));
                         });
        QObject::connect(b, &ImageControl::MouseUp, w,
                         [image](int16_t button, int16_t, float, float) {
                             if (button == 1)
                                 image->setPixmap(QPixmap());
                         });
    }
}

// Runs once the walk commands are in place; calling it again adds no second connection to the main
// timer or the walk options.
void ConnectWalkControls() {
    ConnectMainTimer();
    ConnectWalkPalette();
    ConnectWalkPathSelector();
    ConnectWalkSliders();
    ConnectSliderTimer();
    ConnectWalkOptions();
    InstallFormKeyPreview();
}

// A second connection would run MainTimer_Timer twice per tick, which the walkTick mark prevents.
void ConnectMainTimer() {
    if (!MainWindowForm::IsLoaded())
        return;
    MainWindowForm& w = MainWindowForm::Instance();
    if (w.MainTimer && !w.MainTimer->property("walkTick").toBool()) {
        w.MainTimer->setProperty("walkTick", true);
        QObject::connect(w.MainTimer, &FormTimer::Timer, &w, [] { MainTimer_Timer(); });
    }
}

// Turns a drag into one of four looks by its longer axis; returns 0 if it turned and -1 if the
// drag was under 10. A drag of dx 25, dy -8 calls direction 1, while dx 6, dy -4 does nothing.
// Equal lengths count as vertical.
int32_t Mai_LookDirection(float x, float y, float pressX, float pressY) {
    const float dx = x - pressX, dy = y - pressY;
    if (std::fabs(dy) < std::fabs(dx)) {
        if (std::fabs(dx) < 10)
            return -1;
        Mai_LookSelectDirection(dx > 0 ? 1 : 0);
        return 0;
    }
    if (std::fabs(dy) < 10)
        return -1;
    Mai_LookSelectDirection(dy > 0 ? 2 : 3);
    return 0;
}

// Directions 0 and 1 turn the look by 90 and -90 degrees about the z axis; 2 and 3 tilt it by -30
// and 30 degrees. The eye and the field of view stay as they are.
void Mai_LookSelectDirection(int16_t k) {
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    char name[512] = {};
    Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
    const double pi = 4 * std::atan(1.0);
    double x = d.x, y = d.y, z = d.z;
    if (k == 0 || k == 1) {
        const double b = (k == 0 ? 90 : -90) * pi / 180;
        // nx is held back because the line for y still needs the old x. Direction 0 takes (1, 0,
        // 0) to (0, 1, 0).
        const double nx = x * std::cos(b) - y * std::sin(b);
        y = y * std::cos(b) + x * std::sin(b);
        x = nx;
    } else {
        const double delta = (k == 2 ? -30 : 30) * pi / 180;
        const double h = std::sqrt(x * x + y * y);
        // A look straight up or down has no level part to tilt about, and z / h would divide by
        // zero, so it stays as it is.
        if (h != 0) {
            double a = std::atan(z / h) + delta;
            // A tilt past the vertical comes down on the other side: 75 degrees plus 30 gives 105,
            // which becomes 75 with the heading reversed. Likewise -105 becomes -75.
            if (a > pi / 2) {
                a = pi - a;
                x = -x;
                y = -y;
            } else if (a < -pi / 2) {
                a = -a - pi;
                x = -x;
                y = -y;
            }
            // The level part keeps its length and only z changes, so the vector is no longer of
            // length 1 until it is divided below. Tilting (1, 0, 0) up gives z 0.577, and (0.866,
            // 0, 0.5) after the division.
            z = h * std::tan(a);
        }
    }
    // The tilt box shows the look's new tilt at once; the glide only moves the thumb.
    const double level = std::sqrt(x * x + y * y);
    ShowWalkSliderText(1, level != 0 ? std::atan(z / level) * 180 / pi : (z > 0 ? 90 : -90));
    const double len = std::sqrt(x * x + y * y + z * z);
    if (len > 0) {
        x /= len;
        y /= len;
        z /= len;
    }
    // The view before the turn is recorded as the drag's start. The same eye and field of view are
    // passed for both ends, so the glide changes nothing but the direction.
    SetDragStartView({QW_UTIL::FromKx(e), QW_UTIL::FromKx(d), fov, bank, dist, name});
    StartWarp(QW_UTIL::FromKx(e), QW_UTIL::FromKx(e), QW_UTIL::FromKx(d),
              {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}, fov, fov);
}

// Moves nothing itself. A call during a glide replaces its ends and starts the time afresh.
void StartWarp(const QW_UTIL::Vector3D& fromEye, const QW_UTIL::Vector3D& toEye,
               const QW_UTIL::Vector3D& fromDirection, const QW_UTIL::Vector3D& toDirection,
               float fromFovy, float toFovy) {
    AnimationState& a = Animation();
    a.WarpFromEye = fromEye;
    a.WarpToEye = toEye;
    a.WarpFromDirection = fromDirection;
    a.WarpToDirection = toDirection;
    a.WarpFromFovy = fromFovy;
    a.WarpToFovy = toFovy;
    a.WarpStartTime = EngineNow();
    a.WarpInProgress = 1;
}

// Falls back to walking from flying or bird view; the other methods are left alone. The camera is
// read after the walker has been set down, so the floor tab is picked by the height in force then.
void EndPathWalkMethod() {
    if (Animation().SelectedWalkMethod != 2 && Animation().SelectedWalkMethod != 3)
        return;
    QW_MAIN::SetWalkMethod(0);
    Animation().SelectedWalkMethod = 0;
    SetTouchDownPosition();
    float z = ReadWalkCamera().eye.z;
    Mai_ChangeFloorTabByHeight(z);
}

// Replaces the whole group, so SubPalette goes back to its default as well.
void ResetWalkDefaults() {
    Animation().Walk = WalkDefaults{};
}

// Only remembers the number; covering or showing the slider is done by the function of the same
// name in QW_MAIN.
void SetWalkSubPalette(int16_t subPalette) {
    Animation().Walk.SubPalette = subPalette;
}

// Step 0 marks a benchmark as begun, and StopBenchmark puts -1 there; the start time is left
// standing after a stop.
void StartBenchmark() {
    Animation().BenchmarkStep = 0;
    Animation().BenchmarkStartTime = EngineNow();
}

void StopBenchmark() {
    Animation().BenchmarkStep = -1;
}

void SetWalkingSpeed(float speed) {
    Animation().WalkCtlClass.WalkingSpeed = speed;
}

// Has to run before the other folders use their tables. ExitPlay_Click is entered twice, for the
// palette and for the parts' way out of a walk, so a replacement must be made in both.
void ConnectAnimationServices() {
    auto& palette = MainWindow::PaletteModeStepsTable();
    palette.BeginWalkThrough = &BeginWalkThrough;
    palette.EndWalkThrough = &EndWalkThrough;
    palette.StopCmd_Click = &StopCmd_Click;
    palette.ExitPlay_Click = &ExitPlay_Click;
    palette.Pal_ResizeWalkPalette = &Pal_ResizeWalkPalette;
    auto& mode = ModeChangeStepsTable();
    mode.WalkFloorTabPicked = &WalkFloorTabPicked;
    mode.RefreshWalkCommandImages = &QW_UICTL::RefreshWalkCommandImages;
    auto& walk = view::WalkRequestsTable();
    // Reads the state at each call, so the view gets the method in force at that moment and not
    // the one at connection time.
    walk.WalkMethod = [] { return Animation().CurrentWalkMethod; };
    walk.StartWarp = [](const KxVec3& fromEye, const KxVec3& toEye, const KxVec3& fromDirection,
                        const KxVec3& toDirection, float fromFovy, float toFovy) {
        StartWarp(QW_UTIL::FromKx(fromEye), QW_UTIL::FromKx(toEye), QW_UTIL::FromKx(fromDirection),
                  QW_UTIL::FromKx(toDirection), fromFovy, toFovy);
    };
    walk.EndExteriorTurn = &EndExteriorTurn;
    walk.EndPathWalkMethod = &EndPathWalkMethod;
    walk.ShowWalkPaletteControls = &QW_UICTL::ShowWalkPaletteControls;
    walk.RefreshCombBox = &RefreshCombBox;
    auto& dialogs = parts::AnimationDialogsTable();
    dialogs.ActionSet = &ScheduleForm::ActionSet;
    dialogs.editPathBy = &ScheduleForm::editPathBy;
    dialogs.ShowSensorDefineForm = &SensorDefineForm::Show;
    dialogs.ShowRouteForm = &RouteForm::ShowModal;
    dialogs.ShowObjectRelSetForm = &Run_ObjectRelSetForm::ShowModal;
    auto& keys = parts::ScheduleKeysTable();
    keys.Prt_SetData = &ScheduleForm::Prt_SetData;
    keys.SetViewParamater = &ScheduleForm::SetViewParamater;
    keys.EnableViewKeyCommands = &ScheduleForm::EnableViewKeyCommands;
    auto& exits = parts::WalkExitsTable();
    exits.ExitWalkThrough_Click = &ExitWalkThrough_Click;
    exits.ExitPlay_Click = &ExitPlay_Click;
}

} // namespace tessaline::MainWindow
