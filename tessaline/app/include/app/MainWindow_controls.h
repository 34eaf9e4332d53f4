// The designed controls made at load (their record: shell/MainWindow_controls.h), and the one
// list of the feature folders' command installers.
#pragma once

namespace tessaline {

class MainWindowForm;

namespace MainWindow {
// Creates the designed controls under their parents; the window's CreateControls calls it once
// its panes and palette host exist.
void CreateDesignedControls(MainWindowForm& window);
// What the lower feature folders ask of the higher ones, each filled by the folder that owns it
// (the start-up's one list of them); done once at start, before any window exists.
void ConnectFeatureServices();
// Each feature folder's menu commands, through its installer (the start-up's one list).
void InstallFeatureCommands();
// The feature folders' events of the controls the load makes in code, once they exist (the
// start-up's one list of them).
void ConnectRuntimeControlEvents();
} // namespace MainWindow

} // namespace tessaline
