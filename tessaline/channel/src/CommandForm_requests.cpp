// The local requests of the command channel, run on this program's engine while the suite's
// floor-plan program is not connected.
#include "channel/CommandForm_requests.h"
#include "channel/CommandForm.h"
#include "documents/Document.h"
#include "documents/HostkitShell.h"
#include "documents/MainWindow_docs.h"
#include "documents/qw_main_docs.h"
#include "parts/CurrentSelection.h"
#include "shell/DBG_UTIL.h"
#include "shell/MainWindowForm.h"
#include "shell/globals.h"
#include "shell/qw_main/redraw.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace tessaline::CommandForm {

namespace {
int32_t fileKind = -1;
bool dividFlg = true;
bool rebuildMode = false;

constexpr int32_t kSavingProduct = 10422;
constexpr int32_t kSavingApplication = 4;

void Warn(const QString& text) {
    rt::MsgBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION, AppProductName);
}

struct WindowDisabled {
    QWidget* w;
    WindowDisabled() : w(MainWindowForm::InstanceIfLoaded()) {
        if (w)
            w->setEnabled(false);
    }
    ~WindowDisabled() {
        if (w)
            w->setEnabled(true);
    }
};

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// The file's folder and the work folder on the loader's stack for the duration of one save.
struct SearchPathsFor {
    int32_t before;
    explicit SearchPathsFor(const QString& folder) : before(Kxi_GetSearchPathNum(0)) {
        Kxi_SetSearchPath(0, -1, Native(folder).constData());
        Kxi_SetSearchPath(0, -1, Native(QW_MAIN::TempWorkDir).constData());
    }
    ~SearchPathsFor() {
        while (Kxi_GetSearchPathNum(0) > before && before >= 0)
            if (Kxi_DeleteSearchPath(0, Kxi_GetSearchPathNum(0) - 1) != 0)
                break;
    }
};

// Temporary save files that a killed program left beside its target: ".~tvrsave_<pid>.tmp" and
// the atomic writer's "..~tvrsave_<pid>.tmp.tmp*" of it, whose process is gone.
void RemoveStaleSaveFiles(const QString& folder) {
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral(".~tvrsave_*.tmp"), QStringLiteral("..~tvrsave_*.tmp.tmp*")},
                      QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const qsizetype at = name.indexOf(QStringLiteral("~tvrsave_")) + 9;
        const qsizetype end = name.indexOf(QStringLiteral(".tmp"), at);
        bool ok = false;
        const int pid = name.mid(at, end - at).toInt(&ok);
        if (ok && pid > 0 && pid != ::getpid() &&
            !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)))
            QFile::remove(dir.filePath(name));
    }
}

void SetBlock(int32_t part, int32_t number, const void* data, int32_t size) {
    Kxi_SetExtendBlockDataEx(part, number, data, size);
}
} // namespace

void setFileKind(int32_t kind) {
    fileKind = kind;
}
int32_t getFileKind() {
    return fileKind;
}
// least form: no floor-plan dimension data is received yet. Owner: channel/, the floor-plan
// exchange.
void ClearDimensionData(int32_t) {}
void setDividFlg(bool flag) {
    dividFlg = flag;
}
bool getDividFlg() {
    return dividFlg;
}
void RebuildMode(bool on) {
    rebuildMode = on;
}
void ForceForegroundWindow(intptr_t) {
    if (auto* w = MainWindowForm::InstanceIfLoaded()) {
        w->raise();
        w->activateWindow();
    }
}

void SetSaveApp(int32_t part, int32_t code) {
    SetBlock(part, 300, &code, static_cast<int32_t>(sizeof code));
}

int32_t GetTextureNotfoundMsg(QString& fileName, QString& message) {
    char buf[1024] = {};
    Kxi_GetExtEnvString(KX_ENV_MISSING_FILE, buf);
    buf[sizeof buf - 1] = '\0';
    fileName = QString::fromUtf8(buf);
    DBG_UTIL::Trace(QStringLiteral("エラー処理：保存に失敗した参照ファイル：") + fileName);
    message = QStringLiteral("「") + fileName + QStringLiteral("」") + QChar(10) +
              QStringLiteral("が参照できない為、保存に失敗しました。");
    return 0;
}

