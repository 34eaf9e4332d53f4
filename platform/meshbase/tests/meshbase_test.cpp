// The polygon database: parts, shapes and data entries are copied in and can be read back.
#include <gtest/gtest.h>

#include "meshbase/store.h"

namespace {

// The store outlives a single test, so it is emptied on both sides: the ids used are free at the
// start and nothing is left for later tests.
class MeshbaseTest : public ::testing::Test {
protected:
    void SetUp() override { meshbase::Reset(); }
    void TearDown() override { meshbase::Reset(); }
};

// The record only borrows name, so the caller's string must live until the add call returns.
MbsPartsRecord PartRecord(int32_t id, const char* name) {
    MbsPartsRecord r{};
    r.partId = id;
    r.ref1 = 11;
    r.ref2 = 12;
    r.name = name;
    r.owner = 99;
    r.scale[0] = r.scale[1] = r.scale[2] = 1.0;
    r.position[2] = 2400.0;
    return r;
}

} // namespace

TEST_F(MeshbaseTest, PartsShapesAndEntriesAreCopied) {
    std::string name = "1階リビング";
    MbsPartsRecord rec = PartRecord(7, name.c_str());
    ASSERT_EQ(Mbs_AddParts(&rec), 0);
    EXPECT_EQ(Mbs_AddParts(&rec), MBS_E_EXISTS);
    EXPECT_EQ(Mbs_AddParts(nullptr), MBS_E_ARGUMENT);
    // Changed after the call; part->name is compared with the first text further down to show that
    // it was copied.
    name.assign("changed");

    // A quad and a triangle in one shape, with texture coordinates and edge flags.
    std::vector<double> pts{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 2, 0, 0, 3, 0, 0, 2, 1, 0};
    std::vector<double> uv(14, 0.5);
    // 4 + 3 uses up the seven vertices exactly, as the shape check demands; the flag arrays below
    // have the same lengths.
    const int32_t sizes[] = {4, 3};
    const uint8_t quadFlags[] = {1, 0, 1, 0};
    const uint8_t triFlags[] = {0, 0, 1};
    const uint8_t* flags[] = {quadFlags, triFlags};
    MbsShapeRecord s{};
    s.name = "床";
    s.materialKey = 16;
    s.materialId = -1;
    s.textureKey = 5;
    s.mappingKind = MBS_MAP_COORDS;
    s.textureCoords = uv.data();
    s.mapScale[0] = s.mapScale[1] = s.mapScale[2] = 1;
    s.vertexCount = 7;
    s.points = pts.data();
    s.polygonCount = 2;
    s.polygonSizes = sizes;
    s.edgeFlags = flags;
    EXPECT_EQ(Mbs_AddShape(7, &s), 0);
    // The same record again gives a second shape with the next index; its flags value 1 is read
    // back below.
    EXPECT_EQ(Mbs_AddShapeEx(7, &s, 1), 1);
    EXPECT_EQ(Mbs_AddShape(8, &s), MBS_E_NO_PART);
    pts.assign(pts.size(), -1.0);

    const char data[] = "owner";
    // Length 5 leaves out the terminating zero of the array.
    MbsDataEntry e{300, 5, data};
    EXPECT_EQ(Mbs_AddShapeDataEntry(7, 1, &e), 0);
    // Two shapes exist, so index 2 is the first one out of range.
    EXPECT_EQ(Mbs_AddShapeDataEntry(7, 2, &e), MBS_E_NO_SHAPE);
    EXPECT_EQ(Mbs_AddDataEntry(7, &e), 0);
    // A repeated key is no error: entries are appended, and the index moves on to 1.
    EXPECT_EQ(Mbs_AddDataEntry(7, &e), 1);
    MbsDataEntry bad{1, 4, nullptr};
    EXPECT_EQ(Mbs_AddDataEntry(7, &bad), MBS_E_ARGUMENT);

    int32_t count = -1;
    EXPECT_EQ(Mbs_GetShapeNum(7, &count), 0);
    EXPECT_EQ(count, 2);

    const meshbase::Part* part = meshbase::FindPart(7);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->name, "1階リビング");
    EXPECT_EQ(part->owner, 99);
    EXPECT_EQ(part->position[2], 2400.0);
    const meshbase::Shape& shape = part->shapes[1];
    EXPECT_EQ(shape.name, "床");
    EXPECT_EQ(shape.VertexCount(), 7u);
    EXPECT_EQ(shape.points[3], 1.0) << "the points were copied during the call";
    EXPECT_EQ(shape.textureCoords.size(), 14u);
    EXPECT_EQ(shape.edgeFlags[0], (std::vector<uint8_t>{1, 0, 1, 0}));
    EXPECT_EQ(shape.edgeFlags[1], (std::vector<uint8_t>{0, 0, 1}));
    EXPECT_EQ(shape.flags, 1);
    ASSERT_EQ(shape.dataEntries.size(), 1u);
    EXPECT_EQ(std::string(shape.dataEntries[0].data.begin(), shape.dataEntries[0].data.end()),
              "owner");
    EXPECT_EQ(part->dataEntries.size(), 2u);

    // part and shape refer into the deleted part from here on, so their checks come before.
    EXPECT_EQ(Mbs_DelParts(7), 0);
    EXPECT_EQ(Mbs_DelParts(7), MBS_E_NO_PART);
    EXPECT_EQ(Mbs_GetShapeNum(7, &count), MBS_E_NO_PART);
}

TEST_F(MeshbaseTest, InconsistentShapesAreRefused) {
    MbsPartsRecord rec = PartRecord(1, nullptr);
    ASSERT_EQ(Mbs_AddParts(&rec), 0);
    EXPECT_EQ(meshbase::FindPart(1)->name, "");
    // Nine doubles make three points, while the single polygon asks for four vertices.
    const double pts[9] = {};
    const int32_t sizes[] = {4};
    MbsShapeRecord s{};
    s.vertexCount = 3;
    s.points = pts;
    s.polygonCount = 1;
    s.polygonSizes = sizes;
    EXPECT_EQ(Mbs_AddShape(1, &s), MBS_E_ARGUMENT) << "polygons asking for more vertices";
    const int32_t negative[] = {-3};
    s.polygonSizes = negative;
    EXPECT_EQ(Mbs_AddShape(1, &s), MBS_E_ARGUMENT);
    s.polygonSizes = nullptr;
    EXPECT_EQ(Mbs_AddShape(1, &s), MBS_E_ARGUMENT);
    EXPECT_EQ(Mbs_AddShape(1, nullptr), MBS_E_ARGUMENT);
    // Starts at -1 so that the 0 must come from the call: no refused shape was stored.
    int32_t count = -1;
    Mbs_GetShapeNum(1, &count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Mbs_GetShapeNum(1, nullptr), MBS_E_ARGUMENT);
}
