// The angle range picker: the normalisation of the two fields, the pointer's angle and the
// choice of the end it moves, the arc and cut lines it draws, and a drag through its picture.
#include "shapes/AnglePicker.h"

#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QWidget>

#include <cmath>

using namespace tessaline;

namespace {

// The expected strings give the rules. For a full circle each angle is rounded to whole degrees
// and reduced by whole turns, so 380 becomes 20 and -370 becomes -10. An end still more than a
// turn from the start is then brought closer by 360: -350 and 300 lie 650 apart, so 300 becomes
// -60. For a half circle both angles are limited to -90 to 90, and no rounding to whole degrees
// takes place.
TEST(AnglePicker, FullAndHalfCirclePairsNormalise) {
    struct Case {
        bool full;
        const char *start, *end, *wantStart, *wantEnd;
    };
    const Case cases[] = {
        {true, "0", "0", "0.00", "360.00"},       // an empty range is a full turn
        {true, "90", "90", "90.00", "450.00"},
        {true, "350", "10", "350.00", "10.00"},   // through the zero ray, kept
        {true, "0", "-90", "0.00", "-90.00"},
        {true, "45.5", "100.5", "46.00", "100.00"}, // whole degrees, halves to even
        {true, "-370", "0", "-10.00", "0.00"},    // the remainder keeps the dividend's sign
        {true, "10", "380", "10.00", "20.00"},
        {true, "-350", "300", "-350.00", "-60.00"}, // more than a turn apart
        {false, "120", "0", "90.00", "0.00"},
        {false, "-30", "40", "40.00", "-30.00"},  // swapped so the start is the upper end
        {false, "0", "-120", "0.00", "-90.00"},
        {false, "12.25", "-7.5", "12.25", "-7.50"}, // decimals kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end);
        QString s = QString::fromLatin1(c.start), e = QString::fromLatin1(c.end);
        // Both functions rewrite the two strings in place, so each case works on its own copies
        // and the results are read back from the same variables.
        if (c.full)
            AnglePicker::NormalizeFullPair(s, e);
        else
            AnglePicker::NormalizeHalfPair(s, e);
        EXPECT_EQ(s, QString::fromLatin1(c.wantStart));
        EXPECT_EQ(e, QString::fromLatin1(c.wantEnd));
    }
}

// Screen y grows downwards, so a pointer above the centre gives a positive angle: (24, 14) is 90
// and (14, 34) is -135. A pointer too near the centre has no usable direction and is refused; (25,
// 24), exactly one pixel away, still counts as too near.
TEST(AnglePicker, ThePointerAngleAndTheEndItMoves) {
    struct Case {
        float x, y;
        bool taken;
        float angle;
    };
    const Case cases[] = {{34, 24, true, 0},    {24, 14, true, 90},  {14, 24, true, 180},
                          {24, 34, true, -90},  {14, 34, true, -135}, {34, 14, true, 45},
                          {24.5f, 24.5f, false, 0}, {25, 24, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        float a = 999;
        EXPECT_EQ(AnglePicker::PointerAngle(24, 24, c.x, c.y, a), c.taken);
        if (c.taken) {
            EXPECT_NEAR(a, c.angle, 1e-3);
        }
    }
    // The result is 0 for the start and 1 for the end. 10 lies 10 degrees from the start and 170
    // from the end, while 90 is equally far from both.
    EXPECT_EQ(AnglePicker::NearerFullEnd(0, 180, 10), 0);
    EXPECT_EQ(AnglePicker::NearerFullEnd(0, 180, 90), 1) << "a tie moves the end";
}

class PickerPicture : public testing::Test {
protected:
    // The parent stands before its children because members are destroyed in reverse order: each
    // child then leaves the parent before the parent goes, and Qt does not delete it a second
    // time.
    QWidget parent;
    QLineEdit start{&parent}, end{&parent}, div{&parent};
    // Radio buttons under one parent exclude each other, so checking one of these clears the
    // other.
    QRadioButton none{&parent}, cuts{&parent};
    // Puts a picker and its fields into a known state. The texts are set after Prepare, and a test
    // may call this again on the same picker to give it new values.
    void Bind(AnglePicker& p, const char* s, const char* e, int n, bool withCuts) {
        p.Create(&parent, QStringLiteral("RotPicture"), 0, 0);
        p.Bind(&start, &end, &div, &cuts);
        p.Prepare();
        start.setText(QString::fromLatin1(s));
        end.setText(QString::fromLatin1(e));
        div.setText(QString::number(n));
        (withCuts ? cuts : none).setChecked(true);
    }
    // The point of the picture at an angle and a distance in pixels from the centre. The sine is
    // subtracted because y grows downwards: 90 degrees at distance 20 is (24, 4).
    static QPointF At(const AnglePicker& p, double degrees, double r) {
        const double t = degrees * M_PI / 180;
        return {p.CentreX() + r * std::cos(t), p.CentreY() - r * std::sin(t)};
    }
};

TEST_F(PickerPicture, TheArcHasOneSegmentPerDivisionAndTheCutLinesOfItsKind) {
    AnglePicker ring(AnglePicker::Scheme::FullCircle, AnglePicker::CutFaces::Chord);
    Bind(ring, "0.00", "180.00", 4, true);
    ASSERT_EQ(ring.CentreX(), 24) << "47 pixels: half of it rounded to even";
    ASSERT_EQ(ring.Radius(), 22);
    ring.Draw();
    // Four arc segments of 45 degrees each and, with the cuts on, one closing chord. The points
    // are whole pixels, which is why they can be compared exactly.
    ASSERT_EQ(ring.Segments().size(), 5u);
    EXPECT_EQ(ring.Segments()[0].p1(), QPointF(46, 24));
    EXPECT_EQ(ring.Segments()[1].p2(), QPointF(24, 2)) << "counter-clockwise: up first";
    EXPECT_EQ(ring.Segments()[4], QLineF(2, 24, 46, 24)) << "the diameter closes it";
    cuts.setChecked(false);
    // Checking this button is what turns the cuts off, as the two exclude each other. The chord
    // then drops out and only the four arc segments remain.
    none.setChecked(true);
    ring.Draw();
    EXPECT_EQ(ring.Segments().size(), 4u);
    // The picture shows the arc in red and the cleared rest in white.
    const QImage& img = ring.Picture()->Image();
    // The mask drops the alpha byte. (24, 2) is the arc's top at 90 degrees; (10, 40) lies close
    // to the circle but in the lower half, which an arc from 0 to 180 leaves empty.
    EXPECT_EQ(img.pixel(24, 2) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(img.pixel(10, 40) & 0xFFFFFF, 0xFFFFFFu);
    // A count typed and not yet read is drawn as it stands; one beyond a whole number's range
    // stops at its largest value.
    div.setText(QStringLiteral("5000"));
    ring.Draw();
    EXPECT_EQ(ring.Segments().size(), 5000u);
    div.setText(QStringLiteral("99999999999"));
    ring.Draw();
    EXPECT_EQ(ring.Segments().size(), 32767u);

    AnglePicker cylinder(AnglePicker::Scheme::FullCircle, AnglePicker::CutFaces::RadiusLines);
    Bind(cylinder, "90.00", "270.00", 6, true);
    cylinder.Draw();
    // Six arc segments between two radius lines. The list runs as one path: from the centre out to
    // the start, along the arc, and from the end back to the centre.
    ASSERT_EQ(cylinder.Segments().size(), 8u);
    EXPECT_EQ(cylinder.Segments().front(), QLineF(24, 24, 24, 2));
    EXPECT_EQ(cylinder.Segments().back(), QLineF(24, 46, 24, 24));
    // Index 0 is the first radius line, so index 3 is the third arc segment, from 150 to 180
    // degrees, ending at the far left.
    EXPECT_LT(cylinder.Segments()[3].p2().x(), 24) << "the left half";

    AnglePicker sphere(AnglePicker::Scheme::HalfCircle, AnglePicker::CutFaces::HorizontalLines);
    Bind(sphere, "45.00", "0.00", 3, true);
    sphere.Draw();
    ASSERT_EQ(sphere.Segments().size(), 5u);
    // 22 times the sine or cosine of 45 degrees is 15.56, so the arc starts at (39.56, 8.44),
    // rounded to (40, 8). The cut runs to it level from the vertical axis at x 24.
    EXPECT_EQ(sphere.Segments().front(), QLineF(24, 8, 40, 8)) << "from the axis at 45 degrees";
    EXPECT_EQ(sphere.Segments().back(), QLineF(46, 24, 24, 24)) << "back along the zero ray";
    Bind(sphere, "90.00", "-90.00", 4, true);
    sphere.Draw();
    // At 90 and -90 the arc already touches the axis, so both cut lines shrink to a point. They
    // stay in the list, which keeps the arc segments at indices 1 to 4.
    EXPECT_EQ(sphere.Segments().front().length(), 0);
    EXPECT_EQ(sphere.Segments().back().length(), 0);
    EXPECT_EQ(sphere.Segments()[2].p2(), QPointF(46, 24)) << "over the right side";
}

TEST_F(PickerPicture, AnEndAsLargeAsTheFieldTakesEndsTheArcAtItsExactRemainder) {
    struct Case {
        const char* end;
        double endsAt; // degrees
    };
    // 1000000000 leaves 280 after whole turns; its negative leaves -280, the same direction as 80;
    // 1000.5 keeps its half degree. The 208 for 9000000000 equals the remainder of 8999999488, the
    // single-precision value nearest to it.
    const Case cases[] = {
        {"1000000000", 280}, {"9000000000", 208}, {"-1000000000", 80}, {"1000.5", 280.5}};
    AnglePicker ring(AnglePicker::Scheme::FullCircle, AnglePicker::CutFaces::Chord);
    for (const Case& c : cases) {
        Bind(ring, "0", c.end, 4, false);
        ring.Draw();
        ASSERT_EQ(ring.Segments().size(), 4u) << c.end;
        const QPointF want = At(ring, c.endsAt, ring.Radius());
        EXPECT_EQ(ring.Segments().back().p2(),
                  QPointF(std::nearbyint(want.x()), std::nearbyint(want.y())))
            << c.end;
    }
}

TEST_F(PickerPicture, AFullCircleDragMovesTheEndChosenAtItsFirstMove) {
    AnglePicker p(AnglePicker::Scheme::FullCircle, AnglePicker::CutFaces::RadiusLines);
    Bind(p, "0.00", "180.00", 8, false);
    // The held buttons are those after the event, so a release passes none. sendEvent delivers at
    // once, and the fields can be checked on the next line.
    auto send = [&](QEvent::Type type, Qt::MouseButtons held, QPointF at) {
        QMouseEvent e(type, at, p.Picture()->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
        QApplication::sendEvent(p.Picture(), &e);
    };
    // A press on the centre decides nothing.
    send(QEvent::MouseButtonPress, Qt::LeftButton, QPointF(24, 24));
    EXPECT_TRUE(p.Dragging());
    // The press starts the drag, but the centre gives no angle, so -1 stands for an end not chosen
    // yet.
    EXPECT_EQ(p.MovingEnd(), -1);
    send(QEvent::MouseMove, Qt::LeftButton, At(p, 10, 20));
    EXPECT_EQ(p.MovingEnd(), 0);
    EXPECT_EQ(start.text(), QStringLiteral("10.00"));
    // Past the end's side the start still follows: the choice holds for the drag.
    send(QEvent::MouseMove, Qt::LeftButton, At(p, 170, 20));
    EXPECT_EQ(start.text(), QStringLiteral("170.00"));
    EXPECT_EQ(end.text(), QStringLiteral("180.00"));
    send(QEvent::MouseButtonRelease, Qt::NoButton, At(p, 170, 20));
    send(QEvent::MouseMove, Qt::NoButton, At(p, 45, 20));
    EXPECT_EQ(start.text(), QStringLiteral("170.00")) << "no drag after the release";
    // A drag starting at 90 is a tie between 0 and 180: the end moves.
    start.setText(QStringLiteral("0.00"));
    end.setText(QStringLiteral("180.00"));
    // Away from the centre the press itself chooses the end and moves it, with no move needed.
    send(QEvent::MouseButtonPress, Qt::LeftButton, At(p, 90, 20));
    EXPECT_EQ(p.MovingEnd(), 1);
    EXPECT_EQ(end.text(), QStringLiteral("90.00"));
    send(QEvent::MouseMove, Qt::LeftButton, At(p, 0, 20));
    EXPECT_EQ(end.text(), QStringLiteral("360.00")) << "meeting the start: a full turn";
}

TEST_F(PickerPicture, AHalfCircleDragMovesTheNearerEndAtEveryMove) {
    AnglePicker p(AnglePicker::Scheme::HalfCircle, AnglePicker::CutFaces::HorizontalLines);
    Bind(p, "60.00", "0.00", 8, false);
    // Press and Move take coordinates of the picture directly. With the ends at 60 and 0 the
    // middle is 30, so 40 belongs to the start.
    p.Press(float(At(p, 40, 20).x()), float(At(p, 40, 20).y()));
    EXPECT_EQ(start.text(), QStringLiteral("40.00"));
    p.Move(float(At(p, 15, 20).x()), float(At(p, 15, 20).y()));
    EXPECT_EQ(start.text(), QStringLiteral("40.00"));
    EXPECT_EQ(end.text(), QStringLiteral("15.00")) << "below the middle, 20: the end";
    // Angles on the left side are held to the nearest pole: this point lies near 126 degrees and
    // gives 90.
    p.Move(14, 10); // the upper left quarter
    EXPECT_EQ(start.text(), QStringLiteral("90.00"));
    p.Move(14, 40); // the lower left quarter
    EXPECT_EQ(end.text(), QStringLiteral("-90.00"));
    p.Release();
    p.Move(float(At(p, 10, 20).x()), float(At(p, 10, 20).y()));
    EXPECT_EQ(end.text(), QStringLiteral("-90.00"));
}

} // namespace
