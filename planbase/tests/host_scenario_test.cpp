// The floor-plan host's road: a whole plan built, filled and read back through the exports, then
// walked with cursors and taken apart subtree by subtree.
#include <map>

#include "info_pairs.h"
#include "plan_fixture.h"

namespace {

struct Built {
    MdiObjectHandle handle;
    MdiObjectHandle parent;
    Bytes info;
};

class HostPlan {
public:
    MdiObjectHandle Add(MdiObjectHandle h, MdiObjectHandle parent) {
        EXPECT_NE(h, 0u);
        const InfoPair* pair = PairOf(Mdi_QueryObjectType(h));
        Bytes info =
            pair ? Bytes::Pattern(pair->size, static_cast<std::uint8_t>(objects.size())) : Bytes(0);
        if (pair && pair->firstIntIsMinusOne)
            info.SetI32(0, nextNwid++);
        if (pair) {
            if (pair->kind == MDI_KIND_NODE_PARTS || pair->kind == MDI_KIND_FILE_PARTS)
                info.SetI32(0, nextNwid++);
            EXPECT_EQ(pair->set(h, info.data()), 0) << pair->name;
        }
        objects.push_back({h, parent, info});
        return h;
    }
    // Every stored record reads back as written, byte for byte.
    void ExpectRecords(const std::vector<Built>& which) const {
        for (const Built& o : which) {
            const InfoPair* pair = PairOf(Mdi_QueryObjectType(o.handle));
            if (!pair)
                continue;
            Bytes back(pair->size, 0xEE);
            ASSERT_EQ(pair->get(o.handle, back.data()), 0);
            EXPECT_EQ(back.b, o.info.b) << pair->name;
        }
    }
    std::vector<Built> objects;
    int32_t nextNwid = 1000;
};

// Every object below a handle, depth first, in attachment order.
void Walk(MdiObjectHandle h, std::vector<MdiObjectHandle>& out) {
    int32_t cursor = 0;
    while (MdiObjectHandle child = Mdi_EnumObjects(h, -1, &cursor)) {
        EXPECT_EQ(Mdi_GetParentObject(child), h);
        out.push_back(child);
        Walk(child, out);
    }
}

} // namespace

TEST_F(PlanTest, HostBuildsFillsWalksAndDeletesAPlan) {
    HostPlan plan;
    const MdiObjectHandle root = plan.Add(Mdi_CreateInstance(), 0);
    const MdiObjectHandle site = plan.Add(Mdi_CreateSite(root), root);
    plan.Add(Mdi_CreateSiteRegion(site), site);
    const MdiObjectHandle house = plan.Add(Mdi_CreateHouse(root), root);
    plan.Add(Mdi_CreateExternalWall(house), house);
    std::vector<MdiObjectHandle> floors;
    for (int level = 0; level < 2; ++level) {
        const MdiObjectHandle f = plan.Add(Mdi_CreateFloor(house), house);
        floors.push_back(f);
        const MdiObjectHandle wall = plan.Add(Mdi_CreateExternalWall(f), f);
        const MdiObjectHandle parts = plan.Add(Mdi_CreateObject(f, MDI_KIND_NODE_PARTS), f);
        for (int r = 0; r < 2; ++r)
            plan.Add(Mdi_CreateRoom(parts), parts);
        plan.Add(Mdi_CreatePillar(parts), parts);
        plan.Add(Mdi_CreateBeam(parts), parts);
        plan.Add(Mdi_CreateCovedCeiling(parts), parts);
        plan.Add(Mdi_CreateSlopeCeiling(parts), parts);
        plan.Add(Mdi_CreateHole(wall), wall);
        plan.Add(Mdi_CreateObject(f, MDI_KIND_FILE_PARTS), f);
        plan.Add(Mdi_CreateExpansionWall(f), f);
        plan.Add(Mdi_CreateObject(f, MDI_KIND_WALL_DIVISION), f);
        plan.Add(Mdi_CreateFitting(f), f);
        plan.Add(Mdi_CreateStairs(f), f);
        const MdiObjectHandle roofs = plan.Add(Mdi_CreateRoofGroup(f), f);
        plan.Add(Mdi_CreateRoof(roofs), roofs);
        plan.Add(Mdi_CreateSkylight(roofs), roofs);
    }
    plan.Add(Mdi_CreateObject(root, MDI_KIND_APP_OBJECT), root);
    plan.ExpectRecords(plan.objects);

    // The walk meets every object once, under the parent it was created under.
    std::vector<MdiObjectHandle> walked;
    Walk(root, walked);
    ASSERT_EQ(walked.size() + 1, plan.objects.size());
    for (const Built& o : plan.objects) {
        EXPECT_EQ(Mdi_GetParentObject(o.handle), o.parent);
        EXPECT_EQ(Mdi_GetRootObject(o.handle), root);
        const int32_t nwid = Mdi_GetObjectNWID(o.handle);
        if (nwid >= 1000) {
            EXPECT_EQ(Mdi_FindObject(nwid), o.handle);
        }
    }

    // Deleting the first floor takes everything under it and nothing else.
    std::vector<MdiObjectHandle> below;
    Walk(floors[0], below);
    below.push_back(floors[0]);
    Mdi_DeleteObject(floors[0]);
    std::vector<Built> rest;
    for (const Built& o : plan.objects) {
        const bool gone = std::find(below.begin(), below.end(), o.handle) != below.end();
        EXPECT_EQ(Mdi_QueryObjectType(o.handle) == -1, gone) << std::hex << o.handle;
        if (!gone)
            rest.push_back(o);
    }
    plan.ExpectRecords(rest);
    int32_t cursor = 0;
    EXPECT_EQ(Mdi_EnumObjects(house, MDI_KIND_FLOOR, &cursor), floors[1]);

    Mdi_DeleteObject(root);
    EXPECT_EQ(planbase::GetObjectTable().LiveCount(), 0u);
}
