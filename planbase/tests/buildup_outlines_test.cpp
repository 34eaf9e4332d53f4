// Outlines, room placement and unions, and the data entries the build-up leaves in the polygon
// database.
#include "plan_fixture.h"

#include "meshbase/store.h"
#include "planbase/buildup/data_entries.h"
#include "planbase/buildup/outlines.h"
#include "planbase/objects.h"

using namespace planbase;
using namespace planbase::buildup;

namespace {
// Gives each test an empty mesh store, a root instance and one node-parts object below it. The
// store outlives a single test, so it is reset on both sides; otherwise part 77 from one test
// could turn up in another.
class BuildupOutlines : public PlanTest {
protected:
    void SetUp() override {
        // The base fixture comes first, because the objects below are created on top of what it
        // prepares. TearDown runs in the opposite order.
        PlanTest::SetUp();
        meshbase::Reset();
        root = Mdi_CreateInstance();
        node = Mdi_CreateObject(root, MDI_KIND_NODE_PARTS);
    }
    void TearDown() override {
        meshbase::Reset();
        PlanTest::TearDown();
    }
    // Writes the outline and type straight into the stored room, so an outline may be empty or
    // have fewer than four points. The other info fields keep what Mdi_CreateRoom gave them.
    MdiObjectHandle AddRoom(MdiObjectHandle parent, std::vector<MDPoint2> outline, int type) {
        const MdiObjectHandle h = Mdi_CreateRoom(parent);
        MDRoom* room = GetObjectTable().FindAs<MDRoom>(h);
        room->outline = std::move(outline);
        room->info.roomType = type;
        return h;
    }
    MdiObjectHandle root = 0, node = 0;
};
} // namespace

TEST_F(BuildupOutlines, OutlinesAndPlacement) {
    const MdiObjectHandle room =
        AddRoom(node, {{500, 0}, {900, 0}, {900, 800}, {100, 800}, {100, 300}, {500, 300}}, 4);
    std::vector<MDPoint2> pts{{1, 1}};
    // Each failure has its own code: -2 without a list, -4 for an object that has no outline, such
    // as a house, and -3 for a handle that is not found. The list keeps its one point when the
    // house is refused.
    EXPECT_EQ(GetObjectOutline(room, nullptr), -2);
    EXPECT_EQ(GetObjectOutline(Mdi_CreateHouse(root), &pts), -4);
    EXPECT_EQ(pts.size(), 1u);
    EXPECT_EQ(GetObjectOutline(0x00FFFFF0, &pts), -3);
    EXPECT_EQ(GetObjectOutline(room, &pts), 6);
    // Unlike GetObjectOutline, this call takes a null list and just reports the count.
    EXPECT_EQ(GetRoomOutline(room, nullptr), 6);
    MDPlacement pl;
    ASSERT_EQ(GetRoomPlacement(room, &pl), 1);
    // x = 100 comes from the left side of the L and y = 0 from its bottom edge, which starts at x
    // = 500. Taking one lowest corner would give (500, 0).
    EXPECT_DOUBLE_EQ(pl.px, 100); // the smallest x and y need not share a vertex
    EXPECT_DOUBLE_EQ(pl.py, 0);
    // For an object that is not a room the placement is still written: px falls from 100 back to
    // 0, so a caller that ignores the result does not keep the previous room's position.
    EXPECT_EQ(GetRoomPlacement(root, &pl), 0);
    EXPECT_DOUBLE_EQ(pl.px, 0);
    EXPECT_EQ(GetRoomPlacement(room, nullptr), -1);
    MDPoint2 two[10];
    const MDRoom* r = GetObjectTable().FindAs<MDRoom>(room);
    EXPECT_EQ(CopyShapePoints(two, *r, 10), 6);
    // The limit cuts the copy short, and the result is the number of points written, not the six
    // available. A negative limit copies nothing, and the null target is then harmless.
    EXPECT_EQ(CopyShapePoints(two, *r, 2), 2);
    EXPECT_EQ(CopyShapePoints(nullptr, *r, -1), 0);
    RoomInfo info;
    ASSERT_TRUE(ReadRoomInfo(room, &info));
    EXPECT_EQ(info.roomType, 4);
    EXPECT_FALSE(ReadRoomInfo(root, &info));

    // Without a source the records become zero bytes; no count, or one record onto itself,
    // leaves them alone.
    RoomInfo copies[2];
    // The 7 is a marker that shows whether the calls below touched the records.
    copies[0].roomType = copies[1].roomType = 7;
    EXPECT_EQ(CopyRoomInfo(copies, &info, 0), copies);
    EXPECT_EQ(copies[0].roomType, 7);
    // With source and target the same, both records keep their values.
    EXPECT_EQ(CopyRoomInfo(copies, copies, 2), copies);
    EXPECT_EQ(copies[1].roomType, 7);
    // The records are filled with zeros, not with the defaults of a new RoomInfo. The target is
    // also the return value, which is why a null target gives null back.
    EXPECT_EQ(CopyRoomInfo(copies, nullptr, 2), copies);
    for (const RoomInfo& c : copies) {
        EXPECT_EQ(c.nwid, 0);
        EXPECT_EQ(c.roomType, 0);
    }
    EXPECT_EQ(CopyRoomInfo(nullptr, &info, 1), nullptr);
}

