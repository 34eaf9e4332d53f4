// The local requests of the command channel, run on this program's engine while the suite's
// floor-plan program is not connected.
#include "channel/CommandForm_requests.h"
#include "channel/CommandForm_lights.h"
#include "channel/CommandForm_nwid.h"
#include "ui/UiState.h"
#include "view/MainWindow_section.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_pending.h"
#include "shell/MainWindow_state.h"
#include "lighting/LIT_MAIN.h"
#include "parts/ActionView.h"
#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "channel/ChannelRequests.h"
#include "shell/AppInfo.h"
#include "shell/BackImageSetAside.h"
#include "view/MainWindow_viewcmds.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "shell/DBG_UTIL.h"
#include "shell/HostkitImports.h"
#include "shell/MainWindowForm.h"
#include "shell/globals.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/QW_UICTL_modes.h"
#include "parts/PartsLayers.h"
#include "view/MainWindow_view.h"

#include <kx3d/kx3d.h>
#include "channel/AppState.h"
#include "shell/ShellState.h"
#include "view/ViewState.h"
#include "channel/ChannelState.h"
#include "parts/PartsState.h"
#include <relaybus/relaybus.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/atomic_file.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaline::CommandForm {

struct RequestValues {
    int32_t fileKind = -1;
    // The floor plan asked for the structure parts to be divided (a new document: true).
    bool m_StructDivide = true;
};

namespace {
RequestValues& Requests() {
    return Made(Channel().CommandRequests);
}

constexpr int32_t kSavingProduct = 10422;

void Warn(const QString& text) {
    rt::MsgBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION, Shell().AppProductName);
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

// The file's folder and then the work folder lead the loader's stack for one load or save; the
// folders the start put there stay behind them and are all that is left afterwards.
struct SearchPathsFor {
    explicit SearchPathsFor(const QString& folder) {
        Kxi_SetSearchPath(0, 0, Native(folder).constData());
        Kxi_SetSearchPath(0, 0, Native(Shell().TempWorkDir).constData());
    }
    ~SearchPathsFor() {
        Kxi_DeleteSearchPath(0, 0);
        Kxi_DeleteSearchPath(0, 0);
    }
};
} // namespace

// A save writes ".~tvrsave_<pid>.tmp" beside its target and renames it into place; the atomic
// writer's own temporary of it is "..~tvrsave_<pid>.tmp.tmp" and six characters.
void RemoveStaleSaveFiles(const QString& folder) {
    static const QRegularExpression kSaveTemporary(QStringLiteral(
        R"(^(?:\.~tvrsave_(\d{1,9})\.tmp|\.\.~tvrsave_(\d{1,9})\.tmp\.tmp[0-9A-Za-z]{6})$)"));
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("*~tvrsave_*")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = kSaveTemporary.match(name);
        if (!m.hasMatch())
            continue;
        const pid_t pid = (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toInt();
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat st {};
        if (pid <= 0 || pid == ::getpid() || (::kill(pid, 0) == 0 || errno != ESRCH) ||
            ::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())
            continue;
        ::unlink(path.constData());
    }
}

void setFileKind(int32_t kind) {
    Requests().fileKind = kind;
}
int32_t getFileKind() {
    return Requests().fileKind;
}
void setDividFlg(bool flag) {
    Requests().m_StructDivide = flag;
}
bool getDividFlg() {
    return Requests().m_StructDivide;
}
std::vector<QWidget*> OwnedWindows(const QWidget* owner) {
    std::vector<QWidget*> owned;
    std::vector<const QWidget*> owners{owner};
    // Each pass takes the windows whose owner was taken before, so owners come first.
    for (size_t next = 0; next < owners.size(); ++next)
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != owner && top->isVisible() && top->parentWidget() &&
                top->parentWidget()->window() == owners[next] &&
                std::find(owned.begin(), owned.end(), top) == owned.end()) {
                owned.push_back(top);
                owners.push_back(top);
            }
    return owned;
}

