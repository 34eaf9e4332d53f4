#include "tessellate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace meshutil {
namespace {

// Twice the signed area of the turn p -> q -> r: positive for a left (counter-clockwise) turn.
double Orient(const P2& p, const P2& q, const P2& r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

bool Same(const P2& a, const P2& b) {
    return a.x == b.x && a.y == b.y;
}

double Dist(const P2& a, const P2& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Inclusive of the triangle's edges; works for either winding.
bool InTriangle(const P2& a, const P2& b, const P2& c, const P2& p) {
    const double d1 = Orient(a, b, p);
    const double d2 = Orient(b, c, p);
    const double d3 = Orient(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// A turn too flat to make a triangle of.
bool Flat(const P2& p, const P2& q, const P2& r) {
    const double l1 = Dist(p, q);
    const double l2 = Dist(q, r);
    if (l1 == 0.0 || l2 == 0.0)
        return true;
    return std::fabs(Orient(p, q, r)) <= 1e-12 * l1 * l2;
}

Ring2 Oriented(const Ring2& ring, bool ccw) {
    Ring2 r = ring;
    if ((SignedArea(r.pts) > 0) != ccw) {
        std::reverse(r.pts.begin(), r.pts.end());
        std::reverse(r.ids.begin(), r.ids.end());
    }
    return r;
}

std::size_t Prev(const Bridged& b, std::size_t i) {
    return (i + b.pts.size() - 1) % b.pts.size();
}
std::size_t Next(const Bridged& b, std::size_t i) {
    return (i + 1) % b.pts.size();
}

// Whether the segment from vertex j towards m starts inside the ring.
bool LocallyInside(const Bridged& b, std::size_t j, const P2& m) {
    const P2& a = b.pts[Prev(b, j)];
    const P2& v = b.pts[j];
    const P2& c = b.pts[Next(b, j)];
    if (Orient(a, v, c) >= 0)
        return Orient(a, v, m) >= 0 && Orient(v, c, m) >= 0;
    return Orient(a, v, m) >= 0 || Orient(v, c, m) >= 0;
}

// The ring vertex that a hole's rightmost vertex m can be joined to (after Eberly): the nearest
// edge hit by a ray towards +x, then the reflex vertex in the way with the smallest angle.
long FindBridge(const Bridged& b, const P2& m) {
    const std::size_t n = b.pts.size();
    double bestX = std::numeric_limits<double>::infinity();
    long edge = -1;
    for (std::size_t i = 0; i < n; ++i) {
        const P2& a = b.pts[i];
        const P2& c = b.pts[Next(b, i)];
        if (a.y == c.y)
            continue;
        if (!((a.y <= m.y && m.y <= c.y) || (c.y <= m.y && m.y <= a.y)))
            continue;
        const double x = a.x + (m.y - a.y) * (c.x - a.x) / (c.y - a.y);
        if (x >= m.x && x < bestX) {
            bestX = x;
            edge = static_cast<long>(i);
        }
    }
    if (edge < 0)
        return -1;
    const std::size_t ia = static_cast<std::size_t>(edge);
    const std::size_t ic = Next(b, ia);
    const P2 hit{bestX, m.y};
    std::size_t p;
    if (Same(hit, b.pts[ia]))
        p = ia;
    else if (Same(hit, b.pts[ic]))
        p = ic;
    else
        p = b.pts[ia].x > b.pts[ic].x ? ia : ic;

    if (!Same(hit, b.pts[p])) {
        const P2 pp = b.pts[p];
        double bestTan = std::numeric_limits<double>::infinity();
        double bestDist = bestTan;
        for (std::size_t j = 0; j < n; ++j) {
            const P2& v = b.pts[j];
            if (j == p || Same(v, pp) || v.x < m.x)
                continue;
            if (Orient(b.pts[Prev(b, j)], v, b.pts[Next(b, j)]) >= 0)
                continue; // not reflex
            if (!InTriangle(m, hit, pp, v))
                continue;
            const double dx = v.x - m.x;
            const double tan =
                dx > 0 ? std::fabs(v.y - m.y) / dx : std::numeric_limits<double>::infinity();
            const double d = Dist(v, m);
            if (tan < bestTan || (tan == bestTan && d < bestDist)) {
                bestTan = tan;
                bestDist = d;
                p = j;
            }
        }
    }
    // A vertex that earlier bridges doubled: take the copy whose corner opens towards m.
    for (std::size_t j = 0; j < n; ++j)
        if (Same(b.pts[j], b.pts[p]) && LocallyInside(b, j, m))
            return static_cast<long>(j);
    return static_cast<long>(p);
}

long NearestVertex(const Bridged& b, const P2& m) {
    long best = -1;
    double bestD = std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j < b.pts.size(); ++j)
        if (const double d = Dist(b.pts[j], m); d < bestD) {
            bestD = d;
            best = static_cast<long>(j);
        }
    return best;
}

} // namespace

double SignedArea(const std::vector<P2>& pts) {
    double s = 0.0;
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        const P2& a = pts[i];
        const P2& b = pts[(i + 1) % n];
        s += a.x * b.y - b.x * a.y;
    }
    return s / 2.0;
}

bool Contains(const std::vector<P2>& ring, const P2& q) {
    bool inside = false;
    const std::size_t n = ring.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const P2& a = ring[i];
        const P2& b = ring[j];
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

Bridged BridgeHoles(const Ring2& outerIn, const std::vector<Ring2>& holesIn) {
    const Ring2 outer = Oriented(outerIn, true);
    Bridged b{outer.pts, outer.ids, std::vector<bool>(outer.pts.size(), true)};
    if (b.pts.size() < 3)
        return b;

    struct Hole {
        Ring2 ring;
        std::size_t rightmost;
    };
    std::vector<Hole> holes;
    for (const Ring2& h : holesIn) {
        if (h.pts.size() < 3)
            continue;
        Hole hole{Oriented(h, false), 0};
        for (std::size_t k = 1; k < hole.ring.pts.size(); ++k) {
            const P2& v = hole.ring.pts[k];
            const P2& r = hole.ring.pts[hole.rightmost];
            if (v.x > r.x || (v.x == r.x && v.y < r.y))
                hole.rightmost = k;
        }
        holes.push_back(std::move(hole));
    }
    // Holes further right first, so that each bridge sees the outline and the holes joined so far.
    std::sort(holes.begin(), holes.end(), [](const Hole& a, const Hole& c) {
        return a.ring.pts[a.rightmost].x > c.ring.pts[c.rightmost].x;
    });

    for (const Hole& h : holes) {
        const P2 m = h.ring.pts[h.rightmost];
        long pi = FindBridge(b, m);
        if (pi < 0)
            pi = NearestVertex(b, m);
        if (pi < 0)
            pi = 0; // no distance to compare: coordinates that are not numbers
        const auto p = static_cast<std::size_t>(pi);
        Bridged out;
        const std::size_t nh = h.ring.pts.size();
        auto push = [&out](const P2& pt, int id, bool boundary) {
            out.pts.push_back(pt);
            out.ids.push_back(id);
            out.boundary.push_back(boundary);
        };
        for (std::size_t k = 0; k < p; ++k)
            push(b.pts[k], b.ids[k], b.boundary[k]);
        push(b.pts[p], b.ids[p], false); // the bridge out to the hole
        for (std::size_t t = 0; t < nh; ++t) {
            const std::size_t k = (h.rightmost + t) % nh;
            push(h.ring.pts[k], h.ring.ids[k], true);
        }
        push(m, h.ring.ids[h.rightmost], false); // the bridge back
        push(b.pts[p], b.ids[p], b.boundary[p]);
        for (std::size_t k = p + 1; k < b.pts.size(); ++k)
            push(b.pts[k], b.ids[k], b.boundary[k]);
        b = std::move(out);
    }
    return b;
}

std::vector<Triangle> Triangulate(const Ring2& outer, const std::vector<Ring2>& holes) {
    std::vector<Triangle> tris;
    Bridged b = BridgeHoles(outer, holes);
    const std::size_t n = b.pts.size();
    if (n < 3)
        return tris;
    std::vector<std::size_t> prev(n), next(n);
    std::vector<bool> boundary = b.boundary;
    for (std::size_t i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    auto unlink = [&](std::size_t c) {
        next[prev[c]] = next[c];
        prev[next[c]] = prev[c];
    };
    auto emit = [&](std::size_t a, std::size_t c, std::size_t d) {
        const std::uint8_t edges =
            static_cast<std::uint8_t>((boundary[a] ? 0 : 1) | (boundary[c] ? 0 : 2) | 4);
        tris.push_back(Triangle{{b.ids[a], b.ids[c], b.ids[d]}, edges});
        boundary[a] = false; // the new edge a -> d is a diagonal
        unlink(c);
    };
    auto isEar = [&](std::size_t a, std::size_t c, std::size_t d) {
        const P2 &pa = b.pts[a], &pc = b.pts[c], &pd = b.pts[d];
        for (std::size_t v = next[d]; v != a; v = next[v]) {
            const P2& pv = b.pts[v];
            if (Same(pv, pa) || Same(pv, pc) || Same(pv, pd))
                continue;
            if (InTriangle(pa, pc, pd, pv))
                return false;
        }
        return true;
    };

    std::size_t remaining = n;
    std::size_t i = 0;
    std::size_t stall = 0;
    while (remaining > 3) {
        const std::size_t a = prev[i], d = next[i];
        if (Flat(b.pts[a], b.pts[i], b.pts[d]) && boundary[a] == boundary[i]) {
            // A straight-through or doubled-back vertex encloses nothing: drop it. One between a
            // bridge and a contour edge stays, so that the contour edge keeps its flag.
            unlink(i);
            --remaining;
            i = a;
            stall = 0;
            continue;
        }
        if (Orient(b.pts[a], b.pts[i], b.pts[d]) > 0 && isEar(a, i, d)) {
            emit(a, i, d);
            --remaining;
            i = d;
            stall = 0;
            continue;
        }
        i = d;
        if (++stall < remaining)
            continue;
        // No ear in a whole round (rounding on a nearly degenerate ring): cut the first convex
        // corner anyway, so that the loop always ends.
        std::size_t v = i;
        bool found = false;
        for (std::size_t k = 0; k < remaining; ++k, v = next[v])
            if (Orient(b.pts[prev[v]], b.pts[v], b.pts[next[v]]) > 0) {
                found = true;
                break;
            }
        if (found) {
            emit(prev[v], v, next[v]);
            i = next[v];
        } else {
            unlink(v);
            i = prev[v];
        }
        --remaining;
        stall = 0;
    }
    const std::size_t a = prev[i], d = next[i];
    if (Orient(b.pts[a], b.pts[i], b.pts[d]) > 0) {
        const std::uint8_t edges = static_cast<std::uint8_t>(
            (boundary[a] ? 0 : 1) | (boundary[i] ? 0 : 2) | (boundary[d] ? 0 : 4));
        tris.push_back(Triangle{{b.ids[a], b.ids[i], b.ids[d]}, edges});
    }
    return tris;
}

} // namespace meshutil
