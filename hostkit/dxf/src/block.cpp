/*
 * Handles a named list of entities as one primitive: extents, painting and binary output give the
 * list the block's transform and then pass the call on. The DXF output writes the block's own
 * groups, then the entities, then the ENDBLK mark.
 */
#include "dxf/block.h"

#include "archive_io.h"
#include "group_writer.h"

namespace dxf {

using namespace detail;

const classlib::CRuntimeClass CDxfBlock::runtimeClass = classlib::CRuntimeClass::Make<CDxfBlock>(
    "CDxfBlock", classlib::VERSIONABLE_SCHEMA | 1, &CDxfPrimitive::runtimeClass);

void CDxfBlock::SerializeMembers(classlib::CArchive& ar) {
    CDxfPrimitive::SerializeMembers(ar);
    Io(ar, m_name);
    m_basePoint.Serialize(ar);
    IoInt(ar, m_flags);
    // Storing and loading share this order of members, so a change to it makes existing archives
    // unreadable.
    m_entities.Serialize(ar);
}

// The base point takes no part here; a caller that wants it applied puts it into the transform.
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
