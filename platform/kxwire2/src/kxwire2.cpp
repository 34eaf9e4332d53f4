// The hidden-line computation: faces and lines go into view space, are clipped, and every drawn
// edge is cut against the triangles in front of it. In screen space both the depth (parallel)
// and the inverse depth (perspective) are linear along a segment and across a triangle, so the
// part of a segment that one triangle hides is one interval, found exactly; a uniform grid over
// the triangles' screen boxes keeps the pairs to those that can meet.
#include "kxwire2/kxwire2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <tuple>
#include <utility>
#include <vector>

namespace {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
// A zero vector comes back unchanged instead of being divided by zero.
Vec3 Normalized(Vec3 a) {
    const double l = Length(a);
    return l > 0 ? a * (1.0 / l) : a;
}

// A run of at least 3 corners starting at index first; the same indices reach its entries in
// Object::edgeFlags.
struct Face {
    int first;
    int count;
    int flags;
};

// A half-space in view space: Dot(n, p) + c >= 0 is kept.
struct HalfSpace {
    Vec3 n;
    double c;
};

// Everything the caller has handed over, in world space and with the signs as given. A computation
// just reads it, so it can be computed again after a change of view.
struct Object {
    void* context = nullptr;
    ZriCallback callback = nullptr;
    std::vector<Vec3> corners;
    std::vector<uint8_t> edgeFlags;
    std::vector<Face> faces;
    std::vector<std::pair<Vec3, Vec3>> lines;
    Vec3 eye{0, 0, 0}, direction{0, 1, 0}, up{0, 0, 1};
    double fieldAngle = 0;
    double halfWidth = 1, halfHeight = 1, nearClip = 0, farClip = 0;
    struct Plane {
        double a, b, c, d;
        int32_t kind;
    };
    std::vector<Plane> planes;
    // Keyed by the address the caller received. The vector sits behind a pointer and is not
    // changed once stored, so that address holds until the entry is erased.
    std::map<ZriLine*, std::unique_ptr<std::vector<ZriLine>>> lists;
};

// The view of one computation.
struct Frame {
    Vec3 eye, right, up, dir;
    bool perspective = false;
    double k = 1; // perspective: screen = k * (X, Y) / Z
    std::vector<HalfSpace> clips;
    double scale = 1; // size of the scene, for the tolerances

