// The pane tools on the real window with the sample room: measure mode from its menu and two
// plan clicks with the distances in the status bar; the align and quarter-turn commands on a
// chair; the view bars and the fixed views; the plan's camera mark after a camera change.
#include "RealWindow.h"
#include "SampleRoomPicks.h"

#include "parts/CurrentSelection.h"
#include "parts/MainWindow_align.h"
#include "parts/Prt_AllocateForm.h"
#include "shell/qw_main/overlays.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/globals.h"
#include "ui/QW_UICTL.h"
#include "view/MainWindow_view.h"

#include <controls/Bar3DCR3.h>
#include <controls/ImageControl.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_format.h>

#include <gtest/gtest.h>
#include <tltest/gl.h>

#include <QAction>
#include <QPushButton>

#include <cmath>

using namespace tessaline;

namespace {

QString UndoCaption() {
    return MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption();
}

KxVec3 Position(int32_t part) {
    KxVec3 p{}, r{}, s{};
    Kxi_GetPartsOffset(part, &p, &r, &s);
    return p;
}

QString Status() {
    return QW_UICTL::StatusPanelText(QStringLiteral("Message"));
}

void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&MainWindowForm::Instance(), key, mods);
    QTest::qWait(20);
}

void Move(QWidget* w, QPointF at) {
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

KxVec3 PlanWorld(QPointF at) {
    KxVec3 w{};
    Kxi_GetVirtualCoordinates(2, float(at.x()), float(at.y()), &w);
    return w;
}

class PaneToolsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
        int32_t iw = 0, ih = 0;
        if (Kxi_GetDrawImage(3, &iw, &ih, nullptr, nullptr) != 0) {
            e2e::QuitRealWindow();
            TL_SKIP_WITHOUT_GL("the engine drew nothing: no OpenGL context");
        }
        e2e::Settle(engine);
        MainWindowForm::Instance().activateWindow();
    }
    void TearDown() override { e2e::QuitRealWindow(); }
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use{engine};
};

} // namespace

TEST_F(PaneToolsWindow, MeasureModeShowsThePlanDistancesOfTwoClicks) {
    const int16_t before = CommandMode;
    MenuItem& measure = MainWindow::Menu(QStringLiteral("MeasureMenu"));
    ASSERT_EQ(measure.Caption(), QStringLiteral("メジャーモード(&M)"));
    measure.Action()->trigger();
    QTest::qWait(20);
    ASSERT_EQ(CommandMode, 19);
    EXPECT_TRUE(measure.Checked());

    PictureBox* plan = view::Pane(2);
    const QPointF a(plan->width() / 2.0 - 100, plan->height() / 2.0 - 60),
        b(plan->width() / 2.0 + 80, plan->height() / 2.0 + 40);
    e2e::Click(plan, a);
    Move(plan, b);
    e2e::Click(plan, b);
    const KxVec3 p = PlanWorld(a), q = PlanWorld(b);
    const float dx = std::fabs(p.x - q.x), dy = std::fabs(p.y - q.y);
    auto f = [](float v) { return rt::Format(v, QW_MAIN::UnitFormat); };
    EXPECT_EQ(Status(), QStringLiteral("対角(XY)=") + f(std::sqrt(dx * dx + dy * dy)) +
                            QStringLiteral("：Ｘ軸方向=") + f(dx) + QStringLiteral("：Ｙ軸方向=") +
                            f(dy));
    EXPECT_GT(dx, 0);
    EXPECT_EQ(MainWindow::measureClickCount, 0);

    // The plan's caption image hands its clicks to the plan.
    QWidget* caption = &MainWindow::Controls().DrawAreaImage(2);
    e2e::Click(caption, QPointF(4, 4));
    EXPECT_EQ(MainWindow::measureClickCount, 1);
    EXPECT_EQ(MainWindow::measureClickPane, 2);
    e2e::Click(caption, QPointF(4, 4));
    EXPECT_EQ(MainWindow::measureClickCount, 0);

    // Esc leaves the mode for the one it came from; so does the menu.
    Key(Qt::Key_Escape);
    EXPECT_EQ(CommandMode, before);
    EXPECT_FALSE(measure.Checked());
    measure.Action()->trigger();
    ASSERT_EQ(CommandMode, 19);
    measure.Action()->trigger();
    EXPECT_EQ(CommandMode, before);
}

