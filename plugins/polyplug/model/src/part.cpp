/*
 * Places a master's drawing on the plan with a position, an angle and scales, and handles its
 * storage, drawing, picking, editing and export. The part keeps no geometry of its own: a
 * placement matrix is rebuilt from the members when needed and applied to the master's frame or
 * drawing. Nine reference points on the frame serve the label, handles, snapping and hit tests.
 * Methods that move, turn or scale the part finish with Done, which refreshes the stored bounds.
 * Without a master, most queries report failure or an empty result.
 */
#include "polyplug/part.h"

#include "archive_util.h"
#include "polyplug/app.h"
#include "polyplug/kinds.h"
#include "polyplug/part_master.h"
#include "polyplug/utilities.h"
#include "polyplug/viewport.h"

#include <classlib/archive.h>

#include <QPainter>

#include "tlos/angles.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

namespace polyplug {

using classlib::CArchive;
using classlib::CArchiveException;
using detail::NormaliseAngle;

namespace {
constexpr double kPi = 3.141592653589793;

// Points 0 to 3 are the corners, starting at left top and going by left bottom to right top.
// Points 4 to 7 are the middles of the left, bottom, right and top sides, and 8 is the centre.
// Other methods use these numbers directly, so the order must stay.
void BuildReferencePoints(const mdRect& f, mdPoint out[9]) {
    const double mx = (f.left + f.right) / 2, my = (f.bottom + f.top) / 2;
    out[0] = {f.left, f.top};
    out[1] = {f.left, f.bottom};
    out[2] = {f.right, f.bottom};
    out[3] = {f.right, f.top};
    out[4] = {f.left, my};
    out[5] = {mx, f.bottom};
    out[6] = {f.right, my};
    out[7] = {mx, f.top};
    out[8] = {mx, my};
}
} // namespace

// Schema 6 appears again in Serialize, as the limit for loading and as the number assumed when
// storing; the two places have to agree.
const classlib::CRuntimeClass mdPart::runtimeClass = classlib::CRuntimeClass::Make<mdPart>(
    "mdPart", classlib::VERSIONABLE_SCHEMA | 6, &mdPrimitive::runtimeClass);

// Storing writes the full schema 6 layout, while loading skips what a lower schema lacks and puts
// a default there. A schema 3 part, for example, has a plan colour and a label but gets height
// scale 1.0 and automatic placement height 1.
void mdPart::Serialize(CArchive& ar) {
    const int schema = ar.IsLoading() ? detail::CheckSchema(ar, 6, "mdPart") : 6;
    mdPrimitive::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_masterIndex << m_position.x << m_position.y << m_angle << m_placementHeight
           << m_mirrored;
        for (const std::string& t : m_texts)
            ar << t;
        ar << m_power << m_price << m_scaleX << m_scaleY << m_heightScale << m_planColor;
        ar.WriteObject(&m_attrDisp);
        ar << m_autoPlacementHeight;
        return;
    }
    ar >> m_masterIndex >> m_position.x >> m_position.y >> m_angle >> m_placementHeight >>
        m_mirrored;
    for (int i = 0; i < kTextCount; ++i) {
        // The third text exists from schema 2 on. Reading it from a schema 1 part would consume
        // the power value that follows and shift everything after it.
        if (i == 2 && schema < 2)
            m_texts[i].clear();
        else
            ar >> m_texts[i];
    }
    ar >> m_power >> m_price >> m_scaleX >> m_scaleY;
    m_heightScale = 1.0;
    if (schema >= 4)
        ar >> m_heightScale;
    m_planColor = -1;
    if (schema >= 2)
        ar >> m_planColor;
    if (schema >= 3) {
        // The pointer owns the label object just long enough to copy it into the member. A null
        // object counts as damage and stops the load.
        std::unique_ptr<mdAttrDisp> read(ar.ReadObjectAs<mdAttrDisp>());
        if (!read)
            throw CArchiveException(CArchiveException::badClass, "part without its label");
        m_attrDisp = *read;
    } else {
        m_attrDisp.ResetToDefault();
    }
    m_autoPlacementHeight = 1;
    if (schema >= 6)
        ar >> m_autoPlacementHeight;
    UpdatePlacement();
}

