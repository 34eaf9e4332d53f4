// Small pictures and bitmap files for the image effects tests.
#pragma once

#include "session.h"

#include <opencv2/core.hpp>

#include <cstring>
#include <fstream>
#include <string>

namespace fxtest {

// Writes a 24-bit bitmap of an 8UC3 picture, bottom-up (or top-down with a negative height).
inline void WriteBitmap(const std::string& path, const cv::Mat& bgr, bool topDown = false,
                        int bits = 24) {
    const int w = bgr.cols, h = bgr.rows;
    const int stride = (3 * w + 3) & ~3;
    std::string f(54 + std::size_t(stride) * h, '\0');
    auto put32 = [&](std::size_t at, int32_t v) { std::memcpy(f.data() + at, &v, 4); };
    auto put16 = [&](std::size_t at, int16_t v) { std::memcpy(f.data() + at, &v, 2); };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, int32_t(f.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, topDown ? -h : h);
    put16(26, 1);
    put16(28, int16_t(bits));
    for (int y = 0; y < h; ++y) {
        const int fileRow = topDown ? y : h - 1 - y;
        std::memcpy(f.data() + 54 + std::size_t(stride) * fileRow, bgr.ptr(y), 3 * std::size_t(w));
    }
    std::ofstream(path, std::ios::binary).write(f.data(), std::streamsize(f.size()));
}

// A rendering: a grey floor with a coloured box in the middle.
inline cv::Mat Rendering(int w = 33, int h = 25) {
    cv::Mat m(h, w, CV_8UC3, cv::Scalar(180, 180, 180));
    m(cv::Rect(w / 4, h / 4, w / 2, h / 2)).setTo(cv::Scalar(40, 90, 200));
    return m;
}

// The model mask: white where the model is.
inline cv::Mat ModelMask(int w = 33, int h = 25) {
    cv::Mat m = cv::Mat::zeros(h, w, CV_8UC3);
    m(cv::Rect(w / 4, h / 4, w / 2, h / 2)).setTo(cv::Scalar::all(255));
    return m;
}

inline bool Same(const cv::Mat& a, const cv::Mat& b) {
    return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

inline davuz::imgfx::Session& Tables() {
    return davuz::imgfx::CurrentSession();
}

} // namespace fxtest
