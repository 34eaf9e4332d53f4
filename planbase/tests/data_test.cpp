// Data entries, material slots, part names, root registries and the lookups built on them.
#include <string>

#include "plan_fixture.h"
#include "planbase/naming.h"
#include "planbase/object_queries.h"

using namespace planbase;

namespace {

std::vector<int32_t> Keys(int32_t (*e)(MdiObjectHandle, int32_t*, int32_t*), MdiObjectHandle h) {
    std::vector<int32_t> keys;
    int32_t key = 0, cursor = 0;
    while (e(h, &key, &cursor) == 0)
        keys.push_back(key);
    EXPECT_EQ(e(h, &key, &cursor), MDI_E_END);
    return keys;
}

std::string PartName(MdiObjectHandle h, int32_t key) {
    const int32_t n = Mdi_GetObjectPartName(h, key, nullptr);
    if (n < 0)
        return "<" + std::to_string(n) + ">";
    std::string s(static_cast<std::size_t>(n) + 1, '\x7f');
    EXPECT_EQ(Mdi_GetObjectPartName(h, key, s.data()), n);
    EXPECT_EQ(s[static_cast<std::size_t>(n)], '\0');
    s.resize(static_cast<std::size_t>(n));
    return s;
}

} // namespace

TEST_F(PlanTest, DataEntriesKeepCreationOrderAndSizes) {
    MdiObjectHandle app = Mdi_CreateObject(Mdi_CreateInstance(), MDI_KIND_APP_OBJECT);
    const char data[] = "abcd";
    EXPECT_EQ(Mdi_SetObjectData(app, 5, data, 4, 0), MDI_E_ENTRY);
    EXPECT_EQ(Mdi_SetObjectData(app, 5, data, 4, 1), 0);
    EXPECT_EQ(Mdi_GetObjectData(app, 5, nullptr), 4);
    char buf[8] = {};
    EXPECT_EQ(Mdi_GetObjectData(app, 5, buf), 4);
    EXPECT_EQ(std::string(buf, 4), "abcd");
    EXPECT_EQ(Mdi_SetObjectData(app, 5, data, -1, 1), MDI_E_SIZE);
    EXPECT_EQ(Mdi_SetObjectData(app, 5, nullptr, 3, 1), MDI_E_ENTRY);
    EXPECT_EQ(Mdi_GetObjectData(app, 5, nullptr), 4) << "failures change nothing";
    EXPECT_EQ(Mdi_SetObjectData(app, 5, nullptr, 0, 0), 0);
    EXPECT_EQ(Mdi_GetObjectData(app, 5, nullptr), 0);

    EXPECT_EQ(Mdi_CreateObjectDataEntry(app, 9), 0);
    EXPECT_EQ(Mdi_CreateObjectDataEntry(app, 9), MDI_E_EXISTS);
    EXPECT_EQ(Mdi_CreateObjectDataEntry(app, -4), 0);
    EXPECT_EQ(Mdi_SetObjectData(app, 5, data, 2, 0), 0) << "a key set again keeps its place";
    EXPECT_EQ(Keys(Mdi_EnumObjectDataEntry, app), (std::vector<int32_t>{5, 9, -4}));
    EXPECT_EQ(Mdi_DeleteObjectDataEntry(app, 5), 0);
    EXPECT_EQ(Mdi_DeleteObjectDataEntry(app, 5), MDI_E_ENTRY);
    EXPECT_EQ(Keys(Mdi_EnumObjectDataEntry, app), (std::vector<int32_t>{9, -4}));
    EXPECT_EQ(Mdi_GetObjectData(app, 5, buf), MDI_E_ENTRY);

    int32_t key = 0, cursor = 0;
    EXPECT_EQ(Mdi_EnumObjectDataEntry(0x12000077u, nullptr, &cursor), MDI_E_ARGUMENT);
    EXPECT_EQ(Mdi_EnumObjectDataEntry(0x12000077u, &key, nullptr), MDI_E_ARGUMENT);
    EXPECT_EQ(Mdi_EnumObjectDataEntry(0x12000077u, &key, &cursor), MDI_E_HANDLE);
    EXPECT_EQ(Mdi_SetObjectData(0x12000077u, 1, data, -1, 1), MDI_E_HANDLE);
}

