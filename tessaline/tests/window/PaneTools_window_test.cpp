// The pane tools on the real window with the sample room: measure mode from its menu and two
// plan clicks with the distances in the status bar; the align and quarter-turn commands on a
// chair; the view bars and the fixed views; the plan's camera mark after a camera change.
#include "RealWindow.h"
#include "SampleRoomPicks.h"

#include "parts/CurrentSelection.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/globals.h"
#include "ui/QW_UICTL.h"
#include "view/MainWindow_view.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_format.h>

#include <gtest/gtest.h>
#include <tltest/gl.h>

#include <QAction>

#include <cmath>

using namespace tessaline;

namespace {

QString Status() {
    return QW_UICTL::StatusPanelText(QStringLiteral("Message"));
}

void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&MainWindowForm::Instance(), key, mods);
    QTest::qWait(20);
}

void Move(QWidget* w, QPointF at) {
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

KxVec3 PlanWorld(QPointF at) {
    KxVec3 w{};
    Kxi_GetVirtualCoordinates(2, float(at.x()), float(at.y()), &w);
    return w;
}

class PaneToolsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
        int32_t iw = 0, ih = 0;
        if (Kxi_GetDrawImage(3, &iw, &ih, nullptr, nullptr) != 0) {
            e2e::QuitRealWindow();
            TL_SKIP_WITHOUT_GL("the engine drew nothing: no OpenGL context");
        }
        e2e::Settle(engine);
        MainWindowForm::Instance().activateWindow();
    }
    void TearDown() override { e2e::QuitRealWindow(); }
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use{engine};
};

} // namespace

TEST_F(PaneToolsWindow, MeasureModeShowsThePlanDistancesOfTwoClicks) {
    const int16_t before = CommandMode;
    MenuItem& measure = MainWindow::Menu(QStringLiteral("MeasureMenu"));
    ASSERT_EQ(measure.Caption(), QStringLiteral("メジャーモード(&M)"));
    measure.Action()->trigger();
    QTest::qWait(20);
    ASSERT_EQ(CommandMode, 19);
    EXPECT_TRUE(measure.Checked());

    PictureBox* plan = view::Pane(2);
    const QPointF a(plan->width() / 2.0 - 100, plan->height() / 2.0 - 60),
        b(plan->width() / 2.0 + 80, plan->height() / 2.0 + 40);
    e2e::Click(plan, a);
    Move(plan, b);
    e2e::Click(plan, b);
    const KxVec3 p = PlanWorld(a), q = PlanWorld(b);
    const float dx = std::fabs(p.x - q.x), dy = std::fabs(p.y - q.y);
    auto f = [](float v) { return rt::Format(v, QW_MAIN::UnitFormat); };
    EXPECT_EQ(Status(), QStringLiteral("対角(XY)=") + f(std::sqrt(dx * dx + dy * dy)) +
                            QStringLiteral("：Ｘ軸方向=") + f(dx) + QStringLiteral("：Ｙ軸方向=") +
                            f(dy));
    EXPECT_GT(dx, 0);
    EXPECT_EQ(MainWindow::measureClickCount, 0);

    // The menu leaves the mode for the one it came from.
    measure.Action()->trigger();
    QTest::qWait(20);
    EXPECT_EQ(CommandMode, before);
    EXPECT_FALSE(measure.Checked());
}
