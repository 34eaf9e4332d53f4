// Numbers, truth values and colours with the runtime's rules: conversions to whole numbers
// round halves to even and raise error 6 on overflow; parsing is locale-fixed ('.' decimal,
// ',' groups), never the system locale.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

#include <cmath>
#include <cstdint>

namespace rt {

// Round half to even into 16 / 32 bits; out of range (or not a number) raises error 6.
int16_t CInt(double v);
int32_t CLng(double v);
// Text conversions: a text that is not numeric raises error 13.
int16_t CInt(const QString& s);
int32_t CLng(const QString& s);
double CDbl(const QString& s);

// Int floors, Fix truncates toward zero: Int(-2.5) = -3, Fix(-2.5) = -2.
inline double Int(double v) {
    return std::floor(v);
}
inline float Int(float v) {
    return std::floor(v);
}
inline double Fix(double v) {
    return std::trunc(v);
}
inline float Fix(float v) {
    return std::trunc(v);
}

// The number at the start of the text: blanks (space, tab, line feed) are skipped anywhere,
// "&H"/"&O" read hexadecimal/octal, reading stops at the first other character ("1,000" → 1).
double Val(const QString& s);
// Whether the whole text (blanks around it allowed) is a number; group commas are accepted
// ("1,000"), as are "&H" hexadecimal texts.
bool IsNumeric(const QString& s);

// The main program's truth value: 16 bits, true is -1. Not is bitwise, so Not 1 is -2 (true).
class Truth {
public:
    constexpr Truth() = default;
    constexpr Truth(bool b) : v_(b ? -1 : 0) {}
    constexpr explicit Truth(int16_t raw) : v_(raw) {}
    constexpr int16_t Value() const { return v_; }
    constexpr explicit operator bool() const { return v_ != 0; }
    constexpr Truth operator~() const { return Truth(static_cast<int16_t>(~v_)); }
    constexpr bool operator==(const Truth&) const = default;

private:
    int16_t v_ = 0;
};
constexpr Truth Not(Truth t) {
    return ~t;
}

// Twips per pixel: 96 dpi device-independent pixels. Values persisted in twips stay twips.
constexpr int TwipsPerPixel = 15;

// Date serials: days since 1899-12-30 as a double, the time as the fraction. Before that day
// the whole part counts back and the fraction still counts forward (-1.25 is 1899-12-29 06:00).
double DateSerialOf(const QDateTime& t);
QDateTime FromDateSerial(double serial);

// Colours &HBBGGRR. A value with the high bit set names a system colour (&H800000nn).
constexpr int32_t RGB(int r, int g, int b) {
    return static_cast<int32_t>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
QColor ToQColor(int32_t colour);
int32_t FromQColor(const QColor& c);

} // namespace rt
