// The analysis of one floor for the 3D build-up: the floor's rooms, exterior wall, wall
// expansions, holes, pillars, beams, roofs and skylights turned into a planar model that the 3D
// shape generation reads. The model is a wall graph of link points, a partition of the plan into
// floor regions (closed loops of link points with one set of attributes each), wall edges (one
// per face of wall to raise) with their openings, bands and levels, pillar and beam faces, roof
// planes and skylights. Nothing of it is stored in the object table.
//
// Lengths and levels are in the plan's units (millimetres). Fixed tolerances: 27.0 for merging
// link points, 51.0 (wallTolerance) for lying on a wall line, 1.0 for the least useful length,
// height or area.
//
// Life of an analysis (the build-up session drives it): construct; Init (floor, mode, flags);
// the session orders the floors of a house by level and links lowerFloor / upperFloor; Analyse;
// BuildWallEdges; once every floor of the house has its edges, CarryEdgesToUpperFloor. The
// result stays readable until the session ends.
#pragma once

#include "planbase/analysis/slot_vector.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "planbase/geometry.h"
#include "planbase/link_points.h"
#include "planbase/polygon_set.h"
#include "planbase/types.h"

namespace planbase {

class MDFloorAnalysis;

constexpr double kLargestDouble = 1.7976931348623157e308;
constexpr double kFloorLinkTolerance = 27.0;
constexpr double kWallTolerance = 51.0;
constexpr double kCovedSnapTolerance = 28.0;

// Room types the analysis treats specially.
enum RoomTypeCode : std::int32_t {
    kRoomVoid = 3,       // open void, no floor of its own
    kRoomPorch = 20,     // outside, under the house
    kRoomBalcony = 21,   // outside, on the house
    kRoomBayWindow = 30, // built-in bay window
};

// Flags of MDRegionHeader.
enum RegionHeaderFlag : std::uint32_t {
    kHeaderOutside = 0x1,           // room int at byte 72 is 1, or a porch or balcony
    kHeaderVoidLike = 0x2,          // room int at byte 48 is 2, or an open void
    kHeaderOverlap = 0x8,           // overlap of two rooms, header of the higher-ranking one
    kHeaderOverLower = 0x10,        // above a room of the lower floor
    kHeaderCapped = 0x20,           // under a room of a higher floor; floorTop lowered to it
    kHeaderRoof = 0x40,             // under a roof plane, roofPlane holds it
    kHeaderRoofUnder = 0x80,        // the roof comes below the ceiling; roofPlane negated
    kHeaderSlopeCeiling = 0x100,    // under a slope ceiling (ceilingObject)
    kHeaderCovedCeiling = 0x200,    // under a coved ceiling (ceilingObject)
    kHeaderFloorAtBase = 0x1000,    // floorLevel is the floor's base level (open void)
    kHeaderCeilingAtTop = 0x2000,   // ceilingLevel is the floor's top level
    kHeaderUnderUpperVoid = 0x2001, // under an open void of the floor above
    kHeaderHole = 0x80000000u,      // a hole region of its candidate
};

// The attributes of one face of the plan, made from a room and adjusted while candidates are cut.
struct MDRegionHeader {
    MdiObjectHandle object = 0;        // the room the header was made from (0 for none)
    MdiObjectHandle ceilingObject = 0; // slope or coved ceiling over the piece, 0 none
    std::int32_t type = 0;             // room type
    std::uint32_t flags = 0;           // RegionHeaderFlag bits
    double top = 0.0;                  // upper end of the space
    double bottom = 0.0;               // lower end of the space
    double floorTop = 0.0;             // the floor's top level (lowered under a higher floor)
    double floorLevel = 0.0;           // level of the room's floor
    double ceilingLevel = 0.0;         // level of the room's ceiling
    MDPlane ceilingPlane;              // z = ceilingLevel as (0, 0, -1, ceilingLevel)
    MDPlane roofPlane;                 // with kHeaderRoof / kHeaderRoofUnder; zero otherwise
    std::int32_t spanKind = 0;         // 0 none, 1 or 3 (bit 0: the room has its own span)
    double spanTop = kLargestDouble;   // upper level of the room's own span
    double spanBottom = 0.0;           // lower level of the room's own span
};

// A piece of a room (or of a pillar section) with uniform attributes; value is set by the builder
// (the region slot a frame piece came from, or -1).
struct MDRegionCandidate {
    MDRegionHeader header;
    MDPolygonSet outline;
    std::int32_t value = 0;
};
using MDCandidateList = std::vector<std::unique_ptr<MDRegionCandidate>>;

// Flags of MDFloorRegion::edgeFlags.
enum RegionEdgeFlag : std::int32_t {
    kEdgeWall = 0x1,            // a wall stands on the edge
    kEdgeSpan = 0x2,            // the region's own span reaches the edge
    kEdgeOtherObject = 0x4,     // the far side is nothing or another object
    kEdgeInsideOutside = 0x8,   // inside/outside boundary
    kEdgeOnHole = 0x10,         // lies on a hole segment
    kEdgeUnderUpper = 0x40,     // an upper-floor room outline runs along the edge
    kEdgeCeilingStep = 0x10001, // same room both sides, ceiling at the floor's top on one only
};

// One face of the plan: a closed loop of link points (outer boundaries counter-clockwise, holes
// clockwise), with one entry per loop edge in neighbours, edgeFlags and roomWalls once classified.
// Edge i runs from loop[i] to loop[(i + 1) % n].
struct MDFloorRegion {
    MDRegionHeader header;                // kHeaderHole marks a hole region
    MDBounds bounds;                      // of the candidate outline the region was made from
    std::vector<std::int32_t> loop;       // link-point indices
    std::vector<std::int32_t> holes;      // slots of the hole regions of the same candidate
    std::vector<std::int32_t> neighbours; // per edge: slot of the region across, -1 none
    std::vector<std::int32_t> edgeFlags;  // per edge: RegionEdgeFlag bits
    std::vector<std::int32_t> roomWalls;  // per edge: outline edge of the room it lies on, -1
};

// The region table. A region's slot index is its identity for the life of the analysis; removing
// one never shifts the others, and when the last goes the numbering starts again at 0. The table
// owns its regions: Remove destroys the region.
template <> class MDItems<MDFloorRegion> {
public:
    MDItems() = default;
    virtual ~MDItems() = default;
    MDItems(const MDItems&) = delete;
    MDItems& operator=(const MDItems&) = delete;

    // The lowest free slot (or a new one at the end); -1 for null.
    int Add(std::unique_ptr<MDFloorRegion> region) { return slots_.Add(std::move(region)); }
    void Remove(int index) { slots_.Remove(index); }
    MDFloorRegion* Get(int index) const { return slots_.Get(index); }
    // The first occupied slot at or after the cursor, leaving the cursor one past it; -1 (null)
    // at the end, the cursor then unchanged.
    int NextIndex(std::uint32_t& cursor) const { return slots_.NextIndex(cursor); }
    MDFloorRegion* Next(std::uint32_t& cursor) const { return slots_.Next(cursor); }
    void Clear() { slots_.Clear(); }
    int Count() const { return slots_.Count(); }
    std::size_t SlotCount() const { return slots_.SlotCount(); }

private:
    SlotVector<MDFloorRegion> slots_;
};
using MDFloorRegionTable = MDItems<MDFloorRegion>;

// One region edge as found while matching neighbours.
struct MDEdgePair {
    std::int32_t end = -1;       // end link point of the edge
    std::int32_t start = -1;     // start link point
    std::int32_t region = -1;    // slot of the region
    std::int32_t neighbour = -1; // slot of the region across, -1 none
};

// A segment of a wall expansion between two link points.
struct MDExpansionSegment {
    MdiObjectHandle expansion = 0;
    std::int32_t start = -1;
    std::int32_t end = -1;
};

// The two link points of a hole (build-up mode 4).
struct MDHoleSegment {
    std::int32_t start = -1;
    std::int32_t end = -1;
};

// A horizontal finish band of a wall face, made from an MDWallSegment.
struct MDWallBand {
    static constexpr std::int32_t kTopBand = 0x40000001;
    std::int32_t type = 0; // the segment type, 1..3 turned into 0; kTopBand for the span top band
    std::int32_t materialKey = 0;
    double upperLimit = kLargestDouble;
    double lowerLimit = 0.0;
    double height = 0.0;
    double base = 0.0;
    std::int32_t bandClass = 0;
    // Depth of the layer: its thickness and its distance from the edge line. The stored wall
    // records hold the part's height and base where a depth could stand, so the analysis leaves
    // both at 0 and the faces lie on the edge line.
    double thickness = 0.0;
    double offset = 0.0;
};

// An opening cut into a wall face; start and end are distances from the face's first point.
struct MDWallEdgeOpening {
    MdiObjectHandle hole = 0; // 0 for a bay-window opening
    std::int32_t holeType = 0;
    double start = 0.0;
    double top = 0.0;
    double end = 0.0;
    double bottom = 0.0;
    std::int32_t reversed = 0; // 1 when the hole's second point is not farther along the face
};

// A wall division along a face.
struct MDWallDivisionSpan {
    MdiObjectHandle division = 0;
    std::int32_t divisionType = 0;
    double start = 0.0;
    double top = 0.0;
    double end = 0.0;
    double bottom = 0.0;
};

// Flags of MDWallEdge.
enum WallEdgeFlag : std::int32_t {
    kWallSpan = 0x1,             // the region edge carries kEdgeSpan
    kWallCeilingStep = 0x2,      // runs between two ceiling levels (lowerCeiling)
    kWallFarFloor = 0x4,         // farFloor holds the far region's floor level
    kWallSpanOwn = 0x8,          // with kWallSpan, unless the far span is higher with a top band
    kWallOnHole = 0x10,          // the region edge lies on a hole segment
    kWallRoofCutBoth = 0x20,     // the top is cut by the cap plane at both ends
    kWallRoofCut = 0x40,         // the top is cut by the cap plane at one end at least
    kWallUnderUpper = 0x80,      // an upper-floor room outline runs along the edge
    kWallOutside = 0x10000,      // outside face
    kWallFromBelow = 0x10000000, // handed on from the floor below
};

// One face of wall to raise, from link point first to link point second. For a face made from
// region edge A -> B, first is B and second is A.
struct MDWallEdge {
    std::int32_t first = -1;
    std::int32_t second = -1;
    double bottomFirst = 0.0;
    double topFirst = 0.0;
    double bottomSecond = 0.0;
    double topSecond = 0.0;
    double wallHeight = 0.0;   // height the bands are measured against
    double length = 0.0;       // plan distance of the two link points
    double lowerCeiling = 0.0; // the lower ceiling at a ceiling step, else the largest double
    double farFloor = 0.0;     // with kWallFarFloor
    std::vector<MDWallBand> bands;
    std::vector<MDWallEdgeOpening> openings;
    std::vector<MDWallDivisionSpan> divisions;
    MDPlane plane;            // caps the face
    std::int32_t region = -1; // slot of the region; -1 for an outer face or one from below
    std::int32_t flags = 0;   // WallEdgeFlag bits
};

// A hole lying on a wall edge of the floor, with the vertical range it cuts out.
struct MDWallOpening {
    MdiObjectHandle hole = 0;
    std::int32_t holeType = 0; // low byte: vertical rule; negative: relative levels
    MDPoint2D first;
    MDPoint2D second;
    double top = 0.0;
    double bottom = 0.0;
};

// A roof surface over the floor.
struct MDRoofPlane {
    MdiObjectHandle roof = 0;
    std::vector<MDPoint2D> outline; // counter-clockwise, first edge the reference edge
    MDBounds bounds;
    MDPoint3D downhill; // unit vector down the slope
    MDPlane plane;      // unit normal with c > 0
};

// A skylight with its frame in space and the region it stands over.
struct MDSkylightEntry {
    MdiObjectHandle skylight = 0;
    std::int32_t region = -1;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    MDPoint3D axisU;
    MDPoint3D axisV;
    MDPoint3D normal; // axisU x axisV, z not positive
    std::array<std::uint8_t, 32> frameData{};
    std::vector<MDPoint2D> outline; // the unit square when the skylight has none
};

// Flags of MDFrameFace::edgeFlags.
enum FrameFaceFlag : std::uint8_t {
    kFaceOnSection = 0x1,    // lies on a section edge (edgeSections names it)
    kFaceVertexFlag = 0x2,   // the matched section vertex has a non-zero flag byte
    kFaceAtVertex = 0x4,     // the edge's start coincides with a section vertex
    kFaceAgainstWall = 0x10, // mode 4: lies against a wall edge of its region
};

// The side faces of one piece of a pillar or beam.
struct MDFrameFace {
    MDRegionHeader header; // object names the face's owner
    std::int32_t reserved = 0;
    double bottom = 0.0;
    double top = 0.0;
    std::vector<MDPoint2D> contour;         // counter-clockwise
    std::vector<MDPoint2D> normals;         // per vertex: outward direction, (0, 0) none
    std::vector<std::uint8_t> edgeFlags;    // per edge: FrameFaceFlag bits
    std::vector<std::int32_t> edgeSections; // per edge: section edge, -1 none
};

struct MDFrameEntry {
    MdiObjectHandle object = 0;
    std::int32_t hasContext = 0; // the floor has an exterior wall or a region
    std::vector<MDPoint2D> section;
    std::vector<std::uint8_t> vertexFlags;
    std::deque<MDFrameFace> faces;
};

// The room types of the neighbouring floors that the candidate builder selects by.
const std::int32_t* VoidRoomTypes(int* count);     // {3}
const std::int32_t* PorchBayRoomTypes(int* count); // {20, 30}
const std::int32_t* OutsideRoomTypes(int* count);  // {21, 20, 30}

float RoomTypePriority(std::int32_t type);
// -1, 0 or 1: open voids rank above ordinary rooms and balconies, these above bay windows, these
// above porches; equal types by higher floor, then lower ceiling.
int CompareRegionHeaders(const MDRegionHeader& a, const MDRegionHeader& b);
// Whether the wall height of that side comes from the floor's exterior wall.
bool UsesOutsideFace(const MDFloorRegion* region, const MDFloorRegion* neighbour);
bool IsNonPorchRegion(const MDFloorRegion* region);

// Outline points of a room (kind 6) or roof (kind 13); false for other kinds or unknown handles.
bool GetRoomOutline(MdiObjectHandle object, std::vector<MDPoint2D>* points);

// Plane helpers of the roof queries.
double Dot2(const MDPoint2D& u, const MDPoint2D& v);
double Length3(const MDPoint3D& u);
// z of the plane over (x, y).
double PlaneHeight(const MDPlane& plane, double x, double y);
// Bits: 0x1 on the plane within tolerance, 0x2 above, 0x4 below; 0 when nothing was classified
// (no points, or c below 2^-52).
int ClassifyPointsToPlane(const MDPlane& plane, const MDPoint2D* points, int count, double z,
                          double tolerance);
int ClassifyPolygonSetToPlane(const MDPlane& plane, MDPolygonSet& set, double z, double tolerance);
// Slides outline vertices onto the contours of every set they run along within tolerance.
void SnapOutlineToContours(std::map<MdiObjectHandle, MDPolygonSet>& outlines,
                           std::vector<MDPoint2D>& points, double tolerance);

// Pillar or beam section placed in plan (counter-clockwise), with optional unit outward bisectors
// and the Info record's base offset (value1), height (value2) and frame flags (value3).
bool GetFrameSection(MdiObjectHandle object, std::vector<MDPoint2D>* points,
                     std::vector<MDPoint2D>* bisectors, std::vector<std::uint8_t>* flags,
                     double* value1, double* value2, std::int32_t* value3);

class MDFloorAnalysis {
public:
    MDFloorAnalysis();
    ~MDFloorAnalysis();
    MDFloorAnalysis(const MDFloorAnalysis&) = delete;
    MDFloorAnalysis& operator=(const MDFloorAnalysis&) = delete;

