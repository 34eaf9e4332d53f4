// The drawing document: DXF writing and reading, block binding and copying.
#include "test_util.h"

#include <dxf/arc.h>
#include <dxf/circle.h>
#include <dxf/dimension.h>
#include <dxf/insert.h>
#include <dxf/line.h>
#include <dxf/point.h>
#include <dxf/polyline.h>
#include <dxf/solid.h>
#include <dxf/text.h>

#include <tlos/atomic_file.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace dxf;
using dxftest::Crlf;
using dxftest::DxfOf;
using dxftest::EntitiesSection;

namespace {

// Ownership goes to the list, and the pointer returned stays usable while the entity is in it.
template <typename T> T* AddTo(CDxfPrimitiveArray& list) {
    return static_cast<T*>(list.Add(std::make_unique<T>()));
}

// Returns the text from the start of the first marker up to, but not including, the next end
// marker. If either is missing the result is empty, so a later search in it fails instead of
// running into another section.
std::string Between(const std::string& s, const std::string& from, const std::string& to) {
    const std::size_t a = s.find(from);
    const std::size_t b = s.find(to, a);
    return a == std::string::npos || b == std::string::npos ? std::string() : s.substr(a, b - a);
}

// Checks the parts that are written even with no entities, blocks or layers. rfind with position 0
// can match only at the very start, so a result of 0 means the text begins with this header.
TEST(DxfWriter, EmptyDocumentWritesTheFixedFrame) {
    CDxfFile doc;
    const std::string s = DxfOf(doc);
    EXPECT_EQ(s.rfind(Crlf({"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009",
                            "  9", "$INSBASE", " 10", "0.0",
                            " 20", "0.0", " 30", "0.0", "  9", "$EXTMIN"}),
                      0),
              0u);
    // With no entities the layer table is still written, with a count of 0 and no entries.
    EXPECT_NE(s.find(Crlf({"  2", "LAYER", " 70", "     0", "  0", "ENDTAB"})), std::string::npos);
    EXPECT_NE(s.find(Crlf({"  0", "SECTION", "  2", "BLOCKS", "  0", "ENDSEC", "  0", "SECTION",
                           "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"})),
              std::string::npos);
    // "EOF\r\n" is five bytes, so nothing may follow it.
    EXPECT_EQ(s.size() - s.rfind("EOF\r\n"), 5u);
    // The line-type table: 25 entries, values exactly as listed.
    const std::string lt = Between(s, "LTYPE\r\n 70\r\n    25", "ENDTAB");
    // Counts the records themselves instead of relying on the 25 in the table head. The head is
    // not counted, because its LTYPE follows group code 2 and not 0.
    int entries = 0;
    for (std::size_t p = lt.find("  0\r\nLTYPE\r\n"); p != std::string::npos;
         p = lt.find("  0\r\nLTYPE\r\n", p + 1))
        ++entries;
    EXPECT_EQ(entries, 25);
    // Group 73 announces six elements and six 49 groups follow: a positive length is a dash, a
    // negative one a gap and zero a dot.
    EXPECT_NE(
        lt.find(Crlf({"  0", "LTYPE",  "  2", "DIVIDE",
                      " 70", "    64", "  3", "____ . . ____ . . ____ . . ____ . . ____ . . __",
                      " 72", "    65", " 73", "     6",
                      " 40", "-0.25",  " 49", "0.50",
                      " 49", "-0.25",  " 49", "0.00",
                      " 49", "-0.25",  " 49", "0.00",
                      " 49", "-0.25"})),
        std::string::npos);
    // A solid line has no elements, so the next record's group code 0 comes directly after the 40
    // group.
    EXPECT_NE(lt.find(Crlf({"CONTINUOUS", " 70", "    64", "  3", "Solid line", " 72", "    65",
                            " 73", "     0", " 40", "0.00", "  0"})),
              std::string::npos);
}

// The document is written without a CollectLayerNames call, so the writer has to gather extents
// and layers by itself.
TEST(DxfWriter, HeaderExtentsLimitsAndLayers) {
    CDxfFile doc;
    doc.SetLimits(CDoubleRect(CVector(0, 0, 0), CVector(400, 300, 0)));
    auto* line = AddTo<CDxfLine>(doc.GetEntities());
    line->SetStart(CVector(5, 1, 0));
    line->SetEnd(CVector(2, 7, 3));
    line->SetLayer("躯体");
    AddTo<CDxfPoint>(doc.GetEntities())->SetLayer("躯体");
    const std::string s = DxfOf(doc);
    // The largest corner takes each axis separately from the line's ends: x 5 from the start, y 7
    // and z 3 from the end. The smallest is the origin, although the line alone would give (2, 1,
    // 0).
    EXPECT_NE(
        s.find(Crlf({"$EXTMIN", " 10", "0.000000", " 20", "0.000000", " 30", "0.000000", "  9",
                     "$EXTMAX", " 10", "5.000000", " 20", "7.000000", " 30", "3.000000"})),
        std::string::npos);
    // These limits of 400 by 300 go with a line-type scale of 12.5.
    EXPECT_NE(s.find(Crlf({"$LIMMAX", " 10", "400.000000", " 20", "300.000000", "  9", "$LTSCALE",
                           " 40", "12.500000"})),
              std::string::npos);
    // Two entities share one layer, so the table has a single entry. Its name is in the Japanese
    // code page, two bytes a character, and not in the UTF-8 the document holds.
    EXPECT_NE(
        s.find(Crlf({"  2", "LAYER", " 70", "     1", "  0", "LAYER", "  2", "\x8b\xeb\x91\xcc",
                     " 70", "     0", " 62", "     7", "  6", "CONTINUOUS", "  0", "ENDTAB"})),
        std::string::npos);
}

// A drawing may be written behind existing content, which has to stay in front unchanged.
TEST(DxfWriter, AppendsToWhatTheFileHolds) {
    CDxfFile doc;
    StringOutputFile f("previous\r\n");
    doc.WriteDxf(f);
    EXPECT_EQ(f.data().rfind("previous\r\n  0\r\nSECTION", 0), 0u);
}

// Constructing the file in a folder that does not exist raises nothing here. The failure has to
// come out of both writers as FileError, so that a caller cannot take a lost drawing for a written
// one.
TEST(DxfWriter, WriteErrorsEndTheWrite) {
    CDxfFile doc;
    platform::AtomicFile file("/nonexistent-folder/plan.dxf");
    AtomicOutputFile out(file);
    EXPECT_THROW(doc.WriteDxf(out), FileError);
    EXPECT_THROW(doc.WriteJwc(out), FileError);
}

// Repeats the name both within one pass, as the two lines share a layer, and across two passes.
// The empty name counts as a layer like any other.
TEST(DxfDocument, CollectLayerNamesNeverTwice) {
    CDxfFile doc;
    AddTo<CDxfLine>(doc.GetEntities());
    AddTo<CDxfLine>(doc.GetEntities());
    doc.CollectLayerNames();
    doc.CollectLayerNames();
    EXPECT_EQ(doc.GetLayerNames(), std::vector<std::string>{""});
}

// Two blocks have the same name, and an insert of that name sits in the first. Binding it to its
// own block would make drawing recurse without end, so the search must pass on to the second.
TEST(DxfDocument, InsertInsideABlockIsNotBoundToItself) {
    CDxfFile doc;
    for (int i = 0; i < 2; ++i) {
        doc.GetBlocks().push_back(std::make_unique<CDxfBlock>());
        doc.GetBlocks().back()->SetName("A");
    }
    auto* inner = AddTo<CDxfInsert>(doc.GetBlocks()[0]->GetEntities());
    inner->SetBlockName("A");
    auto* top = AddTo<CDxfInsert>(doc.GetEntities());
    top->SetBlockName("A");
    auto* missing = AddTo<CDxfInsert>(doc.GetEntities());
    missing->SetBlockName("Z");
    doc.ResolveBlockReferences();
    EXPECT_EQ(inner->GetBlock(), doc.GetBlocks()[1].get());
    // Outside a block the first match wins, and a name without a match leaves the pointer null.
    EXPECT_EQ(top->GetBlock(), doc.GetBlocks()[0].get());
    EXPECT_EQ(missing->GetBlock(), nullptr);

    // The copy has blocks of its own, and its inserts must point to those. A pointer carried over
    // from the source would dangle once the source is destroyed.
    const CDxfFile copy(doc);
    auto* copied = static_cast<CDxfInsert*>(copy.GetEntities().GetAt(0));
    EXPECT_EQ(copied->GetBlock(), copy.GetBlocks()[0].get());
    EXPECT_NE(copied->GetBlock(), doc.GetBlocks()[0].get());
}

// Builds one drawing in three forms that differ in nothing but their line ends, and expects the
// same line from each.
TEST(DxfReader, LineWithEveryKindOfLineEnd) {
    const std::string crlf = EntitiesSection(
        Crlf({"  0", "LINE", "  8", "0", " 10", "1", " 20", "2", " 11", "3", " 21", "4"}));
    std::string lf = crlf, cr = crlf;
    // Erases the CR of each pair, leaving LF. The loop below erases the byte after the CR instead,
    // leaving CR alone. Each pass destroys one pair, so both loops end.
    for (std::size_t p; (p = lf.find("\r\n")) != std::string::npos;)
        lf.erase(p, 1);
    for (std::size_t p; (p = cr.find("\r\n")) != std::string::npos;)
        cr.erase(p + 1, 1);
    for (const std::string& text : {crlf, lf, cr}) {
        CDxfFile doc;
        ASSERT_EQ(doc.ReadDxfData(text), kReadOk);
        ASSERT_EQ(doc.GetEntities().GetSize(), 1);
        auto* l = dynamic_cast<CDxfLine*>(doc.GetEntities().GetAt(0));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->GetLayer(), "0");
        // No group 30 or 31 is given, so z stays 0.
        EXPECT_TRUE(l->GetStart().IsEqual(CVector(1, 2, 0)));
        EXPECT_TRUE(l->GetEnd().IsEqual(CVector(3, 4, 0)));
    }
}

