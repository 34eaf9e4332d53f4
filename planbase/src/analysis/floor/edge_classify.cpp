// Classification of region edges: the region across, whether a wall stands there, inside and
// outside, the room outline edge it lies on and upper-floor rooms above it.
#include "planbase/analysis/floor_analysis.h"
#include "planbase/buildup/outlines.h"
#include "planbase/object_table.h"

namespace planbase {
namespace {

// Fills in, for the edges of the floor's regions, what lies across them and around them. The
// results sit in arrays parallel to each region's loop: entry i belongs to the edge from loop[i]
// to the next point, with the last edge closing back to loop[0]. ResetRegionEdgeData sizes these
// arrays, so it must run before the other three and after the last change to a loop. The neighbour
// search then writes slots and flag bits, the wall matching writes room outline indices, and the
// upper-floor pass adds one more flag bit.
bool IsInsideType(std::int32_t type) {
    return type != kRoomPorch && type != kRoomBalcony;
}

} // namespace

// -1 stands for no neighbour and no matching outline edge. The flags must start at 0 because the
// later passes only OR bits in.
void MDFloorAnalysis::ResetRegionEdgeData() {
    std::uint32_t cursor = 0;
    while (MDFloorRegion* r = regions.Next(cursor)) {
        const std::size_t n = r->loop.size();
        r->neighbours.assign(n, -1);
        r->edgeFlags.assign(n, 0);
        r->roomWalls.assign(n, -1);
    }
}

void MDFloorAnalysis::FindRegionNeighbours() {
    std::uint32_t cursor = 0;
    for (int rs = regions.NextIndex(cursor); rs >= 0; rs = regions.NextIndex(cursor)) {
        MDFloorRegion* R = regions.Get(rs);
        const std::size_t n = R->loop.size();
        for (std::size_t c = 0; c < n; ++c) {
            const int A = R->loop[c];
            const int B = R->loop[(c + 1) % n];
            std::uint32_t sc = 0;
            for (int ss = regions.NextIndex(sc); ss >= 0; ss = regions.NextIndex(sc)) {
                if (ss == rs)
                    continue;
                const MDFloorRegion* S = regions.Get(ss);
                const std::size_t m = S->loop.size();
                bool found = false;
                // A shared edge is recognised by link point index, not by position: the neighbour
                // must hold the same two points in the opposite order. If R runs 4 to 7, S must
                // run 7 to 4. A point present in only one of the two loops would split the edge
                // there and prevent the match.
                for (std::size_t i = 0; i < m && !found; ++i)
                    found = S->loop[i] == B && S->loop[(i + 1) % m] == A;
                if (found) {
                    R->neighbours[c] = ss;
                    break;
                }
            }
            const MDFloorRegion* N = regions.Get(R->neighbours[c]);
            std::int32_t& flags = R->edgeFlags[c];
            if (N) {
                const bool differ = R->header.object != N->header.object;
                // No wall or ceiling step is set between two porch regions, even of different
                // objects. Elsewhere a change of object means a wall, and a ceiling step is
                // possible only within one object.
                if (!(R->header.type == kRoomPorch && N->header.type == kRoomPorch)) {
                    if (differ)
                        flags |= kEdgeWall;
                    else if ((R->header.flags ^ N->header.flags) & kHeaderCeilingAtTop)
                        flags |= kEdgeCeilingStep;
                }
                if (differ)
                    flags |= kEdgeOtherObject;
            } else {
                if (IsNonPorchRegion(R))
                    flags |= kEdgeWall;
                flags |= kEdgeOtherObject;
            }
            // A missing neighbour counts as outside. A room edge with nothing across is therefore
            // flagged, while a balcony edge with nothing across is not, since both sides are
            // outside.
            if (IsInsideType(R->header.type) != (N && IsInsideType(N->header.type)))
                flags |= kEdgeInsideOutside;
            if ((R->header.spanKind & 1) &&
                (!N || N->header.type == kRoomPorch || (N->header.spanKind & 1)))
                flags |= kEdgeSpan;
            // The end points are stored reversed, as a region across would run them. An edge
            // shared by two regions yields two entries, one from each side. Entries are only
            // appended here; Clear empties the list.
            edgePairs.push_back({B, A, rs, R->neighbours[c]});
        }
    }
}

void MDFloorAnalysis::MatchRoomWalls() {
    std::uint32_t cursor = 0;
    std::vector<MDPoint2D> outline;
    while (MDFloorRegion* r = regions.Next(cursor)) {
        if (buildup::GetRoomOutline(r->header.object, &outline) <= 0)
            continue;
        const std::size_t n = r->loop.size();
        const std::size_t m = outline.size();
        for (std::size_t i = 0; i < n && i < r->roomWalls.size(); ++i) {
            const MDPoint2D P = linkPoints.GetPosition(r->loop[i]);
            const MDPoint2D Q = linkPoints.GetPosition(r->loop[(i + 1) % n]);
            for (std::size_t k = 0; k < m; ++k) {
                const MDPoint2D& a = outline[k];
                const MDPoint2D& b = outline[(k + 1) % m];
                // Both ends must lie within 1 mm of the same outline edge, so a region edge
                // covering just part of a room wall still matches. There is no break: when several
                // outline edges qualify, the highest index stays.
                if (PointSegmentDistance(P, a, b, true, nullptr, nullptr, nullptr) < 1.0 &&
                    PointSegmentDistance(Q, a, b, true, nullptr, nullptr, nullptr) < 1.0)
                    r->roomWalls[i] = static_cast<std::int32_t>(k);
            }
        }
    }
}

// Needs upperFloor to be set after Init, which clears it, and before Analyse; with no upper floor
// the flags stay as they are.
void MDFloorAnalysis::MarkEdgesUnderUpperFloor() {
    if (regions.Count() == 0)
        return;
    std::vector<buildup::MDSegment2> segments;
    if (upperFloor) {
        static const std::int32_t kOutside[] = {kRoomBalcony, kRoomPorch};
        buildup::GetUnionRoomEdges(upperFloor->floor, &segments, kOutside, 2, false);
        buildup::GetUnionRoomEdges(upperFloor->floor, &segments, kOutside, 2, true);
    }
    if (segments.empty())
        return;
    std::uint32_t cursor = 0;
    while (MDFloorRegion* r = regions.Next(cursor)) {
        const std::size_t n = r->loop.size();
        for (std::size_t b = 0; b < n && b < r->edgeFlags.size(); ++b) {
            const MDPoint2D P = linkPoints.GetPosition(r->loop[b]);
            const MDPoint2D Q = linkPoints.GetPosition(r->loop[(b + 1) % n]);
            // The midpoint decides for the whole edge. For an edge from (0,0) to (3000,0) it is
            // (1500,0); against a segment from (1000,0) to (5000,0) the foot is at t = 0.125, so
            // the edge is marked although it starts before the segment.
            const MDPoint2D M{(P.x + Q.x) / 2.0, (P.y + Q.y) / 2.0};
            for (const buildup::MDSegment2& s : segments) {
                double t = 0.0;
                const double d = PointSegmentDistance(M, {s.x0, s.y0}, {s.x1, s.y1}, false, nullptr,
                                                      &t, nullptr);
                if (d < wallTolerance && t >= 0.0 && t <= 1.0) {
                    r->edgeFlags[b] |= kEdgeUnderUpper;
                    break;
                }
            }
        }
    }
}

} // namespace planbase
