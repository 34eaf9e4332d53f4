// A room becomes a room part (inner walls, floor steps and floor) with a ceiling sub-part (its
// ceilings); the sub-part goes again when no ceiling reached it.
#include <cmath>

#include "meshbase/meshbase.h"
#include "meshutil_binding.h"
#include "planbase/buildup/builders.h"
#include "planbase/buildup/ceilings.h"
#include "planbase/buildup/data_entries.h"
#include "planbase/buildup/outlines.h"
#include "planbase/buildup/plane_split.h"
#include "planbase/buildup/support.h"
#include "planbase/buildup/tessellate.h"
#include "planbase/buildup/texture_coords.h"
#include "planbase/naming.h"
#include "planbase/object_table.h"

namespace planbase::buildup {

namespace {
// Builds the shapes of one room into two mesh parts, the room part and a ceiling part it owns.
// BuildRoom fills ctx.placement, adds both parts and then runs the wall, step, floor and ceiling
// builders, which read the regions and edges of ctx.analysis. Faces are gathered in plan
// coordinates and, for the floor and its border, moved back by the placement, because the room
// part itself stands there. So the placement and both parts have to exist before a builder runs.
constexpr std::int32_t kPartitionKind = MDWallBand::kTopBand;
// The literal does not fit a signed 32-bit integer; the cast turns it into -2147483645, the form
// in which header.type is compared with it.
constexpr std::int32_t kSpecialRegionKind = static_cast<std::int32_t>(0x80000003u);

// Hole regions carry the handle of the room around them, so the handle alone would also count the
// area of another room standing inside this one. A null region simply does not match.
bool OwnedBy(const MDFloorRegion* r, MdiObjectHandle room) {
    return r && r->header.object == room && !(r->header.flags & kHeaderHole);
}

// Returns the status of Mbs_AddParts, where callers take 0 as success. The record only borrows the
// characters of name, so the string has to outlive the call. The scale is set explicitly because
// the zeroed record would otherwise shrink the part to nothing.
std::int32_t AddPart(std::int32_t id, std::int32_t ref1, std::int32_t ref2, const std::string& name,
                     std::int32_t owner, const MDVector3& position) {
    MbsPartsRecord part{};
    part.partId = id;
    part.ref1 = ref1;
    part.ref2 = ref2;
    part.name = name.c_str();
    part.owner = owner;
    part.position[0] = position.x;
    part.position[1] = position.y;
    part.position[2] = position.z;
    part.scale[0] = part.scale[1] = part.scale[2] = 1.0;
    return Mbs_AddParts(&part);
}

// The outline and the hole loops of a region, as plan outlines.
void RegionOutlines(const MDFloorAnalysis& a, const MDFloorRegion& r, MDOutline* outline,
                    std::vector<MDOutline>* holes) {
    a.GetLoopPoints(&r, outline);
    // A hole loop with fewer than three points encloses no area and is left out.
    for (std::int32_t h : r.holes) {
        MDOutline pts;
        if (a.GetLoopPointsAt(h, &pts) > 2)
            holes->push_back(std::move(pts));
    }
}

// Hands a finished group to the part; an empty one is dropped before a name is made for it. The
// group counts as textured only if its textureKey is not -1, so callers set the key after their
// projection has worked. The owner entry needs the index of the emitted shape and is skipped when
// that is negative.
void SendGroup(std::int32_t part, MDFaceGroup& g, MdiObjectHandle nameObject,
               std::int32_t nameOwner, std::int32_t roomType, const MDVector3& mapOrigin) {
    if (g.PolygonCount() == 0)
        return;
    g.ComputeEdgeFlags();
    const std::string name = GetSurfacePartName(nameObject, g.slot, nameOwner);
    const std::int32_t index = EmitFaceGroup(part, g, name, g.textureKey != -1, false, mapOrigin);
    if (index >= 0)
        AddShapeOwnerEntry(part, index, roomType, g.slot, 0);
}
} // namespace

// Finds the position i at which the loop goes from `from` to `to`; note that the target comes
// first in the parameters. The last point wraps to the first: in the loop 4, 7, 9 the call with to
// = 4 and from = 9 gives 2. The same index serves for the region's neighbours and roomWalls. An
// empty loop or a step in the other direction gives -1.
int FindLoopStep(const MDFloorRegion& region, int to, int from) {
    const std::size_t n = region.loop.size();
    for (std::size_t i = 0; i < n; ++i)
        if (region.loop[i] == from && region.loop[(i + 1) % n] == to)
            return static_cast<int>(i);
    return -1;
}

namespace {
int BuildRoomInnerWalls(MDBuildContext& ctx, MdiObjectHandle room) {
    RoomInfo info;
    MDFloorAnalysis* a = ctx.analysis;
    if (!a || !ReadRoomInfo(room, &info))
        return -1;
    for (const MDWallEdge& edge : a->edges) {
        if (edge.flags & kWallOutside)
            continue;
        // A hole region's loop runs round another room standing inside this one: its walls are
        // this room's too, seen from this side.
        const MDFloorRegion* region = GetFloorRegion(*a, edge.region);
        if (!region || region->header.object != room)
            continue;
        // The region's loop passes the edge from second to first, so an edge the loop runs the
        // other way is not found and gets no face here.
        const int g = FindLoopStep(*region, edge.first, edge.second);
        if (g < 0)
            continue;
        const MDFloorRegion* n = g < static_cast<int>(region->neighbours.size())
                                     ? GetFloorRegion(*a, region->neighbours[g])
                                     : nullptr;
        // No neighbour, a special region and a bay window are all reported as kind -1. The id
        // below still comes from the neighbour whenever there is one; without one it is the
        // floor's.
        const std::int32_t nKind =
            (!n || n->header.type == kSpecialRegionKind || n->header.type == kRoomBayWindow)
                ? -1
                : n->header.type;
        WallFaceOptions opt;
        opt.nameKey = region->header.type;
        opt.neighbourNwid = Mdi_GetObjectNWID(n ? n->header.object : a->floor);
        opt.neighbourKind = nKind;
        opt.edgeValue = g < static_cast<int>(region->roomWalls.size()) ? region->roomWalls[g] : 0;
        const MDRegionHeader& h = region->header;
        for (const MDWallBand& band : edge.bands) {
            // opt is shared by all bands of the edge, so the heights of the previous band must go
            // first.
            opt.partHeights.clear();
            // The heights depend on both the region and the band. With a floor level of 500, a
            // band starting at 0 gets 499.5, while one starting at 500 gets no floor height.
            if (!(h.flags & kHeaderVoidLike) && band.lowerLimit < h.floorLevel)
                opt.partHeights.push_back(h.floorLevel - 0.5);
            if (!(h.flags & kHeaderFloorAtBase) &&
                (!(h.flags & kHeaderOverLower) || h.type == kRoomBayWindow))
                opt.partHeights.push_back(h.bottom + 0.5);
            if (!(h.flags & (kHeaderOutside | kHeaderRoofUnder)) &&
                h.ceilingLevel < band.upperLimit)
                opt.partHeights.push_back(h.ceilingLevel);
            if (band.type != kPartitionKind)
                BuildWallFace(ctx, room, edge.first, edge.second, band, opt);
        }
        if (edge.flags & kWallSpanOwn) {
            opt.flags = (h.flags & kHeaderCapped) ? 0 : 4;
            // The heights left by the last band do not apply to these faces.
            opt.partHeights.clear();
            BuildRoomWallFaces(ctx, room, edge.first, edge.second, opt);
        }
    }
    return 0;
}
} // namespace

namespace {
// The band of the border width along the inside of every floor outline; the outlines shrink to
// its inner edge.
void BuildFloorBorder(MDBuildContext& ctx, MdiObjectHandle room, const RoomInfo& info,
                      std::vector<MDOutline>* outer, std::vector<MDOutline>* holes) {
    // Without the mesh utility library there is no border, and the outlines keep their full size,
    // so the floor face then covers the strip too.
    const MeshutilApi* mu = Meshutil();
    if (!mu)
        return;
    MDFaceGroup g;
    g.slot = 28;
    for (std::vector<MDOutline>* list : {outer, holes}) {
        for (MDOutline& contour : *list) {
            const std::size_t n = contour.size();
            if (n < 3)
                continue;
            // The offset outline has as many points as the contour, which lets edge i of one pair
            // with edge i of the other as a quad. If the offset fails, the contour is left
            // unshrunk and the floor reaches its edge with no gap.
            MDOutline inner(n);
            if (mu->OffsetPolygon(&inner[0].x, &contour[0].x, static_cast<std::int32_t>(n),
                                  -info.value64) != 1)
                continue;
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t j = (i + 1) % n;
                g.AddPolygon({LiftPoint(contour[i], 0), LiftPoint(contour[j], 0),
                              LiftPoint(inner[j], 0), LiftPoint(inner[i], 0)},
                             0x0A);
            }
            contour = std::move(inner);
        }
    }
    if (g.PolygonCount() == 0)
        return;
    const MDSlotMaterial m = ReadSlotMaterial(room, 28);
    g.material = m.material.materialId;
    if (m.textured) {
        g.texCoords.resize(g.vertices.size());
        if (ProjectBoxTextureCoords(g.vertices.data(), static_cast<int>(g.vertices.size()),
                                    m.texture, g.texCoords.data(), {}, 5, 0.0, 2) > 0)
            g.textureKey = m.material.textureKey;
        else
            g.texCoords.clear();
    }
    // The texture was projected before this shift, so the pattern is tied to plan coordinates and
    // not to the room's own origin.
    TranslatePoints(&g.vertices, -ctx.placement.px, -ctx.placement.py, -ctx.placement.pz);
    SendGroup(info.nwid, g, room, info.roomType, info.roomType, {0.0, 0.0, info.floorLevel});
}
} // namespace

