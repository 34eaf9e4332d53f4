#include "render_sizes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace rendrix {

int ClampSide(int value) { return std::clamp(value, kMinPictureSide, kMaxPictureSide); }

std::pair<int, int> ComputePictureSize(int sizing, int width, int height, const PaperLayout& p) {
    int w = width, h = height;
    if (sizing == sizingPaper) {
        const int paper = std::clamp(p.paper, 0, 6);
        const double usableW = kPaperSizes[paper][0] - p.right - p.left;
        const double usableH = kPaperSizes[paper][1] - p.bottom - p.top;
        w = int(p.resolution * usableW / 25.4);
        h = int(p.resolution * usableH / 25.4);
        if (p.portrait)
            std::swap(w, h);
        if (w > kMaxPictureSide || h > kMaxPictureSide) {
            if (w >= h) {
                h = int(int64_t(h) * kMaxPictureSide / w);
                w = kMaxPictureSide;
            } else {
                w = int(int64_t(w) * kMaxPictureSide / h);
                h = kMaxPictureSide;
            }
        }
    }
    return {ClampSide(w), ClampSide(h)};
}

std::pair<int, int> PixelSizeForEntry(int entry, int pw, int ph, std::pair<int, int> current,
                                      bool& sameRatio) {
    auto [w, h] = current;
    bool ratio = true;
    switch (entry) {
    case 0:
        if (ph < pw)
            w = kMaxPictureSide, h = pw ? ph * kMaxPictureSide / pw : 0;
        else
            w = ph ? pw * kMaxPictureSide / ph : 0, h = kMaxPictureSide;
        break;
    case 1: w = pw, h = ph; break;
    case 2: w = pw / 2, h = ph / 2; break;
    case 3: w = pw / 4, h = ph / 4; break;
    case 4: w = 10000, h = 10000, ratio = false; break;
    case 5: w = 1024, h = 768, ratio = false; break;
    case 6: w = 800, h = 600, ratio = false; break;
    case 7: w = 640, h = 480, ratio = false; break;
    default: ratio = sameRatio; break;
    }
    sameRatio = ratio;
    return {ClampSide(w), ClampSide(h)};
}

std::pair<int, int> PerspectiveInUnit(int unit, int width, int height, int resolution) {
    auto convert = [&](int value) {
        double factor = 0;
        switch (unit) {
        case 1: factor = 2.54; break;
        case 2: factor = 25.4; break;
        case 3: factor = 1.0; break;
        default: return value;
        }
        char text[64];
        std::snprintf(text, sizeof text, "%.1f", double(value) / (resolution ? resolution : 1) * factor);
        return int(std::atof(text));
    };
    return {ClampSide(convert(width)), ClampSide(convert(height))};
}

} // namespace rendrix
