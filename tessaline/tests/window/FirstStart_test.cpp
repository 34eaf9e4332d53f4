// A first start as a new user makes it, with the registry's defaults (the plan and the
// perspective side by side): the bottom strip shows the parts palette, not the walk settings,
// with and without a file; "fit the whole house" fits the house to the plan, not to the
// elevations the layout does not show.
#include "RealWindow.h"

#include "app/MainWindow_shell.h"
#include "materials/MaterialsState.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_state.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "channel/ChannelState.h"
#include "parts/PartsState.h"
#include "ui/CurrentSelection.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/QW_UICTL_openforms.h"
#include "ui/UiState.h"
#include "view/MainWindow_display.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/MainWindow_viewbars.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <tlos/msgbox.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace tessaline;

namespace {

TEST(FirstStart, TheBottomStripShowsThePartsPalette) {
    const QString starts[] = {QString(), QStringLiteral(TL_SAMPLE_MODEL)};
    for (const QString& file : starts) {
        SCOPED_TRACE(file.toStdString());
        e2e::CountingViewEngine engine;
        view::ScopedViewEngine use(engine);
        ASSERT_TRUE(e2e::StartRealWindow(file, false));
        e2e::Settle(engine);
        MainWindowControls& c = MainWindow::Controls();
        EXPECT_EQ(Shell().PaletteType, PaletteKind::Parts);
        EXPECT_TRUE(c.Picture1->isVisible());
        EXPECT_FALSE(c.WalkPalettePanel->isVisible()) << "the walk settings belong to the walk";
        e2e::QuitRealWindow();
    }
}

TEST(FirstStart, FittingTheWholeHouseFillsThePlan) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL), false));
    e2e::Settle(engine);
    ASSERT_EQ(Shell().SplitMode, SplitLayout::PlanAndPerspective)
        << "a new user's layout: plan and perspective";
    PictureBox* plan = view::Pane(2);
    ASSERT_TRUE(plan->isVisible());
    ASSERT_FALSE(view::Pane(0)->isVisible());
    MainWindow::Menu(QStringLiteral("AllViewMenu"), 0).Action()->trigger();
    e2e::Settle(engine);
    // The plan's scale (model units per pixel) against the house's extent: the share of the
    // plan's width and height the house takes.
    KxVec3 lo{}, hi{};
    Kxi_GetPartsBoundary(0, 0, &lo);
    Kxi_GetPartsBoundary(0, 1, &hi);
    float perPixel = 0;
    ASSERT_EQ(Kxi_GetUnitFactor(&perPixel), 0);
    ASSERT_GT(perPixel, 0.0f);
    const double wide = (hi.x - lo.x) / (double(perPixel) * plan->width());
    const double high = (hi.y - lo.y) / (double(perPixel) * plan->height());
    EXPECT_GT(std::max(wide, high), 0.6)
        << "the house takes " << wide * 100 << "% of the plan's width, " << high * 100
        << "% of its height";
    EXPECT_LE(std::max(wide, high), 1.0) << "and all of it is in the plan";
    e2e::QuitRealWindow();
}

} // namespace

