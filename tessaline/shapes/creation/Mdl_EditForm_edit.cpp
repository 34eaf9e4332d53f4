// The section editor's editing: hit tests, the mouse and keys of the drawing area, the zoom
// tools, and the operations on the outline and on its selected run.
#include "shapes/Mdl_EditForm.h"

#include "shapes/ShapesState.h"
#include "shell/QW_ICON.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"

#include <qtforms/PictureBox.h>
#include <qtforms/rt.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/msgbox.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace tessaline {

using MDL_MAIN::SectionPoint;

namespace {
// Rounded to 14 decimals. The angle code below turns degrees into radians with it and wraps angles
// to one full turn.
constexpr double kPi = 3.14159265358979;
const QString kTooMany = QStringLiteral("点の数が上限に達しているため、点を追加できません。");

// The index is not checked, so callers bound it first. The reference points into the live array
// and stops being valid when a point is inserted; code that inserts therefore takes a copy of the
// point beforehand.
SectionPoint& Pt(int32_t i) {
    return Shapes().SectionPoints[size_t(i)];
}
// Rounds to the nearest multiple of step, halves going up: with step 0.5, 1.3 gives floor(3.1) *
// 0.5 = 1.5. A step of zero or less leaves the value as it is, which also avoids the division by
// zero.
float Snap(float v, float step) {
    return step > 0 ? std::floor((v + step / 2) / step) * step : v;
}
} // namespace

// ---- hit tests ----

int16_t Mdl_EditForm::Shp_ChkPLin(float cx, float cy, float sx, float sy, float ex, float ey) {
    // Ends on one point have nothing between them: the distance is the one to that point.
    if (sx == ex && sy == ey)
        return 1;
    // (cx, cy) is taken to lie on the line already. On each axis where the ends differ, the
    // product of the offsets to both ends is negative between them, zero level with an end and
    // positive beyond. The result is -1 between, 0 on an end, 1 outside. An axis on which the ends
    // agree says nothing and is skipped.
    bool between = true;
    if (sx != ex) {
        const float p = (sx - cx) * (ex - cx);
        if (p == 0)
            return 0;
        between = between && p < 0;
    }
    if (sy != ey) {
        const float p = (sy - cy) * (ey - cy);
        if (p == 0)
            return 0;
        between = between && p < 0;
    }
    return between ? -1 : 1;
}

// Writes the line as a*x + b*y + c = 0 and drops a perpendicular on it. For the line (0,0)-(4,0)
// and the point (1,3), a = 0, b = 4, c = 0, so the foot is (1,0) and d is 12 / 4 = 3. The line is
// endless here; whether the foot lies within the segment is for Shp_ChkPLin to tell.
void Mdl_EditForm::Shp_FootOnLine(float px, float py, float sx, float sy, float ex, float ey,
                                  float& fx, float& fy, float& d) {
    double a, b, c;
    if (ex != sx) {
        a = -(double(ey) - sy);
        b = double(ex) - sx;
        c = double(sx) * ey - double(ex) * sy;
    } else {
        // A vertical line is x = sx. Ends that coincide come here too, which keeps n at 1 instead
        // of 0 in the divisions below.
        a = 1;
        b = 0;
        c = -sx;
    }
    const double n = a * a + b * b;
    fx = float((b * b * px - a * b * py - a * c) / n);
    fy = float((a * a * py - a * b * px - b * c) / n);
    d = float(std::fabs(a * px + b * py + c) / std::sqrt(n));
}

// The perpendicular distance counts when its foot falls strictly between the ends. Otherwise the
// nearer end decides, and this also covers a segment of no length, for which Shp_ChkPLin returns
// 1.
float Mdl_EditForm::Shp_DistPLin(float px, float py, float sx, float sy, float ex, float ey) {
    float fx = 0, fy = 0, d = 0;
    Shp_FootOnLine(px, py, sx, sy, ex, ey, fx, fy, d);
    if (Shp_ChkPLin(fx, fy, sx, sy, ex, ey) == -1)
        return d;
    return std::min(std::hypot(px - sx, py - sy), std::hypot(px - ex, py - ey));
}

// The tolerance is 3 % of half the view, so the catch area keeps its size on screen at any zoom: a
// half size of 10 gives 0.3. Where points coincide, as at the ends of a closed outline, the lowest
// index wins. -1 means no hit.
int16_t Mdl_EditForm::Shp_HitPoint(float x, float y) const {
    const float t = 0.03f * ViewHalfSize;
    for (int32_t i = 0; i < Shapes().SectionPointCount; ++i)
        if (std::hypot(Pt(i).x - x, Pt(i).y - y) <= t)
            return int16_t(i);
    return -1;
}

// Returns the index of the segment's first point, so a point inserted on the segment belongs at
// the result plus one. Fewer than two points give -1.
int16_t Mdl_EditForm::Shp_HitSegment(float x, float y) const {
    const float t = 0.03f * ViewHalfSize;
    for (int32_t i = 0; i + 1 < Shapes().SectionPointCount; ++i)
        if (Shp_DistPLin(x, y, Pt(i).x, Pt(i).y, Pt(i + 1).x, Pt(i + 1).y) <= t)
            return int16_t(i);
    return -1;
}

// ---- the record ----

void Mdl_EditForm::GrowSelection() {
    // Keeps one flag for each point plus one spare entry. Flags already set stay, new ones start
    // unselected, and after a deletion the surplus is cut off.
    SelectionFlags.resize(size_t(std::max(Shapes().SectionPointCount, 0)) + 1, 0);
    MDL_MAIN::GrowSection(Shapes().SectionPointCount);
}

