// The designed controls made at load (their record: shell/MainWindow_controls.h), and the one
// list of the feature folders' command installers.
#pragma once

namespace tessaline {

class MainWindowForm;

namespace MainWindow {
// Creates the designed controls under their parents; the window's CreateControls calls it once
// its panes and palette host exist.
void CreateDesignedControls(MainWindowForm& window);
// Each feature folder's menu commands, through its installer (the start-up's one list).
void InstallFeatureCommands();
// Each feature folder's menu rows, through its own function (the start-up's one list of them),
// with the upward table at start.
void AddFeatureMenuRows();
// What the lower feature folders ask of the higher ones, filled by each higher folder (the
// start-up's one list of them), with the upward table at start.
void ConnectFeatureServices();
// The feature folders' events of the controls the load makes in code, once they exist (the
// start-up's one list of them).
void ConnectRuntimeControlEvents();
} // namespace MainWindow

} // namespace tessaline
