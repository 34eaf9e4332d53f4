#include "fixture.h"

#include <dxf/dxf_file.h>
#include <dxf/polyline.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>

namespace polyplug::test {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0, kYellow = 0x00FFFF;

// A 200 × 200 view: logical (0, 0) at the centre, y upward, one millimetre per pixel.
class ClassDrawTest : public ModelTest {
protected:
    ClassDrawTest() : image(200, 200, QImage::Format_RGB32) { Clear(); }
    ~ClassDrawTest() override { End(); }
    void Clear() {
        End();
        image.fill(Qt::white);
        painter.begin(&image);
        painter.translate(100, 100);
        painter.scale(1, -1);
    }
    void End() {
        if (painter.isActive())
            painter.end();
    }
    std::uint32_t At(int x, int y) {
        End();
        return RefFromColor(QColor(image.pixel(100 + x, 100 - y)));
    }
    // Pixels of the column at logical x that are not white.
    int InkInColumn(int x) {
        End();
        int n = 0;
        for (int row = 0; row < 200; ++row)
            n += image.pixel(100 + x, row) != qRgb(255, 255, 255);
        return n;
    }
    // The box of every pixel that is neither white nor yellow, in device pixels.
    QRect InkBox() {
        End();
        QRect box;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const QRgb c = image.pixel(x, y);
                if (c != qRgb(255, 255, 255) && c != qRgb(255, 255, 0))
                    box |= QRect(x, y, 1, 1);
            }
        return box;
    }

    QImage image;
    QPainter painter;
    mdViewport vp{0, 0, 1};
};

TEST_F(ClassDrawTest, WallIsALineUpToThreeUnitsThenAFilledOutline) {
    struct Case {
        double thickness;
        int minInk, maxInk;
    } cases[] = {{1, 1, 1}, {3, 3, 3}, {4, 4, 5}, {20, 20, 21}};
    for (const Case& c : cases) {
        Clear();
        mdWall w;
        w.AddVertex(-80, 0);
        w.AddVertex(80, 0);
        w.SetLineStyle(0, 0, 0, 0, 1, 0x0000FF);
        w.m_thicknessL = w.m_thicknessR = c.thickness / 2;
        w.Draw(vp, &painter, false, false, nullptr, -1);
        const int ink = InkInColumn(0);
        EXPECT_GE(ink, c.minInk) << c.thickness;
        EXPECT_LE(ink, c.maxInk) << c.thickness;
        EXPECT_EQ(At(0, 0), 0x0000FFu);
        EXPECT_EQ(w.GetOutline() != nullptr, true);
    }
    // A selected wall shows its handles; through a transform it shows none.
    Clear();
    mdWall w;
    w.AddVertex(-50, 0);
    w.AddVertex(50, 0);
    w.m_thicknessL = w.m_thicknessR = 0.5;
    w.Select();
    w.Draw(vp, &painter, false, false, nullptr, -1);
    EXPECT_EQ(At(-48, 2), kYellow);
    Clear();
    mdTransform2D t;
    w.Draw(vp, &painter, false, false, &t, -1);
    EXPECT_EQ(At(-48, 2), kWhite);
}

TEST_F(ClassDrawTest, FloorsFadeOnOtherLayersAndKeepTheirPen) {
    auto* f = new mdFloor;
    for (const mdPoint& p :
         {mdPoint(-40, -40), mdPoint(40, -40), mdPoint(40, 40), mdPoint(-40, 40)})
        f->AddVertex(p);
    f->SetStyle(1, 0, 1, 9, 1, 0x0000FF, 1, 1, 0, 0, 1, 0xFF0000);
    f->SetLayer(1);
    Finish(f);
    EXPECT_TRUE(list().DrawAll(vp, &painter, mdRect(-100, -100, 100, 100), 0, true));
    EXPECT_EQ(At(0, 0), FadeColor(0xFF0000));
    EXPECT_EQ(At(40, 0), FadeColor(0x0000FF));
    EXPECT_EQ(At(42, 0), kWhite); // one unit wide whatever the line width
    Clear();
    EXPECT_TRUE(list().DrawAll(vp, &painter, mdRect(-100, -100, 100, 100), 1, true));
    EXPECT_EQ(At(0, 0), 0xFF0000u);
    Clear();
    f->Draw(vp, &painter, false, true, nullptr, -1); // a drag image has no fill
    EXPECT_EQ(At(0, 0), kWhite);
    EXPECT_EQ(At(-40, 0), 0x0000FFu);
}

