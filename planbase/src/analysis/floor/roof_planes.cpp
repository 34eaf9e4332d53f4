// Roof planes over a floor and the skylights of the floor.
#include <algorithm>
#include <cmath>

#include "planbase/analysis/floor_analysis.h"
#include "planbase/object_table.h"

namespace planbase {
namespace {

// True when plane j lies strictly above plane i at the centre of their bounds' overlap.
bool ComparePlaneHeights(const MDRoofPlane& i, const MDRoofPlane& j) {
    MDBounds o;
    if (!IntersectBounds(&o, i.bounds, j.bounds))
        return false;
    // Bounds that merely touch have no common area to compare in, and count as not above.
    if (!(o.minX < o.maxX) || !(o.minY < o.maxY))
        return false;
    const double cx = (o.minX + o.maxX) / 2.0;
    const double cy = (o.minY + o.maxY) / 2.0;
    return PlaneHeight(j.plane, cx, cy) > PlaneHeight(i.plane, cx, cy);
}

// Climbs from the parent upwards, so the object itself is not considered, and gives 0 when the
// chain ends without a house.
MdiObjectHandle HouseAbove(MdiObjectHandle object) {
    const MDObjectTable& table = GetObjectTable();
    for (MdiObjectHandle h = table.GetParent(object); h != 0; h = table.GetParent(h))
        if (table.GetKind(h) == MDI_KIND_HOUSE)
            return h;
    return 0;
}

} // namespace

int MDFloorAnalysis::BuildRoofPlanes(std::vector<MDRoofPlane>& out) {
    const MDObjectTable& table = GetObjectTable();
    std::vector<MDRoofPlane> made;
    // Roof groups under the floor are already in its heights; those under the house are lowered by
    // the floor's elevation. An eave at 560 over a floor at 280 gives z0 = -280 + 560 - 1 = 279.
    const std::pair<MdiObjectHandle, double> owners[] = {{floor, 0.0},
                                                         {HouseAbove(floor), -elevation}};
    for (const auto& [owner, offset] : owners) {
        const MDObject* o = table.Find(owner);
        if (!o)
            continue;
        for (MdiObjectHandle groupHandle : o->children) {
            const MDObject* group = table.Find(groupHandle, MDI_KIND_ROOF_GROUP);
            if (!group)
                continue;
            for (MdiObjectHandle roofHandle : group->children) {
                const auto* roof = table.FindAs<MDRoof>(roofHandle);
                if (!roof || roof->roofOutline.size() < 3)
                    continue;
                std::vector<MDPoint2D> pts = roof->roofOutline;
                const int n = static_cast<int>(pts.size());
                // The slope direction is taken from the left side of the first edge, so the
                // outlines have to turn the same way round. The work is done on a copy.
                if (PolygonOrientation(pts.data(), n) == 1)
                    ReversePolygon(pts.data(), pts.data(), n, 1);
                const double e = roof->info.eaveLevel;
                const double s = roof->info.slope;
                const double w = roof->info.inset;
                const double z0 = offset + e - 1.0;
                const double L = Distance2D(pts[0], pts[1]);
                // The first edge gives the direction of the eave, and one this short cannot be
                // normalised reliably.
                if (L < 1.0)
                    continue;
                const double dx = (pts[1].x - pts[0].x) / L;
                const double dy = (pts[1].y - pts[0].y) / L;
                // The plane passes through z0 on a line parallel to the first edge, shifted by the
                // inset to its left. From there it rises to the left by the slope: with 0.5, a
                // point 100 further in lies 50 higher.
                const MDPoint3D anchor{pts[0].x - dy * w, pts[0].y + dx * w, z0};
                const double k = std::sqrt(s * s + 1.0);
                // The edge direction has length 1, so dividing by k gives a unit normal. Its z
                // part is positive, which means it points up.
                const MDPoint3D nrm{s * dy / k, -s * dx / k, 1.0 / k};
                MDRoofPlane r;
                r.roof = roofHandle;
                r.plane = {nrm.x, nrm.y, nrm.z, -Dot3(nrm, anchor)};
                const double m = std::sqrt(dx * dx + dy * dy + s * s);
                // The horizontal part runs opposite to the rise, and -s is the drop over one unit
                // of it; m makes the vector a unit one.
                r.downhill = {dy / m, -dx / m, -s / m};
                GetBoundsRect(pts.data(), n, &r.bounds);
                r.outline = std::move(pts);
                made.push_back(std::move(r));
            }
        }
    }
    // A stable insertion sort: the height comparison is not a strict order over all planes (it
    // only compares planes that overlap), so the library sorts are no safe choice.
    for (std::size_t i = 1; i < made.size(); ++i) {
        // Each plane moves forward past the ones above it and stops at the first that is not, so
        // lower planes come first. Ties and planes without overlap do not move it, which keeps
        // their order.
        MDRoofPlane moving = std::move(made[i]);
        std::size_t j = i;
        for (; j > 0 && ComparePlaneHeights(moving, made[j - 1]); --j)
            made[j] = std::move(made[j - 1]);
        made[j] = std::move(moving);
    }
    const int count = static_cast<int>(made.size());
    // Only the new planes were sorted among themselves; entries already in out stay in front of
    // them.
    for (MDRoofPlane& r : made)
        out.push_back(std::move(r));
    return count;
}

// Looks up the region under each skylight, so the regions and their link points must exist before
// this is called.
int MDFloorAnalysis::BuildSkylights(std::vector<MDSkylightEntry>& out) {
    const MDObjectTable& table = GetObjectTable();
    const MDObject* f = table.Find(floor);
    if (!f)
        return 0;
    // Skylights can hang directly under the floor or under one of its roof groups.
    std::vector<MdiObjectHandle> owners{floor};
    for (MdiObjectHandle child : f->children)
        if (table.GetKind(child) == MDI_KIND_ROOF_GROUP)
            owners.push_back(child);
    int made = 0;
    for (MdiObjectHandle ownerHandle : owners) {
        const MDObject* owner = table.Find(ownerHandle);
        for (MdiObjectHandle h : owner->children) {
            const auto* sky = table.FindAs<MDSkylight>(h);
            if (!sky)
                continue;
            MDSkylightEntry e;
            e.skylight = h;
            e.x = sky->info.origin.x;
            e.y = sky->info.origin.y;
            e.z = sky->info.origin.z;
            const double lu = Length3(sky->info.axisU);
            const double lv = Length3(sky->info.axisV);
            // A zero second axis is skipped like a zero first one.
            if (lu < kGeomEpsilon || lv < kGeomEpsilon)
                continue;
            e.axisU = {sky->info.axisU.x / lu, sky->info.axisU.y / lu, sky->info.axisU.z / lu};
            e.axisV = {sky->info.axisV.x / lv, sky->info.axisV.y / lv, sky->info.axisV.z / lv};
            MDPoint3D n;
            Cross3(&n, e.axisU, e.axisV);
            const double ln = Length3(n);
            // Parallel axes span no plane and so have no normal.
            if (ln < kGeomEpsilon)
                continue;
            n = {n.x / ln, n.y / ln, n.z / ln};
            // Turns the normal down whichever way the two axes are ordered; a horizontal one is
            // left as it is.
            if (n.z > 0.0)
                n = {-n.x, -n.y, -n.z};
            e.normal = n;
            std::uint32_t cursor = 0;
            std::vector<MDPoint2D> loop;
            // The walk does not stop at a hit, so where several regions hold the point, the last
            // slot stays. Without a hit e.region keeps its initial value.
            for (int slot = regions.NextIndex(cursor); slot >= 0;
                 slot = regions.NextIndex(cursor)) {
                const MDFloorRegion* r = regions.Get(slot);
                const MDPoint2D p{e.x, e.y};
                // A cheap test that spares most regions the building of their points. It allows
                // the same margin of 1 as the polygon test.
                if (!PointInBounds(r->bounds, p, 1.0))
                    continue;
                // Also catches the -1 for a loop with a missing link point, whose points must not
                // be used.
                if (GetLoopPoints(r, &loop) < 3)
                    continue;
                if (PointInPolygon(loop.data(), static_cast<int>(loop.size()), p, 1.0) > 0)
                    e.region = slot;
            }
            std::copy(sky->info.frameData.begin(), sky->info.frameData.end(), e.frameData.begin());
            // A skylight without an outline gets the unit square.
            e.outline = sky->outline.empty()
                            ? std::vector<MDPoint2D>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}
                            : sky->outline;
            out.push_back(std::move(e));
            ++made;
        }
    }
    return made;
}

} // namespace planbase
