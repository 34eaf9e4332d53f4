/*
 * Provides the plane geometry of the model: points, rectangles and 2D affine transforms. Points
 * are treated as row vectors, so a transform's translation is added last and appended transforms
 * act in the order they were appended. Most point operations change the point in place and return
 * it for chaining, while the Get variants work on a copy. Rectangles have bottom below top once
 * normalised, and some tests rely on that order while others accept swapped edges.
 */
#include "polyplug/geometry.h"

#include <cfloat>
#include <cmath>

namespace polyplug {

mdPoint& mdPoint::operator-=(const mdPoint& v) {
    x -= v.x;
    y -= v.y;
    return *this;
}

mdPoint& mdPoint::operator*=(double f) {
    x *= f;
    y *= f;
    return *this;
}

// Division by zero leaves the point unchanged, and operator/ inherits this because it works
// through this operator.
mdPoint& mdPoint::operator/=(double f) {
    if (f != 0.0) {
        x /= f;
        y /= f;
    }
    return *this;
}

mdPoint mdPoint::operator/(double f) const {
    mdPoint p = *this;
    p /= f;
    return p;
}

mdPoint& mdPoint::Offset(const mdPoint& v) {
    return Offset(v.x, v.y);
}

mdPoint& mdPoint::Offset(double ox, double oy) {
    x += ox;
    y += oy;
    return *this;
}

double mdPoint::DistanceTo(double px, double py) const {
    return std::hypot(px - x, py - y);
}

// A zero vector has no direction, so it is left alone and false is returned. Callers must test the
// result before using the point as a unit vector.
bool mdPoint::Normalize() {
    const double l = std::hypot(x, y);
    if (l == 0.0)
        return false;
    x /= l;
    y /= l;
    return true;
}

// Gives the position along a to b as a fraction, 0 at a and 1 at b. It is not clamped, so points
// beyond the ends give values below 0 or above 1. A segment shorter than 1e-6 on both axes counts
// as a single point and gives 0.
double mdPoint::ParamOnSegment(const mdPoint& a, const mdPoint& b) const {
    const double ax = std::fabs(b.x - a.x), ay = std::fabs(b.y - a.y);
    if (ax < 1e-6 && ay < 1e-6)
        return 0.0;
    // Dividing by the longer axis keeps the divisor well away from zero. From (0,0) to (10,2), the
    // point (5,1) gives 5 / 10 = 0.5. A point off the line is judged by that one axis alone.
    if (ax > ay)
        return (x - a.x) / (b.x - a.x);
    return (y - a.y) / (b.y - a.y);
}

mdPoint& mdPoint::MoveBy(const mdPoint& from, const mdPoint& to) {
    return Offset(to.x - from.x, to.y - from.y);
}

mdPoint& mdPoint::MoveBy(double fx, double fy, double tx, double ty) {
    return Offset(tx - fx, ty - fy);
}

mdPoint& mdPoint::RotateBy(double c, double s) {
    // Both results are computed before either is stored, because the new y still needs the old x.
    const double nx = x * c - y * s;
    const double ny = x * s + y * c;
    x = nx;
    y = ny;
    return *this;
}

mdPoint& mdPoint::RotateBy(double c, double s, const mdPoint& centre) {
    const double px = x - centre.x, py = y - centre.y;
    x = centre.x + px * c - py * s;
    y = centre.y + px * s + py * c;
    return *this;
}

mdPoint& mdPoint::Rotate(double angle) {
    return RotateBy(std::cos(angle), std::sin(angle));
}

mdPoint& mdPoint::Rotate(double angle, const mdPoint& centre) {
    return RotateBy(std::cos(angle), std::sin(angle), centre);
}

mdPoint mdPoint::GetRotated(double angle, const mdPoint& centre) const {
    mdPoint p = *this;
    return p.Rotate(angle, centre);
}

mdPoint& mdPoint::Mirror(const mdPoint& p1, const mdPoint& p2) {
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    if (dx == 0.0 && dy == 0.0)
        return *this;
    // t locates the foot of the perpendicular on the line through p1 and p2. The mirrored point
    // lies as far beyond the foot as the point lies before it, hence 2 * foot - point.
    const double t = ((x - p1.x) * dx + (y - p1.y) * dy) / (dx * dx + dy * dy);
    const double fx = p1.x + t * dx, fy = p1.y + t * dy;
    x = 2 * fx - x;
    y = 2 * fy - y;
    return *this;
}

// Mirrors in the line a*x + b*y + c = 0, which need not be normalised because k divides by a*a +
// b*b. With a=1, b=0, c=-3 and x=5, k is 2 and x becomes 5 - 4 = 1, its image across x=3.
mdPoint& mdPoint::Mirror(double a, double b, double c) {
    if (a == 0.0 && b == 0.0)
        return *this;
    const double k = (a * x + b * y + c) / (a * a + b * b);
    x -= 2 * k * a;
    y -= 2 * k * b;
    return *this;
}

mdPoint& mdPoint::MirrorPoint(const mdPoint& c) {
    x = 2 * c.x - x;
    y = 2 * c.y - y;
    return *this;
}

mdPoint& mdPoint::MirrorPoint() {
    x = -x;
    y = -y;
    return *this;
}

mdPoint& mdPoint::MirrorX(double x0) {
    x = 2 * x0 - x;
    return *this;
}

mdPoint& mdPoint::MirrorY(double y0) {
    y = 2 * y0 - y;
    return *this;
}

mdPoint& mdPoint::Scale(double f) {
    return *this *= f;
}

mdPoint& mdPoint::Scale(double f, const mdPoint& c) {
    return Scale(f, f, c);
}

mdPoint& mdPoint::Scale(double fx, double fy) {
    x *= fx;
    y *= fy;
    return *this;
}

mdPoint& mdPoint::Scale(double fx, double fy, const mdPoint& c) {
    x = c.x + fx * (x - c.x);
    y = c.y + fy * (y - c.y);
    return *this;
}

mdPoint& mdPoint::Transform(const mdTransform2D& t) {
    const double nx = x * t.m11 + y * t.m21 + t.dx;
    const double ny = x * t.m12 + y * t.m22 + t.dy;
    x = nx;
    y = ny;
    return *this;
}

mdPoint mdPoint::GetTransformed(const mdTransform2D& t) const {
    mdPoint p = *this;
    return p.Transform(t);
}

// The edges start inside out, so the first rectangle united or point added replaces all four.
// Until then the width and height are infinite, and IsUnionSentinel tells that nothing has been
// added.
void mdRect::SetEmptyForUnion() {
    left = bottom = DBL_MAX;
    right = top = -DBL_MAX;
}

bool mdRect::IsUnionSentinel() const {
    return left == DBL_MAX && bottom == DBL_MAX && right == -DBL_MAX && top == -DBL_MAX;
}

double mdRect::Width() const {
    return std::fabs(right - left);
}
double mdRect::Height() const {
    return std::fabs(top - bottom);
}

void mdRect::Normalize() {
    if (left > right)
        std::swap(left, right);
    if (bottom > top)
        std::swap(bottom, top);
}

void mdRect::InflateRect(double dx, double dy) {
    left -= dx;
    bottom -= dy;
    right += dx;
    top += dy;
}

void mdRect::OffsetRect(double dx, double dy) {
    left += dx;
    right += dx;
    bottom += dy;
    top += dy;
}

// The tests are independent rather than else-if, since the first point added to an empty union
// must set both left and right, and both bottom and top.
void mdRect::ExtendToPoint(const mdPoint& p) {
    if (p.x < left)
        left = p.x;
    if (p.x > right)
        right = p.x;
    if (p.y < bottom)
        bottom = p.y;
    if (p.y > top)
        top = p.y;
}

bool mdRect::UnionRect(const mdRect& a, const mdRect& b) {
    // The result is built apart from the inputs because a or b may be this very rectangle, as when
    // a caller gathers a running union.
    const mdRect r(std::fmin(a.left, b.left), std::fmin(a.bottom, b.bottom),
                   std::fmax(a.right, b.right), std::fmax(a.top, b.top));
    *this = r;
    return true;
}

bool mdRect::PtInRect(const mdPoint& p) const {
    const bool inX = (left <= p.x && p.x <= right) || (right <= p.x && p.x <= left);
    const bool inY = (bottom <= p.y && p.y <= top) || (top <= p.y && p.y <= bottom);
    return inX && inY;
}

// Works on normalised copies, so swapped edges are accepted. Rectangles that merely touch along an
// edge or at a corner count as overlapping.
bool mdRect::Overlaps(const mdRect& o) const {
    mdRect a = *this, b = o;
    a.Normalize();
    b.Normalize();
    return !(a.right < b.left || a.left > b.right || a.top < b.bottom || a.bottom > b.top);
}

// Sets one bit for each side the point lies beyond: 1 left, 2 right, 4 above, 8 below. Zero means
// inside or on the border. The rectangle must be normalised, or a point between swapped edges
// would get both bits of an axis.
int mdRect::Outcode(const mdPoint& p) const {
    int code = 0;
    if (p.x < left)
        code |= 1;
    if (p.x > right)
        code |= 2;
    if (p.y > top)
        code |= 4;
    if (p.y < bottom)
        code |= 8;
    return code;
}

bool mdRect::IntersectsSegment(const mdPoint& p1, const mdPoint& p2) const {
    const int a = Outcode(p1), b = Outcode(p2);
    if (a == 0 || b == 0)
        return true;
    // A shared bit means both ends lie beyond the same side, so the segment cannot reach the
    // rectangle.
    if ((a & b) != 0)
        return false;
    // 3 means one end is left and the other right with neither above nor below, so the segment
    // must pass through. 12 is the same case vertically.
    if ((a | b) == 3 || (a | b) == 12)
        return true;
    // The edge tests use the endless line through p1 and p2. That is enough here: if the line met
    // the rectangle only beyond one end, both ends would share an outside bit and have been
    // rejected above.
    return CrossesHorizontalEdge(p1, p2, left, right, bottom) ||
           CrossesHorizontalEdge(p1, p2, left, right, top) ||
           CrossesVerticalEdge(p1, p2, bottom, top, left) ||
           CrossesVerticalEdge(p1, p2, bottom, top, right);
}

// A vertical line, or two equal points, gives p1.x for any y. A horizontal line has no single x,
// so ok becomes false and the returned 0 must not be used. YAtX mirrors these rules.
double XAtY(const mdPoint& p1, const mdPoint& p2, double y, bool& ok) {
    if (p2.x == p1.x) {
        ok = true;
        return p1.x;
    }
    if (p2.y == p1.y) {
        ok = false;
        return 0.0;
    }
    ok = true;
    return p1.x + (p2.x - p1.x) * (y - p1.y) / (p2.y - p1.y);
}

double YAtX(const mdPoint& p1, const mdPoint& p2, double x, bool& ok) {
    if (p2.y == p1.y) {
        ok = true;
        return p1.y;
    }
    if (p2.x == p1.x) {
        ok = false;
        return 0.0;
    }
    ok = true;
    return p1.y + (p2.y - p1.y) * (x - p1.x) / (p2.x - p1.x);
}

bool CrossesHorizontalEdge(const mdPoint& p1, const mdPoint& p2, double x0, double x1, double y) {
    bool ok = false;
    const double x = XAtY(p1, p2, y, ok);
    return ok && x0 <= x && x <= x1;
}

bool CrossesVerticalEdge(const mdPoint& p1, const mdPoint& p2, double y0, double y1, double x) {
    bool ok = false;
    const double y = YAtX(p1, p2, x, ok);
    return ok && y0 <= y && y <= y1;
}

void mdTransform2D::Set(double a, double b, double c, double d, double e, double f) {
    m11 = a;
    m12 = b;
    m21 = c;
    m22 = d;
    dx = e;
    dy = f;
}

void mdTransform2D::SetTranslation(double tx, double ty) {
    Set(1, 0, 0, 1, tx, ty);
}

void mdTransform2D::SetRotation(double angle, double cx, double cy) {
    const double c = std::cos(angle), s = std::sin(angle);
    // The translation keeps the centre fixed. A quarter turn about (1,0) gives dx=1 and dy=-1, so
    // (2,0) maps to (1,1).
    Set(c, s, -s, c, (1 - c) * cx + s * cy, (1 - c) * cy - s * cx);
}

void mdTransform2D::SetScale(double sx, double sy) {
    Set(sx, 0, 0, sy, 0, 0);
}

// A matrix with zero determinant has no inverse. In that case this becomes a copy of t and false
// is returned, so the result must be checked before it is used as an inverse.
bool mdTransform2D::Invert(const mdTransform2D& t) {
    const double det = t.m11 * t.m22 - t.m12 * t.m21;
    if (det == 0.0) {
        *this = t;
        return false;
    }
    const double a = t.m22 / det, b = -t.m12 / det, c = -t.m21 / det, d = t.m11 / det;
    Set(a, b, c, d, -(t.dx * a + t.dy * c), -(t.dx * b + t.dy * d));
    return true;
}

void mdTransform2D::Translate(double tx, double ty) {
    dx += tx;
    dy += ty;
}

void mdTransform2D::Rotate(double angle) {
    mdTransform2D r;
    r.SetRotation(angle);
    Append(r);
}

void mdTransform2D::Rotate(double angle, double cx, double cy) {
    mdTransform2D r;
    r.SetRotation(angle, cx, cy);
    Append(r);
}

void mdTransform2D::Rotate90() {
    mdTransform2D r;
    // Exact 0 and 1 entries keep quarter turns free of the rounding that cos and sin of pi/2 would
    // bring.
    r.Set(0, 1, -1, 0, 0, 0);
    Append(r);
}

void mdTransform2D::Rotate270() {
    mdTransform2D r;
    r.Set(0, -1, 1, 0, 0, 0);
    Append(r);
}

void mdTransform2D::Rotate180() {
    Set(-m11, -m12, -m21, -m22, -dx, -dy);
}

void mdTransform2D::Scale(double sx, double sy) {
    mdTransform2D s;
    s.SetScale(sx, sy);
    Append(s);
}

void mdTransform2D::Scale(double sx, double sy, double cx, double cy) {
    mdTransform2D s;
    // The offset leaves the centre in place: scaling by 2 about cx=5 gives dx=-5, and 5 maps to 10
    // - 5 = 5.
    s.Set(sx, 0, 0, sy, cx - sx * cx, cy - sy * cy);
    Append(s);
}

void mdTransform2D::Append(const mdTransform2D& t) {
    *this = Multiply(t);
}

// Applies this transform first and t second. The order matters: a shift by 3 followed by a scale
// of 2 ends with a shift of 6. The result is separate from both operands, so Append may assign it
// back to this.
mdTransform2D mdTransform2D::Multiply(const mdTransform2D& t) const {
    mdTransform2D r;
    r.Set(m11 * t.m11 + m12 * t.m21, m11 * t.m12 + m12 * t.m22, m21 * t.m11 + m22 * t.m21,
          m21 * t.m12 + m22 * t.m22, dx * t.m11 + dy * t.m21 + t.dx,
          dx * t.m12 + dy * t.m22 + t.dy);
    return r;
}

mdTransform2D mdTransform2D::GetTranslated(double tx, double ty) const {
    mdTransform2D r = *this;
    r.Translate(tx, ty);
    return r;
}

} // namespace polyplug