// Gives null when there is no current document, even if m_master is set, so callers have to test
// the result each time.
mdPartMaster* mdPart::GetMaster() const {
    return CurrentDocument() ? m_master : nullptr;
}

// Rebuilds the cached matrix from scales, angle in degrees and position, and can be called on a
// const part. Scaling comes before the turn so that it acts along the part's own axes; the shift
// comes last, so the master's origin lands on m_position. m_mirrored has no influence here.
void mdPart::UpdatePlacement() const {
    m_placement.SetScale(m_scaleX, m_scaleY);
    // Exact quarter turns keep the matrix free of rounding.
    if (m_angle == 0) {
    } else if (m_angle == -90) {
        m_placement.Rotate270();
    } else if (m_angle == 90) {
        m_placement.Rotate90();
    } else if (m_angle == 180) {
        m_placement.Rotate180();
    } else {
        m_placement.Rotate(m_angle * kPi / 180.0);
    }
    m_placement.Translate(m_position.x, m_position.y);
}

// Numbers from 1 to kTextCount select the stored texts. 13 is the power with one decimal, so 60
// becomes 60.0Ｗ, and 14 the price without decimals. Other numbers give an empty string.
std::string mdPart::GetAttributeText(int number) const {
    char buf[64];
    if (number >= 1 && number <= kTextCount)
        return m_texts[number - 1];
    if (number == 13) {
        std::snprintf(buf, sizeof buf, "%.1lfＷ", m_power);
        return buf;
    }
    if (number == 14) {
        std::snprintf(buf, sizeof buf, "%.0lf円", m_price);
        return buf;
    }
    return {};
}

// Fills out with the frame's points in plan coordinates, after refreshing the placement. Without a
// master it returns false and leaves out untouched.
bool mdPart::GetReferencePoints(mdPoint out[9]) const {
    const mdPartMaster* m = GetMaster();
    if (!m)
        return false;
    UpdatePlacement();
    BuildReferencePoints(m->m_frame, out);
    for (int i = 0; i < 9; ++i)
        out[i].Transform(m_placement);
    return true;
}

// The size along the part's own axes; the angle plays no part, so a part turned by 90 degrees
// still reports its unturned width first.
mdPoint mdPart::GetPlacedSize() const {
    const mdPartMaster* m = GetMaster();
    if (!m)
        return {0.0, 0.0};
    const mdPoint s = m->m_frame.GetSize();
    return {s.x * m_scaleX, s.y * m_scaleY};
}

double mdPart::GetPlacedHeight() const {
    const mdPartMaster* m = GetMaster();
    return m ? m_heightScale * m->m_height : 0.0;
}

// The marked colour wins over the selected one. When neither applies, pen is left alone and the
// caller draws no arrow.
bool mdPart::CreateDirectionPen(QPen& pen) const {
    if (IsMarked())
        pen = QPen(QColor(255, 0, 0), 0);
    else if (IsSelected())
        pen = QPen(QColor(0, 0, 255), 0);
    else
        return false;
    return true;
}

bool mdPart::SkipsTexts() const {
    const CPolyplugApp* app = CPolyplugApp::GetApp();
    return m_layer == 3 && app && app->m_dispPartsString == 0;
}

// The union of the master's drawn primitives under the placement. The label is not included;
// GetBoundRect adds it. Without a master the rectangle stays in its empty state for unions.
mdRect& mdPart::CalcBoundRect(mdRect& out, const mdTransform2D*) const {
    out.SetEmptyForUnion();
    UpdatePlacement();
    const mdPartMaster* m = GetMaster();
    if (!m)
        return out;
    for (const mdPrimitive* p : m->m_drawing) {
        mdRect r;
        p->CalcBoundRect(r, &m_placement);
        mdRect united;
        united.UnionRect(out, r);
        out = united;
    }
    return out;
}

