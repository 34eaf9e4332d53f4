/*
 * Keeps one session log in the shell state and writes trace lines to it. The stream is made on
 * first use, opened by OpenSessionLog and destroyed by CloseSessionLog.
 */
#include "shell/DBG_UTIL.h"

#include "shell/AppFolders.h"
#include "shell/KxRegistClass.h"
#include "shell/LogStream.h"
#include "shell/ShellState.h"

#include <memory>

namespace tessaline::DBG_UTIL {

struct SessionLogValues {
    std::unique_ptr<LogStream> log;
};

namespace detail {
SessionLogValues& S() {
    return Made(Shell().SessionLog);
}
} // namespace detail

LogStream& SessionLog() {
    auto& log = detail::S().log;
    if (!log) log = std::make_unique<LogStream>();
    return *log;
}

void OpenSessionLog() {
    LogStream& log = SessionLog();
    // A second call keeps the log that is already open instead of starting another file.
    if (log.IsOpen()) return;
    // The settings object's application-data folder: a profile of its own moves the log too.
    log.OpenFile(KxRegist().AppDataDir() + QStringLiteral("3dcr_<DATE>_<NO>.log"),
                 LogStream::OptionDeleteOnClose);
}

// Destroys the stream; a later Trace gets a new one that has not been opened.
void CloseSessionLog() { detail::S().log.reset(); }

void Trace(const QString& text) { SessionLog().PutLine(text, 0); }

void TraceSection(const QString& text) {
    SessionLog().PutNote(QString(70, QLatin1Char('-')), 0);
    SessionLog().PutLine(text, 0);
}

// Takes its arguments and does nothing, so calls to it leave no trace.
void Checkpoint(const QString&, bool) {}

} // namespace tessaline::DBG_UTIL

template <>
void tessaline::StateDeleter<tessaline::DBG_UTIL::SessionLogValues>::operator()(
    tessaline::DBG_UTIL::SessionLogValues* p) const {
    delete p;
}
