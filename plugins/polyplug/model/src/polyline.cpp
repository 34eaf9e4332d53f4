/*
 * Implements an open chain of vertices with a line style, and the editing, drawing, hit testing
 * and snapping that go with it. The vertices are the one source of geometry, while m_bounds is a
 * separate rectangle that IntersectsRect consults first, so a change to the vertices has to be
 * followed by UpdateBounds. Segments join vertex i to i + 1 and nothing closes the chain. The
 * DrawBand, MakePen and ReleasePen helpers are built for temporary lines during a drag.
 */
#include "polyplug/polyline.h"

#include "outline_shapes.h"
#include "polyplug/errors.h"
#include "polyplug/line_style.h"
#include "polyplug/utilities.h"
#include "polyplug/viewport.h"

#include <classlib/archive.h>
#include <dxf/styled_line_drawer.h>

#include <QPainter>

#include <cmath>
#include <string>

namespace polyplug {

using classlib::CArchive;

const classlib::CRuntimeClass mdPolyline::runtimeClass = classlib::CRuntimeClass::Make<mdPolyline>(
    "mdPolyline", classlib::VERSIONABLE_SCHEMA | 1, &mdPrimitive::runtimeClass);

mdPolyline::mdPolyline(std::uint8_t style, std::uint8_t width, std::uint32_t color, int layer,
                       int group)
    : mdPrimitive(layer, group), m_lineStyle(style), m_lineWidth(width), m_lineColor(color) {}

mdPolyline::mdPolyline(std::uint8_t style, std::uint8_t width, std::uint32_t color,
                       const std::vector<mdPoint>& points, int layer, int group)
    : mdPrimitive(layer, group), m_lineStyle(style), m_lineWidth(width), m_lineColor(color),
      m_vertices(points) {}

// The base record comes first, then the line attributes, the vertex count and the coordinates.
// Loading replaces whatever vertices were there.
void mdPolyline::Serialize(CArchive& ar) {
    mdPrimitive::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_lineStyle << m_lineWidth << m_lineColor;
        ar.WriteCount(m_vertices.size());
        for (const mdPoint& p : m_vertices)
            ar << p.x << p.y;
    } else {
        ar >> m_lineStyle >> m_lineWidth >> m_lineColor;
        const std::size_t n = ar.ReadCount(16);
        m_vertices.assign(n, mdPoint());
        for (mdPoint& p : m_vertices)
            ar >> p.x >> p.y;
    }
}

// Attributes whose flag is zero keep their value.
void mdPolyline::SetLineStyle(int setStyle, std::uint8_t style, int setWidth, std::uint8_t width,
                              int setColor, std::uint32_t color) {
    if (setStyle)
        m_lineStyle = style;
    if (setWidth)
        m_lineWidth = width;
    if (setColor)
        m_lineColor = color;
}

void mdPolyline::GetLineAttributes(std::uint8_t& style, std::uint8_t& width,
                                   std::uint32_t& color) const {
    style = m_lineStyle;
    width = m_lineWidth;
    color = m_lineColor;
}

// The common guard of the methods that take an index: valid values run from 0 to the count less
// one, so an empty outline rejects every index.
void mdPolyline::CheckIndex(int i) const {
    if (i < 0 || i >= GetVertexCount())
        throw CInvalidArgException("vertex index " + std::to_string(i) + " outside the outline");
}

// Returns the new vertex's index. The bounds are not updated here, so a caller adding a series of
// vertices calls UpdateBounds once at the end.
int mdPolyline::AddVertex(const mdPoint& p) {
    m_vertices.push_back(p);
    return GetVertexCount() - 1;
}

// An index equal to the vertex count is let through and appends; anything else must name an
// existing vertex.
void mdPolyline::InsertVertex(int index, const mdPoint& p) {
    if (index != GetVertexCount())
        CheckIndex(index);
    m_vertices.insert(m_vertices.begin() + index, p);
}

