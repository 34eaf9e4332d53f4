// The suite's blocks in model files, through save and load, and blocks of other programs' files
// whose lengths run past their bytes.
#include "hostkit_fixture.h"

#include <scriptobj/scriptobj.h>
#include <tlos/acp.h>

#include <cstring>

using scriptobj::QWFrame;
using scriptobj::QWMemoryStream;
using scriptobj::QWScene;

namespace {

// Zero bytes inside the range are kept, so a comparison also covers padding. The caller keeps at +
// n within the record.
std::string Field(const std::vector<uint8_t>& record, size_t at, size_t n) {
    return std::string(reinterpret_cast<const char*>(record.data() + at), n);
}

// Builds a record in the layout of section_info.cpp: name limit at 68, name at 72, two integers at
// 380. The limit is passed apart from the name so that a test can let the two disagree; bytes not
// set stay zero.
std::array<uint8_t, 388> SectionRecord(float first, const std::string& cp932Name, int32_t limit) {
    std::array<uint8_t, 388> r{};
    std::memcpy(r.data(), &first, 4);
    std::memcpy(r.data() + 68, &limit, 4);
    // A name of 260 bytes or more fills the whole field and leaves no closing zero.
    std::memcpy(r.data() + 72, cp932Name.data(), std::min<size_t>(cp932Name.size(), 260));
    const float tail = 7.5f;
    std::memcpy(r.data() + 332, &tail, 4);
    const int32_t ints[2] = {5, 6};
    std::memcpy(r.data() + 380, ints, 8);
    return r;
}

} // namespace

// The section working copy is one static object inside Hostkit and does not belong to a test.
// Tests that append with index -1 clear it first, so that their records start at index 0.
class ExtensionBlocks : public HostkitEngine {};

