// Ray casts against the scene. Each shape's face groups get a bounding-volume hierarchy in the
// shape's unit space, kept as long as the tessellation it was built from; a ray is carried into
// each shape's frame, so moving a part costs nothing until the next cast.
#include "views.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace kx {
namespace {

struct Tri {
    Vec3 a, b, c;
    int32_t group, poly;
};

struct Node {
    Box box;
    int32_t left = -1, right = -1; // children, or -1 for a leaf
    int32_t first = 0, count = 0;  // triangles of a leaf
};

struct Bvh {
    std::vector<Tri> tris;
    std::vector<Node> nodes;
};

Vec3 Centroid(const Tri& t) {
    return (t.a + t.b + t.c) * (1.0 / 3);
}

int32_t Build(Bvh& h, int32_t first, int32_t count) {
    Node n;
    for (int32_t i = first; i < first + count; ++i) {
        n.box.Add(h.tris[i].a);
        n.box.Add(h.tris[i].b);
        n.box.Add(h.tris[i].c);
    }
    int32_t id = (int32_t)h.nodes.size();
    h.nodes.push_back(n);
    if (count <= 4) {
        h.nodes[id].first = first;
        h.nodes[id].count = count;
        return id;
    }
    Box cb;
    for (int32_t i = first; i < first + count; ++i)
        cb.Add(Centroid(h.tris[i]));
    Vec3 ext = cb.hi - cb.lo;
    int axis = ext.x >= ext.y && ext.x >= ext.z ? 0 : ext.y >= ext.z ? 1 : 2;
    auto mid = h.tris.begin() + first + count / 2;
    std::nth_element(h.tris.begin() + first, mid, h.tris.begin() + first + count,
                     [axis](const Tri& a, const Tri& b) {
                         return Axis(Centroid(a), axis) < Axis(Centroid(b), axis);
                     });
    int32_t l = Build(h, first, count / 2);
    int32_t r = Build(h, first + count / 2, count - count / 2);
    h.nodes[id].left = l;
    h.nodes[id].right = r;
    return id;
}

// Triangles of one face group: fans over each polygon of either layout.
void AddGroup(Bvh& h, const Primitive& p, int32_t group) {
    auto vert = [&](size_t i) { return i < p.pos.size() ? p.pos[i] : Vec3{}; };
    size_t at = 0, next = 0;
    for (int32_t poly = 0; poly < p.polyCount && at < p.polys.size(); ++poly) {
        size_t n = p.polys[at++];
        std::vector<size_t> idx;
        if (p.type == 1) {
            for (size_t k = 0; k < n && at < p.polys.size(); ++k)
                idx.push_back(p.polys[at++]);
        } else {
            for (size_t k = 0; k < n; ++k)
                idx.push_back(next++);
        }
        for (size_t k = 1; k + 1 < idx.size(); ++k)
            h.tris.push_back({vert(idx[0]), vert(idx[k]), vert(idx[k + 1]), group, poly});
    }
}

// Offset matrices by object, checked against the offset itself, so trigonometry runs only for
// what moved since the last cast.
const Mat4& OffsetMatrix(const void* key, const Vec3& pos, const Vec3& rot, const Vec3& size) {
    struct Memo {
        Vec3 pos, rot, size;
        Mat4 m;
    };
    static std::map<const void*, Memo> memo;
    auto [it, fresh] = memo.try_emplace(key);
    Memo& e = it->second;
    if (fresh || !(e.pos == pos) || !(e.rot == rot) || !(e.size == size)) {
        if (memo.size() > 1 << 20)
            memo.clear(), it = memo.try_emplace(key).first;
        it->second = {pos, rot, size, FromOffset(pos, rot, size)};
    }
    return it->second.m;
}

struct CacheEntry {
    std::weak_ptr<const Mesh> mesh;
    std::shared_ptr<Bvh> bvh;
};

std::shared_ptr<Bvh> BvhOf(const std::shared_ptr<const Mesh>& mesh) {
    static std::map<const Mesh*, CacheEntry> cache;
    auto it = cache.find(mesh.get());
    if (it != cache.end() && !it->second.mesh.expired())
        return it->second.bvh;
    if (cache.size() > 4096) // drop the tessellations that are gone
        for (auto i = cache.begin(); i != cache.end();)
            i = i->second.mesh.expired() ? cache.erase(i) : std::next(i);
    auto h = std::make_shared<Bvh>();
    for (size_t g = 0; g < mesh->size(); ++g)
        AddGroup(*h, (*mesh)[g], (int32_t)g);
    if (!h->tris.empty())
        Build(*h, 0, (int32_t)h->tris.size());
    cache[mesh.get()] = {mesh, h};
    return h;
}

bool RayBox(const Box& b, const Vec3& o, const Vec3& inv, double tmax) {
    double t0 = 0, t1 = tmax;
    for (int a = 0; a < 3; ++a) {
        double lo = (Axis(b.lo, a) - Axis(o, a)) * Axis(inv, a);
        double hi = (Axis(b.hi, a) - Axis(o, a)) * Axis(inv, a);
        if (lo > hi)
            std::swap(lo, hi);
        t0 = std::max(t0, lo);
        t1 = std::min(t1, hi);
        if (t0 > t1 * (1 + 1e-12) + 1e-12)
            return false;
    }
    return true;
}

// Both sides count: pick rays start anywhere, inside rooms as well as outside.
bool RayTri(const Tri& t, const Vec3& o, const Vec3& d, double& dist) {
    Vec3 e1 = t.b - t.a, e2 = t.c - t.a;
    Vec3 p = Cross(d, e2);
    double det = Dot(e1, p);
    if (std::abs(det) < 1e-18)
        return false;
    double inv = 1 / det;
    Vec3 s = o - t.a;
    double u = Dot(s, p) * inv;
    if (u < -1e-9 || u > 1 + 1e-9)
        return false;
    Vec3 q = Cross(s, e1);
    double v = Dot(d, q) * inv;
    if (v < -1e-9 || u + v > 1 + 1e-9)
        return false;
    dist = Dot(e2, q) * inv;
    return dist > 1e-9;
}

Vec3 SafeInverse(const Vec3& d) {
    auto f = [](double v) { return std::abs(v) < 1e-300 ? 1e300 : 1 / v; };
    return {f(d.x), f(d.y), f(d.z)};
}

struct Caster {
    Vec3 origin, dir; // world, dir of unit length
    Vec3 invDir;
    RaySkip skip;
    std::vector<RayHit>* all = nullptr; // every hit, or only the nearest below maxDist
    RayHit best;
    double maxDist = 1e300;
    bool found = false;

