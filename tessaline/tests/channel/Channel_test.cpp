// The command channel between the 3D program and stand-ins of the menu and floor-plan programs:
// which arrivals a waiting channel takes, where sends go, and how bad buffers are refused.
#include "../documents/DocsFixture.h"

#include "channel/AppState.h"
#include "channel/ChannelRequests.h"
#include "channel/ChannelState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_board.h"
#include "channel/CommandForm_furniture.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_pending.h"
#include "channel/CommandForm_requests.h"
#include "channel/CommandForm_styles.h"
#include "documents/DocumentsState.h"
#include "documents/MainWindow_docs.h"
#include "output/QW_PRINT_ortho.h"
#include "parts/CurrentSelection.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_state.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/app_log.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_UICTL.h"
#include "ui/UiState.h"
#include "view/MainWindow_view.h"
#include "view/ViewState.h"

#include <qtforms/Form.h>
#include <qtforms/MenuItem.h>
#include <scriptobj/QWFrame.h>
#include <scriptobj/QWScene.h>
#include <standins/channel_peer.h>
#include <tlos/acp.h>
#include <tlos/named_objects.h>
#include <tltest/responders.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

class Channel : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        CommandForm::SetIdle();
        // A direct start is the front program and waits for nothing but a hand-back.
        ASSERT_EQ(tessaline::Channel().m_WaitCommand, 9999);
    }
    void TearDown() override {
        CommandForm::SetModuleDisabled(3);
        CommandForm::SetIdle();
        Documents::TearDown();
    }
    static void Pump(int ms = 100) {
        for (int i = 0; i < ms / 10; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(10);
        }
    }
    static QByteArray Built(int32_t command, int32_t sender, int32_t param) {
        relaybus::DataAnalyzer an;
        an.SetCommand(command, sender, param);
        const uint8_t* b = nullptr;
        int32_t size = 0, ok = 0;
        an.GetSendData(b, size, ok);
        return QByteArray(reinterpret_cast<const char*>(b), size);
    }
};

TEST(ChannelRule, AWaitingChannelTakesOnlyWhatItAwaits) {
    struct Case {
        int32_t awaited, received;
        bool accepted;
    } cases[] = {
        {0, 103, true},     {0, 1001, true},   {1001, 1001, true}, {1001, 103, false},
        {1001, 1000, true}, {1001, 121, true}, {2, 116, true},     {2, 1001, true},
        {2, 111, false},    {7, 111, true},    {7, 1001, true},    {7, 116, false},
        {9, 108, true},     {9, 1001, true},   {9, 111, false},    {9999, 141, true},
        {9999, 103, false}, {9999, 1001, false}, {114, 114, true}, {114, 1001, false},
        {134, 134, true},   {127, 1000, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandForm::IsAcceptable(c.awaited, c.received), c.accepted)
            << "awaited " << c.awaited << " received " << c.received;
}

TEST(ChannelRule, RecoveryMarkersChooseTheOpenKind) {
    struct Case {
        QString path, opened;
        int32_t kind;
    } cases[] = {
        {"*ABENDAUTOFILE*/w/a.k3d", "/w/a.k3d", 4},
        {"*abendautofile*/w/a.k3d", "/w/a.k3d", 4},
        {"*ABENDMANUFILE*/w/b.k3d", "/w/b.k3d", 3},
        {"/w/plain.k3d", "/w/plain.k3d", 1},
        {"*ABENDAUTOFILE*", "", 4}, // only the marker: no file to open
    };
    for (Case c : cases) {
        const QString sent = c.path;
        EXPECT_EQ(CommandForm::OpenKindOfPath(c.path), c.kind) << sent.toStdString();
        EXPECT_EQ(c.path, c.opened) << sent.toStdString();
    }
}

TEST_F(Channel, SendsGoToListeningPeersOnlyAndCarrySenderFour) {
    standins::ChannelPeer menu(QString::fromLatin1(standins::ChannelPeer::kMenu), 1);
    ASSERT_TRUE(menu.Listening());
    const QByteArray b = Built(100, CommandForm::kPeerSelf, 0);
    const auto* data = reinterpret_cast<const uint8_t*>(b.constData());

    CommandForm::SetModuleDisabled(0); // the mask comes first: peer 3 is "masked" in a direct start
    EXPECT_EQ(CommandForm::SendCommand(3, 100, data, b.size()), -1) << "no such peer";
    CommandForm::SetModuleDisabled(1);
    EXPECT_EQ(CommandForm::SendCommand(1, 100, data, b.size()), 0) << "a masked peer is skipped";
    Pump();
    EXPECT_TRUE(menu.Received().empty());

    CommandForm::SetModuleDisabled(2);
    EXPECT_EQ(CommandForm::SendCommand(1, 100, data, b.size()), 0);
    EXPECT_EQ(CommandForm::SendCommand(1, 100, data, b.size()), 0);
    ASSERT_TRUE(menu.WaitFor(100));
    Pump();
    ASSERT_EQ(menu.Received().size(), 2u);
    EXPECT_EQ(menu.Received()[1].sender, CommandForm::kPeerSelf);

    // A peer that is not masked but not running: reported (the window is in front) and idle.
    CommandForm::SetModuleDisabled(1);
    tessaline::Channel().m_WaitCommand = 1001;
    tltest::MessageBoxScript boxes({1});
    EXPECT_NE(CommandForm::SendCommand(2, 120, data, b.size()), 0);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_NE(boxes.requests()[0].text.find("SendCommand 送信先のウィンドウが見つかりませんでした。送信先：2"),
              std::string::npos);
    EXPECT_EQ(tessaline::Channel().m_WaitCommand, 9999);
}

// A send is judged twice: by its own result and by the peer's answer. A peer that went away
// after the connect fails the send and leaves no answer of success, so both are reported, in
// that order, and the channel goes idle.
TEST_F(Channel, AFailedSendIsReportedAndItsMissingAnswerAsWell) {
    const QByteArray b = Built(120, CommandForm::kPeerSelf, 0);
    const auto* data = reinterpret_cast<const uint8_t*>(b.constData());
    struct Case {
        bool peerStays;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {true, {}},
        {false,
         {"SendCommand コマンドの送信に失敗しました。ErrNum：",
          "SendCommand コマンドの送信が失敗で返されました。コマンドタイプ：120"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.peerStays);
        auto menu = std::make_unique<standins::ChannelPeer>(
            QString::fromLatin1(standins::ChannelPeer::kMenu), 1);
        ASSERT_TRUE(menu->Listening());
        CommandForm::SetModuleDisabled(2);
        // Connected by a first send; the second goes to the same peer without a new connect.
        ASSERT_EQ(CommandForm::SendCommand(1, 120, data, b.size()), 0);
        ASSERT_TRUE(menu->WaitFor(120));
        if (!c.peerStays)
            menu.reset();
        tessaline::Channel().m_MainActive = true;
        tessaline::Channel().m_WaitCommand = 1001;
        tltest::MessageBoxScript boxes({1, 1});
        EXPECT_EQ(CommandForm::SendCommand(1, 120, data, b.size()) == 0, c.peerStays);
        ASSERT_EQ(boxes.requests().size(), c.reports.size());
        for (size_t i = 0; i < c.reports.size(); ++i)
            EXPECT_NE(boxes.requests()[i].text.find(c.reports[i]), std::string::npos)
                << boxes.requests()[i].text;
        EXPECT_EQ(tessaline::Channel().m_WaitCommand, c.peerStays ? 1001 : 9999);
    }
}

// With the logging switch on, the channel keeps its exchange logs in the application-data
// folder: what the receiver took in "ReceiveLog.txt", what the sender sent in "SendLog.txt".
TEST_F(Channel, WithLoggingOnTheExchangesGoToTheApplicationDataFolder) {
    standins::ChannelPeer menu(QString::fromLatin1(standins::ChannelPeer::kMenu), 1);
    ASSERT_TRUE(menu.Listening());
    const QString folder = KxRegist().AppDataDir();
    for (const char* name : {"ReceiveLog.txt", "SendLog.txt"})
        QFile::remove(folder + QString::fromLatin1(name));
    CommandForm::TermCommandFom();
    SetApplicationLogging(true);
    ASSERT_EQ(CommandForm::InitCommandFom(), 0);
    SetApplicationLogging(false);
    // The window is loaded already; the channel is set up as at the start, waiting for nothing.
    tessaline::Channel().m_MainLoaded = true;
    CommandForm::SetModuleDisabled(2);
    const QByteArray b = Built(100, CommandForm::kPeerSelf, 0);
    ASSERT_EQ(
        CommandForm::SendCommand(1, 100, reinterpret_cast<const uint8_t*>(b.constData()), b.size()),
        0);
    ASSERT_TRUE(menu.WaitFor(100));
    // A finished reply that finds no request: taken in and logged, nothing else.
    ASSERT_EQ(menu.SendTo3D(1001, 0), 0);
    for (int i = 0;
         i < 100 && !ReadAll(folder + QStringLiteral("ReceiveLog.txt")).contains("receive"); ++i)
        Pump(10);
    CommandForm::TermCommandFom();
    EXPECT_TRUE(ReadAll(folder + QStringLiteral("ReceiveLog.txt")).contains("receive"));
    EXPECT_TRUE(ReadAll(folder + QStringLiteral("SendLog.txt")).contains("send command 100"));
    // The channel of the rest of the run, without logs.
    ASSERT_EQ(CommandForm::InitCommandFom(), 0);
    tessaline::Channel().m_MainLoaded = true;
    tessaline::Channel().m_MainActive = true;
}

// Whether a window is one of the loaded forms: the main window is, a form is from its load to its
// unload, a window that is no form never is.
TEST_F(Channel, IsLoadedNamesTheLoadedForms) {
    class Probe : public FormT<QWidget> {
    public:
        Probe() : FormT<QWidget>(QStringLiteral("ProbeForm")) {}
    };
    EXPECT_TRUE(CommandForm::IsLoaded(&MainWindowForm::Instance()));
    QWidget plain;
    EXPECT_FALSE(CommandForm::IsLoaded(&plain));
    EXPECT_FALSE(CommandForm::IsLoaded(nullptr));
    Probe* probe = NewForm<Probe>();
    const QWidget* at = probe;
    EXPECT_FALSE(CommandForm::IsLoaded(at));
    probe->Load();
    EXPECT_TRUE(CommandForm::IsLoaded(at));
    ASSERT_TRUE(probe->Unload());
    EXPECT_FALSE(CommandForm::IsLoaded(at));
}

// A receiver that cannot listen (another program holds the channel's name) ends the set-up: its
// own line with the error number, then the set-up's report in the log and in a box.
TEST_F(Channel, AReceiverThatCannotListenEndsTheSetUpWithItsOwnLine) {
    const QString log = File(QStringLiteral("setup.log"));
    const bool logging = Shell().m_Logging;
    CommandForm::TermCommandFom();
    {
        standins::ChannelPeer holder(QStringLiteral("3DTessalux3D"), 4);
        ASSERT_TRUE(holder.Listening());
        SetApplicationLogging(true);
        QW_MAIN::StartAppLog(log, true);
        tltest::MessageBoxScript boxes({1});
        EXPECT_EQ(CommandForm::InitCommandFom(), 0);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_NE(boxes.requests()[0].text.find("アプリケーションの初期化に失敗しました。"),
                  std::string::npos);
        const QString text = QString::fromUtf8(ReadAll(log));
        const qsizetype own = text.indexOf(QStringLiteral("InitCom Err Number."));
        const qsizetype report = text.indexOf(QStringLiteral("InitCommandForm Err "));
        EXPECT_GE(own, 0) << text.toStdString();
        EXPECT_GT(report, own) << text.toStdString();
        SetApplicationLogging(logging);
        CommandForm::TermCommandFom();
    }
    // The channel of the rest of the run.
    ASSERT_EQ(CommandForm::InitCommandFom(), 0);
    tessaline::Channel().m_MainLoaded = true;
    tessaline::Channel().m_MainActive = true;
}

// A set-up after a close starts from nothing of the channel before it: the build kind, the
// floor-plan id table and the ids the generator handed out are gone.
TEST_F(Channel, ASetUpAfterACloseForgetsTheEarlierChannel) {
    int32_t taken = 0;
    CommandForm::IdGenerator().RegisterID(7, taken);
    ASSERT_EQ(taken, 1);
    tessaline::Channel().m_BuildKind = CommandForm::kBuildNormal;
    tessaline::Channel().m_WizardIdTable.count = 3;
    CommandForm::TermCommandFom();
    ASSERT_EQ(CommandForm::InitCommandFom(), 0);
    tessaline::Channel().m_MainLoaded = true;
    tessaline::Channel().m_MainActive = true;
    EXPECT_EQ(tessaline::Channel().m_BuildKind, CommandForm::kBuildNone);
    EXPECT_EQ(tessaline::Channel().m_WizardIdTable.count, 0);
    CommandForm::IdGenerator().RegisterID(7, taken);
    EXPECT_EQ(taken, 1) << "the id is free again";
}

// When the ready event cannot be made (a mutex holds its name), the set-up answers with the
// reason the system gave.
TEST_F(Channel, AReadyEventThatCannotBeMadeAnswersWithTheSystemsReason) {
    CommandForm::TermCommandFom();
    uint32_t error = 0;
    const platform::HANDLE holder = platform::CreateMutex("3DTessalux3DInit", &error);
    ASSERT_NE(holder, 0u);
    EXPECT_EQ(CommandForm::InitCommandFom(),
              static_cast<int32_t>(platform::ERROR_OBJECT_TYPE_MISMATCH));
    platform::CloseHandle(holder);
    CommandForm::TermCommandFom();
    ASSERT_EQ(CommandForm::InitCommandFom(), 0);
    tessaline::Channel().m_MainLoaded = true;
    tessaline::Channel().m_MainActive = true;
}

// The main window brought forward for an answer raises the dialogs it owns over itself again,
// each after its own owner; hidden ones and windows of no owner stay as they are.
TEST_F(Channel, TheMainWindowsOwnDialogsComeForwardAboveIt) {
    auto& main = MainWindowForm::Instance();
    main.show();
    QDialog dialog(&main), inner(&dialog), hidden(&main);
    QWidget stranger;
    inner.show();
    dialog.show();
    stranger.show();
    EXPECT_EQ(CommandForm::OwnedWindows(&main), (std::vector<QWidget*>{&dialog, &inner}));
    EXPECT_EQ(CommandForm::OwnedWindows(&dialog), (std::vector<QWidget*>{&inner}));
    EXPECT_TRUE(CommandForm::OwnedWindows(&stranger).empty());
}

// The main window brought forward while a question waits for its answer leaves that question the
// active window, whether the main window owns it or a library made it with no owner.
TEST_F(Channel, TheMainWindowBroughtForwardLeavesTheWaitingQuestionActive) {
    auto& main = MainWindowForm::Instance();
    main.show();
    struct Case {
        const char* name;
        bool owned;
    } cases[] = {{"owned by the main window", true}, {"made with no owner", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog question(c.owned ? &main : nullptr);
        question.setWindowModality(Qt::ApplicationModal);
        question.show();
        main.activateWindow();
        QCoreApplication::processEvents();
        CommandForm::ForceForegroundWindow(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), &question);
        EXPECT_EQ(QApplication::activeWindow(), &question);
    }
}

// The processing form's bar shows the share of steps done; a share it cannot show fills it.
TEST_F(Channel, TheProgressBarFillsWhenTheShareLeavesItsRange) {
    MainWindowForm::Instance().show();
    AddBoxPart("棚");
    const QString file = File(QStringLiteral("steps.k3d"));
    ASSERT_EQ(CommandForm::FileSave(file, 4, QStringLiteral("棚"), QString(), 0, true, true), 0);
    // Run from inside an open, while the form is up.
    static std::vector<int> s_values;
    static void (*s_fileNew)(bool);
    auto& table = channel::DocumentRequestsTable();
    s_fileNew = table.FileNew;
    table.FileNew = [](bool onOpen) {
        QProgressBar* bar = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("CommandForm"))
                bar = w->findChild<QProgressBar*>(QStringLiteral("ProgCtrl"));
        struct Case {
            int16_t total;
            std::vector<int16_t> steps;
        } cases[] = {{4, {1}}, {4, {1, 2}}, {3, {5}}, {3, {-1}}, {0, {1}}};
        for (const Case& c : cases) {
            CommandForm::BeginProgress(c.total);
            for (const int16_t n : c.steps)
                CommandForm::StepProgress(n);
            s_values.push_back(bar ? bar->value() : -99);
        }
        CommandForm::BeginProgress(-1);
        s_fileNew(onOpen);
    };
    s_values.clear();
    tessaline::Channel().m_MainActive = true;
    CommandForm::SetIdle();
    tltest::MessageBoxScript boxes({1});
    EXPECT_TRUE(CommandForm::RequestOpen(file));
    table.FileNew = s_fileNew;
    EXPECT_EQ(s_values, (std::vector<int>{25, 75, 100, 100, 0}));
}

// The channel keeps its connection while it sends to the same peer and connects again only
// when the peer changes.
TEST_F(Channel, ConnectsOncePerPeerChange) {
    standins::ChannelPeer menu(QString::fromLatin1(standins::ChannelPeer::kMenu), 1);
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(menu.Listening());
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(0);
    const QByteArray b = Built(100, CommandForm::kPeerSelf, 0);
    const auto* data = reinterpret_cast<const uint8_t*>(b.constData());
    // Whom the channel last sent to is left from before: the first send only sets the start.
    ASSERT_EQ(CommandForm::SendCommand(2, 100, data, b.size()), 0);
    struct Case {
        int32_t peer, connects;
    } cases[] = {{1, 1}, {1, 0}, {2, 1}, {2, 0}, {2, 0}, {1, 1}};
    for (const Case& c : cases) {
        const int32_t before = relaybus::DataSender::ConnectCalls();
        ASSERT_EQ(CommandForm::SendCommand(c.peer, 100, data, b.size()), 0) << "peer " << c.peer;
        EXPECT_EQ(relaybus::DataSender::ConnectCalls() - before, c.connects) << "peer " << c.peer;
    }
    ASSERT_TRUE(menu.WaitFor(100));
    ASSERT_TRUE(floorPlan.WaitFor(100));
    Pump();
    EXPECT_EQ(menu.Received().size(), 3u);
    EXPECT_EQ(floorPlan.Received().size(), 4u);
}

TEST_F(Channel, BadBuffersAreRefusedAndChangeNothing) {
    AddBoxPart("棚");
    const int32_t parts = Kxi_GetPartsNum();
    const QByteArray good = Built(102, 2, 0);
    QByteArray wrongType = good;
    wrongType[4] = 1;
    QByteArray longer = good;
    longer[8] = char(good.size() + 4);
    const QByteArray cases[] = {wrongType, longer, good.left(good.size() - 1), QByteArray("RLBS"),
                                QByteArray()};
    for (const QByteArray& b : cases) {
        tessaline::Channel().m_WaitCommand = 1001;
        tessaline::Channel().m_CmdType = 5;
        tltest::MessageBoxScript boxes({1});
        CommandForm::m_ComRecive_OnDataArrived(0, reinterpret_cast<const uint8_t*>(b.constData()),
                                               static_cast<uint32_t>(b.size()));
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_NE(boxes.requests()[0].text.find("無効なコマンドを受信しました"), std::string::npos);
        EXPECT_EQ(tessaline::Channel().m_CmdType, 0) << "the running request ended";
        EXPECT_EQ(tessaline::Channel().m_WaitCommand, 9999);
        EXPECT_EQ(Kxi_GetPartsNum(), parts);
    }
    // A sound buffer that is not awaited: refused by the rule, not run.
    tessaline::Channel().m_WaitCommand = 1001;
    tltest::MessageBoxScript boxes({1});
    CommandForm::m_ComRecive_OnDataArrived(0, reinterpret_cast<const uint8_t*>(good.constData()),
                                           static_cast<uint32_t>(good.size()));
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_NE(boxes.requests()[0].text.find("予定外のコマンドを受信しました。待ちコマンド：1001 コマンド：102"),
              std::string::npos);
    EXPECT_EQ(Kxi_GetPartsNum(), parts) << "no new document";
}

TEST_F(Channel, AFinishedReplyWithoutARequestDoesNothing) {
    AddBoxPart("棚");
    const int32_t parts = Kxi_GetPartsNum();
    tessaline::Channel().m_CmdType = 0;
    tessaline::Channel().m_WaitCommand = 0;
    CommandForm::FinishedProcess(2, 0);
    EXPECT_EQ(Kxi_GetPartsNum(), parts);
    EXPECT_EQ(tessaline::Channel().m_WaitCommand, 0);
}

// A model the floor-plan program opened ends its open on the interior check when it holds the
// plan, and on the plain status text when it does not.
TEST_F(Channel, AnOpenedPlanModelEndsOnTheInteriorCheck) {
    for (const bool plan : {false, true}) {
        MainWindow::FileNew(false);
        const int32_t floor = AddBoxPart("間取り");
        if (plan) {
            ASSERT_EQ(Kxi_SetWizardEx(floor, 2, "間取り", "", 4, "plan"), 0);
        }
        tessaline::Channel().m_CmdType = 3;
        tessaline::Channel().m_CmdSender = 2;
        CommandForm::FinishedProcess(2, 0);
        EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")),
                  plan ? QStringLiteral("内観確認") : QStringLiteral("読み込みが終了しました"))
            << plan;
    }
    tessaline::Channel().m_CmdType = 0;
}

