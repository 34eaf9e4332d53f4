// The output-range editor on the loaded main window: the trim rectangle's hit test, drag and
// default place; the rectangle following the perspective camera's drags; section points by click and by drag on the plan, the third point moving on to
// the view step, a right-button release starting again; and the menu entry through the list,
// the guide's Cancel and the list closing.
#include "../ui/MainWindowFixture.h"

#include "output/OutPutRange.h"
#include "output/OutputGuideForm.h"
#include "output/OutputRangeForm.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"

#include <kx3d/kx3d.h>

#include <controls/Bar3DCR3.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <qtforms/rt_screen.h>
#include <tlos/msgbox.h>

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <QApplication>

#include <cmath>
#include <vector>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

class OutputRange : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        MainWindow::m_clsOutputRange().Reset(false);
    }
    void TearDown() override {
        if (OutputGuideForm::InstanceIfLoaded())
            OutputGuideForm::OnCancel(false, 0);
        MainWindow::m_clsOutputRange().Reset(false);
        QApplication::processEvents();
        LoadedMainWindow::TearDown();
    }
    static OutPutRange& Editor() { return MainWindow::m_clsOutputRange(); }
    // The editor's trim step while the user has taken the camera tools, with the panes'
    // navigation pointers from the built pictures; the perspective pane is given back.
    static void TrimStepWithTheCameraTools(PictureBox*& pane) {
        ASSERT_TRUE(Editor().BeginSetting(5, 0, 0));
        ASSERT_EQ(Editor().mode(), 5);
        QW_UICTL::SetCommandMode(CommandMode::Idle);
        const QString bitmaps = Shell().BitmapDir;
        Shell().BitmapDir = QStringLiteral(TL_DATA_DIR) + QStringLiteral("bitmap/");
        QW_MAIN::UpdateViewCursorFiles();
        Shell().BitmapDir = bitmaps;
        pane = view::Pane(3);
        ASSERT_NE(pane, nullptr);
        ASSERT_GT(pane->width(), 120);
        ASSERT_GT(pane->height(), 120);
    }
    // The menu entry without its one-page guide: the list answers New, the step guide shows.
    static void RunTheMenuEntry(int& lists) {
        Kxi_RegSetDefaultRoot(1);
        const int32_t key = Kxi_RegOpenKey("Environment");
        Kxi_RegSetValueLong(key, "ShowOutputRangeStepGuide", 0);
        Kxi_RegCloseKey(key);
        ui::ScopedModalRunner runner(NewThenClose(lists));
        MainWindow::Kxb_ExecOutputRange(2);
    }
    // The range list answered with New the first time and closed every time after.
    static ui::ModalRunner NewThenClose(int& lists) {
        return [&lists](QDialog& d) {
            auto& f = static_cast<OutputRangeForm&>(d);
            if (lists++ == 0)
                f.NewCmd->click();
            else
                f.CancelCmd(2).click();
            return 0;
        };
    }
};

TEST_F(OutputRange, TrimHitZones) {
    OutPutRange& e = Editor();
    struct Case {
        OutPutRange::TrimRect rect;
        int32_t x, y, zone;
    } cases[] = {
        {{100, 100, 200, 200}, 95, 95, 2},   {{100, 100, 200, 200}, 150, 95, 8},
        {{100, 100, 200, 200}, 150, 150, 1}, {{100, 100, 200, 200}, 100, 190, 6},
        {{100, 100, 200, 200}, 100, 191, 4}, {{100, 100, 200, 200}, 209, 150, 7},
        {{100, 100, 200, 200}, 210, 150, 0}, {{100, 100, 200, 200}, 90, 150, 0},
        {{100, 100, 200, 200}, 195, 205, 5}, {{100, 100, 200, 200}, 205, 95, 3},
        {{100, 100, 200, 200}, 150, 209, 9}, {{100, 100, 115, 115}, 108, 108, 2},
        {{100, 100, 115, 115}, 112, 112, 5},
    };
    for (const Case& c : cases) {
        e.SetTrim(c.rect);
        EXPECT_EQ(e.CheckTrimRange(c.x, c.y), c.zone) << c.x << "," << c.y;
    }
}

