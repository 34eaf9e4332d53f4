/*
 * Supplies the drawing model's geometry, colour and number-text helpers as free functions that
 * keep no changing state between calls. The geometry functions write points through reference
 * parameters, and many also return a code that tells how the point lies or whether the input was
 * usable. Colours are packed with red in the low byte and converted to and from a hue, lightness
 * and saturation scale of 0 to 240. The formatters all end in BoundToBuffer, which cuts the text
 * to a fixed number of encoded bytes.
 */
#include "polyplug/utilities.h"

#include "polyplug/grid.h"

#include <tlos/acp.h>

#include "tlos/angles.h"
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace polyplug {

namespace {
constexpr double kPi = 3.141592653589793;
// The bounds are odd multiples of pi/8 (22.5, 67.5, 112.5 and 157.5 degrees), the borders between
// eight sectors centred on the axes and diagonals.
constexpr double kBound1 = 0.39269908169872414;
constexpr double kBound2 = 1.1780972450961724;
constexpr double kBound3 = 1.9634954084936207;
constexpr double kBound4 = 2.748893571891069;

// Positive when v lies counter-clockwise of u with y upward, zero when they are parallel;
// SegmentsCross uses the sign to tell sides.
double Cross(const mdPoint& u, const mdPoint& v) {
    return u.x * v.y - u.y * v.x;
}

double NormaliseDegrees(double a) {
    return platform::WrapStepwise(a, -180, 360);
}

// Reflects the unit vector of theta placed at `at` in the line, as an angle in degrees.
double ReflectedAngle(double theta, const mdPoint& at, const mdPoint& p1, const mdPoint& p2) {
    // The line has to pass through `at`: only then does the mirrored point stay at distance 1, so
    // that its offset is again a cosine and sine.
    const double t = theta * kPi / 180.0;
    mdPoint q(at.x + std::cos(t), at.y + std::sin(t));
    q.Mirror(p1, p2);
    // Rounding can push a component slightly past 1, where acos would give NaN.
    const double vx = std::clamp(q.x - at.x, -1.0, 1.0);
    const double vy = std::clamp(q.y - at.y, -1.0, 1.0);
    const double a = std::acos(vx) * 180.0 / kPi;
    // acos covers only 0 to 180 degrees; the sign of the y part selects the lower half.
    return vy < 0 ? -a : a;
}

std::string VFormat(std::size_t capacity, const char* format, va_list args) {
    va_list copy;
    // The measuring pass uses up the list it is given, so it runs on a copy and leaves args for
    // the real pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0)
        return {};
    std::vector<char> buf(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    return BoundToBuffer(std::string(buf.data(), static_cast<std::size_t>(n)), capacity);
}

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The largest size_t is BoundToBuffer's mark for no limit, so the callers can add units or
    // commas before they cut the text.
    std::string s = VFormat(static_cast<std::size_t>(-1), format, args);
    va_end(args);
    return s;
}

bool WholeAt(double v, double scale) {
    return std::fabs(v * scale - std::floor(v * scale)) < 1e-6;
}

std::string GroupThousands(const std::string& digits) {
    std::string sign, body = digits;
    // The sign is taken off first so that it does not count as a digit: "-123456" gives
    // "-123,456", not "-,123,456".
    if (!body.empty() && body[0] == '-') {
        sign = "-";
        body.erase(0, 1);
    }
    std::string out;
    const std::size_t n = body.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes before a digit when the digits left are a multiple of three: in "1234567"
        // at i = 1 (6 left) and i = 4 (3 left).
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += body[i];
    }
    return sign + out;
}
} // namespace

double RoundTo50(double v) {
    // Halves go up, also below zero: 74 gives 50, 75 gives 100, -25 gives 0 and -26 gives -50.
    return std::floor((v + 25.0) / 50.0) * 50.0;
}

