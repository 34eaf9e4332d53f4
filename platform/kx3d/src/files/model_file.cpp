// The model file: [bitmap picture][body][anything appended]. The body is
//   "KX3DMODL" u32 version u32 length, then chunks (4-byte tag, u32 length, payload):
//   HEAD header (read alone by the header queries), COLR, TXTR, LITE, ATTR, MODL, PART, VIEW,
//   MOTN, ANIM, MIDW (the parts frozen mid-way in their motions), in whole-scene saves BACK (the background: kind, fit mode, picture), and in a
//   render scene RNDR. Unknown chunks are skipped. Parts are stored in pre-order (the top part
//   first, every parent before its children) with their ids in the scene they were saved from.
// Version 14 adds the CRC-32 of each chunk's tag, length and payload behind the chunk and ends
// the body with an empty "END " chunk, so that flipped bits and a body cut at a chunk boundary
// are refused; version 13 and older bodies (no CRCs, no end chunk) still read.
// A whole file is parsed and checked before the scene changes, so a bad file leaves the scene as
// it was.
#include "files.h"

#include "../engine.h"
#include "../render/back_image.h"
#include "binio.h"
#include "kx3d/kx3d_files.h"
#include "kx3d/kx3d_parts.h"
#include "tlos/atomic_file.h"
#include "tlos/paths.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <optional>
#include <set>

