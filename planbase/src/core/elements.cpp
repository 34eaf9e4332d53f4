/*
 * Converts element records between their in-memory fields and flat byte layouts with fixed
 * offsets. Each Read has a Write using the same offsets, so the two must be changed together or
 * stored records stop round-tripping. Host fields are carried as raw bytes without being
 * interpreted, and point lists are packed as pairs of doubles.
 */
#include "planbase/elements.h"

#include "le_codec.h"

namespace planbase {

// Takes 48 bytes: two integers, four doubles from offset 8, the class at 40 and four raw bytes at
// 44.
void MDWallSegment::Read(const void* src) {
    le::Reader r(src);
    type = r.I32(0);
    materialKey = r.I32(4);
    lowerLimit = r.F64(8);
    extent = r.F64(16);
    height = r.F64(24);
    base = r.F64(32);
    segmentClass = r.I32(40);
    host44 = r.Bytes<4>(44);
}
void MDWallSegment::Write(void* dst) const {
    le::Writer w(dst);
    w.I32(0, type);
    w.I32(4, materialKey);
    w.F64(8, lowerLimit);
    w.F64(16, extent);
    w.F64(24, height);
    w.F64(32, base);
    w.I32(40, segmentClass);
    w.Bytes(44, host44);
}

void MDCovedCeilingLevel::Read(const void* src) {
    le::Reader r(src);
    value0 = r.F64(0);
    height = r.F64(8);
    value16 = r.F64(16);
    value24 = r.F64(24);
}
void MDCovedCeilingLevel::Write(void* dst) const {
    le::Writer w(dst);
    w.F64(0, value0);
    w.F64(8, height);
    w.F64(16, value16);
    w.F64(24, value24);
}

void MDStairsBlock::Read(const void* src) {
    le::Reader r(src);
    value0 = r.I32(0);
    stepCount = r.I32(4);
    tread = r.F64(8);
    // These eight bytes are kept only so that Write can return them unchanged.
    host16 = r.Bytes<8>(16);
}
void MDStairsBlock::Write(void* dst) const {
    le::Writer w(dst);
    w.I32(0, value0);
    w.I32(4, stepCount);
    w.F64(8, tread);
    w.Bytes(16, host16);
}

void MDRoofWallRecord::Read(const void* src) {
    le::Reader r(src);
    value0 = r.F64(0);
    value8 = r.F64(8);
}
void MDRoofWallRecord::Write(void* dst) const {
    le::Writer w(dst);
    w.F64(0, value0);
    w.F64(8, value8);
}

void MaterialRecord::Read(const void* src) {
    le::Reader r(src);
    materialId = r.I32(0);
    textureKey = r.I32(4);
}
void MaterialRecord::Write(void* dst) const {
    le::Writer w(dst);
    w.I32(0, materialId);
    w.I32(4, textureKey);
}

// The two floats sit between raw blocks of 256 and 8 bytes, which makes 272 bytes in all.
void TextureRecord::Read(const void* src) {
    le::Reader r(src);
    host0 = r.Bytes<256>(0);
    tileWidth = r.F32(256);
    tileHeight = r.F32(260);
    host264 = r.Bytes<8>(264);
}
void TextureRecord::Write(void* dst) const {
    le::Writer w(dst);
    w.Bytes(0, host0);
    w.F32(256, tileWidth);
    w.F32(260, tileHeight);
    w.Bytes(264, host264);
}

// Each point takes 16 bytes, so point 2 has x at 32 and y at 40. The source must hold 16 * count
// bytes.
std::vector<MDPoint2D> ReadPoints(const void* src, std::size_t count) {
    std::vector<MDPoint2D> out(count);
    le::Reader r(src);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = {r.F64(16 * i), r.F64(16 * i + 8)};
    return out;
}

// Writes 16 bytes per point; the caller provides the room.
void WritePoints(void* dst, const std::vector<MDPoint2D>& points) {
    le::Writer w(dst);
    for (std::size_t i = 0; i < points.size(); ++i) {
        w.F64(16 * i, points[i].x);
        w.F64(16 * i + 8, points[i].y);
    }
}

} // namespace planbase
