// A probe run at the start of each guarded shutdown step (1-10), so tests can make a step fail.
#pragma once

#include <functional>

namespace tessaline::QW_MAIN::detail {
inline std::function<void(int step)> QuitProbe;
}
