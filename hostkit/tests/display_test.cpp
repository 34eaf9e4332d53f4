// Display attribute bits: the masked edit, the plain set over a tree, and the wall pass that
// marks walls facing the camera together with the parts they list as related.
#include "hostkit_fixture.h"

#include <cstring>

namespace {

constexpr int32_t kBit24 = 0x01000000;

int32_t Option(int32_t model, int32_t shape) {
    int32_t w = 0;
    Kxi_GetShapeOption(model, shape, &w);
    return w;
}

// A wall shape: block 300 with kind a and second code, block 301 with the normal, kind b and
// the related object ids.
int32_t Wall(int32_t model, KxVec3 at, double nx, double ny, int32_t a, int32_t code, int32_t b,
             std::vector<int32_t> related = {}) {
    const int32_t s = Kxi_CreateShape(model, KX_SHAPE_BOX);
    KxVec3 rot{0, 0, 0}, size{1000, 100, 2400};
    Kxi_SetShapeOffset(model, s, &at, &rot, &size);
    Bytes info;
    info.i32(0).i32(0).i32(a).i32(code).i32(0).i32(0);
    Kxi_SetShapeExtendBlockData(model, s, 300, info.b.data(), (int32_t)info.b.size(), 0);
    Bytes wall;
    wall.i32(56).zeros(12).f64(nx).f64(ny).f64(0).zeros(4).i32(b).i32((int32_t)related.size()).zeros(4);
    for (int32_t id : related)
        wall.i32(0).i32(id);
    Kxi_SetShapeExtendBlockData(model, s, 301, wall.b.data(), (int32_t)wall.b.size(), 0);
    return s;
}

} // namespace

class DisplayAttributes : public HostkitEngine {};

TEST_F(DisplayAttributes, MaskedEditsAndTreeSetsTouchOnlyTheirBits) {
    const int32_t part = Kxi_CreateChildParts(0), model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    const int32_t s = Kxi_CreateShape(model, KX_SHAPE_BOX);
    Kxi_SetShapeOption(model, s, 0x03000005);
    // Mode 3 clears bit 24 and keeps bit 25 and the low bits.
    EXPECT_EQ(HK(SetShapeAttributes)(part, -1, kBit24, 3, (int32_t)0xFF000000, 0), 1);
    EXPECT_EQ(Option(model, s), 0x02000005);
    EXPECT_EQ(HK(SetShapeAttributes)(part, -1, kBit24, 1, 0, 0), 1); // mask 0: no change
    EXPECT_EQ(Option(model, s), 0x02000005);
    EXPECT_EQ(HK(SetShapeAttributes)(part, 1, kBit24, 1, -1, 0), 0); // index = count
    EXPECT_EQ(HK(SetShapeAttributes)(-1, -1, kBit24, 1, -1, 0), 0);

    const int32_t child = Kxi_CreateChildParts(part), childModel = Kxi_CreateModel();
    Kxi_AddModel(child, childModel);
    Kxi_CreateShape(childModel, KX_SHAPE_BOX);
    EXPECT_EQ(HK(SetDispAttrToShapes)(part, kBit24 | 0xFF, 1, 1), 0);
    EXPECT_EQ(Option(model, s), 0x03000005);   // the low byte stays
    EXPECT_EQ(Option(childModel, 0), kBit24);  // descendants included
    HK(SetDispAttrToShapes)(part, kBit24, 0, 0);
    EXPECT_EQ(Option(model, s), 0x02000005);
    EXPECT_EQ(Option(childModel, 0), kBit24);  // not recursive
    EXPECT_EQ(HK(SetShapeAttributes)(part, 5, kBit24, 2, kBit24, 1), 1); // children only
}

