// PlayCtrl: plays one walk path in real time for the full-screen run. It lists the engine's
// walk paths, selects one, and on every tick moves the camera to the path's view at the play
// time (engine time since the start times the speed), runs the path's actions and, on the first
// step, checks the sensors. At the end it stops or, with RepeatFlag, starts again.
#pragma once

#include <kx3d/kx3d_types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessaline {

class PlayCtrl {
public:
    PlayCtrl() = default;
    ~PlayCtrl() { ClearPathList(); }
    PlayCtrl(const PlayCtrl&) = delete;
    PlayCtrl& operator=(const PlayCtrl&) = delete;

    bool IsPlayingMode() const { return playing_; }
    bool IsPauseEnabled() const { return running_; }
    bool IsPauseMode() const { return paused_; }
    bool RepeatFlag() const { return repeat_; }
    void SetRepeatFlag(bool on) { repeat_ = on; }
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    void LoadPlayPath();
    int32_t GetPlayPathNum() const { return count_; }
    std::string GetPlayPathName(int32_t index) const;
    // Selects the path at that list index and shows its first view.
    void SelectPath(int32_t index);
    void StartPlay(bool reset);
    void StopPlay(bool pause);
    void TimerProc();

    // The time along the path of the last step.
    double PlayTime() const { return playTime_; }
    int32_t SelectedPath() const { return selected_; }

private:
    void StartClock();
    void Halt(bool mark);
    bool StepPlay();
    void ClearPathList();

    bool playing_ = false, running_ = false, paused_ = false, repeat_ = false;
    float speed_ = 0;
    double startTime_ = 0, playTime_ = 0, pausedElapsed_ = 0, resumePos_ = 0, totalTime_ = 0;
    std::vector<int32_t> ids_;
    std::vector<std::string> names_;
    int32_t count_ = 0;
    int32_t selected_ = 0;
    KxVec3 eye_{}, dir_{};
    float fov_ = 0, bank_ = 0, dist_ = 0;
    std::string viewName_;
    int32_t firstStep_ = 1;
};

} // namespace tessaline
