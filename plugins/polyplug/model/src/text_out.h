// Text on the view's painter as the drawing model places it: fonts built from the model's font
// record (faces of the system code page mapped to the installed Japanese fonts), text drawn
// upright at a logical point of the y-up mapping, turned counter-clockwise by an angle and
// aligned on that point like the window system's text alignment; measured on a fixed 96-dpi
// image so that widths do not depend on the screen.
#pragma once

#include <QFont>
#include <QPoint>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <string>

class QPainter;

namespace polyplug::detail {

enum TextAlign : int {
    kTaLeft = 0,
    kTaTop = 0,
    kTaRight = 2,
    kTaCenter = 6,
    kTaBottom = 8,
};

// A font of the given cell height in pixels (truncated, at least 1), bold, italic and underline
// from the style bits 1, 0 and 2.
QFont MakeModelFont(const std::string& face, double cellHeight, std::uint8_t style);
// Width and cell height of the text in pixels.
QSizeF MeasureText(const QFont& font, const QString& text);
// Draws with the painter's pen colour; the painter's state is restored.
void TextOutAt(QPainter* dc, const QPoint& logical, const QFont& font, double angleDegrees,
               const QString& text, int align);
// The text colour of the painter (its pen colour) as a colour value, and setting it.
std::uint32_t SetTextColor(QPainter* dc, std::uint32_t colorRef);

} // namespace polyplug::detail
