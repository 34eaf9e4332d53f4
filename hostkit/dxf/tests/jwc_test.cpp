// JW_CAD files: the bytes the writer lays down and the drawing the reader makes of them.
#include <dxf/arc.h>
#include <dxf/circle.h>
#include <dxf/dxf_file.h>
#include <dxf/line.h>
#include <dxf/point.h>
#include <dxf/polyline.h>
#include <dxf/text.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace dxf;

namespace {

// Equals 297 / 518 * 100, the factor the reader applies for a group scale of 100. Writing with it
// therefore cancels out on reading, and coordinates come back in their own units.
constexpr double kLineDrawingScale = 57.335907335907336;
// Length of the header and so the offset of the first record; float group scales push it 32 bytes
// further.
constexpr std::size_t kRecords = 2389;

// The document owns the entity. The group decides whether the writer outputs it, and the default
// is one that it does output.
template <typename T> T* AddTo(CDxfFile& doc, int group = 1001) {
    auto* p = static_cast<T*>(doc.GetEntities().Add(std::make_unique<T>()));
    p->SetOutputGroup(group);
    return p;
}

std::string Written(CDxfFile& doc) {
    StringOutputFile f;
    doc.WriteJwc(f);
    return f.data();
}

// Copies the bytes because a record field can start at any offset, where reading through a float
// pointer could be misaligned. The caller must keep at + 4 within the string.
float FloatAt(const std::string& s, std::size_t at) {
    float f;
    std::memcpy(&f, s.data() + at, 4);
    return f;
}

// Marked by "f" at byte 22: the group scales are floats, and everything after them moves. Every
// group's scale is `scale`.
std::string WithFloatScales(std::string s, float scale) {
    s[22] = 'f';
    std::string scales;
    for (int i = 0; i < 16; ++i)
        scales.append(reinterpret_cast<const char*>(&scale), 4);
    // Sixteen 2-byte scales (32 bytes) give way to sixteen 4-byte floats (64 bytes), so the
    // records start at 2421 instead of 2389.
    s.replace(1797, 32, scales);
    return s;
}

// Low byte first: 64 00 in hex gives 100. The casts to unsigned keep a byte above 0x7F from
// spreading its sign into the high byte.
std::uint16_t WordAt(const std::string& s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(s[at]) |
                                      static_cast<std::uint8_t>(s[at + 1]) << 8);
}

TEST(JwcWriter, OneLineFileLayout) {
    CDxfFile doc;
    doc.SetJwScale(1);
    auto* l = AddTo<CDxfLine>(doc);
    l->SetLayer("A");
    l->SetColor(1);
    l->SetLineType("CONTINUOUS");
    l->SetEnd(CVector(100, 0, 0));
    const std::string s = Written(doc);

    // A 2389-byte header, one 22-byte line record and 288 layer names of 8 bytes: 4715 bytes in
    // all.
    ASSERT_EQ(s.size(), kRecords + 22 + 288 * 8);
    // The text part of the header is four 200-byte lines, with line ends at 199, 399, 599 and 799.
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ(s[static_cast<std::size_t>(line * 200 + 199)], '\n');
    EXPECT_EQ(s.substr(0, 40), "jw_cad(c)data.......a...m...............");
    EXPECT_EQ(s.substr(200, 13), "1,0,0,0,0,1,2");
    // There are no texts, so both addresses are the same; moving the second one up claims a text
    // area, as the damaged-file test does.
    EXPECT_EQ(s.substr(600, 20), "656D:0000,656D:0000,");
    EXPECT_EQ(WordAt(s, 1797), 100);
    EXPECT_EQ(s[2372], 1);
    EXPECT_EQ(static_cast<std::uint8_t>(s[2388]), 0xF0);

    // A line record holds start x, start y, end x and end y as floats, so end x is at byte 8, and
    // 6 attribute bytes follow from byte 16.
    EXPECT_EQ(FloatAt(s, kRecords + 8), 100.0f);
    // The length is passed because the constructor would otherwise stop at the first zero byte.
    EXPECT_EQ(s.substr(kRecords + 16, 6), std::string("\x01\x00\x00\x00\x00\x00", 6));

    const std::string layers = s.substr(kRecords + 22);
    // Names are padded with spaces to 8 bytes. The first 16 slots take 128 bytes, one used and 15
    // blank; the other 272 slots stay zero.
    EXPECT_EQ(layers.substr(0, 8), "A       ");
    EXPECT_EQ(layers.substr(8, 120), std::string(120, ' '));
    EXPECT_EQ(layers.substr(128), std::string(2176, '\0'));
    EXPECT_EQ(doc.GetLayerNames().size(), 16u);
}

