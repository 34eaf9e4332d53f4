/*
 * Plays a walk path by turning elapsed clock time into a camera position. The path list is loaded
 * first, SelectPath picks an entry, and StartPlay sets startTime_, from which each TimerProc call
 * derives the position. StepPlay moves the engine's current view there, and TimerProc redraws and
 * reads the view back into the fields.
 */
#include "fullscreen/PlayCtrl.h"

#include "animation/WalkState.h"
#include "view/ViewEngine.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>

namespace tessaline {

namespace {
constexpr int32_t kPathList = 2, kPerspective = 3;
// The engine keeps one clock that a display time also sets; every reading of "now" brings
// it back to now first.
double Now() { return MainWindow::EngineNow(); }
} // namespace

void PlayCtrl::ClearPathList() {
    ids_.clear();
    names_.clear();
    count_ = 0;
}

// The engine writes each name into the same buffer, so it is copied before the next call; a
// negative id ends the list. ids_, names_ and count_ must stay in step, as indexes are checked
// against count_ alone.
void PlayCtrl::LoadPlayPath() {
    ClearPathList();
    char name[KX_TEXT_CAPACITY + 4] = {};
    for (int32_t id = Kxi_GetViewNameTop(kPathList, name); id >= 0;
         id = Kxi_GetViewNameNext(kPathList, name)) {
        ids_.push_back(id);
        names_.emplace_back(name);
        ++count_;
    }
    if (playing_)
        Halt(false);
}

std::string PlayCtrl::GetPlayPathName(int32_t index) const {
    return index >= 0 && index < count_ ? names_[size_t(index)] : std::string();
}

// An index outside the list keeps the earlier selection. Otherwise the path's view becomes the
// current view at once, before playing starts.
void PlayCtrl::SelectPath(int32_t index) {
    if (index < 0 || index >= count_)
        return;
    selected_ = ids_[size_t(index)];
    totalTime_ = 0;
    Kxi_GetPathTime(selected_, &totalTime_);
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(selected_, 0, &eye_, &dir_, &fov_, &bank_, &dist_, name);
    viewName_ = name;
    Kxi_SetView(0, 0, &eye_, &dir_, fov_, bank_, dist_, viewName_.c_str());
}

void PlayCtrl::StartClock() {
    Kxi_StopAction(0);
    // Moves the start back by the position reached: at clock 100 with resumePos_ 5 the start is
    // 95, so at normal speed play continues from 5.
    startTime_ = Now() - resumePos_;
    Kxi_SetDisplayTime(startTime_);
    pausedElapsed_ = 0;
    playing_ = true;
}

void PlayCtrl::StartPlay(bool reset) {
    if (selected_ < 0)
        return;
    if (reset) {
        Kxi_CheckProfile(0, 1);
        Kxi_SetPanning(0, 0);
        resumePos_ = 0;
        firstStep_ = 1;
    }
    if (running_)
        return;
    if (!paused_ || reset) {
        StartClock();
        paused_ = false;
    } else {
        // Leaves the pause out of the elapsed time: started at 100, paused at 104 and resumed at
        // 150, the start becomes 146.
        startTime_ = Now() - pausedElapsed_;
        pausedElapsed_ = 0;
        paused_ = false;
    }
    running_ = true;
}

void PlayCtrl::Halt(bool mark) {
    running_ = false;
    paused_ = mark;
    playing_ = false;
    Kxi_StopAction(0);
}

void PlayCtrl::StopPlay(bool pause) {
    if (!playing_)
        return;
    if (running_ && pause) {
        paused_ = true;
        running_ = false;
        pausedElapsed_ = Now() - startTime_;
        return;
    }
    Halt(pause);
    if (!pause)
        resumePos_ = 0;
}

bool PlayCtrl::StepPlay() {
    const double now = Now();
    double t = now - startTime_;
    if (speed_ != 1)
        t *= speed_;
    // A time equal to the total is still shown. When repeating, the overshoot is dropped: 10.4 on
    // a path of 10 restarts at 0, not 0.4.
    if (t > totalTime_) {
        if (!repeat_) {
            Halt(false);
            return true;
        }
        startTime_ = now;
        t = 0;
        Kxi_StopAction(0);
        firstStep_ = 1;
    }
    playTime_ = resumePos_ = t;
    Kxi_SetDisplayTime(t);
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
    Kxi_GetViewByTime(selected_, t, &eye, &dir, &fov, &bank, &dist);
    Kxi_DealWithPathAction(selected_, t);
    Kxi_SetView(0, 0, &eye, &dir, fov, bank, dist, "現在の視点");
    // Done once per run and again after each repeat, once the view stands at its first position.
    if (firstStep_ == 1) {
        Kxi_SetupPathAction(selected_);
        Kxi_CheckSensor(0, &eye, 1);
        firstStep_ = 0;
    }
    return true;
}

void PlayCtrl::TimerProc() {
    // Called for its effect on the engine's clock, even when nothing is playing; the result is not
    // needed.
    Now();
    if (!playing_)
        return;
    if (StepPlay()) {
        QW_MAIN::ApplyWallDisplayMode(false);
        view::Engine().Draw(kPerspective);
    }
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &eye_, &dir_, &fov_, &bank_, &dist_, name);
    viewName_ = name;
}

} // namespace tessaline
