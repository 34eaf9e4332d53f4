// Build-up sessions of roots and the four build-up exports.
#include <algorithm>
#include <string>

#include "core/export_util.h"
#include "planbase/buildup.h"
#include "planbase/object_queries.h"
#include "planbase/object_table.h"
#include "planbase/plugins.h"
#include "planbase/shape_generation.h"

namespace planbase {
namespace {

// Keeps one build-up session for each root and serves the exports that begin, use and end it.
// Beginning loads and notifies the plug-ins and then analyses the floors and sites of every house
// under the root. A build request climbs from its object to the root, finds the session there and
// hands the matching analysis to the shape builder, so it fails with -3 if no session was begun.
// Ending drops the analyses before the plug-ins are notified and unloaded. The plug-in folder and
// the session table are shared by the whole process.
std::string& PluginFolder() {
    static std::string folder;
    return folder;
}

// Ending the session of a deleted root is Mdi_EndBuildup's whole work, plug-in notice and
// unloading included, so that the plug-ins see the end of every session they saw begin.
void EndSessionOfDeletedRoot(MdiObjectHandle root) {
    Mdi_EndBuildup(root);
}

} // namespace

// Null is stored as an empty string. The folder is read when a build-up begins, so a change takes
// effect at the next beginning that loads plug-ins.
void SetBuildupPluginFolder(const char* folder) {
    PluginFolder() = folder ? folder : "";
}

// Only neighbours in the sorted list whose levels differ by exactly one are linked: with levels 0,
// 1 and 3, floors 0 and 1 are linked and 3 stays alone. Floors of equal level keep their given
// order, and of 1, 1, 2 the second is linked to 2.
void OrderAndLinkFloors(std::vector<MDFloorAnalysis*>& floors) {
    std::stable_sort(
        floors.begin(), floors.end(),
        [](const MDFloorAnalysis* a, const MDFloorAnalysis* b) { return a->level < b->level; });
    for (std::size_t i = 0; i + 1 < floors.size(); ++i) {
        if (floors[i + 1]->level == floors[i]->level + 1) {
            floors[i]->upperFloor = floors[i + 1];
            floors[i + 1]->lowerFloor = floors[i];
        }
    }
}

void MDBuildupSession::Clear() {
    floors.clear();
    sites.clear();
    root = 0;
}

// Returns the number of floors and sites analysed successfully, or -1 for a null root. A root the
// table does not know has no houses and gives 0. Earlier results are cleared in each case.
int MDBuildupSession::Build(MdiObjectHandle rootHandle, std::int32_t mode, std::int32_t flags) {
    Clear();
    if (rootHandle == 0)
        return -1;
    const MDObjectTable& table = GetObjectTable();
    int count = 0;
    const MDObject* r = table.Find(rootHandle);
    const std::vector<MdiObjectHandle> houses = r ? r->children : std::vector<MdiObjectHandle>{};
    for (MdiObjectHandle house : houses) {
        const MDObject* h = table.Find(house, MDI_KIND_HOUSE);
        if (!h)
            continue;
        std::vector<std::unique_ptr<MDFloorAnalysis>> owned;
        // The plain pointers can be sorted and linked while `owned` keeps the objects alive; their
        // addresses do not change when the vector grows or hands them over.
        std::vector<MDFloorAnalysis*> order;
        for (MdiObjectHandle child : h->children) {
            if (table.GetKind(child) != MDI_KIND_FLOOR)
                continue;
            auto a = std::make_unique<MDFloorAnalysis>();
            if (!a->Init(child, mode, flags))
                continue;
            order.push_back(a.get());
            owned.push_back(std::move(a));
        }
        OrderAndLinkFloors(order);
        std::vector<MDWallOpening> openings;
        for (MDFloorAnalysis* a : order) {
            // A floor that fails here is not counted and adds no openings, yet it stays in the
            // session and FindFloor still returns it.
            if (a->Analyse() && a->BuildWallEdges()) {
                openings.insert(openings.end(), a->wallOpenings.begin(), a->wallOpenings.end());
                ++count;
            }
        }
        // This needs a pass of its own: the floors are analysed from the bottom up, so inside the
        // loop above the upper floor would not have its edges yet.
        for (MDFloorAnalysis* a : order)
            a->CarryEdgesToUpperFloor();
        for (MDFloorAnalysis* a : order) {
            // Ownership moves over in level order. Entries already moved are null and cannot match
            // again.
            auto it = std::find_if(owned.begin(), owned.end(),
                                   [a](const auto& p) { return p.get() == a; });
            floors.push_back(std::move(*it));
        }
        // Sites come last because each takes the openings gathered from all floors of the house.
        for (MdiObjectHandle child : h->children) {
            if (table.GetKind(child) != MDI_KIND_SITE)
                continue;
            auto s = std::make_unique<MDSiteAnalysis>();
            if (!s->Init(child, openings))
                continue;
            sites.push_back(std::move(s));
            ++count;
        }
    }
    root = rootHandle;
    return count;
}

MDFloorAnalysis* MDBuildupSession::FindFloor(MdiObjectHandle floor) const {
    for (const auto& a : floors)
        if (a->floor == floor)
            return a.get();
    return nullptr;
}

MDSiteAnalysis* MDBuildupSession::FindSite(MdiObjectHandle site) const {
    for (const auto& a : sites)
        if (a->site == site)
            return a.get();
    return nullptr;
}

// If the root already has a session, that one stays and the new one is discarded, so pointers into
// the old one remain valid. The result is true in that case too.
bool BuildupSessionTable::Start(MdiObjectHandle root, std::int32_t mode, std::int32_t flags) {
    auto session = std::make_unique<MDBuildupSession>();
    if (session->Build(root, mode, flags) < 0)
        return false;
    sessions_.try_emplace(root, std::move(session));
    return true;
}

MDBuildupSession* BuildupSessionTable::Find(MdiObjectHandle root) const {
    const auto it = sessions_.find(root);
    return it == sessions_.end() ? nullptr : it->second.get();
}

// Destroys the session with its analyses; pointers obtained from FindFloor or FindSite must not be
// used afterwards.
bool BuildupSessionTable::End(MdiObjectHandle root) {
    const auto it = sessions_.find(root);
    if (it == sessions_.end())
        return false;
    sessions_.erase(it);
    return true;
}

BuildupSessionTable& GetBuildupSessions() {
    // The table is created once, together with the deletion hook, and is not destroyed at exit, so
    // a root deleted during shutdown can still look up its session.
    static BuildupSessionTable* table = [] {
        SetRootDeletionHook(&EndSessionOfDeletedRoot);
        return new BuildupSessionTable;
    }();
    return *table;
}

namespace {

// Registers the root-deletion hook when the library loads, so that deleting a root ends its
// session even before the first build-up.
const bool kHookRegistered = (GetBuildupSessions(), true);

} // namespace

} // namespace planbase

