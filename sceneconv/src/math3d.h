// Single-precision row-vector geometry of the scene writer: a point p is transformed as p x M,
// the translation lies in the last row, and products are written in the order the transforms
// apply.
#pragma once

#include "classlib/object.h"

#include <memory>

// Both classes can be stored in the class library's archives (schema 1, versionable).
class C3DVector : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    void Serialize(classlib::CArchive& ar) override; // x, y, z, w

    C3DVector() = default; // (0, 0, 0, 1)
    C3DVector(float x, float y, float z, float w = 1) : x(x), y(y), z(z), w(w) {}

    void SetX(float v) { x = v; }
    float GetX() const { return x; }
    void SetY(float v) { y = v; }
    float GetY() const { return y; }
    void SetZ(float v) { z = v; }
    float GetZ() const { return z; }
    void SetW(float v) { w = v; }
    float GetW() const { return w; }
    float Length() const;
    void Normalize(C3DVector& out) const;
    float Distance(const C3DVector& o) const;
    float* Data() { return &x; }
    void Set(float x_, float y_, float z_, float w_) { x = x_, y = y_, z = z_, w = w_; }
    std::unique_ptr<C3DVector> Clone() const { return std::make_unique<C3DVector>(*this); }
    void Assign(const C3DVector& o) { Set(o.x, o.y, o.z, o.w); }
    C3DVector Add(const C3DVector& o) const { return {x + o.x, y + o.y, z + o.z, 1}; }
    C3DVector Point() const { return {x, y, z, 1}; }
    C3DVector Subtract(const C3DVector& o) const { return {x - o.x, y - o.y, z - o.z, 1}; }
    C3DVector Negate() const { return {-x, -y, -z, 1}; }
    void AddInPlace(const C3DVector& o) { x += o.x, y += o.y, z += o.z; }
    void SubtractInPlace(const C3DVector& o) { x -= o.x, y -= o.y, z -= o.z; }
    void ScaleInPlace(float f) { x *= f, y *= f, z *= f; }
    void DivideInPlace(float f) { x /= f, y /= f, z /= f; }
    float Dot(const C3DVector& o) const { return x * o.x + y * o.y + z * o.z; }
    C3DVector Scaled(float f) const { return {x * f, y * f, z * f, 1}; }
    C3DVector Divided(float f) const { return {x / f, y / f, z / f, 1}; }
    C3DVector Cross(const C3DVector& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x, 1};
    }
    bool IsEqual(const C3DVector& o) const;
    bool IsNotEqual(const C3DVector& o) const { return !IsEqual(o); }

    float x = 0, y = 0, z = 0, w = 1;
};

inline C3DVector operator*(float f, const C3DVector& v) {
    return {f * v.x, f * v.y, f * v.z, 1};
}

class C3DMatrix : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    void Serialize(classlib::CArchive& ar) override; // the 16 elements row by row

    C3DMatrix() { SetIdentity(); }
    explicit C3DMatrix(const float (&values)[16]) { SetData(values); }

    void GetRow(int i, C3DVector& v) const { v.Set(m[i][0], m[i][1], m[i][2], m[i][3]); }
    void GetColumn(int i, C3DVector& v) const { v.Set(m[0][i], m[1][i], m[2][i], m[3][i]); }
    void GetDiagonal(C3DVector& v) const { v.Set(m[0][0], m[1][1], m[2][2], m[3][3]); }
    void GetScale(C3DVector& v) const;
    float* Data() { return &m[0][0]; }
    // General inverse by Gauss-Jordan elimination with full pivoting.
    void Inverse(C3DMatrix& out) const;
    // Inverse of a rotation (or reciprocal scale x rotation) with a translation; out's column 3 is
    // left as it is.
    void RigidInverse(C3DMatrix& out) const;
    void Transpose(C3DMatrix& out) const;
    void Set(float a00, float a01, float a02, float a03, float a10, float a11, float a12, float a13,
             float a20, float a21, float a22, float a23, float a30, float a31, float a32,
             float a33);
    void SetRow(int i, const C3DVector& v) {
        m[i][0] = v.x, m[i][1] = v.y, m[i][2] = v.z, m[i][3] = v.w;
    }
    void SetColumn(int i, const C3DVector& v) {
        m[0][i] = v.x, m[1][i] = v.y, m[2][i] = v.z, m[3][i] = v.w;
    }
    void SetDiagonal(const C3DVector& v) {
        m[0][0] = v.x, m[1][1] = v.y, m[2][2] = v.z, m[3][3] = v.w;
    }
    void SetScale(const C3DVector& v);
    void SetTranslation(const C3DVector& v);
    void SetRotation(float angle, const C3DVector& axis);
    void SetIdentity();
    std::unique_ptr<C3DMatrix> Clone() const { return std::make_unique<C3DMatrix>(*this); }
    void Assign(const C3DMatrix& o) { SetData(&o.m[0][0]); }
    // Camera-to-world matrix of an eye looking along direction with up; distance is unused.
    void LookAt(const C3DVector& eye, float distance, const C3DVector& direction,
                const C3DVector& up);
    void SetData(const float* values);
    float* Element(int r, int c) { return &m[r][c]; }
    float Get(int r, int c) const { return m[r][c]; }
    void PreMultiply(const C3DMatrix& other) { *this = other.Product(*this); }
    C3DVector Transform(const C3DVector& v) const;
    // other x this
    C3DMatrix Multiply(const C3DMatrix& other) const { return other.Product(*this); }
    bool IsEqual(const C3DMatrix& o) const;
    bool IsNotEqual(const C3DMatrix& o) const { return !IsEqual(o); }

    float m[4][4];

private:
    C3DMatrix Product(const C3DMatrix& right) const; // this x right
};

namespace CMath {
float DegreesToRadians(float x);
float RadiansToDegrees(float x);
} // namespace CMath
