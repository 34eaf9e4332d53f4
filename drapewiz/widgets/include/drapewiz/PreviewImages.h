// The pictures the wizard puts into a saved curtain model: the 100 x 63 head thumbnail block, the
// PNG trailer with transparency from a mask rendering, and the fitting of pictures into boxes.
//
// Model file framing: the 18954-byte bitmap block ("BM", 24 bits, rows bottom-up), the engine's
// model data, then optionally the PNG bytes, an int32 flag, an int32 trailer length (PNG length
// plus 12) and "PNG\0" as the last four bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class QImage;

namespace drapewiz {

inline constexpr int kThumbWidth = 100;
inline constexpr int kThumbHeight = 63;
inline constexpr int kThumbBlockSize = 18954;

// Alpha of a mask pixel of grey g = (b + g + r) / 3: light pixels grow transparent.
int MaskAlpha(int grey);
// The colour bitmap with alpha from the mask bitmap, written as PNG; false when a bitmap cannot
// be read or the PNG not written.
bool MakeAlphaPng(const std::string& colourBmp, const std::string& maskBmp,
                  const std::string& pngPath);

// The picture scaled to 100 x 63 as the 18954-byte bitmap block.
std::string ThumbnailBlock(const QImage& picture);
QImage ResampleThumbnail(const QImage& picture);

// Length of the model data that starts at `bodyOffset`, without a PNG trailer at the end; the
// trailer's length is believed only when it fits the file behind the body.
size_t ModelDataLength(std::string_view file, size_t bodyOffset);
std::string PngTrailer(std::string_view png, bool hasFeature);

// Where a picture of the source size is drawn in a box: the box filled when the shapes agree,
// the height filled (cut at the right) for a wider picture, the height filled and centred for a
// much taller one (more than 1.5 times), else the width filled (cut at the bottom).
struct FittedRect {
    int x = 0, y = 0, width = 0, height = 0;
};
FittedRect FitIntoBox(int sourceWidth, int sourceHeight, int boxWidth, int boxHeight);
// The picture fitted by FitIntoBox. Smooth: resampled to the fitted size itself. Otherwise a
// picture of the box's size, white where the fitted rectangle leaves room and cut where it
// reaches beyond. A null picture gives a null one.
QImage CreateFittedBitmap(const QImage& picture, int boxWidth, int boxHeight, bool smooth);

} // namespace drapewiz
