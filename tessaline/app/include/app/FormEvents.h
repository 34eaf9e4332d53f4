// What the start-up does on the main form's events. The form is the base's and knows nothing of
// the start-up above it: its events reach these through the base's upward table
// (shell/AppHooks.h), which the start-up fills at start.
#pragma once

#include <cstdint>

namespace tessaline {

class MainWindowForm;

void StartupInitialize(MainWindowForm& w);
void StartupLoad(MainWindowForm& w);
void StartupActivate(MainWindowForm& w);
void StartupResize(MainWindowForm& w);
void StartupQueryUnload(MainWindowForm& w, int16_t& Cancel, int16_t UnloadMode);
void StartupUnload(MainWindowForm& w, int16_t& Cancel);

} // namespace tessaline