TEST_F(OutputRange, TrimDragsMoveTheSidesAndPutThemInOrderAtTheRelease) {
    OutPutRange& e = Editor();
    e.SetTrim({100, 100, 200, 200});
    EXPECT_FALSE(e.PickTrimRange(150, 150)) << "outside the trim step";
    EXPECT_EQ(e.TrimMode(), 0);
    ASSERT_TRUE(e.BeginSetting(5, 2, 0));
    EXPECT_EQ(e.mode(), 5);
    struct Case {
        int32_t fromX, fromY, toX, toY;
        OutPutRange::TrimRect during, after;
    } cases[] = {
        {150, 150, 180, 130, {130, 80, 230, 180}, {130, 80, 230, 180}},  // centre by (30, -20)
        {100, 150, 260, 150, {260, 100, 200, 200}, {200, 100, 260, 200}}, // left past right
        {195, 195, 205, 215, {100, 100, 210, 220}, {100, 100, 210, 220}}, // bottom-right corner
        {150, 100, 150, 300, {100, 300, 200, 200}, {100, 200, 200, 300}}, // top below bottom
    };
    for (const Case& c : cases) {
        e.SetTrim({100, 100, 200, 200});
        ASSERT_TRUE(e.DragTrimRange_Begin(c.fromX, c.fromY));
        EXPECT_TRUE(e.DragMode());
        e.DragTrimRange(c.toX, c.toY);
        EXPECT_EQ(e.Trim().left, c.during.left);
        EXPECT_EQ(e.Trim().top, c.during.top);
        EXPECT_EQ(e.Trim().right, c.during.right);
        EXPECT_EQ(e.Trim().bottom, c.during.bottom);
        EXPECT_TRUE(e.DragTrimRange_End(c.toX, c.toY));
        EXPECT_FALSE(e.DragMode());
        EXPECT_EQ(e.TrimMode(), 0);
        EXPECT_EQ(e.Trim().left, c.after.left);
        EXPECT_EQ(e.Trim().top, c.after.top);
        EXPECT_EQ(e.Trim().right, c.after.right);
        EXPECT_EQ(e.Trim().bottom, c.after.bottom);
    }
    EXPECT_FALSE(e.DragTrimRange(1, 1)) << "no drag runs";
    // The pointer kind follows the zone; opposite corners share one.
    e.SetTrim({100, 100, 200, 200});
    EXPECT_TRUE(e.ChangeTrimCursor(95, 95));
    EXPECT_EQ(e.TrimCursorKind(), 2);
    e.ChangeTrimCursor(195, 195);
    EXPECT_EQ(e.TrimCursorKind(), 2);
    e.ChangeTrimCursor(150, 150);
    EXPECT_EQ(e.TrimCursorKind(), 1);
    EXPECT_FALSE(e.ChangeTrimCursor(400, 400));
    EXPECT_EQ(e.TrimCursorKind(), 0);
}

// Each pointer kind of the trim rectangle has a pointer file of its own in the program folder,
// pointing at its middle.
TEST_F(OutputRange, EachTrimPointerKindHasItsPointerFile) {
    UseBuildPictures();
    std::vector<QImage> shown;
    for (int32_t kind = 1; kind <= 5; ++kind) {
        const QString file = OutPutRange::TrimCursorFile(kind);
        QCursor c;
        ASSERT_TRUE(QW_MAIN::LoadCursorFile(file, c)) << file.toStdString();
        EXPECT_EQ(c.hotSpot(), QPoint(16, 16)) << file.toStdString();
        for (const QImage& other : shown)
            EXPECT_NE(c.pixmap().toImage(), other) << file.toStdString() << " looks like another";
        shown.push_back(c.pixmap().toImage());
    }
    EXPECT_TRUE(OutPutRange::TrimCursorFile(0).isEmpty()) << "kind 0 is the default pointer";
}

TEST_F(OutputRange, TheDefaultRectangleIsCentredAtHalfTheSize) {
    PictureBox box;
    box.resize(601, 401);
    Editor().SetDrawArea(&box);
    const OutPutRange::TrimRect& r = Editor().Trim();
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right, 450);
    EXPECT_EQ(r.bottom, 300);
}

// Drawn by the program, the rectangle is one XOR outline: its corners are covered like its sides,
// and drawing it again takes all of it away.
TEST_F(OutputRange, TheXorTrimOutlineCoversItsCornersAndASecondDrawingRemovesIt) {
    const int32_t savedLines = View().DrawLinesMode;
    View().DrawLinesMode = 0;
    PictureBox box;
    box.resize(601, 401);
    box.Cls();
    const QImage blank = box.Image().copy();
    OutPutRange& e = Editor();
    e.SetDrawArea(&box);
    ASSERT_TRUE(e.BeginSetting(5, 0, 0));
    const OutPutRange::TrimRect r = e.Trim();
    const int32_t midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    const std::pair<int32_t, int32_t> points[] = {{r.left, r.top},    {r.right, r.top},
                                                  {r.right, r.bottom}, {r.left, r.bottom},
                                                  {midX, r.top},       {r.left, midY}};
    for (const auto& [x, y] : points)
        EXPECT_NE(box.Image().pixel(x, y), blank.pixel(x, y)) << x << "," << y << " not drawn";
    e.RedrawTrimRange();
    for (const auto& [x, y] : points)
        EXPECT_EQ(box.Image().pixel(x, y), blank.pixel(x, y)) << x << "," << y << " left behind";
    e.SetDrawArea(nullptr);
    View().DrawLinesMode = savedLines;
}

