// The axis indicator, camera marks and captions laid over the panes.
#include "FakeViewEngine.h"
#include "parts/CurrentSelection.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "view/MainWindow_view.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tessaline;
using tessaline::test::FakeViewEngine;
using tessaline::test::PaneSet;

namespace {

// Puts the global view and shell state where the overlays are free to draw, so a test changes just
// the condition it is about. The engine records calls and diagram lines by pane, diagram 1 holding
// the axis indicator and diagram 0 the camera marks. The pane set supplies the picture boxes for
// what is painted directly.
class Overlays : public ::testing::Test {
protected:
    void SetUp() override {
        // 1 sends axis and camera marks to the engine as diagrams; 0 draws them on the picture
        // boxes, which the XOR tests switch to.
        View().DrawLinesMode = 1;
        View().AxisDisplay = 1;
        View().OutputInProgress = 0;
        View().PrintInProgress = 0;
        CurrentSelection().PerspectivePlane = 0;
        // An orthographic pane without this flag gets no axis indicator, so it has to be set
        // before the drawing tests run.
        View().PanePainted.fill(true);
        Shell().DisplayViewArea = true;
        View().LinePathEditing = false;
        View().FrontOrBack = View().RightOrLeft = 0;
        Shell().CommandMode = CommandMode::Idle;
        for (int i = 0; i < 4; ++i)
            panes.parent.findChild<PictureBox*>(QString("DrawAreaPicture(%1)").arg(i))->Cls();
    }
    // View() and Shell() outlive the fixture, so the values that would change how later tests draw
    // are put back here.
    void TearDown() override {
        View().DrawLinesMode = 0;
        View().PanePainted.fill(false);
        Shell().CommandMode = CommandMode::Startup;
    }
    // Matches a whole recorded call with its arguments, so "DeleteDiagram(1,0)" is not found by a
    // call for another pane or diagram.
    bool Called(const QString& call) const { return engine.calls.contains(call); }

