// Info records: defaults, byte-exact round trips, field offsets and the special copy rules.
#include <cmath>
#include <functional>

#include "info_pairs.h"
#include "plan_fixture.h"
#include "planbase/elements.h"
#include "planbase/info_records.h"

namespace {

Bytes ExpectedDefault(const InfoPair& p) {
    Bytes d(p.size);
    if (p.firstIntIsMinusOne)
        d.SetI32(0, -1);
    if (p.kind == MDI_KIND_NODE_PARTS || p.kind == MDI_KIND_FILE_PARTS)
        for (std::size_t off : {64, 72, 80})
            d.SetF64(off, 1.0);
    return d;
}

} // namespace

TEST_F(PlanTest, EveryInfoRecordStartsAtItsDefaultAndRoundTripsByteForByte) {
    MdiObjectHandle root = Mdi_CreateInstance();
    MdiObjectHandle stranger = Mdi_CreateObject(root, MDI_KIND_WALL_DIVISION);
    for (const InfoPair& p : kPairs) {
        SCOPED_TRACE(p.name);
        MdiObjectHandle h =
            p.kind == MDI_KIND_INSTANCE ? Mdi_CreateInstance() : Mdi_CreateObject(root, p.kind);
        ASSERT_NE(h, 0u);

        Bytes got(p.size, 0xEE);
        ASSERT_EQ(p.get(h, got.data()), 0);
        EXPECT_EQ(got.b, ExpectedDefault(p).b);

        Bytes pattern = Bytes::Pattern(p.size, static_cast<std::uint8_t>(p.kind));
        ASSERT_EQ(p.set(h, pattern.data()), 0);
        Bytes back(p.size, 0xEE);
        ASSERT_EQ(p.get(h, back.data()), 0);
        EXPECT_EQ(back.b, pattern.b);

        EXPECT_EQ(p.get(h, nullptr), 0);
        const int32_t wrongKind = p.kind == MDI_KIND_SKYLIGHT ? MDI_E_HANDLE : MDI_E_KIND;
        EXPECT_EQ(p.set(stranger, pattern.data()), wrongKind);
        EXPECT_EQ(p.get(stranger, back.data()), wrongKind);
        EXPECT_EQ(p.get(0x0A00ABCDu, back.data()), MDI_E_HANDLE);
        EXPECT_EQ(p.get(0, back.data()), MDI_E_HANDLE);

        // A null record zeroes the whole record, except on pillars and beams, which ignore it.
        ASSERT_EQ(p.set(h, nullptr), 0);
        ASSERT_EQ(p.get(h, back.data()), 0);
        if (p.kind == MDI_KIND_PILLAR || p.kind == MDI_KIND_BEAM)
            EXPECT_EQ(back.b, pattern.b);
        else
            EXPECT_EQ(back.b, Bytes(p.size).b);
    }
}

