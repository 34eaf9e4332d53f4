// CDxfArc: the ARC entity, counter-clockwise from the start to the end angle (degrees, stored as
// given). Drawn, measured and, under a rotating or scaling transform, written as a chain of
// straight segments, 64 per full turn.
#pragma once

#include "dxf/primitive.h"

#include <vector>

namespace dxf {

class CDxfArc : public CDxfPrimitive {
public:
    CDxfArc() { m_typeName = "ARC"; }
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    const CVector& GetCenter() const { return m_center; }
    double GetRadius() const { return m_radius; }
    double GetStartAngle() const { return m_startAngle; }
    double GetEndAngle() const { return m_endAngle; }
    void SetCenter(const CVector& v) { m_center = v; }
    void SetRadius(double r) { m_radius = r; }
    void SetStartAngle(double a) { m_startAngle = a; }
    void SetEndAngle(double a) { m_endAngle = a; }

    void UpdateExtents() override;
    long long MeasureCost() const override { return 65; }
    void WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) override;
    void WriteDxf(OutputFile& file) override;
    void Draw(QPainter& dc) override;
    std::unique_ptr<CDxfPrimitive> Clone() const override;

    // The transformed points of the subdivided arc. fullTurnOnEqual: equal angles give a full
    // turn (the binary record) instead of a single point.
    std::vector<CVector> TransformedPoints(bool fullTurnOnEqual) const;

protected:
    void SerializeMembers(classlib::CArchive& ar) override;

private:
    CVector m_center;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
};

} // namespace dxf
