#include "shell/qw_main/cursors.h"
#include "shell/QW_ICON.h"

#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"

#include <tlos/paths.h>

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QtEndian>

#include <map>

namespace tessaline::QW_MAIN {

void UpdateViewCursorFiles() {
    static const char* const kPerspective[] = {"pscroll.cur", "HorzV.cur", "VertV.cur",
                                               "Rotate.cur",  "Move.cur",  "Look.cur",
                                               "Zoom.cur",    "Bank.cur",  "Rotate3.cur"};
    auto inFolder = [](const char* file) { return Shell().BitmapDir + QString::fromLatin1(file); };
    switch (Shell().BothViewMode) {
    case ZoomCameraMode::Off:
        switch (Shell().OrthogonalViewMode) {
        case OrthogonalCameraMode::Scroll:
            Shell().OrthoCursorFile = inFolder("scroll.cur");
            break;
        case OrthogonalCameraMode::CameraDrag:
            Shell().OrthoCursorFile = inFolder("camerdrg.cur");
            break;
        case OrthogonalCameraMode::SectionRange:
            break; // the section range keeps the file it had
        }
        if (Shell().PerspectiveViewMode >= 0 && Shell().PerspectiveViewMode <= 8)
            Shell().PersCursorFile = inFolder(kPerspective[Shell().PerspectiveViewMode]);
        break;
    case ZoomCameraMode::In:
        Shell().PersCursorFile = Shell().OrthoCursorFile = inFolder("Zoomin.cur");
        break;
    case ZoomCameraMode::Out:
        Shell().PersCursorFile = Shell().OrthoCursorFile = inFolder("Zoomout.cur");
        break;
    }
    MarkCursorStale();
}

void SetCursorKind(const QString& kind) {
    Shell().CurrentCursorKind = kind;
}

void MarkCursorStale() {
    Shell().CurrentCursorKind = QStringLiteral("-1");
}

namespace {
// A cursor file: a 6-byte header (0, type 2, count) and 16-byte entries whose bytes 4 to 7 hold
// the hot spot; the picture itself is read by the image library.
bool ReadCursor(const QString& path, QCursor& cursor) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.readAll();
    if (data.size() < 22)
        return false;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    if (qFromLittleEndian<quint16>(p) != 0 || qFromLittleEndian<quint16>(p + 2) != 2 ||
        qFromLittleEndian<quint16>(p + 4) == 0)
        return false;
    const int hotX = qFromLittleEndian<quint16>(p + 10);
    const int hotY = qFromLittleEndian<quint16>(p + 12);
    QImage image;
    if (!image.loadFromData(data, "CUR") || image.isNull())
        return false;
    cursor = QCursor(QPixmap::fromImage(image), std::min(hotX, image.width() - 1),
                     std::min(hotY, image.height() - 1));
    return true;
}
} // namespace

bool LoadCursorFile(const QString& file, QCursor& cursor) {
    if (file.isEmpty())
        return false;
    QString path = file;
    if (!path.contains(u'/') && !path.contains(u'\\'))
        path = Shell().BitmapDir + path;
    path = QString::fromStdString(platform::ResolveCase(path.toStdString()));
    // Pointers are set on every pane change; each file is read once per run. The cursors live
    // as long as the process: they must not be released after the application is gone.
    static auto& loaded = *new std::map<QString, QCursor>;
    if (auto it = loaded.find(path); it != loaded.end()) {
        cursor = it->second;
        return true;
    }
    if (!ReadCursor(path, cursor))
        return false;
    loaded.emplace(path, cursor);
    return true;
}

} // namespace tessaline::QW_MAIN

namespace tessaline::QW_ICON {

std::optional<QCursor> LoadCursorFile(const QString& path) {
    QCursor cursor;
    if (path.isEmpty() || !QW_MAIN::LoadCursorFile(path, cursor))
        return std::nullopt;
    return cursor;
}

} // namespace tessaline::QW_ICON
