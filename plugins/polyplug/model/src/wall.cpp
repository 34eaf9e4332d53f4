/*
 * Models a wall as a centre line with a thickness on either side, and derives from it the outline
 * polygon used for drawing, hit tests, snapping and export. PrepareJoints resets the ends or
 * closes a loop on itself, JoinWith then links free ends of two walls, and BuildOutline turns the
 * result into the polygon, so they must run in that order. Draw builds a missing outline by
 * itself, without links to other walls. The const methods that need a fresh outline build it on a
 * copy.
 */
#include "polyplug/wall.h"

#include "polyplug/app.h"
#include "polyplug/door.h"
#include "polyplug/line_style.h"
#include "polyplug/utilities.h"
#include "polyplug/viewport.h"

#include <classlib/archive.h>

#include <QPainter>

#include "tlos/angles.h"
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace polyplug {

using classlib::CArchive;

const classlib::CRuntimeClass mdWall::runtimeClass = classlib::CRuntimeClass::Make<mdWall>(
    "mdWall", classlib::VERSIONABLE_SCHEMA | 1, &mdPolyline::runtimeClass);

// The outline and the join state are not in this list. A copy that needs them calls PrepareJoints
// and BuildOutline, as GetBoundRect and ExportDxf do.
mdWall::mdWall(const mdWall& o)
    : mdPolyline(o), m_heightMode(o.m_heightMode), m_bottomHeight(o.m_bottomHeight),
      m_topHeight(o.m_topHeight), m_thicknessL(o.m_thicknessL), m_thicknessR(o.m_thicknessR),
      m_innerColor(o.m_innerColor), m_outerColor(o.m_outerColor) {}

mdWall::~mdWall() = default;

void mdWall::Serialize(CArchive& ar) {
    // The record has not changed since schema 1: a wall of any schema reads the same fields.
    mdPolyline::Serialize(ar);
    // Both branches must name the fields in the same order, since the record carries no field
    // names. The outline and the joins are not stored; they are derived again after loading.
    if (ar.IsStoring()) {
        ar << m_heightMode << m_bottomHeight << m_topHeight << m_thicknessL << m_thicknessR
           << m_innerColor << m_outerColor;
    } else {
        ar >> m_heightMode >> m_bottomHeight >> m_topHeight >> m_thicknessL >> m_thicknessR >>
            m_innerColor >> m_outerColor;
    }
}

void mdWall::GetWallAttributes(std::uint8_t& style, std::uint8_t& width, std::uint32_t& color,
                               std::int32_t& heightMode, double& bottom, double& top,
                               double& thicknessL, double& thicknessR, std::int32_t& innerColor,
                               std::int32_t& outerColor) const {
    GetLineAttributes(style, width, color);
    heightMode = m_heightMode;
    bottom = m_bottomHeight;
    top = m_topHeight;
    thicknessL = m_thicknessL;
    thicknessR = m_thicknessR;
    innerColor = m_innerColor;
    outerColor = m_outerColor;
}

// Each value counts only when the flag before it is nonzero, so a caller can change one attribute
// of many walls and leave the others as they are. An outline already built takes up a new
// thickness through BuildOutline.
void mdWall::SetWallAttributes(int setStyle, int style, int setWidth, int width, int setColor,
                               std::uint32_t color, int setHeightMode, std::int32_t heightMode,
                               int setBottom, double bottom, int setTop, double top,
                               int setThicknessL, double thicknessL, int setThicknessR,
                               double thicknessR, int setInnerColor, std::int32_t innerColor,
                               int setOuterColor, std::int32_t outerColor) {
    SetLineStyle(setStyle, static_cast<std::uint8_t>(style), setWidth,
                 static_cast<std::uint8_t>(width), setColor, color);
    if (setHeightMode)
        m_heightMode = heightMode;
    if (setBottom)
        m_bottomHeight = bottom;
    if (setTop)
        m_topHeight = top;
    if (setThicknessL)
        m_thicknessL = thicknessL;
    if (setThicknessR)
        m_thicknessR = thicknessR;
    if (setInnerColor)
        m_innerColor = innerColor;
    if (setOuterColor)
        m_outerColor = outerColor;
}

// A closed wall repeats its first vertex at the end: A, B, C, A is closed, while A, B, C is open.
// With fewer than three vertices it is open even if both ends coincide.
bool mdWall::UpdateClosed() {
    m_closed = m_vertices.size() >= 3 && m_vertices.back() == m_vertices.front();
    return m_closed;
}

// Must run before JoinWith, because on an open wall it drops the links made earlier. Returns
// whether the wall is closed.
bool mdWall::PrepareJoints() {
    UpdateClosed();
    if (!m_closed) {
        m_startJoined = m_endJoined = false;
        return false;
    }
    const std::size_t n = m_vertices.size();
    // A closed wall is joined to itself, and with both ends taken JoinWith finds nothing free on
    // it. For A, B, C, D, A the start's neighbour is D and the end's is B. The thicknesses keep
    // their sides because the loop runs on in one direction.
    m_startJoined = m_endJoined = true;
    m_startNeighbour = m_vertices[n - 2];
    m_endNeighbour = m_vertices[1];
    m_startNeighbourL = m_endNeighbourL = m_thicknessL;
    m_startNeighbourR = m_endNeighbourR = m_thicknessR;
    return true;
}

namespace {

// Nearly collinear or folding back: within 10 degrees of 0, 180 or 360.
bool IsNearlyStraightAngle(double a) {
    a = platform::WrapTurn(a);
    // The limits themselves are outside the bands: 5 and 355 degrees are refused, exactly 10 can
    // still be joined.
    return (a > -10 && a < 10) || (a > 170 && a < 190) || (a > 350 && a < 370);
}

// Two ends can join when they are the same point and the walls leave it at a clear angle. Offset
// lines of nearly the same direction would meet far away or not at all, which would stretch the
// corner into a spike.
bool CanJoin(const mdPoint& common, const mdPoint& other, const mdPoint& mineAdjacent,
             const mdPoint& otherAdjacent) {
    if (common != other)
        return false;
    double angle = 0.0;
    if (!AngleBetween(mineAdjacent, common, otherAdjacent, angle))
        return false;
    return !IsNearlyStraightAngle(angle);
}

// The corner between an incoming and an outgoing offset segment; parallel segments meet at
// the midpoint of the incoming end and the outgoing start.
mdPoint Corner(const mdPoint& a0, const mdPoint& a1, const mdPoint& b0, const mdPoint& b1) {
    mdPoint out;
    // A result of 1 is the parallel case: an incoming end at (10, 1) and an outgoing start at (10,
    // 3) give (10, 2).
    if (IntersectLineSegments(a0, a1, b0, b1, out) == 1)
        return {(a1.x + b0.x) / 2, (a1.y + b0.y) / 2};
    return out;
}

} // namespace

// Links the free ends of two walls and records on both sides where the neighbour goes and how
// thick it is. One call can make two links, first-first with last-last or first-last with
// last-first, when the walls together form a loop. Outlines are not touched, so BuildOutline has
// to follow on both walls. Returns true if at least one link was made.
bool mdWall::JoinWith(mdWall& b) {
    if (m_vertices.size() < 2 || b.m_vertices.size() < 2 || this == &b)
        return false;
    const std::size_t na = m_vertices.size(), nb = b.m_vertices.size();
    const mdPoint &a0 = m_vertices[0], &a1 = m_vertices[1];
    const mdPoint &aL = m_vertices[na - 1], &aL1 = m_vertices[na - 2];
    const mdPoint &b0 = b.m_vertices[0], &b1 = b.m_vertices[1];
    const mdPoint &bL = b.m_vertices[nb - 1], &bL1 = b.m_vertices[nb - 2];
    bool joined = false;
    // 1: first with first; the neighbour segment runs against the other wall.
    if (!m_startJoined && !b.m_startJoined && CanJoin(a0, b0, a1, b1)) {
        m_startJoined = b.m_startJoined = true;
        m_startNeighbour = b1;
        // Both walls start at this corner, so one of them is followed backwards to run through it,
        // and its left and right change places.
        m_startNeighbourL = b.m_thicknessR;
        m_startNeighbourR = b.m_thicknessL;
        b.m_startNeighbour = a1;
        b.m_startNeighbourL = m_thicknessR;
        b.m_startNeighbourR = m_thicknessL;
        joined = true;
    }
    // 2: this first with the other's last.
    if (!joined && !m_startJoined && !b.m_endJoined && CanJoin(a0, bL, a1, bL1)) {
        m_startJoined = b.m_endJoined = true;
        m_startNeighbour = bL1;
        // Here the other wall ends where this one starts. Both run the same way, so left stays
        // left.
        m_startNeighbourL = b.m_thicknessL;
        m_startNeighbourR = b.m_thicknessR;
        b.m_endNeighbour = a1;
        b.m_endNeighbourL = m_thicknessL;
        b.m_endNeighbourR = m_thicknessR;
        joined = true;
    }
    // 3: this last with the other's first; ends the pairing.
    if (!m_endJoined && !b.m_startJoined && CanJoin(aL, b0, aL1, b1)) {
        m_endJoined = b.m_startJoined = true;
        m_endNeighbour = b1;
        m_endNeighbourL = b.m_thicknessL;
        m_endNeighbourR = b.m_thicknessR;
        b.m_startNeighbour = aL1;
        b.m_startNeighbourL = m_thicknessL;
        b.m_startNeighbourR = m_thicknessR;
        return true;
    }
    // 4: last with last.
    if (!m_endJoined && !b.m_endJoined && CanJoin(aL, bL, aL1, bL1)) {
        // Not guarded by joined: walls A, B, C and A, D, C have already met at A in the first case
        // and meet here again at C. Both walls end at the corner, so the sides are swapped as in
        // the first case.
        m_endJoined = b.m_endJoined = true;
        m_endNeighbour = bL1;
        m_endNeighbourL = b.m_thicknessR;
        m_endNeighbourR = b.m_thicknessL;
        b.m_endNeighbour = aL1;
        b.m_endNeighbourL = m_thicknessR;
        b.m_endNeighbourR = m_thicknessL;
        joined = true;
    }
    return joined;
}

// Offsets the centre line to both sides and makes one polygon of the two lines. With fewer than
// two vertices it returns early and leaves m_outline as it was.
void mdWall::BuildOutline() {
    const std::size_t n = m_vertices.size();
    if (n < 2)
        return;
    const std::vector<mdPoint>& P = m_vertices;
    // Gives one offset point per vertex. d is this wall's own distance, while startD and endD are
    // the neighbours' distances on the same side, so walls of different thickness still meet in a
    // common corner.
    auto side = [&](double startD, double d, double endD) {
        std::vector<mdPoint> out(n);
        mdPoint a0, a1, b0, b1;
        if (m_startJoined) {
            OffsetSegment(m_startNeighbour, P[0], a0, a1, startD);
            OffsetSegment(P[0], P[1], b0, b1, d);
            out[0] = Corner(a0, a1, b0, b1);
        } else {
            // A free end is cut square, at the offset of the end point itself.
            OffsetSegment(P[0], P[1], b0, b1, d);
            out[0] = b0;
        }
        // Writing i + 1 < n rather than subtracting from the unsigned n; a wall of two vertices
        // skips the loop and takes just its two ends.
        for (std::size_t i = 1; i + 1 < n; ++i) {
            OffsetSegment(P[i - 1], P[i], a0, a1, d);
            OffsetSegment(P[i], P[i + 1], b0, b1, d);
            out[i] = Corner(a0, a1, b0, b1);
        }
        OffsetSegment(P[n - 2], P[n - 1], a0, a1, d);
        if (m_endJoined) {
            OffsetSegment(P[n - 1], m_endNeighbour, b0, b1, endD);
            out[n - 1] = Corner(a0, a1, b0, b1);
        } else {
            out[n - 1] = a1;
        }
        return out;
    };
    std::vector<mdPoint> left = side(m_startNeighbourL, m_thicknessL, m_endNeighbourL);
    // The right side is the same construction with negative distances.
    const std::vector<mdPoint> right = side(-m_startNeighbourR, -m_thicknessR, -m_endNeighbourR);
    // The right side is appended backwards so that the ring goes out along one side and returns
    // along the other. Two vertices give left 0, left 1, right 1, right 0; n vertices give 2n
    // points.
    left.insert(left.end(), right.rbegin(), right.rend());
    m_outline = std::make_unique<mdPolygon>(0, 0, m_lineColor, 1, 0, m_lineColor, left, 0, 0);
    mdRect r;
    m_outline->CalcBoundRect(r, nullptr);
    m_outline->SetBoundRect(r);
}

// The line style is ignored: the pen is solid, with round caps and joins, and as wide as the
// caller asks.
bool mdWall::MakeWallPen(bool faded, QPen& pen, int width) const {
    pen = QPen(ColorFromRef(faded ? FadeColor(m_lineColor) : m_lineColor), width, Qt::SolidLine,
               Qt::RoundCap, Qt::RoundJoin);
    return true;
}

void mdWall::Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
                  const mdTransform2D* xform, std::int32_t fillColor) {
    if (!dc || m_vertices.size() < 2)
        return;
    // Built only when missing, because PrepareJoints would discard the links of an open wall whose
    // outline was already made with its neighbours.
    if (!m_outline) {
        PrepareJoints();
        BuildOutline();
    }
    // The thickness in pixels picks the form. At scale 100, a wall of 120 units becomes a line one
    // pixel wide, 350 a line three pixels wide, and 400 reaches the 4 pixels from which the
    // outline is drawn.
    const int w = vp.WorldToDeviceLength(m_thicknessL + m_thicknessR);
    const int penWidth = w < 2 ? 1 : w;
    const std::size_t n = m_vertices.size();
    // When first and last vertex coincide, the second vertex is added once more, so the stroke
    // runs on past the closing corner and gets a proper join there instead of two caps. That extra
    // point is why the fixed arrays hold 33.
    const std::size_t count = m_vertices.front() == m_vertices.back() ? n + 1 : n;
    // Centre lines of up to 32 points are converted without touching the heap.
    std::array<mdPoint, 33> worldFixed;
    std::array<QPoint, 33> deviceFixed;
    std::vector<mdPoint> worldHeap;
    std::vector<QPoint> deviceHeap;
    mdPoint* world = worldFixed.data();
    QPoint* device = deviceFixed.data();
    if (count > worldFixed.size()) {
        worldHeap.resize(count);
        deviceHeap.resize(count);
        world = worldHeap.data();
        device = deviceHeap.data();
    }
    for (std::size_t i = 0; i < count; ++i) {
        const mdPoint& v = m_vertices[i < n ? i : 1];
        world[i] = xform ? v.GetTransformed(*xform) : v;
    }
    vp.WorldToDevicePoints(dc, world, device, static_cast<int>(count));

    if (w >= 4 && m_outline) {
        m_outline->Draw(vp, dc, faded, dragImage, xform, fillColor);
    } else {
        QPen pen;
        MakeWallPen(faded, pen, penWidth);
        // The caller goes on using the painter, so pen and brush are put back after each use.
        const QPen oldPen = dc->pen();
        dc->setPen(pen);
        dc->drawPolyline(device, static_cast<int>(count));
        dc->setPen(oldPen);
        ReleasePen(pen);
    }

    QBrush handleBrush;
    // Handles belong to the wall at its real place: a transformed or dragged picture has none.
    if (!xform && !dragImage && CreateHandleBrush(handleBrush)) {
        const QPen oldPen = dc->pen();
        const QBrush oldBrush = dc->brush();
        dc->setPen(QPen(Qt::black, 0));
        dc->setBrush(handleBrush);
        // Runs to n, not count, so the repeated point gets no second handle.
        for (std::size_t i = 0; i < n; ++i)
            DrawSquareHandle(dc, device[i]);
        dc->setBrush(oldBrush);
        dc->setPen(oldPen);
    }
}

