// The solid builders one by one: a polygon placed, swept and stored as one face record, read
// back from the polygon database.
#include "fixture.h"

#include <cmath>
#include <functional>

#include "md_stairs.h"
#include "meshbase/store.h"

namespace sktest {
namespace {

using stairkit::Poly;

class StairkitBuilders : public StairsTest {
protected:
    // The faces one call of the builder stores, on stairs of the given hand (1 unmirrored).
    std::vector<meshbase::Shape>
    Built(std::int32_t hand, const std::function<void(stairkit::mdStairs&, stairkit::Handle,
                                                      const stairkit::StairsInfo&)>& call) {
        const InfoBytes bytes(++partId, 0, 800, 900, 30, hand);
        const MdiObjectHandle object = AddStairs(bytes, {{4, 250}});
        const stairkit::StairsInfo info = stairkit::StairsInfo::Read(bytes.b.data());
        stairkit::mdStairs stairs(object, info);
        EXPECT_EQ(stairs.AddStairsParts(object, info, 0), 0);
        call(stairs, object, info);
        const meshbase::Part* part = meshbase::FindPart(partId);
        return part ? part->shapes : std::vector<meshbase::Shape>{};
    }
    std::int32_t partId = 100;
};

// A plan prism's texture angle follows its first placed edge, a quarter turn on; risers 90.
TEST_F(StairkitBuilders, PlanPrismsSnapTheTextureAngleToTheFirstEdge) {
    const struct {
        const char* what;
        Poly poly;
        std::int32_t hand, key;
        double angle;
    } cases[] = {
        {"along +x", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1, stairkit::kKeyTread, 90},
        {"along +y", {{0, 0}, {0, 100}, {-100, 100}, {-100, 0}}, 1, stairkit::kKeyTread, 180},
        {"along -y", {{0, 0}, {0, -100}, {100, -100}, {100, 0}}, 1, stairkit::kKeyTread, 180},
        {"along -x", {{0, 0}, {-100, 0}, {-100, -100}, {0, -100}}, 1, stairkit::kKeyTread, 270},
        {"along +x, mirrored",
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         2,
         stairkit::kKeyTread,
         90},
        {"a riser along -x",
         {{0, 0}, {-100, 0}, {-100, -100}, {0, -100}},
         1,
         stairkit::kKeyRiser,
         90},
    };
    for (const auto& c : cases) {
        const auto shapes = Built(c.hand, [&](stairkit::mdStairs& s, stairkit::Handle h,
                                              const stairkit::StairsInfo& info) {
            s.AddPlanPrism(h, info, c.poly, 0, 20, c.key, "slab");
        });
        ASSERT_EQ(shapes.size(), 1u) << c.what;
        EXPECT_DOUBLE_EQ(shapes[0].textureAngle, c.angle) << c.what;
        EXPECT_TRUE(IsClosed(shapes[0])) << c.what;
    }
}

// Up to 30 vertices make a member, 31 none.
TEST_F(StairkitBuilders, ThirtyVerticesAtMost) {
    for (const auto& [n, made] : {std::pair{30, 1u}, std::pair{31, 0u}}) {
        Poly ring;
        for (int i = 0; i < n; ++i)
            ring.push_back({100 * std::cos(2 * M_PI * i / n), 100 * std::sin(2 * M_PI * i / n)});
        const auto shapes = Built(
            1, [&](stairkit::mdStairs& s, stairkit::Handle h, const stairkit::StairsInfo& info) {
                s.AddPlanPrism(h, info, ring, 0, 20, stairkit::kKeyTread, "disc");
            });
        EXPECT_EQ(shapes.size(), made) << n;
    }
}

// A result polygon's edges take the bits of its flag byte in order; a byte has eight, so the
// edges from the ninth on are never flagged.
TEST(StairkitEdgeFlags, EightEdgesCarryAFlag) {
    const struct {
        std::uint8_t bits;
        std::size_t vertices;
        std::vector<std::uint8_t> flags;
    } cases[] = {
        {0xFF, 10, {1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
        {0x05, 3, {1, 0, 1}},
        {0x80, 8, {0, 0, 0, 0, 0, 0, 0, 1}},
        {0x00, 4, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stairkit::EdgeFlagsOf(c.bits, c.vertices), c.flags) << int(c.bits);
}

// Bars are swept at least 1 long; a rising bar's direction is divided by that length.
TEST_F(StairkitBuilders, BarsSweepAtLeastOneUnit) {
    const Poly square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const struct {
        const char* what;
        std::function<void(stairkit::mdStairs&, stairkit::Handle, const stairkit::StairsInfo&)>
            call;
        double extent[3];
    } cases[] = {
        {"AddBarY of length 0",
         [&](auto& s, auto h, const auto& info) { s.AddBarY(h, info, square, 0, 0, 0, 23, "bar"); },
         {10, 1, 10}},
        {"AddBarX of length 0",
         [&](auto& s, auto h, const auto& info) { s.AddBarX(h, info, square, 0, 0, 0, 23, "bar"); },
         {1, 10, 10}},
        {"AddRisingBarY, run 0 and rise 0.5",
         [&](auto& s, auto h, const auto& info) {
             s.AddRisingBarY(h, info, square, 0, 0, 0, 0.5, 23, "bar");
         },
         {10, 0, 10.5}},
        {"AddRisingBarY, run 0.3 and rise 0.4: divided by 1, not by 0.5",
         [&](auto& s, auto h, const auto& info) {
             s.AddRisingBarY(h, info, square, 0, 0, 0.3, 0.4, 23, "bar");
         },
         {10, 0.3, 10.4}},
        {"AddRisingBarY, run 300 and rise 400",
         [&](auto& s, auto h, const auto& info) {
             s.AddRisingBarY(h, info, square, 0, 0, 300, 400, 23, "bar");
         },
         {10, 300, 410}},
    };
    for (const auto& c : cases) {
        const auto shapes = Built(1, c.call);
        ASSERT_EQ(shapes.size(), 1u) << c.what;
        const Box b = BoxOf(shapes[0]);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(b.hi[k] - b.lo[k], c.extent[k], 1e-9) << c.what << " axis " << k;
        EXPECT_DOUBLE_EQ(shapes[0].textureAngle, 0) << c.what;
    }
}

} // namespace
} // namespace sktest
