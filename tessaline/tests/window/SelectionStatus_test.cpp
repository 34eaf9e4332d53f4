// The selection status bar and the level tabs on the real window: a chair picked in the plan
// names itself with the parts icon, the room added to the level list gets a floor tab whose
// click makes it the current level (named in the level panel), the property sheet greys the
// tabs and the navigation images while it is open, and the shape under the table is named with
// its own kind's icon.
#include "RealWindowTest.h"
#include "SampleRoomPicks.h"

#include "materials/ObjForm.h"
#include "parts/CurrentSelection.h"
#include "parts/Prt_AllocateForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/UiState.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>
#include <controls/CommonControls.h>
#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <qtforms/MenuItem.h>

#include <gtest/gtest.h>
#include <tltest/gl.h>
#include <tltest/wait.h>

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QStatusBar>

using namespace tessaline;

namespace {

controls::StatusPanel& Panel(const char* key) {
    auto* p = MainWindowForm::Instance().MainStatusBar->findChild<controls::StatusPanel*>(
        QString::fromLatin1(key));
    EXPECT_NE(p, nullptr) << key;
    return *p;
}

QString Named(int32_t part) {
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetPartsName(part, name);
    return u'(' + QString::number(part) + u')' + QString::fromUtf8(name);
}

const QImage& PartsIcon(const char* key) {
    return ObjForm::Instance().BarIcon(1).ListImage(QString::fromLatin1(key));
}

} // namespace

using SelectionStatusWindow = e2e::SampleWindowTest;

TEST_F(SelectionStatusWindow, APickedPartItsLevelTabAndTheOpenSheetShowInTheBarAndTheTabs) {
    TL_SKIP_UNLESS_PANE_DRAWS(3);
    e2e::Settle(engine);
    Ui().PartsLayerMode = 0;
    const int32_t room = e2e::ChildNamed(0, "ダイニング");
    ASSERT_GE(room, 0);
    MainWindow::Controls().MainToolBar->PressButton(0);
    ASSERT_FALSE(PartsIcon("parts_m").isNull()) << "the build renders the icons";

    // The room picked in the plan: its number and name beside the parts icon.
    QPointF roomAt;
    ASSERT_TRUE(e2e::PlanPoint(room, roomAt));
    e2e::Click(view::Pane(2), roomAt);
    ASSERT_EQ(CurrentSelection().SelectedPart, room);
    EXPECT_EQ(Panel("Status2").text(), Named(room));
    EXPECT_TRUE(Panel("Status2").Picture() == PartsIcon("parts_m"));
    EXPECT_EQ(Panel("CurrentParts").text(), Named(0));
    {
        // The icon stands at the panel's left, before the text.
        QCoreApplication::processEvents();
        controls::StatusPanel& panel = Panel("Status2");
        const QImage shot = panel.grab().toImage();
        const QImage& icon = PartsIcon("parts_m");
        ASSERT_GE(shot.width(), icon.width() + 3);
        int same = 0;
        for (int x = 0; x < icon.width(); ++x)
            same += shot.pixel(3 + x, (shot.height() - icon.height()) / 2 + icon.height() / 2) ==
                    icon.pixel(x, icon.height() / 2);
        EXPECT_GT(same, icon.width() / 2);
    }

    // "選択パーツを階層リストに追加" gives the room a level tab; a click on it enters the room.
    MainWindow::Menu(QStringLiteral("AddPartsToListMenu")).Action()->trigger();
    controls::Tab3DCR3& tabs = *MainWindow::Controls().FloorTab;
    ASSERT_EQ(tabs.TabCount(), 2);
    EXPECT_EQ(tabs.TabCaption(1), Named(room).section(u')', 1));
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.TabRect(1).center());
    EXPECT_EQ(CurrentSelection().LevelPart, room);
    EXPECT_EQ(Panel("CurrentParts").text(), Named(room));
    EXPECT_TRUE(Panel("Status2").text().isEmpty()) << "entering a level leaves nothing selected";
    EXPECT_TRUE(Panel("Status2").Picture() == PartsIcon("null"));

    // A chair of the room, then its property sheet: tabs and navigation greyed until Cancel.
    const int32_t chair = e2e::PickAChair(room);
    ASSERT_GE(chair, 0);
    EXPECT_EQ(Panel("Status2").text(), Named(chair));
    MainWindow::Menu(QStringLiteral("EditAttributeSubMenu"), 0).Action()->trigger();
    ASSERT_TRUE(Prt_AllocateForm::IsLoaded());
    EXPECT_FALSE(tabs.isEnabled());
    EXPECT_FALSE(MainWindow::Controls().NaviImage(0).isEnabled());
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.TabRect(0).center());
    EXPECT_EQ(CurrentSelection().LevelPart, room) << "a greyed tab chooses nothing";
    Prt_AllocateForm::Instance().CancelCmd->click();
    ASSERT_TRUE(tltest::WaitUntil([] { return !Prt_AllocateForm::IsLoaded(); }));
    EXPECT_TRUE(tabs.isEnabled());
    EXPECT_TRUE(MainWindow::Controls().NaviImage(0).isEnabled());
    EXPECT_EQ(CurrentSelection().SelectedPart, chair) << "the sheet's Cancel keeps the chair";
    EXPECT_EQ(Panel("Status2").text(), Named(chair));

    // Space from the table steps down to the rug under it, a shape of the room: its name and
    // the icon of its kind.
    {
        int32_t table = -1;
        ASSERT_TRUE(e2e::SelectTheTableEnd(room, table));
        QTest::keyClick(view::Pane(2), Qt::Key_Space);
        const auto& sel = CurrentSelection();
        ASSERT_TRUE(sel.HasShape());
        EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeSelected);
        char name[KX_TEXT_CAPACITY] = {};
        Kxi_GetShapeName(sel.ShapeModel, sel.ShapeNumber, name);
        EXPECT_EQ(Panel("Status2").text(), QString::fromUtf8(name)) << "a shape goes by its name alone";
        const std::pair<int32_t, const char*> kinds[] = {{0, "polygon"}, {1, "sphere"}, {2, "cube"},
                                                         {3, "cylindr"}, {4, "pole"}, {99, "floor"}};
        bool known = false;
        for (const auto& [kind, key] : kinds)
            if (kind == sel.ShapeKind) {
                known = true;
                const QImage& icon = kind == 0 ? PartsIcon(key)
                                               : MainWindow::Controls().ImageList1->ListImage(
                                                     QString::fromLatin1(key));
                EXPECT_TRUE(Panel("Status2").Picture() == icon) << key;
            }
        EXPECT_TRUE(known) << "the rug's kind " << sel.ShapeKind;
        EXPECT_FALSE(Panel("Status2").Picture() == PartsIcon("parts_m")) << "no longer a part";
    }

    // The whole-model tab takes the level back to the top.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.TabRect(0).center());
    EXPECT_EQ(CurrentSelection().LevelPart, 0);
    EXPECT_EQ(Panel("CurrentParts").text(), Named(0));
    e2e::QuitRealWindow();
}
