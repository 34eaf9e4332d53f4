/*
 * Implements the text primitive: measuring, drawing, hit tests, resizing, moving, mirroring, DXF
 * export and storage. A text is held as a position, an angle in degrees, a height and an alignment
 * code that says which point of its box lies on the position. BoxOrigin and ToWorld turn these
 * into corners, on which drawing, handles, snaps and export build. m_width and the bounding box
 * are derived from the font, so edits that change the text's size end in Remeasure, while pure
 * moves and turns end in AfterMove.
 */
#include "polyplug/text.h"

#include "archive_util.h"
#include "extended_data.h"
#include "polyplug/app.h"
#include "polyplug/line_style.h"
#include "polyplug/utilities.h"
#include "polyplug/viewport.h"
#include "text_out.h"

#include <classlib/archive.h>
#include <dxf/colors.h>
#include <dxf/dxf_file.h>
#include <dxf/text.h>
#include <tlos/acp.h>

#include <QPainter>

#include "tlos/angles.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace polyplug {

using classlib::CArchive;

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kMaxFont = 16384.0;

// Keeps a pixel height between 1 and 16384, so extreme zoom levels still give a usable font size.
double ClampFont(double f) {
    return f >= kMaxFont ? kMaxFont : (f < 1 ? 1 : f);
}

// The local parts of an affine mapping: its turn in degrees and how it stretches y.
void MappingParts(const mdTransform2D& t, double& turn, double& yScale) {
    const mdPoint o = mdPoint(0, 0).GetTransformed(t);
    const mdPoint u = mdPoint(1, 0).GetTransformed(t) - o;
    const mdPoint v = mdPoint(0, 1).GetTransformed(t) - o;
    turn = std::atan2(u.y, u.x) * 180.0 / kPi;
    yScale = std::hypot(v.x, v.y);
}
} // namespace

const classlib::CRuntimeClass mdString::runtimeClass = classlib::CRuntimeClass::Make<mdString>(
    "mdString", classlib::VERSIONABLE_SCHEMA | 1, &mdPrimitive::runtimeClass);

mdString::mdString(double height, double angle, std::uint8_t style, std::uint8_t alignment,
                   std::uint32_t color, std::string fontName, int layer, int group)
    : mdPrimitive(layer, group), m_height(height), m_angle(angle), m_style(style),
      m_alignment(alignment), m_color(color), m_fontName(std::move(fontName)) {
    // Measuring comes last, once the font, height, style and alignment it depends on are set.
    mdRect r;
    mdPoint size;
    CalcTextBox(&r, &size);
    m_width = size.x;
    m_bounds = r;
}

mdString::mdString(double height, double angle, std::uint8_t style, std::uint8_t alignment,
                   std::uint32_t color, const mdPoint& position, std::string text,
                   std::string fontName, int layer, int group)
    : mdPrimitive(layer, group), m_height(height), m_angle(angle), m_style(style),
      m_alignment(alignment), m_color(color), m_position(position), m_fontName(std::move(fontName)),
      m_text(std::move(text)) {
    mdRect r;
    mdPoint size;
    CalcTextBox(&r, &size);
    m_width = size.x;
    m_bounds = r;
}

void mdString::Serialize(CArchive& ar) {
    // The record has not changed since schema 1: a text of any schema reads the same fields.
    mdPrimitive::Serialize(ar);
    // m_width is stored and read back as it is, not measured again. The extraction order must
    // match the insertion order, and the member types fix the field sizes.
    if (ar.IsStoring()) {
        ar << m_width << m_height << m_angle << m_style << m_alignment << m_color << m_position.x
           << m_position.y << m_fontName << m_text;
    } else {
        ar >> m_width >> m_height >> m_angle >> m_style >> m_alignment >> m_color >> m_position.x >>
            m_position.y >> m_fontName >> m_text;
    }
}

// The angle parameter is unused: the font is built upright, and drawing hands the angle to
// TextOutAt instead.
bool mdString::MakeFont(QFont& font, double cellHeight, double) const {
    font = detail::MakeModelFont(m_fontName, cellHeight, m_style);
    return true;
}

