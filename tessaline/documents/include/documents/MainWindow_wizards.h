// The main window's wizards and plug-ins: the plug-in menu built from the engine's plug-in
// table, and the wizard runs the suite's other programs ask for.
#pragma once

#include <cstdint>

namespace tessaline::MainWindow {

// The wizard items of the menus are shown ("WizardMenuShow" at start).
inline bool WizardMenuShow = false;
// Fills the plug-in menu from the engine's plug-in table.
void BuildPlugInMenu();
// Runs the wizard with that id on the open model (the hand-off of a start "with a wizard").
void Mai_ExeWizard2(int32_t wizardId);

} // namespace tessaline::MainWindow
