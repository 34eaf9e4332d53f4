// QW_MAIN: the smooth curve of a sweep shape's route between two of its points, evaluated by the
// engine from the point before, the two end points and the point after, and drawn in an
// orthographic pane as a polyline of SweepDivisionCount pieces: on the pane picture, or as the
// pane's overlay diagram 5 while the marks are engine diagrams.
#pragma once

#include "view/QW_UTIL_vectors.h"

#include <cstdint>
#include <vector>

namespace tessaline::QW_MAIN {

// Kept in the view folder's state (view/ViewState.h).
struct SweepCurvesValues {
    // Pieces per route segment, 1 to 20 (one piece is a straight line).
    int32_t SweepDivisionCount = 1;
};
// The pieces a division count asks for, within 1 to 20.
int32_t ClampSweepDivisions(int32_t divisions);
// One segment from start to end in pane 0, 1 or 2.
void DrawSweepCurve(int16_t& pane, int32_t& divisions, QW_UTIL::Vector3D& before,
                    QW_UTIL::Vector3D& start, QW_UTIL::Vector3D& end, QW_UTIL::Vector3D& after);
// The segment from points[index] to points[index + 1]; an index past the route draws nothing.
void DrawSweepCurveAround(int16_t& pane, int32_t& divisions,
                          std::vector<QW_UTIL::Vector3D>& points, int32_t& count, int16_t& index);
// The curve point at t (0 to 1) of that segment; an index past the route leaves result alone.
void InterpolateSweepSegment(std::vector<QW_UTIL::Vector3D>& points, int32_t& count,
                             int16_t& index, double& t, QW_UTIL::Vector3D& result);

} // namespace tessaline::QW_MAIN
