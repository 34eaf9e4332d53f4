// The input tools as their commands install them: the tools that move, copy, mirror and turn
// the selection by picked points, the zoom step about a point, the grid origin, the arc bend of
// a segment and the dimension input; clicks go through the view's mode handling.
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "polyplugapp/CPolyplugView.h"
#include "polyplugapp/CommandIds.h"
#include "polyplugapp/Modes.h"

#include "drawing_helpers.h"

#include <polyplug/dimension.h>
#include <polyplug/mode.h>
#include <polyplug/polygon.h>
#include <polyplug/text.h>
#include <qtforms/RunModal.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>

namespace polyplug::app {
namespace {

class InputTools : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.CreateMainWindow());
        doc = app.Document();
        view = doc->GetFirstView();
        doc->m_grid.m_visible = 0; // clicks land where they are
    }
    mdPolygon* Square(double x, double y, double side) {
        return test::AppendSquare(doc->m_drawing, x, y, side);
    }
    std::vector<mdPolygon*> Polygons() const { return test::AliveOf<mdPolygon>(doc->m_drawing); }
    // Clicks at world points through the current mode, as the view hands them over.
    void ClickAt(std::initializer_list<mdPoint> points) {
        for (const mdPoint& w : points) {
            mdMode* mode = doc->GetMode();
            ASSERT_NE(mode, nullptr);
            const QPoint p = view->WorldToClient(w);
            view->HandleModeResult(mode->OnMouseMove(view, 0, p));
            view->HandleModeResult(doc->GetMode()->OnLButtonDown(view, 0, p));
        }
    }
    // A world point that lands exactly on a client pixel.
    mdPoint OnPixel(const mdPoint& w) const { return view->ClientToWorld(view->WorldToClient(w)); }
    mdPoint Corner(int i) const { return Polygons().at(0)->GetVertex(i); }

    CPolyplugApp app;
    CPolyplugDoc* doc = nullptr;
    CPolyplugView* view = nullptr;
};

TEST_F(InputTools, ToolsOnTheSelectionNeedOneAndChangeItInOneUndoStep) {
    // Without a selection the tools do not start and the selection mode stays.
    ASSERT_TRUE(doc->OnCommand(cmd::Select));
    for (int command :
         {cmd::MoveTwoPoints, cmd::CopyTwoPoints, cmd::MirrorByAxis, cmd::CopyMirror}) {
        doc->OnCommand(command);
        EXPECT_NE(dynamic_cast<mdSelectMode*>(doc->GetMode()), nullptr) << command;
    }
    Square(0, 0, 1000)->SelectMarked();
    doc->RefreshCommandState();
    const mdPoint a = OnPixel({0, 0}), b = OnPixel({3000, 2000});
    const mdPoint step = b - a;
    struct Case {
        int command;
        std::size_t count; // polygons afterwards
        mdPoint corner0;   // of the last polygon
    };
    const Case cases[] = {
        {cmd::MoveTwoPoints, 1, step},
        {cmd::CopyTwoPoints, 2, step},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(doc->OnCommand(c.command));
        EXPECT_NE(dynamic_cast<mdLineMode*>(doc->GetMode()), nullptr);
        ClickAt({a, b});
        const auto polys = Polygons();
        ASSERT_EQ(polys.size(), c.count);
        EXPECT_NEAR(polys.back()->GetVertex(0).x, c.corner0.x, 1e-6);
        EXPECT_NEAR(polys.back()->GetVertex(0).y, c.corner0.y, 1e-6);
        EXPECT_NE(dynamic_cast<mdSelectMode*>(doc->GetMode()), nullptr); // back to selecting
        EXPECT_TRUE(doc->IsModified());
        doc->OnCommand(cmd::Undo);
        ASSERT_EQ(Polygons().size(), 1u);
        EXPECT_EQ(Corner(0), mdPoint(0, 0));
        Polygons()[0]->SelectMarked();
        doc->RefreshCommandState();
    }

    doc->RefreshCommandState();
    // Mirroring about the vertical axis through x = 2000: the square lands on 3000..4000.
    const mdPoint axis1 = OnPixel({2000, 0}), axis2 = OnPixel({2000, 5000});
    ASSERT_EQ(axis1.x, axis2.x);
    ASSERT_TRUE(doc->OnCommand(cmd::CopyMirror));
    ClickAt({axis1, axis2});
    auto polys = Polygons();
    ASSERT_EQ(polys.size(), 2u);
    mdRect r;
    polys[1]->CalcBoundRect(r, nullptr);
    r.Normalize();
    EXPECT_NEAR(r.left, 2 * axis1.x - 1000, 1e-6);
    EXPECT_NEAR(r.right, 2 * axis1.x, 1e-6);

    // Esc with a point entered drops it; with none it leaves the tool.
    polys[0]->SelectMarked();
    doc->RefreshCommandState();
    ASSERT_TRUE(doc->OnCommand(cmd::MirrorByAxis));
    ClickAt({axis1});
    view->HandleModeResult(doc->GetMode()->OnEscape(view, 1, 0));
    EXPECT_NE(dynamic_cast<mdRevMode*>(doc->GetMode()), nullptr);
    view->HandleModeResult(doc->GetMode()->OnEscape(view, 1, 0));
    EXPECT_NE(dynamic_cast<mdSelectMode*>(doc->GetMode()), nullptr);
    EXPECT_EQ(Polygons().size(), 2u);
}

