// The pane tools on the real window with the sample room: measure mode from its menu and two
// plan clicks with the distances in the status bar; the align and quarter-turn commands on a
// chair and six ways in a room of our own; the view bars and the fixed views; the plan's camera
// mark after a camera change; the thumbnail size of the perspective pane in every layout branch;
// sensors picked and dragged on the panes.
#include "RealWindow.h"
#include "SampleRoomPicks.h"

#include "animation/MainWindow_motions.h"
#include "animation/SensorDefineForm.h"
#include "materials/MainWindow_navi.h"
#include "parts/CurrentSelection.h"
#include "parts/MainWindow_align.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/Prt_AllocateForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_cameramodes.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_view.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>
#include <controls/ImageControl.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_format.h>

#include <tltest/wait.h>

#include <gtest/gtest.h>
#include <tltest/gl.h>

#include <QAction>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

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

void SendMouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void Move(QWidget* w, QPointF at) {
    SendMouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}
void Press(QWidget* w, QPointF at) {
    SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}
// Four steps with the left button held.
void DragTo(QWidget* w, QPointF from, QPointF to) {
    for (int i = 1; i <= 4; ++i)
        SendMouse(w, QEvent::MouseMove, from + (to - from) * (i / 4.0), Qt::NoButton,
                  Qt::LeftButton);
}
void Release(QWidget* w, QPointF at) {
    SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    QTest::qWait(30);
}

// The perspective pane is a whole number of 100 x 63 units, at least four, and says so.
void ExpectThumbnailProportions() {
    const int32_t w = view::PaneWidth(3), h = view::PaneHeight(3);
    EXPECT_EQ(w % 100, 0) << w;
    EXPECT_EQ(h % 63, 0) << h;
    EXPECT_EQ(w / 100, h / 63);
    EXPECT_GE(w / 100, 4);
    EXPECT_EQ(Status(), QStringLiteral("パース図のサイズを変更しました w,h=(%1,%2)").arg(w).arg(h));
}

struct Box {
    KxVec3 lo{}, hi{};
};
Box PartBox(int32_t part) {
    Box b;
    Kxi_GetPartsBoundary(part, 0, &b.lo);
    Kxi_GetPartsBoundary(part, 1, &b.hi);
    return b;
}

// A box shape of `model` from corner `lo` over `extent`, whatever the engine's own box is.
void AddBox(int32_t model, KxVec3 lo, KxVec3 extent) {
    const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
    const KxVec3 zero{0, 0, 0};
    KxVec3 size = extent;
    Kxi_SetShapeOffset(model, shape, &zero, &zero, &size);
    KxVec3 a{}, b{};
    Kxi_GetShapeBoundary(model, shape, 0, &a);
    Kxi_GetShapeBoundary(model, shape, 1, &b);
    size = {size.x * extent.x / (b.x - a.x), size.y * extent.y / (b.y - a.y),
            size.z * extent.z / (b.z - a.z)};
    Kxi_SetShapeOffset(model, shape, &zero, &zero, &size);
    Kxi_GetShapeBoundary(model, shape, 0, &a);
    const KxVec3 at{lo.x - a.x, lo.y - a.y, lo.z - a.z};
    Kxi_SetShapeOffset(model, shape, &at, &zero, &size);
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
        TL_SKIP_UNLESS_PANE_DRAWS(3);
        e2e::Settle(engine);
        MainWindowForm::Instance().activateWindow();
    }
    void TearDown() override { e2e::QuitRealWindow(); }
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use{engine};
};

} // namespace

