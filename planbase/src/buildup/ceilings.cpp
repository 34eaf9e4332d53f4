// The ceiling sub-part of a room: every region's ceiling faces are gathered into groups first
// (flat faces by ceiling owner, one group per step face, skylight shafts and coved ceilings by
// their objects) and each group becomes one shape with its owner's material and name.
#include <algorithm>
#include <cmath>

#include "planbase/buildup/builders.h"
#include "planbase/buildup/ceilings.h"
#include "planbase/buildup/data_entries.h"
#include "planbase/buildup/outlines.h"
#include "planbase/buildup/texture_coords.h"
#include "planbase/naming.h"
#include "planbase/object_queries.h"
#include "planbase/object_table.h"

namespace planbase::buildup {

// Calls with the same four words share one group, so their faces end up in one shape; a different
// third or fourth word keeps faces apart even for the same owner and slot.
MDFaceGroup& CeilingGroup(CeilingFaceList& list, MdiObjectHandle owner, std::int32_t slot,
                          std::int32_t third, std::int32_t fourth) {
    CeilingKey key;
    key.words = {owner, static_cast<std::uint32_t>(slot), static_cast<std::uint32_t>(third),
                 static_cast<std::uint32_t>(fourth)};
    MDFaceGroup& g = list[key];
    g.owner = owner;
    g.slot = slot;
    return g;
}

MDPlane RegionCeilingPlane(const MDRegionHeader& h) {
    // The analysis keeps the underside of a roof that comes below the ceiling as the negated roof.
    return (h.flags & kHeaderRoofUnder) ? h.roofPlane : h.ceilingPlane;
}

// Turns a negated roof back, so callers get the roof plane facing the same way whether or not the
// flag is set.
MDPlane RegionCuttingPlane(const MDRegionHeader& h) {
    return (h.flags & kHeaderRoofUnder) ? NegatePlane(h.roofPlane) : h.roofPlane;
}

namespace {
// Adds the upright face between this region's ceiling and a higher one next to it. Only the lower
// side draws it, so a pair of regions does not produce the face twice.
void AddCeilingStep(const MDFloorAnalysis& a, int index, const MDFloorRegion& r, std::size_t i,
                    int* step, CeilingFaceList& list) {
    const MDRegionHeader& h = r.header;
    const MDFloorRegion* nb = i < r.neighbours.size() ? a.regions.Get(r.neighbours[i]) : nullptr;
    // A bay window takes steps only towards another bay window, and a void counts as a neighbour
    // only when it is capped or has a roof.
    if (!nb || (nb->header.flags & kHeaderCeilingAtTop) ||
        (h.type == kRoomBayWindow && nb->header.type != kRoomBayWindow) ||
        (!(nb->header.flags & (kHeaderCapped | kHeaderRoof)) && nb->header.type == kRoomVoid))
        return;
    const MDPlane own = RegionCeilingPlane(h), other = RegionCeilingPlane(nb->header);
    MDPoint2 p = a.linkPoints.GetPosition(r.loop[i]);
    MDPoint2 q = a.linkPoints.GetPosition(r.loop[(i + 1) % r.loop.size()]);
    auto zr = [&](const MDPoint2& x) { return PlaneZ(own, x.x, x.y); };
    auto zh = [&](const MDPoint2& x) { return PlaneZ(other, x.x, x.y); };
    // How far the neighbour's ceiling lies above this one at each end; less than 1 at both ends
    // makes no step.
    double dp = zh(p) - zr(p), dq = zh(q) - zr(q);
    if (dp < 1.0 && dq < 1.0)
        return;
    // The ceilings meet somewhere along the edge, so the low end moves to that point: differences
    // of -50 and 150 give 50 / 200, a quarter of the way. The divisor cannot be zero, as one
    // difference is below 1 and the other at least 1.
    if (dp < 1.0) {
        Lerp2(&p, p, q, std::fabs(dp) / (dq - dp));
        dp = 0.0;
    } else if (dq < 1.0) {
        Lerp2(&q, q, p, std::fabs(dq) / (dp - dq));
        dq = 0.0;
    }
    // The heights are taken again at the moved points. An end whose difference was set to 0 gets
    // no upper corner, which leaves a triangle instead of a four-sided face.
    std::vector<MDVector3> poly{LiftPoint(p, std::min(zr(p), zh(p))),
                                LiftPoint(q, std::min(zr(q), zh(q)))};
    if (dq >= 1.0)
        poly.push_back(LiftPoint(q, std::max(zr(q), zh(q))));
    if (dp >= 1.0)
        poly.push_back(LiftPoint(p, std::max(zr(p), zh(p))));
    if (poly.size() < 3)
        return;
    // The region index and the running step number make the key unique, so every step face has its
    // own group. The number advances only when a face is really added.
    MDFaceGroup& g = CeilingGroup(list, h.ceilingObject, 15, index, (*step)++);
    // Level and at right angles to the edge: an edge running along +x gets a normal along -y.
    MDVector3 n{q.y - p.y, p.x - q.x, 0.0};
    Normalize3(&n, n);
    std::vector<MDPoint2> uv(poly.size());
    ProjectTextureCoordsRotated(poly.data(), static_cast<int>(poly.size()),
                                GetDefaultTextureRecord(), uv.data(), {}, n, {0, 0, 1}, 0.0, 0);
    g.AddPolygon(poly);
    g.texCoords.insert(g.texCoords.end(), uv.begin(), uv.end());
}
} // namespace

// Adds one region's faces to the list; the mode bits choose between skylights, flat faces and
// steps. An unknown index or an outline of fewer than three points adds nothing.
void CollectCeilingFaces(const MDFloorAnalysis& a, int index, CeilingFaceList& list, int mode) {
    const MDFloorRegion* r = a.regions.Get(index);
    if (!r)
        return;
    const MDRegionHeader& h = r->header;
    MDOutline outline;
    a.GetLoopPoints(r, &outline);
    if (outline.size() < 3)
        return;
    std::vector<MDOutline> holes;
    for (std::int32_t loop : r->holes) {
        MDOutline pts;
        if (a.GetLoopPointsAt(loop, &pts) > 2)
            holes.push_back(std::move(pts));
    }
    const MDPlane plane = RegionCeilingPlane(h);
    // Runs before the flat faces are made, because it receives the holes by pointer and the
    // tessellation below uses them as this call leaves them.
    if ((mode & kCeilingSkylights) && !(h.flags & kHeaderCapped) && (h.flags & kHeaderRoof) &&
        !a.skylights.empty())
        ClipBySlopeCeilings({outline}, &holes, a.skylights, plane, index, list);
    if (mode & kCeilingFlat) {
        std::vector<MDVector3> pts;
        std::vector<std::int32_t> counts;
        std::vector<std::uint8_t> flags;
        if (TessellateOutlines(&outline, 1, holes.data(), static_cast<int>(holes.size()), &pts,
                               &counts, &flags, true, &plane, true) > 0) {
            // With both last words 0, the flat faces of all regions under the same ceiling object
            // gather in one group.
            MDFaceGroup& g = CeilingGroup(list, h.ceilingObject, 14, 0, 0);
            std::vector<MDPoint2> uv(pts.size());
            ProjectTextureCoordsRotated(pts.data(), static_cast<int>(pts.size()),
                                        GetDefaultTextureRecord(), uv.data(), {},
                                        {plane.a, plane.b, plane.c}, {0, 1, 0}, 0.0, 0);
            g.AddPolygons(pts, counts, flags);
            g.texCoords.insert(g.texCoords.end(), uv.begin(), uv.end());
        }
    }
    if (mode & kCeilingSteps) {
        // Numbering restarts for each region; the region index in the key keeps the groups apart.
        int step = 0;
        for (std::size_t i = 0; i < r->loop.size(); ++i)
            AddCeilingStep(a, index, *r, i, &step, list);
    }
}

namespace {
// The material of a ceiling slot from the object or, when it holds none, its nearest ancestor
// that does; textured only when the root holds the texture it names.
MDSlotMaterial CeilingMaterial(MdiObjectHandle object, std::int32_t slot) {
    MDSlotMaterial m;
    m.texture = GetDefaultTextureRecord();
    const MDObject* o = GetObjectTable().Find(object);
    if (!o || !LookupMaterial(o, slot, 0, &m.material, &m.texture))
        return m;
    m.found = true;
    if (m.material.textureKey != -1)
        if (const MDInstance* root = FindRootObject(o)) {
            // A texture that is absent or shorter than a full record leaves the material
            // untextured, though still found.
            const std::vector<std::uint8_t>* tex = root->textures.Data(m.material.textureKey);
            m.textured = tex && tex->size() >= TextureRecord::kSize;
        }
    return m;
}
} // namespace

// Gathers the faces of all the room's regions before emitting, since one group may collect faces
// from several of them. Returns -1 without an analysis or room data, otherwise 1, even when no
// shape came out.
int BuildRoomCeilings(MDBuildContext& ctx, MdiObjectHandle room) {
    RoomInfo info;
    MDFloorAnalysis* a = ctx.analysis;
    if (!a || !ReadRoomInfo(room, &info))
        return -1;
    CeilingFaceList list;
    std::uint32_t cursor = 0;
    int index;
    while ((index = a->regions.NextIndex(cursor)) >= 0) {
        const MDRegionHeader& h = a->regions.Get(index)->header;
        if (h.object != room || (h.flags & kHeaderOutside))
            continue;
        // A hole region's area is the ceiling of the region around it (its inner loop) or of
        // whatever stands inside; only the steps along its loop, round what stands inside, are
        // this room's.
        const bool hole = (h.flags & kHeaderHole) != 0;
        const bool coved = (h.flags & kHeaderCovedCeiling) != 0;
        // Under a coved ceiling the flat part is left to BuildCovedCeiling, and only the steps are
        // collected here.
        CollectCeilingFaces(*a, index, list,
                            coved || hole ? kCeilingSteps
                                          : kCeilingFlat | kCeilingSteps | kCeilingSkylights);
        if (coved && !hole)
            BuildCovedCeiling(*a, index, list);
    }
    for (auto& [key, g] : list) {
        // Looking up a group creates it, so one can exist without any face.
        if (g.PolygonCount() == 0)
            continue;
        // A group without an owner or slot falls back to the room and to the flat ceiling's slot.
        const MdiObjectHandle owner = g.owner ? g.owner : room;
        const std::int32_t slot = g.slot ? g.slot : 14;
        MDSlotMaterial m = CeilingMaterial(owner, slot);
        if (!m.found)
            m = CeilingMaterial(room, slot);
        g.material = m.material.materialId;
        // -1 marks the group as untextured, and the key is also what decides the texture argument
        // when the shape is emitted.
        g.textureKey = -1;
        if (m.textured && g.HasTexCoords()) {
            g.textureKey = m.material.textureKey;
            ScaleTextureCoords(g.texCoords.data(), g.texCoords.data(),
                               static_cast<int>(g.texCoords.size()), m.texture.tileWidth,
                               m.texture.tileHeight, 1.0f, 1.0f);
        }
        std::string name = "形状";
        // The owner's name is tried first and the room's second; the preset text stays if neither
        // call changes it.
        if (!FindPartName(owner, slot, false, name))
            FindPartName(room, slot, true, name);
        // Heights become relative to the room's ceiling: a placement height of 300 and a ceiling
        // level of 250 bring a vertex at 550 to 0.
        TranslatePoints(&g.vertices, -ctx.placement.px, -ctx.placement.py,
                        -info.ceilingLevel - ctx.placement.pz);
        g.ComputeEdgeFlags();
        // Every ceiling shape goes in under the ceiling's slot; its own slot is in the record.
        g.slot = 14;
        const std::int32_t idx =
            EmitFaceGroup(info.secondPartId, g, name, g.textureKey != -1, false);
        // The owner record refers to the emitted shape by index, so a negative index leaves
        // nothing to record.
        if (idx >= 0)
            AddShapeOwnerEntry(info.secondPartId, idx, info.roomType, slot, 0);
    }
    return 1;
}

} // namespace planbase::buildup
