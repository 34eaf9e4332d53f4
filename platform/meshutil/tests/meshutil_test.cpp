// The polygon utilities: triangulation of polygons with holes (exact area, nothing in the holes),
// hole cutting, regions, closed extrusions and the result protocol.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "meshutil/meshutil.h"
#include "tlos/dynlib.h"

namespace {

struct V3 {
    double x, y, z;
};
using Contour = std::vector<V3>;

// One result polygon copied out of the library. sources holds one entry per vertex, and bit j of
// edges describes the edge from vertex j to vertex j + 1: a set bit marks a cut, a clear bit an
// edge of a given contour.
struct Poly {
    std::vector<V3> v;
    std::vector<int> sources;
    uint8_t edges;
};

// Packs the points as x, y, z triples, the layout the Mut_ calls read. The result is three times
// as long as the contour, so callers pass the point count separately.
std::vector<double> Flat(const Contour& c) {
    std::vector<double> out;
    for (const V3& p : c)
        out.insert(out.end(), {p.x, p.y, p.z});
    return out;
}

// The ccw flag holds only for x0 < x1 and y0 < y1. Reversing keeps the same corners but makes (x0,
// y1) the first one.
Contour Rect(double x0, double y0, double x1, double y1, bool ccw = true) {
    Contour c{{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    if (!ccw)
        std::reverse(c.begin(), c.end());
    return c;
}

Contour Transformed(Contour c, double angle) {
    // Tilted about the x axis and lifted, so that no plane is a coordinate plane.
    for (V3& p : c) {
        // Both new coordinates are worked out from the old p before it is overwritten; assigning
        // p.y first would feed the rotated value into z. Rotation and shift keep lengths and
        // areas, so expected areas can be taken from the flat shapes.
        const double y = p.y * std::cos(angle) - p.z * std::sin(angle);
        const double z = p.y * std::sin(angle) + p.z * std::cos(angle) + 500;
        p = {p.x + 7, y, z};
    }
    return c;
}

// Reads out all polygons and then clears the library, so input has to be given again before
// another read. The checks are EXPECT because gtest's ASSERT macros need a function returning
// void.
std::vector<Poly> ReadResults() {
    EXPECT_EQ(Mut_BeginResult(), 1);
    int32_t m = -1, total = -1;
    EXPECT_EQ(Mut_GetPolygonNum(&m), 1);
    // Index -2 asks for the vertex total over all polygons, which sizes the shared arrays; indices
    // from 0 ask for a single polygon, as in the loop below.
    EXPECT_EQ(Mut_GetVertexNum(-2, &total), 1);
    std::vector<double> pts(3 * static_cast<std::size_t>(total));
    std::vector<int32_t> sources(static_cast<std::size_t>(total)),
        ends(static_cast<std::size_t>(m));
    std::vector<uint8_t> flags(static_cast<std::size_t>(m));
    EXPECT_EQ(Mut_GetPolygons(pts.data(), nullptr, nullptr, nullptr, sources.data(), ends.data(),
                              flags.data(), nullptr, nullptr),
              1);
    std::vector<Poly> out;
    int start = 0;
    for (int i = 0; i < m; ++i) {
        int32_t n = 0;
        EXPECT_EQ(Mut_GetVertexNum(i, &n), 1);
        // ends is cumulative: two triangles give 3 and 6, so polygon 1 owns vertices 3 to 5. The
        // difference from the previous end must agree with the count reported for that polygon.
        EXPECT_EQ(ends[i] - start, n);
        Poly p{{}, {}, flags[i]};
        for (int k = start; k < ends[i]; ++k) {
            p.v.push_back({pts[3 * k], pts[3 * k + 1], pts[3 * k + 2]});
            p.sources.push_back(sources[k]);
        }
        start = ends[i];
        out.push_back(std::move(p));
    }
    Mut_Clear();
    return out;
}

V3 Sub(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 Cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The vector area of a polygon: its length is the area, its direction the winding's normal.
V3 VectorArea(const std::vector<V3>& v) {
    V3 s{0, 0, 0};
    // Fans out from vertex 0. Fan triangles that turn backwards at a reflex corner subtract, so
    // concave and bridged polygons also come out with their net area. Writing i + 1 < size keeps
    // an empty polygon from wrapping the unsigned count, and fewer than three vertices give zero.
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        const V3 c = Cross(Sub(v[i], v[0]), Sub(v[i + 1], v[0]));
        s = {s.x + c.x / 2, s.y + c.y / 2, s.z + c.z / 2};
    }
    return s;
}

// Shoelace sum over x and y that ignores z. The absolute value drops the winding, so holes given
// in either sense can be subtracted from the outline.
double PlanArea(const Contour& c) {
    double s = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const V3& a = c[i];
        const V3& b = c[(i + 1) % c.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return std::fabs(s) / 2;
}

// Counts crossings of a ray towards +x. Comparing with a strict > on both ends counts a vertex
// shared by two edges consistently and skips horizontal edges, so the division never meets a zero
// height.
bool InsidePlan(const Contour& c, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
        if ((c[i].y > y) != (c[j].y > y) &&
            x < (c[j].x - c[i].x) * (y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
            in = !in;
    return in;
}

// Starts from a cleared library, since state is kept between Mut_ calls and an earlier case's
// faces or holes would otherwise mix in. A failing ASSERT leaves only this helper, not the test
// that called it.
void GiveOutline(const Contour& outer, const std::vector<Contour>& holes) {
    Mut_Clear();
    Mut_SetOption(0);
    const auto o = Flat(outer);
    ASSERT_EQ(Mut_SetOutline(static_cast<int32_t>(outer.size()), o.data(), nullptr, nullptr,
                             nullptr, nullptr, nullptr),
              1);
    for (const Contour& h : holes) {
        const auto f = Flat(h);
        ASSERT_EQ(Mut_AddHole(static_cast<int32_t>(h.size()), f.data()), 1);
    }
}

struct Case {
    const char* name;
    Contour outer;
    std::vector<Contour> holes;
};

std::vector<Case> Cases() {
    // A comb: a concave outline with deep slots.
    Contour comb{{0, 0, 0}, {100, 0, 0}, {100, 60, 0}};
    // Walks the top edge from right to left to keep the outline counter-clockwise. For k = 4 the
    // slot runs from x = 95 to 85 and down to y = 20. Five slots of 10 by 40 leave 6000 - 2000 =
    // 4000.
    for (int k = 4; k >= 0; --k) {
        const double x = 20.0 * k;
        comb.push_back({x + 15, 60, 0});
        comb.push_back({x + 15, 20, 0});
        comb.push_back({x + 5, 20, 0});
        comb.push_back({x + 5, 60, 0});
    }
    comb.push_back({0, 60, 0});
    Contour star;
    // Radii alternate between 100 and 40, which makes every second vertex reflex. The star's edges
    // stay about 32.8 from the centre, so the square hole, whose corners lie at about 28.3, fits
    // wholly inside.
    for (int k = 0; k < 10; ++k) {
        const double a = k * std::numbers::pi / 5, r = k % 2 ? 40 : 100;
        star.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    std::vector<Contour> grid;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            // Cells repeat every 40 units and each hole spans 20, so neighbours never touch. The
            // 12 squares of 400 and 13 diamonds of 200 leave 40000 - 7400 = 32600.
            const double x = 10 + 40.0 * i, y = 10 + 40.0 * j;
            if ((i + j) % 2)
                grid.push_back(Rect(x, y, x + 20, y + 20));
            else // a diamond, whose rightmost point sits level with the square holes' middles
                grid.push_back(
                    {{x + 10, y, 0}, {x + 20, y + 10, 0}, {x + 10, y + 20, 0}, {x, y + 10, 0}});
        }
    // A concave hole, listed clockwise, with area 400 + 300 = 700. Its inner corner at (30, 30) is
    // where a triangle could wrongly reach across.
    Contour lHole{{20, 20, 0}, {20, 60, 0}, {30, 60, 0}, {30, 30, 0}, {60, 30, 0}, {60, 20, 0}};
    return {
        {"square with a hole", Rect(0, 0, 100, 100), {Rect(40, 40, 60, 60, false)}},
        {"holes given counter-clockwise",
         Rect(0, 0, 100, 100, false),
         {Rect(10, 10, 30, 30), Rect(50, 10, 90, 30)}},
        {"holes in a row sharing a rightmost x",
         Rect(0, 0, 200, 100),
         {Rect(20, 20, 60, 80), Rect(100, 20, 140, 40), Rect(100, 60, 140, 80),
          Rect(160, 45, 180, 55)}},
        {"L-shaped hole", Rect(0, 0, 100, 100), {lHole}},
        {"comb without holes", comb, {}},
        {"star with a hole", star, {Rect(-20, -20, 20, 20)}},
        {"hole beside a slot of the comb", comb, {Rect(2, 5, 98, 15)}},
        {"grid of squares and diamonds", Rect(0, 0, 200, 200), grid},
    };
}

} // namespace

// Area alone could hide an overlap that makes up for a gap, so each triangle's winding and
// centroid are checked as well, and the unmarked edges are measured against the contours.
TEST(Meshutil, TriangulatesPolygonsWithHolesToTheExactArea) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        GiveOutline(c.outer, c.holes);
        ASSERT_EQ(Mut_CutHoles(), 1);
        ASSERT_EQ(Mut_Triangulate(), 1);
        const std::vector<Poly> tris = ReadResults();
        double expected = PlanArea(c.outer);
        for (const Contour& h : c.holes)
            expected -= PlanArea(h);
        auto ringLength = [](const Contour& r) {
            double l = 0;
            for (std::size_t i = 0; i < r.size(); ++i) {
                const V3 d = Sub(r[(i + 1) % r.size()], r[i]);
                l += std::sqrt(Dot(d, d));
            }
            return l;
        };
        double perimeter = ringLength(c.outer);
        for (const Contour& h : c.holes)
            perimeter += ringLength(h);

        // One case gives its outline clockwise, and its triangles then have a negative z area.
        // Multiplying by the outline's sign lets the same positive check serve both senses.
        const double outerSense = VectorArea(c.outer).z > 0 ? 1 : -1;
        double area = 0, unmarked = 0;
        for (const Poly& t : tris) {
            ASSERT_EQ(t.v.size(), 3u);
            const double a = VectorArea(t.v).z * outerSense;
            EXPECT_GT(a, 0) << "every triangle keeps the outline's winding";
            area += a;
            const double cx = (t.v[0].x + t.v[1].x + t.v[2].x) / 3;
            const double cy = (t.v[0].y + t.v[1].y + t.v[2].y) / 3;
            EXPECT_TRUE(InsidePlan(c.outer, cx, cy));
            for (const Contour& h : c.holes)
                EXPECT_FALSE(InsidePlan(h, cx, cy));
            for (int j = 0; j < 3; ++j) {
                const V3 p = t.v[j], q = t.v[(j + 1) % 3];
                // The shift binds tighter than &, so this tests bit j. A cut borders two triangles
                // and is marked in both, while a contour edge borders one. The unmarked lengths
                // therefore add up to the perimeter, 400 + 80 = 480 for the square with a hole.
                if (!(t.edges >> j & 1)) {
                    const V3 d = Sub(q, p);
                    unmarked += std::sqrt(Dot(d, d));
                }
            }
        }
        EXPECT_NEAR(area, expected, 1e-9 * expected);
        EXPECT_NEAR(unmarked, perimeter, 1e-9 * perimeter)
            << "exactly the cuts are marked: the given contours' edges are not";
    }
}

TEST(Meshutil, HolesMayCrossTheOutlineOrOneAnother) {
    struct Clip {
        const char* name;
        std::vector<Contour> holes;
        double area;
        int polygons; // faces left when cut without triangulating
    };
    // Only the part of a hole inside the 100 by 100 cell counts, and overlaps count once. The
    // window removes 20 * 40 = 800, the overlapping pair 1600 + 1600 - 400 = 2800, and the band
    // 100 * 20 = 2000.
    const Clip cases[] = {
        {"window across the cell's edge", {Rect(80, 20, 120, 60)}, 10000 - 800, 1},
        {"hole outside", {Rect(200, 0, 300, 100)}, 10000, 1},
        {"overlapping holes", {Rect(10, 10, 50, 50), Rect(30, 30, 70, 70)}, 10000 - 2800, 1},
        {"a band cutting the cell in two", {Rect(-10, 40, 110, 60)}, 10000 - 2000, 2},
        {"a hole over everything", {Rect(-1, -1, 101, 101)}, 0, 0},
    };
    for (const Clip& c : cases) {
        SCOPED_TRACE(c.name);
        GiveOutline(Rect(0, 0, 100, 100), c.holes);
        ASSERT_EQ(Mut_CutHoles(), 1);
        EXPECT_EQ(ReadResults().size(), static_cast<std::size_t>(c.polygons));
        // ReadResults has cleared the library, so the same input is given again for the
        // triangulated run. For the hole over everything no triangles come back and the area stays
        // 0.
        GiveOutline(Rect(0, 0, 100, 100), c.holes);
        Mut_CutHoles();
        Mut_Triangulate();
        double area = 0;
        for (const Poly& t : ReadResults()) {
            EXPECT_GT(VectorArea(t.v).z, 0);
            area += VectorArea(t.v).z;
        }
        EXPECT_NEAR(area, c.area, 1e-6);
    }
}

TEST(Meshutil, TriangulatesInAnyPlane) {
    // A quarter turn stands the face upright, where its projection onto x and y has no area. At
    // 2.5 the cosine is negative, so the normal points downwards.
    for (const double angle : {0.7, std::numbers::pi / 2, 2.5}) {
        SCOPED_TRACE(angle);
        const Contour outer = Transformed(Rect(0, 0, 100, 100), angle);
        const Contour hole = Transformed(Rect(20, 20, 50, 70, false), angle);
        GiveOutline(outer, {hole});
        Mut_CutHoles();
        Mut_Triangulate();
        // The sign of z says nothing reliable about a tilted face. Winding is judged against the
        // outline's own normal instead, and area by the length of the vector.
        const V3 n = VectorArea(outer);
        double area = 0;
        for (const Poly& t : ReadResults()) {
            const V3 a = VectorArea(t.v);
            EXPECT_GT(Dot(a, n), 0);
            area += std::sqrt(Dot(a, a));
        }
        EXPECT_NEAR(area, 10000 - 1500, 1e-6);
    }
}

TEST(Meshutil, CutHolesGivesOneBridgedPolygonPerFace) {
    GiveOutline(Rect(0, 0, 100, 100), {Rect(40, 40, 60, 60), Rect(10, 10, 20, 20)});
    ASSERT_EQ(Mut_CutHoles(), 1);
    const std::vector<Poly> polys = ReadResults();
    ASSERT_EQ(polys.size(), 1u);
    // Joining a hole repeats one outline vertex and the hole vertex it meets, so a four-point hole
    // adds six: 4 + 2 * 6 = 16 in all.
    EXPECT_EQ(polys[0].v.size(), 4u + 2 * (4 + 2)) << "each hole adds its points and a bridge";
    // Each bridge is walked once out and once back, so its two passes cancel and only the holes
    // reduce the area.
    EXPECT_NEAR(VectorArea(polys[0].v).z, 10000 - 400 - 100, 1e-9);
    // Holes are numbered after the outline in the order given.
    std::vector<int> sources = polys[0].sources;
    // Bridge ends appear twice, and unique drops only adjacent repeats, hence the sort. What
    // remains is 0 to 3 for the outline, 4 to 7 for the first hole and 8 to 11 for the second.
    std::sort(sources.begin(), sources.end());
    sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
    EXPECT_EQ(sources, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    // A single face without triangulation comes back as it was given.
    Mut_Clear();
    const auto tri = Flat({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}});
    const double normals[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    const double uv[6] = {0, 0, 1, 0, 0, 1};
    ASSERT_EQ(Mut_SetPolygon(3, tri.data(), nullptr, normals, uv, nullptr, 1), 1);
    ASSERT_EQ(Mut_Triangulate(), 1);
    ASSERT_EQ(Mut_BeginResult(), 1);
    // Sized for exactly one triangle: three vertices with two texture coordinates and three normal
    // components each. The arrays that are not wanted are passed as null.
    double gotUv[6], gotN[9];
    ASSERT_EQ(
        Mut_GetPolygons(nullptr, nullptr, gotN, gotUv, nullptr, nullptr, nullptr, nullptr, nullptr),
        1);
    EXPECT_EQ(gotN[2], 1.0);
    double uvSum = 0;
    for (double u : gotUv)
        uvSum += u;
    // The sum does not depend on which vertex comes first, so the triangle may come back rotated.
    EXPECT_EQ(uvSum, 2.0) << "texture coordinates travel with their vertices";
}

TEST(Meshutil, RegionsOfSeveralFacesTakeTheirHoles) {
    // Outlines: A, an island inside A's hole, and B beside A. Holes: A's, one inside the island
    // (which A's outline holds too) and one in B.
    Mut_Clear();
    // B is the one clockwise outline, so its triangles have negative z and gather in down, apart
    // from those of A and the island.
    const Contour a = Rect(0, 0, 100, 100), island = Rect(40, 40, 60, 60),
                  b = Rect(200, 0, 250, 50, false);
    const std::vector<Contour> holes{Rect(20, 20, 80, 80), Rect(45, 45, 55, 55),
                                     Rect(210, 10, 220, 20)};
    auto fa = Flat(a), fi = Flat(island), fb = Flat(b);
    ASSERT_EQ(Mut_SetRegionOutline(4, fa.data(), nullptr, nullptr, nullptr, nullptr, nullptr), 1);
    for (auto* f : {&fi, &fb})
        ASSERT_EQ(Mut_AddRegionContour(4, f->data(), nullptr, nullptr, nullptr, nullptr, nullptr),
                  1);
    // The region's contours are all added before it is built and ended, and the holes follow once
    // the faces exist. The holes name no face; the areas below show which face each one was cut
    // from.
    ASSERT_EQ(Mut_BuildRegion(), 1);
    ASSERT_EQ(Mut_EndRegion(), 1);
    for (const Contour& h : holes) {
        auto fh = Flat(h);
        ASSERT_EQ(Mut_AddHole(4, fh.data()), 1);
    }
    Mut_SetOption(0);
    ASSERT_EQ(Mut_CutHoles(), 1);
    ASSERT_EQ(Mut_Triangulate(), 1);
    double up = 0, down = 0;
    for (const Poly& t : ReadResults()) {
        const double z = VectorArea(t.v).z;
        (z > 0 ? up : down) += z;
    }
    // A loses its 60 by 60 hole, and the island adds 400 less its own 100, giving 6700. B gives
    // 2500 - 100, counted negative.
    EXPECT_NEAR(up, 10000 - 3600 + 400 - 100, 1e-9);
    EXPECT_NEAR(down, -(2500 - 100), 1e-9) << "a face keeps the winding of its own outline";
}

TEST(Meshutil, ExtrusionMakesAClosedOutwardSolid) {
    // Sweeping down instead of up swaps which cap faces outwards. The volume must stay positive
    // both ways.
    for (const double dir : {1.0, -1.0}) {
        SCOPED_TRACE(dir);
        GiveOutline(Rect(0, 0, 100, 50), {Rect(20, 10, 40, 30)});
        Mut_CutHoles();
        const double direction[3] = {0, 0, dir};
        ASSERT_EQ(Mut_Extrude(direction, 30, 4, 0), 1);
        const std::vector<Poly> polys = ReadResults();
        // Divergence theorem: the volume from the outward faces.
        double volume = 0;
        // Counts directed edges. Coordinates are rounded to millionths and kept as integers, so
        // that tiny floating-point differences between two faces do not split one edge into two
        // keys.
        std::map<std::array<long, 6>, int> edges;
        auto key = [](V3 p, V3 q) {
            return std::array<long, 6>{std::lround(p.x * 1e6), std::lround(p.y * 1e6),
                                       std::lround(p.z * 1e6), std::lround(q.x * 1e6),
                                       std::lround(q.y * 1e6), std::lround(q.z * 1e6)};
        };
        for (const Poly& p : polys) {
            const V3 a = VectorArea(p.v);
            // The vector area dotted with any point of a flat face, over 3, is the signed volume
            // of the cone from the origin. Outward faces sum to 4600 * 30 = 138000; inward ones
            // would give the negative.
            volume += Dot(a, p.v[0]) / 3;
            if (p.v.size() == 4) {
                EXPECT_EQ(p.edges, 0) << "a side shares no flat surface with its neighbours";
            }
            for (std::size_t i = 0; i < p.v.size(); ++i)
                ++edges[key(p.v[i], p.v[(i + 1) % p.v.size()])];
        }
        EXPECT_NEAR(volume, (5000 - 400) * 30, 1e-6);
        for (const auto& [k, count] : edges) {
            // In a closed solid each directed edge is matched by its reverse from the neighbouring
            // face, equally often. A cap's bridge runs both ways within one polygon and so matches
            // itself.
            const std::array<long, 6> back{k[3], k[4], k[5], k[0], k[1], k[2]};
            EXPECT_EQ(edges.count(back) ? edges.at(back) : 0, count) << "an edge without its twin";
        }
    }
    Mut_Clear();
    const double zero[3] = {0, 0, 0};
    EXPECT_EQ(Mut_Extrude(zero, 10, 4, 0), 0) << "nothing to sweep";
}

TEST(Meshutil, ResultProtocolAndBadInput) {
    Mut_Clear();
    int32_t n = -1;
    // Results can be read only after Mut_BeginResult succeeds, and that in turn fails while there
    // are no faces.
    EXPECT_EQ(Mut_GetPolygonNum(&n), 0) << "no results before they are begun";
    EXPECT_EQ(Mut_BeginResult(), 0);
    EXPECT_EQ(Mut_Triangulate(), 0);
    const double two[6] = {0, 0, 0, 1, 1, 1};
    EXPECT_EQ(Mut_SetOutline(2, two, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(Mut_SetPolygon(3, nullptr, nullptr, nullptr, nullptr, nullptr, 0), 0);
    const double notANumber[9] = {0, 0, 0, 1, 0, 0, std::nan(""), 1, 0};
    EXPECT_EQ(Mut_SetPolygon(3, notANumber, nullptr, nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(Mut_AddHole(3, notANumber), 0);
    GiveOutline(Rect(0, 0, 1, 1), {});
    Mut_Triangulate();
    Mut_BeginResult();
    EXPECT_EQ(Mut_GetPolygonNum(&n), 1);
    // A square without holes makes two triangles, so the valid indices are 0 and 1 and the query
    // for 2 just below must fail.
    EXPECT_EQ(n, 2);
    EXPECT_EQ(Mut_GetVertexNum(2, &n), 0);
    EXPECT_EQ(Mut_GetPolygonNum(nullptr), 0);
}

TEST(Meshutil, OffsetMovesContoursToTheRight) {
    const double ccw[8] = {0, 0, 10, 0, 10, 10, 0, 10};
    double out[8];
    // Right of the direction of travel is outside for a counter-clockwise contour, so a positive
    // distance grows it and a negative one shrinks it.
    ASSERT_EQ(Mut_OffsetPolygon(out, ccw, 4, 1), 1);
    const double grown[8] = {-1, -1, 11, -1, 11, 11, -1, 11};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(out[i], grown[i], 1e-12);
    double in[8] = {0, 0, 10, 0, 10, 10, 0, 10};
    // Input and output are the same array here. Each corner depends on its neighbours' original
    // positions, so overwriting them too early would spoil the later corners.
    ASSERT_EQ(Mut_OffsetPolygon(in, in, 4, -2), 1);
    const double shrunk[8] = {2, 2, 8, 2, 8, 8, 2, 8};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(in[i], shrunk[i], 1e-12);
    // The vertex at (5, 0) lies on a straight run, where the two offset edges are parallel and
    // have no single crossing point. It must simply move sideways to (5, -1).
    const double straight[8] = {0, 0, 5, 0, 10, 0, 5, 5};
    ASSERT_EQ(Mut_OffsetPolygon(out, straight, 4, 1), 1);
    EXPECT_NEAR(out[2], 5, 1e-12);
    EXPECT_NEAR(out[3], -1, 1e-12);
    EXPECT_EQ(Mut_OffsetPolygon(out, ccw, 2, 1), 0);
}

TEST(Meshutil, BindsByOrdinal) {
    platform::HMODULE lib = platform::LoadLibrary("Meshutil.dll");
    ASSERT_NE(lib, nullptr) << platform::DynlibLastError();
    // Comparing addresses shows that each ordinal leads to the very function linked into this
    // test, which a mere non-null check would not. Callers that bind by number depend on these
    // pairs staying fixed.
    const std::pair<std::uint16_t, void*> ordinals[] = {
        {4, reinterpret_cast<void*>(&Mut_GetVertexNum)},
        {5, reinterpret_cast<void*>(&Mut_GetPolygonNum)},
        {7, reinterpret_cast<void*>(&Mut_GetPolygons)},
        {41, reinterpret_cast<void*>(&Mut_EndRegion)},
        {43, reinterpret_cast<void*>(&Mut_Clear)},
        {70, reinterpret_cast<void*>(&Mut_SetOption)},
        {71, reinterpret_cast<void*>(&Mut_SetOutline)},
        {72, reinterpret_cast<void*>(&Mut_AddHole)},
        {73, reinterpret_cast<void*>(&Mut_SetRegionOutline)},
        {74, reinterpret_cast<void*>(&Mut_AddRegionContour)},
        {78, reinterpret_cast<void*>(&Mut_SetPolygon)},
        {100, reinterpret_cast<void*>(&Mut_CutHoles)},
        {102, reinterpret_cast<void*>(&Mut_BuildRegion)},
        {150, reinterpret_cast<void*>(&Mut_BeginResult)},
        {151, reinterpret_cast<void*>(&Mut_OffsetPolygon)},
        {152, reinterpret_cast<void*>(&Mut_Extrude)},
        {156, reinterpret_cast<void*>(&Mut_Triangulate)}};
    for (auto [ordinal, address] : ordinals)
        EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, ordinal), address) << ordinal;
    // An ordinal that is not exported yields null instead of some neighbouring function.
    EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, 1), nullptr);
    platform::FreeLibrary(lib);
}
