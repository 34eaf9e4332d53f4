// Site regions made from the site candidates, refined so that touching regions share their
// vertices, linked to their neighbours and source edges, and every directed region edge with the
// openings of the house along it.
#include <algorithm>
#include <cmath>

#include "planbase/analysis/site_analysis.h"
#include "planbase/buildup/outlines.h"
#include "planbase/object_table.h"

namespace planbase {
namespace {

// Cosines of 0.3 degrees, below which two sides of a corner count as folded onto each other, and
// of 1 degree, below which two planes count as parallel.
constexpr double kCos03 = 0.9999862922474267;
constexpr double kCos1 = 0.9998476951563913;
// Region corners rank below the outline points, which went in with 1.0, and above computed
// crossings.
constexpr float kPriorityRegionCorner = 0.8f;
constexpr float kPriorityCrossing = 0.5f;

// A zero vector comes back unchanged instead of being divided by its zero length.
MDPoint2D UnitOrRaw(MDPoint2D v) {
    const double l = std::hypot(v.x, v.y);
    return l > 0.0 ? MDPoint2D{v.x / l, v.y / l} : v;
}

double TerrainHeight(const MDPlane& p, const MDPoint2D& q) {
    return PlaneHeight(p, q.x, q.y);
}

} // namespace

// Returns the number of points, or just the loop's length when no vector is given. A null region
// or a missing link point gives -1, and in the second case the vector has already been resized and
// partly filled.
int MDSiteAnalysis::GetLoopPoints(const MDSiteRegion* region,
                                  std::vector<MDPoint2D>* points) const {
    if (!region)
        return -1;
    if (!points)
        return static_cast<int>(region->loop.size());
    points->resize(region->loop.size());
    for (std::size_t i = 0; i < region->loop.size(); ++i) {
        const MDLinkPoint* p = linkPoints.GetPoint(region->loop[i]);
        if (!p)
            return -1;
        (*points)[i] = {p->x, p->y};
    }
    return static_cast<int>(region->loop.size());
}

// Direction counts: the edge from 4 to 7 is not found when asking for 7 to 4. The pointer goes
// into the edge vector and holds only until that vector changes.
const MDSiteEdge* MDSiteAnalysis::FindEdge(int from, int to) const {
    for (const MDSiteEdge& e : edges)
        if (e.from == from && e.to == to)
            return &e;
    return nullptr;
}

// Flattens corners where the outline runs out and back almost along the same line. The tip moves
// along the longer side to the foot of the nearer neighbour: with neighbours (0, 0) and (40, 0.1),
// the tip (100, 0) goes to (40, 0). Points are moved, not removed, so the count stays the same.
// Returns the number of moves.
int MDSiteAnalysis::CollapseSpikes(std::vector<MDPoint2D>& pts) {
    const std::size_t n = pts.size();
    if (n < 3)
        return 0;
    int changes = 0;
    // Each change moves a point onto the line of its neighbours, so a scan finds fewer folds;
    // the bound only guards against points that keep trading places.
    for (std::size_t guard = 0; guard < 4 * n + 16; ++guard) {
        bool changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            MDPoint2D& p = pts[i];
            const MDPoint2D& prev = pts[(i + n - 1) % n];
            const MDPoint2D& next = pts[(i + 1) % n];
            const double dp = Distance2D(p, prev);
            const double dn = Distance2D(p, next);
            // A side shorter than 1 has no dependable direction. This also ends the work on a
            // spike just flattened, whose tip now lies close to its neighbour.
            if (dp < 1.0 || dn < 1.0)
                continue;
            const MDPoint2D up{(prev.x - p.x) / dp, (prev.y - p.y) / dp};
            const MDPoint2D un{(next.x - p.x) / dn, (next.y - p.y) / dn};
            if (!(Dot2(up, un) > kCos03))
                continue;
            if (dn > dp) {
                const double k = Dot2({prev.x - p.x, prev.y - p.y}, un);
                p = {p.x + un.x * k, p.y + un.y * k};
            } else {
                const double k = Dot2({next.x - p.x, next.y - p.y}, up);
                p = {p.x + up.x * k, p.y + up.y * k};
            }
            ++changes;
            changed = true;
            // The move changed the angles at both neighbours, so the scan starts again from the
            // first point.
            break;
        }
        if (!changed)
            break;
    }
    return changes;
}

