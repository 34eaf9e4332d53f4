#include "animation/AnimationRequests.h"
#include "app/MainWindow_env.h"
#include "app/MainWindow_runtime.h"
#include "app/MainWindow_shell.h"
#include "channel/ChannelRequests.h"
#include "channel/CommandForm.h"
#include "documents/MaterialRequests.h"
#include "documents/StartupRequests.h"
#include "lighting/LightingRequests.h"
#include "materials/DropRequests.h"
#include "shell/AppHooks.h"
#include "parts/PartLights.h"
#include "parts/PartMaterials.h"
#include "parts/PartServices.h"
#include "ui/FeatureSteps.h"
#include "shell/AppInfo.h"
#include "shell/ILUtil_ini.h"
#include "shell/DBG_UTIL.h"
#include "shell/LogStream.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_state.h"
#include "shell/UndoInfo.h"
#include "shell/qw_main/guidance.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"

#include "documents/MainWindow_docs.h"
#include "materials/COL_MAIN.h"
#include "app/Diag_IC.h"
#include "shell/qw_main/input_checks.h"
#include "view/MainWindow_cameramodes.h"
#include "app/OpenningForm.h"
#include "app/StartupState.h"
#include "app/qw_main/quit_probe.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/qw_main/navi.h"
#include "shell/QW_REG.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/app_log.h"
#include "shell/qw_main/command_line.h"
#include "shell/qw_main/settings.h"
#include "documents/MainWindow_outside.h"
#include "view/MainWindow_display.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_view.h"
#include "view/ViewRequests.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include <qtforms/FormTimer.h>

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_error.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_screen.h>
#include <tlkeyring/keyring.h>
#include <tlos/acp.h>
#include <tlos/named_objects.h>
#include <tlos/profile.h>
#include <tltest/qt_print.h>
#include <tltest/responders.h>
#include <tltest/sandbox.h>

#include <QCoreApplication>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

using namespace tessaline;

TEST(CommandLine, SwitchesAndFileArgument) {
    struct Case {
        QStringList args;
        QString file;
        bool dev, direct;
    } cases[] = {
        {{"/dev", "/direct"}, "", true, true},
        {{"/x/plan.k3d"}, "/x/plan.k3d", false, false},
        {{"C:\\x\\plan.K3D"}, "C:\\x\\plan.K3D", false, false},
        {{"/direct"}, "", false, true},
        {{"/x/plan.k3d", "/direct"}, "", false, true},
        {{"/dev", "/x/my plan.k3d"}, "/x/my plan.k3d", true, false},
        {{"/direct", "a", "b.k3d"}, "a b.k3d", false, true},
        {{"/Dev"}, "", false, false}, // letter case counts
        {{"/dev", " plan.k3d ", ""}, "plan.k3d", true, false},
        {{"/direct", "\tplan.k3d\t"}, "\tplan.k3d\t", false, true},
    };
    for (const auto& c : cases) {
        QString file;
        QW_MAIN::GetCommandLineFile(c.args, file);
        EXPECT_EQ(file, c.file) << c.args.join(' ').toStdString();
        EXPECT_EQ(QW_MAIN::HasCommandLineSwitch(c.args, "/dev"), c.dev);
        EXPECT_EQ(QW_MAIN::HasCommandLineSwitch(c.args, "/direct"), c.direct);
    }
}

TEST(CommandLine, AFileNameTheSystemCannotReadIsKeptApartFromTheArguments) {
    struct Case {
        QList<QByteArray> bytes;
        QStringList args;
        QString unreadable;
    } cases[] = {
        {{"/direct", "bad\xFF\xFEname.k3d"}, {"/direct"}, QString::fromUtf8("bad\uFFFD\uFFFDname.k3d")},
        // A name in the other code page, in two arguments as a blank splits it.
        {{"/dev", "/x/my", "\x95\x94\x89\xAE.k3d"}, {"/dev"}, QString::fromUtf8("/x/my \uFFFD\uFFFD\uFFFD\uFFFD.k3d")},
        {{"bad\xC3.k3d"}, {}, QString::fromUtf8("bad\uFFFD.k3d")},
        {{"/direct", "/x/\xE9\x83\xA8\xE5\xB1\x8B.k3d"}, {"/direct", QString::fromUtf8("/x/部屋.k3d")}, ""},
        {{"/x\xFF", "a.k3d"}, {QString::fromUtf8("/x\uFFFD"), "a.k3d"}, ""}, // no switch it knows
        {{}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QW_MAIN::SetCommandLineBytes(c.bytes);
        EXPECT_EQ(Shell().CommandLineArgs, c.args);
        EXPECT_EQ(Shell().UnreadableCommandLineFile, c.unreadable);
    }
    QW_MAIN::SetCommandLineArgs({});
}

// Without the application-data folder, where the logs live, the start tells the user which
// folder it could not make and ends before any window is loaded.
TEST(StartupFolders, AnApplicationDataFolderThatCannotBeMadeEndsTheStartNamingIt) {
    qputenv("LANG", "ja_JP.UTF-8");
    DBG_UTIL::CloseSessionLog();
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString blocked = data.filePath(QStringLiteral("Vardello"));
    {
        QFile f(blocked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    rt::SetFatalErrorHandler(nullptr);
    Shell().CommandLineArgs = {"/direct"};
    {
        tltest::MessageBoxScript boxes({platform::IDOK});
        EXPECT_THROW(OpenningForm::Instance().Load(), platform::ProcessEnded);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].title, "エラー");
        const QString text = QString::fromStdString(boxes.requests()[0].text);
        EXPECT_TRUE(text.startsWith(QStringLiteral("実行時エラー 75"))) << text.toStdString();
        EXPECT_TRUE(text.contains(blocked)) << text.toStdString();
    }
    EXPECT_FALSE(MainWindowForm::IsLoaded());
    EXPECT_FALSE(DBG_UTIL::SessionLog().IsOpen());
    OpenningForm::Instance().Unload();
    qputenv("XDG_DATA_HOME", before);
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
}

namespace {
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("LANG", "ja_JP.UTF-8");
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        KxRegist().SetProductCode(KxRegistClass::kProductCode);
        Kxi_RegSetDefaultRoot(1);
        int32_t key = Kxi_RegOpenKey("Environment");
        Kxi_RegSetValueLong(key, "Logging", 1);
        Kxi_RegCloseKey(key);
        Shell().CommandLineArgs = {"/direct"};
        tessaline::Startup().QuitProbe = nullptr;
        OpenningForm::Instance().Load();
        ASSERT_TRUE(MainWindowForm::IsLoaded());
    }
    void TearDown() override {
        tessaline::Startup().QuitProbe = nullptr;
        if (MainWindowForm::IsLoaded())
            MainWindow::Mai_ExecuteQuit(QString());
        Kxi_ReleaseSynchroObject();
    }
    static QStringList LogTexts() {
        QFile f(QW_MAIN::AppLogPath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList out;
        for (const QByteArray& line : f.readAll().split('\n')) {
            QString t = QString::fromStdString(acp::Decode(line.toStdString())).trimmed();
            if (!t.isEmpty())
                out << t.section(u',', 0, -2);
        }
        return out;
    }
    static int32_t EnvLong(const char* name, bool& present) {
        Kxi_RegSetDefaultRoot(1);
        int32_t key = Kxi_RegOpenKey("Environment");
        int32_t v = 0;
        present = Kxi_RegCheckValue(key, name) == 0;
        Kxi_RegGetValueLong(key, name, &v);
        Kxi_RegCloseKey(key);
        return v;
    }
    static void SetEnvLong(const char* name, int32_t value) {
        Kxi_RegSetDefaultRoot(1);
        const int32_t key = Kxi_RegOpenKey("Environment");
        Kxi_RegSetValueLong(key, name, value);
        Kxi_RegCloseKey(key);
    }
};
} // namespace

// The window's load writes these lines between the engine's, the environment's and the
// opening form's own: taken out of the log, they stand in the load's order.
TEST_F(Startup, LoadOrderAsTheApplicationLogTellsIt) {
    const QStringList expected = {"MainWindow Form_Load",
                                  "データ初期化開始",
                                  "データ初期化開始",
                                  "ウォークスルーパレット設定終了",
                                  "プラグイン設定終了",
                                  "ＯＣＸ初期化終了",
                                  "パレット初期化終了",
                                  "環境初期化開始",
                                  "環境初期化終了",
                                  "オープニングフォームアンロード終了",
                                  "連携情報レジストリ取得終了",
                                  "アベンドチェック終了",
                                  "高さ設定終了",
                                  "ナビゲーションデータ取得終了",
                                  "以前の読み込みファイルメニュー追加終了",
                                  "コマンドラインオプションチェック開始",
                                  "メニュー設定開始",
                                  "起動モード切替終了",
                                  "CommandForm TRZRecorder_Init",
                                  "CommandForm TRZ3DInfoResponder_Init",
                                  "パレット選択終了",
                                  "MainWindow Form_Load 終了"};
    // A start with a command line makes no new document of the load's own: its two lines
    // must not appear.
    const QStringList loadsOwn = QStringList(expected) << "Form Load Mai_NewFile開始"
                                                       << "Form Load Mai_NewFile終了";
    QStringList got;
    for (const QString& line : LogTexts())
        if (loadsOwn.contains(line))
            got << line;
    EXPECT_EQ(got, expected);
    auto& w = MainWindow::form();
    // The command mode names the new model.
    EXPECT_EQ(w.windowTitle(), "無題 - Tessalux ");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(MainWindow::Menu("QuitMenu").Caption(), "Tessaluxの終了(&X)");
    EXPECT_FALSE(MainWindow::Menu("ContentsMenu").Visible());
    EXPECT_TRUE(platform::NamedObjectExists("3DTessalux3DRunning"));
}