using namespace planbase;
using planbase::exports::Guard;

extern "C" {

int32_t Mdi_BeginBuildup(MdiObjectHandle root) {
    return Mdi_BeginBuildupEx(root, 0, 0, 0);
}

int32_t Mdi_BeginBuildupEx(MdiObjectHandle root, int32_t mode, int32_t flags, int32_t) {
    return Guard<int32_t>(MDI_E_STORE, [&]() -> int32_t {
        if (GetObjectTable().GetKind(root) != MDI_KIND_INSTANCE)
            return MDI_E_HANDLE;
        // Bit 0 of flags skips the loading only; the notice below is sent either way.
        if (!(flags & 1))
            LoadPlugins(PluginFolder().c_str(), MIPI_VERSION);
        // The notice comes before the analysis, so a change a plug-in makes to the objects at this
        // point is already there when they are read.
        NotifyPlugins(MIPI_STAGE_BEGIN, root);
        GetBuildupSessions().Start(root, mode, flags);
        return MDI_OK;
    });
}

int32_t Mdi_Buildup3DObject(int32_t value, int32_t nwid) {
    return Guard<int32_t>(MDI_E_STORE, [&]() -> int32_t {
        const MdiObjectHandle object = Mdi_FindObject(nwid);
        if (object == 0)
            return -1;
        const MDObjectTable& table = GetObjectTable();
        const int kind = table.GetKind(object);
        NotifyPlugins(MIPI_STAGE_OBJECT, object);
        // Sessions are stored under the topmost ancestor, so the climb goes on until an object has
        // no parent.
        MdiObjectHandle root = object;
        for (MdiObjectHandle p = table.GetParent(root); p != 0; p = table.GetParent(p))
            root = p;
        MDBuildupSession* session = GetBuildupSessions().Find(root);
        if (!session)
            return -3;
        // Sites hang directly under a house and would find no floor in the search below.
        if (kind == MDI_KIND_SITE) {
            MDSiteAnalysis* site = session->FindSite(object);
            if (!site)
                return -4;
            return BuildSiteShapes(site, value, nwid);
        }
        MdiObjectHandle floor = 0;
        for (MdiObjectHandle p = table.GetParent(object); p != 0; p = table.GetParent(p)) {
            if (table.GetKind(p) == MDI_KIND_FLOOR) {
                floor = p;
                break;
            }
        }
        // An object with no floor above it is accepted only as the exterior wall of the whole
        // house, and it is built with the analysis of the floor at index 0. Anything else ends
        // with -4.
        if (floor == 0) {
            const MDFloor* level0 = FindFloorByIndex(table.Find(table.GetParent(object)), 0);
            floor = level0 ? level0->handle : 0;
            const MDFloorAnalysis* a = session->FindFloor(floor);
            if (!a || a->houseExteriorWall != object)
                return -4;
        }
        MDFloorAnalysis* analysis = session->FindFloor(floor);
        if (!analysis)
            return -5;
        switch (kind) {
        case MDI_KIND_EXTERIOR_WALL:
            return BuildExteriorWallShapes(analysis, value, nwid);
        case MDI_KIND_ROOM:
            return BuildRoomShapes(analysis, value, nwid);
        case MDI_KIND_PILLAR:
            return BuildPillarShapes(analysis, value, nwid);
        case MDI_KIND_BEAM:
            return BuildBeamShapes(analysis, value, nwid);
        default:
            return -1;
        }
    });
}

// Returns 1 when a session was ended. Without a session it returns -1 before the plug-ins are
// touched, so a second call sends no second end notice.
int32_t Mdi_EndBuildup(MdiObjectHandle root) {
    return Guard<int32_t>(MDI_E_STORE, [&]() -> int32_t {
        if (GetObjectTable().GetKind(root) != MDI_KIND_INSTANCE)
            return MDI_E_HANDLE;
        if (!GetBuildupSessions().End(root))
            return -1;
        NotifyPlugins(MIPI_STAGE_END, root);
        UnloadPlugins();
        return 1;
    });
}

} // extern "C"
