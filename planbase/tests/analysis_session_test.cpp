// Build-up sessions through the exports: floors ordered and linked by level, analyses handed
// across floors, plug-in notifications and the result codes of every step.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "analysis_fixture.h"
#include "meshbase/store.h"
#include "planbase/buildup.h"
#include "planbase/ordinals.h"
#include "planbase/plugins.h"
#include "tlos/dynlib.h"
#include "tlos/paths.h"

using namespace plan;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty plug-in folder, an empty log and an empty mesh store. The folder and
// the log's path are process-wide settings, so they have to be in place before the first session
// loads a plug-in.
class BuildupSessionTest : public AnalysisTest {
protected:
    void SetUp() override {
        AnalysisTest::SetUp();
        meshbase::Reset();
        folder_ = fs::path(platform::TempDir()) / "session-mpi";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        log_ = fs::path(platform::TempDir()) / "session-mipi.log";
        fs::remove(log_);
        setenv("MIPI_TEST_LOG", log_.c_str(), 1);
        SetBuildupPluginFolder(folder_.c_str());
    }
    void TearDown() override {
        SetBuildupPluginFolder(nullptr);
        UnloadPluginsForTest();
        meshbase::Reset();
        AnalysisTest::TearDown();
    }
    // A test that leaves a session open must not hand its plug-ins to the next one.
    static void UnloadPluginsForTest() { planbase::UnloadPlugins(); }
    // Keeps the lines that begin with "alpha 3 " and cuts off those eight characters, which leaves
    // a code and a handle: 1 for a session begun, 2 for one ended, 3 for an object to build. A log
    // that was never written gives an empty list, since reading a missing file yields no lines.
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        std::ifstream in(log_);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("alpha 3 ", 0) == 0)
                lines.push_back(line.substr(8));
        return lines;
    }
    fs::path folder_;
    fs::path log_;
};

std::vector<int> Levels(const MDBuildupSession& s) {
    std::vector<int> out;
    for (const auto& f : s.floors)
        out.push_back(f->level);
    return out;
}

} // namespace

TEST_F(BuildupSessionTest, FloorsAreOrderedAndLinkedByLevelWithinTheirHouse) {
    PlanBuilder p;
    // The levels are made in the order 2, 0, 1, 1, 4, and the sort has to keep f1 ahead of f1b at
    // the equal level 1.
    const MdiObjectHandle f2 = p.Floor(2, 5000, 0, 2400);
    const MdiObjectHandle f0 = p.Floor(0, 0, 0, 2400);
    const MdiObjectHandle f1 = p.Floor(1, 2500, 0, 2400);
    const MdiObjectHandle f1b = p.Floor(1, 2500, 0, 2400);
    p.Floor(4, 9000, 0, 2400);
    const MdiObjectHandle house2 = Mdi_CreateHouse(p.root);
    const MdiObjectHandle other = Mdi_CreateFloor(house2);
    // Level 3 would close the gap between 2 and 4 if the other house counted.
    Obj<MDFloor>(other).info.level = 3;

    ASSERT_EQ(Mdi_BeginBuildupEx(p.root, 0, 1, 0), 0);
    const MDBuildupSession* s = GetBuildupSessions().Find(p.root);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Levels(*s), (std::vector<int>{0, 1, 1, 2, 4, 3}));
    const MDFloorAnalysis* a0 = s->FindFloor(f0);
    const MDFloorAnalysis* a1 = s->FindFloor(f1);
    const MDFloorAnalysis* a1b = s->FindFloor(f1b);
    const MDFloorAnalysis* a2 = s->FindFloor(f2);
    // A floor is linked to the next one in the list when the levels differ by exactly 1. f1 is
    // followed by f1b at the same level, so the chain breaks there: 0 with the first 1, then the
    // second 1 with 2.
    EXPECT_EQ(a0->upperFloor, a1) << "the first of two equal levels links downwards only";
    EXPECT_EQ(a1->upperFloor, nullptr);
    EXPECT_EQ(a1b->lowerFloor, nullptr);
    EXPECT_EQ(a1b->upperFloor, a2);
    EXPECT_EQ(a2->lowerFloor, a1b);
    EXPECT_EQ(s->floors[4]->lowerFloor, nullptr) << "a gap in the levels ends the chain";
    EXPECT_EQ(s->floors[5]->lowerFloor, nullptr) << "never linked across houses";
    EXPECT_EQ(s->FindFloor(p.house), nullptr);

    EXPECT_EQ(Mdi_EndBuildup(p.root), 1);
    EXPECT_EQ(Mdi_EndBuildup(p.root), -1);
    EXPECT_EQ(GetBuildupSessions().Find(p.root), nullptr);
}

