// The line drawings' pieces, linked in: handles, geometry, text boxes and number formats,
// metrics and segment export, overlap removal, attachments' checks, and the two binders.
#include "geometry.h"
#include "handle_table.h"
#include "scene_walk.h"
#include "text_helpers.h"
#include "wire_source.h"
#include "wiredata.h"

#include <tlos/dynlib.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A drawing registered by hand with the given segments.
struct Drawing {
    // The handle the exports know this drawing by. Each test passes it to them and reads the
    // record behind it through w().
    int32_t handle = 0;
    // Fills the record directly, so a test decides the exact segments. EXPECT is used because
    // ASSERT returns from the function, which a constructor can't do.
    explicit Drawing(std::vector<WireSegment> segments = {}) {
        EXPECT_EQ(CreateWireData(-1, 0, 3, 0, 0, &handle), 0);
        LookupWireData(handle)->segments = std::move(segments);
    }
    // Runs even when an ASSERT leaves a test early. Handles are shared by the whole process, and a
    // drawing left behind could break the handle test, which expects two neighbouring numbers from
    // the exports.
    ~Drawing() { DeleteWireData(handle); }
    // Looks the handle up on each call instead of keeping a pointer. The handle has to be live,
    // since the result is dereferenced unchecked.
    WIREDATA& w() const { return *LookupWireData(handle); }
};

TEST(WireHandles, LowestFreeHandleIsReusedAndNumberingRestarts) {
    Kxc_Items<int> t;
    // Just the addresses of these matter. The table stores pointers and nothing here reads the
    // values, so they stay uninitialised.
    int a, b, c, d;
    // A null item is refused with 0 and takes no slot: the next registration still gets 1. That
    // leaves 0 free to mean "no handle".
    EXPECT_EQ(t.Register(nullptr), 0);
    EXPECT_EQ(t.Register(&a), 1);
    EXPECT_EQ(t.Register(&b), 2);
    EXPECT_EQ(t.Register(&c), 3);
    // Unregister hands the stored pointer back, which makes disposal the caller's business; these
    // items live on the stack and could not be freed by the table.
    EXPECT_EQ(t.Unregister(2), &b);
    EXPECT_EQ(t.Lookup(2), nullptr) << "a freed slot inside the array";
    EXPECT_EQ(t.Unregister(2), nullptr) << "released twice";
    EXPECT_EQ(t.LiveCount(), 2);
    // The hole at 2 is filled before the array grows, so d gets 2 and not 4.
    EXPECT_EQ(t.Register(&d), 2);
    // The edges of the range while 1 to 3 are live: zero, negative, one past the end, far past the
    // end.
    for (int32_t h : {0, -1, 4, 1000})
        EXPECT_EQ(t.Lookup(h), nullptr) << h;
    for (int32_t h : {1, 2, 3})
        t.Unregister(h);
    // With nothing live the array is empty again, which is why the next registration starts over
    // at 1.
    EXPECT_EQ(t.SlotCount(), 0u);
    EXPECT_EQ(t.Register(&a), 1);
    // Through the exports: deleting twice, or 0, answers 0.
    int32_t h1 = 0, h2 = 0;
    ASSERT_EQ(CreateWireData(-1, 0, 0, 0, 0, &h1), 0);
    ASSERT_EQ(CreateWireData(-1, 0, 0, 0, 0, &h2), 0);
    // Holds only if no hole lies just above h1, so earlier tests must have released their
    // drawings.
    EXPECT_EQ(h2, h1 + 1);
    EXPECT_EQ(DeleteWireData(h1), 0);
    EXPECT_EQ(DeleteWireData(h1), 0);
    EXPECT_EQ(DeleteWireData(0), 0);
    int32_t h3 = 0;
    ASSERT_EQ(CreateWireData(-1, 0, 0, 0, 0, &h3), 0);
    // h3 has taken over h1's number. The cleanup below therefore deletes h2 and h3; deleting h1 as
    // well would name the same drawing twice.
    EXPECT_EQ(h3, h1);
    DeleteWireData(h2);
    DeleteWireData(h3);
}

