// The limits the polygon dialogs check their chamfer and bevel entries against.
#pragma once

namespace polyplug {

class mdPolygon;

// The shortest distance from a vertex to an edge that is not its neighbour, or the smaller
// side of the bounding rectangle when that is smaller (or with fewer than four vertices).
double GetPolygonThinnestWidth(const mdPolygon& p);
// Thickness × √2 / 2, at least 1.
double PolygonChamferLimit(const mdPolygon& p);
// The thinnest width × 0.5 − 1.
double PolygonBevelLimit(const mdPolygon& p);

} // namespace polyplug