// Returns the direction from b to p in eighths of a turn, counter-clockwise from 0 at +x, and puts
// p's perpendicular projection on that direction in out. When p equals b, atan2 gives 0, so the
// code is 0 and out is b.
int SnapToEightDirections(mdPoint& out, const mdPoint& p, const mdPoint& b) {
    const double t = std::atan2(p.y - b.y, p.x - b.x);
    int code;
    // Sector 4 lies across the jump of atan2 from pi to -pi, so it needs both ends tested; the
    // later tests then rise in order.
    if (t < -kBound4 || t >= kBound4)
        code = 4;
    else if (t < -kBound3)
        code = 5;
    else if (t < -kBound2)
        code = 6;
    else if (t < -kBound1)
        code = 7;
    else if (t < kBound1)
        code = 0;
    else if (t < kBound2)
        code = 1;
    else if (t < kBound3)
        code = 2;
    else
        code = 3;
    const mdPoint d = p - b;
    switch (code) {
    case 0:
    case 4:
        out = {p.x, b.y};
        break;
    case 2:
    case 6:
        out = {b.x, p.y};
        break;
    case 1:
    case 5: {
        // The mean of both offsets is the foot on the rising diagonal: from b = (0, 0), p = (100,
        // 60) gives s = 80 and the point (80, 80).
        const double s = (d.x + d.y) / 2;
        out = {b.x + s, b.y + s};
        break;
    }
    default: {
        // On the falling diagonal y runs against x, so dy enters negated: offsets (100, -60) give
        // s = 80 and the point (80, -80) from the origin.
        const double s = (d.x - d.y) / 2;
        out = {b.x + s, b.y - s};
        break;
    }
    }
    return code;
}

void SnapOrthogonal(const mdPoint& b, const mdPoint& p, mdPoint& out) {
    // The axis with the larger offset stays free and is rounded; the other takes b's coordinate
    // unrounded. Equal offsets go horizontal.
    if (std::fabs(p.y - b.y) > std::fabs(p.x - b.x))
        out = {b.x, RoundTo50(p.y)};
    else
        out = {RoundTo50(p.x), b.y};
}

void SnapAlongSegment(const mdPoint& a, const mdPoint& b, const mdPoint& p, mdPoint& out) {
    // An upright or level segment only fixes one coordinate; the other is rounded and not limited
    // to the segment's ends.
    if (a.x == b.x) {
        out = {a.x, RoundTo50(p.y)};
        return;
    }
    if (a.y == b.y) {
        out = {RoundTo50(p.x), a.y};
        return;
    }
    // A sloping segment is replaced by its bounding box. A corner wins if p is within 200 of it on
    // both axes, otherwise the nearest side does. In a box from (0, 0) to (1000, 600), the point
    // (150, 500) goes to the corner (0, 600).
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    const double gx0 = std::fabs(p.x - x0), gx1 = std::fabs(p.x - x1);
    const double gy0 = std::fabs(p.y - y0), gy1 = std::fabs(p.y - y1);
    if (gx0 < 200 && gx0 < gx1) {
        if (gy1 < 200 && gy1 < gy0) {
            out = {x0, y1};
            return;
        }
        if (gy0 < 200 && gy1 > gy0) {
            out = {x0, y0};
            return;
        }
    }
    if (gx1 < 200 && gx0 > gx1) {
        if (gy1 < 200 && gy1 < gy0) {
            out = {x1, y1};
            return;
        }
        if (gy0 < 200 && gy1 > gy0) {
            out = {x1, y0};
            return;
        }
    }
    // No corner was near enough. In the same box (480, 330) is 270 from the top, its nearest side,
    // and becomes (500, 600).
    const double g = std::min(gx0, gx1);
    if (gy1 < std::min(gy0, g))
        out = {RoundTo50(p.x), y1};
    else if (gy0 < g)
        out = {RoundTo50(p.x), y0};
    else if (gx0 > gx1)
        out = {x1, RoundTo50(p.y)};
    else
        out = {x0, RoundTo50(p.y)};
}

void SnapPointToGridOrDiagonal(const mdGrid& grid, int useGrid, mdPoint& p, const mdPoint& b) {
    if (useGrid) {
        grid.SnapPointOnDiagonal(p, b);
        return;
    }
    // Both offsets are read before p changes. The smaller one is used on both axes with the signs
    // kept, so from the origin (100, -30) becomes (30, -30); if either offset is 0, p falls on b.
    const double dx = p.x - b.x, dy = p.y - b.y;
    const double m = std::min(std::fabs(dx), std::fabs(dy));
    p.x = dx >= 0 ? b.x + m : b.x - m;
    p.y = dy >= 0 ? b.y + m : b.y - m;
}