TEST_F(OutputRange, TheTrimRectangleStaysOverItsCornersWhileTheCameraIsDragged) {
    OutPutRange& e = Editor();
    const KxVec3 eye{1000, -3000, 1500}, dir{0, 1, -0.3f};
    Kxi_SetView(0, 0, &eye, &dir, 60, 0, 3000, "");
    ASSERT_TRUE(e.BeginSetting(5, 0, 0));
    ASSERT_EQ(e.mode(), 5);
    // A drag that goes nowhere fixes the world corners of a known rectangle.
    e.SetTrim({100, 80, 200, 160});
    ASSERT_TRUE(e.DragTrimRange_Begin(150, 120));
    ASSERT_TRUE(e.DragTrimRange_End(150, 120));
    const OutPutRange::TrimRect start = e.Trim();
    auto projected = [](const KxVec3& c) {
        float x = 0, y = 0;
        Kxi_GetPosInWindow(3, &c, &x, &y);
        return std::pair{int32_t(std::lrint(x)), int32_t(std::lrint(y))};
    };
    const int16_t saved = Shell().PerspectiveViewMode;
    struct Case {
        int16_t mode;
        const char* what;
    } cases[] = {{0, "move"}, {4, "zoom"}};
    for (const Case& c : cases) {
        Shell().PerspectiveViewMode = c.mode;
        Kxi_SetView(0, 0, &eye, &dir, 60, 0, 3000, "");
        VIW_MAIN::ReadDragStartView();
        View().PickedPoint = {1000, 0, 600};
        VIW_MAIN::DragNavigate(3, 240, 100, 200, 150, 200, 150);
        const OutPutRange::TrimRect moved = e.Trim();
        EXPECT_FALSE(moved.left == start.left && moved.top == start.top &&
                     moved.right == start.right && moved.bottom == start.bottom)
            << c.what << " left the rectangle in place";
        const auto [l, t] = projected(start.corner1);
        const auto [r, b] = projected(start.corner2);
        EXPECT_EQ(moved.left, l) << c.what;
        EXPECT_EQ(moved.top, t) << c.what;
        EXPECT_EQ(moved.right, r) << c.what;
        EXPECT_EQ(moved.bottom, b) << c.what;
        // Back at the press the camera is as it was, and so is the rectangle.
        VIW_MAIN::DragNavigate(3, 200, 150, 240, 100, 200, 150);
        EXPECT_NEAR(e.Trim().left, start.left, 1) << c.what;
        EXPECT_NEAR(e.Trim().top, start.top, 1) << c.what;
        EXPECT_NEAR(e.Trim().right, start.right, 1) << c.what;
        EXPECT_NEAR(e.Trim().bottom, start.bottom, 1) << c.what;
    }
    // Outside the trim step a camera drag leaves the rectangle alone.
    e.CancelSetting(0);
    const OutPutRange::TrimRect before = e.Trim();
    Shell().PerspectiveViewMode = 0;
    Kxi_SetView(0, 0, &eye, &dir, 60, 0, 3000, "");
    VIW_MAIN::ReadDragStartView();
    VIW_MAIN::DragNavigate(3, 240, 100, 200, 150, 200, 150);
    EXPECT_EQ(e.Trim().left, before.left);
    EXPECT_EQ(e.Trim().bottom, before.bottom);
    Shell().PerspectiveViewMode = saved;
}

// The rectangle comes back from its world corners on the nearest pixels: corners under
// (150.75, 120.75) and (250.25, 200.25) give (151, 121) and (250, 200).
TEST_F(OutputRange, TheRectangleFromItsCornersTakesTheNearestPixels) {
    OutPutRange& e = Editor();
    const KxVec3 eye{1000, -3000, 1500}, dir{0, 1, -0.3f};
    Kxi_SetView(0, 0, &eye, &dir, 60, 0, 3000, "");
    ASSERT_TRUE(e.BeginSetting(5, 0, 0));
    OutPutRange::TrimRect r{};
    Kxi_GetVirtualCoordinates(3, 150.75f, 120.75f, &r.corner1);
    Kxi_GetVirtualCoordinates(3, 250.25f, 200.25f, &r.corner2);
    float x = 0, y = 0;
    Kxi_GetPosInWindow(3, &r.corner1, &x, &y);
    ASSERT_NEAR(x, 150.75f, 0.01f) << "the engine gives the corner back where it was taken";
    e.SetTrim(r);
    e.UpdateSection(0, false);
    EXPECT_EQ(e.Trim().left, 151);
    EXPECT_EQ(e.Trim().top, 121);
    EXPECT_EQ(e.Trim().right, 250);
    EXPECT_EQ(e.Trim().bottom, 200);
}

TEST_F(OutputRange, SectionPointsByClickAndByDragThenTheViewStep) {
    OutPutRange& e = Editor();
    ASSERT_TRUE(e.BeginSetting(3, 0, 0));
    EXPECT_EQ(e.mode(), 3);
    EXPECT_EQ(e.status(), 1);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
    EXPECT_FALSE(e.CanGoNext(3));
    // A click (release within 7 pixels) places one point.
    EXPECT_TRUE(e.OnMouseDown(2, 1, 0, 40, 60));
    EXPECT_TRUE(e.OnMouseUp(2, 1, 0, 43, 62));
    EXPECT_EQ(e.SectionStatus(), 1);
    // A right-button release discards it.
    EXPECT_TRUE(e.OnMouseUp(2, 2, 0, 43, 62));
    EXPECT_EQ(e.SectionStatus(), 0);
    // A drag places the press point and the release point.
    EXPECT_TRUE(e.OnMouseDown(2, 1, 0, 40, 60));
    EXPECT_TRUE(e.OnMouseMove(2, 1, 0, 90, 60));
    EXPECT_TRUE(e.OnMouseUp(2, 1, 0, 120, 60));
    EXPECT_EQ(e.SectionStatus(), 2);
    // The third point completes the section: the view step follows at once.
    EXPECT_TRUE(e.OnMouseDown(2, 1, 0, 80, 20));
    EXPECT_EQ(e.SectionStatus(), 3);
    EXPECT_EQ(e.mode(), 4);
    EXPECT_EQ(e.status(), 2);
    EXPECT_TRUE(e.CanGoNext(3)) << "modes 4 and 5 can always go on";
    EXPECT_FLOAT_EQ(e.NearLine()[0].x, 40);
    EXPECT_FLOAT_EQ(e.NearLine()[1].x, 120);
    EXPECT_FLOAT_EQ(e.FarLine()[0].y, 20) << "the far line through the third point";
    EXPECT_EQ(Kxi_GetClippingMode(), 1) << "the camera looks through the section";
    // A press away from both lines is left to the main window.
    EXPECT_FALSE(e.OnMouseDown(2, 1, 0, 300, 300));
    // Cancel restores the camera's clipping and leaves the editor.
    e.CancelSetting(0);
    EXPECT_EQ(e.mode(), 0);
    EXPECT_FALSE(e.IsSectionActive());
}

