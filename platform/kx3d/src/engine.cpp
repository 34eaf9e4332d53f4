#include "engine.h"

#include "kx3d/kx3d.h"
#include "threads.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <vector>

namespace kx {

Session& S() {
    static Session* s = [] {
        auto* p = new Session;
        MakeDefaultDocument(p->doc);
        return p;
    }();
    return *s;
}
Document& D() {
    return S().doc;
}

double UnitFactor() {
    static const double f[] = {1.0, 10.0, 1000.0, 25.4, 303.03};
    int u = S().unit;
    return (u >= 0 && u <= 4) ? f[u] : 1.0;
}

Vec3 InV(const KxVec3* v) {
    if (!v)
        return {};
    return {In(v->x), In(v->y), In(v->z)};
}

void OutV(const Vec3& v, KxVec3* out) {
    if (!out)
        return;
    out->x = Out(v.x);
    out->y = Out(v.y);
    out->z = Out(v.z);
}

void OutPlain(const Vec3& v, KxVec3* out) {
    if (out)
        *out = {(float)v.x, (float)v.y, (float)v.z};
}

void PutText(char* out, const std::string& s, size_t cap) {
    if (!out || cap == 0)
        return;
    size_t n = std::min(s.size(), cap - 1);
    // Back off to the start of a UTF-8 sequence so that a cut never leaves half a character.
    if (n < s.size())
        while (n > 0 && (static_cast<uint8_t>(s[n]) & 0xC0) == 0x80)
            --n;
    std::memcpy(out, s.data(), n);
    out[n] = 0;
}

std::string InText(const char* s) {
    return s ? std::string(s) : std::string();
}

static void PutFloats(uint8_t* dst, std::initializer_list<float> v) {
    for (float f : v) {
        std::memcpy(dst, &f, 4);
        dst += 4;
    }
}

void MakeDefaultDocument(Document& out) {
    Document d;
    Part root;
    root.name = "root";
    d.parts.Add(root);
    ColorRec c;
    c.name = "標準色";
    PutFloats(c.info, {0.2f, 0.2f, 0.2f, 0.8f, 0.8f, 0.8f, 0, 0, 0, 0, 0, 0, 1.0f, 1.0f, 0, 0.5f});
    d.colors.Add(c);
    LightRec l;
    l.name = "太陽光源";
    PutFloats(l.rec, {1, 1,     1,    0.3f, 0.3f, 0.3f, 0.5f, 0.5f, -0.7071f, 0,
                      0, 10000, 0.3f, -45,  45,   0,    0,    1,    0,        0});
    l.shadeMode = 3;
    d.lights.Add(l);
    AddDefaultViews(d);
    out = std::move(d);
}

void ResetDocument() {
    MakeDefaultDocument(S().doc);
    S().dismissedImages.clear();
    S().currentParts = 0;
    S().allocateLayer = 0;
    S().currentColor = 0;
    S().currentLight = -1;
}

bool IsAncestor(int32_t anc, int32_t p) {
    for (int guard = 0; p >= 0 && guard < 1000000; ++guard) {
        if (p == anc)
            return true;
        const Part* q = D().parts.Get(p);
        if (!q)
            return false;
        p = q->parent;
    }
    return false;
}

void CollectSubtree(int32_t p, std::vector<int32_t>& out) {
    const Part* q = D().parts.Get(p);
    if (!q)
        return;
    out.push_back(p);
    for (int32_t c : q->children)
        CollectSubtree(c, out);
}

namespace {
// The part's own offset with a motion's offset on top: the motion's position turned by the
// part's rotation and added, its rotation added, its size multiplied.
Mat4 WithMotionOffset(const Part& p, const Vec3& pos, const Vec3& rot, const Vec3& size) {
    const Vec3 a = TransformVector(pos, FromOffset({}, p.rot, {1, 1, 1}));
    return FromOffset({p.pos.x + a.x, p.pos.y + a.y, p.pos.z + a.z},
                      {p.rot.x + rot.x, p.rot.y + rot.y, p.rot.z + rot.z},
                      {p.size.x * size.x, p.size.y * size.y, p.size.z * size.z});
}

// Item 17 of the extended environment switches the frozen poses as a whole.
bool FrozenMidWay(const Part& p) {
    const auto env = S().extEnv.find(kMidWayDisplayItem);
    return p.actionViewEnabled == 1 && (env == S().extEnv.end() || env->second != 0) &&
           Kxi_CheckAction(p.model) == 0 && Kxi_GetActionNum(p.model) > 1;
}
} // namespace

Mat4 PartMatrix(const Part& p) {
    // A part frozen mid-way in its motion is drawn, picked and measured where it stands: its
    // own offset combined with the motion's at the frozen time.
    Vec3 pos, rot, size{1, 1, 1};
    if (FrozenMidWay(p) && MotionOffsetAt(p.model, p.actionViewTime, pos, rot, size))
        return WithMotionOffset(p, pos, rot, size);
    return FromOffset(p.pos, p.rot, p.size);
}

Mat4 ShownPartMatrix(int32_t part, const Part& p) {
    // The pose the user froze the part at stays on show over one a motion played to.
    Vec3 pos, rot, size{1, 1, 1};
    if (!FrozenMidWay(p) && PlayedMotionOffset(part, pos, rot, size))
        return WithMotionOffset(p, pos, rot, size);
    return PartMatrix(p);
}

Mat4 WorldMatrix(int32_t part) {
    Mat4 m;
    // The root's offset is not applied: callers treat part 0 as the world frame.
    for (int guard = 0; part > 0 && guard < 1000000; ++guard) {
        const Part* p = D().parts.Get(part);
        if (!p)
            break;
        m = Multiply(m, PartMatrix(*p));
        part = p->parent;
    }
    return m;
}

int32_t FirstHolder(int32_t model) {
    for (int32_t i = 0; i < D().parts.Limit(); ++i)
        if (const Part* p = D().parts.Get(i); p && p->model == model)
            return i;
    return -1;
}

Mat4 ShapeMatrix(const Shape& s) {
    return FromOffset(s.pos, s.rot, s.size);
}

Shape* MutShape(int32_t model, int32_t shape) {
    const Model* m = D().models.Get(model);
    if (!m || shape < 0 || shape >= (int32_t)m->shapes.size())
        return nullptr;
    return &D().models.Mut(model)->shapes[shape];
}

const Shape* GetShape(int32_t model, int32_t shape) {
    const Model* m = D().models.Get(model);
    if (!m || shape < 0 || shape >= (int32_t)m->shapes.size())
        return nullptr;
    return &m->shapes[shape];
}

namespace {

// A shape and the frame its part puts it in.
struct PlacedShape {
    const Shape* shape;
    Mat4 frame;
    size_t points;
};

void CollectShapes(int32_t part, const Mat4& m, std::vector<PlacedShape>& out, bool visibleOnly) {
    const Part* p = D().parts.Get(part);
    if (!p || (visibleOnly && p->disp == 0))
        return;
    if (const Model* mo = D().models.Get(p->model))
        for (auto& s : mo->shapes)
            if (s.mesh) {
                size_t n = 0;
                for (auto& prim : *s.mesh)
                    n += prim.pos.size();
                out.push_back({&s, m, n});
            }
    for (int32_t c : p->children)
        if (const Part* cp = D().parts.Get(c))
            CollectShapes(c, Multiply(PartMatrix(*cp), m), out, visibleOnly);
}

// Gathered in a local box, which the compiler keeps in registers.
Box ShapeBox(const PlacedShape& placed) {
    const Mat4 sm = Multiply(ShapeMatrix(*placed.shape), placed.frame);
    Box own;
    for (auto& p : *placed.shape->mesh)
        for (auto& v : p.pos)
            own.Add(TransformPoint(v, sm));
    return own;
}

} // namespace

namespace {

// The boxes of the shapes walked since the document last changed. The panes' cameras walk the
// visible shapes after every change, so a save of the scene the user has just seen (Ctrl+S
// after an edit) takes those boxes rather than walking every vertex a second time.
struct KeptShapeBoxes {
    uint64_t generation = 0;
    const Document* doc = nullptr;
    std::unordered_multimap<const Shape*, std::pair<Mat4, Box>> boxes;
};

KeptShapeBoxes& CurrentKeptBoxes() {
    static KeptShapeBoxes kept;
    if (kept.generation != DocumentGeneration() || kept.doc != &D()) {
        kept.boxes.clear();
        kept.generation = DocumentGeneration();
        kept.doc = &D();
    }
    return kept;
}

const Box* FindKeptBox(const KeptShapeBoxes& kept, const PlacedShape& placed) {
    auto [from, to] = kept.boxes.equal_range(placed.shape);
    for (auto it = from; it != to; ++it)
        if (std::memcmp(it->second.first.m.data(), placed.frame.m.data(), sizeof placed.frame.m) == 0)
            return &it->second.second;
    return nullptr;
}

} // namespace

// Each shape's box is made apart (side by side for a large scene) and the boxes are joined in
// the order of the walk: the same box, bit for bit, as adding every point in turn.
static void AddSubtreeBox(int32_t part, const Mat4& m, Box& b, bool visibleOnly = false) {
    std::vector<PlacedShape> shapes;
    CollectShapes(part, m, shapes, visibleOnly);
    KeptShapeBoxes& kept = CurrentKeptBoxes();
    std::vector<Box> boxes(shapes.size());
    std::vector<size_t> walk; // the shapes whose box is not kept
    size_t total = 0;
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (const Box* k = FindKeptBox(kept, shapes[i])) {
            boxes[i] = *k;
        } else {
            walk.push_back(i);
            total += shapes[i].points;
        }
    }
    constexpr size_t kPointsAThread = size_t(1) << 18; // below this a thread costs more than it saves
    size_t threads = std::min<size_t>({total / kPointsAThread, walk.size(), 8, HardwareThreads()});
    if (threads < 2) {
        for (size_t i : walk)
            boxes[i] = ShapeBox(shapes[i]);
    } else {
        // Runs of shapes with about as many points each.
        std::vector<size_t> from{0};
        for (size_t j = 0, sum = 0; j < walk.size() && from.size() < threads; ++j) {
            sum += shapes[walk[j]].points;
            if (sum * threads >= total * from.size())
                from.push_back(j + 1);
        }
        from.push_back(walk.size());
        auto run = [&](size_t k) {
            for (size_t j = from[k]; j < from[k + 1]; ++j)
                boxes[walk[j]] = ShapeBox(shapes[walk[j]]);
        };
        std::vector<std::thread> helpers;
        for (size_t k = 1; k + 1 < from.size(); ++k)
            helpers.emplace_back(run, k);
        run(0);
        for (auto& t : helpers)
            t.join();
    }
    for (size_t i : walk)
        kept.boxes.emplace(shapes[i].shape, std::make_pair(shapes[i].frame, boxes[i]));
    for (const Box& own : boxes)
        b.Join(own);
}