int AngleBetween(const mdPoint& a, const mdPoint& o, const mdPoint& b, double& angle) {
    const mdPoint u = a - o, v = b - o;
    const double lu = std::hypot(u.x, u.y), lv = std::hypot(v.x, v.y);
    // An arm without length has no direction; the caller gets 0 and an angle of 0. Otherwise the
    // angle is unsigned, 0 to 180.
    if (lu < 1e-6 || lv < 1e-6) {
        angle = 0.0;
        return 0;
    }
    const double c = std::clamp((u.x * v.x + u.y * v.y) / (lu * lv), -1.0, 1.0);
    angle = std::acos(c) * 180.0 / kPi;
    return 1;
}

double MirrorAngle(double theta, double x1, double y1, double x2, double y2) {
    // Only the line's direction matters. An upright line turns 30 into 150, a level one into -30;
    // two equal points count as upright because this test comes first.
    if (x2 == x1)
        return NormaliseDegrees(180.0 - theta);
    if (y2 == y1)
        return NormaliseDegrees(-theta);
    return ReflectedAngle(theta, {x1, y1}, {x1, y1}, {x2, y2});
}

double MirrorAngle(double theta, const mdPoint& p1, const mdPoint& p2) {
    return MirrorAngle(theta, p1.x, p1.y, p2.x, p2.y);
}

double MirrorAngle(double theta, double a, double b, double c) {
    // The line is a*x + b*y + c = 0, so a == 0 is level and b == 0 upright. Both must be handled
    // before -c / b, which gives the point where the line meets the y axis.
    if (a == 0.0)
        return NormaliseDegrees(-theta);
    if (b == 0.0)
        return NormaliseDegrees(180.0 - theta);
    const double t = theta * kPi / 180.0;
    const mdPoint at(0.0, -c / b);
    mdPoint q(at.x + std::cos(t), at.y + std::sin(t));
    q.Mirror(a, b, c);
    const double vx = std::clamp(q.x - at.x, -1.0, 1.0);
    const double vy = std::clamp(q.y - at.y, -1.0, 1.0);
    const double r = std::acos(vx) * 180.0 / kPi;
    return vy < 0 ? -r : r;
}

int ProjectPointOnLine(const mdPoint& a, const mdPoint& b, const mdPoint& p, mdPoint& foot,
                       double* distance) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Returns 1 without touching foot or distance when the points give no direction.
    if (dx == 0 && dy == 0)
        return 1;
    mdPoint f;
    double dist;
    if (dx == 0) {
        f = {a.x, p.y};
        dist = std::fabs(p.x - a.x);
    } else if (dy == 0) {
        f = {p.x, a.y};
        dist = std::fabs(p.y - a.y);
    } else {
        const double l = std::hypot(dx, dy);
        const double l2 = l * l;
        if (l2 < 1e-10)
            return 1;
        dist = std::fabs(((a.y - p.y) * dx - (a.x - p.x) * dy) / l);
        // This is a + ((p - a) . d) * d / l2 with d = (dx, dy), written over one denominator.
        f = {(dx * dy * (p.y - a.y) + p.x * dx * dx + a.x * dy * dy) / l2,
             (dx * dy * (p.x - a.x) + a.y * dx * dx + p.y * dy * dy) / l2};
    }
    if (distance)
        *distance = dist;
    // p is not read after this, but a and b are, so foot may share storage with p but not with
    // them.
    foot = f;
    double s = f.x - a.x, r = b.x - f.x;
    // Both x differences vanish on an upright segment, so the position is judged by y instead.
    if (s == 0 && r == 0) {
        s = f.y - a.y;
        r = b.y - f.y;
    }
    // Equal signs, or a zero, put the foot between the ends or on one: 2. Otherwise 3 means beyond
    // a and 4 beyond b: for a = (0, 0), b = (100, 0) and p = (-20, 30), s = -20 and r = 120 give
    // 3.
    if ((s >= 0 && r >= 0) || (s <= 0 && r <= 0))
        return 2;
    return std::fabs(r) > std::fabs(s) ? 3 : 4;
}

int NearerEndpoint(const mdPoint& a, const mdPoint& b, const mdPoint& p, mdPoint& out,
                   double& distance) {
    const double da = p.DistanceTo(a), db = p.DistanceTo(b);
    // A tie goes to b, with 2 as the result.
    if (da < db) {
        out = a;
        distance = da;
        return 1;
    }
    out = b;
    distance = db;
    return 2;
}