    Vec3 ToView(Vec3 p) const {
        const Vec3 q = p - eye;
        return {Dot(q, right), Dot(q, up), Dot(q, dir)};
    }
    // Screen x, y and the value that is linear across the screen (depth or inverse depth).
    Vec3 Project(Vec3 v) const {
        // Perspective divides by Z, so points must have passed the near plane of clips first. With
        // k = 10, the view point (2, 1, 4) becomes (5, 2.5, 0.25).
        if (!perspective)
            return v;
        return {k * v.x / v.z, k * v.y / v.z, 1.0 / v.z};
    }
};

Frame MakeFrame(const Object& o) {
    Frame f;
    f.eye = o.eye;
    // The callers hand direction and up over with x negated.
    f.dir = Normalized({-o.direction.x, o.direction.y, o.direction.z});
    Vec3 up = {-o.up.x, o.up.y, o.up.z};
    Vec3 r = Cross(f.dir, up);
    if (Length(r) < 1e-12) {
        // Direction and up are parallel and fix no right axis. The z axis stands in, unless the
        // view runs nearly along it, where y is used.
        const Vec3 alt = std::fabs(f.dir.z) < 0.9 ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
        r = Cross(f.dir, alt);
    }
    f.right = Normalized(r);
    f.up = Normalized(Cross(f.right, f.dir));
    f.perspective = o.fieldAngle > 0;

    Vec3 lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
    auto widen = [&](Vec3 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    };
    for (const Vec3& p : o.corners)
        widen(p);
    for (const auto& l : o.lines) {
        widen(l.first);
        widen(l.second);
    }
    widen(o.eye);
    f.scale = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 1e-9});

    for (const Object::Plane& p : o.planes) {
        if (p.kind != ZRI_CLIP_POSITIVE && p.kind != ZRI_CLIP_NEGATIVE)
            continue;
        const Vec3 n{p.a, p.b, p.c};
        // With p = eye + X * right + Y * up + Z * dir, the world plane becomes these three dot
        // products and a constant. For the plane z - 2 = 0 and an eye at z = 5 the constant is 3.
        HalfSpace h{{Dot(n, f.right), Dot(n, f.up), Dot(n, f.dir)}, Dot(n, f.eye) + p.d};
        // Negating the plane turns its negative side into the kept side, so one test, >= 0, serves
        // both kinds.
        if (p.kind == ZRI_CLIP_NEGATIVE)
            h = {h.n * -1.0, -h.c};
        f.clips.push_back(h);
    }
    double nearClip = o.nearClip;
    // Project divides by Z, so a perspective view has to keep Z above zero even when the caller
    // gives a near distance of 0.
    if (f.perspective)
        nearClip = std::max(nearClip, 1e-6 * f.scale);
    if (f.perspective || o.nearClip < o.farClip)
        f.clips.push_back({{0, 0, 1}, -nearClip});
    if (o.farClip > nearClip)
        f.clips.push_back({{0, 0, -1}, o.farClip});
    if (f.perspective) {
        const double t = std::tan(std::min(o.fieldAngle, 3.1) / 2);
        const double hw = o.halfWidth > 0 ? o.halfWidth : 1.0;
        const double hh = o.halfHeight > 0 ? o.halfHeight : hw;
        const double tv = t * hh / hw;
        // A point on the side of the frustum has X = t * Z, so k * X / Z comes out as hw. For an
        // angle of pi / 2 and hw = 10, t is 1 and k is 10.
        f.k = hw / t;
        f.clips.push_back({{-1, 0, t}, 0});
        f.clips.push_back({{1, 0, t}, 0});
        f.clips.push_back({{0, -1, tv}, 0});
        f.clips.push_back({{0, 1, tv}, 0});
    }
    return f;
}

// Sutherland-Hodgman against every half-space.
void ClipPolygon(std::vector<Vec3>& poly, const std::vector<HalfSpace>& clips) {
    std::vector<Vec3> out;
    for (const HalfSpace& h : clips) {
        if (poly.empty())
            return;
        out.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vec3& a = poly[i];
            const Vec3& b = poly[(i + 1) % poly.size()];
            const double da = Dot(h.n, a) + h.c, db = Dot(h.n, b) + h.c;
            if (da >= 0)
                out.push_back(a);
            // The side crosses the plane, so da - db is not zero. With da = 3 and db = -1 the new
            // corner lies 3 / 4 of the way from a to b.
            if ((da >= 0) != (db >= 0))
                out.push_back(a + (b - a) * (da / (da - db)));
        }
        poly.swap(out);
    }
}

// The part [t0, t1] of a - b that every half-space keeps; false when nothing is left.
bool ClipSegment(Vec3 a, Vec3 b, const std::vector<HalfSpace>& clips, double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    for (const HalfSpace& h : clips) {
        const double da = Dot(h.n, a) + h.c, db = Dot(h.n, b) + h.c;
        if (da < 0 && db < 0)
            return false;
        if (da >= 0 && db >= 0)
            continue;
        // Both distances are measured at the original ends, so t belongs to the whole segment and
        // the cuts of several planes combine by max and min. With da = -1 and db = 3 the kept part
        // starts at 0.25.
        const double t = da / (da - db);
        if (da < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 >= t1)
            return false;
    }
    return true;
}

// A screen triangle, corners counter-clockwise, with w written as a plane over the screen. w is
// the depth in a parallel view, where smaller is nearer, and the inverse depth in perspective,
// where larger is nearer.
struct Triangle {
    double x[3], y[3];
    double alpha, beta, gamma; // w = alpha x + beta y + gamma
    double minX, minY, maxX, maxY, minW, maxW;
    int face;
};

