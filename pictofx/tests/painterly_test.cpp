// Painterly effects and one whole illustration session.
#include "adjust.h"
#include "fixtures.h"
#include "pictofx/pictofx.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

using namespace davuz::imgfx;
using namespace fxtest;

namespace {

// Runs the painterly effects on a composed picture, then one session from registration to saved
// files. The fixture registers the rendering and the mask, because the effects build the composite
// (result 7) themselves before painting; the background file is written but only the whole-session
// test registers it. A painted picture lands in result 9, and the tests also look at source keys 6
// and 7 for the picture and mask kept beside it. A failed assertion in SetUp keeps the test body
// from running on a half-filled session.
class Painterly : public ::testing::Test {
protected:
    void SetUp() override {
        KXIL_BeginFiltering(0);
        WriteBitmap("r.bmp", Rendering());
        WriteBitmap("m.bmp", ModelMask());
        WriteBitmap("b.bmp", cv::Mat(25, 33, CV_8UC3, cv::Scalar(200, 220, 240)));
        ASSERT_EQ(KXIL_AddImage(0, "r.bmp"), KXIL_OK);
        ASSERT_EQ(KXIL_AddImage(1, "m.bmp"), KXIL_OK);
    }
    void TearDown() override { KXIL_EndFiltering(); }
    static cv::Mat R(int k) { return Tables().result.at(k); }
};

} // namespace

