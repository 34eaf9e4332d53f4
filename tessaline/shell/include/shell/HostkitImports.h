// The host services library's functions the main program calls, bound by name at first call
// against the function types of the library's header. A missing library or function answers as
// the function's failure, so the program runs on.
#pragma once

#include <hostkit/Hostkit.h>

#include <QString>

#include <cstdint>

namespace tessaline::HostkitImports {

// The library's function of that name, null when the library or the function is missing.
void* Lookup(const char* name);
template <typename Fn> Fn Bind(const char* name) {
    return reinterpret_cast<Fn>(Lookup(name));
}

// 1 when the material file holds a colour; anything else means it does not (or cannot tell).
int32_t IsKtmColorFile(const QString& path);
// The wall display pass over the walls under `root`; 0 also when the library is missing.
int32_t SetDispAttrToWalls(int32_t root, int32_t view, int32_t bits, int32_t flags);

} // namespace tessaline::HostkitImports

// HOSTKIT_FN(IsKtmColorFile): the bound function, typed by the library's header (may be null).
#define HOSTKIT_FN(name) (::tessaline::HostkitImports::Bind<decltype(&::name)>(#name))
