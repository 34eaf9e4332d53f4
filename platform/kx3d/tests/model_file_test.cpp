// Model files: the round trip of a scene, the picture in front and appended bytes, the header
// queries that leave the loaded scene alone, and the failures of a bad file.
#include "file_util.h"
#include "kx3d_fixture.h"

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <vector>

using kxtest::Slurp;
using kxtest::Spit;

namespace {

// The fixture's scene helpers, for the free helpers below.
struct H : Engine {
    using Engine::BoxPart;
    using Engine::PartName;
    using Engine::PartWithModel;
};

struct Scene {
    int32_t room, chair, lamp, color, texture, light;
    int32_t chairModel;
};

const char kBlock[] = {'\x01', '\0', '\xfe', 'k'};

// A small scene with something of every kind the file keeps.
Scene BuildScene(const std::string& dir) {
    Scene s{};
    Spit(dir + "/wood.bmp", kxtest::TinyBmp());
    s.room = H::BoxPart(0, {4000, 3000, 2400});
    Kxi_SetPartsName(s.room, "room");
    s.chair = H::PartWithModel(s.room, &s.chairModel);
    Kxi_SetPartsName(s.chair, "chair");
    KxVec3 pos{100, 200, 0}, rot{0, 0, 30}, size{1, 2, 1};
    Kxi_SetPartsOffset(s.chair, &pos, &rot, &size);
    int32_t sh = Kxi_CreateShape(s.chairModel, KX_SHAPE_CYLINDER);
    Kxi_CreateShape(s.chairModel, KX_SHAPE_SPHERE);
    s.color = Kxi_CreateColor();
    KxColorInfo ci{};
    ci.diffuse[0] = 0.75f;
    ci.opacity = 0.5f;
    ci.mirrorFlag = 1;
    Kxi_SetColor(s.color, &ci, "red paint");
    Kxi_SetShapeColor(s.chairModel, sh, s.color);
    s.texture = Kxi_CreateTexture((dir + "/wood.bmp").c_str());
    Kxi_SetTextureInfo(s.texture, 1, 2, 3, 4, 2, 1, 45);
    Kxi_SetShapeTexture(s.chairModel, 1, s.texture);
    Kxi_SetTextureExtendBlockData(s.texture, 300, kBlock, sizeof kBlock, 1);
    s.lamp = H::BoxPart(s.room, {100, 100, 100}, {0, 0, 2000});
    Kxi_SetPartsName(s.lamp, "lamp");
    s.light = Kxi_CreateLight();
    Kxi_SetLightName(s.light, "ceiling");
    Kxi_SetLightParts(s.light, s.lamp);
    KxExtendLightInfo info{};
    info.version = 2;
    info.light.kind = 2;
    info.lightSwitch = 1;
    Kxi_SetExtendLightInfoEx(s.lamp, &info);
    Kxi_SetPartsExtendBlockDataEx(s.chair, 321, kBlock, sizeof kBlock);
    Kxi_SetPartsHeaderExtendBlockDataEx(0, 322, kBlock, sizeof kBlock);
    Kxi_SetPartsExtendBlockDataEx(0, 330, "top", 3);
    Kxi_SetShapeExtendBlockData(s.chairModel, 0, 301, kBlock, sizeof kBlock, 1);
    Kxi_SetColorExtendBlockData(s.color, 300, kBlock, sizeof kBlock, 1);
    int32_t attr = Kxi_CreateAttribute();
    Kxi_AddAttribute(s.chairModel, attr);
    Kxi_SetAttribute(attr, "chair no. 7", 1);
    int32_t v = Kxi_CreateView(1);
    KxVec3 eye{1000, -5000, 1500}, look{0, 1, 0};
    Kxi_SetView(1, v, &eye, &look, 60, 0, 5000, "entrance");
    return s;
}

std::string Block(int32_t part, int32_t n, bool header) {
    int32_t size = -1;
    if ((header ? Kxi_GetExtendBlockEx(part, n, &size)
                : Kxi_GetPartsExtendBlockEx(part, n, &size)) != 0)
        return "<none>";
    std::string b(size, '?');
    header ? Kxi_GetExtendBlockDataEx(part, n, b.data())
           : Kxi_GetPartsExtendBlockDataEx(part, n, b.data());
    return b;
}

int32_t ChildNamed(int32_t parent, const std::string& name) {
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(parent); ++i) {
        int32_t c = Kxi_GetChildPartsIndex(parent, i);
        if (H::PartName(c) == name)
            return c;
    }
    return -1;
}

// Saves `part` to `path` behind an optional picture; returns the engine's result.
int32_t Save(int32_t part, const std::string& path, bool picture, const char* comment = "a room") {
    int32_t offset = 0;
    if (picture) {
        Spit(path, kxtest::TinyBmp());
        int32_t w, h, bits;
        EXPECT_EQ(Kxi_GetBmpSize(path.c_str(), &w, &h, &bits, &offset), 0);
    }
    return Kxi_SaveFile(part, path.c_str(), comment, offset, 3);
}

} // namespace

class ModelFile : public Engine {};

