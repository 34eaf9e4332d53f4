// Archiving drawings with the class library's serializer.
#include <dxf/dimension.h>
#include <dxf/dxf_file.h>
#include <dxf/insert.h>
#include <dxf/line.h>
#include <dxf/point.h>
#include <dxf/polyline.h>
#include <dxf/solid.h>

#include <classlib/archive.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace dxf;
using classlib::CArchive;
using classlib::CArchiveException;

namespace {

// The list takes ownership. The returned pointer is for setting fields and is good only while the
// list keeps the entity.
template <typename T> T* AddTo(CDxfPrimitiveArray& list) {
    return static_cast<T*>(list.Add(std::make_unique<T>()));
}

// WriteObject puts a class tag before the object's data, which a direct Serialize call does not.
std::string Store(classlib::CObject& obj) {
    CArchive ar;
    ar.WriteObject(&obj);
    return ar.TakeData();
}

// Serialize is called directly, so the archive holds just four doubles, 32 bytes. IsEqual ignores
// w, which is why w gets a check of its own.
TEST(DxfArchive, VectorKeepsW) {
    CVector v(1, 2, 3, 0.5);
    CArchive out;
    v.Serialize(out);
    ASSERT_EQ(out.Data().size(), 32u);
    CVector back;
    CArchive in(out.Data());
    back.Serialize(in);
    EXPECT_EQ(back.GetW(), 0.5);
    EXPECT_TRUE(back.IsEqual(v));
}

// Pins the stored bytes of an entity, so that a changed field order or size shows up here before
// it makes stored drawings unreadable.
TEST(DxfArchive, EntityRecordLayout) {
    CDxfPoint p;
    p.SetLayer("A");
    p.SetColor(3);
    p.SetPosition(CVector(7, 8, 9));
    const std::string s = Store(p);
    // Class tag of a first use, schema 1, the name; then the identity transform.
    EXPECT_EQ(s.substr(0, 15), std::string("\xff\xff\x01\x00\x09\x00"
                                           "CDxfPoint",
                                           15));
    // The tag takes 15 bytes: two of marker, two of schema, two of name length and nine of name.
    // The matrix of 16 doubles starts there, so its second element is at 23.
    double m0, m1;
    std::memcpy(&m0, s.data() + 15, 8);
    std::memcpy(&m1, s.data() + 23, 8);
    EXPECT_EQ(m0, 1.0);
    EXPECT_EQ(m1, 0.0);
    // 143 is 15 + 128, just past the matrix. Strings carry a one-byte length. The literal is split
    // because "\x01A" would be read as the single escape 0x1A.
    EXPECT_EQ(s.substr(143, 8), std::string("\x05POINT\x01"
                                            "A",
                                            8));
    // handle -1, "BYLAYER", scale, colour, paper space, user value, extrusion, extents, position
    EXPECT_EQ(s.size(), 15u + 128 + 6 + 2 + 4 + 8 + 8 + 1 + 1 + 4 + 32 + 64 + 32);
    // Skips the tag, the matrix, the two strings, the 4-byte handle, "BYLAYER" with its length
    // byte and the scale, to reach the low byte of the colour at 171.
    EXPECT_EQ(static_cast<unsigned char>(s[15 + 128 + 6 + 2 + 4 + 8 + 8]), 3);
    double z;
    // The position ends the record as x, y, z, w, so z starts two doubles before the end.
    std::memcpy(&z, s.data() + s.size() - 16, 8);
    EXPECT_EQ(z, 9.0);
}

// Blocks are pointed to by inserts and dimensions, and those pointers must lead into the loaded
// document. No ResolveBlockReferences call follows the read, so loading itself has to rebind them
// by name.
TEST(DxfArchive, DocumentRoundTripRebindsBlocks) {
    CDxfFile doc;
    doc.SetLimits(CDoubleRect(CVector(0, 0, 0), CVector(10, 10, 0)));
    for (const char* name : {"A", "*D1"}) {
        doc.GetBlocks().push_back(std::make_unique<CDxfBlock>());
        doc.GetBlocks().back()->SetName(name);
        AddTo<CDxfLine>(doc.GetBlocks().back()->GetEntities())->SetLayer("家具");
    }
    auto* ins = AddTo<CDxfInsert>(doc.GetEntities());
    ins->SetBlockName("A");
    ins->SetColumnCount(2);
    auto* dim = AddTo<CDxfDimension>(doc.GetEntities());
    dim->SetBlockName("*D1");
    auto* lw = AddTo<CDxfLWPolyline>(doc.GetEntities());
    lw->AddVertex(CVector(1, 2, 0), "V");
    lw->AddVertex(CVector(3, 4, 0), "V");
    AddTo<CDxfTrace>(doc.GetEntities());
    // Binds the insert and the dimension before storing. CollectLayerNames then fills the list
    // that is compared after loading.
    doc.ResolveBlockReferences();
    doc.CollectLayerNames();

    const std::string bytes = Store(doc);
    CArchive in(bytes);
    // ReadObjectAs hands over a raw pointer that the caller owns.
    std::unique_ptr<CDxfFile> back(in.ReadObjectAs<CDxfFile>());
    ASSERT_TRUE(back);
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(back->GetBlocks().size(), 2u);
    ASSERT_EQ(back->GetEntities().GetSize(), 4);
    auto* ins2 = dynamic_cast<CDxfInsert*>(back->GetEntities().GetAt(0));
    ASSERT_NE(ins2, nullptr);
    EXPECT_EQ(ins2->GetBlock(), back->GetBlocks()[0].get());
    EXPECT_EQ(ins2->GetColumnCount(), 2);
    EXPECT_EQ(static_cast<CDxfDimension*>(back->GetEntities().GetAt(1))->GetBlock(),
              back->GetBlocks()[1].get());
    auto* lw2 = dynamic_cast<CDxfLWPolyline*>(back->GetEntities().GetAt(2));
    ASSERT_NE(lw2, nullptr);
    ASSERT_EQ(lw2->vertices().size(), 2u);
    EXPECT_EQ(lw2->vertices()[1]->GetLayer(), "V");
    // The runtime class name tells whether the trace came back as its own class.
    EXPECT_STREQ(back->GetEntities().GetAt(3)->GetRuntimeClassName(), "CDxfTrace");
    EXPECT_EQ(back->GetLayerNames(), doc.GetLayerNames());
    EXPECT_EQ(back->GetLimits().Width(), 0); // limits are not stored
    EXPECT_EQ(back->GetBlocks()[0]->GetEntities().GetAt(0)->GetLayer(), "家具");
}

TEST(DxfArchive, DamagedArchivesRaiseArchiveErrors) {
    CDxfFile doc;
    auto* pl = AddTo<CDxfPolyline>(doc.GetEntities());
    pl->AddVertex(CVector(), "");
    const std::string good = Store(doc);
    // The cuts lose the last byte, fall in the middle of the data, and leave three bytes, which
    // ends inside the class tag. The delete frees the document should a read succeed.
    for (std::size_t cut : {good.size() - 1, good.size() / 2, std::size_t{3}}) {
        CArchive in(std::string_view(good).substr(0, cut));
        EXPECT_THROW(delete in.ReadObjectAs<CDxfFile>(), CArchiveException) << cut;
    }

    // A back reference inside an object array would give one entity two owners, and one to an
    // object still being loaded would make it own itself.
    CDxfFile one;
    AddTo<CDxfLine>(one.GetEntities());
    std::string twice = Store(one);
    // The tag marks where the first entity starts. The two bytes before it are the array's count,
    // low byte first, checked to be 1 before they are patched.
    const std::size_t lineTag = twice.find(std::string("\xff\xff\x01\x00\x08\x00"
                                                       "CDxfLine",
                                                       14));
    ASSERT_NE(lineTag, std::string::npos);
    ASSERT_EQ(twice.substr(lineTag - 2, 2), std::string("\x01\x00", 2));
    twice[lineTag - 2] = 2;                                     // two entities …
    twice.insert(twice.size() - 2, std::string("\x04\x00", 2)); // … the second the first again
    CArchive in(twice);
    try {
        delete in.ReadObjectAs<CDxfFile>();
        ADD_FAILURE() << "an entity owned twice was accepted";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        EXPECT_NE(std::string(e.what()).find("owned twice"), std::string::npos) << e.what();
    }

    CDxfBlock lone;
    std::string self = Store(lone);
    // The block's empty member list ends the record (count 0): make it hold the block itself,
    // object index 2 (index 1 is its class).
    ASSERT_EQ(self.substr(self.size() - 2), std::string("\x00\x00", 2));
    // Count 1, then a reference to object 2, each as two bytes with the low byte first.
    self.replace(self.size() - 2, 2, std::string("\x01\x00\x02\x00", 4));
    CArchive in2(self);
    EXPECT_THROW(delete in2.ReadObjectAs<CDxfBlock>(), CArchiveException);
}

} // namespace