TEST(WireGeometry, MatricesVectorsPlanes) {
    Mat4 a, b, c, d;
    Mat4RotationZ(a, 0.3);
    Mat4Translation(b, 1, 2, 3);
    Mat4Multiply(c, a, b);
    // The output is also the left operand here. A product written straight into it would read
    // elements already overwritten, so the bytes are compared with those of the separate product.
    Mat4Multiply(a, a, b);
    EXPECT_EQ(std::memcmp(&a, &c, sizeof a), 0) << "product into an operand";
    Mat4Identity(d);
    // Makes the transformed w equal 2, so the point has to be divided by it: (2, 4, 6) becomes (1,
    // 2, 3).
    d.m[3][3] = 2;
    Vector3d p;
    Mat4TransformPoint(p, d, {2, 4, 6});
    EXPECT_DOUBLE_EQ(p.x, 1);
    EXPECT_DOUBLE_EQ(p.z, 3);
    // Scale comes first, then the turn in degrees, then the offset: (1, 0, 0) grows to (2, 0, 0),
    // turns to (0, 2, 0) and lands on (10, 2, 0). Another order would give another point.
    const float pos[3] = {10, 0, 0}, scale[3] = {2, 2, 2}, rot[3] = {0, 0, 90};
    Mat4FromOffset(d, pos, scale, rot);
    Mat4TransformPoint(p, d, {1, 0, 0});
    EXPECT_NEAR(p.x, 10, 1e-9);
    EXPECT_NEAR(p.y, 2, 1e-9);
    EXPECT_NEAR(p.z, 0, 1e-9);
    // Fixes the range of the angle: straight left is +180 and not -180, straight down is -90 and
    // not 270.
    for (auto [x, y, deg] : {std::tuple{0.0, 0.0, 0.0}, {0.0, 1.0, 90.0}, {-1.0, 0.0, 180.0},
                             {0.0, -1.0, -90.0}})
        EXPECT_NEAR(DirectionAngleDegrees({x, y}), deg, 1e-12);
    Vector3d cr;
    // x cross y gives +z, the right-handed convention; swapped operands would give -1.
    Vector3dCross(cr, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(cr.z, 1);
    Plane pl;
    // The plane is stored as n·p + d = 0. With normal (0, 0, 1) through (5, 5, 3) the dot product
    // is 3, hence d = -3.
    PlaneFromNormalPoint(pl, {0, 0, 1}, {5, 5, 3});
    EXPECT_EQ(pl.d, -3);
}

TEST(WireGeometry, InPlaceFormsMultiplyOnTheRight) {
    // The origin moved to (1, 0, 0) and then turned a quarter about z lands on (0, 1, 0): the
    // rotation comes after the move already in the matrix (M = M * R).
    Mat4 m;
    Mat4Translation(m, 1, 0, 0);
    Mat4RotateZ(m, kPi / 2);
    Vector3d p;
    Mat4TransformPoint(p, m, {0, 0, 0});
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);
    // Each in-place form equals the product with the builder's matrix.
    Mat4 start, built, expected;
    // A rotation combined with a move, so that a product taken in the wrong order gives a
    // different matrix. A start of identity would hide that. Row 3 holds the translation.
    Mat4RotationY(start, 0.4);
    start.m[3][0] = 5;
    // Runs the in-place form on a fresh copy of start and compares it with start times the
    // builder's matrix. The comparison is by bytes, so both ways have to do the same arithmetic
    // and not just come close.
    const auto check = [&](auto inPlace, auto builder, const char* what) {
        Mat4 got = start;
        inPlace(got);
        builder(built);
        Mat4Multiply(expected, start, built);
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << what;
    };
    check([](Mat4& x) { Mat4RotateX(x, 0.7); }, [](Mat4& x) { Mat4RotationX(x, 0.7); }, "x");
    check([](Mat4& x) { Mat4RotateY(x, 0.7); }, [](Mat4& x) { Mat4RotationY(x, 0.7); }, "y");
    check([](Mat4& x) { Mat4RotateZ(x, 0.7); }, [](Mat4& x) { Mat4RotationZ(x, 0.7); }, "z");
    check([](Mat4& x) { Mat4Translate(x, 1, 2, 3); }, [](Mat4& x) { Mat4Translation(x, 1, 2, 3); },
          "move");
    check([](Mat4& x) { Mat4ScaleBy(x, 2, 3, 4); }, [](Mat4& x) { Mat4Scale(x, 2, 3, 4); }, "scale");
    Mat4 n;
    // An arbitrary matrix, a turn with a move along z, for the general in-place product. Its
    // builder merely copies n, since there is nothing to construct.
    Mat4RotationX(n, 1.1);
    n.m[3][2] = -2;
    check([&](Mat4& x) { Mat4MultiplyBy(x, n); }, [&](Mat4& x) { x = n; }, "matrix");
}

