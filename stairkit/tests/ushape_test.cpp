// U-shaped stairs: 7 and 7 risers of 200 over goings of 250, a landing 1000 deep, width 900,
// nosing 30. Y1 = YL = Y2 = 1500, the landing's back edge at Yb = 2470.
#include <cstring>

#include "fixture.h"
#include "stairkit/stairkit.h"

using namespace sktest;

namespace {

class StairkitUShape : public StairsTest {};

void ExpectSpan(const meshbase::Shape& s, int axis, double lo, double hi) {
    const Box b = BoxOf(s);
    EXPECT_NEAR(b.lo[axis], lo, 1e-6) << s.name << " axis " << axis;
    EXPECT_NEAR(b.hi[axis], hi, 1e-6) << s.name << " axis " << axis;
}

// The landing block carries its layout kind, its depth and, at 16, the align flag.
std::vector<Block> Blocks(int a, int kind, int b) {
    return {{a, 250}, {kind, 1000}, {b, 0}};
}

TEST_F(StairkitUShape, FlatLandingJoinsTheFlightsSideBySide) {
    const meshbase::Part* part = Build(InfoBytes(1, 3, 2800, 900, 30), Blocks(7, 0, 7));
    ASSERT_NE(part, nullptr);
    for (const meshbase::Shape& s : part->shapes)
        EXPECT_TRUE(IsClosed(s)) << s.name;
    const auto treads = Named(*part, kTread);
    ASSERT_EQ(treads.size(), 14u);
    ExpectSpan(*treads[6], 0, 30, 1770); // the landing
    ExpectSpan(*treads[6], 1, 1470, 2470);
    ExpectSpan(*treads[6], 2, 1364, 1400);
    ExpectSpan(*treads[7], 0, 930, 1770); // first tread of the upper flight
    ExpectSpan(*treads[7], 1, 1250, 1530);
    ExpectSpan(*treads[7], 2, 1564, 1600);
    ExpectSpan(*treads[13], 1, 0, 30); // nosing strip at the upper floor
    ExpectSpan(*treads[13], 2, 2764, 2800);
    const auto risers = Named(*part, kRiser);
    ASSERT_EQ(risers.size(), 14u);
    ExpectSpan(*risers[13], 1, -2.5, 3);
    // Two flights of two and the three landing walls, for each of the four member kinds.
    EXPECT_EQ(Named(*part, kSide).size(), 28u);
}

TEST_F(StairkitUShape, WinderLayoutsAddTheirRisers) {
    const int winders[] = {0, 1, 2, 3, 3, 4, 5, 2, 3, 2, 3};
    std::int32_t id = 1;
    for (int kind = 1; kind <= 10; ++kind) {
        const meshbase::Part* part =
            Build(InfoBytes(id++, 3, 200.0 * (14 + winders[kind]), 900, 30), Blocks(7, kind, 7));
        ASSERT_NE(part, nullptr) << kind;
        const std::size_t n = 14u + static_cast<std::size_t>(winders[kind]);
        EXPECT_EQ(Named(*part, kTread).size(), n) << kind;
        EXPECT_EQ(Named(*part, kRiser).size(), n) << kind;
        for (const meshbase::Shape& s : part->shapes)
            EXPECT_TRUE(IsClosed(s)) << s.name << " kind " << kind;
        // Each winder tread sits one riser above the last.
        const auto treads = Named(*part, kTread);
        for (int j = 0; j <= winders[kind]; ++j)
            EXPECT_NEAR(BoxOf(*treads[6 + static_cast<std::size_t>(j)]).hi[2], (7 + j) * 200.0,
                        1e-6)
                << kind;
    }
}

TEST_F(StairkitUShape, AlignedLongerLowerFlightReachesDownBesideTheUpperOne) {
    InfoBytes info(1, 3, 3000, 900, 30);
    const MdiObjectHandle stairs = AddStairs(info, Blocks(9, 0, 6));
    // Set the align bit of the landing block.
    std::uint8_t raw[72] = {};
    ASSERT_EQ(Mdi_GetStairsBlocks(stairs, raw), 3);
    raw[24 + 16] = 1;
    ASSERT_GE(Mdi_SetStairsBlocks(stairs, raw, 3), 0);
    Ski_BuildUpStairs(0, 1);
    const meshbase::Part* part = meshbase::FindPart(1);
    ASSERT_NE(part, nullptr);
    const auto treads = Named(*part, kTread);
    ASSERT_EQ(treads.size(), 8u + 1u + 6u);
    ExpectSpan(*treads[8], 1, 1250, 2970);    // YL = 2000, Y2 = 1250
    EXPECT_EQ(treads[8]->polygonSizes[0], 8); // the 8-vertex slab outline
    // The inner landing piece beside the upper flight adds one member of each kind.
    EXPECT_EQ(Named(*part, kSide).size(), 28u + 4u);
}

TEST_F(StairkitUShape, LandingFramesStopAtClosingRisers) {
    Switches s;
    s.on.fill(false);
    s.on[kFrameA] = s.on[kPanelA] = true;
    const auto entry = OptionEntry(s);
    const MdiObjectHandle stairs = AddStairs(InfoBytes(1, 3, 3400, 900, 30), Blocks(7, 4, 7));
    Mdi_SetObjectData(stairs, 6, entry.data(), 3600, 1);
    Ski_BuildUpStairs(0, 1);
    const meshbase::Part* part = meshbase::FindPart(1);
    ASSERT_NE(part, nullptr);
    const auto frames = Named(*part, kFrame);
    ASSERT_EQ(frames.size(), 5u);
    for (const meshbase::Shape* f : frames)
        EXPECT_TRUE(IsClosed(*f));
    const auto panels = Named(*part, kPanel);
    ASSERT_EQ(panels.size(), 2u + 2u + 1u + 2u + 1u);
    ExpectSpan(*panels[4], 1, 1550, 2410); // the left wall ends at its closing riser
    ExpectSpan(*panels[4], 0, 10, 20);
    ExpectSpan(*panels[6], 0, 840 + 25, 1710); // the far wall's second opening ends at 2W - n - 60
}

} // namespace
