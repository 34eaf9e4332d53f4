/*
 * Checks the geometry of polygons and polylines against results worked out by hand: area, length,
 * hit tests, orientation, rectangle resizing, transforms and style. A small helper builds polygons
 * with their bounding rectangle already stored, and tables of shapes feed the measuring tests. The
 * transform test has no fixed numbers; the first argument form of each transform supplies the
 * vertices that its other forms must reproduce. Calls that return a new primitive hand back a raw
 * pointer, which the tests put into a unique_ptr so that the copy is freed.
 */
#include "polyplug/errors.h"
#include "polyplug/polygon.h"
#include "polyplug/viewport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace polyplug {
namespace {

// Returns a polygon whose stored bounds match its points: CalcBoundRect fills r and SetBoundRect
// keeps it. Checks that read StoredBounds, or that may depend on it, can then start from a settled
// state, even for an empty list of points.
mdPolygon Polygon(std::vector<mdPoint> pts) {
    mdPolygon p(0, 1, 0, 1, 0, 0xFF, pts, 1, 0);
    mdRect r;
    p.CalcBoundRect(r, nullptr);
    p.SetBoundRect(r);
    return p;
}

TEST(PolygonMeasureTest, AreaAndPerimeterOnATableOfShapes) {
    // The area is signed: the 10 by 10 square gives 100 counter-clockwise and -100 clockwise. The
    // L shape is that square less a 5 by 5 notch, so 75, while its perimeter stays 40. The
    // two-point shape is walked there and back, 5 + 5 = 10, and shapes with one or no vertex
    // measure 0.
    struct {
        std::vector<mdPoint> pts;
        double area, perimeter;
    } cases[] = {
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100, 40},
        {{{0, 10}, {10, 10}, {10, 0}, {0, 0}}, -100, 40},
        {{{0, 0}, {4, 0}, {0, 3}}, 6, 12},
        {{{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 5}, {0, 5}}, 75, 40},
        {{{0, 0}, {3, 4}}, 0, 10},
        {{{7, 7}}, 0, 0},
        {{}, 0, 0},
    };
    for (const auto& c : cases) {
        const mdPolygon p = Polygon(c.pts);
        // The vertex count is printed on failure to help find the row.
        EXPECT_DOUBLE_EQ(p.GetArea(), c.area) << c.pts.size();
        EXPECT_DOUBLE_EQ(p.GetLength(), c.perimeter) << c.pts.size();
    }
    // A polyline has no closing side: 5 from (0, 0) to (3, 4) plus 4 down to (3, 0) is 9. Closing
    // it would add another 3.
    mdPolyline open(0, 1, 0, {{0, 0}, {3, 4}, {3, 0}}, 1, 0);
    EXPECT_DOUBLE_EQ(open.GetLength(), 9);
}