namespace {

void SetEnvironmentText(const char* name, const char* value) {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueString(key, name, value);
    Kxi_RegCloseKey(key);
}

// One elevation alone ticks the arrangement of the side its pane shows.
TEST(FirstStart, ASingleElevationTicksTheSideItsPaneShows) {
    const struct {
        int32_t split, frontOrBack, rightOrLeft;
        int16_t ticked;
    } cases[] = {{0, 0, 0, 4}, {0, 1, 0, 5}, {1, 0, 0, 6}, {1, 0, 1, 7}, {2, 1, 1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.split << "/" << c.frontOrBack << "/" << c.rightOrLeft);
        e2e::CountingViewEngine engine;
        view::ScopedViewEngine use(engine);
        KxRegist().SetProductCode(KxRegistClass::kProductCode);
        e2e::SetEnvironmentValue("SplitMode", c.split);
        e2e::SetEnvironmentValue("FrontOrBack", c.frontOrBack);
        e2e::SetEnvironmentValue("RightOrLeft", c.rightOrLeft);
        ASSERT_TRUE(e2e::StartRealWindow(QString(), false));
        for (int16_t i = 0; i <= 7; ++i)
            EXPECT_EQ(MainWindow::Menu(QStringLiteral("SplitAMenu"), i).Checked(), i == c.ticked)
                << i;
        e2e::QuitRealWindow();
    }
    e2e::SetEnvironmentValue("SplitMode", 5);
    e2e::SetEnvironmentValue("FrontOrBack", 0);
    e2e::SetEnvironmentValue("RightOrLeft", 0);
}

// The set-up of a first start takes the stored display of the hidden levels: its menu entry is
// ticked and the main toolbar's button shows its pictures.
TEST(FirstStart, TheStoredHiddenLevelDisplayIsTickedAndOnItsButton) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString(), false));
    // Starting the panes' drawing again tells of the graphics library the stand-in lacks.
    platform::ScopedMessageBoxResponder answer(
        [](const platform::MessageBoxRequest&) { return platform::IDOK; });
    const char* const prefixes[] = {"htfl_", "httl_", "htnl_"};
    for (int32_t mode : {1, 2, 0}) {
        SCOPED_TRACE(mode);
        e2e::SetEnvironmentValue("PartsDispMode", mode);
        MainWindow::Mai_Initialize(0);
        EXPECT_TRUE(
            MainWindow::Menu(QStringLiteral("PartsDispModeSelect"), int16_t(mode)).Checked());
        controls::Bar3DCR3* bar = MainWindow::Controls().MainToolBar;
        ASSERT_NE(bar, nullptr);
        const QStringList pictures = bar->ItemPictures(32);
        ASSERT_EQ(pictures.size(), 4);
        EXPECT_TRUE(
            pictures[0].endsWith(QString::fromLatin1(prefixes[mode]) + QStringLiteral("0.bmp")))
            << pictures[0].toStdString();
    }
    e2e::SetEnvironmentValue("PartsDispMode", 2);
    e2e::QuitRealWindow();
}

// A first start shows every wall, whatever wall display was chosen before it: the value, and the
// tick of its item alone.
TEST(FirstStart, EveryWallIsShownAndTicked) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString(), false));
    platform::ScopedMessageBoxResponder answer(
        [](const platform::MessageBoxRequest&) { return platform::IDOK; });
    for (int16_t before : {2, 1, 0}) {
        SCOPED_TRACE(before);
        MainWindow::WallDispModeSelect_CB(before, 0);
        ASSERT_EQ(View().WallDispMode, before);
        MainWindow::Mai_Initialize(0);
        EXPECT_EQ(View().WallDispMode, 0);
        for (int16_t i = 0; i <= 2; ++i)
            EXPECT_EQ(MainWindow::Menu(QStringLiteral("WallDispModeSubMenu"), i).Checked(), i == 0)
                << i;
    }
    e2e::QuitRealWindow();
}

