#include "renderer.h"

#include "../engine.h"
#include "../threads.h"
#include "../views.h"
#include "back_image.h"
#include "diagrams.h"
#include "gl.h"
#include "gl_context.h"
#include "gl_util.h"
#include "passes.h"
#include "settings.h"
#include "shaders.h"
#include "textures.h"
#include "texturing.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace kx::render {
namespace {

struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLenum indexType = GL_UNSIGNED_INT; // 16-bit indices when the vertices allow
    GLsizei triCount = 0;               // indices of triangles, in the element buffer
    // The polygon edges, in a buffer of their own that the first frame drawing them as lines
    // builds and uploads: a shaded view never reads them.
    mutable GLuint lineEbo = 0;
    mutable GLsizei lineCount = 0;
    mutable bool linesUploaded = false;
    std::vector<GroupRange> groups;     // each face group's triangles, for its own texture
    Vec3 centre, lo, hi;                // of the vertices, in the shape's frame
    mutable uint64_t collection = 0;    // the last collection of items that met it
};

// What a mesh's upload sends, built from its face groups: the vertices (eight floats each), the
// triangles' indices, each face group's triangles and the box of the vertices, and when asked
// the polygon edges' indices; with the scratch of the building.
struct MeshArrays {
    std::vector<float> verts;
    std::vector<uint32_t> idx, lines;
    std::vector<GroupRange> groups;
    GLsizei triCount = 0, lineCount = 0;
    Box box;
    std::vector<uint64_t> slot;     // the vertex table of one face group
    std::vector<uint32_t> vertexOf; // its vertices' places in the buffer
};

// A shape of the frame. Its model matrix goes to GL in floats, made from `world` as it is drawn:
// a frame of many small parts holds one copy of it, not two.
struct Item {
    const GpuMesh* mesh;
    Mat4 world; // the shape's frame to world
    float normal[9];
    KxColorInfo color;
    double depth;  // of the centre along the view: set for translucent items, for their sorting
    bool mirrored; // negative determinant: the winding turns over
    bool castsShadow;
    bool plain; // no picture or reflection map falls on it: as a box it goes out with others
    const Shape* shape;
    int32_t envMap;
    bool wire = false;       // the part's draw type shows it as its edges alone
    bool recoloured = false; // the part's draw type paints it over: its pictures give way
    bool backCulled = false; // its faces turned away from the eye are left out (the polyhedron's
                             // own switch); the box that stands in for it while dragging is whole
};

// What the collection of a frame's items reads besides the shapes' own objects: while none of
// it changes, the items of the last collection are those a new one would make, bit for bit, but
// for the depths of the translucent ones, which follow the camera.
struct ItemsKey {
    uint64_t document = 0, picture = 0, uploads = 0;
    uint32_t shown = 0, shading = 0;
    int32_t shadows = 0, hiddenShadows = 0, drawTypes = 0, dragMode = 0, levelOfDetail = 0,
            partsDrawDepth = 0, partsDispMode = 0, whiteModel = 0;
    double lodSmall = 0;
    bool mask = false;
    bool operator==(const ItemsKey&) const = default;
};

struct SceneUniforms {
    GLint model, viewProj, normal, ambient, diffuse, specular, emission, opacity, shininess, lit,
        parallel, eye, forward, lightDiffuse, lightAmbient, lightPos, lightDir, lightAtten,
        lightCos, spotExp, fogMode, fogDensity, fogA, fogNear, fogFar, fogColor;
};

struct SceneProgram {
    GLuint id = 0;
    SceneUniforms u{};
    TexturingUniforms texturing;
};

// The frame's lights as the scene program takes them.
struct LightSet {
    int n = 0;
    int kind[kMaxLights];
    float dif[kMaxLights * 3], amb[kMaxLights * 3], pos[kMaxLights * 3], dir[kMaxLights * 3],
        att[kMaxLights * 3], cosv[kMaxLights];
};

struct Renderer {
    bool ready = false, failed = false;
    GLuint program = 0; // the one in use
    SceneUniforms u{};
    std::unordered_map<uint64_t, SceneProgram> programs; // by the features built in
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        int w = 0, h = 0;
        // The scene of the last render into the target, without the selection's marks: still in
        // the colour buffer when the render drew none, else in the kept copy.
        enum class Scene { None, InColor, InCopy } scene = Scene::None;
        uint64_t frame = 0; // that render
        GLuint keptFbo = 0, keptColor = 0;
    } target[4];
    uint64_t frames = 0; // renders so far
    PaneImage image[4];
    // The items of the last collection, kept for the frames after it while its key holds: a
    // frame of an unchanged scene walks them alone, not the parts, shapes and meshes again.
    std::vector<Item> opaque, translucent;      // translucent: sorted by depth for the frame
    std::vector<Item> shadowOnly;               // not drawn, but their shadows are
    std::vector<Item> collectedTranslucent;     // in the collection's order
    ItemsKey itemsKey;
    bool itemsKept = false;     // the items hold for itemsKey
    bool itemsKeepable = false; // nothing outside the key went into the collection
    size_t itemsTriangles = 0;  // of the opaque and translucent items
    uint64_t collections = 0;   // of items, so far
    std::vector<const Mesh*> unmet; // uploads the last collection did not meet
    std::vector<uint32_t> drawOrder;            // of the opaque items, in the scene pass
    bool anyTexture = false, anyEnvMap = false; // among the drawn items of the frame
    std::shared_ptr<const Mesh> cube;           // stands in for shapes drawn as boxes
    GLuint boxVao = 0, boxInstances = 0;        // the cube with a run of boxes, one instance each
    std::vector<float> instances;
    double lodSmall = 0;                 // shapes below this diagonal count as small
    bool maskNext = false, mask = false; // a mask is asked for; the current picture is one
    // Rows of a read-back on their way into the picture.
    std::vector<uint8_t> band;
    MeshArrays scratch; // for building meshes one at a time
    // Meshes of a frame built side by side on helper threads while the frame's collection
    // uploads them, each as soon as it is built: a mesh's state goes from 0 (waiting) to 1 (being
    // built, by a helper or by the upload that found it waiting) to 2 (built).
    struct Prebuilt {
        std::vector<std::shared_ptr<const Mesh>> todo; // in the order the collection meets them
        std::vector<MeshArrays> built;
        std::unique_ptr<std::atomic<int>[]> state;
        std::unordered_map<const Mesh*, size_t> index;
        std::atomic<size_t> next{0};
        std::atomic<bool> stop{false};
        std::vector<std::thread> helpers;
    } prebuilt;
    uint64_t prebuiltFor = 0; // the document generation the meshes were last looked over in
    std::vector<uint16_t> narrow;
    uint64_t uploads = 0; // meshes uploaded or dropped
    size_t uploaded = 0;  // bytes sent to GL buffers since the heap was last trimmed
    size_t unflushed = 0; // triangles drawn since the driver was last handed its queue
    GLsync flushed[2] = {}; // the last two pieces handed over, to wait for
    int nextFlushed = 0;    // the older of them
    size_t keptHeap = 0;  // freed heap the allocator keeps for the next frame, 0 its default
    GLuint idleFbo = 0, idleColor = 0; // a target of one pixel for the scenes that free others
};
Renderer R;

// Feature bits of a scene program: the light count, two bits of kind a light, then textures,
// reflection maps, fog and shadows.
constexpr uint64_t kTexturesBit = 1ull << 37, kEnvBit = 1ull << 38, kFogBit = 1ull << 39,
                   kShadowsBit = 1ull << 40, kInstancedBit = 1ull << 41;

uint64_t ProgramKey(const LightSet& l, bool textures, bool env, bool fog, bool shadows) {
    uint64_t key = (uint64_t)l.n;
    for (int i = 0; i < l.n; ++i)
        key |= (uint64_t)l.kind[i] << (5 + 2 * i);
    return key | (textures ? kTexturesBit : 0) | (env ? kEnvBit : 0) | (fog ? kFogBit : 0) |
           (shadows ? kShadowsBit : 0);
}

