// The full-screen settings as stored, read and written the way the tests seed and check them.
#pragma once

#include "fullscreen/FullScreenSettings.h"

#include <kx3d/kx3d.h>

#include <cstdint>

namespace tessaline::testing_fullscreen {

// The stored value, or `missing` when there is none.
inline int32_t StoredLong(const char* name, int32_t missing = -999) {
    const int32_t key = FullScreenSettings::Open();
    int32_t v = missing;
    if (Kxi_RegCheckValue(key, name) == 0)
        Kxi_RegGetValueLong(key, name, &v);
    FullScreenSettings::Close(key);
    return v;
}

inline void Store(const char* name, int32_t value) {
    const int32_t key = FullScreenSettings::Open();
    Kxi_RegSetValueLong(key, name, value);
    FullScreenSettings::Close(key);
}

} // namespace tessaline::testing_fullscreen
