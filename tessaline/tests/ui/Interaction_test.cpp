// The interaction core on a loaded main window without a model: undo captions, zoom steps and
// the zoom rectangle, and camera drags computed from the press.
#include "MainWindowFixture.h"

#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_zoom.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>
#include <controls/CommonControls.h>
#include <output/ArrangePaletteControl.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_error.h>

#include <QLabel>
#include <QStatusBar>

#include <cmath>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

MenuItem& UndoItem(int16_t i) {
    return MainWindow::Menu(QStringLiteral("UndoMenu"), i);
}

TEST_F(LoadedMainWindow, UndoCaptionsNameTheNextStepAndWaitWhileTheEditMenuIsOff) {
    Undo().Clear();
    QW_UICTL::UpdateUndoMenus();
    EXPECT_EQ(UndoItem(0).Caption(), QStringLiteral("元に戻す(&U)"));
    EXPECT_EQ(UndoItem(1).Caption(), QStringLiteral("やり直し(&R)"));
    EXPECT_FALSE(UndoItem(0).Enabled());
    EXPECT_FALSE(UndoItem(1).Enabled());

    // The walk's own undo keeps the undo button up while the menu item is off.
    auto& bar = *MainWindow::Controls().MainToolBar;
    const int16_t off = bar.ButtonState(2);
    MainWindow::Menu(QStringLiteral("WalkUndoMenu")).SetEnabled(true);
    QW_UICTL::UpdateUndoMenus();
    EXPECT_NE(bar.ButtonState(2), off);
    MainWindow::Menu(QStringLiteral("WalkUndoMenu")).SetEnabled(false);

    struct Case {
        const char16_t* caption;
        const char16_t* undo;
    };
    for (const Case& c : {Case{u"パーツ配置", u"元に戻す(&U) パーツ配置"},
                          Case{u"", u"元に戻す(&U) "}}) {
        ASSERT_TRUE(Undo().BeginRecording(1, QString::fromUtf16(c.caption), QStringLiteral("t")));
        Kxi_CreateChildParts(0);
        Undo().EndRecording();
        QW_UICTL::UpdateUndoMenus();
        EXPECT_EQ(UndoItem(0).Caption(), QString::fromUtf16(c.undo));
        EXPECT_TRUE(UndoItem(0).Enabled());
    }
    Undo().Undo(1);
    QW_UICTL::UpdateUndoMenus();
    EXPECT_EQ(UndoItem(0).Caption(), QStringLiteral("元に戻す(&U) パーツ配置"));
    EXPECT_EQ(UndoItem(1).Caption(), QStringLiteral("やり直し(&R) "));
    EXPECT_TRUE(UndoItem(1).Enabled());

    // With the Edit menu off the captions stay as they were.
    MainWindow::Menu(QStringLiteral("EditMenu")).SetEnabled(false);
    Undo().Undo(1);
    QW_UICTL::UpdateUndoMenus();
    EXPECT_EQ(UndoItem(0).Caption(), QStringLiteral("元に戻す(&U) パーツ配置"));
    MainWindow::Menu(QStringLiteral("EditMenu")).SetEnabled(true);
    QW_UICTL::UpdateUndoMenus();
    EXPECT_EQ(UndoItem(0).Caption(), QStringLiteral("元に戻す(&U)"));
}

TEST_F(LoadedMainWindow, StatusMessageFillsTheMessagePanelAndAMissingPanelIsTheCallersError) {
    auto* panel = MainWindowForm::Instance().MainStatusBar->findChild<QLabel*>(
        QStringLiteral("Message"));
    ASSERT_NE(panel, nullptr);
    for (const char16_t* text : {u"読み込みが終了しました", u""}) {
        QW_UICTL::SetStatusMessage(QString::fromUtf16(text));
        EXPECT_EQ(panel->text(), QString::fromUtf16(text));
    }
    // Without a panel keyed "Message" the call fails to its caller rather than losing the text.
    panel->setObjectName(QStringLiteral("Elsewhere"));
    int32_t number = 0;
    try {
        QW_UICTL::SetStatusMessage(QStringLiteral("形状作成を中止しました"));
    } catch (const rt::Error& e) {
        number = e.Number();
    }
    panel->setObjectName(QStringLiteral("Message"));
    EXPECT_EQ(number, controls::ImageList::kElementNotFound);
    EXPECT_TRUE(panel->text().isEmpty());
}