// Inserts before the point at index, which may be 0 up to the point count; the count itself
// appends. The points, their flags and the selection flags must shift together, or flags would end
// up on the wrong points. CurrentPoint is not adjusted here, so callers do that. On a full outline
// nothing changes and the result is false.
bool Mdl_EditForm::Shp_InsertPoint(int32_t index, float x, float y) {
    if (Shapes().SectionPointCount >= MDL_MAIN::kMaxSectionPoints) {
        rt::MsgBox(kTooMany);
        return false;
    }
    GrowSelection();
    Shapes().SectionPoints.insert(Shapes().SectionPoints.begin() + index, SectionPoint{x, y});
    Shapes().SectionPointFlags.insert(Shapes().SectionPointFlags.begin() + index, 0);
    SelectionFlags.insert(SelectionFlags.begin() + index, 0);
    ++Shapes().SectionPointCount;
    // Grown, the arrays hold points 0 to the count.
    MDL_MAIN::SizeSection(Shapes().SectionPointCount);
    GrowSelection();
    return true;
}

// An index outside the outline is ignored, so a stale CurrentPoint does no harm here. Saving the
// undo record is the caller's part, because a drag calls this for every mouse move.
void Mdl_EditForm::Shp_MovePoint(int32_t i, float x, float y) {
    if (i >= 0 && i < Shapes().SectionPointCount)
        Pt(i) = {x, y};
}

void Mdl_EditForm::Shp_ToggleSmooth() {
    if (CurrentPoint < 0 || CurrentPoint >= Shapes().SectionPointCount)
        return;
    int32_t& f = Shapes().SectionPointFlags[size_t(CurrentPoint)];
    // Any value other than 1 becomes 1, so the flag holds 0 or 1 afterwards.
    f = f == 1 ? 0 : 1;
    UpdateDrawing();
}

// Holds a single step: each call replaces the record before it. It has to run before the change it
// is meant to undo.
void Mdl_EditForm::Shp_SaveUndo() {
    undo_ = MDL_MAIN::CopySection();
    if (QAction* a = Item(QStringLiteral("undoMenu")))
        a->setEnabled(true);
    if (QAction* b = Button(QStringLiteral("Undo")))
        b->setEnabled(true);
}

// The record may have fewer or more points than the present outline, so the selection flags are
// resized and CurrentPoint is pulled back into range: point 7 of an outline restored to 5 points
// becomes 4. An empty outline gives 0.
void Mdl_EditForm::Shp_RestoreUndo() {
    MDL_MAIN::PutSection(undo_);
    GrowSelection();
    CurrentPoint =
        int16_t(std::clamp<int32_t>(CurrentPoint, 0, std::max(Shapes().SectionPointCount - 1, 0)));
}

void Mdl_EditForm::Undo_Click() {
    // One record means one step back, so both commands go off until the next Shp_SaveUndo enables
    // them again.
    Item(QStringLiteral("undoMenu"))->setEnabled(false);
    Button(QStringLiteral("Undo"))->setEnabled(false);
    Shp_RestoreUndo();
    Redraw();
    UpdateOpenCommands();
}

// Comparing neighbours is enough: if each point equals the next, all of them coincide. An outline
// of no point or one point gives false.
bool Mdl_EditForm::Shp_HasDistinctPoints() const {
    for (int32_t i = 0; i + 1 < Shapes().SectionPointCount; ++i)
        if (Pt(i).x != Pt(i + 1).x || Pt(i).y != Pt(i + 1).y)
            return true;
    return false;
}

void Mdl_EditForm::Shp_SetXYdata(float x, float y) {
    Shp_SaveUndo();
    Shp_MovePoint(CurrentPoint, x, y);
    UpdateDrawing();
    Shp_ShowPointFields(CurrentPoint);
}

// SelectionState goes with the flags: 0 is no selection, 1 a selection at rest, 2 a selection
// being dragged. Clearing the flags alone would leave a state that promises selected points.
void Mdl_EditForm::Deselect() {
    std::fill(SelectionFlags.begin(), SelectionFlags.end(), int16_t(0));
    SelectionState = 0;
}

// The indices come in ascending order, which callers rely on: front and back serve as the ends of
// the chord, and deletion walks the list backwards. The run may have gaps, since single points can
// be switched on and off.
std::vector<int32_t> Mdl_EditForm::SelectedRun() const {
    std::vector<int32_t> run;
    for (int32_t i = 0; i < Shapes().SectionPointCount && size_t(i) < SelectionFlags.size(); ++i)
        if (SelectionFlags[size_t(i)] == 1)
            run.push_back(i);
    return run;
}

// ---- the mouse ----

