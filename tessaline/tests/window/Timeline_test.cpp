// The timeline and the output commands on the real window: "軌跡作成(タイムスケール方式)..."
// opens the timeline on a new path from the path menu and its OK button puts the path into the
// engine's walk-path list under the typed name; "軌跡編集(&T)..." opens it again on that path.
#include "RealWindow.h"

#include "animation/ScheduleForm.h"
#include "animation/WalkState.h"
#include "shell/MainWindow_menus.h"
#include "shell/globals.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

using namespace tessaline;

namespace {

std::vector<std::string> PathNames() {
    std::vector<std::string> names;
    char name[512] = {};
    for (int32_t i = Kxi_GetViewNameTop(2, name); i != -1; i = Kxi_GetViewNameNext(2, name))
        names.emplace_back(name);
    return names;
}

void Choose(const char* name, int16_t index) {
    MenuItem& item = MainWindow::Menu(QString::fromLatin1(name), index);
    ASSERT_TRUE(item.Enabled() && item.Visible()) << name << index;
    item.Action()->trigger();
    QApplication::processEvents();
}

TEST(TimelineWindow, ANewTimescalePathIsKeptByOkAndOpensAgainForEditing) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    e2e::Settle(engine);
    const size_t before = PathNames().size();

    Choose("LeadMenu", 1);
    ScheduleForm* f = ScheduleForm::InstanceIfLoaded();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(CommandMode, 14);
    f->WalkNameCombo->setEditText(QStringLiteral("窓辺へ"));
    QTest::mouseClick(f->OKCmd, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(ScheduleForm::InstanceIfLoaded(), nullptr);
    const auto names = PathNames();
    ASSERT_EQ(names.size(), before + 1);
    EXPECT_EQ(names.back(), "窓辺へ");

    // Editing needs two paths; a second one is made the same way.
    Choose("LeadMenu", 1);
    ASSERT_NE(ScheduleForm::InstanceIfLoaded(), nullptr);
    QTest::mouseClick(ScheduleForm::InstanceIfLoaded()->OKCmd, Qt::LeftButton);
    QApplication::processEvents();
    Choose("LeadMenu", 2);
    f = ScheduleForm::InstanceIfLoaded();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("軌跡編集"));
    EXPECT_EQ(f->WalkNameCombo->findText(QStringLiteral("窓辺へ")) >= 0, true);
    QTest::mouseClick(f->CancelCmd, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(PathNames().size(), before + 2);
    e2e::QuitRealWindow();
}

} // namespace

namespace {

std::vector<double> KeyTimes(int32_t path) {
    std::vector<double> times;
    double t = 0;
    const int32_t n = Kxi_GetLeadPointNum(path);
    for (int32_t i = 0; i < n; ++i) {
        times.push_back(t);
        KxVec3 eye{}, dir{};
        float fov = 0, bank = 0, dist = 0;
        double d = 0;
        Kxi_GetViewWithTime(path, i, &eye, &dir, &fov, &bank, &dist, &d);
        t += d;
    }
    return times;
}

QPoint Column(const ScheduleForm& f, int column) {
    return {column * f.CellWidth + f.CellWidth / 2, f.RowHeight / 2};
}

TEST(TimelineWindow, KeysAreAddedDraggedCopiedAndPastedOnThePathGridAndThePreviewPlaysToTheEnd) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    e2e::Settle(engine);
    double clock = 100;
    MainWindow::AdvanceEngineClock = [&clock] { Kxi_SetDisplayTime(clock); };

    Choose("LeadMenu", 1);
    ScheduleForm* f = ScheduleForm::InstanceIfLoaded();
    ASSERT_NE(f, nullptr);
    const int32_t path = f->EditPath;
    ASSERT_EQ(KeyTimes(path), (std::vector<double>{0, 2}));
    ASSERT_EQ(f->FramesPerSecond, 4);
    QApplication::setActiveWindow(f);
    PictureBox& grid = f->RoutePicture(0);

    // A press on column 4 (1 s) and Ctrl+A put a key there.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, Column(*f, 4));
    EXPECT_TRUE(f->Item(QStringLiteral("AddMenu")).Enabled());
    QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(KeyTimes(path), (std::vector<double>{0, 1, 2}));

    // The new key dragged to column 6 (1.5 s).
    QTest::mousePress(&grid, Qt::LeftButton, {}, Column(*f, 4));
    QTest::mouseMove(&grid, Column(*f, 5));
    QTest::mouseMove(&grid, Column(*f, 6));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, Column(*f, 6));
    EXPECT_EQ(KeyTimes(path), (std::vector<double>{0, 1.5, 2}));

    // Ctrl+C on it, a press on column 2 and Ctrl+V: a copy of its camera at 0.5 s.
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(f->Item(QStringLiteral("PasteMenu")).Enabled());
    QTest::mouseClick(&grid, Qt::LeftButton, {}, Column(*f, 2));
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(KeyTimes(path), (std::vector<double>{0, 0.5, 1.5, 2}));

    // The preview starts at the cursor's 0.5 s, follows the clock and stops at the path's end.
    QTest::mouseClick(f->PreviewCmd, Qt::LeftButton);
    EXPECT_TRUE(f->PreviewRunning);
    EXPECT_EQ(f->PreviewCmd->text(), QStringLiteral("ストップ"));
    clock += 1.0;
    f->PlayTimer_Timer();
    EXPECT_TRUE(f->PreviewRunning);
    EXPECT_EQ(f->PlayCursorX, 6 * f->CellWidth); // 1.5 s
    clock += 0.6;
    QTest::qWait(60);
    EXPECT_FALSE(f->PreviewRunning);
    EXPECT_EQ(f->PreviewCmd->text(), QStringLiteral("プレビュー(&P)"));

    QTest::mouseClick(f->OKCmd, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(ScheduleForm::InstanceIfLoaded(), nullptr);
    EXPECT_EQ(KeyTimes(path), (std::vector<double>{0, 0.5, 1.5, 2}));
    MainWindow::AdvanceEngineClock = nullptr;
    e2e::QuitRealWindow();
}

} // namespace
