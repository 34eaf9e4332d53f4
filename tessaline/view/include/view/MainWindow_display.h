// The display switches of the View menu that the layout's reset needs: the grid (which also
// shows the guide grid) and shading.
#pragma once

#include <cstdint>

namespace tessaline::MainWindow {

// "グリッド表示(&G)": the switch, then every pane redrawn.
void GridModeMenu_Click();
// "ホワイトモデル表示(&S)": the engine's white model switched over, then the perspective pane.
void WhiteModelModeMenu_Click();
// The wall display (0 all walls, 1 front walls hidden, 2 all hidden) and the roof and ceiling
// display (0 shown, 1 translucent, 2 hidden) from their menus; with the menu checks and the
// toolbar pictures of buttons 35 and 32.
void WallDispModeSubMenu_Click(int16_t index);
void PartsDispModeSelect_Click(int16_t index);
void Mai_SetPartsDispButtonImage(int16_t index);
void Mai_SetWallDispButtonImage(int16_t index);
// The perspective-correction button 56 shows the three-point (0) or two-point (1) pictures.
void Mai_SetPersModeButtonImage(int16_t index);
// "天井照明・天井器具の形状を表示(K)".
void PartsDispDrawType_Click();
// The simulation menu item's dialog, its switch off, and the display-effects dialog (type 0
// the simulation, 1 also shading, outline, white model and section).
void ShowSimulationDialog();
void ClearVisionSimulation(bool redraw);
void ShowDisplayEffectsDialog(int16_t type);
// Inverts the grid switch in the engine, the menu, the main toolbar's button 24 and the
// registry's "GridMode".
void ToggleGridDisplay();
// "*ガイドグリッド表示(&I)": the guide grid alone switched over, kept in "GridMode".
void GuideGridModeMenu_Click();
// "シェーディング表示(&H)": the switch, then the perspective pane redrawn.
void ShadingModeMenu_Click();
void ToggleShading();

// The walk-method and pass-through items ticked from the engine's walk-through mode.
void SyncWalkMethodMenus();
// The grid, shading, outline, white-model, section, simulation and perspective-correction
// items ticked from the engine; the grid's bit value 4 is cleared in the engine.
void SyncDisplayMenus();

} // namespace tessaline::MainWindow
