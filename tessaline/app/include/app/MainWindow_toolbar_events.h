// How the main window's top menus open and how the events of the main toolbar, the modelling
// toolbar and the modelling palette bars reach the commands of the menu items they stand for.
#pragma once

#include <cstdint>

namespace tessaline::MainWindow {

// Top-menu open handlers: each tidies a half-finished drag and (but the Settings menu) the
// Ctrl-key state first; the Edit menu also sets the check mark of the lock item.
void FileMenu_Click();
void EditMenu_Click();
void DispMenu_Click();
void ViewMenu_Click();
void WalkThroughMenu_Click();
void ToolMenu_Click();
void EnvironmentMenu_Click();
void HelpMenu_Click();

void MainToolBar_ButtonClick(int16_t id);
void MainToolBar_DropDownClick(int16_t item);
void MainToolBar_ComboClick(int16_t combo, int16_t entry);
void MainToolBar_MouseMove();
void MainToolBar_SpinClick(int16_t spin, int16_t direction);
void ModelingToolBar_ButtonClick(int16_t index);
void ModelingToolBar_MouseMove();
void ModelingNavi_ButtonClick(int16_t bar, int16_t button);
void ModelingNavi_MouseMove(int16_t bar);

// Connects the bars' events and the top menus' opening to the handlers above.
void ConnectToolbarEvents();

} // namespace tessaline::MainWindow
