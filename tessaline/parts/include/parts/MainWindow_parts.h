// The main window's parts editing commands that other subsystems call, and the lock state of
// the current part and shape.
#pragma once

#include <cstdint>

namespace tessaline::MainWindow {

// Removes the parts a pending palette drag has placed; removed tells whether there were any.
void ResetDragDropParts(bool& removed);
// Starts moving the selected part or shape with the mouse.
void StartAllocateSelection();

} // namespace tessaline::MainWindow

namespace tessaline::PRT_ALOC {
// True when a part is selected and its three mouse-edit handle switches are all off.
bool IsPartsLocked();
} // namespace tessaline::PRT_ALOC

namespace tessaline::MDL_MAIN {
// True when the selected shape's three mouse-edit handle switches are all off.
bool IsCurrentShapeLocked();
} // namespace tessaline::MDL_MAIN
