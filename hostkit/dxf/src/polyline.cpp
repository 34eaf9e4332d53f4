#include "dxf/polyline.h"

#include "archive_io.h"
#include "binary_out.h"
#include "entity_draw.h"
#include "group_writer.h"

namespace dxf {

using namespace detail;

const classlib::CRuntimeClass CDxfLWPolyline::runtimeClass =
    classlib::CRuntimeClass::Make<CDxfLWPolyline>(
        "CDxfLWPolyline", classlib::VERSIONABLE_SCHEMA | 1, &CDxfPolyline::runtimeClass);

const classlib::CRuntimeClass CDxfPolyline::runtimeClass =
    classlib::CRuntimeClass::Make<CDxfPolyline>("CDxfPolyline", classlib::VERSIONABLE_SCHEMA | 1,
                                                &CDxfPrimitive::runtimeClass);

void CDxfPolyline::SerializeMembers(classlib::CArchive& ar) {
    CDxfPrimitive::SerializeMembers(ar);
    IoInt(ar, m_flags);
    SerializeOwned<CDxfVertex>(ar, m_vertices);
}

const classlib::CRuntimeClass CDxfVertex::runtimeClass = classlib::CRuntimeClass::Make<CDxfVertex>(
    "CDxfVertex", classlib::VERSIONABLE_SCHEMA | 1, &CDxfPrimitive::runtimeClass);

void CDxfVertex::SerializeMembers(classlib::CArchive& ar) {
    CDxfPrimitive::SerializeMembers(ar);
    m_position.Serialize(ar);
}

void CDxfVertex::WriteDxf(OutputFile& file) {
    CDxfPrimitive::WriteDxf(file);
    WriteGroupPoint(file, 10, m_position);
}

std::unique_ptr<CDxfPrimitive> CDxfVertex::Clone() const {
    return std::make_unique<CDxfVertex>(*this);
}

CDxfPolyline::CDxfPolyline(const CDxfPolyline& o) : CDxfPrimitive(o), m_flags(o.m_flags) {
    m_vertices.reserve(o.m_vertices.size());
    for (const auto& v : o.m_vertices)
        m_vertices.push_back(v ? std::make_unique<CDxfVertex>(*v) : nullptr);
}

CDxfPolyline& CDxfPolyline::operator=(const CDxfPolyline& o) {
    if (this == &o)
        return *this;
    CDxfPrimitive::operator=(o);
    m_flags = o.m_flags;
    RemoveAllVertices();
    for (const auto& v : o.m_vertices)
        m_vertices.push_back(v ? std::make_unique<CDxfVertex>(*v) : nullptr);
    return *this;
}

CDxfVertex* CDxfPolyline::AddVertex(const CVector& position, std::string_view layer) {
    auto v = std::make_unique<CDxfVertex>();
    v->SetPosition(position);
    v->SetLayer(layer);
    m_vertices.push_back(std::move(v));
    return m_vertices.back().get();
}

std::vector<CVector> CDxfPolyline::TransformedPositions() const {
    std::vector<CVector> pts;
    pts.reserve(m_vertices.size());
    for (const auto& v : m_vertices)
        if (v)
            pts.push_back(m_transform.Apply(v->GetPosition()));
    return pts;
}

void CDxfPolyline::UpdateExtents() {
    const auto pts = TransformedPositions();
    if (pts.empty())
        return;
    CDoubleRect box(pts[0], pts[0]);
    for (std::size_t i = 1; i < pts.size(); ++i)
        box.Include(pts[i]);
    m_extents = box;
}

void CDxfPolyline::WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) {
    const auto pts = TransformedPositions();
    const std::int32_t n = static_cast<std::int32_t>(pts.size());
    BinaryOut out(file);
    out.Tag("LINS");
    out.Int32(16 * n + 22);
    AppendCommonHeader(out, layers, colors);
    out.Byte(static_cast<std::uint8_t>(m_flags & 1));
    out.Repeat(0, 4);
    out.Int32(n);
    for (const CVector& p : pts) {
        out.Double(p.GetX());
        out.Double(p.GetY());
    }
}

void CDxfPolyline::WriteDxf(OutputFile& file) {
    CDxfPrimitive::WriteDxf(file);
    file.Write(" 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n");
    file.Write(" 66\r\n     1\r\n");
    if (m_flags != 0)
        WriteGroupInt6(file, 70, m_flags);
    for (const auto& v : m_vertices)
        if (v)
            v->WriteDxf(file);
    file.Write("  0\r\nSEQEND\r\n");
}

void CDxfPolyline::Draw(QPainter& dc) {
    const auto pts = TransformedPositions();
    if (pts.size() < 2)
        return;
    EntityPen pen(dc, m_lineType, m_lineTypeScale, m_color);
    pen.MoveTo(pts[0]);
    for (std::size_t i = 1; i < pts.size(); ++i)
        pen.LineTo(pts[i]);
    if (IsClosed())
        pen.LineTo(pts[0]);
}

std::unique_ptr<CDxfPrimitive> CDxfPolyline::Clone() const {
    return std::make_unique<CDxfPolyline>(*this);
}

std::unique_ptr<CDxfPrimitive> CDxfLWPolyline::Clone() const {
    return std::make_unique<CDxfLWPolyline>(*this);
}

} // namespace dxf