TEST(WireText, BoundsOfTextRecords) {
    struct Case {
        int32_t format;
        // Where the text's own x and y directions point; they fill the two rows of the record's
        // matrix below.
        double u[2], v[2];
        double min[2], max[2];
    };
    // Four characters at height 10 measure 20 by 10, half the height per character. Unflagged text
    // hangs to the right of and below its point. 0x02 shifts it left by the full width, 0x04 by
    // half the width, and 0x40 raises it by half the height. In the turned row a local (x, y) maps
    // to (-y, x), so x 0..20 and y -10..0 become 0..10 and 0..20.
    const Case cases[] = {
        {0, {1, 0}, {0, 1}, {0, -10}, {20, 0}},
        {0x02, {1, 0}, {0, 1}, {-20, -10}, {0, 0}},
        {0x04 | 0x40, {1, 0}, {0, 1}, {-10, -5}, {10, 5}},
        {0, {0, 1}, {-1, 0}, {0, 0}, {10, 20}}, // turned: 10 wide, 20 high
    };
    for (const Case& c : cases) {
        WireText t;
        t.text = "abcd";
        t.format = c.format;
        t.m11 = c.u[0], t.m12 = c.u[1], t.m21 = c.v[0], t.m22 = c.v[1];
        double mn[2], mx[2];
        ASSERT_TRUE(CaptionTextBounds(t, 10, mn, mx));
        EXPECT_NEAR(mn[0], c.min[0], 1e-12) << c.format;
        EXPECT_NEAR(mn[1], c.min[1], 1e-12) << c.format;
        EXPECT_NEAR(mx[0], c.max[0], 1e-12) << c.format;
        EXPECT_NEAR(mx[1], c.max[1], 1e-12) << c.format;
    }
    WireCaption caption;
    caption.text = "caption";
    // A caption of size 0 has no bounds. The call answers false and must leave the outputs as they
    // were, which the sevens make visible.
    caption.size = 0;
    double mn[2] = {7, 7}, mx[2] = {7, 7};
    EXPECT_FALSE(CaptionTextBounds(caption, 10, mn, mx));
    EXPECT_EQ(mn[0], 7);
    const double up[2] = {0, 1};
    // The direction (0, 1) is 90 degrees, kept in tenths with the sign turned: -900. The height
    // 12.9 is truncated to 12, and the null first argument leads to the default face.
    const emf::Font f = CreateCaptionFont(nullptr, 12.9, up);
    EXPECT_EQ(f.escapement, -900);
    EXPECT_EQ(f.orientation, -900);
    EXPECT_EQ(f.height, 12);
    EXPECT_EQ(f.faceName, kDimensionFace);
}

TEST(WireText, NumberFormats) {
    EXPECT_EQ(FormatInteger(999, true), "999");
    EXPECT_EQ(FormatInteger(1000, true), "1,000");
    EXPECT_EQ(FormatInteger(1000000, true), "1,000,000");
    EXPECT_EQ(FormatInteger(12345678, false), "12345678");
    // Grouping is asked for, yet a negative number gets no comma.
    EXPECT_EQ(FormatInteger(-1234, true), "-1234");
    // A small non-zero value yields an empty string, while an exact 0 further down yields "0".
    // Callers can thus tell "nothing worth writing" from zero.
    EXPECT_EQ(FormatRoundedNumber(0.05, false), "");
    EXPECT_EQ(FormatRoundedNumber(0.5, false), "1");
    // Halves go up, not to the even neighbour: 2.5 gives 3, where printf-style rounding would give
    // 2.
    EXPECT_EQ(FormatRoundedNumber(2.5, false), "3");
    EXPECT_EQ(FormatRoundedNumber(1234.4, true), "1,234");
    EXPECT_EQ(FormatRoundedNumber(0, true), "0");
    struct Case {
        double v;
        int32_t decimals;
        // keep preserves trailing zeros, as in 1,234.500, but a result that is a whole number
        // loses its decimals even so: 2.0 gives "2".
        bool grouping, keep;
        const char* text;
    };
    // Rounding happens before zeros are trimmed, so 1.9999 at two decimals becomes 2.00 and then
    // "2". -0.25 rounds away from zero to -0.3. With no decimals the value is cut and not rounded:
    // 3.7 gives "3". Negative zero loses its sign.
    for (const Case& c : {Case{1234.5, 3, false, false, "1234.5"}, {1234.5, 3, true, true, "1,234.500"},
                          {2.0, 3, true, true, "2"}, {1.9999, 2, false, false, "2"},
                          {-0.25, 1, false, false, "-0.3"}, {0.04, 1, true, true, "0"},
                          {3.7, 0, false, false, "3"}, {0.05, 2, false, true, "0.05"},
                          {-0.0, 2, false, false, "0"}})
        EXPECT_EQ(FormatDecimal(c.v, c.decimals, c.grouping, c.keep), c.text) << c.v;
}

