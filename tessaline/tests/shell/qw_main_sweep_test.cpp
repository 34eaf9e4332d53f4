// Sweep route curves in the orthographic panes: the neighbour rule at both ends, the pieces per
// segment, the pane projection, and one polyline in both drawing modes.
#include "view/qw_main/sweep_curves.h"

#include "../view/FakeViewEngine.h"
#include "view/MainWindow_view.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace tessaline;
using tessaline::QW_UTIL::Vector3D;
using tessaline::test::FakeViewEngine;
using tessaline::test::PaneSet;

namespace {

class SweepCurves : public ::testing::Test {
protected:
    void SetUp() override {
        View().DrawLinesMode = 1;
        View().FrontOrBack = View().RightOrLeft = 0;
        engine.windowWidth = 1020; // pane 2 is 102 x 82: 10 units a pixel
        engine.windowHeight = 820;
        engine.centre = {0, 0, 0};
        for (int i = 0; i < 4; ++i)
            view::Pane(int16_t(i))->Cls();
    }
    void TearDown() override { View().DrawLinesMode = 0; }
    FakeViewEngine engine;
    view::ScopedViewEngine guard{engine};
    PaneSet panes;
    std::vector<Vector3D> route{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {200, 100, 50}};
};

TEST_F(SweepCurves, SegmentsTakeTheirNeighboursAndJoinAtTheRoutePoints) {
    int32_t count = 4;
    // t 0 and t 1 give the segment's ends for every segment, the first and last included.
    for (int16_t index = 0; index < 3; ++index) {
        for (double t : {0.0, 1.0}) {
            Vector3D q{-1, -1, -1};
            QW_MAIN::InterpolateSweepSegment(route, count, index, t, q);
            const Vector3D& want = route[size_t(index + (t == 1.0 ? 1 : 0))];
            EXPECT_NEAR(q.x, want.x, 1e-3) << index << " " << t;
            EXPECT_NEAR(q.y, want.y, 1e-3);
            EXPECT_NEAR(q.z, want.z, 1e-3);
        }
    }
    // The first segment's point before is its own start: the curve leaves it as the engine's
    // curve through (p0, p0, p1, p2) does.
    int16_t first = 0;
    double half = 0.5;
    Vector3D q, r;
    QW_MAIN::InterpolateSweepSegment(route, count, first, half, q);
    const KxVec3 a{0, 0, 0}, b{100, 0, 0}, c{100, 100, 0};
    KxVec3 want{};
    Kxi_Complete(&a, &a, &b, &c, 0.5f, &want);
    EXPECT_NEAR(q.y, want.y, 1e-4);
    // An index past the route leaves the result alone and draws nothing.
    int16_t past = 3;
    r = {7, 7, 7};
    QW_MAIN::InterpolateSweepSegment(route, count, past, half, r);
    EXPECT_EQ(r.x, 7);
    int16_t pane = 2;
    int32_t n = 4;
    QW_MAIN::DrawSweepCurveAround(pane, n, route, count, past);
    EXPECT_TRUE(engine.lines.empty());
}

TEST_F(SweepCurves, DiagramPiecesFormOnePolylineEndingOnTheNextPoint) {
    struct Case {
        int32_t asked, drawn;
    } cases[] = {{1, 1}, {20, 20}, {0, 1}, {35, 20}};
    for (const auto& c : cases) {
        engine.lines.clear();
        int16_t pane = 2, index = 1;
        int32_t count = 4, n = c.asked;
        QW_MAIN::DrawSweepCurveAround(pane, n, route, count, index);
        const auto lines = engine.LinesOf(2, 5);
        ASSERT_EQ(int32_t(lines.size()), c.drawn) << c.asked;
        for (size_t i = 1; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].x1, lines[i - 1].x2);
            EXPECT_EQ(lines[i].y1, lines[i - 1].y2);
        }
        // (100, 0) → (51 + 10, 41) and (100, 100) → (61, 31) in the 102 x 82 plan.
        EXPECT_NEAR(lines.front().x1, 61, 1e-3);
        EXPECT_NEAR(lines.front().y1, 41, 1e-3);
        EXPECT_NEAR(lines.back().x2, 61, 1e-3);
        EXPECT_NEAR(lines.back().y2, 31, 1e-3);
        EXPECT_EQ(lines.front().rgba, (std::array<float, 4>{0, 0, 1, 1}));
    }
}

TEST_F(SweepCurves, PictureCurvesInXorEraseThemselvesAndFollowTheSideShown) {
    View().DrawLinesMode = 0;
    PictureBox* front = view::Pane(0);
    front->SetDrawMode(PictureBox::vbXorPen);
    const QImage before = front->Image().copy();
    int16_t pane = 0, index = 0;
    int32_t count = 4, n = 8;
    QW_MAIN::DrawSweepCurveAround(pane, n, route, count, index);
    EXPECT_NE(front->Image(), before);
    QW_MAIN::DrawSweepCurveAround(pane, n, route, count, index);
    EXPECT_EQ(front->Image(), before) << "a second draw of the one polyline erases it";
    EXPECT_TRUE(engine.lines.empty());

    // The back view mirrors x: the segment from 0 to 100 runs leftwards.
    View().DrawLinesMode = 1;
    View().FrontOrBack = 1;
    QW_MAIN::DrawSweepCurveAround(pane, n, route, count, index);
    const auto lines = engine.LinesOf(0, 5);
    ASSERT_FALSE(lines.empty());
    EXPECT_GT(lines.front().x1, lines.back().x2);
}

} // namespace