TEST_F(BuildupOutlines, UnionsSelectRoomsByType) {
    AddRoom(node, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 4);
    AddRoom(node, {{100, 0}, {200, 0}, {200, 100}, {100, 100}}, 6);
    AddRoom(Mdi_CreateObject(root, MDI_KIND_NODE_PARTS), {{0, 500}, {50, 500}, {50, 550}}, 2);
    AddRoom(root, {{900, 900}, {950, 900}, {950, 950}}, 4); // not under a node-parts object
    MDPolygonSet set;
    // With the last argument false the type list is ignored, so three rooms from two node-parts
    // objects are united. With it true and no types listed, no room matches and the result is 0.
    EXPECT_EQ(UnionRoomShapes(root, &set, nullptr, 0, false), 3);
    EXPECT_EQ(UnionRoomShapes(root, &set, nullptr, 0, true), 0);
    const std::int32_t kitchen[] = {6};
    // A missing set and a negative type count are errors, -1, as opposed to the 0 of a valid call
    // that matches nothing.
    EXPECT_EQ(UnionRoomShapes(root, nullptr, kitchen, 1, true), -1);
    EXPECT_EQ(UnionRoomShapes(root, &set, kitchen, -1, true), -1);
    std::vector<MDSegment2> edges;
    const std::int32_t twoRooms[] = {4, 6};
    // The result counts rooms, not edges. The type 4 room directly under the root is left out here
    // as well; it would have made three.
    ASSERT_EQ(GetUnionRoomEdges(root, &edges, twoRooms, 2, true), 2);
    // The touching rooms become one rectangle.
    EXPECT_EQ(edges.size(), 4u);
}

