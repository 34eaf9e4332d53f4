// DXF groups, extents, copies and binary records of the entity classes.
#include "test_util.h"

#include "../src/expansion_guard.h"

#include <dxf/arc.h>
#include <dxf/block.h>
#include <dxf/circle.h>
#include <dxf/dimension.h>
#include <dxf/dxf_file.h>
#include <dxf/insert.h>
#include <dxf/line.h>
#include <dxf/point.h>
#include <dxf/polyline.h>
#include <dxf/primitive_array.h>
#include <dxf/solid.h>
#include <dxf/text.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace dxf;
using dxf::detail::BlockCost;
using dxf::detail::kExpansionBudget;
using dxftest::Crlf;
using dxftest::DxfOf;

namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(DxfEntities, DefaultCommonGroupsWriteOnlyTheName) {
    CDxfPrimitive p;
    p.SetTypeName("LINE");
    EXPECT_EQ(DxfOf(p), "  0\r\nLINE\r\n");

    p.SetLayer("A");
    p.SetHandle(26);
    p.SetLineType("bylayer"); // differs in letter case only: written
    p.SetLineTypeScale(2);
    p.SetColor(257); // kept in one byte
    p.SetPaperSpace(1);
    p.SetExtrusion(CVector(0, 0, -1));
    EXPECT_EQ(DxfOf(p), Crlf({"  0", "LINE",     "  8", "A",        "  5", "26", "  6", "bylayer",
                              " 48", "2.000000", " 62", "1",        " 67", "1",  "210", "0.000000",
                              "220", "0.000000", "230", "-1.000000"}));
}

TEST(DxfEntities, ExtrusionWithinToleranceIsNotWritten) {
    CDxfPrimitive p;
    p.SetExtrusion(CVector(0, 0, 1.000001));
    EXPECT_FALSE(Has(DxfOf(p), "210"));
    p.SetExtrusion(CVector(0, 0, 1.0001));
    EXPECT_TRUE(Has(DxfOf(p), "230\r\n1.000100\r\n"));
}

TEST(DxfEntities, TextWritesAlignmentGroupsOnlyWhenSet) {
    CDxfText t;
    t.SetHeight(2.5);
    t.SetText("AB");
    EXPECT_EQ(DxfOf(t), Crlf({"  0", "TEXT", " 10", "0.000000", " 20", "0.000000", " 30",
                              "0.000000", " 40", "2.500000", "  1", "AB"}));
    t.SetVAlign(3);
    t.SetAlignPoint(CVector(1, 2, 3));
    std::string s = DxfOf(t);
    EXPECT_TRUE(Has(s, " 11\r\n1.000000\r\n 21\r\n2.000000\r\n 31\r\n3.000000\r\n"));
    EXPECT_TRUE(Has(s, " 73\r\n     3\r\n"));
    EXPECT_FALSE(Has(s, " 72\r\n"));

    t.SetVAlign(0);
    t.SetHAlign(-1);
    s = DxfOf(t);
    EXPECT_TRUE(Has(s, " 72\r\n    -1\r\n"));
    EXPECT_FALSE(Has(s, " 11\r\n"));

    t.SetRotation(0.00001);
    EXPECT_FALSE(Has(DxfOf(t), " 50\r\n"));
    t.SetRotation(0.00002);
    EXPECT_TRUE(Has(DxfOf(t), " 50\r\n0.000020\r\n"));
}

TEST(DxfEntities, TextIsWrittenInTheCodePageWithoutLineBreaks) {
    CDxfText t;
    t.SetText("表\nソ");
    // 表 and ソ in CP932, the line end turned into a blank so the file stays in step.
    EXPECT_TRUE(Has(DxfOf(t), "  1\r\n\x95\x5c \x83\x5c\r\n"));
    EXPECT_EQ(t.GetTextLength(), 5);
}