// The records before TEXT are of kinds the reader does not build, and the "x" in MTEXT must not
// end up in the text. The group code and the record name carry trailing blanks, which are dropped,
// and the group 1200 inside TEXT is passed over with its value.
TEST(DxfReader, SkipsUnknownRecordsAndLargeCodes) {
    const std::string text = EntitiesSection(
        Crlf({"  0", "SPLINE", " 10", "5", "  0", "MTEXT", "  1", "x", "  0 ", "TEXT ", "1200",
              "junk", "  1", " A B ", " 40", "2.5", "  0", "SEQEND"}));
    CDxfFile doc;
    ASSERT_EQ(doc.ReadDxfData(text), kReadOk);
    ASSERT_EQ(doc.GetEntities().GetSize(), 1);
    auto* t = dynamic_cast<CDxfText*>(doc.GetEntities().GetAt(0));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetText(), " A B "); // a value line is kept as written
    EXPECT_EQ(t->GetHeight(), 2.5);
}

TEST(DxfReader, TextEncodingFollowsVersion) {
    // The layer bytes go into the text as they are, so the version in the header alone decides how
    // they are decoded.
    auto read = [](const char* version, const std::string& layer) {
        std::string s =
            Crlf({"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1"}) + version + "\r\n" +
            Crlf({"  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES", "  0", "POINT", "  8"}) +
            layer + "\r\n";
        auto doc = std::make_unique<CDxfFile>();
        EXPECT_EQ(doc->ReadDxfData(s), kReadOk);
        return doc;
    };
    // The same two characters arrive once as four code-page bytes and once as UTF-8. The version
    // number is the digits after "AC", and decoding switches to UTF-8 by 1021.
    auto old = read("AC1018", "\x8b\xeb\x91\xcc");
    EXPECT_EQ(old->GetDxfVersion(), 1018);
    EXPECT_EQ(old->GetEntities().GetAt(0)->GetLayer(), "躯体");
    auto utf = read("AC1021", "躯体");
    EXPECT_EQ(utf->GetDxfVersion(), 1021);
    EXPECT_EQ(utf->GetEntities().GetAt(0)->GetLayer(), "躯体");
    auto bad = read("AC1021", "\xff\xfe");
    // Neither byte can occur in UTF-8. Each becomes one replacement character, whose UTF-8 form is
    // ef bf bd, so the layer name is still well-formed text.
    EXPECT_EQ(bad->GetEntities().GetAt(0)->GetLayer(), "\xef\xbf\xbd\xef\xbf\xbd");
}

