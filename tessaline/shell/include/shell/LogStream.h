// The main program's text log file: time-stamped lines written through to the file, one write
// call per line, in the system code page. A file opened with the delete-on-close option
// disappears again when the stream is closed or destroyed, so only runs that end abruptly leave
// their log behind.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace tessaline {

class LogStream {
public:
    static constexpr int32_t OptionCreateNew = 1;     // fail when the file exists
    static constexpr int32_t OptionAppend = 2;        // open or create, write at the end
    static constexpr int32_t OptionDeleteOnClose = 16;

    using PrintHandler = std::function<void(const QString& text, LogStream& sender)>;

    LogStream() = default;
    ~LogStream();
    LogStream(const LogStream&) = delete;
    LogStream& operator=(const LogStream&) = delete;

    // Closes any open file (keeping it), resets the state, expands "<DATE>", "<TIME>" and "<NO>"
    // in the name (any letter case) and opens the file for writing.
    bool OpenFile(const QString& sFilePath, int32_t nOption);
    // Closes the file; deletes it when asked or when it was opened with delete-on-close.
    void CloseFile(bool bDeleteFile);
    // Writes "hh:mm:ss.zzz, " + text + CR LF when the level and the switch allow it.
    void PutLine(const QString& sString, int32_t nLevel);
    // Writes text + CR LF without the time.
    void PutNote(const QString& sString, int32_t nLevel);

    const QString& FilePath() const { return filePath_; }
    bool IsOpen() const { return fd_ >= 0; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    int32_t OutputLevel() const { return outputLevel_; }
    void SetOutputLevel(int32_t v) { outputLevel_ = v; }

    // The OnPrint event: raised after every write with the exact text written.
    void AddOnPrint(PrintHandler handler) { onPrint_.push_back(std::move(handler)); }

    // The expanded name of sFilePath as OpenFile would open it.
    static QString ExpandFileName(const QString& sFilePath);
    // The clock lines and names are stamped with (tests pin it).
    static void SetClock(std::function<QDateTime()> clock);

private:
    void Emit(const QString& text);
    void Reset();

    QString filePath_;
    int fd_ = -1;
    int32_t outputLevel_ = 0;
    bool enabled_ = true;
    int32_t options_ = 0;
    std::vector<PrintHandler> onPrint_;
};

} // namespace tessaline
