// Every shape kind tessellates into the expected face groups, fills its size, and where the kind
// is closed gives a closed shell with outward faces and normals.
#include "kx3d_fixture.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace {

// a, b and c index Soup::pts, so corners at one position share a number. The normals stay per
// corner as the engine gave them, because two faces meeting at a hard edge share a position but
// not a normal.
struct Tri {
    int a, b, c;
    // n[0], n[1] and n[2] belong to corners a, b and c in that order.
    KxVec3 n[3];
};

// The triangles a consumer builds from the face groups: per polygon (a, b, c), and (a, c, d)
// for the quads; vertices welded by position so shared edges can be matched.
struct Soup {
    // Holds the first position seen for each weld key; later vertices with the same key reuse it.
    std::vector<KxVec3> pts;
    std::vector<Tri> tris;
    // The face group count as the engine reports it, not derived from the triangles.
    int groups = 0;
};

// Returns the index in s.pts for a position, adding it on first sight. The key rounds each
// coordinate to a hundredth of a unit: 12.336 and 12.344 both give 1234 and weld. The rounding has
// fixed steps, so 0.0049 and 0.0051 give 0 and 1 and stay apart, although they are closer
// together. ids must be the map that was filled together with s.
int Weld(Soup& s, std::map<std::tuple<long, long, long>, int>& ids, const float* v) {
    auto key =
        std::make_tuple(std::lround(v[0] * 100), std::lround(v[1] * 100), std::lround(v[2] * 100));
    auto it = ids.find(key);
    if (it != ids.end())
        return it->second;
    s.pts.push_back({v[0], v[1], v[2]});
    // The new point is already in the list here, so size minus one is its own index.
    return ids[key] = (int)s.pts.size() - 1;
}

// Reads a shape back through the primitive getters and turns it into one triangle soup. Each group
// numbers its vertices from 0; welding by position is what joins the groups into one shell that
// Closed can test.
Soup Collect(int32_t m, int32_t s) {
    Soup out;
    // Lives outside the group loop so that a side wall and an end cap, which are separate groups,
    // weld along their common rim.
    std::map<std::tuple<long, long, long>, int> ids;
    out.groups = Kxi_GetPrimitiveListNum(m, s);
    for (int32_t l = 0; l < out.groups; ++l) {
        uint16_t nv = 0, nn = 0, nuv = 0, nc = 0, len = 0, count = 0;
        EXPECT_EQ(Kxi_GetPrimitiveArrange(m, s, l, &nv, &nn, &nuv, &nc), 0);
        // Positions, normals and texture coordinates are read below with one shared vertex number,
        // and their buffers are sized from nv, so the three counts have to agree.
        EXPECT_EQ(nn, nv);
        EXPECT_EQ(nuv, nv);
        std::vector<float> v(nv * 3), n(nv * 3), uv(nv * 2);
        EXPECT_EQ(Kxi_GetPrimitiveDetail(m, s, l, v.data(), n.data(), uv.data(), nullptr, nullptr,
                                         nullptr, nullptr),
                  0);
        // len is the number of entries in the polygon array, while count, filled by the next call,
        // is the number of polygons. They differ when the array also carries vertex indices.
        Kxi_GetPrimtivePolygonArrange(m, s, l, &len);
        std::vector<uint16_t> poly(len);
        Kxi_GetPrimtivePolygon(m, s, l, &count, poly.data());
        int32_t type = -1;
        Kxi_GetPrimitiveType(m, s, l, &type);
        std::vector<std::vector<int>> polys; // vertex numbers of each polygon
        // at is the read position in an indexed polygon array; start is the next unused vertex in
        // a group of type 0. A group uses one or the other.
        size_t at = 0, start = 0;
        for (uint16_t k = 0; k < count; ++k) {
            std::vector<int> p;
            // Type 0 stores corner counts alone, and the polygons take the vertices in sequence:
            // {4, 3} means vertices 0 to 3, then 4 to 6.
            if (type == 0) {
                for (int i = 0; i < poly[k]; ++i)
                    p.push_back((int)start + i);
                start += poly[k];
            } else {
                // Other types store each polygon as its corner count followed by that many vertex
                // numbers: {4, 0, 1, 2, 3, 3, 0, 3, 4} is the quad 0 1 2 3 and the triangle 0 3 4.
                int c = poly[at++];
                for (int i = 0; i < c; ++i)
                    p.push_back(poly[at++]);
            }
            polys.push_back(p);
        }
        // Takes vertex numbers of the current group. Positions go through Weld, but the normals
        // are fetched with the unwelded numbers, or corners at one position would all get the same
        // normal.
        auto tri = [&](int a, int b, int c) {
            Tri t{Weld(out, ids, &v[3 * a]),
                  Weld(out, ids, &v[3 * b]),
                  Weld(out, ids, &v[3 * c]),
                  {}};
            for (int k = 0; k < 3; ++k) {
                int src = k == 0 ? a : k == 1 ? b : c;
                t.n[k] = {n[3 * src], n[3 * src + 1], n[3 * src + 2]};
            }
            out.tris.push_back(t);
        };
        for (auto& p : polys) {
            EXPECT_GE(p.size(), 3u);
            EXPECT_LE(p.size(), 4u) << "only triangles and quads leave the engine";
            tri(p[0], p[1], p[2]);
        }
        // A quad 0 1 2 3 becomes 0 1 2 and 0 2 3. Both halves keep its winding, and the diagonal
        // runs 2 to 0 in one and 0 to 2 in the other, so it pairs up in Closed like a real edge.
        for (auto& p : polys)
            if (p.size() == 4)
                tri(p[0], p[2], p[3]);
    }
    return out;
}

