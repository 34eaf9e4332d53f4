#include "text_codec.h"

#include <tlos/acp.h>

#include <QString>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace dxf::detail {

namespace {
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

std::string FromUtf8File(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()))
                .toStdString();
    return std::string(bytes);
}

template <typename T> T ClampTo(double v) {
    if (std::isnan(v))
        return T(0);
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::lowest());
    constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
    if (v <= lo)
        return std::numeric_limits<T>::lowest();
    if (v >= hi)
        return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

template int ClampTo<int>(double);
template std::int16_t ClampTo<std::int16_t>(double);
template float ClampTo<float>(double);
template long long ClampTo<long long>(double);

int DevicePoint(double v) {
    return ClampTo<int>(v + 0.5);
}

} // namespace dxf::detail
