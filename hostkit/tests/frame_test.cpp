// The window frame on test windows: the layout's arithmetic, hit codes at several window sizes,
// the decorator chain, the part looks, and the frame drawn into an image and into the window.
#include "frame.h"

#include <hostkit/Hostkit.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace hostkit::frame;

CRDWindowFrame* Frame(int32_t h) {
    return dynamic_cast<CRDWindowFrame*>(CRDDecoratorRegistry::Instance().get(h));
}

TEST(FrameLayout, CaptionButtonsFromTheMetrics) {
    FrameMetrics m;
    m.capH = 18;
    m.fx = m.fy = 4;
    m.cxSize = 20;
    m.cySize = 19;
    const Rect win{0, 0, 400, 300};
    auto resolved = [&](const std::array<Rect, kParts>& r, int part) {
        return ResolvePart(r[std::size_t(part)], win);
    };

    auto square = LayoutRects(m, 0x2);
    const Rect close = resolved(square, 10), max = resolved(square, 12), min = resolved(square, 11);
    for (const Rect& b : {close, max, min}) {
        EXPECT_EQ(b.right - b.left, 14);
        EXPECT_EQ(b.bottom - b.top, 14);
        EXPECT_EQ(b.top, m.fy + 2);
    }
    EXPECT_EQ(close.left - max.right, 2);
    EXPECT_EQ(max.left - min.right, 2);
    EXPECT_EQ(win.right - close.right, m.fx + 2) << "the close button's right edge";
    EXPECT_EQ(resolved(square, 13), max);

    auto narrow = LayoutRects(m, 0x1);
    EXPECT_EQ(resolved(narrow, 10).right - resolved(narrow, 10).left, 16);
    EXPECT_EQ(resolved(narrow, 10).bottom - resolved(narrow, 10).top, m.cySize - 4);
    EXPECT_EQ(resolved(narrow, 11).right, resolved(narrow, 12).left) << "minimise touches maximise";
    auto plain = LayoutRects(m, 0);
    EXPECT_EQ(resolved(plain, 10).right - resolved(plain, 10).left, m.cxSize - 2);

    EXPECT_EQ(ResolvePart({-1, -1, -3, -1}, win), (Rect{400, 300, 398, 300}));
    EXPECT_EQ(Blend(0x00FF8040, 0, 0.5), 0x007F4020u);
    EXPECT_EQ(Blend(0x000000FF, 0x00FF0000, 0.8), 0x003200CCu) << "each byte on its own, truncated";
}

class FrameWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(320, 240);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        for (int32_t h : handles)
            CRDFrameDelete(h);
    }
    int32_t Attach(uint32_t flags = 0x4000003, intptr_t value = 0) {
        const int32_t h = CRDFrameCreateEx(window.get(), flags, value);
        if (h)
            handles.push_back(h);
        return h;
    }
    void Delete(int32_t h) {
        EXPECT_EQ(CRDFrameDelete(h), 0);
        handles.erase(std::remove(handles.begin(), handles.end(), h), handles.end());
    }
    int32_t HitAt(int32_t h, QPoint local) {
        intptr_t code = -1;
        EXPECT_EQ(CRDFrameProc(h, WM_NCHITTEST, 0, PackPoint(window->mapToGlobal(local)), &code, 0),
                  0);
        return int32_t(code);
    }
    QPoint Centre(int32_t h, int part) {
        const Rect r = ResolvePart(Frame(h)->part(part).offsets,
                                   Rect{0, 0, window->width(), window->height()});
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    std::unique_ptr<QWidget> window;
    std::vector<int32_t> handles;
};

