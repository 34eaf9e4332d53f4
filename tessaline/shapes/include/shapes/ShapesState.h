// The shapes folder's program-wide values in one object, kept for the whole run:
// Shapes().CreateStep. Each group of values is declared beside what it belongs to; ResetShapesState()
// puts them all back to the values the program starts with.
#pragma once

#include "shapes/MDL_MAIN.h"
#include "shapes/Mdl_Forms.h"
#include "shapes/SectionRecord.h"
#include "shell/SubsystemState.h"

namespace tessaline {

struct ShapesState : MDL_MAIN::ShapeCreationValues,
                     MDL_MAIN::SectionValues,
                     QW_MAIN::ShapeFormValues {};

template <> void StateDeleter<ShapesState>::operator()(ShapesState* p) const;

inline ShapesState& Shapes() {
    return FolderState<ShapesState>::Get();
}
inline void ResetShapesState() {
    FolderState<ShapesState>::Reset();
}

} // namespace tessaline