bool BuildProgram(uint64_t key, SceneProgram& out) {
    SceneFeatures f;
    int kinds[kMaxLights];
    f.lights = (int)(key & 31);
    for (int i = 0; i < f.lights; ++i)
        kinds[i] = (int)((key >> (5 + 2 * i)) & 3);
    f.kinds = kinds;
    f.textures = key & kTexturesBit;
    f.env = key & kEnvBit;
    f.fog = key & kFogBit;
    f.shadows = key & kShadowsBit;
    f.instanced = key & kInstancedBit;
    const SceneSources src = SceneProgramSources(f);
    GLuint p = LinkProgram(src.vertex.c_str(), {src.fragmentHead.c_str(), kSceneFS, kShadowFS});
    if (!p)
        return false;
    out.id = p;
    auto L = [p](const char* n) { return glGetUniformLocation(p, n); };
    auto& u = out.u;
    u.model = L("uModel");
    u.viewProj = L("uViewProj");
    u.normal = L("uNormal");
    u.ambient = L("uAmbient");
    u.diffuse = L("uDiffuse");
    u.specular = L("uSpecular");
    u.emission = L("uEmission");
    u.opacity = L("uOpacity");
    u.shininess = L("uShininess");
    u.lit = L("uLit");
    u.parallel = L("uParallel");
    u.eye = L("uEye");
    u.forward = L("uForward");
    u.lightDiffuse = L("uLightDiffuse");
    u.lightAmbient = L("uLightAmbient");
    u.lightPos = L("uLightPos");
    u.lightDir = L("uLightDir");
    u.lightAtten = L("uLightAtten");
    u.lightCos = L("uLightCos");
    u.spotExp = L("uSpotExp");
    u.fogMode = L("uFogMode");
    u.fogDensity = L("uFogDensity");
    u.fogA = L("uFogA");
    u.fogNear = L("uFogNear");
    u.fogFar = L("uFogFar");
    u.fogColor = L("uFogColor");
    out.texturing = FindTexturingUniforms(p);
    return true;
}

// The program with these features, built the first time; null when it cannot be built.
const SceneProgram* ProgramOf(uint64_t key) {
    auto it = R.programs.find(key);
    if (it == R.programs.end()) {
        SceneProgram p;
        if (!BuildProgram(key, p))
            return nullptr;
        it = R.programs.emplace(key, p).first;
    }
    return &it->second;
}

// Puts the program with these features in use, building it the first time.
bool UseProgram(uint64_t key) {
    const SceneProgram* it = ProgramOf(key);
    if (!it)
        return false;
    if (R.program != it->id) {
        R.program = it->id;
        R.u = it->u;
        UseTexturingUniforms(it->texturing);
    }
    glUseProgram(R.program);
    return true;
}

void Polygons(const Primitive& p, MeshArrays& a, bool edges) {
    const uint32_t* vertexOf = a.vertexOf.data();
    // Type 0 lists corner counts of consecutive vertices; type 1 a count and indices per polygon.
    size_t at = 0;
    uint32_t next = 0;
    const uint32_t nv = (uint32_t)p.pos.size();
    for (int32_t k = 0; k < p.polyCount && at < p.polys.size(); ++k) {
        uint32_t n = p.polys[at++];
        uint32_t corner[256];
        uint32_t m = 0;
        for (uint32_t j = 0; j < n; ++j) {
            uint32_t v;
            if (p.type == 1) {
                if (at >= p.polys.size())
                    return;
                v = p.polys[at++];
            } else {
                v = next++;
            }
            if (v < nv && m < 256)
                corner[m++] = v;
        }
        for (uint32_t j = 1; j + 1 < m; ++j) {
            a.idx.push_back(vertexOf[corner[0]]);
            a.idx.push_back(vertexOf[corner[j]]);
            a.idx.push_back(vertexOf[corner[j + 1]]);
        }
        for (uint32_t j = 0; edges && j < m && m > 1; ++j) {
            a.lines.push_back(vertexOf[corner[j]]);
            a.lines.push_back(vertexOf[corner[(j + 1) % m]]);
        }
    }
}

// Appends a face group's vertices as the vertex buffer takes them (position, normal, texture
// coordinates in floats), each distinct one once: corners that agree in every bit of the eight
// floats are the same input to the shaders, so sharing them leaves every pixel as it was, while
// the buffer shrinks to about a quarter on smooth surfaces. vertexOf maps the group's vertices
// to their place in the buffer.
void AddVertices(const Primitive& p, MeshArrays& a) {
    const size_t n = p.pos.size();
    a.vertexOf.resize(n);
    size_t size = 16;
    while (size < 2 * n)
        size *= 2;
    // Each slot holds a vertex's hash in its high half and its place + 1 in the low, 0 free, so
    // that a probe reads the vertex itself only when the hashes agree.
    a.slot.assign(size, 0);
    a.verts.reserve(a.verts.size() + 8 * n);
    for (size_t i = 0; i < n; ++i) {
        Vec3 nr = i < p.nrm.size() ? p.nrm[i] : Vec3{0, 0, 1};
        float v[8] = {(float)p.pos[i].x,
                      (float)p.pos[i].y,
                      (float)p.pos[i].z,
                      (float)nr.x,
                      (float)nr.y,
                      (float)nr.z,
                      2 * i + 1 < p.uv.size() ? p.uv[2 * i] : 0,
                      2 * i + 1 < p.uv.size() ? p.uv[2 * i + 1] : 0};
        uint64_t w[4];
        std::memcpy(w, v, sizeof v);
        uint64_t h = (w[0] * 0x9E3779B97F4A7C15ull) ^ (w[1] * 0xC2B2AE3D27D4EB4Full) ^
                     (w[2] * 0x165667B19E3779F9ull) ^ (w[3] * 0xD6E8FEB86659FD93ull);
        h ^= h >> 32;
        const uint64_t tag = h << 32;
        size_t at = (size_t)(h * 0x9E3779B97F4A7C15ull >> 40) & (size - 1);
        for (;; at = (at + 1) & (size - 1)) {
            const uint64_t e = a.slot[at];
            if (!e) {
                a.slot[at] = tag | (uint32_t)(a.verts.size() / 8 + 1);
                a.vertexOf[i] = (uint32_t)(a.verts.size() / 8);
                a.verts.insert(a.verts.end(), v, v + 8);
                break;
            }
            const uint32_t place = (uint32_t)e - 1;
            if ((e & ~0xFFFFFFFFull) == tag &&
                std::memcmp(&a.verts[8 * (size_t)place], v, sizeof v) == 0) {
                a.vertexOf[i] = place;
                break;
            }
        }
    }
}

void Build(const Mesh& mesh, MeshArrays& a, bool edges = false) {
    a.verts.clear();
    a.idx.clear();
    a.lines.clear();
    a.groups.clear();
    a.box = Box{};
    for (const Primitive& p : mesh) {
        AddVertices(p, a);
        for (const Vec3& v : p.pos)
            a.box.Add(v);
        GLsizei first = (GLsizei)a.idx.size();
        Polygons(p, a, edges);
        a.groups.push_back({first, (GLsizei)a.idx.size() - first});
    }
    a.triCount = (GLsizei)a.idx.size();
    a.lineCount = (GLsizei)a.lines.size();
}

// A mesh's arrays as the upload sends them, without the scratch of their building.
void BuildForUpload(const Mesh& mesh, MeshArrays& a) {
    Build(mesh, a);
    a.slot = {};
    a.vertexOf = {};
    a.lines = {};
}

// The arrays the frame's helpers build for this mesh, once built (here, when no helper has
// started on them yet); null when they build none for it.
MeshArrays* TakePrebuilt(const std::shared_ptr<const Mesh>& mesh) {
    auto& pb = R.prebuilt;
    auto it = pb.index.find(mesh.get());
    if (it == pb.index.end() || pb.todo[it->second] != mesh)
        return nullptr;
    const size_t i = it->second;
    pb.index.erase(it);
    int waiting = 0;
    if (pb.state[i].compare_exchange_strong(waiting, 1)) {
        BuildForUpload(*mesh, pb.built[i]);
        pb.state[i] = 2;
    }
    for (int now; (now = pb.state[i].load()) != 2;)
        pb.state[i].wait(now);
    return &pb.built[i];
}