TEST_F(ModelFile, SaveLoadGivesTheSameDocument) {
    struct Case {
        bool picture, trailer;
    } cases[] = {{false, false}, {true, false}, {true, true}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "picture " << c.picture << " trailer " << c.trailer);
        Kxi_Terminate();
        Kxi_Initialize();
        const std::string dir = kxtest::TestDir();
        Scene s = BuildScene(dir);
        const std::string first = dir + "/house.k3d", second = dir + "/again.k3d";
        ASSERT_EQ(Save(0, first, c.picture), 0);
        if (c.trailer)
            Spit(first, Slurp(first) + "\x89PNG\r\n\x1a\n trailing picture bytes");

        Kxi_Terminate();
        Kxi_Initialize();
        char comment[KX_TEXT_CAPACITY] = "x";
        int32_t option = -1;
        int32_t offset = c.picture ? 70 : 0;
        ASSERT_EQ(Kxi_LoadFile(-1, first.c_str(), comment, offset, &option), 0);
        EXPECT_STREQ(comment, "a room");
        EXPECT_EQ(option, 3);
        EXPECT_GE(Kxi_GetLastFileVersion(), 13);

        // What the file kept, through the interface.
        int32_t room = ChildNamed(0, "room");
        ASSERT_GE(room, 0);
        int32_t chair = ChildNamed(room, "chair"), lamp = ChildNamed(room, "lamp");
        ASSERT_GE(chair, 0);
        ASSERT_GE(lamp, 0);
        KxVec3 pos, rot, size;
        Kxi_GetPartsOffset(chair, &pos, &rot, &size);
        EXPECT_VEC(pos, 100, 200, 0);
        EXPECT_VEC(rot, 0, 0, 30);
        EXPECT_VEC(size, 1, 2, 1);
        int32_t m = Kxi_GetPartsModelIndex(chair);
        ASSERT_EQ(Kxi_GetShapeNum(m), 2);
        EXPECT_EQ(Kxi_GetShapeType(m, 0), KX_SHAPE_CYLINDER);
        KxColorInfo ci{};
        char name[KX_TEXT_CAPACITY];
        ASSERT_EQ(Kxi_GetColor(Kxi_GetShapeColor(m, 0), &ci, name), 0);
        EXPECT_STREQ(name, "red paint");
        EXPECT_FLOAT_EQ(ci.diffuse[0], 0.75f);
        EXPECT_EQ(ci.mirrorFlag, 1);
        int32_t t = Kxi_GetShapeTexture(m, 1);
        ASSERT_GE(t, 0);
        Kxi_GetTextureFilename(t, name);
        EXPECT_EQ(std::string(name), dir + "/wood.bmp");
        EXPECT_EQ(Kxi_GetLightParts(s.light), lamp);
        Kxi_GetLightName(s.light, name);
        EXPECT_STREQ(name, "ceiling");
        KxExtendLightInfo info{};
        ASSERT_EQ(Kxi_GetExtendLightInfoEx(lamp, &info), 0) << "the lamp's light information";
        EXPECT_EQ(info.light.kind, 2);
        EXPECT_EQ(Block(chair, 321, false), std::string(kBlock, sizeof kBlock));
        EXPECT_EQ(Block(0, 322, true), std::string(kBlock, sizeof kBlock));
        char attr[256] = {};
        int32_t target = 0;
        Kxi_GetAttribute(Kxi_GetModelAttributeIndex(m), attr, &target);
        EXPECT_STREQ(attr, "chair no. 7");

        KxVec3 eye, look;
        float fov, bank, dist;
        ASSERT_EQ(Kxi_GetView(1, 0, &eye, &look, &fov, &bank, &dist, name), 0);
        EXPECT_STREQ(name, "entrance");
        EXPECT_FLOAT_EQ(fov, 60);

        // Everything else: a second save of the loaded scene writes the same body.
        ASSERT_EQ(Save(0, second, c.picture), 0);
        std::string a = Slurp(first).substr(offset), b = Slurp(second).substr(offset);
        if (c.trailer)
            a.resize(b.size());
        EXPECT_TRUE(a == b) << "the loaded scene saves differently";
        if (c.picture) {
            EXPECT_EQ(Slurp(second).substr(0, 70), kxtest::TinyBmp());
        }
    }
}

// A walk path's keys carry no name: a file with many of them reads back whole.
TEST_F(ModelFile, AWalkPathOfManyUnnamedKeysReadsBack) {
    const std::string dir = kxtest::TestDir(), path = dir + "/tour.k3d";
    BuildScene(dir);
    const int32_t lead = Kxi_CreateLead();
    const int32_t view = Kxi_CreateView(lead);
    for (int i = 0; i < 120; ++i) {
        const KxVec3 eye{float(i), 0, 1500}, dir3{1, 0, 0};
        ASSERT_GE(Kxi_InsertViewWithTime(lead, view, &eye, &dir3, 50, 0, 1000, 5.0 / 120), 0);
    }
    ASSERT_EQ(Save(0, path, false), 0);
    Kxi_Terminate();
    Kxi_Initialize();
    ASSERT_EQ(Kxi_LoadFile(-1, path.c_str(), nullptr, 0, nullptr), 0);
    char name[256] = {};
    EXPECT_NE(Kxi_GetViewNameTop(2, name), -1) << "the walk path came back";
}

