// picblend ("Picblend.dll"), the picture synthesis library: writes a picture file as PNG, its
// background cut away by a mask picture when one is given.
//
// mainImgSyn (source, mask, target): source is a picture file (BMP, also PNG or JPEG); mask "0"
// (or empty) means none, otherwise a picture of the same size whose white pixels become
// transparent. target is written as PNG, appearing under its name only when complete. Paths
// are UTF-8. 0 on success; kPicblendNoSource (1) when the source cannot be read,
// kPicblendBadMask (2) when the mask cannot be read or differs in size, kPicblendWrite (3) when
// the target cannot be written.
#pragma once

#include <cstdint>

inline constexpr int32_t kPicblendOk = 0;
inline constexpr int32_t kPicblendNoSource = 1;
inline constexpr int32_t kPicblendBadMask = 2;
inline constexpr int32_t kPicblendWrite = 3;

using MainImgSynFn = int32_t (*)(const char* source, const char* mask, const char* target);

extern "C" __attribute__((visibility("default"))) int32_t mainImgSyn(const char* source,
                                                                      const char* mask,
                                                                      const char* target);
