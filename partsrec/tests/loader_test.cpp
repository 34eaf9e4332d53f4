// Partsrec as the main program and a peer meet it: the library loaded by its Windows name, the
// engine holding the sample room in this process, the flat functions bound by name, and the
// requester reading back what the responder answered.
#include "partsrec/partsrec.h"

#include <kx3d/kx3d.h>
#include <tlos/dynlib.h>
#include <tlos/paths.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>

// Gives an engine function by number. SymbolsOfEverySource casts the results to the signatures it
// needs, and the compiler can't check those casts.
KXAPI void* Kxi_ProcByOrdinal(int32_t ordinal);

namespace {

// The pointer types are taken from the header's declarations, so they follow any change of
// signature there. decltype doesn't evaluate its operand, so this alone doesn't call or link the
// functions.
struct Flat {
    decltype(&TRZRecorder_Init) RecInit;
    decltype(&TRZRecorder_Term) RecTerm;
    decltype(&TRZRecorder_BeginRecord) RecBegin;
    decltype(&TRZRecorder_EndRecord) RecEnd;
    decltype(&TRZRecorder_AddPartsInfo) RecAdd;
    decltype(&TRZRecorder_DeletePartsInfo) RecDelete;
    decltype(&TRZRecorder_GetRecordData) RecGet;
    decltype(&TRZRecorder_ReleaseRecordData) RecRelease;
    decltype(&TRZ3DInfoResponder_Init) ResInit;
    decltype(&TRZ3DInfoResponder_Term) ResTerm;
    decltype(&TRZ3DInfoResponder_BeginRecord) ResBegin;
    decltype(&TRZ3DInfoResponder_EndRecord) ResEnd;
    decltype(&TRZ3DInfoResponder_ParseRequestData) ResParse;
    decltype(&TRZ3DInfoResponder_ResponseProcessing) ResProcess;
    decltype(&TRZ3DInfoResponder_GetRecordData) ResGet;
    decltype(&TRZ3DInfoResponder_ReleaseRecordData) ResRelease;
};

// Returns the match number nth, counted from 0, or -1. The decrement stands last in the condition,
// so only parts with the right name count: with nth 1 the first match lowers it to 0 and the
// second is returned. The engine keeps the position of the walk, so the body must not start
// another one.
int32_t FindByName(const std::string& name, int nth = 0) {
    char buf[KX_TEXT_CAPACITY];
    for (int32_t p = Kxi_GetTopPartsIndex(); p != -1; p = Kxi_GetNextPartsIndex())
        if (Kxi_GetPartsName(p, buf) == 0 && name == buf && nth-- == 0)
            return p;
    return -1;
}

// A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
void SetNwid(int32_t part, int32_t id) {
    ASSERT_EQ(Kxi_SetPartsExtendBlockDataEx(part, 302, &id, 4), 0);
}

// Reads the double at byte offset at, which must leave 8 bytes before the end. memcpy avoids any
// demand on alignment.
double D(const CTRZSymbolObj* o, size_t at) {
    double v;
    std::memcpy(&v, o->GetData() + at, 8);
    return v;
}

class PartsrecLoader : public ::testing::Test {
protected:
    // The engine and the sample come first, since the parts are looked up there before the library
    // is loaded. An ASSERT that fails here skips the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_EQ(Kxi_Initialize(), 0);
        Kxi_SetUnit(KX_UNIT_MM);
        char comment[260];
        ASSERT_EQ(Kxi_LoadFile(-1, TL_SAMPLE_MODEL, comment, 0, nullptr), 0);
        room = FindByName("ダイニング");
        table = FindByName("テーブル");
        chair = FindByName("チェア");
        lamp = FindByName("ペンダントライト");
        ASSERT_GT(room, 0);
        ASSERT_GT(table, 0);
        lib = platform::LoadLibrary("Partsrec.dll");
        ASSERT_NE(lib, nullptr) << platform::DynlibLastError();
        // Derives the function type from the field it fills, so the name is the only thing that
        // can be mismatched. The name is printed if the lookup fails.
        auto bind = [&](auto& fn, const char* name) {
            fn = platform::GetProc<std::remove_reference_t<decltype(fn)>>(lib, name);
            ASSERT_NE(fn, nullptr) << name;
        };
        bind(f.RecInit, "TRZRecorder_Init");
        bind(f.RecTerm, "TRZRecorder_Term");
        bind(f.RecBegin, "TRZRecorder_BeginRecord");
        bind(f.RecEnd, "TRZRecorder_EndRecord");
        bind(f.RecAdd, "TRZRecorder_AddPartsInfo");
        bind(f.RecDelete, "TRZRecorder_DeletePartsInfo");
        bind(f.RecGet, "TRZRecorder_GetRecordData");
        bind(f.RecRelease, "TRZRecorder_ReleaseRecordData");
        bind(f.ResInit, "TRZ3DInfoResponder_Init");
        bind(f.ResTerm, "TRZ3DInfoResponder_Term");
        bind(f.ResBegin, "TRZ3DInfoResponder_BeginRecord");
        bind(f.ResEnd, "TRZ3DInfoResponder_EndRecord");
        bind(f.ResParse, "TRZ3DInfoResponder_ParseRequestData");
        bind(f.ResProcess, "TRZ3DInfoResponder_ResponseProcessing");
        bind(f.ResGet, "TRZ3DInfoResponder_GetRecordData");
        bind(f.ResRelease, "TRZ3DInfoResponder_ReleaseRecordData");
    }
    void TearDown() override {
        // Null when SetUp stopped before the library was loaded. The Term calls come before
        // FreeLibrary because the pointers in f lead into the library.
        if (lib) {
            f.RecTerm();
            f.ResTerm();
            platform::FreeLibrary(lib);
        }
        Kxi_Terminate();
    }

