// C3DMatrix and C3DVector: the serialisable transform and vector of the class library with which
// the converter composes part transforms and frames. A C3DMatrix is stored column by column
// (element (r, c) at 4c + r), the transpose of a Matrix44 holding the same transform.
#pragma once

#include <classlib/object.h>

namespace vardello {

// Provides four-component vectors and 4x4 matrices that plug into the class library: both classes
// override Serialize and return their own static runtimeClass as type information. Vectors are
// also the matrix's means of exchange, carrying its rows, columns, diagonal, scale, translation
// and rotation axis. Named getters that yield a vector or matrix write into an out parameter
// supplied by the caller, while the arithmetic operators return new objects or change the left
// side in place. The numbers themselves are public, so callers may also go around the accessors.
class C3DVector : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    C3DVector() = default; // (0, 0, 0, 1)
    C3DVector(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // Copies the four components only; the CObject base starts fresh instead of being copied.
    C3DVector(const C3DVector& o) : CObject(), x(o.x), y(o.y), z(o.z), w(o.w) {}

    void Serialize(classlib::CArchive& ar) override;
    virtual void SetX(float f) { x = f; }
    virtual float GetX() const { return x; }
    virtual void SetY(float f) { y = f; }
    virtual float GetY() const { return y; }
    virtual void SetZ(float f) { z = f; }
    virtual float GetZ() const { return z; }
    virtual void SetW(float f) { w = f; }
    virtual float GetW() const { return w; }
    virtual float GetLength() const;
    // x, y, z divided by the length (a zero length gives zero); out's w is left.
    virtual C3DVector& GetNormalized(C3DVector& out) const;
    virtual float GetDistance(const C3DVector& other) const;
    // Callers that index this pointer rely on x, y, z and w being declared together in this order,
    // so no field may be put between them.
    virtual float* GetData() { return &x; }
    virtual void Set(float x, float y, float z, float w);
    virtual C3DVector& SetXYZW(float x, float y, float z, float w);
    // The copy is allocated with new, so the caller has to delete it.
    virtual C3DVector* Clone() const { return new C3DVector(*this); }
    virtual C3DVector& operator=(const C3DVector& other);
    virtual C3DVector operator+(const C3DVector& o) const;
    virtual C3DVector operator+() const;
    virtual C3DVector operator-(const C3DVector& o) const;
    virtual C3DVector operator-() const;
    virtual C3DVector& operator+=(const C3DVector& o);
    virtual C3DVector& operator-=(const C3DVector& o);
    virtual C3DVector& operator*=(float f);
    virtual C3DVector& operator/=(float f);
    virtual float Dot(const C3DVector& o) const;
    virtual C3DVector operator*(float f) const;
    virtual C3DVector operator/(float f) const;
    virtual C3DVector Cross(const C3DVector& o) const;
    virtual bool operator==(const C3DVector& o) const;
    virtual bool operator!=(const C3DVector& o) const;

    // w starts at 1, which makes a default vector a point, not a direction, in homogeneous
    // coordinates.
    float x = 0, y = 0, z = 0, w = 1;
};

class C3DMatrix : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    C3DMatrix(); // identity
    C3DMatrix(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
              float m8, float m9, float m10, float m11, float m12, float m13, float m14, float m15);
    C3DMatrix(const C3DMatrix& o);

    void Serialize(classlib::CArchive& ar) override;
    virtual void GetColumn(int c, C3DVector& out) const;
    virtual void GetRow(int r, C3DVector& out) const;
    virtual void GetDiagonal(C3DVector& out) const;
    virtual void GetScale(C3DVector& out) const;
    // Points at the 16 floats in column order. They cannot be handed to a Matrix44 unchanged: the
    // x translation is m[12] here but index 3 there.
    virtual float* GetData() { return m; }
    virtual void GetInverse(C3DMatrix& out) const;
    virtual void GetRigidInverse(C3DMatrix& out) const;
    virtual void GetTranspose(C3DMatrix& out) const;
    virtual void Set(float m0, float m1, float m2, float m3, float m4, float m5, float m6,
                     float m7, float m8, float m9, float m10, float m11, float m12, float m13,
                     float m14, float m15);
    virtual void SetColumn(int c, const C3DVector& v);
    virtual void SetRow(int r, const C3DVector& v);
    virtual void SetDiagonal(const C3DVector& v);
    virtual void SetScaling(const C3DVector& v);
    virtual void SetTranslation(const C3DVector& v);
    virtual void SetRotation(float angle, const C3DVector& axis);
    virtual void SetIdentity();
    // Allocates with new like the vector's Clone; the caller owns the result.
    virtual C3DMatrix* Clone() const { return new C3DMatrix(*this); }
    virtual void SetData(const float* values);
    virtual C3DMatrix& operator=(const C3DMatrix& other);
    // The column comes first, the reverse of Matrix44::at. Element(3, 1) is m[13], the y
    // translation. Neither index is checked, so both must be 0 to 3.
    virtual float& Element(int c, int r) { return m[4 * c + r]; }
    virtual float GetElement(int c, int r) const { return m[4 * c + r]; }
    virtual C3DMatrix& operator*=(const C3DMatrix& other);
    virtual C3DVector Transform(const C3DVector& v) const;
    virtual C3DMatrix operator*(const C3DMatrix& other) const;
    virtual bool operator==(const C3DMatrix& other) const;
    virtual bool operator!=(const C3DMatrix& other) const;

    // Has no initialiser, so every constructor must fill all 16 values.
    float m[16];
};

} // namespace vardello
