// The fixed little-endian records that the stairs builder reads: the stairs Info record, the
// stairs blocks, the preview options and the stored option entry. Each is read field by field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace stairkit {

struct StairsInfo {
    static constexpr std::size_t kSize = 112;
    std::int32_t partId = 0;
    std::int32_t ref1 = 0;
    std::int32_t ref2 = 0;
    std::int32_t shape = 0;
    double posX = 0.0;
    double posY = 0.0;
    double angle = 0.0;
    double baseZ = 0.0;
    double totalRise = 0.0;
    std::int32_t hand = 1;
    double width = 0.0;
    double nosing = 0.0;
    std::uint8_t flag96 = 0;
    std::uint8_t flag97 = 0;
    std::int32_t value100 = 0;
    std::int32_t value104 = 0;
    static StairsInfo Read(const void* src);
};

// The largest count, of either sign, that a stairs block may hold. Building rules want a landing
// at least every 4 m of rise and no stairs has risers much under 100 mm, so a flight holds some 40
// risers at most; 100 leaves room for any record an editor writes. A corrupt count past it would
// store two solids a riser, with a frame opening every three, for hours and exhaust memory;
// within it every sum of a record's counts stays far inside int.
inline constexpr std::int32_t kMaxBlockCount = 100;

struct StairsBlock {
    static constexpr std::size_t kSize = 24;
    std::int32_t value0 = 0;
    std::int32_t count = 0; // risers of a flight or kind of a landing
    double size = 0.0;      // going of a flight or depth of a landing
    double value16 = 0.0;
    std::int32_t flags16 = 0; // the first four bytes at 16, where a landing keeps its flags
    static StairsBlock Read(const void* src);
};

// The thirteen member switches and the two handrail heights, laid out alike at the head of the
// preview options and of the stored option entry.
struct MemberSwitches {
    bool riserOn = true;
    bool stringerA = true, stringerB = true;
    bool sideWallA = true, sideWallB = true;
    bool sideInfillA = true, sideInfillB = true;
    bool roundHandrailA = true, roundHandrailB = true;
    bool frameA = false, frameB = false;
    bool panelA = false, panelB = false;
    double railHeightA = 750.0;
    double railHeightB = 750.0;
    static MemberSwitches Read(const void* src); // 32 bytes
};

struct PreviewOptions {
    static constexpr std::size_t kHeadSize = 48;
    MemberSwitches switches;
    std::int32_t blockCount = 0;
    const std::uint8_t* raw = nullptr;
    static PreviewOptions Read(const void* src);
    // The blocks, only when the record holds exactly `required` of them; else empty.
    std::vector<StairsBlock> Blocks(int required) const;
};

// Size of one texture repeat, the only part of a texture record the faces use.
struct TextureSize {
    static constexpr std::size_t kSize = 272;
    double width = 0.0;
    double height = 0.0;
    static TextureSize Read(const void* src);
};

struct CustomMaterial {
    static constexpr std::size_t kBlockSize = 292;
    bool materialOn = false;
    bool textureOn = false;
    std::int32_t materialId = -1;
    std::int32_t textureKey = -1;
    // The host's own description of the material, stored with the entry; the faces take only the
    // id, but the object keeps the block beside it as the host wrote it.
    std::array<std::uint8_t, kBlockSize> block{};
    TextureSize texture;
};

// Data key 6 of a stairs object.
struct StairsOptionEntry {
    static constexpr std::size_t kSize = 3600;
    MemberSwitches switches;
    CustomMaterial frame;
    CustomMaterial panel;
    static StairsOptionEntry Read(const void* src);
};

std::int32_t ReadI32(const std::uint8_t* p, std::size_t offset);
double ReadF64(const std::uint8_t* p, std::size_t offset);

} // namespace stairkit