// Writes each block first, saves and reloads the model once, then reads everything back through
// the exports. A value checked in the second half must therefore have passed through the file.
TEST_F(ExtensionBlocks, EveryBlockSurvivesSaveAndLoad) {
    const int32_t part = NamedPart(0, "棚");
    // 307: the parts view as the floor-plan side writes it.
    const std::string viewName = acp::Encode("南側ビュー");
    // One integer and nine floats make the 40 bytes before the 16-bit name length. The floats
    // count up from 1, so a swapped or shifted field shows: b[2] must be the sixth and z the
    // ninth.
    Bytes v;
    v.i32(0).f32(1).f32(2).f32(3).f32(4).f32(5).f32(6).f32(7).f32(8).f32(9);
    v.u16((uint16_t)viewName.size()).str(viewName);
    SetBlock(part, 307, v.b);
    // 308: a setback-line script.
    QWScene scene;
    QWFrame root;
    // The root frame's name is the mark looked for after the reload, when loading the script gives
    // it to the target part.
    root.SetName(acp::Encode("後退線").c_str());
    scene.SetRootFrame(root);
    QWMemoryStream script(false);
    scene.Write(script);
    SetBlock(part, 308, std::vector<uint8_t>(script.bytes().begin(), script.bytes().end()));
    // 332 and 340 through their exports.
    const HKIT_SunnySettings sun{1, 13, 2, 43200};
    EXPECT_EQ(HK(SetExtendSunnyInfo)(&sun), 1);
    // The literal's 13 bytes and its closing zero make 14, so the round trip also carries a zero
    // byte.
    const std::string image = TempPath("背景.jpg"), imageBytes("\xFF\xD8 picture \xFF\xD9", 14);
    Spit(image, imageBytes);
    EXPECT_EQ(HK(SetExtendBackImage)(image.c_str()), 1);
    // 309: two section views, one with its preview file.
    const std::string preview = TempPath("preview.png");
    Spit(preview, "PNGDATA");
    EXPECT_NE(HK(HKIT_ClearExtendSectionInfo)(), 0);
    const auto first = SectionRecord(1.5f, acp::Encode("断面A"), 260);
    // Both the name and its limit exceed what is kept: the field takes 260 bytes here, and saving
    // cuts that to 258 whatever the limit says.
    const auto second = SectionRecord(2.5f, std::string(300, 'n'), 300);
    EXPECT_EQ(HK(HKIT_SetExtendSectionInfo)(-1, first.data(), preview.c_str()), 1);
    EXPECT_EQ(HK(HKIT_SetExtendSectionInfo)(-1, second.data(), ""), 1);
    EXPECT_EQ(HK(HKIT_SetExtendSectionInfo)(2, second.data(), ""), 0); // index = count
    EXPECT_EQ(HK(HKIT_SaveExtendSectionInfo)(), 1);
    // 321 through the pending texts, 322 through an attribute block.
    EXPECT_EQ(HK(SetExtendPartsInfo)(part), 0); // nothing pending
    // The pending texts become entries in call order, and the null call still takes a place as an
    // empty entry. "BC" is therefore entry 3 when read back.
    HK(SetExtendPartsInfoData)("A");
    HK(SetExtendPartsInfoData)(nullptr);
    HK(SetExtendPartsInfoData)("BC");
    EXPECT_EQ(HK(SetExtendPartsInfo)(part), 1);
    const auto entries = Block(part, 321);
    // Each length counts the closing zero. The total of 26 is the 8-byte header plus entries of 4
    // + 2, 4 + 1 and 4 + 3 bytes.
    EXPECT_EQ(entries, (Bytes{}.i32(1).i32(26).i32(2).str("A").zeros(1).i32(1).zeros(1).i32(3)
                            .str("BC").zeros(1)
                            .b));
    PartsAttributeBlock* block = HK(GetPartsAttributeBlock)(part, 0, 0);
    ASSERT_NE(block, nullptr);
    const char* power = "123.5";
    const char* label = "0123456789012345678901234567890123456789"; // 40 bytes
    // The upper 16 bits of the id hold the block number, the lower 16 the item in it. The text
    // "123.5" later reads back as "123.500000", so this item is kept as a number and not as the
    // text given.
    EXPECT_EQ(HK(SetPartsAttribute)(block, (322 << 16) + 2, &power), 1);
    EXPECT_EQ(HK(SetPartsAttribute)(block, (322 << 16) + 5, &label), 1);
    HKIT_Value on{HKIT_Value::Type::Bool, -1, 0, {}};
    EXPECT_EQ(HK(SetPartsAttributeVar)(block, (322 << 16) + 1, &on), 1);
    // The update comes before the release, while the attribute block that holds the new values
    // still exists.
    EXPECT_EQ(HK(UpdatePartsAttributeBlock)(block, 322, 0), 1);
    EXPECT_EQ(HK(ReleasePartsAttributBlock)(block), 1);

    SaveAndReload();
    // The part is looked up again by name, as the number it had before the reload is not relied
    // on.
    const int32_t again = FindByName("棚");
    ASSERT_GT(again, 0);

    float a[3], b[3], x, y, z;
    std::string name;
    ASSERT_EQ(HK(GetPartsView)(again, a, b, &x, &y, &z, &name), 1);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(b[2], 6);
    EXPECT_EQ(z, 9);
    EXPECT_EQ(name, "南側ビュー");

    const int32_t target = Kxi_CreateChildParts(0);
    EXPECT_EQ(HK(LoadExtendShasenScript)(again, target), 1);
    char loaded[KX_TEXT_CAPACITY];
    Kxi_GetPartsName(target, loaded);
    EXPECT_STREQ(loaded, "後退線");
    EXPECT_EQ(HK(LoadExtendShasenScript)(again, -1), 1); // read, nothing loaded
    EXPECT_EQ(HK(LoadExtendShasenScript)(0, target), 0); // no block

    HKIT_SunnySettings read{1, 0, 0, 0};
    ASSERT_EQ(HK(GetExtendSunnyInfo)(&read), 1);
    EXPECT_EQ(read.location, 13);
    EXPECT_EQ(read.seconds, 43200);

    const std::string out = TempPath("backimgtemp.tmp");
    std::string imageName;
    ASSERT_EQ(HK(GetExtendBackImage)(out.c_str(), &imageName), 1);
    // The image was set by its full path, but only the file name is stored and handed back.
    EXPECT_EQ(imageName, "背景.jpg");
    EXPECT_EQ(Slurp(out), imageBytes);
    EXPECT_EQ(HK(ClearExtendBackImage)(0), 1);
    EXPECT_EQ(HK(GetExtendBackImage)(out.c_str(), &imageName), 0);

    // Loading empties the working copy before it reads the block, so the two records counted here
    // come from the reloaded model and not from the calls above.
    ASSERT_EQ(HK(HKIT_LoadExtendSectionInfo)(), 2);
    std::vector<uint8_t> rec(388);
    const std::string got = TempPath("got.png");
    // Index -1 means append only when setting. Here it is refused before the file is touched.
    EXPECT_EQ(HK(HKIT_GetExtendSectionInfo)(-1, rec.data(), got.c_str()), 0);
    ASSERT_EQ(HK(HKIT_GetExtendSectionInfo)(0, rec.data(), got.c_str()), 1);
    EXPECT_EQ(Slurp(got), "PNGDATA");
    // Five bytes are two double-byte characters and the "A".
    EXPECT_EQ(acp::Decode(Field(rec, 72, 5)), "断面A");
    ASSERT_EQ(HK(HKIT_GetExtendSectionInfo)(1, rec.data(), got.c_str()), 1);
    EXPECT_EQ(Slurp(got), "PNGDATA"); // no file attached: an existing file stays
    EXPECT_EQ(Field(rec, 72, 258), std::string(258, 'n'));
    EXPECT_EQ(rec[72 + 258], 0); // the 259th and 260th name bytes are never kept
    // The second integer tells a version 3 record from an older one: reading an older block would
    // fill in 2 here instead of 6.
    int32_t ints[2];
    std::memcpy(ints, rec.data() + 380, 8);
    EXPECT_EQ(ints[1], 6);

    ASSERT_EQ(HK(ReadExtendPartsInfo)(again), 1);
    std::string text;
    EXPECT_EQ(HK(GetExtendPartsInfo)(1, &text), 1);
    EXPECT_EQ(text, "A");
    EXPECT_EQ(HK(GetExtendPartsInfo)(3, &text), 1);
    EXPECT_EQ(text, "BC");
    EXPECT_EQ(HK(ClearExtendPartsInfo)(), 1);
    EXPECT_EQ(HK(GetExtendPartsInfo)(1, &text), 0);

    block = HK(GetPartsAttributeBlock)(again, 0, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(HK(GetPartsAttribute)(block, (322 << 16) + 2, &text), 1);
    EXPECT_EQ(text, "123.500000");
    EXPECT_EQ(HK(GetPartsAttribute)(block, (322 << 16) + 5, &text), 1);
    EXPECT_EQ(text, std::string(label, 31));
    // The integer starts at 0, so the -1 checked below must come from the stored record.
    HKIT_Value flag{HKIT_Value::Type::Bool, 0, 0, {}};
    HK(GetPartsAttributeVar)(block, (322 << 16) + 1, &flag);
    EXPECT_EQ(flag.type, HKIT_Value::Type::Bool); // an incoming truth value keeps its type
    EXPECT_EQ(flag.i, -1);
    HK(ReleasePartsAttributBlock)(block);

    // Empty working copy: saving deletes the block.
    EXPECT_NE(HK(HKIT_ClearExtendSectionInfo)(), 0);
    // Zero is the normal result for an empty working copy. The save hands over to the clear, which
    // deletes the block.
    EXPECT_EQ(HK(HKIT_SaveExtendSectionInfo)(), 0);
    EXPECT_TRUE(Block(0, 309).empty());
}

TEST_F(ExtensionBlocks, ABackgroundImageIsWrittenWholeOrReportedAsNotWritten) {
    const std::string empty = TempPath("empty.bmp"), out = TempPath("back.bmp");
    Spit(empty, "");
    ASSERT_EQ(HK(SetExtendBackImage)(empty.c_str()), 1);
    // Four 32-bit integers and the name's closing zero make the 17 bytes around the name. With
    // nine name bytes and no image bytes the block has 26.
    EXPECT_EQ(Block(0, 340).size(), std::string("empty.bmp").size() + 17);
    Spit(out, std::string(500, 'o')); // a longer file there is replaced, not overwritten in part
    std::string name;
    ASSERT_EQ(HK(GetExtendBackImage)(out.c_str(), &name), 1);
    EXPECT_EQ(name, "empty.bmp");
    EXPECT_EQ(Slurp(out), "");
    // A source that cannot be read must fail before the stored block is replaced; the size check
    // below shows the old one still there.
    EXPECT_EQ(HK(SetExtendBackImage)(TempPath("missing.bmp").c_str()), 0);
    EXPECT_EQ(Block(0, 340).size(), std::string("empty.bmp").size() + 17); // unchanged

    int boxes = 0;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest&) {
        ++boxes;
        return platform::IDOK;
    });
    // The name is handed out only once the image has been written, so a failed write leaves the
    // caller's text alone.
    name = "kept";
    EXPECT_EQ(HK(GetExtendBackImage)(TempPath("no/folder/back.bmp").c_str(), &name), 0);
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(boxes, 1);
}

