// The session of the real window as a user ends or leaves it: the return to the menu program
// without one, and the values a quit keeps for the next start.
#include "RealWindow.h"

#include "app/MainWindow_palettes.h"
#include "app/StartupState.h"
#include "channel/ChannelState.h"
#include "channel/CommandForm_requests.h"
#include "documents/Document.h"
#include "documents/DocumentsState.h"
#include "documents/MainWindow_docs.h"
#include "materials/MaterialsState.h"
#include "materials/Pal_TexForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/NaviInfoClass.h"
#include "view/MainWindow_view.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <controls/CMB3DCR3.h>
#include <standins/channel_peer.h>
#include <qtforms/Form.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <tltest/responders.h>
#include <tlos/msgbox.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QScreen>

#include <cmath>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <functional>

using namespace tessaline;

namespace {

TEST(Session, ReturnToTheMainMenuWithoutAMenuProgramKeepsTheWindow) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    auto& w = MainWindowForm::Instance();
    ASSERT_TRUE(w.isVisible());
    MainWindow::Menu(QStringLiteral("WorkMenu")).Action()->trigger();
    QTest::qWait(50);
    EXPECT_TRUE(w.isVisible()) << "nothing to return to, so the window must stay";
    EXPECT_TRUE(w.isEnabled()) << "and stay usable";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "without the wait pointer";
    e2e::QuitRealWindow();
}

int32_t Stored(const char* key, const char* name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t k = Kxi_RegOpenKey(key);
    int32_t v = -12345;
    if (Kxi_RegGetValueLong(k, name, &v) != 0)
        v = -12345; // missing
    Kxi_RegCloseKey(k);
    return v;
}