void mdPart::Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
                  const mdTransform2D* xform, std::int32_t) {
    UpdatePlacement();
    // A copy, so that the extra transform is not left behind in the cached placement. It is
    // appended and thus acts after the placement.
    mdTransform2D t = m_placement;
    if (xform)
        t.Append(*xform);
    mdPartMaster* m = GetMaster();
    if (!dc || !m || !CPolyplugApp::GetApp())
        return;
    const bool skipTexts = SkipsTexts();
    for (mdPrimitive* p : m->m_drawing) {
        if (skipTexts && IsTextKind(p))
            continue;
        p->Draw(vp, dc, faded, dragImage, &t, m_planColor);
    }
    // A drag image is just the drawing, without label, handles or arrow.
    if (dragImage)
        return;
    mdPoint pts[9];
    GetReferencePoints(pts);
    if (m_attrDisp.HasDisplay())
        m_attrDisp.Draw(vp, dc, faded, m_angle, pts, GetAttributeText(m_attrDisp.m_display1),
                        GetAttributeText(m_attrDisp.m_display2));
    const QPen oldPen = dc->pen();
    QBrush handleBrush;
    if (CreateHandleBrush(handleBrush)) {
        const QBrush oldBrush = dc->brush();
        dc->setPen(QPen(Qt::black, 0));
        dc->setBrush(handleBrush);
        for (int i = 0; i < 4; ++i)
            DrawRoundHandle(dc, vp.WorldToDevice(pts[i]));
        dc->setBrush(oldBrush);
    }
    QPen arrow;
    if (CreateDirectionPen(arrow)) {
        dc->setPen(arrow);
        const QPoint p4 = vp.WorldToDevice(pts[4]), p5 = vp.WorldToDevice(pts[5]);
        const QPoint p6 = vp.WorldToDevice(pts[6]), p7 = vp.WorldToDevice(pts[7]);
        // A shaft from the top middle to the bottom middle, with two strokes from there to the
        // side middles: an arrow pointing at the frame's bottom side.
        dc->drawLine(p7, p5);
        dc->drawLine(p5, p4);
        dc->drawLine(p5, p6);
    }
    dc->setPen(oldPen);
}