// Vertices reach a polyline in two ways: as VERTEX records after it, or as repeated 10 and 20
// groups inside a lightweight one.
TEST(DxfReader, PolylineVerticesAndLightweightPolylines) {
    CDxfFile doc;
    ASSERT_EQ(doc.ReadDxfData(EntitiesSection(Crlf(
                  {"  0", "POLYLINE", "  8",    "P",   " 70", "1",   "  0",  "VERTEX", " 10",
                   "1",   "  0",      "VERTEX", " 10", "2",   "  0", "LINE", "  0",    "LWPOLYLINE",
                   " 90", "3",        " 10",    "1",   " 20", "1",   " 10",  "2",      " 20",
                   "2",   " 10",      "3",      " 20", "3",   "  0", "POINT"}))),
              kReadOk);
    // The POLYLINE has no SEQEND, and the record that ends its vertex list is used up in its
    // place. What remains is the polyline, the lightweight polyline and the point.
    ASSERT_EQ(doc.GetEntities().GetSize(), 3); // the LINE after the vertices is lost
    auto* pl = dynamic_cast<CDxfPolyline*>(doc.GetEntities().GetAt(0));
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->GetFlags(), 1);
    ASSERT_EQ(pl->vertices().size(), 2u);
    // The vertices name no layer and take the polyline's.
    EXPECT_EQ(pl->vertices()[1]->GetLayer(), "P");
    auto* lw = dynamic_cast<CDxfLWPolyline*>(doc.GetEntities().GetAt(1));
    ASSERT_NE(lw, nullptr);
    // Each group 10 opens a new vertex. The third is closed by the POINT record that follows.
    ASSERT_EQ(lw->vertices().size(), 3u);
    EXPECT_TRUE(lw->vertices()[2]->GetPosition().IsEqual(CVector(3, 3, 0)));
    EXPECT_NE(dynamic_cast<CDxfPoint*>(doc.GetEntities().GetAt(2)), nullptr);

    CDxfFile tail; // the text ends before the next record: the last vertex is not appended
    ASSERT_EQ(
        tail.ReadDxfData(Crlf({"  0", "SECTION", "  2", "ENTITIES", "  0", "LWPOLYLINE", " 10", "1",
                               " 20", "1", " 10", "2", " 20", "2", " 10", "3", " 20", "3"})),
        kReadOk);
    // The third vertex was still open when the text ran out, leaving two.
    EXPECT_EQ(static_cast<CDxfPolyline*>(tail.GetEntities().GetAt(0))->vertices().size(), 2u);
}

