// Whole floors analysed: regions sharing link points, classified edges, wall faces with their
// openings, porches, bay windows, roofs, skylights and the floor above.
#include <algorithm>
#include <cmath>
#include <map>

#include "analysis_fixture.h"
#include "planbase/buildup.h"

using namespace plan;

namespace {

// The wall faces of an analysis between two plan points, first to second.
std::vector<const MDWallEdge*> FacesBetween(const MDFloorAnalysis& a, MDPoint2D p, MDPoint2D q) {
    std::vector<const MDWallEdge*> out;
    for (const MDWallEdge& e : a.edges)
        if (a.linkPoints.GetPosition(e.first) == p && a.linkPoints.GetPosition(e.second) == q)
            out.push_back(&e);
    return out;
}

int Point(const MDFloorAnalysis& a, double x, double y) {
    return a.linkPoints.FindNearest(x, y);
}

class FloorAnalysisTest : public AnalysisTest {
protected:
    void Analyse(MDFloorAnalysis& a, MdiObjectHandle floor, int mode = 0) {
        ASSERT_TRUE(a.Init(floor, mode, 0));
        ASSERT_TRUE(a.Analyse());
        ASSERT_TRUE(a.BuildWallEdges());
    }
};

} // namespace

// Room A 1000 x 1000 with room B against the middle of its right side; a door in the shared
// wall, a window in A's bottom wall.
TEST_F(FloorAnalysisTest, NeighbouringRoomsShareLinkPointsWallsAndOpenings) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    p.ExteriorWall(f, 2600);
    const MdiObjectHandle A = p.Room(f, Rect(0, 0, 1000, 1000));
    const MdiObjectHandle B = p.Room(f, Rect(1000, 200, 2000, 800));
    const MdiObjectHandle door = p.Hole(f, {1000, 300}, {1010, 700}, 0);
    const MdiObjectHandle window = p.Hole(f, {200, 20}, {800, 20}, 2, 900, 1100);
    const MdiObjectHandle sash = Mdi_CreateObject(PlanBuilder::NodeOf(f), MDI_KIND_FILE_PARTS);
    Obj<MDFileParts>(sash).info.head.openingFlag = 5;
    Obj<MDHole>(window).info.fittingParts = sash;
    p.Hole(f, {5000, 0}, {6000, 0}, 0); // on no wall
    MDFloorAnalysis a;
    Analyse(a, f);

    ASSERT_EQ(a.regions.Count(), 2);
    const MDFloorRegion* ra = RegionsOf(a, A)[0];
    const MDFloorRegion* rb = RegionsOf(a, B)[0];
    ASSERT_EQ(ra->loop.size(), 6u) << "B's corners are inserted into A's right side";
    EXPECT_EQ(rb->loop.size(), 4u);
    EXPECT_DOUBLE_EQ(LoopArea(a, ra), 1e6);
    const int p200 = Point(a, 1000, 200), p800 = Point(a, 1000, 800);
    int at = -1;
    EXPECT_EQ(a.FindRegionByEdge(p800, p200, &at), ra) << "A walks the shared piece upwards";
    EXPECT_EQ(a.FindRegionByEdge(p200, p800, nullptr), rb);
    EXPECT_EQ(a.FindRegionByEdge(p800, Point(a, 1000, 1000), nullptr), nullptr);

    for (std::size_t i = 0; i < ra->loop.size(); ++i) {
        const bool shared = ra->loop[i] == p200;
        SCOPED_TRACE(i);
        EXPECT_EQ(ra->neighbours[i] >= 0, shared);
        EXPECT_EQ(ra->edgeFlags[i], shared ? 0x5 : 0xD);
        EXPECT_GE(ra->roomWalls[i], 0);
    }
    ASSERT_EQ(a.edgePairs.size(), 10u);
    const MDEdgePair* pair = a.FindEdgePair(p800, p200);
    ASSERT_NE(pair, nullptr);
    EXPECT_GE(pair->neighbour, 0);

    // Outer edges give an inner and an outer face; the shared edge one face per room.
    EXPECT_EQ(a.edges.size(), 5u * 2 + 3 * 2 + 2);
    for (const MDWallEdge& e : a.edges) {
        EXPECT_EQ(e.topFirst, 2400);
        EXPECT_EQ(e.bottomSecond, 0);
        EXPECT_EQ(e.plane.d, 2400);
    }

    ASSERT_EQ(a.wallOpenings.size(), 2u);
    EXPECT_EQ(a.wallOpenings[0].hole, door);
    EXPECT_EQ(a.wallOpenings[0].bottom, 0);
    EXPECT_EQ(a.wallOpenings[0].top, 2400);
    EXPECT_EQ(a.wallOpenings[1].hole, window);
    EXPECT_EQ(a.wallOpenings[1].bottom, 900);
    EXPECT_EQ(a.wallOpenings[1].top, 2000);
    EXPECT_EQ(Obj<MDFileParts>(sash).info.head.openingBottom, 900)
        << "the window's part sits on it";
    EXPECT_EQ(Obj<MDFileParts>(sash).info.head.openingFlag, 0);

    const auto aSide = FacesBetween(a, {1000, 800}, {1000, 200});
    const auto bSide = FacesBetween(a, {1000, 200}, {1000, 800});
    ASSERT_EQ(aSide.size(), 1u);
    ASSERT_EQ(bSide.size(), 1u);
    ASSERT_EQ(aSide[0]->openings.size(), 1u);
    const MDWallEdgeOpening& od = aSide[0]->openings[0];
    EXPECT_NEAR(od.start, 100, 1e-9);
    EXPECT_NEAR(od.end, 500, 1e-9);
    EXPECT_EQ(od.top, 1000000.0);
    EXPECT_EQ(od.bottom, 0);
    EXPECT_EQ(od.reversed, 1);
    ASSERT_EQ(bSide[0]->openings.size(), 1u);
    EXPECT_NEAR(bSide[0]->openings[0].start, 100, 1e-9);
    EXPECT_EQ(bSide[0]->openings[0].reversed, 0);
    EXPECT_EQ(aSide[0]->wallHeight, 2400);

    const auto inner = FacesBetween(a, {1000, 0}, {0, 0});
    const auto outer = FacesBetween(a, {0, 0}, {1000, 0});
    ASSERT_EQ(inner.size(), 1u);
    ASSERT_EQ(outer.size(), 1u);
    ASSERT_EQ(inner[0]->openings.size(), 1u);
    EXPECT_NEAR(inner[0]->openings[0].start, 200, 1e-9);
    EXPECT_NEAR(inner[0]->openings[0].end, 800, 1e-9);
    EXPECT_EQ(inner[0]->openings[0].bottom, 900);
    EXPECT_EQ(inner[0]->openings[0].top, 2000);
    EXPECT_EQ(inner[0]->region, a.regions.NextIndex(*std::make_unique<std::uint32_t>(0)));
    EXPECT_EQ(outer[0]->region, -1);
    EXPECT_EQ(outer[0]->flags & kWallOutside, kWallOutside);
    EXPECT_EQ(outer[0]->wallHeight, 2600) << "the outer face measures against the exterior wall";
    ASSERT_EQ(outer[0]->openings.size(), 1u);
    EXPECT_NEAR(outer[0]->openings[0].start, 200, 1e-9);
    EXPECT_EQ(outer[0]->openings[0].reversed, 1 - inner[0]->openings[0].reversed);
    ASSERT_EQ(outer[0]->bands.size(), 1u);
    EXPECT_EQ(outer[0]->bands[0].materialKey, 7);
}

