// CMatrix: a 4 × 4 matrix of doubles in row order. Points are row vectors multiplied from the
// left (p' = p × M), a translation lies in row 3, and A × B applies A first.
#pragma once

#include "dxf/vector.h"

namespace dxf {

class CMatrix : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    // m[0] … m[15] as sixteen doubles.
    void Serialize(classlib::CArchive& ar) override;

    CMatrix(); // identity
    CMatrix(const CMatrix&) = default;
    CMatrix& operator=(const CMatrix&) = default;
    CMatrix(double m0, double m1, double m2, double m3, double m4, double m5, double m6, double m7,
            double m8, double m9, double m10, double m11, double m12, double m13, double m14,
            double m15);
    explicit CMatrix(const double* values);

    CVector& GetRow(int r, CVector& out) const;
    CVector& GetColumn(int c, CVector& out) const;
    CVector& GetDiagonal(CVector& out) const;
    // out.x, y, z = lengths of the upper three elements of rows 0 to 2; out.w stays.
    CVector& GetScale(CVector& out) const;
    const double* GetData() const { return m_m; }

    // Gauss-Jordan with full pivoting; a singular matrix is only reported on stderr.
    CMatrix& Invert(CMatrix& out) const;
    // For rotation plus translation; column 3 of out is left as the caller set it.
    CMatrix& InvertRigid(CMatrix& out) const;
    CMatrix& Transpose(CMatrix& out) const;

    void Set(double m0, double m1, double m2, double m3, double m4, double m5, double m6, double m7,
             double m8, double m9, double m10, double m11, double m12, double m13, double m14,
             double m15);
    void SetRow(int r, const CVector& v);
    void SetColumn(int c, const CVector& v);
    void SetDiagonal(const CVector& v);
    void MakeScale(const CVector& v);
    void MakeTranslation(const CVector& v);
    // Angle in radians, counter-clockwise about the axis (right-hand rule).
    void MakeRotation(double angle, const CVector& axis);
    void MakeIdentity();
    CMatrix Clone() const { return *this; }
    void SetData(const double* values);

    double* ElementPtr(int r, int c) { return &m_m[4 * r + c]; }
    double Element(int r, int c) const { return m_m[4 * r + c]; }

    // this = a × this
    void PreMultiply(const CMatrix& a);
    // out = p × this, all four components, no division by w
    CVector& Transform(CVector& out, const CVector& p) const;
    // out = a × this; this unchanged
    CMatrix& Multiply(CMatrix& out, const CMatrix& a) const;

    // 1 when every element differs by less than 0.00001.
    int operator==(const CMatrix& o) const;
    // 1 when some element differs by more than 0.00001.
    int operator!=(const CMatrix& o) const;

    // Value helpers for the library's own code: p × this, and this × b.
    CVector Apply(const CVector& p) const;
    CMatrix Then(const CMatrix& b) const;
    static CMatrix Translation(const CVector& v);
    static CMatrix Scaling(const CVector& v);
    static CMatrix RotationZ(double radians);
    // True when the matrix only translates (its row 3 reset equals the identity).
    bool IsPureTranslation() const;

private:
    double m_m[16];
};

} // namespace dxf
