/*
 * Builds small bitmap and KTB files, by patching bytes at known header offsets or through the
 * library's own writers, and checks what CImage2, CDib and the decoder make of them. Most cases go
 * through real files in the working directory, with names that differ from test to test so that
 * none depends on another's output. Records and slots are often filled with odd values before a
 * load, to tell a value that was reset from one left alone. Where a message box is expected, its
 * script is created before the call that raises it.
 */
#include "corelink/image.h"
#include "corelink/image2.h"
#include "corelink/smart_file.h"
#include "image_fixtures.h"
#include "tlos/atomic_file.h"
#include "tlos/paths.h"
#include "tltest/responders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>
#include <QTimer>

#include <cstring>
#include <set>

using namespace corelink;
using namespace imgtest;

namespace {

std::string Encode24(const DibPtr& img) {
    return EncodeBitmapFile(*img, nullptr);
}

// The block follows the bitmap directly, so it starts at bmp.size(). The fault cases below count
// their offsets from there.
std::string WithBlock(const std::string& bmp, const ProductAttributes& a) {
    CImage2 writer;
    return bmp + writer.BuildAttributeBlock("", a);
}

// An 8-bit file of w x h whose pixel index is (x + y) % 3, with a three-colour table.
std::string EightBit(int w, int h) {
    // Rows are padded to a multiple of four bytes: width 3 takes 4, width 5 takes 8.
    const int stride = (w + 3) & ~3;
    std::string f(54 + 1024 + std::size_t(stride) * h, '\0');
    f[0] = 'B';
    f[1] = 'M';
    Put32(f, 2, int32_t(f.size()));
    // The table has room for all 256 entries of four bytes, so the pixels start at 1078 although
    // only three entries are set. The colour count at byte 46 stays 0.
    Put32(f, 10, 54 + 1024);
    Put32(f, 14, 40);
    Put32(f, 18, w);
    Put32(f, 22, h);
    Put16(f, 26, 1);
    Put16(f, 28, 8);
    // Entries are in file order: blue, green, red, reserved.
    const uint8_t table[3][4] = {{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, 0}};
    std::memcpy(f.data() + 54, table, sizeof table);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            f[54 + 1024 + std::size_t(stride) * y + x] = char((x + y) % 3);
    return f;
}

} // namespace

TEST(BitmapDecoding, BitDepthsExpandToTwentyFourBits) {
    DibImage img;
    ASSERT_EQ(DecodeBitmapFile(EightBit(3, 2), img), DecodeResult::kOk);
    EXPECT_EQ(img.header.biBitCount, 24);
    EXPECT_EQ(img.header.biClrUsed, 0u);
    // Three pixels take 9 bytes, padded to 12 a row. Byte 9 is therefore the first padding byte of
    // row 0, and row 1 starts at 12.
    ASSERT_EQ(img.bits.size(), 2u * 12);
    // Row 1, pixel 2: index 0.
    EXPECT_EQ(img.bits[12 + 6], 10);
    EXPECT_EQ(img.bits[12 + 8], 30);
    EXPECT_EQ(img.bits[9], 0) << "row padding is zero";

    // 1-bit 9 x 1: a bit per pixel from the top bit; 4-bit: two per byte, high half first.
    struct Case {
        int bits;
        std::string row;
        std::vector<int> indices;
    };
    // 0xA0 is 1010 0000, which gives the first eight pixels, and the top bit of 0x80 gives the
    // ninth. In the 4-bit row 0x10 is the pair 1, 0 and 0x01 the pair 0, 1. The explicit length
    // keeps the zero bytes that pad the row to four.
    const Case cases[] = {{1, std::string("\xA0\x80\0\0", 4), {1, 0, 1, 0, 0, 0, 0, 0, 1}},
                          {4, std::string("\x10\x01\0\0", 4), {1, 0, 0, 1}}};
    for (const Case& c : cases) {
        // Both depths use the same layout: header, room for 16 table entries, then one row of four
        // bytes. The 1-bit case leaves the entries after the second unused, which works because
        // the pixel offset is given in the header.
        std::string f(54 + 64 + 4, '\0');
        f[0] = 'B';
        f[1] = 'M';
        Put32(f, 10, 54 + 64);
        Put32(f, 14, 40);
        Put32(f, 18, int32_t(c.indices.size()));
        Put32(f, 22, 1);
        Put16(f, 28, int16_t(c.bits));
        Put32(f, 54 + 4, 0x00FFFFFF); // entry 1 white, entry 0 black
        std::memcpy(f.data() + 54 + 64, c.row.data(), 4);
        DibImage d;
        ASSERT_EQ(DecodeBitmapFile(f, d), DecodeResult::kOk) << c.bits;
        for (std::size_t x = 0; x < c.indices.size(); ++x)
            EXPECT_EQ(d.bits[3 * x], c.indices[x] ? 255 : 0) << c.bits << " pixel " << x;
    }

    // Rows that reach past the end are refused, never read.
    std::string cut = EightBit(3, 2);
    // The byte taken away is only padding of the last row (three pixels in a row of four bytes),
    // yet the file counts as truncated: rows must be there in full.
    cut.resize(cut.size() - 1);
    EXPECT_EQ(DecodeBitmapFile(cut, img), DecodeResult::kTruncated);
    std::string bigOffset = EightBit(3, 2);
    Put32(bigOffset, 10, 0x7FFFFFF0);
    EXPECT_EQ(DecodeBitmapFile(bigOffset, img), DecodeResult::kTruncated);
    std::string hugeWidth = EightBit(3, 2);
    // The rows of this file would not fit either, but the result has to be kUnsupported, which
    // tells a size past the limits from a file cut short.
    Put32(hugeWidth, 18, 0x7FFFFFFF);
    EXPECT_EQ(DecodeBitmapFile(hugeWidth, img), DecodeResult::kUnsupported) << "past the limits";
}