    // Sends the requester's buffer through the responder as the channel does for command 116
    // and hands the 117 buffer back to the requester; the processing result.
    int32_t Exchange(CTRZ3DInfoRequester& rq) {
        // Follows the order the responder needs: Init, Begin, Parse, Process, End, then Get. The
        // request is released right after parsing, so the responder must not depend on that buffer
        // later.
        uint8_t* request = nullptr;
        rq.GetRecordData(request);
        EXPECT_NE(f.ResInit(), nullptr);
        f.ResBegin();
        EXPECT_EQ(f.ResParse(&request), 0);
        rq.ReleaseRecordData(request);
        // Returned and not checked here, because the tests expect different ends: -2 where the run
        // went through the requests, -3 where one stopped it.
        const int32_t rc = f.ResProcess();
        f.ResEnd();
        uint8_t* response = nullptr;
        const int32_t n = f.ResGet(&response);
        // Even a response without items has its length word and count.
        EXPECT_GE(n, 8);
        EXPECT_EQ(rq.ParseResponseData(response), 0);
        EXPECT_EQ(f.ResRelease(&response), 0);
        return rc;
    }
    // Takes the next response that fits type and id out of the requester and owns its record.
    // Later calls with the same arguments give the following ones, and -1 accepts any value. The
    // cast isn't checked, so T must suit type: 1 layout, 2 definition, 3 symbol, 4 3D data.
    template <class T> std::unique_ptr<T> Take(CTRZ3DInfoRequester& rq, int32_t type, int32_t id) {
        CTRZPartsInfo* r = nullptr;
        if (rq.GetPartsInfo(r, type, id) != 0)
            return nullptr;
        return std::unique_ptr<T>(static_cast<T*>(r));
    }

    platform::HMODULE lib = nullptr;
    Flat f{};
    int32_t room = -1, table = -1, chair = -1, lamp = -1;
};

} // namespace

