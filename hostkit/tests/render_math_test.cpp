// The render settings' arithmetic: output sizes by paper and by pixels, the pixel-size presets
// and which method a set of details amounts to.
#include "render_dialogs.h"

#include <gtest/gtest.h>

namespace {

using namespace hostkit::render;

// Sizes are cut down to whole pixels, not rounded. A4 landscape at 125 dpi with margins of 20
// leaves 297 - 40 = 257 mm, and 257 / 25.4 * 125 = 1264.8 gives 1264; the height, 170 mm, gives
// 836.
TEST(RenderSizes, PaperPixelsAndLimits) {
    auto paper = [](int dpi, int paperSize, bool portrait, int margin = 20) {
        SizeInput in;
        in.dpi = dpi;
        in.paper = paperSize;
        in.portrait = portrait;
        in.left = in.right = in.top = in.bottom = margin;
        return in;
    };
    SizeInput pixels;
    pixels.sizing = 1;
    pixels.width = 3;
    pixels.height = 9000;
    // A2 without margins comes to about 56126 pixels across at 2400 dpi, so the longer side drops
    // to the maximum and the other follows the ratio: 10000 * 420 / 594 = 7070.
    SizeInput big = paper(2400, 0, false, 0);
    struct Case {
        const char* what;
        SizeInput in;
        int maximum;
        Size size;
    } cases[] = {
        {"A4 landscape at 125 dpi", paper(125, 4, false), 10000, {1264, 836}},
        {"A4 portrait at 125 dpi", paper(125, 4, true), 10000, {836, 1264}},
        {"A4 landscape at 72 dpi", paper(72, 4, false), 10000, {728, 481}},
        {"A2 at 2400 dpi: the longer side at the maximum", big, 10000, {10000, 7070}},
        {"the same locally", big, 5000, {5000, 3535}},
        {"pixels: small sides become 8, large ones the maximum", pixels, 5000, {8, 5000}},
        {"margins larger than the paper", paper(125, 6, false, 200), 10000, {8, 8}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeRenderSize(c.in, c.maximum), c.size) << c.what;
}

// Entry 0 fits the view's ratio into the maximum, and a fraction of the view can still hit the
// lower limit: entry 3 makes 20 × 500 into 5 × 125, and the 5 is raised to 8.
TEST(RenderSizes, PixelPresets) {
    struct Case {
        int entry;
        Size view;
        int maximum;
        Size size;
        int sameRatio;
    } cases[] = {
        {0, {1000, 500}, 5000, {5000, 2500}, 1},    {0, {500, 1000}, 5000, {2500, 5000}, 1},
        {0, {800, 800}, 10000, {10000, 10000}, 1},  {1, {1000, 500}, 5000, {1000, 500}, 1},
        {2, {1000, 500}, 5000, {500, 250}, 1},      {3, {20, 500}, 5000, {8, 125}, 1},
        {4, {1000, 500}, 10000, {10000, 10000}, 0}, {5, {1, 1}, 5000, {1024, 768}, 0},
        {6, {1, 1}, 5000, {800, 600}, 0},           {7, {1, 1}, 5000, {640, 480}, 0},
        {8, {1000, 500}, 5000, {321, 123}, 7},
    };
    for (const Case& c : cases) {
        // The 7 is neither 0 nor 1, so entry 8 shows that it leaves both the flag and the passed
        // size of 321 × 123 alone.
        int same = 7;
        EXPECT_EQ(PixelSizePreset(c.entry, c.view, c.maximum, {321, 123}, same), c.size) << c.entry;
        EXPECT_EQ(same, c.sameRatio) << c.entry;
    }
}

// For the service, 0 is the plain preset and 1 stands for details that match no preset; a single
// differing detail is enough for 1.
TEST(RenderMethods, ClassifiedBackToTheirPresets) {
    MethodSettings m;
    EXPECT_EQ(ClassifyMethod(true, m), 0);
    m.backgroundLookup = 1;
    EXPECT_EQ(ClassifyMethod(true, m), 1);
    m.backgroundLookup = 0;
    m.spotlightRadius = 0.2f;
    EXPECT_EQ(ClassifyMethod(true, m), 1);
    m.spotlightRadius = float(0.05); // the same 32-bit value as the preset's
    EXPECT_EQ(ClassifyMethod(true, m), 0);

    // The details start far from either preset, so a field that ApplyMethodPreset failed to
    // overwrite, yet ClassifyMethod compares, would show up as 1 instead of the preset's number.
    for (int preset : {2, 3}) {
        MethodSettings local;
        local.order = 1;
        local.raycast = 9;
        local.mingain = 30;
        local.textureBase = 1;
        local.antiAliasType = 3;
        local.sampling = 5;
        EXPECT_EQ(ClassifyMethod(false, local), 1);
        ApplyMethodPreset(preset, local);
        EXPECT_EQ(local.renderType, 1);
        EXPECT_EQ(ClassifyMethod(false, local), preset) << "the details of item " << preset;
    }
    MethodSettings local;
    ApplyMethodPreset(3, local);
    local.sampling = 3;
    EXPECT_EQ(ClassifyMethod(false, local), 1) << "grid average with 9 samples is no preset";
    local.antiAliasType = 2;
    local.sampling = 2;
    EXPECT_EQ(ClassifyMethod(false, local), 1);
    // The service preset also has to reset a sampling type left over from the local renderer, here
    // 3 back to 0.
    MethodSettings service;
    service.antiAliasType = 3;
    ApplyMethodPreset(0, service);
    EXPECT_EQ(service.antiAliasType, 0);
    EXPECT_EQ(service.raycast, 4);
    EXPECT_EQ(ClassifyMethod(true, service), 0);
}

} // namespace
