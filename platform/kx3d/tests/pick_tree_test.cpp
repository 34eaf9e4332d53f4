// The picking trees against a walk over every triangle: the same hits in the same order, on a
// table of rays that run along shared edges, through transparent shapes, into nested, turned and
// shared parts, and after the scene changes under the trees.
#include "kx3d_fixture.h"

#include "../src/views.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>

// The bytes the program holds from malloc and new, from the address sanitizer's allocator.
extern "C" size_t __sanitizer_get_current_allocated_bytes();

namespace {

std::string Describe(const std::vector<kx::RayHit>& hits) {
    std::ostringstream o;
    o.precision(17);
    for (const kx::RayHit& h : hits)
        o << h.part << '/' << h.model << '/' << h.shape << '/' << h.group << '/' << h.poly << '/'
          << h.child << " at " << h.dist << '\n';
    return o.str();
}

struct Ray {
    kx::Vec3 o, d;
};

class PickTree : public Engine {
protected:
    int32_t left = -1, right = -1, group = -1, sphereModel = -1, linked = -1, glass = -1,
            behindGlass = -1, hiddenPart = -1, offPart = -1;

    void SetUp() override {
        Engine::SetUp();
        BoxPart(0, {20000, 20000, 100}, {0, 0, -100});
        // Two boxes meeting along x = 500: rays down that plane meet both tops at once.
        left = BoxPart(0, {1000, 1000, 1000});
        right = BoxPart(0, {1000, 1000, 1000}, {1000, 0, 0});
        // One more on the left, walked after the box it meets: along x = -500 the later box's
        // hit is its first triangle and the earlier box's its second.
        BoxPart(0, {1000, 1000, 1000}, {-1000, 0, 0});
        // A turned, scaled group two levels deep with a sphere, a cylinder and a box.
        group = Kxi_CreateChildParts(0);
        KxVec3 gp{-3000, 2000, 200}, gr{30, 0, 45}, gs{1.5f, 1, 0.5f};
        Kxi_SetPartsOffset(group, &gp, &gr, &gs);
        int32_t inner = PartWithModel(group, &sphereModel);
        KxVec3 zero{0, 0, 0}, big{1200, 1200, 1200};
        int32_t s = Kxi_CreateShape(sphereModel, KX_SHAPE_SPHERE);
        float a = 90, b = -90, c = 0, d = 360;
        Kxi_SetSphereParameter(sphereModel, s, 8, 16, &a, &b, &c, &d, 1);
        Kxi_SetShapeOffset(sphereModel, s, &zero, &zero, &big);
        int32_t cyl = Kxi_CreateShape(sphereModel, KX_SHAPE_CYLINDER);
        KxVec3 cp{600, 0, 0}, cr{0, 90, 0}, cs{400, 400, 1500};
        Kxi_SetShapeOffset(sphereModel, cyl, &cp, &cr, &cs);
        int32_t deep = BoxPart(inner, {500, 700, 300}, {0, 900, 0});
        KxVec3 dp{0, 0, 300}, dr{0, 15, 60}, ds{1, 1, 1};
        Kxi_SetPartsOffset(deep, &dp, &dr, &ds);
        // The group again, sharing its models.
        linked = Kxi_CopyParts(group, 1);
        KxVec3 lp{-3000, -2500, 200};
        Kxi_SetPartsOffset(linked, &lp, &gr, &gs);
        // A see-through box in front of a plain one.
        glass = BoxPart(0, {800, 100, 800}, {3000, 0, 0});
        behindGlass = BoxPart(0, {800, 100, 800}, {3000, 600, 0});
        int32_t color = Kxi_CreateColor();
        KxColorInfo info;
        std::memset(&info, 0, sizeof info);
        info.diffuse[0] = info.diffuse[1] = info.diffuse[2] = 0.8f;
        info.opacity = 0.3f;
        Kxi_SetColor(color, &info, "glass");
        Kxi_SetPartsColor(glass, color);
        // Neither is hit.
        hiddenPart = BoxPart(0, {3000, 3000, 3000}, {0, -6000, 0});
        Kxi_HideParts(hiddenPart);
        offPart = BoxPart(0, {3000, 3000, 3000}, {6000, -6000, 0});
        Kxi_SetPartsDisp(offPart, 0);
    }

