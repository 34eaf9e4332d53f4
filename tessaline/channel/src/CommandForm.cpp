// The channel's transport: set-up and close, the receive path, sending, the error report,
// sequences, progress, the processing form and the idle state.
#include "channel/CommandForm.h"
#include "channel/CommandForm_pending.h"
#include "channel/CommandForm_requests.h"
#include "channel/PartsrecImports.h"
#include "parts/MainWindow_levels.h"
#include "channel/ChannelRequests.h"
#include "shell/globals.h"
#include "ui/NaviInfoClass.h"
#include "view/clsVidiviViews.h"

#include "channel/ChannelState.h"
#include "shell/DBG_UTIL.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_state.h"
#include "shell/ShellState.h"
#include "shell/qw_main/app_log.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include <kx3d/kx3d.h>
#include <qtforms/Form.h>
#include <qtforms/rt_msgbox.h>
#include <relaybus/relaybus.h>
#include <tlos/msgbox.h>
#include <tlos/named_objects.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace tessaline::CommandForm {

namespace {

// The application name both sides of the bus use: the receiver's Initialize and the sender's
// Connect.
const QString kApp = QStringLiteral("TESSALUX");
// The receiver listens under this name, and a send to kPeerSelf connects to it.
const QString kSelfEndpoint = QStringLiteral("3DTessalux3D");
const QString kRestartLine = QStringLiteral("エラーが解消しない際には、TESSALUXを再起動してください｡ ");

} // namespace

// The channel's connection to the menu program and its progress window.
struct ConnectionValues {
    // Receiver and sender are made in InitCommandFom and dropped in TermCommandFom; in between
    // calls of those two they may be null, which SendCommand checks.
    std::unique_ptr<relaybus::DataReceiver> m_ComRecive;
    std::unique_ptr<relaybus::DataSender> m_ComSender;
    // One analyzer serves both directions: a received command stays in it until ReleaseData, a
    // command being built until ClearSendData.
    relaybus::DataAnalyzer m_ComAnalyzer;
    relaybus::NWizIDGenerate m_NWizIDGen;
    platform::HANDLE m_hInitEvent = 0;
    int32_t m_LastTarget = 0;     // the peer the sender is connected to
    int32_t m_ModuleDisabled = 0; // the absent peers' bits
    // -1 while no sequence runs.
    int32_t m_Sequence = -1;
    bool rebuild = false;
    // A QPointer turns null by itself when the dialog is destroyed from elsewhere, for instance
    // together with its owner window.
    QPointer<QDialog> form;
    QPointer<QProgressBar> progress;
    // One-shot timers, made at first use by Timer below.
    std::unique_ptr<QTimer> loadTimer, termTimer;
};

namespace {

ConnectionValues& S() {
    return Made(Channel().Connection);
}

void Log(const QString& text) {
    QW_MAIN::AppLog(text);
}

QWidget* MainWidget() {
    return MainWindowForm::InstanceIfLoaded();
}

// Ends the processing form's loop and lets it go once control is back in the event loop, as a
// form that unloads does.
void CloseForm() {
    QDialog* form = S().form.data();
    if (!form)
        return;
    // Forgotten before it is closed: code reached from hide or done then finds no form, and
    // ShowForm sees after its loop that the request itself ended the form.
    S().form.clear();
    form->hide();
    Log(QStringLiteral("CommandForm Visible = False"));
    form->done(QDialog::Accepted);
    form->deleteLater();
}

// The function is connected only when the timer is made, so each timer must be asked for with the
// same `fire` every time.
QTimer& Timer(std::unique_ptr<QTimer>& t, void (*fire)()) {
    if (!t) {
        t = std::make_unique<QTimer>();
        t->setSingleShot(true);
        QObject::connect(t.get(), &QTimer::timeout, fire);
    }
    return *t;
}

} // namespace

relaybus::DataAnalyzer& Analyzer() {
    return S().m_ComAnalyzer;
}
relaybus::NWizIDGenerate& IdGenerator() {
    return S().m_NWizIDGen;
}

