// CDxfPolyline: a chain of straight segments through an ordered list of CDxfVertex entities,
// open or closed (flag bit 1). Only vertex positions and the flags are held: bulges, widths and
// vertex flags are neither stored nor written. CDxfLWPolyline is what the reader builds for a
// lightweight polyline; it behaves as a POLYLINE in every other respect.
#pragma once

#include "dxf/primitive.h"

#include <memory>
#include <vector>

namespace dxf {

class CDxfVertex : public CDxfPrimitive {
public:
    CDxfVertex() { m_typeName = "VERTEX"; }
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    const CVector& GetPosition() const { return m_position; }
    void SetPosition(const CVector& v) { m_position = v; }

    void WriteDxf(OutputFile& file) override;
    std::unique_ptr<CDxfPrimitive> Clone() const override;

protected:
    void SerializeMembers(classlib::CArchive& ar) override;

private:
    CVector m_position;
};

class CDxfPolyline : public CDxfPrimitive {
public:
    using Vertices = std::vector<std::unique_ptr<CDxfVertex>>;

    CDxfPolyline() { m_typeName = "POLYLINE"; }
    CDxfPolyline(const CDxfPolyline& o);
    CDxfPolyline& operator=(const CDxfPolyline& o);
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    int GetFlags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = flags; }
    bool IsClosed() const { return (m_flags & 1) != 0; }
    void RemoveAllVertices() { m_vertices.clear(); }

    // The vertices, in order; owned by the polyline. Null entries are skipped.
    Vertices& vertices() { return m_vertices; }
    const Vertices& vertices() const { return m_vertices; }
    CDxfVertex* AddVertex(const CVector& position, std::string_view layer);

    void UpdateExtents() override;
    void WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) override;
    void WriteDxf(OutputFile& file) override;
    void Draw(QPainter& dc) override;
    std::unique_ptr<CDxfPrimitive> Clone() const override;

protected:
    void SerializeMembers(classlib::CArchive& ar) override;
    std::vector<CVector> TransformedPositions() const;

    int m_flags = 0;
    Vertices m_vertices;
};

class CDxfLWPolyline : public CDxfPolyline {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    std::unique_ptr<CDxfPrimitive> Clone() const override;
};

} // namespace dxf
