// The synthesis library through the loader, as the preview binds it: a bitmap becomes a PNG of
// the same size and colours, a mask's white pixels become transparent, and unreadable input or
// an unwritable target is reported without leaving a file.
#include "picblend/picblend.h"

#include "tlos/dynlib.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Gives null when either the library or the symbol is not found. The module is left loaded,
// because the returned pointer is only valid while it is.
MainImgSynFn Bind() {
    platform::HMODULE m = platform::LoadLibrary("Picblend.dll");
    return m ? platform::GetProc<MainImgSynFn>(m, "mainImgSyn") : nullptr;
}

std::string Temp(const char* name) {
    return (fs::temp_directory_path() / name).string();
}

TEST(Picblend, ABitmapBecomesAPngAndAMaskCutsItsWhiteAway) {
    MainImgSynFn syn = Bind();
    ASSERT_NE(syn, nullptr) << platform::DynlibLastError();
    // OpenCV takes rows before columns and blue before red: this is 40 wide, 30 high and mostly
    // red.
    cv::Mat picture(30, 40, CV_8UC3, cv::Scalar(10, 20, 200));
    cv::Mat mask(30, 40, CV_8UC1, cv::Scalar(255));
    // Rect is x, y, width, height, so the left 20 columns turn black and are kept, while the right
    // 20 stay white and are cut away.
    mask(cv::Rect(0, 0, 20, 30)).setTo(0);
    const std::string bmp = Temp("pb_src.bmp"), m = Temp("pb_mask.bmp"), png = Temp("pb_out.png");
    ASSERT_TRUE(cv::imwrite(bmp, picture));
    ASSERT_TRUE(cv::imwrite(m, mask));

    ASSERT_EQ(syn(bmp.c_str(), "0", png.c_str()), kPicblendOk);
    cv::Mat plain = cv::imread(png, cv::IMREAD_UNCHANGED);
    ASSERT_EQ(plain.cols, 40);
    ASSERT_EQ(plain.rows, 30);
    EXPECT_EQ(plain.channels(), 3);
    // BMP and PNG are both lossless, so the colour can be compared exactly.
    EXPECT_EQ(plain.at<cv::Vec3b>(5, 5), cv::Vec3b(10, 20, 200));

    ASSERT_EQ(syn(bmp.c_str(), m.c_str(), png.c_str()), kPicblendOk);
    cv::Mat cut = cv::imread(png, cv::IMREAD_UNCHANGED);
    ASSERT_EQ(cut.channels(), 4);
    // at() takes row, then column: column 5 lies in the black half of the mask, column 30 in the
    // white half.
    EXPECT_EQ(cut.at<cv::Vec4b>(5, 5)[3], 255); // the model
    EXPECT_EQ(cut.at<cv::Vec4b>(5, 30)[3], 0);  // the background
}

TEST(Picblend, BadInputFailsAndKeepsTheTarget) {
    MainImgSynFn syn = Bind();
    ASSERT_NE(syn, nullptr);
    const std::string bmp = Temp("pb_src2.bmp"), png = Temp("pb_keep.png");
    ASSERT_TRUE(cv::imwrite(bmp, cv::Mat(8, 8, CV_8UC3, cv::Scalar(1, 2, 3))));
    // The target is 4 pixels wide and the source 8, so the width alone tells whether the old
    // target survived.
    ASSERT_TRUE(cv::imwrite(png, cv::Mat(4, 4, CV_8UC3, cv::Scalar(9, 9, 9))));
    FILE* f = std::fopen(Temp("pb_junk.bmp").c_str(), "wb");
    // The text starts with the BMP signature "BM", but no valid header follows it.
    std::fputs("BM not a picture", f);
    std::fclose(f);
    const std::string smallMask = Temp("pb_small.bmp");
    ASSERT_TRUE(cv::imwrite(smallMask, cv::Mat(4, 4, CV_8UC1, cv::Scalar(0))));
    struct Case {
        std::string source, mask;
        int32_t code;
    } cases[] = {{Temp("pb_missing.bmp"), "0", kPicblendNoSource},
                 {Temp("pb_junk.bmp"), "0", kPicblendNoSource},
                 {bmp, Temp("pb_missing_mask.bmp"), kPicblendBadMask},
                 {bmp, smallMask, kPicblendBadMask}};
    for (const Case& c : cases) {
        EXPECT_EQ(syn(c.source.c_str(), c.mask.c_str(), png.c_str()), c.code) << c.source;
        EXPECT_EQ(cv::imread(png).cols, 4) << "the old target stays";
    }
    // Source and mask are fine here, so only the missing folder can cause the failure.
    EXPECT_EQ(syn(bmp.c_str(), "0", "/nonexistent-folder/x.png"), kPicblendWrite);
}

} // namespace
