/*
 * Does the vector and matrix arithmetic in single precision, with vectors as rows: Transform puts
 * the vector on the left, so a translation sits in row 3 and a.Product(b) applies a first. The
 * setters build a matrix from identity or raw values, and LookAt combines them with the vector
 * operations and RigidInverse. Inverse handles general matrices, RigidInverse only rotation plus
 * translation. Lengths and comparisons of vectors leave w out.
 */
#include "math3d.h"

#include "classlib/archive.h"
#include "tlos/dynlib.h"

#include <cmath>
#include <cstring>
#include <utility>

const classlib::CRuntimeClass C3DVector::runtimeClass = classlib::CRuntimeClass::Make<C3DVector>(
    "C3DVector", classlib::VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);
const classlib::CRuntimeClass C3DMatrix::runtimeClass = classlib::CRuntimeClass::Make<C3DMatrix>(
    "C3DMatrix", classlib::VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);

// Both branches must keep the same order of fields, or stored vectors would be read back
// scrambled.
void C3DVector::Serialize(classlib::CArchive& ar) {
    if (ar.IsLoading())
        ar >> x >> y >> z >> w;
    else
        ar << x << y << z << w;
}

void C3DMatrix::Serialize(classlib::CArchive& ar) {
    for (auto& row : m)
        for (float& e : row) {
            if (ar.IsLoading())
                ar >> e;
            else
                ar << e;
        }
}

float C3DVector::Length() const {
    return std::sqrt(x * x + y * y + z * z);
}

// The length is taken before anything is written, so out may be the vector itself, as LookAt uses
// it. A zero vector gives zeros instead of a division by zero, and w of out is not touched.
void C3DVector::Normalize(C3DVector& out) const {
    const float length = Length();
    if (length == 0) {
        out.x = out.y = out.z = 0;
        return;
    }
    out.x = x / length, out.y = y / length, out.z = z / length;
}

float C3DVector::Distance(const C3DVector& o) const {
    return Subtract(o).Length();
}

bool C3DVector::IsEqual(const C3DVector& o) const {
    return std::fabs(x - o.x) < 0.00001f && std::fabs(y - o.y) < 0.00001f &&
           std::fabs(z - o.z) < 0.00001f;
}

// The scale is the length of each of the first three rows, so the sign is lost: a row of (-2, 0,
// 0) gives 2.
void C3DMatrix::GetScale(C3DVector& v) const {
    for (int i = 0; i < 3; ++i)
        v.Data()[i] = std::sqrt(m[i][0] * m[i][0] + m[i][1] * m[i][1] + m[i][2] * m[i][2]);
}

// Gauss-Jordan elimination with full pivoting, done in place on the copy in out, so out may be
// this matrix. The matrix must be invertible.
void C3DMatrix::Inverse(C3DMatrix& out) const {
    out = *this;
    float(&a)[4][4] = out.m;
    int indexRow[4] = {}, indexColumn[4] = {}, pivots[4] = {};
    for (int i = 0; i < 4; ++i) {
        float big = 0;
        int row = 0, column = 0;
        for (int j = 0; j < 4; ++j) {
            if (pivots[j] == 1)
                continue;
            for (int k = 0; k < 4; ++k) {
                if (pivots[k] == 0) {
                    if (std::fabs(a[j][k]) >= big) {
                        big = std::fabs(a[j][k]);
                        row = j;
                        column = k;
                    }
                } else if (pivots[k] > 1) {
                    platform::OutputDebugString(
                        "Inverse, Gauss-Jordan elimination: Singular Matrix-1\r\n");
                }
            }
        }
        ++pivots[column];
        // Moves the pivot onto the diagonal. The two indices are kept because this row swap has to
        // be undone as a column swap at the end.
        if (row != column)
            for (int k = 0; k < 4; ++k)
                std::swap(a[row][k], a[column][k]);
        indexRow[i] = row;
        indexColumn[i] = column;
        if (a[column][column] == 0)
            platform::OutputDebugString("Inverse, Gauss-Jordan elimination: Singular Matrix-2\r\n");
        const float inverse = 1.0f / a[column][column];
        // Writing 1 before the row is scaled lets the inverse grow in the same storage: a pivot of
        // 4 leaves 0.25 here.
        a[column][column] = 1;
        for (int k = 0; k < 4; ++k)
            a[column][k] *= inverse;
        for (int j = 0; j < 4; ++j) {
            if (j == column)
                continue;
            const float f = a[j][column];
            a[j][column] = 0;
            for (int k = 0; k < 4; ++k)
                a[j][k] -= a[column][k] * f;
        }
    }
    // The swaps are undone last to first; another order would mix up the columns when several
    // pivots were moved.
    for (int i = 3; i >= 0; --i)
        if (indexRow[i] != indexColumn[i])
            for (int k = 0; k < 4; ++k)
                std::swap(a[k][indexRow[i]], a[k][indexColumn[i]]);
}

