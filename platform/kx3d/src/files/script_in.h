// Reads the values of a scene script in either encoding, the mirror of the script writer: text
// mode has one value per line (CR LF or LF), strings as "<length> <bytes>" with the length
// counting the bytes before line-feed translation; binary mode has raw little-endian values.
// Every read is bounded; a short or malformed value sets `failed` and yields zero.
#pragma once

#include <cstdint>
#include <string>

namespace kx::files {

class ScriptIn {
public:
    ScriptIn(const uint8_t* p, size_t n);
    bool binary = false;
    bool failed = false;

    bool Tag(char out[4]);
    // True (and consumed) when the next value is the tag `t`.
    bool NextIs(const char* t);
    double F64();
    float F32() { return (float)F64Or32(false); }
    uint32_t U32();
    int32_t I32();
    uint16_t U16();
    int16_t I16();
    uint8_t U8();
    char Char();
    std::string Str();
    std::string Blob();
    bool AtEnd() const { return pos_ >= n_; }

private:
    double F64Or32(bool wide);
    bool Line(std::string& out); // text mode: the next line without its end
    bool Bytes(size_t k, const uint8_t** at);
    int64_t Integer(int64_t lo, int64_t hi);
    const uint8_t* p_;
    size_t n_, pos_ = 0;
};

} // namespace kx::files