TEST_F(InputTools, RotationAboutAPickedCentreTurnsOrCopiesByTheAngle) {
    Square(1000, 0, 1000)->SelectMarked();
    doc->RefreshCommandState();
    const mdPoint centre = OnPixel({0, 0});
    auto answer = [](int centreChoice, const char* count) {
        return [=](QDialog& d) {
            d.findChild<QComboBox*>("angle")->setEditText("90");
            d.findChild<QComboBox*>("centre")->setCurrentIndex(centreChoice);
            if (auto* e = d.findChild<QLineEdit*>("count"))
                e->setText(count);
            d.findChild<QPushButton*>("1")->click();
            return d.result();
        };
    };
    {
        ui::ScopedModalRunner runner(answer(1, ""));
        ASSERT_TRUE(doc->OnCommand(cmd::RotateByAngle));
    }
    ASSERT_NE(dynamic_cast<mdMoveRotMode*>(doc->GetMode()), nullptr);
    ClickAt({centre});
    ASSERT_EQ(Polygons().size(), 1u);
    // (1000, 0) turned a quarter about the centre.
    EXPECT_NEAR(Corner(0).x, centre.x + centre.y, 1e-6);
    EXPECT_NEAR(Corner(0).y, centre.y + 1000 - centre.x, 1e-6);
    doc->OnCommand(cmd::Undo);
    Polygons()[0]->SelectMarked();
    doc->RefreshCommandState();
    {
        ui::ScopedModalRunner runner(answer(1, "3"));
        ASSERT_TRUE(doc->OnCommand(cmd::CopyRotate));
    }
    ASSERT_NE(dynamic_cast<mdCopyRotMode*>(doc->GetMode()), nullptr);
    ClickAt({centre});
    EXPECT_EQ(Polygons().size(), 4u); // the source and three copies
    doc->OnCommand(cmd::Undo);
    EXPECT_EQ(Polygons().size(), 1u);
}

TEST_F(InputTools, ReduceZoomsOutAboutTheClickAndTheGridOriginIsPicked) {
    ASSERT_TRUE(doc->OnCommand(cmd::Reduce));
    const double before = view->Viewport().m_scale;
    const mdPoint at = OnPixel({5000, -3000});
    ClickAt({at});
    EXPECT_GT(view->Viewport().m_scale, before);
    EXPECT_NEAR(view->Viewport().m_originX, at.x, 1e-6);
    EXPECT_NE(dynamic_cast<mdRatioMode*>(doc->GetMode()), nullptr); // stays for the next click
    EXPECT_TRUE(view->Viewport().PopHistory());
    EXPECT_EQ(view->Viewport().m_scale, before);

    ASSERT_TRUE(doc->OnCommand(cmd::SetGridOrigin));
    const mdPoint origin = OnPixel({250, 750});
    ClickAt({origin});
    EXPECT_EQ(doc->m_grid.m_originX, origin.x);
    EXPECT_EQ(doc->m_grid.m_originY, origin.y);
    EXPECT_NE(dynamic_cast<mdSelectMode*>(doc->GetMode()), nullptr);
}

