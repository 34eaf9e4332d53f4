// A probe run at the start of each guarded shutdown step (1-10), so tests can make a step fail.
#pragma once

#include <functional>

namespace tessaline::QW_MAIN::detail {
// Kept in the start-up's state (app/StartupState.h).
struct QuitProbeValues {
    std::function<void(int step)> QuitProbe;
};
}
