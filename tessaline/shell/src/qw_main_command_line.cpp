/*
 * Splits the command line into switches and a trailing file name. Whatever follows the last switch
 * is the file, joined with blanks, so an unquoted name with spaces comes back whole. A name that
 * does not survive decoding is kept apart from the arguments.
 */
#include "shell/qw_main/command_line.h"

#include "shell/KxRegistClass.h"
#include "shell/ShellState.h"

#include <QFile>

namespace tessaline::QW_MAIN {

void SetCommandLineArgs(const QStringList& args) {
    Shell().CommandLineArgs = args;
    Shell().UnreadableCommandLineFile.clear();
}

void SetCommandLineBytes(const QList<QByteArray>& args) {
    QStringList decoded;
    int unreadable = -1;
    for (const QByteArray& a : args) {
        decoded << QFile::decodeName(a);
        // Encoding the decoded name again must give the same bytes; if not, decoding lost
        // something.
        if (unreadable < 0 && QFile::encodeName(decoded.back()) != a)
            unreadable = int(decoded.size()) - 1;
    }
    SetCommandLineArgs(decoded);
    int last = -1;
    for (int i = 0; i < decoded.size(); ++i)
        if (IsCommandLineSwitch(decoded[i]))
            last = i;
    // An unreadable switch matches none the program knows, and so does no harm.
    if (unreadable <= last)
        return;
    QString file;
    GetCommandLineFile(decoded, file);
    Shell().CommandLineArgs = decoded.mid(0, last + 1);
    Shell().UnreadableCommandLineFile = file;
}

bool IsCommandLineSwitch(const QString& arg) {
    // "/a" passes; "/", "/a/b" and "/a b" do not.
    return arg.size() > 1 && arg.startsWith(u'/') && arg.indexOf(u'/', 1) < 0 &&
           !arg.contains(u' ');
}

bool HasCommandLineSwitch(const QStringList& args, const QString& sw) {
    for (const QString& a : args)
        if (IsCommandLineSwitch(a) && a == sw)
            return true;
    return false;
}

void GetCommandLineFile(const QStringList& args, QString& file) {
    int last = -1;
    for (int i = 0; i < args.size(); ++i)
        if (IsCommandLineSwitch(args[i]))
            last = i;
    // When a switch comes last, file keeps the caller's value; an empty list makes it empty.
    if (last == args.size() - 1 && last >= 0)
        return;
    // Only blanks go: a tab or other white space at either end belongs to the file's name.
    file = EngineRegistry::TrimBlanks(args.mid(last + 1).join(u' '));
}

} // namespace tessaline::QW_MAIN
