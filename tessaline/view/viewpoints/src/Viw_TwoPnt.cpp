/*
 * Sets the perspective camera from two points on the plan pane: where the viewer stands and what
 * he looks at. The points come from two clicks or from one drag, and ClickStep in View().TwoPnt
 * counts the presses from 0 to 2. When the second point is known, Apply leaves the mode and calls
 * Mai_TwoPntSetView, which has SetViewFromPoints turn the stored pane points into an eye and a
 * direction and then starts the glide there. A guide line from the eye follows the pointer
 * meanwhile, and its shown flag also selects the pointer file.
 */
#include "viewpoints/Viw_TwoPnt.h"

#include "viewpoints/PickGuideForm.h"
#include "viewpoints/Viw_SectionForm.h"

#include "animation/AnimationState.h"
#include "parts/CommandForm_partids.h"
#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "view/ViewRequests.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_cameramodes.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "viewpoints/Viw_LinePath.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <QCursor>

#include <cmath>

namespace tessaline::Viw_TwoPnt {

namespace {
constexpr int16_t kPlan = 2;
constexpr float kDeadZone = 7;

void SetMenuTick(bool on) {
    if (MainWindow::HasMenu(QStringLiteral("ViewTwoPointMenu")))
        MainWindow::Menu(QStringLiteral("ViewTwoPointMenu")).SetChecked(on);
    QW_UICTL::SyncToolbarsWithMenus();
}

// The panes carry the pointer; the next move over them sets theirs again.
void SetPointer(const QString& file) {
    if (MainWindowForm::IsLoaded())
        view::Tools().SetPaneCursor(file);
    QW_MAIN::MarkCursorStale();
}

// The guide line from a pane point to the eye: an engine diagram, or XOR on the pane's picture.
void DrawGuide(float x, float y) {
    if (View().DrawLinesMode == 1) {
        Viw_LinePath::DrawRubberLine(kPlan, x, y, View().TwoPnt.EyeClick[0],
                                     View().TwoPnt.EyeClick[1]);
        return;
    }
    if (PictureBox* box = view::Pane(kPlan)) {
        const int16_t mode = box->DrawMode();
        // XOR with white inverts the pixels, so the same line drawn twice vanishes: 0x102030
        // becomes 0xEFDFCF and then 0x102030 again. The pane's own draw mode is put back
        // afterwards for other drawing.
        box->SetDrawMode(7);
        box->Line(x, y, View().TwoPnt.EyeClick[0], View().TwoPnt.EyeClick[1], 0xFFFFFF);
        box->SetDrawMode(mode);
        box->Refresh();
    }
}

// PressPoint is set here and not in StoreTarget, so the dead zone of MoveGuideLine is measured
// from the eye for the whole pick.
void StoreEye(float x, float y) {
    View().TwoPnt.EyeClick[0] = View().TwoPnt.PressPoint[0] = x;
    View().TwoPnt.EyeClick[1] = View().TwoPnt.PressPoint[1] = y;
    View().TwoPnt.GuideLineShown = false;
}

void StoreTarget(float x, float y) {
    View().TwoPnt.TargetClick[0] = x;
    View().TwoPnt.TargetClick[1] = y;
    View().TwoPnt.GuideLineShown = false;
}

// The end is recorded along with the drawing, because an XOR line can only be taken off by drawing
// it again to exactly the same end.
void ShowGuideLine(float x, float y) {
    if (View().TwoPnt.GuideLineShown)
        return;
    View().TwoPnt.GuideLineEnd[0] = x;
    View().TwoPnt.GuideLineEnd[1] = y;
    DrawGuide(x, y);
    View().TwoPnt.GuideLineShown = true;
    UpdateCursor();
}

// On the XOR path a line is drawn over only if it counts as shown; drawing it otherwise would put
// one on the pane. The engine's diagram is cleared in either case.
void EraseGuideLine() {
    if (View().TwoPnt.GuideLineShown) {
        if (View().DrawLinesMode != 1)
            DrawGuide(View().TwoPnt.GuideLineEnd[0], View().TwoPnt.GuideLineEnd[1]);
        View().TwoPnt.GuideLineShown = false;
    }
    if (View().DrawLinesMode == 1)
        Viw_LinePath::ClearRubberRect(kPlan);
    UpdateCursor();
}

// Nothing happens while both offsets from the eye are within 7. With the eye at (200, 150), a move
// to (206, 155) is ignored and one to (208, 150) goes on.
void MoveGuideLine(float x, float y) {
    if (std::fabs(View().TwoPnt.PressPoint[0] - x) <= kDeadZone &&
        std::fabs(View().TwoPnt.PressPoint[1] - y) <= kDeadZone)
        return;
    // Reaching this with no line shown means the button went down and the pointer moved off before
    // a release, so the gesture becomes a drag. After a plain click OnMouseUp has already shown
    // the line, this block is skipped and DragStarted stays false, which makes OnMouseUp wait for
    // a second press.
    if (!View().TwoPnt.GuideLineShown && !View().TwoPnt.DragStarted &&
        (std::fabs(View().TwoPnt.GuideLineEnd[0] - x) > 2 ||
         std::fabs(View().TwoPnt.GuideLineEnd[1] - y) > 2)) {
        ShowGuideLine(x, y);
        View().TwoPnt.DragStarted = true;
    }
    // The engine's diagram replaces its line; the XOR line is drawn again to take it off and
    // drawn anew, and only that one follows the pointer's end. After the look-at press the line
    // no longer counts as shown but is still on the pane.
    if (View().DrawLinesMode == 1) {
        DrawGuide(x, y);
    } else {
        if (View().TwoPnt.GuideLineShown || View().TwoPnt.ClickStep == 2) {
            DrawGuide(View().TwoPnt.GuideLineEnd[0], View().TwoPnt.GuideLineEnd[1]);
            DrawGuide(x, y);
        }
        View().TwoPnt.GuideLineEnd[0] = x;
        View().TwoPnt.GuideLineEnd[1] = y;
    }
    UpdateCursor();
}

// Leaving the mode clears TwoPointViewPending, so the flag is raised after it. EyeClick and
// TargetClick survive the mode change and are read by SetViewFromPoints.
void Apply() {
    SetTwoPointMode(false);
    View().TwoPointViewPending = true;
    MainWindow::Mai_TwoPntSetView();
}
} // namespace

void ResetCursorCache() {
    View().TwoPnt.TwoPointCursor = -1;
}

// TwoPointCursor remembers what was last set: -1 unknown, 0 the empty name outside the mode, 1 the
// pointer with a guide line, 2 the one without. The panes are touched only when the wanted value
// differs, since this runs on mouse moves.
void UpdateCursor() {
    if (!View().TwoPnt.TwoPointActive) {
        if (View().TwoPnt.TwoPointCursor != 0) {
            SetPointer(QString());
            View().TwoPnt.TwoPointCursor = 0;
        }
        return;
    }
    if (View().TwoPnt.GuideLineShown && View().TwoPnt.TwoPointCursor != 1) {
        SetPointer(QStringLiteral("sc2pnt2.cur"));
        View().TwoPnt.TwoPointCursor = 1;
    } else if (!View().TwoPnt.GuideLineShown && View().TwoPnt.TwoPointCursor != 2) {
        SetPointer(QStringLiteral("sc2pnt1.cur"));
        View().TwoPnt.TwoPointCursor = 2;
    }
}

// Returns true only when the mode was really entered. Any guide result other than 1 leaves the
// mode as it was, and switching off a mode that is not on does no more than clear the pending flag
// and mark the pointer stale.
bool SetTwoPointMode(bool on) {
    bool entered = false;
    if (on) {
        int16_t result = 0;
        Viw_TwoPntForm::Execute(result);
        if (result == 1) {
            View().TwoPnt.ClickStep = 0;
            View().TwoPnt.TwoPointActive = true;
            View().TwoPnt.TwoPointCursor = -1;
            View().TwoPnt.DragStarted = false;
            QW_UICTL::SetToolbarSyncEnabled(true);
            SetMenuTick(true);
            if (Shell().CommandMode != CommandMode::Idle)
                MainWindow::Mai_OrthogonalViewChange(OrthogonalCameraMode::CameraDrag);
            UpdateCursor();
            entered = true;
        }
    } else if (View().TwoPnt.TwoPointActive) {
        View().TwoPnt.TwoPointActive = false;
        View().TwoPnt.DragStarted = false;
        View().TwoPnt.ClickStep = 0;
        SetPointer(QString());
        View().TwoPnt.TwoPointCursor = -1;
        QW_UICTL::SetToolbarSyncEnabled(true);
        SetMenuTick(false);
        MainWindow::Mai_OrthogonalViewChange(OrthogonalCameraMode::CameraDrag);
        // TwoPointActive is already false here, so the UpdateCursor inside picks the empty pointer
        // name and leaves 0 in the cache.
        EraseGuideLine();
    }
    View().TwoPointViewPending = false;
    QW_MAIN::MarkCursorStale();
    return entered;
}

// Returns whether there was a mode to cancel. The cursor cache ends at -1 either way, so the next
// UpdateCursor sets the pointer afresh.
bool CancelTwoPointMode() {
    if (!View().TwoPnt.TwoPointActive) {
        View().TwoPnt.TwoPointCursor = -1;
        return false;
    }
    SetTwoPointMode(false);
    if (View().DrawLinesMode == 1)
        Kxi_DeleteDiagram(kPlan, 3);
    View().TwoPnt.TwoPointCursor = -1;
    return true;
}

// A press at step 2 changes nothing; the step returns to 0 when the mode is left or entered.
void OnMouseDown(float x, float y) {
    if (View().TwoPnt.ClickStep == 0) {
        View().TwoPnt.ClickStep = 1;
        StoreEye(x, y);
    } else if (View().TwoPnt.ClickStep == 1) {
        View().TwoPnt.ClickStep = 2;
        StoreTarget(x, y);
    }
}

// A drag ends at step 1 with the release as the look-at point. With two clicks, the first release
// only shows the guide line, and the second release applies the point stored by the second press,
// not its own position.
void OnMouseUp(float x, float y) {
    if (View().TwoPnt.ClickStep == 1 && View().TwoPnt.DragStarted) {
        // Erasing comes before StoreTarget, which clears GuideLineShown; the other way round the
        // XOR line would be left on the pane.
        EraseGuideLine();
        StoreTarget(x, y);
        Apply();
    } else if (View().TwoPnt.ClickStep == 1) {
        ShowGuideLine(x, y);
    } else if (View().TwoPnt.ClickStep == 2) {
        EraseGuideLine();
        Apply();
    }
}

void OnMouseMove(float x, float y) {
    if (View().TwoPnt.ClickStep == 0)
        UpdateCursor();
    else
        MoveGuideLine(x, y);
}

// Returns 0 with distance set for the first hit that IsPlanInteriorPart accepts, -1 when nothing
// fits, or the error of the sort. The distance means something to the caller only with 0, as
// rejected hits write to it too.
int32_t PickPlanFloor(int32_t root, const QW_UTIL::Vector3D& start,
                      const QW_UTIL::Vector3D& direction, float& distance) {
    const KxVec3 o = QW_UTIL::ToKx(start), d = QW_UTIL::ToKx(direction);
    int32_t part = -1, model = -1, shape = -1, a = 0, b = 0, c = 0, parent = 0;
    if (Kxi_Select(root, &o, &d, 0, &part, &model, &shape, &a, &b, &c, &distance) != 0)
        return -1;
    int32_t result = Kxi_SortSelect(&part, &model, &shape, &a, &b, &c, &parent, &distance);
    if (result != 0)
        return result;
    // The sort leaves the enumeration on the nearest hit: each step gives one hit, that one
    // first, so that every hit is looked at, the farthest too.
    const int32_t hits = Kxi_SelectNum();
    for (int32_t i = 0; i < hits; ++i) {
        result = Kxi_NextSelectionParentDist(&part, &model, &shape, &a, &b, &c, &parent, &distance);
        if (result != 0)
            break;
        if (IsPlanInteriorPart(part))
            return result;
    }
    return -1;
}

// Climbs until an ancestor passes CheckInterior, then judges the part directly below that
// ancestor. If 40 has parent 31, and 31 has parent 12, which passes, the ID and flags of 31
// decide. Flags of 5 are accepted and flags of 10 are not, because 10 contains the bit 8. The
// starting part itself is not tested by CheckInterior, and a chain without such an ancestor gives
// false.
bool IsPlanInteriorPart(int32_t part) {
    if (part < 0)
        return false;
    // A chain that the engine does not end with -1 still ends.
    for (int guard = 0; guard < 4096; ++guard) {
        const int32_t p = Kxi_GetParentPartsIndex(part);
        if (p < 0)
            return false;
        if (CommandForm::CheckInterior(p)) {
            int32_t id = 0, flags = 0;
            Kxi_GetWorkPartsID(part, &id, &flags);
            return id != -1 && (flags & 8) == 0;
        }
        part = p;
    }
    return false;
}

void SetViewFromPoints(QW_UTIL::Vector3D& eye, QW_UTIL::Vector3D& direction) {
    KxVec3 e{};
    Kxi_GetVirtualCoordinates(kPlan, View().TwoPnt.EyeClick[0], View().TwoPnt.EyeClick[1], &e);
    // Stands as the viewer's height unless Kxi_GetTall writes another value.
    float h = 1500;
    Kxi_GetTall(&h);
    KxVec3 ce{}, cd{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &ce, &cd, &fov, &bank, &dist, name);
    const CurrentSelectionState& s = CurrentSelection();
    const QW_UTIL::Vector3D down{0, 0, -1};
    float start = ce.z, d = 0;
    int32_t result = -1;
    if (Ui().PartsLayerMode == 1 && s.LayerPart > 0) {
        // Only building elements count as floor; furniture is passed through.
        start = h;
        result = PickPlanFloor(s.LevelPart, {e.x, e.y, start}, down, d);
    } else {
        // Here whatever part Kxi_Select reports gives the floor height, and the ray starts at the
        // present camera's height rather than at the viewer's.
        const KxVec3 o{e.x, e.y, start}, kd = QW_UTIL::ToKx(down);
        int32_t part = -1, model = -1, shape = -1, a = 0, b = 0, c = 0;
        const int32_t root = Ui().PartsLayerMode == 1 ? s.LayerPart : s.LevelPart;
        result = Kxi_Select(root, &o, &kd, 0, &part, &model, &shape, &a, &b, &c, &d);
    }
    // The hit lies at start - d, and the viewer's height is added to it. With start 1500, d 1350
    // and h 1500 the floor is at 150 and the eye at 1650. Without a hit the eye is placed at h, as
    // over a floor at 0.
    eye = {e.x, e.y, result == 0 ? start - d + h : h};
    KxVec3 t{};
    Kxi_GetVirtualCoordinates(kPlan, View().TwoPnt.TargetClick[0], View().TwoPnt.TargetClick[1],
                              &t);
    float unit = 1;
    Kxi_GetUnitFactor(&unit);
    const float near = 0.06f * unit;
    // This test has to precede the division below, since two equal points would give a length of
    // 0. Both axes must be close for the points to count as one spot.
    if (std::fabs(e.x - t.x) <= near && std::fabs(e.y - t.y) <= near) {
        // One spot twice: the walker looks at the model's middle.
        KxVec3 lo{}, hi{};
        Kxi_GetCurrentBoundary(&lo, &hi);
        direction = {(lo.x + hi.x) / 2 - e.x, (lo.y + hi.y) / 2 - e.y, 0};
        return;
    }
    // Makes a level unit vector. From (1000, 1000) to (4000, 5000) the length is 5000 and the
    // direction (0.6, 0.8, 0).
    const float l = std::hypot(t.x - e.x, t.y - e.y);
    direction = {(t.x - e.x) / l, (t.y - e.y) / l, 0};
    Kxi_SetPanning(0, 0);
}

} // namespace tessaline::Viw_TwoPnt

