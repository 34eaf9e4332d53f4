/*
 * Exercises building parts, doors, symbols, rasters, text and display settings, both in how they
 * behave and in the bytes they are stored as. Record tests either write the expected bytes by hand
 * or store an object, load it and store it again, which shows up fields that are dropped or
 * reordered. Tests on the document place primitives through a fixture, change them through the
 * list or the master array, and then look at what is alive. Angles held by parts and doors are in
 * degrees, while the rotation calls take radians.
 */
#include "fixture.h"
#include "records.h"

#include <classlib/archive.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <numbers>
#include <random>

namespace polyplug::test {
namespace {

using classlib::CArchive;
using classlib::CArchiveException;

// Starts each test with one master in the document, at index 0, with a 100 by 50 frame and a
// height of 700. The expected scales, corners and centre (50, 25) in the tests rest on these
// numbers.
class PartTest : public ModelTest {
protected:
    PartTest() {
        auto* m = new mdPartMaster;
        m->m_frame = mdRect(0, 0, 100, 50);
        m->m_height = 700;
        m->m_productName[0] = "机";
        m->m_productName[1] = "机(反転)";
        m->m_drawing.push_back(
            new mdPolygon(0, 1, 0, 1, 0, 0x00FF00, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, 0, 0));
        doc.m_partMasters.Add(m);
    }
    // Places a part of master 0 on layer 1, with the angle in degrees. The pointer is for
    // inspection; callers do not delete it.
    mdPart* Place(double x, double y, double angle) {
        auto* p = new mdPart;
        p->m_position = {x, y};
        p->m_angle = angle;
        p->SetMaster(doc.m_partMasters.GetAt(0));
        p->SetLayer(1);
        Finish(p);
        return p;
    }
};

// Builds a schema 1 record by hand and checks that fields it lacks get their defaults and that the
// texts land in the right slots.
TEST_F(PartTest, OldRecordsFillDefaults) {
    std::string rec = ClassTag("mdPart", 1) + PrimitiveRecord(1, 0, 0, 0, 0, 0) +
                      Raw<std::int32_t>(0) + Raw(10.0) + Raw(20.0) + Raw(90.0) + Raw(0.0) +
                      Raw<std::int32_t>(0);
    for (int i = 0; i < 11; ++i) // no title in schema 1
        rec += Str(std::string(1, char('a' + i)));
    rec += Raw(120.0) + Raw(25800.0) + Raw(1.0) + Raw(1.0);
    auto p = Load<mdPart>(rec);
    ASSERT_TRUE(p);
    // The old record has eleven texts and no title, so slot 2 stays empty and later texts move up
    // one: "c", third in the record, is read into slot 3.
    EXPECT_EQ(p->m_texts[2], "");
    EXPECT_EQ(p->m_texts[3], "c");
    EXPECT_EQ(p->m_planColor, -1);
    EXPECT_EQ(p->m_heightScale, 1.0);
    EXPECT_EQ(p->m_autoPlacementHeight, 1);
    // Loading an old part gives 315.0, whereas a newly built mdAttrDisp starts at 3.15.
    EXPECT_EQ(p->m_attrDisp.m_size, 315.0);
    // Numbers 13 and 14 are formatted from the two values 120.0 and 25800.0, one with a decimal
    // and a unit, the other whole. Numbers 0 and 15 yield an empty string rather than an error.
    EXPECT_EQ(p->GetAttributeText(13), "120.0Ｗ");
    EXPECT_EQ(p->GetAttributeText(14), "25800円");
    EXPECT_EQ(p->GetAttributeText(0), "");
    EXPECT_EQ(p->GetAttributeText(15), "");
    // Exact quarter turns.
    const mdTransform2D& t = p->GetPlacement();
    // The comparison is exact on purpose: a plain cosine of 90 degrees in doubles leaves about
    // 6e-17 instead of 0, so quarter turns cannot go through it unadjusted.
    EXPECT_EQ(t.m11, 0.0);
    EXPECT_EQ(t.m12, 1.0);
    // A current record reads back byte for byte; a newer schema is refused.
    const std::string now = Store(p.get());
    EXPECT_EQ(Store(Load<mdPart>(now).get()), now);
    std::string newer = now;
    newer[4] = 7;
    EXPECT_THROW(Load<mdPart>(newer), CArchiveException);
}

TEST_F(PartTest, HandlesHitsAndSnaps) {
    mdPart* p = Place(0, 0, 0);
    p->Select();
    app.m_handleSize = 3;
    // The third argument is world units per device unit. With a handle size of 3, a frame 12
    // device units wide offers handles, and one 11 wide does not.
    mdViewport vp(0, 0, 100.0 / 12); // the 100-wide frame is 12 units: handles
    int index = -1;
    // The hit point is in device units, hence WorldToDevice. The return value is the part that was
    // hit, and index receives the corner, 3 for (100, 50).
    EXPECT_EQ(p->HitTestHandle(vp, nullptr, vp.WorldToDevice({100, 50}), index), p);
    EXPECT_EQ(index, 3);
    mdViewport small(0, 0, 100.0 / 11);
    EXPECT_EQ(p->HitTestHandle(small, nullptr, small.WorldToDevice({100, 50}), index), nullptr);
    // The tolerance argument of 100 is not the reach in world units: 9 outside the frame hits and
    // 11 misses.
    EXPECT_TRUE(p->HitTest({-9, 25}, 100));
    EXPECT_FALSE(p->HitTest({-11, 25}, 100));
    // Lying within the frame is not enough for a rectangle to count; the second one, which
    // surrounds the centre (50, 25), does.
    EXPECT_FALSE(p->IntersectsRect(mdRect(10, 10, 20, 20)));
    EXPECT_TRUE(p->IntersectsRect(mdRect(40, 20, 60, 30)));
    mdPoint q(5, 5);
    // The point is both input and output: it is moved onto the corner near it, (0, 0) here and
    // (100, 50) below.
    EXPECT_TRUE(p->SnapToReferencePoint(q));
    EXPECT_EQ(q, mdPoint(0, 0));
    q = {90, 45};
    p->SnapToReferencePoint(q);
    EXPECT_EQ(q, mdPoint(100, 50));
}

TEST_F(PartTest, TransformsTurnsAndChanges) {
    mdPart* p = Place(0, 0, 30);
    // Mirroring negates the angle and toggles m_mirrored, so doing it twice must restore the part.
    // The position changes as well, although (0, 0) lies on the axis, which is why it is saved and
    // compared afterwards.
    p->MirrorX(0.0);
    EXPECT_NEAR(p->m_angle, -30, 1e-9);
    EXPECT_EQ(p->m_mirrored, 1);
    const mdPoint after = p->m_position;
    p->MirrorX(0.0);
    EXPECT_NEAR(p->m_angle, 30, 1e-9);
    EXPECT_EQ(p->m_mirrored, 0);
    EXPECT_NEAR(p->m_position.x, 0, 1e-9);
    EXPECT_NE(after, p->m_position);
    mdPart* q = Place(0, 0, 170);
    // Mirroring through a point is a half turn: 170 + 180 = 350, which is kept as -10.
    q->MirrorPoint();
    EXPECT_NEAR(q->m_angle, -10, 1e-9);
    mdPart* r = Place(0, 0, 135);
    // The turn is in radians and the stored angle in degrees: 135 + 90 = 225 wraps to -135.
    r->Rotate(std::numbers::pi / 2);
    EXPECT_NEAR(r->m_angle, -135, 1e-9);
    mdPart* s = Place(10, 10, 0);
    // Scaling multiplies the plan scale and the position but leaves the height scale at 1.
    s->Scale(2.0);
    EXPECT_EQ(s->m_scaleX, 2);
    EXPECT_EQ(s->m_position, mdPoint(20, 20));
    EXPECT_EQ(s->m_heightScale, 1);
    *s *= 2;
    // Unlike Scale, the operator leaves m_scaleX as it was.
    EXPECT_EQ(s->m_scaleX, 2);

    app.m_clickAngle = 15;
    // Dragging a corner rounds the turn to the nearest multiple of the click angle. With steps of
    // 15 the divide is at 22.5, so 22 gives 15 and 23 gives 30.
    for (const auto& [turn, expected] : {std::pair{22.0, 15.0}, std::pair{23.0, 30.0}}) {
        mdPart* t = Place(0, 0, 0);
        // Corner P3 (100, 50) seen from the centre (50, 25), turned by `turn` degrees.
        const mdPoint c(50, 25);
        const mdPoint target = mdPoint(100, 50).GetRotated(turn * std::numbers::pi / 180, c);
        t->SetVertex(3, target);
        EXPECT_NEAR(t->m_angle, expected, 1e-9) << turn;
    }
    // With a click angle of 0 there is no step to round to, and the drag leaves the angle at 0.
    app.m_clickAngle = 0;
    mdPart* u = Place(0, 0, 0);
    u->SetVertex(3, {0, 100});
    EXPECT_EQ(u->m_angle, 0);

    PartChangeRecord width;
    // Only fields whose set flag is 1 are applied. The height is turned into a scale against the
    // master: 1400 / 700 = 2.
    width.setHeight = 1;
    width.height = 1400;
    mdPart* v = Place(0, 0, 0);
    v->ApplyChange(width);
    EXPECT_EQ(v->m_heightScale, 2.0);
    // The width scale would be 300 divided by a frame width of 0, so the change must be skipped,
    // leaving both scale and bounds alone. The bounds are read after the frame is altered, so that
    // only ApplyChange could move them.
    doc.m_partMasters.GetAt(0)->m_frame = mdRect(0, 0, 0, 50);
    PartChangeRecord zero;
    zero.setWidth = 1;
    zero.width = 300;
    const mdRect before = v->StoredBounds();
    v->ApplyChange(zero);
    EXPECT_EQ(v->m_scaleX, 1.0);
    EXPECT_EQ(v->StoredBounds(), before);
}

TEST_F(PartTest, MastersCompareCopyAndRemoveUnused) {
    mdPartMaster a;
    a.m_category = 3;
    a.m_maker = "M";
    a.m_data = "xyz";
    a.m_drawing.push_back(new mdPolyline(0, 1, 0, {{0, 0}, {1, 1}}, 0, 0));
    auto back = Load<mdPartMaster>(Store(&a));
    EXPECT_TRUE(back->IsSame(a));
    // The index belongs to the place in an array, so a master loaded on its own has -1.
    EXPECT_EQ(back->m_index, -1);
    EXPECT_EQ(back->m_drawing.size(), 1u);
    mdPartMaster b(a);
    // Price and height do not count when masters are compared, but a single changed byte of m_data
    // does.
    b.m_price = 99;
    b.m_height = 5;
    EXPECT_TRUE(b.IsSame(a));
    b.m_data[1] = 'Y';
    EXPECT_FALSE(b.IsSame(a));
    mdPartMasterArray empty;
    EXPECT_EQ(empty.FindSame(a), -1);

    // The array now holds the fixture's master at 0 and two copies at 1 and 2. Parts use 0 and 2,
    // so 1 is removed and the last master moves down; the part that pointed to 2 must now say 1,
    // or it would point past the end.
    for (int i = 0; i < 2; ++i)
        doc.m_partMasters.Add(new mdPartMaster(a));
    Place(0, 0, 0)->m_masterIndex = 0;
    Place(0, 0, 0)->m_masterIndex = 2;
    doc.m_partMasters.RemoveUnused();
    EXPECT_EQ(doc.m_partMasters.GetSize(), 2);
    int twos = 0;
    list().ForEachAlive([&](mdPrimitive& p) {
        if (auto* part = dynamic_cast<mdPart*>(&p))
            twos += part->m_masterIndex == 1;
    });
    EXPECT_EQ(twos, 1);
    // Copying an array onto itself must not empty it before reading from it.
    doc.m_partMasters.Copy(doc.m_partMasters);
    EXPECT_EQ(doc.m_partMasters.GetSize(), 2);
}

TEST(AttrDispTest, LinesJoinAsTheModeSays) {
    mdAttrDisp d;
    EXPECT_EQ(d.m_size, 3.15);
    EXPECT_FALSE(d.HasDisplay());
    d.m_display1 = 1;
    d.m_size = 100;
    // With the nine reference points all at the origin, the extents depend on the text alone.
    mdPoint frame[9];
    for (mdPoint& p : frame)
        p = {0, 0};
    mdRect one, two, alone;
    // CalcBounds adds to the rectangle it is given, so each one starts out empty for the union.
    one.SetEmptyForUnion();
    two.SetEmptyForUnion();
    alone.SetEmptyForUnion();
    d.m_joinMode = 1;
    d.CalcBounds(one, 0, frame, "AB", "CD");
    d.m_joinMode = 0;
    d.CalcBounds(two, 0, frame, "AB", "CD");
    d.CalcBounds(alone, 0, frame, "AB", "");
    EXPECT_GT(one.Width(), two.Width());     // one line of four letters
    EXPECT_GT(two.Height(), alone.Height()); // two lines
    EXPECT_NEAR(alone.Height(), two.Height() / 2, alone.Height() * 0.01);
    d.m_text = "t";
    // A value the display does not use here must still survive loading and storing.
    d.m_reserved = 9;
    auto back = Load<mdAttrDisp>(Store(&d));
    EXPECT_EQ(back->m_text, "t");
    EXPECT_EQ(back->m_reserved, 9);
    EXPECT_EQ(Store(back.get()), Store(&d));
}

TEST(DoorTest, AnglesMirrorsAndBounds) {
    // The bounds (1, 2, 3, 4) do not fit the door and serve as a marker: finding them later means
    // the operation left the stored bounds alone, and an empty rectangle means it reset them.
    auto door = [](double angle) {
        mdDoor d;
        d.m_angle = angle;
        d.m_width = 800;
        d.m_position = {10, 10};
        d.SetBoundRect(mdRect(1, 2, 3, 4));
        return d;
    };
    mdDoor a = door(170);
    // 170 + 20 = 190 wraps to -170, while the next case ends on exactly -180 and stays there
    // instead of becoming 180.
    a.Rotate(20 * std::numbers::pi / 180, {5, 5});
    EXPECT_NEAR(a.m_angle, -170, 1e-9);
    mdDoor b = door(-90);
    b.Rotate(-90 * std::numbers::pi / 180);
    EXPECT_NEAR(b.m_angle, -180, 1e-9);
    mdDoor c = door(30);
    c.MirrorX(0.0);
    EXPECT_NEAR(c.m_angle, -30, 1e-9);
    EXPECT_EQ(c.m_mirror, 1);
    c.MirrorX(0.0);
    EXPECT_NEAR(c.m_angle, 30, 1e-9);
    EXPECT_EQ(c.m_mirror, 0);
    mdDoor d = door(30);
    // This mirror takes the angle to 180 - 30 = 150, where MirrorX negates it.
    d.MirrorY(0.0);
    EXPECT_NEAR(d.m_angle, 150, 1e-9);
    mdDoor e = door(90);
    // A point mirror is a half turn, 90 + 180 = 270 or -90, so the mirror flag stays 0.
    e.MirrorPoint();
    EXPECT_NEAR(e.m_angle, -90, 1e-9);
    EXPECT_EQ(e.m_mirror, 0);
    mdDoor f = door(0);
    f.Mirror(0.0, 0.0, 1.0);
    EXPECT_EQ(f.StoredBounds(), mdRect(1, 2, 3, 4));
    mdDoor g = door(0);
    // The width follows the x factor, 800 × 2, while the position takes both, giving (20, 30).
    g.Scale(2.0, 3.0);
    EXPECT_EQ(g.m_width, 1600);
    EXPECT_EQ(g.m_position, mdPoint(20, 30));
    EXPECT_EQ(g.StoredBounds(), mdRect());
    mdDoor h = door(0);
    // Division by zero keeps the position but still resets the stored bounds.
    h /= 0;
    EXPECT_EQ(h.m_position, mdPoint(10, 10));
    EXPECT_EQ(h.StoredBounds(), mdRect());
    std::unique_ptr<mdPrimitive> moved(door(0).CopyToLayer(4));
    EXPECT_EQ(moved->GetLayer(), 4);
    EXPECT_EQ(moved->StoredBounds(), mdRect(1, 2, 3, 4));
}

class ChangeTest : public ModelTest {};

TEST_F(ChangeTest, PolygonChangesSkipFloorsAndPillars) {
    mdPolygon* poly = AddSquare(0, 0, 10);
    auto* floor = new mdFloor;
    floor->AddVertex(0, 0);
    Finish(floor);
    auto* ceiling = new mdCeiling;
    ceiling->AddVertex(0, 0);
    Finish(ceiling);
    list().SelectAll();
    list().NewGeneration();
    mdPolygonChanges c;
    c.setThickness = 1;
    c.thickness = 250;
    list().ChangeSelectedPolygons(c);
    std::vector<mdPrimitive*> alive = Alive();
    ASSERT_EQ(alive.size(), 3u);
    // The unchanged floor is the same object and now comes first, since the changed polygon is a
    // new object placed behind it.
    EXPECT_EQ(alive[0], floor);
    EXPECT_EQ(static_cast<mdPolygon*>(alive[1])->thickness, 250);
    EXPECT_TRUE(dynamic_cast<mdCeiling*>(alive[2]));
    // The replaced polygon is no longer alive but still exists, so its pointer can be asked.
    EXPECT_FALSE(poly->IsAlive(list()));
    list().NewGeneration();
    const std::size_t count = list().GetCount();
    // No door is selected, so nothing may be added to the list, not even unchanged copies.
    list().ChangeSelectedDoors([](mdDoor& d) { d.m_width = 1; });
    EXPECT_EQ(list().GetCount(), count);
    list().NewGeneration();
    list().ChangeSelectedFloors([](mdFloor& f) {
        f.SetFloorAttributes(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", 0, "", 0, 0, 0, 0, 1, 4, 1,
                             4);
    });
    for (mdPrimitive* p : Alive()) {
        if (auto* f = dynamic_cast<mdFloor*>(p)) {
            EXPECT_EQ(f->m_color2, 4);
        }
    }
}

TEST(SymbolTest, PlacementArcsAndRecords) {
    mdSymbolPoint p;
    p.xFactor = 0.5;
    p.xOffset = 10;
    p.yOffset = -20;
    // Along the width, 0.5 × 800 + 10 = 410, and across it -20, both added to (100, 100). The
    // mirror negates the 410, giving -310. The quarter turn below takes (410, -20) to (20, 410),
    // hence (120, 510).
    EXPECT_EQ(p.Place({100, 100}, 800, 0, 0), mdPoint(510, 80));
    EXPECT_EQ(p.Place({100, 100}, 800, 0, 1), mdPoint(-310, 80));
    const mdPoint turned = p.Place({100, 100}, 800, std::numbers::pi / 2, 0);
    EXPECT_NEAR(turned.x, 120, 1e-9);
    EXPECT_NEAR(turned.y, 510, 1e-9);
    mdSymbolArc arc;
    // The radius is 0.25 × 800 = 200, so the box is 400 wide and the arc runs from (200, 0) to (0,
    // 200). Mirrored, the ends also trade places, (0, 200) first and (-200, 0) second, which keeps
    // the sweep counter-clockwise.
    arc.radiusFactor = 0.25;
    arc.endAngle = 90;
    mdPoint c, b1, b2, first, second;
    arc.GetGeometry(c, b1, b2, first, second, {0, 0}, 800, 0, 0);
    EXPECT_NEAR(first.x, 200, 1e-9);
    EXPECT_NEAR(second.y, 200, 1e-9);
    EXPECT_EQ(b2.x - b1.x, 400);
    arc.GetGeometry(c, b1, b2, first, second, {0, 0}, 800, 0, 1);
    EXPECT_NEAR(first.y, 200, 1e-9);
    EXPECT_NEAR(second.x, -200, 1e-9);
    mdSymbol empty;
    empty.name = "s";
    const std::string bytes = Store(&empty);
    EXPECT_EQ(bytes.substr(bytes.size() - 6), std::string(6, '\0'));
    mdSymbol full = empty;
    full.rects.resize(2);
    full.rects[1].fillColor = 0x123456;
    full.arcs.resize(1);
    full.arcs[0].endAngle = 45;
    auto back = Load<mdSymbol>(Store(&full));
    EXPECT_EQ(back->rects[1].fillColor, 0x123456u);
    EXPECT_EQ(back->arcs[0].endAngle, 45);
    EXPECT_EQ(Store(back.get()), Store(&full));
    mdDoorMaster m;
    m.cache1 = 5;
    auto master = Load<mdDoorMaster>(Store(&m));
    // The cache value is not kept by the record: 5 went in and a loaded master starts at -1.
    EXPECT_EQ(master->cache1, -1);
}

TEST(RasterDrawTest, ClippedDrawingStartsAtColumnZero) {
    BitmapInfoHeader h;
    h.biWidth = 4;
    h.biHeight = 2;
    h.biBitCount = 24;
    h.biXPelsPerMeter = h.biYPelsPerMeter = 100000; // 10 pixels a millimetre
    std::vector<std::uint8_t> rows(24, 0);          // rows of 12 bytes, the bottom row given first
    // The second row begins at byte 12 and pixel 3 at byte 9 within it, three bytes a pixel.
    for (int i = 0; i < 3; ++i)
        rows[static_cast<std::size_t>(12 + 9 + i)] = 0xFF; // top row, pixel 3 white
    mdRaster r;
    ASSERT_TRUE(r.LoadFromDib(&h, rows.data()));
    EXPECT_EQ(r.pixelsPerCmX, 1000);
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter p(&image);
    // The painter's y axis is turned upward, so logical row 0 ends up in image row 39, which the
    // pixel checks read.
    p.translate(0, 40);
    p.scale(1, -1);
    // One pixel per logical unit: the image is 4 × 2 world units at 1000 pixels a centimetre
    // and scale 1, so each image pixel covers one unit; the view starts 3 units right of its
    // left edge.
    mdViewport vp(3, 0, 1);
    EXPECT_TRUE(r.DrawClipped(vp, &p, mdRect(3, 0, 40, 40)));
    p.end();
    EXPECT_EQ(image.pixel(0, 39), qRgb(0, 0, 0));       // column 3 of the bottom row, black
    EXPECT_EQ(image.pixel(0, 38), qRgb(255, 255, 255)); // column 3 of the top row
    EXPECT_EQ(image.pixel(2, 39), qRgb(255, 0, 0));     // beyond the picture
    mdRaster empty;
    // An empty raster must return false before it touches the painter, which is null.
    EXPECT_FALSE(empty.DrawClipped(vp, nullptr, mdRect(0, 0, 1, 1)));
}

} // namespace
} // namespace polyplug::test

