// The commands of the suite's programs, the finished replies that continue this program's own
// requests, the deferred local requests, and the channel's end.
#include "channel/CommandForm.h"
#include "channel/ChannelRequests.h"
#include "channel/CommandForm_board.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_pending.h"
#include "channel/CommandForm_requests.h"
#include "channel/PartsrecImports.h"

#include "shell/DBG_UTIL.h"
#include "shell/QW_REG.h"
#include "shell/QW_WIZ.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_state.h"
#include "shell/globals.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"
#include "ui/QW_UICTL.h"
#include "shell/qw_main/settings.h"
#include "view/MainWindow_view.h"

#include <kx3d/kx3d.h>
#include <relaybus/relaybus.h>

#include "channel/ChannelState.h"
#include "channel/CommandForm_checks.h"
#include "channel/CommandForm_furniture.h"
#include "lighting/LIT_MAIN.h"
#include "parts/PRT_ALOC.h"
#include "shell/AppInfo.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewPanes.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/Form.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

namespace tessaline::CommandForm {

void StartTermTimer();

void MakeClearAllCommand(const QString& reason, int32_t parameter) {
    MakeCommand(114, parameter);
    MakeString(QStringLiteral("MDCC_CLEARALLDATA"));
    MakeString(reason);
}

namespace {

// A common value as the room id it carries, rounded as the floor plan's integers are; a value
// no 32-bit id can be (not a number, or beyond the range) names no room.
int32_t RoomIdOfCommon(double value) {
    const double id = std::nearbyint(value);
    if (!std::isfinite(id) || id < double(INT32_MIN) || id > double(INT32_MAX))
        return 0;
    return static_cast<int32_t>(id);
}

void Answer(int32_t target, int32_t result) {
    MakeCommand(1001, result);
    bool sent = false;
    SendBuiltCommand(target, 1001, sent);
}

void SendClearAll(const QString& reason) {
    MakeClearAllCommand(reason, 0);
    bool sent = false;
    SendBuiltCommand(kPeerVidivi, 114, sent);
}

// The batch exterior change goes to the floor-plan program, which answers with the shapes (134).
void SendExteriorChange(const QString& path, bool& sent) {
    MakeCommand(133, 0);
    MakeString(path);
    SendBuiltCommand(kPeerVidivi, 133, sent);
    StepProgress(1);
}

// The close asks the floor-plan program to end its session; it may save first (108).
void SendSessionEnd() {
    MakeCommand(121, 0);
    bool sent = false;
    SendBuiltCommand(kPeerVidivi, 121, sent);
}

void DisableMainWhenLoaded() {
    if (QWidget* w = MainWindowForm::InstanceIfLoaded(); w && Channel().m_MainLoaded)
        w->setEnabled(false);
}

void LockedRedraw(const std::function<void()>& work) {
    QW_MAIN::SetRedrawLocked(true);
    QW_MAIN::UpdateViewClipSizes();
    work();
    QW_MAIN::SetRedrawLocked(false);
    QW_MAIN::RedrawAllViews();
}

// The end of an open through the floor-plan program: its answer carries the styles, the
// structure division and the dimension records; the window is readied for the opened house.
// `fileOpen` is the open the floor plan asked for (103), whose window may still be hidden.
void FinishOpen(bool fileOpen) {
    QString exterior, interior;
    if (ReadString(exterior))
        setExteriorPath(exterior);
    if (ReadString(interior))
        setInteriorPath(interior);
    double division = 0;
    if (ReadCommon(division))
        setDividFlg(division != 0);
    if (channel::DocumentRequestsTable().DividePlanParts)
        channel::DocumentRequestsTable().DividePlanParts(-1);
    ReadAllDimensionData();
    QW_MAIN::ApplyWallDisplayMode(true);
    DeleteOldSetback();
    StepProgress(1);
    QW_UICTL::SetStatusMessage(QStringLiteral("読み込みが終了しました"));
    if (QGuiApplication::instance())
        QGuiApplication::restoreOverrideCursor();
    MainWindow::ResetSunnyPalette(-1);
    if (channel::OutputRequestsTable().ResetOrthoPrintSettings)
        channel::OutputRequestsTable().ResetOrthoPrintSettings();
    Channel().m_CmdResult = true;
    LockedRedraw([fileOpen] {
        SetIdle();
        ShowNaviAndResize(true);
        if (Kxi_GetWizardPartsNumEx(2) > 0 && (!fileOpen || Channel().m_MainActive) &&
            channel::PaletteRequestsTable().SelectInteriorNaviOnOpen)
            channel::PaletteRequestsTable().SelectInteriorNaviOnOpen();
        if (App().IsTessaform())
            MainWindow::OutputRange_Reset();
    });
    // The open the floor plan asked for brings a hidden window back: a warning kept while it
    // was away shows now. The window's own open was in front all along and shows nothing.
    if (fileOpen)
        MainWindow::DelayDispMessage(QString());
    QueryLightPartsTable(-1);
}

} // namespace

int32_t OpenKindOfPath(QString& path) {
    static const struct {
        const char16_t* marker;
        int32_t kind;
        const char16_t* trace;
    } markers[] = {{u"*ABENDAUTOFILE*", 4, u"異常時ファイル：自動保存ファイルを読み込み"},
                   {u"*ABENDMANUFILE*", 3, u"異常時ファイル：手動保存ファイルを読み込み"}};
    for (const auto& m : markers) {
        const QString marker = QString::fromUtf16(m.marker);
        if (path.contains(marker, Qt::CaseInsensitive)) {
            path = path.right(path.size() - marker.size());
            DBG_UTIL::Trace(QString::fromUtf16(m.trace) + path);
            return m.kind;
        }
    }
    DBG_UTIL::Trace(QStringLiteral("正常ファイル：") + path);
    return 1;
}

namespace {

void Cmd103() {
    DBG_UTIL::TraceSection(QStringLiteral("ファイルオープン(_FILEOPEN)の開始"));
    ReadWndPlace();
    QString path;
    ReadString(path);
    DBG_UTIL::Trace(QStringLiteral("ウィンドウ状態更新・ファイルパス取得終了：") + path);
    const int32_t kind = OpenKindOfPath(path);
    setFileKind(kind);
    // A path that was only a marker names no file: the open fails like any missing file.
    const bool opened = !path.isEmpty() && OpenFile(path);
    if (opened) {
        DBG_UTIL::Trace(QStringLiteral("ファイルオープンに成功"));
        if (kind == 4 || kind == 2) {
            SetFilePath(QString());
            SetComment(QString());
            setFileKind(1);
        }
        channel::StartupRequestsTable().InitMainWindow(FindWizardIndex(2, -1) != -1);
        if (GetModuleDisabled(kPeerVidivi)) {
            Answer(Channel().m_CmdSender, 0);
            QW_UICTL::SetStatusMessage(QStringLiteral("読み込みが終了しました"));
            SetIdle();
        } else {
            Channel().m_WaitCommand = 1001;
            if (!SendVidiviData()) {
                SendClearAll(QStringLiteral("MDCC_FILEOPEN not found vidivi"));
                Channel().m_WpActive = 1;
                const int32_t plan = FindWizardIndex(2, -1);
                if (plan >= 0) {
                    Kxi_ClearWizardPartsID(plan);
                    Kxi_ClearWizard(plan);
                }
            }
        }
        // The opened model's part lights follow whether it keeps a floor plan, whether or not
        // the floor-plan program is there to take it.
        LIT_MAIN::UpdatePartsLightStatus();
        int32_t top = -1;
        LIT_MAIN::RefreshPartsLights(top, true);
    } else {
        DBG_UTIL::Trace(QStringLiteral("ファイルオープンに失敗"));
        ClearWndPlace();
        Answer(Channel().m_CmdSender, 1);
        SetIdle();
    }
    DBG_UTIL::TraceSection(QStringLiteral("ファイルオープン(_FILEOPEN)の終了"));
}

// The answer goes to the program that asked for the save, which need not be the one whose
// request is running (the exit save waits for the floor plan's save).
void CmdSave(int32_t command, int32_t sender) {
    DBG_UTIL::TraceSection(QStringLiteral("保存(_FILESAVE)の開始"));
    ProcScript(-1);
    if (Channel().m_ScriptRefused) {
        // The report has ended the request: the file keeps what it held, since the model lacks
        // what the floor plan meant to save, and the floor plan hears that the save failed.
        Channel().m_CmdResult = false;
        Channel().m_CmdLastErr = 1;
        Answer(sender, 1);
        DBG_UTIL::TraceSection(QStringLiteral("保存(_FILESAVE)の終了"));
        return;
    }
    ReadVidivi(-1);
    ReadString(Channel().m_FilePath);
    Channel().m_FileSaveOption =
        Channel().m_FilePath != Shell().FilePath ? 3 : Channel().m_FileSaveOption;
    ReadString(Channel().m_FileComment);
    double north = 0;
    if (ReadCommon(north))
        MainWindow::SetDirection(north);
    Channel().m_BMPPath = Shell().TempWorkDir + QStringLiteral("/~Thumbnail.tmp");
    // A buffer without a picture must not save the picture an earlier save left there.
    QFile::remove(Channel().m_BMPPath);
    ReadImageToFile(Channel().m_BMPPath);
    // The styles the floor plan saves with become the house's; its division flag is not taken.
    QString exterior, interior;
    if (ReadString(exterior))
        setExteriorPath(exterior);
    if (ReadString(interior))
        setInteriorPath(interior);
    double division = 0;
    ReadCommon(division);
    DBG_UTIL::Trace(QStringLiteral("躯体の分割を取得終了 flg=") + QString::number(getDividFlg()));
    double history = 1.0;
    ReadCommon(history);
    const QString keptPath = Shell().FilePath, keptComment = Shell().Comment;
    Channel().m_HistryWrite = history != 0;
    DBG_UTIL::Trace(QStringLiteral("保存履歴反映設定取得終了 flg=") + QString::number(history));
    const int32_t result = FileSave(Channel().m_FilePath, 2, Channel().m_FileComment, Channel().m_BMPPath, 0, false,
                                    command == 136);
    if (history == 0) {
        SetFilePath(keptPath);
        SetComment(keptComment);
    }
    if (result != 0) {
        Channel().m_CmdResult = false;
        Channel().m_CmdLastErr = result;
    }
    MakeCommand(1001, result);
    if (result == 400) {
        QString file, message;
        GetTextureNotfoundMsg(file, message);
        MakeString(message);
    }
    bool sent = false;
    SendBuiltCommand(sender, 1001, sent);
    if (Channel().m_CmdType == 8)
        Channel().m_WaitCommand = 1001;
    else
        SetIdle();
    DBG_UTIL::TraceSection(QStringLiteral("保存(_FILESAVE)の終了"));
}

void Cmd116(int32_t sender) {
    StepProgress(1);
    QByteArray request;
    int32_t size = 0;
    // A buffer without a request still gets its answer, the responder's to no request at all:
    // the floor plan waits for it.
    uint8_t* req =
        ReadPartsRecord(request, size) ? reinterpret_cast<uint8_t*>(request.data()) : nullptr;
    TRZ3DInfoResponder_BeginRecord();
    TRZ3DInfoResponder_ParseRequestData(&req);
    TRZ3DInfoResponder_ResponseProcessing();
    TRZ3DInfoResponder_EndRecord();
    uint8_t* response = nullptr;
    MakeCommand(117, 0);
    if (TRZ3DInfoResponder_GetRecordData(&response) >= 0 && response) {
        int32_t length = 0;
        std::memcpy(&length, response, 4);
        MakePartsrec(response, length);
        TRZ3DInfoResponder_ReleaseRecordData(response);
    }
    bool sent = false;
    SendBuiltCommand(sender, 117, sent);
    StepProgress(1);
}

// The snapshot is saved the way the floor-plan program expects to find a house in it: a model
// with neither a plan nor a house gets a stand-in house part for the save only, so the user's
// model never keeps it.
void Cmd119(int32_t sender) {
    DBG_UTIL::TraceSection(QStringLiteral("ファイル保存(_FILESAVESNAPSHOT)の開始"));
    constexpr int32_t kHouseId = 0x10000009;
    int32_t house = -1, walls = -1;
    FindPlanWallsChild(Kxi_GetTopPartsIndex(), walls);
    if (FindWizardIndex(2, -1) == -1 && walls == -1) {
        house = Kxi_CreateChildParts(Kxi_GetTopPartsIndex());
        if (house >= 0) {
            Kxi_SetPartsName(house, "家");
            Kxi_SetWorkPartsID(house, kHouseId, 0);
            SetNWizID(house, kHouseId);
        }
    }
    ReadVidivi(-1);
    ReadString(Channel().m_FilePath);
    Channel().m_FileSaveOption =
        Channel().m_FilePath != Shell().FilePath ? 3 : Channel().m_FileSaveOption;
    ReadString(Channel().m_FileComment);
    Channel().m_BMPPath = Shell().TempWorkDir + QStringLiteral("/~Thumbnail.tmp");
    QFile::remove(Channel().m_BMPPath);
    ReadImageToFile(Channel().m_BMPPath);
    const int32_t result = FileSave(Channel().m_FilePath, 2, Channel().m_FileComment, Channel().m_BMPPath, 0, true, true);
    DBG_UTIL::Trace(QStringLiteral("FileSaveの終了 ret=") + QString::number(result));
    MakeCommand(1001, result);
    if (result != 0) {
        Channel().m_CmdResult = false;
        Channel().m_CmdLastErr = result;
    }
    if (house >= 0) {
        Kxi_ClearWizardPartsID(house);
        Kxi_ClearWizard(house);
        Kxi_DeleteParts(house);
    }
    bool sent = false;
    SendBuiltCommand(sender, 1001, sent);
    SetIdle();
    DBG_UTIL::TraceSection(QStringLiteral("ファイル保存(_FILESAVESNAPSHOT)の終了"));
}

// The floor-plan program's board request: the house is built from its script for the board
// pictures only, so the plan data the model keeps (or a placeholder when it keeps none) is set
// aside and put back over whatever the build left.
void Cmd112(int32_t sender) {
    DBG_UTIL::TraceSection(QStringLiteral("プレゼンボード出力の開始"));
    int32_t size = 0;
    QByteArray plan;
    bool kept = false;
    if (FindWizardIndex(2, -1) == -1) {
        MakeDummyVidivi(size, plan, kept);
        DBG_UTIL::Trace(QStringLiteral("間取りダミー作成"));
    } else {
        kept = GetVidiviData(-1, size, plan) == 0 && size > 0;
        DBG_UTIL::Trace(QStringLiteral("間取り情報退避"));
    }
    ProcScript(-1);
    if (Channel().m_ScriptRefused) {
        // The request ended with the report and the model is as it was: no placeholder plan
        // on a model that has no house, and no pictures of a house that was not built.
        Answer(sender, 1);
        DBG_UTIL::TraceSection(QStringLiteral("プレゼンボード出力の終了"));
        return;
    }
    if (kept) {
        SetVidiviData(-1, size, plan.constData());
        DBG_UTIL::Trace(QStringLiteral("間取り情報復帰終了"));
    }
    double north = 0;
    if (ReadCommon(north))
        MainWindow::SetDirection(north);
    QString folder;
    ReadString(folder);
    ReadAllDimensionData();
    ResetOutputView();
    if (channel::OutputRequestsTable().XQVOutput)
        channel::OutputRequestsTable().XQVOutput(folder, 0, 0, 0, 0, -1);
    Channel().m_WaitCommand = 1001;
    MakeCommand(128, 0);
    MakeTextureTable();
    bool sent = false;
    SendBuiltCommand(sender, 128, sent);
    DBG_UTIL::TraceSection(QStringLiteral("プレゼンボード出力の終了"));
}

// Build from the floor plan: the script, the floor-plan data, the north, the light parts, the
// styles, the structure division and the dimension records, then the window refreshed and the
// undo history started afresh for the new model.
void Cmd105(int32_t sender, int32_t param) {
    DBG_UTIL::TraceSection(QStringLiteral("立体化(_FILE3D)の開始"));
    Undo().SetEnabled(false);
    QW_MAIN::SetRedrawLocked(true);
    QW_MAIN::UpdateViewClipSizes();
    ReadWndPlace();
    ProcScript(-1);
    if (Channel().m_ScriptRefused) {
        // The request has ended; the floor plan hears that the build failed.
        Undo().SetEnabled(true);
        QW_MAIN::SetRedrawLocked(false);
        Answer(sender, 1);
        QW_MAIN::RedrawAllViews();
        DBG_UTIL::TraceSection(QStringLiteral("立体化(_FILE3D)の終了"));
        return;
    }
    ReadVidivi(-1);
    double north = 0;
    if (ReadCommon(north))
        MainWindow::SetDirection(north);
    ProcLightParts();
    QString exterior, interior;
    if (ReadString(exterior))
        setExteriorPath(exterior);
    if (ReadString(interior))
        setInteriorPath(interior);
    if (Channel().m_BuildKind == kBuildNormal)
        ApplyInteriorStyle(Channel().m_InteriorPath, -1);
    double division = 0;
    if (ReadCommon(division)) {
        setDividFlg(division != 0);
        DBG_UTIL::Trace(division != 0 ? QStringLiteral("躯体の分割は有効")
                                      : QStringLiteral("躯体の分割は無効"));
    }
    ReadAllDimensionData();
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("ExchangeInfo");
    int32_t turn = 0;
    if (Kxi_RegGetValueLong(key, "3DTurn", &turn) != 0)
        turn = 0;
    Kxi_RegCloseKey(key);
    const bool resetView = !(RebuildMode() && turn == 0);
    RefreshAfterBuild(resetView);
    ShowNaviAndResize(resetView);
    if (channel::PaletteRequestsTable().RefreshNaviImages)
        channel::PaletteRequestsTable().RefreshNaviImages();
    // A new house: no view the user moved by hand stands against the navigation any more.
    NaviInfo().SetNaviViewChanged(false);
    if (channel::PaletteRequestsTable().ReloadUsedColorList)
        channel::PaletteRequestsTable().ReloadUsedColorList();
    if ((param & 1) != 0)
        MarkModified();
    else
        MarkUnmodified();
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    SetIdle();
    if (MainWindow::Controls().ViewBar.Exists(7))
        MainWindow::Controls().ViewBar(7).setVisible(false);
    if (channel::PaletteRequestsTable().LayoutNaviButtons)
        channel::PaletteRequestsTable().LayoutNaviButtons();
    if (Channel().m_BuildKind != kBuildParts && channel::DocumentRequestsTable().DividePlanParts)
        channel::DocumentRequestsTable().DividePlanParts(-1);
    QW_MAIN::ApplyWallDisplayMode(true);
    AppState::Initialize(0);
    Undo().SetEnabled(true);
    Undo().Clear();
    QW_UICTL::UpdateUndoMenus();
    Answer(sender, 0);
    QW_MAIN::SetRedrawLocked(false);
    if (channel::PaletteRequestsTable().SelectNaviByCommand)
        channel::PaletteRequestsTable().SelectNaviByCommand(QStringLiteral("CHCK_INTR"),
                                                            QStringLiteral("内観確認"), -1, -1);
    // The old house's pictures go before the panes are drawn again.
    view::ClearVisiblePanes();
    QW_MAIN::RedrawAllViews();
    MainWindow::DelayDispMessage(QString());
    DBG_UTIL::TraceSection(QStringLiteral("立体化(_FILE3D)の終了"));
}

} // namespace

void CmdProcess(int32_t command, int32_t sender, int32_t param) {
    switch (command) {
    case 102:
        Channel().m_FileSaveOption = 3;
        ReadWndPlace();
        if (channel::DocumentRequestsTable().FileNew)
            channel::DocumentRequestsTable().FileNew(false);
        if (GetModuleDisabled(kPeerVidivi)) {
            Channel().m_CmdType = 102;
            FinishedProcess(kPeerVidivi, 0);
        } else {
            Channel().m_WaitCommand = 1001;
            SendClearAll(QStringLiteral("MDCC_FILENEW"));
        }
        break;
    case 103:
        Cmd103();
        break;
    case 106: {
        ReadWndPlace();
        Channel().m_WaitCommand = 1001;
        MakeCommand(120, 0);
        int32_t size = 0;
        QByteArray data;
        if (GetVidiviData(-1, size, data) == 0 && size > 0)
            MakeVidivi(data.constData(), size);
        AddNWIDTable();
        MakeString(GetLastFileComment());
        MakeString(Shell().FilePath);
        bool sent = false;
        SendBuiltCommand(kPeerVidivi, 120, sent);
        break;
    }
    case 108:
    case 136:
        CmdSave(command, sender);
        break;
    case 109:
        ReadWndPlace();
        Channel().m_WaitCommand = 1001;
        SendClearAll(QStringLiteral("MDCC_INVOKEWIZARD"));
        break;
    case 111: {
        DBG_UTIL::TraceSection(
            QStringLiteral("間取りデータの受信及びk3d保存の実行(_FILESENDVIDIVI)の開始"));
        StepProgress(1);
        ReadVidivi(-1);
        const int32_t result = FileSave(Channel().m_FilePath, 4, Channel().m_FileComment, Channel().m_BMPPath, 0, false,
                                        Channel().m_ForceFileSave);
        DBG_UTIL::Trace(QStringLiteral("FileSaveの終了 ret=") + QString::number(result));
        if (result != 0) {
            Channel().m_CmdResult = false;
            Channel().m_CmdLastErr = result;
        }
        StepProgress(1);
        Answer(sender, result);
        ActivateMain(1);
        SetIdle();
        DBG_UTIL::TraceSection(QStringLiteral("間取りデータ(_FILESENDVIDIVI)の終了"));
        break;
    }
    case 112:
        Cmd112(sender);
        break;
    case 114:
        DBG_UTIL::TraceSection(QStringLiteral("データクリア(_CLEARALLDATA)の開始"));
        if (param != 0) {
            ErrorProc(QStringLiteral("CmdProcess MDCC_CLEARALLDATAが失敗で返されました。送信元：") +
                      QString::number(sender));
        } else {
            if (channel::DocumentRequestsTable().FileNew)
                channel::DocumentRequestsTable().FileNew(false);
            Channel().m_FileSaveOption = 3;
            Answer(sender, 0);
            if (Channel().m_CmdType == 103)
                ActivateMain(0);
            SetIdle();
        }
        DBG_UTIL::TraceSection(QStringLiteral("データクリア(_CLEARALLDATA)の終了"));
        break;
    case 116:
        Cmd116(sender);
        break;
    case 119:
        Cmd119(sender);
        break;
    case 121:
        channel::StartupRequestsTable().EndSession();
        Answer(kPeerVidivi, 0);
        StartTermTimer();
        DisableMainWhenLoaded();
        break;
    case 127:
        ProcLightParts();
        Answer(sender, 0);
        QW_MAIN::RedrawAllViews();
        SetIdle();
        break;
    case 130:
        Answer(sender, 0);
        SetIdle();
        ProcInteriorCheckImage();
        break;
    case 132: {
        Answer(sender, 0);
        SetIdle();
        double room = 0;
        ReadCommon(room);
        Object().InsideRoomCheckFinished.Raise(RoomIdOfCommon(room));
        break;
    }
    case 105:
        Cmd105(sender, param);
        break;
    case 134:
        StepProgress(1);
        ProcShapeReplace(-1);
        StepProgress(1);
        Answer(sender, 0);
        SetIdle();
        break;
    case 139:
        Answer(sender, 0);
        SetIdle();
        ProcFurnitureCheck();
        break;
    case 141:
        MainWindow::Mai_ForceEditCancel();
        ExecVidivi(0);
        break;
    case 1000:
        StartTermTimer();
        DisableMainWhenLoaded();
        break;
    case 1001:
        FinishedProcess(sender, param);
        break;
    default:
        break;
    }
}

namespace {
// The menu program hears how the open went; the window is readied either way.
void FinishFileOpen(int32_t result) {
    DBG_UTIL::TraceSection(QStringLiteral("ファイルオープン(FinishedProcess:_FILEOPEN)の開始"));
    if (Channel().m_CmdSender == kPeerMenu) {
        if (result != 0) {
            // The report ends the request; the menu program still hears of the failure and
            // the window is readied for the empty document like any other open.
            ErrorProc(QStringLiteral("FinishedProcess ファイルのオープンに失敗しました。"));
            if (channel::DocumentRequestsTable().FileNew)
                channel::DocumentRequestsTable().FileNew(false);
            Answer(kPeerMenu, 1);
        } else {
            Answer(kPeerMenu, 0);
        }
    }
    FinishOpen(true);
    DBG_UTIL::TraceSection(QStringLiteral("ファイルオープン(FinishedProcess:_FILEOPEN)の終了"));
}

// The new document for the suite's wizard, which the 3D window runs.
void StartWizardAfterNew() {
    if (channel::DocumentRequestsTable().FileNew)
        channel::DocumentRequestsTable().FileNew(false);
    Channel().m_FileSaveOption = 3;
    Answer(Channel().m_CmdSender, 0);
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("ExchangeInfo");
    const QString wizard =
        key ? QW_UTIL::GetRegString(key, QStringLiteral("3DFileName"), QString(), false)
            : QString();
    if (key)
        Kxi_RegCloseKey(key);
    if (!wizard.isEmpty()) {
        QW_REG::ReadWizardExchangeInfo();
        QW_UICTL::EnableTextureTiling(false);
        if (channel::DocumentRequestsTable().Mai_ExeWizard2)
            channel::DocumentRequestsTable().Mai_ExeWizard2(QW_WIZ::WizardIdOfText(wizard), 0);
    }
    // The wizard is the menu program's: its result becomes the new model, and a cancel hands
    // the run back to the menu program. The channel leaves the 3D window in front meanwhile.
    Channel().m_MainActive = true;
    Channel().m_WaitCommand = 9999;
    Channel().m_CmdType = 0;
    Channel().m_CmdSender = 0;
}

void SendReturnToFloorPlan(int32_t sender) {
    DBG_UTIL::TraceSection(QStringLiteral("間取りに戻る(FinishedProcess:_RET_VIDIVI)の開始"));
    StepProgress(1);
    Channel().m_CmdType = 118;
    Channel().m_CmdSender = sender;
    MakeCommand(118, Shell().EditFlag != 0 ? 1 : 0);
    int32_t show = 0, x = 0, y = 0, w = 0, h = 0;
    GetWinPlace(show, x, y, w, h);
    MakeWndPlace(show, x, y, w, h, 1);
    MakeCommon(GetDirectionPair());
    MakeString(AppState::GetExteriorStyle());
    MakeString(AppState::GetInteriorStyle());
    Channel().m_WaitCommand = 1001;
    bool sent = false;
    SendBuiltCommand(kPeerVidivi, 118, sent);
    StepProgress(1);
    DBG_UTIL::TraceSection(QStringLiteral("間取りに戻る(FinishedProcess:_RET_VIDIVI)の終了"));
}

void SendSaveToFloorPlan(int32_t sender) {
    DBG_UTIL::TraceSection(QStringLiteral("保存(FinishedProcess:_3D_SAVE)の開始"));
    StepProgress(1);
    Channel().m_CmdType = 110;
    Channel().m_CmdSender = sender;
    MakeCommand(110, 0);
    MakeString(Channel().m_FileCommentForVidivi);
    MakeCommon(GetDirectionPair());
    MakeString(Channel().m_FilePathForVidivi);
    MakeString(AppState::GetExteriorStyle());
    MakeString(AppState::GetInteriorStyle());
    Channel().m_WaitCommand = 7;
    bool sent = false;
    SendBuiltCommand(kPeerVidivi, 110, sent);
    StepProgress(1);
    DBG_UTIL::TraceSection(QStringLiteral("保存(FinishedProcess:_3D_SAVE)の終了"));
}

void SendBoardRequest(int32_t sender) {
    // The floor-plan program has the changed parts: now the board request itself.
    StepProgress(1);
    Channel().m_CmdType = 113;
    Channel().m_CmdSender = sender;
    MakeCommand(113, 0);
    MakeCommon(GetDirectionPair());
    MakeString(AppState::GetExteriorStyle());
    MakeString(AppState::GetInteriorStyle());
    MakeTextureTable();
    MakeCommon(double(Channel().m_XQVSelectedApp));
    MakeString(Channel().m_XQVVidiviName);
    Channel().m_WaitCommand = 1001;
    bool sent = false;
    SendBuiltCommand(kPeerVidivi, 113, sent);
    StepProgress(1);
}

void FinishBoardRequest() {
    StepProgress(1);
    RunXQVApp();
    if (QGuiApplication::instance())
        QGuiApplication::restoreOverrideCursor();
    if (QWidget* w = MainWindowForm::InstanceIfLoaded())
        w->setEnabled(true);
    SetIdle();
}

void FinishTally(int32_t result) {
    StepProgress(1);
    // The tally is only as good as the floor plan's answer.
    if (result != 0) {
        Channel().m_CmdResult = false;
        // The caller gives the window back only to a tally it can show.
        EndUserRequest();
    } else if (QGuiApplication::instance()) {
        QGuiApplication::restoreOverrideCursor();
    }
    SetIdle();
}

void FinishNewRequest(int32_t result) {
    LockedRedraw([&] {
        Channel().m_FileSaveOption = 3;
        if (result != 0) {
            ErrorProc(QStringLiteral("FinishedProcess 新規作成が失敗しました。"));
            return;
        }
        Answer(Channel().m_CmdSender, 0);
        SetIdle();
        MainWindow::DelayDispMessage(QString());
    });
}

void FinishNewAfterFloorPlan(int32_t result) {
    QW_MAIN::SetRedrawLocked(true);
    if (result == 0 && channel::DocumentRequestsTable().FileNew)
        channel::DocumentRequestsTable().FileNew(false);
    // The panes as the new document left them.
    QW_MAIN::UpdateViewClipSizes();
    if (QGuiApplication::instance())
        QGuiApplication::restoreOverrideCursor();
    if (QWidget* w = MainWindowForm::InstanceIfLoaded())
        w->setEnabled(true);
    SetIdle();
    QW_MAIN::SetRedrawLocked(false);
    QW_MAIN::RedrawAllViews();
}

} // namespace

void FinishedProcess(int32_t sender, int32_t result) {
    switch (Channel().m_CmdType) {
    case 3:
        DBG_UTIL::TraceSection(QStringLiteral("ファイルオープン(FinishedProcess:_3D_OPEN)の開始"));
        FinishOpen(false);
        DBG_UTIL::TraceSection(QStringLiteral("ファイルをオープン(FinishedProcess:_3D_OPEN)の終了"));
        break;
    case 103:
        FinishFileOpen(result);
        break;
    case 106:
        // The floor plan has the model for the interior check: the window shows it.
        if (channel::PaletteRequestsTable().RefreshNaviImages)
            channel::PaletteRequestsTable().RefreshNaviImages();
        SetIdle();
        MainWindow::DelayDispMessage(QString());
        if (channel::PaletteRequestsTable().SelectNaviByCommand)
            channel::PaletteRequestsTable().SelectNaviByCommand(QStringLiteral("CHCK_INTR"),
                                                                QStringLiteral("内観確認"), -1, -1);
        break;
    case 109:
        StartWizardAfterNew();
        break;
    case 4:
        SendReturnToFloorPlan(sender);
        break;
    case 5:
        SendSaveToFloorPlan(sender);
        break;
    case 6:
        SendBoardRequest(sender);
        break;
    case 113:
        FinishBoardRequest();
        break;
    case 8:
        StartTermTimer();
        break;
    case 100:
        ActivateMain(0);
        SetIdle();
        break;
    case 112:
        SetIdle();
        break;
    case 135:
        FinishTally(result);
        break;
    case 102:
        FinishNewRequest(result);
        break;
    case 110:
        ErrorProc(QStringLiteral("FinishedProcess MDCC_FILEREQUESTVIDIVIが失敗で返されました。"));
        break;
    case 114:
        FinishNewAfterFloorPlan(result);
        break;
    case 118:
        DBG_UTIL::TraceSection(QStringLiteral("間取りに戻る(FinishedProcess:_FILEVIDIVI)の開始"));
        StepProgress(1);
        ActivateMain(0);
        SetIdle();
        DBG_UTIL::TraceSection(QStringLiteral("間取りに戻る(FinishedProcess:_FILEVIDIVI)の終了"));
        break;
    case 115:
        // The changed-parts record a waiting window sent (the diagnosis) has been taken.
        SetIdle();
        Object().PartsrecChangePartsFinished.Raise(result);
        break;
    default:
        break;
    }
}

void LoadTimer_Timer() {
    switch (Channel().m_CmdType) {
    case 3:
        Channel().m_ErrorTitle = QStringLiteral("ファイルのオープンに失敗しました。");
        BeginProgress(4);
        Channel().m_CmdResult = OpenFile3D(Channel().m_FilePath);
        break;
    case 4:
    case 6:
        Channel().m_ErrorTitle = Channel().m_CmdType == 4 ? QStringLiteral("間取りに戻れませんでした。")
                                      : QStringLiteral("プレゼンボードの出力に失敗しました。");
        BeginProgress(7);
        // Without the floor-plan program nobody would take the parts: the request ends with
        // the window given back, as it was before the request.
        if (GetModuleDisabled(kPeerVidivi)) {
            Channel().m_CmdResult = false;
            RebuildMode(false);
            EndUserRequest();
            SetIdle();
            break;
        }
        Channel().m_CmdSender = kPeerVidivi;
        Channel().m_WaitCommand = 2;
        SendChangedParts(Channel().m_PartsIndex);
        break;
    case 5:
        Channel().m_ErrorTitle = QStringLiteral("ファイルの保存に失敗しました。");
        BeginProgress(7);
        FileSave3D();
        break;
    case 8: {
        Channel().m_ErrorTitle = QStringLiteral("終了保存処理に失敗しました。");
        Channel().m_CmdSender = kPeerVidivi;
        Channel().m_WaitCommand = 9;
        SendSessionEnd();
        if (GetModuleDisabled(kPeerVidivi))
            SetIdle(); // nobody to save with: the close goes on
        break;
    }
    case 133: {
        Channel().m_ErrorTitle = QStringLiteral("外装一括変更に失敗しました。");
        BeginProgress(3);
        // Without the floor-plan program nobody would answer: the request ends unchanged.
        if (GetModuleDisabled(kPeerVidivi)) {
            Channel().m_CmdResult = false;
            SetIdle();
            break;
        }
        Channel().m_CmdSender = kPeerVidivi;
        Channel().m_WaitCommand = 134;
        bool sent = false;
        SendExteriorChange(getExteriorPath(), sent);
        StepProgress(1);
        break;
    }
    case 135:
        Channel().m_ErrorTitle = QStringLiteral("面積・パーツ集計出力に失敗しました。");
        BeginProgress(2);
        Channel().m_CmdResult = OutputSekisanProcess();
        if (!Channel().m_CmdResult)
            SetIdle();
        break;
    case 126:
        // The light-parts query waits for its answer 127, which ends the request.
        break;
    default:
        // A code no request stands for ends at once: left running, it would keep the window
        // busy and the channel waiting for good.
        SetIdle();
        break;
    }
}

bool OutputSekisanProcess() {
    if (GetModuleDisabled(kPeerVidivi))
        return false;
    BeginUserRequest();
    Channel().m_WaitCommand = 2;
    Channel().m_CmdType = 135;
    Channel().m_CmdSender = kPeerVidivi;
    if (SendChangedParts(0))
        return true;
    // Nothing went out: the window is given back as the request found it.
    EndUserRequest();
    return false;
}

void TermTimer_Timer() {
    if (Channel().m_MainLoaded) {
        channel::StartupRequestsTable().Mai_ExecuteQuit(QString());
        return;
    }
    // Every other window goes first, each through its own unload.
    for (FormBase* f : Forms::All())
        if (f->Name() != QLatin1String("CommandForm"))
            f->Unload();
    // Closing the channel unloads its form too.
    TermCommandFom();
    Kxi_ReleaseSynchroObject();
    if (QCoreApplication::instance())
        QCoreApplication::quit();
}

void LoadMainDirect() {
    Channel().m_FileSaveOption = 3;
    // Nothing has been received yet: the show state stays as it was.
    ReadWndPlace();
    MainWindow::form().Load();
    Channel().m_MainLoaded = true;
    // The load makes no document of its own when the command line holds "/direct": the start
    // without the menu program makes it, with the parts palette that a new document shows.
    if (channel::DocumentRequestsTable().FileNew)
        channel::DocumentRequestsTable().FileNew(false);
    LockedRedraw([] {});
    // A start file opens right after, and its request's end must keep the window shown.
    Channel().m_WpActive = 1;
    // Without the menu program nobody hands the window over: it is the suite's front program.
    Channel().m_MainActive = true;
    Channel().g_MainBusy = 0;
    Channel().m_WaitCommand = 9999;
    QW_MAIN::RedrawAllViews();
}

void QuitCmd() {
    Channel().m_ErrorTitle = QStringLiteral("終了処理に失敗しました。");
    bool sent = false;
    if (!GetModuleDisabled(kPeerVidivi)) {
        MakeCommand(1000, 0);
        SendBuiltCommand(kPeerVidivi, 1000, sent);
    }
    if (!GetModuleDisabled(kPeerMenu) && !channel::StartupRequestsTable().Mai_GetShutdownMode()) {
        MakeCommand(1000, 0);
        SendBuiltCommand(kPeerMenu, 1000, sent);
    }
}

void ReturnMenu() {
    // The window waits with the wait pointer until the menu program has answered; without a
    // menu program nobody answers, and the window stays the user's.
    const bool answered = !GetModuleDisabled(kPeerMenu);
    if (answered)
        BeginUserRequest();
    int32_t show = 0, x = 0, y = 0, w = 0, h = 0;
    GetWinPlace(show, x, y, w, h);
    MakeCommand(100, 0);
    MakeWndPlace(show, x, y, w, h, 0);
    Channel().m_CmdSender = kPeerMenu;
    Channel().m_CmdType = 100;
    Channel().m_WaitCommand = 1001;
    bool sent = false;
    SendBuiltCommand(kPeerMenu, 100, sent);
    // A send that failed has nobody to answer either.
    if (answered && !sent)
        EndUserRequest();
}

void ReturnMenuInvokeWiz() {
    MakeCommand(100, 0);
    MakeWndPlace(Channel().m_WpShow, Channel().m_WpX, Channel().m_WpY, Channel().m_WpWidth, Channel().m_WpHeight, Channel().m_WpActive);
    Channel().m_CmdType = 100;
    Channel().m_CmdSender = kPeerMenu;
    Channel().m_WaitCommand = 1001;
    ClearWndPlace();
    bool sent = false;
    SendBuiltCommand(kPeerMenu, 100, sent);
}

void SetIdolInvokeWiz() {
    SetIdle();
}

void ExecVidivi(int32_t part) {
    // The window waits for the floor plan with the wait pointer, which the hand-back (or the
    // request's end without the floor plan) takes away again; the selection is the old house's.
    BeginUserRequest();
    if (QWidget* w = MainWindowForm::InstanceIfLoaded())
        w->update();
    PRT_ALOC::ClearSelection();
    RebuildMode(true);
    Channel().m_CmdType = 4;
    Channel().m_PartsIndex = part;
    ShowCommandFrm();
}

} // namespace tessaline::CommandForm
