// Matrix44: the scene's transform. 16 floats row by row (element (r, c) at 4r + c), column
// vectors, translation in column 3.
#pragma once

#include <array>

namespace vardello {

struct Vector3;

class Matrix44 {
public:
    Matrix44(); // identity
    Matrix44(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
             float m8, float m9, float m10, float m11, float m12, float m13, float m14, float m15);

    void set(unsigned row, unsigned col, float value);
    float& at(unsigned row, unsigned col);
    float get(unsigned index) const { return m_[index]; }

    Matrix44& operator*=(const Matrix44& other);
    Vector3 rotate(const Vector3& v) const;

    static Matrix44 rotationX(float angle);
    static Matrix44 rotationY(float angle);
    static Matrix44 rotationZ(float angle);

    friend Matrix44 operator*(const Matrix44& a, const Matrix44& b);

private:
    std::array<float, 16> m_;
};

} // namespace vardello
