// The handle API: tables, image operations and the named effects.
#include "image_obj.h"
#include "pictofx/pictofx.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace davuz::imgfx;

namespace {

// Deletes every image and effect a test made, so each test starts at slot 0.
class ImgFx : public ::testing::Test {
protected:
    // A handle may be listed twice: the first test frees slot 1 and fills it again, so 0x01000001
    // is in the list two times and the second delete finds the slot vacant.
    void TearDown() override {
        for (ImgFxHandle h : images)
            ImgFxDeleteImage(h);
        for (ImgFxHandle h : effects)
            ImgFxDeleteEffect(h);
        // Also catches leaks: a test that calls ImgFxCreateImage directly must delete the image
        // itself or add the handle to the list, or the count stays above 0.
        ASSERT_EQ(ImageTable().count(), 0u);
        ASSERT_EQ(EffectTable().count(), 0u);
    }
    // The handle is listed for TearDown even when creation fails. The default colour is opaque
    // black.
    ImgFxHandle Create(int w, int h, uint32_t argb = 0xFF000000) {
        ImgFxHandle i = ImgFxCreateImage(w, h, argb, 0, 0);
        images.push_back(i);
        return i;
    }
    ImgFxHandle Effect(const char* name) {
        ImgFxHandle e = ImgFxCreateEffect(name);
        effects.push_back(e);
        return e;
    }
    // Gives the matrix inside the table, not a copy, so tests can set pixels through it. The
    // lookup result is dereferenced unchecked, so h must be a live image handle.
    static cv::Mat& Colour(ImgFxHandle h) { return ImageTable().Lookup(h, kImageTag)->colour; }
    std::vector<ImgFxHandle> images, effects;
};

// Takes x before y, while at() wants the row first. The matrix must hold three float channels.
cv::Vec3f Px(const cv::Mat& m, int x, int y) {
    return m.at<cv::Vec3f>(y, x);
}

} // namespace

// A handle is the kind tag in the top byte plus the slot number: 0x01000002 is the image in slot
// 2, 0x02000000 the effect in slot 0.
TEST_F(ImgFx, HandlesCarryTheKindTagAndReuseSlots) {
    // Created without the fixture's helper, since it is deleted right away to empty the table.
    ImgFxHandle a = ImgFxCreateImage(2, 2, 0, 0, 0);
    EXPECT_EQ(a, 0x01000000u);
    ImgFxDeleteImage(a);
    EXPECT_EQ(Create(2, 2), 0x01000000u) << "the table restarts at 0 when emptied";
    ImgFxHandle b = Create(2, 2), c = Create(2, 2);
    EXPECT_EQ(b, 0x01000001u);
    EXPECT_EQ(c, 0x01000002u);
    ImgFxDeleteImage(b);
    // The old value of b now names this new image, so a handle kept after deletion can reach a
    // different object.
    EXPECT_EQ(Create(1, 1), 0x01000001u) << "the middle slot is reused";

    EXPECT_EQ(ImgFxDeleteImage(0x02000000u), 0u) << "an effect handle deletes nothing";
    // 16 is the full size of the structure, four fields of 4 bytes.
    ImgFxImageInfo info{16, 0, 0, 7};
    EXPECT_EQ(ImgFxGetImageInfo(0x01000000u, &info), IMGFX_OK);
    EXPECT_EQ(Effect("clamp"), 0x02000000u);
    // The slot number 0 is valid in both tables, so it is the tag alone that makes these two calls
    // fail.
    EXPECT_EQ(ImgFxGetImageInfo(0x02000000u, &info), IMGFX_E_HANDLE);
    EXPECT_EQ(ImgFxResetEffect(0x01000000u), IMGFX_E_HANDLE);
    // Here the tag is right but slot 9 was never filled; the next line has neither tag nor slot.
    EXPECT_EQ(ImgFxGetImageInfo(0x01000009u, &info), IMGFX_E_HANDLE);
    EXPECT_EQ(ImgFxGetImageInfo(0, &info), IMGFX_E_HANDLE);
    EXPECT_EQ(ImgFxCreateEffect("no such effect"), 0u);
    EXPECT_EQ(ImgFxCreateEffect(nullptr), 0u);
}