// One entry per pair of end points. faces holds the first two faces, while faceCount keeps
// counting past two. hard means the edge is drawn without further tests; smooth means a smooth
// face flagged it and the silhouette test may decide.
struct Edge {
    Vec3 a, b; // world
    int faces[2] = {-1, -1};
    int faceCount = 0;
    bool hard = false;
    bool smooth = false;
};

struct Segment2 {
    Vec3 a, b; // screen x, y and w
    int faces[2];
    int faceCount;
};

// Lists for each cell the triangles whose screen box touches it. Build has to run before Visit;
// without triangles cells_ stays empty and Visit returns at once. The lists are candidates, which
// the caller still tests exactly.
class Grid {
public:
    void Build(const std::vector<Triangle>& tris) {
        if (tris.empty())
            return;
        x0_ = y0_ = 1e300;
        double x1 = -1e300, y1 = -1e300;
        for (const Triangle& t : tris) {
            x0_ = std::min(x0_, t.minX);
            y0_ = std::min(y0_, t.minY);
            x1 = std::max(x1, t.maxX);
            y1 = std::max(y1, t.maxY);
        }
        // The grid has about as many cells as triangles: 100 triangles give 10 x 10, and from
        // 65536 on it stays at 256 x 256.
        n_ = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(tris.size()))), 1, 256);
        cw_ = std::max((x1 - x0_) / n_, 1e-12);
        ch_ = std::max((y1 - y0_) / n_, 1e-12);
        cells_.assign(static_cast<size_t>(n_) * n_, {});
        for (size_t i = 0; i < tris.size(); ++i) {
            const Triangle& t = tris[i];
            for (int cx = Col(t.minX); cx <= Col(t.maxX); ++cx)
                for (int cy = Row(t.minY); cy <= Row(t.maxY); ++cy)
                    cells_[static_cast<size_t>(cy) * n_ + cx].push_back(static_cast<int>(i));
        }
    }
    // Calls fn for every triangle index listed in a cell that the segment crosses (repeats
    // possible; the caller stamps).
    template <class Fn> void Visit(double ax, double ay, double bx, double by, Fn&& fn) const {
        if (cells_.empty())
            return;
        if (ax > bx) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        const int c0 = Col(ax), c1 = Col(bx);
        for (int cx = c0; cx <= c1; ++cx) {
            // The segment's y range inside this column.
            const double xs = std::max(ax, x0_ + cx * cw_), xe = std::min(bx, x0_ + (cx + 1) * cw_);
            double ys = ay, ye = by;
            // A vertical segment keeps its full y range. Otherwise a segment from (0, 0) to (4, 2)
            // covers y 0.5 to 1 between x = 1 and x = 2, so that column looks at just those rows.
            if (bx > ax) {
                ys = ay + (by - ay) * (std::clamp(xs, ax, bx) - ax) / (bx - ax);
                ye = ay + (by - ay) * (std::clamp(xe, ax, bx) - ax) / (bx - ax);
            }
            if (ys > ye)
                std::swap(ys, ye);
            for (int cy = Row(ys); cy <= Row(ye); ++cy)
                for (int i : cells_[static_cast<size_t>(cy) * n_ + cx])
                    fn(i);
        }
    }

private:
    // Clamped, so a point outside the grid falls into a border cell. The box tests in Run sort out
    // triangles from there that the segment does not reach.
    int Col(double x) const { return std::clamp(static_cast<int>((x - x0_) / cw_), 0, n_ - 1); }
    int Row(double y) const { return std::clamp(static_cast<int>((y - y0_) / ch_), 0, n_ - 1); }
    double x0_ = 0, y0_ = 0, cw_ = 1, ch_ = 1;
    int n_ = 0;
    std::vector<std::vector<int>> cells_;
};

// The state of one run over an object, which must outlive it. Run fills tris and the grid first
// when hiding is asked for, then segs, then cuts each segment.
struct Computation {
    const Object& o;
    int32_t mode;
    Frame f;
    std::vector<Triangle> tris;
    std::vector<Segment2> segs;
    Grid grid;

    Computation(const Object& obj, int32_t m) : o(obj), mode(m), f(MakeFrame(obj)) {}

