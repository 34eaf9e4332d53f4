// The pane tools of the main window without the window: measuring's status texts, its click
// sequence with the XOR rubber line, points in the perspective pane; the section view's
// clipping suspended and resumed.
#include "view/MainWindow_measure.h"
#include "parts/MainWindow_align.h"
#include "view/MainWindow_section.h"

#include "FakeViewEngine.h"
#include "output/OutPutRange.h"
#include "parts/CurrentSelection.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "viewpoints/Viw_SectionForm.h"

#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

#include <QImage>

using namespace tessaline;
using namespace tessaline::MainWindow;
using tessaline::test::FakeViewEngine;
using tessaline::test::PaneSet;

namespace {

// Pane positions map to model points 10 units a pixel, y up; the perspective eye looks down
// the ray from (0, -5000, 1000) through the point.
class MeasureEngine : public FakeViewEngine {
public:
    int32_t GetVirtualCoordinates(int32_t pane, float x, float y, KxVec3& world) override {
        if (pane == 3)
            world = {x * 10, -5000 + 1000, 1000 - y * 10};
        else
            world = {x * 10, -y * 10, 0};
        return 0;
    }
    // Clip calls the section states make.
    int32_t SetClippingMode(int32_t mode) override {
        calls << QString("SetClippingMode(%1)").arg(mode);
        return 0;
    }
    int32_t SetFixedNearClip(float v) override {
        calls << QString("SetFixedNearClip(%1)").arg(v);
        return 0;
    }
    int32_t SetFixedFarClip(float v) override {
        calls << QString("SetFixedFarClip(%1)").arg(v);
        return 0;
    }
    float nearClip = 0, farClip = 0;
    int32_t GetNearClip(int32_t, float& v) override {
        v = nearClip;
        return 0;
    }
    int32_t GetFarClip(int32_t, float& v) override {
        v = farClip;
        return 0;
    }
};

class PaneToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QW_MAIN::ResetRedrawStateForTests();
        View().DrawLinesMode = 0;
        Shell().UnitFormat = QStringLiteral("####0.0");
        View().measureClickCount = 0;
        View().measureClickPane = -1;
        engine.eye = {0, -5000, 1000};
        panes.Show({0, 1, 2, 3});
        for (int i = 0; i < 4; ++i)
            view::Pane(int16_t(i))->Cls();
    }
    void TearDown() override {
        View().m_SectionView = false;
        View().SectionClips = {};
    }
    QImage Picture(int16_t pane) { return view::Pane(pane)->Image().copy(); }
    MeasureEngine engine;
    view::ScopedViewEngine use{engine};
    PaneSet panes;
};

