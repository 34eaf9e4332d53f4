/*
 * Checks the ring helpers on small shapes whose results can be worked out by hand: corner angles,
 * winding, touching segments, insets, cut corners, perpendicular feet and corner normals. The
 * tests share no state; Square supplies the ring and Orientation turns the two turn totals into
 * the flag that InsetRing takes. Comparisons allow a tolerance where results are rounded, while
 * codes and copied coordinates must match exactly.
 */
#include "polyplugapp/RingGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace polyplug {
namespace {

// Reversing changes the first vertex as well as the winding: the clockwise ring starts at (0,
// 100), so index i names different corners in the two forms.
Ring Square(bool clockwise) {
    Ring r{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    if (clockwise)
        std::reverse(r.begin(), r.end());
    return r;
}

// Each vertex is passed with its next and previous neighbour, and its signed angle is added to
// both totals. The smaller total tells the winding: the counter-clockwise square ends with a =
// 1080 and b = 360, which gives 0; the clockwise one gives 1.
int Orientation(const Ring& r) {
    double a = 0, b = 0;
    const int n = static_cast<int>(r.size());
    for (int i = 0; i < n; ++i) {
        double ang = 0;
        VertexAngle(r[i], r[(i + 1) % n], r[(i + n - 1) % n], true, ang);
        AccumulateTurn(ang, a, b);
    }
    return a < b ? 1 : 0;
}

TEST(RingGeometry, AnglesAndOrientation) {
    double angle = 0;
    EXPECT_EQ(VertexAngle({1, 0, 0}, {1, 1, 0}, {0, 0, 0}, true, angle), 1);
    EXPECT_NEAR(angle, -90, 1e-9);
    EXPECT_EQ(VertexAngle({1, 0, 0}, {1, 1, 0}, {0, 0, 0}, false, angle), 1);
    EXPECT_NEAR(angle, 90, 1e-9);
    // The next point coincides with the vertex, so there is no angle to measure: the return is 0
    // and the angle is set to 0.
    EXPECT_EQ(VertexAngle({1, 0, 0}, {1, 0, 0}, {0, 0, 0}, true, angle), 0);
    EXPECT_EQ(angle, 0);

    double a = 0, b = 0;
    const Ring ccw = Square(false);
    for (int i = 0; i < 4; ++i) {
        double ang = 0;
        // Adding 3 modulo 4 gives the previous index without going below zero.
        VertexAngle(ccw[i], ccw[(i + 1) % 4], ccw[(i + 3) % 4], true, ang);
        AccumulateTurn(ang, a, b);
    }
    // Each corner of the square measures -90, which adds 270 to a and 90 to b, so four corners
    // give 1080 and 360.
    EXPECT_NEAR(a, 1080, 1e-9);
    EXPECT_NEAR(b, 360, 1e-9);
    EXPECT_EQ(Orientation(ccw), 0);
    EXPECT_EQ(Orientation(Square(true)), 1);
    EXPECT_TRUE(AnglesNearlyEqual(1.0, 1.05));
    EXPECT_FALSE(AnglesNearlyEqual(1.0, 1.1));
}

TEST(RingGeometry, SegmentsTouch) {
    // Touching counts shared ends, crossings and collinear overlap, but a segment compared with
    // itself must give 0 in either direction.
    struct Case {
        RingPoint a1, a2, b1, b2;
        int touch;
    } cases[] = {
        {{0, 0}, {10, 0}, {10, 0}, {10, 10}, 1},   // a shared end
        {{0, 0}, {10, 0}, {0, 0}, {10, 0}, 0},     // itself
        {{0, 0}, {10, 0}, {10, 0}, {0, 0}, 0},     // itself, reversed
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 1},   // crossing
        {{0, 0}, {10, 0}, {0, 1}, {10, 1}, 0},     // parallel apart
        {{0, 0}, {10, 0}, {5, 0}, {15, 0}, 1},     // collinear overlap
        {{0, 0}, {10, 0}, {11, -1}, {11, 1}, 0},   // beyond the end
        {{0, 0}, {10, 0}, {5, 1}, {5, 5}, 0},      // above
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentsTouch(c.a1, c.a2, c.b1, c.b2), c.touch)
            << c.b1.x << "," << c.b1.y << " " << c.b2.x << "," << c.b2.y;
}

TEST(RingGeometry, InsetMovesEitherDirectionInward) {
    for (bool cw : {false, true}) {
        Ring r = Square(cw);
        // The flag is computed from the ring itself, so both windings shrink; a flag that did not
        // match the winding would name the wrong side as the inside.
        InsetRing(4, r, Orientation(r), 5);
        Ring expected{{5, 5}, {95, 5}, {95, 95}, {5, 95}};
        if (cw)
            std::reverse(expected.begin(), expected.end());
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(r[i].x, expected[i].x, 1e-4) << cw << i;
            EXPECT_NEAR(r[i].y, expected[i].y, 1e-4) << cw << i;
        }
    }
    // A vertex in the middle of a straight side moves straight in.
    Ring mid{{0, 0, 7}, {50, 0, 7}, {100, 0, 7}, {100, 100, 7}, {0, 100, 7}};
    // The ring is listed counter-clockwise, hence the flag 0. Vertex 1 has collinear neighbours
    // and goes from (50, 0) to (50, 5); its z stays.
    InsetRing(5, mid, 0, 5);
    EXPECT_NEAR(mid[1].x, 50, 1e-4);
    EXPECT_NEAR(mid[1].y, 5, 1e-4);
    EXPECT_EQ(mid[1].z, 7);
}

