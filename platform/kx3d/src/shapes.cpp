// Shapes of a model and their kind parameters.
#include "engine.h"
#include "kx3d/kx3d.h"
#include "tessellate.h"

#include <libdeflate.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

using namespace kx;

namespace {

// Splits every polygon in four until its edges, measured under the shape matrix, fit len.
void Subdivide(Primitive& p, const Mat4& m, double len) {
    // A pass halves the edges of what it splits, so eight passes reach 1/256 of the first length.
    // Edges of 1000 with len 300 go to 500, then 250, and the third pass finds nothing to split.
    for (int pass = 0; pass < 8; ++pass) {
        // Copied to carry over what is not rebuilt here, such as name and type.
        Primitive out = p;
        out.pos.clear();
        out.nrm.clear();
        out.polys.clear();
        out.polyCount = 0;
        bool split = false;
        size_t s = 0;
        // Polygons hold no indices: polys lists vertex counts, and s is the running offset of the
        // current polygon's vertices in pos and nrm. Both arrays must therefore run in step.
        for (uint16_t n : p.polys) {
            std::vector<Vec3> v(p.pos.begin() + s, p.pos.begin() + s + n);
            std::vector<Vec3> nn(p.nrm.begin() + s, p.nrm.begin() + s + n);
            s += n;
            double longest = 0;
            // The mesh is in the shape's own space, so lengths are taken after the shape matrix.
            // The stored points remain untransformed.
            for (size_t i = 0; i < v.size(); ++i)
                longest = std::max(
                    longest, Length(TransformPoint(v[(i + 1) % n], m) - TransformPoint(v[i], m)));
            // The one place that adds a polygon to out, which keeps polys, polyCount and the two
            // vertex arrays in agreement.
            auto emit = [&](std::vector<Vec3> q, std::vector<Vec3> qn) {
                out.pos.insert(out.pos.end(), q.begin(), q.end());
                out.nrm.insert(out.nrm.end(), qn.begin(), qn.end());
                out.polys.push_back((uint16_t)q.size());
                ++out.polyCount;
            };
            // Polygons with more than four corners pass through unsplit, however long their edges
            // are.
            if (longest <= len || (n != 3 && n != 4)) {
                emit(v, nn);
                continue;
            }
            split = true;
            auto mid = [](const Vec3& a, const Vec3& b) { return (a + b) * 0.5; };
            // The sum of two unit normals is shorter than one unless they agree, hence the
            // normalizing.
            auto nmid = [](const Vec3& a, const Vec3& b) { return Normalized(a + b); };
            if (n == 3) {
                Vec3 a = mid(v[0], v[1]), b = mid(v[1], v[2]), c = mid(v[2], v[0]);
                Vec3 na = nmid(nn[0], nn[1]), nb = nmid(nn[1], nn[2]), nc = nmid(nn[2], nn[0]);
                // Three corner triangles and the middle one, listed in the winding of the original
                // so that the faces keep their side.
                emit({v[0], a, c}, {nn[0], na, nc});
                emit({a, v[1], b}, {na, nn[1], nb});
                emit({c, b, v[2]}, {nc, nb, nn[2]});
                emit({a, b, c}, {na, nb, nc});
            } else {
                // Edge midpoints a to d; e, halfway between a and c, is the average of the four
                // corners.
                Vec3 a = mid(v[0], v[1]), b = mid(v[1], v[2]), c = mid(v[2], v[3]),
                     d = mid(v[3], v[0]), e = mid(a, c);
                Vec3 na = nmid(nn[0], nn[1]), nb = nmid(nn[1], nn[2]), nc = nmid(nn[2], nn[3]),
                     nd = nmid(nn[3], nn[0]), ne = nmid(na, nc);
                emit({v[0], a, e, d}, {nn[0], na, ne, nd});
                emit({a, v[1], b, e}, {na, nn[1], nb, ne});
                emit({e, b, v[2], c}, {ne, nb, nn[2], nc});
                emit({d, e, c, v[3]}, {nd, ne, nc, nn[3]});
            }
        }
        p = std::move(out);
        // The vertex test comes after a pass, and a pass can multiply the vertices by four, so a
        // group may leave here well above 30000. The length is then not guaranteed to be met;
        // SplitGroup takes care of the size.
        if (!split || p.pos.size() > 30000)
            break;
    }
}

// Stays below 32767, so the count fits a signed 16-bit number as well.
constexpr size_t kGroupVertices = 32000;

// Appends p to out in pieces of at most kGroupVertices vertices, cut between polygons.
void SplitGroup(Primitive& p, Mesh& out) {
    // Groups that are small enough, or not of type 0, are moved out whole, which leaves p empty.
    if (p.pos.size() <= kGroupVertices || p.type != 0) {
        out.push_back(std::move(p));
        return;
    }
    size_t start = 0;
    Primitive piece;
    // Closes the current piece and starts a blank one. An empty piece is not emitted, so calling
    // it before the first polygon or at the end does no harm.
    auto flush = [&] {
        if (piece.polyCount == 0)
            return;
        piece.name = p.name;
        piece.type = 0;
        out.push_back(std::move(piece));
        piece = Primitive{};
    };
    for (uint16_t n : p.polys) {
        // Tested before the polygon is added: with 31998 vertices held, a quad would make 32002,
        // so the piece is closed and the quad opens the next one.
        if (piece.pos.size() + n > kGroupVertices)
            flush();
        if (piece.pos.empty()) { // a piece takes at most what is left, up to the cut
            const size_t room = std::min(kGroupVertices, p.pos.size() - start);
            piece.pos.reserve(room);
            piece.nrm.reserve(room);
            if (p.uv.size() >= 2 * p.pos.size())
                piece.uv.reserve(2 * room);
        }
        piece.pos.insert(piece.pos.end(), p.pos.begin() + start, p.pos.begin() + start + n);
        piece.nrm.insert(piece.nrm.end(), p.nrm.begin() + start, p.nrm.begin() + start + n);
        // Texture coordinates are two floats per vertex, hence the doubled offsets. They are
        // copied only where the list covers this polygon, so a group without them yields pieces
        // without them.
        if (p.uv.size() >= 2 * (start + n))
            piece.uv.insert(piece.uv.end(), p.uv.begin() + 2 * start,
                            p.uv.begin() + 2 * (start + n));
        piece.polys.push_back(n);
        ++piece.polyCount;
        start += n;
    }
    // Emits the remainder, which did not reach the limit.
    flush();
}

// Gives the setters their "null keeps the current value" rule for float parameters.
float GetF(const float* p, float fallback) {
    return p ? *p : fallback;
}

// Reads x, y pairs, so pts must hold 2 * count floats. Counts above 32000 are cut; ReadFlags cuts
// at the same number, so points and flags keep equal lengths.
std::vector<Point2> ReadPoints(int32_t count, const float* pts) {
    std::vector<Point2> r;
    if (count <= 0 || !pts)
        return r;
    count = std::min(count, 32000);
    for (int32_t i = 0; i < count; ++i)
        r.push_back({(float)In(pts[2 * i]), (float)In(pts[2 * i + 1])});
    return r;
}

// Null flags give zeros rather than an empty list, so that there is one flag for each point.
std::vector<int32_t> ReadFlags(int32_t count, const int32_t* flags) {
    std::vector<int32_t> r;
    if (count <= 0)
        return r;
    count = std::min(count, 32000);
    for (int32_t i = 0; i < count; ++i)
        r.push_back(flags ? flags[i] : 0);
    return r;
}

// count is the room in the caller's arrays, and writing stops at the shorter of it and the list:
// room for 10 with 4 points fills 4 entries. Either array may be null, and a point without a flag
// reports 0.
void WritePoints(const std::vector<Point2>& v, const std::vector<int32_t>& f, int32_t count,
                 float* pts, int32_t* flags) {
    for (int32_t i = 0; i < count && i < (int32_t)v.size(); ++i) {
        if (pts) {
            pts[2 * i] = Out(v[i].x);
            pts[2 * i + 1] = Out(v[i].y);
        }
        if (flags)
            flags[i] = i < (int32_t)f.size() ? f[i] : 0;
    }
}

// A parameter write: find the shape of the kind, change, re-form.
template <class F> int32_t Edit(int32_t model, int32_t shape, int kind, F f) {
    // Checked on the read-only shape first, so a refused call never asks for a writable one. A
    // negative kind accepts every shape.
    const Shape* c = GetShape(model, shape);
    if (!c || (kind >= 0 && c->kind != kind))
        return KX_ERR;
    Shape* s = MutShape(model, shape);
    f(*s);
    // The mesh is derived from the parameters, so it has to be formed again after f has made its
    // changes.
    Rebuild(*s);
    return KX_OK;
}

// The read side of Edit's check: null for a missing shape or one of another kind, so a getter
// cannot report parameters that do not belong to the shape.
const Shape* Kind(int32_t model, int32_t shape, int kind) {
    const Shape* s = GetShape(model, shape);
    return s && (kind < 0 || s->kind == kind) ? s : nullptr;
}

// Tessellations of the same face groups, to the byte, held once: a model of many equal small
// shapes (boxes of one kind, in their unit space) then costs one tessellation, one upload and one
// picking tree for all of them. Large tessellations are seldom alike and cost a long compare, so
// they stay as they are. Entries whose tessellation is gone are dropped as the table grows.
class MeshShare {
public:
    // Returns either the mesh given or an equal one already held, so the caller must go on with
    // the result. Null, empty and large meshes come back as they are, without entering the table.
    std::shared_ptr<const Mesh> Share(std::shared_ptr<const Mesh> mesh) {
        if (!mesh || mesh->empty() || Vertices(*mesh) > kMostVertices)
            return mesh;
        // Hashed before the lock is taken, so other threads wait only for the table work.
        const uint64_t hash = Hash(*mesh);
        std::lock_guard lock(mutex_);
        // Rebuilding at the same size drops the dead entries. The next sweep waits until the table
        // has doubled: with 3000 alive after a sweep at 4096, it comes at 6000.
        if (used_ >= sweepAt_) {
            Rehash(slots_.size());
            sweepAt_ = std::max<size_t>(4096, 2 * used_);
        }
        // Keeps the table at most half full, so a probe reaches a free slot and ends. It also
        // makes the first 64 slots, which the mask below needs; the 33rd entry raises them to 128.
        if (2 * (used_ + 1) > slots_.size())
            Rehash(std::max<size_t>(64, 2 * slots_.size()));
        const size_t mask = slots_.size() - 1;
        // The size is a power of two, so the mask replaces a modulo. Rehash must derive the start
        // from the same hash bits, or entries would not be found again.
        size_t i = size_t(hash >> 20) & mask;
        // Linear probing up to the first free slot. Dead entries still count as taken, so the
        // chains running through them stay unbroken.
        for (; slots_[i].taken; i = (i + 1) & mask) {
            if (slots_[i].hash != hash)
                continue;
            // Taking a strong reference keeps the held mesh alive during the comparison and for
            // the caller.
            if (auto held = slots_[i].mesh.lock()) {
                // An equal hash does not prove equal content; on a mismatch the probe goes on to
                // the next slot.
                if (Same(*held, *mesh))
                    return held;
            } else {
                slots_[i].mesh = mesh; // an equal one that is gone: this one takes its place
                return mesh;
            }
        }
        slots_[i] = {hash, mesh, true};
        ++used_;
        return mesh;
    }

private:
    static constexpr size_t kMostVertices = 4096;
    struct Entry {
        uint64_t hash = 0;
        // Weak, so the table does not keep a mesh alive after its last shape has let go of it.
        std::weak_ptr<const Mesh> mesh;
        bool taken = false;
    };