void Mdl_EditForm::AreaPress(int16_t button, int16_t shift, float x, float y) {
    // Brings the flags up to the present point count first, because the branches below index them
    // by point without a check of their own.
    GrowSelection();
    if (button == 2) {
        ZoomTool = 0;
        RubberBand = 0;
        UpdateDrawing();
        return;
    }
    // The zoom tool comes before the pending arc and rotation, so the view can be zoomed in the
    // middle of either. RubberBand 1 is a band just begun; AreaMove raises it to 2 once it has an
    // extent.
    if (ZoomTool != 0) {
        RubberBand = 1;
        BandStart = BandEnd = QPointF(x, y);
        return;
    }
    if (ArcPickPending) {
        Shp_DrawArcPreview(x, y);
        return;
    }
    if (FreeRotatePending) {
        FreeRotateTo(x, y, false);
        return;
    }
    const int16_t k = Shp_HitPoint(x, y);
    // Saved before the press is sorted out: a drag may start here, and AreaMove then changes
    // points without saving, so one undo takes back the whole drag.
    Shp_SaveUndo();
    auto select = [this](int32_t i, int16_t on) { SelectionFlags[size_t(i)] = on; };
    if (k < 0) {
        const int16_t i = Shp_HitSegment(x, y);
        Deselect();
        // Off the points, a press on a segment in add mode inserts a point there and starts
        // dragging it at once. A press on empty ground starts a selection band. A segment hit
        // without add mode just clears the selection.
        if (i >= 0 && AddMode) {
            if (Shp_InsertPoint(i + 1, x, y)) {
                CurrentPoint = int16_t(i + 1);
                Shp_ShowPointFields(CurrentPoint);
                BeforeDrag = QPointF(x, y);
                DraggingPoint = 1;
            }
        } else if (i < 0) {
            RubberBand = 1;
            BandStart = BandEnd = QPointF(x, y);
        }
    } else if (shift & 1) {
        // The current point joins the selection along with the one pressed. Points lying between
        // the two are not added, and CurrentPoint stays where it was.
        SelectionState = 1;
        select(CurrentPoint, 1);
        select(k, 1);
    } else if (shift & 2) {
        SelectionState = 1;
        // The current point is switched on before the pressed one is toggled. Pressing the current
        // point itself therefore always switches it off, and if it was the sole one selected, the
        // run is empty and the selection ends.
        select(CurrentPoint, 1);
        select(k, SelectionFlags[size_t(k)] == 1 ? 0 : 1);
        const std::vector<int32_t> run = SelectedRun();
        if (run.empty()) {
            SelectionState = 0;
            CurrentPoint = int16_t(Shapes().SectionPointCount > 1 ? 1 : 0);
        } else {
            CurrentPoint = int16_t(run.back());
        }
    } else if (SelectionFlags[size_t(k)] == 1 && SelectionState > 0) {
        // A press on a selected point keeps the selection and takes hold of all of it.
        // CurrentPoint becomes the pressed point because AreaMove measures the shift from it.
        CurrentPoint = k;
        SelectionState = 2;
    } else {
        Deselect();
        CurrentPoint = k;
        Shp_ShowPointFields(k);
        // The position to go back to if the drag ends outside the view.
        BeforeDrag = QPointF(Pt(k).x, Pt(k).y);
        DraggingPoint = 1;
    }
    UpdateDrawing();
}

namespace {
// The zoom tools' pointers come from the program's cursor files; a missing file still leaves a
// pointer that differs from the arrow, so the mode stays visible.
QCursor AreaPointer(int16_t zoomTool) {
    if (zoomTool == 0)
        return Qt::ArrowCursor;
    const QString file = Shell().BitmapDir + (zoomTool == 1 ? QStringLiteral("zoomin.cur")
                                                            : QStringLiteral("zoomout.cur"));
    if (auto cursor = QW_ICON::LoadCursorFile(file))
        return *cursor;
    return zoomTool == 1 ? Qt::CrossCursor : Qt::PointingHandCursor;
}
} // namespace

void Mdl_EditForm::AreaMove(float x, float y) {
    EditPicture->setCursor(AreaPointer(ZoomTool));
    // The two pending modes follow the pointer only while no zoom tool or band is in use;
    // otherwise a zoom band drawn during a pending arc could not be seen to move.
    if (ArcPickPending && ZoomTool == 0 && RubberBand == 0) {
        Shp_DrawArcPreview(x, y);
    } else if (FreeRotatePending && ZoomTool == 0 && RubberBand == 0) {
        FreeRotateTo(x, y, true);
    } else if (DraggingPoint == 1) {
        if (SnapOn()) {
            x = Snap(x, StepX());
            y = Snap(y, StepY());
        }
        Shp_MovePoint(CurrentPoint, x, y);
        Shp_ShowPointFields(CurrentPoint);
        UpdateDrawing();
    } else if (RubberBand != 0) {
        QPointF corner(x, y);
        if (ZoomTool != 0) {
            // A zoom band is kept square by cutting the longer side to the shorter, with the
            // pointer's direction kept. From (0,0) to (5,-3) the corner becomes (3,-3). The
            // release sets ViewHalfSize from the width alone, which relies on this.
            const double dx = corner.x() - BandStart.x(), dy = corner.y() - BandStart.y();
            if (std::fabs(dx) > std::fabs(dy))
                corner.setX(BandStart.x() + std::copysign(std::fabs(dy), dx));
            else
                corner.setY(BandStart.y() + std::copysign(std::fabs(dx), dy));
        }
        // A corner back on the start is no band. RubberBand turns 2 only once there is an extent,
        // and the release tells a drawn band from a plain click by that.
        BandShown = corner != BandStart;
        if (BandShown) {
            BandEnd = corner;
            RubberBand = 2;
        }
        UpdateDrawing();
    } else if (SelectionState == 2) {
        const float sx = Snap(x, StepX()), sy = Snap(y, StepY());
        // The shift is taken once, before the loop, because CurrentPoint is itself in the run and
        // moves with it. Afterwards it lies at the snapped pointer, so the next move adds only the
        // new difference: from 1.0 to a pointer snapped to 1.5 each selected point moves by 0.5.
        const float dx = sx - Pt(CurrentPoint).x, dy = sy - Pt(CurrentPoint).y;
        for (int32_t i : SelectedRun())
            Pt(i) = {Pt(i).x + dx, Pt(i).y + dy};
        UpdateDrawing();
    }
}