// Unites the centre line's box with that of an outline built on a copy, which leaves this wall and
// its joins alone. Corners shared with other walls are therefore not counted.
void mdWall::GetBoundRect(mdRect& out) const {
    mdWall copy(*this);
    copy.PrepareJoints();
    copy.BuildOutline();
    mdRect line;
    CalcBoundRect(line, nullptr);
    // A wall of fewer than two vertices has no outline, only the box of its line.
    if (!copy.m_outline) {
        out = line;
        return;
    }
    mdRect outline;
    copy.m_outline->CalcBoundRect(outline, nullptr);
    out.UnionRect(line, outline);
}

// With an outline, a hit on the centre line or on the polygon counts. Without one, the centre line
// is tested against a square around the point: at (100, 50) with tolerance 5, from 95 to 105
// across and 45 to 55 up.
bool mdWall::HitTest(const mdPoint& p, double tolerance) const {
    if (m_outline)
        return mdPolyline::HitTest(p, tolerance) || m_outline->HitTest(p, tolerance);
    if (!mdPrimitive::HitTest(p, tolerance))
        return false;
    return mdPolyline::IntersectsRect(
        mdRect(p.x - tolerance, p.y - tolerance, p.x + tolerance, p.y + tolerance));
}

// Offers the outline's segments as kind 2, then the centre line's as kind 4. A full table ends the
// search at once and is reported as such; otherwise one added entry from either source is enough
// for kSnapAdded.
int mdWall::CollectSegmentSnaps(mdSnapCandidates& table, const mdRect& r) {
    int result = kSnapNone;
    if (m_outline) {
        result = m_outline->CollectSegmentSnapsOfKind(table, r, 2);
        if (result == kSnapFull)
            return kSnapFull;
    }
    const int centre = CollectSegmentSnapsOfKind(table, r, 4);
    if (centre == kSnapFull)
        return kSnapFull;
    return result == kSnapAdded || centre == kSnapAdded ? kSnapAdded : kSnapNone;
}

