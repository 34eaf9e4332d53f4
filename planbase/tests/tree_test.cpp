// The object table through the exports: handles, creation rules, tree walks and deletion.
#include <set>

#include "plan_fixture.h"

using planbase::GetObjectTable;

namespace {

// A small plan as the host builds it.
struct Plan {
    MdiObjectHandle root, site, region, house, floor0, floor1, wall, parts, room1, room2, pillar,
        hole, roofGroup, roof, skylight;
};

// On an empty table the creation order fixes the slots, 0 for the root up to 14 for the skylight.
// Tests rely on this order: room1 has a lower slot than room2, and the pillar sits between them
// among the children of parts.
Plan BuildPlan() {
    Plan p{};
    p.root = Mdi_CreateInstance();
    p.site = Mdi_CreateSite(p.root);
    p.region = Mdi_CreateSiteRegion(p.site);
    p.house = Mdi_CreateHouse(p.root);
    p.floor0 = Mdi_CreateFloor(p.house);
    p.floor1 = Mdi_CreateFloor(p.house);
    p.wall = Mdi_CreateExternalWall(p.floor0);
    p.parts = Mdi_CreateObject(p.floor0, MDI_KIND_NODE_PARTS);
    p.room1 = Mdi_CreateRoom(p.parts);
    p.pillar = Mdi_CreatePillar(p.parts);
    p.room2 = Mdi_CreateRoom(p.parts);
    p.hole = Mdi_CreateHole(p.wall);
    p.roofGroup = Mdi_CreateRoofGroup(p.floor1);
    p.roof = Mdi_CreateRoof(p.roofGroup);
    p.skylight = Mdi_CreateSkylight(p.roofGroup);
    return p;
}

// The NWID is the int32 at offset 0 of the room record. The whole record is passed, so use this
// only on rooms whose other data does not matter. A failed ASSERT_EQ leaves only this helper, not
// the calling test.
void SetNwid(MdiObjectHandle room, int32_t nwid) {
    Bytes info(MDI_SIZE_ROOM_INFO);
    info.SetI32(0, nwid);
    ASSERT_EQ(Mdi_SetRoomInfo(room, info.data()), 0);
}

// Collects children until the enumeration returns 0. Kind -1 matches every kind, and endCursor,
// which may be null, receives the position where the search stopped.
std::vector<MdiObjectHandle> Children(MdiObjectHandle parent, int32_t kind, int32_t* endCursor) {
    std::vector<MdiObjectHandle> out;
    int32_t cursor = 0;
    while (MdiObjectHandle h = Mdi_EnumObjects(parent, kind, &cursor))
        out.push_back(h);
    if (endCursor)
        *endCursor = cursor;
    return out;
}

} // namespace

TEST_F(PlanTest, HandlesCarryKindAndSlotAndSlotsAreReused) {
    MdiObjectHandle r = Mdi_CreateInstance();
    // The top byte is the kind and the lower 24 bits are the slot: kind 1 in slot 0 gives
    // 0x01000000, and a house, kind 3, in that slot gives 0x03000000.
    EXPECT_EQ(r, 0x01000000u);
    Mdi_DeleteObject(r);
    EXPECT_EQ(Mdi_CreateInstance(), 0x01000000u) << "an emptied table starts at slot 0 again";

    MdiObjectHandle second = Mdi_CreateInstance();
    EXPECT_EQ(second, 0x01000001u);
    Mdi_DeleteObject(0x01000000u);
    // The parent sits in slot 1 and its new child in slot 0, so a lower slot does not mean an
    // object closer to the root.
    MdiObjectHandle house = Mdi_CreateHouse(second);
    EXPECT_EQ(house, 0x03000000u) << "the first free slot is taken";

    // A kept handle of a deleted object is unknown until its slot is taken again.
    Mdi_DeleteObject(house);
    EXPECT_EQ(Mdi_QueryObjectType(house), -1);
    EXPECT_EQ(Mdi_GetHouseInfo(house, nullptr), MDI_E_HANDLE);
    MdiObjectHandle floor = Mdi_CreateFloor(second);
    EXPECT_EQ(planbase::HandleSlot(floor), 0u);
    EXPECT_EQ(Mdi_QueryObjectType(house), MDI_KIND_FLOOR) << "lookups use the slot only";
    // The stale handle now reaches the floor in slot 0. Only the check against the kind of the
    // stored object stops a house call from working on it.
    EXPECT_EQ(Mdi_GetHouseInfo(house, nullptr), MDI_E_KIND);
}

