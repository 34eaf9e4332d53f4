/*
 * Zooms the view panes around a clicked point, into a dragged rectangle or along a given
 * direction. The flat panes 0 to 2 are zoomed through the engine's unit factor and centre, where a
 * smaller factor shows the model larger. The perspective pane is zoomed by reading view 0,0,
 * working out a new eye and writing the view back with its direction unchanged. The rectangle
 * functions only paint the rubber band, through the engine or in XOR, and keep no coordinates of
 * their own.
 */
#include "view/MainWindow_zoom.h"

#include "parts/CurrentSelection.h"
#include "shell/ShellState.h"
#include "ui/QW_UICTL.h"
#include "ui/UiState.h"
#include "view/MainWindow_mouse.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"
#include "viewpoints/Viw_LinePath.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>

#include <cmath>

namespace tessaline::MainWindow {

using QW_UTIL::FromKx;
using QW_UTIL::ToKx;
using QW_UTIL::Vector3D;

namespace {
constexpr int16_t kPerspective = 3;

float UnitFactor() {
    float f = 1;
    Kxi_GetUnitFactor(&f);
    return f;
}

Vector3D PanePoint(int16_t pane, float x, float y) {
    KxVec3 p{};
    Kxi_GetVirtualCoordinates(pane, x, y, &p);
    return FromKx(p);
}

// The coordinate across a plan or elevation pane: y for the front, x for the side, z for the
// plan.
float& Across(Vector3D& p, int16_t pane) {
    // The reference lets callers overwrite the depth in place as well as read it.
    return pane == 0 ? p.y : pane == 1 ? p.x : p.z;
}

// Where the ray from the eye meets the model in the current level, else the depth of the
// centre of the current boundary.
float DistanceAlong(const Vector3D& eye, const Vector3D& ray) {
    const KxVec3 e = ToKx(eye), r = ToKx(ray);
    int32_t part = -1, model = -1, shape = -1, a = -1, b = -1, c = -1;
    float d = 0;
    // A return of 0 counts as a hit, and d is then the distance from the eye.
    if (Kxi_Select(CurrentSelection().LevelPart, &e, &r, 0, &part, &model, &shape, &a, &b, &c,
                   &d) == 0)
        return d;
    KxVec3 lo{}, hi{};
    Kxi_GetCurrentBoundary(&lo, &hi);
    // This is the vector from the eye to the middle of the box, so the fallback ignores the ray. A
    // box from (0,0,0) to (10,0,0) seen from (5,-12,0) gives (0,12,0), a distance of 12.
    const Vector3D m{(lo.x + hi.x) / 2 - eye.x, (lo.y + hi.y) / 2 - eye.y,
                     (lo.z + hi.z) / 2 - eye.z};
    return std::sqrt(QW_UTIL::VectorDot(m, m));
}

// With layer placement on, the eye is given relative to the placement layer's height.
void LayerHeightOff(Vector3D& eye) {
    const auto& s = CurrentSelection();
    if (Ui().PartsLayerMode == 0 || s.LayerPart <= 0)
        return;
    eye.z -= QW_MAIN::GetAbsolutePartOffset(s.LayerPart).z;
}

void SetCamera(Vector3D eye, Vector3D direction, float fov, float bank, float distance) {
    QW_UTIL::SetViewByDirection(0, 0, eye, direction, fov, bank, distance, "現在の視点");
}

// The limit is tested before the step, so a factor already at its limit stays as it is.
void StepUnitFactor(bool closer) {
    const double f = UnitFactor();
    if (closer && f > kMinUnitFactor)
        Kxi_SetUnitFactor(float(f / kZoomStep));
    else if (!closer && f < kMaxUnitFactor)
        Kxi_SetUnitFactor(float(f * kZoomStep));
}
} // namespace

// The sign of factor picks the operation: with f = 3, a factor of 2 gives 6 and a factor of -2
// gives 1.5. When the limit on that side is reached, the old value is written back.
void ScaleOrthoZoom(double factor) {
    double f = UnitFactor();
    if (factor >= 0 && f < kMaxUnitFactor)
        f *= factor;
    else if (factor < 0 && f > kMinUnitFactor)
        f /= -factor;
    Kxi_SetUnitFactor(float(f));
}

void ZoomAtPoint(int16_t pane) {
    const bool in = Shell().BothViewMode == ZoomCameraMode::In;
    if (pane != kPerspective) {
        Vector3D c = FromKx([] {
            KxVec3 k{};
            Kxi_GetTheCenter(&k);
            return k;
        }());
        Vector3D p = PanePoint(pane, View().LastX, View().LastY);
        // A click in a flat pane says nothing about depth, so the clicked point becomes the centre
        // but keeps the old centre's coordinate across the pane.
        Across(p, pane) = Across(c, pane);
        const KxVec3 k = ToKx(p);
        Kxi_SetTheCenter(&k);
        StepUnitFactor(in);
        Mai_PrintGridInterval();
        Mai_PrintBaseSize();
        return;
    }
    KxVec3 ke{}, kd{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    if (Kxi_GetView(0, 0, &ke, &kd, &fov, &bank, &dist, name) != 0)
        return;
    const Vector3D eye = FromKx(ke), dir = FromKx(kd);
    // In this projection the zoom scales the view extent instead of the eye's distance. The extent
    // is kept in DragStartView.Fov and changed in place, so repeated clicks build on each other.
    if (Kxi_GetProjectionMode(0, 0) == 1) {
        Vector3D world, ray, origin;
        int16_t p = pane;
        float x = View().LastX, y = View().LastY;
        QW_MAIN::GetViewRay(p, x, y, world, ray, origin);
        QW_UTIL::SetViewByDirection(0, 0, origin, const_cast<Vector3D&>(dir), fov, bank, dist,
                                    "現在の視点");
        float& extent = View().DragStartView.Fov;
        extent = float(in ? extent / kZoomStep : extent * kZoomStep);
        Kxi_SetViewExtent(0, 0, extent, 0);
        return;
    }
    Vector3D r = PanePoint(pane, View().LastX, View().LastY);
    r = {r.x - eye.x, r.y - eye.y, r.z - eye.z};
    // When the clicked point coincides with the eye there is no ray to normalize, and the view
    // stays as it was.
    if (QW_UTIL::VectorDot(r, r) <= 0)
        return;
    QW_UTIL::VectorNormalize(r);
    float d = DistanceAlong(eye, r);
    const Vector3D t{eye.x + r.x * d, eye.y + r.y * d, eye.z + r.z * d};
    const double s = in ? d / kZoomStep : d * kZoomStep;
    if (!std::isfinite(s))
        return; // an overflow ends the zoom where it stands
    Vector3D n = dir;
    QW_UTIL::VectorNormalize(n);
    // The new eye lies s behind the hit point along the view direction, not along the click ray,
    // so the clicked spot comes onto the view axis. With d = 1000 and a step of 2, zooming in puts
    // the eye 500 from it.
    Vector3D e{float(t.x - n.x * s), float(t.y - n.y * s), float(t.z - n.z * s)};
    if (!std::isfinite(e.x) || !std::isfinite(e.y) || !std::isfinite(e.z))
        return; // so does an eye past what a single holds
    LayerHeightOff(e);
    SetCamera(e, const_cast<Vector3D&>(dir), fov, bank, d);
}

double ZoomRectangleFactor(double w, double h, double paneWidth, double paneHeight) {
    // The side with fewer pixels left over sets the factor, height winning a tie. A 600 by 100
    // rectangle in an 800 by 600 pane leaves 200 and 500, so the width decides and gives 0.75.
    return paneHeight - h <= paneWidth - w ? h / paneHeight : w / paneWidth;
}

void ZoomToRectangle(int16_t pane, float pressX, float pressY, float lastX, float lastY) {
    // A drag of at most 5 in both directions is taken for a click and zooms nothing.
    if (std::fabs(pressX - lastX) <= 5 && std::fabs(pressY - lastY) <= 5)
        return;
    const Vector3D a = PanePoint(pane, pressX, pressY), b = PanePoint(pane, lastX, lastY);
    KxVec3 k{};
    Kxi_GetTheCenter(&k);
    Vector3D c = FromKx(k);
    // The depth is saved here because the midpoint of the corners replaces the whole centre on the
    // next line.
    const float across = Across(c, pane);
    c = {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
    Across(c, pane) = across;
    k = ToKx(c);
    Kxi_SetTheCenter(&k);
    PictureBox* w = view::Pane(pane);
    // The centre has already moved by now; without a pane of real size only the scaling is
    // skipped, which also avoids a division by zero.
    if (!w || w->width() <= 0 || w->height() <= 0)
        return;
    const double rw = std::round(std::fabs(pressX - lastX)), rh = std::round(std::fabs(pressY - lastY));
    const double f = UnitFactor() * ZoomRectangleFactor(rw, rh, w->width(), w->height());
    // Here the resulting factor is tested, not the old one, so a zoom that would reach a limit
    // only recentres.
    if (f > kMinUnitFactor && f < kMaxUnitFactor)
        Kxi_SetUnitFactor(float(f));
}

// The eye slides by d - s along the given direction towards the point that DistanceAlong finds,
// while the view direction stays the same.
void ZoomPerspectiveAlong(const Vector3D& direction, double factor) {
    Vector3D r = direction;
    QW_UTIL::VectorNormalize(r);
    KxVec3 ke{}, kd{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    if (Kxi_GetView(0, 0, &ke, &kd, &fov, &bank, &dist, name) != 0)
        return;
    const Vector3D eye = FromKx(ke);
    Vector3D dir = FromKx(kd);
    const float d = DistanceAlong(eye, r);
    const Vector3D t{eye.x + r.x * d, eye.y + r.y * d, eye.z + r.z * d};
    // With d = 1000, factors of 0.5 and -2 both give 500. The cap keeps a huge factor from pushing
    // the distance beyond 1e9.
    const double s = std::min(factor >= 0 ? factor * d : d / -factor, 1e9);
    Vector3D e{float(t.x - r.x * s), float(t.y - r.y * s), float(t.z - r.z * s)};
    LayerHeightOff(e);
    SetCamera(e, dir, fov, bank, float(s));
}

namespace {
// Drawing the same box a second time restores the pixels beneath it, so this serves for both
// showing and removing. The pane's own draw mode is put back afterwards.
void XorZoomRectangle(int16_t pane, float x0, float y0, float x1, float y1) {
    PictureBox* w = view::Pane(pane);
    if (!w)
        return;
    const int16_t mode = w->DrawMode();
    w->SetDrawMode(PictureBox::vbXorPen);
    w->Line(x0, y0, x1, y1, 0xFFFFFF, PictureBox::LineKind::Box);
    w->SetDrawMode(mode);
    w->Refresh();
}
bool EngineDrawsLines() {
    return View().DrawLinesMode == 1;
}
} // namespace

// In XOR mode each draw must be matched by an erase with the very same corners; the engine's
// rectangle is cleared by pane alone.
void DrawZoomRectangle(int16_t pane, float x0, float y0, float x1, float y1) {
    if (EngineDrawsLines())
        Viw_LinePath::DrawRubberRect(pane, x0, y0, x1, y1);
    else
        XorZoomRectangle(pane, x0, y0, x1, y1);
}

void EraseZoomRectangle(int16_t pane, float x0, float y0, float x1, float y1) {
    if (EngineDrawsLines())
        Viw_LinePath::ClearRubberRect(pane);
    else
        XorZoomRectangle(pane, x0, y0, x1, y1);
}

// Nothing is stored here, so the caller must pass as lastX and lastY the corner that was drawn the
// time before.
void MoveZoomRectangle(int16_t pane, float pressX, float pressY, float lastX, float lastY,
                       float x, float y) {
    // The engine's rectangle is made anew on each draw; only the XOR outline needs taking off.
    if (!EngineDrawsLines())
        XorZoomRectangle(pane, pressX, pressY, lastX, lastY);
    DrawZoomRectangle(pane, pressX, pressY, x, y);
}

} // namespace tessaline::MainWindow