// An L-shaped living room with a porch in its corner and a bay window on its side.
TEST_F(FloorAnalysisTest, PorchAndBayWindowOfAnLShapedRoom) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    p.ExteriorWall(f, 2400);
    const MdiObjectHandle living =
        p.Room(f, {{0, 0}, {6000, 0}, {6000, 3000}, {3000, 3000}, {3000, 6000}, {0, 6000}});
    const MdiObjectHandle porch = p.Room(f, Rect(3000, 3000, 6000, 6000), kRoomPorch, 0, 2400);
    const MdiObjectHandle bay = p.Room(f, Rect(-600, 1000, 0, 3000), kRoomBayWindow, 450, 2000);
    MDFloorAnalysis a;
    Analyse(a, f);

    ASSERT_EQ(a.regions.Count(), 3);
    const MDFloorRegion* rl = RegionsOf(a, living)[0];
    const MDFloorRegion* rp = RegionsOf(a, porch)[0];
    const MDFloorRegion* rbay = RegionsOf(a, bay)[0];
    std::uint32_t c = 0;
    int lastSlot = -1;
    for (int s = a.regions.NextIndex(c); s >= 0; s = a.regions.NextIndex(c))
        lastSlot = s;
    EXPECT_EQ(a.regions.Get(lastSlot), rp) << "porches come last";
    EXPECT_DOUBLE_EQ(LoopArea(a, rl), 27e6);
    EXPECT_DOUBLE_EQ(LoopArea(a, rbay), 1.2e6);

    // The porch's own outer edges carry no wall and no inside/outside boundary.
    for (std::size_t i = 0; i < rp->loop.size(); ++i) {
        const bool againstRoom = rp->neighbours[i] >= 0;
        EXPECT_EQ(rp->edgeFlags[i], againstRoom ? 0xD : 0x4) << i;
    }
    // The room's faces along the porch: inner and outer; the porch raises none of its own.
    EXPECT_EQ(FacesBetween(a, {6000, 3000}, {3000, 3000}).size(), 1u);
    EXPECT_EQ(FacesBetween(a, {3000, 3000}, {6000, 3000}).size(), 1u);
    for (const MDWallEdge& e : a.edges)
        EXPECT_NE(a.regions.Get(e.region), rp);

    // The bay window: an opening across the whole room face between its floor and ceiling.
    const auto roomFace = FacesBetween(a, {0, 1000}, {0, 3000});
    ASSERT_EQ(roomFace.size(), 1u) << "a face towards a region, no outer face";
    ASSERT_EQ(roomFace[0]->openings.size(), 1u);
    const MDWallEdgeOpening& o = roomFace[0]->openings[0];
    EXPECT_EQ(o.hole, 0u);
    EXPECT_EQ(o.holeType, 2);
    EXPECT_EQ(o.start, 0);
    EXPECT_EQ(o.end, 2000);
    EXPECT_EQ(o.bottom, 450);
    EXPECT_EQ(o.top, 2000);
    EXPECT_EQ(o.reversed, 1);
    EXPECT_EQ(roomFace[0]->flags & kWallFarFloor, kWallFarFloor);
    EXPECT_EQ(roomFace[0]->farFloor, 450);
    const auto bayFace = FacesBetween(a, {0, 3000}, {0, 1000});
    ASSERT_EQ(bayFace.size(), 1u);
    EXPECT_EQ(bayFace[0]->flags & kWallOutside, kWallOutside);
    EXPECT_EQ(bayFace[0]->openings[0].reversed, 0);
}