// Every value the quit stores: what the quit wrote, and what the next start made of it.
TEST(Session, QuitThenStartAgainRestoresEverySettingTheQuitStores) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    auto* w = &MainWindowForm::Instance();
    e2e::Settle(engine);

    // A user's session: none of these is what a first start chooses. The window first, since
    // its size moves the splitter.
    w->setGeometry(30, 40, 800, 590);
    QTest::qWait(50);
    const QRect placed = w->geometry();
    auto& split = MainWindow::Split();
    split.CrossX = static_cast<int16_t>(split.Width * 30 / 100);
    split.CrossY = static_cast<int16_t>(split.Height * 60 / 100);
    const int32_t perseWidth = split.Width - split.CrossX - split.BarWidth - 1;
    const int32_t perseHeight = split.CrossY - split.BarWidth;
    MainWindow::ChangeViewModeFlg(0, -1);
    MainWindow::ChangeViewModeFlg(1, -1);
    MainWindow::PartsDispModeSelect_CB(RoofDisplay::Translucent, 0);
    NaviInfo().SetLinkWithNavi(0, 0);
    NaviInfo().SetLinkWithNavi(1, 0);
    NaviInfo().SetNaviViewChangeMode(1);
    MainWindow::Controls().CmbColObject->SetListIndex(0);
    Materials().Pal_ObjectIndex = 1;
    Materials().Pal_DirectionIndex = 2;
    Materials().Pal_MethodIndex = 1;
    Materials().Pal_SizeIndex = 0;
    Startup().PaletteMdlCfg = 5;
    const PaletteKind paletteType = Shell().PaletteType;

    {
        tltest::MessageBoxScript boxes({platform::IDYES}); // "終了します。よろしいですか？"
        MainWindow::QuitMenu_Click();
        ASSERT_EQ(boxes.requests().size(), 1u);
    }
    ASSERT_FALSE(MainWindowForm::IsLoaded());
    Kxi_ReleaseSynchroObject();

    struct Row {
        const char* key;
        const char* name;
        int32_t written;                  // what the quit must have stored
        std::function<int32_t()> restored; // what the next start made of it (none: only stored)
        int32_t expected;
    };
    const std::vector<Row> rows = {
        {"Environment", "SystemAbend", 0, nullptr, 0},
        // The cross of the next start, in whole percent of the splitter as the quit stores it.
        {"Environment", "SplitCrossX", 30,
         [] {
             const auto& split = MainWindow::Split();
             return int32_t(std::lround(100.0 * split.CrossX / split.Width));
         },
         30},
        {"Environment", "SplitCrossY", 60,
         [] {
             const auto& split = MainWindow::Split();
             return int32_t(std::lround(100.0 * split.CrossY / split.Height));
         },
         60},
        {"Environment", "SplitMode", 4, [] { return int32_t(StoredNumber(Shell().SplitMode)); }, 4},
        {"Environment", "FrontOrBack", 1, [] { return int32_t(View().FrontOrBack); }, 1},
        {"Environment", "RightOrLeft", 1, [] { return int32_t(View().RightOrLeft); }, 1},
        {"Environment", "PerseWidth", perseWidth, nullptr, 0},
        {"Environment", "PerseHeight", perseHeight, nullptr, 0},
        // Read back at start, then put to 0 by the load's navigation step.
        {"Environment", "PartsDispMode", 1, nullptr, 0},
        {"Environment", "LinkWithNavi1", 0, [] { return int32_t(NaviInfo().LinkWithNavi(0)); }, 0},
        {"Environment", "LinkWithNavi2", 0, [] { return int32_t(NaviInfo().LinkWithNavi(1)); }, 0},
        {"Environment", "NaviViewChangeMode", 1,
         [] { return int32_t(NaviInfo().NaviViewChangeMode()); }, 1},
        {"Environment", "MainWindowLeft", placed.left(),
         [] { return MainWindowForm::Instance().geometry().left(); }, placed.left()},
        {"Environment", "MainWindowTop", placed.top(),
         [] { return MainWindowForm::Instance().geometry().top(); }, placed.top()},
        {"Environment", "MainWindowWidth", placed.width(),
         [] { return MainWindowForm::Instance().geometry().width(); }, placed.width()},
        {"Environment", "MainWindowHeight", placed.height(),
         [] { return MainWindowForm::Instance().geometry().height(); }, placed.height()},
        {"Palette", "DefaultPaletteType", StoredNumber(paletteType), nullptr, 0},
        {"Palette", "DefaultPaletteColCfg0", 0,
         [] { return int32_t(MainWindow::Controls().CmbColObject->ListIndex()); }, 0},
        // The paste defaults are stored but every start begins with 2, 0, 3, 2.
        {"Palette", "DefaultPaletteTexCfg0", 1, [] { return int32_t(Materials().Pal_ObjectIndex); },
         2},
        {"Palette", "DefaultPaletteTexCfg1", 2,
         [] { return int32_t(Materials().Pal_DirectionIndex); }, 0},
        {"Palette", "DefaultPaletteTexCfg2", 1, [] { return int32_t(Materials().Pal_MethodIndex); },
         3},
        {"Palette", "DefaultPaletteTexCfg3", 0, [] { return int32_t(Materials().Pal_SizeIndex); },
         2},
        {"Palette", "DefaultPaletteMdlCfg0", 5, [] { return int32_t(Startup().PaletteMdlCfg); }, 5},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Stored(r.key, r.name), r.written) << r.key << "\\" << r.name << " as stored";

    ASSERT_TRUE(e2e::StartRealWindow(QString(), false));
    for (const Row& r : rows) {
        if (!r.restored)
            continue;
        EXPECT_EQ(r.restored(), r.expected) << r.name << " after the next start";
    }
    e2e::QuitRealWindow();
}

// A session ended by the menu program with unsaved changes asks before the changes go.
TEST(Session, EndSessionWithAModifiedModelAsksToSave) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    Shell().EditFlag = 1;
    {
        tltest::MessageBoxScript boxes({platform::IDNO});
        MainWindow::EndSession();
        ASSERT_EQ(boxes.requests().size(), 1u);
        const auto& box = boxes.requests()[0];
        EXPECT_EQ(QString::fromStdString(box.text), QStringLiteral("終了する前に変更を保存しますか？"));
        EXPECT_EQ(QString::fromStdString(box.title), QStringLiteral("保存確認"));
        EXPECT_EQ(box.style & 0xF, platform::MB_YESNO);
    }
    EXPECT_EQ(Stored("Environment", "SystemAbend"), 0);
    Shell().EditFlag = 0;
    e2e::QuitRealWindow();
}