// Gives 0 after a full start, and also after an exception, which is logged and shown in a box
// here. A failed event gives its error number instead.
int32_t InitCommandFom() {
    auto& s = S();
    try {
        DBG_UTIL::Trace(QStringLiteral("CommandForm 視点リスト作成"));
        clsVidiviViews::Clear();
        Channel().m_MainLoaded = false;
        Channel().m_CmdType = 0;
        Channel().m_CmdSender = 0;
        Channel().m_WaitCommand = 0;
        Channel().m_MainActive = false;
        // Nothing is pending, so the first SetIdle leaves the main window where it is.
        ClearWndPlace();
        Channel().m_FileSaveOption = 3;

        DBG_UTIL::Trace(QStringLiteral("CommandForm Relaybus作成"));
        s.m_ComRecive = std::make_unique<relaybus::DataReceiver>();
        s.m_ComSender = std::make_unique<relaybus::DataSender>();
        s.m_ComAnalyzer = relaybus::DataAnalyzer{};
        s.m_NWizIDGen = relaybus::NWizIDGenerate{};
        s.m_LastTarget = 0;
        if (Shell().m_Logging) {
            const QString dir = KxRegist().AppDataDir();
            // A log that cannot be started is only traced and the start goes on; when the receive
            // log fails, the send log is not tried.
            if (s.m_ComRecive->StartLog(dir + QStringLiteral("ReceiveLog.txt"), 0) != 0 ||
                s.m_ComSender->StartLog(dir + QStringLiteral("SendLog.txt"), 0) != 0)
                DBG_UTIL::Trace(QStringLiteral("Relaybus Loging Err"));
        }
        // Set before Initialize starts to listen, so a command that arrives at once finds its
        // handler.
        s.m_ComRecive->OnDataArrived = m_ComRecive_OnDataArrived;
        DBG_UTIL::Trace(QStringLiteral("CommandForm Relaybus初期化"));
        // A receiver that cannot listen is turned into an exception, so the catch below reports it
        // and the event further down is not signalled by this call.
        if (const int32_t r = s.m_ComRecive->Initialize(kSelfEndpoint, kApp); r != 0) {
            const QString line = QStringLiteral("InitCom Err Number.") + QString::number(r);
            DBG_UTIL::Trace(line);
            Log(line);
            throw std::runtime_error("the receiver cannot listen under 3DTessalux3D: " +
                                     s.m_ComRecive->ErrorString().toStdString());
        }
        s.m_ComRecive->SetProperty(kSelfEndpoint, 1);
        s.m_ComSender->RetryCount(3);

        DBG_UTIL::Trace(QStringLiteral("CommandForm CreateEvent"));
        uint32_t eventError = 0;
        // A manual-reset event, created unsignalled: once set it stays set until TermCommandFom
        // resets it, so a process that starts waiting late still gets through. An event left from
        // an earlier call is used again.
        if (!s.m_hInitEvent)
            s.m_hInitEvent = platform::CreateEvent("3DTessalux3DInit", true, false, &eventError);
        if (!s.m_hInitEvent) {
            DBG_UTIL::Trace(QStringLiteral("CommandForm CreateEvent Err!"));
            return static_cast<int32_t>(eventError);
        }
        // Signalled only now that the receiver listens and the sender exists.
        platform::SetEvent(s.m_hInitEvent);
        Channel().g_MainBusy = 1;
        // -1 means no progress is running; StepProgress then does nothing.
        Channel().m_ProgressTotal = -1;
        Channel().m_OldFileRebuild = false;
        Channel().m_HistryWrite = true;
        Channel().m_WizardIdTable = NWIDTable{};
        s.m_ModuleDisabled = 0;
        s.rebuild = false;
        Kxi_SetMessageSwitch(0);
        Channel().m_BuildKind = kBuildNone;
        return 0;
    } catch (const std::exception& e) {
        const QString text = QStringLiteral("InitCommandForm Err ") + QString::fromUtf8(e.what());
        Log(text);
        DBG_UTIL::Trace(text);
        rt::MsgBox(QStringLiteral("アプリケーションの初期化に失敗しました。") + QChar(10) + text +
                       QChar(10) + kRestartLine,
                   platform::MB_OK | platform::MB_ICONEXCLAMATION, QStringLiteral("エラー"));
        return 0;
    }
}

