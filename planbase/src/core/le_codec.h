// Little-endian field readers and writers for the fixed record layouts that cross the library
// boundary. Records are always moved field by field so that their layout never depends on the
// compiler's struct packing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace planbase::le {

// Holds a plain pointer and copies nothing, so the buffer must outlive the reader. Offsets are not
// checked against a length.
class Reader {
public:
    explicit Reader(const void* data) : p_(static_cast<const std::uint8_t*>(data)) {}
    std::int32_t I32(std::size_t off) const {
        std::uint32_t v = 0;
        // Starts at the highest address, so the last byte read becomes the lowest. Bytes 01 02 00
        // 00 give 0, 0, 2, then 2 * 256 + 1 = 513, whatever the host's byte order.
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | p_[off + i];
        return static_cast<std::int32_t>(v);
    }
    std::uint32_t U32(std::size_t off) const { return static_cast<std::uint32_t>(I32(off)); }
    std::uint8_t U8(std::size_t off) const { return p_[off]; }
    double F64(std::size_t off) const {
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i)
            v = (v << 8) | p_[off + i];
        double d;
        // Copying the bits reinterprets them as a double without breaking aliasing rules; a cast
        // would convert the integer's value instead.
        std::memcpy(&d, &v, sizeof d);
        return d;
    }
    float F32(std::size_t off) const {
        std::uint32_t v = U32(off);
        float f;
        std::memcpy(&f, &v, sizeof f);
        return f;
    }
    template <std::size_t N> std::array<std::uint8_t, N> Bytes(std::size_t off) const {
        // Raw copy with no byte swapping, meant for data kept in its stored order.
        std::array<std::uint8_t, N> a{};
        std::memcpy(a.data(), p_ + off, N);
        return a;
    }

private:
    const std::uint8_t* p_;
};

// Counterpart of Reader, producing the bytes it expects. The methods are const because they change
// the buffer, not the pointer.
class Writer {
public:
    explicit Writer(void* data) : p_(static_cast<std::uint8_t*>(data)) {}
    void I32(std::size_t off, std::int32_t v) const {
        // Shifting the unsigned form gives the same bytes for negatives: -1 becomes FF FF FF FF.
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            p_[off + i] = static_cast<std::uint8_t>(u >> (8 * i));
    }
    void U32(std::size_t off, std::uint32_t v) const { I32(off, static_cast<std::int32_t>(v)); }
    void U8(std::size_t off, std::uint8_t v) const { p_[off] = v; }
    void F64(std::size_t off, double d) const {
        std::uint64_t v;
        std::memcpy(&v, &d, sizeof v);
        for (int i = 0; i < 8; ++i)
            p_[off + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void F32(std::size_t off, float f) const {
        std::uint32_t v;
        std::memcpy(&v, &f, sizeof v);
        U32(off, v);
    }
    template <std::size_t N>
    void Bytes(std::size_t off, const std::array<std::uint8_t, N>& a) const {
        std::memcpy(p_ + off, a.data(), N);
    }

private:
    std::uint8_t* p_;
};

} // namespace planbase::le
