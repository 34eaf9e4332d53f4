#include "materials/DownloadClass.h"

#include "materials/PaletteSpecial.h"
#include "shell/QW_FileInfo.h"

#include <qtforms/rt_msgbox.h>
#include <surfacer/surfacer.h>
#include <tlhttp/http.h>
#include <tlhttp/url.h>
#include <tlos/msgbox.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

namespace tessaline {

namespace {
const QString kFailed = QStringLiteral("ファイルを取得できませんでした。");

void Report(const QString& detail) {
    rt::MsgBox(kFailed + QStringLiteral("\n") + detail,
               platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

QString FolderOfKind(int16_t kind) {
    const int16_t special = kind == 1 ? 0 : (kind == 2 ? 1 : 2);
    return MainWindow::GetSpecialFolder(special, 0);
}
} // namespace

QString DownloadClass::SafeFileName(const QString& address) {
    const QUrl url(address);
    QString name;
    if (url.isValid() && url.scheme().size() > 1) {
        // The last segment as sent, then decoded: an encoded separator stays inside the name.
        const QString path = url.path(QUrl::FullyEncoded);
        name = QUrl::fromPercentEncoding(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toUtf8());
    } else {
        const qsizetype cut =
            std::max(address.lastIndexOf(QLatin1Char('/')), address.lastIndexOf(QLatin1Char('\\')));
        name = address.mid(cut + 1);
    }
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)))
        return {};
    return name;
}

bool DownloadClass::Execute(const QString& address, int16_t& kind, const QString& folder) {
    saved_.clear();
    fileNum_ = 0;
    DownloadRunning = true;
    struct Done {
        ~Done() { DownloadRunning = false; }
    } done;
    const QString name = SafeFileName(address);
    if (name.isEmpty()) {
        Report(QStringLiteral("ファイル名がありません。"));
        return false;
    }
    const int32_t fileKind = QW_FileInfo::GetFileKind(name);
    if (QW_FileInfo::IsImageKind(fileKind))
        kind = 2;
    else if (QW_FileInfo::IsColorKind(fileKind))
        kind = 1;
    else if (QW_FileInfo::IsModelKind(fileKind))
        kind = 3;
    const QString dir = folder.isEmpty() ? FolderOfKind(kind) : folder;
    if (dir.isEmpty() || QDir::isRelativePath(dir) || dir.startsWith(QLatin1String("/COLOR")) ||
        dir.startsWith(QLatin1String("/TEXTURE")) || dir.startsWith(QLatin1String("/PARTS")) ||
        !QDir().mkpath(dir)) {
        Report(dir);
        return false;
    }
    const QString target = QDir(dir).filePath(name);
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        tlhttp::Session session;
        tlhttp::Request request;
        request.url = address.toStdString();
        request.followRedirects = true;
        request.maxRedirects = 5;
        request.saveTo = target.toStdString();
        tlhttp::Response response;
        const tlhttp::Error error = session.Perform(request, response);
        if (error) {
            Report(QString::fromStdString(error.text));
            return false;
        }
        if (response.status < 200 || response.status >= 300 || !response.saved) {
            Report(QStringLiteral("HTTP %1").arg(response.status));
            return false;
        }
    } else {
        const QString source = scheme == QLatin1String("file") ? url.toLocalFile() : address;
        if (!QFileInfo(source).isFile()) {
            Report(source);
            return false;
        }
        if (QFileInfo(source).absoluteFilePath() != QFileInfo(target).absoluteFilePath()) {
            QFile::remove(target);
            if (!QFile::copy(source, target)) {
                Report(target);
                return false;
            }
        }
    }
    // A file named as an image must be one, or it is not kept (an error page, say).
    if (kind == 2 && fileKind != 3 && fileKind != 7 && !QImageReader(target).canRead()) {
        QFile::remove(target);
        Report(QStringLiteral("画像ではありません。"));
        return false;
    }
    saved_ = target;
    // A picture becomes a texture file of the same name; the fetched picture is not kept.
    if (fileKind == 2 || fileKind == 4 || fileKind == 5) {
        const QString texture = target.left(target.size() - QFileInfo(target).suffix().size()) +
                                QStringLiteral("ktb");
        const QByteArray from = target.toUtf8(), to = texture.toUtf8();
        if (VDSURFACER_CreateTexture(from.constData(), to.constData()) < 0) {
            QFile::remove(target);
            Report(QStringLiteral("画像ではありません。"));
            return false;
        }
        QFile::remove(target);
        saved_ = texture;
    }
    fileNum_ = 1;
    return true;
}

} // namespace tessaline
