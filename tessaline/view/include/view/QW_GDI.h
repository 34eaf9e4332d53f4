// QW_GDI: pictures and frames drawn into picture boxes and painters: a picture at natural
// size, stretched, fitted or tiled, with alignment and clipping; frames and colour fills.
// Colours are &HBBGGRR values.
#pragma once

#include <cstdint>

class PictureBox;
class QImage;
class QPainter;
class QWidget;

namespace tessaline::QW_GDI {

// Low 8 bits of the drawing mode word.
constexpr int32_t kNatural = 0, kStretch = 1, kTile = 2, kFit = 3, kFitTile = 4;
// Alignment bits (modes other than the tiled ones).
constexpr int32_t kAlignRight = 0x100, kCentreH = 0x200, kAlignBottom = 0x1000, kCentreV = 0x2000;

struct PictureRect {
    float x = 0, y = 0, width = 0, height = 0;
};

PictureRect GetControlRect(const QWidget& control);
PictureRect GetClientRect(const PictureBox& box);
// Natural width and height 0 or less take the picture's own size.
bool DrawPictureScaled(PictureBox* box, const PictureRect& rect, const QImage* picture,
                       int32_t mode, float naturalWidth, float naturalHeight, bool fill);
void DrawControlFrame(PictureBox* box, const PictureRect& rect, int32_t colour, int32_t penWidth);
bool StretchPicture(QPainter* dc, int32_t x, int32_t y, int32_t width, int32_t height,
                    const QImage* bitmap, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                    int32_t mode, float naturalWidth, float naturalHeight);
// The pen lies inside the rectangle.
bool DrawFrameRect(QPainter* dc, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t colour, int32_t penWidth);
bool FillRectColor(QPainter* dc, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t colour);

} // namespace tessaline::QW_GDI