TEST_F(BuildupSessionTest, ExportsNotifyPluginsAndAnswerTheirCodes) {
    // Plug-ins are loaded when a session begins, so the file has to be there before
    // Mdi_BeginBuildup.
    fs::copy_file(fs::path(TEST_MPI_DIR) / "alpha.mpi", folder_ / "alpha.mpi");
    PlanBuilder p;
    const MdiObjectHandle f0 = p.Floor(0, 0, 0, 2400);
    const MdiObjectHandle room = p.Room(f0, Rect(0, 0, 3000, 3000));
    const MdiObjectHandle houseWall = p.ExteriorWall(p.house, 2400);
    const MdiObjectHandle secondWall = p.ExteriorWall(p.house, 2400);
    const MdiObjectHandle floorWall = p.ExteriorWall(f0, 2400);
    const MdiObjectHandle stairs = Mdi_CreateStairs(PlanBuilder::NodeOf(f0));
    Obj<MDStair>(stairs).info.nwid = 900;
    const MdiObjectHandle pillar = Mdi_CreatePillar(PlanBuilder::NodeOf(f0));
    Obj<MDPillar>(pillar).info.nwid = 901;
    const MdiObjectHandle rootSite = Mdi_CreateSite(p.root);
    Obj<MDSite>(rootSite).info.nwid = 902;
    const MdiObjectHandle site = Mdi_CreateSite(p.house);
    Obj<MDSite>(site).info.nwid = 903;
    Obj<MDSite>(site).outline = Rect(-1000, -1000, 5000, 5000);

    // Sessions belong to roots: a room and a handle of no object both get -3.
    EXPECT_EQ(Mdi_BeginBuildup(room), -3);
    EXPECT_EQ(Mdi_BeginBuildup(0x01FFFFFF), -3);
    EXPECT_EQ(Mdi_Buildup3DObject(1, p.Nwid(room)), -3) << "no session yet";
    EXPECT_TRUE(Log().empty()) << "nothing was loaded before the first session";

    ASSERT_EQ(Mdi_BeginBuildup(p.root), 0);
    // Objects are named by their nwid here, not by handle, and the 1 turns up as the owner of the
    // finished part.
    EXPECT_EQ(Mdi_Buildup3DObject(1, p.Nwid(room)), 0);
    ASSERT_NE(meshbase::FindPart(p.Nwid(room)), nullptr) << "the room's part was built";
    EXPECT_EQ(meshbase::FindPart(p.Nwid(room))->owner, 1) << "carrying the caller's value";
    EXPECT_EQ(Mdi_Buildup3DObject(1, p.Nwid(floorWall)), 0);
    EXPECT_EQ(Mdi_Buildup3DObject(1, p.Nwid(houseWall)), 0) << "the house's first wall";
    // -4 is the code for an object with no analysis to build from; of this house's two walls, the
    // first has one.
    EXPECT_EQ(Mdi_Buildup3DObject(1, p.Nwid(secondWall)), -4);
    EXPECT_EQ(Mdi_Buildup3DObject(1, 900), -1) << "stairs have no shape generation here";
    EXPECT_EQ(Mdi_Buildup3DObject(1, 901), 0);
    EXPECT_EQ(Mdi_Buildup3DObject(1, 902), -4) << "a site outside any house has no analysis";
    EXPECT_EQ(Mdi_Buildup3DObject(1, 903), 0);
    EXPECT_EQ(Mdi_Buildup3DObject(1, 12345), -1);
    EXPECT_EQ(Mdi_Buildup3DObject(1, -1), -1);

    const MdiObjectHandle late = p.Floor(1, 2500, 0, 2400);
    const MdiObjectHandle lateRoom = p.Room(late, Rect(0, 0, 10, 10));
    EXPECT_EQ(Mdi_Buildup3DObject(1, p.Nwid(lateRoom)), -5) << "floors made later are not seen";
    // The floor analyses are made at the first begin. This one answers 0 but does not make them
    // anew, so the late room still gives -5.
    EXPECT_EQ(Mdi_BeginBuildupEx(p.root, 4, 1, 0), 0) << "a second begin keeps the session";
    EXPECT_EQ(Mdi_Buildup3DObject(1, p.Nwid(lateRoom)), -5);
    EXPECT_EQ(Mdi_EndBuildup(room), -3);
    EXPECT_EQ(Mdi_EndBuildup(p.root), 1);

    const std::string r = std::to_string(p.root);
    auto obj = [](MdiObjectHandle h) { return std::to_string(h); };
    // The plug-in hears of a known object whatever the call returns: the wall with -4 and the
    // stairs with -1 are listed, and so is the late room, both times. The ids that belong to no
    // object are not. The repeated begin is told again, yet one end closes the session.
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "1 " + r, "3 " + obj(room), "3 " + obj(floorWall), "3 " + obj(houseWall),
                         "3 " + obj(secondWall), "3 " + obj(stairs), "3 " + obj(pillar),
                         "3 " + obj(rootSite), "3 " + obj(site), "3 " + obj(lateRoom), "1 " + r,
                         "3 " + obj(lateRoom), "2 " + r}));

    platform::HMODULE lib = platform::LoadLibrary("Planbase.dll");
    ASSERT_NE(lib, nullptr);
    // The export with this ordinal must be the very function linked here, since callers that load
    // the library can find it by number.
    EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, planbase::ordinal::kBuildup3DObject),
              reinterpret_cast<void*>(&Mdi_Buildup3DObject));
    platform::FreeLibrary(lib);
}

