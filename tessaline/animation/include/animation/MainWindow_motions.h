// The main window's commands on the motions of the selected part: its motion route, its sensors
// and its linked files.
#pragma once

namespace tessaline::MainWindow {
// "動作伝播ルート設定(&H)..." (modal), "センサー設定(&S)..." (modeless, mode 13) and
// "リンクファイルの設定(&K)..." (modal) of the selected part.
void RouteMenu_Click();
void SensorMenu_Click();
void SetObjectMenu_Click();
// Binds the commands above to their menu items; the parts' command mode decides their states,
// as they follow the selection.
void ConnectMotionCommands();
} // namespace tessaline::MainWindow
