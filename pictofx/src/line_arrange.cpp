/*
 * Turns line segments in view coordinates into a white-on-black stroke mask and stores it with its
 * colour and the clipped points, for the composition to paint later. The segments are first scaled
 * to pixels and clipped, then paired up and handed to one of three drawing styles. Plain draws
 * them as they are, while pencil and brush cut them into random pieces and displace these. Both
 * take their jitter from a generator seeded with a per-process clock value plus the point count,
 * so the order of the random draws is part of the result.
 */
#include "line_arrange.h"

#include "guard.h"
#include "kernels.h"
#include "pictofx/pictofx.h"
#include "session.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstring>

using namespace davuz::imgfx;

namespace davuz::imgfx {

namespace {

// One bit per crossed side: 1 left, 2 right, 4 above, 8 below. Points exactly on an edge count as
// inside.
int OutCode(const cv::Point2d& p, int w, int h) {
    return (p.x < 0 ? 1 : 0) | (p.x > w ? 2 : 0) | (p.y < 0 ? 4 : 0) | (p.y > h ? 8 : 0);
}

int Vertical(const cv::Point2d& p, int h) {
    return (p.y < 0 ? 4 : 0) | (p.y > h ? 8 : 0);
}

// Moves `p` onto the crossed vertical edge, then onto the crossed horizontal one, along the line
// through `other`.
void ClipEnd(cv::Point2d& p, int code, const cv::Point2d& other, int w, int h) {
    // The new y must be worked out from the old x, so p.x is set last.
    if (code & 3) {
        const double edge = (code & 1) ? 0 : w;
        if (other.x != p.x)
            p.y += (other.y - p.y) * (edge - p.x) / (other.x - p.x);
        p.x = edge;
    }
    // Moving along x has changed y, so the vertical test is made again instead of using the bits
    // in code.
    const int v = Vertical(p, h);
    if (v) {
        const double edge = (v & 4) ? 0 : h;
        if (other.y != p.y)
            p.x += (other.x - p.x) * (edge - p.y) / (other.y - p.y);
        p.y = edge;
    }
}

} // namespace

// Both axes are scaled by half the width, which keeps the units square whatever the picture's
// shape. In a 400 x 300 picture (1, 0.5) becomes (400.5, 50.5), and clipping brings x back to 400.
std::vector<cv::Point2d> TransformAndClip(const double* s, int segmentCount, int w, int h) {
    std::vector<cv::Point2d> kept;
    const double hw = w / 2, hh = h / 2;
    for (int i = 0; i < segmentCount; ++i) {
        cv::Point2d p(hw + hw * s[4 * i] + 0.5, hh - hw * s[4 * i + 1] + 0.5);
        cv::Point2d q(hw + hw * s[4 * i + 2] + 0.5, hh - hw * s[4 * i + 3] + 0.5);
        const int cp = OutCode(p, w, h), cq = OutCode(q, w, h);
        // Both ends lie beyond the same side, so the segment cannot touch the picture.
        if (cp & cq)
            continue;
        if (cp | cq) {
            if (cp)
                ClipEnd(p, cp, q, w, h);
            if (cq)
                ClipEnd(q, cq, p, w, h);
        }
        // Also drops segments that pass a corner without entering. From (-10, 5) to (5, -10), the
        // first end is clipped to (-5, 0), the second then lands on the same point, and nothing is
        // left to draw.
        if (std::fabs(q.x - p.x) > 0.1 || std::fabs(q.y - p.y) > 0.1) {
            kept.push_back(p);
            kept.push_back(q);
        }
    }
    return kept;
}

} // namespace davuz::imgfx

