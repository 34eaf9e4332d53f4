// Polygon sets: rounding, lazy normalisation, contour read-out and the four Boolean operations on
// sets with holes, checked by area and containment.
#include <gtest/gtest.h>

#include <cmath>

#include "planbase/geometry.h"
#include "planbase/polygon_set.h"

using namespace planbase;

namespace {

std::vector<MDPoint2D> Rect(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

MDPolygonSet Set(std::initializer_list<std::pair<std::vector<MDPoint2D>, bool>> contours) {
    MDPolygonSet s;
    for (const auto& [pts, hole] : contours)
        s.AddContour(pts.data(), static_cast<int>(pts.size()), hole);
    return s;
}

// Whether a point lies inside the set: inside an odd number of its normalised contours.
bool Contains(MDPolygonSet& s, MDPoint2D q) {
    int inside = 0;
    for (int i = 0; i < s.GetContourCount(); ++i) {
        MDContourInfo c = s.GetContourInfo(i);
        const int r = PointInPolygon(c.points, c.count, q, 0.0);
        EXPECT_NE(r, 1) << "probe on a boundary";
        inside += r == 2;
    }
    return inside % 2 == 1;
}

} // namespace

TEST(PolygonSet, AssignRoundsToTwoDecimals) {
    const MDPoint2D in[] = {{0.125, 1.2349}, {1.2351, -0.125}, {3, 3}};
    MDPolygonSet s;
    s.Assign(in, 3, false);
    EXPECT_EQ(in[0].x, 0.125) << "the caller's points stay";
    MDPoint2D out[3];
    const MDPoint2D expected[] = {{0.13, 1.23}, {1.24, -0.13}, {3, 3}};
    ASSERT_EQ(s.RawContourCount(), 1u);
    EXPECT_FALSE(s.IsNormalised());
    ASSERT_EQ(s.GetContour(0, out, nullptr, 1), 3);
    for (const MDPoint2D& e : expected) {
        bool found = false;
        for (const MDPoint2D& o : out)
            found |= std::fabs(o.x - e.x) < 1e-12 && std::fabs(o.y - e.y) < 1e-12;
        EXPECT_TRUE(found) << e.x << "," << e.y;
    }

    MDPoint2D r[] = {{-2.675, 9.999}, {1e6 + 0.004, 0.005}};
    RoundPoints(r, 2, 2);
    EXPECT_DOUBLE_EQ(r[1].x, 1e6);
    EXPECT_DOUBLE_EQ(r[1].y, 0.01);
    EXPECT_DOUBLE_EQ(r[0].y, 10.0);
    MDPoint2D keep[] = {{1.23456, 0}};
    RoundPoints(keep, 1, -1);
    EXPECT_EQ(keep[0].x, 1.23456);

    s.Assign(in, 0, false);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(PolygonSet, NormalisesLazilyAndCachesBounds) {
    MDPolygonSet s = Set({{Rect(0, 0, 10, 10), false}, {Rect(5, 5, 15, 15), false}});
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_EQ(s.RawContourCount(), 2u);
    const double* b = s.GetBounds();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b[2], 15.0);
    EXPECT_FALSE(s.IsNormalised()) << "bounds look at the contours as they stand";
    EXPECT_EQ(s.GetContourCount(), 1);
    EXPECT_DOUBLE_EQ(s.Area(), 175.0);

    MDPolygonSet empty;
    EXPECT_EQ(empty.GetBounds(), nullptr);
    double x = 0;
    EXPECT_FALSE(empty.GetBounds(&x, nullptr, nullptr, nullptr));
    EXPECT_EQ(empty.GetContourCount(), 0);
    EXPECT_EQ(empty.GetContourInfo(0).points, nullptr);
    EXPECT_EQ(empty.GetContour(0, nullptr, nullptr, 0), -1);
}

TEST(PolygonSet, ContoursComeOutInTheWantedSense) {
    MDPolygonSet s = Set({{Rect(0, 0, 100, 100), false}, {Rect(25, 25, 75, 75), true}});
    ASSERT_EQ(s.GetContourCount(), 2);
    for (int i = 0; i < 2; ++i) {
        int hole = -1;
        MDContourInfo info = s.GetContourInfo(i);
        std::vector<MDPoint2D> ccw(static_cast<std::size_t>(info.count));
        std::vector<MDPoint2D> cw(ccw.size());
        ASSERT_EQ(s.GetContour(i, ccw.data(), &hole, 0), info.count);
        ASSERT_EQ(s.GetContour(i, cw.data(), nullptr, 1), info.count);
        EXPECT_EQ(hole, info.hole);
        EXPECT_EQ(info.clockwise, hole) << "the library stores holes clockwise";
        EXPECT_EQ(RingOrientation(ccw.data(), info.count), 1);
        EXPECT_EQ(RingOrientation(cw.data(), info.count), -1);
        EXPECT_EQ(ccw.front(), cw.back()) << "the other sense is the reversed list";
    }
    EXPECT_EQ(s.GetContourInfo(0).hole, 0);
    EXPECT_EQ(s.GetContourInfo(1).hole, 1);
    EXPECT_EQ(s.GetContourInfo(2).count, 0);
    EXPECT_EQ(RingOrientation(Rect(0, 0, 1, 1).data(), 2), 0);
}

TEST(PolygonSet, BooleanOperationsOnSetsWithHoles) {
    // A: a 100 square with a 40 hole in its middle; B: a 60 square over its right half, itself
    // holding a 20 hole.
    const MDPolygonSet a = Set({{Rect(0, 0, 100, 100), false}, {Rect(30, 30, 70, 70), true}});
    const MDPolygonSet b = Set({{Rect(60, 20, 120, 80), false}, {Rect(90, 40, 110, 60), true}});
    const double areaA = 10000 - 1600, areaB = 3600 - 400;
    // A ∩ B: [60,100]x[20,80] minus A's hole part [60,70]x[30,70] minus B's hole part
    // [90,100]x[40,60].
    const double inter = 40 * 60 - 10 * 40 - 10 * 20;

    struct Case {
        const char* name;
        void (*op)(MDPolygonSet&, const MDPolygonSet&, const MDPolygonSet&);
        double area;
        std::vector<std::pair<MDPoint2D, bool>> probes;
    };
    const Case cases[] = {
        {"union",
         MDPolygonSet::Union,
         areaA + areaB - inter,
         {{{5, 5}, true},
          {{50, 50}, false},
          {{35, 50}, false},
          {{95, 50}, true},
          {{105, 50}, false},
          {{115, 30}, true},
          {{130, 50}, false}}},
        {"difference",
         MDPolygonSet::Difference,
         areaA - inter,
         {{{5, 5}, true},
          {{80, 50}, false},
          {{95, 50}, true},
          {{50, 50}, false},
          {{80, 10}, true}}},
        {"intersection",
         MDPolygonSet::Intersect,
         inter,
         {{{80, 50}, true},
          {{95, 50}, false},
          {{65, 50}, false},
          {{5, 5}, false},
          {{95, 25}, true}}},
        {"xor",
         MDPolygonSet::Xor,
         areaA + areaB - 2 * inter,
         {{{5, 5}, true},
          {{80, 50}, false},
          {{95, 50}, true},
          {{65, 50}, true},
          {{115, 30}, true},
          {{105, 50}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MDPolygonSet r;
        c.op(r, a, b);
        EXPECT_NEAR(r.Area(), c.area, 1e-6);
        for (const auto& [q, inside] : c.probes)
            EXPECT_EQ(Contains(r, q), inside) << q.x << "," << q.y;
    }

    // The member forms combine into the set itself.
    MDPolygonSet m = a;
    m.Union(b).Difference(Set({{Rect(0, 0, 200, 10), false}}));
    EXPECT_NEAR(m.Area(), areaA + areaB - inter - 1000, 1e-6);
}

TEST(PolygonSet, OperationsOfASetWithItself) {
    MDPolygonSet s = Set({{Rect(0, 0, 10, 10), false}, {Rect(5, 5, 15, 15), false}});
    MDPolygonSet r;
    MDPolygonSet::Union(r, s, s);
    EXPECT_EQ(r.RawContourCount(), 2u) << "a copy, not passed through the library";
    MDPolygonSet::Intersect(r, s, s);
    EXPECT_EQ(r.RawContourCount(), 2u);
    MDPolygonSet::Xor(r, s, s);
    EXPECT_TRUE(r.IsEmpty());
    MDPolygonSet::Difference(r, s, s);
    EXPECT_TRUE(r.IsEmpty());
    s.Intersect(s);
    EXPECT_EQ(s.RawContourCount(), 2u);
    s.Xor(s);
    EXPECT_TRUE(s.IsEmpty());

    // Contours the library cannot hold are left out.
    MDPolygonSet odd = Set({{Rect(0, 0, 10, 10), false}, {Rect(0, 0, 1e300, 1), false}});
    EXPECT_DOUBLE_EQ(odd.Area(), 100.0);

    // A hole without an outer boundary covers nothing.
    MDPolygonSet lone = Set({{Rect(0, 0, 10, 10), true}});
    EXPECT_EQ(lone.GetContourCount(), 0);
}