TEST_F(Startup, EngineInitialisationSeedsEveryDefault) {
    struct Row {
        const char* name;
        int32_t value;
    } rows[] = {{"GraphicLibrary", 2},
                {"ReusePixelFormat", 0},
                {"ShowToolTips", 1},
                {"SplitMode", 5},
                {"PartsDispMode", 2},
                {"FixPersSize", 0},
                {"ForceModulation", 0},
                {"RealTimeDragEnabled", 1},
                {"Unit", 0},
                {"Shading", 4},
                {"GridMode", 11},
                {"GridDivideNum", 4},
                {"GravityMode", 0},
                {"BaseSizeMode", 1},
                {"DisplayViewArea", 1},
                {"Polling", 1},
                {"WalkThroughMode", 1},
                {"WalkThroughMode2", 0},
                {"WalkClickMode", 1},
                {"WalkOperateMode", 1},
                {"CastShadow", 1},
                {"CastInvisiblePartsShadow", 3},
                {"ShadowFactor", 120},
                {"DisableShadowInDragging", 1},
                {"DisableShadowInWalking", 0},
                {"ShadowBlurFactor", 160},
                {"SpotForceFallOff", 1},
                {"DirXAbend", 0}};
    for (const auto& r : rows) {
        bool present = false;
        EXPECT_EQ(EnvLong(r.name, present), r.value) << r.name;
        EXPECT_TRUE(present) << r.name;
    }
    bool present = true;
    EnvLong("MaxUndoLv", present);
    EXPECT_FALSE(present); // read when there, never seeded
    EXPECT_EQ(Shell().SplitMode, SplitLayout::PlanAndPerspective);
    EXPECT_EQ(Shell().UnitFormat, "####0.0");
    EXPECT_FLOAT_EQ(Shell().WalkThreshold, 450);
    EXPECT_TRUE(MainWindow::Menu("SplitAMenu", 0).Checked());
    EXPECT_TRUE(QDir(Shell().TempWorkDir).exists());
}

TEST_F(Startup, GraphicsLibraryFallsBackToOpenGL) {
    // The registry asks for the other library: every pane starts with the OpenGL fallback and
    // the message is dropped, since the window was not shown yet.
    for (int16_t pane = 0; pane < 4; ++pane) {
        EXPECT_EQ(Shell().DrawWindows[pane].LibraryType, 1) << pane;
        EXPECT_TRUE(Shell().DrawWindows[pane].Initialized);
    }
    EXPECT_EQ(Shell().PerspectiveLibraryType, 1);
    EXPECT_EQ(MainWindow::form().PendingMessage, QString());

    int32_t mode[2] = {};
    EXPECT_EQ(MainWindow::GetDrawWindowMode(4, 0, mode), -1);
    EXPECT_EQ(MainWindow::GetDrawWindowMode(0, 2, mode), -1);
    ASSERT_EQ(MainWindow::GetDrawWindowMode(3, 1, mode), 0);
    EXPECT_EQ(mode[0], 1);
    EXPECT_EQ(mode[1], 0x2);
    // Defaults with the other library: type 3 and its flag word; the latch is set by now (2).
    ASSERT_EQ(MainWindow::GetDrawWindowMode(3, 0, mode), 0);
    EXPECT_EQ(mode[0], 3);
    EXPECT_EQ(mode[1], 0x2 + 0x20 + 0x3000 + 0x30000 + 0x100000 + 0x200000 + 0x400000);
    EXPECT_EQ(MainWindow::InitDrawWindow(3, mode), -2);
    EXPECT_FALSE(Shell().DrawWindows[3].Initialized);
    const int32_t gl[2] = {1, 0};
    EXPECT_EQ(MainWindow::InitDrawWindow(3, gl), 0);
    EXPECT_EQ(MainWindow::InitDrawWindow(-1, gl), -1);
}