TEST(InfoRecordLayout, FieldsSitAtTheirOffsets) {
    using namespace planbase;
    struct Field {
        const char* name;
        std::size_t size;
        std::size_t offset;
        bool isDouble;
        std::function<double(const void*)> read;
    };
    auto rd = [](auto rec, auto field) {
        return [rec, field](const void* src) mutable {
            rec.Read(src);
            return static_cast<double>(field(rec));
        };
    };
    const Field fields[] = {
        {"floor level", 48, 12, false, rd(FloorInfo{}, [](auto& r) { return r.level; })},
        {"floor elevation", 48, 16, true, rd(FloorInfo{}, [](auto& r) { return r.elevation; })},
        {"floor base", 48, 24, true, rd(FloorInfo{}, [](auto& r) { return r.baseLevel; })},
        {"floor storey", 48, 32, true, rd(FloorInfo{}, [](auto& r) { return r.storeyHeight; })},
        {"room type", 144, 12, false, rd(RoomInfo{}, [](auto& r) { return r.roomType; })},
        {"room extent", 144, 24, false, rd(RoomInfo{}, [](auto& r) { return r.extentFlags; })},
        {"room floor", 144, 56, true, rd(RoomInfo{}, [](auto& r) { return r.floorLevel; })},
        {"room 2nd id", 144, 76, false, rd(RoomInfo{}, [](auto& r) { return r.secondPartId; })},
        {"room ceiling", 144, 88, true, rd(RoomInfo{}, [](auto& r) { return r.ceilingLevel; })},
        {"room span h", 144, 112, true, rd(RoomInfo{}, [](auto& r) { return r.spanHeight; })},
        {"pillar section", 80, 12, false, rd(PillarInfo{}, [](auto& r) { return r.sectionType; })},
        {"pillar angle", 80, 32, true, rd(PillarInfo{}, [](auto& r) { return r.angle; })},
        {"pillar depth", 80, 56, true, rd(PillarInfo{}, [](auto& r) { return r.depth; })},
        {"pillar fit", 80, 72, false, rd(PillarInfo{}, [](auto& r) { return r.fitFlags; })},
        {"beam bottom", 80, 32, true, rd(BeamInfo{}, [](auto& r) { return r.bottom; })},
        {"beam angle", 80, 40, true, rd(BeamInfo{}, [](auto& r) { return r.angle; })},
        {"stairs shape", 112, 12, false, rd(StairsInfo{}, [](auto& r) { return r.shape; })},
        {"stairs rise", 112, 64, true, rd(StairsInfo{}, [](auto& r) { return r.rise; })},
        {"stairs width", 112, 80, true, rd(StairsInfo{}, [](auto& r) { return r.width; })},
        {"stairs option3", 112, 100, false, rd(StairsInfo{}, [](auto& r) { return r.option3; })},
        {"hole second", 64, 48, true, rd(HoleInfo{}, [](auto& r) { return r.secondHeight; })},
        {"hole fitting", 64, 56, false, rd(HoleInfo{}, [](auto& r) { return r.fittingParts; })},
        {"roof slope", 80, 16, true, rd(RoofInfo{}, [](auto& r) { return r.slope; })},
        {"roof inset", 80, 24, true, rd(RoofInfo{}, [](auto& r) { return r.inset; })},
        {"skylight v.z", 120, 72, true, rd(SkylightInfo{}, [](auto& r) { return r.axisV.z; })},
        {"region c.x", 96, 56, true, rd(SiteRegionInfo{}, [](auto& r) { return r.pointC.x; })},
        {"expansion end.y", 56, 40, true, rd(ExpansionWallInfo{}, [](auto& r) { return r.end.y; })},
        {"division type", 56, 48, false,
         rd(WallDivisionInfo{}, [](auto& r) { return r.divisionType; })},
        {"site ground", 48, 24, true, rd(SiteInfoEx{}, [](auto& r) { return r.groundLevel; })},
        {"site attr", 48, 40, false, rd(SiteInfoEx{}, [](auto& r) { return r.siteAttr; })},
        {"file parts bottom", 352, 32, true,
         rd(FilePartsInfo{}, [](auto& r) { return r.head.openingBottom; })},
        {"file parts factor z", 352, 80, true,
         rd(FilePartsInfo{}, [](auto& r) { return r.head.factors[2]; })},
        {"segment class", 48, 40, false,
         rd(MDWallSegment{}, [](auto& r) { return r.segmentClass; })},
        {"block tread", 24, 8, true, rd(MDStairsBlock{}, [](auto& r) { return r.tread; })},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        Bytes b(f.size);
        if (f.isDouble)
            b.SetF64(f.offset, 1234.5);
        else
            b.SetI32(f.offset, 4321);
        EXPECT_EQ(f.read(b.data()), f.isDouble ? 1234.5 : 4321.0);
    }

    Bytes tex(272);
    float w = 910.0f;
    std::memcpy(&tex.b[256], &w, 4);
    TextureRecord t;
    t.Read(tex.data());
    EXPECT_EQ(t.tileWidth, 910.0f);
    EXPECT_EQ(t.tileHeight, 0.0f);
}

TEST_F(PlanTest, SiteInfoViewMapsOntoTheFullRecord) {
    MdiObjectHandle site = Mdi_CreateSite(Mdi_CreateInstance());
    Bytes ex = Bytes::Pattern(48, 3);
    ASSERT_EQ(Mdi_SetSiteInfoEx(site, ex.data()), 0);

    Bytes view(32, 0xFF);
    ASSERT_EQ(Mdi_GetSiteInfo(site, view.data()), 0);
    for (std::size_t off : {0, 4, 8})
        EXPECT_EQ(view.I32(off), ex.I32(off));
    EXPECT_EQ(std::memcmp(&view.b[16], &ex.b[16], 8), 0);
    EXPECT_EQ(view.I32(24), ex.I32(40)) << "siteAttr";
    for (std::size_t off : {12, 13, 14, 15, 28, 29, 30, 31})
        EXPECT_EQ(view.b[off], 0xFF);

    Bytes in(32);
    in.SetI32(0, 41);
    in.SetI32(4, 42);
    in.SetI32(8, 43);
    in.SetI32(12, 99); // padding, not transferred
    in.SetF64(16, 500.0);
    in.SetI32(24, 44);
    ASSERT_EQ(Mdi_SetSiteInfo(site, in.data()), 0);
    Bytes full(48, 0xEE);
    ASSERT_EQ(Mdi_GetSiteInfoEx(site, full.data()), 0);
    Bytes expected(48);
    expected.SetI32(0, 41);
    expected.SetI32(4, 42);
    expected.SetI32(8, 43);
    expected.SetF64(16, 500.0);
    expected.SetI32(40, 44);
    EXPECT_EQ(full.b, expected.b) << "groundLevel and host bytes are cleared";
    EXPECT_EQ(Mdi_GetObjectNWID(site), 41);

    EXPECT_EQ(Mdi_SetSiteInfo(site, nullptr), 0) << "a null view does nothing";
    ASSERT_EQ(Mdi_GetSiteInfoEx(site, full.data()), 0);
    EXPECT_EQ(full.b, expected.b);
}