    void Shape(int32_t part, int32_t child, int32_t model, int32_t index, const kx::Shape& s,
               const Mat4& partWorld) {
        if (!s.mesh || (skip.model == model && skip.shape == index))
            return;
        auto bvh = BvhOf(s.mesh);
        if (bvh->nodes.empty())
            return;
        Mat4 m = Multiply(OffsetMatrix(&s, s.pos, s.rot, s.size), partWorld), inv;
        // Most shapes lie off the ray: test their world box before carrying the ray over.
        const Box& root = bvh->nodes[0].box;
        Box world;
        for (int i = 0; i < 8; ++i)
            world.Add(TransformPoint({(i & 1) ? root.hi.x : root.lo.x,
                                      (i & 2) ? root.hi.y : root.lo.y,
                                      (i & 4) ? root.hi.z : root.lo.z},
                                     m));
        if (!RayBox(world, origin, invDir, all ? 1e300 : maxDist) || !Invert(m, inv))
            return;
        // The ray's parameter is the same in both frames, as the map is affine.
        Vec3 o = TransformPoint(origin, inv), d = TransformVector(dir, inv);
        Vec3 id = SafeInverse(d);
        double limit = all ? 1e300 : maxDist;
        int32_t stack[128];
        int sp = 0;
        stack[sp++] = 0;
        while (sp > 0) {
            const Node& n = bvh->nodes[stack[--sp]];
            if (!RayBox(n.box, o, id, limit))
                continue;
            if (n.left >= 0) {
                if (sp + 2 <= 128) {
                    stack[sp++] = n.left;
                    stack[sp++] = n.right;
                }
                continue;
            }
            for (int32_t i = n.first; i < n.first + n.count; ++i) {
                const Tri& t = bvh->tris[i];
                double dist;
                if (!RayTri(t, o, d, dist) || dist >= limit)
                    continue;
                RayHit h{part, model, index, t.group, t.poly, child, dist, {}};
                h.normal = Normalized(TransformNormal(Cross(t.b - t.a, t.c - t.a), m));
                if (all) {
                    all->push_back(h);
                } else {
                    best = h;
                    limit = maxDist = dist;
                    found = true;
                }
            }
        }
    }

    void Walk(int32_t part, int32_t child, const Mat4& world) {
        const Part* p = D().parts.Get(part);
        if (!p || p->disp == 0 || p->hidden || part == skip.part)
            return;
        if (const Model* m = D().models.Get(p->model))
            for (size_t i = 0; i < m->shapes.size(); ++i)
                Shape(part, child, p->model, (int32_t)i, m->shapes[i], world);
        for (int32_t c : p->children)
            if (const Part* cp = D().parts.Get(c))
                Walk(c, child < 0 ? c : child,
                     Multiply(OffsetMatrix(cp, cp->pos, cp->rot, cp->size), world));
    }
};

} // namespace

void CastRay(int32_t level, const Vec3& origin, const Vec3& dir, const RaySkip& skip,
             std::vector<RayHit>& hits) {
    Vec3 d = Normalized(dir);
    if (Length(d) == 0)
        return;
    Caster c;
    c.origin = origin;
    c.dir = d;
    c.invDir = SafeInverse(d);
    c.skip = skip;
    c.all = &hits;
    c.Walk(level, -1, level > 0 ? WorldMatrix(level) : Mat4{});
    for (auto& h : hits)
        if (h.child < 0)
            h.child = h.part;
}

bool NearestHit(int32_t level, const Vec3& origin, const Vec3& dir, const RaySkip& skip,
                RayHit& hit, double maxDist) {
    Vec3 d = Normalized(dir);
    if (Length(d) == 0)
        return false;
    Caster c;
    c.origin = origin;
    c.dir = d;
    c.invDir = SafeInverse(d);
    c.skip = skip;
    c.maxDist = maxDist;
    c.Walk(level, -1, level > 0 ? WorldMatrix(level) : Mat4{});
    if (!c.found)
        return false;
    hit = c.best;
    if (hit.child < 0)
        hit.child = hit.part;
    return true;
}

} // namespace kx
