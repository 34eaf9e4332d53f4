// The face accumulator that every builder fills and emits as one shape of the polygon database,
// the default texture record, and the small plan and plane operations the builders share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "planbase/analysis/floor_analysis.h"
#include "planbase/buildup/vector3.h"
#include "planbase/elements.h"
#include "planbase/mdi.h"

namespace planbase::buildup {

struct MDFaceGroup {
    MdiObjectHandle owner = 0;
    std::int32_t nameKey = 0;
    std::int32_t slot = 0;
    std::int32_t material = -1;
    std::int32_t textureKey = -1;
    MDPlacement placement;
    std::vector<MDVector3> vertices;
    std::vector<MDVector3> normals;
    std::vector<MDPoint2> texCoords;
    std::vector<std::uint8_t> edgeFlags; // one per polygon
    std::vector<std::int32_t> counts;    // one per polygon

    std::size_t PolygonCount() const { return counts.size(); }
    // Appends one polygon with its flag byte.
    void AddPolygon(const std::vector<MDVector3>& points, std::uint8_t flags = 0);
    // Appends polygons given as a run of points with their counts and flags.
    void AddPolygons(const std::vector<MDVector3>& points, const std::vector<std::int32_t>& counts,
                     const std::vector<std::uint8_t>& flags);
    // True when every vertex has a texture coordinate.
    bool HasTexCoords() const { return !vertices.empty() && texCoords.size() == vertices.size(); }
    // Recomputes the shared-edge flags of all polygons.
    void ComputeEdgeFlags();
};

// Sends the group as one shape: texture mapping by per-vertex coordinates when textured, vertex
// normals when every vertex has one, flags as eight-byte blocks. mapOrigin is the first mapping
// vector. The shape's index, or a negative result of the polygon database.
std::int32_t EmitFaceGroup(std::int32_t partId, const MDFaceGroup& group, const std::string& name,
                           bool textured, bool extended, const MDVector3& mapOrigin = {});

// All zero but a repeat of 1 by 1, so that coordinates stay in plan units.
const TextureRecord& GetDefaultTextureRecord();

void Normalize2D(MDPoint2* v);
double VectorAngle2D(double x, double y);
double PointDistance2D(const MDPoint2& p, const MDPoint2& q);
inline MDVector3 LiftPoint(const MDPoint2& p, double z) {
    return {p.x, p.y, z};
}
inline MDPoint2 PointAlong(const MDPoint2& d, double t, const MDPoint2& p) {
    return {p.x + d.x * t, p.y + d.y * t};
}
inline double PlaneZ(const MDPlane& p, double x, double y) {
    return -(p.a * x + p.b * y + p.d) / p.c;
}
inline double PlaneValue(const MDPlane& p, const MDVector3& q, double w) {
    return p.a * q.x + p.b * q.y + p.c * q.z + p.d * w;
}
MDPlane TranslatePlane(const MDPlane& p, const MDVector3& t);
inline MDPlane NegatePlane(const MDPlane& p) {
    return {-p.a, -p.b, -p.c, -p.d};
}
inline bool IsNearValue(double a, double b, double tol) {
    return std::abs(a - b) <= tol;
}
inline bool IsInOpenRange(double x, double lo, double hi) {
    return lo < x && x < hi;
}
inline bool IsInRangeInt(std::int32_t x, std::int32_t lo, std::int32_t hi) {
    return lo <= x && x <= hi;
}
inline bool IsInRangeInt2(std::int32_t x, std::int32_t lo, std::int32_t hi) {
    return IsInRangeInt(x, lo, hi);
}
// False for the plain wall surfaces 0 to 3 and the foundation 9.
inline bool IsTrimSurfaceKind(std::int32_t k) {
    return !(IsInRangeInt(k, 0, 3) || k == 9);
}

// The first outline of a list, or null for an empty list.
inline const std::vector<MDPoint2>* FirstOutlineOf(const std::vector<std::vector<MDPoint2>>& l) {
    return l.empty() ? nullptr : &l.front();
}

// The object behind a handle; kind -1 accepts any kind.
MDObject* FindObjectOfKind(MdiObjectHandle object, int kind);
// Records of the floor analysis by index; null outside its tables.
const MDLinkPoint* GetLinkPoint(const MDFloorAnalysis& analysis, int index);
const MDFloorRegion* GetFloorRegion(const MDFloorAnalysis& analysis, int index);
// The analysed floor's level and its level plus height; either output may be null.
void GetLevels(const MDFloorAnalysis& analysis, double* level, double* top);
// The smaller of the edge's two bottoms and the larger of its two tops.
inline double LowestBottom(const MDWallEdge& e) {
    return std::min(e.bottomFirst, e.bottomSecond);
}
inline double HighestTop(const MDWallEdge& e) {
    return std::max(e.topFirst, e.topSecond);
}
// Separation 1 and differs unless both regions exist and share their owner; then separation 0,
// and differs when their floor levels lie 1 or more apart.
void CompareFloorRegions(const MDFloorRegion* a, const MDFloorRegion* b, double* separation,
                         bool* differs);
// The base address of this library as loaded, by which the plug-in loader finds its folder.
void* GetModuleInstance();

// The material of a slot of an object and, when it names one, the root's texture; textured is
// set only when the texture was found.
struct MDSlotMaterial {
    MaterialRecord material;
    TextureRecord texture;
    bool found = false;
    bool textured = false;
};
MDSlotMaterial ReadSlotMaterial(MdiObjectHandle object, std::int32_t slot);

} // namespace planbase::buildup
