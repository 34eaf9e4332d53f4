/*
 * Holds the parameter store shared by the named effects, the effects themselves and the factory
 * that finds them by name. A constructor registers the parameters with their defaults, callers
 * change them through Set, and Apply reads them afresh on each call, so one filter can be applied
 * repeatedly with different settings. Apply returns false when it refuses a parameter value or an
 * image. The colour adjustments, dithering, edge detection and scattering are passed on to the
 * functions of adjust.h and kernels.h.
 */
#include "filters.h"

#include "adjust.h"
#include "kernels.h"

#include <opencv2/imgproc.hpp>

#include <cfloat>
#include <cmath>
#include <ctime>
#include <functional>
#include <strings.h>

namespace davuz::imgfx {

void ParametricFilter::Reset() {
    for (auto& [name, p] : params_)
        p.value = p.defaultValue;
}

// def is stored twice, as the current value and as the one Reset() returns to. A name that is
// already registered keeps its first entry, and the result is false.
bool ParametricFilter::AddParameter(const std::string& name, double minimum, double maximum,
                                    double def, double step) {
    return params_.emplace(name, Parameter{def, minimum, maximum, def, step, {}}).second;
}

double ParametricFilter::Get(const std::string& name, double fallback) const {
    auto it = params_.find(name);
    return it == params_.end() ? fallback : it->second.value;
}

// Stores the value as given without consulting minimum or maximum, so filters that depend on a
// finite or limited value test it in Apply. An unknown name is not added.
bool ParametricFilter::Set(const std::string& name, double value) {
    auto it = params_.find(name);
    if (it == params_.end())
        return false;
    it->second.value = value;
    return true;
}

namespace {

// Gaussian and median kernels: 1 + trunc(aperture / 2).
int HalfApertureKernel(double aperture) {
    // Aperture 1 gives 1, 3 gives 2 and 5 gives 1 + 2 = 3. The callers refuse even results, so
    // apertures from 2 up to just below 4 fail.
    return int(1 - std::trunc(-0.5 * aperture));
}

class BinalizationFilter : public ParametricFilter {
public:
    BinalizationFilter() { AddParameter("threshold", 0, 1, 0.5, 0); }
    bool Apply(cv::Mat& dst, const cv::Mat& src) override {
        // Each channel is tested on its own: values above the threshold become 1, those equal to
        // it or below become 0.
        cv::threshold(src, dst, Get("threshold"), 1.0, cv::THRESH_BINARY);
        return true;
    }
};

class ClampValueFilter : public ParametricFilter {
public:
    ClampValueFilter() {
        AddParameter("min", -DBL_MAX, DBL_MAX, 0, 0);
        AddParameter("max", -DBL_MAX, DBL_MAX, 1, 0);
    }
    bool Apply(cv::Mat& dst, const cv::Mat& src) override {
        const double lo = Get("min"), hi = Get("max");
        // NaN and the infinities are refused, but plus and minus DBL_MAX are finite and pass;
        // below they mean that this side has no limit.
        if (!std::isfinite(lo) || !std::isfinite(hi))
            return false;
        if (src.data != dst.data)
            src.copyTo(dst);
        // The lower limit goes first, so the upper one wins when they cross: with min 0.8 and max
        // 0.2, 0.5 becomes 0.8 and then 0.2.
        if (lo > -DBL_MAX)
            dst = cv::max(dst, lo);
        if (hi < DBL_MAX)
            dst = cv::min(dst, hi);
        return true;
    }
};

class ScaleValueFilter : public ParametricFilter {
public:
    ScaleValueFilter() {
        AddParameter("min", 0, 1, 0, 0);
        AddParameter("max", 0, 1, 1, 0);
    }
    bool Apply(cv::Mat& dst, const cv::Mat& src) override {
        const double lo = Get("min"), hi = Get("max");
        if (!std::isfinite(lo) || !std::isfinite(hi))
            return false;
        // Maps 0..1 onto min..max: with 0.2 and 0.8, 0 becomes 0.2 and 1 becomes 0.8. Input
        // outside 0..1 lands outside the limits, as nothing is clamped. Equal limits give a flat
        // image.
        const double d = hi - lo;
        if (std::fabs(d) < kEpsilon) {
            dst.create(src.size(), src.type());
            dst.setTo(cv::Scalar::all(lo));
        } else {
            src.convertTo(dst, src.type(), d, lo);
        }
        return true;
    }
};

class AdjustBCFilter : public ParametricFilter {
public:
    AdjustBCFilter() {
        AddParameter("delta_b", -1, 1, 0, 0);
        AddParameter("delta_c", -1, 1, 0, 0);
    }
    bool Apply(cv::Mat& dst, const cv::Mat& src) override {
        return AdjustBrightnessContrast(src, dst, Get("delta_b"), Get("delta_c"));
    }
};

class AdjustHLSFilter : public ParametricFilter {
public:
    AdjustHLSFilter() {
        AddParameter("delta_h", -360, 360, 0, 1);
        AddParameter("delta_l", -1, 1, 0, 0);
        AddParameter("delta_s", -1, 1, 0, 0);
    }
    bool Apply(cv::Mat& dst, const cv::Mat& src) override {
        return AdjustHueLightnessSaturation(src, dst, Get("delta_h"), Get("delta_l"),
                                            Get("delta_s"));
    }
};

class GrayscaleFilter : public ParametricFilter {
public:
    bool Apply(cv::Mat& dst, const cv::Mat& src) override {
        cv::Mat grey;
        cv::cvtColor(src, grey, cv::COLOR_BGR2GRAY);
        // The grey value is repeated so that the colour plane keeps its three channels.
        cv::merge(std::vector<cv::Mat>{grey, grey, grey}, dst);
        return true;
    }
};

class BoxBlurFilter : public ParametricFilter {
public:
    BoxBlurFilter() { AddParameter("aperture", 1, 64, 1, 1); }
    bool Apply(cv::Mat& dst, const cv::Mat& src) override {
        // The aperture is the kernel width itself, unlike in the Gaussian and median filters, and
        // even widths are accepted.
        const int k = int(std::trunc(Get("aperture")));
        cv::boxFilter(src, dst, -1, cv::Size(k, k), cv::Point(-1, -1), true,
                      cv::BORDER_REFLECT_101);
        return true;
    }
};

class GaussiansFilter : public ParametricFilter {
public:
    GaussiansFilter() {
        AddParameter("aperture", 1, 15, 1, 1);
        AddParameter("stddev", 0, 100, 0, 0);
    }
    bool Apply(cv::Mat& dst, const cv::Mat& src) override {
        const int k = HalfApertureKernel(Get("aperture"));
        if (k % 2 == 0 || k < 1)
            return false;
        // With a stddev of 0, OpenCV derives sigma from the kernel size.
        const double sigma = Get("stddev");
        cv::GaussianBlur(src, dst, cv::Size(k, k), sigma, sigma, cv::BORDER_REFLECT_101);
        return true;
    }
};

class MedianFilter : public ParametricFilter {
public:
    MedianFilter() { AddParameter("aperture", 0, 5, 1, 1); }
    bool Apply(cv::Mat& dst, const cv::Mat& src) override {
        const int k = HalfApertureKernel(Get("aperture"));
        // Float images are only median-filtered up to aperture 5.
        if (k % 2 == 0 || k < 1 || k > 5)
            return false;
        cv::medianBlur(src, dst, k);
        return true;
    }
};

class DitherFilter : public ParametricFilter {
public:
    DitherFilter() { AddParameter("method", 0, 2, 0, 1); }
    bool Apply(cv::Mat& dst, const cv::Mat& src) override {
        // Fractions are dropped, so 1.7 selects method 1. NaN differs from all three numbers and
        // is refused.
        const double m = std::trunc(Get("method"));
        if (m != 0 && m != 1 && m != 2)
            return false;
        // ErrorDiffuse works in place, so dst has to hold the source pixels first.
        if (src.data != dst.data)
            src.copyTo(dst);
        return ErrorDiffuse(dst, int(m), 0.5f);
    }
};

class DetectEdgeFilter : public ParametricFilter {
public:
    bool Apply(cv::Mat& dst, const cv::Mat& src) override {
        // Stricter than SobelEdges, which would allocate an empty dst; here dst must already match
        // src.
        if (dst.size() != src.size() || dst.channels() != src.channels())
            return false;
        return SobelEdges(src, dst, 1.0);
    }
};

class ExplosionFilter : public ParametricFilter {
public:
    // The seed is fixed when the filter is created, so applying one filter again with the same
    // range and image size starts from the same random state.
    ExplosionFilter() : seed_(uint32_t(std::time(nullptr))) {
        AddParameter("range", 0, DBL_MAX, 0, 0);
    }
    bool Apply(cv::Mat& dst, const cv::Mat& src) override {
        const double range = Get("range");
        if (!std::isfinite(range))
            return false;
        // RandomScatter refuses a non-empty dst of another size but allocates an empty one. When
        // src and dst are one image the sizes agree, so the source is not released.
        if (dst.size() != src.size())
            dst.release();
        return RandomScatter(src, dst, range, seed_);
    }

private:
    uint32_t seed_;
};

} // namespace

// Compares name with each entry in turn, ignoring case, and builds a new filter that the caller
// owns. A new effect needs an entry in this table to be reachable. An unknown name gives null,
// which ImgFxCreateEffect turns into handle 0.
std::unique_ptr<ParametricFilter> CreateFilter(const std::string& name) {
    using Make = std::function<std::unique_ptr<ParametricFilter>()>;
    static const std::pair<const char*, Make> kinds[] = {
        {"binalize", [] { return std::make_unique<BinalizationFilter>(); }},
        {"clamp", [] { return std::make_unique<ClampValueFilter>(); }},
        {"scaling", [] { return std::make_unique<ScaleValueFilter>(); }},
        {"bcadjust", [] { return std::make_unique<AdjustBCFilter>(); }},
        {"hlsadjust", [] { return std::make_unique<AdjustHLSFilter>(); }},
        {"grayscale", [] { return std::make_unique<GrayscaleFilter>(); }},
        {"boxblur", [] { return std::make_unique<BoxBlurFilter>(); }},
        {"gaussianblur", [] { return std::make_unique<GaussiansFilter>(); }},
        {"medianblur", [] { return std::make_unique<MedianFilter>(); }},
        {"dither", [] { return std::make_unique<DitherFilter>(); }},
        {"edgedetect", [] { return std::make_unique<DetectEdgeFilter>(); }},
        {"explosion", [] { return std::make_unique<ExplosionFilter>(); }},
    };
    for (const auto& [n, make] : kinds)
        if (strcasecmp(n, name.c_str()) == 0)
            return make();
    return nullptr;
}

} // namespace davuz::imgfx
