/*
 * Checks the geometry, colour and number-text helpers with small hand-computed cases. Most
 * functions return a code and write their result through a reference, so the tests check both.
 * Points are chosen near the limits where a result changes: ties, half steps, zero-length segments
 * and shared end points. The cases are independent and keep no state between them.
 */
#include "polyplug/grid.h"
#include "polyplug/utilities.h"

#include <gtest/gtest.h>

namespace polyplug {
namespace {

TEST(SnapTest, EightDirections) {
    // The base is away from the origin, so a result that forgot to add it back would show.
    const mdPoint b(100, 100);
    struct {
        mdPoint d;
        // The code counts steps of 45 degrees: 1 is (+,+), 4 is -x, 6 is -y. (10, 4) lies at about
        // 22 degrees and snaps to the axis, keeping its 10. (10, 6) lies at about 31 and snaps to
        // the diagonal, where both parts become the mean, 8.
        int code;
        mdPoint out;
    } cases[] = {{{0, 0}, 0, {0, 0}},   {{10, 10}, 1, {10, 10}}, {{10, 6}, 1, {8, 8}},
                 {{10, 4}, 0, {10, 0}}, {{-10, 4}, 4, {-10, 0}}, {{-3, -10}, 6, {0, -10}},
                 {{6, -10}, 7, {8, -8}}};
    for (const auto& c : cases) {
        mdPoint out;
        EXPECT_EQ(SnapToEightDirections(out, b + c.d, b), c.code) << c.d.x << "," << c.d.y;
        EXPECT_EQ(out, b + c.out);
    }
}

TEST(SnapTest, OrthogonalAndRoundingTo50) {
    EXPECT_EQ(RoundTo50(24.99), 0);
    EXPECT_EQ(RoundTo50(25), 50);
    // Halves go upward, not away from zero: 25 becomes 50 but -25 becomes 0.
    EXPECT_EQ(RoundTo50(-25), 0);
    EXPECT_EQ(RoundTo50(-25.01), -50);
    mdPoint out;
    SnapOrthogonal({0, 0}, {30, 30}, out); // a tie goes horizontal
    EXPECT_EQ(out, mdPoint(50, 0));
    SnapOrthogonal({0, 0}, {10, 130}, out);
    EXPECT_EQ(out, mdPoint(0, 150));
}

TEST(SnapTest, AlongAFrame) {
    // Results lie on the outline of the rectangle between a and b, at a corner or the middle of an
    // edge. (120, 530) is nearest the top edge and goes to its corner, not to x = 100 as rounding
    // to 50 would give. (520, 300) is equally far from top and bottom and takes the edge at y = 0.
    const mdPoint a(0, 0), b(1000, 600);
    struct {
        mdPoint p, out;
    } cases[] = {{{120, 530}, {0, 600}},
                 {{500, 580}, {500, 600}},
                 {{520, 300}, {500, 0}},
                 {{980, 320}, {1000, 300}}};
    for (const auto& c : cases) {
        mdPoint out;
        SnapAlongSegment(a, b, c.p, out);
        EXPECT_EQ(out, c.out) << c.p.x << "," << c.p.y;
    }
    mdPoint out;
    // A vertical segment has no rectangle: x stays on the line and y is rounded to 50, 330 to 350.
    SnapAlongSegment({10, 0}, {10, 500}, {40, 330}, out);
    EXPECT_EQ(out, mdPoint(10, 350));
}

TEST(SnapTest, DiagonalWithoutGrid) {
    mdGrid g;
    mdPoint p(30, -70);
    // Both offsets take the smaller size, 30, and keep their signs; the eight-direction snap uses
    // the mean instead.
    SnapPointToGridOrDiagonal(g, 0, p, {0, 0});
    EXPECT_EQ(p, mdPoint(30, -30));
}

TEST(AngleTest, BetweenAndMirrored) {
    // Starts at -1 to show that a zero-length arm still sets the angle to 0.
    double angle = -1;
    EXPECT_EQ(AngleBetween({0, 0}, {0, 0}, {1, 0}, angle), 0);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(AngleBetween({1, 0}, {0, 0}, {0, 5}, angle), 1);
    EXPECT_DOUBLE_EQ(angle, 90);
    // Mirroring gives twice the axis angle minus the angle: 2 x 90 - 30 = 150 here, 2 x 0 - 30 =
    // -30 below, and 2 x 45 - 30 = 60 for the diagonal.
    EXPECT_DOUBLE_EQ(MirrorAngle(30, 0.0, 0.0, 0.0, 10.0), 150);
    EXPECT_DOUBLE_EQ(MirrorAngle(30, 0.0, 0.0, 10.0, 0.0), -30);
    EXPECT_NEAR(MirrorAngle(30, mdPoint(0, 0), mdPoint(1, 1)), 60, 1e-9);
    EXPECT_NEAR(MirrorAngle(30, 1.0, -1.0, 0.0), 60, 1e-9); // x − y = 0
    EXPECT_DOUBLE_EQ(MirrorAngle(170, 1.0, 0.0, 0.0), 10);
}

TEST(LineTest, ProjectionAndIntersections) {
    mdPoint foot;
    double d = 0;
    // The codes tell where the foot falls: 1 for a segment without length, 2 on the segment, 3
    // before its start, 4 past its end.
    EXPECT_EQ(ProjectPointOnLine({0, 0}, {0, 0}, {1, 1}, foot, &d), 1);
    EXPECT_EQ(ProjectPointOnLine({0, 0}, {10, 10}, {0, 10}, foot, &d), 2);
    EXPECT_NEAR(foot.x, 5, 1e-12);
    EXPECT_NEAR(d, std::sqrt(50.0), 1e-12);
    EXPECT_EQ(ProjectPointOnLine({0, 0}, {10, 0}, {-4, 3}, foot, nullptr), 3);
    EXPECT_EQ(ProjectPointOnLine({0, 0}, {10, 0}, {14, 3}, foot, nullptr), 4);

    mdPoint x;
    EXPECT_EQ(IntersectLineSegments({0, 0}, {10, 10}, {0, 10}, {10, 0}, x), 0x924A);
    EXPECT_EQ(x, mdPoint(5, 5));
    EXPECT_EQ(IntersectLineSegments({0, 0}, {10, 0}, {0, 1}, {10, 1}, x), 1);

    // Segments lying on each other don't count as crossing, in either direction, but touching at
    // an end point does.
    EXPECT_EQ(SegmentsCross({0, 0}, {10, 0}, {0, 0}, {10, 0}), 0);
    EXPECT_EQ(SegmentsCross({0, 0}, {10, 0}, {10, 0}, {0, 0}), 0);
    EXPECT_EQ(SegmentsCross({0, 0}, {10, 10}, {0, 10}, {10, 0}), 1);
    EXPECT_EQ(SegmentsCross({0, 0}, {10, 0}, {10, 0}, {10, 5}), 1);
    EXPECT_EQ(SegmentsCross({0, 0}, {10, 0}, {11, 0}, {12, 5}), 0);

    mdPoint a2, b2;
    EXPECT_EQ(OffsetSegment({0, 0}, {10, 0}, a2, b2, 2), 1);
    // A positive distance moves the segment to the left of its direction, with y pointing up.
    EXPECT_EQ(a2, mdPoint(0, 2));
    EXPECT_EQ(OffsetSegment({0, 0}, {0.05, 0}, a2, b2, 1), 0);
}

TEST(ColorTest, FadeAndHls) {
    EXPECT_EQ(FadeColor(0x000000), 0x999999u);
    // Each channel becomes 153 plus 0.4 of itself: 128 gives 204.2, which is 0xCC. The top byte is
    // ignored and comes back as zero.
    EXPECT_EQ(FadeColor(0x808080), 0xCCCCCCu);
    EXPECT_EQ(FadeColor(0x123456), 0xA0AEBBu);
    EXPECT_EQ(FadeColor(0xFF123456), 0xA0AEBBu);
    HlsColor hls;
    RgbToHls(0xFFFFFF, hls);
    EXPECT_EQ(hls.hue, 120);
    EXPECT_EQ(hls.lightness, 240);
    EXPECT_EQ(hls.saturation, 0);
    // Red sits in the lowest byte, as in a Windows COLORREF.
    EXPECT_EQ(HlsToRgb(0, 120, 240), 0x0000FFu);
    RgbToHls(0x0000FF, hls);
    EXPECT_EQ(hls.hue, 0);
    EXPECT_EQ(hls.saturation, 240);
    EXPECT_EQ(HlsToRgb(hls.hue, hls.lightness, hls.saturation), 0x0000FFu);
    // With saturation 0 the hue has no effect, and 120 of 240 gives 127.5, cut to 0x7F.
    EXPECT_EQ(HlsToRgb(10, 120, 0), 0x7F7F7Fu);
}

TEST(FormatTest, NumberTexts) {
    std::string s;
    EXPECT_EQ(FormatLength(s, 2.5, "度"), "2.5度");
    EXPECT_EQ(FormatLength(s, 1000, "度"), "1000度");
    EXPECT_EQ(FormatLength(s, 0.1234, "度"), "0.123度");
    EXPECT_EQ(FormatLength(s, 1.25, nullptr), "1.25");
    // The last number is the least count of decimals to keep; three is the most that are shown,
    // even when five are asked for.
    EXPECT_EQ(FormatTrimmed(s, 3, 2), "3.00");
    EXPECT_EQ(FormatTrimmed(s, 3.5, 0), "3.5");
    EXPECT_EQ(FormatTrimmed(s, 3.14159, 5), "3.142");
    EXPECT_EQ(FormatNumberWithCommas(s, 1, 0, 1234567, "円"), "1,234,567円");
    EXPECT_EQ(FormatNumberWithCommas(s, 1, 0, 999, "円"), "999円");
    EXPECT_EQ(FormatNumberWithCommas(s, 1, 1, 1234.5, ""), "1,234.5");
    EXPECT_EQ(FormatNumberWithCommas(s, 0, 2, 1234.5, "m"), "1234.50m");
    // Bounded formatters cut instead of overrunning, never inside a double-byte character.
    EXPECT_EQ(FormatTiny(s, "%s", "0123456789abcdefghij"), "0123456789abcde");
    // The text may hold 15 bytes. Fourteen digits leave one, and the character needs two, so it is
    // left out whole.
    EXPECT_EQ(FormatTiny(s, "%s", "01234567890123度"), "01234567890123");
    // 12.25 is exact in binary, so this is a true tie and printf rounds it to the even digit.
    EXPECT_EQ(FormatShort(s, "%.1f%s", 12.25, "mm"), "12.2mm");
}

} // namespace
} // namespace polyplug
