// The pixel kernels shared by the effects, the line arrangement and the painterly effects: the
// multiply-with-carry generator, error-diffusion dithering, the Sobel edge strength and the
// random scatter. Their arithmetic fixes the look of the effects, so it is kept exact.
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>

namespace davuz::imgfx {

class Randomizer {
public:
    virtual ~Randomizer() = default;
    virtual void Seed(uint64_t s) = 0;
    virtual double Uniform(double a, double b) = 0;
};

class DefaultRandomizer : public Randomizer {
public:
    static constexpr uint64_t kMultiplier = 0xFFFFFFFFF83F630AULL;
    void Seed(uint64_t s) override { state_ = s ? s : 0x00000000FFFFFFFFULL; }
    // The new low half of state = low * M + high.
    uint32_t Next() {
        state_ = (state_ & 0xFFFFFFFFULL) * kMultiplier + (state_ >> 32);
        return uint32_t(state_);
    }
    double Uniform(double a, double b) override { return a + (b - a) * double(Fraction()); }
    float Fraction() { return float(double(Next()) * (1.0 / 4294967296.0)); }
    uint64_t state() const { return state_; }
    void SetState(uint64_t s) { state_ = s; }

private:
    uint64_t state_ = 0x00000000FFFFFFFFULL;
};

// Error diffusion in place on a float image (any channel count) with kernel 0, 1 or 2; false for
// another method or a non-float image.
bool ErrorDiffuse(cv::Mat& img, int method, float threshold);

// Sobel edge strength: float images give 1 - clamp(e, 0, 1), 8-bit images 255 - trunc(clamp(e)).
// dst takes src's size and type; false when they differ in an existing dst or the depth is
// neither 8-bit nor float.
bool SobelEdges(const cv::Mat& src, cv::Mat& dst, double scale);

// Moves every pixel to a random nearby position (float 3-channel, 8-bit 3- and 1-channel). dst
// takes src's size and type.
bool RandomScatter(const cv::Mat& src, cv::Mat& dst, double range, uint32_t seed);

// The single-plane dither of the painterly effects: an 8-bit plane, threshold 0.5, kernel 0.
cv::Mat DitherPlane(const cv::Mat& plane8);

} // namespace davuz::imgfx
