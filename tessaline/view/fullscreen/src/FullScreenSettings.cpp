/*
 * Wraps the registry calls for the full-screen settings; a key of 0 means it could not be opened,
 * and Close ignores it.
 */
#include "fullscreen/FullScreenSettings.h"

#include <kx3d/kx3d.h>

namespace tessaline::FullScreenSettings {

int32_t Open() {
    Kxi_RegSetDefaultRoot(1);
    return Kxi_RegOpenKey("FullScreenSettings");
}

void Close(int32_t key) {
    if (key != 0)
        Kxi_RegCloseKey(key);
}

// Reading also writes: a value whose check fails is first stored as the fallback. If the read
// still fails, the fallback is returned whatever the call left in v.
int32_t ReadLong(int32_t key, const char* name, int32_t fallback) {
    if (Kxi_RegCheckValue(key, name) != 0)
        Kxi_RegSetValueLong(key, name, fallback);
    int32_t v = fallback;
    if (Kxi_RegGetValueLong(key, name, &v) != 0)
        v = fallback;
    return v;
}

std::string ReadText(int32_t key, const char* name, const std::string& fallback) {
    if (Kxi_RegCheckValue(key, name) != 0)
        Kxi_RegSetValueString(key, name, fallback.c_str());
    char text[KX_TEXT_CAPACITY + 4] = {};
    if (Kxi_RegGetValueString(key, name, text) != 0)
        return fallback;
    return text;
}

void WriteLong(int32_t key, const char* name, int32_t value) {
    Kxi_RegSetValueLong(key, name, value);
}

} // namespace tessaline::FullScreenSettings