// The library and the flag word a pane gets from the stored settings, by the latch of the
// first pane started with OpenGL (-1 none yet). Every row starts from the stored defaults; the
// two values read only when present are removed unless the row names them.
TEST_F(Startup, DrawWindowModesFollowTheStoredSettingsAndTheLatch) {
    struct Setting {
        const char* name;
        int32_t value;
    };
    struct Case {
        const char* what;
        int16_t pane;
        int32_t latch;
        std::vector<Setting> settings;
        int32_t type, flags;
    };
    const Case cases[] = {
        {"-1 is no OpenGL", 0, -1, {{"GraphicLibrary", -1}}, 2, 0x2},
        {"5 is no OpenGL", 1, -1, {{"GraphicLibrary", 5}, {"ReusePixelFormat", 1}}, 2, 0},
        {"true colour forced", 2, -1, {{"ForceRGBColor", 1}}, 2, 0x2 | 0x4},
        {"no shadow map, no Phong: plain DirectX",
         3,
         -1,
         {{"ReusePixelFormat", 1}, {"ShadowMapResolutionLv", 0}, {"ShadingMethod", 0}},
         2,
         0x20},
        {"anti-aliasing alone makes the background a texture",
         3,
         -1,
         {{"ReusePixelFormat", 1},
          {"ShadowMapResolutionLv", 0},
          {"ShadingMethod", 0},
          {"PerspectiveViewAntialiasLv", 2}},
         2,
         0x20 | 0x200 | 0x30000},
        {"anti-aliasing 7 adds no bits but counts above 0",
         3,
         -1,
         {{"ReusePixelFormat", 1},
          {"ShadowMapResolutionLv", 0},
          {"ShadingMethod", 0},
          {"PerspectiveViewAntialiasLv", 7}},
         2,
         0x20 | 0x30000},
        {"a stored background level stays",
         3,
         -1,
         {{"ReusePixelFormat", 1}, {"ManageBgAsTexture", 2}},
         3,
         0x20 | 0x3000 | 0x20000 | 0x100000 | 0x200000 | 0x400000},
        {"shadow map alone: no post effect, no fixed buffer",
         3,
         -1,
         {{"ReusePixelFormat", 1}, {"ShadingMethod", 0}, {"ShadowMapResolutionLv", 1}},
         3,
         0x20 | 0x1000 | 0x30000},
        {"the fixed buffer asked for without Phong",
         3,
         -1,
         {{"ReusePixelFormat", 1},
          {"ShadowMapResolutionLv", 0},
          {"ShadingMethod", 0},
          {"FixedBuffer", 1}},
         2,
         0x20 | 0x100000},
        {"mip maps on the OpenGL perspective pane",
         3,
         -1,
         {{"GraphicLibrary", 1}, {"ReusePixelFormat", 1}, {"ForceMipMapTexture", 1}},
         1,
         0x20},
        {"mip maps only on the perspective pane",
         0,
         -1,
         {{"GraphicLibrary", 0}, {"ForceMipMapTexture", 1}},
         1,
         0x2},
        {"a latch of 0 outweighs ReusePixelFormat 0", 1, 0, {{"ReusePixelFormat", 0}}, 2, 0},
        {"a latch of 2 outweighs ReusePixelFormat 1", 1, 2, {{"ReusePixelFormat", 1}}, 2, 0x2},
    };
    const Setting defaults[] = {{"GraphicLibrary", 2},         {"ReusePixelFormat", 0},
                                {"ForceRGBColor", 0},          {"ShadowMapResolutionLv", 3},
                                {"ShadingMethod", 1},          {"UsePostEffect", 1},
                                {"PerspectiveViewAntialiasLv", 0}, {"FixedBuffer", 0},
                                {"FixedBufferEx", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kxi_RegSetDefaultRoot(1);
        const int32_t key = Kxi_RegOpenKey("Environment");
        for (const Setting& d : defaults)
            Kxi_RegSetValueLong(key, d.name, d.value);
        Kxi_RegDeleteValue(key, "ManageBgAsTexture");
        Kxi_RegDeleteValue(key, "ForceMipMapTexture");
        for (const Setting& v : c.settings)
            Kxi_RegSetValueLong(key, v.name, v.value);
        Kxi_RegCloseKey(key);
        tessaline::Startup().NoAccelerateLatch = c.latch;
        int32_t mode[2] = {-7, -7};
        ASSERT_EQ(MainWindow::GetDrawWindowMode(c.pane, 0, mode), 0);
        EXPECT_EQ(mode[0], c.type);
        EXPECT_EQ(mode[1], c.flags) << std::hex << mode[1];
        EXPECT_EQ(tessaline::Startup().NoAccelerateLatch, c.latch) << "only a start takes it";
    }
    // The first pane started with OpenGL takes the latch from its flags, and it holds.
    tessaline::Startup().NoAccelerateLatch = -1;
    const int32_t plain[2] = {1, 0};
    MainWindow::InitDrawWindow(0, plain);
    EXPECT_EQ(tessaline::Startup().NoAccelerateLatch, 0);
    const int32_t fallback[2] = {1, 0x2};
    MainWindow::InitDrawWindow(1, fallback);
    EXPECT_EQ(tessaline::Startup().NoAccelerateLatch, 0);
}

namespace {
// Answers every start of a pane with a chosen code and keeps what it was asked.
class PaneStarts : public view::ViewEngine {
public:
    int32_t InitDrawEx(int32_t window, int32_t pane, int32_t flags, int32_t reserved,
                       int32_t library) override {
        asked.push_back({window, pane, flags, reserved, library});
        return answer;
    }
    int32_t answer = 0;
    std::vector<std::array<int32_t, 5>> asked;
};
} // namespace

TEST_F(Startup, APaneStartsThroughTheEngineAndOnlyItsLibraryFailureRefusesIt) {
    struct Case {
        int16_t pane;
        int32_t answer, result;
    };
    for (const Case& c : {Case{3, 0, 0}, Case{3, -5, 0}, Case{1, -5, 0}, Case{3, -1200, -2},
                          Case{0, -1200, -2}}) {
        PaneStarts engine;
        engine.answer = c.answer;
        view::ScopedViewEngine scoped(engine);
        const int32_t gl[2] = {1, 0x2 | 0x4};
        EXPECT_EQ(MainWindow::InitDrawWindow(c.pane, gl), c.result) << c.answer;
        const std::vector<std::array<int32_t, 5>> asked = {
            {view::PaneWindowHandle(c.pane), c.pane, 0x2 | 0x4, 0, 1}};
        EXPECT_EQ(engine.asked, asked) << c.answer;
        const QW_MAIN::DrawWindowInfo& info = Shell().DrawWindows[c.pane];
        EXPECT_EQ(info.Initialized, c.result == 0) << c.answer;
        EXPECT_EQ(info.LibraryType, c.result == 0 ? 1 : 0) << c.answer;
        EXPECT_EQ(info.DrawFlags, c.result == 0 ? 0x6 : 0) << c.answer;
    }
}

TEST_F(Startup, SpotFallOffTextsGoThroughTheSharedConversion) {
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueString(key, "SpotGLFallOff", "abc");
    Kxi_RegSetValueString(key, "SpotDXFallOff", "0.75");
    MainWindow::Mai_InitializeSpotLightSetting(key);
    Kxi_RegCloseKey(key);
    float gl = 0, dx = 0;
    Kxi_GetFallOff(1, &gl);
    Kxi_GetFallOff(2, &dx);
    EXPECT_FLOAT_EQ(gl, 12.0f);
    EXPECT_FLOAT_EQ(dx, 0.75f);
    EXPECT_TRUE(LogTexts().contains("Error StringToFloat() : 型が一致しません。, abc, 12"));
}

TEST_F(Startup, ShutdownStepsGoOnOnlyAfterError91) {
    // Error 91 in a guarded step: the shutdown goes on to the end.
    tessaline::Startup().QuitProbe = [](int step) {
        if (step == 4)
            throw rt::Error(rt::ErrObjectNotSet);
    };
    const QString temp = Shell().TempWorkDir;
    ASSERT_TRUE(QDir(temp).exists());
    MainWindow::Mai_ExecuteQuit(QString());
    EXPECT_FALSE(MainWindowForm::IsLoaded());
    EXPECT_FALSE(QDir(temp).exists());
    EXPECT_FALSE(platform::NamedObjectExists("3DTessalux3DRunning"));
    QStringList log = LogTexts();
    EXPECT_EQ(log.filter("Mai_ExecuteQuit:実行時エラー91 ").size(), 1);
    EXPECT_TRUE(log.contains("二重起動ロック解除 終了"));
    EXPECT_EQ(log.last(), "フォーム解放 終了");

    // Any other error ends the shutdown at that step: nothing after it runs.
    Shell().CommandLineArgs = {"/direct"};
    OpenningForm::Instance().Load();
    ASSERT_TRUE(MainWindowForm::IsLoaded());
    tessaline::Startup().QuitProbe = [](int step) {
        if (step == 6)
            throw rt::Error(5);
    };
    MainWindow::Mai_ExecuteQuit(QString());
    EXPECT_TRUE(MainWindowForm::IsLoaded());
    EXPECT_TRUE(platform::NamedObjectExists("3DTessalux3DRunning"));
    log = LogTexts();
    EXPECT_TRUE(log.last().startsWith("Mai_ExecuteQuit:実行時エラー5 "))
        << log.last().toStdString();
    EXPECT_FALSE(log.contains("レジストリ保存 終了"));
}

// Each run works in a folder of its own, which only its user may enter, and its quit removes
// that folder alone: another run's folder, the old shared one and files of fixed folders that
// are not this user's stay. The rendering client's files are exchanged there too.
TEST_F(Startup, TheWorkFolderIsThisRunsOwnAndGoesWithItsQuit) {
    const QString work = Shell().TempWorkDir;
    const QString temp = QDir::tempPath();
    EXPECT_TRUE(work.startsWith(temp + QStringLiteral("/~qwtempTessalux-") +
                                QString::number(QCoreApplication::applicationPid()) + u'-'))
        << work.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(work).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_TRUE(MainWindow::Render_GetClientPrefPath().startsWith(work + u'/'));

    // Another run of this user, still going (the parent process stands for it), and the shared
    // folder of earlier versions.
    const QString other = temp + QStringLiteral("/~qwtempTessalux-") +
                          QString::number(::getppid()) + QStringLiteral("-abcdef");
    const QString shared = temp + QStringLiteral("/~qwtempTessalux");
    for (const QString& folder : {other, shared}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile f(folder + QStringLiteral("/imgthumbtemp.png"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A link in the work folder to another folder: the quit removes the link, not what it
    // points to.
    ASSERT_TRUE(QFile::link(other, work + QStringLiteral("/link")));
    MainWindow::Mai_ExecuteQuit(QString());
    EXPECT_FALSE(QFileInfo::exists(work));
    for (const QString& folder : {other, shared})
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/imgthumbtemp.png")))
            << folder.toStdString();

    // The next run gets a new folder.
    Shell().CommandLineArgs = {"/direct"};
    OpenningForm::Instance().Load();
    ASSERT_TRUE(MainWindowForm::IsLoaded());
    EXPECT_NE(Shell().TempWorkDir, work);
    EXPECT_TRUE(QFileInfo(Shell().TempWorkDir).isDir());
    QDir(other).removeRecursively();
    QDir(shared).removeRecursively();
}

TEST_F(Startup, QuitMenuAsksThenShutsDownAndStoresTheNormalEnd) {
    tltest::MessageBoxScript boxes({7, 6});
    MainWindow::QuitMenu_Click(); // No: stays
    EXPECT_TRUE(MainWindow::form().QuitCancelled);
    EXPECT_TRUE(MainWindowForm::IsLoaded());
    MainWindow::QuitMenu_Click(); // Yes
    EXPECT_FALSE(MainWindowForm::IsLoaded());
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[0].text, "終了します。よろしいですか？");
    EXPECT_EQ(boxes.requests()[0].title, "確認");
    bool present = false;
    EXPECT_EQ(EnvLong("SystemAbend", present), 0);
    EXPECT_TRUE(present);
}

// A quit step that fails with error 91 goes on with the next step: a guidance that cannot be
// shown still leaves the question to the user, whose answer keeps the program open.
TEST_F(Startup, AFailedGuidanceOfTheQuitStillAsksTheQuestion) {
    struct Case {
        bool unsaved;
        int32_t answer;
        const char* question;
    };
    const Case cases[] = {
        {false, 7, "終了します。よろしいですか？"},      // No
        {true, 2, "終了する前に変更を保存しますか？"}, // Cancel
    };
    const auto status = Hooks().SetStatusMessage;
    Hooks().SetStatusMessage = [](const QString&) { throw rt::Error(rt::ErrObjectNotSet); };
    for (const Case& c : cases) {
        Shell().EditFlag = c.unsaved ? 1 : 0;
        Shell().FilePath = c.unsaved ? QDir::tempPath() + QStringLiteral("/kept.qw") : QString();
        tltest::MessageBoxScript boxes({c.answer});
        MainWindow::QuitMenu_Click();
        EXPECT_TRUE(MainWindowForm::IsLoaded()) << c.question;
        EXPECT_TRUE(MainWindow::form().QuitCancelled) << c.question;
        ASSERT_EQ(boxes.requests().size(), 1u) << c.question;
        EXPECT_EQ(boxes.requests()[0].text, c.question);
        if (!MainWindowForm::IsLoaded())
            break;
    }
    Hooks().SetStatusMessage = status;
    Shell().EditFlag = 0;
    Shell().FilePath.clear();
    EXPECT_EQ(LogTexts().filter("Mai_ExecuteQuit:実行時エラー91 ").size(), 2);
}

TEST_F(Startup, RunTimeControlsAndPanels) {
    auto& w = MainWindow::form();
    ASSERT_NE(w.MainTimer, nullptr);
    EXPECT_EQ(w.RedrawTimer->objectName(), "RedrawTimer");
    // Autosave is on by default, so the main timer counts minutes.
    EXPECT_EQ(w.MainTimer->Interval(), 60000);
    // The pane redraw and the walk sliders' step timers get no interval until a drag or a held
    // button gives them one.
    EXPECT_EQ(w.RedrawTimer->Interval(), 0);
    EXPECT_EQ(w.SliderTimer->Interval(), 0);
    EXPECT_FALSE(MainWindow::Menu("DemandMenuEntry", 0).Visible());
    // Every entry above 0 goes, however far the list had grown; twice leaves entries 0 to 26.
    MainWindow::AddMenuMember(MainWindow::SubMenu("DemandMenu"), "DemandMenuEntry", 40, "Extra");
    MainWindow::ResetDemandMenu();
    MainWindow::ResetDemandMenu();
    for (int16_t i = 1; i <= 26; ++i)
        EXPECT_EQ(MainWindow::Menu("DemandMenuEntry", i).Caption(), "Popup1") << i;
    EXPECT_FALSE(MainWindow::HasMenu("DemandMenuEntry", 27));
    EXPECT_FALSE(MainWindow::HasMenu("DemandMenuEntry", 40));
    EXPECT_FALSE(MainWindow::Menu("DemandMenuEntry", 0).Visible());
    // The grid panels show the engine's values with the unit, in the general format.
    EXPECT_TRUE(QW_UICTL::StatusPanelText("GridInterval").endsWith("mm"));
    bool present = false;
    EXPECT_EQ(EnvLong("MainWindowWidth", present), 800);
    EXPECT_EQ(EnvLong("DrawLinesMode", present), 1);
}

// Without a keyring (the test's session has no bus to one), the first password call says so on
// the status bar, where the user looks, and once only.
TEST_F(Startup, AKeyringThatDoesNotAnswerIsSaidOnTheStatusBar) {
    platform::keyring::ResetState();
    QW_UICTL::SetStatusMessage(QString());
    std::string secret;
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::keyring::Read("x", secret), platform::keyring::Result::kNoKeyring);
    EXPECT_EQ(QW_UICTL::StatusPanelText("Message"), QString::fromUtf8(platform::keyring::kNotice));
    QW_UICTL::SetStatusMessage(QStringLiteral("作業中"));
    EXPECT_EQ(platform::keyring::Read("x", secret), platform::keyring::Result::kNoKeyring);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(QW_UICTL::StatusPanelText("Message"), QStringLiteral("作業中")) << "said twice";
    platform::keyring::ResetState();
}

TEST_F(Startup, GuidanceTexts) {
    struct Case {
        const char* key;
        QString text;
    } cases[] = {
        {"Quit", "Tessaluxを終了します"},
        {"Cube", "直方体が作成されました"},
        {"CubeDrag", "マウスドラッグで直方体の底面を指定して下さい"},
        {"RoofDrag", "マウスドラッグで屋根の大きさを指定して下さい"},
        {"ShadingMode", "ワイヤフレーム表示に切り替えました"}, // the item starts checked
        {"TextureMode", "テキスチャの表示をＯＮに切り替えました"},
        // The commands' own texts: a save under a new name, the layouts, the dialogs.
        {"Write", "編集した内容を新規ファイルに保存"},
        {"ReadDxf", "選択したＤＸＦファイルの内容を現在の階層に読み込みます"},
        {"TwoSideView", "２面表示に切り替えます"},
        {"AllView", "三面図を表示します"},
        {"PersView", "パース図を表示します"},
        {"ViewEasySet", "視点パラメータを簡易指定"},
        {"Light", "光源パラメータを設定"},
        {"Walk", "ウォークスルーを実行"},
        {"AviOutput", "ビデオに出力"},
        {"LinkCopy", ""},
        {"BackView", ""},
        {"undo", ""},
        {"Undo", ""}, // nothing to undo yet
    };
    for (const auto& c : cases)
        EXPECT_EQ(QW_MAIN::GuidanceText(c.key), c.text) << c.key;
    Undo().BeginRecording(3, "配置", "配置:test");
    Kxi_CreateChildParts(0);
    Undo().EndRecording();
    QW_MAIN::ShowGuidance("Undo");
    EXPECT_EQ(QW_UICTL::StatusPanelText("Message"), "配置を取り消しました");
    QW_MAIN::ShowGuidance("BackView");
    EXPECT_EQ(QW_UICTL::StatusPanelText("Message"), "");
}

// Each command the window tells in the message panel has its line there: only the link copy
// clears the panel (and the undo with nothing to take back, which computes its own).
TEST_F(Startup, EveryCommandOfTheGuidanceTableSaysSomething) {
    const char* const keys[] = {
        "Init", "Open", "ReadQw", "ReadDxf", "OverWrite", "Write", "ImageWrite", "CopyClipboard",
        "Quit", "EditMode", "Deselect", "Allocate", "Cut", "Copy", "Paste", "SetColor",
        "SetTexture", "Anchor", "Inline", "SetAttribute", "SetObject", "ModelAction", "ModelRoute",
        "SensorDef", "AlignToGrid", "AxisXY", "AxisXZ", "AxisYZ", "CreateChildParts", "MoveTo",
        "MoveUp", "MoveDown", "Roof", "Sphere", "Cube", "Cylinder", "Pole", "Ring", "Revolve",
        "Pull", "Sweep", "Wall", "Floor", "RoofDrag", "SphereDrag", "CubeDrag", "CylinderDrag",
        "PoleDrag", "RingDrag", "RevolveDrag", "PullDrag", "SweepDrag", "WallDrag", "FloorDrag",
        "FrontView", "SideView", "TopView", "TopView2", "PersView", "EastView", "WestView",
        "NorthView", "SouthView", "AllView", "AllView1", "AllView2", "TwoSideView", "ShadingMode",
        "TextureMode", "Scroll", "ZoomIn", "ZoomOut", "CameraDrag", "HorzVertViewChange",
        "HorzViewChange", "VertViewChange", "Rotate", "Move", "Look", "Zoom", "Bank", "ViewRotate",
        "Walk", "AviOutput", "ColorEdit", "PartsLevelView", "ViewEasySet", "ViewNumericSet",
        "Light", "GeneralProperty"};
    for (const char* key : keys) {
        QW_UICTL::SetStatusMessage(QStringLiteral("before"));
        QW_MAIN::ShowGuidance(QString::fromLatin1(key));
        const QString shown = QW_UICTL::StatusPanelText("Message");
        EXPECT_FALSE(shown.isEmpty()) << key;
        EXPECT_NE(shown, QStringLiteral("before")) << key;
        EXPECT_EQ(QW_MAIN::GuidanceText(QString::fromLatin1(key)), shown) << key << ": asked again";
    }
    // A key is matched exactly: a neighbour's spelling in another case says nothing.
    for (const char* key : {"deselect", "SCROLL", "zoomOut"})
        EXPECT_EQ(QW_MAIN::GuidanceText(QString::fromLatin1(key)), QString()) << key;
}

TEST_F(Startup, DeferredMessageWaitsForTheActiveWindow) {
    tltest::MessageBoxScript boxes({1, 1});
    auto& w = MainWindow::form();
    // The 3D window handed back to a peer: hidden and not the active program.
    CommandForm::ActivateMain(0);
    ASSERT_FALSE(CommandForm::GetActive());
    MainWindow::DelayDispMessage("A");
    EXPECT_TRUE(boxes.requests().empty());
    EXPECT_EQ(w.PendingMessage, "A");
    CommandForm::ActivateMain(1);
    ASSERT_TRUE(CommandForm::GetActive());
    MainWindow::DelayDispMessage("");
    MainWindow::DelayDispMessage("B"); // ignored while A is pending
    MainWindow::DelayDispMessage("");
    ASSERT_EQ(boxes.requests().size(), 2u);
    // Each showing is the same warning box: the exclamation, OK alone and the program's title.
    for (const auto& r : boxes.requests()) {
        EXPECT_EQ(r.text, "A");
        EXPECT_EQ(r.style, 48);
        EXPECT_EQ(QString::fromStdString(r.title), Shell().AppProductName);
    }
    MainWindow::DelayDispMessageClear();
    EXPECT_EQ(w.PendingMessage, "");
    MainWindow::SetFileProduct(9910);
    EXPECT_TRUE(w.OldProductFile);
    MainWindow::SetFileProduct(9911);
    EXPECT_FALSE(w.OldProductFile);
}

TEST(AppInfoProfile, EditionAndProfileFile) {
    AppInfo info;
    EXPECT_TRUE(info.IsTessaform());
    EXPECT_TRUE(info.IsTessalux());
    EXPECT_TRUE(info.IsProVersion());
    EXPECT_FALSE(info.IsTessaformSolo());
    EXPECT_FALSE(info.LoadSettingFile(QDir::temp().filePath("missing.ini"), "S"));

    const QString ini = QDir::temp().filePath("profile.ini");
    const QString fav = QDir::temp().filePath("fav/sub");
    ASSERT_TRUE(platform::IniWriteString(ini.toStdString(), "NoAppData", "RegPath",
                                         "Software\\Vardello\\Other"));
    ASSERT_TRUE(
        platform::IniWriteString(ini.toStdString(), "NoAppData", "FavPath", fav.toStdString()));
    EXPECT_FALSE(info.LoadSettingFile(ini, "NoAppData"));
    AppInfo::SettingRecord r;
    info.GetSettingRecord(r);
    EXPECT_EQ(r.RegPath, "Software\\Vardello\\Other");
    EXPECT_EQ(r.Logging, -1);
    EXPECT_TRUE(QDir(fav).exists());
    // The profile is read with the settings-file readers: it is their current file afterwards,
    // and a value reads as their 512-character buffer holds it.
    EXPECT_EQ(ILUtil::GetIniString("NoAppData", "RegPath", ""), "Software\\Vardello\\Other");
    const std::string longFolder(600, 'a');
    ASSERT_TRUE(platform::IniWriteString(ini.toStdString(), "Long", "RegPath", "Software\\X"));
    ASSERT_TRUE(platform::IniWriteString(ini.toStdString(), "Long", "AppDataPath", longFolder));
    EXPECT_TRUE(info.LoadSettingFile(ini, "Long"));
    info.GetSettingRecord(r);
    EXPECT_EQ(r.AppDataPath, QString::fromStdString(longFolder.substr(0, 511)));
    KxRegist().SetRegPath("Software\\Vardello\\3D Tessalux");
}

// The base and the features call up only through the table; an entry the start-up leaves empty
// is a call that silently never happens.
TEST(UpwardTable, TheStartUpFillsEveryEntry) {
    using Entry = void (*)();
    static_assert(sizeof(AppHooks) % sizeof(Entry) == 0, "the table holds function pointers only");
    constexpr size_t count = sizeof(AppHooks) / sizeof(Entry);
    Entry entries[count];
    std::memcpy(entries, &Hooks(), sizeof entries);
    for (size_t i = 0; i < count; ++i)
        EXPECT_NE(entries[i], nullptr) << "entry " << i << " of AppHooks";
    // The default table is empty, so the check above sees the start-up's filling.
    const AppHooks empty;
    std::memcpy(entries, &empty, sizeof entries);
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(entries[i], nullptr) << "entry " << i << " of an unfilled table";
}

// What a lower feature asks of a higher one goes through a table the lower folder owns and the
// higher one fills; an entry no folder fills is a step its callers skip without a word.
TEST(FeatureServices, TheHigherFoldersFillEveryEntryOfTheLowerFoldersTables) {
    using Entry = void (*)();
    struct Table {
        const char* name;
        const void* entries;
        size_t size;
    };
    const Table tables[] = {
        {"parts::PartLights", &parts::PartLightsTable(), sizeof(parts::PartLights)},
        {"parts::ShapeDialogs", &parts::ShapeDialogsTable(), sizeof(parts::ShapeDialogs)},
        {"parts::FloorPlanLink", &parts::FloorPlanLinkTable(), sizeof(parts::FloorPlanLink)},
        {"parts::DroppedItems", &parts::DroppedItemsTable(), sizeof(parts::DroppedItems)},
        {"parts::SelectionMaterials", &parts::SelectionMaterialsTable(),
         sizeof(parts::SelectionMaterials)},
        {"parts::PartMaterials", &parts::PartMaterialsTable(), sizeof(parts::PartMaterials)},
        {"parts::PartWizards", &parts::PartWizardsTable(), sizeof(parts::PartWizards)},
        {"MainWindow::PaletteModeSteps", &MainWindow::PaletteModeStepsTable(),
         sizeof(MainWindow::PaletteModeSteps)},
        {"MainWindow::ModeChangeSteps", &MainWindow::ModeChangeStepsTable(),
         sizeof(MainWindow::ModeChangeSteps)},
        {"MainWindow::ChannelQueries", &MainWindow::ChannelQueriesTable(),
         sizeof(MainWindow::ChannelQueries)},
        {"MainWindow::MenuItemSetters", &MainWindow::MenuItemSettersTable(),
         sizeof(MainWindow::MenuItemSetters)},
    };
    for (const Table& table : tables) {
        ASSERT_EQ(table.size % sizeof(Entry), 0u) << table.name << " holds function pointers only";
        std::vector<Entry> entries(table.size / sizeof(Entry));
        std::memcpy(entries.data(), table.entries, table.size);
        for (size_t i = 0; i < entries.size(); ++i)
            EXPECT_NE(entries[i], nullptr) << "entry " << i << " of " << table.name;
    }
}

// The tables in which a lower folder asks a higher one for a service are filled by the higher
// folders from the start-up's list; an entry left empty is a request that silently never runs.
struct RequestTableEntries {
    const char* name;
    std::vector<size_t> empty;
    size_t count;
    bool emptyWhenUnfilled;
};

template <class Table>
RequestTableEntries Entries(const char* name, const Table& filled) {
    using Entry = void (*)();
    static_assert(sizeof(Table) % sizeof(Entry) == 0, "a request table holds function pointers only");
    constexpr size_t count = sizeof(Table) / sizeof(Entry);
    auto empty = [](const Table& table) {
        Entry entries[count];
        std::memcpy(entries, &table, sizeof entries);
        std::vector<size_t> out;
        for (size_t i = 0; i < count; ++i)
            if (!entries[i])
                out.push_back(i);
        return out;
    };
    return {name, empty(filled), count, empty(Table{}).size() == count};
}

TEST(RequestTables, TheHigherFoldersFillEveryEntry) {
    const RequestTableEntries tables[] = {
        Entries("view::OutputRequests", view::OutputRequestsTable()),
        Entries("view::WalkRequests", view::WalkRequestsTable()),
        Entries("view::ShapeRequests", view::ShapeRequestsTable()),
        Entries("view::PaletteRequests", view::PaletteRequestsTable()),
        Entries("view::LightRequests", view::LightRequestsTable()),
        Entries("view::FloorPlanRequests", view::FloorPlanRequestsTable()),
        Entries("view::DropRequests", view::DropRequestsTable()),
        Entries("view::StartupRequests", view::StartupRequestsTable()),
        Entries("lighting::StartupRequests", lighting::StartupRequestsTable()),
        Entries("channel::StartupRequests", channel::StartupRequestsTable()),
        Entries("documents::StartupRequests", documents::StartupRequestsTable()),
        Entries("lighting::ChannelRequests", lighting::ChannelRequestsTable()),
        Entries("channel::DocumentRequests", channel::DocumentRequestsTable()),
        Entries("channel::PaletteRequests", channel::PaletteRequestsTable()),
        Entries("channel::OutputRequests", channel::OutputRequestsTable()),
        Entries("animation::PaletteRequests", animation::PaletteRequestsTable()),
        Entries("animation::DocumentRequests", animation::DocumentRequestsTable()),
        Entries("documents::MaterialRequests", documents::MaterialRequestsTable()),
        Entries("materials::DropRequests", materials::DropRequestsTable()),
    };
    for (const RequestTableEntries& table : tables) {
        // A table that starts empty, so that the check sees the higher folders' filling.
        EXPECT_TRUE(table.emptyWhenUnfilled) << table.name;
        EXPECT_TRUE(table.empty.empty())
            << table.name << ": " << table.empty.size() << " of " << table.count
            << " entries left empty, the first counted from 0: "
            << (table.empty.empty() ? 0 : table.empty.front());
    }
}

TEST(ResizedParts, AsksWithTheOwnerOfTheSizeBox) {
    tltest::MessageBoxScript boxes({2});
    QWidget dialog;
    auto* box = new QWidget(&dialog);
    QWidget* owner = nullptr;
    EXPECT_EQ(DBG_UTIL::ConfirmSaveResizedParts(box, owner), 2.0);
    EXPECT_EQ(owner, &dialog);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].title, "サイズ変更警告");
    EXPECT_EQ(boxes.requests()[0].style, 1);
    EXPECT_NE(boxes.requests()[0].owner, 0u);
    EXPECT_EQ(boxes.requests()[0].owner, rt::OwnerToken(&dialog));
}

