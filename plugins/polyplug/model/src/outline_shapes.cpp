/*
 * Decides whether four points form a rectangle and gives such a rectangle a new size about its
 * centre. The test measures the sides and compares neighbouring directions; the resize relies on
 * it having passed, since it divides by the side lengths.
 */
#include "outline_shapes.h"

#include <cmath>

namespace polyplug::detail {

bool RectangleTest(const std::vector<mdPoint>& v, double* width, double* height) {
    if (v.size() < 4)
        return false;
    mdPoint prev = v[1] - v[0];
    double prevLen = std::hypot(prev.x, prev.y);
    if (prevLen < 0.001)
        return false;
    const double l0 = prevLen;
    double l1 = 0.0;
    // Walks edges 1→2, 2→3 and 3→0, each against the edge before it. That checks three corners,
    // and the fourth angle follows from them.
    for (int k = 1; k <= 3; ++k) {
        const mdPoint e = v[(k + 1) % 4] - v[k];
        const double len = std::hypot(e.x, e.y);
        if (len < 0.001)
            return false;
        // The cosine of the angle between neighbouring edges, 0 at a right angle. The limit of
        // 0.001 allows about 0.06 degrees of error.
        const double cosine = (prev.x * e.x + prev.y * e.y) / (prevLen * len);
        if (std::fabs(cosine) > 0.001)
            return false;
        if (k == 1)
            l1 = len;
        prev = e;
        prevLen = len;
    }
    // Both pointers are needed for either to be written. For (0,0), (0,2), (5,2), (5,0) the first
    // edge is vertical, so width is 5 and height is 2.
    if (width && height) {
        const mdPoint e0 = v[1] - v[0];
        if (std::fabs(e0.y) <= std::fabs(e0.x)) {
            *width = l0;
            *height = l1;
        } else {
            *width = l1;
            *height = l0;
        }
    }
    return true;
}

void ResizeRectangle(std::vector<mdPoint>& v, double width, double height) {
    const mdPoint c((v[0].x + v[2].x) / 2, (v[0].y + v[2].y) / 2);
    const mdPoint e0 = v[1] - v[0];
    const mdPoint e1 = v[2] - v[1];
    // An upright rectangle gets its corners directly, without the rounding of a rotation. The
    // signs of hx and hy keep each side pointing the way it did.
    if (e0.x == 0.0) {
        const double hx = e1.x < 0 ? -width / 2 : width / 2;
        const double hy = e0.y < 0 ? -height / 2 : height / 2;
        v[0] = {c.x - hx, c.y - hy};
        v[1] = {c.x - hx, c.y + hy};
        v[2] = {c.x + hx, c.y + hy};
        v[3] = {c.x + hx, c.y - hy};
        return;
    }
    if (e0.y == 0.0) {
        const double hx = e0.x < 0 ? -width / 2 : width / 2;
        const double hy = e1.y < 0 ? -height / 2 : height / 2;
        v[0] = {c.x - hx, c.y - hy};
        v[1] = {c.x + hx, c.y - hy};
        v[2] = {c.x + hx, c.y + hy};
        v[3] = {c.x - hx, c.y + hy};
        return;
    }
    constexpr double kPi = 3.141592653589793;
    const double l0 = std::hypot(e0.x, e0.y), l1 = std::hypot(e1.x, e1.y);
    const double theta = std::atan2(e0.y, e0.x);
    double xdiv, ydiv, w;
    if (std::fabs(e0.y) <= std::fabs(e0.x)) {
        xdiv = l0;
        ydiv = l1;
        // Turns the first edge onto the nearest axis direction: an edge at 30 degrees is turned by
        // -30 onto +x, one at 170 by 10 onto -x. In the other branch, 60 degrees needs 30 to reach
        // +y.
        w = e0.x >= 0 ? -theta : kPi - theta;
    } else {
        xdiv = l1;
        ydiv = l0;
        w = e0.y >= 0 ? kPi / 2 - theta : -theta - kPi / 2;
    }
    // Centre to origin, turn upright, scale along the axes, then undo both. Scaling before the
    // turn would skew the rectangle.
    mdTransform2D t;
    t.Translate(-c.x, -c.y);
    t.Rotate(w);
    t.Scale(width / xdiv, height / ydiv);
    t.Rotate(-w);
    t.Translate(c.x, c.y);
    for (mdPoint& p : v)
        p.Transform(t);
}

} // namespace polyplug::detail