TEST_F(PartsrecLoader, NothingAnswersBeforeInitOrAfterTerm) {
    uint8_t* buf = nullptr;
    // The first pass meets a library that was never initialised, the second one that was
    // initialised and terminated at the end of the first. Both must answer alike.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(f.RecBegin(), -990);
        EXPECT_EQ(f.RecEnd(), -990);
        EXPECT_EQ(f.RecAdd(table), -990);
        EXPECT_EQ(f.RecDelete(table), -990);
        EXPECT_EQ(f.RecGet(buf), -990);
        EXPECT_EQ(f.ResBegin(), -990);
        EXPECT_EQ(f.ResParse(&buf), -990);
        EXPECT_EQ(f.ResProcess(), -990);
        EXPECT_EQ(f.ResGet(&buf), -990);
        // Releasing needs no object, and a null buffer is refused.
        EXPECT_EQ(f.RecRelease(nullptr), -999);
        EXPECT_EQ(f.ResRelease(nullptr), -999);
        ASSERT_NE(f.RecInit(), nullptr);
        ASSERT_NE(f.ResInit(), nullptr);
        f.RecTerm();
        f.ResTerm();
    }
}

TEST_F(PartsrecLoader, RecorderKeepsOneRecordPerPartInTheOrderOfTheLastChange) {
    ASSERT_NE(f.RecInit(), nullptr);
    EXPECT_EQ(f.RecBegin(), 0);
    uint8_t* buf = nullptr;
    // The empty buffer: 4 bytes of length and 4 of count.
    EXPECT_EQ(f.RecGet(buf), 8);
    EXPECT_EQ(f.RecRelease(buf), 0);
    Kxi_SetPartsName(table, "古いテーブル");
    EXPECT_EQ(f.RecAdd(table), 0);
    EXPECT_EQ(f.RecAdd(chair), 0);
    Kxi_SetPartsName(table, "テーブル");
    // The second add must take a fresh record with the new name and move it behind the chair. The
    // checks below look for both: chair at 0, and the table at 1 with its later name.
    EXPECT_EQ(f.RecAdd(table), 0);
    // The lamp was never added, so there is nothing to delete.
    EXPECT_EQ(f.RecDelete(lamp), -3);
    EXPECT_EQ(f.RecEnd(), 0);

    uint8_t *a = nullptr, *b = nullptr;
    const int32_t n = f.RecGet(a);
    // Each call gives a buffer of its own with the same bytes, and each has to be released.
    ASSERT_EQ(f.RecGet(b), n);
    EXPECT_EQ(std::memcmp(a, b, n), 0);
    CTRZPartsInfoList list;
    ASSERT_EQ(ReadRecordBuffer(a, list, n), 0);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0)->GetPartsIdx(), chair);
    EXPECT_EQ(list.GetAt(1)->GetPartsIdx(), table);
    EXPECT_EQ(static_cast<CTRZPartsLayout*>(list.GetAt(1))->GetPartsName(), "テーブル");
    EXPECT_EQ(f.RecRelease(a), 0);
    EXPECT_EQ(f.RecRelease(b), 0);
    // Released a moment ago, so the library no longer accepts the pointer.
    EXPECT_EQ(f.RecRelease(b), -999);
    EXPECT_EQ(f.RecDelete(chair), 0);
    EXPECT_EQ(f.RecDelete(chair), -3);
}

