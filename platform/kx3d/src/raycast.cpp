// Ray casts against the scene through two levels of bounding-volume hierarchies: one over the
// world boxes of the shapes of a level's branch, made again only after the parts or models
// changed, and one per tessellation over its triangles in the shape's unit space, kept as long
// as the tessellation. The ray is carried into each shape's frame, whose parameter is the same
// as in the world, as the map is affine.
//
// Hits come out nearest first. Equal distances keep the order in which the part tree is walked
// (parts before their children, shapes in model order) and, within a shape, the order of its
// face groups, polygons and fan triangles: the order a walk over every triangle, with no tree,
// gives (CastRayEveryTriangle, the reference the trees answer to).
#include "large_arrays.h"
#include "threads.h"
#include "views.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <thread>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kx {
namespace {

struct Tri {
    Vec3 a, e1, e2; // first corner and the edges to the other two
};
// Where a triangle comes from, apart from it: only a hit reads it, so the picks' walk over the
// triangles reads a fifth less.
struct TriId {
    int32_t group, poly, order; // order: the triangle's place among the shape's
};

// A node in 32 bytes, two to a cache line: its box in floats rounded outwards, so that it still
// holds what the doubles held.
struct Node {
    float lo[3], hi[3];
    int32_t a = 0;     // a leaf's first item, or an inner node's right child (the left follows it)
    int32_t count = 0; // a leaf's items; 0 for an inner node
    bool Leaf() const { return count > 0; }
    void SetBox(const Box& b) {
        for (int k = 0; k < 3; ++k) {
            double l = Axis(b.lo, k), h = Axis(b.hi, k);
            float fl = (float)l, fh = (float)h;
            lo[k] = fl > l ? std::nextafter(fl, -HUGE_VALF) : fl;
            hi[k] = fh < h ? std::nextafter(fh, HUGE_VALF) : fh;
        }
    }
    Box GetBox() const { return {{lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]}}; }
};
static_assert(sizeof(Node) == 32);

// A tree over items, split at the median of their centres along the centres' longest extent;
// `items` holds the item numbers, each leaf a run of them. Nodes come in depth-first order, a
// node's left child right after it, so children always follow their parent.
struct Tree {
    std::vector<Node> nodes;
    std::vector<int32_t> items;
};

// An item while the tree is split: its centre, in floats to halve what the splits move about.
struct Ref {
    float c[3];
    int32_t item;
};

// The nodes over refs[first, first + count), without their boxes.
int32_t Split(std::vector<Node>& nodes, Ref* refs, int32_t first, int32_t count, int leafSize) {
    const int32_t id = (int32_t)nodes.size();
    nodes.emplace_back();
    if (count <= leafSize) {
        nodes[id].a = first;
        nodes[id].count = count;
        return id;
    }
    float lo[3] = {HUGE_VALF, HUGE_VALF, HUGE_VALF}, hi[3] = {-HUGE_VALF, -HUGE_VALF, -HUGE_VALF};
    for (const Ref* r = refs + first; r != refs + first + count; ++r)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], r->c[k]);
            hi[k] = std::max(hi[k], r->c[k]);
        }
    const float ex = hi[0] - lo[0], ey = hi[1] - lo[1], ez = hi[2] - lo[2];
    const int axis = ex >= ey && ex >= ez ? 0 : ey >= ez ? 1 : 2;
    Ref* begin = refs + first;
    std::nth_element(begin, begin + count / 2, begin + count,
                     [axis](const Ref& x, const Ref& y) { return x.c[axis] < y.c[axis]; });
    Split(nodes, refs, first, count / 2, leafSize); // at id + 1
    const int32_t right = Split(nodes, refs, first + count / 2, count - count / 2, leafSize);
    nodes[id].a = right;
    return id;
}

// The boxes of the nodes: a leaf's from its items (leafBox(first, count)), an inner node's the
// two of its children together, which is what rounding their items' box outwards gives too.
template <class LeafBox> void FitBoxes(std::vector<Node>& nodes, LeafBox leafBox) {
    for (size_t k = nodes.size(); k-- > 0;) {
        Node& n = nodes[k];
        if (n.Leaf()) {
            n.SetBox(leafBox(n.a, n.count));
            continue;
        }
        const Node &l = nodes[k + 1], &r = nodes[n.a];
        for (int j = 0; j < 3; ++j) {
            n.lo[j] = std::min(l.lo[j], r.lo[j]);
            n.hi[j] = std::max(l.hi[j], r.hi[j]);
        }
    }
}

// The split of n items whose centres centre(i) gives; the refs end in leaf order.
template <class Centre>
std::vector<Node> SplitItems(size_t n, int leafSize, std::vector<Ref>& refs, Centre centre) {
    std::vector<Node> nodes;
    refs.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec3 c = centre(i);
        refs[i] = {{(float)c.x, (float)c.y, (float)c.z}, (int32_t)i};
    }
    if (n == 0)
        return nodes;
    nodes.reserve(2 * n / std::max(leafSize, 1) + 1);
    Split(nodes, refs.data(), 0, (int32_t)n, leafSize);
    return nodes;
}

Tree BuildTree(const std::vector<Box>& boxes, int leafSize) {
    Tree t;
    std::vector<Ref> refs;
    t.nodes = SplitItems(boxes.size(), leafSize, refs,
                         [&](size_t i) { return (boxes[i].lo + boxes[i].hi) * 0.5; });
    t.items.resize(refs.size());
    for (size_t i = 0; i < refs.size(); ++i)
        t.items[i] = refs[i].item;
    FitBoxes(t.nodes, [&](int32_t first, int32_t count) {
        Box b;
        for (int32_t i = first; i < first + count; ++i)
            b.Add(boxes[t.items[i]]);
        return b;
    });
    return t;
}

// The corners of each fan triangle of one face group, in their order, with the polygon's
// number, for either layout.
template <class Fn> void GroupFans(const Primitive& p, Fn fn) {
    size_t at = 0, next = 0;
    for (int32_t poly = 0; poly < p.polyCount && at < p.polys.size(); ++poly) {
        const size_t n = p.polys[at++];
        if (p.type == 1) {
            const size_t have = std::min(n, p.polys.size() - at);
            const uint16_t* idx = p.polys.data() + at;
            at += have;
            for (size_t k = 1; k + 1 < have; ++k)
                fn(idx[0], idx[k], idx[k + 1], poly);
        } else {
            for (size_t k = 1; k + 1 < n; ++k)
                fn(next, next + k, next + k + 1, poly);
            next += n;
        }
    }
}

Vec3 Corner(const Primitive& p, size_t i) {
    return i < p.pos.size() ? p.pos[i] : Vec3{};
}