namespace polyplug::test {
namespace {

TEST(RecordTest, TextColourLightAndLabelRecordsByHand) {
    mdString t;
    t.m_width = 1;
    t.m_height = 2;
    t.m_angle = 3;
    t.m_style = 4;
    t.m_alignment = 0x11;
    t.m_color = 0x0A0B0C;
    t.m_position = {5, 6};
    t.m_fontName = "F";
    t.m_text = "T";
    // The style and the alignment take one byte each, and the colour follows as 32 bits.
    const std::string text = ClassTag("mdString", 1) + PrimitiveRecord(0, 0, 0, 0, 0, 0) +
                             Raw(1.0) + Raw(2.0) + Raw(3.0) + std::string("\x04\x11", 2) +
                             Raw<std::uint32_t>(0x0A0B0C) + Raw(5.0) + Raw(6.0) + Str("F") +
                             Str("T");
    EXPECT_EQ(Store(&t), text);
    EXPECT_EQ(Load<mdString>(text)->m_width, 1.0); // the stored width, not a measured one
    mdColor c;
    c.m_kind = 1;
    c.m_name = "n";
    c.m_textureFile = "a\\b.bmp";
    std::string colour =
        ClassTag("mdColor", 1) + Raw<std::int32_t>(1) + Str("n") + Raw<std::int32_t>(-1);
    // The material values come from the object itself, so this pins their place and float form,
    // not their amounts.
    for (float f : c.m_material.values)
        colour += Raw(f);
    colour += Raw<std::int32_t>(0) + Str("a\\b.bmp");
    EXPECT_EQ(Store(&c), colour);
    md3DViewPoint v;
    v.m_name = "v";
    std::string view = ClassTag("md3DViewPoint", 1) + Str("v");
    // Only the name was set, so these nine numbers are the defaults of a new view point.
    for (double d : {7500.0, -7500.0, 10606.6, 0.0, 1.0, 0.0, 60.0, 0.0, 15000.0})
        view += Raw(d);
    EXPECT_EQ(Store(&v), view);
    mdAttrDisp a;
    a.m_fontName = "G";
    EXPECT_EQ(Store(&a), ClassTag("mdAttrDisp", 1) + Raw<std::int32_t>(1) + Str("") +
                             Raw<std::int32_t>(0) + Raw<std::int32_t>(0) + Str("G") + Raw(3.15) +
                             std::string(1, '\0') + Raw<std::uint32_t>(0) + Raw<std::int32_t>(0) +
                             Raw<std::int32_t>(0) + Raw<std::int32_t>(0));
}

TEST(TextEditTest, HandleDragBandIsTheResizedBox) {
    mdString t(20, 0, 0, 0x00, 0, {0, 0}, "", "", 1, 0);
    // The text is empty, so the width is set by hand to give a box 100 wide and 20 high.
    t.m_width = 100;
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.translate(100, 100);
    p.scale(1, -1);
    // A width of 0 makes a cosmetic pen, one pixel wide under any scaling.
    p.setPen(QPen(Qt::black, 0));
    const mdViewport vp(0, 0, 1);
    // Handle 0 dragged 50 right of and 10 below the lower-right corner: k = 0.5.
    t.DrawHandleDrag(vp, &p, 0, {150, -30});
    p.end();
    // Undoes the painter's shift and flip: (125, -20) is read from pixel (225, 120).
    auto at = [&](int x, int y) { return image.pixel(100 + x, 100 - y); };
    // The black points lie on the top, right and bottom sides of the box from (100, -20) to (150,
    // -30); (90, -25) is left of it and stays white.
    EXPECT_EQ(at(125, -20), qRgb(0, 0, 0));
    EXPECT_EQ(at(150, -25), qRgb(0, 0, 0));
    EXPECT_EQ(at(125, -30), qRgb(0, 0, 0));
    EXPECT_EQ(at(90, -25), qRgb(255, 255, 255));
    // Beginning again resets the painter, so the transform and the pen have to be set as before
    // for the second drawing to cover the first exactly.
    p.begin(&image);
    p.translate(100, 100);
    p.scale(1, -1);
    p.setPen(QPen(Qt::black, 0));
    t.DrawHandleDrag(vp, &p, 0, {150, -30}); // drawn twice, it is gone
    p.end();
    EXPECT_EQ(at(125, -20), qRgb(255, 255, 255));
}

} // namespace
} // namespace polyplug::test
