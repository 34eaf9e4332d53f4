/*
 * Pins down the angle, vector and camera helpers of QW_UTIL by comparing their results with fixed
 * values or with the same formula worked out again in double precision. The angle and vector tests
 * call plain functions and share no state. The camera tests put a FakeViewEngine in place through
 * ScopedViewEngine, call SetViewByDirection and then read what the fake recorded, so the fake must
 * be in scope before the call. Several comparisons are exact on purpose, because the order of
 * rounding is part of what is kept.
 */
#include "view/QW_UTIL_vectors.h"

#include "FakeViewEngine.h"

#include <qtforms/rt_error.h>

#include <tltest/qt_print.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace tessaline;
using namespace tessaline::QW_UTIL;

namespace {

// These results differ from the standard library's in places. ArcCos(-0.5) is -pi/3 where
// std::acos gives 2*pi/3, and ArcTan2(-1,-1) is 5*pi/4 where std::atan2 gives -3*pi/4, since pi is
// added for a negative second argument.
TEST(Angles, InverseFunctionsKeepTheirQuadrantRules) {
    struct {
        const char* name;
        double got, expected;
    } cases[] = {
        {"ArcCos(-0.5)", ArcCos(-0.5), -1.0471975511966},
        {"ArcCos(-1)", ArcCos(-1), kPi},
        {"ArcCos(1)", ArcCos(1), 0},
        {"ArcCos(0)", ArcCos(0), kHalfPi},
        {"ArcSin(1.2)", ArcSin(1.2), kHalfPi},
        {"ArcSin(-1)", ArcSin(-1), -kHalfPi},
        {"ArcTan2(0,0)", ArcTan2(0, 0), -kHalfPi},
        {"ArcTan2(0,-1)", ArcTan2(0, -1), kPi},
        {"ArcTan2(-1,-1)", ArcTan2(-1, -1), std::atan(1.0) + kPi},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.got, c.expected, 1e-9) << c.name;
    // ArcSin limits 1.2 to a quarter turn, but ArcCos raises an error for an argument beyond 1.
    EXPECT_THROW(ArcCos(1.5), rt::Error);
}

// Callers hand in doubles (a sine from a pointer position, a ratio of lengths); the functions
// take single-precision arguments, so a value that a single cannot hold exactly is rounded first.
TEST(Angles, InverseFunctionsTakeSinglePrecisionArguments) {
    struct {
        const char* name;
        double got, fromSingle, fromDouble;
    } cases[] = {
        {"ArcSin(0.1)", ArcSin(0.1), std::asin(double(0.1f)), std::asin(0.1)},
        {"ArcSin(-0.7)", ArcSin(-0.7), std::asin(double(-0.7f)), std::asin(-0.7)},
        {"ArcSinDeg(1/3)", ArcSinDeg(1.0 / 3), std::asin(double(1.0f / 3)) * 180 / kPi,
         std::asin(1.0 / 3) * 180 / kPi},
        {"ArcCos(0.3)", ArcCos(0.3), std::acos(double(0.3f)), std::acos(0.3)},
        {"ArcTan2(0.1,0.3)", ArcTan2(0.1, 0.3), std::atan2(double(0.1f), double(0.3f)),
         std::atan2(0.1, 0.3)},
        {"ArcTan2Deg(-0.2,0.7)", ArcTan2Deg(-0.2, 0.7),
         std::atan2(double(-0.2f), double(0.7f)) * 180 / kPi, std::atan2(-0.2, 0.7) * 180 / kPi},
    };
    for (const auto& c : cases) {
        // The two readings lie far enough apart for the tolerance to tell them.
        ASSERT_GT(std::fabs(c.fromSingle - c.fromDouble), 1e-10) << c.name;
        // 0.1f is about 0.1000000015, so the two arcsines of 0.1 lie about 1.5e-9 apart, far
        // outside this tolerance.
        EXPECT_NEAR(c.got, c.fromSingle, 1e-12) << c.name;
    }
}

TEST(Angles, DegreesAreTheRadiansTimes180ThenDividedByPi) {
    // Multiplied first and then divided: the product with a ready-made 180/pi differs in the
    // last digit for most of these.
    for (const float x : {0.5f, 0.25f, 0.6f, 0.8f, -0.8f}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(ArcSinDeg(x), ArcSin(x) * 180 / kPi);
        EXPECT_EQ(ArcTan2Deg(x, 0.7f), ArcTan2(x, 0.7f) * 180 / kPi);
        double heading = 0, tilt = 0;
        const Vector3D d{0.7f, x, -x};
        DirectionToAngles(d, heading, tilt);
        // The lengths are squared and summed in double from the single-precision fields; the exact
        // comparison below depends on it. For x = 0.5 the length is about 0.99499, w is about
        // 0.50252 and the tilt about 30.17 degrees, positive because d points down.
        const double len = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
        const double w = -d.z / len;
        EXPECT_EQ(tilt, std::atan(w / std::sqrt(1 - w * w)) * 180 / kPi);
    }
}

// The angle is rounded to a whole degree before it is wrapped: 190.4 becomes 190 and then -170,
// and -190.6 becomes -191 and then 169. 180.5 goes to the even 180; rounded up to 181 it would
// wrap to -179. Both 180 and -180 are kept as they are.
TEST(Angles, WrapAngleRoundsAndWraps) {
    struct {
        float in, out;
    } cases[] = {{190.4f, -170}, {-190.6f, 169}, {180.5f, 180}, {540, 180}, {-540, -180}};
    for (const auto& c : cases)
        EXPECT_EQ(WrapAngle(c.in), c.out) << c.in;
}

// Heading 0 looks along negative x. Straight down has no heading of its own and gets -90, the
// angle of ArcTan2(0,0). A vector as short as 0.00001 counts as no direction and gives 0 and 0,
// not the 180 of its sign.
TEST(Angles, DirectionToHeadingAndTilt) {
    struct {
        Vector3D d;
        double heading, tilt;
    } cases[] = {
        {{-1, 0, 0}, 0, 0}, {{1, 0, 0}, 180, 0}, {{0, 0, -1}, -90, 90}, {{0.00001f, 0, 0}, 0, 0}};
    for (const auto& c : cases) {
        // Starting at 99 shows an output that the call leaves unwritten.
        double heading = 99, tilt = 99;
        DirectionToAngles(c.d, heading, tilt);
        EXPECT_NEAR(heading, c.heading, 1e-6) << c.d.x << "," << c.d.y << "," << c.d.z;
        EXPECT_NEAR(tilt, c.tilt, 1e-4) << c.d.x << "," << c.d.y << "," << c.d.z;
    }
}

TEST(Vectors, NormalizeProjectAndPowerOfTwo) {
    Vector3D zero{0, 0, 0};
    VectorNormalize(zero);
    EXPECT_EQ(zero, (Vector3D{0, 0, 0}));
    Vector3D r;
    ProjectPointOnLine({3, 4, 0}, {0, 0, 0}, {10, 0, 0}, r);
    EXPECT_EQ(r, (Vector3D{3, 0, 0}));
    // Both line points coincide here, so there is no direction to project on and the result is
    // that point.
    ProjectPointOnLine({3, 4, 0}, {1, 1, 1}, {1, 1, 1}, r);
    EXPECT_EQ(r, (Vector3D{1, 1, 1}));
    Vector3D c;
    VectorCross(c, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(c, (Vector3D{0, 0, 1}));
    for (int32_t n : {1, 1024, 1 << 30})
        EXPECT_TRUE(IsPowerOfTwo(n)) << n;
    for (int32_t n : {0, -4, 1023})
        EXPECT_FALSE(IsPowerOfTwo(n)) << n;
    // A number above 2^30 raises an error instead of answering false.
    EXPECT_THROW(IsPowerOfTwo((1 << 30) + 1), rt::Error);
}

TEST(Camera, TiltCorrectionLimitsTheCameraTo50Degrees) {
    test::FakeViewEngine engine;
    view::ScopedViewEngine scope(engine);
    const double down60 = 60 * kPi / 180, down30 = 30 * kPi / 180;
    struct {
        const char* name;
        int32_t tiltCorrection, projection;
        Vector3D direction;
        QString call;
    } cases[] = {
        {"down 60 is limited",
         1,
         0,
         {static_cast<float>(-2 * std::cos(down60)), 0, static_cast<float>(-2 * std::sin(down60))},
         "SetView2(50,0,-5,0,-8.66025)"},
        {"the option's true of -1 limits as well",
         -1,
         0,
         {static_cast<float>(-2 * std::cos(down60)), 0, static_cast<float>(-2 * std::sin(down60))},
         "SetView2(50,0,-5,0,-8.66025)"},
        {"down 30 keeps its (normalised) direction",
         1,
         0,
         {static_cast<float>(-2 * std::cos(down30)), 0, static_cast<float>(-2 * std::sin(down30))},
         "SetView(-0.866025,0,-0.5)"},
        {"correction off passes the direction unchanged", 0, 0, {0, 0, -3}, "SetView(0,0,-3)"},
        {"parallel projection is never limited", 1, 1, {0, 0, -3}, "SetView(0,0,-3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One fake serves all cases, and the comparison below demands exactly one recorded call
        // per case.
        engine.calls.clear();
        engine.tiltCorrection = c.tiltCorrection;
        engine.projection = c.projection;
        Vector3D eye{0, 0, 0}, direction = c.direction;
        float distance = 10;
        // The limited camera gets a tilt of 50, but its target still follows the 60 degree line:
        // the direction of length 2 is made a unit vector (-0.5, 0, -0.866025), and times the
        // distance 10 that gives (-5, 0, -8.66025).
        SetViewByDirection(0, 0, eye, direction, 45, 0, distance, "v");
        EXPECT_EQ(engine.calls, QStringList({c.call}));
    }
}

TEST(Camera, TheLimitedCamerasTargetIsTheEyePlusTheDirectionTimesTheDistanceRoundedOnce) {
    test::FakeViewEngine engine;
    view::ScopedViewEngine scope(engine);
    engine.tiltCorrection = 1;
    const double down60 = 60 * kPi / 180;
    // Rounding the product to single before the sum moves these targets by one step.
    const struct {
        float eyeZ, distance;
    } cases[] = {{3000, 777}, {2400, 3333}, {2800, 4495.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        Vector3D eye{10, 20, c.eyeZ};
        Vector3D direction{static_cast<float>(-2 * std::cos(down60)), 0,
                           static_cast<float>(-2 * std::sin(down60))};
        float distance = c.distance;
        SetViewByDirection(0, 0, eye, direction, 45, 0, distance, "v");
        // The direction is read after the call, which has scaled it to unit length in place. With
        // eye height 2400 and distance 3333 the target's height is about 2400 - 0.866025 * 3333 =
        // -486.46, rounded to single just once.
        EXPECT_EQ(engine.lastTarget.z,
                  static_cast<float>(double(c.eyeZ) + double(direction.z) * c.distance));
        EXPECT_EQ(engine.lastTarget.x,
                  static_cast<float>(10 + double(direction.x) * c.distance));
    }
}

} // namespace