TEST_F(InputTools, DrawingInputsTakeTheLayerChosenWhileTheyAreActive) {
    doc->SetCurrentLayer(1);
    for (int command : {cmd::InputLine, cmd::InputPolygon}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(doc->OnCommand(command));
        doc->SetCurrentLayer(0); // the tab switched while the tool is on
        ClickAt({OnPixel({0, 0}), OnPixel({1000, 0}), OnPixel({1000, 1000})});
        view->HandleModeResult(doc->GetMode()->OnEnter(view, 1, 0));
        std::vector<mdPolyline*> lines = test::AliveOf<mdPolyline>(doc->m_drawing);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back()->GetLayer(), 0);
        doc->SetCurrentLayer(1);
    }
}

// The polygon tool adds its outline counter-clockwise on the screen, whichever way round the
// corners were clicked; the drawn corners stay and the bounds are those of the outline.
TEST_F(InputTools, PolygonsEnterTheDrawingCounterClockwise) {
    const std::vector<mdPoint> corners = {OnPixel({0, 0}), OnPixel({0, 1000}),
                                          OnPixel({1000, 1000}), OnPixel({1000, 0})};
    for (bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise);
        ASSERT_TRUE(doc->OnCommand(cmd::InputPolygon));
        if (clockwise)
            ClickAt({corners[0], corners[1], corners[2], corners[3]});
        else
            ClickAt({corners[3], corners[2], corners[1], corners[0]});
        view->HandleModeResult(doc->GetMode()->OnEnter(view, 1, 0));
        const mdPolygon* added = Polygons().back();
        EXPECT_GT(added->GetArea(), 0.0);
        ASSERT_EQ(added->GetVertexCount(), 4);
        EXPECT_EQ(added->GetVertex(0), corners[3]);
        EXPECT_EQ(added->GetVertex(3), corners[0]);
        EXPECT_EQ(added->StoredBounds(),
                  mdRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y));
    }
}

// The polygon tool says beside its prompt when the points entered cross, and after closing
// when the closed outline does; the selection tool says so after a dragged vertex makes its
// polygon cross itself, until the next press.
TEST_F(InputTools, TheToolsTellTheDocumentWhenAnOutlineCrossesItself) {
    // Nothing of it is shown: the status bar keeps the tool's own texts.
    const auto value = [&] {
        std::string prompt, text;
        doc->GetMode()->GetStatusTexts(prompt, text);
        EXPECT_EQ(text.find("交差"), std::string::npos);
        return doc->m_outlineCrosses;
    };
    ASSERT_TRUE(doc->OnCommand(cmd::InputPolygon));
    ClickAt({OnPixel({0, 0}), OnPixel({1000, 1000}), OnPixel({1000, 0})});
    EXPECT_FALSE(value()); // three points never cross
    ClickAt({OnPixel({0, 1000})});
    EXPECT_TRUE(value()); // the open bow tie's first and third sides cross
    view->HandleModeResult(doc->GetMode()->OnBackspace(view, 1, 0));
    EXPECT_FALSE(value());
    // Closed, the chain crosses where it did not while open: its closing side meets the second.
    ClickAt({OnPixel({2000, 500})});
    EXPECT_FALSE(value());
    view->HandleModeResult(doc->GetMode()->OnEnter(view, 1, 0));
    ASSERT_NE(dynamic_cast<mdSelectMode*>(doc->GetMode()), nullptr);
    EXPECT_TRUE(value());
    ASSERT_TRUE(doc->OnCommand(cmd::InputPolygon));
    EXPECT_TRUE(value()); // before its first point the answer is still the last outline's
    ClickAt({OnPixel({3000, 0}), OnPixel({4000, 0}), OnPixel({4000, 1000}), OnPixel({3000, 1000})});
    view->HandleModeResult(doc->GetMode()->OnEnter(view, 1, 0));
    EXPECT_FALSE(value());

    // A press of the selection tool clears it; a vertex dragged across the opposite side
    // brings it back, a drag that keeps the outline simple does not.
    doc->m_drawing.DeleteAll();
    mdPolygon* square = Square(0, 0, 10000);
    square->Select();
    const auto drag = [&](const mdPoint& from, const mdPoint& to) {
        mdMode* mode = doc->GetMode();
        const QPoint a = view->WorldToClient(from), b = view->WorldToClient(to);
        view->HandleModeResult(mode->OnLButtonDown(view, 0, a));
        view->HandleModeResult(mode->OnMouseMove(view, 1, b));
        view->HandleModeResult(mode->OnLButtonUp(view, 0, b));
    };
    drag({10000, 10000}, {12000, 13000});
    EXPECT_FALSE(value());
    ASSERT_EQ(Polygons().size(), 1u);
    EXPECT_NEAR(Corner(2).x, 12000, view->PixelsToWorld(1));
    Polygons().at(0)->Select();
    drag(Corner(2), {-5000, 5000});
    EXPECT_TRUE(value());
    EXPECT_NEAR(Corner(2).x, -5000, view->PixelsToWorld(1));
    view->HandleModeResult(
        doc->GetMode()->OnLButtonDown(view, 0, view->WorldToClient({30000, 30000})));
    EXPECT_FALSE(value());
}

