/*
 * Turns the open vertex chain of mdPolyline into a closed, hatched outline. The last vertex is
 * joined to the first without being repeated in the list, so loops over the sides take the next
 * index modulo the vertex count. Drawing, hit testing, snapping, length and area all work on the
 * inherited m_vertices, and the sign of the area tells the direction in which the outline runs.
 * The free functions at the end supply the segment and ray tests for the methods above them.
 */
#include "polyplug/polygon.h"

#include "outline_shapes.h"
#include "polyplug/errors.h"
#include "polyplug/line_style.h"
#include "polyplug/utilities.h"
#include "polyplug/viewport.h"

#include <classlib/archive.h>
#include <dxf/styled_line_drawer.h>

#include <QBrush>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace polyplug {

using classlib::CArchive;

const classlib::CRuntimeClass mdPolygon::runtimeClass = classlib::CRuntimeClass::Make<mdPolygon>(
    "mdPolygon", classlib::VERSIONABLE_SCHEMA | 1, &mdPolyline::runtimeClass);

mdPolygon::mdPolygon(std::uint8_t lineStyle, std::uint8_t lineWidth, std::uint32_t lineColor,
                     std::uint8_t hatchStyle, std::uint8_t hatchWidth, std::uint32_t hatchColor,
                     int layer, int group)
    : mdPolyline(lineStyle, lineWidth, lineColor, layer, group), m_hatchStyle(hatchStyle),
      m_hatchWidth(hatchWidth), m_hatchColor(hatchColor) {}

mdPolygon::mdPolygon(std::uint8_t lineStyle, std::uint8_t lineWidth, std::uint32_t lineColor,
                     std::uint8_t hatchStyle, std::uint8_t hatchWidth, std::uint32_t hatchColor,
                     const std::vector<mdPoint>& points, int layer, int group)
    : mdPolyline(lineStyle, lineWidth, lineColor, points, layer, group), m_hatchStyle(hatchStyle),
      m_hatchWidth(hatchWidth), m_hatchColor(hatchColor) {}

// The polyline's record precedes the hatch fields, and both branches must keep this field order.
void mdPolygon::Serialize(CArchive& ar) {
    mdPolyline::Serialize(ar);
    if (ar.IsStoring())
        ar << m_hatchStyle << m_hatchWidth << m_hatchColor;
    else
        ar >> m_hatchStyle >> m_hatchWidth >> m_hatchColor;
}

// A field changes where its set flag is nonzero; the line half of the flags goes to the base
// class.
void mdPolygon::SetStyle(int setLineStyle, std::uint8_t lineStyle, int setLineWidth,
                         std::uint8_t lineWidth, int setLineColor, std::uint32_t lineColor,
                         int setHatchStyle, std::uint8_t hatchStyle, int setHatchWidth,
                         std::uint8_t hatchWidth, int setHatchColor, std::uint32_t hatchColor) {
    SetLineStyle(setLineStyle, lineStyle, setLineWidth, lineWidth, setLineColor, lineColor);
    if (setHatchStyle)
        m_hatchStyle = hatchStyle;
    if (setHatchWidth)
        m_hatchWidth = hatchWidth;
    if (setHatchColor)
        m_hatchColor = hatchColor;
}

void mdPolygon::GetStyle(std::uint8_t& lineStyle, std::uint8_t& lineWidth, std::uint32_t& lineColor,
                         std::uint8_t& hatchStyle, std::uint8_t& hatchWidth,
                         std::uint32_t& hatchColor) const {
    GetLineAttributes(lineStyle, lineWidth, lineColor);
    hatchStyle = m_hatchStyle;
    hatchWidth = m_hatchWidth;
    hatchColor = m_hatchColor;
}

// Four vertices are enough here because the closing side is implied; mdPolyline asks for five,
// with the first repeated. The size is tested first, so RectangleTest is not reached with another
// count.
bool mdPolygon::GetRectangleSides(double* width, double* height) const {
    return m_vertices.size() == 4 && detail::RectangleTest(m_vertices, width, height);
}

bool mdPolygon::SetRectangleSides(double width, double height) {
    // Null results make this a plain test: an outline that is not a rectangle is left untouched.
    if (!GetRectangleSides(nullptr, nullptr))
        return false;
    detail::ResizeRectangle(m_vertices, width, height);
    UpdateBounds();
    return true;
}