TEST_F(ModelFile, HeaderQueriesNeedNoSceneAndLeaveOneAlone) {
    const std::string dir = kxtest::TestDir(), path = dir + "/part.k3d";
    Scene s = BuildScene(dir);
    KxVec3 pos{0, 0, 850}, rot{0, 0, 0}, one{1, 1, 1};
    Kxi_SetPartsOffset(s.room, &pos, &rot, &one);
    Kxi_SetPartsHeaderExtendBlockDataEx(s.room, 321, "maker", 5);
    Kxi_SetPartsExtendBlockDataEx(s.room, 340, "own", 3);
    ASSERT_EQ(Save(s.room, path, true, "oak table"), 0);
    Kxi_Terminate();

    char title[64], comment[256];
    ASSERT_EQ(Kxi_GetFileComment(path.c_str(), 70, title, comment), 0);
    EXPECT_STREQ(comment, "oak table");
    EXPECT_STREQ(title, "room");
    char text[1024];
    ASSERT_EQ(Kxi_GetFileAttribute(path.c_str(), title, text), 0);
    EXPECT_STREQ(text, "oak table");
    KxVec3 lo, hi, ownLo, ownHi;
    ASSERT_EQ(Kxi_GetBoundaryFromFileEx(path.c_str(), &lo, &hi, &ownLo, &ownHi), 0);
    EXPECT_NEAR(hi.x - lo.x, 4000, 1);
    EXPECT_NEAR(lo.z, 850, 1); // the box stands where the part was placed
    EXPECT_NEAR(ownHi.z - ownLo.z, 2400, 1);

    // Another scene is loaded and must come through untouched.
    ASSERT_EQ(Kxi_Initialize(), 0);
    int32_t other = BoxPart(0, {10, 10, 10});
    Kxi_SetPartsName(other, "other");
    Kxi_SetPartsHeaderExtendBlockDataEx(0, 321, "scene", 5);
    int32_t fileBlocks = -1, partBlocks = -1;
    ASSERT_EQ(Kxi_OpenExtendBlock(path.c_str(), 1, &fileBlocks, text, &partBlocks), 0);
    EXPECT_STREQ(text, "oak table");
    EXPECT_EQ(fileBlocks, 1);
    EXPECT_EQ(Block(-1, 321, true), "maker");
    EXPECT_EQ(Block(0, 340, true), "own");
    uint8_t rec[344];
    ASSERT_EQ(Kxi_GetPartsDefInfoEx(-1, rec), 0);
    double height;
    std::memcpy(&height, rec + 328, 8);
    EXPECT_DOUBLE_EQ(height, 850);
    EXPECT_EQ(Kxi_CloseExtendBlock(), 0);
    EXPECT_EQ(Block(0, 321, true), "scene");
    EXPECT_EQ(PartName(other), "other");
    EXPECT_EQ(Kxi_GetChildPartsNum(0), 1);
}

// The views' fit walks the visible scene before a save, and the save takes the boxes it made:
// the header's box must still be the whole scene's, with the hidden parts, each placement of a
// model shared by two parts, and an edit made after the fit.
TEST_F(ModelFile, TheSavedBoxIsTheWholeScenesAfterTheViewsFittedIt) {
    const std::string path = kxtest::TestDir() + "/scene.k3d";
    int32_t model;
    PartWithModel(0, &model);
    KxVec3 origin{0, 0, 0}, rot{0, 0, 0}, cube{1000, 1000, 1000}, one{1, 1, 1};
    Kxi_SetShapeOffset(model, Kxi_CreateShape(model, KX_SHAPE_BOX), &origin, &rot, &cube);
    const int32_t again = Kxi_CreateChildParts(0);
    ASSERT_EQ(Kxi_AddModel(again, model), 0);
    KxVec3 along{5000, 0, 0};
    Kxi_SetPartsOffset(again, &along, &rot, &one);
    const int32_t hidden = BoxPart(0, {100, 100, 100}, {0, 0, -3000});
    ASSERT_EQ(Kxi_SetPartsDisp(hidden, 0), 0);

    struct Extent {
        double width, bottom;
    };
    auto savedAfterTheFit = [&] {
        Kxi_ViewWholeOrthogonal(0);
        EXPECT_EQ(Save(0, path, false), 0);
        KxVec3 lo{}, hi{}, ownLo{}, ownHi{};
        EXPECT_EQ(Kxi_GetBoundaryFromFileEx(path.c_str(), &lo, &hi, &ownLo, &ownHi), 0);
        return Extent{hi.x - lo.x, lo.z};
    };
    Extent first = savedAfterTheFit();
    EXPECT_NEAR(first.width, 6000, 1);
    EXPECT_NEAR(first.bottom, -3000, 1);

    along.x = 8000;
    Kxi_SetPartsOffset(again, &along, &rot, &one);
    Extent moved = savedAfterTheFit();
    EXPECT_NEAR(moved.width, 9000, 1);
    EXPECT_NEAR(moved.bottom, -3000, 1);

    KxVec3 larger{2000, 1000, 1000};
    Kxi_SetShapeOffset(model, 0, &origin, &rot, &larger);
    EXPECT_NEAR(savedAfterTheFit().width, 10000, 1);
}

