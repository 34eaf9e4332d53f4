// Shared-edge flags, the polygon utility calls and the face accumulator of the build-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "planbase/buildup/edge_flags.h"
#include "planbase/buildup/support.h"
#include "planbase/buildup/tessellate.h"

using namespace planbase;
using namespace planbase::buildup;

namespace {
// Returns eight points: two counter-clockwise unit squares that meet along x = 1, the second
// raised by lift. The common side runs (1,0) to (1,1) as edge 1 of the first square and back again
// as edge 3 of the second, so a match has to work for opposite directions.
std::vector<MDVector3> TwoSquares(double lift) {
    return {{0, 0, 0},    {1, 0, 0},    {1, 1, 0},    {0, 1, 0},
            {1, 0, lift}, {2, 0, lift}, {2, 1, lift}, {1, 1, lift}};
}
// Expects exactly eight points, since the counts are fixed at four and four. The flags start at
// 0xFF so that a byte the call left unwritten cannot pass for a cleared one.
std::uint8_t FlagsOfPair(const std::vector<MDVector3>& v, int second) {
    const std::int32_t counts[] = {4, 4};
    std::uint8_t flags[2] = {0xFF, 0xFF};
    EXPECT_TRUE(ComputeSharedEdgeFlags(v.data(), counts, 2, flags));
    return second ? flags[1] : flags[0];
}
// Sums the areas of faces packed one after another in pts. PolygonNormal returns twice the area,
// hence the halving, and base moves on by each count to reach the next face's first point. The
// counts must not add up to more than pts holds.
double Area(const std::vector<MDVector3>& pts, const std::vector<std::int32_t>& counts) {
    double area = 0.0;
    std::size_t base = 0;
    for (std::int32_t c : counts) {
        MDVector3 n;
        area += PolygonNormal(&n, pts.data() + base, c) / 2;
        base += static_cast<std::size_t>(c);
    }
    return area;
}
} // namespace

TEST(BuildupEdgeFlags, MarksEdgesWhereOneSurfaceWasDivided) {
    // Bit i stands for edge i, so edge 1 gives 1 << 1 = 0x02 and edge 3 gives 1 << 3 = 0x08.
    EXPECT_EQ(FlagsOfPair(TwoSquares(0), 0), 0x02); // edge 1 of the first
    EXPECT_EQ(FlagsOfPair(TwoSquares(0), 1), 0x08); // edge 3 of the second
    // A step of 0.05 between the squares still counts as one surface and a step of 0.2 does not,
    // so the distance limit lies between the two.
    EXPECT_EQ(FlagsOfPair(TwoSquares(0.05), 0), 0x02);
    EXPECT_EQ(FlagsOfPair(TwoSquares(0.2), 0), 0x00);
    // Touching at a corner only.
    std::vector<MDVector3> corner = TwoSquares(0);
    // The second square now starts at (1,1) and shares that one point with the first, but no
    // stretch of an edge.
    for (int i = 4; i < 8; ++i)
        corner[i].y += 1;
    EXPECT_EQ(FlagsOfPair(corner, 0), 0x00);
    // Tilted by two degrees: not compared.
    std::vector<MDVector3> tilted = TwoSquares(0);
    const double t = std::tan(2 * kPi / 180);
    // Raising the far side by tan(2 degrees), about 0.035, leaves the common edge at z = 0. The
    // height differs by less than the 0.05 accepted above, so it is the angle between the faces
    // that rules the pair out.
    tilted[5].z = tilted[6].z = t;
    EXPECT_EQ(FlagsOfPair(tilted, 0), 0x00);
    const std::int32_t one[] = {4};
    std::uint8_t flag = 0xFF;
    // A lone face has no partner, yet its byte is still written: 0xFF becomes 0.
    ASSERT_TRUE(ComputeSharedEdgeFlags(TwoSquares(0).data(), one, 1, &flag));
    EXPECT_EQ(flag, 0);
}

