// The autosave: a copy of the model at a fixed idle interval, under a dated name in a folder of
// its own, listed among the recent autosaves. The document itself is not touched.
#include "channel/CommandForm_requests.h"
#include "documents/Document.h"
#include "documents/DocumentsState.h"
#include "documents/MainWindow_docs.h"
#include "documents/qw_main_docs.h"
#include "shell/BackImageSetAside.h"
#include "shell/DBG_UTIL.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/environment.h"
#include "ui/QW_UICTL.h"
#include "view/EngineInterface.h"

#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>
#include <qtforms/rt_trap.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaline::QW_MAIN {

namespace {
constexpr int32_t kUserDataFolder = 1;
constexpr int32_t kLocalAppData = 0x1C;

QString SpecialFolder(int32_t id) {
    char buf[256] = {};
    if (Kxi_GetSpecialFolder(id, buf) != 0)
        return QString();
    buf[sizeof buf - 1] = '\0';
    return QString::fromUtf8(buf);
}

// The picture every autosave file begins with, written into the open file `fd`.
bool WriteAutoSavePicture(int fd) {
    QImage image(100, 63, QImage::Format_RGB888);
    image.fill(QColor(236, 240, 244));
    QPainter p(&image);
    p.setPen(QColor(90, 110, 140));
    p.drawRect(0, 0, 99, 62);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("AUTO"));
    p.end();
    QFile file;
    return file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle) &&
           image.save(&file, "BMP") && file.flush();
}

// A copy is written whole under a temporary name, ".自動保存_<stamp>.K3D.tmp", made and locked
// before its first byte, and renamed once to its own name, which no copy and no writer of
// another program holds: the first free second from the time the save began. The engine's save
// of that temporary has a temporary of its own, "..自動保存_<stamp>.K3D.tmp.tmp" and six
// characters (earlier versions saved to the copy's name itself, ".自動保存_<stamp>.K3D.tmp" and
// six characters). A lock held means its writer is still at work.
const QString kCopyStem = QStringLiteral("自動保存_");
QString CopyName(const QDateTime& stamp) {
    return kCopyStem + stamp.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".K3D");
}
QString ClaimName(const QString& copyName) {
    return u'.' + copyName + QStringLiteral(".tmp");
}
// How many seconds on from its start a save looks for a name of its own.
constexpr int kNameSeconds = 60;

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

// Removes `path` when it is this user's plain file and no live writer holds its lock.
bool RemoveUnlessHeld(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat held {};
    struct stat now {};
    // The name must still be the file locked: its writer may have renamed it meanwhile.
    const bool stale = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
                       held.st_uid == ::getuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                       ::lstat(path.constData(), &now) == 0 && SameFile(now, held) &&
                       ::unlink(path.constData()) == 0;
    ::close(fd);
    return stale;
}

// The temporary of one copy under way, locked from its making until it is renamed or removed.
class CopyUnderWay {
public:
    CopyUnderWay() = default;
    CopyUnderWay(const CopyUnderWay&) = delete;
    CopyUnderWay& operator=(const CopyUnderWay&) = delete;
    ~CopyUnderWay() { Drop(); }

    // Takes the temporary of the first second from `start` on whose copy is not there and
    // whose temporary no live writer holds; false when none could be made.
    bool Claim(const QString& folder, const QDateTime& start) {
        folder_ = folder;
        for (int s = 0; s < kNameSeconds; ++s) {
            const QString name = CopyName(start.addSecs(s));
            if (QFileInfo::exists(In(name)))
                continue;
            const QByteArray claim = QFile::encodeName(In(ClaimName(name)));
            for (int attempt = 0; attempt < 2; ++attempt) {
                fd_ = ::open(claim.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                             0600);
                if (fd_ >= 0 || errno != EEXIST || !RemoveUnlessHeld(claim))
                    break;
            }
            if (fd_ < 0)
                continue;
            struct stat mine {};
            struct stat now {};
            // Another program's start may have taken the new file for stale before the lock.
            if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd_, &mine) != 0 ||
                ::lstat(claim.constData(), &now) != 0 || !SameFile(mine, now)) {
                ::close(fd_);
                fd_ = -1;
                continue;
            }
            claim_ = claim;
            name_ = name;
            start_ = start.addSecs(s);
            return true;
        }
        return false;
    }
    int fd() const { return fd_; }
    const QByteArray& path() const { return claim_; }

    // Moves the written temporary to its copy's name, or to the next free one when another
    // copy took it meanwhile; the final path, or empty when it could not be moved.
    QString Publish() {
        for (int s = 0; s < kNameSeconds && !claim_.isEmpty(); ++s) {
            const QString target = In(s == 0 ? name_ : CopyName(start_.addSecs(s)));
            const QByteArray to = QFile::encodeName(target);
            int r = ::renameat2(AT_FDCWD, claim_.constData(), AT_FDCWD, to.constData(),
                                RENAME_NOREPLACE);
            if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
                // A file system without the exclusive rename: a new link fails just as well on
                // a name that is taken.
                r = ::link(claim_.constData(), to.constData());
                if (r == 0)
                    ::unlink(claim_.constData());
            }
            if (r == 0) {
                claim_.clear();
                Drop();
                return target;
            }
            if (errno != EEXIST)
                break;
        }
        return QString();
    }

private:
    QString folder_, name_;
    QDateTime start_;
    QByteArray claim_;
    int fd_ = -1;
    QString In(const QString& name) const { return QDir(folder_).filePath(name); }
    void Drop() {
        // Removed before its lock goes, so nobody sees it unlocked.
        if (!claim_.isEmpty())
            ::unlink(claim_.constData());
        claim_.clear();
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
};