TEST_F(ExtensionBlocks, ASectionRecordComesOutAlsoWhenItsPreviewCannotBeWritten) {
    const std::string preview = TempPath("range.png");
    Spit(preview, "PNGDATA");
    HK(HKIT_ClearExtendSectionInfo)();
    const auto rec = SectionRecord(2.5f, acp::Encode("断面B"), 260);
    ASSERT_EQ(HK(HKIT_SetExtendSectionInfo)(-1, rec.data(), preview.c_str()), 1);

    int boxes = 0;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest&) {
        ++boxes;
        return platform::IDOK;
    });
    std::vector<uint8_t> got(388, 0);
    // The record is copied out before the preview is written, and the result of that write does
    // not change the return value.
    EXPECT_EQ(HK(HKIT_GetExtendSectionInfo)(0, got.data(), TempPath("no/folder/p.png").c_str()), 1);
    // All 388 bytes match because setting stores the record as given. The name is trimmed only on
    // save or load, and neither happens here.
    EXPECT_TRUE(std::equal(rec.begin(), rec.end(), got.begin()));
    EXPECT_EQ(boxes, 1); // the write error is still shown
}

TEST_F(ExtensionBlocks, CopiesMoveBlocksBetweenAPartAndItsHeaderLevel) {
    const int32_t part = NamedPart(0, "source"), other = NamedPart(0, "target");
    SetBlock(part, 322, std::vector<uint8_t>(232, 7));
    EXPECT_EQ(HK(copyExPartsInfoToHeadEx)(part, 322), 1);
    int32_t size = 0;
    ASSERT_EQ(Kxi_GetExtendBlockEx(part, 322, &size), 0);
    EXPECT_EQ(size, 232);
    // With the part's own block gone, the 232 bytes found after the next copy can only have come
    // from the header level.
    Kxi_DeletePartsExtendBlockEx(part, 322);
    EXPECT_EQ(HK(copyExPartsInfoHeadToPartsEx)(part, 322), 1);
    EXPECT_EQ(Block(part, 322).size(), 232u);
    EXPECT_EQ(HK(copyExPartsInfoHeadToParts)(part), 0); // no header-level 321
    EXPECT_EQ(HK(copyPartsExtendBlockDataEx)(322, part, other, &size), 1);
    EXPECT_EQ(size, 232);
    // The 99 shows that a failed copy sets the size to 0 and does not leave it as it was.
    size = 99;
    EXPECT_EQ(HK(copyPartsExtendBlockDataEx)(323, part, other, &size), 0);
    EXPECT_EQ(size, 0);
}

