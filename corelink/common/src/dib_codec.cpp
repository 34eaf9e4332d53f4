#include "corelink/dib.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace corelink {

namespace {

template <typename T> T Get(std::string_view s, std::size_t at) {
    T v;
    std::memcpy(&v, s.data() + at, sizeof v);
    return v;
}

struct Colour {
    uint8_t b = 0, g = 0, r = 0;
};

// Colour table entries that lie inside `bytes` from `at`; an index past them is black.
std::vector<Colour> ColourTable(std::string_view bytes, std::size_t at, uint32_t entries) {
    std::vector<Colour> table;
    if (at > bytes.size())
        return table;
    const std::size_t available = (bytes.size() - at) / 4;
    table.resize(std::min<std::size_t>(entries, available));
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = {uint8_t(bytes[at + 4 * i]), uint8_t(bytes[at + 4 * i + 1]),
                    uint8_t(bytes[at + 4 * i + 2])};
    return table;
}

// Expands `rows` source rows of `bitCount` bits starting at `pixels` into out.bits.
DecodeResult ExpandRows(std::string_view bytes, uint64_t pixels, int width, int height,
                        int bitCount, const std::vector<Colour>& table, DibImage& out) {
    if (!PictureSizeOk(width, height))
        return DecodeResult::kUnsupported;
    const uint64_t srcStride = ((uint64_t(width) * bitCount + 31) / 32) * 4;
    if (pixels > bytes.size() || srcStride * uint64_t(height) > bytes.size() - pixels)
        return DecodeResult::kTruncated;
    const int64_t stride = RowStride24(width);
    out.bits.assign(std::size_t(stride) * std::size_t(height), 0);
    auto colourAt = [&](uint32_t i) { return i < table.size() ? table[i] : Colour{}; };
    for (int y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const uint8_t*>(bytes.data() + pixels + srcStride * y);
        uint8_t* dst = out.bits.data() + std::size_t(stride) * y;
        if (bitCount == 24) {
            std::memcpy(dst, src, std::size_t(3) * width);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            Colour c;
            switch (bitCount) {
            case 1:
                c = colourAt((src[x / 8] >> (7 - x % 8)) & 1);
                break;
            case 4:
                c = colourAt((src[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
                break;
            case 8:
                c = colourAt(src[x]);
                break;
            case 16: {
                uint16_t v = uint16_t(src[2 * x] | (src[2 * x + 1] << 8));
                auto five = [](int f) { return uint8_t((f << 3) | (f >> 2)); };
                c = {five(v & 31), five((v >> 5) & 31), five((v >> 10) & 31)};
                break;
            }
            case 32:
                c = {src[4 * x], src[4 * x + 1], src[4 * x + 2]};
                break;
            }
            dst[3 * x] = c.b;
            dst[3 * x + 1] = c.g;
            dst[3 * x + 2] = c.r;
        }
    }
    out.header.biBitCount = 24;
    out.header.biClrUsed = 0;
    return DecodeResult::kOk;
}

bool SupportedBitCount(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

bool ReadBitmapFileInfo(std::string_view file, BitmapFileInfo& out) {
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M')
        return false;
    out.bfSize = Get<uint32_t>(file, 2);
    out.reserved1 = Get<uint16_t>(file, 6);
    out.reserved2 = Get<uint16_t>(file, 8);
    out.offBits = Get<uint32_t>(file, 10);
    out.headerSize = Get<uint32_t>(file, 14);
    out.width = Get<int32_t>(file, 18);
    out.height = Get<int32_t>(file, 22);
    out.bitCount = Get<uint16_t>(file, 28);
    out.compression = Get<uint32_t>(file, 30);
    return true;
}

DecodeResult DecodeBitmapFile(std::string_view file, DibImage& out) {
    BitmapFileInfo info;
    if (!ReadBitmapFileInfo(file, info) || info.headerSize != 40 || info.compression != 0)
        return DecodeResult::kUnsupported;
    if (!SupportedBitCount(info.bitCount))
        return DecodeResult::kUnsupported;
    std::memcpy(&out.header, file.data() + 14, 40);
    std::vector<Colour> table;
    if (info.bitCount <= 8) {
        uint32_t entries = out.header.biClrUsed ? out.header.biClrUsed : 1u << info.bitCount;
        table = ColourTable(file, 54, std::min<uint32_t>(entries, 256));
    }
    return ExpandRows(file, info.offBits, info.width, info.height, info.bitCount, table, out);
}

DecodeResult DecodePackedDib(std::string_view packed, DibImage& out) {
    if (packed.size() < 40)
        return DecodeResult::kTruncated;
    const uint32_t headerSize = Get<uint32_t>(packed, 0);
    if (headerSize < 40 || headerSize > packed.size())
        return DecodeResult::kTruncated;
    std::memcpy(&out.header, packed.data(), 40);
    out.header.biSize = 40;
    const int bits = out.header.biBitCount;
    if ((bits != 24 && bits != 8) || out.header.biCompression != 0)
        return DecodeResult::kUnsupported;
    std::vector<Colour> table;
    uint64_t pixels = headerSize;
    if (bits == 8) {
        uint32_t entries = out.header.biClrUsed ? out.header.biClrUsed : 256;
        if (entries > 256)
            return DecodeResult::kUnsupported;
        table = ColourTable(packed, headerSize, entries);
        pixels += uint64_t(entries) * 4;
    }
    return ExpandRows(packed, pixels, out.header.biWidth, out.header.biHeight, bits, table, out);
}

int NearestPaletteIndex(const std::vector<PaletteEntry>& palette, uint8_t b, uint8_t g, uint8_t r) {
    for (std::size_t i = 0; i < palette.size(); ++i)
        if (palette[i][0] == b && palette[i][1] == g && palette[i][2] == r && palette[i][3] == 0)
            return int(i);
    int best = 0;
    int64_t bestDistance = INT64_MAX;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        int64_t d = int64_t(std::abs(palette[i][1] - g)) * 38666 +
                    int64_t(std::abs(palette[i][0] - b)) * 7209 +
                    int64_t(std::abs(palette[i][2] - r)) * 19661;
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

std::string EncodeBitmapFile(const DibImage& img, const std::vector<PaletteEntry>* palette,
                             const std::function<void()>& afterRow) {
    const BitmapInfoHeader& src = img.header;
    const int width = src.biWidth;
    const int height = src.biHeight;
    if (width <= 0 || height < 0)
        return {};
    const uint32_t entries = palette ? uint32_t(palette->size()) : 0;
    const uint32_t headerBytes = 54 + 4 * entries;
    uint64_t rowBytes;
    if (palette) {
        rowBytes = (uint64_t(width) + 3) & ~uint64_t(3);
        if (img.bits.size() < uint64_t(RowStride24(width)) * height)
            return {};
    } else {
        rowBytes = ((uint64_t(src.biBitCount) * width / 8) + 3) & ~uint64_t(3);
        if (img.bits.size() < rowBytes * height)
            return {};
    }
    const uint64_t imageBytes = rowBytes * height;
    std::string out(headerBytes + imageBytes, '\0');
    auto put32 = [&](std::size_t at, uint32_t v) { std::memcpy(out.data() + at, &v, 4); };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, uint32_t(out.size()));
    put32(10, headerBytes);
    BitmapInfoHeader h;
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = palette ? 8 : 24;
    h.biSizeImage = uint32_t(imageBytes);
    h.biXPelsPerMeter = src.biXPelsPerMeter;
    h.biYPelsPerMeter = src.biYPelsPerMeter;
    h.biClrUsed = entries;
    std::memcpy(out.data() + 14, &h, 40);
    if (!palette) {
        std::memcpy(out.data() + headerBytes, img.bits.data(), imageBytes);
        return out;
    }
    std::memcpy(out.data() + 54, palette->data(), 4 * entries);
    const int64_t stride = RowStride24(width);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = img.bits.data() + std::size_t(stride) * y;
        char* dst = out.data() + headerBytes + rowBytes * y;
        for (int x = 0; x < width; ++x)
            dst[x] =
                char(NearestPaletteIndex(*palette, row[3 * x], row[3 * x + 1], row[3 * x + 2]));
        if (afterRow)
            afterRow();
    }
    return out;
}

} // namespace corelink
