// The walk paths of the model as the engine holds them: their names in the engine's order, and
// the time at which each key of a path stands (the sum of the durations before it).
#pragma once

#include <kx3d/kx3d.h>

#include <string>
#include <vector>

namespace tessaline::testing {

inline std::vector<std::string> PathNames() {
    std::vector<std::string> names;
    char name[512] = {};
    for (int32_t i = Kxi_GetViewNameTop(2, name); i != -1; i = Kxi_GetViewNameNext(2, name))
        names.emplace_back(name);
    return names;
}

inline std::vector<double> PathTimes(int32_t path) {
    std::vector<double> times;
    double t = 0;
    for (int32_t i = 0, n = Kxi_GetLeadPointNum(path); i < n; ++i) {
        times.push_back(t);
        KxVec3 e{}, d{};
        float fov = 0, bank = 0, dist = 0;
        double duration = 0;
        Kxi_GetViewWithTime(path, i, &e, &d, &fov, &bank, &dist, &duration);
        t += duration;
    }
    return times;
}

} // namespace tessaline::testing