Box SubtreeBox(int32_t part, const Mat4& m, bool visibleOnly) {
    Box b;
    AddSubtreeBox(part, m, b, visibleOnly);
    return b;
}

Box PartLocalBox(int32_t part) {
    Box b;
    AddSubtreeBox(part, Mat4{}, b);
    return b;
}

int32_t CountModelUsers(int32_t model) {
    int32_t n = 0;
    for (int32_t i = 0; i < D().parts.Limit(); ++i)
        if (const Part* p = D().parts.Get(i); p && p->model == model)
            ++n;
    return n;
}

PartTree::Node CaptureTree(int32_t part, bool link) {
    PartTree::Node n;
    const Part* p = D().parts.Get(part);
    if (!p)
        return n;
    n.part = *p;
    n.modelId = p->model;
    if (!link)
        if (const Model* m = D().models.Get(p->model))
            n.model = *m;
    for (int32_t c : p->children)
        n.children.push_back(CaptureTree(c, link));
    return n;
}

int32_t InsertTree(const PartTree::Node& node, int32_t parent, bool link) {
    Part p = node.part;
    p.parent = parent;
    p.children.clear();
    if (!p.extras->savedChildren.empty())
        p.extras.Edit().savedChildren.clear();
    p.light = -1; // a copy brings no light link; the caller's light list decides
    if (link && D().models.Has(node.modelId)) {
        p.model = node.modelId;
    } else if (node.model) {
        p.model = D().models.Add(*node.model);
    } else {
        p.model = -1;
    }
    int32_t id = D().parts.Add(p);
    if (Part* par = D().parts.Mut(parent))
        par->children.push_back(id);
    for (auto& c : node.children)
        InsertTree(c, id, link);
    return id;
}