void DeleteBuffers(const GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
    glDeleteBuffers(1, &g.lineEbo);
}

const GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh) {
    auto it = R.meshes.find(mesh.get());
    if (it != R.meshes.end()) {
        // The same mesh when it shares the kept one's owner: a mesh made anew at a freed one's
        // address has an owner of its own, as the kept weak reference holds the old one.
        const std::weak_ptr<const Mesh>& kept = it->second.source;
        if (!kept.owner_before(mesh) && !mesh.owner_before(kept))
            return &it->second;
        DeleteBuffers(it->second);
        R.meshes.erase(it);
    }
    ++R.uploads;
    MeshArrays* pre = TakePrebuilt(mesh);
    if (!pre)
        Build(*mesh, R.scratch);
    const MeshArrays& a = pre ? *pre : R.scratch;
    const Box& box = a.box;
    GpuMesh g;
    g.source = mesh;
    g.triCount = a.triCount;
    g.groups = a.groups;
    g.centre = box.Empty() ? Vec3{} : (box.lo + box.hi) * 0.5;
    g.lo = box.Empty() ? Vec3{} : box.lo;
    g.hi = box.Empty() ? Vec3{} : box.hi;
    R.uploaded += a.verts.size() * sizeof(float) + a.idx.size() * 4;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, a.verts.size() * sizeof(float), a.verts.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    if (a.verts.size() / 8 <= 0xFFFF) {
        g.indexType = GL_UNSIGNED_SHORT;
        R.narrow.assign(a.idx.begin(), a.idx.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, R.narrow.size() * 2, R.narrow.data(), GL_STATIC_DRAW);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, a.idx.size() * 4, a.idx.data(), GL_STATIC_DRAW);
    }
    for (int a = 0; a < 3; ++a)
        glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, (void*)0);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, (void*)12);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, (void*)24);
    glBindVertexArray(0);
    if (pre)
        *pre = MeshArrays{};
    return &R.meshes.emplace(mesh.get(), g).first->second;
}

// Builds the arrays of the meshes the frame will upload on a few helper threads, when there are
// many vertices to go: a model just opened has each of its meshes built once, and the building is
// most of the upload. The uploads themselves stay on the drawing thread, which goes on collecting
// the frame and uploads each mesh as it comes, beside the building of the next ones.
void PrebuildUploads() {
    // Only a change to the document brings meshes to upload: a frame after none finds them all.
    if (R.prebuiltFor == DocumentGeneration())
        return;
    R.prebuiltFor = DocumentGeneration();
    std::vector<std::shared_ptr<const Mesh>> todo;
    std::unordered_set<const Mesh*> seen;
    std::unordered_set<int32_t> visited;
    size_t vertices = 0;
    // Parts in the collection's order: each before its children, the children in their order.
    std::vector<int32_t> stack{0};
    while (!stack.empty()) {
        const int32_t id = stack.back();
        stack.pop_back();
        const Part* p = D().parts.Get(id);
        if (!p || p->hidden || !visited.insert(id).second)
            continue;
        if (const Model* m = D().models.Get(p->model))
            for (const Shape& sh : m->shapes) {
                if (!sh.mesh || sh.mesh->empty() || !seen.insert(sh.mesh.get()).second)
                    continue;
                if (auto it = R.meshes.find(sh.mesh.get());
                    it != R.meshes.end() && it->second.source.lock() == sh.mesh)
                    continue;
                todo.push_back(sh.mesh);
                for (const Primitive& prim : *sh.mesh)
                    vertices += prim.pos.size();
            }
        stack.insert(stack.end(), p->children.rbegin(), p->children.rend());
    }
    constexpr size_t kVerticesAtLeast = 200000; // below this a thread costs more than it saves
    const size_t helpers = std::min<size_t>({todo.size(), HardwareThreads() - 1, 7});
    if (vertices < kVerticesAtLeast || helpers < 1)
        return;
    auto& pb = R.prebuilt;
    pb.todo = std::move(todo);
    pb.built.assign(pb.todo.size(), MeshArrays{});
    pb.state = std::make_unique<std::atomic<int>[]>(pb.todo.size());
    for (size_t i = 0; i < pb.todo.size(); ++i) {
        pb.state[i] = 0;
        pb.index[pb.todo[i].get()] = i;
    }
    pb.next = 0;
    pb.stop = false;
    for (size_t k = 0; k < helpers; ++k)
        pb.helpers.emplace_back([] {
            auto& pb = R.prebuilt;
            for (size_t i; !pb.stop && (i = pb.next++) < pb.todo.size();) {
                int waiting = 0;
                if (!pb.state[i].compare_exchange_strong(waiting, 1))
                    continue; // its upload came first and builds it
                BuildForUpload(*pb.todo[i], pb.built[i]);
                pb.state[i] = 2;
                pb.state[i].notify_all();
            }
        });
}

// The helpers of the frame's building stopped and what they built and no upload took dropped.
void EndPrebuild() {
    auto& pb = R.prebuilt;
    pb.stop = true;
    for (auto& t : pb.helpers)
        t.join();
    pb.helpers.clear();
    pb.todo.clear();
    pb.built.clear();
    pb.state.reset();
    pb.index.clear();
}

// Drops the uploads of face groups that no shape holds any more. After a collection each upload
// is looked at, and those the collection did not meet are noted: while its items are kept, the
// shapes are those it met, unchanged, and hold their meshes, so only the noted ones can have
// been let go since.
void PurgeMeshes(bool afterCollection) {
    auto drop = [](std::unordered_map<const Mesh*, GpuMesh>::iterator it) {
        ++R.uploads;
        DeleteBuffers(it->second);
        return R.meshes.erase(it);
    };
    if (afterCollection) {
        R.unmet.clear();
        for (auto it = R.meshes.begin(); it != R.meshes.end();) {
            if (it->second.source.expired()) {
                it = drop(it);
            } else {
                if (it->second.collection != R.collections)
                    R.unmet.push_back(it->first);
                ++it;
            }
        }
        return;
    }
    for (size_t i = 0; i < R.unmet.size();) {
        auto it = R.meshes.find(R.unmet[i]);
        if (it == R.meshes.end() || it->second.source.expired()) {
            if (it != R.meshes.end())
                drop(it);
            R.unmet[i] = R.unmet.back();
            R.unmet.pop_back();
        } else {
            ++i;
        }
    }
}