// The drawing's passes: a floor later in the list still lies under the polygons of its layer, a
// text of layer 0 lies over layer 1, and a hidden layer 1 hides its texts too.
TEST_F(ClassDrawTest, FloorsLieUnderTheirLayerAndTextsOnTop) {
    constexpr std::uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;
    // First in the list: a text of layer 0 above the polygon, inside the floor.
    auto* text = new mdString(30, 0, 0, mdString::kCentreMiddle, kGreen, {0, 40}, "WWW",
                              "ＭＳ ゴシック", 0, 0);
    Finish(text);
    auto* polygon =
        new mdPolygon(0, 1, 0, 1, 0, kRed, {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}, 1, 0);
    Finish(polygon);
    auto* f = new mdFloor;
    for (const mdPoint& p :
         {mdPoint(-60, -60), mdPoint(60, -60), mdPoint(60, 60), mdPoint(-60, 60)})
        f->AddVertex(p);
    f->SetStyle(1, 0, 1, 1, 1, kBlue, 1, 1, 0, 0, 1, kBlue);
    f->SetLayer(1);
    Finish(f);
    const mdRect all(-100, -100, 100, 100);
    EXPECT_TRUE(list().DrawAll(vp, &painter, all, 1, false));
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(40, 0), kBlue);

    // The text, first in the list, shows over the floor drawn after it.
    auto countGreen = [&] {
        End();
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                n += RefFromColor(QColor(image.pixel(x, y))) == kGreen;
        return n;
    };
    EXPECT_GT(countGreen(), 20);

    // Texts on the hidden layer 1 are not drawn, nor anything else of that layer.
    text->SetLayer(1);
    doc.m_layers[1]->m_shown = 0;
    Clear();
    list().DrawAll(vp, &painter, all, 1, false);
    EXPECT_EQ(countGreen(), 0);
    EXPECT_EQ(At(0, 0), kWhite);
    EXPECT_EQ(At(40, 0), kWhite);
}

// A pillar's outline is a solid pen three units wide in its line colour, whatever its line style
// and width; faded, the outline and the fill take the faded colours; selected, every vertex shows
// a handle; a dragged vertex shows the same three-unit rubber band.
TEST_F(ClassDrawTest, PillarOutlineIsThreeUnitsWideWhateverItsLineWidth) {
    struct Case {
        int lineStyle, lineWidth;
        bool faded;
    } cases[] = {{0, 1, false}, {0, 9, false}, {3, 0, false}, {2, 5, true}};
    for (const Case& c : cases) {
        Clear();
        mdPillar p;
        for (const mdPoint& v :
             {mdPoint(-40, -40), mdPoint(40, -40), mdPoint(40, 40), mdPoint(-40, 40)})
            p.AddVertex(v);
        p.SetStyle(1, std::uint8_t(c.lineStyle), 1, std::uint8_t(c.lineWidth), 1, 0x0000FF, 1, 1, 0,
                   0, 1, 0xFF0000);
        QPen pen;
        ASSERT_TRUE(p.MakePen(pen, c.faded));
        EXPECT_EQ(pen.width(), 3) << c.lineWidth;
        EXPECT_EQ(pen.style(), Qt::SolidLine) << c.lineStyle;
        p.Draw(vp, &painter, c.faded, false, nullptr, -1);
        const std::uint32_t line = c.faded ? FadeColor(0x0000FF) : 0x0000FFu;
        const std::uint32_t fill = c.faded ? FadeColor(0xFF0000) : 0xFF0000u;
        EXPECT_EQ(At(0, 0), fill) << c.lineWidth;
        // Across the left edge: three pixels of line colour, nothing outside them.
        int ink = 0;
        for (int x = -45; x <= -35; ++x)
            ink += At(x, 0) == line;
        EXPECT_EQ(ink, 3) << c.lineWidth;
        EXPECT_EQ(At(-43, 0), kWhite) << c.lineWidth;
    }
    Clear();
    mdPillar p;
    for (const mdPoint& v : {mdPoint(-40, -40), mdPoint(40, -40), mdPoint(40, 40)})
        p.AddVertex(v);
    p.Select();
    p.Draw(vp, &painter, false, false, nullptr, -1);
    for (const mdPoint& v : {mdPoint(-40, -40), mdPoint(40, -40), mdPoint(40, 40)})
        EXPECT_EQ(At(int(v.x) + (v.x < 0 ? 2 : -2), int(v.y) + (v.y < 0 ? 2 : -2)), kYellow)
            << v.x << "," << v.y;
}

