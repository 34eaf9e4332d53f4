#include "tlos/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Case {
    double value, expected;
};

// Values as large as a ten-digit field lets through and beyond: a loop of 360 steps never
// returned on the first ones and drifted on the rest.
TEST(Angles, HalfTurnIsExactForAnySize) {
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {540, 180},      {-190, 170},       {360, 0},          {-180, 180},        {180, 180},
        {1e9, -80},      {9e9, 0},          {-1e12, 80},       {8999999488, -152}, {1e300, 0},
        {inf, 0},        {-inf, 0},         {std::nan(""), 0}, {-1e-300, 0},       {-360, 0},
        {-1000.5, 79.5}, {1000.25, -79.75},
    };
    for (const Case& c : cases) {
        const double got = platform::WrapHalfTurn(c.value);
        EXPECT_EQ(got, c.expected) << c.value;
        EXPECT_FALSE(std::signbit(got) && got == 0) << c.value;
    }
}

TEST(Angles, RangesKeepTheirOpenEnd) {
    // [0, 360), (0, 360] and [-180, 180) at and around their ends.
    EXPECT_EQ(platform::WrapTurn(360.0), 0);
    EXPECT_EQ(platform::WrapTurn(-1e9), 80);
    // Single precision: a remainder that rounds onto the open end is the other end.
    EXPECT_EQ(platform::WrapTurn(-1e-7f), 0.0f);
    EXPECT_EQ(platform::WrapHalfTurn(9e9f), -152.0f);
    EXPECT_EQ(platform::WrapTo(720, 360, 360), 360);
    EXPECT_EQ(platform::WrapTo(-0.0, 360, 360), 360);
    EXPECT_EQ(platform::WrapFrom(180, -180, 360), -180);
    EXPECT_EQ(platform::WrapFrom(1e9 + 100, 0, 24), std::fmod(1e9 + 100, 24));
    EXPECT_EQ(platform::WrapFrom(5, 0, 0), 0); // no period, no loop
    // Both ends stay; beyond them the open end is the far one.
    const Case stepwise[] = {{-180, -180}, {180, 180},  {540, 180},  {-540, -180},
                             {-1e9, 80},   {1e12, -80}, {181, -179}, {-181, 179}};
    for (const Case& c : stepwise)
        EXPECT_EQ(platform::WrapStepwise(c.value, -180, 360), c.expected) << c.value;
}

} // namespace
