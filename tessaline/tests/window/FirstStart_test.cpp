// A first start as a new user makes it, with the registry's defaults (the plan and the
// perspective side by side): the bottom strip shows the parts palette, not the walk settings,
// with and without a file; "fit the whole house" fits the house to the plan, not to the
// elevations the layout does not show.
#include "RealWindow.h"

#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "view/ViewPanes.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

#include <QAction>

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