// Counts directed edges. In a closed shell with consistent winding each edge is walked once in
// each direction by its two neighbours. A hole leaves an edge without its reverse, and a single
// flipped triangle makes an edge occur twice in one direction; both give false.
bool Closed(const Soup& s) {
    std::map<std::pair<int, int>, int> edges;
    for (auto& t : s.tris) {
        // Triangles collapse when corners weld together, as at a pole or a cone's tip. One with
        // corners p, p, q would add p to q and q to p a second time and make a sound shell look
        // open.
        if (t.a == t.b || t.b == t.c || t.c == t.a)
            continue;
        ++edges[{t.a, t.b}];
        ++edges[{t.b, t.c}];
        ++edges[{t.c, t.a}];
    }
    for (auto& [e, n] : edges) {
        auto back = edges.find({e.second, e.first});
        if (n != 1 || back == edges.end() || back->second != 1)
            return false;
    }
    // A shape that gave no usable triangle has no unmatched edge either, and must not pass as
    // closed.
    return !edges.empty();
}

// Sums the signed tetrahedra between the origin and each triangle, a · (b × c) / 6. The corners
// (1,0,0), (0,1,0), (0,0,1) give 1/6. The result is positive when faces wind counterclockwise seen
// from outside. It is independent of where the origin lies only for a closed shell, so an open one
// gives no meaningful number.
double Volume(const Soup& s) {
    double v = 0;
    for (auto& t : s.tris) {
        auto &a = s.pts[t.a], &b = s.pts[t.b], &c = s.pts[t.c];
        v += (double)a.x * (b.y * c.z - b.z * c.y) - (double)a.y * (b.x * c.z - b.z * c.x) +
             (double)a.z * (b.x * c.y - b.y * c.x);
    }
    return v / 6;
}

// Vertex normals agree with the winding of their triangle.
int NormalsAgainstWinding(const Soup& s) {
    // Counts corners, not triangles, so one reversed triangle can add three.
    int bad = 0;
    for (auto& t : s.tris) {
        auto &a = s.pts[t.a], &b = s.pts[t.b], &c = s.pts[t.c];
        double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        // The cross product of two sides points to the side from which the winding looks
        // counterclockwise; its length fl is twice the area.
        double fx = uy * vz - uz * vy, fy = uz * vx - ux * vz, fz = ux * vy - uy * vx;
        double fl = std::sqrt(fx * fx + fy * fy + fz * fz);
        // A sliver or collapsed triangle has no usable direction, and dividing by its length would
        // give noise or a division by zero. The 0.05 limit below accepts unit normals up to about
        // 87 degrees off the face, which leaves room for smoothed normals on coarse facets.
        if (fl < 1e-3)
            continue;
        for (auto& n : t.n)
            if ((fx * n.x + fy * n.y + fz * n.z) / fl < 0.05)
                ++bad;
    }
    return bad;
}

// One row of the table: a shape kind, how to change it after creation, and what the result must
// look like.
struct Case {
    const char* name;
    int kind;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they receive
    // the model and shape numbers.
    void (*setup)(int32_t m, int32_t s);
    int groups;
    // Also decides whether the sign of the volume is tested, since that needs a closed shell.
    bool closed;
    // Expected corners of the bounding box. Leaving both x values at 0 switches the box check off
    // for the row.
    KxVec3 lo, hi;
    double volumeFraction; // of the size box; 0 when not checked
};

// For rows that test the shape with the parameters it was created with.
void None(int32_t, int32_t) {}

// The square from -1 to 1 lacks its x > 0, y > 0 quarter, so the area is 3 of 4 and the closed
// extrusion fills 0.75 of its box.
const float kPts[] = {-1, -1, 1, -1, 1, 0, 0, 0, 0, 1, -1, 1}; // an L: three of four quarters

