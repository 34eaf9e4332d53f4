// A reader of "house.rmc" written from the file's layout alone, so that the tests judge the
// writer by what a viewer would read. It walks every record and fails on a short or long file.
#pragma once

#include <tlos/acp.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace rmc {

// Turns the bytes of a package into plain structures in one forward pass. Parse creates a Reader
// and calls Read, which takes the sections in file order, most of them as a count followed by that
// many records, and node() calls itself for the children. The helpers share one position, and the
// bytes are checked to be there before it moves. Damaged input ends in a std::runtime_error, never
// in a partly filled result.
struct Color {
    float r, g, b, a;
};
struct Vec {
    float x, y, z;
};
struct Image {
    std::string id, name, file;
};
struct Material {
    std::string id, name;
    Color ambient, diffuse, emission, specular;
    float shininess;
    // Kept as stored; the reader does not check it against the number of images.
    int32_t image;
};
struct Light {
    std::string id, name;
    int32_t type;
    Color ambient, diffuse, specular;
    Vec spot;
    float exponent, cutoff, constant, linear, quadratic;
};
struct Camera {
    std::string id, name;
    float fov, nearClip, farClip;
};
// The lists have their own counts in the file, and the reader does not compare them, so a test
// that needs equal lengths must check that itself.
struct Geometry {
    std::string id, name;
    std::vector<Vec> positions, normals;
    std::vector<std::pair<float, float>> uvs;
    std::vector<uint32_t> triangles; // three per triangle
    int32_t material;
};
// The number stays 0 for kinds 0 and 12, and the text is filled for kind 12 alone. A double holds
// every 32-bit integer and float exactly, so the widening loses nothing.
struct Extra {
    int32_t kind;
    double number = 0; // every numeric kind, widened
    std::string text;
};
struct Node {
    std::string id, name;
    float m[16];
    int32_t item;
    std::vector<std::pair<std::string, Extra>> extras; // in file order
    std::vector<Node> children;
    // Gives the first entry with this key, or null when there is none. The pointer leads into
    // extras, so it lasts only as long as this node and its list stay unchanged.
    const Extra* extra(const std::string& key) const {
        for (auto& [k, v] : extras)
            if (k == key)
                return &v;
        return nullptr;
    }
};
struct Package {
    int32_t options[3];
    std::vector<Image> images;
    std::vector<Material> materials;
    std::vector<Light> lights;
    std::vector<Camera> cameras;
    std::vector<Geometry> geometries;
    std::vector<Node> roots;
    std::vector<std::pair<std::string, int32_t>> floorPlans;
    float extent[6];
    // Nodes and floor plans are not part of this sum.
    size_t itemCount() const {
        return images.size() + materials.size() + lights.size() + cameras.size() +
               geometries.size();
    }
};

class Reader {
public:
    // Texts are CP932 in the file; `decode` gives them back as UTF-8.
    Reader(const std::string& bytes, bool decode) : b_(bytes), decode_(decode) {}