void Mdl_EditForm::AreaRelease(float x, float y) {
    if (ZoomTool != 0) {
        // Tool -1 zooms out about the pointer. The other tool fits the view to a drawn band, or
        // zooms in about the pointer after a plain click. Either way the tool is put down
        // afterwards, even when a limit refused the zoom.
        if (ZoomTool == -1) {
            ZoomOut(x, y);
        } else if (RubberBand == 2) {
            const double l = std::min(BandStart.x(), BandEnd.x()), r = std::max(BandStart.x(), BandEnd.x());
            const double b = std::min(BandStart.y(), BandEnd.y()), t = std::max(BandStart.y(), BandEnd.y());
            if (r - l < 0.0625) {
                rt::MsgBox(QStringLiteral("これ以上拡大できません"));
            } else {
                // The view is top, left, width, height, and y grows upwards, so the height is
                // negative. A band from (1,1) to (3,3) gives {3, 1, 2, -2} and a half size of 1.
                View = {float(t), float(l), float(r - l), float(b - t)};
                ViewHalfSize = float((r - l) / 2);
            }
        } else {
            ZoomAt(x, y);
        }
        ZoomTool = 0;
        RubberBand = 0;
        Shp_SetScrollBars();
        Redraw();
        return;
    }
    UpdateOpenCommands();
    if (DraggingPoint == 1) {
        // With a negative height, top + height is the lower edge. A release on or beyond an edge
        // is refused, and the point returns to BeforeDrag.
        const bool inside = x > View.left && x < View.left + View.width && y < View.top &&
                            y > View.top + View.height;
        if (inside) {
            if (SnapOn()) {
                x = Snap(x, StepX());
                y = Snap(y, StepY());
            }
            Shp_MovePoint(CurrentPoint, x, y);
        } else {
            rt::MsgBox(QStringLiteral("指定された座標は不正です。"));
            Shp_MovePoint(CurrentPoint, float(BeforeDrag.x()), float(BeforeDrag.y()));
        }
        DraggingPoint = 0;
        Shp_ShowPointFields(CurrentPoint);
        UpdateDrawing();
        // A single point was dragged, and the press that began it cleared the selection, so there
        // is no run to rotate or arrange.
        Item(QStringLiteral("rotateMemu"))->setEnabled(false);
        Button(QStringLiteral("rotate"))->setEnabled(false);
        SetArrangeEnabled(false);
    } else if (RubberBand != 0) {
        const bool drawn = RubberBand == 2;
        RubberBand = 0;
        // The band replaces the earlier selection. A click on empty ground without a band
        // therefore clears it.
        Deselect();
        int32_t inside = 0;
        if (drawn) {
            const double l = std::min(BandStart.x(), BandEnd.x()), r = std::max(BandStart.x(), BandEnd.x());
            const double b = std::min(BandStart.y(), BandEnd.y()), t = std::max(BandStart.y(), BandEnd.y());
            for (int32_t i = 0; i < Shapes().SectionPointCount; ++i)
                if (Pt(i).x >= l && Pt(i).x <= r && Pt(i).y >= b && Pt(i).y <= t) {
                    // Points on the band's edge count as inside. CurrentPoint ends as the highest
                    // index caught.
                    SelectionFlags[size_t(i)] = 1;
                    CurrentPoint = int16_t(i);
                    ++inside;
                }
        }
        SelectionState = inside > 0 ? 1 : 0;
        UpdateDrawing();
        // Rotating and arranging work on the chord between the first and last selected points, so
        // they need two.
        const bool two = inside >= 2;
        Item(QStringLiteral("rotateMemu"))->setEnabled(two);
        Button(QStringLiteral("rotate"))->setEnabled(two);
        SetArrangeEnabled(two);
    } else if (SelectionState == 2) {
        // The drag is over but the selection stays, ready for another drag or a command.
        SelectionState = 1;
    }
}

// Halves the view and centres it on the point. With top 8, left -8, width 16, height -16 and the
// point (2,1), the view becomes top 5, left -2, width 8, height -8. The negative height makes the
// subtraction move the top up. ViewHalfSize must change with it, as the hit tolerance depends on
// it.
void Mdl_EditForm::ZoomAt(float x, float y) {
    if (View.width < 0.0625f) {
        rt::MsgBox(QStringLiteral("これ以上拡大できません"));
        return;
    }
    View = {y - View.height / 4, x - View.width / 4, View.width / 2, View.height / 2};
    ViewHalfSize /= 2;
}

// Doubles the view about the point: a width of 16 around x = 2 becomes left -14, width 32. The
// limit is tested on the width before the change, so a view 64 wide can still be doubled once.
void Mdl_EditForm::ZoomOut(float x, float y) {
    if (View.width > 64) {
        rt::MsgBox(QStringLiteral("これ以上縮小できません"));
        return;
    }
    View = {y - View.height, x - View.width, View.width * 2, View.height * 2};
    ViewHalfSize *= 2;
}

// ---- keys ----

void Mdl_EditForm::Step(int16_t keyCode, bool fine) {
    const float d = fine ? 0.01f : 0.05f;
    // The index is not checked here; AreaKey has already turned away an empty outline.
    SectionPoint& p = Pt(CurrentPoint);
    switch (keyCode) {
    case 37: p.x -= d; break;
    case 39: p.x += d; break;
    case 38: p.y += d; break;
    case 40: p.y -= d; break;
    default: break;
    }
}