    // Rays along shared edges and face diagonals, axis-aligned and slanted, from outside and
    // from inside shapes, and a spread of random ones over the scene.
    static std::vector<Ray> Rays() {
        std::vector<Ray> rays = {
            {{500, 0, 5000}, {0, 0, -1}},       // down the plane where the two boxes meet
            {{500, 500, 5000}, {0, 0, -1}},     // down their shared corner edge
            {{-500, 250, 5000}, {0, 0, -1}},    // down the plane the first meets the third in
            {{0, 0, 5000}, {0, 0, -1}},         // down a top face's diagonal
            {{250, 250, 5000}, {0, 0, -1}},     // along the diagonal, off centre
            {{-2000, 0, 1000}, {1, 0, 0}},      // along the boxes' shared top edge
            {{-2000, 0, 500}, {1, 0, 0}},       // through both, face to face
            {{-2000, -500, 500}, {1, 0, 0}},    // grazing the front faces
            {{3000, -3000, 400}, {0, 1, 0}},    // through the glass into the box behind
            {{3100, -3000, 300}, {0, 1, 0.01}}, // the same, slanted
            {{0, 0, 500}, {1, 0, 0}},           // from inside a box
            {{-3000, 2000, -2000}, {0, 0, 1}},  // up into the group from below the floor
            {{-8000, 0, 400}, {1, 0.05, 0}},    // across the group and its shared copy
            {{0, -6000, 5000}, {0, 0, -1}},     // onto the hidden part: the floor only
            {{6000, -6000, 5000}, {0, 0, -1}},  // onto the switched-off part: the floor only
            {{1e6, 1e6, 1e6}, {-1, -1, -1}},    // from far off, through the middle
        };
        std::mt19937 rng(22);
        std::uniform_real_distribution<double> at(-9000, 9000), z(-500, 4000), dir(-1, 1);
        for (int i = 0; i < 250; ++i) {
            kx::Vec3 o{at(rng), at(rng) * 0.6, z(rng)};
            kx::Vec3 d{dir(rng), dir(rng), dir(rng)};
            if (i % 5 == 0) // aimed at a shape's centre
                d = kx::Vec3{i % 2 ? -3000.0 : 3000.0, i % 3 ? 2000.0 : 300.0, 400} - o;
            if (i % 7 == 0) // axis-aligned
                d = kx::Vec3{i % 3 == 0 ? 1.0 : 0.0, i % 3 == 1 ? -1.0 : 0.0,
                             i % 3 == 2 ? -1.0 : 0.0};
            rays.push_back({o, d});
        }
        return rays;
    }

    // Every ray (or the first `count`) under every level and skip the picks use: the trees list
    // what the walk over every triangle lists, and the nearest hit is that list's first. Returns
    // the hits seen.
    size_t ExpectTreesMatch(const char* state, size_t count = SIZE_MAX) {
        SCOPED_TRACE(state);
        struct Cast {
            int32_t level;
            kx::RaySkip skip;
        } casts[] = {{0, {}},       {group, {}},          {0, {left, -1, -1}},
                     {0, {group, -1, -1}}, {0, {-1, sphereModel, 0}}, {0, {0, -1, -1}}};
        size_t seen = 0;
        int i = 0;
        std::vector<Ray> rays = Rays();
        rays.resize(std::min(count, rays.size()));
        for (const Ray& r : rays) {
            for (const Cast& c : casts) {
                SCOPED_TRACE(testing::Message() << "ray " << i << " level " << c.level
                                                << " skip " << c.skip.part << '/' << c.skip.model
                                                << '/' << c.skip.shape);
                std::vector<kx::RayHit> tree, every;
                kx::CastRay(c.level, r.o, r.d, c.skip, tree);
                kx::CastRayEveryTriangle(c.level, r.o, r.d, c.skip, every);
                EXPECT_EQ(Describe(tree), Describe(every));
                kx::RayHit nearest;
                bool found = kx::NearestHit(c.level, r.o, r.d, c.skip, nearest);
                EXPECT_EQ(found, !every.empty());
                if (found && !every.empty()) {
                    EXPECT_EQ(Describe({nearest}), Describe({every[0]}));
                    // A limit at the nearest distance leaves it out; just beyond, it is found.
                    EXPECT_FALSE(kx::NearestHit(c.level, r.o, r.d, c.skip, nearest, every[0].dist));
                    EXPECT_TRUE(kx::NearestHit(c.level, r.o, r.d, c.skip, nearest,
                                               every[0].dist * (1 + 1e-9) + 1e-6));
                }
                seen += every.size();
            }
            ++i;
        }
        return seen;
    }

