/*
 * Builds the matrix, eye and depth range that take world points to clip space for a pane.
 * CameraOf() makes the orthographic views itself and passes pane 3 on to ViewCamera(), which can
 * also move the eye sideways. Both fit the depth range to the scene box, so the result depends on
 * the scene as well as on the view session. CameraKeyOf() gathers the view values alone, for
 * comparison with a kept image.
 */
#include "camera.h"

#include "../views.h"

#include <algorithm>

namespace kx::render {
namespace {

// Depth range of the scene box along a unit direction, measured from origin.
void DepthRange(const Box& b, const Vec3& origin, const Vec3& dir, double& lo, double& hi) {
    lo = 1e300;
    hi = -1e300;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick hi or lo for x, y and z, so i = 5 is the corner (hi.x, lo.y,
        // hi.z).
        Vec3 c{i & 1 ? b.hi.x : b.lo.x, i & 2 ? b.hi.y : b.lo.y, i & 4 ? b.hi.z : b.lo.z};
        double t = Dot(c - origin, dir);
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
}

} // namespace

PaneCamera CameraOf(int pane, int width, int height) {
    if (pane == 3)
        return ViewCamera(Camera(), width, height, 0, 1);
    PaneCamera c;
    Mat4& m = c.viewProj;
    m.m.fill(0);
    const double w = std::max(width, 1), h = std::max(height, 1);
    Box box = SceneBox();
    const ViewSession& vs = VS();
    PaneAxes a = AxesOf(pane);
    // Sign of the viewing direction along the depth axis: panes 0 and 1 turn round with their
    // flag, from opposite defaults.
    double sd = pane == 0   ? (vs.otherSide[0] ? -1 : 1)
                : pane == 1 ? (vs.otherSide[1] ? 1 : -1)
                            : -1;
    Vec3 fwd;
    Axis(fwd, a.depth) = sd;
    c.forward = fwd;
    double k = vs.unitFactor;
    // Half the pane's width covers k * w / 2 world units, so with k = 10 and 800 pixels a point
    // 4000 from the centre lands on the clip edge.
    m.at(a.u, 0) = a.su / (k * w / 2);
    m.at(3, 0) = -a.su * Axis(vs.centre, a.u) / (k * w / 2);
    m.at(a.v, 1) = 1 / (k * h / 2);
    m.at(3, 1) = -Axis(vs.centre, a.v) / (k * h / 2);
    double lo = -1, hi = 1;
    if (!box.Empty())
        DepthRange(box, Vec3{}, fwd, lo, hi);
    // The constant 1 keeps the range from collapsing when the box is flat along the depth axis.
    double margin = 1 + 0.01 * (hi - lo);
    lo -= margin;
    hi += margin;
    m.at(a.depth, 2) = 2 * sd / (hi - lo);
    m.at(3, 2) = -2 * lo / (hi - lo) - 1;
    m.at(3, 3) = 1;
    c.nearZ = lo;
    c.farZ = hi;
    c.eye = fwd * (lo - margin);
    return c;
}

PaneCamera ViewCamera(const View& v, int width, int height, double eyeShift, double convergence) {
    PaneCamera c;
    Mat4& m = c.viewProj;
    m.m.fill(0);
    const double w = std::max(width, 1), h = std::max(height, 1);
    Box box = SceneBox();
    const ViewSession& vs = VS();
    Frame f = CameraFrame(v);
    c.eye = v.eye + f.r * eyeShift;
    c.forward = f.d;
    c.parallel = v.proj == 1;
    double lo = 1, hi = 100000;
    if (!box.Empty()) {
        DepthRange(box, v.eye, f.d, lo, hi);
        hi = hi * 1.02 + 10;
        // A perspective near plane must stay in front of the eye: with the box from -200 to 10000,
        // hi becomes 10210 and lo 10210 / 5000 = 2.04. A parallel view may start behind its eye.
        lo = c.parallel ? lo - 10 : std::max({lo * 0.98, hi / 5000, 1.0});
        if (hi <= lo)
            hi = lo + 1000;
    }
    if (vs.clipMode == 1) {
        lo = vs.nearFixed;
        hi = std::max(vs.farFixed, lo + 1);
    }
    c.nearZ = lo;
    c.farZ = hi;
    const Vec3 axes[3] = {f.r, f.u, f.d};
    double sx, sy;
    if (c.parallel) {
        sx = 2 / std::max(v.extW, 1e-6);
        sy = sx * w / h;
    } else {
        sx = 1 / std::tan(std::clamp((double)v.fov, 0.01, 179.0) * kDeg / 2);
        sy = sx * w / h;
    }
    double rows[3][4]; // view-space x, y, z as affine functions of the world point
    for (int i = 0; i < 3; ++i) {
        rows[i][0] = axes[i].x;
        rows[i][1] = axes[i].y;
        rows[i][2] = axes[i].z;
        rows[i][3] = -Dot(c.eye, axes[i]);
    }
    // An eye moved sideways keeps the convergence plane where the centred eye sees it.
    const double skew = c.parallel ? 0 : sx * eyeShift / std::max(convergence, 1e-6);
    for (int r = 0; r < 4; ++r) {
        // With eyeShift 30 and convergence 3000, a point at depth 3000 loses sx * 30 through
        // rows[0] and gets sx * 30 back from skew.
        m.at(r, 0) = sx * rows[0][r] + skew * rows[2][r];
        m.at(r, 1) = sy * rows[1][r];
        if (c.parallel) {
            m.at(r, 2) = 2 * rows[2][r] / (hi - lo);
            m.at(r, 3) = r == 3 ? 1 : 0;
        } else {
            // After the divide by w, which is the view depth, lo maps to -1 and hi to 1.
            double A = (hi + lo) / (hi - lo), B = -2 * hi * lo / (hi - lo);
            m.at(r, 2) = A * rows[2][r] + (r == 3 ? B : 0);
            m.at(r, 3) = rows[2][r];
        }
    }
    if (c.parallel)
        m.at(3, 2) -= 2 * lo / (hi - lo) + 1;
    return c;
}

CameraKey CameraKeyOf(int pane) {
    CameraKey k;
    const ViewSession& vs = VS();
    int i = 0;
    // Slots left unused stay 0, so whole keys can be compared. Pane 3 fills 16 of the 24, and
    // nothing here checks for running past the end.
    auto put = [&](double x) { k.v[i++] = x; };
    put(vs.pane[pane].w);
    put(vs.pane[pane].h);
    if (pane != 3) {
        put(vs.unitFactor);
        put(vs.centre.x);
        put(vs.centre.y);
        put(vs.centre.z);
        put(pane < 2 ? vs.otherSide[pane] : 0);
        return k;
    }
    const View& v = Camera();
    for (double x :
         {v.eye.x, v.eye.y, v.eye.z, v.dir.x, v.dir.y, v.dir.z, (double)v.fov, (double)v.bank,
          v.dist, (double)v.proj, v.extW, (double)vs.clipMode, vs.nearFixed, vs.farFixed})
        put(x);
    return k;
}

} // namespace kx::render