TEST(WireMetrics, DefaultsSettingAndConversion) {
    Drawing d;
    const WireMetric* m22 = FindWireMetric(d.w(), 22);
    // ASSERT, because the next lines dereference the pointer; an id without a default, such as 20,
    // is answered with null.
    ASSERT_NE(m22, nullptr);
    EXPECT_EQ(m22->type, 0x1000003);
    EXPECT_EQ(m22->integer, 200);
    EXPECT_EQ(FindWireMetric(d.w(), 20), nullptr);
    // This type stores an integer, cut toward zero: 2.9 becomes 2 and -2.9 becomes -2, where
    // rounding down would give -3.
    EXPECT_EQ(SetWireDataMetricsF(d.handle, 22, 0x1000003, 2.9), 0);
    EXPECT_EQ(FindWireMetric(d.w(), 22)->integer, 2);
    SetWireDataMetricsF(d.handle, 22, 0x1000003, -2.9);
    EXPECT_EQ(FindWireMetric(d.w(), 22)->integer, -2);
    // Set twice under one id, the later value wins. It was handed over as an integer but is read
    // back from the floating-point field.
    SetWireDataMetricsI(d.handle, 23, 0x2000000, 1);
    SetWireDataMetricsI(d.handle, 23, 0x2000000, 3);
    EXPECT_EQ(FindWireMetric(d.w(), 23)->value, 3.0);
    EXPECT_EQ(SetWireDataMetricsI(999, 1, 0, 0), WIRE_ERR_ARG);
    // The same 1.0 with the same two scales gives 8.4, 3.0 or 1.0, decided by the type alone; the
    // last type is left untouched by both scales.
    EXPECT_NEAR(MetricToOutputUnits(1.0, 0x1000001, 2.0, 3.0), 8.4, 1e-12);
    EXPECT_EQ(MetricToOutputUnits(1.0, 0x1000002, 2.0, 3.0), 3.0);
    EXPECT_EQ(MetricToOutputUnits(1.0, 0x1000003, 2.0, 3.0), 1.0);
}

