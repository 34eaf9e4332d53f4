/*
 * Turns the output choices into a picture size in pixels. ChangeSizeByPixel fills width_ and
 * height_ from a preset, or the setters take a typed size, and CalcPixels then uses either that
 * size or a paper sheet less its margins to set pixelX_ and pixelY_. CalcPixels does not run by
 * itself, so it has to be called after a change. While fixedAspect_ is set, the setters keep the
 * ratio of persWidth_ to persHeight_. Final sizes are held between minPixel_ and maxPixel_.
 */
#include "output/OutputSize.h"

#include <qtforms/rt_convert.h>
#include <qtforms/rt_error.h>

#include <algorithm>
#include <cmath>

namespace tessaline {

namespace {
// A collapsed perspective pane would give no ratio to keep; one pixel stands in for it.
double Positive(int32_t v) {
    return v > 0 ? double(v) : 1.0;
}
int32_t Round16(double v) {
    return rt::CInt(v);
}
int32_t Round32(double v) {
    return rt::CLng(v);
}
} // namespace

void OutputSize::Init() {
    // With 1, CalcPixels takes width_ and height_; any other value makes it use the sheet.
    sizeOption_ = 1;
    sheetSize_ = 4;
    orientation_ = 1;
    sizeByPixel_ = 1;
    dpiOption_ = 0;
    width_ = 640;
    height_ = 480;
    pixelX_ = pixelY_ = 0;
    persWidth_ = 640;
    persHeight_ = 480;
    maxPixel_ = 3000;
    minPixel_ = 8;
    // Millimetres, long side first, in the order of SheetSizeString; CalcPixels swaps the sides
    // for portrait.
    sheets_ = {{{594, 420}, {515, 364}, {420, 297}, {364, 257}, {297, 210}, {257, 182}, {210, 148}}};
    dpi_ = 125;
    for (UnitClass& margin : margins_)
        margin.Setmm(0);
    sheetW_.Setmm(0);
    sheetH_.Setmm(0);
}

void OutputSize::Setwidth(int32_t v) {
    width_ = v;
    // With a 640 by 480 pane, a width of 800 gives 800 * 480 / 640 = 600. No limits are applied
    // here.
    if (fixedAspect_)
        height_ = Round16(double(v) * persHeight_ / Positive(persWidth_));
}

void OutputSize::Setheight(int32_t v) {
    height_ = v;
    if (fixedAspect_)
        width_ = Round16(double(v) * persWidth_ / Positive(persHeight_));
}

float OutputSize::MarginMM(int32_t index) const {
    if (index < 0 || index > 3)
        throw rt::Error(9);
    // Margins 0 and 1 come off the sheet's width, 2 and 3 off its height.
    return Millimetres(margins_[size_t(index)]);
}

void OutputSize::SetMarginMM(int32_t index, float mm) {
    if (index < 0 || index > 3)
        throw rt::Error(9);
    margins_[size_t(index)].Setmm(mm);
}

QString OutputSize::SizeOptionString() {
    return QStringLiteral("用紙サイズで指定/ピクセル数で指定");
}
QString OutputSize::SheetSizeString() {
    return QStringLiteral("Ａ２/Ｂ３/Ａ３/Ｂ４/Ａ４/Ｂ５/Ａ５");
}
QString OutputSize::SizeByPixelString() {
    // The position of an entry is its sizeByPixel_ value, so the order must match the cases in
    // ChangeSizeByPixel; the ninth entry, 8, reaches the default there.
    return QStringLiteral("縦横比固定で最大サイズ/パース図と同じ/パース図の50%/パース図の25%/"
                          "最大（3000x3000）/大（1024×768）/中（800×600）/小（640×480）/数値指定...");
}
QString OutputSize::DPIString() {
    return QStringLiteral("標準/低品位/高品位/数値指定...");
}

int32_t OutputSize::GetDPIValue(int32_t option) {
    switch (option) {
    case 1: return 72;
    case 2: return 200;
    default: return 125;
    }
}

void OutputSize::CalcPixels() {
    double w = 0, h = 0;
    if (sizeOption_ == 1) {
        pixelX_ = width_;
        pixelY_ = height_;
    } else {
        const auto& sheet = sheets_[size_t(std::clamp(sheetSize_, 0, 6))];
        const bool portrait = orientation_ == 1;
        w = portrait ? sheet[1] : sheet[0];
        h = portrait ? sheet[0] : sheet[1];
        // A 297 by 210 sheet in portrait at 125 dpi without margins gives 210 * 125 / 25.4, about
        // 1033 pixels across. Margins wider than the sheet give a negative size, which the limits
        // below raise to minPixel_.
        pixelX_ = Round16((w - MarginMM(0) - MarginMM(1)) * dpi_ / 25.4);
        pixelY_ = Round16((h - MarginMM(2) - MarginMM(3)) * dpi_ / 25.4);
    }
    // The longer side becomes maxPixel_ and the other shrinks in proportion: with a limit of 3000,
    // 4000 by 2000 becomes 3000 by 1500.
    if (pixelX_ > maxPixel_ || pixelY_ > maxPixel_) {
        if (pixelY_ < pixelX_) {
            pixelY_ = Round32(double(pixelY_) * maxPixel_ / pixelX_);
            pixelX_ = maxPixel_;
        } else {
            pixelX_ = Round32(double(pixelX_) * maxPixel_ / pixelY_);
            pixelY_ = maxPixel_;
        }
    }
    // Scaling can push the short side under the minimum: 6000 by 10 becomes 3000 by 5, then 3000
    // by 8.
    pixelX_ = std::min(std::max(pixelX_, minPixel_), maxPixel_);
    pixelY_ = std::min(std::max(pixelY_, minPixel_), maxPixel_);
    // When the size is given in pixels, w and h are still 0, so the sheet is recorded as 0 by 0
    // mm.
    sheetW_.Setmm(float(w));
    sheetH_.Setmm(float(h));
}

void OutputSize::ChangeSizeByPixel() {
    const double pw = Positive(persWidth_), ph = Positive(persHeight_);
    switch (sizeByPixel_) {
    case 0:
        // The longer pane side gets maxPixel_: an 800 by 600 pane gives 3000 by 2250.
        if (persHeight_ < persWidth_) {
            width_ = maxPixel_;
            height_ = Round32(ph * maxPixel_ / pw);
        } else {
            width_ = Round32(pw * maxPixel_ / ph);
            height_ = maxPixel_;
        }
        fixedAspect_ = true;
        break;
    case 1:
        width_ = persWidth_;
        height_ = persHeight_;
        fixedAspect_ = true;
        break;
    case 2:
        width_ = Round32(persWidth_ / 2.0);
        height_ = Round32(persHeight_ / 2.0);
        fixedAspect_ = true;
        break;
    case 3:
        width_ = Round32(persWidth_ / 4.0);
        height_ = Round32(persHeight_ / 4.0);
        fixedAspect_ = true;
        break;
    case 4:
        width_ = height_ = maxPixel_;
        fixedAspect_ = false;
        break;
    case 5:
        width_ = 1024;
        height_ = 768;
        fixedAspect_ = false;
        break;
    case 6:
        width_ = 800;
        height_ = 600;
        fixedAspect_ = false;
        break;
    case 7:
        width_ = 640;
        height_ = 480;
        fixedAspect_ = false;
        break;
    default:
        // The typed size stays as it is, held to the limits as every preset's is.
        break;
    }
    width_ = std::min(std::max(width_, minPixel_), maxPixel_);
    height_ = std::min(std::max(height_, minPixel_), maxPixel_);
}

} // namespace tessaline
