// The main window's size-limit hook with the palette's redraw message, the skinned frame, and
// the wheel catcher.
#include "BuildProgramFolder.h"

#include "shell/KxRegistClass.h"
#include "shell/QW_ICON.h"
#include "shell/WindowFrame.h"
#include "view/clsMouseWheel.h"

#include <kx3d/kx3d.h>
#include <msglayer/window_ref.h>
#include <qtforms/rt_convert.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace tessaline {
namespace {

TEST(FrmMinMax, HooksOnlyWithFlagsAndKeepsTheMinimumTrackingSize) {
    QMainWindow w;
    FrmMinMax::Limits() = {};
    EXPECT_EQ(FrmMinMax::Hook(w), -1);
    EXPECT_EQ(w.minimumSize(), QSize(0, 0));

    FrmMinMax::Limits().flags = FrmMinMax::kMinTrackSize;
    FrmMinMax::Limits().minTrackSize = {800, 576};
    ASSERT_EQ(FrmMinMax::Hook(w), 0);
    w.resize(300, 200);
    EXPECT_EQ(w.size(), QSize(800, 576));
    EXPECT_EQ(w.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    // The palette's message is answered by the hook and goes no further.
    platform::WindowMessageEvent redraw(FrmMinMax::kPaletteRedrawMessage, 0, 0, {}, false, 0);
    EXPECT_TRUE(QApplication::sendEvent(&w, &redraw));

    // Hooking another window unhooks the first.
    QWidget other;
    ASSERT_EQ(FrmMinMax::Hook(other), 0);
    EXPECT_EQ(w.minimumSize(), QSize(0, 0));
    EXPECT_EQ(FrmMinMax::Limits().hooked, &other);
    FrmMinMax::Unhook(nullptr);
    EXPECT_EQ(other.minimumSize(), QSize(0, 0));
    EXPECT_EQ(FrmMinMax::Limits().hooked, nullptr);
    FrmMinMax::Limits() = {};
}

void SetEnvironment(const char* subkey, const char* name, int32_t value) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey(subkey);
    Kxi_RegSetValueLong(key, name, value);
    Kxi_RegCloseKey(key);
}

// Whether the colour lies within a few steps of some row of a vertical gradient picture.
bool FromPicture(QRgb colour, const QString& file) {
    const QImage picture(file);
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb c = picture.pixel(picture.width() / 2, y);
        if (std::abs(qRed(c) - qRed(colour)) + std::abs(qGreen(c) - qGreen(colour)) +
                std::abs(qBlue(c) - qBlue(colour)) <= 12)
            return true;
    }
    return false;
}

TEST(CustomFrame, TheSkinnedFrameOnlyWhenNotSwitchedOffAndWithOurCaption) {
    testing::UseBuildProgramFolder();
    QWidget w;
    w.resize(420, 300);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    int32_t a = 0, b = 0;

    // Switched off by the caller or in the registry: the standard frame stays.
    EXPECT_EQ(CustomFrame::Attach(w, true), CustomFrame::kLeftStandard);
    SetEnvironment("Environment", "CustomFrame", 0);
    EXPECT_EQ(CustomFrame::Attach(w, false), CustomFrame::kLeftStandard);
    EXPECT_FALSE(CustomFrame::IsAttached(w));
    EXPECT_EQ(CustomFrame::FrameDraw(a, b), -1);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::FramelessWindowHint));

    SetEnvironment("Environment", "CustomFrame", 1);
    ASSERT_EQ(CustomFrame::Attach(w, false), 0);
    EXPECT_TRUE(CustomFrame::IsAttached(w));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint)) << "the frame draws itself";
    EXPECT_EQ(CustomFrame::FrameDraw(a, b), 0);
    // The caption is one of the program's own two caption pictures.
    const QImage shot = w.grab().toImage();
    const QString folder = KxRegist().ProgramDir() + QStringLiteral("bitmap/frame/");
    const QRgb caption = shot.pixel(shot.width() / 3, 10);
    EXPECT_TRUE(FromPicture(caption, folder + QStringLiteral("caption_active.bmp")) ||
                FromPicture(caption, folder + QStringLiteral("caption_inactive.bmp")))
        << std::hex << caption;

    // Detaching another window does nothing; this one's frame goes.
    QWidget other;
    CustomFrame::Detach(other);
    EXPECT_TRUE(CustomFrame::IsAttached(w));
    CustomFrame::Detach(w);
    EXPECT_FALSE(CustomFrame::IsAttached(w));
    EXPECT_EQ(CustomFrame::FrameDraw(a, b), -1);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
}

