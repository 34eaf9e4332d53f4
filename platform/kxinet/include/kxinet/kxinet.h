// kxinet: the URL coding library. Texts are UTF-8 bytes; a result goes into the caller's buffer
// of `size` bytes, NUL-terminated, and the call returns its length in bytes (which may hold a
// decoded NUL), or -1 with an empty buffer when the result does not fit or there is none.
#pragma once

#include <cstdint>

#if defined(__GNUC__)
#define KXINET_API extern "C" __attribute__((visibility("default")))
#else
#define KXINET_API extern "C"
#endif

// Every "%" followed by two hexadecimal digits becomes the byte they give; everything else,
// a "+" and a "%" without two digits among it, stays as it is.
KXINET_API int32_t Kxi_UrlDecode(const char* text, char* decoded, int32_t size);

// The path on this machine that a "file:" address names ("file:///dir/name", "file:/dir/name"
// or "file://localhost/dir/name", any case of "file"), percent-decoded; -1 for another kind of
// address, for a file of another host, and for a path that a decoded NUL would cut.
KXINET_API int32_t Kxi_GetLocalNameFromURL(const char* url, char* path, int32_t size);