TEST(CImage2Header, AcceptanceRules) {
    const std::string good = Encode24(Grey(4, 2));
    struct Case {
        const char* what;
        std::string file;
        // noLimit lifts the size limit and attrs says that a record is wanted. Either one also
        // excuses a bfSize that differs from the length. The refusals that must hold whatever the
        // flags are tested with both set.
        bool noLimit, attrs, accepted;
    };
    std::vector<Case> cases;
    cases.push_back({"plain bitmap", good, false, false, true});
    // The reserved words are at bytes 6 and 8. One that is set is tolerated; only both together
    // refuse the file.
    std::string oneReserved = good;
    Put16(oneReserved, 6, 1);
    cases.push_back({"one reserved word set", oneReserved, false, false, true});
    std::string bothReserved = oneReserved;
    Put16(bothReserved, 8, 1);
    cases.push_back({"both reserved words set", bothReserved, true, true, false});
    std::string topDown = good;
    // A negative height marks rows stored from the top down.
    Put32(topDown, 22, -2);
    cases.push_back({"top-down", topDown, true, true, false});
    std::string compressed = good;
    Put32(compressed, 30, 1);
    cases.push_back({"compressed", compressed, true, true, false});
    std::string core = good;
    Put32(core, 14, 12);
    cases.push_back({"other header size", core, true, true, false});
    // bfSize still gives the old length, two bytes less than the file has. With a record wanted
    // this must pass, since a block behind the bitmap makes the same difference.
    std::string longer = good + "xx";
    cases.push_back({"bfSize not the length, no record", longer, false, false, false});
    cases.push_back({"bfSize not the length, record wanted", longer, false, true, true});
    cases.push_back({"bfSize not the length, no limit", longer, true, false, true});
    std::string wide = good;
    // Only the header changes; the pixels are still those of a picture 4 wide. The check accepts
    // it without the limit, so passing it does not prove that the rows are there.
    Put32(wide, 18, 1281);
    cases.push_back({"1281 wide", wide, false, true, false});
    cases.push_back({"1281 wide without limit", wide, true, true, true});
    std::string high = good;
    Put32(high, 22, 1025);
    cases.push_back({"1025 high", high, false, true, false});
    cases.push_back({"not BM", "XY" + good.substr(2), true, true, false});
    for (const Case& c : cases)
        EXPECT_EQ(CImage2::CheckBitmapHeader(c.file, c.noLimit, c.attrs), c.accepted) << c.what;
}