// The stored eye height (millimetres) reaches the walk in the length unit the start sets; the
// fixed walk passes 1000 millimetres and keeps the stored one. A centimetre or metre unit must
// not turn the stored 1234 into 12.34 m or 1234 m.
TEST(FirstStart, TheStoredEyeHeightReachesTheWalkUnlessTheWalkIsFixed) {
    const struct {
        int32_t unit;
        int32_t fixed;
        float millimetres;
    } cases[] = {
        {0, 0, 1234.0f}, {0, 1, 1000.0f}, {1, 0, 1234.0f}, {1, 1, 1000.0f}, {2, 0, 1234.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "unit " << c.unit << " fixed " << c.fixed);
        e2e::CountingViewEngine engine;
        view::ScopedViewEngine use(engine);
        SetEnvironmentText("Tall", "1234");
        e2e::SetEnvironmentValue("WalkThroughMode2", c.fixed);
        e2e::SetEnvironmentValue("Unit", c.unit);
        ASSERT_TRUE(e2e::StartRealWindow(QString(), false));
        const float perUnit = c.unit == 0 ? 1.0f : c.unit == 1 ? 10.0f : 1000.0f;
        float tall = 0;
        Kxi_GetTall(&tall);
        EXPECT_FLOAT_EQ(tall * perUnit, c.millimetres);
        EXPECT_FLOAT_EQ(Shell().EyeHeight, 1234.0f);
        // A model set up again starts from it too, with the engine's own views.
        tall = 2000;
        Kxi_SetTall(&tall);
        Kxi_SetClippingMode(1);
        Materials().m_isImageFitChecked = 0;
        QW_UICTL::SetLoadPartsLayerRedraw(false);
        MainWindow::Mai_Initialize(1);
        EXPECT_EQ(Materials().m_isImageFitChecked, -1) << "the background image stretched again";
        EXPECT_TRUE(Ui().g_LoadPartsLayer_Redraw) << "the layer list redraws the views again";
        Kxi_GetTall(&tall);
        EXPECT_FLOAT_EQ(tall * perUnit, c.millimetres);
        EXPECT_EQ(Kxi_GetClippingMode(), 0);
        e2e::QuitRealWindow();
    }
    SetEnvironmentText("Tall", "1500");
    e2e::SetEnvironmentValue("WalkThroughMode2", 0);
    e2e::SetEnvironmentValue("Unit", 0);
}

// A fixed perspective size places the split cross, in the window's client area of that moment,
// so that the perspective pane right of it and above it gets that size; a window too small for
// it takes the stored cross instead, and no fixed size leaves the cross in the middle.
TEST(FirstStart, AFixedPerspectiveSizePlacesTheCrossInAWindowLargeEnough) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    auto& w = MainWindowForm::Instance();
    w.resize(1000, 700);
    // Starting the panes' drawing again tells of the graphics library the stand-in lacks.
    platform::ScopedMessageBoxResponder answer(
        [](const platform::MessageBoxRequest&) { return platform::IDOK; });
    const struct {
        int32_t fixed, width, height;
        bool placed;
    } cases[] = {{1, 300, 200, true}, {1, 5000, 200, false}, {1, 300, 5000, false},
                 {0, 300, 200, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fixed << ": " << c.width << " x " << c.height);
        e2e::SetEnvironmentValue("FixPersSize", c.fixed);
        e2e::SetEnvironmentValue("FixPersWidth", c.width);
        e2e::SetEnvironmentValue("FixPersHeight", c.height);
        e2e::SetEnvironmentValue("SplitCrossX", 30);
        e2e::SetEnvironmentValue("SplitCrossY", 40);
        auto& split = MainWindow::Split();
        split.CrossX = split.CrossY = 1;
        MainWindow::Mai_Initialize(0);
        const int32_t clientW = w.ClientArea->width(), clientH = w.ClientArea->height();
        ASSERT_GT(clientW, 900);
        ASSERT_LT(clientH, 700);
        if (c.placed) {
            EXPECT_EQ(split.CrossX, clientW - split.BarWidth - c.width);
            EXPECT_EQ(split.CrossY, c.height);
        } else if (c.fixed != 0) {
            EXPECT_EQ(split.CrossX, 30);
            EXPECT_EQ(split.CrossY, 40);
        } else {
            EXPECT_EQ(split.CrossX, std::lround(split.Width / 2.0));
            EXPECT_EQ(split.CrossY, std::lround(split.Height / 2.0));
        }
    }
    e2e::SetEnvironmentValue("FixPersSize", 0);
    e2e::QuitRealWindow();
}

// The first start keeps a menu folder left from an earlier run as it is, files and all, and
// empties the run's work folder instead.
TEST(FirstStart, AnExistingMenuFolderIsKeptAndTheWorkFolderEmptied) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    platform::ScopedMessageBoxResponder answer(
        [](const platform::MessageBoxRequest&) { return platform::IDOK; });
    auto put = [](const QString& folder, const char* name) {
        EXPECT_TRUE(QDir().mkpath(folder));
        QFile f(QDir(folder).filePath(QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return f.fileName();
    };
    const QString menu = put(Shell().MenuTempDir, "left by the menu.txt");
    const QString work = put(Shell().TempWorkDir, "left in the work folder.txt");
    // A link left in the work folder goes as well; the file it points at stays.
    const QString target = put(Shell().MenuTempDir, "pointed at.txt");
    const QString link = QDir(Shell().TempWorkDir).filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(target, link));
    MainWindow::Mai_Initialize(0);
    EXPECT_TRUE(QFile::exists(menu));
    EXPECT_FALSE(QFile::exists(work));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFile::exists(target));
    QFile::remove(menu);
    QFile::remove(target);
    e2e::QuitRealWindow();
}


