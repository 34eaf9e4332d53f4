// A small ASCII DXF reader: the ENTITIES section's 3DFACE faces, polyface and mesh POLYLINEs,
// and, when polylines are asked for, LWPOLYLINEs with a thickness as extrusions. Every face
// becomes a triangle of one polyhedron shape of a new part. Binary DXF is refused.
#include "files.h"

#include "../engine.h"
#include "kx3d/kx3d_files.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kx::files {
namespace {

struct Pair {
    int code;
    std::string value;
};

bool ReadPairs(const std::string& data, std::vector<Pair>& out) {
    size_t at = 0;
    auto line = [&](std::string& l) {
        if (at >= data.size())
            return false;
        size_t nl = data.find('\n', at);
        l = data.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        at = nl == std::string::npos ? data.size() : nl + 1;
        while (!l.empty() && (l.back() == '\r' || l.back() == ' ' || l.back() == '\t'))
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
    Builder b;
    bool inEntities = false;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Pair& p = pairs[i];
        if (p.code == 2 && i > 0 && pairs[i - 1].code == 0 && pairs[i - 1].value == "SECTION")
            inEntities = p.value == "ENTITIES";
        if (!inEntities || p.code != 0)
            continue;
        // The entity's own group codes run to the next code 0.
        size_t end = i + 1;
        while (end < pairs.size() && pairs[end].code != 0)
            ++end;
        auto get = [&](int code, double def = 0) {
            for (size_t j = i + 1; j < end; ++j)
                if (pairs[j].code == code)
                    return Num(pairs[j].value);
            return def;
        };
        if (p.value == "3DFACE" && faces) {
            Vec3 v[4];
            for (int c = 0; c < 4; ++c)
                v[c] = Vec3{get(10 + c), get(20 + c), get(30 + c)} * k;
            b.Quad(v[0], v[1], v[2], v[3]);
        } else if (p.value == "LWPOLYLINE" && polylines) {
            double h = get(39) * k;
            std::vector<Vec3> pts;
            for (size_t j = i + 1; j + 1 < end; ++j)
                if (pairs[j].code == 10 && pairs[j + 1].code == 20)
                    pts.push_back(Vec3{Num(pairs[j].value), Num(pairs[j + 1].value), 0} * k);
            Vec3 up{0, 0, h};
            if (h != 0)
                for (size_t j = 0; j + 1 < pts.size() + ((int)get(70) & 1 ? 1 : 0); ++j) {
                    const Vec3& a = pts[j];
                    const Vec3& c = pts[(j + 1) % pts.size()];
                    b.Quad(a, c, c + up, a + up);
                }
        } else if (p.value == "POLYLINE") {
            int flags = (int)get(70);
            bool polyface = flags & 64, mesh = flags & 16;
            int m = (int)get(71), n = (int)get(72);
            std::vector<Vec3> vs;
            std::vector<std::array<int, 4>> fs;
            size_t j = end;
            while (j < pairs.size() && pairs[j].value == "VERTEX") {
                size_t ve = j + 1;
                while (ve < pairs.size() && pairs[ve].code != 0)
                    ++ve;
                int vf = 0;
                Vec3 at;
                std::array<int, 4> f{0, 0, 0, 0};
                for (size_t q = j + 1; q < ve; ++q) {
                    int c = pairs[q].code;
                    double v = Num(pairs[q].value);
                    if (c == 10)
                        at.x = v;
                    else if (c == 20)
                        at.y = v;
                    else if (c == 30)
                        at.z = v;
                    else if (c == 70)
                        vf = (int)v;
                    else if (c >= 71 && c <= 74)
                        f[c - 71] = (int)v;
                }
                if (polyface && (vf & 128) && !(vf & 64))
                    fs.push_back(f);
                else
                    vs.push_back(at * k);
                j = ve;
            }
            auto vert = [&](int idx, Vec3& out) {
                idx = std::abs(idx);
                if (idx < 1 || idx > (int)vs.size())
                    return false;
                out = vs[idx - 1];
                return true;
            };
            if (polyface && meshes) {
                for (auto& f : fs) {
                    Vec3 a, c, d, e;
                    if (vert(f[0], a) && vert(f[1], c) && vert(f[2], d))
                        b.Quad(a, c, d, vert(f[3], e) ? e : d);
                }
            } else if (mesh && meshes && m > 1 && n > 1 && (size_t)m * n <= vs.size()) {
                for (int r = 0; r + 1 < m; ++r)
                    for (int c = 0; c + 1 < n; ++c)
                        b.Quad(vs[r * n + c], vs[r * n + c + 1], vs[(r + 1) * n + c + 1],
                               vs[(r + 1) * n + c]);
            } else if (!polyface && !mesh && polylines && get(39) != 0) {
                Vec3 up{0, 0, get(39) * k};
                for (size_t q = 0; q + 1 < vs.size() + (flags & 1 ? 1 : 0); ++q)
                    b.Quad(vs[q], vs[(q + 1) % vs.size()], vs[(q + 1) % vs.size()] + up,
                           vs[q] + up);
            }
        }
    }
    if (b.tris.empty())
        return KX_ERR_NOT_MODEL;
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
        for (double* c : {&e.x, &e.y, &e.z})
            if (*c <= 1e-9)
                *c = 1;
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