// Each file has a good picture in front, so an empty slot after the failure shows that a faulty
// block discards the picture too. The plain bitmap fails as well, because this call wants a record
// and there is no block.
TEST(CImage2Load, BlockFaultsFailAndEmptyTheSlot) {
    const std::string bmp = Encode24(Grey(2, 2));
    const std::string file = WithBlock(bmp, FullRecord());
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"plain bitmap", bmp});
    std::string magic = file;
    magic[bmp.size()] = 'k';
    cases.push_back({"wrong magic", magic});
    cases.push_back({"data block cut short", file.substr(0, file.size() - 3)});
    std::string count = file;
    // Offsets within the block: the tag count is at 24, the data length at 28, and the first tag
    // record starts at 32 with its value's offset 12 bytes in.
    Put32(count, bmp.size() + 24, 1000);
    cases.push_back({"tag count past the end", count});
    std::string data = file;
    Put32(data, bmp.size() + 28, 0x7FFFFFFF);
    cases.push_back({"data length past the end", data});
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::WriteFileAtomic("bad.ktb", c.bytes));
        CImage2 img;
        ProductAttributes a;
        int counter = 0;
        EXPECT_FALSE(img.Load("bad.ktb", false, true, &a, false, "", counter)) << c.what;
        EXPECT_EQ(img.GetSlot(0), nullptr) << c.what;
    }
    // A value outside the data block is just absent.
    std::string offset = file;
    Put32(offset, bmp.size() + 32 + 12, 99999); // first tag: "コメント"
    ASSERT_TRUE(platform::WriteFileAtomic("off.ktb", offset));
    CImage2 img;
    ProductAttributes a;
    // A text tag without a usable value leaves the caller's text alone, unlike the price and
    // reflection in the next test, which fall back to defaults. The name, read from another tag of
    // the same block, still arrives.
    a.texts[ktb::kTextComment] = "earlier";
    int counter = 0;
    ASSERT_TRUE(img.Load("off.ktb", false, false, &a, false, "", counter));
    EXPECT_EQ(a.texts[ktb::kTextComment], "earlier");
    EXPECT_EQ(a.texts[ktb::kTextName], "遮光カーテン");
}

TEST(CImage2Load, DefaultsForMissingTagsAndPhotoNaming) {
    ktb::BlockWriter w;
    w.AddInt(1, "施工写真の数", 3);
    std::string entry(8, '\0');
    // Each photo value starts with eight bytes, the second four holding 4, the number of photo
    // bytes behind them. No file name is stored, so Load has to make one.
    Put32(entry, 4, 4);
    w.AddBinary(1, "施工写真1", entry + "\xff\xd8jp");
    w.AddBinary(1, "施工写真2", entry + "BMbm");
    std::string block = w.Build(1);
    ASSERT_TRUE(platform::MakeDirs("ph"));
    ASSERT_TRUE(platform::WriteFileAtomic("p.ktb", Encode24(Grey(2, 2)) + block));
    CImage2 img;
    ProductAttributes a;
    // None of these values is a default, so the checks below show that Load wrote the defaults
    // itself.
    a.price = 5;
    a.reflection = {9, 9, 9, 9};
    int counter = 7;
    ASSERT_TRUE(img.Load("p.ktb", false, false, &a, true, "ph", counter));
    EXPECT_EQ(a.price, 0);
    EXPECT_EQ(a.totals, 1);
    EXPECT_EQ(a.reflection.kind, 1);
    EXPECT_EQ(a.reflection.value1, 1.0f);
    EXPECT_EQ(a.specular.extra, 0.3f);
    EXPECT_EQ(a.specular.specular[0], 0.2f);
    EXPECT_EQ(a.photoCount, 3);
    // Names come from the counter and the photo's first bytes: FF D8 gives 7.JPG and "BM" gives
    // 8.BMP. The third photo is counted but has no tag, so its name is empty and it uses no
    // number; the counter goes from 7 to 9.
    EXPECT_EQ(a.photoNames, (std::vector<std::string>{"7.JPG", "8.BMP", ""}));
    EXPECT_EQ(counter, 9);
    EXPECT_TRUE(platform::FileExists("ph/8.BMP"));

    // Photo tags without a count tag give no photos.
    ktb::BlockWriter w2;
    // The record still holds three photos from the load before, so this also shows that the old
    // count and names are cleared.
    w2.AddBinary(1, "施工写真1", entry + "BMbm");
    ASSERT_TRUE(platform::WriteFileAtomic("q.ktb", Encode24(Grey(2, 2)) + w2.Build(2)));
    ASSERT_TRUE(img.Load("q.ktb", false, false, &a, true, "ph", counter));
    EXPECT_EQ(a.photoCount, 0);
    EXPECT_TRUE(a.photoNames.empty());
}