// Turns each contour into a region whose loop holds link point indexes instead of coordinates.
// Later steps compare corners by index alone, so corners have to go through the shared point
// table.
void MDSiteAnalysis::BuildRegions(MDSiteCandidateList& list) {
    std::vector<MDPoint2D> pts;
    for (auto& c : list) {
        const int contours = c->outline.GetContourCount();
        auto make = [&](int index, bool hole) -> std::unique_ptr<MDSiteRegion> {
            const int n = c->outline.GetContour(index, nullptr, nullptr, 0);
            // A contour of two points or fewer encloses no area and makes no region.
            if (n <= 2)
                return nullptr;
            pts.resize(static_cast<std::size_t>(n));
            c->outline.GetContour(index, pts.data(), nullptr, hole ? 1 : 0);
            CollapseSpikes(pts);
            auto r = std::make_unique<MDSiteRegion>();
            r->head = c->head;
            if (hole)
                r->head.flags |= kSiteHole;
            for (const MDPoint2D& p : pts)
                r->loop.push_back(linkPoints.AddPoint(p.x, p.y, kPriorityRegionCorner));
            return r;
        };
        // Holes are added first because the outer contours need their region indexes. Each outer
        // contour of the candidate receives the same full list.
        std::vector<std::int32_t> holes;
        for (int i = 0; i < contours; ++i)
            if (c->outline.GetContourInfo(i).hole)
                if (auto r = make(i, true))
                    holes.push_back(AddRegion(std::move(r)));
        for (int i = 0; i < contours; ++i) {
            if (c->outline.GetContourInfo(i).hole)
                continue;
            if (auto r = make(i, false)) {
                r->holes = holes;
                AddRegion(std::move(r));
            }
        }
    }
}

// Adds link points where the ground of two touching regions is equally high, and where a region's
// ground passes the bottom level. The loops themselves stay unchanged here; RefineLoops puts the
// points into them.
void MDSiteAnalysis::AddIntersectionPoints() {
    std::uint32_t rc = 0;
    for (int rs = NextIndex(rc); rs >= 0; rs = NextIndex(rc)) {
        const MDSiteRegion* R = GetRegion(rs);
        const MDPlane& pr = R->head.plane;
        // Starting behind the outer cursor compares each pair of regions once.
        std::uint32_t cc = rc;
        for (int cs = NextIndex(cc); cs >= 0; cs = NextIndex(cc)) {
            const MDSiteRegion* C = GetRegion(cs);
            const MDPlane& pc = C->head.plane;
            // With unit normals this is the cosine of the angle between the planes. Two level
            // regions give 1 and are skipped, as their heights never cross at a single point;
            // level ground against a 45 degree slope gives about 0.71 and goes on.
            const double k = pr.a * pc.a + pr.b * pc.b + pr.c * pc.c;
            if (!(k >= 0.0 && k <= kCos1))
                continue;
            const std::size_t rn = R->loop.size();
            const std::size_t cn = C->loop.size();
            for (std::size_t i = 0; i < rn; ++i) {
                const MDLinkPoint* g = linkPoints.GetPoint(R->loop[i]);
                const MDLinkPoint* m = linkPoints.GetPoint(R->loop[(i + 1) % rn]);
                if (!g || !m)
                    continue;
                const MDPoint2D G{g->x, g->y}, M{m->x, m->y};
                for (std::size_t j = 0; j < cn; ++j) {
                    const MDLinkPoint* b = linkPoints.GetPoint(C->loop[j]);
                    const MDLinkPoint* ii = linkPoints.GetPoint(C->loop[(j + 1) % cn]);
                    if (!b || !ii)
                        continue;
                    const MDPoint2D B{b->x, b->y}, I{ii->x, ii->y};
                    double tG = 0.0, tM = 0.0;
                    // Both ends must lie within 1 of the other edge's line, so the two edges run
                    // along each other in plan.
                    if (!(PointSegmentDistance(G, B, I, false, nullptr, &tG, nullptr) < 1.0 &&
                          PointSegmentDistance(M, B, I, false, nullptr, &tM, nullptr) < 1.0))
                        continue;
                    // Both ends before the other edge, or both behind it, means the edges share a
                    // line but do not overlap.
                    if ((tG < 0.0 && tM < 0.0) || (tG > 1.0 && tM > 1.0))
                        continue;
                    const MDPoint2D u = UnitOrRaw({M.x - G.x, M.y - G.y});
                    // The crossing is found in a vertical section along the edge, with the
                    // distance from its first end as x and the height as y. On an edge 400 long,
                    // level ground at 100 and ground rising from 0 to 200 along it meet at s =
                    // 0.5, which is 200 from the first end.
                    const MDPoint2D a0{0.0, TerrainHeight(pr, G)};
                    const MDPoint2D a1{Distance2D(G, M), TerrainHeight(pr, M)};
                    const MDPoint2D b0{Dot2({B.x - G.x, B.y - G.y}, u), TerrainHeight(pc, B)};
                    const MDPoint2D b1{Dot2({I.x - G.x, I.y - G.y}, u), TerrainHeight(pc, I)};
                    double s = 0.0;
                    if (IntersectLines(a0, a1, b0, b1, nullptr, &s, nullptr, nullptr) == 1)
                        linkPoints.AddPoint(G.x + (M.x - G.x) * s, G.y + (M.y - G.y) * s,
                                            kPriorityCrossing);
                }
            }
        }
        const std::size_t rn = R->loop.size();
        for (std::size_t i = 0; i < rn; ++i) {
            const MDLinkPoint* p = linkPoints.GetPoint(R->loop[i]);
            const MDLinkPoint* q = linkPoints.GetPoint(R->loop[(i + 1) % rn]);
            if (!p || !q)
                continue;
            const MDPoint2D P{p->x, p->y}, Q{q->x, q->y};
            const double zP = TerrainHeight(pr, P);
            const double zQ = TerrainHeight(pr, Q);
            // An almost level edge would divide by a difference near zero, and an end already at
            // the bottom level needs no second point beside it.
            if (std::fabs(zQ - zP) < 1.0 || std::fabs(bottomLevel - zP) < 1.0 ||
                std::fabs(bottomLevel - zQ) < 1.0)
                continue;
            // Heights 0 and -400 with a bottom level of -100 give s = 0.25, a quarter of the way
            // along.
            const double s = (bottomLevel - zP) / (zQ - zP);
            if (s > 0.0 && s < 1.0)
                linkPoints.AddPoint(P.x + (Q.x - P.x) * s, P.y + (Q.y - P.y) * s,
                                    kPriorityCrossing);
        }
    }
}

