// The real window's layout: the toolbar, floor tabs, splitter, modelling toolbar, palette and
// navigation panel where the layout puts them at several sizes, the palette folded, the panel
// folded by its switch, and the main toolbar's pane buttons.
#include "RealWindow.h"

#include "materials/Bak_Image.h"
#include "materials/MaterialsState.h"
#include "materials/qw_main/navi.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "ui/NaviInfoClass.h"
#include "view/MainWindow_view.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"

#include <controls/Bar3DCR3.h>
#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QStatusBar>
#include <QImage>
#include <QTemporaryDir>

using namespace tessaline;

namespace {

QRect SplitRect() {
    const auto& s = MainWindow::Split();
    return QRect(s.Left, s.Top, s.Width, s.Height);
}

int ShownPanes() {
    int n = 0;
    for (int16_t i = 0; i < view::kPaneCount; ++i)
        n += view::Pane(i)->isVisible() ? 1 : 0;
    return n;
}

// The union of the shown panes: the splitter's rectangle less its bars.
QRect PanesBounds() {
    QRect all;
    for (int16_t i = 0; i < view::kPaneCount; ++i)
        if (view::Pane(i)->isVisible())
            all = all.united(view::Pane(i)->geometry());
    return all;
}

void ClickItem(controls::Bar3DCR3& bar, int16_t item) {
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.ItemRect(item).center());
    QTest::qWait(20);
}

struct Expected {
    int W, H;
};

Expected Measure(MainWindowForm& w) {
    const int S = w.ClientArea->height() + w.MainStatusBar->height();
    const auto& c = MainWindow::Controls();
    return {w.ClientArea->width(),
            S - c.MainToolBar->height() - w.MainStatusBar->height() - c.FloorTab->height()};
}

int32_t StoredPalettePosition() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    int32_t v = -1;
    Kxi_RegGetValueLong(key, "PalettePosition", &v);
    Kxi_RegCloseKey(key);
    return v;
}

// A press on the bars at `from`, a move by `by` in two steps and the release there; `pressed`
// looks at the window while the button is down.
template <typename Pressed>
void DragBars(QWidget* bars, QPoint from, QPoint by, Pressed pressed) {
    auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
        QMouseEvent e(type, QPointF(at), QPointF(bars->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(bars, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    pressed();
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + by / 2);
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + by);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, from + by);
    QTest::qWait(20);
}

