// Where roof surfaces lie over the plan, and outlines slid onto the room outlines they run along.
#include <cmath>

#include "planbase/analysis/floor_analysis.h"

namespace planbase {

double Dot2(const MDPoint2D& u, const MDPoint2D& v) {
    return u.x * v.x + u.y * v.y;
}

double Length3(const MDPoint3D& u) {
    return std::sqrt(Dot3(u, u));
}

// Solves a*x + b*y + c*z + d = 0 for z. The plane {0, 0, -1, 300} gives 300 at any point. With c
// at zero the division has no finite result, and FindRoofPlaneAt drops such a height by its range
// test.
double PlaneHeight(const MDPlane& plane, double x, double y) {
    return -(plane.a * x + plane.b * y + plane.d) / plane.c;
}

// Returns the lowest plane that covers the point at a height of at least low; of two equal heights
// the earlier plane wins. The pointer refers into roofPlanes, so it lasts only while that
// container is unchanged. outHeight is left untouched when no plane is found.
const MDRoofPlane* MDFloorAnalysis::FindRoofPlaneAt(const MDPoint2D& point, double low,
                                                    double* outHeight) const {
    double best = kLargestDouble;
    const MDRoofPlane* chosen = nullptr;
    for (const MDRoofPlane& r : roofPlanes) {
        if (PointInPolygon(r.outline.data(), static_cast<int>(r.outline.size()), point, 0.0) <= 0)
            continue;
        const double z = PlaneHeight(r.plane, point.x, point.y);
        // Written as a negated range so that a NaN height is rejected along with those below low.
        if (!(low <= z && z <= kLargestDouble))
            continue;
        if (z < best) {
            best = z;
            chosen = &r;
        }
    }
    if (chosen && outHeight)
        *outHeight = best;
    return chosen;
}

// Collects one bit per position found: 0x1 on the plane, 0x2 above it, 0x4 below it. Above and
// below hold because only planes with a positive c get past the guard; others return 0. The
// tolerance is compared with the raw plane equation, so it is a true distance only for a unit
// normal.
int ClassifyPointsToPlane(const MDPlane& plane, const MDPoint2D* points, int count, double z,
                          double tolerance) {
    if (!points || count <= 0 || plane.c < kGeomEpsilon)
        return 0;
    const double k = plane.c * z + plane.d;
    int bits = 0;
    for (int i = 0; i < count; ++i) {
        const double f = plane.a * points[i].x + plane.b * points[i].y + k;
        if (f > tolerance)
            bits |= 0x2;
        else if (f < -tolerance)
            bits |= 0x4;
        else
            bits |= 0x1;
        if (bits == 0x7)
            break;
    }
    return bits;
}

int ClassifyPolygonSetToPlane(const MDPlane& plane, MDPolygonSet& set, double z, double tolerance) {
    int bits = 0;
    const int n = set.GetContourCount();
    for (int c = 0; c < n && bits != 0x7; ++c) {
        const MDContourInfo info = set.GetContourInfo(c);
        if (info.hole)
            continue;
        bits |= ClassifyPointsToPlane(plane, info.points, info.count, z, tolerance);
    }
    return bits;
}

namespace {

// A zero vector comes back as it is, so the dot products SnapToEdge forms with it are zero and
// that edge is skipped there.
MDPoint2D UnitOrRaw(MDPoint2D v) {
    const double l = std::hypot(v.x, v.y);
    if (l > 0.0)
        return {v.x / l, v.y / l};
    return v;
}

void SnapToEdge(std::vector<MDPoint2D>& pts, const MDPoint2D& a, const MDPoint2D& b, double t) {
    const std::size_t n = pts.size();
    for (std::size_t j = 0; j < n; ++j) {
        MDPoint2D& h = pts[j];
        MDPoint2D& o = pts[(j + 1) % n];
        double th = 0.0, to = 0.0, len = 0.0;
        const double dh = PointSegmentDistance(h, a, b, false, nullptr, &th, &len);
        if (!(dh <= t))
            continue;
        const double dO = PointSegmentDistance(o, a, b, false, nullptr, &to, nullptr);
        if (!(dO <= t))
            continue;
        // Overlap is measured by clamping both ends to the contour edge. On an edge of length 100,
        // ends at 120 and 150 both clamp to 100, so nothing overlaps and the outline edge stays
        // put.
        const double ch = Clamp(th * len, 0.0, len);
        const double co = Clamp(to * len, 0.0, len);
        if (std::fabs(ch - co) < t)
            continue;
        const MDPoint2D nrm = UnitOrRaw({o.y - h.y, -(o.x - h.x)});
        const MDPoint2D& prev = pts[(j + n - 1) % n];
        const MDPoint2D& next = pts[(j + 2) % n];
        const MDPoint2D u = UnitOrRaw({h.x - prev.x, h.y - prev.y});
        const MDPoint2D w = UnitOrRaw({o.x - next.x, o.y - next.y});
        const double D = Dot2(nrm, u);
        const double Z = Dot2(nrm, w);
        // A neighbouring edge almost parallel to this one would need a huge slide to cover a small
        // gap.
        if (std::fabs(D) < 0.001 || std::fabs(Z) < 0.001)
            continue;
        // The ends slide along their neighbouring edges, so those keep their direction. With dh =
        // 2 and D = 0.5 the slide is 4, which advances the point by 2 along nrm.
        const MDPoint2D nh{h.x + dh / D * u.x, h.y + dh / D * u.y};
        const MDPoint2D no{o.x + dO / Z * w.x, o.y + dO / Z * w.y};
        h = nh;
        o = no;
    }
}

} // namespace

// Moves points in place, one contour edge after another, so later edges work on points already
// moved by earlier ones.
void SnapOutlineToContours(std::map<MdiObjectHandle, MDPolygonSet>& outlines,
                           std::vector<MDPoint2D>& points, double tolerance) {
    if (points.empty())
        return;
    for (auto& [handle, set] : outlines) {
        const int contours = set.GetContourCount();
        for (int c = 0; c < contours; ++c) {
            const MDContourInfo info = set.GetContourInfo(c);
            if (info.count < 3)
                continue;
            const std::vector<MDPoint2D> contour(info.points, info.points + info.count);
            const std::size_t m = contour.size();
            for (std::size_t k = 0; k < m; ++k)
                SnapToEdge(points, contour[k], contour[(k + 1) % m], tolerance);
        }
    }
}

} // namespace planbase
