/*
 * Holds the one picture shown behind pane 3 and draws it as a textured rectangle under a fit mode.
 * The setters swap the held cache entry through Hold(), store kind and mode in B and end with
 * Touch(); DrawBackImage() reads B and builds the GL objects in G on first use. Drawing and
 * ReleaseBackImage() need a current GL context, and the release drops G but keeps B, so a later
 * draw can build the objects again.
 */
#include "back_image.h"

#include "../engine.h"
#include "../images/image_cache.h"
#include "gl.h"
#include "gl_util.h"
#include "settings.h"
#include "textures.h"

#include "kx3d/kx3d.h"

#include <algorithm>
#include <cmath>

namespace kx::render {
namespace {

struct Back {
    int32_t kind = 0, mode = 0; // kind 1: the picture is shown
    std::string path;
    int32_t image = -1; // the cache entry this holds
} B;

struct Gl {
    GLuint program = 0, sampler = 0;
    GLint rect = -1, tex = -1;
    bool failed = false;
} G;

// The one triangle of a full-view pass, laid over the picture's rectangle instead of the view;
// what falls outside the picture is left alone.
const char* kBackVS = R"(#version 330 core
uniform vec4 uRect; // left, bottom, right, top in clip space
out vec2 vUV;
void main() {
    vec2 c = vec2(gl_VertexID == 1 ? 2.0 : 0.0, gl_VertexID == 2 ? 2.0 : 0.0);
    vUV = c;
    gl_Position = vec4(mix(uRect.xy, uRect.zw, c), 0.0, 1.0);
}
)";
const char* kBackFS = R"(#version 330 core
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uTex;
void main() {
    if (vUV.x > 1.0 || vUV.y > 1.0) discard;
    fragColor = vec4(texture(uTex, vUV).rgb, 1.0);
}
)";

bool Prepare() {
    if (G.program)
        return true;
    // A program that failed to link is not tried again on each draw; ReleaseBackImage() clears the
    // flag.
    if (G.failed)
        return false;
    GLuint p = LinkProgram(kBackVS, {kBackFS});
    if (!p) {
        G.failed = true;
        return false;
    }
    G.program = p;
    G.rect = glGetUniformLocation(p, "uRect");
    G.tex = glGetUniformLocation(p, "uTex");
    // The picture's edges must not wrap round to the other side when it is scaled.
    glGenSamplers(1, &G.sampler);
    glSamplerParameteri(G.sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(G.sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(G.sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(G.sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

// Holds the cache entry of the path (or none), letting go of the previous one.
void Hold(const std::string& path) {
    // A path whose Acquire() gave a negative index fails this test, so setting it again asks the
    // cache once more.
    if (path == B.path && (B.image >= 0) == !path.empty())
        return;
    if (B.image >= 0)
        images::Release(B.image);
    B.path = path;
    B.image = path.empty() ? -1 : images::Acquire(path);
}

std::shared_ptr<const images::Image> Shown() {
    if (B.kind != 1 || B.image < 0)
        return nullptr;
    return images::Pixels(B.image);
}

} // namespace

void DrawBackImage(int pane, int w, int h) {
    if (pane != 3)
        return;
    auto img = Shown();
    if (!img || !Prepare())
        return;
    GLuint tex = TextureOfImage(B.image);
    if (!tex)
        return;
    // The picture's rectangle in pane pixels, top left first.
    double iw = img->w, ih = img->h, x = 0, y = 0, rw = w, rh = h;
    if (B.mode == 0 || B.mode == 2 || B.mode == 3) {
        // A 400 by 200 picture in an 800 by 600 pane gets k = 2 in mode 2, so 800 by 400 at y =
        // 100, and k = 3 in mode 3, so 1200 by 600 at x = -200 with the sides cut off.
        double k = B.mode == 0   ? 1.0
                   : B.mode == 2 ? std::min(w / iw, h / ih)
                                 : std::max(w / iw, h / ih);
        rw = iw * k;
        rh = ih * k;
        x = std::floor((w - rw) / 2);
        y = std::floor((h - rh) / 2);
    }
    glUseProgram(G.program);
    // Pane y runs down and clip y up, so the bottom edge comes from y + rh: 500 of 600 becomes
    // -0.667.
    glUniform4f(G.rect, (float)(2 * x / w - 1), (float)(1 - 2 * (y + rh) / h),
                (float)(2 * (x + rw) / w - 1), (float)(1 - 2 * y / h));
    glUniform1i(G.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindSampler(0, G.sampler);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    DrawFullView();
    // Later passes get their textures' own sampling back on unit 0, and a depth clear works only
    // with depth writes on.
    glBindSampler(0, 0);
    glDepthMask(GL_TRUE);
}

BackInfo GetBackInfo() {
    return {B.kind, B.mode, B.path};
}

void SetBackInfo(const BackInfo& b) {
    Hold(b.path);
    B.kind = b.kind == 1 ? 1 : 0;
    B.mode = b.mode >= 0 && b.mode <= 3 ? b.mode : 0;
    Touch();
}

void ReleaseBackImage() {
    if (G.program) {
        glDeleteProgram(G.program);
        glDeleteSamplers(1, &G.sampler);
    }
    G = Gl{};
}

} // namespace kx::render

using namespace kx;
using namespace kx::render;

KXAPI int32_t Kxi_SetBackImage(const char* path) {
    std::string p = InText(path);
    if (p.empty())
        return KX_ERR_ARG;
    // The probe tells whether the picture is readable before Hold() gives up the current one, so a
    // bad path changes nothing.
    int32_t probe = images::Acquire(p);
    const bool readable = images::Pixels(probe) != nullptr;
    if (readable) {
        Hold(p);
        B.kind = 1;
        Touch();
    }
    images::Release(probe);
    return readable ? KX_OK : KX_ERR_NOT_FOUND;
}

KXAPI int32_t Kxi_ClearBackImage(void) {
    Hold("");
    B.kind = 0;
    Touch();
    return KX_OK;
}

KXAPI int32_t Kxi_SetBackInfo(int32_t kind, int32_t mode, const char* path) {
    SetBackInfo({kind, mode, InText(path)});
    // The values are stored even when the picture cannot be read; the result only reports it.
    return B.kind == 1 && !Shown() ? KX_ERR_NOT_FOUND : KX_OK;
}

KXAPI int32_t Kxi_GetBackInfo(int32_t* kind, int32_t* mode, char* path) {
    Put(kind, B.kind);
    Put(mode, B.mode);
    PutText(path, B.path);
    return KX_OK;
}

// Works from the held entry alone, so a picture hidden by its kind still reports its size.
KXAPI int32_t Kxi_GetBackImageSize(int32_t* width, int32_t* height) {
    auto img = B.image >= 0 ? images::Pixels(B.image) : nullptr;
    Put(width, img ? img->w : -1);
    Put(height, img ? img->h : -1);
    return img ? KX_OK : KX_ERR_NOT_FOUND;
}
