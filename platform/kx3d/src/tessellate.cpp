/*
 * Builds the face mesh of a shape, mostly in a unit space where x and y run from -0.5 to 0.5 and z
 * from 0 to 1. Tessellate picks a builder by the shape's kind; the builders, apart from the one
 * for free polyhedra, feed corners into named Groups, which clean them, give each face a flat
 * normal and then move into the Mesh. Smoothing rewrites those normals, so it has to run after a
 * group's last face and before the group is moved. The two texture functions at the end work on
 * finished primitives, since they read both positions and normals.
 */
#include "tessellate.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <map>
#include <unordered_map>

namespace kx {
namespace {

// Angles are kept in degrees up to the trigonometric calls, where they are multiplied by kDeg.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

// Collects polygons of one face group as implicit-order (type 0) corner lists.
struct Group {
    Primitive p;
    explicit Group(const char* name) { p.name = name; }
    // Room for `polys` faces of `corners` corners each, made in one go.
    void Reserve(size_t polys, size_t corners) {
        // Corners are not shared between faces, so positions and normals need one entry per face
        // corner, while polys needs one per face.
        p.pos.reserve(polys * corners);
        p.nrm.reserve(polys * corners);
        p.polys.reserve(polys);
    }
    void Poly(std::initializer_list<Vec3> v) { Poly(v.begin(), v.size()); }
    void Poly(const Vec3* v, size_t count) {
        // Drop repeated corners (poles, apexes) so no face has a zero-length edge.
        Vec3 few[8];
        std::vector<Vec3> many;
        Vec3* c = few;
        if (count > std::size(few)) {
            many.resize(count);
            c = many.data();
        }
        size_t n = 0;
        // Each corner is compared with the last one kept, not the last one read, so a run of equal
        // corners shrinks to one.
        for (size_t k = 0; k < count; ++k)
            if (n == 0 || Length(v[k] - c[n - 1]) > 1e-12)
                c[n++] = v[k];
        // The loop above never compares the last corner with the first, yet those two also form an
        // edge. A quad whose top edge has shrunk to an apex leaves here as a triangle.
        while (n > 1 && Length(c[0] - c[n - 1]) <= 1e-12)
            --n;
        if (n < 3)
            return;
        // Summing the cross products of successive corners gives a vector along the face normal,
        // twice the face's area long, wherever the origin lies. A unit square gives length 2.
        // Counter-clockwise corners, seen from the front, make it point at the viewer.
        Vec3 nrm{};
        for (size_t i = 0; i < n; ++i)
            nrm = nrm + Cross(c[i], c[(i + 1) % n]);
        if (Length(nrm) < 1e-14)
            return; // degenerate
        nrm = Normalized(nrm);
        if (n > 4) { // only triangles and quads leave the engine
            // The fan starts at corner 0, which suits convex faces. Each triangle goes through
            // Poly again for its own normal and checks, and with three corners it cannot split
            // further.
            for (size_t i = 1; i + 1 < n; ++i)
                Poly({c[0], c[i], c[i + 1]});
            return;
        }
        for (size_t k = 0; k < n; ++k) {
            p.pos.push_back(c[k]);
            p.nrm.push_back(nrm);
        }
        // For type 0, polys holds just the corner count; readers find a face's corners by adding
        // up the counts before it.
        p.polys.push_back((uint16_t)n);
        ++p.polyCount;
    }
    // Moves the primitive out, so the group must not be filled or smoothed afterwards. A group
    // whose faces were all dropped adds nothing, and callers can pass every group without
    // checking.
    void Into(Mesh& m) {
        if (p.polyCount > 0)
            m.push_back(std::move(p));
    }
};

// Averages the normals of coincident vertices within a group (curved surfaces).
void Smooth(Primitive& p) {
    // Positions are compared as whole numbers of 1e-7 units, so corners computed by different
    // routes still meet: 0.5 becomes 5000000. This also joins the seam of a full turn, where first
    // and last points differ only by rounding.
    struct Key {
        long long x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            return std::hash<long long>()(k.x * 73856093LL ^ k.y * 19349663LL ^ k.z * 83492791LL);
        }
    };
    // Each vertex's place among the distinct places, numbered as they first come, and the sum of
    // the normals at each place, added in the vertices' order.
    std::unordered_map<Key, uint32_t, Hash> placeOf;
    placeOf.reserve(p.pos.size());
    std::vector<uint32_t> place(p.pos.size());
    std::vector<Vec3> acc;
    for (size_t i = 0; i < p.pos.size(); ++i) {
        const Vec3& v = p.pos[i];
        const Key k{std::llround(v.x * 1e7), std::llround(v.y * 1e7), std::llround(v.z * 1e7)};
        // The candidate number is the current size of acc and is stored only for a new key, so
        // place numbers and acc indexes stay in step.
        const auto [it, fresh] = placeOf.try_emplace(k, (uint32_t)acc.size());
        if (fresh)
            acc.push_back(Vec3{});
        place[i] = it->second;
        acc[place[i]] = acc[place[i]] + p.nrm[i];
    }
    for (size_t i = 0; i < p.pos.size(); ++i) {
        Vec3 n = Normalized(acc[place[i]]);
        // The average is compared with the corner's own face normal, and 0.2 is the cosine of
        // about 78 degrees. Two faces meeting at a right angle give 0.71 and are blended, so an
        // edge that must stay hard, such as the rim of a cylinder, relies on its faces being in
        // separate groups.
        if (Dot(n, p.nrm[i]) > 0.2) // keep creases sharp
            p.nrm[i] = n;
    }
}

// Adds up the signed tetrahedra between the origin and each face's triangles; the triple product
// is six times such a volume. The result is positive when the faces of a closed mesh wind
// counter-clockwise seen from outside, and the box from BoxMesh gives 1. It reads polys as plain
// corner counts, so it must not be given indexed (type 1) primitives.
double SignedVolume(const Mesh& m) {
    double v = 0;
    for (auto& p : m) {
        size_t s = 0;
        for (size_t k = 0; k < p.polys.size(); ++k) {
            size_t n = p.polys[k];
            for (size_t i = 1; i + 1 < n; ++i)
                v += Dot(p.pos[s], Cross(p.pos[s + i], p.pos[s + i + 1]));
            s += n;
        }
    }
    return v / 6.0;
}

void Flip(Mesh& m) {
    for (auto& p : m) {
        size_t s = 0;
        for (size_t k = 0; k < p.polys.size(); ++k) {
            size_t n = p.polys[k];
            // The first corner stays put and the rest are reversed, so 0 1 2 3 becomes 0 3 2 1.
            // Normals are reordered the same way, because after smoothing each one belongs to its
            // own corner.
            std::reverse(p.pos.begin() + s + 1, p.pos.begin() + s + n);
            std::reverse(p.nrm.begin() + s + 1, p.nrm.begin() + s + n);
            s += n;
        }
        for (auto& n : p.nrm)
            n = n * -1.0;
    }
}

// Fits the mesh's box into the unit box (each axis on its own; z from 0).
void FitUnit(Mesh& m, bool fitXY, bool fitZ) {
    // The box covers all primitives together, so sides and caps are scaled alike and still meet.
    // Groups must already be in the mesh when this is called.
    Box b;
    for (auto& p : m)
        for (auto& v : p.pos)
            b.Add(v);
    if (b.Empty())
        return;
    Vec3 d = b.hi - b.lo;
    // An axis without extent keeps scale 1, which avoids a division by zero and leaves a flat mesh
    // flat.
    double sx = fitXY && d.x > 1e-12 ? 1.0 / d.x : 1, sy = fitXY && d.y > 1e-12 ? 1.0 / d.y : 1;
    double sz = fitZ && d.z > 1e-12 ? 1.0 / d.z : 1;
    Vec3 c{(b.lo.x + b.hi.x) / 2, (b.lo.y + b.hi.y) / 2, b.lo.z};
    for (auto& p : m) {
        for (auto& v : p.pos) {
            v = {fitXY ? (v.x - c.x) * sx : v.x, fitXY ? (v.y - c.y) * sy : v.y,
                 fitZ ? (v.z - c.z) * sz : v.z};
        }
        // Normals are divided by the scale where positions are multiplied, which keeps them
        // perpendicular to the stretched faces; they are then brought back to unit length.
        for (auto& n : p.nrm)
            n = Normalized({n.x / sx, n.y / sy, n.z / sz});
    }
}

// Ear clipping of a simple polygon (counter-clockwise after the call) into triangles.
std::vector<std::array<int, 3>> Triangulate(const std::vector<Point2>& in) {
    // The triangles hold indexes into the input as the caller passed it, even when the polygon is
    // walked backwards.
    std::vector<std::array<int, 3>> out;
    int n = (int)in.size();
    if (n < 3)
        return out;
    // This is twice the signed area; only its sign is used, to tell the winding.
    double area = 0;
    for (int i = 0; i < n; ++i) {
        auto& a = in[i];
        auto& b = in[(i + 1) % n];
        area += (double)a.x * b.y - (double)b.x * a.y;
    }
    std::vector<int> idx(n);
    // Clockwise input is walked from the end, so the ear test can count on counter-clockwise
    // order. With four points idx becomes 3 2 1 0.
    for (int i = 0; i < n; ++i)
        idx[i] = area >= 0 ? i : n - 1 - i;
    // Twice the signed area of triangle a b c: positive when c lies to the left of the line from a
    // to b, zero when the three are in line.
    auto cross = [&](int a, int b, int c) {
        return ((double)in[b].x - in[a].x) * ((double)in[c].y - in[a].y) -
               ((double)in[b].y - in[a].y) * ((double)in[c].x - in[a].x);
    };
    // Points on the triangle's border count as inside, so no ear is cut while another corner
    // touches it.
    auto inside = [&](int p, int a, int b, int c) {
        return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
    };
    int guard = 0;
    while (idx.size() > 3 && guard++ < 100000) {
        bool clipped = false;
        int m = (int)idx.size();
        for (int i = 0; i < m; ++i) {
            int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
            // A reflex corner or one on a straight line cannot be the tip of an ear.
            if (cross(a, b, c) <= 0)
                continue;
            bool ear = true;
            for (int j : idx)
                if (j != a && j != b && j != c && inside(j, a, b, c)) {
                    ear = false;
                    break;
                }
            if (!ear)
                continue;
            out.push_back({a, b, c});
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        // Corners that all lie on one line also end up here, since none of them turns left. Their
        // triangles have no area, and Group::Poly drops them.
        if (!clipped) { // self-intersecting input: fan what is left
            for (size_t i = 1; i + 1 < idx.size(); ++i)
                out.push_back({idx[0], idx[i], idx[i + 1]});
            return out;
        }
    }
    if (idx.size() == 3)
        out.push_back({idx[0], idx[1], idx[2]});
    return out;
}

// Positive for a counter-clockwise outline. The last point is joined to the first here, so the
// outline need not repeat it.
double SignedArea(const std::vector<Point2>& c) {
    double a = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        auto& p = c[i];
        auto& q = c[(i + 1) % c.size()];
        a += (double)p.x * q.y - (double)q.x * p.y;
    }
    return a / 2;
}

// The profile is taken by value because two points are added: its last and first heights on the
// axis. The copy must hold at least one point. Winding is then judged on the area between profile
// and axis, which also works for an open profile.
double SignedAreaClosedByAxis(std::vector<Point2> c) {
    c.push_back({0, c.back().y});
    c.push_back({0, c.front().y});
    return SignedArea(c);
}

// Angle range as a start and a span in degrees; a span of 360 closes the turn.
void Range(float a0, float a1, double& start, double& span) {
    // An end below the start wraps past 360: 270 to 90 gives -180, which becomes 180. Equal angles
    // give 0 and therefore a full turn, not an empty one.
    start = a0;
    span = a1 - a0;
    if (span <= 0)
        span += 360;
    if (span > 360)
        span = 360;
}

bool Full(double span) {
    return span >= 360 - 1e-6;
}

Mesh BoxMesh() {
    Mesh m;
    const double a = 0.5;
    // Corners 0 to 3 go round the bottom counter-clockwise seen from above, and 4 to 7 stand right
    // over them. The index lists below wind each face to look outwards.
    Vec3 p[8] = {{-a, -a, 0}, {a, -a, 0}, {a, a, 0}, {-a, a, 0},
                 {-a, -a, 1}, {a, -a, 1}, {a, a, 1}, {-a, a, 1}};
    struct F {
        const char* n;
        int i[4];
    } f[6] = {{"上面", {4, 5, 6, 7}}, {"底面", {0, 3, 2, 1}}, {"前面", {0, 1, 5, 4}},
              {"背面", {2, 3, 7, 6}}, {"左面", {3, 0, 4, 7}}, {"右面", {1, 2, 6, 5}}};
    // Each face gets its own group, so it ends up as a separately named primitive.
    for (auto& q : f) {
        Group g(q.n);
        g.Poly({p[q.i[0]], p[q.i[1]], p[q.i[2]], p[q.i[3]]});
        g.Into(m);
    }
    return m;
}

// Cylinder, cone and prism: rings at z 0 and 1, radii 0.5 and 0.5 * top.
Mesh Round(int n, double start, double span, double top, int section, bool smooth) {
    Mesh m;
    n = std::clamp(n, 3, 1000);
    bool full = Full(span);
    std::vector<Vec3> b, t;
    // Both rings hold n + 1 points, so a face can use i + 1 without wrapping, for partial and full
    // turns alike. On a full turn the last point falls on the first.
    for (int i = 0; i <= n; ++i) {
        double a = (start + span * i / n) * kDeg;
        b.push_back({0.5 * std::cos(a), 0.5 * std::sin(a), 0});
        t.push_back({0.5 * top * std::cos(a), 0.5 * top * std::sin(a), 1});
    }
    Vec3 cb{0, 0, 0}, ct{0, 0, 1};
    Group side("側面"), up("上面"), down("底面"), cut("断面");
    // With top 0 the upper ring is a single point repeated, and Poly turns each quad into a
    // triangle.
    for (int i = 0; i < n; ++i)
        side.Poly({b[i], b[i + 1], t[i + 1], t[i]});
    if (smooth)
        Smooth(side.p);
    // The bottom takes its ring points in reverse so that it faces down. A cone has no upper disc,
    // hence the test on top.
    for (int i = 0; i < n; ++i) {
        down.Poly({cb, b[i + 1], b[i]});
        if (top > 0)
            up.Poly({ct, t[i], t[i + 1]});
    }
    // A partial turn leaves two open planes from the axis to the rim, one at the start angle and
    // one at the end. They are wound opposite ways because they face away from each other.
    if (!full && section) {
        cut.Poly({cb, b[0], t[0], ct});
        cut.Poly({cb, ct, t[n], b[n]});
    }
    side.Into(m);
    up.Into(m);
    down.Into(m);
    cut.Into(m);
    return m;
}

Mesh Sphere(const ShapeParams& q) {
    Mesh m;
    int nv = std::clamp(q.vDiv, 2, 500), nh = std::clamp(q.hDiv, 3, 1000);
    // v0 is the upper latitude and v1 the lower, whichever way round they were given. The rows run
    // from the top down, and the winding of the faces depends on that.
    double v0 = std::clamp((double)std::max(q.vStart, q.vEnd), -90.0, 90.0);
    double v1 = std::clamp((double)std::min(q.vStart, q.vEnd), -90.0, 90.0);
    double hs, hspan;
    Range(q.hStart, q.hEnd, hs, hspan);
    auto pt = [&](int i, int j) {
        double lat = (v0 + (v1 - v0) * i / nv) * kDeg, lon = (hs + hspan * j / nh) * kDeg;
        return Vec3{0.5 * std::cos(lat) * std::cos(lon), 0.5 * std::cos(lat) * std::sin(lon),
                    0.5 + 0.5 * std::sin(lat)};
    };
    Group g("球面"), cut("断面");
    g.Reserve((size_t)nv * nh, 4);
    for (int i = 0; i < nv; ++i)
        for (int j = 0; j < nh; ++j)
            g.Poly({pt(i, j), pt(i + 1, j), pt(i + 1, j + 1), pt(i, j + 1)});
    Smooth(g.p);
    if (q.section) {
        // These are the points on the axis at the heights of the upper and lower cut; the lids and
        // the wedge faces are fanned from them.
        Vec3 at{0, 0, 0.5 + 0.5 * std::sin(v0 * kDeg)}, ab{0, 0, 0.5 + 0.5 * std::sin(v1 * kDeg)};
        // A lid is needed only where the sphere is cut short of the pole; at the pole the whole
        // row is one point.
        if (v0 < 90 - 1e-6)
            for (int j = 0; j < nh; ++j)
                cut.Poly({at, pt(0, j), pt(0, j + 1)});
        if (v1 > -90 + 1e-6)
            for (int j = 0; j < nh; ++j)
                cut.Poly({ab, pt(nv, j + 1), pt(nv, j)});
        // Each wedge face is a fan from the upper axis point along the meridian, closed by one
        // triangle down to the lower axis point. When the range reaches a pole, the triangles that
        // collapse there are dropped by Poly.
        if (!Full(hspan)) {
            for (int i = 0; i < nv; ++i) {
                cut.Poly({at, pt(i + 1, 0), pt(i, 0)});
                cut.Poly({at, pt(i, nh), pt(i + 1, nh)});
            }
            cut.Poly({at, ab, pt(nv, 0)});
            cut.Poly({at, pt(nv, nh), ab});
        }
    }
    g.Into(m);
    cut.Into(m);
    return m;
}

// Sweeps a closed or open loop of (radius, z) points around the z axis.
Mesh Revolve(const std::vector<Point2>& loop, bool closed, int n, double start, double span,
             bool caps, bool smooth, const char* sideName) {
    Mesh m;
    // The loop must hold at least one point, since the edge count below subtracts one from its
    // unsigned size when the loop is open.
    n = std::clamp(n, 2, 1000);
    bool full = Full(span);
    auto at = [&](size_t k, int j) {
        double a = (start + span * j / n) * kDeg;
        return Vec3{loop[k].x * std::cos(a), loop[k].x * std::sin(a), loop[k].y};
    };
    Group side(sideName), cut("断面");
    // A closed loop has one edge more than an open one, from the last point back to the first; the
    // modulo on k1 serves that edge.
    size_t edges = closed ? loop.size() : loop.size() - 1;
    for (size_t k = 0; k < edges; ++k) {
        size_t k1 = (k + 1) % loop.size();
        // Faces look outwards when the profile runs counter-clockwise in the (radius, z) plane. A
        // point on the axis is the same for every j, so quads touching it become triangles and an
        // edge lying along the axis yields nothing.
        for (int j = 0; j < n; ++j)
            side.Poly({at(k, j), at(k, j + 1), at(k1, j + 1), at(k1, j)});
    }
    if (smooth)
        Smooth(side.p);
    if (!full && caps) {
        std::vector<Point2> cap = loop;
        if (!closed) { // close the profile through the axis
            if (loop.back().x != 0)
                cap.push_back({0, loop.back().y});
            if (loop.front().x != 0)
                cap.push_back({0, loop.front().y});
        }
        auto tris = Triangulate(cap);
        auto capPt = [&](const Point2& p, double deg) {
            return Vec3{p.x * std::cos(deg * kDeg), p.x * std::sin(deg * kDeg), p.y};
        };
        // The end cap swaps two corners so that it faces away from the start cap. Triangulate
        // returns counter-clockwise triangles for either direction of the loop, while the sides
        // follow the loop itself, so caps and sides agree only if the loop is counter-clockwise.
        for (auto& t : tris) {
            cut.Poly({capPt(cap[t[0]], start), capPt(cap[t[1]], start), capPt(cap[t[2]], start)});
            cut.Poly({capPt(cap[t[0]], start + span), capPt(cap[t[2]], start + span),
                      capPt(cap[t[1]], start + span)});
        }
    }
    side.Into(m);
    cut.Into(m);
    return m;
}

Mesh Ring(const ShapeParams& q) {
    double ir = std::clamp((double)q.innerRatio, 0.0, 0.999);
    // R is the distance from the axis to the middle of the tube and r half the tube's width. An
    // inner ratio of 0.5 gives R 0.375 and r 0.125, so the ring reaches from 0.25 to 0.5. The
    // clamp to 0.999 keeps r above zero.
    double R = (0.5 + 0.5 * ir) / 2, r = (0.5 - 0.5 * ir) / 2;
    double ss, sspan, rs, rspan;
    Range(q.sStart, q.sEnd, ss, sspan);
    Range(q.rStart, q.rEnd, rs, rspan);
    int ns = std::clamp(q.sDiv, 3, 1000);
    bool sfull = Full(sspan);
    std::vector<Point2> loop;
    // A full turn of the section leaves out its last point, which would repeat the first; a
    // partial one needs both ends. The height uses 0.5 rather than r, so a full section fills z
    // from 0 to 1.
    for (int i = 0; i < (sfull ? ns : ns + 1); ++i) {
        double a = (ss + sspan * i / ns) * kDeg;
        loop.push_back({(float)(R + r * std::cos(a)), (float)(0.5 + 0.5 * std::sin(a))});
    }
    // With a section wanted, a partial tube is closed by the straight line between its ends.
    // Without one it stays an open shell and gets no caps.
    bool closed = sfull || q.section;
    return Revolve(loop, closed, q.rDiv, rs, rspan, closed && q.section, true, "側面");
}

Mesh Revolution(const ShapeParams& q) {
    if (q.sectionPts.size() < 2)
        return {};
    double rmax = 0, zmin = 1e300, zmax = -1e300;
    for (auto& p : q.sectionPts) {
        rmax = std::max(rmax, (double)std::fabs(p.x));
        zmin = std::min(zmin, (double)p.y);
        zmax = std::max(zmax, (double)p.y);
    }
    if (rmax <= 0)
        return {};
    // Radii are scaled so that the largest becomes 0.5, and heights to run from 0 to 1. Points
    // (-2, 10) and (4, 30) become (0.25, 0) and (0.5, 1), negative x being folded over the axis. A
    // profile of one height keeps divisor 1.
    double dz = zmax - zmin > 1e-12 ? zmax - zmin : 1;
    std::vector<Point2> loop;
    for (auto& p : q.sectionPts)
        loop.push_back({(float)(0.5 * std::fabs(p.x) / rmax), (float)((p.y - zmin) / dz)});
    // An outline that comes back to its first point is a ring of its own; any other is closed by
    // joining its ends to the axis, or a turn of it would leave a hole at each end.
    bool ring = loop.size() >= 4 && std::fabs(loop.front().x - loop.back().x) < 1e-6 &&
                std::fabs(loop.front().y - loop.back().y) < 1e-6 && loop.front().x > 1e-6;
    if (ring) {
        // Revolve joins the last point to the first itself, so the repeated point would only add
        // an edge of no length.
        loop.pop_back();
    } else {
        if (loop.front().x > 1e-6)
            loop.insert(loop.begin(), Point2{0, loop.front().y});
        if (loop.back().x > 1e-6)
            loop.push_back({0, loop.back().y});
    }
    // Wind the profile, closed through the axis, counter-clockwise so sides and caps agree.
    if (SignedAreaClosedByAxis(loop) < 0)
        std::reverse(loop.begin(), loop.end());
    double s, span;
    Range(q.startAngle, q.endAngle, s, span);
    Mesh m = Revolve(loop, ring, q.div, s, span, q.section != 0, q.smoothing != 0, "側面");
    if (SignedVolume(m) < 0)
        Flip(m);
    return m;
}

Mesh Extrusion(const ShapeParams& q) {
    Mesh m;
    auto& pts = q.sectionPts;
    if (pts.size() < 3)
        return m;
    double area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        auto& a = pts[i];
        auto& b = pts[(i + 1) % pts.size()];
        area += (double)a.x * b.y - (double)b.x * a.y;
    }
    // The outline is copied so that it can be turned counter-clockwise; the order of the sides'
    // corners relies on that to face outwards.
    std::vector<Point2> c = pts;
    if (area < 0)
        std::reverse(c.begin(), c.end());
    Group side("側面"), up("上面"), down("底面");
    auto at = [&](size_t i, double z) { return Vec3{c[i].x, c[i].y, z}; };
    for (size_t i = 0; i < c.size(); ++i) {
        size_t j = (i + 1) % c.size();
        side.Poly({at(i, 0), at(j, 0), at(j, 1), at(i, 1)});
    }
    if (q.section) {
        for (auto& t : Triangulate(c)) {
            up.Poly({at(t[0], 1), at(t[1], 1), at(t[2], 1)});
            down.Poly({at(t[0], 0), at(t[2], 0), at(t[1], 0)});
        }
    }
    side.Into(m);
    up.Into(m);
    down.Into(m);
    // Only x and y are fitted, because the outline comes in its own units while z already runs
    // from 0 to 1.
    FitUnit(m, true, false);
    return m;
}