    void BuildTriangles() {
        std::vector<Vec3> poly;
        for (size_t fi = 0; fi < o.faces.size(); ++fi) {
            const Face& face = o.faces[fi];
            poly.clear();
            for (int k = 0; k < face.count; ++k)
                poly.push_back(f.ToView(o.corners[face.first + k]));
            // Clipped in view space, before projection, since in perspective a corner at or behind
            // the eye has no usable projection; what is cut away also hides nothing.
            ClipPolygon(poly, f.clips);
            if (poly.size() < 3)
                continue;
            std::vector<Vec3> s(poly.size());
            double area = 0;
            for (size_t i = 0; i < poly.size(); ++i)
                s[i] = f.Project(poly[i]);
            for (size_t i = 0; i < s.size(); ++i) {
                const Vec3& a = s[i];
                const Vec3& b = s[(i + 1) % s.size()];
                // Sums to twice the signed area, positive when counter-clockwise: the square
                // (0,0), (1,0), (1,1), (0,1) gives 2. The winding is read here because AddTriangle
                // evens it out.
                area += a.x * b.y - b.x * a.y;
            }
            if ((mode & ZRI_MODE_CULL_BACK) && area < 0)
                continue;
            for (size_t i = 1; i + 1 < s.size(); ++i)
                AddTriangle(s[0], s[i], s[i + 1], static_cast<int>(fi));
        }
        grid.Build(tris);
    }

    void AddTriangle(Vec3 p0, Vec3 p1, Vec3 p2, int face) {
        double det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
        const double size = std::max({std::fabs(p1.x - p0.x), std::fabs(p2.x - p0.x),
                                      std::fabs(p1.y - p0.y), std::fabs(p2.y - p0.y)});
        // The threshold grows with the square of the triangle's size, as det is an area. It also
        // rejects triangles with two equal corners, so det and the side lengths can be divided by
        // later.
        if (std::fabs(det) <= 1e-12 * size * size || size == 0)
            return; // seen edge-on: hides nothing
        // Hidden takes the inside to be on the left of each side, which needs counter-clockwise
        // corners.
        if (det < 0) {
            std::swap(p1, p2);
            det = -det;
        }
        Triangle t;
        const Vec3 p[3] = {p0, p1, p2};
        for (int i = 0; i < 3; ++i) {
            t.x[i] = p[i].x;
            t.y[i] = p[i].y;
        }
        // Solves the plane through the three corners. For (0,0) with w 1, (2,0) with w 3 and (0,2)
        // with w 1, det is 4, alpha 1, beta 0 and gamma 1, which gives back 3 at x = 2.
        t.alpha = ((p1.z - p0.z) * (p2.y - p0.y) - (p2.z - p0.z) * (p1.y - p0.y)) / det;
        t.beta = ((p1.x - p0.x) * (p2.z - p0.z) - (p2.x - p0.x) * (p1.z - p0.z)) / det;
        t.gamma = p0.z - t.alpha * p0.x - t.beta * p0.y;
        t.minX = std::min({p0.x, p1.x, p2.x});
        t.maxX = std::max({p0.x, p1.x, p2.x});
        t.minY = std::min({p0.y, p1.y, p2.y});
        t.maxY = std::max({p0.y, p1.y, p2.y});
        t.minW = std::min({p0.z, p1.z, p2.z});
        t.maxW = std::max({p0.z, p1.z, p2.z});
        t.face = face;
        tris.push_back(t);
    }

    // Fold test in view space: both faces on one side of the plane through the eye and the edge.
    bool Silhouette(const Edge& e) const {
        const Vec3 a = f.ToView(e.a), b = f.ToView(e.b);
        // The normal of the plane that holds the edge and the line of sight: in perspective the
        // eye is the origin, in a parallel view the sight runs along Z. A zero normal means the
        // edge is seen end-on.
        const Vec3 n = f.perspective ? Cross(a, b) : Cross(b - a, Vec3{0, 0, 1});
        const double nl = Length(n);
        if (nl == 0)
            return false;
        int sides[2];
        for (int i = 0; i < 2; ++i) {
            const Face& face = o.faces[e.faces[i]];
            Vec3 c{};
            for (int k = 0; k < face.count; ++k)
                c = c + f.ToView(o.corners[face.first + k]);
            c = c * (1.0 / face.count);
            const double s = Dot(n, c - a) / nl;
            sides[i] = std::fabs(s) <= 1e-9 * f.scale ? 0 : (s > 0 ? 1 : -1);
        }
        if (sides[0] == 0 && sides[1] == 0)
            return false;
        // A face seen edge-on, side 0, makes an outline with a neighbour that is not. Sides 1 and
        // 1 are a fold; with 1 and -1 the surface goes on across the edge.
        return sides[0] == 0 || sides[1] == 0 || sides[0] == sides[1];
    }