TEST(BuildupEdgeFlags, EdgesPastTheEighthHaveNoFlag) {
    // Edge 9 of a ten-point face, from (8, 1) back to (0, 0), lies along edge 0 of a triangle.
    std::vector<MDVector3> faces{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0},
                                 {5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}, {8, 1, 0},
                                 {0, 0, 0}, {8, 1, 0}, {9, 9, 0}};
    const std::int32_t counts[] = {10, 3};
    std::uint8_t flags[2];
    ASSERT_TRUE(ComputeSharedEdgeFlags(faces.data(), counts, 2, flags));
    // A face has one byte, which covers edges 0 to 7. Edge 9 has no bit to set, while the triangle
    // on the other side still gets the bit for its edge 0.
    EXPECT_EQ(flags[0], 0);
    EXPECT_EQ(flags[1], 0x01);
}

TEST(BuildupEdgeFlags, ExpandAndPack) {
    const std::uint8_t bytes[] = {0x05};
    MDEdgeFlagTable* table = ExpandEdgeFlags(bytes, 1);
    ASSERT_EQ(table->Count(), 1u);
    // 0x05 is binary 101, so edges 0 and 2 become ones in a block of eight bytes, lowest bit
    // first.
    const std::uint8_t expected[8] = {1, 0, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(table->Block(0), expected, 8));
    FreeEdgeFlags(table);
    // Without source bytes the count of 3 is ignored: the result is a real but empty table, which
    // is released like a filled one.
    table = ExpandEdgeFlags(nullptr, 3);
    EXPECT_EQ(table->Count(), 0u);
    EXPECT_EQ(table->Pointers(), nullptr);
    FreeEdgeFlags(table);
    FreeEdgeFlags(nullptr);
    const std::uint8_t ten[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::uint8_t packed[2] = {};
    // Ten flags spill into a second byte: eight fill packed[0] and the last two take the low bits
    // of packed[1], 0x03. The result is 10, not the two bytes used.
    EXPECT_EQ(PackFlagBits(packed, ten, 10, 0xFF), 10);
    EXPECT_EQ(packed[0], 0xFF);
    EXPECT_EQ(packed[1], 0x03);
    EXPECT_EQ(ReverseBits8(0x01), 0x80);
    // 0000 1011 read backwards is 1101 0000. An uneven pattern like this also shows that the order
    // within each half is reversed.
    EXPECT_EQ(ReverseBits8(0x0B), 0xD0);
}

TEST(BuildupMeshutil, TriangulateAppendsFacesWithChannels) {
    const MDVector3 quad[] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
    const MDPoint2 uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Each list starts with a marker entry, so the checks below can tell appending from
    // overwriting.
    std::vector<MDVector3> pts{{9, 9, 9}};
    std::vector<MDPoint2> coords{{5, 5}};
    std::vector<std::int32_t> counts{7};
    std::vector<std::uint8_t> flags{0x40};
    const int faces =
        TriangulatePolygon(quad, nullptr, uv, 4, &pts, nullptr, &coords, &counts, &flags);
    ASSERT_EQ(faces, 2);
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0], 7);
    EXPECT_EQ(flags.size(), 3u);
    // Faces do not share points: each brings its own run, so two triangles make 1 + 3 + 3 = 7
    // entries.
    EXPECT_EQ(pts.size(), 1u + counts[1] + counts[2]);
    EXPECT_EQ(coords.size(), pts.size());
    // The diagonal is marked as a cut through one face.
    EXPECT_NE(flags[1], 0);
    // Coordinates follow the points: u = x / 2.
    for (std::size_t i = 1; i < pts.size(); ++i)
        EXPECT_DOUBLE_EQ(coords[i].x, pts[i].x / 2);
    // The marker point and marker count are both left out, otherwise Area would step through the
    // points out of phase. The quad measures 2 by 1.
    EXPECT_NEAR(Area({pts.begin() + 1, pts.end()}, {counts.begin() + 1, counts.end()}), 2.0, 1e-9);
    EXPECT_EQ(
        TriangulatePolygon(quad, nullptr, nullptr, 0, &pts, nullptr, nullptr, &counts, &flags), 0);
}

