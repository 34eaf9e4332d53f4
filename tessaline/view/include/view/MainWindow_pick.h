// Picking on the panes: the object along a ray in the current level (passing over nearly
// invisible shapes and glass of fittings), the edit handles of the selection, and the
// selection a click makes.
#pragma once

#include "view/QW_UTIL_vectors.h"

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// Kept in the view folder's state (view/ViewState.h).
struct MainWindowPickValues {
    // Set while a pick runs from a pane other than the perspective pane.
    bool DropInOrthoPane = false;
    // Set by a press that selected something new.
    bool SelectionChangedByPress = false;
    int16_t PickedHandleAxis = 0;
    bool RotateCursorShown = false;
};

struct PickHit {
    int32_t part = -1, model = -1, shape = -1, face = -1, b = -1, c = -1;
    float distance = 0;
};

// 0 a hit (in hit), -1 nothing taken.
int32_t PickObjectInLevel(int32_t level, const QW_UTIL::Vector3D& origin,
                          const QW_UTIL::Vector3D& direction, int32_t mode, PickHit& hit,
                          bool passFittings);
int32_t PickObjectInLevelEx(int32_t level, const QW_UTIL::Vector3D& origin,
                            const QW_UTIL::Vector3D& direction, int32_t mode, PickHit& hit,
                            bool passFittings);
bool ChkAlphaShape(int32_t model, int32_t shape, float threshold);
bool ChkFixtursParts(int32_t part, int32_t level);
bool IsPassThroughPlanPart(int32_t part);
bool IsFloorOrCeilingNavi();
bool IsTransparentSwitchName(const QString& name);

// 1 a handle was taken, -1 handles only and none hit, else the object pick's result.
int32_t PickHandleOrObject(int16_t pane, float x, float y, PickHit& hit, float pickMode,
                           int16_t handleFilter, bool passFittings);
// Selects what lies under the pointer; the result is PickHandleOrObject's.
int32_t SelectAtPoint(int16_t pane, float x, float y, float pickMode, int16_t shift);
// True when something is selected that shows edit handles: a part, a shape, or the group part
// while its property sheet is open.
bool HasHandleTarget();
// True while the pointer is over a rotation handle of the selection.
bool ShowRotateHandleCursor(int16_t pane, float x, float y);
// The object under a pane point in the current level part and, on a hit, the point hit on it;
// the pick's status (0 a hit, negative none).
int32_t PickPointOnObject(int16_t pane, float x, float y, PickHit& hit, QW_UTIL::Vector3D& point,
                          bool passFittings);
// The point under a pane point at a press that starts a camera drag: where the ray hits the
// current level, else where it crosses the depth of the target of the camera kept at the press
// (DragStartView; point left as it is when the ray runs parallel to that depth). The object
// pick's result.
int32_t PickPanePoint(int16_t pane, float x, float y, QW_UTIL::Vector3D& point);
// The point the ray from origin reaches after distance along direction (of any length).
QW_UTIL::Vector3D PointAlongRay(const QW_UTIL::Vector3D& origin, const QW_UTIL::Vector3D& direction,
                                float distance);

} // namespace tessaline::MainWindow
