// The perspective pane's projection and field of view: the field-of-view menu (parallel
// projection as "0°", 30° to 120° in steps of 10°) and its caption.
#pragma once

#include <array>
#include <cstdint>

namespace tessaline::MainWindow {
// Kept in the view folder's state (view/ViewState.h).
struct MainWindowProjectionValues {
    // One flag per walk slider, raised when the tilt (1) or the field of view (2) is changed during
    // a walk playback, which keeps the camera: each playback tick then takes that value from its
    // slider thumb. A playback start lowers them.
    std::array<bool, 4> PlaybackSliderOverride{};
    // The field-of-view flag under the name the field-of-view menu knows it by.
    bool& PlaybackFovyChanged = PlaybackSliderOverride[2];
};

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
// The field-of-view drag item (the second perspective group's 1) offered or not: the walk's
// field-of-view slider and the start-up offer it.
void EnableFovyDragMode(bool on);
} // namespace tessaline::MainWindow