    static size_t Vertices(const Mesh& m) {
        size_t n = 0;
        for (const Primitive& p : m)
            n += p.pos.size();
        return n;
    }
    // The length goes in first, so where one run of bytes ends and the next begins affects the
    // hash.
    static uint64_t Mix(uint64_t h, const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        h = (h ^ n) * 0x9E3779B97F4A7C15ull;
        for (; n >= 8; n -= 8, b += 8) {
            uint64_t w;
            // Copied rather than read through a cast pointer, since the data need not be aligned
            // for 8 bytes.
            std::memcpy(&w, b, 8);
            h = (h ^ w) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 29;
        }
        for (; n > 0; --n, ++b)
            h = (h ^ *b) * 0x100000001B3ull;
        return h;
    }
    // An array's bytes through the library's CRC (carry-less multiplication, many bytes a
    // cycle): equal arrays hash alike, and the table compares the bytes of those that do.
    template <class T> static uint64_t MixAll(uint64_t h, const std::vector<T>& v) {
        // Elements are hashed and compared as raw bytes, which makes sense only for types without
        // pointers to owned data or other copy logic.
        static_assert(std::is_trivially_copyable_v<T>);
        const size_t n = v.size() * sizeof(T);
        // Seeded with the running hash, so the order of the arrays counts. The next line puts the
        // byte count into the upper half, beside the 32-bit checksum.
        const uint32_t crc = libdeflate_crc32(uint32_t(h), v.data(), n);
        h = (h ^ crc ^ (uint64_t(n) << 32)) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 29);
    }
    // Compares bits, not numbers: 0.0 and -0.0 differ here, though == would call them equal. The
    // empty test keeps null data pointers away from memcmp.
    template <class T> static bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
    }
    // Covers the fields that Same compares. It must not take in anything Same ignores, or equal
    // meshes would get different hashes and not be found.
    static uint64_t Hash(const Mesh& m) {
        uint64_t h = m.size();
        for (const Primitive& p : m) {
            h = Mix(h, p.name.data(), p.name.size());
            const int32_t counts[2] = {p.type, p.polyCount};
            h = Mix(h, counts, sizeof counts);
            h = MixAll(MixAll(MixAll(MixAll(h, p.pos), p.nrm), p.uv), p.polys);
        }
        return h ^ (h >> 31);
    }
    // Byte for byte, so that a shared tessellation saves and draws as each of its own did.
    static bool Same(const Mesh& a, const Mesh& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            const Primitive &p = a[i], &q = b[i];
            // A field added to Primitive has to be compared here too. Otherwise meshes that differ
            // only in that field would be merged.
            if (p.name != q.name || p.type != q.type || p.polyCount != q.polyCount ||
                !SameBytes(p.pos, q.pos) || !SameBytes(p.nrm, q.nrm) || !SameBytes(p.uv, q.uv) ||
                !SameBytes(p.polys, q.polys))
                return false;
        }
        return true;
    }
    // Into `size` slots (a power of two), keeping only the entries whose tessellation lives.
    void Rehash(size_t size) {
        // The old slots are moved out and the living entries placed anew, since their position
        // depends on the table size. The stored hash saves reading the meshes again, and used_ is
        // recounted on the way.
        std::vector<Entry> old = std::move(slots_);
        slots_.assign(size, Entry{});
        used_ = 0;
        for (Entry& e : old) {
            if (!e.taken || e.mesh.expired())
                continue;
            size_t i = size_t(e.hash >> 20) & (size - 1);
            while (slots_[i].taken)
                i = (i + 1) & (size - 1);
            slots_[i] = std::move(e);
            ++used_;
        }
    }

    std::mutex mutex_;
    std::vector<Entry> slots_;
    size_t used_ = 0, sweepAt_ = 4096;
};