// The view step looks at the section as an elevation: parallel projection as wide as the near
// line, the field-of-view menu showing it, and no undo step for the switch.
TEST_F(OutputRange, TheViewStepShowsTheSectionInParallelProjection) {
    OutPutRange& e = Editor();
    Kxi_SetProjectionMode(0, 0, 0);
    MainWindow::Menu(QStringLiteral("PerspectiveViewChange2"), 1).SetEnabled(true);
    const int32_t undo = Undo().UndoLevel();
    ASSERT_TRUE(e.BeginSetting(3, 0, 0));
    EXPECT_TRUE(e.OnMouseDown(2, 1, 0, 40, 60));
    EXPECT_TRUE(e.OnMouseMove(2, 1, 0, 90, 60));
    EXPECT_TRUE(e.OnMouseUp(2, 1, 0, 120, 60));
    EXPECT_TRUE(e.OnMouseDown(2, 1, 0, 80, 20));
    ASSERT_EQ(e.mode(), 4);
    EXPECT_EQ(Kxi_GetProjectionMode(0, 0), 1);
    float width = 0, height = 0;
    ASSERT_EQ(Kxi_GetViewExtent(0, 0, &width, &height), 0);
    ASSERT_TRUE(e.FixSectionLines());
    const KxVec3 a = e.NearWorld()[0], b = e.NearWorld()[1];
    EXPECT_NEAR(width, std::hypot(b.x - a.x, b.y - a.y), 0.01 * width) << "the near line's width";
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("FovyMenu")).Caption().contains(
        QStringLiteral("0.00°")));
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("PerspectiveViewChange2"), 1).Enabled());
    EXPECT_EQ(Undo().UndoLevel(), undo) << "no undo step of its own";
    e.CancelSetting(0);
    Kxi_SetProjectionMode(0, 0, 0);
}

// Section lines are taken only when both have their two points; a short line leaves the lines
// taken before, in pixels and in world points.
TEST_F(OutputRange, SectionLinesAreTakenOnlyWithTwoPointsEach) {
    OutPutRange& e = Editor();
    using P = clsSection::PanePoint;
    const std::vector<P> nearLine{{40, 60}, {120, 60}}, farLine{{40, 20}, {120, 20}};
    ASSERT_TRUE(e.TakeSectionPoints(nearLine, farLine));
    EXPECT_EQ(e.NearLine()[1].x, 120);
    EXPECT_EQ(e.FarLine()[0].y, 20);
    const KxVec3 world = e.NearWorld()[1];
    const std::vector<P> one{{10, 10}}, none{}, other{{0, 0}, {5, 5}};
    struct Case {
        const char* what;
        const std::vector<P>& nearPoints;
        const std::vector<P>& farPoints;
    } cases[] = {{"near line of one point", one, other},
                 {"far line of one point", other, one},
                 {"no near line", none, other}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(e.TakeSectionPoints(c.nearPoints, c.farPoints));
        EXPECT_EQ(e.NearLine()[0].x, 40);
        EXPECT_EQ(e.NearLine()[1].x, 120);
        EXPECT_EQ(e.FarLine()[1].y, 20);
        EXPECT_EQ(e.NearWorld()[1].x, world.x);
    }
}

// The section's lines are taken only once the user has placed them: an unfinished section leaves
// the lines taken before.
TEST_F(OutputRange, AnUnfinishedSectionGivesNoLines) {
    OutPutRange& e = Editor();
    using P = clsSection::PanePoint;
    const std::vector<P> nearLine{{40, 60}, {120, 60}}, farLine{{40, 20}, {120, 20}};
    ASSERT_TRUE(e.TakeSectionPoints(nearLine, farLine));
    ASSERT_TRUE(e.BeginSetting(3, 0, 0));
    const P clicks[] = {{10, 200}, {200, 200}};
    for (int placed = 0; placed <= 2; ++placed) {
        SCOPED_TRACE(placed);
        if (placed > 0) {
            const P& c = clicks[placed - 1];
            ASSERT_TRUE(e.OnMouseDown(2, 1, 0, c.x, c.y));
            ASSERT_TRUE(e.OnMouseUp(2, 1, 0, c.x, c.y));
        }
        ASSERT_EQ(e.SectionStatus(), placed);
        EXPECT_FALSE(e.FixSectionLines());
        EXPECT_EQ(e.NearLine()[0].x, 40);
        EXPECT_EQ(e.FarLine()[1].y, 20);
    }
    ASSERT_TRUE(e.OnMouseDown(2, 1, 0, 100, 150));
    ASSERT_EQ(e.SectionStatus(), 3);
    EXPECT_TRUE(e.FixSectionLines());
    EXPECT_EQ(e.NearLine()[0].x, 10);
    e.CancelSetting(0);
}

