// Three flights and two landings: flights of 5, 4 and 5 risers of 200 over goings of 250, width
// 900, nosing 30. A = 1000, B = 1900, X = 2550; flight 3 meets the upper floor at y = 0.
#include "fixture.h"
#include "stairkit/stairkit.h"

using namespace sktest;

namespace {

class StairkitTwoLandings : public StairsTest {};

void ExpectSpan(const meshbase::Shape& s, int axis, double lo, double hi) {
    const Box b = BoxOf(s);
    EXPECT_NEAR(b.lo[axis], lo, 1e-6) << s.name << " axis " << axis;
    EXPECT_NEAR(b.hi[axis], hi, 1e-6) << s.name << " axis " << axis;
}

std::vector<Block> Blocks(int k1, int k2) {
    return {{5, 250}, {k1, 0}, {4, 250}, {k2, 0}, {5, 250}};
}

TEST_F(StairkitTwoLandings, FlightThreeComesBackBesideFlightOne) {
    const meshbase::Part* part = Build(InfoBytes(1, 4, 2800, 900, 30), Blocks(0, 0));
    ASSERT_NE(part, nullptr);
    for (const meshbase::Shape& s : part->shapes)
        EXPECT_TRUE(IsClosed(s)) << s.name;
    const auto treads = Named(*part, kTread);
    ASSERT_EQ(treads.size(), 14u);
    ExpectSpan(*treads[8], 0, 1620, 2520); // landing 2
    ExpectSpan(*treads[8], 1, 1000, 1870);
    ExpectSpan(*treads[8], 2, 1764, 1800);
    ExpectSpan(*treads[9], 1, 750, 1030); // first tread of flight 3
    ExpectSpan(*treads[9], 2, 1964, 2000);
    ExpectSpan(*treads[13], 1, 0, 30); // nosing strip at the upper floor
    ExpectSpan(*treads[13], 2, 2764, 2800);
    const auto risers = Named(*part, kRiser);
    ASSERT_EQ(risers.size(), 14u);
    ExpectSpan(*risers[13], 1, -2.5, 3);
    EXPECT_EQ(Named(*part, kSide).size(), 40u);
}

TEST_F(StairkitTwoLandings, WinderLandingsAddRisersAndPosts) {
    const meshbase::Part* part = Build(InfoBytes(1, 4, 3200, 900, 30), Blocks(1, 2));
    ASSERT_NE(part, nullptr);
    for (const meshbase::Shape& s : part->shapes)
        EXPECT_TRUE(IsClosed(s)) << s.name;
    EXPECT_EQ(Named(*part, kTread).size(), 4u + 2u + 3u + 3u + 4u + 1u);
    EXPECT_EQ(Named(*part, kRiser).size(), 5u + 1u + 4u + 2u + 5u);
    // Two inner corner posts on top of the 40 members of flat landings.
    EXPECT_EQ(Named(*part, kSide).size(), 42u);
}

TEST_F(StairkitTwoLandings, SecondLandingWindersRadiateFromItsInnerCorner) {
    // X = 2550, so landing 2 spans x 1650..2550; its inner corner is (1650, 1000).
    using Plan = std::vector<std::pair<double, double>>;
    struct Case {
        int kind;
        std::size_t first; // index of landing 2's first step among the treads
        std::vector<Plan> steps;
    };
    const Case cases[] = {
        {1,
         4 + 1 + 3,
         {{{1620, 1870}, {1620, 1030}, {1680, 1030}, {2520, 1870}},
          {{2490, 1870}, {1650, 1030}, {1680, 1030}, {1680, 1000}, {2520, 1000}, {2520, 1870}}}},
        {2,
         4 + 1 + 3,
         {{{1620, 1870}, {1620, 1030}, {1667.3205, 1030}, {2152.2945, 1870}},
          {{2122.2945, 1870},
           {1637.3205, 1030},
           {1680, 1030},
           {1680, 1017.3205},
           {2520, 1502.2945},
           {2520, 1870}},
          {{2520, 1532.2945}, {1680, 1047.3205}, {1680, 1000}, {2520, 1000}}}},
    };
    int id = 1;
    for (const Case& c : cases) {
        const meshbase::Part* part = Build(InfoBytes(id++, 4, 3200, 900, 30), Blocks(0, c.kind));
        ASSERT_NE(part, nullptr);
        const auto treads = Named(*part, kTread);
        ASSERT_GE(treads.size(), c.first + c.steps.size());
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(TopCorners(*treads[c.first + i]), Corners(c.steps[i]))
                << "kind " << c.kind << " step " << i;
    }
}

TEST_F(StairkitTwoLandings, OuterFramesAndPanelsFollowTheWalkingDirection) {
    Switches s;
    s.on.fill(false);
    s.on[kFrameA] = s.on[kPanelA] = true;
    const auto entry = OptionEntry(s);
    const MdiObjectHandle stairs = AddStairs(InfoBytes(1, 4, 2800, 900, 30, 0), Blocks(0, 0));
    Mdi_SetObjectData(stairs, 6, entry.data(), 3600, 1);
    Ski_BuildUpStairs(0, 1);
    const meshbase::Part* part = meshbase::FindPart(1);
    ASSERT_NE(part, nullptr);
    // Mirrored, yet FrameA still selects the outer pieces: three flights and four landing walls.
    const auto frames = Named(*part, kFrame);
    ASSERT_EQ(frames.size(), 7u);
    ExpectSpan(*frames[0], 0, -30, 0);
    for (const meshbase::Shape* f : frames)
        EXPECT_TRUE(IsClosed(*f));
    const auto panels = Named(*part, kPanel);
    ASSERT_EQ(panels.size(), 2u + 1u + 2u + 4u);
    ExpectSpan(*panels[3], 1, 335, 1010); // flight 3 runs down y
    ExpectSpan(*panels[4], 1, 50, 285);
    ExpectSpan(*panels[4], 0, -2540, -2530);
}

} // namespace
