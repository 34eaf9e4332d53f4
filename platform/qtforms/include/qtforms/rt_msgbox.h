// Message boxes and the end of the process for the Qt programs, over the seams of tlos.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace rt {

// Shows a box with the runtime's style bits (buttons 0–6, icons 16/32/48/64, default button
// 256/512) and returns the button code (1 OK, 2 Cancel, 6 Yes, 7 No ...). The text is kept
// exactly as given; a null title takes the program's title (AppTitle). owner is a window
// token (0 none).
int32_t MsgBox(const QString& text, int32_t style = 0, const QString& title = QString(),
               uint32_t owner = 0);

// A token that makes `window` the owner of a box, for a window without a token of its own; the
// same window keeps its token. 0 for none.
uint32_t OwnerToken(QWidget* window);

// The program's own title, which boxes without a title of their own carry; until a program
// sets it, the application's display name.
void SetAppTitle(const QString& title);
QString AppTitle();

// Ends the process at once, without unload handlers, through the process-end seam.
[[noreturn]] void End(int code = 0);

// Processes pending events (the runtime's DoEvents).
void DoEvents();

// Installs the production presenters (real message boxes). Runs by itself when a QApplication
// starts; a test main replaces them afterwards with its strict responders.
void InstallPresenters();

} // namespace rt