// Compares pairs of sides that share no vertex, since neighbouring sides meet anyway. With closed
// false, the side from the last vertex back to the first is left out.
bool mdPolygon::IsSelfIntersecting(bool closed) const {
    const std::size_t n = m_vertices.size();
    std::vector<mdPoint> v;
    v.reserve(n);
    // Vertices equal to their successor are dropped, because a side of no length would make the
    // sides around it look like strangers that touch.
    for (std::size_t i = 0; i < n; ++i)
        if (m_vertices[i] != m_vertices[(i + 1) % n])
            v.push_back(m_vertices[i]);
    const std::size_t m = v.size();
    // Up to three sides are all neighbours of one another, so there is no pair to test.
    if (m <= 3)
        return false;
    auto exists = [&](std::size_t k) { return closed || k != m - 1; };
    for (std::size_t i = 0; i < m; ++i) {
        if (!exists(i))
            continue;
        std::size_t j = (i + 2) % m;
        // Starting two sides on and taking m - 3 steps leaves out side i and its two neighbours.
        // With four vertices that is one step: side 0 meets side 2, side 1 meets side 3.
        for (std::size_t step = 0; step < m - 3; ++step, j = (j + 1) % m) {
            // Stopping at the absent closing side loses nothing: the pairs that would follow it
            // were already tested with the two sides in the other order.
            if (!exists(j))
                break;
            if (SegmentsIntersect(v[i], v[(i + 1) % m], v[j], v[(j + 1) % m]))
                return true;
        }
    }
    return false;
}

void mdPolygon::Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
                     const mdTransform2D* xform, std::int32_t fillColor) {
    if (!dc)
        return;
    int pattern[8];
    const int count = BuildDashPattern(pattern, 0, 0, 0);
    const std::size_t n = m_vertices.size();
    // Outlines of up to 32 vertices are drawn without touching the heap.
    std::array<mdPoint, 32> worldFixed;
    std::array<QPoint, 32> deviceFixed;
    std::vector<mdPoint> worldHeap;
    std::vector<QPoint> deviceHeap;
    mdPoint* world = worldFixed.data();
    QPoint* device = deviceFixed.data();
    // Larger outlines switch both pointers to the vectors, which have to stay alive until the
    // handles are drawn.
    if (n > 32) {
        worldHeap.resize(n);
        deviceHeap.resize(n);
        world = worldHeap.data();
        device = deviceHeap.data();
    }
    for (std::size_t i = 0; i < n; ++i)
        world[i] = xform ? m_vertices[i].GetTransformed(*xform) : m_vertices[i];
    vp.WorldToDevicePoints(dc, world, device, static_cast<int>(n));

    dxf::CStyledLineDrawer drawer(dc, pattern, count);
    QPen pen;
    // A selected outline is drawn two units wider, and the remainder keeps the width within a
    // byte: 3 becomes 5, 255 becomes 1.
    const int width = IsSelected() ? (m_lineWidth + 2) % 256 : m_lineWidth;
    CreateLinePen(drawer, pen, m_lineStyle, width, m_lineColor, faded);
    const QPen oldPen = dc->pen();
    const QBrush oldBrush = dc->brush();
    dc->setPen(pen);
    QBrush brush;
    // A drag image shows just the outline, so the fill is left out.
    if (dragImage)
        brush = QBrush(Qt::NoBrush);
    else
        MakeFillBrush(brush, fillColor, faded);
    dc->setBrush(brush);
    DrawPolygon(drawer, device, static_cast<int>(n));
    // The painter gets its own brush and pen back before the local ones are reset.
    dc->setBrush(oldBrush);
    dc->setPen(oldPen);
    ReleasePen(pen);
    ReleaseBrush(brush);

    QBrush handleBrush;
    // Handles mark the stored vertices, so they are left out for a drag image or a transformed
    // copy.
    if (!dragImage && !xform && CreateHandleBrush(handleBrush)) {
        dc->setPen(QPen(Qt::black, 0));
        dc->setBrush(handleBrush);
        for (std::size_t i = 0; i < n; ++i)
            DrawSquareHandle(dc, device[i]);
        dc->setBrush(oldBrush);
        dc->setPen(oldPen);
    }
}

// Tests the outline, not the area: a rectangle lying well inside the polygon and touching no side
// gives false. A vertex inside the rectangle settles the matter early and also covers an outline
// that lies wholly within it.
bool mdPolygon::IntersectsRect(const mdRect& r) const {
    for (const mdPoint& v : m_vertices)
        if (r.PtInRect(v))
            return true;
    const mdPoint lb(r.left, r.bottom), rb(r.right, r.bottom), rt(r.right, r.top),
        lt(r.left, r.top);
    const std::size_t n = m_vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        const mdPoint& a = m_vertices[i];
        const mdPoint& b = m_vertices[(i + 1) % n];
        if (SegmentsIntersect(a, b, lb, lt) || SegmentsIntersect(a, b, lb, rb) ||
            SegmentsIntersect(a, b, rb, rt) || SegmentsIntersect(a, b, lt, rt))
            return true;
    }
    return false;
}