// The finished answer of an open through the floor plan carries its styles and the structure
// division; the plan's print settings start afresh for the opened house.
TEST_F(Channel, AnOpenThroughTheFloorPlanTakesItsStylesAndFreshPrintSettings) {
    ASSERT_EQ(Kxi_SetWizardEx(AddBoxPart("間取り"), 2, "間取り", "", 4, "plan"), 0);
    QW_PRINT::OrthoPrintSettings kept;
    QW_PRINT::LoadOrthoPrintSettings(kept);
    QW_PRINT::OrthoPrintSettings defaults;
    QW_PRINT::InitOrthoPrintSettings(defaults);
    kept.Value92 = defaults.Value92 + 7;
    QW_PRINT::StoreOrthoPrintSettings(kept);
    CommandForm::setDividFlg(true);
    tessaline::Channel().m_CmdType = 3;
    tessaline::Channel().m_CmdSender = 2;
    tessaline::Channel().m_WaitCommand = 1001;
    relaybus::DataAnalyzer an;
    an.SetCommand(1001, 2, 0);
    int32_t ok = 0;
    an.AddString(QStringLiteral("/styles/外装/白壁.stl"), ok);
    an.AddString(QStringLiteral("/styles/内装/和室.stl"), ok);
    const double division = 0;
    uint32_t h[2];
    std::memcpy(h, &division, 8);
    an.AddCommon(h[0], h[1], ok);
    const uint8_t* b = nullptr;
    int32_t size = 0;
    an.GetSendData(b, size, ok);
    CommandForm::m_ComRecive_OnDataArrived(0, b, static_cast<uint32_t>(size));
    EXPECT_EQ(tessaline::Channel().m_CmdType, 0) << "the open ended";
    EXPECT_EQ(CommandForm::getExteriorPath(), QStringLiteral("/styles/外装/白壁.stl"));
    EXPECT_EQ(CommandForm::getInteriorPath(), QStringLiteral("/styles/内装/和室.stl"));
    EXPECT_FALSE(CommandForm::getDividFlg());
    QW_PRINT::OrthoPrintSettings after;
    QW_PRINT::LoadOrthoPrintSettings(after);
    EXPECT_EQ(after.Value92, defaults.Value92);
    CommandForm::setDividFlg(true);
}

// The floor-plan program asks for a save whose history switch is 0: the file is written, but
// the document keeps the path and comment it had.
TEST_F(Channel, ASaveWithoutHistoryKeepsTheDocumentsPathAndComment) {
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(1);
    AddBoxPart("棚");
    Shell().FilePath = File(QStringLiteral("before.k3d"));
    Shell().Comment = QStringLiteral("前のコメント");
    tessaline::Channel().m_MainActive = false;
    CommandForm::SetIdle();
    const QString target = File(QStringLiteral("history-off.k3d"));
    ASSERT_EQ(floorPlan.SendTo3D(108, 0, [&](relaybus::DataAnalyzer& an) {
        int32_t ok = 0;
        an.AddString(target, ok);
        an.AddString(QStringLiteral("床プランから"), ok);
        const double north = 0, division = 0, history = 0;
        uint32_t h[2];
        for (double v : {north}) {
            std::memcpy(h, &v, 8);
            an.AddCommon(h[0], h[1], ok);
        }
        an.AddString(QString(), ok);
        an.AddString(QString(), ok);
        for (double v : {division, history}) {
            std::memcpy(h, &v, 8);
            an.AddCommon(h[0], h[1], ok);
        }
    }), 0);
    ASSERT_TRUE(floorPlan.WaitFor(1001));
    const standins::ChannelCommand& answer = floorPlan.Received().back();
    EXPECT_EQ(answer.param, 0) << "saved";
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(Shell().FilePath, File(QStringLiteral("before.k3d")));
    EXPECT_EQ(Shell().Comment, QStringLiteral("前のコメント"));
    EXPECT_EQ(tessaline::Channel().m_CmdType, 0);
}

// A save the floor-plan program asks for fails when its script is refused or the file cannot
// be written: the answer says so, no file is left, and the channel records the failure.
TEST_F(Channel, AFailedSaveForTheFloorPlanIsAnsweredAndRecordedAsFailed) {
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(1);
    AddBoxPart("棚");
    const struct {
        const char* what;
        QByteArray script;
        QString target;
        bool saved;
    } cases[] = {
        {"a sound save", {}, File(QStringLiteral("sound.k3d")), true},
        {"a refused script", QByteArray("not a scene script"), File(QStringLiteral("refused.k3d")),
         false},
        {"a folder that is not there", {}, File(QStringLiteral("missing/target.k3d")), false},
    };
    for (const auto& c : cases) {
        tessaline::Channel().m_MainActive = false;
        CommandForm::SetIdle();
        tessaline::Channel().m_CmdResult = true;
        tessaline::Channel().m_CmdLastErr = 0;
        const size_t before = floorPlan.Received().size();
        ASSERT_EQ(floorPlan.SendTo3D(108, 0, [&](relaybus::DataAnalyzer& an) {
            int32_t ok = 0;
            if (!c.script.isEmpty())
                an.AddScript(relaybus::kScript, int32_t(c.script.size()), c.script.constData(), ok);
            an.AddString(c.target, ok);
            an.AddString(QStringLiteral("床プランから"), ok);
        }), 0) << c.what;
        ASSERT_TRUE(floorPlan.WaitForNew(1001, before)) << c.what;
        EXPECT_EQ(floorPlan.Received().back().param == 0, c.saved) << c.what;
        EXPECT_EQ(QFileInfo::exists(c.target), c.saved) << c.what;
        EXPECT_EQ(tessaline::Channel().m_CmdResult, c.saved) << c.what;
        EXPECT_EQ(tessaline::Channel().m_CmdLastErr != 0, !c.saved) << c.what;
        EXPECT_EQ(tessaline::Channel().m_CmdType, 0) << c.what;
    }
    tessaline::Channel().m_MainActive = true;
}

// The floor-plan program's return: request 4 tells it whether the document was modified, and a
// save at exit answers its 108 and waits for the finished answer before ending.
TEST_F(Channel, TheReturnToTheFloorPlanCarriesTheModifiedFlag) {
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(1);
    for (int16_t modified : {0, 1}) {
        Shell().EditFlag = modified;
        tessaline::Channel().m_CmdType = 4;
        tessaline::Channel().m_WaitCommand = 1001;
        const size_t before = floorPlan.Received().size();
        CommandForm::FinishedProcess(2, 0);
        EXPECT_EQ(tessaline::Channel().m_CmdType, 118);
        EXPECT_EQ(tessaline::Channel().m_WaitCommand, 1001);
        ASSERT_TRUE(floorPlan.WaitFor(118));
        Pump(50);
        ASSERT_EQ(floorPlan.Received().size(), before + 1);
        EXPECT_EQ(floorPlan.Received().back().param, modified);
        CommandForm::FinishedProcess(2, 0); // its 1001: hidden, idle
        EXPECT_EQ(tessaline::Channel().m_WaitCommand, 0);
        EXPECT_FALSE(tessaline::Channel().m_MainActive);
    }
    Shell().EditFlag = 0;
    tessaline::Channel().m_MainActive = true;
}

// The return to the floor plan (118) and a save through it (110) carry the house's north, which
// the floor plan keeps with its document.
TEST_F(Channel, TheFloorPlanRequestsCarryTheHousesNorth) {
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(1);
    Kxi_SetWizard(Kxi_CreateChildParts(0), 2, "間取り", "", ""); // a house has a north
    MainWindow::SetDirection(-37.5);
    const struct {
        int32_t request, sent;
    } cases[] = {{4, 118}, {5, 110}};
    for (const auto& c : cases) {
        tessaline::Channel().m_CmdType = c.request;
        const size_t before = floorPlan.Received().size();
        CommandForm::FinishedProcess(2, 0);
        ASSERT_TRUE(floorPlan.WaitForNew(c.sent, before)) << c.request;
        relaybus::DataAnalyzer an;
        ASSERT_TRUE(floorPlan.Received().back().ReadItems(an));
        int32_t ok = 0, show = 0, x = 0, y = 0, w = 0, h = 0, active = 0;
        QString comment;
        if (c.sent == 118)
            an.GetWndPlace(show, x, y, w, h, active, ok);
        else
            an.GetString(comment, ok);
        ASSERT_EQ(ok, 1) << c.request;
        double north = 0;
        an.GetCommon(north, ok);
        ASSERT_EQ(ok, 1) << c.request;
        EXPECT_DOUBLE_EQ(north, -37.5) << c.request;
        CommandForm::SetIdle();
    }
    MainWindow::SetDirection(0);
    tessaline::Channel().m_MainActive = true;
}

