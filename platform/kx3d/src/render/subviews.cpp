// Sub-views of the perspective pane for stereo pictures. Sub-view 0 is the whole pane; 1 and 2
// are placed by their extents (pane pixels from the top left, a width or height of 0 runs to the
// pane's edge). The option's low bits choose the eye (1 left, 2 right) and 4 squeezes the eye's
// picture into its half; draw option 48 is the eye separation in millimetres (65 unless set) and
// 49 moves the plane the eyes converge on, in millimetres beyond the camera's target.
#include "../views.h"
#include "passes.h"
#include "settings.h"

#include "kx3d/kx3d.h"

#include <algorithm>

namespace kx::render {
namespace {

constexpr int kSubViews = 3;
constexpr int32_t kStereoFlag = 16; // binding flag of the engine's own stereo output

struct SubViewState {
    int32_t x = 0, y = 0, w = 0, h = 0;
    int32_t option = 0;
    bool visible = false;
};
SubViewState g_sub[kSubViews] = {{0, 0, 0, 0, 0, true}, {}, {}};

PaneCamera EyeCamera(int eye, int w, int h) {
    const View& v = Camera();
    const double separation = std::clamp(DS().Option(48, 65), 0, 100000);
    const double convergence = std::max(v.dist + DS().Option(49), 1.0);
    const double shift = eye == 1 ? -separation / 2 : eye == 2 ? separation / 2 : 0;
    return ViewCamera(v, w, h, shift, convergence);
}

bool Ok(int32_t pane, int32_t index) {
    return pane == 3 && index >= 0 && index < kSubViews;
}

} // namespace

bool SplitIntoSubViews(int pane, int w, int h, SubView out[2], int& count) {
    count = 0;
    if (pane != 3)
        return false;
    if (BindingFlags(pane) & kStereoFlag) {
        for (int eye = 1; eye <= 2; ++eye)
            out[count++] = {0, 0, w, h, EyeCamera(eye, w, h), eye};
        return true;
    }
    if (g_sub[0].visible)
        return false;
    for (int i = 1; i < kSubViews && count < 2; ++i) {
        const SubViewState& s = g_sub[i];
        if (!s.visible)
            continue;
        int x = std::clamp(s.x, 0, w), y = std::clamp(s.y, 0, h);
        int sw = s.w > 0 ? std::min(s.w, w - x) : w - x;
        int sh = s.h > 0 ? std::min(s.h, h - y) : h - y;
        if (sw < 1 || sh < 1)
            continue;
        // Squeezed halves keep the whole pane's picture shape; others their own.
        const bool squeezed = s.option & 4;
        PaneCamera cam = EyeCamera(s.option & 3, squeezed ? w : sw, squeezed ? h : sh);
        out[count++] = {x, h - y - sh, sw, sh, cam, 0};
    }
    return true;
}

} // namespace kx::render

using namespace kx::render;

KXAPI int32_t Kxi_SetSubViewExtent(int32_t pane, int32_t index, int32_t x, int32_t y, int32_t width,
                                   int32_t height) {
    if (!Ok(pane, index) || x < 0 || y < 0 || width < 0 || height < 0)
        return KX_ERR_ARG;
    SubViewState& s = g_sub[index];
    s.x = x;
    s.y = y;
    s.w = width;
    s.h = height;
    Touch();
    return KX_OK;
}

KXAPI int32_t Kxi_SetSubViewOption(int32_t pane, int32_t index, int32_t option, int32_t reserved) {
    (void)reserved;
    if (!Ok(pane, index))
        return KX_ERR_ARG;
    g_sub[index].option = option;
    Touch();
    return KX_OK;
}

KXAPI int32_t Kxi_SetSubViewVisible(int32_t pane, int32_t index, int32_t visible) {
    if (!Ok(pane, index))
        return KX_ERR_ARG;
    g_sub[index].visible = visible != 0;
    Touch();
    return KX_OK;
}
