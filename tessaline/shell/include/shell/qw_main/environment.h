// The values the environment pass of the main window's load reads from the registry and the
// system: the autosave and save folder settings, the end state of the previous run, the system
// and the texture format of the VRML export.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::QW_MAIN {
// Kept in the base's state (shell/ShellState.h).
struct EnvironmentValues {
    int32_t AutoSaveInterval = 0;
    int32_t LastFolder = 0;
    // The end state of the previous run; a normal end writes 0.
    int32_t SystemAbend = 0;
    QString OsPlatform, OsVersion;
    int32_t VRMLTextureFormat = 0;
    // Autosave state: elapsed minutes, due, suspended.
    int32_t AutoSaveElapsed = 0;
    int16_t AutoSaveDue = 0, AutoSaveSuspended = 0;
};

// From the open "Environment" key: "AutoSaveInterval", "LastFolder" and "SystemAbend" (0 when
// not stored); the autosave count starts again, none due or suspended.
void LoadEnvironmentSettings(int32_t key);
// The system the program runs on.
void LoadSystemVersion();
// "VRMLTextureFormat" (0, written when none is stored).
void LoadVrmlTextureFormat(int32_t key);
} // namespace tessaline::QW_MAIN
