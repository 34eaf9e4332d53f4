// Shape creation by a drag in the plan and elevation panes: the shape each drag makes, the
// square rule, the status texts, and the creation settings and placement base in the registry.
#include "../documents/DocsFixture.h"
#include "CreationSettings.h"

#include "parts/CurrentSelection.h"
#include "parts/PartsState.h"
#include "parts/PRT_ALOC.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/Mdl_Forms.h"
#include "shapes/Mdl_ShapeForm.h"
#include "shapes/ShapesState.h"
#include "shell/DBG_UTIL.h"
#include "shell/LogStream.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/MainWindow_menus.h"
#include "ui/UiState.h"
#include "shell/UndoInfo.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "view/MainWindow_mouse.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <QApplication>
#include <QPushButton>
#include <QDir>
#include <QTemporaryDir>
#include <tlos/acp.h>
#include "shell/qw_main/app_log.h"
#include <QFile>

#include <kx3d/kx3d.h>

#include <cmath>
#include <map>

using namespace tessaline;
using namespace tessaline::testing_docs;
using QW_UTIL::Vector3D;

namespace {

class Creation : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        CurrentSelection().BasePosition = {};
        CurrentSelection().BaseSides = {{1, -1, 1}};
        testing_shapes::UseStartCreationSettings();
        Shell().UnitFormat = QStringLiteral("####0.0");
    }
    struct Box {
        KxVec3 lo{}, hi{};
        float dx() const { return hi.x - lo.x; }
        float dy() const { return hi.y - lo.y; }
        float dz() const { return hi.z - lo.z; }
    };
    static Box Bounds() {
        const auto& s = CurrentSelection();
        Box b;
        Kxi_GetShapeBoundary(s.ShapeModel, s.ShapeNumber, 0, &b.lo);
        Kxi_GetShapeBoundary(s.ShapeModel, s.ShapeNumber, 1, &b.hi);
        return b;
    }
    // A 400 by 300 perspective over the X-Y work plane, its eye 1500 up looking down at 45°.
    static void LookDownOnTheFloor() {
        Kxi_SetScreenSize(3, 400, 300);
        CurrentSelection().PerspectivePlane = 0;
        const KxVec3 eye{0, -5000, 1500}, down{0, 1, -1};
        Kxi_SetView(0, 0, &eye, &down, 60, 0, 3000, "現在の視点");
    }
    // Starts the creation of the menu item and finishes a drag between two world points.
    static void DragCreate(int16_t item, int16_t pane, Vector3D from, Vector3D to) {
        MainWindow::ModelCreate_Click(item);
        PRT_ALOC::ClearSelection();
        Shapes().CreatePane = pane;
        Shapes().DragVertex[0] = from;
        Shapes().DragVertex[1] = to;
        MDL_MAIN::CreateShapeInPane(pane);
    }
};

constexpr float kTol = 0.5f;

