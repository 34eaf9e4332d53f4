#include "corelink/catalogue_values.h"

#include <tlos/acp.h>
#include <tlos/lcmap.h>

#include <openssl/evp.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace corelink {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string TrimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && IsSpace(s[n - 1]))
        --n;
    return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) {
    std::size_t b = 0;
    while (b < s.size() && IsSpace(s[b]))
        ++b;
    return TrimRight(s.substr(b));
}

// UTF-8 decoding that passes malformed bytes through as U+FFFD.
std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + std::size_t(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += std::size_t(len);
    }
    return out;
}

} // namespace

std::string UpperAscii(std::string_view text) {
    std::string s(text);
    for (auto& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

std::string BackslashForm(std::string_view path) {
    std::string s(path);
    for (auto& c : s)
        if (c == '/')
            c = '\\';
    return s;
}

std::string SlashForm(std::string_view path) {
    std::string s(path);
    for (auto& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

std::string NormalizeSearchText(std::string_view text) {
    std::string s = platform::LCMapString(
        text, platform::LCMAP_FULLWIDTH | platform::LCMAP_HIRAGANA | platform::LCMAP_UPPERCASE);
    for (std::size_t p; (p = s.find("\u3000")) != std::string::npos;)
        s.replace(p, 3, " ");
    return Trim(s);
}

ColumnValue PrepareColumnValue(std::string_view text, std::size_t limit, bool normalise,
                               bool blank) {
    std::string s = TrimRight(text);
    if (s.empty() || s[0] == '\r' || s[0] == '\n')
        return blank ? ColumnValue(std::string()) : std::nullopt;
    // A text never has more bytes in the system code page than in UTF-8.
    if (limit > 0 && s.size() > limit) {
        const std::string cp = acp::Encode(s);
        if (cp.size() > limit)
            s = acp::Decode(acp::Truncate(cp, limit));
    }
    if (normalise)
        s = NormalizeSearchText(s);
    if (s.empty())
        return std::nullopt;
    return s;
}

std::string NullToEmpty(const ColumnValue& v) {
    return v ? *v : std::string();
}

std::string LibrarySubPath(std::string_view path, int kind) {
    const char* marker = kind == 0 ? "\\PARTS\\" : kind == 1 ? "\\TEXTURE\\" : "\\CHANGER\\";
    const std::string p = BackslashForm(path);
    const std::size_t at = UpperAscii(p).rfind(marker);
    return at == std::string::npos ? p : p.substr(at);
}

std::string TopFolder(std::string_view subPath) {
    std::string s = UpperAscii(BackslashForm(subPath));
    if (s.empty() || s.back() != '\\')
        s += '\\';
    const int wanted = s.find("TEXTURE") != std::string::npos ? 1 : 2;
    int count = 0;
    std::size_t wantedAt = std::string::npos;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i] == '\\' && ++count == wanted)
            wantedAt = i;
    return count > wanted ? s.substr(0, wantedAt + 1) : s;
}

FolderColumns SplitFolderPath(std::string_view subPath) {
    FolderColumns c;
    c.f1 = TopFolder(subPath);
    const std::string upper = UpperAscii(BackslashForm(subPath));
    std::string rest = upper;
    for (std::size_t p; !c.f1.empty() && (p = rest.find(c.f1)) != std::string::npos;)
        rest.erase(p, c.f1.size());
    const std::size_t slash = rest.find('\\');
    if (slash == std::string::npos || slash == 0) {
        c.f2 = rest;
    } else {
        c.f2 = rest.substr(0, slash);
        c.f3 = rest.substr(slash + 1);
    }
    for (std::string* v : {&c.f2, &c.f3}) {
        while (!v->empty() && v->front() == '\\')
            v->erase(0, 1);
        while (!v->empty() && v->back() == '\\')
            v->pop_back();
    }
    if ((upper.find("\\99MYPRTS\\") != std::string::npos ||
         upper.find("\\99MYTX\\") != std::string::npos ||
         upper.find("\\KIGO\\") != std::string::npos) &&
        c.f3.empty()) {
        c.f3 = c.f2;
        c.f2.clear();
    }
    return c;
}

std::string CategoryDisplayName(std::string_view path) {
    std::string s = BackslashForm(path);
    while (!s.empty() && s.back() == '\\')
        s.pop_back();
    if (const auto p = s.rfind('\\'); p != std::string::npos)
        s = s.substr(p + 1);
    std::size_t b = 0;
    while (b < s.size() && s[b] >= '0' && s[b] <= '9')
        ++b;
    return s.substr(b);
}

std::string CatalogueKeyAsStored(std::string_view f1, std::string_view f2, std::string_view f3,
                                 std::string_view fileName) {
    std::string s(f1);
    auto sep = [&s] {
        if (!s.empty() && s.back() != '\\')
            s += '\\';
    };
    for (std::string_view part : {f2, f3})
        if (!part.empty()) {
            sep();
            s += part;
            s += '\\';
        }
    sep();
    s += fileName;
    return s;
}

std::string CatalogueKey(std::string_view f1, std::string_view f2, std::string_view f3,
                         std::string_view fileName) {
    return UpperAscii(CatalogueKeyAsStored(f1, f2, f3, fileName));
}

int MirrorSide(std::string_view text) {
    if (text.empty())
        return 0;
    // In UTF-8 the last byte of a multi-byte character is never ASCII, so the last byte decides.
    switch (text.back()) {
    case 'L':
    case 'l':
        return 1;
    case 'R':
    case 'r':
        return 2;
    case '?':
        return 3;
    default:
        return 0;
    }
}

std::string DateText(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

bool SameToMinute(std::string_view a, std::string_view b) {
    if (a.size() < 3 || b.size() < 3)
        return a == b;
    return a.substr(0, a.size() - 3) == b.substr(0, b.size() - 3);
}

bool IsDownloadDue(std::time_t now, std::time_t last, int intervalCode) {
    int days = 7;
    switch (intervalCode) {
    case 1:
        days = 1;
        break;
    case 2:
        days = 3;
        break;
    case 3:
        days = 7;
        break;
    case 4:
        days = 14;
        break;
    case 5:
        days = 30;
        break;
    default:
        break;
    }
    return double(days) * 86400.0 < std::difftime(now, last);
}

std::string LocaleDateTimeText(std::time_t t) {
    return DateText(t);
}

bool ParseLocaleDateTime(std::string_view text, std::time_t& out) {
    const std::string s(text);
    std::tm tm{};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    const int n = std::sscanf(s.c_str(), "%d/%d/%d %d:%d:%d", &y, &mo, &d, &h, &mi, &se);
    if (n != 3 && n != 6)
        return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 ||
        se > 60)
        return false;
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = se;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == std::time_t(-1))
        return false;
    out = t;
    return true;
}

std::string PriceText(std::string_view price, std::string_view unit) {
    if (price.empty())
        return {};
    const std::string u = unit.empty() ? std::string("円") : std::string(unit);
    bool allDigits = true, anyDigit = false;
    for (char c : price) {
        const bool digit = c >= '0' && c <= '9';
        allDigits = allDigits && digit;
        anyDigit = anyDigit || digit;
    }
    if (allDigits) {
        std::size_t b = 0;
        while (b + 1 < price.size() && price[b] == '0')
            ++b;
        const std::string digits(price.substr(b));
        if (digits == "0")
            return {};
        std::string grouped;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0)
                grouped += ',';
            grouped += digits[i];
        }
        return grouped + u;
    }
    if (!anyDigit)
        return std::string(price) + std::string(unit);
    return std::string(price) + u;
}

std::string SizeText(std::string_view w, std::string_view d, std::string_view h) {
    std::string out;
    const std::pair<const char*, std::string_view> parts[] = {{"W", w}, {"D", d}, {"H", h}};
    for (const auto& [label, value] : parts) {
        if (value.empty())
            continue;
        if (!out.empty())
            out += "×";
        out += label;
        out += value;
    }
    return out;
}

std::string TextDigest(std::string_view text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), md, &len, EVP_md5(), nullptr);
    std::string out;
    char buf[3];
    for (unsigned i = 0; i < len; ++i) {
        std::snprintf(buf, sizeof buf, "%02X", md[i]);
        out += buf;
    }
    return out;
}

} // namespace corelink

namespace corelink {

std::string ToHalfWidth(std::string_view text) {
    // Hiragana have no half-width form and stay as they are: the change folders are named so.
    return platform::LCMapString(text, platform::LCMAP_HALFWIDTH);
}

std::string TextFileToUtf8(const std::string& bytes) {
    for (char32_t c : CodePoints(bytes))
        if (c == 0xFFFD)
            return acp::Decode(bytes);
    return bytes;
}

} // namespace corelink