// Created on first use; the language makes that initialization safe across threads.
MeshShare& Shares() {
    static MeshShare shares;
    return shares;
}

} // namespace

namespace kx {

// The mesh returned may belong to other shapes as well, which is why it is const: a change has to
// go into a new mesh.
std::shared_ptr<const Mesh> SharedMesh(std::shared_ptr<const Mesh> mesh) {
    return Shares().Share(std::move(mesh));
}

// Forms the mesh anew from the shape's parameters. The order matters: subdividing makes new
// vertices, so coordinates are assigned after it, and splitting comes last so that the pieces
// carry their share of them.
void Rebuild(Shape& s) {
    auto mesh = std::make_shared<Mesh>(Tessellate(s));
    // A length of 0 or less means no subdivision.
    if (s.divideLen > 0) {
        Mat4 m = ShapeMatrix(s);
        for (auto& p : *mesh)
            Subdivide(p, m, s.divideLen);
    }
    for (auto& p : *mesh)
        DefaultUV(p);
    // Callers count a group's vertices in 16 bits: large groups go out in pieces.
    auto split = std::make_shared<Mesh>();
    for (auto& p : *mesh)
        SplitGroup(p, *split);
    mesh = split;
    // A new object replaces the pointer, so whoever still holds the previous mesh keeps it
    // unchanged.
    s.mesh = mesh;
    // There is one texture entry per group. Existing entries keep their index, added groups start
    // at -1, and surplus ones are cut; this has to be done before ApplyTextures runs on the new
    // mesh.
    s.primTextures.resize(mesh->size(), -1);
    ApplyTextures(s);
}

} // namespace kx

