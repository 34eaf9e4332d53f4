// The mouse on the real window's panes, by mouse events sent to the pane widgets: the camera
// drags of the idle mode, the middle-button pan, the plan scroll, the select mode from the main
// toolbar, a click that selects a part, a drag that moves it in the plan's plane, and undo and
// redo of each step; the zoom rectangle's drawing, and the arrangement's line drawing marked by
// the camera and the moves.
#include "RealWindowTest.h"

#include "animation/AnimationState.h"
#include "animation/MainWindow_walk.h"
#include "output/ArrangePaletteControl.h"
#include "parts/CurrentSelection.h"
#include "parts/PartsState.h"
#include "parts/Viw_EasyForm.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "ui/QW_UICTL.h"
#include "view/MainWindow_pick.h"
#include "view/MainWindow_projection.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>
#include <tltest/gl.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>

#include <cmath>

using namespace tessaline;

namespace {

using e2e::Send;

// A press, moves in steps and a release on the pane widget, with the button held between.
void Drag(int16_t pane, Qt::MouseButton button, QPointF from, QPointF to, int steps = 4) {
    PictureBox* w = view::Pane(pane);
    ASSERT_NE(w, nullptr);
    Send(w, QEvent::MouseButtonPress, button, button, from);
    for (int i = 1; i <= steps; ++i)
        Send(w, QEvent::MouseMove, Qt::NoButton, button, from + (to - from) * (double(i) / steps));
    Send(w, QEvent::MouseButtonRelease, button, Qt::NoButton, to);
    QTest::qWait(30);
}

struct Camera {
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
};
Camera ReadCamera() {
    Camera c;
    char name[512] = {};
    Kxi_GetView(0, 0, &c.eye, &c.dir, &c.fov, &c.bank, &c.dist, name);
    return c;
}
float Gap(const KxVec3& a, const KxVec3& b) {
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z);
}

QString UndoCaption(int16_t i) {
    return MainWindow::Menu(QStringLiteral("UndoMenu"), i).Caption();
}

// A child of the top level whose plan point picks it (the first hit climbs to it).
bool FindPickablePart(int32_t& part, QPointF& at) {
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(0); ++i) {
        const int32_t child = Kxi_GetChildPartsIndex(0, i);
        KxVec3 lo{}, hi{};
        Kxi_GetPartsBoundary(child, 0, &lo);
        Kxi_GetPartsBoundary(child, 1, &hi);
        const KxVec3 centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, hi.z};
        float x = 0, y = 0;
        if (Kxi_GetPosInWindow(2, &centre, &x, &y) != 0)
            continue;
        PictureBox* pane = view::Pane(2);
        if (x < 20 || y < 40 || x > pane->width() - 20 || y > pane->height() - 20)
            continue;
        int16_t p = 2;
        QW_UTIL::Vector3D world, dir, origin;
        QW_MAIN::GetViewRay(p, x, y, world, dir, origin);
        MainWindow::PickHit hit;
        if (MainWindow::PickObjectInLevel(0, origin, dir, 0, hit, false) != 0)
            continue;
        int32_t c = hit.part;
        while (c >= 0 && Kxi_GetParentPartsIndex(c) != 0)
            c = Kxi_GetParentPartsIndex(c);
        if (c != child)
            continue;
        int32_t move = 7, rotate = 7, size = 7;
        Kxi_GetPartsHandleControlSW(child, &move, &rotate, &size);
        if (move == 0)
            continue;
        part = child;
        at = {x, y};
        return true;
    }
    return false;
}

using PaneMouse = e2e::SampleWindowTest;

