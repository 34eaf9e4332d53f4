/*
 * Makes small bitmap files in memory, passes them through CDib and compares the bytes and pixels
 * that come out. FourColourFile and IndexedFile build the inputs with CDib itself, ReadBytes feeds
 * a byte string back in, and the failure tests overwrite single header fields first. Positions
 * count from the start of the file: 14 bytes of file header, 40 bytes of info header, then the
 * colour table at 54 and the bits behind it. A refused file reports through a message box, so a
 * MessageBoxScript has to be in place before the read or the mapping.
 */
#include "CDib.h"
#include "messages.h"

#include "classlib/archive.h"
#include "tltest/responders.h"
#include "tlos/atomic_file.h"
#include "tlos/paths.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

using rendrix::CDib;

namespace {

// Copies the bytes because fields such as the one at offset 2 are not aligned for a 32-bit read.
// The value is taken in the machine's byte order, which agrees with the file on a little-endian
// machine. The string must hold at least at + 4 bytes.
uint32_t At32(const std::string& s, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}

// A 2 x 2 picture of 8 bits with colours 0 red, 1 green, 2 blue, 3 white; the bottom row first.
std::string FourColourFile() {
    // The table has 256 entries although four are filled, so the file is 54 + 1024 + 8 = 1086
    // bytes long. Other tests rely on that full table.
    CDib dib(2, 2, 8);
    // The table follows the 40-byte info header. Each entry takes four bytes, of which the loop
    // writes the first three, in the order blue, green, red.
    auto* table = const_cast<uint8_t*>(dib.Header()) + 40;
    const uint8_t bgr[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}};
    for (int i = 0; i < 4; ++i)
        std::memcpy(table + 4 * i, bgr[i], 3);
    // Bits() is null until the section exists, so this has to come before the copy.
    dib.CreateSection();
    const uint8_t bits[8] = {2, 3, 0, 0, 0, 1, 0, 0}; // bottom: blue white; top: red green
    std::memcpy(dib.Bits(), bits, 8);
    return dib.FileBytes();
}

