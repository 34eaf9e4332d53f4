// One straight flight: N = 4 risers of 200 over goings of 250, width 900, nosing 30.
#include <cmath>
#include <cstring>

#include "fixture.h"
#include "stairkit/stairkit.h"

using namespace sktest;

namespace {

class StairkitStraight : public StairsTest {};

void ExpectBox(const meshbase::Shape& s, const Box& want) {
    const Box got = BoxOf(s);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(got.lo[k], want.lo[k], 1e-6) << s.name << " axis " << k;
        EXPECT_NEAR(got.hi[k], want.hi[k], 1e-6) << s.name << " axis " << k;
    }
}

TEST_F(StairkitStraight, TreadsRisersAndSideMembersStandWhereTheyShould) {
    const meshbase::Part* part = Build(InfoBytes(1, 0, 800, 900, 30), {{4, 250}});
    ASSERT_NE(part, nullptr);
    // Four treads including the strip, four risers and eight side members.
    ASSERT_EQ(part->shapes.size(), 16u);
    for (const meshbase::Shape& s : part->shapes)
        EXPECT_TRUE(IsClosed(s)) << s.name;

    const auto treads = Named(*part, kTread);
    ASSERT_EQ(treads.size(), 4u);
    // For i = 1 the tread spans y 220 to 500 and z 364 to 400: one nosing in front of its riser
    // line, 36 thick.
    for (int i = 0; i < 3; ++i)
        ExpectBox(*treads[i], {{30, i * 250.0 - 30, (i + 1) * 200.0 - 36},
                               {870, (i + 1) * 250.0, (i + 1) * 200.0}});
    ExpectBox(*treads[3], {{30, 720, 764}, {870, 750, 800}}); // the nosing strip at the top

    const auto risers = Named(*part, kRiser);
    ASSERT_EQ(risers.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // Only the top riser is set back by 3, to y 747 to 752.5 under the strip. Each riser ends
        // 36 below its level, at the underside of the tread.
        const double y = i * 250.0 - (i == 3 ? 3 : 0);
        ExpectBox(*risers[i], {{30, y, i * 200.0}, {870, y + 5.5, (i + 1) * 200.0 - 36}});
    }

    // Stringers, walls, infills, rails: side A then side B of each.
    const auto side = Named(*part, kSide);
    ASSERT_EQ(side.size(), 8u);
    // The pitch is 200 / 250. The stringer's upper edge runs 60 * 0.8 = 48 above the nosing level,
    // so it ends at 848 and the wall at 1698.
    const double pitch = 0.8, top = 800 + 60 * pitch;
    ExpectBox(*side[0], {{0, -60, 0}, {30, 750, top}});
    ExpectBox(*side[1], {{870, -60, 0}, {900, 750, top}});
    ExpectBox(*side[2], {{0, -60, 200}, {30, 750, top + 850}});
    // The infill starts at y = 20 + 45 = 65 and tops out at 600 - 16 - 36 = 548.
    ExpectBox(*side[4], {{0, 20 + 36 / pitch, 0}, {30, 750, 600 - 20 * pitch - 36}});
    // The rail is 35 deep and climbs 750 * 0.8 = 600 over the flight.
    ExpectBox(*side[6], {{70, 0, 950}, {105, 750, 985 + 600}});
    ExpectBox(*side[7], {{795, 0, 950}, {830, 750, 985 + 600}});
}