TEST_F(DisplayAttributes, TheWallPassMarksByFacingKindAndRelatedParts) {
    // Camera at y = -10 m looking along +y: walls whose normal points to -y face it.
    KxVec3 eye{0, -10000, 1000}, dir{0, 1, 0};
    ASSERT_EQ(Kxi_SetView(0, 0, &eye, &dir, 60, 0, 10000, nullptr), 0);
    const int32_t walls = Kxi_CreateChildParts(0), model = Kxi_CreateModel();
    Kxi_AddModel(walls, model);
    const int32_t door = Kxi_CreateChildParts(0), doorModel = Kxi_CreateModel();
    Kxi_AddModel(door, doorModel);
    Kxi_CreateShape(doorModel, KX_SHAPE_BOX);
    int32_t id = 0x3001;
    Kxi_SetPartsExtendBlockDataEx(door, 302, &id, 4);

    struct Case {
        const char* what;
        double ny;
        int32_t a, code, b;
        int32_t facing, all, none; // expected bit 24 after flags 0x10001, 255, 0x10000
    } cases[] = {
        {"front wall facing the camera", -1, 20, 0, 0, 1, 1, 0},
        {"front wall turned away", 1, 20, 0, 0, 0, 1, 0}, // marked by its kind under 255
        {"other wall kind faces by the reversed normal", 1, 0, 0, 21, 1, 1, 0},
        {"excluded by code 12", -1, 20, 12, 0, 0, 0, 0},
        {"both kinds 21: not a wall", -1, 21, 0, 21, 0, 1, 0},
    };
    std::vector<int32_t> shapes;
    for (size_t i = 0; i < std::size(cases); ++i)
        shapes.push_back(Wall(model, {(float)i * 1500, 0, 0}, 0, cases[i].ny, cases[i].a,
                              cases[i].code, cases[i].b, i == 0 ? std::vector<int32_t>{id} : std::vector<int32_t>{}));
    for (int32_t flags : {0x10001, 255, 0x10000}) {
        EXPECT_EQ(HK(SetDispAttrToWalls)(0, -1, kBit24, flags), 0);
        for (size_t i = 0; i < std::size(cases); ++i) {
            const int32_t want = flags == 0x10001 ? cases[i].facing
                                 : flags == 255   ? cases[i].all
                                                  : cases[i].none;
            EXPECT_EQ((Option(model, shapes[i]) & kBit24) != 0, want != 0)
                << cases[i].what << " flags " << std::hex << flags;
        }
    }
    // The door follows the wall that lists it: marked with the facing pass, cleared without.
    HK(SetDispAttrToWalls)(0, -1, kBit24, 0x10001);
    EXPECT_EQ(Option(doorModel, 0) & kBit24, kBit24);
    HK(SetDispAttrToWalls)(0, -1, kBit24, 0x10000);
    EXPECT_EQ(Option(doorModel, 0) & kBit24, 0);
    EXPECT_EQ(HK(SetDispAttrToWalls)(0, -1, kBit24, 0), 0);

    uint8_t rec[24];
    EXPECT_EQ(HK(HKIT_GetVidiviShapeInfo)(model, shapes[3], rec), 24);
    int32_t code;
    std::memcpy(&code, rec + 12, 4);
    EXPECT_EQ(code, 12);
    EXPECT_EQ(HK(HKIT_GetVidiviShapeInfo)(doorModel, 0, rec), 0);
}

TEST_F(DisplayAttributes, AParallelViewJudgesEveryWallByItsDirectionAlone) {
    // A wall off to the camera's left whose normal turns mostly along +x and a little along +y:
    // seen from the eye it faces the camera; along the parallel view's direction it does not.
    KxVec3 eye{0, -10000, 1000}, dir{0, 1, 0};
    ASSERT_EQ(Kxi_SetView(0, 0, &eye, &dir, 60, 0, 10000, nullptr), 0);
    const int32_t walls = Kxi_CreateChildParts(0), model = Kxi_CreateModel();
    Kxi_AddModel(walls, model);
    const int32_t s = Wall(model, {-5000, 0, 0}, 1, 0.2, 20, 0, 0);
    struct Case {
        int32_t projection;
        bool marked;
    } cases[] = {{0, true}, {1, false}};
    for (const Case& c : cases) {
        Kxi_SetProjectionMode(0, 0, c.projection);
        HK(SetDispAttrToWalls)(0, -1, kBit24, 0x10001);
        EXPECT_EQ((Option(model, s) & kBit24) != 0, c.marked) << "projection " << c.projection;
    }
}

TEST_F(DisplayAttributes, AWallInAPartPlacedAwayIsJudgedWhereItStands) {
    // A front wall whose normal turns mostly along +x and a little along +y faces the camera when
    // its centre lies left of x = -2000 (N . (C - E) = Cx + 2000 here). Its part stands 4000 to
    // the left and the wall 1000 right inside it: its centre is at -3000, so it faces the camera;
    // judged at its place inside the part (1000) it would be turned away.
    KxVec3 eye{0, -10000, 1000}, dir{0, 1, 0};
    ASSERT_EQ(Kxi_SetView(0, 0, &eye, &dir, 60, 0, 10000, nullptr), 0);
    Kxi_SetProjectionMode(0, 0, 0);
    const int32_t placed = Kxi_CreateChildParts(0), model = Kxi_CreateModel();
    KxVec3 pos{-4000, 0, 0}, rot{0, 0, 0}, size{1, 1, 1};
    ASSERT_EQ(Kxi_SetPartsOffset(placed, &pos, &rot, &size), 0);
    Kxi_AddModel(placed, model);
    const int32_t s = Wall(model, {1000, 0, 0}, 1, 0.2, 20, 0, 0);
    HK(SetDispAttrToWalls)(0, -1, kBit24, 0x10001);
    EXPECT_EQ(Option(model, s) & kBit24, kBit24);
}
