// The owner-drawn controls offscreen: what each state draws, where the mouse takes them, the
// marquee's travel, fitting onto monitors and the enlarged view's layout.
#include <corelink/owner_drawn.h>
#include <corelink/progress_dialogs.h>

#include <tlos/paths.h>
#include <tltest/sandbox.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace corelink;

namespace {

// A one-colour BMP in the sandbox.
std::string Picture(const std::string& name, QColor colour, QSize size = QSize(40, 20)) {
    const std::string path = platform::JoinPath(tltest::SandboxDir(), name);
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    return path;
}

QColor PixelAt(QWidget& w, QPoint at) {
    return w.grab().toImage().pixelColor(at);
}

void Mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
    const Qt::MouseButton button =
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

} // namespace

TEST(ImageButton, StateChoosesItsPictureWithFallbacks) {
    const std::string red = Picture("red.bmp", Qt::red), green = Picture("green.bmp", Qt::green),
                      blue = Picture("blue.bmp", Qt::blue), grey = Picture("grey.bmp", Qt::gray),
                      cyan = Picture("cyan.bmp", Qt::cyan);
    QWidget parent;
    CImageButtonEx2 b;
    ASSERT_TRUE(b.CreateImageButton(QRect(0, 0, 10, 10), &parent, 136));
    // Hover names the normal file again: loaded once. No pressed picture in the first set.
    ASSERT_EQ(b.SetBitmaps(red.c_str(), red.c_str(), nullptr, grey.c_str(), green.c_str(),
                           blue.c_str()),
              1);
    EXPECT_EQ(b.LoadedBitmaps(), 4);
    b.FitToBitmap();
    EXPECT_EQ(b.size(), QSize(40, 20));

    struct Case {
        const char* what;
        bool alternate, hover, pressed, enabled;
        QColor drawn;
    };
    const Case cases[] = {
        {"normal", false, false, false, true, Qt::red},
        {"hover (same file)", false, true, false, true, Qt::red},
        {"pressed without picture", false, true, true, true, Qt::red},
        {"disabled", false, false, false, false, Qt::gray},
        {"second set normal", true, false, false, true, Qt::green},
        {"second set hover", true, true, false, true, Qt::blue},
        {"second set pressed: its own normal", true, true, true, true, Qt::green},
        {"second set disabled: its own normal", true, false, false, false, Qt::green},
    };
    for (const Case& c : cases) {
        b.Reset();
        b.SetAlternate(c.alternate);
        b.setEnabled(c.enabled);
        if (c.hover)
            Mouse(b, QEvent::MouseMove, QPoint(5, 5));
        if (c.pressed)
            Mouse(b, QEvent::MouseButtonPress, QPoint(5, 5));
        EXPECT_EQ(PixelAt(b, QPoint(20, 10)), c.drawn) << c.what;
    }
    // Reset: normal, enabled, first set.
    b.Reset();
    EXPECT_TRUE(b.isEnabled());
    EXPECT_EQ(PixelAt(b, QPoint(1, 1)), QColor(Qt::red));

    // The normal picture is required; any other that fails gives 0 and an empty choice.
    EXPECT_EQ(b.SetBitmaps("/nowhere.bmp", red.c_str(), nullptr, nullptr), 0);
    EXPECT_EQ(b.ChosenBitmap(), nullptr);
    EXPECT_EQ(b.SetBitmaps(cyan.c_str(), "/nowhere.bmp", nullptr, nullptr), 0);
    Mouse(b, QEvent::MouseMove, QPoint(5, 5));
    EXPECT_EQ(PixelAt(b, QPoint(1, 1)), QColor(Qt::cyan)) << "falls back to the normal picture";
}

