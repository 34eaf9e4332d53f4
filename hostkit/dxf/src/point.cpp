/*
 * Implements a point entity that shows as a square of 16 units around its transformed position.
 * Drawing fills that square and the binary output stores its corners in a CIRC record, while the
 * DXF text gets the untransformed position.
 */
#include "dxf/point.h"

#include "archive_io.h"
#include "binary_out.h"
#include "dxf/colors.h"
#include "group_writer.h"
#include "text_codec.h"

#include <QPainter>

namespace dxf {

using namespace detail;

const classlib::CRuntimeClass CDxfPoint::runtimeClass = classlib::CRuntimeClass::Make<CDxfPoint>(
    "CDxfPoint", classlib::VERSIONABLE_SCHEMA | 1, &CDxfPrimitive::runtimeClass);

void CDxfPoint::SerializeMembers(classlib::CArchive& ar) {
    CDxfPrimitive::SerializeMembers(ar);
    m_position.Serialize(ar);
}

void CDxfPoint::UpdateExtents() {
    const CVector p = m_transform.Apply(m_position);
    // Both corners are the point itself, so the extents have no area and leave out the drawn
    // square.
    m_extents.SetCorners(p, p);
}

void CDxfPoint::WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) {
    const CVector p = m_transform.Apply(m_position);
    BinaryOut out(file);
    out.Tag("CIRC");
    out.Int32(49);
    AppendCommonHeader(out, layers, colors);
    out.Byte(1);
    out.Byte(ColorIndexIn(colors));
    out.Byte(0);
    out.Byte(0);
    out.Double(p.GetX() + 8);
    out.Double(p.GetY() + 8);
    out.Double(p.GetX() - 8);
    out.Double(p.GetY() - 8);
}

void CDxfPoint::WriteDxf(OutputFile& file) {
    CDxfPrimitive::WriteDxf(file);
    WriteGroupPoint(file, 10, m_position);
}

void CDxfPoint::Draw(QPainter& dc) {
    const CVector p = m_transform.Apply(m_position);
    // QRect includes both of its corner points: with x = 100 it covers 92 to 107, which is 16
    // pixels, hence 7 on the far side.
    const int x = DevicePoint(p.GetX()), y = DevicePoint(p.GetY());
    // Left x − 8, top y + 8, right x + 8, bottom y − 8: the square spans 16 units each way.
    const QRect r(QPoint(x - 8, y - 8), QPoint(x + 7, y + 7));
    dc.fillRect(r, ColorOfNumber(m_color));
}

std::unique_ptr<CDxfPrimitive> CDxfPoint::Clone() const {
    return std::make_unique<CDxfPoint>(*this);
}

} // namespace dxf