// Quitting with unsaved changes during a walk playback: the playback stops before the save.
TEST(Session, QuitWithChangesStopsThePlaybackThenSaves) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    const QString model = QDir::temp().filePath(QStringLiteral("quit-save.k3d"));
    QFile::remove(model);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TL_SAMPLE_MODEL), model));
    QFile::setPermissions(model, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(e2e::StartRealWindow(model));
    const QDateTime before = QFileInfo(model).lastModified();
    QTest::qWait(1100); // a save shows in the file's time
    Shell().EditFlag = 1;
    Shell().WalkPlaybackActive = 1;
    {
        tltest::MessageBoxScript boxes({platform::IDYES}); // "終了する前に変更を保存しますか？"
        MainWindow::QuitMenu_Click();
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(QString::fromStdString(boxes.requests()[0].text),
                  QStringLiteral("終了する前に変更を保存しますか？"));
    }
    EXPECT_EQ(Shell().WalkPlaybackActive, 0);
    EXPECT_GT(QFileInfo(model).lastModified(), before) << "saved over its own file";
    EXPECT_FALSE(MainWindowForm::IsLoaded());
    Kxi_ReleaseSynchroObject();
}

// Yes to the save question while the perspective is not shown: the view area goes to the four
// panes split at its centre before the save, whatever proportion the start still had to put back.
TEST(Session, SavingFromTheQuestionSplitsTheFourPanesAtTheCentre) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    const QString model = QDir::temp().filePath(QStringLiteral("ask-save.k3d"));
    QFile::remove(model);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TL_SAMPLE_MODEL), model));
    QFile::setPermissions(model, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(e2e::StartRealWindow(model));
    MainWindow::SplitMenu_Click(SplitLayout::Plan, 1); // the plan alone
    ASSERT_FALSE(view::PaneVisible(3));
    View().SavedCrossX = 30;
    View().SavedCrossY = 70;
    Shell().EditFlag = 1;
    {
        tltest::MessageBoxScript boxes({platform::IDYES}); // "... への変更を保存しますか？"
        ui::ScopedModalRunner noFile([](QDialog&) { return 0; }); // the open dialog that follows
        MainWindow::OpenMenu_Click();
        ASSERT_GE(boxes.requests().size(), 1u);
        EXPECT_EQ(QString::fromStdString(boxes.requests()[0].title), QStringLiteral("保存確認"));
    }
    EXPECT_EQ(Shell().EditFlag, 0) << "saved";
    EXPECT_EQ(View().SplitType, SplitLayout::FourPanes);
    const auto& split = MainWindow::Split();
    EXPECT_NEAR(split.CrossX, split.Width / 2.0, 1);
    EXPECT_NEAR(split.CrossY, split.Height / 2.0, 1);
    Shell().EditFlag = 0;
    e2e::QuitRealWindow();
}

