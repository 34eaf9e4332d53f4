// The navigation panel on the real window: the pointer over the panel's background puts a
// button's rollover picture away, and a release on a button puts the parts tree back on top.
#include "PaletteWindow.h"
#include "RealWindowTest.h"

#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/qw_main/navi.h"
#include "parts/Lev_WindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"

#include <controls/ImageControl.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>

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
    for (QWidget* away : {static_cast<QWidget*>(&base), static_cast<QWidget*>(&c.TabStrip1(2))}) {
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

} // namespace

