// Plane and space geometry helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "planbase/geometry.h"

using namespace planbase;

namespace {
const std::vector<MDPoint2D> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
std::vector<MDPoint2D> Reversed(std::vector<MDPoint2D> v) {
    std::reverse(v.begin(), v.end());
    return v;
}
void ExpectPoints(const std::vector<MDPoint2D>& got, const std::vector<MDPoint2D>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << i;
    }
}
} // namespace

TEST(Geometry, AreaOrientationAndBounds) {
    EXPECT_DOUBLE_EQ(PolygonArea(kSquare.data(), 4), 100.0);
    EXPECT_DOUBLE_EQ(PolygonArea(Reversed(kSquare).data(), 4), 100.0);
    EXPECT_EQ(PolygonArea(nullptr, 4), 0.0);
    EXPECT_EQ(PolygonOrientation(kSquare.data(), 4), 0);
    EXPECT_EQ(PolygonOrientation(Reversed(kSquare).data(), 4), 1);
    const MDPoint2D line[] = {{0, 0}, {1, 1}, {2, 2}};
    EXPECT_EQ(PolygonOrientation(line, 3), -1);
    EXPECT_EQ(PolygonOrientation(kSquare.data(), 2), -1);

    MDBounds b;
    ASSERT_TRUE(GetBoundsRect(kSquare.data(), 4, &b));
    EXPECT_EQ(b.maxX, 10.0);
    EXPECT_FALSE(GetBoundsRect(kSquare.data(), 0, &b));
    EXPECT_FALSE(GetBoundsRect(kSquare.data(), 4, nullptr));
    MDBounds o;
    EXPECT_TRUE(IntersectBounds(&o, b, MDBounds{5, 5, 20, 20}));
    EXPECT_EQ(o.minX, 5.0);
    EXPECT_EQ(o.maxY, 10.0);
    EXPECT_FALSE(IntersectBounds(&o, b, MDBounds{10, 0, 20, 10})) << "touching is no overlap";
    EXPECT_TRUE(PointInBounds(b, {10.5, 5}, 0.5));
    EXPECT_FALSE(PointInBounds(b, {10.6, 5}, 0.5));
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-1, 0, 3), 0);
}

TEST(Geometry, LinesAndSegments) {
    MDPoint2D p;
    double t = 0, u = 0;
    bool turn = false;
    EXPECT_EQ(IntersectLines({0, 0}, {10, 0}, {5, -5}, {5, 5}, &p, &t, &u, &turn), 1);
    EXPECT_EQ(p, (MDPoint2D{5, 0}));
    EXPECT_DOUBLE_EQ(t, 0.5);
    EXPECT_DOUBLE_EQ(u, 0.5);
    EXPECT_TRUE(turn);
    EXPECT_EQ(IntersectLines({0, 0}, {10, 0}, {5, 1}, {5, 5}, &p, &t, &u, &turn), -1);
    EXPECT_DOUBLE_EQ(u, -0.25);
    t = 42;
    EXPECT_EQ(IntersectLines({0, 0}, {10, 0}, {0, 1}, {10, 1}, &p, &t, &u, &turn), 0);
    EXPECT_EQ(t, 42) << "parallel lines write nothing";

    MDPoint2D foot;
    double len = 0;
    EXPECT_DOUBLE_EQ(PointSegmentDistance({5, 5}, {0, 0}, {10, 0}, true, &foot, &t, &len), 5);
    EXPECT_DOUBLE_EQ(t, 0.5);
    EXPECT_DOUBLE_EQ(len, 10);
    EXPECT_DOUBLE_EQ(PointSegmentDistance({15, 0}, {0, 0}, {10, 0}, true, &foot, &t, nullptr), 5);
    EXPECT_DOUBLE_EQ(t, 1);
    EXPECT_DOUBLE_EQ(PointSegmentDistance({15, 0}, {0, 0}, {10, 0}, false, &foot, &t, nullptr), 0);
    EXPECT_DOUBLE_EQ(t, 1.5);
    EXPECT_DOUBLE_EQ(PointSegmentDistance({3, 4}, {0, 0}, {0, 0}, true, &foot, &t, &len), 5);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(len, 0);
}