TEST_F(PaneToolsWindow, MeasureModeShowsThePlanDistancesOfTwoClicks) {
    const CommandMode before = Shell().CommandMode;
    MenuItem& measure = MainWindow::Menu(QStringLiteral("MeasureMenu"));
    ASSERT_EQ(measure.Caption(), QStringLiteral("メジャーモード(&M)"));
    measure.Action()->trigger();
    QTest::qWait(20);
    ASSERT_EQ(Shell().CommandMode, CommandMode::Measure);
    EXPECT_TRUE(measure.Checked());

    PictureBox* plan = view::Pane(2);
    const QPointF a(plan->width() / 2.0 - 100, plan->height() / 2.0 - 60),
        b(plan->width() / 2.0 + 80, plan->height() / 2.0 + 40);
    e2e::Click(plan, a);
    Move(plan, b);
    e2e::Click(plan, b);
    const KxVec3 p = PlanWorld(a), q = PlanWorld(b);
    const float dx = std::fabs(p.x - q.x), dy = std::fabs(p.y - q.y);
    auto f = [](float v) { return rt::Format(v, Shell().UnitFormat); };
    EXPECT_EQ(Status(), QStringLiteral("対角(XY)=") + f(std::sqrt(dx * dx + dy * dy)) +
                            QStringLiteral("：Ｘ軸方向=") + f(dx) + QStringLiteral("：Ｙ軸方向=") +
                            f(dy));
    EXPECT_GT(dx, 0);
    EXPECT_EQ(View().measureClickCount, 0);

    // The plan's caption image hands its clicks to the plan.
    QWidget* caption = &MainWindow::Controls().DrawAreaImage(2);
    e2e::Click(caption, QPointF(4, 4));
    EXPECT_EQ(View().measureClickCount, 1);
    EXPECT_EQ(View().measureClickPane, 2);
    e2e::Click(caption, QPointF(4, 4));
    EXPECT_EQ(View().measureClickCount, 0);

    // Esc leaves the mode for the one it came from; so does the menu.
    Key(Qt::Key_Escape);
    EXPECT_EQ(Shell().CommandMode, before);
    EXPECT_FALSE(measure.Checked());
    measure.Action()->trigger();
    ASSERT_EQ(Shell().CommandMode, CommandMode::Measure);
    measure.Action()->trigger();
    EXPECT_EQ(Shell().CommandMode, before);
}

TEST_F(PaneToolsWindow, ABoxDraggedInThePlanIsMadeAndEscEndsTheCreation) {
    Kxi_SetGridMode(0);
    const int32_t level = CurrentSelection().LevelPart;
    const int32_t model = Kxi_GetPartsModelIndex(level);
    const int32_t shapes = model < 0 ? 0 : Kxi_GetShapeNum(model);
    MenuItem& box = MainWindow::Menu(QStringLiteral("ModelCreate"), 4);
    ASSERT_EQ(box.Caption(), QStringLiteral("直方体(&4)"));
    box.Action()->trigger();
    ASSERT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing);
    PictureBox* plan = view::Pane(2);
    EXPECT_TRUE(plan->testAttribute(Qt::WA_SetCursor)) << "the box pointer shows over the panes";
    const QPointF from(plan->width() / 2.0 - 80, plan->height() / 2.0 - 40),
        to(plan->width() / 2.0 + 60, plan->height() / 2.0 + 50);
    Press(plan, from);
    DragTo(plan, from, to);
    Release(plan, to);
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
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing)
        << "the box command is ready for the next one";
    // Esc first lets go of the new box; with nothing selected it ends a creation.
    Key(Qt::Key_Escape);
    EXPECT_FALSE(sel.HasShape());
    box.Action()->trigger();
    ASSERT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Status(), QStringLiteral("形状作成を中止しました"));
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
    EXPECT_FALSE(plan->testAttribute(Qt::WA_SetCursor)) << "the default pointer is back";
}

TEST_F(PaneToolsWindow, AChairGoesToTheBackWallAndTurnsAQuarterAsOneUndoStepEach) {
    int32_t room = -1;
    ASSERT_TRUE(e2e::SelectTheDiningRoom(room));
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
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSheet);
    QTest::mouseClick(sheet.CancelCmd, Qt::LeftButton);
    QTest::qWait(30);
    EXPECT_FALSE(Prt_AllocateForm::IsLoaded());
}