// Later vertices move down by one index, and the bounds are left as they were.
void mdPolyline::RemoveVertex(int index) {
    CheckIndex(index);
    m_vertices.erase(m_vertices.begin() + index);
}

mdPoint mdPolyline::GetVertex(int i) const {
    CheckIndex(i);
    return m_vertices[static_cast<std::size_t>(i)];
}

// Replaces the point without touching the bounds; SetVertex is the variant that updates them.
void mdPolyline::PutVertex(int i, const mdPoint& p) {
    CheckIndex(i);
    m_vertices[static_cast<std::size_t>(i)] = p;
}

// A rectangle drawn as an open chain needs five vertices, the fifth equal to the first.
bool mdPolyline::GetRectangleSides(double* width, double* height) const {
    if (m_vertices.size() != 5 || m_vertices[4] != m_vertices[0])
        return false;
    return detail::RectangleTest(m_vertices, width, height);
}

bool mdPolyline::SetRectangleSides(double width, double height) {
    if (!GetRectangleSides(nullptr, nullptr))
        return false;
    detail::ResizeRectangle(m_vertices, width, height);
    // The fifth vertex has to follow the first, or the outline would no longer be closed and would
    // fail the next rectangle test.
    m_vertices[4] = m_vertices[0];
    UpdateBounds();
    return true;
}

// The transform is applied to each vertex before it extends the box, since transforming a finished
// box could give a looser one. Without vertices the result stays in its empty starting state.
mdRect& mdPolyline::CalcBoundRect(mdRect& out, const mdTransform2D* xform) const {
    out.SetEmptyForUnion();
    for (const mdPoint& v : m_vertices)
        out.ExtendToPoint(xform ? v.GetTransformed(*xform) : v);
    return out;
}

// The unnamed last argument is a fill colour in mdPolygon::Draw; an open line has no use for it.
void mdPolyline::Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
                      const mdTransform2D* xform, std::int32_t) {
    if (!dc)
        return;
    int pattern[8];
    const int count = BuildDashPattern(pattern, 0, 0, 0);
    dxf::CStyledLineDrawer drawer(dc, pattern, count);
    QPen pen;
    CreateLinePen(drawer, pen, m_lineStyle, m_lineWidth, m_lineColor, faded);
    const QPen oldPen = dc->pen();
    dc->setPen(pen);
    // The first vertex just places the drawer and each later one draws a segment, so a single
    // vertex draws no line.
    for (std::size_t i = 0; i < m_vertices.size(); ++i) {
        const mdPoint w = xform ? m_vertices[i].GetTransformed(*xform) : m_vertices[i];
        const QPoint d = vp.WorldToDevice(w);
        if (i == 0)
            drawer.MoveTo(d.x(), d.y());
        else
            drawer.LineTo(d.x(), d.y());
    }
    dc->setPen(oldPen);
    QBrush handleBrush;
    // Handles belong to the stored vertices, so a drag image or a transformed copy goes without
    // them.
    if (!dragImage && !xform && CreateHandleBrush(handleBrush)) {
        const QBrush oldBrush = dc->brush();
        dc->setPen(QPen(Qt::black, 0));
        dc->setBrush(handleBrush);
        for (const mdPoint& v : m_vertices)
            DrawSquareHandle(dc, vp.WorldToDevice(v));
        dc->setBrush(oldBrush);
        dc->setPen(oldPen);
    }
}

// Passing true for dragImage suppresses the handles even when xform is null.
void mdPolyline::DrawTransformed(const mdViewport& vp, QPainter* dc, const mdTransform2D* xform) {
    Draw(vp, dc, false, true, xform, -1);
}

// Handles can be hit on a selected element alone. Where handles overlap, the lowest vertex index
// wins, and index is left unwritten if nothing is hit.
mdPrimitive* mdPolyline::HitTestHandle(const mdViewport& vp, QPainter*, const QPoint& p,
                                       int& index) {
    if (!IsSelected())
        return nullptr;
    for (int i = 0; i < GetVertexCount(); ++i) {
        if (MakeHandleRect(vp.WorldToDevice(m_vertices[static_cast<std::size_t>(i)])).contains(p)) {
            index = i;
            return this;
        }
    }
    return nullptr;
}

