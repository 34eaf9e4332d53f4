// The faces of one wall layer: a cell grid over the face with the openings left out, cells grouped
// by target part and value and sent as shapes of the wall object's part. Layers are laid on the
// edge line: the analysis gives no layer depth, so no reveals or end pieces are needed.
#include <cmath>
#include <map>
#include <utility>

#include "planbase/buildup/builders.h"
#include "planbase/buildup/data_entries.h"
#include "planbase/buildup/plane_split.h"
#include "planbase/buildup/support.h"
#include "planbase/buildup/texture_coords.h"
#include "planbase/buildup/wall_grid.h"
#include "planbase/naming.h"
#include "planbase/object_table.h"

namespace planbase::buildup {

namespace {
constexpr std::int32_t kPartitionKind = MDWallBand::kTopBand;

struct Target {
    std::int32_t partId = -1;
    double shift = 0.0;
};
} // namespace

void BuildWallFace(MDBuildContext& ctx, MdiObjectHandle wall, int start, int end,
                   const MDWallBand& record, const WallFaceOptions& options) {
    const MDFloorAnalysis* a = ctx.analysis;
    if (!a)
        return;
    const MDWallEdge* edge = a->FindEdge(start, end);
    const MDLinkPoint* p = a->linkPoints.GetPoint(start);
    const MDLinkPoint* q = a->linkPoints.GetPoint(end);
    if (!edge || !p || !q)
        return;
    const double dx = q->x - p->x, dy = q->y - p->y;
    const double length = std::hypot(dx, dy);
    if (length < 1.0)
        return;
    const double angle = VectorAngle2D(dx, dy);
    const MDPoint2 dir{dx / length, dy / length};

    double top = record.upperLimit, bottom = record.lowerLimit;
    const double maxTop = std::max(edge->topFirst, edge->topSecond);
    const double minBottom = std::min(edge->bottomFirst, edge->bottomSecond);
    if (!(record.type == kPartitionKind && (edge->flags & kWallSpan))) {
        if (maxTop <= top)
            top = maxTop;
        if (minBottom >= bottom)
            bottom = minBottom;
    }
    if (top - bottom < 1.0)
        return;

    const std::int32_t wallNwid = Mdi_GetObjectNWID(wall);
    Target own{wallNwid, (options.flags & WallFaceOptions::kFoundation) ? a->elevation : 0.0};
    Target upper = own;
    if (edge->flags & kWallCeilingStep) {
        if (const MDRoom* room = GetObjectTable().FindAs<MDRoom>(wall))
            upper = {room->info.secondPartId, -room->info.ceilingLevel};
    }

    // The face: value 0, the record's slot; openings cleared, marked ones noted in side word 0.
    GridRect face{0.0, bottom, length, top};
    face.valueOp = kGridSet;
    face.side1 = record.materialKey;
    face.side1Op = kGridSet;
    std::vector<GridRect> clear;
    std::vector<MDOpeningRef> openings;
    for (const MDWallEdgeOpening& o : edge->openings) {
        GridRect r{std::max(0.0, o.start), std::max(bottom, o.bottom), std::min(length, o.end),
                   std::min(top, o.top)};
        r.side0 = o.holeType < 0 ? 1 : 0;
        r.side0Op = kGridOr;
        if (r.x1 - r.x0 >= 1.0 && r.y1 - r.y0 >= 1.0)
            clear.push_back(r);
        openings.push_back({o.hole, o.holeType});
    }
    MDWallGrid grid;
    grid.Build(&face, 1, clear.data(), static_cast<int>(clear.size()), nullptr, 0, nullptr, 0,
               nullptr, 0, 1.0);
    grid.Crop();
    if (grid.IsEmpty())
        return;
    // The face's own bottom and top stay where they are: snapping them to a part height would
    // open a gap against the floor or the ceiling.
    for (double h : options.partHeights) {
        const int r = grid.RowOf(h);
        grid.JoinAtY(h, r > 0 && r < grid.Rows());
    }

    // A top that changes along the edge cuts the cells under it.
    const bool slopedTop = std::fabs(edge->topFirst - edge->topSecond) >= 1.0;
    const MDPlane topLine{-(edge->topSecond - edge->topFirst) / length, 0.0, 1.0, -edge->topFirst};
    const MDVector3 origin{-(p->x * dir.x + p->y * dir.y), 0.0, 0.0};

    std::map<std::pair<bool, std::int32_t>, MDFaceGroup> groups;
    std::map<std::pair<bool, std::int32_t>, MDSlotMaterial> materials;
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Columns(); ++c) {
            const MDWallGridCell& cell = grid.PeekCell(c, r);
            GridCellRect rc;
            if (!cell.Filled() || !grid.CellRect(c, r, 1, 1, &rc))
                continue;
            if (rc.x1 - rc.x0 < 1.0 || rc.y1 - rc.y0 < 1.0)
                continue;
            std::vector<MDVector3> poly{
                {rc.x0, 0, rc.y0}, {rc.x1, 0, rc.y0}, {rc.x1, 0, rc.y1}, {rc.x0, 0, rc.y1}};
            if (slopedTop) {
                std::vector<MDVector3> below;
                SplitPolygon(poly, topLine, nullptr, &below, 0.01);
                MDVector3 n;
                if (below.size() < 3 ||
                    PolygonNormal(&n, below.data(), static_cast<int>(below.size())) < 2.0)
                    continue;
                poly = std::move(below);
            }
            const bool topRow = (edge->flags & kWallCeilingStep) && rc.y0 - edge->wallHeight > -1.0;
            const auto key = std::make_pair(topRow, cell.value);
            auto [it, added] = groups.try_emplace(key);
            MDFaceGroup& g = it->second;
            if (added) {
                g.owner = wall;
                g.nameKey = options.nameKey;
                g.slot = cell.side[1];
                const MDSlotMaterial m = ReadSlotMaterial(wall, g.slot);
                g.material = m.material.materialId;
                g.textureKey = m.textured ? m.material.textureKey : -1;
                materials[key] = m;
            }
            const MDSlotMaterial& m = materials[key];
            if (m.textured) {
                std::vector<MDPoint2> uv(poly.size());
                ProjectBoxTextureCoords(poly.data(), static_cast<int>(poly.size()), m.texture,
                                        uv.data(), origin, 2, 0.0, 0);
                g.texCoords.insert(g.texCoords.end(), uv.begin(), uv.end());
            }
            g.AddPolygon(poly);
        }
    }

    MDVector3 normal{dy / length, -dx / length, 0.0};
    if (options.flags & WallFaceOptions::kOtherSide)
        Scale3(&normal, normal, -1.0);
    for (auto& [key, g] : groups) {
        if (g.PolygonCount() == 0)
            continue;
        const Target& target = key.first ? upper : own;
        g.ComputeEdgeFlags();
        TransformPoints(&g.vertices, nullptr, 1, 1, 1, 0, 0, angle, p->x, p->y, target.shift);
        TranslatePoints(&g.vertices, -ctx.placement.px, -ctx.placement.py, -ctx.placement.pz);
        const std::string name = GetSurfacePartName(wall, g.slot, options.nameKey);
        const std::int32_t index = EmitFaceGroup(target.partId, g, name, g.textureKey != -1, true);
        if (index < 0)
            continue;
        AddShapeOwnerEntry(target.partId, index, options.nameKey, g.slot, 0);
        AddShapeOpeningsEntry(target.partId, index, options.edgeValue, options.neighbourNwid,
                              options.neighbourKind, 0, normal, openings);
    }
}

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