// A square room under a hipped roof of four planes, with a skylight in the south plane.
TEST_F(FloorAnalysisTest, HippedRoofCutsRegionsAndCapsTheWalls) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    const MdiObjectHandle room = p.Room(f, Rect(0, 0, 6000, 6000), 1, 0, 2300);
    const MdiObjectHandle group = Mdi_CreateRoofGroup(f);
    const MDPoint2D c{3000, 3000};
    const MdiObjectHandle south = p.Roof(group, {{0, 0}, {6000, 0}, c}, 2400, 0.5);
    p.Roof(group, {{6000, 0}, {6000, 6000}, c}, 2400, 0.5);
    p.Roof(group, {{6000, 6000}, {0, 6000}, c}, 2400, 0.5);
    p.Roof(group, {{0, 6000}, {0, 0}, c}, 2400, 0.5);
    const MdiObjectHandle sky = Mdi_CreateSkylight(group);
    auto& si = Obj<MDSkylight>(sky).info;
    si.origin = {3000, 1500, 3150};
    si.axisU = {2, 0, 0};
    si.axisV = {0, 0.8944, 0.4472};
    MDFloorAnalysis a;
    Analyse(a, f);

    ASSERT_EQ(a.roofPlanes.size(), 4u);
    double h = 0;
    const MDRoofPlane* over = a.FindRoofPlaneAt({3000, 1000}, -kLargestDouble, &h);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->roof, south);
    EXPECT_NEAR(h, 2899, 1e-9);

    ASSERT_EQ(a.regions.Count(), 4) << "one region under each roof plane";
    std::uint32_t cur = 0;
    while (const MDFloorRegion* r = a.regions.Next(cur)) {
        EXPECT_EQ(r->header.object, room);
        EXPECT_EQ(r->header.flags & kHeaderRoof, kHeaderRoof);
        EXPECT_EQ(r->header.flags & kHeaderRoofUnder, 0u) << "the ceiling stays below the roof";
        EXPECT_NEAR(LoopArea(a, r), 9e6, 1);
    }
    // Only the four sides carry walls; the inner faces are capped by their roof at the eave.
    ASSERT_EQ(a.edges.size(), 8u);
    const auto inner = FacesBetween(a, {6000, 0}, {0, 0});
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_NEAR(inner[0]->topFirst, 2399, 1e-9);
    EXPECT_NEAR(inner[0]->topSecond, 2399, 1e-9);
    EXPECT_EQ(inner[0]->flags & (kWallRoofCut | kWallRoofCutBoth), kWallRoofCut | kWallRoofCutBoth);
    EXPECT_NEAR(PlaneHeight(inner[0]->plane, 3000, 1000), 2899, 1e-9);
    const auto outer = FacesBetween(a, {0, 0}, {6000, 0});
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_NEAR(outer[0]->topFirst, 2399, 1e-9) << "the outer face takes the region's roof too";

    ASSERT_EQ(a.skylights.size(), 1u);
    const MDSkylightEntry& s = a.skylights[0];
    ASSERT_GE(s.region, 0);
    EXPECT_EQ(a.regions.Get(s.region)->header.roofPlane.b, over->plane.b);
    EXPECT_NEAR(s.normal.z, -0.8944, 1e-3);
    EXPECT_NEAR(s.normal.y, 0.4472, 1e-3);
    EXPECT_NEAR(Length3(s.axisU), 1.0, 1e-12);
    EXPECT_EQ(s.outline.size(), 4u) << "the unit square";
}

