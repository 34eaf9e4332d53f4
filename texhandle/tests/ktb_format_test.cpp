/*
 * Builds texture blocks, parses them back and compares statuses, tag order, offsets and values
 * with fixed numbers. BlockWriter or BuildVocabularyBlock makes the block, TextureFile wraps it
 * into a file, and ParseBlock finds the header, table and data again. Values are then read either
 * straight from the tag records or through ReadVocabulary, which collects them by name.
 */
#include "texhandle/ktb_format.h"

#include "ktb_fixtures.h"
#include "tlos/acp.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ktbtest;

namespace {

std::string NameOf(const ktb::KtbTag& t) {
    // Dereferences the result unchecked, so it is only for tags whose name can be read.
    return acp::Decode(std::string(*ktb::TagName(t)));
}

// The block points into `file`, which must outlive it.
ktb::Block Parse(const std::string& file) {
    ktb::Block b;
    // EXPECT rather than ASSERT, because a fatal assertion does not compile in a function that
    // returns a value. After a failure the caller still gets b.
    EXPECT_EQ(ktb::ParseBlock(file, ktb::BlockOffset(file), b), ktb::ParseStatus::kOk);
    return b;
}

} // namespace

TEST(KtbFormat, ParseStatuses) {
    const std::string file = TextureFile(ktb::BlockWriter().Build(2));
    ktb::Block b;
    EXPECT_EQ(ktb::ParseBlock(Bitmap(2, 2), 70, b), ktb::ParseStatus::kNoBlock);
    // The appended text is 35 bytes, longer than a 32-byte header, so the refusal is due to the
    // magic and not to the length.
    EXPECT_EQ(ktb::ParseBlock(Bitmap(2, 2) + "BMP-something-else-here-long-enough", 70, b),
              ktb::ParseStatus::kBadMagic);
    EXPECT_EQ(ktb::ParseBlock(file.substr(0, file.size() - 1), kBlockAt, b),
              ktb::ParseStatus::kTruncated);
    std::string neg = file;
    Put32(neg, kBlockAt + 8, -32);
    EXPECT_EQ(ktb::ParseBlock(neg, kBlockAt, b), ktb::ParseStatus::kTruncated);
    EXPECT_EQ(ktb::ParseBlock(file, kBlockAt, b), ktb::ParseStatus::kOk);
    EXPECT_EQ(ktb::BlockOffset("BM"), 0u);
}

