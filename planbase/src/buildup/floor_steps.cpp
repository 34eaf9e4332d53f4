// The vertical faces where a floor region of a room stands higher than the level beside it: one
// quad per step interval, each sent as its own shape of the room part.
#include <algorithm>
#include <cmath>

#include "planbase/buildup/builders.h"
#include "planbase/buildup/ceilings.h"
#include "planbase/buildup/data_entries.h"
#include "planbase/buildup/outlines.h"
#include "planbase/buildup/plane_split.h"
#include "planbase/buildup/support.h"
#include "planbase/buildup/texture_coords.h"
#include "planbase/naming.h"

namespace planbase::buildup {

namespace {
// The step material: the sill slot, else the border's (or the floor's) when the room has a border.
MDSlotMaterial StepMaterial(MdiObjectHandle room, const RoomInfo& info) {
    // Slot 17 wins outright. When it is not found and value64 is not above epsilon, the not-found
    // record goes back as it stands, so slot 28 is never read for such a room.
    MDSlotMaterial m = ReadSlotMaterial(room, 17);
    if (m.found || !(info.value64 > kDblEpsilon))
        return m;
    m = ReadSlotMaterial(room, 28);
    // Slot 16 takes over only from a found, textured slot 28 with attribute1 other than 1. An
    // untextured slot 28 stays, and so does a textured one when slot 16 is not found.
    if (m.found && m.textured && info.attribute1 != 1) {
        const MDSlotMaterial floor = ReadSlotMaterial(room, 16);
        if (floor.found)
            m = floor;
    }
    return m;
}

using Interval = std::pair<double, double>;

std::vector<Interval> Fold(std::vector<Interval> in) {
    std::vector<Interval> out;
    if (in.empty())
        return out;
    std::sort(in.begin(), in.end());
    Interval current = in[0];
    for (std::size_t k = 1; k < in.size(); ++k) {
        if (in[k].second - current.first > 1.0) {
            out.push_back(current);
            current = in[k];
        } else if (current.second < in[k].second) {
            current = in[k];
        }
    }
    out.push_back(current);
    return out;
}
} // namespace

// Returns -1 without an analysis or when the handle is no room, and 1 otherwise, even if no face
// was made. The material is read once for the room, the levels again for each edge.
int BuildFloorSteps(MDBuildContext& ctx, MdiObjectHandle room) {
    RoomInfo info;
    const MDFloorAnalysis* a = ctx.analysis;
    if (!a || !ReadRoomInfo(room, &info))
        return -1;
    const MDSlotMaterial m = StepMaterial(room, info);
    std::uint32_t cursor = 0;
    while (const MDFloorRegion* r = a->regions.Next(cursor)) {
        const MDRegionHeader& h = r->header;
        if (h.object != room || (h.flags & kHeaderFloorAtBase) || r->loop.empty())
            continue;
        const std::size_t n = r->loop.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The neighbour list may be shorter than the loop; an edge beyond its end counts as
            // having no neighbour.
            const MDFloorRegion* nb =
                i < r->neighbours.size() ? a->regions.Get(r->neighbours[i]) : nullptr;
            // A bay window region makes no face towards a region of another type, but its edges
            // without a neighbour still go on.
            if (h.type == kRoomBayWindow && nb && nb->header.type != kRoomBayWindow)
                continue;
            // The face starts at the region's own bottom unless the neighbour has a floor level of
            // its own. With floorLevel 150, bottom 0 and a neighbour at 100, it spans 100 to 150.
            double low = h.bottom;
            if (nb && !(nb->header.flags & kHeaderFloorAtBase))
                low = nb->header.floorLevel;
            // This also drops the edge when the neighbour is higher, as the difference is then
            // negative. Of two regions sharing an edge, at most the higher one makes the face.
            if (h.floorLevel - low < 1.0)
                continue;
            const int ia = r->loop[i], ib = r->loop[(i + 1) % n];
            const MDPoint2 pa = a->linkPoints.GetPosition(ia), pb = a->linkPoints.GetPosition(ib);
            const double len = PointDistance2D(pa, pb);
            MDPoint2 d{pb.x - pa.x, pb.y - pa.y};
            // A zero-length edge keeps a zero direction instead of dividing by zero; its interval
            // has no width and is dropped below.
            if (len > 0.0)
                d = {d.x / len, d.y / len};
            std::vector<Interval> intervals;
            // A porch gets its face along the whole edge. Elsewhere faces appear only within
            // openings of a flagged edge, so an edge with no wall record yields none.
            if (h.type == kRoomPorch) {
                intervals.push_back({0.0, len});
            } else if (i < r->edgeFlags.size() && (r->edgeFlags[i] & 1)) {
                if (const MDWallEdge* e = a->FindEdge(ia, ib)) {
                    for (const MDWallEdgeOpening& o : e->openings) {
                        // The opening must overlap the step's height by at least 1.0. For a step
                        // from 0 to 150, one that begins at 150 is skipped and one from 0 to 2000
                        // is used.
                        if ((!nb && o.holeType < 0) || (o.holeType & 0x40000000) ||
                            o.top - low < 1.0 || h.floorLevel - o.bottom < 1.0)
                            continue;
                        // Cut to the edge: an opening from -50 to 900 on an edge 800 long becomes
                        // 0 to 800.
                        intervals.push_back({std::max(0.0, o.start), std::min(len, o.end)});
                    }
                    intervals = Fold(std::move(intervals));
                }
            }
            for (const Interval& iv : intervals) {
                // An opening wholly past the step's end is cut to nothing or less: no face.
                if (iv.second - iv.first <= 0.0)
                    continue;
                MDFaceGroup g;
                g.slot = h.type == kRoomPorch ? 16 : 17;
                g.material = m.material.materialId;
                const MDPoint2 s = PointAlong(d, iv.first, pa), e = PointAlong(d, iv.second, pa);
                // Along the low level and back along the top. For an edge towards +x this winding
                // faces -y, the right-hand side of the edge.
                std::vector<MDVector3> quad{LiftPoint(s, low), LiftPoint(e, low),
                                            LiftPoint(e, h.floorLevel), LiftPoint(s, h.floorLevel)};
                // Under a roof only what stays below it shows.
                if (h.flags & kHeaderRoof) {
                    std::vector<MDVector3> below;
                    if (!(SplitPolygon(quad, RegionCuttingPlane(h), nullptr, &below, 1.0) &
                          kSplitNegative))
                        continue;
                    quad = std::move(below);
                }
                if (m.textured) {
                    // Sized after the roof cut, which can change the number of corners.
                    g.texCoords.resize(quad.size());
                    if (ProjectTextureCoordsRotated(quad.data(), static_cast<int>(quad.size()),
                                                    m.texture, g.texCoords.data(), {},
                                                    {-d.y, d.x, 0}, {0, 0, 1}, 0.0, 0) > 0)
                        g.textureKey = m.material.textureKey;
                    else
                        g.texCoords.clear();
                }
                g.AddPolygon(quad);
                // Moved last, because the roof plane and the texture projection work on the
                // untranslated points.
                TranslatePoints(&g.vertices, -ctx.placement.px, -ctx.placement.py,
                                -ctx.placement.pz);
                const std::int32_t index =
                    EmitFaceGroup(info.nwid, g, GetSurfacePartName(room, g.slot, info.roomType),
                                  g.textureKey != -1, false);
                if (index >= 0)
                    AddShapeOwnerEntry(info.nwid, index, info.roomType, g.slot, 0);
            }
        }
    }
    return 1;
}

} // namespace planbase::buildup
