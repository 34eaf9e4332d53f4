// Mouse placement of the selection: every move is computed afresh from the offset, the handle
// and the pick ray taken at mouse down, so a step that stops leaves no trace in the next.
#include "parts/PRT_ALOC.h"

#include "parts/PartsState.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "view/ViewPanes.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <cmath>

namespace tessaline::PRT_ALOC {

using QW_UTIL::FromKx;
using QW_UTIL::ToKx;
using QW_UTIL::Vector3D;

namespace {
constexpr int32_t kNoIntersection = KX_ERR_NO_INTERSECTION;

Vector3D Add(const Vector3D& a, const Vector3D& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vector3D Sub(const Vector3D& a, const Vector3D& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3D Mul(const Vector3D& a, const Vector3D& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
Vector3D Cross(const Vector3D& a, const Vector3D& b) {
    Vector3D r;
    QW_UTIL::VectorCross(r, a, b);
    return r;
}

struct Ray {
    Vector3D origin, direction;
};
Ray ViewRay(int16_t pane, float x, float y) {
    Ray r;
    Vector3D world;
    QW_MAIN::GetViewRay(pane, x, y, world, r.direction, r.origin);
    return r;
}

// The plane is given by a point and two directions lying in it. The hit is filled in whatever the
// result, so callers must check the result first.
int32_t CutPlane(const Ray& ray, const Vector3D& point, const Vector3D& u, const Vector3D& v,
                 Vector3D& hit) {
    const KxVec3 o = ToKx(ray.origin), d = ToKx(ray.direction), p = ToKx(point), ku = ToKx(u),
                 kv = ToKx(v);
    KxVec3 h{};
    const int32_t r = Kxi_LinePlaneIntersectEx(&o, &d, &p, &ku, &kv, &h);
    hit = FromKx(h);
    return r;
}

// Odd grid modes snap: 1 and 3 do, 0 and 2 do not.
bool GridSnapOn() {
    return Kxi_GetGridMode() % 2 == 1;
}

// Gives 0 while snapping is off. An interval of 100 with 4 divisions gives 25; a division count of
// 0 or less leaves the interval whole.
float GridStep() {
    float g = 0;
    if (GridSnapOn())
        Kxi_GetGridInterval(&g);
    const int16_t div = CurrentSelection().GridDivisions;
    return div > 0 ? g / div : g;
}

// Move in the plane of the pane; false when the step stops.
bool MoveInPlane(int16_t pane, bool flat, Ray r0, Ray r1, int32_t plane, Vector3D& p) {
    // Unit length is needed because the dot products below are compared with a cosine. The rays
    // are copies, so the caller's stay unchanged.
    QW_UTIL::VectorNormalize(r0.direction);
    QW_UTIL::VectorNormalize(r1.direction);
    // Panes 0, 1 and 2 fix the plane to x-z, y-z and x-y; any other pane takes it from the
    // argument. In the switch, k is the axis that stands upright on the plane: 2 for x-y.
    int32_t c = pane == 0 ? 1 : pane == 1 ? 2 : pane == 2 ? 0 : plane;
    Vector3D u, v;
    int16_t k;
    switch (c) {
    case 0:
        u = {1, 0, 0}, v = {0, 1, 0}, k = 2;
        break;
    case 1:
        u = {1, 0, 0}, v = {0, 0, 1}, k = 1;
        break;
    case 2:
        u = {0, 1, 0}, v = {0, 0, 1}, k = 0;
        break;
    default:
        return false;
    }
    // Taken before u and v may be replaced below, so the move keeps to the original plane: for x-z
    // the mask is 1, 0, 1 and y stays put.
    const Vector3D mask = Add(u, v);
    if (pane == 3) {
        // About 0.0175: a ray within one degree of the plane counts as running along it, where a
        // tiny pointer move would throw the hit point far away.
        static const float t = static_cast<float>(std::cos(89.0 * QW_UTIL::kPi / 180.0));
        const Vector3D n = Cross(u, v);
        const float a = QW_UTIL::VectorDot(n, r0.direction);
        const float b = QW_UTIL::VectorDot(n, r1.direction);
        if (std::fabs(a) < t) {
            // The press ray runs along the plane: move in the plane facing the viewer instead.
            u = Cross(r0.direction, n);
            // Opposite signs mean that press and pointer rays meet the plane from different sides,
            // so their hits cannot be compared and the step stops.
            v = Cross(u, r0.direction);
        } else if (a * b < 0 || std::fabs(b) < t) {
            return false;
        }
    }
    Vector3D h0, h1;
    const int32_t s0 = CutPlane(r0, p, u, v, h0);
    const int32_t s1 = CutPlane(r1, p, u, v, h1);
    if (s0 == kNoIntersection || s1 == kNoIntersection)
        return false;
    // The difference is normally pointer hit minus press hit: p.x = 10 with hits at 4 and 9 gives
    // 15. Outside flat views, a negative result for the pointer ray turns it round, giving 5.
    if (!flat && s1 < 0)
        p = Add(p, Mul(Sub(h0, h1), mask));
    else
        p = Add(p, Mul(Sub(h1, h0), mask));
    if (GridSnapOn()) {
        int16_t mode = 2;
        QW_MAIN::SnapPointToGrid(mode, k, p);
    }
    // Comes after the snap, so the drop is measured at the final x and y, and the surface rather
    // than the grid decides the height.
    if (CurrentSelection().GravityOn != 0)
        DropOnSurface(p);
    return true;
}

bool Resize(const Ray& r1, Vector3D& p, Vector3D& s) {
    const auto& sel = CurrentSelection();
    const float g = GridStep();
    // The sign of the handle number is left to the engine call; the axis needs its size alone.
    // Handles 2 and -2 both use HandleAxes[1], while 0 gives -1 and stops.
    const int i = std::abs(sel.HandleNumber) - 1;
    if (i < 0 || i > 3)
        return false;
    const KxVec3 o = ToKx(r1.origin), d = ToKx(r1.direction), start = ToKx(p),
                 axis = ToKx(sel.HandleAxes[i]);
    KxVec3 hit{};
    // The new edge is where the pointer ray meets the line through the start position along the
    // handle's axis. The press ray plays no part.
    if (Kxi_LineLineIntersect(&o, &d, &start, &axis, &hit) != 0)
        return false;
    const KxVec3 size = ToKx(s), lo = ToKx(sel.HandleBox[0]), hi = ToKx(sel.HandleBox[1]);
    KxVec3 np{}, ns{};
    Kxi_RelocateBySize(&start, &size, &axis, &lo, &hi, sel.HandleNumber, &hit, g, &np, &ns);
    p = FromKx(np);
    s = FromKx(ns);
    return true;
}

bool Rotate(const Ray& r0, const Ray& r1, Vector3D& r) {
    const auto& sel = CurrentSelection();
    float step = 0;
    Kxi_GetUnitDegree(&step);
    const int32_t h = sel.HandleNumber;
    // Picks the two axes that span the plane of the turn: handle 1 gives 1 and 2, handle 3 gives 0
    // and 1. Adding 3 keeps negative numbers in range, so -1 gives 2 and 0.
    const int i0 = ((h % 3) + 3) % 3, i1 = (((h + 1) % 3) + 3) % 3;
    const Vector3D a0 = sel.HandleAxes[i0], a1 = sel.HandleAxes[i1];
    Vector3D n = Cross(a0, a1);
    QW_UTIL::VectorNormalize(n);
    // The turn is measured about the centre of the handle box, where the pointer sweeps round
    // it, not about the part's own origin.
    const Vector3D sum = Add(sel.HandleBox[0], sel.HandleBox[1]);
    const Vector3D c{sum.x / 2, sum.y / 2, sum.z / 2};
    Vector3D h0, h1;
    if (CutPlane(r0, c, a0, a1, h0) == kNoIntersection ||
        CutPlane(r1, c, a0, a1, h1) == kNoIntersection)
        return false;
    const KxVec3 kc = ToKx(c), kn = ToKx(n), k0 = ToKx(h0), k1 = ToKx(h1);
    float angle = 0;
    Kxi_GetAngle(&kc, &kn, &k0, &k1, &angle);
    const KxVec3 start = ToKx(r), x0 = ToKx(sel.HandleAxes[0]), x1 = ToKx(sel.HandleAxes[1]),
                 x2 = ToKx(sel.HandleAxes[2]);
    KxVec3 out{};
    // Starts from the rotation at mouse down, so the angle is the whole sweep since the press; h -
    // 1 turns the handle number into a zero-based axis.
    Kxi_CalcRotAngle(&start, &x0, &x1, &x2, h - 1, angle, step, &out);
    r = FromKx(out);
    return true;
}
} // namespace

// Works out position, rotation and size from the values at mouse down, writes them to the engine,
// then refreshes dialog and views. A step that stops returns before anything is written.
void DragPlacement(int16_t pane, int16_t, float x, float y, float, float, float pressX,
                   float pressY, int32_t perspectivePlane) {
    const auto& sel = CurrentSelection();
    const bool flat = Kxi_GetProjectionMode(0, 0) == 1 || pane != 3;
    const Ray r0 = ViewRay(pane, pressX, pressY), r1 = ViewRay(pane, x, y);
    Vector3D p = Parts().DragStartPosition, r = sel.DragStartRotation, s = sel.DragStartSize;
    bool go = true;
    switch (sel.DragKind) {
    case 0:
    case 3:
        go = MoveInPlane(pane, flat, r0, r1, perspectivePlane, p);
        break;
    case 1:
        go = Resize(r1, p, s);
        break;
    case 2:
        go = Rotate(r0, r1, r);
        break;
    default:
        break;
    }
    if (!go)
        return;
    const KxVec3 kp = ToKx(p), kr = ToKx(r), ks = ToKx(s);
    // The command mode, not the selection, decides whether a shape or a part is written.
    if (Shell().CommandMode == CommandMode::ShapeSelected ||
        Shell().CommandMode == CommandMode::ShapeDialog) {
        Kxi_SetShapeOffset(sel.ShapeModel, sel.ShapeNumber, &kp, &kr, &ks);
    } else {
        const int32_t part = sel.GroupPart != -1 ? sel.GroupPart : sel.SelectedPart;
        Kxi_SetPartsOffset(part, &kp, &kr, &ks);
        const bool wallMode = MainWindow::HasMenu(QStringLiteral("OpenWindowMode")) &&
                              MainWindow::Menu(QStringLiteral("OpenWindowMode")).Checked();
        // A successful fit replaces the start rotation for later steps, so the values at mouse
        // down are put aside first. Set guards that copy: once it is -1, later steps leave it
        // alone.
        if (wallMode && FitWallOpeningToParts(p, r, s) != 0) {
            if (Parts().DragStartSaved.Set == 0) {
                Parts().DragStartSaved = {-1, Parts().DragStartPosition, sel.DragStartRotation,
                                          sel.DragStartSize};
            }
            SetDragStartRotation(r);
        }
    }
    // Must follow the engine write, because the dialog's offset is read back from the engine.
    RefreshPropertyDialog();
    QW_MAIN::RedrawViewsByKind(pane);
}

// Casts a ray straight down from two metres above the point and puts q.z where it hits. The
// selected part or shape is left out of the pick, so it cannot land on itself.
void DropOnSurface(Vector3D& q) {
    const auto& sel = CurrentSelection();
    const bool part = sel.SelectedPart != -1;
    if (!part && !sel.HasShape())
        return;
    int32_t unit = 0;
    Kxi_GetUnit(&unit);
    // Metres per model unit; the shaku (10/33 m) keeps gravity working in that unit too.
    double perUnit = 0.001;
    switch (unit) {
    case 1:
        perUnit = 0.01;
        break;
    case 2:
        perUnit = 1;
        break;
    case 3:
        perUnit = 0.0254;
        break;
    case 4:
        perUnit = 10.0 / 33.0;
        break;
    default:
        break;
    }
    if (part) {
        KxVec3 lo{};
        Kxi_GetPartsBoundary(sel.SelectedPart, 2, &lo);
        // Such a part keeps its height, as q is left untouched.
        if (lo.z > 1)
            return;
    }
    // Two metres are 2000 units at 0.001 and 200 at 0.01. With q.z = 500 at 0.001 the ray starts
    // at 2500, and a hit at distance 2300 sets q.z to 200.
    const KxVec3 start{q.x, q.y, static_cast<float>(q.z + 2 / perUnit)};
    const KxVec3 down{0, 0, -1};
    int32_t hp = 0, hm = 0, hs = 0, a = 0, b = 0, c = 0;
    float distance = 0;
    const int32_t r =
        part ? Kxi_SelectWithout(sel.SelectedPart, &start, &down, 0, &hp, &hm, &hs, &a, &b, &c,
                                 &distance)
             : Kxi_SelectWithoutShape(sel.ShapeModel, sel.ShapeNumber, &start, &down, 0, &hp, &hm,
                                      &hs, &a, &b, &c, &distance);
    if (r == 0)
        q.z = start.z - distance;
}

// Marks the base position on the edges of panes 0 to 2 with two small triangles that point to the
// sides held in BaseSides.
void DrawPlacementMark(int16_t pane) {
    if (Kxi_GetDragMode() != 0 || Shell().CommandMode == CommandMode::WalkThrough || pane == 3 ||
        pane < 0 || pane > 3)
        return;
    PictureBox* box = view::Pane(pane);
    if (!box)
        return;
    const auto& sel = CurrentSelection();
    const KxVec3 base = ToKx(sel.BasePosition);
    float x = 0, y = 0;
    Kxi_GetPosInWindow(pane, &base, &x, &y);
    box->SetDrawMode(13);
    const float sx = sel.BaseSides[0], sy = sel.BaseSides[1], sz = sel.BaseSides[2];
    float b = 0, e = 0;
    // Each pane uses the two axes it shows, as in MoveInPlane. Window y grows downward, hence the
    // minus for e: a side of 1 gives b = 5 but e = -5.
    if (pane == 0)
        b = 5 * sx, e = -5 * sz;
    else if (pane == 1)
        b = 5 * sy, e = -5 * sz;
    else
        b = 5 * sx, e = -5 * sy;
    // The mark colour: red on the pane.
    constexpr int32_t kMark = 0x0000FF;
    const float h = static_cast<float>(box->height());
    // Steps are relative and each line starts where the last ended. Both step lists add up to
    // zero, so the outline closes.
    auto path = [&](float px, float py, std::initializer_list<std::pair<float, float>> steps) {
        for (const auto& [dx, dy] : steps) {
            box->Line(px, py, px + dx, py + dy, kMark);
            px += dx;
            py += dy;
        }
    };
    // Far-off coordinates are not drawn. This triangle sits at the bottom edge, the next at the
    // left edge.
    if (x > -2000 && x < 2000)
        path(x, h - 3, {{0, -5}, {b, 5}, {-b, 0}});
    if (y > -2000 && y < 2000)
        path(0, y, {{5, 0}, {-5, e}, {0, -e}});
    box->SetDrawMode(7);
}

} // namespace tessaline::PRT_ALOC