void ForceForegroundWindow(intptr_t) {
    auto* w = MainWindowForm::InstanceIfLoaded();
    if (!w)
        return;
    w->raise();
    // A raised window goes above its dialogs unless a window manager keeps them over it: the
    // channel's answer to a dialog's request would hide the dialog that waits for it.
    for (QWidget* o : OwnedWindows(w))
        o->raise();
    // The question that waits for an answer stays on top whoever owns it: a library's dialog
    // made without an owner in this program would otherwise go under the raised window, where
    // no click reaches it.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) {
        modal->raise();
        modal->activateWindow();
    } else {
        w->activateWindow();
    }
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

// The new document is made when the floor-plan program has cleared its plan too (the finished
// answer to 114), or at once when it is not running.
bool FileNew3D() {
    Channel().m_ErrorTitle = QStringLiteral("新規作成処理に失敗しました。");
    BeginUserRequest();
    MainWindow::ResetSunnyPalette(0);
    if (App().IsTessaform())
        MainWindow::OutputRange_Reset();
    // What the last plan print kept (its scale, its document's name) was the last model's.
    if (channel::OutputRequestsTable().ResetOrthoPrintSettings)
        channel::OutputRequestsTable().ResetOrthoPrintSettings();
    Channel().m_CmdType = 114;
    if (!GetModuleDisabled(kPeerVidivi)) {
        Channel().m_CmdSender = kPeerVidivi;
        Channel().m_WaitCommand = 1001;
        MakeClearAllCommand(QStringLiteral("3DFile new"), 0);
        bool sent = false;
        SendBuiltCommand(kPeerVidivi, 114, sent);
        return true;
    }
    bool ok = true;
    rt::TrapAndReport([] { FinishedProcess(kPeerVidivi, 0); },
                      [&](const rt::Error&) {
                          ok = false;
                          EndUserRequest();
                          SetIdle();
                          Warn(Channel().m_ErrorTitle);
                      });
    return ok;
}

bool FileZRDOpen3D(const QString& path) {
    Channel().m_ErrorTitle = QStringLiteral("間取りファイルのオープンに失敗しました。");
    // Only the floor-plan program reads its documents.
    if (GetModuleDisabled(kPeerVidivi)) {
        Warn(Channel().m_ErrorTitle);
        return false;
    }
    BeginUserRequest();
    MakeCommand(103, 0);
    int32_t show = 0, x = 0, y = 0, width = 0, height = 0;
    GetWinPlace(show, x, y, width, height);
    MakeWndPlace(show, x, y, width, height, 1);
    MakeString(path);
    // The floor-plan program opens it, clears this program's data (114) and then builds (105).
    Channel().m_CmdSender = kPeerVidivi;
    Channel().m_CmdType = 103;
    Channel().m_WaitCommand = 114;
    bool sent = false;
    SendBuiltCommand(kPeerVidivi, 103, sent);
    return sent;
}

bool IsScriptPath(const QString& path) {
    return path.right(4).toUpper() == QLatin1String(".QWS");
}

