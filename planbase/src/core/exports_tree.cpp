// Tree, lookup and creation exports.
#include "export_util.h"

using namespace planbase;
using planbase::exports::Guard;

namespace {

// Creates the object first and links it afterwards, because AttachChild needs a handle to attach.
// A return of 0 means nothing was left behind: either creation failed, or the new object was
// deleted again.
MdiObjectHandle CreateUnder(MdiObjectHandle parent, int kind, bool parentRequired) {
    MDObjectTable& table = GetObjectTable();
    const MdiObjectHandle h = table.CreateObject(kind);
    if (h == 0)
        return 0;
    // Only an optional parent may be 0 here. When parentRequired is set, a 0 parent goes on to
    // AttachChild, and a negative result there undoes the creation.
    if (parent == 0 && !parentRequired)
        return h; // an unattached object, a root of its own
    if (table.AttachChild(parent, h) < 0) {
        // Without this rollback, a failed attach would leave a parentless object in the table
        // whose handle the caller never receives.
        table.DeleteObject(h);
        return 0;
    }
    return h;
}

// Shared body of the typed creation exports. The fallback given to Guard is 0, the same value
// CreateUnder uses for failure, so callers have one value to test.
MdiObjectHandle CreateExport(MdiObjectHandle parent, int kind, bool parentRequired) noexcept {
    return Guard<MdiObjectHandle>(0, [&] { return CreateUnder(parent, kind, parentRequired); });
}

} // namespace