bool EnsureTarget(int pane, int w, int h) {
    auto& t = R.target[pane];
    if (t.fbo && t.w == w && t.h == h)
        return true;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenRenderbuffers(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              t.depth);
    t.w = w;
    t.h = h;
    t.scene = Renderer::Target::Scene::None;
    if (t.keptColor) { // the kept copy takes the new size when it is next needed
        glDeleteFramebuffers(1, &t.keptFbo);
        glDeleteRenderbuffers(1, &t.keptColor);
        t.keptFbo = t.keptColor = 0;
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Copies the target's colour buffer (bound) into its kept copy, or back from it.
bool CopyScene(int pane, bool back) {
    auto& t = R.target[pane];
    if (!t.keptColor) {
        glGenFramebuffers(1, &t.keptFbo);
        glGenRenderbuffers(1, &t.keptColor);
        glBindRenderbuffer(GL_RENDERBUFFER, t.keptColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, t.w, t.h);
        glBindFramebuffer(GL_FRAMEBUFFER, t.keptFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  t.keptColor);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        if (!complete)
            return false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, back ? t.keptFbo : t.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, back ? t.fbo : t.keptFbo);
    glBlitFramebuffer(0, 0, t.w, t.h, 0, 0, t.w, t.h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    return true;
}

void ToFloat(const Mat4& m, float* out) {
    for (int i = 0; i < 16; ++i)
        out[i] = (float)m.m[i];
}

KxColorInfo ColorOf(int32_t index) {
    KxColorInfo c;
    const ColorRec* rec = D().colors.Get(index);
    if (!rec)
        rec = D().colors.Get(0);
    if (rec)
        std::memcpy(&c, rec->info, sizeof c);
    else
        c = KxColorInfo{{0.2f, 0.2f, 0.2f}, {0.8f, 0.8f, 0.8f}, {}, {}, 1, 1, 0, 0.5f, 0, {}};
    if (R.mask) {
        c = KxColorInfo{};
        c.opacity = 1;
        return c;
    }
    if (DS().whiteModel) {
        for (int i = 0; i < 3; ++i) {
            c.ambient[i] = 0.3f;
            c.diffuse[i] = 0.9f;
            c.emission[i] = 0;
        }
        c.opacity = 1;
    }
    return c;
}

// The unit cube [0,1]^3 that a shape's box is drawn with while dragging.
const std::shared_ptr<const Mesh>& UnitCube() {
    if (R.cube)
        return R.cube;
    Primitive p;
    // Corner bits 0 x, 1 y, 2 z; each face counter-clockwise seen from outside.
    const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    const Vec3 normals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int f = 0; f < 6; ++f) {
        for (int c : faces[f]) {
            p.pos.push_back({(double)(c & 1), (double)((c >> 1) & 1), (double)((c >> 2) & 1)});
            p.nrm.push_back(normals[f]);
        }
        p.polys.push_back(4);
    }
    p.polyCount = 6;
    R.cube = std::make_shared<const Mesh>(Mesh{p});
    return R.cube;
}

// While dragging, the level of detail draws a shape as its box: level 2 every shape, level 1
// the small ones and those deeper in the tree than the detailed draw depth.
bool DrawsAsBox(const GpuMesh& g, const Mat4& sm, int depth) {
    const DrawSettings& ds = DS();
    if (!ds.dragMode || ds.levelOfDetail <= 0)
        return false;
    if (ds.levelOfDetail >= 2 || (ds.partsDrawDepth >= 0 && depth > ds.partsDrawDepth))
        return true;
    Box b;
    for (int i = 0; i < 8; ++i)
        b.Add(TransformPoint(
            {i & 1 ? g.hi.x : g.lo.x, i & 2 ? g.hi.y : g.lo.y, i & 4 ? g.hi.z : g.lo.z}, sm));
    return Length(b.hi - b.lo) < R.lodSmall;
}

// A picture falls on the shape or on one of its face groups.
bool Textured(const Shape& s) {
    return s.texture >= 0 || std::any_of(s.primTextures.begin(), s.primTextures.end(),
                                         [](int32_t t) { return t >= 0; });
}

// The draw types a part may be given while the engine-wide switch is on: 0 takes its parent's,
// -1 its shapes' own colours, -2 half transparent, -3 grey, -4 glowing, -5 inverted, -6 a wire
// frame, -7 hidden (the branch stays out), above 0 the colour of that index.
constexpr int32_t kOwnColours = -1, kHalfTransparent = -2, kGrey = -3, kGlowing = -4,
                  kInverted = -5, kWireFrame = -6;

// A shape's colour as its part's draw type shows it; true when that colour stands in for the
// shape's pictures too.
bool ApplyDrawType(int32_t type, KxColorInfo& c) {
    float* parts[4] = {c.ambient, c.diffuse, c.specular, c.emission};
    switch (type) {
    case kHalfTransparent: c.opacity = std::min(c.opacity, 0.5f); return false;
    case kGrey:
        for (float* v : parts) {
            const float y = 0.299f * v[0] + 0.587f * v[1] + 0.114f * v[2];
            v[0] = v[1] = v[2] = y;
        }
        return true;
    case kGlowing:
        for (int i = 0; i < 3; ++i)
            c.emission[i] = std::max(c.emission[i], c.diffuse[i]);
        return false;
    case kInverted:
        for (float* v : {c.ambient, c.diffuse})
            for (int i = 0; i < 3; ++i)
                v[i] = 1 - std::clamp(v[i], 0.0f, 1.0f);
        return true;
    default:
        if (type > 0) {
            c = ColorOf(type);
            return true;
        }
        return false;
    }
}

// Collects the visible shapes of a branch; a branch that is not shown still casts its shadows
// when the hidden-part shadow option is on. `inherited` is the draw type a part of type 0 takes.
void Collect(int32_t partId, const Mat4& parent, int depth, bool shadowOnly,
             int32_t inherited = kOwnColours) {
    const Part* p = D().parts.Get(partId);
    if (!p || p->hidden || depth > 1000)
        return;
    const int32_t drawType =
        !S().partsDrawTypeEnabled ? kOwnColours : p->drawType == 0 ? inherited : p->drawType;
    // A part frozen mid-way stands where its motion puts it, which no change of the document
    // shows: the frames of such a scene collect their items afresh.
    if (p->actionViewEnabled == 1)
        R.itemsKeepable = false;
    const bool shadowsOn = DS().Option(0x10000) != 0;
    const bool hiddenShadows = shadowsOn && DS().Option(0x10001);
    // The ceiling level is drawn faint under the translucent mode; hiding it is left to the
    // draw type its parts are given (-7), so that the engine-wide draw-type switch can keep the
    // shapes of ceiling lights and fixtures on screen while the hidden levels are off.
    bool hiddenLevel = p->visibleGroup == 4;
    if (!p->disp || (S().partsDrawTypeEnabled && p->drawType == -7)) {
        if (!hiddenShadows)
            return;
        shadowOnly = true;
    }
    Mat4 world = partId == 0 ? parent : Multiply(ShownPartMatrix(partId, *p), parent);
    if (const Model* m = D().models.Get(p->model)) {
        // Shapes whose display bits (the option word's top byte) fall outside the shown mask
        // stay out: the wall pass marks the walls it hides that way. The second mask says
        // which of them still cast shadows.
        const uint32_t shown = (uint32_t)DS().Option(20, (int32_t)0xFF000000u);
        const uint32_t shading = (uint32_t)DS().Option(21, (int32_t)0xFF000000u);
        int32_t envMap = -2; // the part's reflection map, found for its first shape drawn
        for (const Shape& s : m->shapes) {
            if (!s.mesh || s.mesh->empty())
                continue;
            const uint32_t bits = (uint32_t)s.option & 0xFF000000u;
            const bool drawn = !shadowOnly && !(bits & ~shown);
            const bool casts = !s.noLightShield && !(bits & ~shading);
            // Shapes the mask hides from view still cast their shadows.
            if (!drawn && !(casts && shadowsOn))
                continue;
            Mat4 sm = Multiply(ShapeMatrix(s), world);
            Item it;
            it.mesh = Upload(s.mesh);
            it.mesh->collection = R.collections;
            if (!it.mesh->triCount)
                continue;
            if (DrawsAsBox(*it.mesh, sm, depth)) {
                Vec3 ext = it.mesh->hi - it.mesh->lo;
                const GpuMesh* box = Upload(UnitCube());
                box->collection = R.collections;
                sm = BoxFrame({std::max(ext.x, 1e-3), std::max(ext.y, 1e-3), std::max(ext.z, 1e-3)},
                              it.mesh->lo, sm);
                it.mesh = box;
            } else {
                it.backCulled = s.par->backculling != 0;
            }
            it.world = sm;
            Mat4 inv;
            if (!Invert(sm, inv))
                continue;
            for (int r = 0; r < 3; ++r) // inverse transpose, read column-major by GL
                for (int c = 0; c < 3; ++c)
                    it.normal[c * 3 + r] = (float)inv.at(c, r);
            double det = sm.at(0, 0) * (sm.at(1, 1) * sm.at(2, 2) - sm.at(1, 2) * sm.at(2, 1)) -
                         sm.at(0, 1) * (sm.at(1, 0) * sm.at(2, 2) - sm.at(1, 2) * sm.at(2, 0)) +
                         sm.at(0, 2) * (sm.at(1, 0) * sm.at(2, 1) - sm.at(1, 1) * sm.at(2, 0));
            it.mirrored = det < 0;
            it.castsShadow = casts;
            it.color = ColorOf(s.color);
            if (s.noDiffuse) // lit by the ambient part only
                for (int k = 0; k < 3; ++k)
                    it.color.diffuse[k] = it.color.specular[k] = 0;
            it.shape = &s;
            if (envMap == -2)
                envMap = InheritedEnvMap(partId);
            it.envMap = envMap;
            it.plain = envMap < 0 && !Textured(s);
            if (!R.mask) {
                it.recoloured = ApplyDrawType(drawType, it.color);
                it.wire = drawType == kWireFrame;
                it.plain = it.plain || it.recoloured;
            }
            if (hiddenLevel && DS().partsDispMode == 1)
                it.color.opacity = std::min(it.color.opacity, 0.3f);
            it.depth = 0;
            if (!drawn)
                R.shadowOnly.push_back(it);
            else
                (it.color.opacity < 0.999f ? R.collectedTranslucent : R.opaque).push_back(it);
        }
    }
    for (int32_t c : p->children)
        Collect(c, world, depth + 1, shadowOnly, drawType);
}

ItemsKey CurrentItemsKey() {
    const DrawSettings& ds = DS();
    return {.document = DocumentGeneration(),
            .picture = PictureGeneration(),
            .uploads = R.uploads,
            .shown = (uint32_t)ds.Option(20, (int32_t)0xFF000000u),
            .shading = (uint32_t)ds.Option(21, (int32_t)0xFF000000u),
            .shadows = ds.Option(0x10000),
            .hiddenShadows = ds.Option(0x10001),
            .drawTypes = S().partsDrawTypeEnabled,
            .dragMode = ds.dragMode,
            .levelOfDetail = ds.levelOfDetail,
            .partsDrawDepth = ds.partsDrawDepth,
            .partsDispMode = ds.partsDispMode,
            .whiteModel = ds.whiteModel,
            .lodSmall = R.lodSmall,
            .mask = R.mask};
}

// The frame's items: those of the last collection while nothing it read has changed, else a new
// collection (with the uploads of the meshes it meets), and the translucent ones sorted for the
// camera, farthest first.
void CollectItems(const PaneCamera& cam) {
    const ItemsKey key = CurrentItemsKey();
    PrebuildUploads();
    const bool collect = !R.itemsKept || !(key == R.itemsKey);
    if (collect) {
        ++R.collections;
        R.opaque.clear();
        R.collectedTranslucent.clear();
        R.shadowOnly.clear();
        R.itemsKeepable = true;
        Collect(0, Mat4{}, 0, false);
        R.anyTexture = R.anyEnvMap = false;
        R.itemsTriangles = 0;
        for (const auto* list : {&R.opaque, &R.collectedTranslucent})
            for (const Item& it : *list) {
                R.anyTexture = R.anyTexture || Textured(*it.shape);
                R.anyEnvMap = R.anyEnvMap || it.envMap >= 0;
                R.itemsTriangles += (size_t)it.mesh->triCount / 3;
            }
    }
    EndPrebuild();
    // The meshes dropped are those no shape holds, so none of the items'. The key is taken after
    // the frame's uploads and drops: one made or dropped later (a released context) is a change.
    PurgeMeshes(collect);
    R.itemsKept = R.itemsKeepable;
    if (R.itemsKept)
        R.itemsKey = CurrentItemsKey();
    R.translucent = R.collectedTranslucent;
    for (Item& it : R.translucent)
        it.depth = Dot(TransformPoint(it.mesh->centre, it.world) - cam.eye, cam.forward);
    if (!R.translucent.empty())
        std::sort(R.translucent.begin(), R.translucent.end(),
                  [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

void GatherLights(LightSet& ls) {
    int& n = ls.n;
    n = 0;
    int* kind = ls.kind;
    float *dif = ls.dif, *amb = ls.amb, *pos = ls.pos, *dir = ls.dir, *att = ls.att,
          *cosv = ls.cosv;
    for (int32_t i = 0; i < D().lights.Limit() && n < kMaxLights; ++i) {
        const LightRec* l = D().lights.Get(i);
        if (!l || !l->applied || !S().sceneLightsOn)
            continue;
        KxLightRecord r;
        std::memcpy(&r, l->rec, sizeof r);
        kind[n] = std::clamp(r.kind, 0, 2);
        Vec3 d = Normalized({r.direction[0], r.direction[1], r.direction[2]});
        if (Length(d) == 0)
            d = {0, 0, -1};
        for (int k = 0; k < 3; ++k) {
            dif[n * 3 + k] = r.diffuse[k];
            amb[n * 3 + k] = r.ambient[k];
            pos[n * 3 + k] = r.location[k];
            att[n * 3 + k] = r.attenuation[k];
        }
        dir[n * 3] = (float)d.x;
        dir[n * 3 + 1] = (float)d.y;
        dir[n * 3 + 2] = (float)d.z;
        if (att[n * 3] + att[n * 3 + 1] + att[n * 3 + 2] <= 0)
            att[n * 3] = 1;
        cosv[n] = (float)std::cos(std::clamp(r.spotAngle, 0.0f, 90.0f) * 3.14159265 / 180);
        ++n;
    }
}

void SendLights(const LightSet& l) {
    const int n = l.n;
    if (!n)
        return;
    glUniform3fv(R.u.lightDiffuse, n, l.dif);
    glUniform3fv(R.u.lightAmbient, n, l.amb);
    glUniform3fv(R.u.lightPos, n, l.pos);
    glUniform3fv(R.u.lightDir, n, l.dir);
    glUniform3fv(R.u.lightAtten, n, l.att);
    glUniform1fv(R.u.lightCos, n, l.cosv);
    float spotExp = S().fallOff[1] > 0 ? S().fallOff[1] : 12.0f;
    glUniform1f(R.u.spotExp, spotExp);
}

// The mesh's polygon edges in their buffer, built from the mesh the first time they are drawn
// (its vertex array bound).
void UploadLines(const GpuMesh& g) {
    if (g.linesUploaded)
        return;
    g.linesUploaded = true;
    const std::shared_ptr<const Mesh> mesh = g.source.lock();
    if (!mesh)
        return;
    Build(*mesh, R.scratch, true);
    g.lineCount = R.scratch.lineCount;
    glGenBuffers(1, &g.lineEbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.lineEbo);
    if (g.indexType == GL_UNSIGNED_SHORT) {
        R.narrow.assign(R.scratch.lines.begin(), R.scratch.lines.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, R.narrow.size() * 2, R.narrow.data(), GL_STATIC_DRAW);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, R.scratch.lines.size() * 4, R.scratch.lines.data(),
                     GL_STATIC_DRAW);
    }
}

} // namespace

// The software rasteriser bins each triangle of a frame (a few hundred bytes of it) and draws
// none until it is flushed or its scene is full, and it keeps several scenes: a frame of many
// triangles would hold them all binned at once, and the heap they grow stays resident after the
// frame. Flushed every few thousand triangles, the scenes stay small and reuse the same memory,
// and the drawing threads start while the frame is still being sent. The rasteriser makes a
// new scene whenever those it has are all waiting to be drawn, and keeps each it made: a frame
// that runs ahead of the drawing threads (a busy machine) waits for the older of the last two
// pieces instead, so that the scenes and their memory stay few. The picture is the same: the
// scenes are drawn one after another, each in the order its triangles came.
void SentTriangles(size_t triangles) {
    R.unflushed += triangles;
    if (R.unflushed >= kTrianglesPerFlush) {
        R.unflushed = 0;
        // At most two pieces wait to be drawn: the next piece waits for the oldest of them.
        GLsync& oldest = R.flushed[R.nextFlushed];
        if (oldest) {
            glClientWaitSync(oldest, 0, GL_TIMEOUT_IGNORED);
            glDeleteSync(oldest);
        }
        oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        R.nextFlushed ^= 1;
        glFlush();
    }
}

namespace {

void DrawItem(const Item& it, bool lines) {
    const auto& u = R.u;
    float model[16];
    ToFloat(it.world, model);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, model);
    glUniformMatrix3fv(u.normal, 1, GL_FALSE, it.normal);
    const KxColorInfo& c = it.color;
    glUniform3fv(u.ambient, 1, c.ambient);
    glUniform3fv(u.diffuse, 1, c.diffuse);
    glUniform3fv(u.specular, 1, c.specular);
    glUniform3fv(u.emission, 1, c.emission);
    glUniform1f(u.opacity, std::clamp(c.opacity, 0.0f, 1.0f));
    glUniform1f(u.shininess, std::clamp(c.highlight, 0.0f, 1.0f) * 128);
    glBindVertexArray(it.mesh->vao);
    if (lines) {
        // The edges' buffer stands in the vertex array for the draw, then the triangles' again.
        UploadLines(*it.mesh);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, it.mesh->lineEbo);
        glDrawElements(GL_LINES, it.mesh->lineCount, it.mesh->indexType, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, it.mesh->ebo);
        SentTriangles((size_t)it.mesh->lineCount / 2);
    } else {
        // A shape painted over by its part's draw type goes out in that colour alone.
        static const Shape kNoPictures;
        DrawFaces(it.recoloured ? kNoPictures : *it.shape, it.recoloured ? -1 : it.envMap, c,
                  it.mesh->groups, it.mesh->triCount, it.mesh->indexType);
        SentTriangles((size_t)it.mesh->triCount / 3);
    }
}

// The rows come out in the target's own order (RGBA), a band at a time into a scratch that stays
// in the cache, and go to their places in the picture (GL's first row is the bottom one) with red
// and blue swapped: the bytes a BGRA read gives, at about half its cost.
void ReadBack(int pane, int w, int h) {
    PaneImage& img = R.image[pane];
    img.w = w;
    img.h = h;
    const size_t stride = (size_t)w * 4;
    img.pixels.resize(stride * h);
    constexpr int kBandRows = 32;
    R.band.resize(stride * kBandRows);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    for (int y = 0; y < h; y += kBandRows) {
        const int rows = std::min(kBandRows, h - y);
        glReadPixels(0, y, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, R.band.data());
        for (int r = 0; r < rows; ++r)
            SwapRedAndBlue(R.band.data() + r * stride,
                           img.pixels.data() + size_t(h - 1 - y - r) * stride, size_t(w));
    }
}

// Whether an item's box lies wholly beyond one side of the view's clip volume, so that drawing it
// would give no pixel: its corners in clip space, each side tested for all eight at once. Shadows
// and the other passes still take every item.
bool OutsideView(const Item& it, const Mat4& viewProj) {
    const Mat4 m = Multiply(it.world, viewProj);
    const Vec3& lo = it.mesh->lo;
    const Vec3& hi = it.mesh->hi;
    unsigned outside = 0x3F;
    for (int i = 0; i < 8 && outside; ++i) {
        double x = i & 1 ? hi.x : lo.x, y = i & 2 ? hi.y : lo.y, z = i & 4 ? hi.z : lo.z;
        double c[4];
        for (int k = 0; k < 4; ++k)
            c[k] = x * m.at(0, k) + y * m.at(1, k) + z * m.at(2, k) + m.at(3, k);
        // A little room, so that rounding never drops what touches the edge.
        double w = c[3] + 1e-6 * std::abs(c[3]) + 1e-9;
        unsigned bits = (c[0] < -w) | (c[0] > w) << 1 | (c[1] < -w) << 2 | (c[1] > w) << 3 |
                        (c[2] < -w) << 4 | (c[2] > w) << 5;
        outside &= bits;
    }
    return outside != 0;
}

// Floats of one box instance: model matrix, normal matrix, ambient and opacity, diffuse and
// shininess, specular, emission (the attributes 3 to 13 of the instanced program).
constexpr int kInstanceFloats = 16 + 9 + 4 + 4 + 3 + 3;

// The upload of the unit cube the boxes are drawn with, when there is one.
const GpuMesh* CubeUpload() {
    auto cube = R.cube ? R.meshes.find(R.cube.get()) : R.meshes.end();
    return cube == R.meshes.end() ? nullptr : &cube->second;
}

// A box that can go out with its neighbours in one instanced call: the colour alone decides its
// look, as no picture or reflection map can fall on it.
bool Instanceable(const Item& it, const GpuMesh* cube) {
    return cube && it.mesh == cube && it.plain && !it.wire;
}

// Points the box vertex array's instance attributes (bound, with the instances' buffer) at the
// instance `first` of the buffer and on.
void PointBoxInstances(size_t first) {
    const int sizes[11] = {4, 4, 4, 4, 3, 3, 3, 4, 4, 3, 3};
    size_t at = first * kInstanceFloats;
    for (int a = 0; a < 11; ++a) {
        glVertexAttribPointer(3 + a, sizes[a], GL_FLOAT, GL_FALSE, kInstanceFloats * 4,
                              (void*)(at * 4));
        at += sizes[a];
    }
}

void EnsureBoxVao(const GpuMesh& cube) {
    if (R.boxVao)
        return;
    glGenVertexArrays(1, &R.boxVao);
    glGenBuffers(1, &R.boxInstances);
    glBindVertexArray(R.boxVao);
    glBindBuffer(GL_ARRAY_BUFFER, cube.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cube.ebo);
    for (int a = 0; a < 3; ++a)
        glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, (void*)0);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, (void*)12);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, (void*)24);
    glBindBuffer(GL_ARRAY_BUFFER, R.boxInstances);
    for (int a = 0; a < 11; ++a) {
        glEnableVertexAttribArray(3 + a);
        glVertexAttribDivisor(3 + a, 1);
    }
    PointBoxInstances(0);
    glBindVertexArray(0);
}

