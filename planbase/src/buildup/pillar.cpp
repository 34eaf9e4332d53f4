// A pillar has no part of its own: each piece the analysis cut it into, one per room or exterior
// wall it stands in, is clad with that owner's wall layers and capped with its section, in the
// owner's part.
#include <cmath>
#include <map>

#include "planbase/buildup/builders.h"
#include "planbase/buildup/data_entries.h"
#include "planbase/buildup/outlines.h"
#include "planbase/buildup/plane_split.h"
#include "planbase/buildup/support.h"
#include "planbase/buildup/tessellate.h"
#include "planbase/naming.h"
#include "planbase/object_table.h"

namespace planbase::buildup {

namespace {
constexpr std::int32_t kSectionSlot = 19;
constexpr double kFullHeight = 1000000.0;

const std::vector<MDWallSegment>* OwnerWalls(MdiObjectHandle owner) {
    if (const MDRoom* room = GetObjectTable().FindAs<MDRoom>(owner))
        return &room->roomWalls;
    if (const MDExteriorWall* wall = GetObjectTable().FindAs<MDExteriorWall>(owner))
        return &wall->wallSegments;
    return nullptr;
}

// Keeps the part of the polygon up to the clip plane; false when nothing is left. A polygon
// lying in the plane (a cap at the floor top) stays whole.
bool Clip(std::vector<MDVector3>* poly, const MDPlane& clip) {
    std::vector<MDVector3> kept;
    const int sides = SplitPolygon(*poly, clip, &kept, nullptr, 0.01);
    if (sides == 0)
        return poly->size() >= 3;
    if (sides < 0 || kept.size() < 3)
        return false;
    *poly = std::move(kept);
    return true;
}
} // namespace

std::int32_t BuildPillar(MDBuildContext& ctx, std::int32_t, std::int32_t nwid) {
    const MdiObjectHandle pillar = nwid == -1 ? 0 : Mdi_FindObject(nwid);
    if (pillar == 0)
        return -4;
    if (Mdi_QueryObjectType(pillar) != MDI_KIND_PILLAR)
        return -3;
    MDFloorAnalysis* a = ctx.analysis;
    if (!a || Mdi_GetRootObject(pillar) == 0)
        return -6;
    ctx.placement = MDPlacement{};
    const MDFrameEntry* entry = a->FindObjectEntry(pillar);
    if (!entry)
        return 0;
    const MDPlane clip{0.0, 0.0, -1.0, a->topLevel};
    std::map<std::pair<std::int32_t, std::int32_t>, MDFaceGroup> groups;
    std::map<std::int32_t, MDPlacement> placements;
    for (const MDFrameFace& piece : entry->faces) {
        const MdiObjectHandle owner = piece.header.object;
        const std::int32_t ownerNwid = Mdi_GetObjectNWID(owner);
        const std::vector<MDWallSegment>* walls = OwnerWalls(owner);
        const std::size_t n = piece.contour.size();
        if (n < 3 || ownerNwid < 0 || !walls)
            continue;
        GetRoomPlacement(owner, &placements[ownerNwid]);
        const double e = owner == a->houseExteriorWall ? a->elevation : 0.0;
        double lowest = kFullHeight, highest = -kFullHeight;
        auto group = [&](std::int32_t slot) -> MDFaceGroup& {
            MDFaceGroup& g = groups[{ownerNwid, slot}];
            if (g.slot != slot) {
                g.owner = owner;
                g.slot = slot;
                const MDSlotMaterial m = ReadSlotMaterial(owner, slot);
                g.material = m.material.materialId;
            }
            return g;
        };
        for (const MDWallSegment& s : *walls) {
            const double bottom = std::max(s.lowerLimit, piece.bottom + e);
            const double top =
                std::min(s.extent == 0.0 ? kFullHeight : s.lowerLimit + s.extent, piece.top + e);
            if (top - bottom < 1.0)
                continue;
            lowest = std::min(lowest, bottom);
            highest = std::max(highest, top);
            MDFaceGroup& g = group(s.materialKey);
            for (std::size_t i = 0; i < n; ++i) {
                if (i >= piece.edgeFlags.size() || !(piece.edgeFlags[i] & kFaceOnSection))
                    continue;
                const MDPoint2& p = piece.contour[i];
                const MDPoint2& q = piece.contour[(i + 1) % n];
                std::vector<MDVector3> quad{LiftPoint(p, bottom), LiftPoint(q, bottom),
                                            LiftPoint(q, top), LiftPoint(p, top)};
                if (Clip(&quad, clip))
                    g.AddPolygon(quad);
            }
        }
        // Caps where the cladding reaches the piece's ends.
        MDFaceGroup& caps = group(kSectionSlot);
        auto cap = [&](double z, bool reverse) {
            std::vector<MDVector3> poly;
            for (std::size_t i = 0; i < n; ++i)
                poly.push_back(LiftPoint(piece.contour[reverse ? n - 1 - i : i], z));
            if (!Clip(&poly, clip))
                return;
            TriangulatePolygon(poly.data(), nullptr, nullptr, static_cast<int>(poly.size()),
                               &caps.vertices, nullptr, nullptr, &caps.counts, &caps.edgeFlags);
        };
        if (highest > -kFullHeight && std::fabs(highest - (piece.top + e)) <= 1.0)
            cap(piece.top + e, false);
        if (lowest < kFullHeight && std::fabs(lowest - (piece.bottom + e)) <= 1.0)
            cap(piece.bottom + e, true);
    }
    for (auto& [key, g] : groups) {
        if (g.PolygonCount() == 0)
            continue;
        const MDPlacement& pl = placements[key.first];
        g.ComputeEdgeFlags();
        TranslatePoints(&g.vertices, -pl.px, -pl.py, -pl.pz);
        const std::int32_t index = EmitFaceGroup(
            key.first, g, GetSurfacePartName(g.owner, g.slot, kPillarOwnerCode), false, true);
        if (index >= 0)
            AddShapeOwnerEntry(key.first, index, kPillarOwnerCode, g.slot, 0);
    }
    return 0;
}

} // namespace planbase::buildup