// Only the last part of a stored name is used: "../escaped.bmp" and "/tmp/abs.bmp" both end up
// directly in box/photos, and the record lists the shortened names.
TEST(CImage2Load, PhotoNamesFromTheFileStayInsideThePhotoFolder) {
    ktb::VocabularyValues v;
    v.photos.push_back({"BMevil", std::string("../escaped.bmp")});
    v.photos.push_back({"BMabs", std::string("/tmp/abs.bmp")});
    ASSERT_TRUE(platform::MakeDirs("box/photos"));
    ASSERT_TRUE(platform::WriteFileAtomic("box/e.ktb",
                                          Encode24(Grey(2, 2)) + ktb::BuildVocabularyBlock(v, 2)));
    CImage2 img;
    ProductAttributes a;
    int counter = 0;
    ASSERT_TRUE(img.Load("box/e.ktb", false, false, &a, true, "box/photos", counter));
    EXPECT_FALSE(platform::FileExists("box/escaped.bmp"));
    EXPECT_TRUE(platform::FileExists("box/photos/escaped.bmp"));
    EXPECT_TRUE(platform::FileExists("box/photos/abs.bmp"));
    EXPECT_EQ(a.photoNames, (std::vector<std::string>{"escaped.bmp", "abs.bmp"}));
}

TEST(CImage2Load, UnwritablePhotoShowsTheMessageAndGoesOn) {
    ktb::VocabularyValues v;
    v.photos.push_back({"BM1", std::string("a.bmp")});
    v.photos.push_back({"BM2", std::string("b.bmp")});
    ASSERT_TRUE(
        platform::WriteFileAtomic("w.ktb", Encode24(Grey(2, 2)) + ktb::BuildVocabularyBlock(v, 2)));
    // One answer for each photo: the failure of the first must not stop the second from being
    // tried, nor make the load of the picture fail.
    tltest::MessageBoxScript boxes({platform::IDOK, platform::IDOK});
    CImage2 img;
    ProductAttributes a;
    int counter = 0;
    ASSERT_TRUE(img.Load("w.ktb", false, false, &a, true, "no/such/folder", counter));
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[0].text,
              "ファイルを書き込みできませんでした。[no/such/folder/a.bmp]\n"
              "ディスクがいっぱいでないか、書き込み権限があるかどうか、確認してください。");
    EXPECT_EQ(counter, 0);
}

TEST(CImage2Save, AppendingTwiceLeavesTwoBlocks) {
    ASSERT_TRUE(platform::WriteFileAtomic("app.bmp", Encode24(Grey(3, 3))));
    CImage2 img;
    ProductAttributes a;
    a.texts[ktb::kTextStyle] = "一回目";
    ASSERT_TRUE(img.Save("app.bmp", false, false, &a, ""));
    std::string once;
    ASSERT_TRUE(platform::ReadFile("app.bmp", once));
    a.texts[ktb::kTextStyle] = "二回目";
    ASSERT_TRUE(img.Save("app.bmp", false, false, &a, ""));
    std::string twice;
    ASSERT_TRUE(platform::ReadFile("app.bmp", twice));
    uint32_t bfSize;
    std::memcpy(&bfSize, twice.data() + 2, 4);
    // The second save moves bfSize to the end of the first block, where the new one starts. The
    // first stays in the file, between the pixels and bfSize, and Load passes over it because it
    // looks for the block at bfSize.
    EXPECT_EQ(bfSize, once.size());
    EXPECT_EQ(twice.compare(bfSize, 3, "KTB"), 0);
    ProductAttributes back;
    int counter = 0;
    ASSERT_TRUE(img.Load("app.bmp", false, true, &back, false, "", counter));
    EXPECT_EQ(back.texts[ktb::kTextStyle], "二回目");
    EXPECT_TRUE(img.Save("app.bmp", false, false, nullptr, "")) << "nothing to write";
    // Saving in this mode adds to a bitmap that is already there, so a missing file is a failure.
    EXPECT_FALSE(img.Save("missing.bmp", false, false, &a, ""));
}

