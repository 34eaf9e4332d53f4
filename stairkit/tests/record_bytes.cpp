/*
 * Writes numbers into raw records at fixed offsets, low byte first whatever the byte order of the
 * machine. The two Put functions do the writing, and the record builders above them choose the
 * offsets. Bytes that no builder sets stay zero, because the buffers start zeroed.
 */
#include "record_bytes.h"

#include <cstring>

namespace sktest {

// 501 is 0x1F5 and comes out as F5 01 00 00.
void PutI32(std::uint8_t* p, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}
void PutF64(std::uint8_t* p, double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

InfoBytes::InfoBytes(std::int32_t partId, std::int32_t shape, double rise, double width,
                     double nosing, std::int32_t hand) {
    I32(0, partId);
    I32(12, shape);
    F64(64, rise);
    I32(72, hand);
    F64(80, width);
    F64(88, nosing);
}
void InfoBytes::I32(std::size_t at, std::int32_t v) {
    PutI32(b.data() + at, v);
}
void InfoBytes::F64(std::size_t at, double v) {
    PutF64(b.data() + at, v);
}

// Touches bytes 0 to 12 and 16 to 31, so p needs at least 32 bytes.
void Switches::WriteTo(std::uint8_t* p) const {
    for (std::size_t i = 0; i < on.size(); ++i)
        p[i] = on[i] ? 1 : 0;
    PutF64(p + 16, railA);
    PutF64(p + 24, railB);
}

std::vector<std::uint8_t> PreviewRecord(const Switches& s, const std::vector<Block>& blocks) {
    // The blocks follow a 48-byte head, so two blocks make 96 bytes.
    std::vector<std::uint8_t> r(48 + 24 * blocks.size());
    s.WriteTo(r.data());
    PutI32(r.data() + 32, static_cast<std::int32_t>(blocks.size()));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        PutI32(r.data() + 48 + 24 * i + 4, blocks[i].count);
        PutF64(r.data() + 48 + 24 * i + 8, blocks[i].size);
    }
    return r;
}

std::vector<std::uint8_t> OptionEntry(const Switches& s) {
    std::vector<std::uint8_t> r(3600);
    s.WriteTo(r.data());
    return r;
}

} // namespace sktest
