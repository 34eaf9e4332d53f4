#include "planbase/buildup/support.h"

#include <cmath>

#include "meshbase/meshbase.h"
#include "planbase/buildup/edge_flags.h"

namespace planbase::buildup {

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
    for (std::size_t i = 0; i < polygonCounts.size(); ++i)
        edgeFlags.push_back(i < flags.size() ? flags[i] : 0);
}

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
    std::vector<double> coords;
    textured = textured && g.HasTexCoords() && g.textureKey != -1;
    if (textured)
        for (const MDPoint2& t : g.texCoords) {
            coords.push_back(t.x);
            coords.push_back(t.y);
        }
    std::vector<std::uint8_t> flags = g.edgeFlags;
    flags.resize(g.counts.size(), 0);
    MDEdgeFlagTable* table = ExpandEdgeFlags(flags.data(), flags.size());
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
    rec.polygonCount = static_cast<std::int32_t>(g.counts.size());
    rec.polygonSizes = g.counts.data();
    rec.edgeFlags = table->Pointers();
    const std::int32_t index =
        extended ? Mbs_AddShapeEx(partId, &rec, 1) : Mbs_AddShape(partId, &rec);
    FreeEdgeFlags(table);
    return index;
}

const TextureRecord& GetDefaultTextureRecord() {
    static const TextureRecord record = [] {
        TextureRecord r;
        r.tileWidth = 1.0f;
        r.tileHeight = 1.0f;
        return r;
    }();
    return record;
}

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

MDPlane TranslatePlane(const MDPlane& p, const MDVector3& t) {
    return {p.a, p.b, p.c, p.d - (p.a * t.x + p.b * t.y + p.c * t.z)};
}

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

} // namespace planbase::buildup
