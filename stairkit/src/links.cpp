/*
 * Loads two libraries on first use and fills one table of function pointers for each, looked up by
 * ordinal. Callers get a reference to the shared table and test Ready() before calling through it,
 * because a failed load or lookup shows up only as null pointers.
 */
#include "links.h"

#include "planbase/ordinals.h"
#include "tlos/dynlib.h"

namespace stairkit {

namespace {
// Both libraries stay loaded for the life of the process, as a linked library would.
template <typename Fn> void Bind(Fn& fn, platform::HMODULE lib, std::uint16_t ordinal) {
    // The cast checks nothing: the pointer type declared in the link struct must match the
    // exported function, or the call passes its arguments wrongly.
    fn = lib ? reinterpret_cast<Fn>(platform::GetProcAddressByOrdinal(lib, ordinal)) : nullptr;
}
} // namespace

bool PlanbaseLink::Ready() const {
    return QueryObjectType && FindObject && GetParentObject && GetObjectData && GetObjectNWID &&
           GetObjectMaterial && GetTexture && GetFloorInfo && GetStairsInfo && GetStairsBlocks;
}

bool MeshutilLink::Ready() const {
    return Clear && SetOutline && AddHole && SetPolygon && CutHoles && Extrude && BeginResult &&
           GetPolygonNum && GetVertexNum && GetPolygons;
}

const PlanbaseLink& Planbase() {
    // A function-local static, so the lambda runs once, on the first call, even when threads race
    // for it. A failed load is therefore kept and not tried again.
    static const PlanbaseLink link = [] {
        namespace o = planbase::ordinal;
        PlanbaseLink l;
        platform::HMODULE lib = platform::LoadLibrary("Planbase.dll");
        Bind(l.QueryObjectType, lib, o::kQueryObjectType);
        Bind(l.FindObject, lib, o::kFindObject);
        Bind(l.GetParentObject, lib, o::kGetParentObject);
        Bind(l.GetObjectData, lib, o::kGetObjectData);
        Bind(l.GetObjectNWID, lib, o::kGetObjectNWID);
        Bind(l.GetObjectMaterial, lib, o::kGetObjectMaterial);
        Bind(l.GetTexture, lib, o::kGetTexture);
        Bind(l.GetFloorInfo, lib, o::kGetFloorInfo);
        Bind(l.GetStairsInfo, lib, o::kGetStairsInfo);
        Bind(l.GetStairsBlocks, lib, o::kGetStairsBlocks);
        return l;
    }();
    return link;
}

const MeshutilLink& Meshutil() {
    static const MeshutilLink link = [] {
        MeshutilLink l;
        platform::HMODULE lib = platform::LoadLibrary("Meshutil.dll");
        // Ordinals are bound by number, so a wrong one yields another function or null and no
        // build error.
        Bind(l.GetVertexNum, lib, 4);
        Bind(l.GetPolygonNum, lib, 5);
        Bind(l.GetPolygons, lib, 7);
        Bind(l.Clear, lib, 43);
        Bind(l.SetOutline, lib, 71);
        Bind(l.AddHole, lib, 72);
        Bind(l.SetPolygon, lib, 78);
        Bind(l.CutHoles, lib, 100);
        Bind(l.BeginResult, lib, 150);
        Bind(l.Extrude, lib, 152);
        return l;
    }();
    return link;
}

} // namespace stairkit