TEST_F(ImgFx, CreateInfoAndResize) {
    // 0xAARRGGBB bytes: channel 0 from bits 16-23, so 0x00BBGGRR gives blue first.
    ImgFxHandle i = Create(3, 2, 0x80FF4000);
    // Bytes FF, 40 and 00 land in channels 0, 1 and 2 as 1, 64/255 and 0. The top byte 80 goes to
    // the separate alpha plane as 128/255.
    cv::Vec3f p = Px(Colour(i), 2, 1);
    EXPECT_FLOAT_EQ(p[0], 1.0f);
    EXPECT_FLOAT_EQ(p[1], 64 / 255.0f);
    EXPECT_FLOAT_EQ(p[2], 0.0f);
    EXPECT_FLOAT_EQ(ImageTable().Lookup(i, kImageTag)->alpha.at<float>(0, 0), 128 / 255.0f);

    // The caller states its buffer size in the first field. With 8 there is room for size and
    // width, so the -1 given for the height has to survive.
    ImgFxImageInfo info{8, -1, -1, 99};
    ASSERT_EQ(ImgFxGetImageInfo(i, &info), IMGFX_OK);
    EXPECT_EQ(info.size, 8u);
    EXPECT_EQ(info.width, 3);
    EXPECT_EQ(info.height, -1) << "only the first 8 bytes are written";
    EXPECT_EQ(ImgFxGetImageInfo(i, nullptr), IMGFX_E_ARGUMENT);

    // The destination starts at 1 x 1 to show that it takes the requested size, not its own.
    ImgFxHandle small = Create(1, 1);
    ASSERT_EQ(ImgFxResizeImage(small, i, 6, 4, 0), IMGFX_OK);
    EXPECT_EQ(Colour(small).size(), cv::Size(6, 4));
    // Source and destination are the same image here. One zero side empties it, so the height
    // reads 0 as well although 4 was asked for.
    ASSERT_EQ(ImgFxResizeImage(small, small, 0, 4, 0), IMGFX_OK);
    info = {16, 0, 0, 0};
    ImgFxGetImageInfo(small, &info);
    EXPECT_EQ(info.width, 0);
    EXPECT_EQ(info.height, 0);
    EXPECT_TRUE(Colour(small).empty());
    EXPECT_NE(Create(0, 5), 0u) << "an empty image is still registered";
}

