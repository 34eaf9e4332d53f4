// The main window's wizards and plug-ins: the plug-in menu built from the engine's plug-in
// table, and the wizard runs the suite's other programs ask for.
#pragma once

#include "parts/CurrentSelection.h"

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// Fills the plug-in menu from the engine's plug-in table.
void BuildPlugInMenu();
// The plug-ins of the basic-shape menu by entry (the modelling toolbar's 3D polygon and 3D text
// are entries 0 and 1): the plug-in named by the entry runs and its result becomes a new part.
void ModelPlugIn_Click(int16_t Index);
// Starts the wizard with that id on thread-control element 0 and hides the main window; with
// no such wizard, runs the plug-in of that id. `startedInside` is 1 from the 3D window, 0 when
// the menu program asked for the wizard.
void Mai_ExeWizard2(int32_t wizardId, int16_t startedInside = 1);
// The plain starter: the wizard only, as started from the 3D window, without a parameter file
// of its own or a saved camera; nothing happens for an id that names no wizard.
void Mai_ExeWizard(int32_t wizardId);
// "間取り編集に戻る(&Z)": re-edits a wizard part (the floor plan goes back to the floor-plan
// program, any other wizard is handed the part's data and started).
void VidiviMenu_Click();
void ReEditWizardPart();
// Kept in the documents folder's state (documents/DocumentsState.h).
struct MainWindowWizardsValues {
    // The part the next wizard completion renews; kept with the selection, where the property
    // sheet sets it with SetReEditPartsID (ui/CurrentSelection.h).
    const int32_t& g_ReEditPartsID = CurrentSelection().g_ReEditPartsID;
    // The entries the plug-in menu was given at start-up.
    int16_t PlugInMenuCount = 0;
};
// Runs the plug-in on the parameter file and waits (the main window hidden); its scene script
// becomes a new part at (0, -10000, 0) in one undo record "形状作成", or with renewal replaces
// the selected part where it stood.
void Kxb_PlugInExeute(int32_t id, const QString& name, const QString& program,
                      const QString& parameterFile, int16_t renewal);
// Readies the hand-off for the selected part: "~QWWIZ.QWS" and "~QWWIZ.QWP" of the work folder
// are removed, the part's wizard record fills the hand-off state and its parameters go to the
// parameter file.
void Mai_PreBackWizard();
// Starts the command line on thread-control element 0 as a run started inside, hiding the
// main window. The same as RunJobOnThread.
bool RunProgramAsync(int32_t id, const QString& name, const QString& commandLine);
// The end of a run on element 0 by its identifier: the image tools, the renderers, or a wizard
// whose scene script becomes a part (or a new model for the menu program). `result` becomes
// -1003 when a new rendering run was started from it.
void FinishExternalRun(int32_t& id, int32_t& result);
// Takes the house values of the engine as the creation defaults and stores them in metres.
void Mai_CheckHouseParameter();

} // namespace tessaline::MainWindow