// Appends a shape of kind 0 to 11 with default parameters and returns its index in the model.
KXAPI int32_t Kxi_CreateShape(int32_t model, int32_t kind) {
    if (!D().models.Has(model) || kind < 0 || kind > 11)
        return KX_ERR;
    Shape s;
    s.kind = kind;
    if (kind == 0)
        s.poly = DefaultPolyMesh();
    // The kinds built from point lists get a starting outline, here a rectangle 500 wide and 1000
    // high, so the first Rebuild has something to form.
    if (kind == 6)
        s.par.Edit().sectionPts = {{0, 0}, {500, 0}, {500, 1000}, {0, 1000}};
    if (kind == 7)
        s.par.Edit().sectionPts = {{-500, -500}, {500, -500}, {500, 500}, {-500, 500}};
    if (kind == 8) {
        s.par.Edit().sectionPts = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
        s.par.Edit().routePts = {{0, 0, 0}, {1000, 0, 0}};
    }
    // One flag per point, as the setters keep it too.
    if (kind == 6 || kind == 7 || kind == 8)
        s.par.Edit().sectionFlags.assign(s.par.Edit().sectionPts.size(), 0);
    if (kind == 8)
        s.par.Edit().routeFlags.assign(s.par.Edit().routePts.size(), 0);
    s.color = S().currentColor;
    // Formed before it is added, so the model receives a shape that already has its mesh.
    Rebuild(s);
    Model* m = D().models.Mut(model);
    m->shapes.push_back(std::move(s));
    return (int32_t)m->shapes.size() - 1;
}

// Shapes are addressed by position, so those behind the deleted one move down: deleting 1 of four
// turns 2 and 3 into 1 and 2. Returns the number left, not KX_OK.
KXAPI int32_t Kxi_DeleteShape(int32_t model, int32_t shape) {
    if (!GetShape(model, shape))
        return KX_ERR;
    Model* m = D().models.Mut(model);
    m->shapes.erase(m->shapes.begin() + shape);
    return (int32_t)m->shapes.size();
}

KXAPI int32_t Kxi_MoveShape(int32_t model, int32_t shape, int32_t toModel) {
    const Shape* s = GetShape(model, shape);
    if (!s || !D().models.Has(toModel))
        return KX_ERR;
    // Copied before the erase, because s points into the vector that is about to change.
    Shape copy = *s;
    // Within one model nothing moves: the shape keeps its index and is not sent to the end.
    if (model == toModel)
        return shape;
    Model* m = D().models.Mut(model);
    m->shapes.erase(m->shapes.begin() + shape);
    Model* t = D().models.Mut(toModel);
    t->shapes.push_back(std::move(copy));
    // The index in the target model; in the source model the later shapes have moved down by one.
    return (int32_t)t->shapes.size() - 1;
}

KXAPI int32_t Kxi_GetShapeNum(int32_t model) {
    const Model* m = D().models.Get(model);
    return m ? (int32_t)m->shapes.size() : KX_ERR;
}

KXAPI int32_t Kxi_GetShapeType(int32_t model, int32_t shape) {
    const Shape* s = GetShape(model, shape);
    return s ? s->kind : KX_ERR;
}

KXAPI int32_t Kxi_GetShapeName(int32_t model, int32_t shape, char* name) {
    const Shape* s = GetShape(model, shape);
    if (!s)
        return KX_ERR;
    PutText(name, s->name);
    return KX_OK;
}

// Changes the name without Rebuild, so the mesh stays as it is. The option, attribute and light
// setters below work the same way.
KXAPI int32_t Kxi_SetShapeName(int32_t model, int32_t shape, const char* name) {
    if (!GetShape(model, shape))
        return KX_ERR;
    MutShape(model, shape)->name = InText(name);
    return KX_OK;
}

KXAPI int32_t Kxi_GetShapeOffset(int32_t model, int32_t shape, KxVec3* position, KxVec3* rotation,
                                 KxVec3* size) {
    const Shape* s = GetShape(model, shape);
    if (!s)
        return KX_ERR;
    OutV(s->pos, position);
    // The rotation goes out plain, while position and size pass through OutV. Kxi_SetShapeOffset
    // reads with the matching pair, ToV and InV, so values survive a round trip.
    OutPlain(s->rot, rotation);
    OutV(s->size, size);
    return KX_OK;
}

KXAPI int32_t Kxi_SetShapeOffset(int32_t model, int32_t shape, const KxVec3* position,
                                 const KxVec3* rotation, const KxVec3* size) {
    // Tested before Edit, so a bad value in one vector leaves the other two unapplied as well.
    if (!Finite({position, rotation, size}))
        return KX_ERR;
    // The mesh is re-formed even though only the placement changes, because Subdivide measures
    // edges under the shape matrix: a larger size can call for more polygons.
    return Edit(model, shape, -1, [&](Shape& s) {
        if (position)
            s.pos = InV(position);
        if (rotation)
            s.rot = ToV(rotation);
        if (size)
            s.size = InV(size);
    });
}

// Measures the mesh point by point, so the box fits a turned shape closely. Corner 0 is the low
// end, 1 the high end.
KXAPI int32_t Kxi_GetShapeBoundary(int32_t model, int32_t shape, int32_t corner, KxVec3* out) {
    const Shape* s = GetShape(model, shape);
    if (!s || !out || (corner != 0 && corner != 1))
        return KX_ERR;
    Box b;
    // In world space: the shape's offset, then the placement of the part that holds its model
    // (the first, for a model parts share). A shape drawn in a level part placed away from the
    // origin is measured against the world points of the drag that made it.
    const int32_t holder = FirstHolder(model);
    // The first matrix is applied first. When no part holds the model, a default matrix stands in
    // for the placement.
    Mat4 m = Multiply(ShapeMatrix(*s), holder >= 0 ? WorldMatrix(holder) : Mat4{});
    if (s->mesh)
        for (auto& p : *s->mesh)
            for (auto& v : p.pos)
                b.Add(TransformPoint(v, m));
    if (b.Empty()) { // a shape without faces still has its placement box
        // The unit space of a shape runs from -0.5 to 0.5 in x and y and from 0 to 1 in z, so its
        // origin is the centre of the base.
        b.Add(TransformPoint({-0.5, -0.5, 0}, m));
        b.Add(TransformPoint({0.5, 0.5, 1}, m));
    }
    OutV(corner ? b.hi : b.lo, out);
    return KX_OK;
}

