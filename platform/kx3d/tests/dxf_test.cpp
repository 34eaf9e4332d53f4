// Block inserts and bulged polylines of the DXF reader.
#include "file_util.h"
#include "kx3d_fixture.h"

#include <cmath>
#include <initializer_list>

namespace {

// Group pairs as the file holds them: a code line, then a value line.
std::string Pairs(std::initializer_list<std::pair<int, const char*>> pairs) {
    std::string s;
    for (auto& [code, value] : pairs)
        s += std::to_string(code) + "\n" + value + "\n";
    return s;
}

std::string Square(const char* z) {
    return Pairs({{0, "3DFACE"},
                  {10, "0"},
                  {20, "0"},
                  {30, z},
                  {11, "1"},
                  {21, "0"},
                  {31, z},
                  {12, "1"},
                  {22, "1"},
                  {32, z},
                  {13, "0"},
                  {23, "1"},
                  {33, z}});
}

std::string Block(const char* name, const char* baseX, const std::string& entities) {
    return Pairs({{0, "BLOCK"}, {2, name}, {10, baseX}, {20, "0"}, {30, "0"}}) + entities +
           Pairs({{0, "ENDBLK"}});
}

std::string File(const std::string& blocks, const std::string& entities) {
    return Pairs({{0, "SECTION"}, {2, "BLOCKS"}}) + blocks + Pairs({{0, "ENDSEC"}}) +
           Pairs({{0, "SECTION"}, {2, "ENTITIES"}}) + entities + Pairs({{0, "ENDSEC"}, {0, "EOF"}});
}

struct Extent {
    KxVec3 lo, hi;
};

} // namespace

class DxfInserts : public Engine {
protected:
    // Reads `text` with every entity kind on, in millimetres; the new part's triangle count.
    int32_t Read(const std::string& text, Extent* box = nullptr, int32_t unit = KX_UNIT_MM) {
        const std::string path = kxtest::TestDir() + "/in.dxf";
        kxtest::Spit(path, text);
        int32_t p = Kxi_DXFRead(path.c_str(), 1, 1, 1, unit, 0);
        if (p < 0)
            return p;
        if (box) {
            Kxi_GetPartsBoundary(p, 0, &box->lo);
            Kxi_GetPartsBoundary(p, 1, &box->hi);
        }
        int32_t m = Kxi_GetPartsModelIndex(p), n = 0;
        for (int32_t s = 0; s < Kxi_GetShapeNum(m); ++s)
            n += Kxi_Poly2GetFaceNum(m, s);
        return n;
    }
};

