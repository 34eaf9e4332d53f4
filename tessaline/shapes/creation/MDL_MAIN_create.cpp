/*
 * Turns presses, drags and releases over the view panes into new 3D shapes, with a rubber band
 * shown meanwhile. The mouse handlers advance CreateStep in the shared Shapes() state: a drag in a
 * flat pane takes it from 0 to 1 and the release makes the shape, while a perspective creation can
 * go on to a height and a top ratio. Moves store world points in DragVertex, which BuildShape
 * reads, and window points in DragPoints, which the band is drawn from. The band must come off
 * while CreateStep is above 0, since ClearDragDiagram does nothing at 0.
 */
#include "shapes/MDL_MAIN.h"
#include "shapes/Mdl_Forms.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "shapes/ShapesState.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/guidance.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UICTL_openforms.h"
#include "view/MainWindow_mouse.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>

#include <qtforms/PictureBox.h>
#include <qtforms/rt_format.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <numbers>

namespace tessaline::MDL_MAIN {

using QW_UTIL::Vector3D;

namespace {

constexpr int16_t kPerspective = 3;
constexpr int16_t kBandDiagram = 3;
const QString kCancelled = QStringLiteral("形状作成を中止しました");

float& Axis(Vector3D& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
float Axis(const Vector3D& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// The pane's in-plane axes p and q and its depth axis.
struct PaneAxes {
    int p, q, depth;
};
// The order of p and q matters as well as the pair: GetDragSizeScale fits the shape's own x to p
// and its y to q, and a wall's angle is measured from p towards q. Pane 1 gives z before y, and
// its rotation in BuildShape must change if that order does.
PaneAxes AxesOf(int16_t pane) {
    switch (pane) {
    case 0: return {0, 2, 1};
    case 1: return {2, 1, 0};
    default: return {0, 1, 2};
    }
}
// The two axes the status text and the square rule measure, in the order they are shown.
std::pair<int, int> ShownAxes(int16_t pane) {
    switch (pane) {
    case 0: return {0, 2};
    // Here y comes before z, while AxesOf gives z before y for this pane, so neither function can
    // stand in for the other.
    case 1: return {1, 2};
    default: return {0, 1};
    }
}

float BasePlane(int axis) {
    return Axis(CurrentSelection().BasePosition, axis);
}
bool NegativeSide(int axis) {
    return CurrentSelection().BaseSides[static_cast<size_t>(axis)] < 1;
}

QString Len(float v) {
    return rt::Format(v, Shell().UnitFormat.isEmpty() ? QStringLiteral("####0.0")
                                                      : Shell().UnitFormat);
}

WindowPoint WindowOf(int16_t pane, const Vector3D& v) {
    float x = 0, y = 0;
    view::Engine().GetPosInWindow(pane, QW_UTIL::ToKx(v), x, y);
    return {static_cast<int32_t>(std::nearbyint(x)), static_cast<int32_t>(std::nearbyint(y))};
}

Vector3D WorldUnder(int16_t pane, float x, float y) {
    Vector3D world, dir, origin;
    int16_t p = pane;
    QW_MAIN::GetViewRay(p, x, y, world, dir, origin);
    if (view::Engine().GetGridMode() & 1) {
        int16_t mode = 0, axes = 7;
        QW_MAIN::SnapPointToGrid(mode, axes, world);
    }
    return world;
}

// A band as drawn on a pane picture: drawing it once more removes it.
struct DrawnBand {
    int16_t pane = -1;
    int16_t type = -1;
    int16_t count = 0;
    std::vector<WindowPoint> points, base;
    float radius = 0, aspect = 1;
};
} // namespace

struct DrawnBandValues {
    DrawnBand g_drawn;
};

namespace {
DrawnBandValues& Band() {
    return Made(Shapes().Drawn);
}

// Draws with the XOR pen, which undoes itself: a pixel value v becomes v ^ c, and a second pass
// gives v ^ c ^ c = v. That needs identical points in both passes, so the band is drawn from its
// stored copy and not from Shapes(), whose points change as the pointer moves.
void XorDraw(const DrawnBand& b) {
    PictureBox* pic = view::Pane(b.pane);
    if (!pic || b.type < 0)
        return;
    constexpr int32_t kColour = 80 | (160 << 8) | (160 << 16);
    const int16_t mode = pic->DrawMode();
    pic->SetDrawMode(PictureBox::vbXorPen);
    auto line = [&](WindowPoint a, WindowPoint c) {
        pic->Line(float(a.x), float(a.y), float(c.x), float(c.y), kColour);
    };
    auto polygon = [&](const std::vector<WindowPoint>& pts, size_t n) {
        n = std::min(n, pts.size());
        for (size_t i = 0; i + 1 < n; ++i)
            line(pts[i], pts[i + 1]);
        // Two points stay an open line. Closing them would draw the same line a second time, and
        // under the XOR pen that would wipe it out.
        if (n > 2)
            line(pts[n - 1], pts[0]);
    };
    const auto& p = b.points;
    if (b.type == 0 && p.size() >= 2) {
        line(p[0], p[1]);
    } else if (b.type == 1 && p.size() >= 2) {
        pic->Line(float(p[0].x), float(p[0].y), float(p[1].x), float(p[1].y), kColour,
                  PictureBox::LineKind::Box);
    } else if (b.type == 2 && !p.empty()) {
        // The radius belongs to the longer half axis and the aspect is height over width. Radius
        // 20 with aspect 0.5 gives rx 20 and ry 10; radius 20 with aspect 2 gives rx 10 and ry 20.
        const float rx = b.aspect <= 1 ? b.radius : b.radius / b.aspect;
        const float ry = b.aspect <= 1 ? b.radius * b.aspect : b.radius;
        std::vector<WindowPoint> ring;
        for (int i = 0; i < 48; ++i) {
            const double a = 2 * std::numbers::pi * i / 48;
            ring.push_back({int32_t(std::lround(p[0].x + rx * std::cos(a))),
                            int32_t(std::lround(p[0].y + ry * std::sin(a)))});
        }
        polygon(ring, ring.size());
    } else if (b.type == 3) {
        polygon(p, size_t(std::max<int16_t>(0, b.count)));
        if (!b.base.empty()) {
            polygon(b.base, b.base.size());
            for (size_t i = 0; i < p.size() && i < b.base.size(); ++i)
                line(b.base[i], p[i]);
        }
    }
    pic->SetDrawMode(mode);
    pic->Refresh();
}

// A repaint of the pane has just put the engine's picture back: the band goes over it again
// while the creation drag goes on; once it is over, the record of a band no longer shown goes.
void RedrawBandOver(int16_t pane) {
    if (Band().g_drawn.pane != pane)
        return;
    if (Shell().CommandMode != CommandMode::ShapeDrawing || Shapes().CreateStep <= 0) {
        Band().g_drawn = {};
        return;
    }
    XorDraw(Band().g_drawn);
}

// Stores the band before drawing it and registers the repaint handler, so that exactly this band
// can be put back or erased later. The caller must have erased the former band: its record is
// overwritten here, and without it the old pixels could not be XORed away.
void KeepBand(DrawnBand band) {
    Band().g_drawn = std::move(band);
    QW_MAIN::SetKeptFigure(RedrawBandOver);
    XorDraw(Band().g_drawn);
}

// DragValue holds the ellipse's radius and aspect here, as BuildDragBand leaves them for a flat
// pane. In a perspective creation the same two slots hold the height and the top ratio.
void XorBand(int16_t pane) {
    EraseDrawnBand();
    KeepBand({pane,
              Shapes().DragLineType,
              Shapes().DragPointCount,
              Shapes().DragPoints,
              {},
              Shapes().DragValue[0],
              Shapes().DragValue[1]});
}

} // namespace

// Turns the two window corners of the drag into the figure to show. DragLineType becomes 0 for a
// line, 1 for a box, 2 for an ellipse, 3 for a polygon, or -1 when there is nothing to draw, which
// CreationMouseUp reads as a drag that makes nothing.
void BuildDragBand(int16_t pane) {
    const int32_t x0 = Shapes().DragWindowX[0], y0 = Shapes().DragWindowY[0],
                  x1 = Shapes().DragWindowX[1], y1 = Shapes().DragWindowY[1];
    Shapes().DragPoints.clear();
    switch (Shapes().CreateDragType) {
    case 0: {
        const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
        if (len == 0) {
            Shapes().DragPointCount = 0;
            Shapes().DragLineType = -1;
            return;
        }
        float vw = 0, vh = 0;
        view::Engine().GetVirtualWindowSize(pane, vw, vh);
        PictureBox* pic = view::Pane(pane);
        const double width = pic ? pic->width() : 0;
        // Half the wall thickness in pixels. With a thickness of 120, a picture 800 pixels wide
        // and a view 8000 units wide it is 120 * 800 / 8000 / 2 = 6. Without a picture or a view
        // width it is 0 and the strip becomes a line.
        const double h = vw > 0 ? Shapes().WallDefaultThickness * width / vw / 2 : 0;
        const double ux = dx / len, uy = dy / len;
        auto at = [](double x, double y) {
            return WindowPoint{int32_t(std::nearbyint(x)), int32_t(std::nearbyint(y))};
        };
        Shapes().DragPoints = {at(x0 + h * uy, y0 - h * ux), at(x1 + h * uy, y1 - h * ux),
                               at(x1 - h * uy, y1 + h * ux), at(x0 - h * uy, y0 + h * ux)};
        Shapes().DragLineType = 3;
        // A very thin strip rounds both long sides onto the same line. Two points then draw it
        // once, where four would run over it again and, under the XOR pen, erase it.
        Shapes().DragPointCount = Shapes().DragPoints.front() == Shapes().DragPoints.back() ? 2 : 4;
        break;
    }
    case 1:
        Shapes().DragLineType = 1;
        Shapes().DragPoints = {{x0, y0}, {x1, y1}};
        break;
    case 2:
        // A drag with no width or no height is shown as a line, which also keeps the division by
        // the width below away from zero.
        if (x0 == x1 || y0 == y1) {
            Shapes().DragLineType = 0;
            Shapes().DragPoints = {{x0, y0}, {x1, y1}};
        } else {
            Shapes().DragLineType = 2;
            // The centre to the nearest pixel, halves to the even one.
            Shapes().DragPoints = {{int32_t(std::nearbyint((x0 + x1) / 2.0)),
                                    int32_t(std::nearbyint((y0 + y1) / 2.0))}};
            Shapes().DragValue[1] = float(std::abs(y0 - y1)) / float(std::abs(x0 - x1));
            Shapes().DragValue[0] =
                Shapes().DragValue[1] <= 1 ? std::abs(x0 - x1) / 2.0f : std::abs(y0 - y1) / 2.0f;
        }
        break;
    default: {
        Shapes().DragLineType = 3;
        Shapes().DragPointCount = Shapes().CreateDivision;
        const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0;
        for (int i = 0; i < Shapes().CreateDivision; ++i) {
            // The corners lie on the ellipse inside the drag rectangle, 45 degrees apart for 8
            // divisions. In pane 1 the ring starts a quarter turn on, as it does in BuildBandAt.
            double a = 2 * std::numbers::pi * i / Shapes().CreateDivision;
            if (pane == 1)
                a += std::numbers::pi / 2;
            Shapes().DragPoints.push_back(
                {int32_t(std::nearbyint(cx + std::abs(x0 - x1) * std::cos(a) / 2)),
                 int32_t(std::nearbyint(cy + std::abs(y0 - y1) * std::sin(a) / 2))});
        }
        break;
    }
    }
}

// The stored values themselves are scaled, so calls add up: a ratio of 2 followed by 0.5 gives the
// old sizes back.
void ScaleCreationDefaults(float ratio) {
    Shapes().ModelDefaultHeight *= ratio;
    Shapes().WallDefaultHeight *= ratio;
    Shapes().WallDefaultThickness *= ratio;
    Shapes().FloorDefaultHeight *= ratio;
}

// A negative argument leaves that default as it is; 0 is taken as a real value.
void SetHouseDefaults(float thickness, float height, float floor) {
    if (thickness >= 0)
        Shapes().WallDefaultThickness = thickness;
    if (height >= 0)
        Shapes().WallDefaultHeight = height;
    if (floor >= 0)
        Shapes().FloorDefaultHeight = floor;
}

void DrawPolygonBand(int16_t pane, const std::vector<WindowPoint>& points,
                     const std::vector<WindowPoint>* base) {
    EraseDrawnBand();
    KeepBand({pane, 3, static_cast<int16_t>(points.size()), points,
              base ? *base : std::vector<WindowPoint>{}, 0, 1});
}

// Takes the band off by drawing its record once more, then forgets it, so a second call does
// nothing. It relies on the band still being on the picture: if that had been repainted without
// it, this pass would draw the band instead.
void EraseDrawnBand() {
    if (Band().g_drawn.pane >= 0)
        XorDraw(Band().g_drawn);
    Band().g_drawn = {};
}

CreationKind CreationKindOf(int16_t menuIndex) {
    // The row is the menu index, 0 to 10. Its first number is the kind that GetDragSizeScale and
    // BuildShape test for, such as 9 for the wall.
    static const CreationKind kTable[11] = {
        {99, 1, 0, 0}, {9, 0, 0, 0}, {10, 1, 0, 0}, {1, 2, 24, 0}, {2, 1, 0, 0}, {3, 2, 24, 1},
        {4, 3, 8, 1},  {5, 2, 24, 0}, {6, 2, 24, 0}, {7, 1, 0, 0}, {8, 1, 0, 0}};
    // Covers the -1 that Mai_CancelModelCreate sets as the index, which would otherwise read in
    // front of the table.
    if (menuIndex < 0 || menuIndex > 10)
        return {-1, 1, 0, 0};
    return kTable[menuIndex];
}

// Gives the factors that bring a shape of extents ex, ey, ez to the dragged size. The corners come
// by reference and, for kinds other than the wall, go back sorted; BuildShape then uses them for
// midpoints, which sorting does not change. An extent of 0 gives the factor 1 instead of a
// division by zero.
SizeScale GetDragSizeScale(float& p0, float& q0, float& p1, float& q1, float ex, float ey,
                           float ez) {
    auto ratio = [](float v, float e) { return e != 0 ? v / e : 1.0f; };
    const bool perspective = Shapes().CreatePane == kPerspective;
    SizeScale s;
    if (Shapes().CreateModelType == 9) {
        const float dp = p1 - p0, dq = q1 - q0;
        // A wall runs along the drag line: a drag of 3000 by 4000 is 5000 long, and a shape 1000
        // long gets fx = 5. The corners stay unsorted, because the angle needs the direction of
        // the drag.
        const float len = std::sqrt(dp * dp + dq * dq);
        s.fx = ratio(len, ex);
        s.fy = ratio(Shapes().WallDefaultThickness, ey);
        // From -90 up to 270: a wall drawn leftwards is turned half round, not mirrored.
        s.angle = static_cast<float>(QW_UTIL::ArcTan2Deg(dq, dp));
        // A drag in a flat pane draws no height, and DragValue[0] may hold an ellipse's radius
        // from there, so the drawn value counts in the perspective pane alone.
        const float h = (Shapes().UseDefaultOnPerse[0] != 0 || !perspective)
                            ? Shapes().WallDefaultHeight
                            : Shapes().DragValue[0];
        s.fz = ratio(h, ez);
        return s;
    }
    if (p0 > p1)
        std::swap(p0, p1);
    if (q0 > q1)
        std::swap(q0, q1);
    const float a = p1 - p0, b = q1 - q0;
    s.fx = ratio(a, ex);
    s.fy = ratio(b, ey);
    float h = 0;
    if (Shapes().CreateModelType == 99) {
        h = (Shapes().UseDefaultOnPerse[1] != 0 || !perspective) ? Shapes().FloorDefaultHeight
                                                                 : Shapes().DragValue[0];
    } else if (perspective) {
        h = Shapes().DragValue[0];
    } else {
        // For a 400 by 200 drag, 2 gives a height of 400, 3 gives 200, and a value outside 0 to 3
        // gives the mean, 300.
        switch (Shapes().ModelDefaultHeightSW) {
        case 0:
            h = Shapes().ModelDefaultHeight;
            break;
        case 1:
            h = Shapes().WallDefaultHeight;
            break;
        case 2: h = std::max(a, b); break;
        case 3: h = std::min(a, b); break;
        default: h = (a + b) / 2; break;
        }
    }
    s.fz = ratio(h, ez);
    return s;
}

// Stretches the shorter shown side to the longer one and keeps its direction; start is not moved.
// From (0, 0), an end at (30, -50) becomes (50, -50). A side of exactly 0 grows in the negative
// direction, so (0, 50) becomes (-50, 50).
void SquareDragRect(int16_t pane, Vector3D& start, Vector3D& end) {
    const auto [a, b] = ShownAxes(pane);
    const float da = Axis(end, a) - Axis(start, a), db = Axis(end, b) - Axis(start, b);
    if (std::fabs(db) >= std::fabs(da))
        Axis(end, a) = da > 0 ? Axis(start, a) + std::fabs(db) : Axis(start, a) - std::fabs(db);
    else
        Axis(end, b) = db > 0 ? Axis(start, b) + std::fabs(da) : Axis(start, b) - std::fabs(da);
}

namespace {
// The ten steps shared by the pane and perspective creation: the shape of the kind in the
// target model, scaled to the drag over the pane's axes, turned to the pane and the side,
// centred on the drag with its near face on the base plane. False when no shape was made.
bool BuildShape(int16_t pane, bool negativeSide) {
    PRT_ALOC::ClearSelection();
    const PaneAxes ax = AxesOf(pane);
    float p0 = Axis(Shapes().DragVertex[0], ax.p), q0 = Axis(Shapes().DragVertex[0], ax.q);
    float p1 = Axis(Shapes().DragVertex[1], ax.p), q1 = Axis(Shapes().DragVertex[1], ax.q);
    const float a = std::fabs(p1 - p0), b = std::fabs(q1 - q0);
    // A wall needs length in just one direction, the other kinds need both. The test comes before
    // a layer is asked for or a model created, so an empty drag adds nothing to the parts.
    if ((Shapes().CreateDragType != 0 && (a == 0 || b == 0)) ||
        (Shapes().CreateDragType == 0 && a == 0 && b == 0)) {
        QW_UICTL::SetCommandMode(CommandMode::ShapeSelected);
        QW_UICTL::SetStatusMessage(kCancelled);
        QW_MAIN::RedrawAllViews();
        Shapes().CreateStep = 0;
        return false;
    }
    const int32_t part = GetAllocateLayer();
    if (part == -1)
        return false;
    int32_t model = Kxi_GetPartsModelIndex(part);
    if (model < 0) {
        model = Kxi_CreateModel();
        Kxi_AddModel(part, model);
        SetShapeModelExisted(0);
    } else {
        SetShapeModelExisted(1);
    }
    // 99 is a number of this program, not of the engine, which is given kind 2 instead. The name
    // set below tells such a shape from one created as kind 2.
    const int32_t engineKind = Shapes().CreateModelType == 99 ? 2 : Shapes().CreateModelType;
    const int32_t shape = Kxi_CreateShape(model, engineKind);
    if (shape < 0)
        return false;
    if (Shapes().CreateModelType == 99)
        Kxi_SetShapeName(model, shape, "床／天井");
    SelectShape(model, shape);
    SetSelectedShapeKind(engineKind);

    KxVec3 pos{}, rot{}, size{}, lo{}, hi{};
    Kxi_GetShapeOffset(model, shape, &pos, &rot, &size);
    // The extents are read before the shape is turned, since the factors apply to its own axes.
    // Read after the rotation, width and height could change places.
    Kxi_GetShapeBoundary(model, shape, 0, &lo);
    Kxi_GetShapeBoundary(model, shape, 1, &hi);
    const SizeScale f = GetDragSizeScale(p0, q0, p1, q1, hi.x - lo.x, hi.y - lo.y, hi.z - lo.z);
    size = {size.x * f.fx, size.y * f.fy, size.z * f.fz};
    const bool neg = negativeSide;
    // The side turns the first angle by 180 degrees, 0 against 180 or 90 against -90, so that the
    // shape grows to the other side of the base plane. Which component takes the wall's angle
    // depends on the pane.
    switch (pane) {
    case 0: rot = {neg ? 90.0f : -90.0f, -f.angle, 0}; break;
    case 1: rot = {neg ? -90.0f : 90.0f, f.angle - 90, 90}; break;
    default: rot = {neg ? 180.0f : 0.0f, 0, f.angle}; break;
    }
    Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
    // The bounds are read again because scaling and turning have moved them. The offset is then
    // shifted by the difference: a drag from 100 to 300 has its middle at 200, so a box from 0 to
    // 200, with its middle at 100, moves by 100.
    Kxi_GetShapeBoundary(model, shape, 0, &lo);
    Kxi_GetShapeBoundary(model, shape, 1, &hi);
    Vector3D p = QW_UTIL::FromKx(pos);
    const Vector3D m = QW_UTIL::FromKx(lo), M = QW_UTIL::FromKx(hi);
    Axis(p, ax.p) += (p0 + p1) / 2 - (Axis(m, ax.p) + Axis(M, ax.p)) / 2;
    Axis(p, ax.q) += (q0 + q1) / 2 - (Axis(m, ax.q) + Axis(M, ax.q)) / 2;
    // On the negative side the upper bound is laid on the base plane, otherwise the lower one, so
    // the body stands wholly on the chosen side.
    Axis(p, ax.depth) += BasePlane(ax.depth) - (neg ? Axis(M, ax.depth) : Axis(m, ax.depth));
    pos = QW_UTIL::ToKx(p);
    Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
    if (Shapes().CreatePane == kPerspective) {
        // The perspective drag also gives the roof its ridge and the tops their ratio.
        if (Shapes().CreateModelType == 10) {
            // A size of 8 by 6 gives w = (8 - 6) / 8 = 0.25 and h = 0; 6 by 8 gives h = 0.25 and w
            // = 0; equal sides leave both at 0.
            const float sx = size.x, sy = size.y;
            float w = 0, h = 0, t = 0;
            if (sx != 0 && sx > sy)
                w = (sx - sy) / sx;
            else if (sy != 0)
                h = (sy - sx) / sy;
            Kxi_SetRoofParameter(model, shape, 0, &w, &h, &t, 0);
        } else if (Shapes().CreateModelType == 3) {
            float ratio = 1, start = 0, end = 0;
            int32_t div = 0, section = 0;
            // The parameters are read first and written back, so that the ratio alone changes.
            Kxi_GetCylinderParameter(model, shape, &ratio, &div, &start, &end, &section);
            ratio = Shapes().DragValue[1];
            Kxi_SetCylinderParameter(model, shape, &ratio, div, &start, &end, section);
        } else if (Shapes().CreateModelType == 4) {
            float ratio = 1;
            int32_t sides = 0, section = 0;
            Kxi_GetPoleParameter(model, shape, &ratio, &sides, &section);
            ratio = Shapes().DragValue[1];
            Kxi_SetPoleParameter(model, shape, &ratio, sides, section);
        }
    }
    Kxi_SelectShape(model, shape);
    int32_t mv = 7, rt = 7, sz = 7;
    Kxi_GetShapeHandleControlSW(model, shape, &mv, &rt, &sz);
    Kxi_SetHandleControlSW(mv, rt, sz);
    SetNewShape(1);
    SetDragKind(-1);
    MarkModified();
    QW_MAIN::RedrawAllViews();
    return true;
}

// Runs one creation of a release in pane `pane` and starts the next one of the same kind, both
// inside the undo record of the release. The rubber figure comes off before the restart: once
// the step is back at 0 there is no figure left to remove. A release that made nothing drops
// its record, so that no empty step is left to undo, the redo steps stay and the model is not
// marked changed.
void CreateInRecord(int16_t pane, const std::function<bool()>& create) {
    Undo().BeginRecording(25, QStringLiteral("形状作成"),
                          QStringLiteral("形状作成:MainWindow.DrawAreaPicture_MouseUp"));
    const bool made = create();
    if (!made)
        Undo().CancelRecording();
    ClearDragDiagram(pane);
    MainWindow::ModelCreate_Click(Shapes().ModelCreateIndex);
    if (made)
        Undo().EndRecording();
    // The restart set the menus up while the record was still open.
    QW_UICTL::UpdateUndoMenus();
}
} // namespace

bool CreateShapeInPane(int16_t pane) {
    return BuildShape(pane, NegativeSide(AxesOf(pane).depth));
}

bool CreateShapeInPerspective() {
    // A wall or floor that takes its default height is made at step 1, before a height was drawn.
    // DragDirection[1] then says nothing about this shape, so the positive side is used.
    const bool positive = Shapes().DragDirection[1] == 1 || Shapes().CreateStep < 2;
    return BuildShape(WorkPlanePane(), !positive);
}

QString DragStatusText(int16_t pane, const Vector3D& start, const Vector3D& end) {
    const auto [a, b] = ShownAxes(pane);
    const int32_t unit = CurrentUnit();
    const QString name = UnitName(unit);
    const float w = std::fabs(Axis(end, a) - Axis(start, a));
    const float h = std::fabs(Axis(end, b) - Axis(start, b));
    const float f = UnitFactor(unit);
    // The factor takes lengths to metres: 4000 by 3000 with a factor of 0.001 gives 12 square
    // metres, and 12 / 3.3 is about 3.6 tsubo.
    const float area = w * h * f * f;
    return (pane == 1 ? QStringLiteral("座標Y･Z=(") : QStringLiteral("座標X･Y=(")) +
           Len(Axis(end, a)) + QStringLiteral(", ") + Len(Axis(end, b)) + QStringLiteral(")") +
           QStringLiteral("：距離") + Len(w) + name + QStringLiteral("×") + Len(h) + name +
           QStringLiteral("：面積") + Len(area) + QStringLiteral("㎡(約") + Len(area / 3.3f) +
           QStringLiteral("坪)") + QStringLiteral("：対角線約") + Len(std::sqrt(w * w + h * h)) +
           name;
}

void ShowDragStatusInPane(int16_t pane, float x0, float y0, float x, float y, int16_t shift) {
    if (Shapes().CreateStep == 0) {
        // The first move fixes the start from the press position, not from the pointer, and both
        // ends begin there. x and y come into play from the next move on.
        Shapes().DragVertex[0] = WorldUnder(pane, x0, y0);
        const WindowPoint w = WindowOf(pane, Shapes().DragVertex[0]);
        Shapes().DragWindowX = {w.x, w.x};
        Shapes().DragWindowY = {w.y, w.y};
        Shapes().DragVertex[1] = Shapes().DragVertex[0];
        const PaneAxes ax = AxesOf(pane);
        Vector3D shown = Shapes().DragVertex[0];
        Axis(shown, ax.depth) = BasePlane(ax.depth);
        QW_UICTL::SetStatusMessage(QStringLiteral("始点位置（") + Len(shown.x) +
                                   QStringLiteral(" , ") + Len(shown.y) + QStringLiteral(" , ") +
                                   Len(shown.z) + QStringLiteral(")"));
    } else {
        Shapes().DragVertex[1] = WorldUnder(pane, x, y);
        // Squared before the conversion to pixels, so that the band, the text and the corner
        // BuildShape reads agree.
        if (shift & 1)
            SquareDragRect(pane, Shapes().DragVertex[0], Shapes().DragVertex[1]);
        const WindowPoint w = WindowOf(pane, Shapes().DragVertex[1]);
        Shapes().DragWindowX[1] = w.x;
        Shapes().DragWindowY[1] = w.y;
        QW_UICTL::SetStatusMessage(
            DragStatusText(pane, Shapes().DragVertex[0], Shapes().DragVertex[1]));
        // The return below skips XorBand, which would otherwise remove the last band, so it comes
        // off here.
        if (View().DrawLinesMode != 1)
            EraseDrawnBand();
        const auto [a, b] = ShownAxes(pane);
        if (Axis(Shapes().DragVertex[1], a) == Axis(Shapes().DragVertex[0], a) &&
            Axis(Shapes().DragVertex[1], b) == Axis(Shapes().DragVertex[0], b)) {
            // Back at the start: -1 keeps a release from making a shape, while the step stays at 1
            // so that the drag can go on.
            Shapes().DragPointCount = 0;
            Shapes().DragLineType = -1;
            return;
        }
    }
    BuildDragBand(pane);
    // Drawn even when the first move makes no band: the pane's overlay is rebuilt empty.
    DrawDragBandInPane(pane);
    Shapes().CreateStep = 1;
}

void DrawDragBandInPane(int16_t pane) {
    if (View().DrawLinesMode != 1) {
        XorBand(pane);
        return;
    }
    static const float kRed[4] = {1, 0, 0, 1};
    Kxi_SetDiagramVisible(pane, kBandDiagram, 0);
    Kxi_CreateDiagram(pane, kBandDiagram, 1);
    auto line = [&](WindowPoint a, WindowPoint b) {
        Kxi_AddLineToDiagram(pane, kBandDiagram, float(a.x), float(a.y), float(b.x), float(b.y),
                             kRed);
    };
    if (Shapes().DragLineType == 0 && Shapes().DragPoints.size() >= 2) {
        line(Shapes().DragPoints[0], Shapes().DragPoints[1]);
    } else if (Shapes().DragLineType == 1 && Shapes().DragPoints.size() >= 2) {
        const WindowPoint p0 = Shapes().DragPoints[0], p1 = Shapes().DragPoints[1];
        line(p0, {p0.x, p1.y});
        line({p0.x, p1.y}, p1);
        line(p1, {p1.x, p0.y});
        line({p1.x, p0.y}, p0);
    } else if (Shapes().DragLineType == 3) {
        const size_t n = std::min<size_t>(Shapes().DragPoints.size(),
                                          size_t(std::max<int16_t>(0, Shapes().DragPointCount)));
        for (size_t i = 0; i + 1 < n; ++i)
            line(Shapes().DragPoints[i], Shapes().DragPoints[i + 1]);
        if (n > 2)
            line(Shapes().DragPoints[n - 1], Shapes().DragPoints[0]);
    }
    QW_MAIN::RedrawView(pane, true);
}

void ClearDragDiagram(int16_t pane) {
    if (Shapes().CreateStep <= 0)
        return;
    Kxi_DeleteDiagram(pane, kBandDiagram);
    // The record is dropped without another XOR pass, since the redraw puts up a fresh picture.
    // Dropping it first also keeps RedrawBandOver from painting the band back.
    Band().g_drawn = {};
    QW_MAIN::RedrawView(pane, false);
}

void CreationMouseDown(int16_t pane, float x, float y) {
    // A base drawn back to its start makes nothing, and with a shape selected the release keeps
    // the round. A new press on its pane begins the base at that press, not at the old one.
    if (Shapes().CreateStep == 1 && Shapes().DragLineType == -1 && pane == Shapes().CreatePane) {
        ClearDragDiagram(pane);
        Shapes().CreateStep = 0;
    }
    if (Shapes().CreateStep == 0) {
        Shapes().CreatePane = pane;
        Shapes().DragLineType = 0;
        Shapes().DragPointCount = 0;
        Shapes().DragBasePoints.clear();
        // With no start on the work plane CreatePane goes to -1: CreationMouseDrag then ignores
        // the moves, and a release after a move returns without making anything.
        if (pane == kPerspective && !PerspectiveStartOnPlane(x, y)) {
            QW_UICTL::SetStatusMessage(QStringLiteral(
                "視線方向が水平に近いため、パース図では新規形状作成できません。"));
            Shapes().CreatePane = -1;
        }
    } else if (pane != Shapes().CreatePane) {
        // A press in another pane takes the height or ratio as it stands. A base dragged back
        // to its start (kept while a shape is selected) makes nothing: the round ends there and
        // the command starts afresh, so the next drag in this pane is not lost to the old one.
        CreateInRecord(Shapes().CreatePane, [] { return CreateShapeInPerspective(); });
    }
}

void CreationMouseDrag(int16_t pane, int16_t shift, float pressX, float pressY, float x,
                       float y) {
    if (pane != Shapes().CreatePane || pane < 0)
        return;
    if (pane == kPerspective)
        ShowDragStatusInPerspective(pressX, pressY, x, y, shift);
    else
        ShowDragStatusInPane(pane, pressX, pressY, x, y, shift);
}

// From step 2 on, the height and the ratio follow the pointer between clicks with no button held.
// Up to step 1 the base needs a real drag, which comes through CreationMouseDrag.
void CreationHover(int16_t pane, int16_t shift, float pressX, float pressY, float x, float y) {
    if (pane == kPerspective && Shapes().CreatePane == kPerspective && Shapes().CreateStep > 1)
        ShowDragStatusInPerspective(pressX, pressY, x, y, shift);
}

void CreationMouseUp(int16_t pane, bool moved) {
    const bool hasShape = CurrentSelection().HasShape();
    // A release without movement ends the creation up to step 2. From step 3 on it is the normal
    // way to fix the height or ratio that CreationHover has already set.
    if (Shapes().DragLineType == -1 || (!moved && Shapes().CreateStep < 3)) {
        if (!hasShape) {
            // The creation ends in the select mode with nothing selected, a part included.
            ClearDragDiagram(pane);
            MainWindow::Mai_CancelModelCreate(true);
        }
        return;
    }
    if (pane != Shapes().CreatePane)
        return;
    if (Shapes().CreateStep <= 0) {
        // A drag that never met the base plane: the select mode is only noted, not set up.
        RecordCommandMode(CommandMode::Select);
        return;
    }
    if (pane != kPerspective) {
        CreateInRecord(pane, [pane] { return CreateShapeInPane(pane); });
        return;
    }
    if (Shapes().CreateStep == 1) {
        const bool atOnce = (Shapes().CreateModelType == 9 && Shapes().UseDefaultOnPerse[0] == 1) ||
                            (Shapes().CreateModelType == 99 && Shapes().UseDefaultOnPerse[1] == 1);
        if (!atOnce) {
            // The base stays as the foot of the height the pointer draws next.
            Shapes().DragBasePoints = Shapes().DragPoints;
            Shapes().CreateStep = 2;
            ClearDragDiagram(pane);
            return;
        }
    } else if (Shapes().CreateRatioStep == 1 && Shapes().CreateStep <= 3) {
        // Steps 2 and 3 are the height, 4 and 5 the top ratio. A cylinder is thus made at its
        // third release, a kind without the ratio at its second.
        Shapes().CreateStep = 4;
        ClearDragDiagram(pane);
        return;
    }
    CreateInRecord(pane, [] { return CreateShapeInPerspective(); });
}

} // namespace tessaline::MDL_MAIN

namespace tessaline::MainWindow {

// Goes back to the select mode and forgets the kind being created. The step becomes 0 here, so a
// caller with a band on show must call ClearDragDiagram first, as CreationMouseUp does.
void Mai_CancelModelCreate(bool clearSelection) {
    SetCreatingShapeKind(-1);
    QW_UICTL::SetCurrentShapeKind(-1);
    // The wall-hole mode keeps its own pointer over the panes.
    if (!view::Tools().WallHoleMode())
        for (int16_t p = 0; p < 4; ++p)
            if (PictureBox* pic = view::Pane(p))
                pic->unsetCursor();
    QW_UICTL::SetCommandMode(CommandMode::Select);
    QW_UICTL::SetStatusMessage(QStringLiteral("形状作成を中止しました"));
    if (clearSelection)
        PRT_ALOC::ClearSelection();
    QW_MAIN::RedrawViewsByKind(5);
    SetModelCreateIndex(-1);
    Shapes().CreateStep = 0;
}

} // namespace tessaline::MainWindow

// The record is deleted here, where its type is fully defined. Where the type is merely declared,
// a delete could not run the destructor that frees the point lists.
template <>
void tessaline::StateDeleter<tessaline::MDL_MAIN::DrawnBandValues>::operator()(
    tessaline::MDL_MAIN::DrawnBandValues* p) const {
    delete p;
}