// An entity with a number past what a double holds is left out, a polyline with its vertices;
// the finite entity after it is read.
TEST(DxfReader, EntitiesWithNumbersNoDoubleHoldsAreLeftOut) {
    // The bad number sits in a coordinate, a radius, a text height, an insert's scale, a vertex
    // record, a lightweight vertex and a bulge. In the polyline cases the first vertex has good
    // coordinates, so a count of 0 for them means the whole polyline is dropped and not just one
    // vertex.
    const std::vector<std::vector<std::string>> cases = {
        {"  0", "LINE", " 10", "1e400", " 20", "0", " 11", "1", " 21", "1"},
        {"  0", "CIRCLE", " 10", "0", " 20", "0", " 40", "inf"},
        {"  0", "TEXT", " 10", "0", " 20", "0", " 40", "nan", "  1", "A"},
        {"  0", "INSERT", "  2", "B", " 41", "-1e999"},
        {"  0", "POLYLINE", " 70", "8", "  0", "VERTEX", " 10", "1", "  0", "VERTEX", " 10",
         "1e400", "  0", "SEQEND"},
        {"  0", "LWPOLYLINE", " 10", "1", " 20", "1", " 10", "inf", " 20", "2"},
        {"  0", "LWPOLYLINE", " 10", "1", " 20", "1", " 42", "nan", " 10", "2", " 20", "2"},
    };
    for (const auto& c : cases) {
        // Names the failing case by its record, its first value and its last value.
        SCOPED_TRACE(c[1] + " " + c[3] + " " + c[c.size() - 1]);
        std::string body;
        for (const std::string& l : c)
            body += l + "\r\n";
        // The point follows the bad entity directly. Finding it with its own coordinates shows
        // that the reader went on at the right record, and a count of 1 that the bad entity is
        // gone.
        body += Crlf({"  0", "POINT", " 10", "7", " 20", "8"});
        CDxfFile doc;
        ASSERT_EQ(doc.ReadDxfData(EntitiesSection(body)), kReadOk);
        ASSERT_EQ(doc.GetEntities().GetSize(), 1);
        auto* point = dynamic_cast<CDxfPoint*>(doc.GetEntities().GetAt(0));
        ASSERT_NE(point, nullptr);
        EXPECT_TRUE(point->GetPosition().IsEqual(CVector(7, 8, 0)));
    }
}

