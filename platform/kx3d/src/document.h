// The engine's object model: everything a model file holds and undo restores. Tables hand out
// stable sparse ids (a delete leaves a hole, never renumbers) and share unchanged objects between
// undo snapshots: an object is copied only when it is about to change while a snapshot holds it.
#pragma once

#include "animation_model.h"
#include "geom.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace kx {

using Bytes = std::vector<uint8_t>;
using Blocks = std::map<int32_t, Bytes>; // extension blocks keyed by number, opaque
// The part block that holds a light part's light information (its 100-byte record): the suite's
// converters and the part-light dialog use the block itself, and a scene script brings it like
// any other part block.
constexpr int32_t kLightInfoBlock = 330;

// One face group of a tessellated shape, in the shape's unit space.
struct Primitive {
    std::string name;
    int32_t type = 0;            // 0 implicit vertex order, 1 indexed records
    std::vector<Vec3> pos;       // vertices
    std::vector<Vec3> nrm;       // one per vertex
    std::vector<float> uv;       // two per vertex
    std::vector<uint16_t> polys; // type 0: corner counts; type 1: count + indices per polygon
    int32_t polyCount = 0;
};
using Mesh = std::vector<Primitive>;

// Editable triangle mesh of a polyhedron, in the shape's unit space.
struct PolyMesh {
    std::vector<Vec3> verts;
    struct Tri {
        uint16_t v[3];
        int32_t edges; // bits 1, 2, 4: hidden edge v0-v1, v1-v2, v2-v0
    };
    std::vector<Tri> tris;
};

struct Point2 {
    float x = 0, y = 0;
    bool operator==(const Point2&) const = default;
};

// Parameters of every shape kind; a shape uses the fields of its kind.
struct ShapeParams {
    // prism, cylinder
    float topRatio = 1;
    int32_t sides = 4;
    int32_t div = 16;
    float startAngle = 0, endAngle = 360;
    int32_t section = 1;
    // sphere
    int32_t vDiv = 8, hDiv = 16;
    float vStart = 90, vEnd = -90, hStart = 0, hEnd = 360;
    // ring
    float innerRatio = 0.5f;
    int32_t sDiv = 12, rDiv = 16;
    float sStart = 0, sEnd = 360, rStart = 0, rEnd = 360;
    // revolution, extrusion, sweep (section points in millimetres)
    int32_t smoothing = 0;
    std::vector<Point2> sectionPts;
    std::vector<int32_t> sectionFlags;
    std::vector<Vec3> routePts; // millimetres
    std::vector<int32_t> routeFlags;
    // polyhedron
    int32_t backculling = 0;
    // wall
    int32_t wallType = 0;
    float wallW = 0.3f, wallH = 0.6f, wallL = 0.35f, wallD = 0.3f;
    int32_t wallSection = 0, wallOffset = 0;
    // roof
    int32_t roofType = 0;
    float roofW = 0.5f, roofH = 0, roofT = 0.1f;
    int32_t roofDirection = 0;
    bool operator==(const ShapeParams&) const = default;
};

// A hyperlink (anchor: target and shown text) or an inline file (file and a value) of a part or
// shape, as scene files bring them.
struct LinkRecord {
    bool set = false;
    std::string first, second;
    int32_t value = 0;
    bool operator==(const LinkRecord&) const = default;
};

struct PlugInRecord {
    int32_t id = -1;
    std::string name, exePath;
    Bytes param; // the plug-in's parameter file, kept with the shape
    bool operator==(const PlugInRecord&) const = default;
};

// The members of a record that few records of its kind ever set, kept behind one pointer so that
// a record without them costs the pointer alone. Reading gives the defaults when none are held;
// Edit() makes them the record's own; a copy copies them.
template <class T> class Extras {
public:
    Extras() = default;
    Extras(const Extras& o) : p_(o.p_ ? std::make_unique<T>(*o.p_) : nullptr) {}
    Extras(Extras&&) noexcept = default;
    Extras& operator=(const Extras& o) {
        if (this != &o)
            p_ = o.p_ ? std::make_unique<T>(*o.p_) : nullptr;
        return *this;
    }
    Extras& operator=(Extras&&) noexcept = default;
    const T& operator*() const { return p_ ? *p_ : Defaults(); }
    const T* operator->() const { return &**this; }
    T& Edit() {
        if (!p_)
            p_ = std::make_unique<T>();
        return *p_;
    }
    // Holds `v`, or nothing when it is all defaults.
    void Set(T v) {
        if (v == Defaults())
            p_.reset();
        else
            p_ = std::make_unique<T>(std::move(v));
    }
    bool Held() const { return p_ != nullptr; }

private:
    static const T& Defaults() {
        static const T defaults{};
        return defaults;
    }
    std::unique_ptr<T> p_;
};