TEST_F(PlanTest, CreationRulesForParentsAndKinds) {
    MdiObjectHandle root = Mdi_CreateInstance();
    const std::size_t live = GetObjectTable().LiveCount();
    // Slot 0x77 was never handed out, so lookups of this handle fail.
    const MdiObjectHandle unknown = 0x04000077u;

    struct Case {
        const char* name;
        MdiObjectHandle (*create)(MdiObjectHandle);
        bool unattachedAllowed;
    };
    const Case cases[] = {
        {"site", Mdi_CreateSite, false},
        {"house", Mdi_CreateHouse, false},
        {"floor", Mdi_CreateFloor, false},
        {"room", Mdi_CreateRoom, false},
        {"pillar", Mdi_CreatePillar, false},
        {"beam", Mdi_CreateBeam, false},
        {"stairs", Mdi_CreateStairs, false},
        {"roof group", Mdi_CreateRoofGroup, false},
        {"roof", Mdi_CreateRoof, false},
        {"skylight", Mdi_CreateSkylight, false},
        {"wall", Mdi_CreateExternalWall, false},
        {"site region", Mdi_CreateSiteRegion, true},
        {"fitting", Mdi_CreateFitting, true},
        {"hole", Mdi_CreateHole, true},
        {"expansion", Mdi_CreateExpansionWall, true},
        {"coved", Mdi_CreateCovedCeiling, true},
        {"slope", Mdi_CreateSlopeCeiling, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.create(unknown), 0u);
        MdiObjectHandle loose = c.create(0);
        if (c.unattachedAllowed) {
            ASSERT_NE(loose, 0u);
            EXPECT_EQ(Mdi_GetParentObject(loose), 0u);
            EXPECT_EQ(Mdi_GetRootObject(loose), loose) << "an unattached object is its own root";
            Mdi_DeleteObject(loose);
        } else {
            EXPECT_EQ(loose, 0u);
        }
        // The root is accepted as parent for every kind in the table, even for a skylight or a
        // hole, so nesting by kind is left to the caller.
        MdiObjectHandle child = c.create(root);
        ASSERT_NE(child, 0u);
        EXPECT_EQ(Mdi_GetParentObject(child), root);
        Mdi_DeleteObject(child);
        EXPECT_EQ(GetObjectTable().LiveCount(), live) << "failed creations leave nothing behind";
    }

    for (int32_t kind : {0, -1, 14, 20, 25, 255})
        EXPECT_EQ(Mdi_CreateObject(root, kind), 0u) << kind;
    EXPECT_EQ(Mdi_CreateDormer(root), 0u);
    // The kind is valid here, as the unattached creation below shows, so the refusal comes from
    // the unknown parent.
    EXPECT_EQ(Mdi_CreateObject(unknown, MDI_KIND_APP_OBJECT), 0u);
    EXPECT_EQ(GetObjectTable().LiveCount(), live);
    MdiObjectHandle app = Mdi_CreateObject(0, MDI_KIND_APP_OBJECT);
    EXPECT_EQ(Mdi_QueryObjectType(app), MDI_KIND_APP_OBJECT);
    EXPECT_EQ(Mdi_QueryObjectType(0), -1);
}

