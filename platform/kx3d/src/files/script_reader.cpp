// The scene-script reader: parses a whole script (either encoding) into plain records, checks
// it, and only then puts it into the scene. The script's root part becomes the target part
// (its transform becomes the target's offset), its shapes a model of the target and its
// children child parts; further top-level parts become further children. Colours, textures
// and lights are added to the scene. Viewpoints, backgrounds, walk paths, sensors and motions
// are read over (the scene keeps none of them yet). Texts are in the system code page.
#include "files.h"
#include "script_in.h"

#include "../engine.h"
#include "../geom.h"
#include "kx3d/kx3d_files.h"
#include "tlos/acp.h"
#include "tlos/paths.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace kx::files {
namespace {

constexpr size_t kMaxVertices = 32000;
constexpr int kMaxDepth = 200;

struct STexSet { // texture setting of a shape
    char kind = 'P';
    Blocks blocks;
};
struct SPartial {
    std::string file;
    int16_t number = 0;
};
struct SShape {
    bool mesh = true; // POLY, else PULL
    std::string name;
    Vec3 pos, rot, size;
    int16_t color = -1, texture = -1;
    std::vector<SPartial> partials;
    bool locked = false;
    uint16_t handle[3] = {7, 7, 7};
    Blocks blocks, texBlocks;
    std::vector<Vec3> verts;
    std::vector<std::vector<uint16_t>> faces;
    char optC = 'N', optS = 'N', mode = 'N';
    std::vector<Point2> section;
    std::vector<int32_t> sectionFlags;
};
struct SFrame {
    std::string name;
    Vec3 pos, rot, scale;
    bool shown = true, layer = false, locked = false;
    uint16_t handle[3] = {7, 7, 7};
    int32_t envMap = -1;
    Blocks blocks;
    std::vector<SShape> shapes;
    std::vector<std::unique_ptr<SFrame>> children;
};
struct SScene {
    uint16_t unit = 2;
    std::vector<ColorRec> colors;
    std::vector<TextureRec> textures;
    std::vector<std::unique_ptr<SFrame>> frames; // the root first
    std::vector<LightRec> lights;
};

Vec3 V3(ScriptIn& in) {
    Vec3 v;
    v.x = in.F32();
    v.y = in.F32();
    v.z = in.F32();
    return v;
}
void Floats(ScriptIn& in, float* out, int n) {
    for (int i = 0; i < n; ++i)
        out[i] = in.F32();
}
std::string Text(ScriptIn& in) {
    return acp::Decode(in.Str());
}
void ReadBlocks(ScriptIn& in, const char* tag, Blocks& out) {
    while (!in.failed && in.NextIs(tag)) {
        int32_t id = (int32_t)in.U32();
        std::string b = in.Blob();
        out[id] = Bytes(b.begin(), b.end());
    }
}
bool Sane(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The texture-setting record; `full` is false for partial settings (they stop after value 3).
void ReadTexSet(ScriptIn& in, bool full, Blocks* blocks) {
    char kind = in.Char();
    if (kind == 'D') {
        in.Char();
        in.Char();
    } else {
        in.Char();
        in.Char();
        in.F32();
        in.F32();
        in.Char();
        in.Char();
        in.Char();
        in.F32();
        if (full) {
            in.F32();
            in.F32();
        }
    }
    if (full && blocks)
        ReadBlocks(in, "TXDV", *blocks);
}

bool ReadShape(ScriptIn& in, SShape& s) {
    char tag[4];
    if (!in.Tag(tag))
        return false;
    if (!std::memcmp(tag, "POLY", 4))
        s.mesh = true;
    else if (!std::memcmp(tag, "PULL", 4))
        s.mesh = false;
    else
        return false;
    s.name = Text(in);
    s.pos = V3(in);
    s.rot = V3(in);
    s.size = V3(in);
    s.color = in.I16();
    int16_t t = in.I16();
    if (t == -2) {
        uint16_t n = in.U16();
        for (uint16_t i = 0; i < n && !in.failed; ++i) {
            SPartial p;
            p.file = acp::Decode(in.Str());
            p.number = in.I16();
            ReadTexSet(in, false, nullptr);
            s.partials.push_back(p);
        }
    } else {
        s.texture = t;
        if (t >= 0)
            ReadTexSet(in, true, &s.texBlocks);
    }
    if (in.NextIs("LCKS")) {
        s.locked = true;
        for (auto& h : s.handle)
            h = in.U16() & 7;
    }
    ReadBlocks(in, "SHDV", s.blocks);
    if (s.mesh) {
        uint16_t nv = in.U16();
        if (nv > kMaxVertices)
            return false;
        bool uv = s.texture >= 0; // meshes carry per-vertex coordinates with a texture
        for (uint16_t i = 0; i < nv && !in.failed; ++i) {
            s.verts.push_back(V3(in));
            if (uv) {
                in.F32();
                in.F32();
            }
        }
        uint16_t nn = in.U16();
        for (uint16_t i = 0; i < nn && !in.failed; ++i)
            V3(in);
        uint16_t nf = in.U16();
        for (uint16_t i = 0; i < nf && !in.failed; ++i) {
            uint16_t k = in.U16();
            std::vector<uint16_t> f;
            for (uint16_t j = 0; j < k && !in.failed; ++j) {
                f.push_back(in.U16());
                if (f.back() >= nv)
                    return false;
            }
            if (nn > 0) // normal indexes follow when the mesh has normals
                for (uint16_t j = 0; j < k && !in.failed; ++j)
                    in.U16();
            in.U8();
            s.faces.push_back(std::move(f));
        }
        s.optC = in.Char();
        s.optS = in.Char();
    } else {
        s.mode = in.Char();
        uint16_t n = in.U16();
        for (uint16_t i = 0; i < n && !in.failed; ++i) {
            Point2 p;
            p.x = in.F32();
            p.y = in.F32();
            s.section.push_back(p);
            s.sectionFlags.push_back(in.Char() == 'S' ? 1 : 0);
        }
    }
    return !in.failed && Sane(s.pos) && Sane(s.rot) && Sane(s.size);
}

void SkipGrid(ScriptIn& in) {
    for (int i = 0; i < 3 && !in.failed; ++i) {
        uint16_t n = in.U16();
        for (uint16_t k = 0; k < n && !in.failed; ++k)
            in.F32();
    }
}

std::unique_ptr<SFrame> ReadFrame(ScriptIn& in, int depth) {
    if (depth > kMaxDepth || !in.NextIs("PART"))
        return nullptr;
    auto f = std::make_unique<SFrame>();
    f->name = Text(in);
    f->pos = V3(in);
    f->rot = V3(in);
    f->scale = V3(in);
    if (in.NextIs("SHWP"))
        f->shown = in.Char() != 'N';
    if (in.NextIs("LCKP")) {
        f->locked = true;
        for (auto& h : f->handle)
            h = in.U16() & 7;
    }
    if (in.NextIs("LYRL"))
        f->layer = in.Char() == 'Y';
    if (in.NextIs("GRDP"))
        SkipGrid(in);
    if (!in.NextIs("PMID"))
        return nullptr;
    in.I32();
    in.I32();
    if (!in.NextIs("TCDN"))
        return nullptr;
    in.I32();
    if (!in.NextIs("PTPL"))
        return nullptr;
    in.I32();
    ReadBlocks(in, "DVBL", f->blocks);
    if (!in.NextIs("ENVM"))
        return nullptr;
    int32_t on = in.I32();
    int32_t index = in.I32();
    in.I32();
    in.I32();
    f->envMap = on ? index : -1;
    uint16_t ns = in.U16();
    for (uint16_t i = 0; i < ns && !in.failed; ++i) {
        SShape s;
        if (!ReadShape(in, s))
            return nullptr;
        f->shapes.push_back(std::move(s));
    }
    if (in.NextIs("SPRM"))
        for (int l = 0; l < 2 && !in.failed; ++l) {
            uint16_t n = in.U16();
            for (uint16_t i = 0; i < n && !in.failed; ++i)
                in.U16();
        }
    if (in.NextIs("ACTN")) { // motions are read over
        in.I16();
        in.U16();
        uint16_t n = in.U16();
        for (uint32_t i = 0; i < n * 10u && !in.failed; ++i)
            in.F32();
        for (int i = 0; i < 4; ++i)
            in.Str();
    }
    uint16_t nc = in.U16();
    for (uint16_t i = 0; i < nc && !in.failed; ++i) {
        auto c = ReadFrame(in, depth + 1);
        if (!c)
            return nullptr;
        f->children.push_back(std::move(c));
    }
    if (in.failed || !Sane(f->pos) || !Sane(f->rot) || !Sane(f->scale))
        return nullptr;
    return f;
}

void ReadView(ScriptIn& in) {
    for (int i = 0; i < 9; ++i)
        in.F32();
}

int32_t ParseScene(const uint8_t* p, size_t n, SScene& sc) {
    ScriptIn in(p, n);
    if (n < 3)
        return KX_ERR_NOT_MODEL;
    int32_t version = in.I32();
    if (in.failed || version <= 0 || !in.NextIs("SHAP"))
        return KX_ERR_NOT_MODEL;
    if (!in.NextIs("UNIT"))
        return KX_ERR_DAMAGED;
    sc.unit = in.U16();
    if (sc.unit > 4)
        return KX_ERR_DAMAGED;
    if (in.NextIs("COLR")) {
        uint16_t k = in.U16();
        for (uint16_t i = 0; i < k && !in.failed; ++i) {
            ColorRec c;
            c.name = Text(in);
            float f[16];
            Floats(in, f, 16);
            int16_t mirror = in.I16();
            in.U16();
            std::memcpy(c.info, f, 64);
            std::memcpy(c.info + 64, &mirror, 2);
            sc.colors.push_back(std::move(c));
        }
    }
    if (in.NextIs("TXTR")) {
        uint16_t k = in.U16();
        for (uint16_t i = 0; i < k && !in.failed; ++i) {
            TextureRec t;
            t.name = Text(in);
            t.path = acp::Decode(in.Str());
            t.method = in.I32();
            t.direction = in.I32();
            t.hDiv = in.F32();
            t.vDiv = in.F32();
            t.modulation = in.I32();
            t.reverse = in.I32();
            t.rotate = in.F32();
            sc.textures.push_back(std::move(t));
        }
    }
    while (auto f = ReadFrame(in, 0))
        sc.frames.push_back(std::move(f));
    if (in.failed || sc.frames.empty())
        return KX_ERR_DAMAGED;
    // The scene-level sections, in the writer's order, each optional.
    if (in.NextIs("LIGT")) {
        uint16_t k = in.U16();
        if (k > 16)
            return KX_ERR_DAMAGED;
        for (uint16_t i = 0; i < k && !in.failed; ++i) {
            LightRec l;
            l.name = Text(in);
            float f[20];
            Floats(in, f, 20);
            int32_t kind = in.I32();
            std::memcpy(l.rec, f, 80);
            std::memcpy(l.rec + 80, &kind, 4);
            l.sw = l.applied = in.I32() ? 1 : 0;
            sc.lights.push_back(std::move(l));
        }
    }
    if (in.NextIs("VIEW")) {
        in.F32();
        in.F32();
        uint16_t k = in.U16();
        for (uint16_t i = 0; i < k && !in.failed; ++i) {
            in.Str();
            ReadView(in);
        }
    }
    while (!in.failed && in.NextIs("BACK")) {
        in.Str();
        in.I32();
        in.I16();
        in.I16();
    }
    if (in.NextIs("LEAD")) {
        uint16_t k = in.U16();
        for (uint16_t i = 0; i < k && !in.failed; ++i) {
            in.Str();
            in.I16();
            uint16_t keys = in.U16();
            for (uint16_t j = 0; j < keys && !in.failed; ++j) {
                ReadView(in);
                in.F64();
            }
        }
    }
    if (in.NextIs("SENS")) {
        uint16_t k = in.U16();
        for (uint16_t i = 0; i < k && !in.failed; ++i) {
            in.Str();
            for (int j = 0; j < 6; ++j) // position and size
                in.F32();
            in.I16();
        }
    }
    if (in.NextIs("GRDW"))
        SkipGrid(in);
    if (in.NextIs("GINT"))
        in.F32();
    if (in.NextIs("THCK"))
        for (int i = 0; i < 3; ++i)
            in.F32();
    if (in.NextIs("ENVM"))
        for (int i = 0; i < 4; ++i)
            in.I32();
    if (in.failed || !in.NextIs("EXIT"))
        return KX_ERR_DAMAGED;
    return KX_OK;
}

double UnitMm(uint16_t unit) {
    static const double f[] = {1, 10, 1000, 25.4, 303.03};
    return f[unit];
}

struct Target {
    double mm;
    std::string dir;
    std::vector<int32_t> colorIds, textureIds;
};

int32_t MapIndex(const std::vector<int32_t>& ids, int32_t i, int32_t none) {
    return i >= 0 && i < (int32_t)ids.size() ? ids[i] : none;
}

// A script shape as an engine shape: meshes become polyhedra in unit space, extrusions
// extrusions of their section.
bool MakeShape(const SShape& ss, const Target& t, Shape& s) {
    s = Shape{};
    s.name = ss.name;
    s.rot = ss.rot;
    s.color = MapIndex(t.colorIds, ss.color, 0);
    s.texture = MapIndex(t.textureIds, ss.texture, -1);
    s.blocks = ss.blocks;
    if (ss.locked)
        for (int i = 0; i < 3; ++i)
            s.handle[i] = ss.handle[i];
    Vec3 scale{ss.size.x, ss.size.y, ss.size.z};
    Vec3 pos = ss.pos * t.mm;
    if (ss.mesh) {
        if (ss.verts.size() < 3 || ss.faces.empty())
            return false;
        s.kind = 0;
        Box b;
        for (auto& v : ss.verts)
            b.Add(v * t.mm);
        Vec3 e = b.hi - b.lo;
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
            for (size_t k = 1; k + 1 < f.size(); ++k) {
                // Fan triangles: the inner diagonals are hidden edges.
                int32_t edges = (k > 1 ? 1 : 0) | (k + 2 < f.size() ? 2 : 0);
                s.poly.tris.push_back({{f[0], f[k], f[k + 1]}, edges});
            }
        if (s.poly.tris.empty())
            return false;
        s.par.smoothing = ss.optS == 'S';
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
            s.par.sectionPts.push_back(q);
            b.Add(Vec3{q.x, q.y, 0});
        }
        s.par.sectionFlags = ss.sectionFlags;
        s.par.section = 1;
        s.size = {(b.hi.x - b.lo.x) * scale.x, (b.hi.y - b.lo.y) * scale.y, scale.z * t.mm};
        s.pos = pos;
    }
    for (auto& p : ss.partials) {
        if (p.number < 0 || p.number > 4096)
            continue;
        TextureRec tr;
        std::string found = FindReferenced(p.file, t.dir);
        tr.path = found.empty() ? p.file : found;
        int32_t id = D().textures.Add(tr);
        if ((int32_t)s.primTextures.size() <= p.number)
            s.primTextures.resize(p.number + 1, -1);
        s.primTextures[p.number] = id;
    }
    if (!ss.texBlocks.empty() && s.texture >= 0)
        for (auto& [k, v] : ss.texBlocks)
            D().textures.Mut(s.texture)->blocks[k] = v;
    Rebuild(s);
    return true;
}

void PutFrame(const SFrame& f, int32_t part, const Target& t, bool offset) {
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
        p->blocks[k] = v;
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
    for (auto& c : f.children) {
        Part child;
        child.parent = part;
        int32_t id = D().parts.Add(child);
        D().parts.Mut(part)->children.push_back(id);
        PutFrame(*c, id, t, true);
    }
}

void AddTables(SScene& sc, Target& t) {
    for (auto& c : sc.colors)
        t.colorIds.push_back(D().colors.Add(c));
    for (auto& tr : sc.textures) {
        std::string found = FindReferenced(tr.path, t.dir);
        if (!found.empty())
            tr.path = found;
        else if (!tr.path.empty() && tr.path[0] != '/' && !t.dir.empty())
            tr.path = platform::JoinPath(t.dir, platform::NormalizeForeignPath(tr.path));
        if (tr.method >= 4) { // sizes are lengths of the script's unit
            tr.hDiv = (float)(tr.hDiv * t.mm);
            tr.vDiv = (float)(tr.vDiv * t.mm);
        }
        t.textureIds.push_back(D().textures.Add(tr));
    }
    for (auto& l : sc.lights)
        D().lights.Add(l);
}

int32_t LoadInto(int32_t part, const uint8_t* p, size_t n, const std::string& dir) {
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
