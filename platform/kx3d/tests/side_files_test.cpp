// Light sets, colour files and the part-tree listing.
#include "file_util.h"
#include "kx3d_fixture.h"

#include "tlos/acp.h"
#include "tlos/profile.h"

#include <cstring>

using kxtest::Slurp;
using kxtest::Spit;

// Adds nothing to Engine; it gives these tests a suite name of their own.
class SideFiles : public Engine {};

TEST_F(SideFiles, LightSetReadsBackAsAScenePreset) {
    const std::string dir = kxtest::TestDir(), path = dir + "/user.klt";
    KxLightRecord r{};
    // Starts from an existing light's record so that the fields not set below hold values the
    // engine itself gave.
    Kxi_GetLight(0, &r, nullptr);
    r.diffuse[0] = 0.5f;
    r.kind = 2;
    r.spotAngle = 45;
    r.location[2] = 2400;
    r.direction[0] = r.direction[1] = 0;
    r.direction[2] = -1;
    Kxi_SetLight(0, &r, "太陽");
    int32_t spot = Kxi_CreateLight();
    Kxi_SetLight(spot, &r, "spot");
    // New lights start switched on, so a 0 in the file shows that the switch was really written.
    Kxi_SetLightSwitch(spot, 0);
    int32_t lamp = BoxPart(0, {10, 10, 10});
    int32_t partLight = Kxi_CreateLight();
    Kxi_SetLightParts(partLight, lamp); // lights of parts stay out of the set
    ASSERT_EQ(Kxi_SaveLightFile(path.c_str(), -1, 1), 0);

    // The preset reader's view of the file: ini keys in the system code page.
    EXPECT_EQ(platform::IniGetInt(path, "KLT", "number"), 2);
    // The set is named after the file, user.klt, without its extension.
    EXPECT_EQ(platform::IniGetString(path, "KLT", "Name"), "user");
    EXPECT_EQ(platform::IniGetString(path, "Light0", "Name"), "太陽");
    // Looks at the raw bytes, since the reader above returns text already decoded and would not
    // show which encoding is on disk.
    EXPECT_NE(Slurp(path).find(acp::Encode("太陽")), std::string::npos);
    EXPECT_EQ(platform::IniGetInt(path, "Light1", "Switch"), 0);
    EXPECT_EQ(platform::IniGetInt(path, "Light1", "type"), 2);
    EXPECT_EQ(platform::IniGetString(path, "Light1", "Location"), "0,0,2400");
    EXPECT_EQ(platform::IniGetString(path, "Light1", "SpotAngle"), "45");

    // And back: the set replaces the partless lights, the part's light stays.
    Kxi_Terminate();
    Kxi_Initialize();
    // A light without a part that the load has to remove.
    int32_t extra = Kxi_CreateLight();
    Kxi_SetLightName(extra, "old");
    ASSERT_EQ(Kxi_LoadLightFile(path.c_str(), -1, 1), 0);
    char name[KX_TEXT_CAPACITY];
    Kxi_GetLightName(0, name);
    EXPECT_STREQ(name, "太陽");
    int32_t found = -1, old = -1;
    // The walk ends at a negative index. name is passed to both index calls and then overwritten
    // with the light's name, which is what the comparisons use.
    for (int32_t l = Kxi_GetTopLightIndex(name); l >= 0; l = Kxi_GetNextLightIndex(name)) {
        Kxi_GetLightName(l, name);
        found = std::string(name) == "spot" ? l : found;
        old = std::string(name) == "old" ? l : old;
    }
    // Stops here if the spot is missing, because found is used as an index next.
    ASSERT_GE(found, 0);
    EXPECT_LT(old, 0);
    KxLightRecord back{};
    Kxi_GetLight(found, &back, nullptr);
    EXPECT_EQ(back.kind, 2);
    EXPECT_FLOAT_EQ(back.spotAngle, 45);
    EXPECT_FLOAT_EQ(back.location[2], 2400);
    EXPECT_NEAR(back.elevation, 90, 1e-3); // straight down
    EXPECT_EQ(Kxi_GetLightSwitch(found), 0);

    Spit(dir + "/plain.ini", "[Other]\nx=1\n");
    // An ini file without the light set's section is refused.
    EXPECT_LT(Kxi_LoadLightFile((dir + "/plain.ini").c_str(), -1, 1), 0);
}

