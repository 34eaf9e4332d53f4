/*
 * Supplies the plane and space geometry on which the floor analysis rests: distances, bounds,
 * intersections, polygon edits and plane cuts. The functions keep no state; results go to the
 * return value and to output pointers, many of which may be null. Polygons are point arrays whose
 * last point joins the first without being repeated. Larger routines build on smaller ones, so
 * PointInPolygon relies on the line intersection and its turn, and OffsetPolygon on the
 * orientation. Tolerances are mostly given by the caller, while fixed constants guard divisions
 * against vanishing lengths.
 */
#include "planbase/geometry.h"

#include <cmath>

namespace planbase {
namespace {

MDPoint2D Sub(const MDPoint2D& a, const MDPoint2D& b) {
    return {a.x - b.x, a.y - b.y};
}
double Cross(const MDPoint2D& a, const MDPoint2D& b) {
    return a.x * b.y - a.y * b.x;
}
double Dot(const MDPoint2D& a, const MDPoint2D& b) {
    return a.x * b.x + a.y * b.y;
}
double Length(const MDPoint2D& a) {
    return std::hypot(a.x, a.y);
}
MDPoint3D Sub3(const MDPoint3D& a, const MDPoint3D& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// The unit direction of a vector; one shorter than epsilon is used as it is.
MDPoint2D UnitOrRaw(const MDPoint2D& v) {
    const double l = Length(v);
    return l < kGeomEpsilon ? v : MDPoint2D{v.x / l, v.y / l};
}

} // namespace

double Distance2D(const MDPoint2D& a, const MDPoint2D& b) {
    return Length(Sub(a, b));
}

// Sums, for each point, its height times the width between its neighbours, which is twice the
// signed area. A rectangle of 4 by 3 gives 24 and so 12. The sign is dropped, so the direction of
// the outline does not matter.
double PolygonArea(const MDPoint2D* p, int n) {
    if (!p || n < 3)
        return 0.0;
    double s = 0.0;
    for (int i = 0; i < n; ++i)
        s += (p[(i + n - 1) % n].x - p[(i + 1) % n].x) * p[i].y;
    return std::fabs(s) / 2.0;
}

// Returns 0 for a counter-clockwise outline with y pointing up, 1 for a clockwise one and -1 when
// the area is too small to tell. The sum is taken relative to the first point, which keeps the
// products small for outlines far from the origin.
int PolygonOrientation(const MDPoint2D* p, int n) {
    if (!p || n <= 2)
        return -1;
    double s = 0.0;
    for (int i = 1; i <= n - 2; ++i)
        s += Cross(Sub(p[i], p[0]), Sub(p[i + 1], p[0]));
    if (std::fabs(s) < kGeomEpsilon)
        return -1;
    return s > 0 ? 0 : 1;
}

bool GetPointsBounds(const MDPoint2D* p, int n, double* minX, double* minY, double* maxX,
                     double* maxY) {
    if (!p || n <= 0)
        return false;
    MDBounds b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (int i = 1; i < n; ++i) {
        b.minX = std::fmin(b.minX, p[i].x);
        b.minY = std::fmin(b.minY, p[i].y);
        b.maxX = std::fmax(b.maxX, p[i].x);
        b.maxY = std::fmax(b.maxY, p[i].y);
    }
    if (minX)
        *minX = b.minX;
    if (minY)
        *minY = b.minY;
    if (maxX)
        *maxX = b.maxX;
    if (maxY)
        *maxY = b.maxY;
    return true;
}

bool GetBoundsRect(const MDPoint2D* p, int n, MDBounds* bounds) {
    if (!bounds)
        return false;
    return GetPointsBounds(p, n, &bounds->minX, &bounds->minY, &bounds->maxX, &bounds->maxY);
}

// Boxes that merely touch do not intersect, and out is then left as it was.
bool IntersectBounds(MDBounds* out, const MDBounds& a, const MDBounds& b) {
    const MDBounds o{std::fmax(a.minX, b.minX), std::fmax(a.minY, b.minY),
                     std::fmin(a.maxX, b.maxX), std::fmin(a.maxY, b.maxY)};
    if (!(o.minX < o.maxX && o.minY < o.maxY))
        return false;
    if (out)
        *out = o;
    return true;
}

bool PointInBounds(const MDBounds& b, const MDPoint2D& p, double tol) {
    return b.minX - tol <= p.x && p.x <= b.maxX + tol && b.minY - tol <= p.y && p.y <= b.maxY + tol;
}

// A NaN passes through unchanged, since both comparisons fail.
double Clamp(double value, double low, double high) {
    if (low > value)
        return low;
    if (value > high)
        return high;
    return value;
}

// Returns 0 for parallel lines, 1 when the crossing lies on both segments and -1 when it lies only
// on their extensions. The outputs are filled in the last two cases and untouched for 0, which
// PointInPolygon uses while looking for its first turn.
int IntersectLines(const MDPoint2D& a0, const MDPoint2D& a1, const MDPoint2D& b0,
                   const MDPoint2D& b1, MDPoint2D* point, double* t, double* u, bool* turn) {
    const MDPoint2D d1 = Sub(a1, a0);
    const MDPoint2D d2 = Sub(b1, b0);
    const double k = Cross(d1, d2);
    if (std::fabs(k) < kGeomEpsilon)
        return 0;
    const MDPoint2D w = Sub(b0, a0);
    // Solves a0 + t * d1 = b0 + u * d2. For (0, 0) to (4, 0) against (1, -1) to (1, 1), k is 8 and
    // the result is t = 0.25 and u = 0.5.
    const double tt = Cross(w, d2) / k;
    const double uu = Cross(w, d1) / k;
    if (t)
        *t = tt;
    if (u)
        *u = uu;
    if (point)
        *point = {a0.x + tt * d1.x, a0.y + tt * d1.y};
    if (turn)
        *turn = k > 0;
    return (tt >= 0 && tt <= 1 && uu >= 0 && uu <= 1) ? 1 : -1;
}

// Without clamp the distance is to the endless line, and t may leave 0 to 1, so callers must check
// the overlap themselves. For (12, 3) against (0, 0) to (10, 0), t is 1.2 and the distance 3; with
// clamp t is 1 and the distance about 3.6.
double PointSegmentDistance(const MDPoint2D& p, const MDPoint2D& a, const MDPoint2D& b, bool clamp,
                            MDPoint2D* foot, double* t, double* length) {
    const MDPoint2D ab = Sub(b, a);
    double L = Length(ab);
    double tt = 0.0;
    MDPoint2D f = a;
    if (L > kGeomEpsilon) {
        tt = Dot(Sub(p, a), ab) / (L * L);
        if (clamp)
            tt = Clamp(tt, 0.0, 1.0);
        f = {a.x + tt * ab.x, a.y + tt * ab.y};
    } else {
        // A segment without length acts as the point a, with t and length reported as 0.
        L = 0.0;
    }
    if (foot)
        *foot = f;
    if (t)
        *t = tt;
    if (length)
        *length = L;
    return Distance2D(f, p);
}

// Returns -1 for unusable input, 0 outside, 1 on the outline within the tolerance and 2 inside. It
// counts how often a line from a point outside the bounds crosses the outline on its way to q; an
// odd count means inside.
int PointInPolygon(const MDPoint2D* p, int n, const MDPoint2D& q, double tol) {
    if (!p || n <= 2 || tol < 0)
        return -1;
    MDBounds b;
    GetBoundsRect(p, n, &b);
    if (!PointInBounds(b, q, tol))
        return 0;
    // Lies at least one unit beyond the widened bounds in both directions, so it is outside and
    // the division below cannot meet a zero distance.
    const MDPoint2D r{b.minX - tol - 1.0, b.minY - tol - 1.0};
    const double c = tol / Distance2D(q, r);

    // The turn of the closing edge, or of the nearest edge before it that is not parallel to
    // the test line, so that a crossing at a vertex is counted once.
    bool prevTurn = false;
    for (int j = n - 1; j >= 0; --j)
        if (IntersectLines(r, q, p[j], p[(j + 1) % n], nullptr, nullptr, nullptr, &prevTurn) != 0)
            break;

    int crossings = 0;
    for (int j = 0; j < n; ++j) {
        double t = 0, u = 0;
        bool turn = false;
        if (IntersectLines(r, q, p[j], p[(j + 1) % n], nullptr, &t, &u, &turn) == 0)
            continue;
        if (u >= -kGeomEpsilon && u <= 1.0 + kGeomEpsilon) {
            // The crossing falls at q itself, give or take the tolerance expressed as a fraction
            // of the test line.
            if (t >= 1.0 - c && t <= 1.0 + c)
                return 1;
            if (t >= -kGeomEpsilon && t <= 1.0 + kGeomEpsilon) {
                // Two edges meeting at a vertex with the same turn are one passage, already
                // counted at the earlier edge. With opposite turns the line only touches the
                // corner, and counting both leaves the parity unchanged.
                const bool atFirstPoint = u >= -kGeomEpsilon && u <= kGeomEpsilon;
                if (!(atFirstPoint && turn == prevTurn))
                    ++crossings;
            }
        }
        prevTurn = turn;
    }
    return (crossings % 2) ? 2 : 0;
}

// Keeps src[start] as the first point and walks backwards from it: four points with start 1 come
// out as 1, 0, 3, 2. The copy allows dst and src to be the same array.
int ReversePolygon(MDPoint2D* dst, const MDPoint2D* src, int n, int start) {
    if (!dst || !src || n <= 0 || start < 0 || start >= n)
        return -1;
    const std::vector<MDPoint2D> copy(src, src + n);
    for (int k = 0; k < n; ++k)
        dst[k] = copy[static_cast<std::size_t>((n + start - k) % n)];
    return 0;
}

// A positive distance grows the polygon and a negative one shrinks it, whichever way the outline
// runs. The source is copied first, so dst may be src.
int OffsetPolygon(MDPoint2D* dst, const MDPoint2D* src, int n, double distance) {
    if (!dst || !src || n < 3)
        return -1;
    const std::vector<MDPoint2D> old(src, src + n);
    if (distance == 0.0) {
        std::copy(old.begin(), old.end(), dst);
        return 0;
    }
    // The corner direction below points outwards for a counter-clockwise outline, so the sign is
    // turned for a clockwise one.
    if (PolygonOrientation(old.data(), n) == 1)
        distance = -distance;
    for (int i = 0; i < n; ++i) {
        const MDPoint2D& c = old[static_cast<std::size_t>(i)];
        const MDPoint2D u1 = UnitOrRaw(Sub(old[static_cast<std::size_t>((i + n - 1) % n)], c));
        const MDPoint2D u2 = UnitOrRaw(Sub(old[static_cast<std::size_t>((i + 1) % n)], c));
        const MDPoint2D w{u2.y - u1.y, u1.x - u2.x};
        const double o = Length(w);
        // Both neighbours lie in the same direction, as at the tip of a spike, so there is no
        // corner direction to move along.
        if (o < kGeomEpsilon) {
            dst[i] = c;
            continue;
        }
        const MDPoint2D v{w.x / o, w.y / o};
        // The step along the bisector is lengthened so that both edges move by the full distance.
        // At a square's corner (0, 0), a distance of 1 leads to (-1, -1).
        const double h = distance / Dot(v, {-u1.y, u1.x});
        dst[i] = {c.x + v.x * h, c.y + v.y * h};
    }
    return 0;
}

// Drops points that are too close to a neighbour, on a straight run or at the tip of a spike, and
// returns how many remain. That can be fewer than three, even none, so callers must check the
// count. A null dst only counts; otherwise it needs room for the remaining points.
int SimplifyPolygon(MDPoint2D* dst, const MDPoint2D* src, int n, double tol) {
    if (!src || n < 3)
        return -1;
    std::vector<int> idx(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        idx[static_cast<std::size_t>(i)] = i;
    std::size_t pos = 0;
    while (pos < idx.size()) {
        const std::size_t m = idx.size();
        const MDPoint2D& cur = src[idx[pos]];
        const MDPoint2D back = Sub(src[idx[(pos + m - 1) % m]], cur);
        const MDPoint2D ahead = Sub(src[idx[(pos + 1) % m]], cur);
        const double lb = Length(back);
        const double la = Length(ahead);
        if (lb < tol || la < tol) {
            // The position is not advanced, because the next point has moved into this place and
            // must be tested against its new neighbour.
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(pos));
            continue;
        }
        const double cosine = Dot(back, ahead) / (lb * la);
        // Both neighbours lie in nearly the same direction, which marks a spike; a cosine near -1
        // further down marks a point on a straight run.
        if (cosine > kSimplifyCosine) {
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(pos));
            // The outline turned back: look at the point before again.
            if (la > lb && !idx.empty())
                pos = (pos + idx.size() - 1) % idx.size();
        } else if (cosine < -kSimplifyCosine) {
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(pos));
        } else {
            ++pos;
        }
    }
    if (dst) {
        const std::vector<MDPoint2D> copy(src, src + n);
        for (std::size_t k = 0; k < idx.size(); ++k)
            dst[k] = copy[static_cast<std::size_t>(idx[k])];
    }
    return static_cast<int>(idx.size());
}

