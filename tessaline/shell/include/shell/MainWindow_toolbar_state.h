// What the features need of the main toolbar: the indices of its items that are not buttons,
// and the switch of its combo events.
#pragma once

#include <cstdint>

namespace tessaline::MainWindow {

// Main toolbar items that are not buttons, by index.
constexpr int16_t kRoofDropDownItem = 33;
constexpr int16_t kWallDropDownItem = 36;
constexpr int16_t kViewComboItem = 39;
constexpr int16_t kViewSpinItem = 40;
constexpr int16_t kLayerComboItem = 55;

// Kept in the base's state (shell/ShellState.h).
struct ToolbarValues {
    // Combo events are served only while this is on; the window's own code turns it off while it
    // fills combos or changes their selection.
    bool ComboEventsAllowed = true;
};

} // namespace tessaline::MainWindow
