// The values the environment pass of the main window's load reads from the registry and the
// system: the autosave and save folder settings, the end state of the previous run, the system
// and the texture format of the VRML export.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::QW_MAIN {
inline int32_t AutoSaveInterval = 0;
inline int32_t LastFolder = 0;
// The end state of the previous run; a normal end writes 0.
inline int32_t SystemAbend = 0;
inline QString OsPlatform, OsVersion;
inline int32_t VRMLTextureFormat = 0;
// Autosave state: elapsed minutes, due, suspended.
inline int32_t AutoSaveElapsed = 0;
inline int16_t AutoSaveDue = 0, AutoSaveSuspended = 0;
} // namespace tessaline::QW_MAIN