void Mdl_EditForm::AreaKey(int16_t keyCode, int16_t shift) {
    if (Shapes().SectionPointCount <= 0)
        return;
    const bool arrow = keyCode >= 37 && keyCode <= 40;
    if (arrow && (shift & 1)) {
        // With bit 1 of shift set, the arrows walk along the outline instead of moving the point:
        // 37 and 38 go to the previous point, 39 and 40 to the next. The walk stops at the ends
        // and does not wrap round.
        const int32_t next = CurrentPoint + (keyCode == 37 || keyCode == 38 ? -1 : 1);
        CurrentPoint = int16_t(std::clamp<int32_t>(next, 0, Shapes().SectionPointCount - 1));
        // BeforeDrag has to belong to CurrentPoint, since a release outside the view writes it
        // into that point.
        BeforeDrag = QPointF(Pt(CurrentPoint).x, Pt(CurrentPoint).y);
        UpdateDrawing();
    } else if (keyCode == 32) {
        Shp_ToggleSmooth();
        return;
    } else if (keyCode == 46) {
        // With a selection, the selected points go; without one, the current point does.
        if (SelectionState >= 1)
            Shp_DeleteSelected();
        else
            Shp_DeleteCurrent();
        UpdateOpenCommands();
    } else if (arrow) {
        Step(keyCode, (shift & 2) != 0);
        UpdateDrawing();
    }
    // Every key but Space leaves the point fields showing the current point.
    Shp_ShowPointFields(CurrentPoint);
}

// ---- operations ----

void Mdl_EditForm::Shp_Rotate(float degrees) {
    Shp_SaveUndo();
    const std::vector<int32_t> run = SelectedRun();
    if (run.size() < 2)
        return;
    // The centre is the midpoint between the first and last selected points, worked out before the
    // loop because those two turn as well. Positive degrees turn counter-clockwise: (0,0) and
    // (2,0) turned by 90 become (1,-1) and (1,1).
    const double cx = (double(Pt(run.front()).x) + Pt(run.back()).x) / 2;
    const double cy = (double(Pt(run.front()).y) + Pt(run.back()).y) / 2;
    const double r = degrees * kPi / 180, c = std::cos(r), s = std::sin(r);
    for (int32_t i : run) {
        const double x = Pt(i).x - cx, y = Pt(i).y - cy;
        Pt(i) = {float(cx + c * x - s * y), float(cy + s * x + c * y)};
    }
    Redraw();
}

void Mdl_EditForm::Shp_FlipSelection() {
    const std::vector<int32_t> run = SelectedRun();
    if (run.size() < 2)
        return;
    const SectionPoint p1 = Pt(run.front()), pn = Pt(run.back());
    const double len = std::hypot(double(pn.x) - p1.x, double(pn.y) - p1.y);
    // With both ends on one point there is no line to flip across.
    if (len == 0)
        return;
    const double ux = (pn.x - p1.x) / len, uy = (pn.y - p1.y) / len;
    // The ends lie on the mirror line and stay. Each point between is split into its part along
    // the chord and its part across it, and the latter changes sign: with a chord from (0,0) to
    // (4,0), (1,2) becomes (1,-2).
    for (size_t j = 1; j + 1 < run.size(); ++j) {
        const double qx = Pt(run[j]).x - p1.x, qy = Pt(run[j]).y - p1.y;
        const double along = ux * qx + uy * qy, across = -uy * qx + ux * qy;
        Pt(run[j]) = {float(p1.x + ux * along + uy * across), float(p1.y + uy * along - ux * across)};
    }
}

// Adds points to the run so that it divides into the number of parts entered. The new points all
// lie on one spot; the calling operation spreads them afterwards and must read the run again,
// since the indices have changed.
void Mdl_EditForm::DivideRun() {
    if (!SepChk->isChecked())
        return;
    const std::vector<int32_t> run = SelectedRun();
    const auto n = int32_t(run.size());
    const double value = rt::Val(SepCnt->text());
    // The clamp keeps the conversion to an integer in range. An endless or undefined value becomes
    // 0 and is turned away below.
    const int32_t N = std::isfinite(value) ? int32_t(std::clamp(std::nearbyint(value), -1e6, 1e6)) : 0;
    if (n < 2 || N < n)
        return;
    // N parts need N + 1 points: 3 selected points and 5 parts give 3 copies, 6 points in all.
    // Room for all of them is checked beforehand, so the loop cannot stop halfway at the limit.
    const int32_t copies = N - n + 1;
    if (Shapes().SectionPointCount + copies > MDL_MAIN::kMaxSectionPoints) {
        rt::MsgBox(kTooMany);
        return;
    }
    // Copies go in before the last inner point, so the run keeps its two ends. With two points
    // there is no inner one: the copies go before the first, and as they share its position the
    // run still starts at the same place.
    const int32_t at = run[size_t(n == 2 ? 0 : n - 2)];
    const SectionPoint p = Pt(at);
    for (int32_t c = 0; c < copies; ++c) {
        Shp_InsertPoint(at, p.x, p.y);
        SelectionFlags[size_t(at)] = 1;
    }
    // Points from the insertion index on have moved up by the number of copies, and CurrentPoint
    // follows its own point.
    if (CurrentPoint >= at)
        CurrentPoint = int16_t(CurrentPoint + copies);
}

void Mdl_EditForm::Shp_ArrangeLine() {
    if (SelectedRun().size() < 2)
        return;
    DivideRun();
    // Read afresh, as DivideRun may have inserted points and shifted the indices.
    const std::vector<int32_t> run = SelectedRun();
    const auto m = double(run.size());
    const SectionPoint p1 = Pt(run.front()), pn = Pt(run.back());
    for (size_t j = 1; j + 1 < run.size(); ++j) {
        // Even spacing between the fixed ends: of 5 points from (0,0) to (4,8), the second gets f
        // = 1/4 and lands on (1,2).
        const double f = double(j) / (m - 1);
        Pt(run[j]) = {float(p1.x + f * (double(pn.x) - p1.x)), float(p1.y + f * (double(pn.y) - p1.y))};
    }
}

