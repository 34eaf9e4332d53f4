// Site analyses: ground cut by site regions and by the floors standing in it, shared link points,
// neighbours and the house's openings along the region edges.
#include <cmath>

#include "analysis_fixture.h"
#include "planbase/analysis/site_analysis.h"

using namespace plan;

namespace {

const MDSiteRegion* RegionWithSource(const MDSiteAnalysis& s, MdiObjectHandle source, bool hole) {
    std::uint32_t c = 0;
    while (const MDSiteRegion* r = s.NextRegion(c))
        if (r->head.source == source && ((r->head.flags & kSiteHole) != 0) == hole &&
            r->head.plane.a != 0.0)
            return r;
    return nullptr;
}

double Area(const MDSiteAnalysis& s, const MDSiteRegion* r) {
    std::vector<MDPoint2D> pts;
    s.GetLoopPoints(r, &pts);
    return PolygonArea(pts.data(), static_cast<int>(pts.size()));
}

} // namespace

// A 20 m square site; its left half is a site region sloping up by 0.1 along x; the ground floor
// (base 0) stands in that slope with a door in its south wall.
TEST_F(AnalysisTest, SlopedSiteIsCutWhereTheFloorStandsInTheGround) {
    PlanBuilder p;
    const MdiObjectHandle site = Mdi_CreateSite(p.house);
    auto& s = Obj<MDSite>(site);
    s.outline = Rect(0, 0, 20000, 20000);
    s.info.groundLevel = 100;
    s.info.depth = 1100;
    const MdiObjectHandle slope = Mdi_CreateSiteRegion(site);
    auto& sr = Obj<MDSiteRgn>(slope);
    sr.outline = Rect(0, 0, 10000, 20000);
    sr.info.pointA = {0, 0, -100};
    sr.info.pointB = {10000, 0, 900};
    sr.info.pointC = {0, 20000, -100};
    const MdiObjectHandle f0 = p.Floor(0, 0, 0, 2400);
    p.Room(f0, Rect(2000, 2000, 8000, 8000));
    const MdiObjectHandle door = p.Hole(f0, {4000, 2000}, {5000, 2000}, 0);
    MDFloorAnalysis floor;
    ASSERT_TRUE(floor.Init(f0, 0, 0));
    floor.Analyse();
    ASSERT_EQ(floor.wallOpenings.size(), 1u);

    MDSiteAnalysis a;
    EXPECT_FALSE(a.Init(f0, floor.wallOpenings));
    ASSERT_TRUE(a.Init(site, floor.wallOpenings));
    EXPECT_EQ(a.groundLevel, 100);
    EXPECT_EQ(a.bottomLevel, -1000);
    EXPECT_EQ(a.RegionCount(), 4) << "right half of the site, the slope with its hole, the cut";

    const MDSiteRegion* sloped = RegionWithSource(a, slope, false);
    ASSERT_NE(sloped, nullptr);
    EXPECT_NEAR(PlaneHeight(sloped->head.plane, 5000, 7000), 500, 1e-9);
    EXPECT_GT(sloped->head.plane.c, 0);
    EXPECT_NEAR(Area(a, sloped), 200e6, 1) << "the outer loop; the footprint is its hole";
    ASSERT_EQ(sloped->holes.size(), 1u);
    const MDSiteRegion* hole = a.GetRegion(sloped->holes[0]);
    ASSERT_NE(hole, nullptr);
    EXPECT_TRUE(hole->head.flags & kSiteHole);
    EXPECT_NEAR(Area(a, hole), 36e6, 1);

    const MDSiteRegion* cut = nullptr;
    const MDSiteRegion* flat = nullptr;
    std::uint32_t c = 0;
    while (const MDSiteRegion* r = a.NextRegion(c)) {
        if (r->head.source == slope && r->head.plane.a == 0.0 && !(r->head.flags & kSiteHole))
            cut = r;
        if (r->head.source == site)
            flat = r;
    }
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(cut->head.plane.c, 1);
    EXPECT_EQ(cut->head.plane.d, 0) << "cut down to the floor's base";
    EXPECT_NEAR(Area(a, cut), 36e6, 1);
    EXPECT_EQ(flat->head.plane.d, -100);
    EXPECT_NEAR(Area(a, flat), 200e6, 1);

    // The hole's edges and the cut's edges are neighbours; so are the slope and the flat half.
    for (std::size_t i = 0; i < hole->loop.size(); ++i)
        EXPECT_EQ(a.GetRegion(hole->neighbours[i]), cut);
    int towardsFlat = 0;
    for (std::size_t i = 0; i < sloped->loop.size(); ++i)
        towardsFlat += a.GetRegion(sloped->neighbours[i]) == flat;
    EXPECT_EQ(towardsFlat, 1);
    for (std::size_t i = 0; i < flat->loop.size(); ++i) {
        if (flat->neighbours[i] < 0) {
            EXPECT_GE(flat->sourceEdges[i], 0) << "outer edges lie on the site outline";
        }
    }

    // The door spans 1000 of the cut's south edge, seen from both of its sides.
    const int west = a.linkPoints.FindNearest(2000, 2000);
    const int east = a.linkPoints.FindNearest(8000, 2000);
    const MDSiteEdge* fromEast = a.FindEdge(east, west);
    const MDSiteEdge* fromWest = a.FindEdge(west, east);
    ASSERT_NE(fromEast, nullptr);
    ASSERT_NE(fromWest, nullptr);
    ASSERT_EQ(fromEast->spans.size(), 1u);
    EXPECT_EQ(fromEast->spans[0].source, door);
    EXPECT_NEAR(fromEast->spans[0].start, 3000, 1e-9);
    EXPECT_NEAR(fromEast->spans[0].end, 4000, 1e-9);
    EXPECT_EQ(fromEast->spans[0].reversed, 1);
    ASSERT_EQ(fromWest->spans.size(), 1u);
    EXPECT_NEAR(fromWest->spans[0].start, 2000, 1e-9);
    EXPECT_EQ(fromWest->spans[0].reversed, 0);
    EXPECT_EQ(fromEast->length, 6000);
    // Outer site edges are recorded in both directions.
    const int c0 = a.linkPoints.FindNearest(20000, 0), c1 = a.linkPoints.FindNearest(20000, 20000);
    EXPECT_NE(a.FindEdge(c0, c1), nullptr);
    EXPECT_NE(a.FindEdge(c1, c0), nullptr);
    EXPECT_NE(a.linkPoints.GetPoint(west)->FindConnection(east), -1);

    a.Clear();
    EXPECT_EQ(a.RegionCount(), 0);
    EXPECT_EQ(a.site, 0u);
    EXPECT_EQ(a.bottomLevel, -kLargestDouble);
}

