// The package file "house.rmc", little-endian, no magic, no tags:
//   3 x i32 write options
//   u32 I, I x image     (string id, string name, string file name)
//   u32 M, M x material  (id, name, Color ambient, diffuse, emission, specular, f32 shininess,
//                         i32 image number or -1)
//   u32 L, L x light     (id, name, i32 type, Color ambient, diffuse, specular, Vector3 spot
//                         direction, f32 exponent, cutoff, constant, linear, quadratic)
//   u32 C, C x camera    (id, name, f32 field of view, near, far)
//   u32 G, G x geometry  (id, name, u32 P + P x Vector3, u32 N + N x Vector3, u32 T + T x 2 f32,
//                         u32 K + K x 3 u32, i32 material number or -1)
//   u32 R, R x node      (id, name, 16 f32 row-major, i32 item number or -1, u32 E + E x (string
//                         key, i32 kind, value), u32 child count + children depth first)
//   u32 F, F x (string file name, i32 floor)
//   6 x f32 extent minimum x, y, z, maximum x, y, z
// Strings are a u32 byte count and the bytes in the system code page (CP932). Items are numbered
// in file order across all five lists.
#include "colexport/Scene.h"

#include "colexport/BinaryBuffer.h"

#include <tlos/acp.h>

#include <unordered_map>

namespace vardello {

Extra Extra::Raw(int32_t kind, int64_t bits, std::string text) {
    Extra e;
    e.m_kind = kind;
    e.m_value.bits = bits;
    e.m_text = std::move(text);
    return e;
}

Node::~Node() {
    for (Node* child : m_children)
        delete child;
}

Scene::~Scene() {
    for (Item* i : m_images)
        delete i;
    for (Item* i : m_materials)
        delete i;
    for (Item* i : m_lights)
        delete i;
    for (Item* i : m_cameras)
        delete i;
    for (Item* i : m_geometries)
        delete i;
    for (Node* n : m_rootNodes)
        delete n;
}

namespace {

class PackageWriter {
public:
    explicit PackageWriter(BinaryBuffer& out) : w(out) {}

    void text(const std::string& utf8) { w.writeString(acp::Encode(utf8)); }
    void color(const Color& c) {
        w.writeFloat(c.red);
        w.writeFloat(c.green);
        w.writeFloat(c.blue);
        w.writeFloat(c.alpha);
    }
    void vec(const Vector3& v) {
        w.writeFloat(v.x);
        w.writeFloat(v.y);
        w.writeFloat(v.z);
    }
    void number(const Item* item) { numbers[item] = counter++; }
    // A reference the scene does not hold cannot be numbered; it is written as none rather than
    // pointing the viewer at some other item.
    void reference(const Item* item) {
        auto it = item ? numbers.find(item) : numbers.end();
        w.writeInt32(it == numbers.end() ? -1 : it->second);
    }

    void geometry(const Geometry& g) {
        text(g.m_id);
        text(g.m_name);
        w.writeInt32(static_cast<int32_t>(g.m_positions.size()));
        for (const Vector3& v : g.m_positions)
            vec(v);
        w.writeInt32(static_cast<int32_t>(g.m_normals.size()));
        for (const Vector3& v : g.m_normals)
            vec(v);
        w.writeInt32(static_cast<int32_t>(g.m_texCoords.size()));
        for (const Vector2& t : g.m_texCoords) {
            w.writeFloat(t.u);
            w.writeFloat(t.v);
        }
        if (g.m_positions.size() != g.m_normals.size())
            throw Exception::Assertion("m_positions.size() == m_normals.size()", ".\\Geometry",
                                       201);
        if (g.m_positions.size() != g.m_texCoords.size() && !g.m_texCoords.empty())
            throw Exception::Assertion(
                "m_positions.size() == m_texCoords.size() || m_texCoords.empty()", ".\\Geometry",
                202);
        const size_t n = g.m_positions.size();
        w.writeInt32(static_cast<int32_t>(g.m_triangles.size()));
        for (const Triangle& t : g.m_triangles) {
            if (t.vertex0() >= n)
                throw Exception::Assertion("m_triangles[i].vertex0() < m_positions.size()",
                                           ".\\Geometry", 206);
            if (t.vertex1() >= n)
                throw Exception::Assertion("m_triangles[i].vertex1() < m_positions.size()",
                                           ".\\Geometry", 207);
            if (t.vertex2() >= n)
                throw Exception::Assertion("m_triangles[i].vertex2() < m_positions.size()",
                                           ".\\Geometry", 208);
            w.writeInt32(static_cast<int32_t>(t.vertex0()));
            w.writeInt32(static_cast<int32_t>(t.vertex1()));
            w.writeInt32(static_cast<int32_t>(t.vertex2()));
        }
        reference(g.m_material);
    }

