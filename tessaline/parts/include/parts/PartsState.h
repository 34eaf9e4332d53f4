// The parts folder's program-wide values in one object, kept for the whole run:
// Parts().TreeWindowOpen. Each group of values is declared beside what it belongs to;
// ResetPartsState() puts them all back to the values the program starts with.
#pragma once

#include "parts/LEV_PRT.h"
#include "parts/MenuItemStates.h"
#include "parts/PRT_ALOC.h"
#include "parts/QW_MAIN_editsteps.h"
#include "parts/Viw_EasyForm.h"
#include "shell/MenuDecisions.h"
#include "shell/SubsystemState.h"

namespace tessaline {

// The values that single source files keep to themselves (each file defines its type).
namespace LEV_PRT::detail {
struct NodeStoreValues;
} // namespace LEV_PRT::detail
template <>
void StateDeleter<LEV_PRT::detail::NodeStoreValues>::operator()(
    LEV_PRT::detail::NodeStoreValues* p) const;

struct PartsState : LevPrtValues, VIW_MAIN::PrtAlocValues, SelectionKeptValues,
                    QW_MAIN::QwMainEditstepsValues, parts::MenuItemValues {
    // What the command mode last made of this folder's menu items, which they answer from.
    MenuDecisions ModeMenus;
    SubsystemState<LEV_PRT::detail::NodeStoreValues> NodeStore;
    Viw_EasyFormValues EasyForm;
};

template <> void StateDeleter<PartsState>::operator()(PartsState* p) const;

inline PartsState& Parts() {
    return FolderState<PartsState>::Get();
}
inline void ResetPartsState() {
    FolderState<PartsState>::Reset();
}

// What the other folders change in the parts folder's values goes through these.

// The edit handle a press picked (0 the selection itself), -1 none.
inline void SetPickedHandle(int16_t handle) {
    Parts().PickedHandle = handle;
}
// The colour the colour and texture dialogs open on.
inline void SetCurrentColorNumber(int32_t color) {
    Parts().CurrentColorNumber = color;
}
// The ceiling lights' and fixtures' shapes are drawn (1) or not (0).
inline void SetCeilingFixtureDrawMode(int32_t mode) {
    Parts().CeilingFixtureDrawMode = mode;
}
// The position of the dragged object when the drag (or a keyboard step) starts.
inline void SetDragStartPosition(const QW_UTIL::Vector3D& position) {
    Parts().DragStartPosition = position;
}
// 1 when the model of a new shape existed before it, 0 when it came with the shape.
inline void SetShapeModelExisted(int16_t existed) {
    Parts().ShapeModelExisted = existed;
}
// The route the panes draw (see PathOverlayMode).
inline void SetPathOverlayMode(int16_t mode) {
    Parts().PathOverlayMode = mode;
}

} // namespace tessaline