int IntersectLineSegments(const mdPoint& a, const mdPoint& b, const mdPoint& c, const mdPoint& d,
                          mdPoint& out) {
    // The determinant is near zero for parallel lines and for a segment without length; the result
    // is then 1 and out is unchanged. Any other result has bit 0x02 set, so it cannot be mistaken
    // for 1.
    const double e = (a.x - b.x) * (d.y - c.y) - (d.x - c.x) * (a.y - b.y);
    if (std::fabs(e) < 1e-10)
        return 1;
    // t runs from 0 at b to 1 at a, and u below from 0 at d to 1 at c. The input points are read
    // again after out is written, so out must not be one of them.
    const double t = ((d.y - c.y) * (d.x - b.x) - (d.x - c.x) * (d.y - b.y)) / e;
    out = {b.x + t * (a.x - b.x), b.y + t * (a.y - b.y)};
    const double l = std::hypot(a.x - b.x, a.y - b.y);
    const double h = t * l;
    const double u = ((d.y - b.y) * (a.x - b.x) - (d.x - b.x) * (a.y - b.y)) / e;
    const double m = std::hypot(c.x - d.x, c.y - d.y);
    const double g = u * m;
    int flags;
    // Place on the first segment: 0x12 beyond b, 0x06 beyond a, 0x40A at b, 0x10A at a, 0x20A
    // between them. Bit 0x08 marks a hit on the segment, ends included.
    if (h < 0)
        flags = 0x12;
    else if (l < h)
        flags = 0x06;
    else if (h == 0)
        flags = 0x40A;
    else if (h == l)
        flags = 0x10A;
    else
        flags = 0x20A;
    // The same for the second segment: 0x80 beyond d, 0x20 beyond c, 0x2040 at d, 0x840 at c,
    // 0x1040 between them, with 0x40 marking a hit.
    if (g < 0)
        flags |= 0x80;
    else if (m < g)
        flags |= 0x20;
    else if (g == 0)
        flags |= 0x2040;
    else if (g == m)
        flags |= 0x840;
    else
        flags |= 0x1040;
    // 0x8000 says that the point lies on both segments. Two segments that cross at their middles
    // give 0x20A | 0x1040 | 0x8000 = 0x924A.
    if ((flags & 0x08) && (flags & 0x40))
        flags |= 0x8000;
    return flags;
}

int SegmentsCross(const mdPoint& p1, const mdPoint& p2, const mdPoint& p3, const mdPoint& p4) {
    constexpr double eps = 1e-10;
    // The box test is needed for segments on one line: all their cross products are zero, so the
    // side tests below cannot separate (0,0)-(1,0) from (2,0)-(3,0).
    if (std::max(p1.x, p2.x) < std::min(p3.x, p4.x) ||
        std::max(p3.x, p4.x) < std::min(p1.x, p2.x) ||
        std::max(p1.y, p2.y) < std::min(p3.y, p4.y) || std::max(p3.y, p4.y) < std::min(p1.y, p2.y))
        return 0;
    // A positive product puts both ends of one segment on the same side of the other. A touching
    // end gives zero and still counts as crossing.
    if (Cross(p2 - p1, p4 - p1) * Cross(p2 - p1, p3 - p1) > eps)
        return 0;
    if (Cross(p4 - p3, p1 - p3) * Cross(p4 - p3, p2 - p3) > eps)
        return 0;
    auto same = [](const mdPoint& u, const mdPoint& v) {
        return std::fabs(u.x - v.x) <= 1e-10 && std::fabs(u.y - v.y) <= 1e-10;
    };
    // Identical segments, in either direction, are reported as not crossing.
    if ((same(p1, p3) && same(p2, p4)) || (same(p1, p4) && same(p2, p3)))
        return 0;
    return 1;
}

int OffsetSegment(const mdPoint& a, const mdPoint& b, mdPoint& a2, mdPoint& b2, double d) {
    double l = std::hypot(b.x - a.x, b.y - a.y);
    int result = 1;
    // The minimum length avoids a division by zero. Both points are still written, but the shift
    // is smaller than d, and none at all when a equals b; the result 0 tells the caller.
    if (l < 0.1) {
        l = 0.1;
        result = 0;
    }
    // The unit normal points left of a to b with y upward: (0, 0)-(10, 0) with d = 5 moves to (0,
    // 5)-(10, 5), and a negative d moves it right.
    const mdPoint n(-(b.y - a.y) / l, (b.x - a.x) / l);
    a2 = {a.x + d * n.x, a.y + d * n.y};
    b2 = {b.x + d * n.x, b.y + d * n.y};
    return result;
}

