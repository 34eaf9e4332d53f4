// Pillar and beam sections in plan and their faces, and plans the analysis must survive.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis_fixture.h"
#include "planbase/buildup.h"

using namespace plan;

namespace {

// Adds a square pillar of side size under the floor's node, centred on at and turned by angle in
// radians (a quarter turn is pi / 2 below). fit goes straight into fitFlags; the tests pass 0x2
// with height 0 to let the ceilings set the top.
MdiObjectHandle Pillar(MdiObjectHandle floor, MDPoint2D at, double size, double height, int fit = 0,
                       double angle = 0.0) {
    const MdiObjectHandle h = Mdi_CreatePillar(PlanBuilder::NodeOf(floor));
    auto& p = Obj<MDPillar>(h);
    p.info.position = at;
    p.info.angle = angle;
    p.info.height = height;
    p.info.fitFlags = fit;
    p.BuildStandardSection(kSectionRectangle, size, size);
    return h;
}

} // namespace

TEST_F(AnalysisTest, FrameSectionsArePlacedCounterClockwise) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    const MdiObjectHandle pillar = Pillar(f, {1000, 2000}, 400, 2400, 0, std::numbers::pi / 2);
    // Relative to the pillar's own centre. The points run east, south, west, north, which is
    // clockwise with y upwards, so the section has to be reversed before it comes out
    // counter-clockwise.
    const std::vector<MDPoint2D> clockwise{{200, 0}, {0, -200}, {-200, 0}, {0, 200}};
    const std::uint8_t flags[] = {1, 2, 3, 4};
    Obj<MDPillar>(pillar).SetSection(&clockwise, flags, 4);
    Obj<MDPillar>(pillar).info.bottom = 15;
    Obj<MDPillar>(pillar).info.fitFlags = 3;
    std::vector<MDPoint2D> pts, bis;
    std::vector<std::uint8_t> fl;
    double v1 = 0, v2 = 0;
    std::int32_t v3 = 0;
    ASSERT_TRUE(GetFrameSection(pillar, &pts, &bis, &fl, &v1, &v2, &v3));
    // The reversal makes the first input point the last one out, and its flag 1 goes with it.
    // Hence pts[3] is (200, 0), turned to (0, 200) and moved by (1000, 2000) to (1000, 2200).
    EXPECT_EQ(fl, (std::vector<std::uint8_t>{4, 3, 2, 1}));
    EXPECT_NEAR(pts[3].x, 1000, 1e-9) << "(200, 0) turned a quarter lands above the axis";
    EXPECT_NEAR(pts[3].y, 2200, 1e-9);
    EXPECT_EQ(PolygonOrientation(pts.data(), 4), 0);
    EXPECT_EQ(v1, 15);
    EXPECT_EQ(v2, 2400);
    EXPECT_EQ(v3, 3);
    // pts[0] is the input's last point (0, 200), which lands at (800, 2000), so out is (-200, 0)
    // and the bisector has to point towards negative x.
    const MDPoint2D out{pts[0].x - 1000, pts[0].y - 2000};
    EXPECT_NEAR(std::hypot(bis[0].x, bis[0].y), 1.0, 1e-12);
    EXPECT_GT(bis[0].x * out.x + bis[0].y * out.y, 0) << "bisectors point away from the section";

    const MdiObjectHandle beam = Mdi_CreateBeam(PlanBuilder::NodeOf(f));
    EXPECT_FALSE(GetFrameSection(beam, &pts, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(GetFrameSection(f, &pts, nullptr, &fl, nullptr, nullptr, nullptr));
}

TEST_F(AnalysisTest, PillarFacesFollowTheRegionsTheyStandIn) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    const MdiObjectHandle wall = p.ExteriorWall(f, 2400);
    const MdiObjectHandle left = p.Room(f, Rect(0, 0, 3000, 3000), 1, 0, 2400);
    // The rooms share the line x = 3000 but have different ceilings, 2400 and 2500, so a face's
    // top tells which region it was fitted to.
    const MdiObjectHandle right = p.Room(f, Rect(3000, 0, 6000, 3000), 1, 0, 2500);
    const MdiObjectHandle inside = Pillar(f, {1500, 1500}, 400, 2400);
    // Spans x 2800 to 3200, so the shared line cuts it into two halves. With height 0 its top
    // comes from the fit flag 0x2 alone.
    const MdiObjectHandle across = Pillar(f, {3000, 1500}, 400, 0, 0x2);
    const MdiObjectHandle outside = Pillar(f, {6000, 1500}, 400, 2400);
    const MdiObjectHandle flat = Pillar(f, {1000, 1000}, 100, 0.5);
    const MdiObjectHandle beam = Mdi_CreateBeam(PlanBuilder::NodeOf(f));
    auto& b = Obj<MDBeam>(beam);
    b.info.position = {3000, 2000};
    b.info.height = 300;
    b.info.fitFlags = 0x2;
    b.BuildStandardSection(kSectionRectangle, 2000, 200);
    MDFloorAnalysis a;
    ASSERT_TRUE(a.Init(f, 0, 0));
    a.Analyse();

    EXPECT_EQ(a.FindObjectEntry(flat), nullptr) << "less than 1.0 high: no face, no entry";
    const MDFrameEntry* in = a.FindObjectEntry(inside);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->hasContext, 1);
    ASSERT_EQ(in->faces.size(), 1u);
    const MDFrameFace& face = in->faces[0];
    EXPECT_EQ(face.header.object, left);
    EXPECT_EQ(face.bottom, 0);
    EXPECT_EQ(face.top, 2400);
    ASSERT_EQ(face.contour.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(face.edgeFlags[i], kFaceOnSection | kFaceAtVertex);
        EXPECT_GE(face.edgeSections[i], 0);
        // The normals stand at the corners, not at the edges: a corner bisector of an unturned
        // square has x and y of 0.707 in size, while an edge normal would have an x of 0 or 1.
        EXPECT_NEAR(std::fabs(face.normals[i].x), std::sqrt(0.5), 1e-9);
    }

    const MDFrameEntry* mid = a.FindObjectEntry(across);
    ASSERT_NE(mid, nullptr);
    ASSERT_EQ(mid->faces.size(), 2u);
    for (const MDFrameFace& fc : mid->faces) {
        EXPECT_EQ(fc.top, fc.header.object == left ? 2400 : 2500) << "up to each ceiling";
        int cut = 0;
        for (std::size_t i = 0; i < fc.contour.size(); ++i)
            if (!(fc.edgeFlags[i] & kFaceOnSection)) {
                // An edge without the section flag was made by the cut. Each half is a rectangle
                // with one such edge, and both its ends lie on x = 3000.
                ++cut;
                EXPECT_NEAR(fc.contour[i].x, 3000, 1e-6) << "the cut runs along the wall";
            }
        EXPECT_EQ(cut, 1);
    }
    EXPECT_NE(mid->faces[0].header.object, mid->faces[1].header.object);

    const MDFrameEntry* out = a.FindObjectEntry(outside);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->faces.size(), 2u);
    const MDFrameFace& rest = out->faces[0].header.object == right ? out->faces[1] : out->faces[0];
    EXPECT_EQ(rest.header.object, wall) << "the part outside every region belongs to the wall";
    EXPECT_EQ(rest.header.flags, 0x3003u);
    EXPECT_EQ(rest.top, 2400);

    const MDFrameEntry* be = a.FindObjectEntry(beam);
    ASSERT_NE(be, nullptr);
    ASSERT_EQ(be->faces.size(), 2u);
    for (const MDFrameFace& fc : be->faces) {
        // 2400 - 300 = 2100 holds for both faces, so the underside stays level across the rooms
        // while the top follows each ceiling.
        EXPECT_EQ(fc.bottom, 2100) << "hung 300 below the lowest ceiling";
        EXPECT_EQ(fc.top, fc.header.object == left ? 2400 : 2500);
    }
}