TEST_F(Creation, ADragMakesTheShapeOfItsExtentOnThePlacementBase) {
    struct Case {
        const char* what;
        int16_t item, pane, heightRule;
        Vector3D from, to;
        std::array<int16_t, 3> sides;
        float dx, dy, dz;
        // The face that lies on its base plane: axis and whether it is the minimum.
        int baseAxis;
        bool onMinimum;
    };
    const Case cases[] = {
        {"box plan, longer side", 4, 2, 2, {0, 0, 0}, {2000, 1000, 0}, {1, -1, 1}, 2000, 1000, 2000, 2, true},
        {"box plan, shorter side", 4, 2, 3, {0, 0, 0}, {2000, 1000, 0}, {1, -1, 1}, 2000, 1000, 1000, 2, true},
        {"box plan, mean", 4, 2, 4, {2000, 1000, 0}, {0, 0, 0}, {1, -1, 1}, 2000, 1000, 1500, 2, true},
        {"box plan, fixed height", 4, 2, 0, {0, 0, 0}, {2000, 1000, 0}, {1, -1, 1}, 2000, 1000, 1000, 2, true},
        {"box plan, wall height", 4, 2, 1, {0, 0, 0}, {2000, 1000, 0}, {1, -1, 1}, 2000, 1000, 2700, 2, true},
        {"box plan, below the base", 4, 2, 4, {0, 0, 0}, {2000, 1000, 0}, {1, -1, -1}, 2000, 1000, 1500, 2, false},
        {"box front, in front", 4, 0, 4, {0, 0, 0}, {2000, 0, 1000}, {1, -1, 1}, 2000, 1500, 1000, 1, false},
        {"box front, behind", 4, 0, 4, {0, 0, 0}, {2000, 0, 1000}, {1, 1, 1}, 2000, 1500, 1000, 1, true},
        {"box side, right", 4, 1, 4, {0, 0, 0}, {0, 3000, 1000}, {1, -1, 1}, 2000, 3000, 1000, 0, true},
        {"box side, left", 4, 1, 4, {0, 0, 0}, {0, 3000, 1000}, {-1, -1, 1}, 2000, 3000, 1000, 0, false},
        {"wall plan, downwards", 1, 2, 4, {0, 0, 0}, {0, -3000, 0}, {1, -1, 1}, 100, 3000, 2700, 2, true},
        // A wall drawn in an elevation lies with its height into the pane.
        {"wall front, upright line", 1, 0, 4, {0, 0, 0}, {0, 0, 1500}, {1, -1, 1}, 100, 2700, 1500, 1, false},
        {"floor plan", 0, 2, 2, {0, 0, 0}, {4000, 3000, 0}, {1, -1, 1}, 4000, 3000, 100, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shapes().ModelDefaultHeightSW = c.heightRule;
        CurrentSelection().BaseSides = c.sides;
        CurrentSelection().BasePosition = {-500, 250, 100};
        // The drag lies in the pane's plane; its depth coordinate does not count.
        DragCreate(c.item, c.pane, c.from, c.to);
        ASSERT_TRUE(CurrentSelection().HasShape());
        const Box b = Bounds();
        EXPECT_NEAR(b.dx(), c.dx, kTol);
        EXPECT_NEAR(b.dy(), c.dy, kTol);
        EXPECT_NEAR(b.dz(), c.dz, kTol);
        const float base[3] = {-500, 250, 100};
        const float lo[3] = {b.lo.x, b.lo.y, b.lo.z}, hi[3] = {b.hi.x, b.hi.y, b.hi.z};
        EXPECT_NEAR(c.onMinimum ? lo[c.baseAxis] : hi[c.baseAxis], base[c.baseAxis], kTol);
        // Centred on the drag on the pane's two axes.
        for (int axis = 0; axis < 3; ++axis) {
            if (axis == c.baseAxis)
                continue;
            auto at = [axis](const Vector3D& v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
            const float mid = (at(c.from) + at(c.to)) / 2;
            EXPECT_NEAR((lo[axis] + hi[axis]) / 2, mid, kTol) << "axis " << axis;
        }
        EXPECT_EQ(CurrentSelection().NewShape, 1);
        EXPECT_EQ(Shell().EditFlag, 1);
    }
    // The floor or ceiling is an engine box with its own name.
    char name[256] = {};
    Kxi_GetShapeName(CurrentSelection().ShapeModel, CurrentSelection().ShapeNumber, name);
    EXPECT_STREQ(name, "床／天井");
    EXPECT_EQ(Kxi_GetShapeType(CurrentSelection().ShapeModel, CurrentSelection().ShapeNumber), 2);
}

TEST_F(Creation, AWallAngleFollowsTheDragAndADegenerateBoxIsCancelled) {
    DragCreate(1, 2, {0, 0, 0}, {0, -3000, 0});
    KxVec3 p{}, r{}, s{};
    Kxi_GetShapeOffset(CurrentSelection().ShapeModel, CurrentSelection().ShapeNumber, &p, &r, &s);
    EXPECT_NEAR(r.z, -90, 1e-3);
    EXPECT_NEAR(s.x, 3000, kTol);
    EXPECT_NEAR(s.y, 100, kTol);
    EXPECT_NEAR(s.z, 2700, kTol);

    // A box dragged as a line in an elevation: nothing is made, the creation goes on.
    const int32_t model = Kxi_GetPartsModelIndex(CurrentSelection().LevelPart);
    const int32_t before = Kxi_GetShapeNum(model);
    DragCreate(4, 0, {0, 0, 0}, {0, 0, 1500});
    EXPECT_FALSE(CurrentSelection().HasShape());
    EXPECT_EQ(Kxi_GetShapeNum(model), before);
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeSelected);
    EXPECT_EQ(Shapes().CreateStep, 0);
}

// A release whose drag makes no shape (a line where the kind needs an area, or no part to put it
// in) leaves the undo list as it was: no empty step to undo, the step undone before can still be
// done again, and the model is not marked changed; the creation goes on for the next drag.
TEST_F(Creation, AReleaseThatMakesNothingLeavesNoUndoStep) {
    const struct {
        const char* what;
        int16_t item, pane;
        Vector3D from, to;
    } cases[] = {
        {"box as a line in the plan", 4, 2, {0, 0, 0}, {2000, 0, 0}},
        {"floor as a line in the front", 0, 0, {0, 0, 0}, {0, 0, 1500}},
        {"cylinder as a line in the side", 5, 1, {0, 0, 0}, {0, 1200, 0}},
    };
    auto release = [](int16_t item, int16_t pane, Vector3D from, Vector3D to) {
        MainWindow::ModelCreate_Click(item);
        Shapes().CreatePane = pane;
        Shapes().DragVertex[0] = from;
        Shapes().DragVertex[1] = to;
        Shapes().DragLineType = 1;
        Shapes().CreateStep = 1;
        MDL_MAIN::CreationMouseUp(pane, true);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A box made and taken back: its step waits to be done again.
        release(4, 2, {0, 0, 0}, {2000, 1000, 0});
        ASSERT_TRUE(CurrentSelection().HasShape());
        Undo().Undo(1);
        const int32_t undo = Undo().UndoLevel(), redo = Undo().RedoLevel();
        ASSERT_GE(redo, 1);
        Shell().EditFlag = 0;
        PRT_ALOC::ClearSelection();
        const int32_t model = Kxi_GetPartsModelIndex(CurrentSelection().LevelPart);
        const int32_t shapes = model < 0 ? 0 : Kxi_GetShapeNum(model);

        release(c.item, c.pane, c.from, c.to);
        EXPECT_FALSE(CurrentSelection().HasShape());
        EXPECT_EQ(model < 0 ? 0 : Kxi_GetShapeNum(model), shapes);
        EXPECT_EQ(Undo().UndoLevel(), undo) << "an empty step was left to undo";
        EXPECT_EQ(Undo().RedoLevel(), redo) << "the step undone before was lost";
        EXPECT_EQ(Shell().EditFlag, 0) << "the model was marked changed";
        EXPECT_FALSE(Undo().InRecording());
        EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing) << "the creation goes on";
        MainWindow::Mai_CancelModelCreate(true);
    }
}

