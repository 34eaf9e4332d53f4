// Double-precision vectors, planes and 4x4 matrices of the line drawings and the wall display
// pass. Matrices are row by row and points are row vectors (p' = p * M): the translation is the
// fourth row.
#pragma once

struct Vector3d {
    double x = 0, y = 0, z = 0;
    Vector3d operator+(const Vector3d& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3d operator-(const Vector3d& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3d operator-() const { return {-x, -y, -z}; }
    Vector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    Vector3d operator/(double s) const { return *this * (1.0 / s); }
};

struct Vector2d {
    double x = 0, y = 0;
    Vector2d operator+(const Vector2d& o) const { return {x + o.x, y + o.y}; }
    Vector2d operator-(const Vector2d& o) const { return {x - o.x, y - o.y}; }
    Vector2d operator*(double s) const { return {x * s, y * s}; }
    Vector2d operator/(double s) const { return *this * (1.0 / s); }
    double Length() const;
};

struct Plane {
    double a = 0, b = 0, c = 0, d = 0;
};

struct Mat4 {
    double m[4][4];
};

inline constexpr double kPi = 3.141592653589793;

double Vector3dLength(const Vector3d& v);
void Vector3dNormalize(Vector3d& v);
double Vector3dDot(const Vector3d& u, const Vector3d& v);
void Vector3dCross(Vector3d& out, const Vector3d& u, const Vector3d& v);
void PlaneFromNormalPoint(Plane& out, const Vector3d& n, const Vector3d& p);
void Mat4Identity(Mat4& m);
void Mat4RotationX(Mat4& m, double angle);
void Mat4RotationY(Mat4& m, double angle);
void Mat4RotationZ(Mat4& m, double angle);
void Mat4Translation(Mat4& m, double tx, double ty, double tz);
void Mat4Scale(Mat4& m, double sx, double sy, double sz);
void Mat4Multiply(Mat4& out, const Mat4& a, const Mat4& b);
// In place: m = m * n, or m = m * the rotation, translation or scale the builders above make.
void Mat4MultiplyBy(Mat4& m, const Mat4& n);
void Mat4RotateX(Mat4& m, double angle);
void Mat4RotateY(Mat4& m, double angle);
void Mat4RotateZ(Mat4& m, double angle);
void Mat4Translate(Mat4& m, double tx, double ty, double tz);
void Mat4ScaleBy(Mat4& m, double sx, double sy, double sz);
void Mat4TransformPoint(Vector3d& out, const Mat4& m, const Vector3d& p);
void Mat4TransformVector(Vector3d& out, const Mat4& m, const Vector3d& v);
// Scale, then rotation about x, y and z (degrees), then the move; single-precision inputs.
void Mat4FromOffset(Mat4& out, const float position[3], const float scale[3],
                    const float rotation[3]);
double DirectionAngleDegrees(const Vector2d& v);
