#include "materials/DownloadClass.h"

#include "materials/MaterialsState.h"
#include "materials/PaletteFolders.h"
#include "shell/HostkitImports.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_FileInfo.h"
#include "shell/QW_UTIL.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>
#include <kxinet/kxinet.h>
#include <qtforms/rt_msgbox.h>
#include <surfacer/surfacer.h>
#include <tlos/atomic_file.h>
#include <tlos/dynlib.h>
#include <tlos/msgbox.h>
#include <tlos/name_order.h>
#include <unlha32/unlha32.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <sys/statvfs.h>

#include <cmath>
#include <cstring>
#include <string>

namespace tessaline {

namespace {
// The archive library's line for a member it left out because it would land outside.
constexpr const char* kSkippedLine = "skipped, outside the folder: ";

bool UnsafeName(const QString& name) {
    return name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
           name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
           name.contains(QChar(0));
}

// The palette kind whose folder takes files of that kind: 1 colours, 2 textures, 3 parts.
int16_t PaletteKindOf(int32_t fileKind) {
    if (QW_FileInfo::IsColorKind(fileKind))
        return 1;
    if (QW_FileInfo::IsImageKind(fileKind))
        return 2;
    if (QW_FileInfo::IsModelKind(fileKind))
        return 3;
    return 0;
}

int32_t KindOfFile(const QString& path) {
    const int32_t kind = QW_FileInfo::GetFileKind(path);
    return QFileInfo::exists(path) ? QW_FileInfo::RefineMaterialKind(kind, path) : kind;
}

QString FolderOfKind(int16_t kind) {
    const int16_t special = kind == 1 ? 0 : (kind == 2 ? 1 : 2);
    return MainWindow::GetSpecialFolder(special, 0);
}

// Copies (or moves) a file over the destination in one replacement: a copy that fails half way
// leaves the file that was there.
bool PlaceFile(const QString& from, const QString& to, bool move) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    platform::AtomicFile out(QFile::encodeName(to).toStdString());
    if (!out.ok())
        return false;
    char block[64 * 1024];
    for (;;) {
        const qint64 n = source.read(block, sizeof block);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (!out.Write(block, static_cast<size_t>(n)))
            return false;
    }
    if (!out.Commit())
        return false;
    source.close();
    if (move)
        QFile::remove(from);
    return true;
}

// A file named as a picture must be one, or it is not kept (an error page, say).
bool PictureIsSound(const QString& path) {
    const int32_t kind = QW_FileInfo::GetFileKind(path);
    if (!QW_FileInfo::IsPictureKind(kind))
        return true;
    return QImageReader(path).canRead();
}

// A BMP, JPEG or GIF picture becomes a texture file of the same name, in lower case; the picture
// goes whatever the outcome. Other files stay as they are.
bool ConvertImageToTexture(QString& path) {
    if (!QW_FileInfo::IsPictureKind(QW_FileInfo::GetFileKind(path)))
        return true;
    const QFileInfo info(path);
    const QString texture = info.dir().filePath(info.completeBaseName().toLower() +
                                                QStringLiteral(".ktb"));
    const QByteArray from = QFile::encodeName(path), to = QFile::encodeName(texture);
    const int32_t made = VDSURFACER_CreateTexture(from.constData(), to.constData());
    QFile::remove(path);
    if (made < 0) {
        path.clear();
        return false;
    }
    path = texture;
    return true;
}

// The URL coding library's two helpers, on the whole text.
QString UrlDecoded(const QString& text) {
    const QByteArray in = text.toUtf8();
    QByteArray out(in.size() + 1, '\0');
    const int32_t n = Kxi_UrlDecode(in.constData(), out.data(), int32_t(out.size()));
    return n < 0 ? QString() : QString::fromUtf8(out.constData(), n);
}
QString LocalNameFromUrl(const QString& url) {
    const QByteArray in = url.toUtf8();
    QByteArray out(in.size() + 1, '\0');
    const int32_t n = Kxi_GetLocalNameFromURL(in.constData(), out.data(), int32_t(out.size()));
    return n < 0 ? QString() : QString::fromUtf8(out.constData(), n);
}

bool LocalAddress(const QString& address) {
    return address.left(3).contains(QLatin1Char('\\')) || address.startsWith(QLatin1Char('/')) ||
           address.left(4).compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
}

bool CheckTargetFolder(const QString& folder) {
    if (folder.isEmpty())
        return true;
    bool ok = true;
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY)) {
        rt::MsgBox(QStringLiteral("CD-ROMドライブにはコピーできません"), platform::MB_OK,
                   QStringLiteral("確認"));
        ok = false;
    }
    // The folder's own write bits, as the read-only attribute is the folder's, not the user's.
    const QFileInfo info(folder);
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner)) {
        rt::MsgBox(QStringLiteral("読み取り専用フォルダにはコピーできません"), platform::MB_OK,
                   QStringLiteral("確認"));
        ok = false;
    }
    return ok;
}