// An insert whose block is unknown is kept, with no block bound to it. Groups that are absent take
// defaults: scale 1 on each axis and one column. The dimension's angle keeps its fraction.
TEST(DxfReader, InsertDefaultsDimensionAngleAndFailures) {
    CDxfFile doc;
    ASSERT_EQ(doc.ReadDxfData(EntitiesSection(Crlf({"  0", "INSERT", "  2", "NOPE", " 62", "3",
                                                    "  0", "DIMENSION", " 50", "30.7"}))),
              kReadOk);
    auto* ins = static_cast<CDxfInsert*>(doc.GetEntities().GetAt(0));
    EXPECT_EQ(ins->GetBlock(), nullptr);
    EXPECT_EQ(ins->GetColor(), 0); // only the layer is taken for an insert
    EXPECT_TRUE(ins->GetScale().IsEqual(CVector(1, 1, 1)));
    EXPECT_EQ(ins->GetColumnCount(), 1);
    EXPECT_EQ(static_cast<CDxfDimension*>(doc.GetEntities().GetAt(1))->GetAngle(), 30.7);

    CDxfFile truncated; // a code without its value line runs past the end
    // Here the text ends after a group code, which is an error. Ending between complete groups, as
    // the polyline test does, is not.
    EXPECT_EQ(
        truncated.ReadDxfData(Crlf({"  0", "SECTION", "  2", "ENTITIES", "  0", "LINE", " 10"})),
        kReadBadFormat);
    CDxfFile missing;
    EXPECT_EQ(missing.ReadDxf("/nonexistent/x.dxf"), kReadCannotOpen);
}

