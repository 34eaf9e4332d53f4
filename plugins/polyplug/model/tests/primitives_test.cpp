/*
 * Builds walls, doors, floors, dimensions, colours and lights in memory and compares the points,
 * flags and archive bytes they yield with expected ones. The wall tests start from MakeWall,
 * settle the joints with PrepareJoints or JoinWith and then call BuildOutline, which shapes the
 * ends by the joints found so far, so that order matters. The record tests spell out bytes with
 * Raw, Str, ClassTag and PrimitiveRecord and hold them against Load and Store; a shortened record
 * has to end in a CArchiveException. The copy tests move a copy there and back and compare its
 * record with the source's.
 */
#include "fixture.h"
#include "records.h"

#include <classlib/archive.h>

#include <cmath>
#include <numbers>

namespace polyplug::test {
namespace {

using classlib::CArchive;
using classlib::CArchiveException;

// The caller owns the returned wall: the tests keep it in a unique_ptr or hand it to a list with
// Append. With the default thicknesses the wall is 100 wide, 50 on either side of its line.
mdWall* MakeWall(std::vector<mdPoint> pts, double l = 50, double r = 50) {
    auto* w = new mdWall;
    for (const mdPoint& p : pts)
        w->AddVertex(p);
    w->m_thicknessL = l;
    w->m_thicknessR = r;
    w->m_heightMode = 1;
    // The range 0 to 2400 matters to the door test below, where a door placed at 2400 is refused.
    w->m_bottomHeight = 0;
    w->m_topHeight = 2400;
    // The bounds come last, when the vertices, thicknesses and heights that could enter into them
    // are final.
    mdRect b;
    w->CalcBoundRect(b, nullptr);
    w->SetBoundRect(b);
    return w;
}

// The angle runs counterclockwise from +x. Dir(90, 1000) is (0, 1000) up to rounding: the cosine
// leaves a tiny x, so such points suit angle tests better than exact comparison.
mdPoint Dir(double degrees, double length) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {length * std::cos(a), length * std::sin(a)};
}

class WallTest : public ModelTest {};

TEST_F(WallTest, StraightWallOutlineHasFourCorners) {
    // The two thicknesses differ so that swapped sides would show in the corners.
    std::unique_ptr<mdWall> w(MakeWall({{0, 0}, {1000, 0}}, 50, 100));
    w->PrepareJoints();
    w->BuildOutline();
    ASSERT_TRUE(w->GetOutline());
    // The outline runs forward along the left side and back along the right. For a wall towards +x
    // left is +y, so the left side lies at y = 50 and the right at y = -100.
    EXPECT_EQ(w->GetOutline()->Vertices(),
              (std::vector<mdPoint>{{0, 50}, {1000, 50}, {1000, -100}, {0, -100}}));
}

TEST_F(WallTest, EndsJoinOnlyAtClearCorners) {
    // The cases fix the limits from both sides: 10 and 170 degrees still join, 5 and 175 do not.
    struct Case {
        double degrees;
        bool joined;
    } cases[] = {{90, true}, {5, false}, {175, false}, {10, true}, {170, true}, {45, true}};
    for (const Case& c : cases) {
        // B leaves A's last vertex at `degrees` from the direction back along A.
        std::unique_ptr<mdWall> a(MakeWall({{-1000, 0}, {0, 0}}));
        // Back along A is the direction 180 degrees. For 10 degrees B therefore runs to Dir(170,
        // 1000), about (-985, 174), almost folded onto A; for 170 it runs to Dir(10, 1000), almost
        // straight on.
        const mdPoint back = Dir(180.0 - c.degrees, 1000);
        std::unique_ptr<mdWall> b(MakeWall({{0, 0}, {back.x, back.y}}));
        a->PrepareJoints();
        b->PrepareJoints();
        EXPECT_EQ(a->JoinWith(*b), c.joined) << c.degrees;
    }
    std::unique_ptr<mdWall> a(MakeWall({{-1000, 0}, {0, 0}}));
    std::unique_ptr<mdWall> b(MakeWall({{0, 0.001}, {0, 1000}}));
    EXPECT_FALSE(a->JoinWith(*b)); // ends that differ by any amount stay apart
}

TEST_F(WallTest, RightAngleMitresMeetInOnePoint) {
    std::unique_ptr<mdWall> a(MakeWall({{-1000, 0}, {0, 0}}));
    std::unique_ptr<mdWall> b(MakeWall({{0, 0}, {0, 1000}}));
    // One call serves both walls: B is not asked to join A, yet its outline below is mitred too.
    ASSERT_TRUE(a->JoinWith(*b));
    a->BuildOutline();
    b->BuildOutline();
    // In a wall of two vertices the outline indices are 0 left start, 1 left end, 2 right end, 3
    // right start. A's joined end is thus 1 and 2, B's joined start 0 and 3. A's left side is y =
    // 50 and B's, going up, x = -50, which cross at (-50, 50).
    const auto& va = a->GetOutline()->Vertices();
    const auto& vb = b->GetOutline()->Vertices();
    // A's left side ends where B's left side starts (the inner corner), and likewise outside.
    EXPECT_EQ(va[1], mdPoint(-50, 50));
    EXPECT_EQ(vb[0], mdPoint(-50, 50));
    EXPECT_EQ(va[2], mdPoint(50, -50));
    EXPECT_EQ(vb[3], mdPoint(50, -50));
}

TEST_F(WallTest, FirstToFirstSwapsTheNeighbourSides) {
    // A runs from the corner to the left, B from the corner upward; L of one is R seen along
    // the other.
    std::unique_ptr<mdWall> a(MakeWall({{0, 0}, {-1000, 0}}, 30, 70));
    // All four thicknesses differ, so the expected point shows which sides were paired: taking B's
    // left side instead of its right would give x = -20, not 80.
    std::unique_ptr<mdWall> b(MakeWall({{0, 0}, {0, 1000}}, 20, 80));
    ASSERT_TRUE(a->JoinWith(*b));
    a->BuildOutline();
    // A's first left point: the corner of B's reversed segment offset by B's R (80) with A's
    // left offset (30, on the −y side for a leftward wall).
    EXPECT_EQ(a->GetOutline()->Vertices()[0], mdPoint(80, -30));
}

TEST_F(WallTest, ClosedRectangleJoinsItselfIntoTenVertices) {
    // The last vertex repeats the first, which is what lets the wall join itself. Five vertices
    // give five left points followed by five right points.
    std::unique_ptr<mdWall> w(
        MakeWall({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}, 50, 50));
    EXPECT_TRUE(w->PrepareJoints());
    EXPECT_TRUE(w->IsJoinedAtBothEnds());
    w->BuildOutline();
    const auto& v = w->GetOutline()->Vertices();
    ASSERT_EQ(v.size(), 10u);
    EXPECT_EQ(v[0], mdPoint(50, 50));
    EXPECT_EQ(v[4], mdPoint(50, 50));
    // The path is counterclockwise, so left is inside. At (1000, 0) the left sides y = 50 and x =
    // 950 meet.
    EXPECT_EQ(v[1], mdPoint(950, 50));
    // The right side starts at index 5 from the last vertex and runs backwards, so this is the
    // outer corner at (0, 0).
    EXPECT_EQ(v[5], mdPoint(-50, -50));
}

TEST_F(WallTest, DoorLiesOnWallWithinAHundred) {
    std::unique_ptr<mdWall> w(MakeWall({{0, 0}, {4000, 0}}));
    // The distance counts from the wall's line, not its face: the face is at 50, yet a door at 100
    // is on the wall and one at 100.5 is not. An angle of 180 counts as parallel, and 350 passes
    // as 10 degrees off, while 20 is too much. The width case differs from the first one in its
    // width alone, and 100 is too narrow.
    struct Case {
        double y, angle, width;
        bool on;
    } cases[] = {{100, 0, 800, true},   {100.5, 0, 800, false}, {0, 20, 800, false},
                 {100, 180, 800, true}, {100, 0, 100, false},   {-100, 350, 800, true}};
    for (const Case& c : cases) {
        mdDoor d;
        d.m_position = {2000, c.y};
        d.m_angle = c.angle;
        d.m_width = c.width;
        d.m_height = 2000;
        EXPECT_EQ(w->TestDoorOnWall(d), c.on) << c.y << " " << c.angle << " " << c.width;
        // A successful test also changes the door: it is expected to carry the wall's left
        // thickness afterwards.
        if (c.on) {
            EXPECT_EQ(d.m_thicknessL, 50);
        }
    }
    // Position and width would pass here, so the refusal comes from the height.
    mdDoor high;
    high.m_position = {2000, 0};
    high.m_width = 800;
    high.m_height = 100;
    high.m_placementHeight = 2400; // equals the top
    EXPECT_FALSE(w->TestDoorOnWall(high));
    // The door sits exactly on the slanted line. It is refused until its angle is 45, so the angle
    // is compared with the wall's direction and not with the x axis.
    std::unique_ptr<mdWall> slanted(MakeWall({{0, 0}, {4000, 4000}}));
    mdDoor d;
    d.m_position = {2000, 2000};
    d.m_width = 800;
    d.m_height = 2000;
    EXPECT_FALSE(slanted->TestDoorOnWall(d));
    d.m_angle = 45;
    EXPECT_TRUE(slanted->TestDoorOnWall(d));
}

TEST_F(WallTest, ReadDrawingRebuildsJointsAndDoorFlags) {
    mdPrimitiveList source;
    // Append gets bare pointers that nothing else here frees, so the list has to own them.
    source.Append(MakeWall({{-1000, 0}, {0, 0}}));
    source.Append(MakeWall({{0, 0}, {0, 1000}}));
    auto* on = new mdDoor;
    on->m_position = {-500, 100};
    on->m_width = 800;
    on->m_height = 2000;
    auto* off = new mdDoor;
    off->m_position = {-500, 100.5};
    off->m_width = 800;
    off->m_height = 2000;
    // This contradicts the position, half a unit too far out. The 0 expected at the end shows that
    // a stale 1 does not survive writing, reading and rebuilding.
    off->m_onWall = 1;
    source.Append(on);
    source.Append(off);
    CArchive out;
    out.WriteObject(&source);
    const std::string bytes = out.TakeData();
    CArchive in(bytes);
    std::unique_ptr<mdPrimitiveList> read(mdPrimitiveList::ReadPrimitiveList(in));
    // Joints and door flags depend on other primitives, so they are worked out once the whole list
    // has been read.
    read->RebuildWallJoints();
    // The unchecked casts by index below rely on ForEach visiting the primitives in the order they
    // were appended.
    std::vector<mdPrimitive*> all;
    read->ForEach([&](mdPrimitive& p) { all.push_back(&p); });
    ASSERT_EQ(all.size(), 4u);
    auto* a = static_cast<mdWall*>(all[0]);
    ASSERT_TRUE(a->GetOutline());
    EXPECT_EQ(a->GetOutline()->Vertices()[1], mdPoint(-50, 50)); // mitred, not square
    EXPECT_EQ(static_cast<mdDoor*>(all[2])->m_onWall, 1);
    EXPECT_EQ(static_cast<mdDoor*>(all[3])->m_onWall, 0);
}

TEST(RecordTest, FloorRecordsOfBothSchemas) {
    mdFloor f;
    f.AddVertex(0, 0);
    f.m_name1 = "A";
    f.m_name2 = "B";
    f.m_floorHeight = 10;
    f.m_slabThickness = 150;
    f.m_color1 = 2;
    f.m_color2 = 3;
    // The braces make a string of these byte values; parentheses, as in std::string(1, 0), would
    // mean one zero character. The pair {1, 0} is the vertex count, low byte first, followed by
    // the x and y of that single vertex.
    const std::string polygon = PrimitiveRecord(0, 0, 0, 0, 0, 0) + std::string{0, 0} +
                                Raw<std::uint32_t>(0) + std::string{1, 0} + Raw(0.0) + Raw(0.0) +
                                std::string{0, 0} + Raw<std::uint32_t>(0);
    // These fields are common to both schemas. Schema 2 adds the second name behind them, so a
    // schema 1 record simply stops earlier and leaves m_name2 empty.
    const std::string fields =
        Str("A") + Raw(10.0) + Raw(150.0) + Raw<std::int32_t>(2) + Raw<std::int32_t>(3);
    EXPECT_EQ(Store(&f), ClassTag("mdFloor", 2) + polygon + fields + Str("B"));
    auto old = Load<mdFloor>(ClassTag("mdFloor", 1) + polygon + fields);
    EXPECT_EQ(old->m_name1, "A");
    EXPECT_EQ(old->m_name2, "");
    EXPECT_EQ(old->m_color2, 3);
    // A later schema reads as schema 2, and is written back as 2.
    for (std::uint16_t schema : {3, 0x7FFF}) {
        auto later = Load<mdFloor>(ClassTag("mdFloor", schema) + polygon + fields + Str("B"));
        EXPECT_EQ(later->m_name2, "B") << schema;
        EXPECT_EQ(Store(later.get()), ClassTag("mdFloor", 2) + polygon + fields + Str("B"));
    }
    const std::string full = ClassTag("mdFloor", 2) + polygon + fields + Str("B");
    // This includes the cut right before the second name. What remains would be a complete schema
    // 1 record, but the tag says 2, so the missing name is an error and not a default.
    for (std::size_t cut = 0; cut < full.size(); ++cut)
        EXPECT_THROW(Load<mdFloor>(full.substr(0, cut)), CArchiveException) << cut;
}

TEST(RecordTest, WallPillarCeilingDoorRecordsReadBackByteForByte) {
    // A count of 2 is followed by the points (0, 0) and (10, 0), which agree with the bounds given
    // to PrimitiveRecord.
    const std::string polyline = PrimitiveRecord(1, 0, 0, 0, 10, 0) + std::string{0, 1} +
                                 Raw<std::uint32_t>(0xFF) + std::string{2, 0} + Raw(0.0) +
                                 Raw(0.0) + Raw(10.0) + Raw(0.0);
    const std::string hatch = std::string{1, 0} + Raw<std::uint32_t>(0x00FF00);
    const std::string records[] = {
        ClassTag("mdWall", 1) + polyline + Raw<std::int32_t>(1) + Raw(0.0) + Raw(2400.0) +
            Raw(60.0) + Raw(40.0) + Raw<std::int32_t>(4) + Raw<std::int32_t>(5),
        ClassTag("mdPillar", 1) + polyline + hatch + Raw<std::int32_t>(0) + Raw(1.0) + Raw(2.0) +
            Raw<std::int32_t>(7),
        ClassTag("mdCeiling", 1) + polyline + hatch + Str("C") + Raw<std::int32_t>(1) +
            Raw(2400.0) + Raw(30.0) + Raw<std::int32_t>(1) + Raw<std::int32_t>(1),
        ClassTag("mdDoor", 1) + PrimitiveRecord(2, 0, 1, 2, 3, 4) + Raw<std::int32_t>(9) +
            Raw(5.0) + Raw(6.0) + Raw(0.0) + Raw(30.0) + Raw<std::int32_t>(1) + Raw(800.0) +
            Raw(1.0) + Raw(2000.0),
    };
    for (const std::string& rec : records) {
        CArchive in(rec);
        std::unique_ptr<mdPrimitive> p(mdPrimitive::ReadPrimitive(in));
        ASSERT_TRUE(p);
        // Without this check a reader that stops early, leaving bytes for the next object to trip
        // over, could go unnoticed.
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(Store(p.get()), rec) << p->GetRuntimeClass()->m_lpszClassName;
        // The cuts start with an empty record and go up in steps of three bytes, a sample of the
        // possible lengths.
        for (std::size_t cut = 0; cut < rec.size(); cut += 3)
            EXPECT_THROW(Load<mdPrimitive>(rec.substr(0, cut)), CArchiveException);
    }
}

// Walls, ceilings and texts, as pasted from the other program or read from its documents: the
// record has no version condition, so any schema reads the same fields and is written back as 1.
TEST(RecordTest, WallCeilingAndTextRecordsOfAnySchemaReadTheSameFields) {
    const std::string polyline = PrimitiveRecord(1, 0, 0, 0, 10, 0) + std::string{0, 1} +
                                 Raw<std::uint32_t>(0xFF) + std::string{2, 0} + Raw(0.0) +
                                 Raw(0.0) + Raw(10.0) + Raw(0.0);
    const std::string hatch = std::string{1, 0} + Raw<std::uint32_t>(0x00FF00);
    // The body is kept without its class tag so that the same bytes can follow any schema number.
    struct Case {
        const char* name;
        std::string body;
    } cases[] = {
        {"mdWall", polyline + Raw<std::int32_t>(1) + Raw(0.0) + Raw(2400.0) + Raw(60.0) +
                       Raw(40.0) + Raw<std::int32_t>(4) + Raw<std::int32_t>(5)},
        {"mdCeiling", polyline + hatch + Str("C") + Raw<std::int32_t>(1) + Raw(2400.0) +
                          Raw(30.0) + Raw<std::int32_t>(1) + Raw<std::int32_t>(2)},
        {"mdString", PrimitiveRecord(1, 0, -50, -10, 50, 10) + Raw(100.0) + Raw(20.0) + Raw(0.0) +
                         std::string{0, 0x11} + Raw<std::uint32_t>(0xFF) + Raw(0.0) + Raw(0.0) +
                         Str("Gothic") + Str("TEXT")},
    };
    for (const Case& c : cases) {
        for (std::uint16_t schema : {1, 2, 0x7FFF}) {
            const std::string rec = ClassTag(c.name, schema) + c.body;
            CArchive in(rec);
            std::unique_ptr<mdPrimitive> p(mdPrimitive::ReadPrimitive(in));
            ASSERT_TRUE(p) << c.name << " " << schema;
            EXPECT_TRUE(in.AtEnd()) << c.name << " " << schema;
            EXPECT_EQ(Store(p.get()), ClassTag(c.name, 1) + c.body) << c.name << " " << schema;
        }
    }
    // Comparing bytes cannot reveal two fields swapped in both reading and writing, so two values
    // are also checked by name. The wall has to stay the first entry of cases for this.
    auto wall = Load<mdWall>(ClassTag("mdWall", 3) + cases[0].body);
    EXPECT_EQ(wall->m_topHeight, 2400.0);
    EXPECT_EQ(wall->m_outerColor, 5);
}

// A pillar's record has no version condition: whatever schema it carries, the same four fields
// follow the polygon's record, and it is written back as schema 1.
TEST(RecordTest, PillarRecordsOfAnySchemaReadTheSameFields) {
    const std::string polyline = PrimitiveRecord(1, 0, 0, 0, 10, 0) + std::string{0, 1} +
                                 Raw<std::uint32_t>(0xFF) + std::string{2, 0} + Raw(0.0) +
                                 Raw(0.0) + Raw(10.0) + Raw(0.0);
    const std::string hatch = std::string{1, 0} + Raw<std::uint32_t>(0x00FF00);
    const std::string fields =
        Raw<std::int32_t>(1) + Raw(150.0) + Raw(2400.0) + Raw<std::int32_t>(7);
    for (std::uint16_t schema : {1, 2, 5, 0x7FFF}) {
        const std::string rec = ClassTag("mdPillar", schema) + polyline + hatch + fields;
        CArchive in(rec);
        std::unique_ptr<mdPrimitive> p(mdPrimitive::ReadPrimitive(in));
        // The cast gives null both when nothing was read and when another class was, so the
        // assertion below covers the two together.
        auto* pillar = dynamic_cast<mdPillar*>(p.get());
        ASSERT_TRUE(pillar) << schema;
        EXPECT_TRUE(in.AtEnd()) << schema;
        EXPECT_EQ(pillar->m_heightMode, 1) << schema;
        EXPECT_EQ(pillar->m_bottomHeight, 150.0) << schema;
        EXPECT_EQ(pillar->m_topHeight, 2400.0) << schema;
        EXPECT_EQ(pillar->m_color, 7) << schema;
        EXPECT_EQ(Store(pillar), ClassTag("mdPillar", 1) + polyline + hatch + fields) << schema;
        // The cuts begin right behind the polygon's record, with none of the four fields present,
        // and end one byte short. None of them may be filled in by default.
        for (std::size_t cut = rec.size() - fields.size(); cut < rec.size(); ++cut)
            EXPECT_THROW(Load<mdPrimitive>(rec.substr(0, cut)), CArchiveException) << cut;
    }
}

// The empty dimension that loading creates holds nothing of its own until its record is read;
// the three distances of a new dimension are those the input tool lays out with.
TEST(RecordTest, AnEmptyDimensionStartsAtZeroAndANewOneAtTheLayoutDistances) {
    const classlib::CRuntimeClass* cls = classlib::CRuntimeClass::FromName("mdDimension");
    ASSERT_NE(cls, nullptr);
    // obj owns the dimension and empty merely points into it, so obj has to outlive the checks.
    std::unique_ptr<classlib::CObject> obj(cls->CreateObject());
    auto* empty = dynamic_cast<mdDimension*>(obj.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->m_extensionOvershoot, 0.0);
    EXPECT_EQ(empty->m_extensionGap, 0.0);
    EXPECT_EQ(empty->m_textOffset, 0.0);
    EXPECT_EQ(empty->m_fixedText, 0);
    mdDimension made(mdDimension::kHorizontal, 0, 0, 0, 250, 0, 0, "F", 1, 0);
    EXPECT_EQ(made.m_extensionOvershoot, 2.5);
    EXPECT_EQ(made.m_extensionGap, 2.5);
    EXPECT_EQ(made.m_textOffset, 0.5);
}

TEST(RecordTest, DimensionVersionsFillTheirDefaults) {
    mdDimension d(0, 0, 1, 0, 250, 0, 0, "ＭＳ ゴシック", 1, 0);
    d.m_points[1] = {1000, 0};
    d.m_points[2] = {500, 300};
    d.Recalculate();
    auto copy = Load<mdDimension>(Store(&d));
    EXPECT_EQ(Store(copy.get()), Store(&d));
    // A version-1 record: no fixed-text flag, no distances.
    std::string v1 = ClassTag("mdDimension", 3) + PrimitiveRecord(1, 0, 0, 0, 0, 0) +
                     Raw<std::int32_t>(1) + std::string{2, 0, 1, 0} + Raw(1.0) + Raw(2.0) +
                     Raw(3.0) + Raw<std::uint32_t>(0) + Raw<std::uint32_t>(0) + Str("12") +
                     Str("") + Raw<std::int32_t>(12);
    // The 24 numbers are the x and y of 12 points: point i gets (2i, 2i + 1), so point 11 is (22,
    // 23). A wrong count or order would show there.
    for (int i = 0; i < 24; ++i)
        v1 += Raw(double(i));
    auto old = Load<mdDimension>(v1);
    // Values absent from the record take the layout distances 2.5 and 0.5, not the zeros of a
    // dimension created empty.
    EXPECT_EQ(old->m_fixedText, 0);
    EXPECT_EQ(old->m_extensionOvershoot, 2.5);
    EXPECT_EQ(old->m_textOffset, 0.5);
    EXPECT_EQ(old->m_text, "12");
    EXPECT_EQ(old->m_points[11], mdPoint(22, 23));
}

TEST(DimensionLayoutTest, HorizontalVerticalAligned) {
    mdDimension h(0, 0, 1, 0, 250, 0, 0, "", 1, 0);
    h.m_points[1] = {1000, 0};
    h.m_points[2] = {500, 300};
    h.Recalculate();
    // These are points 2 to 11. The line lies at y = 300; the extension lines end 250 beyond it,
    // at 550, and start 250 from the measured points, at 250. The text point is 50 above the
    // middle, at (500, 350).
    const mdPoint expected[] = {{1000, 300}, {0, 550},   {0, 250},    {1000, 550}, {1000, 250},
                                {0, 300},    {500, 300}, {1000, 300}, {500, 300},  {500, 350}};
    for (int i = 2; i < 12; ++i)
        EXPECT_EQ(h.m_points[i], expected[i - 2]) << i;
    EXPECT_EQ(h.m_text, "1,000");
    // Recalculate has moved point 2 to (1000, 300), so both coordinates are set again. With the
    // line below, the overshoot turns over, -300 - 250 = -550, but the text stays above the line,
    // -300 + 50 = -250.
    h.m_points[2] = {500, -300};
    h.Recalculate();
    EXPECT_EQ(h.m_points[3], mdPoint(0, -550));
    EXPECT_EQ(h.m_points[11], mdPoint(500, -250));

    mdDimension v(1, 0, 1, 0, 250, 0, 0, "", 1, 0);
    v.m_points[0] = {100, 100};
    v.m_points[1] = {100, 1100};
    v.m_points[2] = {-400, 500};
    v.Recalculate();
    EXPECT_EQ(v.m_points[7], mdPoint(-400, 100));
    // The text reads at 90 degrees, so its upward side is -x: -400 - 50 = -450, halfway between y
    // = 100 and 1100.
    EXPECT_EQ(v.m_points[11], mdPoint(-450, 600));
    EXPECT_EQ(v.m_points[3], mdPoint(-650, 100));
    EXPECT_EQ(v.m_points[4], mdPoint(-150, 100));
    EXPECT_EQ(v.m_textAngle, 90);

    mdDimension a(2, 0, 1, 0, 250, 0, 0, "", 1, 0);
    a.m_points[1] = {1000, 500};
    a.m_points[2] = {200, 800};
    a.Recalculate();
    // The slope is 500 / 1000, whose angle is 26.565 degrees. Point 2 lies about 626.1 from the
    // measured line, and shifting both ends by that along the normal gives (-280, 560) and (720,
    // 1060). Their middle (220, 810), moved 50 further, is (197.64, 854.72). The length 1118.03 is
    // shown as 1,118.
    EXPECT_NEAR(a.m_textAngle, 26.565, 1e-3);
    EXPECT_NEAR(a.m_points[7].x, -280, 1e-9);
    EXPECT_NEAR(a.m_points[9].y, 1060, 1e-9);
    EXPECT_NEAR(a.m_points[11].x, 197.64, 0.01);
    EXPECT_NEAR(a.m_points[11].y, 854.72, 0.01);
    EXPECT_EQ(a.m_text, "1,118");

    for (const auto& [length, text] :
         {std::pair{999.4, "999"}, std::pair{1000.0, "1,000"}, std::pair{1234567.0, "1,234,567"}}) {
        mdDimension d(0, 0, 1, 0, 250, 0, 0, "", 1, 0);
        d.m_points[1] = {length, 0};
        d.Recalculate();
        EXPECT_EQ(d.m_text, text);
    }
}

TEST(ColorListTest, DefaultEntryAndLookups) {
    mdColorArray list;
    list.ResetToDefault();
    ASSERT_EQ(list.GetSize(), 1);
    const mdColor& e = list.GetAt(0);
    EXPECT_EQ(e.m_name, "デフォルト色");
    EXPECT_EQ(e.GetRGB(), 0xCCCCCCu);
    EXPECT_FLOAT_EQ(e.m_material.values[0], 0.5f);
    EXPECT_FLOAT_EQ(e.m_material.values[3], 0.8f);
    EXPECT_FLOAT_EQ(e.m_material.values[13], 1.5f);
    EXPECT_EQ(list.m_resetMarker, 1);
    for (std::uint32_t c : {0x000000u, 0x000040u, 0x123456u, 0xFFFFFFu, 0x808080u}) {
        mdColor x;
        x.SetRGB(c);
        EXPECT_EQ(x.GetRGB(), c);
    }
    // The low byte, 0x40, ends up in values[3] as 64 / 255. values[0] is 0.5 here as for the much
    // lighter default colour, while the empty second channel leaves values[1] at 0.
    ColorMaterial dark;
    SetMaterialFromRGB(0x000040, dark);
    EXPECT_FLOAT_EQ(dark.values[0], 0.5f);
    EXPECT_FLOAT_EQ(dark.values[1], 0.0f);
    EXPECT_FLOAT_EQ(dark.values[3], 64.0f / 255.0f);
    const int tex = list.AddBitmap("ot010\\a.bmp", "a");
    // Texture names are compared with case, and -1 means not found, since 0 is a valid index.
    EXPECT_EQ(list.FindTexture("ot010\\a.bmp"), tex);
    EXPECT_EQ(list.FindTexture("OT010\\a.bmp"), -1);
    EXPECT_EQ(list.FindMaterial(e.m_material), 0);
    EXPECT_THROW(list.GetAt(5), CInvalidArgException);
    mdColorArray copy;
    // Assignment has to copy the entries themselves: renaming one in the copy must leave the
    // list's entry alone.
    copy = list;
    copy.GetAt(0).m_name = "x";
    EXPECT_EQ(list.GetAt(0).m_name, "デフォルト色");
    // An assignment that cleared its target before copying would lose both entries here.
    copy = copy;
    EXPECT_EQ(copy.GetSize(), 2);
}

TEST(ColorListTest, TextureNamesMigrate) {
    // The number is the version the name comes from. At 8 the name is replaced and gets the
    // extension, at 9 it gets the extension alone, and at 17 it stays as it is. The list migration
    // below shows that 16 still adds the extension.
    EXPECT_EQ(mdColorArray::ConvertTextureName("OT010\\ｶｰﾍﾟｯﾄ3", 8), "ot010\\ﾌﾛｱ22.ktb");
    EXPECT_EQ(mdColorArray::ConvertTextureName("OT010\\ｶｰﾍﾟｯﾄ3", 9), "OT010\\ｶｰﾍﾟｯﾄ3.ktb");
    EXPECT_EQ(mdColorArray::ConvertTextureName("OT010\\ｶｰﾍﾟｯﾄ3", 17), "OT010\\ｶｰﾍﾟｯﾄ3");
    mdColorArray list;
    list.AddTextureFile("", "t");
    list.MigrateTextureNames(16);
    EXPECT_EQ(list.GetAt(0).m_textureFile, ".ktb");
}

TEST(LightsTest, DefaultsAndArrays) {
    md3DLightArray lights;
    lights.ResetToDefault();
    ASSERT_EQ(lights.GetSize(), 2);
    EXPECT_EQ(lights.GetAt(0).m_name, "主光源");
    EXPECT_NEAR(lights.GetAt(0).m_toLight[0], 0.635543, 1e-6);
    EXPECT_NEAR(lights.GetAt(0).m_toLight[1], 0.309975, 1e-6);
    EXPECT_NEAR(lights.GetAt(1).m_toLight[0], -0.405580, 1e-6);
    EXPECT_NEAR(lights.GetAt(1).m_color1[0], 0.235294, 1e-6);
    md3DLight aux;
    aux.SetDefaults(2);
    EXPECT_EQ(aux.m_name, "補助光源");
    EXPECT_NEAR(aux.m_toLight[1], -0.309975, 1e-6);
    EXPECT_EQ(aux.m_fromLight[2], -aux.m_toLight[2]);
    auto back = Load<md3DLightArray>(Store(&lights));
    EXPECT_EQ(Store(back.get()), Store(&lights));
    md3DViewPointArray empty;
    EXPECT_EQ(Store(&empty), ClassTag("md3DViewPointArray", 1) + Raw<std::int32_t>(0));
    // The count promises 1000 entries but no data follows, so loading has to fail instead of
    // returning an array of blanks.
    EXPECT_THROW(
        Load<md3DViewPointArray>(ClassTag("md3DViewPointArray", 1) + Raw<std::int32_t>(1000)),
        CArchiveException);
}

} // namespace
} // namespace polyplug::test

