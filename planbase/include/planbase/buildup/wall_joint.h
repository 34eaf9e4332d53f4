// How a wall face ends where it meets a neighbouring wall: the joint type from the angle between
// the two walls and their layer depths, with the factor that moves the face line and the normal
// of the end cut.
#pragma once

#include <vector>

#include "planbase/analysis/floor_analysis.h"
#include "planbase/buildup/vector3.h"

namespace planbase::buildup {

// End types of a wall face.
enum MDWallEndType : int {
    kEndCovered = 0, // the face runs on past the joint
    kEndMitre = 1,   // a general corner
    kEndClosed = 2,  // a neighbour in line: the face is closed there
    kEndOpen = 3,    // the face stops at the joint
};

struct WallEndRecord {
    int endType = kEndOpen;
    double faceShift = 0.0;
    double backShift = 0.0;
    double reserved = 0.0;
    double cutNormalX = 0.0;
    double cutNormalY = 1.0;
};

// d1 and d2 run from the joint to the far ends of this wall and of the neighbour. A zero
// direction stays zero; a zero cross product in the general corner gives factor 0.
int ClassifyWallJoint(const MDPoint2& d1, const MDPoint2& d2, double a, double b, double c,
                      bool flag, bool atEnd, double* factor, MDPoint2* cutNormal);

// Option flag of ComputeWallEnd: the record is a trim.
constexpr int kWallEndTrim = 4;

// The first record of the list of the same kind whose top and bottom lie within 1 of the
// record's (exact), or whose range holds the record's mid height (not exact); -1 when none.
int FindMatchingWallRecord(const MDWallBand& record, const std::vector<MDWallBand>& list,
                           bool exact);

// How the face of the record on the edge from a to b ends at a (atEnd false) or at b, over the
// height band from bottom to top: walks round the joint point to the next wall that reaches the
// band and is not cut away by an opening there, and classifies the joint with it. The end type,
// or -1 (end left unwritten) without the analysis, the edge or either link point.
int ComputeWallEnd(const MDFloorAnalysis* analysis, int a, int b, bool atEnd, double bottom,
                   double top, const MDWallBand& record, int options, WallEndRecord* end);

} // namespace planbase::buildup