TEST(CImage2LoadFile, CatalogueRules) {
    // 1600 x 1200: the size warning, no attributes; with allow-large it is read.
    auto big = std::make_shared<DibImage>();
    // 1600 x 1200 at 4800 bytes a row is 5,760,000 bytes of zero, a valid picture that only the
    // size limit keeps out.
    big->header.biWidth = 1600;
    big->header.biHeight = 1200;
    big->bits.assign(std::size_t(RowStride24(1600)) * 1200, 0);
    ProductAttributes rec = FullRecord();
    ASSERT_TRUE(platform::WriteFileAtomic("big.ktb", WithBlock(Encode24(big), rec)));
    CImage2 img;
    ProductAttributes a;
    int hasBlock = -1;
    {
        tltest::MessageBoxScript boxes({platform::IDOK});
        EXPECT_FALSE(img.LoadFile("big.ktb", false, false, &a, 0, hasBlock));
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "サイズが大きすぎます");
        EXPECT_EQ(boxes.requests()[0].title, "VizoDudiKtb");
        // The refusal comes before the record is filled: the file holds a name, yet the text is
        // still empty.
        EXPECT_EQ(a.texts[ktb::kTextName], "");
    }
    ASSERT_TRUE(img.LoadFile("big.ktb", true, false, &a, 0, hasBlock));
    EXPECT_EQ(a.texts[ktb::kTextName], "遮光カーテン");
    EXPECT_TRUE(a.photoData.empty()) << "photos flag 0";

    // A plain bitmap: no block, the record is reset.
    ASSERT_TRUE(platform::WriteFileAtomic("plain.bmp", Encode24(Grey(2, 2))));
    // Price 3 and totals 0 are the opposite of the reset state (0 and 1), so a record left
    // untouched would fail the checks.
    a.price = 3;
    a.totals = 0;
    ASSERT_TRUE(img.LoadFile("plain.bmp", false, true, &a, 0, hasBlock));
    EXPECT_EQ(hasBlock, 0);
    EXPECT_EQ(a.texts[ktb::kTextName], "");
    EXPECT_EQ(a.price, 0);
    EXPECT_EQ(a.totals, 1);
    EXPECT_NE(img.GetSlot(0), nullptr);

    // Without price and totals tags: 0 and 1.
    ktb::BlockWriter w;
    w.AddString(1, "名称", "x");
    ASSERT_TRUE(platform::WriteFileAtomic("np.ktb", Encode24(Grey(2, 2)) + w.Build(2)));
    a.price = 77;
    a.totals = 0;
    ASSERT_TRUE(img.LoadFile("np.ktb", false, false, &a, 0, hasBlock));
    EXPECT_EQ(hasBlock, 1);
    EXPECT_EQ(a.price, 0);
    EXPECT_EQ(a.totals, 1);
    EXPECT_FALSE(img.LoadFile("none.ktb", false, false, &a, 0, hasBlock));
}

