// Tests that need OpenGL skip on a machine that cannot make a context, but fail under CI
// (CI=true), where a broken EGL set-up must not pass unseen.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace tltest {

inline bool UnderCI() {
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

} // namespace tltest

// Leaves the current test (or SetUp) at once: a failure under CI, a skip elsewhere.
#define TL_SKIP_WITHOUT_GL(why)                                                                    \
    do {                                                                                           \
        if (::tltest::UnderCI())                                                                   \
            FAIL() << "CI=true: " << why;                                                          \
        GTEST_SKIP() << why;                                                                       \
    } while (false)
