/*
 * Converts text between UTF-8 and CP932 through iconv, and searches, cuts, folds and compares
 * CP932 bytes without splitting a character. Encode and Decode both run Convert on the calling
 * thread's own descriptors and differ in the replacement text and in how much bad input they step
 * over. The byte-level functions walk from the start and take a lead byte together with its trail
 * byte, because a trail byte can equal an ASCII character. UTF-16LE decoding bypasses iconv and
 * builds UTF-8 directly.
 */
#include "tlos/acp.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace acp {
namespace detail {

// One converter pair per thread: iconv descriptors keep shift state and are not thread-safe.
struct Converters {
    iconv_t toCp = iconv_open("CP932", "UTF-8");
    iconv_t fromCp = iconv_open("UTF-8", "CP932");
    Converters() {
        if (toCp == reinterpret_cast<iconv_t>(-1) || fromCp == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv has no CP932 converter");
    }
    ~Converters() {
        iconv_close(toCp);
        iconv_close(fromCp);
    }
};

// Built at a thread's first call and destroyed when that thread ends. If the constructor throws,
// the object counts as not initialised, so the next call tries again.
Converters& Conv() {
    thread_local Converters c;
    return c;
}

// Judges by the lead byte alone; a stray continuation byte or an impossible lead counts as 1, so
// the caller always moves forward.
std::size_t Utf8SeqLen(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
}

// Converts with `cd`; on an unconvertible or invalid sequence of `skip(byte)` input bytes
// appends `replacement` and goes on. Returns true when nothing was replaced.
template <typename Skip>
bool Convert(iconv_t cd, std::string_view in, std::string& out, std::string_view replacement,
             Skip skip) {
    // Null arguments put the descriptor back in its initial state, so nothing left from an earlier
    // conversion affects this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    bool clean = true;
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char buf[1024];
    while (inLeft > 0) {
        char* outPtr = buf;
        std::size_t outLeft = sizeof buf;
        std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buf, static_cast<std::size_t>(outPtr - buf));
        if (r == static_cast<std::size_t>(-1)) {
            // A full buffer is no error: iconv has already advanced inPtr and inLeft past what it
            // converted, and the next round goes on from there with an empty buffer.
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (truncated sequence at the end): replace and step over it.
            clean = false;
            std::size_t n = skip(static_cast<unsigned char>(*inPtr), inLeft);
            // A sequence cut off at the end announces more bytes than remain; without the clamp
            // inLeft would wrap around.
            if (n > inLeft) n = inLeft;
            inPtr += n;
            inLeft -= n;
            out.append(replacement);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return clean;
}

} // namespace detail

// One "?" stands for a whole UTF-8 character: a four-byte emoji, which CP932 lacks, becomes a
// single "?", not four.
std::string Encode(std::string_view utf8, bool* lossy) {
    std::string out;
    out.reserve(utf8.size());
    bool clean = detail::Convert(detail::Conv().toCp, utf8, out, "?",
                                 [](unsigned char c, std::size_t) { return detail::Utf8SeqLen(c); });
    if (lossy) *lossy = !clean;
    return out;
}

// On failure out keeps its old value, since the result is built in a local string first.
bool TryEncode(std::string_view utf8, std::string& out) {
    bool lossy = false;
    std::string r = Encode(utf8, &lossy);
    if (lossy) return false;
    out = std::move(r);
    return true;
}

std::string Decode(std::string_view cp932) {
    std::string out;
    out.reserve(cp932.size() * 3 / 2);
    detail::Convert(detail::Conv().fromCp, cp932, out, "\xEF\xBF\xBD",
                    [](unsigned char c, std::size_t left) {
                        // A bad pair is replaced as one character; a lead byte that ends the input
                        // has no trail byte and is stepped over alone.
                        return (IsLeadByte(c) && left >= 2) ? std::size_t{2} : std::size_t{1};
                    });
    return out;
}

// The buffer need not be terminated: the scan stops at capacity. Zero is never a CP932 trail byte,
// so a plain byte search finds the true end.
std::string DecodeToNul(const char* buf, std::size_t capacity) {
    std::size_t n = 0;
    while (n < capacity && buf[n] != '\0') ++n;
    return Decode(std::string_view(buf, n));
}

// The longest prefix of whole characters within maxBytes. For the bytes 41 82 A0 and a limit of 2
// the result is 1, as the pair would end at 3. A lead byte left without its trail at the end is
// dropped too.
std::size_t TruncateLength(std::string_view s, std::size_t maxBytes) {
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t step = IsLeadByte(static_cast<std::uint8_t>(s[i])) ? 2 : 1;
        if (i + step > maxBytes || i + step > s.size()) break;
        i += step;
    }
    return i;
}

std::string Truncate(std::string_view s, std::size_t maxBytes) {
    return std::string(s.substr(0, TruncateLength(s, maxBytes)));
}

// Returns the bytes stored, not counting the terminator, for which one byte of capacity is held
// back. The cut is made after encoding, so the limit counts CP932 bytes.
std::size_t CopyToBuffer(std::string_view utf8, char* buf, std::size_t capacity) {
    if (capacity == 0 || buf == nullptr) return 0;
    std::string bytes = Encode(utf8);
    std::size_t n = TruncateLength(bytes, capacity - 1);
    bytes.copy(buf, n);
    buf[n] = '\0';
    return n;
}

std::size_t FindLastSeparator(std::string_view s) {
    std::size_t found = std::string_view::npos;
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<std::uint8_t>(s[i]);
        // Skipping the pair keeps a trail byte of 0x5C, as in 95 5C, from being taken for a
        // backslash.
        if (IsLeadByte(b)) {
            i += 2;
            continue;
        }
        if (b == '\\' || b == '/') found = i;
        ++i;
    }
    return found;
}