// Returns the number of real corners, or -1 when fewer than three are found. The shape flags start
// out set and are withdrawn as corners contradict them, and flagsOut is written only on success.
int ClassifyPolygon(const MDPoint2D* p, int n, int* flagsOut) {
    if (!p || n <= 2)
        return -1;
    auto edge = [&](int k) { // edge k runs from point k-1 to point k
        return Sub(p[k % n], p[(k + n - 1) % n]);
    };
    int first = -1;
    for (int k = 0; k < n; ++k)
        if (Length(edge(k)) >= kClassifyLength) {
            first = k;
            break;
        }
    if (first < 0)
        return -1;
    MDPoint2D u = UnitOrRaw(edge(first));
    int flags = kPolygonConvex | kPolygonRectangle;
    if (std::fabs(u.x) < kClassifyLength || std::fabs(u.x) > kClassifyCosine)
        flags |= kPolygonAxisAligned;
    int prevSign = 0;
    int corners = 0;
    // The walk ends on the starting edge again, so the corner that closes the outline is counted
    // too.
    for (int step = 1; step <= n; ++step) {
        const MDPoint2D e = edge(first + step);
        if (Length(e) < kClassifyLength) {
            flags |= kPolygonZeroEdge;
            continue;
        }
        const MDPoint2D v = UnitOrRaw(e);
        const double o = Dot(u, v);
        // The reference direction u is kept here, so small bends add up against the last corner
        // and become a corner of their own once they are large enough.
        if (o >= kClassifyCosine) {
            flags |= kPolygonCollinear;
            continue;
        }
        // A corner that is not square rules out both the rectangle and the axis-aligned shape.
        if (std::fabs(o) >= kClassifyLength)
            flags &= ~(kPolygonRectangle | kPolygonAxisAligned);
        const int sign = Cross(u, v) < 0 ? -1 : 1;
        if (prevSign != 0 && sign != prevSign)
            flags &= ~(kPolygonRectangle | kPolygonConvex);
        ++corners;
        u = v;
        prevSign = sign;
    }
    if (corners <= 2)
        return -1;
    if (flagsOut)
        *flagsOut = flags;
    return corners;
}

