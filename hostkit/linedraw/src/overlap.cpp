// Thinning of the hidden-line segments: zero-length pieces, duplicates and collinear segments
// that lie inside another go; partial overlaps stay as they are.
#include "wiredata.h"

#include <cmath>

HKIT_WIRE_API int32_t RemoveOverlappedLines(int32_t handle, int32_t) {
    WIREDATA* w = LookupWireData(handle);
    if (!w)
        return WIRE_ERR_ARG;
    std::vector<WireSegment>& S = w->segments;
    const size_t n = S.size();
    if (n == 0)
        return WIRE_ERR_EMPTY;
    constexpr double eps = 1.1920928955078125e-07;
    // Entries are only marked during the pair tests, so indices stay valid until the compaction
    // below.
    std::vector<bool> marked(n, false);
    for (size_t i = 0; i + 1 < n; ++i) {
        const double px = S[i].x1, py = S[i].y1;
        const double dx = S[i].x2 - px, dy = S[i].y2 - py;
        const double L = std::sqrt(dx * dx + dy * dy);
        // The negated test also catches a NaN length, which would otherwise poison the division.
        if (!(L > eps)) {
            marked[i] = true;
            continue;
        }
        const double ux = dx / L, uy = dy / L, mx = -uy, my = ux;
        for (size_t j = i + 1; j < n; ++j) {
            if (marked[j])
                continue;
            const double ax = S[j].x1 - px, ay = S[j].y1 - py;
            const double bx = S[j].x2 - px, by = S[j].y2 - py;
            // The products with the unit normal are the distances of j's two ends from i's line,
            // so a parallel or crossing segment is left alone.
            if (std::fabs(mx * ax + my * ay) > eps || std::fabs(mx * bx + my * by) > eps)
                continue;
            const double s1 = ux * ax + uy * ay, s2 = ux * bx + uy * by;
            const double lo = std::min(s1, s2), hi = std::max(s1, s2);
            if (!(hi - lo > eps)) {
                marked[j] = true;
            } else if (lo > -eps && hi < L + eps) {
                // With i spanning 0 to 10 and j 2 to 5, j goes; of two equal segments the earlier
                // one stays.
                marked[j] = true;
            } else if (lo < eps && hi > L - eps) {
                // Here j covers i, so i needs no further comparisons.
                marked[i] = true;
                break;
            }
        }
    }
    size_t k = 0;
    for (size_t i = 0; i < n; ++i)
        if (!marked[i])
            S[k++] = S[i];
    S.resize(k);
    ResetFloatingPoint();
    return 0;
}
