// The two-point viewpoint: on the plan pane the first click gives the eye, the second the point
// to look at (or a press, a drag and a release); the eye stands at the walk eye height over the
// floor under the first click and looks level at the second, and the camera glides there as one
// undo step "２点指示視点設定". A rubber guide line runs from the pointer to the eye meanwhile.
#pragma once

#include "view/MainWindow_viewcmds.h"
#include "view/QW_UTIL_vectors.h"

#include <cstdint>

namespace tessaline::Viw_TwoPnt {

struct State {
    bool TwoPointActive = false;
    // 0 waiting for the eye, 1 eye fixed, 2 look-at point pressed.
    int16_t ClickStep = 0;
    float EyeClick[2]{}, TargetClick[2]{}, PressPoint[2]{}, GuideLineEnd[2]{};
    bool GuideLineShown = false;
    bool DragStarted = false;
    // -1 stale, 0 arrow, 1 "sc2pnt2.cur", 2 "sc2pnt1.cur".
    int16_t TwoPointCursor = -1;
};
// Kept in the view folder's state (view/ViewState.h).
struct ViwTwoPntValues {
    State TwoPnt;
    // Set while a two-point viewpoint is being set or its glide runs; the main timer's tick
    // closes the undo record and clears it when the glide has ended.
    bool TwoPointViewPending = false;
};

// On: the guide, then the mode (true when entered). Off: leaves a running mode.
bool SetTwoPointMode(bool on);
// Leaves a running mode (Esc, a right release, other pick modes); true when one ran.
bool CancelTwoPointMode();
void OnMouseDown(float x, float y);
void OnMouseUp(float x, float y);
void OnMouseMove(float x, float y);
// The eye point and the level look direction from the two clicks.
void SetViewFromPoints(QW_UTIL::Vector3D& eye, QW_UTIL::Vector3D& direction);
// The nearest hit under the ray that is a building element of the floor plan; -1 when none.
int32_t PickPlanFloor(int32_t root, const QW_UTIL::Vector3D& start,
                      const QW_UTIL::Vector3D& direction, float& distance);
void UpdateCursor();

} // namespace tessaline::Viw_TwoPnt

namespace tessaline::MainWindow {
// "2点指示視点設定(&G)".
void ViewTwoPointMenu_Click();
// The warp to the two clicks' viewpoint, inside its undo record.
void Mai_TwoPntSetView();
} // namespace tessaline::MainWindow
