// The analysis of one site for the 3D build-up: the ground of the site cut into site regions
// (faces of the terrain that each lie in one plane and come from one source, the site or one of
// its site regions), split where the floors of the house stand in the ground, with the house's
// openings recorded along every region edge. The 3D shape generation builds the terrain surface,
// its side faces and the cut-outs from it. Link points of a site merge within 50.0.
#pragma once

#include "planbase/analysis/slot_vector.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "planbase/analysis/floor_analysis.h"
#include "planbase/link_points.h"
#include "planbase/polygon_set.h"
#include "planbase/types.h"

namespace planbase {

constexpr double kSiteLinkTolerance = 50.0;

// Flags of a site candidate or region.
enum SiteFlag : std::uint32_t {
    kSiteUnderVoid = 0x2,    // under ground-floor open voids
    kSiteHole = 0x80000000u, // a hole region of its candidate
};

// The head shared by a candidate and the regions made from it.
struct MDSiteHead {
    MdiObjectHandle source = 0;  // the site (kind 2) or site region (kind 19)
    std::int32_t type = 0;       // SiteRegionInfo regionType; 0 for the site
    std::int32_t precedence = 0; // 0 site, 1 site region: who keeps an overlap
    std::uint32_t flags = 0;     // SiteFlag bits
    MDPlane plane;               // terrain surface, unit normal with c >= 0
};

struct MDSiteCandidate {
    MDSiteHead head;
    MDPolygonSet outline;
};
using MDSiteCandidateList = std::vector<std::unique_ptr<MDSiteCandidate>>;

// A face of the terrain: edge i runs from loop[i] to loop[(i + 1) % n].
struct MDSiteRegion {
    MDSiteHead head;
    std::vector<std::int32_t> holes;       // outer regions: slots of the candidate's hole regions
    std::vector<std::int32_t> loop;        // link-point indices
    std::vector<std::int32_t> neighbours;  // per edge: region walking it the other way, -1 none
    std::vector<std::int32_t> edgeFlags;   // per edge: 0
    std::vector<std::int32_t> sourceEdges; // per edge: outline edge of the source, -1 none
};

// An opening along a site edge; start and end are distances from the edge's from point.
struct MDSiteEdgeSpan {
    MdiObjectHandle source = 0; // the hole
    std::int32_t type = 0;
    double start = 0.0;
    double top = 0.0;
    double end = 0.0;
    double bottom = 0.0;
    std::int32_t reversed = 0;
};

// One directed region edge with the openings along it.
struct MDSiteEdge {
    std::int32_t from = -1;
    std::int32_t to = -1;
    double reserved0 = 0.0;
    double length = 0.0;
    std::int32_t reserved1 = 0;
    std::vector<MDSiteEdgeSpan> spans;
};

class MDSiteAnalysis {
public:
    MDSiteAnalysis();
    virtual ~MDSiteAnalysis();
    MDSiteAnalysis(const MDSiteAnalysis&) = delete;
    MDSiteAnalysis& operator=(const MDSiteAnalysis&) = delete;

    // Analyses one site with the openings of its house's floors; false when it is not a site.
    bool Init(MdiObjectHandle site, const std::vector<MDWallOpening>& openings);
    void Clear();

    // Region table: slots are identities; the table owns its regions.
    int AddRegion(std::unique_ptr<MDSiteRegion> region) { return slots_.Add(std::move(region)); }
    void RemoveRegionAt(int index) { slots_.Remove(index); }
    MDSiteRegion* GetRegion(int index) const { return slots_.Get(index); }
    int NextIndex(std::uint32_t& cursor) const { return slots_.NextIndex(cursor); }
    MDSiteRegion* NextRegion(std::uint32_t& cursor) const { return slots_.Next(cursor); }
    int RegionCount() const { return slots_.Count(); }
    int GetLoopPoints(const MDSiteRegion* region, std::vector<MDPoint2D>* points) const;
    const MDSiteEdge* FindEdge(int from, int to) const;

    // Stages, in the order Init runs them.
    bool SetSite(MdiObjectHandle site);
    void AddOutlinePoints();
    void CollectCandidates(MDSiteCandidateList& list);
    std::unique_ptr<MDSiteCandidate> MakeCandidate(MdiObjectHandle object) const;
    void InsertCandidate(MDSiteCandidateList& list, const MDSiteCandidate& candidate);
    void MarkCovered(MDSiteCandidateList& list, const MDPolygonSet& area, std::uint32_t flag);
    void CutBelowLevel(MDSiteCandidateList& list, const MDPolygonSet& area, double h,
                       std::uint32_t flag);
    void BuildRegions(MDSiteCandidateList& list);
    static int CollapseSpikes(std::vector<MDPoint2D>& points);
    void RefineLoops();
    void AddIntersectionPoints();
    void ResetEdgeData();
    void FindNeighbours();
    void MatchSourceEdges();
    void BuildEdges(const std::vector<MDWallOpening>& openings);
    void ConnectRegionEdges();

    MDLinkPointTable linkPoints;
    std::vector<MDSiteEdge> edges;
    MdiObjectHandle site = 0;
    double bottomLevel = -kLargestDouble;
    double groundLevel = 0.0;

private:
    SlotVector<MDSiteRegion> slots_;
};

} // namespace planbase
