// Windows bitmaps: the core and the info headers (up to the version 5 header), 1, 4 and 8 bits
// with a palette (also run-length coded), 16, 24 and 32 bits with or without bit masks.
#include "image_decode.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kx::images {
namespace {

enum { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

uint32_t U16(const uint8_t* p) {
    return p[0] | (uint32_t)p[1] << 8;
}
uint32_t U32(const uint8_t* p) {
    return U16(p) | U16(p + 2) << 16;
}

// One channel of a masked pixel, scaled to 8 bits. Channels of up to 8 bits (all that
// writers use) scale through a table, so a pixel costs no division.
struct Channel {
    uint32_t mask = 0;
    int shift = 0, bits = 0;
    uint8_t scaled[256] = {};
    explicit Channel(uint32_t m = 0) : mask(m) {
        if (!m)
            return;
        while (!((m >> shift) & 1))
            ++shift;
        while (bits < 32 - shift && ((m >> (shift + bits)) & 1))
            ++bits;
        if (bits <= 8) // the whole table: a mask with gaps gives values past its width
            for (uint32_t v = 0; v < 256; ++v)
                scaled[v] = Scale(v);
    }
    uint8_t Scale(uint32_t v) const {
        uint32_t max = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
        return (uint8_t)((uint64_t)v * 255 / max);
    }
    uint8_t Get(uint32_t px) const {
        if (!mask)
            return 0;
        uint32_t v = (px & mask) >> shift;
        return bits <= 8 && v < 256 ? scaled[v] : Scale(v);
    }
};

// 24-bit rows: each pixel read as a 32-bit word whose top byte (the next pixel's first) gives
// way to an opaque alpha; the row's last pixel on its own, as the word would reach past it.
void Row24(const uint8_t* __restrict s, uint8_t* __restrict o, int64_t w) {
    int64_t x = 0;
    if constexpr (std::endian::native == std::endian::little)
        for (; x + 1 < w; ++x, o += 4, s += 3) {
            uint32_t v;
            std::memcpy(&v, s, 4);
            v |= 0xFF000000u;
            std::memcpy(o, &v, 4);
        }
    for (; x < w; ++x, o += 4, s += 3) {
        o[0] = s[0];
        o[1] = s[1];
        o[2] = s[2];
    }
}

// Expands run-length coded rows into one palette index a pixel (bottom row first, as stored).
bool Unpack(const uint8_t* p, size_t n, int bits, int32_t w, int32_t h, std::vector<uint8_t>& px) {
    px.assign((size_t)w * h, 0);
    int64_t x = 0, y = 0;
    size_t at = 0;
    auto put = [&](uint8_t v) {
        if (x < w && y < h)
            px[(size_t)y * w + x] = v;
        ++x;
    };
    while (at + 1 < n) {
        uint8_t count = p[at], value = p[at + 1];
        at += 2;
        if (count) { // a run of one value, or of two alternating nibbles
            for (int i = 0; i < count; ++i)
                put(bits == 8 ? value : (i & 1 ? value & 15 : value >> 4));
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of picture
            return true;
        } else if (value == 2) { // a jump right and up
            if (at + 1 >= n)
                return false;
            x += p[at];
            y += p[at + 1];
            at += 2;
        } else { // literal pixels, padded to whole 16-bit words
            size_t bytes = bits == 8 ? value : (value + 1) / 2;
            if (bytes > n - at)
                return false;
            for (int i = 0; i < value; ++i)
                put(bits == 8 ? p[at + i] : (i & 1 ? p[at + i / 2] & 15 : p[at + i / 2] >> 4));
            at += (bytes + 1) & ~(size_t)1;
        }
        if (y >= h)
            return true;
    }
    return true; // a missing end mark leaves the rest at index 0
}

} // namespace

bool SizeOk(int64_t w, int64_t h) {
    return w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

bool DecodeBmp(const uint8_t* d, size_t size, Image& out) {
    if (size < 26 || d[0] != 'B' || d[1] != 'M')
        return false;
    const uint32_t offset = U32(d + 10), header = U32(d + 14);
    if (header < 12 || header > size - 14)
        return false;
    int64_t w, hRaw;
    uint32_t bits, compression = kRgb, colours = 0;
    const bool core = header < 40;
    if (core) {
        if (header != 12)
            return false;
        w = (int16_t)U16(d + 18);
        hRaw = (int16_t)U16(d + 20);
        bits = U16(d + 24);
    } else {
        w = (int32_t)U32(d + 18);
        hRaw = (int32_t)U32(d + 22);
        bits = U16(d + 28);
        compression = U32(d + 30);
        colours = U32(d + 46);
    }
    const bool topDown = hRaw < 0;
    const int64_t h = topDown ? -hRaw : hRaw;
    if (!SizeOk(w, h))
        return false;
    // Masks sit in the longer headers, or just behind the 40-byte one.
    uint32_t masks[4] = {0, 0, 0, 0};
    size_t tableAt = 14 + header;
    const bool masked = compression == kBitFields || compression == kAlphaBitFields;
    if (masked) {
        if (bits != 16 && bits != 32)
            return false;
        int n = compression == kAlphaBitFields ? 4 : 3;
        if (header >= 40 + 4u * n) {
            for (int i = 0; i < 4 && 40 + 4u * (i + 1) <= header; ++i)
                masks[i] = U32(d + 14 + 40 + 4 * i);
        } else {
            if (tableAt + 4u * n > size)
                return false;
            for (int i = 0; i < n; ++i)
                masks[i] = U32(d + tableAt + 4 * i);
            tableAt += 4u * n;
        }
        if (compression == kBitFields && header < 56)
            masks[3] = 0;
    } else if (compression == kRle8   ? bits != 8
               : compression == kRle4 ? bits != 4
                                      : compression != kRgb) {
        return false;
    }
    if ((compression == kRle8 || compression == kRle4) && topDown)
        return false;
    // Palette of the indexed depths.
    uint8_t palette[256][3] = {};
    if (bits <= 8) {
        if (bits != 1 && bits != 4 && bits != 8)
            return false;
        const uint32_t entry = core ? 3 : 4, max = 1u << bits;
        uint32_t n = colours && colours < max ? colours : max;
        if (tableAt + (uint64_t)n * entry > size)
            n = (uint32_t)((size - tableAt) / entry); // short tables happen; the rest stay black
        for (uint32_t i = 0; i < n; ++i)
            std::memcpy(palette[i], d + tableAt + (size_t)i * entry, 3);
    } else if (bits != 16 && bits != 24 && bits != 32) {
        return false;
    }
    if (offset < 14 + header || offset >= size)
        return false;
    const uint8_t* px = d + offset;
    const size_t avail = size - offset;

    out.w = (int32_t)w;
    out.h = (int32_t)h;
    out.alpha = false;
    out.bgra.assign((size_t)w * h * 4, 0xFF);
    auto dst = [&](int64_t storedRow) {
        int64_t y = topDown ? storedRow : h - 1 - storedRow;
        return out.bgra.data() + (size_t)y * w * 4;
    };
    if (compression == kRle8 || compression == kRle4) {
        std::vector<uint8_t> idx;
        if (!Unpack(px, avail, (int)bits, (int32_t)w, (int32_t)h, idx))
            return false;
        for (int64_t r = 0; r < h; ++r) {
            uint8_t* o = dst(r);
            for (int64_t x = 0; x < w; ++x, o += 4)
                std::memcpy(o, palette[idx[(size_t)r * w + x]], 3);
        }
        return true;
    }
    const uint64_t row = ((uint64_t)w * bits + 31) / 32 * 4;
    if (row * (uint64_t)h > avail)
        return false;
    Channel ch[4];
    if (bits == 16 || bits == 32) {
        if (!masked) { // 5-5-5 and 8-8-8 without a usable alpha byte
            masks[0] = bits == 16 ? 0x7C00 : 0xFF0000;
            masks[1] = bits == 16 ? 0x03E0 : 0x00FF00;
            masks[2] = bits == 16 ? 0x001F : 0x0000FF;
        }
        for (int i = 0; i < 4; ++i)
            ch[i] = Channel(masks[i]);
    }
    for (int64_t r = 0; r < h; ++r) {
        const uint8_t* s = px + row * r;
        uint8_t* o = dst(r);
        if (bits == 24) {
            Row24(s, o, w);
        } else if (bits <= 8) {
            const uint32_t mask = (1u << bits) - 1;
            for (int64_t x = 0; x < w; ++x, o += 4) {
                uint64_t bit = (uint64_t)x * bits;
                std::memcpy(o, palette[(s[bit / 8] >> (8 - bits - bit % 8)) & mask], 3);
            }
        } else {
            for (int64_t x = 0; x < w; ++x, o += 4) {
                uint32_t v = bits == 16 ? U16(s + x * 2) : U32(s + x * 4);
                o[0] = ch[2].Get(v);
                o[1] = ch[1].Get(v);
                o[2] = ch[0].Get(v);
                if (ch[3].mask) {
                    o[3] = ch[3].Get(v);
                    out.alpha |= o[3] != 0xFF;
                }
            }
        }
    }
    // A mask that leaves every pixel clear is a writer's mistake, not a see-through picture.
    if (out.alpha) {
        bool shown = false;
        for (size_t i = 3; i < out.bgra.size() && !shown; i += 4)
            shown = out.bgra[i] != 0;
        if (!shown) {
            for (size_t i = 3; i < out.bgra.size(); i += 4)
                out.bgra[i] = 0xFF;
            out.alpha = false;
        }
    }
    return true;
}

} // namespace kx::images