// The box stands over the window it is given, or over the size box's window when given none.
TEST(ResizedParts, TheBoxIsOwnedByTheWindowGivenOrTheSizeBoxs) {
    QWidget dialog, other;
    auto* box = new QWidget(&dialog);
    struct Case {
        const char* given;
        QWidget* owner;
        QWidget* expected;
    };
    const Case cases[] = {{"none", nullptr, &dialog}, {"another window", &other, &other}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        tltest::MessageBoxScript boxes({1});
        QWidget* owner = c.owner;
        EXPECT_EQ(DBG_UTIL::ConfirmSaveResizedParts(box, owner), 1.0);
        EXPECT_EQ(owner, c.expected);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].owner, rt::OwnerToken(c.expected));
    }
    EXPECT_NE(rt::OwnerToken(&dialog), rt::OwnerToken(&other));
}

TEST_F(Startup, ClosingTheWindowRunsTheQuit) {
    tltest::MessageBoxScript boxes({7, 6});
    auto& w = MainWindow::form();
    EXPECT_FALSE(w.close()); // No: the close is refused
    EXPECT_TRUE(MainWindowForm::IsLoaded());
    w.close(); // Yes: the shutdown unloads the window
    EXPECT_FALSE(MainWindowForm::IsLoaded());
    EXPECT_EQ(boxes.requests().size(), 2u);
    EXPECT_FALSE(platform::NamedObjectExists("3DTessalux3DRunning"));
    // The lock is free again: a new copy could take it.
    EXPECT_EQ(Kxi_CreateSynchroObject(), 0);
}

