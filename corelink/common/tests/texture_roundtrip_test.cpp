// A texture file written by CImage2 is read back by every reader of the suite.
#include "corelink/image.h"
#include "corelink/image2.h"
#include "image_fixtures.h"
#include "texhandle/texhandle.h"
#include "tlos/atomic_file.h"
#include "tlos/paths.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace corelink;
using namespace imgtest;

namespace {

// One expected tag: the name together with the class and kind numbers that SearchTag has to be
// given to find it.
struct Vocabulary {
    const char* name;
    int32_t cls;
    int32_t kind;
};
// The order matters, because a row's index is compared with the tag's index in the file. There are
// 23 rows, the last two for the photos that SetUp saves, so another photo in the record would need
// another row here.
const Vocabulary kVocabulary[] = {
    {"コメント", 1, 1},  {"名称", 1, 1},      {"型番", 1, 1},         {"金額", 1, 2},
    {"備考", 1, 1},      {"集計対象", 1, 2},  {"貼付方法", 2, 4},     {"メーカー名", 1, 1},
    {"シリーズ", 1, 1},  {"品名", 1, 1},      {"色", 1, 1},           {"価格単位", 1, 1},
    {"サイズW", 1, 1},   {"サイズD", 1, 1},   {"サイズT", 1, 1},      {"特徴", 1, 1},
    {"材質", 1, 1},      {"スタイル", 1, 1},  {"施工写真の数", 1, 2}, {"反射方法", 2, 4},
    {"反射/発光", 2, 4}, {"施工写真1", 1, 4}, {"施工写真2", 1, 4}};

// Writes t.ktb afresh before each test and keeps the record and the photo bytes it was made from
// as the expected values. A fatal failure in SetUp makes GoogleTest skip the test body, so no
// reader runs when the file could not be written.
class TextureRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::MakeDirs("photos"));
        ASSERT_TRUE(platform::MakeDirs("out"));
        // The photos begin with the BMP and JPEG signatures but hold no real picture, since the
        // tests compare them as plain bytes. photo1 has 2 + 30 = 32 bytes and photo2 has 4 + 11 =
        // 15.
        photo1 = "BM" + std::string(30, '\x11');
        photo2 = "\xff\xd8\xff\xe0 jpeg bytes";
        ASSERT_TRUE(platform::WriteFileAtomic("photos/room.bmp", photo1));
        ASSERT_TRUE(platform::WriteFileAtomic("photos/窓辺.jpg", photo2));
        record = FullRecord();
        record.photoCount = 2;
        // One name is plain ASCII and the other has kanji, so the conversion of names to CP932 and
        // back is covered as well.
        record.photoNames = {"room.bmp", "窓辺.jpg"};
        CImage2 writer;
        writer.SetSlot(Grey(5, 3), 1);
        ASSERT_TRUE(writer.Save("t.ktb", true, false, &record, "photos"));
    }
    ProductAttributes record;
    std::string photo1, photo2;
};

} // namespace

TEST_F(TextureRoundTrip, TexhandleFindsEveryTagOfTheVocabulary) {
    KtbHandle h = OpenKTB("t.ktb");
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(CountTags(h), int32_t(std::size(kVocabulary)));
    for (std::size_t i = 0; i < std::size(kVocabulary); ++i) {
        const Vocabulary& v = kVocabulary[i];
        EXPECT_EQ(SearchTag(h, v.cls, v.kind, v.name), int32_t(i)) << v.name;
        char name[TEXHANDLE_NAME_BUFFER_SIZE];
        ASSERT_EQ(GetName(h, int32_t(i), name), 1);
        EXPECT_STREQ(name, v.name);
    }
    // Each text of the record has to fit these 64 bytes with its NUL, as GetAttributeData is given
    // no buffer size.
    char text[64];
    for (int f = 0; f < ktb::kTextCount; ++f) {
        ASSERT_GT(GetAttributeData(h, std::string(ktb::TextTagName(f)).c_str(), text), 0);
        EXPECT_EQ(std::string(text), record.texts[f]) << ktb::TextTagName(f);
    }
    int32_t value = 0;
    EXPECT_EQ(GetAttributeData(h, "金額", &value), 4);
    EXPECT_EQ(value, 12800);
    EXPECT_EQ(GetAttributeData(h, "集計対象", &value), 4);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(GetAttributeData(h, "施工写真の数", &value), 4);
    EXPECT_EQ(value, 2);

    // The settings come as one block without padding: 68 bytes of paste method, 13 of reflection
    // from offset 68 and 28 of specular from offset 81, 109 in all.
    uint8_t settings[109];
    ASSERT_EQ(GetTextureDataEx(h, settings), 109);
    EXPECT_EQ(std::memcmp(settings, record.pasteMethod.data(), 68), 0);
    EXPECT_EQ(std::memcmp(settings + 68, &record.reflection, 13), 0);
    EXPECT_EQ(std::memcmp(settings + 81, &record.specular, 28), 0);

    // Photo entry: flag, byte count, bytes, file name.
    std::string entry(std::size_t(GetAttributeData(h, "施工写真2", nullptr)), '\0');
    // The call with a null buffer gave the byte count that sized the string for this one. Here it
    // is 4 + 4 + 15 + 9 = 32, the last 9 being the name's 8 bytes and its NUL.
    ASSERT_EQ(GetAttributeData(h, "施工写真2", entry.data()), int32_t(entry.size()));
    int32_t flag, n;
    std::memcpy(&flag, entry.data(), 4);
    std::memcpy(&n, entry.data() + 4, 4);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(entry.substr(8, std::size_t(n)), photo2);
    EXPECT_EQ(entry.size(), photo2.size() + 8 + std::strlen("窓辺.jpg") - 2 + 1)
        << "name in CP932 (two bytes a kanji) with its NUL";
    CloseKTB(h);
}

