// kximcnvj: the picture converter library ("KXIMCNVJ.dll").
//
// Kxi_ConvertToJpegEx reads an uncompressed Windows bitmap file (1, 4, 8, 24 or 32 bits per
// pixel, bottom-up or top-down) and writes it as a baseline JPEG file at the quality given
// (1..100; a value outside is taken as the nearest end). Paths are UTF-8. The JPEG appears under
// its name only when complete. The result is kKxiConvertFailed (1) on any failure, 0 otherwise.
// Ordinal 2 in the library's ordinal table.
#pragma once

#include <cstdint>

inline constexpr int32_t kKxiConvertOk = 0;
inline constexpr int32_t kKxiConvertFailed = 1;
inline constexpr uint16_t kKxiConvertToJpegExOrdinal = 2;
// The quality Kxi_ConvertToJpeg writes at.
inline constexpr int32_t kKxiDefaultJpegQuality = 75;

using KxiConvertToJpegExFn = int32_t (*)(const char* bmpPath, const char* jpegPath, int32_t quality);
using KxiConvertToJpegFn = int32_t (*)(const char* bmpPath, const char* jpegPath);

extern "C" __attribute__((visibility("default"))) int32_t
Kxi_ConvertToJpegEx(const char* bmpPath, const char* jpegPath, int32_t quality);
// The same at the library's own quality (kKxiDefaultJpegQuality).
extern "C" __attribute__((visibility("default"))) int32_t Kxi_ConvertToJpeg(const char* bmpPath,
                                                                            const char* jpegPath);
