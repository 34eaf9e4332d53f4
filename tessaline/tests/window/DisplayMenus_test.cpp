// Menu commands of the real window over the sample room that change what the panes show, judged
// by the engine's pictures of the panes: the wall display modes, the show/hide toggle of the
// selected part, the field-of-view camera mode with its check mark and its drag, and the Escape
// that closes a menu without reaching the window.
#include "RealWindowTest.h"
#include "SampleRoomPicks.h"

#include "parts/CurrentSelection.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "view/ViewPanes.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>

using namespace tessaline;

namespace {

void Choose(const char* name, int16_t index = -1) {
    MainWindow::Menu(QString::fromLatin1(name), index).Action()->trigger();
    QTest::qWait(20);
}

// The picture the engine drew for a pane.
QImage PanePicture(int16_t pane) {
    int32_t w = 0, h = 0, stride = 0;
    const uint8_t* pixels = nullptr;
    if (Kxi_GetDrawImage(pane, &w, &h, &stride, &pixels) != 0 || !pixels)
        return {};
    return QImage(pixels, w, h, stride, QImage::Format_RGB32).copy();
}

// Where a point of the model shows in a pane; false when off the pane.
bool PanePoint(int16_t pane, KxVec3 p, QPoint& at) {
    float x = 0, y = 0;
    const QImage img = PanePicture(pane);
    if (Kxi_GetPosInWindow(pane, &p, &x, &y) != 0 || x < 2 || y < 2 || x > img.width() - 3 ||
        y > img.height() - 3)
        return false;
    at = QPoint(int(x), int(y));
    return true;
}

// The colour at a point of a pane once the window has drawn what changed.
QColor Colour(e2e::CountingViewEngine& engine, int16_t pane, QPoint at) {
    e2e::Settle(engine, 300);
    return PanePicture(pane).pixelColor(at);
}

int Gap(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// The upper right of the back wall (the room's +y side) and the upper middle of the left wall
// (its -x side), clear of the furniture and the lamp.
// A chair of the room selected as a user does: the select tool, a click on the room, Ctrl+K
// into it, a click on a chair; -1 when none was selected.
int32_t SelectAChair() {
    const int32_t room = e2e::ChildNamed(0, "ダイニング");
    if (room < 0)
        return -1;
    MainWindow::Controls().MainToolBar->PressButton(0);
    QPointF roomAt;
    if (!e2e::PlanPoint(room, roomAt))
        return -1;
    e2e::Click(view::Pane(2), roomAt);
    QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_K, Qt::ControlModifier);
    QTest::qWait(20);
    return e2e::PickAChair(room);
}

constexpr KxVec3 kBackWall{1500, 1860, 2000}, kLeftWall{-2310, -600, 2000};
// The lower middle of the back wall, with the floor and the rug behind it seen from behind.
constexpr KxVec3 kBackWallLow{200, 1860, 400};

using DisplayMenus = e2e::SampleWindowTest;

TEST_F(DisplayMenus, WallModesHideTheWallsTheyName) {
    // A dark background, so that sunlit walls stand apart from it.
    Kxi_SetBackColor(3, 0x202020);
    QW_MAIN::RedrawView(3, false);
    e2e::Settle(engine);
    QPoint back, left;
    ASSERT_TRUE(PanePoint(3, kBackWall, back));
    ASSERT_TRUE(PanePoint(3, kLeftWall, left));
    const QColor background(0x20, 0x20, 0x20);
    const QColor backShown = Colour(engine, 3, back), leftShown = Colour(engine, 3, left);
    ASSERT_GT(Gap(backShown, background), 40) << "the back wall is drawn";
    ASSERT_GT(Gap(leftShown, background), 40) << "the left wall is drawn";

    // "すべての壁を非表示": the background shows where both walls were.
    Choose("WallDispModeSubMenu", 2);
    EXPECT_LT(Gap(Colour(engine, 3, back), background), 10);
    EXPECT_LT(Gap(Colour(engine, 3, left), background), 10);
    Choose("WallDispModeSubMenu", 0);
    EXPECT_LT(Gap(Colour(engine, 3, back), backShown), 10);
    EXPECT_LT(Gap(Colour(engine, 3, left), leftShown), 10);

    // Seen from behind, the back wall is the one between the camera and the room:
    // "手前の壁だけ非表示" hides it, so the floor shows through its lower part, and leaves the
    // left wall.
    Choose("FixedViewMenu", 4);
    e2e::Settle(engine);
    ASSERT_TRUE(PanePoint(3, kBackWallLow, back));
    ASSERT_TRUE(PanePoint(3, kLeftWall, left));
    const QColor backBefore = Colour(engine, 3, back), leftBefore = Colour(engine, 3, left);
    Choose("WallDispModeSubMenu", 1);
    EXPECT_GT(Gap(Colour(engine, 3, back), backBefore), 30) << "the near wall is gone";
    EXPECT_LT(Gap(Colour(engine, 3, left), leftBefore), 10) << "the far wall stays";
    e2e::QuitRealWindow();
}

TEST_F(DisplayMenus, ShowHideToggleHidesTheSelectedChairAndShowsItAgain) {
    e2e::Settle(engine);
    const int32_t chair = SelectAChair();
    ASSERT_GE(chair, 0);
    KxVec3 lo{}, hi{};
    Kxi_GetPartsBoundary(chair, 0, &lo);
    Kxi_GetPartsBoundary(chair, 1, &hi);
    QPoint seat;
    // Off the middle, where the selection's mark is drawn.
    ASSERT_TRUE(PanePoint(2, {lo.x + (hi.x - lo.x) * 0.3f, lo.y + (hi.y - lo.y) * 0.3f, hi.z}, seat));
    const QColor shown = Colour(engine, 2, seat);

    Choose("SetTransparentToPartsMenu");
    int32_t disp = -1;
    Kxi_GetPartsDisp(chair, &disp);
    EXPECT_EQ(disp, 0);
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("SetTransparentToPartsMenu")).Checked())
        << "the mark goes when the command hides the part";
    EXPECT_GT(Gap(Colour(engine, 2, seat), shown), 30) << "the chair is gone from the plan";

    Choose("SetTransparentToPartsMenu");
    Kxi_GetPartsDisp(chair, &disp);
    EXPECT_EQ(disp, 1);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("SetTransparentToPartsMenu")).Checked())
        << "and comes when it shows it again";
    EXPECT_LT(Gap(Colour(engine, 2, seat), shown), 10);
    e2e::QuitRealWindow();
}

