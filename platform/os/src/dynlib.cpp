#include "tlos/dynlib.h"

#include "tlos/acp.h"
#include "tlos/paths.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <utility>

namespace platform {
namespace {

thread_local std::string t_lastError;

void* Raw(HMODULE m) {
    return reinterpret_cast<void*>(m);
}

std::mutex& SinkLock() {
    static std::mutex m;
    return m;
}

DebugOutputSink& Sink() {
    static DebugOutputSink sink;
    return sink;
}

bool EndsWithNoCase(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && EqualsNoCase(s.substr(s.size() - tail.size()), tail);
}

} // namespace

std::string MapLibraryName(std::string_view windowsName) {
    if (EndsWithNoCase(windowsName, ".so") || windowsName.find(".so.") != std::string_view::npos)
        return std::string(windowsName);
    std::string base = FileNamePart(windowsName);
    if (EndsWithNoCase(base, ".dll"))
        base.resize(base.size() - 4);
    return JoinPath(LibraryDir(), "lib" + acp::ToLowerAscii(base) + ".so");
}

HMODULE LoadLibrary(std::string_view name) {
    if (name.empty()) {
        t_lastError = "no library name";
        return nullptr;
    }
    std::string path = MapLibraryName(name);
    void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* why = ::dlerror();
        t_lastError = "cannot load " + std::string(name) + " (" + path + "): " + (why ? why : "");
        return nullptr;
    }
    t_lastError.clear();
    return reinterpret_cast<HMODULE>(h);
}

void* GetProcAddress(HMODULE module, const char* name) {
    if (reinterpret_cast<uintptr_t>(name) < 0x10000)
        return GetProcAddressByOrdinal(module,
                                       static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name)));
    if (!module) {
        t_lastError = std::string("no library loaded for ") + name;
        return nullptr;
    }
    ::dlerror();
    void* p = ::dlsym(Raw(module), name);
    if (!p) {
        t_lastError = std::string("function not found: ") + name;
        return nullptr;
    }
    t_lastError.clear();
    return p;
}

void* GetProcAddressByOrdinal(HMODULE module, uint16_t ordinal) {
    std::string which = "ordinal " + std::to_string(ordinal);
    if (!module || ordinal == 0) {
        t_lastError = module ? "ordinal 0 does not exist" : "no library loaded for " + which;
        return nullptr;
    }
    auto* table = static_cast<const OrdinalEntry*>(::dlsym(Raw(module), "tl_ordinal_table"));
    if (!table) {
        t_lastError = "the library has no ordinal table (" + which + ")";
        return nullptr;
    }
    for (const OrdinalEntry* e = table; e->ordinal != 0; ++e) {
        if (e->ordinal != ordinal)
            continue;
        if (e->address) {
            t_lastError.clear();
            return e->address;
        }
        if (e->name)
            return GetProcAddress(module, e->name);
        break;
    }
    t_lastError = "function not found: " + which;
    return nullptr;
}

bool FreeLibrary(HMODULE module) {
    if (!module)
        return false;
    return ::dlclose(Raw(module)) == 0;
}

std::string DynlibLastError() {
    return t_lastError;
}

void OutputDebugString(std::string_view text) {
    std::lock_guard<std::mutex> g(SinkLock());
    if (Sink()) {
        Sink()(text);
        return;
    }
    const char* on = std::getenv("TL_DEBUG_OUTPUT");
    if (on && *on)
        std::fwrite(text.data(), 1, text.size(), stderr);
}

ScopedDebugOutputSink::ScopedDebugOutputSink(DebugOutputSink sink) {
    std::lock_guard<std::mutex> g(SinkLock());
    previous_ = std::exchange(Sink(), std::move(sink));
}

ScopedDebugOutputSink::~ScopedDebugOutputSink() {
    std::lock_guard<std::mutex> g(SinkLock());
    Sink() = std::move(previous_);
}

} // namespace platform
