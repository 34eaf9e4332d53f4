#include "colour_correction.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using rendrix::PictureBits;

struct Pixel {
    int b, g, r;
};

Pixel After(Pixel in, int bits, auto apply) {
    PictureBits p{1, 1, bits};
    std::vector<uint8_t> src(4, 0), dst(4, 0);
    src[0] = uint8_t(in.b), src[1] = uint8_t(in.g), src[2] = uint8_t(in.r);
    apply(p, src.data(), dst.data());
    return {dst[0], dst[1], dst[2]};
}

TEST(ColourCorrection, LuminanceTables) {
    const auto same = rendrix::LuminanceTable(0, 0);
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(same[c], c);
    for (int v : rendrix::LuminanceTable(255, 0))
        EXPECT_EQ(v, 255);
    for (int v : rendrix::LuminanceTable(-255, 0))
        EXPECT_EQ(v, 0);
    for (int v : rendrix::LuminanceTable(0, -127))
        EXPECT_NEAR(v, 127, 1);
    // Entries worked out by hand, each step cut to an integer.
    const struct {
        int brightness, contrast, c, v;
    } cases[] = {
        {0, 100, 99, 0},    {0, 100, 100, 0},    {0, 100, 128, 129},  {0, 100, 155, 255},
        {0, 100, 156, 255}, {0, -127, 0, 127},   {0, -127, 255, 128}, {0, -50, 200, 171},
        {100, 0, 0, 100},   {100, 0, 128, 177},  {100, 0, 255, 255},  {-100, 0, 255, 155},
        {-100, 0, 128, 77}, {-50, 50, 128, 102},
    };
    for (const auto& k : cases)
        EXPECT_EQ(rendrix::LuminanceTable(k.brightness, k.contrast)[k.c], k.v)
            << "b " << k.brightness << " k " << k.contrast << " c " << k.c;
}

TEST(ColourCorrection, BrightnessAndContrastOnPixels) {
    const struct {
        const char* name;
        Pixel in;
        int bits, brightness, contrast;
        Pixel out;
        int tolerance;
    } cases[] = {
        {"neutral keeps grey", {100, 100, 100}, 24, 0, 0, {100, 100, 100}, 1},
        {"neutral keeps colour", {30, 90, 200}, 32, 0, 0, {30, 90, 200}, 2},
        {"full brightness whitens grey", {128, 128, 128}, 24, 255, 0, {255, 255, 255}, 0},
        {"no brightness blackens grey", {128, 128, 128}, 24, -255, 0, {0, 0, 0}, 0},
        {"least contrast greys", {0, 0, 0}, 24, 0, -127, {127, 127, 127}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Pixel out = After(c.in, c.bits, [&](const PictureBits& p, const uint8_t* s, uint8_t* t) {
            rendrix::ApplyContrast(p, s, t, c.brightness, c.contrast);
        });
        EXPECT_NEAR(out.b, c.out.b, c.tolerance);
        EXPECT_NEAR(out.g, c.out.g, c.tolerance);
        EXPECT_NEAR(out.r, c.out.r, c.tolerance);
    }
}

TEST(ColourCorrection, HueLightnessSaturationOnPixels) {
    auto hls = [](Pixel in, int h, int l, int s) {
        return After(in, 24, [&](const PictureBits& p, const uint8_t* src, uint8_t* t) {
            rendrix::ApplyHueLightnessSaturation(p, src, t, h, l, s);
        });
    };
    const Pixel red = hls({0, 0, 255}, 0, 0, 0);
    EXPECT_NEAR(red.r, 255, 1);
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(red.b, 0);
    const Pixel green = hls({0, 0, 255}, 120, 0, 0);
    EXPECT_NEAR(green.g, 255, 1);
    EXPECT_EQ(green.r, 0);
    const Pixel greyToBlue = hls({128, 128, 128}, 0, 0, 50); // grey has hue 240
    EXPECT_GT(greyToBlue.b, greyToBlue.r + 50);
    EXPECT_EQ(greyToBlue.r, greyToBlue.g);
    const Pixel white = hls({10, 20, 30}, 0, 100, 0);
    EXPECT_EQ(white.r, 255);
    EXPECT_EQ(white.b, 255);
}

} // namespace