    // The guard refers to the engine, so the engine is declared first. Members are destroyed in
    // reverse order: the panes go, then the guard, and the engine last.
    FakeViewEngine engine;
    view::ScopedViewEngine guard{engine};
    PaneSet panes;
};

// Exact comparison works because the colours are plain 0 and 1; alpha is not looked at.
bool IsRed(const std::array<float, 4>& c) { return c[0] == 1 && c[1] == 0 && c[2] == 0; }
bool IsBlack(const std::array<float, 4>& c) { return c[0] == 0 && c[1] == 0 && c[2] == 0; }

// The first row is the state in which the indicator shows, and each later row changes one input of
// it. A failing row therefore points at the one condition that was not honoured.
TEST_F(Overlays, AxisIndicatorShownOnlyWhenNothingHidesIt) {
    struct Case {
        const char* what;
        int32_t linesMode;
        int16_t axisDisplay;
        CommandMode command;
        int32_t drag;
        bool painted, shown;
    } cases[] = {
        {"shown", 1, 1, CommandMode::Idle, 0, true, true},
        {"axis display off", 1, 0, CommandMode::Idle, 0, true, false},
        {"while dragging", 1, 1, CommandMode::Idle, 1, true, false},
        {"walk-through", 1, 1, CommandMode::WalkThrough, 0, true, false},
        {"the third walking mode", 1, 1, CommandMode::OtherWalk, 0, true, false},
        {"pane not painted since the new model", 1, 1, CommandMode::Idle, 0, false, false},
        {"marks drawn on the picture box", 0, 1, CommandMode::Idle, 0, true, false},
    };
    for (const Case& c : cases) {
        // One orthographic pane and the perspective pane, because the painted flag counts for the
        // first and not for the second.
        for (int16_t pane : {int16_t(1), int16_t(3)}) {
            SCOPED_TRACE(testing::Message() << c.what << ", pane " << pane);
            // Without clearing, a CreateDiagram left by the previous case would satisfy the check
            // of a case that draws nothing.
            engine.calls.clear();
            engine.lines.clear();
            View().DrawLinesMode = c.linesMode;
            View().AxisDisplay = c.axisDisplay;
            Shell().CommandMode = c.command;
            engine.dragMode = c.drag;
            View().PanePainted.fill(c.painted);
            QW_MAIN::DrawAxisDiagram(pane);
            // The painted flags are kept for the orthographic panes only.
            const bool shown = c.shown || (pane == 3 && !c.painted);
            // Compared with shown rather than expected true, so a hidden case also fails if the
            // diagram is created. Pane 3 unpainted is the odd one: its row says false, yet the
            // indicator is expected.
            EXPECT_EQ(Called(QString("CreateDiagram(%1,1,1)").arg(pane)), shown);
            EXPECT_EQ(engine.LinesOf(pane, 1).empty(), !shown);
            // An orthographic pane that is not painted yet also loses its camera marks, which are
            // diagram 0.
            if (!c.painted && pane < 3) {
                EXPECT_TRUE(Called(QString("DeleteDiagram(%1,0)").arg(pane)));
            }
        }
    }
}

// The move plane is spanned by the two red axes and the black one stands across it: plane 0 leaves
// axis 3 black, plane 1 axis 2, plane 2 axis 1.
TEST_F(Overlays, PerspectiveTriadDrawsTheMovePlaneInRed) {
    // Axis lines start at the triad origin; the letters' strokes do not.
    struct Case {
        int32_t plane;
        int16_t blackAxis;
    } cases[] = {{0, 3}, {1, 2}, {2, 1}};
    float w = 0, h = 0;
    // The triad is laid out in letter sizes, so the expected positions are computed from the same
    // measurements instead of fixed pixels.
    QW_MAIN::AxisLetterSize(w, h);
    // Screen directions of the three axes in pairs: axis 1 to the right, axis 2 up, axis 3 halfway
    // between. They differ, so a line's end tells which axis it is.
    engine.axes = {1, 0, 0, 1, 0.5f, 0.5f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "plane " << c.plane);
        engine.lines.clear();
        CurrentSelection().PerspectivePlane = static_cast<int16_t>(c.plane);
        QW_MAIN::DrawAxisDiagram(3);
        const float H = static_cast<float>(view::PaneHeight(3));
        int axesSeen = 0;
        for (const auto& l : engine.LinesOf(3, 1)) {
            // The origin lies two letter heights in from the left and from the bottom. Lines
            // starting elsewhere are letter strokes and are passed over.
            if (l.x1 != 2 * h || l.y1 != H - 2 * h)
                continue;
            ++axesSeen;
            // Each axis is its direction times the letter height, with y turned over because pane
            // y grows downwards. Axis 1 ends h to the right, axis 2 h above, and axis 3, at (0.5,
            // 0.5), matches neither and falls through.
            const int axis = l.x2 - l.x1 == h * 1 && l.y2 == l.y1       ? 1
                             : l.x2 == l.x1 && l.y2 == l.y1 - h          ? 2
                                                                          : 3;
            // Both colours are tested for each axis, so a line in some third colour fails as well.
            EXPECT_EQ(IsBlack(l.rgba), axis == c.blackAxis) << "axis " << axis;
            EXPECT_EQ(IsRed(l.rgba), axis != c.blackAxis) << "axis " << axis;
        }
        // Keeps the loop from passing on nothing: if no line started at the origin, none of the
        // colour checks would have run.
        EXPECT_EQ(axesSeen, 3);
    }
    engine.lines.clear();
    CurrentSelection().PerspectivePlane = 3;
    QW_MAIN::DrawAxisDiagram(3);
    EXPECT_TRUE(engine.LinesOf(3, 1).empty()) << "no triad for an unknown plane";
}

