// The geometry values of the build-up: 3D vectors, plan points, planes, 3x3 matrices and the one
// placement transform, with polygon normals and tolerance tests. Output pointers may equal input
// pointers; operations that normalise report degenerate input through their result.
#pragma once

#include <cstddef>
#include <vector>

#include "planbase/geometry.h"
#include "planbase/types.h"

namespace planbase {
// Shared with the floor analysis, which defines them.
double Dot2(const MDPoint2D& u, const MDPoint2D& v);
double Length3(const MDPoint3D& u);
} // namespace planbase

namespace planbase::buildup {

using MDVector3 = MDPoint3D;
using MDPoint2 = MDPoint2D;

constexpr double kDblEpsilon = kGeomEpsilon;
constexpr double kFltEpsilon = 1.1920929e-07;
// Two unit directions whose absolute dot product reaches this are parallel.
constexpr double kParallelLimit = 0.9999999999999998;
constexpr double kPi = 3.141592653589793;
// The largest double: a wall record without a top of its own.
constexpr double kNoTop = 1.7976931348623157e308;

// Row-major, applied to row vectors: v' = v M.
struct MDMatrix3 {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

struct MDPlacement {
    double px = 0.0, py = 0.0, pz = 0.0;
    double sx = 1.0, sy = 1.0, sz = 1.0;
    double ax = 0.0, ay = 0.0, az = 0.0; // rotation about x, y, z, radians
};

MDVector3* Set3(MDVector3* out, double x, double y, double z);
MDVector3* Add3(MDVector3* out, const MDVector3& a, const MDVector3& b);
MDVector3* Sub3(MDVector3* out, const MDVector3& a, const MDVector3& b);
MDVector3* Scale3(MDVector3* out, const MDVector3& v, double k);
MDVector3* MulAdd3(MDVector3* out, const MDVector3& v, double k, const MDVector3& w);
// No guard: callers test the length against kDblEpsilon first.
MDVector3* Normalize3(MDVector3* out, const MDVector3& v);
MDVector3* Lerp3(MDVector3* out, const MDVector3& a, const MDVector3& b, double t);
MDPoint2* Lerp2(MDPoint2* out, const MDPoint2& a, const MDPoint2& b, double t);
// Copies n points, or zero-fills them when src is null; nothing for a null dst, dst == src or 0.
void CopyPoints(MDVector3* dst, const MDVector3* src, std::size_t n);
bool IsNearPoint(const MDVector3& a, const MDVector3& b, double tol);
inline bool IsInRange(double x, double lo, double hi) {
    return lo <= x && x <= hi;
}
double PlaneDistance(const MDPlane& plane, const MDVector3& p, double w);
double PlaneDistance2(const MDPlane& plane, const MDPoint2& q, double z, double w);

void MultiplyMatrix3(MDMatrix3* out, const MDMatrix3& a, const MDMatrix3& b);
// Scales, turns about y, then x, then z, and moves the points; normals are only turned.
void TransformPoints(std::vector<MDVector3>* points, std::vector<MDVector3>* normals, double sx,
                     double sy, double sz, double ax, double ay, double az, double tx, double ty,
                     double tz);
void TransformPointsBy(std::vector<MDVector3>* points, std::vector<MDVector3>* normals,
                       const MDPlacement& placement);
// Moves the points by t (no scale, no rotation).
void TranslatePoints(std::vector<MDVector3>* points, double tx, double ty, double tz);
// (b - a) x (c - a), normalised when asked; false (out holding the raw product) when its length
// is below kDblEpsilon, false for a null out.
bool TriangleNormal(MDVector3* out, const MDVector3& a, const MDVector3& b, const MDVector3& c,
                    bool normalise);
// The length of the normal sum (twice the area of a planar polygon) with out = the unit normal;
// 0, out untouched, for null input, n < 3 or a degenerate polygon.
double PolygonNormal(MDVector3* out, const MDVector3* points, int n);
// 0 and out = d1 x d2 of the first two non-parallel edges; -1 when there are none.
int EdgeCrossNormal(const MDVector3* points, int n, MDVector3* out);
// The inset lower-left corner and the size of the enclosing rectangle in axes turned by angle.
bool OrientedExtent(const MDPoint2* points, int n, double angle, double margin, double* cornerX,
                    double* cornerY, double* width, double* height);

} // namespace planbase::buildup
