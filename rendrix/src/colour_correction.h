// The two corrections of the finished picture: brightness and contrast through a luminance table,
// and hue, lightness and saturation shifts. Both read a source copy and write the shown bits;
// pixels are blue, green, red (and a fourth byte at 32 bits), rows padded to 4 bytes.
#pragma once

#include <array>
#include <cstdint>

namespace rendrix {

inline constexpr int kBrightnessRange = 255;
inline constexpr int kContrastRange = 127;
inline constexpr int kHueRange = 180;
inline constexpr int kLightnessRange = 100;
inline constexpr int kSaturationRange = 100;

struct PictureBits {
    int width = 0, height = 0;
    int bitCount = 24; // 24 or 32
    int RowSize() const { return (bitCount * width + 31) / 32 * 4; }
};

std::array<int, 256> LuminanceTable(int brightness, int contrast);
void ApplyContrast(const PictureBits& picture, const uint8_t* source, uint8_t* target,
                   int brightness, int contrast);
void ApplyHueLightnessSaturation(const PictureBits& picture, const uint8_t* source, uint8_t* target,
                                 int hue, int lightness, int saturation);

} // namespace rendrix