TEST_F(Creation, TheSizeRuleAndTheSquareRule) {
    // The size scale reorders the points and gives the wall its angle.
    Shapes().CreateModelType = 9;
    Shapes().CreatePane = 2;
    struct Angle {
        float p1, q1, angle;
    };
    for (const Angle a : {Angle{100, 0, 0}, Angle{0, 100, 90}, Angle{0, -100, -90},
                          Angle{-100, 0, 180}, Angle{-100, -100, 225}, Angle{100, -100, -45}}) {
        float p0 = 0, q0 = 0, p1 = a.p1, q1 = a.q1;
        EXPECT_NEAR(MDL_MAIN::GetDragSizeScale(p0, q0, p1, q1, 1, 1, 1).angle, a.angle, 1e-3)
            << a.p1 << "," << a.q1;
    }
    Shapes().CreateModelType = 2;
    float p0 = 30, q0 = 40, p1 = 10, q1 = 0;
    const auto f = MDL_MAIN::GetDragSizeScale(p0, q0, p1, q1, 10, 20, 5);
    EXPECT_EQ(p0, 10);
    EXPECT_EQ(p1, 30);
    EXPECT_EQ(q0, 0);
    EXPECT_EQ(q1, 40);
    EXPECT_FLOAT_EQ(f.fx, 2);
    EXPECT_FLOAT_EQ(f.fy, 2);
    EXPECT_FLOAT_EQ(f.fz, 6); // the mean side, 30

    struct Square {
        int16_t pane;
        Vector3D end, squared;
    };
    const Square squares[] = {
        {1, {0, 3000, 1000}, {0, 3000, 3000}},   // side: y and z, the shorter side grows
        {1, {0, -1000, 3000}, {0, -3000, 3000}}, // keeps the drag's direction
        {2, {1000, -3000, 0}, {3000, -3000, 0}},
        {0, {0, 0, -1000}, {-1000, 0, -1000}}, // a zero difference counts as negative
    };
    for (const Square& s : squares) {
        Vector3D start{}, end = s.end;
        MDL_MAIN::SquareDragRect(s.pane, start, end);
        EXPECT_EQ(end, s.squared) << s.pane;
    }
}

TEST_F(Creation, TheStatusTextShowsTheExtentInTheDisplayUnit) {
    EXPECT_EQ(MDL_MAIN::DragStatusText(2, {0, 0, 0}, {1500, 2000, 0}),
              u"座標X･Y=(1500.0, 2000.0)：距離1500.0mm×2000.0mm：面積3.0㎡(約0.9坪)：対角線約2500.0mm"_qs);
    Kxi_SetUnit(2);
    Shell().UnitFormat = QStringLiteral("####0.0000");
    EXPECT_EQ(MDL_MAIN::DragStatusText(2, {0, 0, 0}, {1.5f, 2, 0}),
              u"座標X･Y=(1.5000, 2.0000)：距離1.5000m×2.0000m：面積3.0000㎡(約0.9091坪)：対角線約2.5000m"_qs);
    EXPECT_TRUE(MDL_MAIN::DragStatusText(1, {0, 0, 0}, {0, 1, 2}).startsWith(u"座標Y･Z=(1.0000, 2.0000)"_qs));
    Kxi_SetUnit(0);
}

// The band of a plan or elevation drag, from the window points of its start and end.
TEST_F(Creation, TheBandFollowsTheOutlineKindInWindowPoints) {
    using P = MDL_MAIN::WindowPoint;
    struct Case {
        const char* what;
        int16_t dragType, pane;
        P from, to;
        int16_t lineType;
        std::vector<P> points;
        float radius = 0, aspect = 1; // the ellipse's values
        int16_t count = 0;            // the polygon's points
    } cases[] = {
        {"rectangle", 1, 2, {10, 40}, {30, 20}, 1, {{10, 40}, {30, 20}}},
        // A centre at a half pixel goes to the even pixel on each axis.
        {"ellipse, odd sums", 2, 2, {0, 0}, {7, 3}, 2, {{4, 2}}, 3.5f, 3.0f / 7},
        {"ellipse, other halves", 2, 2, {1, 1}, {6, 4}, 2, {{4, 2}}, 2.5f, 3.0f / 5},
        {"ellipse taller than wide", 2, 2, {0, 0}, {2, 8}, 2, {{1, 4}}, 4, 4},
        {"flat ellipse is a line", 2, 2, {0, 5}, {8, 5}, 0, {{0, 5}, {8, 5}}},
        {"square polygon, plan", 3, 2, {0, 0}, {10, 6}, 3, {{10, 3}, {5, 6}, {0, 3}, {5, 0}}, 0, 1, 4},
        {"square polygon, side turned a quarter", 3, 1, {0, 0}, {10, 6}, 3,
         {{5, 6}, {0, 3}, {5, 0}, {10, 3}}, 0, 1, 4},
        {"wall of no length", 0, 2, {5, 5}, {5, 5}, -1, {}},
        {"wall thinner than a pixel is a line", 0, 2, {0, 0}, {20, 0}, 3,
         {{0, 0}, {20, 0}, {20, 0}, {0, 0}}, 0, 1, 2},
    };
    const float thickness = Shapes().WallDefaultThickness;
    Shapes().WallDefaultThickness = 0;
    Shapes().CreateDivision = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shapes().CreateDragType = c.dragType;
        Shapes().DragWindowX = {c.from.x, c.to.x};
        Shapes().DragWindowY = {c.from.y, c.to.y};
        Shapes().DragValue = {0, 1};
        MDL_MAIN::BuildDragBand(c.pane);
        EXPECT_EQ(Shapes().DragLineType, c.lineType);
        EXPECT_EQ(Shapes().DragPoints, c.points);
        if (c.lineType == 2) {
            EXPECT_FLOAT_EQ(Shapes().DragValue[0], c.radius);
            EXPECT_FLOAT_EQ(Shapes().DragValue[1], c.aspect);
        }
        if (c.lineType == 3 || c.lineType == -1) {
            EXPECT_EQ(Shapes().DragPointCount, c.count);
        }
    }
    Shapes().WallDefaultThickness = thickness;
}