Mesh Sweep(const ShapeParams& q) {
    Mesh m;
    auto& route = q.routePts;
    std::vector<Point2> sec = q.sectionPts;
    if (route.size() < 2 || sec.size() < 3)
        return m;
    if (SignedArea(sec) < 0)
        std::reverse(sec.begin(), sec.end());
    // A frame per route point: the tangent averages the neighbouring segments; the section's
    // y axis stays as close to world z as the tangent allows.
    // At a bend the section is cut by the plane halving the bend (a mitre), so the tube keeps its
    // full width round the corner instead of pinching.
    std::vector<std::vector<Vec3>> rings;
    for (size_t i = 0; i < route.size(); ++i) {
        size_t from = i > 0 ? i - 1 : 0, to = std::min(i + 1, route.size() - 1);
        // t is the direction of the segment arriving at the point and out that of the one leaving
        // it. At either end of the route both are the same segment, so the section there is cut
        // square.
        Vec3 t = Normalized(route[i > 0 ? i : 1] - route[from]);
        Vec3 out = Normalized(route[to] - route[i == to ? from : i]);
        Vec3 up{0, 0, 1};
        // For a nearly vertical tangent the cross product with z would be close to zero, so x
        // serves as the reference instead.
        if (std::fabs(Dot(t, up)) > 0.999)
            up = {1, 0, 0};
        // With t along +y this gives x along +x and y along +z, so the section stands upright as
        // drawn.
        Vec3 x = Normalized(Cross(t, up));
        Vec3 y = Cross(x, t);
        Vec3 cut = Normalized(t + out);
        // d is the cosine of half the bend. The limit of 0.05 below is reached at a bend of about
        // 174 degrees, where the mitre would run out to a great length.
        double d = Dot(t, cut);
        std::vector<Vec3> ring;
        for (auto& p : sec) {
            Vec3 off = x * p.x + y * p.y;
            // Each point slides along the arriving segment until it lies in the mitre plane, so
            // that segment keeps its cross-section. At a right-angle bend d is 0.71, and a point 1
            // to the side in the plane of the bend moves 1 along t, ending 1.41 from the route.
            if (d > 0.05) // a turn back on itself has no mitre; keep the square section
                off = off - t * (Dot(off, cut) / d);
            ring.push_back(route[i] + off);
        }
        rings.push_back(std::move(ring));
    }
    Group side("側面"), cut("断面");
    size_t ns = sec.size();
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (size_t k = 0; k < ns; ++k) {
            size_t k1 = (k + 1) % ns;
            side.Poly({rings[i][k], rings[i][k1], rings[i + 1][k1], rings[i + 1][k]});
        }
    // The two caps are wound opposite ways, in agreement with the sides. Which way they all face
    // is settled by the volume test further down.
    if (q.section)
        for (auto& t : Triangulate(sec)) {
            auto& a = rings.front();
            auto& b = rings.back();
            cut.Poly({a[t[0]], a[t[2]], a[t[1]]});
            cut.Poly({b[t[0]], b[t[1]], b[t[2]]});
        }
    side.Into(m);
    cut.Into(m);
    // In the frame used here x cross y is -t, so for a plain closed tube sides and caps alike come
    // out facing inwards and the volume is negative. Because they agree with one another, one Flip
    // turns them all.
    if (SignedVolume(m) < 0)
        Flip(m);
    FitUnit(m, true, true);
    return m;
}

