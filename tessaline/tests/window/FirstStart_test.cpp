// A first start as a new user makes it, with the registry's defaults (the plan and the
// perspective side by side): the bottom strip shows the parts palette, not the walk settings,
// with and without a file; "fit the whole house" fills the plan with the room.
#include "RealWindow.h"

#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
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
        EXPECT_EQ(PaletteType, 3);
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
    ASSERT_EQ(QW_MAIN::SplitMode, 5) << "a new user's layout: plan and perspective";
    PictureBox* plan = view::Pane(2);
    ASSERT_TRUE(plan->isVisible());
    MainWindow::Menu(QStringLiteral("AllViewMenu"), 0).Action()->trigger();
    e2e::Settle(engine);
    KxVec3 lo{}, hi{};
    Kxi_GetPartsBoundary(0, 0, &lo);
    Kxi_GetPartsBoundary(0, 1, &hi);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const KxVec3 a{lo.x, lo.y, hi.z}, b{hi.x, hi.y, hi.z};
    ASSERT_EQ(Kxi_GetPosInWindow(2, &a, &x0, &y0), 0);
    ASSERT_EQ(Kxi_GetPosInWindow(2, &b, &x1, &y1), 0);
    const double wide = std::abs(x1 - x0) / plan->width();
    const double high = std::abs(y1 - y0) / plan->height();
    EXPECT_GT(std::max(wide, high), 0.6) << "the house takes " << wide * 100 << "% of the plan's width";
    e2e::QuitRealWindow();
}

} // namespace