TEST_F(Startup, MenuTreeAsDesigned) {
    auto& w = MainWindow::form();
    QStringList bar;
    for (QAction* a : w.menuBar()->actions())
        bar << a->menu()->objectName();
    EXPECT_EQ(bar, QStringList({"FileMenu", "EditMenu", "DispMenu", "ViewMenu", "WalkThroughMenu",
                                "ToolMenu", "EnvironmentMenu", "HelpMenu", "ContentsMenu"}));
    struct Item {
        const char* name;
        int16_t index;
        QString caption;
        bool visible, enabled, checked;
    } items[] = {
        // The optional items are shown at load; these stay as designed.
        {"TouchDownMenu", -1, "*着地(&L)", false, false, false},
        {"WriteVRMLMenu", -1, "VRML97保存(&V)...", false, true, false},
        {"PartsDispDrawType", -1, "天井照明・天井器具の形状を表示(K)", true, true, true},
        {"AlignModelToMenu", 0, "奥へ（Ｙ軸＋） ", true, true, false},
        {"FixedViewMenu", 1, "保存時の視点(&A)", true, true, false},
        {"PersAxisSetMenu", 0, "Ｘ－Ｙ方向(&A)", true, true, true},
        {"OpenWebPageMenu", 10, "Vardelloのトップページ(&M)...", true, true, false},
        {"ExportCADMenu", 4, "北立面図(&N)", true, true, false},
    };
    for (const auto& i : items) {
        MenuItem& m = MainWindow::Menu(i.name, i.index);
        EXPECT_EQ(m.Caption(), i.caption) << i.name;
        EXPECT_EQ(m.Visible(), i.visible) << i.name;
        EXPECT_EQ(m.Enabled(), i.enabled) << i.name;
        EXPECT_EQ(m.Checked(), i.checked) << i.name;
    }
    EXPECT_FALSE(MainWindow::HasMenu("FixedViewMenu", 0));
    EXPECT_FALSE(MainWindow::HasMenu("OpenWebPageMenu", 8));
    EXPECT_TRUE(MainWindow::Menu("SplitBMenu", 2).Action()->isSeparator());
    EXPECT_EQ(MainWindow::Menu("DeleteMenu").Action()->shortcut(), QKeySequence(Qt::Key_Delete));

    // A chosen item runs the handler bound to its name with its index.
    int16_t got = -2;
    MainWindow::SetMenuHandler("FovySelectMenu", [&](int16_t i) { got = i; });
    MainWindow::Menu("FovySelectMenu", 3).Action()->trigger();
    EXPECT_EQ(got, 3);
}

TEST(RegistryText, WritesTheDefaultOnlyWhenAskedAndOnlyWhenMissing) {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueString(key, "Stored", "kept");
    struct Case {
        const char* name;
        bool write;
        const char* result;
        bool presentAfter;
    } cases[] = {
        {"Stored", true, "kept", true},
        {"Stored", false, "kept", true},
        {"MissingRead", false, "fallback", false},
        {"MissingSeeded", true, "fallback", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QW_UTIL::GetRegString(key, QString::fromLatin1(c.name),
                                        QStringLiteral("fallback"), c.write),
                  QString::fromLatin1(c.result))
            << c.name;
        EXPECT_EQ(Kxi_RegCheckValue(key, c.name) == 0, c.presentAfter) << c.name;
    }
    Kxi_RegCloseKey(key);
}

TEST(ExchangeInfo, ReadSeedsMissingValuesAndClearingEmptiesThem) {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey("ExchangeInfo");
    Kxi_RegSetValueString(key, "3DFileName", "/plans/my house.k3d");
    Kxi_RegSetValueString(key, "3DOption", "/coop");
    Kxi_RegSetValueLong(key, "3DEditFlg", 2);
    Kxi_RegCloseKey(key);

    EXPECT_EQ(QW_REG::ReadExchangeInfo(), "/coop /plans/my house.k3d") << "options come first";
    EXPECT_EQ(Shell().Exchange.EditFlag, 1) << "2 reads as 1";
    key = Kxi_RegOpenKey("ExchangeInfo");
    for (const char* name : {"HideWorkMenu", "WizardEditMode", "WizardID"})
        EXPECT_EQ(Kxi_RegCheckValue(key, name), 0) << name << " is written when missing";
    EXPECT_NE(Kxi_RegCheckValue(key, "PreserveFileName"), 0) << "a text read never writes";
    Kxi_RegCloseKey(key);

    int32_t clear = 0;
    QW_REG::WriteExchangeInfo(clear);
    EXPECT_EQ(QW_REG::ReadExchangeInfo(), "");
    EXPECT_EQ(Shell().Exchange.EditFlag, 0);
    EXPECT_EQ(Shell().Exchange.FileName, "");
}