void ShowCommandFrm() {
    m_CmdResult = true;
    m_CmdLastErr = 0;
    WindowDisabled disabled;
    switch (m_CmdType) {
    case 3:
        OpenFile3D();
        break;
    case 5:
        FileSave3D();
        break;
    default:
        m_CmdResult = false;
        // least form: the requests that need the suite's other programs (8 the save at exit,
        // 133, 135) answer failure. Owner: channel/, the exchange with the suite's programs.
        break;
    }
}

bool FileNew3D() {
    bool ok = true;
    WindowDisabled disabled;
    rt::TrapAndReport([] { MainWindow::FileNew(false); },
                      [&](const rt::Error&) {
                          ok = false;
                          Warn(QStringLiteral("新規作成処理に失敗しました。"));
                      });
    return ok;
}

bool FileZRDOpen3D(const QString&) {
    // least form: the floor-plan program is not connected, so nothing can open the document.
    // Owner: channel/, the floor-plan exchange.
    Warn(QStringLiteral("間取りファイルのオープンに失敗しました。"));
    return false;
}

void OpenFile3D() {
    const QString path = m_FilePath;
    m_CmdResult = false;
    if (!QFileInfo(path).isFile()) {
        Warn(u' ' + path + QStringLiteral("　が見つかりませんでした。"));
        return;
    }
    QW_UICTL::SetStatusMessage(QStringLiteral("データ読み込み中．．．しばらくお待ち下さい"));
    bool loaded = false;
    QString comment;
    rt::TrapAndReport(
        [&] {
            if (path.endsWith(QStringLiteral(".QWS"), Qt::CaseInsensitive)) {
                MainWindow::FileNew(true);
                loaded = Kxi_LoadScript(0, Native(path).constData(), 0) == 0;
                if (loaded) {
                    Kxi_ViewWholeOrthogonal(1);
                    Kxi_ViewWholePerspective(1, 0, 1.0f);
                }
                return;
            }
            // The whole file is checked before the scene changes, so a refused file leaves the
            // open model as it was until the reset below.
            int32_t w = 0, h = 0, bits = 0, length = 0;
            if (Kxi_GetBmpSize(Native(path).constData(), &w, &h, &bits, &length) != 0)
                length = 0;
            char title[64] = {}, text[256] = {};
            if (Kxi_GetFileComment(Native(path).constData(), length, title, text) != 0)
                return;
            MainWindow::FileNew(true);
            Kxi_ClearSearchPath(0);
            Kxi_SetSearchPath(0, -1, Native(QFileInfo(path).absolutePath()).constData());
            Kxi_SetSearchPath(0, -1, Native(QW_MAIN::TempWorkDir).constData());
            char buf[260] = {};
            int32_t option = 0;
            loaded = Kxi_LoadFile(-1, Native(path).constData(), buf, length, &option) == 0;
            buf[sizeof buf - 1] = '\0';
            comment = QString::fromUtf8(buf);
        },
        [&](const rt::Error&) { loaded = false; });
    if (!loaded) {
        Warn(QStringLiteral("OpenFile ファイルの読み込みに失敗しました。") + path);
        MainWindow::FileNew(false);
        QW_UICTL::SetStatusMessage(QString());
        return;
    }
    if (fileKind == 2) {
        Document::FilePath.clear();
        Document::Comment.clear();
    } else {
        Document::FilePath = QFileInfo(path).absoluteFilePath();
        Document::Comment = comment;
        QW_MAIN::AddRecentFile(false, Document::FilePath, QW_MAIN::detail::CurrentTime());
        QW_MAIN::BuildRecentFilesMenu();
    }
    EditFlag = 0;
    QW_MAIN::PartsLayerMode = 0;
    QW_UICTL::SetStatusMessage(QStringLiteral("読み込みが終了しました"));
    m_CmdResult = true;
}