// The opaque items drawOrder[first, last) names, boxes all, in one call and in that order.
void DrawBoxes(size_t first, size_t last, const PaneCamera& cam) {
    R.instances.clear();
    for (size_t i = first; i < last; ++i) {
        const Item& it = R.opaque[R.drawOrder[i]];
        if (OutsideView(it, cam.viewProj))
            continue;
        const KxColorInfo& c = it.color;
        float* f = &*R.instances.insert(R.instances.end(), kInstanceFloats, 0.0f);
        ToFloat(it.world, f);
        std::copy(it.normal, it.normal + 9, f + 16);
        std::copy(c.ambient, c.ambient + 3, f + 25);
        f[28] = std::clamp(c.opacity, 0.0f, 1.0f);
        std::copy(c.diffuse, c.diffuse + 3, f + 29);
        f[32] = std::clamp(c.highlight, 0.0f, 1.0f) * 128;
        std::copy(c.specular, c.specular + 3, f + 33);
        std::copy(c.emission, c.emission + 3, f + 36);
    }
    if (R.instances.empty())
        return;
    const GpuMesh& cube = *R.opaque[R.drawOrder[first]].mesh;
    EnsureBoxVao(cube);
    glBindVertexArray(R.boxVao);
    glBindBuffer(GL_ARRAY_BUFFER, R.boxInstances);
    glBufferData(GL_ARRAY_BUFFER, R.instances.size() * 4, R.instances.data(), GL_STREAM_DRAW);
    InstancesInPieces(R.instances.size() / kInstanceFloats, (size_t)cube.triCount / 3,
                      [&](size_t first, size_t n) {
                          PointBoxInstances(first);
                          glDrawElementsInstanced(GL_TRIANGLES, cube.triCount, cube.indexType,
                                                  nullptr, (GLsizei)n);
                      });
}

