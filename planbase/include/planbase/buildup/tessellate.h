// Faces handed to the polygon utility library and read back as polygons: one planar polygon
// triangulated with its per-vertex channels, and a flat plan region with holes laid onto a plane.
// Results are appended to the caller's arrays, never replacing what they hold.
#pragma once

#include <cstdint>
#include <vector>

#include "planbase/buildup/vector3.h"

namespace planbase::buildup {

using MDOutline = std::vector<MDPoint2>;

// The number of result faces; 0 for no input or no result vertices, -1 when the library gives no
// result (the outputs are then untouched).
int TriangulatePolygon(const MDVector3* points, const MDVector3* channelA, const MDPoint2* channelB,
                       int n, std::vector<MDVector3>* outPoints, std::vector<MDVector3>* outA,
                       std::vector<MDPoint2>* outB, std::vector<std::int32_t>* outCounts,
                       std::vector<std::uint8_t>* outFlags);

// One planar outline with inner contours cut out and triangulated; the number of faces appended,
// 0 for no outline, -1 when the library gives no result (the outputs are then untouched).
int TriangulateWithHoles(const std::vector<MDVector3>& outline,
                         const std::vector<std::vector<MDVector3>>& holes,
                         std::vector<MDVector3>* outPoints, std::vector<std::int32_t>* outCounts,
                         std::vector<std::uint8_t>* outFlags);

// The number of polygons appended; 0 when nothing is left to tessellate; -1 for a plane with
// |c| < kDblEpsilon or no result. Points are lifted onto the plane (z = 0 without one).
int TessellateOutlines(const MDOutline* outer, int outerCount, const MDOutline* holes,
                       int holeCount, std::vector<MDVector3>* outPoints,
                       std::vector<std::int32_t>* outCounts, std::vector<std::uint8_t>* outFlags,
                       bool reverseOuter, const MDPlane* plane, bool merge);

} // namespace planbase::buildup