// The first move of a drag rebuilds the pane's band overlay even when it makes no band yet (a
// wall of no length); the release of the drag takes the overlay away.
TEST_F(Creation, TheFirstMoveRebuildsTheEngineBandEvenWithoutABand) {
    const int32_t lines = View().DrawLinesMode;
    View().DrawLinesMode = 1;
    Kxi_SetScreenSize(2, 400, 300);
    auto band = [] { return Kxi_SetDiagramVisible(2, 3, 1) == 0; };
    const struct {
        const char* what;
        int16_t item, lineType;
    } cases[] = {{"wall", 1, -1}, {"box", 4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindow::ModelCreate_Click(c.item);
        MDL_MAIN::CreationMouseDown(2, 150, 200);
        ASSERT_EQ(Shapes().CreatePane, 2);
        ASSERT_FALSE(band());
        MDL_MAIN::CreationMouseDrag(2, 0, 150, 200, 150, 200);
        EXPECT_EQ(Shapes().DragLineType, c.lineType);
        EXPECT_EQ(Shapes().CreateStep, 1);
        EXPECT_TRUE(band()) << "the overlay rebuilt by the first move";
        MDL_MAIN::CreationMouseUp(2, false);
        EXPECT_FALSE(band()) << "the overlay goes with the release";
        MainWindow::Mai_CancelModelCreate(true);
    }
    View().DrawLinesMode = lines;
}

TEST_F(Creation, TheMenuCommandStartsTheDragModeAndCancelEndsIt) {
    MainWindow::ModelCreate_Click(5);
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing);
    EXPECT_EQ(Shapes().CreateModelType, 3);
    EXPECT_EQ(Shapes().CreateRatioStep, 1);
    EXPECT_EQ(Shapes().CreateStep, 0);
    // The engine's bands are straight lines: the ellipse is drawn as a polygon there.
    EXPECT_EQ(Shapes().CreateDragType, View().DrawLinesMode == 1 ? 3 : 2);
    MainWindow::Mai_CancelModelCreate(true);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
    EXPECT_EQ(Shapes().ModelCreateIndex, -1);

    // With the centre method a box is made at once in one undo step, with no handle picked.
    Shapes().ModelCreateMethod = 0;
    Parts().PickedHandle = 3;
    MainWindow::ModelCreate_Click(0);
    EXPECT_EQ(Parts().PickedHandle, -1);
    ASSERT_TRUE(CurrentSelection().HasShape());
    KxVec3 p{}, r{}, s{}, c{};
    Kxi_GetShapeOffset(CurrentSelection().ShapeModel, CurrentSelection().ShapeNumber, &p, &r, &s);
    Kxi_GetTheCenter(&c);
    EXPECT_NEAR(s.z, 100, 1e-3);
    EXPECT_NEAR(p.x, c.x, 1e-3);
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeSelected);
}

// The record of a shape made at once names the mouse handler in the session log, as the mouse
// creation's record does.
TEST_F(Creation, AShapeMadeAtOnceLogsItsRecordUnderThePanePress) {
    DBG_UTIL::OpenSessionLog();
    const QString path = DBG_UTIL::SessionLog().FilePath();
    ASSERT_FALSE(path.isEmpty());
    Shapes().ModelCreateMethod = 0;
    MainWindow::ModelCreate_Click(4);
    ASSERT_TRUE(CurrentSelection().HasShape());
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromStdString(acp::Decode(log.readAll().toStdString()));
    EXPECT_TRUE(text.contains(QStringLiteral("記録開始 :MainWindow.DrawAreaPicture_MouseDown")))
        << text.right(400).toStdString();
}

TEST_F(Creation, KindsWithoutADivisionCountKeepTheLastOne) {
    // Menu item, then the division count the creation goes on with.
    const std::pair<int16_t, int16_t> steps[] = {{3, 24}, {4, 24}, {6, 8}, {0, 8},
                                                 {1, 8},  {5, 24}, {9, 24}};
    for (const auto& [item, divisions] : steps) {
        MainWindow::ModelCreate_Click(item);
        EXPECT_EQ(Shapes().CreateDivision, divisions) << item;
        MainWindow::Mai_CancelModelCreate(true);
    }
}

// Made at once, each menu item gives its kind of shape at the centre point: the floor or
// ceiling a named box of the floor height, the wall the wall sizes; the wall, the solid of
// revolution, the extrusion and the sweep open their dialog and wait in its mode, and a Cancel
// there takes the new shape away again.
TEST_F(Creation, EachItemMadeAtOnceGivesItsKindAndTheWallAndOutlineKindsTheirDialog) {
    Shapes().ModelCreateMethod = 0;
    const struct {
        int16_t item;
        int32_t kind;
        bool dialog;
    } cases[] = {{0, 2, false}, {1, 9, true},  {2, 10, false}, {3, 1, false},
                 {4, 2, false}, {5, 3, false}, {6, 4, false},  {7, 5, false},
                 {8, 6, true},  {9, 7, true},  {10, 8, true}};
    for (const auto& c : cases) {
        MainWindow::ModelCreate_Click(c.item);
        const auto& sel = CurrentSelection();
        ASSERT_TRUE(sel.HasShape()) << c.item;
        EXPECT_EQ(Kxi_GetShapeType(sel.ShapeModel, sel.ShapeNumber), c.kind) << c.item;
        EXPECT_EQ(Shapes().ModelCreateIndex, c.item);
        EXPECT_EQ(Shell().CommandMode,
                  c.dialog ? CommandMode::ShapeDialog : CommandMode::ShapeSelected)
            << c.item;
        KxVec3 p{}, r{}, size{}, centre{};
        Kxi_GetShapeOffset(sel.ShapeModel, sel.ShapeNumber, &p, &r, &size);
        Kxi_GetTheCenter(&centre);
        EXPECT_NEAR(p.x, centre.x, 1e-3) << c.item;
        EXPECT_NEAR(p.y, centre.y, 1e-3) << c.item;
        if (c.item == 0) {
            char name[256] = {};
            Kxi_GetShapeName(sel.ShapeModel, sel.ShapeNumber, name);
            EXPECT_STREQ(name, "床／天井");
            EXPECT_NEAR(size.z, Shapes().FloorDefaultHeight, 1e-3);
        } else if (c.item == 1) {
            EXPECT_NEAR(size.y, Shapes().WallDefaultThickness, 1e-3);
            EXPECT_NEAR(size.z, Shapes().WallDefaultHeight, 1e-3);
        }
        Mdl_ShapeForm* open = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<Mdl_ShapeForm*>(top); f && f->isVisible())
                open = f;
        ASSERT_EQ(open != nullptr, c.dialog) << c.item;
        if (open) {
            const int32_t model = sel.ShapeModel, shape = sel.ShapeNumber;
            open->CancelCmd->click();
            EXPECT_FALSE(CurrentSelection().HasShape()) << c.item;
            EXPECT_NE(Kxi_GetShapeType(model, shape), c.kind) << c.item << ": the new shape is gone";
        }
        PRT_ALOC::ClearSelection();
    }
}

