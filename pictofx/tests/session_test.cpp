// Filtering sessions: registering bitmaps, options and writing pictures out.
#include "fixtures.h"
#include "pictofx/pictofx.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include <fstream>
#include <functional>

using namespace davuz::imgfx;
using namespace fxtest;

namespace {

// Covers the session tables and the file traffic around them: bitmaps are read into the source
// table, options go into the result table, and pictures are written out as PNG. The fixture only
// opens and closes a session, so a test starts with empty tables and writes the files it needs.
// Several tests put pictures straight into the tables or read them there, which ties them to the
// integer keys. Presence is checked with count() before indexing where it matters, since indexing
// creates a missing entry.
class FilteringSession : public ::testing::Test {
protected:
    void SetUp() override { KXIL_BeginFiltering(0); }
    void TearDown() override { KXIL_EndFiltering(); }
};

} // namespace

TEST_F(FilteringSession, BitmapReaderAcceptsOnlyUncompressed24Bit) {
    cv::Mat pic(2, 3, CV_8UC3);
    for (int i = 0; i < 18; ++i)
        pic.data[i] = uint8_t(i * 10);
    WriteBitmap("up.bmp", pic);
    // The third argument writes the rows top-down. Both files must read back as the same picture,
    // whatever their row order.
    WriteBitmap("down.bmp", pic, true);
    std::optional<cv::Mat> up = ReadBitmap24("up.bmp"), down = ReadBitmap24("down.bmp");
    // The optionals are dereferenced below, so a failed read has to stop the test here.
    ASSERT_TRUE(up && down);
    EXPECT_TRUE(Same(*up, pic)) << "bottom-up rows are flipped";
    EXPECT_TRUE(Same(*down, pic)) << "top-down rows are taken as they are";
    std::string f;
    {
        std::ifstream in("up.bmp", std::ios::binary);
        f.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(f.size(), 54u + 2 * 12) << "width 3: 9 bytes rounded up to a stride of 12";

    struct Case {
        const char* what;
        std::size_t at;
        int32_t value;
        int width;
    };
    // A case overwrites one header field of a valid file. The width matters: the bit count at 28
    // is two bytes long, and writing four would also change the compression field at 30. For the
    // offset case, 70 lies inside the 78-byte file, but 70 + 24 bytes of pixels ends at 94, past
    // its end.
    const Case cases[] = {{"32 bits", 28, 32, 2},         {"8 bits", 28, 8, 2},
                          {"compressed", 30, 1, 4},       {"height 0", 22, 0, 4},
                          {"planes 2", 26, 2, 2},         {"offset past end", 10, 70, 4},
                          {"bfSize past end", 2, 1000, 4}};
    for (const Case& c : cases) {
        // A fresh copy each time, so that a refusal can only come from the field patched in this
        // pass.
        std::string bad = f;
        std::memcpy(bad.data() + c.at, &c.value, std::size_t(c.width));
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is read. Binary mode keeps the pixel value 10 from being translated as a
        // newline on Windows.
        std::ofstream("bad.bmp", std::ios::binary).write(bad.data(), std::streamsize(bad.size()));
        EXPECT_FALSE(ReadBitmap24("bad.bmp")) << c.what;
        EXPECT_EQ(KXIL_AddImage(0, "bad.bmp"), KXIL_E_BITMAP) << c.what;
    }
    // One byte less than the 54 bytes of headers.
    std::ofstream("short.bmp", std::ios::binary).write(f.data(), 53);
    EXPECT_EQ(KXIL_AddImage(0, "short.bmp"), KXIL_E_BITMAP);
    EXPECT_EQ(KXIL_AddImage(0, "missing.bmp"), KXIL_E_BITMAP);
    EXPECT_EQ(KXIL_AddImage(0, nullptr), KXIL_E_BITMAP);
}

TEST_F(FilteringSession, ABitmapOfWidthZeroIsAPictureWithoutPixels) {
    // Only a height of 0 is refused; a width of 0 registers an empty picture, which saving
    // passes over and the image writer reports as missing.
    cv::Mat pic(2, 3, CV_8UC3, cv::Scalar::all(9));
    WriteBitmap("narrow.bmp", pic);
    std::string f;
    {
        std::ifstream in("narrow.bmp", std::ios::binary);
        f.assign(std::istreambuf_iterator<char>(in), {});
    }
    const int32_t zero = 0;
    // Offset 18 is the width field. Height, sizes and pixel bytes stay as they were, so only the
    // zero width is being tested.
    std::memcpy(f.data() + 18, &zero, 4);
    std::ofstream("empty.bmp", std::ios::binary).write(f.data(), std::streamsize(f.size()));
    std::optional<cv::Mat> read = ReadBitmap24("empty.bmp");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty());
    // An empty picture still carries its type.
    EXPECT_EQ(read->type(), CV_8UC3);
    ASSERT_EQ(KXIL_AddImage(0, "empty.bmp"), KXIL_OK);
    // Checked before the indexing below, which would itself create the key.
    ASSERT_EQ(Tables().source.count(0), 1u);
    EXPECT_TRUE(Tables().source[0].empty());
    // The two writers differ on a picture without pixels: KXIL_GetImage reports it as missing,
    // while KXIL_SaveFilteringImg returns OK and writes no file.
    EXPECT_EQ(KXIL_GetImage(0, "zero.png"), KXIL_E_NO_IMAGE);
    EXPECT_EQ(KXIL_SaveFilteringImg("zero.png", 0), KXIL_OK);
    EXPECT_FALSE(std::ifstream("zero.png").good()) << "a picture without pixels is not written";

    // Every effect on such a session answers with a status instead of touching pixels it lacks.
    ASSERT_EQ(KXIL_AddImage(1, "empty.bmp"), KXIL_OK);
    ASSERT_EQ(KXIL_AddImage(3, "empty.bmp"), KXIL_OK);
    const double segment[4] = {0.1, 0.1, 0.9, 0.9};
    // The calls are wrapped in functions so that they run one by one in the loop. They share one
    // session, so the composition and the effects after it meet whatever the earlier entries
    // stored.
    const std::pair<const char*, std::function<int32_t()>> calls[] = {
        {"binalize", [] { return KXIL_Binalize(128, 0xFFFFFF, 0); }},
        {"shadow", [] { return KXIL_DropShadow(45, 4, 2, 0x808080); }},
        {"contours", [] { return KXIL_FindContoursLine(0xFF, 1); }},
        {"lines", [&] { return KXIL_DrawLineArrange(segment, 2, 0, 0, 1, 50, 0); }},
        {"rgb", [] { return KXIL_CorrectRGB(10, 0, 0); }},
        {"hls", [] { return KXIL_CorrectHLS(10, 0, 0); }},
        {"contrast", [] { return KXIL_ContrastBrightness(10, 10, 1.0f, 0); }},
        {"compose", [] { return KXIL_CompositionImg(0); }},
        {"background", [] { return KXIL_BackgroundApply(0); }},
        {"line drawing", [] { return KXIL_LineDrawing(45, 8, 2, 8, 4, 1); }},
        {"water colour", [] { return KXIL_WaterColorPaint(3, 8, 8); }},
        {"oil", [] { return KXIL_Oilify(2, 2.0, 0); }},
        {"save", [] { return KXIL_SaveFilteringImg("zero.png", 0); }},
    };
    for (const auto& [what, call] : calls)
        EXPECT_LE(call(), 0) << what;
}

