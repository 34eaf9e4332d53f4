#include "corelink/image.h"
#include "tlos/atomic_file.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace corelink;

namespace {

// A 2 x 1 GIF: a red and a blue pixel, with a looping application extension and a comment.
std::string Gif() {
    const unsigned char head[] = {'G',  'I', 'F', '8', '9', 'a', 2, 0, 1,  0,
                                  0x80, 0,   0,   255, 0,   0,   0, 0, 255};
    const unsigned char loop[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P',
                                  'E',  '2',  '.',  '0', 3,   1,   0,   0,   0};
    const unsigned char comment[] = {0x21, 0xFE, 2, 'h', 'i', 0};
    const unsigned char image[] = {0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x44, 0x0A, 0, 0x3B};
    std::string s(reinterpret_cast<const char*>(head), sizeof head);
    s.append(reinterpret_cast<const char*>(loop), sizeof loop);
    s.append(reinterpret_cast<const char*>(comment), sizeof comment);
    s.append(reinterpret_cast<const char*>(image), sizeof image);
    return s;
}

} // namespace

TEST(CGifTest, WalkAndLoad) {
    const std::string gif = Gif();
    EXPECT_TRUE(CGif::WalkStream(gif));
    for (std::size_t cut : {std::size_t(5), std::size_t(20), gif.size() - 1})
        EXPECT_FALSE(CGif::WalkStream(gif.substr(0, cut))) << cut;
    ASSERT_TRUE(platform::WriteFileAtomic("a.gif", gif));
    ASSERT_TRUE(platform::WriteFileAtomic("cut.gif", gif.substr(0, gif.size() - 1)));
    CGif img;
    EXPECT_FALSE(img.Load("cut.gif", 0, nullptr));
    ASSERT_TRUE(img.Load("a.gif", 0, nullptr));
    int w, h;
    img.GetSize(w, h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(img.bitCount, 24);
    QImage shown = img.CreateBitmap(1);
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(1, 0), QColor(0, 0, 255));
}

// Every block kind the walk knows is stepped over by its own layout, an unknown extension label
// reads nothing more and a stray byte is skipped; a block cut short fails the walk. The fixed
// fields hold 0xFF, so a walk that steps one byte short or long reads a sub-block length that
// runs past the end.
TEST(CGifTest, TheWalkStepsOverEachBlockByItsLayout) {
    const std::string gif = Gif();
    const std::size_t imageAt = gif.find('\x2C');
    ASSERT_NE(imageAt, std::string::npos);
    using B = std::string;
    struct Case {
        const char* what;
        std::string block;
    } const cases[] = {
        {"plain text", B("\x21\x01\x0C", 3) + B(12, '\xFF') + B("\x03", 1) + "abc" + B(1, '\0')},
        {"graphic control", B("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8)},
        {"unknown label", B("\x21\x07", 2)},
        {"stray byte", B("\x00", 1)},
        {"image with a local colour table",
         B("\x2C", 1) + B(8, '\x00') + B("\x81", 1) + B(12, '\x10') + B("\x02\x02\x44\x0A\x00", 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string with = gif.substr(0, imageAt) + c.block + gif.substr(imageAt);
        EXPECT_TRUE(CGif::WalkStream(with));
        if (c.block.size() > 2) {
            // Cut right after the block's start: the rest of the file no longer fits its layout.
            const std::string cut = gif.substr(0, imageAt) + c.block.substr(0, 3);
            EXPECT_FALSE(CGif::WalkStream(cut));
        }
    }
}

TEST(CJpegTest, ColourAndGreyComeOutAsBgrRows) {
    // Halves of 8 rows, so the chroma subsampling keeps them apart.
    QImage colour(16, 16, QImage::Format_RGB888);
    colour.fill(QColor(250, 10, 10));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            colour.setPixelColor(x, y, QColor(10, 10, 250));
    ASSERT_TRUE(colour.save("c.jpg", "JPEG", 100));
    QImage grey(4, 2, QImage::Format_Grayscale8);
    grey.fill(128);
    ASSERT_TRUE(grey.save("g.jpg", "JPEG", 100));

    CJpeg jpeg;
    ASSERT_TRUE(jpeg.Load("c.jpg", 0, nullptr));
    const BitmapInfoHeader* hdr = jpeg.GetHeader(0);
    EXPECT_EQ(hdr->biWidth, 16);
    EXPECT_EQ(hdr->biHeight, 16);
    EXPECT_EQ(hdr->biBitCount, 24);
    const uint8_t* bits = jpeg.GetBits(0);
    // Bottom-up rows: the top row is the last of the buffer (stride 48).
    EXPECT_GT(bits[15 * 48], 200) << "blue first";
    EXPECT_LT(bits[15 * 48 + 2], 60);
    EXPECT_GT(bits[2], 200) << "bottom row red";
    EXPECT_LT(bits[0], 60);
    ASSERT_TRUE(jpeg.Load("g.jpg", 0, nullptr));
    EXPECT_NEAR(jpeg.GetBits(0)[0], 128, 2);
    EXPECT_EQ(jpeg.GetBits(0)[0], jpeg.GetBits(0)[2]);

    ASSERT_TRUE(platform::WriteFileAtomic("bad.jpg", "\xff\xd8\xff\xe0 not really a jpeg"));
    EXPECT_FALSE(jpeg.Load("bad.jpg", 0, nullptr));
    EXPECT_FALSE(jpeg.Load("missing.jpg", 0, nullptr));
}