TEST(PolygonMeasureTest, InsideTestsAreExactOnTheOutline) {
    const mdPolygon square = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const mdPolygon ell = Polygon({{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 5}, {0, 5}});
    // Points on an edge or a vertex count as inside, even at tolerance 0. The tolerance does not
    // widen a polygon: (15, 5) is 5 away from the square and still misses at tolerance 10. For the
    // L shape, (8, 5) lies level with the notch edge from (5, 5) to (0, 5), a height where
    // counting edge crossings easily goes wrong, and (3, 7) lies in the notch itself.
    struct {
        const mdPolygon* shape;
        mdPoint p;
        double tolerance;
        bool inside;
    } cases[] = {
        {&square, {5, 5}, 1, true},   {&square, {10, 5}, 1, true},   {&square, {0, 0}, 1, true},
        {&square, {-1, 5}, 1, false}, {&square, {15, 5}, 10, false}, {&square, {5, 10}, 0, true},
        {&ell, {8, 5}, 0, true},      {&ell, {3, 5}, 0, true},       {&ell, {3, 7}, 0, false},
        {&ell, {7, 9}, 0, true},      {&ell, {2, 2}, 0, true},       {&ell, {5, 7}, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shape->HitTest(c.p, c.tolerance), c.inside) << c.p.x << "," << c.p.y;
}

TEST(PolygonMeasureTest, RectangleIntersection) {
    // The test is against the outline, not the area, so a rectangle that touches no edge and holds
    // no vertex fails even when the polygon surrounds it.
    const mdPolygon big = Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    EXPECT_TRUE(big.IntersectsRect(mdRect(90, 40, 110, 60))); // crosses an edge
    EXPECT_TRUE(big.IntersectsRect(mdRect(-5, -5, 5, 5)));    // holds a vertex
    EXPECT_FALSE(big.IntersectsRect(mdRect(40, 40, 60, 60))); // wholly inside
    EXPECT_FALSE(big.IntersectsRect(mdRect(140, 40, 160, 60)));
    // Without vertices there is no outline to meet, although the rectangle has a corner on the
    // origin.
    EXPECT_FALSE(Polygon({}).IntersectsRect(mdRect(0, 0, 1, 1)));
}

TEST(PolygonOrientationTest, CounterClockwiseAndClockwise) {
    // These points run clockwise, with area -100, so the first call reverses the whole list and
    // the old last vertex becomes vertex 0.
    mdPolygon p = Polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    p.MakeCounterClockwise();
    EXPECT_EQ(p.Vertices(), (std::vector<mdPoint>{{10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    // The area is now +100, so a second call must leave the order alone; reversing again would
    // bring (0, 0) back to index 0.
    p.MakeCounterClockwise();
    EXPECT_EQ(p.GetVertex(0), mdPoint(10, 0));
    EXPECT_GT(p.GetArea(), 0);
    mdPolygon flat = Polygon({{0, 0}, {5, 0}, {10, 0}, {7, 0}, {1, 0}});
    flat.MakeClockwise(); // area exactly 0 also reverses; five vertices keep the middle one
    EXPECT_EQ(flat.Vertices(), (std::vector<mdPoint>{{1, 0}, {7, 0}, {10, 0}, {5, 0}, {0, 0}}));
}

TEST(PolygonShapeTest, SelfIntersection) {
    // The closed flag adds the edge from the last vertex to the first. Repeated points, including
    // a last vertex equal to the first, are not crossings, but a vertex that touches a
    // non-adjacent edge is. In the final row the edge from (20, 10) to (0, 0) passes x = 10 at y =
    // 5 and so cuts the side from (10, 0) to (10, 10).
    struct {
        std::vector<mdPoint> pts;
        bool closed, crosses;
    } cases[] = {
        {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true, true},
        {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false, true},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, false},
        {{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, true, false},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true, false},
        {{{0, 0}, {10, 0}, {5, 5}}, true, false},
        {{{0, 0}, {10, 0}, {10, 10}, {5, 0}}, false, true}, // last vertex on the first edge
        {{{0, 0}, {10, 0}, {10, 10}, {20, 10}}, false, false},
        {{{0, 0}, {10, 0}, {10, 10}, {20, 10}}, true, true}, // the closing edge crosses
    };
    for (const auto& c : cases)
        EXPECT_EQ(Polygon(c.pts).IsSelfIntersecting(c.closed), c.crosses)
            << c.pts.size() << (c.closed ? " closed" : " open");
}

TEST(PolygonShapeTest, RectangleSidesAndResizing) {
    double w = 0, h = 0;
    EXPECT_TRUE(Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}).GetRectangleSides(&w, &h));
    EXPECT_EQ(w, 100);
    // The first edge here is the vertical one, 50 long, yet the width reads 200: the width of an
    // upright rectangle is its horizontal side, whichever vertex comes first.
    mdPolygon upright = Polygon({{0, 0}, {0, 50}, {200, 50}, {200, 0}});
    ASSERT_TRUE(upright.GetRectangleSides(&w, &h));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 50);
    // The centre (100, 25) stays put, so 100 by 20 spans x 50 to 150 and y 15 to 35. The vertices
    // keep their order and the stored bounds follow.
    ASSERT_TRUE(upright.SetRectangleSides(100, 20));
    EXPECT_EQ(upright.Vertices(), (std::vector<mdPoint>{{50, 15}, {50, 35}, {150, 35}, {150, 15}}));
    EXPECT_EQ(upright.StoredBounds(), mdRect(50, 15, 150, 35));

    // With s as the height, the rhombus has four sides of length 2 but no right angle, so equal
    // opposite sides alone do not make a rectangle.
    const double s = std::sqrt(3.0);
    EXPECT_FALSE(Polygon({{0, 0}, {2, 0}, {3, s}, {1, s}}).GetRectangleSides(&w, &h)); // rhombus
    // The corners are square, but a side of 0.0005 is too short to be accepted.
    EXPECT_FALSE(Polygon({{0, 0}, {0.0005, 0}, {0.0005, 1}, {0, 1}}).GetRectangleSides(&w, &h));
    mdPolygon rhombus = Polygon({{0, 0}, {2, 0}, {3, s}, {1, s}});
    // A refused resize returns false and must leave the vertices as they were.
    EXPECT_FALSE(rhombus.SetRectangleSides(1, 1));
    EXPECT_EQ(rhombus.GetVertex(1), mdPoint(2, 0));

    // A rectangle turned by 30 degrees keeps its centre and turn.
    const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
    // An 80 by 20 rectangle around the origin is turned first and then shifted, which puts its
    // centre at (500, 300). Shifting first would swing the centre round the origin too.
    std::vector<mdPoint> turned;
    for (const mdPoint q : {mdPoint(-40, -10), mdPoint(40, -10), mdPoint(40, 10), mdPoint(-40, 10)})
        turned.push_back({q.x * c30 - q.y * s30 + 500, q.x * s30 + q.y * c30 + 300});
    mdPolygon t = Polygon(turned);
    ASSERT_TRUE(t.GetRectangleSides(&w, &h));
    EXPECT_NEAR(w, 80, 1e-9);
    ASSERT_TRUE(t.SetRectangleSides(60, 30));
    ASSERT_TRUE(t.GetRectangleSides(&w, &h));
    EXPECT_NEAR(w, 60, 1e-9);
    EXPECT_NEAR(h, 30, 1e-9);
    // The direction of the first edge shows whether the turn survived the resize; side lengths
    // alone would not reveal a rectangle set upright again.
    const mdPoint e0 = t.GetVertex(1) - t.GetVertex(0);
    EXPECT_NEAR(std::atan2(e0.y, e0.x), M_PI / 6, 1e-9);
    // The midpoint of the diagonal from vertex 0 to vertex 2 is the centre.
    EXPECT_NEAR((t.GetVertex(0).x + t.GetVertex(2).x) / 2, 500, 1e-9);

    // A polyline passes as a rectangle when its fifth point repeats the first exactly; a gap of
    // 0.0001 is refused below. Resizing has to move both copies of that corner: around the centre
    // (50, 50), a 50 by 10 box starts at (25, 45).
    mdPolyline closed(0, 1, 0, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 1, 0);
    EXPECT_TRUE(closed.GetRectangleSides(&w, &h));
    ASSERT_TRUE(closed.SetRectangleSides(50, 10));
    EXPECT_EQ(closed.GetVertex(4), closed.GetVertex(0));
    EXPECT_EQ(closed.GetVertex(0), mdPoint(25, 45));
    mdPolyline almost(0, 1, 0, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0.0001}}, 1, 0);
    EXPECT_FALSE(almost.GetRectangleSides(&w, &h));
}

