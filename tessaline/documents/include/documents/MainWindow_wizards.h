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
// "Vexboを起動(&V)...": hands the model to the floor-plan program.
// least form: starts nothing yet. Owner: documents/, the hand-off to the suite's programs.
void ExecuteXQVMenu_Click();
// "高画質イメージ作成(&R)...": hands the model to the renderer.
// least form: starts nothing yet. Owner: documents/, the hand-off to the renderer.
void RaytraceFileMenu_Click();
// "パース図を印刷(&P)...": prints the perspective pane.
// least form: prints nothing yet. Owner: output/, printing.
void PrintPersMenu_Click();

} // namespace tessaline::MainWindow
