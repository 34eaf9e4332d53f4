// Picture files for the image tests, written here byte by byte (bitmaps in their depths and
// codings, GIF, texture files) or through the reference PNG and JPEG libraries.
#pragma once

#include <cstdio> // the JPEG library's header needs FILE and size_t first

#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace kxtest {

// A picture as 0xRRGGBB values, top row first.
struct Picture {
    // px must hold w * h values, row after row. At checks no bounds, so x and y have to lie inside
    // the picture.
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t At(int x, int y) const { return px[(size_t)y * w + x]; }
};

// Vertical stripes of the given colours, equally wide.
inline Picture Stripes(int w, int h, std::vector<uint32_t> colours) {
    Picture p{w, h, std::vector<uint32_t>((size_t)w * h)};
    // Integer division picks the stripe. With w = 12 and four colours, x = 5 gives 5 * 4 / 12 = 1,
    // the second colour. The stripes are equally wide only when w is a multiple of the number of
    // colours.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.px[(size_t)y * w + x] = colours[(size_t)x * colours.size() / w];
    return p;
}

// Appends the low n bytes of v, lowest first: v = 0x1234 with n = 2 gives 34 12. n may be at most
// 4, since a shift by 32 bits or more is undefined.
inline void Le(std::string& s, uint32_t v, int n) {
    for (int i = 0; i < n; ++i)
        s.push_back((char)(v >> (8 * i)));
}

// The distinct colours of a picture, in first-seen order (at most 256 for the indexed files).
inline std::vector<uint32_t> Palette(const Picture& p) {
    std::vector<uint32_t> pal;
    for (uint32_t c : p.px) {
        bool seen = false;
        for (uint32_t q : pal)
            seen |= q == c;
        if (!seen)
            pal.push_back(c);
    }
    return pal;
}
// A colour missing from the palette gives 0, the same answer as for the first entry.
inline uint8_t IndexIn(const std::vector<uint32_t>& pal, uint32_t c) {
    for (size_t i = 0; i < pal.size(); ++i)
        if (pal[i] == c)
            return (uint8_t)i;
    return 0;
}

enum class BmpKind { Rgb24, TopDown24, Indexed8, Indexed4, Rle8, Rgb565, Argb32 };