namespace {

using Segment = std::pair<cv::Point2d, cv::Point2d>;
const cv::Scalar kWhite = cv::Scalar::all(255);
constexpr int kShift = 4;

// Fixed-point coordinates with kShift = 4 fractional bits, hence the factor 16: 2.53 becomes 40,
// which is 2.5 pixels.
cv::Point Fixed(const cv::Point2d& p) {
    return {int(std::lround(p.x * 16)), int(std::lround(p.y * 16))};
}

// Both values are taken once, at the first call, and then stay for the life of the process.
// Drawings with equal point counts and style therefore start from the same generator state within
// one run.
uint64_t ClockBase(int style) {
    static const uint64_t pencil = uint64_t(cv::getTickCount());
    static const uint64_t brush = uint64_t(cv::getTickCount());
    return style == 1 ? pencil : brush;
}

std::vector<Segment> Segments(const std::vector<cv::Point2d>& pts) {
    std::vector<Segment> s;
    for (std::size_t i = 0; i + 1 < pts.size(); i += 2)
        s.emplace_back(pts[i], pts[i + 1]);
    return s;
}

double Length(const cv::Point2d& v) {
    return std::hypot(v.x, v.y);
}

// Pieces would grow without bound for lengths that are not positive; no stroke is that short.
constexpr double kMinPiece = 1e-3;

// Thickness 0 gives w = 0.5: the lines are drawn one pixel wide on a layer of double size, and
// shrinking it back leaves thin, faint strokes. From 1 up, int(w) is the thickness itself, and
// negative values draw nothing.
void DrawPlain(cv::Mat& layer, const std::vector<Segment>& segs, int t) {
    const double w = t + 0.5;
    if (w < 0.25)
        return;
    auto draw = [&](cv::Mat& target, double f, int thickness) {
        for (const auto& [p, q] : segs)
            cv::line(target, cv::Point(int(std::lround(p.x * f)), int(std::lround(p.y * f))),
                     cv::Point(int(std::lround(q.x * f)), int(std::lround(q.y * f))), kWhite,
                     thickness, cv::LINE_AA, 0);
    };
    if (w < 1) {
        const double f = 1 / w;
        cv::Mat big;
        cv::resize(layer, big, cv::Size(), f, f, cv::INTER_AREA);
        draw(big, f, 1);
        cv::resize(big, layer, layer.size(), 0, 0, cv::INTER_AREA);
    } else {
        draw(layer, 1, int(w));
    }
}

void DrawPencil(cv::Mat& layer, const std::vector<Segment>& segs, std::size_t points, int t,
                double a) {
    const double s = 1.0;
    // Intensity widens the spread of piece lengths: 48 to 96 pixels at a = 0, 32 to 128 at a = 1.
    // E is negative, so an end may be shortened as well as lengthened.
    const double A = (48 - 16 * a) * s, B = (96 + 32 * a) * s;
    const double C = (t + 1) * s, D = (t + 1) * s;
    const double E = -(1.5 + 0.5 * a) * s, F = (1.5 + 3.5 * a) * s;
    const double k = (1.5 + 3.5 * a * (t + 1) / 4) * s;
    if (segs.empty())
        return;
    DefaultRandomizer gen;
    gen.Seed(ClockBase(1) + points);
    std::vector<Segment> pieces;
    if (A != 0 || B != 0) {
        for (auto [p, q] : segs) {
            double len = Length(q - p);
            if (len < 1)
                continue;
            const cv::Point2d u = (q - p) / len;
            // A piece is never longer than B and the loop runs only while more than B is left, so
            // the remainder stays positive. At a = 0, a length of 300 cut by 60, 90 and 70 leaves
            // a last piece of 80.
            while (len > B) {
                const double r = gen.Uniform(A, B);
                if (r < kMinPiece)
                    break;
                pieces.emplace_back(p, p + r * u);
                p += r * u;
                len -= r;
            }
            if (len > 1)
                pieces.emplace_back(p, q);
        }
    } else {
        pieces = segs;
    }
    // The same pieces are drawn twice with fresh jitter, so the strokes overlap unevenly.
    for (int pass = 0; pass < 2; ++pass) {
        const double offset = 0; // (pass - 1) times an offset step of 0
        std::vector<Segment> extended;
        for (const auto& [p, q] : pieces) {
            const double dx = std::lround(q.x) - std::lround(p.x);
            const double dy = std::lround(q.y) - std::lround(p.y);
            const double len = std::hypot(dx, dy);
            // Coinciding rounded ends give no direction: such a piece is dropped.
            if (len <= 2.220446049250313e-16)
                continue;
            const cv::Point2d u(dx / len, dy / len), n(-u.y, u.x);
            // These four draws happen in the written order; swapping them changes every later
            // stroke.
            const double e1 = gen.Uniform(E, F), o1 = offset + gen.Uniform(-k, k);
            const double e2 = gen.Uniform(E, F), o2 = offset + gen.Uniform(-k, k);
            extended.emplace_back(p - e1 * u + o1 * n, q + e2 * u + o2 * n);
        }
        // C equals D, so the thickness is t + 1, yet the draw still advances the generator and so
        // shapes the second pass.
        const int thickness = int(C + (D - C) * gen.Uniform(0, 1));
        if (thickness < 1)
            continue;
        for (const auto& [p, q] : extended)
            cv::line(layer, Fixed(p), Fixed(q), kWhite, thickness, cv::LINE_AA, kShift);
    }
    // With a = 1 and t = 2, j is 1.9 and the scatter range 2.4. The median afterwards removes
    // stray single pixels. The scatter seed is a new clock reading, so this step varies from call
    // to call.
    const double j = 1 + 0.3 * a + 0.3 * t;
    RandomScatter(layer, layer, j + 0.5, uint32_t(cv::getTickCount()));
    cv::medianBlur(layer, layer, 3);
}

void DrawBrush(cv::Mat& layer, const std::vector<Segment>& segs, std::size_t points, int t,
               double a) {
    const double s = 1.0;
    // Higher intensity means shorter, more crooked pieces. For t = 4 the lengths run from 14 to 70
    // at a = 0 and from 6 to 22 at a = 1, while the sideways reach m grows from 1 to 21.
    const double minLen = (1.5 * t + 8 - 8 * a) * s;
    const double maxLen = (1.5 * t + 8 + 8 * a) * (5 - 4 * a) * s;
    const double e = (1.5 * t + 1) * s, fmax = (1.75 * t + 3 + 1.5 * a) * s;
    const double m = (1 + 8 * a * (t + 1) / 2) * s;
    DefaultRandomizer gen;
    gen.Seed(ClockBase(2) + points);
    std::vector<Segment> pieces;
    if (minLen == 0 && maxLen == 0) {
        pieces = segs;
    } else {
        if ((minLen < 1 && maxLen < 1) || minLen > maxLen)
            pieces = segs;
        for (const auto& [p, q] : segs) {
            double len = Length(q - p);
            if (len < 1)
                continue;
            const cv::Point2d u = (q - p) / len, n(-u.y, u.x);
            cv::Point2d start = p, walk = p;
            while (len > maxLen) {
                const double r = gen.Uniform(minLen, maxLen);
                const double o = gen.Uniform(-m, m);
                if (r < kMinPiece)
                    break;
                // walk stays on the straight line and only the joint is pushed aside, so offsets
                // do not add up. Each piece starts at the previous joint, which keeps the chain
                // connected.
                walk += r * u;
                const cv::Point2d joint = walk + o * n;
                pieces.emplace_back(start, joint);
                start = joint;
                len -= r;
            }
            if (len > 1)
                pieces.emplace_back(start, q);
        }
    }
    for (const auto& [p0, p1] : pieces) {
        const double len = Length(p1 - p0);
        if (len < 1)
            continue;
        const cv::Point2d u = (p1 - p0) / len;
        // The base is the lower end on screen, or the left one for a level piece, whichever way
        // the segment was given.
        const bool flip = u.y > 0 || (u.y == 0 && u.x <= 0);
        const cv::Point2d base = flip ? p1 : p0, other = flip ? p0 : p1;
        const cv::Point2d sd = flip ? -u : u, n(-sd.y, sd.x);
        // For short pieces the upper bound falls below e and the draw simply runs downwards: with
        // e = 7 and length 5, w lies between 4 and 7.
        const double w = gen.Uniform(e, std::min(fmax, 0.8 * len));
        const double h = w / 2, z = h / len;
        const double g = gen.Uniform(0, 1);
        // Places the widest part so that its shoulders stay between the ends while w does not
        // exceed the length. Length 20 and w = 8 give z = 0.2: the centre lies 4 to 16 pixels from
        // the base.
        const cv::Point2d c = base + (z + g * (1 - 2 * z)) * (other - base);
        const int lineThickness = int(0.67 * e);
        if (lineThickness >= 1)
            cv::line(layer, Fixed(base), Fixed(other), kWhite, lineThickness, cv::LINE_AA, kShift);
        // The corners go round the outline in order, as fillConvexPoly requires, tapering to a
        // point at both ends.
        const cv::Point2d hex[6] = {base,  c + h * n - h * sd, c + h * n + h * sd,
                                    other, c - h * n + h * sd, c - h * n - h * sd};
        std::vector<cv::Point> poly;
        for (const cv::Point2d& v : hex)
            poly.emplace_back(int(v.x) * 16, int(v.y) * 16);
        cv::fillConvexPoly(layer, poly, kWhite, cv::LINE_AA, kShift);
    }
    cv::medianBlur(layer, layer, e / 2 < 2 ? 3 : 5);
}

} // namespace