namespace {

// Stores the vertex with distinct face numbers -1 to -4, so that a shifted index would show, then
// loads a record cut back to the earlier schema.
TEST(DxfArchive, VertexBulgeFlagsAndFacesSurviveAndOlderArchivesLoad) {
    CDxfVertex v;
    v.SetPosition(CVector(1, 2, 3));
    v.SetBulge(0.5);
    v.SetVertexFlags(128);
    for (int i = 0; i < 4; ++i)
        v.SetFaceIndex(i, -(i + 1));
    {
        const std::string stored = Store(v);
        CArchive in(stored); // reads from the caller's bytes
        std::unique_ptr<classlib::CObject> back(in.ReadObject());
        auto* b = dynamic_cast<CDxfVertex*>(back.get());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetBulge(), 0.5);
        EXPECT_EQ(b->GetVertexFlags(), 128);
        EXPECT_EQ(b->GetFaceIndex(3), -4);
    }
    // The same record as schema 1 wrote it: without the bulge, flags and face numbers.
    CDxfVertex plain;
    plain.SetPosition(CVector(4, 5, 6));
    std::string old = Store(plain);
    // Byte 2 is the low byte of the schema number, right after the two-byte marker.
    ASSERT_EQ(old[2], '\x02');
    old[2] = '\x01';
    // Drops 28 bytes: the bulge as one double, then five 4-byte integers for the flags and the
    // four face numbers. This works only while these fields come last in the record.
    old.resize(old.size() - (8 + 4 * 5));
    CArchive in(old);
    std::unique_ptr<classlib::CObject> back(in.ReadObject());
    auto* b = dynamic_cast<CDxfVertex*>(back.get());
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->GetPosition().IsEqual(CVector(4, 5, 6)));
    // A field that schema 1 lacks keeps its default.
    EXPECT_EQ(b->GetBulge(), 0.0);
}

} // namespace