    Package Read() {
        Package p{};
        for (int32_t& o : p.options)
            o = i32();
        // The braces matter here and in color() and vec(): they evaluate their parts from left to
        // right, so the reads follow the file, which the arguments of an ordinary function call
        // would not guarantee.
        for (uint32_t n = count(); n; --n)
            p.images.push_back({str(), str(), str()});
        for (uint32_t n = count(); n; --n) {
            Material m;
            m.id = str(), m.name = str();
            m.ambient = color(), m.diffuse = color(), m.emission = color(), m.specular = color();
            m.shininess = f32(), m.image = i32();
            p.materials.push_back(m);
        }
        for (uint32_t n = count(); n; --n) {
            Light l;
            l.id = str(), l.name = str(), l.type = i32();
            l.ambient = color(), l.diffuse = color(), l.specular = color(), l.spot = vec();
            l.exponent = f32(), l.cutoff = f32(), l.constant = f32(), l.linear = f32();
            l.quadratic = f32();
            p.lights.push_back(l);
        }
        for (uint32_t n = count(); n; --n) {
            Camera c;
            c.id = str(), c.name = str(), c.fov = f32(), c.nearClip = f32(), c.farClip = f32();
            p.cameras.push_back(c);
        }
        for (uint32_t n = count(); n; --n) {
            Geometry g;
            g.id = str(), g.name = str();
            // Twelve is the size in bytes of one vector of three floats.
            for (uint32_t k = count(12); k; --k)
                g.positions.push_back(vec());
            for (uint32_t k = count(12); k; --k)
                g.normals.push_back(vec());
            for (uint32_t k = count(8); k; --k) {
                const float u = f32();
                g.uvs.push_back({u, f32()});
            }
            // The count is in triangles, so the list grows by three indices for each, which take
            // twelve bytes.
            for (uint32_t k = count(12); k; --k)
                for (int j = 0; j < 3; ++j)
                    g.triangles.push_back(u32());
            g.material = i32();
            p.geometries.push_back(g);
        }
        for (uint32_t n = count(); n; --n)
            p.roots.push_back(node(0));
        for (uint32_t n = count(); n; --n) {
            std::string f = str();
            p.floorPlans.push_back({f, i32()});
        }
        for (float& e : p.extent)
            e = f32();
        // A longer file is an error too: it means the writer put out more than the layout holds or
        // that a count was too small.
        if (pos_ != b_.size())
            throw std::runtime_error("bytes left after the extent: " +
                                     std::to_string(b_.size() - pos_));
        return p;
    }

private:
    // Compares with what is left instead of adding to pos_, since a sum could wrap; pos_ never
    // passes the end, so the difference cannot.
    void need(size_t n) {
        if (b_.size() - pos_ < n)
            throw std::runtime_error("file ends at " + std::to_string(pos_));
    }
    uint32_t u32() {
        need(4);
        // Puts the value together with the low byte first, whatever the machine's own order: 01 02
        // 00 00 gives 513. The cast to uint8_t stops a signed char from spreading its sign bit.
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(uint8_t(b_[pos_ + i])) << (8 * i);
        pos_ += 4;
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    // A count is believable only when its records fit in what is left.
    uint32_t count(size_t least = 1) {
        // A count of 1000 with 12 bytes each needs 12000 bytes left, so a corrupt count fails here
        // rather than after a long loop.
        const uint32_t n = u32();
        need(size_t(n) * least);
        return n;
    }
    float f32() {
        const uint32_t v = u32();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
    std::string str() {
        // The length counts stored bytes, not characters, so the text is cut out first and decoded
        // afterwards.
        const uint32_t n = u32();
        need(n);
        std::string s = b_.substr(pos_, n);
        pos_ += n;
        return decode_ ? acp::Decode(s) : s;
    }
    Color color() { return {f32(), f32(), f32(), f32()}; }
    Vec vec() { return {f32(), f32(), f32()}; }
    Node node(int depth) {
        // A limit on the recursion, so that corrupt nesting ends in an exception instead of a
        // stack overflow.
        if (depth > 1000)
            throw std::runtime_error("nodes nested too deep");
        Node n;
        n.id = str(), n.name = str();
        for (float& v : n.m)
            v = f32();
        n.item = i32();
        for (uint32_t k = count(); k; --k) {
            std::string key = str();
            Extra e;
            e.kind = i32();
            // The kind fixes how many bytes follow: none for 0, one, two or eight for some, a
            // counted text for 12 and four for the others. A wrong width here would shift
            // everything read after it.
            switch (e.kind) {
            case 0:
                break;
            case 1:
            case 2:
            case 6:
                need(1), e.number = uint8_t(b_[pos_++]);
                break;
            case 3:
            case 7:
                // Low byte first and unsigned: 34 12 gives 0x1234, which is 4660, and FF FF gives
                // 65535.
                need(2), e.number = uint8_t(b_[pos_]) | (uint8_t(b_[pos_ + 1]) << 8), pos_ += 2;
                break;
            case 10:
                e.number = f32();
                break;
            case 11: {
                need(8);
                double d;
                std::memcpy(&d, b_.data() + pos_, 8);
                pos_ += 8;
                e.number = d;
                break;
            }
            case 12:
                e.text = str();
                break;
            default:
                // Kinds 4, 5, 8 and 9 arrive here and are read as signed 32-bit numbers. Beyond 0
                // to 12 the width is unknown, so the walk cannot go on.
                if (e.kind > 12 || e.kind < 0)
                    throw std::runtime_error("extra kind " + std::to_string(e.kind));
                e.number = i32();
            }
            n.extras.push_back({key, e});
        }
        for (uint32_t k = count(); k; --k)
            n.children.push_back(node(depth + 1));
        return n;
    }

    // A reference, not a copy: the bytes must outlive the Reader. The Package owns its data and
    // does not need them.
    const std::string& b_;
    bool decode_;
    size_t pos_ = 0;
};

// With `decode` false the texts keep their stored bytes, for tests that compare the encoding
// itself.
inline Package Parse(const std::string& bytes, bool decode = true) {
    return Reader(bytes, decode).Read();
}

} // namespace rmc