TEST_F(BuildupSessionTest, DeletingARootEndsItsSession) {
    fs::copy_file(fs::path(TEST_MPI_DIR) / "alpha.mpi", folder_ / "alpha.mpi");
    PlanBuilder p;
    const MdiObjectHandle f0 = p.Floor(0, 0, 0, 2400);
    p.Room(f0, Rect(0, 0, 3000, 3000));
    const MdiObjectHandle bare = Mdi_CreateInstance();
    const MdiObjectHandle idle = Mdi_CreateInstance();
    ASSERT_EQ(Mdi_BeginBuildup(bare), 0);
    ASSERT_EQ(Mdi_BeginBuildup(p.root), 0);
    EXPECT_TRUE(GetBuildupSessions().Find(bare)->floors.empty());
    Mdi_DeleteObject(idle);
    EXPECT_EQ(Log().size(), 2u) << "a root without a session ends nothing";

    // Deleting a root ends its session as Mdi_EndBuildup does: the plug-ins are told of the end
    // and unloaded, so a plug-in never misses the end of a session it saw begin.
    Mdi_DeleteObject(p.root);
    EXPECT_EQ(GetBuildupSessions().Find(p.root), nullptr);
    // Ending one root's session leaves the other's in place, though the plug-ins are unloaded for
    // both.
    EXPECT_NE(GetBuildupSessions().Find(bare), nullptr);
    const std::string r = std::to_string(p.root);
    EXPECT_EQ(Log(), (std::vector<std::string>{"1 " + std::to_string(bare), "1 " + r, "2 " + r}));
    // Read directly, because Log() drops lines that do not begin with "alpha 3 ".
    std::ifstream in(log_);
    std::string line, last;
    while (std::getline(in, line))
        last = line;
    EXPECT_EQ(last, "alpha 2 0 0") << "terminated once the end was told";
    EXPECT_TRUE(GetPluginList().empty());
    EXPECT_EQ(Mdi_EndBuildup(bare), 1);
}