TEST_F(ImgFx, CopyModesAndRegions) {
    // The destination is 64/255 grey and the source 32/255, so the difference stays positive and
    // each mode gives a distinct value.
    ImgFxHandle dst = Create(4, 4, 0xFF404040);
    ImgFxHandle src = Create(2, 2, 0x00202020);
    // A plain matrix copy would share its pixels with the image and change along with it, hence
    // the clone.
    const cv::Mat before = Colour(dst).clone();
    EXPECT_EQ(ImgFxCopyImage(dst, nullptr, src, nullptr, 4), IMGFX_E_ARGUMENT);
    EXPECT_EQ(cv::norm(Colour(dst), before, cv::NORM_INF), 0) << "refused mode changes nothing";
    EXPECT_EQ(ImgFxCopyImage(dst, nullptr, 0x02000000u, nullptr, 0), IMGFX_E_HANDLE);

    const float d = 0x40 / 255.0f, s = 0x20 / 255.0f;
    struct Case {
        int mode;
        float expected;
    };
    // Modes 0 to 3 replace, add, subtract and multiply. Mode 5 blends by the source alpha, which
    // is 0 for this source, so the destination stays as it was.
    const Case cases[] = {{0, s}, {1, d + s}, {2, d - s}, {3, d * s}, {5, d}};
    // The far edge is exclusive: the corners 3 and 1 cover pixels 1 and 2 on each axis, which
    // matches the 2 x 2 source without scaling.
    const int32_t region[4] = {3, 3, 1, 1}; // corners in any order
    for (const Case& c : cases) {
        // Each mode starts from the same pixels; without this the results would build on each
        // other.
        before.copyTo(Colour(dst));
        ASSERT_EQ(ImgFxCopyImage(dst, region, src, nullptr, c.mode), IMGFX_OK) << c.mode;
        EXPECT_NEAR(Px(Colour(dst), 1, 1)[0], c.expected, 1e-6) << c.mode;
        EXPECT_NEAR(Px(Colour(dst), 2, 2)[1], c.expected, 1e-6) << c.mode;
        EXPECT_NEAR(Px(Colour(dst), 0, 0)[0], d, 1e-6) << "outside the region";
        EXPECT_NEAR(Px(Colour(dst), 3, 3)[0], d, 1e-6) << "outside the region";
    }
    // Source alpha 1.0 blends the source in fully.
    ImgFxHandle opaque = Create(2, 2, 0xFF202020);
    ASSERT_EQ(ImgFxCopyImage(dst, region, opaque, nullptr, 5), IMGFX_OK);
    EXPECT_NEAR(Px(Colour(dst), 1, 1)[0], s, 1e-6);
    // A destination region half outside keeps the part inside, the source cut in proportion.
    const int32_t half[4] = {2, 0, 6, 4};
    // Columns hold 0, 0.1, 0.2 and 0.3, so a result tells which source column it came from.
    ImgFxHandle ramp = Create(4, 4);
    for (int x = 0; x < 4; ++x)
        Colour(ramp).col(x).setTo(cv::Scalar::all(x / 10.0));
    before.copyTo(Colour(dst));
    ASSERT_EQ(ImgFxCopyImage(dst, half, ramp, nullptr, 0), IMGFX_OK);
    // The region spans x 2 to 6 and only its left half is on the image, so only source columns 0
    // and 1 are used: 0 lands at x 2 and 0.1 at x 3. Squeezing the whole ramp in would give other
    // values.
    EXPECT_NEAR(Px(Colour(dst), 2, 0)[0], 0.0, 1e-6);
    EXPECT_NEAR(Px(Colour(dst), 3, 0)[0], 0.1, 1e-6);
    // With no pixel inside the image the call is refused, unlike the half-covered region above.
    const int32_t outside[4] = {10, 10, 20, 20};
    EXPECT_EQ(ImgFxCopyImage(dst, outside, src, nullptr, 0), IMGFX_E_ARGUMENT);
}

