/*
 * Draws model objects into a small in-memory image and compares single pixels or whole pictures
 * with the expected ones. One painter stays open on the image; At and Snapshot close it to read
 * and reopen it with the same transform, so drawing and reading can alternate. Shapes made with
 * Square, AddLine or Finish go into the document's list and are drawn singly or through the list's
 * own drawing calls. Paint adds up between draws, so a test that needs a clean ground refills the
 * image. The last test has no image: it answers a file dialog through a responder.
 */
#include "fixture.h"

#include <QImage>
#include <QPainter>

namespace polyplug::test {
namespace {

// A 200 × 200 view: logical (0, 0) at the centre, y upward, one millimetre per pixel.
class DrawTest : public ModelTest {
protected:
    DrawTest() : image(200, 200, QImage::Format_RGB32) {
        image.fill(Qt::white);
        painter.begin(&image);
        painter.translate(100, 100);
        painter.scale(1, -1);
        vp = mdViewport(0, 0, 1);
    }
    ~DrawTest() override {
        if (painter.isActive())
            painter.end();
    }
    // The colour at a logical point, as 0x00BBGGRR.
    std::uint32_t At(int x, int y) {
        painter.end();
        // Logical (20, -30) is pixel (120, 130). x may run from -100 to 99 and y from -99 to 100;
        // beyond that there is no pixel to read.
        const std::uint32_t c = RefFromColor(QColor(image.pixel(100 + x, 100 - y)));
        // begin() resets the painter, transform included, so the translate and scale must be
        // repeated before anything else is drawn.
        painter.begin(&image);
        painter.translate(100, 100);
        painter.scale(1, -1);
        return c;
    }
    QImage Snapshot() {
        painter.end();
        QImage copy = image.copy();
        painter.begin(&image);
        painter.translate(100, 100);
        painter.scale(1, -1);
        return copy;
    }
    // A square of side 2 * half around the origin, already in the list. Its vertices run
    // counterclockwise from the lower left, so index 1 is (half, -half) and index 2 is (half,
    // half). The tests use hatch 0 for no fill, 1 for a solid one and 4 for falling lines.
    mdPolygon* Square(double half, std::uint8_t hatch, std::uint32_t fill, int layer = 1) {
        auto* p =
            new mdPolygon(0, 1, 0, hatch, 0, fill,
                          {{-half, -half}, {half, -half}, {half, half}, {-half, half}}, layer, 0);
        Finish(p);
        return p;
    }