TEST_F(PlanTest, MaterialSlotsAndRootRegistries) {
    MdiObjectHandle root = Mdi_CreateInstance();
    MdiObjectHandle floor = Mdi_CreateFloor(Mdi_CreateHouse(root));
    const int32_t mat[2] = {-1, 77};
    EXPECT_EQ(Mdi_SetObjectMaterial(floor, 16, mat), 0);
    EXPECT_EQ(Mdi_SetObjectMaterial(floor, 3, mat), 0);
    EXPECT_EQ(Mdi_SetObjectMaterial(floor, 16, mat), 0);
    EXPECT_EQ(Mdi_SetObjectMaterial(floor, 4, nullptr), MDI_E_ARGUMENT);
    EXPECT_EQ(Keys(Mdi_EnumObjectMaterials, floor), (std::vector<int32_t>{16, 3}));
    int32_t got[2] = {};
    EXPECT_EQ(Mdi_GetObjectMaterial(floor, 3, got), 0);
    EXPECT_EQ(got[1], 77);
    EXPECT_EQ(Mdi_GetObjectMaterial(floor, 4, got), MDI_E_ENTRY);

    Bytes tex = Bytes::Pattern(272, 1);
    EXPECT_EQ(Mdi_RegisterTexture(floor, 77, tex.data()), MDI_E_KIND);
    EXPECT_EQ(Mdi_RegisterTexture(0x01000066u, 77, tex.data()), MDI_E_HANDLE);
    EXPECT_EQ(Mdi_RegisterTexture(root, 77, nullptr), MDI_E_ENTRY);
    EXPECT_EQ(Mdi_RegisterTexture(root, 77, tex.data()), 0);
    EXPECT_EQ(Mdi_GetTexture(root, 77, nullptr), 0);
    EXPECT_EQ(Mdi_GetTexture(root, 78, nullptr), MDI_E_ENTRY);
    Bytes back(272);
    EXPECT_EQ(Mdi_GetTexture(root, 77, back.data()), 0);
    EXPECT_EQ(back.b, tex.b);

    Bytes color = Bytes::Pattern(292, 2);
    EXPECT_EQ(Mdi_RegisterColor(root, 3, color.data()), 0);
    EXPECT_EQ(Mdi_RegisterColor(root, 1, color.data()), 0);
    EXPECT_EQ(Keys(Mdi_EnumColors, root), (std::vector<int32_t>{3, 1}));
    Bytes cb(292);
    EXPECT_EQ(Mdi_GetColor(root, 1, cb.data()), 0);
    EXPECT_EQ(cb.b, color.b);
    EXPECT_EQ(Mdi_UnregisterColor(root, 3), 0);
    EXPECT_EQ(Mdi_UnregisterColor(root, 3), MDI_E_ENTRY);
    EXPECT_EQ(Keys(Mdi_EnumColors, root), (std::vector<int32_t>{1}));
    EXPECT_EQ(Mdi_UnregisterTexture(root, 77), 0);
    EXPECT_EQ(Keys(Mdi_EnumTextures, root), std::vector<int32_t>{});
    int32_t k, c = 0;
    EXPECT_EQ(Mdi_EnumTextures(floor, &k, &c), MDI_E_KIND);
    EXPECT_EQ(Mdi_EnumTextures(floor, nullptr, &c), MDI_E_ARGUMENT);

    EXPECT_EQ(Mdi_RegisterRoomName(root, -1, "x"), MDI_E_STORE);
    EXPECT_EQ(Mdi_RegisterRoomName(root, -2, "納戸2"), 0);
    EXPECT_EQ(Mdi_RegisterRoomName(floor, 4, "x"), MDI_E_KIND);
}

