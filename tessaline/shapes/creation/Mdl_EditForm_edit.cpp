// The section editor's editing: hit tests, the mouse and keys of the drawing area, the zoom
// tools, and the operations on the outline and on its selected run.
#include "shapes/Mdl_EditForm.h"

#include <qtforms/PictureBox.h>
#include <qtforms/rt.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/msgbox.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace tessaline {

using MDL_MAIN::SectionPoint;
using MDL_MAIN::SectionPointCount;
using MDL_MAIN::SectionPointFlags;
using MDL_MAIN::SectionPoints;

namespace {
constexpr double kPi = 3.14159265358979;
const QString kTooMany = QStringLiteral("点の数が上限に達しているため、点を追加できません。");

SectionPoint& Pt(int32_t i) {
    return SectionPoints[size_t(i)];
}
float Snap(float v, float step) {
    return step > 0 ? std::floor((v + step / 2) / step) * step : v;
}
} // namespace

// ---- hit tests ----

int16_t Mdl_EditForm::Shp_ChkPLin(float cx, float cy, float sx, float sy, float ex, float ey) {
    // Ends on one point have nothing between them: the distance is the one to that point.
    if (sx == ex && sy == ey)
        return 1;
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

float Mdl_EditForm::Shp_DistPLin(float px, float py, float sx, float sy, float ex, float ey) {
    double a, b, c;
    if (ex != sx) {
        a = -(double(ey) - sy);
        b = double(ex) - sx;
        c = double(sx) * ey - double(ex) * sy;
    } else {
        a = 1;
        b = 0;
        c = -sx;
    }
    const double n = a * a + b * b;
    const auto fx = float((b * b * px - a * b * py - a * c) / n);
    const auto fy = float((a * a * py - a * b * px - b * c) / n);
    const auto d = float(std::fabs(a * px + b * py + c) / std::sqrt(n));
    if (Shp_ChkPLin(fx, fy, sx, sy, ex, ey) == -1)
        return d;
    return std::min(std::hypot(px - sx, py - sy), std::hypot(px - ex, py - ey));
}

int16_t Mdl_EditForm::Shp_HitPoint(float x, float y) const {
    const float t = 0.03f * ViewHalfSize;
    for (int32_t i = 0; i < SectionPointCount; ++i)
        if (std::hypot(Pt(i).x - x, Pt(i).y - y) <= t)
            return int16_t(i);
    return -1;
}

int16_t Mdl_EditForm::Shp_HitSegment(float x, float y) const {
    const float t = 0.03f * ViewHalfSize;
    for (int32_t i = 0; i + 1 < SectionPointCount; ++i)
        if (Shp_DistPLin(x, y, Pt(i).x, Pt(i).y, Pt(i + 1).x, Pt(i + 1).y) <= t)
            return int16_t(i);
    return -1;
}

// ---- the record ----

void Mdl_EditForm::GrowSelection() {
    SelectionFlags.resize(size_t(std::max(SectionPointCount, 0)) + 1, 0);
    MDL_MAIN::SizeSection(SectionPointCount);
}

bool Mdl_EditForm::Shp_InsertPoint(int32_t index, float x, float y) {
    if (SectionPointCount >= MDL_MAIN::kMaxSectionPoints) {
        rt::MsgBox(kTooMany);
        return false;
    }
    GrowSelection();
    SectionPoints.insert(SectionPoints.begin() + index, SectionPoint{x, y});
    SectionPointFlags.insert(SectionPointFlags.begin() + index, 0);
    SelectionFlags.insert(SelectionFlags.begin() + index, 0);
    ++SectionPointCount;
    GrowSelection();
    return true;
}

void Mdl_EditForm::Shp_MovePoint(int32_t i, float x, float y) {
    if (i >= 0 && i < SectionPointCount)
        Pt(i) = {x, y};
}

void Mdl_EditForm::Shp_ToggleSmooth() {
    if (CurrentPoint < 0 || CurrentPoint >= SectionPointCount)
        return;
    int32_t& f = SectionPointFlags[size_t(CurrentPoint)];
    f = f == 1 ? 0 : 1;
    Redraw();
}

void Mdl_EditForm::Shp_SaveUndo() {
    undo_ = MDL_MAIN::CopySection();
    if (QAction* a = Item(QStringLiteral("undoMenu")))
        a->setEnabled(true);
    if (QAction* b = Button(QStringLiteral("Undo")))
        b->setEnabled(true);
}

void Mdl_EditForm::Shp_RestoreUndo() {
    MDL_MAIN::PutSection(undo_);
    GrowSelection();
    CurrentPoint = int16_t(std::clamp<int32_t>(CurrentPoint, 0, std::max(SectionPointCount - 1, 0)));
}

void Mdl_EditForm::Undo_Click() {
    Item(QStringLiteral("undoMenu"))->setEnabled(false);
    Button(QStringLiteral("Undo"))->setEnabled(false);
    Shp_RestoreUndo();
    Redraw();
    UpdateOpenCommands();
}

bool Mdl_EditForm::Shp_HasDistinctPoints() const {
    for (int32_t i = 0; i + 1 < SectionPointCount; ++i)
        if (Pt(i).x != Pt(i + 1).x || Pt(i).y != Pt(i + 1).y)
            return true;
    return false;
}

void Mdl_EditForm::Shp_SetXYdata(float x, float y) {
    Shp_SaveUndo();
    Shp_MovePoint(CurrentPoint, x, y);
    Redraw();
    Shp_ShowPointFields(CurrentPoint);
}

void Mdl_EditForm::Deselect() {
    std::fill(SelectionFlags.begin(), SelectionFlags.end(), int16_t(0));
    SelectionState = 0;
}

std::vector<int32_t> Mdl_EditForm::SelectedRun() const {
    std::vector<int32_t> run;
    for (int32_t i = 0; i < SectionPointCount && size_t(i) < SelectionFlags.size(); ++i)
        if (SelectionFlags[size_t(i)] == 1)
            run.push_back(i);
    return run;
}

// ---- the mouse ----

void Mdl_EditForm::AreaPress(int16_t button, int16_t shift, float x, float y) {
    GrowSelection();
    if (button == 2) {
        ZoomTool = 0;
        RubberBand = 0;
        Redraw();
        return;
    }
    if (ZoomTool != 0) {
        RubberBand = 1;
        BandStart = BandEnd = QPointF(x, y);
        return;
    }
    const int16_t k = Shp_HitPoint(x, y);
    Shp_SaveUndo();
    auto select = [this](int32_t i, int16_t on) { SelectionFlags[size_t(i)] = on; };
    if (k < 0) {
        const int16_t i = Shp_HitSegment(x, y);
        Deselect();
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
        SelectionState = 1;
        select(CurrentPoint, 1);
        select(k, 1);
    } else if (shift & 2) {
        SelectionState = 1;
        select(CurrentPoint, 1);
        select(k, SelectionFlags[size_t(k)] == 1 ? 0 : 1);
        const std::vector<int32_t> run = SelectedRun();
        if (run.empty()) {
            SelectionState = 0;
            CurrentPoint = int16_t(SectionPointCount > 1 ? 1 : 0);
        } else {
            CurrentPoint = int16_t(run.back());
        }
    } else if (SelectionFlags[size_t(k)] == 1 && SelectionState > 0) {
        CurrentPoint = k;
        SelectionState = 2;
    } else {
        Deselect();
        CurrentPoint = k;
        Shp_ShowPointFields(k);
        BeforeDrag = QPointF(Pt(k).x, Pt(k).y);
        DraggingPoint = 1;
    }
    Redraw();
}

void Mdl_EditForm::AreaMove(float x, float y) {
    EditPicture->setCursor(Qt::ArrowCursor);
    if (ZoomTool != 0)
        EditPicture->setCursor(ZoomTool == 1 ? Qt::CrossCursor : Qt::PointingHandCursor);
    if (DraggingPoint == 1) {
        if (SnapOn()) {
            x = Snap(x, StepX());
            y = Snap(y, StepY());
        }
        Shp_MovePoint(CurrentPoint, x, y);
        Shp_ShowPointFields(CurrentPoint);
        Redraw();
    } else if (RubberBand != 0) {
        QPointF corner(x, y);
        if (ZoomTool != 0) {
            const double dx = corner.x() - BandStart.x(), dy = corner.y() - BandStart.y();
            if (std::fabs(dx) > std::fabs(dy))
                corner.setX(BandStart.x() + std::copysign(std::fabs(dy), dx));
            else
                corner.setY(BandStart.y() + std::copysign(std::fabs(dx), dy));
        }
        if (corner != BandStart) {
            BandEnd = corner;
            RubberBand = 2;
        }
        Redraw();
    } else if (SelectionState == 2) {
        const float sx = Snap(x, StepX()), sy = Snap(y, StepY());
        const float dx = sx - Pt(CurrentPoint).x, dy = sy - Pt(CurrentPoint).y;
        for (int32_t i : SelectedRun())
            Pt(i) = {Pt(i).x + dx, Pt(i).y + dy};
        Redraw();
    }
}

void Mdl_EditForm::AreaRelease(float x, float y) {
    if (ZoomTool != 0) {
        if (ZoomTool == -1) {
            ZoomOut(x, y);
        } else if (RubberBand == 2) {
            const double l = std::min(BandStart.x(), BandEnd.x()), r = std::max(BandStart.x(), BandEnd.x());
            const double b = std::min(BandStart.y(), BandEnd.y()), t = std::max(BandStart.y(), BandEnd.y());
            if (r - l < 0.0625) {
                rt::MsgBox(QStringLiteral("これ以上拡大できません"));
            } else {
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
        Redraw();
        Item(QStringLiteral("rotateMemu"))->setEnabled(false);
        Button(QStringLiteral("rotate"))->setEnabled(false);
        SetArrangeEnabled(false);
    } else if (RubberBand != 0) {
        const bool drawn = RubberBand == 2;
        RubberBand = 0;
        Deselect();
        int32_t inside = 0;
        if (drawn) {
            const double l = std::min(BandStart.x(), BandEnd.x()), r = std::max(BandStart.x(), BandEnd.x());
            const double b = std::min(BandStart.y(), BandEnd.y()), t = std::max(BandStart.y(), BandEnd.y());
            for (int32_t i = 0; i < SectionPointCount; ++i)
                if (Pt(i).x >= l && Pt(i).x <= r && Pt(i).y >= b && Pt(i).y <= t) {
                    SelectionFlags[size_t(i)] = 1;
                    CurrentPoint = int16_t(i);
                    ++inside;
                }
        }
        SelectionState = inside > 0 ? 1 : 0;
        Redraw();
        const bool two = inside >= 2;
        Item(QStringLiteral("rotateMemu"))->setEnabled(two);
        Button(QStringLiteral("rotate"))->setEnabled(two);
        SetArrangeEnabled(two);
    } else if (SelectionState == 2) {
        SelectionState = 1;
    }
}

void Mdl_EditForm::ZoomAt(float x, float y) {
    if (View.width < 0.0625f) {
        rt::MsgBox(QStringLiteral("これ以上拡大できません"));
        return;
    }
    View = {y - View.height / 4, x - View.width / 4, View.width / 2, View.height / 2};
    ViewHalfSize /= 2;
}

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
    if (SectionPointCount <= 0)
        return;
    const bool arrow = keyCode >= 37 && keyCode <= 40;
    if (arrow && (shift & 1)) {
        const int32_t next = CurrentPoint + (keyCode == 37 || keyCode == 38 ? -1 : 1);
        CurrentPoint = int16_t(std::clamp<int32_t>(next, 0, SectionPointCount - 1));
        BeforeDrag = QPointF(Pt(CurrentPoint).x, Pt(CurrentPoint).y);
        Redraw();
    } else if (keyCode == 32) {
        Shp_ToggleSmooth();
        return;
    } else if (keyCode == 46) {
        if (SelectionState >= 1)
            Shp_DeleteSelected();
        else
            Shp_DeleteCurrent();
        UpdateOpenCommands();
    } else if (arrow) {
        Step(keyCode, (shift & 2) != 0);
        Redraw();
    } else {
        return;
    }
    Shp_ShowPointFields(CurrentPoint);
}

// ---- operations ----

void Mdl_EditForm::Shp_Rotate(float degrees) {
    Shp_SaveUndo();
    const std::vector<int32_t> run = SelectedRun();
    if (run.size() < 2)
        return;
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
    for (size_t j = 1; j + 1 < run.size(); ++j) {
        const double qx = Pt(run[j]).x - p1.x, qy = Pt(run[j]).y - p1.y;
        const double along = ux * qx + uy * qy, across = -uy * qx + ux * qy;
        Pt(run[j]) = {float(p1.x + ux * along + uy * across), float(p1.y + uy * along - ux * across)};
    }
}

void Mdl_EditForm::DivideRun() {
    if (!SepChk->isChecked())
        return;
    const std::vector<int32_t> run = SelectedRun();
    const auto n = int32_t(run.size());
    const double value = rt::Val(SepCnt->text());
    const int32_t N = std::isfinite(value) ? int32_t(std::clamp(std::nearbyint(value), -1e6, 1e6)) : 0;
    if (n < 2 || N < n)
        return;
    const int32_t copies = N - n + 1;
    if (SectionPointCount + copies > MDL_MAIN::kMaxSectionPoints) {
        rt::MsgBox(kTooMany);
        return;
    }
    const int32_t at = run[size_t(n == 2 ? 0 : n - 2)];
    const SectionPoint p = Pt(at);
    for (int32_t c = 0; c < copies; ++c) {
        Shp_InsertPoint(at, p.x, p.y);
        SelectionFlags[size_t(at)] = 1;
    }
    if (CurrentPoint >= at)
        CurrentPoint = int16_t(CurrentPoint + copies);
}

void Mdl_EditForm::Shp_ArrangeLine() {
    if (SelectedRun().size() < 2)
        return;
    DivideRun();
    const std::vector<int32_t> run = SelectedRun();
    const auto m = double(run.size());
    const SectionPoint p1 = Pt(run.front()), pn = Pt(run.back());
    for (size_t j = 1; j + 1 < run.size(); ++j) {
        const double f = double(j) / (m - 1);
        Pt(run[j]) = {float(p1.x + f * (double(pn.x) - p1.x)), float(p1.y + f * (double(pn.y) - p1.y))};
    }
}

void Mdl_EditForm::MirrorCopy() {
    Shp_SaveUndo();
    const int32_t n = SectionPointCount;
    if (n < 2)
        return;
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
        const double u = c * x + s * y, v = -(-s * x + c * y);
        q[size_t(i)] = {float(c * u - s * v + o.x), float(s * u + c * v + o.y)};
    }
    SectionPointCount = 2 * n - 1;
    GrowSelection();
    for (int32_t k = 0; k <= n - 2; ++k) {
        const auto at = size_t(2 * n - 2 - k);
        SectionPoints[at] = q[size_t(k)];
        SectionPointFlags[at] = SectionPointFlags[size_t(k)];
        SelectionFlags[at] = 0;
    }
    Redraw();
    for (const char* name : {"MirrorCopyMenu", "ArrangeLineMenu", "ReverseMenu"})
        Item(QString::fromLatin1(name))->setEnabled(false);
    for (const char* key : {"mirrorCopy", "ArrangeLine", "Reverse"})
        Button(QString::fromLatin1(key))->setEnabled(false);
}

namespace {
bool ConfirmDelete() {
    return rt::MsgBox(QStringLiteral("指定された点を削除します。よろしいですか。"),
                      platform::MB_OKCANCEL | platform::MB_ICONQUESTION,
                      QStringLiteral("編集")) == platform::IDOK;
}
void RemoveAt(std::vector<int16_t>& selection, int32_t i) {
    SectionPoints.erase(SectionPoints.begin() + i);
    SectionPointFlags.erase(SectionPointFlags.begin() + i);
    if (size_t(i) < selection.size())
        selection.erase(selection.begin() + i);
    --SectionPointCount;
}
} // namespace

void Mdl_EditForm::Shp_DeleteCurrent() {
    if (SectionPointCount <= 2) {
        rt::MsgBox(QStringLiteral("指定された点は削除出来ません。"));
        return;
    }
    if (!ConfirmDelete())
        return;
    RemoveAt(SelectionFlags, CurrentPoint);
    GrowSelection();
    if (CurrentPoint > 0)
        --CurrentPoint;
    Redraw();
    Shp_ShowPointFields(CurrentPoint);
}

void Mdl_EditForm::Shp_DeleteSelected() {
    const std::vector<int32_t> run = SelectedRun();
    if (SectionPointCount - int32_t(run.size()) < 2) {
        rt::MsgBox(QStringLiteral("指定された点は削除出来ません。"));
        return;
    }
    if (!ConfirmDelete())
        return;
    for (auto it = run.rbegin(); it != run.rend(); ++it)
        RemoveAt(SelectionFlags, *it);
    GrowSelection();
    Deselect();
    if (CurrentPoint >= SectionPointCount)
        CurrentPoint = int16_t(SectionPointCount - 1);
    Redraw();
}

void Mdl_EditForm::SetSmooth(int32_t flag) {
    if (flag == 1)
        Shp_SaveUndo();
    GrowSelection();
    for (int32_t i = 0; i < SectionPointCount; ++i)
        if (i == CurrentPoint || SelectionFlags[size_t(i)] == 1)
            SectionPointFlags[size_t(i)] = flag;
    Redraw();
}

void Mdl_EditForm::SelectAll(bool on) {
    GrowSelection();
    for (int32_t i = 0; i < SectionPointCount; ++i)
        SelectionFlags[size_t(i)] = on ? 1 : 0;
    SelectionState = on ? 1 : 0;
    Redraw();
}

} // namespace tessaline
