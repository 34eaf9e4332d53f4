// Controls the main window creates in code when it loads, and the on-demand pop-up menu.
#pragma once

namespace tessaline::MainWindow {

// The timers (stopped until a feature sets an interval), the combos and the pane captions.
void CreateRuntimeControls();
// Removes, at quit, the timers, combos and walk and palette controls made by the above.
void RemoveRuntimeControls();
// Leaves DemandMenuEntry 0 hidden and entries 1 to 26 loaded with the caption "Popup1".
void ResetDemandMenu();
// Ends a temporary palette mode and returns to the palette kind that was left.
void RestorePreviousPalette();

} // namespace tessaline::MainWindow