// Floor 0 is covered by floor 1's bedroom on the left and an open void on the right; floor 1
// stands 2600 above it.
TEST_F(BuildupSessionTest, AnAtriumOverTheGroundFloorStepsItsCeiling) {
    PlanBuilder p;
    const MdiObjectHandle f0 = p.Floor(0, 0, 0, 2400);
    const MdiObjectHandle f1 = p.Floor(1, 2600, 0, 2700);
    // The hall's 6000 by 4000 is split along x = 3000, where the bedroom above ends and the void
    // begins: two pieces of 3000 * 4000 = 12e6 each.
    const MdiObjectHandle hall = p.Room(f0, Rect(0, 0, 6000, 4000), 1, 0, 2300);
    p.Room(f1, Rect(0, 0, 3000, 4000), 1, 0, 2500);
    const MdiObjectHandle atrium = p.Room(f1, Rect(3000, 0, 6000, 4000), kRoomVoid, 0, 2500);
    ASSERT_EQ(Mdi_BeginBuildup(p.root), 0);
    const MDBuildupSession* s = GetBuildupSessions().Find(p.root);
    const MDFloorAnalysis& a0 = *s->FindFloor(f0);
    const MDFloorAnalysis& a1 = *s->FindFloor(f1);

    const auto pieces = RegionsOf(a0, hall);
    ASSERT_EQ(pieces.size(), 2u);
    // The order of the pieces is not relied on: the one whose flag puts its ceiling at the top is
    // the part under the void.
    const MDFloorRegion* open =
        (pieces[0]->header.flags & kHeaderCeilingAtTop) ? pieces[0] : pieces[1];
    const MDFloorRegion* closed = open == pieces[0] ? pieces[1] : pieces[0];
    EXPECT_EQ(open->header.flags & kHeaderUnderUpperVoid, kHeaderUnderUpperVoid);
    EXPECT_EQ(closed->header.flags & kHeaderCeilingAtTop, 0u);
    for (const MDFloorRegion* r : pieces) {
        EXPECT_EQ(r->header.flags & kHeaderCapped, kHeaderCapped);
        // The distance up to the next floor, 2600, and not the floor's own top of 2400.
        EXPECT_EQ(r->header.floorTop, 2600);
        EXPECT_NEAR(LoopArea(a0, r), 12e6, 1);
    }
    for (std::size_t i = 0; i < open->loop.size(); ++i)
        if (open->neighbours[i] >= 0)
            EXPECT_EQ(open->edgeFlags[i], kEdgeCeilingStep);
        else
            EXPECT_EQ(open->edgeFlags[i] & kEdgeUnderUpper, kEdgeUnderUpper);

    // One face on the open side, from the low ceiling up to the storey's top; none on the other.
    int steps = 0;
    for (const MDWallEdge& e : a0.edges) {
        if (!(e.flags & kWallCeilingStep))
            continue;
        ++steps;
        EXPECT_EQ(a0.regions.Get(e.region), open);
        EXPECT_EQ(e.bottomFirst, 2300);
        // The step spans 2300 to 2400, from the hall's ceiling to the floor's own top level, not
        // to 2600 where the next floor begins.
        EXPECT_EQ(e.topSecond, 2400);
        EXPECT_EQ(e.lowerCeiling, 2300);
    }
    EXPECT_EQ(steps, 1);

    const auto voids = RegionsOf(a1, atrium);
    ASSERT_EQ(voids.size(), 1u);
    // Both flags are required; testing for a non-zero result would accept either one.
    EXPECT_EQ(voids[0]->header.flags & (kHeaderFloorAtBase | kHeaderOverLower),
              kHeaderFloorAtBase | kHeaderOverLower);
    EXPECT_EQ(Mdi_EndBuildup(p.root), 1);
}

