#include "geom.h"

#include <algorithm>

namespace kx {

Mat4 Multiply(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k)
                s += a.at(i, k) * b.at(k, j);
            r.at(i, j) = s;
        }
    return r;
}

Mat4 Scale(double sx, double sy, double sz) {
    Mat4 r;
    r.at(0, 0) = sx;
    r.at(1, 1) = sy;
    r.at(2, 2) = sz;
    return r;
}

Mat4 RotateX(double a) {
    Mat4 r;
    r.at(1, 1) = std::cos(a);
    r.at(1, 2) = std::sin(a);
    r.at(2, 1) = -std::sin(a);
    r.at(2, 2) = std::cos(a);
    return r;
}

Mat4 RotateY(double a) {
    Mat4 r;
    r.at(0, 0) = std::cos(a);
    r.at(0, 2) = -std::sin(a);
    r.at(2, 0) = std::sin(a);
    r.at(2, 2) = std::cos(a);
    return r;
}

Mat4 RotateZ(double a) {
    Mat4 r;
    r.at(0, 0) = std::cos(a);
    r.at(0, 1) = std::sin(a);
    r.at(1, 0) = -std::sin(a);
    r.at(1, 1) = std::cos(a);
    return r;
}

Mat4 Translate(double tx, double ty, double tz) {
    Mat4 r;
    r.at(3, 0) = tx;
    r.at(3, 1) = ty;
    r.at(3, 2) = tz;
    return r;
}

Mat4 FromOffset(const Vec3& pos, const Vec3& rotDeg, const Vec3& scale) {
    const double k = M_PI / 180.0;
    Mat4 m = Scale(scale.x, scale.y, scale.z);
    m = Multiply(m, RotateX(rotDeg.x * k));
    m = Multiply(m, RotateY(rotDeg.y * k));
    m = Multiply(m, RotateZ(rotDeg.z * k));
    return Multiply(m, Translate(pos.x, pos.y, pos.z));
}

bool Invert(const Mat4& a, Mat4& out) {
    // Gauss-Jordan with partial pivoting; placement matrices are small and well conditioned.
    double w[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 8; ++j)
            w[i][j] = j < 4 ? a.at(i, j) : (j - 4 == i ? 1 : 0);
    for (int c = 0; c < 4; ++c) {
        int p = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(w[r][c]) > std::fabs(w[p][c]))
                p = r;
        if (std::fabs(w[p][c]) < 1e-300)
            return false;
        if (p != c)
            for (int j = 0; j < 8; ++j)
                std::swap(w[p][j], w[c][j]);
        double d = w[c][c];
        for (int j = 0; j < 8; ++j)
            w[c][j] /= d;
        for (int r = 0; r < 4; ++r) {
            if (r == c)
                continue;
            double f = w[r][c];
            if (f != 0)
                for (int j = 0; j < 8; ++j)
                    w[r][j] -= f * w[c][j];
        }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out.at(i, j) = w[i][j + 4];
    return true;
}

Vec3 TransformVector(const Vec3& v, const Mat4& m) {
    return {v.x * m.at(0, 0) + v.y * m.at(1, 0) + v.z * m.at(2, 0),
            v.x * m.at(0, 1) + v.y * m.at(1, 1) + v.z * m.at(2, 1),
            v.x * m.at(0, 2) + v.y * m.at(1, 2) + v.z * m.at(2, 2)};
}

Vec3 TransformNormal(const Vec3& n, const Mat4& m) {
    Mat4 inv;
    if (!Invert(m, inv))
        return Normalized(TransformVector(n, m));
    return NormalByInverse(n, inv);
}

Vec3 NormalByInverse(const Vec3& n, const Mat4& inv) {
    // Row-vector form: n' = (M^-1)^T applied to n, i.e. n' = M^-1 * n as a column.
    Vec3 r{inv.at(0, 0) * n.x + inv.at(0, 1) * n.y + inv.at(0, 2) * n.z,
           inv.at(1, 0) * n.x + inv.at(1, 1) * n.y + inv.at(1, 2) * n.z,
           inv.at(2, 0) * n.x + inv.at(2, 1) * n.y + inv.at(2, 2) * n.z};
    return Normalized(r);
}

void Box::Add(const Box& b) {
    if (b.Empty())
        return;
    Add(b.lo);
    Add(b.hi);
}

} // namespace kx
