// The drawing interface: pane binding, drawing, draw modes and options, fog, backgrounds and
// still-image output.
#include "../views.h"
#include "diagrams.h"
#include "gl_context.h"
#include "image_io.h"
#include "passes.h"
#include "renderer.h"
#include "settings.h"

#include "kx3d/kx3d.h"
#include "tlos/atomic_file.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace kx::render {

DrawSettings& DS() {
    static DrawSettings s;
    return s;
}

// Kxi_Redraw() compares this value with the one kept in the image, so a setting left out here
// could change without the picture being drawn again. A new field of DrawSettings that affects the
// picture must be added to a list below.
uint64_t SettingsFingerprint(const DrawSettings& s) {
    uint64_t h = 1469598103934665603ull; // FNV-1a over every field but the generation
    auto mix = [&h](const auto& v) {
        const auto* b = reinterpret_cast<const uint8_t*>(&v);
        for (size_t i = 0; i < sizeof v; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    };
    for (int32_t v : {s.shaded, s.texture, s.outline, s.whiteModel, s.partsDispMode, s.fogMode,
                      s.backColor[0], s.backColor[1], s.backColor[2], s.backColor[3], s.dragMode,
                      s.levelOfDetail, s.partsDrawDepth, s.gridMode, s.baseSizeMode, s.checker,
                      s.reusePixelFormat, s.forceTrueColor, s.windowSaveBits, s.drawFactor,
                      s.currentDispMode})
        mix(v);
    for (float v : {s.fogDensity, s.fogA, s.fogB, s.unitDegree})
        mix(v);
    mix(s.gridInterval);
    mix(s.baseSize);
    // Options never set are not in the table, so storing one for the first time changes the result
    // whatever its value.
    for (const auto& [k, v] : s.options) {
        mix(k);
        mix(v);
    }
    return h;
}

namespace {

struct Binding {
    intptr_t window = 0;
    int32_t flags = 0, libraryType = 1;
    bool bound = false;
};
Binding g_bind[4];

bool PaneOk(int32_t pane) {
    return pane >= 0 && pane < 4;
}

// Records the code in the session as well as returning it. Kxi_InitDrawEx() reports a bad pane
// this way, while Kxi_Draw() returns one unrecorded.
int32_t Fail(int32_t code) {
    S().lastReturnCode = code;
    return code;
}

// The settings' fingerprint marks the kept images stale; no generation is spent.
template <class T> int32_t SetInt(T& field, T value) {
    field = value;
    return KX_OK;
}

// Thumbnails fit in this box, keeping the picture's aspect.
constexpr int32_t kThumbW = 160, kThumbH = 120;

} // namespace

// A pane that is out of range or not bound gives 0.
int32_t BindingFlags(int pane) {
    return PaneOk(pane) ? g_bind[pane].flags : 0;
}

} // namespace kx::render

using namespace kx;
using namespace kx::render;

KXAPI int32_t Kxi_InitDrawEx(intptr_t window, int32_t pane, int32_t flags, int32_t reserved,
                             int32_t libraryType) {
    (void)reserved;
    if (!PaneOk(pane))
        return Fail(KX_ERR_ARG);
    // Every library type and quality flag maps to the one OpenGL renderer.
    if (!Ready())
        return Fail(KX_ERR_NO_GRAPHICS);
    // The binding is replaced only once the renderer is ready, so a failed call leaves the old one
    // in place. Marking the image invalid makes Kxi_GetDrawImage() refuse it and Kxi_Redraw() ask
    // for a draw.
    g_bind[pane] = {window, flags, libraryType, true};
    Image(pane).valid = false;
    S().lastReturnCode = KX_OK;
    return KX_OK;
}

KXAPI int32_t Kxi_StartGraphics(void) {
    StartReadying();
    return KX_OK;
}

KXAPI int32_t Kxi_ReturnDrawScratch(void) {
    ReturnScratch();
    return KX_OK;
}

// Clears the bindings too, so BindingFlags() gives 0 until a pane is bound again.
KXAPI int32_t Kxi_TerminateDraw(void) {
    Release();
    for (auto& b : g_bind)
        b = {};
    return KX_OK;
}

KXAPI int32_t Kxi_Draw(int32_t pane) {
    if (!PaneOk(pane))
        return KX_ERR_ARG;
    const PaneSize& ps = VS().pane[pane];
    if (!Render(pane, ps.w, ps.h))
        return Fail(KX_ERR_NO_GRAPHICS);
    // A successful draw returns how many motions are running over all parts, whichever pane was
    // drawn; 0 means that none is.
    int32_t running = 0;
    for (auto& [part, m] : VS().motions)
        running += m.running ? 1 : 0;
    return running;
}

