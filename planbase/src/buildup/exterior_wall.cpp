// An exterior wall becomes one part: the faces of every exterior wall record of the floor's edges,
// the shapes stored on the wall and, unless it is the foundation under the house, the bottom board
// under the floor's regions.
#include <cmath>
#include <cstdio>

#include "meshbase/meshbase.h"
#include "planbase/buildup/builders.h"
#include "planbase/buildup/data_entries.h"
#include "planbase/buildup/support.h"
#include "planbase/buildup/tessellate.h"
#include "planbase/buildup/texture_coords.h"
#include "planbase/naming.h"
#include "planbase/object_table.h"

namespace planbase::buildup {

namespace {
constexpr std::int32_t kFoundationKind = 9;
constexpr std::int32_t kPartitionKind = MDWallBand::kTopBand;
constexpr std::int32_t kStackedKind = 8;
// The board looks down: the box projection of a downward face spans it in plan (the one of a
// face looking along y would give every vertex the same v).
constexpr int kBoardProjection = 5;

// 0, or -1 when the object has no NWID, is no exterior wall or the context has no floor analysis.
std::int32_t BuildExteriorWallFaces(MDBuildContext& ctx, MdiObjectHandle wall, bool foundation) {
    // Walks the floor's edges rather than the wall's own geometry, looks up the region on either
    // side of each outside edge, and passes every band that survives the filters to BuildWallFace
    // with options shared by the whole edge.
    MDFloorAnalysis* a = ctx.analysis;
    if (!a || Mdi_GetObjectNWID(wall) < 0 || !GetObjectTable().FindAs<MDExteriorWall>(wall))
        return -1;
    for (const MDWallEdge& edge : a->edges) {
        if (!(edge.flags & kWallOutside))
            continue;
        // Counted over all bands before any is built, because the balcony case below needs to know
        // whether the edge has more than one band of type 0.
        int plain = 0;
        for (const MDWallBand& b : edge.bands)
            plain += b.type == 0;
        int nearStep = -1;
        // The same edge is looked up in both directions: the region found with the ends swapped
        // supplies the part heights, the one found in edge order supplies the neighbour values.
        // Either may be null, which leaves its options at their defaults.
        const MDFloorRegion* far = a->FindRegionByEdge(edge.second, edge.first, nullptr);
        const MDFloorRegion* near = a->FindRegionByEdge(edge.first, edge.second, &nearStep);
        WallFaceOptions opt;
        opt.nameKey = -1;
        opt.flags = foundation ? WallFaceOptions::kFoundation : 0;
        if (near) {
            opt.neighbourNwid = Mdi_GetObjectNWID(near->header.object);
            opt.neighbourKind = near->header.type;
            // The step reported by the lookup indexes the region's room walls; a step outside that
            // list gives 0 instead of an out-of-range read.
            opt.edgeValue = nearStep >= 0 && nearStep < static_cast<int>(near->roomWalls.size())
                                ? near->roomWalls[nearStep]
                                : 0;
        }
        bool skipStacked = false;
        if (far) {
            const MDRegionHeader& h = far->header;
            // Each height is added only if its flags are clear. With none of them set, a floor
            // level of 500 and a bottom of 300 give 499.5 and 300.5, followed by the ceiling level
            // unchanged.
            if (!(h.flags & kHeaderFloorAtBase))
                opt.partHeights.push_back(h.floorLevel - 0.5);
            if (!(h.flags & (kHeaderFloorAtBase | kHeaderOverLower)))
                opt.partHeights.push_back(h.bottom + 0.5);
            if (!(h.flags & (kHeaderCeilingAtTop | kHeaderRoofUnder)))
                opt.partHeights.push_back(h.ceilingLevel);
            skipStacked = h.type == kRoomBalcony;
        }
        // The band is taken by value, since its material key is changed below and the analysis
        // must keep the original.
        for (MDWallBand band : edge.bands) {
            if (band.type == kPartitionKind)
                continue;
            // Splits the bands between the two sorts of wall: the foundation wall takes only bands
            // of kind 9, every other exterior wall takes all but those.
            if (foundation != (band.type == kFoundationKind))
                continue;
            if (band.type == 0 && (edge.flags & kWallSpan))
                band.materialKey = 5;
            if (skipStacked) {
                if (band.type == kStackedKind)
                    continue;
                // Comes after the span rule, so on a balcony edge with two or more plain bands key
                // 6 replaces the 5 set just above.
                if (plain > 1)
                    band.materialKey = 6;
            }
            BuildWallFace(ctx, wall, edge.first, edge.second, band, opt);
        }
    }
    return 0;
}

// The free shapes the host stored on the object, triangulated, into the object's part; -1 when
// the object is unknown or has no NWID.
std::int32_t EmitObjectShapes(MdiObjectHandle object, const MDVector3* offset) {
    const MDObject* o = GetObjectTable().Find(object);
    const std::int32_t nwid = Mdi_GetObjectNWID(object);
    if (!o || nwid < 0)
        return -1;
    // The key goes into both the part name and the owner entry: -1 for an exterior wall, the room
    // type for a room, a fixed code for a pillar, and 0 for other kinds.
    std::int32_t nameKey = 0;
    if (o->GetKind() == MDI_KIND_EXTERIOR_WALL)
        nameKey = -1;
    else if (const MDRoom* room = GetObjectTable().FindAs<MDRoom>(object))
        nameKey = room->info.roomType;
    else if (o->GetKind() == MDI_KIND_PILLAR)
        nameKey = kPillarOwnerCode;
    // Each stored shape becomes one face group. Its polygons share flat vertex and coordinate
    // arrays, with base counting the vertices used up by the faces before the current one.
    for (const MDObjectShape& shape : o->shapes) {
        const MDSlotMaterial m = ReadSlotMaterial(object, shape.materialKey);
        MDFaceGroup g;
        g.slot = shape.materialKey;
        g.material = m.material.materialId;
        std::size_t base = 0;
        bool coords = true;
        for (std::int32_t count : shape.faceCounts) {
            const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
            // Stops at the first face that reaches past the stored vertices but keeps the earlier
            // ones. With base 8, a face of 4 corners needs 36 numbers.
            if (3 * (base + n) > shape.vertices.size())
                break;
            std::vector<MDVector3> pts(n);
            for (std::size_t i = 0; i < n; ++i)
                pts[i] = {shape.vertices[3 * (base + i)], shape.vertices[3 * (base + i) + 1],
                          shape.vertices[3 * (base + i) + 2]};
            std::vector<MDPoint2> uv;
            // Decided per face: stored coordinates are used as far as they reach, and later faces
            // of a textured material are projected instead.
            if (shape.textureCoords.size() >= 2 * (base + n)) {
                for (std::size_t i = 0; i < n; ++i)
                    uv.push_back({shape.textureCoords[2 * (base + i)],
                                  shape.textureCoords[2 * (base + i) + 1]});
            } else if (m.textured && n >= 3) {
                MDVector3 normal;
                if (EdgeCrossNormal(pts.data(), static_cast<int>(n), &normal) == 0) {
                    Scale3(&normal, normal, -1.0);
                    // A face lying mostly flat takes y as its up direction, because z would run
                    // almost along its normal and give no usable direction within the face.
                    const bool flat = std::fabs(normal.z) > std::fabs(normal.x) &&
                                      std::fabs(normal.z) > std::fabs(normal.y);
                    uv.resize(n);
                    if (ProjectTextureCoordsRotated(
                            pts.data(), static_cast<int>(n), m.texture, uv.data(),
                            offset ? *offset : MDVector3{}, normal,
                            flat ? MDVector3{0, 1, 0} : MDVector3{0, 0, 1}, 0.0, 0) < 0)
                        uv.clear();
                }
            }
            // Advanced before faces with fewer than three corners are dropped, otherwise the next
            // face would start at the wrong vertex.
            base += n;
            if (n < 3)
                continue;
            // One face without coordinates is enough to withhold the texture key from the whole
            // group, since the coordinates would no longer match the vertices one to one.
            coords = coords && !uv.empty();
            std::vector<MDPoint2> outUv;
            TriangulatePolygon(pts.data(), nullptr, uv.empty() ? nullptr : uv.data(),
                               static_cast<int>(n), &g.vertices, nullptr, &outUv, &g.counts,
                               &g.edgeFlags);
            g.texCoords.insert(g.texCoords.end(), outUv.begin(), outUv.end());
        }
        if (g.PolygonCount() == 0)
            continue;
        if (m.textured && coords && g.HasTexCoords())
            g.textureKey = m.material.textureKey;
        g.ComputeEdgeFlags();
        const std::int32_t index = EmitFaceGroup(
            nwid, g, GetSurfacePartName(object, g.slot, nameKey), g.textureKey != -1, true);
        // A group that could not be emitted has no shape index to attach an entry to; it is passed
        // over and the remaining shapes still go out.
        if (index >= 0)
            AddShapeOwnerEntry(nwid, index, nameKey, g.slot, 0);
    }
    return 0;
}

// 1, or -1 when the wall has no floor above it, or the floor, the wall or the analysis is missing.
std::int32_t BuildBottomBoard(MDBuildContext& ctx, MdiObjectHandle wall, std::int32_t partId) {
    MDFloorAnalysis* a = ctx.analysis;
    const MDObjectTable& table = GetObjectTable();
    // Climbs the parents until a floor turns up; handle 0 marks the top of the chain and ends the
    // search.
    MdiObjectHandle floor = table.GetParent(wall);
    while (floor != 0 && table.GetKind(floor) != MDI_KIND_FLOOR)
        floor = table.GetParent(floor);
    if (floor == 0 || !table.FindAs<MDFloor>(floor) || !table.FindAs<MDExteriorWall>(wall) || !a)
        return -1;
    MDSlotMaterial m = ReadSlotMaterial(wall, 27);
    // Material slot 3 stands in when slot 27 has no material, but the group and its owner entry
    // keep slot 27.
    if (!m.found)
        m = ReadSlotMaterial(wall, 3);
    MDFaceGroup g;
    g.slot = 27;
    g.material = m.material.materialId;
    std::uint32_t cursor = 0;
    while (const MDFloorRegion* r = a->regions.Next(cursor)) {
        const std::uint32_t f = r->header.flags;
        // Holes, regions with the floor at base level and regions over a lower one get no board,
        // except that a bay window over a lower one still does.
        if ((f & (kHeaderHole | kHeaderFloorAtBase)) ||
            ((f & kHeaderOverLower) && r->header.type != kRoomBayWindow))
            continue;
        MDOutline outline;
        if (a->GetLoopPoints(r, &outline) < 3)
            continue;
        std::vector<MDOutline> holes;
        for (std::int32_t h : r->holes) {
            const MDFloorRegion* hr = a->regions.Get(h);
            MDOutline pts;
            // A listed hole is cut out only if its region exists, carries the hole flag and has at
            // least three points.
            if (hr && (hr->header.flags & kHeaderHole) && a->GetLoopPointsAt(h, &pts) > 2)
                holes.push_back(std::move(pts));
        }
        // The plane equation z - bottom = 0 puts the board at the region's own bottom, so regions
        // of different depth share one group but not one height.
        const MDPlane plane{0, 0, 1, -r->header.bottom};
        // Marks where this region's vertices begin, so that coordinates are computed for the new
        // ones only and stay in step with the vertex list.
        const std::size_t before = g.vertices.size();
        if (TessellateOutlines(&outline, 1, holes.data(), static_cast<int>(holes.size()),
                               &g.vertices, &g.counts, &g.edgeFlags, true, &plane, true) <= 0)
            continue;
        if (m.textured) {
            std::vector<MDPoint2> uv(g.vertices.size() - before);
            ProjectBoxTextureCoords(g.vertices.data() + before, static_cast<int>(uv.size()),
                                    m.texture, uv.data(), {}, kBoardProjection, 0.0, 0);
            g.texCoords.insert(g.texCoords.end(), uv.begin(), uv.end());
        }
    }
    // Having nothing to cover counts as success, as the caller treats any result but 1 as a
    // failure.
    if (g.PolygonCount() == 0)
        return 1;
    g.ComputeEdgeFlags();
    // The shift follows the texture projection, so the coordinates derive from the unshifted
    // positions and the pattern runs on across regions.
    TranslatePoints(&g.vertices, -ctx.placement.px, -ctx.placement.py, -ctx.placement.pz);
    if (m.textured)
        g.textureKey = m.material.textureKey;
    const std::int32_t index =
        EmitFaceGroup(partId, g, GetSurfacePartName(wall, 27, 0), m.textured, false);
    if (index >= 0)
        AddShapeOwnerEntry(partId, index, -1, 27, 0);
    return 1;
}
} // namespace

std::int32_t BuildExteriorWall(MDBuildContext& ctx, std::int32_t owner, std::int32_t nwid) {
    // An nwid of -1 is turned into handle 0 without a lookup, so both an unset number and an
    // unknown object end in -1.
    const MdiObjectHandle wall = nwid == -1 ? 0 : Mdi_FindObject(nwid);
    if (wall == 0 || !ctx.analysis)
        return -1;
    const MDExteriorWall* w = GetObjectTable().FindAs<MDExteriorWall>(wall);
    if (!w)
        return -2;
    // The placement is reset in the shared context, so a value left there by an earlier build
    // can't shift the bottom board, which subtracts it.
    ctx.placement = MDPlacement{};
    const MDFloor* floor = GetObjectTable().FindAs<MDFloor>(ctx.analysis->floor);
    if (!floor)
        return -3;
    // This one comparison decides the part's name, which bands are built and whether a bottom
    // board follows.
    const bool foundation = ctx.analysis->houseExteriorWall == wall;
    char name[64] = {};
    if (foundation)
        std::snprintf(name, sizeof name, "基礎");
    else if (floor->info.level < 0)
        std::snprintf(name, sizeof name, "地下外壁");
    else
        std::snprintf(name, sizeof name, "%d階外壁", floor->info.level + 1);
    MbsPartsRecord part{};
    part.partId = w->info.nwid;
    part.ref1 = w->info.partRef1;
    part.ref2 = w->info.partRef2;
    part.name = name;
    part.owner = owner;
    part.scale[0] = part.scale[1] = part.scale[2] = 1.0;
    // The part has to be added before the entries and shapes that refer to its id. The name points
    // into a local buffer, which lives until this function returns.
    if (Mbs_AddParts(&part) != 0)
        return -5;
    CopyObjectDataEntries(part.partId, wall, 0, kPartDataKeyLast);
    // A failing step ends the build with its code; what was sent before stays in the part.
    if (BuildExteriorWallFaces(ctx, wall, foundation) != 0)
        return -6;
    if (EmitObjectShapes(wall, nullptr) != 0)
        return -7;
    if (!foundation && BuildBottomBoard(ctx, wall, part.partId) != 1)
        return -8;
    return 0;
}

} // namespace planbase::buildup