// Unites the room's regions into one polygon set, takes the border strip off its contours and
// tessellates the rest as a single face group. A room without any floor area is no error and
// returns 1; -1 means that the analysis or the room record is missing.
int BuildRoomFloor(MDBuildContext& ctx, MdiObjectHandle room) {
    RoomInfo info;
    MDFloorAnalysis* a = ctx.analysis;
    if (!a || !ReadRoomInfo(room, &info))
        return -1;
    MDPolygonSet floor;
    std::uint32_t cursor = 0;
    while (const MDFloorRegion* r = a->regions.Next(cursor)) {
        if (!OwnedBy(r, room) || (r->header.flags & kHeaderVoidLike))
            continue;
        MDOutline outline;
        std::vector<MDOutline> holes;
        RegionOutlines(*a, *r, &outline, &holes);
        MDPolygonSet region, cut;
        region.Assign(outline.data(), static_cast<int>(outline.size()), false);
        if (r->header.flags & kHeaderRoof) {
            // No floor where the roof comes down to it.
            ClipPolygonSetByPlane(&cut, region, r->header.floorLevel,
                                  RegionCuttingPlane(r->header));
            if (!cut.IsEmpty())
                region.Difference(cut);
        }
        // Holes are cut from their own region before the union. Cut from the united floor instead,
        // they would also remove another region of the room that lies inside the hole.
        for (const MDOutline& h : holes) {
            cut.Assign(h.data(), static_cast<int>(h.size()), false);
            region.Difference(cut);
        }
        floor.Union(region);
    }
    if (floor.IsEmpty())
        return 1;
    std::vector<MDOutline> outer, holes;
    const int contours = floor.GetContourCount();
    for (int c = 0; c < contours; ++c) {
        const MDContourInfo ci = floor.GetContourInfo(c);
        MDOutline pts(static_cast<std::size_t>(ci.count));
        int hole = 0;
        floor.GetContour(c, pts.data(), &hole, ci.hole ? 1 : 0);
        (ci.hole ? holes : outer).push_back(std::move(pts));
    }
    // The border has to come before the tessellation, since it replaces the contours with their
    // inner edges. A width below 1, such as 0.5, gives no border.
    if (info.value64 >= 1.0)
        BuildFloorBorder(ctx, room, info, &outer, &holes);
    MDFaceGroup g;
    g.slot = 16;
    if (TessellateOutlines(outer.data(), static_cast<int>(outer.size()), holes.data(),
                           static_cast<int>(holes.size()), &g.vertices, &g.counts, &g.edgeFlags,
                           false, nullptr, true) <= 0)
        return 1;
    const MDSlotMaterial m = ReadSlotMaterial(room, 16);
    g.material = m.material.materialId;
    if (m.textured) {
        TextureRecord tile = m.texture;
        MDVector3 origin{};
        std::vector<MDPoint2> outline;
        buildup::GetRoomOutline(room, &outline);
        // Here one tile takes the size of the whole room: an extent of 3600 by 2700 gives a tile
        // of 3600 by 2700 starting at the corner of that extent. The size is changed in the copy,
        // so the material record keeps its own.
        if (info.attribute1 == 1 && outline.size() > 2) {
            double w = 0, h = 0;
            OrientedExtent(outline.data(), static_cast<int>(outline.size()), 0.0, info.value64,
                           &origin.x, &origin.y, &w, &h);
            tile.tileWidth = static_cast<float>(w);
            tile.tileHeight = static_cast<float>(h);
        }
        g.texCoords.resize(g.vertices.size());
        if (ProjectBoxTextureCoords(g.vertices.data(), static_cast<int>(g.vertices.size()), tile,
                                    g.texCoords.data(), origin, 5, 0.0, 2) > 0)
            g.textureKey = m.material.textureKey;
        else
            g.texCoords.clear();
    }
    TranslatePoints(&g.vertices, -ctx.placement.px, -ctx.placement.py, -ctx.placement.pz);
    SendGroup(info.nwid, g, room, info.roomType, info.roomType, {0.0, 0.0, info.floorLevel});
    return 1;
}

