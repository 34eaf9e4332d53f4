/*
 * Pins down points, rectangles, 2D transforms and the snap grid with small worked numbers. Each
 * test builds its own objects, so the tests share nothing but kPi and do not depend on their
 * order. Degenerate input has a stated result too: zero divisors, zero-length axes, swapped sides
 * and a transform without an inverse.
 */
#include "polyplug/geometry.h"
#include "polyplug/grid.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace polyplug {
namespace {

constexpr double kPi = 3.141592653589793;

TEST(PointTest, DivisionByZeroAndNormalizeOfZeroLeaveThePoint) {
    mdPoint p(3, 4);
    p /= 0.0;
    EXPECT_EQ(p, mdPoint(3, 4));
    EXPECT_EQ(p / 0.0, mdPoint(3, 4));
    mdPoint z;
    EXPECT_FALSE(z.Normalize());
    EXPECT_EQ(z, mdPoint());
    EXPECT_TRUE(p.Normalize());
    EXPECT_DOUBLE_EQ(p.x, 0.6);
    // The low 16 bits give x (0x0010 = 16) and the high 16 bits give y (0x0020 = 32).
    EXPECT_EQ(mdPoint(0x00200010u), mdPoint(16, 32));
}

TEST(PointTest, ParamOnSegmentPicksTheLongerAxis) {
    const mdPoint a(0, 0);
    EXPECT_EQ(mdPoint(5, 5).ParamOnSegment(a, {1e-7, 1e-7}), 0.0);
    // x spans 10 and y only 2, so the result is 2 / 10; the y axis would have given 9 / 2.
    EXPECT_DOUBLE_EQ(mdPoint(2, 9).ParamOnSegment(a, {10, 2}), 0.2);
    // Equal differences take the y difference.
    EXPECT_DOUBLE_EQ(mdPoint(1, 3).ParamOnSegment(a, {10, 10}), 0.3);
}

TEST(PointTest, RotationsReflectionsAndScaling) {
    mdPoint p(10, 0);
    p.Rotate(kPi / 2, {5, 0});
    EXPECT_NEAR(p.x, 5, 1e-12);
    EXPECT_NEAR(p.y, 5, 1e-12);
    mdPoint m(3, 1);
    m.Mirror(mdPoint(0, 0), mdPoint(1, 1)); // y = x
    EXPECT_NEAR(m.x, 1, 1e-12);
    EXPECT_NEAR(m.y, 3, 1e-12);
    mdPoint same(3, 1);
    same.Mirror(mdPoint(2, 2), mdPoint(2, 2));
    EXPECT_EQ(same, mdPoint(3, 1));
    mdPoint l(3, 1);
    // The arguments are a, b and c of ax + by + c = 0; when a and b are both 0 there is no line
    // and the point stays.
    l.Mirror(1.0, 0.0, -2.0); // x = 2
    EXPECT_EQ(l, mdPoint(1, 1));
    l.Mirror(0.0, 0.0, 5.0);
    EXPECT_EQ(l, mdPoint(1, 1));
    EXPECT_EQ(mdPoint(1, 2).MirrorPoint({3, 3}), mdPoint(5, 4));
    EXPECT_EQ(mdPoint(1, 2).MirrorX(4), mdPoint(7, 2));
    EXPECT_EQ(mdPoint(1, 2).MirrorY(), mdPoint(1, -2));
    EXPECT_EQ(mdPoint(3, 3).Scale(2, 3, {1, 1}), mdPoint(5, 7));
}

TEST(RectTest, ContainmentOverlapAndOutcodes) {
    const mdRect r(0, 0, 10, 10), mirrored(10, 10, 0, 0);
    for (const mdPoint p : {mdPoint(0, 0), mdPoint(10, 5), mdPoint(5, 5), mdPoint(11, 5)})
        EXPECT_EQ(r.PtInRect(p), mirrored.PtInRect(p));
    EXPECT_TRUE(r.PtInRect({10, 10}));
    EXPECT_FALSE(r.PtInRect({10.001, 10}));
    EXPECT_TRUE(r.Overlaps(mdRect(10, 0, 20, 10))); // one shared side
    EXPECT_FALSE(r.Overlaps(mdRect(10.5, 0, 20, 10)));
    EXPECT_EQ(r.Outcode({-1, 11}), 1 | 4);
    EXPECT_EQ(r.Outcode({11, -1}), 2 | 8);
    mdRect u;
    u.SetEmptyForUnion();
    // Extending a rectangle of zeros would have kept the origin inside and given (0, -2, 3, 0).
    u.ExtendToPoint({3, -2});
    EXPECT_EQ(u, mdRect(3, -2, 3, -2));
    EXPECT_EQ(mdRect(1, 2, -3, 8).Width(), 4);
}

// The corners are the rectangle's own sides: moving one through its reference moves the sides,
// and a side set afterwards is what the corner reads.
TEST(RectTest, CornersAreTheSidesThemselves) {
    mdRect r(1, 2, 3, 4);
    EXPECT_EQ(r.BottomLeft(), mdPoint(1, 2));
    EXPECT_EQ(r.TopRight(), mdPoint(3, 4));
    r.BottomLeft().Offset({-10, -20});
    r.TopRight() = mdPoint(30, 40);
    EXPECT_EQ(r, mdRect(-9, -18, 30, 40));
    mdPoint& corner = r.TopRight();
    r.right = 7;
    r.top = 8;
    EXPECT_EQ(corner, mdPoint(7, 8));
    const mdRect copy = r;
    // The addresses show that a copy's corners refer to its own sides, not to those of r.
    EXPECT_EQ(&copy.BottomLeft().x, &copy.left);
    EXPECT_EQ(&copy.TopRight().y, &copy.top);
    EXPECT_EQ(copy, r);
}

TEST(RectTest, SegmentIntersection) {
    const mdRect r(0, 0, 10, 10);
    struct Case {
        mdPoint a, b;
        bool hit;
    } cases[] = {
        {{2, 2}, {8, 8}, true},      // wholly inside
        {{-5, 5}, {15, 5}, true},    // left to right through
        {{5, -5}, {5, 15}, true},    // below to above
        {{-5, -5}, {-1, 20}, false}, // all left
        {{-2, 9}, {1, 12}, false},   // passes the top-left corner outside
        {{-2, 8}, {2, 12}, true},    // clips the corner
        {{12, -1}, {-1, 12}, true},  // diagonal through
    };
    // The segment that clips the corner lies on y = x + 10 and meets the rectangle only at (0,
    // 10), so touching counts as a hit. The miss before it lies on y = x + 11 and passes x = 0 at
    // height 11.
    for (const Case& c : cases)
        EXPECT_EQ(r.IntersectsSegment(c.a, c.b), c.hit) << c.a.x << "," << c.a.y;
}

TEST(TransformTest, InvertComposeAndRotate) {
    mdTransform2D rot;
    rot.SetRotation(kPi / 6, 3, 4);
    mdTransform2D inv;
    EXPECT_TRUE(inv.Invert(rot));
    const mdPoint p(7, -2);
    const mdPoint back = p.GetTransformed(rot).GetTransformed(inv);
    EXPECT_NEAR(back.x, 7, 1e-12);
    EXPECT_NEAR(back.y, -2, 1e-12);
    mdTransform2D opposite;
    opposite.SetRotation(-kPi / 6, 3, 4);
    EXPECT_NEAR(inv.m12, opposite.m12, 1e-12);
    EXPECT_NEAR(inv.dx, opposite.dx, 1e-12);

    mdTransform2D zero;
    zero.SetScale(0, 2);
    mdTransform2D copy;
    // An x scale of 0 makes the determinant 0: Invert returns false, yet copy still ends up with
    // the source's m22.
    EXPECT_FALSE(copy.Invert(zero));
    EXPECT_EQ(copy.m22, 2);

    mdTransform2D t;
    t.SetTranslation(1, 0);
    t.Rotate90(); // translate, then quarter turn
    const mdPoint q = mdPoint(1, 0).GetTransformed(t);
    EXPECT_NEAR(q.x, 0, 1e-12);
    EXPECT_NEAR(q.y, 2, 1e-12);
    t.Scale(2, 2, 0, 2);
    const mdPoint s = mdPoint(1, 0).GetTransformed(t);
    EXPECT_NEAR(s.y, 2, 1e-12);
}

TEST(GridTest, SnapsRoundHalvesUpFromTheOrigin) {
    mdGrid g;
    struct {
        double x, snapped;
    } cases[] = {{499.9, 0}, {500, 1000}, {-500, 0}, {-500.1, -1000}};
    for (auto c : cases)
        EXPECT_EQ(g.SnapX({c.x, 0}), c.snapped) << c.x;
    g.m_originX = 250;
    EXPECT_EQ(g.SnapX({800, 0}), 1250);
}

TEST(GridTest, DiagonalSnapTakesTheNearerCrossing) {
    mdGrid g;
    mdPoint p(2600, 1300);
    // Snapping x alone gives 3000 and y alone 1000. Of the crossings (3000, 3000) and (1000, 1000)
    // the second is nearer, about 1628 away against 1746.
    g.SnapPointOnDiagonal(p, {0, 0});
    EXPECT_EQ(p, mdPoint(1000, 1000));
    mdPoint q(-400, 2900);
    g.SnapPointOnDiagonal(q, {0, 0});
    EXPECT_EQ(q, mdPoint(0, 0));
}

} // namespace
} // namespace polyplug