// A wall is a 3 x 3 grid of cells across its face (x by z) with the middle cell left out for an
// opening; faces between cells are dropped, so the surface stays closed for every opening.
Mesh Wall(const ShapeParams& q) {
    Mesh m;
    double W = std::clamp((double)q.wallW, 0.0, 1.0), H = std::clamp((double)q.wallH, 0.0, 1.0);
    // The offset is limited by the width already clamped, so the opening cannot pass the wall's
    // right end; the sill height is limited by H in the same way. Type 2 is the only one with a
    // sill, and the others start at the floor. W 0.4, L 0.3, H 0.5 and D 0.2 give xs -0.5, -0.2,
    // 0.2, 0.5 and zs 0, 0.2, 0.7, 1.
    double L = std::clamp((double)q.wallL, 0.0, 1.0 - W);
    double Db = q.wallType == 2 ? std::clamp((double)q.wallD, 0.0, 1.0 - H) : 0.0;
    double xs[4] = {-0.5, -0.5 + L, -0.5 + L + W, 0.5};
    double zs[4] = {0, Db, Db + H, 1};
    bool opening = q.wallType != 0 && W > 0 && H > 0;
    // Cells outside the grid, cells without width or height and the opening itself all count as
    // empty, so a face is made towards any of them.
    auto filled = [&](int i, int k) {
        if (i < 0 || i > 2 || k < 0 || k > 2)
            return false;
        if (xs[i + 1] - xs[i] <= 1e-9 || zs[k + 1] - zs[k] <= 1e-9)
            return false;
        return !(opening && i == 1 && k == 1);
    };
    // Across a collapsed cell the neighbour is the next real one.
    auto neighbour = [&](int i, int k, int di, int dk) {
        // With no sill the bottom row has no height. Looking down from cell (0, 1), the search
        // steps over row 0, leaves the grid and reports nothing there, so the cell gets its bottom
        // face.
        i += di;
        k += dk;
        while (i >= 0 && i <= 2 && k >= 0 && k <= 2 &&
               (xs[i + 1] - xs[i] <= 1e-9 || zs[k + 1] - zs[k] <= 1e-9)) {
            i += di;
            k += dk;
        }
        return filled(i, k);
    };
    auto isOpening = [&](int i, int k, int di, int dk) {
        return opening && i + di == 1 && k + dk == 1;
    };
    Group front("表面"), back("裏面"), top("上面"), bottom("底面"), left("左端"), right("右端"),
        reveal("開口部");
    const double y0 = -0.5, y1 = 0.5;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) {
            // A filled cell always gives its front and back, but a top, bottom or end face only
            // where nothing adjoins it. Faces that look into the opening go to the reveal group
            // instead of the outer one.
            if (!filled(i, k))
                continue;
            double a = xs[i], b = xs[i + 1], c = zs[k], d = zs[k + 1];
            front.Poly({{a, y0, c}, {b, y0, c}, {b, y0, d}, {a, y0, d}});
            back.Poly({{b, y1, c}, {a, y1, c}, {a, y1, d}, {b, y1, d}});
            if (!neighbour(i, k, 0, 1))
                (isOpening(i, k, 0, 1) ? reveal : top)
                    .Poly({{a, y0, d}, {b, y0, d}, {b, y1, d}, {a, y1, d}});
            if (!neighbour(i, k, 0, -1))
                (isOpening(i, k, 0, -1) ? reveal : bottom)
                    .Poly({{a, y1, c}, {b, y1, c}, {b, y0, c}, {a, y0, c}});
            if (!neighbour(i, k, -1, 0))
                (isOpening(i, k, -1, 0) ? reveal : left)
                    .Poly({{a, y1, c}, {a, y0, c}, {a, y0, d}, {a, y1, d}});
            if (!neighbour(i, k, 1, 0))
                (isOpening(i, k, 1, 0) ? reveal : right)
                    .Poly({{b, y0, c}, {b, y1, c}, {b, y1, d}, {b, y0, d}});
        }
    for (Group* g : {&front, &back, &top, &bottom, &left, &right, &reveal})
        g->Into(m);
    return m;
}

