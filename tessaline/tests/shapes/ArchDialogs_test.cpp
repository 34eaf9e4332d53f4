// The wall and roof dialogs: opening and ridge fractions from type changes and diagram drags,
// the parameter fields with their bounds, the full-size opening refused, the diagram's fit,
// and Cancel of a wall just created deleting it with its model.
#include "KindDialogFixture.h"

#include "parts/PRT_ALOC.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/Mdl_ArchForms.h"
#include "shapes/Mdl_Forms.h"
#include "shapes/ShapesState.h"
#include "shell/ShellState.h"

#include <qtforms/PictureBox.h>

#include <cmath>
#include <functional>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using namespace tessaline;
using namespace tessaline::testing_shapes;

namespace {

// Twips per pixel: the dialogs keep their diagram coordinates in twips, while mouse events come in
// pixels.
constexpr int kTwips = 15;

class ArchDialogs : public KindDialog {
protected:
    // Some tests end with their dialog still open, and a failed ASSERT leaves one open too, so
    // both kinds are closed here before the base class tears down.
    void TearDown() override {
        CloseIfOpen<Mdl_WallForm>();
        CloseIfOpen<Mdl_RoofForm>();
        Documents::TearDown();
    }
    // Reads the selected wall's record from the engine. The dialog's Working() is its own copy, so
    // comparing the two shows whether an edit has been written yet.
    static WallParameters Wall() {
        const auto& s = CurrentSelection();
        WallParameters w;
        Kxi_GetWallParameter(s.ShapeModel, s.ShapeNumber, &w.Type, &w.W, &w.H, &w.L, &w.D,
                             &w.Section, &w.Offset);
        return w;
    }
    static RoofParameters Roof() {
        const auto& s = CurrentSelection();
        RoofParameters r;
        Kxi_GetRoofParameter(s.ShapeModel, s.ShapeNumber, &r.Type, &r.W, &r.H, &r.T, &r.Direction);
        return r;
    }
    // A press, a move by (dx, dy) pixels and a release on the picture, from a point in twips.
    static void DragOn(PictureBox* pic, int xTwips, int yTwips, int dx, int dy) {
        // The division is done in doubles so that a point between two pixels keeps its fraction;
        // 1000 twips are 66.67 pixels.
        const QPointF a(double(xTwips) / kTwips, double(yTwips) / kTwips), b = a + QPointF(dx, dy);
        QMouseEvent press(QEvent::MouseButtonPress, a, pic->mapToGlobal(a), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pic, &press);
        QMouseEvent move(QEvent::MouseMove, b, pic->mapToGlobal(b), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(pic, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, b, pic->mapToGlobal(b), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pic, &release);
    }
    // A roof of 2000 by 1000 by 800 with the given record, its dialog open.
    Mdl_RoofForm& OpenRoof(int32_t type, float w, float h, float t, int32_t direction) {
        MakeShape(10, {2000, 1000, 800});
        const auto& s = CurrentSelection();
        // The record is written before the dialog opens, because the dialog takes its opening
        // record, the one Undo and Cancel go back to, while loading.
        Kxi_SetRoofParameter(s.ShapeModel, s.ShapeNumber, type, &w, &h, &t, direction);
        return Open<Mdl_RoofForm>();
    }
    static void Choose(QComboBox* combo, int index) {
        combo->setCurrentIndex(index);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
        // emitted by hand to stand for the user's pick.
        emit combo->activated(index);
    }
};

// The record holds the type (0 none, 1 door, 2 window), then width, height, distance from the left
// and distance from the bottom, each as a fraction of the wall. A door's height counts from the
// floor and a window's from its sill, so a change between them keeps the top edge: 0.5 above a
// sill of 0.2 becomes a door of 0.7, and a door of 2/3 becomes a window of 0.5 above a sill of
// 1/6.
TEST(WallOpening, TypeChangesKeepTheOpeningInsideTheWall) {
    struct Case {
        const char* what;
        WallParameters from;
        int32_t to;
        float W, H, L, D;
    };
    const Case cases[] = {
        {"nothing to a door", {0, 0, 0, 0, 0}, 1, 0.5f, 2.0f / 3, 0.25f, 0},
        {"nothing to a window", {0, 0, 0, 0, 0}, 2, 0.5f, 0.5f, 0.25f, 0.25f},
        {"a window to a door", {2, 0.3f, 0.5f, 0.1f, 0.2f}, 1, 0.3f, 0.7f, 0.1f, 0.2f},
        {"a door to a window", {1, 0.5f, 2.0f / 3, 0.25f, 0}, 2, 0.5f, 0.5f, 0.25f, 1.0f / 6},
        {"too wide to a door", {0, 1.5f, 0.5f, 0.9f, 0}, 1, 0.5f, 0.5f, 0.25f, 0},
        {"the same type", {1, 0.4f, 0.9f, 0.7f, 0}, 1, 0.4f, 0.9f, 0.7f, 0},
        {"a door to none", {1, 0.4f, 0.9f, 0.3f, 0}, 0, 0.4f, 0.9f, 0.3f, 0},
    };
    // A width beyond the wall goes back to the defaults of 0.5 wide and 0.25 from the left.
    // Choosing the type already set, or none, changes no fraction, even where width and left
    // distance add up to more than 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WallParameters w = c.from;
        Mdl_WallForm::ChangeType(w, c.to);
        EXPECT_EQ(w.Type, c.to);
        EXPECT_NEAR(w.W, c.W, 1e-6);
        EXPECT_NEAR(w.H, c.H, 1e-6);
        EXPECT_NEAR(w.L, c.L, 1e-6);
        EXPECT_NEAR(w.D, c.D, 1e-6);
    }
}

TEST(WallOpening, GrabsAndDragsMoveAndResizeWithinTheWall) {
    using G = Mdl_WallForm::Grabbed;
    // The door carries a bottom distance of 0.3 on purpose for the cases below: a door's drag must
    // neither use it nor change it.
    const WallParameters door{1, 0.3f, 0.5f, 0.2f, 0.3f}, window{2, 0.3f, 0.3f, 0.2f, 0.2f};
    struct GrabCase {
        const char* what;
        WallParameters w;
        int x, y, right;
        // Across, 1 is the left edge, 2 the right and 3 the whole opening; down, 1 is the bottom
        // edge, 2 the top and 3 the whole opening. 0 means that direction is not held.
        int16_t h, v;
    };
    // The opening spans 1000 to `right` across and 500 to 1500 down, in twips.
    const GrabCase grabs[] = {
        {"inside a window", window, 1500, 1000, 2000, 3, 3},
        {"inside a door", door, 1500, 1000, 2000, 3, 0},
        {"inside a door near its bottom", door, 1500, 1480, 2000, 0, 0},
        {"far above the left edge", window, 1020, 100, 2000, 1, 0},
        {"the top edge", window, 1500, 530, 2000, 0, 2},
        {"the window's bottom", window, 1500, 1470, 2000, 0, 1},
        {"a narrow opening", window, 1015, 1000, 1030, 1, 0},
    };
    for (const GrabCase& c : grabs) {
        SCOPED_TRACE(c.what);
        const G g = Mdl_WallForm::GrabAt(c.w, c.x, c.y, 1000, 500, c.right, 1500);
        EXPECT_EQ(g.horizontal, c.h);
        EXPECT_EQ(g.vertical, c.v);
    }
    struct DragCase {
        const char* what;
        WallParameters w;
        G g;
        // Travel as a fraction of the wall, positive to the right and downwards. The bottom
        // distance is measured upwards, so a downward move lowers it.
        double dx, dy;
        float W, H, L, D;
    };
    // An edge being dragged stops at the opposite edge or at the wall's border while the opposite
    // edge stays put. The window's right edge is at 0.5, so pulling its left edge 0.5 to the right
    // leaves width 0 at 0.5, and pulling it 0.3 to the left leaves width 0.5 at 0. Moving the
    // whole opening keeps its size and stops it at the border, at 1 - 0.3 = 0.7. The door's top
    // may reach 1 because its bottom distance does not count.
    const DragCase drags[] = {
        {"left past the right", window, {1, 0}, 0.5, 0, 0, 0.3f, 0.5f, 0.2f},
        {"left past the wall", window, {1, 0}, -0.3, 0, 0.5f, 0.3f, 0, 0.2f},
        {"right", window, {2, 0}, 0.2, 0, 0.5f, 0.3f, 0.2f, 0.2f},
        {"right past the wall", window, {2, 0}, 0.9, 0, 0.8f, 0.3f, 0.2f, 0.2f},
        {"right past the left", window, {2, 0}, -0.5, 0, 0, 0.3f, 0.2f, 0.2f},
        {"moved past the wall", window, {3, 3}, 0.9, 0.5, 0.3f, 0.3f, 0.7f, 0},
        {"moved up past the top", window, {3, 3}, 0, -0.9, 0.3f, 0.3f, 0.2f, 0.7f},
        {"bottom up", window, {0, 1}, 0, -0.1, 0.3f, 0.2f, 0.2f, 0.3f},
        {"bottom down past the wall", window, {0, 1}, 0, 0.5, 0.3f, 0.5f, 0.2f, 0},
        {"top down past the bottom", window, {0, 2}, 0, 0.6, 0.3f, 0, 0.2f, 0.2f},
        {"a door's top to the full height", door, {0, 2}, 0, -0.9, 0.3f, 1, 0.2f, 0.3f},
    };
    for (const DragCase& c : drags) {
        SCOPED_TRACE(c.what);
        WallParameters w = c.w;
        Mdl_WallForm::DragOpening(w, c.g, c.dx, c.dy);
        EXPECT_NEAR(w.W, c.W, 1e-6);
        EXPECT_NEAR(w.H, c.H, 1e-6);
        EXPECT_NEAR(w.L, c.L, 1e-6);
        EXPECT_NEAR(w.D, c.D, 1e-6);
    }
}

TEST(RoofRidge, ThicknessBoundsGrabsAndDrags) {
    struct ClampCase {
        const char* what;
        RoofParameters r;
        float T;
    };
    // The bound is half of what the ridge leaves free: (1 - H) / 2 along the width and (1 - W) / 2
    // across it. A thickness beyond it becomes half the bound, not the bound itself: with W 0.6
    // the bound is 0.2, and 0.3 turns into 0.1.
    const ClampCase clamps[] = {
        {"along the width, bound 0.4", {1, 0, 0.2f, 0.5f, 0}, 0.2f},
        {"across, W 0: bound 0.5", {1, 0, 0, 0.3f, 1}, 0.3f},
        {"across, W 0.6: bound 0.2", {1, 0.6f, 0, 0.3f, 1}, 0.1f},
    };
    for (const ClampCase& c : clamps) {
        SCOPED_TRACE(c.what);
        RoofParameters r = c.r;
        Mdl_RoofForm::ClampThickness(r);
        EXPECT_NEAR(r.T, c.T, 1e-6);
    }
    RoofParameters hipped{0, 0.5f, 0.2f, 0.5f, 0};
    Mdl_RoofForm::ChangeType(hipped, 1);
    EXPECT_EQ(hipped.Type, 1);
    // As a gable along the width with H 0.2, the roof has a bound of 0.4; the thickness of 0.5
    // exceeds it and becomes 0.2.
    EXPECT_NEAR(hipped.T, 0.2f, 1e-6) << "becoming a gable bounds the thickness";

    using G = Mdl_RoofForm::Grabbed;
    struct GrabCase {
        const char* what;
        RoofParameters r;
        int x, y;
        int16_t h, v;
    };
    // The ridge spans 1000 to 2000 across and 500 to 1500 down.
    const GrabCase grabs[] = {
        {"hipped, the right and the top edge", {0}, 1990, 520, 2, 2},
        {"hipped, the left and the bottom edge", {0}, 1010, 1490, 1, 1},
        {"gable across ignores the top", {1, 0, 0, 0, 1}, 1990, 520, 2, 0},
        {"gable along ignores the right", {1, 0, 0, 0, 0}, 1990, 520, 0, 2},
        {"nothing near", {0}, 1500, 1000, 0, 0},
    };
    for (const GrabCase& c : grabs) {
        SCOPED_TRACE(c.what);
        const G g = Mdl_RoofForm::GrabAt(c.r, c.x, c.y, 1000, 500, 2000, 1500);
        EXPECT_EQ(g.horizontal, c.h);
        EXPECT_EQ(g.vertical, c.v);
    }
    RoofParameters r{0, 0.5f, 0.5f, 0.1f, 0};
    // The travel is added to the ridge's size as it is. The dialog doubles the pointer's travel
    // before it comes here, since both edges move around the middle.
    Mdl_RoofForm::DragRidge(r, {2, 0}, 0.1, 0);
    EXPECT_NEAR(r.W, 0.6f, 1e-6);
    Mdl_RoofForm::DragRidge(r, {2, 2}, 0.9, 0.8);
    EXPECT_EQ(r.W, 1) << "stops at the outline";
    // The top edge dragged down by 0.8 would make the height 0.5 - 0.8, so it stops at 0.
    EXPECT_EQ(r.H, 0);
    EXPECT_NEAR(r.T, 0.1f, 1e-6) << "a drag leaves the thickness";
}

TEST_F(ArchDialogs, TheWallOpeningIsTypedDraggedAndRefusedAtTheWallsSize) {
    MakeShape(9, {2000, 100, 1500});
    Mdl_WallForm& f = Open<Mdl_WallForm>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("壁プロパティ"));
    // 9 is the kind that MakeShape was given for the wall; while the dialog is open the selection
    // holds the same number.
    EXPECT_EQ(CurrentSelection().OpenShapeDialog, 9);
    const WallParameters opened = f.Working();
    ASSERT_EQ(opened.Type, 0);
    // Parameter fields 0 to 3 are the opening's width, height, left distance and bottom distance,
    // shown as lengths, not as the fractions that the record holds.
    EXPECT_FALSE(f.ParamText(0).isEnabled());
    // Pressing on a wall without an opening starts no drag.
    DragOn(f.WallPicture, 1000, 1000, 30, 0);
    EXPECT_FLOAT_EQ(f.Working().L, opened.L);