TEST_F(ImgFx, FillBlendAndDraw) {
    ImgFxHandle img = Create(4, 4);
    const int32_t outside[4] = {5, 5, 9, 9};
    EXPECT_EQ(ImgFxFillImage(img, outside, 0, 0x0000FF, 0), IMGFX_E_ARGUMENT);
    // Clipped to the image, this leaves pixels 0 and 1 on each axis, so (1, 1) is filled and (2,
    // 2) is not.
    const int32_t corner[4] = {-2, -2, 2, 2};
    ASSERT_EQ(ImgFxFillImage(img, corner, 0, 0x0000FF, 0), IMGFX_OK); // red
    EXPECT_EQ(Px(Colour(img), 1, 1), cv::Vec3f(0, 0, 1));
    EXPECT_EQ(Px(Colour(img), 2, 2), cv::Vec3f(0, 0, 0));
    // Through a mask of half strength: value halfway to the colour.
    ImgFxHandle mask = Create(2, 2, 0x00808080);
    const float m = 0x80 / 255.0f;
    // The 2 x 2 mask acts on the whole 4 x 4 image. Pixel (3, 3) was black and gets blue m, about
    // 0.502; pixel (0, 0) was red and keeps 1 - m of it.
    ASSERT_EQ(ImgFxFillImage(img, nullptr, mask, 0xFF0000, 0), IMGFX_OK); // blue
    EXPECT_NEAR(Px(Colour(img), 3, 3)[0], m, 1e-6);
    EXPECT_NEAR(Px(Colour(img), 0, 0)[2], 1 - m, 1e-6);

    ImgFxHandle a = Create(2, 2, 0x00000000), b = Create(2, 2, 0x00FFFFFF);
    ImgFxHandle w = Create(2, 2, 0x00404040);
    ASSERT_EQ(ImgFxBlendImage(a, b, w, 0), IMGFX_OK);
    // The third image is the weight of the second: black moves 0x40/255, about 0.251, of the way
    // to white.
    EXPECT_NEAR(Px(Colour(a), 0, 0)[1], 0x40 / 255.0f, 1e-5);
    EXPECT_EQ(ImgFxBlendImage(a, img, w, 0), IMGFX_E_ARGUMENT) << "sizes differ";

    const int32_t p1[2] = {0, 0}, p2[2] = {8, 8};
    // With 9 pixels a side, the corners 0 and 8 put the centre exactly on pixel 4.
    ImgFxHandle canvas = Create(9, 9);
    EXPECT_EQ(ImgFxDrawShape(canvas, 0, nullptr, nullptr, 0, 1, 0), IMGFX_E_ARGUMENT);
    // Shape 0 is accepted but draws nothing, whereas shape 4 below is refused.
    EXPECT_EQ(ImgFxDrawShape(canvas, 0, p1, p2, 0xFFFFFF, 1, 0), IMGFX_OK);
    // countNonZero takes a single channel, so the three channels are laid out as one first.
    EXPECT_EQ(cv::countNonZero(Colour(canvas).reshape(1)), 0);
    EXPECT_EQ(ImgFxDrawShape(canvas, 4, p1, p2, 0xFFFFFF, 1, 0), IMGFX_E_ARGUMENT);
    // Filled ellipse; the colour's bytes 8-15 go to channel 0, 16-23 to channel 1.
    ASSERT_EQ(ImgFxDrawShape(canvas, 3, p1, p2, 0x00AA5511, -1, 0), IMGFX_OK);
    EXPECT_NEAR(Px(Colour(canvas), 4, 4)[0], 0x55 / 255.0, 1e-6);
    EXPECT_NEAR(Px(Colour(canvas), 4, 4)[1], 0xAA / 255.0, 1e-6);
    EXPECT_NEAR(Px(Colour(canvas), 4, 4)[2], 0x11 / 255.0, 1e-6);
    EXPECT_EQ(Px(Colour(canvas), 0, 0), cv::Vec3f(0, 0, 0)) << "the corner is outside";
}

TEST_F(ImgFx, LoadAndSave) {
    // The colour bytes are whole 8-bit steps and PNG is lossless, so the values must come back
    // almost exactly. The alpha byte is 0 on purpose for the check after loading.
    ImgFxHandle img = Create(3, 2, 0x00336699);
    ASSERT_EQ(ImgFxSaveImage("out.png", img, 0, 0), IMGFX_OK);
    EXPECT_EQ(ImgFxSaveImage(nullptr, img, 0, 0), IMGFX_E_FAIL);
    EXPECT_EQ(ImgFxSaveImage("out.png", 0x02000000u, 0, 0), IMGFX_E_HANDLE);
    EXPECT_EQ(ImgFxSaveImage("no/such/dir/out.png", img, 0, 0), IMGFX_E_FAIL);
    ImgFxHandle back = ImgFxLoadImage("out.png", 7, 0);
    images.push_back(back);
    ASSERT_NE(back, 0u);
    EXPECT_EQ(ImageTable().Lookup(back, kImageTag)->user, 7u);
    EXPECT_NEAR(Px(Colour(back), 1, 1)[0], 0x33 / 255.0, 1e-6);
    EXPECT_NEAR(Px(Colour(back), 1, 1)[2], 0x99 / 255.0, 1e-6);
    // The saved image had alpha 0, yet the loaded one is fully opaque: alpha does not make the
    // round trip with these arguments.
    EXPECT_FLOAT_EQ(ImageTable().Lookup(back, kImageTag)->alpha.at<float>(0, 0), 1.0f);
    EXPECT_EQ(ImgFxLoadImage("missing.png", 0, 0), 0u);
    EXPECT_EQ(ImgFxLoadImage(nullptr, 0, 0), 0u);
}