Mesh Roof(const ShapeParams& q) {
    Mesh m;
    double W = std::clamp((double)q.roofW, 0.0, 1.0), H = std::clamp((double)q.roofH, 0.0, 1.0);
    double rx, ry; // half extents of the ridge
    // For type 1 the ridge runs the full length of one axis, along y when the direction is 1 and
    // otherwise along x, and W or H sets its width across. The other types get a top of W by H,
    // centred; if both are 0 the four upper corners meet in one point and the roof is a pyramid.
    if (q.roofType == 1) {
        rx = q.roofDirection == 1 ? W / 2 : 0.5;
        ry = q.roofDirection == 1 ? 0.5 : H / 2;
    } else {
        rx = W / 2;
        ry = H / 2;
    }
    Vec3 b0{-0.5, -0.5, 0}, b1{0.5, -0.5, 0}, b2{0.5, 0.5, 0}, b3{-0.5, 0.5, 0};
    Vec3 r0{-rx, -ry, 1}, r1{rx, -ry, 1}, r2{rx, ry, 1}, r3{-rx, ry, 1};
    Group slope("屋根面"), gable("妻面"), ridge("棟"), bottom("底面");
    bool gableX = q.roofType == 1 && q.roofDirection != 1; // ends at x = +-0.5 are vertical
    bool gableY = q.roofType == 1 && q.roofDirection == 1;
    (gableY ? gable : slope).Poly({b0, b1, r1, r0});
    (gableX ? gable : slope).Poly({b1, b2, r2, r1});
    (gableY ? gable : slope).Poly({b2, b3, r3, r2});
    (gableX ? gable : slope).Poly({b3, b0, r0, r3});
    // If the ridge has no width it is only a line or a point, and Poly drops this face.
    ridge.Poly({r0, r1, r2, r3});
    bottom.Poly({b0, b3, b2, b1});
    for (Group* g : {&slope, &gable, &ridge, &bottom})
        g->Into(m);
    return m;
}

