/*
 * Vector, plane and 4x4 matrix arithmetic in which points are row vectors multiplied from the
 * left, with translation in the last row. The in-place functions build an elementary matrix and
 * multiply it on the right, so each new step acts after those already in the matrix. Angles are in
 * radians, except in Mat4FromOffset and DirectionAngleDegrees, which use degrees.
 */
#include "geometry.h"

#include <cmath>

double Vector2d::Length() const { return std::sqrt(x * x + y * y); }

double Vector3dLength(const Vector3d& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The vector must not have zero length, as the division is not guarded.
void Vector3dNormalize(Vector3d& v) { v = v / Vector3dLength(v); }

double Vector3dDot(const Vector3d& u, const Vector3d& v) {
    return u.x * v.x + u.y * v.y + u.z * v.z;
}

void Vector3dCross(Vector3d& out, const Vector3d& u, const Vector3d& v) {
    out = {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

void PlaneFromNormalPoint(Plane& out, const Vector3d& n, const Vector3d& p) {
    // The fourth term makes the plane equation zero at p: n = (0, 0, 1) and p = (0, 0, 5) give (0,
    // 0, 1, -5).
    out = {n.x, n.y, n.z, -Vector3dDot(n, p)};
}

void Mat4Identity(Mat4& m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[r][c] = r == c ? 1.0 : 0.0;
}

// A positive angle turns Y towards Z; the Y rotation turns Z towards X and the Z rotation turns X
// towards Y.
void Mat4RotationX(Mat4& m, double a) {
    Mat4Identity(m);
    m.m[1][1] = std::cos(a);
    m.m[1][2] = std::sin(a);
    m.m[2][1] = -std::sin(a);
    m.m[2][2] = std::cos(a);
}

void Mat4RotationY(Mat4& m, double a) {
    Mat4Identity(m);
    m.m[0][0] = std::cos(a);
    m.m[0][2] = -std::sin(a);
    m.m[2][0] = std::sin(a);
    m.m[2][2] = std::cos(a);
}

void Mat4RotationZ(Mat4& m, double a) {
    Mat4Identity(m);
    m.m[0][0] = std::cos(a);
    m.m[0][1] = std::sin(a);
    m.m[1][0] = -std::sin(a);
    m.m[1][1] = std::cos(a);
}

void Mat4Translation(Mat4& m, double tx, double ty, double tz) {
    Mat4Identity(m);
    m.m[3][0] = tx;
    m.m[3][1] = ty;
    m.m[3][2] = tz;
}

void Mat4Scale(Mat4& m, double sx, double sy, double sz) {
    Mat4Identity(m);
    m.m[0][0] = sx;
    m.m[1][1] = sy;
    m.m[2][2] = sz;
}

void Mat4Multiply(Mat4& out, const Mat4& a, const Mat4& b) {
    // The product is built in a temporary because the in-place functions pass the same matrix as
    // out and a.
    Mat4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double s = 0;
            for (int k = 0; k < 4; ++k)
                s += a.m[r][k] * b.m[k][c];
            t.m[r][c] = s;
        }
    out = t;
}

void Mat4TransformPoint(Vector3d& out, const Mat4& m, const Vector3d& p) {
    double v[4];
    for (int c = 0; c < 4; ++c)
        v[c] = p.x * m.m[0][c] + p.y * m.m[1][c] + p.z * m.m[2][c] + m.m[3][c];
    // Divides by the fourth component, which stays 1 for matrices made of the scales, rotations
    // and translations above.
    out = {v[0] / v[3], v[1] / v[3], v[2] / v[3]};
}

// Leaves out the translation row and the divide, as suits directions.
void Mat4TransformVector(Vector3d& out, const Mat4& m, const Vector3d& v) {
    double r[3];
    for (int c = 0; c < 3; ++c)
        r[c] = v.x * m.m[0][c] + v.y * m.m[1][c] + v.z * m.m[2][c];
    out = {r[0], r[1], r[2]};
}

void Mat4MultiplyBy(Mat4& m, const Mat4& n) {
    Mat4Multiply(m, m, n);
}

void Mat4RotateX(Mat4& m, double angle) {
    Mat4 t;
    Mat4RotationX(t, angle);
    Mat4Multiply(m, m, t);
}

void Mat4RotateY(Mat4& m, double angle) {
    Mat4 t;
    Mat4RotationY(t, angle);
    Mat4Multiply(m, m, t);
}

void Mat4RotateZ(Mat4& m, double angle) {
    Mat4 t;
    Mat4RotationZ(t, angle);
    Mat4Multiply(m, m, t);
}

void Mat4Translate(Mat4& m, double tx, double ty, double tz) {
    Mat4 t;
    Mat4Translation(t, tx, ty, tz);
    Mat4Multiply(m, m, t);
}

void Mat4ScaleBy(Mat4& m, double sx, double sy, double sz) {
    Mat4 t;
    Mat4Scale(t, sx, sy, sz);
    Mat4Multiply(m, m, t);
}

// Applies scale, then X, Y and Z rotation, then position; another order gives another placement.
// With scale 2, 90 degrees about Z and position (10, 0, 0), the point (1, 0, 0) goes to (2, 0, 0),
// (0, 2, 0) and at last (10, 2, 0).
void Mat4FromOffset(Mat4& out, const float position[3], const float scale[3],
                    const float rotation[3]) {
    Mat4Identity(out);
    Mat4ScaleBy(out, scale[0], scale[1], scale[2]);
    Mat4RotateX(out, rotation[0] * kPi / 180);
    Mat4RotateY(out, rotation[1] * kPi / 180);
    Mat4RotateZ(out, rotation[2] * kPi / 180);
    Mat4Translate(out, position[0], position[1], position[2]);
}

double DirectionAngleDegrees(const Vector2d& v) {
    // Fixes the zero vector at 0, since atan2 can return pi when x is a negative zero.
    if (v.x == 0 && v.y == 0)
        return 0;
    // The factor is 1/pi. Results run from -180 to 180, so (0, -1) gives -90 and not 270.
    return std::atan2(v.y, v.x) * 180 * 0.3183098861837907;
}
