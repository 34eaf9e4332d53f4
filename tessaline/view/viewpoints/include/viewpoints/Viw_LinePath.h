// Walk paths drawn on the plan: each click on the plan pane becomes a key of a new walk path
// (type 1) at eye height over the floor found under it, looking along the path, timed for
// 500 mm/s; the clicked segments and a rubber line to the pointer are drawn over the plan, the
// perspective pane shows the last point's view. A right click, Esc or a double click ends the
// drawing, makes the path ("軌跡01", ...) and offers its eye height and to play it at once.
// Also the rubber line and rectangle of diagram 3 that other pane tools draw.
#pragma once

#include "view/MainWindow_viewcmds.h"
#include "view/QW_UTIL_vectors.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tessaline::Viw_LinePath {

struct State {
    // 0 no point yet, 1 a point fixed (the rubber line runs from the anchor), 2 inside a release.
    int16_t PointState = 0;
    int32_t PointCount = 0;
    std::vector<std::array<float, 2>> ScreenPoints;
    std::vector<QW_UTIL::Vector3D> EyePoints, WalkDirections;
    float AnchorPoint[2]{}, RubberEnd[2]{};
    bool RubberShown = false;
    // -1 stale, 0 arrow, 1 path cursor.
    int16_t CursorState = -1;
    int32_t PathNameCounter = 0;
    int32_t NewPathLead = -1;
};
// Kept in the view folder's state (view/ViewState.h).
struct ViwLinePathValues {
    State LinePath;
};

// On: the guide, then the drawing (true when entered). Off: leaves a running drawing.
bool SetLinePathMode(bool on);
// Ends a drawing (a path of two or more points is made, nothing offered); true when one ran.
bool EndLinePathMode();
// A right release or Esc: ends with the play offer; true when a drawing ran.
bool FinishLinePath();
void OnMouseDown(float x, float y);
void OnMouseUp(float x, float y);
void OnMouseMove(float x, float y);
void OnDblClick();
// BackSpace: takes the last point back.
void OnKeyUp();
// The guide drawn again after a redraw (1: the plan pane redrawn first).
void RedrawPathGuide(int16_t full);
void DrawRubberLine(int16_t pane, float x1, float y1, float x2, float y2);
void DrawRubberRect(int16_t pane, float x1, float y1, float x2, float y2);
void ClearRubberRect(int16_t pane);
// The eye point over the floor under a plan-pane point.
QW_UTIL::Vector3D PlanPointToEye(float x, float y);
// The level direction from p to q (to the model's middle when they coincide).
QW_UTIL::Vector3D WalkDirection(const QW_UTIL::Vector3D& p, const QW_UTIL::Vector3D& q);
// 0 floor; 2 wall; 3 a balcony's non-floor shape: what a downward pick passes through.
int16_t ClassifyHit(int32_t part, int32_t model, int32_t shape);
QString MakePathName();
bool CreateWalkPath();
void SetPathEyeHeight(float height);
void UpdateCursor();

} // namespace tessaline::Viw_LinePath

namespace tessaline::Viw_LinePathPlayForm {
// The path's eye height (engine length unit) and 1 to play it at once.
void Execute(float& eyeHeight, int16_t& result);
} // namespace tessaline::Viw_LinePathPlayForm

namespace tessaline::MainWindow {
// "軌跡作成(&L)": the drawing on the plan, on and off.
void ToggleLinePathMode();
} // namespace tessaline::MainWindow
