/*
 * Sets up a small plan through the Mdi calls, writes stairs records into it, runs the builder and
 * measures the shapes that come out. SetUp must come first, because AddStairs hangs its object on
 * the floor created there. Build chains AddStairs, the builder and the part lookup; a test that
 * stores an option entry calls those steps itself, so that the entry is in place before building.
 * The measuring functions read only the shape or part they are given.
 */
#include "fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "stairkit/stairkit.h"

namespace sktest {

// Points are a flat x, y, z list, so i % 3 is the axis. A shape without points returns the
// inverted start box, lo above hi.
Box BoxOf(const meshbase::Shape& s) {
    Box b;
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        b.lo[i % 3] = std::min(b.lo[i % 3], s.points[i]);
        b.hi[i % 3] = std::max(b.hi[i % 3], s.points[i]);
    }
    return b;
}

// Sorting and dropping duplicates makes the comparison independent of vertex order and of how many
// faces share a corner; 35.5 becomes 35500.
std::vector<Corner> Corners(const std::vector<std::pair<double, double>>& xy) {
    std::vector<Corner> out;
    for (const auto& [x, y] : xy)
        out.emplace_back(std::llround(x * 1000), std::llround(y * 1000));
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<Corner> TopCorners(const meshbase::Shape& s) {
    const double top = BoxOf(s).hi[2];
    std::vector<std::pair<double, double>> xy;
    for (std::size_t i = 0; i + 2 < s.points.size(); i += 3)
        if (std::abs(s.points[i + 2] - top) < 1e-6)
            xy.emplace_back(s.points[i], s.points[i + 1]);
    return Corners(xy);
}

bool IsClosed(const meshbase::Shape& s) {
    using Key = std::tuple<long long, long long, long long>;
    // Polygons carry their own vertices, so corners are matched by position rounded to 0.001, not
    // by index.
    auto key = [&](std::size_t v) {
        return Key{std::llround(s.points[3 * v] * 1000), std::llround(s.points[3 * v + 1] * 1000),
                   std::llround(s.points[3 * v + 2] * 1000)};
    };
    std::map<std::pair<Key, Key>, int> edges;
    std::size_t start = 0;
    for (std::int32_t n : s.polygonSizes) {
        for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
            const Key a = key(start + k), b = key(start + (k + 1) % static_cast<std::size_t>(n));
            ++edges[{a, b}];
        }
        start += static_cast<std::size_t>(n);
    }
    // Without this the loop below would pass a shape that has no polygons.
    if (edges.empty())
        return false;
    for (const auto& [e, count] : edges) {
        auto back = edges.find({e.second, e.first});
        if (back == edges.end() || back->second != count)
            return false;
    }
    return true;
}

// The pointers refer into p.shapes and keep its order, which the tests rely on when they index the
// result.
std::vector<const meshbase::Shape*> Named(const meshbase::Part& p, const std::string& name) {
    std::vector<const meshbase::Shape*> out;
    for (const meshbase::Shape& s : p.shapes)
        if (s.name == name)
            out.push_back(&s);
    return out;
}

void StairsTest::SetUp() {
    meshbase::Reset();
    root = Mdi_CreateInstance();
    house = Mdi_CreateHouse(root);
    floor = Mdi_CreateFloor(house);
    std::uint8_t fi[48] = {};
    PutI32(fi, 501);
    PutI32(fi + 12, floorIndex);
    ASSERT_EQ(Mdi_SetFloorInfo(floor, fi), 0);
}

void StairsTest::TearDown() {
    Mdi_DeleteObject(root);
    meshbase::Reset();
}

MdiObjectHandle StairsTest::AddStairs(const InfoBytes& info, const std::vector<Block>& blocks) {
    const MdiObjectHandle stairs = Mdi_CreateStairs(floor);
    // EXPECT rather than ASSERT, since gtest's fatal assertions cannot be used in a function that
    // returns a value.
    EXPECT_EQ(Mdi_SetStairsInfo(stairs, info.b.data()), 0);
    if (!blocks.empty()) {
        // 24 bytes per block, with the count at 4 and the size at 8; the remaining bytes stay
        // zero.
        std::vector<std::uint8_t> raw(24 * blocks.size());
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            PutI32(raw.data() + 24 * i + 4, blocks[i].count);
            PutF64(raw.data() + 24 * i + 8, blocks[i].size);
        }
        EXPECT_GE(Mdi_SetStairsBlocks(stairs, raw.data(), static_cast<std::int32_t>(blocks.size())),
                  0);
    }
    return stairs;
}

const meshbase::Part* StairsTest::Build(const InfoBytes& info, const std::vector<Block>& blocks) {
    AddStairs(info, blocks);
    std::int32_t partId;
    std::memcpy(&partId, info.b.data(), 4);
    EXPECT_EQ(Ski_BuildUpStairs(0, partId), 0);
    return meshbase::FindPart(partId);
}

} // namespace sktest