    // Binds the analysis to a floor (after Clear); false when the handle is not a floor.
    bool Init(MdiObjectHandle floor, std::int32_t mode, std::int32_t flags);
    // Back to the constructed state; wallTolerance is kept.
    void Clear();
    // Runs every analysis stage in order; always true.
    bool Analyse();

    // Stages, in the order Analyse runs them (public so that each can be driven on its own).
    bool MakeRegionHeader(MdiObjectHandle object, MDRegionHeader* header) const;
    void AddRoomOutlinePoints();
    int BuildRoofPlanes(std::vector<MDRoofPlane>& out);
    void BuildRegionCandidates(MDCandidateList& list);
    void BuildRegions(MDCandidateList& list);
    void FreeCandidateList(MDCandidateList& list);
    void CollectExpansionSegments();
    void CollectHoleSegments(std::vector<MDHoleSegment>& segments);
    void AddRoofCrossingPoints();
    void InsertPointsOnRegionEdges();
    void SplitExpansionSegments();
    void ResetRegionEdgeData();
    void FindRegionNeighbours();
    void MarkEdgesOnSegments(const std::vector<MDHoleSegment>& segments);
    void MatchRoomWalls();
    void MarkEdgesUnderUpperFloor();
    int BuildFrameEntries();
    int CollectWallOpenings(std::vector<MDWallOpening>& openings, bool withoutElevation);
    int BuildSkylights(std::vector<MDSkylightEntry>& out);