TEST_F(PlanTest, EnumeratesChildrenInAttachmentOrderWithCursors) {
    Plan p = BuildPlan();
    int32_t end = -1;
    EXPECT_EQ(Children(p.parts, -1, &end),
              (std::vector<MdiObjectHandle>{p.room1, p.pillar, p.room2}));
    EXPECT_EQ(end, 3);

    // The cursor is an index into the parent's child list, here room1, pillar, room2. Finding
    // room1 at index 0 leaves it at 1; the next search skips index 1, finds room2 at 2 and leaves
    // it at 3.
    int32_t cursor = 0;
    EXPECT_EQ(Mdi_EnumObjects(p.parts, MDI_KIND_ROOM, &cursor), p.room1);
    EXPECT_EQ(cursor, 1);
    EXPECT_EQ(Mdi_EnumObjects(p.parts, MDI_KIND_ROOM, &cursor), p.room2);
    EXPECT_EQ(cursor, 3) << "the cursor passes the skipped pillar";
    EXPECT_EQ(Mdi_EnumObjects(p.parts, MDI_KIND_ROOM, &cursor), 0u);
    EXPECT_EQ(cursor, 3);

    EXPECT_EQ(Children(p.house, MDI_KIND_FLOOR, nullptr),
              (std::vector<MdiObjectHandle>{p.floor0, p.floor1}));
    EXPECT_TRUE(Children(p.parts, MDI_KIND_DORMER, nullptr).empty());
    EXPECT_EQ(Mdi_EnumObjects(p.parts, -1, nullptr), 0u);
    // Reset so that the 0 returned next comes from the unknown parent and not from a cursor
    // already at the end.
    cursor = 0;
    EXPECT_EQ(Mdi_EnumObjects(0x05000099u, -1, &cursor), 0u);
    cursor = -5;
    EXPECT_EQ(Mdi_EnumObjects(p.parts, -1, &cursor), 0u) << "a negative cursor is past the end";

    // The climb passes the roof group, floor1 and the house before it reaches the root.
    EXPECT_EQ(Mdi_GetRootObject(p.skylight), p.root);
    EXPECT_EQ(Mdi_GetParentObject(p.roof), p.roofGroup);
    EXPECT_EQ(Mdi_GetRootObject(0x05000099u), 0u);
}

TEST_F(PlanTest, FindsObjectsByNwid) {
    Plan p = BuildPlan();
    // The same code covers an object that has no NWID, like the root, and a room whose NWID is
    // still -1.
    EXPECT_EQ(Mdi_GetObjectNWID(p.root), MDI_E_NO_NWID);
    EXPECT_EQ(Mdi_GetObjectNWID(p.room1), MDI_E_NO_NWID) << "a new room has NWID -1";
    EXPECT_EQ(Mdi_GetObjectNWID(p.parts), 0) << "node parts start with NWID 0";
    EXPECT_EQ(Mdi_GetObjectNWID(p.hole), MDI_E_NO_NWID);
    EXPECT_EQ(Mdi_GetObjectNWID(0x06000099u), MDI_E_HANDLE);

    // room2 gets the number first, so finding room1 shows that the slot order decides between
    // duplicates, not the order of assignment.
    SetNwid(p.room2, 7);
    SetNwid(p.room1, 7);
    EXPECT_EQ(Mdi_FindObject(7), p.room1) << "the lower slot wins";
    EXPECT_EQ(Mdi_GetObjectNWID(p.room2), 7);
    EXPECT_EQ(Mdi_FindObject(-1), 0u);
    EXPECT_EQ(Mdi_FindObject(12345), 0u);

    // A null record zeroes the room, NWID included.
    EXPECT_EQ(Mdi_SetRoomInfo(p.room1, nullptr), 0);
    EXPECT_EQ(Mdi_GetObjectNWID(p.room1), 0);
    // room1 no longer carries 7, so the search goes on to the next slot that does.
    EXPECT_EQ(Mdi_FindObject(7), p.room2);
}

