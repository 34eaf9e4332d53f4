// Pillar and beam sections placed in plan, and their faces cut by the floor's regions, roofs and
// the rest of the storey.
#include <algorithm>
#include <cmath>

#include "planbase/analysis/floor_analysis.h"
#include "planbase/object_table.h"

namespace planbase {
namespace {

// Turns pillars and beams into vertical faces with plan contours, heights and edge data.
// GetFrameSection places an object's section in plan; BuildFrameEntries cuts that section first by
// the regions, then by the roof planes, and leaves the remainder to the storey as a whole. The
// pieces do not compete for area, because what one takes is subtracted before the next is tried.
// Heights are then worked out per piece, with a floor and ceiling reference shared by all pieces
// of the object, and the contour edges are traced back to the section edges they came from.
MDPoint2D UnitOrRaw(MDPoint2D v) {
    const double l = std::hypot(v.x, v.y);
    return l > 0.0 ? MDPoint2D{v.x / l, v.y / l} : v;
}

} // namespace

// Returns false, with the outputs untouched, for a null points or flags, an unknown object or a
// kind other than pillar and beam. The bisectors and the three values are optional.
bool GetFrameSection(MdiObjectHandle object, std::vector<MDPoint2D>* points,
                     std::vector<MDPoint2D>* bisectors, std::vector<std::uint8_t>* flags,
                     double* value1, double* value2, std::int32_t* value3) {
    if (!points || !flags)
        return false;
    const MDObject* o = GetObjectTable().Find(object);
    if (!o)
        return false;
    const MDFrameParts* parts = nullptr;
    MDPoint2D position;
    double angle = 0.0, v1 = 0.0, v2 = 0.0;
    std::int32_t v3 = 0;
    if (o->GetKind() == MDI_KIND_PILLAR) {
        const auto* p = static_cast<const MDPillar*>(o);
        parts = p;
        position = p->info.position;
        angle = p->info.angle;
        v1 = p->info.bottom;
        v2 = p->info.height;
        v3 = p->info.fitFlags;
    } else if (o->GetKind() == MDI_KIND_BEAM) {
        const auto* b = static_cast<const MDBeam*>(o);
        parts = b;
        position = b->info.position;
        angle = b->info.angle;
        v1 = b->info.bottom;
        v2 = b->info.height;
        v3 = b->info.fitFlags;
    } else {
        return false;
    }
    *points = parts->sectionPoints;
    *flags = parts->sectionFlags;
    // Guarantees one flag per point, with 0 for those that have none, so the two lists can be
    // reversed and indexed together.
    flags->resize(points->size(), 0);
    const int n = static_cast<int>(points->size());
    // Brings sections to one sense, which the edge matching in BuildFrameEntries relies on. Flags
    // are reversed in step so that each stays with its point.
    if (PolygonOrientation(points->data(), n) == 1) {
        std::reverse(points->begin(), points->end());
        std::reverse(flags->begin(), flags->end());
    }
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Rotates about the section's origin, angle in radians, then moves to the position. With a
    // quarter turn and position (1000,2000), the point (100,0) lands on (1000,2100).
    for (MDPoint2D& p : *points)
        p = {position.x + p.x * c - p.y * s, position.y + p.x * s + p.y * c};
    if (bisectors) {
        bisectors->assign(points->size(), MDPoint2D{});
        for (int u = 0; u < n; ++u) {
            const MDPoint2D& pu = (*points)[static_cast<std::size_t>(u)];
            const MDPoint2D& pp = (*points)[static_cast<std::size_t>((u + n - 1) % n)];
            const MDPoint2D& pq = (*points)[static_cast<std::size_t>((u + 1) % n)];
            const MDPoint2D d1 = UnitOrRaw({pp.x - pu.x, pp.y - pu.y});
            const MDPoint2D d2 = UnitOrRaw({pu.x - pq.x, pu.y - pq.y});
            // Adding the two unit edge directions and turning the sum by 90 degrees gives the
            // direction halfway between the two edge normals. For (0,0), (100,0), (100,100) the
            // middle vertex gets about (0.71,-0.71). Coinciding points add a zero vector instead
            // of dividing by zero.
            const MDPoint2D sum{d1.x + d2.x, d1.y + d2.y};
            (*bisectors)[static_cast<std::size_t>(u)] = UnitOrRaw({-sum.y, sum.x});
        }
    }
    if (value1)
        *value1 = v1;
    if (value2)
        *value2 = v2;
    if (value3)
        *value3 = v3;
    return true;
}

namespace {

// Header for a piece that no region covers: it spans the whole storey, and its object 0 makes
// BuildFrameEntries fill in an owner later.
MDRegionHeader StoreyHeader(const MDFloorAnalysis& a) {
    MDRegionHeader h;
    h.object = 0;
    h.type = -1;
    h.top = a.topLevel;
    h.bottom = a.baseLevel;
    h.floorTop = a.topLevel;
    h.floorLevel = a.baseLevel;
    h.ceilingLevel = a.topLevel;
    h.spanKind = 0;
    h.spanTop = kLargestDouble;
    h.spanBottom = a.baseLevel;
    return h;
}

} // namespace

// Appends its results to objectEntries; the return value is 0 on every path and tells nothing
// about success.
int MDFloorAnalysis::BuildFrameEntries() {
    const MDObjectTable& table = GetObjectTable();
    const MDObject* node = table.Find(nodeParts);
    if (!node)
        return 0;
    std::vector<MDPoint2D> links;
    int lc = 0;
    for (int k = linkPoints.NextIndex(lc); k >= 0; k = linkPoints.NextIndex(lc))
        links.push_back(linkPoints.GetPosition(k));
    const double T = linkPoints.Tolerance();
    std::vector<MDPoint2D> loop;
    for (MdiObjectHandle h : node->children) {
        MDFrameEntry entry;
        std::vector<MDPoint2D> bisectors;
        double o = 0.0, ht = 0.0;
        std::int32_t frameFlags = 0;
        if (!GetFrameSection(h, &entry.section, &bisectors, &entry.vertexFlags, &o, &ht,
                             &frameFlags))
            continue;
        const bool isPillar = table.GetKind(h) == MDI_KIND_PILLAR;
        entry.object = h;
        entry.hasContext = (exteriorWall != 0 || regions.Count() > 0) ? 1 : 0;
        // The part of the section not yet claimed. Assign rounds to 2 decimals, so later
        // comparisons with the unrounded section need a tolerance.
        MDPolygonSet rest;
        rest.Assign(entry.section.data(), static_cast<int>(entry.section.size()), false);
        MDBounds sectionBounds;
        GetBoundsRect(entry.section.data(), static_cast<int>(entry.section.size()), &sectionBounds);
        MDCandidateList pieces;
        auto addPiece = [&](const MDRegionHeader& header, const MDPolygonSet& outline, int slot) {
            auto c = std::make_unique<MDRegionCandidate>();
            c->header = header;
            c->outline = outline;
            // The region slot, or -1 for a roof or storey piece; the wall test further down uses
            // it to find the region again.
            c->value = slot;
            pieces.push_back(std::move(c));
        };
        std::uint32_t cursor = 0;
        for (int slot = regions.NextIndex(cursor); slot >= 0 && !rest.IsEmpty();
             slot = regions.NextIndex(cursor)) {
            const MDFloorRegion* r = regions.Get(slot);
            if (!IntersectBounds(nullptr, r->bounds, sectionBounds))
                continue;
            if (GetLoopPoints(r, &loop) < 3)
                continue;
            MDPolygonSet g;
            g.Assign(loop.data(), static_cast<int>(loop.size()), false);
            MDPolygonSet p;
            MDPolygonSet::Intersect(p, rest, g);
            if (!p.IsEmpty()) {
                MDRegionHeader header = r->header;
                // Over a porch the piece keeps the porch's levels but loses its object, so it is
                // assigned like a piece outside the rooms. Only the header copy changes, not the
                // region.
                if (header.type == kRoomPorch) {
                    header.object = 0;
                    header.type = -1;
                }
                addPiece(header, p, slot);
            }
            MDPolygonSet::Difference(rest, rest, g);
        }
        for (const MDRoofPlane& roof : roofPlanes) {
            if (rest.IsEmpty())
                break;
            MDPolygonSet g;
            g.Assign(roof.outline.data(), static_cast<int>(roof.outline.size()), false);
            MDPolygonSet p;
            MDPolygonSet::Intersect(p, rest, g);
            if (p.IsEmpty())
                continue;
            MDRegionHeader header = StoreyHeader(*this);
            header.flags = 0x3043;
            // The same plane as the roof with its normal reversed, so the ceiling faces the
            // opposite way.
            header.ceilingPlane = {-roof.plane.a, -roof.plane.b, -roof.plane.c, -roof.plane.d};
            header.roofPlane = roof.plane;
            addPiece(header, p, -1);
            MDPolygonSet::Difference(rest, rest, p);
        }
        if (!rest.IsEmpty()) {
            MDRegionHeader header = StoreyHeader(*this);
            header.flags = 0x3003;
            // Both planes lie level at topLevel with opposite normals: for 2900, -z + 2900 = 0 and
            // z - 2900 = 0.
            header.ceilingPlane = {0.0, 0.0, -1.0, topLevel};
            header.roofPlane = {0.0, 0.0, 1.0, -topLevel};
            addPiece(header, rest, -1);
        }
        if (pieces.empty())
            continue;
        // F becomes the highest floor and C the lowest ceiling under the object. Floors at 0 and
        // 150 with ceilings at 2400 and 2200 give F = 150 and C = 2200.
        double F = -kLargestDouble, C = kLargestDouble;
        bool allAtBase = true;
        for (const auto& p : pieces) {
            F = std::max(F, p->header.floorLevel);
            C = std::min(C, p->header.ceilingLevel);
            allAtBase = allAtBase && (p->header.flags & kHeaderFloorAtBase);
        }
        // One piece without the flag is enough to keep the highest floor level as the reference.
        if (allAtBase)
            F = 0.0;
        const std::size_t sn = entry.section.size();
        for (const auto& piece : pieces) {
            const int contours = piece->outline.GetContourCount();
            for (int ci = 0; ci < contours; ++ci) {
                if (piece->outline.GetContourInfo(ci).hole)
                    continue;
                // The first call only asks for the point count, the second fills the buffer. Sense
                // 0 requests counter-clockwise, so the area test below sees a positive area and
                // drops slivers under 1 square millimetre.
                const int cn = piece->outline.GetContour(ci, nullptr, nullptr, 0);
                if (cn <= 0)
                    continue;
                MDFrameFace face;
                face.contour.resize(static_cast<std::size_t>(cn));
                piece->outline.GetContour(ci, face.contour.data(), nullptr, 0);
                if (PolygonArea(face.contour.data(), cn) < 1.0)
                    continue;
                // Adds the link points lying on the contour, so faces break where the region loops
                // do. This can lengthen the contour, so n and the per-edge arrays must be taken
                // afterwards.
                InsertPointsOnEdges(&face.contour, links.data(), static_cast<int>(links.size()), T);
                const std::size_t n = face.contour.size();
                face.normals.assign(n, MDPoint2D{});
                face.edgeFlags.assign(n, 0);
                face.edgeSections.assign(n, -1);
                face.header = piece->header;
                const MDRegionHeader& ph = piece->header;
                if (isPillar) {
                    // The pillar's own bottom is raised to the highest floor, while its top
                    // ignores that floor: o = 0, ht = 2400 and F = 150 give 150 to 2400. The two
                    // flag bits replace these ends with the piece's own floor and ceiling.
                    face.bottom = std::max(F, o);
                    face.top = o + ht;
                    if (frameFlags & 0x1)
                        face.bottom = ph.floorLevel;
                    if (frameFlags & 0x2) {
                        // Tested first, so a sloped or coved ceiling takes precedence over the
                        // ceiling-at-top flag.
                        if (ph.flags & (kHeaderSlopeCeiling | kHeaderCovedCeiling))
                            face.top = 1000000.0;
                        else if (ph.flags & kHeaderCeilingAtTop)
                            face.top = topLevel;
                        else
                            face.top = ph.ceilingLevel;
                    }
                    // Pillar pieces less than 1 mm high are dropped; beams have no such test.
                    if (face.top - face.bottom < 1.0)
                        continue;
                } else if (frameFlags & 0x2) {
                    // The underside is measured from the lowest ceiling and is level over all
                    // pieces, while the top follows each piece's ceiling. With C = 2200 and ht =
                    // 300, the bottom is 1900 everywhere, and a piece under a 2400 ceiling is 500
                    // high.
                    face.bottom = C - ht;
                    face.top = ph.ceilingLevel;
                } else {
                    // Without that bit the beam is measured up from the common floor: F = 150, o =
                    // 2000 and ht = 300 give 2150 to 2450.
                    face.bottom = F + o;
                    face.top = F + o + ht;
                }
                for (std::size_t i = 0; i < n; ++i) {
                    const MDPoint2D& V = face.contour[i];
                    const MDPoint2D& W = face.contour[(i + 1) % n];
                    for (std::size_t k = 0; k < sn; ++k) {
                        const MDPoint2D& A = entry.section[k];
                        const MDPoint2D& B = entry.section[(k + 1) % sn];
                        double t = 0.0, L = 0.0;
                        const double d = PointSegmentDistance(V, A, B, false, nullptr, &t, &L);
                        // Distance of V's foot along the section edge. A point within 1 mm of the
                        // far end is refused here and left to the next section edge, where it is
                        // the start: on a 600 long edge, p = 600 fails and the next edge sees p =
                        // 0. Contour points inside the section match nothing and keep a zero
                        // normal.
                        const double p = t * L;
                        if (!(d < 1.0 && p >= -1.0 && p <= L + 1.0) ||
                            (p >= L - 1.0 && p <= L + 1.0))
                            continue;
                        // At a section corner the bisector serves both adjoining edges; between
                        // corners the normal is perpendicular to the section edge, for example
                        // (0,-1) for an edge along positive x.
                        if (p >= -1.0 && p <= 1.0) {
                            face.normals[i] = bisectors[k];
                            face.edgeFlags[i] |= kFaceAtVertex;
                        } else {
                            face.normals[i] = L > 0.0 ? MDPoint2D{(B.y - A.y) / L, (A.x - B.x) / L}
                                                      : MDPoint2D{B.y - A.y, A.x - B.x};
                        }
                        // The flag of section vertex k covers every contour point matched to edge
                        // k, including points inserted along it.
                        if (k < entry.vertexFlags.size() && entry.vertexFlags[k] != 0)
                            face.edgeFlags[i] |= kFaceVertexFlag;
                        // V alone is not enough: if W leaves this section edge, the contour edge
                        // is a cut through the object and keeps section index -1.
                        if (PointSegmentDistance(W, A, B, true, nullptr, nullptr, nullptr) < 1.0) {
                            face.edgeFlags[i] |= kFaceOnSection;
                            face.edgeSections[i] = static_cast<std::int32_t>(k);
                        }
                        break;
                    }
                    // In mode 4, section edges that run along a wall of the piece's own region
                    // change from on-section to against-wall, but keep their section index. Wall
                    // edges on a hole are passed over, so the face stays on-section there. Roof
                    // and storey pieces have no region to test.
                    if (buildupMode == 4 && (face.edgeFlags[i] & kFaceOnSection) &&
                        piece->value >= 0) {
                        const MDFloorRegion* r = regions.Get(piece->value);
                        const std::size_t m = r ? r->loop.size() : 0;
                        for (std::size_t j = 0; j < m && j < r->edgeFlags.size(); ++j) {
                            if (!(r->edgeFlags[j] & kEdgeWall) || (r->edgeFlags[j] & kEdgeOnHole))
                                continue;
                            const MDPoint2D a = linkPoints.GetPosition(r->loop[j]);
                            const MDPoint2D b = linkPoints.GetPosition(r->loop[(j + 1) % m]);
                            if (PointSegmentDistance(V, a, b, true, nullptr, nullptr, nullptr) <
                                    wallTolerance &&
                                PointSegmentDistance(W, a, b, true, nullptr, nullptr, nullptr) <
                                    wallTolerance) {
                                face.edgeFlags[i] |= kFaceAgainstWall;
                                face.edgeFlags[i] &= static_cast<std::uint8_t>(~kFaceOnSection);
                                break;
                            }
                        }
                    }
                }
                if (face.contour.empty())
                    continue;
                if (face.header.object != 0) {
                    entry.faces.push_back(std::move(face));
                } else {
                    // An unowned face goes to the floor's exterior wall, or to the pillar or beam
                    // itself when there is none.
                    face.header.object = exteriorWall != 0 ? exteriorWall : h;
                    // Copied before the move below empties face; a pillar on a level 0 floor may
                    // need the same face again for the house's exterior wall.
                    MDFrameFace copy = face;
                    entry.faces.push_back(std::move(face));
                    if (isPillar && houseExteriorWall != 0) {
                        copy.header.object = houseExteriorWall;
                        entry.faces.push_back(std::move(copy));
                    }
                }
            }
        }
        // Objects whose pieces were all dropped leave no entry, so a stored entry has at least one
        // face.
        if (!entry.faces.empty())
            objectEntries.push_back(std::move(entry));
        FreeCandidateList(pieces);
    }
    return 0;
}

} // namespace planbase
