/*
 * Decodes numbers, tags, strings and byte blocks from a caller's buffer by moving one position
 * through it. The constructor picks the encoding once and the value methods branch on it: binary
 * values come through Bytes, most text values through Line. They share `failed`, which nothing
 * here clears, so after a bad value later reads give zero or empty and a caller can check once
 * after a group of reads. The buffer is not copied and must outlive the reader.
 */
#include "script_in.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kx::files {

ScriptIn::ScriptIn(const uint8_t* p, size_t n) : p_(p), n_(n) {
    // These four bytes are the number 9 as a little-endian I32; a text script starting with the
    // digit 9 has 0x39 here instead. They are only looked at, so the first I32 still reads them.
    binary = n >= 4 && p[0] == 9 && p[1] == 0 && p[2] == 0 && p[3] == 0;
}

bool ScriptIn::Bytes(size_t k, const uint8_t** at) {
    // pos_ never passes n_, so the subtraction cannot wrap, whereas pos_ + k could for a huge k.
    if (failed || k > n_ - pos_) {
        failed = true;
        return false;
    }
    *at = p_ + pos_;
    pos_ += k;
    return true;
}

bool ScriptIn::Line(std::string& out) {
    if (failed || pos_ >= n_) {
        failed = true;
        return false;
    }
    const void* nl = std::memchr(p_ + pos_, '\n', n_ - pos_);
    // A last line without a line feed runs to the end of the data and still counts.
    size_t end = nl ? (size_t)((const uint8_t*)nl - p_) : n_;
    out.assign((const char*)p_ + pos_, end - pos_);
    if (!out.empty() && out.back() == '\r')
        out.pop_back();
    pos_ = nl ? end + 1 : n_;
    return true;
}

bool ScriptIn::Tag(char out[4]) {
    if (binary) {
        const uint8_t* a;
        if (!Bytes(4, &a)) {
            std::memset(out, 0, 4);
            return false;
        }
        std::memcpy(out, a, 4);
        return true;
    }
    std::string l;
    if (!Line(l) || l.size() != 4) {
        failed = true;
        std::memset(out, 0, 4);
        return false;
    }
    std::memcpy(out, l.data(), 4);
    return true;
}

// A mismatch moves nothing and leaves `failed` alone, which is what lets callers probe for
// optional sections.
bool ScriptIn::NextIs(const char* t) {
    if (failed)
        return false;
    if (binary) {
        if (n_ - pos_ < 4 || std::memcmp(p_ + pos_, t, 4))
            return false;
        pos_ += 4;
        return true;
    }
    size_t rest = n_ - pos_;
    const char* a = (const char*)p_ + pos_;
    // The fifth byte must begin the line end, so a line "PARTS" does not match "PART".
    if (rest < 5 || std::memcmp(a, t, 4))
        return false;
    if (a[4] == '\n') {
        pos_ += 5;
        return true;
    }
    if (rest >= 6 && a[4] == '\r' && a[5] == '\n') {
        pos_ += 6;
        return true;
    }
    return false;
}

template <class T> static T Raw(ScriptIn& in, const uint8_t* a) {
    (void)in;
    T v;
    // The value may lie at any address, so it is copied out instead of read through a cast
    // pointer.
    std::memcpy(&v, a, sizeof v);
    return v;
}

double ScriptIn::F64Or32(bool wide) {
    if (binary) {
        const uint8_t* a;
        if (!Bytes(wide ? 8 : 4, &a))
            return 0;
        return wide ? Raw<double>(*this, a) : Raw<float>(*this, a);
    }
    std::string l;
    if (!Line(l))
        return 0;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(l.c_str(), &end);
    // For an empty line *end is also '\0', hence the separate test. strtod accepts "inf" and
    // "nan", so callers must check for finite values.
    if (l.empty() || *end != '\0') {
        failed = true;
        return 0;
    }
    return v;
}

double ScriptIn::F64() {
    return F64Or32(true);
}

