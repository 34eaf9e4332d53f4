// The timeline and the output commands on the real window: "軌跡作成(タイムスケール方式)..."
// opens the timeline on a new path from the path menu and its OK button puts the path into the
// engine's walk-path list under the typed name; "軌跡編集(&T)..." opens it again on that path.
#include "RealWindow.h"

#include "animation/ScheduleForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/globals.h"

#include <qtforms/MenuItem.h>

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
