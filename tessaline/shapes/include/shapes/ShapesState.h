// The shapes folder's program-wide values in one object, kept for the whole run:
// Shapes().CreateStep. Each group of values is declared beside what it belongs to; ResetShapesState()
// puts them all back to the values the program starts with.
#pragma once

#include "shapes/MDL_MAIN.h"
#include "shapes/Mdl_Forms.h"
#include "shapes/SectionRecord.h"
#include "shell/MenuDecisions.h"
#include "shell/SubsystemState.h"

namespace tessaline {

// The values that single source files keep to themselves (each file defines its type).
namespace MDL_MAIN {
struct DrawnBandValues;
struct FormPositionValues;
} // namespace MDL_MAIN
struct PluginListValues;
template <>
void StateDeleter<MDL_MAIN::DrawnBandValues>::operator()(MDL_MAIN::DrawnBandValues* p) const;
template <>
void StateDeleter<MDL_MAIN::FormPositionValues>::operator()(MDL_MAIN::FormPositionValues* p) const;
template <> void StateDeleter<PluginListValues>::operator()(PluginListValues* p) const;

// A press on a pane while the sweep's path is edited, followed until its release.
struct SweepRoutePressValues {
    bool pressed = false, dragging = false;
    float pressX = 0, pressY = 0;
};

struct ShapesState : MDL_MAIN::ShapeCreationValues,
                     MDL_MAIN::SectionValues,
                     QW_MAIN::ShapeFormValues {
    SubsystemState<MDL_MAIN::DrawnBandValues> Drawn;
    SubsystemState<MDL_MAIN::FormPositionValues> FormPosition;
    SubsystemState<PluginListValues> PluginList; // the shape plug-ins read from the registry
    SweepRoutePressValues SweepRoutePress;
    // What the command mode decided of the shapes' menu items.
    MenuDecisions ModeMenus;
};

template <> void StateDeleter<ShapesState>::operator()(ShapesState* p) const;

inline ShapesState& Shapes() {
    return FolderState<ShapesState>::Get();
}
inline void ResetShapesState() {
    FolderState<ShapesState>::Reset();
}

} // namespace tessaline
