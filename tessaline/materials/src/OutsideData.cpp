// Data dragged from other programs, as the palette and the panes read it: file lists ("file:"
// entries of "text/uri-list"), addresses ("http" entries or "text/x-moz-url") and text.
#include "materials/OutsideData.h"

#include "shell/QW_FileInfo.h"

#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace tessaline::MainWindow {

namespace {

QStringList UriEntries(const QMimeData* data) {
    QStringList out;
    if (!data->hasFormat(QStringLiteral("text/uri-list")))
        return out;
    const QString text = QString::fromUtf8(data->data(QStringLiteral("text/uri-list")));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString entry = line.trimmed();
        if (!entry.isEmpty() && !entry.startsWith(QLatin1Char('#')))
            out << entry;
    }
    return out;
}

} // namespace

// Keeps the entries' order and drops those that are not file: addresses, such as http links.
QStringList FileEntries(const QMimeData* data) {
    QStringList out;
    for (const QString& entry : UriEntries(data)) {
        const QUrl url(entry);
        if (url.isLocalFile())
            out << url.toLocalFile();
    }
    return out;
}

// The prefix test takes https too. The link format counts by its presence alone, with its content
// unread, so GetOleDropKind still checks the address itself.
bool HasUrl(const QMimeData* data) {
    if (data->hasFormat(QStringLiteral("text/x-moz-url")))
        return true;
    for (const QString& entry : UriEntries(data))
        if (entry.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
            return true;
    return false;
}

QString GetDroppedUrl(const QMimeData* data) {
    if (!data)
        return {};
    if (data->hasFormat(QStringLiteral("text/x-moz-url"))) {
        // UTF-16 address, a line break, then the link's title.
        const QByteArray raw = data->data(QStringLiteral("text/x-moz-url"));
        // An even length with a zero second byte is taken as little-endian UTF-16: an address
        // starting with "h" begins 68 00. Anything else is read as UTF-8.
        QString text = raw.size() % 2 == 0 && raw.size() > 1 && raw[1] == '\0'
                           ? QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()),
                                                raw.size() / 2)
                           : QString::fromUtf8(raw);
        // Trimming does not remove a closing NUL, so the text is cut there first.
        const qsizetype nul = text.indexOf(QChar(0));
        if (nul >= 0)
            text.truncate(nul);
        return text.section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    for (const QString& entry : UriEntries(data))
        if (entry.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
            return entry;
    return {};
}

// Addresses are tested first, so a drop holding both a file and an http entry is kOleUrl. An
// address of one character or none ends as kOleNone, without trying files or text.
int16_t GetOleDropKind(const QMimeData* data) {
    if (!data)
        return kOleNone;
    if (HasUrl(data))
        return GetDroppedUrl(data).size() > 1 ? kOleUrl : kOleNone;
    if (!FileEntries(data).isEmpty())
        return kOleFiles;
    if (data->hasText())
        return kOleText;
    return kOleNone;
}

// Only one kind comes back, models before images before colour files: two models and an image give
// the two models. Without multiple, images and colour files are cut to the first, while models are
// all kept.
void ListDroppedFiles(bool multiple, const QMimeData* data, int16_t& count, QStringList& files) {
    const QStringList all = FileEntries(data);
    files.clear();
    for (const QString& f : all)
        if (QW_FileInfo::IsModelKind(QW_FileInfo::GetFileKind(f)))
            files << f;
    if (files.isEmpty()) {
        for (const QString& f : all)
            if (QW_FileInfo::IsImageKind(QW_FileInfo::GetFileKind(f)))
                files << f;
        if (!multiple && !files.isEmpty())
            files = files.mid(0, 1);
    }
    if (files.isEmpty()) {
        for (const QString& f : all)
            if (QW_FileInfo::IsColorKind(QW_FileInfo::GetFileKind(f)))
                files << f;
        // With nothing usable, a single-file caller gets one empty name and a count of 1; with
        // multiple set it gets an empty list and 0.
        if (!multiple)
            files = files.isEmpty() ? QStringList{QString()} : files.mid(0, 1);
    }
    // The count is capped to fit int16_t and the list cut to match, so the two agree.
    count = static_cast<int16_t>(std::min<qsizetype>(files.size(), 32767));
    files = files.mid(0, count);
}

} // namespace tessaline::MainWindow