TEST_F(PlanTest, PillarAndBeamInfoRebuildTheirStandardSections) {
    MdiObjectHandle parts = Mdi_CreateObject(Mdi_CreateInstance(), MDI_KIND_NODE_PARTS);
    struct Member {
        int32_t kind;
        int32_t (*setInfo)(MdiObjectHandle, const void*);
        int32_t (*getInfo)(MdiObjectHandle, void*);
        int32_t (*setShape)(MdiObjectHandle, const void*, const uint8_t*, int32_t);
        int32_t (*getShape)(MdiObjectHandle, void*);
        int32_t (*getFlags)(MdiObjectHandle, uint8_t*);
    };
    const Member members[] = {{MDI_KIND_PILLAR, Mdi_SetPillarInfo, Mdi_GetPillarInfo,
                               Mdi_SetPillarShape, Mdi_GetPillarShape, Mdi_GetPillarShapeFlags},
                              {MDI_KIND_BEAM, Mdi_SetBeamInfo, Mdi_GetBeamInfo, Mdi_SetBeamShape,
                               Mdi_GetBeamShape, Mdi_GetBeamShapeFlags}};
    for (const Member& m : members) {
        auto [kind, setInfo, getInfo, setShape, getShape, getFlags] = m;
        SCOPED_TRACE(kind);
        MdiObjectHandle h = Mdi_CreateObject(parts, kind);
        Bytes info(80);
        info.SetI32(12, 2);
        info.SetF64(48, 300.0);
        info.SetF64(56, 300.0);
        ASSERT_EQ(setInfo(h, info.data()), 0);
        ASSERT_EQ(getShape(h, nullptr), 16);
        std::vector<double> pts(32);
        std::vector<uint8_t> flags(16, 9);
        ASSERT_EQ(getShape(h, pts.data()), 16);
        ASSERT_EQ(getFlags(h, flags.data()), 16);
        EXPECT_DOUBLE_EQ(pts[0], 150.0);
        EXPECT_DOUBLE_EQ(pts[1], 0.0);
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(std::hypot(pts[2 * i], pts[2 * i + 1]), 150.0, 1e-9);
            EXPECT_EQ(flags[i], 1);
        }

        info.SetI32(12, 1);
        info.SetF64(48, 200.0);
        info.SetF64(56, 100.0);
        ASSERT_EQ(setInfo(h, info.data()), 0);
        ASSERT_EQ(getShape(h, pts.data()), 4);
        EXPECT_EQ(std::vector<double>(pts.begin(), pts.begin() + 8),
                  (std::vector<double>{100, 50, -100, 50, -100, -50, 100, -50}));
        getFlags(h, flags.data());
        EXPECT_EQ(flags[0] + flags[1] + flags[2] + flags[3], 0);

        info.SetI32(12, 3); // no standard section: the points stay
        ASSERT_EQ(setInfo(h, info.data()), 0);
        EXPECT_EQ(getShape(h, nullptr), 4);

        const double tri[] = {0, 0, 10, 0, 0, 10};
        EXPECT_EQ(setShape(h, tri, nullptr, 3), 3);
        Bytes back(80);
        getInfo(h, back.data());
        EXPECT_EQ(back.I32(12), 0) << "a section set point by point is custom";
        getFlags(h, flags.data());
        EXPECT_EQ(flags[0] + flags[1] + flags[2], 0);
        EXPECT_EQ(setShape(h, nullptr, nullptr, 2), MDI_E_STORE);
        EXPECT_EQ(getShape(h, nullptr), 3);
        EXPECT_EQ(setShape(h, nullptr, nullptr, 0), 0);
        EXPECT_EQ(getShape(h, nullptr), 0);
    }
}
