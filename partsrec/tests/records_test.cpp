// The record buffer's bytes: sizes the floor-plan side relies on, the string and map forms, and
// damaged buffers, which read as an error and an empty list.
#include "partsrec/partsrec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Copies the bytes out, so the result stays readable after the library's buffer has been released.
std::vector<uint8_t> Bytes(const uint8_t* p, int32_t n) {
    return std::vector<uint8_t>(p, p + n);
}
// Copies through memcpy because the offset need not be aligned for an int32_t. The value is taken
// in the host's byte order.
int32_t I32(const std::vector<uint8_t>& b, size_t at) {
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
// Works for the record list and the response list alike. The count returned by WriteRecordBuffer
// covers the whole buffer including its 8-byte start, and the bytes are copied before the release
// because the buffer must not be read afterwards. Each call also checks that a fresh buffer is
// released with result 0.
template <class List> std::vector<uint8_t> Write(const List& list) {
    uint8_t* buf = nullptr;
    const int32_t n = WriteRecordBuffer(list, buf);
    EXPECT_NE(buf, nullptr);
    auto out = Bytes(buf, n);
    EXPECT_EQ(TRZRecorder_ReleaseRecordData(buf), 0);
    return out;
}
void PutI32(std::vector<uint8_t>& b, int32_t v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    b.insert(b.end(), p, p + 4);
}
// A buffer from items given as raw bytes: fixes the total length and the count.
std::vector<uint8_t> Buffer(int32_t count, const std::vector<uint8_t>& items) {
    // The total is written as 0 first and patched once the items are in, so it always matches the
    // real size. The count is taken as given, which lets a test claim more items than there are.
    // With no items the total is 8.
    std::vector<uint8_t> b;
    PutI32(b, 0);
    PutI32(b, count);
    b.insert(b.end(), items.begin(), items.end());
    const int32_t total = (int32_t)b.size();
    std::memcpy(b.data(), &total, 4);
    return b;
}

} // namespace

TEST(RecordBuffer, SizesThePeersCountOn) {
    CTRZPartsInfoList empty;
    auto e = Write(empty);
    EXPECT_EQ(e.size(), 8u);
    EXPECT_EQ(I32(e, 0), 8);
    EXPECT_EQ(I32(e, 4), 0);

    CTRZPartsInfoList layouts;
    layouts.AddTail(new CTRZPartsLayout());
    auto l = Write(layouts);
    // 100 = 8 for total and count, 4 for the tag, 12 for the record header, 72 of fixed fields, 1
    // for the empty name's length, 1 roof byte and 2 for the attribute count. The offsets used in
    // the later tests rest on this sum. The assertion stops the test before the indexing below
    // could run past a shorter buffer.
    ASSERT_EQ(l.size(), 100u);
    EXPECT_EQ(I32(l, 0), 100);
    EXPECT_EQ(I32(l, 8), 1);  // tag
    EXPECT_EQ(I32(l, 20), 1); // header type
    EXPECT_EQ(l[96], 0);      // empty name
    EXPECT_EQ(l[97], 0);      // roof byte
    EXPECT_EQ(l[98] | l[99] << 8, 0);

    // A definition record with only key 0 streams as 366 bytes.
    CTRZPartsInfoList defs;
    auto* d = new CTRZPartsDefine(7);
    std::vector<uint8_t> block(344, 0xAB);
    d->SetData(0, 344, block.data());
    defs.AddTail(d);
    // 366 = 12 for the record header, 4 for the entry count, 2 for the key, 4 for the byte count
    // and 344 data bytes. The 8 is the buffer's start and the 4 is the tag.
    EXPECT_EQ(Write(defs).size(), 8u + 4 + 366);

    CTRZ3DInfoRequester rq;
    rq.BeginRecord();
    rq.AddRequestPartsLayout(-1, 1234);
    rq.EndRecord();
    uint8_t* buf = nullptr;
    const int32_t n = rq.GetRecordData(buf);
    ASSERT_EQ(n, 24);
    auto r = Bytes(buf, n);
    rq.ReleaseRecordData(buf);
    // Total 24, count 1, tag 4, then the words -1, 1234 and 4. The low byte comes first, so 1234 =
    // 0x04D2 appears as D2 04.
    EXPECT_EQ(r, (std::vector<uint8_t>{24, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                       0xD2, 0x04, 0, 0, 4, 0, 0, 0}));
}