// The work-menu flag is 1 (not started from the work menu) only for a stored 1: any other value
// leaves the work-menu item checked, and the flag, which the next clear writes back, says so.
TEST(ExchangeInfo, TheWorkMenuFlagIsOneOnlyForAStoredOne) {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    Kxi_RegSetDefaultRoot(1);
    struct Row {
        int32_t stored, flag;
    };
    for (const Row& r : {Row{0, 0}, Row{1, 1}, Row{5, 0}, Row{-1, 0}, Row{2, 0}}) {
        int32_t key = Kxi_RegOpenKey("ExchangeInfo");
        Kxi_RegSetValueLong(key, "HideWorkMenu", r.stored);
        Kxi_RegCloseKey(key);
        QW_REG::ReadExchangeInfo();
        EXPECT_EQ(Shell().Exchange.HideWorkMenu, r.flag) << r.stored;
        int32_t clear = 0;
        QW_REG::WriteExchangeInfo(clear);
        key = Kxi_RegOpenKey("ExchangeInfo");
        int32_t v = -9;
        Kxi_RegGetValueLong(key, "HideWorkMenu", &v);
        Kxi_RegCloseKey(key);
        EXPECT_EQ(v, r.flag) << r.stored;
    }
}

// A clear empties the registry, not what this run was handed: the wizard edit mode decides the
// floor-plan refresh for the rest of the run, and a later wizard request from the menu program
// still reads its values because the wizard id is kept.
TEST(ExchangeInfo, AClearKeepsWhatTheRunWasHanded) {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey("ExchangeInfo");
    Kxi_RegSetValueLong(key, "WizardEditMode", 1);
    Kxi_RegSetValueLong(key, "WizardID", 5);
    Kxi_RegSetValueLong(key, "HideWorkMenu", 1);
    Kxi_RegSetValueString(key, "WizardName", "first");
    Kxi_RegCloseKey(key);
    QW_REG::ReadExchangeInfo();
    QW_REG::ReadWizardExchangeInfo();
    int32_t clear = 0;
    QW_REG::WriteExchangeInfo(clear);

    EXPECT_EQ(Shell().Exchange.WizardEditMode, 1);
    EXPECT_EQ(Shell().Exchange.WizardID, 5);
    key = Kxi_RegOpenKey("ExchangeInfo");
    struct Stored {
        const char* name;
        int32_t value;
    };
    for (const Stored& c : {Stored{"WizardEditMode", 0}, Stored{"WizardID", 0},
                            Stored{"HideWorkMenu", 1}, Stored{"TargetParts", 0}}) {
        int32_t v = -7;
        Kxi_RegGetValueLong(key, c.name, &v);
        EXPECT_EQ(v, c.value) << c.name;
    }
    EXPECT_EQ(QW_UTIL::GetRegString(key, QStringLiteral("WizardName"), QStringLiteral("?"), false),
              "");
    Kxi_RegSetValueString(key, "WizardName", "second");
    Kxi_RegCloseKey(key);
    QW_REG::ReadWizardExchangeInfo();
    EXPECT_EQ(Shell().Exchange.WizardName, "second");
    Shell().Exchange = {};
}

// The hand-off's edit flag is the document's change mark: 2 and 1 a model with changes.
TEST(ExchangeInfo, TheHandedEditFlagMarksTheDocumentChanged) {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    for (const auto& [handed, mark] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 1}}) {
        Kxi_RegSetDefaultRoot(1);
        const int32_t key = Kxi_RegOpenKey("ExchangeInfo");
        Kxi_RegSetValueLong(key, "3DEditFlg", handed);
        Kxi_RegCloseKey(key);
        Shell().EditFlag = int16_t(1 - mark);
        QW_REG::ReadExchangeInfo();
        EXPECT_EQ(Shell().EditFlag, mark) << "3DEditFlg " << handed;
    }
}

TEST_F(Startup, QuitStoresTheSplitCrossOnlyWhenItMovedByMoreThanOnePercent) {
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "SplitCrossX", 50);
    Kxi_RegSetValueLong(key, "SplitCrossY", 50);
    Kxi_RegCloseKey(key);
    auto& split = MainWindow::Split();
    ASSERT_GT(split.Width, 100);
    ASSERT_GT(split.Height, 100);
    split.CrossX = static_cast<int16_t>(std::lround(split.Width * 0.51));  // one percent
    split.CrossY = static_cast<int16_t>(std::lround(split.Height * 0.52)); // two percent
    MainWindow::Mai_ExecuteQuit(QString());
    bool present = false;
    EXPECT_EQ(EnvLong("SplitCrossX", present), 50);
    EXPECT_EQ(EnvLong("SplitCrossY", present), 52);
}

TEST_F(Startup, AHandedFileTheEngineCannotReadKeepsTheNewModel) {
    const QString bad = QDir::tempPath() + "/not-a-model.k3d";
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is no model file");
    f.close();
    tltest::MessageBoxScript boxes({1, 1});
    QString path = bad;
    int32_t mode = 0;
    MainWindow::OpenHandedOverFile(path, mode);
    ASSERT_GE(boxes.requests().size(), 1u);
    // The request's failure sentence, the reader's report and the restart advice.
    EXPECT_EQ(QString::fromStdString(boxes.requests()[0].text),
              QStringLiteral("ファイルのオープンに失敗しました。\nOpenFile ファイルの読み込みに失敗しました。") +
                  bad + QStringLiteral("\nエラーが解消しない際には、TESSALUXを再起動してください｡ "));
    EXPECT_EQ(Kxi_GetPartsNum(), 1) << "an empty new model";
    EXPECT_EQ(Shell().EditFlag, 0);
}

TEST_F(Startup, GridSwitchKeepsEngineMenuAndRegistryInStep) {
    Kxi_SetGridMode(11);
    MainWindow::Menu("GridModeMenu").SetChecked(true);
    struct {
        int32_t mode;
        bool checked;
    } steps[] = {{1, false}, {11, true}};
    for (const auto& s : steps) {
        MainWindow::GridModeMenu_Click();
        EXPECT_EQ(Kxi_GetGridMode(), s.mode);
        EXPECT_EQ(MainWindow::Menu("GridModeMenu").Checked(), s.checked);
        bool present = false;
        EXPECT_EQ(EnvLong("GridMode", present), s.mode);
        EXPECT_EQ(Ui().ControlEventsEnabled, -1);
    }
}

// The grid and shading switches change the menu and the toolbar by program: while they do, the
// guard that the controls' change handlers read is down, and it is up again afterwards.
class GuardWatch : public view::ViewEngine {
public:
    int32_t SetGridMode(int32_t mode) override {
        seen.push_back(Ui().ControlEventsEnabled);
        return ViewEngine::SetGridMode(mode);
    }
    int32_t SetShadingMode(int32_t mode) override {
        seen.push_back(Ui().ControlEventsEnabled);
        return ViewEngine::SetShadingMode(mode);
    }
    std::vector<int16_t> seen;
};

TEST_F(Startup, DisplaySwitchesHoldTheControlEventGuardWhileTheyChangeControls) {
    const struct {
        const char* name;
        void (*click)();
    } switches[] = {
        {"grid", MainWindow::GridModeMenu_Click},
        {"shading", MainWindow::ShadingModeMenu_Click},
    };
    for (const auto& sw : switches) {
        GuardWatch engine;
        {
            // Switched and switched back: both ways hold the guard, and the display is left as
            // the next test finds it.
            view::ScopedViewEngine use(engine);
            sw.click();
            sw.click();
        }
        EXPECT_EQ(engine.seen, (std::vector<int16_t>{0, 0})) << sw.name;
        EXPECT_EQ(Ui().ControlEventsEnabled, -1) << sw.name;
    }
}

// On a display of fewer than 16 bits the grid is off, as the load tells the user: a model made
// afterwards does not bring the stored grid back. On a deeper display it does.
TEST_F(Startup, ALowColourDisplayKeepsTheGridOffForTheNextModel) {
    SetEnvLong("GridMode", 11);
    const struct {
        int16_t bits;
        bool grid;
    } displays[] = {{8, false}, {16, true}, {32, true}};
    for (const auto& d : displays) {
        SetScreenColorBits(d.bits);
        MainWindow::FileNew(false);
        EXPECT_EQ((Kxi_GetGridMode() & 2) != 0, d.grid) << d.bits << " bits";
        EXPECT_EQ(MainWindow::Menu("GridModeMenu").Checked(), d.grid) << d.bits << " bits";
    }
    bool present = false;
    EXPECT_EQ(EnvLong("GridMode", present), 11) << "the user's stored grid is kept";
}

// A start on a display of fewer than 16 bits tells the user once that the grid goes off, and
// it is off once the start has made its model: in the engine and in the menu. The user's stored
// grid stays for a later start on a deeper display, which says nothing.
TEST_F(Startup, AStartOnALowColourDisplaySaysTheGridGoesOffAndLeavesItOff) {
    const QString told =
        QStringLiteral("表示色が２５６色以下なので、グリッド表示をＯＦＦに設定します");
    SetEnvLong("GridMode", 11);
    const struct {
        int bits;
        bool off;
    } displays[] = {{8, true}, {15, true}, {16, false}, {32, false}};
    for (const auto& d : displays) {
        MainWindow::Mai_ExecuteQuit(QString());
        rt::ScreenInfo info;
        info.bitsPixel = d.bits;
        info.size = {1280, 1024};
        rt::ScopedScreenInfo screen(info);
        tltest::MessageBoxScript boxes({1, 1, 1});
        Shell().CommandLineArgs = {"/direct"};
        OpenningForm::Instance().Load();
        ASSERT_TRUE(MainWindowForm::IsLoaded()) << d.bits << " bits";
        int said = 0;
        for (const auto& r : boxes.requests())
            if (QString::fromStdString(r.text) == told) {
                ++said;
                EXPECT_EQ(QString::fromStdString(r.title), Shell().AppProductName);
                EXPECT_EQ(r.style & 0xF0, 64) << "the information icon";
            }
        EXPECT_EQ(said, d.off ? 1 : 0) << d.bits << " bits";
        EXPECT_EQ((Kxi_GetGridMode() & 2) == 0, d.off) << d.bits << " bits";
        EXPECT_EQ(MainWindow::Menu("GridModeMenu").Checked(), !d.off) << d.bits << " bits";
        bool present = false;
        EXPECT_EQ(EnvLong("GridMode", present), 11) << d.bits << " bits";
    }
}