bool OpenFile(const QString& path) {
    DBG_UTIL::Trace(QStringLiteral("OpenFile 開始"));
    if (!QFileInfo(path).isFile()) {
        ErrorProc(u' ' + path + QStringLiteral("　が見つかりませんでした。"));
        return false;
    }
    bool loaded = false;
    QString comment;
    int32_t option = 0;
    const bool script = IsScriptPath(path);
    rt::TrapAndReport(
        [&] {
            if (script) {
                // A script is loaded into the scene as it stands.
                loaded = channel::DocumentRequestsTable().Mai_OpenScript &&
                         channel::DocumentRequestsTable().Mai_OpenScript(path, -1) == 0;
                if (loaded) {
                    Kxi_ViewWholeOrthogonal(0);
                    Kxi_ViewWholePerspective(0, 0, 1.0f);
                }
                return;
            }
            if (channel::DocumentRequestsTable().FileNew)
                channel::DocumentRequestsTable().FileNew(true);
            const SearchPathsFor pathsDuringLoad(CutDirectory(QFileInfo(path).absoluteFilePath()));
            // A model saved without a picture has no thumbnail to skip: it opens all the same.
            int32_t w = 0, h = 0, bits = 0, length = 0;
            if (Kxi_GetBmpSize(Native(path).constData(), &w, &h, &bits, &length) != 0)
                length = 0;
            char title[64] = {}, text[256] = {};
            if (Kxi_GetFileComment(Native(path).constData(), length, title, text) != 0)
                return;
            // The scene hidden and unlit while the window's state starts again, then shown for
            // the model that comes, in an emptied work folder.
            Kxi_SetPartsDisp(0, 0);
            Kxi_OffAllLights();
            if (channel::DocumentRequestsTable().Mai_Initialize)
                channel::DocumentRequestsTable().Mai_Initialize(1);
            QW_MAIN::RedrawAllViews();
            Kxi_SetPartsDisp(0, 1);
            if (channel::DocumentRequestsTable().Mai_CleanupTempDir)
                channel::DocumentRequestsTable().Mai_CleanupTempDir();
            char buf[260] = {};
            loaded = Kxi_LoadFile(-1, Native(path).constData(), buf, length, &option) == 0;
            buf[sizeof buf - 1] = '\0';
            comment = QString::fromUtf8(buf);
            if (loaded) {
                // A picture the model keeps becomes the background again; without one the last
                // stays, and is recorded as it is shown, so an undo of the next background
                // choice comes back to it.
                QW_MAIN::UseModelBackground();
                // The walk round the house was made for the empty document the open started
                // from.
                QW_UICTL::DeleteLocusPath();
                QW_UICTL::CreateLocusPath(0);
            }
        },
        [&](const rt::Error&) { loaded = false; });
    if (!loaded) {
        ErrorProc(QStringLiteral("OpenFile ファイルの読み込みに失敗しました。") + path);
        // A refused load is a failed open: an empty document, never half a model, and nothing
        // of the model that is gone left selected or offered to the edit commands.
        if (channel::DocumentRequestsTable().FileNew)
            channel::DocumentRequestsTable().FileNew(false);
        PRT_ALOC::ClearSelection();
        QW_UICTL::SetCommandMode(CommandMode::Idle);
        QW_UICTL::SetStatusMessage(QString());
        QW_MAIN::RedrawAllViews();
        return false;
    }
    RebuildMode(false);
    // Whatever the window was doing belonged to the model that is gone.
    QW_UICTL::SetCommandMode(CommandMode::Idle);
    // An open of kind 2 or 4 leaves the document's path and comment as they stand: for a model
    // the new document of the open has emptied them, a script joins the document that is there.
    const bool listed = Requests().fileKind != 2 && Requests().fileKind != 4;
    if (listed && !path.endsWith(QStringLiteral(".d3u"), Qt::CaseInsensitive)) {
        // A ".d3u" model never becomes the document: it opens into the new, unnamed one, so
        // that a save asks for a name instead of writing over the file that was open before.
        SetFilePath(QFileInfo(path).absoluteFilePath());
        SetComment(comment);
    }
    // Whatever the kind of open, the option is the opened file's: a script has none.
    Channel().m_FileSaveOption = script ? 0 : option;
    // An opened model is as it was saved; a script adds to the model that was there, which has
    // changed by it and is still to be saved.
    if (!script)
        MarkUnmodified();
    if (Parts().TreeWindowOpen == -1)
        if (Lev_WindowForm* tree = Lev_WindowForm::InstanceIfLoaded()) {
            tree->Kxb_FormInit();
            const auto& sel = CurrentSelection();
            LEV_PRT::MarkCurrentLevelNodes(sel.LevelPart, sel.SelectedPart);
        }
    if (FindWizardIndex(2, -1) != -1) {
        QW_MAIN::SetPartsLayerMode(1);
        ReloadNWIDs(-1);
    } else {
        QW_MAIN::SetPartsLayerMode(0);
    }
    // The opened model's materials are what a material change goes back to, and its floors
    // and layers are what the controls list.
    Kxi_SetOrgMaterial();
    QW_UICTL::ClearFloorTabs();
    QW_UICTL::RefreshLayerCombo();
    QW_UICTL::SelectAllocateLayer(CurrentSelection().LayerPart);
    if (channel::PaletteRequestsTable().ResetNaviItemFlags)
        channel::PaletteRequestsTable().ResetNaviItemFlags();
    MainWindow::SetDirection(GetSaveDirection());
    MainWindow::SetFileProduct(GetSaveProduct());
    // Files older than version 13 predate the ids, so theirs must not reach the floor plan. A
    // script reads no model file: the parts of the model it joins keep what their file said.
    if (!script)
        Channel().m_OldFileRebuild = Kxi_GetLastFileVersion() < 13;
    if (listed) {
        if (channel::DocumentRequestsTable().AddRecentFile)
            channel::DocumentRequestsTable().AddRecentFile(false,
                                                           QFileInfo(path).absoluteFilePath());
        if (channel::DocumentRequestsTable().BuildRecentFilesMenu)
            channel::DocumentRequestsTable().BuildRecentFilesMenu();
    }
    // The parts' mid-way motion poses show from the start.
    ActionView::SwitchActionView(-1, 0, true);
    DBG_UTIL::Trace(QStringLiteral("OpenFile 終了"));
    return true;
}

