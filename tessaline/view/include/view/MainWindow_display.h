// The display switches of the View menu that the layout's reset needs: the grid (which also
// shows the guide grid) and shading.
#pragma once

namespace tessaline::MainWindow {

// "グリッド表示(&G)": the switch, then every pane redrawn.
void GridModeMenu_Click();
// "ホワイトモデル表示(&S)".
// least form: the white-model display is not built; the menu's check mark is cleared. Owner:
// view/, the display modes.
void WhiteModelModeMenu_Click();
// Inverts the grid switch in the engine, the menu, the main toolbar's button 24 and the
// registry's "GridMode".
void ToggleGridDisplay();
// "シェーディング表示(&H)": the switch, then the perspective pane redrawn.
void ShadingModeMenu_Click();
void ToggleShading();

} // namespace tessaline::MainWindow

namespace tessaline {
// -1 normally; 0 while code changes a control, so that its event handler ignores the change.
inline int16_t UserEventsEnabled = -1;
} // namespace tessaline
