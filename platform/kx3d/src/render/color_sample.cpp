// The colour sample: a lit ball of the colour being edited on a background colour, optionally
// over a checker so that translucency shows. It is small and drawn on the processor, so it needs
// no graphics context and no pane.
#include "../engine.h"
#include "settings.h"

#include "kx3d/kx3d.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kMaxSide = 4096;
constexpr int kChecker = 8; // checker squares, in pixels

struct Sample {
    bool started = false;
    intptr_t window = 0;
    int32_t w = 0, h = 0;
    float ambient[3] = {0.2f, 0.2f, 0.2f}, diffuse[3] = {0.8f, 0.8f, 0.8f}, specular[3] = {},
          emission[3] = {};
    float opacity = 1, highlight = 0;
    int32_t back = 0xFFFFFF;
    std::vector<uint8_t> pixels; // top row first, BGRA
    bool drawn = false;
} g_sample;

float FromBits(int32_t v) {
    float f;
    std::memcpy(&f, &v, sizeof f);
    return std::isfinite(f) ? f : 0.0f;
}

void Unpack(int32_t bgr, float* rgb) {
    rgb[0] = (bgr & 0xFF) / 255.0f;
    rgb[1] = ((bgr >> 8) & 0xFF) / 255.0f;
    rgb[2] = ((bgr >> 16) & 0xFF) / 255.0f;
}

// Background at a pixel: the back colour, or on the checker's other squares a step from it
// towards black (white on dark backgrounds).
void Ground(int x, int y, float* rgb) {
    Unpack(g_sample.back, rgb);
    if (!kx::render::DS().checker || ((x / kChecker + y / kChecker) & 1) == 0)
        return;
    float toward = (rgb[0] + rgb[1] + rgb[2]) / 3 > 0.5f ? 0.0f : 1.0f;
    for (int k = 0; k < 3; ++k)
        rgb[k] += (toward - rgb[k]) * 0.35f;
}

// Colour of the ball where its unit normal is n, lit from the upper left in front.
void Shade(const float* n, float* rgb) {
    const Sample& s = g_sample;
    const float L[3] = {-0.485071f, 0.485071f, 0.727607f};
    float nl = std::max(0.0f, n[0] * L[0] + n[1] * L[1] + n[2] * L[2]);
    float H[3] = {L[0], L[1], L[2] + 1};
    float hl = std::sqrt(H[0] * H[0] + H[1] * H[1] + H[2] * H[2]);
    float nh = std::max(0.0f, (n[0] * H[0] + n[1] * H[1] + n[2] * H[2]) / hl);
    float shine = std::clamp(s.highlight, 0.0f, 1.0f) * 128;
    float gloss = nl > 0 && shine > 0 ? std::pow(nh, shine) : 0;
    for (int k = 0; k < 3; ++k)
        rgb[k] = std::clamp(s.emission[k] + 0.3f * s.ambient[k] + nl * s.diffuse[k] +
                                gloss * s.specular[k],
                            0.0f, 1.0f);
}

void Render() {
    Sample& s = g_sample;
    s.pixels.resize((size_t)s.w * s.h * 4);
    const float cx = s.w / 2.0f, cy = s.h / 2.0f, r = 0.42f * std::min(s.w, s.h);
    const float alpha = std::clamp(s.opacity, 0.0f, 1.0f);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            float ground[3], out[3] = {0, 0, 0};
            Ground(x, y, ground);
            // Four samples a pixel smooth the ball's rim.
            for (int k = 0; k < 4; ++k) {
                float dx = (x + 0.25f + 0.5f * (k & 1) - cx) / r;
                float dy = (cy - (y + 0.25f + 0.5f * (k >> 1))) / r;
                float d2 = dx * dx + dy * dy;
                float c[3] = {ground[0], ground[1], ground[2]};
                if (d2 <= 1) {
                    float n[3] = {dx, dy, std::sqrt(1 - d2)}, ball[3];
                    Shade(n, ball);
                    for (int j = 0; j < 3; ++j)
                        c[j] = ball[j] * alpha + ground[j] * (1 - alpha);
                }
                for (int j = 0; j < 3; ++j)
                    out[j] += c[j] / 4;
            }
            uint8_t* p = s.pixels.data() + ((size_t)y * s.w + x) * 4;
            p[0] = (uint8_t)std::lround(out[2] * 255);
            p[1] = (uint8_t)std::lround(out[1] * 255);
            p[2] = (uint8_t)std::lround(out[0] * 255);
            p[3] = 255;
        }
    s.drawn = true;
}

} // namespace

using namespace kx;

KXAPI int32_t Kxi_InitColorSample(intptr_t window, int32_t width, int32_t height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return KX_ERR_ARG;
    Sample& s = g_sample;
    s.started = true;
    s.window = window;
    s.w = width;
    s.h = height;
    s.drawn = false;
    return KX_OK;
}

KXAPI int32_t Kxi_TermColorSample(intptr_t window) {
    (void)window; // one sample window at a time
    Sample& s = g_sample;
    if (!s.started)
        return KX_ERR;
    s.started = s.drawn = false;
    s.pixels.clear();
    s.pixels.shrink_to_fit();
    return KX_OK;
}

KXAPI int32_t Kxi_SetColorSample(int32_t kind, int32_t a, int32_t b, int32_t c) {
    Sample& s = g_sample;
    const float v[3] = {FromBits(a), FromBits(b), FromBits(c)};
    float* target = kind == 0   ? s.ambient
                    : kind == 1 ? s.diffuse
                    : kind == 2 ? s.specular
                    : kind == 3 ? s.emission
                                : nullptr;
    if (target)
        std::copy(v, v + 3, target);
    else if (kind == 4)
        s.opacity = v[0];
    else if (kind == 7)
        s.highlight = v[0];
    else
        return KX_ERR_ARG;
    return KX_OK;
}

KXAPI int32_t Kxi_SetColorSampleBack(int32_t color) {
    g_sample.back = color & 0xFFFFFF;
    return KX_OK;
}

KXAPI int32_t Kxi_DrawColorSample(void) {
    if (!g_sample.started)
        return KX_ERR;
    Render();
    return KX_OK;
}

KXAPI int32_t Kxi_GetColorSampleImage(int32_t* width, int32_t* height, int32_t* stride,
                                      const uint8_t** pixels) {
    const Sample& s = g_sample;
    if (!s.started || !s.drawn)
        return KX_ERR;
    Put(width, s.w);
    Put(height, s.h);
    Put(stride, s.w * 4);
    if (pixels)
        *pixels = s.pixels.data();
    return KX_OK;
}