// The order the scene pass draws the opaque items in. Under a parallel view the items fall into
// slabs of depth that hold each item whole and lie apart by more than the depth buffer and the
// shaders' rounding can bridge; the slabs go out nearest first and each slab's items in their
// own order. A view along rows of parts thus draws each row's nearest part first, and the parts
// behind it fail the depth test before they are shaded, where drawn farthest first each would be
// shaded over the last. The picture is the same: with the depth test passing equal depths, a
// pixel ends with the last of the fragments nearest to it, and only items in the same slab can
// bring fragments of equal depth, which keep their order.
void OrderOpaque(const PaneCamera& cam) {
    const size_t n = R.opaque.size();
    R.drawOrder.resize(n);
    for (size_t i = 0; i < n; ++i)
        R.drawOrder[i] = (uint32_t)i;
    const Mat4& vp = cam.viewProj;
    const bool parallel = vp.at(0, 3) == 0 && vp.at(1, 3) == 0 && vp.at(2, 3) == 0;
    if (!parallel || n < 2)
        return;
    // Each item's extent in the depth of clip space (-1 near to 1 far), from its box.
    struct Span {
        double lo, hi;
        uint32_t item;
    };
    static std::vector<Span> spans; // kept from frame to frame, as the item lists are
    static std::vector<uint32_t> slabOf, count;
    spans.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Item& it = R.opaque[i];
        double d[4]; // the depth column of the item's frame to clip space
        for (int k = 0; k < 4; ++k)
            d[k] = it.world.at(k, 0) * vp.at(0, 2) + it.world.at(k, 1) * vp.at(1, 2) +
                   it.world.at(k, 2) * vp.at(2, 2) + it.world.at(k, 3) * vp.at(3, 2);
        const Vec3 c = (it.mesh->lo + it.mesh->hi) * 0.5, e = (it.mesh->hi - it.mesh->lo) * 0.5;
        const double z = c.x * d[0] + c.y * d[1] + c.z * d[2] + d[3];
        const double h = std::abs(e.x * d[0]) + std::abs(e.y * d[1]) + std::abs(e.z * d[2]);
        spans[i] = {z - h, z + h, (uint32_t)i};
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
    // Far more than a step of the 24-bit depth buffer (1.2e-7 of this range) and the rounding of
    // the float matrices and of the rasteriser's interpolation.
    constexpr double kApart = 1e-4;
    slabOf.resize(n);
    uint32_t slabs = 0;
    double reach = -HUGE_VAL;
    for (const Span& sp : spans) {
        if (slabs == 0 || sp.lo > reach + kApart)
            ++slabs;
        reach = std::max(reach, sp.hi);
        slabOf[sp.item] = slabs - 1;
    }
    if (slabs < 2)
        return;
    count.assign(slabs + 1, 0);
    for (size_t i = 0; i < n; ++i)
        ++count[slabOf[i] + 1];
    for (uint32_t k = 1; k <= slabs; ++k)
        count[k] += count[k - 1];
    for (size_t i = 0; i < n; ++i)
        R.drawOrder[count[slabOf[i]]++] = (uint32_t)i;
}

