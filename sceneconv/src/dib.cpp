#include "dib.h"

#include <cstring>
#include <memory>

namespace sceneconv {

namespace {

uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
int32_t I32(const uint8_t* p) {
    return static_cast<int32_t>(U32(p));
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8);
}

int DefaultEntries(int bitCount) {
    switch (bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Pictures larger than this are not textures anyone renders.
constexpr int64_t kMaxImageBytes = 512LL * 1024 * 1024;

} // namespace

CDib::CDib(int width, int height, int bitCount) {
    width_ = width, height_ = height, bitCount_ = bitCount;
    colourEntries_ = DefaultEntries(bitCount);
    header_.assign(40 + 4 * colourEntries_, 0);
    Put32(&header_[0], 40);
    Put32(&header_[4], static_cast<uint32_t>(width));
    Put32(&header_[8], static_cast<uint32_t>(height));
    Put16(&header_[12], 1);
    Put16(&header_[14], static_cast<uint16_t>(bitCount));
    hasHeader_ = true;
    bits_.assign(static_cast<std::size_t>(RowSize()) * (height < 0 ? -height : height), 0);
    Put32(&header_[20], static_cast<uint32_t>(bits_.size()));
}

void CDib::Clear() {
    *this = CDib();
}

std::pair<int, int> CDib::Size() const {
    return hasHeader_ ? std::make_pair(width_, height_) : std::make_pair(0, 0);
}

int CDib::RowSize() const {
    return static_cast<int>(((static_cast<int64_t>(width_) * bitCount_ + 31) / 32) * 4);
}

void CDib::SetColour(int index, uint8_t r, uint8_t g, uint8_t b) {
    if (index < 0 || index >= colourEntries_)
        return;
    uint8_t* e = &header_[40 + 4 * index];
    e[0] = b, e[1] = g, e[2] = r, e[3] = 0;
}

bool CDib::LoadFromFile(std::FILE* file) {
    Clear();
    if (!file)
        return false;
    uint8_t fileHeader[14];
    if (std::fread(fileHeader, 1, 14, file) != 14 || U16(fileHeader) != 19778)
        return false;
    const uint32_t offset = U32(fileHeader + 10);
    if (offset < 54 || offset > 54 + 4 * 256 + 1024)
        return false;
    header_.resize(offset - 14);
    if (std::fread(header_.data(), 1, header_.size(), file) != header_.size() ||
        U32(&header_[0]) != 40)
        return Clear(), false;
    width_ = I32(&header_[4]);
    height_ = I32(&header_[8]);
    bitCount_ = U16(&header_[14]);
    if (width_ <= 0 || height_ == 0 || width_ > 1 << 16 || height_ > 1 << 16 ||
        height_ < -(1 << 16))
        return Clear(), false;
    const uint32_t used = U32(&header_[32]);
    colourEntries_ = used ? static_cast<int>(used) : DefaultEntries(bitCount_);
    if (40 + 4 * static_cast<int64_t>(colourEntries_) > static_cast<int64_t>(header_.size()))
        return Clear(), false;
    int64_t imageSize = U32(&header_[20]);
    if (imageSize == 0)
        imageSize = static_cast<int64_t>(RowSize()) * (height_ < 0 ? -height_ : height_);
    if (imageSize > kMaxImageBytes)
        return Clear(), false;
    hasHeader_ = true;
    bits_.resize(static_cast<std::size_t>(imageSize));
    if (std::fread(bits_.data(), 1, bits_.size(), file) != bits_.size())
        return Clear(), false;
    return true;
}

bool CDib::LoadFromFile(const std::string& path) {
    File f(std::fopen(path.c_str(), "rb"), &std::fclose);
    return LoadFromFile(f.get());
}

bool CDib::SaveToFile(std::FILE* file) const {
    if (!file || !hasHeader_)
        return false;
    uint8_t fileHeader[14] = {};
    Put16(fileHeader, 19778);
    Put32(fileHeader + 10, static_cast<uint32_t>(54 + 4 * colourEntries_));
    return std::fwrite(fileHeader, 1, 14, file) == 14 &&
           std::fwrite(header_.data(), 1, header_.size(), file) == header_.size() &&
           std::fwrite(bits_.data(), 1, bits_.size(), file) == bits_.size();
}

bool CDib::SaveToFile(const std::string& path) const {
    File f(std::fopen(path.c_str(), "wb"), &std::fclose);
    return SaveToFile(f.get());
}

uint32_t CDib::PixelAt(int x, int y) const {
    if (!hasHeader_ || x < 0 || x >= width_ || y < 0 || y >= (height_ < 0 ? -height_ : height_))
        return 0;
    // Bottom-up rows unless the height is negative.
    const int row = height_ > 0 ? height_ - 1 - y : y;
    const std::size_t start = static_cast<std::size_t>(row) * RowSize();
    auto byteAt = [&](std::size_t i) -> int {
        return start + i < bits_.size() ? bits_[start + i] : -1;
    };
    auto fromTable = [&](int index) -> uint32_t {
        if (index < 0 || index >= colourEntries_)
            return 0;
        const uint8_t* e = &header_[40 + 4 * index];
        return (e[2] << 16) | (e[1] << 8) | e[0];
    };
    switch (bitCount_) {
    case 4: {
        const int b = byteAt(static_cast<std::size_t>(x / 2));
        return b < 0 ? 0 : fromTable(x % 2 == 0 ? b >> 4 : b & 15);
    }
    case 8:
        return fromTable(byteAt(static_cast<std::size_t>(x)));
    case 24: {
        const int b = byteAt(3 * static_cast<std::size_t>(x)),
                  g = byteAt(3 * static_cast<std::size_t>(x) + 1),
                  r = byteAt(3 * static_cast<std::size_t>(x) + 2);
        return b < 0 || g < 0 || r < 0 ? 0 : static_cast<uint32_t>((r << 16) | (g << 8) | b);
    }
    default:
        return 0;
    }
}

} // namespace sceneconv