    // Six spheres of 36,000 triangles in a row beyond the other shapes: their models.
    std::vector<int32_t> FineSpheres() {
        std::vector<int32_t> fine;
        float a = 90, b = -90, c = 0, d = 360;
        for (int i = 0; i < 6; ++i) {
            int32_t model = -1;
            PartWithModel(0, &model);
            const int32_t s = Kxi_CreateShape(model, KX_SHAPE_SPHERE);
            Kxi_SetSphereParameter(model, s, 96, 192, &a, &b, &c, &d, 1);
            KxVec3 pos{-7500.0f + 3000 * i, 7000, 800}, rot{0, 0, 0}, size{2000, 2000, 2000};
            Kxi_SetShapeOffset(model, s, &pos, &rot, &size);
            fine.push_back(model);
        }
        return fine;
    }

    static size_t Ties(const kx::Vec3& o, const kx::Vec3& d) {
        std::vector<kx::RayHit> hits;
        kx::CastRayEveryTriangle(0, o, d, {}, hits);
        size_t ties = 0;
        for (size_t i = 1; i < hits.size(); ++i)
            ties += hits[i].dist == hits[i - 1].dist;
        return ties;
    }
};

TEST_F(PickTree, TreesListTheHitsOfEveryTriangleInTheSameOrder) {
    EXPECT_GT(ExpectTreesMatch("as built"), 1000u);
    // The table means what it says: shared edges give hits at equal distances, the glass is hit
    // and so is the box behind it, and hidden or switched-off parts are not.
    EXPECT_GE(Ties({500, 0, 5000}, {0, 0, -1}), 1u);
    EXPECT_GE(Ties({0, 0, 5000}, {0, 0, -1}), 1u);
    EXPECT_GE(Ties({-500, 250, 5000}, {0, 0, -1}), 1u);
    std::vector<kx::RayHit> hits;
    kx::CastRay(0, {3050, -3000, 600}, {0, 1, 0}, {}, hits); // off both faces' diagonals
    ASSERT_GE(hits.size(), 4u);
    EXPECT_EQ(hits[0].part, glass);
    EXPECT_EQ(hits[2].part, behindGlass);
    for (kx::Vec3 o : {kx::Vec3{0, -6000, 5000}, kx::Vec3{6000, -6000, 5000}}) {
        hits.clear();
        kx::CastRay(0, o, {0, 0, -1}, {}, hits);
        ASSERT_EQ(hits.size(), 2u); // the floor's top and bottom
        EXPECT_NE(hits[0].part, hiddenPart);
        EXPECT_NE(hits[0].part, offPart);
    }
}

TEST_F(PickTree, TreesFollowTheSceneAsItChanges) {
    ExpectTreesMatch("as built");
    KxVec3 p{200, 300, 50}, r{0, 0, 10}, s{1, 1, 2};
    Kxi_BeginRecord(0, "move");
    Kxi_SetPartsOffset(left, &p, &r, &s);
    Kxi_EndRecord();
    ExpectTreesMatch("a box moved");
    float a = 90, b = -90, c = 0, d = 360;
    Kxi_SetSphereParameter(sphereModel, 0, 12, 24, &a, &b, &c, &d, 1);
    ExpectTreesMatch("the shared sphere tessellated again");
    Kxi_Undo(1);
    ExpectTreesMatch("the move undone");
    Kxi_DeleteParts(right);
    Kxi_SetPartsDisp(offPart, 1);
    ExpectTreesMatch("a box deleted, another switched on");
}

// A model of many shapes and of large ones has its trees made side by side on threads when it
// is first picked in, and again when its large shapes are tessellated anew; shared and hidden
// shapes among them. The picks still list what the walk over every triangle lists.
TEST_F(PickTree, TreesMadeAllAtOnceListTheSameHits) {
    const std::vector<int32_t> fine = FineSpheres();
    float a = 90, b = -90, c = 0, d = 360;
    for (int i = 0; i < 240; ++i)
        BoxPart(i % 3 ? 0 : hiddenPart, {300, 300, 300},
                {-8000.0f + 600 * (i % 30), -7500.0f + 400 * (i / 30), 150});
    Kxi_CopyParts(Kxi_GetChildPartsIndex(0, Kxi_GetChildPartsNum(0) - 1), 1);
    auto expectSame = [&](const char* state) {
        SCOPED_TRACE(state);
        size_t seen = 0;
        std::mt19937 rng(5);
        std::uniform_real_distribution<double> x(-9000, 9000), y(-8000, 8000);
        for (int i = 0; i < 120; ++i) {
            const kx::Vec3 o{x(rng), y(rng), 6000}, dir{0.3 * (i % 3 - 1), 0.2, -1};
            std::vector<kx::RayHit> tree, every;
            kx::CastRay(0, o, dir, {}, tree);
            kx::CastRayEveryTriangle(0, o, dir, {}, every);
            ASSERT_EQ(Describe(tree), Describe(every)) << "ray " << i;
            seen += every.size();
        }
        EXPECT_GT(seen, 200u);
    };
    expectSame("first picked in");
    for (int32_t model : fine)
        Kxi_SetSphereParameter(model, 0, 80, 160, &a, &b, &c, &d, 1);
    expectSame("the large shapes tessellated again");
}

// A model too large to wait for its trees is cast into shape by shape, triangle by triangle,
// while helper threads make them: the table of casts (levels, skipped branches and shapes,
// nearest hits and their limits) lists the same hits then and once the trees are in use.
TEST_F(PickTree, CastsWhileTheTreesAreMadeListTheSameHits) {
    const std::vector<int32_t> fine = FineSpheres();
    std::vector<kx::RayHit> hits, every;
    const kx::Vec3 o{-4400, 7100, 6000}, down{0, 0, -1};
    kx::CastRay(0, o, down, {}, hits);
    EXPECT_TRUE(kx::PickTreesBeingMade());
    kx::CastRayEveryTriangle(0, o, down, {}, every);
    ASSERT_EQ(Describe(hits), Describe(every));
    ASSERT_GE(hits.size(), 4u); // in and out of the second sphere, the floor's top and bottom
    EXPECT_GT(ExpectTreesMatch("while the trees are made", 40), 200u);
    kx::AwaitPickTrees();
    EXPECT_FALSE(kx::PickTreesBeingMade());
    ExpectTreesMatch("once they are made", 40);
    // Tessellated again, the spheres want new trees; a box moved meanwhile.
    float a = 90, b = -90, c = 0, d = 360;
    for (int32_t model : fine)
        Kxi_SetSphereParameter(model, 0, 80, 160, &a, &b, &c, &d, 1);
    hits.clear();
    kx::CastRay(0, o, down, {}, hits);
    EXPECT_TRUE(kx::PickTreesBeingMade());
    KxVec3 p{200, 300, 50}, r{0, 0, 10}, s{1, 1, 2};
    Kxi_SetPartsOffset(left, &p, &r, &s);
    ExpectTreesMatch("made again, a box moved", 40);
    kx::AwaitPickTrees();
    ExpectTreesMatch("made again and in use", 40);
}

// Rays along rows of boxes list hundreds of hits, which the trees find in an order of their
// own: boxes that touch give pairs of equal distances, the rows run both ways and slant across
// one another. The list is still the walk's, in its order.
TEST_F(PickTree, LongHitListsComeInTheOrderOfTheWalk) {
    for (int i = 0; i < 3 * 90; ++i) // the middle row's boxes touch, the others stand apart
        BoxPart(0, {400, 400, 400},
                {(i / 90 == 1 ? 400.0f : 700.0f) * float(i % 90) - 30000, 12000.0f + 500 * (i / 90),
                 200});
    // Along the rows' middles and below them, and slanting across all three.
    const Ray rays[] = {{{-40000, 12500, 400}, {1, 0, 0}},       {{40000, 12500, 400}, {-1, 0, 0}},
                        {{-40000, 12000, 300}, {1, 0, 0}},       {{40000, 13000, 500}, {-1, 0, 0}},
                        {{-40000, 11800, 400}, {1, 0.0003, 0}}, {{40000, 13200, 450}, {-1, -0.0002, 0}}};
    for (const Ray& r : rays) {
        std::vector<kx::RayHit> tree, every;
        kx::CastRay(0, r.o, r.d, {}, tree);
        kx::CastRayEveryTriangle(0, r.o, r.d, {}, every);
        EXPECT_GE(every.size(), 100u);
        EXPECT_EQ(Describe(tree), Describe(every)) << r.o.x << ',' << r.o.y;
    }
    EXPECT_GE(Ties({-40000, 12500, 400}, {1, 0, 0}), 80u);
}

// The trees of tessellations that are gone are let go: large shapes tessellated again and
// again, picked into each time, hold about the trees of what they now are, not the trees of
// every tessellation they had.
TEST_F(PickTree, TheTreesOfTessellationsThatAreGoneAreLetGo) {
    const std::vector<int32_t> fine = FineSpheres();
    const kx::Vec3 o{-4400, 7100, 6000}, down{0, 0, -1};
    auto pickedIn = [&] {
        std::vector<kx::RayHit> hits;
        kx::CastRay(0, o, down, {}, hits);
        kx::AwaitPickTrees();
        return hits.size();
    };
    const size_t before = __sanitizer_get_current_allocated_bytes();
    ASSERT_GE(pickedIn(), 4u);
    const size_t trees = __sanitizer_get_current_allocated_bytes() - before;
    float a = 90, b = -90, c = 0, d = 360;
    for (int round = 0; round < 8; ++round) {
        for (int32_t model : fine)
            Kxi_SetSphereParameter(model, 0, 96 - round % 2, 192 - 2 * (round % 2), &a, &b, &c,
                                   &d, 1);
        ASSERT_GE(pickedIn(), 4u) << "round " << round;
    }
    const size_t held = __sanitizer_get_current_allocated_bytes() - before;
    EXPECT_LT(2 * held, 5 * trees) << trees << " bytes of trees first, " << held << " after";
}

TEST_F(PickTree, TheHitListOfSelectCyclesThroughTheSameHits) {
    for (const Ray& r : Rays()) {
        KxVec3 o{(float)r.o.x, (float)r.o.y, (float)r.o.z},
            d{(float)r.d.x, (float)r.d.y, (float)r.d.z};
        // The reference in the precision the interface carries.
        std::vector<kx::RayHit> every;
        kx::CastRayEveryTriangle(0, {o.x, o.y, o.z}, {d.x, d.y, d.z}, {}, every);
        int32_t part, model, shape, x, y, z, parent;
        float dist;
        int32_t rc = Kxi_Select(0, &o, &d, 0, &part, &model, &shape, &x, &y, &z, &dist);
        ASSERT_EQ(rc == 0, !every.empty());
        ASSERT_EQ(Kxi_SelectNum(), (int32_t)every.size());
        for (const kx::RayHit& h : every) {
            ASSERT_EQ(Kxi_NextSelectionParentDist(&part, &model, &shape, &x, &y, &z, &parent,
                                                  &dist),
                      0);
            EXPECT_EQ(part, h.part);
            EXPECT_EQ(model, h.model);
            EXPECT_EQ(shape, h.shape);
            EXPECT_EQ(x, h.group);
            EXPECT_EQ(y, h.poly);
            EXPECT_EQ(parent, h.child);
            EXPECT_EQ(dist, (float)h.dist);
        }
        EXPECT_LT(Kxi_NextSelectionParentDist(&part, &model, &shape, &x, &y, &z, &parent, &dist),
                  0);
    }
}

} // namespace
