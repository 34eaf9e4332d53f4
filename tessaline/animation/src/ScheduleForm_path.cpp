// The path page's grid under the mouse and the keys: the cursor, a range, dragging a view key,
// a path action or a block (alone or carrying the later keys with Shift), the armed shift, the
// arrow keys and the double click. View keys dragged alone and the armed shift reach the
// engine at once; blocks and path actions at the release.
#include "animation/ScheduleForm.h"

#include "ScheduleForm_pens.h"

#include "view/QW_UTIL_vectors.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <algorithm>
#include <cmath>

namespace tessaline {

using namespace schedule_pens;

namespace {
// Rewrites view key i with a new duration to the next key; its view stays as it is.
void WriteDuration(int32_t path, int32_t i, double duration, ScheduleForm::ViewKeyRecord& k,
                   int32_t& result) {
    // Key 0 has no key before it, so a caller passing "the key before" as i = -1 changes nothing.
    if (i < 0)
        return;
    // The setter takes the whole key, so its other values are read first and handed back
    // unchanged. k is scratch space: afterwards it holds key i with its old duration.
    Kxi_GetViewWithTime(path, i, &k.Eye, &k.Direction, &k.Fov, &k.Bank, &k.Distance,
                        &k.Duration);
    result = Kxi_SetViewWithTime(path, i, &k.Eye, &k.Direction, k.Fov, k.Bank, k.Distance,
                                 duration);
}
} // namespace

void ScheduleForm::ShowViewAtPathCursor() {
    ViewKeyRecord& k = ViewKey;
    // PathCursorX is measured in the unscrolled grid, and one column is one frame. With cells 10
    // wide at 30 frames a second, x = 450 is column 45, or 1.5 seconds.
    const double t = double(PathCursorX) / CellWidth / FramesPerSecond;
    // This overwrites the shared ViewKey, except for its Duration, so nothing may count on ViewKey
    // keeping a key's values across a call.
    Kxi_GetViewByTime(EditPath, t, &k.Eye, &k.Direction, &k.Fov, &k.Bank, &k.Distance);
    QW_UTIL::Vector3D e{k.Eye.x, k.Eye.y, k.Eye.z}, d{k.Direction.x, k.Direction.y,
                                                       k.Direction.z};
    QW_UTIL::SetViewByDirection(0, 0, e, d, k.Fov, k.Bank, k.Distance, "現在の視点");
    QW_MAIN::RedrawViewsByKind(3);
    QW_MAIN::DrawCameraMarks();
}

void ScheduleForm::RoutePicture_MouseDown(int16_t index, int16_t, int16_t Shift, float X,
                                          float Y) {
    if (PreviewRunning)
        PreviewCmd_Click();
    // Forgets the last drag's followers. The drag steps set this flag and the release reads it, so
    // it has to start clear at each press.
    FollowersCarried = false;
    // bx is the left edge of the pressed cell in the picture, and bx + s is the same cell in the
    // unscrolled grid. With cells 10 wide and 4 columns scrolled off, X = 57 gives bx = 50 and a
    // grid x of 90. Drawing uses the first, while cursor and range use the second.
    const int32_t bx = Floor(X / CellWidth) * CellWidth;
    const int32_t s = PathScrollCol * CellWidth;
    if (LabelMarkY >= 0) {
        LabelHighlight();
        LabelMarkY = -10;
    }
    // An armed shift takes the whole press: cursor, range and menus are not handled as for a
    // normal click.
    if (ShiftArmed) {
        CarryOutPathShift(index, bx);
        return;
    }
    if (EditPath == -1)
        return;
    const int32_t by = Floor(Y / RowHeight) * RowHeight;
    if ((Shift & 1) && bx + s != PathCursorX) {
        // A range always lies in the cursor's row; without a cursor it takes the pressed one.
        if (PathSelRow < 0) {
            PathSelRow = index;
            PathSelRowY = by;
        } else {
            // Drawn while cursor and range still have their old values. The matching call after
            // the change draws the new place, so the two calls must stay on either side of it.
            PathCursorMarks(PathSelRow);
        }
        // A negative PathSelEndX means that there is no range. The other handlers test just its
        // sign.
        PathSelStartX = PathSelEndX = -10;
        if (PathCursorX < 0)
            PathCursorX = 0;
        // The cursor is the fixed end of the range and does not move here, so a further Shift
        // press measures from the same cell. A cursor at 120 and a press at 60 give 60 to 120.
        PathSelStartX = std::min(bx + s, PathCursorX);
        PathSelEndX = std::max(bx + s, PathCursorX);
        PathCursorMarks(PathSelRow);
        SetMenus({"AddMenu", "ViewEditMenu"}, false);
        CollectSelectedKeys(SelectedKeyCount);
        Item(QStringLiteral("CopyMenu")).SetEnabled(SelectedKeyCount > 0);
        // SelectedKeys is filled from index 1. View key 0 starts the path and can't be cut,
        // deleted or shifted, so a range beginning with it leaves these menus off. Actions are
        // numbered from 1 and pass the test.
        SetMenus({"CutMenu", "DeleteMenu", "ShiftMenu"},
                 SelectedKeyCount >= 1 && SelectedKeys[1] > 0);
        return;
    }
    // The check of the first key's time below and the later drag steps work on PathKeyTimes, so it
    // is loaded before either.
    LoadPathKeyTimes();
    // A press inside the shown range, in the same row, grabs the block and keeps the range instead
    // of setting a new cursor.
    if (PathSelEndX >= 0 && PathSelRow == index && by == PathSelRowY && bx + s >= PathSelStartX &&
        bx + s <= PathSelEndX) {
        if (SelectedKeyCount <= 0) {
            SelectedKeyCount = -1;
            return;
        }
        // A block whose first view key stands at time 0 can't be dragged, as the path's start
        // stays put.
        if (index == 0 && PathKeyTimes[size_t(SelectedKeys[1])] <= 0)
            return;
        DragActive = true;
        // The drag measures its steps from the cursor, so the cursor goes to the grabbed cell.
        // Otherwise the first step would add the distance between the two.
        PathCursorX = bx + s;
        return;
    }
    if (PathSelRow >= 0) {
        // The old marks are drawn before the range is cleared, because clearing it loses the place
        // they stand at.
        PathCursorMarks(PathSelRow);
        if (PathSelEndX >= 0)
            PathSelStartX = PathSelEndX = -10;
    }
    CellMark(RoutePicture(index), bx, by, kCursorPen);
    PathSelRow = index;
    PathSelRowY = by;
    PathCursorX = bx + s;
    bool hit = false;
    HitTestKey(PathCursorX, hit, PickedItem);
    SetMenus({"ViewEditMenu", "CopyMenu"}, hit);
    Item(QStringLiteral("AddMenu")).SetEnabled(!hit);
    // Any path action may be moved, but a view key just from key 1 on.
    const bool movable = hit && (index == 1 || PickedItem > 0);
    SetMenus({"CutMenu", "DeleteMenu", "ShiftMenu"}, movable);
    DragActive = movable;
    if (index == 1) {
        if (hit) {
            EditPart = Acts.Part[size_t(PickedItem)];
        } else {
            // An empty cell still chooses the part of its row. RowParts is filled from index 1 and
            // PathScrollRow counts from 1: with PathScrollRow = 3, a press in the third visible
            // row gives r = 4 and takes RowParts[5]. Below the last part's row there is no part,
            // hence -1.
            const int32_t r = PathScrollRow - 1 + by / RowHeight;
            EditPart = r < RowPartCount ? RowParts[size_t(r + 1)] : -1;
        }
    }
    if (Item(QStringLiteral("SyncMenu")).Checked())
        ShowViewAtPathCursor();
}

// index is the row pressed now and may differ from PathSelRow, the row holding what is to be
// shifted. The pressed column sets the new time, whichever row it was pressed in.
void ScheduleForm::CarryOutPathShift(int16_t index, int32_t bx) {
    const int32_t s = PathScrollCol * CellWidth;
    const int16_t row = PathSelRow;
    const bool range = PathSelEndX >= 0;
    // Ends the shift, moved or not. A single cursor goes to the pressed column, while a range
    // keeps its edges. Returns that skip this leave the shift armed for another press.
    auto finish = [&] {
        if (!range)
            PathCursorX = bx + s;
        RoutePicture_Paint(index);
        if (row >= 0 && row != index)
            RoutePicture_Paint(row);
        ShiftArmed = false;
    };
    // The first item to move: the first one in the range, or the one picked by the last press.
    int32_t c = range ? (SelectedKeyCount >= 1 ? SelectedKeys[1] : -1) : PickedItem;
    if (EditPath == -1 || row < 0 || c < 0) {
        finish();
        return;
    }
    const double tStar = double(bx + s) / CellWidth / FramesPerSecond;
    if (row == 0) {
        LoadPathKeyTimes();
        if (c > 0 && c < PathKeyCount) {
            // The distance from the range's left edge to its first key, kept so that the edge, not
            // the key, lands on the pressed column.
            const double d =
                range ? PathKeyTimes[size_t(c)] - double(PathSelStartX) / CellWidth / FramesPerSecond
                      : 0.0;
            if (tStar < PathKeyTimes[size_t(c - 1)] + 1.0 / FramesPerSecond)
                return; // too close to the key before: the shift stays armed
            ViewKeyRecord k;
            Kxi_GetViewWithTime(EditPath, c - 1, &k.Eye, &k.Direction, &k.Fov, &k.Bank,
                                &k.Distance, &k.Duration);
            // With the key before at 1.0, the first key at 2.0, the range starting at 1.5 and a
            // press at 3.0, d is 0.5 and the new duration 2.5: the key lands at 3.5.
            const double newDuration = tStar - PathKeyTimes[size_t(c - 1)] + d;
            // The engine stores the time from each view key to the next. Lengthening the one
            // before c therefore carries c and all later keys along in a single write.
            LastResult = Kxi_SetViewWithTime(EditPath, c - 1, &k.Eye, &k.Direction, k.Fov,
                                             k.Bank, k.Distance, newDuration);
            // Keeps the working times in step with the engine. k.Duration still holds the duration
            // read before the write.
            for (int32_t i = c; i < PathKeyCount; ++i)
                PathKeyTimes[size_t(i)] += newDuration - k.Duration;
        }
        finish();
        return;
    }
    if (c > Acts.Count) {
        finish();
        return;
    }
    int32_t previous = -1;
    FindNextPartAction(c, -1, previous);
    // Compared by column: if the previous action lies in column 45, the press must be in column 46
    // or later.
    const int32_t pressedCol = (bx + s) / CellWidth;
    if (previous != -1 &&
        pressedCol <= Floor(Acts.TimePos[size_t(previous)] * FramesPerSecond / CellWidth))
        return; // not after the part's previous action: stays armed
    // TimePos holds seconds times CellWidth, so a grid x is divided by the frame rate alone. With
    // cells 10 wide at 30 frames a second, x = 450 is TimePos 15, or 1.5 seconds.
    const double d =
        range ? Acts.TimePos[size_t(c)] - double(PathSelStartX) / FramesPerSecond : 0.0;
    // A range moves by the way from its left edge to the pressed column. A single action moves by
    // the way from the cursor's column, so one lying inside a column keeps its offset there.
    const double delta = range ? double(bx + s) / FramesPerSecond + d - Acts.TimePos[size_t(c)]
                               : double(bx + s - PathCursorX) / FramesPerSecond;
    for (int32_t j = c; j != -1;) {
        const size_t i = size_t(j);
        Acts.TimePos[i] = float(Acts.TimePos[i] + delta);
        LastResult =
            Kxi_SetPathAction(EditPath, Acts.Id[i], Acts.TimePos[i] / CellWidth, Acts.Part[i]);
        int32_t next = -1;
        FindNextPartAction(j, 1, next);
        j = next;
    }
    finish();
}

void ScheduleForm::RoutePicture_MouseMove(int16_t, int16_t, int16_t Shift, float X, float) {
    // The row comes from the press, not from the picture reporting the move, so a drag stays in
    // the row it began in.
    if (DragActive)
        DragPathTo(PathSelRow, Shift, X);
}

// One drag step on the path page: where it draws and how far it moves.
struct ScheduleForm::PathDrag {
    PictureBox& pic;
    int32_t s;      // the width scrolled off to the left
    int32_t top;    // the height of the rows scrolled off
    // A double, so that delta / fps is not cut to a whole number when the integer delta is
    // divided.
    double fps;
    int32_t cc;     // the cursor's column
    // Each kind of drag narrows this first and then uses the narrowed value for times, cursor and
    // range alike.
    int32_t delta;  // the columns to move, held in by each kind of drag
    bool shift;     // the keys after it move along
};

void ScheduleForm::MarkDragCursor(const PathDrag& d) {
    // PathSelRowY is already a height in the picture, so just the x is corrected for scrolling.
    CellMark(d.pic, PathCursorX - d.s, PathSelRowY, kDragPen);
}

void ScheduleForm::MarkPathKey(const PathDrag& d, int32_t i) {
    CellMark(d.pic, PathColumn(PathKeyTimes[size_t(i)]) * CellWidth - d.s, 0, kKeyPen);
}

int32_t ScheduleForm::ActionColumn(const PathDrag& d, int32_t j) const {
    // TimePos times the frame rate is the x in the grid: 15 * 30 = 450, which is column 45 with
    // cells 10 wide.
    return Floor(Acts.TimePos[size_t(j)] * d.fps / CellWidth);
}

void ScheduleForm::MarkAction(const PathDrag& d, int32_t j) {
    // RowY counts from the top of the whole grid, unlike PathSelRowY, so the scrolled rows are
    // taken off.
    CellMark(d.pic, ActionColumn(d, j) * CellWidth - d.s, Acts.RowY[size_t(j)] - d.top, kKeyPen);
}

// The actions of the same part after j, in time order.
std::vector<int32_t> ScheduleForm::PartActionsAfter(int32_t j) const {
    std::vector<int32_t> list;
    // The condition looks up the next action and then tests it, and -1 ends the walk. The step
    // makes the found action the new starting point.
    for (int32_t next = -1; FindNextPartAction(j, 1, next), next != -1; j = next)
        list.push_back(next);
    return list;
}

// The picked view key alone.
void ScheduleForm::DragPathKey(PathDrag& d) {
    const double fps = d.fps;
    const int32_t cc = d.cc;
    const bool shift = d.shift;
    int32_t& delta = d.delta;
    const int32_t n = PathKeyCount;
    const int32_t k = PickedItem;
    // Key 0 has no key before it whose duration could place it, so it is not dragged.
    if (k <= 0 || k >= n)
        return;
    MarkDragCursor(d);
    if (shift) {
        FollowersCarried = true;
        for (int32_t i = k + 1; i < n; ++i)
            MarkPathKey(d, i);
    }
    const int32_t before = PathColumn(PathKeyTimes[size_t(k - 1)]);
    // The key stays at least one column after the key before. With the cursor in column 20, the
    // key before in column 17 and the mouse asking for -5, delta becomes 18 - 20 = -2. The limit
    // on the right falls away with Shift, since the later keys move too.
    if (cc + delta < before + 1)
        delta = before + 1 - cc;
    else if (!shift && k + 1 < n && cc + delta > PathColumn(PathKeyTimes[size_t(k + 1)]) - 1)
        delta = PathColumn(PathKeyTimes[size_t(k + 1)]) - 1 - cc;
    PathKeyTimes[size_t(k)] += delta / fps;
    // A view key's time follows from the durations before it, so moving key k means rewriting key
    // k - 1.
    WriteDuration(EditPath, k - 1, PathKeyTimes[size_t(k)] - PathKeyTimes[size_t(k - 1)],
                  ViewKey, LastResult);
    if (shift) {
        // The durations between the later keys don't change, so the write above has moved them in
        // the engine already; here the working times catch up.
        for (int32_t i = k + 1; i < n; ++i)
            PathKeyTimes[size_t(i)] += delta / fps;
    } else if (k + 1 < n) {
        // Without Shift the next key has to stay, so key k's own duration takes up the difference.
        // With keys at 1, 2 and 4 seconds, moving the middle one to 2.5 changes the durations from
        // 1 and 2 to 1.5 and 1.5.
        WriteDuration(EditPath, k, PathKeyTimes[size_t(k + 1)] - PathKeyTimes[size_t(k)],
                      ViewKey, LastResult);
    }
    // The cursor moves by the limited delta, not to the mouse, so the next step starts from where
    // the key really is.
    PathCursorX += delta * CellWidth;
    MarkDragCursor(d);
    if (shift)
        for (int32_t i = k + 1; i < n; ++i)
            MarkPathKey(d, i);
}

// The selected view keys.
void ScheduleForm::DragPathKeyRange(PathDrag& d) {
    const double fps = d.fps;
    const bool shift = d.shift;
    int32_t& delta = d.delta;
    const int32_t n = PathKeyCount;
    if (SelectedKeyCount < 1)
        return;
    // The limits look at the ends of the block: f against the key before it and l against the key
    // after it.
    const int32_t f = SelectedKeys[1], l = SelectedKeys[size_t(SelectedKeyCount)];
    const int32_t fCol = PathColumn(PathKeyTimes[size_t(f)]);
    if (f > 0 && fCol + delta < PathColumn(PathKeyTimes[size_t(f - 1)]) + 1)
        delta = PathColumn(PathKeyTimes[size_t(f - 1)]) + 1 - fCol;
    else if (!shift && l + 1 < n &&
             PathColumn(PathKeyTimes[size_t(l)]) + delta >
                 PathColumn(PathKeyTimes[size_t(l + 1)]) - 1)
        delta = PathColumn(PathKeyTimes[size_t(l + 1)]) - 1 - PathColumn(PathKeyTimes[size_t(l)]);
    // Holds also when no key lies before the block: its first key can't pass column 0.
    if (fCol + delta < 0)
        delta = -fCol;
    std::vector<int32_t> moved;
    if (shift) {
        FollowersCarried = true;
        // With Shift everything from the first selected key to the end moves, selected or not.
        for (int32_t i = f; i < n; ++i)
            moved.push_back(i);
    } else {
        moved.assign(SelectedKeys.begin() + 1, SelectedKeys.end());
    }
    PathCursorMarks(0);
    for (int32_t i : moved)
        MarkPathKey(d, i);
    // The range travels with its keys, so a later press inside it still grabs the same block.
    PathSelStartX += delta * CellWidth;
    PathSelEndX += delta * CellWidth;
    // Just the working times change here; the engine gets the new durations when the button is
    // released.
    for (int32_t i : moved)
        PathKeyTimes[size_t(i)] += delta / fps;
    PathCursorX += delta * CellWidth;
    PathCursorMarks(0);
    for (int32_t i : moved)
        MarkPathKey(d, i);
}

// The picked action alone.
void ScheduleForm::DragPathAction(PathDrag& d) {
    const double fps = d.fps;
    const bool shift = d.shift;
    int32_t& delta = d.delta;
    const int32_t k = PickedItem;
    if (k < 1 || k > Acts.Count)
        return;
    const int32_t part = Acts.Part[size_t(k)];
    // Listed once, before any time changes, so both rounds of marks and the shift itself use the
    // same actions.
    const std::vector<int32_t> next = PartActionsAfter(k);
    MarkDragCursor(d);
    if (shift) {
        FollowersCarried = true;
        for (int32_t j : next)
            MarkAction(d, j);
    }
    int32_t previous = -1;
    FindNextPartAction(k, -1, previous);
    // The action's own place after the move stays a whole column from its neighbours (and at or
    // after time 0), even when it or they lie inside a column.
    const double x = Acts.TimePos[size_t(k)] * fps;
    const double lowest = previous != -1 ? Acts.TimePos[size_t(previous)] * fps + CellWidth : 0.0;
    constexpr double kEpsilon = 1e-6;
    if (x + delta * CellWidth < lowest - kEpsilon) {
        // Rounds towards the right, so the limit isn't crossed. With cells 10 wide, x = 450 and
        // lowest = 434, a wish of -3 columns would give 420; ceil(-1.6) = -1 gives 440. kEpsilon
        // keeps the rounding error of the float times from costing a column.
        delta = int32_t(std::ceil((lowest - x) / CellWidth - kEpsilon));
    } else if (!shift && !next.empty()) {
        const double highest = Acts.TimePos[size_t(next.front())] * fps - CellWidth;
        // The mirror case rounds down, so the action stops short of the next one.
        if (x + delta * CellWidth > highest + kEpsilon)
            delta = int32_t(std::floor((highest - x) / CellWidth + kEpsilon));
    }
    // The part's spans are drawn once with the old times and once with the new, so all changes to
    // TimePos belong between the two calls.
    DrawMotionSpans(part);
    if (shift)
        for (int32_t j : next)
            Acts.TimePos[size_t(j)] += float(delta * CellWidth / fps);
    PathCursorX += delta * CellWidth;
    MarkDragCursor(d);
    if (shift)
        for (int32_t j : next)
            MarkAction(d, j);
    Acts.TimePos[size_t(k)] = float(PathCursorX / fps);
    DrawMotionSpans(part);
}

// The selected actions.
void ScheduleForm::DragPathActionRange(PathDrag& d) {
    const double fps = d.fps;
    const bool shift = d.shift;
    int32_t& delta = d.delta;
    if (SelectedKeyCount < 1)
        return;
    const int32_t f = SelectedKeys[1], l = SelectedKeys[size_t(SelectedKeyCount)];
    // A range lies in a single row, so the first action's part stands for the whole block.
    const int32_t part = Acts.Part[size_t(f)];
    DrawMotionSpans(part);
    int32_t previous = -1, afterLast = -1;
    FindNextPartAction(f, -1, previous);
    FindNextPartAction(l, 1, afterLast);
    // Whole columns are compared here: one column after the part's previous action, or column 0 if
    // it has none.
    const int32_t lowest = previous != -1 ? ActionColumn(d, previous) + 1 : 0;
    if (ActionColumn(d, f) + delta < lowest)
        delta = lowest - ActionColumn(d, f);
    else if (!shift && afterLast != -1 && ActionColumn(d, l) + delta > ActionColumn(d, afterLast) - 1)
        delta = ActionColumn(d, afterLast) - 1 - ActionColumn(d, l);
    std::vector<int32_t> moved;
    if (shift) {
        FollowersCarried = true;
        // With Shift the block's first action and all later ones of its part move; actions of
        // other parts stay.
        moved.push_back(f);
        for (int32_t j : PartActionsAfter(f))
            moved.push_back(j);
    } else {
        moved.assign(SelectedKeys.begin() + 1, SelectedKeys.end());
    }
    PathCursorMarks(1);
    for (int32_t j : moved)
        MarkAction(d, j);
    PathSelStartX += delta * CellWidth;
    PathSelEndX += delta * CellWidth;
    for (int32_t j : moved)
        Acts.TimePos[size_t(j)] += float(delta * CellWidth / fps);
    PathCursorX += delta * CellWidth;
    PathCursorMarks(1);
    for (int32_t j : moved)
        MarkAction(d, j);
    DrawMotionSpans(part);
}

void ScheduleForm::DragPathTo(int16_t row, int16_t Shift, float X) {
    if (row < 0 || row > 1)
        return;
    // Column of the mouse in the unscrolled grid. It can be negative when the mouse is left of the
    // picture; the limits in each kind of drag deal with that.
    const int32_t p = Floor(X / CellWidth) + PathScrollCol;
    const int32_t cc = Floor(double(PathCursorX) / CellWidth);
    // Moves within the cursor's column do nothing, so a step is at least one column before it is
    // limited.
    if (p == cc)
        return;
    int32_t delta = p - cc;
    const bool shift = (Shift & 1) != 0;
    const int32_t s = PathScrollCol * CellWidth;
    // PathScrollRow counts from 1, so nothing is scrolled off at 1.
    const int32_t top = (PathScrollRow - 1) * RowHeight;
    PathDrag d{RoutePicture(row), s, top, double(FramesPerSecond), cc, delta, shift};
    const bool block = PathSelEndX >= 0;
    if (row == 0) {
        if (!block)
            DragPathKey(d);
        else
            DragPathKeyRange(d);
    } else if (!block) {
        DragPathAction(d);
    } else {
        DragPathActionRange(d);
    }
}

void ScheduleForm::RoutePicture_MouseUp(int16_t, int16_t, int16_t Shift, float X, float) {
    if (!DragActive)
        return;
    const int16_t row = PathSelRow;
    const bool block = PathSelEndX >= 0;
    if (row == 0) {
        // One last step takes in the place of the release. A single key is written to the engine
        // by the step itself, while a block still has to be written below.
        DragPathTo(row, Shift, X);
        if (block && SelectedKeyCount >= 1) {
            for (int32_t m = 1; m <= SelectedKeyCount; ++m) {
                const int32_t i = SelectedKeys[size_t(m)];
                // Each selected key is placed by the duration of the key before it; key 0 has
                // none.
                if (i > 0)
                    WriteDuration(EditPath, i - 1,
                                  PathKeyTimes[size_t(i)] - PathKeyTimes[size_t(i - 1)], ViewKey,
                                  LastResult);
            }
            const int32_t l = SelectedKeys[size_t(SelectedKeyCount)];
            // The duration after the block is fitted to the next key's working time, which is
            // right whether that key stayed or was carried along.
            if (l + 1 < PathKeyCount)
                WriteDuration(EditPath, l, PathKeyTimes[size_t(l + 1)] - PathKeyTimes[size_t(l)],
                              ViewKey, LastResult);
        }
    } else if (row == 1) {
        auto write = [this](int32_t j, double time) {
            const size_t i = size_t(j);
            // An action with Id -1 is left out of the engine write and keeps its new time just in
            // Acts.
            if (Acts.Id[i] != -1)
                LastResult = Kxi_SetPathAction(EditPath, Acts.Id[i], time, Acts.Part[i]);
        };
        auto writeFollowers = [&](int32_t j) {
            for (int32_t next = -1; FindNextPartAction(j, 1, next), next != -1; j = next)
                write(next, Acts.TimePos[size_t(next)] / CellWidth);
        };
        // Shift may be let go before the button. Followers carried in an earlier step have new
        // working times and must be written all the same.
        const bool carried = (Shift & 1) || FollowersCarried;
        if (!block) {
            const int32_t k = PickedItem;
            if (k >= 1 && k <= Acts.Count) {
                write(k, double(PathCursorX) / CellWidth / FramesPerSecond);
                if (carried)
                    writeFollowers(k);
            }
        } else if (SelectedKeyCount >= 1) {
            const int32_t f = SelectedKeys[1];
            if (carried) {
                // The first action and its followers cover the selected ones as well as the later
                // ones that were carried. Dividing by CellWidth turns TimePos into seconds.
                write(f, Acts.TimePos[size_t(f)] / CellWidth);
                writeFollowers(f);
            } else {
                for (int32_t m = 1; m <= SelectedKeyCount; ++m)
                    write(SelectedKeys[size_t(m)], Acts.TimePos[size_t(SelectedKeys[size_t(m)])] /
                                                       CellWidth);
            }
        }
    }
    DragActive = false;
}

void ScheduleForm::RoutePicture_KeyDown(int16_t index, int16_t KeyCode, int16_t) {
    if (PathCursorX < 0 || PathSelRowY < 0)
        return;
    // With no row chosen yet, the picture that has the keys is used.
    const int16_t row = PathSelRow >= 0 ? PathSelRow : index;
    PictureBox& pic = RoutePicture(row);
    const int32_t s = PathScrollCol * CellWidth;
    int32_t x = PathCursorX, y = PathSelRowY;
    // The left limit is the start of the grid, but the right one is the visible width, so the
    // scrolled part is taken off x there. Moving up and down works in the action rows alone, as
    // the view keys have a single row. Any other key returns before something is drawn, which
    // keeps the marks paired.
    if (KeyCode == 37 && x > 0)
        x -= CellWidth;
    else if (KeyCode == 39 && x - s + CellWidth < pic.width())
        x += CellWidth;
    else if (KeyCode == 38 && row == 1 && y > 0)
        y -= RowHeight;
    else if (KeyCode == 40 && row == 1 && y + RowHeight < pic.height())
        y += RowHeight;
    else
        return;
    // With a range shown its marks stay; only the cursor moves.
    const bool marks = PathSelEndX < 0;
    // The mark is drawn at the old cell, then at the new one, so the position may change only
    // between the two calls.
    if (marks)
        CellMark(pic, PathCursorX - s, PathSelRowY, kCursorPen);
    PathCursorX = x;
    PathSelRowY = y;
    if (marks)
        CellMark(pic, PathCursorX - s, PathSelRowY, kCursorPen);
}

void ScheduleForm::RoutePicture_DblClick(int16_t) {
    // The press before the double click has set these menus: adding is on over an empty cell,
    // editing over a key or action. After a Shift press that made a range both are off and nothing
    // happens.
    if (Item(QStringLiteral("AddMenu")).Enabled())
        AddMenu_Click();
    else if (Item(QStringLiteral("ViewEditMenu")).Enabled())
        ViewEditMenu_Click();
}

} // namespace tessaline