// What few shapes carry: their links, plug-in and extension blocks.
struct ShapeExtras {
    LinkRecord anchor, inlineFile;
    PlugInRecord plugin;
    Blocks blocks;
    bool operator==(const ShapeExtras&) const = default;
};

struct Shape {
    int32_t kind = 2;
    std::string name;
    Vec3 pos, rot, size{1000, 1000, 1000}; // millimetres, degrees, millimetres
    Extras<ShapeParams> par;               // a box, the commonest shape, has none of its own
    PolyMesh poly;                         // kind 0
    std::shared_ptr<const Mesh> mesh;
    int32_t color = 0;
    int32_t texture = -1;
    std::vector<int32_t> primTextures;                               // per face group, -1 none
    std::shared_ptr<const std::vector<std::vector<float>>> customUV; // held texture coordinates
    bool holdTCoord = false;
    int32_t option = 0, attribute = 0;
    int32_t noDiffuse = 0, noLightShield = 0;
    int32_t handle[3] = {7, 7, 7};
    double divideLen = 0; // faces split to at most this length (mm), 0 none
    Extras<ShapeExtras> extras;
};

struct Model {
    std::string name;
    std::vector<Shape> shapes;
    int32_t attribute = -1;
};

struct WizardRecord {
    int32_t id = 0;
    std::string name, exePath;
    Bytes param;
    bool operator==(const WizardRecord&) const = default;
};

// What few parts carry: a light part's pose and the parts it lights, the wizard that made the
// part, its links, the order its children were saved in, and its extension blocks.
struct PartExtras {
    std::vector<int32_t> savedChildren;       // order kept by BackupChildPartsIndices
    Vec3 lightLocal, lightLocalDir{0, 0, -1}; // light pose in the part's frame (mm)
    float lightElevation = -90, lightHeading = 0;
    std::vector<int32_t> effectiveLightParts;
    WizardRecord wizard;
    int32_t wizardPartsId = 0;
    LinkRecord anchor, inlineFile;
    Blocks blocks, headerBlocks;
    bool operator==(const PartExtras&) const = default;
};

struct Part {
    std::string name;
    int32_t parent = -1;
    std::vector<int32_t> children;
    int32_t model = -1;
    Vec3 pos, rot, size{1, 1, 1}; // millimetres, degrees, scale factors
    int32_t disp = 1;
    int32_t visibleGroup = 2;
    int32_t drawType = 0;
    int32_t layerDisp = 0;
    int32_t handle[3] = {7, 7, 7};
    int32_t color = -1, texture = -1, envMap = -1;
    int32_t light = -1;      // linked light
    int32_t lightSwitch = 1; // switch of a light part
    int32_t lightEffectLayer = 0;
    int32_t workId = -1, workFlags = 0;
    bool hidden = false; // taken out of the model by HideParts
    // Mid-way display: the time of its motion the part is frozen at, and whether it is. They
    // belong to the model, so undo takes them back with the offsets a bake writes.
    double actionViewTime = 0;
    int32_t actionViewEnabled = 0;
    Extras<PartExtras> extras;
};

struct ColorRec {
    uint8_t info[68] = {};
    std::string name;
    Blocks blocks;
};

struct TextureRec {
    std::string path, name;
    int32_t method = 0, direction = 0;
    float hDiv = 1, vDiv = 1; // repeat counts, or millimetres for size methods
    int32_t modulation = 1, reverse = 0;
    float rotate = 0;
    float offX = 0, offY = 0; // millimetres
    // A new texture is a plain one: opaque, no mirror, the standard highlight (brightness 20,
    // sharpness 30 percent) and no glow; the material dialogs show and keep these values.
    int32_t trKind = 1, trOpacity = 100, trReflect = 0;
    double trRefraction = 1.0;
    float specular[3] = {0.2f, 0.2f, 0.2f}, emission[3] = {0, 0, 0}, power = 0.3f;
    int32_t bumpKind = 0;
    float bumpAmount = 0;
    int32_t image = -1;
    Blocks blocks;
};

struct LightRec {
    uint8_t rec[84] = {};
    std::string name;
    int32_t sw = 1;      // stored switch
    int32_t applied = 1; // switch in effect
    int32_t shadeMode = 3, calcMode = 0;
    int32_t part = -1;
    std::vector<int32_t> refParts;
};

struct AttributeRec {
    Bytes text;
    int32_t countTarget = 0;
    Bytes maker;
    std::vector<std::string> objects;
};

// Counts the changes to the document's parts and models, so that what is derived from the
// scene's geometry (the picking trees) is derived again only after a change. A handed-out
// writable object counts as changed; so does a table replaced as a whole (open, undo, a
// swapped-in scene).
inline uint64_t& DocumentGeneration() {
    static uint64_t generation = 1;
    return generation;
}
// Counts the changes to what a picture of the scene shows: its geometry, its materials and its
// lights, so that a kept pane image is drawn again after a part was loaded, moved, hidden or
// recoloured, or a light changed.
inline uint64_t& PictureGeneration() {
    static uint64_t generation = 1;
    return generation;
}