TEST_F(Creation, AMissingOrDamagedPointerStillStartsTheCreationWithACross) {
    // A bitmap folder of our own: the floor's pointer as installed, the box's missing, the
    // sphere's cut short and the cylinder's not a cursor at all.
    const QString shown = Shell().BitmapDir;
    const QString installed = QStringLiteral(TL_DATA_DIR "bitmap/");
    const QString folder = QDir::temp().filePath(QStringLiteral("pointers")) + u'/';
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(installed + QStringLiteral("DrgFloor.cur"),
                            folder + QStringLiteral("DrgFloor.cur")));
    QFile sphere(installed + QStringLiteral("DrgSpher.cur"));
    ASSERT_TRUE(sphere.open(QIODevice::ReadOnly));
    const QByteArray whole = sphere.readAll();
    struct Damaged {
        const char* file;
        QByteArray bytes;
    } damaged[] = {
        {"DrgSpher.cur", whole.left(whole.size() / 3)},
        {"DrgCylin.cur", QByteArray("BM not a pointer at all")},
    };
    for (const Damaged& d : damaged) {
        QFile f(folder + QString::fromLatin1(d.file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(d.bytes);
    }
    Shell().BitmapDir = folder;
    struct Case {
        int16_t item;
        bool drawn; // the kind's own picture, else the cross
    } cases[] = {{0, true}, {4, false}, {3, false}, {5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        MainWindow::ModelCreate_Click(c.item);
        EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing);
        EXPECT_EQ(Shapes().CreateStep, 0);
        for (int16_t p = 0; p < 4; ++p) {
            const QCursor cursor = view::Pane(p)->cursor();
            EXPECT_EQ(cursor.shape(), c.drawn ? Qt::BitmapCursor : Qt::CrossCursor) << p;
            EXPECT_EQ(cursor.pixmap().isNull(), !c.drawn) << p;
        }
        MainWindow::Mai_CancelModelCreate(true);
    }
    Shell().BitmapDir = shown;
    QDir(folder).removeRecursively();
}

TEST_F(Creation, APerspectiveStartBehindTheEyeIsRefusedUntilTheViewTiltsDown) {
    // The eye 1500 above the X-Y base plane looking level: the upper half of the pane looks
    // above the horizon, where the plane lies behind the eye.
    Kxi_SetScreenSize(3, 400, 300);
    CurrentSelection().PerspectivePlane = 0;
    const KxVec3 eye{0, -5000, 1500}, level{0, 1, 0}, down{0, 1, -1};
    // An eye on the base plane meets it only at the eye itself, which is not in front of it.
    const KxVec3 onPlane{0, -5000, 0};
    const QString refused = QStringLiteral("視線方向が水平に近いため、パース図では新規形状作成できません。");
    struct Case {
        const char* what;
        KxVec3 eye;
        KxVec3 dir;
        float y;
        bool starts;
    } cases[] = {
        {"above the horizon", eye, level, 60, false},
        {"below the horizon", eye, level, 240, true},
        {"the same point once the view looks down", eye, down, 60, true},
        {"an eye on the base plane looking down", onPlane, down, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kxi_SetView(0, 0, &c.eye, &c.dir, 60, 0, 3000, "現在の視点");
        MainWindow::ModelCreate_Click(4);
        ASSERT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing);
        QW_UICTL::SetStatusMessage(QString());
        MDL_MAIN::CreationMouseDown(3, 200, c.y);
        EXPECT_EQ(Shapes().CreatePane, c.starts ? 3 : -1);
        EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")) == refused, !c.starts);
        MainWindow::Mai_CancelModelCreate(true);
    }
}

// The perspective creation of a cylinder, step by step with the engine drawing the band: the
// base, the height and the top ratio each show their band while the pointer moves, and each
// release that goes on to the next step takes the band off; the last release makes the shape
// in one record and starts the next one.
TEST_F(Creation, APerspectiveCylinderShowsItsBandOnlyWhileAStepIsDrawn) {
    const int32_t lines = View().DrawLinesMode;
    View().DrawLinesMode = 1;
    LookDownOnTheFloor();
    auto band = [] { return Kxi_SetDiagramVisible(3, 3, 1) == 0; };
    const int32_t undo = Undo().UndoLevel();
    MainWindow::ModelCreate_Click(5);
    ASSERT_EQ(Shapes().CreateRatioStep, 1);
    MDL_MAIN::CreationMouseDown(3, 150, 200);
    ASSERT_EQ(Shapes().CreatePane, 3);
    MDL_MAIN::CreationMouseDrag(3, 0, 150, 200, 250, 250);
    ASSERT_EQ(Shapes().CreateStep, 1);
    EXPECT_TRUE(band()) << "the base while it is dragged";
    MDL_MAIN::CreationMouseUp(3, true);
    EXPECT_EQ(Shapes().CreateStep, 2);
    EXPECT_FALSE(band()) << "the base released";
    // The height, then the top ratio, each drawn as the pointer moves and taken by a click.
    const struct {
        const char* what;
        float x;
        int16_t drawn, released;
    } steps[] = {{"height", 250, 3, 4}, {"top ratio", 230, 5, 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        MDL_MAIN::CreationHover(3, 0, 150, 200, step.x, 180);
        ASSERT_EQ(Shapes().CreateStep, step.drawn);
        EXPECT_TRUE(band()) << "the band follows the pointer";
        MDL_MAIN::CreationMouseUp(3, false);
        EXPECT_EQ(Shapes().CreateStep, step.released);
        EXPECT_FALSE(band()) << "the step released";
    }
    ASSERT_TRUE(CurrentSelection().HasShape());
    EXPECT_EQ(Kxi_GetShapeType(CurrentSelection().ShapeModel, CurrentSelection().ShapeNumber), 3);
    EXPECT_EQ(Undo().UndoLevel(), undo + 1);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("形状作成"));
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing) << "the next cylinder is ready";
    EXPECT_EQ(Shapes().CreateStep, 0);
    MainWindow::Mai_CancelModelCreate(true);
    View().DrawLinesMode = lines;
}