// Triangles of one face group in their order: fans over each polygon of either layout.
template <class Fn> void GroupTriangles(const Primitive& p, Fn fn) {
    GroupFans(p, [&](size_t a, size_t b, size_t c, int32_t poly) {
        fn(Corner(p, a), Corner(p, b), Corner(p, c), poly);
    });
}

template <class Fn> void MeshTriangles(const Mesh& mesh, Fn fn) {
    int32_t order = 0;
    for (size_t g = 0; g < mesh.size(); ++g)
        GroupTriangles(mesh[g], [&](const Vec3& a, const Vec3& b, const Vec3& c, int32_t poly) {
            fn(Tri{a, b - a, c - a}, TriId{(int32_t)g, poly, order++});
        });
}

// A tessellation's triangles in leaf order, and the tree over them.
struct MeshTree {
    std::vector<Tri> tris;
    std::vector<TriId> ids; // of tris[i]
    std::vector<Node> nodes;
};

// The box a triangle's hits fall in. The hit test lets a ray through a corner or along an edge
// count a little outside the triangle; the box lets it in too.
Box TriBox(const Tri& t) {
    Box b;
    b.Add(t.a);
    b.Add(t.a + t.e1);
    b.Add(t.a + t.e2);
    Vec3 e = b.hi - b.lo;
    double pad = 1e-6 * std::max({e.x, e.y, e.z}) + 1e-12;
    b.lo = b.lo - Vec3{pad, pad, pad};
    b.hi = b.hi + Vec3{pad, pad, pad};
    return b;
}

std::shared_ptr<const MeshTree> MakeMeshTree(const Mesh& mesh) {
    // Where each triangle comes from, in the tessellation's order: its face group, polygon and
    // corners. The triangles themselves are made once, in leaf order.
    struct Source {
        int32_t group, poly;
        uint32_t v[3];
    };
    // Kept from tree to tree on each thread: a model of many small shapes otherwise spends
    // most of each tree taking and freeing them.
    thread_local std::vector<Source> sources;
    thread_local std::vector<Ref> refs;
    sources.clear();
    for (size_t g = 0; g < mesh.size(); ++g)
        GroupFans(mesh[g], [&](size_t a, size_t b, size_t c, int32_t poly) {
            sources.push_back({(int32_t)g, poly, {(uint32_t)a, (uint32_t)b, (uint32_t)c}});
        });
    const size_t n = sources.size();
    auto h = std::make_shared<MeshTree>();
    h->nodes = SplitItems(n, 4, refs, [&](size_t i) {
        const Source& s = sources[i];
        const Primitive& p = mesh[s.group];
        Box b;
        for (uint32_t v : s.v)
            b.Add(Corner(p, v));
        return (b.lo + b.hi) * 0.5;
    });
    ReserveLarge(h->tris, n);
    h->tris.resize(n);
    h->ids.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Source& s = sources[refs[i].item];
        const Primitive& p = mesh[s.group];
        const Vec3 a = Corner(p, s.v[0]);
        h->tris[i] = {a, Corner(p, s.v[1]) - a, Corner(p, s.v[2]) - a};
        h->ids[i] = {s.group, s.poly, refs[i].item};
    }
    FitBoxes(h->nodes, [&](int32_t first, int32_t count) {
        Box b;
        for (int32_t i = first; i < first + count; ++i)
            b.Add(TriBox(h->tris[i]));
        return b;
    });
    constexpr size_t kKept = 1 << 16; // a large shape's are not held after it
    if (sources.capacity() > kKept) {
        sources = {};
        refs = {};
    }
    return h;
}

