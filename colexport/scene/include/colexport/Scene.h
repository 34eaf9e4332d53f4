// The scene item model: the in-memory form of one scene package. The converter fills it with
// items (texture images, materials, lights, cameras, meshes), places them with a tree of nodes,
// adds the floor-plan pictures and the plan extent, and asks the scene to save itself.
// Plain data with setters; matrices live in Matrix44.h, the file layout in Scene.cpp.
#pragma once

#include "colexport/Exception.h"
#include "colexport/Matrix44.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vardello {

// Gathers the parts of a scene as objects joined by raw pointers, ready to be turned into package
// bytes. Items are filed in the scene by kind and point at one another directly, a mesh at its
// material and a material at its image. Nodes carry the placement: each has a matrix, at most one
// item and its children, and the scene lists the roots. Linking and filing are separate steps, so
// setting a pointer does not enter the target in the scene's lists. When all is filled in, save or
// serialize is called; both are const.
struct Vector2 {
    float u = 0, v = 0;
    Vector2() = default;
    Vector2(float u_, float v_) : u(u_), v(v_) {}
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    Vector3() = default;
    Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    float getX() const { return x; }
    float getY() const { return y; }
    float getZ() const { return z; }
};

// alpha also starts at 0, so where it is read as opacity an unset colour is transparent, not
// opaque black.
struct Color {
    float red = 0, green = 0, blue = 0, alpha = 0;
    Color() = default;
    Color(float r, float g, float b, float a) : red(r), green(g), blue(b), alpha(a) {}
};

// Three vertex numbers in the order given. A default triangle names vertex 0 three times and so
// has no area.
class Triangle {
public:
    Triangle() = default;
    Triangle(uint32_t a, uint32_t b, uint32_t c) : m_v{a, b, c} {}
    uint32_t vertex0() const { return m_v[0]; }
    uint32_t vertex1() const { return m_v[1]; }
    uint32_t vertex2() const { return m_v[2]; }

private:
    uint32_t m_v[3] = {0, 0, 0};
};

// m_set tells a missing extent from one that really lies at the origin. Only the two-corner
// constructor sets it; writing m_min and m_max directly leaves it false. The corners are stored as
// passed, without sorting.
struct Extent {
    bool m_set = false;
    Vector3 m_min, m_max;
    Extent() = default;
    Extent(const Vector3& lo, const Vector3& hi) : m_set(true), m_min(lo), m_max(hi) {}
};

class FloorPlanImage {
public:
    void setFileName(const std::string& name) { m_fileName = name; }
    void setFloor(int32_t floor) { m_floor = floor; }
    std::string m_fileName;
    int32_t m_floor = 0;
};

struct WriteOptions {
    int32_t a = 0, b = 0, c = 0;
};

enum class ItemKind { Camera = 0, Geometry = 1, Image = 2, Light = 3, Material = 4 };

// Links between scene objects go by address, so copying is deleted: a copy would be a second
// object that no link refers to. The virtual destructor allows deletion through an Item pointer.
class Item {
public:
    Item(std::string id, std::string name) : m_id(std::move(id)), m_name(std::move(name)) {}
    virtual ~Item() = default;
    // Lets code that holds only an Item pointer, such as a node's, tell which class it has.
    virtual ItemKind kind() const = 0;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    std::string m_id, m_name;
};

class Camera : public Item {
public:
    using Item::Item;
    ItemKind kind() const override { return ItemKind::Camera; }
    void setFieldOfView(float v) { m_fieldOfView = v; }
    void setNearClip(float v) { m_nearClip = v; }
    void setFarClip(float v) { m_farClip = v; }
    float m_fieldOfView = 0, m_nearClip = 0, m_farClip = 0;
};

class Image : public Item {
public:
    using Item::Item;
    ItemKind kind() const override { return ItemKind::Image; }
    void setFileName(const std::string& name) { m_fileName = name; }
    std::string m_fileName;
};

class Material : public Item {
public:
    using Item::Item;
    ItemKind kind() const override { return ItemKind::Material; }
    void setDiffuse(const Color& c) { m_diffuse = c; }
    void setAmbient(const Color& c) { m_ambient = c; }
    void setEmission(const Color& c) { m_emission = c; }
    void setSpecular(const Color& c) { m_specular = c; }
    void setShininess(float v) { m_shininess = v; }
    // Stores the pointer only, so the image has to outlive its use here. Null means no image.
    void setImage(Image* image) { m_image = image; }
    Color m_diffuse, m_ambient, m_emission, m_specular;
    float m_shininess = 0;
    Image* m_image = nullptr;
};

// Has a spot direction but no position field, so its place has to come from the matrix of the node
// that holds it.
class Light : public Item {
public:
    using Item::Item;
    ItemKind kind() const override { return ItemKind::Light; }
    void setType(int type) { m_type = type; }
    void setAmbient(const Color& c) { m_ambient = c; }
    void setDiffuse(const Color& c) { m_diffuse = c; }
    void setSpecular(const Color& c) { m_specular = c; }
    void setSpotDirection(const Vector3& v) { m_spotDirection = v; }
    void setSpotExponent(float v) { m_spotExponent = v; }
    void setSpotCutoff(float v) { m_spotCutoff = v; }
    void setConstantAttenuation(float v) { m_constantAttenuation = v; }
    void setLinearAttenuation(float v) { m_linearAttenuation = v; }
    void setQuadraticAttenuation(float v) { m_quadraticAttenuation = v; }
    int m_type = 0;
    Color m_ambient, m_diffuse, m_specular;
    Vector3 m_spotDirection;
    float m_spotExponent = 0, m_spotCutoff = 0;
    float m_constantAttenuation = 0, m_linearAttenuation = 0, m_quadraticAttenuation = 0;
};

