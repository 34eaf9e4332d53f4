// A coved ceiling raises the middle of a region's ceiling level by level: each level sets the
// outline back from the walls with a horizontal band and rises with a (possibly leaning) face;
// the raised top closes it. Steps run only along edges where the region meets another surface.
#include <cmath>
#include <cstring>

#include "planbase/buildup/ceilings.h"
#include "planbase/buildup/support.h"
#include "planbase/buildup/texture_coords.h"
#include "planbase/mdi.h"
#include "planbase/object_table.h"

namespace planbase::buildup {

namespace {
const double kMinIncline = kPi / 180.0;
const double kMaxIncline = 85.0 * kPi / 180.0;
const double kMitreLimit = std::cos(89.9 * kPi / 180.0);

struct CovedLevel {
    double setBack = 0.0;
    double rise = 0.0;
    double incline = 0.0;
    std::int32_t bandSlot = 0;
    std::int32_t riserSlot = 0;
};

std::vector<CovedLevel> ReadLevels(MdiObjectHandle coved) {
    std::vector<CovedLevel> out;
    const std::int32_t n = Mdi_GetCovedCeilingLevels(coved, nullptr);
    if (n <= 0)
        return out;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(n) * MDI_SIZE_COVED_CEILING_LEVEL);
    if (Mdi_GetCovedCeilingLevels(coved, raw.data()) != n)
        return out;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::uint8_t* p = raw.data() + static_cast<std::size_t>(i) * 32;
        CovedLevel l;
        std::memcpy(&l.setBack, p, 8);
        std::memcpy(&l.rise, p + 8, 8);
        std::memcpy(&l.incline, p + 16, 8);
        std::memcpy(&l.bandSlot, p + 24, 4);
        std::memcpy(&l.riserSlot, p + 28, 4);
        out.push_back(l);
    }
    return out;
}

// 0 where the region continues into the same ceiling (a region of the same room under the same
// ceiling owner, whatever its floor level), 1 where it meets anything else. Where another owner's
// ceiling takes over, this one ends there and steps down to it.
double EdgeWeight(const MDFloorRegion& r, const MDFloorRegion* other) {
    if (other && other->header.ceilingObject != r.header.ceilingObject)
        return 1.0;
    double separation = 1.0;
    CompareFloorRegions(&r, other, &separation, nullptr);
    return separation;
}

// Region outlines run counter-clockwise.
MDPoint2 Inward(const MDPoint2& d) {
    return {-d.y, d.x};
}

// Per corner the direction that moves each edge inwards by its weight for a set-back of 1.
std::vector<MDPoint2> CornerOffsets(const MDOutline& pts, const std::vector<double>& w,
                                    const std::vector<MDPoint2>& dir) {
    const std::size_t n = pts.size();
    std::vector<MDPoint2> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t prev = (i + n - 1) % n;
        const double w1 = w[prev], w2 = w[i];
        if (w1 < kDblEpsilon && w2 < kDblEpsilon)
            continue;
        const MDPoint2 d1 = dir[prev], d2 = dir[i];
        const MDPoint2 n1 = Inward(d1), n2 = Inward(d2);
        const double c1 = d2.x * n1.x + d2.y * n1.y;
        const double c2 = d1.x * n2.x + d1.y * n2.y;
        if (std::fabs(c1) >= kMitreLimit && std::fabs(c2) >= kMitreLimit)
            out[i] = {d2.x * w1 / c1 + d1.x * w2 / c2, d2.y * w1 / c1 + d1.y * w2 / c2};
        else
            out[i] = n1;
    }
    return out;
}

// A level band lies flat, so it takes the plan projection (kind 5): the kind of a face looking
// along y would give all its corners one v and smear the texture across the band.
void AddQuad(MDFaceGroup& g, std::vector<MDVector3> quad, const MDVector3& normal,
             const MDVector3& up, bool box) {
    std::vector<MDPoint2> uv(4);
    const TextureRecord& unit = GetDefaultTextureRecord();
    const int got =
        box ? ProjectBoxTextureCoords(quad.data(), 4, unit, uv.data(), {}, 5, 0.0, 2)
            : ProjectTextureCoordsRotated(quad.data(), 4, unit, uv.data(), {}, normal, up, 0.0, 0);
    if (got != 4)
        uv.assign(4, {});
    g.AddPolygon(quad);
    g.texCoords.insert(g.texCoords.end(), uv.begin(), uv.end());
}
} // namespace

