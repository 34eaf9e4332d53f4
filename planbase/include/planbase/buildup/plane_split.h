// Polygon operations of the build-up beyond the vector toolkit: parallel offset of a planar
// polygon, the split of a polygon by a plane (keeping vertex order and texture coordinates), and
// the clip of a plan polygon set by an inclined plane at a height.
#pragma once

#include <cstdint>
#include <vector>

#include "planbase/buildup/vector3.h"
#include "planbase/polygon_set.h"

namespace planbase::buildup {

// The point P[from] + t (P[to] - P[from]) of a split.
struct MDSplitPoint {
    std::int32_t from = 0;
    std::int32_t to = 0;
    double t = 0.0;
    bool operator==(const MDSplitPoint&) const = default;
};
using MDSplitList = std::vector<MDSplitPoint>;

// Side bits of a split.
constexpr int kSplitPositive = 1;
constexpr int kSplitNegative = 2;

// Moves every edge parallel by distance; positive enlarges a polygon that turns counter-clockwise
// about the normal (its own normal when none is given). 0, or -1 for bad input.
int OffsetPlanarPolygon(MDVector3* out, const MDVector3* in, int n, double distance,
                        const MDVector3* normal);
// Side bits; -1 for an empty polygon. Vertices within the tolerance of the plane go to both lists.
int SplitPolygonByPlane(const std::vector<MDVector3>& polygon, const MDPlane& plane,
                        MDSplitList* positive, MDSplitList* negative, double tolerance);
// out may be the source itself: entries are written in order while later ones still read it.
int BuildSplitPoints(std::vector<MDVector3>* out, const std::vector<MDVector3>& source,
                     const MDSplitList& list);
int BuildSplitCoords(std::vector<MDPoint2>* out, const std::vector<MDPoint2>& source,
                     const MDSplitList& list);
int SplitPolygon(const std::vector<MDVector3>& polygon, const MDPlane& plane,
                 std::vector<MDVector3>* positive, std::vector<MDVector3>* negative,
                 double tolerance);
// Keeps, of every outer contour lifted to height z, what lies on the non-negative side of the
// plane (a band of one unit counts as on it); the holes come back through the intersection with
// the input.
bool ClipPolygonSetByPlane(MDPolygonSet* out, MDPolygonSet& in, double z, const MDPlane& plane);

} // namespace planbase::buildup
