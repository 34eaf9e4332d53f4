// Line arrangement: transform, clipping, the three stroke styles and what is stored.
#include "fixtures.h"
#include "line_arrange.h"
#include "pictofx/pictofx.h"

#include <gtest/gtest.h>

using namespace davuz::imgfx;
using namespace fxtest;

namespace {

class LineArrange : public ::testing::Test {
protected:
    void SetUp() override {
        KXIL_BeginFiltering(0);
        WriteBitmap("r.bmp", Rendering(41, 31));
        ASSERT_EQ(KXIL_AddImage(0, "r.bmp"), KXIL_OK);
    }
    void TearDown() override { KXIL_EndFiltering(); }
    static cv::Mat R(int k) { return Tables().result.at(k); }
};

// Segments: a square around the centre and a diagonal.
const double kSegments[] = {-0.5, -0.3, 0.5,  -0.3, 0.5,  -0.3, 0.5, 0.3,
                            0.5,  0.3,  -0.5, 0.3,  -0.9, -0.6, 0.9, 0.6};
constexpr int kPoints = 8;

} // namespace

TEST(TransformAndClipTest, ToPixelsAndClipped) {
    // 40 x 30: x' = 20 + 20x + 0.5, y' = 15 - 20y + 0.5.
    const double segs[] = {
        0.0,  0.0, 0.5,   0.5,  // inside
        -3.0, 0.0, -2.0,  0.2,  // wholly left: dropped
        0.0,  0.0, 3.0,   0.0,  // crosses the right edge: ends at x = W
        0.0,  0.0, 0.001, 0.0,  // shorter than 0.1 pixel: dropped
        -2.0, 2.0, 2.0,   -2.0, // crosses two corners: both ends moved
    };
    const std::vector<cv::Point2d> pts = TransformAndClip(segs, 5, 40, 30);
    ASSERT_EQ(pts.size(), 6u);
    EXPECT_EQ(pts[0], cv::Point2d(20.5, 15.5));
    EXPECT_EQ(pts[1], cv::Point2d(30.5, 5.5));
    EXPECT_EQ(pts[3], cv::Point2d(40, 15.5));
    // From (-19.5, -24.5) to (60.5, 55.5), the line y = x - 5: P moves onto x = 0 (y = -5), then
    // onto y = 0 (x = 5); Q onto x = 40 (y = 35), then onto y = 30 (x = 35).
    EXPECT_NEAR(pts[4].x, 5, 1e-9);
    EXPECT_NEAR(pts[4].y, 0, 1e-9);
    EXPECT_NEAR(pts[5].x, 35, 1e-9);
    EXPECT_NEAR(pts[5].y, 30, 1e-9);
}

TEST_F(LineArrange, PlainStrokesAreStoredWithColourAndLineList) {
    ASSERT_EQ(KXIL_DrawLineArrange(kSegments, kPoints, 0x000000FF, -1, 2, 255, 0), KXIL_OK);
    const cv::Mat mask = R(5);
    ASSERT_EQ(mask.type(), CV_8UC1);
    ASSERT_EQ(mask.size(), cv::Size(41, 31));
    // The top edge of the square at y' = 15 + 6 + 0.5 = 21.5 -> row 22 (rounded), x 10.5 .. 30.5.
    EXPECT_EQ(mask.at<uint8_t>(22, 20), 255);
    EXPECT_EQ(mask.at<uint8_t>(2, 2), 0);
    EXPECT_EQ(R(6).at<cv::Vec3b>(0, 0), cv::Vec3b(0, 0, 255));
    EXPECT_EQ(R(10).type(), CV_64FC2);
    EXPECT_EQ(R(10).cols, kPoints);
    const cv::Mat first = mask.clone();
    ASSERT_EQ(KXIL_DrawLineArrange(kSegments, kPoints, -1, 0, 2, 255, 0), KXIL_OK);
    EXPECT_TRUE(Same(R(5), first)) << "plain strokes do not vary";
    EXPECT_TRUE(R(6).empty()) << "no colour";
    // The composition leaves a colourless stroke layer out.
    ASSERT_EQ(KXIL_CompositionImg(0), KXIL_OK);
    EXPECT_EQ(R(7).at<cv::Vec3b>(22, 20), Rendering(41, 31).at<cv::Vec3b>(22, 20));
}

TEST_F(LineArrange, ThinAndInvisibleThickness) {
    ASSERT_EQ(KXIL_DrawLineArrange(kSegments, kPoints, 0, 0, 0, 255, 0), KXIL_OK);
    const int thin = cv::countNonZero(R(5));
    EXPECT_GT(thin, 0);
    ASSERT_EQ(KXIL_DrawLineArrange(kSegments, kPoints, 0, 0, 3, 255, 0), KXIL_OK);
    EXPECT_GT(cv::countNonZero(R(5)), thin);
    ASSERT_EQ(KXIL_DrawLineArrange(kSegments, kPoints, 0, 0, -1, 255, 0), KXIL_OK);
    EXPECT_EQ(cv::countNonZero(R(5)), 0) << "thickness -1 draws nothing but stores the layer";
}

TEST_F(LineArrange, NothingToDrawAndErrors) {
    const double outside[] = {-5, 0, -4, 0};
    EXPECT_EQ(KXIL_DrawLineArrange(outside, 2, 0, 0, 1, 255, 0), KXIL_OK);
    EXPECT_EQ(Tables().result.count(5), 0u) << "no segment left: nothing stored";
    EXPECT_EQ(KXIL_DrawLineArrange(nullptr, 2, 0, 0, 1, 255, 0), KXIL_OK);
    EXPECT_EQ(KXIL_DrawLineArrange(kSegments, 0, 0, 0, 1, 255, 0), KXIL_OK);
    EXPECT_TRUE(Tables().result.empty());

    EXPECT_EQ(KXIL_DrawLineArrange(kSegments, kPoints, 0x00FFFFFF, 0, 1, 255, 3), KXIL_E_ARGUMENT);
    EXPECT_EQ(cv::countNonZero(R(5)), 0) << "an unknown style stores an empty layer";
    EXPECT_EQ(R(6).at<cv::Vec3b>(0, 0), cv::Vec3b(255, 255, 255));
    EXPECT_EQ(R(10).cols, kPoints);

    KXIL_BeginFiltering(0);
    EXPECT_EQ(KXIL_DrawLineArrange(kSegments, kPoints, 0, 0, 1, 255, 0), KXIL_E_INPUT);
}

TEST_F(LineArrange, RandomStylesDrawNearTheLines) {
    ASSERT_EQ(KXIL_DrawLineArrange(kSegments, kPoints, 0, 0, 1, 128, 2), KXIL_OK);
    const cv::Mat brush = R(5).clone();
    EXPECT_GT(cv::countNonZero(brush), 20);
    ASSERT_EQ(KXIL_DrawLineArrange(kSegments, kPoints, 0, 0, 1, 128, 2), KXIL_OK);
    EXPECT_TRUE(Same(R(5), brush)) << "same clock base and point count: the same strokes";

    ASSERT_EQ(KXIL_DrawLineArrange(kSegments, kPoints, 0, 0, 1, 128, 1), KXIL_OK);
    const cv::Mat pencil = R(5).clone();
    EXPECT_GT(cv::countNonZero(pencil), 20);
    // Strokes stay near the segments: the corners away from the diagonal are never reached.
    for (const cv::Mat& m : {brush, pencil}) {
        EXPECT_EQ(m.at<uint8_t>(0, 0), 0);
        EXPECT_EQ(m.at<uint8_t>(30, 40), 0);
    }
}