bool OpenFile3D(const QString& path) {
    // The window waits with the wait pointer until the open ends here, or until the floor plan
    // has taken the model and the window is handed back.
    BeginUserRequest();
    PRT_ALOC::ClearSelection();
    QW_UICTL::SetStatusMessage(QStringLiteral("データ読み込み中．．．しばらくお待ち下さい"));
    Channel().m_CmdSender = kPeerVidivi;
    Channel().m_WaitCommand = 1001;
    StepProgress(1);
    QW_MAIN::SetRedrawLocked(true);
    const bool result = OpenFile(path);
    // The opened model's part lights follow whether it keeps a floor plan.
    LIT_MAIN::UpdatePartsLightStatus();
    int32_t top = -1;
    LIT_MAIN::RefreshPartsLights(top, true);
    QW_MAIN::SetRedrawLocked(false);
    RebuildMode(false);
    StepProgress(1);
    GetWinPlace(Channel().m_WpShow, Channel().m_WpX, Channel().m_WpY, Channel().m_WpWidth, Channel().m_WpHeight);
    if (GetModuleDisabled(kPeerVidivi)) {
        if (result) {
            // A setback display that a save took along goes, as after an open through the
            // floor plan, where its finished answer removes it.
            DeleteOldSetback();
            QW_UICTL::SetStatusMessage(QStringLiteral("読み込みが終了しました"));
            SetIdle();
            Channel().m_WpActive = 1;
        }
        // The open model, or the empty one a failed open left: the lock above kept either from
        // the panes until now.
        QW_MAIN::RedrawAllViews();
    } else if (result) {
        if (!SendVidiviData()) {
            MakeClearAllCommand(QStringLiteral("3DOpenFile not find vidivi"), 0);
            bool sent = false;
            SendBuiltCommand(kPeerVidivi, 114, sent);
            Channel().m_WpActive = 1;
            // A plan part without its plan data is no floor plan any more.
            if (const int32_t plan = FindWizardIndex(2, -1); plan >= 0) {
                Kxi_ClearWizardPartsID(plan);
                Kxi_ClearWizard(plan);
            }
            QW_UICTL::SetStatusMessage(QStringLiteral("読み込み完了"));
            if (channel::PaletteRequestsTable().Pal_ChangePalette)
                channel::PaletteRequestsTable().Pal_ChangePalette(PaletteRequest::Parts);
            QW_MAIN::RedrawAllViews();
        }
    } else {
        QW_UICTL::SetStatusMessage(QStringLiteral("読み込みに失敗しました"));
        if (channel::DocumentRequestsTable().FileNew)
            channel::DocumentRequestsTable().FileNew(false);
        MakeClearAllCommand(QStringLiteral("3DOpenFile Open Err"), 0);
        bool sent = false;
        SendBuiltCommand(kPeerVidivi, 114, sent);
        Channel().m_WpActive = 1;
        QW_MAIN::RedrawAllViews();
    }
    StepProgress(1);
    if (GetModuleDisabled(kPeerVidivi)) {
        // Whatever ended the request, the processing form does not outlive it.
        if (IsFormLoaded())
            SetIdle();
        EndUserRequest();
    }
    return result;
}