TEST_F(FrameWindow, HitCodesAtSeveralSizes) {
    const int32_t h = Attach();
    ASSERT_NE(h, 0);
    const FrameMetrics m = Frame(h)->metrics();
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window->contentsMargins(), QMargins(m.fx, m.fy + m.capH, m.fx, m.fy));
    for (const QSize size : {QSize(320, 240), QSize(640, 480), QSize(1000, 700)}) {
        window->resize(size);
        QCoreApplication::processEvents();
        const int W = window->width(), H = window->height();
        struct Case {
            const char* where;
            QPoint at;
            int32_t code;
        } cases[] = {
            {"caption", {W / 2, m.fy + m.capH / 2}, HTCAPTION},
            {"close", Centre(h, 10), HTCLOSE},
            {"minimise", Centre(h, 11), HTMINBUTTON},
            {"maximise", Centre(h, 12), HTMAXBUTTON},
            {"icon", Centre(h, 4), HTSYSMENU},
            {"left", {1, H / 2}, HTLEFT},
            {"right", {W - 2, H / 2}, HTRIGHT},
            {"top", {W / 2, 1}, HTTOP},
            {"bottom", {W / 2, H - 2}, HTBOTTOM},
            {"top-left", {1, 1}, HTTOPLEFT},
            {"top-right", {W - 2, 1}, HTTOPRIGHT},
            {"bottom-left", {1, H - 2}, HTBOTTOMLEFT},
            {"bottom-right", {W - 2, H - 2}, HTBOTTOMRIGHT},
            {"caption inside the corner", {m.fx + 1, m.fy + 1}, HTCAPTION},
            {"client: the window's own answer", {W / 2, H / 2}, HTCLIENT},
            {"menu row", {W / 2, m.fy + m.capH + 2}, HTCLIENT},
        };
        for (const Case& c : cases)
            EXPECT_EQ(HitAt(h, c.at), c.code) << c.where << " at " << W << "x" << H;
    }
}

// A decorator that counts what it sees and passes everything on.
class Counter : public CRDWindowDecorator {
public:
    explicit Counter(QWidget* w) : w_(w) {}
    int process(QWidget* window, uint32_t message, intptr_t wParam, intptr_t lParam,
                intptr_t* result) override {
        if (message == WM_NCHITTEST)
            ++hitTests;
        return forward(window, message, wParam, lParam, result);
    }
    QWidget* window() const override { return w_; }
    void redraw(int, int) override {}
    int hitTests = 0;

private:
    QWidget* w_;
};

TEST_F(FrameWindow, TheChainNewestFirstAndItsUndoing) {
    auto& registry = CRDDecoratorRegistry::Instance();
    const QMargins before = window->contentsMargins();
    const int32_t first = Attach();
    const int32_t second = Attach();
    EXPECT_EQ(first, 0x10000);
    EXPECT_EQ(second, 0x10001);
    EXPECT_EQ(Frame(second)->get_next(), Frame(first));
    Counter counter(window.get());
    const int32_t c = registry.attach(&counter, true);
    ASSERT_EQ(c, 0x10002);
    const QPoint caption = window->mapToGlobal(QPoint(window->width() / 2, 8));
    EXPECT_EQ(registry.decorator_window_proc(window.get(), WM_NCHITTEST, 0, PackPoint(caption)),
              HTCAPTION);
    EXPECT_EQ(counter.hitTests, 1) << "the newest sees the message first and passes it on";
    EXPECT_EQ(registry.detach(c), &counter);

    Delete(first);
    CRDMessageProcessable* tail = Frame(second)->get_next();
    ASSERT_NE(tail, nullptr);
    EXPECT_NE(dynamic_cast<CRDDefWindowProc*>(tail), nullptr) << "relinked to the window's own";
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(registry.decorator_window_proc(window.get(), WM_NCHITTEST, 0, PackPoint(caption)),
              HTCAPTION);
    Delete(second);
    EXPECT_EQ(registry.find_window(window.get()), nullptr);
    EXPECT_EQ(registry.decorator_window_proc(window.get(), WM_NCHITTEST, 0, PackPoint(caption)), 0);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::FramelessWindowHint))
        << "the system's frame is back";
    EXPECT_EQ(window->contentsMargins(), before);
    EXPECT_EQ(Attach(), 0x10000) << "numbering starts again";

    for (int32_t bad : {0, 1, 0xFFFF, 0x10005, 0x20000, -1}) {
        EXPECT_EQ(CRDFrameDelete(bad), -1) << bad;
        EXPECT_EQ(CRDFrameDraw(bad, 0, 0), -1) << bad;
        EXPECT_EQ(CRDFrameSetColor(bad, 1, 0, 0), -1) << bad;
        EXPECT_EQ(CRDFrameLoadImage(bad, "x.bmp"), -1) << bad;
        EXPECT_EQ(CRDFrameProc(bad, WM_NCHITTEST, 0, 0, nullptr, 0), -1) << bad;
    }
    EXPECT_EQ(CRDFrameCreate(nullptr), 0);
    QWidget child(window.get());
    EXPECT_EQ(CRDFrameCreate(&child), 0) << "only a top-level window";
}

