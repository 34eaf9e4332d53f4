// Layer effects, composition and background of a filtering session.
#include "fixtures.h"
#include "pictofx/pictofx.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

using namespace davuz::imgfx;
using namespace fxtest;

namespace {

// Checks the layer effects of one shared session: the effects store their layers in the result
// table under fixed integer keys, and the composition merges them into key 7 with an alpha in key
// 8. The fixture opens a session and writes three bitmaps but registers none, so a test picks its
// own inputs with KXIL_AddImage. Tests then read the tables directly through R, whose at() throws
// on a key that was not stored rather than inserting an empty picture. Colour arguments carry red
// in the low byte, while pixels are read blue first.
class Layers : public ::testing::Test {
protected:
    void SetUp() override {
        KXIL_BeginFiltering(0);
        WriteBitmap("r.bmp", Rendering());
        WriteBitmap("m.bmp", ModelMask());
        WriteBitmap("b.bmp", cv::Mat(25, 33, CV_8UC3, cv::Scalar(0, 255, 0)));
    }
    void TearDown() override { KXIL_EndFiltering(); }
    static cv::Mat R(int k) { return Tables().result.at(k); }
};

} // namespace

// Effects that lack their picture report a bad argument, while the composition and the background
// report a missing input. The last check makes sure that a refused call leaves no partial layer
// behind for a later composition.
TEST_F(Layers, MissingInputs) {
    EXPECT_EQ(KXIL_Binalize(100, 0, 0), KXIL_E_ARGUMENT);
    EXPECT_EQ(KXIL_DropShadow(45, 3, 1, 0), KXIL_E_ARGUMENT);
    EXPECT_EQ(KXIL_FindContoursLine(0, 1), KXIL_E_ARGUMENT);
    EXPECT_EQ(KXIL_CompositionImg(0), KXIL_E_INPUT);
    EXPECT_EQ(KXIL_BackgroundApply(0), KXIL_E_INPUT);
    EXPECT_TRUE(Tables().result.empty());
}

TEST_F(Layers, BinarisationByGreyThreshold) {
    ASSERT_EQ(KXIL_AddImage(0, "r.bmp"), KXIL_OK);
    // The floor (180) and the box (about 117) both lie above 0, so the first colour fills the
    // whole picture.
    ASSERT_EQ(KXIL_Binalize(0, 0x000000FF, 0), KXIL_OK);
    EXPECT_TRUE(Same(R(0), cv::Mat(25, 33, CV_8UC3, cv::Scalar(0, 0, 255)))) << "threshold 0";
    // The floor (grey 180) is above 150, the box (grey of 40, 90, 200: about 120) below.
    ASSERT_EQ(KXIL_Binalize(150, 0x00FFFFFF, 0x00000000), KXIL_OK);
    EXPECT_EQ(R(0).at<cv::Vec3b>(0, 0), cv::Vec3b(255, 255, 255));
    EXPECT_EQ(R(0).at<cv::Vec3b>(12, 16), cv::Vec3b(0, 0, 0));
}

TEST_F(Layers, DropShadowAndContours) {
    ASSERT_EQ(KXIL_AddImage(1, "m.bmp"), KXIL_OK);
    ASSERT_EQ(KXIL_DropShadow(0, 0, 0, 0x00404040), KXIL_OK);
    cv::Mat grey;
    cv::cvtColor(Tables().source[4], grey, cv::COLOR_BGR2GRAY);
    EXPECT_TRUE(Same(R(1), grey)) << "no shift, no blur: the grey inverted mask";
    EXPECT_EQ(R(2).at<cv::Vec3b>(0, 0), cv::Vec3b(0x40, 0x40, 0x40));
    // Far to the right: the centre clamps at the edge, so the shadow moves by half the width.
    ASSERT_EQ(KXIL_DropShadow(0, 1000, 0, 0), KXIL_OK);
    // Column 0 now shows what lay at column 16, inside the box, hence 0.
    EXPECT_EQ(R(1).at<uint8_t>(12, 0), 0) << "the box's dark inverted mask moved left";
    EXPECT_EQ(R(1).at<uint8_t>(12, 32), 255);

    ASSERT_EQ(KXIL_FindContoursLine(0x000000FF, 1), KXIL_OK);
    const cv::Mat lines = R(3);
    EXPECT_GT(cv::countNonZero(lines), 0);
    EXPECT_EQ(lines.at<uint8_t>(0, 0), 0) << "kept only where the inverted mask is dark";
    EXPECT_EQ(R(4).at<cv::Vec3b>(0, 0), cv::Vec3b(0, 0, 255));

    // Starting again drops the 33 x 25 mask registered above. The black 5 x 5 mask is held
    // inverted, as 255 everywhere, so it has no edge to trace; the colour layer is stored all the
    // same.
    KXIL_BeginFiltering(0);
    WriteBitmap("flat.bmp", cv::Mat(5, 5, CV_8UC3, cv::Scalar::all(0)));
    ASSERT_EQ(KXIL_AddImage(1, "flat.bmp"), KXIL_OK);
    ASSERT_EQ(KXIL_FindContoursLine(0x00FF0000, 1), KXIL_OK);
    EXPECT_EQ(cv::countNonZero(R(3)), 0) << "a uniform mask has no contour";
    EXPECT_EQ(R(4).at<cv::Vec3b>(0, 0), cv::Vec3b(255, 0, 0));
}