// The event, receiver, sender and form are each checked before use, so a call after a failed
// start, or a second call, finds nothing left to release.
int32_t TermCommandFom() {
    auto& s = S();
    TRZ3DInfoResponder_Term();
    TRZRecorder_Term();
    if (s.m_hInitEvent) {
        // Reset before the handle is closed, because another process may hold the same event open
        // and would still see it signalled.
        platform::ResetEvent(s.m_hInitEvent);
        platform::CloseHandle(s.m_hInitEvent);
        s.m_hInitEvent = 0;
    }
    if (s.m_ComRecive) {
        // The receiver stops before its log ends, and both objects are destroyed only after their
        // logs are closed.
        s.m_ComRecive->Terminate();
        s.m_ComRecive->EndLog();
    }
    if (s.m_ComSender)
        s.m_ComSender->EndLog();
    s.m_ComRecive.reset();
    s.m_ComSender.reset();
    s.m_ComAnalyzer = relaybus::DataAnalyzer{};
    s.m_NWizIDGen = relaybus::NWizIDGenerate{};
    s.m_LastTarget = 0;
    // The end may come from inside the form's own loop, or a box's that stands on it (a box of
    // the start-up is its child): deleting it at once would free what the stack still uses.
    CloseForm();
    return 0;
}

// Replaces the whole set of bits; it does not add to it.
void SetModuleDisabled(int32_t nDisableModule) {
    S().m_ModuleDisabled = nDisableModule;
}
int32_t GetModuleDisabled() {
    return S().m_ModuleDisabled;
}
bool GetModuleDisabled(int32_t nCheckModule) {
    // True when at least one asked bit is set: with the bits at 6, asking for 2 gives 2 and true,
    // asking for 1 gives 0 and false.
    return (nCheckModule & S().m_ModuleDisabled) > 0;
}

// `a` is the command waited for, `r` the one that came. 1000 and 121 pass in any state, and a wait
// of 0 takes everything. Otherwise the number must match or be one of the listed answers: a wait
// for 2 takes 116 and 1001 but not 111. 9999, set by SetIdle while the main window is active, also
// lets 141 in.
bool IsAcceptable(int32_t a, int32_t r) {
    return r == 1000 || r == 121 || a == 0 || r == a || (a == 2 && (r == 116 || r == 1001)) ||
           (a == 7 && (r == 111 || r == 1001)) || (a == 9 && (r == 108 || r == 1001)) ||
           (a == 9999 && r == 141);
}

// Takes one arrived message through check, main window load, comparison with the waited command,
// and CmdProcess. Every way out after SetData must call ReleaseData, as each return here does.
void m_ComRecive_OnDataArrived(uint32_t uDataType, const uint8_t* pData, uint32_t uDataSize) {
    auto& an = S().m_ComAnalyzer;
    an.SetData(pData, uDataSize);
    int32_t reserved = 0, dataType = static_cast<int32_t>(uDataType), result = 0;
    an.CheckData(reserved, dataType, result);
    // Result 1 means success for the analyzer's calls, and only data type 0 carries a command.
    if (result != 1 || dataType != 0) {
        ErrorProc(QStringLiteral("ComRecive_OnDataArrived 無効なコマンドを受信しました。結果：") +
                  QString::number(result) + QStringLiteral(" 受信タイプ：") +
                  QString::number(dataType));
        an.ReleaseData();
        return;
    }
    int32_t cmd = 0, sender = 0, param = 0;
    an.GetCommand(cmd, sender, param, result);
    // Dropped without ErrorProc, so the request under way and its waiting state stay as they are.
    if (result != 1) {
        an.ReleaseData();
        return;
    }
    // Command 1000 is handled without the main window. The first other command loads it, even one
    // that the check below then turns down.
    if (!Channel().m_MainLoaded && cmd != 1000) {
        Log(QStringLiteral("MainWindow 初期化開始"));
        DBG_UTIL::Trace(QStringLiteral("MainWindow 初期化開始"));
        MainWindow::form().Load();
        Log(QStringLiteral("MainWindow 初期化終了"));
        DBG_UTIL::Trace(QStringLiteral("MainWindow 初期化終了"));
        if (CheckFlashMainForm())
            if (QWidget* w = MainWidget()) {
                w->show();
                w->hide();
            }
        Channel().m_MainLoaded = true;
    }
    const int32_t a = Channel().m_WaitCommand;
    if (!IsAcceptable(a, cmd)) {
        // ErrorProc ends in SetIdle, so an unexpected command also ends the request that was
        // waiting.
        ErrorProc(QStringLiteral("ComRecive_OnDataArrived 予定外のコマンドを受信しました。待ちコマンド：") +
                  QString::number(a) + QStringLiteral(" コマンド：") + QString::number(cmd));
        an.ReleaseData();
        return;
    }
    // Only a command that opens a request sets the type and sender. An answer in the middle of
    // one, such as 116 while 2 is waited for, leaves them, so they still name the request and its
    // sender.
    if (a == 0 || (a == 9999 && cmd == 141)) {
        Channel().m_CmdType = cmd;
        Channel().m_CmdSender = sender;
    }
    Log(QStringLiteral("CmdProcess 開始"));
    CmdProcess(cmd, sender, param);
    Log(QStringLiteral("CmdProcess 終了"));
    an.ReleaseData();
}