// The bytes a save writes are the format itself: readers elsewhere take them as they stand, so
// the way a save is made may change but never what it writes. The scene has every kind of record
// and meshes enough (about 12 MB) that their arrays are written where they lie and their checks
// computed in pieces; the figures are those of the file as it has been written. A file opened and
// saved again is the file it was.
TEST_F(ModelFile, SavesWriteTheBytesTheyAlwaysWrote) {
    const std::string dir = kxtest::TestDir();
    Scene s = BuildScene(dir);
    for (int i = 0; i < 6; ++i) {
        int32_t model;
        const int32_t part = PartWithModel(s.room, &model);
        const int32_t sh = Kxi_CreateShape(model, KX_SHAPE_SPHERE);
        KxVec3 pos{300.0f * float(i), -250, 700}, rot{10.0f * float(i), 0, 5}, size{1, 1.5f, 1};
        Kxi_SetShapeOffset(model, sh, &pos, &rot, &size);
        Kxi_SetSphereParameter(model, sh, 96 + i, 192, nullptr, nullptr, nullptr, nullptr, 0);
        Kxi_SetPartsOffset(part, &pos, &rot, &size);
    }
    auto crc = [](const std::string& b) {
        return (uint32_t)crc32(0L, reinterpret_cast<const Bytef*>(b.data()), (uInt)b.size());
    };
    struct Case {
        const char* name;
        int32_t part;
        bool picture;
        size_t size;
        uint32_t crc;
    } cases[] = {
        {"scene.k3d", 0, false, 25791348, 0x6d29afb3},
        {"behind a picture.k3d", 0, true, 25791418, 0xa94d0a39},
        {"the room alone.k3d", s.room, false, 25790722, 0x2832c577},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        ASSERT_EQ(Save(c.part, path, c.picture), 0);
        const std::string bytes = Slurp(path);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(crc(bytes), c.crc);
    }
    const std::string saved = Slurp(dir + "/scene.k3d");
    Kxi_Terminate();
    Kxi_Initialize();
    ASSERT_EQ(Kxi_LoadFile(-1, (dir + "/scene.k3d").c_str(), nullptr, 0, nullptr), 0);
    ASSERT_EQ(Save(0, dir + "/again.k3d", false), 0);
    EXPECT_TRUE(Slurp(dir + "/again.k3d") == saved) << "the reopened scene saved otherwise";
}

TEST_F(ModelFile, LoadUnderATargetAddsThePart) {
    const std::string dir = kxtest::TestDir(), path = dir + "/chair.qwm";
    Scene s = BuildScene(dir);
    Kxi_SetPartsHeaderExtendBlockDataEx(s.chair, 323, "head", 4);
    ASSERT_EQ(Save(s.chair, path, false), 0);
    int32_t colors = Kxi_GetMaxColorNum();
    int32_t added = Kxi_LoadFile(s.lamp, path.c_str(), nullptr, 0, nullptr);
    ASSERT_GT(added, 0);
    EXPECT_NE(added, s.chair);
    EXPECT_EQ(Kxi_GetParentPartsIndex(added), s.lamp);
    EXPECT_EQ(PartName(added), "chair");
    EXPECT_EQ(Block(added, 323, true), "head"); // the file's header blocks go to the new part
    int32_t m = Kxi_GetPartsModelIndex(added);
    EXPECT_NE(m, s.chairModel);
    EXPECT_EQ(Kxi_GetShapeColor(m, 0), s.color); // an identical colour is shared, not copied
    EXPECT_EQ(Kxi_GetMaxColorNum(), colors);
    EXPECT_EQ(PartName(s.chair), "chair"); // the scene's own part stays
}