// Trees by tessellation, held as long as the tessellation lives. Open addressing over the
// tessellations' addresses: a model of many shapes keeps each tree without taking memory for it,
// and finds it without following a chain.
class TreeCache {
public:
    // The tree kept for `mesh`, or none.
    std::shared_ptr<const MeshTree> Find(const Mesh* mesh) const {
        const Entry* e = Slot(mesh);
        if (e && e->key == mesh && !e->mesh.expired())
            return e->tree;
        return nullptr;
    }
    void Keep(const std::shared_ptr<const Mesh>& mesh, std::shared_ptr<const MeshTree> tree) {
        // The tessellations that are gone are dropped once the cache has doubled since the
        // last sweep, in entries or in the triangles its trees hold: a model of many shapes
        // costs each new one a constant share of the sweeps, and a large model opened or
        // tessellated again does not keep the trees of the old one beside its new ones.
        const size_t triangles = TrianglesOf(tree.get());
        if (used_ >= sweepAt_ || heldTriangles_ + triangles > sweepTrianglesAt_) {
            Rehash(slots_.size(), true);
            sweepAt_ = std::max<size_t>(4096, 2 * used_);
            sweepTrianglesAt_ = std::max<size_t>(kSweptTriangles, 2 * heldTriangles_);
        }
        if (2 * (used_ + 1) > slots_.size())
            Rehash(std::max<size_t>(64, 2 * slots_.size()), false);
        Entry* e = Slot(mesh.get());
        if (!e->key) {
            e->key = mesh.get();
            ++used_;
        }
        heldTriangles_ += triangles - TrianglesOf(e->tree.get());
        e->mesh = mesh;
        e->tree = std::move(tree);
    }

private:
    struct Entry {
        const Mesh* key = nullptr; // none: the slot is free
        std::weak_ptr<const Mesh> mesh;
        std::shared_ptr<const MeshTree> tree;
    };
    // The slot holding `mesh`, or the free one where it would go; none while the table is empty.
    // At most half the slots are taken, so there always is a free one.
    Entry* Slot(const Mesh* mesh) const {
        if (slots_.empty())
            return nullptr;
        const size_t mask = slots_.size() - 1;
        size_t i = size_t((uint64_t(uintptr_t(mesh)) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (slots_[i].key && slots_[i].key != mesh)
            i = (i + 1) & mask;
        return const_cast<Entry*>(&slots_[i]);
    }
    // The entries in a table of `size` slots (a power of two), without the tessellations that
    // are gone when `sweep`.
    void Rehash(size_t size, bool sweep) {
        std::vector<Entry> old(size);
        old.swap(slots_);
        used_ = 0;
        heldTriangles_ = 0;
        for (Entry& e : old)
            if (e.key && !(sweep && e.mesh.expired())) {
                heldTriangles_ += TrianglesOf(e.tree.get());
                Entry* to = Slot(e.key);
                *to = std::move(e);
                ++used_;
            }
    }
    static size_t TrianglesOf(const MeshTree* tree) { return tree ? tree->tris.size() : 0; }
    // Below this many triangles held (trees of some 25 MB) no sweep is made for their sake.
    static constexpr size_t kSweptTriangles = 1 << 18;
    std::vector<Entry> slots_;
    size_t used_ = 0;
    size_t sweepAt_ = 4096;
    size_t heldTriangles_ = 0; // in the trees of the entries, those of gone tessellations too
    size_t sweepTrianglesAt_ = kSweptTriangles;
};

TreeCache& Trees() {
    static TreeCache cache;
    return cache;
}

std::shared_ptr<const MeshTree> MeshTreeOf(const std::shared_ptr<const Mesh>& mesh) {
    if (auto tree = Trees().Find(mesh.get()))
        return tree;
    auto tree = MakeMeshTree(*mesh);
    Trees().Keep(mesh, tree);
    return tree;
}

// The frames a walk over the part's branch makes, as BranchWalk makes them: one for each shape
// with a tessellation and one for each child part.
struct FrameCount {
    size_t shapes = 0, parts = 0;
};
void CountFrames(int32_t part, FrameCount& n) {
    const Part* p = D().parts.Get(part);
    if (!p || p->disp == 0 || p->hidden)
        return;
    if (const Model* m = D().models.Get(p->model))
        for (const kx::Shape& s : m->shapes)
            n.shapes += s.mesh != nullptr;
    for (int32_t c : p->children)
        if (D().parts.Get(c)) {
            ++n.parts;
            CountFrames(c, n);
        }
}
FrameCount FramesOf(int32_t part) {
    FrameCount n;
    CountFrames(part, n);
    return n;
}

// The tessellations of the shapes a walk over the part's branch meets (as BranchWalk meets them)
// that have no tree yet, each once.
void MissingTrees(int32_t part, std::vector<std::shared_ptr<const Mesh>>& out) {
    const Part* p = D().parts.Get(part);
    if (!p || p->disp == 0 || p->hidden)
        return;
    if (const Model* m = D().models.Get(p->model))
        for (const kx::Shape& s : m->shapes)
            if (s.mesh && !Trees().Find(s.mesh.get()))
                out.push_back(s.mesh);
    for (int32_t c : p->children)
        MissingTrees(c, out);
}

// What making a tessellation's tree costs, roughly: its corners and polygon lists.
size_t TreeWork(const Mesh& mesh) {
    size_t n = 0;
    for (const Primitive& p : mesh)
        n += p.pos.size() + p.polys.size();
    return n;
}

constexpr size_t kMostThreads = 8;

// The work of making the trees of `meshes`, judged from a few of them spread over the list: on a
// model of many small shapes, reading every tessellation here costs a good share of what the
// threads save.
size_t TreesWork(const std::vector<std::shared_ptr<const Mesh>>& meshes) {
    constexpr size_t kJudgedBy = 256;
    const size_t step = std::max<size_t>(1, meshes.size() / kJudgedBy);
    size_t work = 0;
    for (size_t i = 0; i < meshes.size(); i += step)
        work += TreeWork(*meshes[i]) * std::min(step, meshes.size() - i);
    return work;
}

// The threads worth making `count` trees of that much work on.
size_t TreeThreads(size_t count, size_t work) {
    constexpr size_t kWorkOfAThread = 1 << 16; // below this a thread costs more than it saves
    return std::min<size_t>({count, work / kWorkOfAThread, HardwareThreads(), kMostThreads});
}

// Trees made on helper threads while the picks go on without them: after a large model was
// opened or made again, the first pick would otherwise wait for every shape's tree, which takes
// many times what testing each of its triangles once takes. The helpers hold the tessellations
// only while they make a tree of one; the trees of those gone meanwhile are dropped.
class TreeMaker {
public:
    ~TreeMaker() { Stop(); }

    bool Busy() const { return job_ && job_->running.load(std::memory_order_acquire) > 0; }

    void Start(std::vector<std::shared_ptr<const Mesh>> meshes, size_t work) {
        Stop();
        auto job = std::make_unique<Job>();
        job->meshes.assign(meshes.begin(), meshes.end());
        job->made.resize(meshes.size());
        meshes.clear(); // the helpers' weak holds only
        const size_t threads = std::max<size_t>(1, TreeThreads(job->meshes.size(), work));
        job->running = (int)threads;
        for (size_t i = 0; i < threads; ++i)
            job->threads.emplace_back(Work, job.get());
        job_ = std::move(job);
    }

    // Once every tree is made, keeps those of the tessellations still alive.
    void Collect() {
        if (!job_ || Busy())
            return;
        for (std::thread& t : job_->threads)
            t.join();
        for (size_t i = 0; i < job_->meshes.size(); ++i)
            if (auto mesh = job_->meshes[i].lock(); mesh && job_->made[i])
                Trees().Keep(mesh, std::move(job_->made[i]));
        job_.reset();
    }

    void Await() {
        while (Busy())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Collect();
    }

private:
    struct Job {
        std::vector<std::weak_ptr<const Mesh>> meshes;
        std::vector<std::shared_ptr<const MeshTree>> made; // of meshes[i]
        std::atomic<size_t> next{0};
        std::atomic<int> running{0};
        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
    };

    static void Work(Job* job) {
        for (size_t i;
             !job->stop.load(std::memory_order_relaxed) && (i = job->next++) < job->meshes.size();)
            if (auto mesh = job->meshes[i].lock()) {
                auto tree = MakeMeshTree(*mesh);
                if (!job->meshes[i].expired())
                    job->made[i] = std::move(tree);
            }
        job->running.fetch_sub(1, std::memory_order_release);
    }

    void Stop() {
        if (!job_)
            return;
        job_->stop = true;
        for (std::thread& t : job_->threads)
            t.join();
        job_.reset();
    }

    std::unique_ptr<Job> job_;
};

TreeMaker& Maker() {
    static TreeMaker maker;
    return maker;
}

// Makes the trees of every shape of the level's branch that has none, side by side on a few
// threads: after a model is opened or made again, building them one after another is most of
// the first pick. Past a work the picks would wait too long for, they are left to be made on
// helper threads instead: then false, and `apart` gets the tessellations.
bool MakeMissingTrees(int32_t level, std::vector<std::shared_ptr<const Mesh>>& apart,
                      size_t& apartWork) {
    constexpr size_t kWorkMadeApart = 1 << 18; // about 50,000 triangles
    std::vector<std::shared_ptr<const Mesh>> meshes;
    MissingTrees(level, meshes);
    std::sort(meshes.begin(), meshes.end());
    meshes.erase(std::unique(meshes.begin(), meshes.end()), meshes.end());
    const size_t work = TreesWork(meshes);
    if (work >= kWorkMadeApart) {
        apart = std::move(meshes);
        apartWork = work;
        return false;
    }
    std::vector<std::shared_ptr<const MeshTree>> made(meshes.size());
    std::atomic<size_t> next{0};
    auto make = [&] {
        for (size_t i; (i = next++) < meshes.size();)
            made[i] = MakeMeshTree(*meshes[i]);
    };
    const size_t helpers = TreeThreads(meshes.size(), work);
    std::vector<std::thread> threads;
    for (size_t i = 1; i < helpers; ++i)
        threads.emplace_back(make);
    make();
    for (std::thread& t : threads)
        t.join();
    for (size_t i = 0; i < meshes.size(); ++i)
        Trees().Keep(meshes[i], std::move(made[i]));
    return true;
}

// Whether the ray meets the box before tmax; entry gets where it goes in. The slabs of all three
// axes at once: the test of each axis in turn comes to the same answer, the last being the
// strictest.
[[gnu::always_inline]] inline bool RayBox(const Node& n, const Vec3& o, const Vec3& inv,
                                          double tmax, double* entry = nullptr) {
    double x0 = (n.lo[0] - o.x) * inv.x, x1 = (n.hi[0] - o.x) * inv.x;
    double y0 = (n.lo[1] - o.y) * inv.y, y1 = (n.hi[1] - o.y) * inv.y;
    double z0 = (n.lo[2] - o.z) * inv.z, z1 = (n.hi[2] - o.z) * inv.z;
    double t0 = std::max(std::max(0.0, std::min(x0, x1)),
                         std::max(std::min(y0, y1), std::min(z0, z1)));
    double t1 = std::min(std::min(tmax, std::max(x0, x1)),
                         std::min(std::max(y0, y1), std::max(z0, z1)));
    if (t0 > t1 * (1 + 1e-12) + 1e-12)
        return false;
    if (entry)
        *entry = t0;
    return true;
}

// The test of RayBox on two nodes, with its entries: both at once in the lanes of SSE2, with
// the very operations and operand order of std::min and std::max, so that the answers are
// RayBox's to the bit.
[[gnu::always_inline]] inline void RayBoxes(const Node& l, const Node& r, const Vec3& o,
                                            const Vec3& inv, double tmax, bool& hitL, bool& hitR,
                                            double& entryL, double& entryR) {
#ifdef __SSE2__
    // Lanes: the left node, the right one.
    const __m128 l0 = _mm_loadu_ps(l.lo), r0 = _mm_loadu_ps(r.lo);         // lo0 lo1 lo2 hi0
    const __m128 l1 = _mm_loadu_ps(l.hi + 1), r1 = _mm_loadu_ps(r.hi + 1); // hi1 hi2 ...
    const __m128 a = _mm_unpacklo_ps(l0, r0), b = _mm_unpackhi_ps(l0, r0),
                 c = _mm_unpacklo_ps(l1, r1);
    const __m128d lo0 = _mm_cvtps_pd(a), lo1 = _mm_cvtps_pd(_mm_movehl_ps(a, a)),
                  lo2 = _mm_cvtps_pd(b), hi0 = _mm_cvtps_pd(_mm_movehl_ps(b, b)),
                  hi1 = _mm_cvtps_pd(c), hi2 = _mm_cvtps_pd(_mm_movehl_ps(c, c));
    const __m128d ox = _mm_set1_pd(o.x), oy = _mm_set1_pd(o.y), oz = _mm_set1_pd(o.z);
    const __m128d ix = _mm_set1_pd(inv.x), iy = _mm_set1_pd(inv.y), iz = _mm_set1_pd(inv.z);
    const __m128d x0 = _mm_mul_pd(_mm_sub_pd(lo0, ox), ix),
                  x1 = _mm_mul_pd(_mm_sub_pd(hi0, ox), ix);
    const __m128d y0 = _mm_mul_pd(_mm_sub_pd(lo1, oy), iy),
                  y1 = _mm_mul_pd(_mm_sub_pd(hi1, oy), iy);
    const __m128d z0 = _mm_mul_pd(_mm_sub_pd(lo2, oz), iz),
                  z1 = _mm_mul_pd(_mm_sub_pd(hi2, oz), iz);
    // std::min(p, q) is _mm_min_pd(q, p) and std::max(p, q) is _mm_max_pd(q, p).
    const __m128d t0 = _mm_max_pd(_mm_max_pd(_mm_min_pd(z1, z0), _mm_min_pd(y1, y0)),
                                  _mm_max_pd(_mm_min_pd(x1, x0), _mm_setzero_pd()));
    const __m128d t1 = _mm_min_pd(_mm_min_pd(_mm_max_pd(z1, z0), _mm_max_pd(y1, y0)),
                                  _mm_min_pd(_mm_max_pd(x1, x0), _mm_set1_pd(tmax)));
    const __m128d bound = _mm_add_pd(_mm_mul_pd(t1, _mm_set1_pd(1 + 1e-12)), _mm_set1_pd(1e-12));
    const int out = _mm_movemask_pd(_mm_cmpgt_pd(t0, bound));
    hitL = (out & 1) == 0;
    hitR = (out & 2) == 0;
    entryL = _mm_cvtsd_f64(t0);
    entryR = _mm_cvtsd_f64(_mm_unpackhi_pd(t0, t0));
#else
    hitL = RayBox(l, o, inv, tmax, &entryL);
    hitR = RayBox(r, o, inv, tmax, &entryR);
#endif
}

// Both sides count: pick rays start anywhere, inside rooms as well as outside. Inlined into
// the loop over a leaf's triangles, whose ray then stays in registers.
[[gnu::always_inline]] inline bool RayTri(const Tri& t, const Vec3& o, const Vec3& d,
                                          double& dist) {
    Vec3 p = Cross(d, t.e2);
    double det = Dot(t.e1, p);
    if (std::abs(det) < 1e-18)
        return false;
    double inv = 1 / det;
    Vec3 s = o - t.a;
    double u = Dot(s, p) * inv;
    if (u < -1e-9 || u > 1 + 1e-9)
        return false;
    Vec3 q = Cross(s, t.e1);
    double v = Dot(d, q) * inv;
    if (v < -1e-9 || u + v > 1 + 1e-9)
        return false;
    dist = Dot(t.e2, q) * inv;
    return dist > 1e-9;
}

Vec3 SafeInverse(const Vec3& d) {
    auto f = [](double v) { return std::abs(v) < 1e-300 ? 1e300 : 1 / v; };
    return {f(d.x), f(d.y), f(d.z)};
}

// A frame the walk made, of a part (index -1) or of one of its shapes, by the offset it was
// made from: what tells the next walk whether it must be made again.
struct Frame {
    int32_t part = -1, index = -1;
    Vec3 pos, rot, size;
};

// A part's matrix to the world as a walk meets the part, multiplied out only when a frame under
// it is made: a walk after a change that left a part and its branch where they were makes none
// of their matrices, and a part's matrix need not be kept between walks.
struct PartWorld {
    explicit PartWorld(const Mat4& root) : m(root), known(true) {}
    PartWorld(const PartWorld& parent, const Part& p)
        : parent(&parent), pos(&p.pos), rot(&p.rot), size(&p.size) {}

    const PartWorld* parent = nullptr;
    const Vec3 *pos = nullptr, *rot = nullptr, *size = nullptr; // the part's offset
    mutable Mat4 m;
    mutable bool known = false;

    const Mat4& Get() const {
        if (!known) {
            m = Multiply(FromOffset(*pos, *rot, *size), parent->Get());
            known = true;
        }
        return m;
    }
};

// A shape's frame: the map from the world into the shape's unit space, its tessellation, the
// tree over it and that tree's box in the world. The map out to the world is needed only when the
// frame is made, and is not kept.
struct WalkFrame : Frame {
    Mat4 inv;
    bool invertible = true;
    // The tessellation the tree was made of: not held, so that a model closed takes its
    // tessellations with it rather than leaving them to the next pick to free.
    std::weak_ptr<const Mesh> mesh;
    const Mesh* meshAt = nullptr;
    std::shared_ptr<const MeshTree> tree;
    Box world;
};

// One shape where the walk meets it: its place (seq counts the walk) and its frame.
struct Instance {
    int32_t part, child, model, shape, seq;
    const WalkFrame* f;
};

// Where a walk's frames come from: made fresh (into lists, or dropped after use), or, after a
// change, updated in place in the lists of the last walk, which is only possible while the walk
// meets the same parts and shapes in the same order. The parts' frames are kept apart from the
// shapes': they need no more than their matrix.
struct FrameSource {
    std::vector<WalkFrame>* list = nullptr; // the shapes'
    std::vector<Frame>* parts = nullptr;
    bool inPlace = false;
    size_t at = 0, partAt = 0; // in place: the next frame of each list
    bool broken = false;       // in place: the walk left the last walk's path
    WalkFrame scratch;
    Frame partScratch;

    // The frame of a part's shape under the part's `world`; changed tells whether it was made
    // again.
    WalkFrame& Get(int32_t part, int32_t index, const Vec3& pos, const Vec3& rot, const Vec3& size,
                   const PartWorld& world, bool& changed) {
        bool made = false;
        WalkFrame& f = Place(list, at, scratch, part, index, pos, rot, size, changed, made);
        last_ = &f;
        world_ = &world;
        matrixMade_ = made;
        if (made) {
            matrix_ = Multiply(FromOffset(pos, rot, size), world.Get());
            f.invertible = Invert(matrix_, f.inv);
            f.world = {};
        }
        return f;
    }

    // The map to the world of the shape's frame the last Get returned: the one it made, or made
    // again from the same offsets, which gives the same bits.
    const Mat4& Matrix() {
        if (!matrixMade_) {
            matrix_ = Multiply(FromOffset(last_->pos, last_->rot, last_->size), world_->Get());
            matrixMade_ = true;
        }
        return matrix_;
    }

    // Whether the frame of a child part was made again, so that its branch's frames must be too.
    bool GetPart(int32_t part, const Vec3& pos, const Vec3& rot, const Vec3& size, bool changed) {
        bool made = false;
        Place(parts, partAt, partScratch, part, -1, pos, rot, size, changed, made);
        return changed;
    }

private:
    const WalkFrame* last_ = nullptr;
    const PartWorld* world_ = nullptr;
    Mat4 matrix_;
    bool matrixMade_ = false;

    template <class F>
    F& Place(std::vector<F>* frames, size_t& next, F& spare, int32_t part, int32_t index,
             const Vec3& pos, const Vec3& rot, const Vec3& size, bool& changed, bool& made) {
        F* f = &spare;
        if (inPlace) {
            if (next >= frames->size() || (*frames)[next].part != part ||
                (*frames)[next].index != index) {
                broken = true;
                return spare;
            }
            f = &(*frames)[next++];
            changed = changed || !(f->pos == pos && f->rot == rot && f->size == size);
            if (!changed)
                return *f;
        } else {
            if (frames)
                f = &frames->emplace_back();
            changed = true;
        }
        f->part = part;
        f->index = index;
        f->pos = pos;
        f->rot = rot;
        f->size = size;
        made = true;
        return *f;
    }
};

// Runs of counted shapes by part id: [first, end) of the part's branch.
using Runs = std::vector<std::pair<int32_t, int32_t>>;
std::pair<int32_t, int32_t> RunOf(const Runs& runs, int32_t part) {
    return part >= 0 && part < (int32_t)runs.size() ? runs[part] : std::pair<int32_t, int32_t>{};
}

// The walk over a level's branch: every shape with faces in walk order, and for each part met the
// run of shapes counted in its branch.
template <class Fn> struct BranchWalk {
    BranchWalk(FrameSource& source, Fn fn) : onShape(std::move(fn)), frames(source) {}
    Fn onShape; // (part, child, model, index, shape, frame, changed): whether the shape counts
    Runs branches;
    FrameSource& frames;
    int32_t count = 0;

    void Walk(int32_t part, int32_t child, const PartWorld& world, bool changed) {
        const Part* p = D().parts.Get(part);
        if (!p || p->disp == 0 || p->hidden)
            return;
        int32_t begin = count;
        if (const Model* m = D().models.Get(p->model))
            for (size_t i = 0; i < m->shapes.size() && !frames.broken; ++i) {
                const kx::Shape& s = m->shapes[i];
                if (!s.mesh)
                    continue;
                bool moved = changed;
                WalkFrame& f = frames.Get(part, (int32_t)i, s.pos, s.rot, s.size, world, moved);
                if (!frames.broken && onShape(part, child, p->model, (int32_t)i, s, f, moved))
                    ++count;
            }
        for (int32_t c : p->children)
            if (const Part* cp = D().parts.Get(c); cp && !frames.broken) {
                const bool moved = frames.GetPart(c, cp->pos, cp->rot, cp->size, changed);
                Walk(c, child < 0 ? c : child, PartWorld(world, *cp), moved);
            }
        if ((int32_t)branches.size() <= part)
            branches.resize(part + 1, {0, 0});
        branches[part] = {begin, count};
    }
    // The whole branch of a level under the level's frame `root`.
    void WalkLevel(int32_t level, const Mat4& root, bool changed) {
        Walk(level, -1, PartWorld(root), changed);
    }
};

Mat4 LevelMatrix(int32_t level) {
    return level > 0 ? WorldMatrix(level) : Mat4{};
}

struct SceneTree {
    Mat4 root;                     // the level's frame
    std::vector<WalkFrame> frames; // every shape's frame of the walk, in walk order
    std::vector<Frame> partFrames; // every part's, in walk order
    std::vector<Instance> inst;    // in walk order
    Tree tree;                     // over their world boxes
    // The instances' world boxes in the order of the tree's items, so that the walk over a leaf
    // tests its shapes' boxes one after another without reading their frames.
    std::vector<Node> itemBoxes;
    Runs branches;
    int32_t refits = 0; // moves taken into the tree since it was built
};

// The items' boxes as their instances' frames now have them.
void CopyItemBoxes(SceneTree& t) {
    t.itemBoxes.resize(t.tree.items.size());
    for (size_t i = 0; i < t.itemBoxes.size(); ++i)
        t.itemBoxes[i].SetBox(t.inst[t.tree.items[i]].f->world);
}

// The boxes of the tree's nodes made again over its items' boxes as they now are.
void Refit(SceneTree& t) {
    CopyItemBoxes(t);
    FitBoxes(t.tree.nodes, [&](int32_t first, int32_t count) {
        Box b;
        for (int32_t i = first; i < first + count; ++i)
            b.Add(t.inst[t.tree.items[i]].f->world);
        return b;
    });
}

// Tessellations whose trees are to be made on helper threads, and the work of it.
struct TreesApart {
    std::vector<std::shared_ptr<const Mesh>> meshes;
    size_t work = 0;
};

// A level's tree, updated in place from its last tree when the walk meets the same parts and
// shapes (a part moved, a shape tessellated again), else made anew; none when the trees of its
// shapes are too many to wait for, which `apart` then lists.
std::unique_ptr<SceneTree> MakeSceneTree(int32_t level, std::unique_ptr<SceneTree> last,
                                         TreesApart& apart) {
    auto t = last ? std::move(last) : std::make_unique<SceneTree>();
    Mat4 root = LevelMatrix(level);
    bool inPlace = !t->frames.empty() || !t->partFrames.empty();
    bool moved = false;
    constexpr size_t kMakeAtOnce = 32, kWorkOfOneShape = 4096;
    size_t missing = 0;
    bool madeMissing = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        size_t n = 0; // instances met
        std::vector<size_t> frameOf; // made anew: the instances' frames, placed after the walk
        if (!inPlace) {
            // Taken at its size: a list grown by doubling would leave its earlier copies in
            // the heap, most of the list again on a model of many parts.
            const FrameCount count = FramesOf(level);
            t->frames.clear();
            t->frames.shrink_to_fit();
            t->frames.reserve(count.shapes);
            t->partFrames.clear();
            t->partFrames.shrink_to_fit();
            t->partFrames.reserve(count.parts);
            t->inst.clear();
        }
        FrameSource source;
        source.list = &t->frames;
        source.parts = &t->partFrames;
        source.inPlace = inPlace;
        BranchWalk walk{source, [&](int32_t part, int32_t child, int32_t model, int32_t index,
                            const kx::Shape& s, WalkFrame& f, bool changed) {
            // The same address and the same owner: the frame's weak hold keeps the owner from
            // being reused, so this is the very tessellation, and nothing is read to tell.
            const bool same = f.meshAt == s.mesh.get() && !f.mesh.owner_before(s.mesh) &&
                              !s.mesh.owner_before(f.mesh);
            if (!same || !f.tree) {
                f.mesh = s.mesh;
                f.meshAt = s.mesh.get();
                f.tree = Trees().Find(s.mesh.get());
                if (!f.tree) {
                    // Many shapes without a tree, or large ones: the model was opened or made
                    // again, so make all the trees the walk will want at once.
                    missing += 1 + TreeWork(*s.mesh) / kWorkOfOneShape;
                    if (!madeMissing && missing >= kMakeAtOnce) {
                        if (!MakeMissingTrees(level, apart.meshes, apart.work)) {
                            source.broken = true; // the walk ends here
                            return false;
                        }
                        madeMissing = true;
                    }
                    f.tree = MeshTreeOf(s.mesh);
                }
                changed = true;
            }
            if (changed && !f.tree->nodes.empty()) {
                const Box b = f.tree->nodes[0].GetBox();
                const Mat4& m = source.Matrix();
                f.world = {};
                for (int i = 0; i < 8; ++i)
                    f.world.Add(TransformPoint({(i & 1) ? b.hi.x : b.lo.x,
                                                (i & 2) ? b.hi.y : b.lo.y,
                                                (i & 4) ? b.hi.z : b.lo.z},
                                               m));
                moved = true;
            }
            bool counts = f.invertible && !f.tree->nodes.empty();
            if (inPlace) {
                const Instance* in = n < t->inst.size() ? &t->inst[n] : nullptr;
                bool was = in && in->f == &f;
                if (counts != was || (was && in->model != model))
                    source.broken = true;
            } else if (counts) {
                t->inst.push_back({part, child, model, index, (int32_t)n, nullptr});
                frameOf.push_back(t->frames.size() - 1);
            }
            n += counts;
            return counts;
        }};
        walk.WalkLevel(level, root, !(root.m == t->root.m));
        if (!apart.meshes.empty())
            return nullptr;
        if (inPlace && !source.broken && source.at == t->frames.size() &&
            source.partAt == t->partFrames.size() && n == t->inst.size())
            break;
        if (!inPlace) {
            for (size_t i = 0; i < t->inst.size(); ++i)
                t->inst[i].f = &t->frames[frameOf[i]];
            t->branches = std::move(walk.branches);
            t->refits = -1; // built below
            break;
        }
        inPlace = false; // the walk went another way: make everything again
    }
    t->root = root;
    // Moves make the tree's boxes overlap more; after a good many, sort the shapes again.
    if (t->refits < 0 || t->refits >= 64) {
        std::vector<Box> boxes;
        boxes.reserve(t->inst.size());
        for (const Instance& in : t->inst)
            boxes.push_back(in.f->world);
        t->tree = BuildTree(boxes, 4);
        CopyItemBoxes(*t);
        t->refits = 0;
    } else if (moved) {
        Refit(*t);
        ++t->refits;
    }
    return t;
}

// The tree of a level cast into, brought up to date after the parts or models changed; none
// while the trees of its shapes are being made on helper threads, or when they are about to be
// (`apart` lists their tessellations then).
const SceneTree* SceneTreeOf(int32_t level, TreesApart& apart) {
    struct Level {
        std::unique_ptr<SceneTree> tree;
        uint64_t generation = 0;
    };
    static std::map<int32_t, Level> levels;
    if (levels.size() > 64) // levels cast into once, long ago
        levels.clear();
    Level& l = levels[level];
    if (l.tree && l.generation == DocumentGeneration())
        return l.tree.get();
    if (Maker().Busy())
        return nullptr;
    Maker().Collect();
    l.tree = MakeSceneTree(level, std::move(l.tree), apart);
    l.generation = DocumentGeneration();
    return l.tree.get();
}

RayHit MakeHit(const Instance& in, const TriId& id, double dist) {
    const int32_t child = in.child < 0 ? in.part : in.child;
    return {in.part, in.model, in.shape, id.group, id.poly, child, dist};
}

// A hit with its place in the order of equal distances.
struct Found {
    RayHit hit;
    int32_t seq = 0, order = 0;
};

Found MakeFound(const Instance& in, const TriId& id, double dist) {
    return {MakeHit(in, id, dist), in.seq, id.order};
}

// A hit of the trees' cast, made into a RayHit only once it is sure to be listed: where the
// ray meets many shapes, most hits are sorted past or beaten by a nearer one, and a small
// record sorts faster.
struct Candidate {
    double dist;
    int32_t seq, order;
    const Instance* in;
    int32_t tri; // in the instance's tree
    bool Before(const Candidate& o) const {
        if (dist != o.dist)
            return dist < o.dist;
        return seq != o.seq ? seq < o.seq : order < o.order;
    }
    RayHit Hit() const { return MakeHit(*in, in->f->tree->ids[tri], dist); }
};

// Visits a tree's leaves that the ray meets before `limit`, nearer boxes first; `limit` may
// shrink as the visit goes.
template <class Leaf>
void Traverse(const std::vector<Node>& nodes, const Vec3& o, const Vec3& inv, const double& limit,
              Leaf leaf) {
    if (nodes.empty() || !RayBox(nodes[0], o, inv, limit))
        return;
    // Median splits keep the depth at log2 of the item count: one slot a level and one more.
    int32_t stack[66];
    int sp = 0;
    stack[sp++] = 0;
    while (sp > 0) {
        int32_t id = stack[--sp];
        const Node& n = nodes[id];
        if (n.Leaf()) {
            leaf(n);
            continue;
        }
        int32_t left = id + 1, right = n.a;
        double tl = 0, tr = 0;
        bool hl, hr;
        RayBoxes(nodes[left], nodes[right], o, inv, limit, hl, hr, tl, tr);
        if (hl && hr) {
            bool leftFirst = tl <= tr;
            stack[sp++] = leftFirst ? right : left;
            stack[sp++] = leftFirst ? left : right;
        } else if (hl) {
            stack[sp++] = left;
        } else if (hr) {
            stack[sp++] = right;
        }
    }
}

struct Caster {
    Vec3 origin, dir, invDir; // world, dir of unit length
    RaySkip skip;
    std::pair<int32_t, int32_t> skipped{0, 0}; // the run of instances of the skipped branch
    std::vector<Candidate>* all = nullptr;     // every hit, or only the nearest below maxDist
    Candidate best{};
    double limit = 1e300;
    bool found = false;