TEST(DxfEntities, PolylineBlockAndInsertLayouts) {
    CDxfPolyline pl;
    EXPECT_EQ(DxfOf(pl), Crlf({"  0", "POLYLINE", " 10", "0.0", " 20", "0.0", " 30", "0.0", " 66",
                               "     1", "  0", "SEQEND"}));
    pl.SetFlags(1);
    pl.AddVertex(CVector(1, 2, 0), "V");
    EXPECT_TRUE(
        Has(DxfOf(pl), Crlf({" 70", "     1", "  0", "VERTEX", "  8", "V", " 10", "1.000000"})));

    CDxfBlock b;
    EXPECT_EQ(DxfOf(b), Crlf({"  0", "BLOCK", "  2", "", " 70", "     0", " 10", "0.000000", " 20",
                              "0.000000", " 30", "0.000000", "  3", "", "  0", "ENDBLK"}));

    CDxfInsert ins;
    EXPECT_EQ(DxfOf(ins), Crlf({"  0", "INSERT", "  2", "", " 10", "0.000000", " 20", "0.000000",
                                " 30", "0.000000"}));
    ins.SetScale(CVector(1.000001, 1, 1));
    ins.SetRotation(0.000001);
    ins.SetColumnSpacing(5);
    EXPECT_EQ(DxfOf(ins).find(" 4"), std::string::npos);
    EXPECT_FALSE(Has(DxfOf(ins), " 70\r\n"));
    ins.SetScale(CVector(1.001, 1, 1));
    ins.SetColumnCount(3);
    const std::string s = DxfOf(ins);
    EXPECT_TRUE(Has(s, " 41\r\n1.001000\r\n"));
    EXPECT_TRUE(Has(s, " 70\r\n     3\r\n"));
    EXPECT_TRUE(Has(s, " 44\r\n5.000000\r\n"));
    EXPECT_FALSE(Has(s, " 71\r\n"));
}

TEST(DxfEntities, DimensionWritesInsertionPointOnlyWhenSet) {
    CDxfDimension d;
    EXPECT_FALSE(Has(DxfOf(d), " 12\r\n"));
    d.SetInsertionPoint(CVector(0, 0, 0.001));
    d.SetAligned(5);
    const std::string s = DxfOf(d);
    EXPECT_TRUE(Has(s, " 32\r\n0.001000\r\n"));
    EXPECT_TRUE(Has(s, " 70\r\n     1\r\n"));
}

TEST(DxfEntities, SolidAndTraceShareTheirGroups) {
    CDxfSolid s;
    CDxfTrace t;
    for (CDxfSolid* e : {&s, static_cast<CDxfSolid*>(&t)}) {
        e->SetCorner1(CVector(0, 0, 0));
        e->SetCorner2(CVector(10, 0, 0));
        e->SetCorner3(CVector(0, 10, 0));
        e->SetCorner4(CVector(0, 10, 0));
    }
    std::string a = DxfOf(s), b = DxfOf(t);
    EXPECT_TRUE(Has(a, " 13\r\n0.000000\r\n 23\r\n10.000000\r\n")); // fourth corner also written
    b.replace(b.find("TRACE"), 5, "SOLID");
    EXPECT_EQ(a, b);
    auto clone = t.Clone();
    EXPECT_STREQ(clone->GetRuntimeClassName(), "CDxfSolid");
    EXPECT_TRUE(Has(DxfOf(*clone), "TRACE"));
}

TEST(DxfEntities, LineBoxKeepsEndPointsAndListBoxSorts) {
    CDxfPrimitiveArray list;
    auto* line = static_cast<CDxfLine*>(list.Add(std::make_unique<CDxfLine>()));
    line->SetStart(CVector(10, 0, 0));
    line->SetEnd(CVector(0, 5, 0));
    list.UpdateExtents();
    EXPECT_EQ(list.GetExtents().GetCorner1().GetX(), 10);
    EXPECT_EQ(list.GetExtents().GetCorner2().GetX(), 0);
    EXPECT_EQ(list.GetExtents().MinX(), 0);

    auto* p = static_cast<CDxfPoint*>(list.Add(std::make_unique<CDxfPoint>()));
    p->SetPosition(CVector(20, -1, 0));
    list.SetTransform(CMatrix::Translation(CVector(1, 0, 0)));
    list.UpdateExtents();
    EXPECT_EQ(list.GetExtents().GetCorner1().GetX(), 1);
    EXPECT_EQ(list.GetExtents().GetCorner1().GetY(), -1);
    EXPECT_EQ(list.GetExtents().GetCorner2().GetX(), 21);
    EXPECT_EQ(line->GetTransform() == CMatrix(), 1); // restored after the composed operation

    CDxfPrimitiveArray empty;
    empty.UpdateExtents();
    EXPECT_EQ(empty.GetExtents().IsEmpty(), 1);
}

