// Outlines and element lists through the exports.
#include "plan_fixture.h"

namespace {

// Two int32 fields, four doubles and two more int32 fields take 8 + 32 + 8 = 48 bytes with no
// padding, so an array of these can go straight to the wall setters and be filled by the getters.
struct Segment {
    int32_t type, materialKey;
    double lowerLimit, extent, height, base;
    int32_t segmentClass, host;
};
static_assert(sizeof(Segment) == 48, "the host's own 48-byte segment record");

// Every record gets material key 5, zero limits and the same marker in host, so a test varies only
// what the class and stacking rules depend on.
Segment Seg(int32_t type, double height, double base, int32_t cls) {
    return Segment{type, 5, 0.0, 0.0, height, base, cls, 0x5A5A5A5A};
}

} // namespace

TEST_F(PlanTest, OutlineSettersAndGetters) {
    MdiObjectHandle root = Mdi_CreateInstance();
    MdiObjectHandle site = Mdi_CreateSite(root);
    // The outline exports share one signature pair, so a single loop can check them all. The roof
    // appears twice because its shape and its walls have separate setters.
    struct Case {
        const char* name;
        MdiObjectHandle object;
        int32_t (*set)(MdiObjectHandle, const void*, int32_t);
        int32_t (*get)(MdiObjectHandle, void*);
    };
    const Case cases[] = {
        {"site", site, Mdi_SetSiteShape, Mdi_GetSiteShape},
        {"region", Mdi_CreateSiteRegion(site), Mdi_SetSiteRegionShape, Mdi_GetSiteRegionShape},
        {"room", Mdi_CreateRoom(root), Mdi_SetRoomShape, Mdi_GetRoomShape},
        {"coved", Mdi_CreateCovedCeiling(root), Mdi_SetCovedCeilingShape, Mdi_GetCovedCeilingShape},
        {"slope", Mdi_CreateSlopeCeiling(root), Mdi_SetSlopeCeilingShape, Mdi_GetSlopeCeilingShape},
        {"roof", Mdi_CreateRoof(root), Mdi_SetRoofShape, Mdi_GetRoofShape},
        {"roof walls", Mdi_CreateRoof(root), Mdi_SetRoofWall, Mdi_GetRoofWall},
    };
    // Five x, y pairs: the counts passed below are points, not doubles. The last point lies inside
    // the rectangle, so the round trip shows that points come back exactly as given.
    const double square[] = {0, 0, 4000, 0, 4000, 3000, 0, 3000, 2000, 1500};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.set(c.object, square, 5), 5);
        EXPECT_EQ(c.get(c.object, nullptr), 5) << "a null buffer asks for the count";
        double back[10] = {};
        EXPECT_EQ(c.get(c.object, back), 5);
        EXPECT_EQ(std::memcmp(back, square, sizeof square), 0);
        EXPECT_EQ(c.set(c.object, nullptr, 5), 0) << "a null pointer empties the outline";
        EXPECT_EQ(c.get(c.object, nullptr), 0);
        // The outline is already empty here, so this checks only that a zero count is accepted
        // with a valid pointer and returns 0 rather than an error.
        EXPECT_EQ(c.set(c.object, square, 0), 0);
        // The root is a live object of a kind none of these setters accepts, so the answer is a
        // kind error and not a handle error.
        EXPECT_EQ(c.set(root, square, 4), MDI_E_KIND);
        EXPECT_EQ(c.get(0x02FFFFFFu, back), MDI_E_HANDLE);
    }
}

