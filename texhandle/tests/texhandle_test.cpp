/*
 * Exercises the exported functions on real files: OpenBytes writes a byte string to disk and opens
 * it, and the returned Handle closes itself. MixedBlock supplies the six-tag block that most
 * lookups use, and the tests refer to its tags by fixed index. Damaged input is made by patching
 * single fields of a valid file, which shows what is refused on opening and what only when a value
 * is read. The last test loads the library by name and compares its exports with their ordinals.
 */
#include "texhandle/texhandle.h"

#include "ktb_fixtures.h"
#include "tlos/acp.h"
#include "tlos/atomic_file.h"
#include "tlos/dynlib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace ktbtest;

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a refused file never reaches
// CloseKTB through a Handle.
struct Closer {
    void operator()(KtbHandleBlock* h) const { CloseKTB(h); }
};
using Handle = std::unique_ptr<KtbHandleBlock, Closer>;

// Returns an empty Handle when OpenKTB refuses the bytes, so callers test it before use. Calls
// share the default file name, and each one replaces the previous contents.
Handle OpenBytes(const std::string& bytes, const std::string& name = "t.ktb") {
    EXPECT_TRUE(platform::WriteFileAtomic(name, bytes));
    return Handle(OpenKTB(name.c_str()));
}

// A block with one tag of each kind plus a class-2 tag that shares a class-1 name.
std::string MixedBlock() {
    // The order of these calls fixes the indices used by the tests: 0 名称, 1 金額, 2 the class-2 色, 3
    // the class-1 色, 4 the second 名称. The data block is 13 + 5 + 3 + 7 = 28 bytes, since the
    // integer takes none.
    ktb::BlockWriter w;
    w.AddString(ktb::kClassAttribute, "名称", acp::Encode("カーテン生地"));
    w.AddInt(ktb::kClassAttribute, "金額", 1200);
    w.AddBinary(ktb::kClassTexture, "色", std::string(5, '\x7f'));
    w.AddString(ktb::kClassAttribute, "色", acp::Encode("赤"));
    w.AddString(ktb::kClassAttribute, "名称", acp::Encode("二番目"));
    std::string block = w.Build(2);
    // One double tag, added by hand: the writer of the suite never makes one.
    ktb::KtbTag d{};
    d.tagClass = ktb::kClassAttribute;
    d.kind = ktb::kKindDouble;
    d.doubleValue = 2.5;
    // Six bytes include the terminating NUL.
    std::memcpy(d.name, "scale", 6);
    std::string rec(reinterpret_cast<const char*>(&d), sizeof d);
    // Goes in at 32 + 5 * 64 = 352, the end of the table, and becomes tag 5. Offsets in the other
    // records count from the start of the data block, so moving that block by 64 bytes leaves them
    // valid.
    block.insert(ktb::kHeaderSize + 5 * ktb::kTagSize, rec);
    // The tag count sits at byte 24 of the header and must include the inserted record.
    int32_t count = 6;
    std::memcpy(block.data() + 24, &count, 4);
    return block;
}

} // namespace