// Inserts the foot of a point on the first edge that passes near it, at most once per point. Later
// points are tested against the outline as already extended.
int InsertPointsOnEdges(std::vector<MDPoint2D>* outline, const MDPoint2D* points, int k,
                        double tol) {
    if (!outline || !points)
        return -1;
    for (int i = 0; i < k; ++i) {
        auto& v = *outline;
        const std::size_t m = v.size();
        for (std::size_t e = 0; e < m; ++e) {
            const MDPoint2D a = v[e];
            const MDPoint2D b = v[(e + 1) % m];
            const double L = Distance2D(a, b);
            if (!(L > tol))
                continue;
            MDPoint2D foot;
            double t = 0;
            // Feet within the tolerance of an edge end are refused, which avoids near-duplicate
            // corners. With a tolerance of 1 on an edge of 100, t must lie between 0.01 and 0.99.
            if (PointSegmentDistance(points[i], a, b, true, &foot, &t, nullptr) < tol &&
                t >= tol / L && t <= 1.0 - tol / L) {
                v.insert(v.begin() + static_cast<std::ptrdiff_t>(e + 1), foot);
                break;
            }
        }
    }
    return static_cast<int>(outline->size());
}

double Dot3(const MDPoint3D& a, const MDPoint3D& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

void Cross3(MDPoint3D* out, const MDPoint3D& a, const MDPoint3D& b) {
    // Computed in full before it is stored, so out may be one of the inputs.
    const MDPoint3D r{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    *out = r;
}

// Dividing d as well keeps the plane in place and makes its equation yield true distances, which
// SplitPolygonByPlane needs for its tolerance.
void NormalizePlane(MDPlane* out, const MDPlane& p) {
    const double l = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
    // A zero normal has no direction; it is passed on unchanged.
    if (l == 0.0) {
        *out = p;
        return;
    }
    *out = {p.a / l, p.b / l, p.c / l, p.d / l};
}

// Chooses d so that p satisfies the plane equation: the normal (0, 0, 1) through a point at height
// 5 gives d = -5. The normal is stored as given, not scaled to unit length.
void PlaneFromNormalAndPoint(MDPlane* out, const MDPoint3D& n, const MDPoint3D& p) {
    *out = {n.x, n.y, n.z, -Dot3(n, p)};
}

// Works on the endless line through both points, so t may fall outside 0 to 1. For a line parallel
// to the plane it returns false and writes nothing.
bool IntersectLinePlane(MDPoint3D* out, const MDPlane& plane, const MDPoint3D& p0,
                        const MDPoint3D& p1, double* t) {
    const MDPoint3D dir = Sub3(p1, p0);
    const MDPoint3D n{plane.a, plane.b, plane.c};
    const double den = Dot3(n, dir);
    if (std::fabs(den) < kLinePlaneParallel)
        return false;
    const double tt = -(Dot3(n, p0) + plane.d) / den;
    if (out)
        *out = {p0.x + tt * dir.x, p0.y + tt * dir.y, p0.z + tt * dir.z};
    if (t)
        *t = tt;
    return true;
}

// Cuts a polygon in two and returns 1 for a front piece plus 2 for a back piece. A polygon lying
// in the plane counts as front only. With fewer than three points it returns 0 and leaves the
// outputs unchanged.
int SplitPolygonByPlane(const MDPolygon3D& polygon, const MDPlane& plane, MDPolygon3D* front,
                        MDPolygon3D* back, double tol) {
    const std::vector<MDPoint3D>& p = polygon.Vector();
    const std::size_t n = p.size();
    if (n < 3)
        return 0;
    MDPlane u;
    NormalizePlane(&u, plane);
    auto dist = [&](const MDPoint3D& q) {
        const double d = u.a * q.x + u.b * q.y + u.c * q.z + u.d;
        // Points within the tolerance count as exactly on the plane and go to both pieces, which
        // avoids thin slivers along the cut.
        return std::fabs(d) <= tol ? 0.0 : d;
    };
    std::vector<MDPoint3D> f, b;
    int frontCount = 0, backCount = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const MDPoint3D& a = p[i];
        const MDPoint3D& c = p[(i + 1) % n];
        const double e = dist(a);
        const double g = dist(c);
        if (e == 0.0) {
            f.push_back(a);
            b.push_back(a);
        } else if (e > 0.0) {
            f.push_back(a);
            ++frontCount;
        } else {
            b.push_back(a);
            ++backCount;
        }
        // A new point is needed only where an edge truly changes sides; an end on the plane is
        // already in both lists.
        if ((e > 0.0 && g < 0.0) || (e < 0.0 && g > 0.0)) {
            MDPoint3D x;
            if (IntersectLinePlane(&x, u, a, c, nullptr)) {
                f.push_back(x);
                b.push_back(x);
            }
        }
    }
    // A polygon that merely touches the plane from behind leaves its touching points in the front
    // list, and these do not form a piece.
    if ((frontCount == 0 && backCount > 0) || f.size() < 3)
        f.clear();
    if (backCount == 0 || b.size() < 3)
        b.clear();
    // The outputs are written last, after the source has been read, and a side without a piece is
    // set to an empty polygon.
    if (front)
        front->Set(f.data(), f.size());
    if (back)
        back->Set(b.data(), b.size());
    return (f.empty() ? 0 : 1) + (b.empty() ? 0 : 2);
}

} // namespace planbase
