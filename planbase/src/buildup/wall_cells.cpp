/*
 * Builds the pieces of a wall in its own plane, with x along the wall and h upward: a sloped plane
 * becomes a line on the wall face, a rectangular cell is cut by that line, holes are cut out of
 * the cell, and the strips running into the depth are made. The outline comes first, as the mesh
 * is built from it. Outline corners carry a slope mark, which the strips use to follow a second
 * line at the back. Pieces with an area below 1 are dropped throughout.
 */
#include "wall_cells.h"

#include <algorithm>
#include <cmath>

#include "planbase/buildup/tessellate.h"
#include "planbase/polygon_set.h"

namespace planbase::buildup {

namespace {
constexpr double kOnLine = 0.01;
// Indexed by the side that starts at corner i of the rectangle, so openSides = 5 opens right (4)
// and left (1).
constexpr std::uint8_t kSideBits[4] = {8, 4, 2, 1}; // bottom, right, top, left

double SegmentDistance(const MDPoint2& p, const MDPoint2& a, const MDPoint2& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    // A segment without length keeps t = 0, which gives the distance to a. The clamp below makes
    // points beyond an end measure to that end.
    double t = l2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Yields twice the area, so the limit of 2.0 used by the callers means an area of 1.
double Area2(const std::vector<MDVector3>& poly) {
    MDVector3 n;
    return PolygonNormal(&n, poly.data(), static_cast<int>(poly.size()));
}
} // namespace

// Meets the plane with the wall face that lies distance to the right of dir, giving the height m *
// x + k along the wall. The stored line is scaled so that its value is the distance above the
// slope: z = 2.5 gives (0, 1, -2.5). dir must have unit length for x to be a true length.
MDSlopeLine FaceLineOfPlane(const MDPlane& plane, const MDPoint2& start, const MDPoint2& dir,
                            double distance) {
    MDSlopeLine line;
    if (std::fabs(plane.c) < kDblEpsilon)
        return line;
    const double px = start.x + distance * dir.y, py = start.y - distance * dir.x;
    const double m = -(plane.a * dir.x + plane.b * dir.y) / plane.c;
    const double k = -(plane.a * px + plane.b * py + plane.d) / plane.c;
    const double l = std::hypot(m, 1.0);
    line = {-m / l, 1.0 / l, -k / l, true};
    return line;
}

// Cuts the cell at the line and reports whether enough is left. out is written only on success.
// Entry i of open describes the side from vertex i to the next, and this pairing has to survive
// the clipping.
bool BuildCellOutline(double x0, double y0, double x1, double y1, std::uint8_t openSides,
                      bool topCell, const MDSlopeLine& line, MDCellOutline* out) {
    std::vector<MDCellVertex> v{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    std::vector<bool> open(4);
    for (int i = 0; i < 4; ++i)
        open[i] = (openSides & kSideBits[i]) != 0;
    if (line.active) {
        if (std::fabs(line.b) < kDblEpsilon)
            return false;
        // Top corners below the line are raised to it, so the topmost cell reaches the slope
        // instead of ending flat beneath it: with the line at 3.0, a corner at 2.5 moves to 3.0.
        if (topCell)
            for (int i = 2; i < 4; ++i)
                if (line.Value(v[i].x, v[i].h) < 0.0) {
                    v[i].h = line.HeightAt(v[i].x);
                    v[i].slope = true;
                }
        // Keep what lies below the line; the cut runs along it as an open top side.
        std::vector<MDCellVertex> kept;
        std::vector<bool> keptOpen;
        const std::size_t n = v.size();
        for (std::size_t i = 0; i < n; ++i) {
            const MDCellVertex& a = v[i];
            const MDCellVertex& b = v[(i + 1) % n];
            const double fa = line.Value(a.x, a.h), fb = line.Value(b.x, b.h);
            const bool ina = fa <= kOnLine, inb = fb <= kOnLine;
            auto crossing = [&] {
                // fa and fb lie on different sides of kOnLine, so the divisor is not zero. fa = 2
                // and fb = -6 give t = 0.25.
                const double t = fa / (fa - fb);
                return MDCellVertex{a.x + (b.x - a.x) * t, a.h + (b.h - a.h) * t, true};
            };
            if (ina) {
                MDCellVertex kv = a;
                kv.slope = kv.slope || std::fabs(fa) <= kOnLine;
                kept.push_back(kv);
                keptOpen.push_back(open[i]);
                if (!inb) {
                    // Leaving the kept area, the new vertex starts the cut itself, which is open.
                    // On coming back in, the crossing starts the rest of side i and takes that
                    // side's flag.
                    kept.push_back(crossing());
                    keptOpen.push_back(true);
                }
            } else if (inb) {
                kept.push_back(crossing());
                keptOpen.push_back(open[i]);
            }
        }
        v = std::move(kept);
        open = std::move(keptOpen);
    }
    if (v.size() < 3)
        return false;
    std::vector<MDVector3> poly;
    for (const MDCellVertex& c : v)
        poly.push_back({c.x, 0.0, c.h});
    if (Area2(poly) < 2.0)
        return false;
    out->vertices = std::move(v);
    out->open = std::move(open);
    return true;
}

// Appends the cell's faces at y = 0, less the holes. The final result looks at the whole of
// counts, so it speaks for this cell only if counts comes in empty.
bool BuildCellMesh(const MDCellOutline& outline, const std::vector<MDHoleCut>& holes,
                   std::vector<MDVector3>* points, std::vector<std::int32_t>* counts,
                   std::vector<MDCellEdge>* holeEdges) {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    std::vector<MDPoint2> ring;
    for (const MDCellVertex& c : outline.vertices) {
        ring.push_back({c.x, c.h});
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.h);
        maxY = std::max(maxY, c.h);
    }
    std::vector<const MDHoleCut*> cutting;
    // A hole counts only if its box overlaps the cell's by at least 1 both ways. A cell from 0 to
    // 100 ignores a hole starting at 99.5.
    for (const MDHoleCut& h : holes)
        if (std::min(maxX, h.maxX) - std::max(minX, h.minX) >= 1.0 &&
            std::min(maxY, h.maxY) - std::max(minY, h.minY) >= 1.0)
            cutting.push_back(&h);
    // An uncut cell stays a single polygon and is not triangulated.
    if (cutting.empty()) {
        for (const MDPoint2& q : ring)
            points->push_back({q.x, 0.0, q.y});
        counts->push_back(static_cast<std::int32_t>(ring.size()));
        return true;
    }
    // Holes may reach over the cell's sides, so the cell is cut by them as sets first and each
    // piece that is left triangulated with the holes inside it.
    MDPolygonSet rest, cut;
    rest.AddContour(ring.data(), static_cast<int>(ring.size()), false);
    for (const MDHoleCut* h : cutting) {
        cut.Free();
        cut.AddContour(h->points.data(), static_cast<int>(h->points.size()), false);
        rest.Difference(cut);
    }
    // The holes cover the whole cell, so no face is left.
    if (rest.IsEmpty())
        return false;
    const int contours = rest.GetContourCount();
    std::vector<MDVector3> outer;
    std::vector<std::vector<MDVector3>> inner;
    // Triangulates the piece gathered so far with its holes, then empties both lists for the next.
    // It does nothing while outer is empty, as at the first contour.
    auto flush = [&] {
        if (outer.size() >= 3) {
            std::vector<MDVector3> pts;
            std::vector<std::int32_t> cs;
            if (TriangulateWithHoles(outer, inner, &pts, &cs, nullptr) > 0) {
                std::size_t base = 0;
                for (std::int32_t c : cs) {
                    const std::vector<MDVector3> tri(pts.begin() + base, pts.begin() + base + c);
                    // Moved on before the size test, so a dropped sliver does not shift the
                    // triangles after it.
                    base += static_cast<std::size_t>(c);
                    if (Area2(tri) < 2.0)
                        continue;
                    points->insert(points->end(), tri.begin(), tri.end());
                    counts->push_back(c);
                }
            }
        }
        outer.clear();
        inner.clear();
    };
    for (int k = 0; k < contours; ++k) {
        const MDContourInfo info = rest.GetContourInfo(k);
        // A new outer contour closes the piece before it. Hole contours are credited to the last
        // outer one, so this relies on the set listing them after it.
        if (!info.hole)
            flush();
        std::vector<MDVector3>& target = info.hole ? inner.emplace_back() : outer;
        for (int i = 0; i < info.count; ++i)
            target.push_back({info.points[i].x, 0.0, info.points[i].y});
        // Sides that do not lie on the cell's own outline were made by a hole.
        for (int i = 0; i < info.count; ++i) {
            const MDPoint2& a = info.points[i];
            const MDPoint2& b = info.points[(i + 1) % info.count];
            bool onOutline = false;
            for (std::size_t j = 0; j < ring.size() && !onOutline; ++j) {
                const MDPoint2& p = ring[j];
                const MDPoint2& q = ring[(j + 1) % ring.size()];
                // Both ends must lie near the same side of the ring. An edge running from one side
                // across to another therefore counts as made by a hole.
                onOutline = SegmentDistance(a, p, q) <= 2 * kOnLine &&
                            SegmentDistance(b, p, q) <= 2 * kOnLine;
            }
            if (!onOutline && holeEdges)
                holeEdges->push_back({a, b});
        }
    }
    // The last piece has no following contour to close it.
    flush();
    return !counts->empty();
}

// Makes the strip that runs from edge v to n at the front back to the given depth. The shifts move
// the rear corners along the wall, and sloped corners take their rear height from backLine, so the
// strip follows the slope there.
bool MakeReveal(const MDCellVertex& v, const MDCellVertex& n, double depth, double shiftFrom,
                double shiftTo, const MDSlopeLine& backLine, MDReveal* out) {
    const double mx = v.x + shiftFrom, nx = n.x + shiftTo;
    const double mh = (v.slope && backLine.active) ? backLine.HeightAt(mx) : v.h;
    const double nh = (n.slope && backLine.active) ? backLine.HeightAt(nx) : n.h;
    out->quad = {{n.x, 0.0, n.h}, {v.x, 0.0, v.h}, {mx, depth, mh}, {nx, depth, nh}};
    if (Area2(out->quad) < 2.0)
        return false;
    const double dx = n.x - v.x, dh = n.h - v.h;
    // The side comes from the edge's main direction on an outline that runs counterclockwise: left
    // to right is the bottom, upward is the right. From (0, 0) to (4, 0), dx = 4 gives the bottom.
    // Equal amounts count as horizontal.
    if (std::fabs(dx) >= std::fabs(dh))
        out->side = dx > 0.0 ? kRevealBottom : kRevealTop;
    else
        out->side = dh < 0.0 ? kRevealLeft : kRevealRight;
    return true;
}

} // namespace planbase::buildup
