/*
 * Pins down the binary form in which drawings are stored. Objects are written to memory and
 * compared with records assembled by hand, then read back and checked field by field. Further
 * tests cut records short or forge them and expect the archive's exception, and the last one
 * checks that the model classes can be found by name. The offsets used throughout follow from the
 * polyline record spelled out in the first test.
 */
#include "fixture.h"

#include <classlib/archive.h>

#include <cstring>

namespace polyplug::test {
namespace {

using classlib::CArchive;
using classlib::CArchiveException;

std::string Store(const classlib::CObject* obj) {
    CArchive ar;
    ar.WriteObject(obj);
    return ar.TakeData();
}

// The caller owns the object. Reading must also use up the input, so a reader that skips a
// trailing field fails here even if the object looks right.
template <class T> std::unique_ptr<T> Load(const std::string& bytes) {
    CArchive ar(bytes);
    std::unique_ptr<T> obj(ar.ReadObjectAs<T>());
    EXPECT_TRUE(ar.AtEnd());
    return obj;
}

// Takes numbers instead of a literal, so zero bytes and values above 127 can be written plainly.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b)
        s += static_cast<char>(v);
    return s;
}

// Copies the value in the machine's byte order. The type fixes the field's width, which is why
// callers spell out std::int32_t or std::uint32_t.
template <class T> std::string Raw(T v) {
    std::string s(sizeof v, '\0');
    std::memcpy(s.data(), &v, sizeof v);
    return s;
}

TEST(ArchiveRecordTest, PolylineRecordIsByteExact) {
    mdPolyline l(3, 2, 0x00123456, {{1.5, -2}}, 4, 7);
    l.SetBoundRect(mdRect(1.5, -2, 1.5, -2));
    // Selected on purpose: the selection must not reach the record, and the object read back is
    // unselected.
    l.Select();
    // A new class is introduced by FF FF, its schema 1 and the name's length 10, each in two
    // bytes, then the name. Layer, group, four bounds, style, width and colour follow, then a
    // two-byte vertex count and the vertices.
    const std::string expected =
        Bytes({0xFF, 0xFF, 1, 0, 10, 0}) + "mdPolyline" + Raw<std::int32_t>(4) +
        Raw<std::int32_t>(7) + Raw(1.5) + Raw(-2.0) + Raw(1.5) + Raw(-2.0) + Bytes({3, 2}) +
        Raw<std::uint32_t>(0x00123456) + Bytes({1, 0}) + Raw(1.5) + Raw(-2.0);
    EXPECT_EQ(Store(&l), expected);
    auto back = Load<mdPolyline>(expected);
    EXPECT_FALSE(back->IsSelected());
    EXPECT_EQ(back->GetLayer(), 4);
    EXPECT_EQ(back->GetGroup(), 7);
    EXPECT_EQ(back->GetLineColor(), 0x00123456u);
    EXPECT_EQ(back->Vertices(), l.Vertices());
    EXPECT_EQ(back->StoredBounds(), l.StoredBounds());
}

TEST(ArchiveRecordTest, LongVertexListsUseTheWideCount) {
    std::vector<mdPoint> pts;
    // 70000 does not fit in 16 bits, so the count becomes the marker FF FF followed by 32 bits.
    for (int i = 0; i < 70000; ++i)
        pts.push_back({double(i), double(-i)});
    mdPolyline l(0, 1, 0, pts, 1, 0);
    const std::string bytes = Store(&l);
    // Class header 6, name 10, layer and group 8, bounds 32, style, width and colour 6: the count
    // stands at byte 62.
    const std::size_t countAt = 6 + 10 + 8 + 32 + 6;
    EXPECT_EQ(bytes.substr(countAt, 6), Bytes({0xFF, 0xFF}) + Raw<std::uint32_t>(70000));
    EXPECT_EQ(Load<mdPolyline>(bytes)->Vertices(), pts);
}

TEST(ArchiveRecordTest, PolygonGroupAndLayerRoundTrip) {
    mdPolygon p(1, 2, 3, 4, 5, 0xABCDEF, {{0, 0}, {5, 0}, {5, 5}}, 2, 0);
    p.thickness = 999; // not part of the record
    auto pb = Load<mdPolygon>(Store(&p));
    EXPECT_EQ(pb->m_hatchStyle, 4);
    EXPECT_EQ(pb->m_hatchWidth, 5);
    EXPECT_EQ(pb->m_hatchColor, 0xABCDEFu);
    // The value the object is constructed with, not the 999 set before storing.
    EXPECT_EQ(pb->thickness, 100.0);
    EXPECT_EQ(pb->Vertices(), p.Vertices());

    mdGroup g(nullptr, 3, "家具");
    auto gb = Load<mdGroup>(Store(&g));
    EXPECT_EQ(gb->GetName(), "家具");
    EXPECT_EQ(gb->GetGroup(), g.GetGroup());
    // The list pointer is not stored; a group that was read must be given its list afterwards.
    EXPECT_EQ(gb->GetList(), nullptr);

    mdLayer layer("", 0, 1, 1);
    const std::string lb = Store(&layer);
    // Skips the header and the 7 letters of the class name, then compares through to the end, so
    // an extra field would fail too.
    EXPECT_EQ(lb.substr(6 + 7), Bytes({0}) + Raw<std::int32_t>(0) + Raw<std::int32_t>(1));
    auto back = Load<mdLayer>(lb);
    EXPECT_EQ(back->m_shown, 0);
    EXPECT_EQ(back->m_shown2, 0);
    EXPECT_FALSE(back->IsShown());
    mdLayer named("下絵", 1, 0, 0);
    EXPECT_EQ(Load<mdLayer>(Store(&named))->m_name, "下絵");
}

// A layer read for its reader to own: the same layer written twice comes back once, the second
// record being a reference to it, which the reader refuses rather than owning the layer twice.
TEST(ArchiveRecordTest, ALayerReadIsOwnedByItsReaderAlone) {
    mdLayer layer("LAN", 1, 1, 0);
    CArchive out;
    out.WriteObject(&layer);
    out.WriteObject(&layer);
    const std::string bytes = out.TakeData();
    CArchive in(bytes);
    std::unique_ptr<mdLayer> first(ReadLayer(in));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->m_name, "LAN");
    EXPECT_THROW(ReadLayer(in), CArchiveException);
}