// The bounds serve as a cheap rejection, so outdated bounds would hide segments that do cross the
// rectangle. A single vertex has no segment and gives false.
bool mdPolyline::IntersectsRect(const mdRect& r) const {
    if (!m_bounds.Overlaps(r))
        return false;
    for (std::size_t i = 0; i + 1 < m_vertices.size(); ++i)
        if (r.IntersectsSegment(m_vertices[i], m_vertices[i + 1]))
            return true;
    return false;
}

bool mdPolyline::HitTest(const mdPoint& p, double tolerance) const {
    if (!mdPrimitive::HitTest(p, tolerance))
        return false;
    return IntersectsRect(
        mdRect(p.x - tolerance, p.y - tolerance, p.x + tolerance, p.y + tolerance));
}

// The points are taken in pairs, each pair being one separate line, so a shared corner has to be
// passed twice.
void mdPolyline::DrawBand(QPainter* dc, const QPoint* points, int count) const {
    QPen pen;
    MakePen(pen, false);
    const QPen oldPen = dc->pen();
    const QPainter::CompositionMode oldMode = dc->compositionMode();
    dc->setPen(pen);
    // This mode combines the pen with the pixels already there, so drawing the same band a second
    // time restores them.
    dc->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    for (int i = 0; i + 1 < count; i += 2)
        dc->drawLine(points[i], points[i + 1]);
    // Mode and pen are put back so that later painting on the same painter is not combined with
    // the background.
    dc->setCompositionMode(oldMode);
    dc->setPen(oldPen);
    ReleasePen(pen);
}

// An end vertex has one neighbour and yields one line of two points; an inner vertex yields two
// lines. A lone vertex leaves the count at 0 and nothing is drawn.
void mdPolyline::DrawHandleDrag(const mdViewport& vp, QPainter* dc, int index, const mdPoint& p) {
    CheckIndex(index);
    if (!dc)
        return;
    const int n = GetVertexCount();
    const QPoint np = vp.WorldToDevice(p);
    QPoint band[4];
    int count = 0;
    if (index > 0) {
        band[count++] = vp.WorldToDevice(m_vertices[static_cast<std::size_t>(index - 1)]);
        band[count++] = np;
    }
    if (index < n - 1) {
        band[count++] = np;
        band[count++] = vp.WorldToDevice(m_vertices[static_cast<std::size_t>(index + 1)]);
    }
    DrawBand(dc, band, count);
}

// Fewer than two vertices give 0. The closing side is not included; mdPolygon adds it to this sum.
double mdPolyline::GetLength() const {
    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < m_vertices.size(); ++i)
        sum += std::hypot(m_vertices[i + 1].x - m_vertices[i].x,
                          m_vertices[i + 1].y - m_vertices[i].y);
    return sum;
}

// PutVertex checks the index and throws first, so a bad index leaves the bounds alone.
void mdPolyline::SetVertex(int index, const mdPoint& p) {
    PutVertex(index, p);
    UpdateBounds();
}

