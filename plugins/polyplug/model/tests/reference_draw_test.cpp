// Small drawings compared pixel by pixel with references drawn here as text: walls at device
// widths 1, 3 and 4, a floor faded on another layer and a dimension's lines and marks.
#include "fixture.h"

#include <QImage>
#include <QPainter>

#include <map>
#include <numbers>

namespace polyplug::test {
namespace {

using Picture = std::vector<std::string>;

// An image of w × h pixels with the world origin at (ox, oy) and y upward, one unit a pixel.
class ReferenceDrawTest : public ModelTest {
protected:
    void Begin(int w, int h, int ox, int oy) {
        image = QImage(w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        painter.begin(&image);
        painter.translate(ox, oy);
        painter.scale(1, -1);
    }
    // Every pixel as the letter its colour has in the legend; '?' for a colour not in it.
    Picture Take(const std::map<std::uint32_t, char>& legend) {
        painter.end();
        Picture rows;
        for (int y = 0; y < image.height(); ++y) {
            std::string row;
            for (int x = 0; x < image.width(); ++x) {
                const auto it = legend.find(RefFromColor(QColor(image.pixel(x, y))));
                row += it == legend.end() ? '?' : it->second;
            }
            rows.push_back(row);
        }
        return rows;
    }
    static std::string Show(const Picture& p) {
        std::string s = "\n";
        for (const std::string& row : p)
            s += row + "\n";
        return s;
    }

    QImage image;
    QPainter painter;
    mdViewport vp{0, 0, 1};
};

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlue = 0xFF0000, kRed = 0x0000FF;

TEST_F(ReferenceDrawTest, AnLShapedWallAtDeviceWidthsOneThreeAndFour) {
    struct Case {
        double thickness;
        Picture expected;
    } cases[] = {
        // clang-format off
        // A one-pixel line through the centre line.
        {1,
         {
             "...............",
             "...............",
             "..........#....",
             "..........#....",
             "..........#....",
             "..........#....",
             "..........#....",
             "..........#....",
             "..........#....",
             "..#########....",
             "...............",
             "...............",
             "...............",
         }},
        // Three pixels wide with round ends and joins.
        {3,
         {
             "...............",
             ".........##....",
             ".........###...",
             ".........###...",
             ".........###...",
             ".........###...",
             ".........###...",
             ".........###...",
             ".###########...",
             ".##########....",
             "..########.....",
             "...............",
             "...............",
         }},
        // The mitred outline, filled and edged in the line colour: 4 units and its edge pixel.
        {4,
         {
             "...............",
             "...............",
             "........#####..",
             "........#####..",
             "........#####..",
             "........#####..",
             "........#####..",
             "..###########..",
             "..###########..",
             "..###########..",
             "..###########..",
             "..###########..",
             "...............",
         }},
        // clang-format on
    };
    for (const Case& c : cases) {
        Begin(15, 13, 7, 7);
        mdWall w;
        for (const mdPoint& p : {mdPoint(-5, -2), mdPoint(3, -2), mdPoint(3, 5)})
            w.AddVertex(p);
        w.SetLineStyle(0, 0, 0, 0, 1, kBlue);
        w.m_thicknessL = w.m_thicknessR = c.thickness / 2;
        w.Draw(vp, &painter, false, false, nullptr, -1);
        const Picture got = Take({{kWhite, '.'}, {kBlue, '#'}});
        EXPECT_EQ(got, c.expected) << c.thickness << Show(got);
    }
}

TEST_F(ReferenceDrawTest, AFloorOnAnotherLayerIsFaded) {
    auto* f = new mdFloor;
    for (const mdPoint& p : {mdPoint(-3, -3), mdPoint(3, -3), mdPoint(3, 3), mdPoint(-3, 3)})
        f->AddVertex(p);
    f->SetStyle(1, 0, 1, 1, 1, kRed, 1, 1, 0, 0, 1, kBlue);
    f->SetLayer(1);
    Finish(f);
    const std::map<std::uint32_t, char> legend = {
        {kWhite, '.'}, {kRed, 'R'}, {kBlue, 'B'}, {FadeColor(kRed), 'r'}, {FadeColor(kBlue), 'b'}};
    // clang-format off
    const Picture faded = {
        "..........",
        ".rrrrrrr..",
        ".rbbbbbr..",
        ".rbbbbbr..",
        ".rbbbbbr..",
        ".rbbbbbr..",
        ".rbbbbbr..",
        ".rrrrrrr..",
        "..........",
        "..........",
    };
    // clang-format on
    Begin(10, 10, 4, 4);
    ASSERT_TRUE(list().DrawAll(vp, &painter, mdRect(-5, -5, 5, 5), 0, true));
    Picture got = Take(legend);
    EXPECT_EQ(got, faded) << Show(got);
    // On the current layer the same floor keeps its own colours.
    Picture own = faded;
    for (std::string& row : own)
        for (char& ch : row)
            ch = ch == 'r' ? 'R' : ch == 'b' ? 'B' : ch;
    Begin(10, 10, 4, 4);
    ASSERT_TRUE(list().DrawAll(vp, &painter, mdRect(-5, -5, 5, 5), 1, true));
    got = Take(legend);
    EXPECT_EQ(got, own) << Show(got);
}

TEST_F(ReferenceDrawTest, ADimensionsLinesAndDiamondMarks) {
    mdDimension d(0, 0, 1, 0, 250, kRed, 0, "", 1, 0);
    // At 1:50 the extension lines' gap and overshoot (2.5 at the drawing scale) are 5 pixels.
    const mdViewport fifty(0, 0, 50);
    d.m_points[0] = {-300, 0};
    d.m_points[1] = {300, 0};
    d.m_points[2] = {0, -500};
    d.m_fixedText = 1; // no text, so the picture does not hang on a font
    d.Recalculate();
    d.m_text.clear();
    Begin(19, 18, 9, 0);
    d.Draw(fifty, &painter, false, false, nullptr, -1);
    Picture got = Take({{kWhite, '.'}, {kRed, '#'}});
    // Extension lines from the gap to the overshoot, the dimension line, a diamond at each end.
    // clang-format off
    const Picture expected = {
        "...................",
        "...................",
        "...................",
        "...................",
        "...................",
        "...#...........#...",
        "...#...........#...",
        "...#...........#...",
        "...#...........#...",
        "..###.........###..",
        ".#.#############.#.",
        "..###.........###..",
        "...#...........#...",
        "...#...........#...",
        "...#...........#...",
        "...#...........#...",
        "...................",
        "...................",
    };
    // clang-format on
    EXPECT_EQ(got, expected) << Show(got);
    // Through a transform the marks are left out.
    Begin(19, 18, 9, 0);
    mdTransform2D identity;
    d.Draw(fifty, &painter, false, false, &identity, -1);
    got = Take({{kWhite, '.'}, {kRed, '#'}});
    Picture plain = expected;
    plain[9] = plain[11] = plain[8];
    plain[10] = "...#############...";
    EXPECT_EQ(got, plain) << Show(got);
}

} // namespace
} // namespace polyplug::test

namespace polyplug::test {
namespace {

// A text drawn through a mapping looks exactly like the text whose height and angle the mapping
// gives: its y scale multiplies the cell height, its turn adds to the angle, and its upper-left
// corner is the mapped one. Cell heights below one pixel draw at one.
TEST_F(ReferenceDrawTest, TextsThroughAMappingAndAtTheSmallestCell) {
    auto draw = [&](mdString& t, const mdViewport& view, const mdTransform2D* xform) {
        Begin(160, 160, 80, 80);
        t.Draw(view, &painter, false, false, xform, -1);
        painter.end();
        return image.copy();
    };
    mdString text(20, 10, 0, 0x00, 0, {-30, 10}, "AB字", "ＭＳ ゴシック", 1, 0);
    mdTransform2D xform;
    xform.SetScale(2.0);
    xform.Rotate(30 * std::numbers::pi / 180);
    xform.Translate(5, -7);
    const QImage mapped = draw(text, vp, &xform);
    mdString direct = text;
    direct.m_height = 40;
    direct.m_angle = 40;
    direct.m_position = text.m_position.GetTransformed(xform);
    const QImage same = draw(direct, vp, nullptr);
    EXPECT_EQ(mapped, same);
    int ink = 0;
    for (int y = 0; y < same.height(); ++y)
        for (int x = 0; x < same.width(); ++x)
            ink += same.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(ink, 50);
    EXPECT_NE(draw(text, vp, nullptr), same);

    mdString tiny(3, 0, 0, 0x00, 0, {0, 0}, "AB字", "ＭＳ ゴシック", 1, 0);
    const QImage small = draw(tiny, mdViewport(0, 0, 10), nullptr); // 0.3 pixels
    tiny.m_height = 10;
    EXPECT_EQ(small, draw(tiny, mdViewport(0, 0, 10), nullptr)); // one pixel
}

} // namespace
} // namespace polyplug::test