// Builds the pixel rows first, because the header fields written after them need their total size.
// The result is file header, info header, palette if there is one, then rows.
inline std::string Bmp(const Picture& p, BmpKind kind) {
    const bool indexed =
        kind == BmpKind::Indexed8 || kind == BmpKind::Indexed4 || kind == BmpKind::Rle8;
    const int bits = kind == BmpKind::Indexed4 ? 4
                     : indexed                 ? 8
                     : kind == BmpKind::Rgb565 ? 16
                     : kind == BmpKind::Argb32 ? 32
                                               : 24;
    // The 16 and 32 bit kinds describe their channels by bit masks, which is compression 3 and
    // needs the longer header.
    const bool fields = kind == BmpKind::Rgb565 || kind == BmpKind::Argb32;
    const uint32_t compression = kind == BmpKind::Rle8 ? 1 : fields ? 3 : 0;
    std::vector<uint32_t> pal = indexed ? Palette(p) : std::vector<uint32_t>{};
    std::string pixels;
    for (int r = 0; r < p.h; ++r) {
        // Bitmap rows run from the bottom up unless the height is negative, so row 0 of the file
        // is picture row h - 1.
        int y = kind == BmpKind::TopDown24 ? r : p.h - 1 - r;
        std::string row;
        if (kind == BmpKind::Rle8) { // one run a pixel, then the end of the line
            for (int x = 0; x < p.w; ++x) {
                row.push_back(1);
                row.push_back((char)IndexIn(pal, p.At(x, y)));
            }
            // The length is passed because a plain literal would end at its first zero byte. Coded
            // lines get no padding, hence the continue.
            row.append("\0\0", 2);
            pixels += row;
            continue;
        }
        for (int x = 0; x < p.w; ++x) {
            uint32_t c = p.At(x, y);
            // For 16 bits, 0xFF8040 becomes 31, 32 and 8 in its 5, 6 and 5 bit fields, packed as
            // 0xFC08. For 24 bits the low three bytes of c go out as blue, green, red, the order a
            // bitmap wants.
            uint32_t R = c >> 16 & 0xFF, G = c >> 8 & 0xFF, B = c & 0xFF;
            if (kind == BmpKind::Indexed8)
                row.push_back((char)IndexIn(pal, c));
            else if (kind == BmpKind::Indexed4) {
                // Two pixels share a byte, the left one in the high half: indices 1 and 2 give
                // 0x12. This works for up to 16 colours.
                if (x % 2 == 0)
                    row.push_back((char)(IndexIn(pal, c) << 4));
                else
                    row.back() = (char)(row.back() | IndexIn(pal, c));
            } else if (kind == BmpKind::Rgb565)
                Le(row, (R >> 3) << 11 | (G >> 2) << 5 | (B >> 3), 2);
            else if (kind == BmpKind::Argb32)
                Le(row, 0xFF000000u | c, 4);
            else
                Le(row, c, 3);
        }
        // Uncoded rows are filled up to a multiple of four bytes. Twelve pixels at 4 bits take 6
        // bytes and grow to 8.
        while (row.size() % 4)
            row.push_back('\0');
        pixels += row;
    }
    // The pair 0, 1 marks the end of the whole coded bitmap.
    if (kind == BmpKind::Rle8)
        pixels.append("\0\1", 2);
    // Pixels start at 14 + 40 = 54 in a plain 24 bit file, and at 14 + 40 + 16 = 70 with a palette
    // of four colours.
    const uint32_t header = fields ? 56 : 40, table = (uint32_t)pal.size() * 4;
    const uint32_t offset = 14 + header + table;
    std::string b = "BM";
    Le(b, offset + (uint32_t)pixels.size(), 4);
    Le(b, 0, 4);
    Le(b, offset, 4);
    Le(b, header, 4);
    Le(b, (uint32_t)p.w, 4);
    // A negative height marks rows stored from the top down. Height 5 is written as 0xFFFFFFFB.
    Le(b, kind == BmpKind::TopDown24 ? (uint32_t)-p.h : (uint32_t)p.h, 4);
    Le(b, 1, 2);
    Le(b, (uint32_t)bits, 2);
    Le(b, compression, 4);
    Le(b, (uint32_t)pixels.size(), 4);
    Le(b, 2835, 4);
    Le(b, 2835, 4);
    Le(b, (uint32_t)pal.size(), 4);
    Le(b, 0, 4);
    // These four masks are the last 16 of the 56 header bytes, so they must come right after the
    // 40 common ones.
    if (fields) {
        const bool wide = kind == BmpKind::Argb32;
        Le(b, wide ? 0xFF0000 : 0xF800, 4);
        Le(b, wide ? 0x00FF00 : 0x07E0, 4);
        Le(b, wide ? 0x0000FF : 0x001F, 4);
        Le(b, wide ? 0xFF000000u : 0, 4);
    }
    for (uint32_t c : pal)
        Le(b, c, 4);
    return b + pixels;
}

// A texture file: a bitmap whose size field ends at the tagged block behind it.
inline std::string Ktb(const Picture& p) {
    std::string b = Bmp(p, BmpKind::Rgb24);
    std::string block = "KTB";
    block.push_back('\0');
    // Tag and values make 32 bytes, which the bitmap's own size field does not count.
    for (uint32_t v : {1u, 32u, 1u, 0u, 2u, 0u, 0u})
        Le(block, v, 4);
    return b + block;
}