// The methods from here to the operators differ just in the point operation they hand to
// ForEachVertex; the arithmetic itself lies in mdPoint.
void mdPolyline::MoveBy(const mdPoint& from, const mdPoint& to) {
    ForEachVertex([&](mdPoint& v) { v.MoveBy(from, to); });
}
void mdPolyline::Offset(double dx, double dy) {
    ForEachVertex([&](mdPoint& v) { v.Offset(dx, dy); });
}
void mdPolyline::RotateBy(double c, double s, const mdPoint& centre) {
    ForEachVertex([&](mdPoint& v) { v.RotateBy(c, s, centre); });
}
// The angle is in radians, and its cosine and sine are computed once for the whole outline. A
// caller that already has them can use RotateBy.
void mdPolyline::Rotate(double angle, const mdPoint& centre) {
    const double c = std::cos(angle), s = std::sin(angle);
    ForEachVertex([&](mdPoint& v) { v.RotateBy(c, s, centre); });
}
void mdPolyline::Mirror(double a, double b, double c) {
    ForEachVertex([&](mdPoint& v) { v.Mirror(a, b, c); });
}
void mdPolyline::Mirror(const mdPoint& p1, const mdPoint& p2) {
    ForEachVertex([&](mdPoint& v) { v.Mirror(p1, p2); });
}
void mdPolyline::MirrorPoint(const mdPoint& c) {
    ForEachVertex([&](mdPoint& v) { v.MirrorPoint(c); });
}
void mdPolyline::MirrorX(double x0) {
    ForEachVertex([&](mdPoint& v) { v.MirrorX(x0); });
}
void mdPolyline::MirrorY(double y0) {
    ForEachVertex([&](mdPoint& v) { v.MirrorY(y0); });
}
void mdPolyline::Scale(double fx, double fy, const mdPoint& c) {
    ForEachVertex([&](mdPoint& v) { v.Scale(fx, fy, c); });
}
void mdPolyline::Transform(const mdTransform2D& t) {
    ForEachVertex([&](mdPoint& v) { v.Transform(t); });
}
mdPrimitive& mdPolyline::operator+=(const mdPoint& d) {
    ForEachVertex([&](mdPoint& v) { v.Offset(d); });
    return *this;
}
mdPrimitive& mdPolyline::operator-=(const mdPoint& d) {
    ForEachVertex([&](mdPoint& v) { v -= d; });
    return *this;
}
mdPrimitive& mdPolyline::operator*=(double f) {
    ForEachVertex([&](mdPoint& v) { v *= f; });
    return *this;
}
mdPrimitive& mdPolyline::operator/=(double f) {
    ForEachVertex([&](mdPoint& v) { v /= f; });
    return *this;
}

int mdPolyline::CollectSegmentSnaps(mdSnapCandidates& table, const mdRect& r) {
    return CollectSegmentSnapsOfKind(table, r, 1);
}

int mdPolyline::CollectPointSnaps(mdSnapCandidates& table, const mdRect& r) {
    return CollectPointSnapsOfKind(table, r, 1);
}

// Returns kSnapNone if no segment meets the rectangle and kSnapAdded if at least one was stored.
// Once the table refuses an entry the result is kSnapFull, though earlier segments may already be
// in it.
int mdPolyline::CollectSegmentSnapsOfKind(mdSnapCandidates& table, const mdRect& r, int kind) {
    int result = kSnapNone;
    for (std::size_t i = 0; i + 1 < m_vertices.size(); ++i) {
        if (!r.IntersectsSegment(m_vertices[i], m_vertices[i + 1]))
            continue;
        if (!table.AddSegment(this, m_vertices[i], m_vertices[i + 1], static_cast<int>(i), kind))
            return kSnapFull;
        result = kSnapAdded;
    }
    return result;
}

// Works as the segment search does, but offers vertices lying in the rectangle and passes no index
// with them.
int mdPolyline::CollectPointSnapsOfKind(mdSnapCandidates& table, const mdRect& r, int kind) {
    int result = kSnapNone;
    for (const mdPoint& v : m_vertices) {
        if (!r.PtInRect(v))
            continue;
        if (!table.AddPoint(this, v, kind))
            return kSnapFull;
        result = kSnapAdded;
    }
    return result;
}

// The drawer has no painter and no dash pattern because it serves here only to build the pen from
// the line attributes.
bool mdPolyline::MakePen(QPen& pen, bool faded) const {
    dxf::CStyledLineDrawer plain(nullptr, nullptr, 0);
    plain.CreateLinePen(pen, m_lineStyle, m_lineWidth,
                        ColorFromRef(faded ? FadeColor(m_lineColor) : m_lineColor));
    return true;
}

// Resets the pen to a default one, so it must no longer be needed; DrawBand restores the painter's
// old pen before calling this.
bool mdPolyline::ReleasePen(QPen& pen) const {
    pen = QPen();
    return true;
}

} // namespace polyplug