// The letters of the triad are strokes beside the axis tip, in the axis's own colour; a number
// that names no axis gets its line and no letter.
TEST_F(Overlays, TriadLettersAreStrokedBesideTheAxisTip) {
    using Seg = std::array<float, 4>;
    // Origin (10, 100), axis pointing right, letter 8 wide and 10 high: the axis ends at
    // (20, 100); the letter box runs from x 32.5 to 38.1 and y 95 to 102, its middle (35.3, 98.5).
    const Seg axisLine{10, 100, 20, 100};
    // Strokes are x1, y1, x2, y2 in drawing order. The letter box is 0.7 of the letter size, 5.6
    // by 7 for 8 by 10. Axis 1 is two crossing strokes, axis 2 two arms meeting in the middle plus
    // a stem, axis 3 a top, a diagonal and a bottom.
    struct Case {
        int16_t axis;
        std::vector<Seg> letter;
    } cases[] = {
        {1, {{32.5f, 95, 38.1f, 102}, {38.1f, 95, 32.5f, 102}}},
        {2, {{32.5f, 95, 35.3f, 98.5f}, {38.1f, 95, 35.3f, 98.5f}, {35.3f, 98.5f, 35.3f, 102}}},
        {3, {{32.5f, 95, 38.1f, 95}, {38.1f, 95, 32.5f, 102}, {32.5f, 102, 38.1f, 102}}},
        {4, {}},
    };
    const QW_MAIN::DiagramColour red{1, 0, 0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis);
        engine.lines.clear();
        QW_MAIN::AddAxisLetterToDiagram(3, c.axis, 10, 100, 1, 0, 8, 10, red);
        const auto lines = engine.LinesOf(3, 1);
        // Must stop the case on a mismatch, since the loop below indexes lines by the expected
        // count. The extra one is the axis line itself, which comes before the letter.
        ASSERT_EQ(lines.size(), c.letter.size() + 1);
        std::vector<Seg> want{axisLine};
        want.insert(want.end(), c.letter.begin(), c.letter.end());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "stroke " << i);
            // Values such as 38.1 have no exact float form, so a small tolerance is allowed.
            EXPECT_NEAR(lines[i].x1, want[i][0], 1e-4);
            EXPECT_NEAR(lines[i].y1, want[i][1], 1e-4);
            EXPECT_NEAR(lines[i].x2, want[i][2], 1e-4);
            EXPECT_NEAR(lines[i].y2, want[i][3], 1e-4);
            EXPECT_TRUE(IsRed(lines[i].rgba));
        }
    }
}

// The orthographic panes show two black arrows from the lower left corner, one up and one to the
// right, each with a two-stroke head.
TEST_F(Overlays, OrthographicPanesShowAnUpAndARightArrow) {
    float w = 0, h = 0;
    QW_MAIN::AxisLetterSize(w, h);
    for (int16_t pane : {int16_t(0), int16_t(1), int16_t(2)}) {
        SCOPED_TRACE(testing::Message() << "pane " << pane);
        engine.lines.clear();
        QW_MAIN::DrawAxisDiagram(pane);
        const float H = static_cast<float>(view::PaneHeight(pane));
        // With letters 8 by 10 in a pane 82 high, the arrows leave (4, 77), one rising to y 62 and
        // the other running to x 24.
        const float c = w / 2, corner = H - h / 2, top = H - 2 * h, right = 3 * w;
        // Shaft, then two head strokes, for the up arrow and then the right one. A head stroke
        // runs 5 pixels back along the shaft and 2 to either side; back from the upper tip means a
        // larger y.
        const std::vector<std::array<float, 4>> want = {
            {c, corner, c, top},           {c, top, c - 2, top + 5},
            {c, top, c + 2, top + 5},      {c, corner, right, corner},
            {right, corner, right - 5, corner - 2}, {right, corner, right - 5, corner + 2}};
        const auto lines = engine.LinesOf(pane, 1);
        ASSERT_EQ(lines.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_FLOAT_EQ(lines[i].x1, want[i][0]) << i;
            EXPECT_FLOAT_EQ(lines[i].y1, want[i][1]) << i;
            EXPECT_FLOAT_EQ(lines[i].x2, want[i][2]) << i;
            EXPECT_FLOAT_EQ(lines[i].y2, want[i][3]) << i;
            EXPECT_TRUE(IsBlack(lines[i].rgba)) << i;
        }
    }
}