void BuildCovedCeiling(const MDFloorAnalysis& a, int index, CeilingFaceList& list) {
    const MDFloorRegion* r = a.regions.Get(index);
    if (!r)
        return;
    const MdiObjectHandle owner = r->header.ceilingObject;
    if (!GetObjectTable().FindAs<MDCovedCeiling>(owner))
        return;
    MDOutline pts;
    a.GetLoopPoints(r, &pts);
    const std::size_t n = pts.size();
    if (n <= 2 || r->loop.size() != n)
        return;
    std::vector<double> weight(n);
    std::vector<MDPoint2> dir(n);
    for (std::size_t i = 0; i < n; ++i) {
        const MDFloorRegion* other =
            i < r->neighbours.size() ? a.regions.Get(r->neighbours[i]) : nullptr;
        weight[i] = EdgeWeight(*r, other);
        MDPoint2 d{pts[(i + 1) % n].x - pts[i].x, pts[(i + 1) % n].y - pts[i].y};
        Normalize2D(&d);
        dir[i] = d;
    }
    const std::vector<MDPoint2> offset = CornerOffsets(pts, weight, dir);
    auto at = [&](std::size_t i, double s, double z) {
        return LiftPoint(PointAlong(offset[i % n], s, pts[i % n]), z);
    };
    const double base = r->header.ceilingLevel;
    double S = 0.0, R = 0.0;
    for (const CovedLevel& l : ReadLevels(owner)) {
        const double H = base + R;
        if (std::fabs(l.setBack) >= 1.0) {
            MDFaceGroup& g = CeilingGroup(list, owner, l.bandSlot ? l.bandSlot : 51, 0, 0);
            for (std::size_t i = 0; i < n; ++i)
                if (weight[i] >= 0.5)
                    AddQuad(g,
                            {at(i, S, H), at(i, S + l.setBack, H), at(i + 1, S + l.setBack, H),
                             at(i + 1, S, H)},
                            {}, {}, true);
            S += l.setBack;
        }
        if (std::fabs(l.rise) >= 1.0) {
            const double lean = std::fabs(l.incline);
            const double top =
                (lean >= kMinIncline && lean <= kMaxIncline) ? S + l.rise * std::tan(l.incline) : S;
            MDFaceGroup& g = CeilingGroup(list, owner, l.riserSlot ? l.riserSlot : 51, 0, 0);
            for (std::size_t i = 0; i < n; ++i) {
                if (weight[i] < 0.5)
                    continue;
                const MDPoint2 in = Inward(dir[i]);
                AddQuad(g,
                        {at(i, S, H), at(i, top, H + l.rise), at(i + 1, top, H + l.rise),
                         at(i + 1, S, H)},
                        {in.x, in.y, 0.0}, {0.0, 0.0, 1.0}, false);
            }
            S = top;
        }
        R += l.rise;
    }
    MDOutline raised(n);
    for (std::size_t i = 0; i < n; ++i)
        raised[i] = PointAlong(offset[i], S, pts[i]);
    const MDPlane plane = TranslatePlane(RegionCeilingPlane(r->header), {0.0, 0.0, R});
    std::vector<MDOutline> holes;
    if (!a.skylights.empty())
        ClipBySlopeCeilings({raised}, &holes, a.skylights, plane, index, list);
    // Merging would round the set-back outline away from the rising faces' upper edges.
    std::vector<MDVector3> face;
    std::vector<std::int32_t> counts;
    std::vector<std::uint8_t> flags;
    if (TessellateOutlines(&raised, 1, holes.data(), static_cast<int>(holes.size()), &face, &counts,
                           &flags, true, &plane, !holes.empty()) <= 0)
        return;
    MDFaceGroup& g = CeilingGroup(list, owner, 50, 0, 0);
    std::vector<MDPoint2> uv(face.size());
    ProjectTextureCoordsRotated(face.data(), static_cast<int>(face.size()),
                                GetDefaultTextureRecord(), uv.data(), {},
                                {plane.a, plane.b, plane.c}, {0, 1, 0}, 0.0, 0);
    g.AddPolygons(face, counts, flags);
    g.texCoords.insert(g.texCoords.end(), uv.begin(), uv.end());
}

} // namespace planbase::buildup
