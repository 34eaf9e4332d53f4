// Entry points, the part record, stored options, materials and the preview path.
#include <array>
#include <cstring>

#include "fixture.h"
#include "md_stairs.h"
#include "meshbase/meshbase.h"
#include "stairkit/stairkit.h"
#include "tlos/dynlib.h"

using namespace sktest;

namespace {

class StairkitBase : public StairsTest {};

// The entry points return 0 even when they build nothing, so their result alone shows no refusal.
// The check that counts is the empty part list after each group of calls.
TEST_F(StairkitBase, NothingIsBuiltForOtherObjectsShapesOrTooFewRisers) {
    const MdiObjectHandle room = Mdi_CreateRoom(floor);
    std::uint8_t roomInfo[144] = {};
    // Gives the room the id 77 that the first build call asks for, so that call finds an object
    // which is not stairs. No object here has the id 12345 of the second call.
    roomInfo[0] = 77;
    Mdi_SetRoomInfo(room, roomInfo);
    EXPECT_EQ(Ski_BuildUpStairs(0, 77), 0);
    EXPECT_EQ(Ski_BuildUpStairs(0, 12345), 0);
    // Shape 6 is refused although its 14 risers would do. The next three have a known shape but
    // too few risers: a straight flight of 1, one of 0, and a landing shape whose first flight has
    // 0.
    EXPECT_EQ(Build(InfoBytes(10, 6, 2800, 900, 30), {{14, 250}}), nullptr);
    EXPECT_EQ(Build(InfoBytes(11, 0, 2800, 900, 30), {{1, 250}}), nullptr);
    EXPECT_EQ(Build(InfoBytes(12, 0, 2800, 900, 30), {{0, 250}}), nullptr);
    EXPECT_EQ(Build(InfoBytes(13, 1, 2800, 900, 30), {{0, 250}, {0, 1000}, {9, 0}}), nullptr);
    // Each turning shape with a flight of no risers or a landing kind it does not know.
    struct Bad {
        std::int32_t shape;
        std::vector<Block> blocks;
    };
    // Blocks alternate between flight and landing, and a landing's first number is its kind.
    // Shapes 2, 4 and 5 take kinds 0 to 2, so 3 is the first one refused, as 11 is for shape 3; -1
    // tests the lower end.
    const Bad bad[] = {{2, {{0, 250}, {0, 0}, {9, 250}}},
                       {2, {{5, 250}, {3, 0}, {9, 250}}},
                       {3, {{7, 250}, {0, 1000}, {0, 250}}},
                       {3, {{7, 250}, {11, 1000}, {7, 250}}},
                       {4, {{5, 250}, {0, 0}, {0, 250}, {0, 0}, {5, 250}}},
                       {4, {{5, 250}, {0, 0}, {4, 250}, {-1, 0}, {5, 250}}},
                       {5, {{5, 250}, {0, 0}, {4, 250}, {0, 0}, {0, 250}}},
                       {5, {{5, 250}, {3, 0}, {4, 250}, {0, 0}, {5, 250}}}};
    std::int32_t id = 100;
    for (const Bad& b : bad)
        EXPECT_EQ(Build(InfoBytes(id++, b.shape, 2800, 900, 30), b.blocks), nullptr) << b.shape;
    EXPECT_TRUE(meshbase::Parts().empty());

    // The preview path reads the shape from the same info record but needs no stored object, so
    // its refusal of an unknown shape is checked separately, here with -1 and no blocks.
    const InfoBytes bad14(14, -1, 2800, 900, 30);
    const auto options = PreviewRecord(Switches{}, {});
    EXPECT_EQ(Ski_GetPreviewStairs(0, bad14.b.data(), options.data()), 0);
    EXPECT_TRUE(meshbase::Parts().empty());
}

// A corrupt riser count would build for hours and exhaust memory: each flight of each shape
// builds with kMaxBlockCount risers and is refused with one more, on both paths.
TEST_F(StairkitBase, RiserCountsNoStairsReachAreRefused) {
    struct Case {
        std::int32_t shape;
        std::vector<Block> blocks;
        // Index into blocks of the flight whose count is replaced; flights sit at the even indices
        // 0, 2 and 4.
        std::size_t flight;
    };
    const std::vector<Block> landing{{5, 250}, {0, 1000}, {4, 0}};
    const std::vector<Block> turning{{5, 250}, {2, 0}, {5, 250}};
    const std::vector<Block> u{{7, 250}, {4, 100}, {7, 0}};
    const std::vector<Block> three{{5, 250}, {1, 0}, {4, 250}, {2, 0}, {5, 250}};
    // One row for each flight of each shape: one for the straight stairs, two each for shapes 1 to
    // 3 and three each for shapes 4 and 5. A new shape needs its own rows, or its limit goes
    // untested.
    const Case cases[] = {{0, {{4, 250}}, 0}, {1, landing, 0}, {1, landing, 2}, {2, turning, 0},
                          {2, turning, 2},    {3, u, 0},       {3, u, 2},       {4, three, 0},
                          {4, three, 2},      {4, three, 4},   {5, three, 0},   {5, three, 2},
                          {5, three, 4}};
    std::int32_t id = 1;
    for (const Case& c : cases) {
        for (const std::int32_t count : {stairkit::kMaxBlockCount, stairkit::kMaxBlockCount + 1}) {
            // A fresh copy for each count leaves the other flights at their small values, so a
            // refusal can only come from the flight under test.
            std::vector<Block> blocks = c.blocks;
            blocks[c.flight].count = count;
            const bool built = count <= stairkit::kMaxBlockCount;
            const InfoBytes info(id++, c.shape, 2800, 900, 30);
            EXPECT_EQ(Build(info, blocks) != nullptr, built) << c.shape << " " << c.flight;
            const InfoBytes preview(id++, c.shape, 2800, 900, 30);
            Ski_GetPreviewStairs(0, preview.b.data(), PreviewRecord(Switches{}, blocks).data());
            // The preview took the last id handed out, so it is id - 1 by now. In the first round
            // the object is built as 1, the preview as 2, and id stands at 3.
            const meshbase::Part* part = meshbase::FindPart(id - 1);
            EXPECT_EQ(part != nullptr, built) << c.shape << " " << c.flight;
            // The straight flight has a single block, so its riser faces must match the count one
            // for one. This shows that a count at the limit is built in full and not cut down.
            if (part && c.shape == 0) {
                EXPECT_EQ(Named(*part, kRiser).size(), static_cast<std::size_t>(count));
            }
        }
    }
}

// Callers that import by number depend on this order. Each address must equal that of the function
// the test itself is linked to, so swapping two exports fails here even though both names still
// resolve.
TEST_F(StairkitBase, EntryPointsAreReachableByOrdinal) {
    platform::HMODULE lib = platform::LoadLibrary("Stairkit.dll");
    ASSERT_NE(lib, nullptr) << platform::DynlibLastError();
    EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, 1),
              reinterpret_cast<void*>(&Ski_BuildUpStairs));
    EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, 2),
              reinterpret_cast<void*>(&Ski_GetPreviewStairs));
    EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, 3),
              reinterpret_cast<void*>(&Ski_GetPreviewStairsShape));
    EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, 4),
              reinterpret_cast<void*>(&Ski_GetPreviewStairsShapeNum));
    platform::FreeLibrary(lib);
}

