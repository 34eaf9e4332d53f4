// The small records and lookups the builders share.
#include <memory>

#include "analysis_fixture.h"
#include "planbase/buildup/builders.h"
#include "planbase/buildup/support.h"

using namespace plan;
using namespace planbase::buildup;

namespace {
// Fills only the owner, the floor level and the loop, which may stay empty; the other fields keep
// what MDFloorRegion's own initialisation gives them.
MDFloorRegion Region(MdiObjectHandle owner, double floorLevel,
                     std::vector<std::int32_t> loop = {}) {
    MDFloorRegion r;
    r.header.object = owner;
    r.header.floorLevel = floorLevel;
    r.loop = std::move(loop);
    return r;
}
class BuildupSupportTest : public AnalysisTest {};
} // namespace

TEST(BuildupSupport, ComparesRegionsByOwnerAndFloorLevel) {
    const MDFloorRegion a = Region(5, 0.0), b = Region(5, 0.5), c = Region(5, 1.0),
                        other = Region(6, 0.0);
    // A missing region or another owner counts as different with separation 1. With one owner the
    // separation is 0 and the levels decide: 0.0 against 0.5 still matches, 0.0 against 1.0
    // differs.
    struct Case {
        const MDFloorRegion *x, *y;
        double separation;
        bool differs;
    } cases[] = {
        {nullptr, &a, 1.0, true}, {&a, nullptr, 1.0, true}, {&a, &other, 1.0, true},
        {&a, &b, 0.0, false},     {&a, &c, 0.0, true},
    };
    for (const Case& k : cases) {
        // No case expects -1, so a separation that is never written fails the check.
        double s = -1.0;
        bool d = false;
        CompareFloorRegions(k.x, k.y, &s, &d);
        EXPECT_EQ(s, k.separation);
        EXPECT_EQ(d, k.differs);
    }
}

TEST(BuildupSupport, FindsLoopStepsAndEdgeExtremes) {
    const MDFloorRegion r = Region(1, 0, {4, 7, 9});
    // The index is the position of the point the step leaves. In {4, 7, 9} the step 9->4 wraps
    // round the end and gives 2; 7->4 runs against the loop and gives -1, as does 4->8, whose
    // target is not in it.
    struct Case {
        int to, from, index;
    } cases[] = {{7, 4, 0}, {9, 7, 1}, {4, 9, 2}, {4, 7, -1}, {8, 4, -1}};
    for (const Case& k : cases)
        EXPECT_EQ(FindLoopStep(r, k.to, k.from), k.index) << k.from << "->" << k.to;
    EXPECT_EQ(FindLoopStep(Region(1, 0), 1, 0), -1);

    MDWallEdge e;
    e.bottomFirst = 10;
    e.bottomSecond = -5;
    e.topFirst = 2400;
    e.topSecond = 2600;
    EXPECT_EQ(LowestBottom(e), -5);
    EXPECT_EQ(HighestTop(e), 2600);
    const std::vector<std::vector<MDPoint2>> none, two{{{1, 2}}, {{3, 4}}};
    EXPECT_EQ(FirstOutlineOf(none), nullptr);
    // The result points into the caller's list, so it is valid only as long as that list is
    // unchanged.
    EXPECT_EQ(FirstOutlineOf(two), &two[0]);
    EXPECT_TRUE(IsInRangeInt2(3, 3, 4) && !IsInRangeInt2(5, 3, 4));
    EXPECT_TRUE(IsInOpenRange(1, 0, 2) && !IsInOpenRange(0, 0, 2));
}

TEST_F(BuildupSupportTest, LooksUpTheAnalysis) {
    PlanBuilder p;
    // The last two arguments are level and height, so the top expected below is 200 + 2600 = 2800.
    const MdiObjectHandle f = p.Floor(0, 0, 200, 2600);
    MDFloorAnalysis a;
    ASSERT_TRUE(a.Init(f, 0, 0));
    double level = 0, top = 0;
    GetLevels(a, &level, &top);
    EXPECT_EQ(level, 200);
    EXPECT_EQ(top, 2800);
    // Both outputs are optional; this call must simply return.
    GetLevels(a, nullptr, nullptr);
    const int k = a.linkPoints.AddPoint(10, 20, 1.0f);
    ASSERT_NE(GetLinkPoint(a, k), nullptr);
    EXPECT_EQ(GetLinkPoint(a, k)->x, 10);
    // One past the added point and -1 test both ends of the index range.
    EXPECT_EQ(GetLinkPoint(a, k + 1), nullptr);
    EXPECT_EQ(GetLinkPoint(a, -1), nullptr);
    const int r = a.regions.Add(std::make_unique<MDFloorRegion>(Region(7, 0)));
    EXPECT_EQ(GetFloorRegion(a, r)->header.object, 7u);
    EXPECT_EQ(GetFloorRegion(a, r + 1), nullptr);

    // Kind -1 accepts an object of whatever kind, but handle 0 still finds nothing.
    EXPECT_NE(FindObjectOfKind(f, -1), nullptr);
    EXPECT_NE(FindObjectOfKind(f, MDI_KIND_FLOOR), nullptr);
    EXPECT_EQ(FindObjectOfKind(f, MDI_KIND_ROOM), nullptr);
    EXPECT_EQ(FindObjectOfKind(0, -1), nullptr);
    EXPECT_NE(GetModuleInstance(), nullptr);
    EXPECT_EQ(GetModuleInstance(), GetModuleInstance());
}