TEST_F(BuildupOutlines, DataEntriesGoWithShapesAndParts) {
    MbsPartsRecord part{};
    part.partId = 77;
    part.name = "p";
    // The part has to exist before a shape can be added to it, and the shape before data entries
    // can be attached to that shape.
    ASSERT_EQ(Mbs_AddParts(&part), 0);
    const double pts[] = {0, 0, 0, 1, 0, 0, 1, 1, 0};
    const std::int32_t sizes[] = {3};
    MbsShapeRecord shape{};
    shape.name = "s";
    shape.vertexCount = 3;
    shape.points = pts;
    shape.polygonCount = 1;
    shape.polygonSizes = sizes;
    const std::int32_t index = Mbs_AddShape(77, &shape);
    ASSERT_GE(index, 0);

    ASSERT_TRUE(AddShapeOwnerEntry(77, index, -1, 16, 0));
    // Openings: a marked hole, a marked fitting (no hole Info) and an unmarked hole.
    const MdiObjectHandle fitting = Mdi_CreateFitting(root);
    Bytes fittingInfo(MDI_SIZE_FITTING_INFO);
    fittingInfo.SetI32(0, 4242);
    Mdi_SetFittingInfo(fitting, fittingInfo.data());
    const MdiObjectHandle hole = Mdi_CreateHole(root);
    Bytes holeInfo(MDI_SIZE_HOLE_INFO);
    // The hole refers to its fitting by the handle at byte 56, and the fitting's first field holds
    // 4242. An opening entry for the hole has to follow that link to find the number.
    holeInfo.SetI32(56, static_cast<std::int32_t>(fitting));
    Mdi_SetHoleInfo(hole, holeInfo.data());
    // The top bit is the mark and the low bits carry the value 3. The third opening below has the
    // same 3 without the mark and is dropped.
    const std::int32_t marked = static_cast<std::int32_t>(0x80000003u);
    ASSERT_TRUE(AddShapeOpeningsEntry(77, index, 9, 1234, 6, 0, {0, -1, 0},
                                      {{hole, marked}, {fitting, marked}, {hole, 3}}));
    // A wall without openings still gets an entry, just the 56-byte head with a count of 0.
    ASSERT_TRUE(AddShapeOpeningsEntry(77, index, 0, -1, -1, 0, {1, 0, 0}, {}));
    // Part 78 was not added, so there is no shape to attach the entry to.
    EXPECT_FALSE(AddShapeOwnerEntry(78, 0, -1, 16, 0));

    const auto& entries = meshbase::FindPart(77)->shapes[0].dataEntries;
    ASSERT_EQ(entries.size(), 3u);
    // The value is copied out because the bytes of a packed entry need not be aligned for its
    // type. Offsets are not checked here, so the size assertions have to come first.
    auto i32 = [](const std::vector<std::uint8_t>& b, std::size_t off) {
        std::int32_t v;
        std::memcpy(&v, &b[off], 4);
        return v;
    };
    auto f64 = [](const std::vector<std::uint8_t>& b, std::size_t off) {
        double v;
        std::memcpy(&v, &b[off], 8);
        return v;
    };
    EXPECT_EQ(entries[0].key, 300);
    ASSERT_EQ(entries[0].data.size(), 24u);
    // Six 32-bit values, the first of which repeats the entry's own size.
    EXPECT_EQ(std::vector<std::int32_t>({i32(entries[0].data, 0), i32(entries[0].data, 4),
                                         i32(entries[0].data, 8), i32(entries[0].data, 12),
                                         i32(entries[0].data, 16), i32(entries[0].data, 20)}),
              (std::vector<std::int32_t>{24, 0, -1, 16, 0, 0}));
    const auto& wall = entries[1].data;
    EXPECT_EQ(entries[1].key, 301);
    // A head of 56 bytes and 8 bytes for each of the two marked openings. The size stored at byte
    // 0 covers the head alone.
    ASSERT_EQ(wall.size(), 56u + 16u);
    EXPECT_EQ(i32(wall, 0), 56);
    EXPECT_EQ(i32(wall, 4), 9);
    // The middle component of the vector {0, -1, 0} that was passed in.
    EXPECT_DOUBLE_EQ(f64(wall, 24), -1.0);
    EXPECT_EQ(i32(wall, 40), 1234);
    EXPECT_EQ(i32(wall, 44), 6);
    EXPECT_EQ(i32(wall, 48), 2);
    EXPECT_EQ(i32(wall, 56), marked);
    EXPECT_EQ(i32(wall, 60), 4242);
    // The second opening is the fitting itself. It has no hole info that could lead to a number,
    // so -1 is stored.
    EXPECT_EQ(i32(wall, 68), -1);
    EXPECT_EQ(entries[2].data.size(), 56u);
    EXPECT_EQ(i32(entries[2].data, 48), 0);

    // Object entries below 0x70000000 go with the part, the empty one too.
    const MdiObjectHandle room = AddRoom(node, {}, 0);
    const std::uint8_t byte = 7;
    // The keys probe the range 0 to kPartDataKeyLast from both sides: 5 and 0x6FFFFFFF are copied,
    // 0x70000000 and -4 are not.
    for (std::int32_t key : {5, 0x6FFFFFFF, 0x70000000, -4})
        Mdi_SetObjectData(room, key, &byte, 1, 1);
    Mdi_CreateObjectDataEntry(room, 12);
    // Two of the four keys plus the entry 12, which has no bytes, make three. They arrive in the
    // order they were added, not sorted: 0x6FFFFFFF stands before 12.
    EXPECT_EQ(CopyObjectDataEntries(77, room, 0, kPartDataKeyLast), 3);
    const auto& partEntries = meshbase::FindPart(77)->dataEntries;
    ASSERT_EQ(partEntries.size(), 3u);
    EXPECT_EQ(partEntries[1].key, 0x6FFFFFFF);
    EXPECT_TRUE(partEntries[2].data.empty());
}