TEST_F(PaneToolsWindow, TheBackButtonAndTheViewFromAboveChangeWhatThePanesShow) {
    // Bar 5's second button turns the front pane to the back.
    auto& bar = MainWindow::Controls().ViewBar(5);
    bar.PressButton(1);
    QTest::qWait(20);
    EXPECT_EQ(View().FrontOrBack, 1);
    EXPECT_EQ(bar.ButtonState(1), 1);
    EXPECT_EQ(bar.ButtonState(0), 0);
    EXPECT_EQ(QW_MAIN::ViewCaptionOf(0, View().DirectionMode, true).caption,
              QStringLiteral("背面図"));
    bar.PressButton(0);
    EXPECT_EQ(View().FrontOrBack, 0);
    // The button already down changes nothing and draws nothing.
    e2e::Settle(engine);
    engine.Reset();
    bar.PressButton(0);
    QTest::qWait(50);
    EXPECT_EQ(View().FrontOrBack, 0);
    EXPECT_EQ(engine.draws[0], 0);

    // "真上から" looks down; one undo step "視点変更"; the plan's camera mark follows.
    const QW_MAIN::CameraMark markBefore = View().CameraMarkStore[2];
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
    const QW_MAIN::CameraMark& mark = View().CameraMarkStore[2];
    EXPECT_NEAR(mark.CameraX, x, 2.0f);
    EXPECT_NEAR(mark.CameraY, y, 2.0f);
    EXPECT_TRUE(mark.CameraX != markBefore.CameraX || mark.CameraY != markBefore.CameraY);
}

TEST_F(PaneToolsWindow, ThePerspectivePaneTakesTheThumbnailProportions) {
    ASSERT_EQ(View().SplitType, SplitLayout::FourPanes);
    EXPECT_TRUE(MainWindow::ReSizeDrawArea());
    QTest::qWait(30);
    ExpectThumbnailProportions();
    const int32_t w = view::PaneWidth(3), h = view::PaneHeight(3);
    // Once it fits, nothing more changes.
    EXPECT_FALSE(MainWindow::ReSizeDrawArea());
    EXPECT_EQ(view::PaneWidth(3), w);
    EXPECT_EQ(view::PaneHeight(3), h);
}

// A perspective pane already of the least size, four units, is left alone even where the
// screen would give it a fifth.
TEST_F(PaneToolsWindow, APerspectivePaneOfFourUnitsIsLeftAlone) {
    ASSERT_EQ(View().SplitType, SplitLayout::FourPanes);
    auto& split = MainWindow::Split();
    const int32_t bar = split.BarWidth;
    const int32_t u = view::PaneWidth(1) + view::PaneWidth(0) + bar;
    ASSERT_GE(u, 400);
    ASSERT_GE(view::PaneHeight(2) + view::PaneHeight(0) + bar, 252);
    View().SavedCrossX = View().SavedCrossY = 0;
    split.CrossX = int16_t(u - 400);
    split.CrossY = int16_t(252 + bar);
    MainWindow::Mai_ResizeSplit(-1);
    QTest::qWait(30);
    ASSERT_EQ(view::PaneWidth(3), 400);
    ASSERT_EQ(view::PaneHeight(3), 252);
    const QSize window = MainWindowForm::Instance().size();
    const int16_t crossX = split.CrossX, crossY = split.CrossY;
    EXPECT_FALSE(MainWindow::ReSizeDrawArea());
    QTest::qWait(30);
    EXPECT_EQ(view::PaneWidth(3), 400);
    EXPECT_EQ(view::PaneHeight(3), 252);
    EXPECT_EQ(split.CrossX, crossX);
    EXPECT_EQ(split.CrossY, crossY);
    EXPECT_EQ(MainWindowForm::Instance().size(), window);
}

