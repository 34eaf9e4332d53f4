// A pillar has no part of its own: each piece the analysis cut it into, one per room or exterior
// wall it stands in, is clad with that owner's wall layers and capped with its section, in the
// owner's part, and cut off by the ceiling, roof or storey top over the piece.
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
// Serves as the top of a wall layer with no limit, and as the starting value of the height range,
// where finding it unchanged means that no layer reached the piece.
constexpr double kFullHeight = 1000000.0;
constexpr std::int32_t kCeilingTrimKind = 5;

// The pointer leads into the owner object itself, so it holds only while that object keeps its
// walls. An owner that is neither room nor exterior wall gives null, and its piece is skipped.
const std::vector<MDWallSegment>* OwnerWalls(MdiObjectHandle owner) {
    if (const MDRoom* room = GetObjectTable().FindAs<MDRoom>(owner))
        return &room->roomWalls;
    if (const MDExteriorWall* wall = GetObjectTable().FindAs<MDExteriorWall>(owner))
        return &wall->wallSegments;
    return nullptr;
}

// The depth of a trim layer as the owner's wall faces carry it: the stored wall records hold
// none, so it comes from the first wall band of the owner's edges of the same kind and slot.
double TrimThickness(const MDFloorAnalysis& a, MdiObjectHandle owner, const MDWallSegment& s) {
    // Other kinds lie flush on the section, with no depth.
    if (!IsTrimSurfaceKind(s.type))
        return 0.0;
    for (const MDWallEdge& e : a.edges) {
        const MDFloorRegion* r = a.regions.Get(e.region);
        // An outside edge belongs to either exterior wall handle, an inside edge to the object of
        // its region.
        const bool owned = (e.flags & kWallOutside)
                               ? (owner == a.exteriorWall || owner == a.houseExteriorWall)
                               : (r && r->header.object == owner);
        if (!owned)
            continue;
        for (const MDWallBand& b : e.bands)
            if (b.type == s.type && b.materialKey == s.materialKey)
                return b.thickness;
    }
    return 0.0;
}

// The plane whose non-negative side the piece keeps.
MDPlane ClipPlane(const MDFrameFace& piece, double floorTop) {
    // A roof plane is negated so that the side below it is kept. The flat plane gives floorTop -
    // z: at floorTop 2800 a point at 2500 yields 300 and stays, one at 3000 yields -200 and is
    // cut.
    const std::uint32_t f = piece.header.flags;
    if (f & kHeaderOutside) {
        if (f & kHeaderRoof)
            return NegatePlane(piece.header.roofPlane);
        return {0.0, 0.0, -1.0, floorTop};
    }
    MDPlane plane = piece.header.ceilingPlane;
    if (f & kHeaderCovedCeiling) {
        if (const MDCovedCeiling* coved =
                GetObjectTable().FindAs<MDCovedCeiling>(piece.header.ceilingObject)) {
            // The ceiling plane is raised by the sum of the cove's levels, so heights of 100 and
            // 50 lift it by 150 and the cladding runs up into the cove.
            double rise = 0.0;
            for (const MDCovedCeilingLevel& l : coved->levels)
                rise += l.height;
            plane = TranslatePlane(plane, {0.0, 0.0, rise});
        }
    }
    return plane;
}

// Keeps the part of the polygon on the plane's kept side, with its per-vertex channels; false
// when nothing is left. A polygon lying in the plane (a cap at the floor top) stays whole.
bool Clip(std::vector<MDVector3>* poly, std::vector<MDVector3>* normals, std::vector<MDPoint2>* uv,
          const MDPlane& clip) {
    MDSplitList kept;
    const int sides = SplitPolygonByPlane(*poly, clip, &kept, nullptr, 0.01);
    if (sides == 0)
        return poly->size() >= 3;
    // A negative result means an empty polygon. Fewer than three kept entries make no face.
    if (sides < 0 || !(sides & kSplitPositive) || kept.size() < 3)
        return false;
    // One split list serves points, normals and coordinates, which keeps them matched vertex by
    // vertex. Each non-empty channel must therefore have as many entries as the polygon had before
    // the cut.
    BuildSplitPoints(poly, *poly, kept);
    if (normals && !normals->empty())
        BuildSplitPoints(normals, *normals, kept);
    if (uv && !uv->empty())
        BuildSplitCoords(uv, *uv, kept);
    return true;
}

// What the pieces add for one owner and slot. Pieces with the same owner share it, so they end up
// in a single shape.
struct GroupState {
    MDFaceGroup group;
    MDSlotMaterial material;
};
} // namespace