// Finds the top left corner of the box relative to the position, with y pointing up. Bits 0 and 1
// hold the horizontal code (left, centre, right), bits 4 and 5 the vertical one (top, middle,
// bottom). Code 0x12 with a width of 300 and a height of 100 means right and middle, so x0 is
// -300, y0 is 50 and the box reaches down to -50. m_width has to be current.
void mdString::BoxOrigin(double boxHeight, double& x0, double& y0) const {
    // Code 3 (never produced by the program) is taken as centre, respectively middle.
    switch (m_alignment & 0x03) {
    case 0:
        x0 = 0;
        break;
    case 2:
        x0 = -m_width;
        break;
    default:
        x0 = -m_width / 2;
        break;
    }
    switch ((m_alignment >> 4) & 0x03) {
    case 0:
        y0 = 0;
        break;
    case 2:
        y0 = boxHeight;
        break;
    default:
        y0 = boxHeight / 2;
        break;
    }
}

// Turns a point of the unrotated text frame by m_angle and shifts it to the position.
mdPoint mdString::ToWorld(double lx, double ly) const {
    const double a = m_angle * kPi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return {m_position.x + lx * c - ly * s, m_position.y + lx * s + ly * c};
}

// Measures with a font 72 high and scales the result, so the size does not depend on the zoom of
// any view. At a height of 250, a measured width of 144 becomes 144 * 250 / 72 = 500.
void mdString::CalcTextBox(mdRect* bounds, mdPoint* size) const {
    QFont font;
    MakeFont(font, 72, 0);
    const QSizeF px = detail::MeasureText(font, QString::fromUtf8(m_text));
    const double w = px.width() * m_height / 72.0;
    const double hm = px.height() * m_height / 72.0;
    if (size)
        *size = {w, hm};
    if (bounds) {
        // BoxOrigin reads m_width, which may be out of date here, so a copy receives the fresh
        // width and this object stays untouched.
        mdString measured(*this);
        measured.m_width = w;
        double x0, y0;
        measured.BoxOrigin(hm, x0, y0);
        bounds->SetEmptyForUnion();
        for (const auto& [lx, ly] : {std::pair{x0, y0}, std::pair{x0, y0 - hm},
                                     std::pair{x0 + w, y0 - hm}, std::pair{x0 + w, y0}})
            bounds->ExtendToPoint(measured.ToWorld(lx, ly));
    }
}

// Corners run top left, bottom left, bottom right, top right. They use the freshly measured width
// and height, whereas GetReferencePoints relies on the stored m_width and takes m_height as the
// box height.
void mdString::CalcTextRect(mdPoint corners[4]) const {
    mdPoint size;
    CalcTextBox(nullptr, &size);
    mdString measured(*this);
    measured.m_width = size.x;
    const double hm = size.y;
    double x0, y0;
    measured.BoxOrigin(hm, x0, y0);
    corners[0] = measured.ToWorld(x0, y0);
    corners[1] = measured.ToWorld(x0, y0 - hm);
    corners[2] = measured.ToWorld(x0 + size.x, y0 - hm);
    corners[3] = measured.ToWorld(x0 + size.x, y0);
}