TEST_F(PlanTest, PartNamesOfAnExteriorWall) {
    MdiObjectHandle floor = Mdi_CreateFloor(Mdi_CreateHouse(Mdi_CreateInstance()));
    MdiObjectHandle wall = Mdi_CreateExternalWall(floor);
    EXPECT_EQ(Keys(Mdi_EnumObjectPartName, wall), (std::vector<int32_t>{3, 4, 5, 6}));
    EXPECT_EQ(PartName(wall, 5), "外壁バルコニー");
    EXPECT_EQ(Mdi_GetObjectPartName(wall, 5, nullptr), 21) << "UTF-8 byte length";
    EXPECT_EQ(PartName(wall, 4), "外壁上部");

    EXPECT_EQ(Mdi_SetObjectPartName(wall, 4, nullptr), 0);
    EXPECT_EQ(Mdi_GetObjectPartName(wall, 4, nullptr), MDI_E_ENTRY);
    EXPECT_EQ(Mdi_SetObjectPartName(wall, 40, nullptr), 0) << "removing an absent key";
    EXPECT_EQ(Mdi_SetObjectPartName(wall, -1, "x"), MDI_E_ENTRY);
    EXPECT_EQ(Mdi_SetObjectPartName(wall, 1, "敷地"), 0);
    EXPECT_EQ(Mdi_SetObjectPartName(wall, 1, "土"), 0);
    EXPECT_EQ(PartName(wall, 1), "土");
    EXPECT_EQ(Keys(Mdi_EnumObjectPartName, wall), (std::vector<int32_t>{1, 3, 5, 6}));

    // Without its own name for key 4 a face takes the ancestors', then the default.
    EXPECT_EQ(GetSurfacePartName(wall, 4, 0), "壁");
    Mdi_SetObjectPartName(floor, 4, "二階壁");
    EXPECT_EQ(GetSurfacePartName(wall, 4, 0), "二階壁");
    EXPECT_EQ(Mdi_GetObjectPartName(wall, 4, nullptr), MDI_E_ENTRY) << "the getter is own-only";
}

TEST_F(PlanTest, SurfaceAndRoomPartNames) {
    MdiObjectHandle root = Mdi_CreateInstance();
    MdiObjectHandle floor = Mdi_CreateFloor(Mdi_CreateHouse(root));
    MdiObjectHandle pillar = Mdi_CreatePillar(floor);

    EXPECT_EQ(GetSurfacePartName(pillar, 4, kPillarOwnerCode), "柱壁");
    EXPECT_EQ(GetSurfacePartName(pillar, 4, 0), "壁");
    EXPECT_EQ(GetSurfacePartName(pillar, 7, kPillarOwnerCode), "幅木");
    EXPECT_EQ(GetSurfacePartName(pillar, 40, 0), "形状");
    EXPECT_EQ(GetSurfacePartName(0x07000099u, 40, 0), "形状");
    Mdi_SetObjectPartName(root, 31, "柱の壁");
    EXPECT_EQ(GetSurfacePartName(pillar, 6, kPillarOwnerCode), "柱の壁");
    std::string name;
    EXPECT_FALSE(FindPartName(pillar, 16, false, name));
    EXPECT_TRUE(FindPartName(pillar, 16, true, name));
    EXPECT_EQ(name, "床");

    EXPECT_EQ(GetRoomPartName(floor, 4, 0), "　1階リビング");
    EXPECT_EQ(GetRoomPartName(floor, 6, -3), "　地下キッチン");
    EXPECT_EQ(GetRoomPartName(floor, 32767, 9), "　10階ドライエリア");
    EXPECT_EQ(GetRoomPartName(floor, 4, kNoFloorIndex), "リビング");
    EXPECT_EQ(GetRoomPartName(floor, 31, 0), "　1階") << "a type no table names";
    Mdi_RegisterRoomName(root, 4, "");
    EXPECT_EQ(GetRoomPartName(floor, 4, kNoFloorIndex), "") << "the registry wins, even empty";
    EXPECT_EQ(GetRoomPartName(0x04000099u, 4, kNoFloorIndex), "リビング");

    const MDNameTable& rooms = GetDefaultRoomNames();
    EXPECT_EQ(rooms.Count(), 32u);
    EXPECT_EQ(GetDefaultPartNames().Count(), 36u);
    EXPECT_FALSE(GetDefaultPartNames().Contains(32));
    EXPECT_EQ(GetDefaultPartNames().Get(49), "");
}

