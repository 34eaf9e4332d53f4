/*
 * Adjusts float BGR images by shifting and scaling channel values directly or by a round trip
 * through HLS. The two functions that return a bool need dst already allocated at the size of src,
 * build the result in a separate matrix and then point dst at it, so src and dst may be the same
 * image.
 */
#include "adjust.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace davuz::imgfx {

namespace {

bool SameSize(const cv::Mat& src, const cv::Mat& dst) {
    return dst.empty() ? false : dst.size() == src.size();
}

float Clamp01(double v) {
    return float(std::clamp(v, 0.0, 1.0));
}

} // namespace

bool AdjustBrightnessContrast(const cv::Mat& src, cv::Mat& dst, double b, double c) {
    if (!SameSize(src, dst))
        return false;
    // With nothing to adjust the pixels are copied as they are, so values outside 0..1 survive
    // here, while the loop below clamps them.
    if (std::fabs(b) < kEpsilon && std::fabs(c) < kEpsilon) {
        if (src.data != dst.data)
            src.copyTo(dst);
        return true;
    }
    cv::Mat out(src.size(), src.type());
    const int n = src.cols * src.channels();
    for (int y = 0; y < src.rows; ++y) {
        const float* s = src.ptr<float>(y);
        float* d = out.ptr<float>(y);
        for (int i = 0; i < n; ++i) {
            // With b = 0.1 and c = 0.5, 0.6 becomes 0.7 and then 1.5 * 0.2 + 0.5 = 0.8.
            double v = Clamp01(s[i] + b);
            d[i] = Clamp01((1 + c) * (v - 0.5) + 0.5);
        }
    }
    dst = out;
    return true;
}

bool AdjustHueLightnessSaturation(const cv::Mat& src, cv::Mat& dst, double h, double l, double s) {
    if (!SameSize(src, dst))
        return false;
    if (std::fabs(h) < kEpsilon && std::fabs(l) < kEpsilon && std::fabs(s) < kEpsilon) {
        if (src.data != dst.data)
            src.copyTo(dst);
        return true;
    }
    cv::Mat hls;
    cv::cvtColor(src, hls, cv::COLOR_BGR2HLS);
    // Makes the shift non-negative, -30 becoming 330, so the fmod in the loop stays within 0..360.
    if (h < 0)
        h = std::fmod(h, 360.0) + 360.0;
    for (int y = 0; y < hls.rows; ++y) {
        float* p = hls.ptr<float>(y);
        for (int x = 0; x < hls.cols; ++x) {
            p[3 * x] = std::fmod(p[3 * x] + float(h), 360.0f);
            p[3 * x + 1] = Clamp01(p[3 * x + 1] + l);
        }
    }
    cv::Mat out;
    cv::cvtColor(hls, out, cv::COLOR_HLS2BGR);
    if (std::fabs(s) > kEpsilon) {
        const float k = float(1 + s);
        // s = -0.5 mixes half colour with half grey; for s > 0, g is 0 and the channels are only
        // multiplied by k.
        const float g = Clamp01(1 - k);
        cv::Mat grey;
        cv::cvtColor(out, grey, cv::COLOR_BGR2GRAY);
        for (int y = 0; y < out.rows; ++y) {
            float* p = out.ptr<float>(y);
            const float* gr = grey.ptr<float>(y);
            for (int x = 0; x < out.cols; ++x)
                for (int c = 0; c < 3; ++c)
                    p[3 * x + c] = k * p[3 * x + c] + g * gr[x];
        }
    }
    dst = out;
    return true;
}

void AdjustLightnessContrast(cv::Mat& img, double b, double c) {
    cv::Mat hls;
    cv::cvtColor(img, hls, cv::COLOR_BGR2HLS);
    for (int y = 0; y < hls.rows; ++y) {
        float* p = hls.ptr<float>(y);
        for (int x = 0; x < hls.cols; ++x) {
            float l = Clamp01(p[3 * x + 1] + b);
            p[3 * x + 1] = Clamp01((1 + c) * (l - 0.5) + 0.5);
            p[3 * x + 2] = Clamp01((1 + c) * p[3 * x + 2]);
        }
    }
    cv::cvtColor(hls, img, cv::COLOR_HLS2BGR);
}

cv::Mat AdjustHls8(const cv::Mat& img8, double h, double l, double s) {
    cv::Mat f;
    img8.convertTo(f, CV_32FC3, 1.0 / 255);
    // The clone gives out the size that the call requires.
    cv::Mat out = f.clone();
    AdjustHueLightnessSaturation(f, out, h, l, s);
    cv::Mat back;
    out.convertTo(back, CV_8UC3, 255);
    return back;
}

} // namespace davuz::imgfx
