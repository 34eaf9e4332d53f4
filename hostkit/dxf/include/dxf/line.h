// CDxfLine: the LINE entity, a segment from a start to an end point.
#pragma once

#include "dxf/primitive.h"

namespace dxf {

class CDxfLine : public CDxfPrimitive {
public:
    CDxfLine() { m_typeName = "LINE"; }
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    const CVector& GetStart() const { return m_start; }
    const CVector& GetEnd() const { return m_end; }
    void SetStart(const CVector& v) { m_start = v; }
    void SetEnd(const CVector& v) { m_end = v; }

    // The box keeps the two transformed end points as its corners, unsorted.
    void UpdateExtents() override;
    void WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) override;
    void WriteDxf(OutputFile& file) override;
    void Draw(QPainter& dc) override;
    std::unique_ptr<CDxfPrimitive> Clone() const override;

protected:
    void SerializeMembers(classlib::CArchive& ar) override;

private:
    CVector m_start;
    CVector m_end;
};

} // namespace dxf
