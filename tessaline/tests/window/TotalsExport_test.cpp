// Export > "面積・パーツ集計出力(&F)..." on the real window started on its own: the floor-plan
// program makes the tally, so without it the user learns why there is none.
#include "RealWindow.h"

#include "documents/MainWindow_docs.h"
#include "shell/MainWindow_menus.h"

#include <qtforms/MenuItem.h>
#include <tltest/responders.h>

#include <gtest/gtest.h>

#include <QAction>

using namespace tessaline;

namespace {

TEST(TotalsExport, WithoutTheFloorPlanProgramTheUserIsToldWhy) {
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    auto& item = MainWindow::Menu(QStringLiteral("ExportDataMenu"), 1);
    ASSERT_TRUE(item.Enabled());
    tltest::MessageBoxScript boxes({1});
    item.Action()->trigger();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(QString::fromStdString(boxes.requests()[0].text),
              QStringLiteral("面積・パーツ集計出力に失敗しました。\n") +
                  MainWindow::kTotalsNeedFloorPlanText);
    EXPECT_TRUE(MainWindowForm::Instance().isEnabled()) << "the window is given back";
    e2e::QuitRealWindow();
}

} // namespace