TEST(JwcWriter, OnlyOutputGroupsAndPolylineSegmentsCount) {
    CDxfFile doc;
    doc.SetJwScale(1);
    for (int group : {0, 1000, 1005, 999, 1004})
        AddTo<CDxfLine>(doc, group);
    AddTo<CDxfPolyline>(doc)->AddVertex(CVector(), ""); // one vertex: no line
    auto* closed = AddTo<CDxfPolyline>(doc);
    closed->SetFlags(1);
    for (int i = 0; i < 3; ++i)
        closed->AddVertex(CVector(i, 1, 0), "");
    const std::string s = Written(doc);
    // The 5 lines are the three sides of the closed polyline and two of the five single lines; the
    // remaining groups are not written.
    EXPECT_EQ(s.substr(200, 4), "5,0,");
}

// The most used height becomes kind 2 and the next one kind 3. The file stores a tenth of the
// height without its fraction: 500 occurs twice and gives 50, 300 gives 30, while 2.5 and 5 both
// give 0.
TEST(JwcWriter, TextKindsFollowTheMostUsedHeights) {
    struct Case {
        std::vector<double> heights;
        std::uint16_t size2, size3;
        double heightOfKind2;
    } cases[] = {
        {{2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 5}, 0, 0, 2.5},
        {{300, 500, 500}, 50, 30, 500},
    };
    for (const Case& c : cases) {
        CDxfFile doc;
        doc.SetJwScale(1);
        for (double h : c.heights) {
            auto* t = AddTo<CDxfText>(doc);
            t->SetHeight(h);
            t->SetText("x");
        }
        const std::string s = Written(doc);
        // The table holds 2-byte words indexed by kind, so kind 2 is at byte 4 and kind 3 at byte
        // 6.
        EXPECT_EQ(WordAt(s, 1753 + 4), c.size2);
        EXPECT_EQ(WordAt(s, 1753 + 6), c.size3);
        EXPECT_EQ(WordAt(s, 1709 + 4), 2);
        EXPECT_EQ(doc.JwTextKindOfHeight(c.heightOfKind2), 2);
        // A height that no text uses falls back to kind 1.
        EXPECT_EQ(doc.JwTextKindOfHeight(12345), 1);
    }
}

TEST(JwcReader, ReadsBackWhatWasWritten) {
    CDxfFile doc;
    doc.SetJwScale(kLineDrawingScale);
    // The origin is added on writing and not taken off on reading: the line's start (100, 200)
    // comes back as (110, 180), and its end x of -300 as -290.
    doc.SetJwOrigin(CVector(10, -20, 0));
    auto* l = AddTo<CDxfLine>(doc);
    l->SetLayer("躯体");
    l->SetLineType("DASHED");
    l->SetStart(CVector(100, 200, 0));
    l->SetEnd(CVector(-300, 400, 0));
    auto* pl = AddTo<CDxfPolyline>(doc);
    pl->SetLayer("寸法線");
    pl->SetFlags(1);
    for (const CVector& v : {CVector(0, 0, 0), CVector(1000, 0, 0), CVector(1000, 500, 0)})
        pl->AddVertex(v, "");
    AddTo<CDxfText>(doc)->SetText(""); // gets no record and so must not be counted either
    auto* t = AddTo<CDxfText>(doc);
    t->SetLayer("その他");
    t->SetText("居間 A");
    t->SetHeight(250);
    t->SetRotation(180);
    t->SetAlignPoint(CVector(500, 500, 0));
    t->SetVAlign(1);
    const std::string bytes = Written(doc);

    CDxfFile back;
    ASSERT_EQ(back.ReadJwcData(bytes), kReadOk);
    ASSERT_EQ(back.GetEntities().GetSize(), 5); // one line, three polyline sides, one text
    // Entities come back by record type, lines before texts: index 0 is the line, 1 to 3 are the
    // polyline's sides and 4 is the text.
    auto* line = dynamic_cast<CDxfLine*>(back.GetEntities().GetAt(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetLayer(), "躯体");
    EXPECT_EQ(line->GetLineType(), "DASHED");
    // The file holds 4-byte floats and the scale is applied twice, so the match is close but not
    // exact.
    EXPECT_NEAR(line->GetStart().GetX(), 110, 1e-3);
    EXPECT_NEAR(line->GetStart().GetY(), 180, 1e-3);
    EXPECT_NEAR(line->GetEnd().GetX(), -290, 1e-3);
    auto* side = dynamic_cast<CDxfLine*>(back.GetEntities().GetAt(3));
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->GetLayer(), "寸法線");
    EXPECT_NEAR(side->GetEnd().GetX(), 10, 1e-3); // the closing side back to the first vertex
    auto* text = dynamic_cast<CDxfText*>(back.GetEntities().GetAt(4));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "居間 A");
    EXPECT_EQ(text->GetLayer(), "その他");
    EXPECT_NEAR(text->GetRotation(), 180, 1e-3);
    // The vertical alignment does not come back as it was set: 1 returns as 8.
    EXPECT_EQ(text->GetVAlign(), 8);
}

