/*
 * Loads the engine library and resolves its functions by ordinal into the binding's members.
 * Engine creates the single binding and loads it on demand; while loading fails it returns null,
 * and the next call tries again.
 */
#include "engine_binding.h"

namespace sceneconv {

bool EngineBinding::Load(std::string& error) {
    if (module_)
        return true;
    platform::HMODULE m = platform::LoadLibrary("kx3d.dll");
    if (!m) {
        error = "kx3d.dll: " + platform::DynlibLastError();
        return false;
    }
// A missing function frees the library and leaves module_ null, so the members may be called only
// while loaded() is true.
#define SCV_BIND(member, ordinal, type)                                                            \
    member = reinterpret_cast<type>(platform::GetProcAddressByOrdinal(m, ordinal));                \
    if (!member) {                                                                                 \
        error = "kx3d.dll: no ordinal " #ordinal;                                                  \
        platform::FreeLibrary(m);                                                                  \
        return false;                                                                              \
    }
    SCV_ENGINE_FUNCTIONS(SCV_BIND)
#undef SCV_BIND
    module_ = m;
    return true;
}

EngineBinding* Engine(std::string& error) {
    // Allocated and never deleted, so no destructor runs on it at exit.
    static EngineBinding* binding = new EngineBinding;
    if (!binding->loaded() && !binding->Load(error))
        return nullptr;
    return binding;
}

} // namespace sceneconv