// A scene long edited keeps few parts under ids far beyond their count: opened whole or under a
// part, its parts keep their children, their models and the parts their lights light.
TEST_F(ModelFile, PartsUnderIdsFarBeyondTheirCountOpenLinked) {
    const std::string path = kxtest::TestDir() + "/edited.k3d";
    std::vector<int32_t> made;
    for (int i = 0; i < 300; ++i)
        made.push_back(BoxPart(0, {100, 100, 100}));
    for (int i = 0; i < 298; ++i) {
        const int32_t m = Kxi_GetPartsModelIndex(made[i]);
        ASSERT_EQ(Kxi_DeleteParts(made[i]), 0);
        Kxi_DeleteModel(m);
    }
    const int32_t lamp = made[298], table = made[299];
    Kxi_SetPartsName(lamp, "lamp");
    Kxi_SetPartsName(table, "table");
    int32_t topModel = -1;
    const int32_t top = PartWithModel(table, &topModel);
    ASSERT_GT(top, 299);
    Kxi_SetPartsName(top, "top");
    Kxi_CreateShape(topModel, KX_SHAPE_SPHERE);
    Kxi_CreateShape(topModel, KX_SHAPE_CYLINDER);
    Kxi_SetLightParts(Kxi_CreateLight(), lamp);
    ASSERT_EQ(Kxi_AddEffectiveLightParts(table, lamp), 0);
    ASSERT_EQ(Save(0, path, false), 0);

    for (bool under : {false, true}) {
        SCOPED_TRACE(under ? "under a part" : "whole");
        Kxi_Terminate();
        Kxi_Initialize();
        int32_t root = 0;
        if (under) {
            const int32_t holder = BoxPart(0, {10, 10, 10});
            root = Kxi_LoadFile(holder, path.c_str(), nullptr, 0, nullptr);
            ASSERT_GT(root, holder);
            EXPECT_EQ(Kxi_GetParentPartsIndex(root), holder);
        } else {
            ASSERT_EQ(Kxi_LoadFile(-1, path.c_str(), nullptr, 0, nullptr), 0);
        }
        EXPECT_EQ(Kxi_GetChildPartsNum(root), 2);
        const int32_t l = ChildNamed(root, "lamp"), t = ChildNamed(root, "table");
        ASSERT_GE(l, 0);
        ASSERT_GE(t, 0);
        ASSERT_EQ(Kxi_GetChildPartsNum(t), 1);
        const int32_t c = Kxi_GetChildPartsIndex(t, 0);
        EXPECT_EQ(PartName(c), "top");
        EXPECT_EQ(Kxi_GetParentPartsIndex(c), t);
        EXPECT_EQ(Kxi_GetShapeNum(Kxi_GetPartsModelIndex(c)), 2);
        EXPECT_EQ(Kxi_GetShapeNum(Kxi_GetPartsModelIndex(t)), 1);
        EXPECT_NE(Kxi_GetPartsModelIndex(t), Kxi_GetPartsModelIndex(l));
        int32_t lights[4 * 4] = {};
        ASSERT_EQ(Kxi_GetLinkedPartsLightList(t, 0, lights, 4), 1);
        EXPECT_EQ(lights[0], l); // the light part that lights the table
        EXPECT_EQ(lights[1], t);
    }
}

TEST_F(ModelFile, TexturesAreFoundBesideTheFileAndOnTheSearchPaths) {
    const std::string dir = kxtest::TestDir();
    Scene s = BuildScene(dir);
    ASSERT_EQ(Save(0, dir + "/house.k3d", false), 0);
    // The model and its texture move together; then the texture moves to a search-path folder.
    std::filesystem::create_directories(dir + "/moved");
    std::filesystem::create_directories(dir + "/lib");
    std::filesystem::rename(dir + "/house.k3d", dir + "/moved/house.k3d");
    std::filesystem::rename(dir + "/wood.bmp", dir + "/moved/wood.bmp");
    char name[KX_TEXT_CAPACITY];
    ASSERT_EQ(Kxi_LoadFile(-1, (dir + "/moved/house.k3d").c_str(), nullptr, 0, nullptr), 0);
    Kxi_GetTextureFilename(s.texture, name);
    EXPECT_EQ(std::string(name), dir + "/moved/wood.bmp");

    std::filesystem::rename(dir + "/moved/wood.bmp", dir + "/lib/wood.bmp");
    Kxi_SetSearchPath(1, -1, (dir + "/lib").c_str());
    ASSERT_EQ(Kxi_LoadFile(-1, (dir + "/moved/house.k3d").c_str(), nullptr, 0, nullptr), 0);
    Kxi_GetTextureFilename(s.texture, name);
    EXPECT_EQ(std::string(name), dir + "/lib/wood.bmp");
    Kxi_ClearSearchPath(1);
}

// A texture kept by its full path (it lay outside the model's folder) that is gone from there is
// looked for by its name in the search-path folders, also in one written in another letter case
// than it has on disk (the settings keep them in lower case), in any script.
TEST_F(ModelFile, AGoneTextureIsFoundByNameInASearchFolderOfAnotherCase) {
    const std::string dir = kxtest::TestDir();
    Scene s = BuildScene(dir);
    std::filesystem::create_directories(dir + "/models");
    ASSERT_EQ(Save(0, dir + "/models/house.k3d", false), 0);
    const struct {
        const char* onDisk;
        const char* kept;
    } rows[] = {{"Lib", "lib"}, {"素材Ａ", "素材ａ"}, {"Текстуры", "текстуры"}, {"Ökologie", "ökologie"}};
    std::string texture = dir + "/wood.bmp";
    for (const auto& r : rows) {
        SCOPED_TRACE(r.onDisk);
        const std::string folder = dir + "/" + r.onDisk;
        std::filesystem::create_directories(folder);
        std::filesystem::rename(texture, folder + "/wood.bmp");
        texture = folder + "/wood.bmp";
        Kxi_SetSearchPath(1, -1, (dir + "/" + r.kept).c_str());
        ASSERT_EQ(Kxi_LoadFile(-1, (dir + "/models/house.k3d").c_str(), nullptr, 0, nullptr), 0);
        char name[KX_TEXT_CAPACITY];
        Kxi_GetTextureFilename(s.texture, name);
        EXPECT_EQ(std::string(name), texture);
        Kxi_ClearSearchPath(1);
    }
}