TEST(RingGeometry, CornerCutsAndSpikes) {
    Ring r;
    // Each corner is entered twice because the cut moves the two copies apart: corner i owns
    // entries 2i and 2i + 1, which become the ends of its chord.
    for (const RingPoint& p : Square(false)) {
        r.push_back(p);
        r.push_back(p);
    }
    ASSERT_TRUE(CutRingCorners(4, r, 10));
    // Corner 1 is (100, 0). A chord of 10 across a right angle takes 10 / √2 = 7.0711 from each
    // side.
    EXPECT_NEAR(r[2].x, 100 - 7.0711, 1e-3); // toward the previous corner (0, 0)
    EXPECT_NEAR(r[3].y, 7.0711, 1e-3);       // toward the next corner (100, 100)
    const double chord = std::hypot(r[3].x - r[2].x, r[3].y - r[2].y);
    EXPECT_NEAR(chord, 10, 1e-3);

    // A spike turning back on itself has no chord.
    Ring spike;
    // The first and third points coincide, so both sides at (100, 0) run to the same place. The
    // call returns false and leaves that corner's entry as it was.
    for (RingPoint p : Ring{{0, 0}, {100, 0}, {0, 0.0f}, {0, 100}}) {
        spike.push_back(p);
        spike.push_back(p);
    }
    Ring before = spike;
    EXPECT_FALSE(CutRingCorners(4, spike, 10));
    EXPECT_EQ(spike[2].x, before[2].x);
}

TEST(RingGeometry, FootOfPerpendicularCodes) {
    // Code 2 is a foot between A and B, and code 1 means A equals B, where the distance is to that
    // point: (3, 4) gives 5.
    struct Case {
        RingPoint q, a, b;
        int code;
        double fx, fy, distance;
    } cases[] = {
        {{5, 5}, {0, 0}, {10, 0}, 2, 5, 0, 5},
        {{15, 3}, {0, 0}, {10, 0}, 3, 15, 0, 3},   // beyond B
        {{-4, 3}, {0, 0}, {10, 0}, 4, -4, 0, 3},   // beyond A
        {{3, 4}, {0, 0}, {0, 0}, 1, 0, 0, 5},      // one point
        {{2, 20}, {0, 0}, {0, 10}, 3, 0, 20, 2},   // vertical, beyond B
        {{0, 2}, {0, 0}, {2, 2}, 2, 1, 1, std::sqrt(2.0)},
    };
    for (const Case& c : cases) {
        RingPoint f;
        double d = 0;
        EXPECT_EQ(FootOfPerpendicular(c.q, c.a, c.b, f, d), c.code);
        EXPECT_NEAR(f.x, c.fx, 1e-6);
        EXPECT_NEAR(f.y, c.fy, 1e-6);
        EXPECT_NEAR(d, c.distance, 1e-6);
    }
}

// Nearly straight corners, far from the origin: the normal is the sine of a tiny angle, a small
// difference of nearly equal products; it comes out as the exact value rounded once.
TEST(RingGeometry, CornerNormalOfNearlyStraightCornersInDouble) {
    struct Case {
        RingPoint p, c, r;
    } cases[] = {
        {{1, 0.001f, 0}, {0, 0, 0}, {1, 0.0010001f, 0}},
        {{1001, 1000.001f, 0}, {1000, 1000, 0}, {1001, 1000.0011f, 0}},
        {{0, 1, 0.0003f}, {0, 0, 0}, {0.0000001f, 1, 0.0003001f}},
        {{12345.678f, -3, 7}, {12000.5f, -2, 6.5f}, {12345.69f, -3.0001f, 7}},
    };
    for (const Case& k : cases) {
        using L = long double;
        auto unit = [](const RingPoint& a, const RingPoint& b, L v[3]) {
            v[0] = L(a.x) - b.x;
            v[1] = L(a.y) - b.y;
            v[2] = L(a.z) - b.z;
            const L l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            for (int i = 0; i < 3; ++i)
                v[i] /= l;
        };
        L u[3], w[3];
        unit(k.p, k.c, u);
        unit(k.r, k.c, w);
        const L exact[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                            u[0] * w[1] - u[1] * w[0]};
        const RingPoint n = CornerNormal(k.p, k.c, k.r);
        const float got[3] = {n.x, n.y, n.z};
        // The tolerance is relative, with a floor of 1e-15 for components whose exact value is
        // zero.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], double(exact[i]), 1e-6 * std::fabs(double(exact[i])) + 1e-15)
                << k.p.x << " axis " << i;
    }
}

TEST(RingGeometry, NormalsAndBlends) {
    const RingPoint n = CornerNormal({1, 0, 0}, {0, 0, 0}, {0, 1, 0});
    EXPECT_FLOAT_EQ(n.z, 1);
    const RingPoint o = OrientedCornerNormal({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1);
    const RingPoint p = OrientedCornerNormal({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0);
    EXPECT_GT(o.z, 0); // the two orders differ in sign
    EXPECT_LT(p.z, 0);
    const RingPoint three[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // The inputs are unit axes, so each component of the result is the weight of one vertex: 4/6
    // for vertex 0 and 1/6 for vertex 1.
    const RingPoint b = BlendNormals3(0, three, 2);
    EXPECT_FLOAT_EQ(b.x, 4.0f / 6);
    EXPECT_FLOAT_EQ(b.y, 1.0f / 6);
    // Index 5 names none of the three vertices, and the weights are then equal.
    const RingPoint equal = BlendNormals3(5, three, 2);
    EXPECT_FLOAT_EQ(equal.x, 1.0f / 3);
    const RingPoint four[4] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    // Vertices 1 and 3 are the ones with y = 1, so 7/9 is the sum of their weights.
    EXPECT_FLOAT_EQ(BlendNormals4(1, four, 2).y, 7.0f / 9);
}

} // namespace
} // namespace polyplug