TEST(Geometry, PointInPolygon) {
    struct Case {
        MDPoint2D q;
        int expected;
    };
    const std::vector<MDPoint2D> lShape{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    for (const auto& outline : {kSquare, Reversed(kSquare)}) {
        for (Case c : {Case{{5, 5}, 2}, Case{{10, 5}, 1}, Case{{20, 5}, 0}, Case{{10.005, 5}, 1},
                       Case{{0, 0}, 1}, Case{{5, 10}, 1}, Case{{-0.5, 5}, 0}})
            EXPECT_EQ(PointInPolygon(outline.data(), 4, c.q, 0.01), c.expected)
                << c.q.x << "," << c.q.y;
    }
    // Test lines through vertices must count a crossing once.
    for (Case c : {Case{{15, 15}, 0}, Case{{5, 15}, 2}, Case{{15, 5}, 2}, Case{{5, 5}, 2},
                   Case{{10, 10}, 1}, Case{{25, 25}, 0}})
        EXPECT_EQ(PointInPolygon(lShape.data(), 6, c.q, 0.01), c.expected) << c.q.x << "," << c.q.y;
    EXPECT_EQ(PointInPolygon(kSquare.data(), 4, {5, 5}, -1), -1);
    EXPECT_EQ(PointInPolygon(kSquare.data(), 2, {5, 5}, 0.1), -1);
}

TEST(Geometry, ReverseOffsetAndSimplify) {
    const std::vector<MDPoint2D> abcd{{1, 0}, {2, 0}, {3, 0}, {4, 0}};
    std::vector<MDPoint2D> out(4);
    ASSERT_EQ(ReversePolygon(out.data(), abcd.data(), 4, 2), 0);
    ExpectPoints(out, {{3, 0}, {2, 0}, {1, 0}, {4, 0}});
    std::vector<MDPoint2D> inPlace = abcd;
    ReversePolygon(inPlace.data(), inPlace.data(), 4, 2);
    ExpectPoints(inPlace, out);
    EXPECT_EQ(ReversePolygon(out.data(), abcd.data(), 4, 4), -1);

    for (const auto& sq : {kSquare, Reversed(kSquare)}) {
        std::vector<MDPoint2D> grown(4), shrunk(4);
        ASSERT_EQ(OffsetPolygon(grown.data(), sq.data(), 4, 1), 0);
        ASSERT_EQ(OffsetPolygon(shrunk.data(), sq.data(), 4, -1), 0);
        EXPECT_NEAR(PolygonArea(grown.data(), 4), 144.0, 1e-9);
        EXPECT_NEAR(PolygonArea(shrunk.data(), 4), 64.0, 1e-9);
    }
    std::vector<MDPoint2D> grown = kSquare;
    OffsetPolygon(grown.data(), grown.data(), 4, 1);
    ExpectPoints(grown, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}});
    EXPECT_EQ(OffsetPolygon(grown.data(), kSquare.data(), 2, 1), -1);

    const std::vector<MDPoint2D> five{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::vector<MDPoint2D> simple(5);
    EXPECT_EQ(SimplifyPolygon(simple.data(), five.data(), 5, 0.01), 4);
    simple.resize(4);
    ExpectPoints(simple, kSquare);
    const std::vector<MDPoint2D> doubled{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_EQ(SimplifyPolygon(nullptr, doubled.data(), 5, 0.01), 4);
    const std::vector<MDPoint2D> spike{{0, 0}, {10, 0}, {10, 10}, {10, 20}, {10, 10}, {0, 10}};
    EXPECT_EQ(SimplifyPolygon(nullptr, spike.data(), 6, 0.01), 4) << "a spike is cut off";
    EXPECT_EQ(SimplifyPolygon(nullptr, five.data(), 2, 0.01), -1);
}

TEST(Geometry, ClassifyPolygon) {
    auto rotate = [](std::vector<MDPoint2D> v, double a) {
        for (auto& p : v)
            p = {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
        return v;
    };
    struct Case {
        const char* name;
        std::vector<MDPoint2D> points;
        int corners;
        int flags;
    };
    const Case cases[] = {
        {"square", kSquare, 4, 1 | 2 | 4},
        {"rotated", rotate(kSquare, std::numbers::pi / 4), 4, 1 | 2},
        {"L", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 6, 4},
        {"doubled point", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, 4, 1 | 2 | 4 | 16},
        {"collinear", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 4, 1 | 2 | 4 | 8},
        {"triangle", {{0, 0}, {10, 0}, {0, 10}}, 3, 1},
    };
    for (const Case& c : cases) {
        int flags = -1;
        EXPECT_EQ(ClassifyPolygon(c.points.data(), static_cast<int>(c.points.size()), &flags),
                  c.corners)
            << c.name;
        EXPECT_EQ(flags, c.flags) << c.name;
    }
    const MDPoint2D line[] = {{0, 0}, {5, 0}, {10, 0}};
    EXPECT_EQ(ClassifyPolygon(line, 3, nullptr), -1);
}

TEST(Geometry, InsertPointsOnEdges) {
    std::vector<MDPoint2D> outline = kSquare;
    const MDPoint2D pts[] = {{5, 0.001}, {10, 10}, {3, 10.5}, {10.0, 2.0}};
    EXPECT_EQ(InsertPointsOnEdges(&outline, pts, 4, 0.01), 6);
    ExpectPoints(outline, {{0, 0}, {5, 0}, {10, 0}, {10, 2}, {10, 10}, {0, 10}});
    EXPECT_EQ(InsertPointsOnEdges(nullptr, pts, 1, 0.01), -1);
}

TEST(Geometry, SpaceGeometryAndPlaneSplit) {
    MDPoint3D c;
    Cross3(&c, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(c, (MDPoint3D{0, 0, 1}));
    MDPoint3D a{1, 2, 3};
    Cross3(&a, a, {0, 0, 1});
    EXPECT_EQ(a, (MDPoint3D{2, -1, 0})) << "the output may be an input";
    MDPlane p;
    PlaneFromNormalAndPoint(&p, {0, 0, 2}, {0, 0, 5});
    NormalizePlane(&p, p);
    EXPECT_DOUBLE_EQ(p.c, 1.0);
    EXPECT_DOUBLE_EQ(p.d, -5.0);
    MDPoint3D x;
    double t = 0;
    EXPECT_TRUE(IntersectLinePlane(&x, p, {0, 0, 0}, {0, 0, 10}, &t));
    EXPECT_DOUBLE_EQ(t, 0.5);
    EXPECT_FALSE(IntersectLinePlane(&x, p, {0, 0, 0}, {10, 0, 0}, &t));

    const MDPlane z0{0, 0, 1, 0};
    MDPolygon3D crossing, flat, touching, front, back;
    const MDPoint3D tri1[] = {{0, 0, -1}, {2, 0, 1}, {0, 2, 1}};
    crossing.Set(tri1, 3);
    EXPECT_EQ(SplitPolygonByPlane(crossing, z0, &front, &back, 1e-9), 3);
    EXPECT_EQ(front.Count(), 4u);
    EXPECT_EQ(back.Count(), 3u);
    for (const auto* part : {&front, &back}) {
        int onPlane = 0;
        for (const MDPoint3D& q : part->Vector())
            onPlane += std::fabs(q.z) < 1e-12;
        EXPECT_EQ(onPlane, 2);
    }
    const MDPoint3D tri2[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    flat.Set(tri2, 3);
    EXPECT_EQ(SplitPolygonByPlane(flat, z0, &front, &back, 1e-9), 1);
    const MDPoint3D tri3[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}};
    touching.Set(tri3, 3);
    EXPECT_EQ(SplitPolygonByPlane(touching, z0, &front, &back, 1e-9), 1);
    EXPECT_TRUE(back.Vector().empty());
    MDPolygon3D two;
    two.Set(tri1, 2);
    EXPECT_EQ(SplitPolygonByPlane(two, z0, &front, &back, 1e-9), 0);
}
