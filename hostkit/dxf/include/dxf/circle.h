// CDxfCircle: the CIRCLE entity, drawn and measured as a closed chain of 64 segments.
#pragma once

#include "dxf/primitive.h"

#include <array>

namespace dxf {

class CDxfCircle : public CDxfPrimitive {
public:
    CDxfCircle() { m_typeName = "CIRCLE"; }
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    const CVector& GetCenter() const { return m_center; }
    double GetRadius() const { return m_radius; }
    void SetCenter(const CVector& v) { m_center = v; }
    void SetRadius(double r) { m_radius = r; }

    void UpdateExtents() override;
    long long MeasureCost() const override { return 65; }
    void WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) override;
    void WriteDxf(OutputFile& file) override;
    void Draw(QPainter& dc) override;
    std::unique_ptr<CDxfPrimitive> Clone() const override;

    // P0 … P64 transformed, P64 repeating P0 up to rounding.
    std::array<CVector, 65> TransformedPoints() const;

protected:
    void SerializeMembers(classlib::CArchive& ar) override;

private:
    CVector m_center;
    double m_radius = 0.0;
};

} // namespace dxf
