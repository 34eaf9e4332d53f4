/*
 * Turns a centre, a radius and two angles in degrees into a chain of transformed points, from
 * which the extents, the painted chain and the polyline form of the binary record are taken. Under
 * a pure translation the binary record keeps the arc itself, and the DXF output writes the members
 * without the transform.
 */
#include "dxf/arc.h"

#include "archive_io.h"
#include "binary_out.h"
#include "entity_draw.h"
#include "group_writer.h"

#include <cmath>

namespace dxf {

using namespace detail;

const classlib::CRuntimeClass CDxfArc::runtimeClass = classlib::CRuntimeClass::Make<CDxfArc>(
    "CDxfArc", classlib::VERSIONABLE_SCHEMA | 1, &CDxfPrimitive::runtimeClass);

void CDxfArc::SerializeMembers(classlib::CArchive& ar) {
    CDxfPrimitive::SerializeMembers(ar);
    m_center.Serialize(ar);
    Io(ar, m_radius);
    Io(ar, m_startAngle);
    Io(ar, m_endAngle);
}

// Returns at least the two end points, so callers may read the first one unchecked. The flag
// decides whether equal angles mean an empty sweep or a full turn.
std::vector<CVector> CDxfArc::TransformedPoints(bool fullTurnOnEqual) const {
    double s = m_startAngle;
    double e = m_endAngle;
    // Bring s below e by whole turns. Done arithmetically: a loop never ends on huge angles.
    if (!std::isfinite(s) || !std::isfinite(e)) {
        s = e = std::isfinite(e) ? e : 0.0;
    } else if (s > e || (fullTurnOnEqual && s == e)) {
        // From 350 to 10 degrees r is 340, so s becomes -10 and the sweep is 20. From 370 to 0 r
        // is 10, and s becomes -350.
        const double r = std::fmod(s - e, 360.0);
        if (r == 0.0)
            s = fullTurnOnEqual ? e - 360.0 : e;
        else
            s = e + r - 360.0;
    }
    double w = e - s;
    if (w < 0)
        w = 0;
    if (w > 360)
        w = 360;
    // A sweep of 20 degrees gives 3 segments and so 4 points. Below 5.625 degrees n is 0, the loop
    // that divides by it does not run, and just the two ends remain. The limits on w keep n within
    // 0 to 64.
    const int n = static_cast<int>(std::trunc(w / 360.0 * 64.0));
    auto point = [&](double deg) {
        const double a = deg * 2.0 * CMath::kPi / 360.0;
        return m_transform.Apply(CVector(m_center.GetX() + m_radius * std::cos(a),
                                         m_center.GetY() + m_radius * std::sin(a), m_center.GetZ(),
                                         1.0));
    };
    std::vector<CVector> pts;
    pts.reserve(static_cast<std::size_t>(n) + 1);
    pts.push_back(point(s));
    for (int i = 1; i < n; ++i)
        pts.push_back(point(s + i * w / n));
    pts.push_back(point(e));
    return pts;
}

void CDxfArc::UpdateExtents() {
    const auto pts = TransformedPoints(false);
    CDoubleRect box(pts[0], pts[0]);
    for (std::size_t i = 1; i < pts.size(); ++i)
        box.Include(pts[i]);
    m_extents = box;
}

void CDxfArc::WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) {
    // A translation neither turns nor scales, so the angles can be written as they are and the two
    // corners stay the lower left and upper right of the circle's box.
    if (m_transform.IsPureTranslation()) {
        BinaryOut out(file);
        out.Tag("ARC");
        // Counts the bytes after this field: 5 zeros and 6 doubles make 53, which leaves 13 for
        // the common header.
        out.Int32(66);
        AppendCommonHeader(out, layers, colors);
        out.Repeat(0, 5);
        const CVector lo = m_transform.Apply(m_center.Minus(CVector(m_radius, m_radius, 0)));
        const CVector hi = m_transform.Apply(m_center.Plus(CVector(m_radius, m_radius, 0)));
        out.Double(lo.GetX());
        out.Double(lo.GetY());
        out.Double(hi.GetX());
        out.Double(hi.GetY());
        out.Double(m_startAngle);
        out.Double(m_endAngle);
        return;
    }
    WriteLinesRecord(file, layers, colors, TransformedPoints(true), false);
}

void CDxfArc::WriteDxf(OutputFile& file) {
    CDxfPrimitive::WriteDxf(file);
    WriteGroupPoint(file, 10, m_center);
    WriteGroupReal(file, 40, m_radius);
    WriteGroupReal(file, 50, m_startAngle);
    WriteGroupReal(file, 51, m_endAngle);
}

void CDxfArc::Draw(QPainter& dc) {
    EntityPen(dc, m_lineType, m_lineTypeScale, m_color).Chain(TransformedPoints(false));
}

std::unique_ptr<CDxfPrimitive> CDxfArc::Clone() const {
    return std::make_unique<CDxfArc>(*this);
}

} // namespace dxf