    Choose(f.TypeCombo, 1);
    EXPECT_EQ(f.Working().Type, 1);
    EXPECT_TRUE(f.ParamText(2).isEnabled());
    EXPECT_FALSE(f.ParamText(3).isEnabled()) << "a door has no sill";
    // The door's middle moves it sideways only.
    const float L = f.Working().L, H = f.Working().H;
    const int midX = (f.OpeningLeft + f.OpeningRight) / 2, midY = (f.OpeningTop + f.OpeningBottom) / 2;
    DragOn(f.WallPicture, midX, midY, 10, -10);
    // 10 pixels are 150 twips, turned into a fraction by the drawn width of the wall.
    const float moved = float(10 * kTwips) / float(f.Diagram.DrawnWidth);
    EXPECT_NEAR(f.Working().L, L + moved, 1e-5);
    EXPECT_FLOAT_EQ(f.Working().H, H);
    EXPECT_EQ(f.ParamText(2).text(), ShapeDiagram::Length(f.Working().L * 2000));

    // Each case names a field, the text typed, the text shown afterwards and the message expected.
    // 2000 is the wall's full width and is accepted without one; 1600 exceeds the height of 1500
    // and is brought back with the range message.
    RunFieldCases({{&f.ParamText(0), "2000", "2000.0", ""},
                   {&f.ParamText(1), "1600", "1500.0", "0～1500"}});
    EXPECT_EQ(f.ParamText(2).text(), QStringLiteral("0.0")) << "as wide as the wall: L is 0";
    {
        tltest::MessageBoxScript boxes({1, 1});
        const WallParameters engine = Wall();
        // The opening is now 2000 by 1500, the whole wall. Preview and OK each refuse it with one
        // message, and the dialog stays open for a correction.
        f.PreviewCmd->click();
        f.OKCmd->click();
        ASSERT_EQ(boxes.requests().size(), 2u);
        EXPECT_EQ(boxes.requests()[0].text, "穴の大きさは、壁の大きさと同じにはできません。");
        EXPECT_EQ(Wall().W, engine.W) << "nothing written";
        ASSERT_NE(Mdl_WallForm::InstanceIfLoaded(), nullptr);
    }
    // A width of 1200 leaves 800 of the 2000 for the left distance, so 1000 is cut to 800. As
    // fractions these are 0.6 and 0.4, the values read back after OK.
    RunFieldCases({{&f.ParamText(0), "1200", "1200.0", ""},
                   {&f.ParamText(2), "1000", "800.0", "0～800"}});
    // A new wall width keeps the fractions and shows their new lengths.
    Enter(f.SizeText(0), QStringLiteral("4000"));
    EXPECT_EQ(f.ParamText(0).text(), QStringLiteral("2400.0"));
    EXPECT_EQ(f.ParamText(2).text(), QStringLiteral("1600.0"));
    f.OffsetCheck->click();
    f.OKCmd->click();
    EXPECT_EQ(Mdl_WallForm::InstanceIfLoaded(), nullptr);
    const WallParameters w = Wall();
    EXPECT_EQ(w.Type, 1);
    EXPECT_NEAR(w.W, 0.6f, 1e-6);
    EXPECT_NEAR(w.L, 0.4f, 1e-6);
    // The height is still the wall's full height. That is accepted now because the width is not:
    // only an opening of full size in both directions is refused.
    EXPECT_NEAR(w.H, 1.0f, 1e-6);
    EXPECT_EQ(w.Offset, 1);
}

