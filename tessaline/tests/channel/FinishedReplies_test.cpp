// The floor-plan program's finished answer (1001) continuing or ending each request the channel
// runs, sent by the floor-plan stand-in, with the menu stand-in hearing what it is told.
#include "../documents/DocsFixture.h"

#include "channel/ChannelState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_lights.h"
#include "channel/CommandForm_requests.h"
#include "channel/CommandForm_styles.h"
#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_outside.h"
#include "documents/MainWindow_wizards.h"
#include "parts/CurrentSelection.h"
#include "shell/DBG_UTIL.h"
#include "shell/LogStream.h"
#include "shell/MainWindowForm.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"

#include <standins/channel_peer.h>
#include <tlos/acp.h>
#include <tltest/responders.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <functional>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

class FinishedReplies : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        ASSERT_TRUE(menu.Listening());
        ASSERT_TRUE(floorPlan.Listening());
        CommandForm::SetModuleDisabled(0);
        MainWindowForm::Instance().show();
    }
    void TearDown() override {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        Channel().m_MainActive = true;
        CommandForm::SetModuleDisabled(3);
        CommandForm::SetIdle();
        MainWindowForm::Instance().setEnabled(true);
        Documents::TearDown();
    }
    static void Pump(int ms) {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
    }
    // A model made by the floor-plan wizard, at its top level, with the channel idle: the state in
    // which placing a part asks the floor plan for its lights.
    void ReadyForLightPartsQueries() {
        const int32_t floor = AddBoxPart("間取り");
        const QByteArray plan("plan", 4);
        ASSERT_EQ(Kxi_SetWizardEx(floor, 2, "間取り", "", plan.size(), plan.constData()), 0);
        CurrentSelection().LevelPart = Kxi_GetTopPartsIndex();
        Channel().m_MainActive = true;
        CommandForm::SetIdle();
    }
    // Puts the channel into request `type` awaiting the floor plan's finished answer, which the
    // stand-in then sends; returns when the channel stopped waiting for it (or gave up).
    void Finish(int32_t type, int32_t sender, int32_t result,
                const std::function<void(relaybus::DataAnalyzer&)>& items = {}) {
        Channel().m_CmdType = type;
        Channel().m_CmdSender = sender;
        Channel().m_WaitCommand = 1001;
        ASSERT_EQ(floorPlan.SendTo3D(1001, result, items), 0);
        QDeadlineTimer deadline(5000);
        while (Channel().m_WaitCommand == 1001 && Channel().m_CmdType == type &&
               !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);
        }
        Pump(50);
    }
    standins::ChannelPeer menu{QString::fromLatin1(standins::ChannelPeer::kMenu), 1};
    standins::ChannelPeer floorPlan{QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2};
};

void AddReal(relaybus::DataAnalyzer& an, double value) {
    uint32_t h[2];
    std::memcpy(h, &value, 8);
    int32_t ok = 0;
    an.AddCommon(h[0], h[1], ok);
}

// The requests that end with the floor plan's answer: the channel is idle again and takes the
// next command, and the window is left as each request leaves it.
TEST_F(FinishedReplies, EveryRequestEndsAndTheChannelTakesTheNextCommand) {
    struct Case {
        int32_t type;
        bool mainActiveAfter;
    } cases[] = {{100, false}, {106, true}, {109, true}, {112, true},
                 {114, true},  {115, true},  {118, false}, {135, true}};
    for (const Case& c : cases) {
        Channel().m_MainActive = true;
        MainWindowForm::Instance().show();
        AddBoxPart("棚");
        Finish(c.type, 1, 0);
        EXPECT_EQ(Channel().m_CmdType, 0) << c.type;
        EXPECT_EQ(Channel().m_CmdSender, 0) << c.type;
        EXPECT_EQ(Channel().m_MainActive, c.mainActiveAfter) << c.type;
        EXPECT_EQ(Channel().m_WaitCommand, c.mainActiveAfter ? 9999 : 0) << c.type;
        // The next command is run, not refused as unexpected.
        if (!c.mainActiveAfter) {
            tltest::MessageBoxScript boxes({1});
            const size_t before = floorPlan.Received().size();
            ASSERT_EQ(floorPlan.SendTo3D(127, 0), 0);
            ASSERT_TRUE(floorPlan.WaitForNew(1001, before)) << c.type;
            EXPECT_TRUE(boxes.requests().empty()) << c.type;
        }
    }
}

