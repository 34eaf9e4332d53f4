// Walk paths recorded while walking (a key every 0.2 s of engine time, path actions of clicked
// motions, the still end trimmed) and played back with pause, fast-forward, rewind and repeat.
#include "WalkStart.h"
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"
#include "WalkSliderCamera.h"

#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "animation/AnimationRequests.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/globals.h"
#include "shell/qw_main/guidance.h"
#include "ui/MainWindow_palette_mode.h"
#include "view/qw_main/redraw.h"
#include "shell/qw_main/settings.h"
#include "view/qw_main/units.h"
#include "view/MainWindow_projection.h"
#include "view/MainWindow_viewcmds.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UICTL_openforms.h"
#include "viewpoints/Viw_LinePath.h"
#include "viewpoints/Viw_WalkNameForm.h"
#include "shell/ShellState.h"
#include "animation/AnimationState.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/ViewState.h"

#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>

#include <controls/Bar3DCR3.h>
#include <controls/ImageControl.h>

#include <QComboBox>

#include "tlos/angles.h"
#include <algorithm>
#include <cmath>

namespace tessaline::MainWindow {

namespace {
constexpr double kKeyInterval = 0.2;

struct Camera {
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
};
Camera ReadView(int32_t list, int32_t index) {
    Camera c;
    char name[512] = {};
    Kxi_GetView(list, index, &c.eye, &c.dir, &c.fov, &c.bank, &c.dist, name);
    return c;
}
void SetCurrentCamera(Camera c) {
    QW_UTIL::Vector3D eye = QW_UTIL::FromKx(c.eye), dir = QW_UTIL::FromKx(c.dir);
    QW_UTIL::SetViewByDirection(0, 0, eye, dir, c.fov, c.bank, c.dist, "現在の視点");
}

void EnableMenu(const char* name, bool on) {
    if (HasMenu(QString::fromLatin1(name)))
        Menu(QString::fromLatin1(name)).SetEnabled(on);
}

// The transport buttons' pictures: a file of the program's bitmap folder, or none (the
// button's own face).
enum Transport { kPlay, kStop, kCue, kRew };
void ShowTransport(Transport which, const char* file) {
    if (!MainWindowForm::IsLoaded())
        return;
    MainWindowControls& c = Controls();
    controls::ImageControl* b = which == kPlay ? c.PlayCmd : which == kStop ? c.StopCmd
                      : which == kCue ? c.CueCmd : c.RewCmd;
    if (b)
        b->LoadPicture(file ? KxRegist().ProgramDir() + QStringLiteral("bitmap/") +
                                  QString::fromLatin1(file)
                            : QString());
}

// Without the walk palette (a window still loading) the play position stands for the thumb.
bool Thumbless() { return !MainWindowForm::IsLoaded() || !Controls().WalkPlaySlider; }

// The top of a walk slider's thumb; the middle of the travel without the palette.
float ThumbTop(int16_t i) {
    if (MainWindowForm::IsLoaded() && Controls().WalkSlider.Exists(i))
        return static_cast<float>(Controls().WalkSlider(i).y());
    return Animation().WalkSliderTop + Animation().WalkSliderSpan / 2;
}

// The walk sliders over a played camera: the eye-height thumb in the middle keeps the path's
// height and its ends add or take half the standard eye height; a tilt or field of view moved
// during the playback replaces the path's. At the stop the tilt maps by its own span.
void ApplyPlaybackSliders(Camera& c, bool atStop) {
    float mm = Shell().EyeHeight;
    const double h = QW_MAIN::ToDisplayUnit(mm);
    c.eye.z = static_cast<float>(c.eye.z + h * WalkSliderFraction(ThumbTop(0)) / 100 - h / 2);
    if (View().PlaybackSliderOverride[2])
        c.fov = static_cast<float>(WalkSliderFraction(ThumbTop(2)) * 1.2 + 20);
    if (!View().PlaybackSliderOverride[1])
        return;
    if (atStop) {
        c.dir.z = static_cast<float>(
            std::sin((WalkSliderFraction(ThumbTop(1)) * 1.6 - 80) * kWalkPi / 180));
        return;
    }
    const double a = Animation().WalkSliderSpan > 0
                         ? (0.5 - (ThumbTop(1) - Animation().WalkSliderTop) / Animation().WalkSliderSpan) * kWalkPi
                         : 0;
    const double len = std::hypot(double(c.dir.x), double(c.dir.y));
    c.dir.x = len > 0 ? static_cast<float>(c.dir.x * std::cos(a) / len) : 0.0f;
    c.dir.y = len > 0 ? static_cast<float>(c.dir.y * std::cos(a) / len) : 0.0f;
    c.dir.z = static_cast<float>(std::sin(a));
}
} // namespace

void RegisterWalkThrough_Click() {
    if (Animation().WalkRecording != 0)
        return;
    QW_UICTL::SetStatusMessage(QStringLiteral("ウォークスルーを記録中．．．"));
    Animation().RecordingLead = Kxi_CreateLead();
    Animation().PlayStartTime = EngineNow();
    Kxi_SetDisplayTime(Animation().PlayStartTime);
    Animation().TickMark = 0;
    Animation().LastKeyTime = 0;
    Animation().SensorReset = 1;
    Animation().ClickedActionPart = -1;
    QW_UICTL::SetWalkRecording(-1);
    Animation().PartActionClicked = false;
    QW_UICTL::SetCommandMode(Shell().CommandMode);
}

void RecCmd_Click() {
    if (Animation().WalkRecording == 0)
        RegisterWalkThrough_Click();
}

void Ply_RecordView() {
    if (Animation().WalkRecording == 0)
        return;
    const double e = EngineNow() - Animation().PlayStartTime;
    if (e <= Animation().TickMark)
        return;
    const Camera c = ReadView(0, 0);
    const int32_t k = Kxi_CreateView(Animation().RecordingLead);
    if (k == 0) {
        Animation().LastKeyTime = 0;
    } else {
        // The engine places a key at the sum of the durations of the keys before it, so the
        // gap since the previous key is that key's duration; the path then plays in the time
        // it was walked.
        Camera p;
        double gap = 0;
        Kxi_GetViewWithTime(Animation().RecordingLead, k - 1, &p.eye, &p.dir, &p.fov, &p.bank, &p.dist, &gap);
        Kxi_SetViewWithTime(Animation().RecordingLead, k - 1, &p.eye, &p.dir, p.fov, p.bank, p.dist,
                            e - Animation().LastKeyTime);
    }
    Kxi_SetViewWithTime(Animation().RecordingLead, k, &c.eye, &c.dir, c.fov, c.bank, c.dist, kKeyInterval);
    Animation().LastKeyTime = e;
    if (Animation().ClickedActionPart >= 0) {
        const int32_t a = Kxi_CreatePathAction(Animation().RecordingLead);
        Kxi_SetPathAction(Animation().RecordingLead, a, e, Animation().ClickedActionPart);
        Animation().ClickedActionPart = -1;
    }
    Animation().TickMark += kKeyInterval;
}

void StopRegister_Click() {
    if (Animation().WalkRecording == 0)
        return;
    QW_UICTL::SetWalkRecording(0);
    // A recording thrown away leaves the lists on the entry they showed before it.
    const int shown = WalkPathEntry();
    const bool named = Viw_WalkNameForm::showViewWalkNameForm();
    if (named && !Animation().PartActionClicked)
        TrimRecordedPathEnd();
    if (Kxi_GetPathNum() > 0) {
        for (const char* item : {"PlayWalkThrough", "AutoPlayMenu"})
            EnableMenu(item, true);
        if (HasMenu(QStringLiteral("LeadMenu"), 3))
            Menu(QStringLiteral("LeadMenu"), 3).SetEnabled(true);
        if (MainWindowForm::IsLoaded()) {
            MainWindowControls& c = Controls();
            for (QWidget* w : {static_cast<QWidget*>(MainWindowForm::Instance().WalkNameCombo),
                               static_cast<QWidget*>(c.PlayCmd), static_cast<QWidget*>(c.RewCmd),
                               static_cast<QWidget*>(c.CueCmd)})
                if (w)
                    w->setEnabled(true);
        }
        Mai_ViewPointToMenu();
        VIW_MAIN::RebuildViewpointCombo();
        // The refill above chose its own entry; the new path is the lists' last one.
        const QComboBox* list =
            MainWindowForm::IsLoaded() ? MainWindowForm::Instance().WalkNameCombo : nullptr;
        SelectWalkPathEntry(named ? (list ? list->count() - 1 : -1) : shown);
    }
    QW_UICTL::SetStatusMessage(QStringLiteral("ウォークスルーの記録を終了しました"));
    // The walk goes on after the recording: it sees in perspective whatever the pane was set to.
    SetPrj_Perspective();
    QW_UICTL::SetCommandMode(CommandMode::WalkThrough);
}

void TrimRecordedPathEnd() {
    const int32_t n = Kxi_GetLeadPointNum(Animation().RecordingLead);
    if (n <= 3)
        return;
    const Camera last = ReadView(Animation().RecordingLead, n - 1);
    auto same = [](const KxVec3& a, const KxVec3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    };
    for (int32_t i = n - 2; i >= 1; --i) {
        const Camera k = ReadView(Animation().RecordingLead, i);
        if (!same(k.eye, last.eye) || !same(k.dir, last.dir))
            break;
        Kxi_DeleteView(Animation().RecordingLead, i + 1);
    }
}

void Ply_GetPath() {
    Animation().PathPointCount = Animation().PlayPathIndex >= 2 ? Kxi_GetLeadPointNum(Animation().PlayPathIndex) : 0;
    Animation().PathType = Animation().PlayPathIndex >= 2 ? Kxi_GetLeadType(Animation().PlayPathIndex) : 0;
    Animation().PathPoints.assign(size_t(std::max(Animation().PathPointCount, 0)) + 1, QW_UTIL::Vector3D{});
    for (int32_t i = 0; i < Animation().PathPointCount; ++i) {
        KxVec3 eye{}, direction{};
        float fov = 0, bank = 0, distance = 0;
        double duration = 0;
        Kxi_GetViewWithTime(Animation().PlayPathIndex, i, &eye, &direction, &fov, &bank, &distance,
                            &duration);
        Animation().PathPoints[size_t(i)] = QW_UTIL::FromKx(eye);
    }
    double total = 0;
    if (Animation().PlayPathIndex >= 2)
        Kxi_GetPathTime(Animation().PlayPathIndex, &total);
    Animation().PathTotalTime = total;
}

void PlayWalkThrough_Click() {
    Viw_LinePath::EndLinePathMode();
    if (animation::PaletteRequestsTable().SwitchShasenCheck)
        animation::PaletteRequestsTable().SwitchShasenCheck(-1);
    if (Animation().ExteriorTurnState != 0)
        StopExteriorTurn();
    RePlayWalkThrough();
}

void RePlayWalkThrough() {
    StartWalking();
    SetPrj_Perspective();
    QW_UICTL::SetCommandMode(CommandMode::WalkThrough);
    ActionView::SwitchActionView(0, 0, true);
    // The camera before the tour is where the home view and leaving the walk go back to.
    VIW_MAIN::SaveCurrentView();
    Animation().SensorReset = 1;
    SyncWalkOptions();
    // The walk palette comes up here, before the path starts: switching to it afterwards would
    // enter the walk-through anew, and entering stops a playback that runs.
    if (animation::PaletteRequestsTable().Pal_ChangePalette)
        animation::PaletteRequestsTable().Pal_ChangePalette(PaletteRequest::Walk);
    Pal_ResizeWalkPalette();
    Animation().WalkCtlClass.WalkingSpeed = -500;
    // The eye-height and tilt thumbs in the middle (the path as recorded), the field of view's
    // at the camera's; the step threshold's stays.
    const float middle = Animation().WalkSliderTop + Animation().WalkSliderSpan / 2;
    MoveWalkSliderThumb(0, middle);
    MoveWalkSliderThumb(1, middle);
    MoveWalkSliderThumb(2, Animation().WalkSliderTop + (1 - ReadView(0, 0).fov / 180.0) * Animation().WalkSliderSpan);
    Animation().WalkPadCode = -1;
    SetWalkPlaybackActive(false);
    Animation().PlayPauseMode = false;
    Animation().PlaybackOpen = false;
    Animation().PlayPosition = 0;
    SetPlaySliderPosition(0);
    if (MainWindowForm::IsLoaded()) {
        MainWindowControls& c = Controls();
        for (ImageControl* b : {c.PlayCmd, c.RewCmd, c.CueCmd})
            if (b)
                b->setEnabled(true);
    }
    QW_MAIN::RedrawViewsByKind(5);
    PlayCmd_Click();
}

void PlayCmd_Click() {
    if (Animation().WalkRecording != 0 || Animation().PlayPathIndex == -1)
        return;
    if (Animation().PlayPauseMode) {
        if (Animation().PlaySpeedMode <= 0) {
            Animation().PlayPauseMode = false;
            Animation().PausedPosition = EngineNow() - Animation().PlayStartTime;
        } else {
            // Back to normal speed from a fast-forward or rewind, still playing.
            ShowTransport(kCue, nullptr);
            ShowTransport(kRew, nullptr);
            Animation().PlaySpeedMode = 0;
        }
        ShowTransport(kPlay, Animation().PlayPauseMode ? "palwalkD0E.bmp" : nullptr);
        return;
    }
    if (Animation().PlaybackOpen) {
        if (Animation().PlaySpeedMode < 3)
            Animation().PlayStartTime = EngineNow() - Animation().PausedPosition;
        Animation().PausedPosition = 0;
        Animation().PlaySpeedMode = 0;
    } else {
        if (Animation().PathPointCount == 0) {
            Ply_GetPath();
            float z = ReadView(Animation().PlayPathIndex, 0).eye.z;
            SelectFloorBelowHeight(z);
        }
        Animation().PlaySpeedMode = 0;
        Animation().PlayPosition = 0;
        StartPathPlayback();
        Animation().PlaybackOpen = true;
        Animation().SensorReset = 1;
    }
    Animation().PlayPauseMode = true;
    ShowTransport(kPlay, "palwalkD0E.bmp");
}

void PlayCmd_MouseDown() { ShowTransport(kPlay, Animation().PlayPauseMode ? "palwalkc0e.bmp" : "palwalkc0d.bmp"); }
void PlayCmd_MouseUp() { ShowTransport(kPlay, Animation().PlayPauseMode ? "palwalkD0D.bmp" : nullptr); }
void StopCmd_MouseDown() { ShowTransport(kStop, "palwalkc0f.bmp"); }
void StopCmd_MouseUp() { ShowTransport(kStop, nullptr); }

void StartPathPlayback() {
    QW_UICTL::SetStatusMessage(QStringLiteral("ウォークスルーの再生を開始しました"));
    // The viewpoint list goes back to its first entry: the path, not a kept view, is shown.
    if (MainWindowForm::IsLoaded())
        if (auto* bar = Controls().MainToolBar; bar && bar->ComboListCount(kViewComboItem) > 0) {
            SetComboEventsAllowed(false);
            bar->SetComboListIndex(kViewComboItem, 0);
            SetComboEventsAllowed(true);
        }
    Kxi_StopAction(0);
    // The time under the scrub thumb.
    const double p = Thumbless() ? std::clamp(Animation().PlayPosition, 0.0, Animation().PathTotalTime) : PlaySliderTime();
    Animation().TickMark = p;
    Animation().PlayStartTime = EngineNow() - p;
    Kxi_SetDisplayTime(Animation().PlayStartTime);
    Animation().SensorReset = 1;
    Animation().PausedPosition = 0;
    SetPlaybackSliderOverride(1, false);
    SetPlaybackSliderOverride(2, false);
    SetWalkPlaybackActive(true);
    QW_UICTL::SetCommandMode(Shell().CommandMode);
}

void StopPathPlayback() {
    SetWalkPlaybackActive(false);
    Animation().PlayPauseMode = false;
    Animation().PlaySpeedMode = 0;
    Animation().PlaybackOpen = false;
    // Every part motion stops, also those a click started with no playback running.
    Kxi_StopAction(0);
    ShowTransport(kPlay, nullptr);
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    ShowTransport(kCue, nullptr);
    ShowTransport(kRew, nullptr);
}

bool PlaybackTick() {
    if ((!Animation().PlayPauseMode && Animation().PlaySpeedMode < 3) || ScrubThumbHeld())
        return false;
    const double now = EngineNow();
    double e = now - Animation().PlayStartTime;
    const double d = e - Animation().TickMark;
    auto restart = [&] {
        Animation().PlayStartTime = now;
        e = 0;
        Kxi_StopAction(0);
        Animation().SensorReset = 1;
    };
    auto finish = [&] {
        // A tick comes once the pane has drawn, seldom beside fast-forward's pace: the view is
        // put at the end the playback ran off (the start, rewound), not left where the last
        // tick before it fell.
        Camera end;
        Kxi_GetViewByTime(Animation().PlayPathIndex, e < 0 ? 0 : Animation().PathTotalTime,
                          &end.eye, &end.dir, &end.fov, &end.bank, &end.dist);
        ApplyPlaybackSliders(end, false);
        SetCurrentCamera(end);
        // A glide onto a floor taken as the path passed over it is held back while the
        // playback runs; finished after it, it would take the view away from the end shown.
        if (Animation().WarpInProgress > 0)
            Animation().WarpInProgress = 0;
        StopPathPlayback();
        Animation().PlayPosition = 0;
        SetPlaySliderPosition(0);
        return true;
    };
    switch (Animation().PlaySpeedMode) {
    case 1:
    case 3:
        Animation().PlayStartTime -= 5 * d;
        e += 5 * d;
        if (e > Animation().PathTotalTime) {
            if (!Animation().PlayRepeat)
                return finish();
            restart();
        }
        break;
    case 2:
    case 4:
        Animation().PlayStartTime += 6 * d;
        e -= 6 * d;
        if (e < 0) {
            if (!Animation().PlayRepeat)
                return finish();
            // The clock is set to the end itself: moved back by the path's length it would
            // still hold the overshoot past the start, and the next tick would measure its
            // step from the end and jump.
            Animation().PlayStartTime = now - Animation().PathTotalTime;
            e = Animation().PathTotalTime;
            Kxi_StopAction(0);
            Animation().SensorReset = 1;
        }
        break;
    default:
        if (e > Animation().PathTotalTime) {
            if (!Animation().PlayRepeat)
                return finish();
            restart();
        }
        break;
    }
    Animation().TickMark = e;
    if (Animation().PathTotalTime > 0) {
        const double total = Animation().PathTotalTime;
        if (e > total)
            e = platform::WrapTo(e, total, total);
        else if (e < 0)
            e = platform::WrapFrom(e, 0, total);
    } else {
        e = 0;
    }
    Animation().PlayPosition = e;
    Kxi_SetDisplayTime(Animation().PlayPosition);
    Camera c;
    Kxi_GetViewByTime(Animation().PlayPathIndex, e, &c.eye, &c.dir, &c.fov, &c.bank, &c.dist);
    Kxi_DealWithPathAction(Animation().PlayPathIndex, e);
    ApplyPlaybackSliders(c, false);
    SetCurrentCamera(c);
    SetPlaySliderPosition(Animation().PlayPosition);
    float z = c.eye.z;
    SelectFloorBelowHeight(z);
    if (Animation().SensorReset == 1) {
        Kxi_SetupPathAction(Animation().PlayPathIndex);
        Kxi_CheckSensor(CurrentSelection().LevelPart, &c.eye, 1);
        Animation().SensorReset = 0;
    }
    return true;
}

void StopCmd_Click() {
    if (Shell().WalkPlaybackActive != 0) {
        StopPathPlayback();
        Animation().PlayPosition = 0;
        SetPlaySliderPosition(0);
        if (Animation().PlayPathIndex >= 2) {
            Camera c = ReadView(Animation().PlayPathIndex, 0);
            ApplyPlaybackSliders(c, true);
            SetCurrentCamera(c);
        }
        QW_MAIN::RedrawViewsByKind(3);
        QW_MAIN::DrawCameraMarks();
        QW_UICTL::SetStatusMessage(QStringLiteral("ウォークスルーの再生を終了しました"));
    } else if (Animation().WalkRecording != 0) {
        StopRegister_Click();
        QW_UICTL::SetStatusMessage(QStringLiteral("ウォークスルーの記録を終了しました"));
    }
    EnableMenu("RegisterWalkThrough", true);
    if (MainWindowForm::IsLoaded()) {
        MainWindowControls& c = Controls();
        if (c.RecCmd)
            c.RecCmd->setEnabled(true);
        if (c.PlayCmd && Kxi_GetPathNum() > 0)
            c.PlayCmd->setEnabled(true);
    }
}

void ExitPlay_Click() { StopCmd_Click(); }

struct TransportValues {
    double TransportPressTime = 0;
    bool PlayWasRunning = false;
};

namespace {
TransportValues& Press() {
    return Made(Animation().TransportPress);
}

void BeginTransport(int16_t mode) {
    Press().PlayWasRunning = Shell().WalkPlaybackActive != 0;
    if (!Press().PlayWasRunning) {
        if (Animation().PathPointCount == 0)
            Ply_GetPath();
        StartPathPlayback();
        Animation().PlayPauseMode = true;
        Animation().PlaybackOpen = true;
    } else if (!Animation().PlayPauseMode && Animation().PlaybackOpen) {
        // Paused: the clock is brought to the paused position, or a latch would run the whole
        // pause through at its pace before the first step.
        Animation().PlayStartTime = EngineNow() - Animation().PausedPosition;
        Animation().TickMark = Animation().PausedPosition;
    }
    Animation().PlaySpeedMode = mode;
    Press().TransportPressTime = EngineNow();
}

// The scrub thumb has moved off its left end (a position too small to move it by a pixel has
// not); without the palette the play position stands for it.
bool ThumbLeftTheStart() {
    if (Thumbless())
        return Animation().PlayPosition > 0;
    return Controls().WalkPlaySlider->x() > Animation().PlaySliderLeft;
}

// The release of fast-forward (latched mode 3) or rewind (4): the click that ends a latch, a
// hold that ends, or a short click that latches.
void EndTransport(double latchBelow, int16_t latched) {
    const Transport self = latched == 3 ? kCue : kRew, other = latched == 3 ? kRew : kCue;
    if (Animation().PlaySpeedMode == 3 || Animation().PlaySpeedMode == 4) {
        ShowTransport(kCue, nullptr);
        ShowTransport(kRew, nullptr);
        if (Press().PlayWasRunning) {
            ShowTransport(kPlay, latched == 3 ? "palwalkd0e.bmp" : "palwalkD0E.bmp");
            Animation().PlaySpeedMode = 0;
        } else {
            StopPathPlayback();
        }
        return;
    }
    if (EngineNow() - Press().TransportPressTime >= latchBelow) {
        if (ThumbLeftTheStart() && !Press().PlayWasRunning)
            StopPathPlayback();
        Animation().PlaySpeedMode = 0;
        SetWalkPlaybackActive(Press().PlayWasRunning);
        ShowTransport(self, nullptr);
    } else {
        Animation().PlaySpeedMode = latched;
        ShowTransport(kPlay, nullptr);
        ShowTransport(other, nullptr);
    }
}

// The scrub thumb within 3 pixels of its right end: too near the end to fast-forward.
bool ThumbAtEnd() {
    if (Thumbless())
        return Animation().PathTotalTime > 0 &&
               Animation().PathTotalTime - Animation().PlayPosition < 1e-6;
    return std::abs(Controls().WalkPlaySlider->x() - Animation().PlaySliderRight) < 3;
}
} // namespace

void CueCmd_MouseDown() {
    if (Animation().PlaySpeedMode == 3 || ThumbAtEnd())
        return;
    if (Animation().PlaySpeedMode == 4) {
        ShowTransport(kRew, nullptr);
        Animation().PlaySpeedMode = 1;
        Press().TransportPressTime = EngineNow();
    } else {
        BeginTransport(1);
    }
    ShowTransport(kCue, "palwalkC12.bmp");
}
void CueCmd_MouseUp() { EndTransport(0.3, 3); }
void RewCmd_MouseDown() {
    if (Animation().PlaySpeedMode == 4)
        return;
    if (Animation().PlaySpeedMode == 3) {
        ShowTransport(kCue, nullptr);
        Animation().PlaySpeedMode = 2;
        Press().TransportPressTime = EngineNow();
    } else {
        BeginTransport(2);
    }
    ShowTransport(kRew, "palwalkC11.bmp");
}
void RewCmd_MouseUp() {
    if (Animation().PlaySpeedMode != 3 && Animation().PlaySpeedMode != 4 && Shell().WalkPlaybackActive == 0)
        return;
    EndTransport(0.5, 4);
}

} // namespace tessaline::MainWindow

template <>
void tessaline::StateDeleter<tessaline::MainWindow::TransportValues>::operator()(
    tessaline::MainWindow::TransportValues* p) const {
    delete p;
}