TEST_F(PaneMouse, CameraDragsSelectionAndMoveRunInTheRealWindowAndUndoBackEachStep) {
    TL_SKIP_UNLESS_PANE_DRAWS(3);
    e2e::Settle(engine);
    ASSERT_EQ(Shell().CommandMode, CommandMode::Idle);
    PictureBox* persp = view::Pane(3);
    const QPointF mid(persp->width() / 2.0, persp->height() / 2.0);

    // The navigation pointers are the cursor files of the camera modes: a move over the
    // perspective pane (off the model: a part with motions has a pointer of its own), then over
    // the plan, puts each file's pointer on the panes.
    Send(persp, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPointF(6, 6));
    EXPECT_EQ(Shell().CurrentCursorKind, "3");
    QCursor wanted;
    ASSERT_TRUE(QW_MAIN::LoadCursorFile(Shell().PersCursorFile, wanted));
    EXPECT_EQ(persp->cursor().hotSpot(), wanted.hotSpot());
    EXPECT_EQ(persp->cursor().pixmap().toImage(), wanted.pixmap().toImage());
    Send(view::Pane(2), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPointF(20, 20));
    EXPECT_EQ(Shell().CurrentCursorKind, "4");
    ASSERT_TRUE(QW_MAIN::LoadCursorFile(Shell().OrthoCursorFile, wanted));
    EXPECT_EQ(view::Pane(2)->cursor().pixmap().toImage(), wanted.pixmap().toImage());

    // A left drag in the perspective pane orbits; Undo puts the camera back.
    const Camera before = ReadCamera();
    Drag(3, Qt::LeftButton, mid, mid + QPointF(60, 20));
    const Camera orbited = ReadCamera();
    EXPECT_GT(Gap(before.eye, orbited.eye), 1.0f) << "the eye must move";
    EXPECT_EQ(UndoCaption(0), QStringLiteral("元に戻す(&U) 視点変更"));
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Enabled());
    MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Action()->trigger();
    EXPECT_LT(Gap(before.eye, ReadCamera().eye), 0.5f) << "undo gives the camera back";

    // Idle again: nothing draws.
    e2e::Settle(engine);
    engine.Reset();
    QTest::qWait(600);
    EXPECT_EQ(engine.Draws(), 0) << "no drawing while idle";

    // A middle drag pans: the eye moves, the direction stays.
    const Camera beforePan = ReadCamera();
    Drag(3, Qt::MiddleButton, mid, mid + QPointF(40, 0));
    const Camera panned = ReadCamera();
    EXPECT_GT(Gap(beforePan.eye, panned.eye), 1.0f);
    EXPECT_LT(Gap(beforePan.dir, panned.dir), 0.001f);

    // A left drag in the plan pane scrolls: the centre moves.
    PictureBox* plan = view::Pane(2);
    const QPointF pmid(plan->width() / 2.0, plan->height() / 2.0);
    KxVec3 c0{}, c1{};
    Kxi_GetTheCenter(&c0);
    Drag(2, Qt::LeftButton, pmid, pmid + QPointF(50, 30));
    Kxi_GetTheCenter(&c1);
    EXPECT_GT(Gap(c0, c1), 1.0f) << "the plan centre must move";
    Drag(2, Qt::LeftButton, pmid + QPointF(50, 30), pmid); // back where it was
    e2e::Settle(engine);

    // Main toolbar button 0 enters the select mode.
    MainWindow::Controls().MainToolBar->PressButton(0);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);

    int32_t part = -1;
    QPointF at;
    ASSERT_TRUE(FindPickablePart(part, at)) << "a part of the sample room to click on";
    PictureBox* planPane = view::Pane(2);
    Send(planPane, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
    Send(planPane, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
    QTest::qWait(30);
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);
    EXPECT_EQ(CurrentSelection().SelectedPart, part);
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetPartsName(part, name);
    EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Status2")),
              u'(' + QString::number(part) + u')' + QString::fromUtf8(name));

    // A drag moves it in x and y only; Undo reads "配置" and takes one step, Redo another.
    KxVec3 p0{}, r0{}, s0{};
    Kxi_GetPartsOffset(part, &p0, &r0, &s0);
    Drag(2, Qt::LeftButton, at, at + QPointF(30, 20));
    KxVec3 p1{}, r1{}, s1{};
    Kxi_GetPartsOffset(part, &p1, &r1, &s1);
    EXPECT_GT(std::fabs(p1.x - p0.x) + std::fabs(p1.y - p0.y), 1.0f);
    EXPECT_FLOAT_EQ(p1.z, p0.z);
    EXPECT_EQ(UndoCaption(0), QStringLiteral("元に戻す(&U) 配置"));
    MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Action()->trigger();
    KxVec3 p2{}, r2{}, s2{};
    Kxi_GetPartsOffset(part, &p2, &r2, &s2);
    EXPECT_LT(Gap(p0, p2), 0.01f);
    EXPECT_EQ(UndoCaption(1), QStringLiteral("やり直し(&R) 配置"));
    MainWindow::Menu(QStringLiteral("UndoMenu"), 1).Action()->trigger();
    KxVec3 p3{}, r3{}, s3{};
    Kxi_GetPartsOffset(part, &p3, &r3, &s3);
    EXPECT_LT(Gap(p1, p3), 0.01f);

    // A drag on the rotation handle about z (the plan shows it on the box's +x +y corner) turns
    // the part about z alone.
    const QPointF moved = at + QPointF(30, 20);
    Send(planPane, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, moved);
    Send(planPane, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, moved);
    QTest::qWait(30);
    ASSERT_EQ(CurrentSelection().SelectedPart, part);
    int32_t move = 0, rotate = 0, size = 0;
    Kxi_GetPartsHandleControlSW(part, &move, &rotate, &size);
    ASSERT_NE(rotate & 4, 0) << "the part turns about z";
    KxVec3 lo{}, hi{}, a0{}, a1{}, a2{};
    ASSERT_EQ(Kxi_GetHandleInfo(&lo, &hi, &a0, &a1, &a2), 0);
    const KxVec3 corner{hi.x, hi.y, (lo.z + hi.z) / 2};
    float hx = 0, hy = 0;
    ASSERT_EQ(Kxi_GetPosInWindow(2, &corner, &hx, &hy), 0);
    const QPointF handle(hx, hy);
    const QPointF centre = (moved + handle) / 2; // near enough the pivot for a clear turn
    const QPointF arm = handle - centre;
    Drag(2, Qt::LeftButton, handle, centre + QPointF(-arm.y(), arm.x()), 6);
    KxVec3 p4{}, r4{}, s4{};
    Kxi_GetPartsOffset(part, &p4, &r4, &s4);
    EXPECT_GT(std::fabs(r4.z - r3.z), 5.0f) << "the part turns";
    EXPECT_FLOAT_EQ(r4.x, r3.x);
    EXPECT_FLOAT_EQ(r4.y, r3.y);
    EXPECT_EQ(UndoCaption(0), QStringLiteral("元に戻す(&U) 配置"));

    e2e::QuitRealWindow();
}

