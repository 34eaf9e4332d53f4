// A floor plan with one stairs object, records written byte by byte as the host writes them, and
// measurements of what the builder left in the polygon database.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "meshbase/store.h"
#include "planbase/mdi.h"

namespace sktest {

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

struct Box {
    double lo[3] = {1e300, 1e300, 1e300};
    double hi[3] = {-1e300, -1e300, -1e300};
};
Box BoxOf(const meshbase::Shape& s);
// Every edge is used once in each direction: the faces close a solid.
bool IsClosed(const meshbase::Shape& s);
std::vector<const meshbase::Shape*> Named(const meshbase::Part& p, const std::string& name);
// The plan corners of a slab's top face, rounded to 0.001 and sorted, to compare with a table.
using Corner = std::pair<long long, long long>;
std::vector<Corner> TopCorners(const meshbase::Shape& s);
std::vector<Corner> Corners(const std::vector<std::pair<double, double>>& xy);

class StairsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A stairs object on floor index `floorIndex`; returns its handle.
    MdiObjectHandle AddStairs(const InfoBytes& info, const std::vector<Block>& blocks);
    const meshbase::Part* Build(const InfoBytes& info, const std::vector<Block>& blocks);
    MdiObjectHandle root = 0, house = 0, floor = 0;
    std::int32_t floorIndex = 0;
};

inline constexpr const char* kTread = "階段踏み面";
inline constexpr const char* kRiser = "階段蹴込板";
inline constexpr const char* kSide = "階段手すり(側桁)";
inline constexpr const char* kFrame = "階段フレーム";
inline constexpr const char* kPanel = "階段パネル";

} // namespace sktest
