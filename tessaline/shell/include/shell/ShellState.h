// The base's program-wide values in one object, kept for the whole run: Shell().CommandMode.
// Each group of values is declared beside what it belongs to; ResetShellState() puts them all back to the
// values the program starts with (a test starts from a clean program without a new process).
#pragma once

#include "shell/MainWindow_programfiles.h"
#include "shell/MainWindow_state.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/OpenningFormState.h"
#include "shell/QW_REG.h"
#include "shell/QW_WIZ.h"
#include "shell/SubsystemState.h"
#include "shell/globals.h"
#include "shell/qw_main/command_line.h"
#include "shell/qw_main/cursors.h"
#include "shell/qw_main/environment.h"
#include "shell/qw_main/settings.h"
#include "shell/qw_main/walk_params.h"

namespace tessaline {

struct ShellState : GlobalValues,
                    QW_MAIN::SettingsValues,
                    QW_MAIN::EnvironmentValues,
                    QW_MAIN::WalkParameterValues,
                    QW_MAIN::CursorValues,
                    QW_MAIN::CommandLineValues,
                    QW_MAIN::WizardValues,
                    QW_REG::RegistryValues,
                    MainWindow::ProgramFileValues,
                    MainWindow::WindowValues,
                    MainWindow::ToolbarValues,
                    OpenningFormState {};

template <> void StateDeleter<ShellState>::operator()(ShellState* p) const;

inline ShellState& Shell() {
    return FolderState<ShellState>::Get();
}
// The opening form's logging switch, read from the settings at start.
inline void SetApplicationLogging(bool on) {
    Shell().m_Logging = on;
}
inline void ResetShellState() {
    FolderState<ShellState>::Reset();
}

} // namespace tessaline