// Builds a drawing with every entity kind, a block with an insert and a dimension with its
// graphics block.
void BuildEveryKind(CDxfFile& doc) {
    auto& blocks = doc.GetBlocks();
    blocks.push_back(std::make_unique<CDxfBlock>());
    CDxfBlock* b = blocks.back().get();
    b->SetName("CHAIR");
    b->SetLayer("0");
    b->SetBasePoint(CVector(1, 1, 0));
    auto* bl = AddTo<CDxfLine>(b->GetEntities());
    bl->SetLayer("家具");
    bl->SetEnd(CVector(10, 0, 0));
    AddTo<CDxfCircle>(b->GetEntities())->SetRadius(3);
    blocks.push_back(std::make_unique<CDxfBlock>());
    CDxfBlock* dimBlock = blocks.back().get();
    dimBlock->SetName("*D1");
    // Flag 1 marks an anonymous block, the kind that holds a dimension's graphics.
    dimBlock->SetFlags(1);
    auto* dl = AddTo<CDxfLine>(dimBlock->GetEntities());
    dl->SetEnd(CVector(100, 0, 0));

    auto& e = doc.GetEntities();
    auto* line = AddTo<CDxfLine>(e);
    line->SetLayer("躯体");
    line->SetColor(1);
    line->SetLineType("DASHED");
    line->SetLineTypeScale(2);
    line->SetStart(CVector(1, 2, 3));
    line->SetEnd(CVector(4, 5, 6));
    auto* circle = AddTo<CDxfCircle>(e);
    circle->SetCenter(CVector(5, 5, 0));
    circle->SetRadius(2.5);
    auto* arc = AddTo<CDxfArc>(e);
    arc->SetCenter(CVector(-5, 5, 0));
    arc->SetRadius(3);
    // The arc passes through 0 degrees: from 350 to 80 is a sweep of 90, so the end angle is
    // smaller than the start.
    arc->SetStartAngle(350);
    arc->SetEndAngle(80);
    auto* text = AddTo<CDxfText>(e);
    text->SetLayer("その他");
    text->SetInsertionPoint(CVector(1, 1, 0));
    text->SetAlignPoint(CVector(2, 2, 0));
    text->SetHeight(2.5);
    text->SetRotation(45);
    text->SetHAlign(1);
    text->SetVAlign(2);
    text->SetText("寸法 100");
    AddTo<CDxfPoint>(e)->SetPosition(CVector(7, 8, 9));
    auto* pl = AddTo<CDxfPolyline>(e);
    // Flag 1 closes the polyline.
    pl->SetFlags(1);
    for (int i = 0; i < 3; ++i)
        pl->AddVertex(CVector(i, i * i, 0), "");
    auto* lw = AddTo<CDxfLWPolyline>(e);
    lw->AddVertex(CVector(0, 0, 0), "");
    lw->AddVertex(CVector(5, 0, 0), "");
    // Corners of a solid run in a zigzag: 3 lies across from 2, and 4 beside 3. The first corner
    // keeps its default.
    auto* solid = AddTo<CDxfSolid>(e);
    solid->SetCorner2(CVector(10, 0, 0));
    solid->SetCorner3(CVector(0, 10, 0));
    solid->SetCorner4(CVector(10, 10, 0));
    auto* trace = AddTo<CDxfTrace>(e);
    trace->SetCorner2(CVector(1, 0, 0));
    trace->SetCorner3(CVector(0, 1, 0));
    // Repeating the third corner as the fourth makes a triangle.
    trace->SetCorner4(CVector(0, 1, 0));
    auto* ins = AddTo<CDxfInsert>(e);
    ins->SetBlockName("CHAIR");
    ins->SetInsertionPoint(CVector(50, 0, 0));
    ins->SetScale(CVector(2, 2, 1));
    ins->SetRotation(30);
    ins->SetColumnCount(2);
    ins->SetRowCount(3);
    ins->SetColumnSpacing(20);
    ins->SetRowSpacing(15);
    auto* dim = AddTo<CDxfDimension>(e);
    dim->SetBlockName("*D1");
    dim->SetExtLine1Point(CVector(0, 0, 0));
    dim->SetExtLine2Point(CVector(100, 0, 0));
    dim->SetDefinitionPoint(CVector(100, 50, 0));
    dim->SetTextPoint(CVector(50, 50, 0));
    dim->SetInsertionPoint(CVector(0, 0.5, 0));
    dim->SetAngle(0);
    // Has to come last, once the blocks and the entities that name them exist. It binds the insert
    // to CHAIR and the dimension to *D1.
    doc.ResolveBlockReferences();
}