bool ReadBytes(CDib& dib, const std::string& bytes) {
    // The length is passed on because bitmap data is full of zero bytes. The array is declared
    // before the buffer that points to it, so it outlives the buffer.
    QByteArray data(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return dib.Read(buffer);
}

TEST(CDib, NewPicturesHaveTheirTableSizeAndPaddedRows) {
    // Rows are padded to a multiple of four bytes. A row of 33 one-bit pixels needs 33 bits, which
    // is rounded up to 64 bits or 8 bytes, and two rows give 16. One 24-bit pixel takes 3 bytes,
    // padded to 4, and two rows give 8.
    const struct {
        int width, height, bits;
        int entries;
        uint32_t imageSize;
    } cases[] = {
        {1, 2, 24, 0, 8}, {3, 2, 8, 256, 8}, {5, 1, 4, 16, 4}, {33, 2, 1, 2, 16}, {3, 3, 32, 0, 36},
        {3, 1, 16, 0, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        CDib dib(c.width, c.height, c.bits);
        EXPECT_EQ(dib.ColorTableEntries(), c.entries);
        EXPECT_EQ(dib.ImageSize(), c.imageSize);
        EXPECT_EQ(dib.GetDimensions(), std::make_pair(c.width, c.height));
        EXPECT_EQ(dib.Bits(), nullptr);
        const std::string file = dib.FileBytes();
        // Offset 10 holds the start of the bits and offset 2 the file size. For the 3 x 2 picture
        // of 8 bits these are 54 + 1024 = 1078 and 1078 + 8 = 1086. The size counts the image even
        // though no bits exist yet.
        EXPECT_EQ(At32(file, 10), 54u + 4 * c.entries);
        EXPECT_EQ(At32(file, 2), 54u + 4 * c.entries + c.imageSize);
        EXPECT_EQ(At32(file, 14 + 20), c.imageSize); // written into the header
    }
    EXPECT_EQ(CDib().GetDimensions(), std::make_pair(0, 0));
}

TEST(CDib, ReadsWhatItWritesAndDrawsItsColoursTheRightWayUp) {
    CDib dib;
    ASSERT_TRUE(ReadBytes(dib, FourColourFile()));
    EXPECT_EQ(dib.ColorTableEntries(), 256);
    ASSERT_EQ(dib.Palette().size(), 256u);
    EXPECT_EQ(dib.Palette()[0], qRgb(255, 0, 0)); // table blue-green-red, palette red-green-blue
    EXPECT_EQ(dib.Palette()[2], qRgb(0, 0, 255));

    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter painter(&target);
    ASSERT_TRUE(dib.Draw(painter, 0, 0, 4, 4, 2.0));
    EXPECT_FALSE(painter.testRenderHint(QPainter::SmoothPixmapTransform)); // restored
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // This second draw covers the upper left 2 x 2 pixels again, so the four pixels checked below
    // come from it and not from the enlarged one.
    ASSERT_TRUE(dib.Draw(painter, 0, 0, 2, 2, 1.0));
    EXPECT_TRUE(painter.testRenderHint(QPainter::SmoothPixmapTransform)); // untouched at scale 1
    painter.end();
    // Red and green are stored in the second row of the bits. Finding them at the top shows that
    // the rows were turned over.
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(1, 1), qRgb(255, 255, 255));

    QImage none(2, 2, QImage::Format_RGB32);
    QPainter p2(&none);
    CDib empty;
    EXPECT_FALSE(empty.Draw(p2, 0, 0, 2, 2, 1.0));
}

TEST(CDib, TrueColourFileWithoutTableHasItsBitsBehindTheHeader) {
    CDib dib(1, 2, 24);
    dib.CreateSection();
    // Two rows of one pixel, each three colour bytes and one byte of padding. The first row stored
    // is the bottom one, so pixel (0, 1) has blue 1, green 2 and red 3.
    std::memcpy(dib.Bits(), "\x01\x02\x03\0\x04\x05\x06\0", 8);
    const std::string file = dib.FileBytes();
    ASSERT_EQ(file.size(), 54u + 8);
    CDib back;
    ASSERT_TRUE(ReadBytes(back, file));
    EXPECT_EQ(back.ColorTableEntries(), 0);
    EXPECT_FALSE(back.MakePalette());
    EXPECT_EQ(std::memcmp(back.Bits(), file.data() + 54, 8), 0);
    EXPECT_EQ(back.CreateBitmap().pixel(0, 1), qRgb(3, 2, 1));
}

TEST(CDib, BrokenFilesLeaveTheObjectEmptyWithTheirMessage) {
    const std::string good = FourColourFile();
    // Overwrites four bytes at a file offset in a copy, so every case starts from the same good
    // file. A header field at offset n lies at 14 + n: width 4, height 8, planes and bit count
    // together at 12, compression 16, image size 20 and colour count 32. The value 0x00070001 thus
    // keeps one plane and sets 7 bits.
    auto patched = [&](size_t at, uint32_t v) {
        std::string s = good;
        std::memcpy(s.data() + at, &v, 4);
        return s;
    };
    const struct {
        const char* name;
        std::string data;
        const char* message;
    } cases[] = {
        {"ten bytes", good.substr(0, 10), rendrix::kDibHeaderReadError},
        {"no bitmap", "PK" + good.substr(2), rendrix::kDibTypeError},
        {"bits cut", good.substr(0, good.size() - 3), rendrix::kDibFileError},
        {"header cut", good.substr(0, 30), rendrix::kDibFileError},
        {"offset past the end", patched(10, 0x7FFFFFF0), rendrix::kDibFileError},
        {"offset inside the file header", patched(10, 20), rendrix::kDibFileError},
        {"huge width", patched(14 + 4, 0x7FFFFFFF), rendrix::kDibFileError},
        {"no width", patched(14 + 4, 0), rendrix::kDibFileError},
        {"bit count 7", patched(14 + 12, 0x00070001), rendrix::kDibFileError},
        {"table longer than the header", patched(14 + 32, 100000), rendrix::kDibFileError},
        // No count: an 8-bit picture has the whole table of 256, which four entries are not.
        {"no count and a short table",
         [&] {
             std::string s = patched(14 + 32, 0);
             // The bits are said to begin at 70, right behind four entries. A count of 0 asks for
             // all 256 entries, which would end at 1078.
             const uint32_t bitsAt = 14 + 40 + 4 * 4;
             std::memcpy(s.data() + 10, &bitsAt, 4);
             return s;
         }(),
         rendrix::kDibFileError},
        // A few bytes of runs that would draw 900 million pixels.
        {"run-length picture of too many pixels",
         [&] {
             std::string s = patched(14 + 16, 1); // RLE8
             for (size_t at : {14 + 4, 14 + 8})
                 std::memcpy(s.data() + at, "\x30\x75\0\0", 4); // 30000
             // The stated size agrees with the 8 bytes really present, so the refusal does not
             // come from a wrong length.
             const uint32_t bits = 8;
             std::memcpy(s.data() + 14 + 20, &bits, 4);
             return s;
         }(),
         rendrix::kDibFileError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tltest::MessageBoxScript boxes({platform::IDOK});
        // The object starts as a valid 4 x 4 picture, so the checks for null pointers and 0 x 0
        // show that a failed read also drops what was there before.
        CDib dib(4, 4, 24);
        EXPECT_FALSE(ReadBytes(dib, c.data));
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, c.message);
        // The low four bits of the style select the buttons; the bits above them, such as the
        // icon, are left out of the comparison.
        EXPECT_EQ(boxes.requests()[0].style & 0x0F, platform::MB_OK);
        EXPECT_EQ(dib.Header(), nullptr);
        EXPECT_EQ(dib.Bits(), nullptr);
        EXPECT_EQ(dib.GetDimensions(), std::make_pair(0, 0));
    }
}

// A picture of `bits` per pixel whose rows hold runs, stretches of different indices and
// single pixels; index i has the colour (i * 15, 255 - i * 15, 7 * i).
std::string IndexedFile(int width, int height, int bits, int rowHeight = 0) {
    CDib dib(width, rowHeight ? rowHeight : height, bits);
    auto* table = const_cast<uint8_t*>(dib.Header()) + 40;
    for (int i = 0; i < (bits == 8 ? 256 : 16); ++i) {
        // For 8 bits the products pass 255 and wrap around. The pixels below use indices up to 15
        // only, where 15 * 15 = 225 still fits and the colours stay distinct.
        const uint8_t bgr[3] = {uint8_t(7 * i), uint8_t(255 - i * 15), uint8_t(i * 15)};
        std::memcpy(table + 4 * i, bgr, 3);
    }
    dib.CreateSection();
    const size_t row = (size_t(bits) * width + 31) / 32 * 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // In the first stored row this gives 1 1 1 1 1 15 2 5 8 9 2 2 2 at a width of 13: a
            // run, a stretch of unequal indices, a single pixel and a closing run.
            const int index = x < 5 ? y + 1 : x < 9 ? (x * 3 + y) % 16 : x < 10 ? 9 : 2;
            uint8_t* at = dib.Bits() + row * y + (bits == 8 ? x : x / 2);
            // At 4 bits two pixels share a byte. An even x fills the upper half and an odd x the
            // lower, and each write keeps the half of its neighbour.
            if (bits == 8)
                *at = uint8_t(index);
            else
                *at = uint8_t(x & 1 ? (*at & 0xF0) | index : (*at & 0x0F) | index << 4);
        }
    return dib.FileBytes();
}

