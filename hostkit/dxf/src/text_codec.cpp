/*
 * Converts text and numbers between file form and the program's UTF-8, ints and doubles. Pure
 * ASCII takes a short cut through the text conversions; other text goes to the acp helpers, to Qt,
 * or to an iconv descriptor that CodePageDecoder owns. Characters CP932 lacks can travel as
 * escapes, which ToCodePageEscaped writes and DecodeUnicodeEscapes reads back. ClampTo guards the
 * conversions from double to narrower types.
 */
#include "text_codec.h"

#include <tlos/acp.h>

#include <QString>

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace dxf::detail {

namespace {
// A fixed range instead of std::isspace, whose answer depends on the locale.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
} // namespace

int CAtoi(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        neg = s[i++] == '-';
    long long v = 0;
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        // Growth stops once v reaches 2^31, so further digits cannot overflow it, yet it is
        // already large enough to saturate. The limit is one above the int maximum so that
        // -2147483648 comes out exact.
        if (v < kLimit)
            v = v * 10 + (s[i] - '0');
        ++i;
    }
    if (neg)
        v = -v;
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

double CAtof(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    // from_chars refuses a leading plus but accepts a minus, so the plus is skipped by hand and
    // "+-5" gives 0 instead of -5.
    if (i < s.size() && s[i] == '+') {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+'))
            return 0.0;
    }
    double v = 0.0;
    const char* first = s.data() + i;
    const char* last = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves v alone on overflow; atof gives ±HUGE_VAL or a zero of the sign.
        std::string copy(first, last);
        // strtod needs a terminated string, which a string_view does not promise.
        return std::strtod(copy.c_str(), nullptr);
    }
    if (ec != std::errc())
        return 0.0;
    return v;
}

std::string FormatFixed6(double v) {
    if (std::isnan(v))
        return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v))
        return v < 0 ? "-inf" : "inf";
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // makes 317 characters.
    char buf[400];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    if (ec != std::errc())
        return "0.000000";
    return std::string(buf, ptr);
}

std::string FromCodePage(std::string_view cp932) {
    for (char c : cp932)
        if (static_cast<unsigned char>(c) >= 0x80)
            return acp::Decode(cp932);
    return std::string(cp932);
}

std::string ToCodePage(std::string_view utf8) {
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            return acp::Encode(utf8);
    return std::string(utf8);
}

CodePageDecoder::~CodePageDecoder() {
    if (m_iconv)
        iconv_close(static_cast<iconv_t>(m_iconv));
}

// The old descriptor is closed first, so a failed call leaves the system code page in force.
// Blanks and case do not matter: "ansi_1252" becomes ANSI_1252, then 1252, and opens CP1252.
bool CodePageDecoder::SetPage(std::string_view dxfName) {
    if (m_iconv)
        iconv_close(static_cast<iconv_t>(m_iconv));
    m_iconv = nullptr;
    std::string name;
    for (char c : dxfName)
        if (c != ' ' && c != '\t')
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // "ANSI_1252" and "DOS850" name Windows and DOS pages by number.
    std::string number;
    if (name.rfind("ANSI_", 0) == 0)
        number = name.substr(5);
    else if (name.rfind("DOS", 0) == 0)
        number = name.substr(3);
    if (number.empty() || number.size() > 5 ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    if (number == "932")
        return true; // the system code page, through its one helper
    const std::string page = "CP" + number;
    const iconv_t cd = iconv_open("UTF-8", page.c_str());
    // iconv_open reports failure as -1, not null, so the value must not reach m_iconv, where
    // non-null means an open descriptor.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    m_iconv = cd;
    return true;
}

std::string CodePageDecoder::Decode(std::string_view bytes) {
    if (!m_iconv || std::all_of(bytes.begin(), bytes.end(),
                                [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; }))
        return FromCodePage(bytes);
    const iconv_t cd = static_cast<iconv_t>(m_iconv);
    // Clears any shift state an earlier call left in the descriptor.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char buf[256];
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* o = buf;
        std::size_t oLeft = sizeof buf;
        const std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, static_cast<std::size_t>(o - buf));
        // E2BIG only means that buf is full, and the next round goes on from the advanced in and
        // inLeft. Other errors use up one input byte each, so the loop comes to an end.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A byte the page does not hold (or a cut double-byte character at the end).
            out += "\xEF\xBF\xBD";
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

std::string FromUtf8File(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()))
                .toStdString();
    return std::string(bytes);
}