TEST(TexhandleOpen, RefusesFilesWithoutAReadableBlock) {
    const std::string good = TextureFile(MixedBlock());
    struct Case {
        const char* what;
        std::string bytes;
        bool opens;
    };
    std::vector<Case> cases;
    cases.push_back({"texture file", good, true});
    cases.push_back({"plain bitmap", Bitmap(2, 2), false});
    std::string notBm = good;
    notBm[0] = 'X';
    cases.push_back({"no BM", notBm, false});
    std::string zeroSize = good;
    // The bitmap's size field at byte 2 also tells where the block starts, so 0 leaves no block to
    // find.
    Put32(zeroSize, 2, 0);
    cases.push_back({"bfSize 0", zeroSize, false});
    std::string fourth = good;
    fourth[kBlockAt + 3] = '!';
    cases.push_back({"any fourth magic byte", fourth, true});
    std::string lower = good;
    std::memcpy(lower.data() + kBlockAt, "ktb", 3);
    cases.push_back({"lower-case magic", lower, false});
    cases.push_back({"header cut short", good.substr(0, kBlockAt + 20), false});
    cases.push_back({"table cut short", good.substr(0, TagAt(3) + 10), false});
    cases.push_back({"data block cut short", good.substr(0, good.size() - 1), false});
    std::string count = good;
    // Seven records would end at 32 + 7 * 64 = 480, past the 444 bytes of the block (32 + 384 +
    // 28).
    Put32(count, kTagCountAt, 7);
    cases.push_back({"one tag too many", count, false});
    std::string huge = good;
    // In 32-bit arithmetic this many 64-byte records come to 2^32 - 64, and adding 64 or more
    // wraps to a small end position. The count has to be refused all the same.
    Put32(huge, kTagCountAt, int32_t(0xFFFFFFFF));
    cases.push_back({"tag count near 2^32", huge, false});
    std::string dataLen = good;
    Put32(dataLen, kDataBytesAt, int32_t(0x7FFFFFFF));
    cases.push_back({"data length past the end", dataLen, false});
    std::string trailing = good + "trailing bytes";
    cases.push_back({"bytes after the data block", trailing, true});

    for (const Case& c : cases) {
        // The handle is closed at the end of each round, before the next case rewrites the file.
        Handle h = OpenBytes(c.bytes);
        EXPECT_EQ(h != nullptr, c.opens) << c.what;
    }
    EXPECT_EQ(OpenKTB("missing.ktb"), nullptr);
    EXPECT_EQ(OpenKTB(nullptr), nullptr);
    EXPECT_EQ(CloseKTB(nullptr), 1);
}

TEST(TexhandleOpen, HandleHoldsTheTableAndDataAsInTheFile) {
    const std::string block = MixedBlock();
    Handle h = OpenBytes(TextureFile(block));
    ASSERT_TRUE(h);
    ASSERT_EQ(h->tagCount, 6u);
    EXPECT_EQ(std::memcmp(h->tagTable, block.data() + ktb::kHeaderSize, 6 * ktb::kTagSize), 0);
    const std::size_t dataAt = ktb::kHeaderSize + 6 * ktb::kTagSize;
    ASSERT_EQ(h->dataBytes, block.size() - dataAt);
    EXPECT_EQ(std::memcmp(h->dataBlock, block.data() + dataAt, h->dataBytes), 0);
}

TEST(TexhandleTags, EmptyTableFailsEveryIndexAndSearch) {
    Handle h = OpenBytes(TextureFile(ktb::BlockWriter().Build(2)));
    ASSERT_TRUE(h);
    EXPECT_EQ(CountTags(h.get()), 0);
    EXPECT_EQ(h->tagTable, nullptr);
    EXPECT_EQ(h->dataBlock, nullptr);
    // The values set here and in name are sentinels: a failing call must leave the caller's output
    // as it was.
    int32_t v = -7;
    char name[TEXHANDLE_NAME_BUFFER_SIZE] = "x";
    EXPECT_EQ(GetClass(h.get(), 0, &v), 0);
    EXPECT_EQ(GetKind(h.get(), 0, &v), 0);
    EXPECT_EQ(GetName(h.get(), 0, name), 0);
    EXPECT_EQ(GetData(h.get(), 0, &v), 0);
    EXPECT_EQ(v, -7);
    EXPECT_STREQ(name, "x");
    EXPECT_EQ(SearchTag(h.get(), 1, 1, "名称"), -1);
    EXPECT_EQ(SearchAttributeTag(h.get(), "名称"), -1);
    EXPECT_EQ(CountTags(nullptr), 0);
}

TEST(TexhandleTags, IndexAndSearchRules) {
    Handle h = OpenBytes(TextureFile(MixedBlock()));
    ASSERT_TRUE(h);
    int32_t cls = 0, kind = 0;
    ASSERT_EQ(GetClass(h.get(), 2, &cls), 1);
    ASSERT_EQ(GetKind(h.get(), 2, &kind), 1);
    EXPECT_EQ(cls, 2);
    EXPECT_EQ(kind, 4);
    EXPECT_EQ(GetClass(h.get(), 6, &cls), 0) << "index equal to the count";
    EXPECT_EQ(GetClass(h.get(), -1, &cls), 0);
    EXPECT_EQ(GetClass(h.get(), 0, nullptr), 0);
    char name[TEXHANDLE_NAME_BUFFER_SIZE];
    ASSERT_EQ(GetName(h.get(), 1, name), 1);
    EXPECT_STREQ(name, "金額");

    EXPECT_EQ(SearchTag(h.get(), 1, 1, "名称"), 0) << "the lower of two equal tags";
    // Class and name match here but the kind does not; all three must agree.
    EXPECT_EQ(SearchTag(h.get(), 1, 2, "名称"), -1);
    EXPECT_EQ(SearchTag(h.get(), 2, 4, "色"), 2);
    EXPECT_EQ(SearchAttributeTag(h.get(), "色"), 3) << "class-2 tags are skipped";
    EXPECT_EQ(SearchAttributeTag(h.get(), "金額"), 1);
    EXPECT_EQ(SearchTag(h.get(), 1, 1, nullptr), -1);
    EXPECT_EQ(SearchAttributeTag(nullptr, "金額"), -1);
}

