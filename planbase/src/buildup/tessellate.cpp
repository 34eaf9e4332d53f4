/*
 * Turns polygons, outlines with holes and sets of 2D outlines into triangles through the mesh
 * utility library, and appends them to the caller's arrays. The library holds one working state
 * between calls, so each entry point clears it, loads its input, cuts holes where it has them,
 * triangulates, and then reads the result, which clears the state again. Results are positive face
 * counts, 0 where there is nothing to do, and -1 where the library is unavailable, gives no faces
 * or cannot use the plane. Output pointers may be null to skip that array.
 */
#include "planbase/buildup/tessellate.h"

#include <cmath>

#include "meshutil_binding.h"
#include "planbase/polygon_set.h"

namespace planbase::buildup {

namespace {
// Raw result buffers: counts and flags have one entry per face, points and a have three doubles
// per vertex, and b has two.
struct Result {
    std::vector<std::int32_t> counts;
    std::vector<double> points, a, b;
    std::vector<std::uint8_t> flags;
};

// Reads the results after Mut_BeginResult; false when the library reports none.
bool ReadResult(const MeshutilApi& mu, bool withA, bool withB, Result* r) {
    std::int32_t faces = 0;
    // Clearing here as well as after a read means no failed run leaves its state behind for the
    // next caller.
    if (mu.GetPolygonNum(&faces) != 1 || faces < 1) {
        mu.Clear();
        return false;
    }
    std::size_t total = 0;
    // The sizes are asked for face by face first, because the arrays handed to GetPolygons below
    // must already be large enough for all vertices together.
    r->counts.resize(static_cast<std::size_t>(faces));
    for (std::int32_t i = 0; i < faces; ++i) {
        std::int32_t c = 0;
        mu.GetVertexNum(i, &c);
        // A negative count is taken as 0, so it can neither shrink the total nor wrap round when
        // converted to an unsigned size.
        r->counts[i] = std::max(c, 0);
        total += static_cast<std::size_t>(r->counts[i]);
    }
    if (total == 0) {
        // Faces without vertices: nothing to read, and the working state goes as after a read.
        mu.Clear();
        return true;
    }
    r->points.assign(total * 3, 0.0);
    if (withA)
        r->a.assign(total * 3, 0.0);
    if (withB)
        r->b.assign(total * 2, 0.0);
    std::vector<std::int32_t> sources(total), ends(static_cast<std::size_t>(faces));
    r->flags.assign(static_cast<std::size_t>(faces), 0);
    mu.GetPolygons(r->points.data(), nullptr, withA ? r->a.data() : nullptr,
                   withB ? r->b.data() : nullptr, sources.data(), ends.data(), r->flags.data(),
                   nullptr, nullptr);
    mu.Clear();
    return true;
}

// Takes the doubles in threes. The test i + 2 < size ignores an incomplete triple at the end and
// also copes with an empty vector.
void AppendPoints(std::vector<MDVector3>* out, const std::vector<double>& v) {
    if (!out)
        return;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3)
        out->push_back({v[i], v[i + 1], v[i + 2]});
}

// Triangulates the faces given to the library and appends them; their number, or -1 when the
// library gives none.
int TriangulateAndAppend(const MeshutilApi& mu, std::vector<MDVector3>* outPoints,
                         std::vector<std::int32_t>* outCounts,
                         std::vector<std::uint8_t>* outFlags) {
    // The order is fixed: triangulate, open the result, then read it. The caller must have loaded
    // its faces and cut its holes before this point.
    mu.Triangulate();
    mu.BeginResult();
    Result r;
    if (!ReadResult(mu, false, false, &r))
        return -1;
    AppendPoints(outPoints, r.points);
    if (outCounts)
        outCounts->insert(outCounts->end(), r.counts.begin(), r.counts.end());
    if (outFlags)
        outFlags->insert(outFlags->end(), r.flags.begin(), r.flags.end());
    return static_cast<int>(r.counts.size());
}

// Solves a*x + b*y + c*z + d = 0 for z. For {0, 0, 1, -5} this gives -5 / -1 = 5 at each x and y.
// c must not be 0, which TessellateOutlines checks before it lifts anything.
double LiftZ(const MDPlane& p, double x, double y) {
    return (p.a * x + p.b * y + p.d) / (-p.c);
}
} // namespace

// Triangulates one polygon and carries up to two extra values per vertex, channelA and channelB,
// so that vertices in the result keep matching ones. Each extra output is filled only when its
// input channel was given too.
int TriangulatePolygon(const MDVector3* points, const MDVector3* channelA, const MDPoint2* channelB,
                       int n, std::vector<MDVector3>* outPoints, std::vector<MDVector3>* outA,
                       std::vector<MDPoint2>* outB, std::vector<std::int32_t>* outCounts,
                       std::vector<std::uint8_t>* outFlags) {
    if (n <= 0 || !points)
        return 0;
    const MeshutilApi* mu = Meshutil();
    if (!mu)
        return -1;
    mu->Clear();
    // Points are passed as a bare run of doubles starting at the first x, so MDVector3 and
    // MDPoint2 must hold nothing but their coordinates, without padding.
    mu->SetPolygon(n, &points[0].x, nullptr, channelA ? &channelA[0].x : nullptr,
                   channelB ? &channelB[0].x : nullptr, nullptr, channelA ? 1 : 0);
    mu->Triangulate();
    mu->BeginResult();
    Result r;
    if (!ReadResult(*mu, channelA != nullptr, channelB != nullptr, &r))
        return -1;
    // Faces without vertices count as no result here, and nothing is appended.
    // TriangulateAndAppend, in contrast, would append their zero counts and return their number.
    if (r.points.empty())
        return 0;
    AppendPoints(outPoints, r.points);
    if (outA && channelA)
        AppendPoints(outA, r.a);
    if (outB && channelB)
        for (std::size_t i = 0; i + 1 < r.b.size(); i += 2)
            outB->push_back({r.b[i], r.b[i + 1]});
    if (outCounts)
        outCounts->insert(outCounts->end(), r.counts.begin(), r.counts.end());
    if (outFlags)
        outFlags->insert(outFlags->end(), r.flags.begin(), r.flags.end());
    return static_cast<int>(r.counts.size());
}