// A started window whose set-up the test runs again; starting the panes' drawing again tells of
// the graphics library the stand-in lacks, which the responder answers.
struct SetUpAgain : ::testing::Test {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use{engine};
    platform::ScopedMessageBoxResponder answer{
        [](const platform::MessageBoxRequest&) { return platform::IDOK; }};
    void SetUp() override { ASSERT_TRUE(e2e::StartRealWindow(QString())); }
    void TearDown() override { e2e::QuitRealWindow(); }
};

// The names of the user's "Environment" values in the order they were first written.
std::vector<std::string> EnvironmentOrder() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    std::vector<std::string> names;
    char name[KX_TEXT_CAPACITY] = {}, data[KX_TEXT_CAPACITY] = {};
    for (int32_t i = 0; Kxi_RegEnumValueString(key, i, name, data) == 0; ++i)
        names.emplace_back(name);
    Kxi_RegCloseKey(key);
    return names;
}

// A first start on an empty "Environment" writes each missing value where the set-up reads it:
// the perspective size, then the shape creation's placement base, then the drawing and walk
// values in their reading order.
TEST_F(SetUpAgain, TheSetUpWritesTheMissingValuesInItsReadingOrder) {
    Kxi_RegSetDefaultRoot(1);
    ASSERT_EQ(Kxi_RegDeleteKey("Environment"), 0);
    MainWindow::Mai_Initialize(0);
    const std::vector<std::string> written = EnvironmentOrder();
    const char* const order[] = {
        "PerseWidth", "AllocateType", "Shading", "GridMode", "GridDivideNum", "GravityMode",
        "BaseSizeMode", "GridInterval", "DisplayViewArea", "UnitDegree", "Polling",
        "WalkThroughMode", "WalkThroughMode2", "Tall", "Threshold", "WalkClickMode",
        "WalkOperateMode", "LinkWithNavi1", "LinkWithNavi2", "NaviViewChangeMode", "CastShadow",
        "CastInvisiblePartsShadow", "ShadowFactor", "DisableShadowInDragging",
        "DisableShadowInWalking", "ShadowBlurFactor"};
    auto at = [&](const char* name) {
        return std::find(written.begin(), written.end(), name) - written.begin();
    };
    for (size_t i = 0; i < std::size(order); ++i) {
        ASSERT_LT(at(order[i]), std::ssize(written)) << order[i] << " is written";
        if (i > 0) {
            EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i - 1] << " before " << order[i];
        }
    }
    EXPECT_EQ(at("BaseSize"), std::ssize(written)) << "a base size that follows the grid";
}

// The file search paths are the engine's from the first start on; a new model keeps them and
// does not read them again.
TEST_F(SetUpAgain, TheFirstStartLoadsTheFileSearchPathsAndANewModelKeepsThem) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Directories");
    Kxi_RegSetValueLong(key, "SearchPathNum", 2);
    Kxi_RegSetValueString(key, "SearchPath0", "/tmp/tl-parts-a");
    Kxi_RegSetValueString(key, "SearchPath1", "/tmp/tl-parts-b");
    Kxi_RegCloseKey(key);
    const struct {
        int16_t flag;
        int32_t paths;
    } cases[] = {{0, 2}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        Kxi_ClearSearchPath(1);
        MainWindow::Mai_Initialize(c.flag);
        ASSERT_EQ(Kxi_GetSearchPathNum(1), c.paths);
        char path[KX_TEXT_CAPACITY] = {};
        if (c.paths == 2) {
            Kxi_GetSearchPath(1, 1, path);
            EXPECT_STREQ(path, "/tmp/tl-parts-b");
        }
    }
}

