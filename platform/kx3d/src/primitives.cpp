// Face-group queries, the polyhedron's editable mesh and point transfer between part frames.
#include "engine.h"
#include "plan_roles.h"
#include "kx3d/kx3d.h"

#include <cstring>

using namespace kx;

namespace {
// Copies the face groups and polyhedron data of shapes into caller buffers, and moves points
// between the frames of two parts. Prim is the common gate for the group queries: it returns a
// pointer into the shape's mesh, or null when the shape, its mesh or the list index does not
// exist. The fill calls for groups take no buffer length, so the caller must provide room for the
// whole arrays. The point transfers share FrameChange, which goes from one part to the other by
// way of the world.
const Primitive* Prim(int32_t model, int32_t shape, int32_t list) {
    const Shape* s = GetShape(model, shape);
    if (!s || !s->mesh || list < 0 || list >= (int32_t)s->mesh->size())
        return nullptr;
    return &(*s->mesh)[list];
}

// Saturates instead of wrapping: 70000 becomes 65535, where a plain cast would give 4464.
uint16_t Clamp16(size_t n) {
    return (uint16_t)std::min<size_t>(n, 65535);
}
} // namespace

KXAPI int32_t Kxi_GetPrimitiveListNum(int32_t model, int32_t shape) {
    const Shape* s = GetShape(model, shape);
    if (!s)
        return KX_ERR;
    // A shape without a mesh has zero groups; KX_ERR is kept for a shape that does not exist.
    return s->mesh ? (int32_t)s->mesh->size() : 0;
}

KXAPI int32_t Kxi_GetPrimitiveType(int32_t model, int32_t shape, int32_t list, int32_t* type) {
    const Primitive* p = Prim(model, shape, list);
    if (!p)
        return KX_ERR;
    Put(type, p->type);
    return p->type;
}

KXAPI int32_t Kxi_GetPrimitiveArrange(int32_t model, int32_t shape, int32_t list,
                                      uint16_t* vertices, uint16_t* normals, uint16_t* uvs,
                                      uint16_t* colors) {
    const Primitive* p = Prim(model, shape, list);
    if (!p)
        return KX_ERR;
    Put(vertices, Clamp16(p->pos.size()));
    Put(normals, Clamp16(p->nrm.size()));
    // The array holds two floats per texture coordinate, so the count is in pairs.
    Put(uvs, Clamp16(p->uv.size() / 2));
    Put(colors, 0);
    return KX_OK;
}

// Vertex and normal buffers take three floats per vertex, the uv buffer two per pair. A null
// buffer skips that array.
KXAPI int32_t Kxi_GetPrimitiveDetail(int32_t model, int32_t shape, int32_t list, float* vertices,
                                     float* normals, float* uvs, float* colors, int32_t* r1,
                                     int32_t* r2, int32_t* r3) {
    const Shape* s = GetShape(model, shape);
    const Primitive* p = Prim(model, shape, list);
    if (!s || !p)
        return KX_ERR;
    // Vertices leave in the owning part's frame: the shape's offset is applied here.
    Mat4 m = ShapeMatrix(*s);
    for (size_t i = 0; i < p->pos.size(); ++i) {
        if (vertices) {
            Vec3 v = TransformPoint(p->pos[i], m);
            vertices[3 * i] = Out(v.x);
            vertices[3 * i + 1] = Out(v.y);
            vertices[3 * i + 2] = Out(v.z);
        }
        // A group may hold fewer normals than vertices; entries past the last normal are left
        // unwritten.
        if (normals && i < p->nrm.size()) {
            Vec3 n = TransformNormal(p->nrm[i], m);
            // Normals are directions, so they skip the unit conversion that Out applies to the
            // positions.
            normals[3 * i] = (float)n.x;
            normals[3 * i + 1] = (float)n.y;
            normals[3 * i + 2] = (float)n.z;
        }
    }
    if (uvs && !p->uv.empty())
        std::memcpy(uvs, p->uv.data(), p->uv.size() * sizeof(float));
    (void)colors; // face groups carry no vertex colours
    for (int32_t* r : {r1, r2, r3})
        Put(r, 0);
    return KX_OK;
}

KXAPI int32_t Kxi_GetPrimtivePolygonArrange(int32_t model, int32_t shape, int32_t list,
                                            uint16_t* length) {
    const Primitive* p = Prim(model, shape, list);
    if (!p)
        return KX_ERR;
    // Counts 16-bit words, not polygons. Each polygon starts with its corner count, followed by
    // the indices in groups of type 1, so two indexed triangles take 8 words.
    Put(length, Clamp16(p->polys.size()));
    return KX_OK;
}

KXAPI int32_t Kxi_GetPrimtivePolygon(int32_t model, int32_t shape, int32_t list, uint16_t* count,
                                     uint16_t* buffer) {
    const Primitive* p = Prim(model, shape, list);
    if (!p)
        return KX_ERR;
    // Copies the same clamped number of words that Kxi_GetPrimtivePolygonArrange reports, so a
    // buffer sized from that call is large enough.
    if (buffer)
        std::memcpy(buffer, p->polys.data(), Clamp16(p->polys.size()) * 2);
    Put(count, Clamp16(p->polyCount));
    return KX_OK;
}

