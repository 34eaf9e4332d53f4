// The state of a filtering session: the source and result tables keyed by small integers, typed
// reads and stores, and the shared pixel operations of the layers.
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace davuz::imgfx {

namespace key {
// Source table.
constexpr int kNormal = 0;
constexpr int kBackground = 3;
constexpr int kInvertedMask = 4;
constexpr int kFinished = 6;
constexpr int kFinishedAlpha = 7;
// Result table.
constexpr int kBinarised = 0;
constexpr int kShadowMask = 1;
constexpr int kShadowColour = 2;
constexpr int kContourMask = 3;
constexpr int kContourColour = 4;
constexpr int kLineMask = 5;
constexpr int kLineColour = 6;
constexpr int kComposite = 7;
constexpr int kCompositeAlpha = 8;
constexpr int kPainted = 9;
constexpr int kLineList = 10;
constexpr int kOptionColour = 11;
constexpr int kOptionLevel = 12;
constexpr int kContrastBrightness = 13;
constexpr int kRgbCorrection = 14;
constexpr int kHlsCorrection = 15;
} // namespace key

using ImageMap = std::map<int32_t, cv::Mat>;

struct Session {
    ImageMap source;
    ImageMap result;
};
Session& CurrentSession();

// The entry if present and of that type (it may hold no pixels).
std::optional<cv::Mat> Typed(const ImageMap& m, int32_t k, int type);
// Refused when the key holds a matrix of another type.
bool StoreTyped(ImageMap& m, int32_t k, const cv::Mat& img, int type);
inline void StoreUntyped(ImageMap& m, int32_t k, const cv::Mat& img) {
    m[k] = img;
}

// 1 x 1 BGR image of a Windows colour value 0x00BBGGRR.
cv::Mat ColourPixel(uint32_t colour);

// canvas = (1 - m/255) canvas + (m/255) colour, truncated; a mask without pixels paints all.
void Paint(cv::Mat& canvas, const cv::Mat& colour, const cv::Mat& mask);
// The same with the picture's pixels in place of the colour.
void Mix(cv::Mat& canvas, const cv::Mat& picture, const cv::Mat& mask);

// An 8-bit single plane merged into three channels.
cv::Mat Merge3(const cv::Mat& plane);

// Reads an uncompressed 24-bit Windows bitmap; nullopt when the file is not one.
std::optional<cv::Mat> ReadBitmap24(const std::string& path);

struct LastError {
    int code = 0;
    std::string message, err, func, file;
    int line = 0;
};
const LastError& GetLastError();

} // namespace davuz::imgfx