TEST_F(PartsrecLoader, LayoutsComeInMillimetresWithFloorAndRoofFromTheAncestorsIds) {
    // Catalogue record of the table's definition (fixed byte fields) and its maker.
    std::string record(256, ' ');
    record.replace(0, 7, "Dining table");
    // The texts differ in length from the stretch they replace: the name puts 12 characters in
    // place of 7. That moves only what follows, and the fields are filled from left to right, so
    // name, model, amount and note still start at 0, 48, 96 and 112.
    record.replace(48, 6, "DT-140");
    record.replace(96, 6, "48000");
    record.replace(112, 9, "walnut");
    const int32_t attr = Kxi_CreateAttribute();
    Kxi_SetAttribute(attr, record.c_str(), 1);
    Kxi_SetMakerAttribute(attr, "木工所");
    // Attached to the definition that the table refers to, not to the table itself.
    Kxi_AddAttribute(Kxi_GetPartsModelIndex(table), attr);
    SetNwid(table, 0x777);

    // Floor-plan ancestors: ids with top bits 0001 carry the floor in bits 16-27, roof in bit 2.
    const int32_t a = Kxi_CreateChildParts(room), b = Kxi_CreateChildParts(a);
    const int32_t c = Kxi_CreateChildParts(b);
    // Top digit 1, floor 0x003 = 3, and bit 2 set for the roof. The request is made for c, two
    // levels further down, so the walk has to pass b to get here.
    SetNwid(a, 0x10030004);
    SetNwid(b, 0x20000000); // not a storey id: the walk goes on
    const int32_t d = Kxi_CreateChildParts(room), e = Kxi_CreateChildParts(d);
    // The floor bits are 0xFFF, which as a signed 12-bit number is -1. Bit 2 is clear, so no roof.
    SetNwid(d, 0x1FFF0000);
    const int32_t g = Kxi_CreateChildParts(room), h = Kxi_CreateChildParts(g);
    Kxi_SetWorkPartsID(g, -1, 0xFF << 16); // no id: the floor word's signed byte

    // The room raised by 50 mm: the table's base height.
    KxVec3 pos{0, 0, 50}, rot{0, 0, 0}, one{1, 1, 1};
    Kxi_SetPartsOffset(room, &pos, &rot, &one);
    Kxi_SetUnit(KX_UNIT_CM); // lengths cross in centimetres, records stay in millimetres

    CTRZ3DInfoRequester rq;
    rq.BeginRecord();
    rq.AddRequestPartsLayout(-1, 0x777);
    // These five share the id 0 and can be told apart later only by their order, which the array
    // of cases repeats.
    for (int32_t p : {c, e, h, table, 0})
        rq.AddRequestPartsLayout(p, 0);
    rq.AddRequestPartsLayout(5, 9); // both an index and an id: refused, answered empty
    rq.EndRecord();
    EXPECT_EQ(Exchange(rq), -2);

    auto byId = Take<CTRZPartsLayout>(rq, 1, 0x777);
    ASSERT_TRUE(byId);
    // The request gave only the id; the record must name the part that was found.
    EXPECT_EQ(byId->GetPartsIdx(), table);
    float x, y, z;
    byId->GetPosition(x, y, z);
    EXPECT_NEAR(x, 200, 1e-3);
    EXPECT_NEAR(y, 100, 1e-3);
    EXPECT_NEAR(z, 8, 1e-3);
    byId->GetPositionZfromGL(z);
    // The 50 mm of the room, although the table's own z is 8.
    EXPECT_NEAR(z, 50, 1e-3);
    byId->GetBoundaryHigh(x, y, z);
    EXPECT_NEAR(x, 700, 1e-2); // the top is 1400 wide
    EXPECT_NEAR(z, 720, 1e-2);
    CTRZPartsAttribute* at = byId->GetAttribute();
    EXPECT_EQ(at->GetAttribute("Name"), "Dining table");
    EXPECT_EQ(at->GetAttribute("ModelNo"), "DT-140");
    EXPECT_EQ(at->GetAttribute("Amount"), "48000");
    EXPECT_EQ(at->GetAttribute("Note"), "walnut");
    EXPECT_EQ(at->GetAttribute("Maker"), "木工所");

    struct Case {
        int32_t part, floor;
        bool roof;
    } cases[] = {{c, 3, true}, {e, -1, false}, {h, -1, false}, {table, 0, false}, {0, 0, false}};
    // Each Take removes one response, so the loop meets them in the order of the requests.
    for (const Case& cs : cases) {
        auto r = Take<CTRZPartsLayout>(rq, 1, 0); // the request's id (0) heads the response
        ASSERT_TRUE(r) << cs.part;
        EXPECT_EQ(r->GetPartsIdx(), cs.part);
        // Starts with a value that no case expects, so a getter that wrote nothing would show.
        int32_t floor = 99;
        r->GetFloor(floor);
        EXPECT_EQ(floor, cs.floor) << cs.part;
        EXPECT_EQ(r->IsRoof(), cs.roof) << cs.part;
    }
    auto refused = Take<CTRZPartsLayout>(rq, 1, 9);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->GetPartsName(), "");

    // Inches count as 25.3995 mm, as the floor-plan side does.
    Kxi_SetUnit(KX_UNIT_INCH);
    // Starts a new set of requests on the same requester.
    rq.BeginRecord();
    rq.AddRequestPartsLayout(table, 0);
    Exchange(rq);
    auto inch = Take<CTRZPartsLayout>(rq, 1, -1);
    ASSERT_TRUE(inch);
    inch->GetPosition(x, y, z);
    EXPECT_NEAR(x, 200 / 25.4 * 25.3995, 1e-2);
}