TEST_F(ImgFx, EffectParameters) {
    ImgFxHandle e = Effect("GaussianBlur");
    ASSERT_NE(e, 0u);
    // Starts at a value that is not the default, so the check below proves the call wrote to it.
    double v = -1;
    ASSERT_EQ(ImgFxGetEffectParam(e, "aperture", &v), IMGFX_OK);
    EXPECT_EQ(v, 1.0);
    // A null pointer is allowed for the value, which lets a caller ask only whether the parameter
    // exists.
    EXPECT_EQ(ImgFxGetEffectParam(e, "aperture", nullptr), IMGFX_OK);
    // Parameter names are case-sensitive. Effect names are not: "GaussianBlur" here and
    // "gaussianblur" in the next test both work.
    EXPECT_EQ(ImgFxGetEffectParam(e, "Aperture", nullptr), IMGFX_E_PARAMETER);
    ImgFxHandle bin = Effect("binalize");
    EXPECT_EQ(ImgFxSetEffectParam(bin, "Threshold", 0.3), IMGFX_E_PARAMETER);
    EXPECT_EQ(ImgFxSetEffectParam(bin, "threshold", 7.0), IMGFX_OK) << "no range check";
    ImgFxHandle ex = Effect("explosion");
    ASSERT_EQ(ImgFxSetEffectParam(ex, "range", 5), IMGFX_OK);
    // Reset must bring range back from 5 to its default 0.
    ASSERT_EQ(ImgFxResetEffect(ex), IMGFX_OK);
    ImgFxGetEffectParam(ex, "range", &v);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(ImgFxSetEffectParam(0x01000000u, "range", 1), IMGFX_E_HANDLE);
    EXPECT_EQ(ImgFxFuncVA(1, 2), 0u);
    EXPECT_EQ(ImgFxFuncV8(1, 2, 3, 4, 5, 6, 7, 8), 0u);
}

