/*
 * Tests both picture converters through the library loader, as a program would call them. MakeBmp
 * builds bitmaps in memory, the tests write them to the temporary folder and convert them, and
 * libjpeg or libpng reads the results back. JPEG colours are compared within a tolerance because
 * the format is lossy, PNG colours exactly.
 */
#include "kximcnvj/kximcnvj.h"
#include "kximcnvp/kximcnvp.h"

#include "tlos/atomic_file.h"
#include "tlos/dynlib.h"
#include "tlos/paths.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

// Bitmap headers store numbers low byte first, so the bytes are pushed in that order on any host.
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s.push_back(char(v >> (8 * i)));
}
void Put16(std::string& s, uint16_t v) { s.push_back(char(v)), s.push_back(char(v >> 8)); }

// A bitmap file of that size and depth; pixel(x, y) gives (r, g, b) with y from the top.
template <class Pixel>
std::string MakeBmp(int width, int height, int bits, Pixel pixel, int entries = 0) {
    // Pads rows to 4 bytes: 17 pixels take 52 bytes at 24 bits and 20 at 8 bits.
    const int rowSize = (bits * width + 31) / 32 * 4;
    std::string s = "BM";
    Put32(s, uint32_t(54 + 4 * entries + rowSize * height));
    Put32(s, 0);
    // The pixels start after the 14-byte file header, the 40-byte info header and 4 bytes per
    // table entry: at 54 without a table, at 1078 with 256 entries.
    Put32(s, uint32_t(54 + 4 * entries));
    Put32(s, 40);
    Put32(s, uint32_t(width));
    Put32(s, uint32_t(height));
    Put16(s, 1);
    Put16(s, uint16_t(bits));
    // In order: no compression, the size of the pixel data, two resolutions left at zero, the
    // table entries used, and the important colours.
    for (uint32_t v : {0u, uint32_t(rowSize * height), 0u, 0u, uint32_t(entries), 0u})
        Put32(s, v);
    for (int i = 0; i < entries; ++i) // grey ramp with a red cast: entry i = (i, i/2, 0)
        s.push_back(0), s.push_back(char(i / 2)), s.push_back(char(i)), s.push_back(0);
    // The height is written as positive, so rows are stored from the bottom up while pixel() still
    // counts y from the top.
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            auto [r, g, b] = pixel(x, y);
            // At 8 bits the red value is the table index, and green and blue are ignored. Other
            // depths get three bytes a pixel, so this helper suits 8 and 24 bits.
            if (bits == 8)
                row.push_back(char(r));
            else
                row.push_back(char(b)), row.push_back(char(g)), row.push_back(char(r));
        }
        row.resize(size_t(rowSize), 0);
        s += row;
    }
    return s;
}

struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

// `mgr` comes first so that the error handler can cast libjpeg's pointer to it back to JErr.
struct JErr {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// Returns false when libjpeg reports an error: the handler jumps back to the setjmp below instead
// of ending the test process.
bool DecodeJpeg(const std::string& data, Decoded& out) {
    jpeg_decompress_struct c;
    JErr err;
    c.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = [](j_common_ptr p) { std::longjmp(reinterpret_cast<JErr*>(p->err)->jump, 1); };
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&c);
        return false;
    }
    jpeg_create_decompress(&c);
    jpeg_mem_src(&c, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    jpeg_read_header(&c, TRUE);
    // Must stand between reading the header, which sets the default output colours, and starting
    // the decompression, which uses them.
    c.out_color_space = JCS_RGB;
    jpeg_start_decompress(&c);
    out.width = int(c.output_width), out.height = int(c.output_height);
    out.rgb.resize(size_t(out.width) * out.height * 3);
    while (c.output_scanline < c.output_height) {
        JSAMPROW row = out.rgb.data() + size_t(c.output_scanline) * out.width * 3;
        jpeg_read_scanlines(&c, &row, 1);
    }
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
    return true;
}

// Loads the JPEG library afresh for each test and checks that its name and its ordinal lead to the
// same function, so the tests may call through either pointer.
class Kximcnvj : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = platform::LoadLibrary("KXIMCNVJ.dll");
        ASSERT_NE(module_, nullptr) << platform::DynlibLastError();
        byName_ = platform::GetProc<KxiConvertToJpegExFn>(module_, "Kxi_ConvertToJpegEx");
        byOrdinal_ = reinterpret_cast<KxiConvertToJpegExFn>(
            platform::GetProcAddressByOrdinal(module_, kKxiConvertToJpegExOrdinal));
        ASSERT_NE(byName_, nullptr);
        ASSERT_EQ(byOrdinal_, byName_);
    }
    void TearDown() override { platform::FreeLibrary(module_); }

    // Names are not made unique, so a second write under the same name replaces the first.
    std::string Write(const std::string& name, const std::string& data) {
        const std::string path = platform::JoinPath(platform::TempDir(), name);
        EXPECT_TRUE(platform::WriteFileAtomic(path, data));
        return path;
    }

    platform::HMODULE module_ = nullptr;
    KxiConvertToJpegExFn byName_ = nullptr;
    KxiConvertToJpegExFn byOrdinal_ = nullptr;
};

