// The scene converter's own device-independent bitmap: the texture writer reads every texture
// image with it and asks for the size and for each pixel's colour. Windows bitmap files: 14-byte
// file header, 40-byte information header, colour table, rows bottom up padded to 4 bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace sceneconv {

class CDib {
public:
    CDib() = default;
    // A header of that size, 1 plane, no compression, a zeroed colour table, zeroed bits.
    CDib(int width, int height, int bitCount);

    void Clear();
    // (width, height), (0, 0) without a header.
    std::pair<int, int> Size() const;
    // False on any failure, without a message.
    bool LoadFromFile(std::FILE* file);
    bool LoadFromFile(const std::string& path);
    // File header, header with colour table, bits.
    bool SaveToFile(std::FILE* file) const;
    bool SaveToFile(const std::string& path) const;
    // 0x00RRGGBB of the pixel, y counting from the top; 0 outside the image or for other depths.
    uint32_t PixelAt(int x, int y) const;

    // For writers of test images and of the colour table.
    uint8_t* Bits() { return bits_.data(); }
    void SetColour(int index, uint8_t r, uint8_t g, uint8_t b);
    int RowSize() const;

private:
    int width_ = 0, height_ = 0, bitCount_ = 0;
    int colourEntries_ = 0;
    bool hasHeader_ = false;
    std::vector<uint8_t> header_; // 40-byte information header and the colour table
    std::vector<uint8_t> bits_;
};

} // namespace sceneconv
