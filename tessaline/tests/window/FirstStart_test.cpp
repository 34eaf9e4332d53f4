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
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/UiState.h"
#include "view/MainWindow_view.h"
#include "view/ViewPanes.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <tlos/msgbox.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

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

// The stored eye height reaches the walk; the fixed walk passes 1000 and keeps the stored one.
TEST(FirstStart, TheStoredEyeHeightReachesTheWalkUnlessTheWalkIsFixed) {
    for (int32_t fixed : {0, 1}) {
        SCOPED_TRACE(fixed);
        e2e::CountingViewEngine engine;
        view::ScopedViewEngine use(engine);
        SetEnvironmentText("Tall", "1234");
        e2e::SetEnvironmentValue("WalkThroughMode2", fixed);
        ASSERT_TRUE(e2e::StartRealWindow(QString(), false));
        float tall = 0;
        Kxi_GetTall(&tall);
        EXPECT_FLOAT_EQ(tall, fixed ? 1000.0f : 1234.0f);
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
        EXPECT_FLOAT_EQ(tall, fixed ? 1000.0f : 1234.0f);
        EXPECT_EQ(Kxi_GetClippingMode(), 0);
        e2e::QuitRealWindow();
    }
    SetEnvironmentText("Tall", "1500");
    e2e::SetEnvironmentValue("WalkThroughMode2", 0);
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
    MainWindow::Mai_Initialize(0);
    EXPECT_TRUE(QFile::exists(menu));
    EXPECT_FALSE(QFile::exists(work));
    QFile::remove(menu);
    e2e::QuitRealWindow();
}

} // namespace
