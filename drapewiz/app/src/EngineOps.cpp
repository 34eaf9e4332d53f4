/*
 * Loads kx3d.dll at run time and fills two function tables from it, each bound once at the first
 * request. Engine() hands out the main table, or null with the binding error.
 * BindEngineCheckFunctions() reports whether the second table is ready, and CheckFunctions()
 * returns it. A failed binding is remembered and not tried again.
 */
#include "drapewiz/EngineOps.h"

#include <tlos/dynlib_bind.h>
#include <tlos/paths.h>

#include <mutex>

namespace drapewiz {

namespace {

bool Bind(EngineOps& ops, std::string& error) {
    platform::HMODULE m = platform::LoadLibrary("kx3d.dll");
    if (!m) {
        error = "kx3d.dll: " + platform::DynlibLastError();
        return false;
    }
#define DRAPEWIZ_BIND_ORDINAL(member, ordinal, type)                                              \
    TL_BIND_BY_ORDINAL(ops, m, "kx3d.dll", error, member, ordinal, type)
    DRAPEWIZ_ENGINE_ORDINALS(DRAPEWIZ_BIND_ORDINAL)
#undef DRAPEWIZ_BIND_ORDINAL
#define DRAPEWIZ_BIND_NAME(member, name) TL_BIND_BY_NAME(ops, m, "kx3d.dll", error, member, name)
    DRAPEWIZ_ENGINE_NAMES(DRAPEWIZ_BIND_NAME)
#undef DRAPEWIZ_BIND_NAME
    return true;
}

} // namespace

// Flag 0 wins over the others and four false flags count as plain too: {true, true, false, false}
// takes the first call, {false, true, false, false} the second.
int32_t EngineOps::AttachPreviewView(intptr_t window, const bool flags[4]) const {
    const bool plain = flags[0] || !(flags[1] || flags[2] || flags[3]);
    return plain ? AttachView(window, 3, 0, 0, 1) : AttachView(window, 3, 0x233420, 0, 3);
}

// Zero is a valid offset, so callers must test for a negative result, which means that the file is
// not there.
int32_t EngineOps::ModelDataOffset(const std::string& path) const {
    int32_t w = 0, h = 0, bits = 0, offset = 0;
    if (GetModelFileHeader(path.c_str(), &w, &h, &bits, &offset) >= 0)
        return offset;
    // A model written without a head picture starts with its data.
    return platform::FileExists(path) ? 0 : -1;
}

const EngineOps* Engine(std::string* error) {
    static std::once_flag once;
    static EngineOps ops;
    static bool ok = false;
    static std::string why;
    // Threads that arrive during the first binding wait for it; afterwards `ok` and `why` no
    // longer change, so each later caller gets the same answer.
    std::call_once(once, [] { ok = Bind(ops, why); });
    if (!ok && error)
        *error = why;
    return ok ? &ops : nullptr;
}

} // namespace drapewiz

namespace drapewiz {

namespace {

EngineCheckFunctions g_check;

bool BindCheck() {
    // The colour check library and the model check library; the model one answers the names.
    platform::HMODULE colour = platform::LoadLibrary("kx3d.dll");
    platform::HMODULE model = platform::LoadLibrary("kx3d.dll");
    EngineCheckFunctions f;
    bool ok = colour && model;
#define DRAPEWIZ_CHECK_BIND(name)                                                                  \
    if (ok) {                                                                                      \
        f.name = platform::GetProc<decltype(&::name)>(model, #name);                               \
        ok = f.name != nullptr;                                                                    \
    }
    DRAPEWIZ_CHECK_NAMES(DRAPEWIZ_CHECK_BIND)
#undef DRAPEWIZ_CHECK_BIND
    if (!ok) {
        if (colour)
            platform::FreeLibrary(colour);
        if (model)
            platform::FreeLibrary(model);
        return false;
    }
    // The table is published whole: one unresolved name leaves g_check untouched. On success the
    // libraries stay loaded, because the pointers lead into them.
    g_check = f;
    return true;
}

} // namespace

bool BindEngineCheckFunctions() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = BindCheck(); });
    return ok;
}

// Call this only after BindEngineCheckFunctions() has returned true; before that the table has not
// been filled.
const EngineCheckFunctions& CheckFunctions() { return g_check; }

} // namespace drapewiz
