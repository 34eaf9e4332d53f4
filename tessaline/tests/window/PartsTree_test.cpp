// The parts tree on the real window: opened by its menu command over the sample room, it lists
// the room's parts, models and the scene groups; a chair picked in the plan pane gets its node
// marked; Ctrl+E opens the property sheet on it and a typed X with OK moves it as one undo
// step; the window closes by its own command.
#include "RealWindowTest.h"
#include "SampleRoomPicks.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PartsState.h"
#include "parts/Prt_AllocateForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "view/ViewPanes.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>
#include <tltest/gl.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QTreeWidget>

#include <cstring>

using namespace tessaline;

using e2e::ChildNamed;
using e2e::PickAChair;

using PartsTree = e2e::SampleWindowTest;

TEST_F(PartsTree, OpensOverTheSampleRoomAndFollowsAPickedChair) {
    TL_SKIP_UNLESS_PANE_DRAWS(3);
    e2e::Settle(engine);

    // "パーツ階層図(&K)..." from the main window's menu.
    MenuItem& open = MainWindow::Menu(QStringLiteral("PartsLevelViewMenu"));
    ASSERT_EQ(open.Caption(), QStringLiteral("パーツ階層図(&K)..."));
    open.Action()->trigger();
    ASSERT_TRUE(Lev_WindowForm::IsLoaded());
    Lev_WindowForm& tree = Lev_WindowForm::Instance();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&tree));
    EXPECT_EQ(tree.windowTitle(), QStringLiteral("パーツ階層図"));
    EXPECT_TRUE(tree.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(Parts().TreeWindowOpen, -1);
    QStringList top;
    for (int i = 0; i < tree.TV->topLevelItemCount(); ++i)
        top << tree.TV->topLevelItem(i)->text(0);
    ASSERT_EQ(top.size(), 4) << top.join(u',').toStdString();
    EXPECT_EQ(top.mid(1), (QStringList{QStringLiteral("光源"), QStringLiteral("視点"),
                                       QStringLiteral("軌跡")}));
    const int32_t room = ChildNamed(0, "ダイニング");
    ASSERT_GE(room, 0);
    QTreeWidgetItem* roomNode = LEV_PRT::NodeByKey(QStringLiteral("P%1").arg(room));
    ASSERT_NE(roomNode, nullptr);
    EXPECT_EQ(roomNode->text(0), QStringLiteral("ダイニング"));
    EXPECT_EQ(LEV_PRT::NodeImage(LEV_PRT::Node(1)), 7) << "the root is the current level";

    // Working inside the room (the level moves of the tree come with its node commands), a
    // click on a chair in the plan selects it and the tree marks its node.
    CurrentSelection().LevelPart = room;
    Kxi_SetCurrentParts(room);
    MainWindow::Controls().MainToolBar->PressButton(0);
    ASSERT_EQ(Shell().CommandMode, CommandMode::Select);
    const int32_t chair = PickAChair(room);
    ASSERT_GE(chair, 0) << "a chair of the sample room to click on";
    QTreeWidgetItem* chairNode = LEV_PRT::NodeByKey(QStringLiteral("P%1").arg(chair));
    ASSERT_NE(chairNode, nullptr);
    EXPECT_EQ(chairNode->text(0), QStringLiteral("チェア"));
    EXPECT_EQ(LEV_PRT::NodeImage(chairNode), 8) << "selected, with its model below it";

    // Ctrl+E opens the property sheet on the chair; a new X and OK move it as one undo step.
    KxVec3 p0{}, r0{}, s0{};
    Kxi_GetPartsOffset(chair, &p0, &r0, &s0);
    QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(Prt_AllocateForm::IsLoaded());
    Prt_AllocateForm& sheet = Prt_AllocateForm::Instance();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSheet);
    QLineEdit& x = sheet.LocateText(0);
    x.setFocus();
    x.selectAll();
    QTest::keyClicks(&x, QString::number(p0.x + 250.0f, 'f', 1));
    QTest::keyClick(&x, Qt::Key_Return);
    QTest::mouseClick(sheet.OKCmd, Qt::LeftButton);
    QTest::qWait(30);
    EXPECT_FALSE(Prt_AllocateForm::IsLoaded());
    KxVec3 p1{}, r1{}, s1{};
    Kxi_GetPartsOffset(chair, &p1, &r1, &s1);
    EXPECT_NEAR(p1.x, p0.x + 250.0f, 0.1f);
    EXPECT_FLOAT_EQ(p1.y, p0.y);
    EXPECT_EQ(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption(),
              QStringLiteral("元に戻す(&U) パーツプロパティ"));
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);

    // A model node opens into its shapes when selected.
    QTreeWidgetItem* model = chairNode->child(0);
    ASSERT_NE(model, nullptr);
    tree.TV->setCurrentItem(model);
    ASSERT_GT(model->childCount(), 0);
    EXPECT_TRUE(LEV_PRT::NodeKey(model->child(0)).startsWith(QStringLiteral("SH0_M")));

    // "最新情報(&R)" fills it again; the close command ends it and its listing.
    tree.Item(QStringLiteral("NewData")).Action()->trigger();
    EXPECT_EQ(LEV_PRT::SelectedNode(), LEV_PRT::Node(1));
    tree.Item(QStringLiteral("PartsEnd")).Action()->trigger();
    QTest::qWait(30);
    EXPECT_FALSE(Lev_WindowForm::IsLoaded());
    EXPECT_EQ(Parts().TreeWindowOpen, 0);
    EXPECT_FALSE(QFile::exists(LEV_PRT::LevelFilePath()));
    e2e::QuitRealWindow();
}