TEST_F(FrameWindow, CaptionButtonsThroughTheWindowsMouse) {
    const int32_t h = Attach();
    ASSERT_NE(h, 0);
    // Starts on close, ends on minimise: nothing happens.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, Centre(h, 10));
    EXPECT_EQ(QWidget::mouseGrabber(), window.get());
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, Centre(h, 11));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());

    // A release in the client area ends the capture too.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, Centre(h, 10));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    QTest::mousePress(window.get(), Qt::LeftButton, {}, Centre(h, 12));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, Centre(h, 12));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }, 2000));
    QTest::mousePress(window.get(), Qt::LeftButton, {}, Centre(h, 12));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, Centre(h, 12));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isMaximized(); }, 2000)) << "restored";

    QTest::mousePress(window.get(), Qt::LeftButton, {}, Centre(h, 10));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, Centre(h, 10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 2000)) << "closed";
}

TEST_F(FrameWindow, LooksFallBackAndSurviveASettingsChange) {
    const int32_t h = Attach();
    CRDWindowFrame* f = Frame(h);
    EXPECT_EQ(CRDFrameSetColor(h, uint32_t(-1), 0, 0xFF), -1);
    EXPECT_EQ(CRDFrameSetColor(h, 20, 0, 0xFF), -1);
    EXPECT_EQ(CRDFrameSetColor(h, 1, 4, 0xFF), -1);
    ASSERT_EQ(CRDFrameSetColor(h, 1, 0, 0x123456), 0);
    EXPECT_EQ(&f->style(1, 2, true), &f->style(1, 0, false)) << "an empty state takes state 0";
    EXPECT_EQ(&f->style(5, 1, true), &f->style(0, 0, false)) << "an empty part takes part 0";

    EXPECT_EQ(CRDFrameSetImage(h, 1, 0, 3, 0), 0);
    EXPECT_EQ(f->style(1, 0, false).flags, kStyleColour | kStyleResource) << "the fill stays";
    EXPECT_EQ(CRDFrameSetImage(h, 1, 0, 4, 0x02000000 | 0x0C), 0);
    EXPECT_EQ(f->style(1, 0, false).flags, kStyleResource | 0x0C) << "an image without fill";
    EXPECT_EQ(f->style(1, 0, false).colour, 0u);
    EXPECT_EQ(f->style(1, 0, false).resource, 4);
    EXPECT_EQ(CRDFrameSetImage(h, 1, 0, -1, 0), 0);
    EXPECT_EQ(f->style(1, 0, false).resource, 4) << "a negative index changes nothing";

    ASSERT_EQ(CRDFrameSetColor(h, 7, 1, 0x00ABCDEF), 0);
    QEvent change(QEvent::PaletteChange);
    QCoreApplication::sendEvent(window.get(), &change);
    EXPECT_EQ(f->style(7, 1, false).colour, 0x00ABCDEFu) << "a settings change keeps the looks";
    EXPECT_EQ(f->style(1, 0, false).resource, 4);
}

QRgb At(const QImage& img, int x, int y) {
    return img.pixel(x, y) & 0xFFFFFF;
}