TEST(WindowLayout, BarsViewAreaPaletteAndPanesByTheLayoutInTheRealWindow) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    auto& w = MainWindowForm::Instance();
    auto& c = MainWindow::Controls();
    e2e::Settle(engine);

    for (const QSize size : {QSize(1200, 900), QSize(900, 640), QSize(720, 520)}) {
        SCOPED_TRACE(size.width());
        w.resize(size);
        QTest::qWait(30);
        const Expected e = Measure(w);
        ASSERT_GT(e.H, QW_MAIN::kPaletteHeight);
        const int ft = c.FloorTab->height();
        EXPECT_EQ(c.MainToolBar->geometry(), QRect(0, 0, e.W, 32));
        EXPECT_EQ(c.NaviBase->pos(), QPoint(0, 32));
        EXPECT_EQ(c.FloorTab->geometry(), QRect(c.NaviBase->width() + 1, 32,
                                                e.W - c.NaviBase->width() - 28 - 2, ft));
        const QRect split(Materials().NaviPanelWidth, 32 + ft,
                          e.W - Materials().NaviPanelWidth - 28, e.H - 110);
        EXPECT_EQ(SplitRect(), split);
        EXPECT_EQ(c.ModelingToolBar->geometry(),
                  QRect(split.right() + 1, 27, 28, ft + split.height() + 4));
        EXPECT_EQ(w.PalettePanel->geometry(), QRect(0, split.bottom() + 1, e.W, 110));
        EXPECT_TRUE(w.PalettePanel->isVisible());
        // The panes fill the splitter, between its bars.
        EXPECT_TRUE(split.contains(PanesBounds())) << "panes outside the view area";
        EXPECT_EQ(PanesBounds().topLeft(), split.topLeft());
        // Nothing of the palette hides under the status bar.
        EXPECT_EQ(w.PalettePanel->geometry().bottom() + 1, w.ClientArea->height());
    }

    // The palette folded: the view area takes its 110 pixels.
    const QRect withPalette = SplitRect();
    Materials().PalettePlace = 0;
    w.Form_Resize();
    EXPECT_EQ(SplitRect().height(), withPalette.height() + 110);
    EXPECT_FALSE(w.PalettePanel->isVisible());
    EXPECT_EQ(c.ModelingToolBar->height(), c.FloorTab->height() + SplitRect().height() + 5);
    Materials().PalettePlace = 1;
    w.Form_Resize();
    EXPECT_EQ(SplitRect(), withPalette);
    // The same through the palette's menu item, which stores the place for the next start.
    QAction* paletteItem = MainWindow::Menu("PaletteShowMenu").Action();
    paletteItem->trigger();
    EXPECT_EQ(Materials().PalettePlace, 0);
    EXPECT_EQ(SplitRect().height(), withPalette.height() + 110);
    EXPECT_EQ(StoredPalettePosition(), 0);
    paletteItem->trigger();
    EXPECT_EQ(SplitRect(), withPalette);
    EXPECT_EQ(StoredPalettePosition(), 1);

    // The navigation panel's switch: open it if folded, then fold it; folding widens the view.
    ImageControl& fold = c.NaviImage(QW_MAIN::kNaviFoldSwitch);
    if (!Materials().NaviShown)
        QTest::mouseClick(&fold, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_TRUE(Materials().NaviShown);
    EXPECT_EQ(SplitRect().left(), c.NaviBase->width());
    const int openWidth = SplitRect().width();
    QTest::mouseClick(&fold, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_FALSE(Materials().NaviShown);
    const int stripWidth = NaviInfo().NaviTypeNo() == 1 ? NaviInfo().NaviMinWidth() : 0;
    EXPECT_EQ(SplitRect().left(), stripWidth);
    EXPECT_EQ(SplitRect().width(), openWidth + c.NaviBase->width() - stripWidth);
    EXPECT_EQ(PanesBounds().left(), stripWidth);

    // The pane buttons of the main toolbar: one, two and four panes.
    const struct {
        int16_t button;
        int panes;
    } buttons[] = {{26, 1}, {28, 2}, {30, 4}, {26, 1}};
    for (const auto& b : buttons) {
        ClickItem(*c.MainToolBar, b.button);
        EXPECT_EQ(ShownPanes(), b.panes) << "button " << b.button;
        EXPECT_TRUE(SplitRect().contains(PanesBounds())) << "button " << b.button;
    }
    EXPECT_EQ(PanesBounds(), SplitRect()) << "one pane fills the view area";
    e2e::QuitRealWindow();
}

// The bars between the panes are dragged with the mouse: in the plan-and-perspective layout the
// vertical bar moves the cross across, in the four-pane layout a press on the crossing moves both
// bars; the panes are hidden while the bar moves and laid out at the new cross on the release.
TEST(WindowLayout, TheBarsBetweenThePanesAreDraggedToANewCross) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    auto& s = MainWindow::Split();
    QWidget* bars = MainWindow::form().ClientArea->findChild<QWidget*>(QStringLiteral("SplitBars"));
    ASSERT_NE(bars, nullptr);
    struct Case {
        int16_t arrangement;
        QPoint by;
        QPoint moved; // how far the cross moves
    };
    for (const Case k : {Case{0, QPoint(60, 25), QPoint(60, 0)},
                         Case{1, QPoint(-50, 30), QPoint(-50, 30)}}) {
        MainWindow::SplitAMenu_Click(k.arrangement);
        MainWindow::ResetSplitMenu_Click();
        ASSERT_TRUE(bars->isVisible()) << k.arrangement;
        const QPoint cross(s.CrossX, s.CrossY);
        const int planWidth = view::Pane(2)->width(), planHeight = view::Pane(2)->height();
        EXPECT_EQ(bars->parentWidget()->childAt(bars->mapToParent(cross)), bars)
            << "the gap between the panes is the bars' own";
        DragBars(bars, cross, k.by, [] {
            EXPECT_EQ(ShownPanes(), 0) << "the panes wait while the bar moves";
        });
        EXPECT_EQ(QPoint(s.CrossX, s.CrossY), cross + k.moved) << k.arrangement;
        EXPECT_EQ(ShownPanes(), k.arrangement == 0 ? 2 : 4);
        EXPECT_EQ(view::Pane(2)->width(), planWidth + k.moved.x());
        EXPECT_EQ(view::Pane(2)->height(), planHeight + k.moved.y());
    }
    // A single pane has no bars to drag.
    MainWindow::SplitAMenu_Click(2);
    EXPECT_FALSE(bars->isVisible());
    MainWindow::SplitAMenu_Click(0);
    e2e::QuitRealWindow();
}

