/*
 * Keeps a dimension annotation up to date, draws it, hit-tests it, stores it and exports it to
 * DXF. The geometry lives in one array, m_points: entries 0 and 1 are the measured points, entry 2
 * says where the dimension line goes, and Recalculate derives 3 to 11 from them with the layout
 * for m_kind. It then refreshes the text, the text width and the bounding rectangle, in that
 * order. Drawing, snapping, hit testing and export read the derived entries as they stand, so a
 * change to points 0 to 2 has to be followed by Recalculate.
 */
#include "polyplug/dimension.h"

#include "archive_util.h"
#include "polyplug/app.h"
#include "polyplug/line_style.h"
#include "polyplug/polyline.h"
#include "polyplug/text.h"
#include "polyplug/utilities.h"
#include "polyplug/viewport.h"
#include "text_out.h"

#include <classlib/archive.h>
#include <dxf/colors.h>
#include <dxf/dxf_file.h>
#include <dxf/point.h>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

namespace polyplug {

using classlib::CArchive;

namespace {
constexpr double kPi = std::numbers::pi;

// Returns 1 when the dimension line lies on the positive side of a measured coordinate, -1 on the
// negative side and 0 within 1e-8. The layouts multiply overshoot and gap by it, so extension
// lines point away from the measured point either way: Side(20, 0) is 1, Side(-20, 0) is -1. With
// 0 both lengths vanish.
int Side(double position, double measured) {
    const double d = position - measured;
    if (std::fabs(d) < 1e-8)
        return 0;
    return d > 0 ? 1 : -1;
}
} // namespace

const classlib::CRuntimeClass mdDimension::runtimeClass =
    classlib::CRuntimeClass::Make<mdDimension>("mdDimension", classlib::VERSIONABLE_SCHEMA | 3,
                                               &mdPrimitive::runtimeClass);

// Runs no layout. Only the size from CalcTextBox is kept, and that depends on text, font and
// height, not on the points, so it can be measured this early. The three spacing defaults equal
// those Serialize uses for older data.
mdDimension::mdDimension(std::uint8_t kind, std::uint8_t lineStyle, std::uint8_t lineWidth,
                         std::uint8_t textStyle, double textHeight, std::uint32_t lineColor,
                         std::uint32_t textColor, std::string fontName, int layer, int group)
    : mdPrimitive(layer, group), m_kind(kind), m_lineStyle(lineStyle), m_lineWidth(lineWidth),
      m_textStyle(textStyle), m_textHeight(textHeight), m_lineColor(lineColor),
      m_textColor(textColor), m_fontName(std::move(fontName)), m_extensionOvershoot(2.5),
      m_extensionGap(2.5), m_textOffset(0.5) {
    mdRect box;
    mdPoint size;
    CalcTextBox(box, &size);
    m_textWidth = size.x;
    mdRect r;
    CalcBoundRect(r, nullptr);
    SetBoundRect(r);
}

void mdDimension::Serialize(CArchive& ar) {
    if (ar.IsLoading())
        detail::CheckSchema(ar, 3, "mdDimension");
    mdPrimitive::Serialize(ar);
    if (ar.IsStoring()) {
        // The write order is the format: the loading branch reads the same sequence, with newer
        // fields at the end so that older data can stop short.
        ar << std::int32_t(3) << m_kind << m_lineStyle << m_lineWidth << m_textStyle << m_textWidth
           << m_textHeight << m_textAngle << m_lineColor << m_textColor << m_text << m_fontName
           << std::int32_t(kPointCount);
        // Derived points are stored too, as are the angle and text width above, so loading
        // restores the layout without calling Recalculate.
        for (const mdPoint& p : m_points)
            ar << p.x << p.y;
        ar << m_fixedText << m_extensionOvershoot << m_extensionGap << m_textOffset;
        return;
    }
    std::int32_t version, count;
    ar >> version >> m_kind >> m_lineStyle >> m_lineWidth >> m_textStyle >> m_textWidth >>
        m_textHeight >> m_textAngle >> m_lineColor >> m_textColor >> m_text >> m_fontName >> count;
    for (mdPoint& p : m_points)
        ar >> p.x >> p.y;
    // Fields missing from older data get their defaults first and are then overwritten if the
    // version has them. Version 1 ends before m_fixedText; version 2 has it but still takes 2.5,
    // 2.5 and 0.5 for the spacings.
    m_fixedText = 0;
    if (version >= 2)
        ar >> m_fixedText;
    m_extensionOvershoot = 2.5;
    m_extensionGap = 2.5;
    m_textOffset = 0.5;
    if (version >= 3)
        ar >> m_extensionOvershoot >> m_extensionGap >> m_textOffset;
}

// Measures along x; of point 2 only the y counts. With scale 1, spacings 2.5, 2.5 and 0.5, points
// (0,0) and (100,0) and a line at y = 20, the first extension line runs from (0,2.5) to (0,22.5),
// the dimension line from (0,20) to (100,20), and the text sits at (50,20.5). Returns the text
// angle in degrees.
double mdDimension::LayoutHorizontal(mdPoint* p, double scale) const {
    const double o = scale * m_extensionOvershoot, g = scale * m_extensionGap,
                 t = scale * m_textOffset;
    const double x0 = p[0].x, y0 = p[0].y, x1 = p[1].x, y1 = p[1].y, y2 = p[2].y;
    // Each end gets its own side, since the dimension line may pass between the two measured
    // points; the extension lines then run in opposite directions.
    const int s0 = Side(y2, y0), s1 = Side(y2, y1);
    p[3] = {x0, y2 + s0 * o};
    p[4] = {x0, y0 + s0 * g};
    p[5] = {x1, y2 + s1 * o};
    p[6] = {x1, y1 + s1 * g};
    p[7] = {x0, y2};
    p[9] = {x1, y2};
    p[8] = p[10] = {(x0 + x1) / 2, y2};
    p[11] = {(x0 + x1) / 2, y2 + t};
    // Snaps the placement point onto the end of the dimension line. Its y is unchanged, so laying
    // out again gives the same result.
    p[2] = p[9];
    return 0.0;
}

// The counterpart of LayoutHorizontal with x and y swapped: of point 2 only the x counts.
double mdDimension::LayoutVertical(mdPoint* p, double scale) const {
    const double o = scale * m_extensionOvershoot, g = scale * m_extensionGap,
                 t = scale * m_textOffset;
    const double x0 = p[0].x, y0 = p[0].y, x1 = p[1].x, y1 = p[1].y, x2 = p[2].x;
    const int s0 = Side(x2, x0), s1 = Side(x2, x1);
    p[3] = {x2 + s0 * o, y0};
    p[4] = {x0 + s0 * g, y0};
    p[5] = {x2 + s1 * o, y1};
    p[6] = {x1 + s1 * g, y1};
    p[7] = {x2, y0};
    p[9] = {x2, y1};
    p[8] = p[10] = {x2, (y0 + y1) / 2};
    // Text turned by 90 degrees rises towards negative x, so the offset is subtracted to keep the
    // text clear of the line.
    p[11] = {x2 - t, (y0 + y1) / 2};
    p[2] = p[9];
    return 90.0;
}

// Works in a frame with its origin at point 0, u along the measured line and n at a left-hand
// right angle to it. For points (0,0) and (30,40) with point 2 at (-8,6), u is (0.6,0.8), n is
// (-0.8,0.6), L is 50 and D is 10, which puts the dimension line from (-8,6) to (22,46). If both
// measured points coincide, atan2(0,0) gives 0, so u falls back to the x axis and L is 0.
double mdDimension::LayoutAligned(mdPoint* p, double scale) const {
    const double o = scale * m_extensionOvershoot, g = scale * m_extensionGap,
                 t = scale * m_textOffset;
    const mdPoint p0 = p[0];
    const double th = std::atan2(p[1].y - p0.y, p[1].x - p0.x);
    const mdPoint u(std::cos(th), std::sin(th)), n(-std::sin(th), std::cos(th));
    const double L = (p[1].x - p0.x) * u.x + (p[1].y - p0.y) * u.y;
    // Signed distance of the placement point from the measured line; its component along the line
    // is dropped. One side value serves both ends, because the dimension line is parallel to the
    // measured one.
    const double D = (p[2].x - p0.x) * n.x + (p[2].y - p0.y) * n.y;
    const int s = std::fabs(D) < 1e-8 ? 0 : (D > 0 ? 1 : -1);
    // Maps a distance along the line and a distance across it back to world coordinates.
    auto at = [&](double a, double b) {
        return mdPoint{p0.x + a * u.x + b * n.x, p0.y + a * u.y + b * n.y};
    };
    p[1] = at(L, 0);
    p[3] = at(0, D + s * o);
    p[4] = at(0, s * g);
    p[5] = at(L, D + s * o);
    p[6] = at(L, s * g);
    p[7] = at(0, D);
    p[9] = p[2] = at(L, D);
    p[8] = p[10] = at(L / 2, D);
    p[11] = at(L / 2, D + t);
    return std::atan2(p[9].y - p[7].y, p[9].x - p[7].x) * 180.0 / kPi;
}

// Call this after changing the defining points, the text or anything that affects the spacing. The
// order matters: the text needs points 7 and 9 from the layout, and the width needs the finished
// text.
void mdDimension::Recalculate() {
    switch (m_kind) {
    case kHorizontal:
        m_textAngle = LayoutHorizontal(m_points, DIMENSION_DRAWING_SCALE);
        break;
    case kVertical:
        m_textAngle = LayoutVertical(m_points, DIMENSION_DRAWING_SCALE);
        break;
    case kAligned:
        m_textAngle = LayoutAligned(m_points, DIMENSION_DRAWING_SCALE);
        break;
    // An unknown kind leaves the points as they are and only resets the angle.
    default:
        m_textAngle = 0.0;
        break;
    }
    UpdateText();
    mdRect box;
    mdPoint size;
    CalcTextBox(box, &size);
    m_textWidth = size.x;
    mdRect r;
    // The bounds set here cover the points alone; GetBoundRect adds the text.
    CalcBoundRect(r, nullptr);
    SetBoundRect(r);
}

// Writes the length of the dimension line, rounded to a whole number, with a comma between groups
// of three digits. A non-zero m_fixedText keeps the present text instead.
void mdDimension::UpdateText() {
    if (m_fixedText)
        return;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.0lf", m_points[7].DistanceTo(m_points[9]));
    std::string digits = buf, out;
    std::size_t start = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    std::size_t end = start;
    // Finds the run of digits; whatever follows it is appended unchanged, so a result such as
    // "inf" passes through without commas.
    while (end < digits.size() && digits[end] >= '0' && digits[end] <= '9')
        ++end;
    out = digits.substr(0, start);
    for (std::size_t i = start; i < end; ++i) {
        out += digits[i];
        // Counts the digits still to come. For 12346 a comma follows the 2, where three are left,
        // giving 12,346; the test for more than 0 prevents a trailing comma.
        const std::size_t left = end - i - 1;
        if (left > 0 && left % 3 == 0)
            out += ',';
    }
    out += digits.substr(end);
    m_text = out;
}

// Computes the upright box around the rotated text, and its unrotated width and height if size is
// given. The text is centred on point 11 along its direction and rises from there by its height.
void mdDimension::CalcTextBox(mdRect& box, mdPoint* size) const {
    QFont font;
    // Measures at a fixed height of 72 and scales the result to m_textHeight, so the size is in
    // world units and independent of any viewport.
    MakeFont(font, 72, 0);
    const QSizeF px = detail::MeasureText(font, QString::fromUtf8(m_text));
    const double w = px.width() * m_textHeight / 72.0, h = px.height() * m_textHeight / 72.0;
    if (size)
        *size = {w, h};
    const double th = m_textAngle * kPi / 180.0;
    const double s = std::sin(th), c = std::cos(th);
    const mdPoint& a = m_points[11];
    // At angle 0, with the anchor at (50,20.5), width 20 and height 5, the box spans x 40 to 60
    // and y 20.5 to 25.5. At 90 degrees the height goes to the left of the anchor and the width
    // spreads along y. The absolute values keep left below right for other angles.
    box.left = std::min(a.x, a.x - s * h) - std::fabs(c) * w / 2;
    box.right = std::max(a.x, a.x - s * h) + std::fabs(c) * w / 2;
    box.bottom = std::min(a.y, a.y + c * h) - std::fabs(s) * w / 2;
    box.top = std::max(a.y, a.y + c * h) + std::fabs(s) * w / 2;
}

// Each flag decides whether the value after it is taken. Unlike ApplyChanges, this does not call
// Recalculate.
void mdDimension::SetStyle(int set1, std::uint8_t lineStyle, int set2, std::uint8_t lineWidth,
                           int set3, std::uint32_t lineColor, int set4, std::uint8_t textStyle,
                           int set5, std::uint32_t textColor) {
    if (set1)
        m_lineStyle = lineStyle;
    if (set2)
        m_lineWidth = lineWidth;
    if (set3)
        m_lineColor = lineColor;
    if (set4)
        m_textStyle = textStyle;
    if (set5)
        m_textColor = textColor;
}

void mdDimension::ApplyChanges(const mdDimensionChanges& c) {
    if (c.setLineStyle)
        m_lineStyle = c.lineStyle;
    if (c.setLineWidth)
        m_lineWidth = c.lineWidth;
    if (c.setLineColor)
        m_lineColor = c.lineColor;
    if (c.setTextStyle) {
        // Bit 1 is italic, 2 bold and 4 underline; other bits survive. Style 5 with bold and
        // underline set and italic cleared becomes 6.
        std::uint8_t s = m_textStyle;
        s = c.bold ? (s | 2) : (s & ~2);
        s = c.italic ? (s | 1) : (s & ~1);
        s = c.underline ? (s | 4) : (s & ~4);
        m_textStyle = s;
    }
    if (c.setTextColor)
        m_textColor = c.textColor;
    if (c.setFontName)
        m_fontName = c.fontName;
    if (c.setText)
        m_text = c.text;
    // Copied without a set flag, so the caller has to fill it in for every change. If it is 0, the
    // Recalculate below replaces a text assigned just above with the measured length.
    m_fixedText = c.fixedText;
    if (c.setTextHeight)
        m_textHeight = c.textHeight;
    if (c.setOvershoot)
        m_extensionOvershoot = c.extensionOvershoot;
    if (c.setGap)
        m_extensionGap = c.extensionGap;
    if (c.setOffset)
        m_textOffset = c.textOffset;
    Recalculate();
}

// The order is shared with HitTestHandle and SetDefiningPoint, which use the position in this
// array as the handle index.
void mdDimension::GetHandlePoints(mdPoint out[4]) const {
    out[0] = m_points[0];
    out[1] = m_points[1];
    out[2] = m_points[7];
    out[3] = m_points[9];
}

// Straight distance between the measured points, which can differ from the text: for (0,0) and
// (30,40) this is 50, while a horizontal dimension shows 30.
double mdDimension::GetPointDistance() const {
    return std::hypot(std::fabs(m_points[1].x - m_points[0].x),
                      std::fabs(m_points[1].y - m_points[0].y));
}

bool mdDimension::MakeLinePen(QPen& pen, bool faded) const {
    // A pen of the system's kind: dashes and dots only one unit wide; style 5 draws nothing,
    // and every other style (inside-frame among them) draws solid.
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    Qt::PenStyle style = Qt::SolidLine;
    if (m_lineStyle == 5)
        style = Qt::NoPen;
    else if (m_lineStyle < 5 && m_lineWidth <= 1)
        style = styles[m_lineStyle];
    pen = QPen(ColorFromRef(faded ? FadeColor(m_lineColor) : m_lineColor), m_lineWidth, style);
    return true;
}

bool mdDimension::MakeDottedPen(QPen& pen) const {
    // Width 0 makes a cosmetic pen in Qt, one pixel wide at any scale.
    pen = QPen(ColorFromRef(m_lineColor), 0, Qt::DotLine);
    return true;
}

// Ignores the angle argument; Draw passes the rotation to TextOutAt instead.
bool mdDimension::MakeFont(QFont& font, double height, double) const {
    font = detail::MakeModelFont(m_fontName, height, m_textStyle);
    return true;
}

// Hands back the result of SetTextColor, which Draw uses to restore the colour afterwards.
std::uint32_t mdDimension::ApplyTextColor(QPainter* dc, bool faded) const {
    return detail::SetTextColor(dc, faded ? FadeColor(m_textColor) : m_textColor);
}

// Transforms each point before extending the box, so a rotation gives a box around the rotated
// points rather than a rotated box.
mdRect& mdDimension::CalcBoundRect(mdRect& out, const mdTransform2D* xform) const {
    out.SetEmptyForUnion();
    for (const mdPoint& p : m_points)
        out.ExtendToPoint(xform ? p.GetTransformed(*xform) : p);
    return out;
}

void mdDimension::DrawLines(const mdViewport& vp, QPainter* dc, const mdPoint* pts) const {
    QPoint d[kPointCount];
    vp.WorldToDevicePoints(dc, pts, d, kPointCount);
    dc->drawLine(d[3], d[4]);
    dc->drawLine(d[5], d[6]);
    dc->drawLine(d[7], d[9]);
}

// With a transform only the three lines are drawn: no end marks, text or handles. Without one, all
// parts are drawn, the handles subject to dragImage and CreateHandleBrush. Pen, brush and text
// colour are put back for the next user of the painter.
void mdDimension::Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
                       const mdTransform2D* xform, std::int32_t) {
    if (!dc)
        return;
    const QPen oldPen = dc->pen();
    QPen pen;
    MakeLinePen(pen, faded);
    if (xform) {
        mdPoint mapped[kPointCount];
        for (int i = 0; i < kPointCount; ++i)
            mapped[i] = m_points[i].GetTransformed(*xform);
        dc->setPen(pen);
        DrawLines(vp, dc, mapped);
        dc->setPen(oldPen);
        return;
    }
    QPoint d[kPointCount];
    vp.WorldToDevicePoints(dc, m_points, d, kPointCount);
    dc->setPen(pen);
    DrawLines(vp, dc, m_points);
    for (const QPoint& e : {d[7], d[9]}) {
        // The first corner is repeated because drawPolyline does not close the shape.
        const QPoint diamond[5] = {{e.x() - 2, e.y()},
                                   {e.x(), e.y() - 2},
                                   {e.x() + 2, e.y()},
                                   {e.x(), e.y() + 2},
                                   {e.x() - 2, e.y()}};
        dc->drawPolyline(diamond, 5);
    }
    dc->setPen(oldPen);

    // Dividing by the viewport scale turns world height into device units, so height 250 at scale
    // 50 gives 5. The limits keep the font between 1 and 16384.
    double h = m_textHeight / vp.m_scale;
    h = h >= 16384 ? 16384 : (h < 1 ? 1 : h);
    QFont font;
    MakeFont(font, h, m_textAngle);
    const std::uint32_t oldColor = ApplyTextColor(dc, faded);
    detail::TextOutAt(dc, d[11], font, m_textAngle, QString::fromUtf8(m_text),
                      detail::kTaBottom | detail::kTaCenter);
    detail::SetTextColor(dc, oldColor);

    QBrush handleBrush;
    if (!dragImage && CreateHandleBrush(handleBrush)) {
        const QBrush oldBrush = dc->brush();
        dc->setPen(QPen(Qt::black, 0));
        dc->setBrush(handleBrush);
        for (int i : {0, 1, 7, 9})
            DrawSquareHandle(dc, d[i]);
        dc->setBrush(oldBrush);
        dc->setPen(oldPen);
    }
}