// Each row is built with size 1000 x 2000 x 3000 at the origin, unturned. A shape that fills its
// size therefore spans -500 to 500, -1000 to 1000 and 0 to 3000: centred across, standing on z =
// 0.
const Case kCases[] = {
    {"box", 2, None, 6, true, {-500, -1000, 0}, {500, 1000, 3000}, 1.0},
    {"prism4", 4, None, 3, true, {-500, -1000, 0}, {500, 1000, 3000}, 1.0},
    {"pyramid3",
     4,
     [](int32_t m, int32_t s) {
         // A top scale of 0 shrinks the upper end to a point, so one group fewer is expected than
         // for the plain prism.
         float t = 0;
         Kxi_SetPoleParameter(m, s, &t, 3, 0);
     },
     2,
     true,
     {-500, -1000, 0},
     {500, 1000, 3000},
     0},
    {"cylinder", 3, None, 3, true, {-500, -1000, 0}, {500, 1000, 3000}, 0},
    {"half cylinder, cut faces",
     3,
     [](int32_t m, int32_t s) {
         // Half a turn keeps the y >= 0 side, hence lo.y is 0: the shape is cut, not stretched to
         // fill the size again. The last argument closes the cut and adds a fourth group.
         float t = 1, a = 0, b = 180;
         Kxi_SetCylinderParameter(m, s, &t, 12, &a, &b, 1);
     },
     4,
     true,
     {-500, 0, 0},
     {500, 1000, 3000},
     0},
    {"half cylinder, open",
     3,
     [](int32_t m, int32_t s) {
         // Same as the row above but for the last argument, so the missing cut faces alone must
         // account for the open shell and the lower group count.
         float t = 1, a = 0, b = 180;
         Kxi_SetCylinderParameter(m, s, &t, 12, &a, &b, 0);
     },
     3,
     false,
     {-500, 0, 0},
     {500, 1000, 3000},
     0},
    {"cone",
     3,
     [](int32_t m, int32_t s) {
         // A full turn has no cut to close, although the flag is on; the pointed top removes one
         // of the cylinder's three groups.
         float t = 0, a = 0, b = 360;
         Kxi_SetCylinderParameter(m, s, &t, 16, &a, &b, 1);
     },
     2,
     true,
     {-500, -1000, 0},
     {500, 1000, 3000},
     0},
    {"sphere", 1, None, 1, true, {-500, -1000, 0}, {500, 1000, 3000}, 0},
    {"upper half sphere",
     1,
     [](int32_t m, int32_t s) {
         // The angles 90 to 0 keep the upper half, so the box starts at z = 1500, the middle of
         // the 3000 height. The second group closes the cut.
         float a = 90, b = 0, c = 0, d = 360;
         Kxi_SetSphereParameter(m, s, 4, 16, &a, &b, &c, &d, 1);
     },
     2,
     true,
     {-500, -1000, 1500},
     {500, 1000, 3000},
     0},
    {"sphere quarter band",
     1,
     [](int32_t m, int32_t s) {
         // Cut both in height and around, so the shell closes only if the different cut faces meet
         // along their common edges.
         float a = 60, b = -30, c = 0, d = 90;
         Kxi_SetSphereParameter(m, s, 6, 6, &a, &b, &c, &d, 1);
     },
     2,
     true,
     {0, 0, 0},
     {0, 0, 0},
     0},
    {"ring", 5, None, 1, true, {-500, -1000, 0}, {500, 1000, 3000}, 0},
    {"three-quarter ring, closed ends",
     5,
     [](int32_t m, int32_t s) {
         float r = 0.5f, a = 0, b = 360, c = 0, d = 270;
         Kxi_SetRingParameter(m, s, &r, 12, 12, &a, &b, &c, &d, 1);
     },
     2,
     true,
     {0, 0, 0},
     {0, 0, 0},
     0},
    {"revolution", 6, None, 1, true, {-500, -1000, 0}, {500, 1000, 3000}, 0},
    {"half revolution, cut faces",
     6,
     [](int32_t m, int32_t s) {
         // The outline's winding must not decide which way the faces point: the test expects a
         // positive volume here too.
         float a = 0, b = 180;
         float rev[] = {0, 500, 100, 500, 300, 0, 0, 0}; // wound clockwise on purpose
         Kxi_SetRevolveParameter(m, s, 10, &a, &b, 0, 1, 4, rev, nullptr);
     },
     2,
     true,
     {0, 0, 0},
     {0, 0, 0},
     0},
    {"revolution of a mirrored outline",
     6,
     [](int32_t m, int32_t s) {
         // Besides the repeated first point, (400, 600) lies on the straight line between its
         // neighbours. Neither may leave a gap or a doubled edge.
         float a = 0, b = 360;
         // Ends on its first point, as the section editor's mirror copy leaves it.
         float rev[] = {0, 0, 400, 0, 400, 600, 400, 1200, 0, 1200, 0, 0};
         Kxi_SetRevolveParameter(m, s, 16, &a, &b, 0, 1, 6, rev, nullptr);
     },
     1,
     true,
     {0, 0, 0},
     {0, 0, 0},
     0},
    {"revolution with collinear points on the axis",
     6,
     [](int32_t m, int32_t s) {
         float a = 0, b = 360;
         // The stretches from (0, 0) to (0, 300) and from (0, 600) to (0, 900) lie on the axis and
         // sweep no surface. What remains is a disc between heights 300 and 600, which still has
         // to close.
         float rev[] = {0, 0, 0, 300, 300, 300, 300, 600, 0, 600, 0, 900};
         Kxi_SetRevolveParameter(m, s, 12, &a, &b, 0, 1, 6, rev, nullptr);
     },
     1,
     true,
     {0, 0, 0},
     {0, 0, 0},
     0},
    {"extrusion of a mirrored outline, wound clockwise",
     7,
     [](int32_t m, int32_t s) {
         // Combines a clockwise winding with a last point that repeats the first; the shell must
         // still close and face outwards.
         float pts[] = {-500, -500, -500, 500, 0, 700, 500, 500, 500, -500, -500, -500};
         Kxi_SetPullParameter(m, s, 1, 6, pts, nullptr);
     },
     3,
     true,
     {0, 0, 0},
     {0, 0, 0},
     0},
    {"extrusion", 7, None, 3, true, {-500, -1000, 0}, {500, 1000, 3000}, 1.0},
    {"L extrusion",
     7,
     [](int32_t m, int32_t s) { Kxi_SetPullParameter(m, s, 1, 6, kPts, nullptr); },
     3,
     true,
     {-500, -1000, 0},
     {500, 1000, 3000},
     0.75},
    {"extrusion without ends",
     7,
     [](int32_t m, int32_t s) { Kxi_SetPullParameter(m, s, 0, 6, kPts, nullptr); },
     1,
     false,
     {-500, -1000, 0},
     {500, 1000, 3000},
     0},
    {"sweep", 8, None, 2, true, {-500, -1000, 0}, {500, 1000, 3000}, 1.0},
    {"bent sweep",
     8,
     [](int32_t m, int32_t s) {
         // The route turns a right angle. The expected box is the full size box, since the
         // finished sweep is scaled to fit it, so the route and section lengths matter only in
         // proportion to each other.
         KxVec3 route[] = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}};
         float sec[] = {-50, -50, 50, -50, 50, 50, -50, 50};
         Kxi_SetSweepParameter(m, s, 1, 3, route, nullptr, 4, sec, nullptr);
     },
     2,
     true,
     {-500, -1000, 0},
     {500, 1000, 3000},
     0},
    {"wall", 9, None, 6, true, {-500, -1000, 0}, {500, 1000, 3000}, 1.0},
    {"wall with window",
     9,
     [](int32_t m, int32_t s) {
         // The opening is given as fractions of the wall. Its 0.3 x 0.4 goes right through, so the
         // volume is 1 - 0.12 = 0.88, and the group count rises from the plain wall's 6 to 7.
         float w = 0.3f, h = 0.4f, l = 0.35f, d = 0.3f;
         Kxi_SetWallParameter(m, s, 2, &w, &h, &l, &d, 0, 0);
     },
     7,
     true,
     {-500, -1000, 0},
     {500, 1000, 3000},
     1 - 0.3 * 0.4},
    {"wall with door",
     9,
     [](int32_t m, int32_t s) {
         // Here the opening takes 0.3 x 0.7, leaving 0.79 of the box.
         float w = 0.3f, h = 0.7f, l = 0.1f, d = 0.5f;
         Kxi_SetWallParameter(m, s, 1, &w, &h, &l, &d, 0, 0);
     },
     7,
     true,
     {-500, -1000, 0},
     {500, 1000, 3000},
     1 - 0.3 * 0.7},
    {"hipped roof", 10, None, 2, true, {-500, -1000, 0}, {500, 1000, 3000}, 0},
    {"gable roof",
     10,
     [](int32_t m, int32_t s) {
         // The expected 0.6 is a block up to 0.2 of the height plus a triangular prism over the
         // remaining 0.8: 0.2 + 0.8 / 2.
         float w = 0, h = 0.2f, t = 0.1f;
         Kxi_SetRoofParameter(m, s, 1, &w, &h, &t, 0);
     },
     4,
     true,
     {-500, -1000, 0},
     {500, 1000, 3000},
     0.6},
    {"polyhedron", 0, None, 1, true, {-500, -1000, 0}, {500, 1000, 3000}, 1.0},
    {"smooth polyhedron",
     0,
     [](int32_t m, int32_t s) { Kxi_SetPolygonParameter(m, s, 1, 0); },
     1,
     true,
     {-500, -1000, 0},
     {500, 1000, 3000},
     1.0},
};

