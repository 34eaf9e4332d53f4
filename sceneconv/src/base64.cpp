/*
 * Turns bytes into Base64 text three at a time, checking the capacity before out is cleared, so a
 * refused call leaves out as it was.
 */
#include "base64.h"

#include <cstring>

namespace CBase64 {

int Encode(const char* text, std::string& out, int capacity, int length, int lineLength) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (!text)
        return 0;
    const std::size_t n = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
    // The need is rounded up even for whole groups: 3 bytes give 4 characters but ask for a
    // capacity of 8.
    if ((n / 3 + 1) * 4 > static_cast<std::size_t>(capacity < 0 ? 0 : capacity))
        return 0;
    out.clear();
    int column = 0;
    auto put = [&](char c) {
        out += c;
        if (lineLength > 0 && ++column == lineLength) {
            out += "\r\n";
            column = 0;
        }
    };
    const auto* b = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t i = 0; i < n; i += 3) {
        const unsigned v =
            (b[i] << 16) | (i + 1 < n ? b[i + 1] << 8 : 0) | (i + 2 < n ? b[i + 2] : 0);
        put(kAlphabet[(v >> 18) & 63]);
        put(kAlphabet[(v >> 12) & 63]);
        // Missing bytes count as zero bits and show as "=": the single byte 0x4D gives "TQ==".
        put(i + 1 < n ? kAlphabet[(v >> 6) & 63] : '=');
        put(i + 2 < n ? kAlphabet[v & 63] : '=');
    }
    return 1;
}

} // namespace CBase64
