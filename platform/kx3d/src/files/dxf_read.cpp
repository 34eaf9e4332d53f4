// A small ASCII DXF reader: the ENTITIES section's 3DFACE faces, polyface and mesh POLYLINEs,
// and, when polylines are asked for, LWPOLYLINEs and POLYLINEs with a thickness as walls (arc
// segments of bulged vertices tessellated). INSERTs are flattened: each placement of a block
// definition reads the block's entities through the insert's base point, scale, rotation,
// array and extrusion direction, nested inserts included. Every face becomes a triangle of one
// polyhedron shape of a new part. Binary DXF is refused.
//
// Hostile files: nesting deeper than kMaxDepth and inserts of a block that is already being
// read (a cycle) are left out; a file whose flattening would read more than kMaxVisits group
// pairs (counted over every placement before anything is built) or make more than
// kMaxTriangles triangles is refused as damaged. So is a file cut short: one without its closing
// EOF, or whose ENTITIES section lacks its ENDSEC; sections after EOF are not looked at.
// Flags and counts that no int holds (1e40, -2147483648) refuse the file as damaged too, and so
// do a file whose flattening would place more than kMaxEntities entities and a corner that, once
// placed and scaled, lies past kMaxCoordinate (well inside what a float holds); a polyface face
// whose index names no vertex is left out.
#include "files.h"

#include "../engine.h"
#include "kx3d/kx3d_files.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