    // Candidate cutting (see BuildRegionCandidates).
    void AddRoomCandidate(MDCandidateList& list, const MDRegionHeader& header,
                          const std::vector<MDPoint2D>& points);
    void MarkCoveredCandidates(MDCandidateList& list, const MDPolygonSet& cover, std::uint32_t bits,
                               int mode, const std::int32_t* types, int count);
    void CapCandidatesBelow(MDCandidateList& list, const MDPolygonSet& cover, double level);
    void SplitByRoofPlane(MDCandidateList& list, const MDRoofPlane& roof);
    void SplitBySlopeCeiling(MDCandidateList& list, MdiObjectHandle ceiling,
                             const MDPolygonSet& cover);
    void SplitByCovedCeiling(MDCandidateList& list, MdiObjectHandle ceiling,
                             const MDPolygonSet& cover);
    void SplitByRoofUnderside(MDCandidateList& list);

    // Wall edges.
    bool BuildWallEdges();
    void CarryEdgesToUpperFloor();
    bool LimitEdgeByRoof(MDWallEdge& edge, const MDFloorRegion* region);
    int ApplyExpansionsToEdges();
    int AttachWallDivisions();
    double GetWallHeight(const MDFloorRegion* region) const;
    int GetWallBands(std::vector<MDWallBand>& bands, MdiObjectHandle object, double offset) const;