namespace polyplug::test {
namespace {

class CopyTest : public ModelTest {};

// Every copying entry of every building primitive gives the same class with its own fields,
// unselected, moved and with bounds that follow the move; the source stays as it was.
TEST_F(CopyTest, CopiesKeepTheirClassFieldsAndFollowTheirBounds) {
    auto square = [](mdPolygon& p) {
        for (const mdPoint& v : {mdPoint(0, 0), mdPoint(100, 0), mdPoint(100, 100)})
            p.AddVertex(v);
    };
    mdFloor floor;
    square(floor);
    floor.m_name2 = "和室";
    floor.m_color2 = 3;
    mdCeiling ceiling;
    square(ceiling);
    ceiling.m_name = "天井";
    mdPillar pillar;
    square(pillar);
    pillar.m_color = 4;
    // The joints and outline are built so that there is something for the copy at the end of the
    // test to leave behind.
    std::unique_ptr<mdWall> wall(MakeWall({{0, 0}, {100, 0}}, 10, 20));
    wall->PrepareJoints();
    wall->BuildOutline();
    mdDoor door;
    door.m_position = {50, 0};
    door.m_width = 80;
    door.m_placementHeight = 30;
    mdString text(20, 0, 0, 0x00, 0, {0, 0}, "字", "", 1, 0);
    mdDimension dim(0, 0, 1, 0, 250, 0, 0, "", 1, 0);
    dim.m_points[1] = {100, 0};
    dim.m_points[2] = {50, -50};
    dim.Recalculate();
    mdPrimitive* all[] = {&floor, &ceiling, &pillar, wall.get(), &door, &text, &dim};
    for (mdPrimitive* p : all) {
        mdRect r;
        p->CalcBoundRect(r, nullptr);
        p->SetBoundRect(r);
        p->Select();
        // Taken after Select, yet the unselected copies must match it later, so the selection
        // cannot be part of the record.
        const std::string before = Store(p);
        const mdRect bounds = p->StoredBounds();
        const char* name = p->GetRuntimeClass()->m_lpszClassName;
        const mdTransform2D shift = mdTransform2D().GetTranslated(1000, 0);
        // Four ways to ask for the same shift of (1000, 0). CopyAlignLeft takes the new left edge
        // rather than a distance, hence bounds.left + 1000.
        std::unique_ptr<mdPrimitive> copies[] = {
            std::unique_ptr<mdPrimitive>(p->CopyOffset(1000, 0)),
            std::unique_ptr<mdPrimitive>(p->CopyMoveBy({0, 0}, {1000, 0})),
            std::unique_ptr<mdPrimitive>(p->CopyTransform(shift)),
            std::unique_ptr<mdPrimitive>(p->CopyAlignLeft(bounds.left + 1000)),
        };
        for (const auto& c : copies) {
            ASSERT_TRUE(c) << name;
            EXPECT_EQ(c->GetRuntimeClass(), p->GetRuntimeClass()) << name;
            EXPECT_FALSE(c->IsSelected()) << name;
            if (p == &door) {
                // A door has no extent of its own: after a transform its bounds are zero.
                EXPECT_EQ(static_cast<mdDoor*>(c.get())->m_position, mdPoint(1050, 0));
                EXPECT_EQ(c->StoredBounds(), mdRect()) << name;
            } else {
                EXPECT_NEAR(c->StoredBounds().left, bounds.left + 1000, 1e-9) << name;
                EXPECT_NEAR(c->StoredBounds().top, bounds.top, 1e-9) << name;
            }
            // Moved back, the copy's record is the source's, field for field.
            std::unique_ptr<mdPrimitive> back(c->CopyOffset(-1000, 0));
            // The record carries the bounds, and a moved door's are zero, so the source's are put
            // back before the bytes are compared.
            if (p == &door)
                back->SetBoundRect(bounds);
            EXPECT_EQ(Store(back.get()), before) << name;
        }
        std::unique_ptr<mdPrimitive> layered(p->CopyToLayer(7));
        EXPECT_EQ(layered->GetLayer(), 7) << name;
        EXPECT_EQ(Store(p), before) << name;
    }
    // A copied wall starts without its joints and outline.
    std::unique_ptr<mdPrimitive> w(wall->CopyOffset(5, 5));
    EXPECT_EQ(static_cast<mdWall*>(w.get())->GetOutline(), nullptr);
}

} // namespace
} // namespace polyplug::test
