// The one subdivision rule of every curve the library turns into chords: 64 segments to the full
// turn, truncated, the end points always included.
#pragma once

#include "dxf/vector.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace dxf::detail {

// Segments for a sweep in radians (either sign); 0 for a sweep below 1/64 of a turn.
inline int CurveSegments(double sweep) {
    const double turns = std::fabs(sweep) / (2.0 * 3.141592653589793);
    if (!std::isfinite(turns))
        return 0;
    return static_cast<int>(std::trunc(std::min(turns, 1.0) * 64.0));
}

// The points strictly between the ends of the arc of a bulged segment from a to b (in the plane
// z = a.z), appended to out. Bulge is tan(included angle / 4), positive counter-clockwise.
inline void AppendBulgeArc(const CVector& a, const CVector& b, double bulge,
                           std::vector<CVector>& out) {
    const double dx = b.GetX() - a.GetX(), dy = b.GetY() - a.GetY();
    const double chord = std::hypot(dx, dy);
    if (!(chord > 0) || !std::isfinite(bulge) || bulge == 0.0)
        return;
    const double theta = 4.0 * std::atan(bulge);
    // The centre lies off the chord's middle along its left normal, by half the chord times
    // cot(theta / 2).
    const double off = 0.5 * std::cos(theta / 2) / std::sin(theta / 2);
    const double cx = (a.GetX() + b.GetX()) / 2 - dy * off;
    const double cy = (a.GetY() + b.GetY()) / 2 + dx * off;
    const double r = std::hypot(a.GetX() - cx, a.GetY() - cy);
    const double start = std::atan2(a.GetY() - cy, a.GetX() - cx);
    const int n = CurveSegments(theta);
    for (int i = 1; i < n; ++i) {
        const double t = start + theta * i / n;
        out.emplace_back(cx + r * std::cos(t), cy + r * std::sin(t), a.GetZ(), 1.0);
    }
}

} // namespace dxf::detail