// A room of our own around a 200 mm cube: walls 2000 from its middle each way, the ceiling at
// 2500, the floor's top at -500, and a sill 3 mm high in front of the back wall that only a
// ray without the 5 mm lift would meet.
TEST_F(PaneToolsWindow, AlignPushesTheSelectionSixWaysToWhatLiesAhead) {
    int32_t room = Kxi_GetPartsModelIndex(0);
    if (room < 0) {
        room = Kxi_CreateModel();
        Kxi_AddModel(0, room);
    }
    int32_t unit = -1;
    Kxi_GetUnit(&unit);
    ASSERT_EQ(unit, 0) << "the sample room is in millimetres";
    const int32_t cube = Kxi_CreateChildParts(0);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(cube, model);
    const KxVec3 place{50000, 50000, 0}, zero{0, 0, 0}, one{1, 1, 1};
    AddBox(model, {-100, -100, 0}, {200, 200, 200});
    Kxi_SetPartsOffset(cube, &place, &zero, &one);
    const float x0 = 50000, y0 = 50000;
    const float big = 6000, tall = 4000;
    AddBox(room, {x0 - 3000, y0 + 2000, -1000}, {big, 100, tall});
    AddBox(room, {x0 - 3000, y0 - 2100, -1000}, {big, 100, tall});
    AddBox(room, {x0 + 2000, y0 - 3000, -1000}, {100, big, tall});
    AddBox(room, {x0 - 2100, y0 - 3000, -1000}, {100, big, tall});
    AddBox(room, {x0 - 1900, y0 - 1900, 2500}, {3800, 3800, 100});
    AddBox(room, {x0 - 1900, y0 - 1900, -600}, {3800, 3800, 100});
    AddBox(room, {x0 - 1000, y0 + 1000, -150}, {2000, 100, 153});
    const Box start = PartBox(cube);
    ASSERT_NEAR(start.hi.x - start.lo.x, 200, 0.5f);

    // Selected as the Space key's cycling selects a part: the panes' clicks would meet the
    // ceiling or a wall first.
    auto select = [cube] {
        PRT_ALOC::ClearSelection();
        CurrentSelection().SelectedPart = cube;
        Kxi_SelectParts(cube);
        QW_MAIN::SetPartHandles(cube);
        QW_UICTL::SetCommandMode(CommandMode::PartSelected);
    };

    struct Case {
        const char* caption;
        int axis;      // 0 x, 1 y, 2 z
        bool maximum;  // the face that meets what lies ahead
        float meets;
    } cases[] = {
        {"奥へ（Ｙ軸＋） ", 1, true, y0 + 2000},   {"手前へ（Ｙ軸－） ", 1, false, y0 - 2000},
        {"右へ（Ｘ軸＋） ", 0, true, x0 + 2000},   {"左へ（Ｘ軸－） ", 0, false, x0 - 2000},
        {"上へ（Ｚ軸＋）", 2, true, 2500},         {"下へ（Ｚ軸－）", 2, false, -500},
    };
    auto at = [](const KxVec3& v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; };
    for (int16_t i = 0; i < 6; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.caption);
        select();
        MenuItem& item = MainWindow::Menu(QStringLiteral("AlignModelToMenu"), i);
        ASSERT_EQ(item.Caption(), QString::fromUtf8(c.caption));
        item.Action()->trigger();
        QTest::qWait(20);
        const Box moved = PartBox(cube);
        EXPECT_NEAR(at(c.maximum ? moved.hi : moved.lo, c.axis), c.meets, 0.5f);
        for (int a = 0; a < 3; ++a)
            if (a != c.axis) {
                EXPECT_FLOAT_EQ(at(moved.lo, a), at(start.lo, a)) << "axis " << a;
            }
        EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) 配置"));
        Key(Qt::Key_Z, Qt::ControlModifier);
        const Box back = PartBox(cube);
        EXPECT_FLOAT_EQ(back.lo.x, start.lo.x);
        EXPECT_FLOAT_EQ(back.lo.y, start.lo.y);
        EXPECT_FLOAT_EQ(back.lo.z, start.lo.z);
    }
}

