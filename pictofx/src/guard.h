// The one try/catch of the exports: no exception leaves the library.
#pragma once

#include <opencv2/core.hpp>

#include <new>

namespace davuz::imgfx {

void RecordLastError(const cv::Exception& e);

// Runs f; an image-library error gives libraryError (and is recorded), anything else other.
template <typename F, typename R> R Guarded(F&& f, R libraryError, R other) noexcept {
    try {
        return f();
    } catch (const cv::Exception& e) {
        RecordLastError(e);
        return libraryError;
    } catch (...) {
        return other;
    }
}

} // namespace davuz::imgfx