TEST_F(Startup, ResetAllBringsBackTheStartingDisplay) {
    MainWindow::SplitAMenu_Click(1);
    MainWindow::ShadingModeMenu_Click();
    ASSERT_EQ(Kxi_GetShadingMode(), 0);
    MainWindow::PartsDispModeSelect_CB(RoofDisplay::Hidden, 0);
    auto& bar = *MainWindow::Controls().MainToolBar;
    bar.SetComboListIndex(MainWindow::kViewComboItem, 0);
    MainWindow::ResetAllMenu_Click();
    EXPECT_EQ(bar.ComboListIndex(MainWindow::kViewComboItem), 1)
        << "the viewpoint list shows the view at saving it went back to";
    EXPECT_EQ(View().SplitType, SplitLayout::PlanAndPerspective);
    EXPECT_TRUE(MainWindow::Menu("SplitAMenu", 0).Checked());
    EXPECT_EQ(Kxi_GetShadingMode(), 1);
    EXPECT_TRUE(MainWindow::Menu("ShadingModeMenu").Checked());
    EXPECT_EQ(View().PartsDispMode, RoofDisplay::Shown);
    EXPECT_TRUE(Materials().NaviShown);
}

// The reset shows a folded navigation panel and leaves a shown one as it is.
TEST_F(Startup, ResetAllShowsTheNavigationPanelOnlyWhenItIsFolded) {
    for (const bool shownBefore : {false, true}) {
        if (Materials().NaviShown != shownBefore)
            MainWindow::NaviPaletteMenu_Click();
        ASSERT_EQ(Materials().NaviShown, shownBefore);
        MainWindow::ResetAllMenu_Click();
        EXPECT_TRUE(Materials().NaviShown) << "shown before: " << shownBefore;
        EXPECT_TRUE(MainWindow::Menu("NaviPaletteMenu").Checked()) << shownBefore;
    }
}

// A new user's window by the screen: 800 x 600, or 640 x 480 on a smaller screen, at the top
// left, and cut to the screen, whatever part of it the desktop's panels take; the toolbar's
// buttons past the edge are reached through its extension, as in a window the user narrowed.
TEST_F(Startup, TheFirstStartsWindowIsTheStoredSizeCutToTheScreen) {
    auto& w = MainWindow::form();
    const struct {
        QSize screen;
        QRect work;
        int storedW, storedH;
        int shownW, shownH;
    } rows[] = {
        {{1280, 1024}, {}, 800, 600, 800, 600},
        {{1024, 768}, {}, 800, 600, 800, 600},
        {{1024, 600}, {0, 0, 1024, 576}, 800, 600, 800, 600},
        {{800, 600}, {}, 800, 600, 800, 600},
        // The window's smallest size holds even there.
        {{640, 480}, {}, 640, 480, 800, 576},
    };
    for (const auto& r : rows) {
        Kxi_RegSetDefaultRoot(1);
        const int32_t key = Kxi_RegOpenKey("Environment");
        for (const char* name :
             {"MainWindowTop", "MainWindowLeft", "MainWindowWidth", "MainWindowHeight"})
            Kxi_RegDeleteValue(key, name);
        Kxi_RegCloseKey(key);
        rt::ScreenInfo info;
        info.size = r.screen;
        info.workArea = r.work;
        rt::ScopedScreenInfo screen(info);
        MainWindow::Mai_InitializeEnvironment();
        const QString at = QStringLiteral("%1 x %2").arg(r.screen.width()).arg(r.screen.height());
        bool present = false;
        EXPECT_EQ(EnvLong("MainWindowTop", present), 0) << at.toStdString();
        EXPECT_EQ(EnvLong("MainWindowLeft", present), 0) << at.toStdString();
        EXPECT_EQ(EnvLong("MainWindowWidth", present), r.storedW) << at.toStdString();
        EXPECT_EQ(EnvLong("MainWindowHeight", present), r.storedH) << at.toStdString();
        EXPECT_EQ(w.geometry(), QRect(0, 0, r.shownW, r.shownH)) << at.toStdString();
    }
    // A size the user left is kept, only cut to the screen (not to its free area).
    rt::ScreenInfo small;
    small.size = {1024, 768};
    small.workArea = {0, 0, 1024, 700};
    rt::ScopedScreenInfo screen(small);
    SetEnvLong("MainWindowTop", -30);
    SetEnvLong("MainWindowLeft", -30);
    SetEnvLong("MainWindowWidth", 3000);
    SetEnvLong("MainWindowHeight", 740);
    MainWindow::Mai_InitializeEnvironment();
    EXPECT_EQ(w.geometry(), QRect(-30, 0, 1024, 740));
}

// The drag and walk drawing choices stored by the environment dialog hold from the next start
// on: a drag in the perspective pane switches off what they name, a walk drag what its own
// choices name, and the release brings the drawing back.
class StartupWithDragDrawing : public Startup {
protected:
    void SetUp() override {
        KxRegist().SetProductCode(KxRegistClass::kProductCode);
        SetEnvLong("Shading", 1 + 2 + 8);
        SetEnvLong("DisableShadowInDragging", 1);
        SetEnvLong("DisableShadowInWalking", 1);
        Startup::SetUp();
    }
};

TEST_F(StartupWithDragDrawing, TheStoredChoicesRuleTheFirstDrag) {
    constexpr int32_t kShadows = 65536;
    Kxi_SetDrawOption(kShadows, 1);
    const int32_t shading = Kxi_GetShadingMode(), textures = Kxi_GetTextureMode();
    ASSERT_NE(shading, 0);
    ASSERT_NE(textures, 0);
    struct {
        CommandMode mode;
        int32_t shadingWhileDragging, texturesWhileDragging, shadowsWhileDragging;
    } cases[] = {{CommandMode::Idle, 0, 0, 0}, {CommandMode::WalkThrough, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        Shell().CommandMode = c.mode;
        MainWindow::DrawAreaPicture_MouseDown(3, 1, 0, 50, 50);
        MainWindow::DrawAreaPicture_MouseMove(3, 1, 0, 60, 50);
        MainWindow::DrawAreaPicture_MouseMove(3, 1, 0, 70, 50);
        EXPECT_EQ(Kxi_GetShadingMode(), c.shadingWhileDragging);
        EXPECT_EQ(Kxi_GetTextureMode(), c.texturesWhileDragging);
        EXPECT_EQ(Kxi_GetDrawOption(kShadows), c.shadowsWhileDragging);
        MainWindow::DrawAreaPicture_MouseUp(3, 1, 0, 70, 50);
        EXPECT_EQ(Kxi_GetShadingMode(), shading);
        EXPECT_EQ(Kxi_GetTextureMode(), textures);
        EXPECT_EQ(Kxi_GetDrawOption(kShadows), 1);
    }
    Shell().CommandMode = CommandMode::Idle;
}

TEST_F(Startup, WindowPlacementAndLevelOfDetailPersist) {
    bool present = false;
    EXPECT_EQ(EnvLong("LODLevel", present), Kxi_GetLevelOfDetail());
    EXPECT_TRUE(present) << "a first run stores the engine's own level of detail";
    EXPECT_EQ(EnvLong("LODPartsDepth", present), Kxi_GetPartsDrawDepth());
    EXPECT_TRUE(present);

    auto& w = MainWindow::form();
    w.setGeometry(20, 30, 900, 700);
    const QRect normal = w.geometry();
    // The normal rectangle in every state; a minimised window, also one that comes back
    // maximised, is stored as a normal one.
    const struct {
        const char* what;
        Qt::WindowStates state;
        int32_t stored;
    } cases[] = {
        {"normal", Qt::WindowNoState, 1},
        {"maximised", Qt::WindowMaximized, 3},
        {"minimised", Qt::WindowMinimized, 1},
        {"minimised from maximised", Qt::WindowMaximized | Qt::WindowMinimized, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w.setWindowState(c.state);
        MainWindow::SaveWindowPlacement();
        EXPECT_EQ(EnvLong("MainWindowLeft", present), normal.left());
        EXPECT_EQ(EnvLong("MainWindowTop", present), normal.top());
        EXPECT_EQ(EnvLong("MainWindowWidth", present), 900);
        EXPECT_EQ(EnvLong("MainWindowHeight", present), 700);
        EXPECT_EQ(EnvLong("WindowState", present), c.stored);
    }
    w.setWindowState(Qt::WindowNoState);
}

// The main program's boxes, each as the window's procedures ask for it: the text with its line
// breaks, the title, and the style, which holds the buttons, the icon and the default button.
TEST_F(Startup, EachBoxCarriesItsTextTitleIconButtonsAndDefault) {
    using namespace platform;
    struct Box {
        std::string text, title;
        int32_t style;
    };
    struct Case {
        const char* trigger;
        std::function<void()> run;
        std::vector<int32_t> answers;
        std::vector<Box> boxes;
    };
    const QString gone = QDir::currentPath() + QStringLiteral("/gone/room.k3d");
    const std::string goneText = "ファイル [" + gone.toStdString() + "] は存在しません";
    const Case cases[] = {
        {"the camera menu's item that is not built",
         [] { MainWindow::PerspectiveViewChange_Click(9); },
         {IDOK},
         {{"この機能はまだ実装されていません", "確認", MB_OK}}},
        {"a handed-over file that is not there",
         [&] {
             QString path = gone;
             int32_t mode = 0;
             MainWindow::OpenHandedOverFile(path, mode);
         },
         {IDOK},
         {{goneText, "確認", MB_OK | MB_ICONEXCLAMATION}}},
        {"a handed-over path with blanks around it and a tab at its end",
         [&] {
             QString path = QStringLiteral("  ") + gone + QStringLiteral("\t ");
             int32_t mode = 0;
             MainWindow::OpenHandedOverFile(path, mode);
         },
         {IDOK},
         {{"ファイル [" + gone.toStdString() + "\t] は存在しません", "確認",
           MB_OK | MB_ICONEXCLAMATION}}},
        {"an interior check on a point without a room",
         [] { MainWindow::DiagInteriorStep(1, 1, 1); },
         {IDOK},
         {{"部屋を選択してください", "確認", MB_OK | MB_ICONINFORMATION}}},
        {"a whole number above its range",
         [] {
             QLineEdit box(QStringLiteral("20"));
             int32_t previous = 5, minimum = 1, maximum = 10;
             uint32_t owner = 0;
             QW_MAIN::CheckLongInput(box, previous, minimum, maximum, owner);
         },
         {IDOK},
         {{"入力値は 1～10 の範囲で指定してください", "入力値範囲オーバー",
           MB_OK | MB_ICONEXCLAMATION}}},
        {"a part's size changed in developer mode",
         [] {
             QLineEdit size;
             QWidget* owner = nullptr;
             DBG_UTIL::ConfirmSaveResizedParts(&size, owner);
         },
         {IDCANCEL},
         {{"パーツのサイズを変更しました。設定内容を保存しますか?", "サイズ変更警告",
           MB_OKCANCEL}}},
        {"a colour file that cannot be deleted",
         [&] { COL_MAIN::DeleteColorFile(gone); },
         {IDYES, IDOK},
         {{"この色を削除します。よろしいですか？", "色削除",
           MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2},
          {"この色ファイルは削除できません。", "Tessalux", MB_OK}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        tltest::MessageBoxScript script(c.answers);
        c.run();
        ASSERT_EQ(script.requests().size(), c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(script.requests()[i].text, c.boxes[i].text);
            EXPECT_EQ(script.requests()[i].title, c.boxes[i].title);
            EXPECT_EQ(script.requests()[i].style & 0xFFF, c.boxes[i].style);
        }
    }
}

// A settings file found damaged at the first registry read of the start is told under the product
// name, as every box without a title of its own: the window system would otherwise show the
// executable's name in the title bar.
TEST(StartupNotices, ADamagedSettingsFileIsToldUnderTheProductName) {
    const std::string dir = tltest::SandboxDir() + "/damaged-at-start";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir)));
    {
        QFile junk(QString::fromStdString(dir + "/registry.db"));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(8192, '\x5a'));
    }
    const QByteArray keptDir = qgetenv("TL_REGISTRY_DIR");
    const std::string keptTitle = platform::ProgramTitle();
    qputenv("TL_REGISTRY_DIR", QByteArray::fromStdString(dir));
    platform::SetProgramTitle(""); // as in a process that has just started
    std::vector<platform::MessageBoxRequest> told;
    {
        tltest::MessageBoxScript boxes(std::vector<int32_t>(6, platform::IDOK));
        Shell().CommandLineArgs = {"/direct"};
        OpenningForm::Instance().Load();
        told = boxes.requests();
        if (MainWindowForm::IsLoaded())
            MainWindow::Mai_ExecuteQuit(QString());
        Kxi_ReleaseSynchroObject();
    }
    qputenv("TL_REGISTRY_DIR", keptDir);
    platform::SetProgramTitle(keptTitle);
    const auto notice = std::find_if(told.begin(), told.end(), [](const auto& r) {
        return r.text.rfind("設定ファイルが壊れていたため", 0) == 0;
    });
    ASSERT_NE(notice, told.end());
    EXPECT_EQ(notice->title, "Tessalux");
}