// Valid only when the upper 3x3 part is a pure rotation, whose inverse is its transpose. out must
// be another matrix, since m is read after out is written. Column 3 of out is not set, so the
// caller prepares it.
void C3DMatrix::RigidInverse(C3DMatrix& out) const {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[r][c] = m[c][r];
    for (int i = 0; i < 3; ++i)
        out.m[3][i] = -(m[3][0] * m[i][0] + m[3][1] * m[i][1] + m[3][2] * m[i][2]);
}

void C3DMatrix::Transpose(C3DMatrix& out) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = m[c][r];
}

void C3DMatrix::Set(float a00, float a01, float a02, float a03, float a10, float a11, float a12,
                    float a13, float a20, float a21, float a22, float a23, float a30, float a31,
                    float a32, float a33) {
    const float v[16] = {a00, a01, a02, a03, a10, a11, a12, a13,
                         a20, a21, a22, a23, a30, a31, a32, a33};
    SetData(v);
}

void C3DMatrix::SetScale(const C3DVector& v) {
    SetIdentity();
    SetDiagonal(v);
}

void C3DMatrix::SetTranslation(const C3DVector& v) {
    SetIdentity();
    SetRow(3, v);
}

// The angle is in radians and the axis may have any length except zero. A quarter turn about z
// takes (1, 0, 0) to (0, 1, 0).
void C3DMatrix::SetRotation(float angle, const C3DVector& axis) {
    SetIdentity();
    C3DVector n;
    axis.Normalize(n);
    const float x = n.x, y = n.y, z = n.z;
    const float s = std::sin(angle), c = std::cos(angle), t = 1 - c;
    m[0][0] = t * x * x + c, m[0][1] = t * x * y + z * s, m[0][2] = t * z * x - y * s;
    m[1][0] = t * x * y - z * s, m[1][1] = t * y * y + c, m[1][2] = t * y * z + x * s;
    m[2][0] = t * z * x + y * s, m[2][1] = t * y * z - x * s, m[2][2] = t * z * z + c;
}

void C3DMatrix::SetIdentity() {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = r == c ? 1.0f : 0.0f;
}

// The second parameter is ignored. up must not be parallel to direction, or the cross product has
// no length.
void C3DMatrix::LookAt(const C3DVector& eye, float, const C3DVector& direction,
                       const C3DVector& up) {
    C3DVector n;
    direction.Normalize(n);
    C3DMatrix local;
    local.SetColumn(2, n.Negate());
    C3DVector r = n.Cross(up);
    C3DVector v = n.Cross(r).Negate();
    r.Normalize(r);
    v.Normalize(v);
    local.SetColumn(1, v);
    local.SetColumn(0, r);
    // Row 3 is neutral while the negated eye is transformed, so that only the rotation acts on it.
    local.SetRow(3, C3DVector(0, 0, 0, 1));
    const C3DVector e = eye.Negate();
    local.SetRow(3, local.Transform(C3DVector(e.x, e.y, e.z, 1)));
    // Supplies the last column, which RigidInverse leaves alone. The result places the camera in
    // the world, with the eye in row 3.
    SetIdentity();
    local.RigidInverse(*this);
}

void C3DMatrix::SetData(const float* values) {
    std::memcpy(m, values, sizeof m);
}

// With w = 1 the translation in row 3 is added; with w = 0 it drops out, as a direction needs.
C3DVector C3DMatrix::Transform(const C3DVector& v) const {
    C3DVector out;
    float* o = out.Data();
    for (int c = 0; c < 4; ++c)
        o[c] = v.x * m[0][c] + v.y * m[1][c] + v.z * m[2][c] + v.w * m[3][c];
    return out;
}

bool C3DMatrix::IsEqual(const C3DMatrix& o) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(m[r][c] - o.m[r][c]) >= 0.00001f)
                return false;
    return true;
}

C3DMatrix C3DMatrix::Product(const C3DMatrix& right) const {
    C3DMatrix out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += m[r][k] * right.m[k][c];
            out.m[r][c] = sum;
        }
    return out;
}

namespace CMath {

constexpr float kPi = 3.1415927f;

float DegreesToRadians(float x) {
    return x / 180 * kPi;
}

float RadiansToDegrees(float x) {
    return x / kPi * 180;
}

} // namespace CMath
