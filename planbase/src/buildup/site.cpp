// The site becomes one part holding the ground of the site and of each site region, lifted 5
// above the ground planes, and the side faces where the ground steps down.
#include <cmath>
#include <cstring>

#include "meshbase/meshbase.h"
#include "planbase/buildup/builders.h"
#include "planbase/buildup/data_entries.h"
#include "planbase/buildup/support.h"
#include "planbase/buildup/tessellate.h"
#include "planbase/buildup/texture_coords.h"
#include "planbase/geometry.h"
#include "planbase/naming.h"
#include "planbase/object_table.h"

namespace planbase::buildup {

namespace {
// Turns the analysis of a site into one mesh part. BuildSite adds the part and then runs the
// ground and side builders for the site itself and for each of its site regions; every run picks
// out the analysis regions whose source is that object. Both builders tessellate in unlifted
// heights and project the texture coordinates, and Send then raises the points, sets the material
// and emits the group. The part therefore has to be added before anything is sent.
constexpr double kGroundLift = 5.0;

// Slot material of the object, else of the site above a site region.
MDSlotMaterial SiteMaterial(MdiObjectHandle object, std::int32_t slot) {
    MDSlotMaterial m = ReadSlotMaterial(object, slot);
    const MdiObjectHandle parent = Mdi_GetParentObject(object);
    // Only a parent that is itself a site is asked, so a site without a material of its own does
    // not fall back on the object above it.
    if (!m.found && Mdi_QueryObjectType(parent) == MDI_KIND_SITE)
        m = ReadSlotMaterial(parent, slot);
    return m;
}

void Send(std::int32_t part, MDFaceGroup& g, MdiObjectHandle object, std::int32_t slot,
          const MDSlotMaterial& m) {
    if (g.PolygonCount() == 0)
        return;
    // The lift comes after the projection, so it does not shift the texture.
    TranslatePoints(&g.vertices, 0.0, 0.0, kGroundLift);
    g.slot = slot;
    g.material = m.material.materialId;
    // Without a texture or without coordinates the key is -1, and the group goes out with its
    // material alone.
    g.textureKey = m.textured && g.HasTexCoords() ? m.material.textureKey : -1;
    g.ComputeEdgeFlags();
    const std::int32_t index =
        EmitFaceGroup(part, g, GetSurfacePartName(object, slot, 0), g.textureKey != -1, false);
    if (index >= 0)
        AddShapeOwnerEntry(part, index, kSiteOwnerId, slot, 0);
}

// Appends coordinates for the vertices from `from` to the end. It has to be called once after each
// batch of vertices and in the same order, because coordinates and vertices are matched by index.
void Project(MDFaceGroup& g, std::size_t from, const MDSlotMaterial& m, const MDVector3& origin) {
    if (!m.textured)
        return;
    std::vector<MDPoint2> uv(g.vertices.size() - from);
    if (ProjectBoxTextureCoords(g.vertices.data() + from, static_cast<int>(uv.size()), m.texture,
                                uv.data(), origin, 5, 0.0, 0) >= 0)
        g.texCoords.insert(g.texCoords.end(), uv.begin(), uv.end());
}

// A hole's own outline of the variant the span names, scaled into the span's rectangle and
// rounded to a tenth; empty when the hole has none that keeps three points.
MDOutline SpanOutline(const MDSiteEdgeSpan& s) {
    const int type = s.reversed ? 2 : 1;
    // The first call, without a buffer, only asks for the number of points; the second must
    // deliver the same number or the outline is dropped.
    const std::int32_t n = Mdi_GetHoleShape2(s.source, nullptr, type);
    if (n < 3)
        return {};
    std::vector<MDPoint2D> unit(static_cast<std::size_t>(n));
    if (Mdi_GetHoleShape2(s.source, unit.data(), type) != n)
        return {};
    // For example 12.34 becomes floor(123.9) / 10 = 12.3.
    auto tenth = [](double v) { return std::floor(10.0 * v + 0.5) / 10.0; };
    MDOutline pts;
    // The hole's outline is given in fractions of the span: u.x = 0.5 in a span from 1000 to 1900
    // lands at 1450.
    for (const MDPoint2D& u : unit)
        pts.push_back({tenth(s.start + u.x * (s.end - s.start)),
                       tenth(s.bottom + u.y * (s.top - s.bottom))});
    // Points that fall together or into line after rounding can go here, so the count is checked a
    // second time.
    const int kept = SimplifyPolygon(pts.data(), pts.data(), n, 1e-6);
    if (kept < 3)
        return {};
    pts.resize(static_cast<std::size_t>(kept));
    return pts;
}

// Collects all ground regions of the object in one group, each tessellated on its own plane with
// its holes cut out. Hole regions and regions under a void get no ground of their own.
void BuildSiteGround(const MDSiteAnalysis& a, MdiObjectHandle object, std::int32_t part) {
    const MDSlotMaterial m = SiteMaterial(object, 1);
    MDFaceGroup g;
    std::uint32_t cursor = 0;
    while (const MDSiteRegion* r = a.NextRegion(cursor)) {
        if (r->head.source != object || r->loop.size() < 3 ||
            (r->head.flags & (kSiteHole | kSiteUnderVoid)))
            continue;
        MDOutline outline;
        if (a.GetLoopPoints(r, &outline) < 3)
            continue;
        std::vector<MDOutline> holes;
        for (std::int32_t h : r->holes) {
            const MDSiteRegion* hr = a.GetRegion(h);
            MDOutline pts;
            if (hr && (hr->head.flags & kSiteHole) && a.GetLoopPoints(hr, &pts) > 2)
                holes.push_back(std::move(pts));
        }
        // Marks where this region's vertices start, so that only they are projected after the
        // tessellation.
        const std::size_t before = g.vertices.size();
        // The ground faces up, towards whoever walks on it.
        if (TessellateOutlines(&outline, 1, holes.data(), static_cast<int>(holes.size()),
                               &g.vertices, &g.counts, &g.edgeFlags, false, &r->head.plane,
                               true) > 0)
            Project(g, before, m, {});
    }
    Send(part, g, object, 1, m);
}

// Walks the loop of each region and raises a vertical face on every edge where the ground beyond
// lies at least 1 lower at one end or both. Unlike the ground, the sides are sent as one group for
// each region.
void BuildSiteSides(const MDSiteAnalysis& a, MdiObjectHandle object, std::int32_t part) {
    const MDSlotMaterial m = SiteMaterial(object, 2);
    std::uint32_t cursor = 0;
    while (const MDSiteRegion* r = a.NextRegion(cursor)) {
        if (r->head.source != object || r->loop.empty())
            continue;
        MDFaceGroup g;
        const std::size_t n = r->loop.size();
        for (std::size_t j = 0; j < n; ++j) {
            const MDPoint2 p = a.linkPoints.GetPosition(r->loop[j]);
            const MDPoint2 q = a.linkPoints.GetPosition(r->loop[(j + 1) % n]);
            const double zp = PlaneZ(r->head.plane, p.x, p.y);
            const double zq = PlaneZ(r->head.plane, q.x, q.y);
            double lp, lq;
            const MDSiteRegion* nb =
                j < r->neighbours.size() ? a.GetRegion(r->neighbours[j]) : nullptr;
            if (nb) {
                lp = PlaneZ(nb->head.plane, p.x, p.y);
                lq = PlaneZ(nb->head.plane, q.x, q.y);
                // The drop is signed, so where two regions meet at a step only the higher one
                // makes the face. A step of 0.5 at both ends makes none.
                if (zp - lp < 1.0 && zq - lq < 1.0)
                    continue;
            } else {
                lp = lq = a.groundLevel;
                // At the outer rim a region lying on ground level would get no face, but its
                // ground is about to be lifted. With zp = 0 and a ground level of 0 the face runs
                // from -5 to 0, and after the lift from 0 to 5, which closes the gap under the
                // rim.
                if (zp - lp < 1.0 && zq - lq < 1.0) {
                    lp = zp - kGroundLift;
                    lq = zq - kGroundLift;
                }
            }
            const double len = PointDistance2D(p, q);
            MDPoint2 d{q.x - p.x, q.y - p.y};
            // An edge of no length keeps the zero direction instead of being divided by zero.
            if (len > 0.0)
                d = {d.x / len, d.y / len};
            // The face is drawn flat, with x as the distance from p and y as the height. An end
            // without a drop gets no lower corner: zp = lp = 300, zq = 300 and lq = 0 leave the
            // triangle (0, 300), (len, 0), (len, 300).
            MDOutline face{{0.0, zp}};
            if (zp - lp >= 1.0)
                face.push_back({0.0, lp});
            if (zq - lq >= 1.0)
                face.push_back({len, lq});
            face.push_back({len, zq});
            std::vector<MDOutline> holes;
            if (const MDSiteEdge* e = a.FindEdge(r->loop[j], r->loop[(j + 1) % n]))
                for (const MDSiteEdgeSpan& s : e->spans) {
                    // Spans use the same flat coordinates as the face. Where the low byte of the
                    // type is not 3 the span cuts its plain rectangle; otherwise the source has to
                    // be a hole with a usable outline, or nothing is cut.
                    if ((s.type & 0xFF) != 3) {
                        holes.push_back({{s.start, s.bottom},
                                         {s.end, s.bottom},
                                         {s.end, s.top},
                                         {s.start, s.top}});
                    } else if (GetObjectTable().GetKind(s.source) == MDI_KIND_HOLE) {
                        // A garage door or an arch cuts the side face along its own outline.
                        if (MDOutline outline = SpanOutline(s); !outline.empty())
                            holes.push_back(std::move(outline));
                    }
                }
            std::vector<MDVector3> pts;
            std::vector<std::int32_t> counts;
            std::vector<std::uint8_t> flags;
            // Kept in its own order the face looks out over the lower ground; reversed it would
            // face into the earth and show from nowhere.
            if (TessellateOutlines(&face, 1, holes.data(), static_cast<int>(holes.size()), &pts,
                                   &counts, &flags, false, nullptr, true) < 1)
                continue;
            MDFaceGroup local;
            local.vertices = pts;
            // The origin is the foot of the perpendicular from the plan's zero point to the edge's
            // line. Edges starting at (1000, 200) and (1600, 200) with direction (1, 0) get -1000
            // and -1600, which are both the plan point (0, 200), so the pattern runs on across
            // them.
            Project(local, 0, m, {-(p.x * d.x + p.y * d.y), 0.0, 0.0});
            // Back from the flat face into space: the distance goes along the edge from p, and the
            // flat y becomes the height. The projection above used the flat copy.
            for (MDVector3& v : pts)
                v = {p.x + d.x * v.x, p.y + d.y * v.x, v.y};
            g.AddPolygons(pts, counts, flags);
            g.texCoords.insert(g.texCoords.end(), local.texCoords.begin(), local.texCoords.end());
        }
        Send(part, g, object, 2, m);
    }
}
} // namespace

// Returns -3 for an unknown object, -4 for one that is not a site and -1 without an analysis or
// regions; a negative code from reading the record or adding the part is passed on.
std::int32_t BuildSite(MDSiteAnalysis* analysis, std::int32_t owner, std::int32_t nwid) {
    const MdiObjectHandle site = nwid == -1 ? 0 : Mdi_FindObject(nwid);
    if (site == 0)
        return -3;
    const MDSite* s = GetObjectTable().FindAs<MDSite>(site);
    if (!s)
        return -4;
    if (!analysis || analysis->RegionCount() == 0)
        return -1;
    // The part takes its id and references from the site's Info record.
    std::uint8_t info[MDI_SIZE_SITE_INFO];
    if (const std::int32_t r = Mdi_GetSiteInfo(site, info); r < 0)
        return r;
    // Reads one 32-bit word at a byte offset; the byte buffer has no guaranteed alignment for
    // integers, hence the copy.
    const auto word = [&](std::size_t offset) {
        std::int32_t v = 0;
        std::memcpy(&v, info + offset, sizeof v);
        return v;
    };
    // The position stays zero, so the points go out in plan coordinates without being moved back
    // as a room's are.
    MbsPartsRecord part{};
    part.partId = word(0);
    part.ref1 = word(4);
    part.ref2 = word(8);
    part.name = "敷地";
    part.owner = owner;
    part.scale[0] = part.scale[1] = part.scale[2] = 1.0;
    if (const std::int32_t r = Mbs_AddParts(&part); r != 0)
        return r < 0 ? r : -5;
    CopyObjectDataEntries(part.partId, site, 0, kPartDataKeyLast);
    BuildSiteGround(*analysis, site, part.partId);
    BuildSiteSides(*analysis, site, part.partId);
    std::int32_t cursor = 0;
    // Site regions add their faces to the site's own part and get no parts of their own.
    for (MdiObjectHandle h = Mdi_EnumObjects(site, MDI_KIND_SITE_REGION, &cursor); h != 0;
         h = Mdi_EnumObjects(site, MDI_KIND_SITE_REGION, &cursor)) {
        BuildSiteGround(*analysis, h, part.partId);
        BuildSiteSides(*analysis, h, part.partId);
    }
    return 0;
}

} // namespace planbase::buildup