TEST(Palette, OctreeReduction) {
    // Each column has one colour, in blue, green, red order, and the two rows repeat it. Repeated
    // colours must share one palette entry.
    auto three = Picture(3, 2, [](int x, int) {
        const std::array<uint8_t, 3> c[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        return c[x];
    });
    CDib dib;
    dib.SetImage(three, 1);
    // CDib puts black behind the octree's leaves, which makes four entries here; CImage2 returns
    // the three leaves alone.
    auto withBlack = dib.BuildPalette();
    ASSERT_EQ(withBlack.size(), 4u);
    EXPECT_EQ(withBlack.back(), (PaletteEntry{0, 0, 0, 0}));
    CImage2 img2;
    img2.SetSlot(three, 1);
    auto leaves = img2.BuildPalette();
    ASSERT_EQ(leaves.size(), 3u);
    // Depth first, child = red*4 + green*2 + blue: blue (1), green (2), red (4).
    EXPECT_EQ(leaves[0], (PaletteEntry{255, 0, 0, 0}));
    EXPECT_EQ(leaves[1], (PaletteEntry{0, 255, 0, 0}));
    EXPECT_EQ(leaves[2], (PaletteEntry{0, 0, 255, 0}));

    // Blue follows x and green follows y, so all 4096 pixels differ and the tree has to merge
    // leaves to get down to 236. The lower bound of 100 catches a reduction that merges far too
    // much.
    auto many = Picture(64, 64, [](int x, int y) {
        return std::array<uint8_t, 3>{uint8_t(x * 4), uint8_t(y * 4), uint8_t((x ^ y) * 4)};
    });
    img2.SetSlot(many, 1);
    auto reduced = img2.BuildPalette();
    EXPECT_LE(reduced.size(), 236u);
    EXPECT_GT(reduced.size(), 100u);
    dib.SetImage(many, 1);
    auto full = dib.BuildPalette();
    EXPECT_LE(full.size(), 236u);
    // With 230 leaves CDib would return 231 entries; with 236 there is no room and black is left
    // out.
    EXPECT_EQ(full.size(), reduced.size() + (reduced.size() < 236u ? 1 : 0)) << "black if room";

    // Exact match first, then the weighted distance with the first entry on ties.
    const std::vector<PaletteEntry> pal = {{10, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 10, 0}};
    EXPECT_EQ(NearestPaletteIndex(pal, 0, 0, 0), 1);
    // Red 6 is 4 away from the entry with red 10 and 6 away from black, so the red entry is
    // nearer; the next line does the same for blue.
    EXPECT_EQ(NearestPaletteIndex(pal, 0, 0, 6), 2) << "red weighs more than blue";
    EXPECT_EQ(NearestPaletteIndex(pal, 6, 0, 0), 0);
}

TEST(Palette, PaletteSaveWithProgressCountsTheRowsInAWaitWindow) {
    auto picture = Picture(4, 6, [](int x, int y) {
        return std::array<uint8_t, 3>{uint8_t(40 * x), uint8_t(40 * y), 90};
    });
    CDib dib;
    dib.SetImage(picture, 1);
    // A timer due at once fires only when the save handles the thread's events between rows.
    int seen = 0, maximum = -1, value = -1;
    // The timer has to be set before Save, which does not return until it is done. The lambda then
    // runs inside Save and looks at the wait window as it is at that moment.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "CWaitDialog" && w->isVisible()) {
                ++seen;
                if (auto* bar = w->findChild<QProgressBar*>()) {
                    maximum = bar->maximum();
                    value = bar->value();
                }
            }
    });
    ASSERT_TRUE(dib.Save("progress8.bmp", true, nullptr, true));
    EXPECT_EQ(seen, 1);
    // Six rows give a range from 0 to 5, so the maximum is the height less one.
    EXPECT_EQ(maximum, 5) << "a range of the picture's height";
    EXPECT_EQ(value, 1) << "one step after the first row";
    // Visibility is not asked here: a window that was only hidden would still be in the list and
    // fail the check.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), "CWaitDialog") << "gone when the save ends";
    // Without the flag nothing is shown.
    seen = 0;
    // Save without the flag handles no events, so this timer is still pending when it returns.
    QTimer::singleShot(0, [&] { ++seen; });
    ASSERT_TRUE(dib.Save("plain8.bmp", true, nullptr, false));
    EXPECT_EQ(seen, 0);
    // Runs the pending timer while seen still exists. The lambda holds a reference to it, which
    // must not be used after the test returns.
    QCoreApplication::processEvents();
}

