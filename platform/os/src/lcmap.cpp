#include "tlos/lcmap.h"

#include "tlos/acp.h"

#include <vector>

namespace platform {

namespace {

std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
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

void AppendHalfWidth(std::string& out, char32_t c) {
    if (c == 0x3000) {
        out += ' ';
        return;
    }
    if (c >= 0xFF01 && c <= 0xFF5E) {
        out += char(c - 0xFEE0);
        return;
    }
    for (int i = 0; i < 63; ++i) {
        const char32_t full = kHalfKana[i];
        if (full == c) {
            acp::AppendUtf8(out, char32_t(0xFF61 + i));
            return;
        }
        if (Voiced(full) == c) {
            acp::AppendUtf8(out, char32_t(0xFF61 + i));
            acp::AppendUtf8(out, 0xFF9E);
            return;
        }
        if (TakesSemiVoicedMark(full) && full + 2 == c) {
            acp::AppendUtf8(out, char32_t(0xFF61 + i));
            acp::AppendUtf8(out, 0xFF9F);
            return;
        }
    }
    acp::AppendUtf8(out, c);
}

} // namespace

std::string LCMapString(std::string_view utf8, std::uint32_t flags) {
    const std::vector<char32_t> in = CodePoints(utf8);
    std::string out;
    out.reserve(utf8.size() * 2);
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (flags & LCMAP_UPPERCASE) {
            if ((c >= 'a' && c <= 'z') || (c >= 0xFF41 && c <= 0xFF5A))
                c -= 0x20;
        } else if (flags & LCMAP_LOWERCASE) {
            if ((c >= 'A' && c <= 'Z') || (c >= 0xFF21 && c <= 0xFF3A))
                c += 0x20;
        }
        if (flags & LCMAP_FULLWIDTH) {
            if (c == 0x20) {
                c = 0x3000;
            } else if (c > 0x20 && c < 0x7F) {
                c += 0xFEE0;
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
        }
        if (flags & LCMAP_HIRAGANA) {
            if ((c >= 0x30A1 && c <= 0x30F6) || c == 0x30FD || c == 0x30FE)
                c -= 0x60;
        } else if (flags & LCMAP_KATAKANA) {
            if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E)
                c += 0x60;
        }
        if (flags & LCMAP_HALFWIDTH)
            AppendHalfWidth(out, c);
        else
            acp::AppendUtf8(out, c);
    }
    return out;
}

} // namespace platform