// The long form of a path is the path of an existing file or folder as given; nothing is
// written for a missing entry or a buffer too small for the path and its NUL.
TEST(LongPathName, TheLongFormOfAnEntryIsItsPath) {
    const std::string dir = kxtest::TestDir(), file = dir + "/床材 wood.bmp";
    std::FILE* made = std::fopen(file.c_str(), "wb");
    ASSERT_NE(made, nullptr);
    std::fclose(made);
    const struct {
        std::string path;
        int32_t size, result;
    } rows[] = {
        {file, 560, int32_t(file.size())},
        {dir, 560, int32_t(dir.size())},
        {file, int32_t(file.size()), KX_ERR_ARG},
        {dir + "/gone.bmp", 560, KX_ERR_NO_FILE},
        {"", 560, KX_ERR_NO_FILE},
    };
    for (const auto& r : rows) {
        std::vector<char> buffer(561, '\0');
        EXPECT_EQ(Mci_GetLongPathName(r.path.c_str(), buffer.data(), r.size), r.result) << r.path;
        EXPECT_EQ(std::string(buffer.data()), r.result >= 0 ? r.path : std::string()) << r.path;
    }
}

TEST_F(ModelFile, MissingReferencedFileRefusesTheSaveWhenAsked) {
    const std::string dir = kxtest::TestDir(), path = dir + "/house.k3d";
    BuildScene(dir);
    std::filesystem::remove(dir + "/wood.bmp");
    Spit(path, "old contents");
    Kxi_SetExtEnv(14, 1);
    EXPECT_EQ(Kxi_SaveFile(0, path.c_str(), "", 0, 3), KX_ERR_MISSING_FILE);
    char missing[KX_TEXT_CAPACITY];
    Kxi_GetExtEnvString(KX_ENV_MISSING_FILE, missing);
    EXPECT_EQ(std::string(missing), dir + "/wood.bmp");
    EXPECT_EQ(Slurp(path), "old contents");
    Kxi_SetExtEnv(14, 0);
    EXPECT_EQ(Kxi_SaveFile(0, path.c_str(), "", 0, 3), 0);
}

TEST_F(ModelFile, BadFilesFailDistinctlyAndLeaveTheScene) {
    const std::string dir = kxtest::TestDir(), good = dir + "/good.k3d";
    BuildScene(dir);
    ASSERT_EQ(Save(0, good, true), 0);
    const std::string bytes = Slurp(good);
    std::string newer = bytes;
    newer[70 + 8] = 99; // body version
    std::string lateDamage = bytes;
    lateDamage[bytes.size() - 40] ^= 0x5A; // a chunk behind the header
    // The header queries read the file only as far as the header: they judge what lies before it
    // as the whole read does, and what lies behind it not at all.
    struct Case {
        const char* what;
        std::string data;
        int32_t expected, headerExpected;
    } cases[] = {
        {"picture only", kxtest::TinyBmp(), KX_ERR_NOT_MODEL, KX_ERR_NOT_MODEL},
        {"text", "hello, not a model", KX_ERR_NOT_MODEL, KX_ERR_NOT_MODEL},
        {"newer version", newer, KX_ERR_VERSION, KX_ERR_VERSION},
        {"truncated body", bytes.substr(0, bytes.size() - 40), KX_ERR_DAMAGED, KX_ERR_DAMAGED},
        {"truncated header", bytes.substr(0, 70 + 30), KX_ERR_DAMAGED, KX_ERR_DAMAGED},
        {"damaged behind the header", lateDamage, KX_ERR_DAMAGED, KX_OK},
        {"empty", "", KX_ERR_NOT_MODEL, KX_ERR_NOT_MODEL},
    };
    Kxi_Terminate();
    Kxi_Initialize();
    int32_t keep = BoxPart(0, {1, 1, 1});
    Kxi_SetPartsName(keep, "keep");
    EXPECT_EQ(Kxi_LoadFile(-1, (dir + "/none.k3d").c_str(), nullptr, 0, nullptr), KX_ERR_NO_FILE);
    EXPECT_EQ(Kxi_GetFileComment((dir + "/none.k3d").c_str(), 0, nullptr, nullptr), KX_ERR_NO_FILE);
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spit(dir + "/bad.k3d", c.data);
        EXPECT_EQ(Kxi_LoadFile(-1, (dir + "/bad.k3d").c_str(), nullptr, 70, nullptr), c.expected);
        EXPECT_EQ(PartName(keep), "keep");
        char title[64], comment[256];
        EXPECT_EQ(Kxi_GetFileComment((dir + "/bad.k3d").c_str(), 70, title, comment),
                  c.headerExpected);
    }
    char title[64], comment[256];
    EXPECT_EQ(Kxi_GetFileComment(dir.c_str(), 0, title, comment), KX_ERR_NO_FILE) << "a folder";
    EXPECT_EQ(Kxi_GetFileComment(good.c_str(), 70, title, comment), KX_OK);
    EXPECT_STREQ(comment, "a room");
}