Mesh Polyhedron(const Shape& s) {
    Mesh m;
    auto& pm = s.poly;
    if (pm.tris.empty())
        return m;
    Primitive p;
    p.name = "多面体";
    if (s.par->smoothing) {
        // Shared vertices with averaged normals: indexed records.
        p.type = 1;
        p.pos = pm.verts;
        p.nrm.assign(pm.verts.size(), Vec3{});
        for (auto& t : pm.tris) {
            // A triangle that names a vertex beyond the list is skipped, here and in the flat
            // branch, so polyCount can be lower than the number of triangles.
            if (t.v[0] >= pm.verts.size() || t.v[1] >= pm.verts.size() || t.v[2] >= pm.verts.size())
                continue;
            // The cross product is left at its full length, twice the triangle's area, so larger
            // triangles weigh more in the average. Smooth differs here, as it adds normals of unit
            // length.
            Vec3 n =
                Cross(pm.verts[t.v[1]] - pm.verts[t.v[0]], pm.verts[t.v[2]] - pm.verts[t.v[0]]);
            for (int k = 0; k < 3; ++k)
                p.nrm[t.v[k]] = p.nrm[t.v[k]] + n;
            // An indexed record takes four entries in polys, the corner count and then three
            // vertex indexes, whereas type 0 takes one per face.
            p.polys.insert(p.polys.end(), {3, t.v[0], t.v[1], t.v[2]});
            ++p.polyCount;
        }
        for (auto& n : p.nrm)
            n = Normalized(n);
    } else {
        for (auto& t : pm.tris) {
            if (t.v[0] >= pm.verts.size() || t.v[1] >= pm.verts.size() || t.v[2] >= pm.verts.size())
                continue;
            Vec3 a = pm.verts[t.v[0]], b = pm.verts[t.v[1]], c = pm.verts[t.v[2]];
            Vec3 n = Normalized(Cross(b - a, c - a));
            // Flat shading needs a normal per corner, so vertices are repeated for each triangle
            // instead of shared.
            p.pos.insert(p.pos.end(), {a, b, c});
            p.nrm.insert(p.nrm.end(), {n, n, n});
            p.polys.push_back(3);
            ++p.polyCount;
        }
    }
    if (p.polyCount > 0)
        m.push_back(std::move(p));
    return m;
}

} // namespace

