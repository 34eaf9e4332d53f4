// Floor regions made from the candidates, and the wall graph refined so that touching regions
// and wall expansions share their link points.
#include <algorithm>

#include "planbase/analysis/floor_analysis.h"
#include "planbase/buildup/outlines.h"
#include "planbase/object_table.h"

namespace planbase {
namespace {

// These values rank the sources of link points from room corners down to hole ends. BuildRegions
// goes below all of them with 0 for the corners of roof undersides.
constexpr float kPriorityRoomCorner = 1.0f;
constexpr float kPriorityRoofCrossing = 0.8f;
constexpr float kPriorityRegionCorner = 0.7f;
constexpr float kPriorityExpansionEnd = 0.4f;
constexpr float kPriorityHoleEnd = 0.3f;

// The children of the three parents the wall-expansion and hole stages search.
template <class F> void ForEachWallChild(const MDFloorAnalysis& a, F&& f) {
    const MDObjectTable& table = GetObjectTable();
    // Only direct children are visited, parent by parent in this order. A zero handle or a parent
    // that is not in the table is passed over.
    for (MdiObjectHandle parent : {a.floor, a.nodeParts, a.exteriorWall}) {
        const MDObject* p = parent ? table.Find(parent) : nullptr;
        if (!p)
            continue;
        for (MdiObjectHandle h : p->children)
            if (const MDObject* o = table.Find(h))
                f(h, *o);
    }
}

} // namespace

// The indices that AddPoint returns are dropped, as only the presence of the corners in linkPoints
// matters here.
void MDFloorAnalysis::AddRoomOutlinePoints() {
    const MDObjectTable& table = GetObjectTable();
    const MDObject* node = table.Find(nodeParts);
    if (!node)
        return;
    for (MdiObjectHandle h : node->children) {
        const auto* room = table.FindAs<MDRoom>(h);
        if (!room)
            continue;
        for (const MDPoint2D& p : room->outline)
            linkPoints.AddPoint(p.x, p.y, kPriorityRoomCorner);
    }
}

// Turns each usable contour into a region of its own. Candidates other than porches go first, so
// their corners enter linkPoints and their regions enter the table before those of the porches.
void MDFloorAnalysis::BuildRegions(MDCandidateList& list) {
    // The pointers are borrowed from the list, which must keep its candidates until the loop below
    // is done.
    std::vector<MDRegionCandidate*> order;
    for (auto& c : list)
        if (c->header.type != kRoomPorch)
            order.push_back(c.get());
    for (auto& c : list)
        if (c->header.type == kRoomPorch)
            order.push_back(c.get());
    std::vector<MDPoint2D> pts;
    for (MDRegionCandidate* c : order) {
        const float priority = (c->header.flags & kHeaderRoofUnder) ? 0.0f : kPriorityRegionCorner;
        MDBounds bounds;
        c->outline.GetBounds(&bounds.minX, &bounds.minY, &bounds.maxX, &bounds.maxY);
        const int contours = c->outline.GetContourCount();
        // Asks for the point count with null buffers first, then fills pts, which is shared by all
        // calls and therefore resized each time. Contours of two points or fewer give no region.
        auto makeRegion = [&](int index, bool hole) -> std::unique_ptr<MDFloorRegion> {
            const int n = c->outline.GetContour(index, nullptr, nullptr, 0);
            if (n <= 2)
                return nullptr;
            pts.resize(static_cast<std::size_t>(n));
            c->outline.GetContour(index, pts.data(), nullptr, hole ? 1 : 0);
            auto r = std::make_unique<MDFloorRegion>();
            r->header = c->header;
            if (hole)
                r->header.flags |= kHeaderHole;
            // These are the bounds of the whole candidate, so a hole or one of several outer
            // contours can be smaller than the bounds its region carries.
            r->bounds = bounds;
            // The loop holds link point indices and no coordinates. Regions that get the same
            // index share that corner and follow it when it is moved.
            for (const MDPoint2D& p : pts)
                r->loop.push_back(linkPoints.AddPoint(p.x, p.y, priority));
            return r;
        };
        // Holes are stored before the outer contours because each outer region copies the finished
        // list of their slots. The list covers all stored holes of the candidate.
        std::vector<std::int32_t> holes;
        for (int i = 0; i < contours; ++i) {
            if (!c->outline.GetContourInfo(i).hole)
                continue;
            if (auto r = makeRegion(i, true)) {
                const int slot = regions.Add(std::move(r));
                // A result of -1 gives no slot that an outer region could refer to.
                if (slot != -1)
                    holes.push_back(slot);
            }
        }
        for (int i = 0; i < contours; ++i) {
            if (c->outline.GetContourInfo(i).hole)
                continue;
            if (auto r = makeRegion(i, false)) {
                r->holes = holes;
                regions.Add(std::move(r));
            }
        }
    }
}

void MDFloorAnalysis::CollectExpansionSegments() {
    ForEachWallChild(*this, [&](MdiObjectHandle h, const MDObject& o) {
        if (o.GetKind() != MDI_KIND_WALL_EXPANSION)
            return;
        const auto& info = static_cast<const MDWallExpansion&>(o).info;
        const int a = linkPoints.AddPoint(info.start.x, info.start.y, kPriorityExpansionEnd);
        const int b = linkPoints.AddPoint(info.end.x, info.end.y, kPriorityExpansionEnd);
        // Both ends need a valid index; a segment with one failed end is left out, though the
        // other end's point stays in linkPoints.
        if (a >= 0 && b >= 0)
            expansionSegments.push_back({h, a, b});
    });
}

void MDFloorAnalysis::CollectHoleSegments(std::vector<MDHoleSegment>& segments) {
    ForEachWallChild(*this, [&](MdiObjectHandle, const MDObject& o) {
        if (o.GetKind() != MDI_KIND_HOLE)
            return;
        const auto& info = static_cast<const MDHole&>(o).info;
        // Only the low byte counts: 0x100 passes and 0x101 does not.
        if ((info.holeType & 0xFF) != 0)
            return;
        const int a = linkPoints.AddPoint(info.start.x, info.start.y, kPriorityHoleEnd);
        const int b = linkPoints.AddPoint(info.end.x, info.end.y, kPriorityHoleEnd);
        if (a >= 0 && b >= 0)
            segments.push_back({a, b});
    });
}

// Adds a link point wherever a roof outline crosses the contours of the united rooms, with the
// outside room types handed to the union. Later steps can then split edges at these points.
void MDFloorAnalysis::AddRoofCrossingPoints() {
    int n = 0;
    const std::int32_t* outside = OutsideRoomTypes(&n);
    MDPolygonSet rooms;
    if (buildup::UnionRoomShapes(floor, &rooms, outside, n, false) < 0)
        return;
    const int contours = rooms.GetContourCount();
    // The contours are copied out once, so the nested loops below need no further calls to the
    // polygon set.
    std::vector<std::vector<MDPoint2D>> rings;
    for (int c = 0; c < contours; ++c) {
        const int m = rooms.GetContour(c, nullptr, nullptr, 0);
        if (m <= 0)
            continue;
        rings.emplace_back(static_cast<std::size_t>(m));
        rooms.GetContour(c, rings.back().data(), nullptr, 0);
    }
    for (const MDRoofPlane& roof : roofPlanes) {
        const std::size_t rn = roof.outline.size();
        for (std::size_t i = 0; i < rn; ++i) {
            const MDPoint2D& a = roof.outline[i];
            const MDPoint2D& b = roof.outline[(i + 1) % rn];
            for (const auto& ring : rings) {
                const std::size_t m = ring.size();
                for (std::size_t k = 0; k < m; ++k) {
                    const MDPoint2D& e = ring[k];
                    const MDPoint2D& f = ring[(k + 1) % m];
                    const double len = Distance2D(e, f);
                    // Skipping very short edges also keeps the division below away from zero.
                    if (len < 1.0)
                        continue;
                    // Turns the wall tolerance into a fraction of the room edge. With a tolerance
                    // of 10 and an edge of 200 the margin is 0.05, and only crossings with u from
                    // 0.05 to 0.95 count. Crossings close to a corner add nothing, and an edge
                    // shorter than twice the tolerance gets no point at all.
                    const double margin = wallTolerance / len;
                    MDPoint2D x;
                    double t = 0.0, u = 0.0;
                    if (IntersectLines(a, b, e, f, &x, &t, &u, nullptr) == 1 && margin <= u &&
                        u <= 1.0 - margin)
                        linkPoints.AddPoint(x.x, x.y, kPriorityRoofCrossing);
                }
            }
        }
    }
}

// Inserts into each loop the link points that lie along its edges, so that neighbours whose
// corners fall within a longer edge share them. It sees only points present at the time of the
// call, so the steps that add points come first.
void MDFloorAnalysis::InsertPointsOnRegionEdges() {
    std::uint32_t cursor = 0;
    for (int slot = regions.NextIndex(cursor); slot >= 0; slot = regions.NextIndex(cursor)) {
        MDFloorRegion* r = regions.Get(slot);
        std::vector<std::int32_t>& loop = r->loop;
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const int pi = loop[i];
            // The loop grows while it is walked, so its size is read again for the closing edge.
            const int qi = loop[(i + 1) % loop.size()];
            const MDLinkPoint* p = linkPoints.GetPoint(pi);
            const MDLinkPoint* q = linkPoints.GetPoint(qi);
            if (!p || !q)
                continue;
            const MDPoint2D P{p->x, p->y};
            const MDPoint2D Q{q->x, q->y};
            std::vector<std::pair<double, int>> hits;
            int kc = 0;
            for (int k = linkPoints.NextIndex(kc); k >= 0; k = linkPoints.NextIndex(kc)) {
                if (k == pi || k == qi)
                    continue;
                MDLinkPoint* K = linkPoints.GetPoint(k);
                MDPoint2D foot;
                double t = 0.0;
                const double d =
                    PointSegmentDistance({K->x, K->y}, P, Q, false, &foot, &t, nullptr);
                // The feet at t = 0 and t = 1 are the corners themselves and are excluded. Written
                // as a negated condition, the test also rejects a distance or parameter that is
                // not a number.
                if (!(d <= kFloorLinkTolerance && t > 0.0 && t < 1.0))
                    continue;
                // The foot may already have a link point nearer than k; that one is then used
                // instead, unless it is an end of this edge.
                int e = linkPoints.FindNearest(foot.x, foot.y);
                if (e == pi || e == qi)
                    continue;
                if (e == k || e == -1) {
                    // With no other point near the foot, k itself moves onto the edge. The move
                    // reaches each loop that holds k.
                    K->x = foot.x;
                    K->y = foot.y;
                    e = k;
                }
                hits.emplace_back(t, e);
            }
            if (hits.empty())
                continue;
            // Points go in from P towards Q, and equal parameters keep the order in which they
            // were found.
            std::stable_sort(hits.begin(), hits.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<std::int32_t> ins;
            for (const auto& h : hits)
                ins.push_back(h.second);
            // On the closing edge this appends: {1, 2, 3} with point 8 between 3 and 1 becomes {1,
            // 2, 3, 8}.
            loop.insert(loop.begin() + static_cast<std::ptrdiff_t>(i + 1), ins.begin(), ins.end());
            // Skips the inserted entries, so the pieces of this edge are not tested again.
            i += ins.size();
        }
        // Two points may have led to the same link point, or a loop may now run back on itself.
        // CleanLoop takes out such repeats and spikes, and a region without a real loop left is
        // dropped.
        if (CleanLoop(loop) < 3)
            regions.Remove(slot);
    }
}

// Replaces each segment by a chain through the link points between its ends, all pieces keeping
// the expansion handle. Unlike the region edges, this moves no point.
void MDFloorAnalysis::SplitExpansionSegments() {
    std::deque<MDExpansionSegment> out;
    for (const MDExpansionSegment& s : expansionSegments) {
        const MDPoint2D A = linkPoints.GetPosition(s.start);
        const MDPoint2D B = linkPoints.GetPosition(s.end);
        std::vector<std::pair<double, int>> hits;
        int kc = 0;
        for (int k = linkPoints.NextIndex(kc); k >= 0; k = linkPoints.NextIndex(kc)) {
            if (k == s.start || k == s.end)
                continue;
            double t = 0.0;
            const double d =
                PointSegmentDistance(linkPoints.GetPosition(k), A, B, true, nullptr, &t, nullptr);
            if (d < kWallTolerance && t > 0.0 && t < 1.0)
                hits.emplace_back(t, k);
        }
        std::stable_sort(hits.begin(), hits.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // With hits 8 and 9 in this order, the segment 1 to 5 becomes 1 to 8, 8 to 9 and 9 to 5.
        // Without hits the last push keeps it whole.
        int from = s.start;
        for (const auto& h : hits) {
            out.push_back({s.expansion, from, h.second});
            from = h.second;
        }
        out.push_back({s.expansion, from, s.end});
    }
    expansionSegments = std::move(out);
}

} // namespace planbase