// Needs no fixture, as the icon is worked out from the arguments into four corner arrays.
TEST(CameraIcon, CornersFaceLeftUnlessMirrored) {
    struct Case {
        float angle;
        bool mirrored;
        // Around (100, 50) the unturned body is 10 wide and 20 high, with the lens 5 further out
        // on the left. Mirroring reflects x about 100, so 90 becomes 110, and leaves y alone. At
        // 90 degrees an offset (dx, dy) becomes (dy, -dx): body corner (95, 40) is (-5, -10),
        // turns to (-10, 5) and lands on (90, 55).
        std::array<float, 4> bodyX, bodyY, lensX, lensY;
    } cases[] = {
        {0, false, {95, 95, 105, 105}, {40, 60, 60, 40}, {95, 90, 90, 95}, {45, 45, 55, 55}},
        {0, true, {105, 105, 95, 95}, {40, 60, 60, 40}, {105, 110, 110, 105}, {45, 45, 55, 55}},
        {90, false, {90, 110, 110, 90}, {55, 55, 45, 45}, {95, 95, 105, 105}, {55, 60, 60, 55}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << (c.mirrored ? " mirrored" : ""));
        std::array<float, 4> bx, by, lx, ly;
        QW_MAIN::BuildCameraIcon(100, 50, c.angle, c.mirrored, bx, by, lx, ly);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(bx[i], c.bodyX[i], 1e-4) << i;
            EXPECT_NEAR(by[i], c.bodyY[i], 1e-4) << i;
            EXPECT_NEAR(lx[i], c.lensX[i], 1e-4) << i;
            EXPECT_NEAR(ly[i], c.lensY[i], 1e-4) << i;
        }
    }
}