// Points 0 to 3 are the corners in the order top left, bottom left, bottom right, top right; 4 to
// 7 are the middles of the left, bottom, right and top edges, and 8 is the centre. The index
// tables of the anchor methods depend on this numbering.
void mdString::GetReferencePoints(mdPoint out[9]) const {
    double x0, y0;
    BoxOrigin(m_height, x0, y0);
    out[0] = ToWorld(x0, y0);
    out[1] = ToWorld(x0, y0 - m_height);
    out[2] = ToWorld(x0 + m_width, y0 - m_height);
    out[3] = ToWorld(x0 + m_width, y0);
    auto mid = [](const mdPoint& a, const mdPoint& b) {
        return mdPoint{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    out[4] = mid(out[0], out[1]);
    out[5] = mid(out[1], out[2]);
    out[6] = mid(out[2], out[3]);
    out[7] = mid(out[3], out[0]);
    out[8] = mid(out[0], out[2]);
}

int mdString::GetAnchorIndex() const {
    // Rows are top, middle, bottom and columns left, centre, right. Alignment 0x21 has vertical
    // code 2 and horizontal code 1 and picks 5, the middle of the bottom edge. Code 3 counts as 1,
    // as in BoxOrigin.
    static const int table[3][3] = {{0, 7, 3}, {4, 8, 6}, {1, 5, 2}};
    const int h = m_alignment & 0x03;
    const int v = (m_alignment >> 4) & 0x03;
    return table[v == 3 ? 1 : v][h == 3 ? 1 : h];
}

mdPoint mdString::GetAnchorAfterTurn() const {
    // Exchanges left and right: 0 with 3, 1 with 2 and 4 with 6, while points on the vertical
    // centre line stay. MirrorWith uses it when the mirrored text is turned by a further 180
    // degrees.
    static const int table[9] = {3, 2, 1, 0, 6, 5, 4, 7, 8};
    mdPoint pts[9];
    GetReferencePoints(pts);
    return pts[table[GetAnchorIndex()]];
}

mdPoint mdString::GetAnchorAfterMirror() const {
    // Exchanges top and bottom: 0 with 1, 2 with 3 and 5 with 7. It serves the mirrored text that
    // keeps its reflected angle.
    static const int table[9] = {1, 0, 3, 2, 4, 7, 6, 5, 8};
    mdPoint pts[9];
    GetReferencePoints(pts);
    return pts[table[GetAnchorIndex()]];
}

// Brings width and bounding box back in line after a change of height, font, style or text.
void mdString::Remeasure() {
    mdRect r;
    mdPoint size;
    CalcTextBox(&r, &size);
    m_width = size.x;
    SetBoundRect(r);
}

void mdString::SetTextHeight(double h) {
    m_height = h;
    Remeasure();
}

void mdString::SetTextAttributes(int setStyle, std::uint8_t style, int setAlignment,
                                 std::uint8_t alignment, int setColor, std::uint32_t color) {
    if (setStyle)
        m_style = style;
    if (setAlignment)
        m_alignment = alignment;
    if (setColor)
        m_color = color;
}

void mdString::ApplyChanges(const mdStringChanges& c) {
    if (c.setAngle)
        m_angle = c.angle;
    if (c.setStyle) {
        // Bits are set or cleared one at a time, so any style bits other than 1, 2 and 4 survive.
        std::uint8_t s = m_style;
        s = c.bold ? (s | 2) : (s & ~2);
        s = c.italic ? (s | 1) : (s & ~1);
        s = c.underline ? (s | 4) : (s & ~4);
        m_style = s;
    }
    if (c.setColor)
        m_color = c.color;
    if (c.setFont)
        m_fontName = c.fontName;
    // The two halves of the alignment change independently. With 0x11 stored and 0x22 requested, a
    // vertical change alone gives 0x21.
    if (c.setVertical)
        m_alignment = static_cast<std::uint8_t>((m_alignment & ~0x30) | (c.alignment & 0x30));
    if (c.setHorizontal)
        m_alignment = static_cast<std::uint8_t>((m_alignment & ~0x03) | (c.alignment & 0x03));
    if (c.setText)
        m_text = c.text;
    if (c.setHeight)
        m_height = c.height;
    // One measurement at the end covers the whole set of changes, since several of them affect the
    // size.
    Remeasure();
}

// Passes back the result of SetTextColor, which Draw keeps in order to restore the colour
// afterwards.
std::uint32_t mdString::SelectTextColor(QPainter* dc, bool faded) const {
    return detail::SetTextColor(dc, faded ? FadeColor(m_color) : m_color);
}

// Without a mapping the text is measured afresh. With one, the four corners are mapped singly,
// because a turn in xform can change which of them is outermost.
mdRect& mdString::CalcBoundRect(mdRect& out, const mdTransform2D* xform) const {
    if (!xform) {
        CalcTextBox(&out, nullptr);
        return out;
    }
    mdPoint pts[9];
    GetReferencePoints(pts);
    out.SetEmptyForUnion();
    for (int i = 0; i < 4; ++i)
        out.ExtendToPoint(pts[i].GetTransformed(*xform));
    return out;
}

void mdString::Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
                    const mdTransform2D* xform, std::int32_t) {
    if (!dc)
        return;
    // A drag image is just the mapped outline, and without a mapping nothing is drawn.
    if (dragImage) {
        if (!xform)
            return;
        mdPoint corners[4];
        CalcTextRect(corners);
        QPoint d[5];
        for (int i = 0; i < 4; ++i)
            d[i] = vp.WorldToDevice(corners[i].GetTransformed(*xform));
        d[4] = d[0];
        const QPen oldPen = dc->pen();
        dc->setPen(QPen(ColorFromRef(faded ? FadeColor(m_color) : m_color), 0));
        dc->drawPolyline(d, 5);
        dc->setPen(oldPen);
        return;
    }
    mdPoint pts[9];
    GetReferencePoints(pts);
    // Dividing by the view scale gives the height in pixels: 250 at a scale of 10 is 25.
    double f = m_height / vp.m_scale;
    double angle = m_angle;
    // The text is output from its top left corner. GetReferencePoints has already worked the
    // alignment in, which is why TextOutAt gets the fixed left and top flags.
    mdPoint at = pts[0];
    if (xform) {
        double turn, yScale;
        MappingParts(*xform, turn, yScale);
        f = yScale * m_height / vp.m_scale;
        angle += turn;
        at = pts[0].GetTransformed(*xform);
    }
    QFont font;
    MakeFont(font, ClampFont(f), angle);
    const std::uint32_t oldColor = SelectTextColor(dc, faded);
    detail::TextOutAt(dc, vp.WorldToDevice(at), font, angle, QString::fromUtf8(m_text),
                      detail::kTaLeft | detail::kTaTop);
    detail::SetTextColor(dc, oldColor);
    QBrush handleBrush;
    // Handles belong to the text at its real place, so a mapped drawing has none.
    if (!xform && CreateHandleBrush(handleBrush)) {
        const QBrush oldBrush = dc->brush();
        dc->setPen(QPen(Qt::black, 0));
        dc->setBrush(handleBrush);
        for (int i = 0; i < 4; ++i)
            DrawSquareHandle(dc, vp.WorldToDevice(pts[i]));
        dc->setBrush(oldBrush);
    }
}

void mdString::DrawTransformed(const mdViewport& vp, QPainter* dc, const mdTransform2D* xform) {
    if (!dc)
        return;
    mdPoint corners[4];
    CalcTextRect(corners);
    QPoint d[5];
    for (int i = 0; i < 4; ++i)
        d[i] = vp.WorldToDevice(xform ? corners[i].GetTransformed(*xform) : corners[i]);
    d[4] = d[0];
    const QPen oldPen = dc->pen();
    const QPainter::CompositionMode oldMode = dc->compositionMode();
    dc->setPen(QPen(ColorFromRef(m_color), 0));
    // In this mode, drawing the same outline a second time restores the pixels beneath, so a
    // caller can erase it by repeating the call with the same mapping.
    dc->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    dc->drawPolyline(d, 5);
    dc->setCompositionMode(oldMode);
    dc->setPen(oldPen);
}

// index is set only on a hit. Where handles overlap, the one with the lowest number wins.
mdPrimitive* mdString::HitTestHandle(const mdViewport& vp, QPainter*, const QPoint& p, int& index) {
    if (!IsSelected())
        return nullptr;
    mdPoint pts[9];
    GetReferencePoints(pts);
    for (int i = 0; i < 4; ++i) {
        if (MakeHandleRect(vp.WorldToDevice(pts[i])).contains(p)) {
            index = i;
            return this;
        }
    }
    return nullptr;
}

bool mdString::HitTest(const mdPoint& p, double) const {
    // Turning the pointer back by the text's angle makes the test a plain comparison with an
    // upright box, edges included. The second parameter, which has no name, is not used.
    const double a = -m_angle * kPi / 180.0;
    const double dx = p.x - m_position.x, dy = p.y - m_position.y;
    const double u = dx * std::cos(a) - dy * std::sin(a);
    const double v = dx * std::sin(a) + dy * std::cos(a);
    double x0, y0;
    BoxOrigin(m_height, x0, y0);
    return u >= x0 && u <= x0 + m_width && v >= y0 - m_height && v <= y0;
}

// Works out a proportional resize by a corner handle. The opposite corner stays fixed, and k is
// the larger of the two ratios between pointer distance and box size. With a box of 200 by 100 and
// the pointer 100 and 80 away, k is max(0.5, 0.8) = 0.8. sx and sy tell on which side of the fixed
// corner the box lies.
void mdString::ResizeFactors(int index, const mdPoint& p, mdPoint& fixed, double& k, double& sx,
                             double& sy) const {
    // The lower bound keeps the divisions for k defined for an empty or flat text.
    const double w = m_width < 0.0001 ? 0.0001 : m_width;
    const double h = m_height < 0.0001 ? 0.0001 : m_height;
    mdPoint pts[9];
    GetReferencePoints(pts);
    // Any index, even a negative one, is brought to 0 to 3 and moved two corners on: 0 gives 2,
    // and -1, which stands for 3, gives 1.
    fixed = pts[((index % 4) + 4 + 2) % 4];
    const double a = -m_angle * kPi / 180.0;
    const mdPoint n = p.GetRotated(a, fixed) - fixed;
    k = std::max(std::fabs(n.x) / w, std::fabs(n.y) / h);
    const int i = ((index % 4) + 4) % 4;
    const bool negativeX = i == 0 || i == 1;
    const bool positiveY = i == 0 || i == 3;
    // A pointer exactly level with the fixed corner on an axis counts as crossed over, since both
    // comparisons are strict.
    const bool onX = negativeX ? n.x < 0 : n.x > 0;
    const bool onY = positiveY ? n.y > 0 : n.y < 0;
    // The handle's side in the fixed corner's frame, flipped when the pointer crossed over.
    sx = (negativeX ? -1.0 : 1.0) * (onX ? 1.0 : -1.0);
    sy = (positiveY ? 1.0 : -1.0) * (onY ? 1.0 : -1.0);
}

void mdString::DrawHandleDrag(const mdViewport& vp, QPainter* dc, int index, const mdPoint& p) {
    if (!dc)
        return;
    mdPoint fixed;
    double k, sx, sy;
    ResizeFactors(index, p, fixed, k, sx, sy);
    // The same lower bounds as in ResizeFactors, so that k is applied to the sizes it was computed
    // from.
    const double w = m_width < 0.0001 ? 0.0001 : m_width;
    const double h = m_height < 0.0001 ? 0.0001 : m_height;
    const double dx = sx * w * k, dy = sy * h * k;
    const double a = m_angle * kPi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    auto at = [&](double lx, double ly) {
        return vp.WorldToDevice({fixed.x + lx * c - ly * s, fixed.y + lx * s + ly * c});
    };
    // The band starts and ends at the same point and passes through the fixed corner at (0, 0). It
    // is drawn with the pen already set on dc, and repeating it erases it.
    const QPoint band[5] = {at(0, dy), at(0, 0), at(dx, 0), at(dx, dy), at(0, dy)};
    const QPainter::CompositionMode oldMode = dc->compositionMode();
    dc->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    dc->drawPolyline(band, 5);
    dc->setCompositionMode(oldMode);
}

// Applies the resize that DrawHandleDrag previews. The factors have to be taken before position
// and height change, because they rest on the old box.
void mdString::SetVertex(int index, const mdPoint& p) {
    mdPoint fixed;
    double k, sx, sy;
    ResizeFactors(index, p, fixed, k, sx, sy);
    // The handle's side sign turned into "same side" (+k) or "crossed" (−k) per axis.
    const int i = ((index % 4) + 4) % 4;
    const double kx = sx * ((i == 0 || i == 1) ? -1.0 : 1.0) * k;
    const double ky = sy * ((i == 0 || i == 3) ? 1.0 : -1.0) * k;
    const double a = -m_angle * kPi / 180.0;
    // The position is turned into the text's own axes, scaled there and turned back, so the
    // scaling follows the text's edges at any angle.
    const mdPoint q = m_position.GetRotated(a, fixed) - fixed;
    const double b = m_angle * kPi / 180.0;
    const double lx = kx * q.x, ly = ky * q.y;
    m_position = {fixed.x + lx * std::cos(b) - ly * std::sin(b),
                  fixed.y + lx * std::sin(b) + ly * std::cos(b)};
    // The height takes k without a sign, so crossing the fixed corner does not make it negative. A
    // pointer right on that corner gives k = 0 and a height of 0.
    m_height *= k;
    Remeasure();
}

// Position or angle has changed but the size has not, so m_width stays and only the bounding box
// is renewed.
void mdString::AfterMove() {
    mdRect r;
    CalcBoundRect(r, nullptr);
    SetBoundRect(r);
}

void mdString::MoveBy(const mdPoint& from, const mdPoint& to) {
    m_position.MoveBy(from, to);
    AfterMove();
}

void mdString::Offset(double dx, double dy) {
    m_position.Offset(dx, dy);
    AfterMove();
}

void mdString::RotateBy(double c, double s, const mdPoint& centre) {
    m_position.RotateBy(c, s, centre);
    // c and s are the cosine and sine of the turn; atan2 recovers the angle, which is added in
    // degrees without being normalised.
    m_angle += std::atan2(s, c) * 180.0 / kPi;
    AfterMove();
}

void mdString::Rotate(double angle, const mdPoint& centre) {
    m_position.Rotate(angle, centre);
    // The parameter is in radians, m_angle in degrees: a turn of pi / 2 adds 90.
    m_angle += angle * 180.0 / kPi;
    AfterMove();
}

// Mirrors the place of the text but keeps its letters readable. t is the reflected angle; if it
// points beyond 90 degrees either way, the text is turned by 180 so that it does not stand on its
// head. A top left text 100 wide at x = 0, mirrored at x0 = 0, takes its top right corner, which
// lands at -100, as the new position and again covers -100 to 0 at angle 0.
template <class Reflect> void mdString::MirrorWith(double t, Reflect reflect) {
    mdPoint source;
    if (t < -90 || t > 90) {
        t += 180;
        if (t > 180)
            t = platform::WrapTo(t, 180, 360);
        source = GetAnchorAfterTurn();
    } else {
        source = GetAnchorAfterMirror();
    }
    // The source point was taken from the old position and angle, so both may be replaced only
    // now.
    reflect(source);
    m_position = source;
    m_angle = t;
    AfterMove();
}

void mdString::Mirror(double a, double b, double c) {
    // With a and b both zero there is no line to mirror at, and the text stays as it is.
    if (a == 0.0 && b == 0.0)
        return;
    MirrorWith(MirrorAngle(m_angle, a, b, c), [&](mdPoint& p) { p.Mirror(a, b, c); });
}

void mdString::Mirror(const mdPoint& p1, const mdPoint& p2) {
    // Two equal points are no line: the text stays as it is, like its points would.
    if (p1 == p2)
        return;
    MirrorWith(MirrorAngle(m_angle, p1, p2), [&](mdPoint& p) { p.Mirror(p1, p2); });
}

void mdString::MirrorX(double x0) {
    MirrorWith(detail::NormaliseAngle(180.0 - m_angle), [&](mdPoint& p) { p.MirrorX(x0); });
}

void mdString::MirrorY(double y0) {
    MirrorWith(detail::NormaliseAngle(-m_angle), [&](mdPoint& p) { p.MirrorY(y0); });
}

// A reflection through a point equals a half turn, so the anchor stays the same and the angle
// simply grows by 180.
void mdString::MirrorPoint(const mdPoint& c) {
    m_position.MirrorPoint(c);
    m_angle = detail::NormaliseAngle(m_angle + 180.0);
    AfterMove();
}

// Only fy affects the height. fx moves the position but does not stretch the letters, since the
// width follows from measuring at the new height.
void mdString::Scale(double fx, double fy, const mdPoint& c) {
    m_position.Scale(fx, fy, c);
    m_height *= fy;
    Remeasure();
}

// Scales the position alone; height and width stay, as they also do in Transform and in the
// operators *= and /=.
void mdString::Scale(double f, const mdPoint& c) {
    m_position.Scale(f, c);
    AfterMove();
}

void mdString::Transform(const mdTransform2D& t) {
    m_position.Transform(t);
    AfterMove();
}

mdPrimitive& mdString::operator+=(const mdPoint& v) {
    m_position += v;
    AfterMove();
    return *this;
}

mdPrimitive& mdString::operator-=(const mdPoint& v) {
    m_position -= v;
    AfterMove();
    return *this;
}

mdPrimitive& mdString::operator*=(double f) {
    m_position *= f;
    AfterMove();
    return *this;
}

mdPrimitive& mdString::operator/=(double f) {
    m_position /= f;
    AfterMove();
    return *this;
}

int mdString::CollectPointSnaps(mdSnapCandidates& table, const mdRect& r) {
    mdPoint corners[4];
    CalcTextRect(corners);
    mdRect n = r;
    // The rectangle is normalised in a copy, so corners given in any order work.
    n.Normalize();
    int result = kSnapNone;
    for (const mdPoint& c : corners) {
        if (!n.PtInRect(c))
            continue;
        // A full table ends the search at once; corners added before that remain in it.
        if (!table.AddPoint(this, c, 1))
            return kSnapFull;
        result = kSnapAdded;
    }
    return result;
}

void mdString::ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform) const {
    if (!file)
        return;
    mdString clone(*this);
    if (xform) {
        // Transform moves only the position, so turn and height are added by hand on the clone.
        // The new height starts from the original m_height, and setting it measures the clone
        // again before its corners are taken.
        clone.Transform(*xform);
        double turn, yScale;
        MappingParts(*xform, turn, yScale);
        clone.m_angle += turn;
        clone.SetTextHeight(yScale * m_height);
    }
    mdPoint pts[9];
    clone.GetReferencePoints(pts);
    auto text = std::make_unique<dxf::CDxfText>();
    std::string layer;
    GetLayerDisplayName(m_layer, layer);
    text->SetLayer(layer);
    text->SetColor(dxf::ColorRefToAci(m_color));
    text->SetInsertionPoint(dxf::CVector(pts[0].x, pts[0].y, 0, 1.0));
    text->SetAlignPoint(dxf::CVector(pts[0].x, pts[0].y, 0, 1.0));
    text->SetHeight(clone.m_height);
    text->SetRotation(clone.m_angle);
    // Horizontal 0 is left and vertical 3 is top in DXF, matching the top left corner used for
    // both points whatever the text's own alignment.
    text->SetHAlign(0);
    text->SetVAlign(3);
    text->SetText(clone.m_text);
    file->GetEntities().items().push_back(std::move(text));
}