bool SendVidiviData() {
    if (FindWizardIndex(2, -1) == -1)
        return false;
    int32_t size = 0;
    QByteArray data;
    if (GetVidiviData(-1, size, data) != 0 || size <= 0)
        return false;
    MakeCommand(104, 0);
    int32_t show = 0, active = 0;
    if (GetSaveApp() == 2) {
        show = Channel().m_WpShow;
        active = 1;
        Channel().m_WpActive = 0;
        Channel().m_WpShow = 0;
        Channel().m_OldFileRebuild = false;
        MainWindow::SetFileProduct(kSavingProduct);
    } else {
        Channel().m_WpActive = 1;
    }
    MakeWndPlace(show, Channel().m_WpX, Channel().m_WpY, Channel().m_WpWidth, Channel().m_WpHeight, active);
    MakeVidivi(data.constData(), size);
    AddNWIDTable();
    MakeString(GetLastFileComment());
    MakeString(Shell().FilePath);
    bool sent = false;
    SendBuiltCommand(kPeerVidivi, 104, sent);
    return true;
}

bool FileSave3D(int32_t PartIndex, const QString& SaveFilePath, const QString& FileComment,
                const QString& BMPPath) {
    DBG_UTIL::TraceSection(QStringLiteral("ファイル保存(FileSave3D) 開始"));
    const int32_t plan = GetModuleDisabled(kPeerVidivi) ? -1 : FindWizardIndex(2, -1);
    DBG_UTIL::Trace(QStringLiteral("保存 no=") + QString::number(plan));
    bool ok = true;
    if ((PartIndex != 0 && PartIndex != -1) || plan == -1 || Channel().m_FileSaveIndex == 7) {
        DBG_UTIL::Trace(QStringLiteral("連携なし保存 開始"));
        StepProgress(2);
        const int32_t err = FileSave(SaveFilePath, 4, FileComment, BMPPath, PartIndex, false,
                                     Channel().m_ForceFileSave);
        DBG_UTIL::Trace(err == 0 ? QStringLiteral("FileSave成功") : QStringLiteral("FileSave失敗"));
        Channel().m_CmdResult = err == 0;
        Channel().m_CmdLastErr = err;
        ok = err == 0;
        StepProgress(2);
        if (auto* w = MainWindowForm::InstanceIfLoaded())
            w->setEnabled(true);
        StepProgress(3);
        SetIdle();
        DBG_UTIL::Trace(QStringLiteral("連携なし保存 終了"));
    } else {
        DBG_UTIL::Trace(QStringLiteral("連携あり保存 開始"));
        if (channel::DocumentRequestsTable().DeleteFarPartsAndFarShape)
            channel::DocumentRequestsTable().DeleteFarPartsAndFarShape();
        DBG_UTIL::Trace(QStringLiteral("遠くにあるパーツとシェイプを削除 終了"));
        Channel().m_PartsIndex = PartIndex;
        Channel().m_FilePath = SaveFilePath;
        Channel().m_FileComment = FileComment;
        Channel().m_BMPPath = BMPPath;
        Channel().m_CmdSender = kPeerVidivi;
        Channel().m_WaitCommand = 2;
        SendChangedParts(PartIndex);
        DBG_UTIL::Trace(QStringLiteral("チェンジパーツ送信用汎用処理 終了"));
        StepProgress(1);
        DBG_UTIL::Trace(QStringLiteral("連携あり保存 終了"));
    }
    DBG_UTIL::TraceSection(QStringLiteral("ファイル保存(FileSave3D) 終了"));
    return ok;
}

