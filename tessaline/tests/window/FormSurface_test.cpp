// The main window's own surface, between its controls: a press with Shift, Ctrl and Alt held in
// the walk-through runs the walk benchmark to its report; the pointer moved over it is the arrow
// again and the pane cursors are loaded anew.
#include "RealWindowTest.h"

#include "animation/AnimationState.h"
#include "animation/WalkState.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "ui/QW_UICTL.h"

#include <qtforms/MenuItem.h>

#include <gtest/gtest.h>
#include <tltest/responders.h>
#include <tltest/wait.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>

#include <optional>

using namespace tessaline;

namespace {

// A point of the client area that no child control covers.
std::optional<QPoint> BareSpot() {
    // Scans row by row from (1, 1) in steps of 3 pixels and returns the first hit, so a gap one or
    // two pixels wide can be missed. childAt() ignores hidden children, so the answer holds only
    // for the controls shown at the time of the call; nullopt means that no probed point was bare.
    QWidget* area = MainWindowForm::Instance().ClientArea;
    for (int y = 1; y < area->height(); y += 3)
        for (int x = 1; x < area->width(); x += 3)
            if (!area->childAt(QPoint(x, y)))
                return QPoint(x, y);
    return std::nullopt;
}

using FormSurface = e2e::SampleWindowTest;

TEST_F(FormSurface, ThreeModifiersInTheWalkThroughRunTheBenchmark) {
    e2e::Settle(engine);
    QWidget* area = MainWindowForm::Instance().ClientArea;
    const std::optional<QPoint> spot = BareSpot();
    ASSERT_TRUE(spot) << "some of the window's own surface shows between its controls";

    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Outside the walk-through the three keys start nothing.
    QTest::mouseClick(area, Qt::LeftButton, all, *spot);
    // -1 is the idle value of the step. The same click with the same keys must start the benchmark
    // further down, so this check ties the start to the mode and not to the keys alone.
    EXPECT_EQ(Animation().BenchmarkStep, -1);

    MenuItem& start = MainWindow::Menu(QStringLiteral("StartWalkThrough"));
    ASSERT_TRUE(start.Enabled());
    start.Action()->trigger();
    ASSERT_EQ(Shell().CommandMode, CommandMode::WalkThrough);
    // The mode is already set while the warp may still be running; the clicks wait for its end so
    // that they meet a settled walk-through.
    ASSERT_TRUE(tltest::WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
    // Searched again because the mode change may show or hide controls, and the earlier spot could
    // now lie under one of them.
    const std::optional<QPoint> walkSpot = BareSpot();
    ASSERT_TRUE(walkSpot);

    struct Case {
        Qt::KeyboardModifiers keys;
        bool starts;
    };
    // Each pair leaves out one of the three keys, so a check that tests only two of them fails in
    // one of these cases.
    const Case cases[] = {{Qt::ShiftModifier | Qt::ControlModifier, false},
                          {Qt::ControlModifier | Qt::AltModifier, false},
                          {Qt::ShiftModifier | Qt::AltModifier, false}};
    for (const Case& c : cases) {
        QTest::mouseClick(area, Qt::LeftButton, c.keys, *walkSpot);
        EXPECT_EQ(Animation().BenchmarkStep, -1) << int(c.keys);
    }

    // Installed before the click so that it is in place when the report box opens at the end of
    // the run, and kept until its request has been read.
    tltest::MessageBoxScript boxes({1});
    QTest::mouseClick(area, Qt::LeftButton, all, *walkSpot);
    EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")), QStringLiteral("ベンチマーク開始"));
    EXPECT_GE(Animation().BenchmarkStep, 0);
    ASSERT_TRUE(tltest::WaitUntil([] { return Animation().BenchmarkStep == -1; }, 60000))
        << "the turn of 360 degrees ends";
    ASSERT_EQ(boxes.requests().size(), 1u);
    const QString text = QString::fromStdString(boxes.requests()[0].text);
    // The seconds need exactly three decimals and nothing may stand around the text:
    // "12.345秒/120回描画" matches, "12.3秒/120回描画" does not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d{3}秒/120回描画$")).match(text).hasMatch())
        << text.toStdString();
    e2e::QuitRealWindow();
}

TEST_F(FormSurface, ThePointerOverTheSurfaceIsTheArrowAgain) {
    e2e::Settle(engine);
    auto& w = MainWindowForm::Instance();
    const std::optional<QPoint> spot = BareSpot();
    ASSERT_TRUE(spot);
    // Cursor and kind both start at values other than the expected ones, so the checks pass only
    // if the move really resets them.
    w.setCursor(Qt::WaitCursor);
    Shell().CurrentCursorKind = QStringLiteral("10");
    QMouseEvent move(QEvent::MouseMove, QPointF(*spot), w.ClientArea->mapToGlobal(QPointF(*spot)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent() delivers the move before it returns, so the results can be read without a wait.
    QApplication::sendEvent(w.ClientArea, &move);
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(Shell().CurrentCursorKind, QStringLiteral("-1"));
    e2e::QuitRealWindow();
}

} // namespace