TEST_F(AnalysisTest, OverlappingRoomsAndBrokenOutlinesGiveSoundRegions) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    p.ExteriorWall(f, 2400);
    const MdiObjectHandle kitchen = p.Room(f, Rect(0, 0, 2000, 2000));
    const MdiObjectHandle atrium = p.Room(f, Rect(1000, 1000, 3000, 3000), kRoomVoid, 0, 2400);
    const MdiObjectHandle inner = p.Room(f, Rect(200, 200, 600, 600), kRoomPorch);
    // A bow-tie and a wall of zero length (a repeated corner).
    const MdiObjectHandle bowtie = p.Room(f, {{5000, 0}, {7000, 2000}, {7000, 0}, {5000, 2000}});
    const MdiObjectHandle repeat =
        p.Room(f, {{9000, 0}, {11000, 0}, {11000, 0}, {11000, 2000}, {9000, 2000}});
    // Start and end coincide on the last room's left side, x = 9000, as do those of the hole at y
    // = 1000. With no direction to follow, they can only split that side.
    const MdiObjectHandle expansion = Mdi_CreateExpansionWall(f);
    Obj<MDWallExpansion>(expansion).info.start = {9000, 500};
    Obj<MDWallExpansion>(expansion).info.end = {9000, 500};
    p.Hole(f, {9000, 1000}, {9000, 1000}, 0);
    MDFloorAnalysis a;
    ASSERT_TRUE(a.Init(f, 4, 0));
    ASSERT_TRUE(a.Analyse());
    ASSERT_TRUE(a.BuildWallEdges());

    // The overlap goes to the void; the porch inside the kitchen leaves it a hole and an overlap
    // piece that the kitchen, ranking higher, keeps.
    double overlap = 0;
    for (const MDFloorRegion* r : RegionsOf(a, atrium))
        if (r->header.flags & kHeaderOverlap)
            overlap += LoopArea(a, r);
    EXPECT_NEAR(overlap, 1e6, 1);
    const auto k = RegionsOf(a, kitchen);
    double kitchenArea = 0;
    // Hole loops are skipped, so the outer loop counts its full 4e6 - 1e6 = 3e6, and the porch's
    // 400 by 400 square comes back as a separate kitchen piece of 0.16e6.
    for (const MDFloorRegion* r : k)
        if (!(r->header.flags & kHeaderHole))
            kitchenArea += LoopArea(a, r);
    EXPECT_NEAR(kitchenArea, 3e6 + 0.16e6, 1) << "minus the void's corner, plus the porch's piece";
    EXPECT_TRUE(RegionsOf(a, inner).empty());
    EXPECT_EQ(std::count_if(k.begin(), k.end(),
                            [](const MDFloorRegion* r) { return r->header.flags & kHeaderHole; }),
              1);

    // Of the bow-tie the lobe that winds as an outer boundary stays; the repeated corner adds no
    // wall, and the zero-length expansion and hole only add their point to the wall graph.
    double bowtieArea = 0;
    // The diagonals cross at (6000, 1000), and each lobe is a triangle of 2000 * 1000 / 2 = 1e6. A
    // total of 1e6 therefore means that exactly one lobe is left.
    for (const MDFloorRegion* r : RegionsOf(a, bowtie))
        bowtieArea += LoopArea(a, r);
    EXPECT_NEAR(bowtieArea, 1e6, 1);
    ASSERT_EQ(RegionsOf(a, repeat).size(), 1u);
    const std::vector<std::int32_t>& loop = RegionsOf(a, repeat)[0]->loop;
    EXPECT_EQ(loop.size(), 6u) << "four corners, the expansion's and the hole's point";
    // Wraps round to compare the last point with the first as well, since a repeat there would
    // also be a wall of no length.
    for (std::size_t i = 0; i < loop.size(); ++i)
        EXPECT_NE(loop[i], loop[(i + 1) % loop.size()]);
    for (const MDWallEdge& e : a.edges) {
        EXPECT_GT(e.length, 1.0);
        EXPECT_TRUE(std::isfinite(e.topFirst) && std::isfinite(e.topSecond));
    }
    std::uint32_t c = 0;
    while (const MDFloorRegion* r = a.regions.Next(c)) {
        EXPECT_GE(r->loop.size(), 3u);
        EXPECT_EQ(r->edgeFlags.size(), r->loop.size());
    }

    // Through the session too: begun, built and ended with the usual codes.
    ASSERT_EQ(Mdi_BeginBuildupEx(p.root, 4, 1, 0), 0);
    EXPECT_EQ(Mdi_Buildup3DObject(0, p.Nwid(bowtie)), 0);
    EXPECT_EQ(Mdi_EndBuildup(p.root), 1);
}