// Counts how many sides a level ray from p towards smaller x crosses; an odd count means inside. A
// point found exactly on a side returns true at once. The base class test has to pass first.
bool mdPolygon::HitTest(const mdPoint& p, double tolerance) const {
    if (!mdPrimitive::HitTest(p, tolerance))
        return false;
    const std::size_t n = m_vertices.size();
    if (n == 0)
        return false;
    int crossings = 0;
    // Side i runs from vertex i - 1 to vertex i, and the last pass, where cur is 0, covers the
    // closing side.
    for (std::size_t i = 1; i <= n; ++i) {
        const std::size_t cur = i % n;
        const double x0 = m_vertices[i - 1].x, y0 = m_vertices[i - 1].y;
        const double x1 = m_vertices[cur].x, y1 = m_vertices[cur].y;
        // A level side can contain the point but is not counted as a crossing; the side that
        // leaves the level does that.
        if (y1 == y0) {
            if (p.y == y0 && std::min(x0, x1) <= p.x && p.x <= std::max(x0, x1))
                return true;
            continue;
        }
        // A vertex on the ray is handled by the side that starts there. The side that ends there
        // fails the strict comparison further down, so the vertex is not counted twice.
        if (y0 == p.y) {
            if (p.x <= x0) {
                if (p.x == x0)
                    return true;
                continue;
            }
            // The ray runs along a level run ending here: the vertex before the run decides.
            std::size_t j = i - 1;
            // Steps back over vertices at the ray's height, stopping at cur so that the search
            // ends even if no other height turns up.
            do {
                j = j == 0 ? n - 1 : j - 1;
            } while (j != cur && m_vertices[j].y == p.y);
            if (j == cur)
                continue;
            const bool down = y1 < y0;
            // It is a crossing if the outline passes from one side of the ray to the other.
            // Heights 2, 1, 1, 0 with p.y = 1 count once; 2, 1, 1, 2 would be a mere touch and
            // count nothing.
            if ((down && m_vertices[j].y > p.y) || (!down && m_vertices[j].y < p.y))
                ++crossings;
            continue;
        }
        if ((y0 < p.y && p.y < y1) || (y0 > p.y && p.y > y1)) {
            switch (ClassifyCrossing(x0, p.x, x1)) {
            case 3: {
                // For a side from (0,0) to (4,2) and p = (3,1) this gives x = 2, which is left of
                // p, so the side counts.
                const double x = x0 + (x1 - x0) * (p.y - y0) / (y1 - y0);
                if (p.x == x)
                    return true;
                if (p.x > x)
                    ++crossings;
                break;
            }
            case 1:
                ++crossings;
                break;
            case 2:
                return true;
            default:
                break;
            }
        }
    }
    return (crossings % 2) == 1;
}

// Draws the two sides that would meet at the dragged vertex, wrapping round at both ends of the
// list. The stored vertex is not changed.
void mdPolygon::DrawHandleDrag(const mdViewport& vp, QPainter* dc, int index, const mdPoint& p) {
    const int n = GetVertexCount();
    CheckIndex(index);
    const int prev = index == 0 ? n - 1 : index - 1;
    const int next = index == n - 1 ? 0 : index + 1;
    const mdPoint a = GetVertex(prev), b = GetVertex(next);
    // This comes before the painter test, so a one-vertex outline throws even when there is
    // nothing to draw on.
    if (n < 2)
        throw CInvalidArgException("an outline of one vertex has no neighbours");
    if (!dc)
        return;
    const QPoint np = vp.WorldToDevice(p);
    const QPoint band[4] = {vp.WorldToDevice(a), np, np, vp.WorldToDevice(b)};
    DrawBand(dc, band, 4);
}

// Sums the triangles between vertex 0 and each following side, with a sign: positive if the
// outline runs counter-clockwise with y upward. For (0,0), (2,0), (2,1), (0,1) the two terms are 2
// and 2, and half their sum is 2.
double mdPolygon::GetArea() const {
    const std::size_t n = m_vertices.size();
    if (n < 3)
        return 0.0;
    const mdPoint& o = m_vertices[0];
    double sum = 0.0;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const mdPoint& a = m_vertices[i];
        const mdPoint& b = m_vertices[i + 1];
        sum += (a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y);
    }
    return sum * 0.5;
}

// Adds the closing side to the open length, so an outline of two vertices counts its one stretch
// twice.
double mdPolygon::GetLength() const {
    const std::size_t n = m_vertices.size();
    if (n < 2)
        return 0.0;
    const mdPoint& first = m_vertices.front();
    const mdPoint& last = m_vertices.back();
    return mdPolyline::GetLength() + std::hypot(first.x - last.x, first.y - last.y);
}