    void Offer(const Candidate& f) {
        if (all) {
            all->push_back(f);
        } else if (found ? f.Before(best) : f.dist < limit) {
            best = f;
            limit = f.dist;
            found = true;
        }
    }

    void Shape(const Instance& in) {
        if (in.seq >= skipped.first && in.seq < skipped.second)
            return;
        if (skip.model == in.model && skip.shape == in.shape)
            return;
        Vec3 o = TransformPoint(origin, in.f->inv), d = TransformVector(dir, in.f->inv);
        const MeshTree& h = *in.f->tree;
        auto test = [&](int32_t first, int32_t end) {
            for (int32_t i = first; i < end; ++i) {
                double dist;
                if (RayTri(h.tris[i], o, d, dist) && dist <= limit)
                    Offer({dist, in.seq, h.ids[i].order, &in, i});
            }
        };
        // A ray that met the box of a shape of a few triangles meets most of its tree's boxes
        // too (a box's faces span it), so each triangle is tested without them: what the tree
        // answers to, for less work.
        constexpr size_t kFewTriangles = 16;
        if (h.tris.size() <= kFewTriangles) {
            test(0, (int32_t)h.tris.size());
            return;
        }
        Traverse(h.nodes, o, SafeInverse(d), limit,
                 [&](const Node& n) { test(n.a, n.a + n.count); });
    }