TEST_F(Startup, ALocaleOtherThanJapaneseIsRefusedWithTheLanguageNotice) {
    const struct {
        const char* lang;
        bool japanese;
    } locales[] = {{"en_US.UTF-8", false}, {"de_DE.UTF-8", false}, {"ja_JP.UTF-8", true}};
    for (const auto& l : locales) {
        qputenv("LANG", l.lang);
        tltest::MessageBoxScript boxes({1});
        EXPECT_EQ(OpenningForm::CheckJapaneseLocale(), l.japanese) << l.lang;
        ASSERT_EQ(boxes.requests().size(), l.japanese ? 0u : 1u) << l.lang;
        if (l.japanese)
            continue;
        EXPECT_EQ(QString::fromStdString(boxes.requests()[0].text),
                  QStringLiteral("言語の設定（ロケール）が日本語以外に設定されています。\r"
                                 "言語を「日本語」（ja_JP.UTF-8 など）に変更してから、再度") +
                      Shell().AppProductName + QStringLiteral("を実行してください。"));
        EXPECT_EQ(QString::fromStdString(boxes.requests()[0].title), Shell().AppProductName);
    }
    qputenv("LANG", "ja_JP.UTF-8");
}

namespace {
// Sets a 32-bit value of "Environment" under a root, or removes it (value < 0).
void SetRootLogging(int32_t root, int32_t value) {
    Kxi_RegSetDefaultRoot(root);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (value < 0)
        Kxi_RegDeleteValue(key, "Logging");
    else
        Kxi_RegSetValueLong(key, "Logging", value);
    Kxi_RegCloseKey(key);
    Kxi_RegSetDefaultRoot(1);
}

// The lines of the application log, without their times.
QStringList AppLogLines() {
    QFile f(QW_MAIN::AppLogPath());
    QStringList out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QString t = QString::fromStdString(acp::Decode(line.toStdString())).trimmed();
        if (!t.isEmpty())
            out << t.section(u',', 0, -2);
    }
    return out;
}
} // namespace

// The user's root is asked first; the machine's value counts only where the user has none. The
// user's root is the one chosen afterwards, whichever answered.
TEST(StartupLogging, TheUsersValueComesBeforeTheMachines) {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    const struct {
        int32_t user, machine; // -1: no such value
        bool logging;
    } rows[] = {{-1, -1, false}, {-1, 1, true}, {-1, 0, false}, {0, 1, false},
                {1, 0, true},    {1, -1, true}, {0, -1, false}, {7, -1, true}};
    for (const auto& r : rows) {
        SetRootLogging(1, r.user);
        SetRootLogging(0, r.machine);
        SetApplicationLogging(!r.logging);
        Kxi_RegSetDefaultRoot(0);
        OpenningForm::LoadLoggingFlag();
        EXPECT_EQ(Shell().m_Logging, r.logging) << r.user << " " << r.machine;
        // The user's root is the one chosen again: its value is the one seen.
        const int32_t key = Kxi_RegOpenKey("Environment");
        EXPECT_EQ(Kxi_RegCheckValue(key, "Logging") == 0, r.user >= 0)
            << r.user << " " << r.machine;
        Kxi_RegCloseKey(key);
    }
    SetRootLogging(0, -1);
    SetRootLogging(1, 1);
}

// How a start goes by its command line and by what an earlier start left: a file of another
// kind is refused before the command channel opens and frees the lock; a start without
// "/direct" opens no window and waits for the menu program; after a failed start the short
// branch is taken, as the application log tells.
TEST(StartupSequence, TheCommandLineAndAnEarlierFailureDecideTheStart) {
    qputenv("LANG", "ja_JP.UTF-8");
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    SetRootLogging(0, -1);
    SetRootLogging(1, 1);
    const QStringList full = {"retry_point3", "retry_point4", "ActiveX参照作成終了"};
    const QString shortBranch = QStringLiteral("BridgeFlag != 0 : Goto retry_point5");
    const struct Row {
        const char* what;
        QStringList args;
        int32_t bridge;
        const char16_t* refusal; // the box's text, or none
        bool window, developer;
        QStringList logged, notLogged;
    } rows[] = {
        {"a file of another kind",
         {"/x/plan.txt"},
         0,
         u"不正なファイル名が渡されました /x/plan.txt",
         false,
         false,
         {"二重起動チェック終了", "アイコン設定終了"},
         {"コマンドラインチェック終了", "ロード開始"}},
        {"a model named in capitals",
         {"/x/plan.K3D"},
         0,
         nullptr,
         false,
         false,
         {"コマンドラインチェック終了", "ロード開始", "OpenningForm Form_Load Exit"},
         {}},
        {"a developer's direct start",
         {"/dev", "/direct"},
         0,
         nullptr,
         true,
         true,
         full,
         {shortBranch}},
        {"after a failed start",
         {"/direct"},
         -1,
         nullptr,
         true,
         false,
         {shortBranch, "retry_point5", "retry_point6"},
         full},
    };
    for (const Row& r : rows) {
        OpenningForm::SetBridgeFlag(r.bridge);
        QW_MAIN::SetCommandLineArgs(r.args);
        std::vector<platform::MessageBoxRequest> told;
        bool ended = false;
        {
            tltest::MessageBoxScript boxes({platform::IDOK});
            try {
                OpenningForm::Instance().Load();
            } catch (const platform::ProcessEnded&) {
                ended = true;
            }
            told = boxes.requests();
        }
        const QStringList log = AppLogLines();
        EXPECT_EQ(ended, r.refusal != nullptr) << r.what;
        ASSERT_EQ(told.size(), r.refusal ? 1u : 0u) << r.what;
        if (r.refusal) {
            EXPECT_EQ(QString::fromStdString(told[0].text), QString::fromUtf16(r.refusal))
                << r.what;
            EXPECT_EQ(told[0].title, "起動ファイル") << r.what;
            EXPECT_EQ(told[0].style & 0xF0, 64) << r.what;
            EXPECT_NE(Kxi_ReleaseSynchroObject(), KX_OK) << r.what << ": the lock was freed";
        }
        EXPECT_EQ(MainWindowForm::IsLoaded(), r.window) << r.what;
        EXPECT_EQ(Shell().DeveloperMode, r.developer) << r.what;
        for (const QString& line : r.logged)
            EXPECT_TRUE(log.contains(line)) << r.what << ": " << line.toStdString();
        for (const QString& line : r.notLogged)
            EXPECT_FALSE(log.contains(line)) << r.what << ": " << line.toStdString();
        EXPECT_EQ(OpenningForm::BridgeFlag(), r.bridge) << r.what << ": the flag is never cleared";
        if (MainWindowForm::IsLoaded())
            MainWindow::Mai_ExecuteQuit(QString());
        Kxi_ReleaseSynchroObject();
        if (OpenningForm::IsLoaded())
            OpenningForm::Instance().Unload();
    }
    OpenningForm::SetBridgeFlag(0);
    QW_MAIN::SetCommandLineArgs({});
}