TEST(TexhandleData, ValuesByKind) {
    Handle h = OpenBytes(TextureFile(MixedBlock()));
    ASSERT_TRUE(h);
    char buf[64];
    // Integer: recorded length 0 without a buffer, 4 with one.
    EXPECT_EQ(GetData(h.get(), 1, nullptr), 0);
    int32_t price = 0;
    EXPECT_EQ(GetData(h.get(), 1, &price), 4);
    EXPECT_EQ(price, 1200);
    // String: CP932 "カーテン生地" is 12 bytes + NUL; UTF-8 needs 19.
    EXPECT_EQ(GetData(h.get(), 0, nullptr), 19);
    EXPECT_EQ(GetData(h.get(), 0, buf), 19);
    EXPECT_STREQ(buf, "カーテン生地");
    // The record holds 3 bytes (two of CP932 and a NUL), but the result counts the converted text:
    // 3 bytes of UTF-8 and a NUL.
    EXPECT_EQ(GetAttributeData(h.get(), "色", buf), 4);
    EXPECT_STREQ(buf, "赤");
    // Binary.
    EXPECT_EQ(GetData(h.get(), 2, buf), 5);
    EXPECT_EQ(std::string(buf, 5), std::string(5, '\x7f'));
    // Double.
    double d = 0;
    EXPECT_EQ(GetData(h.get(), 5, &d), 8);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(GetAttributeData(h.get(), "無い", buf), 0);
    EXPECT_EQ(GetData(h.get(), 6, buf), 0);
}

TEST(TexhandleData, RecordedLengthWinsOverAShorterString) {
    std::string file = TextureFile(MixedBlock());
    // Byte 16 of a record is its length. The converted text needs 19 bytes, so the result is the
    // larger number: 25 here, but 19 in ValuesByKind, where the record says 13.
    Put32(file, TagAt(0) + 16, 25); // the record claims 25 of the block's 28 bytes for 13
    Handle h = OpenBytes(file);
    ASSERT_TRUE(h);
    char buf[64];
    EXPECT_EQ(GetData(h.get(), 0, nullptr), 25);
    EXPECT_EQ(GetData(h.get(), 0, buf), 25);
    EXPECT_STREQ(buf, "カーテン生地");
}

TEST(TexhandleData, ValuesOutsideTheDataBlockAreRefused) {
    struct Case {
        const char* what;
        int tag;
        std::size_t field;
        int32_t value;
    };
    // Field 12 is a record's offset and 16 its length. The data block has 28 bytes and the binary
    // value normally takes 5 of them from offset 13, so each value here points outside.
    const Case cases[] = {
        {"binary offset past the end", 2, 12, 1000},
        {"binary size past the end", 2, 16, 1000},
        {"negative offset", 2, 12, -4},
        {"string offset past the end", 0, 12, 5000},
    };
    for (const Case& c : cases) {
        std::string file = TextureFile(MixedBlock());
        Put32(file, TagAt(c.tag) + c.field, c.value);
        Handle h = OpenBytes(file);
        // Opening still succeeds, because a tag's own range matters only once its value is read.
        ASSERT_TRUE(h) << c.what;
        char buf[64] = "untouched";
        EXPECT_EQ(GetData(h.get(), c.tag, buf), 0) << c.what;
        EXPECT_STREQ(buf, "untouched") << c.what;
    }
    // A string whose NUL lies beyond the data block: the last byte of the block is overwritten.
    ktb::BlockWriter w;
    w.AddString(1, "名称", "abc");
    std::string file = TextureFile(w.Build(2));
    // The data block is "abc" and its NUL, so it now reads "abcx" and has no terminator left.
    file.back() = 'x';
    Handle h = OpenBytes(file);
    ASSERT_TRUE(h);
    char buf[16];
    EXPECT_EQ(GetData(h.get(), 0, buf), 0);
    // A name without NUL in its 32 bytes.
    std::memset(file.data() + TagAt(0) + 32, 'n', 32);
    // The new handle is opened before the assignment closes the old one, so both exist for a
    // moment.
    h = OpenBytes(file);
    ASSERT_TRUE(h);
    EXPECT_EQ(GetName(h.get(), 0, buf), 0);
}

