// The level commands on the real window with the sample room: Ctrl+K into the picked room,
// Ctrl+J back up with the room selected, the top level from the Tools menu, and a level chosen
// in the hidden layer list, which lists the same entries as the level lists with their parts.
#include "RealWindowTest.h"
#include "SampleRoomPicks.h"

#include "parts/CurrentSelection.h"
#include "parts/MainWindow_levels.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/ShapesState.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/UiState.h"
#include "view/ViewPanes.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>
#include <tltest/gl.h>

#include <QAction>
#include <QComboBox>

using namespace tessaline;

namespace {

// The hidden box holds what the list holds: texts, parts as item data, the current entry.
void ExpectMirrored(const QW_UICTL::PartList& list, const QComboBox& box) {
    ASSERT_EQ(box.count(), int(list.entries.size()));
    for (int i = 0; i < box.count(); ++i) {
        EXPECT_EQ(box.itemText(i), list.entries[size_t(i)].text) << i;
        EXPECT_EQ(box.itemData(i).toInt(), list.entries[size_t(i)].part) << i;
    }
    EXPECT_EQ(box.currentIndex(), list.current);
}

using Levels = e2e::SampleWindowTest;

TEST_F(Levels, DownUpTopAndTheLayerListMoveTheCurrentLevel) {
    TL_SKIP_UNLESS_PANE_DRAWS(3);
    e2e::Settle(engine);
    auto& w = MainWindowForm::Instance();
    ASSERT_NE(w.PartsLayerCombo, nullptr);
    ASSERT_NE(w.AllocateCombo, nullptr);
    const int32_t room = e2e::ChildNamed(0, "ダイニング");
    ASSERT_GE(room, 0);
    // The room listed on the floor tabs, as the tree's floor-tab command lists it.
    Kxi_SetPartsLayerDispSW(room, 1);
    QW_UICTL::RefreshLayerCombo();
    ASSERT_GE(Ui().PartsLayerCombo.entries.size(), 2u);
    EXPECT_EQ(w.PartsLayerCombo->itemText(0), QStringLiteral("最上層"));
    const int roomEntry = Ui().PartsLayerCombo.Find(room);
    ASSERT_GT(roomEntry, 0);
    ExpectMirrored(Ui().PartsLayerCombo, *w.PartsLayerCombo);
    ExpectMirrored(Ui().AllocateCombo, *w.AllocateCombo);
    auto& sel = CurrentSelection();
    MainWindow::Controls().MainToolBar->PressButton(0);
    QPointF roomAt;
    ASSERT_TRUE(e2e::PlanPoint(room, roomAt));
    e2e::Click(view::Pane(2), roomAt);
    ASSERT_EQ(sel.SelectedPart, room);

    // Ctrl+K: into the room; a pending shape creation ends, nothing stays selected.
    SetModelCreateIndex(3);
    QTest::keyClick(&w, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(sel.LevelPart, room);
    EXPECT_EQ(sel.LayerPart, room);
    EXPECT_EQ(sel.SelectedPart, -1);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
    EXPECT_EQ(Shapes().ModelCreateIndex, -1);
    EXPECT_EQ(MainWindow::Controls().MainToolBar->ComboListIndex(MainWindow::kViewComboItem), 0);
    ExpectMirrored(Ui().PartsLayerCombo, *w.PartsLayerCombo);

    // Ctrl+J: one level up, to the top part, with the room just left selected.
    SetModelCreateIndex(3);
    QTest::keyClick(&w, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(sel.LevelPart, 0);
    EXPECT_EQ(sel.SelectedPart, room);
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);
    EXPECT_EQ(Shapes().ModelCreateIndex, -1);

    // The Tools menu's top level: nothing selected, command mode 1.
    QTest::keyClick(&w, Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(sel.LevelPart, room);
    MainWindow::Menu(QStringLiteral("MoveUpMenu"), 1).Action()->trigger();
    EXPECT_EQ(sel.LevelPart, 0);
    EXPECT_EQ(sel.SelectedPart, -1);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);

    // A level chosen in the hidden layer list: its entry's part becomes the current level.
    QTest::keyClick(&w, Qt::Key_K, Qt::ControlModifier); // nothing selected: stays
    EXPECT_EQ(sel.LevelPart, 0);
    for (const int entry : {roomEntry, 0}) {
        SCOPED_TRACE(entry);
        SetModelCreateIndex(3);
        w.PartsLayerCombo->setCurrentIndex(entry);
        emit w.PartsLayerCombo->activated(entry);
        EXPECT_EQ(sel.LevelPart, w.PartsLayerCombo->itemData(entry).toInt());
        EXPECT_EQ(sel.LayerPart, sel.LevelPart);
        EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
        EXPECT_EQ(Shapes().ModelCreateIndex, -1);
        EXPECT_EQ(Ui().PartsLayerCombo.current, entry);
        ExpectMirrored(Ui().PartsLayerCombo, *w.PartsLayerCombo);
    }
    EXPECT_EQ(sel.LevelPart, 0);
    e2e::QuitRealWindow();
}

} // namespace
