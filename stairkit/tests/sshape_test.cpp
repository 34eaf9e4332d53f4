// S-shaped stairs: flights of 5, 4 and 5 risers of 200 over goings of 250, width 900, nosing
// 30. A = 1000, B = 1900, X = 2550; flight 3 runs along +y from B to C = 2900.
#include "fixture.h"
#include "stairkit/stairkit.h"

using namespace sktest;

namespace {

class StairkitSShape : public StairsTest {};

// The unnamed namespace keeps this apart from the function of the same name in lshape_test.cpp.
void ExpectSpan(const meshbase::Shape& s, int axis, double lo, double hi) {
    const Box b = BoxOf(s);
    EXPECT_NEAR(b.lo[axis], lo, 1e-6) << s.name << " axis " << axis;
    EXPECT_NEAR(b.hi[axis], hi, 1e-6) << s.name << " axis " << axis;
}

// Flights and landings alternate; k1 and k2 are the landing counts, 0 for a flat landing and n for
// n + 1 winder steps.
std::vector<Block> Blocks(int k1, int k2) {
    return {{5, 250}, {k1, 0}, {4, 250}, {k2, 0}, {5, 250}};
}

TEST_F(StairkitSShape, FlightThreeRunsOnParallelToFlightOne) {
    const meshbase::Part* part = Build(InfoBytes(1, 5, 2800, 900, 30), Blocks(0, 0));
    ASSERT_NE(part, nullptr);
    for (const meshbase::Shape& s : part->shapes)
        EXPECT_TRUE(IsClosed(s)) << s.name;
    const auto treads = Named(*part, kTread);
    // Flight 1 gives treads 0 to 3, landing 1 is 4, flight 2 gives 5 to 7, landing 2 is 8, flight
    // 3 gives 9 to 12 and the strip is 13.
    ASSERT_EQ(treads.size(), 14u);
    // Flight 2 ends at x = 900 + 3 * 250 = 1650. The landing starts one nosing before that and
    // stops 30 short of X = 2550.
    ExpectSpan(*treads[8], 0, 1620, 2520); // landing 2
    ExpectSpan(*treads[8], 1, 1030, 1900);
    // Nine risers lie below this landing: 9 * 200 = 1800, less 36 for the underside.
    ExpectSpan(*treads[8], 2, 1764, 1800);
    ExpectSpan(*treads[9], 1, 1870, 2150); // first tread of flight 3
    ExpectSpan(*treads[9], 2, 1964, 2000);
    ExpectSpan(*treads[13], 1, 2870, 2900);
    ExpectSpan(*treads[13], 2, 2764, 2800);
    const auto risers = Named(*part, kRiser);
    ASSERT_EQ(risers.size(), 14u);
    ExpectSpan(*risers[13], 1, 2897, 2902.5);
    // Stringers, walls, infills and rails each have ten pieces: two per flight and two per
    // landing.
    EXPECT_EQ(Named(*part, kSide).size(), 40u);
}

TEST_F(StairkitSShape, WinderLandingsStepTheirMembers) {
    const meshbase::Part* part = Build(InfoBytes(1, 5, 3200, 900, 30), Blocks(2, 1));
    ASSERT_NE(part, nullptr);
    for (const meshbase::Shape& s : part->shapes)
        EXPECT_TRUE(IsClosed(s)) << s.name;
    // In order: flight 1, three steps on landing 1, flight 2, two steps on landing 2, flight 3,
    // the strip.
    EXPECT_EQ(Named(*part, kTread).size(), 4u + 3u + 3u + 2u + 4u + 1u);
    // The landing counts 2 and 1 appear here as extra risers between those of the flights.
    EXPECT_EQ(Named(*part, kRiser).size(), 5u + 2u + 4u + 1u + 5u);
    EXPECT_EQ(Named(*part, kSide).size(), 42u); // and the two corner blocks
}

// The side members of the flat-landing S, each by the box its polygon spans: stringers, then
// the walls on both sides, then the infill boards, each pass in its order of pieces. With
// p = 0.8, R = 200, N + 30 = 60: the flight stringers rise from 20 + 36 / p = 65 past the first
// riser line to 30 p above the nosing line at the flight's top, the landing members stand 50
// above and 86 below their landing's level, the walls 850 above the stringers.
TEST_F(StairkitSShape, SideMembersSpanWhatTheirProfilesGive) {
    Switches s;
    s.on.fill(false);
    // kStringerA and kInfillA alone are expected to give the pieces on both sides here, ten in
    // each pass. On the straight flight, kStringerA gives a single stringer.
    for (const int i : {kStringerA, kWallA, kWallB, kInfillA})
        s.on[i] = true;
    const auto entry = OptionEntry(s);
    const MdiObjectHandle stairs = AddStairs(InfoBytes(1, 5, 2800, 900, 30), Blocks(0, 0));
    Mdi_SetObjectData(stairs, 6, entry.data(), 3600, 1);
    Ski_BuildUpStairs(0, 1);
    const meshbase::Part* part = meshbase::FindPart(1);
    ASSERT_NE(part, nullptr);
    // Rows are matched to shapes by index, so they must stay in build order: in each pass the
    // flights, left then right, then the landing pieces. At each turn the flight member on the
    // outer side starts 30 earlier than the inner one and meets the landing member there: flight 2
    // left starts at 840, where the far side of landing 1 ends. Starting 30 later on the slope
    // lifts the foot of a wall by 30 * 0.8 = 24, hence 1224 beside 1200. A flight's infill tops
    // out at its upper level less 200 + 20 * 0.8 + 36 = 252, so 748 for flight 1.
    struct Span {
        const char* piece;
        double x0, x1, y0, y1, z0, z1;
    } const spans[] = {
        {"stringer, flight 1 left", 0, 30, -60, 1000, 0, 1048},
        {"stringer, flight 1 right", 870, 900, -60, 1000, 0, 1048},
        {"stringer, flight 2 left", 840, 1650, 1870, 1900, 1000, 1848},
        {"stringer, flight 2 right", 870, 1650, 1000, 1030, 1000, 1848},
        {"stringer, flight 3 left", 1650, 1680, 1870, 2900, 1800, 2848},
        {"stringer, flight 3 right", 2520, 2550, 1840, 2900, 1800, 2848},
        {"stringer, landing 1 outer", 0, 30, 1000, 1870, 914, 1050},
        {"stringer, landing 1 far side", 0, 840, 1870, 1900, 914, 1050},
        {"stringer, landing 2 near side", 1650, 2550, 1000, 1030, 1714, 1850},
        {"stringer, landing 2 outer", 2520, 2550, 1030, 1840, 1714, 1850},
        {"wall, flight 1 left", 0, 30, -60, 1000, 200, 1898},
        {"wall, flight 1 right", 870, 900, -60, 1000, 200, 1898},
        {"wall, flight 2 left", 840, 1650, 1870, 1900, 1200, 2698},
        {"wall, flight 2 right", 870, 1650, 1000, 1030, 1224, 2698},
        {"wall, flight 3 left", 1650, 1680, 1870, 2900, 2024, 3698},
        {"wall, flight 3 right", 2520, 2550, 1840, 2900, 2000, 3698},
        {"wall, landing 1 outer", 0, 30, 1000, 1870, 1050, 1900},
        {"wall, landing 1 far side", 0, 840, 1870, 1900, 1050, 1900},
        {"wall, landing 2 near side", 1650, 2550, 1000, 1030, 1850, 2700},
        {"wall, landing 2 outer", 2520, 2550, 1030, 1840, 1850, 2700},
        {"infill, flight 1 left", 0, 30, 65, 1000, 0, 748},
        {"infill, flight 1 right", 870, 900, 65, 1000, 0, 748},
        {"infill, flight 2 left", 840, 1650, 1870, 1900, 0, 1548},
        {"infill, flight 2 right", 870, 1650, 1000, 1030, 0, 1548},
        {"infill, flight 3 left", 1650, 1680, 1870, 2900, 0, 2548},
        {"infill, flight 3 right", 2520, 2550, 1840, 2900, 0, 2548},
        {"infill, landing 1 outer", 0, 30, 1000, 1870, 0, 914},
        {"infill, landing 1 far side", 0, 840, 1870, 1900, 0, 914},
        {"infill, landing 2 near side", 1650, 2550, 1000, 1030, 0, 1714},
        {"infill, landing 2 outer", 2520, 2550, 1030, 1840, 0, 1714},
    };
    const auto sides = Named(*part, kSide);
    // Fatal, because the loop indexes spans by the number of shapes found.
    ASSERT_EQ(sides.size(), std::size(spans));
    for (std::size_t i = 0; i < sides.size(); ++i) {
        // Adds the piece's name to a failure, since all these shapes share one name.
        SCOPED_TRACE(spans[i].piece);
        EXPECT_TRUE(IsClosed(*sides[i]));
        ExpectSpan(*sides[i], 0, spans[i].x0, spans[i].x1);
        ExpectSpan(*sides[i], 1, spans[i].y0, spans[i].y1);
        ExpectSpan(*sides[i], 2, spans[i].z0, spans[i].z1);
    }
}

TEST_F(StairkitSShape, FramesAndPanelsOnBothSides) {
    Switches s;
    s.on.fill(false);
    s.on[kFrameA] = s.on[kFrameB] = s.on[kPanelA] = s.on[kPanelB] = true;
    const auto entry = OptionEntry(s);
    const MdiObjectHandle stairs = AddStairs(InfoBytes(1, 5, 2800, 900, 30), Blocks(0, 0));
    Mdi_SetObjectData(stairs, 6, entry.data(), 3600, 1);
    Ski_BuildUpStairs(0, 1);
    const meshbase::Part* part = meshbase::FindPart(1);
    ASSERT_NE(part, nullptr);
    const auto frames = Named(*part, kFrame);
    // Two for each of three flights and two for each of two landings.
    ASSERT_EQ(frames.size(), 10u);
    for (const meshbase::Shape* f : frames)
        EXPECT_TRUE(IsClosed(*f));
    const auto panels = Named(*part, kPanel);
    // Flights 1 and 3 have four goings, hence two openings per side; flight 2 has three, hence
    // one. The last four are the landing sides.
    ASSERT_EQ(panels.size(), 4u + 2u + 4u + 4u);
    // Index 6 follows the four panels of flight 1 and the two of flight 2. The member starts at
    // 1870: 50 in gives 1920, and three goings less 25 give 2595.
    ExpectSpan(*panels[6], 1, 1920, 2595); // first opening of flight 3, left
    ExpectSpan(*panels[6], 0, 1660, 1670);
}

} // namespace
