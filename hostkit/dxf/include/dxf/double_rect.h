// CDoubleRect: an axis-aligned box given by two corner vectors, as set (corner 1 need not be the
// minimum). The include operations leave it sorted.
#pragma once

#include "dxf/vector.h"

namespace dxf {

class CDoubleRect : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    // Corner 1, then corner 2.
    void Serialize(classlib::CArchive& ar) override;

    CDoubleRect() = default;
    CDoubleRect(const CDoubleRect&) = default;
    CDoubleRect& operator=(const CDoubleRect&) = default;
    CDoubleRect(const CVector& a, const CVector& b) : m_corner1(a), m_corner2(b) {}

    const CVector& GetCorner1() const { return m_corner1; }
    const CVector& GetCorner2() const { return m_corner2; }
    double Width() const;
    double Height() const;
    double Depth() const;
    double MinX() const;
    double MaxX() const;
    double MinY() const;
    double MaxY() const;
    double MinZ() const;
    double MaxZ() const;
    int IsEmpty() const;
    void SetCorners(const CVector& a, const CVector& b) {
        m_corner1 = a;
        m_corner2 = b;
    }
    void SetCorner1(const CVector& v) { m_corner1 = v; }
    void SetCorner2(const CVector& v) { m_corner2 = v; }
    void Include(const CDoubleRect& r);
    void Include(const CVector& p);

private:
    CVector m_corner1;
    CVector m_corner2;
};

// The angle conversions of the library.
class CMath {
public:
    static constexpr double kPi = 3.141592653589793;
    static double DegToRad(double degrees) { return degrees / 180.0 * kPi; }
    static double RadToDeg(double radians) { return radians / kPi * 180.0; }
};

} // namespace dxf