void RemovePart(int32_t part) {
    if (part <= 0)
        return;
    std::vector<int32_t> ids;
    CollectSubtree(part, ids);
    const Part* p = D().parts.Get(part);
    if (!p)
        return;
    if (Part* par = D().parts.Mut(p->parent))
        std::erase(par->children, part);
    for (int32_t id : ids) {
        const Part* q = D().parts.Get(id);
        int32_t model = q ? q->model : -1;
        int32_t light = q ? q->light : -1;
        D().parts.Erase(id);
        if (model >= 0 && CountModelUsers(model) == 0)
            D().models.Erase(model);
        if (LightRec* l = D().lights.Mut(light); l && l->part == id)
            l->part = -1;
    }
}

void CallAppStates(const Document& from, const Document& to, int32_t msg) {
    for (auto& [id, reg] : S().appStates) {
        if (!reg.callback)
            continue;
        auto a = from.appState.find(id);
        auto b = to.appState.find(id);
        bool same = (a == from.appState.end()) == (b == to.appState.end()) &&
                    (b == to.appState.end() || a->second == b->second);
        if (same || b == to.appState.end())
            continue;
        KxAppStateData data{0, b->second.data(), (int32_t)b->second.size()};
        reg.callback(id, msg, &data);
    }
}

} // namespace kx
