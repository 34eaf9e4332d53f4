/*
 * Does component arithmetic on x, y and z, while w is archived but takes no part in length, dot
 * product or comparison. Operations such as Cross build the whole result before assigning it to
 * the caller's out, so out may be this vector or the operand, and returning out lets calls be
 * chained. The compound operators change the vector in place and leave w as it was.
 */
#include "dxf/vector.h"

#include "archive_io.h"

#include <cmath>

namespace dxf {

namespace {
constexpr double kTolerance = 0.00001;
}

const classlib::CRuntimeClass CVector::runtimeClass = classlib::CRuntimeClass::Make<CVector>(
    "CVector", classlib::VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);

// This order is the archive layout, four doubles, and serves both storing and loading.
void CVector::Serialize(classlib::CArchive& ar) {
    detail::Io(ar, m_x);
    detail::Io(ar, m_y);
    detail::Io(ar, m_z);
    detail::Io(ar, m_w);
}

double CVector::Length() const {
    return std::sqrt(m_x * m_x + m_y * m_y + m_z * m_z);
}

// Leaves out's w untouched. The length is taken before the first write, so out may be this vector.
// A zero vector gives zeros instead of a division by zero.
CVector& CVector::GetNormalized(CVector& out) const {
    const double len = Length();
    if (len == 0.0) {
        out.m_x = out.m_y = out.m_z = 0.0;
    } else {
        out.m_x = m_x / len;
        out.m_y = m_y / len;
        out.m_z = m_z / len;
    }
    return out;
}

double CVector::DistanceTo(const CVector& other) const {
    return Minus(other).Length();
}

CVector& CVector::Add(CVector& out, const CVector& o) const {
    return out = Plus(o);
}
CVector& CVector::Positive(CVector& out) const {
    return out = CVector(m_x, m_y, m_z, 1.0);
}
CVector& CVector::Subtract(CVector& out, const CVector& o) const {
    return out = Minus(o);
}
CVector& CVector::Negative(CVector& out) const {
    return out = CVector(-m_x, -m_y, -m_z, 1.0);
}
CVector& CVector::Multiply(CVector& out, double s) const {
    return out = CVector(m_x * s, m_y * s, m_z * s, 1.0);
}
CVector& CVector::Divide(CVector& out, double s) const {
    return out = CVector(m_x / s, m_y / s, m_z / s, 1.0);
}
// (1, 0, 0) cross (0, 1, 0) gives (0, 0, 1).
CVector& CVector::Cross(CVector& out, const CVector& o) const {
    return out = CVector(m_y * o.m_z - o.m_y * m_z, o.m_x * m_z - m_x * o.m_z,
                         o.m_y * m_x - o.m_x * m_y, 1.0);
}
double CVector::Dot(const CVector& o) const {
    return m_x * o.m_x + m_y * o.m_y + m_z * o.m_z;
}

CVector& CVector::operator+=(const CVector& o) {
    m_x += o.m_x;
    m_y += o.m_y;
    m_z += o.m_z;
    return *this;
}
CVector& CVector::operator-=(const CVector& o) {
    m_x -= o.m_x;
    m_y -= o.m_y;
    m_z -= o.m_z;
    return *this;
}
CVector& CVector::operator*=(double s) {
    m_x *= s;
    m_y *= s;
    m_z *= s;
    return *this;
}
CVector& CVector::operator/=(double s) {
    m_x /= s;
    m_y /= s;
    m_z /= s;
    return *this;
}

// Compares axis by axis with a strict limit, so closeness does not carry over: a may equal b and b
// equal c while a differs from c.
bool CVector::IsEqual(const CVector& o) const {
    return std::fabs(m_x - o.m_x) < kTolerance && std::fabs(m_y - o.m_y) < kTolerance &&
           std::fabs(m_z - o.m_z) < kTolerance;
}

CVector operator*(double s, const CVector& v) {
    return CVector(s * v.GetX(), s * v.GetY(), s * v.GetZ(), 1.0);
}

} // namespace dxf
