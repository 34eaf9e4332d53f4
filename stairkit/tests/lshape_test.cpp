// L-shaped stairs: flights of 5 risers over goings of 250, width 900, nosing 30.
#include "fixture.h"
#include "stairkit/stairkit.h"

using namespace sktest;

namespace {

class StairkitLShape : public StairsTest {};

// Axis 0 is x, the direction of flight 2; 1 is y, that of flight 1; 2 is height. The checks are
// non-fatal, so one wrong span does not hide the next.
void ExpectSpan(const meshbase::Shape& s, int axis, double lo, double hi) {
    const Box b = BoxOf(s);
    EXPECT_NEAR(b.lo[axis], lo, 1e-6) << s.name << " axis " << axis;
    EXPECT_NEAR(b.hi[axis], hi, 1e-6) << s.name << " axis " << axis;
}

TEST_F(StairkitLShape, FlatLandingTurnsTheSecondFlightAlongX) {
    // T = 10 risers of 200; A = 1000, B = 1900, Xe = 1900.
    const meshbase::Part* part =
        Build(InfoBytes(1, 2, 2000, 900, 30), {{5, 250}, {0, 0}, {5, 250}});
    ASSERT_NE(part, nullptr);
    for (const meshbase::Shape& s : part->shapes)
        EXPECT_TRUE(IsClosed(s)) << s.name;
    // Build order fixes the indices: four treads of flight 1 (0 to 3), the landing (4), four
    // treads of flight 2 (5 to 8), then the strip (9).
    const auto treads = Named(*part, kTread);
    ASSERT_EQ(treads.size(), 10u);
    ExpectSpan(*treads[4], 0, 30, 900); // the landing slab
    // Starts one nosing before A = 1000 and stops 30 short of B = 1900.
    ExpectSpan(*treads[4], 1, 970, 1870);
    ExpectSpan(*treads[4], 2, 964, 1000);
    // Flight 2 starts at x = 900: one nosing back gives 870, one going on gives 1150. Its top is
    // the sixth riser, 6 * 200 = 1200.
    ExpectSpan(*treads[5], 0, 870, 1150); // first tread of flight 2
    ExpectSpan(*treads[5], 2, 1164, 1200);
    ExpectSpan(*treads[9], 0, 1870, 1900); // nosing strip at the upper floor
    ExpectSpan(*treads[9], 2, 1964, 2000);
    const auto risers = Named(*part, kRiser);
    ASSERT_EQ(risers.size(), 10u);
    // The last riser starts 3 before Xe = 900 + 4 * 250 = 1900 and is 5.5 thick; it ends at 1964,
    // the underside of the strip.
    ExpectSpan(*risers[9], 0, 1897, 1902.5);
    ExpectSpan(*risers[9], 2, 1800, 1964);
    // Stringers, walls, infills and rails: two flights and the two landing sides each.
    EXPECT_EQ(Named(*part, kSide).size(), 24u);
}

TEST_F(StairkitLShape, ThreeWindersAddTwoRisersAndStepTheLanding) {
    // T = 12, R = 200.
    const meshbase::Part* part =
        Build(InfoBytes(1, 2, 2400, 900, 30), {{5, 250}, {2, 0}, {5, 250}});
    ASSERT_NE(part, nullptr);
    const auto treads = Named(*part, kTread);
    // 4 treads, 3 winder steps, 4 treads and the strip.
    ASSERT_EQ(treads.size(), 12u);
    for (int w = 0; w < 3; ++w)
        EXPECT_NEAR(BoxOf(*treads[4 + w]).hi[2], (5 + w) * 200.0, 1e-6);
    EXPECT_EQ(Named(*part, kRiser).size(), 12u);
    for (const meshbase::Shape& s : part->shapes)
        EXPECT_TRUE(IsClosed(s)) << s.name;
}

// The step lines fan out from (900, 1000). With two steps the line runs at 45 degrees, through
// (870, 1030) and (30, 1870). With three, the first line at 30 degrees meets x = 870 at 1000 + 30
// * 0.57735 = 1017.3205 and x = 30 at 1000 + 870 * 0.57735 = 1502.2945. Each later step reaches
// one nosing, 30, back over the line it starts from.
TEST_F(StairkitLShape, WinderStepsRadiateFromTheInnerCorner) {
    // A = 1000, B = 1900; (W - 30) tan 30 = 502.2945 with the stored tangent.
    struct Case {
        // The count in the landing block: 1 gives two steps, 2 gives three.
        int kind;
        std::vector<std::vector<std::pair<double, double>>> steps;
        std::vector<std::pair<double, double>> firstRiser;
    };
    const Case cases[] = {
        {1,
         {{{30, 970}, {870, 970}, {870, 1030}, {30, 1870}},
          {{30, 1840}, {870, 1000}, {870, 1030}, {900, 1030}, {900, 1870}, {30, 1870}}},
         {{30, 1870}, {870, 1030}, {875.5, 1030}, {35.5, 1870}}},
        {2,
         {{{30, 970}, {870, 970}, {870, 1017.3205}, {30, 1502.2945}},
          {{30, 1472.2945},
           {870, 987.3205},
           {870, 1030},
           {882.6795, 1030},
           {397.7055, 1870},
           {30, 1870}},
          {{367.7055, 1870}, {852.6795, 1030}, {900, 1030}, {900, 1870}}},
         {{30, 1502.2945}, {870, 1017.3205}, {870, 1022.8205}, {30, 1507.7945}}},
    };
    // Both cases build into the same plan, so each needs its own part id for the lookup to find
    // its own result.
    int id = 1;
    for (const Case& c : cases) {
        const meshbase::Part* part =
            Build(InfoBytes(id++, 2, 2400, 900, 30), {{5, 250}, {c.kind, 0}, {5, 250}});
        ASSERT_NE(part, nullptr);
        const auto treads = Named(*part, kTread);
        // Fatal, because the loop below indexes past the four treads of flight 1.
        ASSERT_GE(treads.size(), 4u + c.steps.size());
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(TopCorners(*treads[4 + i]), Corners(c.steps[i]))
                << "kind " << c.kind << " step " << i;
        const auto risers = Named(*part, kRiser);
        ASSERT_GT(risers.size(), 5u);
        // Risers 0 to 4 belong to flight 1, so 5 is the first on the landing. Its plan is the step
        // line widened by 5.5, along x for kind 1 and along y for kind 2.
        EXPECT_EQ(TopCorners(*risers[5]), Corners(c.firstRiser)) << "kind " << c.kind;
    }
}

TEST_F(StairkitLShape, MirroredStairsTurnTheOtherWay) {
    const meshbase::Part* part =
        Build(InfoBytes(1, 2, 2000, 900, 30, 0), {{5, 250}, {0, 0}, {5, 250}});
    ASSERT_NE(part, nullptr);
    // Hand 0 negates x, so the 870 to 1150 of the plain stairs becomes -1150 to -870.
    ExpectSpan(*Named(*part, kTread)[5], 0, -1150, -870);
}

TEST_F(StairkitLShape, FramesHaveOpeningsByThreeTreadsAndPanelsFillThem) {
    Switches s;
    s.on.fill(false);
    s.on[kFrameA] = s.on[kFrameB] = s.on[kPanelA] = s.on[kPanelB] = true;
    const auto entry = OptionEntry(s);
    const MdiObjectHandle stairs =
        AddStairs(InfoBytes(1, 2, 2000, 900, 30), {{5, 250}, {0, 0}, {5, 250}});
    // The entry has to be stored between adding the stairs and building them, which is why Build
    // is not used here.
    Mdi_SetObjectData(stairs, 6, entry.data(), 3600, 1);
    Ski_BuildUpStairs(0, 1);
    const meshbase::Part* part = meshbase::FindPart(1);
    ASSERT_NE(part, nullptr);
    const auto frames = Named(*part, kFrame);
    // One frame per side of each flight makes four, and the two landing sides add one each.
    ASSERT_EQ(frames.size(), 6u);
    for (const meshbase::Shape* f : frames)
        EXPECT_TRUE(IsClosed(*f));
    const auto panels = Named(*part, kPanel);
    // Outer: flight 1 two, flight 2 two, the landing side and front; inner: two per flight.
    ASSERT_EQ(panels.size(), 10u);
    // Three goings end at 750, and the openings stop 25 on either side of that: 725 here, 775 for
    // the next one.
    ExpectSpan(*panels[0], 1, -10, 725);
    ExpectSpan(*panels[0], 0, 10, 20);
    ExpectSpan(*panels[1], 1, 775, 1000); // outer piece of flight 1 runs to A
    ExpectSpan(*panels[3], 1, 775, 950);  // inner piece stops 50 short
    ExpectSpan(*panels[4], 0, 840, 1515); // flight 2 outer starts at W - 80 - N + 50
    ExpectSpan(*panels[4], 1, 1880, 1890);
    ExpectSpan(*panels[8], 1, 1050, 1870); // landing side
    // Ends at 790, which is 50 before the first outer panel of flight 2 at 840.
    ExpectSpan(*panels[9], 0, 50, 790);    // landing front
}

} // namespace
