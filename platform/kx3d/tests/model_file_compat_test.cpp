// Model files of an earlier engine that kept a light part's light information beside the part's
// blocks rather than as its block 330: the lamp keeps its light when such a file is read.
#include "file_util.h"
#include "kx3d_fixture.h"

#include "../src/files/binio.h"

#include <cstring>

namespace {

uint32_t Le32(const std::string& s, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}

void PutLe32(std::string& s, size_t at, uint32_t v) {
    std::memcpy(s.data() + at, &v, 4);
}

class ModelFileCompat : public Engine {};

TEST_F(ModelFileCompat, ALightKeptOnlyInItsOldPlaceBecomesTheLampsBlock330) {
    const int32_t lamp = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(lamp, "lamp");
    KxExtendLightInfo info{};
    info.version = 2;
    info.light.kind = 2;
    info.light.location[2] = 2400;
    info.lightSwitch = 1;
    ASSERT_EQ(Kxi_SetExtendLightInfoEx(lamp, &info), 0);
    const std::string path = kxtest::TestDir() + "/old-lamp.k3d";
    ASSERT_EQ(Kxi_SaveFile(0, path.c_str(), "lamp", 0, 3), 0);

    // The earlier file: the same record in the old place and no block 330 (it becomes 329).
    std::string file = kxtest::Slurp(path);
    ASSERT_EQ(file.compare(0, 8, "KX3DMODL"), 0);
    bool patched = false;
    for (size_t at = 16; !patched && at + 8 <= file.size();) {
        const uint32_t len = Le32(file, at + 4);
        ASSERT_LE(at + 12 + len, file.size());
        if (file.compare(at, 4, "PART") == 0) {
            const std::string entry("\x4A\x01\x00\x00\x64\x00\x00\x00", 8); // block 330, 100 bytes
            const size_t found = file.find(entry, at + 8);
            ASSERT_NE(found, std::string::npos);
            ASSERT_LT(found, at + 8 + len);
            PutLe32(file, found, 329);
            PutLe32(file, at + 8 + len, kx::io::Crc32(file.data() + at, 8 + size_t(len)));
            patched = true;
        }
        at += 12 + len;
    }
    ASSERT_TRUE(patched);
    kxtest::Spit(path, file);

    Kxi_Terminate();
    ASSERT_EQ(Kxi_Initialize(), 0);
    char comment[KX_TEXT_CAPACITY] = {};
    int32_t option = 0;
    ASSERT_EQ(Kxi_LoadFile(-1, path.c_str(), comment, 0, &option), 0);
    ASSERT_EQ(Kxi_GetChildPartsNum(0), 1);
    const int32_t read = Kxi_GetChildPartsIndex(0, 0);
    KxExtendLightInfo got{};
    ASSERT_EQ(Kxi_GetExtendLightInfoEx(read, &got), 0);
    EXPECT_EQ(std::memcmp(&got, &info, sizeof info), 0);
    int32_t size = 0;
    EXPECT_EQ(Kxi_GetPartsExtendBlockEx(read, 330, &size), 0);
    EXPECT_EQ(size, int32_t(sizeof info));
}

} // namespace
