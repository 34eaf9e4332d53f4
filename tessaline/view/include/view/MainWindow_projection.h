// The perspective pane's projection and field of view: the field-of-view menu (parallel
// projection as "0°", 30° to 120° in steps of 10°) and its caption.
#pragma once

#include <cstdint>

namespace tessaline::MainWindow {
// Raised when a field of view is chosen during a walk playback, which keeps the camera: the
// playback takes the new field of view itself.
inline bool PlaybackFovyChanged = false;

// Back to perspective projection when the pane is not in it; no redraw, no undo step.
void SetPrj_Perspective();
// Parallel projection showing the width the perspective showed at the target distance; with
// record as one undo step "望遠／広角". Nothing when already parallel.
void SetOrthoGaphicMode(bool record);
// Field-of-view items 1..10 (10 x item + 20 degrees) and item 0 (parallel projection).
void FovySelectMenu_Click(int16_t Index);
void FovySelectMenuA_Click(int16_t Index);
// Shows fovy in the field-of-view menu's caption; a view (not -1) in parallel projection shows
// 0, which is also written back to fovy.
void SetFovyMenuCaption(int16_t view, int16_t index, float& fovy);
void ConnectFieldOfViewMenu();
} // namespace tessaline::MainWindow
