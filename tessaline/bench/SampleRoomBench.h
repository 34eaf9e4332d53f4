// The sample room in the program's real window, as the window benchmarks start from it.
#pragma once

#include "window/RealWindow.h"

#include <benchmark/benchmark.h>

namespace tessaline::e2e {

// Starts the window on the sample room; false, with the run marked as skipped, when the window
// does not come up.
inline bool StartSampleRoomWindow(benchmark::State& state) {
    if (StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)))
        return true;
    state.SkipWithError("the main window did not come up");
    return false;
}

// The window on the sample room with its drawing settled.
inline bool StartSampleRoom(benchmark::State& state, CountingViewEngine& engine) {
    if (!StartSampleRoomWindow(state))
        return false;
    Settle(engine);
    return true;
}

// The window on the sample room, not yet settled; false (skipped) also when pane `pane` drew
// nothing: no OpenGL context.
inline bool StartSampleRoomDrawing(benchmark::State& state, int16_t pane) {
    if (!StartSampleRoomWindow(state))
        return false;
    int32_t w = 0, h = 0;
    if (Kxi_GetDrawImage(pane, &w, &h, nullptr, nullptr) == 0)
        return true;
    QuitRealWindow();
    state.SkipWithError("the engine drew nothing: no OpenGL context");
    return false;
}

} // namespace tessaline::e2e
