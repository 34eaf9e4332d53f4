/*
 * Packs and unpacks the run-length forms of 8-bit and 4-bit bitmaps, and turns a bitmap's stored
 * bits into plain rows padded to four bytes. DibPlainRows reads the header, copies uncompressed
 * bits and hands compressed ones to DecodeDibRle; EncodeDibRle goes the other way. Both directions
 * reach pixels through the same two index helpers, so they agree on the order of the 4-bit halves.
 */
#include "tlos/dib_rle.h"

#include <climits>

namespace platform {

// Any bits value other than 8 is handled as 4. The left pixel of a pair is the high half: 0x3A
// holds 3 at even x and 10 at odd x.
int DibPixelIndex(const uint8_t* row, int bits, int x) {
    return bits == 8 ? row[x] : (x & 1 ? row[x / 2] & 0x0F : row[x / 2] >> 4);
}

// A 4-bit write keeps the neighbour's half of the byte.
void SetDibPixelIndex(uint8_t* row, int bits, int x, int value) {
    if (bits == 8) {
        row[x] = uint8_t(value);
    } else if (x & 1) {
        row[x / 2] = uint8_t((row[x / 2] & 0xF0) | (value & 0x0F));
    } else {
        row[x / 2] = uint8_t((row[x / 2] & 0x0F) | (value & 0x0F) << 4);
    }
}

// Equal neighbours become a count and a value, other stretches a literal block. The 8-bit row 5 5
// 5 7 8 9 gives 03 05, then 00 03 07 08 09 and a padding 00. Counts stop at 255 to fit one byte.
std::vector<uint8_t> EncodeDibRle(const uint8_t* plain, int bits, int width, int height,
                                  std::size_t rowBytes) {
    std::vector<uint8_t> out;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = plain + rowBytes * std::size_t(y);
        int x = 0;
        while (x < width) {
            const int p = DibPixelIndex(row, bits, x);
            int run = 1;
            while (x + run < width && run < 255 && DibPixelIndex(row, bits, x + run) == p)
                ++run;
            if (run >= 2) {
                out.push_back(uint8_t(run));
                out.push_back(bits == 8 ? uint8_t(p) : uint8_t(p << 4 | p));
                x += run;
                continue;
            }
            // A stretch ends where a run of two begins.
            int n = 1;
            while (x + n < width && n < 255 &&
                   !(x + n + 1 < width &&
                     DibPixelIndex(row, bits, x + n) == DibPixelIndex(row, bits, x + n + 1)))
                ++n;
            // After a zero byte the values 0, 1 and 2 are commands, so a literal block needs at
            // least three pixels; one or two are written as runs of length 1.
            if (n >= 3) {
                out.push_back(0);
                out.push_back(uint8_t(n));
                const std::size_t start = out.size();
                for (int i = 0; i < n; ++i) {
                    if (bits == 8 || i % 2 == 0)
                        out.push_back(0);
                    // The address is taken anew for each pixel, because push_back may have moved
                    // the vector's storage.
                    SetDibPixelIndex(out.data() + start, bits, i, DibPixelIndex(row, bits, x + i));
                }
                // Literal data is padded to an even number of bytes, which the decoder skips in
                // the same way.
                if ((out.size() - start) & 1)
                    out.push_back(0);
            } else {
                for (int i = 0; i < n; ++i) {
                    const int q = DibPixelIndex(row, bits, x + i);
                    out.push_back(1);
                    out.push_back(bits == 8 ? uint8_t(q) : uint8_t(q << 4));
                }
            }
            x += n;
        }
        // Rows are separated by 00 00; the last is closed by the end mark 00 01 alone.
        if (y + 1 < height) {
            out.push_back(0);
            out.push_back(0);
        }
    }
    out.push_back(0);
    out.push_back(1);
    return out;
}