    // Through the level's scene tree; false while it has none, and then `walked` gets the hits
    // below the limit from a walk over the level's branch instead.
    bool Cast(int32_t level, std::vector<Found>& walked) {
        TreesApart apart;
        const SceneTree* tree = SceneTreeOf(level, apart);
        if (!tree) {
            CastWithoutTree(level, walked, apart);
            return false;
        }
        const SceneTree& t = *tree;
        skipped = RunOf(t.branches, skip.part);
        // A leaf's shapes that the ray meets are asked for all at once: their frames lie far
        // apart in a large scene, and each would otherwise be waited for in turn.
        Traverse(t.tree.nodes, origin, invDir, limit, [&](const Node& n) {
            constexpr int kAtOnce = 8;
            const Instance* met[kAtOnce];
            for (int32_t from = n.a; from < n.a + n.count; from += kAtOnce) {
                int k = 0;
                for (int32_t i = from; i < std::min(n.a + n.count, from + kAtOnce); ++i)
                    if (RayBox(t.itemBoxes[i], origin, invDir, limit)) {
                        const Instance& in = t.inst[t.tree.items[i]];
                        const char* f = reinterpret_cast<const char*>(&in.f->inv);
                        __builtin_prefetch(f);
                        __builtin_prefetch(f + 64);
                        __builtin_prefetch(f + 127);
                        __builtin_prefetch(&in.f->tree);
                        met[k++] = &in;
                    }
                for (int j = 0; j < k; ++j)
                    Shape(*met[j]);
            }
        });
        return true;
    }