// A request code that no request stands for ends as soon as the wait form runs it: left as
// it was, the form would hold the window under its modal wait for good. The guard closes a
// form still up after its bound, so the check fails instead of hanging.
TEST_F(FinishedReplies, ARequestNoCodeStandsForEndsAtOnce) {
    Channel().m_MainActive = true;
    bool stuck = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (CommandForm::IsFormLoaded()) {
            stuck = true;
            CommandForm::SetIdle();
        }
    });
    guard.start(20000);
    CommandForm::ShowCommandFrm(77);
    EXPECT_FALSE(stuck);
    EXPECT_FALSE(CommandForm::IsFormLoaded());
    EXPECT_EQ(Channel().m_CmdType, 0);
    EXPECT_EQ(Channel().m_WaitCommand, 9999);
}

// The wizard the menu program asked for: a new document, the menu hears it is done, and the
// wizard named by the hand-off runs as the menu program's with texture tiling off; cancelled,
// it hands the run back to the menu program.
TEST_F(FinishedReplies, TheWizardStartsOnANewDocument) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t wizards = Kxi_RegOpenKey("WIZARD\\sash");
    Kxi_RegSetValueLong(wizards, "WizardID", 21);
    Kxi_RegSetValueString(wizards, "WizardName", "窓枠");
    Kxi_RegSetValueString(wizards, "ExePath", "");
    Kxi_RegCloseKey(wizards);
    int32_t count = 0;
    Kxi_GetWizardFirstNum(&count);
    for (const QString& handed : {QString(), QStringLiteral("21")}) {
        SetRegText("ExchangeInfo", "3DFileName", handed);
        QW_UICTL::EnableTextureTiling(true);
        MainWindow::HandOff() = {};
        AddBoxPart("棚");
        Channel().m_MainActive = false;
        const size_t before = menu.Received().size();
        Finish(109, 1, 0);
        ASSERT_TRUE(menu.WaitForNew(1001, before)) << handed.toStdString();
        const auto& got = menu.Received();
        const auto answer = std::find_if(got.begin() + long(before), got.end(),
                                         [](const auto& c) { return c.command == 1001; });
        ASSERT_NE(answer, got.end());
        EXPECT_EQ(answer->param, 0);
        EXPECT_EQ(Kxi_GetChildPartsNum(0), 0) << "a new document";
        EXPECT_EQ(Channel().m_FileSaveOption, 3);
        EXPECT_EQ(MainWindow::HandOff().WizardName,
                  handed.isEmpty() ? QString() : QStringLiteral("窓枠"));
        if (handed.isEmpty()) {
            EXPECT_TRUE(Channel().m_MainActive);
            EXPECT_EQ(Channel().m_WaitCommand, 9999);
            EXPECT_EQ(Channel().m_CmdType, 0);
        } else {
            EXPECT_FALSE(QW_UICTL::IsTextureTiling());
            // The wizard has no program and ends at once without a scene script: a wizard of
            // the menu program's hands the run back to it.
            EXPECT_TRUE(menu.WaitForNew(100, before));
            EXPECT_FALSE(MainWindow::HandOff().ReEdit);
        }
        Pump(100);
    }
    SetRegText("ExchangeInfo", "3DFileName", QString());
    MainWindow::HandOff() = {};
}

// A new document the menu program asked for: answered when the floor plan cleared its data,
// reported when it did not.
TEST_F(FinishedReplies, ANewDocumentIsAnsweredOrReported) {
    for (int32_t result : {0, 1}) {
        tltest::MessageBoxScript boxes({1});
        const size_t before = menu.Received().size();
        Finish(102, 1, result);
        EXPECT_EQ(Channel().m_CmdType, 0) << result;
        EXPECT_EQ(Channel().m_FileSaveOption, 3);
        if (result == 0) {
            ASSERT_TRUE(menu.WaitForNew(1001, before));
            EXPECT_EQ(menu.Received().back().param, 0);
            EXPECT_TRUE(boxes.requests().empty());
        } else {
            Pump(100);
            EXPECT_EQ(menu.Received().size(), before) << "nothing to answer";
            ASSERT_EQ(boxes.requests().size(), 1u);
            EXPECT_NE(boxes.requests()[0].text.find("FinishedProcess 新規作成が失敗しました。"),
                      std::string::npos);
        }
    }
}

