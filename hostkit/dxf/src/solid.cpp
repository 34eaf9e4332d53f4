/*
 * Handles a filled shape of three or four corners, where equal third and fourth corners mean a
 * triangle. OutlinePoints gives the transformed outline that both the binary record and the
 * drawing use, whereas the DXF groups carry the corners as stored.
 */
#include "dxf/solid.h"

#include "archive_io.h"
#include "binary_out.h"
#include "dxf/colors.h"
#include "group_writer.h"
#include "text_codec.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace dxf {

using namespace detail;

const classlib::CRuntimeClass CDxfTrace::runtimeClass = classlib::CRuntimeClass::Make<CDxfTrace>(
    "CDxfTrace", classlib::VERSIONABLE_SCHEMA | 1, &CDxfSolid::runtimeClass);

const classlib::CRuntimeClass CDxfSolid::runtimeClass = classlib::CRuntimeClass::Make<CDxfSolid>(
    "CDxfSolid", classlib::VERSIONABLE_SCHEMA | 1, &CDxfPrimitive::runtimeClass);

void CDxfSolid::SerializeMembers(classlib::CArchive& ar) {
    CDxfPrimitive::SerializeMembers(ar);
    m_corner1.Serialize(ar);
    m_corner2.Serialize(ar);
    m_corner3.Serialize(ar);
    m_corner4.Serialize(ar);
}

// DXF keeps the corners of a solid in zigzag order, so the outline runs 1, 2, 4, 3. Corners (0,0),
// (1,0), (0,1), (1,1) come out as (0,0), (1,0), (1,1), (0,1); in stored order two sides would
// cross.
std::vector<CVector> CDxfSolid::OutlinePoints() const {
    std::vector<CVector> pts{m_transform.Apply(m_corner1), m_transform.Apply(m_corner2),
                             m_transform.Apply(m_corner4)};
    if (!m_corner3.IsEqual(m_corner4))
        pts.push_back(m_transform.Apply(m_corner3));
    return pts;
}

void CDxfSolid::UpdateExtents() {
    CDoubleRect box(m_transform.Apply(m_corner1), m_transform.Apply(m_corner2));
    box.Include(m_transform.Apply(m_corner3));
    if (!m_corner3.IsEqual(m_corner4))
        box.Include(m_transform.Apply(m_corner4));
    m_extents = box;
}

void CDxfSolid::WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) {
    const auto pts = OutlinePoints();
    const std::int32_t k = static_cast<std::int32_t>(pts.size());
    BinaryOut out(file);
    out.Tag("LINS");
    // The 13-byte common header, five single bytes and the 4-byte count make 22, so a triangle
    // gives 70 and four corners give 86.
    out.Int32(16 * k + 22);
    AppendCommonHeader(out, layers, colors);
    out.Byte(1);
    out.Byte(1);
    out.Byte(ColorIndexIn(colors));
    out.Repeat(0, 2);
    out.Int32(k);
    for (const CVector& p : pts) {
        out.Double(p.GetX());
        out.Double(p.GetY());
    }
}

void CDxfSolid::WriteDxf(OutputFile& file) {
    CDxfPrimitive::WriteDxf(file);
    WriteGroupPoint(file, 10, m_corner1);
    WriteGroupPoint(file, 11, m_corner2);
    WriteGroupPoint(file, 12, m_corner3);
    WriteGroupPoint(file, 13, m_corner4);
}

void CDxfSolid::Draw(QPainter& dc) {
    const QColor color = ColorOfNumber(m_color);
    // The pen width is the line type scale without its fraction: 2.7 gives 2.
    const int width = ClampTo<int>(std::trunc(m_lineTypeScale));
    static const Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                           Qt::DashDotLine, Qt::DashDotDotLine};
    const QPen oldPen = dc.pen();
    const QBrush oldBrush = dc.brush();
    // The style index has to stay within the five entries of kStyles.
    dc.setPen(QPen(QBrush(color), width, kStyles[LineStyleFromName(m_lineType)]));
    dc.setBrush(QBrush(color));
    QPolygon poly;
    for (const CVector& p : OutlinePoints())
        poly << QPoint(DevicePoint(p.GetX()), DevicePoint(p.GetY()));
    dc.drawPolygon(poly);
    // The painter belongs to the caller, so its pen and brush go back to what they were.
    dc.setPen(oldPen);
    dc.setBrush(oldBrush);
}

std::unique_ptr<CDxfPrimitive> CDxfSolid::Clone() const {
    return std::make_unique<CDxfSolid>(*this);
}

} // namespace dxf