// A disabled peer gives 0 without anything being sent, so callers go on as after a success. -1
// means no sender or an unknown peer; other values come from the bus.
int32_t SendCommand(int32_t SendApp, int32_t cmdtype, const uint8_t* CmdBuff, int32_t cmdsize) {
    auto& s = S();
    if (GetModuleDisabled(SendApp))
        return 0;
    if (!s.m_ComSender)
        return -1;
    // The connection is kept between calls: sends to the same peer in a row connect once.
    if (SendApp != s.m_LastTarget) {
        QString self, endpoint;
        switch (SendApp) {
        case kPeerMenu:
            endpoint = QStringLiteral("3DTessaluxMenu");
            break;
        case kPeerVidivi:
            endpoint = QStringLiteral("3DTessaluxVidivi");
            break;
        case kPeerSelf:
            self = endpoint = kSelfEndpoint;
            break;
        default:
            return -1;
        }
        const int32_t r = s.m_ComSender->Connect(kApp, self, endpoint, 1);
        if (r != 0) {
            ErrorProc(QStringLiteral("SendCommand 送信先のウィンドウが見つかりませんでした。送信先：") +
                      QString::number(SendApp) + QStringLiteral("　コマンドタイプ：") +
                      QString::number(cmdtype));
            // Left before the new peer is remembered, so the next send to it tries to connect
            // again.
            return r;
        }
    }
    s.m_LastTarget = SendApp;
    s.m_ComSender->CommandType(cmdtype);
    // A negative size is sent as an empty command, since the cast to unsigned would otherwise make
    // it huge.
    const int32_t r =
        s.m_ComSender->Send(CmdBuff, static_cast<uint32_t>(cmdsize < 0 ? 0 : cmdsize));
    if (r != 0)
        ErrorProc(QStringLiteral("SendCommand コマンドの送信に失敗しました。ErrNum：") +
                  QString::number(r));
    // The peer's answer is judged after every send: one that never arrived is no success.
    if (s.m_ComSender->Result() != 1)
        ErrorProc(QStringLiteral("SendCommand コマンドの送信が失敗で返されました。コマンドタイプ：") +
                  QString::number(cmdtype));
    // The transport's code, not the peer's judgement: a command that was delivered but answered as
    // failed is reported above and still returns 0.
    return r;
}

// Sends the command assembled in the analyzer. `sent` is written only when there is valid data to
// send, so the caller sets it to false beforehand.
void SendBuiltCommand(int32_t target, int32_t cmdType, bool& sent) {
    auto& an = S().m_ComAnalyzer;
    const uint8_t* buffer = nullptr;
    int32_t size = 0, result = 0;
    an.GetSendData(buffer, size, result);
    if (result == 1) {
        // The buffer is copied first: an error report inside the send may build another.
        const QByteArray copy(reinterpret_cast<const char*>(buffer), size);
        // Cleared before the send, so that a command built during it starts from nothing.
        an.ClearSendData();
        sent = SendCommand(target, cmdType, reinterpret_cast<const uint8_t*>(copy.constData()),
                           size) == 0;
    }
    // Drops what GetSendData refused, or whatever was left in the analyzer during the send.
    an.ClearSendData();
}