// The open the menu program asked for goes on to ready the window whether or not the floor
// plan opened its side: a failure is reported, answered with 1 on an empty document, and the
// styles of the answer are still taken.
TEST_F(FinishedReplies, AFailedOpenIsAnsweredAndTheWindowStillReadied) {
    for (int32_t result : {0, 1}) {
        tltest::MessageBoxScript boxes({1});
        CommandForm::setExteriorPath(QString());
        AddBoxPart("棚");
        QW_UICTL::SetStatusMessage(QString());
        const size_t before = menu.Received().size();
        Finish(103, 1, result, [](relaybus::DataAnalyzer& an) {
            int32_t ok = 0;
            an.AddString(QStringLiteral("/styles/外装/白壁.stl"), ok);
            an.AddString(QStringLiteral("/styles/内装/和室.stl"), ok);
            AddReal(an, 1);
        });
        ASSERT_TRUE(menu.WaitForNew(1001, before)) << result;
        EXPECT_EQ(menu.Received().back().param, result);
        EXPECT_EQ(boxes.requests().size(), result ? 1u : 0u);
        if (result) {
            EXPECT_NE(boxes.requests()[0].text.find(
                          "FinishedProcess ファイルのオープンに失敗しました。"),
                      std::string::npos);
            EXPECT_EQ(Kxi_GetChildPartsNum(0), 0) << "a new document";
        }
        EXPECT_EQ(CommandForm::getExteriorPath(), QStringLiteral("/styles/外装/白壁.stl"))
            << result;
        EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")),
                  QStringLiteral("読み込みが終了しました"))
            << result;
        EXPECT_EQ(Channel().m_CmdType, 0);
    }
}

// A warning kept for the window (the drawing's start failed) shows again when an open the floor
// plan asked for brings the window back, but not after the window's own open, which never left.
TEST_F(FinishedReplies, AKeptWarningShowsOnlyWhenTheFloorPlansOpenEnds) {
    const QString warning = QStringLiteral("グラフィックスライブラリの初期化に失敗しました。");
    struct Case {
        int32_t type, sender;
        bool shown;
    } cases[] = {{3, 2, false}, {103, 1, true}};
    for (const Case& c : cases) {
        tltest::MessageBoxScript boxes({1, 1});
        Channel().m_MainActive = true;
        MainWindowForm::Instance().PendingMessage = warning;
        AddBoxPart("棚");
        Finish(c.type, c.sender, 0);
        EXPECT_EQ(Channel().m_CmdType, 0) << c.type;
        const auto& shown = boxes.requests();
        const bool warned = std::any_of(shown.begin(), shown.end(), [&](const auto& box) {
            return box.text.find(warning.toStdString()) != std::string::npos;
        });
        EXPECT_EQ(warned, c.shown) << c.type;
    }
    MainWindowForm::Instance().PendingMessage.clear();
}

// The cleared data's answer gives the window back with the default pointer.
TEST_F(FinishedReplies, TheClearedDataGivesTheWindowBack) {
    for (int32_t result : {0, 1}) {
        AddBoxPart("棚");
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        MainWindowForm::Instance().setEnabled(false);
        Finish(114, 2, result);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << result;
        EXPECT_TRUE(MainWindowForm::Instance().isEnabled()) << result;
        EXPECT_EQ(Kxi_GetChildPartsNum(0) == 0, result == 0) << result;
        EXPECT_EQ(Channel().m_CmdType, 0);
    }
}

// A file request the floor plan refused is reported.
TEST_F(FinishedReplies, ARefusedFileRequestIsReported) {
    tltest::MessageBoxScript boxes({1});
    Finish(110, 2, 1);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_NE(boxes.requests()[0].text.find(
                  "FinishedProcess MDCC_FILEREQUESTVIDIVIが失敗で返されました。"),
              std::string::npos);
    EXPECT_EQ(Channel().m_CmdType, 0);
}

// Each exchange the finished answer continues leaves its section in the session log.
TEST_F(FinishedReplies, TheExchangesLeaveTheirSectionsInTheLog) {
    DBG_UTIL::OpenSessionLog();
    const QString log = DBG_UTIL::SessionLog().FilePath();
    ASSERT_FALSE(log.isEmpty());
    struct Case {
        int32_t type;
        const char* begins;
        const char* ends;
    } cases[] = {
        {3, "ファイルオープン(FinishedProcess:_3D_OPEN)の開始",
         "ファイルをオープン(FinishedProcess:_3D_OPEN)の終了"},
        {4, "間取りに戻る(FinishedProcess:_RET_VIDIVI)の開始",
         "間取りに戻る(FinishedProcess:_RET_VIDIVI)の終了"},
        {5, "保存(FinishedProcess:_3D_SAVE)の開始", "保存(FinishedProcess:_3D_SAVE)の終了"},
        {103, "ファイルオープン(FinishedProcess:_FILEOPEN)の開始",
         "ファイルオープン(FinishedProcess:_FILEOPEN)の終了"},
        {118, "間取りに戻る(FinishedProcess:_FILEVIDIVI)の開始",
         "間取りに戻る(FinishedProcess:_FILEVIDIVI)の終了"},
    };
    for (const Case& c : cases) {
        Channel().m_MainActive = true;
        Finish(c.type, 2, 0);
        CommandForm::SetIdle();
        // The log is written in the system's code page.
        const QString text =
            QString::fromStdString(acp::Decode(ReadAll(log).toStdString()));
        const qsizetype begin = text.indexOf(QString::fromUtf8(c.begins));
        EXPECT_GE(begin, 0) << c.type;
        EXPECT_GT(text.indexOf(QString::fromUtf8(c.ends), begin), begin) << c.type;
    }
}