// Both queries return 0, so the number of shapes can only be read through the pointer. Starting
// count at 0 shows that the 10 was written by the call.
TEST_F(StairkitBase, PreviewShapeQueries) {
    std::int32_t count = 0;
    EXPECT_EQ(Ski_GetPreviewStairsShapeNum(3, 4, &count), 0);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(Ski_GetPreviewStairsShape(1, 2, 3), 0);
}

TEST_F(StairkitBase, PartRecordNamesTheFloorAndPlacesTheStairs) {
    InfoBytes info(20, 0, 800, 900, 30);
    // Offsets 4 and 8 of the info record come back as ref1 and ref2, 16 and 24 as the x and y
    // position, 32 as the third rotation value and 56 as the height. Each gets a different number,
    // so two swapped fields would show.
    info.I32(4, 7);
    info.I32(8, 8);
    info.F64(16, 1000);
    info.F64(24, 2000);
    info.F64(32, 1.5);
    info.F64(56, 300);
    const meshbase::Part* part = Build(info, {{4, 250}});
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->name, "1階階段");
    EXPECT_EQ(part->owner, 501);
    EXPECT_EQ(part->ref1, 7);
    EXPECT_EQ(part->ref2, 8);
    EXPECT_DOUBLE_EQ(part->position[0], 1000);
    EXPECT_DOUBLE_EQ(part->position[1], 2000);
    EXPECT_DOUBLE_EQ(part->position[2], 300);
    EXPECT_DOUBLE_EQ(part->rotation[2], 1.5);
}

