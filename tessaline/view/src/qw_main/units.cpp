#include "documents/qw_main_plan.h"
#include "parts/CurrentSelection.h"
#include "view/qw_main/units.h"

#include "view/ViewEngine.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_error.h>

namespace tessaline::QW_MAIN {

namespace {
constexpr int32_t kParallelProjection = 1;

// Millimetres per display unit; 0 for a unit code the conversions do not know.
double MillimetresPerUnit() {
    int32_t unit = -1;
    view::Engine().GetUnit(unit);
    switch (unit) {
    case 0:
        return 1.0;
    case 1:
        return 10.0;
    case 2:
        return 1000.0;
    case 3:
        return 25.4;
    default:
        return 0.0;
    }
}

// The pick direction of each orthographic pane, whatever side it shows.
QW_UTIL::Vector3D PickDirection(int16_t pane) {
    switch (pane) {
    case 0:
        return {0, 1, 0};
    case 1:
        return {-1, 0, 0};
    default:
        return {0, 0, -1};
    }
}
} // namespace

float ToDisplayUnit(float& length) {
    const double perUnit = MillimetresPerUnit();
    return perUnit == 0.0 ? 0.0f : static_cast<float>(length / perUnit);
}

float FromDisplayUnit(float& length) {
    return static_cast<float>(length * MillimetresPerUnit());
}

void SnapPointToGrid(int16_t& mode, int16_t& axisCode, QW_UTIL::Vector3D& point) {
    auto& engine = view::Engine();
    float interval = 0;
    engine.GetGridInterval(interval);
    if (CurrentSelection().GridDivisions == 0)
        throw rt::Error(rt::ErrDivisionByZero);
    const float step = interval / CurrentSelection().GridDivisions;
    KxVec3 snapped = QW_UTIL::ToKx(point);
    engine.AdjustToGrid(QW_UTIL::ToKx(point), step, snapped);
    float* coords[3] = {&point.x, &point.y, &point.z};
    const float values[3] = {snapped.x, snapped.y, snapped.z};
    for (int axis = 0; axis < 3; ++axis) {
        bool replace = false;
        if (mode == 0)
            replace = (axisCode & (1 << axis)) != 0;
        else if (mode == 1)
            replace = axis == axisCode;
        else if (mode == 2)
            replace = axis != axisCode;
        if (replace)
            *coords[axis] = values[axis];
    }
}

void GetPosInWindow(float& x, float& y, float& z, float& windowX, float& windowY) {
    view::Engine().GetPosInWindow(3, KxVec3{x, y, z}, windowX, windowY);
}

void GetViewRay(int16_t& pane, float& x, float& y, QW_UTIL::Vector3D& worldPoint,
                QW_UTIL::Vector3D& direction, QW_UTIL::Vector3D& origin) {
    auto& engine = view::Engine();
    KxVec3 world = QW_UTIL::ToKx(worldPoint);
    engine.GetVirtualCoordinates(pane, x, y, world);
    worldPoint = QW_UTIL::FromKx(world);
    if (pane >= 0 && pane <= 2) {
        origin = worldPoint;
        direction = PickDirection(pane);
    } else if (pane == 3) {
        KxVec3 eye{}, sight{};
        float fov = 0, bank = 0, distance = 0;
        std::string name;
        engine.GetView(0, 0, eye, sight, fov, bank, distance, name);
        origin = QW_UTIL::FromKx(eye);
        if (engine.GetProjectionMode(0, 0) == kParallelProjection) {
            QW_UTIL::VectorSubtract(origin, worldPoint, QW_UTIL::FromKx(sight));
            direction = QW_UTIL::FromKx(sight);
        } else {
            QW_UTIL::VectorSubtract(direction, worldPoint, origin);
        }
    }
}

QW_UTIL::Vector3D GetAbsolutePartOffset(int32_t part) {
    QW_UTIL::Vector3D sum{};
    GetAbsolutePartOffset(part, sum);
    return sum;
}

} // namespace tessaline::QW_MAIN