TEST_F(AnalysisTest, HoleSegmentsMarkTheEdgesAlongThemInModeFour) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    p.Room(f, Rect(0, 0, 3000, 3000));
    // Runs parallel to the room's side y = 0 at exactly 51.0, so the test sits on the limit, which
    // still counts. The sides at x = 0 and x = 3000 have one end 51.0 away but the other 3051
    // away, and are not marked.
    const MdiObjectHandle near = p.Hole(f, {0, -51}, {3000, -51}, 0);
    (void)near;
    for (int mode : {0, 4}) {
        MDFloorAnalysis a;
        ASSERT_TRUE(a.Init(f, mode, 0));
        a.Analyse();
        const MDFloorRegion* r = a.regions.Get(0);
        ASSERT_NE(r, nullptr);
        int marked = 0;
        for (std::int32_t flags : r->edgeFlags)
            marked += (flags & kEdgeOnHole) != 0;
        EXPECT_EQ(marked, mode == 4 ? 1 : 0) << "ends 51.0 from the segment count as on it";
    }
}

TEST_F(AnalysisTest, WallExpansionsAndDivisionsDressTheFacesThatRunTheirWay) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    p.ExteriorWall(f, 2400);
    p.Room(f, Rect(0, 0, 1000, 1000));
    const MdiObjectHandle raise = Mdi_CreateExpansionWall(f);
    auto& r = Obj<MDWallExpansion>(raise);
    // Type 1 lifts the wall: its level of 3000 replaces the height of 2400. It runs from (1000, 0)
    // to (0, 0), the way the room's own face runs, and so leaves the outer face alone.
    r.info.expansionType = 1;
    r.info.level = 3000;
    r.info.start = {1000, 0};
    r.info.end = {0, 0};
    const MdiObjectHandle extra = Mdi_CreateExpansionWall(f);
    auto& x = Obj<MDWallExpansion>(extra);
    // Type 2 adds a band to the face instead. The band's upper limit is its lower limit plus its
    // extent, 100 + 500 = 600.
    x.info.expansionType = 2;
    x.info.start = {1000, 1000};
    x.info.end = {1000, 0};
    x.wallSegments.push_back({});
    x.wallSegments.back().type = 4;
    x.wallSegments.back().materialKey = 21;
    x.wallSegments.back().extent = 500;
    x.wallSegments.back().lowerLimit = 100;
    const MdiObjectHandle division = Mdi_CreateObject(f, MDI_KIND_WALL_DIVISION);
    auto& d = Obj<MDWallDivision>(division).info;
    // Runs towards positive x, against the room's face and along the outer one, so the outer face
    // takes it. Its top is level plus height, 200 + 700 = 900.
    d.start = {100, 0};
    d.end = {600, 0};
    d.level = 200;
    d.height = 700;
    d.divisionType = 5;
    MDFloorAnalysis a;
    ASSERT_TRUE(a.Init(f, 0, 0));
    a.Analyse();
    ASSERT_TRUE(a.BuildWallEdges());
    ASSERT_EQ(a.expansionSegments.size(), 2u);

    // Looks a face up by its ends, from p0 to p1. The order matters, since the two sides of a wall
    // are separate edges that run opposite ways: swapping the ends gives the other side's face.
    auto face = [&](MDPoint2D p0, MDPoint2D p1) -> const MDWallEdge& {
        const MDWallEdge* e =
            a.FindEdge(a.linkPoints.FindNearest(p0.x, p0.y), a.linkPoints.FindNearest(p1.x, p1.y));
        EXPECT_NE(e, nullptr);
        return *e;
    };
    const MDWallEdge& raised = face({1000, 0}, {0, 0});
    EXPECT_EQ(raised.wallHeight, 3000);
    ASSERT_EQ(raised.bands.size(), 1u);
    EXPECT_EQ(raised.bands[0].height, 3000);
    EXPECT_EQ(face({0, 0}, {1000, 0}).wallHeight, 2400) << "the outer face runs the other way";

    const MDWallEdge& dressed = face({1000, 1000}, {1000, 0});
    ASSERT_EQ(dressed.bands.size(), 2u);
    EXPECT_EQ(dressed.bands[1].materialKey, 21);
    EXPECT_EQ(dressed.bands[1].lowerLimit, 100);
    EXPECT_EQ(dressed.bands[1].upperLimit, 600);

    EXPECT_TRUE(raised.divisions.empty()) << "the division runs against this face";
    const MDWallEdge& outer = face({0, 0}, {1000, 0});
    ASSERT_EQ(outer.divisions.size(), 1u);
    EXPECT_EQ(outer.divisions[0].division, division);
    EXPECT_EQ(outer.divisions[0].divisionType, 5);
    EXPECT_NEAR(outer.divisions[0].start, 100, 1e-9);
    EXPECT_NEAR(outer.divisions[0].end, 600, 1e-9);
    EXPECT_EQ(outer.divisions[0].bottom, 200);
    EXPECT_EQ(outer.divisions[0].top, 900);
}