TEST_F(ExtensionBlocks, AttributesFallBackToTheModelAttributeAndMergeOverATree) {
    // Adds a child part with one model that carries one attribute text and a maker. Parts built
    // with the same text and maker are the ones a merging collection joins.
    auto withModel = [](int32_t parent, const std::string& attribute, const char* maker) {
        const int32_t p = Kxi_CreateChildParts(parent);
        const int32_t m = Kxi_CreateModel();
        Kxi_AddModel(p, m);
        const int32_t a = Kxi_CreateAttribute();
        Kxi_SetAttribute(a, attribute.c_str(), 1);
        Kxi_SetMakerAttribute(a, maker);
        Kxi_AddAttribute(m, a);
        return p;
    };
    // The attribute text has fixed columns padded with spaces: the name starts at 0 and "9800"
    // fills 96 to 99, read below as item 14. The third part's text ends at 96 and has no such
    // column.
    std::string attr(100, ' ');
    attr.replace(0, 4, "Sofa");
    attr.replace(96, 4, "9800");
    const int32_t root = Kxi_CreateChildParts(0);
    const int32_t one = withModel(root, attr, "家具店"), two = withModel(root, attr, "家具店");
    withModel(root, std::string(96, ' '), "other");
    std::string text;
    int32_t count = 0;
    PartsAttributeBlock* chain = HK(CollectPartsAttributeBlocks)(root, 2, &count, 0);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(count, 3); // the root, the merged pair, the third
    PartsAttributeBlock* second = HK(GetNextPartsAttributeBlock)(chain);
    // A chain is released as a whole through its head. The refused call leaves it intact, so the
    // release through the head still works.
    EXPECT_EQ(HK(ReleasePartsAttributBlock)(second), 0); // not the head: nothing freed
    EXPECT_EQ(HK(ReleasePartsAttributBlock)(chain), 1);

    chain = HK(CollectPartsAttributeBlocks)(root, 3, &count, 0); // count targets, merged
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(count, 2);
    // Item -1 gives how many parts an entry stands for. The head reads 2, the merged pair, so in
    // this mode the root no longer comes first.
    HK(GetPartsAttribute)(chain, -1, &text);
    EXPECT_EQ(text, "2");
    HK(ReleasePartsAttributBlock)(chain);
    SetBlock(one, 321, Bytes{}.i32(1).i32(9).i32(1).zeros(1).b); // entry 1 empty

    PartsAttributeBlock* b = HK(GetPartsAttributeBlock)(one, 0, 0);
    ASSERT_NE(b, nullptr);
    // Entry 1 of the part's own block is empty, so the text comes from the model attribute
    // instead.
    HK(GetPartsAttribute)(b, 1, &text);
    EXPECT_EQ(text, "Sofa"); // the padded name, trimmed
    HK(GetPartsAttributeEx)(b, 1, 2, 0, &text);
    EXPECT_EQ(text, ""); // no fallback
    HK(GetPartsAttribute)(b, 14, &text);
    EXPECT_EQ(text, "9800");
    HK(GetPartsAttribute)(b, 11, &text);
    EXPECT_EQ(text, "家具店");
    HK(GetPartsAttribute)(b, 12, &text);
    EXPECT_EQ(text, "");
    HKIT_Value keep{HKIT_Value::Type::Double, 0, 4.5, {}};
    HK(GetPartsAttributeVar)(b, (322 << 16) + 2, &keep); // no record: unchanged
    EXPECT_EQ(keep.d, 4.5);
    HKIT_Value three{HKIT_Value::Type::Text, 0, 0, "x"};
    EXPECT_EQ(HK(SetPartsAttributeVar)(b, 3, &three), 0); // past the one entry
    HK(ReleasePartsAttributBlock)(b);
    EXPECT_EQ(HK(GetPartsAttributeBlockNum)(nullptr), 0);

    (void)two;
}

