/*
 * Draws pictures, frames and solid fills with QPainter, either onto a painter the caller supplies
 * or into the image a PictureBox keeps. The two PictureBox functions round a float rectangle to
 * pixels, open a painter on the box's image, pass the work to the painter-level functions, then
 * close the painter and refresh the box. StretchPicture holds the sizing, alignment and tiling
 * rules. Nothing is kept between calls.
 */
#include "view/QW_GDI.h"

#include <qtforms/PictureBox.h>
#include <qtforms/rt_convert.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tessaline::QW_GDI {

namespace {
// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t Round(double v) {
    return static_cast<int32_t>(std::nearbyint(v));
}
QRect PixelRect(const PictureRect& r) {
    return QRect(Round(r.x), Round(r.y), Round(r.width), Round(r.height));
}
} // namespace

// The position is relative to the control's parent, whereas GetClientRect starts at 0, 0.
PictureRect GetControlRect(const QWidget& control) {
    const QRect g = control.geometry();
    return {float(g.x()), float(g.y()), float(g.width()), float(g.height())};
}

PictureRect GetClientRect(const PictureBox& box) {
    return {0, 0, float(box.width()), float(box.height())};
}

// The fill runs before the stretch, so a picture smaller than the rectangle leaves the box's back
// colour around it. The result is StretchPicture's; the box is refreshed even when that is false.
bool DrawPictureScaled(PictureBox* box, const PictureRect& rect, const QImage* picture,
                       int32_t mode, float naturalWidth, float naturalHeight, bool fill) {
    if (!box || !picture || picture->isNull())
        return false;
    const QRect target = PixelRect(rect);
    QPainter painter(&box->Image());
    if (fill)
        FillRectColor(&painter, target.x(), target.y(), target.width(), target.height(),
                      box->BackColor());
    const bool drawn = StretchPicture(&painter, target.x(), target.y(), target.width(),
                                      target.height(), picture, 0, 0, picture->width(),
                                      picture->height(), mode, naturalWidth, naturalHeight);
    // The painter must let go of the image before the box repaints from it.
    painter.end();
    box->Refresh();
    return drawn;
}

void DrawControlFrame(PictureBox* box, const PictureRect& rect, int32_t colour, int32_t penWidth) {
    if (!box)
        return;
    const QRect r = PixelRect(rect);
    QPainter painter(&box->Image());
    DrawFrameRect(&painter, r.x(), r.y(), r.width(), r.height(), colour, penWidth);
    painter.end();
    box->Refresh();
}

bool StretchPicture(QPainter* dc, int32_t x, int32_t y, int32_t width, int32_t height,
                    const QImage* bitmap, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                    int32_t mode, float naturalWidth, float naturalHeight) {
    if (!dc || !bitmap || bitmap->isNull() || sw == 0 || sh == 0 || width == 0 || height == 0)
        return false;
    // The low byte picks the sizing kind; the alignment bits are tested on the whole mode value.
    const int32_t kind = mode & 0xFF;
    // A natural size of zero or less falls back to the source size, which the guard above has
    // shown to be non-zero.
    const double natW = naturalWidth > 0 ? naturalWidth : sw;
    const double natH = naturalHeight > 0 ? naturalHeight : sh;
    int32_t drawW, drawH;
    if (kind == kStretch) {
        drawW = width;
        drawH = height;
    } else if (kind == kFit || kind == kFitTile) {
        // The smaller ratio keeps the whole picture inside: natural 400 x 300 in a 200 x 100 box
        // scales by 1/3 to 133 x 100. Small pictures are enlarged the same way.
        const double scale = std::min(width / natW, height / natH);
        drawW = Round(natW * scale);
        drawH = Round(natH * scale);
    } else {
        drawW = Round(natW);
        drawH = Round(natH);
    }
    const bool tiled = kind == kTile || kind == kFitTile;
    int32_t left = x, top = y;
    if (!tiled) {
        // Centring wins when both bits are set. A picture 133 wide in a box of 200 moves right by
        // 33.5, rounded to 34; one wider than the box gets a negative offset and loses both sides
        // to the clip.
        if (mode & kCentreH)
            left = x + Round((width - drawW) / 2.0);
        else if (mode & kAlignRight)
            left = x + width - drawW;
        if (mode & kCentreV)
            top = y + Round((height - drawH) / 2.0);
        else if (mode & kAlignBottom)
            top = y + height - drawH;
    }
    const bool clip = tiled || drawW > width || drawH > height;
    dc->save(); // keeps the painter's own clip, put back below
    // Intersecting keeps drawing inside a clip the caller already set.
    if (clip)
        dc->setClipRect(QRect(x, y, width, height),
                        dc->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    dc->setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRect source(sx, sy, sw, sh);
    if (tiled) {
        // A tile that rounds to nothing leaves nothing to repeat.
        if (drawW > 0 && drawH > 0) {
            // Rounds up so the last, partial tile is drawn: width 100 with tiles of 30 gives 129 /
            // 30 = 4 columns, and the clip cuts the 20 pixels too many.
            const int32_t columns = (width + drawW - 1) / drawW;
            const int32_t rows = (height + drawH - 1) / drawH;
            for (int32_t r = 0; r < rows; ++r)
                for (int32_t c = 0; c < columns; ++c)
                    dc->drawImage(QRect(left + c * drawW, top + r * drawH, drawW, drawH), *bitmap,
                                  source);
        }
    } else {
        dc->drawImage(QRect(left, top, drawW, drawH), *bitmap, source);
    }
    dc->restore();
    return true;
}

bool DrawFrameRect(QPainter* dc, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t colour, int32_t penWidth) {
    if (!dc)
        return false;
    const QColor c = rt::ToQColor(colour);
    // A pen width below 1 still draws one pixel. Each band is capped at the rectangle's own size,
    // so a thick pen fills the rectangle instead of spilling out.
    const int32_t w = std::max(1, penWidth);
    // Four bands inside the rectangle, as an inside-frame pen draws them.
    dc->fillRect(QRect(x, y, width, std::min(w, height)), c);
    dc->fillRect(QRect(x, y + height - std::min(w, height), width, std::min(w, height)), c);
    dc->fillRect(QRect(x, y, std::min(w, width), height), c);
    dc->fillRect(QRect(x + width - std::min(w, width), y, std::min(w, width), height), c);
    return true;
}

bool FillRectColor(QPainter* dc, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t colour) {
    if (!dc)
        return false;
    dc->fillRect(QRect(x, y, width, height), rt::ToQColor(colour));
    return true;
}

} // namespace tessaline::QW_GDI