// Scans from 0 even when pos is larger, because only a walk from the start can tell whether the
// byte at pos is a character or a trail byte.
std::size_t FindChar(std::string_view s, char ch, std::size_t pos) {
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<std::uint8_t>(s[i]);
        if (IsLeadByte(b)) {
            i += 2;
            continue;
        }
        if (i >= pos && s[i] == ch) return i;
        ++i;
    }
    return std::string_view::npos;
}

namespace {
// Applies f to single bytes only and never changes the length; trail bytes that look like letters
// stay as they are.
template <typename F> std::string MapAscii(std::string_view s, F f) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size();) {
        auto b = static_cast<std::uint8_t>(out[i]);
        if (IsLeadByte(b)) {
            i += 2;
            continue;
        }
        out[i] = f(out[i]);
        ++i;
    }
    return out;
}
} // namespace

std::string ToUpperAscii(std::string_view s) {
    return MapAscii(s, [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; });
}
std::string ToLowerAscii(std::string_view s) {
    return MapAscii(s, [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; });
}

// Characters that CP932 lacks compare as "?", so two different ones can come out equal.
int CompareInCodePage(std::string_view utf8a, std::string_view utf8b, bool ignoreCase) {
    return CompareCp932(Encode(utf8a), Encode(utf8b), ignoreCase);
}

int CompareCp932(std::string_view x, std::string_view y, bool ignoreCase) {
    if (!ignoreCase) {
        const int c = x.compare(y);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    // Takes one character and advances i. A pair becomes lead << 8 | trail, which places it after
    // every single byte; only single-byte A to Z are folded.
    const auto next = [](std::string_view s, std::size_t& i) {
        const auto c = std::uint8_t(s[i++]);
        if (IsLeadByte(c) && i < s.size())
            return unsigned(c) << 8 | std::uint8_t(s[i++]);
        return unsigned(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    };
    std::size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        const unsigned cx = next(x, i), cy = next(y, j);
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    // One string is a prefix of the other here, and the shorter sorts first.
    return i == x.size() ? (j == y.size() ? 0 : -1) : 1;
}

std::size_t EncodedLength(std::string_view utf8) { return Encode(utf8).size(); }

// Does no range check; the caller passes a valid code point. For example, 0x3042 takes the
// three-byte branch and gives E3 81 82.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Refuses an odd length and unpaired surrogates, leaving out untouched; empty input succeeds with
// empty text.
bool TryDecodeUtf16Le(std::string_view bytes, std::string& out) {
    if (bytes.size() % 2 != 0)
        return false;
    auto unit = [&](std::size_t i) -> char32_t {
        return static_cast<std::uint8_t>(bytes[2 * i]) |
               static_cast<char32_t>(static_cast<std::uint8_t>(bytes[2 * i + 1])) << 8;
    };
    const std::size_t units = bytes.size() / 2;
    std::string text;
    text.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        char32_t c = unit(i);
        if (c >= 0xDC00 && c < 0xE000)
            return false;
        if (c >= 0xD800 && c < 0xDC00) {
            // A high surrogate in the last unit gets 0 as its partner, which fails the range test
            // below.
            const char32_t lo = i + 1 < units ? unit(i + 1) : 0;
            if (lo < 0xDC00 || lo >= 0xE000)
                return false;
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
            ++i;
        }
        AppendUtf8(text, c);
    }
    out = std::move(text);
    return true;
}

} // namespace acp