TEST(DxfEntities, ArcAndCircleExtents) {
    struct Case {
        double start, end, minX, maxX, minY, maxY;
    } cases[] = {
        {350, 10, 0.98, 1.0, -0.18, 0.18}, // turned to -10 … 10
        {0, 360, -1, 1, -1, 1},
        {90, 90, 0, 0, 1, 1}, // equal angles: a single point
    };
    for (const Case& c : cases) {
        CDxfArc a;
        a.SetRadius(1);
        a.SetStartAngle(c.start);
        a.SetEndAngle(c.end);
        a.UpdateExtents();
        EXPECT_NEAR(a.GetExtents().MinX(), c.minX, 0.01) << c.start;
        EXPECT_NEAR(a.GetExtents().MaxX(), c.maxX, 0.01) << c.start;
        EXPECT_NEAR(a.GetExtents().MinY(), c.minY, 0.01) << c.start;
        EXPECT_NEAR(a.GetExtents().MaxY(), c.maxY, 0.01) << c.start;
    }
    EXPECT_EQ(CDxfArc().TransformedPoints(false).size(), 2u);

    CDxfArc huge;
    huge.SetStartAngle(1e300); // must not spin forever bringing it below the end
    huge.SetEndAngle(-1e300);
    EXPECT_LE(huge.TransformedPoints(true).size(), 65u);
}

TEST(DxfEntities, CopiesKeepOutputGroupButNotUserValue) {
    CDxfLine a;
    a.SetOutputGroup(1001);
    a.SetUserData(5);
    a.SetJwLayer(3);
    a.SetLayer("L");
    auto clone = a.Clone();
    EXPECT_EQ(clone->GetOutputGroup(), 1001);
    EXPECT_EQ(clone->GetUserData(), 0);
    EXPECT_EQ(clone->GetJwLayer(), 0);

    CDxfLine target;
    target.SetOutputGroup(7);
    target.SetUserData(9);
    target = a;
    EXPECT_EQ(target.GetOutputGroup(), 7);
    EXPECT_EQ(target.GetUserData(), 9);
    EXPECT_EQ(target.GetLayer(), "L");
}

TEST(DxfEntities, PolylineCopiesOwnTheirVertices) {
    CDxfPolyline src;
    src.AddVertex(CVector(1, 1, 0), "");
    CDxfPolyline dst;
    dst.AddVertex(CVector(9, 9, 0), "");
    dst.AddVertex(CVector(8, 8, 0), "");
    dst = src;
    ASSERT_EQ(dst.vertices().size(), 1u);
    EXPECT_NE(dst.vertices()[0].get(), src.vertices()[0].get());
    CDxfLWPolyline lw;
    EXPECT_EQ(lw.GetTypeName(), "POLYLINE");
    EXPECT_STREQ(lw.Clone()->GetRuntimeClassName(), "CDxfLWPolyline");
}

TEST(DxfEntities, InsertPlacesBlockMembers) {
    CDxfBlock block;
    block.SetBasePoint(CVector(2, 0, 0));
    auto* pt = static_cast<CDxfPoint*>(block.GetEntities().Add(std::make_unique<CDxfPoint>()));
    pt->SetPosition(CVector(3, 0, 0));
    CDxfInsert ins;
    ins.SetBlock(&block);
    ins.SetInsertionPoint(CVector(10, 0, 0));
    // The base point lands on the insertion point.
    ins.UpdateExtents();
    EXPECT_NEAR(ins.GetExtents().MinX(), 11, 1e-9);
    ins.SetRotation(90);
    ins.UpdateExtents();
    EXPECT_NEAR(ins.GetExtents().MinX(), 10, 1e-9);
    EXPECT_NEAR(ins.GetExtents().MinY(), 1, 1e-9);

    ins.SetRotation(0);
    ins.SetColumnCount(3);
    ins.SetRowCount(2);
    ins.SetColumnSpacing(10);
    ins.SetRowSpacing(20);
    ins.UpdateExtents();
    EXPECT_NEAR(ins.GetExtents().MaxX(), 31, 1e-9);
    EXPECT_NEAR(ins.GetExtents().MaxY(), 20, 1e-9);
    // The cells turn with the insert and are not scaled with it: the last cell (2, 1) of a
    // quarter turn at scale 2 lies at (-20, 20) from the insertion point, the point 2 beyond.
    ins.SetRotation(90);
    ins.SetScale(CVector(2, 2, 1));
    ins.UpdateExtents();
    EXPECT_NEAR(ins.GetExtents().MinX(), 10 - 20, 1e-9);
    EXPECT_NEAR(ins.GetExtents().MaxY(), 2 + 20, 1e-9);
    ins.SetRotation(0);
    ins.SetScale(CVector(1, 1, 1));
    EXPECT_EQ(pt->GetTransform() == CMatrix(), 1);

    StringOutputFile bin;
    ins.WriteBinary(bin, {}, {});
    EXPECT_EQ(bin.data().size(), 6u * (8 + 49)); // one point record per cell

    CDxfInsert unbound;
    unbound.UpdateExtents();
    StringOutputFile none;
    unbound.WriteBinary(none, {}, {});
    EXPECT_TRUE(none.data().empty());
}