TEST_F(FilteringSession, MaskIsKeptInvertedUnderKeyFour) {
    WriteBitmap("mask.bmp", ModelMask());
    ASSERT_EQ(KXIL_AddImage(1, "mask.bmp"), KXIL_OK);
    // The mask is held only in its inverted form, so nothing may appear under the key it was
    // registered with.
    EXPECT_EQ(Tables().source.count(1), 0u);
    ASSERT_EQ(Tables().source.count(4), 1u);
    EXPECT_TRUE(Same(Tables().source[4], cv::Scalar::all(255) - ModelMask()));
    // A key holding another type refuses the store.
    Tables().source[5] = cv::Mat(1, 1, CV_8UC1);
    WriteBitmap("r.bmp", Rendering());
    EXPECT_EQ(KXIL_AddImage(5, "r.bmp"), KXIL_E_INPUT);
    EXPECT_EQ(Tables().source[5].type(), CV_8UC1);
}

TEST_F(FilteringSession, SaveBeforeAnyEffectWritesTheRendering) {
    // With no rendering at all the save fails, unlike the empty picture above, which counts as
    // success.
    EXPECT_EQ(KXIL_SaveFilteringImg("none.png", 0), KXIL_E_WRITE) << "nothing to save";
    EXPECT_EQ(KXIL_GetImage(2, "x.png"), KXIL_E_NO_IMAGE);
    WriteBitmap("r.bmp", Rendering());
    ASSERT_EQ(KXIL_AddImage(0, "r.bmp"), KXIL_OK);
    ASSERT_EQ(KXIL_SaveFilteringImg("out.png", 0), KXIL_OK);
    EXPECT_TRUE(Same(cv::imread("out.png"), Rendering()));
    // Without an effect the save takes the rendering itself as the final picture and keeps it
    // under source 6.
    EXPECT_TRUE(Same(Tables().source[6], Rendering()));
    EXPECT_TRUE(Tables().source[7].empty()) << "no composite alpha yet";
    EXPECT_EQ(KXIL_GetImage(8, "alpha.png"), KXIL_E_NO_IMAGE);
    // The target directory does not exist, so both writers must report the failed write rather
    // than success.
    EXPECT_EQ(KXIL_SaveFilteringImg("no/such/dir/out.png", 0), KXIL_E_WRITE);
    EXPECT_EQ(KXIL_GetImage(0, "no/such/dir/x.png"), KXIL_E_WRITE);
}