    // Merges the sides of all faces into unique edges, then picks those to draw. The choice waits
    // for a second loop, because an edge's face count is final just when every face has been seen.
    void BuildSegments() {
        // Corners are matched by rounding to steps of q rather than by equality: at q = 0.0001,
        // 0.00012 and 0.00009 both round to step 1 and meet.
        const double q = 1e-7 * f.scale;
        auto key = [q](Vec3 p) {
            return std::make_tuple(std::llround(p.x / q), std::llround(p.y / q), std::llround(p.z / q));
        };
        using Key = decltype(key(Vec3{}));
        std::map<std::pair<Key, Key>, size_t> index;
        std::vector<Edge> edges;
        std::vector<std::vector<int>> extraFaces; // beyond two: drawn as they come
        for (size_t fi = 0; fi < o.faces.size(); ++fi) {
            const Face& face = o.faces[fi];
            const bool smooth = (face.flags & ZRI_FACE_SMOOTH) && !(mode & ZRI_MODE_SMOOTH_EDGES);
            for (int k = 0; k < face.count; ++k) {
                const Vec3 a = o.corners[face.first + k];
                const Vec3 b = o.corners[face.first + (k + 1) % face.count];
                Key ka = key(a), kb = key(b);
                if (ka == kb)
                    continue;
                // Two faces can run along a shared edge in opposite directions; sorted keys make
                // both find one entry.
                if (kb < ka)
                    std::swap(ka, kb);
                auto [it, fresh] = index.try_emplace({ka, kb}, edges.size());
                if (fresh)
                    edges.push_back(Edge{a, b});
                Edge& e = edges[it->second];
                if (e.faceCount < 2)
                    e.faces[e.faceCount] = static_cast<int>(fi);
                ++e.faceCount;
                const bool visible = o.edgeFlags.empty() || o.edgeFlags[face.first + k] != 0;
                if (visible && smooth)
                    e.smooth = true;
                else if (visible)
                    e.hard = true;
            }
        }
        for (const Edge& e : edges) {
            bool drawn = e.hard;
            // One face means an open edge, and three or more leave no single pair to compare, so
            // just edges with two faces go to Silhouette.
            if (!drawn && e.smooth)
                drawn = e.faceCount != 2 || Silhouette(e);
            if (drawn)
                AddSegment(e.a, e.b, e.faces, std::min(e.faceCount, 2));
        }
        const int none[2] = {-1, -1};
        for (const auto& l : o.lines)
            AddSegment(l.first, l.second, none, 0);
    }

    void AddSegment(Vec3 wa, Vec3 wb, const int* faces, int faceCount) {
        const Vec3 a = f.ToView(wa), b = f.ToView(wb);
        double t0, t1;
        if (!ClipSegment(a, b, f.clips, t0, t1))
            return;
        Segment2 s;
        s.a = f.Project(a + (b - a) * t0);
        s.b = f.Project(a + (b - a) * t1);
        if (std::hypot(s.b.x - s.a.x, s.b.y - s.a.y) <= 1e-9 * ScreenScale())
            return; // seen end-on
        s.faces[0] = faces[0];
        s.faces[1] = faces[1];
        s.faceCount = faceCount;
        segs.push_back(s);
    }

    double ScreenScale() const { return f.perspective ? f.k : f.scale; }

