// QW_WIZ: the engine's plug-in and wizard tables by id.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::QW_WIZ {
// True when the table has a name for the id; then its name and program path.
bool GetPlugInInfoById(int32_t id, QString& name, QString& program);
bool GetWizardInfoById(int32_t id, QString& name, QString& program);

// No registered plug-ins turns the plug-in menu off, a negative wizard count the wizard menu;
// otherwise the user's switches stay (created as on when missing).
void InitWizardMenuFlags();

// A wizard id handed over as text (a start file argument, the hand-off's "3DFileName"): the
// number it starts with, rounded to a whole one ("12x" is 12, " 7" is 7); a text that starts
// with no number, or a number no id can be, names no wizard (0).
int32_t WizardIdOfText(const QString& text);
} // namespace tessaline::QW_WIZ

namespace tessaline::QW_MAIN {
// Kept in the base's state (shell/ShellState.h).
struct WizardValues {
    // "WizardMenuShow" as the last start derived it (the plug-in switch is
    // QW_MAIN::PluginMenuShow).
    int32_t WizardMenuSwitch = 0;
    // The registry's "PluginMenuShow" (Environment): nonzero when plug-ins are registered.
    int32_t PluginMenuShow = 0;
};
} // namespace tessaline::QW_MAIN