TEST_F(StairkitStraight, MirrorNegatesXThroughTheSolidsAndSwapsOnlyTheSideWalls) {
    // Hand 1 keeps x as it is; 2 here and 0 further down both mirror. The first part is still read
    // after the second build, so the pointer from the lookup must survive it.
    const meshbase::Part* plain = Build(InfoBytes(1, 0, 800, 900, 30, 1), {{4, 250}});
    const meshbase::Part* mirrored = Build(InfoBytes(2, 0, 800, 900, 30, 2), {{4, 250}});
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(mirrored, nullptr);
    ASSERT_EQ(plain->shapes.size(), mirrored->shapes.size());
    for (std::size_t i = 0; i < plain->shapes.size(); ++i) {
        const Box a = BoxOf(plain->shapes[i]), b = BoxOf(mirrored->shapes[i]);
        // Low and high change places under negation: a tread from 30 to 870 becomes -870 to -30.
        EXPECT_NEAR(b.lo[0], -a.hi[0], 1e-6);
        EXPECT_NEAR(b.hi[0], -a.lo[0], 1e-6);
        EXPECT_NEAR(b.lo[2], a.lo[2], 1e-6);
        EXPECT_TRUE(IsClosed(mirrored->shapes[i]));
        EXPECT_EQ(mirrored->shapes[i].textureAngle, plain->shapes[i].textureAngle);
    }
    // The part itself is not mirrored.
    EXPECT_EQ(mirrored->scale[0], 1.0);

    Switches s;
    // With walls on both sides the loop above sees nothing but negation. A single wall shows which
    // side its switch selects.
    s.on.fill(false);
    s.on[kWallA] = true;
    s.on[kStringerA] = true;
    const auto entry = OptionEntry(s);
    const MdiObjectHandle stairs = AddStairs(InfoBytes(3, 0, 800, 900, 30, 0), {{4, 250}});
    Mdi_SetObjectData(stairs, 6, entry.data(), 3600, 1);
    Ski_BuildUpStairs(0, 3);
    const auto side = Named(*meshbase::FindPart(3), kSide);
    ASSERT_EQ(side.size(), 2u);
    EXPECT_NEAR(BoxOf(*side[0]).hi[0], 0, 1e-6);    // stringer A stays at x 0..30
    EXPECT_NEAR(BoxOf(*side[1]).lo[0], -900, 1e-6); // wall A moves to x W - 30..W
}

TEST_F(StairkitStraight, FrameOpeningsGroupThreeGoingsAndPanelsFillThem) {
    Switches s;
    s.on.fill(false);
    s.on[kFrameA] = true;
    s.on[kPanelA] = true;
    // Panels do not depend on a frame on their side: kFrameB stays off, yet side B gets its three
    // panels.
    s.on[kPanelB] = true;
    const auto entry = OptionEntry(s);
    const MdiObjectHandle stairs = AddStairs(InfoBytes(1, 0, 1600, 900, 30), {{8, 250}});
    Mdi_SetObjectData(stairs, 6, entry.data(), 3600, 1);
    Ski_BuildUpStairs(0, 1);
    const meshbase::Part* part = meshbase::FindPart(1);
    ASSERT_NE(part, nullptr);
    const auto frame = Named(*part, kFrame);
    ASSERT_EQ(frame.size(), 1u); // panels on: no mid-rail
    EXPECT_TRUE(IsClosed(*frame[0]));
    // The frame fills the outline of a side wall: from 200 at the foot to 1600 + 48 + 850 = 2498
    // at the top.
    ExpectBox(*frame[0], {{0, -60, 200}, {30, 1750, 1600 + 60 * 0.8 + 850}});

    const auto panels = Named(*part, kPanel);
    ASSERT_EQ(panels.size(), 6u);
    // Seven goings split into groups of 3, 3 and 1, with bars at 750 and 1500 that take 25 on each
    // side. The outer ends lie 50 in from the frame's -60 and 1750.
    const double spans[3][2] = {{-10, 725}, {775, 1475}, {1525, 1700}};
    // The cosine of the pitch angle, about 0.781. An inset of 80 square to the slope is 80 /
    // 0.781, about 102.4, measured vertically, so the first panel's lowest point is near 200 + 40
    // + 102.4 = 342.4.
    const double c = 250 / std::hypot(250.0, 200.0);
    for (int k = 0; k < 3; ++k) {
        // Panels come in pairs, side A then side B for each opening.
        const Box a = BoxOf(*panels[2 * k]), b = BoxOf(*panels[2 * k + 1]);
        EXPECT_NEAR(a.lo[1], spans[k][0], 1e-6);
        EXPECT_NEAR(a.hi[1], spans[k][1], 1e-6);
        EXPECT_NEAR(a.lo[0], 10, 1e-6);
        EXPECT_NEAR(b.lo[0], 880, 1e-6);
        // Lower edge on the stringer line T(y) = 200 + (y + 60) 0.8, inset 80 / cos.
        EXPECT_NEAR(a.lo[2], 200 + (spans[k][0] + 60) * 0.8 + 80 / c, 1e-6);
        EXPECT_TRUE(IsClosed(*panels[2 * k]));
    }
}

} // namespace