// Windows ending the session while the 3D window waits hidden behind the menu program: the
// channel's save at exit runs instead of a question. It asks the floor-plan program to end the
// session, waits for its answer, and the finished answer ends the program.
TEST(Session, SessionEndWhileHiddenAsksNothingAndHandsTheSaveToTheChannel) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(floorPlan.Listening());
    struct Seen {
        int32_t cmdType = -1, waiting = -1;
        bool formShown = false;
        QRect formGeometry;
        bool framed = true;
    } seen;
    floorPlan.OnCommand = [&](const standins::ChannelCommand& c) {
        if (c.command != 121)
            return;
        seen.cmdType = Channel().m_CmdType;
        seen.waiting = Channel().m_WaitCommand;
        seen.formShown = CommandForm::IsFormLoaded();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("CommandForm") && t->isVisible()) {
                seen.formGeometry = t->geometry();
                seen.framed = !t->windowFlags().testFlag(Qt::FramelessWindowHint);
            }
        floorPlan.SendTo3D(1001, 0); // nothing to save on its side
    };
    CommandForm::SetModuleDisabled(CommandForm::kPeerMenu); // the floor-plan program runs
    Shell().EditFlag = 1;
    CommandForm::ActivateMain(0); // handed back: hidden, not the suite's front program
    Channel().m_CmdType = 0;
    Forms::EndSession(vbAppWindows); // the strict responders fail the test on any box
    ASSERT_EQ(floorPlan.Received().size(), 1u);
    EXPECT_EQ(floorPlan.Received()[0].command, 121);
    EXPECT_EQ(floorPlan.Received()[0].sender, CommandForm::kPeerSelf);
    EXPECT_EQ(seen.cmdType, 8) << "the save at exit";
    EXPECT_EQ(seen.waiting, 9) << "waits for the floor plan's save or its finished answer";
    EXPECT_TRUE(seen.formShown);
    // The form only holds the input: no frame, no size, beyond the screen's edges.
    const QRect screen = MainWindowForm::Instance().screen()->geometry();
    EXPECT_FALSE(seen.framed);
    EXPECT_GT(seen.formGeometry.left(), screen.right()) << "seen on the ending desktop";
    EXPECT_GT(seen.formGeometry.top(), screen.bottom());
    // The finished answer ends the program ten milliseconds later.
    QTest::qWait(200);
    EXPECT_FALSE(MainWindowForm::IsLoaded());
    EXPECT_FALSE(CommandForm::IsFormLoaded());
    Shell().EditFlag = 0;
    e2e::QuitRealWindow();
}

// File > Save in a "/direct" start: request 5 runs through the processing form on this program's
// own engine, the window ends idle in front, and neither peer hears of it.
TEST(Session, SaveInADirectStartRunsThroughTheFormAndSendsNothing) {
    const QString dir = QDir::temp().filePath(QStringLiteral("direct-save"));
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString model = QDir(dir).filePath(QStringLiteral("room.k3d"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TL_SAMPLE_MODEL), model));
    QFile::setPermissions(model, QFile::permissions(model) | QFileDevice::WriteOwner);
    standins::ChannelPeer menu(QString::fromLatin1(standins::ChannelPeer::kMenu), 1);
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(menu.Listening());
    ASSERT_TRUE(floorPlan.Listening());
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(model));
    e2e::Settle(engine);
    ASSERT_EQ(Shell().FilePath, model);
    Shell().Comment = QStringLiteral("保存のテスト");
    Shell().EditFlag = 1;

    // What the form was running, seen from inside its modal loop.
    int32_t runningType = -1;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (runningType == -1 && CommandForm::IsFormLoaded())
            runningType = Channel().m_CmdType;
    });
    watch.start();
    MainWindow::Menu(QStringLiteral("WriteMenu"), 0).Action()->trigger();
    watch.stop();
    EXPECT_EQ(runningType, 5);
    EXPECT_TRUE(Channel().m_CmdResult);
    EXPECT_FALSE(CommandForm::IsFormLoaded());
    EXPECT_EQ(Channel().m_CmdType, 0);
    EXPECT_EQ(Channel().m_WaitCommand, 9999) << "idle, in front";
    EXPECT_EQ(Shell().EditFlag, 0);
    char title[64] = {}, comment[256] = {};
    int32_t w = 0, h = 0, bits = 0, length = 0;
    const QByteArray native = QFile::encodeName(model);
    if (Kxi_GetBmpSize(native.constData(), &w, &h, &bits, &length) != 0)
        length = 0;
    ASSERT_EQ(Kxi_GetFileComment(native.constData(), length, title, comment), 0);
    EXPECT_STREQ(comment, "保存のテスト");
    QTest::qWait(100);
    EXPECT_TRUE(menu.Received().empty());
    EXPECT_TRUE(floorPlan.Received().empty());
    e2e::QuitRealWindow();
    EXPECT_TRUE(menu.Received().empty()) << "a direct start quits without telling the menu";
    EXPECT_TRUE(floorPlan.Received().empty());
    QDir(dir).removeRecursively();
}

} // namespace
