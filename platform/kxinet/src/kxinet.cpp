/*
 * Percent-decodes text and turns file: addresses into local paths, writing into buffers the caller
 * supplies. Both exported calls build their result as a std::string and hand it to one copying
 * helper, which returns the length without the terminator, or -1 with an empty string when the
 * result does not fit.
 */
#include "kxinet/kxinet.h"

#include <tlos/hex.h>

#include <cstring>
#include <string>
#include <string_view>

namespace {

std::string Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so "%4" at the end is copied as it stands, while
        // "%41" gives 4 * 16 + 1 = 65, 'A'.
        if (text[i] == '%' && i + 2 < text.size() && platform::HexDigit(text[i + 1]) >= 0 && platform::HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(platform::HexDigit(text[i + 1]) * 16 + platform::HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

int32_t Put(const std::string& text, char* out, int32_t size) {
    if (!out || size <= 0)
        return -1;
    if (text.size() >= static_cast<std::size_t>(size)) {
        out[0] = '\0';
        return -1;
    }
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return static_cast<int32_t>(text.size());
}

// The prefix has to be in lower case, as just the text's side is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if ((text[i] | 0x20) != prefix[i])
            return false;
    return true;
}

} // namespace

KXINET_API int32_t Kxi_UrlDecode(const char* text, char* decoded, int32_t size) {
    if (!text) {
        Put({}, decoded, size);
        return -1;
    }
    return Put(Decode(text), decoded, size);
}

KXINET_API int32_t Kxi_GetLocalNameFromURL(const char* url, char* path, int32_t size) {
    // Emptied first, so each early return below leaves an empty string.
    Put({}, path, size);
    if (!url || !StartsWithNoCase(url, "file:"))
        return -1;
    std::string_view rest(url + 5);
    // The query and fragment are no part of the file's name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !(host.size() == 9 && StartsWithNoCase(host, "localhost")))
            return -1;
        if (slash == std::string_view::npos)
            return -1;
        rest.remove_prefix(slash);
    }
    if (rest.empty() || rest[0] != '/')
        return -1;
    // Decoding waits until the address is split, so an escaped %3F stays in the name instead of
    // starting a query.
    std::string local = Decode(rest);
    // A drive path written as "/C:/dir" is the drive's path.
    if (local.size() >= 3 && local[2] == ':' && ((local[1] | 0x20) >= 'a' && (local[1] | 0x20) <= 'z'))
        local.erase(0, 1);
    if (local.find('\0') != std::string::npos)
        return -1;
    return Put(local, path, size);
}
