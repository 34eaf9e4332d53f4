// Region headers, the region table, loop cleaning, roof planes and outline snapping.
#include <cmath>

#include "analysis_fixture.h"

using namespace plan;

TEST_F(AnalysisTest, RoomHeadersFollowTypeSpanAndExtent) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 100, 2400);
    MDFloorAnalysis a;
    ASSERT_TRUE(a.Init(f, 0, 0));
    EXPECT_EQ(a.baseLevel, 100);
    EXPECT_EQ(a.topLevel, 2500);

    // The bay's floor is 300.0005 above the base level and its ceiling is exactly the floor's top
    // level of 2500. That ceiling gives the extra 1.0 in h.top, while the bottom is still the base
    // level of 100 and not 400.0005.
    const MdiObjectHandle bay = p.Room(f, Rect(0, 0, 10, 10), kRoomBayWindow, 400.0005, 2500);
    MDRegionHeader h;
    ASSERT_TRUE(a.MakeRegionHeader(bay, &h));
    EXPECT_EQ(h.top, 2501) << "a bay window reaches 1.0 beyond the ceiling it meets";
    EXPECT_EQ(h.spanTop, kLargestDouble + 1.0);
    EXPECT_EQ(h.bottom, 100) << "the floor level is 300 above the base, so the bottom stays";

    const MdiObjectHandle both = p.Room(f, Rect(0, 0, 10, 10), 1, 0, 2400);
    auto& info = Obj<MDRoom>(both).info;
    // Two limits at once: a span from 50 with height 3000, and an extent of the room's own from
    // 200 with height 0. The extent wins: the header's span bottom and top both become 200, not 50
    // and 3050, and the span kind changes from 1 to 3.
    info.spanKind = 1;
    info.spanBottom = 50;
    info.spanHeight = 3000;
    info.extentFlags = RoomInfo::kOwnExtent;
    info.extentBottom = 200;
    info.extentHeight = 0;
    ASSERT_TRUE(a.MakeRegionHeader(both, &h));
    EXPECT_EQ(h.spanKind, 3);
    EXPECT_EQ(h.bottom, 200);
    EXPECT_EQ(h.spanBottom, 200);
    EXPECT_EQ(h.spanTop, 200) << "extent height 0: the span top is the bottom plus 0";
    EXPECT_EQ(h.top, 2500) << "but the top stays at the floor's top level";

    // A void takes its floor from the base level and a porch its ceiling from the top level, so
    // the atrium's own 900 and the porch's own 2000 do not show in the headers.
    const MdiObjectHandle atrium = p.Room(f, Rect(0, 0, 10, 10), kRoomVoid, 900, 2000);
    ASSERT_TRUE(a.MakeRegionHeader(atrium, &h));
    EXPECT_EQ(h.flags, 0x1002u);
    EXPECT_EQ(h.floorLevel, 100);
    const MdiObjectHandle porch = p.Room(f, Rect(0, 0, 10, 10), kRoomPorch, 0, 2000);
    ASSERT_TRUE(a.MakeRegionHeader(porch, &h));
    EXPECT_EQ(h.flags, 0x2001u);
    EXPECT_EQ(h.ceilingLevel, 2500);
    EXPECT_EQ(h.ceilingPlane.d, 2500);

    MDRegionHeader untouched;
    // A marker: a failed call must leave the caller's header as it was. The first handle is a
    // floor, the second names no object.
    untouched.type = 77;
    EXPECT_FALSE(a.MakeRegionHeader(f, &untouched));
    EXPECT_FALSE(a.MakeRegionHeader(0x06FFFFFF, &untouched));
    EXPECT_EQ(untouched.type, 77);
    EXPECT_FALSE(a.Init(bay, 0, 0)) << "a room is no floor";
}

TEST(RegionRanking, VoidsOverRoomsOverBayWindowsOverPorches) {
    MDRegionHeader kitchen, bedroom, bay, porch, atrium;
    kitchen.type = 5;
    bedroom.type = 6;
    bedroom.floorLevel = 300;
    bay.type = kRoomBayWindow;
    porch.type = kRoomPorch;
    atrium.type = kRoomVoid;
    // Different ordinary types tie, although the bedroom's floor is 300 higher. Levels decide
    // between equal types, as with high and low below.
    EXPECT_EQ(CompareRegionHeaders(kitchen, bedroom), 0);
    EXPECT_EQ(CompareRegionHeaders(atrium, kitchen), 1);
    EXPECT_EQ(CompareRegionHeaders(kitchen, bay), 1);
    EXPECT_EQ(CompareRegionHeaders(porch, bay), -1);
    MDRegionHeader high = kitchen, low = kitchen;
    high.floorLevel = 10;
    EXPECT_EQ(CompareRegionHeaders(high, low), 1);
    low.ceilingLevel = -5; // equal floors: the lower ceiling ranks higher
    high.floorLevel = 0;
    EXPECT_EQ(CompareRegionHeaders(low, high), 1);

    // A balcony takes the outside face beside a region of another type, but not beside a second
    // balcony or where there is no neighbour. A porch takes it even with no neighbour.
    MDFloorRegion balcony, other;
    balcony.header.type = kRoomBalcony;
    other.header.type = kRoomBalcony;
    EXPECT_FALSE(UsesOutsideFace(&balcony, &other));
    EXPECT_FALSE(UsesOutsideFace(&balcony, nullptr));
    other.header.type = 1;
    EXPECT_TRUE(UsesOutsideFace(&balcony, &other));
    balcony.header.type = kRoomPorch;
    EXPECT_TRUE(UsesOutsideFace(&balcony, nullptr));
}