// The scene pass of one view into the bound framebuffer and viewport.
void DrawScene(int pane, const PaneCamera& cam, const float* bgc) {
    const bool shaded = DS().shaded != 0;
    // Reflection maps belong to the perspective view only.
    const bool plain = DS().whiteModel || R.mask;
    const bool textures = shaded && DS().texture && !plain;
    const bool reflections = shaded && pane == 3 && !plain;
    const int fogMode = R.mask ? 0 : DS().fogMode;
    LightSet lights;
    GatherLights(lights);
    const uint64_t key = ProgramKey(lights, textures && R.anyTexture, reflections && R.anyEnvMap,
                                    fogMode != 0, ShadowsActive());
    // What every program of the frame takes, again after each change of program. A program is
    // put in use when the first draw that needs it comes, so that a frame of boxes alone sends
    // the frame's uniforms to the instanced program only.
    uint64_t inUse = ~0ull;
    auto use = [&](uint64_t k) {
        if (inUse == k)
            return true;
        if (!UseProgram(k))
            return false;
        inUse = k;
        float vp[16];
        ToFloat(cam.viewProj, vp);
        const auto& u = R.u;
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, vp);
        glUniform1i(u.parallel, cam.parallel ? 1 : 0);
        glUniform3f(u.eye, (float)cam.eye.x, (float)cam.eye.y, (float)cam.eye.z);
        glUniform3f(u.forward, (float)cam.forward.x, (float)cam.forward.y, (float)cam.forward.z);
        glUniform1i(u.lit, shaded ? 1 : 0);
        SetTexturing(textures, reflections);
        SendLights(lights);
        BindShadows(R.program);
        glUniform1i(u.fogMode, fogMode);
        glUniform1f(u.fogDensity, DS().fogDensity);
        glUniform1f(u.fogA, DS().fogA);
        glUniform1f(u.fogNear, (float)cam.nearZ);
        glUniform1f(u.fogFar, (float)cam.farZ);
        glUniform3fv(u.fogColor, 1, bgc);
        return true;
    };
    if (!ProgramOf(key))
        return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // A shape that hides its faces seen from behind has them culled by their winding, which a
    // mirrored shape turns over. The panes' views mirror nothing: an elevation from its other
    // side is the same view turned round.
    bool culling = false;
    auto cullFor = [&](const Item* it) {
        const bool cull = it && it->backCulled && shaded && !it->wire;
        if (cull)
            glFrontFace(it->mirrored ? GL_CW : GL_CCW);
        if (cull != culling)
            (cull ? glEnable : glDisable)(GL_CULL_FACE);
        culling = cull;
    };
    OrderOpaque(cam);
    const std::vector<uint32_t>& order = R.drawOrder;
    const GpuMesh* cube = CubeUpload();
    for (size_t i = 0; i < order.size();) {
        // A run of neighbouring boxes goes out in one call, so that the order stays the same.
        size_t j = i;
        while (shaded && j < order.size() && Instanceable(R.opaque[order[j]], cube))
            ++j;
        if (j - i > 1) {
            if (!use(key | kInstancedBit))
                return;
            cullFor(nullptr);
            DrawBoxes(i, j, cam);
            i = j;
            continue;
        }
        const Item& it = R.opaque[order[i++]];
        if (!OutsideView(it, cam.viewProj)) {
            if (!use(key))
                return;
            cullFor(&it);
            DrawItem(it, !shaded || it.wire);
        }
    }
    cullFor(nullptr);
    glFrontFace(GL_CCW);
    if (!R.translucent.empty()) {
        // Back to front, without depth writes, so that nearer glass blends over what is behind.
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        // Only the faces turned to the viewer: a closed glass shell is one layer of glass.
        if (shaded)
            glEnable(GL_CULL_FACE);
        for (const Item& it : R.translucent) {
            if (OutsideView(it, cam.viewProj))
                continue;
            if (!use(key))
                break;
            glFrontFace(it.mirrored ? GL_CW : GL_CCW);
            DrawItem(it, !shaded || it.wire);
        }
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
}

// The driver bins a frame's triangles into memory it frees when the frame is done, about 100 bytes
// a triangle in view. By default the allocator gives the freed top of its heap back to the system
// and the next frame takes it again, page by zeroed page: past about 5 million triangles that
// costs more than the drawing. The heap is let keep a frame's worth; the trim after a model's
// upload still hands back what a load left.
void KeepFrameHeap() {
    const size_t want = R.itemsTriangles * 128;
    if (want <= std::max<size_t>(R.keptHeap, 64u << 20))
        return;
    size_t keep = 64u << 20;
    while (keep < want)
        keep *= 2;
    // Fixing one threshold ends the allocator's own tuning of the other: large blocks up to the
    // size it would have grown to come from the heap, as they did.
    if (!R.keptHeap)
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, (int)std::min<size_t>(keep, 1u << 30));
    R.keptHeap = keep;
}

} // namespace

uint64_t MeshUploads() {
    return R.uploads;
}

void ForEachSolid(SolidFn fn, void* context) {
    for (const auto* list : {&R.opaque, &R.shadowOnly})
        for (const Item& it : *list) {
            float model[16];
            ToFloat(it.world, model);
            fn(Solid{model, it.mesh->vao, it.mesh->vbo, it.mesh->ebo, it.mesh->triCount,
                     it.mesh->indexType, it.castsShadow, it.mesh->lo, it.mesh->hi},
               context);
        }
}

namespace {
// The first program compiled in whatever thread has the context: most of its time is the
// driver's compiler starting. The shadow map's program and target follow, so that the first
// frame with shadows does not wait for them.
void CompileFirstProgram() {
    if (R.ready || R.failed)
        return;
    if (UseProgram(0)) {
        R.ready = true;
        ReadyShadows();
    } else {
        R.failed = true;
    }
}
} // namespace

void StartReadying() {
    if (!R.ready && !R.failed)
        StartCreating(&CompileFirstProgram);
}

bool Ready() {
    // What a helper readying the context wrote is read after it is done.
    Settle();
    if (R.ready)
        return MakeCurrent();
    if (R.failed || !MakeCurrent())
        return false;
    CompileFirstProgram();
    return R.ready;
}

void RequestMask() {
    R.maskNext = true;
    for (PaneImage& img : R.image)
        img.valid = false;
}