KXAPI int32_t Kxi_GetShapeOption(int32_t model, int32_t shape, int32_t* option) {
    const Shape* s = GetShape(model, shape);
    if (!s)
        return KX_ERR;
    Put(option, s->option);
    return KX_OK;
}

KXAPI int32_t Kxi_SetShapeOption(int32_t model, int32_t shape, int32_t option) {
    if (!GetShape(model, shape))
        return KX_ERR;
    MutShape(model, shape)->option = option;
    return KX_OK;
}

KXAPI int32_t Kxi_SetShapeAttribute(int32_t model, int32_t shape, int32_t attribute) {
    if (!GetShape(model, shape))
        return KX_ERR;
    MutShape(model, shape)->attribute = attribute;
    return KX_OK;
}

KXAPI int32_t Kxi_GetShapeHandleControlSW(int32_t model, int32_t shape, int32_t* move,
                                          int32_t* rotate, int32_t* size) {
    const Shape* s = GetShape(model, shape);
    if (!s)
        return KX_ERR;
    // The three switches lie in the order move, rotate, size; the setter below relies on the same
    // order.
    Put(move, s->handle[0]);
    Put(rotate, s->handle[1]);
    Put(size, s->handle[2]);
    return KX_OK;
}

KXAPI int32_t Kxi_SetShapeHandleControlSW(int32_t model, int32_t shape, int32_t move,
                                          int32_t rotate, int32_t size) {
    if (!GetShape(model, shape))
        return KX_ERR;
    Shape* s = MutShape(model, shape);
    s->handle[0] = move;
    s->handle[1] = rotate;
    s->handle[2] = size;
    return KX_OK;
}

// The empty edit changes no parameter and is there for the Rebuild that Edit runs. The edit is
// ended only when that succeeded.
KXAPI int32_t Kxi_FixShape(int32_t model, int32_t shape) {
    const int32_t r = Edit(model, shape, -1, [](Shape&) {});
    if (r == KX_OK)
        EndShapeEdit(model, shape);
    return r;
}

KXAPI int32_t Kxi_GetShapeAnchor(int32_t model, int32_t shape, char* target, char* text) {
    const Shape* s = GetShape(model, shape);
    // A shape without an anchor is an error, and the caller's buffers are then left untouched.
    if (!s || !s->extras->anchor.set)
        return KX_ERR;
    PutText(target, s->extras->anchor.first, 1024);
    PutText(text, s->extras->anchor.second, 1024);
    return KX_OK;
}

KXAPI int32_t Kxi_GetShapeInline(int32_t model, int32_t shape, char* file, int32_t* value) {
    const Shape* s = GetShape(model, shape);
    // As with the anchor, an unset inline file is reported as an error rather than as an empty
    // name.
    if (!s || !s->extras->inlineFile.set)
        return KX_ERR;
    PutText(file, s->extras->inlineFile.first, 520);
    Put(value, s->extras->inlineFile.value);
    return KX_OK;
}

KXAPI int32_t Kxi_SetShapeNoDiffuse(int32_t model, int32_t shape, int32_t on) {
    if (!GetShape(model, shape))
        return KX_ERR;
    MutShape(model, shape)->noDiffuse = on;
    return KX_OK;
}

KXAPI int32_t Kxi_SetShapeNoLightShield(int32_t model, int32_t shape, int32_t on) {
    if (!GetShape(model, shape))
        return KX_ERR;
    MutShape(model, shape)->noLightShield = on;
    return KX_OK;
}

KXAPI int32_t Kxi_GetSphereParameter(int32_t model, int32_t shape, int32_t* vDiv, int32_t* hDiv,
                                     float* vStart, float* vEnd, float* hStart, float* hEnd,
                                     int32_t* section) {
    // Only shapes of kind 1 answer; the other parameter getters test their own kind in the same
    // way.
    const Shape* s = Kind(model, shape, 1);
    if (!s)
        return KX_ERR;
    const ShapeParams& q = *s->par;
    Put(vDiv, q.vDiv);
    Put(hDiv, q.hDiv);
    Put(vStart, q.vStart);
    Put(vEnd, q.vEnd);
    Put(hStart, q.hStart);
    Put(hEnd, q.hEnd);
    Put(section, q.section);
    return KX_OK;
}

// Null angles keep their values, but the counts and the section come by value and are written on
// every call, so a caller changing one must pass the others too.
KXAPI int32_t Kxi_SetSphereParameter(int32_t model, int32_t shape, int32_t vDiv, int32_t hDiv,
                                     const float* vStart, const float* vEnd, const float* hStart,
                                     const float* hEnd, int32_t section) {
    return Edit(model, shape, 1, [&](Shape& s) {
        ShapeParams& q = s.par.Edit();
        // Out-of-range counts are pulled in, not refused: vDiv 1 becomes 2, hDiv 5000 becomes
        // 1000. This bounds the size of the tessellation.
        q.vDiv = std::clamp(vDiv, 2, 500);
        q.hDiv = std::clamp(hDiv, 3, 1000);
        q.vStart = GetF(vStart, q.vStart);
        q.vEnd = GetF(vEnd, q.vEnd);
        q.hStart = GetF(hStart, q.hStart);
        q.hEnd = GetF(hEnd, q.hEnd);
        q.section = section;
    });
}

KXAPI int32_t Kxi_GetCylinderParameter(int32_t model, int32_t shape, float* topRatio, int32_t* div,
                                       float* start, float* end, int32_t* section) {
    const Shape* s = Kind(model, shape, 3);
    if (!s)
        return KX_ERR;
    const ShapeParams& q = *s->par;
    Put(topRatio, q.topRatio);
    Put(div, q.div);
    Put(start, q.startAngle);
    Put(end, q.endAngle);
    Put(section, q.section);
    return KX_OK;
}

