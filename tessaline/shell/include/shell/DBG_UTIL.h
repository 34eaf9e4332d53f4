// The session trace log: one log per run in the application-data folder, written by start-up,
// shutdown, the command channel and the undo front end, and deleted when the run ends normally.
#pragma once

#include <QString>

class QWidget;

namespace tessaline {
class LogStream;

namespace DBG_UTIL {

// Opens "3dcr_<DATE>_<NO>.log" in the application-data folder with delete-on-close, once.
void OpenSessionLog();
// Releases the session log at a normal end, which deletes its file.
void CloseSessionLog();
void Trace(const QString& text);
// A line of 70 hyphens without time, then the text as a time-stamped line.
void TraceSection(const QString& text);
// A hook at fixed points of long operations; it has no effect.
void Checkpoint(const QString& label, bool flag);
// Asks whether edited part sizes are to be kept (OK 1, Cancel 2). A null owner becomes the size
// box's window, or the main window when the box has none, and is handed back.
double ConfirmSaveResizedParts(QWidget* sizeText, QWidget*& owner);
// The session log object (created on first use).
LogStream& SessionLog();

} // namespace DBG_UTIL
} // namespace tessaline