// Default texture coordinates: each face projected along its main normal axis.
void DefaultUV(Primitive& p) {
    // uv holds two floats per position, u then v, in the order of pos.
    p.uv.resize(p.pos.size() * 2);
    for (size_t i = 0; i < p.pos.size(); ++i) {
        Vec3 n = p.nrm[i], v = p.pos[i];
        double u, w;
        // On a tie z wins over both others, and y over x. Only x and y are shifted by 0.5, because
        // z already starts at 0 in the unit solid.
        if (std::fabs(n.z) >= std::fabs(n.x) && std::fabs(n.z) >= std::fabs(n.y)) {
            u = v.x + 0.5;
            w = v.y + 0.5;
        } else if (std::fabs(n.y) >= std::fabs(n.x)) {
            u = v.x + 0.5;
            w = v.z;
        } else {
            u = v.y + 0.5;
            w = v.z;
        }
        p.uv[2 * i] = (float)u;
        p.uv[2 * i + 1] = (float)w;
    }
}

PolyMesh DefaultPolyMesh() {
    PolyMesh pm;
    const double a = 0.5;
    pm.verts = {{-a, -a, 0}, {a, -a, 0}, {a, a, 0}, {-a, a, 0},
                {-a, -a, 1}, {a, -a, 1}, {a, a, 1}, {-a, a, 1}};
    // Quads split into two triangles; the diagonal is a hidden edge (bit of the third edge).
    int q[6][4] = {{4, 5, 6, 7}, {0, 3, 2, 1}, {0, 1, 5, 4},
                   {2, 3, 7, 6}, {3, 0, 4, 7}, {1, 2, 6, 5}};
    for (auto& f : q) {
        // The last number marks hidden edges, one bit per edge. The diagonal is the third edge of
        // this triangle, hence 4, but the first edge of the next one, hence 1.
        pm.tris.push_back({{(uint16_t)f[0], (uint16_t)f[1], (uint16_t)f[2]}, 4});
        pm.tris.push_back({{(uint16_t)f[0], (uint16_t)f[2], (uint16_t)f[3]}, 1});
    }
    return pm;
}

