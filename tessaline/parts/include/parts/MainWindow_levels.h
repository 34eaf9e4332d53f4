// The main window's level commands that the tree and its dialogs call: moving the current
// level, the main paste, a new child level.
#pragma once

#include <cstdint>

namespace tessaline::MainWindow {
// Makes the part the current level part; redraws the views when redraw is nonzero.
// least form: sets the level, the engine's current part and the tree's mark, and redraws on
// request. Owner: the main window's level commands.
void Mai_DispSelectLevel(int32_t part, int16_t redraw);
// "上のパーツ階層へ移る(&J)" (index 0 or 2) and "最上層のパーツ階層へ移る(&T)" (index 1).
// least form: the level moves and the tree marks it; the old level becomes the selected part
// on the way up. Owner: the main window's level commands.
void MoveUpMenu_Click(int16_t Index);
// "下層パーツの作成(&N)": a new empty level in the placement target.
void CreateChildPartsMenu_Click();
// Binds the commands above to their menu items.
void ConnectLevelCommands();
} // namespace tessaline::MainWindow
