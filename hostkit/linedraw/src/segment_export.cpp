// Segments copied out, the normalised copy, and the output metrics.
#include "wiredata.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>

namespace {
// The normalised copy GetWireDataPtr hands out; its address holds until the next copy.
std::vector<WireSegment>& NormalisedCopy() {
    // Built on the first call and shared by every handle, so asking for one drawing's segments
    // overwrites those handed out for another.
    static std::vector<WireSegment> copy;
    return copy;
}
constexpr double kTiny = 2.220446049250313e-16;

// Kept for the process: a print dialog offers few fonts, and equal blocks share a number.
struct FontTable {
    // Held for each search and append, so two threads registering equal blocks still get one
    // number.
    std::mutex lock;
    std::deque<WireLogFont> blocks; // block n is number n + 1; a deque keeps the addresses
};
FontTable& Fonts() {
    static FontTable t;
    return t;
}
} // namespace

// Returns the number of an equal block or appends a new one; 0 is kept for a null font. Equality
// is bytewise over the whole struct, so blocks that differ only in bytes after the face name's
// terminator get separate numbers.
HKIT_WIRE_API int32_t RegisterWireFont(const WireLogFont* font) {
    if (!font)
        return 0;
    FontTable& t = Fonts();
    std::lock_guard<std::mutex> hold(t.lock);
    for (size_t i = 0; i < t.blocks.size(); ++i)
        if (std::memcmp(&t.blocks[i], font, sizeof *font) == 0)
            return static_cast<int32_t>(i + 1);
    t.blocks.push_back(*font);
    return static_cast<int32_t>(t.blocks.size());
}

const WireLogFont* RegisteredWireFont(int32_t token) {
    FontTable& t = Fonts();
    std::lock_guard<std::mutex> hold(t.lock);
    // The test for 1 comes first, so a negative token never reaches the unsigned cast. The pointer
    // outlives the lock because blocks are appended and not removed.
    return token >= 1 && static_cast<size_t>(token) <= t.blocks.size() ? &t.blocks[token - 1]
                                                                       : nullptr;
}

// The third field is the value truncated, as SetWireDataMetricsF stores it: 0.13 gives 0.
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

// Type 0x1000001 with value 1, c 2 and d 10 gives 1.4 * 2 * 10 = 28; type 0x1000002 with 0.13 and
// d 10 gives 1.3. Other types pass unchanged.
double MetricToOutputUnits(double value, int32_t type, double c, double d) {
    if (type == 0x1000001)
        return (value + 0.4) * c * d;
    if (type == 0x1000002)
        return value * d;
    return value;
}

// A null buffer only counts. The count is in points, two per segment, so a count of 6 needs room
// for 3 WireSegments; the buffer's size is not passed, so the caller must make the counting call
// with the same flags first.
HKIT_WIRE_API int32_t OutputWireData(int32_t handle, WireSegment* buffer, int32_t* count,
                                     const WireSelection* selection) {
    if (!selection)
        return WIRE_ERR_ARG;
    const WIREDATA* w = LookupWireData(handle);
    if (!w)
        return WIRE_ERR_ARG;
    // The drawing's matrix has no translation: the origin stays where it is.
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
        // The map yields the sets by ascending key, after the drawing's own segments.
        for (const auto& [key, shapes] : w->lineSets)
            for (const WireShape& r : shapes)
                for (const WireSegment& s : r.segments) {
                    if (buffer) {
                        auto place = [&](double x, double y, double& ox, double& oy) {
                            // The shape's own matrix and origin apply before the drawing's matrix,
                            // so an originX of 5 under an m11 of 2 lands at 10.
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
    // For an empty drawing the count is 0 and the caller's pointer is left as it was.
    if (pointer && !w->segments.empty()) {
        std::vector<WireSegment>& copy = NormalisedCopy();
        copy = w->segments;
        // Both axes are divided by halfWidth, which keeps the proportions: with half sizes 50 and
        // 25 the corner (50, 25) becomes (1, 0.5). If either half size is practically zero, the
        // copy stays unscaled.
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
    // Truncation goes towards zero, so 2.7 gives 2 and -2.7 gives -2. An existing key is replaced,
    // a new one added.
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
