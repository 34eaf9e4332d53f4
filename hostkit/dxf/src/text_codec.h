// Text conversions and C-style number parsing and formatting for the file readers and writers.
// Everything is locale-independent: a Qt program sets the C library's locale from the
// environment, and a decimal comma must never reach a drawing file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dxf::detail {

// atoi semantics (leading white space, sign, digits up to the first other character, 0 when
// none), saturated to the int range instead of overflowing.
int CAtoi(std::string_view s);
// atof semantics on the prefix that parses; 0 when nothing does.
double CAtof(std::string_view s);
// "%.6lf"
std::string FormatFixed6(double v);

// File text in the system code page to the UTF-8 of the program, and back. Encode replaces what
// the code page cannot hold with '?'.
std::string FromCodePage(std::string_view cp932);
std::string ToCodePage(std::string_view utf8);
// The text of a drawing whose header names its code page ($DWGCODEPAGE "ANSI_1252", "DOS850"):
// decoded through that page when the system knows it, else as the system code page. Bytes the
// page does not hold become U+FFFD.
class CodePageDecoder {
public:
    CodePageDecoder() = default;
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    // The header's name of the page; false (the system code page kept) for a page not known.
    bool SetPage(std::string_view dxfName);
    std::string Decode(std::string_view bytes);

private:
    void* m_iconv = nullptr; // null: the system code page
};

// UTF-8 from a file that declares it; invalid sequences become U+FFFD.
std::string FromUtf8File(std::string_view bytes);
// DXF text of files before version 2007 keeps characters its code page cannot hold as "\U+XXXX"
// (four hex digits, a surrogate pair as two). Decoding turns them into UTF-8; encoding writes
// them for every character CP932 cannot hold, so that nothing becomes '?'.
std::string DecodeUnicodeEscapes(std::string_view utf8);
std::string ToCodePageEscaped(std::string_view utf8);

// Clamps a double into the range of T before converting, NaN giving 0.
template <typename T> T ClampTo(double v);

int DevicePoint(double v); // (v + 0.5) truncated toward zero, clamped

} // namespace dxf::detail