TEST(RecordBuffer, StringPrefixesFollowTheArchiveForm) {
    // The lengths sit on both sides of each change of form: one byte up to 254, then 0xFF and two
    // bytes up to 0xFFFD, then 0xFF, 0xFFFF and four bytes. 0xFFFE cannot be a two-byte length
    // because that value marks a wide string.
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    } cases[] = {{0, {0}},
                 {254, {254}},
                 {255, {0xFF, 0xFF, 0x00}},
                 {0xFFFD, {0xFF, 0xFD, 0xFF}},
                 {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}}};
    for (const Case& c : cases) {
        CTRZPartsInfoList list;
        auto* l = new CTRZPartsLayout();
        l->SetPartsName(std::string(c.length, 'x'));
        list.AddTail(l);
        auto b = Write(list);
        // 99 is the empty layout's 100 bytes without its one-byte name prefix. For length 255 the
        // sum is 99 + 3 + 255 = 357.
        ASSERT_EQ(b.size(), 99 + c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(std::vector<uint8_t>(b.begin() + 96, b.begin() + 96 + c.prefix.size()), c.prefix)
            << c.length;
        CTRZPartsInfoList back;
        ASSERT_EQ(ReadRecordBuffer(b.data(), back), 0);
        EXPECT_EQ(static_cast<CTRZPartsLayout*>(back.GetAt(0))->GetPartsName().size(), c.length);
    }
}

TEST(RecordBuffer, NamesTravelAsTheSystemCodePageAndWideNamesAreRead) {
    CTRZPartsInfoList list;
    auto* l = new CTRZPartsLayout();
    l->SetPartsName("テーブル");
    l->GetAttribute()->SetAttribute("Maker", "表ソ");
    list.AddTail(l);
    auto b = Write(list);
    EXPECT_EQ(b[96], 8); // four double-byte characters
    CTRZPartsInfoList back;
    ASSERT_EQ(ReadRecordBuffer(b.data(), back), 0);
    auto* r = static_cast<CTRZPartsLayout*>(back.GetAt(0));
    EXPECT_EQ(r->GetPartsName(), "テーブル");
    EXPECT_EQ(r->GetAttribute()->GetAttribute("Maker"), "表ソ");

    // The same record with its name in the wide form: 0xFF, 0xFFFE, a unit count, UTF-16.
    std::vector<uint8_t> item(b.begin() + 8, b.begin() + 96);
    for (uint8_t x : {0xFF, 0xFE, 0xFF, 2, 0x42, 0x30, 0x44, 0x30}) // "あい"
        item.push_back(x);
    // The name took its length byte at 96 and eight bytes at 97 to 104, so the roof byte and the
    // attributes start at 105.
    item.insert(item.end(), b.begin() + 105, b.end());
    auto wide = Buffer(1, item);
    ASSERT_EQ(ReadRecordBuffer(wide.data(), back), 0);
    EXPECT_EQ(static_cast<CTRZPartsLayout*>(back.GetAt(0))->GetPartsName(), "あい");
}

TEST(RecordBuffer, ResponsesCarryTheirRecordBehindTheirOwnHeader) {
    CTRZ3DInfoResList list;
    auto* def = new CTRZPartsDefine(7);
    const uint8_t one = 1;
    def->SetData(321, 1, &one);
    list.AddTail(new CTRZ3DInfoResDefine(7, def));
    auto* layout = new CTRZPartsLayout();
    layout->SetPartsNWID(77);
    layout->GetAttribute()->SetAttribute("Name", "椅子");
    list.AddTail(new CTRZ3DInfoResLayout(-1, 77, layout));
    auto* sym = new CTRZPartsSymbol(3);
    // The literal spells out seven bytes and its terminating zero is the eighth, matching the
    // length 8.
    sym->AddSymbol(new CTRZSymbolObj(9, 8, "\xC0\xC0\xC0\0\0\0\0"));
    auto* res = new CTRZ3DInfoResSymbol(3, 0, 0, 1, 0, 0);
    res->SetRecord(sym);
    list.AddTail(res);
    auto* data = new CTRZParts3DData(4);
    data->SetData(3, "abc");
    list.AddTail(new CTRZ3DInfoRes3DData(4, data));

    auto b = Write(list);
    EXPECT_EQ(I32(b, 8), 1);   // tag
    // The response's own three words stand between the tag and the record, so the record's header
    // starts at 24 instead of 12.
    EXPECT_EQ(I32(b, 12), -1); // response header: -1, 7, 1
    EXPECT_EQ(I32(b, 16), 7);
    EXPECT_EQ(I32(b, 20), 1);
    EXPECT_EQ(I32(b, 24), 7); // the record's header: 7, 0, 2
    EXPECT_EQ(I32(b, 28), 0);
    EXPECT_EQ(I32(b, 32), 2);

    CTRZ3DInfoRequester rq;
    ASSERT_EQ(rq.ParseResponseData(b.data()), 0);
    CTRZ3DInfoResList again;
    ASSERT_EQ(ReadRecordBuffer(b.data(), again), 0);
    EXPECT_EQ(Write(again), b); // read and written again: the same bytes

    CTRZPartsInfo* r = nullptr;
    // Picks by type 2 and number 7. A record handed out leaves the requester and is the caller's
    // to delete, which is why asking for layout 77 a second time gives -2.
    ASSERT_EQ(rq.GetPartsInfo(r, 2, 7), 0);
    const uint8_t* bytes = nullptr;
    EXPECT_EQ(static_cast<CTRZPartsDefine*>(r)->GetData(321, bytes), 1);
    delete r;
    ASSERT_EQ(rq.GetPartsInfo(r, 1, 77), 0);
    EXPECT_EQ(static_cast<CTRZPartsLayout*>(r)->GetAttribute()->GetAttribute("Name"), "椅子");
    delete r;
    EXPECT_EQ(rq.GetPartsInfo(r, 1, 77), -2);
    // The rest in response order with "any".
    ASSERT_EQ(rq.GetPartsInfo(r, -1, -1), 0);
    EXPECT_EQ(r->GetInfoType(), TRZ_INFO_SYMBOL);
    EXPECT_EQ(static_cast<CTRZPartsSymbol*>(r)->GetAt(0)->GetKind(), 9);
    delete r;
    ASSERT_EQ(rq.GetPartsInfo(r, -1, -1), 0);
    const uint8_t* d3 = nullptr;
    EXPECT_EQ(static_cast<CTRZParts3DData*>(r)->GetData(d3), 3);
    delete r;
    EXPECT_EQ(rq.GetPartsInfo(r, -1, -1), -2);
}

