/*
 * Translates between colour numbers, RGB values, pen styles and line type names by fixed tables.
 * Every lookup has a fallback: black for a number outside the table, continuous or solid for an
 * unknown style or name.
 */
#include "dxf/colors.h"

#include <cstdlib>

namespace dxf {

namespace {
constexpr Rgb kColorTable[16] = {
    {0, 0, 0},     {255, 0, 0}, {128, 128, 0},   {0, 255, 0}, {0, 128, 128}, {0, 0, 255},
    {255, 0, 255}, {0, 0, 0},   {128, 128, 128}, {128, 0, 0}, {128, 128, 0}, {0, 128, 0},
    {0, 128, 128}, {0, 0, 128}, {128, 0, 128},   {0, 0, 0},
};
} // namespace

Rgb ColorTableEntry(int number) {
    if (number < 0 || number >= 16)
        return {0, 0, 0};
    return kColorTable[number];
}

QColor ColorOfNumber(int number) {
    const Rgb c = ColorTableEntry(number);
    return QColor(c.red, c.green, c.blue);
}

// Finds the entry with the smallest sum of component differences; red sits in the lowest byte, so
// 0x0000FF matches entry 1 exactly.
std::uint8_t ColorRefToAci(std::uint32_t colorRef) {
    // The table has no white, and the search would settle on entry 6 at a distance of 255.
    if ((colorRef & 0xFFFFFF) == 0xFFFFFF)
        return 7;
    const int r = colorRef & 0xFF;
    const int g = (colorRef >> 8) & 0xFF;
    const int b = (colorRef >> 16) & 0xFF;
    // Above the largest possible distance, 765, so the first entry is accepted.
    int best = 1000;
    int found = 0;
    for (int i = 0; i < 16; ++i) {
        const Rgb& e = kColorTable[i];
        const int d = std::abs(e.red - r) + std::abs(e.green - g) + std::abs(e.blue - b);
        if (d < best) {
            best = d;
            found = i;
            if (d == 0)
                break;
        }
    }
    // Entries 0 and 7 are both black and the first match wins, so black is reported as 7.
    return found == 0 ? 7 : static_cast<std::uint8_t>(found);
}

void PenStyleToLineType(int penStyle, std::string& out) {
    switch (penStyle & 0xFF) {
    case 1:
        out = "DASHED";
        break;
    case 2:
        out = "DOT";
        break;
    case 3:
        out = "DASHDOT";
        break;
    case 4:
        out = "DIVIDE";
        break;
    default:
        out = "CONTINUOUS";
        break;
    }
}

// The comparison is exact, including case.
std::uint8_t LineStyleFromName(std::string_view n) {
    if (n == "CONTINUOUS" || n == "SOLID")
        return kPenSolid;
    if (n == "DOT")
        return kPenDot;
    if (n == "DASHED" || n == "HIDDEN")
        return kPenDash;
    if (n == "DIVIDE" || n == "BORDER" || n == "PHANTOM" || n == "DASHDOTDOT")
        return kPenDashDotDot;
    if (n == "DASHDOT" || n == "CENTER")
        return kPenDashDot;
    return kPenSolid;
}

} // namespace dxf
