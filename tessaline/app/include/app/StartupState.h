// The start-up's program-wide values in one object, kept for the whole run:
// Startup().ToolbarHeight. Each group of values is declared beside what it belongs to;
// ResetStartupState() puts them all back to the values the program starts with.
#pragma once

#include "app/MainWindow_palettes.h"
#include "app/MainWindow_shell.h"
#include "app/OpenningForm.h"
#include "app/qw_main/layout.h"
#include "app/qw_main/quit_probe.h"
#include "shell/SubsystemState.h"

namespace tessaline {

namespace MainWindow {
struct DdeValues;
} // namespace MainWindow
struct UnattendedEndValues;
template <> void StateDeleter<MainWindow::DdeValues>::operator()(MainWindow::DdeValues* p) const;
template <> void StateDeleter<UnattendedEndValues>::operator()(UnattendedEndValues* p) const;

struct StartupState : MainWindow::PaletteSettingValues,
                      MainWindow::WindowLoadValues,
                      MainWindow::LayoutValues,
                      QW_MAIN::detail::QuitProbeValues,
                      OpenningFormValues {
    SubsystemState<MainWindow::DdeValues> Dde; // the file hand-off's server and label
    SubsystemState<UnattendedEndValues> UnattendedEnd;
};

template <> void StateDeleter<StartupState>::operator()(StartupState* p) const;

inline StartupState& Startup() {
    return FolderState<StartupState>::Get();
}
inline void ResetStartupState() {
    FolderState<StartupState>::Reset();
}

// Every folder's values back to the values the program starts with, as in a new process.
void ResetProgramState();

} // namespace tessaline