// Preview by its access key, with a length typed into an opening field and the focus still
// there: the field is left first, as a click on the button leaves it, so the wall previewed has
// the opening typed. The size typed beside it shows that Preview ran.
TEST_F(ArchDialogs, PreviewByItsAccessKeyTakesTheOpeningTypedInTheFocusedField) {
    MakeShape(9, {2000, 100, 1500});
    Mdl_WallForm& f = Open<Mdl_WallForm>();
    Choose(f.TypeCombo, 1);
    ASSERT_EQ(f.Working().Type, 1);
    // Makes sure that the width before typing is not already near 0.6; otherwise the check at the
    // end would pass without the typed text being used.
    ASSERT_GT(std::fabs(f.Working().W - 0.6f), 0.05f);
    // Key focus and the access key work only in the active window, so the dialog is made active
    // before the field gets the focus.
    QApplication::setActiveWindow(&f);
    // Set without leaving the field, so this width is still waiting when Preview runs. The opening
    // must be read first: 1200 of 2000 is 0.6, while against 3000 it would be 0.4.
    f.SizeText(0).setText(QStringLiteral("3000"));
    QLineEdit& wide = f.ParamText(0);
    wide.setFocus();
    ASSERT_EQ(f.focusWidget(), &wide);
    wide.selectAll();
    QTest::keyClicks(&wide, QStringLiteral("1200"));
    QTest::keyClick(&wide, Qt::Key_P, Qt::AltModifier);
    const auto& s = CurrentSelection();
    const auto size = [&s] {
        KxVec3 position{}, rotation{}, extent{};
        Kxi_GetShapeOffset(s.ShapeModel, s.ShapeNumber, &position, &rotation, &extent);
        return extent.x;
    };
    // A button's access key presses it and releases it a moment later by timer, so the click
    // arrives only while events are being processed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return size() == 3000; })) << "Preview ran";
    EXPECT_EQ(f.focusWidget(), f.PreviewCmd);
    EXPECT_NEAR(Wall().W, 0.6f, 1e-6) << "the opening typed, against the width it was typed at";
    EXPECT_EQ(wide.text(), QStringLiteral("1800.0")) << "its length at the new width";
    ASSERT_NE(Mdl_WallForm::InstanceIfLoaded(), nullptr);
}

