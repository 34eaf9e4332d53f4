// Large arrays taken in huge pages where the system lets a program ask for them: filling one
// of many megabytes then costs a fault for every 2 MB rather than for every 4 KB, which on a
// virtual machine that backs its memory lazily is most of the time taken to fill it.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace kx {

// Asks for huge pages over the whole 2 MB pages inside [p, p + bytes); nothing for less.
inline void AdviseHugePages(const void* p, size_t bytes) {
    constexpr uintptr_t kHuge = uintptr_t(2) << 20;
    const uintptr_t from = (reinterpret_cast<uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(kHuge - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

// Room for n elements in `v`, untouched, in huge pages where it is large.
template <class V> void ReserveLarge(V& v, size_t n) {
    v.reserve(n);
    AdviseHugePages(v.data(), v.capacity() * sizeof(*v.data()));
}

} // namespace kx