TEST(BuildupMeshutil, TessellateOutlinesOntoAPlane) {
    const MDOutline square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const MDOutline hole{{4, 4}, {4, 6}, {6, 6}, {6, 4}};
    const MDPlane tilted{0, 0, 0, 1};
    std::vector<MDVector3> pts;
    std::vector<std::int32_t> counts;
    std::vector<std::uint8_t> flags;
    // This plane has no z coefficient, so no height can be solved from it and the call fails with
    // -1. With no outlines the same plane is not an error and the result is 0.
    EXPECT_EQ(
        TessellateOutlines(&square, 1, nullptr, 0, &pts, &counts, &flags, false, &tilted, false),
        -1);
    EXPECT_EQ(
        TessellateOutlines(nullptr, 0, nullptr, 0, &pts, &counts, &flags, false, &tilted, false),
        0);
    // A ceiling at 2400 seen from below.
    const MDPlane ceiling{0, 0, 1, -2400};
    // The plane reads z - 2400 = 0 and its own normal points up, yet the faces are expected to
    // look down. The area is 10 * 10 less the 2 * 2 hole, 96.
    const int n =
        TessellateOutlines(&square, 1, &hole, 1, &pts, &counts, &flags, true, &ceiling, true);
    ASSERT_GT(n, 0);
    EXPECT_EQ(static_cast<int>(counts.size()), n);
    EXPECT_EQ(flags.size(), counts.size());
    EXPECT_NEAR(Area(pts, counts), 96.0, 1e-6);
    std::size_t base = 0;
    for (std::int32_t c : counts) {
        MDVector3 normal;
        ASSERT_GT(PolygonNormal(&normal, pts.data() + base, c), 0.0);
        EXPECT_NEAR(normal.z, -1.0, 1e-9);
        base += static_cast<std::size_t>(c);
    }
    for (const MDVector3& p : pts)
        EXPECT_DOUBLE_EQ(p.z, 2400);
    // A second call appends; overlapping outlines unite when merged, and a hole over everything
    // leaves nothing.
    const std::size_t before = counts.size();
    const MDOutline two[] = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                             {{5, 0}, {15, 0}, {15, 10}, {5, 10}}};
    std::vector<MDVector3> merged;
    std::vector<std::int32_t> mergedCounts;
    // The squares overlap for x from 5 to 10, so the union is 100 + 100 - 50 = 150; counting the
    // overlap twice would give 200. The flag list and the plane may both be null.
    ASSERT_GT(TessellateOutlines(two, 2, nullptr, 0, &merged, &mergedCounts, nullptr, false,
                                 nullptr, true),
              0);
    EXPECT_NEAR(Area(merged, mergedCounts), 150.0, 1e-6);
    const MDOutline all{{-1, -1}, {11, -1}, {11, 11}, {-1, 11}};
    EXPECT_EQ(TessellateOutlines(&square, 1, &all, 1, &pts, &counts, &flags, false, nullptr, true),
              0);
    EXPECT_EQ(counts.size(), before);
}

TEST(BuildupFaceGroup, CopiesOwnTheirLists) {
    MDFaceGroup a;
    a.AddPolygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    MDFaceGroup b = a;
    b.AddPolygon({{0, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    EXPECT_EQ(a.PolygonCount(), 1u);
    EXPECT_EQ(a.vertices.size(), 3u);
    b.ComputeEdgeFlags();
    // The triangles meet along the diagonal from (0,0) to (1,1), which is edge 2 of the first
    // (0x04) and edge 0 of the second (0x01).
    EXPECT_EQ(b.edgeFlags, (std::vector<std::uint8_t>{0x04, 0x01}));
    EXPECT_EQ(a.material, -1);
    EXPECT_EQ(a.textureKey, -1);
    EXPECT_EQ(GetDefaultTextureRecord().tileWidth, 1.0f);
    EXPECT_EQ(VectorAngle2D(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(VectorAngle2D(-1, 0), kPi);
    EXPECT_TRUE(IsTrimSurfaceKind(8) && IsTrimSurfaceKind(0x40000001));
    EXPECT_FALSE(IsTrimSurfaceKind(0) || IsTrimSurfaceKind(3) || IsTrimSurfaceKind(9));
    // The plane z = 100 moved up by 50 is z = 150. The normal stays and d drops by normal times
    // offset: -100 - 50 = -150.
    const MDPlane moved = TranslatePlane({0, 0, 1, -100}, {0, 0, 50});
    EXPECT_DOUBLE_EQ(moved.d, -150);
}