// GoogleTest finds this through the namespace of Case and prints the row's name on failure instead
// of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Engine supplies the fixture and WithParamInterface supplies GetParam().
class Kinds : public Engine, public ::testing::WithParamInterface<Case> {};

} // namespace

TEST_P(Kinds, FaceGroupsBoxAndShell) {
    const Case& c = GetParam();
    int32_t m = Kxi_CreateModel();
    int32_t s = Kxi_CreateShape(m, c.kind);
    ASSERT_GE(s, 0);
    KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{1000, 2000, 3000};
    ASSERT_EQ(Kxi_SetShapeOffset(m, s, &pos, &rot, &size), 0);
    // Runs after the size is set, so a row's parameters must take effect on a shape that already
    // has its offset.
    c.setup(m, s);
    Soup soup = Collect(m, s);
    EXPECT_EQ(soup.groups, c.groups);
    EXPECT_EQ(Closed(soup), c.closed);
    EXPECT_EQ(NormalsAgainstWinding(soup), 0);
    if (c.closed) {
        EXPECT_GT(Volume(soup), 0) << "faces point inwards";
    }
    if (c.volumeFraction > 0) {
        // 6e9 is the volume of the size box, 1000 x 2000 x 3000.
        EXPECT_NEAR(Volume(soup) / 6e9, c.volumeFraction, 1e-3);
    }
    if (c.lo.x != 0 || c.hi.x != 0) {
        KxVec3 lo, hi;
        Kxi_GetShapeBoundary(m, s, 0, &lo);
        Kxi_GetShapeBoundary(m, s, 1, &hi);
        EXPECT_VEC(lo, c.lo.x, c.lo.y, c.lo.z);
        EXPECT_VEC(hi, c.hi.x, c.hi.y, c.hi.z);
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, Kinds, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    // GoogleTest accepts only letters, digits and underscores in these names: "half cylinder, cut
    // faces" becomes half_cylinder__cut_faces. Names in the table must still differ after the
    // replacement. The cast matters because isalnum is undefined for negative char values.
    for (char& ch : n)
        if (!isalnum((unsigned char)ch))
            ch = '_';
    return n;
});

