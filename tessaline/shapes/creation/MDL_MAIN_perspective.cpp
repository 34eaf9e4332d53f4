// Shape creation in the perspective pane: the base dragged on the work plane, then the height
// along the plane's normal, then for cylinders and prisms the top ratio.
#include "shapes/MDL_MAIN.h"

#include "parts/CurrentSelection.h"
#include "shapes/ShapesState.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "view/ViewEngine.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>

#include <qtforms/rt_format.h>

#include <cmath>
#include <numbers>

namespace tessaline::MDL_MAIN {

using QW_UTIL::Vector3D;

namespace {

constexpr int16_t kPerspective = 3;
// Must equal the number in MDL_MAIN_create.cpp, whose ClearDragDiagram deletes this diagram; with
// another value the band would stay in the overlay.
constexpr int16_t kBandDiagram = 3;

float& Axis(Vector3D& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

bool Snapping() {
    return (view::Engine().GetGridMode() & 1) != 0;
}

QString Len(float v) {
    return rt::Format(v, Shell().UnitFormat.isEmpty() ? QStringLiteral("####0.0")
                                                      : Shell().UnitFormat);
}

void Ray(float x, float y, Vector3D& origin, Vector3D& dir) {
    Vector3D world;
    int16_t pane = kPerspective;
    QW_MAIN::GetViewRay(pane, x, y, world, dir, origin);
}

// The ray's meeting point with the plane through `point` square to `axis`; false when parallel.
bool MeetPlane(const Vector3D& origin, const Vector3D& dir, const Vector3D& point, int axis,
               Vector3D& hit) {
    const KxVec3 o = QW_UTIL::ToKx(origin), d = QW_UTIL::ToKx(dir), p = QW_UTIL::ToKx(point);
    KxVec3 h{};
    const int32_t rc = Kxi_LinePlaneIntersect(&o, &d, &p, axis, &h);
    hit = QW_UTIL::FromKx(h);
    return rc != KX_ERR_NO_INTERSECTION;
}

Vector3D BasePoint() {
    return CurrentSelection().BasePosition;
}

// The in-plane corners, ellipse or wall strip of the dragged base, at the normal coordinate of
// `level`, projected into the perspective pane.
void BuildBandAt(const Vector3D& a, const Vector3D& b, float level, float shrink) {
    const int n = WorkNormalAxis();
    const int pane = WorkPlanePane();
    // The plane's two axes in x, y, z order.
    const int u = n == 0 ? 1 : 0, v = n == 2 ? 1 : 2;
    std::vector<Vector3D> world;
    auto point = [&](float pu, float pv) {
        Vector3D p;
        Axis(p, u) = pu;
        Axis(p, v) = pv;
        Axis(p, n) = level;
        return p;
    };
    Vector3D a2 = a, b2 = b;
    // A ratio of 1 leaves the corners as they are. With 0.25, sides at 0 and 100 have their centre
    // at 50 and move to 37.5 and 62.5.
    if (shrink < 1) {
        // The top shrunk about its centre.
        for (int axis : {u, v}) {
            const float c = (Axis(a2, axis) + Axis(b2, axis)) / 2;
            Axis(a2, axis) = c - (c - Axis(a2, axis)) * shrink;
            Axis(b2, axis) = c + (Axis(b2, axis) - c) * shrink;
        }
    }
    const float a0 = Axis(a2, u), b0 = Axis(a2, v), a1 = Axis(b2, u), b1 = Axis(b2, v);
    if (Shapes().CreateDragType == 0) {
        const float du = a1 - a0, dv = b1 - b0, len = std::sqrt(du * du + dv * dv);
        if (len > 0) {
            // (nu, nv) is the drag direction turned by 90 degrees and cut to half the wall
            // thickness: a drag of (100, 0) with a thickness of 120 gives (0, 60), so the strip
            // reaches 60 to either side. A drag of no length leaves the list empty.
            const float h = Shapes().WallDefaultThickness / 2, nu = -dv / len * h,
                        nv = du / len * h;
            world = {point(a0 + nu, b0 + nv), point(a1 + nu, b1 + nv), point(a1 - nu, b1 - nv),
                     point(a0 - nu, b0 - nv)};
        }
    } else if (Shapes().CreateDragType == 1) {
        world = {point(a0, b0), point(a0, b1), point(a1, b1), point(a1, b0)};
    } else {
        // Round kinds and prisms share this branch, and the division tells them apart: 24 corners
        // look like an ellipse, 8 make an octagon.
        const float cu = (a0 + a1) / 2, cv = (b0 + b1) / 2;
        const float ru = std::fabs(a1 - a0) / 2, rv = std::fabs(b1 - b0) / 2;
        for (int i = 0; i < Shapes().CreateDivision; ++i) {
            double t = 2 * std::numbers::pi * i / Shapes().CreateDivision;
            if (pane == 1)
                t += std::numbers::pi / 2;
            world.push_back(point(cu + ru * float(std::cos(t)), cv + rv * float(std::sin(t))));
        }
    }
    Shapes().DragPoints.clear();
    for (const Vector3D& p : world) {
        float x = 0, y = 0;
        view::Engine().GetPosInWindow(kPerspective, QW_UTIL::ToKx(p), x, y);
        Shapes().DragPoints.push_back({int32_t(std::nearbyint(x)), int32_t(std::nearbyint(y))});
    }
    // The base is a polygon here whatever its kind, unlike in BuildDragBand, since a circle or box
    // seen in perspective is no longer one. The points keep their order from step to step, so that
    // foot and top can be joined by index.
    Shapes().DragLineType = 3;
    Shapes().DragPointCount = static_cast<int16_t>(Shapes().DragPoints.size());
}

} // namespace

int WorkNormalAxis() {
    // Plane 0 gives axis 2 (z), plane 1 gives y and plane 2 gives x; a value out of range is
    // clamped to the nearest of these.
    return 2 - std::clamp<int>(CurrentSelection().PerspectivePlane, 0, 2);
}

int16_t WorkPlanePane() {
    // Planes 0, 1 and 2 give panes 2, 0 and 1, the flat panes whose depth axis in AxesOf is the
    // one from WorkNormalAxis. The two must stay in step, or BuildShape would lay the shape on
    // another plane than the one dragged on.
    return static_cast<int16_t>((std::clamp<int>(CurrentSelection().PerspectivePlane, 0, 2) + 2) % 3);
}

bool PerspectiveStartOnPlane(float x, float y) {
    Vector3D origin, dir, hit;
    Ray(x, y, origin, dir);
    if (!MeetPlane(origin, dir, BasePoint(), WorkNormalAxis(), hit))
        return false;
    // In front of the eye: each coordinate of the way to the point has the sign of the ray's.
    // A point behind the eye, or at the eye itself, is no start.
    const float way[3] = {hit.x - origin.x, hit.y - origin.y, hit.z - origin.z};
    const float d[3] = {dir.x, dir.y, dir.z};
    auto sign = [](float v) { return (v > 0) - (v < 0); };
    for (int i = 0; i < 3; ++i)
        if (sign(way[i]) != sign(d[i]))
            return false;
    return true;
}

// CreateStep picks the phase: up to 1 the base, 2 and 3 the height, from 4 on the top ratio. A
// phase sets the drag values, the status text and the band points; an early return leaves the step
// as it was.
void ShowDragStatusInPerspective(float x0, float y0, float x, float y, int16_t shift) {
    const int n = WorkNormalAxis();
    const int16_t pane = WorkPlanePane();
    const int32_t unit = CurrentUnit();
    if (Shapes().CreateStep <= 1) {
        Vector3D o0, d0, o1, d1;
        Ray(x0, y0, o0, d0);
        Ray(x, y, o1, d1);
        if (!MeetPlane(o0, d0, BasePoint(), n, Shapes().DragVertex[0]) ||
            !MeetPlane(o1, d1, BasePoint(), n, Shapes().DragVertex[1]))
            return;
        // Snapping comes before squaring, so the side of the square is measured between snapped
        // points.
        if (Snapping()) {
            int16_t mode = 2, axis = static_cast<int16_t>(n);
            QW_MAIN::SnapPointToGrid(mode, axis, Shapes().DragVertex[0]);
            QW_MAIN::SnapPointToGrid(mode, axis, Shapes().DragVertex[1]);
        }
        if (shift & 1)
            SquareDragRect(pane, Shapes().DragVertex[0], Shapes().DragVertex[1]);
        Shapes().DragValue[1] = 1;
        QW_UICTL::SetStatusMessage(
            DragStatusText(pane, Shapes().DragVertex[0], Shapes().DragVertex[1]));
        const int u = n == 0 ? 1 : 0, v = n == 2 ? 1 : 2;
        const bool du = Axis(Shapes().DragVertex[1], u) == Axis(Shapes().DragVertex[0], u);
        const bool dv = Axis(Shapes().DragVertex[1], v) == Axis(Shapes().DragVertex[0], v);
        if ((Shapes().CreateDragType != 0 && (du || dv)) ||
            (Shapes().CreateDragType == 0 && du && dv)) {
            // No base to show: the band of the last move comes off the picture.
            EraseDrawnBand();
            Shapes().DragPointCount = 0;
            Shapes().DragLineType = -1;
            return;
        }
        BuildBandAt(Shapes().DragVertex[0], Shapes().DragVertex[1], Axis(Shapes().DragVertex[0], n),
                    1);
    } else if (Shapes().CreateStep <= 3) {
        Vector3D o, d;
        Ray(x, y, o, d);
        Vector3D normal;
        Axis(normal, n) = 1;
        const KxVec3 ko = QW_UTIL::ToKx(o), kd = QW_UTIL::ToKx(d),
                     kp = QW_UTIL::ToKx(Shapes().DragVertex[1]), kn = QW_UTIL::ToKx(normal);
        KxVec3 kh{};
        // The height is taken where the pointer's ray meets the line through the dragged corner
        // along the plane's normal. Without a result the last height stays as it is.
        if (Kxi_LineLineIntersect(&ko, &kd, &kp, &kn, &kh) != 0)
            return;
        Vector3D hit = QW_UTIL::FromKx(kh);
        if (Snapping()) {
            int16_t mode = 1, axis = static_cast<int16_t>(n);
            QW_MAIN::SnapPointToGrid(mode, axis, hit);
        }
        Shapes().DragVertex[2] = Shapes().DragVertex[0];
        Shapes().DragVertex[3] = Shapes().DragVertex[1];
        Axis(Shapes().DragVertex[2], n) = Axis(hit, n);
        Axis(Shapes().DragVertex[3], n) = Axis(hit, n);
        // With the base at 0, a hit at 2400 gives direction 1 and height 2400, a hit at -500 gives
        // -1 and 500. CreateShapeInPerspective picks the side from this sign, as the height itself
        // has none.
        Shapes().DragDirection[1] = Axis(hit, n) > Axis(Shapes().DragVertex[0], n) ? 1.0f : -1.0f;
        Shapes().DragValue[0] =
            std::fabs(Axis(Shapes().DragVertex[2], n) - Axis(Shapes().DragVertex[0], n));
        Shapes().DragValue[1] = 1;
        QW_UICTL::SetStatusMessage(QStringLiteral("高さ ") + Len(Shapes().DragValue[0]) +
                                   UnitName(unit));
        // A height of 0 leaves no body to show, and type -1 keeps a release from making one.
        if (Shapes().DragValue[0] == 0) {
            EraseDrawnBand();
            Shapes().DragLineType = -1;
            return;
        }
        BuildBandAt(Shapes().DragVertex[0], Shapes().DragVertex[1], Axis(Shapes().DragVertex[2], n),
                    1);
    } else {
        Vector3D c{(Shapes().DragVertex[2].x + Shapes().DragVertex[3].x) / 2,
                   (Shapes().DragVertex[2].y + Shapes().DragVertex[3].y) / 2,
                   (Shapes().DragVertex[2].z + Shapes().DragVertex[3].z) / 2};
        Vector3D o, d, hit;
        Ray(x, y, o, d);
        if (!MeetPlane(o, d, c, n, hit))
            return;
        // The ratio is the pointer's distance from the top's centre over that of its corner: 300
        // against 400 gives 0.75. For a top of no size it is 0.
        const float reach = QW_UTIL::VectorDistance(Shapes().DragVertex[3], c);
        float r = reach > 0 ? QW_UTIL::VectorDistance(hit, c) / reach : 0;
        // Snapping goes down to steps of 5 percent: 0.87 * 20 = 17.4, floored to 17, gives 0.85.
        // The cap below keeps the top from growing wider than the base.
        if (Snapping())
            r = std::floor(r * 20) / 20;
        r = std::min(r, 1.0f);
        Shapes().DragValue[1] = r;
        QW_UICTL::SetStatusMessage(QStringLiteral("上面比率 ") +
                                   rt::Format(r * 100, QStringLiteral("####0.00")) +
                                   QStringLiteral("%"));
        BuildBandAt(Shapes().DragVertex[0], Shapes().DragVertex[1], Axis(Shapes().DragVertex[2], n),
                    r);
    }
    // Marks the phase as having had a move: 0 and 1 become 1, 2 becomes 3, 4 becomes 5. It must
    // come before the drawing, which joins base and top from step 3 on; otherwise the first height
    // band would lack its foot.
    Shapes().CreateStep = static_cast<int16_t>(Shapes().CreateStep / 2 * 2 + 1);
    DrawDragBandInPerspective();
}

void DrawDragBandInPerspective() {
    // CreationMouseUp saved the base points when the base was released. The counts must match
    // because the corners are joined by index.
    const bool joined =
        Shapes().CreateStep >= 3 && Shapes().DragBasePoints.size() == Shapes().DragPoints.size();
    if (View().DrawLinesMode != 1) {
        DrawPolygonBand(kPerspective, Shapes().DragPoints,
                        joined ? &Shapes().DragBasePoints : nullptr);
        return;
    }
    static const float kRed[4] = {1, 0, 0, 1};
    Kxi_SetDiagramVisible(kPerspective, kBandDiagram, 0);
    Kxi_CreateDiagram(kPerspective, kBandDiagram, 1);
    auto line = [&](WindowPoint a, WindowPoint b) {
        Kxi_AddLineToDiagram(kPerspective, kBandDiagram, float(a.x), float(a.y), float(b.x),
                             float(b.y), kRed);
    };
    auto polygon = [&](const std::vector<WindowPoint>& pts) {
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            line(pts[i], pts[i + 1]);
        if (pts.size() > 2)
            line(pts.back(), pts.front());
    };
    polygon(Shapes().DragPoints);
    if (joined) {
        polygon(Shapes().DragBasePoints);
        for (size_t i = 0; i < Shapes().DragPoints.size(); ++i)
            line(Shapes().DragBasePoints[i], Shapes().DragPoints[i]);
    }
    QW_MAIN::RedrawView(kPerspective, true);
}

} // namespace tessaline::MDL_MAIN