KXAPI int32_t Kxi_SetCylinderParameter(int32_t model, int32_t shape, const float* topRatio,
                                       int32_t div, const float* start, const float* end,
                                       int32_t section) {
    return Edit(model, shape, 3, [&](Shape& s) {
        ShapeParams& q = s.par.Edit();
        // The fallback is taken first and then clamped, so the stored ratio ends within 0 to 1:
        // 1.5 becomes 1, null keeps the old one.
        q.topRatio = std::clamp(GetF(topRatio, q.topRatio), 0.0f, 1.0f);
        q.div = std::clamp(div, 3, 1000);
        q.startAngle = GetF(start, q.startAngle);
        q.endAngle = GetF(end, q.endAngle);
        q.section = section;
    });
}

KXAPI int32_t Kxi_GetPoleParameter(int32_t model, int32_t shape, float* topRatio, int32_t* sides,
                                   int32_t* section) {
    const Shape* s = Kind(model, shape, 4);
    if (!s)
        return KX_ERR;
    Put(topRatio, s->par->topRatio);
    Put(sides, s->par->sides);
    Put(section, s->par->section);
    return KX_OK;
}

KXAPI int32_t Kxi_SetPoleParameter(int32_t model, int32_t shape, const float* topRatio,
                                   int32_t sides, int32_t section) {
    return Edit(model, shape, 4, [&](Shape& s) {
        s.par.Edit().topRatio = std::clamp(GetF(topRatio, s.par.Edit().topRatio), 0.0f, 1.0f);
        // At least three sides, the fewest that enclose an area.
        s.par.Edit().sides = std::clamp(sides, 3, 1000);
        s.par.Edit().section = section;
    });
}

KXAPI int32_t Kxi_GetRingParameter(int32_t model, int32_t shape, float* innerRatio, int32_t* sDiv,
                                   int32_t* rDiv, float* sStart, float* sEnd, float* rStart,
                                   float* rEnd, int32_t* section) {
    const Shape* s = Kind(model, shape, 5);
    if (!s)
        return KX_ERR;
    const ShapeParams& q = *s->par;
    Put(innerRatio, q.innerRatio);
    Put(sDiv, q.sDiv);
    Put(rDiv, q.rDiv);
    Put(sStart, q.sStart);
    Put(sEnd, q.sEnd);
    Put(rStart, q.rStart);
    Put(rEnd, q.rEnd);
    Put(section, q.section);
    return KX_OK;
}

KXAPI int32_t Kxi_SetRingParameter(int32_t model, int32_t shape, const float* innerRatio,
                                   int32_t sDiv, int32_t rDiv, const float* sStart,
                                   const float* sEnd, const float* rStart, const float* rEnd,
                                   int32_t section) {
    return Edit(model, shape, 5, [&](Shape& s) {
        ShapeParams& q = s.par.Edit();
        // Same pattern as the other setters: the ratio is held to 0 to 1, both divisions to 3 to
        // 1000, and null angles stay as they were.
        q.innerRatio = std::clamp(GetF(innerRatio, q.innerRatio), 0.0f, 1.0f);
        q.sDiv = std::clamp(sDiv, 3, 1000);
        q.rDiv = std::clamp(rDiv, 3, 1000);
        q.sStart = GetF(sStart, q.sStart);
        q.sEnd = GetF(sEnd, q.sEnd);
        q.rStart = GetF(rStart, q.rStart);
        q.rEnd = GetF(rEnd, q.rEnd);
        q.section = section;
    });
}

// points needs room for 2 * count floats and flags for count entries. Kxi_GetRevolvePointNum tells
// how many there are.
KXAPI int32_t Kxi_GetRevolveParameter(int32_t model, int32_t shape, int32_t* div, float* start,
                                      float* end, int32_t* smoothing, int32_t* section,
                                      int32_t count, float* points, int32_t* flags) {
    const Shape* s = Kind(model, shape, 6);
    if (!s)
        return KX_ERR;
    const ShapeParams& q = *s->par;
    Put(div, q.div);
    Put(start, q.startAngle);
    Put(end, q.endAngle);
    Put(smoothing, q.smoothing);
    Put(section, q.section);
    WritePoints(q.sectionPts, q.sectionFlags, count, points, flags);
    return KX_OK;
}

KXAPI int32_t Kxi_SetRevolveParameter(int32_t model, int32_t shape, int32_t div, const float* start,
                                      const float* end, int32_t smoothing, int32_t section,
                                      int32_t count, const float* points, const int32_t* flags) {
    // A profile needs two points to form a line. Checked before Edit, so ReadPoints cannot replace
    // the outline with an empty one, and a bad argument (KX_ERR_ARG) differs from a wrong shape
    // (KX_ERR).
    if (count < 2 || !points)
        return KX_ERR_ARG;
    return Edit(model, shape, 6, [&](Shape& s) {
        ShapeParams& q = s.par.Edit();
        q.div = std::clamp(div, 2, 1000);
        q.startAngle = GetF(start, q.startAngle);
        q.endAngle = GetF(end, q.endAngle);
        q.smoothing = smoothing;
        q.section = section;
        // Points and flags are replaced together under the same count; changing one alone could
        // leave the lists at different lengths.
        q.sectionPts = ReadPoints(count, points);
        q.sectionFlags = ReadFlags(count, flags);
    });
}

KXAPI int32_t Kxi_GetRevolvePointNum(int32_t model, int32_t shape, int32_t* count) {
    const Shape* s = Kind(model, shape, 6);
    if (!s)
        return KX_ERR;
    Put(count, (int32_t)s->par->sectionPts.size());
    return KX_OK;
}

KXAPI int32_t Kxi_GetPullParameter(int32_t model, int32_t shape, int32_t* section, int32_t count,
                                   float* points, int32_t* flags) {
    const Shape* s = Kind(model, shape, 7);
    if (!s)
        return KX_ERR;
    Put(section, s->par->section);
    WritePoints(s->par->sectionPts, s->par->sectionFlags, count, points, flags);
    return KX_OK;
}