void mdDimension::DrawTransformed(const mdViewport& vp, QPainter* dc, const mdTransform2D* xform) {
    Draw(vp, dc, false, true, xform, -1);
}

// Takes in the text, which the rectangle set by Recalculate leaves out.
void mdDimension::GetBoundRect(mdRect& out) const {
    mdRect lines, text;
    CalcBoundRect(lines, nullptr);
    CalcTextBox(text, nullptr);
    out.UnionRect(lines, text);
}

// Tests in device coordinates, so handles keep their size on screen at any zoom. The first match
// wins where handles overlap, and index is left untouched on a miss.
mdPrimitive* mdDimension::HitTestHandle(const mdViewport& vp, QPainter*, const QPoint& p,
                                        int& index) {
    if (!IsSelected())
        return nullptr;
    mdPoint handles[4];
    GetHandlePoints(handles);
    for (int i = 0; i < 4; ++i) {
        if (MakeHandleRect(vp.WorldToDevice(handles[i])).contains(p)) {
            index = i;
            return this;
        }
    }
    return nullptr;
}

// Rejects by bounds first, then tests the three visible lines. The text does not count as a hit.
bool mdDimension::IntersectsRect(const mdRect& r) const {
    if (!m_bounds.Overlaps(r))
        return false;
    return r.IntersectsSegment(m_points[3], m_points[4]) ||
           r.IntersectsSegment(m_points[5], m_points[6]) ||
           r.IntersectsSegment(m_points[7], m_points[9]);
}