TEST_F(PlanTest, DeletingASubtreeRemovesEverythingBelowIt) {
    Plan p = BuildPlan();
    MdiObjectHandle other = Mdi_CreateInstance();
    MdiObjectHandle otherHouse = Mdi_CreateHouse(other);

    // Twelve of the plan's fifteen objects go with the house. The root, site and site region stay.
    Mdi_DeleteObject(p.house);
    EXPECT_EQ(Children(p.root, -1, nullptr), (std::vector<MdiObjectHandle>{p.site}));
    for (MdiObjectHandle h : {p.house, p.floor0, p.floor1, p.wall, p.parts, p.room1, p.room2,
                              p.pillar, p.hole, p.roofGroup, p.roof, p.skylight})
        EXPECT_EQ(Mdi_QueryObjectType(h), -1) << std::hex << h;
    EXPECT_EQ(Mdi_QueryObjectType(p.region), MDI_KIND_SITE_REGION);
    EXPECT_EQ(Mdi_QueryObjectType(otherHouse), MDI_KIND_HOUSE) << "other plans are untouched";

    Mdi_DeleteObject(p.root);
    Mdi_DeleteObject(p.root); // an unknown handle does nothing
    // What is left is the second root and its house.
    EXPECT_EQ(GetObjectTable().LiveCount(), 2u);
    Mdi_DeleteObject(other);
    EXPECT_EQ(GetObjectTable().LiveCount(), 0u);
    // The slot count drops to 0 once the last live object is gone, which is why a new object then
    // starts at slot 0 again.
    EXPECT_EQ(GetObjectTable().SlotCount(), 0u);
}

TEST_F(PlanTest, DeletingARootCallsTheRootDeletionHookFirst) {
    // Static so that the lambda can reach it without a capture. It outlives one run of the test,
    // hence the clear.
    static std::vector<std::pair<MdiObjectHandle, int>> seen;
    seen.clear();
    const planbase::RootDeletionHook previous = planbase::GetRootDeletionHook();
    planbase::SetRootDeletionHook([](MdiObjectHandle root) {
        int32_t cursor = 0;
        // Records the kind of the root's first child, which can be looked up only if the hook runs
        // before the children are deleted.
        seen.push_back({root, Mdi_QueryObjectType(Mdi_EnumObjects(root, -1, &cursor))});
    });
    MdiObjectHandle root = Mdi_CreateInstance();
    MdiObjectHandle house = Mdi_CreateHouse(root);
    Mdi_DeleteObject(house);
    // The first house is already deleted, so a second one gives the hook a child to find.
    Mdi_CreateHouse(root);
    Mdi_DeleteObject(root);
    // Restored before the first ASSERT, because a failing ASSERT returns at once and would leave
    // this hook in place for later tests.
    planbase::SetRootDeletionHook(previous);
    ASSERT_EQ(seen.size(), 1u) << "only the deletion of a root ends its session";
    EXPECT_EQ(seen[0].first, root);
    EXPECT_EQ(seen[0].second, MDI_KIND_HOUSE) << "the hook runs while the tree still stands";
}

// A walk over the object table skips freed slots; when the last slots are freed the walk ends at
// the table's end and stays there.
TEST_F(PlanTest, TableWalkSkipsFreedSlotsAndEndsAtTheTableEnd) {
    const Plan p = BuildPlan();
    const std::size_t slots = GetObjectTable().SlotCount();
    // The skylight holds the last slot, 14, and the hole slot 11. The freed slots stay in the
    // table, so the walk still ends at 15 after returning 13 handles.
    Mdi_DeleteObject(p.skylight);
    Mdi_DeleteObject(p.hole);
    std::set<MdiObjectHandle> walked;
    std::uint32_t cursor = 0;
    for (MdiObjectHandle h = GetObjectTable().NextObject(cursor); h != 0;
         h = GetObjectTable().NextObject(cursor))
        walked.insert(h);
    EXPECT_EQ(walked.size(), slots - 2);
    EXPECT_EQ(walked.count(p.hole), 0u);
    EXPECT_EQ(walked.count(p.room2), 1u);
    EXPECT_EQ(cursor, slots);
    // A further step from the end returns -1 and does not move the cursor, so calling again after
    // the end does no harm.
    EXPECT_EQ(GetObjectTable().NextIndex(cursor), -1);
    EXPECT_EQ(cursor, slots);
}
