// CDxfEllipse: the ELLIPSE entity, in world coordinates: a centre, the end of the major axis
// relative to it, the ratio of the minor to the major axis and a parameter range (radians,
// counter-clockwise about the extrusion direction, 0 to 2π for a whole ellipse). The minor axis
// is the extrusion direction × the major axis, times the ratio. Measured, drawn and written to
// the binary drawing file as chords, 64 to the full turn of the parameter.
#pragma once

#include "dxf/primitive.h"

#include <vector>

namespace dxf {

class CDxfEllipse : public CDxfPrimitive {
public:
    CDxfEllipse() { m_typeName = "ELLIPSE"; }
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    const CVector& GetCenter() const { return m_center; }
    const CVector& GetMajorAxis() const { return m_majorAxis; }
    double GetRatio() const { return m_ratio; }
    double GetStartParam() const { return m_startParam; }
    double GetEndParam() const { return m_endParam; }
    void SetCenter(const CVector& v) { m_center = v; }
    void SetMajorAxis(const CVector& v) { m_majorAxis = v; }
    void SetRatio(double r) { m_ratio = r; }
    void SetStartParam(double t) { m_startParam = t; }
    void SetEndParam(double t) { m_endParam = t; }
    // True when the parameter range is a whole turn (or empty, which readers take as whole).
    bool IsWhole() const;

    void UpdateExtents() override;
    long long MeasureCost() const override { return 65; }
    void WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) override;
    void WriteDxf(OutputFile& file) override;
    void Draw(QPainter& dc) override;
    std::unique_ptr<CDxfPrimitive> Clone() const override;

    // The points of the subdivided curve, untransformed and transformed.
    std::vector<CVector> Points() const;
    std::vector<CVector> TransformedPoints() const;

protected:
    void SerializeMembers(classlib::CArchive& ar) override;

private:
    CVector m_center;
    CVector m_majorAxis{1, 0, 0, 1};
    double m_ratio = 1.0;
    double m_startParam = 0.0;
    double m_endParam = 2.0 * 3.141592653589793;
};

} // namespace dxf