    [[gnu::noinline]] void CastWithoutTree(int32_t level, std::vector<Found>& walked,
                                           TreesApart& apart);
};

bool FoundBefore(const Found& a, const Found& b) {
    if (a.hit.dist != b.hit.dist)
        return a.hit.dist < b.hit.dist;
    return a.seq != b.seq ? a.seq < b.seq : a.order < b.order;
}

// The hits nearer than `limit`, unsorted, with no scene tree: a walk over the level's branch
// as the scene tree's is made, each shape cast into through its own tree where it has one and
// through every one of its triangles where it has none yet. While a large model's trees are
// being made this answers the picks at the cost of testing each triangle once.
void CastWithoutSceneTree(int32_t level, const Caster& c, double limit, std::vector<Found>& found) {
    FrameSource fresh;
    int32_t seq = 0;
    BranchWalk walk{fresh, [&](int32_t part, int32_t child, int32_t model, int32_t index,
                               const kx::Shape& s, const WalkFrame& f, bool) {
                        if (!f.invertible)
                            return false;
                        const Instance in{part, child, model, index, seq, &f};
                        const bool skipped = c.skip.model == model && c.skip.shape == index;
                        const Vec3 o = TransformPoint(c.origin, f.inv),
                                   d = TransformVector(c.dir, f.inv);
                        auto offer = [&](const Tri& t, const TriId& id) {
                            double dist;
                            if (RayTri(t, o, d, dist) && dist < limit)
                                found.push_back(MakeFound(in, id, dist));
                        };
                        bool any = false;
                        if (const auto tree = Trees().Find(s.mesh.get())) {
                            any = !tree->nodes.empty();
                            if (any && !skipped)
                                Traverse(tree->nodes, o, SafeInverse(d), limit, [&](const Node& n) {
                                    for (int32_t i = n.a; i < n.a + n.count; ++i)
                                        offer(tree->tris[i], tree->ids[i]);
                                });
                        } else {
                            MeshTriangles(*s.mesh, [&](const Tri& t, const TriId& id) {
                                any = true;
                                if (!skipped)
                                    offer(t, id);
                            });
                        }
                        seq += any;
                        return any;
                    }};
    walk.WalkLevel(level, LevelMatrix(level), true);
    const auto branch = RunOf(walk.branches, c.skip.part);
    std::erase_if(found,
                  [&](const Found& f) { return f.seq >= branch.first && f.seq < branch.second; });
}

void Caster::CastWithoutTree(int32_t level, std::vector<Found>& walked, TreesApart& apart) {
    CastWithoutSceneTree(level, *this, limit, walked);
    if (!apart.meshes.empty())
        Maker().Start(std::move(apart.meshes), apart.work);
}

bool StartCaster(Caster& c, const Vec3& origin, const Vec3& dir, const RaySkip& skip) {
    c.dir = Normalized(dir);
    if (Length(c.dir) == 0)
        return false;
    c.origin = origin;
    c.invDir = SafeInverse(c.dir);
    c.skip = skip;
    return true;
}

// The hits in their order. The trees give them nearly sorted (nearer boxes first, a shape's
// hits together), so each is first moved back past the few that belong after it; a list far
// from its order is sorted outright. No two hits are equal in the order, so either way gives
// the same list.
void SortCandidates(std::vector<Candidate>& found) {
    const auto before = [](const Candidate& a, const Candidate& b) { return a.Before(b); };
    size_t moves = 0;
    const size_t budget = 8 * found.size() + 64;
    for (size_t i = 1; i < found.size() && moves <= budget; ++i) {
        const Candidate c = found[i];
        size_t j = i;
        for (; j > 0 && c.Before(found[j - 1]); --j)
            found[j] = found[j - 1];
        found[j] = c;
        moves += i - j;
    }
    if (moves > budget)
        std::sort(found.begin(), found.end(), before);
}

void SortedOut(std::vector<Candidate>& found, std::vector<RayHit>& hits) {
    SortCandidates(found);
    hits.reserve(hits.size() + found.size());
    for (const Candidate& f : found)
        hits.push_back(f.Hit());
}

} // namespace