// A floor-plan document goes to the floor-plan program to open (103, with the window placement
// made active and the path), which clears this program's data (114) and hides it; without the
// floor-plan program it is refused with its failure sentence.
TEST_F(Channel, AFloorPlanDocumentIsOpenedByTheFloorPlanProgram) {
    const QString document = File(QStringLiteral("山田邸.zrd"));
    {
        tltest::MessageBoxScript boxes({1});
        EXPECT_FALSE(CommandForm::FileZRDOpen3D(document));
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(QString::fromStdString(boxes.requests()[0].text),
                  QStringLiteral("間取りファイルのオープンに失敗しました。"));
        EXPECT_EQ(tessaline::Channel().m_CmdType, 0);
    }
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(1);
    AddBoxPart("棚");
    MainWindowForm::Instance().show();
    ASSERT_TRUE(CommandForm::FileZRDOpen3D(document));
    EXPECT_EQ(tessaline::Channel().m_CmdType, 103);
    EXPECT_EQ(tessaline::Channel().m_WaitCommand, 114);
    EXPECT_FALSE(MainWindowForm::Instance().isEnabled());
    ASSERT_TRUE(floorPlan.WaitFor(103));
    {
        relaybus::DataAnalyzer an;
        ASSERT_TRUE(floorPlan.Received().back().ReadItems(an));
        int32_t ok = 0, show = 0, x = 0, y = 0, w = 0, h = 0, active = 0;
        an.GetWndPlace(show, x, y, w, h, active, ok);
        ASSERT_EQ(ok, 1);
        EXPECT_EQ(active, 1);
        QString path;
        an.GetString(path, ok);
        EXPECT_EQ(path, document);
    }
    const size_t before = floorPlan.Received().size();
    floorPlan.SendTo3D(114, 0, [](relaybus::DataAnalyzer& an) {
        int32_t ok = 0;
        an.AddString(QStringLiteral("MDCC_CLEARALLDATA"), ok);
        an.AddString(QStringLiteral("open"), ok);
    });
    ASSERT_TRUE(floorPlan.WaitForNew(1001, before));
    EXPECT_EQ(floorPlan.Received().back().param, 0);
    EXPECT_EQ(Kxi_GetChildPartsNum(0), 0) << "this program's data was cleared";
    EXPECT_FALSE(tessaline::Channel().m_MainActive) << "the floor plan is in front";
    EXPECT_EQ(tessaline::Channel().m_CmdType, 0);
    tessaline::Channel().m_MainActive = true;
    MainWindowForm::Instance().setEnabled(true);
}

// The area and parts tally sends the whole model's changed parts and counts as done only when
// the floor plan answers with success; a failed answer gives the window back.
TEST_F(Channel, TheTallyCountsOnlyWhatTheFloorPlanTook) {
    EXPECT_FALSE(CommandForm::OutputSekisanProcess()) << "nobody to tally with";
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(1);
    AddBoxPart("棚");
    int32_t answer = 0;
    floorPlan.OnCommand = [&](const standins::ChannelCommand& c) {
        if (c.command == 115)
            floorPlan.SendTo3D(1001, answer);
    };
    for (int32_t result : {0, 1}) {
        answer = result;
        const size_t before = floorPlan.Received().size();
        MainWindowForm::Instance().setEnabled(true);
        tessaline::Channel().m_CmdType = 135;
        CommandForm::ShowCommandFrm();
        ASSERT_GT(floorPlan.Received().size(), before);
        EXPECT_EQ(floorPlan.Received()[before].command, 115) << result;
        EXPECT_EQ(tessaline::Channel().m_CmdResult, result == 0) << result;
        EXPECT_EQ(tessaline::Channel().m_CmdType, 0) << result;
        // Only a tally to show keeps the window for its caller.
        EXPECT_EQ(MainWindowForm::Instance().isEnabled(), result != 0) << result;
    }
    MainWindowForm::Instance().setEnabled(true);
}

// The board request of a model with a floor-plan house: once the floor plan has the changed
// parts it gets the board request with the chosen program and data name, and its finished
// answer starts the board program.
TEST_F(Channel, TheBoardRequestGoesThroughTheFloorPlanToTheBoardProgram) {
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(1);
    const QString program = File(QStringLiteral("board program"));
    {
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
        f.close();
        ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
    }
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE,
                           "SOFTWARE\\Vardello\\Boardflyer\\Applications\\2", "Path",
                           QFile::encodeName(program).toStdString());
    Kxi_SetWizard(Kxi_CreateChildParts(0), 2, "間取り", "", ""); // the house
    MainWindow::SetDirection(30);
    tessaline::Channel().m_XQVSelectedApp = 2;
    tessaline::Channel().m_XQVVidiviName = QStringLiteral("山田邸");
    tessaline::Channel().m_CmdType = 6;
    tessaline::Channel().m_WaitCommand = 2;
    CommandForm::FinishedProcess(2, 0);
    EXPECT_EQ(tessaline::Channel().m_CmdType, 113);
    EXPECT_EQ(tessaline::Channel().m_WaitCommand, 1001);
    ASSERT_TRUE(floorPlan.WaitFor(113));
    {
        relaybus::DataAnalyzer an;
        const QByteArray& b = floorPlan.Received().back().buffer;
        an.SetData(b.constData(), static_cast<uint32_t>(b.size()));
        int32_t reserved = 0, type = 0, ok = 0, cmd = 0, sender = 0, param = 0;
        an.CheckData(reserved, type, ok);
        an.GetCommand(cmd, sender, param, ok);
        double north = 0, chosen = -1;
        QString exterior, interior, table, name;
        int32_t tableType = 0;
        std::vector<QString> textures;
        an.GetCommon(north, ok);
        EXPECT_EQ(ok, 1);
        EXPECT_DOUBLE_EQ(north, 30);
        an.GetString(exterior, ok);
        an.GetString(interior, ok);
        an.GetTextureTable(table, tableType, textures, ok);
        EXPECT_EQ(ok, 1) << "the texture table";
        an.GetCommon(chosen, ok);
        EXPECT_DOUBLE_EQ(chosen, 2);
        an.GetString(name, ok);
        EXPECT_EQ(ok, 1);
        EXPECT_EQ(name, QStringLiteral("山田邸"));
    }
    MainWindowForm::Instance().setEnabled(false);
    CommandForm::FinishedProcess(2, 0);
    EXPECT_EQ(tessaline::Channel().m_CmdType, 0) << "idle";
    EXPECT_NE(tessaline::Channel().m_WaitCommand, 1001);
    EXPECT_TRUE(MainWindowForm::Instance().isEnabled());
    const QString args = program + QStringLiteral(".args");
    for (int i = 0; i < 500 && !ReadAll(args).endsWith('\n'); ++i)
        Pump(10);
    EXPECT_EQ(ReadAll(args), QByteArray("/T\n")) << "the board program is started";
    MainWindow::SetDirection(0);
    tessaline::Channel().m_MainActive = true;
}

namespace {
// The channel as the exit save leaves it: waiting for the floor plan's save.
void WaitForExitSave() {
    AddBoxPart("棚");
    tessaline::Channel().m_CmdType = 8;
    tessaline::Channel().m_CmdSender = 2;
    tessaline::Channel().m_WaitCommand = 9;
}
// A save (108) of `target` with `comment` sent by `peer`.
int32_t AskForSave(standins::ChannelPeer& peer, const QString& target, const QString& comment) {
    return peer.SendTo3D(108, 0, [&](relaybus::DataAnalyzer& an) {
        int32_t ok = 0;
        an.AddString(target, ok);
        an.AddString(comment, ok);
    });
}
} // namespace

TEST_F(Channel, ASaveAtExitAnswersTheFloorPlansSaveThenWaitsThenEnds) {
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(1);
    WaitForExitSave();
    const QString target = File(QStringLiteral("at-exit.k3d"));
    ASSERT_EQ(AskForSave(floorPlan, target, QStringLiteral("終了時")), 0);
    ASSERT_TRUE(floorPlan.WaitFor(1001));
    EXPECT_EQ(floorPlan.Received().back().param, 0);
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(tessaline::Channel().m_CmdType, 8) << "the request goes on";
    EXPECT_EQ(tessaline::Channel().m_WaitCommand, 1001) << "for the floor plan's finished answer";
    // The floor plan's finished answer ends the program 10 ms later; stopped here so the test
    // host lives on.
    ASSERT_FALSE(CommandForm::StopTermTimer());
    const QByteArray finished = Built(1001, 2, 0);
    CommandForm::m_ComRecive_OnDataArrived(0, reinterpret_cast<const uint8_t*>(finished.constData()),
                                           static_cast<uint32_t>(finished.size()));
    EXPECT_TRUE(CommandForm::StopTermTimer());
}

// Ended without a main window of its own, the channel lets every other loaded form go through
// its own unload before it closes.
TEST_F(Channel, TerminationWithoutTheMainWindowUnloadsTheOtherForms) {
    MainWindow::Mai_ExecuteQuit(QString());
    ASSERT_FALSE(MainWindowForm::IsLoaded());
    tessaline::Channel().m_MainLoaded = false;
    struct HeldForm : ::FormT<QWidget> {
        explicit HeldForm(bool& gone) : ::FormT<QWidget>(QStringLiteral("HeldForm")), gone_(gone) {}
        void Form_Unload(int16_t&) override { gone_ = true; }
        bool& gone_;
    };
    bool unloaded = false;
    auto* held = new HeldForm(unloaded);
    held->Load();
    ASSERT_TRUE(::Forms::Find(QStringLiteral("HeldForm")));
    CommandForm::TermTimer_Timer();
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(::Forms::Find(QStringLiteral("HeldForm")));
}

// A save is answered to the program that asked for it, also while the exit save waits for the
// floor plan's.
TEST_F(Channel, ASaveIsAnsweredToItsSenderWhateverRequestRuns) {
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    standins::ChannelPeer menu(QString::fromLatin1(standins::ChannelPeer::kMenu), 1);
    ASSERT_TRUE(floorPlan.Listening());
    ASSERT_TRUE(menu.Listening());
    CommandForm::SetModuleDisabled(0);
    WaitForExitSave();
    const QString target = File(QStringLiteral("asked-by-menu.k3d"));
    ASSERT_EQ(AskForSave(menu, target, QStringLiteral("メニューから")), 0);
    ASSERT_TRUE(menu.WaitFor(1001));
    EXPECT_EQ(menu.Received().back().param, 0);
    EXPECT_TRUE(QFileInfo::exists(target));
    for (const auto& r : floorPlan.Received())
        EXPECT_NE(r.command, 1001) << "the floor plan asked for no save";
}

// The floor-plan program's save carries the house's north, which the window takes over.
TEST_F(Channel, TheFloorPlansSaveSetsTheNorth) {
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(1);
    Kxi_SetWizard(Kxi_CreateChildParts(0), 2, "間取り", "", ""); // a house has a north
    for (const double north : {30.0, -112.5}) {
        MainWindow::SetDirection(0);
        tessaline::Channel().m_MainActive = false;
        CommandForm::SetIdle();
        const QString target = File(QStringLiteral("north.k3d"));
        const size_t before = floorPlan.Received().size();
        ASSERT_EQ(floorPlan.SendTo3D(108, 0, [&](relaybus::DataAnalyzer& an) {
            int32_t ok = 0;
            an.AddString(target, ok);
            an.AddString(QStringLiteral("北向き"), ok);
            uint32_t h[2];
            std::memcpy(h, &north, 8);
            an.AddCommon(h[0], h[1], ok);
        }), 0);
        ASSERT_TRUE(floorPlan.WaitForNew(1001, before)) << north;
        EXPECT_EQ(floorPlan.Received().back().param, 0) << north;
        EXPECT_DOUBLE_EQ(MainWindow::GetDirection(), north);
    }
    MainWindow::SetDirection(0);
    tessaline::Channel().m_MainActive = true;
}

// The floor plan's save carries the house's exterior and interior styles: they become the
// styles the window names and hands back; a save that carries none keeps the ones before.
TEST_F(Channel, TheFloorPlansSaveTakesItsStyles) {
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(1);
    struct Row {
        const char* what;
        bool styles;
        QString exterior, interior;
    };
    const Row rows[] = {
        {"styles sent", true, QStringLiteral("/styles/外装/白壁.stl"),
         QStringLiteral("/styles/内装/和室.stl")},
        {"no styles sent", false, QStringLiteral("/styles/外装/白壁.stl"),
         QStringLiteral("/styles/内装/和室.stl")},
        {"empty styles sent", true, QString(), QString()},
    };
    CommandForm::setExteriorPath(QStringLiteral("/styles/外装/レンガ.stl"));
    CommandForm::setInteriorPath(QStringLiteral("/styles/内装/洋室.stl"));
    for (const Row& r : rows) {
        tessaline::Channel().m_MainActive = false;
        CommandForm::SetIdle();
        const QString target = File(QStringLiteral("styles.k3d"));
        const size_t before = floorPlan.Received().size();
        ASSERT_EQ(floorPlan.SendTo3D(108, 0, [&](relaybus::DataAnalyzer& an) {
            int32_t ok = 0;
            an.AddString(target, ok);
            an.AddString(QStringLiteral("様式"), ok);
            const double north = 0;
            uint32_t h[2];
            std::memcpy(h, &north, 8);
            an.AddCommon(h[0], h[1], ok);
            if (r.styles) {
                an.AddString(r.exterior, ok);
                an.AddString(r.interior, ok);
            }
        }), 0);
        ASSERT_TRUE(floorPlan.WaitForNew(1001, before)) << r.what;
        EXPECT_EQ(floorPlan.Received().back().param, 0) << r.what;
        EXPECT_EQ(CommandForm::getExteriorPath(), r.exterior) << r.what;
        EXPECT_EQ(CommandForm::getInteriorPath(), r.interior) << r.what;
    }
    CommandForm::setExteriorPath(QString());
    CommandForm::setInteriorPath(QString());
    tessaline::Channel().m_MainActive = true;
}

// A 3D-information request is always answered, also one whose buffer carries no request (the
// floor plan waits for the answer), and it leaves the request that caused it running.
TEST_F(Channel, EveryInformationRequestIsAnswered) {
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(1);
    tessaline::Channel().m_MainActive = false;
    CommandForm::SetIdle();
    ASSERT_EQ(floorPlan.SendTo3D(116, 0), 0);
    ASSERT_TRUE(floorPlan.WaitFor(117));
    EXPECT_EQ(tessaline::Channel().m_CmdType, 116) << "the channel does not go idle";
    EXPECT_EQ(tessaline::Channel().m_CmdSender, 2);
    tessaline::Channel().m_MainActive = true;
}

