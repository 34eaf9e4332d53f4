// Construction of the main window's toolbars and tab strips at load: every button with its four
// state pictures and tip, the gaps, separators, drop-down arrows, the viewpoint combo and its
// spin, the pane bars, the modelling bar, the floor tabs and the palette folder tabs. The
// indices of the main toolbar's items that are not buttons (shell/MainWindow_toolbar_state.h)
// are fixed by the order built here; the toolbar events and the enabling services address them.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// Target codes of Mai_AddToolbarButton.
constexpr int16_t kTargetMainToolBar = 0;
constexpr int16_t kTargetOrthoViewBars = 1; // ViewBar(0), (1) and (2)
constexpr int16_t kTargetModelingToolBar = 4;

// Builds the bars and tab strips once, at the main window's load.
void BuildToolbarsAndPalettes();
// Appends one button to the bar or bars of the target code and sets its tip; the index must be
// the one the new button gets on each bar (not checked). Other target codes append nothing.
void Mai_AddToolbarButton(int16_t& target, int16_t& index, QString& tip, QString& key);

// Makes the menu items the design leaves hidden or disabled available, and offers the 3D DXF
// export only with its converter; the last step of the toolbar construction.
void ShowOptionalMenus();

} // namespace tessaline::MainWindow