TEST_F(Engine, ShapeOffsetTurnsAndMovesTheBox) {
    int32_t m = Kxi_CreateModel();
    int32_t s = Kxi_CreateShape(m, KX_SHAPE_BOX);
    // The 90 degree turn about z swaps the extents: 1000 x 200 becomes 200 x 1000. Around the
    // position that gives x from 0 to 200 and y from -500 to 500, while z runs from 50 to 350
    // because the position marks the base.
    KxVec3 pos{100, 0, 50}, rot{0, 0, 90}, size{1000, 200, 300};
    Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
    KxVec3 lo, hi;
    Kxi_GetShapeBoundary(m, s, 0, &lo);
    Kxi_GetShapeBoundary(m, s, 1, &hi);
    EXPECT_VEC(lo, 0, -500, 50);
    EXPECT_VEC(hi, 200, 500, 350);
}

TEST_F(Engine, ParametersRoundTripAndReform) {
    int32_t m = Kxi_CreateModel();
    int32_t sph = Kxi_CreateShape(m, KX_SHAPE_SPHERE);
    float a = 80, b = -80, c = 10, d = 200;
    ASSERT_EQ(Kxi_SetSphereParameter(m, sph, 5, 7, &a, &b, &c, &d, 0), 0);
    int32_t vd, hd, sec;
    float ra, rb, rc, rd;
    Kxi_GetSphereParameter(m, sph, &vd, &hd, &ra, &rb, &rc, &rd, &sec);
    EXPECT_EQ(std::tie(vd, hd, sec), std::make_tuple(5, 7, 0));
    // Compared exactly: the angles have to come back bit for bit.
    EXPECT_EQ(std::tie(ra, rb, rc, rd), std::make_tuple(a, b, c, d));
    uint16_t len = 0;
    Kxi_GetPrimtivePolygonArrange(m, sph, 0, &len);
    EXPECT_EQ(len, 5 * 7); // one corner count per face of the 5 x 7 grid

    // Section points cross in the display unit and keep their values.
    Kxi_SetUnit(KX_UNIT_CM);
    int32_t pull = Kxi_CreateShape(m, KX_SHAPE_EXTRUSION);
    float pts[] = {0, 0, 10, 0, 10, 5, 0, 5};
    int32_t flags[] = {0, 1, 0, 1};
    ASSERT_EQ(Kxi_SetPullParameter(m, pull, 1, 4, pts, flags), 0);
    int32_t count = 0, section = 0, back[4];
    float got[8];
    Kxi_GetPullPointNum(m, pull, &count);
    ASSERT_EQ(count, 4);
    Kxi_GetPullParameter(m, pull, &section, count, got, back);
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(got[i], pts[i]);
    EXPECT_EQ(back[1], 1);
    Kxi_SetUnit(KX_UNIT_MM);
    Kxi_GetPullParameter(m, pull, &section, count, got, back);
    // got[2] is the x of the second point, written as 10 in centimetres and now read in
    // millimetres.
    EXPECT_FLOAT_EQ(got[2], 100);

    // Writes for another kind are refused; bad records too.
    EXPECT_LT(Kxi_SetPullParameter(m, sph, 1, 4, pts, flags), 0);
    // Two points enclose no area, so they are no outline.
    EXPECT_LT(Kxi_SetPullParameter(m, pull, 1, 2, pts, flags), 0);
    EXPECT_LT(Kxi_SetWallParameter(m, pull, 5, &a, &a, &a, &a, 0, 0), 0);
}

