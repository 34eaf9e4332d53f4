// Putting a parsed scene script into the scene. The script's root part becomes the target part
// (its transform becomes the target's offset), its shapes a model of the target and its children
// child parts; further top-level parts become further children. Colours, textures and lights are
// added to the scene, the viewpoints to the registered views, the walk paths as new paths, the
// sensors to the target part and a part's motion to its model; a part's PMID values are its
// work-parts id and flags (0 for an ordinary part), its HDBL blocks its header-level blocks (the
// floor-plan program's per-part file data); a background sets the colour of
// its pane (every pane for -1) and the perspective pane's picture. Lengths are converted from the
// script's unit.
//
// The script's texture settings, as this engine reads their letters and values:
//   mapping kind  P planar, C cylinder, S sphere, B box (by the face's main axis); D the mesh's
//                 own per-vertex coordinates, which the shape then holds
//   letter 2      projection axis Z, Y or X
//   letter 3      T: values 1 and 2 are repeat counts; S: they are the texture's size
//   letter 4      M: the texture is lit with the shape
//   letter 5      T: black is transparent
//   letter 6      S: a sticker, laid once
//   values 3-5    rotation in degrees, then the texture origin's offset
// A setting that differs from its texture's own mapping gets a texture of its own.
// A mesh's normals (per face corner, by its normal indexes) and per-vertex coordinates are kept
// as the shape's face group. A motion's first key value is the seconds to the next key.
#include "files.h"
#include "script_records.h"

#include "../engine.h"
#include "../geom.h"
#include "../tessellate.h"
#include "kx3d/kx3d_draw.h"
#include "kx3d/kx3d_files.h"
#include "tlos/paths.h"

#include <cstring>
#include <memory>