TEST(ZoomRectangle, TheSideWithLessSlackFillsThePane) {
    struct Case {
        double w, h, paneW, paneH, factor;
    } cases[] = {
        {400, 100, 800, 600, 0.5},       // vertical slack 500 > horizontal 400: by the width
        {100, 400, 800, 600, 400.0 / 600}, // vertical slack 200 <= 700: by the height
        {800, 600, 800, 600, 1.0},
        {200, 200, 400, 400, 0.5},       // equal slack: by the height
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(MainWindow::ZoomRectangleFactor(c.w, c.h, c.paneW, c.paneH), c.factor)
            << c.w << " x " << c.h;
}

TEST_F(LoadedMainWindow, ZoomStepsStayWithinTheirBoundsAndARectangleCentresAndScales) {
    PictureBox* plan = view::Pane(2);
    ASSERT_NE(plan, nullptr);
    plan->resize(800, 600);
    View().LastX = 400;
    View().LastY = 300;
    struct Case {
        ZoomCameraMode mode;
        float before, after;
    } cases[] = {
        {ZoomCameraMode::In, 1.0f, float(1.0 / MainWindow::kZoomStep)},
        {ZoomCameraMode::Out, 1.0f, float(MainWindow::kZoomStep)},
        {ZoomCameraMode::In, 0.00001f, 0.00001f}, // at the lower bound: no step in
        {ZoomCameraMode::In, 0.00002f,
         float(0.00002 / MainWindow::kZoomStep)}, // just above it: one step
        {ZoomCameraMode::Out, 8e10f, 8e10f},      // at the upper bound: no step out
    };
    const ZoomCameraMode saved = Shell().BothViewMode;
    for (const Case& c : cases) {
        Kxi_SetUnitFactor(c.before);
        Shell().BothViewMode = c.mode;
        MainWindow::ZoomAtPoint(2);
        float f = 0;
        Kxi_GetUnitFactor(&f);
        EXPECT_FLOAT_EQ(f, c.after) << StoredNumber(c.mode) << " from " << c.before;
    }
    Shell().BothViewMode = saved;

    // The 400 x 100 rectangle halves the factor and its middle becomes the centre.
    Kxi_SetUnitFactor(2.0f);
    KxVec3 a{}, b{}, centre{};
    Kxi_GetVirtualCoordinates(2, 100, 100, &a);
    Kxi_GetVirtualCoordinates(2, 500, 200, &b);
    Kxi_GetTheCenter(&centre);
    MainWindow::ZoomToRectangle(2, 100, 100, 500, 200);
    float f = 0;
    Kxi_GetUnitFactor(&f);
    EXPECT_FLOAT_EQ(f, 1.0f);
    KxVec3 now{};
    Kxi_GetTheCenter(&now);
    EXPECT_NEAR(now.x, (a.x + b.x) / 2, 0.01);
    EXPECT_NEAR(now.y, (a.y + b.y) / 2, 0.01);
    EXPECT_FLOAT_EQ(now.z, centre.z);

    // A rectangle of at most 5 pixels both ways changes nothing.
    MainWindow::ZoomToRectangle(2, 100, 100, 105, 95);
    Kxi_GetUnitFactor(&f);
    EXPECT_FLOAT_EQ(f, 1.0f);
}

// Each step is computed from the camera at the press, so a drag in two moves ends where the
// same drag in one move ends.
TEST_F(LoadedMainWindow, ACameraDragInTwoMovesEqualsTheSameDragInOne) {
    const KxVec3 eye{1000, -3000, 1500}, dir{0, 1, -0.3f};
    const int16_t saved = Shell().PerspectiveViewMode;
    for (int16_t mode : {int16_t(0), int16_t(3), int16_t(5), int16_t(8)}) {
        Shell().PerspectiveViewMode = mode;
        auto drag = [&](std::initializer_list<std::pair<float, float>> moves) {
            Kxi_SetView(0, 0, &eye, &dir, 60, 0, 3000, "");
            VIW_MAIN::ReadDragStartView();
            View().PickedPoint = {1000, 0, 600};
            float lx = 200, ly = 150;
            for (auto [x, y] : moves) {
                VIW_MAIN::DragNavigate(3, x, y, lx, ly, 200, 150);
                lx = x;
                ly = y;
            }
            KxVec3 e{}, d{};
            float fov = 0, bank = 0, dist = 0;
            char name[KX_TEXT_CAPACITY] = {};
            Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
            return std::pair{e, d};
        };
        const auto [e1, d1] = drag({{230, 170}, {260, 190}});
        const auto [e2, d2] = drag({{260, 190}});
        EXPECT_NEAR(e1.x, e2.x, 0.01) << "mode " << mode;
        EXPECT_NEAR(e1.y, e2.y, 0.01) << "mode " << mode;
        EXPECT_NEAR(e1.z, e2.z, 0.01) << "mode " << mode;
        EXPECT_NEAR(d1.x, d2.x, 1e-4) << "mode " << mode;
        EXPECT_NEAR(d1.z, d2.z, 1e-4) << "mode " << mode;
        EXPECT_GT(std::fabs(e1.x - eye.x) + std::fabs(e1.z - eye.z) + std::fabs(d1.x - dir.x),
                  0.01f)
            << "mode " << mode << " moved nothing";
    }
    Shell().PerspectiveViewMode = saved;
}

// With the tilt correction on, an orbit dragged past the limit stops at 50 degrees on its way
// round the look-at point: heading, look-at point and distance are those of the orbit without
// the limit, only the elevation is held.
TEST_F(LoadedMainWindow, AnOrbitStopsAtTheTiltLimitAroundItsLookAtPoint) {
    const KxVec3 eye{1000, -6000, 1500}, dir{0, 1, -0.2f};
    const CommandMode savedMode = Shell().CommandMode;
    const int16_t savedPers = Shell().PerspectiveViewMode;
    const int32_t savedCorrection = Kxi_GetDrawOption(51);
    Shell().CommandMode = CommandMode::Idle;
    Shell().PerspectiveViewMode = 8;
    struct Orbit {
        float tilt = 0, heading = 0, distance = 0;
        KxVec3 target{};
    };
    auto orbit = [&](int32_t correction) {
        Kxi_SetDrawOption(51, correction);
        Kxi_SetView(0, 0, &eye, &dir, 60, 0, 3000, "現在の視点");
        MainWindow::DrawAreaPicture_MouseDown(3, 1, 0, 200, 100);
        for (float y : {200.0f, 300.0f, 400.0f, 500.0f})
            MainWindow::DrawAreaPicture_MouseMove(3, 1, 0, 200, y);
        MainWindow::DrawAreaPicture_MouseUp(3, 1, 0, 200, 500);
        Orbit o;
        float fov = 0, bank = 0;
        char name[KX_TEXT_CAPACITY + 4] = {};
        Kxi_GetView2(0, 0, &o.tilt, &o.heading, &o.target, &fov, &bank, &o.distance, name);
        return o;
    };
    const Orbit free = orbit(0);
    ASSERT_GT(std::fabs(free.tilt), 50.5f) << "the drag tilts past the limit";
    const Orbit held = orbit(1);
    EXPECT_NEAR(std::fabs(held.tilt), 50, 0.01);
    EXPECT_EQ(held.tilt > 0, free.tilt > 0);
    EXPECT_NEAR(held.heading, free.heading, 0.01);
    EXPECT_NEAR(held.distance, free.distance, 0.5);
    EXPECT_NEAR(held.target.x, free.target.x, 0.5);
    EXPECT_NEAR(held.target.y, free.target.y, 0.5);
    EXPECT_NEAR(held.target.z, free.target.z, 0.5) << "the look-at point stays where the orbit put it";
    Kxi_SetDrawOption(51, savedCorrection);
    Shell().PerspectiveViewMode = savedPers;
    Shell().CommandMode = savedMode;
}

// A right drag of the walk only turns the view: the last point stays at the press point, so the
// walk timer, which steps from the press to the last point, does not move the walker. A left
// drag of the walk takes the pointer along.
TEST_F(LoadedMainWindow, AWalkRightDragKeepsTheLastPointAtThePress) {
    const CommandMode savedMode = Shell().CommandMode;
    const int16_t savedOperate = Shell().WalkOperateMode;
    Shell().CommandMode = CommandMode::WalkThrough;
    Shell().WalkOperateMode = 1;
    struct Case {
        int16_t button;
        float lastX, lastY;  // after the moves
    } cases[] = {{2, 200, 150}, {1, 206, 154}};
    for (const Case& c : cases) {
        MainWindow::DrawAreaPicture_MouseDown(3, c.button, 0, 200, 150);
        for (auto [x, y] : {std::pair{203.0f, 152.0f}, std::pair{206.0f, 154.0f}})
            MainWindow::DrawAreaPicture_MouseMove(3, c.button, 0, x, y);
        EXPECT_FLOAT_EQ(View().LastX, c.lastX) << "button " << c.button;
        EXPECT_FLOAT_EQ(View().LastY, c.lastY) << "button " << c.button;
        MainWindow::DrawAreaPicture_MouseUp(3, c.button, 0, 206, 154);
    }
    Shell().CommandMode = savedMode;
    Shell().WalkOperateMode = savedOperate;
}

// A camera drag in the perspective pane shows the current view in the viewpoint combo, and
// marks the arrangement's line drawing only while the arrangement palette is shown.
TEST_F(LoadedMainWindow, ACameraDragShowsTheCurrentViewAndMarksTheArrangementLines) {
    auto& bar = *MainWindow::Controls().MainToolBar;
    while (bar.ComboListCount(MainWindow::kViewComboItem) < 3)
        bar.ComboAddItem(MainWindow::kViewComboItem, QStringLiteral("v"));
    ArrangePaletteControl* palette = MainWindow::Controls().ArrangePalette;
    ASSERT_NE(palette, nullptr);
    view::Pane(3)->resize(400, 300);
    const PaletteKind savedPalette = Shell().PaletteType;
    QW_UICTL::SetCommandMode(CommandMode::Idle);
    for (auto [paletteType, flag] : {std::pair{PaletteKind::None, int16_t(0)},
                                     std::pair{PaletteKind::Arrangement, int16_t(1)}}) {
        bar.SetComboListIndex(MainWindow::kViewComboItem, 2);
        palette->SetReCalcWireFlag(0);
        Shell().PaletteType = paletteType;
        MainWindow::DrawAreaPicture_MouseDown(3, 1, 0, 200, 150);
        for (float x : {210.0f, 220.0f, 230.0f})
            MainWindow::DrawAreaPicture_MouseMove(3, 1, 0, x, 150);
        MainWindow::DrawAreaPicture_MouseUp(3, 1, 0, 230, 150);
        EXPECT_EQ(bar.ComboListIndex(MainWindow::kViewComboItem), 0)
            << "palette " << StoredNumber(paletteType);
        EXPECT_EQ(palette->ReCalcWireFlag(), flag) << "palette " << StoredNumber(paletteType);
    }
    Shell().PaletteType = savedPalette;
}

// The camera dragged on the plan in the walk's camera drag is no longer the view the viewpoint
// combo named: the combo shows the current view, as after the same drag outside the walk.
TEST_F(LoadedMainWindow, APlanCameraDragShowsTheCurrentViewInTheComboAlsoWhileWalking) {
    auto& bar = *MainWindow::Controls().MainToolBar;
    while (bar.ComboListCount(MainWindow::kViewComboItem) < 3)
        bar.ComboAddItem(MainWindow::kViewComboItem, QStringLiteral("v"));
    view::Pane(2)->resize(400, 300);
    const CommandMode savedMode = Shell().CommandMode;
    const OrthogonalCameraMode savedOrtho = Shell().OrthogonalViewMode;
    Shell().OrthogonalViewMode = OrthogonalCameraMode::CameraDrag;
    for (CommandMode mode : {CommandMode::Idle, CommandMode::WalkThrough}) {
        Shell().CommandMode = mode;
        bar.SetComboListIndex(MainWindow::kViewComboItem, 2);
        MainWindow::DrawAreaPicture_MouseDown(2, 1, 0, 120, 100);
        for (float x : {140.0f, 160.0f, 180.0f})
            MainWindow::DrawAreaPicture_MouseMove(2, 1, 0, x, 110);
        MainWindow::DrawAreaPicture_MouseUp(2, 1, 0, 180, 110);
        EXPECT_EQ(bar.ComboListIndex(MainWindow::kViewComboItem), 0) << "mode " << mode;
    }
    Shell().OrthogonalViewMode = savedOrtho;
    Shell().CommandMode = savedMode;
}

// A drag step in the perspective pane marks the arrangement's line drawing also while a zoom
// by click is chosen, when the step itself leaves the camera alone.
TEST_F(LoadedMainWindow, APerspectiveDragStepMarksTheArrangementLinesInEveryZoomMode) {
    ArrangePaletteControl* palette = MainWindow::Controls().ArrangePalette;
    ASSERT_NE(palette, nullptr);
    const PaletteKind savedPalette = Shell().PaletteType;
    const ZoomCameraMode savedZoom = Shell().BothViewMode;
    Shell().PaletteType = PaletteKind::Arrangement;
    for (ZoomCameraMode zoom : {ZoomCameraMode::Off, ZoomCameraMode::In, ZoomCameraMode::Out}) {
        Shell().BothViewMode = zoom;
        palette->SetReCalcWireFlag(0);
        VIW_MAIN::ReadDragStartView();
        VIW_MAIN::DragNavigate(3, 220, 160, 210, 155, 200, 150);
        EXPECT_EQ(palette->ReCalcWireFlag(), 1) << "zoom mode " << int(zoom);
    }
    Shell().BothViewMode = savedZoom;
    Shell().PaletteType = savedPalette;
}

// A new layout hands the perspective pane's size to the arrangement palette only while that
// palette is shown; the switch to it hands the size over itself.
TEST_F(LoadedMainWindow, ALayoutTellsTheArrangementPaletteItsSizeOnlyWhileItIsShown) {
    ArrangePaletteControl* palette = MainWindow::Controls().ArrangePalette;
    ASSERT_NE(palette, nullptr);
    const PaletteKind savedPalette = Shell().PaletteType;
    // A drawing area with room for the panes of the layout.
    const view::SplitterModel savedSplit = View().Splitter;
    View().Splitter.Resize(800, 600);
    View().Splitter.Centre();
    for (auto [paletteType, told] :
         {std::pair{PaletteKind::Parts, false}, std::pair{PaletteKind::Arrangement, true}}) {
        palette->Size.SetPersWidth(7);
        Shell().PaletteType = paletteType;
        MainWindow::Mai_ResizeSplit(0);
        if (told)
            EXPECT_EQ(palette->Size.PersWidth(), view::PaneWidth(3));
        else
            EXPECT_EQ(palette->Size.PersWidth(), 7) << "told while another palette is shown";
    }
    Shell().PaletteType = savedPalette;
    View().Splitter = savedSplit;
    MainWindow::Mai_ResizeSplit(0);
}

// A camera drag pressed in a plan or elevation pane: a press within the tolerance of the eye
// (a tenth of the unit factor across the pane, 0.12 for the height of the side elevation) holds
// the camera, with no distance to trail; a press farther away turns the camera to face the
// pressed point at once, keeping the direction's height component, and keeps the distance.
TEST_F(LoadedMainWindow, ACameraPressNearTheEyeHoldsItAndElsewhereTurnsTheCameraToThePoint) {
    struct Case {
        int16_t pane;
        float du, dv; // the eye's offset from the pressed point, in unit factors
        bool onCamera;
    };
    const Case cases[] = {
        {2, 0.09f, 0.09f, true},   {2, 0.09f, 0.11f, false}, {2, 0.11f, 0.0f, false},
        {1, 0.09f, 0.11f, true},   {1, 0.09f, 0.13f, false}, {1, 0.11f, 0.05f, false},
        {0, 0.09f, 0.11f, false},  {0, -0.09f, -0.09f, true},
    };
    const int32_t savedCorrection = Kxi_GetDrawOption(51);
    Kxi_SetDrawOption(51, 0);
    float f = 1;
    Kxi_GetUnitFactor(&f);
    for (const Case& c : cases) {
        const int axisU = c.pane == 1 ? 1 : 0, axisV = c.pane == 2 ? 1 : 2;
        auto at = [](KxVec3& p, int axis) -> float& { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; };
        KxVec3 pressed{};
        Kxi_GetVirtualCoordinates(c.pane, 120, 90, &pressed);
        KxVec3 eye = pressed;
        at(eye, axisU) += c.du * f;
        at(eye, axisV) += c.dv * f;
        // A direction with a component on every axis, so that each pane's third one shows.
        const KxVec3 dir{0.6f, 0.5f, -0.4f};
        Kxi_SetView(0, 0, &eye, &dir, 60, 0, 3000, "");
        KxVec3 before{}, e{}, d{};
        float fov = 0, bank = 0, dist = 0;
        char name[KX_TEXT_CAPACITY + 4] = {};
        Kxi_GetView(0, 0, &e, &before, &fov, &bank, &dist, name);
        View().PaneWalkDistance = -1;
        VIW_MAIN::BeginNavigate(c.pane, 120, 90);
        Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
        const std::string label = "pane " + std::to_string(c.pane) + " offset " +
                                  std::to_string(c.du) + ", " + std::to_string(c.dv);
        if (c.onCamera) {
            EXPECT_EQ(View().PaneWalkDistance, 0.0f) << label;
            EXPECT_NEAR(d.x, before.x, 1e-5) << label;
            EXPECT_NEAR(d.y, before.y, 1e-5) << label;
            EXPECT_NEAR(d.z, before.z, 1e-5) << label;
            continue;
        }
        EXPECT_NEAR(View().PaneWalkDistance, std::hypot(c.du, c.dv) * f, 1e-3 * f) << label;
        // Toward the pressed point: the in-plane part of the direction points from the eye
        // to it, its length and the third component as before.
        const double inPlane = std::hypot(at(d, axisU), at(d, axisV));
        EXPECT_NEAR(at(d, axisU) / inPlane, -c.du / std::hypot(c.du, c.dv), 1e-4) << label;
        EXPECT_NEAR(at(d, axisV) / inPlane, -c.dv / std::hypot(c.du, c.dv), 1e-4) << label;
        const int third = 3 - axisU - axisV;
        EXPECT_NEAR(at(d, third) / std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z),
                    at(before, third) /
                        std::sqrt(before.x * before.x + before.y * before.y + before.z * before.z),
                    1e-4)
            << label;
    }
    Kxi_SetDrawOption(51, savedCorrection);
}