TEST_F(PartsrecLoader, DefinitionsAnswerInRequestOrderWithKey0AndTheExtensionBlocks) {
    // Each block gets its own length and fill: block 320 has 20 bytes of value 64, which is 320
    // cut to 8 bits. Block 324 is the counterexample that must not appear in the answer.
    for (int32_t id : {320, 321, 322, 323, 327, 324}) {
        std::vector<uint8_t> block((size_t)id - 300, (uint8_t)id);
        Kxi_SetPartsExtendBlockDataEx(table, id, block.data(), (int32_t)block.size());
    }
    CTRZ3DInfoRequester rq;
    rq.BeginRecord();
    rq.AddRequestPartsLayout(table, 0);
    rq.AddRequestPartsDefine(table);
    rq.AddRequestPartsDefine(chair);
    EXPECT_EQ(Exchange(rq), -2);

    CTRZPartsInfo* first = nullptr;
    ASSERT_EQ(rq.GetPartsInfo(first, -1, -1), 0); // the layout came first
    EXPECT_EQ(first->GetInfoType(), TRZ_INFO_LAYOUT);
    // GetPartsInfo handed the record over, so the test has to delete it.
    delete first;
    // The response's id field holds the requested index, while the record inside has the index in
    // its usual place and 0 as its id.
    auto def = Take<CTRZPartsDefine>(rq, 2, table); // found by the index in the id field
    ASSERT_TRUE(def);
    EXPECT_EQ(def->GetPartsIdx(), table);
    EXPECT_EQ(def->GetPartsNWID(), 0);
    const uint8_t* bytes = nullptr;
    EXPECT_EQ(def->GetData(0, bytes), 344);
    for (int32_t id : {320, 321, 322, 323, 327}) {
        ASSERT_EQ(def->GetData((uint16_t)id, bytes), id - 300) << id;
        EXPECT_EQ(bytes[0], (uint8_t)id);
    }
    // Set on the table but not passed on; GetData reports an absent key as 0.
    EXPECT_EQ(def->GetData(324, bytes), 0);
    auto bare = Take<CTRZPartsDefine>(rq, 2, chair);
    ASSERT_TRUE(bare);
    // Just key 0, as the chair has none of the extension blocks.
    EXPECT_EQ(bare->GetCount(), 1);
}