// A model opened by the menu program (103) or by the window's own open (request 3) goes to the
// floor-plan program with its plan, and its part lights are those of a model with a floor plan
// (the new document before the open had them on), also when no floor-plan program takes it.
TEST_F(Channel, AnOpenedModelsPartLightsFollowItsFloorPlan) {
    standins::ChannelPeer menu(QString::fromLatin1(standins::ChannelPeer::kMenu), 1);
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(menu.Listening());
    ASSERT_TRUE(floorPlan.Listening());
    const int32_t floor = AddBoxPart("間取り");
    const QByteArray plan("plan", 4);
    ASSERT_EQ(Kxi_SetWizardEx(floor, 2, "間取り", "", plan.size(), plan.constData()), 0);
    const QString model = File(QStringLiteral("lights.k3d"));
    ASSERT_EQ(CommandForm::FileSave(model, 4, QStringLiteral("c"), QString(), 0, true, true), 0);
    floorPlan.OnCommand = [&](const standins::ChannelCommand& c) {
        if (c.command == 104)
            floorPlan.SendTo3D(1001, 0);
    };
    for (const bool fromMenu : {true, false}) {
        CommandForm::SetModuleDisabled(0);
        MainWindow::FileNew(false);
        ASSERT_EQ(Kxi_GetPartsLightStatus(), 1);
        const size_t before = floorPlan.Received().size();
        if (fromMenu) {
            tessaline::Channel().m_MainActive = false;
            CommandForm::SetIdle();
            ASSERT_EQ(menu.SendTo3D(103, 0, [&](relaybus::DataAnalyzer& an) {
                int32_t ok = 0;
                an.AddWndPlace(1, 0, 0, 800, 600, 1, ok);
                an.AddString(model, ok);
            }), 0);
        } else {
            tessaline::Channel().m_MainActive = true;
            CommandForm::SetIdle();
            tessaline::Channel().m_FilePath = model;
            tessaline::Channel().m_CmdType = 3;
            CommandForm::ShowCommandFrm(); // ends with the floor plan's finished answer
        }
        ASSERT_TRUE(floorPlan.WaitForNew(104, before)) << "the plan goes to the floor plan";
        Pump(50);
        EXPECT_EQ(Kxi_GetPartsLightStatus(), 0) << fromMenu;
        tessaline::Channel().m_MainActive = true;
        CommandForm::SetIdle();
    }
    // Without the floor-plan program the menu's open is answered at once, nothing goes to the
    // floor plan, and the part lights follow the opened model all the same.
    CommandForm::SetModuleDisabled(CommandForm::kPeerVidivi);
    MainWindow::FileNew(false);
    ASSERT_EQ(Kxi_GetPartsLightStatus(), 1);
    tessaline::Channel().m_MainActive = false;
    CommandForm::SetIdle();
    const size_t before = floorPlan.Received().size(), answers = menu.Received().size();
    ASSERT_EQ(menu.SendTo3D(103, 0, [&](relaybus::DataAnalyzer& an) {
        int32_t ok = 0;
        an.AddWndPlace(1, 0, 0, 800, 600, 1, ok);
        an.AddString(model, ok);
    }), 0);
    ASSERT_TRUE(menu.WaitForNew(1001, answers));
    EXPECT_EQ(menu.Received().back().param, 0);
    Pump(50);
    EXPECT_EQ(floorPlan.Received().size(), before);
    EXPECT_EQ(Kxi_GetPartsLightStatus(), 0);
    EXPECT_EQ(tessaline::Channel().m_CmdType, 0);
    tessaline::Channel().m_MainActive = true;
    CommandForm::SetIdle();
}

// An opened model's plan goes to the floor-plan program (104) with the window placement kept
// at the open. Saved at the floor plan's request, the model makes the floor plan the active
// program with the kept show state and leaves none kept here; saved by this program, the
// placement is sent hidden and inactive and this window stays the active one.
TEST_F(Channel, TheOpenedPlanGoesBackWithThePlacementItsSaverAsks) {
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(1);
    const int32_t floor = AddBoxPart("間取り");
    const QByteArray plan("plan", 4);
    ASSERT_EQ(Kxi_SetWizardEx(floor, 2, "間取り", "", plan.size(), plan.constData()), 0);
    auto& ch = tessaline::Channel();
    for (const int32_t saver : {2, 4}) {
        const bool forFloorPlan = saver == 2;
        const QString model = File(QStringLiteral("placed%1.k3d").arg(saver));
        ASSERT_EQ(CommandForm::FileSave(model, saver, QStringLiteral("c"), QString(), 0, true, true),
                  0);
        ch.m_WpShow = 3;
        ch.m_WpX = 10;
        ch.m_WpY = 20;
        ch.m_WpWidth = 800;
        ch.m_WpHeight = 600;
        ch.m_WpActive = -1;
        ch.m_OldFileRebuild = true;
        const size_t before = floorPlan.Received().size();
        ASSERT_TRUE(CommandForm::SendVidiviData()) << saver;
        ASSERT_TRUE(floorPlan.WaitForNew(104, before)) << saver;
        relaybus::DataAnalyzer an;
        ASSERT_TRUE(floorPlan.Received().back().ReadItems(an));
        int32_t ok = 0, show = -1, x = 0, y = 0, w = 0, h = 0, active = -1;
        an.GetWndPlace(show, x, y, w, h, active, ok);
        ASSERT_EQ(ok, 1) << saver;
        EXPECT_EQ(show, forFloorPlan ? 3 : 0) << saver;
        EXPECT_EQ(active, forFloorPlan ? 1 : 0) << saver;
        EXPECT_EQ(std::vector<int32_t>({x, y, w, h}), std::vector<int32_t>({10, 20, 800, 600}));
        EXPECT_EQ(ch.m_WpActive, forFloorPlan ? 0 : 1) << saver;
        EXPECT_EQ(ch.m_WpShow, forFloorPlan ? 0 : 3) << saver;
        EXPECT_EQ(ch.m_OldFileRebuild, !forFloorPlan) << saver;
    }
    // A model without a floor-plan part has no plan to send.
    Kxi_DeleteParts(floor);
    const size_t before = floorPlan.Received().size();
    EXPECT_FALSE(CommandForm::SendVidiviData());
    Pump();
    EXPECT_EQ(floorPlan.Received().size(), before);
}

// The floor-plan program takes the house back at once (141): what the user was doing in the
// window is cancelled first, then the return runs as from the menu.
TEST_F(Channel, TheFloorPlansCallBackCancelsTheEditFirst) {
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(1);
    floorPlan.OnCommand = [&](const standins::ChannelCommand& c) {
        if (c.command == 115 || c.command == 118)
            floorPlan.SendTo3D(1001, 0);
    };
    NaviInfo().SetNaviViewChanged(true);
    tessaline::Channel().m_MainActive = true;
    CommandForm::SetIdle();
    ASSERT_EQ(tessaline::Channel().m_WaitCommand, 9999);
    const size_t before = floorPlan.Received().size();
    ASSERT_EQ(floorPlan.SendTo3D(141, 0), 0);
    ASSERT_TRUE(floorPlan.WaitForNew(118, before));
    Pump(100);
    EXPECT_FALSE(NaviInfo().NaviViewChanged()) << "the edit was cancelled";
    EXPECT_FALSE(tessaline::Channel().m_MainActive) << "the floor plan is in front";
    tessaline::Channel().m_MainActive = true;
    MainWindowForm::Instance().setEnabled(true);
}

// The floor plan's call-back hands the house over with the window closed to input under the
// wait pointer and nothing selected; the hand-back takes the pointer away again.
TEST_F(Channel, TheCallBackHandsOverUnderTheWaitPointerWithNothingSelected) {
    // Run in one process with the other cases, an earlier one can leave its wait pointer behind:
    // what this case judges is its own.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(1);
    MainWindowForm::Instance().show();
    const int32_t shelf = AddBoxPart("棚");
    CurrentSelection().SelectedPart = shelf;
    bool asked = false, enabled = true;
    Qt::CursorShape pointer = Qt::ArrowCursor;
    int32_t selected = shelf;
    floorPlan.OnCommand = [&](const standins::ChannelCommand& c) {
        if (c.command == 115) {
            // What the user sees while the floor plan takes the changed parts.
            asked = true;
            enabled = MainWindowForm::Instance().isEnabled();
            const QCursor* cursor = QGuiApplication::overrideCursor();
            pointer = cursor ? cursor->shape() : Qt::ArrowCursor;
            selected = CurrentSelection().SelectedPart;
        }
        if (c.command == 115 || c.command == 118)
            floorPlan.SendTo3D(1001, 0);
    };
    tessaline::Channel().m_MainActive = true;
    CommandForm::SetIdle();
    const size_t before = floorPlan.Received().size();
    ASSERT_EQ(floorPlan.SendTo3D(141, 0), 0);
    ASSERT_TRUE(floorPlan.WaitForNew(118, before));
    // The answer to 118 is taken in when the channel waits for no answer any more; on a loaded
    // machine that can take longer than a fixed pause.
    for (int i = 0; i < 500 && tessaline::Channel().m_WaitCommand != 0; ++i)
        Pump(20);
    EXPECT_EQ(tessaline::Channel().m_WaitCommand, 0);
    ASSERT_TRUE(asked);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(pointer, Qt::WaitCursor);
    EXPECT_EQ(selected, -1);
    // The floor plan hands the window back.
    CommandForm::ActivateMain(1);
    EXPECT_TRUE(MainWindowForm::Instance().isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "no wait pointer left behind";
}

// The hand-back gives the default pointer however many waits were stacked on it meanwhile (an
// unanswered request's wait under a progress wait): one left over would keep the user waiting.
TEST_F(Channel, TheHandBackLeavesTheDefaultPointerUnderStackedWaits) {
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    MainWindowForm::Instance().show();
    for (const int waits : {1, 2, 3}) {
        for (int i = 0; i < waits; ++i)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        CommandForm::ActivateMain(1);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << waits;
    }
}

// An open waits under the wait pointer with the window closed to input, and gives the window
// back when it ends, opened or not.
TEST_F(Channel, AnOpenWaitsUnderTheWaitPointerAndGivesTheWindowBack) {
    MainWindowForm::Instance().show();
    AddBoxPart("棚");
    const QString file = File(QStringLiteral("shelf.k3d"));
    ASSERT_EQ(CommandForm::FileSave(file, 4, QStringLiteral("棚"), QString(), 0, true, true), 0);
    // Seen from inside the open, where it makes the document it loads into.
    static bool s_enabled;
    static const QCursor* s_pointer;
    static void (*s_fileNew)(bool);
    auto& table = channel::DocumentRequestsTable();
    s_fileNew = table.FileNew;
    ASSERT_NE(s_fileNew, nullptr);
    table.FileNew = [](bool onOpen) {
        s_enabled = MainWindowForm::Instance().isEnabled();
        s_pointer = QGuiApplication::overrideCursor();
        s_fileNew(onOpen);
    };
    struct Case {
        QString path;
        bool opens;
    } cases[] = {{file, true}, {File(QStringLiteral("gone.k3d")), false}};
    for (const Case& c : cases) {
        tessaline::Channel().m_MainActive = true;
        CommandForm::SetIdle();
        s_enabled = true;
        s_pointer = nullptr;
        tltest::MessageBoxScript boxes({1});
        EXPECT_EQ(CommandForm::RequestOpen(c.path), c.opens) << c.path.toStdString();
        if (c.opens) {
            EXPECT_FALSE(s_enabled);
            ASSERT_NE(s_pointer, nullptr);
            EXPECT_EQ(s_pointer->shape(), Qt::WaitCursor);
        }
        EXPECT_TRUE(MainWindowForm::Instance().isEnabled()) << c.path.toStdString();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.path.toStdString();
    }
    table.FileNew = s_fileNew;
}

// The window handed back takes the settings changed meanwhile: the autosave interval, the save
// dialogs' folder and the detailed property display, which is on when its value is missing.
TEST_F(Channel, TheWindowHandedBackTakesTheSettingsChangedMeanwhile) {
    struct Case {
        bool present;
        int32_t value;
        bool shown;
    } cases[] = {{true, 0, false}, {false, 0, true}, {true, 1, true}, {true, 0, false}};
    int32_t minutes = 7;
    for (const Case& c : cases) {
        SetRegLong("Environment", "AutoSaveInterval", ++minutes);
        SetRegLong("Environment", "LastFolder", minutes + 100);
        if (c.present) {
            SetRegLong("PropView", "PropView", c.value);
        } else {
            Kxi_RegSetDefaultRoot(1);
            const int32_t key = Kxi_RegOpenKey("PropView");
            Kxi_RegDeleteValue(key, "PropView");
            Kxi_RegCloseKey(key);
        }
        CommandForm::ActivateMain(1);
        EXPECT_EQ(Shell().AutoSaveInterval, minutes) << c.present << c.value;
        EXPECT_EQ(Shell().LastFolder, minutes + 100) << c.present << c.value;
        EXPECT_EQ(MainWindow::GetDetailPropShowMode(), c.shown) << c.present << c.value;
    }
}

// The fitting question goes out only to a floor plan that can answer: masked out, nothing is
// sent and nothing awaited, so the material drop does not wait its time-out for nobody.
TEST_F(Channel, TheFittingQuestionIsAskedOnlyOfAFloorPlanThatCanAnswer) {
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    const QW_UTIL::Vector3D drop{100, 200, 300}, eye{-1, -2, -3};
    for (const bool masked : {true, false}) {
        CommandForm::SetModuleDisabled(masked ? 3 : 1);
        tessaline::Channel().m_MainActive = true;
        CommandForm::SetIdle();
        const size_t before = floorPlan.Received().size();
        EXPECT_EQ(CommandForm::SendPointPairCommand(4711, drop, eye), !masked) << masked;
        EXPECT_EQ(tessaline::Channel().m_WaitCommand, masked ? 9999 : 139) << masked;
        EXPECT_EQ(tessaline::Channel().m_CmdType, masked ? 0 : 138) << masked;
        if (masked) {
            Pump(50);
            EXPECT_EQ(floorPlan.Received().size(), before);
            continue;
        }
        ASSERT_TRUE(floorPlan.WaitForNew(138, before));
        relaybus::DataAnalyzer an;
        ASSERT_TRUE(floorPlan.Received().back().ReadItems(an));
        double value = 0;
        float x = 0, y = 0, z = 0;
        int32_t ok = 0;
        an.GetCommon(value, ok);
        EXPECT_EQ(value, 4711.0);
        an.GetPoint(x, y, z, ok);
        EXPECT_EQ(ok, 1);
        EXPECT_EQ(x, 100.0f);
        an.GetPoint(x, y, z, ok);
        EXPECT_EQ(ok, 1);
        EXPECT_EQ(z, -3.0f);
    }
}

// A request that hands the parts to the floor-plan program (its call-back 141, the board's
// parts) or asks it to save at exit ends at once when that program is masked out: nobody would
// answer, and the processing form would hold the window for good.
TEST_F(Channel, AHandOverToAMaskedFloorPlanEndsAtOnceAndGivesTheWindowBack) {
    CommandForm::SetModuleDisabled(3);
    struct Case {
        const char* name;
        std::function<void()> start;
        bool result; // what the request reports: the exit save has nothing to fail
    } cases[] = {
        {"call-back 141",
         [] {
             const QByteArray b = Built(141, CommandForm::kPeerVidivi, 0);
             CommandForm::m_ComRecive_OnDataArrived(
                 0, reinterpret_cast<const uint8_t*>(b.constData()), uint32_t(b.size()));
         },
         false},
        {"board parts 6",
         [] {
             MainWindowForm::Instance().setEnabled(false);
             CommandForm::ShowCommandFrm(6);
         },
         false},
        {"save at exit 8", [] { CommandForm::ShowCommandFrmUnseen(8); }, true},
    };
    for (const Case& c : cases) {
        tessaline::Channel().m_MainActive = true;
        CommandForm::SetIdle();
        // What a user would do after a while: close the form that waits.
        bool closedByHand = false;
        QTimer user;
        user.setSingleShot(true);
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (QWidget* form = QApplication::activeModalWidget()) {
                closedByHand = true;
                form->close();
            }
        });
        user.start(3000);
        c.start();
        user.stop();
        EXPECT_FALSE(closedByHand) << c.name << ": the request waited for an answer";
        EXPECT_EQ(tessaline::Channel().m_CmdResult, c.result) << c.name;
        EXPECT_EQ(tessaline::Channel().m_CmdType, 0) << c.name;
        EXPECT_EQ(tessaline::Channel().m_WaitCommand, 9999) << c.name;
        EXPECT_FALSE(CommandForm::RebuildMode()) << c.name;
        EXPECT_TRUE(MainWindowForm::Instance().isEnabled()) << c.name;
        EXPECT_FALSE(CommandForm::IsFormLoaded()) << c.name;
    }
    MainWindowForm::Instance().setEnabled(true);
}