TEST(RegionTable, SlotsAreIdentitiesAndNumberingRestartsWhenEmpty) {
    MDFloorRegionTable t;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t.Add(std::make_unique<MDFloorRegion>()), i);
    // The second call finds slot 1 empty and 7 lies past the end; neither changes the count. Slots
    // 0 and 2 keep their numbers, which matters because wall edges refer to regions by index.
    t.Remove(1);
    t.Remove(1);
    t.Remove(7);
    EXPECT_EQ(t.Count(), 2);
    std::uint32_t cursor = 0;
    EXPECT_EQ(t.NextIndex(cursor), 0);
    EXPECT_EQ(t.NextIndex(cursor), 2);
    EXPECT_EQ(t.NextIndex(cursor), -1);
    EXPECT_EQ(cursor, 3u);
    EXPECT_EQ(t.Add(std::make_unique<MDFloorRegion>()), 1);
    EXPECT_EQ(t.Add(nullptr), -1);
    for (int i : {0, 1, 2})
        t.Remove(i);
    EXPECT_EQ(t.SlotCount(), 0u);
    EXPECT_EQ(t.Add(std::make_unique<MDFloorRegion>()), 0);
}

TEST(CleanLoop, RepeatsAndSpikesGo) {
    // Loops are closed, so the first point follows the last. In {4, 7, 4, 9, 2} the walk goes from
    // 4 to 7 and straight back: 7 goes, then the doubled 4. In {4, 7, 9, 7} the same step leaves
    // only 4 and 7, which enclose nothing, so the loop is emptied. {1, 2, 3, 1} repeats across the
    // wrap and loses its first entry.
    const struct {
        std::vector<std::int32_t> in, out;
    } cases[] = {
        {{4, 7, 7, 9, 2}, {4, 7, 9, 2}},
        {{4, 7, 4, 9, 2}, {4, 9, 2}},
        {{4, 7, 9, 7}, {}},
        {{1, 2, 3, 1}, {2, 3, 1}},
        {{5, 5}, {5, 5}}, // fewer than 3: unchanged
        {{3, 3, 3}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::int32_t> loop = c.in;
        EXPECT_EQ(MDFloorAnalysis::CleanLoop(loop), static_cast<int>(c.out.size()));
        EXPECT_EQ(loop, c.out);
    }
}

TEST_F(AnalysisTest, RoofPlanesFromTheReferenceEdge) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 2800, 0, 2400);
    const MdiObjectHandle group = Mdi_CreateRoofGroup(f);
    // The first outline edge is the reference edge: the plane starts 1 below the given level, at
    // 2699, and rises 0.5 per unit away from it. At y = 400 that makes 2699 + 200 = 2899; an inset
    // of 100 leaves 300 to climb, so 2849.
    p.Roof(group, Rect(0, 0, 1000, 1000), 2700, 0.5);
    p.Roof(group, Rect(0, 0, 1000, 1000), 2700, 0.5, 100);
    p.Roof(group, {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}}, 2700, 0.5);
    p.Roof(group, {{0, 0}, {0.5, 0}, {1000, 1000}, {0, 1000}}, 2700, 0.5); // too short
    const MdiObjectHandle houseGroup = Mdi_CreateRoofGroup(p.house);
    p.Roof(houseGroup, Rect(0, 0, 1000, 1000), 5500, 0.0);
    MDFloorAnalysis a;
    ASSERT_TRUE(a.Init(f, 0, 0));
    std::vector<MDRoofPlane> planes;
    // Five roofs, less the one whose reference edge is only 0.5 long.
    ASSERT_EQ(a.BuildRoofPlanes(planes), 4);
    // Finds a plane by its height at a point where the others differ, so the test does not rely on
    // the order of the planes.
    auto find = [&](double x, double y, double z) {
        for (const MDRoofPlane& r : planes)
            if (std::fabs(PlaneHeight(r.plane, x, y) - z) < 1e-9)
                return &r;
        return static_cast<const MDRoofPlane*>(nullptr);
    };
    const MDRoofPlane* plain = find(0, 400, 2699 + 200);
    ASSERT_NE(plain, nullptr);
    EXPECT_NEAR(plain->plane.b, -0.4472135955, 1e-9);
    EXPECT_NEAR(plain->plane.c, 0.894427191, 1e-9);
    EXPECT_NE(find(0, 400, 2699 + 150), nullptr) << "an inset of 100 moves the base line";
    const MDRoofPlane* turned = find(400, 0, 2699 + 200);
    ASSERT_NE(turned, nullptr) << "a clockwise outline rises towards x > 0";
    // Reversed to counter-clockwise, then rotated so that the reference edge on x = 0 is still the
    // first one.
    EXPECT_EQ(turned->outline,
              (std::vector<MDPoint2D>{{0, 1000}, {0, 0}, {1000, 0}, {1000, 1000}}));
    EXPECT_NE(find(500, 500, 5500 - 2800 - 1), nullptr) << "house roofs drop by the elevation";
    EXPECT_NEAR(plain->downhill.y, -0.894427191, 1e-9);
    EXPECT_NEAR(plain->downhill.z, -0.4472135955, 1e-9);
}

