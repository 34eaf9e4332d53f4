// The site analysis object, its set-up and the site candidates: the ground of a site cut by its
// site regions and by the floors of the house standing in it.
#include <cmath>

#include "planbase/analysis/site_analysis.h"
#include "planbase/buildup/outlines.h"
#include "planbase/object_table.h"

namespace planbase {
namespace {

// Cosine of 89 degrees, the least z a unit normal may have before a region's plane counts as too
// steep to use.
constexpr double kCos89 = 0.017452406437283376;

// A plane holds a*x + b*y + c*z + d = 0, so the level enters negated: height 120 gives (0, 0, 1,
// -120).
MDPlane HorizontalPlane(double z) {
    return {0.0, 0.0, 1.0, -z};
}

} // namespace

MDSiteAnalysis::MDSiteAnalysis() : bottomLevel(0.0) {}

MDSiteAnalysis::~MDSiteAnalysis() {
    Clear();
}

// Edges and regions refer to link points by index, so the three are emptied together; keeping one
// of them would leave indexes into a table that has been refilled.
void MDSiteAnalysis::Clear() {
    edges.clear();
    linkPoints.Clear();
    slots_.Clear();
    site = 0;
    groundLevel = 0.0;
    bottomLevel = -kLargestDouble;
}

// A handle that is not a site returns false before any member changes. The depth counts downwards
// from the ground: ground 100 and depth 300 give a bottom level of -200.
bool MDSiteAnalysis::SetSite(MdiObjectHandle handle) {
    const auto* s = GetObjectTable().FindAs<MDSite>(handle);
    if (!s)
        return false;
    site = handle;
    groundLevel = s->info.groundLevel;
    bottomLevel = groundLevel - s->info.depth;
    return true;
}

// Runs the whole analysis from an empty state. False means the handle is no site, and the object
// is then left cleared; a site that yields no candidates still returns true, without regions or
// edges. The steps depend on each other's results, so their order matters.
bool MDSiteAnalysis::Init(MdiObjectHandle handle, const std::vector<MDWallOpening>& openings) {
    Clear();
    if (!SetSite(handle))
        return false;
    // The tolerance has to be in place before the first point goes in.
    linkPoints.SetTolerance(kSiteLinkTolerance);
    AddOutlinePoints();
    MDSiteCandidateList candidates;
    CollectCandidates(candidates);
    if (candidates.empty())
        return true;
    // The regions take copies of the heads and link point indexes for the contours, so the
    // candidates are not needed after this.
    BuildRegions(candidates);
    candidates.clear();
    RefineLoops();
    // Refining changes the length of the loops, and the per-edge arrays must match the final
    // length, so they are sized only now. The next two steps fill them, and BuildEdges reads the
    // neighbours to find the outer rim.
    ResetEdgeData();
    FindNeighbours();
    MatchSourceEdges();
    BuildEdges(openings);
    ConnectRegionEdges();
    return true;
}

// Needs a valid site, since the children are read without a test. These points go in first and
// with the highest priority, 1.0, ahead of the region corners and crossings added later.
void MDSiteAnalysis::AddOutlinePoints() {
    const MDObjectTable& table = GetObjectTable();
    std::vector<MDPoint2D> points;
    auto add = [&](MdiObjectHandle h) {
        if (buildup::GetObjectOutline(h, &points) > 0)
            for (const MDPoint2D& p : points)
                linkPoints.AddPoint(p.x, p.y, 1.0f);
    };
    add(site);
    for (MdiObjectHandle child : table.Find(site)->children)
        if (table.GetKind(child) == MDI_KIND_SITE_REGION)
            add(child);
}

// Returns null for an unknown object and for kinds other than site and site region. The site
// becomes flat ground at the ground level; a region gets a plane from its three points.
std::unique_ptr<MDSiteCandidate> MDSiteAnalysis::MakeCandidate(MdiObjectHandle object) const {
    const MDObject* o = GetObjectTable().Find(object);
    if (!o)
        return nullptr;
    auto c = std::make_unique<MDSiteCandidate>();
    c->head.source = object;
    if (o->GetKind() == MDI_KIND_SITE) {
        const auto* s = static_cast<const MDSite*>(o);
        c->outline.Assign(s->outline.data(), static_cast<int>(s->outline.size()), false);
        c->head.plane = HorizontalPlane(groundLevel);
        return c;
    }
    if (o->GetKind() != MDI_KIND_SITE_REGION)
        return nullptr;
    const auto* r = static_cast<const MDSiteRgn*>(o);
    c->outline.Assign(r->outline.data(), static_cast<int>(r->outline.size()), false);
    c->head.type = r->info.regionType;
    c->head.precedence = 1;
    MDPoint3D A = r->info.pointA, B = r->info.pointB, C = r->info.pointC;
    // Region heights are relative to the ground: ground 100 and a point at 20 give 120.
    A.z += groundLevel;
    B.z += groundLevel;
    C.z += groundLevel;
    // The level plane through the first point is also the fallback when the three points give no
    // usable slope.
    MDPlane plane = HorizontalPlane(A.z);
    if (!(r->info.regionFlags & SiteRegionInfo::kLevelRegion)) {
        MDPoint3D n;
        Cross3(&n, {B.x - A.x, B.y - A.y, B.z - A.z}, {C.x - A.x, C.y - A.y, C.z - A.z});
        const double len = Length3(n);
        // Points on one line, or coinciding, have no normal, and dividing by the length would
        // fail.
        if (len > kGeomEpsilon) {
            n = {n.x / len, n.y / len, n.z / len};
            // Turned upwards, so the order in which the three points were given does not matter.
            if (n.z < 0.0)
                n = {-n.x, -n.y, -n.z};
            if (std::fabs(n.z) >= kCos89)
                PlaneFromNormalAndPoint(&plane, n, A);
        }
    }
    NormalizePlane(&c->head.plane, plane);
    return c;
}

// Keeps the outlines in the list from overlapping: where the newcomer meets an entry, one of the
// two loses the shared area. On equal precedence the newcomer wins, so of two overlapping regions
// the later child keeps the ground.
void MDSiteAnalysis::InsertCandidate(MDSiteCandidateList& list, const MDSiteCandidate& candidate) {
    auto fresh = std::make_unique<MDSiteCandidate>();
    fresh->head = candidate.head;
    fresh->outline = candidate.outline;
    const std::size_t start = list.size();
    bool swallowed = false;
    for (std::size_t i = 0; i < start; ++i) {
        MDSiteCandidate* e = list[i].get();
        if (static_cast<std::uint32_t>(fresh->head.precedence) <
            static_cast<std::uint32_t>(e->head.precedence))
            MDPolygonSet::Difference(fresh->outline, fresh->outline, e->outline);
        else
            MDPolygonSet::Difference(e->outline, e->outline, fresh->outline);
        if (fresh->outline.IsEmpty()) {
            swallowed = true;
            break;
        }
    }
    // Removal waits until the loop is over, because the loop walks the list by index.
    std::erase_if(list, [](const auto& c) { return c->outline.IsEmpty(); });
    if (!swallowed && !fresh->outline.IsEmpty())
        list.push_back(std::move(fresh));
}

// Splits each candidate that meets the area into an unmarked rest and a marked piece with the same
// source and plane. The flag needs at least one bit set; with 0 every candidate would pass for
// already marked.
void MDSiteAnalysis::MarkCovered(MDSiteCandidateList& list, const MDPolygonSet& area,
                                 std::uint32_t flag) {
    // The count is taken before pieces are appended, so the new ones are not visited.
    const std::size_t start = list.size();
    for (std::size_t i = 0; i < start; ++i) {
        MDSiteCandidate* c = list[i].get();
        if ((c->head.flags & flag) == flag)
            continue;
        MDPolygonSet d;
        MDPolygonSet::Intersect(d, area, c->outline);
        if (d.IsEmpty())
            continue;
        MDPolygonSet::Difference(c->outline, c->outline, area);
        auto n = std::make_unique<MDSiteCandidate>();
        n->head = c->head;
        n->head.flags |= flag;
        n->outline = d;
        list.push_back(std::move(n));
    }
    std::erase_if(list, [](const auto& c) { return c->outline.IsEmpty(); });
}

// Inside the area, replaces ground on one side of the level h by flat ground at h. Candidates that
// miss the area, or have nothing on that side, stay as they are.
void MDSiteAnalysis::CutBelowLevel(MDSiteCandidateList& list, const MDPolygonSet& area, double h,
                                   std::uint32_t flag) {
    // New pieces wait here, since appending to the list would invalidate the loop running over it.
    MDSiteCandidateList side;
    for (auto& c : list) {
        if (c->outline.IsEmpty())
            continue;
        MDPolygonSet q;
        MDPolygonSet::Intersect(q, c->outline, area);
        if (q.IsEmpty())
            continue;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!q.GetBounds(&x0, &y0, &x1, &y1))
            continue;
        MDPolygon3D rect;
        // A rectangle round the overlap is enough, as the result is intersected with the overlap
        // afterwards. It lies at height h, so the candidate's plane cuts it along the line where
        // the ground passes through h.
        const MDPoint3D corners[] = {{x0, y0, h}, {x1, y0, h}, {x1, y1, h}, {x0, y1, h}};
        rect.Set(corners, 4);
        MDPolygon3D below;
        SplitPolygonByPlane(rect, c->head.plane, nullptr, &below, 1.0);
        if (below.Count() < 3)
            continue;
        std::vector<MDPoint2D> flat;
        for (const MDPoint3D& p : below.Vector())
            flat.push_back({p.x, p.y});
        MDPolygonSet p;
        p.Assign(flat.data(), static_cast<int>(flat.size()), false);
        MDPolygonSet::Intersect(p, p, q);
        if (p.IsEmpty())
            continue;
        MDPolygonSet::Difference(c->outline, c->outline, p);
        auto n = std::make_unique<MDSiteCandidate>();
        n->head = c->head;
        n->head.flags |= flag;
        n->head.plane = HorizontalPlane(h);
        n->outline = p;
        side.push_back(std::move(n));
    }
    for (auto& n : side)
        list.push_back(std::move(n));
    std::erase_if(list, [](const auto& c) { return c->outline.IsEmpty(); });
}

