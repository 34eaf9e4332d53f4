#include "documents/MainWindow_wizards.h"

namespace tessaline::MainWindow {

// least form: the plug-in menu keeps the items of the menu table. Owner: documents/, the
// plug-ins.
void BuildPlugInMenu() {}

// least form: no wizard can run yet. Owner: documents/, the hand-off to wizards.
void Mai_ExeWizard2(int32_t wizardId) { (void)wizardId; }

void Kxb_PlugInExeute(int32_t, const QString&, const QString&, const QString&, int16_t) {}
void Mai_PreBackWizard() {}
// least form: starts nothing yet. Owner: documents/, the hand-off to the suite's programs.
void ExecuteXQVMenu_Click() {}
// least form: prints nothing yet. Owner: output/, printing.
void PrintPersMenu_Click() {}

} // namespace tessaline::MainWindow
