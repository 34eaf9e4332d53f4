#include "colexport/EngineOps.h"

#include <tlos/dynlib_bind.h>

#include <mutex>

namespace colexport {

namespace {

bool Bind(EngineOps& ops, std::string& error) {
    platform::HMODULE m = platform::LoadLibrary("kx3d.dll");
    if (!m) {
        error = "kx3d.dll: " + platform::DynlibLastError();
        return false;
    }
#define COLEXPORT_BIND_ORDINAL(member, ordinal, type)                                              \
    TL_BIND_BY_ORDINAL(ops, m, "kx3d.dll", error, member, ordinal, type)
    COLEXPORT_ENGINE_ORDINALS(COLEXPORT_BIND_ORDINAL)
#undef COLEXPORT_BIND_ORDINAL
#define COLEXPORT_BIND_NAME(member, name) TL_BIND_BY_NAME(ops, m, "kx3d.dll", error, member, name)
    COLEXPORT_ENGINE_NAMES(COLEXPORT_BIND_NAME)
#undef COLEXPORT_BIND_NAME
    return true;
}

} // namespace

int32_t EngineOps::StartAndLoad(const std::string& workFolder, const std::string& modelPath) const {
    BeforeStart(0);
    Initialize();
    AfterStart(0);
    SetSearchPath(0, 0, workFolder.c_str());
    int32_t h = 0, x = 0;
    GetFileInfo(modelPath.c_str(), &h, &h, &h, &x);
    char comment[520] = {};
    return LoadFile(-1, modelPath.c_str(), comment, x, &h);
}

void EngineOps::Release() const {
    DeleteSearchPath(0, 0);
    Terminate();
}

const EngineOps* Engine(std::string* error) {
    static std::once_flag once;
    static EngineOps ops;
    static bool ok = false;
    static std::string why;
    std::call_once(once, [] { ok = Bind(ops, why); });
    if (!ok && error)
        *error = why;
    return ok ? &ops : nullptr;
}

} // namespace colexport