// Every setter of a place, a size or an angle that a model file keeps refuses a number that is
// not finite, and keeps what it held: the model stays one that saves and loads again.
TEST_F(ModelFile, SettersRefuseNumbersNoModelFileHolds) {
    const std::string dir = kxtest::TestDir();
    Spit(dir + "/wood.bmp", kxtest::TinyBmp());
    int32_t model = 0;
    const int32_t part = PartWithModel(0, &model);
    const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
    ASSERT_EQ(Kxi_CreateNewAction(model), 0);
    ASSERT_EQ(Kxi_SetActionNum(model, 2), 0);
    const int32_t texture = Kxi_CreateTexture((dir + "/wood.bmp").c_str());
    ASSERT_GE(texture, 0);
    const KxVec3 ok{1, 2, 3};
    for (float bad : {INFINITY, -INFINITY, NAN}) {
        SCOPED_TRACE(bad);
        const KxVec3 v{1, bad, 3};
        EXPECT_NE(Kxi_SetPartsOffset(part, &v, nullptr, nullptr), 0);
        EXPECT_NE(Kxi_SetPartsOffset(part, nullptr, &v, nullptr), 0);
        EXPECT_NE(Kxi_SetPartsOffset(part, nullptr, nullptr, &v), 0);
        EXPECT_NE(Kxi_SetShapeOffset(model, shape, &ok, &ok, &v), 0);
        EXPECT_NE(Kxi_SetShapeOffset(model, shape, &v, nullptr, nullptr), 0);
        EXPECT_NE(Kxi_SetActionOffset(model, 1, 1, &v, &ok, &ok), 0);
        EXPECT_NE(Kxi_SetActionOffset(model, 1, bad, &ok, &ok, &ok), 0);
        EXPECT_NE(Kxi_SetPartsLightLocation(part, &v), 0);
        EXPECT_NE(Kxi_SetPartsLightDirection(part, bad, 0, nullptr), 0);
        EXPECT_NE(Kxi_SetView(0, 0, &v, &ok, 45, 0, 1000, nullptr), 0);
        EXPECT_NE(Kxi_SetView2(0, 0, 0, bad, &ok, 45, 0, 1000, nullptr), 0);
        EXPECT_NE(Kxi_SetViewExtent(0, 0, bad, 100), 0);
        EXPECT_NE(Kxi_SetViewExtent(0, 0, 100, bad), 0);
        EXPECT_NE(Kxi_SetTextureOffset(texture, bad, 0), 0);
        EXPECT_NE(Kxi_SetTextureInfo(texture, 0, 0, bad, 1, 0, 0, 0), 0);
    }
    // A float that is finite in metres but past what a float holds in millimetres.
    Kxi_SetUnit(KX_UNIT_M);
    EXPECT_NE(Kxi_SetTextureOffset(texture, 3e38f, 0), 0);
    Kxi_SetUnit(KX_UNIT_MM);
    KxVec3 pos{}, rot{}, size{};
    ASSERT_EQ(Kxi_GetPartsOffset(part, &pos, &rot, &size), 0);
    EXPECT_VEC(pos, 0, 0, 0);
    EXPECT_VEC(size, 1, 1, 1);
    const std::string path = dir + "/kept.k3d";
    ASSERT_EQ(Save(0, path, true), 0);
    EXPECT_EQ(Kxi_LoadFile(-1, path.c_str(), nullptr, 0, nullptr), 0);
}

// A save that meets a number no load would accept (here the start angle of a cylinder, which
// its setter takes as it comes) fails and leaves the file there as it was, byte for byte.
TEST_F(ModelFile, ASaveMeetingANumberNoLoadAcceptsKeepsTheOldFile) {
    const std::string path = kxtest::TestDir() + "/room.k3d";
    BoxPart(0, {1000, 1000, 1000});
    ASSERT_EQ(Save(0, path, true), 0);
    const std::string before = Slurp(path);
    int32_t model = 0;
    PartWithModel(0, &model);
    const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_CYLINDER);
    const float endless = INFINITY;
    ASSERT_EQ(Kxi_SetCylinderParameter(model, shape, nullptr, 16, &endless, nullptr, 0), 0);
    EXPECT_EQ(Save(0, path, false), KX_ERR_DAMAGED);
    EXPECT_TRUE(Slurp(path) == before) << "the file was written over";
    EXPECT_EQ(Kxi_LoadFile(-1, path.c_str(), nullptr, 0, nullptr), 0);
}

namespace {

// The vertices of every face group of a shape, in order.
std::vector<float> ShapeVertices(int32_t model, int32_t shape) {
    std::vector<float> all;
    for (int32_t l = 0; l < Kxi_GetPrimitiveListNum(model, shape); ++l) {
        uint16_t nv = 0, nn = 0, nuv = 0, nc = 0;
        Kxi_GetPrimitiveArrange(model, shape, l, &nv, &nn, &nuv, &nc);
        std::vector<float> v(3u * nv + 3), n(3u * nn + 3), uv(2u * nuv + 2), c(4u * nc + 4);
        Kxi_GetPrimitiveDetail(model, shape, l, v.data(), n.data(), uv.data(), c.data(), nullptr,
                               nullptr, nullptr);
        all.insert(all.end(), v.begin(), v.begin() + 3 * nv);
    }
    return all;
}

} // namespace

