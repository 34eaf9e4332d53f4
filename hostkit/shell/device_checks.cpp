// Monitors, the adapter and the display checks, asked of Qt's screens and of the OpenGL driver.
//
// Each driver query makes a context of its own on a surfaceless display and has it current only
// while it asks; the context that was current before (the engine's, say) is current again after.
// The display is never terminated: EGL hands every caller the same display, and ending it would
// end the engine's contexts too.
#include "device_checks.h"

#include <tlos/acp.h>
#include <tlos/dynlib.h>
#include <tlos/profile.h>

// Has to stand before the GL headers: glext.h declares its function prototypes only when this is
// defined at the time it is read.
#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstring>

namespace hostkit {
namespace {

// Longest key or value, in encoded bytes, that ChipListed accepts from the ini file.
constexpr std::size_t kIniEntryMax = 255;
// Query token of GL_NVX_gpu_memory_info. The driver answers in kilobytes, and QueryDevice asks for
// it only where that extension is listed.
constexpr GLenum GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX = 0x9047;

// Looks for a whole word in a space-separated list. A plain strstr would find "GL_EXT_abc" inside
// "GL_EXT_abc_def", so both neighbours of the hit are checked. A null list, as a failed query
// returns it, has no extensions.
bool HasExtension(const char* list, const char* name) {
    if (!list)
        return false;
    const std::size_t n = std::strlen(name);
    // The test for p == list comes first, because p[-1] would otherwise read before the string.
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == 0))
            return true;
    return false;
}

// Tries three ways in turn and returns the first display that initialises: surfaceless, then a
// device, then the default one. The first two need no window system. Initialising a display that
// is already in use is allowed and leaves its contexts alone.
EGLDisplay OpenDisplay() {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // Asked without a display, this gives the client extensions. EGL versions without that feature
    // return null, which HasExtension takes as an empty list.
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (getPlatformDisplay && HasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay d =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr))
            return d;
    }
    auto queryDevices =
        reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (getPlatformDisplay && queryDevices && HasExtension(clientExt, "EGL_EXT_platform_device")) {
        // Looks at no more than eight devices and takes the first that initialises.
        EGLDeviceEXT devices[8];
        EGLint n = 0;
        if (queryDevices(8, devices, &n))
            for (EGLint i = 0; i < n; ++i) {
                EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
                if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr))
                    return d;
            }
    }
    // Last resort: whatever EGL considers the default, which may need a running window system.
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr))
        return d;
    return EGL_NO_DISPLAY;
}

// A context current for one query; what was current before is current again afterwards.
class QueryContext {
public:
    // The initialisers note the current state before the body changes it. eglGetCurrentContext
    // answers for the bound API, so it has to run before eglBindAPI selects OpenGL.
    QueryContext()
        : oldApi_(eglQueryAPI()), oldDisplay_(eglGetCurrentDisplay()),
          oldContext_(eglGetCurrentContext()), oldDraw_(eglGetCurrentSurface(EGL_DRAW)),
          oldRead_(eglGetCurrentSurface(EGL_READ)) {
        display_ = OpenDisplay();
        // Leaves context_ empty, so ok() is false. The destructor still runs and restores the API.
        if (display_ == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_API))
            return;
        // Any config that can render OpenGL will do, as nothing is drawn to a surface. If there is
        // none, the context is created without a config.
        const EGLint attr[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint n = 0;
        const bool haveConfig = eglChooseConfig(display_, attr, &config, 1, &n) && n > 0;
        // The driver's highest version: compatibility first, then a core profile.
        context_ = eglCreateContext(display_, haveConfig ? config : EGL_NO_CONFIG_KHR,
                                    EGL_NO_CONTEXT, nullptr);
        if (context_ == EGL_NO_CONTEXT) {
            // Asks for 3.3 core when the driver refuses a context without attributes.
            const EGLint core[] = {EGL_CONTEXT_MAJOR_VERSION,
                                   3,
                                   EGL_CONTEXT_MINOR_VERSION,
                                   3,
                                   EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                   EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                   EGL_NONE};
            context_ = eglCreateContext(display_, haveConfig ? config : EGL_NO_CONFIG_KHR,
                                        EGL_NO_CONTEXT, core);
        }
        // Made current without surfaces, since the queries need just a context. If that fails the
        // context is destroyed here, and ok() then reports false.
        if (context_ != EGL_NO_CONTEXT &&
            !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
            eglDestroyContext(display_, context_);
            context_ = EGL_NO_CONTEXT;
        }
    }
    ~QueryContext() {
        // Released before it is destroyed: a context that is still current would merely be marked
        // for deletion and live on.
        if (context_ != EGL_NO_CONTEXT) {
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display_, context_);
        }
        // Without an earlier context there is nothing to bring back; the thread is then left with
        // none current.
        if (oldContext_ != EGL_NO_CONTEXT)
            eglMakeCurrent(oldDisplay_, oldDraw_, oldRead_, oldContext_);
        // Also needed when no context was made, because the constructor may have switched the API
        // already.
        eglBindAPI(oldApi_);
    }
    // A copy would destroy the context and restore the old state a second time.
    QueryContext(const QueryContext&) = delete;
    QueryContext& operator=(const QueryContext&) = delete;

    // Must be checked before any GL call; when it is false, the query context is not current.
    bool ok() const { return context_ != EGL_NO_CONTEXT; }

