// Two flights in line with a landing: N1 = 5, N2 = 4 risers of 200, goings 250, landing 1000.
#include "fixture.h"
#include "stairkit/stairkit.h"

using namespace sktest;

namespace {

class StairkitLanding : public StairsTest {};

TEST_F(StairkitLanding, LandingSitsAtTheTopOfFlightOneAndFlightTwoFollowsIt) {
    const meshbase::Part* part =
        Build(InfoBytes(1, 1, 1800, 900, 30), {{5, 250}, {0, 1000}, {4, 0}});
    ASSERT_NE(part, nullptr);
    for (const meshbase::Shape& s : part->shapes)
        EXPECT_TRUE(IsClosed(s)) << s.name;
    const auto treads = Named(*part, kTread);
    // 4 treads, the landing, 3 treads, the top strip.
    ASSERT_EQ(treads.size(), 9u);
    const Box landing = BoxOf(*treads[4]);
    EXPECT_NEAR(landing.lo[1], 1000 - 30, 1e-6);
    EXPECT_NEAR(landing.hi[1], 2000, 1e-6);
    EXPECT_NEAR(landing.hi[2], 1000, 1e-6);
    const Box first2 = BoxOf(*treads[5]);
    EXPECT_NEAR(first2.lo[1], 2000 - 30, 1e-6);
    EXPECT_NEAR(first2.hi[2], 1200, 1e-6);
    const Box strip = BoxOf(*treads[8]);
    EXPECT_NEAR(strip.hi[1], 2750, 1e-6); // Le = 7 G + D
    EXPECT_NEAR(strip.hi[2], 1800, 1e-6);
    EXPECT_EQ(Named(*part, kRiser).size(), 9u);
    // Stringers, walls, infills 2 each; rails 3 segments per side.
    EXPECT_EQ(Named(*part, kSide).size(), 12u);
}

TEST_F(StairkitLanding, FrameHasAnOpeningPerGroupAndOneOnTheLanding) {
    Switches s;
    s.on.fill(false);
    s.on[kFrameA] = true;
    s.on[kPanelA] = true;
    const auto entry = OptionEntry(s);
    const MdiObjectHandle stairs =
        AddStairs(InfoBytes(1, 1, 1800, 900, 30), {{5, 250}, {0, 1000}, {4, 0}});
    Mdi_SetObjectData(stairs, 6, entry.data(), 3600, 1);
    Ski_BuildUpStairs(0, 1);
    const meshbase::Part* part = meshbase::FindPart(1);
    ASSERT_NE(part, nullptr);
    const auto panels = Named(*part, kPanel);
    ASSERT_EQ(panels.size(), 5u);
    // X = Le - (H - N1 r) / P = 2750 - 800 / 0.8 = 1750 = L1 + D - G.
    const double spans[5][2] = {{-10, 725}, {775, 1000}, {1050, 1700}, {1750, 2475}, {2525, 2700}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(BoxOf(*panels[k]).lo[1], spans[k][0], 1e-6) << k;
        EXPECT_NEAR(BoxOf(*panels[k]).hi[1], spans[k][1], 1e-6) << k;
    }
    // The landing panel is level: 80 above the landing line N1 r + (s + 30) P.
    EXPECT_NEAR(BoxOf(*panels[2]).lo[2], 1000 + 48 + 80, 1e-6);
    const auto frame = Named(*part, kFrame);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_TRUE(IsClosed(*frame[0]));
}

TEST_F(StairkitLanding, SingleRiserFirstFlightMakesTheLandingTheFirstTread) {
    const meshbase::Part* part =
        Build(InfoBytes(1, 1, 1000, 900, 30), {{1, 250}, {0, 1000}, {4, 250}});
    ASSERT_NE(part, nullptr);
    const Box landing = BoxOf(*Named(*part, kTread)[0]);
    EXPECT_NEAR(landing.lo[1], -30, 1e-6);
    EXPECT_NEAR(landing.hi[1], 1000, 1e-6);
    EXPECT_NEAR(landing.hi[2], 200, 1e-6);
}

} // namespace
