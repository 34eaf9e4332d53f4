// Layer effects of a filtering session, the composition of the layers and the background.
#include "layers.h"
#include "adjust.h"
#include "guard.h"
#include "pictofx/pictofx.h"
#include "session.h"

#include <opencv2/imgproc.hpp>

#include <cfloat>
#include <cmath>

using namespace davuz::imgfx;

namespace {

Session& S() {
    return CurrentSession();
}

// Takes the three low bytes from the top down: 0x00FF8000 gives (255, 128, 0). Bits 16 to 23 thus
// land in channel 0, which is blue in the BGR order used here, and the high byte is ignored.
cv::Scalar ColourScalar(uint32_t c) {
    return cv::Scalar((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

cv::Mat Empty(int type) {
    return cv::Mat(0, 0, type);
}

// acc |= layer where both have the canvas size.
void Accumulate(cv::Mat& acc, const cv::Mat& layer) {
    // A layer of another size or type is skipped, since bitwise_or would throw on it and end the
    // whole composition.
    if (!layer.empty() && layer.size() == acc.size() && layer.type() == acc.type())
        cv::bitwise_or(acc, layer, acc);
}

// Expects at least three floats in the first row: contrast, brightness, gamma. Each step works on
// a float copy scaled to 0..1, and the conversion back rounds and saturates to 0..255.
void ApplyContrastBrightnessGamma(cv::Mat& canvas, const cv::Mat& params) {
    const float* p = params.ptr<float>(0);
    const double c = p[0], b = p[1], g = p[2];
    if (std::fabs(b) > kEpsilon || std::fabs(c) > kEpsilon) {
        cv::Mat f;
        canvas.convertTo(f, CV_32FC3, 1.0 / 255);
        AdjustLightnessContrast(f, b, c);
        f.convertTo(canvas, CV_8UC3, 255);
    }
    // Gamma 1 changes nothing and gamma 0 would divide by zero, so both skip this step. Gamma 2
    // takes the square root: 64 becomes 0.251, then 0.501, then 128.
    if (std::fabs(1 - g) > kEpsilon && g != 0) {
        cv::Mat f;
        canvas.convertTo(f, CV_32FC3, 1.0 / 255);
        cv::pow(f, 1.0 / g, f);
        f.convertTo(canvas, CV_8UC3, 255);
    }
}

} // namespace

namespace davuz::imgfx {

// Works from bottom to top: shadow, picture, strokes, contour. The corrections come last and so
// act on the whole canvas, background included. Meanwhile acc gathers the bitwise OR of the layer
// masks and ends as the composite's alpha. Absent layers are passed over, so the effects may be
// set in any order beforehand. KXIL_E_INPUT means that there was no canvas to start from.
int32_t Compose() {
    ImageMap& src = S().source;
    ImageMap& res = S().result;
    cv::Mat base = Typed(src, key::kNormal, CV_8UC3).value_or(Empty(CV_8UC3));
    const cv::Mat background = Typed(src, key::kBackground, CV_8UC3).value_or(Empty(CV_8UC3));
    if (base.empty())
        base = background;
    // Only zero or non-zero matters here: zero leaves the picture out and starts from the
    // background alone.
    int level = 255;
    if (auto l = Typed(res, key::kOptionLevel, CV_8UC1); l && !l->empty())
        level = l->at<uint8_t>(0, 0);
    // Cloned because copies of a cv::Mat share their pixels, and painting on the canvas could
    // otherwise reach the session's source picture.
    cv::Mat canvas;
    if (level != 0)
        canvas = base.clone();
    else if (!background.empty())
        canvas = background.clone();
    cv::Mat alpha(canvas.size(), CV_8UC1, cv::Scalar(1));
    if (auto m = Typed(src, key::kInvertedMask, CV_8UC3); m && !m->empty())
        cv::extractChannel(*m, alpha, 0);
    if (canvas.empty())
        return KXIL_E_INPUT;
    cv::Mat acc = cv::Mat::zeros(canvas.size(), CV_8UC1);

    // The canvas was copied before this swap, so the two-tone picture reaches it only through the
    // Mix below, weighted by the hardened alpha.
    if (auto bin = Typed(res, key::kBinarised, CV_8UC3)) {
        base = *bin;
        // Mask values from 2 up become 255, while 0 and 1 become 0. The plane of ones used when
        // there is no mask therefore turns to 0.
        cv::threshold(alpha, alpha, 1.9, 255, cv::THRESH_BINARY);
    }
    auto shadowMask = Typed(res, key::kShadowMask, CV_8UC1);
    auto shadowColour = Typed(res, key::kShadowColour, CV_8UC3);
    // Painted before the picture so that the picture covers it. Mask and colour are needed
    // together; either one alone draws nothing.
    if (shadowMask && shadowColour) {
        cv::Mat layer = cv::Mat::zeros(canvas.size(), CV_8UC1);
        if (!shadowColour->empty()) {
            Paint(canvas, *shadowColour, *shadowMask);
            // cv::add throws on unlike sizes, so a mask of another size adds nothing to the alpha.
            if (shadowMask->size() == layer.size())
                cv::add(layer, *shadowMask, layer);
        }
        Accumulate(acc, layer);
    }
    if (level != 0) {
        auto option = Typed(res, key::kOptionColour, CV_8UC3);
        if (option && !option->empty())
            Paint(canvas, *option, alpha);
        else
            Mix(canvas, base, alpha);
        Accumulate(acc, alpha);
    }
    auto lineMask = Typed(res, key::kLineMask, CV_8UC1);
    auto lineColour = Typed(res, key::kLineColour, CV_8UC3);
    // A stroke layer drawn without a colour has nothing to paint with and is left out.
    if (lineMask && lineColour && !lineColour->empty()) {
        cv::Mat layer = cv::Mat::zeros(canvas.size(), CV_8UC1);
        Paint(canvas, *lineColour, *lineMask);
        if (lineMask->size() == layer.size())
            cv::add(layer, *lineMask, layer);
        Accumulate(acc, layer);
    }
    auto contourMask = Typed(res, key::kContourMask, CV_8UC1);
    auto contourColour = Typed(res, key::kContourColour, CV_8UC3);
    if (contourMask && contourColour) {
        Paint(canvas, *contourColour, *contourMask);
        Accumulate(acc, *contourMask);
    }
    // The column check matters because three floats are read through a raw pointer.
    if (auto cb = res.find(key::kContrastBrightness); cb != res.end() &&
                                                      cb->second.type() == CV_32FC1 &&
                                                      cb->second.rows >= 1 && cb->second.cols > 2)
        ApplyContrastBrightnessGamma(canvas, cb->second);
    if (auto hls = Typed(res, key::kHlsCorrection, CV_32FC3); hls && !hls->empty()) {
        const cv::Vec3f v = hls->at<cv::Vec3f>(0, 0);
        canvas = AdjustHls8(canvas, v[0], v[1], v[2]);
    }
    // The shifts are fractions of 255 in blue, green, red order. cv::add saturates, so a blue of
    // 250 raised by 20 stops at 255.
    if (auto rgb = Typed(res, key::kRgbCorrection, CV_32FC3); rgb && !rgb->empty()) {
        const cv::Vec3f v = rgb->at<cv::Vec3f>(0, 0);
        cv::add(canvas, cv::Scalar(255.0 * v[0], 255.0 * v[1], 255.0 * v[2]), canvas);
    }
    if (canvas.empty())
        return KXIL_E_ARGUMENT;
    // The alpha is written only once the composite has been stored, so that a new alpha is not
    // paired with an old picture.
    if (StoreTyped(res, key::kComposite, canvas, CV_8UC3))
        StoreTyped(res, key::kCompositeAlpha, acc, CV_8UC1);
    return KXIL_OK;
}

int32_t GuardedCompose() {
    return Guarded([] { return Compose(); }, KXIL_E_LIBRARY, KXIL_E_OTHER);
}

} // namespace davuz::imgfx

extern "C" {

int32_t KXIL_Binalize(int32_t threshold, uint32_t above, uint32_t below) {
    return Guarded(
        [&]() -> int32_t {
            auto src = Typed(S().source, key::kNormal, CV_8UC3);
            if (!src)
                return KXIL_E_ARGUMENT;
            cv::Mat out = src->clone();
            if (out.empty())
                out = Empty(CV_8UC3);
            else if (threshold != 0) {
                // The two masks are complements: with threshold 128, a grey of 129 takes the first
                // colour and 128 the second. A threshold of 0 skips the split and fills the
                // picture with the first colour.
                cv::Mat grey, hi, lo;
                cv::cvtColor(*src, grey, cv::COLOR_BGR2GRAY);
                cv::threshold(grey, hi, threshold, 255, cv::THRESH_BINARY);
                cv::threshold(grey, lo, threshold, 255, cv::THRESH_BINARY_INV);
                out.setTo(ColourScalar(above), hi);
                out.setTo(ColourScalar(below), lo);
            } else {
                out.setTo(ColourScalar(above));
            }
            StoreTyped(S().result, key::kBinarised, out, CV_8UC3);
            return KXIL_OK;
        },
        KXIL_E_LIBRARY, KXIL_E_OTHER);
}

// The shadow is the inverted mask resampled around a displaced centre. Moving the centre one way
// moves the content the other: at angle 0 and distance 10 the shape shifts about 10 pixels to the
// left.
int32_t KXIL_DropShadow(double angle, int32_t distance, int32_t blur, uint32_t colour) {
    return Guarded(
        [&]() -> int32_t {
            auto mask = Typed(S().source, key::kInvertedMask, CV_8UC3);
            if (!mask)
                return KXIL_E_ARGUMENT;
            if (mask->empty()) { // a mask without pixels casts no shadow
                if (StoreTyped(S().result, key::kShadowMask, Empty(CV_8UC1), CV_8UC1))
                    StoreTyped(S().result, key::kShadowColour, ColourPixel(colour), CV_8UC3);
                return KXIL_OK;
            }
            const int w = mask->cols, h = mask->rows;
            const double a = angle * std::acos(-1.0) / 180.0;
            float cx = float(w / 2) + float(distance) * float(std::cos(a));
            float cy = float(h / 2) + float(distance) * float(std::sin(a));
            // getRectSubPix needs its centre inside the picture, so the shift is limited to about
            // half the width or height.
            cx = std::clamp(cx, 0.0f, float(w));
            cy = std::clamp(cy, 0.0f, float(h));
            cv::Mat shifted;
            cv::getRectSubPix(*mask, cv::Size(w, h), cv::Point2f(cx, cy), shifted);
            // The box is always odd and so stays centred: blur 3 gives 7 x 7. Zero or less leaves
            // the edge sharp.
            if (blur > 0)
                cv::boxFilter(shifted, shifted, -1, cv::Size(2 * blur + 1, 2 * blur + 1),
                              cv::Point(-1, -1), true, cv::BORDER_REFLECT_101);
            cv::Mat grey;
            cv::cvtColor(shifted, grey, cv::COLOR_BGR2GRAY);
            if (StoreTyped(S().result, key::kShadowMask, grey, CV_8UC1))
                StoreTyped(S().result, key::kShadowColour, ColourPixel(colour), CV_8UC3);
            return KXIL_OK;
        },
        KXIL_E_LIBRARY, KXIL_E_OTHER);
}

int32_t KXIL_FindContoursLine(uint32_t colour, int32_t thickness) {
    return Guarded(
        [&]() -> int32_t {
            auto mask = Typed(S().source, key::kInvertedMask, CV_8UC3);
            if (!mask)
                return KXIL_E_ARGUMENT;
            cv::Mat plane;
            cv::extractChannel(*mask, plane, 0);
            std::vector<std::vector<cv::Point>> contours;
            // Traced on a copy because older OpenCV releases write into the input of findContours,
            // and plane is needed unchanged for the subtraction below.
            cv::Mat work = plane.clone();
            cv::findContours(work, contours, cv::RETR_LIST, cv::CHAIN_APPROX_TC89_KCOS);
            cv::Mat lines = cv::Mat::zeros(plane.size(), CV_8UC1);
            if (!contours.empty())
                cv::drawContours(lines, contours, -1, cv::Scalar(255), thickness, cv::LINE_AA,
                                 cv::noArray(), INT_MAX);
            // The subtraction saturates at 0, so strokes over mask value 255 vanish and the part
            // outside the shape remains.
            cv::subtract(lines, plane, lines);
            if (StoreTyped(S().result, key::kContourMask, lines, CV_8UC1))
                StoreTyped(S().result, key::kContourColour, ColourPixel(colour), CV_8UC3);
            return KXIL_OK;
        },
        KXIL_E_LIBRARY, KXIL_E_OTHER);
}

int32_t KXIL_ContrastBrightness(int32_t contrast, int32_t brightness, float gamma, int32_t) {
    return Guarded(
        [&]() -> int32_t {
            // std::clamp would pass NaN through. NaN and negative values both end as 0, which the
            // composition treats as no gamma step.
            const float g = std::isnan(gamma) ? 0.0f : std::clamp(gamma, 0.0f, FLT_MAX);
            cv::Mat m =
                (cv::Mat_<float>(1, 3) << float(contrast / 127.0), float(brightness / 255.0), g);
            StoreUntyped(S().result, key::kContrastBrightness, m);
            return KXIL_OK;
        },
        KXIL_E_LIBRARY, KXIL_E_OTHER);
}

int32_t KXIL_CorrectRGB(int32_t red, int32_t green, int32_t blue) {
    return Guarded(
        [&]() -> int32_t {
            // Stored in BGR order to match the canvas: red 51 becomes 0.2 in channel 2, and the
            // composition turns it back into 51.
            cv::Mat m(1, 1, CV_32FC3, cv::Scalar(blue / 255.0, green / 255.0, red / 255.0));
            StoreUntyped(S().result, key::kRgbCorrection, m);
            return KXIL_OK;
        },
        KXIL_E_LIBRARY, KXIL_E_OTHER);
}

int32_t KXIL_CorrectHLS(int32_t hue, int32_t lightness, int32_t saturation) {
    return Guarded(
        [&]() -> int32_t {
            // The remainder keeps its sign: 390 becomes 30, but -30 stays -30.
            cv::Mat m(1, 1, CV_32FC3, cv::Scalar(hue % 360, lightness / 255.0, saturation / 255.0));
            StoreUntyped(S().result, key::kHlsCorrection, m);
            return KXIL_OK;
        },
        KXIL_E_LIBRARY, KXIL_E_OTHER);
}

int32_t KXIL_CompositionImg(int32_t) {
    return GuardedCompose();
}

int32_t KXIL_BackgroundApply(int32_t) {
    return Guarded(
        [&]() -> int32_t {
            int32_t status = KXIL_OK;
            // A composite that is already stored is used as it stands; the composition runs only
            // when there is none.
            if (!Typed(S().result, key::kComposite, CV_8UC3))
                status = Compose();
            auto composite = Typed(S().result, key::kComposite, CV_8UC3);
            auto normal = Typed(S().source, key::kNormal, CV_8UC3);
            auto alpha = Typed(S().result, key::kCompositeAlpha, CV_8UC1);
            if (composite && normal && alpha && composite->size() == normal->size() &&
                composite->size() == alpha->size()) {
                // There is no blending: a pixel with alpha 254 takes the original picture as fully
                // as one with alpha 0. The size checks above are needed for the masked copy.
                cv::Mat where = *alpha != 255;
                normal->copyTo(*composite, where);
            }
            return status;
        },
        KXIL_E_LIBRARY, KXIL_E_OTHER);
}

} // extern "C"