// The fixed tolerances decide at their boundary values.
TEST_F(FloorAnalysisTest, TolerancesDecideAtTheirBoundaries) {
    // A corner of the next room 27.0 beside a wall is drawn onto it; 27.5 stays apart.
    for (const double gap : {27.0, 27.5}) {
        GetObjectTable().DeleteAll();
        PlanBuilder p;
        const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
        const MdiObjectHandle A = p.Room(f, Rect(0, 0, 1000, 1000));
        p.Room(f, Rect(1000 + gap, 300, 1500, 700));
        MDFloorAnalysis a;
        Analyse(a, f);
        EXPECT_EQ(RegionsOf(a, A)[0]->loop.size(), gap == 27.0 ? 6u : 4u) << gap;
    }
    // A roof edge crossing a room wall 40.0 from its corner adds no point; 60.0 from it does. The
    // roof lies below the room, so that it cuts no region and every point comes from the crossing.
    for (const double at : {40.0, 60.0}) {
        GetObjectTable().DeleteAll();
        PlanBuilder p;
        const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
        p.Room(f, Rect(0, 0, 1000, 1000));
        const MdiObjectHandle group = Mdi_CreateRoofGroup(f);
        const double dx = at - 40.0;
        p.Roof(group, {{-460 + dx, -500}, {540 + dx, 500}, {-460 + dx, 500}}, -5000, 0.1);
        MDFloorAnalysis a;
        Analyse(a, f);
        const int k = a.linkPoints.FindNearest(at, 0);
        const bool added = k >= 0 && a.linkPoints.GetPoint(k)->priority == 0.8f;
        EXPECT_EQ(added, at == 60.0) << at;
        const int mid = a.linkPoints.FindNearest(0, 500);
        EXPECT_TRUE(mid >= 0 && a.linkPoints.GetPoint(mid)->priority == 0.8f);
        EXPECT_EQ(a.regions.Get(0)->loop.size(), at == 60.0 ? 6u : 5u);
    }
    // An upper-floor room edge 50.0 beside a wall marks it; 51.0 does not.
    for (const double off : {50.0, 51.0}) {
        GetObjectTable().DeleteAll();
        PlanBuilder p;
        const MdiObjectHandle f0 = p.Floor(0, 0, 0, 2400);
        const MdiObjectHandle f1 = p.Floor(1, 2600, 0, 2400);
        const MdiObjectHandle low = p.Room(f0, Rect(0, 0, 1000, 1000));
        p.Room(f1, Rect(0, 0, 1000, 1000 + off));
        ASSERT_EQ(Mdi_BeginBuildupEx(p.root, 0, 1, 0), 0);
        const MDFloorAnalysis& a = *GetBuildupSessions().Find(p.root)->FindFloor(f0);
        const MDFloorRegion* r = RegionsOf(a, low)[0];
        for (std::size_t i = 0; i < r->loop.size(); ++i) {
            const MDPoint2D s = a.linkPoints.GetPosition(r->loop[i]);
            const MDPoint2D e = a.linkPoints.GetPosition(r->loop[(i + 1) % r->loop.size()]);
            const bool top = s.y == 1000 && e.y == 1000;
            EXPECT_EQ((r->edgeFlags[i] & kEdgeUnderUpper) != 0, !top || off == 50.0) << off;
        }
        EXPECT_EQ(Mdi_EndBuildup(p.root), 1);
    }
}