QString WorkBase() {
    const QString base = Shell().TempWorkDir.isEmpty() ? QDir::tempPath() : Shell().TempWorkDir;
    QDir().mkpath(base);
    return base;
}

// The placed file written once more from a copy kept as "~dlfile.tmp" in the work folder, which
// stays there until the next download's refresh takes it away. The copy goes back over the file
// in one replacement, so the file is never missing on the way.
void RefreshPlacedFile(const QString& placed) {
    const QString scratch = QDir(WorkBase()).filePath(QStringLiteral("~dlfile.tmp"));
    QFile::remove(scratch);
    if (QFileInfo(placed).isFile() && PlaceFile(placed, scratch, false))
        PlaceFile(scratch, placed, false);
}

struct Unlha32 {
    int (*run)(void*, const char*, char*, uint32_t) = nullptr;
    int (*check)(const char*, int) = nullptr;
};

const Unlha32& ArchiveLibrary() {
    static const Unlha32 lib = [] {
        Unlha32 l;
        if (platform::HMODULE h = platform::LoadLibrary("UNLHA32.dll")) {
            l.run = platform::GetProc<decltype(l.run)>(h, "Unlha");
            l.check = platform::GetProc<decltype(l.check)>(h, "UnlhaCheckArchive");
        }
        return l;
    }();
    return lib;
}
} // namespace

namespace DownloadSettings {
int32_t GetAutoDownload() {
    const int32_t key = Kxi_RegOpenKey("Environment");
    int32_t on = 0;
    QW_UTIL::GetRegLong(key, QStringLiteral("AutoDownload"), on, 0);
    Kxi_RegCloseKey(key);
    return on;
}
void SetAutoDownload(int32_t on) {
    const int32_t key = Kxi_RegOpenKey("Environment");
    QW_UTIL::SetRegLong(key, QStringLiteral("AutoDownload"), on);
    Kxi_RegCloseKey(key);
}
} // namespace DownloadSettings

QString DownloadClass::DestinationPath(int16_t kind, const QString& folder, const QString& name) {
    const QString file = QFileInfo(name).fileName();
    const int16_t palette = PaletteKindOf(KindOfFile(name));
    if (palette == 0 || UnsafeName(file))
        return {};
    if (!folder.isEmpty() && palette == kind)
        return QDir(folder).filePath(file);
    const QString own = FolderOfKind(palette);
    // The user's folders lie under the data folder; without one there is nowhere to put files.
    if (own.isEmpty() || QDir::isRelativePath(own) || !QDir().mkpath(own))
        return {};
    return QDir(own).filePath(file);
}

bool DownloadClass::Execute(const QString& address, int16_t& kind, const QString& folder) {
    saved_.clear();
    fileNum_ = 0;
    Materials().DownloadRunning = true;
    struct Done {
        ~Done() { Materials().DownloadRunning = false; }
    } done;
    // Only what a palette can take is fetched, by the address's own extension: a self-extracting
    // archive, or a kind with a palette folder (a DXF drawing or a SketchUp model is imported,
    // never kept among the parts).
    const bool archive = QW_UTIL::GetLowerExtension(address) == QLatin1String(".exe");
    if (!archive && !QW_FileInfo::IsKindAccepted(QW_FileInfo::GetFileKind(address),
                                                 QW_FileInfo::TargetAny))
        return false;
    if (!CheckTargetFolder(folder))
        return false;
    const bool ok = LocalAddress(address) ? CopyLocalFile(address, kind, folder)
                                          : DownloadFile(address, kind, folder);
    if (ok && !saved_.isEmpty())
        if (const int16_t placed = PaletteKindOf(KindOfFile(saved_)); placed != 0)
            kind = placed;
    return ok;
}

bool DownloadClass::CopyLocalFile(const QString& address, int16_t kind, const QString& folder) {
    // The name after the last separator, percent-decoded; a decoded name that would leave the
    // folder is no name.
    const qsizetype cut =
        std::max(address.lastIndexOf(QLatin1Char('/')), address.lastIndexOf(QLatin1Char('\\')));
    const QString name = UrlDecoded(cut < 0 ? QString() : address.mid(cut + 1));
    if (UnsafeName(name))
        return false;
    const bool fileUrl = address.left(4).compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
    const QString source = fileUrl ? LocalNameFromUrl(address) : address;
    if (!QFileInfo(source).isFile())
        return false;
    QString target = DestinationPath(kind, folder, QFileInfo(source).dir().filePath(name));
    if (target.isEmpty())
        return false;
    if (QFileInfo(source).absoluteFilePath() != QFileInfo(target).absoluteFilePath() &&
        !PlaceFile(source, target, false))
        return false;
    if (!PictureIsSound(target)) {
        QFile::remove(target);
        return false;
    }
    if (!ConvertImageToTexture(target))
        return false;
    fileNum_ = 1;
    saved_ = target;
    return true;
}

