// Work shared out among a few threads, the caller's among them.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace kx {

// The hardware threads, at least one. Asked of the system once: each asking reads a file of it,
// which costs more than a small scene's box that wants the count.
inline unsigned HardwareThreads() {
    static const unsigned n = std::max(1u, std::thread::hardware_concurrency());
    return n;
}

// Calls work(i) for every i below n on `threads` threads, the caller's one of them, each taking
// the next i when it is done with one; returns when all are done.
template <class F> void ForEachOnThreads(size_t n, size_t threads, F&& work) {
    std::atomic<size_t> next{0};
    auto run = [&] {
        for (size_t i; (i = next++) < n;)
            work(i);
    };
    std::vector<std::thread> helpers;
    for (size_t k = 1; k < threads; ++k)
        helpers.emplace_back(run);
    run();
    for (auto& t : helpers)
        t.join();
}

} // namespace kx
