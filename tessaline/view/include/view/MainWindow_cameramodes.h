// The camera-mode commands of the Viewpoint and View menus and the presses on the view bars
// that choose them.
#pragma once

#include "shell/CameraModes.h"

#include <cstdint>

namespace tessaline::MainWindow {
void PerspectiveViewChange_Click(int16_t Index);
void PerspectiveViewChange2_Click(int16_t Index);
void BothViewChange_Click(ZoomCameraMode mode);
void OrthogonalViewChange_Click(OrthogonalCameraMode mode);
void Mai_OrthogonalViewChange(OrthogonalCameraMode mode);
// A press on a view bar: the plan and elevation bars' scroll and camera-drag buttons, the
// perspective bars' camera modes, whole view and select.
void ViewBar_ButtonPressed(int16_t bar, int16_t button);
// Connects the view bars' presses and pointer moves; the view's installer calls it.
void ConnectViewBarEvents();
} // namespace tessaline::MainWindow