TEST_F(ClassDrawTest, RotatedTextDrawsUpwardWithCornerHandles) {
    mdString t(30, 90, 0, 0x00, 0, {0, -60}, "ABCDE", "ＭＳ ゴシック", 1, 0);
    t.Select();
    t.Draw(vp, &painter, false, false, nullptr, -1);
    const QRect box = InkBox();
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GT(box.height(), box.width()); // the line runs up the screen
    mdPoint pts[9];
    t.GetReferencePoints(pts);
    const QPoint corner = vp.WorldToDevice(pts[2]);
    EXPECT_EQ(At(corner.x() + 1, corner.y() + 1), kYellow);
    // At 90 degrees, left/top aligned at the anchor, the text lies right of it, rising.
    EXPECT_GE(box.left(), 100 - 4); // the handles' frames reach 3 beyond the box
    EXPECT_LE(box.right(), 100 + 30 + 4);
    EXPECT_LT(box.top(), 100 + 60 - 20);
}

TEST_F(ClassDrawTest, DimensionLinesMarksAndTextAboveTheLine) {
    mdDimension d(0, 0, 1, 0, 2000, 0, 0, "ＭＳ ゴシック", 1, 0);
    mdViewport wide(0, 0, 100);
    d.m_points[0] = {-8000, 0};
    d.m_points[1] = {8000, 0};
    d.m_points[2] = {0, -3000};
    d.Recalculate();
    d.Select();
    d.Draw(wide, &painter, false, false, nullptr, -1);
    EXPECT_EQ(At(0, -30), kBlack);  // the dimension line
    EXPECT_EQ(At(-80, -5), kBlack); // the first extension line
    EXPECT_EQ(At(-80, 1), kYellow); // the handle at the first measured point
    int textInk = 0;
    for (int y = -27; y < -5; ++y)
        for (int x = -30; x < 30; ++x)
            textInk += At(x, y) != kWhite;
    EXPECT_GT(textInk, 20);
    Clear();
    d.Deselect();
    d.Draw(wide, &painter, false, false, nullptr, -1);
    EXPECT_EQ(At(-82, -30), kBlack); // the end mark's left tip
    EXPECT_EQ(At(-80, -28), kBlack); // and its top
    d.Select();
    Clear();
    mdTransform2D t;
    d.Draw(wide, &painter, false, false, &t, -1); // lines only
    EXPECT_EQ(At(0, -30), kBlack);
    EXPECT_EQ(At(-80, 1), kWhite);
}