// A release after a drag that never drew a base (no move reached the creation pane, or every
// one missed the work plane) leaves the creation: the select mode is noted as it stands.
TEST_F(Creation, AReleaseWithoutADrawnBaseNotesTheSelectMode) {
    LookDownOnTheFloor();
    for (const int16_t pane : {int16_t(2), int16_t(3)}) {
        SCOPED_TRACE(pane);
        MainWindow::ModelCreate_Click(4);
        MDL_MAIN::CreationMouseDown(pane, 150, 200);
        ASSERT_EQ(Shapes().CreatePane, pane);
        ASSERT_EQ(Shapes().CreateStep, 0);
        MDL_MAIN::CreationMouseUp(pane, true);
        EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
        EXPECT_FALSE(CurrentSelection().HasShape());
        MainWindow::Mai_CancelModelCreate(true);
    }
}

// A base dragged back to its start while a shape is selected leaves the round at its first step
// in the pane it was drawn in. A press on another pane ends that round and starts the command
// afresh, so the next drag there draws a shape of its own instead of being ignored.
TEST_F(Creation, APressOnAnotherPaneEndsABaseDraggedBackToItsStart) {
    LookDownOnTheFloor();
    const struct {
        int16_t drawn, other;
    } cases[] = {{2, 3}, {3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawn);
        DragCreate(4, 2, {0, 0, 0}, {1000, 1000, 0});
        ASSERT_TRUE(CurrentSelection().HasShape());
        MainWindow::ModelCreate_Click(4);
        MDL_MAIN::CreationMouseDown(c.drawn, 150, 200);
        MDL_MAIN::CreationMouseDrag(c.drawn, 0, 150, 200, 250, 250);
        ASSERT_EQ(Shapes().CreateStep, 1);
        MDL_MAIN::CreationMouseDrag(c.drawn, 0, 150, 200, 150, 200);
        ASSERT_EQ(Shapes().DragLineType, -1) << "drawn back to the start";
        MDL_MAIN::CreationMouseUp(c.drawn, true);
        ASSERT_EQ(Shapes().CreateStep, 1) << "the round waits in its pane";
        const int32_t undo = Undo().UndoLevel();
        MDL_MAIN::CreationMouseDown(c.other, 150, 200);
        EXPECT_EQ(Shapes().CreateStep, 0);
        EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing) << "the command is ready again";
        EXPECT_EQ(Undo().UndoLevel(), undo) << "nothing was made";
        // That press's own drag belongs to the round it ended.
        MDL_MAIN::CreationMouseUp(c.other, true);
        EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing);
        MDL_MAIN::CreationMouseDown(c.other, 150, 200);
        EXPECT_EQ(Shapes().CreatePane, c.other);
        MDL_MAIN::CreationMouseDrag(c.other, 0, 150, 200, 250, 250);
        EXPECT_EQ(Shapes().CreateStep, 1) << "the next drag draws its base";
        MainWindow::Mai_CancelModelCreate(true);
    }
}

// A base drawn back to its start with a shape selected: a new press on the same pane begins the
// next base at that press, as a press of a fresh round does, and not at the given-up one.
TEST_F(Creation, ANewPressOnThePaneOfAGivenUpBaseBeginsThere) {
    LookDownOnTheFloor();
    for (const int16_t pane : {int16_t(2), int16_t(3)}) {
        SCOPED_TRACE(pane);
        auto begun = [pane] {
            MDL_MAIN::CreationMouseDown(pane, 220, 120);
            MDL_MAIN::CreationMouseDrag(pane, 0, 220, 120, 300, 180);
            return Shapes().DragVertex[0];
        };
        MainWindow::ModelCreate_Click(4);
        const Vector3D fresh = begun();
        MainWindow::Mai_CancelModelCreate(true);
        DragCreate(4, 2, {0, 0, 0}, {1000, 1000, 0});
        ASSERT_TRUE(CurrentSelection().HasShape());
        MainWindow::ModelCreate_Click(4);
        MDL_MAIN::CreationMouseDown(pane, 150, 200);
        MDL_MAIN::CreationMouseDrag(pane, 0, 150, 200, 250, 250);
        MDL_MAIN::CreationMouseDrag(pane, 0, 150, 200, 150, 200);
        MDL_MAIN::CreationMouseUp(pane, true);
        ASSERT_EQ(Shapes().CreateStep, 1) << "the given-up base keeps the round";
        const Vector3D again = begun();
        // On the plan and on the perspective's X-Y work plane the press gives x and y.
        EXPECT_NEAR(again.x, fresh.x, kTol);
        EXPECT_NEAR(again.y, fresh.y, kTol);
        EXPECT_EQ(Shapes().CreateStep, 1);
        MainWindow::Mai_CancelModelCreate(true);
    }
}

// A shape dragged in a level part that stands away from the origin (a room of a house placed
// beside the other) lies on the drag: the drag's points and the shape's box are both the
// world's.
TEST_F(Creation, AShapeDraggedInALevelPartPlacedAwayLiesOnTheDrag) {
    auto& sel = CurrentSelection();
    const int32_t level = Kxi_CreateChildParts(0);
    KxVec3 p{-2000, 500, 3000}, r{0, 0, 0}, z{1, 1, 1};
    ASSERT_EQ(Kxi_SetPartsOffset(level, &p, &r, &z), 0);
    sel.LevelPart = level;
    Shapes().ModelDefaultHeightSW = 0;
    sel.BaseSides = {1, -1, 1};
    sel.BasePosition = {0, 0, 3000};
    DragCreate(4, 2, {0, 0, 0}, {2000, 1000, 0});
    ASSERT_TRUE(sel.HasShape());
    ASSERT_EQ(Kxi_GetPartsModelIndex(level), sel.ShapeModel);
    // The level's placed box, read apart from the shape's, in its parent's (the world's) frame.
    KxVec3 lo{}, hi{};
    Kxi_GetPartsBoundary(level, 0, &lo);
    Kxi_GetPartsBoundary(level, 1, &hi);
    EXPECT_NEAR(lo.x, 0, kTol);
    EXPECT_NEAR(hi.x, 2000, kTol);
    EXPECT_NEAR(lo.y, 0, kTol);
    EXPECT_NEAR(hi.y, 1000, kTol);
    EXPECT_NEAR(lo.z, 3000, kTol) << "on the base plane";
}