TEST_F(Engine, PolyhedronMeshAndFaceFlip) {
    int32_t m = Kxi_CreateModel();
    int32_t s = Kxi_CreateShape(m, KX_SHAPE_POLYHEDRON);
    int32_t n = Kxi_Poly2GetVertexComponentSize(m, s, 1);
    ASSERT_EQ(n, 8);
    std::vector<float> v(n * 3);
    // The size argument is in bytes, three 4-byte floats per vertex, while the result counts
    // vertices.
    EXPECT_EQ(Kxi_Poly2GetVertexComponentEx(m, s, 1, 1, n * 12, v.data(), 0), n);
    ASSERT_EQ(Kxi_Poly2GetFaceNum(m, s), 12);
    uint16_t idx[3];
    int32_t edges = 0;
    Kxi_Poly2GetFace(m, s, 0, idx, &edges);
    // Kept aside because the next read overwrites idx.
    uint16_t before[3] = {idx[0], idx[1], idx[2]};
    // Bit i marks the edge from corner i to the next as hidden. 4 is bit 2, the edge from idx[2]
    // back to idx[0]. The flip swaps the last two corners, so the same edge then runs from idx[0]
    // to idx[1], which is bit 0 and gives 1.
    EXPECT_EQ(edges, 4); // the quad's diagonal is hidden
    ASSERT_EQ(Kxi_ReversPolygonFace(m, s), 0);
    Kxi_Poly2GetFace(m, s, 0, idx, &edges);
    EXPECT_EQ(idx[0], before[0]);
    EXPECT_EQ(idx[1], before[2]);
    EXPECT_EQ(idx[2], before[1]);
    EXPECT_EQ(edges, 1); // the hidden edge is still the diagonal
    Soup soup = Collect(m, s);
    EXPECT_LT(Volume(soup), 0); // turned inside out
}

TEST_F(Engine, DeleteAndMoveShapes) {
    int32_t a = Kxi_CreateModel(), b = Kxi_CreateModel();
    Kxi_CreateShape(a, KX_SHAPE_BOX);
    int32_t s1 = Kxi_CreateShape(a, KX_SHAPE_SPHERE);
    Kxi_SetShapeName(a, s1, "ball");
    int32_t moved = Kxi_MoveShape(a, s1, b);
    // The index is the shape's number in the target model, which was empty; it is not the number
    // it had in the source.
    EXPECT_EQ(moved, 0);
    char name[KX_TEXT_CAPACITY];
    Kxi_GetShapeName(b, moved, name);
    EXPECT_STREQ(name, "ball");
    EXPECT_EQ(Kxi_GetShapeNum(a), 1);
    EXPECT_EQ(Kxi_DeleteShape(a, 0), 0); // the model is left empty
    EXPECT_LT(Kxi_DeleteShape(a, 0), 0);
    EXPECT_LT(Kxi_CreateShape(a, 12), 0);
}

TEST_F(Engine, DividedPartsSplitLongFaces) {
    int32_t m;
    int32_t p = PartWithModel(0, &m);
    int32_t s = Kxi_CreateShape(m, KX_SHAPE_BOX);
    KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{4000, 4000, 100};
    Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
    uint16_t len = 0;
    Kxi_GetPrimtivePolygonArrange(m, s, 0, &len);
    ASSERT_EQ(len, 1);
    Kxi_SetUnit(KX_UNIT_CM); // the length is millimetres in every unit
    // Read as centimetres, 1000 would be 10 m, longer than the 4 m face, and nothing would be
    // split.
    ASSERT_EQ(Kxi_DivideParts(p, 1000), 0);
    Kxi_SetUnit(KX_UNIT_MM);
    Kxi_GetPrimtivePolygonArrange(m, s, 0, &len);
    EXPECT_EQ(len, 16); // the 4 m top split into 1 m squares
    Soup soup = Collect(m, s);
    // Splitting must leave the solid itself unchanged.
    EXPECT_NEAR(Volume(soup), 4000.0 * 4000 * 100, 1e3);
    // A negative length takes the division back, and the top is a single quad again.
    Kxi_DivideParts(p, -1);
    Kxi_GetPrimtivePolygonArrange(m, s, 0, &len);
    EXPECT_EQ(len, 1);
}

