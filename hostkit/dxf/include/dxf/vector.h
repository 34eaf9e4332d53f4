// CVector: the point and direction type of the DXF library, four doubles with a homogeneous w.
#pragma once

#include <classlib/object.h>

namespace dxf {

class CVector : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    // x, y, z, w as four doubles.
    void Serialize(classlib::CArchive& ar) override;

    CVector() = default;
    CVector(double x, double y, double z, double w = 1.0) : m_x(x), m_y(y), m_z(z), m_w(w) {}
    CVector(const CVector&) = default;
    CVector& operator=(const CVector&) = default;

    void SetX(double v) { m_x = v; }
    double GetX() const { return m_x; }
    void SetY(double v) { m_y = v; }
    double GetY() const { return m_y; }
    void SetZ(double v) { m_z = v; }
    double GetZ() const { return m_z; }
    void SetW(double v) { m_w = v; }
    double GetW() const { return m_w; }

    double Length() const;
    // Leaves out.w as it was; a zero vector normalises to zero.
    CVector& GetNormalized(CVector& out) const;
    double DistanceTo(const CVector& other) const;
    void Set(double x, double y, double z, double w) {
        m_x = x;
        m_y = y;
        m_z = z;
        m_w = w;
    }
    CVector& Assign(double x, double y, double z, double w) {
        Set(x, y, z, w);
        return *this;
    }
    CVector Clone() const { return *this; }

    // The out-style arithmetic works on x, y, z and gives w = 1.
    CVector& Add(CVector& out, const CVector& other) const;
    CVector& Positive(CVector& out) const;
    CVector& Subtract(CVector& out, const CVector& other) const;
    CVector& Negative(CVector& out) const;
    CVector& Multiply(CVector& out, double s) const;
    CVector& Divide(CVector& out, double s) const;
    CVector& Cross(CVector& out, const CVector& other) const;
    double Dot(const CVector& other) const;

    // In place: x, y, z only; w stays.
    CVector& operator+=(const CVector& o);
    CVector& operator-=(const CVector& o);
    CVector& operator*=(double s);
    CVector& operator/=(double s);

    // Per-component absolute tolerance of 0.00001 on x, y, z; w is not compared.
    bool IsEqual(const CVector& other) const;
    bool IsNotEqual(const CVector& other) const { return !IsEqual(other); }

    // Value versions of Add/Subtract for the library's own geometry code.
    CVector Plus(const CVector& o) const { return {m_x + o.m_x, m_y + o.m_y, m_z + o.m_z, 1.0}; }
    CVector Minus(const CVector& o) const { return {m_x - o.m_x, m_y - o.m_y, m_z - o.m_z, 1.0}; }

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
    double m_w = 1.0;
};

// s × v = (s·x, s·y, s·z, 1)
CVector operator*(double s, const CVector& v);

} // namespace dxf