int TriangulateWithHoles(const std::vector<MDVector3>& outline,
                         const std::vector<std::vector<MDVector3>>& holes,
                         std::vector<MDVector3>* outPoints, std::vector<std::int32_t>* outCounts,
                         std::vector<std::uint8_t>* outFlags) {
    if (outline.size() < 3)
        return 0;
    const MeshutilApi* mu = Meshutil();
    if (!mu)
        return -1;
    mu->Clear();
    mu->SetOption(0);
    mu->SetOutline(static_cast<std::int32_t>(outline.size()), &outline[0].x, nullptr, nullptr,
                   nullptr, nullptr, nullptr);
    // A hole with fewer than three points encloses no area and is passed over, while the others
    // are still cut.
    for (const std::vector<MDVector3>& h : holes)
        if (h.size() >= 3)
            mu->AddHole(static_cast<std::int32_t>(h.size()), &h[0].x);
    // Must follow the last AddHole and come before the triangulation, so that the triangles leave
    // the holes open.
    mu->CutHoles();
    return TriangulateAndAppend(*mu, outPoints, outCounts, outFlags);
}

// Works in two stages: the outlines are gathered as they stand or merged as sets, then lifted onto
// the plane and triangulated as one region with holes. Without merge, the caller is responsible
// for outlines that do not overlap.
int TessellateOutlines(const MDOutline* outer, int outerCount, const MDOutline* holes,
                       int holeCount, std::vector<MDVector3>* outPoints,
                       std::vector<std::int32_t>* outCounts, std::vector<std::uint8_t>* outFlags,
                       bool reverseOuter, const MDPlane* plane, bool merge) {
    if (!outer || outerCount <= 0)
        return 0;
    // Without a plane the result lies at z = 0.
    MDPlane p{0.0, 0.0, 1.0, 0.0};
    if (plane) {
        // A plane with c near 0 stands upright, so x and y do not determine a height on it.
        if (std::fabs(plane->c) < kDblEpsilon)
            return -1;
        p = *plane;
    }
    std::vector<MDOutline> outerList, holeList;
    if (!merge) {
        outerList.assign(outer, outer + outerCount);
        if (holes && holeCount > 0)
            holeList.assign(holes, holes + holeCount);
    } else {
        // The outer outlines are united before holes are taken away, so a hole also cuts where
        // outlines overlap. Subtracting earlier would let a later outline fill the hole again.
        MDPolygonSet set, one;
        for (int i = 0; i < outerCount; ++i) {
            one.Assign(outer[i].data(), static_cast<int>(outer[i].size()), false);
            set.Union(one);
        }
        for (int i = 0; holes && i < holeCount; ++i) {
            one.Assign(holes[i].data(), static_cast<int>(holes[i].size()), false);
            set.Difference(one);
        }
        if (set.IsEmpty())
            return 0;
        const int contours = set.GetContourCount();
        for (int c = 0; c < contours; ++c) {
            const MDContourInfo info = set.GetContourInfo(c);
            // The points are copied out, as set ends with this branch while the lists are used
            // further down.
            MDOutline pts(info.points, info.points + info.count);
            (info.hole ? holeList : outerList).push_back(std::move(pts));
        }
    }
    if (outerList.empty())
        return 0;
    const MeshutilApi* mu = Meshutil();
    if (!mu)
        return -1;
    // Reversing changes only the order of the points, and so the side the face looks to: with four
    // points, entry 0 is read from index 3. Holes keep their given direction.
    auto lift = [&](const MDOutline& o, bool reverse) {
        const std::size_t n = o.size();
        std::vector<double> buf(n * 3);
        for (std::size_t i = 0; i < n; ++i) {
            const MDPoint2& q = o[reverse ? n - 1 - i : i];
            buf[3 * i] = q.x;
            buf[3 * i + 1] = q.y;
            buf[3 * i + 2] = LiftZ(p, q.x, q.y);
        }
        return buf;
    };
    mu->Clear();
    for (std::size_t k = 0; k < outerList.size(); ++k) {
        const std::vector<double> buf = lift(outerList[k], reverseOuter);
        const auto n = static_cast<std::int32_t>(outerList[k].size());
        // The first outline starts the region and later ones join it. The region has to be built
        // and ended before holes are added.
        if (k == 0)
            mu->SetRegionOutline(n, buf.data(), nullptr, nullptr, nullptr, nullptr, nullptr);
        else
            mu->AddRegionContour(n, buf.data(), nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    mu->BuildRegion();
    mu->EndRegion();
    if (!holeList.empty()) {
        for (const MDOutline& h : holeList) {
            const std::vector<double> buf = lift(h, false);
            mu->AddHole(static_cast<std::int32_t>(h.size()), buf.data());
        }
        mu->SetOption(0);
        mu->CutHoles();
    }
    return TriangulateAndAppend(*mu, outPoints, outCounts, outFlags);
}

} // namespace planbase::buildup
