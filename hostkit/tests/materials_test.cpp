// Texture and material data with the texture library the suite ships (levels 1 and 2): the tag
// readers answer, everything of level 3 answers HKIT_ERR_LEVEL.
#include "hostkit_fixture.h"

#include "ktb_fixtures.h"

namespace {
std::string TextureFile(const ktb::BlockWriter& tags) {
    return ktbtest::TextureFile(tags.Build(1));
}
} // namespace

class Materials : public HostkitEngine {};

TEST_F(Materials, TheShippedTextureLibraryGivesTagsButNoLevelThreeData) {
    HKIT_KtmHandle h = 0;
    EXPECT_EQ(HK(KTMOpen)(TempPath("missing.ktm").c_str(), &h), HKIT_ERR_OPEN);
    const std::string plain = TempPath("plain.ktm");
    ktb::BlockWriter price;
    price.AddInt(1, "価格", 1200);
    Spit(plain, TextureFile(price));
    ASSERT_EQ(HK(KTMOpen)(plain.c_str(), &h), 0);
    {
        HKIT_ColorRecord c{};
        EXPECT_EQ(HK(KTMGetMaterialDesc)(h, &c), 0);
        EXPECT_FLOAT_EQ(c.opacity, 1.0f); // the material default without a reflection tag
        EXPECT_FLOAT_EQ(c.specular[0], 0.2f);
        EXPECT_EQ(HK(KTMGetMappingDesc)(h, nullptr), 0);
        int32_t code = 0;
        EXPECT_EQ(HK(KTMGetRefInfo)(h, &code, nullptr, nullptr, nullptr), HKIT_ERR_NOT_FOUND);
        HK(KTMClose)(h);
    }
    HKIT_MaterialBlock block = 0;
    EXPECT_EQ(HK(KTMCreateData)(0, &block), HKIT_ERR_LEVEL);
    EXPECT_EQ(HK(IsKtmColorFile)(plain.c_str()), HKIT_ERR_LEVEL);
    const char* path = plain.c_str();
    EXPECT_EQ(HK(KTMSaveColorFile)(&path, &path, nullptr, nullptr, 0), HKIT_ERR_LEVEL);
    EXPECT_EQ(HK(KTMDeleteData)(0), HKIT_ERR_NULL);
    EXPECT_EQ(HK(KTMGetDataPointer)(12345, nullptr, nullptr), HKIT_ERR_MEMORY);
    EXPECT_EQ(HK(SetKtmColorExtendInfo)(0, 0), HKIT_ERR_NULL);
    EXPECT_EQ(HK(UpdateKtmColorExtendInfo)(0), 0);
    EXPECT_EQ(HK(CompKtmColorExtendInfo)(0, 0), 0);
}

TEST_F(Materials, BelowTheDataLevelAColourFileGivesAClearedNameOfFixedLength) {
    const std::string file = TempPath("colour.ktm");
    Spit(file, TextureFile(ktb::BlockWriter{}));
    HKIT_ColorRecord record{};
    record.opacity = 0.25f;
    std::string name = "kept?";
    HKIT_MaterialBlock block = 0;
    EXPECT_EQ(HK(LoadKtmColorExtendInfo)(file.c_str(), &record, &name, &block), HKIT_ERR_LEVEL);
    EXPECT_EQ(name, std::string(31, '\0'));
    EXPECT_FLOAT_EQ(record.opacity, 0.25f); // the caller's record stays as it was
    EXPECT_EQ(block, 0);
    name = "again";
    EXPECT_EQ(HK(LoadKtmColorExtendInfo)(file.c_str(), &record, &name, nullptr), 0);
    EXPECT_EQ(name, std::string(31, '\0'));
}