void TurnBy(QWidget& target, QPoint angle, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QPointF local(10, 10);
    QWheelEvent e(local, target.mapToGlobal(local), QPoint(), angle, Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    static quint64 stamp = 1000;
    e.setTimestamp(++stamp); // every turn of the wheel is an event of its own time
    QApplication::sendEvent(&target, &e);
}

void Turn(QWidget& target, int delta, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    TurnBy(target, QPoint(0, delta), mods);
}

TEST(clsMouseWheel, RaisesNotchesFromTheWindowAndItsChildrenOnceEach) {
    QWidget w;
    auto* child = new QPushButton(&w);
    w.move(40, 30);
    w.resize(200, 100);
    child->setGeometry(5, 5, 50, 20);
    std::vector<std::tuple<int16_t, float, float>> seen;
    {
        clsMouseWheel wheel;
        ASSERT_TRUE(wheel.Initialize(&w));
        wheel.OnMouseWheel([&](int16_t d, float x, float y) { seen.emplace_back(d, x, y); });
        EXPECT_FALSE(wheel.Initialize(&w));
        clsMouseWheel second;
        EXPECT_FALSE(second.Initialize(&w)); // one object per window
        EXPECT_FALSE(second.Initialize(nullptr));
        EXPECT_EQ(modMouseWheel::Count(), 1);

        Turn(w, 120);
        Turn(*child, -120, Qt::ControlModifier);
        Turn(w, 0);
        // A window the caught one owns (a dialog over it) keeps its wheel to itself.
        auto* owned = new QWidget(&w, Qt::Window);
        auto* inOwned = new QPushButton(owned);
        owned->resize(80, 40);
        Turn(*inOwned, 120);
        Turn(*owned, -120);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(std::get<0>(seen[0]), 120);
        EXPECT_EQ(std::get<0>(seen[1]), -120);
        const QPoint g = w.mapToGlobal(QPoint(10, 10));
        EXPECT_FLOAT_EQ(std::get<1>(seen[0]), static_cast<float>(g.x() * rt::TwipsPerPixel));
        EXPECT_FLOAT_EQ(std::get<2>(seen[0]), static_cast<float>(g.y() * rt::TwipsPerPixel));

        // The middle button raises nothing but still reaches the window's own handling.
        bool pressed = false;
        QObject::connect(child, &QPushButton::pressed, [&] { pressed = true; });
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(3, 3), child->mapToGlobal(QPointF(3, 3)),
                         Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
        QApplication::sendEvent(child, &down);
        EXPECT_EQ(seen.size(), 2u);

        wheel.Terminate();
        EXPECT_EQ(modMouseWheel::Count(), 0);
        Turn(w, 120);
        EXPECT_EQ(seen.size(), 2u);
        ASSERT_TRUE(wheel.Initialize(&w));
    }
    // Destroying an active object ends it.
    EXPECT_EQ(modMouseWheel::Count(), 0);
}

// Only the vertical wheel raises the event. A sideways wheel or swipe reaches the window alone,
// but a notch turned with Alt held, which the toolkit hands on as sideways, is still the wheel's.
TEST(clsMouseWheel, SidewaysScrollingRaisesNothingButAnAltTurnStillCounts) {
    QWidget w;
    w.resize(200, 100);
    std::vector<int16_t> seen;
    clsMouseWheel wheel;
    ASSERT_TRUE(wheel.Initialize(&w));
    wheel.OnMouseWheel([&](int16_t d, float, float) { seen.push_back(d); });
    const struct {
        QPoint angle;
        Qt::KeyboardModifiers mods;
        std::vector<int16_t> raised;
    } rows[] = {
        {QPoint(120, 0), Qt::NoModifier, {}},
        {QPoint(-120, 0), Qt::ShiftModifier, {}},
        {QPoint(120, 0), Qt::AltModifier, {120}},
        {QPoint(-120, 0), Qt::AltModifier | Qt::ControlModifier, {-120}},
        {QPoint(40, -120), Qt::NoModifier, {-120}},
        {QPoint(0, 0), Qt::AltModifier, {}},
    };
    for (const auto& r : rows) {
        seen.clear();
        TurnBy(w, r.angle, r.mods);
        EXPECT_EQ(seen, r.raised) << r.angle.x() << "," << r.angle.y() << " mods " << r.mods;
    }
    wheel.Terminate();
}

TEST(clsMouseWheel, SplitPointTakesSignedWords) {
    const struct {
        int32_t lParam;
        int16_t x, y;
    } cases[] = {{0x00020001, 1, 2}, {static_cast<int32_t>(0xFFFEFFFFu), -1, -2}, {0, 0, 0}};
    for (const auto& c : cases) {
        int16_t x = 9, y = 9;
        modMouseWheel::SplitPoint(c.lParam, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST(QW_ICON, CursorFilesGiveTheirPictureAndBrokenOnesNone) {
    const QString good = QStringLiteral(TL_DATA_DIR) + QStringLiteral("bitmap/Bank.cur");
    const auto cursor = QW_ICON::LoadCursorFile(good);
    ASSERT_TRUE(cursor.has_value());
    EXPECT_FALSE(cursor->pixmap().isNull());
    const QString broken = QDir::tempPath() + QStringLiteral("/broken.cur");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\0\0\2\0\1\0garbage", 13)); // a cursor header, then nothing usable
    f.close();
    for (const QString& path : {broken, QDir::tempPath() + QStringLiteral("/none.cur"), QString()})
        EXPECT_FALSE(QW_ICON::LoadCursorFile(path).has_value()) << path.toStdString();
}

} // namespace
} // namespace tessaline