// A cross stored by the last quit places the bars of the window's first layouts; after that the
// bars go where they are dragged, the centring entry centres them and a new layout keeps them.
TEST(WindowLayout, AStoredCrossPlacesTheFirstLayoutOnly) {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    e2e::SetEnvironmentValue("SplitCrossX", 30);
    e2e::SetEnvironmentValue("SplitCrossY", 40);
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    ASSERT_EQ(View().SplitType, SplitLayout::FourPanes);
    auto& s = MainWindow::Split();
    QWidget* bars = MainWindow::form().ClientArea->findChild<QWidget*>(QStringLiteral("SplitBars"));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(s.CrossX, qRound(s.Width * 0.3));
    EXPECT_EQ(s.CrossY, qRound(s.Height * 0.4));
    const QPoint cross(s.CrossX, s.CrossY), by(80, -40);
    DragBars(bars, cross, by, [] {});
    EXPECT_EQ(QPoint(s.CrossX, s.CrossY), cross + by) << "the dragged bars stay where they went";
    EXPECT_EQ(view::Pane(2)->width(), s.CrossX - s.BarWidth);
    MainWindow::ResetSplitMenu_Click();
    const QPoint middle(qRound(s.Width / 2.0), qRound(s.Height / 2.0));
    EXPECT_EQ(QPoint(s.CrossX, s.CrossY), middle);
    MainWindow::form().Form_Resize();
    EXPECT_EQ(QPoint(s.CrossX, s.CrossY), middle) << "a new layout of the window";
    e2e::QuitRealWindow();
}

// The narrow navigation strip: its folded panel's base keeps its open width beside the strip,
// under the panes raised in front of it. The bars between the panes lie in front of that base
// too, so a press in the gap beside the strip moves them, after a new layout as well.
TEST(WindowLayout, TheBarsLieInFrontOfTheNarrowStripsBase) {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    e2e::SetEnvironmentValue("ForceNaviTypeNo", 1);
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    ASSERT_EQ(NaviInfo().NaviTypeNo(), 1);
    if (Materials().NaviShown)
        QW_MAIN::ShowNaviPanel();
    MainWindow::SplitAMenu_Click(1);
    MainWindow::ResetSplitMenu_Click();
    auto& w = MainWindow::form();
    auto& c = MainWindow::Controls();
    QWidget* bars = w.ClientArea->findChild<QWidget*>(QStringLiteral("SplitBars"));
    ASSERT_NE(bars, nullptr);
    ASSERT_TRUE(bars->isVisible());
    const auto& s = MainWindow::Split();
    const QRect base = c.NaviBase->geometry();
    ASSERT_TRUE(c.NaviBase->isVisible());
    ASSERT_LT(s.Left + 5, base.right()) << "the base reaches beside the strip";
    const QPoint gap(base.right() - 5, s.Top + s.CrossY);
    EXPECT_EQ(w.ClientArea->childAt(gap), bars);
    w.Form_Resize();
    EXPECT_EQ(w.ClientArea->childAt(gap), bars) << "after a new layout";
    // Off the bars the panes stay in front.
    QWidget* inPane = w.ClientArea->childAt(QPoint(s.Left + 5, s.Top + 5));
    EXPECT_TRUE(inPane && inPane != bars && inPane != c.NaviBase && !c.NaviBase->isAncestorOf(inPane));
    e2e::SetEnvironmentValue("ForceNaviTypeNo", 0);
    e2e::QuitRealWindow();
}

// A background picture that asks for the view's size: alone, the perspective pane takes the
// picture's size, the window growing or shrinking round it; beside the plan it takes the
// picture's height and, the panes being wide enough, its width; among four panes the bars move
// to give it the picture's size. (The pictures alone are larger than what the window's least
// size leaves the pane.)
TEST(WindowLayout, ABackgroundFittedToThePictureGivesThePerspectiveItsSize) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    QTemporaryDir dir;
    auto& w = MainWindow::form();
    struct Case {
        int16_t arrangement;
        QSize picture;
    } cases[] = {{2, {900, 500}}, {2, {1000, 560}}, {0, {300, 480}}, {0, {360, 520}},
                 {1, {400, 300}}, {1, {300, 200}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.arrangement << " " << c.picture.width());
        MainWindow::SplitAMenu_Click(c.arrangement);
        MainWindow::ResetSplitMenu_Click();
        w.resize(900, 700);
        QTest::qWait(20);
        QImage image(c.picture, QImage::Format_RGB32);
        image.fill(QColor(90, 140, 200));
        const QString path = dir.filePath(QStringLiteral("fit%1.bmp").arg(c.picture.width()));
        ASSERT_TRUE(image.save(path, "BMP"));
        ASSERT_TRUE(Bak_Image::SetBackground(1, -1, path, 2, false));
        QTest::qWait(20);
        QWidget* pers = view::Pane(3);
        ASSERT_TRUE(pers->isVisible());
        EXPECT_EQ(pers->size(), c.picture);
    }
    Bak_Image::SetBackground(0, -1, QString(), 0, false);
    MainWindow::SplitAMenu_Click(0);
    e2e::QuitRealWindow();
}

} // namespace