    void extra(const std::string& key, const Extra& e) {
        if (e.m_kind < 0 || e.m_kind > ExtraText) {
            char msg[128];
            std::snprintf(msg, sizeof msg, "ASSERT_EXCEPTION_FALSE %s, %d", ".\\Extra", 546);
            throw Exception(msg);
        }
        text(key);
        w.writeInt32(e.m_kind);
        const uint64_t bits = static_cast<uint64_t>(e.m_value.bits);
        switch (e.m_kind) {
        case ExtraNone:
            break;
        case ExtraBool:
            w.writeUInt8(e.m_value.b ? 1 : 0);
            break;
        case ExtraInt8:
        case ExtraUInt8:
            w.writeUInt8(static_cast<uint8_t>(bits));
            break;
        case ExtraInt16:
        case ExtraUInt16:
            w.writeUInt16(static_cast<uint16_t>(bits));
            break;
        case ExtraFloat:
            w.writeFloat(e.m_value.f);
            break;
        case ExtraDouble:
            w.writeDouble(e.m_value.d);
            break;
        case ExtraText:
            text(e.m_text);
            break;
        default: // the four 32-bit kinds
            w.writeInt32(e.m_value.i);
            break;
        }
    }

    void node(const Node& n) {
        text(n.m_id);
        text(n.m_name);
        for (int i = 0; i < 16; ++i)
            w.writeFloat(n.m_matrix.get(i));
        reference(n.m_item);
        w.writeInt32(static_cast<int32_t>(n.m_extras.size()));
        for (const auto& [key, value] : n.m_extras)
            extra(key, value);
        w.writeInt32(static_cast<int32_t>(n.m_children.size()));
        for (const Node* child : n.m_children)
            node(*child);
    }

    BinaryBuffer& w;
    std::unordered_map<const Item*, int32_t> numbers;
    int32_t counter = 0;
};

} // namespace

void Scene::fill(BinaryBuffer& w, const WriteOptions& options) const {
    PackageWriter p(w);
    w.writeInt32(options.a);
    w.writeInt32(options.b);
    w.writeInt32(options.c);

    w.writeInt32(static_cast<int32_t>(m_images.size()));
    for (const Image* i : m_images) {
        p.text(i->m_id);
        p.text(i->m_name);
        p.text(i->m_fileName);
        p.number(i);
    }
    w.writeInt32(static_cast<int32_t>(m_materials.size()));
    for (const Material* m : m_materials) {
        p.text(m->m_id);
        p.text(m->m_name);
        p.color(m->m_ambient);
        p.color(m->m_diffuse);
        p.color(m->m_emission);
        p.color(m->m_specular);
        w.writeFloat(m->m_shininess);
        p.reference(m->m_image);
        p.number(m);
    }
    w.writeInt32(static_cast<int32_t>(m_lights.size()));
    for (const Light* l : m_lights) {
        p.text(l->m_id);
        p.text(l->m_name);
        w.writeInt32(l->m_type);
        p.color(l->m_ambient);
        p.color(l->m_diffuse);
        p.color(l->m_specular);
        p.vec(l->m_spotDirection);
        w.writeFloat(l->m_spotExponent);
        w.writeFloat(l->m_spotCutoff);
        w.writeFloat(l->m_constantAttenuation);
        w.writeFloat(l->m_linearAttenuation);
        w.writeFloat(l->m_quadraticAttenuation);
        p.number(l);
    }
    w.writeInt32(static_cast<int32_t>(m_cameras.size()));
    for (const Camera* c : m_cameras) {
        p.text(c->m_id);
        p.text(c->m_name);
        w.writeFloat(c->m_fieldOfView);
        w.writeFloat(c->m_nearClip);
        w.writeFloat(c->m_farClip);
        p.number(c);
    }
    w.writeInt32(static_cast<int32_t>(m_geometries.size()));
    for (const Geometry* g : m_geometries) {
        p.geometry(*g);
        p.number(g);
    }
    w.writeInt32(static_cast<int32_t>(m_rootNodes.size()));
    for (const Node* n : m_rootNodes)
        p.node(*n);
    w.writeInt32(static_cast<int32_t>(m_floorPlanImages.size()));
    for (const FloorPlanImage& f : m_floorPlanImages) {
        p.text(f.m_fileName);
        w.writeInt32(f.m_floor);
    }
    p.vec(m_extent.m_min);
    p.vec(m_extent.m_max);
}

std::string Scene::serialize(const WriteOptions& options) const {
    BinaryFileWriter buffer;
    fill(buffer, options);
    return buffer.bytes();
}

void Scene::save(const std::string& path, const WriteOptions& options) const {
    BinaryFileWriter buffer;
    fill(buffer, options);
    BinaryFileWriter::writeFile(path, buffer);
}

} // namespace vardello