void Mdl_EditForm::MirrorCopy() {
    Shp_SaveUndo();
    const int32_t n = Shapes().SectionPointCount;
    if (n < 2)
        return;
    // The mirrored half shares the last point and repeats the first one to close the outline,
    // hence 2n - 1 points.
    if (2 * n - 1 > MDL_MAIN::kMaxSectionPoints) {
        rt::MsgBox(kTooMany);
        return;
    }
    const SectionPoint o = Pt(0), last = Pt(n - 1);
    const double L = std::hypot(double(last.x) - o.x, double(last.y) - o.y);
    // A closed outline has no chord to mirror about.
    if (L == 0)
        return;
    const double c = (last.x - o.x) / L, s = (last.y - o.y) / L;
    std::vector<SectionPoint> q(size_t(n - 1));
    q[0] = o;
    for (int32_t i = 1; i < n - 1; ++i) {
        const double x = Pt(i).x - o.x, y = Pt(i).y - o.y;
        // u is the part along the chord, v the part across it with its sign turned. Rotating back
        // by the same c and s gives the mirrored point.
        const double u = c * x + s * y, v = -(-s * x + c * y);
        q[size_t(i)] = {float(c * u - s * v + o.x), float(s * u + c * v + o.y)};
    }
    Shapes().SectionPointCount = 2 * n - 1;
    // The arrays must have their new size before the loop writes beyond the old end.
    MDL_MAIN::SizeSection(Shapes().SectionPointCount);
    GrowSelection();
    for (int32_t k = 0; k <= n - 2; ++k) {
        // The copy runs backwards from the last point to the start, so the outline goes round in
        // one direction. With n = 4, mirrored points 2, 1, 0 go to places 4, 5, 6. Each takes over
        // the flag of the point it mirrors.
        const auto at = size_t(2 * n - 2 - k);
        Shapes().SectionPoints[at] = q[size_t(k)];
        Shapes().SectionPointFlags[at] = Shapes().SectionPointFlags[size_t(k)];
        SelectionFlags[at] = 0;
    }
    Redraw();
    // The outline now ends on its first point: none of the commands of an open one applies.
    UpdateOpenCommands();
}

namespace {
bool ConfirmDelete() {
    return rt::MsgBox(QStringLiteral("指定された点を削除します。よろしいですか。"),
                      platform::MB_OKCANCEL | platform::MB_ICONQUESTION,
                      QStringLiteral("編集")) == platform::IDOK;
}
// i must be a point of the outline. The selection loses its entry, so callers restore its length
// with GrowSelection once they are done.
void RemoveAt(std::vector<int16_t>& selection, int32_t i) {
    // The points after it move down one; the arrays keep their size.
    auto& points = Shapes().SectionPoints;
    auto& flags = Shapes().SectionPointFlags;
    const auto count = static_cast<std::ptrdiff_t>(Shapes().SectionPointCount);
    std::move(points.begin() + i + 1, points.begin() + count, points.begin() + i);
    std::move(flags.begin() + i + 1, flags.begin() + count, flags.begin() + i);
    if (size_t(i) < selection.size())
        selection.erase(selection.begin() + i);
    --Shapes().SectionPointCount;
}
} // namespace

void Mdl_EditForm::Shp_DeleteCurrent() {
    // At least two points must remain, or there would be no segment left.
    if (Shapes().SectionPointCount <= 2) {
        rt::MsgBox(QStringLiteral("指定された点は削除出来ません。"));
        return;
    }
    if (!ConfirmDelete())
        return;
    RemoveAt(SelectionFlags, CurrentPoint);
    GrowSelection();
    // The point before the deleted one becomes current. After deleting point 0, the index stays
    // and means the point that followed.
    if (CurrentPoint > 0)
        --CurrentPoint;
    UpdateDrawing();
    Shp_ShowPointFields(CurrentPoint);
}

void Mdl_EditForm::Shp_DeleteSelected() {
    const std::vector<int32_t> run = SelectedRun();
    if (Shapes().SectionPointCount - int32_t(run.size()) < 2) {
        rt::MsgBox(QStringLiteral("指定された点は削除出来ません。"));
        return;
    }
    if (!ConfirmDelete())
        return;
    // From the highest index down, because each removal shifts the points after it. For a run of 2
    // and 4, removing 2 first would turn 4 into 3.
    for (auto it = run.rbegin(); it != run.rend(); ++it)
        RemoveAt(SelectionFlags, *it);
    GrowSelection();
    Deselect();
    // At least two points are left, so the last index is valid.
    if (CurrentPoint >= Shapes().SectionPointCount)
        CurrentPoint = int16_t(Shapes().SectionPointCount - 1);
    Redraw();
}

void Mdl_EditForm::SetSmooth(int32_t flag) {
    if (flag == 1)
        Shp_SaveUndo();
    GrowSelection();
    // The current point is included even when it is not selected, so the command also works
    // without a selection.
    for (int32_t i = 0; i < Shapes().SectionPointCount; ++i)
        if (i == CurrentPoint || SelectionFlags[size_t(i)] == 1)
            Shapes().SectionPointFlags[size_t(i)] = flag;
    Redraw();
}

void Mdl_EditForm::SelectAll(bool on) {
    GrowSelection();
    for (int32_t i = 0; i < Shapes().SectionPointCount; ++i)
        SelectionFlags[size_t(i)] = on ? 1 : 0;
    // State 1 lets a press on any of the points take hold of the whole outline.
    SelectionState = on ? 1 : 0;
    Redraw();
}

// ---- arcs and free rotation ----

namespace {
// The direction angle of a vector in [0, 2 pi).
double Direction(double dx, double dy) {
    double a = std::atan2(dy, dx);
    if (a < 0)
        a += 2 * kPi;
    return a;
}
// fmod keeps the sign of its argument, so a negative remainder is lifted by one turn: -pi/2
// becomes 3 pi/2.
double Wrap(double a) {
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
}
} // namespace