TEST_F(PaneToolsWindow, AMaximisedWindowTurnsToFourPanesAndMovesTheCross) {
    MainWindowForm& w = MainWindowForm::Instance();
    MainWindow::SplitAMenu_CB(2, -1);
    ASSERT_EQ(View().SplitType, SplitLayout::Perspective);
    w.showMaximized();
    ASSERT_TRUE(tltest::WaitUntil([&] { return w.isMaximized(); }));
    QTest::qWait(50);
    const QSize window = w.size();
    EXPECT_TRUE(MainWindow::ReSizeDrawArea());
    QTest::qWait(30);
    EXPECT_EQ(View().SplitType, SplitLayout::FourPanes);
    EXPECT_EQ(w.size(), window) << "a maximised window keeps its size";
    ExpectThumbnailProportions();
    w.showNormal();
    EXPECT_TRUE(tltest::WaitUntil([&] { return !w.isMaximized(); }));
}

TEST_F(PaneToolsWindow, ThePlanAndPerspectiveLayoutMovesTheCrossForThePerspectivePane) {
    MainWindowForm& w = MainWindowForm::Instance();
    MainWindow::SplitAMenu_CB(0, -1);
    ASSERT_EQ(View().SplitType, SplitLayout::PlanAndPerspective);
    QTest::qWait(30);
    // Room for the target beside the plan: the cross moves and the window only grows or
    // shrinks in height.
    const int32_t width = w.width(), shared = view::PaneWidth(2) + view::PaneWidth(3);
    EXPECT_TRUE(MainWindow::ReSizeDrawArea());
    EXPECT_TRUE(tltest::WaitUntil([] { return view::PaneHeight(3) % 63 == 0; })) << view::PaneHeight(3);
    EXPECT_EQ(View().SplitType, SplitLayout::PlanAndPerspective);
    EXPECT_EQ(w.width(), width);
    ExpectThumbnailProportions();
    EXPECT_TRUE(view::PaneVisible(2));
    EXPECT_EQ(view::PaneWidth(2) + view::PaneWidth(3), shared) << "the plan gave up the width";
}

TEST_F(PaneToolsWindow, APlanAndPerspectiveLayoutNarrowerThanTheTargetGoesToThePerspectiveAlone) {
    // The bottom palette folded and the navigation panel shown: little frame above and below
    // the panes and much beside them, so the count of units for a window of 800 x 576 asks for
    // a pane wider than the plan and perspective share.
    MainWindowForm& w = MainWindowForm::Instance();
    MainWindow::SetPalettePlace(false);
    if (!MainWindow::Menu(QStringLiteral("NaviPaletteMenu")).Checked())
        MainWindow::NaviPaletteMenu_Click();
    MainWindow::SplitAMenu_CB(0, -1);
    ASSERT_EQ(View().SplitType, SplitLayout::PlanAndPerspective);
    w.resize(800, w.height());
    QTest::qWait(50);
    const int32_t a = w.frameGeometry().height() - MainWindow::Split().Height;
    const int32_t b = w.frameGeometry().width() - MainWindow::Split().Width;
    const int32_t k = std::max((800 - b) / 100, (576 - a) / 63);
    const int32_t shared = view::PaneWidth(2) + view::PaneWidth(3) + MainWindow::Split().BarWidth;
    ASSERT_LT(shared, 100 * k) << "a " << a << " b " << b;
    EXPECT_TRUE(MainWindow::ReSizeDrawArea());
    EXPECT_TRUE(tltest::WaitUntil([&] { return view::PaneWidth(3) == 100 * k; })) << view::PaneWidth(3);
    EXPECT_EQ(View().SplitType, SplitLayout::Perspective);
    EXPECT_FALSE(view::PaneVisible(2));
    EXPECT_GT(w.width(), 800) << "the window grew to the pane";
    // The window keeps its least height (576), which leaves the pane at least the target's.
    EXPECT_GE(view::PaneHeight(3), 63 * k);
    EXPECT_EQ(Status(), QStringLiteral("パース図のサイズを変更しました w,h=(%1,%2)")
                            .arg(view::PaneWidth(3))
                            .arg(view::PaneHeight(3)));
}

