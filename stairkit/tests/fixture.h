// A floor plan with one stairs object, its records (record_bytes.h), and measurements of what the
// builder left in the polygon database.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "meshbase/store.h"
#include "planbase/mdi.h"
#include "record_bytes.h"

namespace sktest {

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
