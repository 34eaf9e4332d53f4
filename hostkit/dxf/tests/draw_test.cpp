// Drawing through a painter: the dash walk of the styled-line drawer and what entities put on an
// image.
#include <dxf/block.h>
#include <dxf/colors.h>
#include <dxf/dxf_file.h>
#include <dxf/line.h>
#include <dxf/point.h>
#include <dxf/solid.h>
#include <dxf/styled_line_drawer.h>
#include <dxf/text.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace dxf;

namespace {

// A new QImage has undefined pixels. Filling it with white gives Inked its background.
QImage Blank(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// Any departure from pure white counts as ink, whatever the colour.
bool Inked(const QImage& img, int x, int y) {
    return img.pixel(x, y) != qRgb(255, 255, 255);
}

// Both ends are included, so 0 to 20 gives 21 characters.
std::string Row(const QImage& img, int y, int from, int to) {
    std::string s;
    for (int x = from; x <= to; ++x)
        s += Inked(img, x, y) ? '#' : '.';
    return s;
}

// MakeDashPattern takes the width before the style, CreateLinePen the style before the width. The
// pattern comes back as a count of alternating dash and gap lengths: two for dashes, six for
// dash-dot-dot and 0 for a solid line.
TEST(StyledLineDrawer, WidePensGetPatternsThinPensDoNot) {
    int out[8];
    EXPECT_EQ(CStyledLineDrawer::MakeDashPattern(out, 3, 1), 2);
    EXPECT_EQ(out[0], 6);
    EXPECT_EQ(out[1], 6);
    EXPECT_EQ(CStyledLineDrawer::MakeDashPattern(out, 3, 2), 2);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(CStyledLineDrawer::MakeDashPattern(out, 2, 4), 6);
    EXPECT_EQ(CStyledLineDrawer::MakeDashPattern(out, 2, 0), 0);

    // No painter is needed, since nothing is drawn here.
    CStyledLineDrawer drawer(nullptr, nullptr, 0);
    QPen pen;
    drawer.CreateLinePen(pen, 3, 1, Qt::black);
    EXPECT_EQ(pen.style(), Qt::DashDotLine);
    EXPECT_EQ(pen.width(), 1);
    // A wide dashed pen comes out solid. Its dashes have to come from the pattern that the drawer
    // walks.
    drawer.CreateLinePen(pen, 1, 3, Qt::black);
    EXPECT_EQ(pen.style(), Qt::SolidLine);
    EXPECT_EQ(pen.width(), 3);
    EXPECT_EQ(pen.capStyle(), Qt::RoundCap);
}

// Each dash inks both its end pixels, so a length of 6 shows as seven marks, 0 to 6, and the next
// dash starts at 12. A stop at 10 is four units into the gap, and the next LineTo uses up the
// remaining two. MoveTo begins a fresh dash at 10, inking 10 to 16.
TEST(StyledLineDrawer, DashWalkCarriesAcrossLineToAndRestartsOnMoveTo) {
    const int pattern[] = {6, 6};
    struct Case {
        const char* name;
        std::vector<int> moves; // MoveTo 0, then LineTo each x; a negative x is a MoveTo there
        const char* row;
    } cases[] = {
        {"one walk", {20}, "#######.....#######.."},
        {"two walks continue", {10, 20}, "#######.....#######.."},
        {"move restarts", {4, -10, 20}, "#####.....#######...."},
    };
    for (const Case& c : cases) {
        QImage img = Blank(21, 3);
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 1));
        CStyledLineDrawer drawer(&p, pattern, 2);
        drawer.MoveTo(0, 1);
        for (int x : c.moves) {
            if (x < 0)
                drawer.MoveTo(-x, 1);
            else
                drawer.LineTo(x, 1);
        }
        // Painting has to end before the pixels are read.
        p.end();
        EXPECT_EQ(Row(img, 1, 0, 20), c.row) << c.name;
    }
}

TEST(StyledLineDrawer, NoPatternDrawsStraightThrough) {
    QImage img = Blank(11, 3);
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 1));
    // A null pattern with count 0 means no dashes.
    CStyledLineDrawer drawer(&p, nullptr, 0);
    drawer.MoveTo(0, 1);
    drawer.LineTo(10, 1);
    p.end();
    EXPECT_EQ(Row(img, 1, 0, 10), "###########");
}

TEST(StyledLineDrawer, NamesColoursAndPenStyles) {
    EXPECT_EQ(LineStyleFromName("CENTER"), kPenDashDot);
    EXPECT_EQ(LineStyleFromName("PHANTOM"), kPenDashDotDot);
    EXPECT_EQ(LineStyleFromName("HIDDEN"), kPenDash);
    // Names must match exactly: lower case or an added digit falls back to solid.
    EXPECT_EQ(LineStyleFromName("center"), kPenSolid);
    EXPECT_EQ(LineStyleFromName("DASHED2"), kPenSolid);
    EXPECT_EQ(ColorRefToAci(0x000000), 7);
    EXPECT_EQ(ColorRefToAci(0xFFFFFF), 7);
    // Red is the low byte of the colour value, so 0x0000FF is red and gives index 1. Black and
    // white share index 7.
    EXPECT_EQ(ColorRefToAci(0x0000FF), 1);
    EXPECT_EQ(ColorRefToAci(0x00FF00), 3);
    EXPECT_EQ(ColorRefToAci(0x000081), 9);
    std::string name;
    // A style without a line type of its own gives CONTINUOUS.
    PenStyleToLineType(5, name);
    EXPECT_EQ(name, "CONTINUOUS");
    PenStyleToLineType(4, name);
    EXPECT_EQ(name, "DIVIDE");
}

