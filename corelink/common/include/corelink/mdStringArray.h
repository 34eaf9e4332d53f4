// mdStringArray: the text array with the case-insensitive sort that result lists and folder
// scans use; EscapeURL and SjisToEuc: form values for the maker's servers, escaped as EUC-JP;
// OpenWebPage: an address opened in the browser registered for ".htm" pages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corelink {

class mdStringArray : public std::vector<std::string> {
public:
    // Ascending in the system code page's order without regard to ASCII case (full-width letters
    // and kana before kanji, kanji in their JIS order, half-width kana before every double-byte
    // character); not stable (names equal but for case may come in either order).
    void Sort();
};

// The EUC-JP code of a two-byte Shift_JIS code (lead byte high); a half-width katakana byte
// (161..223) gives 0x8E00 plus the byte.
uint16_t SjisToEuc(uint16_t code);
// The text's system code page bytes percent-escaped as EUC-JP: ASCII letters and digits as they
// are, every other byte "%XX" (a blank is "%20", never "+").
std::string EscapeURL(std::string_view utf8);
// The same for bytes already in the system code page; `keepHalfWidthKana` escapes a half-width
// katakana byte as its own code instead of its EUC-JP pair.
std::string EscapeSystemBytes(std::string_view cp932, bool keepHalfWidthKana);

// Failure numbers of LaunchBrowser (0 success).
inline constexpr int kBrowserNoFileType = 1;
inline constexpr int kBrowserNoCommand = 2;
inline constexpr int kBrowserNoResources = 3;
inline constexpr int kBrowserFileNotFound = 4;
inline constexpr int kBrowserPathNotFound = 5;
inline constexpr int kBrowserBadFormat = 6;
inline constexpr int kBrowserOther = 7;

// The command registered for the extension's "open" (else "read") verb as its words, without
// "-nohome" and what follows it; the address stands in place of the first %1, the rest of the
// command after it cut off, or is the last word when there is no %1. Empty when none is
// registered; `failure` then says why.
std::vector<std::string> BrowserCommand(std::string_view address, std::string_view extension,
                                        int& failure);
int LaunchBrowser(std::string_view address, std::string_view extension);
// 1 when the browser started; otherwise a message owned by `owner` and 0.
int OpenWebPage(std::string_view address, uint32_t owner);

} // namespace corelink