void CastRay(int32_t level, const Vec3& origin, const Vec3& dir, const RaySkip& skip,
             std::vector<RayHit>& hits) {
    Caster c;
    if (!StartCaster(c, origin, dir, skip))
        return;
    // Kept from pick to pick, so that a pick takes no memory for its hits.
    thread_local std::vector<Candidate> found;
    thread_local std::vector<Found> walked;
    found.clear();
    walked.clear();
    c.all = &found;
    if (c.Cast(level, walked)) {
        SortedOut(found, hits);
        return;
    }
    std::sort(walked.begin(), walked.end(), FoundBefore);
    hits.reserve(hits.size() + walked.size());
    for (const Found& f : walked)
        hits.push_back(f.hit);
}

bool NearestHit(int32_t level, const Vec3& origin, const Vec3& dir, const RaySkip& skip,
                RayHit& hit, double maxDist) {
    Caster c;
    if (!StartCaster(c, origin, dir, skip))
        return false;
    c.limit = maxDist;
    std::vector<Found> walked;
    if (!c.Cast(level, walked)) {
        if (walked.empty())
            return false;
        hit = std::min_element(walked.begin(), walked.end(), FoundBefore)->hit;
        return true;
    }
    if (c.found)
        hit = c.best.Hit();
    return c.found;
}