// A camera looking along the pane's depth axis has no direction to show there, so its body stands
// alone. Otherwise the lens is added, and the view range and sight line too when the projection is
// in perspective and the view area is on.
TEST_F(Overlays, CameraMarksFollowTheCameraInEachPane) {
    // body 4 lines, lens 3, view range and sight 4
    struct Case {
        const char* what;
        int16_t pane;
        float tilt, heading;
        int16_t back, left, projection;
        bool viewArea;
        // The count tells which parts were drawn: 4 is the body alone, 7 body and lens, 11 the
        // full set.
        size_t lines;
        int sightSide; // +1 right of the camera, -1 left, 0 no sight line
    } cases[] = {
        {"plan looking down", 2, 80, 30, 0, 0, 0, true, 4, 0},
        {"plan looking level", 2, 0, 30, 0, 0, 0, true, 11, -1},
        {"front along the depth axis", 0, 0, 90, 0, 0, 0, true, 4, 0},
        {"front looking left", 0, 0, 30, 0, 0, 0, true, 11, -1},
        {"front turned right", 0, 0, 120, 0, 0, 0, true, 11, 1},
        {"back view mirrors the direction", 0, 0, 30, 1, 0, 0, true, 11, 1},
        {"side along its depth axis", 1, 10, 0, 0, 0, 0, true, 4, 0},
        {"side looking left", 1, 0, 90, 0, 0, 0, true, 11, -1},
        {"left side mirrors it", 1, 0, 90, 0, 1, 0, true, 11, 1},
        {"parallel projection: icon and lens", 0, 0, 30, 0, 0, 1, true, 7, 0},
        {"view range off: icon and lens", 0, 0, 30, 0, 0, 0, false, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.lines.clear();
        engine.tilt = c.tilt;
        engine.heading = c.heading;
        engine.projection = c.projection;
        // Set for each row, since these flags turn the pane to its opposite side and reverse the
        // sight: heading 30 points left in the front view and right in the back view.
        View().FrontOrBack = c.back;
        View().RightOrLeft = c.left;
        Shell().DisplayViewArea = c.viewArea;
        QW_MAIN::DrawCameraDiagram(c.pane);
        const auto lines = engine.LinesOf(c.pane, 0);
        EXPECT_EQ(lines.size(), c.lines);
        // What was drawn is also kept here per pane; redrawing and erasing in XOR mode work from
        // these stored coordinates.
        const auto& m = View().CameraMarkStore[c.pane];
        if (c.lines == 4) {
            EXPECT_EQ(m.LeftStartX, 0);
        }
        if (c.lines == 4 && c.pane != 1) { // the side pane keeps the body as built
            // The signs count too: this body has corner 0 to the right of corner 1 and corner 2
            // below corner 0, while BuildCameraIcon unmirrored at 90 degrees would give -20 and
            // -10.
            EXPECT_NEAR(m.BodyX[0] - m.BodyX[1], 20, 1e-4) << "the square icon is 20 wide";
            EXPECT_NEAR(m.BodyY[2] - m.BodyY[0], 10, 1e-4) << "and 10 high";
        }
        // Rows with 0 are left out because no sight line was drawn whose end could be compared.
        if (c.sightSide != 0) {
            EXPECT_EQ(m.SightEndX > m.CameraX ? 1 : -1, c.sightSide);
        }
        for (const auto& l : lines)
            EXPECT_EQ(l.rgba, (std::array<float, 4>{0, 0, 1, 1}));
    }
}

// The eye's offset from the centre is taken as a share of the world window and measured from the
// middle of the pane, with y turned over.
TEST_F(Overlays, CameraPositionIsThePaneOfTheWorldWindow) {
    engine.eye = {1000, 500, 1500};
    engine.centre = {0, 0, 0};
    engine.windowWidth = 4000;
    engine.windowHeight = 2000;
    QW_MAIN::DrawCameraDiagram(2); // 102 x 82 pixels
    // 1000 of 4000 is 0.25 right of the middle, giving 102 x 0.75 = 76.5. In y, 500 of 2000 is
    // 0.25 above it, giving 82 x 0.25 = 20.5.
    EXPECT_FLOAT_EQ(View().CameraMarkStore[2].CameraX, 102 * (0.25f + 0.5f));
    EXPECT_FLOAT_EQ(View().CameraMarkStore[2].CameraY, 82 * (0.5f - 0.25f));
    QW_MAIN::DrawCameraDiagram(0); // front: x across, z up
    // 1500 of 2000 is 0.75 above the middle, so the result is 80 x -0.25 = -20. A camera outside
    // the window keeps its position beyond the pane edge and is not pulled back to it.
    EXPECT_FLOAT_EQ(View().CameraMarkStore[0].CameraY, 80 * (0.5f - 0.75f));
}

// The two cases differ in the call made: the viewpoint dialog switches the diagram's visibility
// off, while an output deletes it.
TEST_F(Overlays, CameraMarksHiddenInViewpointModeAndLeftOutOfOutputs) {
    Shell().CommandMode = CommandMode::ViewpointDialog;
    QW_MAIN::DrawCameraDiagram(1);
    EXPECT_TRUE(Called("SetDiagramVisible(1,0,0)"));
    EXPECT_TRUE(engine.LinesOf(1, 0).empty());
    Shell().CommandMode = CommandMode::Idle;
    View().OutputInProgress = 1;
    QW_MAIN::DrawCameraDiagram(1);
    EXPECT_TRUE(Called("DeleteDiagram(1,0)"));
    EXPECT_TRUE(engine.LinesOf(1, 0).empty());
}

TEST_F(Overlays, XorCameraMarksEraseThemselvesAndPrintingOnlyKeepsTheStore) {
    View().DrawLinesMode = 0;
    engine.heading = 30;
    auto* box = panes.parent.findChild<PictureBox*>("DrawAreaPicture(0)");
    // copy() takes the pixels themselves, so later drawing on the box cannot change this reference
    // picture.
    const QImage blank = box->Image().copy();
    QW_MAIN::DrawCameraDiagram(0);
    EXPECT_TRUE(engine.LinesOf(0, 0).empty()) << "the marks are no engine diagram";
    // Each corner ends one line and starts the next: drawn once, not toggled back by both.
    const auto& m = View().CameraMarkStore[0];
    for (int i = 0; i < 4; ++i) {
        const QPoint corner(int(std::lround(m.BodyX[i])), int(std::lround(m.BodyY[i])));
        // pixel() has no valid result outside the image, so a corner off the pane must stop the
        // test here.
        ASSERT_TRUE(blank.rect().contains(corner)) << i;
        // Two XOR strokes over one pixel cancel out, so a corner toggled by both of its lines
        // would look blank again.
        EXPECT_NE(box->Image().pixel(corner), blank.pixel(corner)) << "corner " << i;
    }
    // Erasing relies on the store still holding the coordinates that were drawn. Were it changed
    // in between, the old marks would stay and a second set would appear.
    QW_MAIN::DrawCameraLinesIfNeeded();
    EXPECT_EQ(box->Image(), blank) << "drawing the stored marks again erases them";

    // While printing the store follows the camera and nothing is drawn, in either mode.
    for (int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        View().DrawLinesMode = mode;
        View().PrintInProgress = 1;
        engine.lines.clear();
        // The heading goes from 30 to 120 and then to 20, so each pass has to move the stored
        // sight end.
        engine.heading = mode == 0 ? 120.0f : 20.0f;
        // Copied by value before the call, because m refers to the live store and changes with it.
        const float sightBefore = m.SightEndX;
        QW_MAIN::DrawCameraDiagram(0);
        EXPECT_NE(View().CameraMarkStore[0].SightEndX, sightBefore);
        EXPECT_EQ(box->Image(), blank);
        EXPECT_TRUE(engine.LinesOf(0, 0).empty());
        QW_MAIN::DrawCameraLines();
        EXPECT_EQ(box->Image(), blank);
        View().PrintInProgress = 0;
    }

    // On the picture boxes the caption drawing puts the pane's camera marks on first.
    View().DrawLinesMode = 0;
    // With the letters off, a change on the box can come only from the camera marks.
    View().AxisDisplay = 0;
    engine.heading = 30;
    QW_MAIN::DrawViewCaption(0);
    EXPECT_NE(box->Image(), blank) << "the marks, though the axis display is off";
    QW_MAIN::DrawCameraLinesIfNeeded();
    // Toggling the stored marks brings back the blank picture, so the caption drawing had put on
    // those marks and nothing more.
    EXPECT_EQ(box->Image(), blank);
}

// Seen from the opposite side the horizontal axis runs the other way, so its letter gains " -"
// with a leading space while the upper letter stays. The perspective pane has a caption but no
// letters.
TEST(ViewCaptions, CaptionsAndLettersByNamingAndSide) {
    constexpr PaneNaming kTop = PaneNaming::TopAndFront, kCompass = PaneNaming::Compass;
    struct Case {
        int16_t pane;
        PaneNaming naming;
        bool other;
        QString caption, upper, right;
    } cases[] = {
        {0, kTop, false, "正面図", "Z", "X"},       {0, kTop, true, "背面図", "Z", " -X"},
        {1, kTop, false, "右側面図", "Z", "Y"},     {1, kTop, true, "左側面図", "Z", " -Y"},
        {2, kTop, false, "上面図", "Y", "X"},       {2, kCompass, false, "平面図", "Y", "X"},
        {0, kCompass, false, "南立面図", "Z", "X"}, {0, kCompass, true, "北立面図", "Z", " -X"},
        {1, kCompass, false, "東立面図", "Z", "Y"}, {1, kCompass, true, "西立面図", "Z", " -Y"},
        {3, kTop, false, "パース図", "", ""},
    };
    // The compass directions turn with this global angle. The expected compass captions hold for
    // 0, where the front is the south elevation.
    View().NorthAngle = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pane " << c.pane << " naming " << StoredNumber(c.naming));
        const auto got = QW_MAIN::ViewCaptionOf(c.pane, c.naming, c.other);
        EXPECT_EQ(got.caption, c.caption);
        EXPECT_EQ(got.upper, c.upper);
        EXPECT_EQ(got.right, c.right);
    }
}

