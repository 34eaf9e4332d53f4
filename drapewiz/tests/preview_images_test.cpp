// The pictures of a saved curtain model: head thumbnail, PNG trailer, mask alpha, fitting.
#include "drapewiz/PreviewImages.h"

#include "tlos/atomic_file.h"
#include "tlos/paths.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>

namespace drapewiz {
namespace {

TEST(PreviewImages, MaskAlphaMakesLightPixelsTransparent) {
    // Values up to 180 are fully opaque. Above that the alpha is 255 minus the value, so it jumps
    // from 255 at 180 to 74 at 181 and reaches 0 at white.
    const int cases[][2] = {{0, 255}, {180, 255}, {181, 74}, {200, 55}, {255, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MaskAlpha(c[0]), c[1]) << c[0];
}

TEST(PreviewImages, AlphaPngTakesItsAlphaFromTheMask) {
    const std::string dir = platform::TempDir();
    QImage colour(4, 1, QImage::Format_RGB32), mask(4, 1, QImage::Format_RGB32);
    colour.fill(qRgb(10, 20, 30));
    const int greys[] = {0, 180, 181, 255};
    for (int x = 0; x < 4; ++x)
        mask.setPixel(x, 0, qRgb(greys[x], greys[x], greys[x]));
    // BMP stores the pixels without loss, so the exact values checked below survive the round trip
    // through the files.
    ASSERT_TRUE(colour.save(QString::fromStdString(dir + "/c.bmp")));
    ASSERT_TRUE(mask.save(QString::fromStdString(dir + "/m.bmp")));
    ASSERT_TRUE(MakeAlphaPng(dir + "/c.bmp", dir + "/m.bmp", dir + "/o.png"));
    QImage png(QString::fromStdString(dir + "/o.png"));
    ASSERT_EQ(png.size(), QSize(4, 1));
    const int alphas[] = {255, 255, 74, 0};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(qAlpha(png.pixel(x, 0)), alphas[x]) << x;
        // The colour must survive where the alpha is 0 too, as in the last pixel.
        EXPECT_EQ(qGreen(png.pixel(x, 0)), 20);
    }
    // A mask that is no bitmap writes nothing.
    ASSERT_TRUE(platform::WriteFileAtomic(dir + "/bad.bmp", "BM\x10\0\0\0 truncated"));
    EXPECT_FALSE(MakeAlphaPng(dir + "/c.bmp", dir + "/bad.bmp", dir + "/p.png"));
    // A failed call must not leave an output file behind.
    EXPECT_FALSE(platform::FileExists(dir + "/p.png"));
}

TEST(PreviewImages, ThumbnailBlockIsTheHeadBitmap) {
    QImage picture(600, 378, QImage::Format_RGB32);
    picture.fill(qRgb(0x80, 0x80, 0xFF)); // 0xff8080 as 0xBBGGRR
    // The picture shrinks by 6 in both directions, 600 x 378 to 100 x 63, so the 60 red rows
    // become the 10 top rows of the thumbnail.
    for (int x = 0; x < 600; ++x)
        for (int y = 0; y < 60; ++y)
            picture.setPixel(x, y, qRgb(255, 0, 0)); // a red band at the top
    const std::string block = ThumbnailBlock(picture);
    // A 54 byte header and 63 rows of 100 x 3 bytes: 54 + 18900 = 18954. A row of 300 bytes is a
    // multiple of four and needs no padding.
    ASSERT_EQ(block.size(), 18954u);
    EXPECT_EQ(block.substr(0, 2), "BM");
    uint32_t size, offset, width, height;
    // The header fields are not aligned within the string, so they are copied out. BMP stores them
    // little-endian, which matches the variables on a little-endian machine.
    std::memcpy(&size, block.data() + 2, 4);
    std::memcpy(&offset, block.data() + 10, 4);
    std::memcpy(&width, block.data() + 18, 4);
    std::memcpy(&height, block.data() + 22, 4);
    EXPECT_EQ(size, 18954u);
    EXPECT_EQ(offset, 54u);
    EXPECT_EQ(width, 100u);
    EXPECT_EQ(height, 63u);
    EXPECT_EQ(block[28], 24);
    // Rows bottom-up, blue first: the last row is the red band, the first the background.
    const char* bottom = block.data() + 54;
    // The 63rd stored row starts 62 x 300 bytes behind the first and is the top of the picture.
    const char* top = block.data() + 54 + 62 * 300;
    EXPECT_EQ(uint8_t(bottom[0]), 0xFF);
    EXPECT_EQ(uint8_t(bottom[2]), 0x80);
    EXPECT_EQ(uint8_t(top[0]), 0);
    EXPECT_EQ(uint8_t(top[2]), 0xFF);
    // Qt reads the block as a bitmap of its own.
    QImage back;
    ASSERT_TRUE(back.loadFromData(reinterpret_cast<const uchar*>(block.data()), int(block.size()),
                                  "BMP"));
    EXPECT_EQ(back.size(), QSize(100, 63));
}

TEST(PreviewImages, ModelDataLeavesAnOldTrailerOut) {
    const std::string head(100, 'h'), body = "engine body bytes";
    const std::string trailer = PngTrailer("\x89PNG....", true);
    // The 8 bytes of the picture are followed by 12 more: the flag at offset 8, the length at 12
    // and the closing mark in the last four.
    EXPECT_EQ(trailer.size(), 8u + 12u);
    // The length is given because the mark ends in a zero byte, which a plain C string would lose.
    EXPECT_EQ(trailer.substr(trailer.size() - 4), std::string("PNG\0", 4));
    EXPECT_EQ(uint8_t(trailer[8]), 1);
    // The stored length covers the whole trailer, 8 + 12 = 20, not just the picture.
    EXPECT_EQ(uint8_t(trailer[12]), 20);
    EXPECT_EQ(ModelDataLength(head + body, 100), body.size());
    EXPECT_EQ(ModelDataLength(head + body + trailer, 100), body.size());
    // A trailer length larger than what follows the body is not believed.
    std::string lying = trailer;
    // The length now claims 127 bytes where only 17 + 20 = 37 follow the head, so all 37 count as
    // model data.
    lying[12] = char(0x7F);
    EXPECT_EQ(ModelDataLength(head + body + lying, 100), body.size() + lying.size());
    EXPECT_EQ(ModelDataLength(head, 100), 0u);
    // A head longer than the file gives 0 instead of a length wrapped below zero.
    EXPECT_EQ(ModelDataLength(head, 500), 0u);
}

TEST(PreviewImages, FittedSizes) {
    struct Case {
        int sw, sh, bw, bh;
        FittedRect expected;
    } cases[] = {
        {200, 100, 100, 100, {0, 0, 200, 100}}, // wider: height filled, cut at the right
        {100, 300, 100, 100, {33, 0, 33, 100}}, // much taller: height filled, centred
        {100, 120, 100, 100, {0, 0, 100, 120}}, // somewhat taller: width filled
        {50, 50, 100, 100, {0, 0, 100, 100}},   // same shape: the box
        {0, 0, 100, 63, {18, 0, 63, 63}},       // an empty size counts as 1 x 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh);
        const FittedRect r = FitIntoBox(c.sw, c.sh, c.bw, c.bh);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

TEST(PreviewImages, FittedPicturesFillTheBoxCutOrCentred) {
    // Left half red, right half blue.
    const auto halves = [](int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, x < w / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
        return image;
    };
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    // At full height the picture stays 200 wide, and the box shows its left 100 columns. Those are
    // the red half, so red in all four corners proves the cut is at the right and not on both
    // sides.
    const QImage wide = CreateFittedBitmap(halves(200, 100), 100, 100, false);
    ASSERT_EQ(wide.size(), QSize(100, 100));
    for (const QPoint at : {QPoint(1, 1), QPoint(98, 1), QPoint(1, 98), QPoint(98, 98)})
        EXPECT_EQ(wide.pixel(at), red) << at.x() << "," << at.y();
    // The picture shrinks to 33 x 100 and covers columns 33 to 65, with white on either side. The
    // samples at 35 and 64 lie just inside its edges.
    const QImage tall = CreateFittedBitmap(halves(100, 300), 100, 100, false);
    ASSERT_EQ(tall.size(), QSize(100, 100));
    const struct {
        int x;
        QRgb colour;
    } across[] = {{10, white}, {35, red}, {64, blue}, {90, white}};
    for (const auto& c : across)
        EXPECT_EQ(tall.pixel(c.x, 50), c.colour) << c.x;
    // With the last argument true the fitted size is kept uncut, 200 x 100, so the result can be
    // larger than the box.
    EXPECT_EQ(CreateFittedBitmap(halves(200, 100), 100, 100, true).size(), QSize(200, 100));
    // An empty picture gives an empty result, although FitIntoBox would count its size as 1 x 1.
    EXPECT_TRUE(CreateFittedBitmap(QImage(), 64, 64, false).isNull());
}

} // namespace
} // namespace drapewiz