// The site goes in first and its regions then cut their areas out of it. Without a house as parent
// the list ends there; otherwise floors from level 0 upwards cut it further.
void MDSiteAnalysis::CollectCandidates(MDSiteCandidateList& list) {
    const MDObjectTable& table = GetObjectTable();
    const MDObject* s = table.Find(site);
    if (!s)
        return;
    if (auto c = MakeCandidate(site))
        InsertCandidate(list, *c);
    for (MdiObjectHandle child : s->children)
        if (table.GetKind(child) == MDI_KIND_SITE_REGION)
            if (auto c = MakeCandidate(child))
                InsertCandidate(list, *c);
    const MDObject* house = table.Find(s->parent, MDI_KIND_HOUSE);
    if (!house)
        return;
    for (MdiObjectHandle h : house->children) {
        const auto* floor = table.FindAs<MDFloor>(h);
        if (!floor || floor->info.level < 0)
            continue;
        const double base = floor->info.baseLevel + floor->info.elevation;
        MDPolygonSet footprint;
        // Flag 0 adds no mark; the pieces differ from their candidate only in plane and outline.
        if (buildup::UnionRoomShapes(h, &footprint, nullptr, 0, false) > 0)
            CutBelowLevel(list, footprint, base, 0);
        // Marking follows the cut of the same floor, so pieces just set to the floor's base can be
        // marked too.
        if (floor->info.level == 0) {
            int n = 0;
            const std::int32_t* voids = VoidRoomTypes(&n);
            MDPolygonSet under;
            if (buildup::UnionRoomShapes(h, &under, voids, n, true) > 0)
                MarkCovered(list, under, kSiteUnderVoid);
        }
    }
}

} // namespace planbase