TEST(CDib, RunLengthCompressionKeepsThePictureAndAnotherReaderAgrees) {
    for (const auto& [width, height, bits, rle] : {std::tuple{13, 4, 8, 1u}, std::tuple{11, 3, 4, 2u},
                                                    std::tuple{1, 1, 8, 1u}, std::tuple{2, 2, 4, 2u}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height << " at " << bits);
        CDib dib;
        ASSERT_TRUE(ReadBytes(dib, IndexedFile(width, height, bits)));
        // Copied before compressing, because the bits and ImageSize() change then; the last check
        // of the loop needs the original bytes, padding included.
        const std::vector<uint8_t> plain(dib.Bits(), dib.Bits() + dib.ImageSize());
        const QImage before = dib.CreateBitmap();

        ASSERT_TRUE(dib.Compress(nullptr, true));
        // Header() starts at the info header, so the compression field is at 16 here and not at 30
        // as in a file. It holds 1 for 8-bit runs and 2 for 4-bit runs.
        EXPECT_EQ(At32(std::string(reinterpret_cast<const char*>(dib.Header()), 40), 16), rle);
        if (bits == 8 && width == 13) { // rows of runs take less room
            // Uncompressed, 13 pixels are padded to 16 bytes and four rows take 64. The smaller
            // pictures are not held to this, since run codes can outweigh a few pixels.
            EXPECT_LT(dib.ImageSize(), plain.size());
        }
        EXPECT_EQ(dib.CreateBitmap(), before) << "drawn as before";
        const std::string file = dib.FileBytes();
        EXPECT_EQ(At32(file, 2), file.size());
        // Qt decodes the file on its own, so a mistake made alike in CDib's writing and reading
        // would still show.
        const QImage other = QImage::fromData(
            reinterpret_cast<const uchar*>(file.data()), int(file.size()), "BMP");
        ASSERT_FALSE(other.isNull()) << "the other reader takes the run-length file";
        EXPECT_EQ(other.convertToFormat(QImage::Format_RGB32), before);
        CDib back;
        ASSERT_TRUE(ReadBytes(back, file));
        EXPECT_EQ(back.CreateBitmap(), before) << "read back from the file";

        ASSERT_TRUE(dib.Compress(nullptr, false));
        EXPECT_EQ(At32(std::string(reinterpret_cast<const char*>(dib.Header()), 40), 16), 0u);
        EXPECT_EQ(std::vector<uint8_t>(dib.Bits(), dib.Bits() + dib.ImageSize()), plain);
    }

    // Only 4 and 8 bits without a section; a top-down picture has no run-length form.
    CDib section(4, 4, 8);
    section.CreateSection();
    EXPECT_FALSE(section.Compress(nullptr, true));
    std::string topDown = IndexedFile(6, 2, 8);
    const int32_t negative = -2;
    // A negative height marks a picture stored from the top row down. Only the sign changes; the
    // two rows stay as they are.
    std::memcpy(topDown.data() + 14 + 8, &negative, 4);
    CDib flipped;
    ASSERT_TRUE(ReadBytes(flipped, topDown));
    tltest::MessageBoxScript boxes({platform::IDOK});
    EXPECT_FALSE(flipped.Compress(nullptr, true));
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, rendrix::kDibCannotCompress);
    CDib rgb(1, 2, 24);
    rgb.CreateSection();
    CDib readRgb;
    // The 24-bit picture goes through a file first. Otherwise its section would already be a
    // reason to refuse, and the bit count would not be what is tested.
    ASSERT_TRUE(ReadBytes(readRgb, rgb.FileBytes()));
    EXPECT_FALSE(readRgb.Compress(nullptr, true));
    EXPECT_EQ(readRgb.ImageSize(), 8u) << "unchanged";
}