// A lean-to roof of the house rises over the right half of the ground floor, up past the base of
// the floor above: its outside faces are cut at the storey and the rest goes up a floor.
TEST_F(BuildupSessionTest, TwoStoreyOutsideWallsAreHandedUpAFloor) {
    PlanBuilder p;
    const MdiObjectHandle f0 = p.Floor(0, 0, 0, 2400);
    const MdiObjectHandle f1 = p.Floor(1, 2600, 0, 2700);
    p.ExteriorWall(f0, 2400);
    p.ExteriorWall(f1, 2700);
    p.Room(f0, Rect(0, 0, 6000, 4000), 1, 0, 2300);
    p.Room(f1, Rect(0, 0, 3000, 4000), 1, 0, 2500);
    const MdiObjectHandle group = Mdi_CreateRoofGroup(p.house);
    // The first edge, on x = 6000, is the low one. The plane starts at 2399 there, 1 below the
    // given level, and rises 1.0 per unit to 5399 at x = 3000.
    p.Roof(group, {{6000, 0}, {6000, 4000}, {3000, 4000}, {3000, 0}}, 2400, 1.0);
    ASSERT_EQ(Mdi_BeginBuildup(p.root), 0);
    const MDBuildupSession* s = GetBuildupSessions().Find(p.root);
    const MDFloorAnalysis& a0 = *s->FindFloor(f0);
    const MDFloorAnalysis& a1 = *s->FindFloor(f1);

    int carried = 0;
    for (const MDWallEdge& e : a1.edges) {
        if (!(e.flags & kWallFromBelow))
            continue;
        ++carried;
        const MDPoint2D first = a1.linkPoints.GetPosition(e.first);
        const MDPoint2D second = a1.linkPoints.GetPosition(e.second);
        // South and north faces run in opposite directions, so the ends are sorted by x before
        // they are compared.
        const MDPoint2D low = first.x > second.x ? first : second;
        const MDPoint2D high = first.x > second.x ? second : first;
        EXPECT_EQ(low.x, 6000);
        EXPECT_EQ(high.x, 3000);
        const double topLow = first.x > second.x ? e.topFirst : e.topSecond;
        const double topHigh = first.x > second.x ? e.topSecond : e.topFirst;
        // Heights are moved into the upper floor's frame by taking off its elevation of 2600: 2399
        // becomes -201 and 5399 becomes 2799. The low end of the top thus lies below the face's
        // bottom of 0.
        EXPECT_NEAR(topLow, 2399 - 2600, 1e-9);
        EXPECT_NEAR(topHigh, 5399 - 2600, 1e-9);
        EXPECT_EQ(e.bottomFirst, 0);
        EXPECT_NEAR(PlaneHeight(e.plane, 4500, 0), 3899 - 2600, 1e-9) << "in the upper frame";
        EXPECT_EQ(e.wallHeight, 2700);
    }
    EXPECT_EQ(carried, 2) << "the south and north outside faces under the rising roof";
    int cut = 0;
    for (const MDWallEdge& e : a0.edges) {
        if (!(e.flags & kWallOutside) || e.region != -1)
            continue;
        EXPECT_LE(std::max(e.topFirst, e.topSecond), 2400);
        const MDPoint2D first = a0.linkPoints.GetPosition(e.first);
        // Picks the south face, which runs from (3000, 0) to (6000, 0). The roof stands at 5399
        // over its first end, so the top there is cut to 2400; over its second end it is at 2399,
        // just under the cut, and stays.
        if (first == MDPoint2D{3000, 0}) {
            ++cut;
            EXPECT_EQ(e.topFirst, 2400) << "kept up to the storey's top";
            EXPECT_NEAR(e.topSecond, 2399, 1e-9);
            EXPECT_EQ(e.flags & kWallRoofCutBoth, 0);
        }
    }
    EXPECT_EQ(cut, 1);
    EXPECT_EQ(Mdi_EndBuildup(p.root), 1);
}
