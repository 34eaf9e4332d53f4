/*
 * Implements a 4 by 4 matrix of doubles stored row by row and applied to row vectors: a point is
 * multiplied from the left, so translation sits in row 3, elements 12 to 14. Apply and Then do the
 * arithmetic, and Transform, Multiply and PreMultiply are wrappers that fix the operand order. The
 * Make methods start from the identity and overwrite the elements they need, and the static
 * factories call them on a fresh matrix.
 */
#include "dxf/matrix.h"

#include "archive_io.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace dxf {

namespace {
constexpr double kTolerance = 0.00001;
constexpr double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void DebugMessage(const char* text) {
    std::fputs(text, stderr);
}
} // namespace

const classlib::CRuntimeClass CMatrix::runtimeClass = classlib::CRuntimeClass::Make<CMatrix>(
    "CMatrix", classlib::VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);

void CMatrix::Serialize(classlib::CArchive& ar) {
    for (double& v : m_m)
        detail::Io(ar, v);
}

CMatrix::CMatrix() {
    std::memcpy(m_m, kIdentity, sizeof m_m);
}

CMatrix::CMatrix(double m0, double m1, double m2, double m3, double m4, double m5, double m6,
                 double m7, double m8, double m9, double m10, double m11, double m12, double m13,
                 double m14, double m15) {
    Set(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15);
}

CMatrix::CMatrix(const double* values) {
    SetData(values);
}

CVector& CMatrix::GetRow(int r, CVector& out) const {
    out.Set(m_m[4 * r], m_m[4 * r + 1], m_m[4 * r + 2], m_m[4 * r + 3]);
    return out;
}

CVector& CMatrix::GetColumn(int c, CVector& out) const {
    out.Set(m_m[c], m_m[c + 4], m_m[c + 8], m_m[c + 12]);
    return out;
}

CVector& CMatrix::GetDiagonal(CVector& out) const {
    out.Set(m_m[0], m_m[5], m_m[10], m_m[15]);
    return out;
}

// Takes the lengths of the first three rows as the X, Y and Z scale, so a mirrored axis still
// reads positive; W is not set.
CVector& CMatrix::GetScale(CVector& out) const {
    for (int r = 0; r < 3; ++r) {
        const double* p = &m_m[4 * r];
        const double len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (r == 0)
            out.SetX(len);
        if (r == 1)
            out.SetY(len);
        if (r == 2)
            out.SetZ(len);
    }
    return out;
}

// Gauss-Jordan elimination with full pivoting, done in place on the copy in out, so out may be
// this matrix itself. A singular matrix is reported on stderr only; the return value does not show
// it.
CMatrix& CMatrix::Invert(CMatrix& out) const {
    out = *this;
    double(*a)[4] = reinterpret_cast<double(*)[4]>(out.m_m);
    int indxc[4] = {0, 0, 0, 0};
    int indxr[4] = {0, 0, 0, 0};
    int ipiv[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        double big = 0.0;
        int irow = 0;
        int icol = 0;
        for (int j = 0; j < 4; ++j) {
            if (ipiv[j] == 1)
                continue;
            for (int k = 0; k < 4; ++k) {
                if (ipiv[k] == 0) {
                    if (std::fabs(a[j][k]) >= big) {
                        big = std::fabs(a[j][k]);
                        irow = j;
                        icol = k;
                    }
                } else if (ipiv[k] > 1) {
                    DebugMessage("Inverse, Gauss-Jordan elimination: Singular Matrix-1\r\n");
                }
            }
        }
        ++ipiv[icol];
        // Moves the pivot onto the diagonal; its row and column are recorded so that the matching
        // column swap can be made at the end.
        if (irow != icol) {
            for (int l = 0; l < 4; ++l)
                std::swap(a[irow][l], a[icol][l]);
        }
        indxr[i] = irow;
        indxc[i] = icol;
        if (a[icol][icol] == 0.0)
            DebugMessage("Inverse, Gauss-Jordan elimination: Singular Matrix-2\r\n");
        const double pivinv = 1.0 / a[icol][icol];
        // Storing 1 before the scaling leaves 1/pivot here, which is how the inverse grows in the
        // space of the eliminated column: a pivot of 4 becomes 0.25.
        a[icol][icol] = 1.0;
        for (int l = 0; l < 4; ++l)
            a[icol][l] *= pivinv;
        for (int ll = 0; ll < 4; ++ll) {
            if (ll == icol)
                continue;
            const double dum = a[ll][icol];
            a[ll][icol] = 0.0;
            for (int l = 0; l < 4; ++l)
                a[ll][l] -= a[icol][l] * dum;
        }
    }
    // The row swaps are undone as column swaps, last one first, because each was made on the
    // result of those before it.
    for (int l = 3; l >= 0; --l) {
        if (indxr[l] != indxc[l]) {
            for (int k = 0; k < 4; ++k)
                std::swap(a[k][indxr[l]], a[k][indxc[l]]);
        }
    }
    return out;
}

