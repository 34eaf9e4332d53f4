// The picture slider: track presses, thumb drags, arrow keys, tips and ticks, by the arithmetic of
// the control, on a 110-pixel control with a 10-pixel thumb (a travel of 100 pixels).
#include "ui/SliderControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>

using tessaline::SliderControl;

namespace {

struct Pictures {
    Pictures() {
        QPixmap thumb(10, 16), track(110, 16);
        thumb.fill(Qt::darkGray);
        track.fill(Qt::lightGray);
        thumb.save(dir.filePath("thumb.bmp"));
        thumb.save(dir.filePath("thumb_off.bmp"));
        track.save(dir.filePath("track.bmp"));
        track.save(dir.filePath("track_off.bmp"));
    }
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

// A slider as its users set one up: range, pictures, InitControl, then Value.
void Configure(SliderControl& s, const Pictures& pics, int32_t min, int32_t max, int32_t value,
               int width = 110) {
    s.resize(width, 24);
    s.setMin(min);
    s.setMax(max);
    s.SetThumbBitmap(0, pics.Path("thumb.bmp"));
    s.SetThumbBitmap(1, pics.Path("thumb_off.bmp"));
    s.SetBackBitmap(0, pics.Path("track.bmp"));
    s.SetBackBitmap(1, pics.Path("track_off.bmp"));
    s.InitControl();
    s.SetValue(value);
}

enum class Act { Track, Drag, Key };
struct Case {
    const char* what;
    int32_t min, max, value, large;
    Act act;
    double a, b; // track: x; drag: grab x, then move x (both in the thumb); key: key code
    int32_t expected;
    int scrolls;
};

TEST(SliderControl, PressesDragsAndKeys) {
    Pictures pics;
    const Case cases[] = {
        {"track right of the thumb one below max", 0, 10, 9, 5, Act::Track, 105, 0, 10, 1},
        {"track right of the thumb at max", 0, 10, 10, 5, Act::Track, 105, 0, 10, 1},
        {"track left of the thumb", 0, 10, 5, 3, Act::Track, 10, 0, 2, 1},
        {"track left of the thumb clamps to min", 0, 10, 1, 5, Act::Track, 2, 0, 0, 1},
        // Thumb at 50..60: both edges count as within the thumb.
        {"track at the thumb's left edge", 0, 10, 5, 5, Act::Track, 50, 0, 5, 1},
        {"track at the thumb's right edge", 0, 10, 5, 5, Act::Track, 60, 0, 5, 1},
        {"drag to p = 25 rounds 2.5 to 2", 0, 10, 0, 5, Act::Drag, 0, 25, 2, 1},
        {"drag to p = 75 rounds 7.5 to 8", 0, 10, 0, 5, Act::Drag, 0, 75, 8, 1},
        {"drag past the right end", 0, 10, 3, 5, Act::Drag, 2, 500, 10, 1},
        {"drag past the left end", -5, 5, 3, 5, Act::Drag, 2, -500, -5, 1},
        {"a small move keeps the rounded value", 0, 10, 5, 5, Act::Drag, 4, 7, 5, 0},
        {"right arrow", 0, 10, 4, 5, Act::Key, 39, 0, 5, 1},
        {"left arrow", 0, 10, 4, 5, Act::Key, 37, 0, 3, 1},
        {"right arrow at max", 0, 10, 10, 5, Act::Key, 39, 0, 10, 1},
        {"up arrow does nothing", 0, 10, 4, 5, Act::Key, 38, 0, 4, 0},
        {"page down does nothing", 0, 10, 4, 5, Act::Key, 34, 0, 4, 0},
    };
    for (const Case& c : cases) {
        SliderControl s;
        Configure(s, pics, c.min, c.max, c.value);
        s.SetLargeChange(c.large);
        ASSERT_EQ(s.TravelLimit(), 100) << c.what;
        QSignalSpy scroll(&s, &SliderControl::Scroll);
        if (c.act == Act::Track) {
            s.PressTrack(int(c.a));
        } else if (c.act == Act::Drag) {
            s.PressThumb(c.a);
            s.MoveThumb(c.b);
            s.ReleaseThumb();
        } else {
            s.KeyDown(int(c.a));
        }
        EXPECT_EQ(s.Value(), c.expected) << c.what;
        EXPECT_EQ(scroll.count(), c.scrolls) << c.what;
        EXPECT_DOUBLE_EQ(s.ThumbLeft(), (s.Value() - c.min) * 100.0 / (c.max - c.min)) << c.what;
    }
}

// The right and middle buttons press the track and grab the thumb as the left one does.
TEST(SliderControl, EveryMouseButtonPressesTheTrackAndDragsTheThumb) {
    Pictures pics;
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SliderControl s;
        Configure(s, pics, 0, 10, 5);
        s.SetLargeChange(3);
        auto* track = s.findChild<QLabel*>(QStringLiteral("BackImage"));
        auto* thumb = s.findChild<QLabel*>(QStringLiteral("Thumb"));
        ASSERT_TRUE(track && thumb);
        QSignalSpy scroll(&s, &SliderControl::Scroll);
        QSignalSpy down(&s, &SliderControl::MouseDown);
        QSignalSpy up(&s, &SliderControl::MouseUp);
        QTest::mousePress(track, button, Qt::NoModifier, QPoint(105, 8));
        QTest::mouseRelease(track, button, Qt::NoModifier, QPoint(105, 8));
        EXPECT_EQ(s.Value(), 8) << button;
        EXPECT_EQ(scroll.count(), 1) << button;
        // The thumb now stands at 80..90: grabbed at 2 and carried 20 pixels left.
        QTest::mousePress(thumb, button, Qt::NoModifier, QPoint(2, 8));
        EXPECT_EQ(down.count(), 1) << button;
        QMouseEvent move(QEvent::MouseMove, QPointF(-18, 8), thumb->mapToGlobal(QPointF(-18, 8)),
                         Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(thumb, &move);
        EXPECT_EQ(s.Value(), 6) << button;
        QTest::mouseRelease(thumb, button, Qt::NoModifier, QPoint(-18, 8));
        EXPECT_EQ(up.count(), 1) << button;
    }
}

TEST(SliderControl, ValueFromCodeMovesTheThumbAndTipWithoutEvents) {
    Pictures pics;
    SliderControl s;
    Configure(s, pics, 0, 10, 0);
    QSignalSpy scroll(&s, &SliderControl::Scroll);
    s.SetValue(3);
    EXPECT_DOUBLE_EQ(s.ThumbLeft(), 30.0);
    EXPECT_EQ(s.ToolTipText(), QStringLiteral("3"));
    EXPECT_EQ(scroll.count(), 0);

    s.SetToolTipText({QStringLiteral("朝"), QStringLiteral("昼"), QStringLiteral("夜")}, 3);
    for (const auto& [v, text] : std::initializer_list<std::pair<int32_t, const char*>>{
             {0, "朝"}, {1, "昼"}, {2, "夜"}, {3, "3"}, {-1, "-1"}})
        EXPECT_EQ(s.ValueText(v), QString::fromUtf8(text)) << v;
    s.SetToolTipText({}, 0);
    EXPECT_EQ(s.ValueText(0), QStringLiteral("0"));
}

TEST(SliderControl, DisabledIgnoresTheMouseButNotTheKeys) {
    Pictures pics;
    SliderControl s;
    Configure(s, pics, 0, 10, 5);
    s.SetEnabled(false);
    QSignalSpy down(&s, &SliderControl::MouseDown), scroll(&s, &SliderControl::Scroll);
    s.PressTrack(105);
    s.PressThumb(2);
    s.MoveThumb(60);
    EXPECT_EQ(s.Value(), 5);
    EXPECT_FALSE(s.Dragging());
    EXPECT_EQ(down.count(), 0);
    s.KeyDown(39);
    EXPECT_EQ(s.Value(), 6);
    EXPECT_EQ(scroll.count(), 1);
    // A missing picture is kept as the empty text.
    s.SetThumbBitmap(1, pics.Path("missing.bmp"));
    EXPECT_TRUE(s.ThumbBitmap(1).isEmpty());
    EXPECT_EQ(s.ThumbBitmap(0), pics.Path("thumb.bmp"));
}

// A release while disabled does not let go of the thumb: once enabled again it follows the mouse
// with no button down, until an enabled release.
TEST(SliderControl, AHeldThumbFollowsTheMouseWhateverTheButtons) {
    Pictures pics;
    SliderControl s;
    Configure(s, pics, 0, 10, 5);
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    auto* thumb = s.findChild<QLabel*>(QStringLiteral("Thumb"));
    ASSERT_NE(thumb, nullptr);
    QSignalSpy scroll(&s, &SliderControl::Scroll), up(&s, &SliderControl::MouseUp);
    QTest::mousePress(thumb, Qt::LeftButton, Qt::NoModifier, QPoint(2, 8));
    s.SetEnabled(false);
    QTest::mouseRelease(thumb, Qt::LeftButton, Qt::NoModifier, QPoint(2, 8));
    s.SetEnabled(true);
    EXPECT_TRUE(s.Dragging());
    EXPECT_EQ(up.count(), 0);
    // Thumb at 50, grabbed at 2: the mouse at 7 in the thumb wants the left 55, and 5.5 gives
    // the even 6.
    QTest::mouseMove(thumb, QPoint(7, 8));
    EXPECT_EQ(s.Value(), 6);
    EXPECT_EQ(scroll.count(), 1);
}

// An empty range or a track no wider than the thumb leaves the thumb at the left end.
TEST(SliderControl, EmptyRangeOrNarrowTrackKeepsTheThumbLeft) {
    Pictures pics;
    struct Narrow {
        const char* what;
        int32_t min, max, value;
        int width;
    } rows[] = {{"min equal to max", 4, 4, 4, 110},
                {"track as wide as the thumb", 0, 10, 7, 10},
                {"track narrower than the thumb", 0, 10, 7, 6}};
    for (const Narrow& r : rows) {
        SliderControl s;
        Configure(s, pics, r.min, r.max, r.value, r.width);
        EXPECT_EQ(s.ThumbLeft(), 0.0) << r.what;
        s.PressThumb(1);
        s.MoveThumb(50);
        s.ReleaseThumb();
        EXPECT_EQ(s.ThumbLeft(), 0.0) << r.what;
        EXPECT_EQ(s.Value(), r.value) << r.what;
        s.SetTickStyle(0);
        EXPECT_TRUE(s.TickPositions().empty()) << r.what;
    }
}

TEST(SliderControl, TicksOnlyForTickStyleZero) {
    Pictures pics;
    SliderControl s;
    Configure(s, pics, 0, 10, 0);
    s.SetTickFrequency(2);
    s.SetTickStyle(0);
    EXPECT_EQ(s.TickPositions(), (std::vector<int>{5, 25, 45, 65, 85, 105}));
    for (const int32_t style : {1, 2, 3}) {
        s.SetTickStyle(style);
        EXPECT_TRUE(s.TickPositions().empty()) << style;
    }
}

} // namespace
