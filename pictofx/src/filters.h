// The named effects of the handle API: a family of filters with named double parameters, each
// applied from a source image's colour plane to a destination's.
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace davuz::imgfx {

class FilterBase {
public:
    virtual ~FilterBase() = default;
    virtual void Reset() {}
    virtual bool Apply(cv::Mat& /*dst*/, const cv::Mat& /*src*/) { return true; }
    virtual void SetName(const std::string& n) { name_ = n; }
    virtual std::string GetName() const { return name_; }
    virtual void SetTag(int32_t t) { tag_ = t; }
    virtual int32_t GetTag() const { return tag_; }

private:
    std::string name_;
    int32_t tag_ = 0;
};

struct Parameter {
    double value = 0, minimum = 0, maximum = 0, defaultValue = 0, step = 0;
    std::string description;
};

class ParametricFilter : public FilterBase {
public:
    void Reset() override;
    bool AddParameter(const std::string& name, double minimum, double maximum, double def,
                      double step);
    double Get(const std::string& name, double fallback = 0) const;
    bool Set(const std::string& name, double value);
    bool Has(const std::string& name) const { return params_.count(name) != 0; }

private:
    std::map<std::string, Parameter> params_;
};

// The effect of that name (any letter case), or null.
std::unique_ptr<ParametricFilter> CreateFilter(const std::string& name);

} // namespace davuz::imgfx