// Valid only for a rotation plus translation, whose inverse rotation is the transpose. The new
// offset is the old one projected on each row and negated. The fourth column of out is not
// written, and out must be a different matrix, since its elements change while this one is still
// being read.
CMatrix& CMatrix::InvertRigid(CMatrix& out) const {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m_m[4 * r + c] = m_m[4 * c + r];
    const double tx = m_m[12], ty = m_m[13], tz = m_m[14];
    for (int c = 0; c < 3; ++c) {
        const double* row = &m_m[4 * c];
        out.m_m[12 + c] = -(tx * row[0] + ty * row[1] + tz * row[2]);
    }
    return out;
}

CMatrix& CMatrix::Transpose(CMatrix& out) const {
    CMatrix t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t.m_m[4 * r + c] = m_m[4 * c + r];
    out = t;
    return out;
}

void CMatrix::Set(double m0, double m1, double m2, double m3, double m4, double m5, double m6,
                  double m7, double m8, double m9, double m10, double m11, double m12, double m13,
                  double m14, double m15) {
    const double v[16] = {m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15};
    SetData(v);
}

void CMatrix::SetRow(int r, const CVector& v) {
    m_m[4 * r] = v.GetX();
    m_m[4 * r + 1] = v.GetY();
    m_m[4 * r + 2] = v.GetZ();
    m_m[4 * r + 3] = v.GetW();
}

void CMatrix::SetColumn(int c, const CVector& v) {
    m_m[c] = v.GetX();
    m_m[c + 4] = v.GetY();
    m_m[c + 8] = v.GetZ();
    m_m[c + 12] = v.GetW();
}

void CMatrix::SetDiagonal(const CVector& v) {
    m_m[0] = v.GetX();
    m_m[5] = v.GetY();
    m_m[10] = v.GetZ();
    m_m[15] = v.GetW();
}

// The W of v lands in element 15, so it must be 1 for points to keep their W.
void CMatrix::MakeScale(const CVector& v) {
    MakeIdentity();
    SetDiagonal(v);
}

void CMatrix::MakeTranslation(const CVector& v) {
    MakeIdentity();
    SetRow(3, v);
}

// Takes the angle in radians and normalizes the axis first, as the formula needs unit length. With
// row vectors, a quarter turn about Z gives m_m[1] = 1 and m_m[4] = -1, taking (1, 0) to (0, 1).
void CMatrix::MakeRotation(double angle, const CVector& axis) {
    MakeIdentity();
    CVector n;
    axis.GetNormalized(n);
    const double x = n.GetX(), y = n.GetY(), z = n.GetZ();
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    m_m[0] = c + t * x * x;
    m_m[1] = t * x * y + s * z;
    m_m[2] = t * x * z - s * y;
    m_m[4] = t * x * y - s * z;
    m_m[5] = c + t * y * y;
    m_m[6] = t * y * z + s * x;
    m_m[8] = t * x * z + s * y;
    m_m[9] = t * y * z - s * x;
    m_m[10] = c + t * z * z;
}

void CMatrix::MakeIdentity() {
    std::memcpy(m_m, kIdentity, sizeof m_m);
}

void CMatrix::SetData(const double* values) {
    std::memcpy(m_m, values, sizeof m_m);
}

void CMatrix::PreMultiply(const CMatrix& a) {
    *this = a.Then(*this);
}

CVector& CMatrix::Transform(CVector& out, const CVector& p) const {
    return out = Apply(p);
}

CMatrix& CMatrix::Multiply(CMatrix& out, const CMatrix& a) const {
    return out = a.Then(*this);
}

int CMatrix::operator==(const CMatrix& o) const {
    // Written as a negated less-than so that a NaN element makes the matrices unequal.
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(m_m[i] - o.m_m[i]) < kTolerance))
            return 0;
    return 1;
}

int CMatrix::operator!=(const CMatrix& o) const {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(m_m[i] - o.m_m[i]) > kTolerance)
            return 1;
    return 0;
}

CVector CMatrix::Apply(const CVector& p) const {
    const double v[4] = {p.GetX(), p.GetY(), p.GetZ(), p.GetW()};
    double r[4];
    for (int c = 0; c < 4; ++c)
        r[c] = v[0] * m_m[c] + v[1] * m_m[4 + c] + v[2] * m_m[8 + c] + v[3] * m_m[12 + c];
    return CVector(r[0], r[1], r[2], r[3]);
}

// Applies this matrix first, then b. Scaling by 2 and then moving by 5 takes x = 1 to 7; the other
// order gives 12.
CMatrix CMatrix::Then(const CMatrix& b) const {
    CMatrix out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += m_m[4 * r + k] * b.m_m[4 * k + c];
            out.m_m[4 * r + c] = s;
        }
    return out;
}

CMatrix CMatrix::Translation(const CVector& v) {
    CMatrix m;
    m.MakeTranslation(v);
    return m;
}

CMatrix CMatrix::Scaling(const CVector& v) {
    CMatrix m;
    m.MakeScale(v);
    return m;
}

CMatrix CMatrix::RotationZ(double radians) {
    CMatrix m;
    m.MakeRotation(radians, CVector(0, 0, 1, 1));
    return m;
}

// Neutralizes row 3 and compares the rest with the identity within the tolerance, so the identity
// itself counts as a translation by zero.
bool CMatrix::IsPureTranslation() const {
    CMatrix t = *this;
    t.SetRow(3, CVector(0, 0, 0, 1));
    return (t == CMatrix()) != 0;
}

} // namespace dxf