// A table of objects under stable ids, shared copy-on-write between snapshots.
template <class T> class Table {
public:
    Table() = default;
    Table(const Table&) = default;
    Table(Table&&) = default;
    // The same objects again (a record cancelled before it changed anything) are no change:
    // an object changed in place counted when it was handed out.
    Table& operator=(const Table& o) {
        const bool same = items_ == o.items_;
        items_ = o.items_;
        if (!same)
            Changed();
        return *this;
    }
    Table& operator=(Table&& o) {
        const bool same = items_ == o.items_;
        items_ = std::move(o.items_);
        if (!same)
            Changed();
        return *this;
    }
    bool Has(int32_t id) const { return id >= 0 && id < (int32_t)items_.size() && items_[id]; }
    const T* Get(int32_t id) const { return Has(id) ? items_[id].get() : nullptr; }
    T* Mut(int32_t id) {
        if (!Has(id))
            return nullptr;
        Changed();
        auto& p = items_[id];
        if (p.use_count() > 1)
            p = std::make_shared<T>(*p);
        return p.get();
    }
    int32_t Add(T v) {
        Changed();
        items_.push_back(std::make_shared<T>(std::move(v)));
        return (int32_t)items_.size() - 1;
    }
    void Put(int32_t id, T v) {
        if (id < 0)
            return;
        Changed();
        if ((int32_t)items_.size() <= id)
            items_.resize(id + 1);
        items_[id] = std::make_shared<T>(std::move(v));
    }
    void Erase(int32_t id) {
        if (Has(id))
            items_[id].reset(), Changed();
    }
    int32_t Limit() const { return (int32_t)items_.size(); }
    int32_t Count() const {
        int32_t n = 0;
        for (auto& p : items_)
            n += p ? 1 : 0;
        return n;
    }
    // First id >= from that is in use, or -1.
    int32_t NextFrom(int32_t from) const {
        for (int32_t i = std::max(from, 0); i < Limit(); ++i)
            if (items_[i])
                return i;
        return -1;
    }
    void Clear() {
        items_.clear();
        Changed();
    }

    // Sets every object that differs between `from` and `to` (by identity) to its state in `to`,
    // leaving the others as they are: a record's own changes move, later unrecorded ones stay.
    void Replay(const Table& from, const Table& to) {
        Changed();
        int32_t n = std::max(from.Limit(), to.Limit());
        for (int32_t i = 0; i < n; ++i) {
            auto a = i < from.Limit() ? from.items_[i] : nullptr;
            auto b = i < to.Limit() ? to.items_[i] : nullptr;
            if (a == b)
                continue;
            if ((int32_t)items_.size() <= i)
                items_.resize(i + 1);
            items_[i] = b;
        }
        while (!items_.empty() && !items_.back())
            items_.pop_back();
    }

private:
    // Only the tables the scene's geometry derives from count: views and colours change as
    // the camera moves, and must not cost the picking trees.
    static void Changed() {
        if constexpr (std::is_same_v<T, Part> || std::is_same_v<T, Model>)
            ++DocumentGeneration();
        if constexpr (std::is_same_v<T, Part> || std::is_same_v<T, Model> ||
                      std::is_same_v<T, ColorRec> || std::is_same_v<T, TextureRec> ||
                      std::is_same_v<T, LightRec>)
            ++PictureGeneration();
    }
    std::vector<std::shared_ptr<T>> items_;
};

// Everything undo takes back.
struct Document {
    Table<Part> parts;
    Table<Model> models;
    Table<ColorRec> colors;
    Table<TextureRec> textures;
    Table<LightRec> lights;
    Table<AttributeRec> attributes;
    Table<ViewList> views;           // by list number
    Table<Motion> motions;           // by model id
    Table<PartAnimation> animations; // by part id
    std::map<int32_t, Bytes> appState; // blocks of the registered application states

    void Replay(const Document& from, const Document& to) {
        parts.Replay(from.parts, to.parts);
        models.Replay(from.models, to.models);
        colors.Replay(from.colors, to.colors);
        textures.Replay(from.textures, to.textures);
        lights.Replay(from.lights, to.lights);
        attributes.Replay(from.attributes, to.attributes);
        views.Replay(from.views, to.views);
        motions.Replay(from.motions, to.motions);
        animations.Replay(from.animations, to.animations);
        for (auto& [id, block] : from.appState)
            if (!to.appState.count(id))
                appState.erase(id);
        for (auto& [id, block] : to.appState) {
            auto it = from.appState.find(id);
            if (it == from.appState.end() || it->second != block)
                appState[id] = block;
        }
    }
};

} // namespace kx