TEST_F(ClassDrawTest, PartDrawsItsMastersSymbolPlacedAndTurned) {
    auto* master = new mdPartMaster;
    master->m_frame = mdRect(0, 0, 60, 30);
    master->m_drawing.push_back(
        new mdPolygon(0, 1, 0, 1, 0, 0x00FF00, {{0, 0}, {60, 0}, {60, 30}, {0, 30}}, 0, 0));
    master->m_drawing.push_back(new mdString(10, 0, 0, 0x11, 0, {30, 15}, "W", "", 0, 0));
    doc.m_partMasters.Add(master);
    mdPart part;
    part.SetMaster(master);
    part.m_position = {0, 0};
    part.m_angle = 90; // the frame stands upright, to the left of the position
    part.m_planColor = 0xFF0000;
    part.UpdatePlacement();
    part.Select();
    part.Draw(vp, &painter, false, false, nullptr, -1);
    EXPECT_EQ(At(-8, 45), 0xFF0000u); // the plan colour replaces the fill
    EXPECT_EQ(At(-25, 10), 0xFF0000u);
    EXPECT_EQ(At(8, 30), kWhite);                                // nothing right of the position
    EXPECT_EQ(At(0, 0) == kYellow || At(1, 1) == kYellow, true); // a round handle at P1
    // On layer 3 with part texts off, the master's texts stay out; a drag image shows only
    // the symbol.
    part.SetLayer(3);
    part.m_planColor = -1;
    auto textInk = [&](int shown) {
        Clear();
        app.m_dispPartsString = shown;
        part.Draw(vp, &painter, false, true, nullptr, -1);
        int black = 0;
        for (int y = 20; y < 40; ++y)
            for (int x = -22; x < -8; ++x)
                black += At(x, y) == kBlack;
        return black;
    };
    EXPECT_GT(textInk(1), 0);
    EXPECT_EQ(textInk(0), 0);
    EXPECT_EQ(At(0, 0) == kYellow || At(1, 1) == kYellow, false);
}

TEST(TextEditTest, HitsHandlesAndResizing) {
    mdString t(20, 0, 0, 0x00, 0, {0, 0}, "", "", 1, 0);
    t.m_width = 100;
    mdPoint pts[9];
    t.GetReferencePoints(pts);
    EXPECT_EQ(pts[2], mdPoint(100, -20));
    EXPECT_TRUE(t.HitTest({50, -10}, 0));
    EXPECT_TRUE(t.HitTest({100, 0}, 0));
    EXPECT_FALSE(t.HitTest({100.5, 0}, 5)); // the tolerance plays no part
    mdViewport vp(0, 0, 1);
    int index = -1;
    EXPECT_EQ(t.HitTestHandle(vp, nullptr, QPoint(100, -20), index), nullptr);
    t.Select();
    EXPECT_EQ(t.HitTestHandle(vp, nullptr, QPoint(100, -20), index), &t);
    EXPECT_EQ(index, 2);

    mdString centred(20, 0, 0, 0x11, 0, {0, 0}, "", "", 1, 0);
    centred.m_width = 100;
    centred.GetReferencePoints(pts);
    EXPECT_EQ(pts[0], mdPoint(-50, 10));
    EXPECT_EQ(pts[8], mdPoint(0, 0));

    mdString r = t;
    r.m_width = 100;
    r.SetVertex(2, {200, -40});
    EXPECT_EQ(r.m_position, mdPoint(0, 0));
    EXPECT_DOUBLE_EQ(r.m_height, 40);
}

