// The per-floor analysis object: set-up from a floor, reset and the order of the stages.
#include "planbase/analysis/floor_analysis.h"
#include "planbase/object_table.h"

namespace planbase {

// Holds one floor's analysis from set-up to finished results. Init clears the object and copies
// the floor's handles and levels, then Analyse runs the stages, which hand their results on
// through the members. The linked lower and upper floors must be set between the two calls,
// because Init resets them.
MDFloorAnalysis::MDFloorAnalysis() = default;

MDFloorAnalysis::~MDFloorAnalysis() {
    Clear();
}

void MDFloorAnalysis::Clear() {
    regions.Clear();
    linkPoints.Clear();
    edges.clear();
    edgePairs.clear();
    roofPlanes.clear();
    objectEntries.clear();
    expansionSegments.clear();
    wallOpenings.clear();
    skylights.clear();
    objectOutlines.clear();
    // Handle 0 means none throughout; the neighbouring floors are only forgotten here, not
    // deleted.
    floor = nodeParts = exteriorWall = houseExteriorWall = 0;
    level = 0;
    baseLevel = topLevel = elevation = 0.0;
    buildupMode = buildupFlags = 0;
    lowerFloor = upperFloor = nullptr;
}

// The old contents are gone even when this returns false, and floor then stays 0.
bool MDFloorAnalysis::Init(MdiObjectHandle floorHandle, std::int32_t mode, std::int32_t flags) {
    Clear();
    const MDObjectTable& table = GetObjectTable();
    const auto* f = table.FindAs<MDFloor>(floorHandle);
    if (!f)
        return false;
    for (MdiObjectHandle child : f->children) {
        const int kind = table.GetKind(child);
        if (kind == MDI_KIND_NODE_PARTS && nodeParts == 0)
            nodeParts = child;
        else if (kind == MDI_KIND_EXTERIOR_WALL && exteriorWall == 0)
            exteriorWall = child;
    }
    // Only a level 0 floor looks up the exterior wall of its nearest enclosing house;
    // BuildFrameEntries uses it to give pillar faces a second owner.
    if (f->info.level == 0) {
        for (MdiObjectHandle h = f->parent; h != 0; h = table.GetParent(h)) {
            if (table.GetKind(h) != MDI_KIND_HOUSE)
                continue;
            for (MdiObjectHandle child : table.Find(h)->children) {
                if (table.GetKind(child) == MDI_KIND_EXTERIOR_WALL) {
                    houseExteriorWall = child;
                    break;
                }
            }
            break;
        }
    }
    buildupMode = mode;
    buildupFlags = flags;
    floor = floorHandle;
    level = f->info.level;
    elevation = f->info.elevation;
    baseLevel = f->info.baseLevel;
    // A base level of 500 with a storey height of 2400 gives a top level of 2900.
    topLevel = f->info.baseLevel + f->info.storeyHeight;
    return true;
}

bool MDFloorAnalysis::Analyse() {
    if (!GetObjectTable().FindAs<MDFloor>(floor))
        return true;
    linkPoints.SetTolerance(kFloorLinkTolerance);
    AddRoomOutlinePoints();
    BuildRoofPlanes(roofPlanes);
    MDCandidateList candidates;
    BuildRegionCandidates(candidates);
    // Having no candidates is not a failure, but it also skips the frame entries and skylights.
    if (candidates.empty())
        return true;
    std::vector<MDHoleSegment> holeSegments;
    BuildRegions(candidates);
    FreeCandidateList(candidates);
    CollectExpansionSegments();
    if (buildupMode == 4)
        CollectHoleSegments(holeSegments);
    AddRoofCrossingPoints();
    InsertPointsOnRegionEdges();
    SplitExpansionSegments();
    // Must follow the point insertion, since the edge arrays take their size from the final loops.
    ResetRegionEdgeData();
    FindRegionNeighbours();
    MarkEdgesOnSegments(holeSegments);
    MatchRoomWalls();
    MarkEdgesUnderUpperFloor();
    // Reads the edge flags and link points, so it comes after the edge classification.
    BuildFrameEntries();
    CollectWallOpenings(wallOpenings, false);
    BuildSkylights(skylights);
    return true;
}

} // namespace planbase