// A GIF that keeps its codes at nine bits by clearing the code table often; interlaced rows come
// in the four passes. Pixels of the colour `clear` use the transparent index.
inline std::string Gif(const Picture& p, bool interlaced, int64_t clear = -1) {
    std::vector<uint32_t> pal = Palette(p);
    // The flag byte 0xF7 below promises a table of 256 colours, so the palette is filled up with
    // black to exactly that many.
    pal.resize(256, 0);
    std::string g = "GIF89a";
    Le(g, (uint32_t)p.w, 2);
    Le(g, (uint32_t)p.h, 2);
    g += "\xF7";
    g += std::string("\0\0", 2);
    for (uint32_t c : pal) {
        g.push_back((char)(c >> 16));
        g.push_back((char)(c >> 8));
        g.push_back((char)c);
    }
    uint8_t transparent = clear >= 0 ? IndexIn(pal, (uint32_t)clear) : 0;
    g += "\x21\xF9\x04";
    // The lowest flag bit says whether the transparent index written below counts.
    g.push_back(clear >= 0 ? 1 : 0);
    g += std::string("\0\0", 2);
    g.push_back((char)transparent);
    g.push_back('\0');
    g += "\x2C";
    Le(g, 0, 4);
    Le(g, (uint32_t)p.w, 2);
    Le(g, (uint32_t)p.h, 2);
    g.push_back(interlaced ? 0x40 : 0);
    // With 8 bit pixels, code 256 clears the table, 257 ends the data, and codes start nine bits
    // wide.
    g.push_back(8);
    std::vector<int> rows;
    for (int y = 0; y < p.h; ++y)
        rows.push_back(y);
    if (interlaced) {
        rows.clear();
        // For five rows the passes give the order 0, 4, 2, 1, 3.
        for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (int y = start; y < p.h; y += step)
                rows.push_back(y);
    }
    std::string bits;
    uint32_t acc = 0;
    int have = 0;
    // Packs nine-bit codes into bytes, lowest bits first. The opening 256 puts out 0x00 and leaves
    // one bit; a following 5 makes 0x0B and leaves two.
    auto code = [&](uint32_t c) {
        acc |= c << have;
        have += 9;
        while (have >= 8) {
            bits.push_back((char)(acc & 0xFF));
            acc >>= 8;
            have -= 8;
        }
    };
    int sinceClear = 0;
    code(256);
    for (int y : rows)
        for (int x = 0; x < p.w; ++x) {
            // A decoder adds an entry for each code after the first, so 254 codes fill 258 to 510.
            // Going on to 511 would widen the codes to ten bits.
            if (sinceClear == 254) {
                code(256);
                sinceClear = 0;
            }
            code(IndexIn(pal, p.At(x, y)));
            ++sinceClear;
        }
    code(257);
    if (have)
        bits.push_back((char)acc);
    // Data goes out in blocks of at most 255 bytes, each behind its length. The zero length after
    // the loop ends the chain.
    for (size_t at = 0; at < bits.size(); at += 255) {
        size_t n = std::min<size_t>(255, bits.size() - at);
        g.push_back((char)n);
        g += bits.substr(at, n);
    }
    g.push_back('\0');
    g += ";";
    return g;
}

inline std::string Png(const Picture& p, bool withAlpha = false) {
    std::vector<uint8_t> rgba;
    for (uint32_t c : p.px) {
        rgba.push_back((uint8_t)(c >> 16));
        rgba.push_back((uint8_t)(c >> 8));
        rgba.push_back((uint8_t)c);
        // With withAlpha, pure black becomes fully transparent and other colours stay opaque.
        rgba.push_back(withAlpha && c == 0 ? 0 : 0xFF);
    }
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = (png_uint_32)p.w;
    img.height = (png_uint_32)p.h;
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call, without a buffer, only reports the size needed; the second writes. If either
    // fails, the result is an empty string.
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, rgba.data(), 0, nullptr))
        return {};
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, rgba.data(), 0, nullptr))
        return {};
    out.resize(size);
    return out;
}

inline std::string Jpeg(const Picture& p, bool progressive = false) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // The error handler must be in place before the compressor is created. The standard one ends
    // the process on a fatal error.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = (JDIMENSION)p.w;
    c.image_height = (JDIMENSION)p.h;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; quality and progression
    // then adjust them.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row((size_t)p.w * 3);
    while (c.next_scanline < c.image_height) {
        for (int x = 0; x < p.w; ++x) {
            uint32_t v = p.At(x, (int)c.next_scanline);
            row[x * 3] = (uint8_t)(v >> 16);
            row[x * 3 + 1] = (uint8_t)(v >> 8);
            row[x * 3 + 2] = (uint8_t)v;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    // Copy only after finishing, when mem and size are final. Destroying the compressor does not
    // release this buffer, so it is freed separately.
    std::string out((const char*)mem, size);
    jpeg_destroy_compress(&c);
    std::free(mem);
    return out;
}

} // namespace kxtest