TEST_F(Engine, LargeFaceGroupsGoOutInPieces) {
    int32_t m = Kxi_CreateModel();
    int32_t s = Kxi_CreateShape(m, KX_SHAPE_SPHERE);
    float a = 90, b = -90, c = 0, d = 360;
    // 200 x 400 gives 80000 polygons, more than a 16-bit count can hold, so one group could not
    // describe them.
    ASSERT_EQ(Kxi_SetSphereParameter(m, s, 200, 400, &a, &b, &c, &d, 1), 0);
    int32_t groups = Kxi_GetPrimitiveListNum(m, s);
    EXPECT_GT(groups, 1);
    // Summed in an int because the total exceeds the uint16_t range of the per-group counts.
    int polygons = 0;
    for (int32_t l = 0; l < groups; ++l) {
        uint16_t nv = 0, count = 0, len = 0;
        Kxi_GetPrimitiveArrange(m, s, l, &nv, nullptr, nullptr, nullptr);
        EXPECT_LE(nv, 32000);
        Kxi_GetPrimtivePolygonArrange(m, s, l, &len);
        std::vector<uint16_t> poly(len);
        Kxi_GetPrimtivePolygon(m, s, l, &count, poly.data());
        polygons += count;
    }
    EXPECT_EQ(polygons, 200 * 400); // nothing is lost at the cuts
    // Collect welds across groups, so a crack between two pieces would show up as unmatched edges.
    EXPECT_TRUE(Closed(Collect(m, s)));
}