// Going back to the floor plan lets the selection go and waits behind the busy pointer, which
// the end of the request takes away again.
TEST_F(Channel, TheWayBackToTheFloorPlanLetsTheSelectionGo) {
    CommandForm::SetModuleDisabled(3);
    const int32_t part = AddBoxPart("棚");
    CurrentSelection().SelectedPart = part;
    Kxi_SelectParts(part);
    const QCursor* before = QGuiApplication::overrideCursor();
    // Seen while the processing form waits for its request to run.
    bool busy = false;
    QTimer::singleShot(0, [&] {
        const QCursor* c = QGuiApplication::overrideCursor();
        busy = c && c->shape() == Qt::WaitCursor;
    });
    const QByteArray b = Built(141, CommandForm::kPeerVidivi, 0);
    CommandForm::m_ComRecive_OnDataArrived(0, reinterpret_cast<const uint8_t*>(b.constData()),
                                           uint32_t(b.size()));
    EXPECT_TRUE(busy);
    EXPECT_EQ(CurrentSelection().SelectedPart, -1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), before);
    EXPECT_TRUE(MainWindowForm::Instance().isEnabled());
}

namespace {
// The window placement a peer's request carried, with the window to be shown and activated.
void ReceivePlacement(int32_t show, const QRect& place) {
    auto& ch = tessaline::Channel();
    ch.m_WpShow = show;
    ch.m_WpX = place.x();
    ch.m_WpY = place.y();
    ch.m_WpWidth = place.width();
    ch.m_WpHeight = place.height();
    ch.m_WpActive = 1;
}
} // namespace

// The end of a request leaves its steps in the application log, with the placement a peer
// sent and without one, in the order the steps run.
TEST_F(Channel, TheEndOfARequestLeavesItsStepsInTheApplicationLog) {
    MainWindowForm& w = MainWindowForm::Instance();
    const QSize least = w.minimumSize().expandedTo(w.minimumSizeHint());
    const QString log = File(QStringLiteral("3dcr.log"));
    const bool logging = Shell().m_Logging;
    SetApplicationLogging(true);
    const QStringList tail = {QStringLiteral("CommandForm SetWndPlace END"),
                              QStringLiteral("CommandForm status Change"),
                              QStringLiteral("CommandForm CMDINIT Change"),
                              QStringLiteral("CommandForm Unload"),
                              QStringLiteral("CommandForm Active"),
                              QStringLiteral("CommandForm ForegroundWindow"),
                              QStringLiteral("CommandForm Foreground"),
                              QStringLiteral("CommandForm SetIdle INIT")};
    const QString corners = QStringLiteral("CommandForm Wp l,t,r,b,f:40, 30, %1, %2, 1")
                                .arg(40 + least.width())
                                .arg(30 + least.height());
    const struct {
        bool placed;
        QStringList steps;
    } cases[] = {
        {false, QStringList{QStringLiteral("CommandForm SetIdle Start"),
                            QStringLiteral("CommandForm SetWndPlace Start"),
                            QStringLiteral("CommandForm SetWndPlace END")} +
                    tail},
        {true, QStringList{QStringLiteral("CommandForm SetIdle Start"),
                           QStringLiteral("CommandForm SetWndPlace Start"),
                           QStringLiteral("CommandForm Show Start"),
                           QStringLiteral("CommandForm Wp.Length INIT"),
                           QStringLiteral("CommandForm GetWindowPlacement END"),
                           QStringLiteral("CommandForm Wp SET"), corners,
                           QStringLiteral("CommandForm SetWindowPlacement END"),
                           QStringLiteral("CommandForm ChangeActive END"),
                           QStringLiteral("CommandForm ClearWndPlace END"),
                           QStringLiteral("CommandForm SetWndPlace END")} +
                   tail},
    };
    for (const auto& c : cases) {
        QW_MAIN::StartAppLog(log, true);
        if (c.placed) {
            // Minimised as the peer sends it: the window comes back in its normal state.
            ReceivePlacement(2, QRect(QPoint(40, 30), least));
        }
        CommandForm::SetIdle();
        QStringList steps;
        for (const QString& line : QString::fromUtf8(ReadAll(log)).split(QStringLiteral("\r\n")))
            if (line.startsWith(QStringLiteral("CommandForm ")))
                steps << line.left(line.lastIndexOf(u','));
        EXPECT_EQ(steps.join(u'\n').toStdString(), c.steps.join(u'\n').toStdString())
            << "placed " << c.placed;
        EXPECT_EQ(tessaline::Channel().m_WpShow, -1);
        EXPECT_EQ(tessaline::Channel().m_WaitCommand, 9999);
    }
    SetApplicationLogging(logging);
}

// The window placement a peer sends is held to the desktop: a window larger than its screens,
// or wholly off them, is brought to what the screens can show.
TEST_F(Channel, APeersWindowPlacementIsHeldToTheDesktop) {
    MainWindowForm& w = MainWindowForm::Instance();
    const QRect desk = w.screen()->virtualGeometry();
    // The smallest the window takes; the desktop of the tests holds it.
    const QSize least = w.minimumSize().expandedTo(w.minimumSizeHint());
    ASSERT_TRUE(desk.width() >= least.width() && desk.height() >= least.height());
    struct Case {
        int32_t x, y, width, height;
        QRect placed;
    } cases[] = {
        {40, 20, least.width(), least.height(), QRect(QPoint(40, 20), least)}, // as it comes
        {0, 0, desk.width() + 5000, desk.height() + 4000, QRect(0, 0, desk.width(), desk.height())},
        {2000000000, -2000000000, least.width(), least.height(),
         QRect(QPoint(desk.right(), desk.top() - least.height() + 1), least)}, // a corner on it
        // A rectangle of no size, or turned inside out, still puts the window at its corner.
        {70, 60, 0, 0, QRect(QPoint(70, 60), least)},
        {90, 80, -300, -200, QRect(QPoint(90, 80), least)},
    };
    for (const Case& c : cases) {
        const QByteArray b = [&] {
            relaybus::DataAnalyzer an;
            an.SetCommand(109, CommandForm::kPeerVidivi, 0);
            int32_t ok = 0;
            an.AddWndPlace(1, c.x, c.y, c.width, c.height, 1, ok);
            const uint8_t* data = nullptr;
            int32_t size = 0;
            an.GetSendData(data, size, ok);
            return QByteArray(reinterpret_cast<const char*>(data), size);
        }();
        tessaline::Channel().m_WaitCommand = 0;
        CommandForm::m_ComRecive_OnDataArrived(0, reinterpret_cast<const uint8_t*>(b.constData()),
                                               uint32_t(b.size()));
        CommandForm::SetIdle(); // the placement is taken when the request ends
        EXPECT_EQ(w.geometry(), c.placed) << c.x << "," << c.y << " " << c.width << "x" << c.height;
    }
}

// A peer's placement shows a window the user had minimised again: in its normal state for the
// normal and the minimised show states, maximised for the maximised one.
TEST_F(Channel, APeersPlacementBringsAMinimisedWindowBack) {
    MainWindowForm& w = MainWindowForm::Instance();
    const QSize least = w.minimumSize().expandedTo(w.minimumSizeHint());
    struct Case {
        int32_t show;
        bool maximised;
    } cases[] = {{1, false}, {2, false}, {6, false}, {3, true}};
    for (const Case& c : cases) {
        w.showNormal();
        w.showMinimized();
        ASSERT_TRUE(w.isMinimized());
        ReceivePlacement(c.show, QRect(QPoint(50, 40), least));
        CommandForm::SetIdle();
        EXPECT_FALSE(w.isMinimized()) << "show state " << c.show;
        EXPECT_EQ(w.isMaximized(), c.maximised) << "show state " << c.show;
        EXPECT_TRUE(w.isVisible()) << "show state " << c.show;
    }
    w.showNormal();
}

// A placement applied to the window takes its show command as given: hidden, normal, minimised
// or maximised, with the normal rectangle it names, whether the window was shown or hidden
// before (every show command but 0 shows a hidden window).
TEST_F(Channel, APlacementAppliesItsShowCommand) {
    MainWindowForm& w = MainWindowForm::Instance();
    const QSize least = w.minimumSize().expandedTo(w.minimumSizeHint());
    struct Case {
        int32_t show;
        bool visible, minimised, maximised;
    } cases[] = {{0, false, false, false}, {1, true, false, false}, {2, true, true, false},
                 {3, true, false, true},   {5, true, false, false}, {6, true, true, false},
                 {7, true, true, false},   {9, true, false, false}};
    for (const bool hiddenBefore : {false, true}) {
        for (const Case& c : cases) {
            w.showNormal();
            if (hiddenBefore)
                w.hide();
            CommandForm::SetWinPlace(c.show, 60, 50, least.width(), least.height());
            const std::string what =
                "show " + std::to_string(c.show) + (hiddenBefore ? " from hidden" : " from shown");
            EXPECT_EQ(w.isVisible(), c.visible) << what;
            EXPECT_EQ(w.isMinimized(), c.minimised) << what;
            EXPECT_EQ(w.isMaximized(), c.maximised) << what;
            EXPECT_EQ(w.normalGeometry().topLeft(), QPoint(60, 50)) << what;
        }
    }
    w.showNormal();
}

// Handing the user back to a peer leaves the window at the top level, and a peer handing the
// window over shows it with the navigation's view counted as unchanged.
TEST_F(Channel, HandOversResetTheLevelAndTheNavigationView) {
    standins::ChannelPeer menu(QString::fromLatin1(standins::ChannelPeer::kMenu), 1);
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(menu.Listening());
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(0);
    MainWindowForm::Instance().show();
    const int32_t shelf = AddBoxPart("棚");
    CurrentSelection().LevelPart = shelf;
    Kxi_SetCurrentParts(shelf);
    tessaline::Channel().m_MainActive = true;
    tessaline::Channel().m_CmdType = 4;
    CommandForm::FinishedProcess(2, 0);
    ASSERT_TRUE(floorPlan.WaitFor(118));
    ASSERT_EQ(floorPlan.SendTo3D(1001, 0), 0);
    for (int i = 0; i < 200 && tessaline::Channel().m_MainActive; ++i)
        Pump(10);
    EXPECT_FALSE(tessaline::Channel().m_MainActive) << "the floor plan is in front";
    EXPECT_EQ(CurrentSelection().LevelPart, 0) << "back at the top level";

    // The menu program hands the window over with a new document.
    CommandForm::SetModuleDisabled(2);
    NaviInfo().SetNaviViewChanged(true);
    const size_t before = menu.Received().size();
    ASSERT_EQ(menu.SendTo3D(102, 0, [](relaybus::DataAnalyzer& an) {
        int32_t ok = 0;
        an.AddWndPlace(1, 10, 10, 900, 700, 1, ok);
    }), 0);
    ASSERT_TRUE(menu.WaitForNew(1001, before));
    EXPECT_TRUE(tessaline::Channel().m_MainActive);
    EXPECT_FALSE(NaviInfo().NaviViewChanged());
}

// Going back to the menu program holds the window with the wait pointer until the menu program
// has answered; a wizard's hand-over to it leaves the window as it is.
TEST_F(Channel, GoingBackToTheMenuHoldsTheWindowUntilTheMenuAnswers) {
    standins::ChannelPeer menu(QString::fromLatin1(standins::ChannelPeer::kMenu), 1);
    ASSERT_TRUE(menu.Listening());
    CommandForm::SetModuleDisabled(2);
    MainWindowForm& w = MainWindowForm::Instance();
    struct Case {
        const char* what;
        void (*handOver)();
        bool held;
    } cases[] = {{"back to the menu", &CommandForm::ReturnMenu, true},
                 {"a wizard's hand-over", &CommandForm::ReturnMenuInvokeWiz, false}};
    for (const Case& c : cases) {
        CommandForm::ActivateMain(1);
        ASSERT_TRUE(w.isEnabled()) << c.what;
        const size_t before = menu.Received().size();
        c.handOver();
        ASSERT_TRUE(menu.WaitForNew(100, before)) << c.what;
        EXPECT_EQ(tessaline::Channel().m_CmdType, 100) << c.what;
        EXPECT_EQ(!w.isEnabled(), c.held) << c.what;
        EXPECT_EQ(QGuiApplication::overrideCursor() != nullptr, c.held) << c.what;
    }
    CommandForm::ActivateMain(1);
}

// The quit tells the floor plan and the menu program to end, and waits for neither; a window
// that closes because the menu program told it to does not tell the menu program again.
TEST_F(Channel, TheQuitTellsThePeersToEndButNotTheMenuThatEndedIt) {
    standins::ChannelPeer menu(QString::fromLatin1(standins::ChannelPeer::kMenu), 1);
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(menu.Listening());
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(0);
    MainWindowForm& w = MainWindowForm::Instance();
    const bool shutdownBefore = w.ShutdownMode;
    for (const bool byCommand : {false, true}) {
        w.ShutdownMode = byCommand;
        const size_t toMenu = menu.Received().size(), toPlan = floorPlan.Received().size();
        const int32_t type = tessaline::Channel().m_CmdType;
        const int32_t awaited = tessaline::Channel().m_WaitCommand;
        CommandForm::QuitCmd();
        ASSERT_TRUE(floorPlan.WaitForNew(1000, toPlan)) << byCommand;
        if (!byCommand) {
            ASSERT_TRUE(menu.WaitForNew(1000, toMenu));
        }
        Pump();
        EXPECT_EQ(menu.Received().size(), toMenu + (byCommand ? 0 : 1)) << byCommand;
        EXPECT_EQ(floorPlan.Received().size(), toPlan + 1) << byCommand;
        EXPECT_EQ(tessaline::Channel().m_ErrorTitle, QStringLiteral("終了処理に失敗しました。"));
        EXPECT_EQ(tessaline::Channel().m_CmdType, type) << "nothing is awaited";
        EXPECT_EQ(tessaline::Channel().m_WaitCommand, awaited) << "nothing is awaited";
    }
    w.ShutdownMode = shutdownBefore;
}