TEST_F(ImgFx, EffectResults) {
    // Three pixels cover the cases: values at and just above 0.5, an even grey, and a saturated
    // colour with high and low channels.
    ImgFxHandle src = Create(3, 1);
    Colour(src).at<cv::Vec3f>(0, 0) = {0.5f, 0.51f, 0.2f};
    Colour(src).at<cv::Vec3f>(0, 1) = {0.3f, 0.3f, 0.3f};
    Colour(src).at<cv::Vec3f>(0, 2) = {0.9f, 0.1f, 0.6f};
    ImgFxHandle dst = Create(3, 1);
    // A new effect is made per call, so parameters from one check never reach the next. The source
    // is only read, and the destination is overwritten each time.
    auto apply = [&](const char* name, std::initializer_list<std::pair<const char*, double>> ps,
                     uint32_t flags = 0) {
        ImgFxHandle e = Effect(name);
        for (auto [n, v] : ps)
            EXPECT_EQ(ImgFxSetEffectParam(e, n, v), IMGFX_OK) << n;
        return ImgFxApplyEffect(dst, src, e, flags);
    };
    ASSERT_EQ(apply("binalize", {}), IMGFX_OK);
    // The comparison is strict: a value must lie above the threshold to become 1.
    EXPECT_EQ(Px(Colour(dst), 0, 0), cv::Vec3f(0, 1, 0)) << "0.5 goes to 0, 0.51 to 1";

    // Equal bounds leave no range, so every channel ends at 0.3 whatever it held.
    ASSERT_EQ(apply("scaling", {{"min", 0.3}, {"max", 0.3}}), IMGFX_OK);
    EXPECT_EQ(cv::norm(Colour(dst), cv::Mat(1, 3, CV_32FC3, cv::Scalar::all(0.3)), cv::NORM_INF),
              0);
    ASSERT_EQ(apply("scaling", {{"min", 0.5}, {"max", 1.0}}), IMGFX_OK);
    // Scaling maps 0 to 1 onto min to max: 0.5 + 0.3 * 0.5 = 0.65.
    EXPECT_NEAR(Px(Colour(dst), 1, 0)[0], 0.65, 1e-6);
    EXPECT_EQ(apply("scaling", {{"min", NAN}}), IMGFX_E_FAIL);

    ASSERT_EQ(apply("clamp", {{"min", 0.25}, {"max", 0.55}}), IMGFX_OK);
    // From 0.9, 0.1 and 0.6, the outer two are cut to the upper bound and the middle one is raised
    // to the lower.
    EXPECT_EQ(Px(Colour(dst), 2, 0), cv::Vec3f(0.55f, 0.25f, 0.55f));

    ASSERT_EQ(apply("bcadjust", {{"delta_b", 0.2}, {"delta_c", 1.0}}), IMGFX_OK);
    // 0.3 + 0.2 = 0.5 stays at the middle; 0.9 + 0.2 clamps to 1 then 2 * 0.5 + 0.5 clamps to 1.
    EXPECT_NEAR(Px(Colour(dst), 1, 0)[0], 0.5, 1e-6);
    EXPECT_NEAR(Px(Colour(dst), 2, 0)[0], 1.0, 1e-6);

    ASSERT_EQ(apply("grayscale", {}), IMGFX_OK);
    cv::Vec3f g = Px(Colour(dst), 1, 0);
    // An even grey must keep its value, which holds only if the channel weights add up to 1.
    EXPECT_NEAR(g[0], 0.3, 1e-6);
    EXPECT_EQ(g[0], g[2]);

    ASSERT_EQ(apply("hlsadjust", {{"delta_h", 360}}), IMGFX_OK);
    EXPECT_NEAR(cv::norm(Colour(dst), Colour(src), cv::NORM_INF), 0, 1e-5) << "a full turn";
    ASSERT_EQ(apply("hlsadjust", {{"delta_s", -1}}), IMGFX_OK);
    g = Px(Colour(dst), 2, 0);
    EXPECT_NEAR(g[0], g[1], 1e-5) << "saturation -1 makes grey";

    ASSERT_EQ(apply("boxblur", {}), IMGFX_OK);
    EXPECT_EQ(cv::norm(Colour(dst), Colour(src), cv::NORM_INF), 0) << "aperture 1 copies";
    ASSERT_EQ(apply("explosion", {}), IMGFX_OK);
    EXPECT_EQ(cv::norm(Colour(dst), Colour(src), cv::NORM_INF), 0) << "range 0 copies";
    EXPECT_EQ(apply("dither", {{"method", 3}}), IMGFX_E_FAIL);
    ASSERT_EQ(apply("dither", {}), IMGFX_OK);
    // The opposite of binalize, where the same 0.5 goes to 0.
    EXPECT_EQ(Px(Colour(dst), 0, 0)[0], 1.0f) << "a value equal to the threshold becomes 1";
    EXPECT_EQ(apply("gaussianblur", {{"aperture", 2}}), IMGFX_E_FAIL) << "even kernel";
    EXPECT_EQ(apply("gaussianblur", {{"aperture", 4}}), IMGFX_OK);
    EXPECT_EQ(apply("medianblur", {{"aperture", 12}}), IMGFX_E_FAIL);
    ASSERT_EQ(apply("edgedetect", {}), IMGFX_OK);

    // The clamp flag limits the result to 0..1.
    ASSERT_EQ(apply("scaling", {{"min", -0.5}, {"max", 2.0}}, 1), IMGFX_OK);
    // Without the flag both limits would be passed: 0.1 maps to -0.5 + 0.1 * 2.5 = -0.25 and 0.9
    // to 1.75.
    double lo, hi;
    cv::minMaxLoc(Colour(dst).reshape(1), &lo, &hi);
    EXPECT_GE(lo, 0.0);
    EXPECT_LE(hi, 1.0);
    // The tag is that of an effect, but slot 0x55 is beyond those this test has filled.
    EXPECT_EQ(ImgFxApplyEffect(dst, src, 0x02000055u, 0), IMGFX_E_HANDLE);
}
