/*
 * Turns mouse drags in the view panes into camera moves, turns and pans, and keeps the open
 * viewpoint dialog in step with the camera. ReadDragStartView takes a snapshot first; drags in the
 * perspective pane, pane 3, are worked out from it and the offset from the press, so the steps do
 * not pile up. In the other panes BeginNavigate fixes how far the pointer is held from the eye,
 * and WalkInPane places the eye by that distance at each move. The camera itself lives in the kx3d
 * engine, so ReadCamera fetches it afresh wherever a step builds on an earlier one.
 */
#include "parts/PRT_ALOC.h"
#include "parts/Viw_EasyForm.h"
#include "view/qw_main_camera.h"
#include "view/VIW_MAIN_navigate.h"
#include "viewpoints/Viw_NumericForm.h"

#include "animation/WalkState.h"
#include "parts/PartsState.h"
#include "view/ViewRequests.h"
#include "shell/AppInfo.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_viewcmds.h"
#include "view/MainWindow_zoom.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>

#include <QCheckBox>

#include <algorithm>
#include <cmath>

namespace tessaline::VIW_MAIN {

using QW_UTIL::FromKx;
using QW_UTIL::ToKx;
using QW_UTIL::Vector3D;

namespace {
constexpr double kDeg = QW_UTIL::kPi / 180.0;

Vector3D Virtual(int16_t pane, float x, float y) {
    KxVec3 p{};
    Kxi_GetVirtualCoordinates(pane, x, y, &p);
    return FromKx(p);
}

// The pane's two in-plane axes: 0 x, 1 y, 2 z.
void PlaneAxes(int16_t pane, int& u, int& v) {
    // Pane 0 lies in x and z, pane 1 in y and z, pane 2 in x and y. Pane 3 would fall in with pane
    // 0, so the callers turn it away first.
    u = pane == 1 ? 1 : 0;
    v = pane == 2 ? 1 : 2;
}
float& At(Vector3D& p, int axis) {
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

// Turns the camera's heading within the pane's plane toward p, leaving the eye and the direction's
// third component alone. The in-plane part keeps its length h: with h 1 and an offset of (3, 4),
// distance 5, it becomes (0.6, 0.8). The distance must be the length of that same offset, or the
// direction would change its length.
void TurnToward(int16_t pane, const Vector3D& p, float distance) {
    CameraState c = ReadCamera();
    int u, v;
    PlaneAxes(pane, u, v);
    const float du = At(const_cast<Vector3D&>(p), u) - At(c.Eye, u);
    const float dv = At(const_cast<Vector3D&>(p), v) - At(c.Eye, v);
    const float h = std::sqrt(At(c.Direction, u) * At(c.Direction, u) +
                              At(c.Direction, v) * At(c.Direction, v));
    // A point on the eye gives no heading, and the divisions below need a distance above zero.
    if (distance <= 0)
        return;
    At(c.Direction, u) = du * h / distance;
    At(c.Direction, v) = dv * h / distance;
    QW_UTIL::SetViewByDirection(0, 0, c.Eye, c.Direction, c.Fov, c.Bank, c.Distance, c.Name);
}

// Holds the tilt within 50 degrees up or down while the eye stays where it is. Heading is kept
// because x and y are scaled by the same factor.
void ClampTilt() {
    if (!QW_UTIL::IsTiltLimited(0, 0))
        return;
    CameraState c = ReadCamera();
    // Reads the tilt from z alone, which takes a direction of unit length; the clamp keeps a
    // rounding excess such as 1.0000001 from making asin return NaN.
    const double t = std::asin(std::clamp(double(c.Direction.z), -1.0, 1.0)) / kDeg;
    if (t <= 50 && t >= -50)
        return;
    const double lim = t > 50 ? 50 : -50;
    // At a tilt of 60 the level part grows by cos 50 / cos 60, about 1.29, and z shrinks from
    // 0.866 to 0.766, so the length stays 1.
    const double k = std::cos(lim * kDeg) / std::cos(t * kDeg);
    const KxVec3 e = ToKx(c.Eye);
    const KxVec3 d{float(c.Direction.x * k), float(c.Direction.y * k),
                   float(c.Direction.z * std::sin(lim * kDeg) / std::sin(t * kDeg))};
    Kxi_SetView(0, 0, &e, &d, c.Fov, c.Bank, c.Distance, c.Name.c_str());
}
} // namespace

CameraState ReadCamera() {
    CameraState c;
    KxVec3 e{}, d{};
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &e, &d, &c.Fov, &c.Bank, &c.Distance, name);
    c.Eye = FromKx(e);
    c.Direction = FromKx(d);
    c.Name = name;
    return c;
}

// Must run before DragNavigate in pane 3 or PanView, which both start from this snapshot and not
// from the present camera.
void ReadDragStartView() {
    View().DragStartView = ReadCamera();
}

// Starts a walk in a plan or elevation pane: stores the in-plane distance from eye to pointer and
// turns the camera toward the pointer.
void BeginNavigate(int16_t pane, float x, float y) {
    if (pane == 3 || pane < 0)
        return;
    const CameraState c = ReadCamera();
    Vector3D p = Virtual(pane, x, y);
    float f = 1;
    Kxi_GetUnitFactor(&f);
    int u, v;
    PlaneAxes(pane, u, v);
    Vector3D eye = c.Eye;
    const float tv = pane == 1 ? 0.12f : 0.1f;
    // A press practically on the eye, with the tolerance scaled by the unit factor, stores
    // distance 0. TurnTowardPoint then does nothing and WalkInPane carries the eye along right
    // under the pointer.
    if (std::fabs(At(eye, u) - At(p, u)) <= 0.1f * f && std::fabs(At(eye, v) - At(p, v)) <= tv * f) {
        View().PaneWalkDistance = 0;
        return;
    }
    const float du = At(p, u) - At(eye, u), dv = At(p, v) - At(eye, v);
    View().PaneWalkDistance = std::sqrt(du * du + dv * dv);
    TurnToward(pane, p, View().PaneWalkDistance);
}

void TurnTowardPoint(int16_t pane, float x, float y) {
    if (View().PaneWalkDistance <= 0 || pane == 3)
        return;
    Vector3D p = Virtual(pane, x, y);
    const CameraState c = ReadCamera();
    Vector3D eye = c.Eye;
    int u, v;
    PlaneAxes(pane, u, v);
    // Measured anew, since the eye may have moved since BeginNavigate; the stored distance only
    // decides whether to turn at all.
    const float du = At(p, u) - At(eye, u), dv = At(p, v) - At(eye, v);
    TurnToward(pane, p, std::sqrt(du * du + dv * dv));
}

// Turns toward the pointer, then moves the eye so that the pointer stays ahead of it by the
// distance BeginNavigate stored. The order matters: the camera is read again after the turn, so
// the new direction is the one used.
void WalkInPane(int16_t pane, float x, float y) {
    TurnTowardPoint(pane, x, y);
    Vector3D p = Virtual(pane, x, y);
    const CameraState c = ReadCamera();
    Vector3D d = c.Direction;
    QW_UTIL::VectorNormalize(d);
    Vector3D n = c.Eye;
    if (pane != 3) {
        int u, v;
        PlaneAxes(pane, u, v);
        // With the pointer at 10, a distance of 4 and a direction of 1 along this axis, the eye
        // goes to 6. The axis out of the plane keeps the eye's own value.
        At(n, u) = At(p, u) - View().PaneWalkDistance * At(d, u);
        At(n, v) = At(p, v) - View().PaneWalkDistance * At(d, v);
    }
    const KxVec3 e = ToKx(c.Eye), ne = ToKx(n);
    Kxi_WalkOrthogonal(pane, &e, &ne);
    QW_MAIN::RedrawViewsByKind(3);
    QW_MAIN::DrawCameraMarks();
    if (const auto setSliders = view::PaneHooksTable().SetWalkSliders)
        setSliders();
    MainWindow::Ply_RecordView();
}

void DragCamera(int16_t pane, int16_t shift, float x, float y, float lastX, float lastY,
                float pressX, float) {
    if (pane == 3)
        return;
    // Turning takes the sideways offset from the press, moving takes the step from the last
    // pointer place to the present one.
    if (shift & 2) {
        Kxi_RotateCamera(pane, x - pressX);
    } else {
        const KxVec3 p = ToKx(Virtual(pane, x, y)), q = ToKx(Virtual(pane, lastX, lastY));
        Kxi_MoveCamera(pane, &p, &q);
    }
    QW_MAIN::RedrawViewsByKind(pane);
    RefreshViewpointDialog();
}

void DragNavigate(int16_t pane, float x, float y, float lastX, float lastY, float pressX,
                  float pressY) {
    const float dx = x - pressX, dy = y - pressY;
    CameraState s = View().DragStartView;
    KxVec3 e = ToKx(s.Eye), d = ToKx(s.Direction);
    if (pane == 3) {
        // A zoom by click owns the perspective pane's drag; only the line drawing is marked.
        if (IsZooming(Shell().BothViewMode)) {
            MainWindow::UpdateReCalcWireFlag();
            return;
        }
        const int16_t mode = Shell().PerspectiveViewMode;
        switch (mode) {
        case 8: {
            KxVec3 c1{}, c2{};
            // The orbit turns about the centre of the current boundary, projected onto the start's
            // line of sight, so the pivot lies straight ahead of the eye.
            Kxi_GetCurrentBoundary(&c1, &c2);
            const Vector3D m{(c1.x + c2.x) * 0.5f, (c1.y + c2.y) * 0.5f, (c1.z + c2.z) * 0.5f};
            Vector3D far{s.Eye.x + s.Direction.x, s.Eye.y + s.Direction.y,
                         s.Eye.z + s.Direction.z};
            Vector3D pivot;
            QW_UTIL::ProjectPointOnLine(m, s.Eye, far, pivot);
            const KxVec3 kp = ToKx(pivot);
            Kxi_RotateViewAgainstSelection(&e, &d, s.Distance, &kp, dx, dy);
            // The orbit stops at the tilt limit on its way round the look-at point: the
            // camera keeps its heading, look-at point and distance and only its elevation is
            // held, so the model stays in the picture.
            if (App().IsTessaform() && QW_UTIL::IsTiltLimited(0, 0)) {
                float elevation = 0, heading = 0, fov = 0, bank = 0, distance = 0;
                KxVec3 target{};
                char name[KX_TEXT_CAPACITY + 4] = {};
                Kxi_GetView2(0, 0, &elevation, &heading, &target, &fov, &bank, &distance, name);
                if (elevation > 50 || elevation < -50)
                    Kxi_SetView2(0, 0, elevation > 50 ? 50.0f : -50.0f, heading, &target, fov,
                                 bank, distance, name);
            }
            break;
        }
        case 6: {
            Kxi_WalkAlong(6, &e, &d, s.Fov, s.Bank, s.Distance, dx, dy);
            CameraState c = ReadCamera();
            // The walk may carry the angle out of range, so it is read back and set to the nearer
            // end: 12 becomes 20, 150 becomes 140.
            if (c.Fov < 20 || c.Fov > 140)
                QW_UTIL::SetViewByDirection(0, 0, c.Eye, c.Direction, c.Fov < 20 ? 20.f : 140.f,
                                            c.Bank, c.Distance, c.Name);
            break;
        }
        case 0:
            PanView(3, View().PickedPoint, s.Direction, pressX, pressY, x, y);
            if (App().IsTessaform() && view::OutputRequestsTable().UpdateSection)
                view::OutputRequestsTable().UpdateSection(0);
            break;
        case 1:
        case 2:
            Kxi_WalkAlong(mode, &e, &d, s.Fov, s.Bank, s.Distance, dx / 2, dy / 2);
            break;
        // Vertical offsets are taken as pressY - y, so a drag up counts as positive. In the
        // parallel case a drag of 200 up doubles the start's Fov value as the extent and 200 down
        // halves it, never going below 2.
        case 4:
            if (!App().IsTessaform()) {
                Kxi_WalkAlong(4, &e, &d, s.Fov, s.Bank, s.Distance, dx, pressY - y);
                break;
            }
            // Walking nearer leaves a parallel picture unchanged, so its extent gives the zoom.
            if (int16_t rangeMode = 0, rangeStatus = 0;
                Kxi_GetProjectionMode(0, 0) == 1 &&
                MainWindow::OutputRangeState(rangeMode, rangeStatus))
                Kxi_SetViewExtent(0, 0,
                                  std::max(2.0f, std::pow(2.0f, (pressY - y) / 200) * s.Fov), 0);
            else
                Kxi_WalkAlong(4, &e, &d, s.Fov, s.Bank, s.Distance, dx, pressY - y);
            if (view::OutputRequestsTable().UpdateSection)
                view::OutputRequestsTable().UpdateSection(pressY - y);
            MainWindow::UpdateSectionLine();
            break;
        default:
            Kxi_WalkAlong(mode, &e, &d, s.Fov, s.Bank, s.Distance, dx, dy);
            // Runs after the walk because it corrects the camera the engine now holds.
            ClampTilt();
            break;
        }
        QW_MAIN::RedrawView(3, false);
        RefreshViewpointDialog();
        MainWindow::UpdateReCalcWireFlag();
        return;
    }
    const ZoomCameraMode zoom = Shell().BothViewMode;
    const OrthogonalCameraMode ortho = Shell().OrthogonalViewMode;
    // An open viewpoint dialog mode moves the camera whatever the orthogonal mode is, so it comes
    // before the scroll branch.
    if (zoom == ZoomCameraMode::Off && (ortho == OrthogonalCameraMode::CameraDrag ||
                                        Shell().CommandMode == CommandMode::ViewpointDialog)) {
        // The walk-through settings are zeroed just for this walk and put back after it; a return
        // added in between would leave them off.
        int32_t collision = 0, kind = 0;
        Kxi_GetWalkThroughMode(&collision, &kind);
        Kxi_SetWalkThroughMode(0, 0);
        WalkInPane(pane, x, y);
        Kxi_SetWalkThroughMode(collision, kind);
    } else if (zoom == ZoomCameraMode::Off && ortho == OrthogonalCameraMode::Scroll) {
        // Both points are converted before the centre moves, and the step is taken from the last
        // place because the centre shifts at each move. A pointer going from 10 to 12 takes a
        // centre of 50 to 48, so the picture follows the pointer.
        const Vector3D p = Virtual(pane, x, y), q = Virtual(pane, lastX, lastY);
        KxVec3 c{};
        Kxi_GetTheCenter(&c);
        const KxVec3 n{c.x - p.x + q.x, c.y - p.y + q.y, c.z - p.z + q.z};
        Kxi_SetTheCenter(&n);
        QW_MAIN::RedrawViewsByKind(pane);
    } else if (zoom == ZoomCameraMode::In) {
        MainWindow::MoveZoomRectangle(pane, pressX, pressY, lastX, lastY, x, y);
    }
    MainWindow::UpdateReCalcWireFlag();
}

// Slides the eye parallel to the plane through point and square to normal, so that what lay under
// (x0, y0) on that plane comes under (x1, y1). Direction, bank and distance stay those of the
// drag's start.
void PanView(int16_t pane, const Vector3D& point, const Vector3D& normal, float x0, float y0,
             float x1, float y1) {
    Vector3D n = normal;
    QW_UTIL::VectorNormalize(n);
    // Looking almost straight up or down, the cross product with z would vanish and leave no
    // in-plane axes, so y takes its place.
    const Vector3D up = 1 - std::fabs(n.z) >= 0.0001f ? Vector3D{0, 0, 1} : Vector3D{0, 1, 0};
    Vector3D a1, a2;
    QW_UTIL::VectorCross(a1, n, up);
    QW_UTIL::VectorCross(a2, a1, n);
    QW_UTIL::VectorNormalize(a1);
    QW_UTIL::VectorNormalize(a2);
    CameraState s = View().DragStartView;
    float fov = s.Fov;
    // In parallel projection the present Fov is kept, or the pan would undo a change of it made
    // since the snapshot.
    if (Kxi_GetProjectionMode(0, 0) == 1) {
        QW_MAIN::CameraAngles present;
        QW_MAIN::GetCameraState(0, 0, present);
        fov = present.Fov;
    }
    // The start view goes back in before the rays are cast, so both points are measured with one
    // camera; otherwise the pan of the previous move would be counted again.
    QW_UTIL::SetViewByDirection(0, 0, s.Eye, s.Direction, fov, s.Bank, s.Distance, s.Name);
    Vector3D q[2];
    const float xs[2] = {x0, x1}, ys[2] = {y0, y1};
    for (int i = 0; i < 2; ++i) {
        Vector3D world, dir, origin;
        int16_t p = pane;
        float px = xs[i], py = ys[i];
        QW_MAIN::GetViewRay(p, px, py, world, dir, origin);
        const KxVec3 o = ToKx(origin), kd = ToKx(dir), kp = ToKx(point), u = ToKx(a1),
                     v = ToKx(a2);
        KxVec3 hit{};
        Kxi_LinePlaneIntersectEx(&o, &kd, &kp, &u, &v, &hit);
        q[i] = FromKx(hit);
    }
    // If the press hits the plane at x 2 and the pointer at x 5, the eye goes 3 the other way.
    Vector3D eye{s.Eye.x + q[0].x - q[1].x, s.Eye.y + q[0].y - q[1].y, s.Eye.z + q[0].z - q[1].z};
    QW_UTIL::SetViewByDirection(0, 0, eye, s.Direction, fov, s.Bank, s.Distance, s.Name);
}

void EndNavigationDrag() {
    View().NavigationDragActive = 0;
}

// Shares PickedPoint with the pan of DragNavigate's mode 0, which lays its plane through it.
// Anything that writes the field before RestoreViewCenter changes the centre that comes back.
void SaveViewCenter() {
    KxVec3 centre{};
    Kxi_GetTheCenter(&centre);
    View().PickedPoint = QW_UTIL::FromKx(centre);
    Kxi_GetUnitFactor(&View().SavedUnitFactor);
}

void SaveCurrentView() {
    View().HomeView = ReadCamera();
}

void GetHomeView(float& eyeX, float& eyeY, float& eyeZ, float& dirX, float& dirY, float& dirZ) {
    const CameraState& h = View().HomeView;
    eyeX = h.Eye.x;
    eyeY = h.Eye.y;
    eyeZ = h.Eye.z;
    dirX = h.Direction.x;
    dirY = h.Direction.y;
    dirZ = h.Direction.z;
}

void RestoreViewCenter() {
    const KxVec3 centre = ToKx(View().PickedPoint);
    Kxi_SetTheCenter(&centre);
    Kxi_SetUnitFactor(View().SavedUnitFactor);
}
// The mode is stored in every case. The check box follows when how is 2, or when how is 1 and the
// mode really changed.
void SetCameraDragMode(int16_t on, int16_t how) {
    const bool changed = View().CameraDragMode != on;
    View().CameraDragMode = on;
    if (how != 2 && !(how == 1 && changed))
        return;
    // Only the check box of the dialog that is open mirrors the switch.
    QCheckBox* check = nullptr;
    if (Parts().OpenViewDialogKind == 1) {
        if (Viw_NumericForm* n = Viw_NumericForm::InstanceIfLoaded())
            check = n->CameraModeCheck;
    } else if (Parts().OpenViewDialogKind == 2) {
        if (Viw_EasyForm* f = Viw_EasyForm::InstanceIfLoaded())
            check = f->CameraModeCheck;
    }
    if (check)
        check->setChecked(on != 0);
}

int16_t GetCameraDragMode() {
    return View().CameraDragMode;
}

// Fills the open dialog from the engine's camera: kind 1 gets eye and direction vectors, kind 2
// angles and the target point. A dialog that is not loaded is passed over.
void RefreshViewpointDialog() {
    if (Parts().OpenViewDialogKind == 1) {
        if (Viw_NumericForm* n = Viw_NumericForm::InstanceIfLoaded()) {
            KxVec3 e{}, d{};
            float fov = 0, bank = 0, dist = 0;
            char name[KX_TEXT_CAPACITY + 4] = {};
            Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
            n->setViewData(e.x, e.y, e.z, d.x, d.y, d.z, fov, bank, dist);
            n->ShowViewData();
        }
        return;
    }
    if (Parts().OpenViewDialogKind != 2)
        return;
    Viw_EasyForm* f = Viw_EasyForm::InstanceIfLoaded();
    if (!f)
        return;
    QW_MAIN::CameraAngles s;
    QW_MAIN::GetCameraState(0, 0, s);
    // Brings the heading to at most 180: 270 becomes -90, while 180 itself stays.
    const float direction = s.Direction > 180 ? s.Direction - 360 : s.Direction;
    f->setViewData(s.Elevation, direction, s.Target.x, s.Target.y, s.Target.z,
                   s.Projection == 1 ? 0.0f : s.Fov, s.Bank, s.Distance);
    f->ShowViewData();
}

} // namespace tessaline::VIW_MAIN
