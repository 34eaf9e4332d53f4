#include "samples/SampleRoom.h"

#include <kx3d/kx3d.h>

namespace tessaline::samples {

namespace {

struct Rgb {
    float r, g, b;
};

int32_t MakeColor(const char* name, Rgb c, float highlight = 10.0f) {
    const int32_t color = Kxi_CreateColor();
    KxColorInfo info{};
    for (int i = 0; i < 3; ++i) {
        const float v = i == 0 ? c.r : i == 1 ? c.g : c.b;
        info.diffuse[i] = v;
        info.ambient[i] = v * 0.4f;
        info.specular[i] = 0.2f;
    }
    info.opacity = 1.0f;
    info.highlight = highlight;
    Kxi_SetColor(color, &info, name);
    return color;
}

// A part of its own with one model, placed at `at` and turned about z by `turn` degrees.
int32_t MakePart(int32_t parent, const char* name, KxVec3 at, float turn, int32_t& model) {
    const int32_t part = Kxi_CreateChildParts(parent);
    Kxi_SetPartsName(part, name);
    model = Kxi_CreateModel();
    Kxi_SetModelName(model, name);
    Kxi_AddModel(part, model);
    const KxVec3 rot{0, 0, turn}, one{1, 1, 1};
    Kxi_SetPartsOffset(part, &at, &rot, &one);
    return part;
}

// Solids fill their size: x and y centred on the position, z from the position up.
void AddShape(int32_t model, int32_t kind, KxVec3 at, KxVec3 size, int32_t color) {
    const int32_t shape = Kxi_CreateShape(model, kind);
    const KxVec3 rot{0, 0, 0};
    Kxi_SetShapeOffset(model, shape, &at, &rot, &size);
    Kxi_SetShapeColor(model, shape, color);
    Kxi_FixShape(model, shape);
}

void AddBox(int32_t model, KxVec3 at, KxVec3 size, int32_t color) {
    AddShape(model, KX_SHAPE_BOX, at, size, color);
}

// Four square legs under a top of width x depth, inset by `inset`.
void AddLegs(int32_t model, float width, float depth, float inset, float leg, float height,
             int32_t color) {
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            AddBox(model,
                   {sx * (width / 2 - inset - leg / 2), sy * (depth / 2 - inset - leg / 2), 0},
                   {leg, leg, height}, color);
}

} // namespace

SampleRoomParts BuildSampleRoom(int32_t parent) {
    SampleRoomParts out;
    const int32_t floor = MakeColor("フローリング", {0.72f, 0.55f, 0.36f});
    const int32_t wall = MakeColor("白壁", {0.90f, 0.88f, 0.82f}, 2.0f);
    const int32_t rug = MakeColor("ラグ", {0.30f, 0.42f, 0.58f}, 1.0f);
    const int32_t wood = MakeColor("ウォルナット", {0.40f, 0.24f, 0.14f}, 30.0f);
    const int32_t fabric = MakeColor("座面", {0.70f, 0.22f, 0.18f}, 4.0f);
    const int32_t shade = MakeColor("シェード", {0.95f, 0.85f, 0.45f}, 40.0f);

    // The room: a 4.5 m by 3.6 m floor with walls on its back (+y) and left (-x) sides.
    constexpr float kW = 4500, kD = 3600, kH = 2400, kT = 120, kSlab = 100;
    int32_t model = -1;
    out.room = MakePart(parent, "ダイニング", {0, 0, 0}, 0, model);
    AddBox(model, {0, 0, -kSlab}, {kW, kD, kSlab}, floor);
    AddBox(model, {0, kD / 2 + kT / 2, -kSlab}, {kW + 2 * kT, kT, kH + kSlab}, wall);
    AddBox(model, {-kW / 2 - kT / 2, 0, -kSlab}, {kT, kD, kH + kSlab}, wall);
    AddBox(model, {200, 100, 0}, {2600, 2000, 8}, rug);

    // The table: 1.4 m by 0.8 m, 720 high.
    out.table = MakePart(out.room, "テーブル", {200, 100, 8}, 0, model);
    AddBox(model, {0, 0, 690}, {1400, 800, 30}, wood);
    AddLegs(model, 1400, 800, 60, 60, 690, wood);

    // Chairs: two on each long side, facing the table.
    const KxVec3 seats[4] = {{-150, -550, 8}, {550, -550, 8}, {-150, 750, 8}, {550, 750, 8}};
    for (int i = 0; i < 4; ++i) {
        const float turn = i < 2 ? 0.0f : 180.0f;
        out.chairs[i] = MakePart(out.room, "チェア", seats[i], turn, model);
        AddBox(model, {0, 0, 420}, {440, 420, 40}, fabric);
        AddLegs(model, 440, 420, 20, 36, 420, wood);
        AddBox(model, {0, -195, 460}, {440, 30, 420}, wood);
    }

    // A pendant lamp over the table.
    out.lamp = MakePart(out.room, "ペンダントライト", {200, 100, 1500}, 0, model);
    AddShape(model, KX_SHAPE_CYLINDER, {0, 0, 0}, {420, 420, 220}, shade);
    AddShape(model, KX_SHAPE_CYLINDER, {0, 0, 220}, {16, 16, kH - 1500 - 220}, wood);

    // A soft fill from the right, so the side elevation is not left in the dark.
    const int32_t fill = Kxi_CreateLight();
    KxLightRecord light{};
    for (int i = 0; i < 3; ++i) {
        light.diffuse[i] = 0.55f;
        light.ambient[i] = 0.08f;
    }
    light.direction[0] = -0.6f;
    light.direction[1] = 0.4f;
    light.direction[2] = -0.7f;
    light.attenuation[0] = 1;
    light.kind = 0;
    Kxi_SetLight(fill, &light, "補助光");
    return out;
}

int32_t WriteSampleRoom(const std::string& path) {
    Kxi_Initialize();
    BuildSampleRoom(0);
    // The file keeps its views: framed for the four panes of a window of about 1200 x 900, so
    // that the room fills them when it is opened.
    Kxi_SetClippingVolume(550, 370, 550, 370, 550, 370, 550, 370);
    Kxi_ViewWholePerspective(1, 0, 1.0f);
    Kxi_ViewWholeOrthogonal(1);
    const int32_t status = Kxi_SaveFile(0, path.c_str(), kSampleRoomComment, 0, 0);
    Kxi_Terminate();
    return status;
}

} // namespace tessaline::samples
