#include "app/AppCommands.h"

#include "app/Env_MainForm.h"
#include "app/MainWindow_shell.h"
#include "app/Run_EnvSetForm.h"
#include "shell/MainWindow_menus.h"

namespace tessaline::MainWindow {

void InstallAppCommands() {
    SetMenuHandler(QStringLiteral("EnvMenu"), [](int16_t i) { EnvMenu_Click(i); });
    SetMenuHandler(QStringLiteral("ObjectRelEnvMenu"), [](int16_t) { ObjectRelEnvMenu_Click(); });
    SetMenuHandler(QStringLiteral("HelpHLPMenu"), [](int16_t i) { HelpHLPMenu_Click(i); });
    SetMenuHandler(QStringLiteral("OpenWebPageMenu"), [](int16_t i) { OpenWebPageMenu_Click(i); });
    SetMenuHandler(QStringLiteral("VersionInfoMenu"), [](int16_t) { VersionInfoMenu_Click(); });
    SetMenuHandler(QStringLiteral("ShowWorkMenu"), [](int16_t) { ShowWorkMenu_Click(); });
}

void ConnectQuitCommands() {
    SetMenuHandler(QStringLiteral("QuitMenu"), [](int16_t) { QuitMenu_Click(); });
    if (HasMenu(QStringLiteral("WorkMenu")))
        SetMenuHandler(QStringLiteral("WorkMenu"), [](int16_t) { WorkMenu_Click(); });
}

} // namespace tessaline::MainWindow