namespace tessaline::MainWindow {

// Uses the points left in View().TwoPnt, so it must run after both are stored. Undo recording is
// opened before panning and camera are touched.
void Mai_TwoPntSetView() {
    PRT_ALOC::ClearSelection();
    Undo().BeginRecording(6, QStringLiteral("２点指示視点設定"),
                          QStringLiteral("Viw_TwoPntSetMode"));
    Kxi_CheckProfile(0, 1);
    Kxi_SetPanning(0, 0);
    RunMainTimerFast();
    // The camera before the glide: the walk's step back and its home view.
    VIW_MAIN::ReadDragStartView();
    VIW_MAIN::SaveCurrentView();
    // Raised while the new position is worked out and the sensors are checked against it, and
    // lowered again straight after Kxi_CheckSensor.
    Animation().SensorReset = 1;
    QW_UTIL::Vector3D eye, dir;
    Viw_TwoPnt::SetViewFromPoints(eye, dir);
    // Standing in a room of the floor plan, its roof and walls are all shown.
    if (view::FloorPlanRequestsTable().CheckRoomInside &&
        view::FloorPlanRequestsTable().CheckRoomInside(eye.x, eye.y, eye.z) != 0) {
        PartsDispModeSelect_CB(RoofDisplay::Shown, -1);
        WallDispModeSelect_CB(0, -1);
    }
    // The glide runs from this camera to the new eye and direction. The field of view is passed as
    // both start and end, so it is asked to stay the same.
    const WalkCamera c = ReadWalkCamera();
    if (view::WalkRequestsTable().StartWarp)
        view::WalkRequestsTable().StartWarp(QW_UTIL::ToKx(c.eye), QW_UTIL::ToKx(eye),
                                            QW_UTIL::ToKx(c.dir), QW_UTIL::ToKx(dir), c.fov, c.fov);
    // Set again: leaving the mode cleared it, and the tick closes the record by it.
    View().TwoPointViewPending = true;
    const KxVec3 target = QW_UTIL::ToKx(eye);
    Kxi_CheckSensor(CurrentSelection().LevelPart, &target, 1);
    Animation().SensorReset = 0;
    QW_MAIN::MarkCursorStale();
    view::Tools().SetPaneCursor(QString());
}

// The menu's tick decides the direction: ticked leaves the mode, unticked or a missing menu enters
// it. Other modes, a section pick among them, are ended first.
void ViewTwoPointMenu_Click() {
    const bool on = HasMenu(QStringLiteral("ViewTwoPointMenu")) &&
                    Menu(QStringLiteral("ViewTwoPointMenu")).Checked();
    StopExteriorTurnForView();
    Viw_LinePath::EndLinePathMode();
    ReleaseSectionObject();
    if (view::LightRequestsTable().SetLightEditMode)
        view::LightRequestsTable().SetLightEditMode(false);
    if (view::LightRequestsTable().AbortSunnyPalette)
        view::LightRequestsTable().AbortSunnyPalette();
    // The points can only be given on the plan, so it is brought up before entering; on leaving,
    // the layout is not touched.
    if (!View().TwoPnt.TwoPointActive && !ShowsPane(View().SplitType, 2))
        SplitAMenu_Click(0);
    Viw_TwoPnt::SetTwoPointMode(!on);
}

} // namespace tessaline::MainWindow