namespace kx::files {
namespace {

constexpr int kMaxDepth = 16;
constexpr size_t kMaxVisits = 40000000; // group pairs read, over every placement
constexpr size_t kMaxTriangles = 4000000;
constexpr size_t kMaxArray = 1000000; // columns x rows of one insert
// Entities placed, over every placement: as many as the triangles a model may hold, since an
// entity makes a triangle or two at the least that is worth reading.
constexpr size_t kMaxEntities = kMaxTriangles;
// The reach of a corner in millimetres: callers take the boxes in floats, and add and subtract
// them, so a corner stays well inside what a float holds.
constexpr double kMaxCoordinate = std::numeric_limits<float>::max() / 16;

struct Pair {
    int code;
    std::string value;
};

bool ReadPairs(const std::string& data, std::vector<Pair>& out) {
    size_t at = 0;
    auto line = [&](std::string& l) {
        if (at >= data.size())
            return false;
        // CR LF, LF and CR alone all end a line: writers of every system are read alike.
        size_t nl = data.find_first_of("\r\n", at);
        l = data.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        at = nl == std::string::npos ? data.size() : nl + 1;
        if (nl != std::string::npos && data[nl] == '\r' && at < data.size() && data[at] == '\n')
            ++at;
        while (!l.empty() && (l.back() == ' ' || l.back() == '\t'))
            l.pop_back();
        size_t b = l.find_first_not_of(" \t");
        l = b == std::string::npos ? "" : l.substr(b);
        return true;
    };
    std::string c, v;
    while (line(c)) {
        if (!line(v))
            return false;
        char* end = nullptr;
        long code = std::strtol(c.c_str(), &end, 10);
        if (c.empty() || *end || code < 0 || code > 1071)
            return false;
        out.push_back({(int)code, v});
        if (out.size() > 50000000)
            return false;
    }
    return true;
}

double Num(const std::string& s) {
    double v = std::atof(s.c_str());
    return std::isfinite(v) ? v : 0;
}

// A group's number as an int, truncated; false when no int holds it. The range is kept
// symmetric so that the magnitude of a face index (its sign hides an edge) is an int as well.
bool ToInt(double x, int& out) {
    if (!(x > -2147483648.0 && x < 2147483648.0))
        return false;
    out = (int)x;
    return true;
}

// Object coordinate system of an extrusion direction (the drawing format's arbitrary axis rule),
// as a row-vector matrix from object to world coordinates.
Mat4 Ocs(Vec3 n) {
    n = Normalized(n);
    if (Length(n) == 0 || n == Vec3{0, 0, 1})
        return Mat4{};
    const double limit = 1.0 / 64;
    Vec3 ax = std::fabs(n.x) < limit && std::fabs(n.y) < limit ? Cross({0, 1, 0}, n)
                                                               : Cross({0, 0, 1}, n);
    ax = Normalized(ax);
    Vec3 ay = Normalized(Cross(n, ax));
    Mat4 m;
    const Vec3 rows[3] = {ax, ay, n};
    for (int r = 0; r < 3; ++r) {
        m.at(r, 0) = rows[r].x;
        m.at(r, 1) = rows[r].y;
        m.at(r, 2) = rows[r].z;
    }
    return m;
}

double Det3(const Mat4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

struct Builder {
    std::vector<Vec3> verts;
    std::vector<std::array<uint32_t, 3>> tris;
    void Tri(const Vec3& a, const Vec3& b, const Vec3& c) {
        if (Length(Cross(b - a, c - a)) < 1e-12)
            return;
        uint32_t n = (uint32_t)verts.size();
        verts.insert(verts.end(), {a, b, c});
        tris.push_back({n, n + 1, n + 2});
    }
    void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
        Tri(a, b, c);
        if (!(c == d))
            Tri(a, c, d);
    }
};

// A vertex of a 2D polyline with the bulge of the segment that starts at it.
struct BulgePoint {
    Vec3 at;
    double bulge = 0;
};

// The outline of a polyline with every bulged segment replaced by short chords of its arc
// (at most 10 degrees each).
std::vector<Vec3> Outline(const std::vector<BulgePoint>& pts, bool closed) {
    std::vector<Vec3> out;
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        out.push_back(pts[i].at);
        if (i + 1 == n && !closed)
            break;
        const Vec3& p0 = pts[i].at;
        const Vec3& p1 = pts[(i + 1) % n].at;
        double b = pts[i].bulge;
        Vec3 chord = p1 - p0;
        double len = std::hypot(chord.x, chord.y);
        if (b == 0 || len < 1e-12 || std::fabs(b) > 1e6)
            continue;
        double theta = 4 * std::atan(b); // included angle, positive counter-clockwise
        double h = len / 2 * (1 - b * b) / (2 * b);
        Vec3 mid = (p0 + p1) * 0.5;
        Vec3 left{-chord.y / len, chord.x / len, 0};
        Vec3 c = mid + left * h;
        double r = std::hypot(p0.x - c.x, p0.y - c.y);
        double a0 = std::atan2(p0.y - c.y, p0.x - c.x);
        int steps = std::clamp((int)std::ceil(std::fabs(theta) / (M_PI / 18)), 1, 64);
        for (int s = 1; s < steps; ++s) {
            double a = a0 + theta * s / steps;
            double t = (double)s / steps;
            out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a), p0.z + (p1.z - p0.z) * t});
        }
    }
    if (closed && n > 1)
        out.push_back(pts[0].at);
    return out;
}

struct BlockDef {
    Vec3 base;
    size_t first = 0, last = 0; // its entities: pairs [first, last)
};

class Flattener {
public:
    Flattener(const std::vector<Pair>& pairs, int32_t faces, int32_t polylines, int32_t meshes)
        : p_(pairs), faces_(faces), polylines_(polylines), meshes_(meshes) {}

    Builder b;
    // The file is to be refused as damaged: too much to read, or a flag or count no int holds.
    bool refused = false;
    std::map<std::string, BlockDef> blocks;

    // Entities of pairs [first, last) in the frame `m`.
    void Range(size_t first, size_t last, const Mat4& m, int depth) {
        for (size_t i = first; i < last && !refused; ++i) {
            if (p_[i].code != 0)
                continue;
            if (visits_ > kMaxVisits || b.tris.size() > kMaxTriangles) {
                refused = true;
                return;
            }
            size_t end = EntityEnd(i, last);
            visits_ += end - i;
            const std::string& kind = p_[i].value;
            if (kind == "3DFACE" && faces_)
                Face(i, end, m);
            else if (kind == "LWPOLYLINE" && polylines_)
                LwPolyline(i, end, m);
            else if (kind == "POLYLINE") {
                size_t next = Polyline(i, end, last, m);
                visits_ += next - end;
                end = next;
            } else if (kind == "INSERT")
                Insert(i, end, m, depth);
            i = end - 1;
        }
    }