TEST(TextEditTest, MirrorsTurnsAndScales) {
    auto text = [](double angle) {
        mdString t(20, angle, 0, 0x00, 0, {0, 0}, "A", "", 1, 0);
        t.m_width = 100;
        return t;
    };
    mdString a = text(30);
    a.MirrorX(0.0);
    EXPECT_NEAR(a.m_angle, -30, 1e-12);
    mdString b = text(30);
    b.MirrorY(0.0);
    EXPECT_NEAR(b.m_angle, -30, 1e-12);
    mdString c = text(90);
    c.MirrorX(0.0);
    EXPECT_NEAR(c.m_angle, 90, 1e-12);
    mdString d = text(0);
    d.MirrorY(0.0);
    EXPECT_EQ(d.m_position, mdPoint(0, 20));
    mdString e = text(0);
    e.MirrorX(0.0);
    EXPECT_EQ(e.m_angle, 0);
    EXPECT_NEAR(e.m_position.x, -100, 1e-9);
    mdString f = text(170);
    f.MirrorPoint();
    EXPECT_NEAR(f.m_angle, -10, 1e-12);
    mdString g = text(170);
    g.Rotate(std::numbers::pi / 2);
    g.Rotate(std::numbers::pi / 2);
    EXPECT_NEAR(g.m_angle, 350, 1e-9);
    mdString h = text(0);
    h.m_position = {10, 10};
    h.Scale(2.0, 3.0);
    EXPECT_DOUBLE_EQ(h.m_height, 60);
    EXPECT_EQ(h.m_position, mdPoint(20, 30));
    mdString k = text(0);
    k.Mirror(0.0, 0.0, 5.0);
    EXPECT_EQ(k.m_angle, 0);
    EXPECT_EQ(k.m_position, mdPoint(0, 0));
}

// Through the base, as the edit commands and groups call them: the one-factor Scale moves a
// text's anchor and keeps its height, in place and as a copy; Magnify and per-axis scaling
// change the height (the y factor).
using TextScaleTest = ModelTest;

TEST_F(TextScaleTest, OneFactorScaleKeepsTheHeightMagnifyDoesNot) {
    struct Case {
        const char* what;
        std::function<mdPrimitive*(mdPrimitive&)> apply; // a copy, or null when in place
        double height;
        mdPoint position;
    };
    const mdPoint c(10, 10);
    const Case cases[] = {
        {"Scale(f)", [](mdPrimitive& p) { return p.Scale(2), nullptr; }, 20, {20, 40}},
        {"Scale(f, c)", [&](mdPrimitive& p) { return p.Scale(2, c), nullptr; }, 20, {10, 30}},
        {"Scale(f, x, y)",
         [](mdPrimitive& p) { return p.Scale(2, 10, 10), nullptr; },
         20,
         {10, 30}},
        {"operator*=", [](mdPrimitive& p) { return p *= 2, nullptr; }, 20, {20, 40}},
        {"Scale(fx, fy)", [](mdPrimitive& p) { return p.Scale(2, 3), nullptr; }, 60, {20, 60}},
        {"Magnify(f)", [](mdPrimitive& p) { return p.Magnify(2), nullptr; }, 40, {20, 40}},
        {"Magnify(f, c)", [&](mdPrimitive& p) { return p.Magnify(2, c), nullptr; }, 40, {10, 30}},
        {"Magnify(f, x, y)",
         [](mdPrimitive& p) { return p.Magnify(2, 10, 10), nullptr; },
         40,
         {10, 30}},
        {"Magnify(fx, fy)", [](mdPrimitive& p) { return p.Magnify(3, 2), nullptr; }, 40, {30, 40}},
        {"CopyScale(f)", [](mdPrimitive& p) { return p.CopyScale(2); }, 20, {20, 40}},
        {"CopyScale(f, c)", [&](mdPrimitive& p) { return p.CopyScale(2, c); }, 20, {10, 30}},
        {"CopyScale(f, x, y)", [](mdPrimitive& p) { return p.CopyScale(2, 10, 10); }, 20, {10, 30}},
        {"CopyScale(fx, fy, c)",
         [&](mdPrimitive& p) { return p.CopyScale(2, 3, c); },
         60,
         {10, 40}},
        {"CopyScale(fx, fy)", [](mdPrimitive& p) { return p.CopyScale(2, 3); }, 60, {20, 60}},
        {"CopyMagnify(f)", [](mdPrimitive& p) { return p.CopyMagnify(2); }, 40, {20, 40}},
        {"CopyMagnify(f, c)", [&](mdPrimitive& p) { return p.CopyMagnify(2, c); }, 40, {10, 30}},
        {"CopyMagnify(f, x, y)",
         [](mdPrimitive& p) { return p.CopyMagnify(2, 10, 10); },
         40,
         {10, 30}},
        {"CopyMagnify(fx, fy, c)",
         [&](mdPrimitive& p) { return p.CopyMagnify(3, 2, c); },
         40,
         {10, 30}},
        {"CopyMagnify(fx, fy)", [](mdPrimitive& p) { return p.CopyMagnify(3, 2); }, 40, {30, 40}},
    };
    for (const Case& k : cases) {
        mdString t(20, 0, 0, 0x00, 0, {10, 20}, "AB", "", 1, 0);
        std::unique_ptr<mdPrimitive> copy(k.apply(t));
        const auto* result = copy ? dynamic_cast<const mdString*>(copy.get()) : &t;
        ASSERT_TRUE(result) << k.what << ": the copy is a text";
        EXPECT_DOUBLE_EQ(result->m_height, k.height) << k.what;
        EXPECT_NEAR(result->m_position.x, k.position.x, 1e-9) << k.what;
        EXPECT_NEAR(result->m_position.y, k.position.y, 1e-9) << k.what;
        if (copy) {
            EXPECT_DOUBLE_EQ(t.m_height, 20) << k.what << ": the original stays";
        }
    }

    // A group passes the one-factor Scale on as it is: its text keeps its height.
    auto* text = new mdString(20, 0, 0, 0x00, 0, {10, 20}, "AB", "", 1, 0);
    text->SetGroup(mdGroup::GetNextGroupId());
    mdRect r;
    text->CalcBoundRect(r, nullptr);
    text->SetBoundRect(r);
    text->SetBorn(list());
    list().Append(text);
    auto* group = new mdGroup(&list(), 1, "");
    group->SetBorn(list());
    list().Append(group);
    static_cast<mdPrimitive*>(group)->Scale(2);
    EXPECT_DOUBLE_EQ(text->m_height, 20);
    EXPECT_EQ(text->m_position, mdPoint(20, 40));
    static_cast<mdPrimitive*>(group)->Magnify(2);
    EXPECT_DOUBLE_EQ(text->m_height, 40);
}