// The stored layout of a first start: the splitter's bars and mode, the panes left shown (one
// pane alone; the others wait for the first layout), and an elevation alone pressing the button
// of the side its pane shows on its view-change bar (bar 5: 0 front, 1 back; bar 6: 0 left,
// 1 right).
TEST_F(SetUpAgain, TheStoredLayoutSetsTheSplitterPanesAndViewChangeBar) {
    const struct {
        int32_t split, frontOrBack, rightOrLeft;
        int16_t mode;
        bool bars;
        int16_t pane, bar, button;
    } cases[] = {{0, 0, 0, 1, false, 0, 5, 0}, {0, 1, 0, 1, false, 0, 5, 1},
                 {1, 0, 0, 1, false, 1, 6, 1}, {1, 0, 1, 1, false, 1, 6, 0},
                 {2, 0, 0, 1, false, 2, -1, 0}, {3, 0, 0, 1, false, 3, -1, 0},
                 {4, 0, 0, 4, true, -1, -1, 0},  {5, 0, 0, 2, true, -1, -1, 0}};
    auto& bars = MainWindow::Controls().ViewBar;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.split << "/" << c.frontOrBack << "/" << c.rightOrLeft);
        e2e::SetEnvironmentValue("SplitMode", c.split);
        e2e::SetEnvironmentValue("FrontOrBack", c.frontOrBack);
        e2e::SetEnvironmentValue("RightOrLeft", c.rightOrLeft);
        // Every pane shown and the other side pressed, as a layout before may have left them.
        for (int16_t pane = 0; pane < 4; ++pane)
            view::SetPaneVisible(pane, true);
        if (c.bar >= 0)
            MainWindow::SetViewChangeToolbarStateByIndex(c.bar, int16_t(1 - c.button));
        MainWindow::Mai_Initialize(0);
        EXPECT_EQ(MainWindow::Split().Mode, c.mode);
        EXPECT_EQ(MainWindow::Split().BarsShown, c.bars);
        for (int16_t pane = 0; pane < 4; ++pane)
            EXPECT_EQ(!view::Pane(pane)->isHidden(), pane == c.pane) << pane;
        if (c.bar >= 0) {
            ASSERT_TRUE(bars.Exists(c.bar));
            EXPECT_EQ(bars(c.bar).ButtonState(c.button), 1);
            EXPECT_EQ(bars(c.bar).ButtonState(int16_t(1 - c.button)), 0);
        }
    }
    e2e::SetEnvironmentValue("SplitMode", 5);
    e2e::SetEnvironmentValue("FrontOrBack", 0);
    e2e::SetEnvironmentValue("RightOrLeft", 0);
}

