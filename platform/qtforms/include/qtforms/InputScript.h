// Keys, clicks and menu commands that a test plays into a program it starts as a child
// process: the file named by TL_INPUT_SCRIPT is a JSON array of steps, run one at a time once
// the program shows its first window (dialogs that a step opens are answered from the answer
// file, qtforms/AnswerFile.h):
//   {"key": "Ctrl+G"}                              a key press and release (QKeySequence text)
//   {"click": [x, y], "double": false, "button": "left"|"right"|"middle",
//    "origin": "center"}                           a click at a point of the widget (relative
//                                                  to its centre with "origin": "center")
//   {"menu": "立体化(&X)"}                          the menu command with this caption
//   {"close": true}                                closes the active window
//   {"wait": 100}                                  lets the event loop run that long (ms)
//   {"title": "room.k3d", "timeout": 60000}        waits until a shown main window's title
//                                                  holds the text (ends the program as a
//                                                  step without a target after the timeout)
// Every step may name its target widget by objectName ("widget"); the default is the widget
// with the focus, else the active window. A step that finds no target ends the program with
// kAnswerFileFailureExit.
#pragma once

#include <QString>

namespace ui {

inline constexpr const char* kInputScriptVariable = "TL_INPUT_SCRIPT";

// Reads the script and plays it once the first window is shown; false when the variable is
// unset.
bool InstallInputScriptFromEnvironment();

} // namespace ui
