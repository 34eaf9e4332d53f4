#include "documents/MainWindow_wizards.h"

#include "documents/MainWindow_outside.h"
#include "parts/CurrentSelection.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>

#include <QDir>
#include <QFile>

namespace tessaline::MainWindow {

// least form: the plug-in menu keeps the items of the menu table. Owner: documents/, the
// plug-ins.
void BuildPlugInMenu() {}

void Kxb_PlugInExeute(int32_t, const QString&, const QString&, const QString&, int16_t) {}
void Mai_PreBackWizard() {
    auto& h = HandOff();
    const QDir work(QW_MAIN::TempWorkDir);
    h.ScriptPath = work.filePath(QStringLiteral("~QWWIZ.QWS"));
    h.ParameterPath = work.filePath(QStringLiteral("~QWWIZ.QWP"));
    QFile::remove(h.ScriptPath);
    QFile::remove(h.ParameterPath);
    int32_t id = 0;
    char name[KX_TEXT_CAPACITY] = {}, exe[KX_TEXT_CAPACITY] = {};
    Kxi_GetWizard(CurrentSelection().SelectedPart, &id, name, exe,
                  QFile::encodeName(h.ParameterPath).constData());
    h.WizardId = id;
    h.WizardName = QString::fromUtf8(name);
    h.ProgramPath = QString::fromUtf8(exe);
}
// least form: starts nothing yet. Owner: documents/, the hand-off to the suite's programs.
void ExecuteXQVMenu_Click() {}
// least form: prints nothing yet. Owner: output/, printing.
void PrintPersMenu_Click() {}

} // namespace tessaline::MainWindow