// A shape made at once goes into the current level part, whatever the placement list of the
// floor mode has chosen; a level part without a shape model gets one.
TEST_F(Creation, AShapeMadeAtOnceGoesIntoTheCurrentLevelPart) {
    auto& sel = CurrentSelection();
    const int32_t level = Kxi_CreateChildParts(sel.LevelPart >= 0 ? sel.LevelPart : 0);
    const int32_t room = Kxi_CreateChildParts(level);
    ASSERT_EQ(Kxi_GetPartsModelIndex(level), -1);
    sel.LevelPart = level;
    Ui().PartsLayerMode = 1;
    Ui().AllocateCombo.current = 0;
    sel.LayerPart = room;
    Shapes().ModelCreateMethod = 0;
    MainWindow::ModelCreate_Click(4);
    ASSERT_TRUE(sel.HasShape());
    EXPECT_EQ(Kxi_GetPartsModelIndex(level), sel.ShapeModel);
    EXPECT_EQ(Kxi_GetPartsModelIndex(room), -1);
    EXPECT_EQ(Parts().ShapeModelExisted, 0) << "the model was made for this shape";
    Ui().PartsLayerMode = 0;
    Ui().AllocateCombo.current = -1;
}

// Ending a creation gives the panes the default pointer back, except in the wall-hole mode,
// whose pointer stays.
TEST_F(Creation, CancelKeepsThePointerOfTheWallHoleMode) {
    ASSERT_TRUE(MainWindow::HasMenu(QStringLiteral("OpenWindowMode")));
    MenuItem& holes = MainWindow::Menu(QStringLiteral("OpenWindowMode"));
    for (const bool wallHoles : {false, true}) {
        SCOPED_TRACE(wallHoles);
        MainWindow::ModelCreate_Click(0);
        // The wall-hole mode taken up since (a drop or a drag of a fitting ends the creation).
        holes.SetChecked(wallHoles);
        view::Pane(2)->setCursor(Qt::PointingHandCursor);
        MainWindow::Mai_CancelModelCreate(true);
        EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
        EXPECT_EQ(view::Pane(2)->testAttribute(Qt::WA_SetCursor), wallHoles);
    }
    holes.SetChecked(false);
}

class CreationSettings : public Creation {};

TEST_F(CreationSettings, AFirstStartWritesTheDefaultsAndLengthsFollowTheUnit) {
    Kxi_RegDeleteKey("Environment");
    MDL_MAIN::LoadAllocateBase();
    MDL_MAIN::LoadCreateSettings();
    EXPECT_EQ(RegLong("Environment", "ModelCreateMethod"), 1);
    EXPECT_EQ(RegLong("Environment", "ModelDefaultHeightSW"), 4);
    EXPECT_EQ(RegText("Environment", "ModelDefaultHeight"), "1.0");
    EXPECT_EQ(RegText("Environment", "WallDefaultHeight"), "2.7");
    EXPECT_EQ(RegText("Environment", "WallDefaultThickness"), "0.1");
    EXPECT_EQ(RegText("Environment", "FloorDefaultHeight"), "0.1");
    EXPECT_EQ(RegLong("Environment", "UseDefaultOnPerse0"), 1);
    EXPECT_EQ(RegLong("Environment", "UseDefaultOnPerse1"), 1);
    EXPECT_EQ(RegLong("Environment", "AllocateType"), 1);
    for (const char* plane : {"BasePlaneX", "BasePlaneY", "BasePlaneZ"})
        EXPECT_EQ(RegText("Environment", plane), "0.0");
    EXPECT_EQ(RegText("Environment", "BaseDir0"), "1");
    EXPECT_EQ(RegText("Environment", "BaseDir1"), "-1");
    EXPECT_EQ(RegText("Environment", "BaseDir2"), "1");
    EXPECT_FLOAT_EQ(Shapes().ModelDefaultHeight, 1000);
    EXPECT_FLOAT_EQ(Shapes().WallDefaultHeight, 2700);
    EXPECT_FLOAT_EQ(Shapes().WallDefaultThickness, 100);
    EXPECT_FLOAT_EQ(Shapes().FloorDefaultHeight, 100);
    EXPECT_EQ(CurrentSelection().BaseSides, (std::array<int16_t, 3>{{1, -1, 1}}));

    // Saved in centimetres, read in millimetres; the shaku has a factor of its own.
    Kxi_SetUnit(1);
    Shapes().WallDefaultHeight = 270;
    MDL_MAIN::SaveCreateSettings();
    EXPECT_EQ(RegText("Environment", "WallDefaultHeight"), "2.7");
    Kxi_SetUnit(0);
    MDL_MAIN::LoadCreateSettings();
    EXPECT_FLOAT_EQ(Shapes().WallDefaultHeight, 2700);
    Kxi_SetUnit(4);
    MDL_MAIN::LoadCreateSettings();
    EXPECT_NEAR(Shapes().WallDefaultHeight, 2.7 * 3.3, 1e-4);
    Kxi_SetUnit(0);
}

