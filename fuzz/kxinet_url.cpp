// The addresses dropped on the main window: the name's percent-decoding and the local path of a
// "file:" address. Decoding never grows the text, a path is absolute and never holds a NUL, and
// a buffer too small gives no result rather than a cut one.
#include "support.h"

#include <kxinet/kxinet.h>

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* c = text.c_str();
    const std::size_t length = std::strlen(c);
    std::string out(length + 1, '\xff');
    const int32_t n = Kxi_UrlDecode(c, out.data(), static_cast<int32_t>(out.size()));
    if (n < 0 || static_cast<std::size_t>(n) > length || out[static_cast<std::size_t>(n)] != '\0')
        __builtin_trap();
    if (n > 0 && Kxi_UrlDecode(c, out.data(), n) != -1)
        __builtin_trap();
    std::string path(length + 1, '\xff');
    const int32_t p = Kxi_GetLocalNameFromURL(c, path.data(), static_cast<int32_t>(path.size()));
    if (p >= 0) {
        const std::string local(path.data(), static_cast<std::size_t>(p));
        if (local.find('\0') != std::string::npos || static_cast<std::size_t>(p) > length)
            __builtin_trap();
        if (local.empty() || (local[0] != '/' && !(local.size() >= 2 && local[1] == ':')))
            __builtin_trap();
    } else if (path[0] != '\0') {
        __builtin_trap();
    }
    return 0;
}