    // Declared before painter and so destroyed after it: a paint device must outlive its painter.
    QImage image;
    QPainter painter;
    mdViewport vp;
};

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0, kRed = 0x0000FF, kYellow = 0x00FFFF;

TEST_F(DrawTest, FilledPolygonWithOutline) {
    mdPolygon* p = Square(40, 1, kRed);
    p->Draw(vp, &painter, false, false, nullptr, -1);
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(20, -30), kRed);
    EXPECT_EQ(At(40, 0), kBlack);
    EXPECT_EQ(At(0, 40), kBlack);
    EXPECT_EQ(At(60, 0), kWhite);
    EXPECT_EQ(At(41, 0), kWhite);
}

TEST_F(DrawTest, SelectionWidensTheOutlineAndDrawsHandles) {
    mdPolygon* p = Square(40, 0, 0);
    p->Select();
    p->Draw(vp, &painter, false, false, nullptr, -1);
    EXPECT_EQ(At(0, 0), kWhite);  // no fill
    EXPECT_EQ(At(41, 0), kBlack); // three pixels wide
    EXPECT_EQ(At(39, 0), kBlack);
    EXPECT_EQ(At(42, -42), kYellow); // inside the square handle at the vertex (40, −40)
    // Four pixels below the vertex is already outside the handle, while two pixels off, as above,
    // is inside.
    EXPECT_EQ(At(40, -44), kWhite);
}

TEST_F(DrawTest, FadingFollowsTheCurrentLayer) {
    Square(40, 1, kRed, 1);
    // The square is on layer 1 and the current layer is 0, so with the last argument true both
    // fill and outline come out faded.
    EXPECT_TRUE(list().DrawAll(vp, &painter, mdRect(-100, -100, 100, 100), 0, true));
    EXPECT_EQ(At(0, 0), FadeColor(kRed));
    EXPECT_EQ(At(40, 0), FadeColor(kBlack));
    image.fill(Qt::white);
    EXPECT_TRUE(list().DrawAll(vp, &painter, mdRect(-100, -100, 100, 100), 0, false));
    EXPECT_EQ(At(0, 0), kRed);
}

TEST_F(DrawTest, OnlyShownFirstLayersAreDrawnAndNothingWithoutADocument) {
    // The point (30, 0) lies inside this square but outside the smaller one on layer 1, so paint
    // there could only come from layer 2.
    Square(40, 1, kRed, 2);
    Square(20, 1, kRed, 1);
    const mdRect all(-100, -100, 100, 100);
    doc.m_layers[1]->m_shown = 0;
    list().DrawAll(vp, &painter, all, 1, false);
    EXPECT_EQ(At(0, 0), kWhite);
    EXPECT_EQ(At(30, 0), kWhite); // layer 2 is never drawn
    doc.m_layers[1]->m_shown = 1;
    list().DrawAll(vp, &painter, mdRect(50, 50, 60, 60), 1, false); // outside the visible part
    EXPECT_EQ(At(0, 0), kWhite);
    app.SetDocument(nullptr);
    EXPECT_FALSE(list().DrawAll(vp, &painter, all, 1, false));
}

TEST_F(DrawTest, LayerOneLiesOverLayerZeroWhateverTheListOrder) {
    // Were the list order decisive, the red square added second would cover this one and the
    // centre would be red.
    Square(30, 1, 0xFF0000, 1); // blue, first in the list
    Square(30, 1, kRed, 0);
    list().DrawAll(vp, &painter, mdRect(-100, -100, 100, 100), 1, false);
    EXPECT_EQ(At(0, 0), 0xFF0000u);
}

TEST_F(DrawTest, PlainSelectionDrawingHidesHandlesAndKeepsTheFlags) {
    mdPolygon* p = Square(40, 0, 0);
    p->SelectMarked();
    list().DrawSelected(vp, &painter, 1, false, true);
    EXPECT_EQ(At(42, -42), kWhite);
    EXPECT_EQ(At(41, 0), kWhite); // drawn one pixel wide, as unselected
    EXPECT_TRUE(p->IsMarked());
    // The handles come back without a new selection, which shows that the plain drawing left the
    // flags alone.
    list().DrawSelected(vp, &painter, 1, false, false);
    EXPECT_EQ(At(42, -42), kYellow);
}

TEST_F(DrawTest, DragImagesAndRubberBandsEraseThemselves) {
    mdPolygon* p = Square(30, 1, kRed);
    p->Draw(vp, &painter, false, false, nullptr, -1);
    // Selected only after drawing, so the picture to be restored holds the square without handles
    // or a wide outline.
    p->Select();
    const QImage before = Snapshot();
    // The offset takes the right edge from x = 30 to x = 45, and there it spans y from -20 to 40,
    // so (45, 10) lies on it.
    list().DrawDragImage(vp, &painter, 1, false, {15, 10}, false);
    const QImage moved = Snapshot();
    EXPECT_NE(moved, before);
    EXPECT_NE(RefFromColor(QColor(moved.pixel(100 + 45, 100 - 10))), kWhite); // the moved outline
    // The arguments must match the first call exactly: drawing the same image a second time is
    // what restores the pixels.
    list().DrawDragImage(vp, &painter, 1, false, {15, 10}, false);
    EXPECT_EQ(Snapshot(), before);

    p->DrawHandleDrag(vp, &painter, 2, {60, 70});
    EXPECT_NE(Snapshot(), before);
    p->DrawHandleDrag(vp, &painter, 2, {60, 70});
    EXPECT_EQ(Snapshot(), before);

    // The line is never drawn itself, so paint near it comes from the drag alone. (-40, -65) is
    // the midpoint between the dragged end (-80, -50) and vertex 1 at (0, -80).
    mdPolyline* l = AddLine({{-80, -80}, {0, -80}, {0, -60}});
    l->DrawHandleDrag(vp, &painter, 0, {-80, -50});
    EXPECT_NE(At(-40, -65), kWhite); // the one segment of handle 0 to vertex 1
    EXPECT_EQ(At(0, -70), kWhite);   // no segment to vertex 2
}

TEST_F(DrawTest, HatchesAndWideDashes) {
    mdPolygon* p = Square(40, 4, kBlack); // lines falling to the right
    p->Draw(vp, &painter, false, false, nullptr, -1);
    const QImage img = Snapshot();
    int falling = 0, rising = 0;
    // Pixels 70 to 129 are logical points within 30 of the centre. The outline at 40 is black like
    // the hatch and must stay out of the count, even for the diagonal neighbours.
    for (int y = 70; y < 130; ++y)
        for (int x = 70; x < 130; ++x) {
            if (img.pixel(x, y) != qRgb(0, 0, 0))
                continue;
            if (img.pixel(x + 1, y + 1) == qRgb(0, 0, 0))
                ++falling; // down the screen, right
            if (img.pixel(x + 1, y - 1) == qRgb(0, 0, 0))
                ++rising;
        }
    EXPECT_GT(falling, 100);
    EXPECT_EQ(rising, 0);

    image.fill(Qt::white);
    mdPolyline dashed(1, 3, kRed, {{-90, 80}, {90, 80}}, 1, 0);
    dashed.Draw(vp, &painter, false, false, nullptr, -1);
    int on = 0, off = 0;
    // The samples stop ten pixels or more short of the line's ends at -90 and 90, so the 160
    // points tell only of dashes and gaps.
    for (int x = -80; x < 80; ++x)
        (At(x, 80) == kRed ? on : off)++;
    EXPECT_GT(on, 40);
    EXPECT_GT(off, 40);
}

TEST_F(DrawTest, GroupFrameAndGrid) {
    // Read before the group is constructed, because both members must already carry the number
    // when the group is made from the list.
    const int number = mdGroup::GetNextGroupId();
    auto* m =
        new mdPolygon(0, 1, 0, 1, 0, kRed, {{-20, -20}, {20, -20}, {20, 0}, {-20, 0}}, 1, number);
    Finish(m);
    auto* m2 = new mdPolyline(0, 1, 0, {{-20, 30}, {20, 30}}, 1, number);
    Finish(m2);
    auto* g = new mdGroup(&list(), 1, "");
    Finish(g);
    g->SelectMarked();
    list().DrawAll(vp, &painter, mdRect(-100, -100, 100, 100), 1, false);
    EXPECT_EQ(At(0, -10), kRed);
    // The members span x from -20 to 20 and y from -20 to 30. At y = 15 the left side runs between
    // the polygon, which ends at 0, and the line at 30, so only the frame can paint there.
    EXPECT_EQ(At(-20, 15), 0x0000FFu); // the red dotted frame on the left side at some pixel
}

TEST_F(DrawTest, GridLinesAppearFromFourPixelsAndTheAxesAlways) {
    mdGrid grid;
    grid.m_pitch = 3.9;
    grid.Draw(vp, &painter, QRect(0, 0, 200, 200));
    EXPECT_EQ(Snapshot().pixel(0, 0), qRgb(255, 255, 255));
    // (50, 0) is on the x axis, yet it stays white at this pitch: below four pixels the axis is
    // left out along with the grid.
    EXPECT_EQ(At(50, 0), kWhite);
    grid.m_pitch = 20;
    grid.m_lineStyle = 0;
    grid.Draw(vp, &painter, QRect(0, 0, 200, 200));
    // 40 is a multiple of the pitch and 33 is not, so these two points lie on one grid line each,
    // away from the crossings, and (33, 33) lies on none.
    EXPECT_EQ(At(40, 33), 0x8C8C8Cu);
    EXPECT_EQ(At(33, 40), 0x8C8C8Cu);
    EXPECT_EQ(At(33, 33), kWhite);
    // y = 0 is also a grid line, so red here means that the axis colour wins over the grey.
    EXPECT_EQ(At(50, 0), kRed);      // the x axis
    EXPECT_EQ(At(0, 50), 0xFF0000u); // the y axis in blue
}

} // namespace
} // namespace polyplug::test

