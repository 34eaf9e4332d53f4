/*
 * Converts between packed colours and QColor, and prepares dash patterns and pens for the styled
 * line drawer. A pen request fades the packed colour first, if asked to, and then converts it for
 * the drawer.
 */
#include "polyplug/line_style.h"

#include "polyplug/utilities.h"

#include <dxf/styled_line_drawer.h>

#include <QPen>

namespace polyplug {

// Red sits in the lowest byte and blue in the third, so 0x0000FF is pure red. The top byte is
// ignored.
QColor ColorFromRef(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

std::uint32_t RefFromColor(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

// Styles 5 to 9 repeat styles 0 to 4 with doubled lengths: style 7 takes pattern 2 and multiplies
// its entries by 2. An unknown style returns 0 and leaves out untouched; a width below 1 counts as
// 1.
int BuildDashPattern(int* out, int /*flag*/, int width, int style) {
    if (style < 0 || style > 9)
        return 0;
    const int base = style % 5;
    const int n = dxf::CStyledLineDrawer::MakeDashPattern(out, width < 1 ? 1 : width, base);
    if (style >= 5)
        for (int i = 0; i < n; ++i)
            out[i] *= 2;
    return n;
}

bool CreateLinePen(dxf::CStyledLineDrawer& drawer, QPen& pen, int style, int width,
                   std::uint32_t color, bool faded) {
    if (faded)
        color = FadeColor(color);
    drawer.CreateLinePen(pen, static_cast<unsigned>(style), width, ColorFromRef(color));
    return true;
}

void DrawPolygon(dxf::CStyledLineDrawer& drawer, const QPoint* points, int count) {
    drawer.Polygon(points, count);
}

} // namespace polyplug
