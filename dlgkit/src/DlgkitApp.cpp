/*
 * Appends dated lines to a daily log file, but only when a registry switch under the key given to
 * SetLoggingKey is on. WriteLog goes through SetUpLog, which reads the switch and makes the folder
 * once, then keeps both in the state that App() shares. The key must be set before the first line
 * is written, since without one nothing is logged.
 */
#include "dlgkit/DlgkitApp.h"

#include "dlgkit/helpers.h"

#include <tlos/acp.h>
#include <tlos/paths.h>
#include <tlos/registry.h>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace dlgkit {

namespace {
std::function<QDateTime()>& Clock() {
    static std::function<QDateTime()> clock;
    return clock;
}

bool SetUpLog() {
    DlgkitAppState& a = App();
    // An empty key leaves logReady false, so a key set later still gets its set-up.
    if (a.loggingKey.isEmpty())
        return false;
    if (a.logReady)
        return true;
    a.loggingOn = false;
    int32_t on = 0;
    RegReadDwordUnder(platform::HKEY_CURRENT_USER, a.loggingKey + QStringLiteral("\\Environment"),
                      QStringLiteral("Logging"), on, 0);
    a.loggingOn = on != 0;
    QString folder =
        QString::fromStdString(platform::GetSpecialFolderPath(platform::CSIDL_LOCAL_APPDATA));
    folder += QStringLiteral("/Vardello");
    QDir().mkpath(folder);
    folder += QStringLiteral("/TESSALINE");
    QDir().mkpath(folder);
    a.logFolder = folder;
    a.logReady = true;
    return true;
}
} // namespace

DlgkitAppState& App() {
    static DlgkitAppState state;
    return state;
}

void ResetAppForTests() {
    App() = DlgkitAppState{};
    Clock() = nullptr;
}

void SetLoggingKey(const QString& key) {
    App().loggingKey = key;
}

void SetLogClockForTests(std::function<QDateTime()> clock) {
    Clock() = std::move(clock);
}

QString LogFileName(const QDate& day) {
    // 7 March 2024 gives vidivi20240307.log; the zero padding makes the names sort by day.
    return QString::asprintf("vidivi%04d%02d%02d.log", day.year(), day.month(), day.day());
}

// Numbers are padded with spaces, not zeros: 7 March 2024, 09:05:02 ends the line with " : 2024/
// 3/ 7  9: 5: 2 0".
QString FormatLogLine(const QString& message, const QDateTime& when) {
    const QDate d = when.date();
    const QTime t = when.time();
    // The milliseconds field was always written as 0.
    return QStringLiteral("dlgkit.dll ") + message +
           QString::asprintf(" : %4d/%2d/%2d %2d:%2d:%2d %d", d.year(), d.month(), d.day(),
                             t.hour(), t.minute(), t.second(), 0);
}

void WriteLog(const QString& message) {
    if (!SetUpLog() || !App().loggingOn)
        return;
    // The time is taken once, so that the file name and the line agree even at midnight.
    const QDateTime now = Clock() ? Clock()() : QDateTime::currentDateTime();
    const QString path = App().logFolder + u'/' + LogFileName(now.date());
    // A text file of the system code page, one unbuffered write per line.
    const std::string line = acp::Encode(FormatLogLine(message, now).toStdString()) + "\r\n";
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    [[maybe_unused]] const ssize_t n = ::write(fd, line.data(), line.size());
    ::close(fd);
}

} // namespace dlgkit
