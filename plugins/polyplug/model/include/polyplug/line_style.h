// Pens, dash patterns and outlines of the drawing model over the DXF library's styled-line
// drawer: thin pens dash by themselves, wide ones get the drawer's pattern and a solid pen.
#pragma once

#include <QColor>
#include <QPoint>

#include <cstdint>

class QPen;

namespace dxf {
class CStyledLineDrawer;
}

namespace polyplug {

// A Windows colour value 0x00BBGGRR as a Qt colour, and back.
QColor ColorFromRef(std::uint32_t colorRef);
std::uint32_t RefFromColor(const QColor& c);

// The dash pattern of a line style 0 to 9 (5 to 9 double the lengths of 0 to 4) for a pen
// width; the count of values, 0 for the solid line. `out` holds at least 8 values.
int BuildDashPattern(int* out, int flag, int width, int style);

// Fades the colour when asked; a width above 1 gets the drawer's pattern for styles 1 to 4 and
// a solid pen, a width of 0 or 1 a thin pen of the style itself. Always true.
bool CreateLinePen(dxf::CStyledLineDrawer& drawer, QPen& pen, int style, int width,
                   std::uint32_t color, bool faded);

// One filled outline: the plain polygon without a pattern, else the fill without a pen and the
// outline traced through the drawer; the drawer's position in its pattern is kept.
void DrawPolygon(dxf::CStyledLineDrawer& drawer, const QPoint* points, int count);

} // namespace polyplug