TEST_F(PaneToolsTest, StatusTextsNameTheAxesOfEachPaneInTheUnitsFormat) {
    const QW_UTIL::Vector3D p{3000, 4000, 1200}, q{0, 0, 0};
    struct Case {
        int16_t pane;
        const char16_t* text;
    } cases[] = {
        {0, u"対角(XZ)=3231.1：Ｘ軸方向=3000.0：Ｚ軸方向=1200.0"},
        {1, u"対角(YZ)=4176.1：Ｙ軸方向=4000.0：Ｚ軸方向=1200.0"},
        {2, u"対角(XY)=5000.0：Ｘ軸方向=3000.0：Ｙ軸方向=4000.0"},
        {3, u"対角(3D)=5142.0：対角(XY)=5000.0：Ｘ軸方向=3000.0：Ｙ軸方向=4000.0：Ｚ軸方向=1200.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeasureStatusText(c.pane, p, q), QString::fromUtf16(c.text)) << c.pane;
    // The distances do not depend on the order of the points.
    EXPECT_EQ(MeasureStatusText(2, q, p), MeasureStatusText(2, p, q));
}

TEST_F(PaneToolsTest, TwoPlanClicksMeasureAndTheRubberLineLeavesNothingBehind) {
    const QImage before = Picture(2);
    MeasureMouseUp(2, 0, 0); // the first click's release takes the first point
    EXPECT_EQ(View().measureClickCount, 1);
    EXPECT_EQ(View().measureClickPane, 2);
    MeasureMouseMove(2, 40, 30);
    EXPECT_NE(Picture(2), before) << "the rubber line shows while the pointer moves";
    MeasureMouseMove(2, 300, -400);
    MeasureMouseDown(2, 300, -400); // the press takes the line off
    EXPECT_EQ(Picture(2), before);
    MeasureMouseUp(2, 300, -400);
    EXPECT_EQ(View().measureClickCount, 0);
    EXPECT_EQ(Picture(2), before);
}

TEST_F(PaneToolsTest, AReleaseOnAnotherPaneKeepsTheFirstPoint) {
    MeasureMouseUp(2, 10, 10);
    MeasureMouseMove(0, 50, 50); // another pane: nothing follows
    EXPECT_EQ(View().MeasureX, 10);
    MeasureMouseUp(0, 50, 50);
    EXPECT_EQ(View().measureClickCount, 1);
    EXPECT_EQ(View().measureClickPane, 2);
    MeasureMouseMove(2, 20, 10);
    EXPECT_EQ(View().MeasureX, 20);
}

TEST_F(PaneToolsTest, PerspectivePointsOverEmptySpaceLieOnTheBasePlane) {
    CurrentSelection().BasePosition = {0, 0, 0};
    QW_UTIL::Vector3D p;
    // The ray from the eye down through (200, 1000 - 500) meets z 0 at twice that run.
    ASSERT_TRUE(MeasurePointAt(3, 20, 50, p));
    EXPECT_NEAR(p.z, 0, 1e-3);
    EXPECT_NEAR(p.x, 400, 1e-2);
    EXPECT_NEAR(p.y, -3000, 1e-2);
    // A ray level with the base plane has no point.
    EXPECT_FALSE(MeasurePointAt(3, 20, 0, p));
    // A parallel projection measures on the pane plane like the orthographic panes.
    engine.projection = 1;
    ASSERT_TRUE(MeasurePointAt(3, 20, 0, p));
    EXPECT_NEAR(p.z, 1000, 1e-3);
}

TEST_F(PaneToolsTest, ASuspendedSectionViewShowsTheClippingFromBeforeItThenItsOwn) {
    View().SectionClips = {true, 1, 100, 9000, 0};
    View().m_SectionView = true;
    engine.nearClip = 2500;
    engine.farClip = 2600;
    SectionViewStop();
    EXPECT_TRUE(View().m_SectionView);
    EXPECT_EQ(engine.calls, QStringList({"SetFixedFarClip(9000)", "SetFixedNearClip(100)"}));
    engine.calls.clear();
    SectionViewReleaseStop();
    EXPECT_EQ(engine.calls, QStringList({"SetClippingMode(1)", "SetFixedFarClip(2600)",
                                         "SetFixedNearClip(2500)"}));
    // Without the near and far planes of its own the view clipped only from below.
    View().SectionClips = {true, 0, 0, 0, 300};
    engine.calls.clear();
    SectionViewStop();
    EXPECT_EQ(engine.calls, QStringList({"SetFixedNearClip(300)", "SetClippingMode(0)"}));
    // Outside a section view suspend and resume do nothing.
    View().m_SectionView = false;
    engine.calls.clear();
    SectionViewStop();
    SectionViewReleaseStop();
    EXPECT_TRUE(engine.calls.isEmpty());
}

TEST(OutputRangeHooks, LeavingAsksNothingWhileNoRegistrationRuns) {
    int16_t asked = -1;
    EXPECT_TRUE(ConfirmCancelOutputRange(QStringLiteral("メインメニュー"), asked));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(ConfirmCancelRegistration(QStringLiteral("間取り画面")));
    EXPECT_FALSE(OutputRange_IsSectionPointSettingMode()) << "no section line is being set";
    int32_t part = -5;
    EXPECT_EQ(PickupActionParts(3, 10, 10, part), 0) << "nothing under an empty pane";
}

TEST(AlignAndQuarterTurns, TurnsWrapIntoTheHalfCircleAndRaysLiftFiveMillimetres) {
    struct Turn {
        float z;
        int16_t direction;
        float turned;
    } turns[] = {{135, 1, -135}, {-135, 0, 135}, {90, 1, 180}, {-90, 0, -180},
                 {0, 1, 90},     {0, 0, -90},    {180, 1, -90}, {-180, 0, 90},
                 {0, 7, 90},     {540, 1, -90}};
    for (const auto& t : turns)
        EXPECT_FLOAT_EQ(QuarterTurn(t.z, t.direction), t.turned) << t.z << " " << t.direction;
    struct Margin {
        int32_t unit;
        float lift;
    } margins[] = {{0, 5.0f}, {1, 0.5f}, {2, 0.005f}, {3, 0.19685f}, {4, 0}, {-1, 0}};
    for (const auto& m : margins)
        EXPECT_FLOAT_EQ(AlignRayMargin(m.unit), m.lift) << m.unit;
}

} // namespace