namespace {

// The code unit of "\U+XXXX" at s[i], or -1.
long EscapeAt(std::string_view s, std::size_t i) {
    // The length test comes first, so i may be the end of s, as when a low surrogate is sought
    // after the last escape.
    if (i + 7 > s.size() || s[i] != '\\' || (s[i + 1] != 'U' && s[i + 1] != 'u') || s[i + 2] != '+')
        return -1;
    long v = 0;
    for (std::size_t k = i + 3; k < i + 7; ++k) {
        const char c = s[k];
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
        if (d < 0)
            return -1;
        v = v * 16 + d;
    }
    return v;
}

} // namespace

std::string DecodeUnicodeEscapes(std::string_view s) {
    if (s.find('\\') == std::string_view::npos)
        return std::string(s);
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        long u = EscapeAt(s, i);
        // An escape for code 0 stays as written, so it puts no NUL character into the text.
        if (u < 0 || u == 0) {
            out += s[i++];
            continue;
        }
        i += 7;
        // D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A high surrogate without
        // its partner becomes U+FFFD, and whatever follows it is read afresh.
        if (u >= 0xD800 && u < 0xDC00) {
            const long lo = EscapeAt(s, i);
            if (lo >= 0xDC00 && lo < 0xE000) {
                acp::AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                                    (static_cast<char32_t>(lo) - 0xDC00));
                i += 7;
                continue;
            }
        }
        acp::AppendUtf8(out, u >= 0xD800 && u < 0xE000 ? 0xFFFD : static_cast<char32_t>(u));
    }
    return out;
}

std::string ToCodePageEscaped(std::string_view utf8) {
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; }))
        return std::string(utf8);
    std::string out;
    if (acp::TryEncode(utf8, out))
        return out;
    out.clear();
    // Character by character: what CP932 holds as it is, the rest as escapes.
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length, and the min below keeps a sequence cut off at the end
        // within the text.
        std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        n = std::min(n, utf8.size() - i);
        const std::string_view ch = utf8.substr(i, n);
        i += n;
        std::string enc;
        if (acp::TryEncode(ch, enc)) {
            out += enc;
            continue;
        }
        // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for two, three or four
        // bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (std::size_t k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(ch[k]) & 0x3F);
        auto escape = [&](unsigned unit) {
            // Seven characters and the terminator fill the buffer exactly, so a unit must not
            // exceed 0xFFFF; larger code points are split into surrogates below.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\U+%04X", unit);
            out += buf;
        };
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            escape(0xD800 + ((cp - 0x10000) >> 10));
            escape(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else if (cp < 0x10000) {
            escape(static_cast<unsigned>(cp));
        } else {
            out += '?';
        }
    }
    return out;
}

template <typename T> T ClampTo(double v) {
    if (std::isnan(v))
        return T(0);
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::lowest());
    constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
    // Both tests include the limit itself: the long long maximum rounds up to 2^63 as a double,
    // and casting that would be undefined.
    if (v <= lo)
        return std::numeric_limits<T>::lowest();
    if (v >= hi)
        return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

// The template body lives in this file, so a type used elsewhere needs an instantiation here to
// link.
template int ClampTo<int>(double);
template std::int16_t ClampTo<std::int16_t>(double);
template float ClampTo<float>(double);
template long long ClampTo<long long>(double);

// 2.5 becomes 3.0 and gives 3, while -2.6 becomes -2.1 and gives -2.
int DevicePoint(double v) {
    return ClampTo<int>(v + 0.5);
}

} // namespace dxf::detail