TEST(SiteCandidates, SlopePlanesAndSpikes) {
    GetObjectTable().DeleteAll();
    PlanBuilder p;
    const MdiObjectHandle site = Mdi_CreateSite(p.house);
    Obj<MDSite>(site).outline = Rect(0, 0, 1000, 1000);
    const struct {
        MDPoint3D b, c;
        double z;
    } cases[] = {
        {{10, 0, 0}, {20, 0, 0}, 0},         // collinear: horizontal through A
        {{0, 1, 100}, {1, 0, 0}, 0},         // steeper than 89 degrees: horizontal
        {{1000, 0, 500}, {0, 1000, 0}, 250}, // a real slope: 0.5 x at x = 500
    };
    MDSiteAnalysis a;
    ASSERT_TRUE(a.SetSite(site));
    for (const auto& c : cases) {
        const MdiObjectHandle r = Mdi_CreateSiteRegion(site);
        auto& info = Obj<MDSiteRgn>(r).info;
        info.pointA = {0, 0, 0};
        info.pointB = c.b;
        info.pointC = c.c;
        Obj<MDSiteRgn>(r).outline = Rect(0, 0, 10, 10);
        auto cand = a.MakeCandidate(r);
        ASSERT_NE(cand, nullptr);
        EXPECT_NEAR(PlaneHeight(cand->head.plane, 500, 300), c.z, 1e-9);
        EXPECT_EQ(cand->head.precedence, 1);
    }
    EXPECT_EQ(a.MakeCandidate(p.house), nullptr);

    std::vector<MDPoint2D> needle{{0, 0},    {1000, 0},      {1000, 1000}, {500, 1000},
                                  {0, 1000}, {-300, 1000.5}, {0, 1000.2}};
    EXPECT_GT(MDSiteAnalysis::CollapseSpikes(needle), 0);
    for (const MDPoint2D& q : needle)
        EXPECT_GE(q.x, -1.0) << "the needle is folded away";
    GetObjectTable().DeleteAll();
}

// The site builders walk the regions with one cursor until null; a removed region leaves an empty
// slot that the walk steps over, and the end stays the end on every further call.
TEST(SiteAnalysisCursor, SkipsEmptySlotsAndEndsAtTheListLength) {
    MDSiteAnalysis s;
    for (int i = 0; i < 4; ++i) {
        auto r = std::make_unique<MDSiteRegion>();
        r->head.flags = static_cast<std::uint32_t>(i);
        s.AddRegion(std::move(r));
    }
    s.RemoveRegionAt(1);
    s.RemoveRegionAt(3);
    std::uint32_t cursor = 0;
    std::vector<std::uint32_t> seen;
    while (const MDSiteRegion* r = s.NextRegion(cursor))
        seen.push_back(r->head.flags);
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{0, 2}));
    // Slot 3 is empty but the table still holds four slots: the cursor stops at four.
    EXPECT_EQ(cursor, 4u);
    EXPECT_EQ(s.NextRegion(cursor), nullptr);
    EXPECT_EQ(cursor, 4u);
}