// Collects faces from the pieces into groups first and emits the groups at the end. An nwid of -1,
// an unknown one and unreadable pillar info all give -4, another kind of object -3, and a missing
// analysis or root -6. A result of 0 says nothing about how many shapes were made.
std::int32_t BuildPillar(MDBuildContext& ctx, std::int32_t, std::int32_t nwid) {
    const MdiObjectHandle pillar = nwid == -1 ? 0 : Mdi_FindObject(nwid);
    if (pillar == 0)
        return -4;
    if (Mdi_QueryObjectType(pillar) != MDI_KIND_PILLAR)
        return -3;
    std::uint8_t info[MDI_SIZE_PILLAR_INFO];
    if (Mdi_GetPillarInfo(pillar, info) < 0)
        return -4;
    MDFloorAnalysis* a = ctx.analysis;
    if (!a || Mdi_GetRootObject(pillar) == 0)
        return -6;
    // The context placement is set to zero, as each group is moved by the placement of its own
    // owner instead.
    ctx.placement = MDPlacement{};
    // A record whose floor has neither an exterior wall nor a region builds nothing.
    const MDFrameEntry* entry = a->FindObjectEntry(pillar);
    if (!entry || entry->hasContext == 0)
        return 0;
    double floorTop = 0.0;
    GetLevels(*a, nullptr, &floorTop);
    std::map<std::pair<std::int32_t, std::int32_t>, GroupState> groups;
    std::map<std::int32_t, MDPlacement> placements;
    for (const MDFrameFace& piece : entry->faces) {
        const MdiObjectHandle owner = piece.header.object;
        const std::int32_t ownerNwid = Mdi_GetObjectNWID(owner);
        const std::vector<MDWallSegment>* walls = OwnerWalls(owner);
        const std::size_t n = piece.contour.size();
        if (n < 3 || ownerNwid < 0 || !walls)
            continue;
        // An owner that is an exterior wall gets the zero placement, so its points stay in plan
        // coordinates.
        GetRoomPlacement(owner, &placements[ownerNwid]);
        // Pieces of the house exterior wall are raised by the elevation; those of other owners
        // keep their heights.
        const double e = owner == a->houseExteriorWall ? a->elevation : 0.0;
        const MDPlane clip = ClipPlane(piece, floorTop);
        const bool skipCeilingTrim =
            (piece.header.flags & (kHeaderSlopeCeiling | kHeaderCovedCeiling)) != 0;
        double lowest = kFullHeight, highest = -kFullHeight;
        auto group = [&](std::int32_t slot) -> GroupState& {
            // A new map entry has owner 0, which triggers the one-time setup below. The returned
            // reference survives later insertions because std::map does not move its entries.
            GroupState& g = groups[{ownerNwid, slot}];
            if (g.group.owner == 0) {
                g.group.owner = owner;
                g.group.slot = slot;
                g.material = ReadSlotMaterial(owner, slot);
                g.group.material = g.material.material.materialId;
                g.group.textureKey = g.material.textured ? g.material.material.textureKey : -1;
            }
            return g;
        };
        // The outward direction of every exposed edge end.
        auto edgeNormal = [&](std::size_t i) {
            const MDPoint2& p = piece.contour[i];
            const MDPoint2& q = piece.contour[(i + 1) % n];
            // The edge turned to its right: from (0, 0) to (100, 0) this is (0, -100), then (0,
            // -1) as a unit. That points outwards on a counter-clockwise contour.
            MDPoint2 d{q.y - p.y, p.x - q.x};
            Normalize2D(&d);
            return d;
        };
        auto cornerOf = [&](std::size_t point, std::size_t edge) {
            // A flagged vertex with a non-zero stored normal gives both its edges the same
            // direction. At other vertices each edge uses its own, which leaves a hard corner.
            if (point < piece.normals.size() && point < piece.edgeFlags.size() &&
                (piece.edgeFlags[point] & kFaceAtVertex)) {
                const MDPoint2& v = piece.normals[point];
                if (v.x != 0.0 || v.y != 0.0)
                    return v;
            }
            return edgeNormal(edge);
        };
        for (const MDWallSegment& s : *walls) {
            // Ceiling trim is left out under a sloped or coved ceiling.
            if (skipCeilingTrim && s.type == kCeilingTrimKind)
                continue;
            const double bottom = std::max(s.lowerLimit, piece.bottom + e);
            // An extent of 0 means no upper limit. A layer from 100 with extent 1000 on a piece
            // from 0 to 2700 covers 100 to 1100; with extent 0 it would reach 2700.
            const double top =
                std::min(s.extent == 0.0 ? kFullHeight : s.lowerLimit + s.extent, piece.top + e);
            if (top - bottom < 1.0)
                continue;
            // The range comes from the layers before clipping, since the cap test below compares
            // it with the unclipped ends of the piece.
            lowest = std::min(lowest, bottom);
            highest = std::max(highest, top);
            GroupState& g = group(s.materialKey);
            const double t = TrimThickness(*a, owner, s);
            const TextureRecord& tex = g.material.texture;
            // The texture run starts anew for each wall layer and continues from one exposed edge
            // to the next.
            double run = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                // Only edges flagged as lying on the section are clad. The others add nothing to
                // the run either.
                if (i >= piece.edgeFlags.size() || !(piece.edgeFlags[i] & kFaceOnSection))
                    continue;
                const std::size_t j = (i + 1) % n;
                const MDPoint2 mp = cornerOf(i, i), mq = cornerOf(j, i);
                const MDPoint2 p = PointAlong(mp, t, piece.contour[i]);
                const MDPoint2 q = PointAlong(mq, t, piece.contour[j]);
                std::vector<MDVector3> quad{LiftPoint(p, bottom), LiftPoint(q, bottom),
                                            LiftPoint(q, top), LiftPoint(p, top)};
                std::vector<MDVector3> normals{LiftPoint(mp, 0), LiftPoint(mq, 0), LiftPoint(mq, 0),
                                               LiftPoint(mp, 0)};
                // Measured on the contour and not on the offset points, so the depth of a trim
                // does not stretch its texture run.
                const double length = PointDistance2D(piece.contour[i], piece.contour[j]);
                std::vector<MDPoint2> uv;
                if (g.material.textured && tex.tileWidth > 0.0f && tex.tileHeight > 0.0f) {
                    const double u0 = run / tex.tileWidth, u1 = (run + length) / tex.tileWidth;
                    // Heights count from the elevation and grow towards negative v: with elevation
                    // 0 and a tile height of 500, a top at 1000 gives -2.
                    const double v0 = -(bottom - a->elevation) / tex.tileHeight;
                    const double v1 = -(top - a->elevation) / tex.tileHeight;
                    uv = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
                }
                // Advanced before clipping, so a face that is cut away entirely still moves the
                // pattern on for the next edge.
                run += length;
                if (!Clip(&quad, &normals, &uv, clip))
                    continue;
                g.group.normals.insert(g.group.normals.end(), normals.begin(), normals.end());
                g.group.texCoords.insert(g.group.texCoords.end(), uv.begin(), uv.end());
                g.group.AddPolygon(quad);
            }
        }
        // Caps where the cladding reaches the piece's ends.
        MDFaceGroup& caps = group(kSectionSlot).group;
        auto cap = [&](double z, bool reverse) {
            std::vector<MDVector3> poly;
            // The lower cap walks the contour backwards, which turns its winding to face down like
            // its normal.
            for (std::size_t i = 0; i < n; ++i)
                poly.push_back(LiftPoint(piece.contour[reverse ? n - 1 - i : i], z));
            if (!Clip(&poly, nullptr, nullptr, clip))
                return;
            TriangulatePolygon(poly.data(), nullptr, nullptr, static_cast<int>(poly.size()),
                               &caps.vertices, nullptr, nullptr, &caps.counts, &caps.edgeFlags);
            // Only the vertices this cap added get the new normal; resize leaves those of earlier
            // caps alone.
            caps.normals.resize(caps.vertices.size(), {0.0, 0.0, reverse ? -1.0 : 1.0});
        };
        // The top is closed only if the highest layer ends within 1.0 of it. On a piece up to
        // 2700, cladding that stops at 2000 gets no cap.
        if (highest > -kFullHeight && std::fabs(highest - (piece.top + e)) <= 1.0)
            cap(piece.top + e, false);
        if (lowest < kFullHeight && std::fabs(lowest - (piece.bottom + e)) <= 1.0)
            cap(piece.bottom + e, true);
    }
    for (auto& [key, state] : groups) {
        MDFaceGroup& g = state.group;
        // The section group is created even when no cap was made, so empty groups are passed over
        // here.
        if (g.PolygonCount() == 0)
            continue;
        const MDPlacement& pl = placements[key.first];
        g.ComputeEdgeFlags();
        TranslatePoints(&g.vertices, -pl.px, -pl.py, -pl.pz);
        // The key's first half is the owner's NWID, which puts the shape into the owner's part.
        const std::int32_t index =
            EmitFaceGroup(key.first, g, GetSurfacePartName(g.owner, g.slot, kPillarOwnerCode),
                          g.textureKey != -1, true);
        if (index >= 0)
            AddShapeOwnerEntry(key.first, index, kPillarOwnerCode, g.slot, 0);
    }
    return 0;
}

} // namespace planbase::buildup
