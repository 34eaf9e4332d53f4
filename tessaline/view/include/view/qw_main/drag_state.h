// QW_MAIN: the kind of mouse pointer last set over the panes and the end of a pending palette
// drag.
#pragma once

#include <QString>

namespace tessaline::QW_MAIN {

// "3" perspective and "4" orthographic pane pointers, "10" the palette drag pointer, "-1" stale.
inline QString CurrentCursorKind = QStringLiteral("-1");

// Ends a pending palette drag: puts the window's default pointer back when the drag pointer is
// shown and, with discard, removes the parts the drag placed (redrawing all views when any).
void ResetDragState(bool discard);

} // namespace tessaline::QW_MAIN