TEST_F(PaneToolsWindow, ABoxDraggedInThePlanIsMadeAndEscEndsTheCreation) {
    Kxi_SetGridMode(0);
    const int32_t level = CurrentSelection().LevelPart;
    const int32_t model = Kxi_GetPartsModelIndex(level);
    const int32_t shapes = model < 0 ? 0 : Kxi_GetShapeNum(model);
    MenuItem& box = MainWindow::Menu(QStringLiteral("ModelCreate"), 4);
    ASSERT_EQ(box.Caption(), QStringLiteral("直方体(&4)"));
    box.Action()->trigger();
    ASSERT_EQ(CommandMode, 12);
    PictureBox* plan = view::Pane(2);
    EXPECT_TRUE(plan->testAttribute(Qt::WA_SetCursor)) << "the box pointer shows over the panes";
    const QPointF from(plan->width() / 2.0 - 80, plan->height() / 2.0 - 40),
        to(plan->width() / 2.0 + 60, plan->height() / 2.0 + 50);
    QMouseEvent press(QEvent::MouseButtonPress, from, plan->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plan, &press);
    for (int i = 1; i <= 4; ++i) {
        const QPointF at = from + (to - from) * (i / 4.0);
        QMouseEvent move(QEvent::MouseMove, at, plan->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(plan, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, to, plan->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plan, &release);
    QTest::qWait(30);
    const auto& sel = CurrentSelection();
    ASSERT_TRUE(sel.HasShape());
    EXPECT_EQ(Kxi_GetShapeNum(sel.ShapeModel), shapes + 1);
    KxVec3 lo{}, hi{};
    Kxi_GetShapeBoundary(sel.ShapeModel, sel.ShapeNumber, 0, &lo);
    Kxi_GetShapeBoundary(sel.ShapeModel, sel.ShapeNumber, 1, &hi);
    const KxVec3 a = PlanWorld(from), b = PlanWorld(to);
    EXPECT_NEAR(hi.x - lo.x, std::fabs(b.x - a.x), std::fabs(b.x - a.x) * 1e-3);
    EXPECT_NEAR(hi.y - lo.y, std::fabs(b.y - a.y), std::fabs(b.y - a.y) * 1e-3);
    EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) 形状作成"));
    EXPECT_EQ(CommandMode, 12) << "the box command is ready for the next one";
    // Esc first lets go of the new box; with nothing selected it ends a creation.
    Key(Qt::Key_Escape);
    EXPECT_FALSE(sel.HasShape());
    box.Action()->trigger();
    ASSERT_EQ(CommandMode, 12);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Status(), QStringLiteral("形状作成を中止しました"));
    EXPECT_EQ(CommandMode, 1);
    EXPECT_FALSE(plan->testAttribute(Qt::WA_SetCursor)) << "the default pointer is back";
}

TEST_F(PaneToolsWindow, AChairGoesToTheBackWallAndTurnsAQuarterAsOneUndoStepEach) {
    const int32_t room = e2e::ChildNamed(0, "ダイニング");
    ASSERT_GE(room, 0);
    MainWindow::Controls().MainToolBar->PressButton(0);
    QPointF roomAt;
    ASSERT_TRUE(e2e::PlanPoint(room, roomAt));
    e2e::Click(view::Pane(2), roomAt);
    ASSERT_EQ(CurrentSelection().SelectedPart, room);
    Key(Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(CurrentSelection().LevelPart, room);
    const int32_t chair = e2e::PickAChair(room);
    ASSERT_GE(chair, 0);

    // The back wall: the nearest object straight behind the chair, before the move.
    KxVec3 lo{}, hi{};
    Kxi_GetPartsBoundary(chair, 0, &lo);
    Kxi_GetPartsBoundary(chair, 1, &hi);
    const KxVec3 before = Position(chair);
    const KxVec3 ray{(lo.x + hi.x) / 2, hi.y, before.z + 5}, ahead{0, 1, 0};
    int32_t p = 0, wallModel = -1, wallShape = -1, a = 0, b = 0, c = 0;
    float wallAhead = -1;
    ASSERT_EQ(Kxi_Select(room, &ray, &ahead, 0, &p, &wallModel, &wallShape, &a, &b, &c,
                         &wallAhead),
              0);
    MenuItem& back = MainWindow::Menu(QStringLiteral("AlignModelToMenu"), 0);
    ASSERT_EQ(back.Caption(), QStringLiteral("奥へ（Ｙ軸＋） "));
    back.Action()->trigger();
    QTest::qWait(20);
    const KxVec3 after = Position(chair);
    EXPECT_GT(after.y, before.y);
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.z, before.z);
    EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) 配置"));
    // The chair's back now stands where the ray from it met the back wall.
    KxVec3 hi2{};
    Kxi_GetPartsBoundary(chair, 1, &hi2);
    EXPECT_NEAR(hi2.y, hi.y + wallAhead, 0.5f);
    EXPECT_NEAR(after.y - before.y, wallAhead, 0.5f);
    // The sample room's back wall: the second box of the room's own model, its face at y 1800.
    EXPECT_EQ(wallModel, Kxi_GetPartsModelIndex(room));
    EXPECT_EQ(wallShape, 1);
    EXPECT_NEAR(hi2.y, 1800, 0.5f);

    // The quarter turn to the right: -90 degrees about Z, one undo step "回転".
    KxVec3 pos{}, rot{}, size{};
    Kxi_GetPartsOffset(chair, &pos, &rot, &size);
    const float z = rot.z;
    MainWindow::Rotate90Menu_CB(0);
    Kxi_GetPartsOffset(chair, &pos, &rot, &size);
    EXPECT_NEAR(rot.z, MainWindow::QuarterTurn(z, 0), 1e-3);
    EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) 回転"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    Kxi_GetPartsOffset(chair, &pos, &rot, &size);
    EXPECT_NEAR(rot.z, z, 1e-3);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(Position(chair).y, before.y);

    // Ctrl+E opens the chair's sheet; Cancel closes it.
    MainWindow::Controls().MainToolBar->PressButton(0);
    ASSERT_EQ(e2e::PickAChair(room), chair);
    Key(Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(Prt_AllocateForm::IsLoaded());
    Prt_AllocateForm& sheet = Prt_AllocateForm::Instance();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    EXPECT_EQ(CommandMode, 3);
    QTest::mouseClick(sheet.CancelCmd, Qt::LeftButton);
    QTest::qWait(30);
    EXPECT_FALSE(Prt_AllocateForm::IsLoaded());
}

