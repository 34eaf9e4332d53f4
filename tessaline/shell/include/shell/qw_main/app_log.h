// The application log "3dcr.log": numbered progress lines of start-up and shutdown, each the text,
// a comma and the time, written only while logging is switched on (or when forced).
#pragma once

#include <QString>

namespace tessaline::QW_MAIN {

// Remembers the log file and deletes an old one; does nothing unless logging is on or forced.
void StartAppLog(const QString& path, bool force = false);
// Rewrites text to "text,hh:mm:ss.zzz" and appends it as one line (CR LF) to the log.
void WriteAppLog(QString& text, bool force = false);
// The same for a text the caller does not need back.
void AppLog(const QString& text, bool force = false);
// The remembered log file; empty while the log is off.
QString AppLogPath();

} // namespace tessaline::QW_MAIN