TEST_F(FrameWindow, DrawnIntoAnImage) {
    window->setWindowTitle("");
    QImage img(window->size(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    const int32_t h = Attach(0x4 | 0x2, reinterpret_cast<intptr_t>(&img));
    ASSERT_NE(h, 0);
    const FrameMetrics m = Frame(h)->metrics();
    for (uint32_t state : {0u, 1u}) {
        CRDFrameSetColor(h, 1, state, 0x000000FF); // red caption
        for (uint32_t b : {6u, 7u, 8u, 9u})
            CRDFrameSetColor(h, b, state, 0x0000FF00); // green borders
    }
    ASSERT_EQ(CRDFrameDraw(h, 123, 456), 0) << "both numbers play no part";
    const int W = img.width(), H = img.height();
    const QPoint captionPoint(W / 2, m.fy + m.capH / 2);
    EXPECT_EQ(At(img, captionPoint.x(), captionPoint.y()), 0xFF0000u);
    EXPECT_EQ(At(img, 1, H / 2), 0x00FF00u);
    EXPECT_EQ(At(img, W / 2, H - 1), 0x00FF00u);
    EXPECT_EQ(At(img, W / 2, H / 2), 0xFF00FFu) << "the client area is the window's";
    const QPoint close = Centre(h, 10);
    EXPECT_NE(At(img, close.x() - 3, close.y() - 3), 0xFF0000u) << "the close button is drawn";

    // A bitmap of one pixel, stretched over the whole caption.
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(QColor(0, 0, 255));
    ASSERT_TRUE(one.save("one.bmp", "BMP"));
    ASSERT_TRUE(one.save("one.png", "PNG"));
    fs::copy_file("one.png", "fake.bmp", fs::copy_options::overwrite_existing);
    const int32_t slot = CRDFrameLoadImage(h, "one.bmp");
    ASSERT_GE(slot, 0);
    EXPECT_EQ(CRDFrameLoadImage(h, "fake.bmp"), -1) << "not a bitmap";
    EXPECT_EQ(CRDFrameLoadImage(h, "missing.bmp"), -1);
    EXPECT_EQ(CRDFrameLoadImage(h, ""), -1);
    EXPECT_EQ(CRDFrameLoadImage(h, nullptr), -1);
    for (uint32_t state : {0u, 1u})
        CRDFrameSetImage(h, 1, state, slot, 0x02000000);
    CRDFrameDraw(h, 0, 0);
    EXPECT_EQ(At(img, captionPoint.x(), captionPoint.y()), 0x0000FFu);
    EXPECT_EQ(At(img, m.fx + 1, m.fy + m.capH - 1), 0x0000FFu);

    // Maximised: no borders. Hidden: nothing at all.
    window->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }, 2000));
    img.fill(Qt::magenta);
    CRDFrameDraw(h, 0, 0);
    EXPECT_EQ(At(img, 1, H / 2), 0xFF00FFu);
    EXPECT_EQ(At(img, captionPoint.x(), captionPoint.y()), 0x0000FFu);
    window->hide();
    img.fill(Qt::magenta);
    CRDFrameDraw(h, 0, 0);
    EXPECT_EQ(At(img, captionPoint.x(), captionPoint.y()), 0xFF00FFu);
}

TEST_F(FrameWindow, PaintedWithTheWindow) {
    const int32_t h = Attach();
    for (uint32_t state : {0u, 1u}) {
        CRDFrameSetColor(h, 1, state, 0x000000FF);
        CRDFrameSetColor(h, 3, state, kNoText); // no shadow
        CRDFrameSetColor(h, 2, state, kNoText); // no title
    }
    const FrameMetrics m = Frame(h)->metrics();
    const QImage shot = window->grab().toImage();
    EXPECT_EQ(At(shot, shot.width() / 2, m.fy + m.capH / 2), 0xFF0000u);
    EXPECT_NE(At(shot, shot.width() / 2, shot.height() / 2), 0xFF0000u);
}