// Returns 1 when the caller has to call Kxi_Draw(), and 0 when the kept image is current, if need
// be after blending changed diagrams into it.
KXAPI int32_t Kxi_Redraw(int32_t pane) {
    if (!PaneOk(pane))
        return KX_ERR_ARG;
    PaneImage& img = Image(pane);
    // An output picture (no marks) or a changed scene, camera, setting or size needs a draw;
    // changed diagrams alone are blended into the kept scene again.
    const bool current = img.valid && img.marks && img.generation == DS().generation &&
                         img.settings == SettingsFingerprint(DS()) &&
                         img.shown == PictureGeneration() && img.key == CameraKeyOf(pane) &&
                         img.marksShown == MarksGeneration();
    if (!current)
        return 1;
    if (img.diagrams != DiagramsFingerprint(pane)) {
        // While sceneInPixels is set, the bare scene is in pixels and not yet in scene, so it is
        // saved before lines are blended over it. Later calls start from that copy: a deleted
        // diagram vanishes because pixels is restored first and only the remaining lines are
        // blended again.
        if (img.sceneInPixels) {
            img.scene = img.pixels;
            img.sceneInPixels = false;
        }
        img.pixels = img.scene;
        DrawDiagrams(pane, img);
    }
    return 0;
}

// The pointer leads into the pane's own image, which Kxi_Draw() and Kxi_Redraw() can rewrite, so
// the caller must copy what it wants to keep.
KXAPI int32_t Kxi_GetDrawImage(int32_t pane, int32_t* width, int32_t* height, int32_t* stride,
                               const uint8_t** pixels) {
    if (!PaneOk(pane))
        return KX_ERR_ARG;
    const PaneImage& img = Image(pane);
    if (!img.valid)
        return KX_ERR;
    Put(width, img.w);
    Put(height, img.h);
    Put(stride, img.w * 4);
    if (pixels)
        *pixels = img.pixels.data();
    return KX_OK;
}

KXAPI int32_t Kxi_SetDrawOption(int32_t option, int32_t value) {
    auto& o = DS().options;
    auto it = o.find(option);
    // Any option number is accepted, and an equal value leaves the table alone.
    if (it == o.end() || it->second != value)
        o[option] = value;
    return KX_OK;
}

KXAPI int32_t Kxi_GetDrawOption(int32_t option) {
    return DS().Option(option);
}

// Any nonzero value is stored as 1, here and in the other on-off setters, so going from 1 to 5
// leaves the fingerprint, and with it the kept image, unchanged.
KXAPI int32_t Kxi_SetShadingMode(int32_t shaded) {
    return SetInt(DS().shaded, shaded ? 1 : 0);
}
KXAPI int32_t Kxi_GetShadingMode(void) {
    return DS().shaded;
}
KXAPI int32_t Kxi_SetTextureMode(int32_t on) {
    return SetInt(DS().texture, on ? 1 : 0);
}
KXAPI int32_t Kxi_GetTextureMode(void) {
    return DS().texture;
}
KXAPI int32_t Kxi_SetOutlineFlag(int32_t on) {
    return SetInt(DS().outline, on ? 1 : 0);
}
KXAPI int32_t Kxi_GetOutlineFlag(void) {
    return DS().outline;
}
KXAPI int32_t Kxi_SetWhiteModelFlag(int32_t on) {
    return SetInt(DS().whiteModel, on ? 1 : 0);
}
KXAPI int32_t Kxi_GetWhiteModelFlag(void) {
    return DS().whiteModel;
}
// A mode out of range is refused and the old one stays, whereas Kxi_SetFogDensity() pulls its
// value into range.
KXAPI int32_t Kxi_SetPartsDispMode(int32_t mode) {
    if (mode < 0 || mode > 2)
        return KX_ERR_ARG;
    return SetInt(DS().partsDispMode, mode);
}
KXAPI int32_t Kxi_GetPartsDispMode(void) {
    return DS().partsDispMode;
}

KXAPI int32_t Kxi_SetFogMode(int32_t mode) {
    // None, linear, exponential and squared exponential.
    if (mode < 0 || mode > 3)
        return KX_ERR_ARG;
    return SetInt(DS().fogMode, mode);
}
KXAPI int32_t Kxi_GetFogMode(void) {
    return DS().fogMode;
}
KXAPI int32_t Kxi_SetFogDensity(float density) {
    return SetInt(DS().fogDensity, std::clamp(density, 0.0f, 1e6f));
}
KXAPI int32_t Kxi_GetFogDensity(float* density) {
    Put(density, DS().fogDensity);
    return KX_OK;
}
KXAPI int32_t Kxi_SetFogExpParam(float a, float b) {
    SetInt(DS().fogA, a);
    return SetInt(DS().fogB, b);
}

