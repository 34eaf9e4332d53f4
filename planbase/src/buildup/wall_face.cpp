// The faces of one wall layer: a cell grid over the face with rectangular openings left out, hole
// outlines cut from the cells, zones, a sloped top, reveal quads along the borders with empty
// space and end pieces that meet the neighbouring walls; the cells grouped by target part and
// value and sent as shapes of existing parts. The face lies at the layer's offset plus thickness
// to the right of the edge line, its reveals reach back to the offset.
#include <cmath>
#include <map>
#include <utility>

#include "planbase/buildup/builders.h"
#include "planbase/buildup/data_entries.h"
#include "planbase/buildup/support.h"
#include "planbase/buildup/texture_coords.h"
#include "planbase/buildup/wall_grid.h"
#include "planbase/buildup/wall_joint.h"
#include "planbase/geometry.h"
#include "planbase/naming.h"
#include "planbase/object_table.h"
#include "wall_cells.h"

namespace planbase::buildup {

namespace {
constexpr std::int32_t kPartitionKind = MDWallBand::kTopBand;
constexpr std::int32_t kSillSlot = 28;
// Rectangles that overlap merge their marks into side word 0 with kGridOr, so each mark needs a
// bit of its own.
constexpr std::int32_t kMarkedOpening = 1; // side word 0
constexpr std::int32_t kHoleCover = 2;     // side word 0: under a cut hole's bounds
constexpr int kMode4 = 4;
constexpr double kOutlineLimit = 1e9;

// The part that receives a group of faces, and the shift handed to the transform that turns them
// onto the wall.
struct Target {
    std::int32_t partId = -1;
    double shift = 0.0;
};

// kLargestDouble stands for "no limit" in the height fields, so it is refused here along with
// infinities and NaN. Otherwise an unlimited height would become a cut line of the grid.
bool Finite(double v) {
    return std::isfinite(v) && v < kLargestDouble;
}

// The heights at which the walls, ceilings and openings meeting at the two ends change: the
// edges arriving at the start and leaving the end. False when either point has no connection.
bool CollectJunctionHeights(const MDFloorAnalysis& a, int start, int end, const MDLinkPoint& p,
                            const MDLinkPoint& q, std::vector<double>* cuts) {
    if (p.connections.empty() || q.connections.empty())
        return false;
    // An edge arriving at the joint touches it with its second end, a leaving one with its first,
    // hence the choice of heights. The lower ceiling has no value per end and is taken either way.
    // A null edge adds nothing.
    auto add = [&](const MDWallEdge* e, bool arriving) {
        if (!e)
            return;
        for (double h : {arriving ? e->bottomSecond : e->bottomFirst,
                         arriving ? e->topSecond : e->topFirst, e->lowerCeiling})
            if (Finite(h))
                cuts->push_back(h);
        // Openings count when they reach the joint within one unit. On an arriving edge 300 long,
        // an opening from 250 to 299.5 spans 249 to 300.5 with the margin, so its top and bottom
        // become cuts.
        const double at = arriving ? e->length : 0.0;
        for (const MDWallEdgeOpening& o : e->openings)
            if (IsInRange(at, o.start - 1.0, o.end + 1.0))
                for (double h : {o.top, o.bottom})
                    if (Finite(h))
                        cuts->push_back(h);
    };
    for (const MDLinkConnection& c : p.connections)
        add(a.FindEdge(c.target, start), true);
    for (const MDLinkConnection& c : q.connections)
        add(a.FindEdge(end, c.target), false);
    return true;
}

// A hole's outline of the variant the opening names, scaled into the opening's box. Empty when
// the hole has none.
std::vector<MDPoint2> HoleOutline(const MDWallEdgeOpening& o) {
    const int type = o.reversed ? 2 : 1;
    // The first call, without a buffer, asks for the point count and the second fills the buffer.
    // A second count that differs from the first gives up the outline.
    const std::int32_t n = Mdi_GetHoleShape2(o.hole, nullptr, type);
    if (n < 3)
        return {};
    std::vector<MDPoint2D> unit(static_cast<std::size_t>(n));
    if (Mdi_GetHoleShape2(o.hole, unit.data(), type) != n)
        return {};
    // The box size is cut to whole units while its origin is kept: a box from 10 to 109.7 has
    // width 99, so a unit x of 1 lands on 109.
    const double w = std::trunc(o.end - o.start), h = std::trunc(o.top - o.bottom);
    std::vector<MDPoint2> pts;
    for (const MDPoint2D& u : unit) {
        // Written as a negated "less than" so that NaN fails as well. One bad point drops the
        // whole outline.
        const MDPoint2 q{w * u.x + o.start, h * u.y + o.bottom};
        // Outlines the host got wrong would only spread cuts and cells far off the face.
        if (!(std::fabs(q.x) < kOutlineLimit) || !(std::fabs(q.y) < kOutlineLimit))
            return {};
        pts.push_back(q);
    }
    const int kept = SimplifyPolygon(pts.data(), pts.data(), n, 0.01);
    if (kept < 3)
        return {};
    pts.resize(static_cast<std::size_t>(kept));
    return pts;
}

// What the openings contribute: clear empties cells of the grid, values only writes words into
// them, and holes are cut from the polygons of cells that stay filled.
struct FaceLayout {
    std::vector<GridRect> clear, values;
    std::vector<MDHoleCut> holes;
};

// Sorts each opening into one of two ways. Plain openings and holes with an upright rectangular
// outline become empty cells; other hole outlines leave the cells filled and are cut out later in
// BuildCellMesh. A hole of the wrong object kind or without a usable outline leaves the wall solid
// there.
void LayOutOpenings(const MDWallEdge& edge, FaceLayout* lay) {
    for (const MDWallEdgeOpening& o : edge.openings) {
        const std::int32_t mark = o.holeType < 0 ? kMarkedOpening : 0;
        GridRect r{o.start, o.bottom, o.end, o.top};
        r.side0 = mark;
        r.side0Op = kGridOr;
        // The low byte is compared because a negative type carries its mark in the high bits:
        // 0x80000003 still gives 3 here and sets kMarkedOpening above.
        if ((o.holeType & 0xFF) != 3) {
            lay->clear.push_back(r);
            continue;
        }
        if (GetObjectTable().GetKind(o.hole) != MDI_KIND_HOLE)
            continue;
        std::vector<MDPoint2> pts = HoleOutline(o);
        if (pts.empty())
            continue;
        const int n = static_cast<int>(pts.size());
        MDBounds b;
        GetBoundsRect(pts.data(), n, &b);
        int shape = 0;
        // All three properties are needed to replace the outline by its bounds. A square turned by
        // 45 degrees is a rectangle but not axis aligned, and its bounds would clear too much
        // wall.
        const int need = kPolygonConvex | kPolygonRectangle | kPolygonAxisAligned;
        if (ClassifyPolygon(pts.data(), n, &shape) >= 0 && (shape & need) == need) {
            r = {b.minX, b.minY, b.maxX, b.maxY};
            r.side0 = mark;
            r.side0Op = kGridOr;
            lay->clear.push_back(r);
            continue;
        }
        MDHoleCut cut;
        cut.points.resize(pts.size());
        if (OffsetPolygon(cut.points.data(), pts.data(), n, -0.25) < 0)
            continue;
        // The bounds are those of the outline before the offset, and the grid cuts below use the
        // same numbers.
        cut.minX = b.minX;
        cut.minY = b.minY;
        cut.maxX = b.maxX;
        cut.maxY = b.maxY;
        // The halves of the bounds cut the grid along its edges and centre lines.
        const double cx = (b.minX + b.maxX) / 2, cy = (b.minY + b.maxY) / 2;
        // Bounds of 100 to 200 by 0 to 80 give lines at x 100, 150, 200 and y 0, 40, 80, so a cell
        // holds at most a quarter of the hole. As value rectangles they leave the fill alone.
        for (const GridRect& half :
             {GridRect{b.minX, b.minY, cx, b.maxY}, GridRect{cx, b.minY, b.maxX, b.maxY},
              GridRect{b.minX, b.minY, b.maxX, cy}, GridRect{b.minX, cy, b.maxX, b.maxY}}) {
            GridRect v = half;
            v.side0 = kHoleCover;
            v.side0Op = kGridOr;
            lay->values.push_back(v);
        }
        lay->holes.push_back(std::move(cut));
    }
}

// The box projection that spans a reveal looking that way. The faces are laid out before they are
// turned onto the wall, so each side takes the box kind whose plane it lies in: a kind of another
// plane would squeeze the texture into a line across the side.
int RevealProjection(MDRevealSide side) {
    switch (side) {
    case kRevealLeft:
        return 1;
    case kRevealRight:
        return 0;
    // Top and bottom reveals both run along the wall and through its depth, so one kind serves
    // both.
    default:
        return 5;
    }
}

// Texture coordinates are appended in step with the polygon's points, one per point. A group must
// therefore keep to one material: mixing textured and untextured polygons would put the two lists
// out of step. The points must still be in face coordinates, since the origin is given in them.
void AddTextured(MDFaceGroup& g, const MDSlotMaterial& m, const std::vector<MDVector3>& poly,
                 const MDVector3& origin, int kind) {
    if (m.textured) {
        std::vector<MDPoint2> uv(poly.size());
        ProjectBoxTextureCoords(poly.data(), static_cast<int>(poly.size()), m.texture, uv.data(),
                                origin, kind, 0.0, 0);
        g.texCoords.insert(g.texCoords.end(), uv.begin(), uv.end());
    }
    g.AddPolygon(poly);
}

// One end of a row: where the face's side there lies and how its reveal meets the joint.
struct EndAdjust {
    double x = 0.0;          // the cell's side
    double innerShift = 0.0; // of the reveal's inner corners against the side
    bool open = true;        // whether that side may get a reveal
};

// Moves a cell side that touches the wall's end to where the joint wants it. The face corner goes
// by backShift and the reveal's inner corner ends up at faceShift, both one unit further out for a
// covered end. With x 300, backShift 8 and faceShift 3 at a covered far end, the side lies at 309
// and innerShift is -5, which puts the inner corner at 304.
EndAdjust AdjustTouchedEnd(double x, const WallEndRecord& r, bool atEnd) {
    EndAdjust e{x, 0.0, true};
    // A closed end keeps its side where it is and gets no reveal; a mitred one also goes without a
    // reveal but is still shifted below.
    if (r.endType == kEndClosed) {
        e.open = false;
        return e;
    }
    if (r.endType == kEndMitre)
        e.open = false;
    const double beyond = r.endType == kEndCovered ? (atEnd ? 1.0 : -1.0) : 0.0;
    e.x = x + r.backShift + beyond;
    e.innerShift = -(r.backShift - r.faceShift);
    return e;
}
} // namespace

// Works in face coordinates until the very end: limits and cuts are gathered, the grid is built
// and joined at the part heights, and each filled cell adds its polygons and reveals to a group.
// Only emit turns the groups onto the wall and sends them. Any early return leaves the parts
// untouched, because nothing is sent before that.
void BuildWallFace(MDBuildContext& ctx, MdiObjectHandle wall, int start, int end,
                   const MDWallBand& record, const WallFaceOptions& options) {
    const MDFloorAnalysis* a = ctx.analysis;
    if (!a)
        return;
    const MDWallEdge* edge = a->FindEdge(start, end);
    const MDWallEdge* reverse = a->FindEdge(end, start);
    const MDLinkPoint* p = GetLinkPoint(*a, start);
    const MDLinkPoint* q = GetLinkPoint(*a, end);
    if (!edge || !p || !q)
        return;
    const double dx = q->x - p->x, dy = q->y - p->y;
    // The length divides the direction and the normal below, so a wall shorter than one unit is
    // left out first.
    const double length = std::hypot(dx, dy);
    if (length < 1.0)
        return;
    const double angle = VectorAngle2D(dx, dy);
    const MDPoint2 dir{dx / length, dy / length};
    const double t = record.thickness, o = record.offset;
    const bool trim = IsTrimSurfaceKind(record.type);
    const bool partition = record.type == kPartitionKind;

    double top = record.upperLimit, bottom = record.lowerLimit;
    const double maxTop = std::max(edge->topFirst, edge->topSecond);
    const double minBottom = std::min(edge->bottomFirst, edge->bottomSecond);
    // Narrows the band to the wall, taking the higher of the two tops and the lower of the two
    // bottoms: an unlimited band on a wall with tops 240 and 260 ends at 260. A partition band on
    // a kWallSpan edge keeps its own limits.
    if (!(partition && (edge->flags & kWallSpan))) {
        if (maxTop <= top)
            top = maxTop;
        if (minBottom >= bottom)
            bottom = minBottom;
    }
    // Only a band without an upper limit may have its top cells raised to the slope line.
    const bool openTop = (edge->flags & kWallRoofCutBoth) && record.upperLimit >= kLargestDouble;

    const std::int32_t wallNwid = Mdi_GetObjectNWID(wall);
    Target own{wallNwid, (options.flags & WallFaceOptions::kFoundation) ? a->elevation : 0.0};
    Target upper = own;
    if (edge->flags & kWallCeilingStep) {
        // If the wall handle is no room, upper stays equal to own. The rows above the step are
        // then still grouped apart, but go to the same part.
        if (const MDRoom* room = GetObjectTable().FindAs<MDRoom>(wall))
            upper = {room->info.secondPartId, -room->info.ceilingLevel};
    }
    // The grid joins lines closer than one unit, so a lower face could not form a row.
    if (top - bottom < 1.0)
        return;

    std::vector<double> yCuts;
    if (!CollectJunctionHeights(*a, start, end, *p, *q, &yCuts))
        return;
    // The height above which rows belong to the ceiling part needs a line of its own.
    if (Finite(edge->lowerCeiling))
        yCuts.push_back(edge->lowerCeiling);

    // Side word 1 carries the material slot of a cell; startGroup reads it when the cell opens a
    // group.
    GridRect face{0.0, bottom, length, top};
    face.valueOp = kGridSet;
    face.side1 = record.materialKey;
    face.side1Op = kGridSet;
    FaceLayout lay;
    LayOutOpenings(*edge, &lay);
    // Divisions are applied after the face and set both words, so where they overlap the later one
    // wins. The value separates the groups, the type chooses the slot.
    if (record.type == 0)
        for (const MDWallDivisionSpan& z : edge->divisions) {
            GridRect r{z.start, z.bottom, z.end, z.top};
            r.value = static_cast<std::int32_t>(z.division);
            r.valueOp = kGridSet;
            r.side1 = z.divisionType;
            r.side1Op = kGridSet;
            lay.values.push_back(r);
        }
    std::vector<MDOpeningRef> openings;
    for (const MDWallEdgeOpening& op : edge->openings)
        openings.push_back({op.hole, op.holeType});

    // The face and its back lie at different distances from the edge line, so a sloping plane
    // meets them at different heights. Without kWallRoofCut both lines stay inactive and nothing
    // is cut.
    MDSlopeLine faceLine, backLine;
    if (edge->flags & kWallRoofCut) {
        faceLine = FaceLineOfPlane(edge->plane, {p->x, p->y}, dir, o + t);
        backLine = FaceLineOfPlane(edge->plane, {p->x, p->y}, dir, o);
    }

    // The junction heights become row lines so that each row meets the same neighbours over its
    // full height; ComputeWallEnd is asked once per row on that ground.
    MDWallGrid grid;
    grid.Build(&face, 1, lay.clear.data(), static_cast<int>(lay.clear.size()), lay.values.data(),
               static_cast<int>(lay.values.size()), nullptr, 0, yCuts.data(),
               static_cast<int>(yCuts.size()), 1.0);
    // Cropping may drop columns at the ends, so column 0 need not start at x 0. The end tests
    // below compare positions for this reason.
    grid.Crop();
    if (grid.IsEmpty())
        return;
    // The face's own bottom and top stay where they are: snapping them to a part height would
    // open a gap against the floor or the ceiling.
    for (double h : options.partHeights) {
        // An inner line at 250.4 moves to a part height of 250, so that shapes on both sides meet
        // at one height. At the outer lines JoinAtY still removes the borders, which suppresses
        // reveals there. A height without a line gives -1 and changes nothing.
        const int r = grid.RowOf(h);
        grid.JoinAtY(h, r > 0 && r < grid.Rows());
    }

    // A layer without thickness would give reveals without area.
    const bool reveals = a->buildupMode != kMode4 && t >= kDblEpsilon;
    const bool sills = (edge->flags & kWallFarFloor) != 0;
    // In x this is the world origin measured along the wall: a wall that starts at (100, 0) and
    // runs along x gets -100. Walls on one straight line in the same direction thus share their
    // reference and the texture runs on across them.
    const MDVector3 origin{-(p->x * dir.x + p->y * dir.y), -p->x * dir.y + p->y * dir.x,
                           record.type == 0 ? -a->elevation : record.lowerLimit};
    // A trim wraps round an opening's side unless the wall behind it lacks the layer.
    const bool bareBehind = reverse && FindMatchingWallRecord(record, reverse->bands, false) < 0;

    // Keyed by whether the row belongs to the upper part and by the cell's value.
    std::map<std::pair<bool, std::int32_t>, MDFaceGroup> groups;
    std::map<std::int32_t, MDSlotMaterial> materials;
    // Reads each slot once. The map matters: its references survive later insertions, and the loop
    // below holds one while the sill slot may be added.
    auto material = [&](std::int32_t slot) -> const MDSlotMaterial& {
        auto it = materials.find(slot);
        if (it == materials.end())
            it = materials.emplace(slot, ReadSlotMaterial(wall, slot)).first;
        return it->second;
    };
    auto startGroup = [&](MDFaceGroup& g, std::int32_t slot) {
        g.owner = wall;
        g.nameKey = options.nameKey;
        g.slot = slot;
        const MDSlotMaterial& m = material(slot);
        g.material = m.material.materialId;
        // The key -1 marks an untextured group; emit tests for it.
        g.textureKey = m.textured ? m.material.textureKey : -1;
    };
    MDFaceGroup sill;
    startGroup(sill, kSillSlot);

    for (int r = 0; r < grid.Rows(); ++r) {
        GridCellRect row;
        grid.CellRect(0, r, MDWallGrid::kWholeRow, 1, &row);
        WallEndRecord ends[2];
        const int option = trim ? kWallEndTrim : 0;
        ComputeWallEnd(a, start, end, false, row.y0, row.y1, record, option, &ends[0]);
        ComputeWallEnd(a, start, end, true, row.y0, row.y1, record, option, &ends[1]);
        // The margin of one unit matches the grid's tolerance. With the lower ceiling at 250, a
        // row starting at 249.5 already counts as an upper row.
        const bool topRow = (edge->flags & kWallCeilingStep) && row.y0 - edge->lowerCeiling > -1.0;
        for (int c = 0; c < grid.Columns(); ++c) {
            const MDWallGridCell& cell = grid.PeekCell(c, r);
            GridCellRect rc;
            if (!cell.Filled() || !grid.CellRect(c, r, 1, 1, &rc))
                continue;
            // Reveals close the layer only toward empty space.
            std::uint8_t open = cell.Borders();
            // Borders also run between zones of different value. Those have a filled neighbour,
            // and a reveal there would stand inside the layer.
            if (grid.PeekCell(c - 1, r).Filled())
                open &= ~kBorderLeft;
            if (grid.PeekCell(c + 1, r).Filled())
                open &= ~kBorderRight;
            if (grid.PeekCell(c, r - 1).Filled())
                open &= ~kBorderBottom;
            if (grid.PeekCell(c, r + 1).Filled())
                open &= ~kBorderTop;
            EndAdjust left{rc.x0, 0.0, true}, right{rc.x1, 0.0, true};
            if (std::fabs(rc.x0) <= 1.0) {
                left = AdjustTouchedEnd(rc.x0, ends[0], false);
            } else if ((open & kBorderLeft) && trim && !partition) {
                // Wrapping widens the face into the opening by the thickness, while the reveal's
                // inner corner stays at the old side: with x0 120 and thickness 2 the face begins
                // at 118 and the reveal runs back to 120. Marked openings are not wrapped.
                if (!(grid.PeekCell(c - 1, r).side[0] & kMarkedOpening) && !bareBehind)
                    left = {rc.x0 - t, t, true};
            }
            if (std::fabs(rc.x1 - length) <= 1.0) {
                right = AdjustTouchedEnd(rc.x1, ends[1], true);
            } else if ((open & kBorderRight) && trim && !partition) {
                if (!(grid.PeekCell(c + 1, r).side[0] & kMarkedOpening) && !bareBehind)
                    right = {rc.x1 + t, -t, true};
            }
            if (!left.open)
                open &= ~kBorderLeft;
            if (!right.open)
                open &= ~kBorderRight;
            const bool topCell = openTop && std::fabs(rc.y1 - maxTop) <= 1.0;
            MDCellOutline outline;
            if (!BuildCellOutline(left.x, rc.y0, right.x, rc.y1, open, topCell, faceLine, &outline))
                continue;
            std::vector<MDVector3> pts;
            std::vector<std::int32_t> counts;
            std::vector<MDCellEdge> holeEdges;
            if (!BuildCellMesh(outline, lay.holes, &pts, &counts, &holeEdges))
                continue;

            const auto key = std::make_pair(topRow, cell.value);
            auto [it, added] = groups.try_emplace(key);
            MDFaceGroup& g = it->second;
            // The first cell of a group settles its slot; later cells with the same key are not
            // asked again.
            if (added)
                startGroup(g, cell.side[1]);
            const MDSlotMaterial& m = material(g.slot);
            // The points of all polygons lie one after another, so base advances by each count.
            std::size_t base = 0;
            for (std::int32_t n : counts) {
                const std::vector<MDVector3> poly(pts.begin() + base, pts.begin() + base + n);
                base += static_cast<std::size_t>(n);
                AddTextured(g, m, poly, origin, 2); // the face's own plane, x along the wall
            }
            if (!reveals)
                continue;
            // Found by position, since cutting at the slope line can change the number and order
            // of vertices. Corners between the two sides are not shifted.
            auto innerShift = [&](const MDCellVertex& v) {
                if (std::fabs(v.x - left.x) < 1e-6)
                    return left.innerShift;
                if (std::fabs(v.x - right.x) < 1e-6)
                    return right.innerShift;
                return 0.0;
            };
            const std::size_t nv = outline.vertices.size();
            auto place = [&](const MDReveal& rv) {
                // A top reveal whose two face corners both lie at the far floor goes to the sill
                // group, with a slot of its own.
                const bool onSill = sills && rv.side == kRevealTop &&
                                    IsNearValue(rv.quad[0].z, edge->farFloor, 1.0) &&
                                    IsNearValue(rv.quad[1].z, edge->farFloor, 1.0);
                if (onSill)
                    AddTextured(sill, material(kSillSlot), rv.quad, origin, 5);
                else
                    AddTextured(g, m, rv.quad, origin, RevealProjection(rv.side));
            };
            for (std::size_t i = 0; i < nv; ++i) {
                if (!outline.open[i])
                    continue;
                const MDCellVertex& v = outline.vertices[i];
                const MDCellVertex& n = outline.vertices[(i + 1) % nv];
                MDReveal rv;
                if (MakeReveal(v, n, t, innerShift(v), innerShift(n), backLine, &rv))
                    place(rv);
            }
            for (const MDCellEdge& e : holeEdges) {
                MDReveal rv;
                // The corners carry no slope flag, so the reveals of a hole run straight through
                // the layer.
                if (MakeReveal({e.from.x, e.from.y}, {e.to.x, e.to.y}, t, 0.0, 0.0, backLine, &rv))
                    place(rv);
            }
        }
    }

    // Points to the right of the direction: a wall along x gives (0, -1).
    MDVector3 normal{dy / length, -dx / length, 0.0};
    if (options.flags & WallFaceOptions::kOtherSide)
        Scale3(&normal, normal, -1.0);
    auto emit = [&](MDFaceGroup& g, const Target& target, bool withOpenings) {
        if (g.PolygonCount() == 0)
            return;
        g.ComputeEdgeFlags();
        // Moves the points while y still runs across the wall. With offset 5 and thickness 2 the
        // face comes to -7 and the backs of the reveals to -5; after the rotation this shift would
        // go the wrong way.
        TranslatePoints(&g.vertices, 0.0, -(o + t), 0.0);
        TransformPoints(&g.vertices, nullptr, 1, 1, 1, 0, 0, angle, p->x, p->y, target.shift);
        TranslatePoints(&g.vertices, -ctx.placement.px, -ctx.placement.py, -ctx.placement.pz);
        const std::string name = GetSurfacePartName(wall, g.slot, options.nameKey);
        const std::int32_t index = EmitFaceGroup(target.partId, g, name, g.textureKey != -1, true);
        // The entries refer to the shape by its index, so a shape that was not made gets none.
        if (index < 0)
            return;
        AddShapeOwnerEntry(target.partId, index, options.nameKey, g.slot, 0);
        if (withOpenings)
            AddShapeOpeningsEntry(target.partId, index, options.edgeValue, options.neighbourNwid,
                                  options.neighbourKind, 0, normal, openings);
    };
    for (auto& [key, g] : groups)
        emit(g, key.first ? upper : own, true);
    emit(sill, own, true);
}

// Sends the partition bands of both directions between two points: the edge a to b when it has
// kWallSpanOwn, the edge b to a when it lacks it. The flag is added to the copied options after
// the first loop, so the normal is reversed for the second direction alone.
void BuildRoomWallFaces(MDBuildContext& ctx, MdiObjectHandle room, int a, int b,
                        const WallFaceOptions& options) {
    if (!ctx.analysis)
        return;
    WallFaceOptions opt = options;
    if (const MDWallEdge* e = ctx.analysis->FindEdge(a, b); e && (e->flags & kWallSpanOwn))
        for (const MDWallBand& band : e->bands)
            if (band.type == kPartitionKind)
                BuildWallFace(ctx, room, a, b, band, opt);
    if (const MDWallEdge* e = ctx.analysis->FindEdge(b, a); e && !(e->flags & kWallSpanOwn)) {
        opt.flags |= WallFaceOptions::kOtherSide;
        for (const MDWallBand& band : e->bands)
            if (band.type == kPartitionKind)
                BuildWallFace(ctx, room, b, a, band, opt);
    }
}

} // namespace planbase::buildup