TEST_F(Painterly, RangeChecksComeBeforeTheComposition) {
    struct Case {
        const char* what;
        int32_t status;
    };
    // The calls run here, in order, while the array is being filled; the loop below only compares
    // the statuses they returned.
    const Case cases[] = {
        {"length 0", KXIL_LineDrawing(0, 0, 1, 1, 1, 0)},
        {"length 65", KXIL_LineDrawing(0, 65, 1, 1, 1, 0)},
        {"repeat 17", KXIL_LineDrawing(0, 8, 17, 1, 1, 0)},
        {"tone 17", KXIL_LineDrawing(0, 8, 1, 17, 1, 0)},
        {"noise 17", KXIL_LineDrawing(0, 8, 1, 1, 17, 0)},
        {"negative repeat", KXIL_LineDrawing(0, 8, -1, 1, 1, 0)},
        {"level 0", KXIL_WaterColorPaint(0, 1, 1)},
        {"level 8", KXIL_WaterColorPaint(8, 1, 1)},
        {"second argument 65", KXIL_WaterColorPaint(3, 65, 1)},
        {"radius 0", KXIL_Oilify(0, 1.0, 0)},
        {"radius 257", KXIL_Oilify(257, 1.0, 0)},
        {"exponent 0.5", KXIL_Oilify(3, 0.5, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.status, KXIL_E_ARGUMENT) << c.what;
    // A rendering is registered, so a composition could have run. That key 7 is absent shows that
    // the arguments were refused first.
    EXPECT_EQ(Tables().result.count(7), 0u) << "no composition ran";
}

TEST_F(Painterly, LineDrawingWithoutToneIsWhitePaper) {
    // Tone 0 maps every grey to 255 before dithering: no dots, white paper.
    ASSERT_EQ(KXIL_LineDrawing(30, 4, 2, 0, 0, 0), KXIL_OK);
    EXPECT_TRUE(Same(R(9), cv::Mat(25, 33, CV_8UC3, cv::Scalar::all(255))));
    EXPECT_TRUE(Same(Tables().source[6], R(9)));
    // This effect keeps no mask. Indexing creates a missing key, so the line holds for an absent
    // entry as well as an empty one.
    EXPECT_TRUE(Tables().source[7].empty());
    // With full tone, noise and cross-hatching there are strokes.
    ASSERT_EQ(KXIL_LineDrawing(45, 6, 1, 16, 8, 1), KXIL_OK);
    EXPECT_LT(cv::mean(R(9))[0], 250);
}

TEST_F(Painterly, WaterColourStoresTheMaskBesideThePicture) {
    // Both ends of the accepted range; levels 0 and 8 are refused above.
    for (int level : {1, 7}) {
        ASSERT_EQ(KXIL_WaterColorPaint(level, 1, 1), KXIL_OK) << level;
        EXPECT_EQ(R(9).size(), cv::Size(33, 25));
        EXPECT_TRUE(Same(Tables().source[7], Tables().source[4]));
    }
    // Lighter than the rendering: the tone curve lifts every value.
    EXPECT_GT(cv::mean(R(9))[0], cv::mean(Rendering())[0]);
}

TEST_F(Painterly, OilWithRadiusOneKeepsTheAdjustedPicture) {
    ASSERT_EQ(KXIL_Oilify(1, 1.0, 0), KXIL_OK);
    // Result 7 is there to read only because KXIL_Oilify made the composite itself. With radius 1
    // the painting step changes nothing, so just the HLS adjustment remains.
    const cv::Mat expected = AdjustHls8(R(7), 0, 0, 0.1);
    EXPECT_TRUE(Same(R(9), expected));
    ASSERT_EQ(KXIL_Oilify(5, 2.0, 0), KXIL_OK);
    // The floor is uniform: the dominant value of any window there is the floor's.
    EXPECT_EQ(R(9).at<cv::Vec3b>(0, 0), expected.at<cv::Vec3b>(0, 0));
}

TEST_F(Painterly, WholeIllustrationSession) {
    ASSERT_EQ(KXIL_AddImage(3, "b.bmp"), KXIL_OK);
    ASSERT_EQ(KXIL_SetFilterOption(1, 255), KXIL_OK);
    // The value -1 means no colour, so no paint covers the area outside the model.
    ASSERT_EQ(KXIL_SetFilterOption(2, -1), KXIL_OK);
    ASSERT_EQ(KXIL_Binalize(150, 0x00FFFFFF, 0x00303030), KXIL_OK);
    ASSERT_EQ(KXIL_DropShadow(45, 2, 1, 0x00202020), KXIL_OK);
    ASSERT_EQ(KXIL_FindContoursLine(0x00000000, 1), KXIL_OK);
    const double segs[] = {-0.5, -0.3, 0.5, -0.3, 0.5, -0.3, 0.5, 0.3};
    // The count is in points, not segments: eight numbers make four points, hence two segments.
    ASSERT_EQ(KXIL_DrawLineArrange(segs, 4, 0x00101010, 0, 1, 200, 1), KXIL_OK);
    ASSERT_EQ(KXIL_ContrastBrightness(13, 25, 1.0f, 0), KXIL_OK);
    ASSERT_EQ(KXIL_CorrectRGB(5, 0, 0), KXIL_OK);
    ASSERT_EQ(KXIL_CorrectHLS(10, 0, 0), KXIL_OK);
    ASSERT_EQ(KXIL_CompositionImg(0), KXIL_OK);
    ASSERT_EQ(KXIL_WaterColorPaint(4, 1, 1), KXIL_OK);
    ASSERT_EQ(KXIL_SaveFilteringImg("illustration.png", 0), KXIL_OK);
    ASSERT_EQ(KXIL_GetImage(8, "illustration_mask.png"), KXIL_OK);
    const cv::Mat saved = cv::imread("illustration.png");
    // PNG is lossless, so the file must match result 9 exactly.
    EXPECT_TRUE(Same(saved, R(9)));
    EXPECT_FALSE(Same(saved, Rendering()));
    EXPECT_EQ(cv::imread("illustration_mask.png").size(), cv::Size(33, 25));
    // TearDown ends the session a second time, so KXIL_EndFiltering has to accept a session that
    // is already closed.
    ASSERT_EQ(KXIL_EndFiltering(), KXIL_OK);
    EXPECT_TRUE(Tables().source.empty() && Tables().result.empty());
}
