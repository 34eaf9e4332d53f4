// Plane and space geometry shared by the floor and site analyses and the shape generation: free
// functions on plain point arrays with fixed tolerances. Bad input is reported through results
// (-1, 0 or false) and leaves the outputs unwritten.
#pragma once

#include <cstddef>
#include <vector>

#include "planbase/types.h"

namespace planbase {

// 2^-52: zero lengths, cross products and areas.
constexpr double kGeomEpsilon = 2.220446049250313e-16;
constexpr double kClassifyLength = 1e-8;
constexpr double kClassifyCosine = 0.99999999;
constexpr double kSimplifyCosine = 0.99999;
constexpr double kLinePlaneParallel = 0.0001;

// Bounds: min x, min y, max x, max y.
struct MDBounds {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
};

// Flags of ClassifyPolygon.
enum PolygonClass : int {
    kPolygonConvex = 1,
    kPolygonRectangle = 2,
    kPolygonAxisAligned = 4,
    kPolygonCollinear = 8,
    kPolygonZeroEdge = 16,
};

double Distance2D(const MDPoint2D& a, const MDPoint2D& b);
// Unsigned area; 0 for null points or n < 3.
double PolygonArea(const MDPoint2D* points, int n);
// 0 counter-clockwise, 1 clockwise, -1 degenerate, null or n <= 2.
int PolygonOrientation(const MDPoint2D* points, int n);
bool GetPointsBounds(const MDPoint2D* points, int n, double* minX, double* minY, double* maxX,
                     double* maxY);
bool GetBoundsRect(const MDPoint2D* points, int n, MDBounds* bounds);
// True when the overlap has positive width and height; it goes to out when given.
bool IntersectBounds(MDBounds* out, const MDBounds& a, const MDBounds& b);
bool PointInBounds(const MDBounds& bounds, const MDPoint2D& p, double tolerance);
double Clamp(double value, double low, double high);
// 0 parallel (nothing written), 1 the segments meet, -1 the lines meet outside a segment. t runs
// along the first line, u along the second; turn is true when the second runs to the left.
int IntersectLines(const MDPoint2D& a0, const MDPoint2D& a1, const MDPoint2D& b0,
                   const MDPoint2D& b1, MDPoint2D* point, double* t, double* u, bool* turn);
// Distance from p to its foot on the segment (clamped) or line (not clamped).
double PointSegmentDistance(const MDPoint2D& p, const MDPoint2D& a, const MDPoint2D& b, bool clamp,
                            MDPoint2D* foot, double* t, double* length);
// 0 outside, 1 on the boundary within the tolerance, 2 inside, -1 bad input.
int PointInPolygon(const MDPoint2D* points, int n, const MDPoint2D& q, double tolerance);
// dst[k] = src[(n + start - k) mod n]; 0, or -1 for bad input. dst may be src.
int ReversePolygon(MDPoint2D* dst, const MDPoint2D* src, int n, int start);
// Moves every edge parallel by distance: outwards for positive, inwards for negative, whatever
// the orientation. 0, or -1 for null arrays or n < 3. dst may be src.
int OffsetPolygon(MDPoint2D* dst, const MDPoint2D* src, int n, double distance);
// Removes short edges, turn-backs and straight-line points; the remaining count, -1 for bad
// input. dst is optional and may be src.
int SimplifyPolygon(MDPoint2D* dst, const MDPoint2D* src, int n, double tolerance);
// Number of corners with PolygonClass flags; -1 for bad or degenerate input.
int ClassifyPolygon(const MDPoint2D* points, int n, int* flags);
// Inserts each point's foot into the first edge whose interior it lies near; the new count, or -1.
int InsertPointsOnEdges(std::vector<MDPoint2D>* outline, const MDPoint2D* points, int k,
                        double tolerance);

// Space geometry.
double Dot3(const MDPoint3D& a, const MDPoint3D& b);
void Cross3(MDPoint3D* out, const MDPoint3D& a, const MDPoint3D& b);
void NormalizePlane(MDPlane* out, const MDPlane& plane);
void PlaneFromNormalAndPoint(MDPlane* out, const MDPoint3D& n, const MDPoint3D& p);
// False when the line is nearly parallel to the plane.
bool IntersectLinePlane(MDPoint3D* out, const MDPlane& plane, const MDPoint3D& p0,
                        const MDPoint3D& p1, double* t);

// An owned space polygon.
class MDPolygon3D {
public:
    MDPolygon3D() = default;
    // Resizes to n points; the old points are dropped.
    void Resize(std::size_t n) { points_.assign(n, MDPoint3D{}); }
    void Set(const MDPoint3D* points, std::size_t n) { points_.assign(points, points + n); }
    void Assign(const MDPolygon3D& other) {
        if (&other != this)
            points_ = other.points_;
    }
    std::size_t Count() const { return points_.size(); }
    MDPoint3D* Points() { return points_.data(); }
    const MDPoint3D* Points() const { return points_.data(); }
    std::vector<MDPoint3D>& Vector() { return points_; }
    const std::vector<MDPoint3D>& Vector() const { return points_; }

private:
    std::vector<MDPoint3D> points_;
};

// 1 when the front part is not empty, plus 2 when the back part is not; 0 for fewer than 3
// points. A polygon in the plane counts as front only.
int SplitPolygonByPlane(const MDPolygon3D& polygon, const MDPlane& plane, MDPolygon3D* front,
                        MDPolygon3D* back, double tolerance);

} // namespace planbase