namespace kx::files {
namespace {

constexpr char kMagic[8] = {'K', 'X', '3', 'D', 'M', 'O', 'D', 'L'};
constexpr uint32_t kMaxVersion = KX_MODEL_VERSION;
constexpr uint32_t kFirstCrcVersion = 14;
bool g_readBlocks = true;
int32_t g_lastVersion = 0;

struct Header {
    std::string comment, title, text;
    int32_t saveOption = 0;
    Vec3 lo, hi, ownLo, ownHi; // millimetres
    uint8_t defInfo[344] = {};
    Blocks fileBlocks, partBlocks;
};

struct FileModel {
    Header head;
    std::vector<std::pair<int32_t, ColorRec>> colors;
    std::vector<std::pair<int32_t, TextureRec>> textures;
    std::vector<std::pair<int32_t, LightRec>> lights;
    std::vector<std::pair<int32_t, AttributeRec>> attributes;
    std::vector<std::pair<int32_t, Model>> models;
    std::vector<std::pair<int32_t, Part>> parts; // pre-order
    std::vector<std::pair<int32_t, ViewList>> views;
    std::vector<std::pair<int32_t, Motion>> motions;           // by model id
    std::vector<std::pair<int32_t, PartAnimation>> animations; // by part id
    struct MidWay {
        double time = 0;
        int32_t on = 0;
    };
    std::vector<std::pair<int32_t, MidWay>> midWay; // by part id
    bool hasViews = false;
    std::optional<render::BackInfo> back;
    std::optional<RenderSettings> render;
};

// ---- writing ----

void WVec(io::Writer& w, const Vec3& v) {
    w.F64(v.x);
    w.F64(v.y);
    w.F64(v.z);
}
// Vertex and normal arrays as one block of doubles each.
static_assert(sizeof(Vec3) == 3 * sizeof(double) && std::is_trivially_copyable_v<Vec3>);
void WVecs(io::Writer& w, const std::vector<Vec3>& v) {
    w.U32((uint32_t)v.size());
    w.Lend(reinterpret_cast<const double*>(v.data()), 3 * v.size());
}
void WFloats(io::Writer& w, const std::vector<float>& v) {
    w.U32((uint32_t)v.size());
    w.Lend(v.data(), v.size());
}
void WBlocks(io::Writer& w, const Blocks& b) {
    w.U32((uint32_t)b.size());
    for (auto& [n, data] : b) {
        w.I32(n);
        w.Blob(data);
    }
}
void WInts(io::Writer& w, const std::vector<int32_t>& v) {
    w.U32((uint32_t)v.size());
    for (int32_t i : v)
        w.I32(i);
}
void WLink(io::Writer& w, const LinkRecord& l) {
    w.U8(l.set);
    w.Str(l.first);
    w.Str(l.second);
    w.I32(l.value);
}
void WHeader(io::Writer& w, const Header& h) {
    w.Str(h.comment);
    w.Str(h.title);
    w.Str(h.text);
    w.I32(h.saveOption);
    WVec(w, h.lo);
    WVec(w, h.hi);
    WVec(w, h.ownLo);
    WVec(w, h.ownHi);
    w.Raw(h.defInfo, sizeof h.defInfo);
    WBlocks(w, h.fileBlocks);
    WBlocks(w, h.partBlocks);
}
void WColor(io::Writer& w, const ColorRec& c) {
    w.Raw(c.info, sizeof c.info);
    w.Str(c.name);
    WBlocks(w, c.blocks);
}
void WTexture(io::Writer& w, const TextureRec& t, const std::string& dir) {
    w.Str(RelativeTo(t.path, dir));
    w.Str(t.name);
    w.I32(t.method);
    w.I32(t.direction);
    w.F32(t.hDiv);
    w.F32(t.vDiv);
    w.I32(t.modulation);
    w.I32(t.reverse);
    w.F32(t.rotate);
    w.F32(t.offX);
    w.F32(t.offY);
    w.I32(t.trKind);
    w.I32(t.trOpacity);
    w.I32(t.trReflect);
    w.F64(t.trRefraction);
    for (float f : t.specular)
        w.F32(f);
    for (float f : t.emission)
        w.F32(f);
    w.F32(t.power);
    w.I32(t.bumpKind);
    w.F32(t.bumpAmount);
    WBlocks(w, t.blocks);
}
void WLight(io::Writer& w, const LightRec& l) {
    w.Raw(l.rec, sizeof l.rec);
    w.Str(l.name);
    w.I32(l.sw);
    w.I32(l.applied);
    w.I32(l.shadeMode);
    w.I32(l.calcMode);
    w.I32(l.part);
    WInts(w, l.refParts);
}
void WAttribute(io::Writer& w, const AttributeRec& a) {
    w.Blob(a.text);
    w.I32(a.countTarget);
    w.Blob(a.maker);
    w.U32((uint32_t)a.objects.size());
    for (auto& s : a.objects)
        w.Str(s);
}
void WParams(io::Writer& w, const ShapeParams& p) {
    w.F32(p.topRatio);
    for (int32_t v : {p.sides, p.div})
        w.I32(v);
    w.F32(p.startAngle);
    w.F32(p.endAngle);
    w.I32(p.section);
    w.I32(p.vDiv);
    w.I32(p.hDiv);
    for (float f : {p.vStart, p.vEnd, p.hStart, p.hEnd, p.innerRatio})
        w.F32(f);
    w.I32(p.sDiv);
    w.I32(p.rDiv);
    for (float f : {p.sStart, p.sEnd, p.rStart, p.rEnd})
        w.F32(f);
    w.I32(p.smoothing);
    w.U32((uint32_t)p.sectionPts.size());
    for (auto& q : p.sectionPts) {
        w.F32(q.x);
        w.F32(q.y);
    }
    WInts(w, p.sectionFlags);
    w.U32((uint32_t)p.routePts.size());
    for (auto& q : p.routePts)
        WVec(w, q);
    WInts(w, p.routeFlags);
    w.I32(p.backculling);
    w.I32(p.wallType);
    for (float f : {p.wallW, p.wallH, p.wallL, p.wallD})
        w.F32(f);
    w.I32(p.wallSection);
    w.I32(p.wallOffset);
    w.I32(p.roofType);
    for (float f : {p.roofW, p.roofH, p.roofT})
        w.F32(f);
    w.I32(p.roofDirection);
}
void WMesh(io::Writer& w, const Mesh* m) {
    if (!m) {
        w.U32(0);
        return;
    }
    w.U32((uint32_t)m->size());
    for (auto& p : *m) {
        w.Str(p.name);
        w.I32(p.type);
        WVecs(w, p.pos);
        WVecs(w, p.nrm);
        WFloats(w, p.uv);
        w.U32((uint32_t)p.polys.size());
        w.Widened(p.polys.data(), p.polys.size());
        w.I32(p.polyCount);
    }
}
void WShape(io::Writer& w, const Shape& s) {
    w.I32(s.kind);
    w.Str(s.name);
    WVec(w, s.pos);
    WVec(w, s.rot);
    WVec(w, s.size);
    WParams(w, *s.par);
    WVecs(w, s.poly.verts);
    w.U32((uint32_t)s.poly.tris.size());
    for (auto& t : s.poly.tris) {
        for (uint16_t v : t.v)
            w.U32(v);
        w.I32(t.edges);
    }
    WMesh(w, s.mesh.get());
    w.I32(s.color);
    w.I32(s.texture);
    WInts(w, s.primTextures);
    if (s.customUV) {
        w.U32((uint32_t)s.customUV->size());
        for (auto& g : *s.customUV)
            WFloats(w, g);
    } else {
        w.U32(0xFFFFFFFF);
    }
    w.U8(s.holdTCoord);
    for (int32_t v : {s.option, s.attribute, s.noDiffuse, s.noLightShield, s.handle[0], s.handle[1],
                      s.handle[2]})
        w.I32(v);
    WLink(w, s.extras->anchor);
    WLink(w, s.extras->inlineFile);
    w.F64(s.divideLen);
    w.I32(s.extras->plugin.id);
    w.Str(s.extras->plugin.name);
    w.Str(s.extras->plugin.exePath);
    w.Blob(s.extras->plugin.param);
    WBlocks(w, s.extras->blocks);
}
void WModel(io::Writer& w, const Model& m) {
    w.Str(m.name);
    w.I32(m.attribute);
    w.U32((uint32_t)m.shapes.size());
    for (auto& s : m.shapes)
        WShape(w, s);
}
void WPart(io::Writer& w, const Part& p) {
    w.Str(p.name);
    w.I32(p.parent);
    WInts(w, p.children);
    WInts(w, p.extras->savedChildren);
    w.I32(p.model);
    WVec(w, p.pos);
    WVec(w, p.rot);
    WVec(w, p.size);
    for (int32_t v :
         {p.disp, p.visibleGroup, p.drawType, p.layerDisp, p.handle[0], p.handle[1], p.handle[2],
          p.color, p.texture, p.envMap, p.light, p.lightSwitch, p.lightEffectLayer})
        w.I32(v);
    WVec(w, p.extras->lightLocal);
    WVec(w, p.extras->lightLocalDir);
    w.F32(p.extras->lightElevation);
    w.F32(p.extras->lightHeading);
    WInts(w, p.extras->effectiveLightParts);
    // The light information's old place, still filled so a file keeps its lights for a reader
    // that knows only that place; the block itself travels with the part's blocks.
    const auto light = p.extras->blocks.find(kLightInfoBlock);
    w.Blob(light != p.extras->blocks.end() && light->second.size() == sizeof(KxExtendLightInfo)
               ? light->second
               : Bytes{});
    w.I32(p.extras->wizard.id);
    w.Str(p.extras->wizard.name);
    w.Str(p.extras->wizard.exePath);
    w.Blob(p.extras->wizard.param);
    w.I32(p.extras->wizardPartsId);
    w.I32(p.workId);
    w.I32(p.workFlags);
    WLink(w, p.extras->anchor);
    WLink(w, p.extras->inlineFile);
    w.U8(p.hidden);
    WBlocks(w, p.extras->blocks);
    WBlocks(w, p.extras->headerBlocks);
}

void WView(io::Writer& w, const View& v) {
    WVec(w, v.eye);
    WVec(w, v.dir);
    w.F32(v.fov);
    w.F32(v.bank);
    w.F64(v.dist);
    w.Str(v.name);
    w.I32(v.proj);
    w.F64(v.extW);
    w.F64(v.extH);
    w.F64(v.duration);
}
void WViews(io::Writer& w, const std::vector<View>& v) {
    w.U32((uint32_t)v.size());
    for (auto& x : v)
        WView(w, x);
}
void WViewList(io::Writer& w, const ViewList& l) {
    WViews(w, l.views);
    w.I32(l.leadType);
    WViews(w, l.saved);
    w.U8(l.hasSaved);
    w.U32((uint32_t)l.actions.size());
    for (auto& a : l.actions) {
        w.F64(a.time);
        w.I32(a.part);
    }
}
void WMotion(io::Writer& w, const Motion& m) {
    w.U32((uint32_t)m.keys.size());
    for (auto& k : m.keys) {
        w.F64(k.time);
        WVec(w, k.pos);
        WVec(w, k.rot);
        WVec(w, k.size);
    }
    w.I32(m.type);
    w.I32(m.loops);
    w.I32(m.soundSwitch);
    for (auto& s : m.sounds)
        w.Str(s);
}
void WAnimation(io::Writer& w, const PartAnimation& a) {
    w.U32((uint32_t)a.sensors.size());
    for (auto& s : a.sensors) {
        w.Str(s.name);
        WVec(w, s.centre);
        WVec(w, s.extent);
        w.I32(s.event);
        w.I32(s.target);
    }
    WInts(w, a.routes);
}

// ---- reading ----

Vec3 RVec(io::Reader& r) {
    Vec3 v;
    v.x = r.F64();
    v.y = r.F64();
    v.z = r.F64();
    return v;
}
void RVecs(io::Reader& r, std::vector<Vec3>& v) {
    v.resize(r.Count(24));
    r.Array(reinterpret_cast<double*>(v.data()), 3 * v.size());
}
void RFloats(io::Reader& r, std::vector<float>& v) {
    v.resize(r.Count(4));
    r.Array(v.data(), v.size());
}
// A face group's array of numbers of type T (`per` to an element), its count returned; from a
// file read as it is parsed a large one is read at the chunk's settling, beside the others.
template <class T, size_t per, class V> uint32_t RArrayLater(io::Reader& r, std::vector<V>& v) {
    static_assert(sizeof(V) == per * sizeof(T) && std::is_trivially_copyable_v<V>);
    const uint32_t n = r.Count(sizeof(V));
    const bool later = r.Later(
        (size_t)n * sizeof(V), [&v, n] { v.reserve(n); },
        [&v, n] {
            v.resize(n);
            return reinterpret_cast<char*>(v.data());
        },
        [n](const char* p) { return io::AllFinite(reinterpret_cast<const T*>(p), per * n); });
    if (!later) {
        v.resize(n);
        r.Array(reinterpret_cast<T*>(v.data()), per * v.size());
    }
    return n;
}
Blocks RBlocks(io::Reader& r) {
    Blocks b;
    uint32_t n = r.Count(8);
    for (uint32_t i = 0; i < n && !r.failed; ++i) {
        int32_t k = r.I32();
        b[k] = r.Blob();
    }
    return b;
}
std::vector<int32_t> RInts(io::Reader& r) {
    uint32_t n = r.Count(4);
    std::vector<int32_t> v(n);
    for (auto& x : v)
        x = r.I32();
    return v;
}
LinkRecord RLink(io::Reader& r) {
    LinkRecord l;
    l.set = r.U8() != 0;
    l.first = r.Str();
    l.second = r.Str();
    l.value = r.I32();
    return l;
}
Header RHeader(io::Reader& r) {
    Header h;
    h.comment = r.Str();
    h.title = r.Str();
    h.text = r.Str();
    h.saveOption = r.I32();
    h.lo = RVec(r);
    h.hi = RVec(r);
    h.ownLo = RVec(r);
    h.ownHi = RVec(r);
    r.Raw(h.defInfo, sizeof h.defInfo);
    h.fileBlocks = RBlocks(r);
    h.partBlocks = RBlocks(r);
    return h;
}
ColorRec RColor(io::Reader& r) {
    ColorRec c;
    r.Raw(c.info, sizeof c.info);
    c.name = r.Str();
    c.blocks = RBlocks(r);
    return c;
}
TextureRec RTexture(io::Reader& r) {
    TextureRec t;
    t.path = r.Str();
    t.name = r.Str();
    t.method = r.I32();
    t.direction = r.I32();
    t.hDiv = r.F32();
    t.vDiv = r.F32();
    t.modulation = r.I32();
    t.reverse = r.I32();
    t.rotate = r.F32();
    t.offX = r.F32();
    t.offY = r.F32();
    t.trKind = r.I32();
    t.trOpacity = r.I32();
    t.trReflect = r.I32();
    t.trRefraction = r.F64();
    for (float& f : t.specular)
        f = r.F32();
    for (float& f : t.emission)
        f = r.F32();
    t.power = r.F32();
    t.bumpKind = r.I32();
    t.bumpAmount = r.F32();
    t.blocks = RBlocks(r);
    return t;
}
LightRec RLight(io::Reader& r) {
    LightRec l;
    r.Raw(l.rec, sizeof l.rec);
    l.name = r.Str();
    l.sw = r.I32();
    l.applied = r.I32();
    l.shadeMode = r.I32();
    l.calcMode = r.I32();
    l.part = r.I32();
    l.refParts = RInts(r);
    return l;
}
AttributeRec RAttribute(io::Reader& r) {
    AttributeRec a;
    a.text = r.Blob();
    a.countTarget = r.I32();
    a.maker = r.Blob();
    uint32_t n = r.Count(4);
    for (uint32_t i = 0; i < n && !r.failed; ++i)
        a.objects.push_back(r.Str());
    return a;
}
ShapeParams RParams(io::Reader& r) {
    ShapeParams p;
    p.topRatio = r.F32();
    p.sides = r.I32();
    p.div = r.I32();
    p.startAngle = r.F32();
    p.endAngle = r.F32();
    p.section = r.I32();
    p.vDiv = r.I32();
    p.hDiv = r.I32();
    for (float* f : {&p.vStart, &p.vEnd, &p.hStart, &p.hEnd, &p.innerRatio})
        *f = r.F32();
    p.sDiv = r.I32();
    p.rDiv = r.I32();
    for (float* f : {&p.sStart, &p.sEnd, &p.rStart, &p.rEnd})
        *f = r.F32();
    p.smoothing = r.I32();
    uint32_t n = r.Count(8);
    p.sectionPts.resize(n);
    for (auto& q : p.sectionPts) {
        q.x = r.F32();
        q.y = r.F32();
    }
    p.sectionFlags = RInts(r);
    n = r.Count(24);
    p.routePts.resize(n);
    for (auto& q : p.routePts)
        q = RVec(r);
    p.routeFlags = RInts(r);
    p.backculling = r.I32();
    p.wallType = r.I32();
    for (float* f : {&p.wallW, &p.wallH, &p.wallL, &p.wallD})
        *f = r.F32();
    p.wallSection = r.I32();
    p.wallOffset = r.I32();
    p.roofType = r.I32();
    for (float* f : {&p.roofW, &p.roofH, &p.roofT})
        *f = r.F32();
    p.roofDirection = r.I32();
    return p;
}
uint16_t RIndex(io::Reader& r) {
    uint32_t v = r.U32();
    if (v > 0xFFFF)
        r.failed = true;
    return (uint16_t)v;
}
std::shared_ptr<const Mesh> RMesh(io::Reader& r) {
    uint32_t n = r.Count(24);
    if (n == 0)
        return nullptr;
    auto m = std::make_shared<Mesh>(n);
    for (auto& p : *m) {
        if (r.failed)
            break;
        p.name = r.Str();
        p.type = r.I32();
        // The arrays may come only once the chunk is settled: their counts stand for them.
        const size_t vertices = RArrayLater<double, 3>(r, p.pos);
        const size_t normals = RArrayLater<double, 3>(r, p.nrm);
        const size_t uvs = RArrayLater<float, 1>(r, p.uv);
        p.polys.resize(r.Count(4));
        r.Narrowed(p.polys.data(), p.polys.size());
        p.polyCount = r.I32();
        // Consumers index vertices through the polygon list: every index must name a vertex.
        if (p.type == 1) {
            size_t i = 0;
            for (int32_t k = 0; k < p.polyCount && !r.failed; ++k) {
                if (i >= p.polys.size()) {
                    r.failed = true;
                    break;
                }
                size_t c = p.polys[i++];
                if (c > p.polys.size() - i)
                    r.failed = true;
                for (size_t j = 0; j < c && !r.failed; ++j)
                    if (p.polys[i++] >= vertices)
                        r.failed = true;
            }
        } else {
            size_t total = 0;
            for (uint16_t c : p.polys)
                total += c;
            if (total > vertices)
                r.failed = true;
        }
        if (p.polyCount < 0 || (normals && normals != vertices) || (uvs && uvs != 2 * vertices))
            r.failed = true;
    }
    return m;
}
// The last small tessellation read whole, as its bytes in the file and the shared mesh they
// made: a model of many equal small shapes (a file of many parts) gives the same bytes again and
// again, which then stand for the same mesh without being read and shared once more.
struct LastMesh {
    std::vector<uint8_t> bytes;
    std::shared_ptr<const Mesh> mesh;
};

Shape RShape(io::Reader& r, LastMesh& last) {
    Shape s;
    s.kind = r.I32();
    s.name = r.Str();
    s.pos = RVec(r);
    s.rot = RVec(r);
    s.size = RVec(r);
    s.par.Set(RParams(r));
    RVecs(r, s.poly.verts);
    s.poly.tris.resize(r.Count(16));
    for (auto& t : s.poly.tris) {
        for (uint16_t& v : t.v) {
            v = RIndex(r);
            if (v >= s.poly.verts.size())
                r.failed = true;
        }
        t.edges = r.I32();
    }
    // A tessellation read whole here is given its living equal at once: a model of many equal
    // small shapes then holds one while it is read, rather than one each until it is applied.
    const size_t putOff = r.PutOff(), meshAt = r.Pos();
    if (last.mesh && r.TakeIfSame(last.bytes.data(), last.bytes.size())) {
        s.mesh = last.mesh;
    } else {
        s.mesh = RMesh(r);
        if (s.mesh && !r.failed && r.PutOff() == putOff) {
            s.mesh = SharedMesh(std::move(s.mesh));
            if (const uint8_t* bytes = r.TakenSince(meshAt, putOff)) {
                last.bytes.assign(bytes, bytes + (r.Pos() - meshAt));
                last.mesh = s.mesh;
            }
        }
    }
    s.color = r.I32();
    s.texture = r.I32();
    s.primTextures = RInts(r);
    uint32_t groups = r.U32();
    if (groups != 0xFFFFFFFF) {
        if (groups > r.Left() / 4) {
            r.failed = true;
        } else {
            auto uv = std::make_shared<std::vector<std::vector<float>>>(groups);
            for (auto& g : *uv)
                RFloats(r, g);
            s.customUV = uv;
        }
    }
    s.holdTCoord = r.U8() != 0;
    for (int32_t* v : {&s.option, &s.attribute, &s.noDiffuse, &s.noLightShield, &s.handle[0],
                       &s.handle[1], &s.handle[2]})
        *v = r.I32();
    ShapeExtras x;
    x.anchor = RLink(r);
    x.inlineFile = RLink(r);
    s.divideLen = r.F64();
    x.plugin.id = r.I32();
    x.plugin.name = r.Str();
    x.plugin.exePath = r.Str();
    x.plugin.param = r.Blob();
    x.blocks = RBlocks(r);
    s.extras.Set(std::move(x));
    if (s.kind < 0 || s.kind > 11)
        r.failed = true;
    return s;
}
Model RModel(io::Reader& r, LastMesh& last) {
    Model m;
    m.name = r.Str();
    m.attribute = r.I32();
    uint32_t n = r.Count(64);
    m.shapes.reserve(std::min<uint32_t>(n, 1 << 12));
    for (uint32_t i = 0; i < n && !r.failed; ++i)
        m.shapes.push_back(RShape(r, last));
    return m;
}
Part RPart(io::Reader& r) {
    Part p;
    p.name = r.Str();
    p.parent = r.I32();
    p.children = RInts(r);
    PartExtras x;
    x.savedChildren = RInts(r);
    p.model = r.I32();
    p.pos = RVec(r);
    p.rot = RVec(r);
    p.size = RVec(r);
    for (int32_t* v : {&p.disp, &p.visibleGroup, &p.drawType, &p.layerDisp, &p.handle[0],
                       &p.handle[1], &p.handle[2], &p.color, &p.texture, &p.envMap, &p.light,
                       &p.lightSwitch, &p.lightEffectLayer})
        *v = r.I32();
    x.lightLocal = RVec(r);
    x.lightLocalDir = RVec(r);
    x.lightElevation = r.F32();
    x.lightHeading = r.F32();
    x.effectiveLightParts = RInts(r);
    const Bytes lightInfo = r.Blob();
    x.wizard.id = r.I32();
    x.wizard.name = r.Str();
    x.wizard.exePath = r.Str();
    x.wizard.param = r.Blob();
    x.wizardPartsId = r.I32();
    p.workId = r.I32();
    p.workFlags = r.I32();
    x.anchor = RLink(r);
    x.inlineFile = RLink(r);
    p.hidden = r.U8() != 0;
    x.blocks = RBlocks(r);
    x.headerBlocks = RBlocks(r);
    // Files written before the light information was a block keep it only in its old place.
    if (!lightInfo.empty() && !x.blocks.count(kLightInfoBlock))
        x.blocks[kLightInfoBlock] = lightInfo;
    p.extras.Set(std::move(x));
    return p;
}

View RView(io::Reader& r) {
    View v;
    v.eye = RVec(r);
    v.dir = RVec(r);
    v.fov = r.F32();
    v.bank = r.F32();
    v.dist = r.F64();
    v.name = r.Str();
    v.proj = r.I32();
    v.extW = r.F64();
    v.extH = r.F64();
    v.duration = r.F64();
    return v;
}
std::vector<View> RViews(io::Reader& r) {
    // The smallest view written: two points, four numbers, an empty name, the projection.
    std::vector<View> v(r.Count(96));
    for (auto& x : v)
        x = RView(r);
    return v;
}
ViewList RViewList(io::Reader& r) {
    ViewList l;
    l.views = RViews(r);
    l.leadType = r.I32();
    l.saved = RViews(r);
    l.hasSaved = r.U8() != 0;
    l.actions.resize(r.Count(12));
    for (auto& a : l.actions) {
        a.time = r.F64();
        a.part = r.I32();
    }
    return l;
}
Motion RMotion(io::Reader& r) {
    Motion m;
    m.keys.resize(r.Count(80));
    for (auto& k : m.keys) {
        k.time = r.F64();
        k.pos = RVec(r);
        k.rot = RVec(r);
        k.size = RVec(r);
    }
    m.type = r.I32();
    m.loops = r.I32();
    m.soundSwitch = r.I32();
    for (auto& s : m.sounds)
        s = r.Str();
    return m;
}
PartAnimation RAnimation(io::Reader& r) {
    PartAnimation a;
    a.sensors.resize(r.Count(60));
    for (auto& s : a.sensors) {
        s.name = r.Str();
        s.centre = RVec(r);
        s.extent = RVec(r);
        s.event = r.I32();
        s.target = r.I32();
    }
    a.routes = RInts(r);
    return a;
}

template <class T, class F>
bool RTable(io::Reader& r, std::vector<std::pair<int32_t, T>>& out, F read) {
    uint32_t n = r.Count(8);
    // Room for a table of many parts or models at once, but never much more than what is left
    // of the chunk could fill, whatever count it claims.
    const size_t first = out.size();
    out.reserve(first + std::min<size_t>({n, r.Left() / 64, 1 << 15}));
    for (uint32_t i = 0; i < n && !r.failed; ++i) {
        int32_t id = r.I32();
        if (id < 0 || id > 0xFFFFFF)
            return false;
        out.emplace_back(id, read(r));
    }
    if (r.failed || r.Left() != 0)
        return false;
    // An id given twice in the table: the file is refused.
    std::vector<int32_t> ids;
    ids.reserve(out.size() - first);
    for (size_t i = first; i < out.size(); ++i)
        ids.push_back(out[i].first);
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}

void WRender(io::Writer& w, const RenderSettings& r) {
    w.U32(r.version);
    for (int32_t v :
         {r.level, r.width, r.height, r.dispMode, r.wallMask, r.whiteModel, r.backColor})
        w.I32(v);
}
bool RRender(io::Reader& r, RenderSettings& out) {
    out.version = r.U32();
    for (int32_t* v : {&out.level, &out.width, &out.height, &out.dispMode, &out.wallMask,
                       &out.whiteModel, &out.backColor})
        *v = r.I32();
    return !r.failed && r.Left() == 0 && out.version >= 1 && out.width > 0 && out.width <= 32768 &&
           out.height > 0 && out.height <= 32768;
}

// ---- the envelope ----

// Where the body starts: at the caller's offset, behind the picture, or at the start.
int32_t FindBody(std::string_view data, int32_t dataOffset, io::Reader& body, uint32_t& version,
                 size_t& bodyAt) {
    auto u32 = [&](size_t o) {
        const auto* p = reinterpret_cast<const uint8_t*>(data.data()) + o;
        return (uint32_t)p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24;
    };
    std::vector<size_t> starts;
    if (dataOffset > 0)
        starts.push_back((size_t)dataOffset);
    if (data.size() >= 6 && data[0] == 'B' && data[1] == 'M')
        starts.push_back(u32(2));
    starts.push_back(0);
    for (size_t at : starts) {
        if (at > data.size() || data.size() - at < 16 || std::memcmp(data.data() + at, kMagic, 8))
            continue;
        version = u32(at + 8);
        uint32_t len = u32(at + 12);
        if (version < 1 || version > kMaxVersion)
            return KX_ERR_VERSION;
        if (len > data.size() - at - 16)
            return KX_ERR_DAMAGED;
        body = io::Reader(reinterpret_cast<const uint8_t*>(data.data()) + at + 16, len);
        bodyAt = at + 16;
        return KX_OK;
    }
    return KX_ERR_NOT_MODEL;
}

int32_t Parse(const std::string& path, int32_t dataOffset, bool headerOnly, FileModel& fm,
              uint32_t* versionOut = nullptr) {
    // A regular file is read as it is parsed; anything else whole first.
    io::FileSource src;
    io::ByteBuffer data;
    std::string_view bytes;
    const bool lazy = src.Open(path, size_t(1) << 30);
    if (lazy) {
        // Enough for every place the body may start at: its magic, version and length.
        size_t need = 16;
        if (dataOffset > 0)
            need = std::max(need, (size_t)dataOffset + 16);
        if (!src.Fill(std::min<size_t>(src.Size(), 6)))
            return KX_ERR_NO_FILE;
        if (const uint8_t* b = src.Base(); src.Size() >= 6 && b[0] == 'B' && b[1] == 'M')
            need = std::max(
                need,
                (size_t)((uint32_t)b[2] | b[3] << 8 | b[4] << 16 | (uint32_t)b[5] << 24) + 16);
        if (!src.Fill(std::min(need, src.Size())))
            return KX_ERR_NO_FILE;
        bytes = std::string_view(reinterpret_cast<const char*>(src.Base()), src.Size());
    } else {
        if (!ReadAll(path, data))
            return KX_ERR_NO_FILE;
        bytes = data.view();
    }
    io::Reader body;
    uint32_t version = 0;
    size_t bodyAt = 0;
    if (int32_t rc = FindBody(bytes, dataOffset, body, version, bodyAt); rc < 0)
        return rc;
    if (lazy)
        body = io::Reader(src, bodyAt, body.Left());
    if (versionOut)
        *versionOut = version;
    body.crc = version >= kFirstCrcVersion;
    char tag[4];
    io::Reader c;
    if (!body.Chunk(tag, c) || std::memcmp(tag, "HEAD", 4))
        return KX_ERR_DAMAGED;
    fm.head = RHeader(c);
    if (c.failed || !body.Settle())
        return KX_ERR_DAMAGED;
    if (headerOnly)
        return KX_OK;
    std::string dir = platform::DirPart(path);
    bool ok = true, ended = false;
    LastMesh last;
    while (ok && !ended && body.Chunk(tag, c)) {
        std::string t(tag, 4);
        if (t == "END ")
            ended = body.crc && c.Left() == 0;
        else if (t == "COLR")
            ok = RTable(c, fm.colors, RColor);
        else if (t == "TXTR")
            ok = RTable(c, fm.textures, RTexture);
        else if (t == "LITE")
            ok = RTable(c, fm.lights, RLight);
        else if (t == "ATTR")
            ok = RTable(c, fm.attributes, RAttribute);
        else if (t == "MODL")
            ok = RTable(c, fm.models, [&last](io::Reader& r) { return RModel(r, last); });
        else if (t == "PART")
            ok = RTable(c, fm.parts, RPart);
        else if (t == "VIEW")
            ok = (fm.hasViews = true) && RTable(c, fm.views, RViewList);
        else if (t == "MOTN")
            ok = RTable(c, fm.motions, RMotion);
        else if (t == "ANIM")
            ok = RTable(c, fm.animations, RAnimation);
        else if (t == "MIDW")
            ok = RTable(c, fm.midWay, [](io::Reader& r) {
                FileModel::MidWay m;
                m.time = r.F64();
                m.on = r.I32() != 0 ? 1 : 0;
                return m;
            });
        else if (t == "BACK") {
            render::BackInfo b;
            b.kind = c.I32();
            b.mode = c.I32();
            b.path = c.Str();
            ok = !c.failed;
            fm.back = b;
        } else if (t == "RNDR")
            ok = RRender(c, fm.render.emplace());
    }
    // A checked body ends exactly with its end chunk: one cut at a chunk boundary lacks it. A
    // chunk that could not be read is never settled: what it read may be gone.
    if (!ok || !body.Settle() || (body.crc && (!ended || body.Left() != 0)))
        return KX_ERR_DAMAGED;
    if (body.failed || fm.parts.empty())
        return KX_ERR_DAMAGED;
    return KX_OK;
}

// The ids of a table, sorted, each with its place in the table; an id given twice names its
// last place, as a map filled in table order would.
class IdIndex {
public:
    template <class T> explicit IdIndex(const std::vector<std::pair<int32_t, T>>& table) {
        ids_.reserve(table.size());
        for (size_t i = 0; i < table.size(); ++i)
            ids_.emplace_back(table[i].first, i);
        std::sort(ids_.begin(), ids_.end());
    }
    // The place of `id`, or SIZE_MAX when the table lacks it.
    size_t Find(int32_t id) const {
        auto it = std::upper_bound(ids_.begin(), ids_.end(), std::pair{id, SIZE_MAX});
        return it == ids_.begin() || (it - 1)->first != id ? SIZE_MAX : (it - 1)->second;
    }
    bool Has(int32_t id) const { return Find(id) != SIZE_MAX; }

private:
    std::vector<std::pair<int32_t, size_t>> ids_;
};

// Every reference inside the file names something the file holds; parents come first.
bool Consistent(const FileModel& fm) {
    const IdIndex part(fm.parts), model(fm.models), color(fm.colors), texture(fm.textures),
        light(fm.lights), attribute(fm.attributes);
    auto okColor = [&](int32_t c) { return c < 0 || color.Has(c) || c == 0; };
    auto okTexture = [&](int32_t t) { return t < 0 || texture.Has(t); };
    // Every (parent, child) a list of children names, sorted: a part of many children is
    // looked up in it rather than searched once for each of them.
    std::vector<std::pair<int32_t, int32_t>> listed;
    for (auto& [id, p] : fm.parts)
        for (int32_t c : p.children)
            listed.emplace_back(id, c);
    std::sort(listed.begin(), listed.end());
    for (size_t i = 0; i < fm.parts.size(); ++i) {
        const Part& p = fm.parts[i].second;
        if (i > 0) {
            const size_t at = part.Find(p.parent);
            if (at == SIZE_MAX || at >= i ||
                !std::binary_search(listed.begin(), listed.end(),
                                    std::pair<int32_t, int32_t>{p.parent, fm.parts[i].first}))
                return false;
        }
        for (int32_t c : p.children) {
            const size_t at = part.Find(c);
            if (at == SIZE_MAX || at <= i || fm.parts[at].second.parent != fm.parts[i].first)
                return false;
        }
        if ((p.model >= 0 && !model.Has(p.model)) || !okColor(p.color) || !okTexture(p.texture) ||
            !okTexture(p.envMap) || (p.light >= 0 && !light.Has(p.light)))
            return false;
    }
    for (auto& [id, mo] : fm.motions)
        if (!model.Has(id))
            return false;
    for (auto& [id, a] : fm.animations)
        if (!part.Has(id))
            return false;
    for (auto& [id, m] : fm.midWay)
        if (!part.Has(id) || !std::isfinite(m.time))
            return false;
    if (fm.render && !part.Has(fm.render->level))
        return false;
    for (auto& [id, m] : fm.models) {
        if (m.attribute >= 0 && !attribute.Has(m.attribute))
            return false;
        for (auto& s : m.shapes) {
            if (!okColor(s.color) || !okTexture(s.texture))
                return false;
            for (int32_t t : s.primTextures)
                if (!okTexture(t))
                    return false;
        }
    }
    return true;
}

struct Opened {
    Header head;
};
std::optional<Opened> g_opened;

void Clear(Blocks& b) {
    if (!g_readBlocks)
        b.clear();
}

// A file's part or model ids to the document's. The ids a file holds run mostly from 0 with few
// holes, so those up to a few times the count index a vector; any others (an odd file's) are
// hashed. As with a map, asking for an id with [] makes it known, mapped to 0.
class IdMap {
public:
    explicit IdMap(size_t count) : dense_(std::min<size_t>(count, 1u << 24) * 2 + 64, -1) {}
    int32_t& operator[](int32_t id) {
        if (id >= 0 && (size_t)id < dense_.size()) {
            int32_t& v = dense_[(size_t)id];
            if (v < 0)
                v = 0;
            return v;
        }
        return sparse_[id];
    }
    bool Has(int32_t id) const {
        return id >= 0 && (size_t)id < dense_.size() ? dense_[(size_t)id] >= 0
                                                     : sparse_.count(id) != 0;
    }
    // The mapped id, -1 for a negative or unknown one.
    int32_t Or(int32_t id) const {
        if (id < 0)
            return -1;
        if ((size_t)id < dense_.size())
            return dense_[(size_t)id];
        auto it = sparse_.find(id);
        return it == sparse_.end() ? -1 : it->second;
    }

private:
    std::vector<int32_t> dense_; // -1: not known
    std::unordered_map<int32_t, int32_t> sparse_;
};

// Puts a checked file into the scene. Without `session` (a render scene read into a document of
// its own) the current part, undo and the other session state are left alone.
int32_t Apply(FileModel& fm, int32_t target, const std::string& path, bool session = true) {
    std::string dir = platform::DirPart(path);
    for (auto& [id, t] : fm.textures) {
        std::string found = FindReferenced(t.path, dir);
        t.path = !found.empty()                         ? found
                 : (t.path.empty() || t.path[0] == '/') ? t.path
                                                        : platform::JoinPath(dir, t.path);
        t.image = -1;
    }
    Document& d = D();
    bool replace = target < 0;
    if (replace && fm.back) { // a scene brings its background; imported parts bring none
        render::BackInfo b = *fm.back;
        if (!b.path.empty() && b.path[0] != '/')
            b.path = platform::JoinPath(dir, b.path);
        render::SetBackInfo(b);
    }
    bool keepIds = replace && fm.parts.front().first == 0;
    std::map<int32_t, int32_t> colorId, textureId, lightId, attrId;
    IdMap partId(fm.parts.size()), modelId(fm.models.size());
    ColorRec defColor;
    LightRec defLight;
    if (replace) {
        // The application's state blocks describe the program, not the model: a new model
        // keeps them, so the first undo step after it still finds the state it started from.
        std::map<int32_t, Bytes> states = session ? d.appState : std::map<int32_t, Bytes>{};
        if (session)
            ResetDocument();
        else
            MakeDefaultDocument(d);
        defColor = *d.colors.Get(0);
        defLight = *d.lights.Get(0);
        // The fresh camera lists stay unless the file brings its own.
        Table<ViewList> views = fm.hasViews ? Table<ViewList>{} : d.views;
        d = Document{};
        d.views = views;
        d.appState = std::move(states);
        if (session) {
            S().undo.clear();
            S().redo.clear();
            S().open.reset();
            S().deletedIds.clear();
        }
    }
    // Tables: kept under their ids on a replace, added (colours matched) under a target.
    for (auto& [id, c] : fm.colors) {
        Clear(c.blocks);
        if (replace) {
            d.colors.Put(id, c);
            colorId[id] = id;
            continue;
        }
        int32_t found = -1;
        for (int32_t i = d.colors.NextFrom(0); i >= 0 && found < 0; i = d.colors.NextFrom(i + 1))
            if (const ColorRec* e = d.colors.Get(i); !std::memcmp(e->info, c.info, sizeof c.info) &&
                                                     e->name == c.name && e->blocks == c.blocks)
                found = i;
        colorId[id] = found >= 0 ? found : d.colors.Add(c);
    }
    if (replace && !d.colors.Has(0))
        d.colors.Put(0, defColor);
    colorId[0] = colorId.count(0) ? colorId[0] : 0;
    for (auto& [id, t] : fm.textures) {
        Clear(t.blocks);
        textureId[id] = replace ? (d.textures.Put(id, t), id) : d.textures.Add(t);
    }
    for (auto& [id, a] : fm.attributes)
        attrId[id] = replace ? (d.attributes.Put(id, a), id) : d.attributes.Add(a);
    auto mapOr = [](const auto& m, int32_t v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(m)>, IdMap>) {
            return m.Or(v);
        } else {
            auto it = m.find(v);
            return v < 0 || it == m.end() ? -1 : it->second;
        }
    };
    // Part ids first, so links between parts can be mapped.
    int32_t next = replace ? 0 : d.parts.Limit();
    for (auto& [id, p] : fm.parts)
        partId[id] = keepIds ? id : next++;
    auto inFile = [&](int32_t id) { return partId.Has(id); };
    for (auto& [id, l] : fm.lights) {
        if (!replace && !(l.part >= 0 && inFile(l.part)))
            continue;
        l.part = mapOr(partId, l.part);
        std::vector<int32_t> refs;
        for (int32_t q : l.refParts)
            if (mapOr(partId, q) >= 0 || (replace && q >= 0 && !inFile(q)))
                refs.push_back(replace && !inFile(q) ? q : mapOr(partId, q));
        l.refParts = refs;
        lightId[id] = replace ? (d.lights.Put(id, l), id) : d.lights.Add(l);
    }
    if (replace && !d.lights.Has(0))
        d.lights.Put(0, defLight);
    for (auto& [id, m] : fm.models) {
        m.attribute = mapOr(attrId, m.attribute);
        for (auto& s : m.shapes) {
            if (s.extras.Held())
                Clear(s.extras.Edit().blocks);
            s.color = s.color < 0 ? s.color : mapOr(colorId, s.color);
            s.texture = mapOr(textureId, s.texture);
            for (int32_t& t : s.primTextures)
                t = mapOr(textureId, t);
            if (!s.mesh)
                Rebuild(s);
            else if (s.mesh.use_count() == 1) // a held one was shared as it was read
                s.mesh = SharedMesh(std::move(s.mesh));
        }
        // The file's copy is not read again: it moves into the document.
        modelId[id] = keepIds ? (d.models.Put(id, std::move(m)), id) : d.models.Add(std::move(m));
    }
    for (size_t i = 0; i < fm.parts.size(); ++i) {
        auto& [id, p] = fm.parts[i];
        p.parent = i == 0 ? (replace ? -1 : target) : partId[p.parent];
        auto keepMapped = [&](std::vector<int32_t>& ids) {
            std::vector<int32_t> kept;
            for (int32_t c : ids)
                if (int32_t m = mapOr(partId, c); m >= 0)
                    kept.push_back(m);
            ids = kept;
        };
        keepMapped(p.children);
        if (p.extras.Held()) {
            PartExtras& x = p.extras.Edit();
            Clear(x.blocks);
            Clear(x.headerBlocks);
            keepMapped(x.savedChildren);
            keepMapped(x.effectiveLightParts);
        }
        p.model = mapOr(modelId, p.model);
        p.color = p.color < 0 ? p.color : mapOr(colorId, p.color);
        p.texture = mapOr(textureId, p.texture);
        p.envMap = mapOr(textureId, p.envMap);
        p.light = mapOr(lightId, p.light);
        if (i == 0) {
            if (g_readBlocks && (!fm.head.fileBlocks.empty() || !p.extras->headerBlocks.empty()))
                p.extras.Edit().headerBlocks = fm.head.fileBlocks;
            if (replace) {
                p.pos = Vec3{};
                p.rot = Vec3{};
                p.size = Vec3{1, 1, 1};
            }
        }
        d.parts.Put(partId[id], std::move(p));
    }
    for (auto& [id, m] : fm.midWay)
        if (Part* p = d.parts.Mut(partId[id])) {
            p->actionViewTime = m.time;
            p->actionViewEnabled = m.on;
        }
    for (auto& [id, mo] : fm.motions)
        d.motions.Put(modelId[id], mo);
    for (auto& [id, a] : fm.animations) {
        for (auto& sn : a.sensors)
            sn.target = mapOr(partId, sn.target);
        std::vector<int32_t> routes;
        for (int32_t q : a.routes)
            if (int32_t m = mapOr(partId, q); m >= 0)
                routes.push_back(m);
        a.routes = routes;
        d.animations.Put(partId[id], a);
    }
    if (replace)
        for (auto& [id, l] : fm.views) {
            for (auto& a : l.actions)
                a.part = mapOr(partId, a.part);
            d.views.Put(id, l);
        }
    int32_t top = partId[fm.parts.front().first];
    if (!replace)
        d.parts.Mut(target)->children.push_back(top);
    return top;
}

// Writes the subtree of `part`. A render scene (`render` set) also writes the part's ancestors
// as bare frames, so that the subtree keeps its place in the world, the current camera alone,
// and the render settings.
// About what the meshes of the parts' models take in a body's own buffer (arrays the writer
// lends take none), to size it once.
size_t Copied(size_t arrayBytes) {
    return arrayBytes >= io::Writer::kLendAtLeast ? 0 : arrayBytes;
}
size_t MeshBytes(const std::vector<int32_t>& parts) {
    std::set<int32_t> seen;
    size_t n = 0;
    for (int32_t id : parts)
        if (const Model* m = D().models.Get(D().parts.Get(id)->model);
            m && seen.insert(D().parts.Get(id)->model).second)
            for (const Shape& s : m->shapes)
                if (s.mesh)
                    for (const Primitive& p : *s.mesh)
                        n += 64 + p.name.size() + Copied(24 * p.pos.size()) +
                             Copied(24 * p.nrm.size()) + Copied(4 * p.uv.size()) +
                             4 * p.polys.size();
    return n;
}

int32_t SaveImpl(int32_t part, const std::string& path, const std::string& comment,
                 int32_t dataOffset, int32_t saveOption, const RenderSettings* render = nullptr) {
    const Part* top = D().parts.Get(part);
    if (!top || path.empty())
        return KX_ERR_ARG;
    std::string dir = platform::DirPart(path);
    std::vector<int32_t> ids, chain;
    CollectSubtree(part, ids);
    if (render)
        for (int32_t p = top->parent; D().parts.Has(p) && chain.size() < ids.size() + 100000;
             p = D().parts.Get(p)->parent)
            chain.insert(chain.begin(), p);
    // Referenced files must exist when the caller asks for it.
    MissingFile().clear();
    if (auto it = S().extEnv.find(14); it != S().extEnv.end() && it->second) {
        std::map<int32_t, bool> used;
        for (int32_t id : ids) {
            const Part* p = D().parts.Get(id);
            used[p->texture] = used[p->envMap] = true;
            if (const Model* m = D().models.Get(p->model))
                for (auto& s : m->shapes) {
                    used[s.texture] = true;
                    for (int32_t t : s.primTextures)
                        used[t] = true;
                }
        }
        for (auto& [t, on] : used)
            if (const TextureRec* r = D().textures.Get(t);
                r && !r->path.empty() && !std::filesystem::exists(r->path)) {
                MissingFile() = r->path;
                return KX_ERR_MISSING_FILE;
            }
    }
    // The picture the caller wrote stays in front.
    std::string prefix;
    if (dataOffset > 0) {
        std::string old;
        if (!ReadAll(path, old) || old.size() < (size_t)dataOffset)
            return KX_ERR_NO_FILE;
        prefix = old.substr(0, (size_t)dataOffset);
    }
    Header h;
    h.comment = comment;
    h.title = top->name;
    h.text = comment;
    h.saveOption = saveOption;
    // The part's own frame is most often the identity (the scene's root always): then both
    // boxes are one walk over every vertex.
    const Mat4 frame = PartMatrix(*top);
    Box all = SubtreeBox(part, frame, false);
    Box own = std::memcmp(frame.m.data(), Mat4{}.m.data(), sizeof frame.m) == 0
                  ? all
                  : PartLocalBox(part);

    if (!all.Empty()) {
        h.lo = all.lo;
        h.hi = all.hi;
    }
    if (!own.Empty()) {
        h.ownLo = own.lo;
        h.ownHi = own.hi;
    }
    Kxi_GetPartsDefInfoEx(part, h.defInfo);
    h.fileBlocks = top->extras->headerBlocks;
    h.partBlocks = top->extras->blocks;

    // One buffer from the kept picture to the end chunk, sized up front, with the meshes' large
    // arrays lent rather than copied; then written run by run.
    io::Writer w;
    w.lend = true;
    w.out.reserve(prefix.size() + (1 << 16) + MeshBytes(ids));
    w.out.append(prefix);
    w.Raw(kMagic, 8);
    w.U32(KX_MODEL_VERSION);
    w.U32(0);
    w.crc = true;
    size_t bodyStart = w.out.size();
    size_t c = w.BeginChunk("HEAD");
    WHeader(w, h);
    w.EndChunk(c);
    const Document& d = D();
    c = w.BeginChunk("COLR");
    w.U32((uint32_t)d.colors.Count());
    for (int32_t i = d.colors.NextFrom(0); i >= 0; i = d.colors.NextFrom(i + 1)) {
        w.I32(i);
        WColor(w, *d.colors.Get(i));
    }
    w.EndChunk(c);
    c = w.BeginChunk("TXTR");
    w.U32((uint32_t)d.textures.Count());
    for (int32_t i = d.textures.NextFrom(0); i >= 0; i = d.textures.NextFrom(i + 1)) {
        w.I32(i);
        WTexture(w, *d.textures.Get(i), dir);
    }
    w.EndChunk(c);
    c = w.BeginChunk("LITE");
    w.U32((uint32_t)d.lights.Count());
    for (int32_t i = d.lights.NextFrom(0); i >= 0; i = d.lights.NextFrom(i + 1)) {
        w.I32(i);
        WLight(w, *d.lights.Get(i));
    }
    w.EndChunk(c);
    std::map<int32_t, bool> models, attrs;
    for (int32_t id : ids)
        if (int32_t m = d.parts.Get(id)->model; d.models.Has(m)) {
            models[m] = true;
            if (d.attributes.Has(d.models.Get(m)->attribute))
                attrs[d.models.Get(m)->attribute] = true;
        }
    c = w.BeginChunk("ATTR");
    w.U32((uint32_t)attrs.size());
    for (auto& [id, on] : attrs) {
        w.I32(id);
        WAttribute(w, *d.attributes.Get(id));
    }
    w.EndChunk(c);
    c = w.BeginChunk("MODL");
    w.U32((uint32_t)models.size());
    for (auto& [id, on] : models) {
        w.I32(id);
        WModel(w, *d.models.Get(id));
    }
    w.EndChunk(c);
    c = w.BeginChunk("PART");
    w.U32((uint32_t)(chain.size() + ids.size()));
    for (size_t i = 0; i < chain.size(); ++i) {
        const Part* a = d.parts.Get(chain[i]);
        Part bare;
        bare.name = a->name;
        bare.parent = i == 0 ? -1 : chain[i - 1];
        bare.children = {i + 1 < chain.size() ? chain[i + 1] : part};
        bare.pos = a->pos;
        bare.rot = a->rot;
        bare.size = a->size;
        w.I32(chain[i]);
        WPart(w, bare);
    }
    for (int32_t id : ids) {
        w.I32(id);
        WPart(w, *d.parts.Get(id));
    }
    w.EndChunk(c);
    if (render && d.views.Has(0)) {
        // The camera the scene is rendered from.
        ViewList camera;
        camera.views = d.views.Get(0)->views;
        c = w.BeginChunk("VIEW");
        w.U32(1);
        w.I32(0);
        WViewList(w, camera);
        w.EndChunk(c);
    }
    // Cameras and walk paths belong to the scene: only a whole-scene save keeps them.
    if (part == 0 && !render) {
        c = w.BeginChunk("VIEW");
        w.U32((uint32_t)d.views.Count());
        for (int32_t i = d.views.NextFrom(0); i >= 0; i = d.views.NextFrom(i + 1)) {
            w.I32(i);
            WViewList(w, *d.views.Get(i));
        }
        w.EndChunk(c);
        render::BackInfo b = render::GetBackInfo();
        c = w.BeginChunk("BACK");
        w.I32(b.kind);
        w.I32(b.mode);
        w.Str(b.path);
        w.EndChunk(c);
    }
    std::vector<int32_t> motions, anims;
    for (auto& [id, on] : models)
        if (d.motions.Has(id))
            motions.push_back(id);
    for (int32_t id : ids)
        if (d.animations.Has(id))
            anims.push_back(id);
    c = w.BeginChunk("MOTN");
    w.U32((uint32_t)motions.size());
    for (int32_t id : motions) {
        w.I32(id);
        WMotion(w, *d.motions.Get(id));
    }
    w.EndChunk(c);
    c = w.BeginChunk("ANIM");
    w.U32((uint32_t)anims.size());
    for (int32_t id : anims) {
        w.I32(id);
        WAnimation(w, *d.animations.Get(id));
    }
    w.EndChunk(c);
    // A chunk of its own, so readers that know no frozen poses skip it.
    std::vector<int32_t> frozen;
    for (int32_t id : ids)
        if (const Part* p = d.parts.Get(id); p->actionViewEnabled != 0 || p->actionViewTime != 0)
            frozen.push_back(id);
    c = w.BeginChunk("MIDW");
    w.U32((uint32_t)frozen.size());
    for (int32_t id : frozen) {
        const Part* p = d.parts.Get(id);
        w.I32(id);
        w.F64(p->actionViewTime);
        w.I32(p->actionViewEnabled);
    }
    w.EndChunk(c);
    if (render) {
        c = w.BeginChunk("RNDR");
        WRender(w, *render);
        w.EndChunk(c);
    }
    w.EndChunk(w.BeginChunk("END "));
    uint32_t len = (uint32_t)w.Since(bodyStart);
    for (int i = 0; i < 4; ++i)
        w.out[bodyStart - 4 + i] = (char)(len >> (8 * i));
    // A number the reader would refuse costs the file: the one there stays.
    if (w.NonFinite())
        return KX_ERR_DAMAGED;
    std::vector<std::string_view> runs;
    for (const io::Span& s : w.Spans())
        runs.emplace_back(s.p, s.n);
    platform::AtomicFile file(path);
    return file.Write(runs.data(), runs.size()) && file.Commit() ? KX_OK : KX_ERR;
}

} // namespace

