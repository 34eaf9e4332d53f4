/*
 * Builds and multiplies 4x4 matrices stored row by row, with element (row, col) at m_[4 * row +
 * col], for vectors taken as columns. This is the transpose of the C3DMatrix layout, so sixteen
 * floats copied between the two need transposing.
 */
#include "colexport/Matrix44.h"

#include "colexport/Exception.h"
#include "colexport/Scene.h"

#include <cmath>

namespace vardello {

Matrix44::Matrix44() : m_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

Matrix44::Matrix44(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
                   float m8, float m9, float m10, float m11, float m12, float m13, float m14,
                   float m15)
    : m_{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15} {}

// With unsigned indices one comparison also rejects negative arguments, as -1 arrives as a huge
// value. The checks precede the write, so a throw leaves the matrix unchanged.
void Matrix44::set(unsigned row, unsigned col, float value) {
    if (row >= 4)
        throw Exception::Assertion("row < 4", ".\\Matrix44", 287);
    if (col >= 4)
        throw Exception::Assertion("col < 4", ".\\Matrix44", 288);
    m_[4 * row + col] = value;
}

float& Matrix44::at(unsigned row, unsigned col) {
    if (row >= 4)
        throw Exception::Assertion("row < 4", ".\\Matrix44", 305);
    if (col >= 4)
        throw Exception::Assertion("col < 4", ".\\Matrix44", 306);
    return m_[4 * row + col];
}

Matrix44 operator*(const Matrix44& a, const Matrix44& b) {
    Matrix44 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a.m_[4 * i + k] * b.m_[4 * k + j];
            r.m_[4 * i + j] = s;
        }
    return r;
}

Matrix44& Matrix44::operator*=(const Matrix44& other) {
    *this = *this * other;
    return *this;
}

// Uses only the upper-left 3x3 part; the fourth column is ignored, so a direction turns without
// being moved.
Vector3 Matrix44::rotate(const Vector3& v) const {
    return Vector3(m_[0] * v.x + m_[1] * v.y + m_[2] * v.z, m_[4] * v.x + m_[5] * v.y + m_[6] * v.z,
                   m_[8] * v.x + m_[9] * v.y + m_[10] * v.z);
}

Matrix44 Matrix44::rotationX(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return Matrix44(1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1);
}

Matrix44 Matrix44::rotationY(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return Matrix44(c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1);
}

// For a quarter turn c = 0 and s = 1, so rotate takes (1, 0, 0) to (0, 1, 0).
Matrix44 Matrix44::rotationZ(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return Matrix44(c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

} // namespace vardello