    // The interval of the segment that triangle t hides, if any.
    bool Hidden(const Segment2& s, const Triangle& t, double& h0, double& h1) const {
        // eps widens the triangle a little, so the intervals of two triangles with a common side
        // overlap and leave no sliver of the segment visible between them.
        const double eps = 1e-9 * ScreenScale();
        const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
        double lo = 0, hi = 1;
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            const double ex = t.x[j] - t.x[i], ey = t.y[j] - t.y[i];
            const double len = std::hypot(ex, ey);
            // Signed distance of the point at parameter u from the edge line (inside >= 0).
            const double c0 = (ex * (s.a.y - t.y[i]) - ey * (s.a.x - t.x[i])) / len + eps;
            const double c1 = (ex * dy - ey * dx) / len;
            if (c1 == 0) {
                if (c0 < 0)
                    return false;
                continue;
            }
            // For c1 > 0 the distance grows, so the segment enters at u and lo moves up; otherwise
            // it leaves there and hi moves down. With c0 = -1 and c1 = 4 it enters at 0.25.
            const double u = -c0 / c1;
            if (c1 > 0)
                lo = std::max(lo, u);
            else
                hi = std::min(hi, u);
            if (lo >= hi)
                return false;
        }
        // How far the triangle is in front, linear in the parameter; hidden where above 0.
        auto front = [&](double u) {
            const double x = s.a.x + u * dx, y = s.a.y + u * dy;
            const double ws = s.a.z + u * (s.b.z - s.a.z);
            const double wt = t.alpha * x + t.beta * y + t.gamma;
            // Nearer means a larger inverse depth but a smaller depth, hence the swapped operands.
            // A parallel segment at depth 10 behind a triangle at 4 gives about 6, hidden. The
            // tolerance keeps a segment in the triangle's own plane visible.
            if (f.perspective)
                return wt - ws * (1 + 1e-9);
            return ws - wt - 1e-9 * f.scale;
        };
        const double fl = front(lo), fh = front(hi);
        if (fl <= 0 && fh <= 0)
            return false;
        if (fl > 0 && fh > 0) {
            h0 = lo;
            h1 = hi;
            return true;
        }
        // The segment passes through the triangle's plane between lo and hi. With lo = 0, hi = 1,
        // fl = 3 and fh = -1, u is 0.75 and the part before it is hidden.
        const double u = lo + (hi - lo) * fl / (fl - fh);
        if (fl > 0) {
            h0 = lo;
            h1 = u;
        } else {
            h0 = u;
            h1 = hi;
        }
        return h1 > h0;
    }

    int Run(bool hide, std::vector<ZriLine>& out) {
        if (hide)
            BuildTriangles();
        BuildSegments();
        const int32_t total = static_cast<int32_t>(segs.size());
        ZriProgress record{o.context, 0, total};
        auto report = [&](int32_t current) {
            if (!o.callback)
                return true;
            record.current = current;
            return o.callback(current, total, &record) != 0;
        };
        if (!report(0))
            return ZRI_CANCELLED;
        std::vector<uint32_t> stamp(tris.size(), 0);
        uint32_t pass = 0;
        std::vector<std::pair<double, double>> hidden;
        for (size_t si = 0; si < segs.size(); ++si) {
            if ((si & 63) == 63 && !report(static_cast<int32_t>(si)))
                return ZRI_CANCELLED;
            const Segment2& s = segs[si];
            hidden.clear();
            if (hide) {
                // stamp starts at 0 and pass at 1, so an entry equal to pass means this segment
                // has met the triangle in an earlier cell. Counting up saves clearing the stamps.
                ++pass;
                const double sMinX = std::min(s.a.x, s.b.x), sMaxX = std::max(s.a.x, s.b.x);
                const double sMinY = std::min(s.a.y, s.b.y), sMaxY = std::max(s.a.y, s.b.y);
                const double sMinW = std::min(s.a.z, s.b.z), sMaxW = std::max(s.a.z, s.b.z);
                grid.Visit(s.a.x, s.a.y, s.b.x, s.b.y, [&](int ti) {
                    if (stamp[ti] == pass)
                        return;
                    stamp[ti] = pass;
                    const Triangle& t = tris[ti];
                    for (int k = 0; k < s.faceCount; ++k)
                        if (s.faces[k] == t.face)
                            return;
                    if (t.maxX < sMinX || t.minX > sMaxX || t.maxY < sMinY || t.minY > sMaxY)
                        return;
                    // A triangle wholly behind the segment hides nothing of it.
                    if (f.perspective ? t.maxW < sMinW : t.minW > sMaxW)
                        return;
                    double h0, h1;
                    if (Hidden(s, t, h0, h1))
                        hidden.emplace_back(h0, h1);
                });
            }
            // Sorted by start, overlapping intervals merge in one sweep: [0.2, 0.5] and [0.4, 0.7]
            // leave 0 to 0.2 and 0.7 to 1.
            std::sort(hidden.begin(), hidden.end());
            const double len = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
            // Pieces are measured in the segment's parameter, so the shortest screen length is
            // divided by len, which AddSegment has made sure is not zero.
            const double minPiece = 1e-7 * ScreenScale() / len;
            double from = 0;
            auto emit = [&](double u0, double u1) {
                if (u1 - u0 <= minPiece)
                    return;
                out.push_back({s.a.x + u0 * (s.b.x - s.a.x), s.a.y + u0 * (s.b.y - s.a.y),
                               s.a.x + u1 * (s.b.x - s.a.x), s.a.y + u1 * (s.b.y - s.a.y)});
            };
            for (const auto& [h0, h1] : hidden) {
                if (h0 > from)
                    emit(from, h0);
                from = std::max(from, h1);
            }
            emit(from, 1);
        }
        report(total);
        return ZRI_OK;
    }
};

