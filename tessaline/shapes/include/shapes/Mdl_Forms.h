// The shape property dialogs, one per shape kind, as the selection code reaches them.
#pragma once

#include <cstdint>

namespace tessaline::Mdl_Forms {
// Makes the open dialog of that shape-dialog word (0 polyhedron ... 10 roof, 99 box) read the
// offset buffer again; other words do nothing.
// least form: no shape dialog is ever open yet. Owner: shapes/, the shape property dialogs.
void Mdl_SetData(int16_t dialogWord);
// Shows the property dialog of the shape kind (0 polyhedron ... 10 roof, 99 box) modeless over
// the main window; false when none opened.
// least form: no shape dialog is built yet. Owner: shapes/, the shape property dialogs.
bool ShowShapeDialog(int16_t kind);
} // namespace tessaline::Mdl_Forms

namespace tessaline::QW_MAIN {
// The basic-shape kind the shape creation menu last chose, -1 none.
inline int16_t CurrentShapeKind = -1;
// Puts the check mark of the basic-shape menu on that kind (-1 clears them all).
// least form: the basic-shape items carry no check marks yet. Owner: shapes/, the shape
// creation commands.
void CheckShapeCreateMenu(int16_t kind);
} // namespace tessaline::QW_MAIN