// The pointer on the wall's diagram: a press of any button takes hold of the opening, a move
// turns the pointer's own travel into fractions of the drawn wall (only the position kept for
// the next move is rounded), and a move that no press started, or that comes after the release
// or after the picture lost the focus, leaves the opening where it is.
TEST_F(ArchDialogs, TheDiagramPointerMovesTheOpeningByThePointersOwnTravel) {
    MakeShape(9, {2000, 100, 1500});
    Mdl_WallForm& f = Open<Mdl_WallForm>();
    // A window is used because its middle moves both ways; a door would follow the pointer only
    // sideways.
    Choose(f.TypeCombo, 2);
    ASSERT_EQ(f.Working().Type, 2);
    PictureBox* pic = f.WallPicture;
    // Halved and converted in doubles, so the pixel position keeps its fraction and the expected
    // travel can be worked out exactly.
    const QPointF middle(double(f.OpeningLeft + f.OpeningRight) / 2 / kTwips,
                         double(f.OpeningTop + f.OpeningBottom) / 2 / kTwips);
    auto send = [pic](QEvent::Type type, QPointF at, Qt::MouseButton button,
                      Qt::MouseButtons held) {
        QMouseEvent e(type, at, pic->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(pic, &e);
    };
    auto moveBy = [&](QPointF by) {
        // The left button is reported as held in every move, even after a release or with no press
        // at all. The dialog therefore has to go by the press it received, not by the buttons the
        // move reports.
        send(QEvent::MouseMove, middle + by, Qt::NoButton, Qt::LeftButton);
    };

    // The travel of 6.69 by -3.41 pixels is 100.35 by -51.15 twips, fractions of a twip kept.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button == Qt::LeftButton ? "left button" : "right button");
        const WallParameters before = f.Working();
        send(QEvent::MouseButtonPress, middle, button, button);
        // The press stores its position rounded to whole twips. The first move is measured from
        // that stored point, so the expected travel starts there and not at the exact middle.
        const int16_t pressX = f.Diagram.LastX, pressY = f.Diagram.LastY;
        moveBy({6.69, -3.41});
        const double x = (middle.x() + 6.69) * kTwips, y = (middle.y() - 3.41) * kTwips;
        EXPECT_NEAR(f.Working().L, before.L + (x - pressX) / f.Diagram.DrawnWidth, 2e-6);
        // Subtracted because y grows downwards while D grows upwards from the wall's bottom:
        // moving up raises the opening.
        EXPECT_NEAR(f.Working().D, before.D - (y - pressY) / f.Diagram.DrawnHeight, 2e-6);
        EXPECT_EQ(f.Diagram.LastX, int16_t(std::nearbyint(x)));
        EXPECT_EQ(f.Diagram.LastY, int16_t(std::nearbyint(y)));
        EXPECT_EQ(f.ParamText(2).text(), ShapeDiagram::Length(f.Working().L * 2000));
        send(QEvent::MouseButtonRelease, middle + QPointF(6.69, -3.41), button, Qt::NoButton);
    }

    struct Case {
        const char* what;
        std::function<void()> end; // how the drag ended before the move
    };
    const Case cases[] = {
        {"after the release",
         [&] { send(QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton); }},
        {"after the picture lost the focus",
         [&] {
             // The event is sent straight to the picture, so the case does not depend on which
             // window really has the focus.
             QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
             QApplication::sendEvent(pic, &out);
         }},
        {"without a press", [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case is recognised by its label, so this text has to match the one in the table;
        // otherwise a press would be sent and the case would test a drag.
        if (std::string(c.what) != "without a press")
            send(QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
        c.end();
        // Taken after the drag has ended, so that only the move that follows can make a
        // difference. The values must then be exactly equal, with no tolerance.
        const WallParameters before = f.Working();
        const QString shown = f.ParamText(2).text();
        moveBy({20, 10});
        EXPECT_EQ(f.Working().L, before.L);
        EXPECT_EQ(f.Working().D, before.D);
        EXPECT_EQ(f.ParamText(2).text(), shown);
    }
}

TEST_F(ArchDialogs, TheDiagramFitsTheShapeIntoItsFrame) {
    MakeShape(9, {4000, 100, 1000});
    Mdl_WallForm& f = Open<Mdl_WallForm>();
    const ShapeDiagram& d = f.Diagram;
    ASSERT_GT(d.FrameWidth, 0);
    ASSERT_GT(d.FrameHeight, 0);
    // 4000 by 1000 is wider than the frame in proportion, so the width sets the scale and fills
    // the frame from side to side. The margins above and below may differ by one twip, since the
    // positions are whole numbers.
    EXPECT_EQ(d.Left, d.FrameLeft);
    EXPECT_EQ(d.Right, d.FrameLeft + d.FrameWidth);
    EXPECT_LE(std::abs((d.Top - d.FrameTop) - (d.FrameTop + d.FrameHeight - d.Bottom)), 1)
        << "a wide wall is centred vertically";
    // At 200 by 1000 the height sets the scale instead. The reference d shows the new layout
    // because the dialog lays its diagram out again when the field is left.
    Enter(f.SizeText(0), QStringLiteral("200"));
    EXPECT_EQ(d.Top, d.FrameTop);
    EXPECT_EQ(d.Bottom, d.FrameTop + d.FrameHeight);
    EXPECT_LE(std::abs((d.Left - d.FrameLeft) - (d.FrameLeft + d.FrameWidth - d.Right)), 1);
    EXPECT_LT(d.OuterX + d.Tick, d.ScaleW) << "the chain stays in the picture";
    EXPECT_LT(d.OuterY, d.ScaleH);
}

// The layout's sums keep the fractions of a twip that the font's text extents have and are
// rounded only as a whole, whatever the font.
TEST_F(ArchDialogs, TheDiagramLayoutRoundsEachSumOfTheFontsExtents) {
    MakeShape(9, {4000, 100, 1000});
    Mdl_WallForm& f = Open<Mdl_WallForm>();
    ShapeDiagram& d = f.Diagram;
    // Rounds a half to the even neighbour, under the default rounding mode.
    const auto round = [](double v) { return int(std::nearbyint(v)); };
    for (double points : {7.5, 8.25, 9.0, 10.5, 11.75, 13.0}) {
        SCOPED_TRACE(points);
        QFont font = d.picture->font();
        font.setPointSizeF(points);
        d.picture->setFont(font);
        // Called directly so that the sums are made with the font just set.
        d.Layout();
        const QFontMetricsF m(font);
        const double number = m.horizontalAdvance(QStringLiteral("123.000")) * kTwips;
        const double zero = m.height() * kTwips;
        // Only the font's extents bring in fractions; the other terms are whole twips. A text
        // height of 214.5 twips enters the frame height as 3 times 214.5, or 643.5; rounding it
        // first would take off only 642. The frame leaves room on the right for two numbers and
        // three ticks, and below for three lines of text and three ticks.
        EXPECT_EQ(d.FrameWidth, round(d.ScaleW - d.FrameLeft - 3 * d.Tick - 2 * number));
        EXPECT_EQ(d.FrameHeight, round(d.ScaleH - d.FrameTop - 3 * d.Tick - 3 * zero));
        EXPECT_EQ(d.OuterX, round(number + d.Tick + d.InnerX));
        // The vertical positions build on each other: InnerY uses the frame height already rounded
        // above, and OuterY uses the rounded InnerY. Changing the order or rounding once at the
        // end could shift them by a twip.
        EXPECT_EQ(d.InnerY, round(zero + d.FrameHeight + d.FrameTop + 2 * d.Tick));
        EXPECT_EQ(d.OuterY, round(zero + d.InnerY + d.Tick));
    }
}

TEST_F(ArchDialogs, CancelOfAWallJustCreatedDeletesItAndItsModel) {
    Shell().UnitFormat = QStringLiteral("####0.0");
    // With method 0 the wall is created at once with its default sizes and its dialog opens
    // straight after, with no drawing by the user.
    Shapes().ModelCreateMethod = 0;
    MainWindow::ModelCreate_Click(1);
    Mdl_WallForm* f = Mdl_WallForm::InstanceIfLoaded();
    ASSERT_NE(f, nullptr) << "the wall's dialog opens right after its creation";
    // This mark tells a shape that was just created from one opened for editing. For a new shape
    // Cancel deletes it; for an existing one it writes the opening record back.
    EXPECT_EQ(CurrentSelection().NewShape, 1);
    EXPECT_EQ(f->SizeText(2).text(), ShapeDiagram::Length(Shapes().WallDefaultHeight));
    f->CancelCmd->click();
    EXPECT_FALSE(CurrentSelection().HasShape());
    // -1 means that the part has no model left: the wall was its only shape, and the empty model
    // went with it.
    EXPECT_EQ(Kxi_GetPartsModelIndex(CurrentSelection().LevelPart), -1);
    // Shapes() is shared state that outlives the dialog, so the creation method is set back for
    // the tests that follow.
    Shapes().ModelCreateMethod = 1;
}

TEST_F(ArchDialogs, TheRoofRidgeIsDraggedAndItsThicknessBoundOnOk) {
    Mdl_RoofForm& f = OpenRoof(0, 0.5f, 0.2f, 0.1f, 0);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("屋根プロパティ"));
    EXPECT_FALSE(f.ParamText(2).isEnabled()) << "a hipped roof's thickness is not edited";
    EXPECT_TRUE(f.SlantCommand->isEnabled());
    EXPECT_FALSE(f.DirCheck->isEnabled());
    // The right ridge edge 10 pixels to the right: both edges move, twice the fraction.
    DragOn(f.RoofPicture, f.RidgeRight, (f.RidgeTop + f.RidgeBottom) / 2, 10, 0);
    const float grown = 2.0f * 10 * kTwips / float(f.Diagram.DrawnWidth);
    EXPECT_NEAR(f.Working().W, 0.5f + grown, 1e-5);
    EXPECT_EQ(f.ParamText(0).text(), ShapeDiagram::Length(f.Working().W * 2000));
    // A gable along the width: the width field off, the direction box on.
    Choose(f.TypeCombo, 1);
    EXPECT_FALSE(f.ParamText(0).isEnabled());
    EXPECT_TRUE(f.ParamText(1).isEnabled());
    EXPECT_TRUE(f.DirCheck->isEnabled());
    EXPECT_FALSE(f.SlantCommand->isEnabled());
    EXPECT_EQ(f.ParamLabel(0).isEnabled(), false);
    // Turning the direction makes W the ridge's free size in place of H, and the thickness bound
    // then follows from W.
    f.DirCheck->click();
    EXPECT_EQ(f.Working().Direction, 1);
    {
        // The thickness typed beyond one face's run comes back to it.
        tltest::MessageBoxScript boxes({1});
        // 1900 of 2000 is 0.95, far beyond the bound. A typed value is brought back to the bound
        // itself, unlike ClampThickness, which goes to half of it.
        Enter(f.ParamText(2), QStringLiteral("1900"));
        EXPECT_EQ(boxes.requests().size(), 1u);
    }
    const float bound = (1 - f.Working().W) / 2;
    EXPECT_EQ(f.ParamText(2).text(), ShapeDiagram::Length((1 - f.Working().W) * 2000.0f / 2));
    f.OKCmd->click();
    const RoofParameters r = Roof();
    EXPECT_EQ(r.Type, 1);
    EXPECT_EQ(r.Direction, 1);
    // The tolerance is wider than for values set directly, because OK reads the lengths back from
    // the fields. A length rounded to one decimal may be off by 0.05, which is 0.000025 of 2000.
    EXPECT_NEAR(r.T, bound, 1e-4);
    EXPECT_NEAR(r.W, 0.5f + grown, 1e-4);
}

TEST_F(ArchDialogs, TheRoofOkBringsADraggedThicknessBackWithinItsBoundWhilePreviewSendsItAsItIs) {
    // A gable across the depth with its thickness near one face's run.
    const float t0 = 0.35f;
    // With W 0.2 the bound is 0.4, so the thickness of 0.35 is within it and loading leaves it
    // alone.
    Mdl_RoofForm& f = OpenRoof(1, 0.2f, 0.5f, t0, 1);
    ASSERT_EQ(f.Working().Direction, 1);
    ASSERT_NEAR(f.Working().T, t0, 1e-6);
    // Widening the ridge leaves the thickness beyond the run that is left.
    DragOn(f.RoofPicture, f.RidgeRight, (f.RidgeTop + f.RidgeBottom) / 2, 60, 0);
    const float w = f.Working().W;
    // Guards the setup: the ridge must have grown past 0.3, as only then is (1 - W) / 2 below 0.35
    // and the rest of the test means something.
    ASSERT_LT((1 - w) / 2, t0) << "the drag must narrow the faces below the thickness";
    EXPECT_NEAR(f.Working().T, t0, 1e-6) << "a drag does not touch the thickness";
    f.PreviewCmd->click();
    EXPECT_NEAR(Roof().T, t0, 1e-6) << "Preview sends the thickness as it stands";
    EXPECT_NEAR(Roof().W, w, 1e-5);
    {
        tltest::MessageBoxScript boxes({1});
        f.OKCmd->click();
        EXPECT_EQ(boxes.requests().size(), 1u) << "the thickness field's range message";
    }
    const RoofParameters r = Roof();
    EXPECT_NEAR(r.W, w, 1e-4);
    EXPECT_NEAR(r.T, (1 - w) / 2, 1e-4) << "OK applies the fields first: the bound holds";
}

// Showing a gable's direction at loading runs the direction change, so the thickness comes
// within one face's run at once; the Undo button brings the opening record back without
// writing it, and Cancel writes it back over what a Preview sent.
TEST_F(ArchDialogs, TheRoofLoadsWithinItsThicknessBoundAndCancelWritesTheOpeningRecordBack) {
    const float w0 = 0.6f, t0 = 0.3f;
    Mdl_RoofForm& f = OpenRoof(1, w0, 0.5f, t0, 1);
    EXPECT_TRUE(f.DirCheck->isChecked());
    // The bound is (1 - 0.6) / 2 = 0.2, so 0.3 is too thick and becomes 0.1. This happens in the
    // working copy only; the opening record keeps 0.3.
    EXPECT_NEAR(f.Working().T, (1 - w0) / 4, 1e-6) << "beyond (1 - W) / 2: half of it";
    EXPECT_TRUE(f.ParamText(0).isEnabled());
    EXPECT_FALSE(f.ParamText(1).isEnabled());
    EXPECT_EQ(f.ParamText(2).text(), ShapeDiagram::Length(f.Working().T * 2000.0f));
    DragOn(f.RoofPicture, f.RidgeLeft, (f.RidgeTop + f.RidgeBottom) / 2, -20, 0);
    const float dragged = f.Working().W;
    ASSERT_GT(dragged, w0);
    // Sends the wider ridge to the engine, so that its record differs from the opening one and the
    // two buttons below can be told apart.
    f.PreviewCmd->click();
    ASSERT_NEAR(Roof().W, dragged, 1e-5);
    f.RestoreCmd->click();
    EXPECT_NEAR(f.Working().W, w0, 1e-6);
    EXPECT_NEAR(f.Working().T, t0, 1e-6) << "the box already shows the direction: no change runs";
    EXPECT_NEAR(Roof().W, dragged, 1e-5) << "the Undo button writes nothing";
    f.CancelCmd->click();
    const RoofParameters r = Roof();
    EXPECT_EQ(r.Type, 1);
    EXPECT_EQ(r.Direction, 1);
    EXPECT_NEAR(r.W, w0, 1e-6);
    // The thickness comes back as the 0.3 the roof was opened with, although it lies beyond the
    // bound: Cancel restores the record unchanged instead of the copy adjusted at loading.
    EXPECT_NEAR(r.T, t0, 1e-6);
}

} // namespace
