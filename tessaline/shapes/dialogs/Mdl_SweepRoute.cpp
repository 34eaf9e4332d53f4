// The sweep path over the panes while it is edited, and the start of its editing.
#include "shapes/Mdl_OutlineForms.h"

#include "parts/CurrentSelection.h"
#include "parts/PartsState.h"
#include "shapes/Mdl_EditForm.h"
#include "shapes/Mdl_RouteForm.h"
#include "shapes/ShapesState.h"
#include "shell/MainWindowForm.h"
#include "view/MainWindow_view.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/sweep_curves.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <vector>

namespace tessaline {

using MDL_MAIN::RoutePoint;

namespace {
constexpr double kPi = 3.14159265358979;
constexpr int32_t kCurveDiagram = 5, kMarkDiagram = 6;
const float kBlue[4] = {0, 0, 1, 1};
const float kGreen[4] = {0, 1, 0, 1};
constexpr int32_t kXorCurve = 0x50A0A0;    // RGB(160, 160, 80) as &HBBGGRR
constexpr int32_t kXorSelected = 0xA050A0; // RGB(160, 80, 160)

bool DiagramMode() {
    return View().DrawLinesMode == 1;
}
// The pane's horizontal and vertical axis values of a point, mirrored for the far views.
QPointF Axes(int16_t pane, float x, float y, float z) {
    switch (pane) {
    case 0:
        return {View().FrontOrBack != 0 ? -x : x, z};
    case 1:
        return {View().RightOrLeft != 0 ? -y : y, z};
    default: return {x, y};
    }
}
// One line in the path's colour or the mark's, as a diagram line or an exclusive-or line.
struct Pen {
    int16_t pane;
    int32_t diagram; // 0: exclusive-or on the picture
    const float* rgba;
    int32_t xor_;
    void Line(QPointF a, QPointF b) const {
        if (diagram != 0) {
            Kxi_AddLineToDiagram(pane, diagram, float(a.x()), float(a.y()), float(b.x()),
                                 float(b.y()), rgba);
        } else if (PictureBox* pic = view::Pane(pane)) {
            const int16_t mode = pic->DrawMode();
            pic->SetDrawMode(PictureBox::vbXorPen);
            pic->Line(float(a.x()), float(a.y()), float(b.x()), float(b.y()), xor_);
            pic->SetDrawMode(mode);
        }
    }
};
// A circle on the picture through the exclusive-or pen, each of its pixels touched once.
void XorCircle(PictureBox& pic, QPointF c, int r, int32_t colour) {
    std::vector<QPoint> pixels;
    for (int x = 0, y = r, d = 1 - r; x <= y; ++x) {
        for (QPoint p : {QPoint(x, y), QPoint(y, x), QPoint(-x, y), QPoint(-y, x), QPoint(x, -y),
                         QPoint(y, -x), QPoint(-x, -y), QPoint(-y, -x)})
            if (std::find(pixels.begin(), pixels.end(), p) == pixels.end())
                pixels.push_back(p);
        if (d < 0) {
            d += 2 * x + 3;
        } else {
            d += 2 * (x - y) + 5;
            --y;
        }
    }
    const int cx = int(std::lround(c.x())), cy = int(std::lround(c.y()));
    for (QPoint p : pixels)
        pic.PSet(float(cx + p.x()), float(cy + p.y()), colour);
}
void Marks(int16_t pane, int32_t diagram) {
    for (int32_t i = 0; i < Shapes().RoutePointCount; ++i)
        Mdl_SweepForm::DrawRoutePointMark(pane, i, diagram);
}
} // namespace

QPointF Mdl_SweepForm::ProjectRoutePoint(int16_t pane, const RoutePoint& p) {
    PictureBox* pic = view::Pane(pane);
    const double w = pic ? pic->width() : 1, h = pic ? pic->height() : 1;
    float vw = 1, vh = 1;
    Kxi_GetVirtualWindowSize(pane, &vw, &vh);
    KxVec3 c{};
    Kxi_GetTheCenter(&c);
    const QPointF a = Axes(pane, p.x, p.y, p.z), o = Axes(pane, c.x, c.y, c.z);
    if (vw == 0 || vh == 0)
        return {w / 2, h / 2};
    return {w / 2 + w * (a.x() - o.x()) / vw, h / 2 - h * (a.y() - o.y()) / vh};
}

void Mdl_SweepForm::DrawRoutePointMark(int16_t pane, int32_t index, int32_t diagram,
                                       int32_t xorColour) {
    if (index < 0 || index >= Shapes().RoutePointCount)
        return;
    const Mdl_SweepForm* f = InstanceIfLoaded();
    const bool selected = f && index == f->SelectedRoutePoint;
    const QPointF c = ProjectRoutePoint(pane, Shapes().RoutePoints[size_t(index)]);
    const bool smooth = Shapes().RoutePointFlags[size_t(index)] != 0;
    const Pen pen{pane, diagram, selected ? kGreen : kBlue,
                  xorColour >= 0 ? xorColour : selected ? kXorSelected : kXorCurve};
    PictureBox* pic = diagram == 0 ? view::Pane(pane) : nullptr;
    if (diagram == 0 && !pic)
        return;
    if (!smooth) {
        if (pic)
            pic->SetDrawWidth(2);
        pen.Line(c + QPointF(-3, -3), c + QPointF(3, 3));
        pen.Line(c + QPointF(-3, 3), c + QPointF(3, -3));
        if (pic)
            pic->SetDrawWidth(1);
        return;
    }
    if (pic) {
        const int16_t mode = pic->DrawMode(), width = pic->DrawWidth();
        pic->SetDrawMode(PictureBox::vbXorPen);
        pic->SetDrawWidth(1);
        XorCircle(*pic, c, 2, pen.xor_);
        XorCircle(*pic, c, 3, pen.xor_);
        pic->SetDrawWidth(width);
        pic->SetDrawMode(mode);
        return;
    }
    // A regular octagon of radius 4 through its nine corner points (the last on the first),
    // closed by one more line from the last back to the first.
    auto corner = [c](int k) {
        return c + 4.0 * QPointF(std::cos(k * 2 * kPi / 8), std::sin(k * 2 * kPi / 8));
    };
    for (int k = 0; k < 8; ++k)
        pen.Line(corner(k), corner(k + 1));
    pen.Line(corner(8), corner(0));
}

std::vector<RoutePoint> Mdl_SweepForm::SegmentWorldPieces(int32_t i) {
    std::vector<RoutePoint> ends;
    int32_t count = Shapes().RoutePointCount;
    if (i < 0 || i + 1 >= count)
        return ends;
    const int32_t n = QW_MAIN::ClampSweepDivisions(Shapes().RouteDivisions);
    // The pieces the panes draw: the same curve, with the same neighbours at the route's ends.
    std::vector<QW_UTIL::Vector3D> route;
    route.reserve(Shapes().RoutePoints.size());
    for (const RoutePoint& r : Shapes().RoutePoints)
        route.push_back({r.x, r.y, r.z});
    ends.push_back(Shapes().RoutePoints[size_t(i)]);
    const float step = 1.0f / float(n);
    int16_t index = int16_t(i);
    for (int32_t k = 1; k <= n; ++k) {
        if (n == 1) {
            ends.push_back(Shapes().RoutePoints[size_t(i + 1)]); // one piece: the straight line
            break;
        }
        QW_UTIL::Vector3D q = route[size_t(i)];
        double t = step * float(k);
        QW_MAIN::InterpolateSweepSegment(route, count, index, t, q);
        ends.push_back({q.x, q.y, q.z});
    }
    return ends;
}

std::vector<QPointF> Mdl_SweepForm::SegmentPieces(int16_t pane, int32_t i) {
    std::vector<QPointF> ends;
    for (const RoutePoint& p : SegmentWorldPieces(i))
        ends.push_back(ProjectRoutePoint(pane, p));
    return ends;
}

namespace {
QW_UTIL::Vector3D Vec(const RoutePoint& p) {
    return {p.x, p.y, p.z};
}
// The curve's pen: an engine diagram, or the exclusive-or pen on the pane's picture.
template <class Draw> void WithCurvePen(int16_t pane, Draw draw) {
    PictureBox* pic = DiagramMode() ? nullptr : view::Pane(pane);
    const int16_t mode = pic ? pic->DrawMode() : 0;
    if (pic)
        pic->SetDrawMode(PictureBox::vbXorPen);
    draw();
    if (pic)
        pic->SetDrawMode(mode);
}
// One segment of the path from `start` to `end` in a pane.
void CurveSegment(int16_t pane, const RoutePoint& before, const RoutePoint& start,
                  const RoutePoint& end, const RoutePoint& after) {
    QW_UTIL::Vector3D b = Vec(before), s = Vec(start), e = Vec(end), a = Vec(after);
    int32_t divisions = Shapes().RouteDivisions;
    int16_t p = pane;
    WithCurvePen(pane, [&] { QW_MAIN::DrawSweepCurve(p, divisions, b, s, e, a); });
}
// The segments starting at the given points, with the path as it stands.
void CurveSegmentsAt(int16_t pane, std::initializer_list<int32_t> starts) {
    std::vector<QW_UTIL::Vector3D> points;
    points.reserve(Shapes().RoutePoints.size());
    for (const RoutePoint& r : Shapes().RoutePoints)
        points.push_back(Vec(r));
    int32_t count = Shapes().RoutePointCount, divisions = Shapes().RouteDivisions;
    int16_t p = pane;
    WithCurvePen(pane, [&] {
        for (const int32_t k : starts)
            if (k >= 0 && k + 1 < count) {
                int16_t index = int16_t(k);
                QW_MAIN::DrawSweepCurveAround(p, divisions, points, count, index);
            }
    });
}
} // namespace

void Mdl_SweepForm::drawRoute(int16_t pane, bool bSetDiagram) {
    if (pane < 0 || pane > 2 || (DiagramMode() && !bSetDiagram))
        return;
    const bool diagram = DiagramMode();
    if (diagram) {
        Kxi_CreateDiagram(pane, kCurveDiagram, 1);
        Kxi_SetDiagramVisible(pane, kCurveDiagram, 1);
        DrawRoutePointWithSDK(pane);
    } else {
        Marks(pane, 0);
    }
    // Through the same curve drawing as the edits', so that drawing a piece again in
    // exclusive-or takes exactly it away.
    std::vector<QW_UTIL::Vector3D> points;
    for (const RoutePoint& r : Shapes().RoutePoints)
        points.push_back(Vec(r));
    int32_t count = Shapes().RoutePointCount, divisions = Shapes().RouteDivisions;
    WithCurvePen(pane, [&] {
        for (int16_t i = 0; i + 1 < count; ++i) {
            int16_t p = pane, index = i;
            QW_MAIN::DrawSweepCurveAround(p, divisions, points, count, index);
        }
    });
}

void Mdl_SweepForm::DrawRoutePointWithSDK(int16_t pane) {
    const Mdl_SweepForm* f = InstanceIfLoaded();
    if (!f || f->SelectedRoutePoint == -1)
        return;
    Kxi_CreateDiagram(pane, kMarkDiagram, 1);
    Kxi_SetDiagramVisible(pane, kMarkDiagram, 1);
    Marks(pane, kMarkDiagram);
}

namespace {
// The pane's two axes of a world point, unmirrored (the hit tests work on world values).
QPointF PlainAxes(int16_t pane, const RoutePoint& p) {
    switch (pane) {
    case 0: return {p.x, p.z};
    case 1: return {p.y, p.z};
    default: return {p.x, p.y};
    }
}
void SetPlainAxes(int16_t pane, RoutePoint& p, const RoutePoint& from) {
    switch (pane) {
    case 0: p.x = from.x; p.z = from.z; break;
    case 1: p.y = from.y; p.z = from.z; break;
    default: p.x = from.x; p.y = from.y; break;
    }
}
RoutePoint WorldAt(int16_t pane, float x, float y) {
    KxVec3 q{};
    Kxi_GetVirtualCoordinates(pane, x, y, &q);
    return {q.x, q.y, q.z};
}
void ShowInRouteForm() {
    if (Mdl_RouteForm* r = Mdl_RouteForm::InstanceIfLoaded())
        r->setData();
}
} // namespace

// The exclusive-or of the two marks' pens: a mark drawn once more with it takes the other colour.
constexpr int32_t kXorSelectionChange = kXorCurve ^ kXorSelected;

void Mdl_SweepForm::SelectRoutePoint(int16_t index) {
    if (DiagramMode()) {
        // The other panes show the new selection at their next drawing, the release's at the
        // latest.
        SelectedRoutePoint = index;
        DrawRoutePointWithSDK(0);
        return;
    }
    if (index == SelectedRoutePoint)
        return;
    if (SelectedRoutePoint != -1)
        for (int16_t pane = 0; pane < 3; ++pane)
            DrawRoutePointMark(pane, SelectedRoutePoint, 0, kXorSelectionChange);
    SelectedRoutePoint = index;
    // A point just inserted has no mark yet to turn.
    if (index != -1 && !inserted_)
        for (int16_t pane = 0; pane < 3; ++pane)
            DrawRoutePointMark(pane, index, 0, kXorSelectionChange);
    RefreshPanes();
}

void Mdl_SweepForm::RefreshPanes() {
    for (int16_t pane = 0; pane < 3; ++pane)
        if (PictureBox* pic = view::Pane(pane))
            pic->Refresh();
}

bool Mdl_SweepForm::selectPoint(int16_t pane, float x, float y) {
    if (pane < 0 || pane > 2) {
        SelectRoutePoint(-1);
        return false;
    }
    PictureBox* pic = view::Pane(pane);
    float vw = 1, vh = 1;
    Kxi_GetVirtualWindowSize(pane, &vw, &vh);
    const double tx = vw * 3.0 / std::max(1, pic ? pic->width() : 1);
    const double ty = vh * 3.0 / std::max(1, pic ? pic->height() : 1);
    const QPointF q = PlainAxes(pane, WorldAt(pane, x, y));
    for (int32_t i = 0; i < Shapes().RoutePointCount; ++i) {
        const QPointF a = PlainAxes(pane, Shapes().RoutePoints[size_t(i)]);
        if (std::fabs(a.x() - q.x()) < tx && std::fabs(a.y() - q.y()) < ty) {
            SelectRoutePoint(int16_t(i));
            ShowInRouteForm();
            selectedAt_ = Shapes().RoutePoints[size_t(i)];
            return true;
        }
    }
    SelectRoutePoint(-1);
    return false;
}

int32_t Mdl_SweepForm::HitRouteSegment(int16_t pane, float x, float y) const {
    if (pane < 0 || pane > 2)
        return -1;
    // Three pixels, as for the points: the unit factor is the world size of one pixel.
    float factor = 1;
    Kxi_GetUnitFactor(&factor);
    const float d = 3 * factor;
    const QPointF q = PlainAxes(pane, WorldAt(pane, x, y));
    for (int32_t i = 0; i + 1 < Shapes().RoutePointCount; ++i) {
        const std::vector<RoutePoint> ends = SegmentWorldPieces(i);
        for (size_t k = 1; k < ends.size(); ++k) {
            const QPointF s = PlainAxes(pane, ends[k - 1]), e = PlainAxes(pane, ends[k]);
            if (Mdl_EditForm::Shp_DistPLin(float(q.x()), float(q.y()), float(s.x()), float(s.y()),
                                           float(e.x()), float(e.y())) <= d)
                return i + 1;
        }
    }
    return -1;
}

void Mdl_SweepForm::selectLine(int16_t pane, float x, float y) {
    const int32_t j = HitRouteSegment(pane, x, y);
    if (j < 0)
        return;
    if (Shapes().RoutePointCount >= MDL_MAIN::kMaxSectionPoints)
        return;
    MDL_MAIN::SizeRoute(Shapes().RoutePointCount);
    RoutePoint p = Shapes().RoutePoints[size_t(j - 1)];
    SetPlainAxes(pane, p, WorldAt(pane, x, y));
    // The third coordinate on the straight line between the neighbours, along the pane axis
    // in which the new point is farther from the first of them.
    const RoutePoint a = Shapes().RoutePoints[size_t(j - 1)], b = Shapes().RoutePoints[size_t(j)];
    const QPointF pa = PlainAxes(pane, a), pb = PlainAxes(pane, b), pn = PlainAxes(pane, p);
    const bool alongFirst = std::fabs(pn.x() - pa.x()) > std::fabs(pn.y() - pa.y());
    const double au = alongFirst ? pa.x() : pa.y(), bu = alongFirst ? pb.x() : pb.y();
    const double nu = alongFirst ? pn.x() : pn.y();
    auto third = [pane](const RoutePoint& r) -> float { return pane == 0 ? r.y : pane == 1 ? r.x : r.z; };
    // Neighbours level along that axis (seen end on) leave the first neighbour's value.
    const double t = bu != au ? (nu - au) / (bu - au) : 0;
    const auto value = float(third(a) + t * (third(b) - third(a)));
    (pane == 0 ? p.y : pane == 1 ? p.x : p.z) = value;
    Shapes().RoutePoints.insert(Shapes().RoutePoints.begin() + j, p);
    Shapes().RoutePointFlags.insert(Shapes().RoutePointFlags.begin() + j, 0);
    ++Shapes().RoutePointCount;
    MDL_MAIN::SizeRoute(Shapes().RoutePointCount);
    inserted_ = true;
    SelectRoutePoint(int16_t(j));
    selectedAt_ = p;
    ShowInRouteForm();
    // The new point's mark; the curve is drawn anew at the release.
    for (int16_t each = 0; each < 3; ++each)
        DrawRoutePointMark(each, j, DiagramMode() ? kMarkDiagram : 0);
    RefreshPanes();
}

bool Mdl_SweepForm::MovePointWithSDK(int16_t pane, float x, float y) {
    if (SelectedRoutePoint < 0 || SelectedRoutePoint >= Shapes().RoutePointCount)
        return false;
    Kxi_DeleteDiagram(pane, kMarkDiagram);
    SetPlainAxes(pane, Shapes().RoutePoints[size_t(SelectedRoutePoint)], WorldAt(pane, x, y));
    Kxi_CreateDiagram(pane, kMarkDiagram, 1);
    Kxi_SetDiagramVisible(pane, kMarkDiagram, 1);
    for (int16_t each = 0; each < 3; ++each)
        DrawRoutePointMark(each, SelectedRoutePoint, kMarkDiagram);
    ShowInRouteForm();
    return true;
}

bool Mdl_SweepForm::MovePoint(int16_t pane, float x, float y) {
    if (pane < 0 || pane > 2)
        return false;
    if (DiagramMode()) {
        const bool moved = MovePointWithSDK(pane, x, y);
        QW_MAIN::RedrawView(pane, false);
        return moved;
    }
    if (SelectedRoutePoint < 0 || SelectedRoutePoint >= Shapes().RoutePointCount)
        return false;
    // The marks follow the pointer; the curve keeps its drawing until the release.
    for (int16_t each = 0; each < 3; ++each)
        DrawRoutePointMark(each, SelectedRoutePoint, 0);
    SetPlainAxes(pane, Shapes().RoutePoints[size_t(SelectedRoutePoint)], WorldAt(pane, x, y));
    for (int16_t each = 0; each < 3; ++each)
        DrawRoutePointMark(each, SelectedRoutePoint, 0);
    RefreshPanes();
    ShowInRouteForm();
    return true;
}


void Mdl_SweepForm::releasePoint(int16_t pane, float x, float y) {
    const int32_t s = SelectedRoutePoint;
    if (s < 0 || s >= Shapes().RoutePointCount)
        return;
    MovePoint(pane, x, y);
    const auto& pts = Shapes().RoutePoints;
    const int32_t n = Shapes().RoutePointCount;
    auto at = [&](int32_t i) -> const RoutePoint& { return pts[size_t(std::clamp(i, 0, n - 1))]; };
    const RoutePoint o = selectedAt_;
    // The old point in place of the selected one, for the curve as it was drawn before the move.
    auto was = [&](int32_t i) -> const RoutePoint& { return std::clamp(i, 0, n - 1) == s ? o : at(i); };
    for (int16_t each = 0; each < 3; ++each) {
        if (inserted_) {
            CurveSegment(each, at(s - 2), at(s - 1), at(s + 1), at(s + 2));
            if (s > 1)
                CurveSegment(each, at(s - 3), at(s - 2), at(s - 1), at(s + 1));
            if (s < n - 2)
                CurveSegment(each, at(s - 1), at(s + 1), at(s + 2), at(s + 3));
        } else {
            if (s > 0)
                CurveSegment(each, was(s - 2), was(s - 1), o, was(s + 1));
            if (s > 1)
                CurveSegment(each, was(s - 3), was(s - 2), was(s - 1), o);
            if (s < n - 1)
                CurveSegment(each, was(s - 1), o, was(s + 1), was(s + 2));
            if (s < n - 2)
                CurveSegment(each, o, was(s + 1), was(s + 2), was(s + 3));
        }
        CurveSegmentsAt(each, {s - 1, s - 2, s, s + 1});
    }
    if (DiagramMode())
        QW_MAIN::RedrawOrthoViews();
    inserted_ = false;
    // The next edit's curve starts from where this one left the point.
    selectedAt_ = pts[size_t(s)];
}

bool Mdl_SweepForm::OfferPaneMouse(int16_t phase, int16_t pane, int16_t button, float x,
                                   float y) {
    auto& [pressed, dragging, pressX, pressY] = Shapes().SweepRoutePress;
    Mdl_SweepForm* f = InstanceIfLoaded();
    if (Parts().PathOverlayMode != 1 || !f || !Mdl_RouteForm::InstanceIfLoaded())
        return false;
    constexpr int16_t kRight = 2;
    if (phase == 0) {
        if (button == kRight)
            return false;
        if (!f->selectPoint(pane, x, y))
            f->selectLine(pane, x, y);
        pressed = true;
        dragging = false;
        pressX = x;
        pressY = y;
        return true;
    }
    if (phase == 1) {
        if (!pressed)
            return false;
        if (!dragging && std::fabs(x - pressX) <= 1 && std::fabs(y - pressY) <= 1)
            return true;
        dragging = true;
        f->MovePoint(pane, x, y);
        return true;
    }
    if (button == kRight || !pressed)
        return false;
    pressed = dragging = false;
    f->releasePoint(pane, x, y);
    return true;
}

void Mdl_SweepForm::EndRouteEditing() {
    if (Parts().PathOverlayMode == 1)
        SetPathOverlayMode(0);
    Shapes().SweepRoutePress = {};
}

bool Mdl_SweepForm::ShowsOnRestore() const {
    return Mdl_RouteForm::InstanceIfLoaded() == nullptr;
}

void Mdl_SweepForm::RouteCmd_Click() {
    SetPathOverlayMode(1);
    ReadBackRoute();
    for (int16_t pane = 0; pane < 3; ++pane)
        drawRoute(pane, true);
    SelectedRoutePoint = 0;
    Mdl_RouteForm::Instance().Show(MainWindowForm::InstanceIfLoaded());
}

} // namespace tessaline
