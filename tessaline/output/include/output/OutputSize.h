// OutputSize: how the arranged picture's size is chosen (a paper sheet at a resolution, or
// pixels directly) and the pixel size it comes to, with the caption lists of the size controls.
#pragma once

#include "shell/UnitClass.h"

#include <QString>

#include <array>
#include <cstdint>

namespace tessaline {

// Keeps the size choices, the pixel and paper sizes, the margins and the limits together as one
// set of values. The inline setters only store what they are given: they check no range and
// recalculate nothing, so PixelX and PixelY still give the earlier result after such a change.
// Those two have no setter and change only through the class's own code.
class OutputSize {
public:
    static constexpr QChar Delimiter = u'/';
    static constexpr int32_t kDPIFixedMax = 600;

    // The member initialisers below take effect before Init runs, so a value Init assigns replaces
    // them. On a later call of Init, a member it does not assign keeps its current value instead
    // of returning to its initialiser.
    OutputSize() { Init(); }
    void Init();

    int32_t SizeOption() const { return sizeOption_; }
    void SetSizeOption(int32_t v) { sizeOption_ = v; }
    int32_t SheetSize() const { return sheetSize_; }
    void SetSheetSize(int32_t v) { sheetSize_ = v; }
    int32_t Orientation() const { return orientation_; }
    void SetOrientation(int32_t v) { orientation_ = v; }
    int32_t SizeByPixel() const { return sizeByPixel_; }
    void SetSizeByPixel(int32_t v) { sizeByPixel_ = v; }
    int32_t DPIOption() const { return dpiOption_; }
    void SetDPIOption(int32_t v) { dpiOption_ = v; }
    bool FixedAspectRatio() const { return fixedAspect_; }
    void SetFixedAspectRatio(bool v) { fixedAspect_ = v; }
    int32_t PersWidth() const { return persWidth_; }
    void SetPersWidth(int32_t v) { persWidth_ = v; }
    int32_t PersHeight() const { return persHeight_; }
    void SetPersHeight(int32_t v) { persHeight_ = v; }
    int32_t MaxPixelSize() const { return maxPixel_; }
    void SetMaxPixelSize(int32_t v) { maxPixel_ = v; }
    int32_t MinPixelSize() const { return minPixel_; }
    void SetMinPixelSize(int32_t v) { minPixel_ = v; }
    int32_t DPI() const { return dpi_; }
    void SetDPI(int32_t v) { dpi_ = v; }
    int32_t width() const { return width_; }
    void Setwidth(int32_t v);
    int32_t height() const { return height_; }
    void Setheight(int32_t v);
    int32_t PixelX() const { return pixelX_; }
    int32_t PixelY() const { return pixelY_; }
    float SheetWidthMM() const { return Millimetres(sheetW_); }
    float SheetHeightMM() const { return Millimetres(sheetH_); }
    int32_t DPIFixedMax() const { return kDPIFixedMax; }
    // index 0 to 3; another index is run-time error 9.
    float MarginMM(int32_t index) const;
    // margins_ has four elements, so index must be 0 to 3 here too.
    void SetMarginMM(int32_t index, float mm);

    static QString SizeOptionString();
    static QString SheetSizeString();
    static QString SizeByPixelString();
    static QString DPIString();

    // Static, so the answer comes from the option passed in, not from an object's dpiOption_ or
    // dpi_.
    static int32_t GetDPIValue(int32_t option);
    void CalcPixels();
    void ChangeSizeByPixel();

private:
    int32_t sizeOption_ = 1, sheetSize_ = 4, orientation_ = 1, sizeByPixel_ = 1, dpiOption_ = 0;
    int32_t dpi_ = 125, width_ = 640, height_ = 480, pixelX_ = 0, pixelY_ = 0;
    // The perspective size starts equal to width_ and height_, 640 by 480, a ratio of 4 to 3.
    int32_t persWidth_ = 640, persHeight_ = 480, maxPixel_ = 3000, minPixel_ = 8;
    bool fixedAspect_ = false;
    // The margins and the sheet's extents are lengths, set and read in millimetres.
    static float Millimetres(UnitClass length) { return length.mm(); }
    std::array<UnitClass, 4> margins_{};
    UnitClass sheetW_, sheetH_;
    // Seven rows of two whole numbers, all 0 until filled; valid rows are 0 to 6, and operator[]
    // does not check them.
    std::array<std::array<int32_t, 2>, 7> sheets_{};
};

} // namespace tessaline