KXAPI int32_t Kxi_SetPullParameter(int32_t model, int32_t shape, int32_t section, int32_t count,
                                   const float* points, const int32_t* flags) {
    // The section encloses an area, so it takes three points where the revolve profile takes two.
    if (count < 3 || !points)
        return KX_ERR_ARG;
    return Edit(model, shape, 7, [&](Shape& s) {
        s.par.Edit().section = section;
        s.par.Edit().sectionPts = ReadPoints(count, points);
        s.par.Edit().sectionFlags = ReadFlags(count, flags);
    });
}

KXAPI int32_t Kxi_GetPullPointNum(int32_t model, int32_t shape, int32_t* count) {
    const Shape* s = Kind(model, shape, 7);
    if (!s)
        return KX_ERR;
    Put(count, (int32_t)s->par->sectionPts.size());
    return KX_OK;
}

// The route counterpart of WritePoints: stops at the shorter of room and list, accepts null for
// either array, and reports 0 for a missing flag.
static void WriteRoute(const Shape& s, int32_t routeCount, KxVec3* routePoints,
                       int32_t* routeFlags) {
    for (int32_t i = 0; i < routeCount && i < (int32_t)s.par->routePts.size(); ++i) {
        if (routePoints)
            OutV(s.par->routePts[i], &routePoints[i]);
        if (routeFlags)
            routeFlags[i] = i < (int32_t)s.par->routeFlags.size() ? s.par->routeFlags[i] : 0;
    }
}

static void ReadRoute(Shape& s, int32_t routeCount, const KxVec3* routePoints,
                      const int32_t* routeFlags) {
    // Cut at the same 32000 as ReadFlags, so route points and flags stay equally long. routePoints
    // is read without a null test, which both callers make beforehand.
    routeCount = std::min(routeCount, 32000);
    s.par.Edit().routePts.clear();
    for (int32_t i = 0; i < routeCount; ++i)
        s.par.Edit().routePts.push_back(InV(&routePoints[i]));
    s.par.Edit().routeFlags = ReadFlags(routeCount, routeFlags);
}

KXAPI int32_t Kxi_GetSweepParameter(int32_t model, int32_t shape, int32_t* section,
                                    int32_t routeCount, KxVec3* routePoints, int32_t* routeFlags,
                                    int32_t count, float* points, int32_t* flags) {
    const Shape* s = Kind(model, shape, 8);
    if (!s)
        return KX_ERR;
    Put(section, s->par->section);
    // Route and section have separate counts and separate room; Kxi_GetSweepPointNum reports both.
    WriteRoute(*s, routeCount, routePoints, routeFlags);
    WritePoints(s->par->sectionPts, s->par->sectionFlags, count, points, flags);
    return KX_OK;
}

KXAPI int32_t Kxi_SetSweepParameter(int32_t model, int32_t shape, int32_t section,
                                    int32_t routeCount, const KxVec3* routePoints,
                                    const int32_t* routeFlags, int32_t count, const float* points,
                                    const int32_t* flags) {
    // Both lists are checked before anything is written, so a bad section does not leave a new
    // route behind. The route needs two points, the section three.
    if (routeCount < 2 || !routePoints || count < 3 || !points)
        return KX_ERR_ARG;
    return Edit(model, shape, 8, [&](Shape& s) {
        s.par.Edit().section = section;
        ReadRoute(s, routeCount, routePoints, routeFlags);
        s.par.Edit().sectionPts = ReadPoints(count, points);
        s.par.Edit().sectionFlags = ReadFlags(count, flags);
    });
}

KXAPI int32_t Kxi_GetSweepPoint(int32_t model, int32_t shape, int32_t routeCount,
                                KxVec3* routePoints, int32_t* routeFlags) {
    const Shape* s = Kind(model, shape, 8);
    if (!s)
        return KX_ERR;
    WriteRoute(*s, routeCount, routePoints, routeFlags);
    return KX_OK;
}

// Replaces the route alone and keeps the section outline; the mesh is then formed from the two.
KXAPI int32_t Kxi_SetSweepPoint(int32_t model, int32_t shape, int32_t routeCount,
                                const KxVec3* routePoints, const int32_t* routeFlags) {
    if (routeCount < 2 || !routePoints)
        return KX_ERR_ARG;
    return Edit(model, shape, 8,
                [&](Shape& s) { ReadRoute(s, routeCount, routePoints, routeFlags); });
}

KXAPI int32_t Kxi_GetSweepPointNum(int32_t model, int32_t shape, int32_t* routeCount,
                                   int32_t* count) {
    const Shape* s = Kind(model, shape, 8);
    if (!s)
        return KX_ERR;
    Put(routeCount, (int32_t)s->par->routePts.size());
    Put(count, (int32_t)s->par->sectionPts.size());
    return KX_OK;
}

KXAPI int32_t Kxi_GetWallParameter(int32_t model, int32_t shape, int32_t* type, float* w, float* h,
                                   float* l, float* d, int32_t* section, int32_t* offset) {
    const Shape* s = Kind(model, shape, 9);
    if (!s)
        return KX_ERR;
    const ShapeParams& q = *s->par;
    Put(type, q.wallType);
    Put(w, q.wallW);
    Put(h, q.wallH);
    Put(l, q.wallL);
    Put(d, q.wallD);
    Put(section, q.wallSection);
    Put(offset, q.wallOffset);
    return KX_OK;
}

