// The output size: sheets at a resolution with margins and the cap, pixel presets from the
// pane's size (a collapsed pane included), and the aspect lock of the width and height setters.
#include "output/OutputSize.h"

#include <qtforms/rt_error.h>

#include <gtest/gtest.h>

#include <QStringList>

using tessaline::OutputSize;

namespace {

TEST(OutputSize, SheetsAndPixelsComeToTheseSizes) {
    struct Case {
        const char* what;
        int32_t option, sheet, orientation, dpi;
        float margins[4];
        int32_t width, height;
        int32_t x, y;
        float sheetW, sheetH;
    } cases[] = {
        {"defaults, by pixels", 1, 4, 1, 125, {}, 640, 480, 640, 480, 0, 0},
        {"A4 portrait 125 dpi", 0, 4, 1, 125, {}, 0, 0, 1033, 1462, 210, 297},
        {"A4 landscape 125 dpi", 0, 4, 0, 125, {}, 0, 0, 1462, 1033, 297, 210},
        {"A2 landscape 200 dpi, capped", 0, 0, 0, 200, {}, 0, 0, 3000, 2121, 594, 420},
        {"A5 portrait 72 dpi with margins", 0, 6, 1, 72, {10, 10, 20, 20}, 0, 0, 363, 482, 148, 210},
        {"margins beyond the sheet", 0, 4, 1, 125, {200, 20, 0, 0}, 0, 0, 8, 1462, 210, 297},
        {"square above the cap", 1, 4, 1, 125, {}, 5000, 5000, 3000, 3000, 0, 0},
        {"tiny pixels", 1, 4, 1, 125, {}, 2, 1, 8, 8, 0, 0},
    };
    for (const Case& c : cases) {
        OutputSize s;
        s.SetSizeOption(c.option);
        s.SetSheetSize(c.sheet);
        s.SetOrientation(c.orientation);
        s.SetDPI(c.dpi);
        for (int i = 0; i < 4; ++i)
            s.SetMarginMM(i, c.margins[i]);
        if (c.width) {
            s.Setwidth(c.width);
            s.Setheight(c.height);
        }
        s.CalcPixels();
        EXPECT_EQ(s.PixelX(), c.x) << c.what;
        EXPECT_EQ(s.PixelY(), c.y) << c.what;
        EXPECT_FLOAT_EQ(s.SheetWidthMM(), c.sheetW) << c.what;
        EXPECT_FLOAT_EQ(s.SheetHeightMM(), c.sheetH) << c.what;
        EXPECT_EQ(s.DPI(), c.dpi) << c.what;
    }
}

TEST(OutputSize, PixelPresetsFollowThePane) {
    struct Case {
        int32_t preset, paneW, paneH;
        int32_t width, height;
        bool locked;
        // A width typed before the preset is applied, under the lock or not.
        int32_t typedWidth = 0;
        bool lockedBefore = false;
    } cases[] = {
        {0, 800, 600, 3000, 2250, true}, {0, 600, 800, 2250, 3000, true},
        {1, 640, 480, 640, 480, true},   {2, 641, 481, 320, 240, true},
        {3, 640, 480, 160, 120, true},   {4, 640, 480, 3000, 3000, false},
        {5, 640, 480, 1024, 768, false}, {6, 640, 480, 800, 600, false},
        {7, 100, 100, 640, 480, false},  {2, 10, 10, 8, 8, true},
        // A collapsed pane: no division by zero, the smallest size.
        {0, 0, 0, 3000, 3000, true},     {1, 0, 0, 8, 8, true},
        // The typed size stays, held to the limits: the lock can carry a side past them.
        {8, 640, 480, 1234, 480, false, 1234, false},
        {8, 400, 800, 3000, 3000, true, 3000, true}, // the locked height 6000 comes to 3000
        {8, 800, 400, 10, 8, true, 10, true},        // the locked height 5 comes to 8
    };
    for (const Case& c : cases) {
        OutputSize s;
        s.SetPersWidth(c.paneW);
        s.SetPersHeight(c.paneH);
        s.SetFixedAspectRatio(c.lockedBefore);
        if (c.typedWidth)
            s.Setwidth(c.typedWidth);
        s.SetSizeByPixel(c.preset);
        s.ChangeSizeByPixel();
        EXPECT_EQ(s.width(), c.width) << c.preset << " " << c.paneW;
        EXPECT_EQ(s.height(), c.height) << c.preset << " " << c.paneW;
        EXPECT_EQ(s.FixedAspectRatio(), c.locked) << c.preset;
    }
}

TEST(OutputSize, TheLockKeepsThePanesRatio) {
    OutputSize s;
    s.SetFixedAspectRatio(true);
    s.Setwidth(1000);
    EXPECT_EQ(s.height(), 750);
    s.Setheight(300);
    EXPECT_EQ(s.width(), 400);
    s.SetFixedAspectRatio(false);
    s.Setwidth(999);
    EXPECT_EQ(s.height(), 300);
    s.SetPersWidth(0); // a collapsed pane does not divide by zero
    s.SetFixedAspectRatio(true);
    s.Setheight(10);
    EXPECT_EQ(s.width(), 0);
}

TEST(OutputSize, CaptionsResolutionsAndMarginIndexes) {
    EXPECT_EQ(OutputSize::SheetSizeString().split(OutputSize::Delimiter).size(), 7);
    EXPECT_EQ(OutputSize::SizeByPixelString().split(OutputSize::Delimiter).value(4),
              QStringLiteral("最大（3000x3000）"));
    EXPECT_EQ(OutputSize::GetDPIValue(0), 125);
    EXPECT_EQ(OutputSize::GetDPIValue(1), 72);
    EXPECT_EQ(OutputSize::GetDPIValue(2), 200);
    EXPECT_EQ(OutputSize::GetDPIValue(3), 125);
    OutputSize s;
    EXPECT_EQ(s.DPIFixedMax(), 600);
    EXPECT_THROW(s.MarginMM(4), rt::Error);
    EXPECT_THROW(s.SetMarginMM(-1, 1), rt::Error);
}

} // namespace