// The box appears only while the main window is active; otherwise the error goes to the logs
// alone. Both ways end in SetIdle, so when this returns the request is over, its command type is 0
// and the processing form is closed.
void ErrorProc(const QString& message) {
    Log(message);
    DBG_UTIL::Trace(QStringLiteral("ErrorProc:") + message);
    if (Channel().m_MainActive) {
        rt::MsgBox(Channel().m_ErrorTitle + QChar(10) + message + QChar(10) + kRestartLine,
                   platform::MB_OK | platform::MB_ICONEXCLAMATION, Shell().AppProductName);
        ActivateMain(1);
    }
    SetIdle();
}

// Gives back the number that was set, so a nested user can restore it with another call.
// EndSequence does not return to an outer sequence; it sets -1.
int32_t BeginSequence(int32_t Sequence) {
    const int32_t previous = S().m_Sequence;
    S().m_Sequence = Sequence;
    return previous;
}
int32_t QuerySequence() {
    return S().m_Sequence;
}
int32_t EndSequence() {
    const int32_t previous = S().m_Sequence;
    S().m_Sequence = -1;
    return previous;
}
bool RebuildMode() {
    return S().rebuild;
}
void RebuildMode(bool on) {
    S().rebuild = on;
}

// A total below 1 switches the steps off, as StepProgress returns at once.
void BeginProgress(int16_t total) {
    Channel().m_ProgressTotal = total;
    Channel().m_ProgressDone = 0;
    if (S().progress)
        S().progress->setValue(0);
}

void StepProgress(int16_t count) {
    if (Channel().m_ProgressTotal < 1)
        return;
    Channel().m_ProgressDone = static_cast<int16_t>(Channel().m_ProgressDone + count);
    // With 3 of 8 done this is 37.5, and the bar shows 37 because the cast cuts the fraction. With
    // 9 of 8 it is 112.5 and the bar is full.
    const double percent =
        double(Channel().m_ProgressDone) / double(Channel().m_ProgressTotal) * 100.0;
    // A value the bar cannot show fills it.
    if (S().progress)
        S().progress->setValue(percent > 100.0 || percent < 0.0 ? 100 : static_cast<int>(percent));
}

bool IsFormLoaded() {
    return !S().form.isNull();
}

// Ends a request from whatever point it reached: the pending window placement is applied, the next
// wait chosen, the command forgotten and the form closed, which lets ShowForm return to its
// caller.
void SetIdle() {
    auto& s = S();
    Log(QStringLiteral("CommandForm SetIdle Start"));
    // Must come first: it can call ActivateMain, which changes m_MainActive, and the wait state
    // below depends on that value.
    RestoreWndPlace();
    Log(QStringLiteral("CommandForm SetWndPlace END"));
    // With the main window in the user's hands only the few commands allowed for 9999 come in;
    // with 0 any command may start a request.
    Channel().m_WaitCommand = Channel().m_MainActive ? 9999 : 0;
    Log(QStringLiteral("CommandForm status Change"));
    Channel().m_CmdType = 0;
    Channel().m_CmdSender = 0;
    Log(QStringLiteral("CommandForm CMDINIT Change"));
    if (IsLoaded(s.form)) {
        Log(QStringLiteral("CommandForm IsLoaded"));
        CloseForm();
        Log(QStringLiteral("CommandForm UnLoad"));
    }
    Log(QStringLiteral("CommandForm Unload"));
    if (Channel().m_MainActive) {
        Log(QStringLiteral("CommandForm Active"));
        if (QWidget* w = MainWidget())
            ForceForegroundWindow(static_cast<intptr_t>(w->winId()));
        Log(QStringLiteral("CommandForm ForegroundWindow"));
    }
    Log(QStringLiteral("CommandForm Foreground"));
    Channel().m_ProgressTotal = -1;
    Log(QStringLiteral("CommandForm SetIdle INIT"));
}

// Only the show state marks a placement pending; the activate value stays for the next one.
void ClearWndPlace() {
    Channel().m_WpShow = -1;
}