void FileSave3D() {
    Channel().m_CmdResult = FileSave3D(Channel().m_PartsIndex, Channel().m_FilePath, Channel().m_FileComment, Channel().m_BMPPath);
}

namespace {
// The picture a save was handed is used up by it, once the model is in place or cannot be.
void RemoveWorkPicture(const QString& workPath, const QString& target) {
    if (!workPath.isEmpty() && QFileInfo(workPath).absoluteFilePath() != target &&
        QFileInfo(workPath).isFile())
        QFile::remove(workPath);
}
} // namespace

int32_t FileSave(const QString& fullpath, int32_t SaveApp, const QString& comment,
                 const QString& workPath, int32_t part, bool noRecord, bool force) {
    Channel().m_CmdLastErr = 1;
    // The file keeps the clipping from before a section view, not the section's; the view
    // stays frozen until the save has ended, whichever way it ends.
    struct SectionFrozen {
        const bool on;
        explicit SectionFrozen(bool freeze) : on(freeze) {
            if (on)
                MainWindow::SectionViewStop();
        }
        ~SectionFrozen() {
            if (on)
                MainWindow::SectionViewReleaseStop();
        }
    } const frozen(Channel().m_FileSaveIndex != 7);
    const int16_t mode = Channel().m_FileSaveIndex;
    // Saves of kinds 2 and 3 go where, and with the comment, their request set.
    const bool windowSave = mode == 2 || mode == 3;
    const QString target =
        QFileInfo(windowSave ? Channel().m_FilePath : fullpath).absoluteFilePath();
    const QString m_BMPPath = workPath;
    const QString m_FileComment = windowSave ? Channel().m_FileComment : comment;
    const bool m_ForceFileSave = force;
    const QString folder = QFileInfo(target).absolutePath();
    // The model is written beside its target, so its texture paths are relative to the folder
    // it will live in and the final rename never crosses a file system.
    const QString temp = QDir(folder).filePath(QStringLiteral(".~tvrsave_%1.tmp").arg(::getpid()));
    RemoveStaleSaveFiles(folder);
    bool saved = false;
    rt::TrapAndReport(
        [&] {
            // A part saved as a file of its own takes its attribute blocks into the file's head,
            // where a later load finds them.
            if (mode == 3)
                if (static auto copyToHead = HOSTKIT_FN(copyExPartsInfoToHeadEx); copyToHead)
                    for (int32_t n : {321, 322, 323})
                        copyToHead(part, n);
            SetSaveProduct(part, kSavingProduct);
            SetSaveApp(part, SaveApp);
            SetSaveDirection(part, MainWindow::GetDirection());
            // The floor is kept by its floor-plan id, by which the next open looks it up; the
            // layer's part index would name some other part by then.
            int32_t floor = -1;
            if (!Ui().PartsLayerMode || Channel().m_AllocateLayer < 0 ||
                !GetNWizID(Channel().m_AllocateLayer, floor))
                floor = -1;
            SetSaveFloorNWID(floor, 0);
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
            // The file keeps the plan's faces whole; the division is only for the lighting shown
            // here.
            if (channel::DocumentRequestsTable().DividePlanParts)
                channel::DocumentRequestsTable().DividePlanParts(0);
            int32_t previous = 0, r = 0;
            Kxi_GetExtEnv(14, &previous);
            {
                const BackImageSetAside aside(Channel().m_FileSaveIndex != 7);
                Kxi_SetExtEnv(14, m_ForceFileSave ? 0 : 1);
                r = Kxi_SaveFile(part, Native(temp).constData(), m_FileComment.toUtf8().constData(),
                                 length, 3);
            }
            Kxi_SetExtEnv(14, previous);
            if (r == 0 && !Channel().m_PNGPath.isEmpty() &&
                QFileInfo::exists(Channel().m_PNGPath) &&
                channel::DocumentRequestsTable().HKIT_SetPNGThumbImage)
                channel::DocumentRequestsTable().HKIT_SetPNGThumbImage(temp, Channel().m_PNGPath);
            if (channel::DocumentRequestsTable().DividePlanParts)
                channel::DocumentRequestsTable().DividePlanParts(-1);
            if (r == KX_ERR_MISSING_FILE) {
                Channel().m_CmdLastErr = 400;
                return;
            }
            if (r != 0)
                return;
            // What could not be deleted is not replaced either: a read-only file, or a folder
            // where the model should go.
            const QFileInfo existing(target);
            if (existing.exists() &&
                (existing.isDir() || platform::IsReadOnlyFile(Native(target).toStdString()))) {
                // The channel's report: logged, shown only while the window is in front (not
                // over the floor plan that asked for the save), and the request ends.
                RemoveWorkPicture(m_BMPPath, target);
                ErrorProc(QString::fromLocal8Bit(std::strerror(existing.isDir() ? EISDIR : EACCES)) +
                          QStringLiteral("FileSave 上書きファイルの削除に失敗しました。") + QChar(10) +
                          QStringLiteral("別のファイル名で保存してみてください。"));
                return;
            }
            if (::rename(Native(temp).constData(), Native(target).constData()) != 0) {
                const int e = errno;
                if (e == ENOSPC || e == EXDEV)
                    Channel().m_CmdLastErr = 300;
                else if (e == EACCES || e == EPERM || e == EROFS)
                    Channel().m_CmdLastErr = 301;
                return;
            }
            saved = true;
        },
        [&](const rt::Error&) { saved = false; });
    QFile::remove(temp);
    if (!saved) {
        // The switches of this save go with it: a kind or a "no history" left over from a
        // failed save would change the user's next ordinary save.
        Channel().m_HistryWrite = true;
        Channel().m_FileSaveIndex = 0;
        return Channel().m_CmdLastErr;
    }
    Channel().m_CmdLastErr = 0;
    RemoveWorkPicture(m_BMPPath, target);
    if (!noRecord && !windowSave) {
        SetFilePath(target);
        SetComment(m_FileComment);
    }
    if (Channel().m_HistryWrite && channel::DocumentRequestsTable().AddRecentFile)
        channel::DocumentRequestsTable().AddRecentFile(false, target);
    Channel().m_HistryWrite = true;
    if (channel::DocumentRequestsTable().BuildRecentFilesMenu)
        channel::DocumentRequestsTable().BuildRecentFilesMenu();
    Channel().m_FileSaveIndex = 0;
    return 0;
}

void SetSaveRequest(int16_t saveIndex, int32_t part, const QString& path, const QString& comment,
                    int32_t layer, const QString& picture) {
    CommandFormRequestsValues& r = Channel();
    r.m_FileSaveIndex = saveIndex;
    r.m_PartsIndex = part;
    r.m_FilePath = path;
    r.m_FileComment = comment;
    r.m_AllocateLayer = layer;
    r.m_BMPPath = picture;
    r.m_FileSaveOption = 0;
}

void ForgetFileSaveOption() {
    Channel().m_FileSaveOption = 0;
}

void SetHistoryWrite(bool write) {
    Channel().m_HistryWrite = write;
}

void SetForceFileSave(bool force) {
    Channel().m_ForceFileSave = force;
}

void SetSaveThumbnail(const QString& png) {
    Channel().m_PNGPath = png;
}

} // namespace tessaline::CommandForm

template <>
void tessaline::StateDeleter<tessaline::CommandForm::RequestValues>::operator()(
    tessaline::CommandForm::RequestValues* p) const {
    delete p;
}
