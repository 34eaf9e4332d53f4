// The main window's timeline commands.
#pragma once

namespace tessaline::MainWindow {
// "軌跡作成(タイムスケール方式)..." and "軌跡編集(&T)...": command mode 14 and the timeline on
// a new or an existing path.
void CreateTimelinePath();
void EditTimelinePath();
// "動作設定(&N)...": the timeline's motion page on the selected part.
void ModelActionMenu_Click();
// Binds the timeline commands to the main window's menu items.
void ConnectTimelineCommands();
} // namespace tessaline::MainWindow
