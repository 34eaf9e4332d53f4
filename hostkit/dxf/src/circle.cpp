/*
 * Replaces the circle by a ring of transformed points for the extents, the painted outline and the
 * polyline form of the binary record. Under a pure translation the binary record holds the
 * circle's box instead, and the DXF output writes centre and radius without the transform.
 */
#include "dxf/circle.h"

#include "archive_io.h"
#include "binary_out.h"
#include "entity_draw.h"
#include "group_writer.h"

#include <cmath>

namespace dxf {

using namespace detail;

const classlib::CRuntimeClass CDxfCircle::runtimeClass = classlib::CRuntimeClass::Make<CDxfCircle>(
    "CDxfCircle", classlib::VERSIONABLE_SCHEMA | 1, &CDxfPrimitive::runtimeClass);

void CDxfCircle::SerializeMembers(classlib::CArchive& ar) {
    CDxfPrimitive::SerializeMembers(ar);
    m_center.Serialize(ar);
    Io(ar, m_radius);
}

// Point i lies at i times 5.625 degrees, so point 16 is at 90 degrees and point 64 falls on point
// 0 again, apart from rounding.
std::array<CVector, 65> CDxfCircle::TransformedPoints() const {
    std::array<CVector, 65> pts;
    const double cx = m_center.GetX(), cy = m_center.GetY(), cz = m_center.GetZ();
    pts[0] = m_transform.Apply(CVector(cx + m_radius, cy, cz, 1.0));
    for (int i = 1; i <= 64; ++i) {
        const double a = 2.0 * CMath::kPi * i / 64.0;
        pts[i] = m_transform.Apply(
            CVector(cx + m_radius * std::cos(a), cy + m_radius * std::sin(a), cz, 1.0));
    }
    return pts;
}

void CDxfCircle::UpdateExtents() {
    const auto pts = TransformedPoints();
    CDoubleRect box(pts[0], pts[0]);
    for (int i = 1; i <= 64; ++i)
        box.Include(pts[i]);
    m_extents = box;
}

void CDxfCircle::WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) {
    BinaryOut out(file);
    // Two corners describe the circle only while the transform does not turn or distort it. Centre
    // (10, 5) and radius 2 give (8, 3) and (12, 7) before the shift.
    if (m_transform.IsPureTranslation()) {
        out.Tag("CIRC");
        out.Int32(49);
        AppendCommonHeader(out, layers, colors);
        out.Repeat(0, 4);
        const CVector lo = m_transform.Apply(m_center.Minus(CVector(m_radius, m_radius, 0)));
        const CVector hi = m_transform.Apply(m_center.Plus(CVector(m_radius, m_radius, 0)));
        out.Double(lo.GetX());
        out.Double(lo.GetY());
        out.Double(hi.GetX());
        out.Double(hi.GetY());
        return;
    }
    const auto pts = TransformedPoints();
    out.Tag("LINS");
    // 66 points of 16 bytes make 1056; the 5 zeros, the 4-byte count and 13 bytes of common header
    // make up the other 22. This length and the count below must change together with the number
    // of points.
    out.Int32(1078);
    AppendCommonHeader(out, layers, colors);
    out.Repeat(0, 5);
    out.Int32(66);
    for (int i = 0; i <= 64; ++i) {
        out.Double(pts[i].GetX());
        out.Double(pts[i].GetY());
    }
    // The 66th point repeats the first, which closes the ring exactly.
    out.Double(pts[0].GetX());
    out.Double(pts[0].GetY());
}

void CDxfCircle::WriteDxf(OutputFile& file) {
    CDxfPrimitive::WriteDxf(file);
    WriteGroupPoint(file, 10, m_center);
    WriteGroupReal(file, 40, m_radius);
}

void CDxfCircle::Draw(QPainter& dc) {
    const auto pts = TransformedPoints();
    EntityPen pen(dc, m_lineType, m_lineTypeScale, m_color);
    pen.MoveTo(pts[0]);
    for (int i = 1; i <= 64; ++i)
        pen.LineTo(pts[i]);
    // Point 64 can miss point 0 by rounding, so this step ends the outline where it began.
    pen.LineTo(pts[0]);
}

std::unique_ptr<CDxfPrimitive> CDxfCircle::Clone() const {
    return std::make_unique<CDxfCircle>(*this);
}

} // namespace dxf