// Built from the four placed corners, which are enough for a turned rectangle, and widened by the
// label if one is displayed.
void mdPart::GetBoundRect(mdRect& out) const {
    mdPoint pts[9];
    if (!GetReferencePoints(pts)) {
        mdPrimitive::GetBoundRect(out);
        return;
    }
    mdRect r(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
    for (int i = 1; i < 4; ++i)
        r.ExtendToPoint(pts[i]);
    if (m_attrDisp.HasDisplay()) {
        mdRect label;
        label.SetEmptyForUnion();
        m_attrDisp.CalcBounds(label, m_angle, pts, GetAttributeText(m_attrDisp.m_display1),
                              GetAttributeText(m_attrDisp.m_display2));
        mdRect united;
        united.UnionRect(r, label);
        r = united;
    }
    out = r;
}

mdPrimitive* mdPart::HitTestHandle(const mdViewport& vp, QPainter*, const QPoint& p, int& index) {
    mdPoint pts[9];
    if (!IsSelected() || !GetReferencePoints(pts))
        return nullptr;
    const int limit = 4 * HandleSize();
    // A part with both sides shorter on screen than four handle sizes offers no handles. With a
    // handle size of 6 the limit is 24; one longer side is enough to keep them.
    if (vp.WorldToDeviceLength(pts[0].DistanceTo(pts[1])) < limit &&
        vp.WorldToDeviceLength(pts[1].DistanceTo(pts[2])) < limit)
        return nullptr;
    for (int i = 0; i < 4; ++i) {
        if (MakeHandleRect(vp.WorldToDevice(pts[i])).contains(p)) {
            index = i;
            return this;
        }
    }
    return nullptr;
}

// The stored bounds reject distant rectangles cheaply, so they must be current. After that, one of
// the nine reference points has to lie inside r.
bool mdPart::IntersectsRect(const mdRect& r) const {
    if (!m_bounds.Overlaps(r))
        return false;
    mdPoint pts[9];
    if (!GetReferencePoints(pts))
        return false;
    for (const mdPoint& q : pts)
        if (r.PtInRect(q))
            return true;
    return false;
}

bool mdPart::HitTest(const mdPoint& p, double tolerance) const {
    const mdPartMaster* m = GetMaster();
    if (!mdPrimitive::HitTest(p, tolerance) || !m)
        return false;
    UpdatePlacement();
    mdTransform2D inverse;
    // The point is taken back into the master's coordinates, where the frame is upright and a
    // plain rectangle test works at any angle. The margin added to the frame is a tenth of the
    // tolerance, in master units.
    inverse.Invert(m_placement);
    mdRect frame = m->m_frame;
    frame.InflateRect(tolerance * 0.1, tolerance * 0.1);
    return frame.PtInRect(p.GetTransformed(inverse));
}

// Replaces p with the reference point whose zone it falls in, with no limit on the distance. p
// changes just when the result is true.
bool mdPart::SnapToReferencePoint(mdPoint& p) const {
    const mdPartMaster* m = GetMaster();
    if (!m)
        return false;
    UpdatePlacement();
    mdTransform2D inverse;
    inverse.Invert(m_placement);
    const mdPoint q = p.GetTransformed(inverse);
    const mdRect& f = m->m_frame;
    const double x1 = f.left + (f.right - f.left) / 4, x3 = f.left + 3 * (f.right - f.left) / 4;
    const double y1 = f.bottom + (f.top - f.bottom) / 4, y3 = f.bottom + 3 * (f.top - f.bottom) / 4;
    // The zones split each axis at one quarter and three quarters. In a frame 100 wide and 40 high
    // starting at 0, the point (10, 20) falls in column 0 and row 1, which the table maps to point
    // 4, the left middle.
    const int column = q.x < x1 ? 0 : (q.x < x3 ? 1 : 2);
    const int row = q.y < y1 ? 0 : (q.y < y3 ? 1 : 2);
    static const int table[3][3] = {{1, 4, 0}, {5, 8, 7}, {2, 6, 3}};
    mdPoint pts[9];
    BuildReferencePoints(f, pts);
    p = pts[table[column][row]].GetTransformed(m_placement);
    return true;
}

// Works out the turn about the frame's centre that brings corner index towards p, rounded to the
// application's angle step. When it fails after the points were found, corners already holds the
// unturned frame, which DrawHandleDrag relies on.
bool mdPart::HandleTurn(int index, const mdPoint& p, mdPoint corners[4], double& delta) const {
    mdPoint pts[9];
    if (!GetReferencePoints(pts))
        return false;
    for (int i = 0; i < 4; ++i)
        corners[i] = pts[i];
    const CPolyplugApp* app = CPolyplugApp::GetApp();
    const mdPoint c((pts[0].x + pts[2].x) / 2, (pts[0].y + pts[2].y) / 2);
    mdPoint u = pts[((index % 4) + 4) % 4] - c;
    mdPoint v = p - c;
    // Without a positive step the rounding would divide by zero, and without a length the corner
    // or the pointer has no direction from the centre.
    if (!app || app->m_clickAngle <= 0 || !u.Normalize() || !v.Normalize())
        return false;
    const double s = app->m_clickAngle;
    // With both vectors normalised, the cross product is the sine and the dot product the cosine.
    // Rounding can push them slightly past 1, where acos would return NaN, hence the clamp.
    const double sn = std::clamp(u.x * v.y - u.y * v.x, -1.0, 1.0);
    const double cs = std::clamp(u.x * v.x + u.y * v.y, -1.0, 1.0);
    double a = std::acos(cs) * 180.0 / kPi;
    if (sn < 0)
        a = -a;
    // Rounds the size of the angle and restores the sign afterwards, so both directions behave
    // alike. With a step of 15, -40 gives floor(47.5 / 15) = 3 and a delta of -45.
    const double n = std::floor((std::fabs(a) + s / 2) / s);
    delta = a >= 0 ? n * s : -n * s;
    for (int i = 0; i < 4; ++i)
        corners[i] = pts[i].GetRotated(delta * kPi / 180.0, c);
    return true;
}

void mdPart::DrawHandleDrag(const mdViewport& vp, QPainter* dc, int index, const mdPoint& p) {
    if (!dc || !GetMaster())
        return;
    mdPoint corners[4];
    double delta = 0;
    HandleTurn(index, p, corners, delta);
    const QPoint band[5] = {vp.WorldToDevice(corners[3]), vp.WorldToDevice(corners[0]),
                            vp.WorldToDevice(corners[1]), vp.WorldToDevice(corners[2]),
                            vp.WorldToDevice(corners[3])};
    const QPen oldPen = dc->pen();
    const QPainter::CompositionMode oldMode = dc->compositionMode();
    dc->setPen(QPen(Qt::black, 0));
    // This mode with a black pen inverts the pixels under the band, so drawing the same band a
    // second time removes it.
    dc->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    dc->drawPolyline(band, 5);
    dc->setCompositionMode(oldMode);
    dc->setPen(oldPen);
}

void mdPart::SetVertex(int index, const mdPoint& p) {
    if (!GetMaster())
        return;
    mdPoint corners[4];
    double delta = 0;
    if (HandleTurn(index, p, corners, delta)) {
        // The position is where the master's origin lands, so taking corner 1 for it presumes a
        // frame whose left bottom corner is that origin.
        m_position = corners[1];
        m_angle = NormaliseAngle(m_angle + delta);
    }
    Done();
}

// Recomputes the stored bounds from the drawing. Any change to position, angle or plan scales
// needs it, or hit tests would work with the old place.
void mdPart::Done() {
    mdRect r;
    CalcBoundRect(r, nullptr);
    SetBoundRect(r);
}

void mdPart::MoveBy(const mdPoint& from, const mdPoint& to) {
    m_position.MoveBy(from, to);
    Done();
}

void mdPart::Offset(double dx, double dy) {
    m_position.Offset(dx, dy);
    Done();
}

// Takes the turn as cosine and sine. acos yields just 0 to 180 degrees, so the sign of s supplies
// the direction: c = 0 and s = -1 give -90.
void mdPart::RotateBy(double c, double s, const mdPoint& centre) {
    const double cc = std::clamp(c, -1.0, 1.0), ss = std::clamp(s, -1.0, 1.0);
    double t = std::acos(cc) * 180.0 / kPi;
    if (ss < 0)
        t = -t;
    m_position.RotateBy(c, s, centre);
    m_angle = NormaliseAngle(m_angle + t);
    Done();
}

// The angle parameter is in radians, whereas m_angle is kept in degrees.
void mdPart::Rotate(double angle, const mdPoint& centre) {
    m_position.Rotate(angle, centre);
    m_angle = NormaliseAngle(m_angle + angle * 180.0 / kPi);
    Done();
}

namespace {
// Adds half a turn and wraps a sum above 180; -120 simply becomes 60.
double TurnedHalf(double a) {
    a += 180.0;
    return a > 180.0 ? platform::WrapTo(a, 180, 360) : a;
}
} // namespace

// The placement can't reflect, so the part is turned and moved to cover the mirrored outline, and
// the flag records the reflection. With a and b both 0 there is no line to mirror in, and nothing
// changes.
void mdPart::Mirror(double a, double b, double c) {
    if (a == 0.0 && b == 0.0)
        return;
    mdPoint pts[9];
    // After the half turn the corner opposite along the bottom side takes over as the origin, so
    // corner 2 is mirrored rather than the position. It has to be read before the angle changes.
    mdPoint source = GetReferencePoints(pts) ? pts[2] : m_position;
    m_mirrored = m_mirrored ? 0 : 1;
    m_angle = NormaliseAngle(TurnedHalf(MirrorAngle(m_angle, a, b, c)));
    m_position = source.Mirror(a, b, c);
    Done();
}

void mdPart::Mirror(const mdPoint& p1, const mdPoint& p2) {
    mdPoint pts[9];
    mdPoint source = GetReferencePoints(pts) ? pts[2] : m_position;
    m_mirrored = m_mirrored ? 0 : 1;
    m_angle = NormaliseAngle(TurnedHalf(MirrorAngle(m_angle, p1, p2)));
    m_position = source.Mirror(p1, p2);
    Done();
}

// Mirroring in a point equals a half turn, so neither the flag nor the reference corner changes.
void mdPart::MirrorPoint(const mdPoint& c) {
    m_position.MirrorPoint(c);
    m_angle = NormaliseAngle(m_angle + 180.0);
    Done();
}

void mdPart::MirrorX(double x0) {
    mdPoint pts[9];
    mdPoint source = GetReferencePoints(pts) ? pts[2] : m_position;
    m_mirrored = m_mirrored ? 0 : 1;
    // At angle 0 this goes to 180 and, with the half turn added, back to 0. A part of width w at x
    // = 0 mirrored in x0 = 0 therefore keeps its angle and moves to -w.
    m_angle = NormaliseAngle(TurnedHalf(NormaliseAngle(180.0 - m_angle)));
    m_position = source.MirrorX(x0);
    Done();
}

void mdPart::MirrorY(double y0) {
    mdPoint pts[9];
    mdPoint source = GetReferencePoints(pts) ? pts[2] : m_position;
    m_mirrored = m_mirrored ? 0 : 1;
    m_angle = NormaliseAngle(TurnedHalf(NormaliseAngle(-m_angle)));
    m_position = source.MirrorY(y0);
    Done();
}

void mdPart::Scale(double fx, double fy, const mdPoint& c) {
    m_scaleX *= fx;
    m_scaleY *= fy;
    m_position.Scale(fx, fy, c);
    Done();
}

// Only the position goes through t; the angle and the scales keep their values.
void mdPart::Transform(const mdTransform2D& t) {
    m_position.Transform(t);
    Done();
}

mdPrimitive& mdPart::operator+=(const mdPoint& v) {
    m_position += v;
    Done();
    return *this;
}

mdPrimitive& mdPart::operator-=(const mdPoint& v) {
    m_position -= v;
    Done();
    return *this;
}

mdPrimitive& mdPart::operator*=(double f) {
    m_position *= f;
    Done();
    return *this;
}

mdPrimitive& mdPart::operator/=(double f) {
    m_position /= f;
    Done();
    return *this;
}

// Offers the frame's sides in the order top, left, bottom, right, and the index in that order goes
// into the table with the segment. A refused entry ends the search with kSnapFull; sides added
// before it remain.
int mdPart::CollectSegmentSnaps(mdSnapCandidates& table, const mdRect& r) {
    mdPoint pts[9];
    if (!GetReferencePoints(pts))
        return kSnapNone;
    const int sides[4][2] = {{3, 0}, {0, 1}, {1, 2}, {2, 3}};
    int result = kSnapNone;
    for (int i = 0; i < 4; ++i) {
        const mdPoint &a = pts[sides[i][0]], &b = pts[sides[i][1]];
        if (!r.IntersectsSegment(a, b))
            continue;
        if (!table.AddSegment(this, a, b, i, 8))
            return kSnapFull;
        result = kSnapAdded;
    }
    return result;
}

int mdPart::CollectPointSnaps(mdSnapCandidates& table, const mdRect& r) {
    mdPoint pts[9];
    if (!GetReferencePoints(pts))
        return kSnapNone;
    int result = kSnapNone;
    for (int i = 0; i < 4; ++i) {
        if (!r.PtInRect(pts[i]))
            continue;
        if (!table.AddPoint(this, pts[i], 8))
            return kSnapFull;
        result = kSnapAdded;
    }
    return result;
}

// Copies just the values whose flags are set. Width, depth and height are not stored as such but
// turned into scales relative to the master, so they alone need one.
void mdPart::ApplyChange(const PartChangeRecord& rec) {
    for (int i = 0; i < kTextCount; ++i)
        if (rec.setText[i])
            m_texts[i] = rec.text[i];
    if (rec.setPower)
        m_power = rec.power;
    if (rec.setPrice)
        m_price = rec.price;
    if (rec.setPlanColor)
        m_planColor = rec.planColor;
    if (rec.setAutoPlacement)
        m_autoPlacementHeight = rec.autoPlacement;
    if (rec.setPlacementHeight)
        m_placementHeight = rec.placementHeight;
    const mdAttrDisp& d = rec.display;
    if (rec.setDisplay[0])
        m_attrDisp.m_display1 = d.m_display1;
    if (rec.setDisplay[1])
        m_attrDisp.m_display2 = d.m_display2;
    if (rec.setDisplay[2])
        m_attrDisp.m_size = d.m_size;
    if (rec.setDisplay[3])
        m_attrDisp.m_color = d.m_color;
    if (rec.setDisplay[4])
        m_attrDisp.m_fontName = d.m_fontName;
    if (rec.setDisplay[5])
        m_attrDisp.m_style = d.m_style;
    if (rec.setDisplay[6])
        m_attrDisp.m_joinMode = d.m_joinMode;
    if (rec.setDisplay[7])
        m_attrDisp.m_position = d.m_position;
    if (rec.setDisplay[8])
        m_attrDisp.m_reserved = d.m_reserved;
    if (!rec.setWidth && !rec.setDepth && !rec.setHeight)
        return;
    const mdPartMaster* m = GetMaster();
    if (!m)
        return;
    const mdPoint size = m->m_frame.GetSize();
    bool applied = false;
    // A wanted width of 900 on a frame 600 wide gives a scale of 1.5. A frame without width is
    // skipped, as it would mean dividing by zero.
    if (rec.setWidth && size.x > 0) {
        m_scaleX = rec.width / size.x;
        applied = true;
    }
    if (rec.setDepth && size.y > 0) {
        m_scaleY = rec.depth / size.y;
        applied = true;
    }
    if (rec.setHeight && m->m_height > 0) {
        m_heightScale = rec.height / m->m_height;
        applied = true;
    }
    if (applied)
        Done();
}

void mdPart::ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform) const {
    const mdPartMaster* m = GetMaster();
    if (!m || !CPolyplugApp::GetApp())
        return;
    UpdatePlacement();
    // Placement first, then the caller's transform, the same order as in Draw.
    const mdTransform2D t = xform ? m_placement.Multiply(*xform) : m_placement;
    const bool skipTexts = SkipsTexts();
    for (const mdPrimitive* p : m->m_drawing) {
        if (skipTexts && IsTextKind(p))
            continue;
        // The drawing belongs to the master, so the part's layer is set on a clone.
        std::unique_ptr<mdPrimitive> clone(p->Clone());
        clone->SetLayer(m_layer);
        clone->ExportDxf(file, &t);
    }
    mdPoint pts[9];
    // The label receives xform separately because the reference points include the placement
    // alone.
    if (m_attrDisp.HasDisplay() && GetReferencePoints(pts))
        m_attrDisp.ExportDxf(file, xform, m_angle, pts, GetAttributeText(m_attrDisp.m_display1),
                             GetAttributeText(m_attrDisp.m_display2), m_layer);
}

} // namespace polyplug
