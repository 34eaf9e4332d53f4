/*
 * Keeps one EGL display and OpenGL context for the process and creates it at most once until it is
 * destroyed, either on the drawing thread or ahead of time on a helper thread. Both ways run
 * Create, which fills the shared state. That state has no lock: the helper owns it until its
 * thread is joined, which is why the other entry points join first. A failed creation is reported
 * once, cleaned up and remembered, so later calls give up at once.
 */
#include "gl_context.h"

#include "gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>
#include <thread>

namespace kx::render {
namespace {

// Once set, failed stays set, even through DestroyContext, and bars further attempts.
struct Context {
    EGLDisplay dpy = EGL_NO_DISPLAY;
    EGLContext ctx = EGL_NO_CONTEXT;
    bool failed = false;
};
Context g;

// The helper that makes the context ahead of the first draw; joined before anything else looks
// at the context, and at the program's end when no draw came.
struct Maker {
    std::thread thread;
    EGLint error = EGL_SUCCESS; // of a creation that failed there
    // Destroying a std::thread that is still joinable ends the program through std::terminate.
    ~Maker() {
        if (thread.joinable())
            thread.join();
    }
} g_maker;

// Matches whole names in a space-separated list. Looking for "EGL_a" in "EGL_ab EGL_a", the first
// hit is followed by 'b' and is passed over, the second counts. A null list holds nothing.
bool HasExtension(const char* list, const char* name) {
    if (!list)
        return false;
    size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == 0))
            return true;
    return false;
}

EGLDisplay OpenDisplay() {
    auto getPlatformDisplay =
        (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
    // Asked without a display, EGL lists its client extensions, or returns null if it cannot,
    // which HasExtension takes as none.
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (getPlatformDisplay && HasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay d =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr))
            return d;
    }
    // A GPU driver without the surfaceless platform: take its first device.
    auto queryDevices = (PFNEGLQUERYDEVICESEXTPROC)eglGetProcAddress("eglQueryDevicesEXT");
    if (getPlatformDisplay && queryDevices && HasExtension(clientExt, "EGL_EXT_platform_device")) {
        EGLDeviceEXT devices[8];
        EGLint n = 0;
        if (queryDevices(8, devices, &n))
            for (EGLint i = 0; i < n; ++i) {
                EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
                if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr))
                    return d;
            }
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr))
        return d;
    return EGL_NO_DISPLAY;
}

// On success the context is current on the calling thread. On failure g may keep an open display,
// which DestroyContext closes through ReportFailure.
bool Create() {
    g.dpy = OpenDisplay();
    if (g.dpy == EGL_NO_DISPLAY)
        return false;
    if (!eglBindAPI(EGL_OPENGL_API))
        return false;
    const EGLint cfgAttr[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig cfg = nullptr;
    EGLint n = 0;
    // Drawing goes to framebuffer objects only, so any config will do (or none at all).
    bool haveCfg = eglChooseConfig(g.dpy, cfgAttr, &cfg, 1, &n) && n > 0;
    const EGLint ctxAttr[] = {EGL_CONTEXT_MAJOR_VERSION,
                              3,
                              EGL_CONTEXT_MINOR_VERSION,
                              3,
                              EGL_CONTEXT_OPENGL_PROFILE_MASK,
                              EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                              EGL_NONE};
    g.ctx = eglCreateContext(g.dpy, haveCfg ? cfg : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, ctxAttr);
    if (g.ctx == EGL_NO_CONTEXT)
        return false;
    return eglMakeCurrent(g.dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, g.ctx);
}

void ReportFailure(EGLint error) {
    std::fprintf(stderr, "kx3d: no OpenGL 3.3 context (EGL error 0x%x)\n", error);
    DestroyContext();
    g.failed = true;
}

} // namespace

void StartCreating(void (*warmUp)()) {
    if (g.ctx != EGL_NO_CONTEXT || g.failed || g_maker.thread.joinable())
        return;
    g_maker.thread = std::thread([warmUp] {
        if (!Create()) {
            // EGL keeps its error per thread, so it has to be read here and carried over to
            // Settle.
            g_maker.error = eglGetError();
            return;
        }
        if (warmUp)
            warmUp();
        // The context goes to the thread that draws.
        eglMakeCurrent(g.dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        // Frees what EGL keeps for this thread. The context and the objects warmUp made in it live
        // on.
        eglReleaseThread();
    });
}

void Settle() {
    if (!g_maker.thread.joinable())
        return;
    g_maker.thread.join();
    // The second test catches a creation that failed without leaving an EGL error.
    if (g_maker.error != EGL_SUCCESS || (g.ctx == EGL_NO_CONTEXT && !g.failed))
        ReportFailure(g_maker.error);
}

// Skips the EGL call when the context is already current on this thread, so it is cheap to call
// before each draw.
bool MakeCurrent() {
    Settle();
    if (g.ctx != EGL_NO_CONTEXT)
        return eglGetCurrentContext() == g.ctx ||
               eglMakeCurrent(g.dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, g.ctx);
    if (g.failed)
        return false;
    if (!Create()) {
        ReportFailure(eglGetError());
        return false;
    }
    return true;
}

// The helper is joined first because it may still be using the display. The context is then let go
// before it is destroyed, and the display is closed last. OpenGL objects have to be released
// before this call.
void DestroyContext() {
    if (g_maker.thread.joinable())
        g_maker.thread.join();
    if (g.dpy != EGL_NO_DISPLAY) {
        eglMakeCurrent(g.dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (g.ctx != EGL_NO_CONTEXT)
            eglDestroyContext(g.dpy, g.ctx);
        eglTerminate(g.dpy);
    }
    g.dpy = EGL_NO_DISPLAY;
    g.ctx = EGL_NO_CONTEXT;
}

std::string RendererName() {
    // Lets a context still being made count as existing.
    Settle();
    if (g.ctx == EGL_NO_CONTEXT)
        return {};
    const char* s = (const char*)glGetString(GL_RENDERER);
    return s ? s : "";
}

} // namespace kx::render
