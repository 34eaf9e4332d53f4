// Element records of outlines and element lists, with their little-endian byte layouts, and the
// records kept in the data stores (material slots, registered textures).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "planbase/info_records.h"
#include "planbase/types.h"

namespace planbase {

// 48 bytes: one wall piece of an exterior wall, room or wall expansion.
struct MDWallSegment {
    static constexpr std::size_t kSize = MDI_SIZE_WALL_SEGMENT;
    static constexpr std::int32_t kTypeStacked = 8; // a part stacked on the full walls
    static constexpr std::int32_t kClassFull = 1;
    static constexpr std::int32_t kClassPartial = 2;
    std::int32_t type = 0;
    std::int32_t materialKey = 0;
    double lowerLimit = 0.0;
    double extent = 0.0; // 0: no upper limit
    double height = 0.0;
    double base = 0.0;
    std::int32_t segmentClass = 0; // 0 on input: derived from type
    HostBytes<4> host44{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// 32 bytes: one step of a coved ceiling; the double at offset 8 is the step's height.
struct MDCovedCeilingLevel {
    static constexpr std::size_t kSize = MDI_SIZE_COVED_CEILING_LEVEL;
    double value0 = 0.0;
    double height = 0.0;
    double value16 = 0.0;
    double value24 = 0.0;
    void Read(const void* src);
    void Write(void* dst) const;
};

// 24 bytes: one flight or turn of a stairs object.
struct MDStairsBlock {
    static constexpr std::size_t kSize = MDI_SIZE_STAIRS_BLOCK;
    std::int32_t value0 = 0;
    std::int32_t stepCount = 0;
    double tread = 0.0;
    HostBytes<8> host16{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// 16 bytes, host data stored unchanged.
struct MDRoofWallRecord {
    static constexpr std::size_t kSize = MDI_SIZE_ROOF_WALL_RECORD;
    double value0 = 0.0;
    double value8 = 0.0;
    void Read(const void* src);
    void Write(void* dst) const;
};

// 8 bytes, one per material slot.
struct MaterialRecord {
    static constexpr std::size_t kSize = MDI_SIZE_MATERIAL_RECORD;
    std::int32_t materialId = -1;
    std::int32_t textureKey = -1; // key in the root's texture registry, -1 none
    void Read(const void* src);
    void Write(void* dst) const;
};

// 272 bytes, registered on a root; the tile sizes scale texture coordinates.
struct TextureRecord {
    static constexpr std::size_t kSize = MDI_SIZE_TEXTURE_RECORD;
    HostBytes<256> host0{};
    float tileWidth = 0.0f;
    float tileHeight = 0.0f;
    HostBytes<8> host264{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Reading and writing arrays of records; count records of Rec::kSize bytes each.
template <class Rec> std::vector<Rec> ReadRecords(const void* src, std::size_t count) {
    std::vector<Rec> out(count);
    const auto* p = static_cast<const std::uint8_t*>(src);
    for (std::size_t i = 0; i < count; ++i)
        out[i].Read(p + i * Rec::kSize);
    return out;
}
template <class Rec> void WriteRecords(void* dst, const std::vector<Rec>& recs) {
    auto* p = static_cast<std::uint8_t*>(dst);
    for (std::size_t i = 0; i < recs.size(); ++i)
        recs[i].Write(p + i * Rec::kSize);
}

// 16-byte points (x, y doubles).
std::vector<MDPoint2D> ReadPoints(const void* src, std::size_t count);
void WritePoints(void* dst, const std::vector<MDPoint2D>& points);

} // namespace planbase