TEST(CDib, SerializesThroughTheArchiveInFileLayout) {
    CDib dib;
    ASSERT_TRUE(ReadBytes(dib, FourColourFile()));
    classlib::CArchive store;
    dib.Serialize(store);
    EXPECT_EQ(store.Data(), FourColourFile());
    const std::string data = store.Data();
    // The stored data is the whole file including its 14-byte header, and AtEnd() below shows that
    // loading consumes exactly that much.
    classlib::CArchive load(data);
    CDib back;
    back.Serialize(load);
    EXPECT_EQ(back.FileBytes(), FourColourFile());
    EXPECT_TRUE(load.AtEnd());
    EXPECT_NE(classlib::CRuntimeClass::FromName("CDib"), nullptr);
}

TEST(CDib, MappedFilesAreCheckedBeforeUseAndCopiesMapTheirOwnFile) {
    const std::string dir = platform::TempDir();
    const std::string good = platform::JoinPath(dir, "good.bmp");
    ASSERT_TRUE(platform::WriteFileAtomic(good, FourColourFile()));
    {
        CDib dib;
        ASSERT_TRUE(dib.AttachMapFile(good, true));
        EXPECT_EQ(dib.CreateBitmap().pixel(1, 0), qRgb(0, 255, 0));
        const std::string copy = platform::JoinPath(dir, "copy.bmp");
        ASSERT_TRUE(dib.CopyToMapFile(copy));
        // The dib must still be drawable after the copy was made, and the copy must equal the file
        // byte for byte.
        EXPECT_EQ(dib.CreateBitmap().pixel(0, 1), qRgb(0, 0, 255));
        std::string written;
        ASSERT_TRUE(platform::ReadFile(copy, written));
        EXPECT_EQ(written, FourColourFile());
    }
    // An empty file has a message of its own, while a wrong type and a cut file share one. Sixty
    // bytes end inside the colour table, six bytes behind the headers.
    const struct {
        const char* name;
        std::string data;
        const char* message;
    } cases[] = {
        {"empty", "", rendrix::kDibEmptyFile},
        {"no bitmap", "PK" + FourColourFile().substr(2), rendrix::kDibInvalidFile},
        {"bits cut", FourColourFile().substr(0, 60), rendrix::kDibInvalidFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = platform::JoinPath(dir, "bad.bmp");
        ASSERT_TRUE(platform::WriteFileAtomic(path, c.data));
        tltest::MessageBoxScript boxes({platform::IDOK});
        CDib dib;
        EXPECT_FALSE(dib.AttachMapFile(path, false));
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, c.message);
        EXPECT_EQ(dib.Header(), nullptr);
    }
}

TEST(CDib, AttachedMemoryIsTheHeaderTableAndBits) {
    const std::string file = FourColourFile();
    // Memory holds no file header, so the block is 1086 - 14 = 1072 bytes: header 40, table 1024
    // and bits 8. Bits() is expected to point into this very block, so the dib works on it without
    // a copy.
    auto* memory = new uint8_t[file.size() - 14];
    std::memcpy(memory, file.data() + 14, file.size() - 14);
    CDib dib;
    ASSERT_TRUE(dib.AttachMemory(memory, true));
    EXPECT_EQ(dib.Bits(), memory + 40 + 1024);
    EXPECT_EQ(dib.UsePalette(nullptr), 256);
    EXPECT_EQ(dib.FileBytes(), file);
}

} // namespace