using DrawingArchiveTest = ModelTest;

TEST_F(DrawingArchiveTest, DrawingRoundTripsAndGroupsFindTheirList) {
    // Fetched before the group exists: the polygon is given the number that the next group created
    // will take, so no other group may come in between.
    const int number = mdGroup::GetNextGroupId();
    mdPolygon* m = AddSquare(0, 0, 10);
    m->SetGroup(number);
    Finish(new mdGroup(&list(), 1, "g"));
    AddLine({{0, 0}, {3, 4}});
    AddSquare(50, 50, 5);
    const std::string bytes = Store(&list());

    CArchive ar(bytes);
    std::unique_ptr<mdPrimitiveList> back(mdPrimitiveList::ReadPrimitiveList(ar));
    ASSERT_EQ(back->GetCount(), 4u);
    // Reading appends one by one; the document then points its groups at the list.
    std::vector<mdPrimitive*> prims;
    back->ForEach([&](mdPrimitive& p) { prims.push_back(&p); });
    EXPECT_TRUE(prims[1]->IsKindOf(&mdGroup::runtimeClass));
    EXPECT_EQ(static_cast<mdPolygon*>(prims[0])->Vertices(),
              static_cast<mdPolygon*>(Alive()[0])->Vertices());
    // Later objects of the same class carry only the class's index.
    EXPECT_EQ(Store(back.get()), bytes);
}

TEST_F(DrawingArchiveTest, DamagedRecordsRaiseTheArchiveError) {
    AddSquare(0, 0, 10);
    AddLine({{0, 0}, {3, 4}});
    const std::string bytes = Store(&list());
    // One byte short, cut in the middle, and cut at 30, one letter into the first element's class
    // name: list header 21, count 2, element header 6.
    for (const std::size_t cut : {bytes.size() - 1, bytes.size() / 2, std::size_t(30)}) {
        CArchive ar(std::string_view(bytes).substr(0, cut));
        // The delete frees the list should the read unexpectedly succeed.
        EXPECT_THROW(delete mdPrimitiveList::ReadPrimitiveList(ar), CArchiveException) << cut;
    }
    // A vertex count larger than the bytes left.
    mdPolyline l(0, 1, 0, {{1, 1}}, 1, 0);
    std::string huge = Store(&l);
    const std::size_t countAt = 6 + 10 + 8 + 32 + 6;
    // Claims 268435456 vertices where the bytes of one follow; reading must fail with the
    // archive's own exception.
    huge.replace(countAt, 2, Bytes({0xFF, 0xFF}) + Raw<std::uint32_t>(0x10000000));
    {
        CArchive ar(huge);
        EXPECT_THROW(delete ar.ReadObjectAs<mdPolyline>(), CArchiveException);
    }
    // A list holding something that is not a primitive.
    const std::string header = Bytes({0xFF, 0xFF, 1, 0, 15, 0}) + "mdPrimitiveList";
    mdLayer layer;
    {
        const std::string f = header + Bytes({1, 0}) + Store(&layer);
        CArchive ar(f);
        // Caught by hand because the cause matters here, not just the exception's type.
        try {
            delete mdPrimitiveList::ReadPrimitiveList(ar);
            ADD_FAILURE() << "a layer was accepted as a primitive";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        }
    }
    // The same primitive listed twice (a back reference to object 4) would be owned twice.
    const std::string twice = header + Bytes({2, 0}) + Store(&l) + Bytes({4, 0});
    // Classes and objects share one numbering: the list's class is 1, the list 2, the polyline's
    // class 3 and the polyline 4.
    CArchive ar(twice);
    EXPECT_THROW(delete mdPrimitiveList::ReadPrimitiveList(ar), CArchiveException);
}

} // namespace
} // namespace polyplug::test

namespace polyplug::test {
namespace {

// A program that reads documents without naming these classes still creates them.
TEST(ArchiveRecordTest, EveryModelClassIsRegistered) {
    // EXPECT rather than ASSERT, so one run names every class that is missing.
    for (const char* name :
         {"mdWall", "mdFloor", "mdCeiling", "mdPillar", "mdDoor", "mdString", "mdDimension",
          "mdPart", "mdPartMaster", "mdPartMasterArray", "mdAttrDisp", "mdColor", "mdColorArray",
          "md3DViewPoint", "md3DViewPointArray", "md3DLight", "md3DLightArray", "mdRaster",
          "mdSymbolPoint", "mdSymbolLine", "mdSymbolRect", "mdSymbolArc", "mdSymbol",
          "mdSymbolArray", "mdDoorMaster", "mdDoorMasterArray"})
        EXPECT_NE(classlib::CRuntimeClass::FromName(name), nullptr) << name;
}

} // namespace
} // namespace polyplug::test