// Appends the records for colour, font and height, then one with the top left corner and the text.
// Font name and text are encoded first, so the lengths written before them count encoded bytes,
// not those of the strings in memory.
void mdString::WriteExtendedData(std::string& file) const {
    const std::string face = acp::Encode(m_fontName);
    const std::string text = acp::Encode(m_text);
    std::string first, payload;
    detail::PutRgb(payload, m_color);
    detail::PutRecord(first, "PCOL", payload);
    // payload is reused for each record and has to be emptied, or the next record would repeat the
    // previous data.
    payload.clear();
    detail::PutU32(payload, static_cast<std::uint32_t>(face.size()));
    payload += face;
    detail::PutRecord(first, "FONT", payload);
    payload.clear();
    // Heights are written divided by 100, the same ratio the text dialog uses: 250 is stored as
    // 2.5.
    detail::PutDouble(payload, m_height / 100.0);
    detail::PutRecord(first, "CHGT", payload);
    file += first;

    mdPoint pts[9];
    GetReferencePoints(pts);
    payload.clear();
    detail::PutDouble(payload, pts[0].x);
    detail::PutDouble(payload, pts[0].y);
    payload.push_back('\0');
    detail::PutU32(payload, static_cast<std::uint32_t>(text.size()));
    payload += text;
    std::string second;
    detail::PutRecord(second, "CHAR", payload);
    file += second;
}

} // namespace polyplug