TEST_F(PartsrecLoader, ThreeDDataIsAModelFileTheEngineReopens) {
    CTRZ3DInfoRequester rq;
    rq.BeginRecord();
    rq.AddRequestParts3DData(chair);
    EXPECT_EQ(Exchange(rq), -2);
    auto data = Take<CTRZParts3DData>(rq, 4, 0);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetPartsIdx(), chair);
    const uint8_t* bytes = nullptr;
    const int32_t n = data->GetData(bytes);
    ASSERT_GT(n, 100);
    const std::string path = platform::JoinPath(platform::TempDir(), "chair.k3d");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the engine opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), n);
    // With 0 as first argument the result is the index of the loaded part; the call in SetUp
    // passes -1 and expects 0.
    const int32_t copy = Kxi_LoadFile(0, path.c_str(), nullptr, 0, nullptr);
    ASSERT_GT(copy, 0);
    char name[KX_TEXT_CAPACITY];
    Kxi_GetPartsName(copy, name);
    EXPECT_STREQ(name, "チェア");
    KxVec3 a{}, b{};
    Kxi_GetPartsBoundary(chair, 3, &a);
    Kxi_GetPartsBoundary(copy, 3, &b);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST_F(PartsrecLoader, SymbolsOfEverySource) {
    // Three separate boxes for the outline, and a part with a symbol block of its own.
    int32_t model = Kxi_CreateModel();
    const int32_t three = Kxi_CreateChildParts(room);
    Kxi_AddModel(three, model);
    // Cubes of 400 placed 1000 apart leave gaps of 600, so their outlines can't merge.
    for (float x : {0.0f, 1000.0f, 2000.0f}) {
        const int32_t s = Kxi_CreateShape(model, KX_SHAPE_BOX);
        KxVec3 at{x, 0, 0}, rot{0, 0, 0}, size{400, 400, 400};
        Kxi_SetShapeOffset(model, s, &at, &rot, &size);
    }
    const int32_t own = Kxi_CreateChildParts(room);
    model = Kxi_CreateModel();
    Kxi_AddModel(own, model);
    const int32_t s = Kxi_CreateShape(model, KX_SHAPE_BOX);
    KxVec3 at{0, 0, 0}, rot{0, 0, 0}, size{1000, 500, 100};
    Kxi_SetShapeOffset(model, s, &at, &rot, &size);
    std::vector<uint8_t> block;
    auto i32 = [&](int32_t v) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        block.insert(block.end(), p, p + 4);
    };
    auto dbl = [&](double v) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        block.insert(block.end(), p, p + 8);
    };
    // One element with a single point: kind 2 and size 40, where the size leaves out those two
    // words. The 40 bytes are four integers (16) and three doubles (24), so in the element's data
    // the point count is at offset 8 and the first x at 16.
    auto polyline = [&](double x, double y) {
        i32(2);
        i32(40);
        i32(0x0101);
        i32(0);
        i32(1);
        i32(0);
        dbl(x);
        dbl(y);
        dbl(0);
    };
    i32(1);
    i32(0); // total, fixed below
    i32(4);
    polyline(1, 1); // before the bounds: unscaled
    // The bounds element: 56 bytes are seven doubles, with the low corner (0, 0) at offset 8 and
    // the high corner (10, 5) at 24. The part measures 1000 by 500, so the factors are 1000 / 10
    // and 500 / 5, both 100.
    i32(1);
    i32(56);
    dbl(0);
    dbl(0);
    dbl(0);
    dbl(10);
    dbl(5);
    dbl(0);
    dbl(0);
    polyline(2, 3); // scaled by 100 in both directions
    i32(6);
    i32(8);
    dbl(0);
    const int32_t total = (int32_t)block.size();
    // The total covers the whole block: 12 bytes of head, 48 for each polyline, 64 for the bounds
    // and 16 for the last element, 188 together.
    std::memcpy(block.data() + 4, &total, 4);
    Kxi_SetPartsExtendBlockDataEx(own, 350, block.data(), total);
    SetNwid(own, 4242);

    CTRZ3DInfoRequester rq;
    rq.BeginRecord();
    // The fourth argument picks the source: 1 the bounding box, 2 the outline, 3 the part's own
    // block 350.
    rq.AddRequestPartsSymbol(table, 0, 0, 1, 0, 0);
    rq.AddRequestPartsSymbol(three, 0, 0, 2, 0, 0);
    rq.AddRequestPartsSymbol(-1, 4242, 0, 3, 0, 0);
    rq.AddRequestPartsSymbol(chair, 0, 0, 3, 0, 0); // no block: the box
    // A block of elements that draw nothing (kinds 6 to 12) yields the box too.
    const int32_t blank = FindByName("チェア", 1);
    ASSERT_GT(blank, 0);
    std::vector<uint8_t> kinds;
    // Eleven integers, 44 bytes, as the second one says: a head of 12 and two elements of 16, of
    // kinds 7 and 12.
    for (int32_t v : {1, 12 + 2 * 16, 2, 7, 8, 0, 0, 12, 8, 0, 0}) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        kinds.insert(kinds.end(), p, p + 4);
    }
    Kxi_SetPartsExtendBlockDataEx(blank, 350, kinds.data(), (int32_t)kinds.size());
    rq.AddRequestPartsSymbol(blank, 0, 0, 3, 0, 0);
    EXPECT_EQ(Exchange(rq), -2);

    auto box = Take<CTRZPartsSymbol>(rq, 3, 0);
    ASSERT_TRUE(box);
    // The box answer has three elements: bounds, colour and one closed-off rectangle of points.
    ASSERT_EQ(box->GetSize(), 3);
    EXPECT_EQ(box->GetAt(0)->GetKind(), 1);
    EXPECT_NEAR(D(box->GetAt(0), 8), -700, 1e-3);
    EXPECT_NEAR(D(box->GetAt(0), 32), 400, 1e-3);
    EXPECT_EQ(box->GetAt(1)->GetKind(), 9);
    EXPECT_EQ(box->GetAt(1)->GetData()[0], 192);
    // 16 bytes before the points and four points of 24 bytes each.
    ASSERT_EQ(box->GetAt(2)->GetSize(), 112);
    EXPECT_NEAR(D(box->GetAt(2), 16 + 24), 700, 1e-3); // (high x, low y)
    EXPECT_NEAR(D(box->GetAt(2), 24 + 24), -400, 1e-3);

    // The outline: bounds, colour, then the engine's polygons last first.
    auto outline = Take<CTRZPartsSymbol>(rq, 3, 0);
    ASSERT_TRUE(outline);
    ASSERT_EQ(outline->GetSize(), 5);
    auto begin = reinterpret_cast<int32_t (*)(int32_t, int32_t, int32_t)>(Kxi_ProcByOrdinal(9110));
    auto compute = reinterpret_cast<int32_t (*)()>(Kxi_ProcByOrdinal(9111));
    auto table16 = reinterpret_cast<int32_t (*)(int32_t*, int32_t*, int16_t*, int16_t*)>(
        Kxi_ProcByOrdinal(9113));
    auto points = reinterpret_cast<int32_t (*)(float*)>(Kxi_ProcByOrdinal(9114));
    auto end = reinterpret_cast<int32_t (*)()>(Kxi_ProcByOrdinal(9115));
    // Repeats the outline directly in the engine to get the expected values. The results are
    // fetched between compute and end.
    begin(three, 0, 0);
    compute();
    int32_t u[3], v[3];
    int16_t counts[3], sum = 0;
    table16(u, v, counts, &sum);
    // Two floats for each point; sum is the number of points of all polygons.
    std::vector<float> xy(2 * sum);
    points(xy.data());
    end();
    for (int i = 0; i < 3; ++i) {
        const CTRZSymbolObj* o = outline->GetAt(2 + i);
        ASSERT_EQ(o->GetKind(), 2);
        // The response lists the polygons backwards, so element 2 is polygon 2 and element 4 is
        // polygon 0.
        const int poly = 2 - i;
        int32_t n;
        std::memcpy(&n, o->GetData() + 8, 4);
        EXPECT_EQ(n, counts[poly]);
        // The points of all polygons lie in one array, so a polygon starts after the points of
        // those before it. With four points each the starts are 0, 4 and 8, and the x values stand
        // at 0, 8 and 16.
        const int first = poly == 0 ? 0 : (poly == 1 ? counts[0] : counts[0] + counts[1]);
        EXPECT_NEAR(D(o, 16), xy[2 * first], 1e-3);
    }
    std::set<long> centres;
    for (int i = 0; i < 3; ++i)
        centres.insert(std::lround((D(outline->GetAt(2 + i), 16) + 200) / 100) * 100);
    EXPECT_EQ(centres.size(), 3u); // three separate squares

    auto scaled = Take<CTRZPartsSymbol>(rq, 3, 4242);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->GetPartsIdx(), -1); // the request's index, also when found by id
    ASSERT_EQ(scaled->GetSize(), 3);      // the bounds element itself is not added
    EXPECT_NEAR(D(scaled->GetAt(0), 16), 1, 1e-9);
    // The point (2, 3) came after the bounds, so it arrives as (200, 300); the point (1, 1) before
    // them is unchanged.
    EXPECT_NEAR(D(scaled->GetAt(1), 16), 200, 1e-6);
    EXPECT_NEAR(D(scaled->GetAt(1), 24), 300, 1e-6);
    EXPECT_EQ(scaled->GetAt(2)->GetKind(), 6);

    // What is left are the chair without a block and the second chair with its blank one. Both
    // must fall back to the box.
    for (int i = 0; i < 2; ++i) {
        auto fallback = Take<CTRZPartsSymbol>(rq, 3, 0);
        ASSERT_TRUE(fallback);
        EXPECT_EQ(fallback->GetSize(), 3);
        EXPECT_EQ(fallback->GetAt(2)->GetSize(), 112);
    }
}

