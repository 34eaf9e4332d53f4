/*
 * Converts text between raw bytes and URL or form encoding, and splits an authority into host and
 * port. FormEncode builds on PercentEncode, which asks Kept which bytes stay as they are. The
 * parsers return false on malformed input; SplitHostPort then leaves its outputs untouched,
 * whereas PercentDecode leaves an empty string.
 */
#include "tlhttp/url.h"

#include <tlos/hex.h>

#include <charconv>

namespace tlhttp {

namespace {

bool IsAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool Kept(unsigned char c, Escape style) {
    if (IsAlnum(c))
        return true;
    if (style == Escape::kUri)
        return c == '-' || c == '.' || c == '_' || c == '~';
    return c == '*' || c == '-' || c == '.' || c == '_';
}

int HexValue(char c) { return platform::HexDigit(c); }

} // namespace

std::string PercentEncode(std::string_view bytes, Escape style) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (char ch : bytes) {
        // The unsigned cast matters for bytes above 0x7F: where char is signed, the shift below
        // would give a negative index into kHex. For '/', 0x2F, the two digits are 2 and F.
        const auto c = static_cast<unsigned char>(ch);
        if (Kept(c, style)) {
            out += ch;
        } else if (c == ' ' && style == Escape::kForm) {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

bool PercentDecode(std::string_view text, std::string& out, bool plusIsSpace) {
    out.clear();
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits have to be present: "%4" has size 2, so 0 + 2 >= 2 rejects it, while
            // "%41" passes and yields 'A'.
            if (i + 2 >= text.size())
                return false;
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            result += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            result += ' ';
        } else {
            result += c;
        }
    }
    out = std::move(result);
    return true;
}

std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Even an empty name and value append "=", so a non-empty out reliably means that a pair
        // came before.
        if (!out.empty())
            out += '&';
        out += PercentEncode(name, Escape::kForm);
        out += '=';
        out += PercentEncode(value, Escape::kForm);
    }
    return out;
}

bool SplitHostPort(std::string_view text, int defaultPort, std::string& host, int& port) {
    std::string_view name;
    std::string_view rest;
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos)
            return false;
        name = text.substr(1, close - 1);
        rest = text.substr(close + 1);
    } else {
        // An IPv6 address without brackets fails on this path: "::1" gives an empty name, and
        // "fe80::1" leaves ":1" where the port digits are expected.
        const std::size_t colon = text.find(':');
        name = text.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
    }
    if (name.empty())
        return false;
    int value = defaultPort;
    if (!rest.empty()) {
        if (rest.front() != ':' || rest.size() < 2)
            return false;
        const char* first = rest.data() + 1;
        const char* last = rest.data() + rest.size();
        const auto [end, ec] = std::from_chars(first, last, value);
        // Comparing end with last refuses trailing text, so "80x" fails although 80 parses.
        if (ec != std::errc() || end != last || value < 1 || value > 65535)
            return false;
    }
    host.assign(name);
    port = value;
    return true;
}

} // namespace tlhttp
