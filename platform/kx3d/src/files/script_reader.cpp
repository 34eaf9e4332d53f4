// The scene-script parser: the mirror of the script writer, in either encoding, into plain
// records. Every count is bounded and every index checked against what it indexes, so a bad
// script is a status and never a read out of bounds. Texts are in the system code page.
#include "script_in.h"
#include "script_records.h"

#include "kx3d/kx3d_files.h"
#include "tlos/acp.h"

#include <cmath>
#include <cstring>

namespace kx::files {
namespace {

constexpr size_t kMaxVertices = 32000;
// ReadFrame recurses once per nesting level, so this bounds its stack use.
constexpr int kMaxDepth = 200;
constexpr uint16_t kMaxLights = 16;

Vec3 V3(ScriptIn& in) {
    // Separate statements fix the order of the reads as x, y, z.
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
    // The script's length counts undecoded bytes, so decoding has to wait until Str has taken them
    // all.
    return acp::Decode(in.Str());
}
// Takes a run of records, each the tag, an id and a blob, and stops at the first other value
// without consuming it. A repeated id keeps the last blob.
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
bool Sane(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

// The texture-setting record; `full` is false for partial settings (they stop after the
// rotation and carry no blocks).
void ReadTexSet(ScriptIn& in, bool full, STexSet& t) {
    t.kind = in.Char();
    // 'D' has a short record of two more letters; any other letter takes the long layout. Choosing
    // wrongly would shift every later read.
    if (t.kind == 'D') {
        t.lit = in.Char();
        t.transparent = in.Char();
    } else {
        t.axis = in.Char();
        t.units = in.Char();
        t.v1 = in.F32();
        t.v2 = in.F32();
        t.lit = in.Char();
        t.transparent = in.Char();
        t.sticker = in.Char();
        t.rotate = in.F32();
        if (full) {
            t.offX = in.F32();
            t.offY = in.F32();
        }
    }
    if (full)
        ReadBlocks(in, "TXDV", t.blocks);
}
bool SaneTex(const STexSet& t) {
    // Values the record did not carry still hold their finite defaults, so a 'D' or partial
    // setting passes on them.
    const float v[] = {t.v1, t.v2, t.rotate, t.offX, t.offY};
    return Sane(v, 5);
}

// Needs s.texture and s.tex already read, since they decide whether two coordinates follow each
// vertex. A failed read may still end in true here; ReadShape tests in.failed afterwards.
bool ReadMesh(ScriptIn& in, SShape& s) {
    uint16_t nv = in.U16();
    if (nv > kMaxVertices)
        return false;
    // Per-vertex coordinates come with a texture laid by them.
    bool uv = s.texture >= 0 && s.tex.kind == 'D';
    // The failure test ends the loop when data runs out; without it a large count would go on
    // appending zero vertices.
    for (uint16_t i = 0; i < nv && !in.failed; ++i) {
        s.verts.push_back(V3(in));
        if (uv) {
            s.uvs.push_back(in.F32());
            s.uvs.push_back(in.F32());
        }
    }
    uint16_t nn = in.U16();
    for (uint16_t i = 0; i < nn && !in.failed; ++i)
        s.normals.push_back(V3(in));
    uint16_t nf = in.U16();
    for (uint16_t i = 0; i < nf && !in.failed; ++i) {
        uint16_t k = in.U16();
        SFace f;
        for (uint16_t j = 0; j < k && !in.failed; ++j) {
            f.v.push_back(in.U16());
            // Checked against the declared count, so later code can index the vertices directly.
            // With nv 0 every index is refused.
            if (f.v.back() >= nv)
                return false;
        }
        // Normal indexes follow when the mesh has normals. One past the list is kept and
        // later stands for the face's own normal: the writer does not check them.
        if (nn > 0)
            for (uint16_t j = 0; j < k && !in.failed; ++j)
                f.n.push_back(in.U16());
        // One byte per face is read and dropped to stay in step with the data.
        in.U8();
        s.faces.push_back(std::move(f));
    }
    s.optC = in.Char();
    s.optS = in.Char();
    for (auto& v : s.verts)
        if (!Sane(v))
            return false;
    for (auto& v : s.normals)
        if (!Sane(v))
            return false;
    return Sane(s.uvs.data(), (int)s.uvs.size());
}

// Reads one shape in the script's fixed order. False rejects it, and ReadFrame then fails the
// whole script, so a half-filled shape goes no further.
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
    // This one number selects the layout: -2 starts a list of partial settings, 0 or more is a
    // texture index followed by a full setting, and other negatives have nothing after them. For
    // -2 s.texture stays -1, so a mesh then has no per-vertex coordinates.
    if (t == -2) {
        uint16_t n = in.U16();
        for (uint16_t i = 0; i < n && !in.failed; ++i) {
            SPartial p;
            p.file = acp::Decode(in.Str());
            p.number = in.I16();
            ReadTexSet(in, false, p.tex);
            if (!SaneTex(p.tex))
                return false;
            s.partials.push_back(std::move(p));
        }
    } else {
        s.texture = t;
        if (t >= 0)
            ReadTexSet(in, true, s.tex);
    }
    if (in.NextIs("LCKS")) {
        s.locked = true;
        for (auto& h : s.handle)
            h = in.U16() & 7;
    }
    ReadBlocks(in, "SHDV", s.blocks);
    if (s.mesh) {
        if (!ReadMesh(in, s))
            return false;
    } else {
        s.mode = in.Char();
        uint16_t n = in.U16();
        for (uint16_t i = 0; i < n && !in.failed; ++i) {
            Point2 p;
            p.x = in.F32();
            p.y = in.F32();
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return false;
            s.section.push_back(p);
            s.sectionFlags.push_back(in.Char() == 'S' ? 1 : 0);
        }
    }
    // The transform and the main texture setting are checked here, after the last read; partial
    // settings, mesh data and section points were checked as they came.
    return !in.failed && Sane(s.pos) && Sane(s.rot) && Sane(s.size) && SaneTex(s.tex);
}

// Steps over three counted lists of floats. The values are not kept, but the sections after them
// can only be found by reading past them.
void SkipGrid(ScriptIn& in) {
    for (int i = 0; i < 3 && !in.failed; ++i) {
        uint16_t n = in.U16();
        for (uint16_t k = 0; k < n && !in.failed; ++k)
            in.F32();
    }
}

bool ReadAction(ScriptIn& in, SAction& a) {
    a.type = in.I16();
    a.option = in.U16();
    uint16_t n = in.U16();
    for (uint16_t i = 0; i < n && !in.failed; ++i) {
        std::array<float, 10> k;
        Floats(in, k.data(), 10);
        // PutMotion adds up k[0] to place the keys, so steps of 2, 3 and 0 seconds give times 0, 2
        // and 5; a negative step would put a key before its predecessor.
        if (!Sane(k.data(), 10) || k[0] < 0)
            return false;
        a.keys.push_back(k);
    }
    // The four texts have no count or tag, so all are read even when empty.
    for (auto& t : a.texts)
        t = Text(in);
    return !in.failed;
}

// The next PART record, or none when the next value is no PART.
std::unique_ptr<SFrame> ReadFrame(ScriptIn& in, int depth) {
    // Null without in.failed means there was no PART; null with it means a broken one. ParseScene
    // relies on this difference to end its loop.
    if (!in.NextIs("PART"))
        return nullptr;
    // From here on a frame that cannot be read fails the whole script.
    auto bad = [&in] {
        in.failed = true;
        return std::unique_ptr<SFrame>();
    };
    // Top-level parts have depth 0, so depth 200 is still read and 201 fails.
    if (depth > kMaxDepth)
        return bad();
    auto f = std::make_unique<SFrame>();
    f->name = Text(in);
    f->pos = V3(in);
    f->rot = V3(in);
    f->scale = V3(in);
    // The optional sections are probed once each in this order. One out of place is not recognised
    // and makes the PMID test below fail.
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
        return bad();
    f->workId = in.I32();
    f->workFlags = in.I32();
    if (!in.NextIs("TCDN"))
        return bad();
    in.I32();
    if (!in.NextIs("PTPL"))
        return bad();
    in.I32();
    ReadBlocks(in, "DVBL", f->blocks);
    ReadBlocks(in, "HDBL", f->headerBlocks);
    if (!in.NextIs("ENVM"))
        return bad();
    int32_t on = in.I32();
    int32_t index = in.I32();
    in.I32();
    in.I32();
    // The first of the four values switches the map: 0 with index 3 gives -1, 1 with index 3 gives
    // 3.
    f->envMap = on ? index : -1;
    uint16_t ns = in.U16();
    for (uint16_t i = 0; i < ns && !in.failed; ++i) {
        SShape s;
        if (!ReadShape(in, s))
            return bad();
        f->shapes.push_back(std::move(s));
    }
    // Two counted lists of 16-bit values, read only to move past them.
    if (in.NextIs("SPRM"))
        for (int l = 0; l < 2 && !in.failed; ++l) {
            uint16_t n = in.U16();
            for (uint16_t i = 0; i < n && !in.failed; ++i)
                in.U16();
        }
    if (in.NextIs("ACTN") && !ReadAction(in, f->action.emplace()))
        return bad();
    uint16_t nc = in.U16();
    for (uint16_t i = 0; i < nc && !in.failed; ++i) {
        auto c = ReadFrame(in, depth + 1);
        // The count promised a PART here, so even a plain "no PART" is an error.
        if (!c)
            return bad();
        f->children.push_back(std::move(c));
    }
    // Last check before the frame is handed over, so a returned frame has finite transforms and no
    // failed read behind it.
    if (in.failed || !Sane(f->pos) || !Sane(f->rot) || !Sane(f->scale))
        return bad();
    return f;
}

// The seven view values: eye, direction, field of view, bank, distance.
bool ReadView(ScriptIn& in, View& v) {
    float f[9];
    Floats(in, f, 9);
    if (!Sane(f, 9))
        return false;
    v.eye = {f[0], f[1], f[2]};
    Vec3 dir = Normalized(Vec3{f[3], f[4], f[5]});
    // A zero direction cannot be normalised to a unit vector, so the view then looks along +y.
    v.dir = Length(dir) > 0 ? dir : Vec3{0, 1, 0};
    v.fov = f[6];
    v.bank = f[7];
    v.dist = f[8];
    return true;
}

bool ReadTables(ScriptIn& in, SScene& sc) {
    if (in.NextIs("COLR")) {
        uint16_t k = in.U16();
        for (uint16_t i = 0; i < k && !in.failed; ++i) {
            ColorRec c;
            c.name = Text(in);
            float f[16];
            Floats(in, f, 16);
            int16_t mirror = in.I16();
            in.U16();
            // The 16 floats fill bytes 0 to 63 of the record and the 16-bit value follows at 64,
            // all in memory byte order.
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
            const float v[] = {t.hDiv, t.vDiv, t.rotate};
            if (!Sane(v, 3))
                return false;
            sc.textures.push_back(std::move(t));
        }
    }
    return !in.failed;
}

// The scene-level sections after the parts, in the writer's order, each optional.
bool ReadEntries(ScriptIn& in, SScene& sc) {
    if (in.NextIs("LIGT")) {
        uint16_t k = in.U16();
        // Refused before any light is stored, not cut down to the limit.
        if (k > kMaxLights)
            return false;
        for (uint16_t i = 0; i < k && !in.failed; ++i) {
            LightRec l;
            l.name = Text(in);
            float f[20];
            Floats(in, f, 20);
            int32_t kind = in.I32();
            // The 20 floats take bytes 0 to 79 and the kind follows at 80.
            std::memcpy(l.rec, f, 80);
            std::memcpy(l.rec + 80, &kind, 4);
            l.sw = l.applied = in.I32() ? 1 : 0;
            sc.lights.push_back(std::move(l));
        }
    }
    if (in.NextIs("VIEW")) {
        // Two floats stand before the view count and are not kept.
        in.F32();
        in.F32();
        uint16_t k = in.U16();
        for (uint16_t i = 0; i < k && !in.failed; ++i) {
            View v;
            v.name = Text(in);
            if (!ReadView(in, v))
                return false;
            sc.views.push_back(std::move(v));
        }
    }
    // Unlike the other sections, BACK has no count: the tag is repeated for each background.
    while (!in.failed && in.NextIs("BACK")) {
        SBack b;
        b.file = acp::Decode(in.Str());
        b.color = in.I32();
        b.fit = in.I16();
        b.pane = in.I16();
        sc.backs.push_back(std::move(b));
    }
    if (in.NextIs("LEAD")) {
        uint16_t k = in.U16();
        for (uint16_t i = 0; i < k && !in.failed; ++i) {
            SLead l;
            l.name = Text(in);
            l.type = in.I16();
            uint16_t keys = in.U16();
            for (uint16_t j = 0; j < keys && !in.failed; ++j) {
                View v;
                if (!ReadView(in, v))
                    return false;
                // The duration is a double, eight bytes in a binary script, unlike the nine floats
                // before it.
                v.duration = in.F64();
                if (!std::isfinite(v.duration) || v.duration < 0)
                    return false;
                l.keys.push_back(std::move(v));
            }
            sc.leads.push_back(std::move(l));
        }
    }
    if (in.NextIs("SENS")) {
        uint16_t k = in.U16();
        for (uint16_t i = 0; i < k && !in.failed; ++i) {
            SSensor s;
            s.name = Text(in);
            s.pos = V3(in);
            s.size = V3(in);
            s.code = in.I16();
            if (!Sane(s.pos) || !Sane(s.size))
                return false;
            sc.sensors.push_back(std::move(s));
        }
    }
    // From here to the end the values are dropped; they are read so that ParseScene finds EXIT
    // next.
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
    return !in.failed;
}

} // namespace

// Fills sc as it goes, so on an error it may hold part of the script and only KX_OK makes it
// usable. Bytes after EXIT are not looked at.
int32_t ParseScene(const uint8_t* p, size_t n, SScene& sc) {
    ScriptIn in(p, n);
    if (n < 3)
        return KX_ERR_NOT_MODEL;
    int32_t version = in.I32();
    // Up to and including SHAP a mismatch means this is no script; after that tag every error is
    // reported as damage.
    if (in.failed || version <= 0 || !in.NextIs("SHAP"))
        return KX_ERR_NOT_MODEL;
    if (!in.NextIs("UNIT"))
        return KX_ERR_DAMAGED;
    sc.unit = in.U16();
    // UnitMm indexes a table of five factors with this value, so 4 is the highest allowed.
    if (sc.unit > 4 || !ReadTables(in, sc))
        return KX_ERR_DAMAGED;
    while (auto f = ReadFrame(in, 0))
        sc.frames.push_back(std::move(f));
    // The loop ends the same way on a broken part as on the last one, so the failure is told apart
    // here. LoadInto uses frames[0] without a test and needs at least one.
    if (in.failed || sc.frames.empty())
        return KX_ERR_DAMAGED;
    if (!ReadEntries(in, sc) || !in.NextIs("EXIT"))
        return KX_ERR_DAMAGED;
    return KX_OK;
}

} // namespace kx::files
