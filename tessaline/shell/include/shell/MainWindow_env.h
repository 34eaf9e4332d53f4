// The environment pass of the main window's load, and the grid and base size status panels.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline {
namespace QW_MAIN {
inline int32_t AutoSaveInterval = 0;
inline int32_t LastFolder = 0;
// The end state of the previous run; a normal end writes 0.
inline int32_t SystemAbend = 0;
inline QString OsPlatform, OsVersion;
inline int32_t VRMLTextureFormat = 0;
// Autosave state: elapsed minutes, due, suspended.
inline int32_t AutoSaveElapsed = 0;
inline int16_t AutoSaveDue = 0, AutoSaveSuspended = 0;
} // namespace QW_MAIN

namespace MainWindow {
void Mai_InitializeEnvironment();
} // namespace MainWindow
} // namespace tessaline