// The light-parts query holds the user's input with a form nobody sees until the floor plan's
// answer ends it; a part index below -1 asks nothing.
TEST_F(FinishedReplies, TheLightPartsQueryWaitsUnseen) {
    ReadyForLightPartsQueries();
    size_t before = floorPlan.Received().size();
    CommandForm::QueryLightPartsTable(-2);
    Pump(50);
    EXPECT_EQ(floorPlan.Received().size(), before);

    bool seen = false, frameless = false, offScreen = false, modal = false, hourglass = false;
    QSize size(-1, -1);
    floorPlan.OnCommand = [&](const standins::ChannelCommand& c) {
        if (c.command != 126)
            return;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() != QStringLiteral("CommandForm") || !w->isVisible())
                    continue;
                seen = true;
                frameless = w->windowFlags().testFlag(Qt::FramelessWindowHint);
                size = w->size();
                modal = w->isModal();
                const QRect screen = w->screen()->geometry();
                offScreen = !screen.intersects(w->frameGeometry());
            }
            const QCursor* pointer = QGuiApplication::overrideCursor();
            hourglass = pointer && pointer->shape() == Qt::WaitCursor;
            floorPlan.SendTo3D(127, 0);
        });
    };
    before = floorPlan.Received().size();
    CommandForm::QueryLightPartsTable(-1);
    ASSERT_GT(floorPlan.Received().size(), before);
    EXPECT_EQ(floorPlan.Received()[before].command, 126);
    EXPECT_TRUE(seen) << "the form held the input while the query was out";
    EXPECT_TRUE(frameless);
    EXPECT_TRUE(modal);
    EXPECT_LE(size.width(), 1);
    EXPECT_LE(size.height(), 1);
    EXPECT_TRUE(offScreen);
    EXPECT_TRUE(hourglass) << "the hourglass shows while the input is held";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "and goes with the answer";
    EXPECT_EQ(Channel().m_CmdType, 0) << "the answer ended the request";
    floorPlan.OnCommand = nullptr;
}

// An unanswered light-parts query stops waiting after ten seconds; that end belongs to its own
// query: the end of an answered query before it does not end a later one still waiting (a part
// placed a few seconds after another).
TEST_F(FinishedReplies, AnAnsweredLightPartsQueryLeavesTheNextOneWaiting) {
    ReadyForLightPartsQueries();
    int queries = 0;
    bool checked = false, waiting = false;
    floorPlan.OnCommand = [&](const standins::ChannelCommand& c) {
        if (c.command != 126)
            return;
        if (++queries == 1) {
            QTimer::singleShot(0, [&] { floorPlan.SendTo3D(127, 0); });
            return;
        }
        // The second query started four seconds after the first: at eleven and a half seconds
        // the first one's end has passed and the second's own is still to come.
        QTimer::singleShot(7500, [&] {
            waiting = Channel().m_CmdType == 126;
            checked = true;
            floorPlan.SendTo3D(127, 0);
        });
    };
    CommandForm::QueryLightPartsTable(-1);
    ASSERT_EQ(queries, 1);
    EXPECT_EQ(Channel().m_CmdType, 0) << "the answer ended the first query";
    Pump(4000);
    CommandForm::QueryLightPartsTable(-1);
    ASSERT_EQ(queries, 2);
    const QDeadlineTimer deadline(15000);
    while (!checked && !deadline.hasExpired())
        Pump(50);
    ASSERT_TRUE(checked);
    EXPECT_TRUE(waiting) << "the first query's end of waiting ended the second one";
    Pump(200);
    EXPECT_EQ(Channel().m_CmdType, 0) << "the answer ended the second query";
    floorPlan.OnCommand = nullptr;
}

} // namespace