TEST_F(InputTools, ArcPointsRunThroughTheClickOnItsSide) {
    struct Case {
        mdPoint through;
        double radius;
    } cases[] = {{{0, 100}, 100}, {{0, -100}, 100}, {{0, 50}, 125}};
    for (const Case& c : cases) {
        const auto pts = mdArcInputMode::ArcPoints({-100, 0}, c.through, {100, 0});
        ASSERT_EQ(pts.size(), size_t(mdArcInputMode::kArcSteps - 1));
        const mdPoint centre(0, c.through.y - (c.through.y > 0 ? c.radius : -c.radius));
        for (const mdPoint& p : pts) {
            EXPECT_NEAR(p.DistanceTo(centre), c.radius, 1e-6);
            EXPECT_GT(p.y * c.through.y, 0); // on the clicked side
        }
        // The middle point is the click (16 steps: the 8th of 15).
        EXPECT_NEAR(pts[7].x, c.through.x, 1e-6);
        EXPECT_NEAR(pts[7].y, c.through.y, 1e-6);
    }
    EXPECT_TRUE(mdArcInputMode::ArcPoints({0, 0}, {5, 0}, {10, 0}).empty());
}

TEST_F(InputTools, BendArcReplacesTheHitSegmentInOneStep) {
    mdPolygon* sq = Square(0, 0, 1000);
    sq->SelectMarked();
    ASSERT_TRUE(doc->OnCommand(cmd::Select));
    auto* select = dynamic_cast<mdSelectMode*>(doc->GetMode());
    ASSERT_NE(select, nullptr);
    // The shortcut menu's hit: the bottom segment.
    select->OnRButtonDown(view, 0, view->WorldToClient({500, 0}));
    ASSERT_EQ(select->m_hitPrimitive, sq);
    ASSERT_EQ(select->m_hitIndex, 0);
    ASSERT_TRUE(doc->OnCommand(cmd::BendArc));
    ASSERT_NE(dynamic_cast<mdArcInputMode*>(doc->GetMode()), nullptr);
    const mdPoint bulge = OnPixel({500, -300});
    ClickAt({bulge});
    const auto polys = Polygons();
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0]->GetVertexCount(), 4 + mdArcInputMode::kArcSteps - 1);
    EXPECT_EQ(polys[0]->GetVertex(0), mdPoint(0, 0));
    EXPECT_EQ(polys[0]->GetVertex(mdArcInputMode::kArcSteps), mdPoint(1000, 0));
    EXPECT_NEAR(polys[0]->GetVertex(8).y, bulge.y, 1e-6);
    doc->OnCommand(cmd::Undo);
    EXPECT_EQ(Polygons()[0]->GetVertexCount(), 4);
}

TEST_F(InputTools, DimensionInputMeasuresTwoPointsAtTheThirdsHeight) {
    ASSERT_TRUE(doc->OnCommand(cmd::InputDimension));
    ASSERT_NE(dynamic_cast<mdDimInputMode*>(doc->GetMode()), nullptr);
    const mdPoint a = OnPixel({0, 0}), b = OnPixel({2000, 0}), at = OnPixel({1000, 500});
    ClickAt({a, a, b}); // the repeated first point is ignored
    EXPECT_TRUE(test::AliveOf<mdDimension>(doc->m_drawing).empty());
    ClickAt({at});
    const auto dims = test::AliveOf<mdDimension>(doc->m_drawing);
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(dims[0]->m_points[7], mdPoint(a.x, at.y));
    EXPECT_EQ(dims[0]->m_points[9], mdPoint(b.x, at.y));
    char want[32];
    std::snprintf(want, sizeof want, "%.0f", b.x - a.x);
    std::string digits;
    for (char ch : dims[0]->m_text)
        if (ch >= '0' && ch <= '9')
            digits += ch;
    EXPECT_EQ(digits, want) << dims[0]->m_text;
    EXPECT_DOUBLE_EQ(dims[0]->m_textHeight, doc->m_attr.dimSize * 100);
}

