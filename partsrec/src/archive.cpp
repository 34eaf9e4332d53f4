/*
 * Encodes and decodes the variable-sized pieces of the record stream: byte blocks, length
 * prefixes, strings and string maps. Blocks, strings and maps use one method for both directions,
 * with storing_ choosing between appending to out_ and reading in_ at pos_. Strings are written as
 * CP932 but may also be read as UTF-16, and malformed lengths or counts end in an ArchiveError.
 */
#include "archive.h"

#include <tlos/acp.h>

namespace {

// Uses the shortest UTF-8 form: U+30C1 becomes E3 83 81. Surrogates must be resolved beforehand,
// as the caller does.
void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += (char)c;
    } else if (c < 0x800) {
        out += (char)(0xC0 | (c >> 6));
        out += (char)(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += (char)(0xE0 | (c >> 12));
        out += (char)(0x80 | ((c >> 6) & 0x3F));
        out += (char)(0x80 | (c & 0x3F));
    } else {
        out += (char)(0xF0 | (c >> 18));
        out += (char)(0x80 | ((c >> 12) & 0x3F));
        out += (char)(0x80 | ((c >> 6) & 0x3F));
        out += (char)(0x80 | (c & 0x3F));
    }
}

std::string Utf16ToUtf8(const uint8_t* p, size_t units) {
    std::string out;
    for (size_t i = 0; i < units; ++i) {
        uint32_t c = p[2 * i] | (p[2 * i + 1] << 8);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units) {
            const uint32_t lo = p[2 * i + 2] | (p[2 * i + 3] << 8);
            if (lo >= 0xDC00 && lo < 0xE000) {
                // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
                ++i;
            }
        }
        if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD; // a lone surrogate
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace

void CTRZArchive::Bytes(std::vector<uint8_t>& bytes, size_t n) {
    if (storing_) {
        // Exactly n bytes go out whatever the vector holds: with n = 8, a 5-byte vector is
        // followed by three zeros and a longer one is cut.
        out_.insert(out_.end(), bytes.begin(), bytes.begin() + std::min(n, bytes.size()));
        out_.resize(out_.size() + (n - std::min(n, bytes.size())), 0);
    } else {
        Need(n);
        bytes.assign(in_ + pos_, in_ + pos_ + n);
        pos_ += n;
    }
}

void CTRZArchive::WriteLength(uint64_t n) {
    uint8_t b;
    uint16_t w;
    if (n < 0xFF) {
        b = (uint8_t)n;
        U8(b);
        return;
    }
    b = 0xFF;
    U8(b);
    // 254 fits in one byte, while 300 becomes FF 2C 01. 0xFFFE itself takes the 32-bit form,
    // because that word marks a wide string.
    if (n < 0xFFFE) {
        w = (uint16_t)n;
        U16(w);
        return;
    }
    w = 0xFFFF;
    U16(w);
    uint32_t d = (uint32_t)n;
    Raw(d);
}

uint64_t CTRZArchive::ReadLength() {
    uint8_t b = 0;
    U8(b);
    if (b < 0xFF)
        return b;
    uint16_t w = 0;
    U16(w);
    if (w < 0xFFFE)
        return w;
    if (w == 0xFFFE)
        throw ArchiveError(); // a wide marker where a length belongs
    uint32_t d = 0;
    Raw(d);
    return d;
}

void CTRZArchive::String(std::string& s) {
    if (storing_) {
        // The prefix counts encoded bytes, not UTF-8 ones: "チェア" is 9 bytes in memory but 6 in
        // CP932.
        const std::string bytes = acp::Encode(s);
        WriteLength(bytes.size());
        out_.insert(out_.end(), bytes.begin(), bytes.end());
        return;
    }
    // The wide form: 0xFF, uint16 0xFFFE, then a length in UTF-16 units.
    bool wide = false;
    // Only peeks until all three bytes match, since a plain string of 255 bytes or more also
    // starts with 0xFF.
    if (Remaining() >= 3 && in_[pos_] == 0xFF && in_[pos_ + 1] == 0xFE && in_[pos_ + 2] == 0xFF) {
        wide = true;
        pos_ += 3;
    }
    const uint64_t n = ReadLength();
    // In 64 bits, doubling a 32-bit unit count cannot wrap.
    const uint64_t bytes = wide ? n * 2 : n;
    Need(bytes);
    s = wide ? Utf16ToUtf8(in_ + pos_, n)
             : acp::Decode(std::string_view(reinterpret_cast<const char*>(in_ + pos_), n));
    pos_ += bytes;
}

void CTRZArchive::StringMap(std::vector<std::pair<std::string, std::string>>& entries) {
    if (storing_) {
        const uint64_t n = entries.size();
        // A count of exactly 65535 also takes the long form, as 0xFFFF is the marker.
        uint16_t w = n < 0xFFFF ? (uint16_t)n : 0xFFFF;
        U16(w);
        if (w == 0xFFFF) {
            uint32_t d = (uint32_t)n;
            Raw(d);
        }
        for (auto& [k, v] : entries) {
            String(k);
            String(v);
        }
        return;
    }
    uint16_t w = 0;
    U16(w);
    uint64_t n = w;
    if (w == 0xFFFF) {
        uint32_t d = 0;
        Raw(d);
        n = d;
    }
    // Each entry takes at least two length bytes: a count beyond that is damage, not memory.
    if (n > Remaining() / 2)
        throw ArchiveError();
    entries.clear();
    // Pairs keep stream order, repeated keys included; a throw midway leaves the earlier ones in
    // entries.
    for (uint64_t i = 0; i < n; ++i) {
        std::pair<std::string, std::string> e;
        String(e.first);
        String(e.second);
        entries.push_back(std::move(e));
    }
}