TEST_F(PlanTest, MaterialLookupClimbsByDepthAndFindsTextures) {
    MdiObjectHandle root = Mdi_CreateInstance();
    MdiObjectHandle house = Mdi_CreateHouse(root);
    MdiObjectHandle floor = Mdi_CreateFloor(house);
    MdiObjectHandle room = Mdi_CreateRoom(floor);
    const int32_t mat[2] = {12, 5};
    Mdi_SetObjectMaterial(house, 16, mat);
    Bytes tex(272);
    float tile[2] = {900.0f, 450.0f};
    std::memcpy(&tex.b[256], tile, 8);
    Mdi_RegisterTexture(root, 5, tex.data());

    const MDObject* r = GetObjectTable().Find(room);
    MaterialRecord m;
    TextureRecord t;
    EXPECT_FALSE(LookupMaterial(r, 16, 1, &m, &t));
    EXPECT_FALSE(LookupMaterial(r, 16, 2, &m, &t)) << "the room and its floor only";
    EXPECT_TRUE(LookupMaterial(r, 16, 3, &m, &t));
    EXPECT_TRUE(LookupMaterial(r, 16, 0, &m, &t));
    EXPECT_EQ(m.materialId, 12);
    EXPECT_EQ(m.textureKey, 5);
    EXPECT_EQ(t.tileWidth, 900.0f);
    EXPECT_EQ(t.tileHeight, 450.0f);
    EXPECT_FALSE(LookupMaterial(r, 17, 0, &m, &t));

    const int32_t plain[2] = {3, -1};
    Mdi_SetObjectMaterial(room, 16, plain);
    TextureRecord untouched;
    untouched.tileWidth = -7.0f;
    EXPECT_TRUE(LookupMaterial(r, 16, 1, &m, &untouched));
    EXPECT_EQ(m.materialId, 3);
    EXPECT_EQ(untouched.tileWidth, -7.0f);

    EXPECT_EQ(FindRootObject(GetObjectTable().Find(room)), GetObjectTable().Find(root));
    EXPECT_EQ(FindRootObject(GetObjectTable().Find(Mdi_CreateHole(0))), nullptr);

    Bytes fi(48);
    fi.SetI32(12, -1);
    Mdi_SetFloorInfo(floor, fi.data());
    MdiObjectHandle upper = Mdi_CreateFloor(house);
    const MDObject* h = GetObjectTable().Find(house);
    EXPECT_EQ(FindFloorByIndex(h, 0), GetObjectTable().Find(upper));
    EXPECT_EQ(FindFloorByIndex(h, -1), GetObjectTable().Find(floor));
    EXPECT_EQ(FindFloorByIndex(h, 2), nullptr);
    EXPECT_EQ(FindFloorByIndex(nullptr, 0), nullptr);
}

TEST(DataTable, KeyedStoreContract) {
    MDDataTable t;
    EXPECT_TRUE(t.Add(1));
    EXPECT_FALSE(t.Add(1));
    EXPECT_TRUE(t.Set(2, "xy", 2, true));
    EXPECT_TRUE(t.Set(3, nullptr, 0, true));
    EXPECT_FALSE(t.Set(4, "z", 1, false));
    EXPECT_EQ(t.Get(2, nullptr), 2);
    EXPECT_EQ(t.Get(3, nullptr), 0);
    EXPECT_EQ(t.Get(4, nullptr), -1);

    MDDataTable copy(t);
    EXPECT_TRUE(t.Remove(1));
    std::vector<int32_t> keys;
    std::int32_t k;
    for (std::uint32_t c = 0; t.EnumKeys(k, c);)
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(copy.Count(), 3u) << "a copy is deep";
    copy.Assign(copy);
    EXPECT_EQ(copy.Count(), 3u);

    MDNameTable n;
    EXPECT_FALSE(n.Set(-1, "a", true));
    EXPECT_TRUE(n.Set(2, "a", false));
    EXPECT_FALSE(n.Set(2, "b", false));
    EXPECT_EQ(n.Get(2), "a");
    EXPECT_TRUE(n.Set(2, "b", true));
    EXPECT_EQ(n.Get(2), "b");
    EXPECT_EQ(&n.Get(9), &EmptyName());
}
