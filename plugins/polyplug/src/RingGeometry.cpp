/*
 * Provides plane geometry for closed rings of points, plus blended corner normals in space.
 * InsetRing moves edges with OffsetEdge and rejoins them with LineIntersection; CutRingCorners
 * takes the corner angle from VertexAngle and places points with PointTowards. SmoothVertexNormal
 * builds normals with CornerNormal and averages them. Points are stored in single precision while
 * the arithmetic runs mostly in double, and no state is shared between calls.
 */
#include "polyplugapp/RingGeometry.h"

#include <algorithm>
#include <cmath>

namespace polyplug {

namespace {
double Len(double x, double y) { return std::sqrt(x * x + y * y); }
double Cross2(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }
} // namespace

// Angle in degrees at v, from the leg towards p to the leg towards n. When signed, a clockwise
// turn with y up is negative: v (0,0), p (1,0), n (0,1) gives 90, and swapping p and n gives -90.
// A leg shorter than 1e-6 has no direction, so the function returns 0.
int VertexAngle(const RingPoint& v, const RingPoint& n, const RingPoint& p, bool isSigned,
                double& angle) {
    const double ux = static_cast<float>(p.x - v.x), uy = static_cast<float>(p.y - v.y);
    const double wx = static_cast<float>(n.x - v.x), wy = static_cast<float>(n.y - v.y);
    const double lu = Len(ux, uy), lw = Len(wx, wy);
    if (lu < 1e-6 || lw < 1e-6) {
        angle = 0;
        return 0;
    }
    // Rounding can push the quotient just past 1, for which acos returns NaN.
    const double c = std::clamp((ux * wx + uy * wy) / (lu * lw), -1.0, 1.0);
    angle = std::acos(c) * 180.0 / kRingPi;
    if (isSigned && Cross2(ux, uy, wx, wy) < 0)
        angle = -angle;
    return 1;
}

bool AnglesNearlyEqual(double a, double b) { return std::fabs(a - b) < 0.1; }

// Each corner adds 360 in total, split between the two sides. Four angles of 90 end with sumA 360
// and sumB 1080; for a simple polygon of n corners the interior sum is (n - 2) * 180.
void AccumulateTurn(double a, double& sumA, double& sumB) {
    if (a > 0) {
        sumA += a;
        sumB += 360.0 - a;
    } else {
        sumB += std::fabs(a);
        sumA += 360.0 - std::fabs(a);
    }
}

int SegmentsTouch(const RingPoint& a1, const RingPoint& a2, const RingPoint& b1,
                  const RingPoint& b2) {
    constexpr double eps = 1e-10;
    auto disjoint = [](double a, double b, double c, double d) {
        return std::max(a, b) < std::min(c, d) || std::max(c, d) < std::min(a, b);
    };
    // Needed beside the side tests: two separate segments on one line give zero cross products and
    // would pass those.
    if (disjoint(a1.x, a2.x, b1.x, b2.x) || disjoint(a1.y, a2.y, b1.y, b2.y))
        return 0;
    auto side = [](const RingPoint& p, const RingPoint& q, const RingPoint& s) {
        // (q - p) x (s - p): which side of the line p->q the point s lies on.
        return Cross2(double(q.x) - p.x, double(q.y) - p.y, double(s.x) - p.x, double(s.y) - p.y);
    };
    // A positive product puts both ends on the same side. An end on the line gives 0 and counts as
    // contact.
    if (side(b2, b1, a1) * side(b2, b1, a2) > eps)
        return 0;
    if (side(a2, a1, b2) * side(a2, a1, b1) > eps)
        return 0;
    auto same = [&](const RingPoint& p, const RingPoint& q, const RingPoint& r,
                    const RingPoint& s) {
        return std::fabs(double(p.x) - r.x) < eps && std::fabs(double(p.y) - r.y) < eps &&
               std::fabs(double(q.x) - s.x) < eps && std::fabs(double(q.y) - s.y) < eps;
    };
    // The same segment, in either direction, is reported as not touching; a partial overlap on one
    // line still returns 1.
    if (same(a1, a2, b1, b2) || same(a1, a2, b2, b1))
        return 0;
    return 1;
}

// Shifts the edge by t to its left with y up: (0,0) to (10,0) with t = 2 moves to y = 2. Below a
// length of 0.1 the divisor stays 0.1, which prevents a division by zero and shortens the shift;
// the outputs are still written, but 0 is returned.
int OffsetEdge(const RingPoint& s, double t, const RingPoint& e, RingPoint& os, RingPoint& oe) {
    const double dx = double(e.x) - s.x, dy = double(e.y) - s.y;
    double l = Len(dx, dy);
    int result = 1;
    if (l < 0.1) {
        l = 0.1;
        result = 0;
    }
    const double mx = t * -dy / l, my = t * dx / l;
    os = {static_cast<float>(s.x + mx), static_cast<float>(s.y + my), s.z};
    oe = {static_cast<float>(e.x + mx), static_cast<float>(e.y + my), e.z};
    return result;
}

// Treats both pairs as infinite lines, so the point may lie outside the segments, as InsetRing
// needs at reflex corners. For nearly parallel lines out is left untouched.
bool LineIntersection(const RingPoint& a1, const RingPoint& a2, const RingPoint& b1,
                      const RingPoint& b2, RingPoint& out) {
    const double ax = double(a1.x) - a2.x, ay = double(a1.y) - a2.y;
    const double bx = double(b2.x) - b1.x, by = double(b2.y) - b1.y;
    const double d = bx * ay - ax * by;
    if (std::fabs(d) < 1e-10)
        return false;
    const double s = (ay * (double(a1.x) - b1.x) - ax * (double(a1.y) - b1.y)) / d;
    out = {static_cast<float>(b1.x + bx * s), static_cast<float>(b1.y + by * s), b2.z};
    return true;
}

// The target does not limit the distance: origin (0,0), target (3,4) and t = 10 give (6,8).
// Coinciding points take the first branch, which avoids a division by zero.
RingPoint PointTowards(double t, const RingPoint& target, const RingPoint& origin) {
    if (t == 0)
        return origin;
    RingPoint r = origin;
    if (target.x == origin.x) {
        r.y = static_cast<float>(origin.y + (target.y >= origin.y ? t : -t));
    } else if (target.y == origin.y) {
        r.x = static_cast<float>(origin.x + (target.x >= origin.x ? t : -t));
    } else {
        const double dx = double(target.x) - origin.x, dy = double(target.y) - origin.y;
        const double ratio = static_cast<float>(t / Len(dx, dy));
        r.x = static_cast<float>(origin.x + dx * ratio);
        r.y = static_cast<float>(origin.y + dy * ratio);
    }
    return r;
}

// Returns 2 when the foot lies on the segment, 3 beyond b, 4 beyond a, and 1 when a and b nearly
// coincide. With a (0,0), b (10,0) and q (12,5) the foot is (12,0), the distance 5 and the result
// 3.
int FootOfPerpendicular(const RingPoint& q, const RingPoint& a, const RingPoint& b, RingPoint& f,
                        double& distance) {
    const double qx = q.x, qy = q.y, ax = a.x, ay = a.y, bx = b.x, by = b.y;
    if (ax == bx && ay == by) {
        f = b;
        distance = Len(qx - bx, qy - by);
        return 1;
    }
    if ((ax - bx) * (ax - bx) + (ay - by) * (ay - by) < 1e-10) {
        f = {static_cast<float>((ax + bx) / 2), static_cast<float>((ay + by) / 2), b.z};
        distance = Len(qx - bx, qy - by);
        return 1;
    }
    double fx, fy;
    if (ax == bx) {
        fx = ax;
        fy = qy;
    } else if (ay == by) {
        fx = qx;
        fy = ay;
    } else {
        const double dx = bx - ax, dy = by - ay;
        const double u = ((qx - ax) * dx + (qy - ay) * dy) / (dx * dx + dy * dy);
        fx = ax + u * dx;
        fy = ay + u * dy;
    }
    f = {static_cast<float>(fx), static_cast<float>(fy), q.z};
    distance = Len(qx - fx, qy - fy);
    // Positions along the axis that varies.
    const bool useY = (ax - fx) == 0 && (bx - fx) == 0;
    const double pa = useY ? ay : ax, pb = useY ? by : bx, pf = useY ? fy : fx;
    if (pf >= std::min(pa, pb) && pf <= std::max(pa, pb))
        return 2;
    return std::fabs(pa - pf) > std::fabs(pf - pb) ? 3 : 4;
}

// Makes each corner the crossing of the two shifted edges that meet there. Orientation 1 shifts to
// the right of the running direction with y up, other values to the left; the sign of distance is
// ignored. The square (0,0), (10,0), (10,10), (0,10) with orientation 0 and distance 1 becomes
// (1,1), (9,1), (9,9), (1,9).
int InsetRing(int n, Ring& ring, int orientation, double distance) {
    if (n < 2 || static_cast<int>(ring.size()) < n)
        return 1;
    const double t = orientation == 1 ? -std::fabs(distance) : std::fabs(distance);
    const Ring src(ring.begin(), ring.begin() + n);
    std::vector<RingPoint> os(n), oe(n);
    for (int i = 0; i < n; ++i)
        OffsetEdge(src[i], t, src[(i + 1) % n], os[i], oe[i]);
    ring[0] = os[0];
    ring[1] = oe[0];
    for (int i = 1; i < n; ++i) {
        RingPoint p;
        if (LineIntersection(os[i - 1], oe[i - 1], os[i], oe[i], p))
            ring[i] = p;
        // Fallback for the next corner: if its two edges are parallel, LineIntersection fails and
        // the shifted end of this edge stays.
        if (i + 1 < n)
            ring[i + 1] = oe[i];
    }
    RingPoint p;
    if (LineIntersection(os[n - 1], oe[n - 1], os[0], oe[0], p))
        ring[0] = p;
    // LineIntersection took z from the end of the following edge, so each corner gets its own
    // height back.
    for (int i = 0; i < n; ++i)
        ring[i].z = src[i].z;
    return 1;
}

// Expects n corners in the even slots of 2n points and replaces each by two points w apart, one
// towards each neighbour. For a square corner and w = 2, the distance along both edges is 1 / sin
// 45°, about 1.414. The ring is unchanged when false is returned, because the work is done on
// copies.
bool CutRingCorners(int n, Ring& ring, double w) {
    const int m = 2 * n;
    if (n < 2 || static_cast<int>(ring.size()) < m)
        return false;
    const Ring src(ring.begin(), ring.begin() + m);
    Ring out = src;
    for (int k = 0; k < n; ++k) {
        const RingPoint& c = src[2 * k];
        const RingPoint& prev = src[(2 * k - 2 + m) % m];
        const RingPoint& next = src[(2 * k + 2) % m];
        double theta = 0;
        VertexAngle(c, next, prev, false, theta);
        const double half = std::sin(std::fabs(theta) / 2.0 * kRingPi / 180.0);
        // A spike that turns back on itself has no chord of width w.
        if (half < 1e-9)
            return false;
        const double dist = (w / 2.0) / half;
        out[2 * k] = PointTowards(dist, prev, c);
        out[2 * k + 1] = PointTowards(dist, next, c);
    }
    std::copy(out.begin(), out.end(), ring.begin());
    return true;
}

RingPoint CornerNormal(const RingPoint& p, const RingPoint& c, const RingPoint& r) {
    // In double throughout: near a straight corner the cross product is a small difference of
    // nearly equal products, which single precision would swamp.
    struct Vec {
        double x, y, z;
    };
    auto unit = [](const RingPoint& a, const RingPoint& b) {
        Vec v{double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z};
        const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        if (l > 0)
            v = {v.x / l, v.y / l, v.z / l};
        return v;
    };
    // The cross product is not normalised: its length is the sine of the corner angle, 1 at 90
    // degrees and 0.5 at 30, so nearly straight corners weigh less in the blends.
    const Vec u = unit(p, c), w = unit(r, c);
    return {static_cast<float>(u.y * w.z - u.z * w.y), static_cast<float>(u.z * w.x - u.x * w.z),
            static_cast<float>(u.x * w.y - u.y * w.x)};
}

RingPoint OrientedCornerNormal(const RingPoint& a, const RingPoint& b, const RingPoint& r,
                               int orientation) {
    return orientation ? CornerNormal(b, a, r) : CornerNormal(a, b, r);
}

namespace {
RingPoint Blend(int designated, const RingPoint* normals, int count, double weight) {
    double x = 0, y = 0, z = 0, total = 0;
    const bool valid = designated >= 0 && designated < count;
    for (int i = 0; i < count; ++i) {
        const double wgt = valid && i == designated ? weight : 1.0;
        x += normals[i].x * wgt;
        y += normals[i].y * wgt;
        z += normals[i].z * wgt;
        total += wgt;
    }
    return {static_cast<float>(x / total), static_cast<float>(y / total),
            static_cast<float>(z / total)};
}
} // namespace

// With k = 1 the designated normal weighs as much as the other two together; 0 drops it. An index
// out of range gives the plain average.
RingPoint BlendNormals3(int designated, const RingPoint normals[3], double k) {
    return Blend(designated, normals, 3, 2 * k);
}

RingPoint BlendNormals4(int designated, const RingPoint normals[4], double k) {
    return Blend(designated, normals, 4, 3 * k);
}

// count must be at least 3, because BlendNormals3 reads three normals whatever it is; pairs past
// the fourth are ignored.
RingPoint SmoothVertexNormal(const RingPoint& v, const RingPoint (*pairs)[2], int count,
                             int orientation, int designated, double k) {
    RingPoint normals[4];
    for (int i = 0; i < count && i < 4; ++i)
        normals[i] = orientation ? CornerNormal(pairs[i][1], pairs[i][0], v)
                                 : CornerNormal(pairs[i][0], pairs[i][1], v);
    return count >= 4 ? BlendNormals4(designated, normals, k) : BlendNormals3(designated, normals, k);
}

} // namespace polyplug
