// Roles the parts record library binds by ordinal only: a part's layer and floor word, its
// definition (the model attribute) with the catalogue record, field cut and maker, the plan
// symbol block's elements, and the plan outline computed from the faces.
//
// Plan symbol block (part extension block 350, written by the floor-plan side, saved with the
// model like every part block), little-endian:
//   int32 version (1), int32 total size (these 12 header bytes included), int32 element count,
//   then per element int32 kind, int32 byte count n (>= 0), n bytes.
// The element walk gives each element's kind, a pointer to a copy of its bytes the caller may
// change, and its byte count in the value output.
// A block whose counts run past its size, or whose version is not 1, counts as no block.
//
// The outline is the union of the plan projections (x, y) of the faces of the part's branch in
// the part's own frame (display unit), as Clipper gives it: outer contours and holes in its
// order. Parameter A: 0 keeps every contour, 1 outer contours only. Parameter B: contours whose
// area is below B square display units are dropped (0 keeps all).
#include "engine.h"
#include "plan_roles.h"

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <cstring>
#include <map>

namespace kx {

namespace {

struct SymbolElement {
    int32_t kind = 0;
    Bytes data;
};
struct SymbolHandle {
    std::vector<SymbolElement> elements;
    size_t cursor = 0;
};
// Handles given out and not yet released; the key is the handle value.
std::map<intptr_t, std::unique_ptr<SymbolHandle>>& Handles() {
    static std::map<intptr_t, std::unique_ptr<SymbolHandle>> h;
    return h;
}

int32_t ReadI32(const Bytes& b, size_t at) {
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

bool ParseSymbolBlock(const Bytes& b, std::vector<SymbolElement>& out) {
    if (b.size() < 12 || ReadI32(b, 0) != 1)
        return false;
    const int64_t total = ReadI32(b, 4);
    if (total < 12 || total > (int64_t)b.size())
        return false;
    const int32_t count = ReadI32(b, 8);
    if (count < 0)
        return false;
    size_t at = 12;
    for (int32_t i = 0; i < count; ++i) {
        if (at + 8 > (size_t)total)
            return false;
        SymbolElement e;
        e.kind = ReadI32(b, at);
        const int32_t n = ReadI32(b, at + 4);
        at += 8;
        if (n < 0 || (size_t)n > (size_t)total - at)
            return false;
        e.data.assign(b.begin() + at, b.begin() + at + n);
        at += n;
        out.push_back(std::move(e));
    }
    return true;
}

int32_t ElementOut(SymbolHandle& h, int32_t* value, int32_t* kind, uint8_t** data) {
    Put(value, 0);
    if (h.cursor >= h.elements.size()) {
        Put(kind, 0);
        Put(data, nullptr);
        return KX_ERR;
    }
    SymbolElement& e = h.elements[h.cursor++];
    Put(kind, e.kind);
    Put(value, e.data.size()); // the element's byte count, so a reader stays inside it
    // An empty element still gets a pointer, so that only the end reads as null.
    static uint8_t none = 0;
    Put(data, e.data.empty() ? &none : e.data.data());
    return KX_OK;
}

SymbolHandle* FindHandle(intptr_t handle) {
    auto it = Handles().find(handle);
    return it == Handles().end() ? nullptr : it->second.get();
}

// Outline state between Begin and End.
struct Outline {
    bool begun = false;
    int32_t part = -1, a = 0, b = 0;
    std::vector<std::vector<Point2>> polygons;
};
Outline& O() {
    static Outline o;
    return o;
}

constexpr double kClipScale = 1000.0; // Clipper works on integers: micro display units

void AddProjectedFaces(int32_t part, const Mat4& m, ClipperLib::Paths& out) {
    const Part* p = D().parts.Get(part);
    if (!p)
        return;
    if (const Model* mo = D().models.Get(p->model))
        for (const Shape& s : mo->shapes) {
            if (!s.mesh)
                continue;
            const Mat4 sm = Multiply(ShapeMatrix(s), m);
            for (const Primitive& prim : *s.mesh) {
                auto corner = [&](uint16_t i) {
                    Vec3 v = TransformPoint(prim.pos[i], sm);
                    return ClipperLib::IntPoint((ClipperLib::cInt)std::llround(v.x / UnitFactor() * kClipScale),
                                                (ClipperLib::cInt)std::llround(v.y / UnitFactor() * kClipScale));
                };
                size_t at = 0, next = 0;
                for (int32_t k = 0; k < prim.polyCount && at < prim.polys.size(); ++k) {
                    ClipperLib::Path path;
                    const uint16_t n = prim.polys[at++];
                    for (uint16_t j = 0; j < n; ++j) {
                        uint16_t idx = 0;
                        if (prim.type == 1) {
                            if (at >= prim.polys.size())
                                break;
                            idx = prim.polys[at++];
                        } else {
                            idx = (uint16_t)next++;
                        }
                        if (idx < prim.pos.size())
                            path.push_back(corner(idx));
                    }
                    if (path.size() >= 3 && ClipperLib::Area(path) != 0) {
                        if (ClipperLib::Area(path) < 0)
                            ClipperLib::ReversePath(path);
                        out.push_back(std::move(path));
                    }
                }
            }
        }
    for (int32_t c : p->children)
        if (const Part* cp = D().parts.Get(c); cp && !cp->hidden)
            AddProjectedFaces(c, Multiply(PartMatrix(*cp), m), out);
}

} // namespace

int32_t PlanGetPartsLayer(int32_t part, int32_t* layer) {
    const Part* p = D().parts.Get(part);
    if (!p)
        return KX_ERR;
    // The layer is the part's ancestor right below the root (the part itself when it is one).
    int32_t q = part;
    while (q > 0) {
        const Part* qp = D().parts.Get(q);
        if (!qp || qp->parent <= 0)
            break;
        q = qp->parent;
    }
    Put(layer, q);
    return KX_OK;
}

int32_t PlanGetPartsFloorWord(int32_t part) {
    // The floor the floor-plan side gave a work part sits in bits 16-23 of its work flags.
    const Part* p = D().parts.Get(part);
    return p ? p->workFlags : 0;
}

int32_t PlanGetPartsDefineIndex(int32_t part) {
    const Part* p = D().parts.Get(part);
    if (!p)
        return -1;
    const Model* m = D().models.Get(p->model);
    if (!m)
        return -1;
    return D().attributes.Has(m->attribute) ? m->attribute : -2;
}

int32_t PlanGetCatalogRecord(int32_t define, char* record, int32_t* unused) {
    Put(unused, 0);
    const AttributeRec* a = D().attributes.Get(define);
    if (!a || !record)
        return KX_ERR;
    const size_t n = std::min<size_t>(a->text.size(), 4095);
    std::memcpy(record, a->text.data(), n);
    record[n] = '\0';
    return KX_OK;
}

int32_t PlanCutCatalogField(const char* record, int32_t start, int32_t length, int32_t trim,
                            char* out) {
    if (!out)
        return KX_ERR;
    out[0] = '\0';
    if (!record || start < 0 || length <= 0)
        return KX_ERR;
    const size_t size = ::strnlen(record, 4096);
    if ((size_t)start >= size)
        return KX_OK;
    size_t b = (size_t)start, e = std::min(size, (size_t)start + (size_t)std::min(length, 1023));
    // Fixed byte fields may cut a UTF-8 sequence: drop the broken ends rather than pass them.
    while (b < e && ((uint8_t)record[b] & 0xC0) == 0x80)
        ++b;
    if (e < size)
        while (e > b && ((uint8_t)record[e] & 0xC0) == 0x80)
            --e;
    std::string f(record + b, e - b);
    if (trim == 1) {
        const auto first = f.find_first_not_of(" \t\r\n");
        const auto last = f.find_last_not_of(" \t\r\n");
        f = first == std::string::npos ? std::string() : f.substr(first, last - first + 1);
    }
    std::memcpy(out, f.data(), f.size());
    out[f.size()] = '\0';
    return KX_OK;
}

int32_t PlanGetDefineMaker(int32_t define, char* maker) {
    const AttributeRec* a = D().attributes.Get(define);
    if (!a || !maker)
        return KX_ERR;
    PutText(maker, std::string(a->maker.begin(), a->maker.end()), 1024);
    return KX_OK;
}

int32_t OpenSymbolBlock(int32_t part, intptr_t* handle) {
    Put(handle, 0);
    const Part* p = D().parts.Get(part);
    if (!p)
        return KX_ERR;
    auto it = p->extras->blocks.find(kSymbolBlock);
    if (it == p->extras->blocks.end())
        return KX_OK;
    auto h = std::make_unique<SymbolHandle>();
    if (!ParseSymbolBlock(it->second, h->elements))
        return KX_OK;
    const intptr_t key = reinterpret_cast<intptr_t>(h.get());
    Handles()[key] = std::move(h);
    Put(handle, key);
    return KX_OK;
}

int32_t PlanGetSymbolElementTop(intptr_t handle, int32_t* value, int32_t* kind, uint8_t** data) {
    SymbolHandle* h = FindHandle(handle);
    if (!h) {
        Put(data, nullptr);
        return KX_ERR;
    }
    h->cursor = 0;
    return ElementOut(*h, value, kind, data);
}

int32_t PlanGetSymbolElementNext(intptr_t handle, int32_t* value, int32_t* kind, uint8_t** data) {
    SymbolHandle* h = FindHandle(handle);
    if (!h) {
        Put(data, nullptr);
        return KX_ERR;
    }
    return ElementOut(*h, value, kind, data);
}

int32_t PlanReleaseSymbolBlock(intptr_t handle) {
    return Handles().erase(handle) ? KX_OK : KX_ERR;
}

int32_t PlanBeginOutline(int32_t part, int32_t a, int32_t b) {
    O() = Outline{};
    if (!D().parts.Has(part))
        return KX_ERR;
    O().begun = true;
    O().part = part;
    O().a = a;
    O().b = b;
    return KX_OK;
}

int32_t PlanComputeOutline() {
    Outline& o = O();
    if (!o.begun)
        return KX_ERR;
    o.polygons.clear();
    ClipperLib::Paths faces;
    AddProjectedFaces(o.part, Mat4{}, faces);
    ClipperLib::Clipper c;
    c.AddPaths(faces, ClipperLib::ptSubject, true);
    ClipperLib::Paths merged;
    c.Execute(ClipperLib::ctUnion, merged, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    const double minArea = std::max(0, o.b) * kClipScale * kClipScale;
    for (const auto& path : merged) {
        const double area = ClipperLib::Area(path);
        if (o.a == 1 && area < 0)
            continue;
        if (std::fabs(area) < minArea)
            continue;
        std::vector<Point2> poly;
        for (const auto& pt : path)
            poly.push_back({(float)(pt.X / kClipScale), (float)(pt.Y / kClipScale)});
        o.polygons.push_back(std::move(poly));
        if (o.polygons.size() == 0x7FFF)
            break;
    }
    return KX_OK;
}

int32_t PlanGetOutlineNum(int16_t* count) {
    if (!O().begun)
        return KX_ERR;
    Put(count, O().polygons.size());
    return KX_OK;
}

int32_t PlanGetOutlineTable(int32_t* first, int32_t* second, int16_t* counts, int16_t* total) {
    if (!O().begun)
        return KX_ERR;
    int32_t sum = 0;
    for (size_t i = 0; i < O().polygons.size(); ++i) {
        const int32_t n = std::min<int32_t>((int32_t)O().polygons[i].size(), 0x7FFF - sum);
        if (first)
            first[i] = (int32_t)i;
        if (second)
            second[i] = 0;
        if (counts)
            counts[i] = (int16_t)n;
        sum += n;
    }
    Put(total, sum);
    return KX_OK;
}

int32_t PlanGetOutlinePoints(float* xy) {
    if (!O().begun || !xy)
        return KX_ERR;
    int32_t sum = 0;
    for (const auto& poly : O().polygons)
        for (const Point2& p : poly) {
            if (sum == 0x7FFF)
                return KX_OK;
            xy[2 * sum] = p.x;
            xy[2 * sum + 1] = p.y;
            ++sum;
        }
    return KX_OK;
}

int32_t PlanEndOutline() {
    O() = Outline{};
    return KX_OK;
}

} // namespace kx
