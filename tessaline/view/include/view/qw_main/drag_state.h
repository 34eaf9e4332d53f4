// QW_MAIN: the end of a pending palette drag; the pointer kind it puts back is
// CurrentCursorKind of the cursor files.
#pragma once

// The pointer kind itself, CurrentCursorKind, is kept with the cursor files of the base.
#include "shell/qw_main/cursors.h"

namespace tessaline::QW_MAIN {

// Ends a pending palette drag: puts the window's default pointer back when the drag pointer is
// shown and, with discard, removes the parts the drag placed (redrawing all views when any).
void ResetDragState(bool discard);

} // namespace tessaline::QW_MAIN
