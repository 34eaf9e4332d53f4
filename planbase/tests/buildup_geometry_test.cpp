// The build-up's vector toolkit, texture projections and plane splits.
#include <gtest/gtest.h>

#include <cmath>

#include "planbase/buildup/plane_split.h"
#include "planbase/buildup/texture_coords.h"
#include "planbase/buildup/vector3.h"

using namespace planbase;
using namespace planbase::buildup;

namespace {
void ExpectNear(const MDVector3& a, const MDVector3& b, double tol = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
// Counter-clockwise seen from above, so its normal is (0,0,1) and its area 1. It is shared by
// several tests and const; a test that trims it in place works on a copy.
const std::vector<MDVector3> kSquare{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
TextureRecord Tile(float w, float h) {
    TextureRecord t;
    t.tileWidth = w;
    t.tileHeight = h;
    return t;
}
} // namespace

TEST(BuildupTransform, ScalesThenTurnsThenMoves) {
    // In each case s holds the scale factors, a the angles in radians about x, y and z, and t the
    // move. The third case pins the order: (1,0,0) scales to (2,0,0), turns to (0,2,0) and moves
    // to (10,2,0). Turning first would put the length on y, where the factor is 1, and give
    // (10,1,0).
    struct Case {
        MDVector3 in;
        double s[3], a[3], t[3];
        MDVector3 out;
    } cases[] = {
        {{1, 0, 0}, {1, 1, 1}, {0, 0, kPi / 2}, {0, 0, 0}, {0, 1, 0}},
        {{0, 1, 0}, {1, 1, 1}, {kPi / 2, 0, 0}, {0, 0, 0}, {0, 0, 1}},
        {{1, 0, 0}, {2, 1, 1}, {0, 0, kPi / 2}, {10, 0, 0}, {10, 2, 0}},
    };
    for (const Case& c : cases) {
        std::vector<MDVector3> pts{c.in};
        TransformPoints(&pts, nullptr, c.s[0], c.s[1], c.s[2], c.a[0], c.a[1], c.a[2], c.t[0],
                        c.t[1], c.t[2]);
        ExpectNear(pts[0], c.out);
    }
    // Normals turn but are neither scaled nor moved.
    std::vector<MDVector3> normals{{1, 0, 0}};
    // The factor 3 and the moves of 5 would show at once in the result, which stays a unit vector.
    // Either list may be null, so points and normals can be handled separately.
    TransformPoints(nullptr, &normals, 3, 1, 1, 0, 0, kPi / 2, 5, 5, 5);
    ExpectNear(normals[0], {0, 1, 0});
}

TEST(BuildupNormals, PolygonAndEdgeNormals) {
    MDVector3 n;
    // The return value is twice the area, 2 for a unit square, while n receives the unit normal.
    // Its side follows the winding, so the reversed list below points down.
    EXPECT_DOUBLE_EQ(PolygonNormal(&n, kSquare.data(), 4), 2.0);
    ExpectNear(n, {0, 0, 1});
    const std::vector<MDVector3> rev(kSquare.rbegin(), kSquare.rend());
    PolygonNormal(&n, rev.data(), 4);
    ExpectNear(n, {0, 0, -1});
    // A repeated vertex and collinear edges are skipped.
    const std::vector<MDVector3> runs{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}};
    // Here 0 means success. The first pair of edges that spans a plane is the one that turns at
    // (2,0,0), x then y, which gives +z. When all points lie on one line there is no such pair and
    // the result is -1.
    ASSERT_EQ(EdgeCrossNormal(runs.data(), 5, &n), 0);
    ExpectNear(n, {0, 0, 1});
    const std::vector<MDVector3> line{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    EXPECT_EQ(EdgeCrossNormal(line.data(), 3, &n), -1);
    MDVector3 raw;
    EXPECT_FALSE(TriangleNormal(&raw, line[0], line[1], line[2], true));
    // Both ends belong to the range.
    EXPECT_TRUE(IsInRange(1.0, 1.0, 2.0) && IsInRange(2.0, 1.0, 2.0));
    // The points are about 0.141 apart, more than the tolerance, and still count as near: the
    // offset is 0.1 on each axis, so the limit is not one on straight distance.
    EXPECT_TRUE(IsNearPoint({0, 0, 0}, {0.1, 0.1, 0}, 0.1));
}

TEST(BuildupNormals, OrientedExtentInsetsTheTurnedBox) {
    const MDPoint2 pts[] = {{0, 0}, {3600, 0}, {3600, 2700}, {0, 2700}};
    double x, y, w, h;
    // The inset of 50 is taken off at both ends: the origin moves to (50,50) and the size shrinks
    // to 3600 - 100 = 3500 by 2700 - 100 = 2600.
    ASSERT_TRUE(OrientedExtent(pts, 4, 0.0, 50, &x, &y, &w, &h));
    EXPECT_DOUBLE_EQ(x, 50);
    EXPECT_DOUBLE_EQ(y, 50);
    EXPECT_DOUBLE_EQ(w, 3500);
    EXPECT_DOUBLE_EQ(h, 2600);
    EXPECT_FALSE(OrientedExtent(pts, 0, 0.0, 0, &x, &y, &w, &h));
}

TEST(BuildupTexture, BoxProjectionAndFlips) {
    const TextureRecord tile = Tile(100, 50);
    const MDVector3 p{100, 0, 50};
    MDPoint2 uv{};
    // Side 2 takes u from x and v from z: 100 / 100 = 1 and 50 / 50 = 1.
    ASSERT_EQ(ProjectBoxTextureCoords(&p, 1, tile, &uv, {}, 2, 0.0, 0), 1);
    EXPECT_DOUBLE_EQ(uv.x, 1);
    EXPECT_DOUBLE_EQ(uv.y, 1);
    // The flip value 3 negates both coordinates.
    ProjectBoxTextureCoords(&p, 1, tile, &uv, {}, 2, 0.0, 3);
    EXPECT_DOUBLE_EQ(uv.x, -1);
    EXPECT_DOUBLE_EQ(uv.y, -1);
    // The turned path runs v downwards, even for a turn too small to see; a negative angle takes
    // it without turning.
    ProjectBoxTextureCoords(&p, 1, tile, &uv, {}, 2, 1e-6, 0);
    EXPECT_NEAR(uv.y, -1, 1e-5);
    // Had the angle of -0.5 been applied, u would have left 1; only the downward v of the turned
    // path shows.
    ProjectBoxTextureCoords(&p, 1, tile, &uv, {}, 2, -0.5, 0);
    EXPECT_NEAR(uv.x, 1, 1e-12);
    EXPECT_NEAR(uv.y, -1, 1e-12);
    // Side 6 is refused with -1 instead of falling back to another side.
    EXPECT_EQ(ProjectBoxTextureCoords(&p, 1, tile, &uv, {}, 6, 0.0, 0), -1);
}

TEST(BuildupTexture, RejectsBadInputBeforeWriting) {
    const MDVector3 p{1, 2, 3};
    MDPoint2 uv{7, 7};
    // A tile of zero width cannot divide a coordinate, so the call fails. With no points the same
    // tile passes with 0, so the count is looked at first.
    EXPECT_EQ(ProjectTextureCoords(&p, 1, Tile(0, 50), &uv, {}, {1, 0, 0}, {0, 1, 0}, 0), -1);
    EXPECT_EQ(ProjectTextureCoords(&p, 0, Tile(0, 50), &uv, {}, {1, 0, 0}, {0, 1, 0}, 0), 0);
    // The turned variant differs here: a null output is an error even when there are no points to
    // write.
    EXPECT_EQ(
        ProjectTextureCoordsRotated(&p, 0, Tile(1, 1), nullptr, {}, {0, 0, 1}, {0, 1, 0}, 0, 0),
        -1);
    // The two directions are the same vector and so span no texture plane. The check on uv
    // afterwards shows that the refused calls left it at 7.
    EXPECT_EQ(ProjectTextureCoordsRotated(&p, 1, Tile(1, 1), &uv, {}, {0, 0, 1}, {0, 0, 1}, 0, 0),
              -1);
    EXPECT_DOUBLE_EQ(uv.x, 7);
    const MDPoint2 in{1000, 500};
    MDPoint2 out;
    // 1000 / 2000 and 500 / 1000 both give 0.5, and the result is the number of points. A zero
    // size gets its own code, -2.
    ASSERT_EQ(ScaleTextureCoords(&out, &in, 1, 2000, 1000, 1, 1), 1);
    EXPECT_NEAR(out.x, 0.5, 1e-6); // factors are float32
    EXPECT_NEAR(out.y, 0.5, 1e-6); // factors are float32
    EXPECT_EQ(ScaleTextureCoords(&out, &in, 1, 0, 1000, 1, 1), -2);
}

TEST(BuildupSplit, OffsetPlanarPolygon) {
    // The output goes through a raw pointer, so the caller must have sized it to the point count
    // beforehand.
    std::vector<MDVector3> out(4);
    // A positive distance grows the polygon. Both sides that meet in a corner move out by 0.5,
    // which takes (0,0) to (-0.5,-0.5) and (1,1) to (1.5,1.5).
    ASSERT_EQ(OffsetPlanarPolygon(out.data(), kSquare.data(), 4, 0.5, nullptr), 0);
    ExpectNear(out[0], {-0.5, -0.5, 0});
    ExpectNear(out[2], {1.5, 1.5, 0});
    const MDVector3 down{0, 0, -1};
    // A normal against the winding turns growth into shrinking: half a unit inwards from all sides
    // collapses the unit square to its centre.
    OffsetPlanarPolygon(out.data(), kSquare.data(), 4, 0.5, &down);
    for (const MDVector3& p : out)
        ExpectNear(p, {0.5, 0.5, 0});
    const std::vector<MDVector3> flat(4, MDVector3{1, 1, 1});
    // Four equal points have no normal. A distance of 0 needs none and simply copies them, while
    // any real offset has no direction and fails with -1.
    ASSERT_EQ(OffsetPlanarPolygon(out.data(), flat.data(), 4, 0.0, nullptr), 0);
    ExpectNear(out[3], {1, 1, 1});
    EXPECT_EQ(OffsetPlanarPolygon(out.data(), flat.data(), 4, 1.0, nullptr), -1);
}

TEST(BuildupSplit, SplitListsKeepVertexOrder) {
    MDSplitList pos, neg;
    // The plane is 2x - 1 = 0, so the cut is at x = 0.5 and need not have a unit normal. The
    // result is 3 when both sides receive points and 2 when only the negative side does.
    ASSERT_EQ(SplitPolygonByPlane(kSquare, {2, 0, 0, -1}, &pos, &neg, 0.01), 3);
    // An entry names an edge by its two vertex indices and a position along it: {0, 1, 0.5} is the
    // middle of edge 0 and {1, 2, 0} is vertex 1 itself. Crossing points appear in both lists.
    EXPECT_EQ(pos, (MDSplitList{{0, 1, 0.5}, {1, 2, 0}, {2, 3, 0}, {2, 3, 0.5}}));
    EXPECT_EQ(neg, (MDSplitList{{0, 1, 0}, {0, 1, 0.5}, {2, 3, 0.5}, {3, 0, 0}}));
    // Vertices in the band belong to the side that has vertices of its own.
    ASSERT_EQ(SplitPolygonByPlane(kSquare, {1, 0, 0, -1}, &pos, &neg, 0.01), 2);
    EXPECT_TRUE(pos.empty());
    EXPECT_EQ(neg.size(), 4u);
    EXPECT_EQ(SplitPolygonByPlane({}, {1, 0, 0, -1}, &pos, &neg, 0.01), -1);

    std::vector<MDVector3> left;
    std::vector<MDVector3> quad = kSquare;
    SplitPolygon(quad, {1, 0, 0, -0.5}, nullptr, &left, 0.01);
    // The part with x below 0.5 is (0,0), (0.5,0), (0.5,1), (0,1), so the cut opens at index 1.
    // The side nobody wants may be null.
    ASSERT_EQ(left.size(), 4u);
    ExpectNear(left[1], {0.5, 0, 0});
    // In place, as a caller trims a convex quad.
    SplitPolygonByPlane(quad, {1, 0, 0, -0.5}, &pos, nullptr, 0.01);
    // The list refers to vertices by index, so it must be made from the polygon before that is
    // overwritten. The result starts at the first crossing: (0.5,0), (1,0), (1,1), (0.5,1).
    BuildSplitPoints(&quad, quad, pos);
    ExpectNear(quad[0], {0.5, 0, 0});
    ExpectNear(quad[3], {0.5, 1, 0});
    const std::vector<MDPoint2> uv{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<MDPoint2> uvOut;
    // The same list cuts any channel that runs parallel to the points: halfway along edge 0, u is
    // halfway between 0 and 1.
    BuildSplitCoords(&uvOut, uv, pos);
    EXPECT_DOUBLE_EQ(uvOut[0].x, 0.5);
}

TEST(BuildupSplit, ClipSetByInclinedPlane) {
    // Keeps x <= 10 (a band of one unit on each side counts as kept).
    const MDPlane keepLeft{-1, 0, 0, 10};
    MDPolygonSet in, out;
    const MDPoint2 a[] = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
    const MDPoint2 b[] = {{0, 20}, {5, 20}, {5, 30}, {0, 30}};
    const MDPoint2 hole[] = {{2, 2}, {2, 4}, {4, 4}, {4, 2}};
    in.Assign(a, 4, false);
    MDPolygonSet more;
    more.Assign(b, 4, false);
    in.Union(more);
    more.Assign(hole, 4, false);
    in.Difference(more);
    ASSERT_TRUE(ClipPolygonSetByPlane(&out, in, 0.0, keepLeft));
    // The 20 by 10 rectangle is cut to 10 by 10, the 2 by 2 hole survives, and the 5 by 10
    // rectangle lies wholly on the kept side: 100 - 4 + 50 = 146.
    EXPECT_NEAR(out.Area(), 10 * 10 - 4 + 50, 1e-6);
    // A point at -0.9 stays, one at -1 goes.
    const MDPoint2 tri[] = {{0, 0}, {10.9, 0}, {0, 10}};
    in.Assign(tri, 3, false);
    ClipPolygonSetByPlane(&out, in, 0.0, keepLeft);
    EXPECT_NEAR(out.Area(), in.Area(), 1e-6);
    const MDPoint2 tri2[] = {{0, 0}, {11, 0}, {0, 10}};
    in.Assign(tri2, 3, false);
    ClipPolygonSetByPlane(&out, in, 0.0, keepLeft);
    // The corner at x = 11 has the plane value -11 + 10 = -1. The cut then runs at x = 10 and
    // removes a tip 1 long and about 0.91 high, roughly 0.45 of the area of 55.
    EXPECT_LT(out.Area(), in.Area() - 0.1);
    MDPolygonSet holesOnly;
    // A hole without an outer contour encloses nothing. The output still holds the last triangle
    // at this point, so the call must also clear it.
    holesOnly.AddContour(hole, 4, true);
    ClipPolygonSetByPlane(&out, holesOnly, 0.0, keepLeft);
    EXPECT_TRUE(out.IsEmpty());
}
