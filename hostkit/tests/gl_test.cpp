// The display checks through the loader against this machine's OpenGL driver: what the adapter
// says, and that the query leaves the caller's own context current.
#include "hostkit_fixture.h"

#include <tltest/gl.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace {

// The caller's context, as the engine holds one, current while the checks run.
struct CallerContext {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    CallerContext() {
        // The function belongs to an EGL extension, so it is looked up by name at run time. A null
        // lookup, or a failure in a later step, leaves context at EGL_NO_CONTEXT, which is what
        // the test reads to skip itself.
        auto get = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!get)
            return;
        display = get(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr) ||
            !eglBindAPI(EGL_OPENGL_API))
            return;
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
        if (context != EGL_NO_CONTEXT)
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
    }
    ~CallerContext() {
        if (context != EGL_NO_CONTEXT) {
            // The context is released first, because EGL puts off destroying one that is still
            // current.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, context);
        }
    }
};

TEST(DisplayChecks, TheDriverAnswersAndTheCallersContextStays) {
    CallerContext caller;
    if (caller.context == EGL_NO_CONTEXT)
        TL_SKIP_WITHOUT_GL("no OpenGL context on this machine");

    VideoBoardInfo info{};
    info.memoryMB = -5;
    ASSERT_EQ(HK(GetVideoBoradInfo)(&info), 1);
    EXPECT_GT(std::strlen(info.chipType), 0u);
    EXPECT_EQ(eglGetCurrentContext(), caller.context) << "the caller's context is current again";

    double mb = -7;
    EXPECT_EQ(HK(GetVideoMemory)(&mb), 1);
    double dd = -7;
    const int32_t told = HK(GetVideoMemFromDirectDraw)(&dd);
    if (told == 1) {
        EXPECT_GT(dd, 0);
        // The two calls count in different units, 1048576 bytes against 1024000 bytes: an mb of
        // 2048 must come back here as 2097.152.
        EXPECT_NEAR(dd, mb * 1024 * 1024 / 1024000.0, 1e-6);
    } else {
        // GetVideoMemory still returned 1 in this case but replaced the -7 with -1, while the
        // other call left its -7 untouched.
        EXPECT_DOUBLE_EQ(mb, -1.0) << "no memory told: the field stays as it was";
        EXPECT_DOUBLE_EQ(dd, -7.0);
    }

    EXPECT_EQ(HK(ConformDeviceAcceptableEx)(1, 0x0F00), 1);
    EXPECT_EQ(HK(ConformDeviceAcceptableEx)(3, 0), 1);
    const int32_t level = HK(GetAvailableMultiSampleLevel)(0, 0);
    EXPECT_GE(level, 0);
    EXPECT_LE(level, 3);
    // With 1 as first argument the same mask passed outright. With 3 it depends on multisampling,
    // so the expected answer is derived from the level just read.
    EXPECT_EQ(HK(ConformDeviceAcceptableEx)(3, 0x0F00), level > 0 ? 1 : 0);
    // A driver of version 3.3 or later meets shader model 3 and has float formats.
    EXPECT_EQ(HK(ConformDeviceAcceptable)(3), 1);
    EXPECT_EQ(HK(ConformDeviceAcceptableEx)(3, 0x20F000), 1);

    GLSpecRecord rec{};
    char chip[260] = {};
    ASSERT_EQ(HK(EnvChk_GetGLSpec)("", 1, &rec, chip), 0);
    EXPECT_STREQ(chip, info.chipType);
    EXPECT_EQ(rec.phong, 1);
    EXPECT_EQ(rec.antiAlias, level > 0 ? 1 : 0);
    EXPECT_EQ(HK(EnvChk_GetGLSpec)("", 1, nullptr, chip), -1);
    // The second look covers the calls made since the first, since one of them could have left
    // another context current.
    EXPECT_EQ(eglGetCurrentContext(), caller.context);
}

TEST(DisplayChecks, GraphicLibraryOfAnEngine) {
    ASSERT_EQ(Kxi_Initialize(), 0);
    EXPECT_EQ(HK(EnvChk_GetGLType)("kx3d.dll"), Kxi_GetGraphicLibrary());
    Kxi_Terminate();
    // The engine is already terminated here, so both of these lookups have to answer without it.
    EXPECT_EQ(HK(EnvChk_GetGLType)("nowhere.dll"), 0);
    EXPECT_EQ(HK(EnvChk_GetGLType)("Texhandle.dll"), 0) << "a library without the function";
}

} // namespace