// An unfinished section is drawn onto the plan again after a pane redraw while the program draws
// the lines; a line drawing mode other than the program's or the engine's draws nothing there,
// quick or not. (The engine's mode draws into the engine's diagrams, not the picture.)
TEST_F(OutputRange, AnUnfinishedSectionIsRedrawnByTheLineDrawingMode) {
    const int32_t savedLines = View().DrawLinesMode;
    OutPutRange& e = Editor();
    ASSERT_TRUE(e.BeginSetting(3, 0, 0));
    for (const float x : {10.0f, 200.0f}) {
        ASSERT_TRUE(e.OnMouseDown(2, 1, 0, x, 50));
        ASSERT_TRUE(e.OnMouseUp(2, 1, 0, x, 50));
    }
    ASSERT_EQ(e.SectionStatus(), 2);
    struct Case {
        int32_t linesMode;
        bool quick, drawn;
    } cases[] = {{0, false, true}, {0, true, true}, {2, true, false}, {2, false, false}};
    for (const Case& c : cases) {
        View().DrawLinesMode = c.linesMode;
        PictureBox box;
        box.resize(300, 200);
        box.Cls();
        const QRgb blank = box.Image().pixel(100, 50);
        e.RedrawSection(&box, c.quick);
        EXPECT_EQ(box.Image().pixel(100, 50) != blank, c.drawn) << c.linesMode << " " << c.quick;
    }
    View().DrawLinesMode = savedLines;
    e.CancelSetting(0);
}

// The view knows the editor only through its own questions: the step and status it reports,
// no motion picked while the editor runs, the perspective pane's press going to the trim
// rectangle; a reset ends all of it.
TEST_F(OutputRange, TheViewFollowsTheEditorsStepUntilAResetEndsIt) {
    int16_t mode = -1, status = -1;
    EXPECT_FALSE(MainWindow::OutputRangeState(mode, status));
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(status, 0);
    QW_UICTL::SetCommandMode(CommandMode::Select);
    ASSERT_TRUE(Editor().BeginSetting(5, 2, 0));
    Editor().SetTrim({100, 100, 200, 200});
    EXPECT_TRUE(MainWindow::OutputRangeState(mode, status));
    EXPECT_EQ(mode, 5);
    EXPECT_EQ(status, Editor().status());
    int32_t part = -5;
    EXPECT_EQ(MainWindow::PickupActionParts(3, 150, 150, part), 0);
    EXPECT_TRUE(view::Tools().TakeEvent(view::PanePhase::Press, 3, 1, 0, 150, 150));
    EXPECT_TRUE(Editor().DragMode()) << "the press inside the rectangle starts its drag";
    EXPECT_TRUE(view::Tools().TakeEvent(view::PanePhase::Release, 3, 1, 0, 150, 150));
    EXPECT_FALSE(Editor().DragMode());

    MainWindow::OutputRange_Reset();
    EXPECT_FALSE(MainWindow::OutputRangeState(mode, status));
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(Editor().mode(), 0);
}

// A new model resets the editor; the main window's own section view stays as it was.
TEST_F(OutputRange, AResetLeavesTheMainWindowsSectionView) {
    Kxi_SetClippingMode(1);
    Kxi_SetFixedNearClip(1500);
    View().m_SectionView = true;
    MainWindow::OutputRange_Reset();
    EXPECT_TRUE(View().m_SectionView);
    EXPECT_EQ(Kxi_GetClippingMode(), 1);
    EXPECT_EQ(Editor().mode(), 0);
    MainWindow::SectionModeMenu_PostProc();
}

// The register step's preview is drawn under the hourglass, and the pointer is back for the
// register page.
TEST_F(OutputRange, TheRegisterStepDrawsItsPreviewUnderTheHourglass) {
    struct PointerAtDraw : view::ViewEngine {
        int32_t OutputRenderingImageToFile(int32_t pane, const std::string& path) override {
            if (pane == 3)
                shapes.push_back(MainWindowForm::Instance().cursor().shape());
            return ViewEngine::OutputRenderingImageToFile(pane, path);
        }
        std::vector<Qt::CursorShape> shapes;
    } engine;
    view::ScopedViewEngine use(engine);
    Qt::CursorShape atPage = Qt::BusyCursor;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        atPage = MainWindowForm::Instance().cursor().shape();
        static_cast<OutputRangeForm&>(d).CancelCmd(2).click();
        return 0;
    });
    EXPECT_FALSE(Editor().BeginSetting(6, 3, 0));
    ASSERT_FALSE(engine.shapes.empty()) << "the preview was written";
    for (Qt::CursorShape s : engine.shapes)
        EXPECT_EQ(s, Qt::WaitCursor);
    EXPECT_EQ(atPage, Qt::ArrowCursor);
}