Mesh Tessellate(const Shape& s) {
    const ShapeParams& q = *s.par;
    Mesh m;
    double st, span;
    switch (s.kind) {
    case 0:
        m = Polyhedron(s);
        break;
    case 1:
        m = Sphere(q);
        break;
    case 2:
        m = BoxMesh();
        break;
    case 3:
        Range(q.startAngle, q.endAngle, st, span);
        m = Round(q.div, st, span, std::clamp((double)q.topRatio, 0.0, 1.0), q.section, true);
        break;
    case 4: {
        int n = std::clamp(q.sides, 3, 1000);
        // The start angle puts the middle of one side at -90 degrees, so a flat side faces front.
        // With four sides the corners lie at -45, 45, 135 and 225 degrees and reach only 0.354
        // along x and y, which the fit then stretches to 0.5. The side count is clamped beforehand
        // because the angle divides by it.
        m = Round(n, 180.0 / n - 90.0, 360, std::clamp((double)q.topRatio, 0.0, 1.0), 0, false);
        FitUnit(m, true, false);
        break;
    }
    case 5:
        m = Ring(q);
        break;
    case 6:
        m = Revolution(q);
        break;
    case 7:
        m = Extrusion(q);
        break;
    case 8:
        m = Sweep(q);
        break;
    case 9:
        m = Wall(q);
        break;
    case 10:
        m = Roof(q);
        break;
    default:
        break; // plug-in shapes get their faces from their script
    }
    return m;
}