TEST(DxfEntities, CyclicBlocksDoNotRecurseForever) {
    CDxfBlock a, b;
    auto* ab = static_cast<CDxfInsert*>(a.GetEntities().Add(std::make_unique<CDxfInsert>()));
    auto* ba = static_cast<CDxfInsert*>(b.GetEntities().Add(std::make_unique<CDxfInsert>()));
    auto* pt = static_cast<CDxfPoint*>(b.GetEntities().Add(std::make_unique<CDxfPoint>()));
    pt->SetPosition(CVector(5, 7, 0));
    ab->SetBlock(&b);
    ba->SetBlock(&a);
    ab->SetColumnCount(1000000);
    ab->SetRowCount(1000000);
    a.UpdateExtents(); // bounded by depth and placement budget
    // Every cell of the array stands on the one point, however deep the cycle was followed: the
    // extents reach it and nothing beyond it and the inserts' common origin.
    EXPECT_NEAR(a.GetExtents().MinX(), 0, 1e-9);
    EXPECT_NEAR(a.GetExtents().MaxX(), 5, 1e-9);
    EXPECT_NEAR(a.GetExtents().MinY(), 0, 1e-9);
    EXPECT_NEAR(a.GetExtents().MaxY(), 7, 1e-9);
}

// A point that counts how often a block expansion reaches it.
class CountedPoint : public CDxfPoint {
public:
    static inline long long visits = 0;
    void UpdateExtents() override {
        ++visits;
        CDxfPoint::UpdateExtents();
    }
    std::unique_ptr<CDxfPrimitive> Clone() const override {
        return std::make_unique<CountedPoint>(*this);
    }
};

TEST(DxfEntities, NestedInsertsMeetThePlacementBoundEarly) {
    // Eight levels, each placing the next block eight times: 8^8 placements of the point if
    // followed out. The bound counts every placement as it is expanded, the insert's own
    // included, so the point is reached no more often than the bound allows.
    constexpr int kLevels = 8, kFanOut = 8;
    std::vector<std::unique_ptr<CDxfBlock>> blocks;
    for (int i = 0; i <= kLevels; ++i)
        blocks.push_back(std::make_unique<CDxfBlock>());
    blocks[kLevels]->GetEntities().Add(std::make_unique<CountedPoint>());
    for (int i = 0; i < kLevels; ++i)
        for (int k = 0; k < kFanOut; ++k) {
            auto* ins = static_cast<CDxfInsert*>(
                blocks[static_cast<std::size_t>(i)]->GetEntities().Add(std::make_unique<CDxfInsert>()));
            ins->SetBlock(blocks[static_cast<std::size_t>(i) + 1].get());
            ins->SetInsertionPoint(CVector(k, i, 0));
        }
    CDxfInsert top;
    top.SetBlock(blocks[0].get());
    CountedPoint::visits = 0;
    top.UpdateExtents();
    EXPECT_GT(CountedPoint::visits, 0);
    EXPECT_LE(CountedPoint::visits, kExpansionBudget / BlockCost(*blocks[kLevels]));
}

