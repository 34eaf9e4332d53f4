/*
 * Lays out a pair of texts as one or two lines around a nine-point frame, and stores, draws,
 * measures and exports them. Drawing, bounds and DXF output all take anchors, alignment codes and
 * strings from the same layout method, so a change there moves all three together. Text size is
 * kept in world units and becomes a device height only when drawing.
 */
#include "polyplug/attr_disp.h"

#include "archive_util.h"
#include "polyplug/text.h"
#include "polyplug/utilities.h"
#include "polyplug/viewport.h"
#include "text_out.h"

#include <classlib/archive.h>

#include <QPainter>

#include <cmath>
#include <numbers>

namespace polyplug {

using classlib::CArchive;

const classlib::CRuntimeClass mdAttrDisp::runtimeClass = classlib::CRuntimeClass::Make<mdAttrDisp>(
    "mdAttrDisp", classlib::VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);

void mdAttrDisp::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The literal 1 is a version field ahead of the data; loading reads it into a local and
        // drops it. Both branches must list the fields in the same order.
        ar << std::int32_t(1) << m_text << m_display1 << m_display2 << m_fontName << m_size
           << m_style << m_color << m_position << m_reserved << m_joinMode;
    } else {
        detail::CheckSchema(ar, 1, "mdAttrDisp");
        std::int32_t version;
        ar >> version >> m_text >> m_display1 >> m_display2 >> m_fontName >> m_size >> m_style >>
            m_color >> m_position >> m_reserved >> m_joinMode;
    }
}

void mdAttrDisp::ResetToDefault() {
    *this = mdAttrDisp();
    // Overrides the size a newly constructed object has, so a reset object and a
    // default-constructed one are set up separately.
    m_size = 315.0;
}

std::uint32_t mdAttrDisp::SelectTextColor(QPainter* dc, bool faded) const {
    return detail::SetTextColor(dc, faded ? FadeColor(m_color) : m_color);
}

bool mdAttrDisp::MakeFont(QFont& font, double height, double) const {
    font = detail::MakeModelFont(m_fontName, height, m_style);
    return true;
}

// Fills out[0], and out[1] when it returns 2. Two lines need join mode 0 and a non-empty second
// text; mode 1 joins "A" and "B" as "AB", mode 2 as "A(B)". Only points 0 and 8 of the frame are
// read.
int mdAttrDisp::Lines(Line out[2], double angle, const mdPoint frame[9], const std::string& t1,
                      const std::string& t2) const {
    const double s = m_size;
    const double th = angle * std::numbers::pi / 180.0;
    auto rot = [&](const mdPoint& base, double dx, double dy) {
        return mdPoint{base.x + dx * std::cos(th) - dy * std::sin(th),
                       base.y + dx * std::sin(th) + dy * std::cos(th)};
    };
    const bool two = m_joinMode == 0 && !t2.empty();
    std::string single = t1;
    if (!t2.empty()) {
        if (m_joinMode == 1)
            single = t1 + t2;
        else if (m_joinMode == 2)
            single = t1 + "(" + t2 + ")";
    }
    const mdPoint& centre = frame[8];
    const mdPoint& corner = frame[0];
    if (m_position == 0) {
        if (!two) {
            // Code 33 puts the text above its anchor, so lowering the anchor by half the size
            // centres a single line: size 300 anchors 150 below the centre.
            out[0] = {rot(centre, 0, -s / 2), 33, single};
            return 1;
        }
        // Both lines share the centre as anchor: code 33 sets the first above it and code 1 the
        // second below.
        out[0] = {centre, 33, t1};
        out[1] = {centre, 1, t2};
        return 2;
    }
    if (!two) {
        out[0] = {rot(corner, 20, -20), 0, single};
        return 1;
    }
    out[0] = {rot(corner, 20, -20), 0, t1};
    // The first line starts 20 below the corner and is one text size high, so s + 40 leaves a gap
    // of 20: at size 315 it ends at 335 and the second starts at 355.
    out[1] = {rot(corner, 20, -(s + 40)), 0, t2};
    return 2;
}

