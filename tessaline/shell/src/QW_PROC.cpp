#include "shell/QW_PROC.h"

#include "shell/KxRegistClass.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"

#include <qtforms/rt_screen.h>
#include <tlos/process.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <cmath>

#include <functional>
#include <string>
#include <vector>

namespace tessaline::QW_PROC {

namespace {
struct WaitValues {
    int depth = 0;
    std::vector<std::function<void()>> after;
};
WaitValues& Waits() {
    static WaitValues values;
    return values;
}
// Counts one wait for its lifetime; the last one to end hands the steps kept meanwhile to the
// event loop, so they run after the caller's own steps.
struct WaitScope {
    WaitScope() { ++Waits().depth; }
    ~WaitScope() {
        WaitValues& w = Waits();
        if (--w.depth > 0 || w.after.empty())
            return;
        QTimer::singleShot(0, QCoreApplication::instance(), [steps = std::move(w.after)] {
            for (const auto& step : steps)
                step();
        });
        w.after.clear();
    }
};
} // namespace

bool WaitingForProgram() {
    return Waits().depth > 0;
}

void AfterProgramEnds(std::function<void()> step) {
    if (WaitingForProgram())
        Waits().after.push_back(std::move(step));
    else
        step();
}

bool RunAndWait(const QString& program, const QString& commandLine) {
    WaitScope waiting;
    std::vector<std::string> argv = platform::SplitCommandLine(commandLine.toStdString());
    if (argv.empty())
        argv.push_back(program.toStdString());
    QString folder = KxRegist().ProgramDir();
    if (!QFileInfo(folder).isDir())
        folder.clear();
    const platform::RunResult r = platform::RunAndWait(
        QFile::encodeName(program).toStdString(), argv, QFile::encodeName(folder).toStdString(),
        [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    // A wait that failed tells nothing of how the program ended.
    return r.started && r.error == 0;
}

void CenterDialogHook(QWidget& dialog) {
    const QSize screen = rt::ScreenSize();
    const QRect frame = dialog.frameGeometry();
    // The window position takes whole pixels, a half going to the even neighbour.
    dialog.move(static_cast<int>(std::nearbyint((screen.width() - frame.width()) / 2.0)),
                static_cast<int>(std::nearbyint((screen.height() - frame.height()) / 2.0)));
}

DialogHook ProcAddress(DialogHook hook) {
    return hook;
}

bool FileExists(const QString& path) {
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    QFile f(path);
    return f.open(QIODevice::ReadOnly);
}

namespace {
QString InWorkFolder(const char* name) {
    return QDir(Shell().TempWorkDir).filePath(QString::fromLatin1(name));
}
} // namespace

QString QuotedArgument(const QString& s) {
    return QString::fromStdString(platform::EnclosedArgument(s.toStdString()));
}

QString PlugInScriptPath() {
    return InWorkFolder("~QWPLG.QWS");
}
QString PlugInParameterPath() {
    return InWorkFolder("~QWPLG.QWP");
}
QString PlugInOptionPath() {
    return InWorkFolder("~QWPLG.QWO");
}

QString PlugInCommandLine(const QString& program, const QString& parameterFile) {
    // The program word takes no escapes; the program itself is handed over apart.
    return QLatin1Char('"') + program + QStringLiteral("\" ") + QuotedArgument(PlugInScriptPath()) +
           QLatin1Char(' ') + QuotedArgument(parameterFile) + QLatin1Char(' ') +
           QuotedArgument(PlugInOptionPath());
}

void RemoveStalePlugInFiles() {
    QFile::remove(PlugInScriptPath());
    QFile::remove(PlugInOptionPath());
}

} // namespace tessaline::QW_PROC