TEST_F(Kximcnvj, ConvertsTrueColourAndIndexedPicturesTheRightWayUp) {
    // Top half red, bottom half blue: a picture turned over would swap them.
    auto halves = [](int, int y) { return y < 8 ? std::tuple{255, 0, 0} : std::tuple{0, 0, 255}; };
    // A width of 17 needs row padding at both depths, one byte at 24 bits and three at 8, so a
    // reader that ignored the padding would shift the rows.
    const struct {
        const char* name;
        std::string bmp;
        uint8_t topRed, bottomRed, bottomBlue;
    } cases[] = {
        {"24.bmp", MakeBmp(17, 16, 24, halves), 255, 0, 255},
        // Indexed: the value is the entry, entry 200 is (200, 100, 0), entry 10 (10, 5, 0).
        {"8.bmp",
         MakeBmp(17, 16, 8, [](int, int y) { return y < 8 ? std::tuple{200, 0, 0} : std::tuple{10, 0, 0}; },
                 256),
         200, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bmp = Write(c.name, c.bmp);
        const std::string jpg = bmp + ".jpg";
        // Quality 100 keeps the loss small enough for the tolerance of 6 below.
        ASSERT_EQ(byOrdinal_(bmp.c_str(), jpg.c_str(), 100), kKxiConvertOk);
        std::string data;
        ASSERT_TRUE(platform::ReadFile(jpg, data));
        Decoded d;
        ASSERT_TRUE(DecodeJpeg(data, d));
        EXPECT_EQ(d.width, 17);
        EXPECT_EQ(d.height, 16);
        // Samples column 8 of rows 2 and 13, well away from the colour change at row 8, where
        // compression blurs the edge.
        const uint8_t* top = &d.rgb[(2 * 17 + 8) * 3];
        const uint8_t* bottom = &d.rgb[(13 * 17 + 8) * 3];
        EXPECT_NEAR(top[0], c.topRed, 6);
        EXPECT_NEAR(bottom[0], c.bottomRed, 6);
        EXPECT_NEAR(bottom[2], c.bottomBlue, 6);
    }
}

TEST_F(Kximcnvj, AnswersOneForEveryFailureAndWritesNothing) {
    auto grey = [](int, int) { return std::tuple{128, 128, 128}; };
    const std::string good = MakeBmp(4, 4, 24, grey);
    std::string hugeWidth = good;
    // Makes the width 0x00FFFFFF, or 16777215. Times 4 rows that is 67108860 pixels, still under
    // the reader's limit of 2^28, so what refuses it is the check of the rows against the file's
    // length.
    hugeWidth[18] = char(0xFF), hugeWidth[19] = char(0xFF), hugeWidth[20] = char(0xFF);
    std::string compressed = good;
    // Byte 30 is the low byte of the compression field.
    compressed[30] = 1;
    // The "no bitmap" data is 84 bytes long, enough for the headers, so its signature is what
    // fails. The truncated picture keeps 97 of its 102 bytes and fails on the length of its rows.
    const struct {
        const char* name;
        std::string data;
    } cases[] = {
        {"empty", ""},
        {"no bitmap", std::string("PK\3\4") + std::string(80, 'x')},
        {"truncated bits", good.substr(0, good.size() - 5)},
        {"header only", good.substr(0, 30)},
        {"huge width", hugeWidth},
        {"run-length compressed", compressed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bmp = Write("bad.bmp", c.data);
        const std::string jpg = platform::JoinPath(platform::TempDir(), "bad.jpg");
        EXPECT_EQ(byName_(bmp.c_str(), jpg.c_str(), 90), kKxiConvertFailed);
        EXPECT_FALSE(platform::FileExists(jpg));
    }
    const std::string bmp = Write("good.bmp", good);
    EXPECT_EQ(byName_("/nonexistent/x.bmp", "/tmp/x.jpg", 90), kKxiConvertFailed);
    // The input is good here, so reading, decoding and compressing succeed and the write is the
    // step that fails.
    EXPECT_EQ(byName_(bmp.c_str(), "/nonexistent-folder/x.jpg", 90), kKxiConvertFailed);
    EXPECT_EQ(byName_(nullptr, nullptr, 90), kKxiConvertFailed);
}

// The two-argument call writes what the quality call writes at the library's own quality.
TEST_F(Kximcnvj, ThePlainCallConvertsAtTheLibrarysQuality) {
    auto plain = platform::GetProc<KxiConvertToJpegFn>(module_, "Kxi_ConvertToJpeg");
    ASSERT_NE(plain, nullptr);
    // One-pixel stripes give the compressor much fine detail, so a different quality would show in
    // the bytes.
    auto stripes = [](int x, int) {
        return x % 2 ? std::tuple{250, 20, 20} : std::tuple{20, 20, 250};
    };
    const std::string bmp = Write("plain.bmp", MakeBmp(9, 6, 24, stripes));
    const std::string a = bmp + ".a.jpg", b = bmp + ".b.jpg";
    ASSERT_EQ(plain(bmp.c_str(), a.c_str()), kKxiConvertOk);
    ASSERT_EQ(byName_(bmp.c_str(), b.c_str(), kKxiDefaultJpegQuality), kKxiConvertOk);
    std::string da, db;
    ASSERT_TRUE(platform::ReadFile(a, da));
    ASSERT_TRUE(platform::ReadFile(b, db));
    // The same picture, encoder and settings give identical files, so whole files can be compared
    // without decoding.
    EXPECT_EQ(da, db);
    EXPECT_EQ(plain("/nonexistent/x.bmp", a.c_str()), kKxiConvertFailed);
}

// The PNG converter: the bitmap's pixels exactly, the right way up, through the loader; a refused
// file or option writes nothing.
TEST(Kximcnvp, WritesTheBitmapsPixelsAsAPngAndRefusesWhatItCannotRead) {
    platform::HMODULE module = platform::LoadLibrary("KXIMCNVP.dll");
    ASSERT_NE(module, nullptr) << platform::DynlibLastError();
    auto convert = platform::GetProc<KxiConvertToPngFn>(module, "Kxi_ConvertToPng");
    ASSERT_NE(convert, nullptr);
    // Values stay within a byte (at most 120, 120 and 255), and each channel follows its own rule,
    // so swapped channels or a picture upside down would show.
    auto pixel = [](int x, int y) { return std::tuple{x * 20, y * 30, 255 - x * 10}; };
    const struct {
        const char* name;
        std::string bmp;
    } cases[] = {{"p24.bmp", MakeBmp(7, 5, 24, pixel)},
                 {"p8.bmp", MakeBmp(
                                7, 5, 8,
                                [](int x, int) {
                                    // The value is a table index: x = 6 gives entry 180, which is
                                    // (180, 90, 0).
                                    return std::tuple{x * 30, 0, 0};
                                },
                                256)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bmp = platform::JoinPath(platform::TempDir(), c.name);
        ASSERT_TRUE(platform::WriteFileAtomic(bmp, c.bmp));
        const std::string out = bmp + ".png";
        ASSERT_EQ(convert(bmp.c_str(), out.c_str(), 0), kKxiPngOk);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, out.c_str()));
        // The format must be set after the header is read and before the next line, because
        // PNG_IMAGE_SIZE depends on it and libpng converts to it on reading.
        image.format = PNG_FORMAT_RGB;
        std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
        ASSERT_EQ(image.width, 7u);
        ASSERT_EQ(image.height, 5u);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                const uint8_t* p = &rgb[size_t(y * 7 + x) * 3];
                if (std::string(c.name) == "p24.bmp") {
                    EXPECT_EQ(p[0], x * 20) << x << "," << y;
                    EXPECT_EQ(p[1], y * 30) << x << "," << y;
                    EXPECT_EQ(p[2], 255 - x * 10) << x << "," << y;
                } else { // entry v of the ramp is (v, v / 2, 0)
                    EXPECT_EQ(p[0], x * 30) << x;
                    EXPECT_EQ(p[1], x * 15) << x;
                }
            }
    }
    // Reuses the good bitmap the loop wrote, so the option of 1 is the one reason for refusal.
    const std::string bmp = platform::JoinPath(platform::TempDir(), "p24.bmp");
    const std::string none = platform::JoinPath(platform::TempDir(), "refused.png");
    EXPECT_EQ(convert(bmp.c_str(), none.c_str(), 1), kKxiPngFailed) << "no option but 0";
    const std::string bad = platform::JoinPath(platform::TempDir(), "bad.bmp");
    // The signature is right, but 15 bytes are fewer than the 54 the reader asks for.
    ASSERT_TRUE(platform::WriteFileAtomic(bad, "BM not a bitmap"));
    EXPECT_EQ(convert(bad.c_str(), none.c_str(), 0), kKxiPngFailed);
    EXPECT_EQ(convert(nullptr, none.c_str(), 0), kKxiPngFailed);
    // One check covers the three refused calls above, since all were given the same target.
    EXPECT_FALSE(platform::FileExists(none));
    platform::FreeLibrary(module);
}

} // namespace
