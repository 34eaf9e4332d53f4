// The system's locale string mapping (LCMapString's width, kana and case flags) on UTF-8 text:
// one table of the half-width katakana for every caller that folds Japanese text for matching.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::uint32_t LCMAP_LOWERCASE = 0x00000100;
inline constexpr std::uint32_t LCMAP_UPPERCASE = 0x00000200;
inline constexpr std::uint32_t LCMAP_HIRAGANA = 0x00100000;
inline constexpr std::uint32_t LCMAP_KATAKANA = 0x00200000;
inline constexpr std::uint32_t LCMAP_HALFWIDTH = 0x00400000;
inline constexpr std::uint32_t LCMAP_FULLWIDTH = 0x00800000;

// Case first, then full width (the blank becomes U+3000, a half-width kana takes its following
// voiced or semi-voiced mark into one character), then kana, then half width. Malformed UTF-8
// bytes come out as U+FFFD.
std::string LCMapString(std::string_view utf8, std::uint32_t flags);

} // namespace platform