// A model opened from the window's own open command shows its parts' mid-way motion poses.
TEST_F(Channel, AnOpenedModelShowsItsMotionPoses) {
    AddBoxPart("棚");
    const QString model = File(QStringLiteral("poses.k3d"));
    ASSERT_EQ(CommandForm::FileSave(model, 4, QStringLiteral("c"), QString(), 0, false, true), 0);
    MainWindow::FileNew(false);
    Kxi_SetExtEnv(17, 0);
    tessaline::Channel().m_FilePath = model;
    tessaline::Channel().m_CmdType = 3;
    CommandForm::ShowCommandFrm();
    EXPECT_TRUE(tessaline::Channel().m_CmdResult);
    int32_t on = 0;
    Kxi_GetExtEnv(17, &on);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(Kxi_GetChildPartsNum(0), 1) << "the model was opened";
}

// An opened model is shown shaded and textured whatever the last one was; a model with no
// picture of its own keeps the colour background the new document shows.
TEST_F(Channel, AnOpenedModelIsShadedAndTexturedAndKeepsTheBackgroundShown) {
    const QString model = File(QStringLiteral("plain.k3d"));
    AddBoxPart("机");
    ASSERT_EQ(Kxi_SaveFile(0, QFile::encodeName(model).constData(), "", 0, 0), 0);
    MainWindow::FileNew(false);
    int32_t kind = -1, colour = 0, mode = 0;
    QString path;
    AppState::GetBGInfo(kind, colour, mode, path);
    const int32_t fresh = colour;
    Kxi_SetShadingMode(0);
    Kxi_SetTextureMode(0);
    CommandForm::setFileKind(1);
    ASSERT_TRUE(CommandForm::OpenFile(model));
    EXPECT_EQ(Kxi_GetShadingMode(), 1);
    EXPECT_EQ(Kxi_GetTextureMode(), 1);
    AppState::GetBGInfo(kind, colour, mode, path);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(colour, fresh);
}

// The read of the kept floor plan answers with the engine's result: a floor-plan part that holds
// no data yet reads as done with nothing in it, a model without one as the engine refuses it.
TEST_F(Channel, TheFloorPlanReadAnswersWithTheEnginesResult) {
    int32_t size = -1;
    QByteArray read("left", 4);
    EXPECT_NE(CommandForm::GetVidiviData(-1, size, read), 0) << "no floor-plan part";
    EXPECT_EQ(size, 0);
    const int32_t floor = AddBoxPart("間取り");
    ASSERT_EQ(Kxi_SetWizardEx(floor, 2, "間取り", "", 0, nullptr), 0);
    ASSERT_EQ(CommandForm::FindWizardIndex(2, -1), floor);
    size = -1;
    EXPECT_EQ(CommandForm::GetVidiviData(-1, size, read), 0) << "an empty plan is read";
    EXPECT_EQ(size, 0);
    EXPECT_EQ(CommandForm::GetVidiviData(-2, size, read), -1) << "a part that is none";
}

// The floor-plan data is read out of the model file: a size beyond what the exchange carries
// is refused, not allocated; the largest size it carries is read whole.
TEST_F(Channel, AFloorPlanBeyondTheExchangeLimitIsNotRead) {
    const int32_t floor = AddBoxPart("間取り");
    for (const uint32_t length : {relaybus::kMaxBuffer + 1, relaybus::kMaxBuffer}) {
        {
            const QByteArray plan(static_cast<qsizetype>(length), '\x5a');
            ASSERT_EQ(Kxi_SetWizardEx(floor, 2, "間取り", "", static_cast<int32_t>(length),
                                      plan.constData()),
                      0);
        }
        int32_t size = 0;
        QByteArray read("left", 4);
        const int32_t r = CommandForm::GetVidiviData(-1, size, read);
        if (length > relaybus::kMaxBuffer) {
            EXPECT_EQ(r, -1) << length;
            EXPECT_EQ(read, QByteArray("left", 4)) << length;
        } else {
            EXPECT_EQ(r, 0) << length;
            EXPECT_EQ(read.size(), qsizetype(length));
            EXPECT_EQ(read.count('\x5a'), qsizetype(length));
        }
    }
    Kxi_SetWizardEx(floor, 2, "間取り", "", 0, nullptr);
}

int32_t PartsNamed(const char* wanted);

// The walk round the house that an opened model offers circles that model, not the empty
// document the open started from, and there is one such path.
TEST_F(Channel, AnOpenedModelsWalkRoundCirclesThatModel) {
    struct Start {
        KxVec3 eye{};
        int32_t keys = 0;
    };
    auto walkRound = [] {
        Start s;
        const int32_t lead = QW_UICTL::FindLocusPath();
        if (lead < 0)
            return s;
        KxVec3 dir{};
        float fov = 0, bank = 0, dist = 0;
        char name[1024] = {};
        Kxi_GetView(lead, 0, &s.eye, &dir, &fov, &bank, &dist, name);
        s.keys = Kxi_GetLeadPointNum(lead);
        return s;
    };
    auto named = [] {
        int n = 0;
        char name[1024] = {};
        for (int32_t e = Kxi_GetViewNameTop(2, name); e != -1; e = Kxi_GetViewNameNext(2, name))
            n += QString::fromUtf8(name) == Ui().g_LocusPathName;
        return n;
    };
    const int32_t part = AddBoxPart("離れ");
    const KxVec3 far{30000, 24000, 0}, none{0, 0, 0}, one{1, 1, 1};
    Kxi_SetPartsOffset(part, &far, &none, &one);
    const QString model = File(QStringLiteral("far.k3d"));
    ASSERT_EQ(Kxi_SaveFile(0, QFile::encodeName(model).constData(), "離れ", 0, 3), 0);
    MainWindow::FileNew(false);
    CommandForm::setFileKind(1);
    ASSERT_TRUE(CommandForm::OpenFile(model));
    const Start opened = walkRound();
    EXPECT_EQ(named(), 1);
    QW_UICTL::DeleteLocusPath();
    QW_UICTL::CreateLocusPath(0);
    const Start fresh = walkRound();
    ASSERT_GT(fresh.keys, 0);
    EXPECT_EQ(opened.keys, fresh.keys);
    EXPECT_NEAR(opened.eye.x, fresh.eye.x, 1.0);
    EXPECT_NEAR(opened.eye.y, fresh.eye.y, 1.0);
    EXPECT_NEAR(opened.eye.z, fresh.eye.z, 1.0);
}

// A scene script of one frame, "棚".
static bool SaveShelfScript(const QString& path) {
    scriptobj::QWScene scene;
    scriptobj::QWFrame root;
    root.SetName(acp::Encode("棚").c_str());
    scene.SetRootFrame(root);
    return scene.SaveToFile(QFile::encodeName(path).toStdString(), 0) == 1;
}

// Whatever the window was doing, an opened model or script starts in the plain command mode:
// the measuring the user had switched on from the menu ends with the old model, whether the
// menu program asked for the open or the window's own open did.
TEST_F(Channel, AnOpenEndsTheCommandModeTheWindowWasIn) {
    standins::ChannelPeer menu(QString::fromLatin1(standins::ChannelPeer::kMenu), 1);
    ASSERT_TRUE(menu.Listening());
    AddBoxPart("棚");
    const QString model = File(QStringLiteral("mode.k3d"));
    ASSERT_EQ(CommandForm::FileSave(model, 4, QStringLiteral("c"), QString(), 0, false, true), 0);
    const QString script = File(QStringLiteral("mode.qws"));
    ASSERT_TRUE(SaveShelfScript(script));
    CommandForm::SetModuleDisabled(2); // no floor-plan program: the open ends here
    for (const QString& path : {model, script}) {
        for (const bool fromMenu : {true, false}) {
            const std::string what =
                path.toStdString() + (fromMenu ? " from the menu program" : " from the window");
            MainWindow::FileNew(false);
            MainWindow::Menu(QStringLiteral("MeasureMenu")).Action()->trigger();
            ASSERT_EQ(Shell().CommandMode, CommandMode::Measure) << what;
            ASSERT_TRUE(MainWindow::Menu(QStringLiteral("MeasureMenu")).Checked()) << what;
            if (fromMenu) {
                tessaline::Channel().m_MainActive = false;
                CommandForm::SetIdle();
                const size_t before = menu.Received().size();
                ASSERT_EQ(menu.SendTo3D(103, 0, [&](relaybus::DataAnalyzer& an) {
                    int32_t ok = 0;
                    an.AddWndPlace(1, 0, 0, 800, 600, 1, ok);
                    an.AddString(path, ok);
                }), 0);
                ASSERT_TRUE(menu.WaitForNew(1001, before)) << what;
                Pump(50);
            } else {
                tessaline::Channel().m_MainActive = true;
                CommandForm::SetIdle();
                tessaline::Channel().m_FilePath = path;
                tessaline::Channel().m_CmdType = 3;
                CommandForm::ShowCommandFrm();
                ASSERT_TRUE(tessaline::Channel().m_CmdResult) << what;
                tessaline::channel::StartupRequestsTable().InitMainWindow(true);
            }
            EXPECT_EQ(PartsNamed("棚"), 1) << what;
            EXPECT_EQ(Shell().CommandMode, CommandMode::Idle) << what;
            EXPECT_FALSE(MainWindow::Menu(QStringLiteral("MeasureMenu")).Checked()) << what;
            tessaline::Channel().m_MainActive = true;
            CommandForm::SetIdle();
        }
    }
}

// A new document from the window's menu asks the floor-plan program to clear its plan as well,
// and starts when it has; without the floor-plan program it starts at once.
TEST_F(Channel, ANewDocumentClearsTheFloorPlansDataToo) {
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    MainWindowForm::Instance().show();
    for (const bool running : {true, false}) {
        CommandForm::SetModuleDisabled(running ? 1 : 3);
        tessaline::Channel().m_MainActive = true;
        CommandForm::SetIdle();
        AddBoxPart("棚");
        Shell().EditFlag = 0;
        const size_t before = floorPlan.Received().size();
        MainWindow::InitMenu_Click();
        if (running) {
            ASSERT_TRUE(floorPlan.WaitForNew(114, before));
            relaybus::DataAnalyzer an;
            ASSERT_TRUE(floorPlan.Received().back().ReadItems(an));
            QString first, reason;
            int32_t ok = 0;
            an.GetString(first, ok);
            an.GetString(reason, ok);
            EXPECT_EQ(first, QStringLiteral("MDCC_CLEARALLDATA"));
            EXPECT_EQ(reason, QStringLiteral("3DFile new"));
            EXPECT_EQ(Kxi_GetChildPartsNum(0), 1) << "not before the floor plan has cleared";
            EXPECT_FALSE(MainWindowForm::Instance().isEnabled());
            ASSERT_EQ(floorPlan.SendTo3D(1001, 0), 0);
            for (int i = 0; i < 200 && tessaline::Channel().m_CmdType != 0; ++i)
                Pump(10);
        } else {
            Pump(50);
            EXPECT_EQ(floorPlan.Received().size(), before) << "nothing sent";
        }
        EXPECT_EQ(Kxi_GetChildPartsNum(0), 0) << running;
        EXPECT_EQ(tessaline::Channel().m_CmdType, 0) << running;
        EXPECT_TRUE(MainWindowForm::Instance().isEnabled()) << running;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << running;
    }
}

