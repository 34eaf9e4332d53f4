// Small vector and matrix helpers. Matrices follow the row-vector convention (p' = p M) with the
// translation in the fourth row, so that offsets compose exactly as the host library composes
// them: M = Scale x RotX x RotY x RotZ x Translate, child world = M_child x M_parent.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace kx {

struct Vec3 {
    double x = 0, y = 0, z = 0;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3&) const = default;
};
inline double Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const Vec3& a) {
    return std::sqrt(Dot(a, a));
}
inline Vec3 Normalized(const Vec3& a) {
    double l = Length(a);
    return l > 0 ? a * (1.0 / l) : Vec3{};
}

struct Mat4 {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double& at(int r, int c) { return m[r * 4 + c]; }
    double at(int r, int c) const { return m[r * 4 + c]; }
};

Mat4 Multiply(const Mat4& a, const Mat4& b);
Mat4 Scale(double sx, double sy, double sz);
Mat4 RotateX(double rad);
Mat4 RotateY(double rad);
Mat4 RotateZ(double rad);
Mat4 Translate(double tx, double ty, double tz);
// Placement matrix of an offset triple (rotation in degrees).
Mat4 FromOffset(const Vec3& pos, const Vec3& rotDeg, const Vec3& scale);
// The frame of a box of this size at this corner within `frame`: the bits of
// Multiply(Multiply(Scale(size), Translate(corner)), frame).
Mat4 BoxFrame(const Vec3& size, const Vec3& corner, const Mat4& frame);
bool Invert(const Mat4& a, Mat4& out);
// Inline: boxes and picks run it over every vertex of a scene.
inline Vec3 TransformPoint(const Vec3& p, const Mat4& m) {
    double x = p.x * m.at(0, 0) + p.y * m.at(1, 0) + p.z * m.at(2, 0) + m.at(3, 0);
    double y = p.x * m.at(0, 1) + p.y * m.at(1, 1) + p.z * m.at(2, 1) + m.at(3, 1);
    double z = p.x * m.at(0, 2) + p.y * m.at(1, 2) + p.z * m.at(2, 2) + m.at(3, 2);
    double w = p.x * m.at(0, 3) + p.y * m.at(1, 3) + p.z * m.at(2, 3) + m.at(3, 3);
    if (w != 0 && w != 1)
        return {x / w, y / w, z / w};
    return {x, y, z};
}
Vec3 TransformVector(const Vec3& v, const Mat4& m);
// Normals under a possibly non-uniform scale: the inverse transpose, renormalised.
Vec3 TransformNormal(const Vec3& n, const Mat4& m);
// The same, for a matrix whose inverse is already known.
Vec3 NormalByInverse(const Vec3& n, const Mat4& inv);

struct Box {
    Vec3 lo{1e300, 1e300, 1e300};
    Vec3 hi{-1e300, -1e300, -1e300};
    bool Empty() const { return lo.x > hi.x; }
    void Add(const Vec3& p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    void Add(const Box& b);
    // Takes in a box made from an empty one by Add(point) alone, as if its points were added
    // here one by one in the same order (ties keep the value already here, as Add does). Unlike
    // Add(const Box&), a box of no points changes nothing and none is skipped.
    void Join(const Box& o) {
        lo = {std::min(lo.x, o.lo.x), std::min(lo.y, o.lo.y), std::min(lo.z, o.lo.z)};
        hi = {std::max(hi.x, o.hi.x), std::max(hi.y, o.hi.y), std::max(hi.z, o.hi.z)};
    }
};

} // namespace kx