// Bounds belong to the range nearer zero on the positive side: 45 is still in the first and 135 in
// the second. On the negative side -45 is in the first, but -135 already goes with 180. Beyond 180
// either way there is no direction and type comes out as the 7 it went in with.
TEST(ViewCaptions, CompassDirectionsFollowTheNorthAngle) {
    // front, back, right, left: 0 east, 1 west, 2 north, 3 south
    struct Case {
        double angle;
        std::array<int16_t, 4> types;
    } cases[] = {
        {0, {3, 2, 0, 1}},    {45, {3, 2, 0, 1}},    {-45, {3, 2, 0, 1}},
        {90, {0, 1, 2, 3}},   {135, {0, 1, 2, 3}},   {180, {2, 3, 1, 0}},
        {-135, {2, 3, 1, 0}}, {-100, {1, 0, 3, 2}},  {181, {7, 7, 7, 7}},
        // A fraction past a bound belongs to the next range: the angle is not taken whole.
        {45.5, {0, 1, 2, 3}}, {135.5, {2, 3, 1, 0}}, {-134, {1, 0, 3, 2}},
        {-45.5, {1, 0, 3, 2}}, {-180.5, {7, 7, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "north " << c.angle);
        View().NorthAngle = c.angle;
        for (int i = 0; i < 4; ++i) {
            // 7 and 9 are no valid results, so an output that was not written shows up in the
            // checks.
            int16_t type = 7, view = 9, side = 9;
            // i counts front, back, right, left: half of it is the pane and an odd value means the
            // opposite side, so 3 is pane 1 from the left.
            MainWindow::GetDirectionTypeFromDispView(int16_t(i / 2), i % 2 != 0, type);
            EXPECT_EQ(type, c.types[i]) << "side " << i;
            if (c.types[i] == 7)
                continue;
            // The way back must give the same pane and side. The side goes in as a bool but
            // returns as 0 or -1: at north 90 the back view has type 1, which returns view 0 and
            // side -1.
            MainWindow::GetDispViewFromDirectType(type, view, side);
            EXPECT_EQ(view, i / 2) << "back from type " << type;
            EXPECT_EQ(side, i % 2 ? -1 : 0) << "back from type " << type;
        }
    }
    // The loop ends at -180.5, where even an elevation would keep 7. The check below says
    // something about pane 2 only with a valid angle.
    View().NorthAngle = 0;
    int16_t type = 7;
    MainWindow::GetDirectionTypeFromDispView(2, false, type);
    EXPECT_EQ(type, 7) << "only the elevation views have a direction";
    QString caption = "keep";
    MainWindow::GetDirectionCaption(4, caption);
    EXPECT_EQ(caption, "keep");
}

// The fixture's diagram mode keeps camera marks off the picture box, so a change in its image
// comes from the letters.
TEST_F(Overlays, CaptionDrawsNothingWhileTheAxisDisplayIsOff) {
    auto* box = panes.parent.findChild<PictureBox*>("DrawAreaPicture(2)");
    const QImage before = box->Image().copy();
    View().AxisDisplay = 0;
    QW_MAIN::DrawViewCaption(2);
    EXPECT_EQ(box->Image(), before);
    View().AxisDisplay = 1;
    QW_MAIN::DrawViewCaption(2);
    EXPECT_NE(box->Image(), before) << "the axis letters are printed on the pane";
    View().OutputInProgress = 1;
    engine.calls.clear();
    QW_MAIN::DrawViewCaption(2);
    // Comparing the whole list also rules out any other engine call, such as the diagram being
    // created again.
    EXPECT_EQ(engine.calls, QStringList{"DeleteDiagram(2,0)"}) << "outputs show no camera marks";
}

// The letters go on the pane only while the axis display is 1 and neither a drag nor any of
// the three walking modes runs; the modes around the walking ones still show them.
TEST_F(Overlays, CaptionLettersWaitForDragsWalksAndTheAxisDisplay) {
    // Axis display counts as on for exactly 1; the row with 2 would print if the value were merely
    // tested for being non-zero.
    struct Case {
        const char* what;
        int16_t axisDisplay;
        CommandMode command;
        int32_t drag;
        bool printed;
    } cases[] = {
        {"idle", 1, CommandMode::Idle, 0, true},
        {"numeric viewpoint", 1, CommandMode::NumericViewpoint, 0, true},
        {"walk-through", 1, CommandMode::WalkThrough, 0, false},
        {"walk playback", 1, CommandMode::WalkPlayback, 0, false},
        {"the third walking mode", 1, CommandMode::OtherWalk, 0, false},
        {"measure", 1, CommandMode::Measure, 0, true},
        {"while dragging", 1, CommandMode::Idle, 1, false},
        {"axis display off", 0, CommandMode::Idle, 0, false},
        {"axis display of another value", 2, CommandMode::Idle, 0, false},
    };
    for (const Case& c : cases) {
        for (int16_t pane : {int16_t(0), int16_t(2)}) {
            SCOPED_TRACE(testing::Message() << c.what << ", pane " << pane);
            auto* box = panes.parent.findChild<PictureBox*>(QString("DrawAreaPicture(%1)").arg(pane));
            // The box keeps its picture between cases. Letters left from the case before would be
            // in the reference, and printing them again in the same place might change no pixel.
            box->Cls();
            const QImage before = box->Image().copy();
            View().AxisDisplay = c.axisDisplay;
            Shell().CommandMode = c.command;
            engine.dragMode = c.drag;
            QW_MAIN::DrawViewCaption(pane);
            EXPECT_EQ(box->Image() != before, c.printed);
        }
    }
    engine.dragMode = 0;
}

// The caption drawing starts its drawing at (0, 2): the perspective pane in diagram mode draws
// nothing on the box after it, and a pane it stops for keeps where drawing left off.
TEST_F(Overlays, CaptionsStartDrawingAtTheTopLeft) {
    auto* persp = panes.parent.findChild<PictureBox*>("DrawAreaPicture(3)");
    // Drawing a line leaves the current position at its end, here (40, 30), so the move to (0, 2)
    // can be told from a position that was never touched.
    persp->Line(10, 10, 40, 30);
    ASSERT_EQ(persp->CurrentX(), 40);
    QW_MAIN::DrawViewCaption(3);
    EXPECT_EQ(persp->CurrentX(), 0);
    EXPECT_EQ(persp->CurrentY(), 2);
    auto* side = panes.parent.findChild<PictureBox*>("DrawAreaPicture(1)");
    side->Line(5, 5, 25, 35);
    View().AxisDisplay = 0;
    QW_MAIN::DrawViewCaption(1);
    EXPECT_EQ(side->CurrentX(), 25) << "stopped before the caption";
    EXPECT_EQ(side->CurrentY(), 35);
    View().AxisDisplay = 1;
    QW_MAIN::DrawViewCaption(1);
    EXPECT_EQ(side->CurrentX(), 0) << "after the right letter, at the start of the next line";
    // The right letter sits near the lower edge, so the line after it starts within the last 20
    // pixels of the pane or below.
    EXPECT_GT(side->CurrentY(), float(view::PaneHeight(1)) - 20);
    // Drawn on the box, the triad's last letter leaves the position below itself.
    View().DrawLinesMode = 0;
    // Gives the triad known directions before it is drawn on the box, where its letters are
    // printed and move the current position.
    engine.axes = {1, 0, 0, 1, 0.5f, 0.5f};
    QW_MAIN::DrawViewCaption(3);
    EXPECT_EQ(persp->CurrentX(), 0);
    // A y of exactly 2 would mean the position was reset but no letter was printed after it.
    EXPECT_GT(persp->CurrentY(), 2);
}

} // namespace