// The setters copy whole vectors and do not compare their lengths, so the caller must keep
// positions, normals and texture coordinates in step with the triangle indices.
class Geometry : public Item {
public:
    using Item::Item;
    ItemKind kind() const override { return ItemKind::Geometry; }
    void setPositions(const std::vector<Vector3>& v) { m_positions = v; }
    void setNormals(const std::vector<Vector3>& v) { m_normals = v; }
    void setTexCoords(const std::vector<Vector2>& v) { m_texCoords = v; }
    void setTriangles(const std::vector<Triangle>& v) { m_triangles = v; }
    // One geometry holds one material; a mesh with two materials has to be split into two
    // geometries.
    void setMaterial(Material* m) { m_material = m; }
    std::vector<Vector3> m_positions, m_normals;
    std::vector<Vector2> m_texCoords;
    std::vector<Triangle> m_triangles;
    Material* m_material = nullptr;
};

// ExtraInt and ExtraInt32 are different kinds: Extra(int) yields ExtraInt, number 4. The
// constructors cover only bool, int, float and double; the other kinds need Raw or direct access
// to the fields.
enum ExtraKind : int32_t {
    ExtraNone = 0,
    ExtraBool = 1,
    ExtraInt8 = 2,
    ExtraInt16 = 3,
    ExtraInt = 4,
    ExtraInt32 = 5,
    ExtraUInt8 = 6,
    ExtraUInt16 = 7,
    ExtraUInt32 = 8,
    ExtraLong = 9,
    ExtraFloat = 10,
    ExtraDouble = 11,
    ExtraText = 12,
};

class Extra {
public:
    Extra() = default;
    explicit Extra(bool v) : m_kind(ExtraBool) { m_value.b = v; }
    explicit Extra(int v) : m_kind(ExtraInt) { m_value.i = v; }
    explicit Extra(float v) : m_kind(ExtraFloat) { m_value.f = v; }
    explicit Extra(double v) : m_kind(ExtraDouble) { m_value.d = v; }
    // Any kind with a raw value slot, for readers and checks of the writer.
    static Extra Raw(int32_t kind, int64_t bits, std::string text = {});

    // Says which member of the union is valid, so it must be set together with the value. As a
    // plain int32_t it can also hold numbers outside ExtraKind.
    int32_t m_kind = ExtraNone;
    // Starts as eight zero bytes, after which a constructor writes the member that fits its kind.
    // Text is kept apart in m_text, because a std::string member would need its own construction
    // and destruction.
    union {
        bool b;
        int32_t i;
        float f;
        double d;
        int64_t bits;
    } m_value{.bits = 0};
    std::string m_text;
};

// Keys in ascending order of their unsigned bytes (std::string compares char by char as
// unsigned through char_traits).
using ExtraMap = std::map<std::string, Extra>;

// Copying is deleted because a copy would share the item and child pointers with the original.
class Node {
public:
    Node() = default;
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    void setId(const std::string& id) { m_id = id; }
    void setName(const std::string& name) { m_name = name; }
    void setMatrix(const Matrix44& m) { m_matrix = m; }
    void setItem(Item* item) { m_item = item; }
    // Returns a reference, so a transform can be changed in place, as in node.matrix() *= m.
    Matrix44& matrix() { return m_matrix; }
    Item* item() const { return m_item; }
    // The first value of a key stays.
    void setExtra(const std::string& key, const Extra& value) { m_extras.emplace(key, value); }
    // Appends the pointer without testing for null or duplicates; a child added twice is listed
    // twice.
    void addChild(Node* child) { m_children.push_back(child); }

    std::string m_id, m_name;
    Matrix44 m_matrix;
    // Null for a node that only groups its children.
    Item* m_item = nullptr;
    ExtraMap m_extras;
    std::vector<Node*> m_children;
};

// A forward declaration is enough, as fill takes the buffer by reference only.
class BinaryBuffer;

class Scene {
public:
    Scene() = default;
    ~Scene();
    // A copied scene would hold the same raw pointers in its lists as the original.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void addImage(Image* v) { m_images.push_back(v); }
    void addMaterial(Material* v) { m_materials.push_back(v); }
    void addLight(Light* v) { m_lights.push_back(v); }
    void addCamera(Camera* v) { m_cameras.push_back(v); }
    void addGeometry(Geometry* v) { m_geometries.push_back(v); }
    void addRootNode(Node* v) { m_rootNodes.push_back(v); }
    size_t lightCount() const { return m_lights.size(); }
    size_t rootNodeCount() const { return m_rootNodes.size(); }
    // An index out of range throws std::out_of_range, which is not a vardello::Exception and needs
    // its own handling.
    Node* rootNode(size_t index) const { return m_rootNodes.at(index); }
    void addFloorPlanImage(const FloorPlanImage& image) { m_floorPlanImages.push_back(image); }
    // Replaces any extent set earlier, whereas floor-plan pictures add up.
    void setExtent(const Extent& extent) { m_extent = extent; }

    // Builds the whole package in memory and writes it in one piece; vardello::Exception on a
    // failed check or write, in which case nothing was written at the path.
    void save(const std::string& path, const WriteOptions& options) const;
    // The package bytes themselves (what save writes).
    std::string serialize(const WriteOptions& options) const;
    void fill(BinaryBuffer& out, const WriteOptions& options) const;

    std::vector<Image*> m_images;
    std::vector<Material*> m_materials;
    std::vector<Light*> m_lights;
    std::vector<Camera*> m_cameras;
    std::vector<Geometry*> m_geometries;
    std::vector<Node*> m_rootNodes;
    std::vector<FloorPlanImage> m_floorPlanImages;
    Extent m_extent;
};

} // namespace vardello