TEST(DxfEntities, ADrawingOfManyDeepInsertsSharesOneBound) {
    // Six levels of eight: each of the drawing's twenty inserts of the nest could spend a whole
    // bound, which made a 6 KB file take minutes to measure and write.
    constexpr int kLevels = 6, kFanOut = 8, kTopInserts = 20;
    std::vector<std::unique_ptr<CDxfBlock>> blocks;
    for (int i = 0; i <= kLevels; ++i)
        blocks.push_back(std::make_unique<CDxfBlock>());
    blocks[kLevels]->GetEntities().Add(std::make_unique<CountedPoint>());
    for (int i = 0; i < kLevels; ++i)
        for (int k = 0; k < kFanOut; ++k)
            static_cast<CDxfInsert*>(blocks[static_cast<std::size_t>(i)]->GetEntities().Add(
                                         std::make_unique<CDxfInsert>()))
                ->SetBlock(blocks[static_cast<std::size_t>(i) + 1].get());
    CDxfFile file;
    for (int k = 0; k < kTopInserts; ++k)
        static_cast<CDxfInsert*>(file.GetEntities().Add(std::make_unique<CDxfInsert>()))
            ->SetBlock(blocks[0].get());
    CountedPoint::visits = 0;
    file.UpdateExtents();
    const long long bound = kExpansionBudget / BlockCost(*blocks[kLevels]);
    EXPECT_GT(CountedPoint::visits, 0);
    EXPECT_LE(CountedPoint::visits, bound);
    CountedPoint::visits = 0;
    StringOutputFile bin;
    file.WriteBinary(bin, "deep", 1, 2.0);
    EXPECT_LE(CountedPoint::visits, 2 * bound); // its extents, then its entities
}

// The bound counts what the entities measured cost, not the placements: an array of a block of
// many entities stops after as many measures as an array of a block of one.
TEST(DxfEntities, AnArrayOfALargeBlockMeetsTheBoundByTheEntitiesItMeasures) {
    CDxfBlock block;
    for (int i = 0; i < 400; ++i)
        static_cast<CountedPoint*>(block.GetEntities().Add(std::make_unique<CountedPoint>()))
            ->SetPosition(CVector(i, 0, 0));
    CDxfInsert ins;
    ins.SetBlock(&block);
    ins.SetColumnCount(1000);
    ins.SetRowCount(1000);
    CountedPoint::visits = 0;
    ins.UpdateExtents();
    EXPECT_GT(CountedPoint::visits, 400);
    EXPECT_LE(CountedPoint::visits, kExpansionBudget);
}

// A text that counts the bytes a block expansion measures and writes of it.
class CountedText : public CDxfText {
public:
    static inline long long bytes = 0;
    void UpdateExtents() override {
        bytes += static_cast<long long>(GetText().size());
        CDxfText::UpdateExtents();
    }
    void WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) override {
        bytes += static_cast<long long>(GetText().size());
        CDxfText::WriteBinary(file, layers, colors);
    }
    std::unique_ptr<CDxfPrimitive> Clone() const override {
        return std::make_unique<CountedText>(*this);
    }
};

// A text costs by its length (each placement measures and writes every byte of it): an array of
// a block of one long text stops at as many bytes as the bound's points would fill in a binary
// file, not after a million placements of it (gigabytes, and minutes to write).
TEST(DxfEntities, AnArrayOfALongTextMeetsTheBoundByItsBytes) {
    CDxfBlock block;
    static_cast<CountedText*>(block.GetEntities().Add(std::make_unique<CountedText>()))
        ->SetText(std::string(5000, 'A'));
    CDxfInsert ins;
    ins.SetBlock(&block);
    ins.SetColumnCount(1000);
    ins.SetRowCount(1000);
    const long long bound = 16 * kExpansionBudget; // a point is written as two doubles
    CountedText::bytes = 0;
    ins.UpdateExtents();
    EXPECT_GT(CountedText::bytes, 5000);
    EXPECT_LE(CountedText::bytes, bound);
    CountedText::bytes = 0;
    StringOutputFile bin;
    ins.WriteBinary(bin, {}, {});
    EXPECT_GT(CountedText::bytes, 5000);
    EXPECT_LE(CountedText::bytes, bound);
    EXPECT_LE(static_cast<long long>(bin.data().size()), bound + bound / 10);
}