// Dragged in the perspective pane, the field of view stays within 20 to 140 degrees however
// far the drag goes, and a look-around with the tilt correction on stops at 50 degrees up or
// down while its heading follows the pointer.
TEST_F(LoadedMainWindow, FieldOfViewAndLookAroundDragsStayWithinTheirLimits) {
    const KxVec3 eye{1000, -3000, 1500}, dir{0, 1, 0};
    const int16_t savedPers = Shell().PerspectiveViewMode;
    const int32_t savedCorrection = Kxi_GetDrawOption(51);
    struct Case {
        int16_t mode;
        int32_t correction;
        float dx, dy;
        float fov;  // the field of view after the drag (mode 6)
        float tilt; // the elevation of the direction after the drag, in degrees (mode 5)
    };
    const Case cases[] = {
        {6, 0, 0, 40, 70, 0},     {6, 0, 0, 400, 140, 0},  {6, 0, 0, -200, 20, 0},
        {5, 1, 0, 100, -20, -20}, {5, 1, 0, 400, -50, -50}, {5, 1, 60, -400, 50, 50},
        {5, 0, 0, 400, -80, -80},
    };
    for (const Case& c : cases) {
        Shell().PerspectiveViewMode = c.mode;
        Kxi_SetDrawOption(51, c.correction);
        Kxi_SetView(0, 0, &eye, &dir, 60, 0, 3000, "");
        VIW_MAIN::ReadDragStartView();
        VIW_MAIN::DragNavigate(3, 200 + c.dx, 150 + c.dy, 200, 150, 200, 150);
        KxVec3 e{}, d{};
        float fov = 0, bank = 0, dist = 0;
        char name[KX_TEXT_CAPACITY + 4] = {};
        Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
        const std::string label = "mode " + std::to_string(c.mode) + " drag " +
                                  std::to_string(c.dx) + ", " + std::to_string(c.dy);
        if (c.mode == 6) {
            EXPECT_NEAR(fov, c.fov, 1e-3) << label;
            continue;
        }
        const double len = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
        EXPECT_NEAR(std::asin(d.z / len) * 180 / QW_UTIL::kPi, c.tilt, 0.01) << label;
        if (c.dx != 0) {
            // The heading turned by the drag, not back to the start.
            EXPECT_GT(std::fabs(d.x / len), 0.1) << label;
        }
    }
    Kxi_SetDrawOption(51, savedCorrection);
    Shell().PerspectiveViewMode = savedPers;
}

} // namespace
