// The start of a walk, shared by the walk command and the replay of a walk.
#pragma once

namespace tessaline::MainWindow {

// No selection, no panning, the walk guidance and the fast main timer.
void StartWalking();

} // namespace tessaline::MainWindow