int mdPolygon::CollectSegmentSnaps(mdSnapCandidates& table, const mdRect& r) {
    return CollectSegmentSnapsOfKind(table, r, 1);
}

// The index passed on is that of the side's first vertex, so n - 1 stands for the closing side. A
// refusal by the table ends the search with kSnapFull, even if sides were added before.
int mdPolygon::CollectSegmentSnapsOfKind(mdSnapCandidates& table, const mdRect& r, int kind) {
    int result = kSnapNone;
    const std::size_t n = m_vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        const mdPoint& a = m_vertices[i];
        const mdPoint& b = m_vertices[(i + 1) % n];
        if (!r.IntersectsSegment(a, b))
            continue;
        if (!table.AddSegment(this, a, b, static_cast<int>(i), kind))
            return kSnapFull;
        result = kSnapAdded;
    }
    return result;
}

bool mdPolygon::MakeFillBrush(QBrush& brush, std::int32_t color, bool faded) const {
    // The value -1 selects the polygon's own hatch colour; fading is applied after that choice, so
    // it affects a passed colour too.
    std::uint32_t c = color == -1 ? m_hatchColor : static_cast<std::uint32_t>(color);
    if (faded)
        c = FadeColor(c);
    const QColor qc = ColorFromRef(c);
    // Pattern brushes lie in device space, so the view's upward y leaves the diagonals falling
    // and rising as seen on the screen.
    switch (m_hatchStyle) {
    case 1:
        brush = QBrush(qc, Qt::SolidPattern);
        break;
    case 2:
        brush = QBrush(qc, Qt::HorPattern);
        break;
    case 3:
        brush = QBrush(qc, Qt::VerPattern);
        break;
    case 4:
        brush = QBrush(qc, Qt::FDiagPattern);
        break;
    case 5:
        brush = QBrush(qc, Qt::BDiagPattern);
        break;
    case 6:
        brush = QBrush(qc, Qt::CrossPattern);
        break;
    case 7:
        brush = QBrush(qc, Qt::DiagCrossPattern);
        break;
    // Any style outside 1 to 7 leaves the area unfilled.
    default:
        brush = QBrush(Qt::NoBrush);
        break;
    }
    return true;
}

bool mdPolygon::MakeFillBrush(QBrush& brush, bool faded) const {
    return MakeFillBrush(brush, -1, faded);
}

bool mdPolygon::ReleaseBrush(QBrush& brush) const {
    brush = QBrush();
    return true;
}

// Swaps from both ends towards the middle, so an odd middle vertex stays. Vertex indexes held
// elsewhere name other corners afterwards, as index i becomes n - 1 - i.
void mdPolygon::Reverse() {
    const std::size_t n = m_vertices.size();
    for (std::size_t j = 0; j < n / 2; ++j)
        std::swap(m_vertices[j], m_vertices[n - 1 - j]);
}

void mdPolygon::MakeCounterClockwise() {
    if (GetArea() < 0.0)
        Reverse();
}

// An area of exactly zero is reversed here but left alone by MakeCounterClockwise.
void mdPolygon::MakeClockwise() {
    if (GetArea() >= 0.0)
        Reverse();
}

// Touching ends and overlapping collinear segments count as intersecting. The box tests come first
// because the cross products of collinear segments are zero even when the segments lie apart.
bool SegmentsIntersect(const mdPoint& a, const mdPoint& b, const mdPoint& c, const mdPoint& d) {
    if (std::min(a.x, b.x) > std::max(c.x, d.x) || std::min(c.x, d.x) > std::max(a.x, b.x))
        return false;
    if (std::min(a.y, b.y) > std::max(c.y, d.y) || std::min(c.y, d.y) > std::max(a.y, b.y))
        return false;
    auto cross = [](const mdPoint& u, const mdPoint& v) { return u.x * v.y - u.y * v.x; };
    // Each segment's ends must lie on opposite sides of the other's line, or on it within the
    // tolerance. For (0,0)-(2,2) and (0,2)-(2,0) both products are -16.
    return cross(d - c, a - c) * cross(d - c, b - c) <= 1e-10 &&
           cross(b - a, c - a) * cross(b - a, d - a) <= 1e-10;
}

// Places px against a side's x range: 3 strictly between the ends, 1 the side lies to the left and
// at most touches px with one end, 2 both ends at px, 0 the side lies to the right. HitTest has to
// compute the crossing point for 3 alone.
int ClassifyCrossing(double x0, double px, double x1) {
    if ((x0 < px && px < x1) || (x0 > px && px > x1))
        return 3;
    if ((x0 < px && x1 <= px) || (x0 == px && x1 < px))
        return 1;
    if (x0 == px && px == x1)
        return 2;
    return 0;
}

} // namespace polyplug