TEST(RecordBuffer, AttributeCopiesIntoAFixedBufferWithoutSplittingACharacter) {
    CTRZPartsAttribute a;
    // The seven letters and the terminator fill the buffer, so the check below shows that a
    // missing attribute overwrites old contents with an empty string.
    char buf[8] = "garbage";
    a.GetAttribute("Name", buf, sizeof buf);
    EXPECT_STREQ(buf, "");
    a.SetAttribute("Name", "チェア"); // 9 bytes of UTF-8
    // Eight bytes leave seven for text after the terminator. Two characters of three bytes take
    // six, and the seventh byte would be only part of the third character, so it is left out.
    a.GetAttribute("Name", buf, 8);
    EXPECT_STREQ(buf, "チェ");
    // Setting the same key again replaces its value, so the count stays 1.
    a.SetAttribute("Name", "ab");
    EXPECT_EQ(a.GetAttribute("Name"), "ab");
    EXPECT_EQ(a.GetCount(), 1);
}

TEST(RecordBuffer, DamagedBuffersReadAsAnErrorAndAnEmptyList) {
    // Starts an item with its tag and the three header words. The tag and the type are separate
    // arguments because both are stored.
    auto header = [](int32_t tag, int32_t type) {
        std::vector<uint8_t> b;
        PutI32(b, tag);
        PutI32(b, 5);
        PutI32(b, 0);
        PutI32(b, type);
        return b;
    };
    CTRZPartsInfoList one;
    one.AddTail(new CTRZPartsLayout());
    const auto layout = Write(one);
    // Without the 8-byte start, an index into the item is the buffer offset minus 8.
    const std::vector<uint8_t> layoutItem(layout.begin() + 8, layout.end());

    struct Case {
        const char* what;
        std::vector<uint8_t> buffer;
    };
    std::vector<Case> cases;
    cases.push_back({"count past the end", Buffer(3, layoutItem)});
    cases.push_back({"negative count", Buffer(-1, {})});
    cases.push_back({"tag the list refuses", Buffer(1, header(4, 4))});
    auto truncated = layoutItem;
    // Cuts the 92-byte item inside its fixed fields. Buffer() still writes a matching total, so
    // the error has to come from reading the record and not from the length check.
    truncated.resize(50);
    cases.push_back({"truncated record", Buffer(1, truncated)});
    auto longName = layoutItem;
    longName[88] = 200; // name length past the end
    cases.push_back({"string prefix overruns", Buffer(1, longName)});
    auto mapCount = layoutItem;
    // Index 90 is buffer offset 98, the low byte of the attribute count, so the record claims 64
    // entries with no bytes behind them.
    mapCount[90] = 0x40; // thousands of attribute entries
    cases.push_back({"map count overruns", Buffer(1, mapCount)});
    auto def = header(2, 2);
    PutI32(def, 1);
    def.push_back(0);
    def.push_back(0);
    PutI32(def, 1000); // byte count past the end
    cases.push_back({"byte count overruns", Buffer(1, def)});
    auto negDef = header(2, 2);
    PutI32(negDef, 1);
    negDef.push_back(0);
    negDef.push_back(0);
    PutI32(negDef, -4);
    cases.push_back({"negative byte count", Buffer(1, negDef)});
    auto shortTotal = Buffer(0, {});
    // Changes the low byte of the total from 8 to 4, less than the total and count themselves
    // take.
    shortTotal[0] = 4;
    cases.push_back({"total below 8", shortTotal});

    for (const Case& c : cases) {
        CTRZPartsInfoList list;
        list.AddTail(new CTRZPartsLayout()); // emptied by the read
        EXPECT_EQ(ReadRecordBuffer(c.buffer.data(), list, (int64_t)c.buffer.size()),
                  TRZ_ERR_DAMAGED)
            << c.what;
        EXPECT_EQ(list.GetCount(), 0) << c.what;
    }
    // A length word beyond the bytes received is refused before anything is read.
    auto big = Write(one);
    // The length word says 100 while only 50 bytes are declared as received.
    EXPECT_EQ(ReadRecordBuffer(big.data(), one, 50), TRZ_ERR_DAMAGED);
}