bool mdDimension::HitTest(const mdPoint& p, double tolerance) const {
    if (!mdPrimitive::HitTest(p, tolerance))
        return false;
    // Treats the pick as a square reaching tolerance to each side of the point.
    return IntersectsRect(
        mdRect(p.x - tolerance, p.y - tolerance, p.x + tolerance, p.y + tolerance));
}

// Handles 2 and 3, the ends of the dimension line, both set the placement point, since dragging
// either one only shifts the line. Other indices are ignored. The derived points are stale until
// the caller runs Recalculate.
void mdDimension::SetDefiningPoint(int index, const mdPoint& p) {
    if (index == 0)
        m_points[0] = p;
    else if (index == 1)
        m_points[1] = p;
    else if (index == 2 || index == 3)
        m_points[2] = p;
}

void mdDimension::DrawHandleDrag(const mdViewport& vp, QPainter* dc, int index, const mdPoint& p) {
    if (!dc)
        return;
    // Lays out a copy, so the dimension itself stays unchanged during the drag.
    mdDimension copy(*this);
    copy.SetDefiningPoint(index, p);
    copy.Recalculate();
    QPen pen;
    MakeLinePen(pen, false);
    const QPen oldPen = dc->pen();
    const QPainter::CompositionMode oldMode = dc->compositionMode();
    dc->setPen(pen);
    // With this raster operation a second identical call restores the pixels, so the caller can
    // erase the preview by drawing it again.
    dc->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    DrawLines(vp, dc, copy.m_points);
    dc->setCompositionMode(oldMode);
    dc->setPen(oldPen);
}

