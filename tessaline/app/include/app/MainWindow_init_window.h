// The main window made ready for a document, and the parts of it that depend on whether the
// model holds the floor-plan editor's parts.
#pragma once

namespace tessaline::MainWindow {

// Readies the window for a document just opened or converted (bOnOpen) or made anew.
void InitMainWindow(bool bOnOpen);
// True when floor-plan parts exist; opens or folds the navigation panel to match, selects the
// whole-house floor tab and puts the display modes back (the roof, ceiling and wall modes only
// with bChangeView).
bool Mai_ShowNavi(bool bChangeView);
// The return to the floor-plan editor is offered only when floor-plan parts exist.
void Mai_SetVidiviMenuEnabled(bool bEnabled);

} // namespace tessaline::MainWindow