void AwaitPickTrees() {
    Maker().Await();
}

bool PickTreesBeingMade() {
    return Maker().Busy();
}

void CastRayEveryTriangle(int32_t level, const Vec3& origin, const Vec3& dir, const RaySkip& skip,
                          std::vector<RayHit>& hits) {
    Vec3 d = Normalized(dir);
    if (Length(d) == 0)
        return;
    std::vector<Found> found;
    int32_t seq = 0;
    FrameSource fresh;
    BranchWalk walk{fresh, [&](int32_t part, int32_t child, int32_t model, int32_t index,
                        const kx::Shape& s, const WalkFrame& f, bool) {
        if (!f.invertible)
            return false;
        Instance in{part, child, model, index, seq, &f};
        bool skipped = skip.model == model && skip.shape == index;
        Vec3 o = TransformPoint(origin, f.inv), ld = TransformVector(d, f.inv);
        bool any = false;
        MeshTriangles(*s.mesh, [&](const Tri& t, const TriId& id) {
            any = true;
            double dist;
            if (!skipped && RayTri(t, o, ld, dist))
                found.push_back(MakeFound(in, id, dist));
        });
        seq += any;
        return any;
    }};
    walk.WalkLevel(level, LevelMatrix(level), true);
    auto branch = RunOf(walk.branches, skip.part);
    std::erase_if(found,
                  [&](const Found& f) { return f.seq >= branch.first && f.seq < branch.second; });
    // Found in walk order: a stable sort by distance alone keeps it for equal distances.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.hit.dist < b.hit.dist; });
    for (const Found& f : found)
        hits.push_back(f.hit);
}

} // namespace kx