TEST_F(OutputRange, TheMenuEntryRunsListGuideAndBack) {
    const int32_t clip = Kxi_GetClippingMode();
    // The list's New first, then its Cancel when the guide's Cancel brings it back.
    int lists = 0;
    RunTheMenuEntry(lists);
    ui::ScopedModalRunner runner(NewThenClose(lists));
    OutPutRange& e = Editor();
    EXPECT_EQ(e.mode(), 3);
    ASSERT_TRUE(OutputGuideForm::m_bActive());
    EXPECT_EQ(OutputGuideForm::InstanceIfLoaded()->Step(), 0);
    EXPECT_EQ(OutputGuideForm::InstanceIfLoaded()->windowTitle(), QStringLiteral("出力範囲登録"));
    {
        // Declining the question keeps the guide.
        platform::ScopedMessageBoxResponder no(
            [](const platform::MessageBoxRequest&) { return platform::IDNO; });
        OutputGuideForm::InstanceIfLoaded()->CancelCmd_Click();
        EXPECT_TRUE(OutputGuideForm::m_bActive());
    }
    QString asked;
    platform::ScopedMessageBoxResponder yes([&](const platform::MessageBoxRequest& r) {
        asked = QString::fromStdString(r.text);
        return platform::IDYES;
    });
    OutputGuideForm::InstanceIfLoaded()->CancelCmd_Click();
    QApplication::processEvents();
    EXPECT_EQ(asked, QStringLiteral("キャンセルしますか？"));
    EXPECT_EQ(lists, 2);
    EXPECT_FALSE(OutputGuideForm::m_bActive());
    EXPECT_EQ(e.mode(), 0);
    EXPECT_EQ(Kxi_GetClippingMode(), clip);
}

// The guide's close box asks as its Cancel does: declined, the guide and the step stay; agreed,
// the guide closes and the editor goes back to the range list.
TEST_F(OutputRange, TheGuidesCloseBoxAsksBeforeItCancels) {
    int lists = 0;
    RunTheMenuEntry(lists);
    ui::ScopedModalRunner runner(NewThenClose(lists));
    OutPutRange& e = Editor();
    ASSERT_TRUE(OutputGuideForm::m_bActive());
    const int listsBefore = lists;
    struct Case {
        int answer;
        bool guideStays;
    } cases[] = {{platform::IDNO, true}, {platform::IDYES, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        QString asked;
        platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
            asked = QString::fromStdString(r.text);
            return c.answer;
        });
        OutputGuideForm* g = OutputGuideForm::InstanceIfLoaded();
        ASSERT_NE(g, nullptr);
        g->close();
        QApplication::processEvents();
        EXPECT_EQ(asked, QStringLiteral("キャンセルしますか？"));
        EXPECT_EQ(OutputGuideForm::m_bActive(), c.guideStays);
        if (c.guideStays) {
            EXPECT_EQ(e.mode(), 3);
            EXPECT_EQ(lists, listsBefore);
        } else {
            EXPECT_EQ(e.mode(), 0);
            EXPECT_EQ(lists, listsBefore + 1) << "back to the range list";
        }
    }
}

// The guide's four buttons take 9 x twips per pixel / 15 points, so that on large fonts their
// texts keep to the buttons' fixed pixels: 9 at 96 dpi, 7 at 120, 6 at 144.
TEST_F(OutputRange, TheGuidesButtonTextsKeepTheirPixelsOnLargeFonts) {
    const struct {
        double dpi;
        int points;
    } displays[] = {{96, 9}, {120, 7}, {144, 6}};
    for (const auto& d : displays) {
        rt::ScopedScreenInfo screen(rt::ScreenInfo::AtDpi(d.dpi, {1280, 1024}));
        int lists = 0;
        RunTheMenuEntry(lists);
        OutputGuideForm* g = OutputGuideForm::InstanceIfLoaded();
        ASSERT_NE(g, nullptr) << d.dpi;
        for (QPushButton* b : {g->NextCmd, g->BackCmd, g->RedoCmd, g->CancelCmd})
            EXPECT_EQ(b->font().pointSize(), d.points) << d.dpi << " " << b->text().toStdString();
        OutputGuideForm::OnCancel(false, 0);
        Editor().Reset(false);
    }
}

// The guide stands in the perspective pane's top right corner below its view bar: over the
// model, not over the bar's buttons, and not past the pane's edge.
TEST_F(OutputRange, TheGuideStandsInsideThePerspectivePaneBelowItsBar) {
    int lists = 0;
    ui::ScopedModalRunner runner(NewThenClose(lists));
    MainWindow::Kxb_ExecOutputRange(2);
    OutputGuideForm* g = OutputGuideForm::InstanceIfLoaded();
    ASSERT_NE(g, nullptr);
    QApplication::processEvents();
    PictureBox* pane = view::Pane(3);
    ASSERT_NE(pane, nullptr);
    const QRect paneOnScreen(pane->mapToGlobal(QPoint(0, 0)), pane->size());
    const auto& bar = MainWindow::Controls().ViewBar(3);
    const QRect barOnScreen(bar.mapToGlobal(QPoint(0, 0)), bar.size());
    const QRect guide = g->frameGeometry();
    EXPECT_GT(guide.top(), barOnScreen.bottom()) << "below the perspective's view bar";
    EXPECT_FALSE(guide.intersects(barOnScreen));
    EXPECT_LE(guide.right(), paneOnScreen.right() + 1) << "not past the pane's right edge";
    EXPECT_GE(guide.left(), paneOnScreen.left());
    EXPECT_GT(guide.top(), paneOnScreen.top());
    const int frame = g->frameGeometry().width() - g->width();
    EXPECT_EQ(guide.top(),
              paneOnScreen.top() + MainWindow::Controls().ViewBar(7).height() + frame + 1);
}