void DecodeDibRle(const uint8_t* src, std::size_t size, int bits, int width, int height,
                  std::size_t rowBytes, std::vector<uint8_t>& out) {
    // Pixels that the data skips or never reaches keep index 0.
    out.assign(rowBytes * std::size_t(height), 0);
    long long x = 0, y = 0;
    // Pixels outside the image are dropped while x still advances, so an overlong run cannot write
    // into the next row.
    auto put = [&](long long at, int value) {
        if (at >= 0 && at < width && y >= 0 && y < height)
            SetDibPixelIndex(out.data() + rowBytes * std::size_t(y), bits, int(at), value);
    };
    std::size_t i = 0;
    while (i + 1 < size && y < height) {
        const int a = src[i], b = src[i + 1];
        i += 2;
        if (a > 0) {
            for (int k = 0; k < a; ++k)
                put(x + k, bits == 8 ? b : (k & 1 ? b & 0x0F : b >> 4));
            x += a;
        } else if (b == 0) {
            x = 0;
            ++y;
        } else if (b == 1) {
            break;
        } else if (b == 2) {
            if (i + 1 >= size)
                break;
            // A jump moves right and on by whole rows without painting.
            x += src[i];
            y += src[i + 1];
            i += 2;
        } else {
            // Five 4-bit pixels take 3 bytes, and one padding byte follows. A block that runs past
            // the input ends decoding, with the pixels so far kept.
            const std::size_t bytes = bits == 8 ? std::size_t(b) : std::size_t(b + 1) / 2;
            if (i + bytes > size)
                break;
            for (int k = 0; k < b; ++k)
                put(x + k, DibPixelIndex(src + i, bits, k));
            x += b;
            i += bytes + (bytes & 1);
        }
    }
}

namespace {
uint32_t U32(const uint8_t* p) {
    // The top byte is widened to unsigned first, since shifting it as an int could reach the sign
    // bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
constexpr uint32_t kRle8 = 1, kRle4 = 2;
constexpr uint64_t kMaxPlainBytes = uint64_t(1) << 30;
} // namespace

bool DibPlainRows(const uint8_t* header, const uint8_t* bits, uint32_t imageSize,
                  std::vector<uint8_t>& out) {
    if (!header || !bits || imageSize == 0)
        return false;
    const int32_t width = static_cast<int32_t>(U32(header + 4));
    const int32_t rawHeight = static_cast<int32_t>(U32(header + 8));
    const int bitCount = header[14] | header[15] << 8;
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN)
        return false;
    // The height is negated in 64 bits; a negative one marks rows stored top-down. Rows are copied
    // in their stored order, not flipped.
    const uint64_t height = static_cast<uint64_t>(rawHeight < 0 ? -int64_t(rawHeight) : rawHeight);
    // Rounds a row up to whole 32-bit units: 5 pixels of 8 bits are 40 bits, which makes 8 bytes.
    const uint64_t rowBytes = (uint64_t(bitCount) * uint32_t(width) + 31) / 32 * 4;
    const uint32_t compression = U32(header + 16);
    if (compression == 0) {
        if (rowBytes * height > imageSize)
            return false;
        out.assign(bits, bits + rowBytes * height);
        return true;
    }
    // Run-length bits are bottom-up by definition.
    const bool rle =
        (compression == kRle8 && bitCount == 8) || (compression == kRle4 && bitCount == 4);
    // A few compressed bytes can declare a huge image, so imageSize sets no bound on the output
    // and the plain size is capped instead.
    if (!rle || rawHeight < 0 || rowBytes * height > kMaxPlainBytes)
        return false;
    DecodeDibRle(bits, imageSize, bitCount, width, int(height), std::size_t(rowBytes), out);
    return true;
}

// Entries are four bytes in blue, green, red order; the fourth is ignored and alpha is set to
// opaque. 10 20 30 00 becomes FF302010. A null table gives an empty list.
std::vector<uint32_t> DibTableColours(const uint8_t* table, int entries) {
    std::vector<uint32_t> colours;
    for (int i = 0; table && i < entries; ++i) {
        const uint8_t* e = table + 4 * i;
        colours.push_back(0xFF000000u | uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0]);
    }
    return colours;
}

} // namespace platform