TEST(DimensionEditTest, HitsHandlesSnapsAndTransforms) {
    mdDimension d(0, 0, 1, 0, 250, 0, 0, "", 1, 0);
    d.m_points[1] = {1000, 0};
    d.m_points[2] = {500, 300};
    d.Recalculate();
    EXPECT_TRUE(d.HitTest({500, 300}, 5));
    EXPECT_FALSE(d.HitTest({500, 330}, 5)); // on the text, away from the lines
    EXPECT_TRUE(d.HitTest({0, 400}, 5));
    d.SetVertex(3, {200, 600});
    EXPECT_EQ(d.m_points[9], mdPoint(1000, 600));
    d.Rotate(std::numbers::pi / 2);
    EXPECT_EQ(d.m_kind, mdDimension::kHorizontal);
    EXPECT_NEAR(d.m_points[7].y, d.m_points[9].y, 1e-9);
    mdSnapCandidates table;
    for (int i = 0; i < mdSnapCandidates::kMaxEntries; ++i)
        table.AddPoint(nullptr, {0, 0}, 1);
    EXPECT_EQ(d.CollectPointSnaps(table, mdRect(-1e6, -1e6, 1e6, 1e6)), kSnapFull);
    EXPECT_EQ(d.CollectSegmentSnaps(table, mdRect(-1e6, -1e6, 1e6, 1e6)), kSnapAdded);
    mdRect stored, drawn;
    d.GetBoundRect(drawn);
    stored = d.StoredBounds();
    EXPECT_LE(drawn.left, stored.left);
}

