// Lookups of the floor analysis that the later stages and the shape generation share.
#include <algorithm>
#include <cmath>

#include "planbase/analysis/floor_analysis.h"

namespace planbase {

// Looks for the edge in reversed order, b followed by a, so a caller that walks a region along a,
// b gets the region that runs along the same edge the other way. The modulo closes the loop: in
// {4, 7, 9} the query (4, 9) finds 9 at position 2 followed by 4 at position 0, and reports 2.
// Without a match outIndex is left as it was.
MDFloorRegion* MDFloorAnalysis::FindRegionByEdge(int a, int b, int* outIndex) const {
    std::uint32_t cursor = 0;
    while (MDFloorRegion* r = regions.Next(cursor)) {
        const std::size_t n = r->loop.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (r->loop[i] == b && r->loop[(i + 1) % n] == a) {
                if (outIndex)
                    *outIndex = static_cast<int>(i);
                return r;
            }
        }
    }
    return nullptr;
}

// Matches only the opposite direction, start at b and end at a, while FindEdge wants its two ends
// in the order given.
const MDEdgePair* MDFloorAnalysis::FindEdgePair(int a, int b) const {
    for (const MDEdgePair& p : edgePairs)
        if (p.end == a && p.start == b)
            return &p;
    return nullptr;
}

const MDWallEdge* MDFloorAnalysis::FindEdge(int first, int second) const {
    for (const MDWallEdge& e : edges)
        if (e.first == first && e.second == second)
            return &e;
    return nullptr;
}

void MDFloorAnalysis::MarkEdgesOnSegments(const std::vector<MDHoleSegment>& segments) {
    if (regions.Count() == 0 || segments.empty())
        return;
    std::uint32_t cursor = 0;
    while (MDFloorRegion* r = regions.Next(cursor)) {
        const std::size_t n = r->loop.size();
        // The flags may be fewer than the loop entries; edges without a flag are passed over.
        for (std::size_t i = 0; i < n && i < r->edgeFlags.size(); ++i) {
            // Only edges that already carry kEdgeWall can gain the hole flag, so the wall flags
            // have to be set before this runs.
            if (!(r->edgeFlags[i] & kEdgeWall))
                continue;
            const MDPoint2D p = linkPoints.GetPosition(r->loop[i]);
            const MDPoint2D q = linkPoints.GetPosition(r->loop[(i + 1) % n]);
            for (const MDHoleSegment& s : segments) {
                const MDPoint2D a = linkPoints.GetPosition(s.start);
                const MDPoint2D b = linkPoints.GetPosition(s.end);
                const double dp = PointSegmentDistance(p, a, b, true, nullptr, nullptr, nullptr);
                const double dq = PointSegmentDistance(q, a, b, true, nullptr, nullptr, nullptr);
                // Both ends must lie near the same segment. An edge that reaches past the segment
                // by more than the tolerance stays unmarked.
                if (dp <= wallTolerance && dq <= wallTolerance)
                    r->edgeFlags[i] |= kEdgeOnHole;
            }
        }
    }
}

void MDFloorAnalysis::FreeCandidateList(MDCandidateList& list) {
    if (!list.empty())
        list.clear();
}

// With null points this only counts, without looking up the link points. When a link point is
// missing the result is -1 and the vector is already resized and partly filled, so its content
// must not be used.
int MDFloorAnalysis::GetLoopPoints(const MDFloorRegion* region,
                                   std::vector<MDPoint2D>* points) const {
    if (!region)
        return -1;
    const int n = static_cast<int>(region->loop.size());
    if (!points)
        return n;
    points->resize(region->loop.size());
    for (std::size_t i = 0; i < region->loop.size(); ++i) {
        const MDLinkPoint* p = linkPoints.GetPoint(region->loop[i]);
        if (!p)
            return -1;
        (*points)[i] = {p->x, p->y};
    }
    return n;
}

int MDFloorAnalysis::GetLoopPointsAt(int index, std::vector<MDPoint2D>* points) const {
    return GetLoopPoints(regions.Get(index), points);
}

int MDFloorAnalysis::CleanLoop(std::vector<std::int32_t>& loop) {
    if (loop.size() < 3)
        return static_cast<int>(loop.size());
    // Repeats and spikes (A, B, A) go until neither is left; two distinct entries left are a
    // spike of themselves and a single one a repeat, so the loop ends empty or with 3 or more.
    std::size_t a = 0;
    // Trace for {1, 2, 3, 2}: at position 1 the entry two further on is also 2, so positions 3 and
    // 2 go. The {1, 2} left over is then its own spike, and the result is 0.
    while (a < loop.size()) {
        const std::size_t n = loop.size();
        const std::size_t a1 = (a + 1) % n;
        const std::size_t a2 = (a + 2) % n;
        if (loop[a] == loop[a1]) {
            loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(a1));
            // A removal can make earlier entries equal to their new successors, so the scan starts
            // again.
            a = 0;
        } else if (loop[a] == loop[a2]) {
            // The larger index goes first, since erasing the smaller one would shift it.
            loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(std::max(a1, a2)));
            loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(std::min(a1, a2)));
            a = 0;
        } else {
            ++a;
        }
    }
    return static_cast<int>(loop.size());
}

MDPolygonSet& MDFloorAnalysis::GetObjectOutline(MdiObjectHandle object) {
    // A lookup by find adds no entry for an unknown object.
    const auto it = objectOutlines.find(object);
    if (it != objectOutlines.end())
        return it->second;
    // Emptied on every call, so that nothing a reader left in it reaches the next.
    static MDPolygonSet none;
    none.Free();
    return none;
}

const MDFrameEntry* MDFloorAnalysis::FindObjectEntry(MdiObjectHandle object) const {
    for (const MDFrameEntry& e : objectEntries)
        if (e.object == object)
            return &e;
    return nullptr;
}

} // namespace planbase