// Hand-made file of one arc, one circle and one point, to check what only the reader handles.
std::string ArcsAndPoint() {
    // Writing an empty drawing supplies a valid header and layer table; only the counts and
    // records have to be added.
    CDxfFile empty;
    StringOutputFile f;
    empty.WriteJwc(f);
    std::string s = f.data();
    // The new counts take up exactly the 8 bytes they replace, so later header offsets stay valid.
    s.replace(200, 8, "0,2,0,1,"); // no lines, two arcs, no texts, one point
    std::string records;
    auto put32 = [&](std::uint32_t v) { records.append(reinterpret_cast<const char*>(&v), 4); };
    auto putF = [&](float v) { records.append(reinterpret_cast<const char*>(&v), 4); };
    for (int i = 0; i < 2; ++i) {
        putF(10);
        putF(20);
        putF(5);
        // The flattening is stored in ten-thousandths: 10000 leaves the circle round, 5000 halves
        // one axis.
        records += i == 0 ? std::string("\x10\x27", 2) : std::string("\x88\x13", 2); // 10000, 5000
        // Start, end and tilt angles are degrees in the upper 16 bits, so 90u << 16 is exactly 90
        // degrees. All zeros stand for the full circle.
        put32(i == 0 ? 0 : 0u);
        put32(i == 0 ? 0 : 90u << 16);
        put32(i == 0 ? 0 : 30u << 16);
        records += std::string("\x02\x01\x00\x00\x00\x00", 6);
    }
    putF(1);
    putF(2);
    records += std::string("\x00\x03\x00\x00", 4);
    // The records go between the header and the layer table, in the order of the counts: arcs,
    // then the point.
    s.insert(kRecords, records);
    return s;
}

TEST(JwcReader, CirclesArcsPointsAndScales) {
    CDxfFile doc;
    ASSERT_EQ(doc.ReadJwcData(ArcsAndPoint()), kReadOk);
    ASSERT_EQ(doc.GetEntities().GetSize(), 3);
    // The header's group scale is 100, which makes one file unit about 57.336: the radius of 5
    // becomes about 286.68.
    const double f = 297.0 / 518.0 * 100.0;
    auto* circle = dynamic_cast<CDxfCircle*>(doc.GetEntities().GetAt(0));
    ASSERT_NE(circle, nullptr);
    EXPECT_NEAR(circle->GetRadius(), 5 * f, 1e-6);
    EXPECT_EQ(circle->GetLineType(), "DOT");
    EXPECT_EQ(circle->GetColor(), 4);
    EXPECT_EQ(circle->GetLayer(), "0-0");
    // A full, unflattened circle becomes a plain circle entity with the identity transform;
    // flattening and tilt go into the transform of an arc entity.
    EXPECT_EQ(circle->GetTransform() == CMatrix(), 1);

    auto* arc = dynamic_cast<CDxfArc*>(doc.GetEntities().GetAt(1));
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->GetEndAngle(), 90);
    // Flattened to half and tilted by 30 degrees about its own centre: the centre stays put and
    // the start point (on the x axis of the ellipse) turns by the tilt.
    const CVector c = arc->GetTransform().Apply(arc->GetCenter());
    EXPECT_NEAR(c.GetX(), 10 * f, 1e-6);
    EXPECT_NEAR(c.GetY(), 20 * f, 1e-6);
    // Halving acts across the ellipse's own x axis, so this point keeps its distance of 5 * f from
    // the centre and only turns by 30 degrees.
    const CVector start = arc->GetTransform().Apply(arc->GetCenter().Plus(CVector(5 * f, 0, 0)));
    EXPECT_NEAR(start.GetX(), 10 * f + 5 * f * std::cos(CMath::kPi / 6), 1e-6);
    EXPECT_NEAR(start.GetY(), 20 * f + 5 * f * std::sin(CMath::kPi / 6), 1e-6);

    auto* point = dynamic_cast<CDxfPoint*>(doc.GetEntities().GetAt(2));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetColor(), 11);
    EXPECT_NEAR(point->GetPosition().GetY(), 2 * f, 1e-6);
}