TEST_F(PlanTest, ExteriorWallSegmentsDeriveClassesAndStackOnTheMainTop) {
    MdiObjectHandle floor = Mdi_CreateFloor(Mdi_CreateHouse(Mdi_CreateInstance()));
    MdiObjectHandle wall = Mdi_CreateExternalWall(floor);
    // Class 0 asks the setter to derive one. The last two segments bring classes 2 and 1, which
    // have to survive the call.
    const Segment in[] = {Seg(0, 2400, 0, 0), Seg(8, 3000, 0, 0), Seg(5, 900, 100, 0),
                          Seg(2, 1000, 0, 2), Seg(8, 3500, 50, 1)};
    ASSERT_EQ(Mdi_SetExternalWalls(wall, in, 5), 5);
    // The getter takes no capacity, so the buffer must have room for every stored segment.
    Segment out[5];
    ASSERT_EQ(Mdi_GetExternalWalls(wall, out), 5);
    EXPECT_EQ(out[0].segmentClass, 1);
    EXPECT_EQ(out[1].segmentClass, 2);
    EXPECT_EQ(out[2].segmentClass, 2);
    EXPECT_EQ(out[3].segmentClass, 2) << "a given class is kept";
    EXPECT_EQ(out[4].segmentClass, 1);
    // The main top is the top of the last full segment of the whole list: 3500 + 50.
    EXPECT_DOUBLE_EQ(out[1].base, 3550.0);
    // The given height is reduced by the new base and is not clamped: 3000 - 3550 gives -550.
    EXPECT_DOUBLE_EQ(out[1].height, 3000.0 - 3550.0);
    EXPECT_DOUBLE_EQ(out[4].base, 50.0) << "a stacked part with its own base stays";
    EXPECT_EQ(out[0].host, 0x5A5A5A5A) << "unread bytes are stored with the rest";

    // With only one main segment the main top is 2400 + 0. The second segment moves up to base
    // 2400 and keeps its top at 3000, which leaves a height of 600.
    const Segment pair[] = {Seg(0, 2400, 0, 0), Seg(8, 3000, 0, 0)};
    ASSERT_EQ(Mdi_SetExternalWalls(wall, pair, 2), 2);
    ASSERT_EQ(Mdi_GetExternalWalls(wall, out), 2);
    EXPECT_EQ(out[0].segmentClass, 1);
    EXPECT_EQ(out[1].segmentClass, 2);
    EXPECT_DOUBLE_EQ(out[1].base, 2400.0);
    EXPECT_DOUBLE_EQ(out[1].height, 600.0);

    EXPECT_EQ(Mdi_SetExternalWalls(0x05000077u, pair, 0), MDI_E_ARGUMENT)
        << "the count is checked before the handle";
    // The floor is a live object of the wrong kind. Neither refused call touches the stored pair,
    // as the count of 2 on the next line shows.
    EXPECT_EQ(Mdi_SetExternalWalls(floor, pair, 2), MDI_E_KIND);
    EXPECT_EQ(Mdi_GetExternalWalls(wall, nullptr), 2);
    // A null pointer with a positive count empties the list. A zero count cannot be used for that,
    // since it is an argument error here.
    EXPECT_EQ(Mdi_SetExternalWalls(wall, nullptr, 3), 0);
    EXPECT_EQ(Mdi_GetExternalWalls(wall, nullptr), 0);
}

// The same two segments go through both setters to show the differences from exterior walls: rooms
// derive classes but leave the bases alone, while expansion walls derive nothing.
TEST_F(PlanTest, RoomAndExpansionWallsFollowTheirOwnRules) {
    MdiObjectHandle root = Mdi_CreateInstance();
    MdiObjectHandle room = Mdi_CreateRoom(root);
    const Segment pair[] = {Seg(0, 2400, 0, 0), Seg(8, 3000, 0, 0)};
    ASSERT_EQ(Mdi_SetRoomWall(room, pair, 2), 2);
    Segment out[2];
    Mdi_GetRoomWall(room, out);
    EXPECT_EQ(out[1].segmentClass, 2);
    EXPECT_DOUBLE_EQ(out[1].base, 0.0) << "rooms do not stack";
    EXPECT_EQ(Mdi_SetRoomWall(room, pair, 0), MDI_E_ARGUMENT);
    EXPECT_EQ(Mdi_GetRoomWall(room, nullptr), 2) << "the old walls are kept";

    MdiObjectHandle expansion = Mdi_CreateExpansionWall(root);
    ASSERT_EQ(Mdi_SetExpansionWalls(expansion, pair, 2), 2);
    Mdi_GetExpansionWalls(expansion, out);
    EXPECT_EQ(out[0].segmentClass, 0) << "stored as given";
    // Expansion walls reverse the exterior wall convention: null with a positive count is refused
    // and keeps the old list, and null with count 0 empties it.
    EXPECT_EQ(Mdi_SetExpansionWalls(expansion, nullptr, 2), MDI_E_STORE);
    EXPECT_EQ(Mdi_GetExpansionWalls(expansion, nullptr), 2);
    EXPECT_EQ(Mdi_SetExpansionWalls(expansion, nullptr, 0), 0);
    EXPECT_EQ(Mdi_GetExpansionWalls(expansion, nullptr), 0);
}

