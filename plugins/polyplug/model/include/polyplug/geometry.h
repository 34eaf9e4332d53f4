// World geometry of the drawing model: points, rectangles and 2D affine transforms in
// millimetres (x to the right, y upward), with the point operations every primitive applies to
// its vertices and the rectangle tests of selection, hit testing and snapping.
#pragma once

#include <concepts>
#include <cstdint>

namespace polyplug {

struct mdTransform2D;

struct mdPoint {
    double x = 0.0;
    double y = 0.0;

    mdPoint() = default;
    mdPoint(double px, double py) : x(px), y(py) {}
    template <std::integral I> mdPoint(I px, I py) : x(double(px)), y(double(py)) {}
    // Window-message coordinates: x in the low 16 bits, y in the high 16 bits, both unsigned.
    explicit mdPoint(std::uint32_t packed)
        : x(static_cast<double>(packed & 0xFFFFu)), y(static_cast<double>(packed >> 16)) {}

    bool operator==(const mdPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const mdPoint& o) const { return !(*this == o); }
    mdPoint operator+(const mdPoint& o) const { return {x + o.x, y + o.y}; }
    mdPoint operator-(const mdPoint& o) const { return {x - o.x, y - o.y}; }
    mdPoint& operator+=(const mdPoint& v) { return Offset(v); }
    mdPoint& operator-=(const mdPoint& v);
    mdPoint& operator*=(double f);
    // A factor of 0 leaves the point as it is.
    mdPoint& operator/=(double f);
    mdPoint operator/(double f) const;

    mdPoint& Offset(const mdPoint& v);
    mdPoint& Offset(double dx, double dy);
    double DistanceTo(double px, double py) const;
    double DistanceTo(const mdPoint& p) const { return DistanceTo(p.x, p.y); }
    // Scales to length 1; false (unchanged) for the zero vector.
    bool Normalize();
    double ParamOnSegment(const mdPoint& a, const mdPoint& b) const;
    mdPoint& MoveBy(const mdPoint& from, const mdPoint& to);
    mdPoint& MoveBy(double fx, double fy, double tx, double ty);
    mdPoint& RotateBy(double c, double s);
    mdPoint& RotateBy(double c, double s, const mdPoint& centre);
    mdPoint& Rotate(double angle);
    mdPoint& Rotate(double angle, const mdPoint& centre);
    mdPoint GetRotated(double angle, const mdPoint& centre) const;
    // Reflection in the line through p1 and p2; unchanged when they are equal.
    mdPoint& Mirror(const mdPoint& p1, const mdPoint& p2);
    // Reflection in a·x + b·y + c = 0; unchanged when a = b = 0.
    mdPoint& Mirror(double a, double b, double c);
    mdPoint& MirrorPoint(const mdPoint& c);
    mdPoint& MirrorPoint();
    mdPoint& MirrorX(double x0 = 0.0);
    mdPoint& MirrorY(double y0 = 0.0);
    mdPoint& Scale(double f);
    mdPoint& Scale(double f, const mdPoint& c);
    mdPoint& Scale(double fx, double fy);
    mdPoint& Scale(double fx, double fy, const mdPoint& c);
    mdPoint& Transform(const mdTransform2D& t);
    mdPoint GetTransformed(const mdTransform2D& t) const;
};

struct mdRect {
    // The four sides, and the same storage as the two corners, so that a corner can be moved
    // through the reference BottomLeft and TopRight give.
    union {
        struct {
            double left;
            double bottom;
            double right;
            double top;
        };
        mdPoint m_corners[2];
    };

    mdRect() : left(0.0), bottom(0.0), right(0.0), top(0.0) {}
    mdRect(double l, double b, double r, double t) : left(l), bottom(b), right(r), top(t) {}
    mdRect(const mdRect& o) : left(o.left), bottom(o.bottom), right(o.right), top(o.top) {}
    mdRect& operator=(const mdRect& o) {
        left = o.left;
        bottom = o.bottom;
        right = o.right;
        top = o.top;
        return *this;
    }

    bool operator==(const mdRect& o) const {
        return left == o.left && bottom == o.bottom && right == o.right && top == o.top;
    }
    void SetRectEmpty() { *this = mdRect(); }
    void SetRect(double l, double b, double r, double t) { *this = mdRect(l, b, r, t); }
    void SetRect(int l, int b, int r, int t) { *this = mdRect(l, b, r, t); }
    // The start of every bounds computation: the first point extended into it sets all sides.
    void SetEmptyForUnion();
    bool IsUnionSentinel() const;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    double Width() const;
    double Height() const;
    mdPoint GetSize() const { return {right - left, top - bottom}; }
    mdPoint& BottomLeft() { return m_corners[0]; }
    const mdPoint& BottomLeft() const { return m_corners[0]; }
    mdPoint& TopRight() { return m_corners[1]; }
    const mdPoint& TopRight() const { return m_corners[1]; }
    mdPoint CenterPoint() const { return {(left + right) / 2, (bottom + top) / 2}; }
    void Normalize();
    void InflateRect(double dx, double dy);
    void OffsetRect(double dx, double dy);
    void ExtendToPoint(const mdPoint& p);
    bool UnionRect(const mdRect& a, const mdRect& b);
    bool PtInRect(const mdPoint& p) const;
    bool Overlaps(const mdRect& o) const;
    int Outcode(const mdPoint& p) const;
    bool IntersectsSegment(const mdPoint& p1, const mdPoint& p2) const;
};
static_assert(sizeof(mdRect) == 4 * sizeof(double));

// The x where the line through p1, p2 crosses y; ok false for a horizontal line.
double XAtY(const mdPoint& p1, const mdPoint& p2, double y, bool& ok);
double YAtX(const mdPoint& p1, const mdPoint& p2, double x, bool& ok);
bool CrossesHorizontalEdge(const mdPoint& p1, const mdPoint& p2, double x0, double x1, double y);
bool CrossesVerticalEdge(const mdPoint& p1, const mdPoint& p2, double y0, double y1, double x);

// x' = x·m11 + y·m21 + dx, y' = x·m12 + y·m22 + dy.
struct mdTransform2D {
    double m11 = 1.0, m12 = 0.0, m21 = 0.0, m22 = 1.0, dx = 0.0, dy = 0.0;

    void SetIdentity() { *this = mdTransform2D(); }
    void Set(double a, double b, double c, double d, double e, double f);
    void SetTranslation(double tx, double ty);
    void SetRotation(double angle, double cx = 0.0, double cy = 0.0);
    void SetScale(double s) { SetScale(s, s); }
    void SetScale(double sx, double sy);
    // False (and a plain copy) when the determinant is exactly 0.
    bool Invert(const mdTransform2D& t);
    void Translate(double tx, double ty);
    void Rotate(double angle);
    void Rotate(double angle, double cx, double cy);
    void Rotate90();
    void Rotate270();
    void Rotate180();
    void Scale(double sx, double sy);
    void Scale(double sx, double sy, double cx, double cy);
    // This mapping followed by t.
    void Append(const mdTransform2D& t);
    mdTransform2D Multiply(const mdTransform2D& t) const;
    mdTransform2D GetTranslated(double tx, double ty) const;
};

} // namespace polyplug