// The vertical range of an opening comes from its hole's type, relative ones measured from the
// raised floor beside it; holes that lie on no wall edge, overlap one too little, stand only by a
// porch or cut out no height give none. The floor stands 2600 up in its house.
TEST_F(FloorAnalysisTest, WallOpeningsTakeTheirRangeFromTheHoleType) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 2600, 0, 2400);
    p.Room(f, Rect(0, 0, 4000, 3000), 1, 300);
    p.Room(f, Rect(0, -1000, 4000, 0), kRoomPorch);
    const std::int32_t relative = static_cast<std::int32_t>(0x80000000u);
    const struct {
        MDPoint2D a, b;
        std::int32_t type;
        double first, second;
        bool opens;
        double bottom, top; // relative to the floor's frame
    } cases[] = {
        {{500, 3000}, {1300, 3000}, 0, 0, 0, true, 0, 2400},                  // the whole storey
        {{4000, 500}, {4000, 1500}, 1, 900, 0, true, 900, 2400},              // from 900 up
        {{4000, 1600}, {4000, 2600}, 1 | relative, 900, 0, true, 1200, 2400}, // over the floor
        {{1500, 3020}, {2500, 3020}, 2, 900, 1100, true, 900, 2000}, // 20 off the wall line
        {{2600, 3000}, {3400, 3000}, 2 | relative, 100, 800, true, 400, 1200},
        {{0, 500}, {0, 1500}, 4, 0, 0, false, 0, 0},                 // no wall rule
        {{0, 1600}, {0, 2600}, 2, 900, 0.5, false, 0, 0},            // no height
        {{3000, 3000}, {3020, 3000}, 0, 0, 0, false, 0, 0},          // overlaps by 20 only
        {{3000, 3000}, {3020, 3000}, relative, 0, 0, true, 0, 2400}, // relative: 1.0 is enough
        {{2000, 3060}, {2800, 3060}, 0, 0, 0, false, 0, 0},          // 60 off the wall line
        {{-20, -900}, {-20, -100}, 0, 0, 0, false, 0, 0},            // beside the porch only
    };
    std::vector<MdiObjectHandle> holes;
    for (const auto& c : cases)
        holes.push_back(p.Hole(f, c.a, c.b, c.type, c.first, c.second));
    MDFloorAnalysis a;
    Analyse(a, f);
    for (std::size_t i = 0; i < holes.size(); ++i) {
        SCOPED_TRACE(i);
        const auto it = std::find_if(a.wallOpenings.begin(), a.wallOpenings.end(),
                                     [&](const MDWallOpening& o) { return o.hole == holes[i]; });
        ASSERT_EQ(it != a.wallOpenings.end(), cases[i].opens);
        if (!cases[i].opens)
            continue;
        EXPECT_EQ(it->holeType, cases[i].type);
        EXPECT_DOUBLE_EQ(it->bottom, cases[i].bottom + 2600);
        EXPECT_DOUBLE_EQ(it->top, cases[i].top + 2600);
    }
}