// The walk round the outside turns the view by the main timer; a press on a pane stops it there.
TEST_F(PaneMouse, APressOnAPaneStopsTheWalkRoundTheOutside) {
    e2e::Settle(engine);
    FormTimer* timer = MainWindowForm::Instance().MainTimer;
    ASSERT_NE(timer, nullptr);
    MainWindow::Mai_ControlExteriorTurn(0);
    ASSERT_TRUE(Animation().ExteriorTurnActive);
    ASSERT_EQ(timer->Interval(), 1);
    PictureBox* plan = view::Pane(2);
    const QPointF at(plan->width() / 2.0, plan->height() / 2.0);
    Send(plan, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
    Send(plan, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
    QTest::qWait(20);
    EXPECT_EQ(timer->Interval(), 60000) << "the turn's timer is slowed to its rest";
    MainWindow::Mai_ControlExteriorTurn(1);
    e2e::QuitRealWindow();
}

// The middle button in the perspective pane pans, and with Shift orbits, whatever drag mode the
// viewpoint menu chose; that mode is the same after the drag.
TEST_F(PaneMouse, AMiddleDragPansOrWithShiftOrbitsInEveryDragModeAndKeepsTheMode) {
    e2e::Settle(engine);
    PictureBox* w = view::Pane(3);
    ASSERT_NE(w, nullptr);
    const QPointF mid(w->width() / 2.0, w->height() / 2.0);
    auto middleDrag = [&](Qt::KeyboardModifiers mods) {
        auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                        QPointF at) {
            QMouseEvent e(type, at, w->mapToGlobal(at), button, held, mods);
            QApplication::sendEvent(w, &e);
        };
        const QPointF to = mid + QPointF(40, 10);
        send(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, mid);
        for (int i = 1; i <= 4; ++i)
            send(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, mid + (to - mid) * (i / 4.0));
        send(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, to);
        QTest::qWait(30);
    };
    const int16_t saved = Shell().PerspectiveViewMode;
    for (const int16_t mode : {int16_t(4), int16_t(5), int16_t(8)}) {
        Shell().PerspectiveViewMode = mode;
        const Camera before = ReadCamera();
        middleDrag(Qt::NoModifier);
        const Camera panned = ReadCamera();
        EXPECT_GT(Gap(before.eye, panned.eye), 1.0f) << "mode " << mode;
        EXPECT_LT(Gap(before.dir, panned.dir), 0.001f) << "a pan keeps the direction, mode " << mode;
        EXPECT_NEAR(panned.fov, before.fov, 0.001f) << mode;
        EXPECT_EQ(Shell().PerspectiveViewMode, mode);

        middleDrag(Qt::ShiftModifier);
        const Camera orbited = ReadCamera();
        EXPECT_GT(Gap(panned.dir, orbited.dir), 0.01f) << "an orbit turns the camera, mode " << mode;
        EXPECT_GT(Gap(panned.eye, orbited.eye), 1.0f) << "round the model, mode " << mode;
        EXPECT_EQ(Shell().PerspectiveViewMode, mode);
    }
    Shell().PerspectiveViewMode = saved;
    e2e::QuitRealWindow();
}

// In wall-hole mode each move of a fitting finds its own wall: a press on the selection forgets
// the walls and the start offset kept from the move before.
TEST_F(PaneMouse, APressInWallHoleModeForgetsTheWallsOfTheMoveBefore) {
    e2e::Settle(engine);
    MainWindow::Controls().MainToolBar->PressButton(0);
    ASSERT_EQ(Shell().CommandMode, CommandMode::Select);
    int32_t part = -1;
    QPointF at;
    ASSERT_TRUE(FindPickablePart(part, at));
    PictureBox* plan = view::Pane(2);
    MenuItem& holes = MainWindow::Menu(QStringLiteral("OpenWindowMode"));
    for (const bool wallHoles : {false, true}) {
        holes.SetChecked(wallHoles);
        auto& sel = CurrentSelection();
        Parts().SavedWalls.assign(1, SavedWall{});
        Parts().DragStartSaved.Set = -1;
        Send(plan, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
        Send(plan, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
        QTest::qWait(20);
        EXPECT_EQ(sel.SelectedPart, part);
        EXPECT_EQ(Parts().SavedWalls.empty(), wallHoles) << wallHoles;
        EXPECT_EQ(Parts().DragStartSaved.Set, wallHoles ? 0 : -1) << wallHoles;
    }
    holes.SetChecked(false);
    e2e::QuitRealWindow();
}

// The zoom rectangle of a plan pane is the engine's rubber band while the engine draws the
// lines, the XOR outline otherwise; either way it goes at the release, and a click that zooms
// at the point leaves none behind.
TEST_F(PaneMouse, TheZoomRectangleIsTheEnginesBandWhileTheEngineDrawsTheLines) {
    e2e::Settle(engine);
    const int32_t savedLines = View().DrawLinesMode;
    PictureBox* plan = view::Pane(2);
    auto band = [] { return Kxi_SetDiagramVisible(2, 3, 1) == 0; };
    auto factor = [] {
        float f = 0;
        Kxi_GetUnitFactor(&f);
        return f;
    };
    const QPointF a(plan->width() * 0.3, plan->height() * 0.3);
    const QPointF b(plan->width() * 0.6, plan->height() * 0.5);
    for (const int32_t lines : {0, 1}) {
        SCOPED_TRACE(lines);
        QW_MAIN::SetDrawLinesMode(lines);
        Kxi_DeleteDiagram(2, 3);
        MainWindow::Menu(QStringLiteral("BothViewChange"), 1).Action()->trigger();
        ASSERT_EQ(Shell().BothViewMode, ZoomCameraMode::In);
        const float before = factor();
        Send(plan, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, a);
        for (int i = 1; i <= 4; ++i)
            Send(plan, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, a + (b - a) * (i / 4.0));
        EXPECT_EQ(band(), lines == 1) << "the band shows while dragging";
        Send(plan, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, b);
        QTest::qWait(20);
        EXPECT_FALSE(band()) << "the release takes the band off";
        EXPECT_LT(factor(), before) << "the pane zooms to the rectangle";
        const float zoomed = factor();
        Send(plan, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, a);
        Send(plan, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, a);
        QTest::qWait(20);
        EXPECT_NEAR(factor(), zoomed / 1.41421356f, zoomed * 1e-4f) << "a click zooms at it";
        EXPECT_FALSE(band()) << "a click leaves no band";
    }
    QW_MAIN::SetDrawLinesMode(savedLines);
    e2e::QuitRealWindow();
}

// A camera click closes its undo step before the window's mode is applied again, so the undo
// menu offers it at once and takes it back: a zoom click on the perspective pane, and a click on
// the plan in camera drag mode (the camera turns toward the point).
TEST_F(PaneMouse, ACameraClickIsOfferedByTheUndoMenuAtOnce) {
    e2e::Settle(engine);
    ASSERT_EQ(Shell().CommandMode, CommandMode::Idle);
    struct Row {
        const char* what;
        const char* menu;
        int16_t index, pane;
    };
    const Row rows[] = {
        {"zoom click on the perspective pane", "BothViewChange", 1, 3},
        {"camera drag click on the plan", "OrthogonalViewChange", 2, 2},
    };
    auto factor = [] {
        float f = 0;
        Kxi_GetUnitFactor(&f);
        return f;
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        MainWindow::Menu(QString::fromLatin1(r.menu), r.index).Action()->trigger();
        PictureBox* w = view::Pane(r.pane);
        const QPointF at(w->width() * 0.3, w->height() * 0.35);
        const Camera before = ReadCamera();
        const float f0 = factor();
        EXPECT_NE(UndoCaption(0), QStringLiteral("元に戻す(&U) 視点変更")) << "no view step yet";
        Send(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
        Send(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
        QTest::qWait(20);
        const bool changed = std::fabs(factor() - f0) > f0 * 1e-4f ||
                             Gap(before.eye, ReadCamera().eye) > 1.0f ||
                             Gap(before.dir, ReadCamera().dir) > 0.001f;
        ASSERT_TRUE(changed) << "the click changes the view";
        EXPECT_EQ(UndoCaption(0), QStringLiteral("元に戻す(&U) 視点変更"));
        ASSERT_TRUE(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Enabled());
        MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Action()->trigger();
        QApplication::processEvents();
        EXPECT_NEAR(factor(), f0, f0 * 1e-4f) << "undo gives the zoom back";
        EXPECT_LT(Gap(before.eye, ReadCamera().eye), 0.5f) << "and the camera";
        EXPECT_LT(Gap(before.dir, ReadCamera().dir), 0.001f);
    }
    e2e::QuitRealWindow();
}

// In a parallel projection a zoom-in click on the perspective pane narrows the width seen by the
// square root of 2 and keeps the direction, whichever button clicks: the idle mode takes a middle
// click as a left one.
TEST_F(PaneMouse, AZoomClickInAParallelProjectionNarrowsTheWidthWithEitherButton) {
    e2e::Settle(engine);
    ASSERT_EQ(Shell().CommandMode, CommandMode::Idle);
    PictureBox* w = view::Pane(3);
    ASSERT_NE(w, nullptr);
    MainWindow::FovySelectMenuA_Click(0);
    ASSERT_EQ(Kxi_GetProjectionMode(0, 0), 1);
    MainWindow::Menu(QStringLiteral("BothViewChange"), 1).Action()->trigger();
    ASSERT_EQ(Shell().BothViewMode, ZoomCameraMode::In);
    auto width = [] {
        float ew = 0, eh = 0;
        Kxi_GetViewExtent(0, 0, &ew, &eh);
        return ew;
    };
    const QPointF at(w->width() * 0.4, w->height() * 0.45);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button == Qt::LeftButton ? "left" : "middle");
        const float before = width();
        ASSERT_GT(before, 100.0f);
        const Camera camera = ReadCamera();
        Send(w, QEvent::MouseButtonPress, button, button, at);
        Send(w, QEvent::MouseButtonRelease, button, Qt::NoButton, at);
        QTest::qWait(20);
        EXPECT_NEAR(width(), before / 1.41421356f, before * 1e-3f);
        EXPECT_LT(Gap(camera.dir, ReadCamera().dir), 0.001f) << "the direction stays";
        EXPECT_EQ(Kxi_GetProjectionMode(0, 0), 1);
    }
    SetBothViewMode(ZoomCameraMode::Off);
    e2e::QuitRealWindow();
}

// With the arrangement palette shown, every camera change by the mouse and every move of the
// selection marks the arrangement's line drawing for recalculation: a zoom click, a click in the
// plan's camera drag (the camera turns toward the point), a click and a drag with a viewpoint
// dialog's camera dragging on, and a part moved on the plan.
TEST_F(PaneMouse, CameraClicksDragsAndMovesMarkTheArrangementLines) {
    e2e::Settle(engine);
    ArrangePaletteControl* palette = MainWindow::Controls().ArrangePalette;
    ASSERT_NE(palette, nullptr);
    const PaletteKind savedPalette = Shell().PaletteType;
    Shell().PaletteType = PaletteKind::Arrangement; // the arrangement palette is the one shown
    PictureBox* persp = view::Pane(3);
    PictureBox* plan = view::Pane(2);
    const QPointF pmid(persp->width() / 2.0, persp->height() / 2.0);
    const QPointF corner(plan->width() * 0.2, plan->height() * 0.25);
    auto click = [](PictureBox* w, QPointF at) {
        Send(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
        Send(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
        QTest::qWait(20);
    };

    // A zoom-in click on the perspective pane.
    MainWindow::Menu(QStringLiteral("BothViewChange"), 1).Action()->trigger();
    palette->SetReCalcWireFlag(0);
    Camera before = ReadCamera();
    click(persp, pmid);
    EXPECT_GT(Gap(before.eye, ReadCamera().eye), 1.0f) << "the zoom moves the eye";
    EXPECT_EQ(palette->ReCalcWireFlag(), 1) << "zoom click";

    // A click on the plan in camera drag mode turns the camera toward the point.
    MainWindow::Menu(QStringLiteral("OrthogonalViewChange"), 2).Action()->trigger();
    ASSERT_EQ(Shell().BothViewMode, ZoomCameraMode::Off);
    ASSERT_EQ(Shell().CommandMode, CommandMode::Idle);
    palette->SetReCalcWireFlag(0);
    before = ReadCamera();
    click(plan, corner);
    EXPECT_GT(Gap(before.dir, ReadCamera().dir), 0.001f) << "the camera turns";
    EXPECT_EQ(palette->ReCalcWireFlag(), 1) << "camera drag click";

    // A left and a middle drag on the perspective pane mark it while they run.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        SCOPED_TRACE(int(button));
        const QPointF to = pmid + QPointF(40, 10);
        Send(persp, QEvent::MouseButtonPress, button, button, pmid);
        palette->SetReCalcWireFlag(0);
        before = ReadCamera();
        for (int i = 1; i <= 4; ++i)
            Send(persp, QEvent::MouseMove, Qt::NoButton, button, pmid + (to - pmid) * (i / 4.0));
        EXPECT_GT(Gap(before.eye, ReadCamera().eye), 1.0f) << "the drag moves the camera";
        EXPECT_EQ(palette->ReCalcWireFlag(), 1) << "perspective drag, before the release";
        Send(persp, QEvent::MouseButtonRelease, button, Qt::NoButton, to);
        QTest::qWait(20);
    }

    // The viewpoint dialog with camera dragging on: a click, and a drag while it runs.
    MainWindow::Menu(QStringLiteral("ViewEasySetMenu")).Action()->trigger();
    ASSERT_EQ(Shell().CommandMode, CommandMode::ViewpointDialog);
    Viw_EasyForm* dialog = Viw_EasyForm::InstanceIfLoaded();
    ASSERT_NE(dialog, nullptr);
    if (!dialog->CameraModeCheck->isChecked())
        dialog->CameraModeCheck->click();
    ASSERT_TRUE(dialog->CameraModeCheck->isChecked());
    palette->SetReCalcWireFlag(0);
    click(plan, corner + QPointF(60, 40));
    EXPECT_EQ(palette->ReCalcWireFlag(), 1) << "dialog camera click";
    palette->SetReCalcWireFlag(0);
    const QPointF from = corner + QPointF(60, 40), to = corner + QPointF(120, 20);
    Send(plan, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    palette->SetReCalcWireFlag(0);
    before = ReadCamera();
    for (int i = 1; i <= 4; ++i)
        Send(plan, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + (to - from) * (i / 4.0));
    EXPECT_GT(Gap(before.eye, ReadCamera().eye), 1.0f) << "the drag carries the camera";
    EXPECT_EQ(palette->ReCalcWireFlag(), 1) << "dialog camera drag, before the release";
    Send(plan, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    QTest::qWait(20);
    dialog->CameraModeCheck->click();
    Viw_EasyForm::CloseWindow();
    QApplication::processEvents();

    // A part moved on the plan.
    MainWindow::Controls().MainToolBar->PressButton(0);
    ASSERT_EQ(Shell().CommandMode, CommandMode::Select);
    int32_t part = -1;
    QPointF at;
    ASSERT_TRUE(FindPickablePart(part, at));
    click(plan, at);
    ASSERT_EQ(CurrentSelection().SelectedPart, part);
    palette->SetReCalcWireFlag(0);
    KxVec3 p0{}, r0{}, s0{};
    Kxi_GetPartsOffset(part, &p0, &r0, &s0);
    Drag(2, Qt::LeftButton, at, at + QPointF(30, 20));
    KxVec3 p1{}, r1{}, s1{};
    Kxi_GetPartsOffset(part, &p1, &r1, &s1);
    EXPECT_GT(Gap(p0, p1), 1.0f) << "the part moves";
    EXPECT_EQ(palette->ReCalcWireFlag(), 1) << "part moved";

    Shell().PaletteType = savedPalette;
    e2e::QuitRealWindow();
}

} // namespace
