// QW_PROC: running another program and waiting for it, the readable-file probe, and the
// plug-in hand-off files of the work folder with the plug-in command line.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace tessaline::QW_PROC {

// A hook the open and save dialogs call with themselves when shown.
using DialogHook = void (*)(QWidget& dialog);
// Moves the dialog to the middle of the screen, keeping its size; the dialog goes on as usual.
void CenterDialogHook(QWidget& dialog);
// The hook as the dialogs take it.
DialogHook ProcAddress(DialogHook hook);

// Starts the program (from its path, never through a shell) with the words of the command line
// as its arguments, in the program folder, and waits until it ends. The wait is a nested loop:
// the command channel is still answered while the window is hidden. False when the program
// could not be started or the wait for it failed; the program's exit code plays no part.
bool RunAndWait(const QString& program, const QString& commandLine);
// One argument of a command line for RunAndWait: always in double quotes, a quote inside and
// the backslashes before it escaped, so that the program gets the text back as one argument
// whatever it holds (a file name may hold blanks and quotes).
QString QuotedArgument(const QString& s);
// Whether a program started by RunAndWait is running and the window waits for it.
bool WaitingForProgram();
// Runs `step` once the waited-for program has ended and the caller of the wait has finished with
// what it handed back (queued to the event loop), as a message queued meanwhile would be taken.
void AfterProgramEnds(std::function<void()> step);
// True when the file can be opened for reading (not a folder, not a missing or locked file).
bool FileExists(const QString& path);

// The plug-in hand-off files of the work folder.
QString PlugInScriptPath();    // "~QWPLG.QWS"
QString PlugInParameterPath(); // "~QWPLG.QWP"
QString PlugInOptionPath();    // "~QWPLG.QWO"
// The four quoted arguments, one blank between them: program, script, parameter file, options.
QString PlugInCommandLine(const QString& program, const QString& parameterFile);
// Removes the script and option files a former run left, so a script found after the run was
// written by it.
void RemoveStalePlugInFiles();

} // namespace tessaline::QW_PROC