TEST_F(TextureRoundTrip, FullReaderGivesBackEveryFieldAndExtractsPhotos) {
    CImage2 reader;
    ProductAttributes back;
    int counter = 1;
    ASSERT_TRUE(reader.Load("t.ktb", false, true, &back, true, "out", counter));
    EXPECT_EQ(back.texts, record.texts);
    EXPECT_EQ(back.price, 12800);
    EXPECT_EQ(back.totals, 0);
    EXPECT_EQ(back.pasteMethod, record.pasteMethod);
    EXPECT_EQ(std::memcmp(&back.reflection, &record.reflection, 13), 0);
    EXPECT_EQ(std::memcmp(&back.specular, &record.specular, 28), 0);
    EXPECT_EQ(back.photoCount, 2);
    EXPECT_EQ(back.photoNames, record.photoNames);
    // The counter went in as 1 and stands at 3 after two photos, so it carries on from the
    // caller's value.
    EXPECT_EQ(counter, 3);
    std::string written;
    ASSERT_TRUE(platform::ReadFile("out/窓辺.jpg", written));
    EXPECT_EQ(written, photo2);
    int w = 0, h = 0;
    reader.GetSize(w, h);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(reader.GetSlot(0)->bits, Grey(5, 3)->bits);
}

TEST_F(TextureRoundTrip, CatalogueReaderAndImageClassesReadTheSameFile) {
    CImage2 catalogue;
    ProductAttributes cat;
    // Starts at -1 so that the 1 expected below can come from LoadFile alone.
    int hasBlock = -1;
    ASSERT_TRUE(catalogue.LoadFile("t.ktb", false, false, &cat, 1, hasBlock));
    EXPECT_EQ(hasBlock, 1);
    EXPECT_EQ(cat.texts, record.texts);
    EXPECT_EQ(cat.price, 12800);
    EXPECT_EQ(cat.totals, 0);
    EXPECT_EQ(cat.pasteMethod, record.pasteMethod);
    ASSERT_EQ(cat.photoData.size(), 2u);
    EXPECT_EQ(std::string(cat.photoData[0].begin(), cat.photoData[0].end()), photo1);
    EXPECT_EQ(catalogue.GetSlot(0), nullptr) << "not decoded";

    CDib dib;
    TEXTUREATTR attr;
    ASSERT_TRUE(dib.Load("t.ktb", 0, &attr));
    EXPECT_EQ(attr.texts, record.texts);
    EXPECT_EQ(attr.amount, 12800);
    EXPECT_EQ(attr.pasteMethod, record.pasteMethod);
    EXPECT_EQ(std::memcmp(&attr.reflection, &record.reflection, 13), 0);
    EXPECT_EQ(std::memcmp(&attr.specular, &record.specular, 28), 0);
    ASSERT_EQ(attr.photoCount, 2);
    EXPECT_EQ(std::string(attr.photos[1].begin(), attr.photos[1].end()), photo2);
    EXPECT_EQ(dib.bitCount, 24);
}

// Takes the route through CDib and TEXTUREATTR instead of CImage2. Just two texts are set, and the
// arrays are compared whole, so the texts left unset must also come back unchanged.
TEST(TextureAttr, SaveThenLoadGivesBackEveryField) {
    TEXTUREATTR a;
    a.pasteMethod.fill(9);
    a.reflection = {1, 7, 2.0f, 3.0f};
    a.specular = {{1, 2, 3}, {4, 5, 6}, 7};
    a.amount = 450;
    a.texts[ktb::kTextStyle] = "モダン";
    a.texts[ktb::kTextMaker] = "メーカー";
    a.photoCount = 2;
    a.photos = {{'B', 'M', 1, 2}, {0xff, 0xd8}};
    CDib dib;
    dib.SetImage(Grey(4, 4), 1);
    ASSERT_TRUE(dib.Save("a.ktb", false, &a, false));

    std::string file;
    ASSERT_TRUE(platform::ReadFile("a.ktb", file));
    uint32_t bfSize;
    std::memcpy(&bfSize, file.data() + 2, 4);
    // bfSize, at offset 2 of the BMP header, covers 54 header bytes and four rows of 4 x 3 = 12
    // bytes: 54 + 48 = 102. The KTB block starts exactly there, behind the bitmap.
    EXPECT_EQ(bfSize, 54u + 4 * RowStride24(4));
    EXPECT_EQ(file.compare(bfSize, 3, "KTB"), 0);
    // The revision lies 20 bytes into the block, here at file offset 102 + 20 = 122.
    int32_t revision;
    std::memcpy(&revision, file.data() + bfSize + 20, 4);
    EXPECT_EQ(revision, 1);

    CDib back;
    TEXTUREATTR b;
    ASSERT_TRUE(back.Load("a.ktb", 0, &b));
    EXPECT_EQ(b.pasteMethod, a.pasteMethod);
    EXPECT_EQ(std::memcmp(&b.reflection, &a.reflection, 13), 0);
    EXPECT_EQ(std::memcmp(&b.specular, &a.specular, 28), 0);
    EXPECT_EQ(b.amount, 450);
    EXPECT_EQ(b.texts, a.texts);
    EXPECT_EQ(b.photoCount, 2);
    EXPECT_EQ(b.photos, a.photos) << "photo bytes without their 8-byte prefix";

    // Texhandle reads the revision-1 file too.
    KtbHandle h = OpenKTB("a.ktb");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(CountTags(h), 5 + 2 + 1 + 2);
    CloseKTB(h);
}