TEST_F(PlanTest, HoleOutlinesMirrorTheFrontOntoTheBack) {
    // A hole may be created without a parent, so no plan is needed here.
    MdiObjectHandle hole = Mdi_CreateHole(0);
    const double front[] = {0.2, 0, 0.5, 1, 0.8, 0};
    EXPECT_EQ(Mdi_SetHoleShape(hole, front, 3), 3);
    double back[6];
    // The last argument picks the outline: 1 is the front and 2 is the back. Setting the front
    // alone has already filled the back with three points.
    EXPECT_EQ(Mdi_GetHoleShape2(hole, back, 2), 3);
    // Expected back: x becomes 1 - x and y stays, so 0.2 turns into 0.8, 0.5 is unchanged and 0.8
    // turns into 0.2.
    const double mirrored[] = {0.8, 0, 0.5, 1, 0.2, 0};
    // In binary doubles 1 - 0.8 is not exactly 0.2, so the back is compared with a small
    // tolerance, while the front, stored as given, is compared byte for byte.
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(back[i], mirrored[i]) << i;
    double got[6];
    EXPECT_EQ(Mdi_GetHoleShape(hole, got), 3);
    EXPECT_EQ(std::memcmp(got, front, sizeof front), 0);

    const double other[] = {0, 0, 1, 1};
    EXPECT_EQ(Mdi_SetHoleShape2(hole, other, 2, 2), 2);
    EXPECT_EQ(Mdi_GetHoleShape2(hole, nullptr, 1), 3) << "type 2 leaves the front alone";
    // Type 0 addresses both outlines when setting, so this one call empties front and back. The
    // getter refuses type 0.
    EXPECT_EQ(Mdi_SetHoleShape2(hole, nullptr, 0, 0), 0);
    EXPECT_EQ(Mdi_GetHoleShape2(hole, nullptr, 1), 0);
    EXPECT_EQ(Mdi_GetHoleShape2(hole, nullptr, 2), 0);
    EXPECT_EQ(Mdi_SetHoleShape2(hole, front, 3, 3), MDI_E_ARGUMENT);
    EXPECT_EQ(Mdi_GetHoleShape2(hole, got, 0), MDI_E_ARGUMENT);
    EXPECT_EQ(Mdi_GetHoleShape2(0x0A0000FFu, got, 7), MDI_E_HANDLE) << "handle before type";
}

TEST_F(PlanTest, StairsBlocksRoofFlagsAndCovedLevels) {
    MdiObjectHandle root = Mdi_CreateInstance();
    MdiObjectHandle stairs = Mdi_CreateStairs(root);
    // Blocks are handled as 24 raw bytes each and coved levels as 32, so the counts 3 and 2 stand
    // for 72 and 64 bytes.
    Bytes blocks = Bytes::Pattern(3 * 24, 11);
    EXPECT_EQ(Mdi_SetStairsBlocks(stairs, blocks.data(), 3), 3);
    Bytes back(3 * 24);
    EXPECT_EQ(Mdi_GetStairsBlocks(stairs, back.data()), 3);
    EXPECT_EQ(back.b, blocks.b);
    // Null with a positive count is refused and the three blocks stay. Only null with count 0
    // clears them.
    EXPECT_EQ(Mdi_SetStairsBlocks(stairs, nullptr, 1), MDI_E_STORE);
    EXPECT_EQ(Mdi_GetStairsBlocks(stairs, nullptr), 3);
    EXPECT_EQ(Mdi_SetStairsBlocks(stairs, nullptr, 0), 0);
    EXPECT_EQ(Mdi_GetStairsBlocks(stairs, nullptr), 0);
    EXPECT_EQ(Mdi_GetStairsBlocks(root, nullptr), MDI_E_KIND);

    MdiObjectHandle roof = Mdi_CreateRoof(root);
    const int32_t flags[] = {1, -2, 3};
    EXPECT_EQ(Mdi_SetRoofEdgeFlags(roof, flags, 3), 3);
    int32_t fb[3] = {};
    EXPECT_EQ(Mdi_GetRoofEdgeFlags(roof, fb), 3);
    EXPECT_EQ(std::vector<int32_t>(fb, fb + 3), (std::vector<int32_t>{1, -2, 3}));
    EXPECT_EQ(Mdi_SetRoofEdgeFlags(roof, nullptr, 2), MDI_E_STORE);

    MdiObjectHandle coved = Mdi_CreateCovedCeiling(root);
    Bytes levels = Bytes::Pattern(2 * 32, 5);
    EXPECT_EQ(Mdi_SetCovedCeilingLevels(coved, levels.data(), 2), 2);
    Bytes lb(64);
    EXPECT_EQ(Mdi_GetCovedCeilingLevels(coved, lb.data()), 2);
    EXPECT_EQ(lb.b, levels.b);
    // Coved levels differ from stairs blocks: null with a positive count is accepted and returns
    // 0, and a negative count has its own size error.
    EXPECT_EQ(Mdi_SetCovedCeilingLevels(coved, nullptr, 2), 0);
    EXPECT_EQ(Mdi_SetCovedCeilingLevels(coved, levels.data(), -1), MDI_E_SIZE);
}