extern "C" int32_t KXIL_DrawLineArrange(const double* segments, int32_t points, int32_t colour,
                                        int32_t, int32_t thickness, int32_t intensity,
                                        int32_t style) {
    return Guarded(
        [&]() -> int32_t {
            Session& s = CurrentSession();
            auto normal = Typed(s.source, key::kNormal, CV_8UC3);
            if (!normal)
                return KXIL_E_INPUT;
            if (normal->empty())
                return KXIL_OK;
            const int w = normal->cols, h = normal->rows;
            cv::Mat mask = cv::Mat::zeros(h, w, CV_8UC1);
            // Colour -1 stores an empty colour, and the composition then leaves the strokes out.
            const cv::Mat colourMat =
                colour != -1 ? ColourPixel(uint32_t(colour)) : cv::Mat(0, 0, CV_8UC3);
            if (!segments || points <= 0)
                return KXIL_OK;
            const std::vector<cv::Point2d> pts = TransformAndClip(segments, points / 2, w, h);
            if (pts.empty())
                return KXIL_OK;
            cv::Mat lineList(1, int(pts.size()), CV_64FC2);
            // Works because cv::Point2d is two packed doubles, the layout of one CV_64FC2 element.
            std::memcpy(lineList.data, pts.data(), pts.size() * sizeof(cv::Point2d));
            cv::Mat layer = cv::Mat::zeros(h, w, CV_8UC3);
            const double a = intensity / 255.0;
            const std::vector<Segment> segs = Segments(pts);
            int32_t status = KXIL_OK;
            switch (style) {
            case 0:
                DrawPlain(layer, segs, thickness);
                break;
            case 1:
                DrawPencil(layer, segs, pts.size(), thickness, a);
                break;
            case 2:
                DrawBrush(layer, segs, pts.size(), thickness, a);
                break;
            default:
                status = KXIL_E_ARGUMENT;
            }
            // The strokes are pure white, so the three channels are equal and the first is enough.
            cv::extractChannel(layer, mask, 0);
            if (StoreTyped(s.result, key::kLineMask, mask, CV_8UC1) &&
                StoreTyped(s.result, key::kLineColour, colourMat, CV_8UC3))
                StoreTyped(s.result, key::kLineList, lineList, CV_64FC2);
            return status;
        },
        KXIL_E_LIBRARY, KXIL_E_OTHER);
}
