// Region candidates: the rooms of a floor cut into pieces of uniform situation.
#include "planbase/analysis/floor_analysis.h"
#include "planbase/buildup/outlines.h"
#include "planbase/buildup/plane_split.h"
#include "planbase/object_table.h"

namespace planbase {
namespace {

std::unique_ptr<MDRegionCandidate> NewCandidate(const MDRegionHeader& header,
                                                const MDPolygonSet& outline) {
    auto c = std::make_unique<MDRegionCandidate>();
    c->header = header;
    c->outline = outline;
    return c;
}

// The common pattern: every candidate present at the start that accept() lets through loses the
// covered part, which goes to a new candidate at the end with the header change() makes.
template <class Accept, class Change>
void SplitCovered(MDCandidateList& list, const MDPolygonSet& cover, Accept accept, Change change) {
    // The count is taken before any piece is added, so new pieces are not visited and split by the
    // same cover again.
    const std::size_t start = list.size();
    // Appending may move the list's storage but not the candidates it owns, so these pointers hold
    // while the list grows.
    std::vector<MDRegionCandidate*> visit;
    for (std::size_t i = 0; i < start; ++i)
        visit.push_back(list[i].get());
    for (MDRegionCandidate* c : visit) {
        if (!accept(*c))
            continue;
        MDPolygonSet piece;
        // The piece has to be taken before the outline loses the cover, as nothing would be left
        // to intersect afterwards.
        MDPolygonSet::Intersect(piece, c->outline, cover);
        if (piece.IsEmpty())
            continue;
        MDPolygonSet::Difference(c->outline, c->outline, cover);
        // The new header starts as a copy, so the piece differs from its source only in what
        // change() sets.
        MDRegionHeader h = c->header;
        change(h);
        list.push_back(NewCandidate(h, piece));
    }
    // Empty candidates go only after the loop, because erasing one earlier would leave a dangling
    // pointer in visit. A fully covered candidate is thus replaced by its piece at the end of the
    // list.
    std::erase_if(list,
                  [](const std::unique_ptr<MDRegionCandidate>& c) { return c->outline.IsEmpty(); });
}

bool TypeIn(std::int32_t type, const std::int32_t* types, int count) {
    for (int i = 0; types && i < count; ++i)
        if (types[i] == type)
            return true;
    return false;
}

MDPolygonSet OutlineSet(const std::vector<MDPoint2D>& points) {
    MDPolygonSet s;
    s.Assign(points.data(), static_cast<int>(points.size()), false);
    return s;
}

} // namespace

// Lays a room over the list and keeps the candidates free of overlap. As a strip: with A on 0 to
// 10 and a new room on 6 to 14, A shrinks to 0 to 6, a shared piece takes 6 to 10 and the room's
// rest takes 10 to 14. Only the shared piece gets kHeaderOverlap here.
void MDFloorAnalysis::AddRoomCandidate(MDCandidateList& list, const MDRegionHeader& header,
                                       const std::vector<MDPoint2D>& points) {
    MDPolygonSet r = OutlineSet(points);
    const std::size_t start = list.size();
    for (std::size_t i = 0; i < start && i < list.size(); ++i) {
        MDRegionCandidate* c = list[i].get();
        MDPolygonSet piece;
        MDPolygonSet::Intersect(piece, r, c->outline);
        if (!piece.IsEmpty()) {
            // The room shrinks first, so the candidate must be cut by the shape the room had
            // before; the reduced one no longer touches it.
            const MDPolygonSet oldR = r;
            MDPolygonSet::Difference(r, r, c->outline);
            MDPolygonSet::Difference(c->outline, c->outline, oldR);
            // The header that ranks higher wins, and on a tie the new one. A porch laid over an
            // ordinary room compares as -1, so the shared piece keeps the room's header.
            MDRegionHeader h = CompareRegionHeaders(header, c->header) < 0 ? c->header : header;
            h.flags |= kHeaderOverlap;
            list.push_back(NewCandidate(h, piece));
        }
        // Nothing of the new room is left to compare with the remaining candidates.
        if (r.IsEmpty())
            break;
    }
    std::erase_if(list,
                  [](const std::unique_ptr<MDRegionCandidate>& c) { return c->outline.IsEmpty(); });
    if (!r.IsEmpty())
        list.push_back(NewCandidate(header, r));
}

void MDFloorAnalysis::MarkCoveredCandidates(MDCandidateList& list, const MDPolygonSet& cover,
                                            std::uint32_t bits, int mode, const std::int32_t* types,
                                            int count) {
    SplitCovered(
        list, cover,
        [&](const MDRegionCandidate& c) {
            // A candidate that has all the bits already would gain nothing from being cut.
            if ((c.header.flags & bits) == bits)
                return false;
            // Mode 0, or a missing type list, accepts all types. Mode 1 accepts the listed types,
            // any other mode those not listed.
            if (mode == 0 || !types)
                return true;
            const bool in = TypeIn(c.header.type, types, count);
            return mode == 1 ? in : !in;
        },
        [&](MDRegionHeader& h) { h.flags |= bits; });
}

void MDFloorAnalysis::CapCandidatesBelow(MDCandidateList& list, const MDPolygonSet& cover,
                                         double capLevel) {
    SplitCovered(
        list, cover,
        [&](const MDRegionCandidate& c) {
            // A capped candidate is cut again only by a cap at least 1 lower. With floorTop 300, a
            // cap at 299.5 is ignored and one at 299 is taken. Overlapping floors above therefore
            // leave the lowest cap, to within that 1, in whatever order they come.
            return !((c.header.flags & kHeaderCapped) && c.header.floorTop - 1.0 < capLevel);
        },
        [&](MDRegionHeader& h) {
            h.floorTop = capLevel;
            h.flags |= kHeaderCapped;
        });
}

void MDFloorAnalysis::SplitByRoofPlane(MDCandidateList& list, const MDRoofPlane& roof) {
    const MDPolygonSet cover = OutlineSet(roof.outline);
    SplitCovered(
        list, cover,
        [&](const MDRegionCandidate& c) {
            // The first plane that takes a piece keeps it, so the order of the planes decides. In
            // the order BuildRoofPlanes produces, lower planes come before higher ones they
            // overlap.
            if (c.header.flags & kHeaderRoof)
                return false;
            // The test uses the outline of the whole object, not of this piece, so the pieces of
            // one room get the same answer for a plane. The outlines must have been collected by
            // then; an object without one is accepted.
            MDPolygonSet& outline = GetObjectOutline(c.header.object);
            if (outline.IsEmpty())
                return true;
            return (ClassifyPolygonSetToPlane(roof.plane, outline, c.header.bottom, 1.0) & 0x4) !=
                   0;
        },
        [&](MDRegionHeader& h) {
            h.flags |= kHeaderRoof;
            h.roofPlane = roof.plane;
        });
}

namespace {
// Any one of these flags settles the ceiling of a candidate, and neither ceiling split below
// touches it again.
constexpr std::uint32_t kCeilingSkip = kHeaderCeilingAtTop | kHeaderSlopeCeiling | kHeaderRoofUnder;
}

void MDFloorAnalysis::SplitBySlopeCeiling(MDCandidateList& list, MdiObjectHandle ceiling,
                                          const MDPolygonSet& cover) {
    SplitCovered(
        list, cover,
        [&](const MDRegionCandidate& c) {
            // The flag set below belongs to kCeilingSkip, so the first slope ceiling over a place
            // wins.
            return !(c.header.flags & kCeilingSkip) && c.header.ceilingObject != ceiling;
        },
        [&](MDRegionHeader& h) {
            h.ceilingObject = ceiling;
            h.flags |= kHeaderSlopeCeiling;
        });
}

void MDFloorAnalysis::SplitByCovedCeiling(MDCandidateList& list, MdiObjectHandle ceiling,
                                          const MDPolygonSet& cover) {
    SplitCovered(
        list, cover,
        [&](const MDRegionCandidate& c) {
            // kHeaderCovedCeiling is not in kCeilingSkip, so where two coved ceilings overlap, the
            // later one cuts again and replaces the ceiling object.
            return !(c.header.flags & kCeilingSkip) && c.header.ceilingObject != ceiling;
        },
        [&](MDRegionHeader& h) {
            h.ceilingObject = ceiling;
            h.flags |= kHeaderCovedCeiling;
        });
}

// Follows the scheme of SplitCovered, but the cover differs per candidate as it comes from its own
// roof plane and ceiling level.
void MDFloorAnalysis::SplitByRoofUnderside(MDCandidateList& list) {
    const std::size_t start = list.size();
    std::vector<MDRegionCandidate*> visit;
    for (std::size_t i = 0; i < start; ++i)
        visit.push_back(list[i].get());
    for (MDRegionCandidate* c : visit) {
        const std::uint32_t f = c->header.flags;
        if (!(f & kHeaderRoof) || (f & (kHeaderCeilingAtTop | kHeaderRoofUnder)))
            continue;
        MDPolygonSet p = c->outline;
        // Under a slope ceiling no clip at a flat ceiling level is made, and the whole candidate
        // goes over to the new piece.
        if (!(f & kHeaderSlopeCeiling))
            buildup::ClipPolygonSetByPlane(&p, p, c->header.ceilingLevel, c->header.roofPlane);
        if (p.IsEmpty())
            continue;
        MDPolygonSet piece;
        MDPolygonSet::Intersect(piece, c->outline, p);
        if (piece.IsEmpty())
            continue;
        MDPolygonSet::Difference(c->outline, c->outline, p);
        MDRegionHeader h = c->header;
        h.flags |= kHeaderRoofUnder;
        // Negating all four coefficients keeps the same plane but turns its normal round. The
        // planes from BuildRoofPlanes point up, so this one points down, like the ceiling plane of
        // a header.
        h.roofPlane = {-h.roofPlane.a, -h.roofPlane.b, -h.roofPlane.c, -h.roofPlane.d};
        list.push_back(NewCandidate(h, piece));
    }
    std::erase_if(list,
                  [](const std::unique_ptr<MDRegionCandidate>& c) { return c->outline.IsEmpty(); });
}

// The steps depend on their order: each cuts what the ones before left and reads the flags they
// set. The outlines are gathered before the cuts, because the roof test and the snapping need the
// rooms as they were.
void MDFloorAnalysis::BuildRegionCandidates(MDCandidateList& list) {
    const MDObjectTable& table = GetObjectTable();
    const auto* floorObject = table.FindAs<MDFloor>(floor);
    if (!floorObject)
        return;
    const MDObject* node = table.Find(nodeParts);
    std::vector<MDPoint2D> points;
    // 1. Rooms.
    if (node) {
        for (MdiObjectHandle h : node->children) {
            if (table.GetKind(h) != MDI_KIND_ROOM)
                continue;
            MDRegionHeader header;
            if (!MakeRegionHeader(h, &header) || !GetRoomOutline(h, &points))
                continue;
            AddRoomCandidate(list, header, points);
        }
    }
    // 2. Object outlines.
    for (const auto& c : list) {
        if (c->header.object == 0)
            continue;
        MDPolygonSet& set = objectOutlines[c->header.object];
        // Several candidates can carry the same object, and their union is its outline. A shared
        // piece counts for the object whose header it kept.
        MDPolygonSet::Union(set, set, c->outline);
    }
    // 3. The floors above.
    if (upperFloor) {
        int n = 0;
        const std::int32_t* voids = VoidRoomTypes(&n);
        MDPolygonSet cover;
        if (buildup::UnionRoomShapes(upperFloor->floor, &cover, voids, n, true) > 0)
            MarkCoveredCandidates(list, cover, kHeaderUnderUpperVoid, 0, nullptr, 0);
        const MDObject* house = table.Find(floorObject->parent);
        if (house) {
            const std::int32_t* porchBay = PorchBayRoomTypes(&n);
            for (MdiObjectHandle h : house->children) {
                const auto* other = table.FindAs<MDFloor>(h);
                // All floors with a higher level are taken, not just the next one, since a place
                // can lie open through one floor and be covered by another.
                if (!other || other->info.level <= level)
                    continue;
                MDPolygonSet rooms;
                if (buildup::UnionRoomShapes(h, &rooms, porchBay, n, false) > 0)
                    CapCandidatesBelow(list, rooms,
                                       other->info.baseLevel + other->info.elevation - elevation);
            }
        }
    }
    // 4. The floor below.
    if (lowerFloor) {
        int n = 0;
        const std::int32_t* outside = OutsideRoomTypes(&n);
        MDPolygonSet cover;
        if (buildup::UnionRoomShapes(lowerFloor->floor, &cover, outside, n, false) > 0)
            MarkCoveredCandidates(list, cover, kHeaderOverLower, 0, nullptr, 0);
    }
    // 5. Roof planes.
    for (MDRoofPlane& roof : roofPlanes) {
        // Snapping changes the stored outline, so the bounds are computed anew afterwards. Planes
        // no more than 1 wide or deep cut nothing.
        SnapOutlineToContours(objectOutlines, roof.outline, kWallTolerance);
        GetBoundsRect(roof.outline.data(), static_cast<int>(roof.outline.size()), &roof.bounds);
        if (roof.bounds.maxX - roof.bounds.minX > 1.0 && roof.bounds.maxY - roof.bounds.minY > 1.0)
            SplitByRoofPlane(list, roof);
    }
    // 6. Slope ceilings, 7. roofs under the ceiling, 8. coved ceilings.
    if (node) {
        for (MdiObjectHandle h : node->children)
            if (const auto* slope = table.FindAs<MDSlopeCeiling>(h))
                SplitBySlopeCeiling(list, h, OutlineSet(slope->outline));
    }
    // Runs after the slope ceilings, whose flag it reads, and before the coved ones, which must
    // skip the undersides it marks.
    SplitByRoofUnderside(list);
    if (node) {
        for (MdiObjectHandle h : node->children) {
            if (const auto* coved = table.FindAs<MDCovedCeiling>(h)) {
                // A copy is snapped, so the outline of the ceiling object stays unchanged.
                std::vector<MDPoint2D> outline = coved->outline;
                SnapOutlineToContours(objectOutlines, outline, kCovedSnapTolerance);
                SplitByCovedCeiling(list, h, OutlineSet(outline));
            }
        }
    }
}

} // namespace planbase
