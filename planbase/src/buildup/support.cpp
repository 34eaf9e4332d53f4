/*
 * Collects faces into flat arrays and hands them to the mesh library as one shape, beside small
 * helpers for 2D vectors, planes, material lookup and floor analysis. A face group keeps its
 * vertices end to end, with one count and one edge flag byte for each polygon, so a polygon is
 * found by summing the counts before it. Faces are added first, edge flags may then be computed
 * over the whole group, and EmitFaceGroup turns the result into a single record. The other helpers
 * do not touch the group.
 */
#include "planbase/buildup/support.h"

#include <dlfcn.h>

#include <cmath>

#include "meshbase/meshbase.h"
#include "planbase/buildup/edge_flags.h"
#include "planbase/object_table.h"

namespace planbase::buildup {

// Appends to three arrays that must stay in step: a count and a flag byte go in for each polygon.
// Normals and texture coordinates are not extended here, so a caller that uses them has to add its
// own.
void MDFaceGroup::AddPolygon(const std::vector<MDVector3>& points, std::uint8_t flags) {
    vertices.insert(vertices.end(), points.begin(), points.end());
    counts.push_back(static_cast<std::int32_t>(points.size()));
    edgeFlags.push_back(flags);
}

void MDFaceGroup::AddPolygons(const std::vector<MDVector3>& points,
                              const std::vector<std::int32_t>& polygonCounts,
                              const std::vector<std::uint8_t>& flags) {
    vertices.insert(vertices.end(), points.begin(), points.end());
    counts.insert(counts.end(), polygonCounts.begin(), polygonCounts.end());
    // Flags are matched to polygons by index. A short list is filled up with 0 and surplus entries
    // are dropped, so edgeFlags grows by exactly the number of counts.
    for (std::size_t i = 0; i < polygonCounts.size(); ++i)
        edgeFlags.push_back(i < flags.size() ? flags[i] : 0);
}

// Replaces flags given earlier through AddPolygon. It works on the whole group, so it belongs
// after the last polygon has been added.
void MDFaceGroup::ComputeEdgeFlags() {
    edgeFlags.assign(counts.size(), 0);
    if (!counts.empty())
        ComputeSharedEdgeFlags(vertices.data(), counts.data(), static_cast<int>(counts.size()),
                               edgeFlags.data());
}

std::int32_t EmitFaceGroup(std::int32_t partId, const MDFaceGroup& g, const std::string& name,
                           bool textured, bool extended, const MDVector3& mapOrigin) {
    std::vector<double> points;
    points.reserve(g.vertices.size() * 3);
    for (const MDVector3& v : g.vertices) {
        points.push_back(v.x);
        points.push_back(v.y);
        points.push_back(v.z);
    }
    std::vector<double> normals;
    // Normals go along only when there is one for each vertex; otherwise the record gets a null
    // pointer.
    if (g.normals.size() == g.vertices.size())
        for (const MDVector3& n : g.normals) {
            normals.push_back(n.x);
            normals.push_back(n.y);
            normals.push_back(n.z);
        }
    std::vector<double> coords;
    // Texturing needs the caller's wish, coordinates and a texture key other than -1. If one is
    // absent, the key and the coordinate pointer are both cleared below.
    textured = textured && g.HasTexCoords() && g.textureKey != -1;
    if (textured)
        for (const MDPoint2& t : g.texCoords) {
            coords.push_back(t.x);
            coords.push_back(t.y);
        }
    std::vector<std::uint8_t> flags = g.edgeFlags;
    // Brings the flags to one byte per polygon, because the table is expanded from exactly that
    // many.
    flags.resize(g.counts.size(), 0);
    MDEdgeFlagTable* table = ExpandEdgeFlags(flags.data(), flags.size());
    // The record only points into the local vectors, the name, the group and the table, so these
    // must outlive the add call; the table is freed after it.
    MbsShapeRecord rec{};
    rec.name = name.c_str();
    rec.materialKey = g.slot;
    rec.materialId = g.material;
    rec.textureKey = textured ? g.textureKey : -1;
    rec.mappingKind = MBS_MAP_COORDS;
    rec.textureCoords = textured ? coords.data() : nullptr;
    rec.mapOrigin[0] = mapOrigin.x;
    rec.mapOrigin[1] = mapOrigin.y;
    rec.mapOrigin[2] = mapOrigin.z;
    rec.mapScale[0] = rec.mapScale[1] = rec.mapScale[2] = 1.0;
    rec.vertexCount = static_cast<std::int32_t>(g.vertices.size());
    rec.points = points.data();
    rec.vertexNormals = normals.empty() ? nullptr : normals.data();
    rec.polygonCount = static_cast<std::int32_t>(g.counts.size());
    rec.polygonSizes = g.counts.data();
    rec.edgeFlags = table->Pointers();
    const std::int32_t index =
        extended ? Mbs_AddShapeEx(partId, &rec, 1) : Mbs_AddShape(partId, &rec);
    FreeEdgeFlags(table);
    return index;
}

// Tiles of 1 by 1 leave projected texture coordinates in model units, since the projection divides
// by the tile size. The record is built once, on first use.
const TextureRecord& GetDefaultTextureRecord() {
    static const TextureRecord record = [] {
        TextureRecord r;
        r.tileWidth = 1.0f;
        r.tileHeight = 1.0f;
        return r;
    }();
    return record;
}

// A zero vector is left as it is instead of being divided by zero.
void Normalize2D(MDPoint2* v) {
    const double l = std::hypot(v->x, v->y);
    if (l > 0.0) {
        v->x /= l;
        v->y /= l;
    }
}

double VectorAngle2D(double x, double y) {
    return (x == 0.0 && y == 0.0) ? 0.0 : std::atan2(y, x);
}

double PointDistance2D(const MDPoint2& p, const MDPoint2& q) {
    return std::hypot(q.x - p.x, q.y - p.y);
}

// Shifts d so that moved points still satisfy the plane equation. The plane z = 5, {0, 0, 1, -5},
// moved by 3 in z gets d = -5 - 3 = -8, which is z = 8.
MDPlane TranslatePlane(const MDPlane& p, const MDVector3& t) {
    return {p.a, p.b, p.c, p.d - (p.a * t.x + p.b * t.y + p.c * t.z)};
}

// The result has three stages: nothing found, material found without texture, and both. A failed
// texture lookup still leaves found set, so callers must test textured before using the texture.
MDSlotMaterial ReadSlotMaterial(MdiObjectHandle object, std::int32_t slot) {
    MDSlotMaterial m;
    std::uint8_t buf[MDI_SIZE_MATERIAL_RECORD];
    if (Mdi_GetObjectMaterial(object, slot, buf) < 0)
        return m;
    m.material.Read(buf);
    m.found = true;
    if (m.material.textureKey == -1)
        return m;
    std::uint8_t tex[MDI_SIZE_TEXTURE_RECORD];
    if (Mdi_GetTexture(Mdi_GetRootObject(object), m.material.textureKey, tex) >= 0) {
        m.texture.Read(tex);
        m.textured = true;
    }
    return m;
}

MDObject* FindObjectOfKind(MdiObjectHandle object, int kind) {
    return GetObjectTable().Find(object, kind);
}

const MDLinkPoint* GetLinkPoint(const MDFloorAnalysis& analysis, int index) {
    return analysis.linkPoints.GetPoint(index);
}

const MDFloorRegion* GetFloorRegion(const MDFloorAnalysis& analysis, int index) {
    return analysis.regions.Get(index);
}

void GetLevels(const MDFloorAnalysis& analysis, double* level, double* top) {
    if (level)
        *level = analysis.baseLevel;
    if (top)
        *top = analysis.topLevel;
}

void CompareFloorRegions(const MDFloorRegion* a, const MDFloorRegion* b, double* separation,
                         bool* differs) {
    // These defaults stand when a region is null or the two belong to different objects.
    double s = 1.0;
    bool d = true;
    if (a && b && a->header.object == b->header.object) {
        s = 0.0;
        // Within one object, levels less than 1.0 apart count as equal: 100.0 and 100.4 do not
        // differ, 100.0 and 101.0 do.
        d = std::fabs(a->header.floorLevel - b->header.floorLevel) >= 1.0;
    }
    if (separation)
        *separation = s;
    if (differs)
        *differs = d;
}

void* GetModuleInstance() {
    Dl_info info{};
    // Looks up the loaded image that holds this very function, so inside a shared library the
    // result is that library's base address and not the main program's.
    if (dladdr(reinterpret_cast<void*>(&GetModuleInstance), &info))
        return info.dli_fbase;
    return nullptr;
}

} // namespace planbase::buildup