    // What flattening [first, last) would do, with every placement counted: the group pairs it
    // reads and the entities it places (each cell of an array one more).
    struct Work {
        double pairs = 0, entities = 0;
    };
    Work Cost(size_t first, size_t last, int depth) {
        Work cost;
        for (size_t i = first; i < last; ++i) {
            if (p_[i].code != 0)
                continue;
            size_t end = EntityEnd(i, last);
            cost.pairs += (double)(end - i);
            cost.entities += 1;
            if (p_[i].value == "INSERT" && depth < kMaxDepth)
                if (const BlockDef* def = Find(i, end);
                    def && std::find(active_.begin(), active_.end(), def) == active_.end()) {
                    double cells = Cells(i, end);
                    auto key = std::make_pair(def, depth + 1);
                    auto it = cost_.find(key);
                    if (it == cost_.end()) {
                        active_.push_back(def);
                        Work inner = Cost(def->first, def->last, depth + 1);
                        active_.pop_back();
                        it = cost_.emplace(key, inner).first;
                    }
                    cost.pairs += cells * (1 + it->second.pairs);
                    cost.entities += cells * (1 + it->second.entities);
                }
            if (cost.pairs > 1e15 || cost.entities > 1e15)
                return cost;
            i = end - 1;
        }
        return cost;
    }

private:
    const std::vector<Pair>& p_;
    int32_t faces_, polylines_, meshes_;
    size_t visits_ = 0;
    std::vector<const BlockDef*> active_;
    std::map<std::pair<const BlockDef*, int>, Work> cost_;

    const BlockDef* Find(size_t i, size_t end) const {
        for (size_t j = i + 1; j < end; ++j)
            if (p_[j].code == 2) {
                auto it = blocks.find(p_[j].value);
                return it == blocks.end() ? nullptr : &it->second;
            }
        return nullptr;
    }
    double Cells(size_t i, size_t end) const {
        return std::max(1.0, std::floor(Get(i, end, 70, 1))) *
               std::max(1.0, std::floor(Get(i, end, 71, 1)));
    }

    size_t EntityEnd(size_t i, size_t last) const {
        size_t end = i + 1;
        while (end < last && p_[end].code != 0)
            ++end;
        return end;
    }
    double Get(size_t i, size_t end, int code, double def = 0) const {
        for (size_t j = i + 1; j < end; ++j)
            if (p_[j].code == code)
                return Num(p_[j].value);
        return def;
    }
    Vec3 GetVec(size_t i, size_t end, int code, const Vec3& def = {}) const {
        return {Get(i, end, code, def.x), Get(i, end, code + 10, def.y),
                Get(i, end, code + 20, def.z)};
    }
    Mat4 EntityOcs(size_t i, size_t end) const { return Ocs(GetVec(i, end, 210, {0, 0, 1})); }

    void Tri(const Vec3& a, const Vec3& c, const Vec3& d, const Mat4& m) {
        Vec3 ta = TransformPoint(a, m), tc = TransformPoint(c, m), td = TransformPoint(d, m);
        // A mirroring placement turns the winding over; keep the faces facing out.
        if (Det3(m) < 0)
            b.Tri(ta, td, tc);
        else
            b.Tri(ta, tc, td);
    }
    void Quad(const Vec3& a, const Vec3& c, const Vec3& d, const Vec3& e, const Mat4& m) {
        Tri(a, c, d, m);
        if (!(d == e))
            Tri(a, d, e, m);
    }
    // Walls of an outline raised by `up` (object coordinates), one quad a segment.
    void Walls(const std::vector<Vec3>& outline, const Vec3& up, const Mat4& m) {
        for (size_t j = 0; j + 1 < outline.size(); ++j)
            Quad(outline[j], outline[j + 1], outline[j + 1] + up, outline[j] + up, m);
    }

