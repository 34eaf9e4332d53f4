/*
 * Draws one segment of a curved route in an orthographic pane as a run of straight pieces, and
 * computes single points on such a segment. The segment is picked from a point list with one
 * neighbour on either side, Kxi_Complete gives the point for a parameter t, and PaneMap turns it
 * into pane pixels. View().DrawLinesMode decides where the pieces go: 1 sends them to the engine
 * as diagram lines, other values draw them straight on the pane's picture box.
 */
#include "view/qw_main/sweep_curves.h"

#include "view/MainWindow_view.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>

#include <algorithm>
#include <array>

namespace tessaline::QW_MAIN {

using QW_UTIL::FromKx;
using QW_UTIL::ToKx;
using QW_UTIL::Vector3D;

namespace {
constexpr int32_t kSweepDiagram = 5;
constexpr int32_t kCurveColour = 0x50A0A0;
const std::array<float, 4> kDiagramBlue{0, 0, 1, 1};

// Pane pixels of a world point, by the pane's world window around the centre.
struct PaneMap {
    int16_t pane = 2;
    float W = 0, H = 0, vw = 0, vh = 0;
    KxVec3 centre{};
    // Must return true before Map is used, because Map divides by vw and vh.
    bool Read(int16_t p) {
        pane = p;
        W = float(view::PaneWidth(p));
        H = float(view::PaneHeight(p));
        auto& engine = view::Engine();
        engine.GetTheCenter(centre);
        engine.GetVirtualWindowSize(p, vw, vh);
        return vw > 0 && vh > 0;
    }
    // With W = 400, vw = 8000 and centre.x = 1000, a point at x = 3000 lands at 200 + 400 * 2000 /
    // 8000 = 300. Seen from the other side, the point and the centre both change sign, so it
    // mirrors about the middle to 100. The y term is subtracted because pixel rows grow downwards.
    void Map(const Vector3D& q, float& x, float& y) const {
        float h = q.x, hc = centre.x, v = q.z, vc = centre.z;
        if (pane == 0 && View().FrontOrBack != 0) {
            h = -q.x;
            hc = -centre.x;
        } else if (pane == 1) {
            const bool left = View().RightOrLeft != 0;
            h = left ? -q.y : q.y;
            hc = left ? -centre.y : centre.y;
        } else if (pane == 2) {
            v = q.y;
            vc = centre.y;
        }
        x = W / 2 + W * (h - hc) / vw;
        y = H / 2 - H * (v - vc) / vh;
    }
};

Vector3D Complete(const Vector3D& a, const Vector3D& b, const Vector3D& c, const Vector3D& d,
                  float t) {
    const KxVec3 p0 = ToKx(a), p1 = ToKx(b), p2 = ToKx(c), p3 = ToKx(d);
    KxVec3 r{};
    Kxi_Complete(&p0, &p1, &p2, &p3, t, &r);
    return FromKx(r);
}

// The four points of segment index by the neighbour rule; false past the route.
bool SegmentPoints(const std::vector<Vector3D>& points, int32_t count, int32_t index,
                   std::array<Vector3D, 4>& four) {
    count = std::min<int32_t>(count, int32_t(points.size()));
    if (index < 0 || index + 1 >= count)
        return false;
    // A missing neighbour is replaced by the end point itself. With four points, index 0 uses 0,
    // 0, 1, 2 and index 2 uses 1, 2, 3, 3.
    four = {points[size_t(index == 0 ? 0 : index - 1)], points[size_t(index)],
            points[size_t(index + 1)], points[size_t(index + 2 < count ? index + 2 : count - 1)]};
    return true;
}
} // namespace

int32_t ClampSweepDivisions(int32_t divisions) {
    return std::clamp<int32_t>(divisions, 1, 20);
}

void DrawSweepCurve(int16_t& pane, int32_t& divisions, Vector3D& before, Vector3D& start,
                    Vector3D& end, Vector3D& after) {
    if (pane < 0 || pane > 2)
        return;
    PaneMap map;
    if (!map.Read(pane))
        return;
    // The clamp keeps n at 1 or more, so the step below never divides by zero.
    const int32_t n = ClampSweepDivisions(divisions);
    const float step = 1.0f / float(n);
    // From here on a null box means diagram output; the check below stops a missing pane from
    // being taken for it.
    PictureBox* box = View().DrawLinesMode == 1 ? nullptr : view::Pane(pane);
    if (View().DrawLinesMode != 1 && !box)
        return;
    float x0 = 0, y0 = 0;
    // The first piece starts at the given start point itself, so the loop evaluates the curve from
    // i = 1 only.
    map.Map(start, x0, y0);
    for (int32_t i = 1; i <= n; ++i) {
        const Vector3D q = Complete(before, start, end, after, float(i) * step);
        float x = 0, y = 0;
        map.Map(q, x, y);
        // One polyline: each piece starts where the last ended, so drawing it again in XOR
        // takes every piece off.
        if (box)
            box->Line(x0, y0, x, y, kCurveColour);
        else
            view::Engine().AddLineToDiagram(pane, kSweepDiagram, x0, y0, x, y, kDiagramBlue);
        x0 = x;
        y0 = y;
    }
    if (box)
        box->Refresh();
}

void DrawSweepCurveAround(int16_t& pane, int32_t& divisions, std::vector<Vector3D>& points,
                          int32_t& count, int16_t& index) {
    std::array<Vector3D, 4> p;
    if (!SegmentPoints(points, count, index, p))
        return;
    DrawSweepCurve(pane, divisions, p[0], p[1], p[2], p[3]);
}

void InterpolateSweepSegment(std::vector<Vector3D>& points, int32_t& count, int16_t& index,
                             double& t, Vector3D& result) {
    std::array<Vector3D, 4> p;
    // An index without a following point leaves result as the caller set it. t is passed on
    // without a clamp.
    if (!SegmentPoints(points, count, index, p))
        return;
    result = Complete(p[0], p[1], p[2], p[3], float(t));
}

} // namespace tessaline::QW_MAIN