KXAPI int32_t Kxi_GetPrimitiveName(int32_t model, int32_t shape, int32_t list, char* name) {
    const Primitive* p = Prim(model, shape, list);
    if (!p)
        return KX_ERR;
    PutText(name, p->name);
    return KX_OK;
}

// Totals the groups of the part and everything below it. A model held by two parts of the branch
// is counted once for each.
KXAPI int32_t Kxi_GetPartsPrimitiveNum(int32_t part) {
    if (!D().parts.Has(part))
        return KX_ERR;
    std::vector<int32_t> ids;
    CollectSubtree(part, ids);
    int32_t n = 0;
    for (int32_t id : ids)
        if (const Model* m = D().models.Get(D().parts.Get(id)->model))
            for (auto& s : m->shapes)
                n += s.mesh ? (int32_t)s.mesh->size() : 0;
    return n;
}

KXAPI int32_t Kxi_Poly2GetFaceNum(int32_t model, int32_t shape) {
    const Shape* s = GetShape(model, shape);
    // The triangle and vertex lists are served for shapes of kind 0 alone; other kinds are
    // refused.
    if (!s || s->kind != 0)
        return KX_ERR;
    return (int32_t)s->poly.tris.size();
}

KXAPI int32_t Kxi_Poly2GetFace(int32_t model, int32_t shape, int32_t face, uint16_t* indices,
                               int32_t* edgeBits) {
    const Shape* s = GetShape(model, shape);
    if (!s || s->kind != 0 || face < 0 || face >= (int32_t)s->poly.tris.size())
        return KX_ERR;
    auto& t = s->poly.tris[face];
    // Copies the triangle's whole index array, so the caller's buffer must hold all of it.
    if (indices)
        std::memcpy(indices, t.v, sizeof t.v);
    Put(edgeBits, t.edges);
    return KX_OK;
}

KXAPI int32_t Kxi_Poly2GetVertexComponentSize(int32_t model, int32_t shape, int32_t component) {
    const Shape* s = GetShape(model, shape);
    if (!s || s->kind != 0 || component != 1)
        return KX_ERR;
    return (int32_t)s->poly.verts.size();
}

// Copies vertices as stored, without the shape's offset or a unit conversion, and returns how many
// were written. A start past the end gives 0.
KXAPI int32_t Kxi_Poly2GetVertexComponentEx(int32_t model, int32_t shape, int32_t component,
                                            int32_t first, int32_t bytes, void* buffer, int32_t) {
    const Shape* s = GetShape(model, shape);
    if (!s || s->kind != 0 || component != 1 || !buffer || bytes < 0)
        return KX_ERR;
    // first counts from 1, as the callers pass it; a buffer holds whole vertices only.
    size_t start = first > 0 ? (size_t)first - 1 : 0;
    size_t n = (size_t)bytes / 12;
    float* out = static_cast<float*>(buffer);
    size_t done = 0;
    for (size_t i = start; i < s->poly.verts.size() && done < n; ++i, ++done) {
        out[3 * done] = (float)s->poly.verts[i].x;
        out[3 * done + 1] = (float)s->poly.verts[i].y;
        out[3 * done + 2] = (float)s->poly.verts[i].z;
    }
    return (int32_t)done;
}

static bool FrameChange(int32_t from, int32_t to, Mat4& m) {
    if (!D().parts.Has(from) || !D().parts.Has(to))
        return false;
    Mat4 inv;
    if (!Invert(WorldMatrix(to), inv))
        return false;
    // Rows multiply from the left, so the source's world matrix acts first and the target's
    // inverse second. A target matrix without an inverse makes the whole transfer fail.
    m = Multiply(WorldMatrix(from), inv);
    return true;
}

KXAPI int32_t Kxi_TransferPoints(KxVec3* points, int32_t count, int32_t fromPart, int32_t toPart,
                                 int32_t) {
    Mat4 m;
    if (!points || count < 0 || !FrameChange(fromPart, toPart, m))
        return KX_ERR;
    // Converts in place, so the original coordinates are lost.
    for (int32_t i = 0; i < count; ++i)
        OutV(TransformPoint(InV(&points[i]), m), &points[i]);
    return count;
}

// Either array may be null here. Directions are not normalised again, so a scale between the
// frames changes their length.
KXAPI int32_t Kxi_TransferPointsAndNormals(KxVec3* points, KxVec3* normals, int32_t count,
                                           int32_t fromPart, int32_t toPart, int32_t) {
    Mat4 m;
    if (count < 0 || !FrameChange(fromPart, toPart, m))
        return KX_ERR;
    for (int32_t i = 0; i < count; ++i) {
        if (points)
            OutV(TransformPoint(InV(&points[i]), m), &points[i]);
        if (normals) {
            // Directions take the linear part only, so eye + t * direction stays on the ray.
            Vec3 d = TransformVector(ToV(&normals[i]), m);
            OutPlain(d, &normals[i]);
        }
    }
    return count;
}

// A part without a readable block still returns KX_OK with a zero handle, so callers must test the
// handle. A nonzero one stays allocated until PlanReleaseSymbolBlock.
KXAPI int32_t Kxi_GetSymbolBlockHandleEx2(int32_t part, intptr_t* handle) {
    return OpenSymbolBlock(part, handle);
}