struct NameCase {
    std::int32_t floorIndex;
    std::uint8_t outdoorByte;
    const char* name;
};

// The number in the name is the floor index plus one, so index 2 gives 3階. A negative index gives
// 地下 without a number, the same for -1 and -2, and the outdoor byte puts 外 before 階段.
TEST_F(StairkitBase, PartNameFollowsFloorIndexAndOutdoorFlag) {
    const NameCase cases[] = {{0, 0, "1階階段"},
                              {2, 0, "3階階段"},
                              {-1, 0, "地下階段"},
                              {1, 1, "2階外階段"},
                              {-2, 1, "地下外階段"}};
    std::int32_t id = 30;
    for (const NameCase& c : cases) {
        std::uint8_t fi[48] = {};
        // The floor index is a 32-bit value at byte 12 of the floor record. All cases overwrite
        // the same floor, so each must be built before the next one sets its index.
        std::memcpy(fi + 12, &c.floorIndex, 4);
        Mdi_SetFloorInfo(floor, fi);
        const MdiObjectHandle stairs = AddStairs(InfoBytes(id, 0, 800, 900, 30), {{4, 250}});
        // The outdoor flag is a single byte stored under key 7 of the stairs object, apart from
        // both the info record and the options entry under key 6.
        Mdi_SetObjectData(stairs, 7, &c.outdoorByte, 1, 1);
        Ski_BuildUpStairs(0, id);
        const meshbase::Part* part = meshbase::FindPart(id++);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->name, c.name) << c.floorIndex;
    }
    // Outside any floor the number is 1.
    const MdiObjectHandle loose = Mdi_CreateStairs(house);
    const InfoBytes info(40, 0, 800, 900, 30);
    Mdi_SetStairsInfo(loose, info.b.data());
    Ski_BuildUpStairs(0, 40);
    ASSERT_NE(meshbase::FindPart(40), nullptr);
    // The floor used above still has index -2 from the last case, so the 1 in this name cannot
    // have been read from it.
    EXPECT_EQ(meshbase::FindPart(40)->name, "1階階段");
}

TEST_F(StairkitBase, StoredOptionsApplyOnlyWhenTheEntryHasItsFullSize) {
    Switches none;
    none.on.fill(false);
    const auto entry = OptionEntry(none);
    const MdiObjectHandle a = AddStairs(InfoBytes(50, 0, 800, 900, 30), {{4, 250}});
    Mdi_SetObjectData(a, 6, entry.data(), 3600, 1);
    const MdiObjectHandle b = AddStairs(InfoBytes(51, 0, 800, 900, 30), {{4, 250}});
    // Both objects store the same bytes and differ only in the declared size. One byte short is
    // enough to have the whole entry ignored, after which the defaults apply instead of the
    // cleared switches.
    Mdi_SetObjectData(b, 6, entry.data(), 3599, 1);
    Ski_BuildUpStairs(0, 50);
    Ski_BuildUpStairs(0, 51);
    // Treads only, against every member.
    EXPECT_EQ(meshbase::FindPart(50)->shapes.size(), 4u);
    // The defaults give 4 treads, 4 risers and 2 each of stringers, walls, infills and round
    // rails: 4 + 4 + 8 = 16.
    EXPECT_EQ(meshbase::FindPart(51)->shapes.size(), 16u);
}

TEST_F(StairkitBase, FacesCarryTheObjectMaterialAndTextureRepeat) {
    const MdiObjectHandle stairs = AddStairs(InfoBytes(60, 0, 800, 900, 30), {{4, 250}});
    // The pair is a material id and a texture key. The 7 is also the key the texture is registered
    // under below, which is how the treads get their repeat size.
    std::int32_t material[2] = {5, 7};
    Mdi_SetObjectMaterial(stairs, 22, material);
    std::uint8_t texture[272] = {};
    // The repeat size is two 32-bit floats at byte 256 of the texture record. Both values are
    // exact as floats, so the comparison with doubles below needs no tolerance.
    const float size[2] = {300.0f, 400.0f};
    std::memcpy(texture + 256, size, 8);
    Mdi_RegisterTexture(root, 7, texture);
    Ski_BuildUpStairs(0, 60);
    const meshbase::Part* part = meshbase::FindPart(60);
    ASSERT_NE(part, nullptr);
    for (const meshbase::Shape* s : Named(*part, kTread)) {
        EXPECT_EQ(s->materialKey, 22);
        EXPECT_EQ(s->materialId, 5);
        EXPECT_EQ(s->textureKey, 7);
        EXPECT_DOUBLE_EQ(s->repeatWidth, 300);
        EXPECT_DOUBLE_EQ(s->repeatHeight, 400);
        EXPECT_DOUBLE_EQ(s->textureAngle, 90);
        EXPECT_EQ(s->mappingKind, MBS_MAP_REPEAT);
    }
    // Only key 22 was given a material, so the risers, which look under key 24, get id -1 and do
    // not borrow the treads' material.
    for (const meshbase::Shape* s : Named(*part, kRiser)) {
        EXPECT_EQ(s->materialKey, 24);
        EXPECT_EQ(s->materialId, -1);
        EXPECT_DOUBLE_EQ(s->textureAngle, 90);
    }
    for (const meshbase::Shape* s : Named(*part, kSide))
        EXPECT_EQ(s->materialKey, 23);
}