// Dimension records come in the fixed order of kinds 13-17; a missing kind leaves its view
// empty and the later kinds are still read.
TEST_F(Channel, DimensionRecordsByView) {
    struct Case {
        std::vector<int32_t> kinds;
        std::array<int32_t, 5> sizes; // by view 0-4
    } cases[] = {
        {{13, 16}, {13, 16, 0, 0, 0}},
        {{13, 15, 16, 17}, {13, 16, 17, 0, 15}},
        {{13, 14, 15, 16, 17}, {13, 16, 17, 14, 15}},
        {{}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        relaybus::DataAnalyzer build;
        build.SetCommand(108, 2, 0);
        for (int32_t kind : c.kinds) {
            const QByteArray data(kind, char(kind)); // kind bytes of the kind's own value
            int32_t ok = 0;
            build.AddDimensionItem(kind, 100 + kind, data.size(), data.constData(), ok);
            ASSERT_EQ(ok, 1);
        }
        const uint8_t* b = nullptr;
        int32_t size = 0, ok = 0;
        build.GetSendData(b, size, ok);
        auto& an = CommandForm::Analyzer();
        an.SetData(b, static_cast<uint32_t>(size));
        int32_t reserved = 0, type = 0, cmd = 0, sender = 0, param = 0;
        an.CheckData(reserved, type, ok);
        an.GetCommand(cmd, sender, param, ok);
        CommandForm::ReadAllDimensionData();
        int32_t sum = 0;
        for (int32_t view = 0; view < 5; ++view) {
            EXPECT_EQ(CommandForm::GetDimensionDataSize(view), c.sizes[view]) << "view " << view;
            int32_t info = -1;
            QByteArray data;
            ASSERT_TRUE(CommandForm::GetDimensionData(view, info, data));
            EXPECT_EQ(info, c.sizes[view]) << "the size it gives, view " << view;
            EXPECT_EQ(data.size(), c.sizes[view]);
            if (!data.isEmpty()) {
                EXPECT_EQ(data.count(char(data[0])), data.size());
            }
            sum += c.sizes[view];
        }
        EXPECT_EQ(CommandForm::GetDimensionDataSize(-1), sum);
        int32_t info = -7;
        QByteArray untouched("kept");
        EXPECT_FALSE(CommandForm::GetDimensionData(5, info, untouched));
        EXPECT_EQ(info, -7);
        EXPECT_EQ(untouched, QByteArray("kept"));
        an.ReleaseData();
    }
    CommandForm::ClearDimensionData(-1);
}

// A failed save leaves what the target was: the engine's missing-file refusal (400), and a
// target that cannot be deleted (1, reported).
TEST_F(Channel, AFailedSaveLeavesTheTargetAsItWas) {
    const QString target = File(QStringLiteral("kept.k3d"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the previous model");
    }
    const int32_t part = AddBoxPart("棚");
    ASSERT_EQ(Kxi_SetPartsTexture(part, Kxi_CreateTexture("/nowhere/wood.bmp")), 0);
    EXPECT_EQ(CommandForm::FileSave(target, 4, QStringLiteral("c"), QString(), 0, false, false),
              400);
    EXPECT_EQ(ReadAll(target), QByteArray("the previous model"));
    QString file, message;
    CommandForm::GetTextureNotfoundMsg(file, message);
    EXPECT_TRUE(message.contains(QStringLiteral("wood.bmp"))) << message.toStdString();

    // What cannot be deleted is not replaced: a read-only model, or a folder where the model
    // should go. Both are reported with the two lines and fail with 1.
    const QString readOnly = File(QStringLiteral("readonly.k3d"));
    {
        QFile f(readOnly);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept read-only");
    }
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    const QString occupied = File(QStringLiteral("occupied.k3d"));
    ASSERT_TRUE(QDir().mkpath(occupied + QStringLiteral("/inside")));
    for (const QString& blocked : {readOnly, occupied}) {
        tltest::MessageBoxScript boxes({1});
        EXPECT_EQ(CommandForm::FileSave(blocked, 4, QStringLiteral("c"), QString(), 0, false,
                                        true),
                  1)
            << blocked.toStdString();
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_NE(boxes.requests()[0].text.find("FileSave 上書きファイルの削除に失敗しました。\n別のファイル名で保存してみてください。"),
                  std::string::npos);
    }
    EXPECT_EQ(ReadAll(readOnly), QByteArray("kept read-only"));
    EXPECT_TRUE(QFileInfo(occupied + QStringLiteral("/inside")).isDir());
    EXPECT_TRUE(QDir(QFileInfo(target).absolutePath())
                    .entryList({QStringLiteral("*~tvrsave_*")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
}

// A target that cannot be deleted is the channel's error: behind the floor plan (the window
// hidden) it shows no box but goes to the log, in front the box carries the request's title,
// and either way the request ends.
TEST_F(Channel, AnUndeletableTargetIsReportedAsTheChannelsError) {
    const QString log = File(QStringLiteral("3dcr.log"));
    const bool logging = Shell().m_Logging;
    SetApplicationLogging(true);
    const QString occupied = File(QStringLiteral("occupied.k3d"));
    ASSERT_TRUE(QDir().mkpath(occupied + QStringLiteral("/inside")));
    AddBoxPart("棚");
    for (const bool inFront : {false, true}) {
        QW_MAIN::StartAppLog(log, true);
        tessaline::Channel().m_MainActive = inFront;
        tessaline::Channel().m_ErrorTitle = QStringLiteral("ファイルの保存に失敗しました。");
        tessaline::Channel().m_CmdType = 5;
        tessaline::Channel().m_WaitCommand = 1001;
        tltest::MessageBoxScript boxes({1});
        EXPECT_EQ(CommandForm::FileSave(occupied, 4, QStringLiteral("c"), QString(), 0, false, true),
                  1)
            << inFront;
        ASSERT_EQ(boxes.requests().size(), inFront ? 1u : 0u);
        if (inFront) {
            EXPECT_EQ(QString::fromStdString(boxes.requests()[0].text)
                          .indexOf(QStringLiteral("ファイルの保存に失敗しました。\n")),
                      0);
        }
        EXPECT_TRUE(QString::fromStdString(acp::Decode(ReadAll(log).toStdString()))
                        .contains(QStringLiteral("FileSave 上書きファイルの削除に失敗しました。")))
            << inFront;
        EXPECT_EQ(tessaline::Channel().m_CmdType, 0) << inFront;
        EXPECT_EQ(tessaline::Channel().m_WaitCommand, inFront ? 9999 : 0) << inFront;
    }
    EXPECT_TRUE(QFileInfo(occupied + QStringLiteral("/inside")).isDir());
    SetApplicationLogging(logging);
}

// The opened file's folder and the work folder lead the loader's stack for the load alone: the
// folders the start put there are all that is left for the scripts loaded afterwards.
TEST_F(Channel, AnOpenLeavesTheLoadersFoldersAsTheStartPutThem) {
    auto stack = [] {
        QStringList paths;
        for (int32_t i = 0, n = Kxi_GetSearchPathNum(0); i < n; ++i) {
            char path[1024] = {};
            Kxi_GetSearchPath(0, i, path);
            paths << QString::fromUtf8(path);
        }
        return paths;
    };
    Kxi_ClearSearchPath(0);
    const QString start = File(QStringLiteral("start")), library = File(QStringLiteral("library"));
    Kxi_SetSearchPath(0, 0, QFile::encodeName(start).constData());
    Kxi_SetSearchPath(0, 1, QFile::encodeName(library).constData());
    const QStringList before = stack();
    QDir().mkpath(File(QStringLiteral("house")));
    const QString model = File(QStringLiteral("house/room.k3d"));
    AddBoxPart("机");
    ASSERT_EQ(Kxi_SaveFile(0, QFile::encodeName(model).constData(), "", 0, 3), 0);
    CommandForm::setFileKind(1);
    ASSERT_TRUE(CommandForm::OpenFile(model));
    EXPECT_EQ(stack(), before);
    ASSERT_EQ(CommandForm::FileSave(File(QStringLiteral("house/again.k3d")), 4, QString(),
                                    QString(), 0, true, true),
              0);
    EXPECT_EQ(stack(), before);
    Kxi_ClearSearchPath(0);
}

// The floor plan kept in the model survives a save and an open; a ".d3u" model opens into the
// new document without becoming it, nor taking the name of the one open before.
TEST_F(Channel, TheFloorPlanSurvivesSaveAndOpenAndD3uStaysUnnamed) {
    // The floor-plan part as a build leaves it: wizard 2 with the plan as its data.
    const int32_t floor = AddBoxPart("間取り");
    const QByteArray plan("floor plan bytes \x01\x02\x03", 20);
    ASSERT_EQ(Kxi_SetWizardEx(floor, 2, "間取り", "", plan.size(), plan.constData()), 0);
    ASSERT_EQ(CommandForm::FindWizardIndex(2, -1), floor);
    for (const char* name : {"plan.k3d", "plan.D3U"}) {
        const QString target = File(QString::fromLatin1(name));
        ASSERT_EQ(CommandForm::FileSave(target, 4, QStringLiteral("保存"), QString(), 0, true,
                                        true),
                  0)
            << name;
        MainWindow::FileNew(false);
        int32_t size = 0;
        QByteArray read;
        ASSERT_EQ(CommandForm::FindWizardIndex(2, -1), -1) << "a new document has no plan";
        Shell().FilePath = File(QStringLiteral("before.k3d"));
        Shell().Comment = QStringLiteral("前");
        CommandForm::setFileKind(1);
        ASSERT_TRUE(CommandForm::OpenFile(target)) << name;
        ASSERT_EQ(CommandForm::GetVidiviData(-1, size, read), 0) << name;
        EXPECT_EQ(read, plan) << name;
        const bool d3u = QString::fromLatin1(name).endsWith(QStringLiteral("D3U"));
        EXPECT_EQ(Shell().FilePath, d3u ? QString() : target) << name;
        EXPECT_EQ(Shell().Comment, d3u ? QString() : QStringLiteral("保存")) << name;
    }
}

int32_t PartsNamed(const char* wanted);

// A ".qws" path in any letter case is a scene script: it loads into the scene, becomes the
// document, and leaves no save option behind, whatever the model opened before carried.
TEST_F(Channel, ScriptsOpenInAnyCaseAndCarryNoSaveOption) {
    const QString model = File(QStringLiteral("option.k3d"));
    AddBoxPart("机");
    ASSERT_EQ(Kxi_SaveFile(0, QFile::encodeName(model).constData(), "机の部屋", 0, 5), 0);
    for (const char* name : {"scene.qws", "scene.QWS", "scene.QwS"}) {
        MainWindow::FileNew(false);
        CommandForm::setFileKind(1);
        ASSERT_TRUE(CommandForm::OpenFile(model)) << name;
        EXPECT_EQ(tessaline::Channel().m_FileSaveOption, 5) << name;
        EXPECT_EQ(Shell().Comment, QStringLiteral("机の部屋")) << name;
        const QString script = File(QString::fromLatin1(name));
        ASSERT_TRUE(SaveShelfScript(script)) << name;
        ASSERT_TRUE(CommandForm::IsScriptPath(script)) << name;
        ASSERT_TRUE(CommandForm::OpenFile(script)) << name;
        EXPECT_EQ(PartsNamed("棚"), 1) << name;
        EXPECT_EQ(tessaline::Channel().m_FileSaveOption, 0) << name;
        EXPECT_EQ(Shell().FilePath, script) << name;
        EXPECT_TRUE(Shell().Comment.isEmpty()) << name;
        EXPECT_FALSE(tessaline::Channel().m_OldFileRebuild) << name;
    }
    // Only the extension counts: a model whose name ends in the letters is still a model.
    for (const char* name : {"plan.qws.k3d", "planqws", "plan.qwsx"})
        EXPECT_FALSE(CommandForm::IsScriptPath(File(QString::fromLatin1(name)))) << name;
    // A damaged script is a failed open, reported once, with an empty document.
    const QString broken = File(QStringLiteral("broken.QWS"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a script");
    }
    tltest::MessageBoxScript boxes({1});
    EXPECT_FALSE(CommandForm::OpenFile(broken));
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_NE(boxes.requests()[0].text.find("OpenFile ファイルの読み込みに失敗しました。"),
              std::string::npos);
    EXPECT_EQ(PartsNamed("棚"), 0);
}

// An open of kind 2 or 4 names no document: a model opened so is unnamed, and a script opened
// so joins the document open before, which keeps its path and comment.
TEST_F(Channel, AnOpenOfKindTwoOrFourLeavesTheDocumentsNameAsItStands) {
    AddBoxPart("机");
    const QString model = File(QStringLiteral("named.k3d"));
    ASSERT_EQ(Kxi_SaveFile(0, QFile::encodeName(model).constData(), "机の部屋", 0, 0), 0);
    const QString script = File(QStringLiteral("joining.qws"));
    ASSERT_TRUE(SaveShelfScript(script));
    for (const int32_t kind : {2, 4}) {
        SCOPED_TRACE(kind);
        MainWindow::FileNew(false);
        CommandForm::setFileKind(1);
        ASSERT_TRUE(CommandForm::OpenFile(model));
        CommandForm::setFileKind(kind);
        ASSERT_TRUE(CommandForm::OpenFile(script));
        EXPECT_EQ(Shell().FilePath, model);
        EXPECT_EQ(Shell().Comment, QStringLiteral("机の部屋"));
        ASSERT_TRUE(CommandForm::OpenFile(model));
        EXPECT_TRUE(Shell().FilePath.isEmpty());
        EXPECT_TRUE(Shell().Comment.isEmpty());
    }
}

// A model opens as it was saved; a script opened into the model adds to it, so the model is
// still to be saved, and the parts of an old file it joins keep their old-file mark.
TEST_F(Channel, AScriptOpenedIntoTheModelLeavesItChangedAndItsOldFileMark) {
    AddBoxPart("机");
    const QString model = File(QStringLiteral("joined.k3d"));
    ASSERT_EQ(Kxi_SaveFile(0, QFile::encodeName(model).constData(), "机", 0, 0), 0);
    const QString script = File(QStringLiteral("joined.qws"));
    ASSERT_TRUE(SaveShelfScript(script));
    for (const bool oldFile : {false, true}) {
        SCOPED_TRACE(oldFile ? "after an old file" : "after a current file");
        MainWindow::FileNew(false);
        CommandForm::setFileKind(1);
        ASSERT_TRUE(CommandForm::OpenFile(model));
        EXPECT_EQ(Shell().EditFlag, 0) << "an opened model is as saved";
        EXPECT_FALSE(tessaline::Channel().m_OldFileRebuild);
        // As the open of a file older than version 13 leaves it.
        tessaline::Channel().m_OldFileRebuild = oldFile;
        ASSERT_TRUE(CommandForm::OpenFile(script));
        EXPECT_EQ(PartsNamed("机"), 1);
        EXPECT_EQ(PartsNamed("棚"), 1);
        EXPECT_NE(Shell().EditFlag, 0) << "the script's parts are still to be saved";
        EXPECT_EQ(tessaline::Channel().m_OldFileRebuild, oldFile);
    }
}

// Saves of kinds 2 and 3 write the file and comment their request set, whatever the caller
// passes, and leave the document's path to the request.
TEST_F(Channel, SavesOfKindsTwoAndThreeGoWhereTheirRequestSays) {
    AddBoxPart("棚");
    for (const int16_t kind : {2, 3}) {
        SCOPED_TRACE(kind);
        const QString asked = File(QStringLiteral("asked%1.k3d").arg(kind));
        const QString passed = File(QStringLiteral("passed%1.k3d").arg(kind));
        CommandForm::SetSaveRequest(kind, 0, asked, QStringLiteral("頼まれた保存"), -1, QString());
        SetFilePath(QStringLiteral("/before/doc.k3d"));
        EXPECT_EQ(CommandForm::FileSave(passed, 4, QStringLiteral("別の説明"), QString(), 0, false,
                                        true),
                  0);
        EXPECT_TRUE(QFileInfo::exists(asked));
        EXPECT_FALSE(QFileInfo::exists(passed));
        EXPECT_EQ(tessaline::Channel().m_FileSaveIndex, 0);
        EXPECT_EQ(Shell().FilePath, QStringLiteral("/before/doc.k3d"));
        CommandForm::setFileKind(1);
        ASSERT_TRUE(CommandForm::OpenFile(asked));
        EXPECT_EQ(Shell().Comment, QStringLiteral("頼まれた保存"));
    }
}

// A save of kind 2 or 3 that cannot replace its target, asked without history, takes its kind
// and its history switch with it: the user's next ordinary save goes where the user says, becomes
// the document and enters the recent-file lists.
namespace failed_kind {
int recent = 0;
void (*recentHook)(bool, const QString&) = nullptr;
} // namespace failed_kind

TEST_F(Channel, AFailedSaveOfARequestLeavesTheNextSaveAlone) {
    AddBoxPart("棚");
    auto& docs = channel::DocumentRequestsTable();
    failed_kind::recentHook = docs.AddRecentFile;
    docs.AddRecentFile = [](bool, const QString&) { ++failed_kind::recent; };
    for (const int16_t kind : {2, 3}) {
        SCOPED_TRACE(kind);
        // A folder where the requested model should go: it cannot be replaced.
        const QString occupied = File(QStringLiteral("occupied%1.k3d").arg(kind));
        ASSERT_TRUE(QDir().mkpath(occupied + QStringLiteral("/inside")));
        CommandForm::SetSaveRequest(kind, 0, occupied, QStringLiteral("頼まれた保存"), -1,
                                    QString());
        CommandForm::SetHistoryWrite(false);
        tltest::MessageBoxScript boxes({1, 1});
        EXPECT_EQ(CommandForm::FileSave(File(QStringLiteral("passed.k3d")), 4,
                                        QStringLiteral("c"), QString(), 0, false, true),
                  1);
        ASSERT_EQ(boxes.requests().size(), 1u);

        failed_kind::recent = 0;
        const QString next = File(QStringLiteral("next%1.k3d").arg(kind));
        EXPECT_EQ(CommandForm::FileSave(next, 4, QStringLiteral("次の保存"), QString(), 0, false,
                                        true),
                  0);
        EXPECT_EQ(boxes.requests().size(), 1u) << "the next save is not refused again";
        EXPECT_TRUE(QFileInfo::exists(next));
        EXPECT_EQ(Shell().FilePath, next);
        EXPECT_EQ(Shell().Comment, QStringLiteral("次の保存"));
        EXPECT_EQ(failed_kind::recent, 1);
    }
    docs.AddRecentFile = failed_kind::recentHook;
}

// A save of kind 7 leaves the section view running; when it fails, the section stays where the
// user moved it, not where an earlier save had found it.
TEST_F(Channel, AFailedSaveOfKindSevenLeavesTheSectionWhereItIs) {
    AddBoxPart("棚");
    View().m_SectionView = true;
    Kxi_SetClippingMode(1);
    Kxi_SetFixedNearClip(50);
    Kxi_SetFixedFarClip(60);
    // An ordinary save freezes the section and gives it back.
    ASSERT_EQ(CommandForm::FileSave(File(QStringLiteral("earlier.k3d")), 4, QStringLiteral("c"),
                                    QString(), 0, false, true),
              0);
    Kxi_SetFixedNearClip(100);
    Kxi_SetFixedFarClip(200);
    const QString occupied = File(QStringLiteral("occupied.k3d"));
    ASSERT_TRUE(QDir().mkpath(occupied + QStringLiteral("/inside")));
    tessaline::Channel().m_FileSaveIndex = 7;
    tltest::MessageBoxScript boxes({1});
    EXPECT_EQ(CommandForm::FileSave(occupied, 4, QStringLiteral("c"), QString(), 0, false, true),
              1);
    float nearClip = 0, farClip = 0;
    Kxi_GetNearClip(1, &nearClip);
    Kxi_GetFarClip(1, &farClip);
    EXPECT_EQ(Kxi_GetClippingMode(), 1);
    EXPECT_FLOAT_EQ(nearClip, 100);
    EXPECT_FLOAT_EQ(farClip, 200);
    View().m_SectionView = false;
}

// An open starts a new document before it reads the file, and starts the window's state again
// once the file proves readable; a refused file is reported before the empty document replaces
// what was read of it; a model opened goes into the recent-file lists last, once the window's
// lists and navigation stand on it.
namespace open_steps {
std::vector<std::string> steps;
const tltest::MessageBoxScript* boxes = nullptr;
void (*fileNew)(bool) = nullptr;
void (*addRecent)(bool, const QString&) = nullptr;
void (*resetNavi)() = nullptr;
void (*initialize)(int16_t) = nullptr;
void (*cleanup)() = nullptr;
} // namespace open_steps

TEST_F(Channel, AnOpenTakesItsStepsInOrder) {
    const QString model = File(QStringLiteral("steps.k3d")),
                  junk = File(QStringLiteral("junk.k3d"));
    AddBoxPart("机");
    ASSERT_EQ(Kxi_SaveFile(0, QFile::encodeName(model).constData(), "机", 0, 0), 0);
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a model at all");
    }
    auto& docs = channel::DocumentRequestsTable();
    auto& palette = channel::PaletteRequestsTable();
    open_steps::fileNew = docs.FileNew;
    open_steps::addRecent = docs.AddRecentFile;
    open_steps::resetNavi = palette.ResetNaviItemFlags;
    open_steps::initialize = docs.Mai_Initialize;
    open_steps::cleanup = docs.Mai_CleanupTempDir;
    docs.Mai_Initialize = [](int16_t flag) {
        open_steps::steps.push_back("window state started again with " + std::to_string(flag));
        if (open_steps::initialize)
            open_steps::initialize(flag);
    };
    docs.Mai_CleanupTempDir = [] {
        open_steps::steps.push_back("work folder emptied");
        if (open_steps::cleanup)
            open_steps::cleanup();
    };
    docs.FileNew = [](bool onOpen) {
        open_steps::steps.push_back(
            std::string(onOpen ? "new for the open" : "new empty") + " after " +
            std::to_string(open_steps::boxes->requests().size()) + " reports");
        open_steps::fileNew(onOpen);
    };
    docs.AddRecentFile = [](bool automatic, const QString& path) {
        open_steps::steps.push_back("recent");
        if (open_steps::addRecent)
            open_steps::addRecent(automatic, path);
    };
    palette.ResetNaviItemFlags = [] {
        open_steps::steps.push_back("navigation");
        if (open_steps::resetNavi)
            open_steps::resetNavi();
    };
    struct Case {
        QString path;
        bool opened;
        std::vector<std::string> steps;
    } cases[] = {
        {model,
         true,
         {"new for the open after 0 reports", "window state started again with 1",
          "work folder emptied", "navigation", "recent"}},
        {junk, false, {"new for the open after 0 reports", "new empty after 1 reports"}},
    };
    for (const Case& c : cases) {
        tltest::MessageBoxScript boxes({1});
        open_steps::boxes = &boxes;
        open_steps::steps.clear();
        tessaline::Channel().m_MainActive = true;
        CommandForm::setFileKind(1);
        EXPECT_EQ(CommandForm::OpenFile(c.path), c.opened) << c.path.toStdString();
        EXPECT_EQ(open_steps::steps, c.steps) << c.path.toStdString();
    }
    docs.FileNew = open_steps::fileNew;
    docs.AddRecentFile = open_steps::addRecent;
    palette.ResetNaviItemFlags = open_steps::resetNavi;
    docs.Mai_Initialize = open_steps::initialize;
    docs.Mai_CleanupTempDir = open_steps::cleanup;
}

// Far parts go before the window's deferred save that hands the house to the floor plan first,
// not before a save the window makes alone nor one a peer asked for; the recent-file menu is
// built again after every save that wrote the file, also one kept out of the lists.
namespace save_steps {
int far = 0, recent = 0, menus = 0;
void (*farHook)() = nullptr;
void (*recentHook)(bool, const QString&) = nullptr;
void (*menuHook)() = nullptr;
} // namespace save_steps

TEST_F(Channel, SavesTakeFarPartsAndTheRecentFilesAsTheirCallerSays) {
    const int32_t shelf = AddBoxPart("棚");
    auto& docs = channel::DocumentRequestsTable();
    save_steps::farHook = docs.DeleteFarPartsAndFarShape;
    save_steps::recentHook = docs.AddRecentFile;
    save_steps::menuHook = docs.BuildRecentFilesMenu;
    docs.DeleteFarPartsAndFarShape = [] { ++save_steps::far; };
    docs.AddRecentFile = [](bool, const QString&) { ++save_steps::recent; };
    docs.BuildRecentFilesMenu = [] { ++save_steps::menus; };
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    struct Case {
        const char* what;
        bool deferred, withPlan, history;
        int far, recent, menus;
        bool onePart = false;      // the shelf alone saved as a file
        int16_t saveIndex = 0;     // the kind of save the window asked for
    } cases[] = {
        {"a peer's save, listed", false, false, true, 0, 1, 1},
        {"a peer's save kept out of the lists", false, false, false, 0, 0, 1},
        {"the window's deferred save alone", true, false, true, 0, 1, 1},
        {"the window's deferred save with the floor plan", true, true, true, 1, 0, 0},
        // Saved alone although the floor plan runs: one part as a file, or a save of kind 7.
        {"one part as a file, the floor plan running", true, true, true, 0, 1, 1, true},
        {"a save of kind 7, the floor plan running", true, true, true, 0, 1, 1, false, 7},
    };
    int n = 0;
    for (const Case& c : cases) {
        save_steps::far = save_steps::recent = save_steps::menus = 0;
        const QString file = File(QStringLiteral("saved%1.k3d").arg(++n));
        tessaline::Channel().m_FileSaveIndex = c.saveIndex;
        CommandForm::SetHistoryWrite(c.history);
        int32_t plan = -1;
        if (c.withPlan) {
            CommandForm::SetModuleDisabled(1);
            plan = Kxi_CreateChildParts(0);
            Kxi_SetWizard(plan, 2, "間取り", "", "");
        }
        const size_t before = floorPlan.Received().size();
        const bool alone = !c.withPlan || c.onePart || c.saveIndex == 7;
        if (c.deferred)
            EXPECT_TRUE(CommandForm::FileSave3D(c.onePart ? shelf : 0, file,
                                                QStringLiteral("棚"), QString()))
                << c.what;
        else
            EXPECT_EQ(
                CommandForm::FileSave(file, 2, QStringLiteral("棚"), QString(), 0, false, true), 0)
                << c.what;
        if (!alone) {
            // The floor plan takes the changed parts first; the file is written when its plan
            // comes back.
            EXPECT_TRUE(floorPlan.WaitForNew(115, before)) << c.what;
            EXPECT_FALSE(QFileInfo::exists(file)) << c.what;
            CommandForm::SetIdle();
        } else {
            EXPECT_TRUE(QFileInfo::exists(file)) << c.what;
            Pump();
            EXPECT_EQ(floorPlan.Received().size(), before) << c.what << ": nothing sent";
        }
        if (c.withPlan) {
            CommandForm::SetModuleDisabled(3);
            Kxi_DeleteParts(plan);
        }
        EXPECT_EQ(save_steps::far, c.far) << c.what;
        EXPECT_EQ(save_steps::recent, c.recent) << c.what;
        EXPECT_EQ(save_steps::menus, c.menus) << c.what;
        EXPECT_TRUE(tessaline::Channel().m_HistryWrite) << c.what;
    }
    docs.DeleteFarPartsAndFarShape = save_steps::farHook;
    docs.AddRecentFile = save_steps::recentHook;
    docs.BuildRecentFilesMenu = save_steps::menuHook;
}

// The thumbnail picture handed to a save is used up once the model is in place, or once the
// target turns out not to be replaceable; the model itself starts with the picture.
TEST_F(Channel, ASaveUsesUpItsThumbnailPicture) {
    AddBoxPart("棚");
    const QString readOnly = File(QStringLiteral("thumb-readonly.k3d"));
    {
        QFile f(readOnly);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept read-only");
    }
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    struct Case {
        QString target;
        int32_t result;
    } cases[] = {{File(QStringLiteral("thumb.k3d")), 0}, {readOnly, 1}};
    for (const Case& c : cases) {
        const QString picture = File(QStringLiteral("~Thumbnail.tmp"));
        QImage(8, 6, QImage::Format_RGB888).save(picture, "BMP");
        ASSERT_TRUE(QFileInfo::exists(picture));
        tltest::MessageBoxScript boxes({1});
        tessaline::Channel().m_FileSaveIndex = 0;
        EXPECT_EQ(CommandForm::FileSave(c.target, 2, QStringLiteral("棚"), picture, 0, false, true),
                  c.result)
            << c.target.toStdString();
        EXPECT_FALSE(QFileInfo::exists(picture)) << c.target.toStdString();
        if (c.result == 0) {
            QFile saved(c.target);
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
            EXPECT_EQ(saved.read(2), QByteArray("BM")) << "the model starts with its picture";
        }
    }
}

int32_t PartsNamed(const char* wanted) {
    int32_t found = 0;
    for (int32_t part = 0; part < Kxi_GetPartsNum(); ++part) {
        char name[512] = {};
        if (Kxi_GetPartsName(part, name) == 0 && std::strcmp(name, wanted) == 0)
            ++found;
    }
    return found;
}

// A snapshot of a model with neither a plan nor a house is saved with a stand-in house, which
// the model does not keep; a model with a plan is saved as it is.
TEST_F(Channel, ASnapshotLeavesNoPartBehind) {
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(1);
    struct Case {
        const char* file;
        bool plan;
        int32_t housesSaved;
    } cases[] = {{"snapshot-plain.k3d", false, 1}, {"snapshot-plan.k3d", true, 0}};
    for (const Case& c : cases) {
        MainWindow::FileNew(false);
        AddBoxPart("棚");
        if (c.plan) {
            const int32_t floor = AddBoxPart("間取り");
            const QByteArray plan("plan", 4);
            ASSERT_EQ(Kxi_SetWizardEx(floor, 2, "間取り", "", plan.size(), plan.constData()), 0);
        }
        const int32_t parts = Kxi_GetPartsNum();
        tessaline::Channel().m_WaitCommand = 0;
        const QString target = File(QString::fromLatin1(c.file));
        const size_t before = floorPlan.Received().size();
        ASSERT_EQ(floorPlan.SendTo3D(119, 0, [&](relaybus::DataAnalyzer& an) {
            int32_t ok = 0;
            an.AddString(target, ok);
            an.AddString(QStringLiteral("スナップ"), ok);
        }), 0) << c.file;
        ASSERT_TRUE(floorPlan.WaitForNew(1001, before)) << c.file;
        ASSERT_EQ(floorPlan.Received().size(), before + 1) << c.file;
        EXPECT_EQ(floorPlan.Received().back().param, 0) << c.file;
        EXPECT_EQ(Kxi_GetPartsNum(), parts) << c.file;
        EXPECT_EQ(PartsNamed("家"), 0) << c.file;
        EXPECT_EQ(tessaline::Channel().m_CmdType, 0) << c.file;
        ASSERT_TRUE(QFileInfo::exists(target)) << c.file;
        MainWindow::FileNew(false);
        CommandForm::setFileKind(1);
        ASSERT_TRUE(CommandForm::OpenFile(target)) << c.file;
        EXPECT_EQ(PartsNamed("家"), c.housesSaved) << c.file;
    }
}

// Whoever ends the session, the floor-plan program is the one told it ended.
TEST_F(Channel, EndOfSessionAnswersTheFloorPlan) {
    standins::ChannelPeer menu(QString::fromLatin1(standins::ChannelPeer::kMenu), 1);
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(menu.Listening());
    ASSERT_TRUE(floorPlan.Listening());
    CommandForm::SetModuleDisabled(0);
    Shell().EditFlag = 0;
    for (int32_t sender : {1, 2}) {
        tessaline::Channel().m_WaitCommand = 0;
        const size_t menuBefore = menu.Received().size(), planBefore = floorPlan.Received().size();
        const QByteArray b = Built(121, sender, 0);
        CommandForm::m_ComRecive_OnDataArrived(0, reinterpret_cast<const uint8_t*>(b.constData()),
                                               static_cast<uint32_t>(b.size()));
        // The end is on its way; stopped here so the test host lives on.
        EXPECT_TRUE(CommandForm::StopTermTimer()) << "sender " << sender;
        ASSERT_TRUE(floorPlan.WaitForNew(1001, planBefore)) << "sender " << sender;
        Pump(50);
        ASSERT_EQ(floorPlan.Received().size(), planBefore + 1) << "sender " << sender;
        EXPECT_EQ(floorPlan.Received().back().param, 0);
        EXPECT_EQ(floorPlan.Received().back().sender, CommandForm::kPeerSelf);
        EXPECT_EQ(menu.Received().size(), menuBefore) << "sender " << sender;
    }
}

} // namespace
