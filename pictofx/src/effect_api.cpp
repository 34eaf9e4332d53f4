// The effect exports of the handle API.
#include "filters.h"
#include "guard.h"
#include "image_obj.h"
#include "pictofx/pictofx.h"

using namespace davuz::imgfx;

namespace davuz::imgfx {

// The table is built on the first call and shared by all the effect exports.
ObjTable<ParametricFilter>& EffectTable() {
    static ObjTable<ParametricFilter> table;
    return table;
}

} // namespace davuz::imgfx

namespace {

ParametricFilter* Effect(ImgFxHandle h) {
    return EffectTable().Lookup(h, kEffectTag);
}

} // namespace

extern "C" {

// Returns 0 for a null or unknown name. Otherwise the table takes over the filter, and the handle
// is its slot combined with kEffectTag, which Effect() checks on later calls.
ImgFxHandle ImgFxCreateEffect(const char* name) {
    if (!name)
        return 0;
    return Guarded(
        [&]() -> ImgFxHandle {
            std::unique_ptr<ParametricFilter> f = CreateFilter(name);
            if (!f)
                return 0;
            return uint32_t(EffectTable().Insert(f.release())) | kEffectTag;
        },
        0u, 0u);
}

// A handle that does not resolve is ignored and still gives IMGFX_OK.
uint32_t ImgFxDeleteEffect(ImgFxHandle effect) {
    if (Effect(effect))
        delete EffectTable().Remove(effect & kSlotMask);
    return IMGFX_OK;
}

uint32_t ImgFxSetEffectParam(ImgFxHandle effect, const char* name, double value) {
    ParametricFilter* f = Effect(effect);
    if (!f)
        return IMGFX_E_HANDLE;
    return Guarded([&] { return name && f->Set(name, value) ? IMGFX_OK : IMGFX_E_PARAMETER; },
                   IMGFX_E_PARAMETER, IMGFX_E_PARAMETER);
}

uint32_t ImgFxGetEffectParam(ImgFxHandle effect, const char* name, double* value) {
    ParametricFilter* f = Effect(effect);
    if (!f)
        return IMGFX_E_HANDLE;
    return Guarded(
        [&] {
            // Has() must come first, since Get() answers an unknown name with its fallback of 0. A
            // null value pointer turns the call into a test for the parameter.
            if (!name || !f->Has(name))
                return IMGFX_E_PARAMETER;
            if (value)
                *value = f->Get(name);
            return IMGFX_OK;
        },
        IMGFX_E_PARAMETER, IMGFX_E_PARAMETER);
}

uint32_t ImgFxResetEffect(ImgFxHandle effect) {
    ParametricFilter* f = Effect(effect);
    if (!f)
        return IMGFX_E_HANDLE;
    f->Reset();
    return IMGFX_OK;
}

uint32_t ImgFxApplyEffect(ImgFxHandle dstH, ImgFxHandle srcH, ImgFxHandle effect, uint32_t flags) {
    ImageObj* dst = ImageTable().Lookup(dstH, kImageTag);
    ImageObj* src = ImageTable().Lookup(srcH, kImageTag);
    ParametricFilter* f = Effect(effect);
    if (!dst || !src || !f)
        return IMGFX_E_HANDLE;
    return Guarded(
        [&]() -> uint32_t {
            // Some filters give dst the size of src, while others, such as bcadjust, fail unless
            // the sizes already match.
            if (!f->Apply(dst->colour, src->colour))
                return IMGFX_E_FAIL;
            // The filter sees only the colour plane, so the recorded size and the alpha plane have
            // to follow it here. An alpha plane of another size is replaced by an opaque one; one
            // that still fits is kept.
            dst->width = dst->colour.cols;
            dst->height = dst->colour.rows;
            if (dst->alpha.size() != dst->colour.size())
                dst->alpha = cv::Mat(dst->colour.size(), CV_32FC1, cv::Scalar(1.0));
            // Bit 0 of flags limits the result to 0..1, which filters such as scaling do not do
            // themselves.
            if (flags & 1) {
                dst->colour = cv::max(dst->colour, 0.0);
                dst->colour = cv::min(dst->colour, 1.0);
            }
            return IMGFX_OK;
        },
        IMGFX_E_FAIL, IMGFX_E_FAIL);
}

uint32_t ImgFxFuncVA(uint32_t, uint32_t) {
    return IMGFX_OK;
}

uint32_t ImgFxFuncV8(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                     uint32_t) {
    return IMGFX_OK;
}

} // extern "C"