TEST_F(OutputRange, TheGuidesRedoSmallFormAndBackToTheList) {
    UseBuildPictures();
    int lists = 0;
    ui::ScopedModalRunner runner(NewThenClose(lists));
    MainWindow::Kxb_ExecOutputRange(2);
    OutputGuideForm* g = OutputGuideForm::InstanceIfLoaded();
    ASSERT_NE(g, nullptr);
    // The first step's picture, from the program folder.
    EXPECT_EQ(g->GuideImage->pixmap().size(), QSize(157, 202));
    EXPECT_EQ(g->BackCmd->text(), QStringLiteral("<戻る"));
    EXPECT_EQ(g->RedoCmd->text(), QStringLiteral("断面再入力"));
    EXPECT_FALSE(g->NextCmd->isEnabled()) << "the section is not set yet";
    EXPECT_TRUE(g->RedoCmd->isEnabled());
    // Redo starts a new section and keeps the guide open.
    g->RedoCmd_Click();
    EXPECT_TRUE(OutputGuideForm::m_bActive());
    EXPECT_EQ(Editor().mode(), 3);
    // The small form and back.
    g->MiniButton_Click();
    EXPECT_EQ(g->GuideImage->height(), 25);
    EXPECT_EQ(g->ButtonBasePicture->y(), 42);
    g->MiniButton_Click();
    EXPECT_EQ(g->GuideImage->height(), 202);
    EXPECT_EQ(g->ButtonBasePicture->y(), 215);
    // Back at the first step returns to the list without a question.
    g->BackCmd_Click();
    QApplication::processEvents();
    EXPECT_EQ(lists, 2);
    EXPECT_FALSE(OutputGuideForm::m_bActive());
    EXPECT_EQ(Editor().mode(), 0);
}