// Inserts into each loop the link points that lie on its edges. Afterwards two regions along the
// same line have the same points on it, even where only one of them had a corner. The crossings
// must be in the table first, or the loops would miss them.
void MDSiteAnalysis::RefineLoops() {
    AddIntersectionPoints();
    std::uint32_t cursor = 0;
    for (int rs = NextIndex(cursor); rs >= 0; rs = NextIndex(cursor)) {
        MDSiteRegion* R = GetRegion(rs);
        std::vector<std::int32_t>& loop = R->loop;
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const int pi = loop[i];
            const int qi = loop[(i + 1) % loop.size()];
            const MDLinkPoint* p = linkPoints.GetPoint(pi);
            const MDLinkPoint* q = linkPoints.GetPoint(qi);
            if (!p || !q)
                continue;
            const MDPoint2D P{p->x, p->y}, Q{q->x, q->y};
            std::vector<std::pair<double, int>> hits;
            int kc = 0;
            for (int k = linkPoints.NextIndex(kc); k >= 0; k = linkPoints.NextIndex(kc)) {
                if (k == pi || k == qi)
                    continue;
                double t = 0.0;
                const double d = PointSegmentDistance(linkPoints.GetPosition(k), P, Q, false,
                                                      nullptr, &t, nullptr);
                // The ends themselves are left out, as they are in the loop already.
                if (d <= kSiteLinkTolerance && t > 0.0 && t < 1.0)
                    hits.emplace_back(t, k);
            }
            // Insertion has to follow the direction of the edge: hits at 0.7 and 0.2 go in as 0.2,
            // then 0.7, or the loop would double back.
            std::stable_sort(hits.begin(), hits.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t h = 0; h < hits.size(); ++h)
                loop.insert(loop.begin() + static_cast<std::ptrdiff_t>(i + 1 + h), hits[h].second);
            // Steps over the inserted points, so the next round begins at the old end of this
            // edge.
            i += hits.size();
        }
        std::vector<std::vector<int>> parts;
        SplitLoopAtDoubledEdges(&parts, loop);
        // A loop of which the split leaves nothing has no region to stand for, so it is removed.
        if (parts.empty()) {
            RemoveRegionAt(rs);
            continue;
        }
        // The first part stays under the old index; the others become new regions with the same
        // head and holes.
        loop = parts[0];
        for (std::size_t k = 1; k < parts.size(); ++k) {
            auto copy = std::make_unique<MDSiteRegion>(*GetRegion(rs));
            copy->loop = parts[k];
            AddRegion(std::move(copy));
        }
    }
}