KXAPI int32_t Kxi_SetBackColor(int32_t pane, int32_t color) {
    if (!PaneOk(pane))
        return KX_ERR_ARG;
    // Only the low 24 bits are kept: 0xFF102030 is stored as 0x102030.
    return SetInt(DS().backColor[pane], color & 0xFFFFFF);
}

KXAPI int32_t Kxi_GetBackColor(int32_t pane, int32_t* color) {
    if (!PaneOk(pane))
        return KX_ERR_ARG;
    Put(color, DS().backColor[pane]);
    return DS().backColor[pane];
}

KXAPI int32_t Kxi_OutputRenderingImageToFile(int32_t pane, const char* path) {
    if (!PaneOk(pane) || !path || !*path || FormatOfPath(path) == ImageFormat::Unwritable)
        return KX_ERR_ARG;
    PaneImage& img = Image(pane);
    // A valid image is written as it was last drawn; only a pane without one is rendered first, at
    // its view size.
    if (!img.valid) {
        const PaneSize& ps = VS().pane[pane];
        if (!Render(pane, ps.w, ps.h))
            return Fail(KX_ERR_NO_GRAPHICS);
    }
    std::string data;
    // Encoding into memory first means that a failure here leaves the file on disk untouched.
    if (!EncodeImage(FormatOfPath(path), img.pixels.data(), img.w, img.h, (size_t)img.w * 4, data))
        return KX_ERR;
    return platform::WriteFileAtomic(path, data) ? KX_OK : KX_ERR;
}

namespace {
// Reads the leading bitmap of a picture or model file, makes a smaller one of it and writes
// that as a bitmap.
int32_t WriteReducedBitmap(const char* source, const char* bitmapPath,
                           const std::function<Bitmap(const Bitmap&)>& reduce) {
    if (!source || !bitmapPath || !*bitmapPath)
        return KX_ERR_ARG;
    std::string data;
    if (!platform::ReadFile(source, data))
        return KX_ERR_NOT_FOUND;
    // Model files and pictures alike start with a bitmap.
    Bitmap src;
    if (!DecodeBmp(data, src))
        return KX_ERR;
    // The reducer must return rows packed at w * 4 bytes, since that is the stride given to the
    // encoder.
    const Bitmap small = reduce(src);
    std::string out;
    if (!EncodeImage(ImageFormat::Bmp, small.bgra.data(), small.w, small.h, (size_t)small.w * 4,
                     out))
        return KX_ERR;
    return platform::WriteFileAtomic(bitmapPath, out) ? KX_OK : KX_ERR;
}
} // namespace

KXAPI int32_t Kxi_ThinningBMP(const char* source, const char* bitmapPath, int32_t factor) {
    // A factor of 0 would divide by zero below.
    if (factor < 1)
        return KX_ERR_ARG;
    // Every factor-th pixel of every factor-th row, from the top left: no pixel is blended.
    return WriteReducedBitmap(source, bitmapPath, [factor](const Bitmap& src) {
        Bitmap thin;
        // Left-over pixels are dropped: 10 by 7 with factor 3 gives 3 by 2, from columns 0, 3, 6
        // and rows 0, 3. A factor larger than the picture still leaves one pixel, the top left.
        thin.w = std::max(1, src.w / factor);
        thin.h = std::max(1, src.h / factor);
        thin.bgra.resize(size_t(thin.w) * size_t(thin.h) * 4);
        for (int32_t y = 0; y < thin.h; ++y)
            for (int32_t x = 0; x < thin.w; ++x)
                std::memcpy(&thin.bgra[(size_t(y) * size_t(thin.w) + size_t(x)) * 4],
                            &src.bgra[(size_t(y) * size_t(factor) * size_t(src.w) +
                                       size_t(x) * size_t(factor)) *
                                      4],
                            4);
        return thin;
    });
}

// Shares reading, decoding and writing with Kxi_ThinningBMP(); only the reduction differs, here
// into a fixed box.
KXAPI int32_t Kxi_SaveThumbnail(const char* source, const char* bitmapPath) {
    return WriteReducedBitmap(source, bitmapPath,
                              [](const Bitmap& src) { return Shrink(src, kThumbW, kThumbH); });
}