TEST(ExportTest, LinesPolylinesAndExtendedData) {
    dxf::CDxfFile file;
    mdPolyline two(0, 0, 0, {{0, 0}, {10, 0}}, 0, 0);
    mdPolyline three(1, 0, 0x0000FF, {{0, 0}, {10, 0}, {10, 10}}, 0, 0);
    mdPolygon tri(0, 0, 0, 4, 0, 0x00FF00, {{0, 0}, {10, 0}, {10, 10}}, 0, 0);
    two.ExportDxf(&file, nullptr);
    three.ExportDxf(&file, nullptr);
    tri.ExportDxf(&file, nullptr);
    auto& items = file.GetEntities().items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->GetTypeName(), "LINE");
    auto* poly = dynamic_cast<dxf::CDxfPolyline*>(items[1].get());
    ASSERT_TRUE(poly);
    EXPECT_EQ(poly->vertices().size(), 3u);
    EXPECT_FALSE(poly->IsClosed());
    EXPECT_TRUE(dynamic_cast<dxf::CDxfPolyline*>(items[2].get())->IsClosed());

    std::string out;
    three.WriteExtendedData(out);
    const std::size_t lins = out.find("LINS");
    ASSERT_NE(lins, std::string::npos);
    EXPECT_EQ(out.size() - lins, 65u);
    std::uint32_t length;
    std::memcpy(&length, out.data() + lins + 4, 4);
    EXPECT_EQ(length, 57u);
    std::string poly4;
    tri.WriteExtendedData(poly4);
    EXPECT_NE(poly4.find("BCOL"), std::string::npos);
    EXPECT_EQ(poly4.find("BSTL"), std::string::npos);
}

// The dimension's line pen is the system's pen of its style and width: a dashed or dotted
// style only at a width of one unit or less, none for style 5, solid for the rest.
TEST(DimensionPen, StylesAndWidthsGiveTheSystemsPen) {
    struct Case {
        int style, width;
        Qt::PenStyle pen;
    } const cases[] = {
        {0, 0, Qt::SolidLine},   {1, 0, Qt::DashLine},       {2, 1, Qt::DotLine},
        {3, 1, Qt::DashDotLine}, {4, 0, Qt::DashDotDotLine}, {1, 2, Qt::SolidLine},
        {4, 5, Qt::SolidLine},   {5, 0, Qt::NoPen},          {5, 3, Qt::NoPen},
        {6, 0, Qt::SolidLine},   {7, 1, Qt::SolidLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " width " << c.width);
        mdDimension d(0, std::uint8_t(c.style), std::uint8_t(c.width), 0, 250, 0x0000FF, 0, "", 1,
                      0);
        QPen pen;
        ASSERT_TRUE(d.MakeLinePen(pen, false));
        EXPECT_EQ(pen.style(), c.pen);
        EXPECT_EQ(pen.width(), c.width);
        EXPECT_EQ(pen.color(), QColor(255, 0, 0));
    }
}

// A text's extended data: its colour, font and character height, then where it stands and what
// it says, each a tag, a 32-bit length and the payload, texts in the code page.
TEST(ExtendedData, ATextWritesItsColourFontHeightAndItsPlacedText) {
    mdString text(250, 0, 0, 0, 0x00332211, {10, 20}, "居間", "ＭＳ ゴシック", 1, 0);
    std::string out = "head";
    text.WriteExtendedData(out);
    const auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<char*>(&v), 4); };
    const auto f64 = [](double v) { return std::string(reinterpret_cast<char*>(&v), 8); };
    const std::string font =
        "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e"; // ＭＳ ゴシック
    const std::string words = "\x8b\x8f\x8a\xd4";               // 居間
    const std::string expected = "head" + std::string("PCOL") + u32(3) + "\x11\x22\x33" + "FONT" +
                                 u32(4 + 13) + u32(13) + font + "CHGT" + u32(8) + f64(2.5) +
                                 "CHAR" + u32(21 + 4) + f64(10) + f64(20) + std::string(1, '\0') +
                                 u32(4) + words;
    EXPECT_EQ(out, expected);
}

} // namespace
} // namespace polyplug::test
