// The section editor's drawing. Everything goes on the drawing area with the not-XOR pen, so a
// figure drawn a second time is gone again: a change draws the figures that no longer hold
// again (erasing them) and draws the new ones, and only a full redraw clears the area. The
// figures on the area are remembered, so that the erasing draws exactly what was drawn.
#include "shapes/Mdl_EditForm.h"

#include "shapes/ShapesState.h"

#include <qtforms/PictureBox.h>
#include <qtforms/rt_convert.h>

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <tuple>

namespace tessaline {

namespace {
constexpr double kPi = 3.14159265358979;
constexpr int32_t kBlack = rt::RGB(0, 0, 0);
constexpr int32_t kRed = rt::RGB(255, 0, 0);

const MDL_MAIN::SectionPoint& Pt(int32_t i) {
    return Shapes().SectionPoints[size_t(i)];
}

bool Finite(const std::vector<double>& at) {
    return std::all_of(at.begin(), at.end(), [](double v) { return std::isfinite(v); });
}
} // namespace

void Mdl_EditForm::AddFigure(std::vector<Figure>& out, Figure f) const {
    // Figures beyond any view (a coordinate of no number or out of range) cannot be drawn.
    if (Finite(f.at))
        out.push_back(std::move(f));
}

void Mdl_EditForm::AddCross(std::vector<Figure>& out, QPointF c, double half, int32_t colour,
                            int16_t width, bool diagonal) const {
    const QPointF at = ToPicture(c.x(), c.y());
    Figure f{diagonal ? Figure::Cross : Figure::Plus, colour, width, {at.x(), at.y(), half}};
    AddFigure(out, std::move(f));
}

Mdl_EditForm::Figure Mdl_EditForm::SegmentFigure(int32_t i) const {
    // Each drawn one way round, so that a segment walked back over is one figure and does not
    // erase itself.
    QPointF a = ToPicture(Pt(i).x, Pt(i).y), b = ToPicture(Pt(i + 1).x, Pt(i + 1).y);
    if (std::tie(b.rx(), b.ry()) < std::tie(a.rx(), a.ry()))
        std::swap(a, b);
    return {Figure::Segment, kBlack, 1, {a.x(), a.y(), b.x(), b.y()}};
}

Mdl_EditForm::Figure Mdl_EditForm::MarkFigure(int32_t i, bool red) const {
    const double m = 0.03 * ViewHalfSize / applied_.width * EditPicture->width();
    const QPointF at = ToPicture(Pt(i).x, Pt(i).y);
    const bool smooth = Shapes().SectionPointFlags[size_t(i)] == 1;
    return {smooth ? Figure::Circle : Figure::Cross, red ? kRed : kBlack, 2, {at.x(), at.y(), m}};
}

std::map<std::tuple<float, float, bool>, bool> Mdl_EditForm::MarkPlaces() const {
    // One mark per place and shape: points on one place (the last point of a closed outline on
    // the first) show one mark, red when any of them is selected or current; two marks on one
    // place would erase each other, or mix to neither colour.
    std::map<std::tuple<float, float, bool>, bool> marks;
    for (int32_t i = 0; i < Shapes().SectionPointCount; ++i) {
        if (!std::isfinite(Pt(i).x) || !std::isfinite(Pt(i).y))
            continue;
        const bool red =
            i == CurrentPoint || (size_t(i) < SelectionFlags.size() && SelectionFlags[size_t(i)] == 1);
        bool& r = marks[PlaceOf(i)];
        r = r || red;
    }
    return marks;
}

std::tuple<float, float, bool> Mdl_EditForm::PlaceOf(int32_t i) const {
    return {Pt(i).x, Pt(i).y, Shapes().SectionPointFlags[size_t(i)] == 1};
}

std::vector<Mdl_EditForm::Figure> Mdl_EditForm::Figures() const {
    std::vector<Figure> out;
    const int32_t n = Shapes().SectionPointCount;
    for (int32_t i = 0; i + 1 < n; ++i)
        AddFigure(out, SegmentFigure(i));
    // The first point of each place stands for it.
    const auto marks = MarkPlaces();
    for (int32_t i = 0; i < n; ++i)
        if (const auto it = marks.find(PlaceOf(i)); it != marks.end())
            AddFigure(out, MarkFigure(i, it->second));
    PendingFigures(out);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void Mdl_EditForm::PendingFigures(std::vector<Figure>& out) const {
    const double side = EditPicture->width();
    const double cross = 0.03 * ViewHalfSize / applied_.width * side;
    if (ArcPickPending) {
        for (const QPointF& c : radiusCentres_)
            AddCross(out, c, cross, kBlack, 1, false);
    }
    if (ArcPickPending && arcPreviewShown_) {
        const QPointF c = arcCentre_;
        double r = 0, a1 = 0, an = 0;
        Shp_ArcAngles(c, r, a1, an);
        // Always the arc the points will follow.
        const double from = CounterClockwise() ? a1 : an;
        const double span = ArcSweep(c);
        Figure arc{Figure::Polyline, kBlack, 1, {}};
        for (int i = 0; i <= 64; ++i) {
            const double a = from + span * i / 64;
            const QPointF p = ToPicture(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            arc.at.push_back(p.x());
            arc.at.push_back(p.y());
        }
        AddFigure(out, std::move(arc));
        AddCross(out, c, cross / 2, kBlack, 1, false);
    }
    if (FreeRotatePending) {
        const double reach = std::sqrt(2.0) * halfChord_;
        const QPointF u(std::cos(handleAngle_), std::sin(handleAngle_));
        const QPointF a = ToPicture((chordMid_ - u * reach).x(), (chordMid_ - u * reach).y());
        const QPointF b = ToPicture((chordMid_ + u * reach).x(), (chordMid_ + u * reach).y());
        AddFigure(out, {Figure::Segment, kBlack, 1, {a.x(), a.y(), b.x(), b.y()}});
        const double grip = 0.02 * ViewHalfSize / applied_.width * side;
        AddFigure(out, {Figure::Circle, kBlack, 1, {b.x(), b.y(), grip}});
    }
    if (RubberBand == 2 && BandShown) {
        const QPointF a = ToPicture(BandStart.x(), BandStart.y());
        const QPointF b = ToPicture(BandEnd.x(), BandEnd.y());
        AddFigure(out, {Figure::Box, kBlack, 1, {a.x(), a.y(), b.x(), b.y()}});
    }
}

void Mdl_EditForm::DrawFigure(const Figure& f) {
    PictureBox& pb = *EditPicture;
    pb.SetDrawWidth(f.width);
    const auto& v = f.at;
    switch (f.kind) {
    case Figure::Segment:
        if (f.width <= 1) {
            pb.Line(float(v[0]), float(v[1]), float(v[2]), float(v[3]), f.colour);
        } else {
            QPainterPath path(QPointF(v[0], v[1]));
            path.lineTo(v[2], v[3]);
            pb.Stroke(path, f.colour);
        }
        break;
    case Figure::Box:
        pb.Line(float(v[0]), float(v[1]), float(v[2]), float(v[3]), f.colour,
                PictureBox::LineKind::Box);
        break;
    case Figure::Polyline:
        for (size_t i = 2; i + 1 < v.size(); i += 2)
            pb.Line(float(v[i - 2]), float(v[i - 1]), float(v[i]), float(v[i + 1]), f.colour);
        break;
    case Figure::Cross:
    case Figure::Plus: {
        const double x = v[0], y = v[1], h = v[2];
        if (f.width <= 1) {
            // One-pixel lines cross in one pixel, which two whole lines would erase: the
            // vertical one leaves out the centre.
            pb.Line(float(x - h), float(y), float(x + h), float(y), f.colour);
            pb.Line(float(x), float(y - h), float(x), float(y), f.colour);
            pb.Line(float(x), float(y + h), float(x), float(y), f.colour);
            break;
        }
        QPainterPath path;
        if (f.kind == Figure::Cross) {
            path.moveTo(x - h, y - h);
            path.lineTo(x + h, y + h);
            path.moveTo(x - h, y + h);
            path.lineTo(x + h, y - h);
        } else {
            path.moveTo(x - h, y);
            path.lineTo(x + h, y);
            path.moveTo(x, y - h);
            path.lineTo(x, y + h);
        }
        pb.Stroke(path, f.colour);
        break;
    }
    case Figure::Circle:
        if (f.width <= 1) {
            // A closed polygon of one-pixel lines, each pixel once.
            constexpr int kSides = 48;
            for (int i = 0; i < kSides; ++i) {
                const double a0 = 2 * kPi * i / kSides, a1 = 2 * kPi * (i + 1) / kSides;
                pb.Line(float(v[0] + v[2] * std::cos(a0)), float(v[1] + v[2] * std::sin(a0)),
                        float(v[0] + v[2] * std::cos(a1)), float(v[1] + v[2] * std::sin(a1)),
                        f.colour);
            }
        } else {
            QPainterPath path;
            path.addEllipse(QPointF(v[0], v[1]), v[2], v[2]);
            pb.Stroke(path, f.colour);
        }
        break;
    }
    pb.SetDrawWidth(1);
}

void Mdl_EditForm::Shp_DrawGrid() {
    const double side = EditPicture->width();
    // 40 cells across the view, on whole multiples of the step.
    const double sx = StepX(), sy = StepY();
    const double cx = View.left + View.width / 2.0, cy = View.top + View.height / 2.0;
    if (!(sx > 0 && sy > 0))
        return;
    auto line = [this](double v, QPointF a, QPointF b) {
        const bool axis = std::fabs(v) < 0.00001;
        EditPicture->SetDrawWidth(axis ? 2 : 1);
        const int32_t colour = axis ? rt::RGB(200, 200, 200) : rt::RGB(240, 240, 240);
        if (axis) {
            QPainterPath path(a);
            path.lineTo(b);
            EditPicture->Stroke(path, colour);
        } else {
            EditPicture->Line(float(a.x()), float(a.y()), float(b.x()), float(b.y()), colour);
        }
    };
    for (int k = -19; k <= 20; ++k) {
        const double x = (std::floor(cx / sx) + k) * sx;
        const double px = ToPicture(x, 0).x();
        line(x, QPointF(px, 0), QPointF(px, side));
    }
    for (int k = 19; k >= -20; --k) {
        const double y = (std::floor(cy / sy) + k) * sy;
        const double py = ToPicture(0, y).y();
        line(y, QPointF(0, py), QPointF(side, py));
    }
    EditPicture->SetDrawWidth(1);
}

void Mdl_EditForm::Shp_ApplyScale() {
    applied_ = View;
}

void Mdl_EditForm::Redraw() {
    if (!EditPicture)
        return;
    EditPicture->SetDrawMode(PictureBox::vbNotXorPen);
    EditPicture->Cls();
    Shp_ApplyScale();
    // The candidate centres of an arc by its radius last until the area is drawn afresh.
    radiusCentres_.clear();
    Shp_DrawGrid();
    Shp_DrawOutline();
}

void Mdl_EditForm::Shp_DrawSegment(int32_t i) {
    DrawFigure(SegmentFigure(i));
}

void Mdl_EditForm::Shp_DrawPointMark(int32_t i) {
    DrawFigure(MarkFigure(i, false));
}

void Mdl_EditForm::Shp_DrawCurrentMark(int32_t i) {
    DrawFigure(MarkFigure(i, true));
}

void Mdl_EditForm::Shp_DrawOutline() {
    drawn_ = Figures();
    // Each figure once: the segments, the marks, then what a pending gesture shows.
    std::vector<Figure> left = drawn_;
    auto take = [&left](const Figure& f) {
        const auto it = std::lower_bound(left.begin(), left.end(), f);
        if (it == left.end() || !(*it == f))
            return false;
        left.erase(it);
        return true;
    };
    const int32_t n = Shapes().SectionPointCount;
    for (int32_t i = 0; i + 1 < n; ++i)
        if (take(SegmentFigure(i)))
            Shp_DrawSegment(i);
    const auto marks = MarkPlaces();
    for (int32_t i = 0; i < n; ++i) {
        const auto it = marks.find(PlaceOf(i));
        if (it == marks.end() || !take(MarkFigure(i, it->second)))
            continue;
        if (it->second)
            Shp_DrawCurrentMark(i);
        else
            Shp_DrawPointMark(i);
    }
    for (const Figure& f : left)
        DrawFigure(f);
    UpdateSelectionCommands();
}

void Mdl_EditForm::UpdateDrawing() {
    if (!EditPicture)
        return;
    EditPicture->SetDrawMode(PictureBox::vbNotXorPen);
    std::vector<Figure> now = Figures(), gone, added;
    std::set_difference(drawn_.begin(), drawn_.end(), now.begin(), now.end(), std::back_inserter(gone));
    std::set_difference(now.begin(), now.end(), drawn_.begin(), drawn_.end(), std::back_inserter(added));
    for (const Figure& f : gone)
        DrawFigure(f);
    for (const Figure& f : added)
        DrawFigure(f);
    drawn_ = std::move(now);
    UpdateSelectionCommands();
}

} // namespace tessaline