TEST_F(PaneToolsWindow, APlanPressPicksASensorAndADragMovesItWhileAMissStartsNoDrag) {
    QApplication::setActiveWindow(&MainWindowForm::Instance());
    MainWindow::SensorMenu_Click();
    ASSERT_EQ(Shell().CommandMode, CommandMode::SensorDefinition);
    SensorDefineForm* shown = SensorDefineForm::InstanceIfLoaded();
    ASSERT_NE(shown, nullptr);
    SensorDefineForm& form = *shown;
    QTest::mouseClick(form.AddCommand, Qt::LeftButton);
    const int32_t level = CurrentSelection().LevelPart;
    ASSERT_EQ(Kxi_GetSensorNum(level), 1);
    KxVec3 lo{}, hi{};
    Kxi_GetSensorBoundary(level, 0, 0, &lo);
    Kxi_GetSensorBoundary(level, 0, 1, &hi);
    // The level's box reaches past the plan: it is moved to the plan's middle and cut to a cube
    // a third of the plan wide, which leaves room beside it and its handles.
    PictureBox* plan = view::Pane(2);
    const KxVec3 mid = PlanWorld(QPointF(plan->width() / 2.0, plan->height() / 2.0));
    const float across =
        std::fabs(PlanWorld(QPointF(plan->width(), 0)).x - PlanWorld(QPointF(0, 0)).x) / 3;
    form.Sen_AdjustSensor(mid.x - (lo.x + hi.x) / 2, mid.y - (lo.y + hi.y) / 2, 0,
                          across / (hi.x - lo.x), across / (hi.y - lo.y), across / (hi.z - lo.z));
    Kxi_GetSensorBoundary(level, 0, 0, &lo);
    Kxi_GetSensorBoundary(level, 0, 1, &hi);
    auto centre = [&] {
        KxVec3 a{}, b{};
        Kxi_GetSensorBoundary(level, 0, 0, &a);
        Kxi_GetSensorBoundary(level, 0, 1, &b);
        return KxVec3{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
    };
    const KxVec3 before = centre();

    // A press beside every sensor lets go of the selected one and drags nothing.
    const QPointF miss(plan->width() / 20.0, plan->height() / 2.0);
    const KxVec3 missAt = PlanWorld(miss);
    ASSERT_TRUE(missAt.x < lo.x || missAt.x > hi.x);
    Press(plan, miss);
    EXPECT_EQ(View().MouseDragState, 0);
    EXPECT_EQ(form.SelectedSensorIndex, -1);
    DragTo(plan, miss, miss + QPointF(40, 0));
    Release(plan, miss + QPointF(40, 0));
    EXPECT_FLOAT_EQ(centre().x, before.x);

    // A press on it off the middle of its top, where the height handle sits, picks it; the
    // drag moves it across the plan and every pane is drawn again after the release.
    const KxVec3 grip{lo.x + (hi.x - lo.x) * 0.3f, lo.y + (hi.y - lo.y) * 0.3f, hi.z};
    float gx = 0, gy = 0;
    Kxi_GetPosInWindow(2, &grip, &gx, &gy);
    const QPointF from(gx, gy), to = from + QPointF(40, 0);
    Press(plan, from);
    EXPECT_EQ(form.SelectedSensorIndex, 0);
    EXPECT_EQ(View().MouseDragState, -1);
    EXPECT_FLOAT_EQ(CurrentSelection().DragStartRotation.x, 0);
    DragTo(plan, from, to);
    EXPECT_EQ(View().MouseDragState, -2);
    e2e::Settle(engine, 100);
    engine.Reset();
    Release(plan, to);
    EXPECT_TRUE(tltest::WaitUntil([&] { return engine.draws[0] > 0 && engine.draws[1] > 0 && engine.draws[2] > 0; }));
    const KxVec3 after = centre();
    EXPECT_GT(after.x - before.x, 1.0f);
    EXPECT_FLOAT_EQ(after.z, before.z);
    EXPECT_EQ(View().MouseDragState, 0);

    // The arrows move it in the plane of the pane pressed last, whichever pane has the key: the
    // perspective moving in X-Z lifts it with Up, even from the plan; Alt+Up doubles it.
    float grid = 0;
    Kxi_GetGridInterval(&grid);
    View().LastPressedPane = 3;
    CurrentSelection().PerspectivePlane = 1;
    QTest::keyClick(plan, Qt::Key_Up);
    KxVec3 a{}, b{};
    Kxi_GetSensorBoundary(level, 0, 0, &a);
    Kxi_GetSensorBoundary(level, 0, 1, &b);
    EXPECT_NEAR(centre().z, after.z + grid / 2, 0.01f);
    EXPECT_NEAR(centre().y, after.y, 0.01f);
    const float high = b.z - a.z;
    QTest::keyClick(plan, Qt::Key_Up, Qt::AltModifier);
    Kxi_GetSensorBoundary(level, 0, 0, &a);
    Kxi_GetSensorBoundary(level, 0, 1, &b);
    EXPECT_NEAR(b.z - a.z, 2 * high, 0.01f);
    CurrentSelection().PerspectivePlane = 0;

    // A second sensor, the level's whole box, lies under the last press too: Space steps to it
    // once for each press while a part is selected, and a held Space steps no further.
    QTest::mouseClick(form.AddCommand, Qt::LeftButton);
    ASSERT_EQ(Kxi_GetSensorNum(level), 2);
    Press(plan, to);
    Release(plan, to);
    const int32_t picked = form.SelectedSensorIndex;
    ASSERT_GE(picked, 0);
    const int32_t selected = CurrentSelection().SelectedPart;
    SelectPart(-1);
    QTest::keyPress(plan, Qt::Key_Space);
    EXPECT_EQ(form.SelectedSensorIndex, picked) << "nothing selected";
    QTest::keyRelease(plan, Qt::Key_Space);
    SelectPart(selected != -1 ? selected : Kxi_CreateChildParts(level));
    QTest::keyPress(plan, Qt::Key_Space);
    const int32_t stepped = form.SelectedSensorIndex;
    EXPECT_NE(stepped, picked);
    QTest::keyPress(plan, Qt::Key_Space, Qt::NoModifier, -1);
    EXPECT_EQ(form.SelectedSensorIndex, stepped) << "held down";
    QTest::keyRelease(plan, Qt::Key_Space);
    QTest::keyPress(plan, Qt::Key_Space);
    EXPECT_EQ(form.SelectedSensorIndex, picked);
    QTest::keyRelease(plan, Qt::Key_Space);
    SensorDefineForm::CloseWindow();
}

TEST_F(PaneToolsWindow, ViewBarPressesSwitchTheCameraModesOfTheirPanes) {
    auto& bars = MainWindow::Controls().ViewBar;
    struct Case {
        const char* what;
        CommandMode mode;
        OrthogonalCameraMode ortho; // before the press
        ZoomCameraMode zoom;
        int16_t bar, button;
        std::optional<CommandMode> wantMode; // nullopt: not looked at
        std::optional<OrthogonalCameraMode> wantOrtho;
        std::optional<ZoomCameraMode> wantZoom;
        int16_t wantPers; // -1: not looked at
    } cases[] = {
        {"plan scroll again: the selection mode", CommandMode::Idle, OrthogonalCameraMode::Scroll,
         ZoomCameraMode::Off, 2, 0, CommandMode::Select, OrthogonalCameraMode::Scroll,
         ZoomCameraMode::Off, -1},
        {"plan scroll while zooming in: scroll", CommandMode::Idle, OrthogonalCameraMode::Scroll,
         ZoomCameraMode::In, 2, 0, CommandMode::Idle, OrthogonalCameraMode::Scroll,
         ZoomCameraMode::Off, -1},
        {"front camera drag from selecting", CommandMode::Select, OrthogonalCameraMode::Scroll,
         ZoomCameraMode::Off, 0, 1, CommandMode::Idle, OrthogonalCameraMode::CameraDrag,
         ZoomCameraMode::Off, -1},
        {"side camera drag again: the selection mode", CommandMode::Idle,
         OrthogonalCameraMode::CameraDrag, ZoomCameraMode::Off, 1, 1, CommandMode::Select,
         OrthogonalCameraMode::CameraDrag, ZoomCameraMode::Off, -1},
        {"perspective walk", CommandMode::Select, OrthogonalCameraMode::Scroll, ZoomCameraMode::Off,
         3, 0, std::nullopt, std::nullopt, std::nullopt, 0},
        {"perspective orbit", CommandMode::Select, OrthogonalCameraMode::Scroll,
         ZoomCameraMode::Off, 3, 1, std::nullopt, std::nullopt, std::nullopt, 8},
        {"perspective zoom", CommandMode::Select, OrthogonalCameraMode::Scroll, ZoomCameraMode::Off,
         3, 2, std::nullopt, std::nullopt, std::nullopt, 4},
        {"perspective look around", CommandMode::Select, OrthogonalCameraMode::Scroll,
         ZoomCameraMode::Off, 3, 3, std::nullopt, std::nullopt, std::nullopt, 5},
        {"select button in the camera mode", CommandMode::Idle, OrthogonalCameraMode::Scroll,
         ZoomCameraMode::Off, 3, 6, CommandMode::Select, std::nullopt, std::nullopt, -1},
        {"select button while selecting", CommandMode::Select, OrthogonalCameraMode::Scroll,
         ZoomCameraMode::Off, 3, 6, CommandMode::Select, std::nullopt, std::nullopt, -1},
        {"a button the bar lacks", CommandMode::Select, OrthogonalCameraMode::Scroll,
         ZoomCameraMode::Off, 3, 4, CommandMode::Select, OrthogonalCameraMode::Scroll,
         ZoomCameraMode::Off, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shell().OrthogonalViewMode = c.ortho;
        Shell().BothViewMode = c.zoom;
        QW_UICTL::SetCommandMode(c.mode);
        ASSERT_TRUE(bars.Exists(c.bar));
        MainWindow::ViewBar_ButtonPressed(c.bar, c.button);
        if (c.wantMode) {
            EXPECT_EQ(Shell().CommandMode, *c.wantMode);
        }
        if (c.wantOrtho) {
            EXPECT_EQ(Shell().OrthogonalViewMode, *c.wantOrtho);
        }
        if (c.wantZoom) {
            EXPECT_EQ(Shell().BothViewMode, *c.wantZoom);
        }
        if (c.wantPers >= 0) {
            EXPECT_EQ(Shell().PerspectiveViewMode, c.wantPers);
        }
    }
    // The select button lets go of what is selected.
    const int32_t room = e2e::ChildNamed(0, "ダイニング");
    ASSERT_GE(room, 0);
    QW_UICTL::SetCommandMode(CommandMode::Select);
    QPointF roomAt;
    ASSERT_TRUE(e2e::PlanPoint(room, roomAt));
    e2e::Click(view::Pane(2), roomAt);
    ASSERT_EQ(CurrentSelection().SelectedPart, room);
    bars(3).PressButton(6);
    EXPECT_EQ(CurrentSelection().SelectedPart, -1);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
}
