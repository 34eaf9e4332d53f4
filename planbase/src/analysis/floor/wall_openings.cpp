// Holes that lie on a wall edge of a floor region become wall openings with a vertical range.
#include <algorithm>
#include <cmath>

#include "planbase/analysis/floor_analysis.h"
#include "planbase/object_table.h"

namespace planbase {

// Appends one opening for a hole that lies along some wall edge and returns the number of fitting
// parts updated, not the number of openings. The regions and link points must be complete before
// the call, since the holes are matched against them.
int MDFloorAnalysis::CollectWallOpenings(std::vector<MDWallOpening>& openings,
                                         bool withoutElevation) {
    MDObjectTable& table = GetObjectTable();
    const double offset = withoutElevation ? 0.0 : elevation;
    int linked = 0;
    for (MdiObjectHandle parent : {floor, nodeParts, exteriorWall}) {
        const MDObject* p = parent ? table.Find(parent) : nullptr;
        if (!p)
            continue;
        for (MdiObjectHandle h : p->children) {
            const auto* hole = table.FindAs<MDHole>(h);
            if (!hole)
                continue;
            const HoleInfo& info = hole->info;
            const bool relative = info.holeType < 0;
            const double tolerance = relative ? 1.0 : wallTolerance;
            // Collects the highest floor found beside the hole, starting from the base level.
            double raise = baseLevel;
            bool found = false, raised = false;
            std::uint32_t cursor = 0;
            while (const MDFloorRegion* r = regions.Next(cursor)) {
                if (r->header.type == kRoomPorch)
                    continue;
                const std::size_t n = r->loop.size();
                for (std::size_t i = 0; i < n && i < r->edgeFlags.size(); ++i) {
                    if (!(r->edgeFlags[i] & kEdgeWall))
                        continue;
                    // Uses the same direction against the loop as BuildWallEdges.
                    const MDPoint2D from = linkPoints.GetPosition(r->loop[(i + 1) % n]);
                    const MDPoint2D to = linkPoints.GetPosition(r->loop[i]);
                    double t1 = 0.0, t2 = 0.0, len = 0.0;
                    const double d1 =
                        PointSegmentDistance(info.start, from, to, false, nullptr, &t1, &len);
                    const double d2 =
                        PointSegmentDistance(info.end, from, to, false, nullptr, &t2, nullptr);
                    if (!(d1 <= wallTolerance && d2 <= wallTolerance))
                        continue;
                    const double s1 = Clamp(t1 * len, 0.0, len);
                    const double s2 = Clamp(t2 * len, 0.0, len);
                    // Both ends may be near the edge's line and still lie beyond it, so the
                    // clamped overlap decides.
                    if (!(std::fabs(s1 - s2) > tolerance))
                        continue;
                    // The search goes on after a match, because another region along the same hole
                    // may have a higher floor.
                    found = true;
                    const MDFloorRegion* far =
                        i < r->neighbours.size() ? regions.Get(r->neighbours[i]) : nullptr;
                    // Floors count only if at least one side is not at the base. With a base of 0
                    // and floors at 0 and 15, the raise becomes 15.
                    if (!(r->header.flags & kHeaderFloorAtBase) ||
                        (far && !(far->header.flags & kHeaderFloorAtBase))) {
                        raise = std::max({raise, r->header.floorLevel,
                                          far ? far->header.floorLevel : baseLevel});
                        raised = true;
                    }
                }
            }
            // A hole that runs along no wall yields no opening.
            if (!found)
                continue;
            const double base = raised ? raise : 0.0;
            double top = 0.0, bottom = 0.0;
            // Type 0 fills the storey, type 1 runs from its own bottom to the storey's top, and
            // types 2 and 3 have a height of their own. A relative hole on a base of 15 with
            // heights 90 and 120 spans 105 to 225. Other types are passed over.
            switch (info.holeType & 0xFF) {
            case 0:
                bottom = baseLevel;
                top = topLevel;
                break;
            case 1:
                top = topLevel;
                bottom = relative ? base + info.firstHeight : info.firstHeight;
                break;
            case 2:
            case 3:
                bottom = info.firstHeight + (relative ? base : 0.0);
                top = bottom + info.secondHeight;
                break;
            default:
                continue;
            }
            if (top - bottom < 1.0)
                continue;
            openings.push_back(
                {h, info.holeType, info.start, info.end, top + offset, bottom + offset});
            if (auto* part = table.FindAs<MDFileParts>(info.fittingParts)) {
                // The part gets the bottom level without the offset, even when the opening itself
                // was stored with the elevation.
                part->info.head.openingBottom = bottom;
                part->info.head.openingFlag = 0;
                ++linked;
            }
        }
    }
    return linked;
}

} // namespace planbase
