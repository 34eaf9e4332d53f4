// What every caller of the engine in the main window shares: handles, view lists, draw option
// and grid mode numbers, and silencing the engine's own messages for a while.
#pragma once

#include <cstdint>

namespace tessaline::view {

// Handles are 32-bit; -1 is none and part 0 is the model's top part.
constexpr int32_t kNoHandle = -1;
constexpr int32_t kTopPart = 0;
// View lists of the camera calls: 0 the current view, 1 registered views, 2 walk paths.
constexpr int32_t kCurrentViewList = 0;
constexpr int32_t kRegisteredViewList = 1;
constexpr int32_t kWalkPathList = 2;
// Draw options by number.
constexpr int32_t kDrawOptionPerspectiveCorrection = 51;
constexpr int32_t kDrawOptionShadows = 65536;
// Grid mode bits; the main window clears bit 4 whenever it sets the mode.
constexpr int32_t kGridSnap = 1;
constexpr int32_t kGridShown = 2;
constexpr int32_t kGridReserved = 4;
constexpr int32_t kGridGuide = 8;
constexpr int32_t GridModeToSet(int32_t mode) {
    return mode & ~kGridReserved;
}

// Silences the engine's own messages while it lives and puts the previous setting back.
class EngineMessagesSilenced {
public:
    EngineMessagesSilenced();
    ~EngineMessagesSilenced();
    EngineMessagesSilenced(const EngineMessagesSilenced&) = delete;
    EngineMessagesSilenced& operator=(const EngineMessagesSilenced&) = delete;

private:
    int32_t previous_;
};

} // namespace tessaline::view