    void Face(size_t i, size_t end, const Mat4& m) {
        Vec3 v[4];
        for (int c = 0; c < 4; ++c)
            v[c] = GetVec(i, end, 10 + c);
        Quad(v[0], v[1], v[2], v[3], m);
    }

    void LwPolyline(size_t i, size_t end, const Mat4& m) {
        double h = Get(i, end, 39), elevation = Get(i, end, 38);
        if (h == 0)
            return;
        std::vector<BulgePoint> pts;
        for (size_t j = i + 1; j < end; ++j) {
            int c = p_[j].code;
            if (c == 10)
                pts.push_back({{Num(p_[j].value), 0, elevation}});
            else if (c == 20 && !pts.empty())
                pts.back().at.y = Num(p_[j].value);
            else if (c == 42 && !pts.empty())
                pts.back().bulge = Num(p_[j].value);
        }
        int flags = 0;
        if (!ToInt(Get(i, end, 70), flags)) {
            refused = true;
            return;
        }
        bool closed = flags & 1;
        Walls(Outline(pts, closed), {0, 0, h}, Multiply(EntityOcs(i, end), m));
    }

    // A POLYLINE and its VERTEX records up to SEQEND; returns where the next entity starts.
    size_t Polyline(size_t i, size_t end, size_t last, const Mat4& m) {
        int flags = 0, mCount = 0, nCount = 0;
        if (!ToInt(Get(i, end, 70), flags) || !ToInt(Get(i, end, 71), mCount) ||
            !ToInt(Get(i, end, 72), nCount))
            refused = true;
        bool polyface = flags & 64, mesh = flags & 16, is3d = flags & 8;
        struct Vtx {
            BulgePoint p;
            int flags = 0;
            std::array<int, 4> face{0, 0, 0, 0};
        };
        // An index no int holds names no vertex either.
        constexpr int kNoVertex = 2147483647;
        std::vector<Vtx> all;
        size_t j = end;
        while (j < last && p_[j].code == 0 && p_[j].value == "VERTEX") {
            size_t ve = EntityEnd(j, last);
            Vtx v;
            for (size_t q = j + 1; q < ve; ++q) {
                int c = p_[q].code;
                double x = Num(p_[q].value);
                if (c == 10)
                    v.p.at.x = x;
                else if (c == 20)
                    v.p.at.y = x;
                else if (c == 30)
                    v.p.at.z = x;
                else if (c == 42)
                    v.p.bulge = x;
                else if (c == 70 && !ToInt(x, v.flags))
                    refused = true;
                else if (c >= 71 && c <= 74 && !ToInt(x, v.face[c - 71]))
                    v.face[c - 71] = kNoVertex;
            }
            all.push_back(v);
            j = ve;
        }
        if (j < last && p_[j].code == 0 && p_[j].value == "SEQEND")
            j = EntityEnd(j, last);
        std::vector<Vec3> vs;
        std::vector<BulgePoint> outline;
        std::vector<std::array<int, 4>> fs;
        for (auto& v : all) {
            if (polyface && (v.flags & 128) && !(v.flags & 64)) {
                fs.push_back(v.face);
            } else {
                vs.push_back(v.p.at);
                outline.push_back(v.p);
            }
        }
        if (refused)
            return std::max(j, end);
        // A negative index only hides the edge that starts at its vertex.
        auto vert = [&](int idx, Vec3& out) {
            size_t at = (size_t)std::abs(idx);
            if (at < 1 || at > vs.size())
                return false;
            out = vs[at - 1];
            return true;
        };
        if (polyface && meshes_) {
            // A face with an index that names no vertex is left out whole; a fourth index of 0
            // makes it a triangle.
            for (auto& f : fs) {
                Vec3 a, c, d, e;
                if (vert(f[0], a) && vert(f[1], c) && vert(f[2], d) && (f[3] == 0 || vert(f[3], e)))
                    Quad(a, c, d, f[3] == 0 ? d : e, m);
            }
        } else if (mesh && meshes_ && mCount > 1 && nCount > 1 &&
                   (size_t)mCount * nCount <= vs.size()) {
            // Bit 1 closes the mesh in the M direction, bit 32 in the N direction.
            int rows = (flags & 1) ? mCount : mCount - 1;
            int cols = (flags & 32) ? nCount : nCount - 1;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c) {
                    int r1 = (r + 1) % mCount, c1 = (c + 1) % nCount;
                    Quad(vs[r * nCount + c], vs[r * nCount + c1], vs[r1 * nCount + c1],
                         vs[r1 * nCount + c], m);
                }
        } else if (!polyface && !mesh && polylines_ && Get(i, end, 39) != 0) {
            double h = Get(i, end, 39);
            if (is3d) {
                for (auto& p : outline)
                    p.bulge = 0;
                Walls(Outline(outline, flags & 1), {0, 0, h}, m);
            } else {
                // A 2D polyline lies in its object plane at the elevation of its own point.
                double elevation = Get(i, end, 30);
                for (auto& p : outline)
                    p.at.z = elevation;
                Walls(Outline(outline, flags & 1), {0, 0, h}, Multiply(EntityOcs(i, end), m));
            }
        }
        return std::max(j, end);
    }

    void Insert(size_t i, size_t end, const Mat4& m, int depth) {
        const BlockDef* def = Find(i, end);
        if (!def || depth >= kMaxDepth)
            return;
        if (std::find(active_.begin(), active_.end(), def) != active_.end())
            return; // a block that inserts itself
        Vec3 at = GetVec(i, end, 10);
        Vec3 scale{Get(i, end, 41, 1), Get(i, end, 42, 1), Get(i, end, 43, 1)};
        double rot = Get(i, end, 50) * M_PI / 180;
        double cols = std::max(1.0, std::floor(Get(i, end, 70, 1)));
        double rows = std::max(1.0, std::floor(Get(i, end, 71, 1)));
        double dx = Get(i, end, 44), dy = Get(i, end, 45);
        if (cols * rows > (double)kMaxArray) {
            refused = true;
            return;
        }
        Mat4 head = Multiply(Translate(-def->base.x, -def->base.y, -def->base.z),
                             Scale(scale.x, scale.y, scale.z));
        Mat4 tail = Multiply(Multiply(RotateZ(rot), Translate(at.x, at.y, at.z)),
                             Multiply(EntityOcs(i, end), m));
        active_.push_back(def);
        for (int r = 0; r < (int)rows && !refused; ++r)
            for (int c = 0; c < (int)cols && !refused; ++c) {
                if (++visits_ > kMaxVisits) {
                    refused = true;
                    break;
                }
                Mat4 cell = Multiply(Multiply(head, Translate(c * dx, r * dy, 0)), tail);
                Range(def->first, def->last, cell, depth + 1);
            }
        active_.pop_back();
    }
};

