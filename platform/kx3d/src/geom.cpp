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

namespace {

// The offset's matrix as the product of its five factors, one Multiply each.
Mat4 ComposeOffset(const Vec3& pos, const Vec3& rotDeg, const Vec3& scale) {
    const double k = M_PI / 180.0;
    Mat4 m = Scale(scale.x, scale.y, scale.z);
    m = Multiply(m, RotateX(rotDeg.x * k));
    m = Multiply(m, RotateY(rotDeg.y * k));
    m = Multiply(m, RotateZ(rotDeg.z * k));
    return Multiply(m, Translate(pos.x, pos.y, pos.z));
}

// m times a turn in the plane of axes a < b whose factor holds c at (a,a) and (b,b), s at (a,b)
// and -s at (b,a). Each entry takes the products Multiply would add, in its order, leaving out
// those with a zero of the factor: with finite entries such a product is a zero, and adding a zero
// changes no sum that starts from +0 (Multiply's never becomes -0), so the bits are Multiply's.
void Turn(Mat4& m, int a, int b, double c, double s) {
    for (int i = 0; i < 4; ++i) {
        const double x = m.at(i, a), y = m.at(i, b);
        for (int j = 0; j < 4; ++j)
            m.at(i, j) = 0.0 + m.at(i, j);
        m.at(i, a) = (0.0 + x * c) + y * -s;
        m.at(i, b) = (0.0 + x * s) + y * c;
    }
}

} // namespace

// Parts and shapes are placed by this for every frame, pick and box: the factors' products are
// formed without their zero entries (see Turn), and an offset whose matrix is not finite, where a
// zero entry times an infinite one would make a difference, takes the whole products.
Mat4 FromOffset(const Vec3& pos, const Vec3& rotDeg, const Vec3& scale) {
    const double k = M_PI / 180.0;
    Mat4 m = Scale(scale.x, scale.y, scale.z);
    const double ax = rotDeg.x * k, ay = rotDeg.y * k, az = rotDeg.z * k;
    // A turn by no angle has cos 1 and sin 0, the values the sines give.
    if (ax != 0)
        Turn(m, 1, 2, std::cos(ax), std::sin(ax));
    else
        Turn(m, 1, 2, 1, 0);
    if (ay != 0)
        Turn(m, 0, 2, std::cos(ay), -std::sin(ay));
    else
        Turn(m, 0, 2, 1, 0);
    if (az != 0)
        Turn(m, 0, 1, std::cos(az), std::sin(az));
    else
        Turn(m, 0, 1, 1, 0);
    const double t[3] = {pos.x, pos.y, pos.z};
    bool finite = true;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j)
            m.at(i, j) = (0.0 + m.at(i, j)) + m.at(i, 3) * t[j];
        m.at(i, 3) = 0.0 + m.at(i, 3);
        for (int j = 0; j < 4; ++j)
            finite = finite && std::isfinite(m.at(i, j));
    }
    return finite ? m : ComposeOffset(pos, rotDeg, scale);
}

// Scale then Translate is the size on the diagonal over the corner; of its products with `frame`
// only those without its zeros are formed, as in FromOffset, and a matrix that is not finite
// takes the whole products.
Mat4 BoxFrame(const Vec3& size, const Vec3& corner, const Mat4& frame) {
    const double e[3] = {size.x, size.y, size.z}, lo[3] = {corner.x, corner.y, corner.z};
    Mat4 r;
    bool finite = true;
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 3; ++i)
            r.at(i, j) = 0.0 + (0.0 + e[i]) * frame.at(i, j);
        double s = 0;
        for (int k = 0; k < 3; ++k)
            s += (0.0 + lo[k]) * frame.at(k, j);
        r.at(3, j) = s + frame.at(3, j);
        for (int i = 0; i < 4; ++i)
            finite = finite && std::isfinite(r.at(i, j));
    }
    return finite ? r
                  : Multiply(Multiply(Scale(size.x, size.y, size.z),
                                      Translate(corner.x, corner.y, corner.z)),
                             frame);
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