// A layer tab chosen while the dimension tool works also hands the dimension the attributes
// the document holds by then; the text height and font stay the tool's.
TEST_F(InputTools, ALayerChosenDuringADimensionBringsTheCurrentAttributes) {
    const DrawingAttributes before = doc->m_attr;
    ASSERT_TRUE(doc->OnCommand(cmd::InputDimension));
    doc->m_attr.dimStyle = static_cast<std::uint8_t>(before.dimStyle == 2 ? 1 : 2);
    doc->m_attr.dimWidth = static_cast<std::uint8_t>(before.dimWidth + 2);
    doc->m_attr.dimColor = before.dimColor ^ 0x00FF00;
    doc->m_attr.dimAttr = static_cast<std::uint8_t>(before.dimAttr + 1);
    doc->m_attr.dimStrColor = before.dimStrColor ^ 0x0000FF;
    doc->m_attr.dimSize = before.dimSize + 1;
    doc->SetCurrentLayer(1);
    ClickAt({OnPixel({0, 0}), OnPixel({2000, 0}), OnPixel({1000, 500})});
    const auto dims = test::AliveOf<mdDimension>(doc->m_drawing);
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(dims[0]->GetLayer(), 1);
    EXPECT_EQ(dims[0]->m_lineStyle, doc->m_attr.dimStyle);
    EXPECT_EQ(dims[0]->m_lineWidth, doc->m_attr.dimWidth);
    EXPECT_EQ(dims[0]->m_lineColor, doc->m_attr.dimColor);
    EXPECT_EQ(dims[0]->m_textStyle, doc->m_attr.dimAttr);
    EXPECT_EQ(dims[0]->m_textColor, doc->m_attr.dimStrColor);
    EXPECT_DOUBLE_EQ(dims[0]->m_textHeight, before.dimSize * 100);
}

// The pointer chooses the direction while the dimension line is placed: above or below the
// two points horizontal, beside them vertical, elsewhere along the points; the layer tab
// chosen meanwhile is the new dimension's.
TEST_F(InputTools, DimensionToolTakesTheDirectionAndLayerChosenWhileItWorks) {
    struct Case {
        mdPoint p0, p1, at;
        int kind;
        const char* text;
    } cases[] = {
        {{0, 0}, {2000, 1000}, {1000, 2000}, mdDimension::kHorizontal, "2,000"},
        {{0, 0}, {2000, 1000}, {1000, -700}, mdDimension::kHorizontal, "2,000"},
        {{0, 0}, {2000, 1000}, {3000, 500}, mdDimension::kVertical, "1,000"},
        {{0, 0}, {2000, 1000}, {-900, 200}, mdDimension::kVertical, "1,000"},
        {{0, 0}, {2000, 1000}, {3000, 2000}, mdDimension::kAligned, "2,236"},
        {{0, 0}, {2000, 1000}, {1500, 400}, mdDimension::kAligned, "2,236"},
        {{0, 0}, {2000, 0}, {2500, 0}, mdDimension::kHorizontal, "2,000"},
        {{0, 0}, {0, 3000}, {500, 4000}, mdDimension::kVertical, "3,000"},
    };
    doc->SetCurrentLayer(1);
    int layer = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        ASSERT_TRUE(doc->OnCommand(cmd::InputDimension));
        layer = 1 - layer;
        doc->SetCurrentLayer(layer); // the tab switched while the tool is on
        view->Viewport().m_scale = 10;
        ClickAt({c.p0, c.p1, c.at});
        const auto dims = test::AliveOf<mdDimension>(doc->m_drawing);
        ASSERT_FALSE(dims.empty());
        EXPECT_EQ(dims.back()->m_kind, c.kind);
        EXPECT_EQ(dims.back()->m_text, c.text);
        EXPECT_EQ(dims.back()->GetLayer(), layer);
        EXPECT_EQ(dims.back()->m_points[2], dims.back()->m_points[9]);
    }
}

