// Metafiles as the plan print writes them (a y-up mapping at a paper scale), played by our player
// and by an outside reader (emf2svg, rendered by rsvg): the same shapes at the same places.
#include "emf/EmfPlayer.h"
#include "emf/EmfWriter.h"

#include <tlos/paths.h>
#include <tltest/sandbox.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace {

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

std::ostream& operator<<(std::ostream& o, const Box& b) {
    return o << "[" << b.left << "," << b.top << " - " << b.right << "," << b.bottom << "]";
}

// The box around the pixels of one colour.
Box BoxOf(const QImage& image, const std::function<bool(QColor)>& is) {
    Box b;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (is(image.pixelColor(x, y))) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

bool Red(QColor c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; }
bool Blue(QColor c) { return c.blue() > 150 && c.red() < 110 && c.green() < 110; }
bool Green(QColor c) { return c.green() > 90 && c.red() < 110 && c.blue() < 110; }
bool Magenta(QColor c) { return c.red() > 120 && c.blue() > 120 && c.green() < 110; }

void ExpectNear(const Box& ours, const Box& theirs, int slack, const char* what) {
    ASSERT_FALSE(ours.empty()) << what << " not drawn by our player";
    ASSERT_FALSE(theirs.empty()) << what << " not drawn by the other reader";
    EXPECT_NEAR(ours.left, theirs.left, slack) << what << " " << ours << " " << theirs;
    EXPECT_NEAR(ours.top, theirs.top, slack) << what << " " << ours << " " << theirs;
    EXPECT_NEAR(ours.right, theirs.right, slack) << what << " " << ours << " " << theirs;
    EXPECT_NEAR(ours.bottom, theirs.bottom, slack) << what << " " << ours << " " << theirs;
}

TEST(EmfReaders, OurPlayerAndTheOtherReaderAgree) {
    // 1 logical unit = 0.0378 device pixels, y up, as the line drawing's output sets it.
    emf::Writer dc;
    dc.SetMapMode(emf::kMapAnisotropic);
    dc.SetWindowExt(10000, 10000);
    dc.SetViewportExt(378, -378);
    const uint32_t frame = dc.CreatePen(0, 100, 0x0000FF);
    dc.SelectObject(frame);
    dc.SelectObject(emf::kStockNullBrush);
    dc.Rectangle(0, 0, 8000, 6000); // bottom-left corner first, as a y-up drawing gives it
    QImage picture(8, 4, QImage::Format_RGB888);
    picture.fill(QColor(0, 0, 255));
    dc.StretchImage(1000, 1000, 2000, 1000, picture); // upwards from y = 1000
    emf::Font font;
    font.height = 500;
    font.faceName = "IPAGothic";
    font.escapement = font.orientation = -900; // a vertical dimension label
    const uint32_t up = dc.CreateFont(font);
    dc.SelectObject(up);
    dc.SetTextColor(0x00AA00);
    dc.SetBkMode(emf::kTransparent);
    dc.TextOut(6000, 1000, "1234");
    font.escapement = font.orientation = 0;
    const uint32_t flat = dc.CreateFont(font);
    dc.SelectObject(flat);
    dc.SetTextColor(0xFF00FF);
    dc.TextOut(1000, 5000, "5678");
    const std::string bytes = dc.Finish();

    const std::string dir = tltest::SandboxDir();
    const std::string emfPath = platform::JoinPath(dir, "plan.emf");
    const std::string svg = platform::JoinPath(dir, "plan.svg");
    const std::string png = platform::JoinPath(dir, "plan.png");
    std::ofstream(emfPath, std::ios::binary) << bytes;
    ASSERT_EQ(std::system(("emf2svg-conv -i '" + emfPath + "' -o '" + svg + "'").c_str()), 0);
    ASSERT_EQ(std::system(("rsvg-convert -b white '" + svg + "' -o '" + png + "'").c_str()), 0);
    const QImage theirs = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(theirs.isNull());

    emf::Header h;
    ASSERT_TRUE(emf::ReadHeader(bytes, h));
    EXPECT_EQ(theirs.width(), h.bounds[2] - h.bounds[0]);
    EXPECT_EQ(theirs.height(), h.bounds[3] - h.bounds[1]);
    QImage ours(theirs.size(), QImage::Format_RGB32);
    ours.fill(Qt::white);
    {
        QPainter p(&ours);
        ASSERT_TRUE(emf::Play(bytes, p, QPointF(0, 0), 1.0));
    }

    // The frame and the picture to a pixel at the drawing's scale.
    ExpectNear(BoxOf(ours, Red), BoxOf(theirs, Red), 1, "frame");
    const Box picture1 = BoxOf(ours, Blue), picture2 = BoxOf(theirs, Blue);
    ExpectNear(picture1, picture2, 1, "picture");
    EXPECT_NEAR(picture1.width(), 2000 * 0.0378, 1.5);
    EXPECT_NEAR(picture1.height(), 1000 * 0.0378, 1.5);

    // The texts: the level one where both put it; the label turned to read upwards in both,
    // standing on the same line beside the same point. (The other reader moves turned text
    // along its line by the font's ascent; across the line both agree.)
    ExpectNear(BoxOf(ours, Magenta), BoxOf(theirs, Magenta), 2, "level text");
    const Box label1 = BoxOf(ours, Green), label2 = BoxOf(theirs, Green);
    ASSERT_FALSE(label1.empty());
    ASSERT_FALSE(label2.empty());
    EXPECT_GT(label1.height(), 2 * label1.width()) << label1;
    EXPECT_GT(label2.height(), 2 * label2.width()) << label2;
    EXPECT_NEAR(label1.left, label2.left, 2) << label1 << " " << label2;
    EXPECT_NEAR(label1.right, label2.right, 2) << label1 << " " << label2;
    EXPECT_NEAR(label1.height(), label2.height(), 3) << label1 << " " << label2;
    // Its cell's top left is the point (6000, 1000): the text starts there and lies on the
    // cell's side of it (to the right, the cell turned with the text).
    const double pointX = 6000 * 0.0378 - h.bounds[0], pointY = -1000 * 0.0378 - h.bounds[1];
    EXPECT_NEAR(label1.bottom, pointY, 4) << label1;
    EXPECT_GE(label1.left, pointX - 1) << label1;
    EXPECT_LT(label1.right, pointX + 500 * 0.0378 + 1) << label1;
}

} // namespace
