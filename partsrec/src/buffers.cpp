/*
 * Two address sets under one mutex hold the state: handing out lists an address in the first,
 * releasing moves it to the second.
 */
#include "buffers.h"

#include <cstdlib>
#include <mutex>
#include <set>

namespace partsrec {

namespace {
std::mutex& Lock() {
    static std::mutex m;
    return m;
}
std::set<const void*>& HandedOut() {
    static std::set<const void*> s;
    return s;
}
std::set<const void*>& Released() {
    static std::set<const void*> s;
    return s;
}
} // namespace

void RememberBuffer(uint8_t* buffer) {
    std::lock_guard<std::mutex> g(Lock());
    HandedOut().insert(buffer);
    Released().erase(buffer);
}

bool WasReleased(const void* buffer) {
    std::lock_guard<std::mutex> g(Lock());
    return Released().count(buffer) != 0;
}

bool IsHandedOut(const void* buffer) {
    std::lock_guard<std::mutex> g(Lock());
    return HandedOut().count(buffer) != 0;
}

bool ReleaseBuffer(const void* buffer) {
    std::lock_guard<std::mutex> g(Lock());
    if (!buffer || HandedOut().erase(buffer) == 0)
        return false;
    // The lock spans the free, so another thread given this address again waits in RememberBuffer
    // and clears the released entry afterwards.
    std::free(const_cast<void*>(buffer));
    Released().insert(buffer);
    return true;
}

} // namespace partsrec