TEST_F(PlanTest, ObjectShapesAndTheDormerFamily) {
    MdiObjectHandle room = Mdi_CreateRoom(Mdi_CreateInstance());
    const double v[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1};
    // Two parts of 3 and 4 vertices make 7 vertices, or 21 doubles in v. The second call passes
    // one part, so its normals take 3 * 3 = 9 doubles.
    const int32_t counts[] = {3, 4};
    // The return value is the index of the new shape within its object, so the first call gives 0
    // and the second gives 1.
    EXPECT_EQ(Mdi_AddObjectShape(room, 9, v, nullptr, nullptr, counts, 2), 0);
    EXPECT_EQ(Mdi_AddObjectShape(room, 9, v, v, nullptr, counts, 1), 1);
    const auto& shapes = planbase::GetObjectTable().Find(room)->shapes;
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].vertexTotal, 7);
    EXPECT_EQ(shapes[0].vertices.size(), 21u);
    EXPECT_TRUE(shapes[0].normals.empty());
    EXPECT_EQ(shapes[1].normals.size(), 9u);
    EXPECT_EQ(shapes[1].materialKey, 9);

    EXPECT_EQ(Mdi_AddObjectShape(0x06000055u, 0, nullptr, nullptr, nullptr, counts, 1),
              MDI_E_ARGUMENT)
        << "argument checks come before the handle";
    EXPECT_EQ(Mdi_AddObjectShape(room, 0, v, nullptr, nullptr, counts, 0), MDI_E_ARGUMENT);
    EXPECT_EQ(Mdi_AddObjectShape(0x06000055u, 0, v, nullptr, nullptr, counts, 1), MDI_E_HANDLE);
    const int32_t bad[] = {-3};
    EXPECT_EQ(Mdi_AddObjectShape(room, 0, v, nullptr, nullptr, bad, 1), MDI_E_ARGUMENT);

    double buf[4];
    // Each dormer export gives the same code, whether it gets handle 0 with a null record or a
    // live room with a buffer.
    EXPECT_EQ(Mdi_SetDormerInfo(0, nullptr, 0), MDI_E_DORMER);
    EXPECT_EQ(Mdi_GetDormerInfo(room, buf), MDI_E_DORMER);
    EXPECT_EQ(Mdi_SetDormerShape(room, buf, 2), MDI_E_DORMER);
    EXPECT_EQ(Mdi_GetDormerShape(room, buf), MDI_E_DORMER);
    EXPECT_EQ(Mdi_SetDormerRoofEdge(room, buf, 1), MDI_E_DORMER);
    EXPECT_EQ(Mdi_GetDormerRoofEdge(room, buf), MDI_E_DORMER);
    EXPECT_EQ(Mdi_SetDormerWallEdge(room, buf, 1), MDI_E_DORMER);
    EXPECT_EQ(Mdi_GetDormerWallEdge(room, buf), MDI_E_DORMER);
}