namespace kx::files {
namespace {

double UnitMm(uint16_t unit) {
    static const double f[] = {1, 10, 1000, 25.4, 303.03};
    return f[unit];
}

struct Target {
    double mm;
    std::string dir;
    std::vector<int32_t> colorIds, textureIds;
    std::vector<int32_t> derived; // textures made for settings of this script
};

int32_t MapIndex(const std::vector<int32_t>& ids, int32_t i, int32_t none) {
    return i >= 0 && i < (int32_t)ids.size() ? ids[i] : none;
}

// `base` laid as the setting says.
TextureRec Mapped(TextureRec base, const STexSet& ts, double mm) {
    if (ts.kind != 'D') {
        static const char kKinds[] = "PCSB";
        const char* k = ts.kind ? std::strchr(kKinds, ts.kind) : nullptr;
        bool sized = ts.units == 'S';
        base.method = (k ? (int32_t)(k - kKinds) : 0) | (sized ? 4 : 0);
        base.direction = ts.axis == 'Z' ? 0 : ts.axis == 'Y' ? 1 : 2;
        base.hDiv = (float)(sized ? ts.v1 * mm : ts.v1);
        base.vDiv = (float)(sized ? ts.v2 * mm : ts.v2);
        base.rotate = ts.rotate;
        base.offX = (float)(ts.offX * mm);
        base.offY = (float)(ts.offY * mm);
    }
    base.modulation =
        (ts.lit == 'M' ? 1 : 0) | (ts.transparent == 'T' ? 2 : 0) | (ts.sticker == 'S' ? 4 : 0);
    for (auto& [k, v] : ts.blocks)
        base.blocks[k] = v;
    return base;
}

bool SameTexture(const TextureRec& a, const TextureRec& b) {
    return a.path == b.path && a.name == b.name && a.method == b.method &&
           a.direction == b.direction && a.hDiv == b.hDiv && a.vDiv == b.vDiv &&
           a.modulation == b.modulation && a.reverse == b.reverse && a.rotate == b.rotate &&
           a.offX == b.offX && a.offY == b.offY && a.blocks == b.blocks;
}

// The texture a shape's setting lays: the entry itself when the setting matches its mapping.
int32_t ShapeTexture(int16_t index, const STexSet& ts, Target& t) {
    int32_t id = MapIndex(t.textureIds, index, -1);
    const TextureRec* entry = D().textures.Get(id);
    if (!entry)
        return -1;
    TextureRec m = Mapped(*entry, ts, t.mm);
    if (SameTexture(m, *entry))
        return id;
    for (int32_t d : t.derived)
        if (SameTexture(*D().textures.Get(d), m))
            return d;
    t.derived.push_back(D().textures.Add(std::move(m)));
    return t.derived.back();
}

// The mesh's own face group: its normals (the face's own where an index names none), or the
// faces' or smoothed ones, and its per-vertex
// coordinates, split under the 16-bit corner count of a group. `e` is the unit-space scale.
void OwnMesh(const SShape& ss, const Vec3& e, Shape& s) {
    const auto& pv = s.poly.verts;
    std::vector<Vec3> smooth;
    if (ss.normals.empty() && ss.optS == 'S') {
        smooth.assign(pv.size(), Vec3{});
        for (auto& t : s.poly.tris) {
            Vec3 n = Cross(pv[t.v[1]] - pv[t.v[0]], pv[t.v[2]] - pv[t.v[0]]);
            for (uint16_t v : t.v)
                smooth[v] = smooth[v] + n;
        }
        for (auto& n : smooth)
            n = Normalized(n);
    }
    Mesh groups;
    for (auto& f : ss.faces)
        for (size_t k = 1; k + 1 < f.v.size(); ++k) {
            if (groups.empty() || groups.back().pos.size() + 3 > 65535) {
                groups.emplace_back();
                groups.back().name = "多面体";
            }
            Primitive& p = groups.back();
            const size_t corner[3] = {0, k, k + 1};
            Vec3 flat = Normalized(Cross(pv[f.v[k]] - pv[f.v[0]], pv[f.v[k + 1]] - pv[f.v[0]]));
            for (size_t c : corner) {
                uint16_t vi = f.v[c];
                p.pos.push_back(pv[vi]);
                Vec3 n = flat;
                if (c < f.n.size() && f.n[c] < ss.normals.size()) {
                    const Vec3& m = ss.normals[f.n[c]];
                    n = Normalized(Vec3{m.x * e.x, m.y * e.y, m.z * e.z});
                } else if (!smooth.empty()) {
                    n = smooth[vi];
                }
                p.nrm.push_back(Length(n) > 0 ? n : flat);
                if (!ss.uvs.empty()) {
                    p.uv.push_back(ss.uvs[2 * vi]);
                    p.uv.push_back(ss.uvs[2 * vi + 1]);
                }
            }
            p.polys.push_back(3);
            ++p.polyCount;
        }
    if (groups.empty())
        return;
    auto held = std::make_shared<std::vector<std::vector<float>>>();
    for (auto& p : groups) {
        if (ss.uvs.empty())
            DefaultUV(p);
        held->push_back(p.uv);
    }
    s.mesh = std::make_shared<const Mesh>(std::move(groups));
    s.primTextures.assign(s.mesh->size(), -1);
    if (!ss.uvs.empty()) {
        s.customUV = held;
        s.holdTCoord = true;
    }
    ApplyTextures(s);
}

// A script shape as an engine shape: meshes become polyhedra in unit space, extrusions
// extrusions of their section.
bool MakeShape(const SShape& ss, Target& t, Shape& s) {
    s = Shape{};
    s.name = ss.name;
    s.rot = ss.rot;
    s.color = MapIndex(t.colorIds, ss.color, 0);
    s.texture = ss.texture >= 0 ? ShapeTexture(ss.texture, ss.tex, t) : -1;
    if (!ss.blocks.empty())
        s.extras.Edit().blocks = ss.blocks;
    if (ss.locked)
        for (int i = 0; i < 3; ++i)
            s.handle[i] = ss.handle[i];
    Vec3 scale{ss.size.x, ss.size.y, ss.size.z};
    Vec3 pos = ss.pos * t.mm;
    Vec3 e{1, 1, 1};
    if (ss.mesh) {
        if (ss.verts.size() < 3 || ss.faces.empty())
            return false;
        s.kind = 0;
        Box b;
        for (auto& v : ss.verts)
            b.Add(v * t.mm);
        e = b.hi - b.lo;
        for (double* c : {&e.x, &e.y, &e.z})
            if (*c <= 1e-9)
                *c = 1;
        Vec3 origin{(b.lo.x + b.hi.x) / 2, (b.lo.y + b.hi.y) / 2, b.lo.z};
        for (auto& v : ss.verts) {
            Vec3 m = v * t.mm;
            s.poly.verts.push_back(
                {(m.x - origin.x) / e.x, (m.y - origin.y) / e.y, (m.z - origin.z) / e.z});
        }
        for (auto& f : ss.faces)
            for (size_t k = 1; k + 1 < f.v.size(); ++k) {
                // Fan triangles: the inner diagonals are hidden edges.
                int32_t edges = (k > 1 ? 1 : 0) | (k + 2 < f.v.size() ? 2 : 0);
                s.poly.tris.push_back({{f.v[0], f.v[k], f.v[k + 1]}, edges});
            }
        if (s.poly.tris.empty())
            return false;
        s.par.Edit().smoothing = ss.optS == 'S';
        s.par.Edit().backculling = ss.optC == 'C';
        s.size = {e.x * scale.x, e.y * scale.y, e.z * scale.z};
        Vec3 o{origin.x * scale.x, origin.y * scale.y, origin.z * scale.z};
        s.pos = pos + TransformVector(o, FromOffset({}, s.rot, {1, 1, 1}));
    } else {
        if (ss.section.size() < 3)
            return false;
        s.kind = 7;
        Box b;
        for (auto& p : ss.section) {
            Point2 q{(float)(p.x * t.mm), (float)(p.y * t.mm)};
            s.par.Edit().sectionPts.push_back(q);
            b.Add(Vec3{q.x, q.y, 0});
        }
        s.par.Edit().sectionFlags = ss.sectionFlags;
        s.par.Edit().section = 1;
        s.size = {(b.hi.x - b.lo.x) * scale.x, (b.hi.y - b.lo.y) * scale.y, scale.z * t.mm};
        // The engine draws the section about the shape's place: the section's own place (its
        // middle, a letter's along a line of text) moves the shape there, as a mesh's does.
        Vec3 o{(b.lo.x + b.hi.x) / 2 * scale.x, (b.lo.y + b.hi.y) / 2 * scale.y, 0};
        s.pos = pos + TransformVector(o, FromOffset({}, s.rot, {1, 1, 1}));
    }
    for (auto& p : ss.partials) {
        if (p.number < 0 || p.number > 4096)
            continue;
        TextureRec tr;
        std::string found = FindReferenced(p.file, t.dir);
        tr.path = found.empty() ? p.file : found;
        int32_t id = D().textures.Add(Mapped(tr, p.tex, t.mm));
        if ((int32_t)s.primTextures.size() <= p.number)
            s.primTextures.resize(p.number + 1, -1);
        s.primTextures[p.number] = id;
    }
    Rebuild(s);
    if (ss.mesh && (!ss.normals.empty() || !ss.uvs.empty()))
        OwnMesh(ss, e, s);
    return true;
}

void PutMotion(const SAction& a, int32_t part, double mm) {
    int32_t m = D().parts.Get(part)->model;
    if (!D().models.Has(m)) {
        m = D().models.Add(Model{});
        D().parts.Mut(part)->model = m;
    }
    Motion mo;
    mo.type = a.type >= 1 && a.type <= 3 ? a.type : 1;
    mo.loops = a.option;
    double time = 0;
    for (auto& k : a.keys) {
        MotionKey key;
        key.time = time;
        key.pos = Vec3{k[1], k[2], k[3]} * mm;
        key.rot = {k[4], k[5], k[6]};
        key.size = {k[7], k[8], k[9]};
        mo.keys.push_back(key);
        time += k[0];
    }
    for (int i = 0; i < 4; ++i) {
        mo.sounds[i] = a.texts[i];
        if (!a.texts[i].empty())
            mo.soundSwitch = 1;
    }
    D().motions.Put(m, std::move(mo));
}

void PutFrame(const SFrame& f, int32_t part, Target& t, bool offset) {
    Part* p = D().parts.Mut(part);
    p->name = f.name;
    if (offset) {
        p->pos = f.pos * t.mm;
        p->rot = f.rot;
        p->size = f.scale;
    }
    p->disp = f.shown ? 1 : 0;
    p->layerDisp = f.layer ? 1 : 0;
    if (f.locked)
        for (int i = 0; i < 3; ++i)
            p->handle[i] = f.handle[i];
    p->envMap = MapIndex(t.textureIds, f.envMap, -1);
    for (auto& [k, v] : f.blocks)
        p->extras.Edit().blocks[k] = v;
    for (auto& [k, v] : f.headerBlocks)
        p->extras.Edit().headerBlocks[k] = v;
    if (f.workId != 0) {
        p->workId = f.workId;
        p->workFlags = f.workFlags;
    }
    if (!f.shapes.empty()) {
        int32_t m = p->model;
        if (!D().models.Has(m)) {
            m = D().models.Add(Model{});
            D().parts.Mut(part)->model = m;
        }
        for (auto& ss : f.shapes) {
            Shape s;
            if (MakeShape(ss, t, s))
                D().models.Mut(m)->shapes.push_back(std::move(s));
        }
    }
    if (f.action && !f.action->keys.empty())
        PutMotion(*f.action, part, t.mm);
    for (auto& c : f.children) {
        Part child;
        child.parent = part;
        int32_t id = D().parts.Add(child);
        D().parts.Mut(part)->children.push_back(id);
        PutFrame(*c, id, t, true);
    }
}

// A file the script names: where it is found, else beside the script.
std::string Resolve(const std::string& path, const std::string& dir) {
    std::string found = FindReferenced(path, dir);
    if (!found.empty())
        return found;
    if (!path.empty() && path[0] != '/' && !dir.empty())
        return platform::JoinPath(dir, platform::NormalizeForeignPath(path));
    return path;
}

void AddTables(SScene& sc, Target& t) {
    for (auto& c : sc.colors)
        t.colorIds.push_back(D().colors.Add(c));
    for (auto& tr : sc.textures) {
        tr.path = Resolve(tr.path, t.dir);
        if (tr.method >= 4) { // sizes are lengths of the script's unit
            tr.hDiv = (float)(tr.hDiv * t.mm);
            tr.vDiv = (float)(tr.vDiv * t.mm);
        }
        t.textureIds.push_back(D().textures.Add(tr));
    }
    for (auto& l : sc.lights)
        D().lights.Add(l);
}

View InMm(View v, double mm) {
    v.eye = v.eye * mm;
    v.dist *= mm;
    return v;
}

// Viewpoints, backgrounds, walk paths and sensors: what the scene keeps beside the parts.
void AddEntries(const SScene& sc, int32_t part, const Target& t) {
    if (!sc.views.empty()) {
        if (!D().views.Has(1))
            D().views.Put(1, ViewList{});
        for (auto& v : sc.views)
            D().views.Mut(1)->views.push_back(InMm(v, t.mm));
    }
    for (auto& b : sc.backs) {
        for (int32_t pane = 0; pane < 4; ++pane)
            if (b.pane < 0 || b.pane == pane)
                Kxi_SetBackColor(pane, b.color);
        // Only the perspective pane shows a picture; a tiled one is stretched over it.
        if (b.pane < 0 || b.pane == KX_PANE_PERSPECTIVE) {
            const int32_t mode = b.fit == 0 ? 0 : 1;
            if (b.file.empty())
                Kxi_SetBackInfo(0, mode, "");
            else
                Kxi_SetBackInfo(1, mode, Resolve(b.file, t.dir).c_str());
        }
    }
    for (auto& l : sc.leads) {
        ViewList path;
        path.leadType = l.type;
        for (auto& k : l.keys)
            path.views.push_back(InMm(k, t.mm));
        if (!path.views.empty())
            path.views.front().name = l.name;
        D().views.Add(std::move(path));
    }
    if (!sc.sensors.empty()) {
        const PartAnimation* had = D().animations.Get(part);
        PartAnimation a = had ? *had : PartAnimation{};
        for (auto& s : sc.sensors) {
            Sensor n;
            n.name = s.name;
            n.centre = s.pos * t.mm;
            n.extent = s.size * t.mm;
            n.event = s.code >= 0 && s.code <= 3 ? s.code : 0;
            a.sensors.push_back(std::move(n));
        }
        D().animations.Put(part, std::move(a));
    }
}

int32_t LoadInto(int32_t part, const uint8_t* p, size_t n, const std::string& dir) {
    if (part == -1)
        part = 0; // the whole scene
    if (!D().parts.Has(part))
        return KX_ERR_ARG;
    SScene sc;
    if (int32_t rc = ParseScene(p, n, sc); rc < 0)
        return rc;
    Target t;
    t.mm = UnitMm(sc.unit);
    t.dir = dir;
    AddTables(sc, t);
    PutFrame(*sc.frames[0], part, t, true);
    for (size_t i = 1; i < sc.frames.size(); ++i) {
        Part child;
        child.parent = part;
        int32_t id = D().parts.Add(child);
        D().parts.Mut(part)->children.push_back(id);
        PutFrame(*sc.frames[i], id, t, true);
    }
    AddEntries(sc, part, t);
    return KX_OK;
}

int32_t LoadPath(int32_t part, const char* path) {
    if (!path)
        return KX_ERR_ARG;
    std::string data;
    std::string p = InText(path);
    if (!ReadAll(p, data, size_t(1) << 28))
        return KX_ERR_NO_FILE;
    return LoadInto(part, reinterpret_cast<const uint8_t*>(data.data()), data.size(),
                    platform::DirPart(p));
}

} // namespace

} // namespace kx::files