TEST_F(FilteringSession, GetImageConvertsDepthsAndInvertsTheAlpha) {
    WriteBitmap("r.bmp", Rendering());
    WriteBitmap("m.bmp", ModelMask());
    ASSERT_EQ(KXIL_AddImage(0, "r.bmp"), KXIL_OK);
    ASSERT_EQ(KXIL_AddImage(1, "m.bmp"), KXIL_OK);
    ASSERT_EQ(KXIL_CompositionImg(0), KXIL_OK);
    ASSERT_EQ(KXIL_SaveFilteringImg("out.png", 0), KXIL_OK);
    ASSERT_EQ(KXIL_GetImage(8, "alpha.png"), KXIL_OK);
    cv::Mat alpha = cv::imread("alpha.png");
    cv::Mat expected;
    // imread returns three channels by default, so the single-channel alpha is widened before the
    // comparison.
    cv::Mat composite3 = Merge3(Tables().result[8]);
    expected = cv::Scalar::all(255) - composite3;
    EXPECT_TRUE(Same(alpha, expected));

    // KXIL_AddImage only loads 24-bit bitmaps, so other depths are placed in the table by hand.
    // Float values are scaled by 255: 0.5 gives 127.5, rounded to 128.
    Tables().source[20] = cv::Mat(2, 2, CV_32FC1, cv::Scalar(0.5));
    ASSERT_EQ(KXIL_GetImage(20, "f.png"), KXIL_OK);
    EXPECT_EQ(cv::imread("f.png").at<cv::Vec3b>(0, 0), cv::Vec3b(128, 128, 128));
    // Signed bytes are shifted up: -27 + 127 = 100.
    Tables().source[21] = cv::Mat(2, 2, CV_8SC3, cv::Scalar::all(-27));
    ASSERT_EQ(KXIL_GetImage(21, "s.png"), KXIL_OK);
    EXPECT_EQ(cv::imread("s.png").at<cv::Vec3b>(0, 0), cv::Vec3b(100, 100, 100));
    // Sixteen-bit depth and two channels are refused by type alone, so these pictures need no
    // defined pixel values.
    Tables().source[22] = cv::Mat(2, 2, CV_16UC3);
    EXPECT_EQ(KXIL_GetImage(22, "u.png"), KXIL_E_ARGUMENT);
    Tables().source[23] = cv::Mat(2, 2, CV_8UC2);
    EXPECT_EQ(KXIL_GetImage(23, "u.png"), KXIL_E_ARGUMENT);
}

TEST_F(FilteringSession, OptionsAndClearing) {
    // No colour is stored as an entry that exists but is empty and keeps its three-channel type,
    // which differs from an option that was never set.
    ASSERT_EQ(KXIL_SetFilterOption(2, -1), KXIL_OK);
    ASSERT_EQ(Tables().result.count(11), 1u);
    EXPECT_TRUE(Tables().result[11].empty());
    EXPECT_EQ(Tables().result[11].type(), CV_8UC3);
    // The low byte 0x11 is red and so comes last in the pixel.
    ASSERT_EQ(KXIL_SetFilterOption(2, 0x00332211), KXIL_OK);
    EXPECT_EQ(Tables().result[11].at<cv::Vec3b>(0, 0), cv::Vec3b(0x33, 0x22, 0x11));
    // Only the low eight bits are kept: 0x1FF becomes 0xFF.
    ASSERT_EQ(KXIL_SetFilterOption(1, 0x1FF), KXIL_OK);
    EXPECT_EQ(Tables().result[12].at<uint8_t>(0, 0), 0xFF);
    EXPECT_EQ(KXIL_SetFilterOption(3, 0), KXIL_E_OPTION);

    WriteBitmap("r.bmp", Rendering());
    ASSERT_EQ(KXIL_AddImage(0, "r.bmp"), KXIL_OK);
    // Options live in the result table, so clearing drops them together with the layers; the
    // source table is left alone.
    ASSERT_EQ(KXIL_ClearFilter(0), KXIL_OK);
    EXPECT_TRUE(Tables().result.empty());
    EXPECT_EQ(KXIL_CompositionImg(0), KXIL_OK) << "registered images survive a clear";
    // Ending the session empties the source table too, so the next composition finds no input.
    KXIL_EndFiltering();
    EXPECT_TRUE(Tables().source.empty());
    EXPECT_EQ(KXIL_CompositionImg(0), KXIL_E_INPUT);
}