private:
    EGLenum oldApi_;
    EGLDisplay oldDisplay_;
    EGLContext oldContext_;
    EGLSurface oldDraw_, oldRead_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
};

// Call it with a context current. The result can be null, and a pointer alone doesn't prove
// support, so SampleCounts checks glGetError after its calls as well.
template <typename Fn> Fn GlProc(const char* name) {
    return reinterpret_cast<Fn>(eglGetProcAddress(name));
}

// Finds out by trying: uploads one texel in the given format and sees whether the driver raises an
// error.
bool CanMakeTexture(GLenum internalFormat, GLenum format) {
    // Empties the error queue first, or an older error would be blamed on this upload.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Two floats cover the larger of the formats used, GL_RG; GL_RED reads just the first.
    const float texel[2] = {0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internalFormat), 1, 1, 0, format, GL_FLOAT, texel);
    const bool made = glGetError() == GL_NO_ERROR;
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &t);
    return made;
}

// Collects the multisample counts of three colour formats into one sorted list without duplicates.
// A count supported by one of them is enough to be listed.
std::vector<int> SampleCounts() {
    std::vector<int> counts;
    auto query = GlProc<PFNGLGETINTERNALFORMATIVPROC>("glGetInternalformativ");
    for (GLenum format : {GLenum(GL_RGBA8), GLenum(GL_RGB565), GLenum(GL_RGB5_A1)}) {
        // Cleared for each format, so that the check after the query speaks for this query alone.
        while (glGetError() != GL_NO_ERROR) {
        }
        GLint n = 0;
        if (query)
            query(GL_RENDERBUFFER, format, GL_NUM_SAMPLE_COUNTS, 1, &n);
        if (query && glGetError() == GL_NO_ERROR && n > 0) {
            // The buffer is capped at 64 entries, and its own size is passed on, so the driver
            // can't write past it.
            std::vector<GLint> s(std::size_t(std::min(n, 64)));
            query(GL_RENDERBUFFER, format, GL_SAMPLES, GLsizei(s.size()), s.data());
            if (glGetError() == GL_NO_ERROR)
                counts.insert(counts.end(), s.begin(), s.end());
            continue;
        }
        // A driver without the query: every count up to its largest.
        GLint max = 0;
        // A largest count of 8 gives 2 to 8; above 16 the list stops at 16. This may run once per
        // format, and the repeats go out at the end.
        glGetIntegerv(GL_MAX_SAMPLES, &max);
        for (int i = 2; i <= max && i <= 16; ++i)
            counts.push_back(i);
    }
    // unique removes only neighbours that are equal, so the list has to be sorted first.
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    return counts;
}

// One screen as Begin found it: rect is left, top, right, bottom, and flags has 0x1 set, plus 0x4
// for the primary screen.
struct DisplayEntry {
    std::string device;
    int32_t rect[4];
    int32_t flags;
};
// One list for the process. BeginEnumDisplayHost fills it, GetDisplayInfoHost reads it and
// EndEnumDisplayHost empties it.
std::vector<DisplayEntry>& DisplayList() {
    static std::vector<DisplayEntry> list;
    return list;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos; // UTF-8: a match never starts mid-character
}

} // namespace

