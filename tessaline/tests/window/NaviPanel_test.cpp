// The navigation panel on the real window: the pointer over the panel's background, or over the
// palette's backgrounds, puts a button's rollover picture away, and a release on a button puts
// the parts tree back on top.
#include "PaletteWindow.h"
#include "RealWindowTest.h"

#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/qw_main/navi.h"
#include "parts/Lev_WindowForm.h"
#include "parts/Viw_EasyForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"

#include <controls/ImageControl.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>

#include <vector>

using namespace tessaline;

namespace {

void Move(QWidget* w, QPoint at) {
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void ShowPanel() {
    if (!Materials().NaviShown)
        MainWindow::Menu(QStringLiteral("NaviPaletteMenu")).Action()->trigger();
}

using NaviPanel = e2e::SampleWindowTest;

TEST_F(NaviPanel, PointerOverTheBackgroundOrTheKindPicturesPutsTheRolloverAway) {
    MainWindowControls& c = MainWindow::Controls();
    ShowPanel();
    ASSERT_TRUE(Materials().NaviShown);
    PictureBox& base = *c.NaviBase;
    const QPoint below(2, base.height() - 2);
    // The panel's background, the kind tabs, the header and palette backgrounds and the walk
    // palette's parts: each puts the rollover away as the pointer passes over it.
    std::vector<QWidget*> aways = {&base, &c.TabStrip1(2), c.ColPalImage, c.ChangerPalImage,
                                   &c.ExterPaletteImage(0)};
    for (int16_t i : c.WalkSubPalette.Indexes())
        aways.push_back(&c.WalkSubPalette(i));
    ASSERT_EQ(aways.size(), 8u);
    for (QWidget* away : aways) {
        Move(&c.NaviImage(0), QPoint(4, 4));
        ASSERT_EQ(Materials().NaviHoverButton, 1);
        Move(away, away == &base ? below : QPoint(4, 4));
        EXPECT_EQ(Materials().NaviHoverButton, 0) << away->objectName().toStdString();
    }
    e2e::QuitRealWindow();
}

TEST_F(NaviPanel, ReleaseOnAButtonPutsThePartsTreeBackOnTop) {
    MainWindowControls& c = MainWindow::Controls();
    ShowPanel();
    MainWindow::Menu(QStringLiteral("PartsLevelViewMenu")).Action()->trigger();
    ASSERT_TRUE(Lev_WindowForm::IsLoaded());
    Lev_WindowForm& tree = Lev_WindowForm::Instance();
    ASSERT_TRUE(tree.isVisible());
    // A window opened over it took it out of the topmost band.
    tree.SetWindowPos(-2);
    ASSERT_FALSE(tree.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    e2e::Press(&c.NaviImage(0), QPoint(5, 5));
    EXPECT_TRUE(tree.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Lev_WindowForm::CloseWindow();
    e2e::QuitRealWindow();
}

// The simple viewpoint dialog holds the panel as the light dialog does: no rollover, and a
// release on the fold button leaves the panel open.
TEST_F(NaviPanel, TheViewpointDialogHoldsThePanel) {
    MainWindowControls& c = MainWindow::Controls();
    ShowPanel();
    ASSERT_TRUE(Materials().NaviShown);
    MainWindow::Menu(QStringLiteral("ViewEasySetMenu")).Action()->trigger();
    ASSERT_TRUE(Viw_EasyForm::IsLoaded() && Viw_EasyForm::Instance().isVisible());
    Move(&c.NaviImage(0), QPoint(4, 4));
    EXPECT_EQ(Materials().NaviHoverButton, 0);
    e2e::Press(&c.NaviImage(13), QPoint(5, 5));
    EXPECT_TRUE(Materials().NaviShown);
    // Closed as its title bar closes it, the dialog ends its mode: the menus it locked are
    // offered again (a hidden dialog would leave them locked for the cases after this one).
    Viw_EasyForm::Instance().close();
    ASSERT_TRUE(MainWindow::Menu(QStringLiteral("EditMenu")).Enabled());
    e2e::Press(&c.NaviImage(13), QPoint(5, 5));
    EXPECT_FALSE(Materials().NaviShown);
    e2e::QuitRealWindow();
}

// The look-change commands are offered while the navigation panel is open, not while it is
// folded to its button column.
TEST_F(NaviPanel, TheLookChangeCommandsFollowThePanelFoldedOrOpen) {
    ShowPanel();
    ASSERT_TRUE(Materials().NaviShown);
    MenuItem& exterior = MainWindow::Menu(QStringLiteral("LookChangeMenu"), 0);
    MenuItem& interior = MainWindow::Menu(QStringLiteral("LookChangeMenu"), 1);
    EXPECT_TRUE(exterior.Enabled());
    EXPECT_TRUE(interior.Enabled());
    MainWindow::Menu(QStringLiteral("NaviPaletteMenu")).Action()->trigger();
    ASSERT_FALSE(Materials().NaviShown);
    EXPECT_FALSE(exterior.Enabled());
    EXPECT_FALSE(interior.Enabled());
    MainWindow::Menu(QStringLiteral("NaviPaletteMenu")).Action()->trigger();
    ASSERT_TRUE(Materials().NaviShown);
    EXPECT_TRUE(exterior.Enabled());
    e2e::QuitRealWindow();
}

} // namespace