bool DownloadClass::DownloadFile(const QString& address, int16_t kind, const QString& folder) {
    // Each request works in a fresh folder of its own, removed when it ends, so nothing of an
    // earlier download or archive is taken for this one.
    QTemporaryDir work(QDir(WorkBase()).filePath(QStringLiteral("~dl-XXXXXX")));
    if (!work.isValid())
        return false;
    static auto download = HOSTKIT_FN(DownloadProgressDoModal);
    if (!download)
        return false;
    int32_t autoStart = DownloadSettings::GetAutoDownload();
    QWidget* owner = MainWindowForm::InstanceIfLoaded();
    int32_t x = 0, y = 0;
    if (owner) {
        // The window's centre on the screen, rounded to the nearer pixel (a half to the even).
        const QRect r = owner->frameGeometry();
        x = static_cast<int32_t>(std::nearbyint(r.width() / 2.0 + r.left()));
        y = static_cast<int32_t>(std::nearbyint(r.height() / 2.0 + r.top()));
    }
    std::string got;
    const QByteArray url = address.toUtf8(), into = QFile::encodeName(work.path());
    // The dialog shows what went wrong itself.
    if (download(owner, x, y, "ダウンロード", url.constData(), into.constData(), &got,
                 &autoStart) == 0)
        return false;
    DownloadSettings::SetAutoDownload(autoStart);
    // The file keeps the name the address gave it, as sent (an escape in it stays one).
    const QString stored = QString::fromUtf8(got.c_str());
    if (UnsafeName(stored))
        return false;
    const QString downloaded = QDir(work.path()).filePath(stored);
    QString path;
    if (stored.endsWith(QLatin1String("exe"), Qt::CaseInsensitive)) {
        const int32_t moved = ExtractArchive(kind, downloaded, folder, work.path(), path);
        if (moved < 0)
            return false;
        fileNum_ = moved;
    } else {
        path = DestinationPath(kind, folder, downloaded);
        if (path.isEmpty())
            return false;
        if (!PictureIsSound(downloaded))
            return false;
        if (!PlaceFile(downloaded, path, true))
            return false;
        fileNum_ = 1;
    }
    // The single file, or the last file an archive placed, becomes a texture when it is a
    // picture; an archive whose files had no folder places nothing and still succeeds.
    if (!ConvertImageToTexture(path)) {
        fileNum_ = 0;
        return false;
    }
    saved_ = path;
    RefreshPlacedFile(path);
    return true;
}

int32_t DownloadClass::ExtractArchive(int16_t kind, const QString& archive, const QString& folder,
                                      const QString& work, QString& last) {
    const Unlha32& lib = ArchiveLibrary();
    if (!lib.run || !lib.check)
        return -1;
    // The archive goes under a name of our own, so no character of the address reaches the
    // library's command line.
    const QString own = QDir(work).filePath(QStringLiteral("archive.exe"));
    if (!QFile::rename(archive, own) ||
        lib.check(QFile::encodeName(own).constData(), 1 | UNLHA_CHECK_SKIP_UNSAFE) == 0)
        return -1;
    const QString into = QDir(work).filePath(QStringLiteral("~lzhfiles"));
    QDir().mkpath(into);
    // A member that would land outside the folder is left out, never written; the rest come.
    const QByteArray command = QStringLiteral("e \"%1\" \"%2/\" -jyco0 -n1 -s")
                                   .arg(QDir::toNativeSeparators(own), into)
                                   .toUtf8();
    char output[2048] = {};
    if (lib.run(nullptr, command.constData(), output, sizeof output) != 0)
        return -1;
    const QString log = QString::fromUtf8(output);
    QStringList refused;
    for (const QString& line : log.split(u'\n'))
        if (line.startsWith(QLatin1String(kSkippedLine)))
            refused << line.mid(int(std::strlen(kSkippedLine)));
    if (!refused.isEmpty())
        rt::MsgBox(QStringLiteral("書庫の中に展開先の外を指すファイルがあったため、次のファイルは"
                                  "展開しませんでした。\n") +
                       refused.join(u'\n'),
                   platform::MB_OK | platform::MB_ICONEXCLAMATION);
    // Every file with a folder of its kind goes there as it is; the others stay behind. `last`
    // is the last one placed.
    int32_t count = 0;
    last.clear();
    QStringList names = QDir(into).entryList(QDir::Files | QDir::NoSymLinks, QDir::NoSort);
    platform::SortFolderNames(names);
    for (const QString& name : names) {
        const QString from = QDir(into).filePath(name);
        const QString target = DestinationPath(kind, folder, from);
        if (target.isEmpty() || !PlaceFile(from, target, true))
            continue;
        last = target;
        ++count;
    }
    return count;
}

} // namespace tessaline
