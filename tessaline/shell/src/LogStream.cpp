#include "shell/LogStream.h"

#include "shell/ShellState.h"
#include "tlos/acp.h"

#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tessaline {

// The clock the log stamps its lines with; a test sets its own.
struct LogClockValues {
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

namespace detail {
LogClockValues& Clock() {
    return Made(Shell().LogClock);
}
} // namespace detail

void LogStream::SetClock(std::function<QDateTime()> clock) {
    detail::Clock().now = clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); };
}

LogStream::~LogStream() { CloseFile(false); }

void LogStream::Reset() {
    filePath_.clear();
    fd_ = -1;
    outputLevel_ = 0;
    enabled_ = true;
    options_ = 0;
}

QString LogStream::ExpandFileName(const QString& sFilePath) {
    const bool hasNo = sFilePath.contains(QLatin1String("<NO>"), Qt::CaseInsensitive);
    for (int counter = 1;; ++counter) {
        QDateTime now = detail::Clock().now();
        QString name = sFilePath;
        name.replace(QLatin1String("<DATE>"), now.toString(QStringLiteral("yyyyMMdd")),
                     Qt::CaseInsensitive);
        name.replace(QLatin1String("<TIME>"), now.toString(QStringLiteral("HHmmss")),
                     Qt::CaseInsensitive);
        name.replace(QLatin1String("<NO>"), QString::number(counter), Qt::CaseInsensitive);
        if (!hasNo || !QFileInfo::exists(name)) return name;
    }
}

bool LogStream::OpenFile(const QString& sFilePath, int32_t nOption) {
    if (fd_ >= 0) ::close(fd_);
    Reset();
    QString path = ExpandFileName(sFilePath);
    // Written through: each line is on the disk when its write returns, so the log of a run
    // that the machine lost still holds it.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_DSYNC;
    if (nOption & OptionCreateNew)
        flags |= O_EXCL;
    else if (nOption & OptionAppend)
        flags |= O_APPEND;
    else
        flags |= O_TRUNC;
    int fd = ::open(QFile::encodeName(path).constData(), flags, 0644);
    if (fd < 0) return false;
    fd_ = fd;
    filePath_ = path;
    options_ = nOption;
    return true;
}

void LogStream::CloseFile(bool bDeleteFile) {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
        if (bDeleteFile || (options_ & OptionDeleteOnClose))
            ::unlink(QFile::encodeName(filePath_).constData());
    }
    filePath_.clear();
}

void LogStream::Emit(const QString& text) {
    std::string bytes = acp::Encode(text.toStdString());
    // One write call per line, so a line reaches the file whole even if the program dies next.
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break; // write errors lose the line only
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    for (auto& h : onPrint_) h(text, *this);
}

void LogStream::PutLine(const QString& sString, int32_t nLevel) {
    if (nLevel < outputLevel_ || !enabled_ || fd_ < 0) return;
    QString stamp = detail::Clock().now().time().toString(QStringLiteral("HH:mm:ss.zzz"));
    Emit(stamp + QStringLiteral(", ") + sString + QStringLiteral("\r\n"));
}

void LogStream::PutNote(const QString& sString, int32_t nLevel) {
    if (nLevel < outputLevel_ || !enabled_ || fd_ < 0) return;
    Emit(sString + QStringLiteral("\r\n"));
}

} // namespace tessaline

template <>
void tessaline::StateDeleter<tessaline::LogClockValues>::operator()(
    tessaline::LogClockValues* p) const {
    delete p;
}
