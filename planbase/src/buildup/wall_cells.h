// The pieces of one wall-face cell in face coordinates (x along the wall, h up, y toward the edge
// line): its outline with the sides that border empty space, the polygons of its face with hole
// outlines cut out, and the reveal quads that close the layer along its open sides.
#pragma once

#include <cstdint>
#include <vector>

#include "planbase/buildup/vector3.h"

namespace planbase::buildup {

// a x + b h + c = 0 with b > 0 and (a, b) of unit length: points with a positive value lie above.
struct MDSlopeLine {
    double a = 0.0, b = 1.0, c = 0.0;
    bool active = false;
    double Value(double x, double h) const { return a * x + b * h + c; }
    double HeightAt(double x) const { return -(a * x + c) / b; }
};

// Where the plane meets the wall face that runs from start along dir at the given distance to
// the right of the edge line. Inactive for a plane that stands upright (|c| < DBL_EPSILON).
MDSlopeLine FaceLineOfPlane(const MDPlane& plane, const MDPoint2& start, const MDPoint2& dir,
                            double distance);

struct MDCellVertex {
    double x = 0.0, h = 0.0;
    bool slope = false; // on the slope line: its moved twin takes the second line's height
};

// Counter-clockwise in (x, h); open[i] tells whether the side from vertex i to i + 1 borders
// empty space.
struct MDCellOutline {
    std::vector<MDCellVertex> vertices;
    std::vector<bool> open;
};

// Open side bits as the grid's border bits: 1 left, 2 top, 4 right, 8 bottom.
// A top cell's top corners below the slope line are raised onto it; with an active line the
// outline is then cut to what lies below it. False when nothing is left, or for a cut line that
// stands upright.
bool BuildCellOutline(double x0, double y0, double x1, double y1, std::uint8_t openSides,
                      bool topCell, const MDSlopeLine& line, MDCellOutline* out);

// A hole outline kept for cutting, with its bounds.
struct MDHoleCut {
    std::vector<MDPoint2> points;
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
};

// A side of the cut face that came from a hole outline, running with the solid on its left.
struct MDCellEdge {
    MDPoint2 from, to;
};

// The face polygons of the cell as points (x, 0, h) with their counts: the outline itself, or,
// where hole outlines overlap it by 1 or more both ways, what is left of it, triangulated. The
// sides the holes made go to holeEdges. False when nothing is left.
bool BuildCellMesh(const MDCellOutline& outline, const std::vector<MDHoleCut>& holes,
                   std::vector<MDVector3>* points, std::vector<std::int32_t>* counts,
                   std::vector<MDCellEdge>* holeEdges);

// Which way a reveal looks, for its texture projection and the sill test.
enum MDRevealSide { kRevealLeft, kRevealRight, kRevealTop, kRevealBottom };

struct MDReveal {
    std::vector<MDVector3> quad; // next, vertex, vertex moved, next moved
    MDRevealSide side = kRevealTop;
};

// The quad along one side from v to n, moved by the depth toward the edge line; the moved
// vertices shift along x by shiftFrom and shiftTo, and take their heights from the second slope
// line where flagged. False when the quad is under one unit of area.
bool MakeReveal(const MDCellVertex& v, const MDCellVertex& n, double depth, double shiftFrom,
                double shiftTo, const MDSlopeLine& backLine, MDReveal* out);

} // namespace planbase::buildup
