/*
 * Implements a line entity held as two untransformed end points. Screen drawing, extents and the
 * binary record use the points after m_transform has been applied, while the DXF text and the
 * archive receive them as stored.
 */
#include "dxf/line.h"

#include "archive_io.h"
#include "binary_out.h"
#include "entity_draw.h"
#include "group_writer.h"

namespace dxf {

using namespace detail;

const classlib::CRuntimeClass CDxfLine::runtimeClass = classlib::CRuntimeClass::Make<CDxfLine>(
    "CDxfLine", classlib::VERSIONABLE_SCHEMA | 1, &CDxfPrimitive::runtimeClass);

// Loading and storing share this one sequence, so the base part, start and end must keep their
// order for existing archives to stay readable.
void CDxfLine::SerializeMembers(classlib::CArchive& ar) {
    CDxfPrimitive::SerializeMembers(ar);
    m_start.Serialize(ar);
    m_end.Serialize(ar);
}

void CDxfLine::UpdateExtents() {
    m_extents.SetCorners(m_transform.Apply(m_start), m_transform.Apply(m_end));
}

void CDxfLine::WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) {
    BinaryOut out(file);
    out.Tag("LINE");
    out.Int32(45);
    AppendCommonHeader(out, layers, colors);
    const CVector a = m_transform.Apply(m_start), b = m_transform.Apply(m_end);
    out.Double(a.GetX());
    out.Double(a.GetY());
    out.Double(b.GetX());
    out.Double(b.GetY());
}

void CDxfLine::WriteDxf(OutputFile& file) {
    CDxfPrimitive::WriteDxf(file);
    WriteGroupPoint(file, 10, m_start);
    WriteGroupPoint(file, 11, m_end);
}

void CDxfLine::Draw(QPainter& dc) {
    EntityPen pen(dc, m_lineType, m_lineTypeScale, m_color);
    pen.MoveTo(m_transform.Apply(m_start));
    pen.LineTo(m_transform.Apply(m_end));
}

std::unique_ptr<CDxfPrimitive> CDxfLine::Clone() const {
    return std::make_unique<CDxfLine>(*this);
}

} // namespace dxf
