// Colour numbers, pen styles and line-type names of the DXF library.
#pragma once

#include <QColor>

#include <cstdint>
#include <string>
#include <string_view>

namespace dxf {

// Pen style numbers: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
enum PenStyle : std::uint8_t {
    kPenSolid = 0,
    kPenDash = 1,
    kPenDot = 2,
    kPenDashDot = 3,
    kPenDashDotDot = 4,
};

struct Rgb {
    std::uint8_t red, green, blue;
};

// The sixteen-entry colour table, indexed by colour number. Numbers of 16 and more have no entry
// and draw and write as black.
Rgb ColorTableEntry(int number);
QColor ColorOfNumber(int number);

// The colour number nearest to a Windows colour value 0x00BBGGRR; white and black give 7.
std::uint8_t ColorRefToAci(std::uint32_t colorRef);
// The line-type name of a pen style (its low byte).
void PenStyleToLineType(int penStyle, std::string& out);
// The pen style of a line-type name, compared exactly.
std::uint8_t LineStyleFromName(std::string_view name);

} // namespace dxf