// A model set up again starts without what the model before left: no viewpoint dialog editing
// a timeline key, no camera drag in a pane, the axes shown, no sweep route edited, no document
// path, comment, save option or changes, the level list free; its start view is its own camera,
// the status bar shows its grid and base size and the walk menus its walk method, the
// perspective is not corrected, the ceiling fixtures are drawn with their shapes, and the
// stored placement base is kept.
TEST_F(SetUpAgain, ANewModelStartsWithoutWhatTheModelBeforeLeft) {
    SetEnvironmentText("GridInterval", "1234");
    SetEnvironmentText("BasePlaneX", "250");
    e2e::SetEnvironmentValue("BaseSizeMode", 1);
    e2e::SetEnvironmentValue("WalkThroughMode", 0);
    const struct {
        const char* what;
        std::function<void()> leave;
        std::function<bool()> startsAgain;
    } rows[] = {
        {"timeline key edit", [] { QW_UICTL::SetOpenViewDialogKind(2); },
         [] { return Ui().OpenViewDialogKind == 0; }},
        {"pane drag", [] { View().NavigationDragActive = -1; },
         [] { return View().NavigationDragActive == 0; }},
        {"axes", [] { SetAxisDisplay(0); }, [] { return View().AxisDisplay == 1; }},
        {"sweep route", [] { SetPathOverlayMode(1); },
         [] { return Parts().PathOverlayMode == 0; }},
        {"document path", [] { SetFilePath(QStringLiteral("/tmp/before.k3d")); },
         [] { return Shell().FilePath.isEmpty(); }},
        {"comment", [] { SetComment(QStringLiteral("before")); },
         [] { return Shell().Comment.isEmpty(); }},
        {"save option", [] { Channel().m_FileSaveOption = 3; },
         [] { return Channel().m_FileSaveOption == 0; }},
        {"changes", [] { MarkModified(); }, [] { return Shell().EditFlag == 0; }},
        {"older product's document", [] { MainWindow::SetFileProduct(9910); },
         [] { return !MainWindow::form().OldProductFile; }},
        {"level list lock", [] { Ui().LayerControlsLocked = true; },
         [] { return !Ui().LayerControlsLocked; }},
        {"start view", [] { View().StartView = {}; },
         [] {
             KxVec3 eye{}, dir{};
             float fov = 0, bank = 0, distance = 0;
             char name[KX_TEXT_CAPACITY] = {};
             Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &distance, name);
             const auto& v = View().StartView;
             return v.fov == 80.0f && fov == 80.0f && v.eye.x == eye.x && v.eye.y == eye.y &&
                    v.eye.z == eye.z && v.direction.x == dir.x && v.direction.y == dir.y &&
                    v.direction.z == dir.z;
         }},
        {"grid and base size", [] {
             QW_UICTL::SetStatusPanelText(QStringLiteral("GridInterval"), QStringLiteral("-"));
             QW_UICTL::SetStatusPanelText(QStringLiteral("BaseSize"), QStringLiteral("-"));
         },
         [] {
             return QW_UICTL::StatusPanelText(QStringLiteral("GridInterval")).startsWith(u"1234") &&
                    QW_UICTL::StatusPanelText(QStringLiteral("BaseSize")).startsWith(u"1234");
         }},
        // The stored walk kind 0 is flying: the fly-through item is the one ticked.
        {"walk method", [] {
             MainWindow::Menu(QStringLiteral("MethodCheck"), 0).SetChecked(true);
             MainWindow::Menu(QStringLiteral("MethodCheck"), 2).SetChecked(false);
         },
         [] {
             return !MainWindow::Menu(QStringLiteral("MethodCheck"), 0).Checked() &&
                    !MainWindow::Menu(QStringLiteral("MethodCheck"), 1).Checked() &&
                    MainWindow::Menu(QStringLiteral("MethodCheck"), 2).Checked();
         }},
        {"placement base", [] { SetBasePosition({}); },
         [] { return CurrentSelection().BasePosition.x == 250.0f; }},
        {"perspective correction", [] { MainWindow::PersModeChange(1, 0); },
         [] {
             return View().PersCorrectMode == 0 && Kxi_GetDrawOption(51) == 0 &&
                    !MainWindow::Menu(QStringLiteral("PersModeMenu")).Checked();
         }},
        {"ceiling fixtures' shapes", [] {
             MainWindow::Menu(QStringLiteral("PartsDispDrawType")).SetChecked(true);
             MainWindow::PartsDispDrawType_Click();
         },
         [] {
             return Parts().CeilingFixtureDrawMode == 1 && Kxi_GetPartsDrawTypeEnabled() == 0 &&
                    MainWindow::Menu(QStringLiteral("PartsDispDrawType")).Checked();
         }},
    };
    for (const auto& row : rows)
        row.leave();
    MainWindow::Mai_Initialize(1);
    for (const auto& row : rows)
        EXPECT_TRUE(row.startsAgain()) << row.what;
    // The route the path removal dialog shows is its own.
    SetPathOverlayMode(4);
    MainWindow::Mai_Initialize(1);
    EXPECT_EQ(Parts().PathOverlayMode, 4);
    SetPathOverlayMode(0);
    e2e::SetEnvironmentValue("WalkThroughMode", 1);
    SetEnvironmentText("GridInterval", "1000");
    SetEnvironmentText("BasePlaneX", "0.0");
}

} // namespace