float FieldOfView() {
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
    return fov;
}

TEST_F(DisplayMenus, FieldOfViewModeIsCheckedAndItsDragChangesTheViewAngle) {
    e2e::Settle(engine);
    const int32_t chair = SelectAChair();
    ASSERT_GE(chair, 0);
    KxVec3 at{}, rot{}, scale{};
    Kxi_GetPartsOffset(chair, &at, &rot, &scale);

    Choose("PerspectiveViewChange2", 1);
    EXPECT_EQ(Shell().PerspectiveViewMode, 6);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("PerspectiveViewChange2"), 1).Checked());
    // A left drag down the perspective pane widens the view; the chair stays where it was.
    PictureBox* pane = view::Pane(3);
    const float before = FieldOfView();
    const QPoint from(pane->width() / 2, pane->height() / 2), to = from + QPoint(0, 60);
    QTest::mousePress(pane, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 6; ++i) {
        QMouseEvent move(QEvent::MouseMove, from + QPoint(0, 10 * i),
                         pane->mapToGlobal(from + QPoint(0, 10 * i)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(pane, &move);
        QTest::qWait(10);
    }
    QTest::mouseRelease(pane, Qt::LeftButton, Qt::NoModifier, to);
    QTest::qWait(20);
    EXPECT_GT(std::fabs(FieldOfView() - before), 1.0f);
    KxVec3 after{};
    Kxi_GetPartsOffset(chair, &after, &rot, &scale);
    EXPECT_NEAR(after.x, at.x, 0.01f);
    EXPECT_NEAR(after.y, at.y, 0.01f);

    // Another camera mode takes the mark away.
    Choose("PerspectiveViewChange", 8);
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("PerspectiveViewChange2"), 1).Checked());
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("PerspectiveViewChange"), 8).Checked());
    e2e::QuitRealWindow();
}

TEST_F(DisplayMenus, EscapeThatClosesAMenuLeavesTheSelection) {
    e2e::Settle(engine);
    const int32_t chair = SelectAChair();
    ASSERT_GE(chair, 0);
    const CommandMode mode = Shell().CommandMode;

    // The menu takes the press and closes; the release reaches the window's focus.
    QMenu* menu = MainWindow::Menu(QStringLiteral("EditMenu")).Action()->menu();
    ASSERT_NE(menu, nullptr);
    menu->popup(MainWindowForm::Instance().mapToGlobal(QPoint(40, 40)));
    QTest::qWait(50);
    QTest::keyPress(menu, Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_FALSE(menu->isVisible());
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget()
                                                 : &MainWindowForm::Instance();
    ASSERT_EQ(focus->window(), &MainWindowForm::Instance());
    QTest::keyRelease(focus, Qt::Key_Escape);
    EXPECT_EQ(CurrentSelection().SelectedPart, chair);
    EXPECT_EQ(Shell().CommandMode, mode);

    // Escape on the window itself still gives the selection up.
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_NE(CurrentSelection().SelectedPart, chair);
    e2e::QuitRealWindow();
}

} // namespace
