// The stairs records written byte by byte as the host writes them: the Info record, the stairs
// blocks, the preview options and the stored option entry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sktest {

void PutI32(std::uint8_t* p, std::int32_t v);
void PutF64(std::uint8_t* p, double v);

struct Block {
    std::int32_t count;
    double size;
};

// The 112-byte stairs Info record.
struct InfoBytes {
    std::array<std::uint8_t, 112> b{};
    InfoBytes(std::int32_t partId, std::int32_t shape, double rise, double width, double nosing,
              std::int32_t hand = 1);
    void I32(std::size_t at, std::int32_t v);
    void F64(std::size_t at, double v);
};

// Switches in the order of the records: riser, stringer A/B, side wall A/B, infill A/B, round
// rail A/B, frame A/B, panel A/B.
struct Switches {
    std::array<bool, 13> on{true, true, true,  true,  true,  true, true,
                            true, true, false, false, false, false};
    double railA = 750, railB = 750;
    void WriteTo(std::uint8_t* p) const;
};
enum SwitchIndex {
    kRiserOn,
    kStringerA,
    kStringerB,
    kWallA,
    kWallB,
    kInfillA,
    kInfillB,
    kRailA,
    kRailB,
    kFrameA,
    kFrameB,
    kPanelA,
    kPanelB
};

std::vector<std::uint8_t> PreviewRecord(const Switches& s, const std::vector<Block>& blocks);
std::vector<std::uint8_t> OptionEntry(const Switches& s);

} // namespace sktest