// In the trim step the pane's navigation pointer comes back once the mouse leaves the
// rectangle: the trim pointer shown over it does not stay behind as the window's own.
TEST_F(OutputRange, TheNavigationPointerComesBackOffTheTrimRectangle) {
    OutPutRange& e = Editor();
    PictureBox* pane = nullptr;
    ASSERT_NO_FATAL_FAILURE(TrimStepWithTheCameraTools(pane));
    e.SetTrim({10, 10, 50, 50});
    auto move = [pane](QPointF at) {
        QMouseEvent m(QEvent::MouseMove, at, pane->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(pane, &m);
    };
    QCursor navigation, trim;
    ASSERT_TRUE(QW_MAIN::LoadCursorFile(Shell().PersCursorFile, navigation));
    const QPointF off(pane->width() - 5, pane->height() - 5);
    move(off);
    EXPECT_EQ(pane->cursor().pixmap().toImage(), navigation.pixmap().toImage());
    move(QPointF(30, 30)); // inside: the move pointer
    EXPECT_EQ(e.TrimCursorKind(), 1);
    EXPECT_NE(pane->cursor().pixmap().toImage(), navigation.pixmap().toImage());
    move(off);
    EXPECT_EQ(e.TrimCursorKind(), 0);
    EXPECT_TRUE(pane->testAttribute(Qt::WA_SetCursor)) << "the default pointer stayed";
    EXPECT_EQ(pane->cursor().pixmap().toImage(), navigation.pixmap().toImage());
}

// Over the trim rectangle the editor's pointer stays, whether a button is held (the camera
// dragged across it) or not: the pane does not put its navigation pointer back over it.
TEST_F(OutputRange, TheTrimPointerStaysOverTheRectangleWithOrWithoutAButtonHeld) {
    OutPutRange& e = Editor();
    PictureBox* pane = nullptr;
    ASSERT_NO_FATAL_FAILURE(TrimStepWithTheCameraTools(pane));
    QCursor navigation;
    ASSERT_TRUE(QW_MAIN::LoadCursorFile(Shell().PersCursorFile, navigation));
    auto send = [pane](QEvent::Type type, QPointF at, Qt::MouseButton button,
                       Qt::MouseButtons held) {
        QMouseEvent m(type, at, pane->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(pane, &m);
    };
    const QPointF off(pane->width() - 5, pane->height() - 5), inside(30, 30);
    struct {
        const char* what;
        Qt::MouseButton button;
    } cases[] = {{"no button", Qt::NoButton}, {"the left button held", Qt::LeftButton}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        e.SetTrim({10, 10, 50, 50});
        send(QEvent::MouseMove, off, Qt::NoButton, Qt::NoButton);
        ASSERT_EQ(pane->cursor().pixmap().toImage(), navigation.pixmap().toImage());
        if (c.button != Qt::NoButton)
            send(QEvent::MouseButtonPress, off, c.button, c.button);
        send(QEvent::MouseMove, inside, Qt::NoButton, c.button);
        EXPECT_EQ(e.TrimCursorKind(), 1);
        EXPECT_NE(pane->cursor().pixmap().toImage(), navigation.pixmap().toImage());
        // Pointing is not taking: the move stays the pane's (its rubber lines follow it).
        EXPECT_FALSE(MainWindow::OutputRangeTakesEvent(1, 3, 0, 0, 30, 30));
        if (c.button != Qt::NoButton)
            send(QEvent::MouseButtonRelease, inside, c.button, Qt::NoButton);
        EXPECT_EQ(View().MouseDragState, 0);
    }
}

// The main window's hooks while the editor runs from the menu entry with its step guide: the
// section-point mode is reported, a plan press goes to the editor, leaving asks first, and the
// pick of parts with motions is off; the same pick finds the part once the editor has ended,
// and a part without motions is never found.
class OutputRangeHooks : public OutputRange {
protected:
    // A part of one wide, flat box under the level part, in the plan pane's middle whatever the
    // engine's own box measures; with two motion keys when asked.
    static int32_t FlatPart(bool withMotions) {
        const int32_t part = Kxi_CreateChildParts(CurrentSelection().LevelPart);
        const int32_t model = Kxi_CreateModel();
        Kxi_AddModel(part, model);
        const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
        const KxVec3 zero{0, 0, 0}, unit{1, 1, 1};
        Kxi_SetShapeOffset(model, shape, &zero, &zero, &unit);
        KxVec3 lo{}, hi{};
        Kxi_GetShapeBoundary(model, shape, 0, &lo);
        Kxi_GetShapeBoundary(model, shape, 1, &hi);
        const KxVec3 size{200000 / (hi.x - lo.x), 200000 / (hi.y - lo.y), 100 / (hi.z - lo.z)};
        KxVec3 centre{};
        Kxi_GetVirtualCoordinates(2, PlanMiddle().x(), PlanMiddle().y(), &centre);
        const KxVec3 at{centre.x - (lo.x + hi.x) / 2 * size.x,
                        centre.y - (lo.y + hi.y) / 2 * size.y, -lo.z * size.z};
        Kxi_SetShapeOffset(model, shape, &at, &zero, &size);
        if (withMotions) {
            Kxi_CreateNewAction(model);
            Kxi_SetActionNum(model, 2);
            const KxVec3 moved{1000, 0, 0};
            Kxi_SetActionOffset(model, 0, 0, &zero, &zero, &unit);
            Kxi_SetActionOffset(model, 1, 2, &moved, &zero, &unit);
        }
        return part;
    }
    static QPointF PlanMiddle() { return {view::PaneWidth(2) / 2.0, view::PaneHeight(2) / 2.0}; }
    static int16_t PickAtPlanMiddle(int32_t& found) {
        return MainWindow::PickupActionParts(2, float(PlanMiddle().x()), float(PlanMiddle().y()),
                                             found);
    }
};

TEST_F(OutputRangeHooks, TheRunningEditorTakesThePlanAsksBeforeLeavingAndStopsThePick) {
    const int32_t still = FlatPart(false);
    int32_t found = -5;
    EXPECT_EQ(PickAtPlanMiddle(found), 0) << "a part without motions is no pick";
    EXPECT_EQ(found, -5);
    Kxi_DeleteParts(still);
    const int32_t door = FlatPart(true);
    ASSERT_EQ(PickAtPlanMiddle(found), 1) << "the part with motions under the plan's middle";
    EXPECT_EQ(found, door);

    int lists = 0;
    RunTheMenuEntry(lists);
    ASSERT_TRUE(OutputGuideForm::m_bActive());
    ASSERT_EQ(Editor().mode(), 3);
    EXPECT_TRUE(MainWindow::OutputRange_IsSectionPointSettingMode());
    found = -5;
    EXPECT_EQ(PickAtPlanMiddle(found), 0) << "no pick while the editor runs";
    EXPECT_EQ(found, -5);
    // A click on the plan is the editor's first section point, not the window's.
    EXPECT_TRUE(MainWindow::OutputRangeTakesEvent(0, 2, 1, 0, 40, 60));
    EXPECT_TRUE(MainWindow::OutputRangeTakesEvent(2, 2, 1, 0, 41, 60));
    EXPECT_EQ(Editor().SectionStatus(), 1);
    EXPECT_TRUE(MainWindow::OutputRange_IsSectionPointSettingMode());

    struct Answer {
        int32_t button;
        bool leave;
    } answers[] = {{platform::IDNO, false}, {platform::IDYES, true}};
    for (const Answer& a : answers) {
        std::vector<platform::MessageBoxRequest> boxes;
        platform::ScopedMessageBoxResponder respond([&](const platform::MessageBoxRequest& r) {
            boxes.push_back(r);
            return a.button;
        });
        int16_t asked = 0;
        EXPECT_EQ(MainWindow::ConfirmCancelOutputRange(QStringLiteral("メインメニュー"), asked),
                  a.leave);
        EXPECT_NE(asked, 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(
            QString::fromStdString(boxes[0].text),
            QStringLiteral("「出力範囲を登録」を終了しなければ、\rメインメニューには戻れません。"
                           "\r\r現在の登録作業をキャンセルしますか？"));
        EXPECT_EQ(boxes[0].style & 0xFF, 4 + 32) << "Yes and No with the question icon";
        EXPECT_EQ(QString::fromStdString(boxes[0].title), Shell().AppProductName);
    }
    // The question only asks: the registration goes on until the caller ends it.
    EXPECT_TRUE(OutputGuideForm::m_bActive());
    EXPECT_EQ(Editor().mode(), 3);

    Editor().Reset(false);
    found = -5;
    EXPECT_EQ(PickAtPlanMiddle(found), 1) << "the pick comes back with the editor ended";
    EXPECT_EQ(found, door);
    EXPECT_FALSE(MainWindow::OutputRangeTakesEvent(0, 2, 1, 0, 40, 60));
}

} // namespace