TEST(KtbFormat, EmptyRecordWritesFiveTagsAnd109DataBytes) {
    ktb::VocabularyValues v;
    const std::string file = TextureFile(ktb::BuildVocabularyBlock(v, 2));
    ktb::Block b = Parse(file);
    ASSERT_EQ(b.tags.size(), 5u);
    const char* names[] = {"金額", "集計対象", "貼付方法", "反射方法", "反射/発光"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(NameOf(b.tags[i]), names[i]);
    // 68 bytes of mapping, 13 of reflection and 28 of specular, hence the offsets 68 and 81 below.
    // Integer tags keep their value in the record and add nothing.
    EXPECT_EQ(b.data.size(), 109u);
    EXPECT_EQ(b.header.tableOffset, 32);
    EXPECT_EQ(b.header.tableBytes, 5 * 64);
    EXPECT_EQ(b.header.revision, 2);
    EXPECT_EQ(b.header.one1, 1);
    EXPECT_EQ(b.header.one2, 1);
    EXPECT_EQ(b.tags[1].intValue, 1);
    EXPECT_EQ(b.tags[1].one, 1);
    EXPECT_EQ(b.tags[3].offset, 68);
    EXPECT_EQ(b.tags[4].offset, 81);
}

TEST(KtbFormat, TableAndDataOrderWithTextsAndPhotos) {
    ktb::VocabularyValues v;
    v.textsCp932[ktb::kTextComment] = "c";
    v.textsCp932[ktb::kTextRemarks] = "rr";
    v.textsCp932[ktb::kTextMaker] = acp::Encode("メーカー");
    v.textsCp932[ktb::kTextStyle] = "s";
    v.price = 990;
    v.photos.push_back({"BMxx", std::string("a.bmp")});
    // The hex escape ends at j, which is no hex digit, so this photo is three bytes long.
    v.photos.push_back({"\xff\xd8j", std::string("b.jpg")});
    const std::string file = TextureFile(ktb::BuildVocabularyBlock(v, 2));
    ktb::Block b = Parse(file);
    std::vector<std::string> names;
    for (const auto& t : b.tags)
        names.push_back(NameOf(t));
    const std::vector<std::string> expected = {
        "コメント", "金額",         "備考",     "集計対象",  "貼付方法",  "メーカー名",
        "スタイル", "施工写真の数", "反射方法", "反射/発光", "施工写真1", "施工写真2"};
    EXPECT_EQ(names, expected);
    // Data: c\0 | rr\0 | 68 mapping | maker | s\0 | photo 1 | photo 2 | 13 | 28
    EXPECT_EQ(b.tags[0].offset, 0);
    EXPECT_EQ(b.tags[1].offset, 2) << "an integer tag carries the running offset";
    EXPECT_EQ(b.tags[2].offset, 2);
    EXPECT_EQ(b.tags[4].offset, 5);
    EXPECT_EQ(b.tags[5].offset, 73);
    EXPECT_EQ(b.tags[6].offset, 73 + 9);
    EXPECT_EQ(b.tags[7].intValue, 2);
    // Photo data precedes the reflection data although the photo tags close the table. Entry 1
    // takes 18 bytes (8 of prefix, 4 of photo, 6 of name with NUL) and entry 2 takes 17, so tag 8
    // starts at 84 + 18 + 17 = 119.
    EXPECT_EQ(b.tags[10].offset, 84);
    EXPECT_EQ(b.tags[10].size, 4 + 8 + 6);
    EXPECT_EQ(b.tags[11].offset, 84 + 18);
    EXPECT_EQ(b.tags[8].offset, 84 + 18 + 17);
    auto p1 = ktb::SplitPhotoEntry(*ktb::TagValue(b, b.tags[10]), true);
    auto p2 = ktb::SplitPhotoEntry(*ktb::TagValue(b, b.tags[11]), true);
    ASSERT_TRUE(p1 && p2);
    EXPECT_EQ(p1->flag, 0);
    EXPECT_EQ(p2->flag, 1);
    EXPECT_EQ(p1->bytes, "BMxx");
    EXPECT_EQ(p2->nameCp932, "b.jpg");

    ktb::VocabularyFound f = ktb::ReadVocabulary(b);
    EXPECT_EQ(f.textsCp932[ktb::kTextMaker], acp::Encode("メーカー"));
    EXPECT_FALSE(f.textsCp932[ktb::kTextName]);
    EXPECT_EQ(f.price, 990);
    EXPECT_EQ(f.photoCount, 2);
    EXPECT_EQ(f.photos.size(), 2u);
    EXPECT_TRUE(f.mapping && f.reflection && f.specular);
}

TEST(KtbFormat, ReaderTakesTheLaterTagAndSkipsBadValues) {
    ktb::BlockWriter w;
    w.AddString(1, "名称", "first");
    w.AddString(1, "名称", "second");
    w.AddBinary(2, "貼付方法", "too short");
    w.AddBinary(1, "施工写真の数", "not an integer tag");
    w.AddString(2, "品名", "class 2 text");
    w.AddString(1, "型番", "cut");
    std::string file = TextureFile(w.Build(2));
    // Byte 12 of a record is its data offset, and tag 5 is 型番, the last one added.
    Put32(file, TagAt(5) + 12, 9999);
    ktb::VocabularyFound f = ktb::ReadVocabulary(Parse(file));
    EXPECT_EQ(f.textsCp932[ktb::kTextName], "second");
    EXPECT_FALSE(f.mapping);
    EXPECT_FALSE(f.photoCount);
    EXPECT_TRUE(f.photos.empty()) << "the count name is no photo";
    EXPECT_FALSE(f.textsCp932[ktb::kTextProductName]);
    EXPECT_FALSE(f.textsCp932[ktb::kTextModelNumber]) << "offset outside the data block";

    // An entry needs an 8-byte prefix with the photo's byte count at byte 4. With a count of 3,
    // "ab" is one byte short, while "abc" is used up by the photo and leaves an empty name.
    EXPECT_FALSE(ktb::SplitPhotoEntry(std::string(7, '\0'), false));
    std::string entry(8, '\0');
    Put32(entry, 4, 3);
    EXPECT_FALSE(ktb::SplitPhotoEntry(entry + "ab", false)) << "byte count past the entry";
    EXPECT_EQ(ktb::SplitPhotoEntry(entry + "abc", true)->nameCp932, "");
}
