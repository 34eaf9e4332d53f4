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

// A number tag read as text: the value is copied whole, whatever length the file records for it
// (a shorter record once cut the value and wrote past the buffer).
TEST_F(Materials, ANumberTagReadAsTextKeepsItsWholeValue) {
    struct Case {
        const char* what;
        int32_t kind;
        int32_t recorded;
        const char* text;
    };
    const Case cases[] = {
        {"integer recorded as 1 byte", ktb::kKindInt, 1, "AAA"},
        {"integer recorded as 3 bytes", ktb::kKindInt, 3, "AAA"},
        {"double recorded as 4 bytes", ktb::kKindDouble, 4, "AAAAAAA"},
        {"double recorded as 7 bytes", ktb::kKindDouble, 7, "AAAAAAA"},
    };
    for (const Case& c : cases) {
        ktb::BlockWriter tags;
        tags.AddInt(ktb::kClassAttribute, "価格", 0);
        tags.AddString(ktb::kClassAttribute, "名称", "abcdefghijkl");
        std::string file = TextureFile(tags);
        // The value's bytes spell the text; the recorded range lies inside the data block.
        const std::size_t tag = ktbtest::TagAt(0);
        ktbtest::Put32(file, tag + 4, c.kind);
        ktbtest::Put32(file, tag + 12, 0);
        ktbtest::Put32(file, tag + 16, c.recorded);
        std::memcpy(file.data() + tag + 20, "AAA", 4);
        std::memcpy(file.data() + tag + 24, "AAAAAAA", 8);
        const std::string path = TempPath("numbers.ktm");
        Spit(path, file);
        HKIT_KtmHandle h = 0;
        ASSERT_EQ(HK(KTMOpen)(path.c_str(), &h), 0) << c.what;
        std::string text;
        EXPECT_EQ(HK(KTMGetAttributeData)(h, "価格", &text), 0) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
        HK(KTMClose)(h);
    }
}