#include <qtforms/CommonDialogs.h>

namespace polyplug::test {
namespace {

TEST(DocumentFileTest, PromptKeepsTheChosenFolder) {
    CPolyplugApp app;
    ui::CommonDialogRequest seen;
    // Stands in for the user while it is in scope, so it must exist before the prompt is called.
    // It records the request in seen, which is declared first because the lambda refers to it.
    ui::ScopedCommonDialogResponder answer([&](const ui::CommonDialogRequest& r) {
        seen = r;
        ui::CommonDialogReply reply;
        reply.accepted = true;
        reply.paths = QStringList{QStringLiteral("/data/plans/house.b3d")};
        return reply;
    });
    // path works both ways: it goes in as the suggested file name and comes back as the chosen
    // path, while folder receives that path without its last part.
    std::string path = "old.b3d", folder;
    EXPECT_EQ(app.PromptForDocumentFile(path, "開く",
                                        CPolyplugApp::kFileMustExist | CPolyplugApp::kHideReadOnly,
                                        true, "/data", folder),
              1);
    EXPECT_EQ(path, "/data/plans/house.b3d");
    EXPECT_EQ(folder, "/data/plans");
    EXPECT_TRUE(seen.fileMustExist);
    EXPECT_EQ(seen.fileName, QStringLiteral("old.b3d"));
    EXPECT_EQ(seen.initialDir, QStringLiteral("/data"));
    EXPECT_EQ(seen.filter, QStringLiteral("Brevaneファイル(*.b3d)|*.b3d||"));
}

} // namespace
} // namespace polyplug::test