TEST(Palette, PaletteSaveWritesAnEightBitFile) {
    // Blue is 0 or 200 and green 0 or 100 with red always 50, which makes four colours, none of
    // them black.
    auto four = Picture(5, 2, [](int x, int y) {
        return std::array<uint8_t, 3>{uint8_t(x % 2 ? 200 : 0), uint8_t(y ? 100 : 0), 50};
    });
    CDib dib;
    dib.SetImage(four, 1);
    ASSERT_TRUE(dib.Save("p8.bmp", true, nullptr, true));
    std::string f;
    ASSERT_TRUE(platform::ReadFile("p8.bmp", f));
    BitmapFileInfo info;
    ASSERT_TRUE(ReadBitmapFileInfo(f, info));
    uint32_t clrUsed;
    std::memcpy(&clrUsed, f.data() + 46, 4);
    EXPECT_EQ(info.bitCount, 8);
    EXPECT_EQ(clrUsed, 5u) << "four colours and black";
    // Five entries put the pixels at 54 + 20 = 74. Two rows of 5 pixels padded to 8 bytes end the
    // file at 90.
    EXPECT_EQ(info.offBits, 54 + 4 * clrUsed);
    EXPECT_EQ(f.size(), info.offBits + 8u * 2);
    // Loading it back gives the same colours.
    CDib back;
    ASSERT_TRUE(back.Load("p8.bmp", 0, nullptr));
    // With fewer colours than palette entries nothing is merged, so the bytes match exactly, row
    // padding included.
    EXPECT_EQ(back.GetImage(0)->bits, four->bits);
}

TEST(CDibLoad, RefusalsAndConversions) {
    const std::string good = Encode24(Grey(3, 2));
    std::string topDown = good;
    Put32(topDown, 22, -2);
    std::string compressed = good;
    Put32(compressed, 30, 1);
    // Sizes past the engine's limits (16,384 a side, 64 megapixels), the first a bare 54-byte
    // file whose width would overflow a 32-bit row size.
    auto sized = [&](int32_t w, int32_t h, bool headerOnly) {
        std::string f = headerOnly ? good.substr(0, 54) : good;
        Put32(f, 18, w);
        Put32(f, 22, h);
        return f;
    };
    // The last size is just past the area limit although each side is allowed: 8193 x 8192 is
    // 67,117,056 pixels, and 64 megapixels here are 67,108,864.
    const std::string refused[] = {topDown,
                                   compressed,
                                   sized(1073741862, 0, true),
                                   sized(3, 0, false),
                                   sized(16385, 1, true),
                                   sized(1, 16385, true),
                                   sized(8193, 8192, true)};
    for (const std::string& bad : refused) {
        ASSERT_TRUE(platform::WriteFileAtomic("r.bmp", bad));
        CDib dib;
        // The slot is filled first, so that a refused load can be seen to leave it alone.
        dib.SetImage(Grey(1, 1), 0);
        EXPECT_FALSE(dib.Load("r.bmp", 0, nullptr));
        EXPECT_NE(dib.GetImage(0), nullptr) << "a refused file leaves the object as it was";
        int w = -1, h = -1;
        dib.GetSize(w, h);
        EXPECT_EQ(w, 0) << "no caller sees the width it declared";
        DibImage out;
        // The decoder has to refuse the same bytes by itself, since it is also called without
        // CDib. The reason may differ from file to file.
        EXPECT_NE(DecodeBitmapFile(bad, out), DecodeResult::kOk);
    }
    // Three bytes a pixel make 3,221,225,586, rounded up to a multiple of four. That is more than
    // a signed 32-bit integer holds, so the row size has to be 64 bits wide.
    EXPECT_EQ(RowStride24(1073741862), int64_t(3221225588));
    // 16384 x 4096 is exactly the area limit and still allowed; one more row is not.
    EXPECT_TRUE(PictureSizeOk(16384, 4096));
    EXPECT_FALSE(PictureSizeOk(16384, 4097));
    ASSERT_TRUE(platform::WriteFileAtomic("8.bmp", EightBit(3, 2)));
    CDib dib;
    EXPECT_TRUE(dib.CreateBitmap(1).isNull());
    ASSERT_TRUE(dib.Load("8.bmp", 0, nullptr));
    EXPECT_EQ(dib.GetHeader(0)->biBitCount, 24);
    QImage shown = dib.CreateBitmap(1);
    ASSERT_EQ(shown.size(), QSize(3, 2));
    // QImage counts rows from the top while the bits start at the bottom, so y = 1 is the first
    // stored row. Its bytes 10, 20, 30 are blue, green, red.
    EXPECT_EQ(shown.pixelColor(0, 1), QColor(30, 20, 10)) << "bottom row, index 0";

    // A block that is not "KTB" with a record fails the load with the memory box.
    ASSERT_TRUE(platform::WriteFileAtomic("nk.ktb", good + std::string(40, 'z')));
    tltest::MessageBoxScript boxes({platform::IDOK});
    TEXTUREATTR attr;
    EXPECT_FALSE(dib.Load("nk.ktb", 0, &attr));
    EXPECT_EQ(dib.GetImage(0), nullptr);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, imagetext::kOutOfMemory);
}

