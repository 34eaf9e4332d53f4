/*
 * Changes the brightness, contrast, hue, lightness and saturation of a picture pixel by pixel.
 * ApplyContrast maps the luminance through a 256-entry table and keeps the colour part;
 * ApplyHueLightnessSaturation converts to hue, lightness and saturation, shifts them and converts
 * back. Pixels are stored blue, green, red. Both read a pixel completely before writing it, so
 * source and target may be the same buffer.
 */
#include "colour_correction.h"

#include <algorithm>
#include <cstdlib>

namespace rendrix {

namespace {
uint8_t Clamp255(double v) { return uint8_t(std::clamp(int(v), 0, 255)); }
} // namespace

std::array<int, 256> LuminanceTable(int b, int k) {
    std::array<int, 256> table{};
    for (int c = 0; c < 256; ++c) {
        int v = c;
        // Negative k squeezes the range and positive k stretches it: k = -50 maps 0 to 50 and 255
        // to 205, while k = 50 maps 50 to 0 and 205 to 255.
        if (k < 0)
            v = c * (255 + 2 * k) / 255 - k;
        else if (k > 0)
            v = c < k ? 0 : c > 255 - k ? 255 : (c - k) * 255 / (255 - 2 * k);
        if (b != 0) {
            // Scaling first makes room for b: with b = 55, 255 becomes 200 and then 255 again,
            // while 0 becomes 55.
            v = v * (255 - std::abs(b)) / 255;
            if (b > 0)
                v += b;
        }
        table[c] = v;
    }
    return table;
}

void ApplyContrast(const PictureBits& p, const uint8_t* source, uint8_t* target, int brightness,
                   int contrast) {
    const auto table = LuminanceTable(brightness, contrast);
    const int step = p.bitCount / 8;
    const int row = p.RowSize();
    for (int x = 0; x < p.width; ++x) {
        for (int y = 0; y < p.height; ++y) {
            const size_t at = size_t(y) * row + size_t(x) * step;
            const double B = source[at], G = source[at + 1], R = source[at + 2];
            const double Y = std::clamp(0.299 * R + 0.587 * G + 0.114 * B, 0.0, 255.0);
            const double Cb = 0.5 * B - 0.169 * R - 0.331 * G;
            const double Cr = 0.5 * R - 0.419 * G - 0.081 * B;
            const double y2 = table[int(Y)];
            target[at + 2] = Clamp255(y2 + 1.402 * Cr);
            target[at + 1] = Clamp255(y2 - 0.344 * Cb - 0.714 * Cr);
            target[at] = Clamp255(y2 + 1.772 * Cb);
        }
    }
}

namespace {
double Value(double m1, double m2, int h) {
    // Callers pass hue - 120 and shifted hues, so h can be negative; % keeps the sign in C++,
    // hence the second one.
    h = ((h % 360) + 360) % 360;
    if (h < 60)
        return m1 + (m2 - m1) * h / 60;
    if (h < 180)
        return m2;
    if (h < 240)
        return m1 + (m2 - m1) * (240 - h) / 60;
    return m1;
}
} // namespace

void ApplyHueLightnessSaturation(const PictureBits& p, const uint8_t* source, uint8_t* target,
                                 int hueShift, int lightnessShift, int saturationShift) {
    const int step = p.bitCount / 8;
    const int row = p.RowSize();
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const size_t at = size_t(y) * row + size_t(x) * step;
            const double b = source[at] / 255.0, g = source[at + 1] / 255.0, r = source[at + 2] / 255.0;
            const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
            double L = (mx + mn) / 2, S = 0;
            // Grey has no hue; 240 has no effect while S stays 0, because m1 and m2 are then
            // equal.
            int hue = 240;
            if (mx != mn) {
                const double d = mx - mn;
                S = L <= 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
                if (mx == r)
                    hue = int(60 * (g - b) / d);
                if (mx == g)
                    hue = int(60 * ((b - r) / d + 2));
                if (mx == b)
                    hue = int(60 * ((r - g) / d + 4));
                if (hue < 0)
                    hue += 360;
            }
            // The shifts are percentage points: L = 0.5 with a shift of 20 ends as 0.7.
            L = L * 100 + lightnessShift;
            S = S * 100 + saturationShift;
            hue += hueShift;
            S = std::clamp(S / 100, 0.0, 1.0);
            L = std::clamp(L / 100, 0.0, 1.0);
            const double m2 = L <= 0.5 ? L * (1 + S) : L + S - L * S;
            const double m1 = 2 * L - m2;
            // The clamped S and L keep m1 and m2 within 0 to 1, so the result fits a byte.
            target[at + 2] = uint8_t(255 * Value(m1, m2, hue + 120));
            target[at + 1] = uint8_t(255 * Value(m1, m2, hue));
            target[at] = uint8_t(255 * Value(m1, m2, hue - 120));
        }
    }
}

} // namespace rendrix
