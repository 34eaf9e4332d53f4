// Video recording of a pane: AVI with motion JPEG and WMV (ASF with the WMV2 encoder), one
// frame per call from the pane's last image. The file is written beside its name and moved
// into place when the recording ends, so that a broken recording never replaces a good file. The
// encoding itself is the encoder module's (video_encoder.h).
#include "renderer.h"

#include "../engine.h"
#include "kx3d/kx3d.h"
#include "kx3d/kx3d_video.h"

#include "video_encoder.h"

#include <dlfcn.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// The encoder module, loaded on the first recording from beside the engine's own library (or,
// for a program that carries the engine inside it, from its library path).
struct EncoderModule {
    KxVideoOpenFn open = nullptr;
    KxVideoFrameFn frame = nullptr;
    KxVideoFinishFn finish = nullptr;
    KxVideoFreeFn free = nullptr;
};

const EncoderModule* Encoders() {
    static const EncoderModule module = [] {
        EncoderModule m;
        constexpr const char* kName = "libkx3d_video.so";
        void* lib = nullptr;
        Dl_info self{};
        if (dladdr(reinterpret_cast<void*>(&Encoders), &self) && self.dli_fname) {
            std::string dir = self.dli_fname;
            dir.erase(dir.find_last_of('/') + 1);
            if (!dir.empty())
                lib = dlopen((dir + kName).c_str(), RTLD_NOW | RTLD_LOCAL);
        }
        if (!lib)
            lib = dlopen(kName, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            std::fprintf(stderr, "kx3d: no video encoders (%s)\n", dlerror());
            return m;
        }
        m.open = reinterpret_cast<KxVideoOpenFn>(dlsym(lib, "KxVideo_Open"));
        m.frame = reinterpret_cast<KxVideoFrameFn>(dlsym(lib, "KxVideo_Frame"));
        m.finish = reinterpret_cast<KxVideoFinishFn>(dlsym(lib, "KxVideo_Finish"));
        m.free = reinterpret_cast<KxVideoFreeFn>(dlsym(lib, "KxVideo_Free"));
        if (!m.open || !m.frame || !m.finish || !m.free)
            m = {};
        return m;
    }();
    return module.open ? &module : nullptr;
}

struct Recorder {
    void* encoder = nullptr;
    int32_t width = 0, height = 0; // of the frames the encoder takes
    int64_t lastPts = -1;
    std::string path, partPath;

    ~Recorder() {
        if (encoder)
            Encoders()->free(encoder);
    }
};

std::map<int32_t, std::unique_ptr<Recorder>> g_recorders;
int32_t g_nextHandle = 1;

int32_t Begin(KxVideoKind kind, const char* file, int32_t w, int32_t h, float fps,
              int32_t* handle) {
    if (!file || !*file || w < 16 || h < 16 || w > 8192 || h > 8192 || !(fps > 0) || fps > 240)
        return KX_ERR_ARG;
    const EncoderModule* encoders = Encoders();
    if (!encoders)
        return KX_ERR;
    auto rec = std::make_unique<Recorder>();
    rec->path = file;
    rec->partPath = rec->path + ".part";
    rec->encoder = encoders->open(kind, rec->partPath.c_str(), w, h, fps, &rec->width, &rec->height);
    if (!rec->encoder)
        return KX_ERR;
    // The caller learns that the frames are smaller than it asked for.
    const bool adjusted = rec->width != w || rec->height != h;
    kx::S().lastReturnCode = adjusted ? int32_t(KX_VIDEO_SIZE_ADJUSTED) : int32_t(KX_OK);
    int32_t id32 = g_nextHandle++;
    g_recorders[id32] = std::move(rec);
    if (handle)
        *handle = id32;
    return KX_OK;
}

int32_t Write(int32_t handle, int32_t pane, int32_t frameIndex) {
    auto it = g_recorders.find(handle);
    if (it == g_recorders.end() || pane < 0 || pane > 3)
        return KX_ERR_ARG;
    Recorder& r = *it->second;
    const kx::render::PaneImage& img = kx::render::Image(pane);
    if (!img.valid)
        return KX_ERR;
    // Frame numbers set the time; one that does not move on takes the next slot.
    r.lastPts = frameIndex > r.lastPts ? frameIndex : r.lastPts + 1;
    if (!Encoders()->frame(r.encoder, img.pixels.data(), img.w, img.h, r.lastPts))
        return KX_ERR;
    return KX_OK;
}

int32_t End(int32_t handle) {
    auto it = g_recorders.find(handle);
    if (it == g_recorders.end())
        return KX_ERR_ARG;
    std::unique_ptr<Recorder> r = std::move(it->second);
    g_recorders.erase(it);
    const bool ok = Encoders()->finish(r->encoder);
    if (!ok || std::rename(r->partPath.c_str(), r->path.c_str()) != 0) {
        std::remove(r->partPath.c_str());
        return KX_ERR;
    }
    return KX_OK;
}

} // namespace

KXAPI int32_t Kxi_GetRecordingSize(int32_t handle, int32_t* width, int32_t* height) {
    auto it = g_recorders.find(handle);
    if (it == g_recorders.end())
        return KX_ERR_ARG;
    if (width)
        *width = it->second->width;
    if (height)
        *height = it->second->height;
    return KX_OK;
}

KXAPI int32_t Kxi_BeginAVIRecording(const char* file, int32_t width, int32_t height, float fps,
                                    int32_t* handle) {
    return Begin(KX_VIDEO_AVI_MJPEG, file, width, height, fps, handle);
}
KXAPI int32_t Kxi_WriteViewToAVIStream(int32_t handle, int32_t pane, int32_t frame) {
    return Write(handle, pane, frame);
}
KXAPI int32_t Kxi_EndAVIRecording(int32_t handle) {
    return End(handle);
}
KXAPI int32_t Kxi_BeginWMVRecording(const char* file, int32_t width, int32_t height, float fps,
                                    const char* profile, int32_t* handle) {
    (void)profile; // the encoder settings follow the size and rate, not a profile file
    return Begin(KX_VIDEO_ASF_WMV2, file, width, height, fps, handle);
}
KXAPI int32_t Kxi_WriteViewToWMVStream(int32_t handle, int32_t pane, int32_t frame) {
    return Write(handle, pane, frame);
}
KXAPI int32_t Kxi_EndWMVRecording(int32_t handle) {
    return End(handle);
}
