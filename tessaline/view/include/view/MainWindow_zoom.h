// Zoom of the panes: a step at a clicked point, the zoom rectangle of the plan and elevation
// panes and the eye moved along a direction in the perspective pane. Plan and elevation panes
// zoom by the engine's unit factor (smaller is closer), held between kMinUnitFactor and
// kMaxUnitFactor.
#pragma once

#include "view/QW_UTIL_vectors.h"

#include <cstdint>

namespace tessaline::MainWindow {

inline constexpr double kZoomStep = 1.41421356;
inline constexpr double kMinUnitFactor = 0.00001;
inline constexpr double kMaxUnitFactor = 80000000000.0;

// factor >= 0 multiplies the unit factor (while it is below the upper bound), a negative factor
// divides it by -factor (while it is above the lower bound).
void ScaleOrthoZoom(double factor);
// One zoom step at (LastX, LastY) of the pane, in or out as BothViewMode says: the perspective
// eye moves toward or away from the point under the pointer; a plan or elevation pane takes the
// point as its centre and steps the unit factor.
void ZoomAtPoint(int16_t pane);
// The factor a zoom rectangle of w x h pixels gives in a W x H pane: the side with less slack
// fills the pane.
double ZoomRectangleFactor(double w, double h, double paneWidth, double paneHeight);
// The zoom rectangle from the press corner to the last corner (both already 4 pixels up and
// left) of a plan or elevation pane: its middle becomes the centre and it fills the pane. A
// rectangle no larger than 5 pixels both ways changes nothing.
void ZoomToRectangle(int16_t pane, float pressX, float pressY, float lastX, float lastY);
void ZoomPerspectiveAlong(const QW_UTIL::Vector3D& direction, double factor);
// The zoom rectangle on the pane between two corners: a white XOR outline on the pane picture,
// or, while the engine draws the lines (DrawLinesMode 1), the engine's rubber rectangle.
void DrawZoomRectangle(int16_t pane, float x0, float y0, float x1, float y1);
// The rectangle drawn last between these corners is taken off (the XOR outline drawn again).
void EraseZoomRectangle(int16_t pane, float x0, float y0, float x1, float y1);
// The rectangle follows the pointer: from the press corner to the last one, now to (x, y).
void MoveZoomRectangle(int16_t pane, float pressX, float pressY, float lastX, float lastY,
                       float x, float y);

} // namespace tessaline::MainWindow
