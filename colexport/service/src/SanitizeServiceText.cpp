// Five passes of (old, new) pairs, each pair replacing every occurrence left to right without
// looking again at what it put in; later pairs see what earlier ones made. The characters are
// named by their code-page codes and decoded once, so the tables say the same as the code page.
#include "colexport/SanitizeServiceText.h"

#include <tlos/acp.h>

#include <string_view>
#include <utility>
#include <vector>

namespace colexport {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

std::string Code(unsigned code) {
    const char bytes[2] = {char(code >> 8), char(code & 0xFF)};
    return acp::Decode(std::string_view(bytes, 2));
}

// Pairs each character of `from` with the character at the same place in `to` (UTF-8 texts
// holding one character per entry).
void Zip(Pairs& pairs, const std::vector<std::string_view>& from,
         const std::vector<std::string_view>& to) {
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        pairs.emplace_back(from[i], to[i]);
}

std::vector<std::string_view> Chars(std::string_view utf8) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = utf8[i];
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

Pairs Markup() {
    return {{"<", Code(0x8183)}, {">", Code(0x8184)}, {"&", Code(0x8195)},
            {";", Code(0x8147)}, {"/", Code(0x815E)}};
}

Pairs Katakana() {
    Pairs p;
    Zip(p,
        {"ｶﾞ", "ｷﾞ", "ｸﾞ", "ｹﾞ", "ｺﾞ", "ｻﾞ", "ｼﾞ", "ｽﾞ", "ｾﾞ", "ｿﾞ", "ﾀﾞ", "ﾁﾞ", "ﾂﾞ",
         "ﾃﾞ", "ﾄﾞ", "ﾊﾞ", "ﾋﾞ", "ﾌﾞ", "ﾍﾞ", "ﾎﾞ", "ﾊﾟ", "ﾋﾟ", "ﾌﾟ", "ﾍﾟ", "ﾎﾟ"},
        Chars("ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ"));
    Zip(p, Chars("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝｦｧｨｩｪｫｬｭｮｯ"),
        Chars("アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワンヲァィゥェォャュョッ"));
    return p;
}

Pairs VendorSymbols() {
    Pairs p;
    for (unsigned i = 0; i < 20; ++i)
        p.emplace_back(Code(0x8740 + i), "(" + std::to_string(i + 1) + ")");
    const char* roman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    for (unsigned i = 0; i < 10; ++i)
        p.emplace_back(Code(0x8754 + i), roman[i]);
    const char* units[] = {"ミリ",     "キロ",   "センチ",     "メートル",   "グラム", "トン",
                           "アール",   "ヘクタール", "リットル", "ワット",     "カロリー", "ドル",
                           "セント",   "パーセント", "ミリバール", "ページ"};
    for (unsigned i = 0; i < 16; ++i)
        p.emplace_back(Code(0x875F + i), units[i]);
    const char* symbols[] = {"mm", "cm", "km", "mg", "kg", "cc", "m2"};
    for (unsigned i = 0; i < 7; ++i)
        p.emplace_back(Code(0x876F + i), symbols[i]);
    p.emplace_back(Code(0x877E), "平成");
    p.emplace_back(Code(0x8780), "\"");
    p.emplace_back(Code(0x8781), "\"");
    const char* abbreviations[] = {"No.", "KK.", "Tel"};
    for (unsigned i = 0; i < 3; ++i)
        p.emplace_back(Code(0x8782 + i), abbreviations[i]);
    const char* circled[] = {"(上)", "(中)", "(下)", "(左)", "(右)", "(株)", "(有)", "(代)"};
    for (unsigned i = 0; i < 8; ++i)
        p.emplace_back(Code(0x8785 + i), circled[i]);
    const char* eras[] = {"明治", "大正", "昭和"};
    for (unsigned i = 0; i < 3; ++i)
        p.emplace_back(Code(0x878D + i), eras[i]);
    for (unsigned code : {0x81E0u, 0x81DFu, 0x81E7u, 0x8793u, 0x8794u, 0x81E3u, 0x81DBu, 0x81DAu,
                          0x8798u, 0x8799u, 0x81E6u, 0x81BFu, 0x81BEu})
        p.emplace_back(Code(code), Code(0x8145));
    return p;
}

Pairs AsciiSymbols() {
    return {{"\\", Code(0x818F)}, {"|", Code(0x8162)}, {"`", Code(0x8165)}, {"'", Code(0x8166)},
            {"\"", Code(0x8168)}, {"_", Code(0x8151)}, {"%", Code(0x8193)}};
}

Pairs VendorKanji() {
    Pairs p;
    const std::pair<unsigned, unsigned> ranges[] = {
        {0xFA5C, 0xFA7E}, {0xFA80, 0xFAFC}, {0xFB40, 0xFB7E}, {0xFB80, 0xFBFC}, {0xFC40, 0xFC4B}};
    for (const auto& [first, last] : ranges)
        for (unsigned code = first; code <= last; ++code)
            p.emplace_back(Code(code), Code(0x8145));
    return p;
}

const std::vector<Pairs>& Passes() {
    static const std::vector<Pairs> passes = {Markup(), Katakana(), VendorSymbols(),
                                              AsciiSymbols(), VendorKanji()};
    return passes;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty())
        return;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

void SanitizeServiceText(std::string& text) {
    for (const Pairs& pass : Passes())
        for (const auto& [from, to] : pass)
            ReplaceAll(text, from, to);
}

} // namespace colexport