// "/" types the next point as coordinates, "+" as an offset from the last point, in the
// coordinate dialog under the title that says which; Cancel adds nothing.
TEST_F(InputTools, DrawingToolsTakePointsTypedAsCoordinatesOrOffsets) {
    struct Typed {
        int key;
        double x, y;
        bool ok;
    };
    std::vector<std::string> titles;
    auto type = [&](std::initializer_list<Typed> keys) {
        for (const Typed& k : keys) {
            ui::ScopedModalRunner runner([&](QDialog& d) {
                titles.push_back(d.windowTitle().toStdString());
                d.findChild<QLineEdit*>("1023")->setText(QString::number(k.x));
                d.findChild<QLineEdit*>("1024")->setText(QString::number(k.y));
                d.findChild<QPushButton*>(k.ok ? "1" : "2")->click();
                return d.result();
            });
            QKeyEvent press(QEvent::KeyPress, k.key,
                            k.key == Qt::Key_Plus ? Qt::KeypadModifier : Qt::NoModifier);
            QApplication::sendEvent(view, &press);
        }
    };
    const int slash = Qt::Key_Slash, plus = Qt::Key_Plus;

    ASSERT_TRUE(doc->OnCommand(cmd::InputLine));
    type({{slash, 1000, 0, true}, {plus, 5, 5, false}, {plus, 0, 500, true}});
    EXPECT_EQ(titles, (std::vector<std::string>{"座標値入力", "相対座標値入力", "相対座標値入力"}));
    view->HandleModeResult(doc->GetMode()->OnEnter(view, 1, 0));
    auto lines = test::AliveOf<mdPolyline>(doc->m_drawing);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0]->GetVertexCount(), 2);
    EXPECT_EQ(lines[0]->GetVertex(0), mdPoint(1000, 0));
    EXPECT_EQ(lines[0]->GetVertex(1), mdPoint(1000, 500));

    ASSERT_TRUE(doc->OnCommand(cmd::InputDimension));
    type({{slash, 0, 0, true}, {plus, 2000, 0, true}, {plus, -1000, 800, true}});
    const auto dims = test::AliveOf<mdDimension>(doc->m_drawing);
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(dims[0]->m_points[7], mdPoint(0, 800));
    EXPECT_EQ(dims[0]->m_points[9], mdPoint(2000, 800));
    EXPECT_EQ(dims[0]->m_text, "2,000");

    doc->EnterTextModeWithText("A");
    titles.clear();
    type({{plus, 300, 400, true}});
    EXPECT_EQ(titles, std::vector<std::string>{"座標値入力"});
    const auto texts = test::AliveOf<mdString>(doc->m_drawing);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->m_position, mdPoint(300, 400));
}

// With snapping on, a click a few pixels from a vertex of the drawing lands on it, one near an
// edge lands on the edge, one far from both stays where it is; with snapping off none moves.
TEST_F(InputTools, LinesSnapToTheDrawingsVerticesAndEdgesWhileSnappingIsOn) {
    Square(0, 0, 1000);
    view->Viewport().m_scale = 10; // six pixels of reach are 60 mm
    const mdPoint nearCorner = OnPixel({1020, 970}), nearEdge = OnPixel({1030, 500}),
                  far = OnPixel({2000, 2000});
    struct Case {
        int pickType;
        std::vector<mdPoint> want;
    } cases[] = {{0, {{1000, 1000}, {1000, nearEdge.y}, far}}, {6, {nearCorner, nearEdge, far}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pickType);
        doc->m_pickType = c.pickType;
        ASSERT_TRUE(doc->OnCommand(cmd::InputLine));
        ClickAt({nearCorner, nearEdge, far});
        view->HandleModeResult(doc->GetMode()->OnEnter(view, 1, 0));
        const auto lines = test::AliveOf<mdPolyline>(doc->m_drawing);
        ASSERT_FALSE(lines.empty());
        const mdPolyline* line = lines.back();
        ASSERT_EQ(line->GetVertexCount(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(line->GetVertex(i).x, c.want[static_cast<std::size_t>(i)].x, 1e-9) << i;
            EXPECT_NEAR(line->GetVertex(i).y, c.want[static_cast<std::size_t>(i)].y, 1e-9) << i;
        }
    }
}

} // namespace
} // namespace polyplug::app