void FileSave3D() {
    m_CmdResult = false;
    m_CmdLastErr = 1;
    MainWindow::DeleteFarPartsAndFarShape();
    const QString target = QFileInfo(m_FilePath).absoluteFilePath();
    const int32_t part = m_PartsIndex;
    const int16_t mode = m_FileSaveIndex;
    const QString folder = QFileInfo(target).absolutePath();
    // The model is written beside its target, so its texture paths are relative to the folder
    // it will live in and the final rename never crosses a file system.
    const QString temp = QDir(folder).filePath(QStringLiteral(".~tvrsave_%1.tmp").arg(::getpid()));
    RemoveStaleSaveFiles(folder);
    bool saved = false;
    rt::TrapAndReport(
        [&] {
            if (mode == 3)
                for (int32_t n : {321, 322, 323}) {
                    int32_t size = 0;
                    if (Kxi_GetPartsExtendBlockEx(part, n, &size) == 0 && size > 0) {
                        QByteArray data(size, '\0');
                        Kxi_GetPartsExtendBlockDataEx(part, n, data.data());
                        SetBlock(part, n, data.constData(), size);
                    }
                }
            const int32_t product = kSavingProduct;
            SetBlock(part, 4, &product, 4);
            SetSaveApp(part, kSavingApplication);
            const int32_t direction[2] = {0, 0};
            SetBlock(part, 301, direction, 8);
            const int32_t floorId = QW_MAIN::PartsLayerMode ? m_AllocateLayer : -1;
            SetBlock(part, 310, &floorId, 4);
            SearchPathsFor pathsDuringSave(folder);
            QFile::remove(temp);
            int32_t length = 0;
            if (QFileInfo::exists(m_BMPPath)) {
                if (!QFile::copy(m_BMPPath, temp))
                    return;
                int32_t w = 0, h = 0, bits = 0;
                if (Kxi_GetBmpSize(Native(temp).constData(), &w, &h, &bits, &length) != 0)
                    length = 0;
            }
            int32_t previous = 0;
            Kxi_GetExtEnv(14, &previous);
            Kxi_SetExtEnv(14, m_ForceFileSave ? 0 : 1);
            const int32_t r = Kxi_SaveFile(part, Native(temp).constData(),
                                           m_FileComment.toUtf8().constData(), length, 3);
            Kxi_SetExtEnv(14, previous);
            if (r == KX_ERR_MISSING_FILE) {
                m_CmdLastErr = 400;
                return;
            }
            if (r != 0)
                return;
            if (!m_PNGPath.isEmpty() && QFileInfo::exists(m_PNGPath))
                Hostkit::HKIT_SetPNGThumbImage(temp, m_PNGPath);
            if (::rename(Native(temp).constData(), Native(target).constData()) != 0) {
                const int e = errno;
                if (e == ENOSPC || e == EXDEV)
                    m_CmdLastErr = 300;
                else if (e == EACCES || e == EPERM || e == EROFS || e == EISDIR) {
                    m_CmdLastErr = 301;
                    Warn(QStringLiteral("FileSave 上書きファイルの削除に失敗しました。") +
                         QChar(10) + QStringLiteral("別のファイル名で保存してみてください。"));
                }
                return;
            }
            saved = true;
        },
        [&](const rt::Error&) { saved = false; });
    QFile::remove(temp);
    if (!saved) {
        m_HistryWrite = true;
        m_FileSaveIndex = 0;
        return;
    }
    m_CmdLastErr = 0;
    m_CmdResult = true;
    if (mode != 2 && mode != 3) {
        Document::FilePath = target;
        Document::Comment = m_FileComment;
    }
    if (m_HistryWrite) {
        QW_MAIN::AddRecentFile(false, target, QW_MAIN::detail::CurrentTime());
        QW_MAIN::BuildRecentFilesMenu();
    }
    m_HistryWrite = true;
    m_FileSaveIndex = 0;
}

} // namespace tessaline::CommandForm
