// Build-up of a one-storey plan of 60 rooms (a 10 x 6 grid of 3000 x 3000 rooms inside one
// exterior wall, a door in every inner wall, a pillar in every fourth room): analysis, walls,
// floors and ceilings into the polygon database; the argument gives every wall layer a depth, so
// that the faces stand off the wall lines with reveals along the doors and mitres at the corners.
#include <benchmark/benchmark.h>

#include "meshbase/store.h"
#include "planbase/buildup.h"
#include "planbase/mdi.h"
#include "planbase/object_table.h"
#include "planbase/objects.h"

using namespace planbase;

namespace {

struct Plan {
    MdiObjectHandle root = 0;
    // Numbers to build, in order: the exterior wall, then each room, followed by its pillar if it
    // has one; 76 entries for the 10 x 6 plan.
    std::vector<std::int32_t> nwids;
};

Plan MakePlan(int columns, int rows) {
    // Empties the shared object table, so handles from an earlier plan must not be used
    // afterwards. The benchmark does not delete its root itself, so repeated runs rely on this.
    GetObjectTable().DeleteAll();
    Plan plan;
    plan.root = Mdi_CreateInstance();
    int nwid = 100;
    const MdiObjectHandle house = Mdi_CreateHouse(plan.root);
    GetObjectTable().FindAs<MDHouse>(house)->info.nwid = nwid++;
    const MdiObjectHandle floor = Mdi_CreateFloor(house);
    FloorInfo& fi = GetObjectTable().FindAs<MDFloor>(floor)->info;
    fi.nwid = nwid++;
    fi.storeyHeight = 2400;
    const MdiObjectHandle node = Mdi_CreateObject(floor, MDI_KIND_NODE_PARTS);
    GetObjectTable().FindAs<MDNodeParts>(node)->info.head.nwid = nwid++;
    const MdiObjectHandle wall = Mdi_CreateExternalWall(floor);
    MDExteriorWall* w = GetObjectTable().FindAs<MDExteriorWall>(wall);
    w->info.nwid = nwid++;
    MDWallSegment outer;
    outer.height = 2400;
    w->wallSegments.push_back(outer);
    plan.nwids.push_back(w->info.nwid);
    const double size = 3000;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            MDRoom* room = GetObjectTable().FindAs<MDRoom>(Mdi_CreateRoom(node));
            room->info.nwid = nwid++;
            // A room takes two numbers but only the first is listed for building: the first room
            // gets 104 and 105, its pillar 106.
            room->info.secondPartId = nwid++;
            // Types cycle through 0 to 29 row by row, so each occurs twice in 60 rooms, including
            // the void (3), porch (20) and balcony (21) that the analysis treats specially.
            room->info.roomType = (r * columns + c) % 30;
            room->info.ceilingLevel = 2400;
            const double x = c * size, y = r * size;
            room->outline = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
            MDWallSegment s;
            s.height = 2400;
            room->roomWalls.push_back(s);
            plan.nwids.push_back(room->info.nwid);
            if ((r * columns + c) % 4 == 0) {
                MDPillar* pillar = GetObjectTable().FindAs<MDPillar>(Mdi_CreatePillar(node));
                pillar->info.nwid = nwid++;
                pillar->info.position = {x + size / 2, y + size / 2};
                pillar->info.height = 2400;
                pillar->BuildStandardSection(kSectionRectangle, 300, 300);
                plan.nwids.push_back(pillar->info.nwid);
            }
            // Column 0 is skipped because its left side is the exterior wall; every other room
            // gets a door 800 wide on the line shared with its left neighbour, 9 per row.
            if (c > 0) {
                HoleInfo& door = GetObjectTable().FindAs<MDHole>(Mdi_CreateHole(floor))->info;
                door.start = {x, y + 1000};
                door.end = {x, y + 1800};
                door.secondHeight = 2000;
            }
        }
    return plan;
}

void BM_BuildSixtyRooms(benchmark::State& state) {
    const Plan plan = MakePlan(10, 6);
    std::size_t faces = 0;
    for (auto _ : state) {
        meshbase::Reset();
        Mdi_BeginBuildupEx(plan.root, 0, 1, 0);
        // The bands exist only once the session has begun, and their depth must be set before the
        // objects are built from them. The analysis leaves thickness at 0, so argument 0 needs no
        // pass.
        if (state.range(0) > 0)
            for (const auto& floor : GetBuildupSessions().Find(plan.root)->floors)
                for (MDWallEdge& e : floor->edges)
                    for (MDWallBand& b : e.bands)
                        b.thickness = static_cast<double>(state.range(0));
        for (std::int32_t nwid : plan.nwids)
            Mdi_Buildup3DObject(1, nwid);
        Mdi_EndBuildup(plan.root);
        // Counted afresh each iteration so that the counter shows one build. The parts are read
        // after the session has ended, so they must outlive it.
        faces = 0;
        for (const auto& [id, part] : meshbase::Parts())
            for (const meshbase::Shape& s : part.shapes)
                faces += s.polygonSizes.size();
    }
    state.counters["faces"] = static_cast<double>(faces);
    state.counters["parts"] = static_cast<double>(meshbase::Parts().size());
}
BENCHMARK(BM_BuildSixtyRooms)->Arg(0)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
