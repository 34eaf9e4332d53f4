// The main window's level commands that the tree and its dialogs call: moving the current
// level, the main paste, a new child level.
#pragma once

#include <cstdint>

namespace tessaline::MainWindow {
// Makes the part the current level part and the placement layer, clears the selection and,
// when the engine reports a new level, fits the views to it; redraws when redraw is nonzero.
void Mai_DispSelectLevel(int32_t part, int16_t redraw);
// "このパーツ階層へ移る(&D)": the selected part becomes the current level.
void MoveDownMenu_Click();
// "上のパーツ階層へ移る(&J)" (index 0; 2 as 0) and "最上層のパーツ階層へ移る(&T)" (index 1).
// Going up selects the level just left.
void MoveUpMenu_Click(int16_t Index);
// The layer list's text changed: its entry becomes the current level, unless the toolbar's
// list already shows it.
void PartsLayerCombo_Change();
// "下層パーツの作成(&N)": a new empty level in the placement target.
void CreateChildPartsMenu_Click();
// Binds the commands above to their menu items.
void ConnectLevelCommands();
} // namespace tessaline::MainWindow
