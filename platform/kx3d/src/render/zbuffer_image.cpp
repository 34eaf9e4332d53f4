// Still images of a saved render scene: the scene file is drawn offscreen by the pane renderer
// with its own camera and output settings, while the loaded scene, the draw settings and the
// perspective pane's kept image are put back exactly as they were.
#include "../engine.h"
#include "../files/files.h"
#include "../images/image_cache.h"
#include "back_image.h"
#include "gl.h"
#include "image_io.h"
#include "renderer.h"
#include "settings.h"

#include "kx3d/kx3d.h"
#include "tlos/atomic_file.h"

#include <algorithm>
#include <utility>

namespace kx::render {
namespace {

constexpr int kPane = 3; // the perspective pane's renderer and background
// Read-back and encoding hold the whole picture in memory a few times over.
constexpr int64_t kMaxPixels = int64_t(1) << 26;

// Everything the render of the file changes, taken on construction and restored on every path.
class SceneSwap {
public:
    explicit SceneSwap(Document& fileDoc)
        : fileDoc_(fileDoc), settings_(DS()), back_(GetBackInfo()), shown_(PictureGeneration()) {
        image_ = std::move(Image(kPane));
        // Held across the swap so that the loaded background is not dropped from the cache.
        keptBack_ = back_.path.empty() ? -1 : images::Acquire(back_.path);
        std::swap(S().doc, fileDoc_);
    }
    ~SceneSwap() {
        std::swap(S().doc, fileDoc_);
        SetBackInfo(back_);
        if (keptBack_ >= 0)
            images::Release(keptBack_);
        Image(kPane) = std::move(image_);
        // The generation too: the kept images of every pane still match these settings.
        DS() = settings_;
        // The session's own scene is back as it was: its kept pictures still show it.
        PictureGeneration() = shown_;
    }
    SceneSwap(const SceneSwap&) = delete;
    SceneSwap& operator=(const SceneSwap&) = delete;

private:
    Document& fileDoc_;
    DrawSettings settings_;
    BackInfo back_;
    uint64_t shown_;
    PaneImage image_;
    int32_t keptBack_ = -1;
};

// The file's output settings in place of the session's; the fit mode of the background stays
// the one the perspective pane uses.
void ApplyOutputSettings(const files::RenderSettings& r, int32_t backColor,
                         const std::string& backImage) {
    DrawSettings& ds = DS();
    ds.partsDispMode = std::clamp(r.dispMode, 0, 2);
    ds.whiteModel = r.whiteModel ? 1 : 0;
    // A mask of 0 filters nothing.
    ds.options[20] = r.wallMask ? r.wallMask : (int32_t)0xFF000000u;
    ds.backColor[kPane] = backColor & 0xFFFFFF;
    ds.dragMode = 0; // the full scene, never the boxes of the fast path
    BackInfo b = GetBackInfo();
    b.kind = backImage.empty() ? 0 : 1;
    b.path = backImage;
    SetBackInfo(b);
    Touch();
}

} // namespace
} // namespace kx::render

using namespace kx;
using namespace kx::render;

KXAPI int32_t Kxi_SaveImageByZBuffer(const char* sceneFile, const char* imageFile, int32_t width,
                                     int32_t height, int32_t option, int32_t backColor,
                                     const char* backImage, int32_t flag) {
    (void)option; // callers pass 0 and 1; no other value changes the picture
    (void)flag;
    const std::string scenePath = InText(sceneFile), imagePath = InText(imageFile);
    if (scenePath.empty() || imagePath.empty() || width < 1 || height < 1 ||
        (int64_t)width * height > kMaxPixels || FormatOfPath(imagePath) == ImageFormat::Unwritable)
        return KX_ERR_ARG;
    files::RenderScene scene;
    if (int32_t rc = files::ReadRenderScene(scenePath, scene); rc < 0)
        return rc;
    if (!Ready())
        return KX_ERR_NO_GRAPHICS;
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSide);
    if (width > maxSide || height > maxSide)
        return KX_ERR_ARG;

    std::string data;
    {
        SceneSwap swap(scene.doc);
        ApplyOutputSettings(scene.settings, backColor, InText(backImage));
        if (!Render(kPane, width, height, false))
            return KX_ERR;
        const PaneImage& img = Image(kPane);
        if (!EncodeImage(FormatOfPath(imagePath), img.pixels.data(), img.w, img.h,
                         (size_t)img.w * 4, data))
            return KX_ERR;
    }
    return platform::WriteFileAtomic(imagePath, data) ? KX_OK : KX_ERR;
}
