// The timeline's preview: the camera along the edited path from the path cursor (with its path
// actions and the level's sensors), or the edited part's motion from its start, with a play
// cursor running over the grid. Time comes from the engine clock at every tick, so the speed
// does not depend on how often the timer ticks.
#include "animation/ScheduleForm.h"

#include "ScheduleForm_pens.h"

#include "animation/AnimationState.h"
#include "animation/WalkState.h"
#include "parts/CurrentSelection.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <QPushButton>
#include <QScrollBar>

#include "tlos/angles.h"
#include <algorithm>
#include <cmath>

namespace tessaline {

using namespace schedule_pens;

namespace {
const QString kIdleCaption = QStringLiteral("プレビュー(&P)");
const QString kPlayingCaption = QStringLiteral("ストップ");

// The white XOR pen inverts the pixels under the cell, so a second call with the same x restores
// them. A move is therefore an erase at the old PlayCursorX, a new value and a draw; a repaint of
// the grid has to fall between the two calls.
void PlayCursor(PictureBox& p, int32_t x, int32_t cellWidth) {
    p.SetDrawMode(PictureBox::vbXorPen);
    p.Line(float(x), 0, float(x + cellWidth - 2), float(p.height()), kPlayPen,
           PictureBox::LineKind::BoxFilled);
}
} // namespace

// Ends play along the path, for the button and for the tick that reaches the path's end. The
// cursor is erased before PlayCursorX changes, since XOR clears it only where it was drawn.
// PathCursorX is left alone, so the next play starts from the same place.
void ScheduleForm::StopPathPlay() {
    LastResult = Kxi_StopAction(0);
    PreviewRunning = false;
    PlayCursor(RoutePicture(0), PlayCursorX, CellWidth);
    PlayCursorX = -RowHeight;
    PreviewCmd->setText(kIdleCaption);
    PlayTimer->SetEnabled(false);
}

void ScheduleForm::PreviewCmd_Click() {
    const bool motion = CurrentPage == 1;
    const int32_t n = Motion.KeyCount;
    const double last = n > 0 ? Motion.Times[size_t(n - 1)] : 0.0;
    if (PreviewRunning) {
        if (!motion) {
            StopPathPlay();
            return;
        }
        if (n < 2 || EditPart == -1)
            return;
        double t = MainWindow::EngineNow() - PreviewTime;
        // Past the last key the time counts down again. With last = 2 s, t = 3 gives 2 * 2 - 3 = 1
        // s; only a t over 4 goes through WrapTo first.
        if (last > 0) {
            if (2 * last < t)
                t = platform::WrapTo(t, 2 * last, 2 * last);
            if (t > last)
                t = 2 * last - t;
        }
        // Counted from the start of the timeline, while PlayCursorX is relative to the scrolled
        // view. SettleMotionCursor reads it, so it is set before that call.
        MotionCursorX = int32_t(std::trunc(FramesPerSecond * t)) * CellWidth;
        StopPreview();
        PlayCursor(*ActionPicture, PlayCursorX, CellWidth);
        PlayCursorX = -RowHeight;
        SettleMotionCursor(t);
        return;
    }
    if (!motion) {
        PathScrollCol = 0;
        DrawTimeRuler();
        RoutePicture_Paint(0);
        RoutePicture_Paint(1);
        RouteHScroll->setValue(0);
        Animation().SensorReset = 1;
        PreviewRunning = true;
        PreviewCmd->setText(kPlayingCaption);
        PreviewTime = MainWindow::EngineNow();
        // Moves the start back by the path cursor's time, so play begins there: x = 120 with cells
        // of 12 pixels and 10 frames a second is 1 s. With a negative x play begins at 0.
        if (PathCursorX >= 0)
            PreviewTime -= double(PathCursorX) / CellWidth / FramesPerSecond;
        PlayTimer->SetEnabled(true);
        return;
    }
    if (n < 2 || EditPart == -1)
        return;
    MotionCursorX = MotionSelEndX = -RowHeight;
    const int32_t status = Kxi_GetActionStatus(EditPart);
    // Read before the motion is queued: a running motion reports 1 and no longer shows at which
    // end it stood.
    PreviewBackward = status == 2 && Motion.Type == 3;
    // Backward play begins with the last key near the right edge: column 100 with 50 visible cells
    // scrolls to 50, and a motion that fits stays at 0.
    MotionScrollCol =
        PreviewBackward
            ? std::max(0, Floor(last * FramesPerSecond) - ActionPicture->width() / CellWidth)
            : 0;
    DrawTimeRuler();
    ActionPicture_Paint();
    SuppressEvents = true;
    ActionHScroll->setMaximum(std::max(ActionHScroll->maximum(), MotionScrollCol));
    ActionHScroll->setValue(MotionScrollCol);
    SuppressEvents = false;
    LastResult = PlaceEditPart(BaseOffset.Position, BaseOffset.Rotation, BaseOffset.Size);
    WriteMotion();
    MainWindow::EngineNow();
    LastResult = Kxi_QueAction(EditPart);
    PreviewRunning = true;
    PreviewCmd->setText(kPlayingCaption);
    PreviewTime = MainWindow::EngineNow();
    PlayTimer->SetEnabled(true);
}

void ScheduleForm::PlayTimer_Timer() {
    if (CurrentPage != 1) {
        if (EditPath == -1 || !PreviewRunning)
            return;
        const double t = MainWindow::EngineNow() - PreviewTime;
        PictureBox& grid = RoutePicture(0);
        PlayCursor(grid, PlayCursorX, CellWidth);
        PlayCursorX = Floor(t * FramesPerSecond) * CellWidth - PathScrollCol * CellWidth;
        // The current column becomes the first one shown. PlayCursorX keeps its value from before
        // the scroll for this tick, and the next tick erases at that same x before placing the
        // cursor anew.
        if (PlayCursorX > grid.width()) {
            PathScrollCol = Floor(FramesPerSecond * t);
            SuppressEvents = true;
            if (PathScrollCol >= RouteHScroll->maximum())
                RouteHScroll->setMaximum(PathScrollCol + 10);
            RouteHScroll->setValue(PathScrollCol);
            SuppressEvents = false;
            DrawTimeRuler();
            RoutePicture_Paint(0);
            RoutePicture_Paint(1);
        }
        PlayCursor(grid, PlayCursorX, CellWidth);
        double total = 0;
        Kxi_GetPathTime(EditPath, &total);
        if (t >= total) {
            StopPathPlay();
            QW_MAIN::DrawCameraMarks();
            return;
        }
        ViewKeyRecord& k = ViewKey;
        Kxi_GetViewByTime(EditPath, t, &k.Eye, &k.Direction, &k.Fov, &k.Bank, &k.Distance);
        LastResult = Kxi_DealWithPathAction(EditPath, t);
        QW_UTIL::Vector3D e{k.Eye.x, k.Eye.y, k.Eye.z}, d{k.Direction.x, k.Direction.y,
                                                           k.Direction.z};
        QW_UTIL::SetViewByDirection(0, 0, e, d, k.Fov, k.Bank, k.Distance, "現在の視点");
        MainWindow::EngineNow();
        QW_MAIN::RedrawViewsByKind(3);
        const int32_t level = CurrentSelection().LevelPart;
        LastResult = Kxi_CheckSensor(level, &k.Eye, Animation().SensorReset);
        // Only the first tick of a play comes here: the path actions are set up after a first
        // sensor check and before a second, and later ticks pass 0.
        if (Animation().SensorReset == 1) {
            LastResult = Kxi_SetupPathAction(EditPath);
            LastResult = Kxi_CheckSensor(level, &k.Eye, Animation().SensorReset);
            Animation().SensorReset = 0;
        }
        QW_MAIN::DrawCameraMarks();
        return;
    }
    if (!PreviewRunning)
        return;
    // Taken before the redraw, so the time spent drawing does not push the cursor ahead.
    const double now = MainWindow::EngineNow();
    QW_MAIN::RedrawViewsByKind(3);
    PictureBox& grid = *ActionPicture;
    const int32_t n = Motion.KeyCount;
    const float last = n > 0 ? Motion.Times[size_t(n - 1)] : 0.f;
    // The draw gives the number of motions still running: the queued one and those its routes
    // started go on being shown until the last of them has ended. The engine reports 1 while a
    // motion runs, forward or back, so the direction was fixed at the start (a stop-after-motion
    // motion standing at its end runs back).
    if (View().ActionInProgress <= 0) {
        // The motion has ended.
        PlayCursor(grid, PlayCursorX, CellWidth);
        PlayCursorX = -RowHeight;
        PlayTimer->SetEnabled(false);
        PreviewRunning = false;
        PreviewCmd->setText(kIdleCaption);
        // Status 2 settles on the last key and 0 on the first. With another status MotionCursorX
        // stays as it is and the part is placed for time 0.
        double t = 0;
        const int32_t status = Kxi_GetActionStatus(EditPart);
        if (status == 2) {
            t = last;
            MotionCursorX = int32_t(std::trunc(FramesPerSecond * last)) * CellWidth;
        } else if (status == 0) {
            MotionCursorX = 0;
        }
        SettleMotionCursor(t);
        return;
    }
    PlayCursor(grid, PlayCursorX, CellWidth);
    float t = float(now - PreviewTime);
    if (last > 0) {
        if (t > 2 * last)
            t = float(platform::WrapTo(t, 2 * last, 2 * last));
        // Type 1 starts over after its last key: with last = 2, t = 3 shows 1 s.
        if (Motion.Type == 1 && t > last)
            t -= last;
    }
    int32_t column = 0;
    bool backward = false;
    // Type 2 runs back in its second half: with last = 2 s and 10 frames a second, t = 3 gives
    // column 10.
    if (t >= last && Motion.Type == 2) {
        column = Floor((2 * last - t) * FramesPerSecond);
        backward = true;
    } else if (!PreviewBackward) {
        column = Floor(double(t) * FramesPerSecond);
    } else {
        column = Floor((last - t) * FramesPerSecond);
        backward = true;
    }
    PlayCursorX = (column - MotionScrollCol) * CellWidth;
    const int32_t visible = grid.width() / CellWidth;
    bool scrolled = false;
    if (!backward && PlayCursorX > grid.width()) {
        MotionScrollCol = Floor(FramesPerSecond * double(t));
        scrolled = true;
    } else if (backward && PlayCursorX < 0) {
        // Going back, the current column moves to the right edge, so the cells still to come are
        // in view: column 80 with 50 visible scrolls to 30.
        MotionScrollCol = std::max(0, column - visible);
        scrolled = true;
    }
    if (scrolled) {
        SuppressEvents = true;
        if (ActionHScroll->maximum() <= MotionScrollCol)
            ActionHScroll->setMaximum(MotionScrollCol + 10);
        ActionHScroll->setValue(MotionScrollCol);
        SuppressEvents = false;
        DrawTimeRuler();
        ActionPicture_Paint();
    }
    PlayCursor(grid, PlayCursorX, CellWidth);
}

// Brings the motion cursor, the current key and the part into agreement after a preview. The
// caller sets MotionCursorX first and passes the same moment as t, in seconds.
void ScheduleForm::SettleMotionCursor(double t) {
    bool hit = false;
    int32_t index = -1;
    HitTestKey(MotionCursorX, hit, index);
    CurrentKey = index;
    CellMark(*ActionPicture, MotionCursorX - MotionScrollCol * CellWidth, 0, kCursorPen);
    ShowKeyUnderCursor(hit);
    KxVec3 p{}, r{}, s{1, 1, 1};
    Kxi_GetActionOffsetByTime(MotionModel, t, &p, &r, &s);
    KeyToPartOffset(p, r, s);
    LastResult = PlaceEditPart(p, r, s);
    QW_MAIN::RedrawViewsByKind(5);
}

// Refreshes by hand what the edit cursor points at. It does nothing without a cursor, without a
// path on the path page, or with fewer than two keys on the motion page.
void ScheduleForm::UpdatePers_Click() {
    if (CurrentPage != 1) {
        if (PathCursorX >= 0 && EditPath != -1)
            ShowViewAtPathCursor();
        return;
    }
    if (MotionCursorX >= 0 && Motion.KeyCount >= 2)
        ShowPartAtMotionCursor();
}

void ScheduleForm::SyncMenu_Click() {
    MenuItem& sync = Item(QStringLiteral("SyncMenu"));
    sync.SetChecked(!sync.Checked());
    Item(QStringLiteral("UpdatePers")).SetEnabled(!sync.Checked());
}

} // namespace tessaline