int mdWall::CollectPointSnaps(mdSnapCandidates& table, const mdRect& r) {
    int result = kSnapNone;
    if (m_outline) {
        result = m_outline->CollectPointSnapsOfKind(table, r, 2);
        if (result == kSnapFull)
            return kSnapFull;
    }
    const int centre = CollectPointSnapsOfKind(table, r, 4);
    if (centre == kSnapFull)
        return kSnapFull;
    return result == kSnapAdded || centre == kSnapAdded ? kSnapAdded : kSnapNone;
}

// The qualified call bypasses the wall's own override, so the outline stays out.
int mdWall::CollectCenterLineSnaps(mdSnapCandidates& table, const mdRect& r) {
    return mdPolyline::CollectSegmentSnaps(table, r);
}

void mdWall::ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform) const {
    // A wall whose outline was never built exports the square-ended one Draw would show.
    if (m_outline) {
        m_outline->ExportDxf(file, xform);
        return;
    }
    mdWall copy(*this);
    copy.PrepareJoints();
    copy.BuildOutline();
    if (copy.m_outline)
        copy.m_outline->ExportDxf(file, xform);
}

// Tells whether the door sits on a segment of this wall and, if so, hands it the wall's
// thicknesses. The door must overlap the wall in height, lie near its stored bounds, and then
// match a segment in direction, distance and extent.
bool mdWall::TestDoorOnWall(mdDoor& door) const {
    double bottom = 0.0, top = 0.0;
    if (m_heightMode != 0) {
        bottom = m_bottomHeight;
        top = m_topHeight;
    } else {
        const CPolyplugDoc* doc = CurrentDocument();
        if (!doc)
            return false;
        top = doc->m_ceilingHeight;
    }
    // Touching is not overlapping: a wall that starts at 2000 does not take a door reaching from 0
    // to 2000.
    if (top <= bottom || door.m_placementHeight + door.m_height <= bottom ||
        door.m_placementHeight >= top)
        return false;
    if (m_vertices.size() < 2)
        return false;
    const double h = door.m_width / 2;
    // A quick rejection before the segments are examined; it relies on m_bounds being up to date.
    // A door 800 wide widens the box by 410.
    mdRect grown = m_bounds;
    grown.InflateRect(h + 10, h + 10);
    if (!grown.PtInRect(door.m_position))
        return false;
    // Brought into one turn so that the ranges below apply: -10 becomes 350 and passes as nearly
    // horizontal.
    const double angle = platform::WrapStepwise(door.m_angle, 0, 360);
    const double x = door.m_position.x, y = door.m_position.y;
    bool found = false;
    for (std::size_t i = 0; i + 1 < m_vertices.size(); ++i) {
        const mdPoint& a = m_vertices[i];
        const mdPoint& b = m_vertices[i + 1];
        if (a == b)
            continue;
        mdPoint e0, e1, segEnd = b;
        if (a.y == b.y) {
            if (!(angle <= 16 || (angle >= 164 && angle <= 196) || angle >= 344))
                continue;
            if (std::fabs(y - a.y) > 100 || x + h < std::min(a.x, b.x) ||
                x - h > std::max(a.x, b.x))
                continue;
            e0 = {x - h, y};
            e1 = {x + h, y};
        } else if (a.x == b.x) {
            if (!((angle >= 74 && angle <= 106) || (angle >= 254 && angle <= 286)))
                continue;
            if (std::fabs(x - a.x) > 100 || y + h < std::min(a.y, b.y) ||
                y - h > std::max(a.y, b.y))
                continue;
            e0 = {x, y - h};
            e1 = {x, y + h};
        } else {
            const double dir = std::atan2(b.y - a.y, b.x - a.x) * 180.0 / std::numbers::pi;
            // Taken modulo 180, since a door may face either way: a door at 220 on a segment at 45
            // differs by 175 and is accepted.
            const double diff = platform::WrapFrom(angle - dir, 0, 180);
            if (!(diff <= 16 || diff >= 164))
                continue;
            // Turning the segment and the door about a by the opposite angle lays the segment
            // flat, and the horizontal tests can be used again.
            const double r = -dir * std::numbers::pi / 180.0;
            const mdPoint rb = b.GetRotated(r, a);
            const mdPoint rp = door.m_position.GetRotated(r, a);
            if (std::fabs(rp.y - a.y) > 100 || rp.x + h < std::min(a.x, rb.x) ||
                rp.x - h > std::max(a.x, rb.x))
                continue;
            e0 = {rp.x - h, rp.y};
            e1 = {rp.x + h, rp.y};
            segEnd = rb;
        }
        // Slanted segments measure the ends in the frame where the segment is horizontal.
        double t0 = e0.ParamOnSegment(a, segEnd);
        double t1 = e1.ParamOnSegment(a, segEnd);
        // On a segment drawn from right to left the parameters come out reversed: from x 100 to 0,
        // door ends at 30 and 70 give 0.7 and 0.3.
        if (t0 > t1)
            std::swap(t0, t1);
        // Drops doors that merely touch an end, which the range tests above let through: on a
        // segment from 0 to 1000, a door from 1000 to 1800 has t0 = 1.
        if (t0 == t1 || t0 >= 1 || t1 <= 0)
            continue;
        door.SetWallThickness(m_thicknessL, m_thicknessR);
        found = true;
    }
    return found;
}

} // namespace polyplug