// Entry i of each array belongs to the edge from loop point i to the next, the last one closing
// the loop. -1 stands for no neighbour and no source edge.
void MDSiteAnalysis::ResetEdgeData() {
    std::uint32_t cursor = 0;
    while (MDSiteRegion* r = NextRegion(cursor)) {
        const std::size_t n = r->loop.size();
        r->neighbours.assign(n, -1);
        r->edgeFlags.assign(n, 0);
        r->sourceEdges.assign(n, -1);
    }
}

// A neighbour runs the shared edge the other way: 4 to 7 here matches 7 to 4 there. This compares
// indexes, not positions, so it relies on the refined loops. The first region found is kept, and
// edges without a match stay -1.
void MDSiteAnalysis::FindNeighbours() {
    std::uint32_t cursor = 0;
    for (int as = NextIndex(cursor); as >= 0; as = NextIndex(cursor)) {
        MDSiteRegion* A = GetRegion(as);
        const std::size_t n = A->loop.size();
        for (std::size_t i = 0; i < n; ++i) {
            const int P = A->loop[i];
            const int Q = A->loop[(i + 1) % n];
            std::uint32_t sc = 0;
            for (int ss = NextIndex(sc); ss >= 0 && A->neighbours[i] < 0; ss = NextIndex(sc)) {
                if (ss == as)
                    continue;
                const MDSiteRegion* S = GetRegion(ss);
                const std::size_t m = S->loop.size();
                for (std::size_t j = 0; j < m; ++j) {
                    if (S->loop[j] == Q && S->loop[(j + 1) % m] == P) {
                        A->neighbours[i] = ss;
                        break;
                    }
                }
            }
        }
    }
}

// Gives each edge the index of the outline edge of its own source along which it runs. Edges that
// arose from cutting, away from that outline, keep -1.
void MDSiteAnalysis::MatchSourceEdges() {
    std::uint32_t cursor = 0;
    std::vector<MDPoint2D> outline;
    while (MDSiteRegion* r = NextRegion(cursor)) {
        const int kind = GetObjectTable().GetKind(r->head.source);
        if (kind != MDI_KIND_SITE && kind != MDI_KIND_SITE_REGION)
            continue;
        if (buildup::GetObjectOutline(r->head.source, &outline) <= 0)
            continue;
        const std::size_t n = r->loop.size();
        const std::size_t m = outline.size();
        for (std::size_t i = 0; i < n; ++i) {
            const MDPoint2D P = linkPoints.GetPosition(r->loop[i]);
            const MDPoint2D Q = linkPoints.GetPosition(r->loop[(i + 1) % n]);
            for (std::size_t j = 0; j < m; ++j) {
                const MDPoint2D& a = outline[j];
                const MDPoint2D& b = outline[(j + 1) % m];
                // Both ends are measured against the segment itself, not its endless line. The
                // search does not stop at a match, so the last of several is kept.
                if (PointSegmentDistance(P, a, b, true, nullptr, nullptr, nullptr) < 1.0 &&
                    PointSegmentDistance(Q, a, b, true, nullptr, nullptr, nullptr) < 1.0)
                    r->sourceEdges[i] = static_cast<std::int32_t>(j);
            }
        }
    }
}