void mdDimension::SetVertex(int index, const mdPoint& p) {
    SetDefiningPoint(index, p);
    Recalculate();
}

// This and the transforms below pass OnDefiningPoints an edit for a single point; the lambda
// touches nothing but the point it is given.
void mdDimension::MoveBy(const mdPoint& from, const mdPoint& to) {
    OnDefiningPoints([&](mdPoint& v) { v.MoveBy(from, to); });
}
void mdDimension::Offset(double dx, double dy) {
    OnDefiningPoints([&](mdPoint& v) { v.Offset(dx, dy); });
}
void mdDimension::RotateBy(double c, double s, const mdPoint& centre) {
    OnDefiningPoints([&](mdPoint& v) { v.RotateBy(c, s, centre); });
}
void mdDimension::Rotate(double angle, const mdPoint& centre) {
    OnDefiningPoints([&](mdPoint& v) { v.Rotate(angle, centre); });
}
void mdDimension::Mirror(double a, double b, double c) {
    OnDefiningPoints([&](mdPoint& v) { v.Mirror(a, b, c); });
}
void mdDimension::Mirror(const mdPoint& p1, const mdPoint& p2) {
    OnDefiningPoints([&](mdPoint& v) { v.Mirror(p1, p2); });
}
void mdDimension::MirrorPoint(const mdPoint& c) {
    OnDefiningPoints([&](mdPoint& v) { v.MirrorPoint(c); });
}
void mdDimension::MirrorX(double x0) {
    OnDefiningPoints([&](mdPoint& v) { v.MirrorX(x0); });
}
void mdDimension::MirrorY(double y0) {
    OnDefiningPoints([&](mdPoint& v) { v.MirrorY(y0); });
}
void mdDimension::Scale(double fx, double fy, const mdPoint& c) {
    OnDefiningPoints([&](mdPoint& v) { v.Scale(fx, fy, c); });
}
void mdDimension::Transform(const mdTransform2D& t) {
    OnDefiningPoints([&](mdPoint& v) { v.Transform(t); });
}
mdPrimitive& mdDimension::operator+=(const mdPoint& d) {
    OnDefiningPoints([&](mdPoint& v) { v += d; });
    return *this;
}
mdPrimitive& mdDimension::operator-=(const mdPoint& d) {
    OnDefiningPoints([&](mdPoint& v) { v -= d; });
    return *this;
}
mdPrimitive& mdDimension::operator*=(double f) {
    OnDefiningPoints([&](mdPoint& v) { v *= f; });
    return *this;
}
mdPrimitive& mdDimension::operator/=(double f) {
    OnDefiningPoints([&](mdPoint& v) { v /= f; });
    return *this;
}

