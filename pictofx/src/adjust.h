// Colour adjustments on float BGR images (values 0..1), shared by the named effects, the
// composition and the painterly effects.
#pragma once

#include <opencv2/core.hpp>

namespace davuz::imgfx {

constexpr double kEpsilon = 2.220446049250313e-16; // 2^-52

// v = clamp(v + b); v = clamp((1 + c)(v - 0.5) + 0.5). false when the sizes differ.
bool AdjustBrightnessContrast(const cv::Mat& src, cv::Mat& dst, double b, double c);
// Hue shift in degrees, lightness delta, saturation delta. false when the sizes differ.
bool AdjustHueLightnessSaturation(const cv::Mat& src, cv::Mat& dst, double h, double l, double s);
// The composition's form on the HLS lightness, with the saturation scaled by the contrast.
void AdjustLightnessContrast(cv::Mat& img, double b, double c);

// An 8-bit BGR picture adjusted through float 0..1 and back, saturating.
cv::Mat AdjustHls8(const cv::Mat& img8, double h, double l, double s);

} // namespace davuz::imgfx