TEST(WireSegments, OutputWireDataAndTheNormalisedCopy) {
    Drawing d({{0, 0, 200, 100}, {1, 1, 2, 2}});
    d.w().halfWidth = 200;
    d.w().halfHeight = 100;
    const double pts[4] = {0, 0, 1, 0};
    // Placement with an x offset of 5 and unit scale: the line from 0 to 1 is exported as 5 to 6.
    const WireLinePlacement moved{{0, 0, 0}, 5, 0, 1, 1, 0};
    ASSERT_EQ(AttachExtLines(d.handle, 7, pts, 2, &moved), 0);
    // No flag set selects nothing. The call still succeeds, writes a count of 0 over the -1 and
    // leaves the buffer alone.
    WireSelection sel{{0, 0}, 0};
    int32_t count = -1;
    WireSegment untouched{9, 9, 9, 9};
    EXPECT_EQ(OutputWireData(d.handle, &untouched, &count, &sel), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(untouched.x1, 9);
    sel.flags = 0x11;
    // A null buffer asks for the count alone. It counts end points, two per segment: two hidden
    // lines and one attached line make 6.
    EXPECT_EQ(OutputWireData(d.handle, nullptr, &count, &sel), 0);
    ASSERT_EQ(count, 6);
    // One WireSegment holds both end points, so the buffer needs half as many elements as the
    // count says.
    std::vector<WireSegment> buf(count / 2);
    EXPECT_EQ(OutputWireData(d.handle, buf.data(), &count, &sel), 0);
    EXPECT_EQ(buf[0].x2, 200) << "hidden-line segments first, unmoved";
    EXPECT_EQ(buf[2].x1, 5) << "the line set moved by its placement";
    EXPECT_EQ(buf[2].x2, 6);
    EXPECT_EQ(OutputWireData(d.handle, nullptr, &count, nullptr), WIRE_ERR_ARG);

    const WireSegment* p = nullptr;
    count = 0;
    EXPECT_EQ(GetWireDataPtr(d.handle, &p, &count), 0);
    // Four end points: this export covers the drawing's own two segments and leaves out the
    // attached line set.
    EXPECT_EQ(count, 4);
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p[0].x2, 1.0);
    EXPECT_DOUBLE_EQ(p[0].y2, 0.5) << "both axes scaled by 1 / halfWidth";
    // The scale uses halfWidth alone, yet a halfHeight of 0 also switches scaling off, and the
    // coordinates come back as stored. The count pointer is optional.
    d.w().halfHeight = 0;
    EXPECT_EQ(GetWireDataPtr(d.handle, &p, nullptr), 0);
    EXPECT_DOUBLE_EQ(p[0].x2, 200) << "unscaled";
    Drawing empty;
    // Starts from a known non-null pointer, so that a write to the slot would show.
    const WireSegment* q = p;
    EXPECT_EQ(GetWireDataPtr(empty.handle, &q, &count), 0);
    EXPECT_EQ(q, p) << "an empty list leaves the slot alone";
    EXPECT_EQ(count, 0);
    EXPECT_EQ(GetWireDataPtr(0, &q, &count), WIRE_ERR_ARG);
}