TEST(DxfEntities, DimensionGraphicsWithoutBlock) {
    struct Case {
        CVector p13, p14, p10;
        double angle;
        int aligned;
        CVector a, b, c, d;
        const char* text;
        double rotation;
    } cases[] = {
        {{0, 0, 0},
         {100, 0, 0},
         {100, 50, 0},
         0,
         0,
         {0, 0, 0},
         {0, 50, 0},
         {100, 0, 0},
         {100, 50, 0},
         "100.0000",
         0},
        {{0, 0, 0},
         {0, 100, 0},
         {50, 100, 0},
         90,
         0,
         {0, 0, 0},
         {50, 0, 0},
         {0, 100, 0},
         {50, 100, 0},
         "100.0000",
         90},
        {{0, 0, 0},
         {3, 4, 0},
         {-1, 7, 0},
         0,
         1,
         {3, 4, 0},
         {-1, 7, 0},
         {0, 0, 0},
         {-4, 3, 0},
         "5.0000",
         53.130102},
        {{0, 0, 0},
         {0, 0, 0},
         {0, 0, 0},
         12,
         1,
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0},
         ".0000",
         12},
    };
    for (const Case& c : cases) {
        CDxfDimension d;
        d.SetExtLine1Point(c.p13);
        d.SetExtLine2Point(c.p14);
        d.SetDefinitionPoint(c.p10);
        d.SetAngle(c.angle);
        d.SetAligned(c.aligned);
        const auto g = d.BuildGraphics();
        EXPECT_TRUE(g.a.IsEqual(c.a) && g.b.IsEqual(c.b) && g.c.IsEqual(c.c) && g.d.IsEqual(c.d))
            << c.text;
        EXPECT_EQ(g.text.GetText(), c.text);
        EXPECT_NEAR(g.text.GetRotation(), c.rotation, 1e-5);
        EXPECT_EQ(g.text.GetHeight(), 20);
    }
    CDxfDimension slanted;
    slanted.SetAngle(30);
    EXPECT_EQ(slanted.BuildGraphics().text.GetRotation(), 210);
    EXPECT_EQ(CDxfDimension::FormatDistance(0.5), ".5000");
    EXPECT_EQ(CDxfDimension::FormatDistance(0.05), ".0500");
    EXPECT_EQ(CDxfDimension::FormatDistance(1234.5), "1234.5000");
}

TEST(DxfBinary, RecordSizes) {
    auto bodyLength = [](CDxfPrimitive& e) {
        StringOutputFile f;
        e.WriteBinary(f, {}, {});
        std::int32_t n = -1;
        if (f.data().size() >= 8)
            std::memcpy(&n, f.data().data() + 4, 4);
        EXPECT_EQ(f.data().size(), 8u + static_cast<std::size_t>(n));
        return std::make_pair(f.data().substr(0, 4), n);
    };
    CDxfLine line;
    EXPECT_EQ(bodyLength(line), std::make_pair(std::string("LINE"), 45));
    CDxfCircle circle;
    EXPECT_EQ(bodyLength(circle), std::make_pair(std::string("CIRC"), 49));
    circle.SetTransform(CMatrix::RotationZ(0.5));
    EXPECT_EQ(bodyLength(circle), std::make_pair(std::string("LINS"), 1078));
    CDxfText text;
    text.SetText(std::string(300, 'x'));
    EXPECT_EQ(bodyLength(text), std::make_pair(std::string("CHAR"), 345));
    CDxfPolyline pl;
    pl.AddVertex(CVector(), "");
    EXPECT_EQ(bodyLength(pl), std::make_pair(std::string("LINS"), 38));
    CDxfSolid solid;
    solid.SetCorner3(CVector(1, 1, 0));
    solid.SetCorner4(CVector(1, 1.000009, 0));
    EXPECT_EQ(bodyLength(solid).second, 70);
    solid.SetCorner4(CVector(1, 1.0001, 0));
    EXPECT_EQ(bodyLength(solid).second, 86);
    CDxfArc arc;
    arc.SetTransform(CMatrix::RotationZ(0.5));
    arc.SetEndAngle(3);
    EXPECT_EQ(bodyLength(arc).second, 54);
    arc.SetEndAngle(0); // equal angles: a full turn of 65 points
    EXPECT_EQ(bodyLength(arc).second, 16 * 65 + 22);
}

TEST(DxfBinary, PointAndTranslatedArcPayloads) {
    auto doubles = [](const std::string& rec, std::size_t at, int n) {
        std::vector<double> v(static_cast<std::size_t>(n));
        std::memcpy(v.data(), rec.data() + at, 8 * static_cast<std::size_t>(n));
        return v;
    };
    CDxfPoint p;
    p.SetPosition(CVector(10, 20, 0));
    StringOutputFile f;
    p.WriteBinary(f, {}, {});
    EXPECT_EQ(doubles(f.data(), 8 + 17, 4), (std::vector<double>{18, 28, 2, 12}));

    CDxfArc a;
    a.SetRadius(5);
    a.SetStartAngle(700);
    a.SetEndAngle(-3);
    a.SetTransform(CMatrix::Translation(CVector(100, 0, 0)));
    StringOutputFile g;
    a.WriteBinary(g, {}, {});
    EXPECT_EQ(g.data().substr(0, 4), std::string("ARC\0", 4));
    EXPECT_EQ(doubles(g.data(), 8 + 18, 6), (std::vector<double>{95, -5, 105, 5, 700, -3}));
}

} // namespace

