// Analysing a house of three floors with twenty rooms each: doors between the rooms, windows in
// the outside walls, a pillar in every room, an open void on the upper floors and a hipped roof.
#include <benchmark/benchmark.h>

#include <vector>

#include "planbase/buildup.h"
#include "planbase/mdi.h"
#include "planbase/object_table.h"

namespace {

using namespace planbase;

// Every floor covers 5 x 4000 by 4 x 3000, that is 20000 x 12000. The roof's ridge needs the width
// to exceed the depth.
constexpr int kColumns = 5;
constexpr int kRows = 4;
constexpr double kWidth = 4000.0;
constexpr double kDepth = 3000.0;

// The lookup result is dereferenced unchecked, so the handle must name a live object of type T.
template <class T> T& Obj(MdiObjectHandle h) {
    return *GetObjectTable().FindAs<T>(h);
}

std::vector<MDPoint2D> Rect(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

MdiObjectHandle BuildHouse() {
    int nwid = 1;
    const MdiObjectHandle root = Mdi_CreateInstance();
    const MdiObjectHandle house = Mdi_CreateHouse(root);
    // One running counter numbers the house, floors, walls, node parts, rooms and pillars, so no
    // two share a number.
    Obj<MDHouse>(house).info.nwid = nwid++;
    const double w = kColumns * kWidth, d = kRows * kDepth;
    for (int level = 0; level < 3; ++level) {
        const MdiObjectHandle f = Mdi_CreateFloor(house);
        auto& fi = Obj<MDFloor>(f).info;
        fi.nwid = nwid++;
        fi.level = level;
        // Floors start at 0, 2800 and 5600; a storey height of 2600 leaves 200 between one floor's
        // top and the next one's base.
        fi.elevation = level * 2800.0;
        fi.storeyHeight = 2600.0;
        const MdiObjectHandle wall = Mdi_CreateExternalWall(f);
        Obj<MDExteriorWall>(wall).info.nwid = nwid++;
        Obj<MDExteriorWall>(wall).wallSegments.push_back({});
        Obj<MDExteriorWall>(wall).wallSegments.back().height = 2600.0;
        const MdiObjectHandle node = Mdi_CreateObject(f, MDI_KIND_NODE_PARTS);
        Obj<MDNodeParts>(node).info.head.nwid = nwid++;
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const double x = c * kWidth, y = r * kDepth;
                const MdiObjectHandle room = Mdi_CreateRoom(node);
                auto& rm = Obj<MDRoom>(room);
                rm.info.nwid = nwid++;
                // On levels 1 and 2 the room at x 8000 to 12000, y 3000 to 6000 becomes the open
                // void (type 3); level 0 keeps type 1 there.
                rm.info.roomType = (level > 0 && r == 1 && c == 2) ? 3 : 1;
                rm.info.ceilingLevel = 2400.0;
                rm.outline = Rect(x, y, x + kWidth, y + kDepth);
                rm.roomWalls.push_back({});
                rm.roomWalls.back().height = 2400.0;
                // The door lies on the line shared with the next room in the row, so the last
                // column has none: 4 per row, 16 per floor.
                if (c + 1 < kColumns) {
                    const MdiObjectHandle door = Mdi_CreateHole(f);
                    Obj<MDHole>(door).info.start = {x + kWidth, y + 1000};
                    Obj<MDHole>(door).info.end = {x + kWidth, y + 1900};
                }
                if (r == 0) {
                    const MdiObjectHandle window = Mdi_CreateHole(f);
                    auto& hi = Obj<MDHole>(window).info;
                    hi.holeType = 2;
                    hi.start = {x + 1000, y};
                    hi.end = {x + 3000, y};
                    hi.firstHeight = 900;
                    hi.secondHeight = 1200;
                }
                const MdiObjectHandle pillar = Mdi_CreatePillar(node);
                auto& p = Obj<MDPillar>(pillar);
                p.info.nwid = nwid++;
                p.info.position = {x + 300, y + 300};
                p.info.height = 2400;
                p.BuildStandardSection(1, 200, 200);
            }
        }
        if (level == 2) {
            const MdiObjectHandle group = Mdi_CreateRoofGroup(f);
            const MDPoint2D a{0, 0}, b{w, 0}, c{w, d}, e{0, d};
            const MDPoint2D m0{d / 2, d / 2}, m1{w - d / 2, d / 2};
            // The ridge runs from (6000, 6000) to (14000, 6000). Each outline is counter-clockwise
            // and starts with its eave, the order in which MDRoofPlane keeps an outline with its
            // reference edge first.
            const std::vector<std::vector<MDPoint2D>> faces{
                {a, b, m1, m0}, {b, c, m1}, {c, e, m0, m1}, {e, a, m0}};
            for (const auto& face : faces) {
                const MdiObjectHandle roof = Mdi_CreateRoof(group);
                Obj<MDRoof>(roof).roofOutline = face;
                Obj<MDRoof>(roof).info.eaveLevel = 2600;
                // All four faces run 6000 in plan from eave to ridge, so one slope and one eave
                // level make them meet along the ridge and hips.
                Obj<MDRoof>(roof).info.slope = 0.5;
            }
        }
    }
    return root;
}

void BM_AnalyseThreeFloorsOfSixtyRooms(benchmark::State& state) {
    GetObjectTable().DeleteAll();
    // Built once outside the timed loop, so only the analysis and the counting below are measured.
    const MdiObjectHandle root = BuildHouse();
    std::size_t edges = 0, regions = 0;
    for (auto _ : state) {
        Mdi_BeginBuildupEx(root, 0, 1, 0);
        // The session must be read before Mdi_EndBuildup, because the analysis stays readable only
        // until the session ends.
        const MDBuildupSession* s = GetBuildupSessions().Find(root);
        // Zeroed per iteration so that the counters show one analysis, not a sum over the run.
        edges = regions = 0;
        for (const auto& f : s->floors) {
            edges += f->edges.size();
            regions += static_cast<std::size_t>(f->regions.Count());
        }
        Mdi_EndBuildup(root);
    }
    state.counters["regions"] = static_cast<double>(regions);
    state.counters["wall_edges"] = static_cast<double>(edges);
    Mdi_DeleteObject(root);
}
BENCHMARK(BM_AnalyseThreeFloorsOfSixtyRooms)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