// The point is drawn as a square of fixed size around its position: x from 10 - 8 = 2 to 10 + 7 =
// 17, y from 12 to 27. The block shifts its line by 5, so ink starts at x 25 and not at 20.
TEST(EntityDrawing, PointSquareSolidAndTranslatedBlock) {
    QImage img = Blank(40, 40);
    QPainter p(&img);
    CDxfPoint point;
    point.SetPosition(CVector(10, 20, 0));
    point.SetColor(1);
    point.Draw(p);

    CDxfBlock block;
    auto* line = static_cast<CDxfLine*>(block.GetEntities().Add(std::make_unique<CDxfLine>()));
    line->SetStart(CVector(20, 35, 0));
    line->SetEnd(CVector(30, 35, 0));
    line->SetLineType("CONTINUOUS");
    line->SetLineTypeScale(0);
    block.SetTransform(CMatrix::Translation(CVector(5, 0, 0)));
    block.Draw(p);
    p.end();

    EXPECT_EQ(img.pixel(2, 12), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(17, 27), qRgb(255, 0, 0));
    EXPECT_FALSE(Inked(img, 18, 28));
    EXPECT_FALSE(Inked(img, 24, 35));
    EXPECT_TRUE(Inked(img, 25, 35));
    EXPECT_TRUE(Inked(img, 34, 35));
    // Drawing the block must leave the line's own transform as the identity, or a second drawing
    // would shift it twice.
    EXPECT_EQ(line->GetTransform() == CMatrix(), 1);
}

// Joining the corners in their stored order would cross the outline at (5, 5) and leave both sides
// empty at half height. The two pixels tested lie there.
TEST(EntityDrawing, SolidIsASquareNotABowTie) {
    QImage img = Blank(12, 12);
    QPainter p(&img);
    CDxfSolid solid;
    solid.SetCorner2(CVector(10, 0, 0));
    solid.SetCorner3(CVector(0, 10, 0));
    solid.SetCorner4(CVector(10, 10, 0));
    solid.SetLineTypeScale(0);
    solid.Draw(p);
    p.end();
    EXPECT_TRUE(Inked(img, 1, 5));
    EXPECT_TRUE(Inked(img, 9, 5));
}

// The device height is kept between 1 and 16384.
TEST(EntityDrawing, TextDeviceHeightIsClamped) {
    CDxfText t;
    t.SetHeight(20000);
    EXPECT_EQ(t.GetDeviceFrame().height, 16384);
    t.SetHeight(0.3);
    EXPECT_EQ(t.GetDeviceFrame().height, 1);
    t.SetHeight(10);
    // Scaling by 2 turns height 10 into 20. The rotation is given in radians, while the frame
    // reports 90 degrees.
    t.SetTransform(CMatrix::Scaling(CVector(2, 2, 1, 1)).Then(CMatrix::RotationZ(CMath::kPi / 2)));
    EXPECT_NEAR(t.GetDeviceFrame().height, 20, 1e-9);
    EXPECT_NEAR(t.GetDeviceFrame().axisAngle, 90, 1e-9);

    QImage img = Blank(60, 30);
    QPainter p(&img);
    // Without this the text would be drawn doubled and turned by the transform above.
    t.SetTransform(CMatrix());
    t.SetText("WW");
    t.SetHeight(20);
    t.SetInsertionPoint(CVector(5, 25, 0));
    t.Draw(p);
    p.end();
    // Looks for any ink at all, because the glyph shapes depend on the fonts installed.
    bool inked = false;
    for (int y = 0; y < 30 && !inked; ++y)
        for (int x = 0; x < 60 && !inked; ++x)
            inked = Inked(img, x, y);
    EXPECT_TRUE(inked);
}

// The line lies at y 0 and the document moves it to y 5, so row 0 must stay blank.
TEST(EntityDrawing, DocumentDrawsUnderItsTransform) {
    CDxfFile doc;
    auto* l = static_cast<CDxfLine*>(doc.GetEntities().Add(std::make_unique<CDxfLine>()));
    l->SetEnd(CVector(10, 0, 0));
    l->SetLineTypeScale(0);
    doc.SetTransform(CMatrix::Translation(CVector(0, 5, 0)));
    QImage img = Blank(12, 12);
    QPainter p(&img);
    EXPECT_EQ(doc.Draw(p), 1);
    p.end();
    EXPECT_TRUE(Inked(img, 5, 5));
    EXPECT_FALSE(Inked(img, 5, 0));
}

} // namespace
