// CDxfSolid: a filled triangle or quadrilateral of four corners, outlined in the order 1, 2, 4,
// 3; a solid whose third and fourth corners coincide is a triangle. CDxfTrace is the same shape
// under the entity name TRACE.
#pragma once

#include "dxf/primitive.h"

#include <vector>

namespace dxf {

class CDxfSolid : public CDxfPrimitive {
public:
    CDxfSolid() { m_typeName = "SOLID"; }
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    const CVector& GetCorner1() const { return m_corner1; }
    const CVector& GetCorner2() const { return m_corner2; }
    const CVector& GetCorner3() const { return m_corner3; }
    const CVector& GetCorner4() const { return m_corner4; }
    void SetCorner1(const CVector& v) { m_corner1 = v; }
    void SetCorner2(const CVector& v) { m_corner2 = v; }
    void SetCorner3(const CVector& v) { m_corner3 = v; }
    void SetCorner4(const CVector& v) { m_corner4 = v; }

    void UpdateExtents() override;
    void WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) override;
    void WriteDxf(OutputFile& file) override;
    void Draw(QPainter& dc) override;
    // A trace's clone is a solid that keeps the name TRACE.
    std::unique_ptr<CDxfPrimitive> Clone() const override;

    // C1, C2, C4 and, unless it coincides with C4, C3, transformed.
    std::vector<CVector> OutlinePoints() const;

protected:
    void SerializeMembers(classlib::CArchive& ar) override;

private:
    CVector m_corner1;
    CVector m_corner2;
    CVector m_corner3;
    CVector m_corner4;
};

class CDxfTrace : public CDxfSolid {
public:
    CDxfTrace() { m_typeName = "TRACE"; }
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
};

} // namespace dxf