TEST_F(PartsrecLoader, AFailedRequestStopsTheAnswersAndTheRestGoWithTheNextParse) {
    CTRZ3DInfoRequester rq;
    rq.BeginRecord();
    rq.AddRequestPartsSymbol(-1, 999999, 0, 1, 0, 0); // no part carries the id
    rq.AddRequestPartsLayout(table, 0);
    // The first request fails and ends the run, so the valid one for the table gets no answer
    // either, as the empty requester shows next.
    EXPECT_EQ(Exchange(rq), -3);
    CTRZPartsInfo* r = nullptr;
    EXPECT_EQ(rq.GetPartsInfo(r, -1, -1), -2);

    // A definition request whose header type says 9: parsed, then refused.
    std::vector<uint8_t> b(8, 0);
    // Tag, part index, id and header type. The tag chooses the class while parsing, and Serialize
    // then puts the 9 into its header, so the mismatch comes out only in processing.
    for (int32_t v : {1, table, 0, 9}) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        b.insert(b.end(), p, p + 4);
    }
    // 8 bytes for length and count plus the 16 of the one request, 24 in all.
    const int32_t total = (int32_t)b.size(), count = 1;
    std::memcpy(b.data(), &total, 4);
    std::memcpy(b.data() + 4, &count, 4);
    uint8_t* request = b.data();
    f.ResBegin();
    ASSERT_EQ(f.ResParse(&request), 0);
    EXPECT_EQ(f.ResProcess(), -999);
    uint8_t* response = nullptr;
    // No items at all, so the table's layout left over from the first exchange wasn't answered
    // here either.
    EXPECT_EQ(f.ResGet(&response), 8);
    // Passes the buffer itself, where Exchange passes the address of its pointer; both forms must
    // be accepted.
    EXPECT_EQ(f.ResRelease(response), 0);
    uint8_t* none = nullptr;
    // A pointer to a null buffer and a null pointer are refused alike, and afterwards there is no
    // request to process.
    EXPECT_EQ(f.ResParse(&none), -1);
    EXPECT_EQ(f.ResParse(nullptr), -1);
    EXPECT_EQ(f.ResProcess(), -2);
}