const Blocks* OpenedFileBlocks(int32_t index) {
    if (!g_opened)
        return nullptr;
    if (index == -1)
        return &g_opened->head.fileBlocks;
    return index == 0 ? &g_opened->head.partBlocks : nullptr;
}
const uint8_t* OpenedFileDefInfo() {
    return g_opened ? g_opened->head.defInfo : nullptr;
}

int32_t WriteRenderScene(int32_t level, const std::string& path, const RenderSettings& settings) {
    RenderSettings r = settings;
    r.level = level;
    return SaveImpl(level, path, "", 0, 0, &r);
}

int32_t ReadRenderScene(const std::string& path, RenderScene& out) {
    FileModel fm;
    if (int32_t rc = Parse(path, 0, false, fm); rc < 0)
        return rc;
    if (!fm.render)
        return KX_ERR_NOT_MODEL;
    if (!Consistent(fm))
        return KX_ERR_DAMAGED;
    // Built in the engine's place, so that shapes are made against the file's own textures,
    // then handed out; the loaded scene is put back untouched.
    const uint64_t shown = PictureGeneration();
    Document kept = std::move(S().doc);
    S().doc = Document{};
    Apply(fm, -1, path, false);
    out.doc = std::move(S().doc);
    S().doc = std::move(kept);
    // The session's scene is back as it was: its kept pictures still show it.
    PictureGeneration() = shown;
    out.settings = *fm.render;
    const ViewList* cam = out.doc.views.Get(0);
    out.camera = cam && !cam->views.empty() ? cam->views.front() : View{};
    return KX_OK;
}

} // namespace kx::files

