/*
 * Keeps an axis-aligned box as two opposite corners that may come in either order. Sizes are
 * absolute differences, and each bound picks the smaller or larger coordinate when asked, so
 * callers need not sort the corners. Growing the box through Include leaves them sorted, low
 * corner first.
 */
#include "dxf/double_rect.h"

#include <algorithm>
#include <cmath>

namespace dxf {

const classlib::CRuntimeClass CDoubleRect::runtimeClass =
    classlib::CRuntimeClass::Make<CDoubleRect>("CDoubleRect", classlib::VERSIONABLE_SCHEMA | 1,
                                               &classlib::CObject::runtimeClass);

void CDoubleRect::Serialize(classlib::CArchive& ar) {
    m_corner1.Serialize(ar);
    m_corner2.Serialize(ar);
}

double CDoubleRect::Width() const {
    return std::fabs(m_corner1.GetX() - m_corner2.GetX());
}
double CDoubleRect::Height() const {
    return std::fabs(m_corner1.GetY() - m_corner2.GetY());
}
double CDoubleRect::Depth() const {
    return std::fabs(m_corner1.GetZ() - m_corner2.GetZ());
}
double CDoubleRect::MinX() const {
    return std::min(m_corner1.GetX(), m_corner2.GetX());
}
double CDoubleRect::MaxX() const {
    return std::max(m_corner1.GetX(), m_corner2.GetX());
}
double CDoubleRect::MinY() const {
    return std::min(m_corner1.GetY(), m_corner2.GetY());
}
double CDoubleRect::MaxY() const {
    return std::max(m_corner1.GetY(), m_corner2.GetY());
}
double CDoubleRect::MinZ() const {
    return std::min(m_corner1.GetZ(), m_corner2.GetZ());
}
double CDoubleRect::MaxZ() const {
    return std::max(m_corner1.GetZ(), m_corner2.GetZ());
}

// Tests whether the corners coincide, not whether the volume is zero: a flat box 5 wide and 0 high
// is not empty.
int CDoubleRect::IsEmpty() const {
    return m_corner1.Minus(m_corner2).IsEqual(CVector()) ? 1 : 0;
}

void CDoubleRect::Include(const CDoubleRect& r) {
    Include(r.m_corner1);
    Include(r.m_corner2);
}

void CDoubleRect::Include(const CVector& p) {
    const CVector lo(std::min(MinX(), p.GetX()), std::min(MinY(), p.GetY()),
                     std::min(MinZ(), p.GetZ()), 1.0);
    const CVector hi(std::max(MaxX(), p.GetX()), std::max(MaxY(), p.GetY()),
                     std::max(MaxZ(), p.GetZ()), 1.0);
    // Set only after both corners are computed, since the bounds are read from the old ones.
    SetCorners(lo, hi);
}

} // namespace dxf