TEST(WireSegments, OverlapRemoval) {
    using S = std::vector<WireSegment>;
    struct Case {
        const char* name;
        S in, out;
    };
    // Survivors keep their order and exact coordinates. Partly overlapping lines are neither
    // merged nor trimmed: 4..12 stays whole beside 0..10. Containment is tested both ways, so a
    // short line goes whether it comes before or after the long one. The tolerance lies between
    // 1e-8 and 1e-6. A zero-length segment is dropped in the middle but kept when it is alone or
    // last and off the other lines.
    const Case cases[] = {
        {"one zero-length segment stays", {{1, 1, 1, 1}}, {{1, 1, 1, 1}}},
        {"reversed duplicate", {{0, 0, 10, 0}, {10, 0, 0, 0}}, {{0, 0, 10, 0}}},
        {"inside goes, partial overlap stays",
         {{0, 0, 10, 0}, {2, 0, 5, 0}, {4, 0, 12, 0}},
         {{0, 0, 10, 0}, {4, 0, 12, 0}}},
        {"a reference inside a later one goes", {{2, 0, 5, 0}, {0, 0, 10, 0}}, {{0, 0, 10, 0}}},
        {"within eps of the line", {{0, 0, 10, 0}, {0, 1e-8, 5, 1e-8}}, {{0, 0, 10, 0}}},
        {"beyond eps", {{0, 0, 10, 0}, {0, 1e-6, 5, 1e-6}}, {{0, 0, 10, 0}, {0, 1e-6, 5, 1e-6}}},
        {"parallel lines stay", {{0, 0, 10, 0}, {0, 1, 10, 1}}, {{0, 0, 10, 0}, {0, 1, 10, 1}}},
        {"zero-length reference in the middle",
         {{0, 0, 10, 0}, {20, 5, 20, 5}, {0, 3, 4, 3}},
         {{0, 0, 10, 0}, {0, 3, 4, 3}}},
        {"zero-length last segment off every line",
         {{0, 0, 10, 0}, {3, 3, 3, 3}},
         {{0, 0, 10, 0}, {3, 3, 3, 3}}},
    };
    for (const Case& c : cases) {
        Drawing d(c.in);
        EXPECT_EQ(RemoveOverlappedLines(d.handle, 0), 0) << c.name;
        const S& got = d.w().segments;
        // Has to stop the test on a mismatch, because the loop below indexes c.out by the size of
        // got.
        ASSERT_EQ(got.size(), c.out.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(std::memcmp(&got[i], &c.out[i], sizeof(WireSegment)), 0) << c.name;
    }
    Drawing empty;
    // An existing drawing without segments and an unknown handle are told apart by their error
    // codes.
    EXPECT_EQ(RemoveOverlappedLines(empty.handle, 0), WIRE_ERR_EMPTY);
    EXPECT_EQ(RemoveOverlappedLines(12345, 0), WIRE_ERR_ARG);
}

// Dimension blocks: counts, then values, as the main program lays them out.
std::string Block(std::vector<int32_t> counts, std::vector<double> values) {
    // The bytes are joined without padding: 4 for each count, then 8 for each value. Six counts
    // put the first value at offset 24.
    std::string b(reinterpret_cast<const char*>(counts.data()), counts.size() * 4);
    b.append(reinterpret_cast<const char*>(values.data()), values.size() * 8);
    return b;
}

TEST(WireAttachments, DimensionBlocksAreCheckedAgainstTheirSize) {
    Drawing d({{0, 0, 4000, 0}, {0, 0, 0, 3000}});
    d.w().viewCode = 3;
    // Two values, 0 and 499, make one piece of length 499; with the header the block is 24 + 16 =
    // 40 bytes.
    const std::string good = Block({2, 0, 0, 0, 0, 0}, {0, 499});
    const std::string big = Block({2, 0, 0, 0, 0, 0}, {0, 500});
    struct Case {
        std::string block;
        int32_t size;
        int32_t result;
    };
    // The size must cover the header and the values the counts announce. A count of 0x40000000
    // times 8 bytes wraps to 0 in 32 bits and would seem to fit into 24 bytes, so the check can't
    // be done in that width. Size 0 counts as a bad argument, not as a bad block.
    const Case cases[] = {
        {good, static_cast<int32_t>(good.size()), 0},
        {good, static_cast<int32_t>(good.size()) - 1, WIRE_ERR_DIMENSION}, // a value cut short
        {Block({-1, 0, 0, 0, 0, 0}, {}), 24, WIRE_ERR_DIMENSION},
        {Block({0x40000000, 0, 0, 0, 0, 0}, {}), 24, WIRE_ERR_DIMENSION},
        {Block({2}, {}), 4, WIRE_ERR_DIMENSION}, // header cut short
        {good, 0, WIRE_ERR_ARG},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AttachDimensionData(d.handle, 3, c.block.data(), c.size), c.result) << c.size;
    // The group of the good block: a chain of 499 has no text, one of 500 has two (piece and
    // overall).
    ASSERT_EQ(AttachDimensionData(d.handle, 3, good.data(), (int32_t)good.size()), 0);
    // Four shapes although a single count is non-zero: empty items keep their place, so index 0 is
    // still the first item.
    ASSERT_EQ(d.w().dimensionGroups[3].size(), 4u);
    EXPECT_EQ(d.w().dimensionGroups[3][0].kind, 4);
    EXPECT_TRUE(d.w().dimensionGroups[3][0].texts.empty());
    ASSERT_EQ(AttachDimensionData(d.handle, 3, big.data(), (int32_t)big.size()), 0);
    // A reference into the group, good only until the next attach replaces the group's shapes.
    const WireShape& chain = d.w().dimensionGroups[3][0];
    ASSERT_EQ(chain.texts.size(), 2u);
    EXPECT_EQ(chain.texts[0].text, "500");
    EXPECT_EQ(chain.texts[0].format, 36);
    // bottom side: base (0, minY), outward (0, -1): the chain at y = -1500, text 50 above.
    EXPECT_DOUBLE_EQ(chain.texts[0].y, -1450);
    // The text sits midway along the piece from 0 to 500.
    EXPECT_DOUBLE_EQ(chain.texts[0].x, 250);
    EXPECT_EQ(chain.segments.size(), 1u + 1u + 2u);
    EXPECT_EQ(chain.dots.size(), 4u);
    // A one-value item draws nothing; a second attach of the view replaces the first.
    const std::string one = Block({1, 0, 0, 0, 0, 0}, {100});
    ASSERT_EQ(AttachDimensionData(d.handle, 3, one.data(), (int32_t)one.size()), 0);
    EXPECT_TRUE(d.w().dimensionGroups[3][0].segments.empty());
    // Roof pitch: c3 = 1 triple (pitch 4, at 1000, 500) as type 5.
    const std::string pitch = Block({0, 0, 0, 1, 0, 0}, {4, 1000, 500});
    ASSERT_EQ(AttachDimensionData(d.handle, 3, pitch.data(), (int32_t)pitch.size()), 0);
    // The pitch mark comes after the other shapes, hence back().
    const WireShape& mark = d.w().dimensionGroups[3].back();
    EXPECT_EQ(mark.kind, 5);
    ASSERT_EQ(mark.texts.size(), 2u);
    EXPECT_EQ(mark.texts[0].text, "4");
    EXPECT_EQ(mark.texts[0].format, 66);
    // The "10" is no value of the block; the attach call adds it beside the pitch.
    EXPECT_EQ(mark.texts[1].text, "10");
}

TEST(WireAttachments, AllDimensionsShareTheBottomChainAndLinesReplaceByKey) {
    Drawing d({{0, 0, 1000, 1000}});
    const std::string bottom = Block({2, 0, 0, 0, 0, 0}, {0, 1000});
    const std::string none = Block({0, 0, 0, 0, 0, 0}, {});
    // View 2 has all counts at zero and is there to receive view 1's chain; view 3 has no data at
    // all and can't be parsed.
    const WireDimensionEntry entries[] = {{1, (int32_t)bottom.size(), bottom.data(), 0},
                                          {2, (int32_t)none.size(), none.data(), 0},
                                          {3, 0, nullptr, 0}};
    // Still answers 0 with the bad third entry. Attached singly, a size of 0 is an error; here it
    // costs just that view its group.
    ASSERT_EQ(AttachAllDimensionData(d.handle, entries, 3, 0), 0);
    EXPECT_FALSE(d.w().dimensionGroups[2].front().segments.empty()) << "copied from view 1";
    EXPECT_TRUE(d.w().dimensionGroups[3].empty()) << "an unparsable entry empties its group";
    EXPECT_EQ(AttachAllDimensionData(d.handle, nullptr, 3, 0), WIRE_ERR_ARG);

    // Points are taken in pairs, not as a connected path: five give the segments 0-1 and 2-3, and
    // the odd fifth is dropped.
    const double pts[10] = {0, 0, 1, 0, 2, 0, 3, 0, 4, 0};
    const WireLinePlacement id{{0, 0, 0}, 0, 0, 1, 1, 0};
    ASSERT_EQ(AttachExtLines(d.handle, 1, pts, 5, &id), 0);
    EXPECT_EQ(d.w().lineSets[1].front().segments.size(), 2u);
    ASSERT_EQ(AttachExtLines(d.handle, 1, pts, 2, &id), 0);
    // The same key again replaces the earlier set instead of adding a second one.
    ASSERT_EQ(d.w().lineSets[1].size(), 1u);
    EXPECT_EQ(d.w().lineSets[1].front().segments.size(), 1u);
    // A scale of 0 would flatten the lines, so the placement is refused.
    const WireLinePlacement flat{{0, 0, 0}, 0, 0, 1, 0, 0};
    EXPECT_EQ(AttachExtLines(d.handle, 1, pts, 2, &flat), WIRE_ERR_ARG);

    // The caller's flag word is translated, not stored: it ends up partly in format, with the bits
    // the bounds test uses for right alignment and centred height, and partly in options. The null
    // font gives height -12 and weight 500.
    ASSERT_EQ(AttachCaptionText(d.handle, "見出し", 1, 2, nullptr, 0xFF, 0x1 | 0x8 | 0x20), 0);
    const WireCaption& c = d.w().captions.back();
    EXPECT_EQ(c.font.height, -12);
    EXPECT_EQ(c.font.weight, 500);
    EXPECT_EQ(c.format, 0x02 | 0x40);
    EXPECT_EQ(c.options[1], 1);
    EXPECT_EQ(c.options[2], 1);
    EXPECT_EQ(AttachCaptionText(d.handle, nullptr, 0, 0, nullptr, 0, 0), WIRE_ERR_ARG);
    const WireImagePlacement place{0, 0, 0, 0, 1, 1, 1, 1};
    EXPECT_EQ(AttachExtImage(d.handle, "/no/such/picture.png", &place), WIRE_ERR_PICTURE);
    EXPECT_EQ(AttachExtImage(d.handle, FAKE_WIRE, &place), WIRE_ERR_PICTURE) << "not a picture";
    // A failed picture leaves no half-filled entry behind.
    EXPECT_EQ(d.w().images.size(), 0u);
}

struct DebugLines {
    std::string text;
    // The lambda holds this, so the object must stay where it was built. text is declared before
    // the sink and therefore outlives it.
    platform::ScopedDebugOutputSink sink{[this](std::string_view s) { text += s; }};
};

TEST(WireBinders, HiddenLineLibraryAndSource) {
    {
        DebugLines debug;
        KXWire wire;
        // The file loads as a library but lacks an export. Load then answers 0, reports the
        // missing name as debug output and doesn't count as loaded: a partly bound library is
        // refused as a whole.
        EXPECT_EQ(wire.Load(FAKE_WIRE), 0);
        EXPECT_NE(debug.text.find("Zri_ReleaseLines"), std::string::npos) << debug.text;
        EXPECT_EQ(wire.IsLoaded(), 0);
    }
    KXWire wire;
    ASSERT_EQ(wire.Load(kHiddenLineLibrary), 1) << platform::DynlibLastError();
    EXPECT_NE(wire.Zri_ReleaseLines, nullptr);

    EXPECT_EQ(SetWireDataSource(nullptr, 0), 0);
    // Sources are compared by address. A null path selects the built-in instance, a path gives a
    // separate object.
    EXPECT_EQ(&GetWireSource(), &IKX3DInterface::GetInstance());
    EXPECT_EQ(SetWireDataSource(".\\kx3d.dll", 0), 0);
    IKX3DInterface* first = &GetWireSource();
    EXPECT_NE(first, &IKX3DInterface::GetInstance());
    EXPECT_EQ(SetWireDataSource(".\\kx3d.dll", 0), 0);
    // Fetched anew after the repeated load. first is not touched from here on, since the source it
    // pointed to may have been replaced.
    IKX3DInterface* second = &GetWireSource();
    EXPECT_TRUE(second->IsLoaded());
    {
        DebugLines debug;
        EXPECT_EQ(SetWireDataSource(FAKE_ENGINE, 0), WIRE_ERR_LIBRARY);
    }
    EXPECT_EQ(&GetWireSource(), second) << "a failed load keeps the source";
    // The source is shared by the process, so the built-in one is put back for whatever runs next.
    EXPECT_EQ(SetWireDataSource(nullptr, 0), 0);
    EXPECT_EQ(&GetWireSource(), &IKX3DInterface::GetInstance());
    EXPECT_EQ(CreateWireDataTest(1, 2), 0);
    EXPECT_EQ(OutputWireImage(3), 0);
}

TEST(WireWalk, WorkPartCategories) {
    struct Case {
        int32_t id, attributes, state, category;
    };
    // Where the id names a work part kind, the kind decides. Rows with -1 carry no work part, and
    // there the state handed down from above decides: 0x5 gives 64, 0x11 gives 4, and plain 0x1
    // falls back to the 8 of an ordinary part.
    const Case cases[] = {
        {-1, -1, 0, 8},                   // an ordinary part
        {0x10000006, 0, 0, 2},            // work part kind 6
        {0x1000000F, 0, 0, 32},           // kind 15
        {0x10000009, 0, 0, 1},            // kind 9
        {0x10000004, 0, 0, 0},            // kind 4 alone: positive state
        {0, 0x8, 0, 0},                   // 0x20000000 alone is positive
        {-1, -1, 0x20000001, 1},          // below a kind 9 part: negative
        {-1, -1, 0x5, 64},
        {-1, -1, 0x11, 4},
        {-1, -1, 0x1, 8},
    };
    for (const Case& c : cases) {
        int32_t s = c.state;
        EXPECT_EQ(WorkPartsCategory(c.id, c.attributes, s), c.category) << std::hex << c.id;
    }
}

} // namespace