TEST_F(ExtensionBlocks, BlocksOfOtherProgramsReadOnlyInsideTheirBytes) {
    const int32_t part = NamedPart(0, "damaged");
    // The 42s and "kept" are marks: a refused block must leave every output as the caller had it,
    // with no half-filled view.
    float a[3] = {42, 42, 42};
    std::string name = "kept";
    // 307 whose name runs past the block.
    SetBlock(part, 307, Bytes{}.zeros(40).u16(50).str("short").b);
    EXPECT_EQ(HK(GetPartsView)(part, a, a, nullptr, nullptr, nullptr, &name), 0);
    EXPECT_EQ(a[0], 42);
    EXPECT_EQ(name, "kept");
    // 340 whose name or image length runs past the block.
    const std::string out = TempPath("back.out");
    // The three blocks claim a 400-byte name where 6 bytes follow, an image of 1 << 20 bytes where
    // none follow, and a negative name length.
    for (auto block : {Bytes{}.i32(1).i32(0).i32(400).str("a.jpg").zeros(1).i32(0).b,
                       Bytes{}.i32(1).i32(0).i32(6).str("a.jpg").zeros(1).i32(1 << 20).b,
                       Bytes{}.i32(1).i32(0).i32(-3).b}) {
        SetBlock(0, 340, block);
        EXPECT_EQ(HK(GetExtendBackImage)(out.c_str(), &name), 0);
        EXPECT_EQ(name, "kept");
    }
    // 309 whose records or files run past the block: nothing of it is kept.
    const auto rec = SectionRecord(1, "x", 1);
    Bytes ok;
    ok.i32(3).i32(12 + 388 + 4).i32(1).raw(rec.data(), 388).i32(0);
    // Writes the true byte count into the total field, so that a block is refused for the fault
    // under test. With a total of 0 the loader would end the block at byte 12 and refuse even one
    // good record. The block needs at least 8 bytes.
    auto sized = [](std::vector<uint8_t> b) {
        const int32_t n = (int32_t)b.size();
        std::memcpy(b.data() + 4, &n, 4);
        return b;
    };
    // The first block has 404 bytes, and (404 - 12) / 392 leaves room for one record, not five.
    // The second passes that check but claims a 4000-byte file with no bytes left. The third has
    // 100 bytes after its header, less than one record.
    for (auto block : {Bytes{}.i32(3).i32(0).i32(5).raw(rec.data(), 388).i32(0).b,
                       Bytes{}.i32(3).i32(0).i32(1).raw(rec.data(), 388).i32(4000).b,
                       Bytes{}.i32(3).i32(0).i32(1).raw(rec.data(), 100).b}) {
        SetBlock(0, 309, sized(block));
        EXPECT_EQ(HK(HKIT_LoadExtendSectionInfo)(), 0);
        EXPECT_EQ(HK(HKIT_GetExtendSectionInfoNum)(), 0);
    }
    // The same record with correct lengths loads, so the refusals above are due to the lengths and
    // not to the record.
    SetBlock(0, 309, ok.b);
    EXPECT_EQ(HK(HKIT_LoadExtendSectionInfo)(), 1);
    // A version 1 block: 332-byte records, the two integers read as 1 and 2.
    Bytes v1;
    v1.i32(1).i32(0).i32(1).raw(rec.data(), 332).i32(0);
    SetBlock(0, 309, sized(v1.b));
    ASSERT_EQ(HK(HKIT_LoadExtendSectionInfo)(), 1);
    std::vector<uint8_t> r(388);
    // An empty path asks for the record alone and writes no file.
    HK(HKIT_GetExtendSectionInfo)(0, r.data(), "");
    int32_t ints[2];
    std::memcpy(ints, r.data() + 380, 8);
    EXPECT_EQ(ints[0], 1);
    EXPECT_EQ(ints[1], 2);

    // 321 with a header and entries past its bytes; 20 entries give 15; short 322 is absent.
    Bytes many;
    // Each entry takes 6 bytes, a length of 2 and "e" with its zero, so the total of 128 is true
    // and only the number of entries is too high.
    many.i32(1).i32(8 + 20 * 6);
    for (int i = 0; i < 20; ++i)
        many.i32(2).str("e").zeros(1);
    SetBlock(part, 321, many.b);
    SetBlock(part, 322, std::vector<uint8_t>(100, 1));
    PartsAttributeBlock* b = HK(GetPartsAttributeBlock)(part, 0, 0);
    ASSERT_NE(b, nullptr);
    std::string text;
    HK(GetPartsAttribute)(b, 15, &text);
    EXPECT_EQ(text, "e");
    HK(GetPartsAttribute)(b, 16, &text);
    EXPECT_EQ(text, "");
    HK(GetPartsAttribute)(b, (322 << 16) + 1, &text);
    EXPECT_EQ(text, ""); // shorter than 232: no record
    HK(UpdatePartsAttributeBlock)(b, 321, 0);
    HK(ReleasePartsAttributBlock)(b);
    EXPECT_EQ(Block(part, 321).size(), 8u + 15 * 6); // written back: the 15 kept
    // Unlike block 309, a damaged 321 keeps the entries before the damage: "A" is read, and the
    // entry claiming 9000 bytes reads as empty.
    SetBlock(part, 321, Bytes{}.i32(1).i32(5000).i32(2).str("A").zeros(1).i32(9000).b);
    b = HK(GetPartsAttributeBlock)(part, 0, 0);
    HK(GetPartsAttribute)(b, 1, &text);
    EXPECT_EQ(text, "A");
    HK(GetPartsAttribute)(b, 2, &text);
    EXPECT_EQ(text, "");
    HK(ReleasePartsAttributBlock)(b);
}