std::uint32_t FadeColor(std::uint32_t color) {
    static const std::uint32_t table[][2] = {
        {0x000000, 0x999999}, {0xC0C0C0, 0xE6E6E6}, {0xFF0000, 0xFF9999}, {0xFFFF00, 0xFFFF99},
        {0x00FF00, 0x99FF99}, {0xFF00FF, 0xFF99FF}, {0x0000FF, 0x9999FF}, {0x00FFFF, 0x99FFFF},
        {0x800000, 0xCC9999}, {0x808000, 0xCCCC99}, {0x008000, 0x99CC99}, {0x800080, 0xCC99CC},
        {0x000080, 0x9999CC}, {0x008080, 0x99CCCC}, {0x808080, 0xCCCCCC}};
    for (const auto& e : table)
        if (e[0] == color)
            return e[1];
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int v = static_cast<int>((color >> shift) & 0xFF);
        // Each channel moves 60 % of the way to 255, rounded: 0 gives 153 (0x99) and 128 gives 204
        // (0xCC), which matches the table. Bits above the low 24 are dropped.
        const int f = std::clamp(static_cast<int>(std::floor((255 - v) * 0.6 + v + 0.5)), 0, 255);
        out |= static_cast<std::uint32_t>(f) << shift;
    }
    return out;
}

int MaxOf3(int a, int b, int c) {
    return std::max(a, std::max(b, c));
}
int MinOf3(int a, int b, int c) {
    return std::min(a, std::min(b, c));
}

HlsColor& RgbToHls(std::uint32_t color, HlsColor& out) {
    const int r = static_cast<int>(color & 0xFF) * 240 / 255;
    const int g = static_cast<int>((color >> 8) & 0xFF) * 240 / 255;
    const int b = static_cast<int>((color >> 16) & 0xFF) * 240 / 255;
    const int mx = MaxOf3(b, r, g), mn = MinOf3(b, r, g);
    out.lightness = (mx + mn) / 2;
    // Greys leave here, which keeps the divisions by mx - mn, mx + mn and 480 - mx - mn below from
    // meeting zero. The hue of 120 is only a fixed filler.
    if (mx == mn) {
        out.saturation = 0;
        out.hue = 120;
        return out;
    }
    out.saturation =
        out.lightness <= 120 ? (mx - mn) * 240 / (mx + mn) : (mx - mn) * 240 / (480 - mx - mn);
    const int dr = (mx - r) * 40 / (mx - mn);
    const int dg = (mx - g) * 40 / (mx - mn);
    const int db = (mx - b) * 40 / (mx - mn);
    int hue = 0;
    // Red sits at hue 0, green at 80 and blue at 160, and the other two channels shift it by up to
    // 40. Pure red has dr = 0 and dg = db = 40, so its hue is 0, with lightness 120 and saturation
    // 240.
    if (r == mx)
        hue = db - dg;
    if (g == mx)
        hue = 80 + dr - db;
    if (b == mx)
        hue = 160 + dg - dr;
    // Only reds leaning to blue get below zero; magenta has -40 and becomes 200.
    if (hue < 0)
        hue += 240;
    out.hue = hue;
    return out;
}

std::uint32_t HlsToRgb(int h, int l, int s) {
    if (s == 0) {
        const std::uint32_t grey = static_cast<std::uint32_t>(l * 255 / 240) & 0xFF;
        return grey | (grey << 8) | (grey << 16);
    }
    // m2 is the highest channel value and m1 the lowest, both on the 0 to 255 scale; 57600 is 240
    // * 240. Lightness 120 and saturation 240 give m2 = 255 and m1 = 0.
    const int m2 = (l <= 120 ? l * (240 + s) : s * 240 + (240 - s) * l) * 255 / 57600;
    const int m1 = l * 255 / 120 - m2;
    // The channels read one curve a third of the circle (80) apart. At hue 0 red reads 80 and gets
    // m2, while green at 0 and blue at 160 get m1.
    const auto r = static_cast<std::uint32_t>(HueToChannel(h + 80, m1, m2));
    const auto g = static_cast<std::uint32_t>(HueToChannel(h, m1, m2));
    const auto b = static_cast<std::uint32_t>(HueToChannel(h - 80, m1, m2));
    return r | (g << 8) | (b << 16);
}

