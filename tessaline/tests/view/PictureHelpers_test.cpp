/*
 * Paints solid, mostly red pictures through QW_GDI and QW_GDIPLUS and judges the result by where
 * the red pixels lie and, in places, how many there are. Solid makes canvases and pictures alike,
 * and RedPixels measures what was painted. The QW_GDI tests need no set-up, while those on the
 * ImageFiles fixture work from PNG files in a temporary directory with QW_GDIPLUS started. There a
 * loaded picture is an integer handle, 0 standing for none, and the test that loads one also
 * disposes of it.
 */
#include "view/QW_GDI.h"
#include "view/QW_GDIPLUS.h"

#include <qtforms/PictureBox.h>

#include <tltest/qt_print.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace tessaline;

namespace {

// Red is the default because RedPixels looks for it; canvases are filled with white, black or
// another colour that it does not count.
QImage Solid(int w, int h, QColor c = Qt::red) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// The bounding box of the red pixels, and how many there are.
struct Painted {
    // Starts null, and uniting a null rectangle with a pixel gives that pixel, so the box grows
    // from the first red one found. With no red at all it stays null and the count stays 0.
    QRect box;
    int count = 0;
};
Painted RedPixels(const QImage& image) {
    Painted p;
    // The green limit is what keeps white out, since white is as red as red itself: (255, 255,
    // 255) passes the first test and fails the second.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)).red() > 200 && QColor(image.pixel(x, y)).green() < 50) {
                p.box |= QRect(x, y, 1, 1);
                ++p.count;
            }
    return p;
}