namespace {

// A solid from a fixture outline against the volume worked out by hand, as a fraction of the
// shape's size box. Revolutions keep the unit frame (radius 0.5 at the widest point); extrusions
// fit the outline's box across and sweeps fit the whole solid's box.
struct Exact {
    const char* name;
    int kind;
    std::vector<float> outline; // (x, y) pairs
    std::vector<KxVec3> route;  // sweeps only
    int div;                    // revolutions only
    // Degrees, used for revolutions like div; the other rows leave them 0.
    float start, end;
    double fraction;
};

constexpr double kPi = 3.14159265358979323846;

// Area of the regular n-gon inscribed in a circle of radius r: the turn is cut into n chords.
double Inscribed(int n, double r, double turn = 2 * kPi) {
    // Each chord spans turn / n and adds a triangle of r² / 2 · sin(turn / n). For n = 24 and r =
    // 0.5 that is 3 · sin 15° = 0.7765, against 0.7854 for the true circle; the test's 1e-4
    // tolerance tells them apart.
    return n * r * r / 2 * std::sin(turn / n);
}

// Reverses the order of the points but keeps x before y: {1, 2, 3, 4, 5, 6} becomes {5, 6, 3, 4,
// 1, 2}.
std::vector<float> Reversed(std::vector<float> p) {
    std::vector<float> out;
    for (size_t i = p.size(); i >= 2; i -= 2) {
        out.push_back(p[i - 2]);
        out.push_back(p[i - 1]);
    }
    return out;
}

const std::vector<float> kRect = {0, 0, 400, 0, 400, 600, 0, 600};
// The repeated first point makes this a closed loop off the axis, so revolving it leaves a hollow
// tube. The same four points without the repeat are joined to the axis and give a full cylinder,
// which a row below tests.
const std::vector<float> kBand = {200, 0, 400, 0, 400, 600, 200, 600, 200, 0};
const std::vector<float> kSquare = {-50, -50, 50, -50, 50, 50, -50, 50};
// The route is the centre line of a 100 wide section, so the outer side of the bend adds 50 to
// each leg: 1000 becomes 1050 and 600 becomes 650. The height is the section's 100.
const double kLBox = 1050.0 * 1050 * 100, kShortLBox = 1050.0 * 650 * 100;

std::vector<Exact> ExactCases() {
    // Half the height of a hexagon with radius 1. Its area 3√3 / 2 over its box 2 x √3 gives the
    // 0.75 expected below.
    const double h = std::sqrt(3.0) / 2;
    return {
        {"revolved rectangle is a cylinder", 6, kRect, {}, 24, 0, 360, Inscribed(24, 0.5)},
        {"revolved rectangle wound the other way", 6, Reversed(kRect), {}, 24, 0, 360,
         Inscribed(24, 0.5)},
        {"revolved closed band is a tube", 6, kBand, {}, 24, 0, 360,
         Inscribed(24, 0.5) - Inscribed(24, 0.25)},
        {"revolved closed band wound the other way", 6, Reversed(kBand), {}, 24, 0, 360,
         Inscribed(24, 0.5) - Inscribed(24, 0.25)},
        {"open outline off the axis joins the axis at its ends", 6,
         {200, 0, 400, 0, 400, 600, 200, 600}, {}, 24, 0, 360, Inscribed(24, 0.5)},
        {"revolved triangle is a cone", 6, {0, 0, 400, 0, 0, 600}, {}, 32, 0, 360,
         Inscribed(32, 0.5) / 3},
        {"half turn of a rectangle with cut faces", 6, kRect, {}, 12, 0, 180,
         Inscribed(12, 0.5, kPi)},
        {"quarter turn of a closed band with cut faces", 6, kBand, {}, 8, 90, 180,
         Inscribed(8, 0.5, kPi / 2) - Inscribed(8, 0.25, kPi / 2)},
        {"extruded triangle", 7, {0, 0, 400, 0, 0, 300}, {}, 0, 0, 0, 0.5},
        {"extruded triangle wound clockwise", 7, {0, 0, 0, 300, 400, 0}, {}, 0, 0, 0, 0.5},
        {"extruded hexagon", 7, {-1, 0, -0.5f, -(float)h, 0.5f, -(float)h, 1, 0, 0.5f, (float)h,
                                  -0.5f, (float)h}, {}, 0, 0, 0, 0.75},
        {"extruded square ending on its first point", 7,
         {0, 0, 100, 0, 100, 100, 0, 100, 0, 0}, {}, 0, 0, 0, 1.0},
        {"square swept along a straight path", 8, kSquare, {{0, 0, 0}, {500, 0, 0}, {1000, 0, 0}},
         0, 0, 0, 1.0},
        {"square swept along an L", 8, kSquare, {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, 0, 0,
         0, 100.0 * 100 * 2000 / kLBox},
        {"square wound clockwise swept along an L", 8, Reversed(kSquare),
         {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, 0, 0, 0, 100.0 * 100 * 2000 / kLBox},
        {"square swept along an L with unequal legs", 8, kSquare,
         {{0, 0, 0}, {1000, 0, 0}, {1000, 600, 0}}, 0, 0, 0, 100.0 * 100 * 1600 / kShortLBox},
    };
}

void PrintTo(const Exact& c, std::ostream* os) {
    *os << c.name;
}

class Volumes : public Engine, public ::testing::WithParamInterface<Exact> {};

} // namespace

TEST_P(Volumes, SolidsMatchTheirExactVolume) {
    const Exact& c = GetParam();
    int32_t m = Kxi_CreateModel();
    int32_t s = Kxi_CreateShape(m, c.kind);
    ASSERT_GE(s, 0);
    KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{1000, 2000, 3000};
    ASSERT_EQ(Kxi_SetShapeOffset(m, s, &pos, &rot, &size), 0);
    // The setters take a number of points, and the outline holds two floats for each.
    int32_t n = int32_t(c.outline.size() / 2);
    if (c.kind == 6)
        ASSERT_EQ(Kxi_SetRevolveParameter(m, s, c.div, &c.start, &c.end, 0, 1, n,
                                          c.outline.data(), nullptr),
                  0);
    else if (c.kind == 7)
        ASSERT_EQ(Kxi_SetPullParameter(m, s, 1, n, c.outline.data(), nullptr), 0);
    else
        ASSERT_EQ(Kxi_SetSweepParameter(m, s, 1, int32_t(c.route.size()), c.route.data(), nullptr,
                                        n, c.outline.data(), nullptr),
                  0);
    Soup soup = Collect(m, s);
    // Checked ahead of the volume, which means nothing for an open shell.
    EXPECT_TRUE(Closed(soup));
    EXPECT_EQ(NormalsAgainstWinding(soup), 0);
    EXPECT_NEAR(Volume(soup) / 6e9, c.fraction, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Volumes, ::testing::ValuesIn(ExactCases()),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum((unsigned char)ch))
                                     ch = '_';
                             return n;
                         });

// The box of a shape is in world space: its part's placement (moved and turned) applies on top
// of its own offset; a model that no part holds keeps its own frame.
TEST_F(Engine, AShapesBoxTakesThePlacementOfThePartThatHoldsIt) {
    const int32_t part = Kxi_CreateChildParts(0);
    // The shape alone spans x -400 to 600 and y -100 to 100. The part's turn maps (x, y) to (-y,
    // x), giving -100 to 100 and -400 to 600, and its position then adds 1000, 2000 and 3000.
    // Moving before turning would give a different box.
    KxVec3 ppos{1000, 2000, 3000}, prot{0, 0, 90}, psize{1, 1, 1};
    ASSERT_EQ(Kxi_SetPartsOffset(part, &ppos, &prot, &psize), 0);
    const int32_t held = Kxi_CreateModel(), loose = Kxi_CreateModel();
    Kxi_AddModel(part, held);
    KxVec3 pos{100, 0, 50}, rot{0, 0, 0}, size{1000, 200, 300};
    // Both models get the same shape as their first, number 0, so the part's placement is the one
    // difference between the two results.
    for (int32_t m : {held, loose}) {
        const int32_t s = Kxi_CreateShape(m, KX_SHAPE_BOX);
        Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
    }
    KxVec3 lo, hi;
    Kxi_GetShapeBoundary(held, 0, 0, &lo);
    Kxi_GetShapeBoundary(held, 0, 1, &hi);
    EXPECT_VEC(lo, 900, 1600, 3050);
    EXPECT_VEC(hi, 1100, 2600, 3350);
    Kxi_GetShapeBoundary(loose, 0, 0, &lo);
    Kxi_GetShapeBoundary(loose, 0, 1, &hi);
    EXPECT_VEC(lo, -400, -100, 50);
    EXPECT_VEC(hi, 600, 100, 350);
}
