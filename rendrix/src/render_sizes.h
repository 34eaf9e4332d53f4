// The picture-size rules of the render settings dialog: paper sizes and margins at a resolution,
// the pixel-size entries relative to the perspective view, and the limits of both.
#pragma once

#include <utility>

namespace rendrix {

inline constexpr int kMinPictureSide = 8;
inline constexpr int kMaxPictureSide = 10000;
inline constexpr int kMinResolution = 36;
inline constexpr int kMaxResolution = 2400;

enum Sizing { sizingPaper = 0, sizingPixels = 1 };
// Ａ２, Ｂ３, Ａ３, Ｂ４, Ａ４, Ｂ５, Ａ５: long side, short side in millimetres.
inline constexpr int kPaperSizes[7][2] = {{594, 420}, {515, 364}, {420, 297}, {364, 257},
                                          {297, 210}, {257, 182}, {210, 148}};
inline constexpr int kPixelSizeCustom = 8;

struct PaperLayout {
    int paper = 4;
    bool portrait = false;
    int resolution = 125;
    int left = 20, right = 20, top = 20, bottom = 20;
};

int ClampSide(int value);

// The picture size of a job: the pixel members as they stand, or the paper's usable area at the
// resolution; the larger side kept at 10000 with the other scaled, both within 8 to 10000.
std::pair<int, int> ComputePictureSize(int sizing, int width, int height, const PaperLayout& paper);

// The size of a pixel-size entry for a perspective of w x h; `sameRatio` is set as the entry sets
// it (the custom entry leaves both unchanged).
std::pair<int, int> PixelSizeForEntry(int entry, int perspectiveWidth, int perspectiveHeight,
                                      std::pair<int, int> current, bool& sameRatio);

// The perspective size in the settings' unit (0 pixels, 1 centimetres, 2 millimetres, 3 inches at
// the resolution), limited to 8 to 10000.
std::pair<int, int> PerspectiveInUnit(int unit, int width, int height, int resolution);

} // namespace rendrix