// Read from the menu at each use, since the direction may be changed while the arc is still being
// picked.
bool Mdl_EditForm::CounterClockwise() const {
    return Item(QStringLiteral("L_RoundMenu"))->isChecked();
}

// The radius is measured to the chord's start alone. A centre on the perpendicular bisector is
// equally far from both ends, so it fits the other end too.
void Mdl_EditForm::Shp_ArcAngles(QPointF c, double& r, double& a1, double& an) const {
    r = std::hypot(chordStart_.x() - c.x(), chordStart_.y() - c.y());
    a1 = Direction(chordStart_.x() - c.x(), chordStart_.y() - c.y());
    an = Direction(chordEnd_.x() - c.x(), chordEnd_.y() - c.y());
}

double Mdl_EditForm::ArcSweep(QPointF c) const {
    // About the chord's midpoint the arc is the half circle, whichever way round.
    if (c == chordMid_)
        return kPi;
    double r = 0, a1 = 0, an = 0;
    Shp_ArcAngles(c, r, a1, an);
    // The same two angles give two arcs that make up a full circle: from 0 to pi/2 the sweep is
    // pi/2 counter-clockwise and 3 pi/2 clockwise.
    return CounterClockwise() ? Wrap(an - a1) : Wrap(a1 - an);
}

// Sets up the chord data that the arc and the free rotation share, from the first and last
// selected points. It fails without a chord: silently for fewer than two points, with a message
// when both ends coincide. The centre starts at the midpoint, so confirming without a pick gives a
// half circle.
bool Mdl_EditForm::Shp_PrepareChord(bool rotation) {
    const std::vector<int32_t> run = SelectedRun();
    if (run.size() < 2)
        return false;
    const SectionPoint p1 = Pt(run.front()), pn = Pt(run.back());
    if (p1 == pn) {
        rt::MsgBox(QStringLiteral("始点と終点が同じ座標です"));
        return false;
    }
    chordStart_ = QPointF(p1.x, p1.y);
    chordEnd_ = QPointF(pn.x, pn.y);
    chordMid_ = chordStart_ + (chordEnd_ - chordStart_) / 2;
    const double dx = double(pn.x) - p1.x, dy = double(pn.y) - p1.y;
    halfChord_ = std::hypot(dx, dy) / 2;
    arcCentre_ = chordMid_;
    if (!rotation) {
        // Here the angle ignores the sign of dy unless the chord is vertical. Shp_BeginArcCentre
        // brings that sign back by comparing the heights of the ends.
        if (std::fabs(dx) < 0.00001)
            chordAngle_ = (dy > 0 ? 1 : dy < 0 ? -1 : 0) * kPi / 2;
        else if (std::fabs(dy) < 0.00001)
            chordAngle_ = 0;
        else
            chordAngle_ = std::atan(std::fabs(dy) / dx);
    } else {
        // For rotation the angle is stored 45 degrees lower than the line's. Shp_BeginFreeRotate
        // and Shp_EndFreeRotate both add the quarter of pi back, so the handle starts on the line
        // itself. A direction of 120 becomes the line -60, stored as -105.
        const double a = Direction(dx, dy) * 180 / kPi;
        const double line = (a <= 90 || (a > 180 && a < 270)) ? a : a - 180;
        chordAngle_ = (line - 45) * kPi / 180;
    }
    return true;
}

void Mdl_EditForm::Shp_BeginArcCentre() {
    const bool pending = FreeRotatePending || ArcPickPending;
    // Either pending mode ends before the chord is prepared, so a failure below leaves no mode
    // waiting for a pick.
    FreeRotatePending = ArcPickPending = false;
    radiusCentres_.clear();
    if (pending)
        Redraw();
    if (!Shp_PrepareChord(false))
        return;
    if (Item(QStringLiteral("ArcRadiusMenu"))->isChecked()) {
        const double R = rt::Val(R_Text->text());
        // A circle through both ends needs a radius of at least half the chord. Written as a
        // negation, the test also refuses an undefined value.
        if (!(R >= halfChord_)) {
            rt::MsgBox(QStringLiteral("半径の値が不正です"));
            return;
        }
        // Pythagoras gives the distance from the chord to the centre: a chord of 6 and a radius of
        // 5 give 4. For (0,0)-(6,0) the candidates are (3,-4) and (3,4), and the second is the one
        // used if nothing else is picked.
        const double d = std::sqrt(R * R - halfChord_ * halfChord_);
        const double b = chordStart_.y() <= chordEnd_.y() ? chordAngle_ - kPi / 2
                                                          : -chordAngle_ - kPi / 2;
        const QPointF off(d * std::cos(b), d * std::sin(b));
        radiusCentres_ = {chordMid_ + off, chordMid_ - off};
        arcCentre_ = radiusCentres_[1];
    }
    // In radius mode the two candidate centres show alone until the pointer picks one.
    arcPreviewShown_ = !Item(QStringLiteral("ArcRadiusMenu"))->isChecked();
    previewCounterClockwise_ = CounterClockwise();
    ArcPickPending = true;
    ShowMessage(QStringLiteral("円の中心となる点を指定してください。ﾀﾞﾌﾞﾙｸﾘｯｸで確定"));
    UpdateDrawing();
}