    // Lookups used by the later stages and the shape generation.
    MDFloorRegion* FindRegionByEdge(int a, int b, int* outIndex) const;
    const MDEdgePair* FindEdgePair(int a, int b) const;
    const MDWallEdge* FindEdge(int first, int second) const;
    int GetLoopPoints(const MDFloorRegion* region, std::vector<MDPoint2D>* points) const;
    int GetLoopPointsAt(int index, std::vector<MDPoint2D>* points) const;
    static int CleanLoop(std::vector<std::int32_t>& loop);
    // The union of an object's candidate outlines, or one shared empty set for an object without
    // one. Not const: the plane tests that read it normalise the set as they go.
    MDPolygonSet& GetObjectOutline(MdiObjectHandle object);
    const MDFrameEntry* FindObjectEntry(MdiObjectHandle object) const;
    const MDRoofPlane* FindRoofPlaneAt(const MDPoint2D& point, double low, double* outHeight) const;
    static bool IsSetEmpty(const MDPolygonSet& set) { return set.IsEmpty(); }

    std::int32_t buildupMode = 0;
    std::int32_t buildupFlags = 0;
    MDFloorRegionTable regions;
    MDLinkPointTable linkPoints;
    std::deque<MDWallEdge> edges;
    std::vector<MDEdgePair> edgePairs;
    std::vector<MDRoofPlane> roofPlanes; // lower roofs first where two overlap
    std::deque<MDFrameEntry> objectEntries;
    std::deque<MDExpansionSegment> expansionSegments;
    std::vector<MDWallOpening> wallOpenings;
    std::vector<MDSkylightEntry> skylights;
    MdiObjectHandle floor = 0;
    MdiObjectHandle nodeParts = 0;
    MdiObjectHandle exteriorWall = 0;
    MdiObjectHandle houseExteriorWall = 0; // level-0 floors only
    std::int32_t level = 0;
    double baseLevel = 0.0;
    double topLevel = 0.0;
    double elevation = 0.0;
    double wallTolerance = kWallTolerance;
    MDFloorAnalysis* lowerFloor = nullptr;
    MDFloorAnalysis* upperFloor = nullptr;
    std::map<MdiObjectHandle, MDPolygonSet> objectOutlines;
};

} // namespace planbase
