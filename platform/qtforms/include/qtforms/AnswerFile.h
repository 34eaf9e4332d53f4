// Answers for the message boxes, modal dialogs and common dialogs of a program that a test
// starts as a child process. The test writes an answer file and names it in TL_ANSWER_FILE;
// the program then answers its boxes and dialogs from it, in order, instead of showing them.
// Anything the file does not expect (a box or dialog when another step is due, a field that
// does not exist, a dialog that stays open, steps left over at exit) ends the program with
// kAnswerFileFailureExit after a line on stderr, so the test sees the fault at once.
//
// The file is a JSON array of steps:
//   {"box": "part of the text", "answer": 6}          a message box (text match optional)
//   {"dialog": "name", "fields": {...}, "button": b}   a modal dialog, matched by objectName,
//        window title or class name; fields by objectName (a line edit or text box takes a
//        string, a check or radio button true/false, a combo box an index or its text, a spin
//        box a number, a tab bar an index); b is a button's objectName to click, or a number
//        to end the dialog with; an optional "actions" array between the fields and the button
//        holds {"click": name} and {"press": name, "at": [x, y]} or {"press": name,
//        "rel": [fx, fy]} (fractions of the widget's size) gestures, run in order
//   {"file": "/path"} or {"file": ["/a", "/b"]}        an open/save/folder dialog, accepted
//   {"file": null}                                     the same, cancelled
// A box or dialog step with "hold": true shows it for real and leaves it open, its own loop
// running, after the line `answer file: holding "text or name" open` on stderr (a test ends the
// program from inside it).
// Programs need no call: the Qt presenters install it at start-up when the variable is set.
#pragma once

#include <QString>

namespace ui {

inline constexpr const char* kAnswerFileVariable = "TL_ANSWER_FILE";
inline constexpr int kAnswerFileFailureExit = 86;

// Reads the file that TL_ANSWER_FILE names and installs the presenters. False when the
// variable is unset; an unreadable or malformed file ends the process.
bool InstallAnswerFileFromEnvironment();
// The same for a given file (also used by the tests of the mechanism).
bool InstallAnswerFile(const QString& path);
// Steps not yet used.
int PendingAnswerSteps();

} // namespace ui
