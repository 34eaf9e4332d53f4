// Plane tessellation: holes bridged into their outline and ear clipping of the result.
#pragma once

#include <cstdint>
#include <vector>

namespace meshutil {

struct P2 {
    double x = 0.0;
    double y = 0.0;
};

// A plan contour; ids name its vertices for the caller.
struct Ring2 {
    std::vector<P2> pts;
    std::vector<int> ids;
};

// A weakly simple counter-clockwise ring; boundary[k] tells whether the edge from vertex k to
// vertex k + 1 lies on a given contour (false for the bridges).
struct Bridged {
    std::vector<P2> pts;
    std::vector<int> ids;
    std::vector<bool> boundary;
};

struct Triangle {
    int ids[3];
    std::uint8_t edges; // bit j: edge j is a cut (a diagonal or a bridge) inside the face
};

double SignedArea(const std::vector<P2>& pts);
// Even-odd containment of a point in a ring.
bool Contains(const std::vector<P2>& ring, const P2& q);
// Joins the holes into the outline along bridge edges. The outline is taken counter-clockwise
// and the holes clockwise, whatever their given sense.
Bridged BridgeHoles(const Ring2& outer, const std::vector<Ring2>& holes);
// Counter-clockwise triangles covering the outline minus its holes.
std::vector<Triangle> Triangulate(const Ring2& outer, const std::vector<Ring2>& holes);

} // namespace meshutil
