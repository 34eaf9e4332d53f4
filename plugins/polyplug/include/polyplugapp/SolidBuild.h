// Turning one section polygon into script shapes: the plain extrusion, and the chamfered or
// bevelled polygon meshes with their side bands and caps. Every builder adds the finished
// shapes of the polygon to the frame only when the whole polygon was built, so a failure
// leaves the frame as it was.
#pragma once

#include "polyplugapp/RingGeometry.h"

namespace scriptobj {
class QWFrame;
class QWMesh;
} // namespace scriptobj

namespace polyplug {

class mdPolygon;

// Which faces lie beyond a band's upper or lower ring.
enum class BandNeighbour { None, Cap, Band };

// Adds one extrusion ("S" mode): the outline divided by its bounding size, centred half its
// thickness above its Z position. 0 for an outline of zero width or height, which has no
// section (nothing added).
int BuildExtrusionShape(scriptobj::QWFrame& frame, const mdPolygon& polygon);
// 0 when no edge treatment is asked for or it cannot be built.
int BuildEdgeTreatmentShapes(scriptobj::QWFrame& frame, const mdPolygon& polygon);
int BuildChamferTopShapes(scriptobj::QWFrame& frame, const mdPolygon& polygon, bool topOnly);
int BuildChamferAllShapes(scriptobj::QWFrame& frame, const mdPolygon& polygon);
int BuildBevelShapes(scriptobj::QWFrame& frame, const mdPolygon& polygon);

// The cap of n points starting at vertex `first`, by ear clipping; 0 when a pass clips no ear.
int AddCapTriangles(scriptobj::QWMesh& mesh, int first, int n, const Ring& cap, int orientation,
                    bool top, bool smoothing);

} // namespace polyplug
