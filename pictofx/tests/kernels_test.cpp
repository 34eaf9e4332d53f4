// The kernels against small pictures computed by hand.
#include "kernels.h"

#include <gtest/gtest.h>

using namespace davuz::imgfx;

TEST(Randomizer, MultiplyWithCarry) {
    DefaultRandomizer r;
    r.Seed(0);
    EXPECT_EQ(r.state(), 0x00000000FFFFFFFFULL);
    // 0xFFFFFFFF x 0xFFFFFFFFF83F630A = 0xF83F630A00000000 - M (mod 2^64).
    EXPECT_EQ(r.Next(), 0x07C09CF6u);
    EXPECT_EQ(r.state(), 0xF83F630A07C09CF6ULL);
    r.Seed(0x0000000500000003ULL);
    EXPECT_EQ(r.Next(), uint32_t(3 * 0xF83F630Au + 5));
    // low 0, high just below 2^32: the fraction rounds to 1.0f and uniform gives b.
    r.SetState(0xFFFFFFF000000000ULL);
    EXPECT_EQ(r.Uniform(2.0, 5.0), 5.0);
    r.SetState(0x0000000100000000ULL);
    EXPECT_EQ(r.Uniform(2.0, 6.0), 2.0 + 4.0 * double(float(1.0 / 4294967296.0)));
}

TEST(ErrorDiffusion, HandComputedRows) {
    // [0.5 0.5 0.5], kernel 0: 1 (err 0.5); p1 = 0.5 - 0.5*7/48 -> 0 (err -0.427);
    // p2 = 0.5 - 0.5*5/48 + 0.427*7/48 = 0.510 -> 1.
    cv::Mat row(1, 3, CV_32F, cv::Scalar(0.5));
    ASSERT_TRUE(ErrorDiffuse(row, 0, 0.5f));
    EXPECT_EQ(row.at<float>(0, 0), 1.0f);
    EXPECT_EQ(row.at<float>(0, 1), 0.0f);
    EXPECT_EQ(row.at<float>(0, 2), 1.0f);

    // The first pixel's error reaches the row below with weight 7/48 straight down.
    cv::Mat two(2, 1, CV_32F, cv::Scalar(0.5));
    ErrorDiffuse(two, 0, 0.5f);
    EXPECT_EQ(two.at<float>(0, 0), 1.0f);
    EXPECT_EQ(two.at<float>(1, 0), 0.0f) << "0.5 - 0.5*7/48 is below the threshold";

    cv::Mat zero(3, 3, CV_32FC3, cv::Scalar::all(0));
    ASSERT_TRUE(ErrorDiffuse(zero, 2, 0.5f));
    EXPECT_EQ(cv::countNonZero(zero.reshape(1)), 0);
    EXPECT_FALSE(ErrorDiffuse(zero, 3, 0.5f));
    cv::Mat bytes(2, 2, CV_8U);
    EXPECT_FALSE(ErrorDiffuse(bytes, 0, 0.5f));
}

TEST(SobelEdgesTest, HandComputedAndUniform) {
    // One row [0 10 20]: the middle has Gx = (20 + 40 + 20) - 0 = 80, e = 40; the ends 40 -> 20.
    cv::Mat row = (cv::Mat_<uint8_t>(1, 3) << 0, 10, 20);
    cv::Mat out;
    ASSERT_TRUE(SobelEdges(row, out, 1.0));
    EXPECT_EQ(out.at<uint8_t>(0, 0), 235);
    EXPECT_EQ(out.at<uint8_t>(0, 1), 215);
    EXPECT_EQ(out.at<uint8_t>(0, 2), 235);
    // In place: reads see the original values.
    ASSERT_TRUE(SobelEdges(row, row, 1.0));
    EXPECT_EQ(row.at<uint8_t>(0, 1), 215);

    cv::Mat flat(4, 4, CV_32FC3, cv::Scalar::all(0.3));
    cv::Mat fout;
    ASSERT_TRUE(SobelEdges(flat, fout, 1.0));
    EXPECT_EQ(cv::norm(fout, cv::Mat(4, 4, CV_32FC3, cv::Scalar::all(1.0)), cv::NORM_INF), 0);
    // Float output is 1 - clamp(e): a step of 0.2 with scale 1 gives e = 0.4 at the middle.
    cv::Mat frow = (cv::Mat_<float>(1, 3) << 0.f, 0.1f, 0.2f);
    fout.release();
    ASSERT_TRUE(SobelEdges(frow, fout, 1.0));
    EXPECT_NEAR(fout.at<float>(0, 1), 0.6f, 1e-6);
    cv::Mat wrong(2, 2, CV_32FC3);
    EXPECT_FALSE(SobelEdges(flat, wrong, 1.0));
}

TEST(RandomScatterTest, KnownSequenceAndRangeZero) {
    // Seed 5 on 1 x 8: state = 13; each pixel draws r = 3u, theta = 2 pi u (sequence worked out
    // from the generator's definition).
    cv::Mat row = (cv::Mat_<uint8_t>(1, 8) << 0, 10, 20, 30, 40, 50, 60, 70);
    cv::Mat out;
    ASSERT_TRUE(RandomScatter(row, out, 3.0, 5));
    const uint8_t expected[] = {0, 20, 30, 10, 60, 60, 60, 70};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(out.at<uint8_t>(0, x), expected[x]) << x;

    cv::Mat pic(5, 4, CV_8UC3);
    cv::randu(pic, 0, 255);
    cv::Mat copy;
    ASSERT_TRUE(RandomScatter(pic, copy, 0.0, 1234));
    EXPECT_EQ(cv::norm(pic, copy, cv::NORM_INF), 0);
    cv::Mat f(3, 3, CV_32FC3, cv::Scalar::all(0.25));
    ASSERT_TRUE(RandomScatter(f, f, 2.0, 7));
    EXPECT_EQ(cv::norm(f, cv::Mat(3, 3, CV_32FC3, cv::Scalar::all(0.25)), cv::NORM_INF), 0);
    cv::Mat two(2, 2, CV_32FC2);
    EXPECT_FALSE(RandomScatter(two, out, 1.0, 1));
}
