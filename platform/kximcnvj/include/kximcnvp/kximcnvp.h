// kximcnvp: the picture converter library to PNG ("KXIMCNVP.dll").
//
// Kxi_ConvertToPng reads an uncompressed Windows bitmap file (1, 4, 8, 24 or 32 bits per pixel,
// bottom-up or top-down) and writes it as an 8-bit RGB PNG file. The option is 0 (no other is
// defined; any other value is refused). Paths are UTF-8. The PNG appears under its name only when
// complete. The result is kKxiPngFailed (1) on any failure, 0 otherwise.
#pragma once

#include <cstdint>

inline constexpr int32_t kKxiPngOk = 0;
inline constexpr int32_t kKxiPngFailed = 1;

using KxiConvertToPngFn = int32_t (*)(const char* bmpPath, const char* pngPath, int32_t option);

extern "C" __attribute__((visibility("default"))) int32_t
Kxi_ConvertToPng(const char* bmpPath, const char* pngPath, int32_t option);