// Every kind read back from written text writes the same text again: nothing is lost between
// the writer and the reader.
TEST(DxfRoundTrip, ReadWriteReadKeepsEverything) {
    // Writes, reads, writes again and reads again. The second and third texts must match byte for
    // byte, and the checks after that compare the first read with the values BuildEveryKind set.
    CDxfFile original;
    BuildEveryKind(original);
    const std::string first = DxfOf(original);

    CDxfFile again;
    ASSERT_EQ(again.ReadDxfData(first), kReadOk);
    ASSERT_EQ(again.GetBlocks().size(), 2u);
    ASSERT_EQ(again.GetEntities().GetSize(), original.GetEntities().GetSize());
    const std::string second = DxfOf(again);

    CDxfFile third;
    ASSERT_EQ(third.ReadDxfData(second), kReadOk);
    EXPECT_EQ(DxfOf(third), second);

    std::vector<std::string> kinds;
    for (const auto& p : again.GetEntities().items())
        kinds.push_back(p->GetRuntimeClassName());
    // The lightweight polyline comes back as a plain CDxfPolyline, so the list has that name
    // twice.
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"CDxfLine", "CDxfCircle", "CDxfArc", "CDxfText",
                                        "CDxfPoint", "CDxfPolyline", "CDxfPolyline", "CDxfSolid",
                                        "CDxfTrace", "CDxfInsert", "CDxfDimension"}));
    auto* ins = static_cast<CDxfInsert*>(again.GetEntities().GetAt(9));
    // The pointers must lead to blocks of the document just read, bound again by name.
    EXPECT_EQ(ins->GetBlock(), again.GetBlocks()[0].get());
    EXPECT_EQ(ins->GetRowCount(), 3);
    EXPECT_EQ(ins->GetRowSpacing(), 15);
    auto* dim = static_cast<CDxfDimension*>(again.GetEntities().GetAt(10));
    EXPECT_EQ(dim->GetBlock(), again.GetBlocks()[1].get());
    // A half unit shows that the fraction survives the number format.
    EXPECT_TRUE(dim->GetInsertionPoint().IsEqual(CVector(0, 0.5, 0)));
    auto* text = static_cast<CDxfText*>(again.GetEntities().GetAt(3));
    EXPECT_EQ(text->GetText(), "寸法 100");
    EXPECT_EQ(text->GetLayer(), "その他");
    EXPECT_EQ(again.GetBlocks()[0]->GetEntities().GetAt(0)->GetLayer(), "家具");
    auto* line = static_cast<CDxfLine*>(again.GetEntities().GetAt(0));
    EXPECT_EQ(line->GetLineType(), "DASHED");
    EXPECT_EQ(line->GetLineTypeScale(), 2);
    EXPECT_EQ(line->GetColor(), 1);
    EXPECT_TRUE(line->GetEnd().IsEqual(CVector(4, 5, 6)));
}

// Has a separate script judge the file, because a writer and reader that share a mistake would
// still agree with each other.
TEST(DxfRoundTrip, WrittenFilePassesAnIndependentAudit) {
    CDxfFile doc;
    BuildEveryKind(doc);
    const std::string path =
        std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/audit.dxf";
    platform::AtomicFile file(path);
    AtomicOutputFile out(file);
    doc.WriteDxf(out);
    // The commit puts the finished file at its path, so it must come before the script is started.
    ASSERT_TRUE(file.Commit());
    const std::string script = std::string(DXF_AUDIT_SCRIPT);
    // The quotes keep paths with spaces together as one argument.
    const int rc = std::system(("/usr/bin/python3 '" + script + "' '" + path + "'").c_str());
    // -1 means that no process could be started. Otherwise the result is a wait status, from which
    // WEXITSTATUS takes the script's exit code.
    ASSERT_NE(rc, -1);
    EXPECT_EQ(WEXITSTATUS(rc), 0) << "the audit found errors in " << path;
}

} // namespace