// One line from (1, 2) to (3, 4) at scale 1, written.
std::string OneLineFile() {
    // At scale 1 the file holds the coordinates unchanged, so whatever factor shows up on reading
    // comes from the group scale.
    CDxfFile source;
    source.SetJwScale(1);
    auto* l = AddTo<CDxfLine>(source);
    l->SetStart(CVector(1, 2, 0));
    l->SetEnd(CVector(3, 4, 0));
    return Written(source);
}

TEST(JwcReader, FloatScaleVariant) {
    const std::string s = WithFloatScales(OneLineFile(), 50.0f);
    CDxfFile doc;
    ASSERT_EQ(doc.ReadJwcData(s), kReadOk);
    auto* line = dynamic_cast<CDxfLine*>(doc.GetEntities().GetAt(0));
    ASSERT_NE(line, nullptr);
    // Half the usual group scale gives about 28.668 per unit, so the end at x = 3 reads as about
    // 86.
    const double f = 297.0 / 518.0 * 50.0;
    EXPECT_NEAR(line->GetEnd().GetX(), 3 * f, 1e-4);
    EXPECT_NEAR(line->GetEnd().GetY(), 4 * f, 1e-4);
}

// A group scale that is NaN or infinite makes every record of its layers NaN or infinite: those
// are left out, and the drawing keeps finite extents.
TEST(JwcReader, RecordsScaledPastWhatADoubleHoldsAreLeftOut) {
    const std::string written = OneLineFile();
    // The finite 50 is the control: its line must survive, which shows that the altered layout
    // itself is readable.
    for (float scale : {INFINITY, -INFINITY, NAN, 50.0f}) {
        SCOPED_TRACE(scale);
        CDxfFile doc;
        ASSERT_EQ(doc.ReadJwcData(WithFloatScales(written, scale)), kReadOk);
        EXPECT_EQ(doc.GetEntities().GetSize(), std::isfinite(scale) ? 1 : 0);
    }
}

TEST(JwcReader, RefusesDamagedFilesWholly) {
    CDxfFile source;
    source.SetJwScale(1);
    AddTo<CDxfLine>(source);
    AddTo<CDxfText>(source)->SetText("abc");
    const std::string good = Written(source);
    {
        // The undamaged file has to read first; otherwise the cases below could be refused for
        // some reason other than their damage.
        CDxfFile doc;
        ASSERT_EQ(doc.ReadJwcData(good), kReadOk);
    }
    auto damaged = [&](auto change) {
        std::string s = good;
        change(s);
        return s;
    };
    // The offsets follow from the contents: a 22-byte line record, then a 24-byte text record with
    // its text offset at byte 16, then the text area with abc and its NUL at byte 3.
    const std::string cases[] = {
        damaged([](std::string& s) { s[3] = 'X'; }),                      // signature
        good.substr(0, 799),                                              // shorter than the header
        damaged([](std::string& s) { s.replace(200, 2, "9"); }),          // more lines than bytes
        damaged([](std::string& s) { s.replace(200, 2, "-5"); }),         // negative count
        damaged([](std::string& s) { s.replace(615, 4, "FFFF"); }),       // text area past the end
        damaged([](std::string& s) { s.replace(600, 4, "zzzz"); }),       // unreadable addresses
        damaged([](std::string& s) { s[kRecords + 22 + 16] = '\x40'; }),  // offset outside area
        damaged([](std::string& s) { s[kRecords + 22 + 24 + 3] = 'd'; }), // text loses its NUL
        good.substr(0, good.size() - 300),                                // truncated layer table
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        CDxfFile doc;
        EXPECT_EQ(doc.ReadJwcData(cases[i]), kReadBadFormat) << "case " << i;
        // A refused file must leave no entities behind, even if the damage comes after records
        // that read well.
        EXPECT_EQ(doc.GetEntities().GetSize(), 0) << "case " << i;
    }
    CDxfFile doc;
    // A file that cannot be opened has its own result, apart from bad content.
    EXPECT_EQ(doc.ReadJwc("/nonexistent/file.jwc"), kReadCannotOpen);
}

} // namespace
