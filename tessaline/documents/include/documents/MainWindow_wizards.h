// The main window's wizards and plug-ins: the plug-in menu built from the engine's plug-in
// table, and the wizard runs the suite's other programs ask for.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// The wizard items of the menus are shown ("WizardMenuShow" at start).
inline bool WizardMenuShow = false;
// Fills the plug-in menu from the engine's plug-in table.
void BuildPlugInMenu();
// Starts the wizard with that id on thread-control element 0 and hides the main window; with
// no such wizard, runs the plug-in of that id. `startedInside` is 1 from the 3D window, 0 when
// the menu program asked for the wizard.
void Mai_ExeWizard2(int32_t wizardId, int16_t startedInside = 1);
// "間取り編集に戻る(&Z)": re-edits a wizard part (the floor plan goes back to the floor-plan
// program, any other wizard is handed the part's data and started).
void VidiviMenu_Click();
void ReEditWizardPart();
// The part the next wizard completion renews.
inline int32_t g_ReEditPartsID = -1;
// Runs the plug-in on the parameter file and waits; with renewal its result replaces the
// selected part.
// least form: no plug-in runs yet. Owner: documents/, the plug-ins.
void Kxb_PlugInExeute(int32_t id, const QString& name, const QString& program,
                      const QString& parameterFile, int16_t renewal);
// Readies the hand-off for the selected part: "~QWWIZ.QWS" and "~QWWIZ.QWP" of the work folder
// are removed, the part's wizard record fills the hand-off state and its parameters go to the
// parameter file.
void Mai_PreBackWizard();
// "Vexboを起動(&V)...": hands the model to the floor-plan program.
// least form: starts nothing yet. Owner: documents/, the hand-off to the suite's programs.
void ExecuteXQVMenu_Click();
// "パース図を印刷(&P)...": prints the perspective pane.
// least form: prints nothing yet. Owner: output/, printing.
void PrintPersMenu_Click();

} // namespace tessaline::MainWindow
