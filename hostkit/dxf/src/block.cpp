#include "dxf/block.h"

#include "group_writer.h"

namespace dxf {

using namespace detail;

void CDxfBlock::UpdateExtents() {
    m_entities.SetTransform(m_transform);
    m_entities.UpdateExtents();
    m_extents = m_entities.GetExtents();
}

void CDxfBlock::WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) {
    m_entities.SetTransform(m_transform);
    m_entities.WriteBinary(file, layers, colors);
}

void CDxfBlock::WriteDxf(OutputFile& file) {
    CDxfPrimitive::WriteDxf(file);
    WriteGroupText(file, 2, m_name);
    WriteGroupInt6(file, 70, m_flags);
    WriteGroupPoint(file, 10, m_basePoint);
    WriteGroupText(file, 3, m_name);
    m_entities.WriteDxf(file);
    file.Write("  0\r\nENDBLK\r\n");
}

void CDxfBlock::Draw(QPainter& dc) {
    m_entities.SetTransform(m_transform);
    m_entities.Draw(dc);
}

std::unique_ptr<CDxfPrimitive> CDxfBlock::Clone() const {
    return std::make_unique<CDxfBlock>(*this);
}

} // namespace dxf