void MapTexture(Primitive& p, const Mat4& toModel, const TextureRec& t) {
    p.uv.resize(p.pos.size() * 2);
    // The two low bits choose the projection, and values from 4 up switch to real sizes: 5 is
    // projection 1 with sizes.
    bool sized = t.method >= 4;
    int method = t.method & 3;
    for (size_t i = 0; i < p.pos.size(); ++i) {
        // Repeat counts work over the unit solid; sizes over millimetres of the model.
        Vec3 v = sized ? TransformPoint(p.pos[i], toModel) : p.pos[i] + Vec3{0.5, 0.5, 0};
        Vec3 n = p.nrm[i];
        // Bring the projection axis to z: direction 0 z, 1 y, 2 x.
        if (t.direction == 1) {
            // The normal's components are exchanged along with the point's, since projection 3
            // chooses its plane by the normal.
            v = {v.x, v.z, v.y};
            n = {n.x, n.z, n.y};
        } else if (t.direction == 2) {
            v = {v.y, v.z, v.x};
            n = {n.y, n.z, n.x};
        }
        double u = 0, w = 0;
        if (method == 0) {
            u = v.x;
            w = v.y;
        } else if (method == 1) {
            Vec3 c = sized ? Vec3{} : Vec3{0.5, 0.5, 0};
            // The angle runs from -pi to pi and is mapped to 0 to 1, so the +x direction lands at
            // 0.5. Sized mapping turns about the model's origin, the other about the middle of the
            // unit solid.
            u = (std::atan2(v.y - c.y, v.x - c.x) + kPi) / (2 * kPi);
            w = v.z;
        } else if (method == 2) {
            Vec3 c = sized ? Vec3{} : Vec3{0.5, 0.5, 0.5};
            Vec3 d = v - c;
            u = (std::atan2(d.y, d.x) + kPi) / (2 * kPi);
            // Latitude from -90 to 90 degrees becomes 0 to 1, with the equator at 0.5.
            w = (std::atan2(d.z, std::hypot(d.x, d.y)) + kPi / 2) / kPi;
        } else {
            double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
            if (az >= ax && az >= ay) {
                u = v.x;
                w = v.y;
            } else if (ay >= ax) {
                u = v.x;
                w = v.z;
            } else {
                u = v.y;
                w = v.z;
            }
        }
        if (sized) {
            // hDiv and vDiv are tile sizes here but repeat counts in the other branch, which
            // ignores the offsets. A coordinate of 250 with offset 50 and size 100 gives 2. A size
            // of 0 is taken as 1 to avoid dividing by zero.
            u = (u - t.offX) / (t.hDiv != 0 ? t.hDiv : 1);
            w = (w - t.offY) / (t.vDiv != 0 ? t.vDiv : 1);
        } else {
            u *= t.hDiv;
            w *= t.vDiv;
        }
        if (t.reverse & 1)
            u = -u;
        if (t.reverse & 2)
            w = -w;
        // Rotation comes last and turns about the texture's origin, after scaling and mirroring,
        // so the angle is measured in the texture's own units. At 90 degrees (1, 0) becomes (0,
        // 1).
        double r = t.rotate * kDeg, cu = u * std::cos(r) - w * std::sin(r),
               cw = u * std::sin(r) + w * std::cos(r);
        p.uv[2 * i] = (float)cu;
        p.uv[2 * i + 1] = (float)cw;
    }
}

} // namespace kx