TEST(ImageButton, OnlyAReleaseInsideAfterAPressInsideClicks) {
    const std::string red = Picture("r.bmp", Qt::red);
    QWidget parent;
    CImageButtonEx2 b;
    ASSERT_TRUE(b.CreateImageButton(QRect(0, 0, 40, 20), &parent, 201));
    ASSERT_EQ(b.SetBitmaps(red.c_str(), nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(b.objectName(), "201");
    QSignalSpy clicks(&b, &QPushButton::clicked);

    Mouse(b, QEvent::MouseMove, QPoint(5, 5));
    EXPECT_TRUE(b.Hovered());
    EXPECT_TRUE(b.Captured());
    Mouse(b, QEvent::MouseButtonPress, QPoint(5, 5));
    EXPECT_TRUE(b.PressedState());
    Mouse(b, QEvent::MouseButtonRelease, QPoint(60, 5));
    EXPECT_EQ(clicks.count(), 0) << "released outside";
    EXPECT_FALSE(b.Hovered());
    EXPECT_FALSE(b.PressedState());
    EXPECT_FALSE(b.Captured());

    Mouse(b, QEvent::MouseButtonPress, QPoint(5, 5));
    Mouse(b, QEvent::MouseButtonRelease, QPoint(6, 6));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(b.PressedState());
    // A release inside without a press only hovers.
    Mouse(b, QEvent::MouseButtonRelease, QPoint(6, 6));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(b.Hovered());
    // A move out while hovered lets go.
    Mouse(b, QEvent::MouseMove, QPoint(-3, 5));
    EXPECT_FALSE(b.Hovered());
    EXPECT_FALSE(b.Captured());
    // Disabled: the mouse does nothing.
    b.setEnabled(false);
    Mouse(b, QEvent::MouseButtonPress, QPoint(5, 5));
    Mouse(b, QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(b.PressedState());
}

TEST(Marquee, ScrollsLeftAndStartsAgainAtTheRightEdge) {
    CMarqueeCtrl m;
    m.resize(120, 16);
    m.setText("ab");
    QFont font = m.font();
    m.SetMarqueeFont(&font, false);
    QPalette pal = m.palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    m.setPalette(pal);
    const int textWidth = QFontMetrics(font).horizontalAdvance("ab");
    ASSERT_GT(textWidth, 0);
    EXPECT_FALSE(m.TimerStarted());

    QImage first = m.grab().toImage();
    EXPECT_TRUE(m.TimerStarted());
    EXPECT_EQ(m.LastTextLeft(), 118);
    // The text is inked only right of its left edge.
    auto inked = [](const QImage& img, int from, int to) {
        for (int x = std::max(0, from); x < std::min(img.width(), to); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixelColor(x, y).lightness() < 128)
                    return true;
        return false;
    };
    EXPECT_FALSE(inked(first, 0, 110));

    std::vector<int> lefts;
    int restarts = 0, previous = m.LastTextLeft();
    for (int i = 0; i < 200 && restarts < 2; ++i) {
        const QImage img = m.grab().toImage();
        lefts.push_back(m.LastTextLeft());
        if (m.LastTextLeft() > previous) {
            ++restarts;
            EXPECT_EQ(m.LastTextLeft(), 118) << "starts again at the right edge";
            EXPECT_LT(previous, -textWidth + 2) << "only once the text has wholly left";
        } else {
            EXPECT_EQ(m.LastTextLeft(), previous - 2);
        }
        if (m.LastTextLeft() > 10 && m.LastTextLeft() < 100) {
            EXPECT_FALSE(inked(img, 0, m.LastTextLeft() - 1)) << m.LastTextLeft();
        }
        previous = m.LastTextLeft();
    }
    EXPECT_EQ(restarts, 2);
    m.show();
    m.hide();
    EXPECT_FALSE(m.TimerStarted()) << "a hidden marquee keeps no timer";
}

TEST(BigWin, FitsOntoMonitorsAndScalesItsPicture) {
    const std::vector<QRect> two = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    struct Case {
        const char* what;
        std::vector<QRect> monitors;
        QRect in, out;
    };
    const Case cases[] = {
        {"inside stays", two, QRect(100, 100, 300, 200), QRect(100, 100, 300, 200)},
        {"past the right edge moves left", {QRect(0, 0, 1920, 1080)},
         QRect(1800, 100, 300, 200), QRect(1620, 100, 300, 200)},
        {"below the bottom moves up", {QRect(0, 0, 1920, 1080)}, QRect(10, 1000, 300, 200),
         QRect(10, 880, 300, 200)},
        {"between two: the first holding the top-left corner", two,
         QRect(1800, 100, 300, 200), QRect(1620, 100, 300, 200)},
        {"between two, corner on the second", two, QRect(1910, 100, 300, 200),
         QRect(1620, 100, 300, 200)},
        {"between two listed the other way", {two[1], two[0]}, QRect(1800, 100, 300, 200),
         QRect(1620, 100, 300, 200)},
        {"corner on the later monitor", two, QRect(1925, 900, 300, 200),
         QRect(1925, 824, 300, 200)},
        {"on no monitor: centred on the first", two, QRect(5000, 5000, 300, 200),
         QRect(810, 440, 300, 200)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitRectOntoMonitors(c.in, c.monitors), c.out) << c.what;

    EXPECT_EQ(FitPictureSize(QSize(400, 300), 1000, 1000), QSize(400, 300));
    EXPECT_EQ(FitPictureSize(QSize(400, 300), 200, 1000), QSize(200, 150));
    EXPECT_EQ(FitPictureSize(QSize(400, 300), 1000, 150), QSize(200, 150));
    EXPECT_EQ(FitPictureSize(QSize(), 100, 100), QSize(0, 0));
}

TEST(BigWin, PictureAboveATiledStripWithTheCloseButtonCentred) {
    const std::string folder = platform::JoinPath(tltest::SandboxDir(), "bmp");
    platform::MakeDirs(folder);
    QImage strip(10, 23, QImage::Format_RGB32);
    strip.fill(Qt::white);
    for (int y = 0; y < 23; ++y)
        strip.setPixelColor(0, y, Qt::black); // one dark column per tile
    ASSERT_TRUE(strip.save(QString::fromStdString(folder + "/dtbase3.bmp"), "BMP"));
    Picture("bmp/dtclose0.bmp", Qt::red, QSize(64, 18));
    Picture("bmp/dtclose3.bmp", Qt::green, QSize(64, 18));
    Picture("bmp/dtclose1.bmp", Qt::blue, QSize(64, 18));
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::yellow);

    CBigWin view;
    view.SetPictureFiles(folder);
    view.SetPicture(&picture);
    view.SetAnchor(50, 200); // 200 pixels above the anchor: the picture is cut to that height
    ASSERT_TRUE(view.CreateView());
    ASSERT_TRUE(view.CreateView()) << "once";
    EXPECT_EQ(view.ShownSize(), QSize(266, 200));
    EXPECT_EQ(view.StripTileWidth(), 10);
    view.ShowView(1);
    ASSERT_TRUE(view.isVisible());
    EXPECT_EQ(view.geometry(), QRect(50, 200 - 200 - 24, 267, 225));
    auto* close = view.findChild<CImageButtonEx2*>("201");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->pos(), QPoint((266 + 3) / 2 - 32, 203));
    EXPECT_TRUE(close->Hovered());

    const QImage drawn = view.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(130, 100), QColor(Qt::yellow)) << "picture stretched to fit";
    EXPECT_EQ(drawn.pixelColor(265, 199), QColor(Qt::yellow));
    EXPECT_EQ(drawn.pixelColor(20, 210), QColor(Qt::black)) << "strip tile at 20";
    EXPECT_EQ(drawn.pixelColor(25, 210), QColor(Qt::white));
    EXPECT_EQ(drawn.pixelColor(250, 210), QColor(Qt::black)) << "strip tile at 250";
    EXPECT_EQ(drawn.pixelColor(close->x() + 5, close->y() + 5), QColor(Qt::green)) << "hovered";

    // The close button hides the view.
    Mouse(*close, QEvent::MouseButtonPress, QPoint(5, 5));
    Mouse(*close, QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_FALSE(view.isVisible());
    EXPECT_FALSE(close->Captured());
}

// Cancel and Esc only raise the flag the owner polls: the window stays up until the owner ends
// it, however often the user asks. The two-line window starts with Cancel unusable.
TEST(ProgressDialogs, CancelRaisesTheFlagAndLeavesTheWindowToItsOwner) {
    mdProgressDialog one;
    mdProgressDialog2 two;
    for (mdProgressDialog* d : {&one, static_cast<mdProgressDialog*>(&two)}) {
        SCOPED_TRACE(d->objectName().toStdString());
        ASSERT_TRUE(d->Create());
        d->show();
        auto* cancel = d->findChild<QAbstractButton*>("2");
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->isEnabled(), d == &one);
        d->EnableCancel(true);
        EXPECT_EQ(d->cancelFlag, 0);
        cancel->click();
        cancel->click();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d, &esc);
        QApplication::processEvents();
        EXPECT_EQ(d->cancelFlag, 1);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->result(), 0);
    }
}
