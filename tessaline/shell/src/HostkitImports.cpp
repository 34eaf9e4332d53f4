#include "shell/HostkitImports.h"

#include <tlos/dynlib.h>

namespace tessaline::HostkitImports {

void* Lookup(const char* name) {
    static platform::HMODULE lib = platform::LoadLibrary("Hostkit.dll");
    return lib ? platform::GetProcAddress(lib, name) : nullptr;
}

int32_t IsKtmColorFile(const QString& path) {
    static auto fn = HOSTKIT_FN(IsKtmColorFile);
    return fn ? fn(path.toUtf8().constData()) : 0;
}

int32_t SetDispAttrToWalls(int32_t root, int32_t view, int32_t bits, int32_t flags) {
    static auto fn = HOSTKIT_FN(SetDispAttrToWalls);
    return fn ? fn(root, view, bits, flags) : 0;
}

} // namespace tessaline::HostkitImports
