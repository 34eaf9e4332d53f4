// The program's command line as its arguments. A switch is a whole argument that begins with "/"
// and holds no other "/" ("/dev", "/direct", "/coop"), so paths are never taken for switches.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tessaline::QW_MAIN {

// Kept in the base's state (shell/ShellState.h).
struct CommandLineValues {
    // The arguments the program was started with (without the program itself).
    QStringList CommandLineArgs;
    // The file named on the command line when its name is bytes the system's encoding cannot
    // read (no UTF-8), as far as it can be shown; it is then left out of CommandLineArgs.
    QString UnreadableCommandLineFile;
};

// The arguments the program was started with, as main() hands them over.
void SetCommandLineArgs(const QStringList& args);
// The same from the arguments' bytes. A name the system's encoding cannot read would name
// another file once decoded, so the file of the line (every argument after the last switch)
// is left out and kept as UnreadableCommandLineFile instead.
void SetCommandLineBytes(const QList<QByteArray>& args);

bool IsCommandLineSwitch(const QString& arg);
// Whether the switch is given, letter case included.
bool HasCommandLineSwitch(const QStringList& args, const QString& sw);
// The arguments after the last switch, joined by blanks and trimmed; all of them when there is no
// switch; file is left unchanged when the last switch ends the line.
void GetCommandLineFile(const QStringList& args, QString& file);

} // namespace tessaline::QW_MAIN