TEST_F(DxfInserts, BlocksArePlacedByTheirInserts) {
    // A table: a top face at z 1 over a leg (a scaled square insert), with its base point at
    // x 0.5.
    const std::string blocks =
        Block("LEG", "0", Square("0")) +
        Block("TABLE", "0.5",
              Square("1") + Pairs({{0, "INSERT"},
                                   {2, "LEG"},
                                   {10, "0"},
                                   {20, "0"},
                                   {30, "0"},
                                   {41, "0.1"},
                                   {42, "0.1"}})) +
        Block("LOOP", "0", Pairs({{0, "INSERT"}, {2, "LOOP"}, {10, "1"}}) + Square("0"));
    struct Case {
        const char* what;
        std::string insert;
        int32_t triangles;
        KxVec3 lo, hi;
    } cases[] = {
        {"moved by its point less the base",
         Pairs({{0, "INSERT"}, {2, "TABLE"}, {10, "10"}, {20, "0"}, {30, "0"}}),
         4,
         {9.5f, 0, 0},
         {10.5f, 1, 1}},
        {"scaled, then turned a quarter about z",
         Pairs({{0, "INSERT"}, {2, "TABLE"}, {41, "2"}, {42, "3"}, {43, "4"}, {50, "90"}}),
         4,
         {-3, -1, 0},
         {0, 1, 4}},
        {"extruded downwards: object x and z run against world x and z",
         Pairs({{0, "INSERT"}, {2, "TABLE"}, {10, "5"}, {230, "-1"}}),
         4,
         {-5.5f, 0, -1},
         {-4.5f, 1, 0}},
        {"an array of three columns and two rows",
         Pairs({{0, "INSERT"}, {2, "LEG"}, {70, "3"}, {71, "2"}, {44, "2"}, {45, "5"}}),
         12,
         {0, 0, 0},
         {5, 6, 0}},
        {"a block that inserts itself keeps only its own faces",
         Pairs({{0, "INSERT"}, {2, "LOOP"}}),
         2,
         {0, 0, 0},
         {1, 1, 0}},
        {"an unknown block adds nothing beside the face",
         Pairs({{0, "INSERT"}, {2, "NONE"}}) + Square("0"),
         2,
         {0, 0, 0},
         {1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Extent box;
        ASSERT_EQ(Read(File(blocks, c.insert), &box), c.triangles);
        EXPECT_VEC(box.lo, c.lo.x, c.lo.y, c.lo.z);
        EXPECT_VEC(box.hi, c.hi.x, c.hi.y, c.hi.z);
    }
}

TEST_F(DxfInserts, ExplodingNestingIsRefused) {
    // Nine levels of ten inserts each would make 10^9 faces.
    std::string blocks = Block("B0", "0", Square("0"));
    for (int level = 1; level <= 9; ++level) {
        std::string name = "B" + std::to_string(level), inner = "B" + std::to_string(level - 1);
        std::string body;
        for (int k = 0; k < 10; ++k)
            body += Pairs({{0, "INSERT"}, {2, inner.c_str()}, {10, std::to_string(k).c_str()}});
        blocks += Block(name.c_str(), "0", body);
    }
    int32_t parts = Kxi_GetPartsNum();
    EXPECT_EQ(Read(File(blocks, Pairs({{0, "INSERT"}, {2, "B9"}}))), KX_ERR_DAMAGED);
    EXPECT_EQ(Kxi_GetPartsNum(), parts);
    // Three levels (1000 squares) are an ordinary drawing.
    EXPECT_EQ(Read(File(blocks, Pairs({{0, "INSERT"}, {2, "B3"}}))), 2000);
}

// An array places its block once a cell: a small file of a million cells of a block of many
// entities is refused before any is read, whether or not they would make a face.
TEST_F(DxfInserts, ArraysPlacingMoreEntitiesThanAModelHoldsAreRefused) {
    // Entities of one pair each, so that the pairs read stay within their own bound.
    std::string lines;
    for (int k = 0; k < 38; ++k)
        lines += Pairs({{0, "LINE"}});
    auto array = [](const char* block, const char* columns, const char* rows) {
        return Pairs({{0, "INSERT"}, {2, block}, {70, columns}, {71, rows}, {44, "2"}, {45, "2"}});
    };
    const std::string blocks = Block("L", "0", lines) + Block("S", "0", Square("0"));
    const int32_t parts = Kxi_GetPartsNum();
    EXPECT_EQ(Read(File(blocks, array("L", "1000", "1000"))), KX_ERR_DAMAGED);
    EXPECT_EQ(Read(File(blocks, array("S", "1000", "1000") + array("S", "1000", "1000"))),
              KX_ERR_DAMAGED);
    EXPECT_EQ(Kxi_GetPartsNum(), parts);
    // A hundred by a hundred squares is an ordinary drawing.
    EXPECT_EQ(Read(File(blocks, array("S", "100", "100"))), 20000);
}

TEST_F(DxfInserts, BulgedSegmentsBecomeArcs) {
    // Bulge 1 is a half circle: counter-clockwise from (0,0) to (2,0) it passes (1,-1); bulge -1
    // turns the other way. Walls of thickness 1, one quad per 10 degrees.
    struct Case {
        const char* what;
        std::string entity;
        float loY, hiY;
    } cases[] = {
        {"light polyline, counter-clockwise",
         Pairs({{0, "LWPOLYLINE"},
                {90, "2"},
                {70, "0"},
                {39, "1"},
                {10, "0"},
                {20, "0"},
                {42, "1"},
                {10, "2"},
                {20, "0"}}),
         -1, 0},
        {"polyline vertices, clockwise",
         Pairs({{0, "POLYLINE"},
                {66, "1"},
                {70, "0"},
                {39, "1"},
                {0, "VERTEX"},
                {10, "0"},
                {20, "0"},
                {42, "-1"},
                {0, "VERTEX"},
                {10, "2"},
                {20, "0"},
                {0, "SEQEND"}}),
         0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Extent box;
        ASSERT_EQ(Read(File("", c.entity), &box), 36);
        EXPECT_VEC(box.lo, 0, c.loY, 0);
        EXPECT_VEC(box.hi, 2, c.hiY, 1);
    }
    // A closed square with one bulged side: three straight walls and the arc's 18.
    std::string closed = Pairs({{0, "LWPOLYLINE"},
                                {70, "1"},
                                {39, "1"},
                                {10, "0"},
                                {20, "0"},
                                {10, "2"},
                                {20, "0"},
                                {42, "1"},
                                {10, "2"},
                                {20, "2"},
                                {10, "0"},
                                {20, "2"}});
    Extent box;
    ASSERT_EQ(Read(File("", closed), &box), 2 * (3 + 18));
    EXPECT_NEAR(box.hi.x, 3, 1e-2);
}

TEST_F(DxfInserts, EveryLineEndReadsAlike) {
    // The same drawing with LF, CR LF and CR alone: a placed square, a text value with blanks.
    const std::string lf =
        File(Block("SQ", "0", Square("0")),
             Pairs({{0, "INSERT"}, {2, "SQ"}, {10, "3"}}) + Square("2") +
                 Pairs({{0, "TEXT"}, {1, "A B"}, {10, "0"}, {20, "0"}}));
    auto withEnds = [&](const char* end) {
        std::string s;
        for (char c : lf)
            s += c == '\n' ? std::string(end) : std::string(1, c);
        return s;
    };
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        Extent box;
        ASSERT_EQ(Read(withEnds(end), &box), 4);
        EXPECT_VEC(box.lo, 0, 0, 0);
        EXPECT_VEC(box.hi, 4, 1, 2);
    }
}

namespace {

// A polyface mesh of the triangle (0 0) (1 0) (0 1) as face 1 2 3, and a second face 3 2 1
// whose group `code` (71 to 74) holds `value` instead.
std::string Polyface(int code, const char* value) {
    std::string s = Pairs({{0, "POLYLINE"}, {66, "1"}, {70, "64"}, {71, "3"}, {72, "2"}});
    for (auto [x, y] : {std::pair{"0", "0"}, {"1", "0"}, {"0", "1"}})
        s += Pairs({{0, "VERTEX"}, {10, x}, {20, y}, {30, "0"}, {70, "192"}});
    s += Pairs({{0, "VERTEX"}, {70, "128"}, {71, "1"}, {72, "2"}, {73, "3"}});
    s += Pairs({{0, "VERTEX"}, {70, "128"}});
    const char* face[4] = {"3", "2", "1", nullptr};
    face[code - 71] = value;
    for (int c = 0; c < 4; ++c)
        if (face[c])
            s += Pairs({{71 + c, face[c]}});
    return s + Pairs({{0, "SEQEND"}});
}

} // namespace

TEST_F(DxfInserts, FaceIndicesThatNameNoVertexLeaveTheirFaceOut) {
    struct Case {
        int code;
        const char* value;
    } cases[] = {
        {71, "-2147483648"}, {72, "1e40"},       {73, "-1e40"}, {71, "2147483648"},
        {72, "4"},           {73, "-4"},         {74, "9"},     {74, "-2147483648"},
        {71, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.value);
        Extent box;
        ASSERT_EQ(Read(File("", Polyface(c.code, c.value)), &box), 1) << "the good face alone";
        EXPECT_VEC(box.lo, 0, 0, 0);
        EXPECT_VEC(box.hi, 1, 1, 0);
    }
    // The same face with indices that name vertices, one edge hidden, comes in beside it.
    EXPECT_EQ(Read(File("", Polyface(72, "-2"))), 2);
}

TEST_F(DxfInserts, FlagsAndCountsNoIntHoldsRefuseTheFile) {
    const std::string square = Pairs({{10, "0"}, {20, "0"}, {10, "4"}, {20, "0"}, {10, "4"}, {20, "3"}});
    const std::string vertices = Pairs({{0, "VERTEX"}, {10, "0"}, {20, "0"}}) +
                                 Pairs({{0, "VERTEX"}, {10, "1"}, {20, "0"}}) +
                                 Pairs({{0, "VERTEX"}, {10, "0"}, {20, "1"}}) + Pairs({{0, "SEQEND"}});
    struct Case {
        const char* what;
        std::string entities;
    } cases[] = {
        {"polyline flags", Pairs({{0, "POLYLINE"}, {70, "1e40"}, {39, "1"}}) + vertices},
        {"mesh count", Pairs({{0, "POLYLINE"}, {70, "16"}, {71, "-2147483648"}, {72, "2"}}) + vertices},
        {"mesh count n", Pairs({{0, "POLYLINE"}, {70, "16"}, {71, "2"}, {72, "1e40"}}) + vertices},
        {"vertex flags", Pairs({{0, "POLYLINE"}, {70, "64"}, {0, "VERTEX"}, {70, "-1e40"}}) + vertices},
        {"lwpolyline flags", Pairs({{0, "LWPOLYLINE"}, {70, "2147483648"}, {39, "2"}}) + square},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(File("", Square("0") + c.entities)), KX_ERR_DAMAGED);
    }
    // Within an int the same records read.
    EXPECT_EQ(Read(File("", Square("0") + Pairs({{0, "LWPOLYLINE"}, {70, "1"}, {39, "2"}}) + square)),
              2 + 2 * 3);
}

// A corner that no float holds once placed and scaled, or a span between two corners that none
// does, refuses the file: no infinite box, offset or NaN normal reaches a model.
TEST_F(DxfInserts, CoordinatesPastWhatAFloatHoldsRefuseTheFile) {
    auto face = [](const char* lo, const char* hi) {
        return Pairs({{0, "3DFACE"}, {10, lo}, {20, lo}, {30, "0"}, {11, hi}, {21, lo}, {31, "0"},
                      {12, hi}, {22, hi}, {32, "0"}, {13, lo}, {23, hi}, {33, "0"}});
    };
    const std::string big = Block("B", "0", face("0", "1e300"));
    struct Case {
        const char* what;
        std::string blocks, entities;
        int32_t unit;
    } cases[] = {
        {"corners scaled to metres", "", face("-1e308", "1e308"), KX_UNIT_M},
        {"a span past the largest double", "", face("-1e308", "1e308"), KX_UNIT_MM},
        {"an insert's scale", big, Pairs({{0, "INSERT"}, {2, "B"}, {41, "1e300"}, {42, "1e300"}}),
         KX_UNIT_MM},
        // Finite as doubles, past what a float holds.
        {"one corner at 1e39", "", face("0", "1e39"), KX_UNIT_MM},
        {"a unit square inserted at scale 1e308", Block("S", "0", Square("0")),
         Pairs({{0, "INSERT"}, {2, "S"}, {41, "1e308"}, {42, "1e308"}}), KX_UNIT_MM},
        {"corners of 1e37 metres", "", face("0", "1e37"), KX_UNIT_M},
    };
    const int32_t parts = Kxi_GetPartsNum();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(File(c.blocks, c.entities), nullptr, c.unit), KX_ERR_DAMAGED);
        EXPECT_EQ(Kxi_GetPartsNum(), parts);
    }
    // Large corners that stay finite still read (the boundary is told in floats).
    Extent box;
    EXPECT_EQ(Read(File("", face("0", "1e30")), &box, KX_UNIT_M), 2);
    EXPECT_FLOAT_EQ(box.hi.x, 1e33f);
}