TEST(StretchPicture, ModesSizesAlignmentAndClipping) {
    // The expected boxes follow from the sizes. Fitting 200x100 into 100x100 halves it to 100x50,
    // and centring it vertically adds (100 - 50) / 2 = 25 to the top, 10 + 25 = 35. At natural
    // size, 30x20 set right and bottom in 90x70 starts at (90 - 30, 70 - 20) = (60, 50); centred
    // across, it starts at (90 - 30) / 2 = 30.
    struct {
        const char* name;
        QSize picture;
        QRect target;
        int32_t mode;
        QRect painted; // what shows, clipped to the target
    } cases[] = {
        {"fit keeps the ratio", {200, 100}, {10, 10, 100, 100}, 3, {10, 10, 100, 50}},
        {"fit centred vertically", {200, 100}, {10, 10, 100, 100}, 3 | 0x2000, {10, 35, 100, 50}},
        {"stretch fills", {30, 20}, {0, 0, 90, 70}, 1, {0, 0, 90, 70}},
        {"natural, right and bottom", {30, 20}, {0, 0, 90, 70}, 0x1100, {60, 50, 30, 20}},
        {"centre wins over right", {30, 20}, {0, 0, 90, 70}, 0x300, {30, 0, 30, 20}},
        {"larger than the target is clipped", {300, 300}, {20, 20, 50, 40}, 0, {20, 20, 50, 40}},
        {"tiles fill and clip", {30, 30}, {5, 5, 100, 70}, 2, {5, 5, 100, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage canvas = Solid(200, 200, Qt::white);
        const QImage picture = Solid(c.picture.width(), c.picture.height());
        QPainter painter(&canvas);
        EXPECT_TRUE(QW_GDI::StretchPicture(&painter, c.target.x(), c.target.y(), c.target.width(),
                                           c.target.height(), &picture, 0, 0, picture.width(),
                                           picture.height(), c.mode, 0, 0));
        painter.end();
        const Painted p = RedPixels(canvas);
        EXPECT_EQ(p.box, c.painted);
        // The box alone would accept gaps inside it; an equal count proves that it is filled. For
        // the tiles that is 100 * 70 = 7000 pixels, from four columns and three rows of which the
        // last are cut to 10 pixels.
        EXPECT_EQ(p.count, c.painted.width() * c.painted.height());
    }
}

TEST(StretchPicture, RefusesEmptyTargetsAndKeepsTheCallersClip) {
    QImage canvas = Solid(50, 50, Qt::white);
    const QImage picture = Solid(10, 10);
    QPainter painter(&canvas);
    EXPECT_FALSE(QW_GDI::StretchPicture(&painter, 0, 0, 0, 10, &picture, 0, 0, 10, 10, 0, 0, 0));
    EXPECT_FALSE(QW_GDI::StretchPicture(&painter, 0, 0, 10, 10, nullptr, 0, 0, 10, 10, 0, 0, 0));
    // The caller's clip is narrower than the 40x40 target, so the tiles may reach only x = 24.
    // Drawing has to intersect its own clip with this one and then put this one back, which the
    // check after the call reads from the still active painter.
    painter.setClipRect(QRect(0, 0, 25, 50));
    EXPECT_TRUE(QW_GDI::StretchPicture(&painter, 0, 0, 40, 40, &picture, 0, 0, 10, 10, 2, 0, 0));
    EXPECT_EQ(painter.clipBoundingRect().toRect(), QRect(0, 0, 25, 50));
    painter.end();
    EXPECT_EQ(RedPixels(canvas).box, QRect(0, 0, 25, 40));
}

TEST(DrawPictureScaled, FillsWithTheBackColourAroundASmallPicture) {
    PictureBox box;
    box.resize(60, 60);
    box.SetBackColor(0x00FF00); // &HBBGGRR: green
    // White differs from both the back colour and the picture, so the probes below tell three
    // zones apart: the picture, the rest of the 30x30 target in the back colour, and the untouched
    // area beyond the target.
    box.Image().fill(Qt::white);
    const QImage picture = Solid(10, 10);
    EXPECT_TRUE(QW_GDI::DrawPictureScaled(&box, {0, 0, 30, 30}, &picture, 0, 0, 0, true));
    EXPECT_EQ(RedPixels(box.Image()).box, QRect(0, 0, 10, 10));
    EXPECT_EQ(QColor(box.Image().pixel(20, 20)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(box.Image().pixel(40, 40)), QColor(Qt::white));
    EXPECT_FALSE(QW_GDI::DrawPictureScaled(&box, {0, 0, 30, 30}, nullptr, 0, 0, 0, true));
}

TEST(DrawFrameRect, PenLiesInsideTheRectangle) {
    QImage canvas = Solid(20, 20, Qt::white);
    QPainter painter(&canvas);
    // The colour has its red in the low byte, so 0x0000FF is red and RedPixels can count it.
    EXPECT_TRUE(QW_GDI::DrawFrameRect(&painter, 2, 2, 10, 8, 0x0000FF, 2));
    painter.end();
    const Painted p = RedPixels(canvas);
    EXPECT_EQ(p.box, QRect(2, 2, 10, 8));
    // A pen of 2 on every side of 10x8 leaves a hole of 6x4, hence 80 - 24 = 56 pixels. A pen
    // centred on the edge would also spoil the box.
    EXPECT_EQ(p.count, 10 * 8 - 6 * 4);
    EXPECT_FALSE(QW_GDI::DrawFrameRect(nullptr, 0, 0, 1, 1, 0, 1));
}

// Gives each test two red pictures on disk, one larger and one smaller than the 200x200 box they
// are fitted into. The directory has a fixed name and is not emptied afterwards, so files from
// earlier tests and runs can still be there.
class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = QDir::tempPath() + "/gdiplus";
        QDir().mkpath(dir);
        ASSERT_TRUE(Solid(400, 300).save(dir + "/big.png"));
        ASSERT_TRUE(Solid(100, 50).save(dir + "/small.png"));
        QW_GDIPLUS::Startup();
    }
    // Also runs after the tests that call Shutdown themselves, so a second Shutdown in a row has
    // to be harmless.
    void TearDown() override { QW_GDIPLUS::Shutdown(); }
    QString dir;
};

// The scale is the smaller of the two side ratios, but at most 1. For 400x300 it is 200 / 400 =
// 0.5, giving 200x150 and a centred top of (200 - 150) / 2 = 25. The 100x50 picture keeps its size
// and is centred at (50, 75).
TEST_F(ImageFiles, FittedDrawingShrinksButNeverEnlarges) {
    struct {
        const char* file;
        bool centre;
        QRect painted;
    } cases[] = {
        {"big.png", false, {0, 0, 200, 150}},
        {"big.png", true, {0, 25, 200, 150}},
        {"small.png", true, {50, 75, 100, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const int32_t image = QW_GDIPLUS::LoadImage(dir + "/" + c.file);
        ASSERT_NE(image, 0);
        QImage canvas = Solid(200, 200, Qt::white);
        QPainter painter(&canvas);
        EXPECT_EQ(QW_GDIPLUS::DrawImageFit(&painter, image, 0, 0, 200, 200, 0, 0, 0, c.centre), 0);
        painter.end();
        EXPECT_EQ(RedPixels(canvas).box, c.painted);
        QW_GDIPLUS::DisposeImage(image);
    }
}

// The backdrop's piece at its own offset fills the box from the target's origin; a centred
// picture's half-pixel offsets go to the even neighbour.
TEST_F(ImageFiles, TheBackdropFillsTheBoxAndCentringRoundsHalvesToEven) {
    QImage back = Solid(100, 100, Qt::blue);
    // The temporary painter ends with the statement, so the picture is complete and free when it
    // is saved on the next line.
    QPainter(&back).fillRect(30, 30, 10, 10, Qt::green);
    ASSERT_TRUE(back.save(dir + "/back.png"));
    ASSERT_TRUE(Solid(10, 10).save(dir + "/dot.png"));
    const int32_t backdrop = QW_GDIPLUS::LoadImage(dir + "/back.png");
    const int32_t dot = QW_GDIPLUS::LoadImage(dir + "/dot.png");
    ASSERT_NE(backdrop, 0);
    // Both sizes are needed to pin the rounding: (51 - 10) / 2 = 20.5 goes down to 20 and (53 -
    // 10) / 2 = 21.5 goes up to 22. Truncation would fail the second case and rounding halves up
    // the first.
    const struct {
        int32_t box;
        QRect painted;
    } cases[] = {{51, {20, 20, 10, 10}}, {53, {22, 22, 10, 10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        QImage canvas = Solid(60, 60, Qt::white);
        QPainter painter(&canvas);
        EXPECT_EQ(
            QW_GDIPLUS::DrawImageFit(&painter, dot, 0, 0, c.box, c.box, backdrop, 30, 30, true), 0);
        painter.end();
        EXPECT_EQ(RedPixels(canvas).box, c.painted);
        // With the offset of 30, canvas pixel (5, 5) shows backdrop pixel (35, 35), inside the
        // green square that covers 30 to 39. The near corner of the box falls on blue, and just
        // past the box the canvas must still be white.
        EXPECT_EQ(QColor(canvas.pixel(5, 5)), QColor(Qt::green));
        EXPECT_EQ(QColor(canvas.pixel(c.box - 2, c.box - 2)), QColor(Qt::blue));
        EXPECT_EQ(QColor(canvas.pixel(c.box + 1, 5)), QColor(Qt::white));
    }
    // A file drawn into a box lands at the caller's corner, never centred.
    PictureBox box;
    box.resize(60, 60);
    box.Image().fill(Qt::white);
    const QImage shown =
        QW_GDIPLUS::DrawImageFileInto(&box, 5, 7, 40, 40, dir + "/dot.png", 0, 0, 0);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(RedPixels(shown).box, QRect(5, 7, 10, 10));
    EXPECT_TRUE(
        QW_GDIPLUS::DrawImageFileInto(&box, 0, 0, 40, 40, dir + "/missing.png", 0, 0, 0).isNull());
    EXPECT_TRUE(QW_GDIPLUS::DrawImageFileInto(&box, 0, 0, 40, 40, QString(), 0, 0, 0).isNull());
    // The same existing file now gives a null image, so the refusal comes from the shutdown and
    // not from the path. Both handles are disposed only after it, which DisposeImage has to
    // accept.
    QW_GDIPLUS::Shutdown();
    EXPECT_TRUE(
        QW_GDIPLUS::DrawImageFileInto(&box, 0, 0, 40, 40, dir + "/dot.png", 0, 0, 0).isNull());
    QW_GDIPLUS::DisposeImage(backdrop);
    QW_GDIPLUS::DisposeImage(dot);
}

TEST_F(ImageFiles, NothingIsDrawnBeforeStartup) {
    // Loaded while the library is still started, so the handle is a real one and the -1 below is
    // due to the shutdown.
    const int32_t image = QW_GDIPLUS::LoadImage(dir + "/small.png");
    QW_GDIPLUS::Shutdown();
    QImage canvas = Solid(20, 20, Qt::white);
    QPainter painter(&canvas);
    EXPECT_EQ(QW_GDIPLUS::DrawImageFit(&painter, image, 0, 0, 20, 20, 0, 0, 0, false), -1);
    painter.end();
    EXPECT_EQ(RedPixels(canvas).count, 0);
    EXPECT_EQ(QW_GDIPLUS::LoadImage(dir + "/missing.png"), 0);
    // The 7 is a marker: a failed size query must leave the caller's width as it was.
    int32_t w = 7, h = 7;
    EXPECT_FALSE(QW_GDIPLUS::GetImageSize(0, w, h));
    EXPECT_EQ(w, 7);
    QW_GDIPLUS::DisposeImage(image);
}

TEST_F(ImageFiles, SaversWriteTheAskedFormatAndSizeOnly) {
    EXPECT_TRUE(QW_GDIPLUS::SaveThumbnailPng(dir + "/big.png", dir + "/thumb.png", 40, 30));
    EXPECT_EQ(QImage(dir + "/thumb.png").size(), QSize(40, 30));

    // The 100x50 piece at (10, 10) is scaled to 20x10. The format comes from the code and not from
    // the file name, so the file's leading bytes are read to prove it.
    EXPECT_TRUE(QW_GDIPLUS::SaveImageRegion(dir + "/big.png", dir + "/region.out", 10, 10, 100, 50,
                                            20, 10, 5)); // an unknown code is PNG
    QFile out(dir + "/region.out");
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.read(8).startsWith("\x89PNG"));
    EXPECT_EQ(QImage(dir + "/region.out").size(), QSize(20, 10));
    EXPECT_TRUE(QW_GDIPLUS::SaveImageRegion(dir + "/big.png", dir + "/region.jpg", 0, 0, 10, 10, 10,
                                            10, QW_GDIPLUS::kJpeg));
    EXPECT_EQ(QImageReader(dir + "/region.jpg").format(), "jpeg");

    EXPECT_FALSE(QW_GDIPLUS::SaveThumbnailPng(dir + "/none.png", dir + "/t2.png", 4, 4));
    EXPECT_FALSE(
        QW_GDIPLUS::SaveImageRegion(dir + "/none.png", dir + "/r2.png", 0, 0, 1, 1, 1, 1, 0));
    // A refused save must leave no file behind. As the directory outlives the test, no other test
    // may write these two names.
    EXPECT_FALSE(QFileInfo::exists(dir + "/t2.png"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/r2.png"));
}

// Shrunk sixteen times, a pattern of one light column in sixteen keeps its share of light in
// every route that scales: as the mean of the pixels it covers, neither lost nor in streaks.
TEST_F(ImageFiles, ShrunkPicturesAverageWhatTheyCover) {
    QImage lines = Solid(640, 640, Qt::black);
    for (int x = 0; x < 640; x += 16)
        QPainter(&lines).fillRect(x, 0, 1, 640, Qt::white);
    ASSERT_TRUE(lines.save(dir + "/lines.png"));
    // The canvas starts black, so a drawing that does nothing leaves level 0 and fails the lower
    // bound.
    const auto fitted = [&] {
        const int32_t image = QW_GDIPLUS::LoadImage(dir + "/lines.png");
        QImage canvas = Solid(40, 40, Qt::black);
        QPainter painter(&canvas);
        EXPECT_EQ(QW_GDIPLUS::DrawImageFit(&painter, image, 0, 0, 40, 40, 0, 0, 0, false), 0);
        painter.end();
        QW_GDIPLUS::DisposeImage(image);
        return canvas;
    };
    const auto thumbnail = [&] {
        EXPECT_TRUE(QW_GDIPLUS::SaveThumbnailPng(dir + "/lines.png", dir + "/lt.png", 40, 40));
        return QImage(dir + "/lt.png");
    };
    const auto region = [&] {
        // 320 pixels to 20 is the same sixteenfold shrink as 640 to 40 in the other two routes, so
        // one pair of bounds serves all three.
        EXPECT_TRUE(QW_GDIPLUS::SaveImageRegion(dir + "/lines.png", dir + "/lr.png", 0, 0, 320,
                                                320, 20, 20, QW_GDIPLUS::kPng));
        return QImage(dir + "/lr.png");
    };
    const struct {
        const char* route;
        std::function<QImage()> make;
    } cases[] = {{"fitted", fitted}, {"thumbnail", thumbnail}, {"region", region}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        const QImage shown = c.make();
        ASSERT_FALSE(shown.isNull());
        for (int x = 0; x < shown.width(); ++x) {
            // The stripes run the full height, so one row speaks for the whole picture. Each
            // output column covers one white column in sixteen, a mean of 255 / 16, about 16, and
            // the bounds of 8 and 24 leave room for the filter. Picking single pixels would give 0
            // or 255.
            const int level = QColor(shown.pixel(x, shown.height() / 2)).red();
            EXPECT_GE(level, 8) << "column " << x;
            EXPECT_LE(level, 24) << "column " << x;
        }
    }
}

} // namespace