using namespace kx;
using namespace kx::files;

KXAPI int32_t Kxi_LoadScript(int32_t part, const char* path, int32_t) {
    return LoadPath(part, path);
}

KXAPI int32_t Kxi_LoadWizardScript(int32_t part, const char* path, int32_t) {
    return LoadPath(part, path);
}

KXAPI int32_t Kxi_LoadScriptFromMemory(int32_t part, const void* bytes, int32_t size, int32_t) {
    if (!bytes || size < 0)
        return KX_ERR_ARG;
    return LoadInto(part, static_cast<const uint8_t*>(bytes), (size_t)size, "");
}

KXAPI int32_t Kxi_LoadPluginScript(int32_t level, int32_t model, int32_t shape, const char* path,
                                   int32_t) {
    // The script's shapes, placed by their parts, become the faces of the plug-in shape.
    (void)level;
    Shape* target = MutShape(model, shape);
    if (!target || !path)
        return KX_ERR_ARG;
    std::string data, p = InText(path);
    if (!ReadAll(p, data, size_t(1) << 28))
        return KX_ERR_NO_FILE;
    SScene sc;
    if (int32_t rc = ParseScene(reinterpret_cast<const uint8_t*>(data.data()), data.size(), sc);
        rc < 0)
        return rc;
    Target t;
    t.mm = UnitMm(sc.unit);
    t.dir = platform::DirPart(p);
    AddTables(sc, t);
    Mesh all;
    std::vector<std::pair<const SFrame*, Mat4>> todo;
    for (size_t i = 0; i < sc.frames.size(); ++i)
        todo.push_back(
            {sc.frames[i].get(), i == 0 ? Mat4{}
                                        : FromOffset(sc.frames[i]->pos * t.mm, sc.frames[i]->rot,
                                                     sc.frames[i]->scale)});
    while (!todo.empty()) {
        auto [f, m] = todo.back();
        todo.pop_back();
        for (auto& ss : f->shapes) {
            Shape s;
            if (!MakeShape(ss, t, s) || !s.mesh)
                continue;
            Mat4 sm = Multiply(ShapeMatrix(s), m);
            for (Primitive pr : *s.mesh) {
                for (auto& v : pr.pos)
                    v = TransformPoint(v, sm);
                for (auto& v : pr.nrm)
                    v = TransformNormal(v, sm);
                all.push_back(std::move(pr));
            }
        }
        for (auto& c : f->children)
            todo.push_back({c.get(), Multiply(FromOffset(c->pos * t.mm, c->rot, c->scale), m)});
    }
    // Into the shape's unit space: x and y centred, z from the base.
    Box b;
    for (auto& pr : all)
        for (auto& v : pr.pos)
            b.Add(v);
    if (b.Empty())
        return KX_ERR_DAMAGED;
    Vec3 e = b.hi - b.lo;
    for (double* c : {&e.x, &e.y, &e.z})
        if (*c <= 1e-9)
            *c = 1;
    Vec3 o{(b.lo.x + b.hi.x) / 2, (b.lo.y + b.hi.y) / 2, b.lo.z};
    Mat4 toUnit = Multiply(Translate(-o.x, -o.y, -o.z), Scale(1 / e.x, 1 / e.y, 1 / e.z));
    for (auto& pr : all) {
        for (auto& v : pr.pos)
            v = TransformPoint(v, toUnit);
        for (auto& v : pr.nrm)
            v = TransformNormal(v, toUnit);
    }
    target = MutShape(model, shape);
    target->kind = KX_SHAPE_PLUGIN;
    target->size = e;
    target->mesh = std::make_shared<const Mesh>(std::move(all));
    return KX_OK;
}
