/*
 * Builds parts for the kx3d scene out of coloured primitives. Constructing a ModelKit makes a part
 * under the given parent and hangs one model on it; Box, Cylinder, Sphere and Revolve then add
 * shapes to that model. They share one path: Shape asks Colour for the finish, Colour looks the
 * name up through FinishNamed and remembers the scene colour in colours_, and the calling method
 * sets what its kind of shape needs before Kxi_FixShape. AddPartLight stands apart and needs just
 * a part id.
 */
#include "libmaker/ModelKit.h"

#include <kx3d/kx3d.h>

#include <stdexcept>
#include <vector>

namespace libmaker {

namespace {

const std::map<std::string, Finish>& Finishes() {
    // Built on the first call and kept until the program ends, which is what lets FinishNamed hand
    // out references into it. Rows that stop early leave the remaining members at the defaults of
    // Finish.
    static const std::map<std::string, Finish> table = {
        // Woods
        {"oak", {"オーク", 0.74f, 0.57f, 0.38f, 18}},
        {"walnut", {"ウォルナット", 0.38f, 0.24f, 0.15f, 24}},
        {"maple", {"メープル", 0.86f, 0.74f, 0.55f, 18}},
        {"teak", {"チーク", 0.58f, 0.38f, 0.22f, 20}},
        {"pine", {"パイン", 0.88f, 0.76f, 0.52f, 12}},
        // Painted and lacquered
        {"white", {"ホワイト", 0.93f, 0.93f, 0.91f, 30}},
        {"ivory", {"アイボリー", 0.94f, 0.90f, 0.80f, 20}},
        {"grey", {"グレー", 0.55f, 0.56f, 0.58f, 20}},
        {"charcoal", {"チャコール", 0.20f, 0.21f, 0.23f, 30}},
        {"black", {"ブラック", 0.07f, 0.07f, 0.08f, 50, 1.0f, 0.5f}},
        {"navy", {"ネイビー", 0.14f, 0.20f, 0.38f, 20}},
        {"sage", {"セージ", 0.55f, 0.63f, 0.52f, 16}},
        // Fabrics
        {"linen", {"リネン", 0.84f, 0.79f, 0.70f, 2}},
        {"sofa_grey", {"ファブリック灰", 0.50f, 0.52f, 0.55f, 2}},
        {"sofa_blue", {"ファブリック青", 0.25f, 0.38f, 0.56f, 2}},
        {"mustard", {"マスタード", 0.82f, 0.62f, 0.20f, 2}},
        {"terracotta_fabric", {"テラコッタ布", 0.72f, 0.36f, 0.24f, 2}},
        {"bedding", {"寝具", 0.96f, 0.96f, 0.94f, 2}},
        {"blanket", {"ブランケット", 0.42f, 0.52f, 0.64f, 2}},
        {"leather", {"レザー", 0.45f, 0.26f, 0.15f, 35, 1.0f, 0.35f}},
        {"rug", {"ラグ", 0.70f, 0.62f, 0.52f, 1}},
        // Metal, glass, stone, ceramics
        {"chrome", {"クローム", 0.78f, 0.80f, 0.83f, 90, 1.0f, 0.9f}},
        {"steel", {"ステンレス", 0.62f, 0.64f, 0.66f, 60, 1.0f, 0.6f}},
        {"brass", {"真鍮", 0.78f, 0.62f, 0.30f, 70, 1.0f, 0.7f}},
        {"glass", {"ガラス", 0.70f, 0.85f, 0.90f, 90, 0.35f, 0.9f}},
        {"mirror", {"鏡", 0.80f, 0.86f, 0.90f, 100, 1.0f, 1.0f}},
        {"marble", {"大理石", 0.92f, 0.91f, 0.89f, 60, 1.0f, 0.5f}},
        {"ceramic", {"陶器", 0.97f, 0.97f, 0.96f, 80, 1.0f, 0.6f}},
        {"terracotta", {"テラコッタ", 0.74f, 0.40f, 0.26f, 6}},
        {"concrete", {"コンクリート", 0.66f, 0.66f, 0.64f, 4}},
        {"stone", {"石", 0.58f, 0.56f, 0.52f, 4}},
        // Light and plants
        {"shade", {"シェード", 0.98f, 0.92f, 0.76f, 10, 0.92f}},
        {"bulb", {"電球", 1.00f, 0.97f, 0.85f, 100}},
        {"leaf", {"葉", 0.24f, 0.50f, 0.22f, 12}},
        {"leaf_light", {"若葉", 0.44f, 0.66f, 0.30f, 12}},
        {"soil", {"土", 0.30f, 0.22f, 0.15f, 2}},
        {"trunk", {"幹", 0.40f, 0.30f, 0.20f, 4}},
        {"flower", {"花", 0.90f, 0.35f, 0.45f, 10}},
        {"red", {"レッド", 0.78f, 0.16f, 0.14f, 30}},
    };
    return table;
}

} // namespace

const Finish& FinishNamed(const std::string& name) {
    const auto& table = Finishes();
    const auto it = table.find(name);
    // The match is exact, so a misspelt finish stops the build of the part with an exception
    // instead of giving it a fallback colour.
    if (it == table.end())
        throw std::invalid_argument("no finish named " + name);
    return it->second;
}

// The same name goes to the part and to its model. Both ids must exist before Kxi_AddModel can
// join them.
ModelKit::ModelKit(int32_t parent, const std::string& name) {
    part_ = Kxi_CreateChildParts(parent);
    Kxi_SetPartsName(part_, name.c_str());
    model_ = Kxi_CreateModel();
    Kxi_SetModelName(model_, name.c_str());
    Kxi_AddModel(part_, model_);
}

// Creates a scene colour the first time a finish is asked for and returns the stored id after
// that, so a part with many oak boxes does not fill the scene with equal colours. FinishNamed runs
// before Kxi_CreateColor, so an unknown name throws without leaving a colour behind.
int32_t ModelKit::Colour(const std::string& finish) {
    if (const auto it = colours_.find(finish); it != colours_.end())
        return it->second;
    const Finish& f = FinishNamed(finish);
    KxColorInfo info{};
    const float rgb[3] = {f.r, f.g, f.b};
    for (int i = 0; i < 3; ++i) {
        info.diffuse[i] = rgb[i];
        // Ambient follows the diffuse tint at 45 percent: oak's red of 0.74 gives 0.333. Specular
        // takes one value for the three channels, so highlights stay neutral.
        info.ambient[i] = rgb[i] * 0.45f;
        info.specular[i] = f.specular;
    }
    // The glow hangs on this key and not on a field of Finish; renaming "bulb" in the table
    // without changing it here would turn the glow off.
    if (finish == "bulb")
        for (float& e : info.emission)
            e = 0.8f;
    info.opacity = f.opacity;
    info.highlight = f.highlight;
    const int32_t colour = Kxi_CreateColor();
    // The scene names a colour for the user, who sees it in the colours in use.
    Kxi_SetColor(colour, &info, f.label);
    colours_[finish] = colour;
    return colour;
}

// Does the work common to the primitives and leaves the shape unfixed, so the caller can still set
// parameters and must then call Kxi_FixShape. The builders count x and y to the middle of a shape
// and z to its underside. Note the size order: width, depth, height.
int32_t ModelKit::Shape(int32_t kind, const std::string& finish, float x, float y, float z,
                        float w, float d, float h) {
    const int32_t colour = Colour(finish);
    const int32_t shape = Kxi_CreateShape(model_, kind);
    const KxVec3 at{x, y, z}, rot{0, 0, 0}, size{w, d, h};
    Kxi_SetShapeOffset(model_, shape, &at, &rot, &size);
    Kxi_SetShapeColor(model_, shape, colour);
    return shape;
}

void ModelKit::Box(const std::string& finish, float x, float y, float z, float w, float d,
                   float h) {
    Kxi_FixShape(model_, Shape(KX_SHAPE_BOX, finish, x, y, z, w, d, h));
}

void ModelKit::Cylinder(const std::string& finish, float x, float y, float z, float w, float d,
                        float h, float top, int sides) {
    const int32_t shape = Shape(KX_SHAPE_CYLINDER, finish, x, y, z, w, d, h);
    const float start = 0, end = 360;
    // Parameters go in before the shape is fixed. The top ratio and the angles are passed by
    // address, so they need to be named variables.
    Kxi_SetCylinderParameter(model_, shape, &top, sides, &start, &end, 0);
    Kxi_FixShape(model_, shape);
}

void ModelKit::Sphere(const std::string& finish, float x, float y, float z, float w, float d,
                      float h) {
    const int32_t shape = Shape(KX_SHAPE_SPHERE, finish, x, y, z, w, d, h);
    Kxi_SetSphereParameter(model_, shape, 16, 32, nullptr, nullptr, nullptr, nullptr, 0);
    Kxi_FixShape(model_, shape);
}

// Spins a profile round the vertical axis. The section is a list of (radius, height) pairs given
// as fractions of the size, so w and d may differ to make an oval.
void ModelKit::Revolve(const std::string& finish, float x, float y, float z, float w, float d,
                       float h, std::initializer_list<std::pair<float, float>> section) {
    const int32_t shape = Shape(KX_SHAPE_REVOLUTION, finish, x, y, z, w, d, h);
    std::vector<float> points;
    std::vector<int32_t> flags;
    for (const auto& [radius, height] : section) {
        points.push_back(radius);
        points.push_back(height);
        flags.push_back(1);
    }
    const float start = 0, end = 360;
    // The count is of points, not floats: a section of three pairs gives six floats in points,
    // three flags and a count of 3.
    Kxi_SetRevolveParameter(model_, shape, 32, &start, &end, 1, 0, int32_t(flags.size()),
                            points.data(), flags.data());
    Kxi_FixShape(model_, shape);
}

// Sets four square legs whose outer faces lie `inset` inside the edges of a w by d top. With w
// 1100, inset 30 and leg 45 the centres fall at x = -497.5 and 497.5, and the outer faces at 520,
// 30 short of the edge at 550.
void ModelKit::Legs(const std::string& finish, float w, float d, float inset, float leg, float h) {
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            Box(finish, sx * (w / 2 - inset - leg / 2), sy * (d / 2 - inset - leg / 2), 0, leg, leg,
                h);
}

// Gives the part a warm light at a point in the part's own coordinates. Strength scales the
// diffuse colour but not the small ambient share, so a dim lamp keeps the same ambient as a bright
// one.
void AddPartLight(int32_t part, float x, float y, float z, float strength, bool spot) {
    KxExtendLightInfo info{};
    info.version = 2;
    const float warm[3] = {1.0f, 0.92f, 0.78f};
    for (int i = 0; i < 3; ++i) {
        info.light.diffuse[i] = warm[i] * strength;
        info.light.ambient[i] = warm[i] * 0.05f;
    }
    info.light.location[0] = x;
    info.light.location[1] = y;
    info.light.location[2] = z;
    info.light.direction[2] = -1; // spots look down
    info.light.elevation = -90;
    info.light.attenuation[0] = 1;
    info.light.attenuation[1] = 0.0004f;
    // Angle and kind are chosen by the same flag and have to change together.
    info.light.spotAngle = spot ? 60.0f : 180.0f;
    info.light.kind = spot ? 2 : 1;
    info.lightSwitch = 1;
    info.renderShadow = 1;
    Kxi_SetExtendLightInfoEx(part, &info);
}

} // namespace libmaker