using namespace kx;
using namespace kx::files;

KXAPI int32_t Kxi_LoadFile(int32_t target, const char* path, char* comment, int32_t dataOffset,
                           int32_t* saveOption) {
    if (!path)
        return KX_ERR_ARG;
    if (target >= 0 && !D().parts.Has(target))
        return KX_ERR_ARG;
    FileModel fm;
    uint32_t version = 0;
    if (int32_t rc = Parse(InText(path), dataOffset, false, fm, &version); rc < 0)
        return rc;
    if (!Consistent(fm))
        return KX_ERR_DAMAGED;
    g_lastVersion = (int32_t)version;
    int32_t top = Apply(fm, target, InText(path));
    PutText(comment, fm.head.comment);
    Put(saveOption, fm.head.saveOption);
    return top;
}

KXAPI int32_t Kxi_SaveFile(int32_t part, const char* path, const char* comment, int32_t dataOffset,
                           int32_t saveOption) {
    if (!path)
        return KX_ERR_ARG;
    return SaveImpl(part, InText(path), comment ? InText(comment) : "", dataOffset, saveOption);
}

KXAPI int32_t Kxi_GetLastFileVersion(void) {
    return g_lastVersion;
}

static int32_t ReadHeader(const char* path, int32_t dataOffset, Header& h) {
    if (!path)
        return KX_ERR_ARG;
    FileModel fm;
    int32_t rc = Parse(InText(path), dataOffset, true, fm);
    if (rc >= 0)
        h = std::move(fm.head);
    return rc;
}

