// CDxfPoint: the POINT entity, drawn as a filled square of 16 device units.
#pragma once

#include "dxf/primitive.h"

namespace dxf {

// Keeps the inherited MeasureCost of 1, as a single position is all it has to place.
class CDxfPoint : public CDxfPrimitive {
public:
    CDxfPoint() { m_typeName = "POINT"; }
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    const CVector& GetPosition() const { return m_position; }
    // Leaves the inherited m_extents as last measured, so UpdateExtents must run before GetExtents
    // reflects the new position.
    void SetPosition(const CVector& v) { m_position = v; }

    void UpdateExtents() override;
    void WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) override;
    void WriteDxf(OutputFile& file) override;
    void Draw(QPainter& dc) override;
    std::unique_ptr<CDxfPrimitive> Clone() const override;

protected:
    // The base's Serialize is final, so the point's own data can enter an archive only through
    // this override.
    void SerializeMembers(classlib::CArchive& ar) override;

private:
    CVector m_position;
};

} // namespace dxf