// Returns -1 for an unknown room or a ceiling part that could not be added, -2 for an object that
// is not a readable room, -5 when the room part fails and 0 otherwise. The results of the four
// builders are not passed on: a room without a floor or walls still succeeds.
std::int32_t BuildRoom(MDBuildContext& ctx, std::int32_t owner, std::int32_t nwid) {
    const MdiObjectHandle room = nwid == -1 ? 0 : Mdi_FindObject(nwid);
    if (room == 0)
        return -1;
    RoomInfo info;
    if (Mdi_QueryObjectType(room) != MDI_KIND_ROOM || !ReadRoomInfo(room, &info))
        return -2;
    GetRoomPlacement(room, &ctx.placement);
    const std::int32_t floorIndex = ctx.analysis ? ctx.analysis->level : 0;
    if (AddPart(info.nwid, info.partRef1, info.partRef2,
                GetRoomPartName(room, info.roomType, floorIndex), owner,
                {ctx.placement.px, ctx.placement.py, ctx.placement.pz}) != 0)
        return -5;
    CopyObjectDataEntries(info.nwid, room, 0, kPartDataKeyLast);
    // The ceiling part names the room part as its owner, so it can only follow it.
    if (AddPart(info.secondPartId, info.secondPartRef1, info.secondPartRef2,
                GetSurfacePartName(room, 14, 0), info.nwid, {0.0, 0.0, info.ceilingLevel}) != 0)
        return -1;
    BuildRoomInnerWalls(ctx, room);
    BuildFloorSteps(ctx, room);
    BuildRoomFloor(ctx, room);
    BuildRoomCeilings(ctx, room);
    std::int32_t shapes = 0;
    // The part is deleted only if the count could be read and is zero; a failed query leaves it in
    // place.
    if (Mbs_GetShapeNum(info.secondPartId, &shapes) >= 0 && shapes == 0)
        Mbs_DelParts(info.secondPartId);
    return 0;
}

} // namespace planbase::buildup