namespace {

TEST(DxfEntities, PolyfaceFacesAndBulgedSegments) {
    // One quad face whose third edge is hidden: two runs of visible edges.
    CDxfPolyline mesh;
    mesh.SetFlags(64);
    const CVector corner[4] = {CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 1, 0),
                               CVector(0, 1, 0)};
    for (const CVector& c : corner)
        mesh.AddVertex(c, "M")->SetVertexFlags(192);
    CDxfVertex* face = mesh.AddVertex(CVector(), "M");
    face->SetVertexFlags(128);
    for (int i = 0; i < 4; ++i)
        face->SetFaceIndex(i, i == 2 ? -3 : i + 1);
    const auto chains = mesh.Chains();
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(chains[0].size(), 3u);
    EXPECT_TRUE(chains[1][0].IsEqual(corner[3]));
    EXPECT_TRUE(chains[1][1].IsEqual(corner[0]));
    mesh.UpdateExtents(); // the face record's own (0, 0, 0) is no point of the mesh
    EXPECT_EQ(mesh.GetExtents().MaxX(), 1);
    const std::string dxf = dxftest::DxfOf(mesh);
    EXPECT_NE(dxf.find(" 70\r\n    64\r\n 71\r\n     4\r\n 72\r\n     1\r\n"), std::string::npos);
    EXPECT_NE(dxf.find(" 70\r\n   128\r\n 71\r\n     1\r\n 72\r\n     2\r\n 73\r\n    -3\r\n"),
              std::string::npos);

    // A quarter turn (bulge tan 22.5°) from (1, 0) to (0, 1) about the origin: 16 chords.
    CDxfPolyline arc;
    arc.AddVertex(CVector(1, 0, 0), "")->SetBulge(std::tan(CMath::DegToRad(22.5)));
    arc.AddVertex(CVector(0, 1, 0), "");
    const auto arcChains = arc.Chains();
    ASSERT_EQ(arcChains.size(), 1u);
    const auto& pts = arcChains[0];
    ASSERT_EQ(pts.size(), 17u);
    for (const CVector& p : pts)
        EXPECT_NEAR(p.Length(), 1.0, 1e-12);
    EXPECT_NEAR(pts[8].GetX(), std::sqrt(0.5), 1e-12);
    EXPECT_NE(dxftest::DxfOf(arc).find(" 42\r\n0.414214\r\n"), std::string::npos);
}

} // namespace

// A bound block is measured as its members moved by the insertion point and the block's base
// point, then by the dimension's own transform; without a block the own graphics come back.
TEST(DxfEntities, DimensionWithBlockPlacesTheBlockGraphics) {
    CDxfBlock block;
    block.SetBasePoint(CVector(2, 0, 0));
    auto* pt = static_cast<CDxfPoint*>(block.GetEntities().Add(std::make_unique<CDxfPoint>()));
    pt->SetPosition(CVector(3, 1, 0));
    CDxfDimension d;
    d.SetExtLine2Point(CVector(100, 0, 0));
    d.SetDefinitionPoint(CVector(100, 50, 0));
    d.SetInsertionPoint(CVector(10, 0, 0));
    d.SetBlock(&block);
    d.UpdateExtents();
    EXPECT_NEAR(d.GetExtents().MinX(), 15, 1e-9);
    EXPECT_NEAR(d.GetExtents().MaxX(), 15, 1e-9);
    EXPECT_NEAR(d.GetExtents().MinY(), 1, 1e-9);
    d.SetTransform(CMatrix::Translation(CVector(0, 100, 0)));
    d.UpdateExtents();
    EXPECT_NEAR(d.GetExtents().MinY(), 101, 1e-9);
    // The block itself is left as it was and a copy shares it.
    EXPECT_EQ(block.GetEntities().GetSize(), 1);
    EXPECT_EQ(CDxfDimension(d).GetBlock(), &block);

    d.SetBlock(nullptr);
    d.SetTransform(CMatrix());
    d.UpdateExtents();
    EXPECT_GE(d.GetExtents().MaxX(), 100);
    EXPECT_GE(d.GetExtents().MaxY(), 50) << "the own dimension line at the height of p10";
}
