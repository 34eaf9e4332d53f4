/*
 * Turns an item's file path into a search address and opens it. The path is cut down to the bare
 * item name, percent-encoded byte by byte and placed in the address for the kind. An empty address
 * means there is nothing to open, and the C entry point then returns -1 without starting a
 * browser.
 */
#include "specpane/specpane.h"

#include <tlos/process.h>

#include <cstdio>

namespace specpane {

namespace {
// Percent-encoding of every byte outside the unreserved set.
std::string Encoded(const std::string& text) {
    std::string out;
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            char hex[4];
            // Four chars hold "%", two digits and the terminator; byte 0xE9 becomes "%E9".
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// The item's name: the last element of the path without its extension.
std::string ItemName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // Only the last extension goes: "a/chair.v2.dat" gives "chair.v2". A leading dot is kept, so
    // ".dat" stays whole.
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}
} // namespace

std::string SearchAddress(int32_t kind, const std::string& path) {
    const std::string name = ItemName(path);
    if (name.empty())
        return {};
    switch (kind) {
    case 1:
        return "https://search.yahoo.co.jp/search?p=" + Encoded(name);
    case 2:
        return "https://www.google.co.jp/search?q=" + Encoded(name);
    case 3:
        return "https://search.rakuten.co.jp/search/mall/" + Encoded(name) + "/";
    default:
        return {};
    }
}

} // namespace specpane

extern "C" int32_t VDSPECPANED_SearchWeb(int32_t kind, const char* path) {
    const std::string address = specpane::SearchAddress(kind, path ? path : "");
    if (address.empty())
        return -1;
    // Follows the ShellExecute convention, where results up to 32 are errors.
    return platform::ShellExecuteOpen(address) > 32 ? 0 : -1;
}