TEST_F(CreationSettings, BadTextsFallBackAndAreKept) {
    struct Case {
        const char* name;
        const char* stored;
        float expected;   // in millimetres, or the side
        const char* kept; // the stored text afterwards, nullptr: as it was stored
    };
    // An empty length is taken as missing and written back; an empty side or plane is a text
    // that is no number and gives the fallback.
    const Case cases[] = {
        {"WallDefaultHeight", "abc", 2700, nullptr},
        {"WallDefaultHeight", "", 2700, "2.7"},
        {"WallDefaultThickness", "1,5", 100, nullptr},
        {"ModelDefaultHeight", " 0.5 ", 500, nullptr},
        {"FloorDefaultHeight", "1e40", 100, nullptr},
        {"BaseDir0", "x", -1, nullptr},
        {"BaseDir0", "", -1, nullptr},
        {"BaseDir1", "1", 1, nullptr},
        {"BaseDir1", "", 1, nullptr},
        {"BaseDir2", "-1.4", -1, nullptr},
        {"BasePlaneZ", "12.5", 12.5f, nullptr},
        {"BasePlaneX", "--", 0, nullptr},
        {"BasePlaneX", "", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.stored);
        Kxi_RegDeleteKey("Environment");
        SetRegText("Environment", c.name, QString::fromLatin1(c.stored));
        MDL_MAIN::LoadAllocateBase();
        MDL_MAIN::LoadCreateSettings();
        const auto& s = CurrentSelection();
        const std::map<std::string, float> got = {
            {"WallDefaultHeight", Shapes().WallDefaultHeight},
            {"WallDefaultThickness", Shapes().WallDefaultThickness},
            {"ModelDefaultHeight", Shapes().ModelDefaultHeight},
            {"FloorDefaultHeight", Shapes().FloorDefaultHeight},
            {"BaseDir0", s.BaseSides[0]},
            {"BaseDir1", s.BaseSides[1]},
            {"BaseDir2", s.BaseSides[2]},
            {"BasePlaneZ", s.BasePosition.z},
            {"BasePlaneX", s.BasePosition.x}};
        EXPECT_NEAR(got.at(c.name), c.expected, 1e-3);
        EXPECT_EQ(RegText("Environment", c.name), QString::fromLatin1(c.kept ? c.kept : c.stored));
    }
    // A number too large for its setting leaves the setting as it was.
    Kxi_RegDeleteKey("Environment");
    Shapes().ModelDefaultHeightSW = 3;
    SetRegLong("Environment", "ModelDefaultHeightSW", 70000);
    MDL_MAIN::LoadCreateSettings();
    EXPECT_EQ(Shapes().ModelDefaultHeightSW, 3);
}

// What the application log says of a text that gives the fallback: a number beyond a single's
// range is an overflow, any other text does not match the type.
TEST(StringToFloat, TheLogNamesAnOverflowApartFromAMismatch) {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("3dcr.log"));
    QW_MAIN::StartAppLog(log, true);
    const bool logging = Shell().m_Logging;
    SetApplicationLogging(true);
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {{"1e39", "オーバーフローしました。"},
                 {"-1e300", "オーバーフローしました。"},
                 {"1e400", "オーバーフローしました。"},
                 {"abc", "型が一致しません。"},
                 {"", "型が一致しません。"},
                 {"inf", "型が一致しません。"}};
    QStringList expected;
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(MDL_MAIN::StringToFloat(QString::fromUtf8(c.text), 9), 9) << c.text;
        expected << QStringLiteral("Error StringToFloat() : ") + QString::fromUtf8(c.reason) +
                        QStringLiteral(", ") + QString::fromUtf8(c.text) + QStringLiteral(", 9");
    }
    SetApplicationLogging(logging);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList got;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QString t = QString::fromStdString(acp::Decode(line.toStdString())).trimmed();
        if (t.startsWith(QStringLiteral("Error StringToFloat")))
            got << t.section(u',', 0, -2);
    }
    EXPECT_EQ(got, expected);
}

// A side too large for its 16 bits is logged with the text and the number the load read last
// (the placement type's 1 before it), and leaves the side as it was.
TEST_F(CreationSettings, ASideOutOfRangeIsLoggedWithWhatTheLoadReadLast) {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("3dcr.log"));
    QW_MAIN::StartAppLog(log, true);
    const bool logging = Shell().m_Logging;
    SetApplicationLogging(true);
    Kxi_RegDeleteKey("Environment");
    SetRegText("Environment", "BaseDir0", QStringLiteral("1e6"));
    CurrentSelection().BaseSides = {{-1, -1, -1}};
    MDL_MAIN::LoadAllocateBase();
    SetApplicationLogging(logging);
    EXPECT_EQ(CurrentSelection().BaseSides, (std::array<int16_t, 3>{{-1, -1, 1}}));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList got;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QString t = QString::fromStdString(acp::Decode(line.toStdString())).trimmed();
        const int at = t.indexOf(QStringLiteral("！配置基準位置の初期化エラー"));
        if (at >= 0)
            got << t.mid(at).section(u',', 0, -2); // the time stamp goes
    }
    EXPECT_EQ(got.join(u'|').toStdString(),
              "！配置基準位置の初期化エラー ：オーバーフローしました。, 1e6, 1");
}

TEST(StringToFloat, ReadsTheDecimalPointWhateverTheLocale) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_FLOAT_EQ(MDL_MAIN::StringToFloat(QStringLiteral("2.5"), 9), 2.5f);
    EXPECT_FLOAT_EQ(MDL_MAIN::StringToFloat(QStringLiteral("2,5"), 9), 9);
    EXPECT_FLOAT_EQ(MDL_MAIN::StringToFloat(QString(), 7), 7);
    QLocale::setDefault(saved);
    EXPECT_FLOAT_EQ(MDL_MAIN::StringToFloat(QStringLiteral("1e30"), 9), 1e30f);
    EXPECT_EQ(MDL_MAIN::ShortestText(2.7f), "2.7");
    EXPECT_EQ(MDL_MAIN::ShortestText(1.0f), "1");
    EXPECT_EQ(MDL_MAIN::ShortestText(0.0254f), "0.0254");
}

} // namespace
