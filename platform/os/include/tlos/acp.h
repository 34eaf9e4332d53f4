// The system code page (Japanese CP932) at the boundaries of files and peer protocols.
//
// Inside the suite text is UTF-8; files whose format fixes 8-bit text (ini and hand-off files,
// DXF, texture tags, scene scripts, the command channel) hold CP932 bytes. All conversion goes
// through here. We use iconv's "CP932", never "SHIFT_JIS": the latter maps 0x5C to a yen sign and
// breaks every Windows path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace acp {

// UTF-8 → CP932. Characters CP932 cannot hold become '?', and *lossy is set.
std::string Encode(std::string_view utf8, bool* lossy = nullptr);

// UTF-8 → CP932, failing (false, out untouched) when any character cannot be held. For paths and
// names, where a '?' would name another file.
bool TryEncode(std::string_view utf8, std::string& out);

// CP932 → UTF-8. Bytes that are not CP932 become U+FFFD.
std::string Decode(std::string_view cp932);

// Decodes a fixed buffer up to its first NUL (or the capacity).
std::string DecodeToNul(const char* buf, std::size_t capacity);

// Encodes utf8 into a caller buffer of `capacity` bytes, NUL-terminated, cut so that no
// double-byte character is split. Returns the number of bytes written without the NUL.
std::size_t CopyToBuffer(std::string_view utf8, char* buf, std::size_t capacity);

// True for a CP932 lead byte (0x81–0x9F, 0xE0–0xFC).
constexpr bool IsLeadByte(std::uint8_t b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Length of the longest prefix of `cp932` of at most maxBytes that ends on a character boundary.
std::size_t TruncateLength(std::string_view cp932, std::size_t maxBytes);

// The prefix of `cp932` cut to at most maxBytes on a character boundary.
std::string Truncate(std::string_view cp932, std::size_t maxBytes);

// Position of the last '\' or '/' in CP932 bytes that is not a trail byte of a double-byte
// character (0x5C is the trail byte of 表 and ソ), or npos.
std::size_t FindLastSeparator(std::string_view cp932);

// Position of the first byte `ch` (a single-byte character) that is not a trail byte, from pos.
std::size_t FindChar(std::string_view cp932, char ch, std::size_t pos = 0);

// ASCII-only case folding of CP932 text; double-byte characters are left alone.
std::string ToUpperAscii(std::string_view cp932);
std::string ToLowerAscii(std::string_view cp932);

// The order in which the system code page's string comparisons put two UTF-8 texts: byte by
// byte in CP932 (where kanji follow their JIS order, not Unicode's). Without case, character by
// character: a single-byte letter as lower case, a double-byte character as its two bytes, after
// every single-byte character. Below 0, 0 or above 0, as a comes before, with or after b.
int CompareInCodePage(std::string_view utf8a, std::string_view utf8b, bool ignoreCase);
// The same on texts already in CP932 (sorts encode each key once).
int CompareCp932(std::string_view a, std::string_view b, bool ignoreCase);

// Byte length of utf8 once encoded (unmappable characters count as one byte).
std::size_t EncodedLength(std::string_view utf8);

// Appends the UTF-8 of one code point.
void AppendUtf8(std::string& out, char32_t c);

// UTF-16LE bytes (no byte-order mark) → UTF-8, NUL code units kept. False, out untouched, on an
// odd byte count or an unpaired surrogate.
bool TryDecodeUtf16Le(std::string_view bytes, std::string& out);

} // namespace acp
