/*
 * Decodes a picture, optionally turns a mask into its alpha channel, and encodes the result as PNG
 * in memory before anything touches the target, so a failure up to that point leaves an old target
 * as it was.
 */
#include "picblend/picblend.h"

#include <tlos/atomic_file.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <exception>
#include <string>
#include <vector>

extern "C" int32_t mainImgSyn(const char* source, const char* mask, const char* target) {
    // No exception may cross the C interface, so whatever OpenCV or an allocation throws becomes a
    // return code.
    try {
        if (!source || !target || !*target)
            return kPicblendWrite;
        cv::Mat picture = cv::imread(source, cv::IMREAD_COLOR);
        if (picture.empty())
            return kPicblendNoSource;
        const std::string m = mask ? mask : "";
        cv::Mat out;
        if (m.empty() || m == "0") {
            out = picture;
        } else {
            const cv::Mat grey = cv::imread(m, cv::IMREAD_GRAYSCALE);
            if (grey.empty() || grey.size() != picture.size())
                return kPicblendBadMask;
            cv::cvtColor(picture, out, cv::COLOR_BGR2BGRA);
            // Near-white counts as white: a grey of 250 becomes transparent, 249 stays fully
            // opaque.
            for (int y = 0; y < out.rows; ++y)
                for (int x = 0; x < out.cols; ++x)
                    out.at<cv::Vec4b>(y, x)[3] = grey.at<uint8_t>(y, x) >= 250 ? 0 : 255;
        }
        std::vector<uint8_t> png;
        if (!cv::imencode(".png", out, png))
            return kPicblendWrite;
        const std::string_view data(reinterpret_cast<const char*>(png.data()), png.size());
        return platform::WriteFileAtomic(target, data) ? kPicblendOk : kPicblendWrite;
    } catch (const std::exception&) {
        return kPicblendWrite;
    } catch (...) {
        return kPicblendWrite;
    }
}