int HueToChannel(int h, int m1, int m2) {
    // One turn is added or removed at most, so h must lie within -240 to 480; hues of 0 to 240
    // shifted by 80 stay inside.
    if (h < 0)
        h += 240;
    if (h > 240)
        h -= 240;
    int v;
    // The curve climbs from m1 to m2 over 0 to 40, stays there until 120, falls back by 160 and
    // then remains at m1.
    if (h < 40)
        v = m1 + (m2 - m1) * h / 40;
    else if (h < 120)
        v = m2;
    else if (h < 160)
        v = m2 + (m1 - m2) * (h - 120) / 40;
    else
        v = m1;
    return std::clamp(v, 0, 255);
}

std::string BoundToBuffer(std::string text, std::size_t capacity) {
    if (capacity == static_cast<std::size_t>(-1))
        return text;
    const std::string enc = acp::Encode(text);
    // The capacity counts encoded bytes and one terminator, so 64 leaves room for 63. Text that
    // fits is returned as it came, without the round trip through the encoding.
    if (enc.size() + 1 <= capacity)
        return text;
    // A capacity of 0 is handled apart because subtracting 1 would wrap to a huge size.
    return acp::Decode(acp::Truncate(enc, capacity == 0 ? 0 : capacity - 1));
}

std::string& FormatLength(std::string& out, double v, const char* unit) {
    std::string s;
    // Picks the fewest decimals that show the value, up to three: 12 gives "12", 12.5 gives "12.5"
    // and 0.125 gives "0.125".
    if (v == std::floor(v))
        s = Printf("%.0lf", v);
    else if (WholeAt(v, 10))
        s = Printf("%.1lf", v);
    else if (WholeAt(v, 100))
        s = Printf("%.2lf", v);
    else
        s = Printf("%.3lf", v);
    if (unit)
        s += unit;
    // The cut comes after the unit is added, so an overlong unit is shortened too.
    out = BoundToBuffer(std::move(s), 64);
    return out;
}

std::string& FormatTrimmed(std::string& out, double v, int k) {
    std::string s;
    // k is the least number of decimals: 2.5 with k = 2 gives "2.50". Values that need a third
    // decimal get exactly three, whatever k is.
    if (v == std::floor(v))
        s = Printf("%.*lf", std::max(k, 0), v);
    else if (WholeAt(v, 10))
        s = Printf("%.*lf", std::max(k, 1), v);
    else if (WholeAt(v, 100))
        s = Printf("%.*lf", std::max(k, 2), v);
    else
        s = Printf("%.3lf", v);
    out = BoundToBuffer(std::move(s), 64);
    return out;
}

std::string& FormatNumberWithCommas(std::string& out, int grouping, int n, double v,
                                    const char* suffix) {
    n = std::clamp(n, 0, 255);
    const char* sfx = suffix ? suffix : "";
    std::string s;
    if (!grouping) {
        s = Printf("%.*lf%s", n, v, sfx);
    } else {
        const std::string num = Printf("%.*lf", n, v);
        // Finds the decimal point from the end, so that only the whole part is grouped:
        // "1234567.89" with n = 2 has 10 characters, cut is 7 and the result "1,234,567.89". With
        // n = 0 there is no point and the whole text is grouped.
        const std::size_t cut = n > 0 && num.size() >= static_cast<std::size_t>(n) + 1
                                    ? num.size() - static_cast<std::size_t>(n) - 1
                                    : num.size();
        s = GroupThousands(num.substr(0, cut)) + num.substr(cut) + sfx;
    }
    out = BoundToBuffer(std::move(s), 64);
    return out;
}

std::string& FormatTiny(std::string& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Holds at most 15 encoded bytes. The text is complete before out is assigned, so an argument
    // may point into out's old contents.
    out = VFormat(16, format, args);
    va_end(args);
    return out;
}

std::string& FormatShort(std::string& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // As in FormatTiny, but with room for 31 encoded bytes.
    out = VFormat(32, format, args);
    va_end(args);
    return out;
}

} // namespace polyplug