TEST_F(StairkitBase, FrameSwitchStoresSideMembersAsFrameWithTheFrameMaterial) {
    Switches s;
    s.on[kFrameA] = true;
    auto entry = OptionEntry(s);
    entry[44] = 1; // frame material on
    const std::int32_t id = 42;
    // Byte 2456 of the entry holds the id of the frame material, which counts only while the
    // switch at byte 44 is on.
    std::memcpy(entry.data() + 2456, &id, 4);
    const MdiObjectHandle stairs = AddStairs(InfoBytes(70, 0, 800, 900, 30), {{4, 250}});
    Mdi_SetObjectData(stairs, 6, entry.data(), 3600, 1);
    Ski_BuildUpStairs(0, 70);
    const meshbase::Part* part = meshbase::FindPart(70);
    ASSERT_NE(part, nullptr);
    // Stringers, walls and infills become frame members; the round rails keep their name.
    EXPECT_EQ(Named(*part, kSide).size(), 2u);
    const auto frame = Named(*part, kFrame);
    EXPECT_EQ(frame.size(), 2u + 2u + 2u + 2u); // + frame and its mid-rail on side A
    // The custom material follows the name a face is stored under: stringers, walls and infills
    // stored as frame members must carry 42 just as the frame itself does.
    for (const meshbase::Shape* f : frame) {
        EXPECT_EQ(f->materialId, 42);
        EXPECT_EQ(f->textureKey, -1);
    }
}

TEST_F(StairkitBase, PreviewBuildsTheSameSolidsAsTheObject) {
    Switches s;
    s.on[kFrameB] = true;
    s.on[kPanelA] = true;
    s.railA = 800;
    const std::vector<Block> blocks{{6, 240}, {0, 900}, {5, 0}};
    InfoBytes info(80, 1, 2200, 800, 20, 0);
    const MdiObjectHandle stairs = AddStairs(info, blocks);
    const auto entry = OptionEntry(s);
    Mdi_SetObjectData(stairs, 6, entry.data(), 3600, 1);
    Ski_BuildUpStairs(0, 80);

    // Only the id in the first four bytes changes, so both parts come from the same dimensions and
    // can stand side by side in the part list.
    info.I32(0, 81);
    const auto preview = PreviewRecord(s, blocks);
    Ski_GetPreviewStairs(0, info.b.data(), preview.data());
    const meshbase::Part* built = meshbase::FindPart(80);
    const meshbase::Part* shown = meshbase::FindPart(81);
    ASSERT_NE(built, nullptr);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->owner, 0);
    // The loop indexes both lists with one counter, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(built->shapes.size(), shown->shapes.size());
    // Faces are compared by position and their points exactly, so both paths must add members in
    // the same order and with the same arithmetic. A reordering on one path alone fails here even
    // if the solids agree.
    for (std::size_t i = 0; i < built->shapes.size(); ++i) {
        EXPECT_EQ(built->shapes[i].name, shown->shapes[i].name);
        EXPECT_EQ(built->shapes[i].points, shown->shapes[i].points);
        EXPECT_EQ(shown->shapes[i].materialId, -1);
    }
}

