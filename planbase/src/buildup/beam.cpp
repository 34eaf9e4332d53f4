// A beam has no part of its own: each piece the analysis cut it into becomes a closed prism in
// the part of the room it crosses, with that room's ceiling material.
#include <map>

#include "planbase/buildup/builders.h"
#include "planbase/buildup/data_entries.h"
#include "planbase/buildup/outlines.h"
#include "planbase/buildup/support.h"
#include "planbase/buildup/tessellate.h"
#include "planbase/buildup/texture_coords.h"
#include "planbase/naming.h"
#include "planbase/object_table.h"

namespace planbase::buildup {

namespace {
constexpr std::int32_t kCeilingSlot = 14;

// One tessellated cap with box-projected coordinates in plan units.
void AddCap(MDFaceGroup& g, const MDOutline& outline, double z, bool reverse, int kind) {
    const MDPlane plane{0.0, 0.0, 1.0, -z};
    const std::size_t before = g.vertices.size();
    if (TessellateOutlines(&outline, 1, nullptr, 0, &g.vertices, &g.counts, &g.edgeFlags, reverse,
                           &plane, true) <= 0)
        return;
    std::vector<MDPoint2> uv(g.vertices.size() - before);
    ProjectBoxTextureCoords(g.vertices.data() + before, static_cast<int>(uv.size()),
                            GetDefaultTextureRecord(), uv.data(), {}, kind, 0.0, 0);
    g.texCoords.insert(g.texCoords.end(), uv.begin(), uv.end());
}
} // namespace

std::int32_t BuildBeam(MDBuildContext& ctx, std::int32_t, std::int32_t nwid) {
    const MdiObjectHandle beam = nwid == -1 ? 0 : Mdi_FindObject(nwid);
    if (beam == 0)
        return -1;
    std::uint8_t info[MDI_SIZE_BEAM_INFO];
    if (Mdi_QueryObjectType(beam) != MDI_KIND_BEAM || Mdi_GetBeamInfo(beam, info) < 0)
        return -2;
    const MDFloorAnalysis* a = ctx.analysis;
    if (!a)
        return -3;
    // A record whose floor has neither an exterior wall nor a region builds nothing.
    const MDFrameEntry* entry = a->FindObjectEntry(beam);
    if (!entry || entry->hasContext == 0)
        return 0;
    std::map<MdiObjectHandle, MDFaceGroup> groups;
    for (const MDFrameFace& piece : entry->faces) {
        const MdiObjectHandle owner = piece.header.object;
        const std::size_t n = piece.contour.size();
        if (owner == 0 || n < 3)
            continue;
        MDFaceGroup& g = groups[owner];
        g.owner = owner;
        g.slot = kCeilingSlot;
        for (std::size_t i = 0; i < n; ++i) {
            if (i >= piece.edgeFlags.size() || !(piece.edgeFlags[i] & kFaceOnSection))
                continue;
            const MDPoint2& p = piece.contour[i];
            const MDPoint2& q = piece.contour[(i + 1) % n];
            const double len = PointDistance2D(p, q);
            g.AddPolygon({LiftPoint(p, piece.bottom), LiftPoint(q, piece.bottom),
                          LiftPoint(q, piece.top), LiftPoint(p, piece.top)});
            g.texCoords.insert(
                g.texCoords.end(),
                {{0.0, -piece.bottom}, {len, -piece.bottom}, {len, -piece.top}, {0.0, -piece.top}});
        }
        // Both caps take the plan projection: the box kind of a face looking along y would give
        // every vertex of the underside the same v.
        AddCap(g, piece.contour, piece.top, false, 5);
        AddCap(g, piece.contour, piece.bottom, true, 5);
    }
    for (auto& [owner, g] : groups) {
        const std::int32_t ownerNwid = Mdi_GetObjectNWID(owner);
        if (ownerNwid < 0 || g.PolygonCount() == 0)
            continue;
        const MDSlotMaterial m = ReadSlotMaterial(owner, kCeilingSlot);
        g.material = m.material.materialId;
        if (m.textured && g.HasTexCoords()) {
            g.textureKey = m.material.textureKey;
            ScaleTextureCoords(g.texCoords.data(), g.texCoords.data(),
                               static_cast<int>(g.texCoords.size()), m.texture.tileWidth,
                               m.texture.tileHeight, 1.0f, 1.0f);
        }
        // Beam faces belong to the room they hang in, like its other faces.
        RoomInfo info;
        const std::int32_t code = ReadRoomInfo(owner, &info) ? info.roomType : 0;
        MDPlacement pl;
        GetRoomPlacement(owner, &pl);
        g.ComputeEdgeFlags();
        TranslatePoints(&g.vertices, -pl.px, -pl.py, -pl.pz);
        const std::int32_t index = EmitFaceGroup(
            ownerNwid, g, GetSurfacePartName(owner, kCeilingSlot, code), g.textureKey != -1, true);
        if (index >= 0)
            AddShapeOwnerEntry(ownerNwid, index, code, kCeilingSlot, 0);
    }
    return 0;
}

} // namespace planbase::buildup
