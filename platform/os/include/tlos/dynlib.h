// Libraries loaded at run time by their Windows names, bound by function name or by ordinal.
//
// Names. A Windows library name stands for lib<name>.so in LibraryDir(): the text after its last
// "\" or "/", without a ".dll" ending (in any case), in lower case. So "Texhandle.dll" and
// ".\kx3d.dll" are LibraryDir()/libtexhandle.so and LibraryDir()/libkx3d.so, whatever folder the
// Windows name gave: the suite's libraries all live in that one folder. A name that already ends
// in ".so" (or holds ".so.") is taken as a Linux file name, as given.
//
// Ordinals. Callers written to bind a library by number look its functions up through an
// ordinal table that the library publishes beside its named exports: an exported array named
// tl_ordinal_table of {ordinal, name, address} entries, ended by an entry with ordinal 0. An
// entry without an address is bound by its name. A library declares it with
//
//     TL_ORDINAL_TABLE(TL_ORDINAL(1, SCV_Open), TL_ORDINAL(2, SCV_Close));
//
// Failures come back as null, with the reason in DynlibLastError() (per thread); a binder that
// reports a missing function does so through OutputDebugString, the debugger channel.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct OrdinalEntry {
    uint16_t ordinal;
    const char* name;
    void* address;
};

using HMODULE = struct DynamicLibrary*;

std::string MapLibraryName(std::string_view windowsName);

// Loads the library (its dependencies resolved at once); null when it is missing or cannot load.
// Loading a library twice gives the same module and needs two frees.
HMODULE LoadLibrary(std::string_view name);
// The address of an exported function; null when missing. A `name` below 0x10000 is an ordinal,
// as Windows takes it.
void* GetProcAddress(HMODULE module, const char* name);
void* GetProcAddressByOrdinal(HMODULE module, uint16_t ordinal);
bool FreeLibrary(HMODULE module);
std::string DynlibLastError();

// Typed lookup: `auto f = GetProc<int (*)(int)>(m, "Kxi_Draw");`
template <typename Fn> Fn GetProc(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(GetProcAddress(module, name));
}

// The debugger output channel. Text goes to the sink installed (tests), else to stderr when
// TL_DEBUG_OUTPUT is set, else nowhere, as on a machine without a debugger.
void OutputDebugString(std::string_view text);
using DebugOutputSink = std::function<void(std::string_view)>;
class ScopedDebugOutputSink {
public:
    explicit ScopedDebugOutputSink(DebugOutputSink sink);
    ~ScopedDebugOutputSink();
    ScopedDebugOutputSink(const ScopedDebugOutputSink&) = delete;
    ScopedDebugOutputSink& operator=(const ScopedDebugOutputSink&) = delete;

private:
    DebugOutputSink previous_;
};

} // namespace platform

#define TL_ORDINAL(number, function)                                                               \
    ::platform::OrdinalEntry {                                                                     \
        number, #function, reinterpret_cast<void*>(&function)                                      \
    }
#define TL_ORDINAL_BY_NAME(number, function)                                                       \
    ::platform::OrdinalEntry {                                                                     \
        number, #function, nullptr                                                                 \
    }
#define TL_ORDINAL_TABLE(...)                                                                      \
    extern "C" __attribute__((visibility("default"), used))                                        \
    const ::platform::OrdinalEntry tl_ordinal_table[] = {__VA_ARGS__, {0, nullptr, nullptr}}