extern "C" {

int32_t Mdi_QueryObjectType(MdiObjectHandle object) {
    return Guard<int32_t>(-1, [&] { return GetObjectTable().GetKind(object); });
}

MdiObjectHandle Mdi_FindObject(int32_t nwid) {
    return Guard<MdiObjectHandle>(0, [&]() -> MdiObjectHandle {
        // -1 marks an object that has no NWID, so searching for it would match the first
        // unnumbered object instead of a real number.
        if (nwid == -1)
            return 0;
        MDObjectTable& table = GetObjectTable();
        std::uint32_t cursor = 0;
        // Linear scan in table order, so the cost grows with the number of objects, and if two
        // objects share an NWID the first one reached wins.
        for (MdiObjectHandle h = table.NextObject(cursor); h != 0; h = table.NextObject(cursor))
            if (table.Find(h)->GetNWID() == nwid)
                return h;
        return 0;
    });
}

MdiObjectHandle Mdi_GetParentObject(MdiObjectHandle object) {
    return Guard<MdiObjectHandle>(0, [&] { return GetObjectTable().GetParent(object); });
}

void Mdi_DeleteObject(MdiObjectHandle object) {
    Guard<int>(0, [&] {
        MDObjectTable& table = GetObjectTable();
        // The hook runs before DeleteObject, while the instance is still in the table and its
        // handle can still be looked up. Other kinds skip it, as does an instance when no hook is
        // set.
        if (table.GetKind(object) == MDI_KIND_INSTANCE)
            if (RootDeletionHook hook = GetRootDeletionHook())
                hook(object);
        table.DeleteObject(object);
        return 0;
    });
}

MdiObjectHandle Mdi_EnumObjects(MdiObjectHandle parent, int32_t kind, int32_t* cursor) {
    return Guard<MdiObjectHandle>(0, [&]() -> MdiObjectHandle {
        // A null cursor gives 0 without touching the table.
        if (!cursor)
            return 0;
        auto c = static_cast<std::uint32_t>(*cursor);
        // The position lives in the caller's cursor, not in the library. It is written back even
        // when the result is 0, so pass the same variable, unmodified, to each following call.
        const MdiObjectHandle h = GetObjectTable().EnumChildren(parent, kind, c);
        *cursor = static_cast<int32_t>(c);
        return h;
    });
}

int32_t Mdi_GetObjectNWID(MdiObjectHandle object) {
    return Guard<int32_t>(MDI_E_STORE, [&]() -> int32_t {
        const MDObject* o = GetObjectTable().Find(object);
        if (!o)
            return MDI_E_HANDLE;
        const int32_t nwid = o->GetNWID();
        // Keeps two cases apart for the caller: a handle that does not resolve gives MDI_E_HANDLE,
        // while a live object without a number gives MDI_E_NO_NWID.
        return nwid == -1 ? MDI_E_NO_NWID : nwid;
    });
}

// Climbs the parent links and returns the last handle that resolved. With 7 under 4 under 2, and 2
// having parent 0, the result is 2; if 2 no longer resolves, it is 4. A root returns itself, and
// an unknown handle gives 0.
MdiObjectHandle Mdi_GetRootObject(MdiObjectHandle object) {
    return Guard<MdiObjectHandle>(0, [&]() -> MdiObjectHandle {
        MDObjectTable& table = GetObjectTable();
        const MDObject* o = table.Find(object);
        if (!o)
            return 0;
        MdiObjectHandle h = object;
        // A parent handle that no longer resolves ends the chain.
        while (o->parent != 0) {
            const MDObject* p = table.Find(o->parent);
            if (!p)
                break;
            h = o->parent;
            o = p;
        }
        return h;
    });
}

// A parent of 0 is accepted for whatever kind is passed, including kinds whose own export below
// insists on a parent.
MdiObjectHandle Mdi_CreateObject(MdiObjectHandle parent, int32_t kind) {
    return CreateExport(parent, kind, false);
}

// Takes no parent and skips CreateUnder, so the new instance starts out unattached.
MdiObjectHandle Mdi_CreateInstance(void) {
    return Guard<MdiObjectHandle>(0,
                                  [] { return GetObjectTable().CreateObject(MDI_KIND_INSTANCE); });
}

// The last argument is the rule that differs between these exports: true deletes the new object if
// it cannot be attached, even for a parent of 0, while false lets 0 yield an unattached object.
MdiObjectHandle Mdi_CreateSite(MdiObjectHandle p) {
    return CreateExport(p, MDI_KIND_SITE, true);
}
MdiObjectHandle Mdi_CreateSiteRegion(MdiObjectHandle p) {
    return CreateExport(p, MDI_KIND_SITE_REGION, false);
}
MdiObjectHandle Mdi_CreateHouse(MdiObjectHandle p) {
    return CreateExport(p, MDI_KIND_HOUSE, true);
}
MdiObjectHandle Mdi_CreateFloor(MdiObjectHandle p) {
    return CreateExport(p, MDI_KIND_FLOOR, true);
}
MdiObjectHandle Mdi_CreateRoom(MdiObjectHandle p) {
    return CreateExport(p, MDI_KIND_ROOM, true);
}
MdiObjectHandle Mdi_CreatePillar(MdiObjectHandle p) {
    return CreateExport(p, MDI_KIND_PILLAR, true);
}
MdiObjectHandle Mdi_CreateBeam(MdiObjectHandle p) {
    return CreateExport(p, MDI_KIND_BEAM, true);
}
MdiObjectHandle Mdi_CreateStairs(MdiObjectHandle p) {
    return CreateExport(p, MDI_KIND_STAIRS, true);
}
MdiObjectHandle Mdi_CreateFitting(MdiObjectHandle p) {
    return CreateExport(p, MDI_KIND_FITTING, false);
}
MdiObjectHandle Mdi_CreateHole(MdiObjectHandle p) {
    return CreateExport(p, MDI_KIND_HOLE, false);
}
MdiObjectHandle Mdi_CreateExpansionWall(MdiObjectHandle p) {
    return CreateExport(p, MDI_KIND_WALL_EXPANSION, false);
}
MdiObjectHandle Mdi_CreateRoofGroup(MdiObjectHandle p) {
    return CreateExport(p, MDI_KIND_ROOF_GROUP, true);
}
MdiObjectHandle Mdi_CreateRoof(MdiObjectHandle p) {
    return CreateExport(p, MDI_KIND_ROOF, true);
}
MdiObjectHandle Mdi_CreateDormer(MdiObjectHandle) {
    return 0;
}
MdiObjectHandle Mdi_CreateSkylight(MdiObjectHandle p) {
    return CreateExport(p, MDI_KIND_SKYLIGHT, true);
}
MdiObjectHandle Mdi_CreateExternalWall(MdiObjectHandle p) {
    return CreateExport(p, MDI_KIND_EXTERIOR_WALL, true);
}
MdiObjectHandle Mdi_CreateCovedCeiling(MdiObjectHandle p) {
    return CreateExport(p, MDI_KIND_COVED_CEILING, false);
}
MdiObjectHandle Mdi_CreateSlopeCeiling(MdiObjectHandle p) {
    return CreateExport(p, MDI_KIND_SLOPE_CEILING, false);
}

} // extern "C"