// Equal shapes of an opened model may hold one tessellation between them: changing one of them
// leaves the others' faces as the file had them, and the picks meet each where it stands.
TEST_F(ModelFile, EqualShapesOpenedTogetherStayApartWhenOneChanges) {
    const std::string path = kxtest::TestDir() + "/equal.k3d";
    float a = 90, b = -90, c = 0, d = 360;
    for (int i = 0; i < 3; ++i) {
        const int32_t m = Kxi_CreateModel(), p = Kxi_CreateChildParts(0);
        Kxi_AddModel(p, m);
        const int32_t s = Kxi_CreateShape(m, KX_SHAPE_SPHERE);
        Kxi_SetSphereParameter(m, s, 8, 16, &a, &b, &c, &d, 1);
        KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{1000, 1000, 1000}, at{2000.0f * float(i), 0, 0},
            scale{1, 1, 1};
        Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
        Kxi_SetPartsOffset(p, &at, &rot, &scale);
    }
    ASSERT_EQ(Save(0, path, false), 0);
    Kxi_Terminate();
    Kxi_Initialize();
    ASSERT_EQ(Kxi_LoadFile(-1, path.c_str(), nullptr, 0, nullptr), 0);
    const int32_t first = Kxi_GetPartsModelIndex(Kxi_GetChildPartsIndex(0, 0)),
                  second = Kxi_GetPartsModelIndex(Kxi_GetChildPartsIndex(0, 1));
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    const std::vector<float> before = ShapeVertices(second, 0);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(ShapeVertices(first, 0), before);

    ASSERT_EQ(Kxi_SetSphereParameter(first, 0, 4, 8, &a, &b, &c, &d, 1), 0);
    EXPECT_NE(ShapeVertices(first, 0), before);
    EXPECT_EQ(ShapeVertices(second, 0), before);
    // The coarse sphere is made afresh and is not taken for the fine one.
    ASSERT_EQ(Kxi_SetSphereParameter(second, 0, 4, 8, &a, &b, &c, &d, 1), 0);
    EXPECT_EQ(ShapeVertices(second, 0), ShapeVertices(first, 0));
    const int32_t third = Kxi_GetPartsModelIndex(Kxi_GetChildPartsIndex(0, 2));
    EXPECT_EQ(ShapeVertices(third, 0), before);

    // Down through the middle of each sphere: the hit is its own part at its top.
    for (int i = 0; i < 3; ++i) {
        KxVec3 from{2000.0f * float(i), 0, 5000}, down{0, 0, -1};
        int32_t part, model, shape, x, y, z;
        float dist = 0;
        ASSERT_EQ(Kxi_Select(0, &from, &down, 0, &part, &model, &shape, &x, &y, &z, &dist), 0);
        EXPECT_EQ(part, Kxi_GetChildPartsIndex(0, i));
        EXPECT_NEAR(dist, 4000, 1);
    }
}

// Shapes one after another whose tessellations are alike in runs, differ from their neighbours
// in their counts, or only in their vertices (two boxes of one model): each opens with the faces
// it was saved with.
TEST_F(ModelFile, RunsOfEqualAndDifferentTessellationsOpenAsSaved) {
    const std::string path = kxtest::TestDir() + "/runs.k3d";
    float a = 90, b = -90, c = 0, d = 360;
    // Sphere divisions, one model each; the last model holds two shapes of its own.
    const int divisions[] = {8, 8, 8, 4, 4, 8, 6, 4};
    std::vector<int32_t> models;
    for (int v : divisions) {
        const int32_t m = Kxi_CreateModel(), p = Kxi_CreateChildParts(0);
        Kxi_AddModel(p, m);
        const int32_t s = Kxi_CreateShape(m, KX_SHAPE_SPHERE);
        Kxi_SetSphereParameter(m, s, v, 2 * v, &a, &b, &c, &d, 1);
        models.push_back(m);
    }
    Kxi_CreateShape(models.back(), KX_SHAPE_BOX);
    const int32_t last = Kxi_CreateShape(models.back(), KX_SHAPE_BOX);
    KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{300, 200, 100};
    Kxi_SetShapeOffset(models.back(), last, &pos, &rot, &size);
    std::vector<std::vector<float>> before;
    for (int32_t m : models)
        for (int32_t s = 0; s < Kxi_GetShapeNum(m); ++s)
            before.push_back(ShapeVertices(m, s));
    ASSERT_EQ(Save(0, path, false), 0);
    Kxi_Terminate();
    Kxi_Initialize();
    ASSERT_EQ(Kxi_LoadFile(-1, path.c_str(), nullptr, 0, nullptr), 0);
    ASSERT_EQ(Kxi_GetChildPartsNum(0), (int32_t)std::size(divisions));
    std::vector<std::vector<float>> after;
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(0); ++i) {
        const int32_t m = Kxi_GetPartsModelIndex(Kxi_GetChildPartsIndex(0, i));
        for (int32_t s = 0; s < Kxi_GetShapeNum(m); ++s)
            after.push_back(ShapeVertices(m, s));
    }
    EXPECT_EQ(after, before);
}
