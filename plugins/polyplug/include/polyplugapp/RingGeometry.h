// The plane geometry and normal arithmetic of the chamfer and bevel builders: vertex angles and
// the orientation of an outline, touching edges, edge offsets and ring insets, corner cuts, and
// face normals with their blending. Points are single precision; the arithmetic is double.
// Angles are degrees.
#pragma once

#include <vector>

namespace polyplug {

struct RingPoint {
    float x = 0, y = 0, z = 0;
};
using Ring = std::vector<RingPoint>;

inline constexpr double kRingPi = 3.141592653589793;

// The angle at V between the directions to P and N; 0 (angle 0) when either is shorter than
// 1e-6. With `isSigned` the angle is negative where the turn from P to N is clockwise.
int VertexAngle(const RingPoint& v, const RingPoint& n, const RingPoint& p, bool isSigned,
                double& angle);
bool AnglesNearlyEqual(double a, double b);
void AccumulateTurn(double a, double& sumA, double& sumB);
// 1 when the segments touch or cross (shared ends and collinear overlaps count); a segment
// against itself does not.
int SegmentsTouch(const RingPoint& a1, const RingPoint& a2, const RingPoint& b1,
                  const RingPoint& b2);
// The edge moved by t to its left; 0 when shorter than 0.1 (offset as if 0.1 long).
int OffsetEdge(const RingPoint& s, double t, const RingPoint& e, RingPoint& os, RingPoint& oe);
// The crossing of the two lines, on B1-B2; false for parallel lines.
bool LineIntersection(const RingPoint& a1, const RingPoint& a2, const RingPoint& b1,
                      const RingPoint& b2, RingPoint& out);
RingPoint PointTowards(double t, const RingPoint& target, const RingPoint& origin);
// The foot F of Q on the line A-B and its distance: 1 degenerate line, 2 on the segment,
// 3 beyond B, 4 beyond A.
int FootOfPerpendicular(const RingPoint& q, const RingPoint& a, const RingPoint& b, RingPoint& f,
                        double& distance);
// Moves the n points of the ring inward by `distance` for the given orientation.
int InsetRing(int n, Ring& ring, int orientation, double distance);
// Replaces each corner of the doubled ring (2n points) by two points on its edges, w apart.
// A corner that turns back on itself (angle 0) has no chord: false, the ring unchanged.
bool CutRingCorners(int n, Ring& ring, double w);
RingPoint CornerNormal(const RingPoint& p, const RingPoint& c, const RingPoint& r);
RingPoint OrientedCornerNormal(const RingPoint& a, const RingPoint& b, const RingPoint& r,
                               int orientation);
RingPoint BlendNormals3(int designated, const RingPoint normals[3], double k);
RingPoint BlendNormals4(int designated, const RingPoint normals[4], double k);
// The blend of the faces around V given as point pairs (count 3 or 4).
RingPoint SmoothVertexNormal(const RingPoint& v, const RingPoint (*pairs)[2], int count,
                             int orientation, int designated, double k);

} // namespace polyplug
