// The double-click walk and the click in the perspective pane while walking: the walker glides
// to a picked point (stopping short of walls, standing at eye height over the floor found), a
// part with motions starts or stops them, a part with linked files opens them.
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"

#include "animation/AnimationState.h"
#include "parts/CurrentSelection.h"
#include "parts/MainWindow_parts.h"
#include "shapes/MDL_MAIN.h"
#include "animation/AnimationRequests.h"
#include "shell/KxRegistClass.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_pick.h"
#include "view/MainWindow_viewcmds.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>

#include <algorithm>
#include <cmath>

namespace tessaline::MainWindow {

namespace {
using QW_UTIL::Vector3D;
constexpr int16_t kPerspective = 3;

using Camera = WalkCamera;
Camera ReadCamera() { return ReadWalkCamera(); }

// Distance to the first surface along the ray; 0 when nothing is hit.
float PickDistance(const Vector3D& from, const Vector3D& along, int32_t* part = nullptr) {
    const KxVec3 o = QW_UTIL::ToKx(from), d = QW_UTIL::ToKx(along);
    int32_t p = -1, m = -1, s = -1, a = 0, b = 0, c = 0;
    float dist = 0;
    if (Kxi_Select(CurrentSelection().LevelPart, &o, &d, 0, &p, &m, &s, &a, &b, &c, &dist) != 0)
        return 0;
    if (part)
        *part = p;
    return dist;
}

Vector3D Unit(Vector3D v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l > 0 ? Vector3D{v.x / l, v.y / l, v.z / l} : v;
}

// How far before a target the walker stops, by the approach mode.
float ApproachDistance(float fov, float eyeZ) {
    float fixed = Animation().Walk.g_WalkTestRange1;
    const float half = std::tan(fov / 2 * static_cast<float>(QW_UTIL::kPi) / 180);
    switch (Animation().Walk.g_WalkTestMode) {
    case 1:
        // The length is in millimetres, as the approach dialog shows it: in another display
        // unit it is converted, or the walker would stop at a distance scaled by the unit.
        return half > 0 ? QW_MAIN::ToDisplayUnit(fixed = Animation().Walk.g_WalkTestRange2) / half : 0;
    case 2: return half > 0 ? eyeZ / half : 0;
    case 0: return QW_MAIN::ToDisplayUnit(fixed);
    // A mode this program does not know stops at the target itself.
    default: return 0;
    }
}

// Puts the target's eye at eye height over the floor found dz below it (none: over the walk's
// floor level); the layer offset the start eye is lowered by comes back.
float SettleOnFloor(Vector3D& t, float dz) {
    float tall = 1500;
    Kxi_GetTall(&tall);
    float layer = 0;
    if (Ui().PartsLayerMode == 1 && CurrentSelection().LayerPart != -1 &&
        Animation().WalkFloorLevel <= 0)
        layer = QW_MAIN::GetAbsolutePartOffset(CurrentSelection().LayerPart).z;
    if (dz > 0) {
        if (dz != tall)
            t.z = t.z - dz + tall - layer;
    } else {
        t.z = tall + static_cast<float>(Animation().WalkFloorLevel);
    }
    return layer;
}

void PlaceCamera(int16_t pane) {
    Undo().BeginRecording(6, QStringLiteral("視点変更"), QStringLiteral("MainWindow.Kxb_GoWalk"));
    // The delayed redraw of the drag gives way: the other panes are due with the new camera.
    view::Tools().SetRedrawTimer(0);
    View().ActivePaneRedrawPending = 2;
    KxVec3 p{};
    Kxi_GetVirtualCoordinates(pane, View().PressX + 1, View().PressY + 1, &p);
    VIW_MAIN::CameraState c = View().DragStartView;
    if (pane == 0) {
        c.Eye.x = p.x;
        c.Eye.z = p.z;
    } else if (pane == 1) {
        c.Eye.y = p.y;
        c.Eye.z = p.z;
    } else if (pane == 2) {
        c.Eye.x = p.x;
        c.Eye.y = p.y;
    }
    QW_UTIL::SetViewByDirection(0, 0, c.Eye, c.Direction, c.Fov, c.Bank, c.Distance, "現在の視点");
}

void ApproachPart(int32_t part) {
    GetPartChainRotation(part, Animation().FacePartRotation);
    WarpToPickedPart(part);
}

// The navigation panel learns that the view was moved, so that a floor chosen next keeps it
// rather than showing the whole model again.
void CommonEnding() {
    Undo().EndRecording();
    NaviInfo().SetNaviViewChanged(true);
    QW_UICTL::SetCommandMode(Shell().CommandMode);
}
} // namespace

void StartWarp(const QW_UTIL::Vector3D& from, const QW_UTIL::Vector3D& direction,
               const QW_UTIL::Vector3D& to) {
    const Camera c = ReadCamera();
    StartWarp(from, to, direction, direction, c.fov, c.fov);
}

namespace {
// The way from the eye `e` to the point under the pointer in the perspective: the unit
// direction to it, and the same on the level.
struct PointerWay {
    Vector3D toPoint, level;
};
PointerWay WayToPointer(const Vector3D& e) {
    KxVec3 pk{};
    Kxi_GetVirtualCoordinates(kPerspective, View().LastX, View().LastY, &pk);
    return {Unit({pk.x - e.x, pk.y - e.y, pk.z - e.z}), Unit({pk.x - e.x, pk.y - e.y, 0})};
}
} // namespace

void WarpToPickedPoint() {
    Camera c = ReadCamera();
    Vector3D e = c.eye;
    const Vector3D d = c.dir;
    const auto [u, h] = WayToPointer(e);
    const float ahead = PickDistance(e, d);
    float d2 = PickDistance(e, u);
    float range = Animation().Walk.g_WalkTestRange1;
    if (QW_MAIN::ToDisplayUnit(range) > ahead && ahead > 0) {
        // An obstacle straight ahead: the point is pulled back by its distance.
        StartWarp(e, d, {e.x + u.x * d2 - d.x * ahead, e.y + u.y * d2 - d.y * ahead, e.z});
        return;
    }
    if (d2 <= 0)
        return;
    SetDragStartView({e, d, c.fov, c.bank, d2, c.name});
    const float a = ApproachDistance(c.fov, e.z);
    if (Shell().WalkOperateMode == 1) {
        Vector3D q{e.x + u.x * d2 * 0.8f, e.y + u.y * d2 * 0.8f, e.z};
        float dh = PickDistance(q, h);
        bool wall = dh > 0 && d2 * 0.22f > dh;
        if (!wall) {
            // 5 mm above the climb threshold the walk slider shows, in centimetres.
            float climb = GetWalkSliderVlaue(3) * 10 + 5;
            q.z = QW_MAIN::ToDisplayUnit(climb);
            dh = PickDistance(q, h);
            wall = dh > 0 && d2 * 0.22f > dh;
        }
        if (wall)
            d2 = a < d2 ? d2 - a : d2 * 0.8f;
    } else {
        d2 *= 0.8f;
    }
    Vector3D t{e.x + u.x * d2, e.y + u.y * d2, e.z + u.z * d2};
    t.z += u.z > 0 ? -1 : 1;
    float dz = 0;
    bool any = false;
    for (const Vector3D off : {Vector3D{0, 0, 0}, Vector3D{50, 0, 0}, Vector3D{-50, 0, 0},
                               Vector3D{0, 50, 0}, Vector3D{0, -50, 0}}) {
        const float down = PickDistance({t.x + off.x, t.y + off.y, t.z + off.z}, {0, 0, -1});
        if (down > 0 && (!any || down < dz)) {
            dz = down;
            any = true;
        }
    }
    const float layer = SettleOnFloor(t, dz);
    e.z -= layer;
    StartWarp(e, d, t);
    Animation().WarpInProgressCnt = 3;
}

void GetPartChainRotation(int32_t part, double& result) {
    double sum = 0;
    // The chain ends at the root; a part the engine does not know ends it too.
    for (int guard = 0; part > 0 && guard < 4096; ++guard) {
        KxVec3 pos{}, rot{}, size{};
        if (Kxi_GetPartsOffset(part, &pos, &rot, &size) < 0)
            break;
        sum += rot.z;
        part = Kxi_GetParentPartsIndex(part);
    }
    result = sum * (4 * std::atan(1.0)) / 180;
}

void WarpToPickedPart(int32_t part) {
    const Camera c = ReadCamera();
    Vector3D e = c.eye;
    const Vector3D d = c.dir;
    const auto [u, h] = WayToPointer(e);
    int32_t hit = -1;
    float dist = PickDistance(e, u, &hit);
    if (dist > 0) {
        SetDragStartView({e, d, c.fov, c.bank, dist, c.name});
        Animation().FacePartPoint = {e.x + u.x * dist, e.y + u.y * dist, e.z + u.z * dist};
        int32_t p = part;
        if (p <= 0) {
            // The part faced is the top part above the one hit.
            p = hit;
            while (p > 0 && Kxi_IsTopParts(p) != 0)
                p = Kxi_GetParentPartsIndex(p);
            if (p <= 0)
                p = hit;
        }
        const KxVec3 ke = QW_UTIL::ToKx(e), ku = QW_UTIL::ToKx(u);
        Animation().FacePartSide = static_cast<int16_t>(Kxi_GetSelectBoundary(p, &ke, &ku));
        const float a = ApproachDistance(c.fov, e.z);
        if (a < dist)
            dist -= a;
        float range = Animation().Walk.g_WalkTestRange1;
        // A near part: the walker stays and only turns.
        Vector3D t = QW_MAIN::ToDisplayUnit(range) > dist
                         ? e
                         : Vector3D{e.x + u.x * dist, e.y + u.y * dist, e.z + u.z * dist};
        const float dz = PickDistance(t, {0, 0, -1});
        const float layer = SettleOnFloor(t, dz);
        Animation().FacePartPoint.z = t.z;
        e.z -= layer;
        StartWarp(e, t, d, h, c.fov, c.fov);
        Animation().WarpInProgressCnt = 3;
        Animation().FacePartPending = 1;
    }
    const KxVec3 ke = QW_UTIL::ToKx(e), kd = QW_UTIL::ToKx(d);
    int32_t kind = 0, number = 0;
    Kxi_SelectHandle(&ke, &kd, 7, &kind, &number);
}

void FacePickedPart() {
    const Camera c = ReadCamera();
    const Vector3D e = c.eye, pc = Animation().FacePartPoint;
    const Vector3D u = Unit({pc.x - e.x, pc.y - e.y, pc.z - e.z});
    const float dist = PickDistance(e, u);
    const double pi = 4 * std::atan(1.0);
    const int16_t pa =
        static_cast<int16_t>(std::nearbyint(Animation().FacePartRotation * 180 / pi));
    const double a = u.x == 0 ? pi / 2 : std::atan(double(u.y) / u.x);
    int16_t va = static_cast<int16_t>(std::nearbyint(a * 180 / pi));
    if (Animation().FacePartSide >= 4 && Animation().FacePartSide <= 7)
        va = static_cast<int16_t>(va + 90);
    // At most a quarter round the part, either way.
    const int16_t v = static_cast<int16_t>((pa - va + 900) % 180 - 90);
    const double r = v * pi / 180;
    if (dist <= 0)
        return;
    SetDragStartView({c.eye, c.dir, c.fov, c.bank, dist, c.name});
    Vector3D n{static_cast<float>((e.x - pc.x) * std::cos(r) - (e.y - pc.y) * std::sin(r) + pc.x),
               static_cast<float>((e.x - pc.x) * std::sin(r) + (e.y - pc.y) * std::cos(r) + pc.y),
               e.z};
    Vector3D m{n.x - e.x, n.y - e.y, 0};
    const float len = std::sqrt(m.x * m.x + m.y * m.y);
    if (len == 0)
        return;
    m = {m.x / len, m.y / len, 0};
    const float d = PickDistance(e, m);
    if (d > 0 && d < len)
        n = {e.x + m.x * d * 0.99f, e.y + m.y * d * 0.99f, e.z};
    StartWarp(e, n, c.dir, Unit({pc.x - n.x, pc.y - n.y, pc.z - n.z}), c.fov, c.fov);
}

void Kxb_GoWalk(int16_t pane) {
    const CommandMode m = Shell().CommandMode;
    const bool orthoPlacement = pane >= 0 && pane <= 2 &&
                                Shell().BothViewMode == ZoomCameraMode::Off &&
                                Shell().OrthogonalViewMode == OrthogonalCameraMode::CameraDrag;
    if (m == CommandMode::Idle) {
        if (!orthoPlacement)
            return;
        PlaceCamera(pane);
        QW_MAIN::RedrawViewsByKind(kPerspective);
        QW_MAIN::DrawCameraMarks();
        CommonEnding();
    } else if (m == CommandMode::ViewpointDialog) {
        PlaceCamera(pane);
        VIW_MAIN::RefreshViewpointDialog();
        QW_MAIN::RedrawViewsByKind(kPerspective);
        CommonEnding();
    } else if (m == CommandMode::PartSelected || m == CommandMode::ShapeSelected) {
        StartAllocateSelection();
    } else if (m == CommandMode::ShapeDrawing) {
        // The double-click ends the shape creation and moves the shape just made.
        Mai_CancelModelCreate(false);
        StartAllocateSelection();
    } else if (IsWalking(m)) {
        if (pane == kPerspective) {
            if (Shell().WalkClickMode == 0 && Shell().WalkOperateMode != 1)
                DoWalkClick();
            else if (Animation().WarpInProgress == 0)
                WarpToPickedPoint();
            return;
        }
        if (!orthoPlacement)
            return;
        PlaceCamera(pane);
        float z = ReadCamera().eye.z;
        SelectFloorBelowHeight(z);
        if (Animation().CurrentWalkMethod == 2 || Animation().CurrentWalkMethod == 3)
            FollowEyeHeightSlider(z);
        QW_MAIN::RedrawViewsByKind(kPerspective);
        QW_MAIN::DrawCameraMarks();
        CommonEnding();
    }
}

void DoWalkClick() {
    PickHit hit;
    const int32_t r =
        PickHandleOrObject(kPerspective, View().PressX, View().PressY, hit, 2.0f, 0, false);
    if (r != 0 || hit.part < 0) {
        if (Shell().WalkOperateMode == 1)
            Kxb_GoWalk(kPerspective);
        return;
    }
    auto start = [](int32_t part) {
        Kxi_QueAction(part);
        ++View().ActionInProgress;
        if (Animation().WalkRecording != 0)
            Animation().ClickedActionPart = part;
        Animation().PartActionClicked = true;
    };
    enum class Decision { None, Stairs, Walk } decision = Decision::None;
    const int32_t level = CurrentSelection().LevelPart;
    int32_t p = hit.part;
    for (; p >= 0 && p != level; p = Kxi_GetParentPartsIndex(p)) {
        const int32_t model = Kxi_GetPartsModelIndex(p);
        const int32_t status = model >= 0 ? Kxi_GetActionStatus(p) : -1;
        if (model >= 0 && status != -1) {
            if (Shell().WalkOperateMode == 1 && Animation().ClickShift != 1)
                ApproachPart(p);
            if (status != 0 && status != 2)
                Kxi_StopAction(p);
            else
                start(p);
            return;
        }
        if (Kxi_GetActionRouteNum(p) > 0) {
            // A stairs or walk decided below goes on after the loop; the motion waits.
            if (decision != Decision::None)
                break;
            start(p);
            return;
        }
        if (model < 0)
            continue;
        if (Shell().WalkOperateMode == 1) {
            char name[512] = {}, parent[512] = {};
            Kxi_GetPartsName(p, name);
            Kxi_GetPartsName(Kxi_GetParentPartsIndex(p), parent);
            const bool stairs = QString::fromUtf8(name)
                                    .contains(QStringLiteral("階段"));
            const bool parentStairs =
                QString::fromUtf8(parent)
                    .contains(QStringLiteral("階段"));
            if (stairs && !parentStairs)
                decision = Decision::Stairs;
            else if (!stairs)
                decision = Decision::Walk;
        }
        const int32_t attribute = Kxi_GetAttributeIndex(model);
        if (attribute >= 0 && Kxi_GetObjectNum(attribute) > 0) {
            if (decision != Decision::None)
                break;
            for (int32_t i = 0; i < Kxi_GetObjectNum(attribute); ++i) {
                char text[1024] = {};
                Kxi_GetObject(attribute, i, text);
                if (animation::DocumentRequestsTable().OpenWithAssociatedApp)
                    animation::DocumentRequestsTable().OpenWithAssociatedApp(
                        EngineRegistry::TrimBlanks(QString::fromUtf8(text)));
            }
            return;
        }
    }
    if (decision == Decision::Stairs)
        ApproachPart(p);
    else if (decision == Decision::Walk)
        Kxb_GoWalk(kPerspective);
}

// A click in the walk: the perspective pane's click.
void WalkClickAction(int16_t pane, float x, float y, int16_t shift) {
    (void)x;
    (void)y;
    Animation().ClickShift = shift;
    if (pane == kPerspective && Shell().WalkPlaybackActive == 0)
        DoWalkClick();
}

} // namespace tessaline::MainWindow