Object* AsObject(ZriObject o) { return static_cast<Object*>(o); }

// Shared by both exported calls. A cancelled run and an empty result leave null and 0, so there is
// no list to release; bad arguments return before the outputs are touched.
int32_t Lines(ZriObject object, int32_t mode, ZriLine** lines, int32_t* count, bool hide) {
    Object* o = AsObject(object);
    if (!o || !lines || !count)
        return ZRI_ERR_ARG;
    *lines = nullptr;
    *count = 0;
    try {
        auto out = std::make_unique<std::vector<ZriLine>>();
        Computation c(*o, mode);
        const int r = c.Run(hide, *out);
        if (r != ZRI_OK)
            return r;
        if (out->empty())
            return ZRI_OK;
        *count = static_cast<int32_t>(out->size());
        *lines = out->data();
        o->lists.emplace(out->data(), std::move(out));
        return ZRI_OK;
    } catch (const std::bad_alloc&) {
        return ZRI_ERR_MEMORY;
    }
}

} // namespace

ZRI_API ZriObject Zri_CreateHLEObject(void) { return new (std::nothrow) Object; }

ZRI_API ZriObject Zri_CreateHLEObjectEx(void* context, ZriCallback callback, int32_t) {
    Object* o = new (std::nothrow) Object;
    if (o) {
        o->context = context;
        o->callback = callback;
    }
    return o;
}

ZRI_API int32_t Zri_ReleaseHLEObject(ZriObject object) {
    if (!object)
        return ZRI_ERR_ARG;
    // Its line lists go with it, so pointers from earlier computations end here.
    delete AsObject(object);
    return ZRI_OK;
}

ZRI_API int32_t Zri_AddFacesEx(ZriObject object, const double* vertices, const uint8_t* edgeFlags,
                               const int32_t* cornerCounts, const int32_t* faceFlags,
                               const int32_t*, const void*, int32_t faceCount) {
    Object* o = AsObject(object);
    if (!o || faceCount < 0 || (faceCount > 0 && (!vertices || !cornerCounts)))
        return ZRI_ERR_ARG;
    try {
        // Flags stay one per corner for every face once any group brought them.
        size_t v = 0;
        for (int32_t i = 0; i < faceCount; ++i) {
            const int32_t n = cornerCounts[i];
            if (n < 0)
                return ZRI_ERR_ARG;
            // Groups of one or two corners make no face, yet v still moves past them so the next
            // face reads its own vertices.
            if (n >= 3)
                o->faces.push_back({static_cast<int>(o->corners.size()), n,
                                    faceFlags ? faceFlags[i] : 0});
            for (int32_t k = 0; k < n; ++k, ++v) {
                if (n >= 3) {
                    o->corners.push_back({vertices[3 * v], vertices[3 * v + 1], vertices[3 * v + 2]});
                    o->edgeFlags.push_back(edgeFlags ? edgeFlags[v] : 1);
                }
            }
        }
    } catch (const std::bad_alloc&) {
        return ZRI_ERR_MEMORY;
    }
    return ZRI_OK;
}

