// Wall edges: one record per face of wall to raise, with its levels, bands, openings and
// divisions, capped by the roof or the storey; outside faces rising above the next floor's base
// are handed on to that floor.
#include <algorithm>
#include <cmath>

#include "planbase/analysis/floor_analysis.h"
#include "planbase/object_table.h"

namespace planbase {
namespace {

constexpr std::int32_t kTopBandMaterial = 13;
constexpr double kTopBandDepth = 10.0;
constexpr double kOpenTop = 1000000.0;

// The returned pointer refers to the list inside the object, so it must not outlive that object.
// Null stands for a missing object or a kind without wall segments.
const std::vector<MDWallSegment>* SegmentsOf(const MDObject* o) {
    if (!o)
        return nullptr;
    switch (o->GetKind()) {
    case MDI_KIND_ROOM:
        return &static_cast<const MDRoom*>(o)->roomWalls;
    case MDI_KIND_EXTERIOR_WALL:
        return &static_cast<const MDExteriorWall*>(o)->wallSegments;
    case MDI_KIND_WALL_EXPANSION:
        return &static_cast<const MDWallExpansion*>(o)->wallSegments;
    default:
        return nullptr;
    }
}

// Gives the vertical span of a region; off is the depth of its top band, set only when both low
// bits of spanKind are set. A region with kHeaderOverLower does not reach below the base level.
void SpanLevels(const MDFloorRegion& r, double baseLevel, double* lo, double* hi, double* off) {
    *lo = r.header.spanBottom;
    if ((r.header.flags & kHeaderOverLower) && *lo < baseLevel)
        *lo = baseLevel;
    *hi = r.header.spanTop;
    *off = (r.header.spanKind & 3) == 3 ? kTopBandDepth : 0.0;
}

// Measures the openings from the other end of the edge. On a length of 100, an opening from 20 to
// 50 becomes one from 50 to 80, and its direction flips with it.
void MirrorOpenings(MDWallEdge& e) {
    for (MDWallEdgeOpening& o : e.openings) {
        const double s = e.length - o.end;
        const double t = e.length - o.start;
        o.start = s;
        o.end = t;
        o.reversed = o.reversed ? 0 : 1;
    }
}

} // namespace

// A null region asks for the exterior wall. The first segment of type 0 decides, and 0.0 is
// returned when there is none.
double MDFloorAnalysis::GetWallHeight(const MDFloorRegion* region) const {
    const MDObjectTable& table = GetObjectTable();
    const MDObject* o = region ? table.Find(region->header.object, MDI_KIND_ROOM)
                               : table.Find(exteriorWall, MDI_KIND_EXTERIOR_WALL);
    const std::vector<MDWallSegment>* segments = SegmentsOf(o);
    if (!segments)
        return 0.0;
    for (const MDWallSegment& s : *segments)
        if (s.type == 0)
            return s.height;
    return 0.0;
}

// Appends to bands without clearing it, which lets BuildWallEdges stack the bands of several
// objects on one edge. The return value is the number added by this call.
int MDFloorAnalysis::GetWallBands(std::vector<MDWallBand>& bands, MdiObjectHandle object,
                                  double offset) const {
    const std::vector<MDWallSegment>* segments = SegmentsOf(GetObjectTable().Find(object));
    if (!segments)
        return 0;
    for (const MDWallSegment& s : *segments) {
        MDWallBand b;
        // Types 1 to 3 are folded into 0, so ApplyExpansionsToEdges treats them as full wall bands
        // and resets their height.
        b.type = (s.type >= 1 && s.type <= 3) ? 0 : s.type;
        b.materialKey = s.materialKey;
        // An extent below 1 means the band has no upper limit. Otherwise a lower limit of 20, an
        // extent of 30 and an offset of -100 give a band from -80 to -50.
        b.upperLimit = s.extent < 1.0 ? kLargestDouble : s.lowerLimit + s.extent + offset;
        b.lowerLimit = s.lowerLimit + offset;
        b.height = s.height;
        b.base = s.base;
        b.bandClass = s.segmentClass;
        bands.push_back(b);
    }
    return static_cast<int>(segments->size());
}

// Lowers the top of the edge to the roof or the storey, separately at either end, so the top may
// slope. It also stores the plane that bounds the edge and sets the cut flags. Without a region it
// returns false and leaves the edge as it was.
bool MDFloorAnalysis::LimitEdgeByRoof(MDWallEdge& edge, const MDFloorRegion* region) {
    if (!region)
        return false;
    const MDPoint2D P = linkPoints.GetPosition(edge.first);
    const MDPoint2D Q = linkPoints.GetPosition(edge.second);
    double sT = edge.topFirst;
    double eT = edge.topSecond;
    double limitFirst = kLargestDouble;
    double limitSecond = kLargestDouble;
    auto lowerToTop = [&] {
        sT = std::min(sT, topLevel);
        eT = std::min(eT, topLevel);
    };
    if ((region->header.flags & kHeaderCapped) || (edge.flags & kWallUnderUpper))
        lowerToTop();
    const MDRoofPlane* taken = nullptr;
    if (region->header.flags & kHeaderRoof) {
        MDPoint2D dir{P.x - Q.x, P.y - Q.y};
        const double l = std::hypot(dir.x, dir.y);
        if (l > 0.0)
            dir = {dir.x / l, dir.y / l};
        const MDPoint2D turned =
            (edge.flags & kWallOutside) ? MDPoint2D{dir.y, -dir.x} : MDPoint2D{-dir.y, dir.x};
        // The probe lies one unit beside the middle of the edge. The outside copy made in
        // BuildWallEdges has its ends swapped, so turning the other way lands on the same side:
        // for an edge from (0, 0) to (100, 0) both find (50, 1). An edge without length probes its
        // own position.
        const MDPoint2D probe{(P.x + Q.x) / 2.0 + turned.x, (P.y + Q.y) / 2.0 + turned.y};
        MDPolygonSet& outline = GetObjectOutline(region->header.object);
        double low = -kLargestDouble;
        // Walks up through the roof planes over the probe, lowest first, and takes the first one
        // that has part of the region's outline, at the region's bottom level, beneath it. An
        // empty outline accepts no plane.
        for (;;) {
            double h = 0.0;
            const MDRoofPlane* plane = FindRoofPlaneAt(probe, low, &h);
            if (!plane)
                break;
            if (!outline.IsEmpty() &&
                (ClassifyPolygonSetToPlane(plane->plane, outline, region->header.bottom, 1.0) &
                 0x4)) {
                taken = plane;
                break;
            }
            // A plane so high that one more unit does not pass it ends the walk.
            if (!(h + 1.0 > low) || h + 1.0 == h)
                break;
            // Restarting one unit higher is what makes the walk advance; a plane less than one
            // unit above the rejected one is passed over as well.
            low = h + 1.0;
        }
        if (taken) {
            limitFirst = PlaneHeight(taken->plane, P.x, P.y);
            limitSecond = PlaneHeight(taken->plane, Q.x, Q.y);
            edge.plane = taken->plane;
        } else {
            // With no suitable roof plane the storey's top level is the limit, just as for a
            // region without a roof.
            lowerToTop();
        }
    } else {
        lowerToTop();
    }
    bool cutFirst = false, cutSecond = false;
    // A limit less than one unit above the top already counts as a cut and replaces it. A top of
    // 250 under a limit of 250.6 becomes 250.6, while under a limit of 251 it stays 250. Without a
    // roof plane the limit is so large that no cut occurs.
    if (limitFirst - sT < 1.0) {
        sT = limitFirst;
        cutFirst = true;
    }
    if (limitSecond - eT < 1.0) {
        eT = limitSecond;
        cutSecond = true;
    }
    // A flat plane through the higher end, so that PlaneHeight on it gives back that level.
    if (!taken)
        edge.plane = {0.0, 0.0, -1.0, std::max(sT, eT)};
    edge.topFirst = sT;
    edge.topSecond = eT;
    if (cutFirst || cutSecond)
        edge.flags |= kWallRoofCut;
    if (cutFirst && cutSecond)
        edge.flags |= kWallRoofCutBoth;
    return true;
}

// Builds the edges region by region, then applies expansions and divisions to the finished list.
// It reads wallOpenings, roofPlanes and expansionSegments, so these must be filled beforehand. The
// list is cleared first, which also removes edges that CarryEdgesToUpperFloor put there; a floor
// must therefore build its own edges before the floor below hands any on.
bool MDFloorAnalysis::BuildWallEdges() {
    edges.clear();
    const bool mode4 = buildupMode == 4;
    std::uint32_t cursor = 0;
    for (int r = regions.NextIndex(cursor); r >= 0; r = regions.NextIndex(cursor)) {
        const MDFloorRegion* R = regions.Get(r);
        if (R->header.type == kRoomPorch)
            continue;
        const std::size_t n = R->loop.size();
        for (std::size_t i = 0; i < n && i < R->edgeFlags.size(); ++i) {
            const std::int32_t ef = R->edgeFlags[i];
            if (!(ef & kEdgeWall))
                continue;
            const int A = R->loop[i];
            const int B = R->loop[(i + 1) % n];
            const MDFloorRegion* N = regions.Get(R->neighbours[i]);
            const bool outside = UsesOutsideFace(R, N);
            const MDPoint2D PA = linkPoints.GetPosition(A);
            const MDPoint2D PB = linkPoints.GetPosition(B);
            const double length = Distance2D(PA, PB);

            MDWallEdge E;
            // The edge runs against the loop, from B to A. The openings below are measured from PB
            // to PA for the same reason, and their positions would be mirrored if only one of the
            // two were changed.
            E.first = B;
            E.second = A;
            E.region = r;
            E.bottomFirst = E.bottomSecond = baseLevel;
            E.topFirst = E.topSecond = topLevel;
            E.wallHeight = GetWallHeight(outside ? nullptr : R);
            E.length = length;
            E.lowerCeiling = kLargestDouble;
            E.plane = {0.0, 0.0, -1.0, topLevel};
            if (ef & kEdgeOnHole)
                E.flags |= kWallOnHole;
            if (ef & kEdgeUnderUpper)
                E.flags |= kWallUnderUpper;

            const double cR =
                (R->header.flags & kHeaderCeilingAtTop) ? topLevel : R->header.ceilingLevel;
            // A missing neighbour counts as having its ceiling at the top level.
            const double cN =
                (N && !(N->header.flags & kHeaderCeilingAtTop)) ? N->header.ceilingLevel : topLevel;
            bool stepped = (ef & 0x10000) != 0;

            for (const MDWallOpening& o : wallOpenings) {
                double t1 = 0.0, t2 = 0.0;
                const double d1 =
                    PointSegmentDistance(o.first, PB, PA, false, nullptr, &t1, nullptr);
                const double d2 =
                    PointSegmentDistance(o.second, PB, PA, false, nullptr, &t2, nullptr);
                if (!(d1 <= wallTolerance && d2 <= wallTolerance))
                    continue;
                // Opening levels from CollectWallOpenings include the elevation unless it was told
                // to leave it out; edges use levels relative to their own floor.
                double top = o.top - elevation;
                double bottom = o.bottom - elevation;
                const double tol = o.holeType < 0 ? 1.0 : wallTolerance;
                double s = std::min(t1, t2) * length;
                double e = std::max(t1, t2) * length;
                // The overlap with the edge must exceed the tolerance. The second test keeps an
                // opening that runs past both ends of an edge too short to reach that overlap.
                if (!(Clamp(e, 0.0, length) - Clamp(s, 0.0, length) > tol ||
                      (s < 0.0 && e > length)))
                    continue;
                // Ends that nearly meet an edge end are put exactly on it, which avoids slivers of
                // wall. An opening reaching further past the edge keeps its unclamped position, so
                // s can be negative and e can exceed the length.
                if (s >= -tol && s <= tol)
                    s = 0.0;
                if (e >= length - tol && e <= length + tol)
                    e = length;
                const int low = o.holeType & 0xFF;
                // These two types have no top of their own and start with one far above any wall.
                // It is lowered only where the ceilings on both sides differ by at least one unit.
                if (low == 0 || low == 1) {
                    top = kOpenTop;
                    if (std::fabs(cN - cR) >= 1.0) {
                        if (ef & kEdgeInsideOutside) {
                            top = std::min(cN, cR);
                        } else if (((R->header.flags & kHeaderCeilingAtTop) || !N ||
                                    (N->header.flags & kHeaderCeilingAtTop)) &&
                                   cN <= cR - 1.0) {
                            // The opening stops at the lower ceiling of the neighbour. Marking the
                            // edge as stepped makes the code further down raise wall only between
                            // the two ceilings.
                            top = cN;
                            stepped = true;
                        }
                    }
                }
                // Type 0 reaches down to the lower of the two region bottoms, so no strip of wall
                // remains under it where the levels differ.
                if (low == 0)
                    bottom = std::min(R->header.bottom, N ? N->header.bottom : baseLevel);
                if (top - bottom >= 1.0)
                    E.openings.push_back({o.hole, o.holeType, s, top, e, bottom, t2 <= t1 ? 1 : 0});
            }

            // Where exactly one side is a bay window, the whole length is opened between the bay's
            // floor and ceiling. The hole handle is 0 because no hole object stands behind this
            // opening.
            if (N && N->header.type != kRoomPorch &&
                ((R->header.type == kRoomBayWindow) != (N->header.type == kRoomBayWindow))) {
                const MDFloorRegion* V = R->header.type == kRoomBayWindow ? R : N;
                E.openings.push_back({0, 2, 0.0, V->header.ceilingLevel, length,
                                      V->header.floorLevel, V == N ? 1 : 0});
            }

            double lo = 0.0, hi = 0.0, off = 0.0;
            SpanLevels(*R, baseLevel, &lo, &hi, &off);
            bool neighbourHigher = false;
            if (N && N->header.type != kRoomPorch) {
                double lo2 = 0.0, hi2 = 0.0, off2 = 0.0;
                SpanLevels(*N, baseLevel, &lo2, &hi2, &off2);
                // The edge covers the spans of both regions, and the top band belongs to the one
                // that reaches higher. On equal tops the region's own band depth is kept.
                if (hi < hi2) {
                    hi = hi2;
                    off = off2;
                    neighbourHigher = true;
                }
                lo = std::min(lo, lo2);
            }
            const bool topBand = off >= 1.0;
            MDWallBand band;
            if (topBand) {
                band.type = MDWallBand::kTopBand;
                band.materialKey = kTopBandMaterial;
                // The band takes the uppermost part of the span and the edge ends beneath it. With
                // hi at 260 and a depth of 10, the edge stops at 250 and the band fills 250 to
                // 260.
                band.upperLimit = hi;
                band.lowerLimit = hi - kTopBandDepth;
                band.height = E.wallHeight + kTopBandDepth;
            }
            E.bottomFirst = E.bottomSecond = lo;
            E.topFirst = E.topSecond = hi - off;

            if (ef & kEdgeSpan) {
                E.flags |= kWallSpan;
                // The band counts as the region's own unless it came from a higher neighbour.
                if (!(neighbourHigher && topBand))
                    E.flags |= kWallSpanOwn;
            }
            if (stepped) {
                if (ef & kEdgeOtherObject) {
                    E.topFirst = E.topSecond = cR;
                } else {
                    // Only the side with the higher ceiling raises the step. With ceilings at 250
                    // and 220 it gets wall from 220 to 250; seen from the other region the
                    // difference is -30, and the edge is dropped there together with any outside
                    // copy.
                    if (cR - cN < 1.0)
                        continue;
                    E.bottomFirst = E.bottomSecond = cN;
                    E.topFirst = E.topSecond = cR;
                }
                E.lowerCeiling = std::min(cR, cN);
                E.flags |= kWallCeilingStep;
            }
            if (N && ((R->header.type == kRoomVoid && (N->header.flags & kHeaderFloorAtBase)) ||
                      (R->header.type != kRoomPorch && N->header.type == kRoomBayWindow))) {
                E.flags |= kWallFarFloor;
                E.farFloor = N->header.floorLevel;
            }
            if (outside)
                E.flags |= kWallOutside;

            if (outside) {
                GetWallBands(E.bands, exteriorWall, 0.0);
                // The house wall's limits are shifted down by the elevation to fit the levels of
                // this floor.
                GetWallBands(E.bands, houseExteriorWall, -elevation);
            } else {
                GetWallBands(E.bands, R->header.object, 0.0);
            }
            if (topBand)
                E.bands.push_back(band);
            // A sloped or coved ceiling takes away the first band of type 5; further ones would
            // stay.
            if (R->header.flags & (kHeaderSlopeCeiling | kHeaderCovedCeiling)) {
                auto it = std::find_if(E.bands.begin(), E.bands.end(),
                                       [](const MDWallBand& b) { return b.type == 5; });
                if (it != E.bands.end())
                    E.bands.erase(it);
            }
            // Both levels are saved before mode 4 and the roof change E, because the outside copy
            // below starts again from the uncut span.
            const double minBottom = std::min(E.bottomFirst, E.bottomSecond);
            const double maxTop = std::max(E.topFirst, E.topSecond);
            // In this mode the face is confined to the region's own floor and ceiling, even where
            // the span of the neighbour reaches further. A ceiling at the top level sets no cap
            // here and leaves the limit to LimitEdgeByRoof.
            if (mode4) {
                const double floorRef = (R->header.flags & kHeaderFloorAtBase)
                                            ? R->header.bottom
                                            : R->header.floorLevel;
                E.bottomFirst = E.bottomSecond = std::max(minBottom, floorRef);
                const double cap = (R->header.flags & kHeaderCeilingAtTop) ? kLargestDouble
                                                                           : R->header.ceilingLevel;
                E.topFirst = E.topSecond = std::min(maxTop, cap);
            }
            LimitEdgeByRoof(E, R);
            // Stores a copy, since E is still needed as the pattern for the outside face.
            edges.push_back(E);

            // A wall with nothing or only a porch behind it gets a second edge for its outer face.
            // The ends are swapped so that it faces the other way, the openings are mirrored to
            // match, and the bands come from the exterior walls instead of the room.
            if (!N || N->header.type == kRoomPorch) {
                MDWallEdge O = E;
                std::swap(O.first, O.second);
                O.flags &= ~(kWallFarFloor | kWallSpanOwn);
                O.flags |= kWallOutside;
                MirrorOpenings(O);
                O.topFirst = O.topSecond = maxTop;
                O.bottomFirst = O.bottomSecond = minBottom;
                // No region owns this face, so code that looks up edge.region must expect -1.
                O.region = -1;
                O.wallHeight = GetWallHeight(nullptr);
                O.bands.clear();
                GetWallBands(O.bands, exteriorWall, 0.0);
                GetWallBands(O.bands, houseExteriorWall, -elevation);
                if (topBand) {
                    band.height = O.wallHeight + kTopBandDepth;
                    O.bands.push_back(band);
                }
                // The region is passed although the edge does not belong to it, because its flags
                // and outline choose the roof plane for both faces.
                LimitEdgeByRoof(O, R);
                edges.push_back(std::move(O));
            }
        }
    }
    ApplyExpansionsToEdges();
    AttachWallDivisions();
    // The wall faces find the walls meeting at a junction by turning round its connections.
    for (const MDWallEdge& e : edges)
        linkPoints.ConnectBoth(e.first, e.second);
    return true;
}

// An expansion matches only an edge that runs the same way, start to first and end to second, so
// the opposite face is left alone. The result counts applications, and one edge can take several.
int MDFloorAnalysis::ApplyExpansionsToEdges() {
    const MDObjectTable& table = GetObjectTable();
    int applied = 0;
    for (MDWallEdge& e : edges) {
        for (const MDExpansionSegment& s : expansionSegments) {
            if (s.start != e.first || s.end != e.second)
                continue;
            const auto* x = table.FindAs<MDWallExpansion>(s.expansion);
            if (!x)
                continue;
            if (x->info.expansionType == 1) {
                // Type 1 sets a new wall height and shifts the bands that hang from the top. Going
                // from 250 to 280 moves a base of 100 to 130. The old e.wallHeight is needed for
                // this, so it must be replaced only after the loop.
                const double H = x->info.level;
                for (MDWallBand& b : e.bands) {
                    if (b.type == 0 || b.type == 9)
                        b.height = H;
                    else if (b.type == MDWallBand::kTopBand)
                        b.height = H - e.wallHeight + b.height;
                    else
                        b.base = H - e.wallHeight + b.base;
                }
                e.wallHeight = H;
                ++applied;
            } else if (x->info.expansionType == 2) {
                GetWallBands(e.bands, s.expansion, 0.0);
                ++applied;
            }
        }
    }
    return applied;
}

// Attaches the floor's divisions to the edges they run along, with positions measured from the
// first end. A division lands only on edges that run its own way, because the span is taken with
// its sign. It returns the number of attachments.
int MDFloorAnalysis::AttachWallDivisions() {
    if (edges.empty())
        return 0;
    const MDObjectTable& table = GetObjectTable();
    std::vector<std::pair<MdiObjectHandle, const WallDivisionInfo*>> divisions;
    if (const MDObject* f = table.Find(floor))
        for (MdiObjectHandle h : f->children)
            if (const auto* d = table.FindAs<MDWallDivision>(h))
                divisions.emplace_back(h, &d->info);
    int attached = 0;
    for (MDWallEdge& e : edges) {
        const MDPoint2D P = linkPoints.GetPosition(e.first);
        const MDPoint2D Q = linkPoints.GetPosition(e.second);
        for (const auto& [h, info] : divisions) {
            double t1 = 0.0, t2 = 0.0;
            const double d1 = PointSegmentDistance(info->start, P, Q, false, nullptr, &t1, nullptr);
            const double d2 = PointSegmentDistance(info->end, P, Q, false, nullptr, &t2, nullptr);
            if (!(d1 <= wallTolerance && d2 <= wallTolerance))
                continue;
            if ((t1 < 0.0 && t2 < 0.0) || (t1 > 1.0 && t2 > 1.0))
                continue;
            const double s = Clamp(t1, 0.0, 1.0) * e.length;
            const double en = Clamp(t2, 0.0, 1.0) * e.length;
            // On an edge of 100, fractions 0.2 and 0.7 give a span from 20 to 70. The opposite
            // face sees 80 to 30, a negative length, and skips the division.
            if (en - s >= wallTolerance) {
                e.divisions.push_back(
                    {h, info->divisionType, s, info->level + info->height, en, info->level});
                ++attached;
            }
        }
    }
    return attached;
}

// Hands roof-cut outside faces that rise above the next floor's base over to that floor, and
// lowers them here to the storey's top. It does nothing unless the upper floor has an exterior
// wall and regions.
void MDFloorAnalysis::CarryEdgesToUpperFloor() {
    MDFloorAnalysis* U = upperFloor;
    if (!U || U->exteriorWall == 0 || U->regions.Count() == 0)
        return;
    // Added to a level of this floor, m gives the same height as seen from the upper floor. With
    // elevations 0 and 280 it is -280, so a top of 400 becomes 120.
    const double m = elevation - U->elevation;
    const double limit = U->elevation + U->baseLevel;
    const std::size_t count = edges.size();
    for (std::size_t i = 0; i < count; ++i) {
        MDWallEdge& E = edges[i];
        if ((E.flags & (kWallOutside | kWallRoofCut)) != (kWallOutside | kWallRoofCut))
            continue;
        const bool cutFirst = E.topFirst + elevation > limit;
        const bool cutSecond = E.topSecond + elevation > limit;
        if (!cutFirst && !cutSecond)
            continue;
        const MDPoint2D P = linkPoints.GetPosition(E.first);
        const MDPoint2D Q = linkPoints.GetPosition(E.second);
        // Edges hold point indexes of their own floor, so the positions must be entered into the
        // upper floor's linkPoints first.
        const int a = U->linkPoints.AddPoint(P.x, P.y, 0.7f);
        const int b = U->linkPoints.AddPoint(Q.x, Q.y, 0.7f);
        U->linkPoints.ConnectBoth(a, b);
        MDWallEdge up;
        up.first = a;
        up.second = b;
        up.bottomFirst = up.bottomSecond = U->baseLevel;
        up.topFirst = E.topFirst + m;
        up.topSecond = E.topSecond + m;
        up.wallHeight = U->GetWallHeight(nullptr);
        up.length = E.length;
        up.lowerCeiling = kLargestDouble;
        up.farFloor = kLargestDouble;
        U->GetWallBands(up.bands, U->exteriorWall, 0.0);
        // Moves the plane by m in height: solved for z, the changed d adds exactly m. For c = -1,
        // d = 400 and m = -280 the new d is 120.
        up.plane = {E.plane.a, E.plane.b, E.plane.c, E.plane.d - E.plane.c * m};
        up.region = -1;
        // The flags have to be copied before this floor's edge loses kWallRoofCutBoth below.
        up.flags = E.flags | kWallFromBelow;
        U->edges.push_back(std::move(up));
        // Only an end that passes the limit drops to the top level; the other keeps its roof
        // height.
        if (cutFirst)
            E.topFirst = topLevel;
        if (cutSecond)
            E.topSecond = topLevel;
        E.flags &= ~kWallRoofCutBoth;
    }
}

} // namespace planbase