TEST(TexhandleData, TextureSettings) {
    ktb::VocabularyValues v;
    // Rising bytes 1 to 68 would reveal a shifted or partial copy, and the two fill values below
    // tell the other sections apart.
    for (std::size_t i = 0; i < v.mapping.size(); ++i)
        v.mapping[i] = uint8_t(i + 1);
    v.reflection.fill(0x21);
    v.specular.fill(0x42);
    Handle h = OpenBytes(TextureFile(ktb::BuildVocabularyBlock(v, 2)));
    ASSERT_TRUE(h);
    uint8_t buf[109];
    std::memset(buf, 0xEE, sizeof buf);
    EXPECT_EQ(GetTextureData(h.get(), nullptr), 68) << "the record's length, to size a buffer";
    EXPECT_EQ(GetTextureData(h.get(), buf), 68);
    EXPECT_EQ(std::memcmp(buf, v.mapping.data(), 68), 0);
    // The 0xEE filler survives just past the mapping, so the plain call writes 68 bytes and no
    // more. The Ex call continues with 13 bytes of reflection from 68 and 28 of specular from 81,
    // up to byte 108.
    EXPECT_EQ(buf[68], 0xEE);
    EXPECT_EQ(GetTextureDataEx(h.get(), buf), 109);
    EXPECT_EQ(buf[68], 0x21);
    EXPECT_EQ(buf[81], 0x42);
    EXPECT_EQ(buf[108], 0x42);

    // Without the mapping tag the caller's preset stays.
    ktb::BlockWriter w;
    w.AddInt(1, "金額", 1);
    h = OpenBytes(TextureFile(w.Build(2)));
    ASSERT_TRUE(h);
    // Non-zero presets make it visible if a failing call clears or overwrites the structure.
    ktb::KtbMappingInfo info{};
    info.preset = 1;
    info.takeOver = 5;
    EXPECT_EQ(GetTextureData(h.get(), &info), 0);
    EXPECT_EQ(GetTextureData(h.get(), nullptr), 0);
    EXPECT_EQ(info.preset, 1);
    EXPECT_EQ(info.takeOver, 5);

    // A mapping record of the wrong size would overrun the caller's 68 bytes: refused.
    ktb::BlockWriter big;
    big.AddBinary(2, "貼付方法", std::string(200, 'm'));
    h = OpenBytes(TextureFile(big.Build(2)));
    ASSERT_TRUE(h);
    EXPECT_EQ(GetTextureData(h.get(), &info), 0);
    EXPECT_EQ(info.takeOver, 5);
}

TEST(TexhandleExports, NamesAndOrdinals) {
    platform::HMODULE lib = platform::LoadLibrary("Texhandle.dll");
    ASSERT_NE(lib, nullptr) << platform::DynlibLastError();
    // The list is in ordinal order: entry i must have ordinal i + 1, so OpenKTB is 1 and
    // GetTextureDataEx is 12. Reordering it breaks the comparison below, which expects one address
    // from both lookups.
    const char* names[] = {"OpenKTB", "CloseKTB",         "CountTags",      "GetClass",
                           "GetKind", "GetName",          "SearchTag",      "SearchAttributeTag",
                           "GetData", "GetAttributeData", "GetTextureData", "GetTextureDataEx"};
    for (int i = 0; i < 12; ++i) {
        void* byName = platform::GetProcAddress(lib, names[i]);
        EXPECT_NE(byName, nullptr) << names[i];
        EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, uint16_t(i + 1)), byName) << names[i];
    }
    EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, 13), nullptr);
    platform::FreeLibrary(lib);
}