int64_t ScriptIn::Integer(int64_t lo, int64_t hi) {
    std::string l;
    if (!Line(l))
        return 0;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(l.c_str(), &end, 10);
    // strtoll reports overflow only through errno, which is why it is cleared first. The caller's
    // range does the rest: "256" fails for U8.
    if (l.empty() || *end != '\0' || errno || v < lo || v > hi) {
        failed = true;
        return 0;
    }
    return v;
}

uint32_t ScriptIn::U32() {
    const uint8_t* a;
    if (binary)
        return Bytes(4, &a) ? Raw<uint32_t>(*this, a) : 0;
    return (uint32_t)Integer(0, 0xFFFFFFFFll);
}
int32_t ScriptIn::I32() {
    const uint8_t* a;
    if (binary)
        return Bytes(4, &a) ? Raw<int32_t>(*this, a) : 0;
    return (int32_t)Integer(INT32_MIN, INT32_MAX);
}
uint16_t ScriptIn::U16() {
    const uint8_t* a;
    if (binary)
        return Bytes(2, &a) ? Raw<uint16_t>(*this, a) : 0;
    return (uint16_t)Integer(0, 0xFFFF);
}
int16_t ScriptIn::I16() {
    const uint8_t* a;
    if (binary)
        return Bytes(2, &a) ? Raw<int16_t>(*this, a) : 0;
    return (int16_t)Integer(INT16_MIN, INT16_MAX);
}
uint8_t ScriptIn::U8() {
    const uint8_t* a;
    if (binary)
        return Bytes(1, &a) ? a[0] : 0;
    return (uint8_t)Integer(0, 255);
}
char ScriptIn::Char() {
    const uint8_t* a;
    if (binary)
        return Bytes(1, &a) ? (char)a[0] : 0;
    std::string l;
    if (!Line(l) || l.size() != 1) {
        failed = true;
        return 0;
    }
    return l[0];
}

std::string ScriptIn::Str() {
    const uint8_t* a;
    if (binary) {
        uint16_t k = U16();
        return Bytes(k, &a) ? std::string((const char*)a, k) : std::string();
    }
    // "<length> " then the bytes, each CR LF of the file standing for one line feed.
    size_t k = 0, digits = 0;
    // Six digits at most keep k under 1000000, so it cannot overflow before the 0xFFFF test.
    while (!failed && pos_ < n_ && p_[pos_] >= '0' && p_[pos_] <= '9' && digits < 6) {
        k = k * 10 + (p_[pos_++] - '0');
        ++digits;
    }
    if (failed || digits == 0 || k > 0xFFFF || pos_ >= n_ || p_[pos_] != ' ') {
        failed = true;
        return "";
    }
    ++pos_;
    std::string s;
    s.reserve(k);
    // "3 a", CR LF, "b" gives the three bytes a, LF, b: the pair counts once. A CR without LF is
    // kept.
    while (s.size() < k) {
        if (pos_ >= n_) {
            failed = true;
            return "";
        }
        if (p_[pos_] == '\r' && pos_ + 1 < n_ && p_[pos_ + 1] == '\n')
            ++pos_;
        s.push_back((char)p_[pos_++]);
    }
    std::string rest;
    // The line must end right after the counted bytes; "2 abc" leaves "c" and fails.
    if (!Line(rest) || !rest.empty())
        failed = true;
    return s;
}

std::string ScriptIn::Blob() {
    const uint8_t* a;
    uint32_t k = U32();
    if (binary)
        return Bytes(k, &a) ? std::string((const char*)a, k) : std::string();
    std::string hex;
    // Matching the count to the hex digits actually present bounds the allocation below. A count
    // of 0 still takes its empty line.
    if (failed || !Line(hex) || hex.size() != (size_t)k * 2) {
        failed = true;
        return "";
    }
    auto nib = [&](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        failed = true;
        return 0;
    };
    std::string out(k, '\0');
    // High digit first: "4F" gives 4 << 4 | 15 = 79.
    for (uint32_t i = 0; i < k; ++i)
        out[i] = (char)(nib(hex[2 * i]) << 4 | nib(hex[2 * i + 1]));
    return failed ? std::string() : out;
}

} // namespace kx::files
