#include "shell/HostkitImports.h"

#include "tlos/paths.h"

#include <dlfcn.h>

namespace tessaline::HostkitImports {

namespace detail {
void* Library() {
    static void* handle = [] {
        std::string path = platform::JoinPath(platform::LibraryDir(), "libhostkit.so");
        return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }();
    return handle;
}
template <typename Fn> Fn Bind(const char* name) {
    void* lib = Library();
    return lib ? reinterpret_cast<Fn>(dlsym(lib, name)) : nullptr;
}
} // namespace detail

int32_t IsKtmColorFile(const QString& path) {
    using Fn = int32_t (*)(const char*);
    static Fn fn = detail::Bind<Fn>("IsKtmColorFile");
    if (!fn) return 0;
    return fn(path.toUtf8().constData());
}

} // namespace tessaline::HostkitImports
