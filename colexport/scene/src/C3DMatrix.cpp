/*
 * Provides four-component vectors and 4x4 matrices with tolerance comparison and archive storage.
 * A matrix is kept column by column, so element (row, col) is m[4 * col + row] and a translation
 * sits in m[12] to m[14]; Transform, the product and the setters rely on this. Vectors are
 * columns, so in a * b the effect of b comes first. Several getters write into a reference
 * argument, and whether it may be the source object differs by method.
 */
#include "colexport/C3DMatrix.h"

#include <classlib/archive.h>
#include <tlos/dynlib.h>

#include <cmath>
#include <cstdio>
#include <utility>

namespace vardello {

namespace {
constexpr float kTolerance = 0.00001f;

void DebugOutput(const char* text) {
    platform::OutputDebugString(text);
}
} // namespace

const classlib::CRuntimeClass C3DVector::runtimeClass = classlib::CRuntimeClass::Make<C3DVector>(
    "C3DVector", classlib::VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);
const classlib::CRuntimeClass C3DMatrix::runtimeClass = classlib::CRuntimeClass::Make<C3DMatrix>(
    "C3DMatrix", classlib::VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);

void C3DVector::Serialize(classlib::CArchive& ar) {
    if (ar.IsStoring())
        ar << x << y << z << w;
    else
        ar >> x >> y >> z >> w;
}

float C3DVector::GetLength() const {
    return std::sqrt(x * x + y * y + z * z);
}

// The length is taken before out is written, so out may be this same vector. A zero vector yields
// zeros rather than a division by zero, and out.w is left alone. For example, (3, 4, 0) has length
// 5 and yields (0.6, 0.8, 0).
C3DVector& C3DVector::GetNormalized(C3DVector& out) const {
    const float len = GetLength();
    if (len == 0) {
        out.x = out.y = out.z = 0;
    } else {
        out.x = x / len;
        out.y = y / len;
        out.z = z / len;
    }
    return out;
}

float C3DVector::GetDistance(const C3DVector& other) const {
    return (*this - other).GetLength();
}

void C3DVector::Set(float nx, float ny, float nz, float nw) {
    x = nx, y = ny, z = nz, w = nw;
}

C3DVector& C3DVector::SetXYZW(float nx, float ny, float nz, float nw) {
    Set(nx, ny, nz, nw);
    return *this;
}

C3DVector& C3DVector::operator=(const C3DVector& o) {
    if (&o != this)
        Set(o.x, o.y, o.z, o.w);
    return *this;
}

// Like the other operators that return a new vector, this sets w to 1 whatever the operands hold;
// the compound forms such as += leave w as it was.
C3DVector C3DVector::operator+(const C3DVector& o) const {
    return C3DVector(x + o.x, y + o.y, z + o.z, 1);
}
C3DVector C3DVector::operator+() const {
    return C3DVector(x, y, z, 1);
}
C3DVector C3DVector::operator-(const C3DVector& o) const {
    return C3DVector(x - o.x, y - o.y, z - o.z, 1);
}
C3DVector C3DVector::operator-() const {
    return C3DVector(-x, -y, -z, 1);
}
C3DVector& C3DVector::operator+=(const C3DVector& o) {
    x += o.x, y += o.y, z += o.z;
    return *this;
}
C3DVector& C3DVector::operator-=(const C3DVector& o) {
    x -= o.x, y -= o.y, z -= o.z;
    return *this;
}
C3DVector& C3DVector::operator*=(float f) {
    x *= f, y *= f, z *= f;
    return *this;
}
C3DVector& C3DVector::operator/=(float f) {
    x /= f, y /= f, z /= f;
    return *this;
}
float C3DVector::Dot(const C3DVector& o) const {
    return x * o.x + y * o.y + z * o.z;
}
C3DVector C3DVector::operator*(float f) const {
    return C3DVector(x * f, y * f, z * f, 1);
}
C3DVector C3DVector::operator/(float f) const {
    return C3DVector(x / f, y / f, z / f, 1);
}
C3DVector C3DVector::Cross(const C3DVector& o) const {
    return C3DVector(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x, 1);
}
// Compares x, y and z and ignores w. The tolerance is absolute, so 1 and 1.000005 match.
bool C3DVector::operator==(const C3DVector& o) const {
    return std::fabs(x - o.x) < kTolerance && std::fabs(y - o.y) < kTolerance &&
           std::fabs(z - o.z) < kTolerance;
}
bool C3DVector::operator!=(const C3DVector& o) const {
    return !(*this == o);
}

C3DMatrix::C3DMatrix() {
    SetIdentity();
}

C3DMatrix::C3DMatrix(float m0, float m1, float m2, float m3, float m4, float m5, float m6,
                     float m7, float m8, float m9, float m10, float m11, float m12, float m13,
                     float m14, float m15) {
    Set(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15);
}

C3DMatrix::C3DMatrix(const C3DMatrix& o) : CObject() {
    SetData(o.m);
}

void C3DMatrix::Serialize(classlib::CArchive& ar) {
    for (float& v : m) {
        if (ar.IsStoring())
            ar << v;
        else
            ar >> v;
    }
}

void C3DMatrix::GetColumn(int c, C3DVector& out) const {
    out.Set(m[4 * c], m[4 * c + 1], m[4 * c + 2], m[4 * c + 3]);
}
void C3DMatrix::GetRow(int r, C3DVector& out) const {
    out.Set(m[r], m[r + 4], m[r + 8], m[r + 12]);
}
void C3DMatrix::GetDiagonal(C3DVector& out) const {
    out.Set(m[0], m[5], m[10], m[15]);
}
// Scale is read as the lengths of the first three columns, so a mirroring factor of -2 comes back
// as 2. out.w is not written.
void C3DMatrix::GetScale(C3DVector& out) const {
    out.x = C3DVector(m[0], m[1], m[2], 0).GetLength();
    out.y = C3DVector(m[4], m[5], m[6], 0).GetLength();
    out.z = C3DVector(m[8], m[9], m[10], 0).GetLength();
}

// Gauss-Jordan elimination with full pivoting, done in place on the copy in out, so out may be
// this matrix. The rows of a are the matrix's columns, which does not affect the result: the
// inverse of a transpose is the transpose of the inverse.
void C3DMatrix::GetInverse(C3DMatrix& out) const {
    out = *this;
    float(*a)[4] = reinterpret_cast<float(*)[4]>(out.m);
    int used[4] = {0, 0, 0, 0}, rowOf[4] = {0, 0, 0, 0}, colOf[4] = {0, 0, 0, 0};
    int irow = 0, icol = 0;
    for (int i = 0; i < 4; ++i) {
        float big = 0;
        for (int j = 0; j < 4; ++j) {
            if (used[j] == 1)
                continue;
            for (int k = 0; k < 4; ++k) {
                if (used[k] == 0) {
                    // With >= the last of equal candidates wins: for the identity the first pass
                    // picks a[3][3], the next a[2][2].
                    if (std::fabs(a[j][k]) >= big) {
                        big = std::fabs(a[j][k]);
                        irow = j;
                        icol = k;
                    }
                } else if (used[k] > 1) {
                    DebugOutput("Inverse, Gauss-Jordan elimination: Singular Matrix-1\r\n");
                }
            }
        }
        used[icol] += 1;
        // Brings the pivot onto the diagonal. The index pair is recorded below because each row
        // swap must be undone as a column swap at the end.
        if (irow != icol)
            for (int l = 0; l < 4; ++l)
                std::swap(a[irow][l], a[icol][l]);
        rowOf[i] = irow;
        colOf[i] = icol;
        if (a[icol][icol] == 0)
            DebugOutput("Inverse, Gauss-Jordan elimination: Singular Matrix-2\r\n");
        const float p = 1 / a[icol][icol];
        // Writing 1 before the scaling leaves 1 / pivot in this cell, so the inverse grows inside
        // the eliminated column and no second matrix is needed.
        a[icol][icol] = 1;
        for (int l = 0; l < 4; ++l)
            a[icol][l] *= p;
        for (int ll = 0; ll < 4; ++ll) {
            if (ll == icol)
                continue;
            const float d = a[ll][icol];
            // Clearing the cell first serves the same purpose in the other rows: with pivot 4 and
            // d = 2 it ends as 0 - 0.25 * 2 = -0.5.
            a[ll][icol] = 0;
            for (int l = 0; l < 4; ++l)
                a[ll][l] -= a[icol][l] * d;
        }
    }
    // Undone from last to first, since later swaps were made on top of earlier ones.
    for (int i = 3; i >= 0; --i)
        if (rowOf[i] != colOf[i])
            for (int k = 0; k < 4; ++k)
                std::swap(a[k][rowOf[i]], a[k][colOf[i]]);
}

// A shortcut for rotation plus translation: it transposes the 3x3 part and applies that to the
// negated translation. A matrix with scale needs GetInverse. out must be another object, as m is
// still read after out is written, and must already hold 0, 0, 0, 1 in m[3], m[7], m[11], m[15],
// as a default-constructed matrix does.
void C3DMatrix::GetRigidInverse(C3DMatrix& out) const {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out.m[4 * i + j] = m[4 * j + i];
    const float tx = m[12], ty = m[13], tz = m[14];
    out.m[12] = -(tx * m[0] + ty * m[1] + tz * m[2]);
    out.m[13] = -(tx * m[4] + ty * m[5] + tz * m[6]);
    out.m[14] = -(tx * m[8] + ty * m[9] + tz * m[10]);
}

// Collecting into t first lets out be this matrix.
void C3DMatrix::GetTranspose(C3DMatrix& out) const {
    float t[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            t[4 * i + j] = m[4 * j + i];
    out.SetData(t);
}

void C3DMatrix::Set(float m0, float m1, float m2, float m3, float m4, float m5, float m6,
                    float m7, float m8, float m9, float m10, float m11, float m12, float m13,
                    float m14, float m15) {
    const float v[16] = {m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15};
    SetData(v);
}

void C3DMatrix::SetColumn(int c, const C3DVector& v) {
    m[4 * c] = v.x, m[4 * c + 1] = v.y, m[4 * c + 2] = v.z, m[4 * c + 3] = v.w;
}
void C3DMatrix::SetRow(int r, const C3DVector& v) {
    m[r] = v.x, m[r + 4] = v.y, m[r + 8] = v.z, m[r + 12] = v.w;
}
void C3DMatrix::SetDiagonal(const C3DVector& v) {
    m[0] = v.x, m[5] = v.y, m[10] = v.z, m[15] = v.w;
}
// v.w lands in m[15], so it has to be 1 for a plain scaling; the same goes for SetTranslation.
void C3DMatrix::SetScaling(const C3DVector& v) {
    SetIdentity();
    SetDiagonal(v);
}
void C3DMatrix::SetTranslation(const C3DVector& v) {
    SetIdentity();
    SetColumn(3, v);
}

// The angle is in radians and the axis may have any non-zero length. A quarter turn about z has c
// = 0, s = 1, t = 1, hence m[1] = 1 and m[4] = -1, which carries the x axis to y.
void C3DMatrix::SetRotation(float angle, const C3DVector& axis) {
    SetIdentity();
    C3DVector n;
    axis.GetNormalized(n);
    const float x = n.x, y = n.y, z = n.z;
    const float c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    m[0] = c + x * x * t, m[1] = x * y * t + z * s, m[2] = x * z * t - y * s;
    m[4] = x * y * t - z * s, m[5] = c + y * y * t, m[6] = y * z * t + x * s;
    m[8] = x * z * t + y * s, m[9] = y * z * t - x * s, m[10] = c + z * z * t;
}

void C3DMatrix::SetIdentity() {
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void C3DMatrix::SetData(const float* values) {
    for (int i = 0; i < 16; ++i)
        m[i] = values[i];
}

C3DMatrix& C3DMatrix::operator=(const C3DMatrix& other) {
    if (&other != this)
        SetData(other.m);
    return *this;
}

C3DMatrix C3DMatrix::operator*(const C3DMatrix& o) const {
    C3DMatrix r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += m[4 * k + row] * o.m[4 * col + k];
            r.m[4 * col + row] = s;
        }
    return r;
}

C3DMatrix& C3DMatrix::operator*=(const C3DMatrix& other) {
    *this = *this * other;
    return *this;
}

// A w of 1 adds the translation column in full and a w of 0 drops it, which suits directions. The
// result is not divided by its w.
C3DVector C3DMatrix::Transform(const C3DVector& v) const {
    return C3DVector(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
                     m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                     m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                     m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w);
}

bool C3DMatrix::operator==(const C3DMatrix& other) const {
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(m[i] - other.m[i]) < kTolerance))
            return false;
    return true;
}

bool C3DMatrix::operator!=(const C3DMatrix& other) const {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(m[i] - other.m[i]) > kTolerance)
            return true;
    return false;
}

} // namespace vardello