TEST(RecordBuffer, AnEmptyDefinitionEntryLeavesItsKeyAbsentAndReadingGoesOn) {
    std::vector<uint8_t> item;
    // Tag 2, the header 5, 0, 2, and an entry count of 2.
    for (int32_t v : {2, 5, 0, 2, 2})
        PutI32(item, v);
    item.insert(item.end(), {0x40, 0x01}); // key 320, no bytes
    PutI32(item, 0);
    item.insert(item.end(), {0x41, 0x01}); // key 321, one byte
    PutI32(item, 1);
    item.push_back(9);
    auto b = Buffer(1, item);
    CTRZPartsInfoList list;
    ASSERT_EQ(ReadRecordBuffer(b.data(), list), 0);
    auto* d = static_cast<CTRZPartsDefine*>(list.GetAt(0));
    const uint8_t* bytes = nullptr;
    // GetData returns the number of bytes, and 0 for a key that is not stored. The empty entry
    // still has to be consumed in full, or key 321 would be read from the wrong place.
    EXPECT_EQ(d->GetData(320, bytes), 0);
    EXPECT_EQ(d->GetData(321, bytes), 1);
    EXPECT_EQ(d->GetCount(), 1);
}

TEST(RecordBuffer, ReleaseTakesOnlyBuffersHandedOutAndOnlyOnce) {
    EXPECT_EQ(TRZRecorder_ReleaseRecordData(nullptr), TRZ_ERR_BAD_ARG);
    EXPECT_EQ(TRZ3DInfoResponder_ReleaseRecordData(nullptr), TRZ_ERR_BAD_ARG);

    // A buffer longer than 0xFFFF, passed through its variable: its length word reads as an
    // address on a 32-bit guess, so only the list of handed-out buffers can tell.
    CTRZ3DInfoResList list;
    auto* data = new CTRZParts3DData(1);
    std::vector<uint8_t> bytes(70000, 1);
    data->SetData((int32_t)bytes.size(), bytes.data());
    list.AddTail(new CTRZ3DInfoRes3DData(1, data));
    uint8_t* buf = nullptr;
    ASSERT_GT(WriteRecordBuffer(list, buf), 70000);
    uint8_t* variable = buf;
    // Here the argument is the address of the pointer variable, while further down it is the
    // buffer itself. The release function accepts both forms.
    EXPECT_EQ(TRZ3DInfoResponder_ReleaseRecordData(&variable), 0);
    EXPECT_EQ(TRZ3DInfoResponder_ReleaseRecordData(&variable), TRZ_ERR_BAD_ARG);

    CTRZ3DInfoResList small;
    ASSERT_EQ(WriteRecordBuffer(small, buf), 8);
    EXPECT_EQ(TRZ3DInfoResponder_ReleaseRecordData(buf), 0); // the buffer itself
    EXPECT_EQ(TRZ3DInfoResponder_ReleaseRecordData(buf), TRZ_ERR_BAD_ARG);
    // A released buffer is refused by both release functions, not only by the one that took it.
    EXPECT_EQ(TRZRecorder_ReleaseRecordData(buf), TRZ_ERR_BAD_ARG);

    // Memory the library never handed out is not freed.
    uint8_t* stray = static_cast<uint8_t*>(std::malloc(16));
    std::memset(stray, 0, 16);
    EXPECT_EQ(TRZ3DInfoResponder_ReleaseRecordData(stray), TRZ_ERR_BAD_ARG);
    EXPECT_EQ(TRZRecorder_ReleaseRecordData(stray), TRZ_ERR_BAD_ARG);
    // The test still owns this block. Had either call above freed it, this would be a double free.
    std::free(stray);
}