// Copies what it learns into plain values, so the result stays usable after the context is gone.
// formats and samples switch on the slower probes; left off, those fields keep their defaults, and
// checks that rely on them must not be given such facts. Without a context the defaults come back
// as they are.
DeviceFacts QueryDevice(bool formats, bool samples) {
    DeviceFacts f;
    QueryContext context;
    if (!context.ok())
        return f;
    f.adapter = true;
    if (const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER)))
        f.renderer = r;
    // The version string begins with "major.minor", so "4.6 ..." yields 4 and 6.
    if (const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION)))
        std::sscanf(v, "%d.%d", &f.glMajor, &f.glMinor);
    const auto* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    bool nvx = HasExtension(ext, "GL_NVX_gpu_memory_info");
    if (!ext) { // a core context lists its extensions one by one
        auto stringi = GlProc<PFNGLGETSTRINGIPROC>("glGetStringi");
        GLint n = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &n);
        for (GLint i = 0; stringi && i < n && !nvx; ++i)
            if (const auto* e = reinterpret_cast<const char*>(stringi(GL_EXTENSIONS, GLuint(i))))
                nvx = std::strcmp(e, "GL_NVX_gpu_memory_info") == 0;
    }
    if (nvx) {
        GLint kb = 0;
        glGetIntegerv(GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, &kb);
        if (glGetError() == GL_NO_ERROR && kb > 0)
            f.memoryKB = kb;
    }
    if (formats) {
        f.floatTexture[0] = CanMakeTexture(GL_R32F, GL_RED);
        f.floatTexture[1] = CanMakeTexture(GL_RG32F, GL_RG);
        f.floatTexture[2] = CanMakeTexture(GL_R16F, GL_RED);
        f.floatTexture[3] = CanMakeTexture(GL_RG16F, GL_RG);
    }
    if (samples)
        f.samples = SampleCounts();
    return f;
}

// Translates the GL version into a shader generation: 3.3 and up gives 4, 2.1 gives 3, 2.0 gives
// 2, anything lower 0. The minor number is capped at 9 so that it can't spill into the tens.
int ShaderMajor(const DeviceFacts& f) {
    const int v = f.glMajor * 10 + std::min(f.glMinor, 9);
    if (v >= 33)
        return 4;
    if (v >= 21)
        return 3;
    if (v >= 20)
        return 2;
    return 0;
}

// Codes other than 3 pass without a look at the device. With formatCheck one working float format
// is enough, and the facts must come from a query with formats switched on.
int32_t DeviceCheck(const DeviceFacts& f, int32_t code, int shaderMajor, bool formatCheck) {
    if (code != 3)
        return 1;
    if (!f.adapter || ShaderMajor(f) < shaderMajor)
        return 0;
    if (!formatCheck)
        return 1;
    return std::any_of(std::begin(f.floatTexture), std::end(f.floatTexture),
                       [](bool b) { return b; })
               ? 1
               : 0;
}

// A lower sample count earns a higher level: 2 to 4 samples give 3, 5 to 8 give 2, 9 to 16 give 1,
// others 0. The best one wins, so counts of 4 and 8 give 3, while 8 alone gives 2.
int32_t MultiSampleLevel(const DeviceFacts& f) {
    if (!f.adapter)
        return 0;
    int32_t level = 0;
    for (int s : f.samples) {
        const int32_t l = s >= 2 && s <= 4 ? 3 : s >= 5 && s <= 8 ? 2 : s >= 9 && s <= 16 ? 1 : 0;
        level = std::max(level, l);
    }
    return level;
}

// Three independent demands, and one whose flag bits are clear counts as met. Code 1 passes the
// anti-aliasing demand without sample counts. For 0x0F00 with code 3, one usable count is needed.
// Flags of 0 give 1.
int32_t ConformEx(const DeviceFacts& f, int32_t code, uint32_t flags) {
    const bool antiAlias = !(flags & 0x0F00u) || code == 1 || MultiSampleLevel(f) > 0;
    const bool shader2 = !(flags & 0xF000u) || DeviceCheck(f, code, 2, true) != 0;
    const bool shader3 = !(flags & 0x200000u) || DeviceCheck(f, code, 3, false) != 0;
    return antiAlias && shader2 && shader3 ? 1 : 0;
}

// Reads one section of glspec.ini and asks whether a ChipType entry's value occurs within the chip
// name. "ChipType1=ABC" lists a chip called "ABC 100", with upper and lower case kept apart. The
// file name is appended directly, so the folder has to end in a separator.
bool ChipListed(const std::string& folder, const char* section, const std::string& chip) {
    if (folder.empty() || chip.empty())
        return false;
    for (const std::string& line : platform::IniSection(folder + "glspec.ini", section)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        // Split at the first '=', so a value may contain further ones.
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        // Measured in the encoded form, which can differ in length from the UTF-8 text held here.
        // An entry that is too long is skipped, not shortened.
        if (acp::EncodedLength(key) > kIniEntryMax || acp::EncodedLength(value) > kIniEntryMax)
            continue;
        if (Contains(key, "ChipType") && Contains(chip, value))
            return true;
    }
    return false;
}