KXAPI int32_t Kxi_GetFileComment(const char* path, int32_t dataOffset, char* title, char* comment) {
    Header h;
    int32_t rc = ReadHeader(path, dataOffset, h);
    PutText(title, h.title, 64);
    PutText(comment, h.comment, 256);
    return rc < 0 ? rc : KX_OK;
}

KXAPI int32_t Kxi_GetFileAttribute(const char* path, char* title, char* text) {
    Header h;
    int32_t rc = ReadHeader(path, 0, h);
    PutText(title, h.title);
    PutText(text, h.text, 1024);
    return rc < 0 ? rc : KX_OK;
}

KXAPI int32_t Kxi_GetBoundaryFromFileEx(const char* path, KxVec3* minCorner, KxVec3* maxCorner,
                                        KxVec3* ownMin, KxVec3* ownMax) {
    Header h;
    int32_t rc = ReadHeader(path, 0, h);
    if (rc < 0)
        return rc;
    OutV(h.lo, minCorner);
    OutV(h.hi, maxCorner);
    OutV(h.ownLo, ownMin);
    OutV(h.ownHi, ownMax);
    return KX_OK;
}

KXAPI int32_t Kxi_OpenExtendBlock(const char* path, int32_t, int32_t* fileBlocks, char* text,
                                  int32_t* partBlocks) {
    Header h;
    int32_t rc = ReadHeader(path, 0, h);
    if (rc < 0) {
        PutText(text, "");
        return rc;
    }
    Put(fileBlocks, h.fileBlocks.size());
    Put(partBlocks, h.partBlocks.size());
    PutText(text, h.comment);
    g_opened = Opened{std::move(h)};
    return KX_OK;
}

KXAPI int32_t Kxi_CloseExtendBlock(void) {
    g_opened.reset();
    return KX_OK;
}

KXAPI int32_t Kxi_SetBlockReadFlg(int32_t flag) {
    g_readBlocks = flag != 0;
    return KX_OK;
}