TEST(PolylineTest, VerticesBoundsAndHitTests) {
    mdPolyline l(0, 1, 0, {{0, 0}, {10, 4}}, 1, 0);
    // The shift moves the points and the stored bounds together: (10, 4) becomes (15, 2).
    l.Offset(5, -2);
    EXPECT_EQ(l.GetVertex(1), mdPoint(15, 2));
    EXPECT_EQ(l.StoredBounds(), mdRect(5, -2, 15, 2));
    // Dividing by zero leaves the vertices untouched instead of sending them to infinity.
    l /= 0.0;
    EXPECT_EQ(l.GetVertex(1), mdPoint(15, 2));
    // With two vertices the valid indices are 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(l.GetVertex(2), CInvalidArgException);
    EXPECT_THROW(l.SetVertex(-1, {}), CInvalidArgException);
    // The unique_ptr would free the copy if the call returned one instead of throwing.
    EXPECT_THROW(std::unique_ptr<mdPrimitive>(l.CopyWithVertex(5, {})), CInvalidArgException);
    mdPolyline empty(0, 1, 0, 1, 0);
    mdRect r;
    EXPECT_TRUE(empty.CalcBoundRect(r, nullptr).IsUnionSentinel());

    // The left edge of l is at 5, so aligning to 0 shifts the copy by -5 in x only. The source
    // keeps its place.
    std::unique_ptr<mdPrimitive> moved(l.CopyAlignLeft(0));
    EXPECT_EQ(static_cast<mdPolyline*>(moved.get())->GetVertex(0), mdPoint(0, -2));
    EXPECT_EQ(l.GetVertex(0), mdPoint(5, -2));

    mdPolyline flat(0, 1, 0, {{0, 0}, {1000, 0}}, 1, 0);
    flat.SetVertex(0, {0, 0});
    // A polyline, unlike a polygon, does use the tolerance, as a distance from its segments: 9 is
    // within 10 and 11 is not.
    EXPECT_TRUE(flat.HitTest({500, 9}, 10));
    EXPECT_FALSE(flat.HitTest({500, 11}, 10));
    mdPolyline ell(0, 1, 0, {{0, 0}, {100, 0}, {100, 100}}, 1, 0);
    ell.SetVertex(0, {0, 0});
    // The point (20, 80) lies within the bounding box but 80 from both segments, so the box alone
    // must not decide; (98, 80) is 2 from the upright one.
    EXPECT_FALSE(ell.HitTest({20, 80}, 5));
    EXPECT_TRUE(ell.HitTest({98, 80}, 5));
    EXPECT_FALSE(ell.IntersectsRect(mdRect(20, 20, 80, 80)));

    // Index 0 exists here, yet a single vertex is refused as well. The painter is null in both
    // calls, so the checks have to come before any drawing.
    mdPolygon one = Polygon({{1, 1}});
    EXPECT_THROW(one.DrawHandleDrag(mdViewport(), nullptr, 0, {}), CInvalidArgException);
    mdPolygon sq = Polygon({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_THROW(sq.DrawHandleDrag(mdViewport(), nullptr, 3, {}), CInvalidArgException);
}

TEST(PolylineTest, StyleSettersHonourTheirFlagsAndCopiesKeepTheirClass) {
    mdPolygon p = Polygon({{0, 0}, {10, 0}, {10, 10}});
    p.thickness = 250;
    p.chamferMode = 2;
    // The arguments are pairs of a flag and a value, and a zero flag keeps the current value. The
    // second call below sets its flags except the fifth, so the 6 is ignored and hw stays 0.
    p.SetStyle(0, 7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 7);
    std::uint8_t ls, lw, hs, hw;
    std::uint32_t lc, hc;
    p.GetStyle(ls, lw, lc, hs, hw, hc);
    EXPECT_EQ(ls, 0);
    EXPECT_EQ(hs, 1);
    EXPECT_EQ(hc, 0xFFu);
    p.SetStyle(1, 2, 1, 3, 1, 4, 1, 5, 0, 6, 1, 7);
    p.GetStyle(ls, lw, lc, hs, hw, hc);
    EXPECT_EQ(ls, 2);
    EXPECT_EQ(hs, 5);
    EXPECT_EQ(hw, 0);
    EXPECT_EQ(hc, 7u);
    std::unique_ptr<mdPrimitive> r(p.CopyRotate(1.0, {3, 3}));
    // This must hold before the static_cast below, which does not check the class itself.
    ASSERT_TRUE(r->IsKindOf(&mdPolygon::runtimeClass));
    auto* rp = static_cast<mdPolygon*>(r.get());
    EXPECT_EQ(rp->thickness, 250);
    EXPECT_EQ(rp->chamferMode, 2);
    EXPECT_EQ(rp->m_hatchColor, 7u);
    const mdPolygon fresh(0, 0, 0, 0, 0, 0, 1, 0);
    EXPECT_EQ(fresh.thickness, 100.0);
    EXPECT_EQ(fresh.chamferSize, 5.0);
    EXPECT_EQ(fresh.bevelWidth, 10.0);
    EXPECT_EQ(fresh.zPosition + fresh.chamferMode + fresh.chamferEdges + fresh.smooth, 0);
}

// Every argument form of a transform, in place and as a copy, moves the vertices as its first
// form does, and every copy is of the polygon's own class.
TEST(PolygonTransformFormsTest, EveryFormMatchesItsFirstForm) {
    const mdPolygon base = Polygon({{0, 0}, {10, 0}, {10, 4}});
    using Copy = std::function<mdPrimitive*(const mdPrimitive&)>;
    using InPlace = std::function<void(mdPrimitive&)>;
    // Captured by reference in the tables below, so both must outlive forms.
    const double co = std::cos(0.5), si = std::sin(0.5);
    // One transform: first defines the expected result, inPlace holds the other forms that change
    // their argument, and copies holds those that return a new primitive owned by the caller.
    struct Form {
        const char* name;
        InPlace first;
        std::vector<InPlace> inPlace;
        std::vector<Copy> copies;
    };
    const Form forms[] = {
        {"MoveBy",
         [](mdPrimitive& p) {
             p.MoveBy({1, 2}, {4, 1});
         },
         {[](mdPrimitive& p) { p.MoveBy(1, 2, 4, 1); }},
         {[](const mdPrimitive& p) {
              return p.CopyMoveBy({1, 2}, {4, 1});
          },
          [](const mdPrimitive& p) { return p.CopyMoveBy(1, 2, 4, 1); }}},
        {"Offset",
         [](mdPrimitive& p) { p.Offset(3, -1); },
         {[](mdPrimitive& p) {
              p.Offset(mdPoint{3, -1});
          },
          [](mdPrimitive& p) { p.Offset(QPointF(3, -1)); }},
         {[](const mdPrimitive& p) { return p.CopyOffset(3, -1); },
          [](const mdPrimitive& p) {
              return p.CopyOffset(mdPoint{3, -1});
          },
          [](const mdPrimitive& p) { return p.CopyOffset(QPointF(3, -1)); }}},
        {"RotateBy about a centre",
         [&](mdPrimitive& p) {
             p.RotateBy(co, si, {2, 1});
         },
         {[&](mdPrimitive& p) { p.RotateBy(co, si, 2, 1); },
          [&](mdPrimitive& p) {
              // This point is not a position: its x carries the cosine and its y the sine.
              p.RotateBy(mdPoint{co, si}, {2, 1});
          },
          [&](mdPrimitive& p) {
              p.RotateBy(mdPoint{co, si}, 2, 1);
          }},
         {[&](const mdPrimitive& p) {
              return p.CopyRotateBy(co, si, {2, 1});
          },
          [&](const mdPrimitive& p) { return p.CopyRotateBy(co, si, 2, 1); },
          [&](const mdPrimitive& p) {
              return p.CopyRotateBy(mdPoint{co, si}, {2, 1});
          },
          [&](const mdPrimitive& p) {
              return p.CopyRotateBy(mdPoint{co, si}, 2, 1);
          }}},
        {"RotateBy about the origin",
         [&](mdPrimitive& p) {
             // The forms without a centre must agree with an explicit centre at the origin.
             p.RotateBy(co, si, {0, 0});
         },
         {[&](mdPrimitive& p) { p.RotateBy(co, si); },
          [&](mdPrimitive& p) {
              p.RotateBy(mdPoint{co, si});
          }},
         {[&](const mdPrimitive& p) { return p.CopyRotateBy(co, si); },
          [&](const mdPrimitive& p) {
              return p.CopyRotateBy(mdPoint{co, si});
          }}},
        {"Rotate",
         [](mdPrimitive& p) {
             p.Rotate(0.5, {2, 1});
         },
         {[](mdPrimitive& p) { p.Rotate(0.5, 2, 1); }},
         {[](const mdPrimitive& p) {
              return p.CopyRotate(0.5, {2, 1});
          },
          [](const mdPrimitive& p) { return p.CopyRotate(0.5, 2, 1); }}},
        {"Mirror",
         [](mdPrimitive& p) {
             p.Mirror(mdPoint{0, 1}, mdPoint{5, 6});
         },
         {[](mdPrimitive& p) { p.Mirror(0, 1, 5, 6); }},
         {[](const mdPrimitive& p) {
              return p.CopyMirror(mdPoint{0, 1}, mdPoint{5, 6});
          },
          [](const mdPrimitive& p) { return p.CopyMirror(0, 1, 5, 6); }}},
        {"MirrorPoint",
         [](mdPrimitive& p) {
             p.MirrorPoint({0, 0});
         },
         {[](mdPrimitive& p) { p.MirrorPoint(0, 0); }, [](mdPrimitive& p) { p.MirrorPoint(); }},
         {[](const mdPrimitive& p) {
              return p.CopyMirrorPoint({0, 0});
          },
          [](const mdPrimitive& p) { return p.CopyMirrorPoint(0, 0); },
          [](const mdPrimitive& p) { return p.CopyMirrorPoint(); }}},
        {"MirrorX",
         [](mdPrimitive& p) { p.MirrorX(0.0); },
         {[](mdPrimitive& p) { p.MirrorX(); }},
         {[](const mdPrimitive& p) { return p.CopyMirrorX(0.0); },
          [](const mdPrimitive& p) { return p.CopyMirrorX(); }}},
        {"MirrorY",
         [](mdPrimitive& p) { p.MirrorY(0.0); },
         {[](mdPrimitive& p) { p.MirrorY(); }},
         {[](const mdPrimitive& p) { return p.CopyMirrorY(0.0); },
          [](const mdPrimitive& p) { return p.CopyMirrorY(); }}},
        {"Magnify",
         [](mdPrimitive& p) {
             // Scale is the reference here, so the Magnify forms are held to it: about (1, 1), the
             // vertex (10, 4) goes to (1 + 9 × 2, 1 + 3 × 3) = (19, 10).
             p.Scale(2, 3, {1, 1});
         },
         {[](mdPrimitive& p) {
              p.Magnify(2, 3, {1, 1});
          },
          [](mdPrimitive& p) { p.Magnify(2, 3, 1, 1); }},
         {[](const mdPrimitive& p) {
              return p.CopyMagnify(2, 3, {1, 1});
          },
          [](const mdPrimitive& p) { return p.CopyMagnify(2, 3, 1, 1); }}},
    };
    // The cast is unchecked, so only polygons may be passed in; copies have their class asserted
    // first.
    auto vertices = [](const mdPrimitive& p) {
        const auto& poly = static_cast<const mdPolygon&>(p);
        std::vector<mdPoint> out;
        for (int i = 0; i < poly.GetVertexCount(); ++i)
            out.push_back(poly.GetVertex(i));
        return out;
    };
    auto expectSame = [&](const std::vector<mdPoint>& want, const mdPrimitive& got,
                          const std::string& what) {
        const std::vector<mdPoint> v = vertices(got);
        // Equal sizes keep the loop's indexing in range. A failed assertion here leaves only this
        // lambda, and the test goes on with the next form.
        ASSERT_EQ(v.size(), want.size()) << what;
        for (std::size_t i = 0; i < v.size(); ++i) {
            EXPECT_NEAR(v[i].x, want[i].x, 1e-12) << what << " vertex " << i;
            EXPECT_NEAR(v[i].y, want[i].y, 1e-12) << what << " vertex " << i;
        }
    };
    for (const Form& f : forms) {
        mdPolygon expected = base;
        f.first(expected);
        const std::vector<mdPoint> want = vertices(expected);
        const std::vector<mdPoint> before = vertices(base);
        // Guards against an empty success: if the first form did nothing, other forms that did
        // nothing would match it. One vertex moving by more than 1 in |dx| + |dy| is enough, since
        // some stay put, such as (0, 0) when mirrored through the origin.
        bool moved = false;
        for (std::size_t i = 0; i < want.size(); ++i)
            moved =
                moved || std::abs(want[i].x - before[i].x) + std::abs(want[i].y - before[i].y) > 1;
        ASSERT_TRUE(moved) << f.name << " moved nothing";
        for (std::size_t i = 0; i < f.inPlace.size(); ++i) {
            // Each form starts from a fresh copy of base, so the effects do not add up.
            mdPolygon p = base;
            f.inPlace[i](p);
            expectSame(want, p, std::string(f.name) + " in place #" + std::to_string(i));
        }
        for (std::size_t i = 0; i < f.copies.size(); ++i) {
            std::unique_ptr<mdPrimitive> c(f.copies[i](base));
            ASSERT_TRUE(c->IsKindOf(&mdPolygon::runtimeClass)) << f.name;
            expectSame(want, *c, std::string(f.name) + " copy #" + std::to_string(i));
        }
    }
}

} // namespace
} // namespace polyplug