// Needs a valid site and the final neighbours. Openings come from the holes of the site itself and
// from the list passed in, and each edge takes a span for every opening that runs along it.
void MDSiteAnalysis::BuildEdges(const std::vector<MDWallOpening>& houseOpenings) {
    const MDObjectTable& table = GetObjectTable();
    std::vector<MDWallOpening> openings;
    for (MdiObjectHandle h : table.Find(site)->children) {
        const auto* hole = table.FindAs<MDHole>(h);
        if (!hole || hole->info.secondHeight < 1.0)
            continue;
        const HoleInfo& i = hole->info;
        // The second height is measured from the first: 90 and 120 make an opening from 90 up to
        // 210.
        openings.push_back(
            {h, i.holeType, i.start, i.end, i.firstHeight + i.secondHeight, i.firstHeight});
    }
    openings.insert(openings.end(), houseOpenings.begin(), houseOpenings.end());
    std::uint32_t cursor = 0;
    while (const MDSiteRegion* r = NextRegion(cursor)) {
        const std::size_t n = r->loop.size();
        for (std::size_t i = 0; i < n; ++i) {
            const MDLinkPoint* p = linkPoints.GetPoint(r->loop[i]);
            const MDLinkPoint* q = linkPoints.GetPoint(r->loop[(i + 1) % n]);
            if (!p || !q)
                continue;
            const MDPoint2D P{p->x, p->y}, Q{q->x, q->y};
            MDSiteEdge e;
            // The edge runs against the loop, so positions along it are measured from the loop's
            // next point.
            e.from = r->loop[(i + 1) % n];
            e.to = r->loop[i];
            e.length = Distance2D(P, Q);
            for (const MDWallOpening& o : openings) {
                double tA = 0.0, tB = 0.0;
                if (PointSegmentDistance(o.first, Q, P, false, nullptr, &tA, nullptr) > 51.0 ||
                    PointSegmentDistance(o.second, Q, P, false, nullptr, &tB, nullptr) > 51.0 ||
                    o.top - o.bottom < 1.0)
                    continue;
                // Fractions become distances from the edge's start: on a length of 400, 0.75 and
                // 0.25 give a span from 100 to 300, and reversed records that the opening's first
                // end is the far one.
                const double s0 = std::min(tA, tB) * e.length;
                const double s1 = std::max(tA, tB) * e.length;
                const double tol = o.holeType < 0 ? 1.0 : 51.0;
                // The part on the edge must be longer than the tolerance. The second test keeps an
                // opening that covers a short edge entirely: from -10 to 60 over an edge of 30 the
                // shared part is only 30, below 51, yet it counts.
                if (!(Clamp(s1, 0.0, e.length) - Clamp(s0, 0.0, e.length) > tol ||
                      (s0 < 0.0 && s1 > e.length)))
                    continue;
                MDSiteEdgeSpan span;
                span.source = o.hole;
                span.type = o.holeType;
                // Ends close to the edge's ends snap to them; others are not clipped. With a
                // tolerance of 51 and a length of 400, -20 becomes 0 but 500 stays 500.
                span.start = (s0 >= -tol && s0 <= tol) ? 0.0 : s0;
                span.end = (s1 - e.length >= -tol && s1 - e.length <= tol) ? e.length : s1;
                span.top = o.top;
                span.bottom = o.bottom;
                span.reversed = tB <= tA ? 1 : 0;
                e.spans.push_back(span);
            }
            // Along an inner edge the neighbour adds the opposite direction from its own loop. The
            // outer rim has nobody to do so, hence both directions are added here.
            const bool outer = i < r->neighbours.size() && r->neighbours[i] == -1;
            if (outer) {
                MDSiteEdge back = e;
                std::swap(back.from, back.to);
                for (MDSiteEdgeSpan& s : back.spans) {
                    // Seen from the other end the span is mirrored: 100 to 250 on a length of 400
                    // becomes 150 to 300. The new start waits in a local because the new end still
                    // needs the old one.
                    const double start = e.length - s.end;
                    s.end = e.length - s.start;
                    s.start = start;
                    s.reversed = s.reversed ? 0 : 1;
                }
                edges.push_back(std::move(e));
                edges.push_back(std::move(back));
            } else {
                edges.push_back(std::move(e));
            }
        }
    }
}

// Links the points along every loop, including the closing edge. It works on the refined loops, so
// the links run between adjacent points and do not jump over one in the middle of a side.
void MDSiteAnalysis::ConnectRegionEdges() {
    std::uint32_t cursor = 0;
    while (const MDSiteRegion* r = NextRegion(cursor)) {
        const std::size_t n = r->loop.size();
        for (std::size_t i = 0; i < n; ++i)
            linkPoints.ConnectBoth(r->loop[i], r->loop[(i + 1) % n]);
    }
}

} // namespace planbase
