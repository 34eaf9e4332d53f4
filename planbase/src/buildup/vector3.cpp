/*
 * Vector, matrix and polygon geometry in double precision. Points are treated as row vectors, so
 * in a matrix product the left factor acts first, which fixes the order of scaling and turning in
 * TransformPoints. Cross products give both the direction of a face and twice its area, and the
 * normal functions build on that. Degenerate input is reported through the return value where a
 * function checks for it.
 */
#include "planbase/buildup/vector3.h"

#include <cmath>
#include <limits>

namespace planbase::buildup {

// Like the helpers below, it returns out so that calls can be nested. The new value is complete
// before it is stored, so out may also be one of the inputs.
MDVector3* Set3(MDVector3* out, double x, double y, double z) {
    *out = {x, y, z};
    return out;
}
MDVector3* Add3(MDVector3* out, const MDVector3& a, const MDVector3& b) {
    *out = {a.x + b.x, a.y + b.y, a.z + b.z};
    return out;
}
MDVector3* Sub3(MDVector3* out, const MDVector3& a, const MDVector3& b) {
    *out = {a.x - b.x, a.y - b.y, a.z - b.z};
    return out;
}
MDVector3* Scale3(MDVector3* out, const MDVector3& v, double k) {
    *out = {v.x * k, v.y * k, v.z * k};
    return out;
}
MDVector3* MulAdd3(MDVector3* out, const MDVector3& v, double k, const MDVector3& w) {
    *out = {v.x * k + w.x, v.y * k + w.y, v.z * k + w.z};
    return out;
}
// The length is not tested, so v must not be zero; TriangleNormal and PolygonNormal do their own
// test and scale directly.
MDVector3* Normalize3(MDVector3* out, const MDVector3& v) {
    return Scale3(out, v, 1.0 / Length3(v));
}
// t is not limited to 0 to 1; values beyond that continue the line past a or b.
MDVector3* Lerp3(MDVector3* out, const MDVector3& a, const MDVector3& b, double t) {
    *out = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    return out;
}
MDPoint2* Lerp2(MDPoint2* out, const MDPoint2& a, const MDPoint2& b, double t) {
    *out = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    return out;
}
// A null src fills dst with zero points. Copying runs upward from index 0, so where the ranges
// overlap, dst has to start below src.
void CopyPoints(MDVector3* dst, const MDVector3* src, std::size_t n) {
    if (!dst || dst == src || n == 0)
        return;
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = src ? src[i] : MDVector3{};
}
// Compares each axis on its own, so the tolerance is a box and not a sphere: with tol 1, a point
// off by (1, 1, 1) still counts as near.
bool IsNearPoint(const MDVector3& a, const MDVector3& b, double tol) {
    return std::fabs(b.x - a.x) <= tol && std::fabs(b.y - a.y) <= tol &&
           std::fabs(b.z - a.z) <= tol;
}
// With w = 1, q is a point and the result is its signed distance when the plane's normal has unit
// length. With w = 0, d drops out and q is handled as a direction.
double PlaneDistance(const MDPlane& p, const MDVector3& q, double w) {
    return p.a * q.x + p.b * q.y + p.c * q.z + p.d * w;
}
double PlaneDistance2(const MDPlane& p, const MDPoint2& q, double z, double w) {
    return p.a * q.x + p.b * q.y + p.c * z + p.d * w;
}

void MultiplyMatrix3(MDMatrix3* out, const MDMatrix3& a, const MDMatrix3& b) {
    // Collected in a local matrix so that out may be a or b, as when TransformPoints multiplies r
    // into itself.
    MDMatrix3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0.0;
            for (int k = 0; k < 3; ++k)
                s += a.m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    *out = r;
}

namespace {
MDVector3 Apply(const MDVector3& v, const MDMatrix3& m) {
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}
} // namespace

// Points are scaled, turned about y, then x, then z, and moved last. Angles are in radians; az =
// pi/2 takes (1, 0, 0) to (0, 1, 0).
void TransformPoints(std::vector<MDVector3>* points, std::vector<MDVector3>* normals, double sx,
                     double sy, double sz, double ax, double ay, double az, double tx, double ty,
                     double tz) {
    if (!points && !normals)
        return;
    const double sxa = std::sin(ax), cxa = std::cos(ax);
    const double sya = std::sin(ay), cya = std::cos(ay);
    const double sza = std::sin(az), cza = std::cos(az);
    MDMatrix3 rx{{{1, 0, 0}, {0, cxa, sxa}, {0, -sxa, cxa}}};
    MDMatrix3 ry{{{cya, 0, -sya}, {0, 1, 0}, {sya, 0, cya}}};
    MDMatrix3 rz{{{cza, sza, 0}, {-sza, cza, 0}, {0, 0, 1}}};
    MDMatrix3 r;
    MultiplyMatrix3(&r, ry, rx);
    MultiplyMatrix3(&r, r, rz);
    // Normals are only turned. Moving them would have no meaning, and unit normals keep their
    // length because scale is left out.
    if (normals)
        for (MDVector3& n : *normals)
            n = Apply(n, r);
    if (points) {
        MDMatrix3 s{{{sx, 0, 0}, {0, sy, 0}, {0, 0, sz}}};
        MDMatrix3 m;
        MultiplyMatrix3(&m, s, r);
        for (MDVector3& p : *points) {
            const MDVector3 q = Apply(p, m);
            p = {q.x + tx, q.y + ty, q.z + tz};
        }
    }
}

void TransformPointsBy(std::vector<MDVector3>* points, std::vector<MDVector3>* normals,
                       const MDPlacement& pl) {
    TransformPoints(points, normals, pl.sx, pl.sy, pl.sz, pl.ax, pl.ay, pl.az, pl.px, pl.py, pl.pz);
}

void TranslatePoints(std::vector<MDVector3>* points, double tx, double ty, double tz) {
    if (!points)
        return;
    for (MDVector3& p : *points)
        p = {p.x + tx, p.y + ty, p.z + tz};
}

bool TriangleNormal(MDVector3* out, const MDVector3& a, const MDVector3& b, const MDVector3& c,
                    bool normalise) {
    if (!out)
        return false;
    MDVector3 u, v;
    Sub3(&u, b, a);
    Sub3(&v, c, a);
    Cross3(out, u, v);
    const double l = Length3(*out);
    // On this failure out already holds the tiny cross product, so callers must not use it as a
    // normal.
    if (l < kDblEpsilon)
        return false;
    if (normalise)
        Scale3(out, *out, 1.0 / l);
    return true;
}

// Returns twice the area of a flat polygon and writes the unit normal, or returns 0.0 and leaves
// out untouched. A 3 by 2 rectangle gives 12.
double PolygonNormal(MDVector3* out, const MDVector3* p, int n) {
    if (!out || !p || n < 3)
        return 0.0;
    MDVector3 sum{};
    // Sums the cross products of a fan from the first point. They carry a sign, so parts outside a
    // concave polygon cancel. The last step wraps round to p[0] and adds zero.
    for (int i = 1; i < n; ++i) {
        MDVector3 u, v, c;
        Sub3(&u, p[i], p[0]);
        Sub3(&v, p[(i + 1) % n], p[0]);
        Cross3(&c, u, v);
        Add3(&sum, sum, c);
    }
    const double l = Length3(sum);
    if (l < kDblEpsilon)
        return 0.0;
    Scale3(out, sum, 1.0 / l);
    return l;
}

// Takes the first edge with length and crosses it with the first later edge that is not nearly
// parallel to it. The result is not brought to unit length: it is the sine of the angle between
// the edges. Returns 0 on success and -1 if no such pair exists.
int EdgeCrossNormal(const MDVector3* p, int n, MDVector3* out) {
    if (!p || !out || n < 3)
        return -1;
    auto edge = [&](int i, MDVector3* d) {
        Sub3(d, p[(i + 1) % n], p[i]);
        const double l = Length3(*d);
        if (l <= kDblEpsilon)
            return false;
        Scale3(d, *d, 1.0 / l);
        return true;
    };
    MDVector3 d1;
    int i = 0;
    while (i < n && !edge(i, &d1))
        ++i;
    if (i == n)
        return -1;
    for (int k = i + 1; k < n; ++k) {
        MDVector3 d2;
        if (!edge(k, &d2))
            continue;
        if (std::fabs(Dot3(d2, d1)) < kParallelLimit) {
            Cross3(out, d1, d2);
            return 0;
        }
    }
    return -1;
}

bool OrientedExtent(const MDPoint2* points, int n, double angle, double margin, double* cornerX,
                    double* cornerY, double* width, double* height) {
    if (!points || n <= 0)
        return false;
    const double c = std::cos(angle), s = std::sin(angle);
    double umin = std::numeric_limits<double>::infinity(), umax = -umin, vmin = umin, vmax = -umin;
    for (int i = 0; i < n; ++i) {
        // Turns each point by -angle, so the box can be measured along the axes.
        const double u = points[i].x * c + points[i].y * s;
        const double v = -points[i].x * s + points[i].y * c;
        umin = std::min(umin, u);
        umax = std::max(umax, u);
        vmin = std::min(vmin, v);
        vmax = std::max(vmax, v);
    }
    // The margin is applied in the turned frame and the corner turned back. At angle 0, points
    // spanning 100 by 50 with margin 5 give corner (5, 5) from a start at the origin, and size 90
    // by 40.
    if (cornerX)
        *cornerX = c * (umin + margin) - s * (vmin + margin);
    if (cornerY)
        *cornerY = s * (umin + margin) + c * (vmin + margin);
    if (width)
        *width = umax - umin - 2 * margin;
    if (height)
        *height = vmax - vmin - 2 * margin;
    return true;
}

} // namespace planbase::buildup