TEST_F(Layers, CompositionBasesAndAlpha) {
    ASSERT_EQ(KXIL_AddImage(0, "r.bmp"), KXIL_OK);
    ASSERT_EQ(KXIL_CompositionImg(0), KXIL_OK);
    EXPECT_TRUE(Same(R(8), cv::Mat(25, 33, CV_8UC1, cv::Scalar(1)))) << "the default alpha";
    EXPECT_EQ(R(7).at<cv::Vec3b>(0, 0), cv::Vec3b(180, 180, 180));

    ASSERT_EQ(KXIL_AddImage(3, "b.bmp"), KXIL_OK);
    // Option 1 sets the level the composition starts from. With 0 the alpha falls from its default
    // of 1 to 0 and the green background replaces the floor.
    ASSERT_EQ(KXIL_SetFilterOption(1, 0), KXIL_OK);
    ASSERT_EQ(KXIL_CompositionImg(0), KXIL_OK);
    EXPECT_EQ(R(7).at<cv::Vec3b>(0, 0), cv::Vec3b(0, 255, 0))
        << "level 0 starts from the background";
    EXPECT_EQ(cv::countNonZero(R(8)), 0);
}

TEST_F(Layers, OptionColourPaintsThroughTheMaskAndBackgroundShowsBesideIt) {
    ASSERT_EQ(KXIL_AddImage(0, "r.bmp"), KXIL_OK);
    ASSERT_EQ(KXIL_AddImage(1, "m.bmp"), KXIL_OK);
    ASSERT_EQ(KXIL_SetFilterOption(2, 0x00FF0000), KXIL_OK); // blue
    ASSERT_EQ(KXIL_DropShadow(0, 0, 0, 0x00000000), KXIL_OK);
    ASSERT_EQ(KXIL_CompositionImg(0), KXIL_OK);
    // Outside the model the inverted mask is 255: blue; on the model it is 0: the shadow (also 0
    // there) leaves the rendering.
    EXPECT_EQ(R(7).at<cv::Vec3b>(0, 0), cv::Vec3b(255, 0, 0));
    EXPECT_EQ(R(7).at<cv::Vec3b>(12, 16), cv::Vec3b(40, 90, 200));
    EXPECT_EQ(R(8).at<uint8_t>(0, 0), 255);
    EXPECT_EQ(R(8).at<uint8_t>(12, 16), 0);
    // No background picture is registered in this test, so the call succeeds and both sampled
    // pixels keep their values.
    ASSERT_EQ(KXIL_BackgroundApply(0), KXIL_OK);
    EXPECT_EQ(R(7).at<cv::Vec3b>(0, 0), cv::Vec3b(255, 0, 0));
    EXPECT_EQ(R(7).at<cv::Vec3b>(12, 16), cv::Vec3b(40, 90, 200));
}

TEST_F(Layers, ColourCorrections) {
    // Corrections only store scaled parameters, so they succeed before a rendering exists: 127 /
    // 127 = 1 and -255 / 255 = -1.
    ASSERT_EQ(KXIL_ContrastBrightness(127, -255, -1.0f, 0), KXIL_OK);
    const cv::Mat cb = R(13);
    ASSERT_EQ(cb.type(), CV_32FC1);
    EXPECT_FLOAT_EQ(cb.at<float>(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(cb.at<float>(0, 1), -1.0f);
    EXPECT_EQ(cb.at<float>(0, 2), 0.0f) << "negative gamma stored as 0";
    // The hue wraps, 370 - 360 = 10, and the second value is scaled, 51 / 255 = 0.2.
    ASSERT_EQ(KXIL_CorrectHLS(370, 51, -255), KXIL_OK);
    EXPECT_FLOAT_EQ(R(15).at<cv::Vec3f>(0, 0)[0], 10.0f);
    EXPECT_FLOAT_EQ(R(15).at<cv::Vec3f>(0, 0)[1], 0.2f);
    ASSERT_EQ(KXIL_CorrectHLS(-370, 0, 0), KXIL_OK);
    EXPECT_FLOAT_EQ(R(15).at<cv::Vec3f>(0, 0)[0], -10.0f) << "the remainder keeps the sign";

    ASSERT_EQ(KXIL_AddImage(0, "r.bmp"), KXIL_OK);
    // The composition applies whichever corrections are stored. The extreme values above must go
    // first, or they would mix with the RGB result checked next.
    Tables().result.erase(13);
    Tables().result.erase(15);
    // Offsets are added per channel and clamped: the floor's red 180 + 255 stops at 255 and its
    // blue becomes 180 - 20 = 160.
    ASSERT_EQ(KXIL_CorrectRGB(255, 0, -20), KXIL_OK);
    ASSERT_EQ(KXIL_CompositionImg(0), KXIL_OK);
    EXPECT_EQ(R(7).at<cv::Vec3b>(0, 0), cv::Vec3b(160, 180, 255));
    EXPECT_EQ(R(7).at<cv::Vec3b>(12, 16), cv::Vec3b(20, 90, 255));

    // Gamma 2 lifts mid tones: 255 * (180 / 255)^(1/2) = 214.
    Tables().result.erase(14);
    ASSERT_EQ(KXIL_ContrastBrightness(0, 0, 2.0f, 0), KXIL_OK);
    ASSERT_EQ(KXIL_CompositionImg(0), KXIL_OK);
    EXPECT_EQ(R(7).at<cv::Vec3b>(0, 0), cv::Vec3b(214, 214, 214));
    // Full saturation loss through the HLS correction.
    Tables().result.erase(13);
    ASSERT_EQ(KXIL_CorrectHLS(0, 0, -255), KXIL_OK);
    ASSERT_EQ(KXIL_CompositionImg(0), KXIL_OK);
    const cv::Vec3b p = R(7).at<cv::Vec3b>(12, 16);
    // The box starts with blue 40 and red 200; without saturation they meet, give or take one step
    // of rounding.
    EXPECT_NEAR(p[0], p[2], 1);
}