void mdAttrDisp::Draw(const mdViewport& vp, QPainter* dc, bool faded, double angle,
                      const mdPoint frame[9], const std::string& text1,
                      const std::string& text2) const {
    if (!dc)
        return;
    double h = m_size / vp.m_scale;
    // Keeps the device height within 1 to 16384 at extreme zoom levels.
    h = h >= 16384 ? 16384 : (h < 1 ? 1 : h);
    QFont font;
    MakeFont(font, h, angle);
    const std::uint32_t old = SelectTextColor(dc, faded);
    Line lines[2];
    const int n = Lines(lines, angle, frame, text1, text2);
    for (int i = 0; i < n; ++i) {
        int align = detail::kTaLeft | detail::kTaTop;
        if (lines[i].alignment == 33)
            align = detail::kTaBottom | detail::kTaCenter;
        else if (lines[i].alignment == 1)
            align = detail::kTaTop | detail::kTaCenter;
        detail::TextOutAt(dc, vp.WorldToDevice(lines[i].anchor), font, angle,
                          QString::fromUtf8(lines[i].text), align);
    }
    detail::SetTextColor(dc, old);
}

void mdAttrDisp::CalcTextBox(mdRect& out, const mdPoint& anchor, double angle, int alignment,
                             const std::string& text) const {
    QFont font;
    MakeFont(font, 72, 0);
    // Measures at a fixed height of 72 and scales to world units, so the box doesn't depend on the
    // zoom: 144 wide at 72 becomes 630 at size 315.
    const QSizeF px = detail::MeasureText(font, QString::fromUtf8(text));
    const double w = px.width() * m_size / 72.0, t = px.height() * m_size / 72.0;
    // The box's lower-left corner offset in the turned frame, from the anchor.
    double y0;
    // Bits 4 and 5 place the box vertically and bits 0 and 1 horizontally. Code 33 gives 2 and 1:
    // the box rises from the anchor and is centred across it.
    switch ((alignment >> 4) & 3) {
    case 0:
        y0 = -t;
        break;
    case 2:
        y0 = 0;
        break;
    default:
        y0 = -t / 2;
        break;
    }
    double x0;
    switch (alignment & 3) {
    case 0:
        x0 = 0;
        break;
    case 2:
        x0 = -w;
        break;
    default:
        x0 = -w / 2;
        break;
    }
    const double th = angle * std::numbers::pi / 180.0;
    const double c = std::cos(th), s = std::sin(th);
    // Turning all four corners about the anchor and taking their extent gives an upright box
    // around slanted text.
    out.SetEmptyForUnion();
    for (const auto& [lx, ly] : {std::pair{x0, y0}, std::pair{x0 + w, y0},
                                 std::pair{x0 + w, y0 + t}, std::pair{x0, y0 + t}})
        out.ExtendToPoint({anchor.x + lx * c - ly * s, anchor.y + lx * s + ly * c});
}

void mdAttrDisp::CalcBounds(mdRect& rect, double angle, const mdPoint frame[9],
                            const std::string& text1, const std::string& text2) const {
    Line lines[2];
    const int n = Lines(lines, angle, frame, text1, text2);
    for (int i = 0; i < n; ++i) {
        mdRect box;
        CalcTextBox(box, lines[i].anchor, angle, lines[i].alignment, lines[i].text);
        // The boxes are added to what the caller's rectangle already holds, so it must be
        // initialised beforehand.
        mdRect united;
        united.UnionRect(rect, box);
        rect = united;
    }
}

void mdAttrDisp::ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform, double angle,
                           const mdPoint frame[9], const std::string& text1,
                           const std::string& text2, int layer) const {
    Line lines[2];
    const int n = Lines(lines, angle, frame, text1, text2);
    // The limits are the ones drawing uses, but applied to the world size, since no viewport scale
    // takes part in an export.
    const double h = m_size >= 16384 ? 16384 : (m_size < 1 ? 1 : m_size);
    for (int i = 0; i < n; ++i) {
        mdString text(h, angle, 0, static_cast<std::uint8_t>(lines[i].alignment), m_color,
                      lines[i].anchor, lines[i].text, std::string(), layer, 0);
        text.ExportDxf(file, xform);
    }
}

} // namespace polyplug