struct WaitPointer {
    bool on = false;
    void Set() {
        if (!on && qApp) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            on = true;
        }
    }
    void Restore() {
        if (on) {
            QApplication::restoreOverrideCursor();
            on = false;
        }
    }
    ~WaitPointer() { Restore(); }
};
} // namespace

QDateTime detail::CurrentTime() {
    return Docs().Now ? Docs().Now() : QDateTime::currentDateTime();
}

QString AutoSaveFolder() {
    QString base = SpecialFolder(kUserDataFolder);
    if (base.isEmpty())
        base = SpecialFolder(kLocalAppData);
    if (base.isEmpty())
        return QString();
    return QDir(base).filePath(QStringLiteral("TESSALUXTEMP"));
}

namespace {
// One dated copy of the model in the autosave folder, listed among the autosaves; the document,
// its name and its modified flag stay as they are. False when no copy was written.
bool WriteAutoSaveCopy() {
    bool written = false;
    QW_UICTL::SetStatusMessage(QStringLiteral("自動保存中．．．しばらくお待ちください。"));
    WaitPointer pointer;
    pointer.Set();
    rt::TrapAndReport(
        [&] {
            const QDateTime now = detail::CurrentTime();
            const QString dateText = now.toString(QStringLiteral("yyyy/MM/dd"));
            const QString timeText = now.toString(QStringLiteral("HH:mm:ss"));
            const QString folder = AutoSaveFolder();
            if (folder.isEmpty())
                return;
            if (!QFileInfo(folder).isDir())
                QDir().mkpath(folder);
            if (!QFileInfo(folder).isDir())
                return;
            const QString comment =
                QStringLiteral("自動保存ファイル  (") + dateText + u' ' + timeText + u')';
            CopyUnderWay copy;
            if (!copy.Claim(folder, now) || !WriteAutoSavePicture(copy.fd()))
                throw rt::Error(75, QStringLiteral("Path/File access error"));
            const QByteArray file = copy.path();
            int32_t w = 0, h = 0, bits = 0, length = 0;
            Kxi_GetBmpSize(file.constData(), &w, &h, &bits, &length);
            CommandForm::SetSaveApp(0, 4);
            int32_t r = 0;
            {
                // The background goes aside first and comes back last, with the engine's own
                // messages as they were.
                const BackImageSetAside aside;
                const view::EngineMessagesSilenced silenced;
                r = Kxi_SaveFile(0, file.constData(), comment.toUtf8().constData(), length, 3);
            }
            // A failed save leaves no half file behind: the temporary goes with `copy`.
            const QString path = r == 0 ? copy.Publish() : QString();
            if (!path.isEmpty()) {
                written = true;
                AddRecentFile(true, path, now);
                RestartAutoSaveCount();
                pointer.Restore();
                QW_UICTL::SetStatusMessage(QStringLiteral("自動保存しました[") + dateText + u' ' +
                                           timeText + u']');
            }
        },
        [&](const rt::Error& e) {
            DBG_UTIL::Trace(QStringLiteral("自動保存に失敗(Kxb_AutoSave). Err.Number=") +
                            QString::number(e.Number()) + u':' + e.Description());
            QW_UICTL::SetStatusMessage(QStringLiteral("自動保存に失敗しました。エラー詳細.") +
                                       QString::number(e.Number()) + u':' + e.Description());
        });
    return written;
}
} // namespace

void Kxb_AutoSave() {
    if (Shell().EditFlag == 0 || !Shell().AutoSaveDue || Shell().BusyFlag == 1)
        return;
    WriteAutoSaveCopy();
}

bool WriteRecoveryCopy() {
    // A model emptied by the user is a change as well, as the quit's question knows.
    if (!MainWindow::HasChangesToLose())
        return false;
    return WriteAutoSaveCopy();
}

void RemoveStaleAutoSaveFiles(const QStringList& listed) {
    static const QRegularExpression kTemporary(
        QStringLiteral(R"(^(?:\.自動保存_\d{8}_\d{6}\.K3D\.tmp(?:[0-9A-Za-z]{6})?|)"
                       R"(\.\.自動保存_\d{8}_\d{6}\.K3D\.tmp\.tmp[0-9A-Za-z]{6})$)"));
    static const QRegularExpression kCopy(QStringLiteral(R"(^自動保存_\d{8}_\d{6}\.K3D$)"));
    const QString folder = AutoSaveFolder();
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*自動保存_*")},
                                             QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = dir.filePath(name);
        if (kTemporary.match(name).hasMatch()) {
            RemoveUnlessHeld(QFile::encodeName(path));
        } else if (kCopy.match(name).hasMatch() && !listed.contains(path)) {
            // A picture with no model behind it: what a save killed before its model was
            // written left under a copy's name.
            char title[64] = {}, comment[256] = {};
            if (QFileInfo(path).size() == 0 ||
                Kxi_GetFileComment(QFile::encodeName(path).constData(), 0, title, comment) ==
                    KX_ERR_NOT_MODEL)
                RemoveUnlessHeld(QFile::encodeName(path));
        }
    }
}

void AutoSaveIdleTick() {
    if (CountAutoSaveMinute())
        Kxb_AutoSave();
    if (auto* w = MainWindowForm::InstanceIfLoaded(); w && w->MainTimer)
        w->MainTimer->SetInterval(60000);
}

} // namespace tessaline::QW_MAIN