TEST_F(PaneToolsWindow, TheBackButtonAndTheViewFromAboveChangeWhatThePanesShow) {
    // Bar 5's second button turns the front pane to the back.
    auto& bar = MainWindow::Controls().ViewBar(5);
    bar.PressButton(1);
    QTest::qWait(20);
    EXPECT_EQ(MainWindow::FrontOrBack, 1);
    EXPECT_EQ(bar.ButtonState(1), 1);
    EXPECT_EQ(bar.ButtonState(0), 0);
    EXPECT_EQ(QW_MAIN::ViewCaptionOf(0, MainWindow::DirectionMode, true).caption,
              QStringLiteral("背面図"));
    bar.PressButton(0);
    EXPECT_EQ(MainWindow::FrontOrBack, 0);
    // The button already down changes nothing and draws nothing.
    e2e::Settle(engine);
    engine.Reset();
    bar.PressButton(0);
    QTest::qWait(50);
    EXPECT_EQ(MainWindow::FrontOrBack, 0);
    EXPECT_EQ(engine.draws[0], 0);

    // "真上から" looks down; one undo step "視点変更"; the plan's camera mark follows.
    const QW_MAIN::CameraMark markBefore = QW_MAIN::CameraMarkStore[2];
    MenuItem& above = MainWindow::Menu(QStringLiteral("FixedViewMenu"), 2);
    ASSERT_EQ(above.Caption(), QStringLiteral("真上から(&T)"));
    above.Action()->trigger();
    e2e::Settle(engine);
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, name);
    EXPECT_LT(dir.z, 0);
    EXPECT_LT(std::hypot(dir.x, dir.y), std::fabs(dir.z) * 0.05f);
    EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) 視点変更"));
    float x = 0, y = 0;
    Kxi_GetPosInWindow(2, &eye, &x, &y);
    const QW_MAIN::CameraMark& mark = QW_MAIN::CameraMarkStore[2];
    EXPECT_NEAR(mark.CameraX, x, 2.0f);
    EXPECT_NEAR(mark.CameraY, y, 2.0f);
    EXPECT_TRUE(mark.CameraX != markBefore.CameraX || mark.CameraY != markBefore.CameraY);
}

TEST_F(PaneToolsWindow, ThePerspectivePaneTakesTheThumbnailProportions) {
    ASSERT_EQ(MainWindow::SplitType, 4);
    EXPECT_TRUE(MainWindow::ReSizeDrawArea());
    QTest::qWait(30);
    const int32_t w = view::PaneWidth(3), h = view::PaneHeight(3);
    EXPECT_EQ(w % 100, 0) << w;
    EXPECT_EQ(h % 63, 0) << h;
    EXPECT_EQ(w / 100, h / 63);
    EXPECT_GE(w / 100, 4);
    EXPECT_EQ(Status(), QStringLiteral("パース図のサイズを変更しました w,h=(%1,%2)").arg(w).arg(h));
    // Once it fits, nothing more changes.
    EXPECT_FALSE(MainWindow::ReSizeDrawArea());
    EXPECT_EQ(view::PaneWidth(3), w);
    EXPECT_EQ(view::PaneHeight(3), h);
}
