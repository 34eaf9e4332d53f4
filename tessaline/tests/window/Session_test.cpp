// The session of the real window as a user ends or leaves it: the return to the menu program
// without one, and the values a quit keeps for the next start.
#include "RealWindow.h"

#include "shell/MainWindow_menus.h"

#include <qtforms/MenuItem.h>

#include <gtest/gtest.h>

#include <QAction>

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
    e2e::QuitRealWindow();
}

} // namespace
