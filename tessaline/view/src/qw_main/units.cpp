/*
 * Converts lengths between millimetres and the engine's display unit, snaps points to the grid,
 * and moves points between part coordinate systems. It also turns a pane position into a world
 * ray, which PickWorkPartAt sends through the model to find a work part. The current level part,
 * layer part and grid divisions come from CurrentSelection(), while units, grid interval and view
 * come from the engine.
 */
#include "view/qw_main/units.h"

#include "parts/CurrentSelection.h"
#include "shell/DisplayUnits.h"
#include "ui/UiState.h"
#include "view/ViewEngine.h"
#include "view/ViewState.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_error.h>

#include <cmath>

namespace tessaline::QW_MAIN {

namespace {
constexpr int32_t kParallelProjection = 1;

// Millimetres per display unit; 0 for a unit code the conversions do not know.
double MillimetresPerUnit() {
    int32_t unit = -1;
    view::Engine().GetUnit(unit);
    return tessaline::MillimetresPerUnit(unit);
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
    // At 10 mm per unit, 250 mm becomes 25. An unknown unit gives 0 here instead of a division by
    // zero, and FromDisplayUnit also gives 0 because it multiplies by that 0.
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
    // An interval of 1000 with 4 divisions snaps to steps of 250.
    const float step = interval / CurrentSelection().GridDivisions;
    KxVec3 snapped = QW_UTIL::ToKx(point);
    engine.AdjustToGrid(QW_UTIL::ToKx(point), step, snapped);
    float* coords[3] = {&point.x, &point.y, &point.z};
    const float values[3] = {snapped.x, snapped.y, snapped.z};
    // axisCode is a bit mask in mode 0 but an axis number in modes 1 and 2. Code 5 in mode 0
    // replaces x and z; code 2 replaces z alone in mode 1, and x and y in mode 2. Any other mode
    // leaves the point as it was.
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

// Panes 0 to 2 use the world point as origin and a fixed direction, while pane 3 works from the
// current view. For any other pane number direction and origin keep the caller's values.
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
        // In parallel projection all rays share the sight direction, so the origin is the world
        // point moved back by it. Otherwise the ray runs from the eye to the world point; its
        // length is not normalised here.
        if (engine.GetProjectionMode(0, 0) == kParallelProjection) {
            QW_UTIL::VectorSubtract(origin, worldPoint, QW_UTIL::FromKx(sight));
            direction = QW_UTIL::FromKx(sight);
        } else {
            QW_UTIL::VectorSubtract(direction, worldPoint, origin);
        }
    }
}

bool IsWorkPartFlagged(int32_t part) {
    int32_t first = 0, second = -1;
    // An id of -1 has every bit set and would pass the test for bit 8, so it is ruled out first.
    return Kxi_GetWorkPartsID(part, &first, &second) >= 0 && second != -1 && (second & 8) != 0;
}

// Returns 1 and sets part for the first hit that leads to a matching work part. On 0, part is left
// unchanged.
int16_t PickWorkPartAt(int16_t pane, float x, float y, int32_t& part) {
    QW_UTIL::Vector3D world, direction, origin;
    GetViewRay(pane, x, y, world, direction, origin);
    const KxVec3 o{float(origin.x), float(origin.y), float(origin.z)};
    const KxVec3 d{float(direction.x), float(direction.y), float(direction.z)};
    int32_t p = -1, m = -1, s = -1, a = 0, b = 0, c = 0, parent = -1;
    float dist = 0;
    if (Kxi_Select(0, &o, &d, 0, &p, &m, &s, &a, &b, &c, &dist) < 0)
        return 0;
    Kxi_SortSelect(&p, &m, &s, &a, &b, &c, &parent, &dist);
    const int32_t hits = Kxi_SelectNum();
    // The first pass tests the hit already fetched above, and each later one the hit fetched at
    // the end of the pass before. The walk stops early when no next hit is returned.
    for (int32_t i = 0; i <= hits; ++i) {
        // The part hit, then the parts it lies in: a door or a chair hit is inside its room.
        for (int32_t q = p; q > 0; q = Kxi_GetParentPartsIndex(q)) {
            int32_t first = 0, second = -1;
            // Any bit in the top byte of the second id qualifies: 0x01000000 does, 0x00FFFFFF does
            // not. The value -1 would also match, hence the separate check.
            if (Kxi_GetWorkPartsID(q, &first, &second) >= 0 && second != -1 &&
                (uint32_t(second) & 0xFF000000u) != 0) {
                part = q;
                return 1;
            }
        }
        if (Kxi_NextSelectionParentDist(&p, &m, &s, &a, &b, &c, &parent, &dist) < 0)
            break;
    }
    return 0;
}

// Adds to point the offsets of the part and of its parents, stopping at the current level part,
// whose own offset is not counted. A part at x = 100 inside one at x = 2000 on the level adds
// 2100. Since it adds, the caller chooses the starting value.
bool GetAbsolutePartOffset(int32_t part, QW_UTIL::Vector3D& point) {
    if (part == CurrentSelection().LevelPart)
        return true;
    if (part < 0)
        return false;
    KxVec3 pos{}, rot{}, scale{};
    if (Kxi_GetPartsOffset(part, &pos, &rot, &scale) != 0)
        return false;
    // Offsets can be summed only while the axes of the parts stay parallel and equally scaled, so
    // a turned or scaled part ends the walk with false.
    if (std::fabs(rot.x) > 0.001f || std::fabs(rot.y) > 0.001f || std::fabs(rot.z) > 0.001f ||
        std::fabs(scale.x - 1) > 0.001f || std::fabs(scale.y - 1) > 0.001f ||
        std::fabs(scale.z - 1) > 0.001f)
        return false;
    const bool ok = part == 0 || GetAbsolutePartOffset(Kxi_GetParentPartsIndex(part), point);
    point.x += pos.x;
    point.y += pos.y;
    point.z += pos.z;
    return ok;
}

int32_t TransferPoint(QW_UTIL::Vector3D& point, int32_t from, int32_t to) {
    KxVec3 p{float(point.x), float(point.y), float(point.z)};
    const int32_t r = Kxi_TransferPoints(&p, 1, from, to, 0);
    // The point is written back only on a positive result, so otherwise the caller still holds the
    // old coordinates.
    if (r > 0)
        point = {p.x, p.y, p.z};
    return r;
}

int32_t ToCurrentPartCoords(QW_UTIL::Vector3D& point) {
    const auto& s = CurrentSelection();
    return TransferPoint(point, 0, Ui().PartsLayerMode != 0 ? s.LayerPart : s.LevelPart);
}

QW_UTIL::Vector3D GetAbsolutePartOffset(int32_t part) {
    // The sum has to start at zero because the other overload adds to what it is given.
    QW_UTIL::Vector3D sum{};
    GetAbsolutePartOffset(part, sum);
    return sum;
}

} // namespace tessaline::QW_MAIN
