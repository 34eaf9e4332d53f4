/*
 * Decodes raw byte records into plain structs by reading fixed offsets. Integers are put together
 * byte by byte, lowest first, and floating values are copied from such bits, so neither the
 * buffer's alignment nor the host's byte order matters. The readers take a bare pointer and no
 * length, so the caller must supply a complete record. Larger records reuse the smaller readers at
 * an offset, and PreviewOptions keeps the pointer for a later call to Blocks.
 */
#include "records.h"

#include <cstring>

namespace stairkit {

namespace {
const std::uint8_t* Bytes(const void* p) {
    return static_cast<const std::uint8_t*>(p);
}
float ReadF32(const std::uint8_t* p, std::size_t offset) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | p[offset + static_cast<std::size_t>(i)];
    // memcpy moves the bit pattern without breaking the aliasing rules, as a pointer cast would.
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}
} // namespace

// Bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
std::int32_t ReadI32(const std::uint8_t* p, std::size_t offset) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | p[offset + static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(v);
}

double ReadF64(const std::uint8_t* p, std::size_t offset) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[offset + static_cast<std::size_t>(i)];
    double d;
    std::memcpy(&d, &v, sizeof d);
    return d;
}

// The offsets have gaps: bytes 40 to 55, for example, are not read, so a field cannot be found by
// adding up sizes.
StairsInfo StairsInfo::Read(const void* src) {
    const std::uint8_t* p = Bytes(src);
    StairsInfo r;
    r.partId = ReadI32(p, 0);
    r.ref1 = ReadI32(p, 4);
    r.ref2 = ReadI32(p, 8);
    r.shape = ReadI32(p, 12);
    r.posX = ReadF64(p, 16);
    r.posY = ReadF64(p, 24);
    r.angle = ReadF64(p, 32);
    r.baseZ = ReadF64(p, 56);
    r.totalRise = ReadF64(p, 64);
    r.hand = ReadI32(p, 72);
    r.width = ReadF64(p, 80);
    r.nosing = ReadF64(p, 88);
    r.flag96 = p[96];
    r.flag97 = p[97];
    r.value100 = ReadI32(p, 100);
    r.value104 = ReadI32(p, 104);
    return r;
}

StairsBlock StairsBlock::Read(const void* src) {
    const std::uint8_t* p = Bytes(src);
    StairsBlock b;
    b.value0 = ReadI32(p, 0);
    b.count = ReadI32(p, 4);
    b.size = ReadF64(p, 8);
    b.value16 = ReadF64(p, 16);
    // Reads the same bytes as value16, here as an integer.
    b.flags16 = ReadI32(p, 16);
    return b;
}

// A nonzero byte means on. The heights start at byte 16, after three unread bytes.
MemberSwitches MemberSwitches::Read(const void* src) {
    const std::uint8_t* p = Bytes(src);
    MemberSwitches s;
    s.riserOn = p[0] != 0;
    s.stringerA = p[1] != 0;
    s.stringerB = p[2] != 0;
    s.sideWallA = p[3] != 0;
    s.sideWallB = p[4] != 0;
    s.sideInfillA = p[5] != 0;
    s.sideInfillB = p[6] != 0;
    s.roundHandrailA = p[7] != 0;
    s.roundHandrailB = p[8] != 0;
    s.frameA = p[9] != 0;
    s.frameB = p[10] != 0;
    s.panelA = p[11] != 0;
    s.panelB = p[12] != 0;
    s.railHeightA = ReadF64(p, 16);
    s.railHeightB = ReadF64(p, 24);
    return s;
}

PreviewOptions PreviewOptions::Read(const void* src) {
    PreviewOptions o;
    // Points into the caller's buffer, which must outlive this object as long as Blocks may be
    // called.
    o.raw = Bytes(src);
    o.switches = MemberSwitches::Read(src);
    o.blockCount = ReadI32(o.raw, 32);
    return o;
}

// Gives the required number of blocks or none: if 3 are required and the record says 2, the result
// is empty.
std::vector<StairsBlock> PreviewOptions::Blocks(int required) const {
    std::vector<StairsBlock> blocks;
    if (!raw || blockCount != required)
        return blocks;
    for (int i = 0; i < required; ++i)
        blocks.push_back(StairsBlock::Read(raw + kHeadSize + StairsBlock::kSize * i));
    return blocks;
}

TextureSize TextureSize::Read(const void* src) {
    const std::uint8_t* p = Bytes(src);
    return TextureSize{ReadF32(p, 256), ReadF32(p, 260)};
}

// The panel fields repeat the frame layout 572 bytes further on: 2456 and 3028 for the material
// id, 2756 and 3328 for the texture. A change to one group's offsets needs the same shift in the
// other.
StairsOptionEntry StairsOptionEntry::Read(const void* src) {
    const std::uint8_t* p = Bytes(src);
    StairsOptionEntry e;
    e.switches = MemberSwitches::Read(p);
    e.frame.materialOn = p[44] != 0;
    e.frame.textureOn = p[45] != 0;
    e.panel.materialOn = p[46] != 0;
    e.panel.textureOn = p[47] != 0;
    e.frame.materialId = ReadI32(p, 2456);
    e.frame.textureKey = ReadI32(p, 2460);
    std::memcpy(e.frame.block.data(), p + 2464, CustomMaterial::kBlockSize);
    e.frame.texture = TextureSize::Read(p + 2756);
    e.panel.materialId = ReadI32(p, 3028);
    e.panel.textureKey = ReadI32(p, 3032);
    std::memcpy(e.panel.block.data(), p + 3036, CustomMaterial::kBlockSize);
    e.panel.texture = TextureSize::Read(p + 3328);
    return e;
}

} // namespace stairkit
