// The file hand-off: only one copy of the program runs, and a file another program (or a second
// start) wants opened reaches the running copy as a DDE poke of the path into the hidden label
// `DDELabel` of the main window; the window opens it when the conversation ends.
#pragma once

#include <QString>

namespace tessaline::MainWindow {

inline constexpr const char* kDdeService = "Tessalux";
inline constexpr const char* kDdeTopic = "MainWindow";
inline constexpr const char* kDdeItem = "DDELabel";
// The longest path a poke may carry, in bytes of the system code page.
inline constexpr int kDdePathBytes = 260;

// At load: the hidden label and the server. At unload: the server goes.
void StartDdeServer();
void StopDdeServer();
// The label's caption: the last path poked, never cleared.
QString DdeLabelCaption();
// The link-close event: opens the poked file unless the window is busy.
void DdeLinkClosed();

} // namespace tessaline::MainWindow