// The show values are ones SetWinPlace understands: 1 normal, 2 minimised, 3 maximised. Without a
// main window the answer is 1 with an empty rectangle.
void GetWinPlace(int32_t& show, int32_t& x, int32_t& y, int32_t& width, int32_t& height) {
    QWidget* w = MainWidget();
    if (!w) {
        show = 1;
        x = y = width = height = 0;
        return;
    }
    // A minimised window says so, also one that comes back maximised.
    show = w->isMinimized() ? 2 : w->isMaximized() ? 3 : 1;
    // For a maximised or minimised window this is the rectangle it returns to, so the values can
    // be handed back to SetWinPlace without loss.
    const QRect r = w->isMaximized() || w->isMinimized() ? w->normalGeometry() : w->geometry();
    x = r.x();
    y = r.y();
    width = r.width();
    height = r.height();
}

void SetWinPlace(int32_t show, int32_t x, int32_t y, int32_t width, int32_t height) {
    QWidget* w = MainWidget();
    if (!w)
        return;
    // The normal rectangle is set from the normal state, whatever state the window takes then.
    if (w->isMaximized() || w->isMinimized())
        w->showNormal();
    // A rectangle smaller than the window can be, even one of no size, still places the window
    // at its corner, at its smallest.
    const QSize least = w->minimumSize().expandedTo(w->minimumSizeHint());
    // With a smallest width of 200, a given width of 0 becomes 200; the inner 1 covers a window
    // that names no smallest size.
    width = std::max(width, std::max(least.width(), 1));
    height = std::max(height, std::max(least.height(), 1));
    // A peer's placement is held to the desktop: no larger than all its screens together
    // (a larger window only costs memory for what nobody sees), and some of it on them.
    if (const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen()) {
        const QRect desk = screen->virtualGeometry();
        width = std::min(width, desk.width());
        height = std::min(height, desk.height());
        // Keeps at least one pixel column on the desktop: with a desktop from 0 to 1919 and a
        // width of 800, x may run from -799 to 1919. The width is limited first because the lower
        // bound is worked out from it.
        x = std::clamp(x, desk.left() - width + 1, desk.right());
        y = std::clamp(y, desk.top() - height + 1, desk.bottom());
    }
    w->setGeometry(x, y, width, height);
    // The show command as the peers give it: 0 hides, 2, 6, 7 and 11 minimise, 3 maximises, and
    // any other shows the window in its normal state; every one but 0 shows a hidden window.
    switch (show) {
    case 0:
        w->hide();
        // Returns here, because the show at the end would bring the hidden window back.
        return;
    case 2:
    case 6:
    case 7:
    case 11:
        // The maximised flag is taken off as the minimised one is set, so the window later comes
        // back in its normal state.
        w->setWindowState((w->windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
        break;
    case 3:
        w->setWindowState(w->windowState() | Qt::WindowMaximized);
        break;
    default:
        break;
    }
    if (!w->isVisible())
        w->show();
}

// Applies the placement stored in the m_Wp values once, then marks it as used; a show state of -1
// means there is none.
void RestoreWndPlace() {
    Log(QStringLiteral("CommandForm SetWndPlace Start"));
    if (Channel().m_WpShow == -1) {
        Log(QStringLiteral("CommandForm SetWndPlace END"));
        return;
    }
    Log(QStringLiteral("CommandForm Show Start"));
    // A stored 2 or 6 would minimise the window and is applied as 1; the other values pass
    // unchanged.
    const int32_t show =
        Channel().m_WpShow == 2 || Channel().m_WpShow == 6 ? 1 : Channel().m_WpShow;
    // Every step of the placement goes to the log, so a window that a peer put in the wrong
    // place can be followed step by step.
    Log(QStringLiteral("CommandForm Wp.Length INIT"));
    Log(QStringLiteral("CommandForm GetWindowPlacement END"));
    Log(QStringLiteral("CommandForm Wp SET"));
    Log(QStringLiteral("CommandForm Wp l,t,r,b,f:") + QString::number(Channel().m_WpX) +
        QStringLiteral(", ") + QString::number(Channel().m_WpY) + QStringLiteral(", ") +
        QString::number(Channel().m_WpX + Channel().m_WpWidth) + QStringLiteral(", ") +
        QString::number(Channel().m_WpY + Channel().m_WpHeight) + QStringLiteral(", ") +
        QString::number(show));
    SetWinPlace(show, Channel().m_WpX, Channel().m_WpY, Channel().m_WpWidth, Channel().m_WpHeight);
    Log(QStringLiteral("CommandForm SetWindowPlacement END"));
    // Follows the placement, so with any value but 1 the window ends up hidden, whatever show
    // state it was just given.
    ActivateMain(Channel().m_WpActive);
    Log(QStringLiteral("CommandForm ChangeActive END"));
    // Without this the next SetIdle would apply the same placement again and undo what the user
    // moved meanwhile.
    ClearWndPlace();
    Log(QStringLiteral("CommandForm ClearWndPlace END"));
    Log(QStringLiteral("CommandForm SetWndPlace END"));
}

// Mode 1 hands the main window to the user; any other value takes it away. Three values change
// together: m_MainActive, g_MainBusy and the engine's message switch are true, 0 and 2 when
// active, false, 1 and 0 when not. They change even when no main window is loaded.
void ActivateMain(int32_t mode) {
    QWidget* w = MainWidget();
    if (mode == 1) {
        QW_MAIN::UpdateViewClipSizes();
        ReloadEnvironmentSettings();
        if (w) {
            w->setEnabled(true);
            w->show();
        }
        Channel().m_MainActive = true;
        // The default pointer, however many waits were stacked on it meanwhile.
        if (QGuiApplication::instance())
            while (QGuiApplication::overrideCursor())
                QGuiApplication::restoreOverrideCursor();
        Channel().g_MainBusy = 0;
        Kxi_SetMessageSwitch(2);
        // Whatever the peer did meanwhile, the navigation's view is the one shown now.
        NaviInfo().SetNaviViewChanged(false);
        if (w) {
            int32_t wParam = 0, lParam = 0;
            MainWindow::FrameDraw(wParam, lParam);
        }
        QW_MAIN::RedrawAllViews();
    } else {
        MainWindow::DelayDispMessageClear();
        if (w) {
            w->hide();
            w->setEnabled(false);
        }
        Channel().m_MainActive = false;
        Channel().g_MainBusy = 1;
        if (channel::PaletteRequestsTable().ResetNaviItemFlags)
            channel::PaletteRequestsTable().ResetNaviItemFlags();
        // The window comes back at the top level, wherever the user had stepped in.
        if (w)
            MainWindow::MoveUpMenu_Click(1);
        Kxi_SetMessageSwitch(0);
    }
}

bool GetActive() {
    return Channel().m_MainActive;
}
// One older desktop needed the window shown and hidden once before it could flash; none of the
// desktops here does.
bool IsLoaded(const QWidget* targetForm) {
    if (!targetForm)
        return false;
    // The processing form is a plain dialog and not one of the registered forms, so it is compared
    // on its own.
    if (targetForm == S().form.data())
        return true;
    for (FormBase* f : Forms::All())
        if (f->Widget() == targetForm)
            return true;
    return false;
}

// While this is false, the receive handler does not show and hide the main window after loading
// it.
bool CheckFlashMainForm() {
    return false;
}
bool CheckProcessingMode() {
    return false;
}
int32_t GetCommandType() {
    return Channel().m_CmdType;
}

namespace {
void ShowForm(bool unseen);
} // namespace

void ShowCommandFrm() {
    ShowForm(false);
}

void ShowCommandFrmUnseen() {
    ShowForm(true);
}

void ShowCommandFrm(int32_t cmdType) {
    // Set before the form is shown, since the load timer runs the request this number names.
    Channel().m_CmdType = cmdType;
    ShowForm(false);
}

void ShowCommandFrmUnseen(int32_t cmdType) {
    Channel().m_CmdType = cmdType;
    ShowForm(true);
}

bool RequestOpen(const QString& path) {
    Channel().m_FilePath = path;
    ShowCommandFrm(3);
    // The result is ready here because ShowForm does not return before its form has closed, or,
    // without a window system, before the request has run.
    return Channel().m_CmdResult;
}

void SetVidiviDocument(const QString& path, const QString& comment) {
    Channel().m_FilePathForVidivi = path;
    Channel().m_FileCommentForVidivi = comment;
}

namespace {
// Runs one request and blocks until it ends. The form's own event loop lets the load timer fire,
// the request runs from there, and SetIdle closes the form, which ends the loop. A call while a
// form is open returns without starting anything.
void ShowForm(bool unseen) {
    auto& s = S();
    if (s.form || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // A request is already running, or there is no window system to show the form on: the
        // request runs at once.
        if (s.form)
            return;
        // The result starts as success with error 0, so a request that fails has to write its own.
        Channel().m_CmdResult = true;
        Channel().m_CmdLastErr = 0;
        Channel().g_MainBusy = 1;
        // Called directly, as there is no dialog loop here to fire the timer.
        LoadTimer_Timer();
        if (Channel().m_MainActive)
            Channel().g_MainBusy = 0;
        return;
    }
    QWidget* owner = MainWidget();
    auto* form = new QDialog(owner && owner->isVisible() ? owner : nullptr);
    form->setObjectName(QStringLiteral("CommandForm"));
    form->setWindowTitle(QStringLiteral("処理中です。しばらくお待ちください。"));
    form->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(form);
    auto* bar = new QProgressBar(form);
    bar->setObjectName(QStringLiteral("ProgCtrl"));
    bar->setRange(0, 100);
    layout->addWidget(bar);
    form->resize(360, 60);
    if (unseen) {
        form->setWindowFlag(Qt::FramelessWindowHint, true);
        // Freed from the layout's minimum size, and with the bar hidden, the dialog can shrink to
        // nothing.
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        bar->hide();
        form->setMinimumSize(0, 0);
        form->resize(0, 0);
        const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        const QRect edge = screen ? screen->geometry() : QRect();
        // One past the last pixel: on a 1920 by 1080 screen at 0, 0 the right edge is 1919, so the
        // form goes to 1920, 1080.
        form->move(edge.right() + 1, edge.bottom() + 1);
    } else if (owner) {
        const int caption = form->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const int edge = form->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const QRect g = owner->frameGeometry();
        // Placed just under the owner's title bar and never at a negative coordinate. With an
        // owner at 100, 50, a frame of 4 and a title bar of 30 the form goes to 104, 110.
        form->move(std::max(0, g.left() + edge), std::max(0, g.top() + 2 * caption));
    }
    // Stored before the loop starts, because SetIdle and StepProgress reach the form and its bar
    // only through these.
    s.form = form;
    s.progress = bar;
    Channel().m_CmdResult = true;
    Channel().m_CmdLastErr = 0;
    Channel().g_MainBusy = 1;
    // Started before exec but fired only by an event loop, so the request begins with the form
    // already up.
    Timer(s.loadTimer, LoadTimer_Timer).start(10);
    // The dialog may be destroyed while its loop runs; the guard then reads null, where the plain
    // pointer would dangle.
    QPointer<QDialog> guard(form);
    form->exec();
    // CloseForm clears s.form, so if both still name the same dialog, the loop ended in another
    // way and the dialog has to be released here.
    if (guard && guard == s.form) {
        // Closed by the user or the system rather than by the end of the request.
        s.form.clear();
        guard->deleteLater();
    }
    // While the main window is not active the busy mark stays at 1 until ActivateMain(1) clears
    // it.
    if (Channel().m_MainActive)
        Channel().g_MainBusy = 0;
}
} // namespace

// The short delay makes TermTimer_Timer run from the event loop instead of inside the caller. A
// second call while it is pending starts the wait afresh.
void StartTermTimer() {
    Timer(S().termTimer, TermTimer_Timer).start(10);
}

// True only when a pending end was really called off; false when the timer was never started or
// has already fired.
bool StopTermTimer() {
    auto& t = S().termTimer;
    if (!t || !t->isActive())
        return false;
    t->stop();
    return true;
}

} // namespace tessaline::CommandForm

template <>
void tessaline::StateDeleter<tessaline::CommandForm::ConnectionValues>::operator()(
    tessaline::CommandForm::ConnectionValues* p) const {
    // ConnectionValues is defined in this file, and its members can only be destroyed where the
    // type is complete.
    delete p;
}