PaneImage& Image(int pane) {
    return R.image[std::clamp(pane, 0, 3)];
}

namespace {
void FinishPicture(int pane, int w, int h, bool marks);
bool RedrawMarksOnly(int pane, int w, int h, const PaneCamera& cam);
} // namespace

bool Render(int pane, int w, int h, bool marks) {
    if (pane < 0 || pane > 3 || w < 1 || h < 1 || !Ready())
        return false;
    if (!EnsureTarget(pane, w, h))
        return false;
    R.mask = R.maskNext;
    R.maskNext = false;
    if (R.mask)
        marks = false;
    PaneCamera cam = CameraOf(pane, w, h);
    SubView sub[2];
    int subCount = 0;
    const bool split = marks && SplitIntoSubViews(pane, w, h, sub, subCount);
    if (marks && !split && RedrawMarksOnly(pane, w, h, cam))
        return true;
    R.lodSmall = 0;
    if (DS().dragMode && DS().levelOfDetail == 1) {
        Box scene = SceneBox();
        R.lodSmall = scene.Empty() ? 0 : 0.1 * Length(scene.hi - scene.lo);
    }
    CollectItems(cam);
    PrepareShadows();

    const GLuint fbo = R.target[pane].fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    int32_t bg = R.mask ? 0xFFFFFF : DS().backColor[pane];
    float bgc[3] = {(bg & 0xFF) / 255.0f, ((bg >> 8) & 0xFF) / 255.0f,
                    ((bg >> 16) & 0xFF) / 255.0f};
    glClearColor(bgc[0], bgc[1], bgc[2], 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    BeginTextureFrame();
    if (!R.mask)
        DrawBackImage(pane, w, h);
    if (!split) {
        if (!R.mask)
            DrawGrid(pane, cam, w, h);
        DrawScene(pane, cam, bgc);
    }
    for (int i = 0; i < subCount; ++i) {
        const SubView& v = sub[i];
        glViewport(v.x, v.y, v.w, v.h);
        glColorMask(v.colorMask != 2, v.colorMask != 1, v.colorMask != 1, GL_TRUE);
        if (i > 0) { // each eye hides only its own far surfaces
            glEnable(GL_SCISSOR_TEST);
            glScissor(v.x, v.y, v.w, v.h);
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        }
        DrawScene(pane, v.cam, bgc);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    PurgeTextures();
    glViewport(0, 0, w, h);
    ApplyScreenEffects(pane, cam, fbo, w, h);
    auto& target = R.target[pane];
    target.frame = ++R.frames;
    target.scene = Renderer::Target::Scene::None;
    if (!split && marks) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        // Without a selection there are no handles to draw, and the scene is the picture.
        if (!AnyHandles()) {
            target.scene = Renderer::Target::Scene::InColor;
        } else {
            if (CopyScene(pane, false))
                target.scene = Renderer::Target::Scene::InCopy;
            DrawHandles(cam, w, h);
        }
    }
    FinishPicture(pane, w, h, marks);
    // A frame that uploaded a model leaves the heap with the freed scratch of its load and of the
    // driver's first pass over it; handing those pages back keeps the resident memory to what the
    // model holds.
    if (R.uploaded >= (32u << 20)) {
        R.uploaded = 0;
        malloc_trim(0);
    }
    KeepFrameHeap();
    return true;
}

namespace {

// The picture of a render: read back, its diagrams blended in, and what it shows noted.
void FinishPicture(int pane, int w, int h, bool marks) {
    glBindFramebuffer(GL_FRAMEBUFFER, R.target[pane].fbo);
    ReadBack(pane, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    PaneImage& img = R.image[pane];
    img.marks = marks;
    img.frame = R.target[pane].frame;
    img.marksShown = MarksGeneration();
    // The scene is kept apart only when a diagram is blended over it; without one the picture is
    // the scene, and a diagram added later takes its copy then.
    img.sceneInPixels = !marks || !AnyDiagramLine(pane);
    if (img.sceneInPixels)
        img.scene.clear();
    else
        img.scene = img.pixels;
    if (marks)
        DrawDiagrams(pane, img);
    img.valid = true;
    // A mask is no picture of the scene: generation 0 makes the pane draw afresh next time.
    img.generation = R.mask ? 0 : DS().generation;
    img.settings = SettingsFingerprint(DS());
    img.shown = PictureGeneration();
    R.mask = false;
    img.key = CameraKeyOf(pane);
}

// Only the selection's marks changed since the pane's picture was made, and its scene is kept
// on the target: the marks are drawn again over that scene, which gives the picture a whole
// render would, without drawing the scene. False when the scene must be drawn.
bool RedrawMarksOnly(int pane, int w, int h, const PaneCamera& cam) {
    using Scene = Renderer::Target::Scene;
    auto& target = R.target[pane];
    const PaneImage& img = R.image[pane];
    const bool sceneCurrent = img.valid && img.marks && img.w == w && img.h == h &&
                              img.frame == target.frame && target.scene != Scene::None &&
                              img.generation == DS().generation &&
                              img.settings == SettingsFingerprint(DS()) &&
                              img.shown == PictureGeneration() && img.key == CameraKeyOf(pane);
    if (!sceneCurrent || img.marksShown == MarksGeneration())
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, w, h);
    if (target.scene == Scene::InCopy && !CopyScene(pane, true))
        return false;
    const bool any = AnyHandles();
    if (any && target.scene == Scene::InColor) {
        if (!CopyScene(pane, false))
            return false;
        target.scene = Scene::InCopy;
    }
    if (any)
        DrawHandles(cam, w, h);
    FinishPicture(pane, w, h, true);
    return true;
}

} // namespace

void ReturnScratch() {
    if (R.ready && MakeCurrent()) {
        // The software rasteriser keeps the binned triangles of its last scene until it starts
        // another, about a hundred bytes a triangle drawn: empty scenes on a target of one pixel
        // (of no pane) let it go; a second in case the last frame filled two.
        if (!R.idleFbo) {
            glGenFramebuffers(1, &R.idleFbo);
            glGenRenderbuffers(1, &R.idleColor);
            glBindRenderbuffer(GL_RENDERBUFFER, R.idleColor);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1, 1);
            glBindFramebuffer(GL_FRAMEBUFFER, R.idleFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      R.idleColor);
        }
        for (int i = 0; i < 2; ++i) {
            glBindFramebuffer(GL_FRAMEBUFFER, R.idleFbo);
            glViewport(0, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glFinish();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    }
    malloc_trim(0);
}

void Release() {
    Settle();
    if (R.ready && MakeCurrent()) {
        for (auto& [k, g] : R.meshes)
            DeleteBuffers(g);
        for (auto& t : R.target) {
            glDeleteFramebuffers(1, &t.fbo);
            glDeleteRenderbuffers(1, &t.color);
            glDeleteRenderbuffers(1, &t.depth);
            glDeleteFramebuffers(1, &t.keptFbo);
            glDeleteRenderbuffers(1, &t.keptColor);
        }
        for (auto& [k, p] : R.programs)
            glDeleteProgram(p.id);
        for (GLsync& f : R.flushed)
            glDeleteSync(f);
        glDeleteVertexArrays(1, &R.boxVao);
        glDeleteBuffers(1, &R.boxInstances);
        glDeleteFramebuffers(1, &R.idleFbo);
        glDeleteRenderbuffers(1, &R.idleColor);
        ReleaseTexturing();
        ReleaseBackImage();
        ReleasePasses();
    }
    R.meshes.clear();
    R.opaque.clear();
    R.translucent.clear();
    R.collectedTranslucent.clear();
    R.shadowOnly.clear();
    R.itemsKept = false;
    R.unmet.clear();
    R.cube.reset();
    R.boxVao = R.boxInstances = 0;
    R.idleFbo = R.idleColor = 0;
    R.flushed[0] = R.flushed[1] = nullptr;
    R.unflushed = 0;
    R.prebuiltFor = 0;
    for (auto& t : R.target)
        t = {};
    for (auto& i : R.image)
        i = {};
    R.programs.clear();
    R.program = 0;
    R.ready = false;
    DestroyContext();
}

} // namespace kx::render