void Mdl_EditForm::Shp_DrawArcPreview(float x, float y) {
    const double dx = chordEnd_.x() - chordStart_.x(), dy = chordEnd_.y() - chordStart_.y();
    const double p = x - chordMid_.x(), q = y - chordMid_.y();
    QPointF c;
    // The centre must be equally far from both ends, so the pointer is carried onto the chord's
    // perpendicular bisector. Level and vertical chords come first, as the general formulas divide
    // by dy or dx.
    if (std::fabs(chordAngle_) < 0.00001) {
        c = QPointF(chordMid_.x(), y);
    } else if (std::fabs(dx) < 0.00001) {
        c = QPointF(x, chordMid_.y());
    } else if (chordStart_.x() > chordEnd_.x() && chordStart_.y() > chordEnd_.y() && p <= q) {
        // The bisector's point at the pointer's height.
        c = QPointF(chordMid_.x() - (y - chordMid_.y()) / dx * dy, y);
    } else {
        // The bisector's point at the pointer's x: for the chord (0,0)-(4,2) with midpoint (2,1),
        // x = 3 gives y = 1 + 1 / -2 * 4 = -1.
        c = QPointF(x, chordMid_.y() + (x - chordMid_.x()) / -dy * dx);
    }
    auto nudge = [](double v) { return v != 0 && std::fabs(v) < 0.01 ? std::copysign(0.0001, v) : v; };
    c = QPointF(nudge(c.x()), nudge(c.y()));
    PointText(1).setText(rt::Format(c.x(), QStringLiteral("####0.00")));
    PointText(2).setText(rt::Format(c.y(), QStringLiteral("####0.00")));
    // The other direction draws another arc: the area is drawn afresh, and the candidate
    // centres of the radius go with it.
    if (CounterClockwise() != previewCounterClockwise_) {
        arcPreviewShown_ = false;
        Redraw();
    }
    previewCounterClockwise_ = CounterClockwise();
    arcCentre_ = c;
    arcPreviewShown_ = true;
    UpdateDrawing();
}

// Spreads the run evenly over the arc around arcCentre_ and ends the pick. The two ends stay as
// they are. DivideRun may add points, so the run is read again after it.
void Mdl_EditForm::Shp_PlaceOnArc() {
    if (SelectedRun().size() < 2)
        return;
    DivideRun();
    const std::vector<int32_t> run = SelectedRun();
    const QPointF c = arcCentre_;
    double r = 0, a1 = 0, an = 0;
    Shp_ArcAngles(c, r, a1, an);
    const bool ccw = CounterClockwise();
    const double D = ArcSweep(c);
    const double m = double(run.size());
    for (size_t j = 1; j + 1 < run.size(); ++j) {
        // The run's points cut the sweep into m - 1 equal steps: 5 points on a quarter circle lie
        // 22.5 degrees apart. Clockwise, the angle falls from a1 instead of rising.
        const double a = ccw ? a1 + double(j) * D / (m - 1) : a1 - double(j) * D / (m - 1);
        Pt(run[j]) = {float(c.x() + r * std::cos(a)), float(c.y() + r * std::sin(a))};
    }
    if (Item(QStringLiteral("ArcSentorMenu"))->isChecked())
        ShowMessage(QString());
    // From here on, presses in the area go back to editing.
    ArcPickPending = false;
    radiusCentres_.clear();
    Redraw();
    Shp_ShowPointFields(CurrentPoint);
}

void Mdl_EditForm::Shp_BeginFreeRotate() {
    Shp_SaveUndo();
    if (ArcPickPending || FreeRotatePending) {
        ArcPickPending = FreeRotatePending = false;
        radiusCentres_.clear();
        Redraw();
    }
    // Pending only with a chord to turn, so that presses go back to editing otherwise.
    if (!Shp_PrepareChord(true))
        return;
    FreeRotatePending = true;
    handleAngle_ = chordAngle_ + kPi / 4;
    ShowMessage(QStringLiteral("回転:移動した位置を軸に回転。ﾀﾞﾌﾞﾙｸﾘｯｸで確定"));
    UpdateDrawing();
}

// Turns the handle only; the points stay put until Shp_EndFreeRotate. The angle is the direction
// from the pointer to the chord's midpoint. A press calls this without the message, a move with
// it.
void Mdl_EditForm::FreeRotateTo(float x, float y, bool moved) {
    const double phi = Direction(chordMid_.x() - x, chordMid_.y() - y);
    handleAngle_ = phi + kPi / 4;
    if (moved)
        ShowMessage(QStringLiteral("角度") + rt::Format(phi * 360 / kPi) + QStringLiteral(" : ") +
                    rt::Format(chordAngle_ * 360 / kPi));
    UpdateDrawing();
}

void Mdl_EditForm::Shp_EndFreeRotate() {
    // The run turns through the angle by which the handle turned, the shorter way round.
    double turn = (handleAngle_ - (chordAngle_ + kPi / 4)) * 180 / kPi;
    // Brings the turn into the range above -180 up to 180: 270 becomes -90. Confirmed without any
    // move, the handle is still at its start and the turn is 0.
    turn = std::fmod(turn, 360.0);
    if (turn > 180)
        turn -= 360;
    else if (turn <= -180)
        turn += 360;
    FreeRotatePending = false;
    Shp_Rotate(float(turn));
    Redraw();
}

void Mdl_EditForm::ConfirmPending() {
    // At most one of the two is pending, since starting either clears both flags first. With
    // neither pending this does nothing.
    if (ArcPickPending)
        Shp_PlaceOnArc();
    if (FreeRotatePending)
        Shp_EndFreeRotate();
}

void Mdl_EditForm::Form_KeyDown(int16_t& KeyCode, int16_t) {
    if (KeyCode == 13) {
        ConfirmPending();
    } else if (KeyCode == 27) {
        // Escape works the cancel button wherever the focus is, the drawing area included,
        // and reaches no key handler of the window or of the drawing area.
        KeyCode = 0;
        CancelCmd->click();
    }
}

} // namespace tessaline