// A redraw, and a button's hot or pressed look, are painted before the call returns: nothing
// waits for the event loop to draw them.
TEST_F(FrameWindow, RedrawsArePaintedAtOnce) {
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    };
    const int32_t h = Attach();
    ASSERT_NE(h, 0);
    QCoreApplication::processEvents();
    PaintCounter counter; // installed last, so it sees the paint before the frame takes it
    window->installEventFilter(&counter);
    ASSERT_EQ(CRDFrameDraw(h, 0, 0), 0);
    EXPECT_GE(counter.paints, 1) << "the whole frame";
    counter.paints = 0;
    intptr_t result = 0;
    CRDFrameProc(h, WM_NCMOUSEMOVE, HTCLOSE, PackPoint(window->mapToGlobal(Centre(h, 10))), &result,
                 0);
    EXPECT_GE(counter.paints, 1) << "the hot close button";
    counter.paints = 0;
    CRDFrameProc(h, WM_NCLBUTTONDOWN, HTCLOSE, PackPoint(window->mapToGlobal(Centre(h, 10))),
                 &result, 0);
    EXPECT_GE(counter.paints, 1) << "the pressed close button";
    window->removeEventFilter(&counter);
    if (QWidget::mouseGrabber() == window.get())
        window->releaseMouse();
}

} // namespace

namespace {

// The title and its shadow over the caption; a shadow colour of "no text" draws none.
TEST_F(FrameWindow, TitleShadowCanBeSwitchedOff) {
    window->setWindowTitle("Tessaline frame title WWWWWWWW");
    QImage img(window->size(), QImage::Format_RGB32);
    const int32_t h = Attach(0x4 | 0x2, reinterpret_cast<intptr_t>(&img));
    ASSERT_NE(h, 0);
    for (uint32_t state : {0u, 1u}) {
        CRDFrameSetColor(h, 1, state, 0x000000FF); // red caption
        CRDFrameSetColor(h, 2, state, 0x00FF0000); // blue title
    }
    auto greenPixels = [&] {
        img.fill(Qt::black);
        CRDFrameDraw(h, 0, 0);
        const Rect title =
            ResolvePart(Frame(h)->part(3).offsets, Rect{0, 0, window->width(), window->height()});
        const int captionBottom = Frame(h)->metrics().fy + Frame(h)->metrics().capH;
        int n = 0;
        for (int y = title.top; y < std::min(title.bottom, captionBottom); ++y)
            for (int x = title.left; x < title.right; ++x)
                n += qGreen(img.pixel(x, y)) > 128;
        return n;
    };
    for (uint32_t state : {0u, 1u})
        CRDFrameSetColor(h, 3, state, 0x0000FF00); // green shadow
    EXPECT_GT(greenPixels(), 0);
    for (uint32_t state : {0u, 1u})
        CRDFrameSetColor(h, 3, state, kNoText);
    EXPECT_EQ(greenPixels(), 0);
}

// The title is the window text as the system hands it out: at most 255 bytes of its multibyte
// form, so a title of three-byte characters shows 85 of them however wide its part is.
TEST_F(FrameWindow, TheTitleIsCutAt255BytesOfItsMultibyteForm) {
    window->resize(4000, 240);
    QApplication::processEvents();
    QImage img(window->size(), QImage::Format_RGB32);
    const int32_t h = Attach(0x4 | 0x2, reinterpret_cast<intptr_t>(&img));
    ASSERT_NE(h, 0);
    for (uint32_t state : {0u, 1u}) {
        CRDFrameSetColor(h, 1, state, 0x000000FF); // red caption
        CRDFrameSetColor(h, 2, state, 0x00FF0000); // blue title
        CRDFrameSetColor(h, 3, state, kNoText);
    }
    auto drawn = [&](const QString& title) {
        window->setWindowTitle(title);
        img.fill(Qt::black);
        CRDFrameDraw(h, 0, 0);
        return img.copy();
    };
    const QChar a(0x3042); // three bytes in UTF-8
    ASSERT_EQ(QString(a).toLocal8Bit().size(), 3);
    const QImage all = drawn(QString(255, QChar('W')));
    ASSERT_NE(drawn(QString(254, QChar('W'))), all) << "the title part holds 255 characters";
    EXPECT_EQ(drawn(QString(300, QChar('W'))), all);
    const QImage fits = drawn(QString(85, a));
    ASSERT_NE(drawn(QString(84, a)), fits);
    EXPECT_EQ(drawn(QString(150, a)), fits) << "85 characters of three bytes are 255 bytes";
}

} // namespace