TEST_F(SideFiles, ColourFileKeepsItsPictureAndRecord) {
    const std::string dir = kxtest::TestDir();
    // Zeroed as a whole so that the byte comparison below has defined contents.
    KxColorInfo c{};
    c.diffuse[1] = 0.25f;
    c.mirrorFlag = 1;
    // With a picture the record goes behind the 70 bytes of the bitmap, and len is that offset.
    // Without one len stays 0 and the file holds just the record.
    for (bool picture : {true, false}) {
        const std::string path = dir + (picture ? "/a.qwc" : "/b.qwc");
        int32_t len = 0;
        if (picture) {
            Spit(path, kxtest::TinyBmp());
            int32_t w, h, b;
            ASSERT_EQ(Kxi_GetBmpSize(path.c_str(), &w, &h, &b, &len), 0);
        }
        ASSERT_EQ(Kxi_SaveColorFile(path.c_str(), len, &c, "若草"), 0);
        if (picture) {
            // Saving must append, leaving the bitmap's own bytes as they were.
            EXPECT_EQ(Slurp(path).substr(0, 70), kxtest::TinyBmp());
            int32_t w, h, b, again = 0;
            EXPECT_EQ(Kxi_GetBmpSize(path.c_str(), &w, &h, &b, &again), 0);
            // The picture's length comes from the bitmap itself, so the record behind it does not
            // count and the offset can be found again later.
            EXPECT_EQ(again, 70);
        }
        KxColorInfo back{};
        char name[KX_TEXT_CAPACITY];
        ASSERT_EQ(Kxi_LoadColorFile(path.c_str(), len, &back, name), 0);
        EXPECT_EQ(std::memcmp(&back, &c, sizeof c), 0);
        EXPECT_STREQ(name, "若草");
    }
    Spit(dir + "/bad.qwc", kxtest::TinyBmp());
    // Offset 70 is the end of this file: a picture with no record behind it is an error.
    EXPECT_LT(Kxi_LoadColorFile((dir + "/bad.qwc").c_str(), 70, nullptr, nullptr), 0);
}

TEST_F(SideFiles, LevelListingOfAKnownTree) {
    const std::string dir = kxtest::TestDir(), path = dir + "/PLEVEL.DAT";
    Kxi_SetPartsName(0, "全体");
    int32_t m;
    int32_t a = PartWithModel(0, &m);
    Kxi_SetPartsName(a, "1階");
    Kxi_SetModelName(m, "床");
    int32_t b = Kxi_CreateChildParts(a);
    // The bar separates the fields of a row, so one inside a name is written as a space.
    Kxi_SetPartsName(b, "机|椅子");
    int32_t c = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(c, "2階");
    ASSERT_EQ(Kxi_PartsDirInfFileOut(0, path.c_str()), 0);
    // Each row is parent, own id, name and a flag that is 1 where further rows hang below it. The
    // order is depth first: 1階 is followed by its model and child part before 2階. The root's
    // parent is written as P-1.
    const std::string expected = "P-1|P0|全体|1\r\n"
                                 "P0|P" +
                                 std::to_string(a) +
                                 "|1階|1\r\n"
                                 "P" +
                                 std::to_string(a) + "|M" + std::to_string(m) +
                                 "|床|0\r\n"
                                 "P" +
                                 std::to_string(a) + "|P" + std::to_string(b) +
                                 "|机 椅子|0\r\n"
                                 "P0|P" +
                                 std::to_string(c) + "|2階|0\r\n";
    EXPECT_EQ(acp::Decode(Slurp(path)), expected);
    ASSERT_EQ(Kxi_PartsDirInfFileOut(a, path.c_str()), 0);
    // Started at a, the listing begins with a's own row, which still names the root as its parent.
    EXPECT_EQ(acp::Decode(Slurp(path)).substr(0, 4), "P0|P");
}