KXAPI int32_t Kxi_SetWallParameter(int32_t model, int32_t shape, int32_t type, const float* w,
                                   const float* h, const float* l, const float* d, int32_t section,
                                   int32_t offset) {
    // An unknown type is refused, whereas the four ratios below are clamped.
    if (type < 0 || type > 2)
        return KX_ERR_ARG;
    return Edit(model, shape, 9, [&](Shape& s) {
        ShapeParams& q = s.par.Edit();
        q.wallType = type;
        // Ratios are held to 0 to 1: 1.2 is stored as 1, and null keeps the value the wall has.
        q.wallW = std::clamp(GetF(w, q.wallW), 0.0f, 1.0f);
        q.wallH = std::clamp(GetF(h, q.wallH), 0.0f, 1.0f);
        q.wallL = std::clamp(GetF(l, q.wallL), 0.0f, 1.0f);
        q.wallD = std::clamp(GetF(d, q.wallD), 0.0f, 1.0f);
        q.wallSection = section;
        q.wallOffset = offset;
    });
}

KXAPI int32_t Kxi_GetRoofParameter(int32_t model, int32_t shape, int32_t* type, float* w, float* h,
                                   float* t, int32_t* direction) {
    const Shape* s = Kind(model, shape, 10);
    if (!s)
        return KX_ERR;
    const ShapeParams& q = *s->par;
    Put(type, q.roofType);
    Put(w, q.roofW);
    Put(h, q.roofH);
    Put(t, q.roofT);
    Put(direction, q.roofDirection);
    return KX_OK;
}

KXAPI int32_t Kxi_SetRoofParameter(int32_t model, int32_t shape, int32_t type, const float* w,
                                   const float* h, const float* t, int32_t direction) {
    // Two roof types, 0 and 1. As for walls, the type is refused when out of range and the ratios
    // are clamped.
    if (type < 0 || type > 1)
        return KX_ERR_ARG;
    return Edit(model, shape, 10, [&](Shape& s) {
        ShapeParams& q = s.par.Edit();
        q.roofType = type;
        q.roofW = std::clamp(GetF(w, q.roofW), 0.0f, 1.0f);
        q.roofH = std::clamp(GetF(h, q.roofH), 0.0f, 1.0f);
        q.roofT = std::clamp(GetF(t, q.roofT), 0.0f, 1.0f);
        q.roofDirection = direction;
    });
}

KXAPI int32_t Kxi_GetPolygonParameter(int32_t model, int32_t shape, int32_t* smoothing,
                                      int32_t* backculling) {
    const Shape* s = Kind(model, shape, 0);
    if (!s)
        return KX_ERR;
    Put(smoothing, s->par->smoothing);
    Put(backculling, s->par->backculling);
    return KX_OK;
}

KXAPI int32_t Kxi_SetPolygonParameter(int32_t model, int32_t shape, int32_t smoothing,
                                      int32_t backculling) {
    // Goes through Edit, so the mesh is formed again with the new smoothing and culling values.
    return Edit(model, shape, 0, [&](Shape& s) {
        s.par.Edit().smoothing = smoothing;
        s.par.Edit().backculling = backculling;
    });
}

KXAPI int32_t Kxi_ReversPolygonFace(int32_t model, int32_t shape) {
    return Edit(model, shape, 0, [](Shape& s) {
        for (auto& t : s.poly.tris) {
            // Exchanging two corners reverses the winding, and with it the side the triangle
            // faces.
            std::swap(t.v[1], t.v[2]);
            // Edge bits follow their edges: v0-v1 <-> v2-v0 swap places, v1-v2 stays.
            int32_t e = t.edges;
            // Bit 1 stands for v0-v1, 2 for v1-v2, 4 for v2-v0. With edges = 3, bit 2 stays and
            // bit 1 becomes 4, giving 6; a second reversal gives 3 again.
            t.edges = (e & 2) | ((e & 1) ? 4 : 0) | ((e & 4) ? 1 : 0);
        }
    });
}

// Turns the polygon shapes of a model about their own origins by changing their vertices. The turn
// acts in the shape's own frame, before its stored rotation, which stays as it is.
KXAPI int32_t Kxi_RotatePolygon(int32_t model, const KxVec3* rotation) {
    const Model* m = D().models.Get(model);
    if (!m || !rotation)
        return KX_ERR;
    for (size_t i = 0; i < m->shapes.size(); ++i) {
        // Other kinds are formed from parameters and have no vertices of their own to turn.
        if (m->shapes[i].kind != 0)
            continue;
        Edit(model, (int32_t)i, 0, [&](Shape& s) {
            // Bake the turn into the mesh at its real size, then fit it to the unit box again.
            Mat4 t = Multiply(Scale(s.size.x, s.size.y, s.size.z),
                              FromOffset({}, ToV(rotation), {1, 1, 1}));
            Box b;
            for (auto& v : s.poly.verts) {
                v = TransformPoint(v, t);
                b.Add(v);
            }
            // Without vertices there is nothing to fit, and size and position stay unchanged.
            if (b.Empty())
                return;
            Vec3 d = b.hi - b.lo;
            // The centre in x and y but the lowest point in z, matching the origin of the unit
            // space at the base.
            Vec3 c{(b.lo.x + b.hi.x) / 2, (b.lo.y + b.hi.y) / 2, b.lo.z};
            // Maps x and y to -0.5 to 0.5 and z to 0 to 1. For x from 200 to 600, d is 400 and c
            // is 400, so 600 becomes 0.5. A flat axis has d = 0 and is set to 0 instead of being
            // divided.
            for (auto& v : s.poly.verts)
                v = {d.x > 0 ? (v.x - c.x) / d.x : 0, d.y > 0 ? (v.y - c.y) / d.y : 0,
                     d.z > 0 ? (v.z - c.z) / d.z : 0};
            // The base centre stays where it was in the part.
            s.pos = s.pos + TransformVector(c, FromOffset({}, s.rot, {1, 1, 1}));
            // The new extents become the size, so unit vertices times size give the turned mesh
            // again: a 200 by 100 outline turned a quarter about z ends as 100 by 200.
            s.size = d;
        });
    }
    // Also the result when the model holds no polygon shape.
    return KX_OK;
}
