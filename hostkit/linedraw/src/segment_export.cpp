// Segments copied out, the normalised copy, and the output metrics.
#include "wiredata.h"

#include <cmath>

namespace {
// The normalised copy GetWireDataPtr hands out; its address holds until the next copy.
std::vector<WireSegment>& NormalisedCopy() {
    static std::vector<WireSegment> copy;
    return copy;
}
constexpr double kTiny = 2.220446049250313e-16;
} // namespace

void PutDefaultMetrics(WIREDATA& w) {
    w.metrics[1] = {0x1000002, 0.13, 0};
    w.metrics[2] = {0x2000000, 0.0, 0};
    w.metrics[10] = {0x1000002, 0.13, 0};
    w.metrics[11] = {0x2000000, 0.0, 0};
    w.metrics[21] = {0x2000000, 0.0, 0};
    w.metrics[22] = {0x1000003, 200.0, 200};
    w.metrics[23] = {0x2000000, 0.0, 0};
    w.metrics[30] = {0x1000003, 1000.0, 1000};
}

const WireMetric* FindWireMetric(const WIREDATA& w, int32_t key) {
    auto it = w.metrics.find(key);
    return it == w.metrics.end() ? nullptr : &it->second;
}

double MetricToOutputUnits(double value, int32_t type, double c, double d) {
    if (type == 0x1000001)
        return (value + 0.4) * c * d;
    if (type == 0x1000002)
        return value * d;
    return value;
}

HKIT_WIRE_API int32_t OutputWireData(int32_t handle, WireSegment* buffer, int32_t* count,
                                     const WireSelection* selection) {
    if (!selection)
        return WIRE_ERR_ARG;
    const WIREDATA* w = LookupWireData(handle);
    if (!w)
        return WIRE_ERR_ARG;
    auto out = [&](double x, double y, double& ox, double& oy) {
        ox = w->m11 * x + w->m21 * y;
        oy = w->m12 * x + w->m22 * y;
    };
    int32_t points = 0;
    if (selection->flags & 0x01) {
        for (const WireSegment& s : w->segments) {
            if (buffer) {
                out(s.x1, s.y1, buffer->x1, buffer->y1);
                out(s.x2, s.y2, buffer->x2, buffer->y2);
                ++buffer;
            }
            points += 2;
        }
    }
    if (selection->flags & 0x10) {
        for (const auto& [key, shapes] : w->lineSets)
            for (const WireShape& r : shapes)
                for (const WireSegment& s : r.segments) {
                    if (buffer) {
                        auto place = [&](double x, double y, double& ox, double& oy) {
                            out(r.m11 * x + r.m21 * y + r.originX, r.m12 * x + r.m22 * y + r.originY,
                                ox, oy);
                        };
                        place(s.x1, s.y1, buffer->x1, buffer->y1);
                        place(s.x2, s.y2, buffer->x2, buffer->y2);
                        ++buffer;
                    }
                    points += 2;
                }
    }
    if (count)
        *count = points;
    ResetFloatingPoint();
    return 0;
}

HKIT_WIRE_API int32_t GetWireDataPtr(int32_t handle, const WireSegment** pointer, int32_t* count) {
    const WIREDATA* w = LookupWireData(handle);
    if (!w)
        return WIRE_ERR_ARG;
    if (count)
        *count = static_cast<int32_t>(2 * w->segments.size());
    if (pointer && !w->segments.empty()) {
        std::vector<WireSegment>& copy = NormalisedCopy();
        copy = w->segments;
        if (std::fabs(w->halfWidth) >= kTiny && std::fabs(w->halfHeight) >= kTiny) {
            const double k = 1.0 / w->halfWidth;
            for (WireSegment& s : copy)
                s = {s.x1 * k, s.y1 * k, s.x2 * k, s.y2 * k};
        }
        *pointer = copy.data();
    }
    ResetFloatingPoint();
    return 0;
}

HKIT_WIRE_API int32_t SetWireDataMetricsF(int32_t handle, int32_t key, int32_t type, double value) {
    WIREDATA* w = LookupWireData(handle);
    if (!w)
        return WIRE_ERR_ARG;
    w->metrics[key] = {type, value, static_cast<int32_t>(std::trunc(value))};
    return 0;
}

HKIT_WIRE_API int32_t SetWireDataMetricsI(int32_t handle, int32_t key, int32_t type, int32_t value) {
    WIREDATA* w = LookupWireData(handle);
    if (!w)
        return WIRE_ERR_ARG;
    w->metrics[key] = {type, static_cast<double>(value), value};
    return 0;
}
