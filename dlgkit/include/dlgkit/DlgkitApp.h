// The library's own state, which alone survives an exported call: the logging key given to
// the last parts-move export and the once-only set-up of the diagnostic log
// "vidivi%04d%02d%02d.log" in the user's local application data.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace dlgkit {

// Built-in values that the short exports pass in place of their missing arguments: the main
// program's product key, product code and title.
inline constexpr const char* kDefaultRegistryKey = "Software\\Vardello\\3D Tessalux";
inline constexpr const char* kDefaultProductCode = "258";
inline constexpr const char* kDefaultTitle = "Tessalux";

struct DlgkitAppState {
    QString loggingKey; // the last key given to a parts-move export; empty until then
    bool loggingOn = false;
    bool logReady = false;
    QString logFolder;
    // Both stay clear: they described an operating-system family this library never runs on.
    bool oldPlatform = false;
    bool deferredThumbnails = false;
};

DlgkitAppState& App();
void ResetAppForTests();

void SetLoggingKey(const QString& key);
// Sets the log up (once it succeeds) and appends one line when logging is on.
void WriteLog(const QString& message);
// The line as written, without its line end.
QString FormatLogLine(const QString& message, const QDateTime& when);
QString LogFileName(const QDate& day);

// The clock of the log (tests fix it); null gives the local time.
void SetLogClockForTests(std::function<QDateTime()> clock);

} // namespace dlgkit