int mdDimension::CollectSegmentSnaps(mdSnapCandidates& table, const mdRect& r) {
    // The side segments run from the measured points all the way to the dimension line, across the
    // gap left in the drawn extension lines.
    const int segs[3][2] = {{7, 9}, {0, 7}, {1, 9}};
    int result = kSnapNone;
    for (int i = 0; i < 3; ++i) {
        const mdPoint &a = m_points[segs[i][0]], &b = m_points[segs[i][1]];
        if (!r.IntersectsSegment(a, b))
            continue;
        // A refused entry ends the search with kSnapFull; segments added before it stay in the
        // table.
        if (!table.AddSegment(this, a, b, i, 1))
            return kSnapFull;
        result = kSnapAdded;
    }
    return result;
}

int mdDimension::CollectPointSnaps(mdSnapCandidates& table, const mdRect& r) {
    int result = kSnapNone;
    for (int i : {0, 1, 7, 9}) {
        if (!r.PtInRect(m_points[i]))
            continue;
        if (!table.AddPoint(this, m_points[i], 1))
            return kSnapFull;
        result = kSnapAdded;
    }
    return result;
}

// Writes the dimension as separate entities: three line segments, a text and a point at each end
// of the dimension line.
void mdDimension::ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform) const {
    if (!file)
        return;
    for (const auto& [a, b] : {std::pair{3, 4}, std::pair{5, 6}, std::pair{7, 9}}) {
        // The segments and the text get untransformed coordinates because their own ExportDxf
        // applies xform. The end points further down are built directly and have to be transformed
        // here.
        mdPolyline segment(0, 0, m_lineColor, {m_points[a], m_points[b]}, m_layer, 0);
        segment.ExportDxf(file, xform);
    }
    mdString text(m_textHeight, m_textAngle, m_textStyle, 33, m_textColor, m_points[11], m_text,
                  m_fontName, m_layer, 0);
    text.ExportDxf(file, xform);
    std::string layer;
    GetLayerDisplayName(m_layer, layer);
    for (int i : {7, 9}) {
        const mdPoint p = xform ? m_points[i].GetTransformed(*xform) : m_points[i];
        auto point = std::make_unique<dxf::CDxfPoint>();
        point->SetLayer(layer);
        point->SetColor(dxf::ColorRefToAci(m_lineColor));
        point->SetPosition(dxf::CVector(p.x, p.y, 0, 1.0));
        // The entity list takes over ownership of the point.
        file->GetEntities().items().push_back(std::move(point));
    }
}

} // namespace polyplug
