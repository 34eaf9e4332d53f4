#include "corelink/catalogue_values.h"

#include <tlos/acp.h>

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

// Half-width katakana U+FF61..U+FF9F to their full-width forms.
constexpr char16_t kHalfKana[63] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,
    0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB,
    0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1,
    0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5,
    0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9,
    0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C};

bool TakesVoicedMark(char32_t k) {
    return (k >= 0x30AB && k <= 0x30C2 && (k - 0x30AB) % 2 == 0) || k == 0x30C4 || k == 0x30C6 ||
           k == 0x30C8 || (k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0);
}
bool TakesSemiVoicedMark(char32_t k) {
    return k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0;
}

char32_t Voiced(char32_t k) {
    switch (k) {
    case 0x30A6:
        return 0x30F4; // ウ → ヴ
    case 0x30EF:
        return 0x30F7;
    case 0x30F2:
        return 0x30FA;
    default:
        return TakesVoicedMark(k) ? k + 1 : 0;
    }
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
    if (text.empty())
        return {};
    const std::vector<char32_t> in = CodePoints(text);
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (c == 0x20) {
            c = 0x3000;
        } else if (c > 0x20 && c < 0x7F) {
            if (c >= 'a' && c <= 'z')
                c = c - 'a' + 'A';
            c += 0xFEE0;
        } else if (c >= 0xFF41 && c <= 0xFF5A) {
            c -= 0x20;
        } else if (c >= 0xFF61 && c <= 0xFF9F) {
            c = kHalfKana[c - 0xFF61];
            if (i + 1 < in.size() && in[i + 1] == 0xFF9E && Voiced(c)) {
                c = Voiced(c);
                ++i;
            } else if (i + 1 < in.size() && in[i + 1] == 0xFF9F && TakesSemiVoicedMark(c)) {
                c += 2;
                ++i;
            }
        }
        if (c >= 0x30A1 && c <= 0x30F6)
            c -= 0x60; // katakana → hiragana
        else if (c == 0x30FD || c == 0x30FE)
            c -= 0x60;
        if (c == 0x3000)
            c = ' ';
        acp::AppendUtf8(out, c);
    }
    return Trim(out);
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

std::string CatalogueKey(std::string_view f1, std::string_view f2, std::string_view f3,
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
    return UpperAscii(s);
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
    std::string out;
    for (char32_t c : CodePoints(text)) {
        if (c == 0x3000) {
            out += ' ';
            continue;
        }
        if (c >= 0xFF01 && c <= 0xFF5E) {
            out += char(c - 0xFEE0);
            continue;
        }
        if (c >= 0x3041 && c <= 0x3096)
            c += 0x60; // hiragana read as katakana
        bool done = false;
        for (int i = 0; i < 63 && !done; ++i) {
            const char32_t full = kHalfKana[i];
            if (full == c) {
                acp::AppendUtf8(out, char32_t(0xFF61 + i));
                done = true;
            } else if (Voiced(full) == c) {
                acp::AppendUtf8(out, char32_t(0xFF61 + i));
                acp::AppendUtf8(out, 0xFF9E);
                done = true;
            } else if (TakesSemiVoicedMark(full) && full + 2 == c) {
                acp::AppendUtf8(out, char32_t(0xFF61 + i));
                acp::AppendUtf8(out, 0xFF9F);
                done = true;
            }
        }
        if (!done)
            acp::AppendUtf8(out, c);
    }
    return out;
}

std::string TextFileToUtf8(const std::string& bytes) {
    for (char32_t c : CodePoints(bytes))
        if (c == 0xFFFD)
            return acp::Decode(bytes);
    return bytes;
}

} // namespace corelink