// Turns facts into the record. The facts need both probes, formats and samples, or the first two
// checks below fail for want of data. The chip name is settled first because the ini lists are
// matched against it.
void GLSpecFromFacts(const DeviceFacts& f, const std::string& folder, int32_t antiAliasRequest,
                     GLSpecRecord& rec, char* chipOut) {
    std::string chip = f.adapter ? f.renderer : std::string();
    // -1 stands for unknown memory and fails the 32 MB test further down, so unknown is treated
    // like too little.
    const double memory = f.adapter && f.memoryKB > 0 ? double(f.memoryKB) / 1024.0 : -1.0;
    if (chip.empty())
        chip = "unknown";
    rec = {};
    rec.antiAlias = ConformEx(f, 3, 0x0F00);
    rec.shader2Float = ConformEx(f, 3, 0xF000);
    rec.phong = ConformEx(f, 3, 0x200000);
    // The driver's ability counts only when the caller asked with exactly 1; even then the ini
    // list can withdraw it.
    if (antiAliasRequest != 1)
        rec.antiAlias = 0;
    else if (rec.antiAlias > 0 && ChipListed(folder, "DisableAntiAlias", chip))
        rec.antiAlias = 0;
    if (rec.phong > 0 && ChipListed(folder, "DisablePhong", chip))
        rec.phong = 0;
    // 32768 KB is exactly 32.0 and passes; 32767 KB does not.
    const int32_t m = memory >= 32.0 ? 1 : 0;
    rec.memory32 = rec.memory32Again = m;
    // Direct display needs the memory as well as shader 2 with a float format, and the ini list
    // can still take it away.
    int32_t e = m && rec.shader2Float > 0 ? 1 : 0;
    if (e && ChipListed(folder, "DirectXSpec", chip))
        e = 0;
    rec.directDisplay = rec.phongByDefault = rec.directDisplayAgain = e;
    // Comes after the shared assignment, since it clears phongByDefault alone and leaves the two
    // direct display fields set.
    if (rec.directDisplayAgain && ChipListed(folder, "UncheckPhong", chip))
        rec.phongByDefault = 0;
    rec.memoryMB = memory;
    if (chipOut) {
        // The caller's 260 bytes, cut on a character boundary.
        std::string cut = chip;
        // Leaves room for the terminator. With 260 bytes ending in a three-byte character, the
        // first pop takes its last byte, the inner loop the middle one and the final check the
        // lead byte, which leaves 257 whole bytes.
        while (cut.size() > 259) {
            cut.pop_back();
            while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80)
                cut.pop_back();
            if (!cut.empty() && static_cast<unsigned char>(cut.back()) >= 0xC0)
                cut.pop_back();
        }
        std::memcpy(chipOut, cut.c_str(), cut.size() + 1);
    }
}

} // namespace hostkit

using hostkit::DeviceFacts;
using hostkit::QueryDevice;

// Takes a snapshot of the screens and returns their number. The list is cleared before the check,
// so a failed call leaves no old entries. Without a QGuiApplication there are no screens to ask,
// and the answer is -1.
HKIT_API int32_t BeginEnumDisplayHost() {
    auto& list = hostkit::DisplayList();
    list.clear();
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return -1;
    // Each entry is named by the display adapter that drives it, as the adapter describes
    // itself; a screen no driver answers for keeps the window system's name of its output.
    const DeviceFacts adapter = QueryDevice(false, false);
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* s : QGuiApplication::screens()) {
        // Qt gives the size in device-independent pixels. A screen 1280 wide at a ratio of 1.5 is
        // listed as 1920 wide.
        const qreal ratio = s->devicePixelRatio();
        const QRect g = s->geometry();
        const int32_t left = int32_t(g.x() * ratio), top = int32_t(g.y() * ratio);
        list.push_back(
            {adapter.adapter && !adapter.renderer.empty() ? adapter.renderer
                                                          : s->name().toStdString(),
             {left, top, left + int32_t(g.width() * ratio), top + int32_t(g.height() * ratio)},
             int32_t(0x1 | (s == primary ? 0x4 : 0))});
    }
    return int32_t(list.size());
}

// rect must have room for four values; flags may be null. Works on the last snapshot, so
// BeginEnumDisplayHost has to come first.
HKIT_API int32_t GetDisplayInfoHost(int32_t index, std::string* name, int32_t* rect,
                                    int32_t* flags) {
    if (!name || !rect)
        return 0;
    const auto& list = hostkit::DisplayList();
    // An index out of range also answers 1. The caller can recognise it by the emptied name and
    // the zeroed rectangle, not by the result.
    if (index < 0 || std::size_t(index) >= list.size()) {
        name->clear();
        std::fill(rect, rect + 4, 0);
        if (flags)
            *flags = 0;
        return 1;
    }
    const auto& e = list[std::size_t(index)];
    *name = e.device;
    std::copy(e.rect, e.rect + 4, rect);
    if (flags)
        *flags = e.flags;
    return 1;
}