// Skylights of the floor and of its roof groups: the frame turned to face down, the region found
// by its plan position, and frames that cannot make a plane left out.
TEST_F(FloorAnalysisTest, SkylightsFaceDownAndTakeTheLaterRegionOnAnEdge) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    p.Room(f, Rect(0, 0, 1000, 1000));
    p.Room(f, Rect(1000, 0, 2000, 1000));
    const MdiObjectHandle group = Mdi_CreateRoofGroup(f);
    struct Case {
        const char* what;
        MdiObjectHandle owner;
        MDPoint3D origin, u, v;
        bool kept;
        MDPoint3D normal;
    };
    const Case cases[] = {
        {"x then y", f, {500, 500, 2000}, {1, 0, 0}, {0, 1, 0}, true, {0, 0, -1}},
        {"y then x", group, {500, 500, 2000}, {0, 3, 0}, {2, 0, 0}, true, {0, 0, -1}},
        {"on the shared edge", f, {1000, 500, 2000}, {1, 0, 0}, {0, 1, 0}, true, {0, 0, -1}},
        {"outside every room", f, {5000, 500, 2000}, {1, 0, 0}, {0, 1, 0}, true, {0, 0, -1}},
        {"no first side", f, {500, 500, 2000}, {0, 0, 0}, {0, 1, 0}, false, {}},
        {"no second side", f, {500, 500, 2000}, {1, 0, 0}, {0, 0, 0}, false, {}},
        {"parallel sides", f, {500, 500, 2000}, {1, 0, 0}, {2, 0, 0}, false, {}},
    };
    std::vector<MdiObjectHandle> made;
    for (const Case& c : cases) {
        const MdiObjectHandle s = Mdi_CreateSkylight(c.owner);
        auto& info = Obj<MDSkylight>(s).info;
        info.origin = c.origin;
        info.axisU = c.u;
        info.axisV = c.v;
        info.frameData[0] = 0x5A;
        info.frameData[31] = 0xA5;
        made.push_back(s);
    }
    Obj<MDSkylight>(made[2]).outline = Rect(0, 0, 300, 200);
    MDFloorAnalysis a;
    Analyse(a, f);
    ASSERT_EQ(a.regions.Count(), 2);
    std::map<MdiObjectHandle, const MDSkylightEntry*> entries;
    for (const MDSkylightEntry& e : a.skylights)
        entries[e.skylight] = &e;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const auto it = entries.find(made[i]);
        ASSERT_EQ(it != entries.end(), c.kept);
        if (!c.kept)
            continue;
        const MDSkylightEntry& e = *it->second;
        EXPECT_NEAR(e.normal.x, c.normal.x, 1e-12);
        EXPECT_NEAR(e.normal.y, c.normal.y, 1e-12);
        EXPECT_NEAR(e.normal.z, c.normal.z, 1e-12);
        EXPECT_NEAR(Length3(e.axisU), 1.0, 1e-12);
        EXPECT_NEAR(Length3(e.axisV), 1.0, 1e-12);
        EXPECT_EQ(e.frameData[0], 0x5A);
        EXPECT_EQ(e.frameData[31], 0xA5);
    }
    EXPECT_EQ(a.skylights.size(), 4u);
    // Regions come in room order; on the shared edge the later one wins.
    const auto regionOf = [&](std::size_t i) { return entries.at(made[i])->region; };
    ASSERT_GE(regionOf(0), 0);
    EXPECT_NEAR(LoopArea(a, a.regions.Get(regionOf(0))), 1e6, 1);
    int last = -1;
    std::uint32_t cursor = 0;
    for (int slot = a.regions.NextIndex(cursor); slot >= 0; slot = a.regions.NextIndex(cursor))
        last = slot;
    EXPECT_EQ(regionOf(2), last);
    EXPECT_NE(regionOf(0), last);
    EXPECT_EQ(regionOf(3), -1);
    EXPECT_EQ(entries.at(made[0])->outline,
              (std::vector<MDPoint2D>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_EQ(entries.at(made[2])->outline, Rect(0, 0, 300, 200));
    // The floor's own skylights come before those of its roof groups.
    EXPECT_EQ(a.skylights.back().skylight, made[1]);
}
