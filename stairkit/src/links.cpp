#include "links.h"

#include "meshutil/meshutil.h"
#include "planbase/ordinals.h"

namespace stairkit {

namespace {
template <typename Fn> void Bind(Fn& fn, void* address) {
    fn = reinterpret_cast<Fn>(address);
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
    static const PlanbaseLink link = [] {
        PlanbaseLink l;
        Bind(l.QueryObjectType, Planbase_GetProcByOrdinal(1));
        Bind(l.FindObject, Planbase_GetProcByOrdinal(2));
        Bind(l.GetParentObject, Planbase_GetProcByOrdinal(3));
        Bind(l.GetObjectData, Planbase_GetProcByOrdinal(10));
        Bind(l.GetObjectNWID, Planbase_GetProcByOrdinal(11));
        Bind(l.GetObjectMaterial, Planbase_GetProcByOrdinal(15));
        Bind(l.GetTexture, Planbase_GetProcByOrdinal(59));
        Bind(l.GetFloorInfo, Planbase_GetProcByOrdinal(142));
        Bind(l.GetStairsInfo, Planbase_GetProcByOrdinal(242));
        Bind(l.GetStairsBlocks, Planbase_GetProcByOrdinal(244));
        return l;
    }();
    return link;
}

const MeshutilLink& Meshutil() {
    static const MeshutilLink link = [] {
        MeshutilLink l;
        Bind(l.GetVertexNum, Meshutil_GetProcByOrdinal(4));
        Bind(l.GetPolygonNum, Meshutil_GetProcByOrdinal(5));
        Bind(l.GetPolygons, Meshutil_GetProcByOrdinal(7));
        Bind(l.Clear, Meshutil_GetProcByOrdinal(43));
        Bind(l.SetOutline, Meshutil_GetProcByOrdinal(71));
        Bind(l.AddHole, Meshutil_GetProcByOrdinal(72));
        Bind(l.SetPolygon, Meshutil_GetProcByOrdinal(78));
        Bind(l.CutHoles, Meshutil_GetProcByOrdinal(100));
        Bind(l.BeginResult, Meshutil_GetProcByOrdinal(150));
        Bind(l.Extrude, Meshutil_GetProcByOrdinal(152));
        return l;
    }();
    return link;
}

} // namespace stairkit