// The custom frame and panel materials of the stored entry replace the object's material of
// their faces: each id and key only with its own switch, the repeat size from the entry's texture
// record when its texture switch is on and from the object's texture otherwise.
TEST_F(StairkitBase, CustomFrameAndPanelMaterialsFollowTheirSwitches) {
    // The rows give the expected results for the four switch settings. An id or key whose switch
    // is off is -1, and with the texture switch off the repeat size falls back to the 300 by 400
    // of the object's texture.
    const struct {
        bool materialOn, textureOn;
        std::int32_t frameId, frameKey, panelId, panelKey;
        double frameRepeat[2], panelRepeat[2];
    } cases[] = {
        {true, true, 42, 9, 33, 11, {123, 456}, {7, 8}},
        {true, false, 42, -1, 33, -1, {300, 400}, {300, 400}},
        {false, true, -1, 9, -1, 11, {123, 456}, {7, 8}},
        {false, false, -1, -1, -1, -1, {300, 400}, {300, 400}},
    };
    std::uint8_t texture[272] = {};
    const float objectRepeat[2] = {300.0f, 400.0f};
    std::memcpy(texture + 256, objectRepeat, 8);
    Mdi_RegisterTexture(root, 7, texture);
    std::int32_t partId = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.materialOn << c.textureOn);
        Switches s;
        // Clearing the switches first leaves out stringers, walls and infills. With the frame
        // switch on they would also be stored under the frame name and upset the count of one
        // below.
        s.on.fill(false);
        s.on[kFrameA] = s.on[kPanelA] = true;
        auto entry = OptionEntry(s);
        entry[44] = entry[46] = c.materialOn;
        entry[45] = entry[47] = c.textureOn;
        const std::int32_t ids[4] = {42, 9, 33, 11}; // frame id, key; panel id, key
        // The panel data repeats the frame layout 572 bytes further on: id and key at 2456 and
        // 3028, texture record at 2756 and 3328. Each copy of 8 bytes takes an id with its key.
        std::memcpy(entry.data() + 2456, ids, 8);
        std::memcpy(entry.data() + 3028, ids + 2, 8);
        const float frameRepeat[2] = {123.0f, 456.0f}, panelRepeat[2] = {7.0f, 8.0f};
        std::memcpy(entry.data() + 2756 + 256, frameRepeat, 8);
        std::memcpy(entry.data() + 3328 + 256, panelRepeat, 8);
        const MdiObjectHandle stairs = AddStairs(InfoBytes(partId, 0, 1600, 900, 30), {{8, 250}});
        // The object's own material for the members, which the custom one overrides.
        const std::int32_t material[2] = {5, 7};
        // The object's own id 5 must not appear in any row, not even with both switches off, where
        // -1 is expected. Its texture key 7 matters only as the source of the fallback repeat
        // size.
        Mdi_SetObjectMaterial(stairs, 23, material);
        Mdi_SetObjectData(stairs, 6, entry.data(), 3600, 1);
        Ski_BuildUpStairs(0, partId);
        const meshbase::Part* part = meshbase::FindPart(partId++);
        ASSERT_NE(part, nullptr);
        const auto frame = Named(*part, kFrame);
        const auto panels = Named(*part, kPanel);
        ASSERT_EQ(frame.size(), 1u);
        ASSERT_EQ(panels.size(), 3u);
        const struct {
            const std::vector<const meshbase::Shape*>& shapes;
            std::int32_t id, key;
            const double* repeat;
        } expected[] = {{frame, c.frameId, c.frameKey, c.frameRepeat},
                        {panels, c.panelId, c.panelKey, c.panelRepeat}};
        for (const auto& e : expected)
            for (const meshbase::Shape* f : e.shapes) {
                // The custom material changes the id and texture key but not the material key,
                // which stays at the 23 of the side members.
                EXPECT_EQ(f->materialKey, 23) << f->name;
                EXPECT_EQ(f->materialId, e.id) << f->name;
                EXPECT_EQ(f->textureKey, e.key) << f->name;
                EXPECT_DOUBLE_EQ(f->repeatWidth, e.repeat[0]) << f->name;
                EXPECT_DOUBLE_EQ(f->repeatHeight, e.repeat[1]) << f->name;
            }
    }
}

// The base object as a shape class holds it, to read back what it kept from the stored entry.
class KeptOptions : public stairkit::mdStairs {
public:
    using mdStairs::mdStairs;
    // Reads the object's own copy, so the test sees what was loaded without building a part from
    // it.
    const stairkit::CustomMaterial& Frame() const { return frameMaterial; }
    const stairkit::CustomMaterial& Panel() const { return panelMaterial; }
};

