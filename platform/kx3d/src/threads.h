// Work shared out among a few threads, the caller's among them.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace kx {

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