ZRI_API int32_t Zri_AddFaces(ZriObject object, const double* vertices, const int32_t* cornerCounts,
                             int32_t faceCount) {
    return Zri_AddFacesEx(object, vertices, nullptr, cornerCounts, nullptr, nullptr, nullptr,
                          faceCount);
}

ZRI_API int32_t Zri_AddLines(ZriObject object, const double* points, int32_t lineCount) {
    Object* o = AsObject(object);
    if (!o || lineCount < 0 || (lineCount > 0 && !points))
        return ZRI_ERR_ARG;
    try {
        for (int32_t i = 0; i < lineCount; ++i) {
            const double* p = points + 6 * i;
            o->lines.push_back({{p[0], p[1], p[2]}, {p[3], p[4], p[5]}});
        }
    } catch (const std::bad_alloc&) {
        return ZRI_ERR_MEMORY;
    }
    return ZRI_OK;
}

ZRI_API int32_t Zri_SetView(ZriObject object, const double* eye, const double* direction,
                            const double* up, double fieldAngle) {
    Object* o = AsObject(object);
    if (!o || !eye || !direction || !up)
        return ZRI_ERR_ARG;
    // Stored as given; MakeFrame turns x back and normalises at the next computation.
    o->eye = {eye[0], eye[1], eye[2]};
    o->direction = {direction[0], direction[1], direction[2]};
    o->up = {up[0], up[1], up[2]};
    o->fieldAngle = fieldAngle;
    return ZRI_OK;
}

ZRI_API int32_t Zri_SetViewPort(ZriObject object, double halfWidth, double halfHeight,
                                double nearClip, double farClip) {
    Object* o = AsObject(object);
    if (!o)
        return ZRI_ERR_ARG;
    // Ranges are not checked here. In perspective MakeFrame replaces a half width that is not
    // positive by 1 and such a half height by the width.
    o->halfWidth = halfWidth;
    o->halfHeight = halfHeight;
    o->nearClip = nearClip;
    o->farClip = farClip;
    return ZRI_OK;
}

ZRI_API int32_t Zri_SetClipPlane(ZriObject object, const double* planes, const int32_t* kinds,
                                 int32_t count) {
    Object* o = AsObject(object);
    if (!o || count < 0 || (count > 0 && (!planes || !kinds)))
        return ZRI_ERR_ARG;
    // A count of 0 just removes the planes. Kinds other than 1 and 2 are stored as well and passed
    // over by MakeFrame.
    o->planes.clear();
    for (int32_t i = 0; i < count; ++i)
        o->planes.push_back(
            {planes[4 * i], planes[4 * i + 1], planes[4 * i + 2], planes[4 * i + 3], kinds[i]});
    return ZRI_OK;
}

ZRI_API int32_t Zri_CreateLines(ZriObject object, int32_t mode, ZriLine** lines, int32_t* count) {
    return Lines(object, mode, lines, count, false);
}

ZRI_API int32_t Zri_ComputeLines(ZriObject object, int32_t mode, ZriLine** lines, int32_t* count) {
    return Lines(object, mode, lines, count, true);
}

ZRI_API int32_t Zri_ReleaseLines(ZriObject object, ZriLine* lines) {
    Object* o = AsObject(object);
    if (!o)
        return ZRI_ERR_ARG;
    // Just an address in this object's map is freed; null is never one, because empty results are
    // not stored.
    return o->lists.erase(lines) ? ZRI_OK : ZRI_ERR_ARG;
}