// The block definitions of the BLOCKS section and the range of the ENTITIES section; false
// when the file ends before its EOF or inside its ENTITIES section.
bool FindSections(const std::vector<Pair>& p, std::map<std::string, BlockDef>& blocks,
                  size_t& entFirst, size_t& entLast) {
    entFirst = entLast = 0;
    bool inEntities = false, ended = false;
    std::string section;
    for (size_t i = 0; i < p.size() && !ended; ++i) {
        if (p[i].code != 0)
            continue;
        if (p[i].value == "EOF") {
            ended = true;
        } else if (p[i].value == "SECTION") {
            section = i + 1 < p.size() && p[i + 1].code == 2 ? p[i + 1].value : "";
            if (section == "ENTITIES" && entFirst == 0) {
                entFirst = std::min(i + 2, p.size());
                inEntities = true;
            }
        } else if (p[i].value == "ENDSEC") {
            if (section == "ENTITIES" && inEntities) {
                entLast = i;
                inEntities = false;
            }
            section.clear();
        } else if (section == "BLOCKS" && p[i].value == "BLOCK") {
            BlockDef def;
            std::string name;
            size_t j = i + 1;
            for (; j < p.size() && p[j].code != 0; ++j) {
                if (p[j].code == 2 && name.empty())
                    name = p[j].value;
                else if (p[j].code == 10)
                    def.base.x = Num(p[j].value);
                else if (p[j].code == 20)
                    def.base.y = Num(p[j].value);
                else if (p[j].code == 30)
                    def.base.z = Num(p[j].value);
            }
            def.first = j;
            while (j < p.size() &&
                   !(p[j].code == 0 && (p[j].value == "ENDBLK" || p[j].value == "ENDSEC")))
                ++j;
            def.last = j;
            if (!name.empty())
                blocks[name] = def;
            i = j - 1;
        }
    }
    return ended && !inEntities;
}

} // namespace
} // namespace kx::files