TEST(CDibImport, PackedPictures) {
    // A packed picture has no file header: 40 bytes of header, two table entries and one row of
    // four bytes, 52 in all.
    std::string packed(40 + 4 * 2 + 4 * 1, '\0');
    Put32(packed, 0, 40);
    Put32(packed, 4, 3);
    Put32(packed, 8, 1);
    Put16(packed, 12, 1);
    Put16(packed, 14, 8);
    // With no pixel offset stored, the start of the pixels follows from this count: 40 + 2 * 4 =
    // 48.
    Put32(packed, 32, 2);          // two colours
    Put32(packed, 44, 0x00332211); // entry 1
    packed[48] = 1;                // pixels 1, 0, 1
    packed[50] = 1;
    CDib dib;
    ASSERT_TRUE(dib.ImportDib(packed.data(), packed.size()));
    const uint8_t* bits = dib.GetBits(0);
    // Entry 1 is stored low byte first as 11 22 33, so pixel 0 has blue 0x11 and pixel 2 ends with
    // red 0x33. Pixel 1 uses entry 0, which is black.
    EXPECT_EQ(bits[0], 0x11);
    EXPECT_EQ(bits[3], 0);
    EXPECT_EQ(bits[8], 0x33);
    EXPECT_FALSE(dib.ImportDib(packed.data(), packed.size() - 2)) << "rows cut short";
    EXPECT_FALSE(dib.ImportDib(nullptr, 0));

    // The row is far too short for this width as well, but the user must be told about the size,
    // so that check has to come first.
    Put32(packed, 4, 4097);
    tltest::MessageBoxScript boxes({platform::IDOK});
    EXPECT_FALSE(dib.ImportDib(packed.data(), packed.size()));
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, imagetext::kTooLarge);
}

TEST(CSmartFileTest, OpenMapAndClose) {
    CSmartFile f;
    EXPECT_FALSE(f.Open("missing.bin", GENERIC_READ));
    ASSERT_TRUE(f.Open("new.bin", GENERIC_WRITE));
    // The new file is empty; mapping it with a size makes it 16 bytes long, as GetLength shows.
    ASSERT_TRUE(f.Map(16));
    EXPECT_EQ(f.GetLength(), 16);
    std::memcpy(f.GetView(), "mapped bytes....", 16);
    f.Close();
    // Closing twice must do no harm, and the view is null afterwards.
    f.Close();
    EXPECT_EQ(f.GetView(), nullptr);
    ASSERT_TRUE(f.Open("new.bin", GENERIC_READ));
    char buf[7] = {}; // room for the terminator the comparison reads up to
    EXPECT_EQ(f.Read(buf, 6), 6);
    EXPECT_STREQ(buf, "mapped");
    EXPECT_EQ(f.Write("x", 1), 0) << "read-only";
    // Without a size the whole file is mapped, from its start and not from where the read stopped.
    // The text fills all 16 bytes with no terminator, so the string is built with a length.
    ASSERT_TRUE(f.Map());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(f.GetView()), 16), "mapped bytes....");
    EXPECT_FALSE(CSmartFile().Map());
}