TEST(RoofQueries, ClassifyFindAndSnap) {
    MDFloorAnalysis a;
    MDRoofPlane r1, r2;
    r1.outline = r2.outline = Rect(0, 0, 100, 100);
    r1.plane = r2.plane = {0, 0, 1, -500};
    r1.roof = 1;
    r2.roof = 2;
    a.roofPlanes = {r1, r2};
    double h = 0;
    const MDRoofPlane* found = a.FindRoofPlaneAt({50, 50}, -kLargestDouble, &h);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->roof, 1u) << "equal heights: the earlier plane";
    EXPECT_EQ(h, 500);
    EXPECT_EQ(a.FindRoofPlaneAt({50, 50}, 501, &h), nullptr);
    EXPECT_EQ(a.FindRoofPlaneAt({150, 50}, -kLargestDouble, &h), nullptr);

    const MDPoint2D pts[] = {{0, 0}, {10, 0}};
    EXPECT_EQ(ClassifyPointsToPlane({1, 0, 0, 0}, pts, 2, 0, 1), 0) << "vertical planes";
    // The last argument is the tolerance. Height 10 clears the plane z = 5 by more than 1 and
    // gives 0x2; 5.5 is within 1 of it and gives 0x1.
    EXPECT_EQ(ClassifyPointsToPlane({0, 0, 1, -5}, pts, 2, 10, 1), 0x2);
    EXPECT_EQ(ClassifyPointsToPlane({0, 0, 1, -5}, pts, 2, 5.5, 1), 0x1);
    MDPolygonSet set;
    const auto outer = Rect(0, 0, 100, 100);
    const std::vector<MDPoint2D> hole{{10, 10}, {10, 20}, {20, 20}, {20, 10}};
    set.AddContour(outer.data(), 4, false);
    set.AddContour(hole.data(), 4, true);
    // Above the plane z = x outside the hole's x range, below it over the hole's: holes skipped.
    EXPECT_EQ(ClassifyPolygonSetToPlane({-1, 0, 1, 0}, set, 150, 1), 0x2);

    std::map<MdiObjectHandle, MDPolygonSet> outlines;
    const auto contour = std::vector<MDPoint2D>{{130, -50}, {300, -50}, {300, 150}, {130, 150}};
    outlines[1].AddContour(contour.data(), 4, false);
    auto square = Rect(0, 0, 100, 100);
    // The contour's side at x = 130 is 30 away from the square's right side and runs past both its
    // ends, so both right corners move there.
    SnapOutlineToContours(outlines, square, 51);
    EXPECT_EQ(square, (std::vector<MDPoint2D>{{0, 0}, {130, 0}, {130, 100}, {0, 100}}));
    outlines[1].Free();
    // This side at x = 130 covers only y 0 to 40 of the square's 0 to 100, and the square stays as
    // it is.
    const auto shortEdge = Rect(130, 0, 300, 40);
    outlines[1].AddContour(shortEdge.data(), 4, false);
    square = Rect(0, 0, 100, 100);
    SnapOutlineToContours(outlines, square, 51);
    EXPECT_EQ(square, Rect(0, 0, 100, 100));
}

TEST_F(AnalysisTest, OverlappingRoofsAreOrderedLowestFirst) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    const MdiObjectHandle group = Mdi_CreateRoofGroup(f);
    const MdiObjectHandle apart = p.Roof(group, Rect(5000, 0, 6000, 1000), 9000, 0.0);
    const MdiObjectHandle high = p.Roof(group, Rect(0, 0, 1000, 1000), 5000, 0.0);
    const MdiObjectHandle low = p.Roof(group, Rect(500, 0, 1500, 1000), 2400, 0.0);
    // The lowest of all, but it shares just the line x = 1500 with low, so it must not move ahead.
    // A plain sort by height would put it first.
    const MdiObjectHandle touching = p.Roof(group, Rect(1500, 0, 2500, 1000), 100, 0.0);
    MDFloorAnalysis a;
    ASSERT_TRUE(a.Init(f, 0, 0));
    std::vector<MDRoofPlane> planes;
    ASSERT_EQ(a.BuildRoofPlanes(planes), 4);
    std::vector<MdiObjectHandle> order;
    for (const MDRoofPlane& r : planes)
        order.push_back(r.roof);
    // Only overlapping roofs are compared: the low one moves before the high one; a roof that
    // only touches another keeps its place relative to it.
    EXPECT_EQ(order, (std::vector<MdiObjectHandle>{apart, low, high, touching}));
}