// From here on each index is out of range until the next Begin.
HKIT_API int32_t EndEnumDisplayHost() {
    hostkit::DisplayList().clear();
    return 1;
}

HKIT_API int32_t GetVideoMemFromDirectDraw(double* memory) {
    const DeviceFacts f = QueryDevice(false, false);
    // Zero or less means the driver told no size; the caller's variable is then left as it was.
    if (f.memoryKB <= 0)
        return 0;
    // Kilobytes to bytes, then divided by 1,024,000: for 1,048,576 KB this gives 1048.576, while
    // GetVideoMemory gives 1024.
    if (memory)
        *memory = double(f.memoryKB) * 1024.0 / 1024000.0;
    return 1;
}

HKIT_API int32_t GetVideoBoradInfo(VideoBoardInfo* info) {
    if (!info)
        return 0;
    const DeviceFacts f = QueryDevice(false, false);
    if (!f.adapter)
        return 0;
    // Keeps one byte for the terminator; a longer name is cut.
    const std::size_t n = std::min<std::size_t>(f.renderer.size(), sizeof info->chipType - 1);
    std::memcpy(info->chipType, f.renderer.data(), n);
    info->chipType[n] = '\0';
    // Written only when the size is known. Otherwise the caller's value stays, which
    // GetVideoMemory builds on.
    if (f.memoryKB > 0)
        info->memoryMB = double(f.memoryKB) / 1024.0;
    return 1;
}

HKIT_API int32_t GetVideoMemory(double* memoryMB) {
    VideoBoardInfo info{};
    // Set beforehand, so that a board without a known memory size yields -1 together with a result
    // of 1.
    info.memoryMB = -1.0;
    const int32_t r = GetVideoBoradInfo(&info);
    if (r == 1 && memoryMB)
        *memoryMB = info.memoryMB;
    return r;
}

HKIT_API int32_t ConformDeviceAcceptable(int32_t code) {
    // Answered before QueryDevice, which saves creating a context for nothing.
    if (code != 3)
        return 1;
    return hostkit::DeviceCheck(QueryDevice(false, false), code, 3, false);
}

HKIT_API int32_t ConformDeviceAcceptableEx(int32_t code, uint32_t flags) {
    // These two conditions mirror the ones in ConformEx and have to change together with them. A
    // demand added there but missed here would be answered with 1 unasked.
    const bool needAntiAlias = (flags & 0x0F00u) && code != 1;
    const bool needDevice = code == 3 && (flags & (0xF000u | 0x200000u));
    if (!needAntiAlias && !needDevice)
        return 1; // nothing to ask the device
    // needDevice switches on the float format probe and needAntiAlias the sample counts, so just
    // the probes that matter are run.
    return hostkit::ConformEx(QueryDevice(needDevice, needAntiAlias), code, flags);
}

// Both parameters are ignored; the answer depends on the driver alone.
HKIT_API int32_t GetAvailableMultiSampleLevel(int32_t, int32_t) {
    return hostkit::MultiSampleLevel(QueryDevice(false, true));
}

HKIT_API int32_t EnvChk_GetGLSpec(const char* folder, int32_t antiAlias, GLSpecRecord* record,
                                  char* chipType) {
    if (!record)
        return -1;
    // The record covers shaders, float formats and anti-aliasing, so both probes are needed.
    hostkit::GLSpecFromFacts(QueryDevice(true, true), folder ? folder : "", antiAlias, *record,
                             chipType);
    return 0;
}

// Asks the engine library itself, loading it just for this one call. A result of 0 can mean a null
// path, a library that doesn't load, a missing export or the engine's own answer.
HKIT_API int32_t EnvChk_GetGLType(const char* enginePath) {
    if (!enginePath)
        return 0;
    platform::HMODULE lib = platform::LoadLibrary(enginePath);
    if (!lib)
        return 0;
    using GraphicLibrary = int32_t (*)();
    auto fn = platform::GetProc<GraphicLibrary>(lib, "Kxi_GetGraphicLibrary");
    // Called while the library is still loaded; after FreeLibrary the pointer may lead nowhere.
    // The result is a plain number and outlives it.
    const int32_t r = fn ? fn() : 0;
    platform::FreeLibrary(lib);
    return r;
}