// The two material blocks of the entry stay in the object, each copied with its material switch
// and untouched otherwise; an entry of the wrong size leaves both as the constructor made them.
TEST_F(StairkitBase, MaterialBlocksOfTheEntryAreKeptByTheObject) {
    // The first four rows vary the switches at full size. The last has both material switches on
    // and is one byte short, so only its size can explain the empty blocks.
    const struct {
        bool frameOn, panelOn, textureOn;
        std::size_t size;
    } cases[] = {{true, true, false, 3600},
                 {true, false, true, 3600},
                 {false, true, true, 3600},
                 {false, false, true, 3600},
                 {true, true, false, 3599}};
    std::int32_t partId = 90;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frameOn << c.panelOn << c.textureOn << c.size);
        auto entry = OptionEntry(Switches{});
        entry[44] = c.frameOn;
        entry[45] = c.textureOn;
        entry[46] = c.panelOn;
        entry[47] = c.textureOn;
        // Each block distinct in every byte and from the bytes around it.
        for (std::size_t i = 0; i < 292; ++i) {
            // Both factors are odd, so each pattern runs through all 256 byte values before
            // repeating, and a copy shifted by one byte would differ everywhere. The two patterns
            // never agree at the same index, so swapped blocks would show too. The blocks end at
            // 2756 and 3328, where the texture records begin.
            entry[2464 + i] = static_cast<std::uint8_t>(i * 7 + 1);
            entry[3036 + i] = static_cast<std::uint8_t>(i * 11 + 3);
        }
        const InfoBytes info(partId++, 0, 800, 900, 30);
        const MdiObjectHandle stairs = AddStairs(info, {{4, 250}});
        Mdi_SetObjectData(stairs, 6, entry.data(), static_cast<std::int32_t>(c.size), 1);

        KeptOptions object(stairs, stairkit::StairsInfo::Read(info.b.data()));
        // Constructing the object does not load the entry here; this separate call does, and the
        // checks below rely on it.
        object.LoadObjectOptions(stairs);
        const bool read = c.size == 3600;
        const std::array<std::uint8_t, 292> none{};
        std::array<std::uint8_t, 292> frame{}, panel{};
        std::memcpy(frame.data(), entry.data() + 2464, 292);
        std::memcpy(panel.data(), entry.data() + 3036, 292);
        // The texture switch has no say in this: in the fourth row it is on for both, yet neither
        // block is kept.
        EXPECT_EQ(object.Frame().block, read && c.frameOn ? frame : none);
        EXPECT_EQ(object.Panel().block, read && c.panelOn ? panel : none);
        EXPECT_EQ(object.Frame().materialOn, read && c.frameOn);
        EXPECT_EQ(object.Panel().materialOn, read && c.panelOn);
    }
}

} // namespace

namespace {

class StairkitOddSizes : public StairsTest {};

// Sizes a host may well send: no rise, goings of 0, no nosing, a narrow flight. Every shape
// builds what it can and every face it stores closes a solid.
TEST_F(StairkitOddSizes, EveryStoredSolidIsClosed) {
    struct Case {
        std::int32_t shape;
        double rise, width, nosing;
        std::vector<Block> blocks;
    };
    // Most rows combine several limits. Rise is 0 in the first and sixth, nosing 0 in the second,
    // fourth and fifth, and the third has a width of 60 with a landing only 10 deep. The rows from
    // the fourth on also have winders, where short edges meet at a corner.
    const Case cases[] = {
        {0, 0, 900, 30, {{4, 250}}},
        {0, 800, 900, 0, {{4, 0}}},
        {1, 1800, 60, 30, {{5, 250}, {0, 10}, {4, 0}}},
        {2, 2000, 900, 0, {{1, 0}, {2, 0}, {1, 50}}},
        {3, 2800, 900, 0, {{1, 80}, {6, 1000}, {1, 0}}},
        {3, 0, 900, 30, {{7, 250}, {4, 100}, {7, 0}}},
        {4, 2800, 900, 2, {{1, 0}, {2, 0}, {1, 0}, {1, 0}, {1, 0}}},
        {5, 2800, 900, 30, {{2, 0}, {1, 0}, {1, 250}, {2, 0}, {1, 250}}},
    };
    std::int32_t id = 1;
    for (const Case& c : cases) {
        const meshbase::Part* part =
            Build(InfoBytes(id++, c.shape, c.rise, c.width, c.nosing), c.blocks);
        ASSERT_NE(part, nullptr) << c.shape;
        // The loop below would pass on a part without faces, so at least one tread is required
        // first.
        EXPECT_FALSE(Named(*part, kTread).empty()) << c.shape;
        for (const meshbase::Shape& s : part->shapes)
            EXPECT_TRUE(IsClosed(s)) << s.name << " shape " << c.shape;
    }
}

} // namespace
