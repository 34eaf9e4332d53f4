// The main window's parts editing commands that other subsystems call, the lock state of the
// current shape and the layer new parts are placed into.
#pragma once

#include <cstdint>

namespace tessaline::MainWindow {

// Removes the parts a pending palette drag has placed; removed tells whether there were any.
void ResetDragDropParts(bool& removed);
// Starts moving the selected part or shape with the mouse.
void StartAllocateSelection();

} // namespace tessaline::MainWindow

namespace tessaline::MDL_MAIN {
// True when the selected shape's three mouse-edit handle switches are all off.
bool IsCurrentShapeLocked();
// The same for a given shape.
bool IsShapeLocked(int32_t model, int32_t shape);
// The layer new parts go into: the placement layer in the floor mode, else the current level.
int32_t GetAllocateLayer();
} // namespace tessaline::MDL_MAIN

namespace tessaline::QW_MAIN {
// Gives the engine's handles the part's switches: the group part moves only; other parts show
// no size handle and a plain rotation handle unless size and tilt may be dragged.
void SetPartHandles(int32_t part);
} // namespace tessaline::QW_MAIN
