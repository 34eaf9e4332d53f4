/*
 * Appends time-stamped lines to a log whose path lives in the shell state. StartAppLog sets the
 * path and removes the old file, and until a path is set WriteAppLog puts nothing on disk. Both do
 * nothing while logging is off, unless forced.
 */
#include "shell/qw_main/app_log.h"

#include "shell/ShellState.h"

#include <tlos/acp.h>

#include <QFile>
#include <QTime>

namespace tessaline::QW_MAIN {

struct AppLogValues {
    QString path;
};

namespace detail {
AppLogValues& AppLogS() {
    return Made(Shell().AppLog);
}
} // namespace detail

void StartAppLog(const QString& path, bool force) {
    if (!force && !Shell().m_Logging)
        return;
    auto& s = detail::AppLogS();
    s.path = path;
    // If the old file can't be removed, the empty path stops later writes, so new lines never
    // follow old ones.
    if (QFile::exists(path) && !QFile::remove(path))
        s.path.clear();
}

void WriteAppLog(QString& text, bool force) {
    if (!force && !Shell().m_Logging)
        return;
    // The caller's text is changed even when no path is set: "start" becomes "start,09:05:03.120".
    text += u',' + QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    const QString& path = detail::AppLogS().path;
    if (path.isEmpty())
        return;
    // Opened and closed for each line, so every line is on disk when the program dies.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    std::string bytes = acp::Encode((text + QStringLiteral("\r\n")).toStdString());
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void AppLog(const QString& text, bool force) {
    // The copy keeps the stamp out of the caller's string.
    QString t = text;
    WriteAppLog(t, force);
}

QString AppLogPath() { return detail::AppLogS().path; }

} // namespace tessaline::QW_MAIN

template <>
void tessaline::StateDeleter<tessaline::QW_MAIN::AppLogValues>::operator()(
    tessaline::QW_MAIN::AppLogValues* p) const {
    delete p;
}