using namespace kx;
using namespace kx::files;

KXAPI int32_t Kxi_DXFRead(const char* path, int32_t faces, int32_t polylines, int32_t meshes,
                          int32_t unit, int32_t target) {
    if (!path || !D().parts.Has(target))
        return KX_ERR_ARG;
    std::string data;
    if (!ReadAll(InText(path), data, size_t(512) << 20))
        return KX_ERR_NO_FILE;
    if (data.find('\0') != std::string::npos && data.find('\0') < 64)
        return KX_ERR_BINARY_DXF;
    std::vector<Pair> pairs;
    if (!ReadPairs(data, pairs))
        return KX_ERR_DAMAGED;
    static const double mm[] = {1, 10, 1000, 25.4, 303.03};
    double k = unit >= 0 && unit <= 4 ? mm[unit] : 1;
    Flattener f(pairs, faces, polylines, meshes);
    size_t first, last;
    if (!FindSections(pairs, f.blocks, first, last))
        return KX_ERR_DAMAGED;
    if (const auto cost = f.Cost(first, last, 0);
        cost.pairs > (double)kMaxVisits || cost.entities > (double)kMaxEntities)
        return KX_ERR_DAMAGED;
    f.Range(first, last, Mat4{}, 0);
    if (f.refused)
        return KX_ERR_DAMAGED;
    Builder& b = f.b;
    if (b.tris.empty())
        return KX_ERR_NOT_MODEL;
    // A corner past what a float holds once scaled (or a span between two that are) would give
    // the part infinite boxes and offsets, which no model file may hold.
    for (auto& v : b.verts) {
        v = v * k;
        if (!(std::fabs(v.x) <= kMaxCoordinate && std::fabs(v.y) <= kMaxCoordinate &&
              std::fabs(v.z) <= kMaxCoordinate))
            return KX_ERR_DAMAGED;
    }
    // One polyhedron in unit space (x, y centred, z from the base), chunked under the 16-bit
    // vertex limit of a shape.
    Part part;
    part.parent = target;
    part.name = "DXF";
    Model model;
    for (size_t first = 0; first < b.tris.size(); first += 20000) {
        size_t last = std::min(b.tris.size(), first + 20000);
        Box box;
        for (size_t t = first; t < last; ++t)
            for (uint32_t v : b.tris[t])
                box.Add(b.verts[v]);
        Vec3 e = box.hi - box.lo;
        for (double* c : {&e.x, &e.y, &e.z}) {
            if (!std::isfinite(*c))
                return KX_ERR_DAMAGED;
            if (*c <= 1e-9)
                *c = 1;
        }
        Vec3 o{(box.lo.x + box.hi.x) / 2, (box.lo.y + box.hi.y) / 2, box.lo.z};
        Shape s;
        s.kind = KX_SHAPE_POLYHEDRON;
        s.pos = o;
        s.size = e;
        for (size_t t = first; t < last; ++t) {
            PolyMesh::Tri tri{};
            for (int c = 0; c < 3; ++c) {
                Vec3 v = b.verts[b.tris[t][c]] - o;
                tri.v[c] = (uint16_t)s.poly.verts.size();
                s.poly.verts.push_back({v.x / e.x, v.y / e.y, v.z / e.z});
            }
            s.poly.tris.push_back(tri);
        }
        Rebuild(s);
        model.shapes.push_back(std::move(s));
    }
    part.model = D().models.Add(std::move(model));
    int32_t id = D().parts.Add(part);
    D().parts.Mut(target)->children.push_back(id);
    return id;
}
