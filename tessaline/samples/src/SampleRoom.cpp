#include "samples/SampleRoom.h"

#include <kx3d/kx3d.h>
#include <libmaker/PartCatalogue.h>
#include <scriptobj/QWFrame.h>
#include <scriptobj/QWScene.h>
#include <scriptobj/QWShapes.h>
#include <scriptobj/QWStream.h>
#include <tlos/acp.h>

#include <array>
#include <cstring>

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

// A wall as the floor-plan program leaves it: the plan's shape record (block 300) and the wall
// record (block 301) with the normal turned into the room, so that the wall display modes find
// it and can tell the walls between the camera and the room.
// `code` is the plan's element code (byte 12 of block 300; 3 for a wall a range drop reaches).
void MarkAsPlanWall(int32_t model, int32_t shape, KxVec3 inward, int32_t code = 0) {
    int32_t plan[6] = {0, 0, 0, code, 0, 0};
    Kxi_SetShapeExtendBlockData(model, shape, 300, plan, sizeof plan, 0);
    uint8_t wall[56] = {};
    const int32_t head = sizeof wall, kind = 21, related = 0;
    const double normal[3] = {inward.x, inward.y, inward.z};
    std::memcpy(wall, &head, 4);
    std::memcpy(wall + 16, normal, sizeof normal);
    std::memcpy(wall + 44, &kind, 4);
    std::memcpy(wall + 48, &related, 4);
    Kxi_SetShapeExtendBlockData(model, shape, 301, wall, sizeof wall, 0);
}

// The floor-plan program's marks on a part: its work-parts id (bit 28 and the kind), its
// information word and its floor-plan object id (block 302). A room's information word carries
// its style in the top byte: that is what makes the room a group a pick in the panes finds.
void MarkAsPlanPart(int32_t part, int32_t kind, int32_t id, int32_t info = 0) {
    Kxi_SetWorkPartsID(part, (1 << 28) | kind, info);
    Kxi_SetPartsExtendBlockDataEx(part, 302, &id, sizeof id);
}

// The plan's shape record (block 300) of a floor: its region at byte 8, its element code at
// byte 12, by which a dropped texture or colour finds the like targets its range reaches.
void MarkPlanElement(int32_t model, int32_t shape, int32_t code) {
    int32_t record[6] = {0, 0, 0, code, 0, 0};
    Kxi_SetShapeExtendBlockData(model, shape, 300, record, sizeof record, 0);
}

// The setback lines the floor plan worked out for the site, as it keeps them: a scene script in
// metres, one slanted plane (pink) over the whole house, rising from the ground 4 m before its
// front to 7.5 m over its back, above every wall.
std::string SetbackScript() {
    scriptobj::QWScene scene;
    scene.SetUnit(2);
    scriptobj::QWMaterial pink;
    const float colour[3] = {0.95f, 0.30f, 0.62f};
    for (int i = 0; i < 3; ++i) {
        pink.color.diffuse[i] = colour[i];
        pink.color.ambient[i] = colour[i] * 0.5f;
    }
    const int index = scene.AddColor(pink);
    scriptobj::QWFrame root;
    root.SetName(acp::Encode("斜線制限").c_str());
    scriptobj::QWMesh plane;
    plane.SetName(acp::Encode("道路斜線").c_str());
    for (const auto& [x, y, z] : {std::array{-4.5f, -4.0f, 0.0f}, std::array{4.5f, -4.0f, 0.0f},
                                  std::array{4.5f, 2.0f, 7.5f}, std::array{-4.5f, 2.0f, 7.5f}})
        plane.AddVertex(x, y, z);
    const uint16_t first[3] = {0, 1, 2}, second[3] = {0, 2, 3};
    plane.AddPolygon(3, first, nullptr);
    plane.AddPolygon(3, second, nullptr);
    plane.SetColorIndex(int16_t(index));
    root.AddShape(plane);
    scene.SetRootFrame(root);
    scriptobj::QWMemoryStream out(true);
    scene.Write(out);
    return out.bytes();
}

} // namespace

SampleRoomParts BuildSampleRoom(int32_t parent) {
    SampleRoomParts out;
    const int32_t floor = MakeColor("フローリング", {0.72f, 0.55f, 0.36f});
    const int32_t wall = MakeColor("白壁", {0.90f, 0.88f, 0.82f}, 2.0f);
    const int32_t rug = MakeColor("ラグ", {0.30f, 0.42f, 0.58f}, 1.0f);

    // The room: a 4.5 m by 3.6 m floor with walls on its back (+y) and left (-x) sides.
    constexpr float kW = 4500, kD = 3600, kH = 2400, kT = 120, kSlab = 100;
    int32_t model = -1;
    out.room = MakePart(parent, "ダイニング", {0, 0, 0}, 0, model);
    AddBox(model, {0, 0, -kSlab}, {kW, kD, kSlab}, floor);
    AddBox(model, {0, kD / 2 + kT / 2, -kSlab}, {kW + 2 * kT, kT, kH + kSlab}, wall);
    MarkAsPlanWall(model, Kxi_GetShapeNum(model) - 1, {0, -1, 0});
    AddBox(model, {-kW / 2 - kT / 2, 0, -kSlab}, {kT, kD, kH + kSlab}, wall);
    MarkAsPlanWall(model, Kxi_GetShapeNum(model) - 1, {1, 0, 0});
    AddBox(model, {200, 100, 0}, {2600, 2000, 8}, rug);

    // The furniture is the library's own: the same builders make the part files of the parts
    // palette, so what the room shows is what a user finds there.
    auto place = [&](int32_t part, KxVec3 at, float turn) {
        const KxVec3 rot{0, 0, turn}, one{1, 1, 1};
        Kxi_SetPartsOffset(part, &at, &rot, &one);
        return part;
    };
    auto build = [&](void (*builder)(int32_t, const std::string&), const char* name) {
        builder(out.room, name);
        return Kxi_GetChildPartsIndex(out.room, Kxi_GetChildPartsNum(out.room) - 1);
    };
    out.table = place(build(libmaker::BuildDiningTable, "テーブル"), {200, 100, 8}, 0);
    // Chairs: two on each long side, facing the table (a library chair faces -y).
    const KxVec3 seats[4] = {{-150, 750, 8}, {550, 750, 8}, {-150, -550, 8}, {550, -550, 8}};
    for (int i = 0; i < 4; ++i)
        out.chairs[i] =
            place(build(libmaker::BuildDiningChair, "チェア"), seats[i], i < 2 ? 0.0f : 180.0f);
    // A pendant lamp over the table, its cord up to the ceiling's height.
    out.lamp = place(build(libmaker::BuildPendantLight, "ペンダントライト"), {200, 100, kH - 930}, 0);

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

// The product and application marks a save of this version writes into the model's head: a
// file without them opens as one of an older version.
namespace {
void MarkAsThisVersion() {
    constexpr int32_t kBlockProduct = 4, kBlockSaveApp = 300;
    int32_t product = kThisVersionProduct, app = kThisVersionApp;
    Kxi_SetExtendBlockDataEx(0, kBlockProduct, &product, sizeof product);
    Kxi_SetExtendBlockDataEx(0, kBlockSaveApp, &app, sizeof app);
}
} // namespace

int32_t WriteSampleRoom(const std::string& path) {
    Kxi_Initialize();
    BuildSampleRoom(0);
    MarkAsThisVersion();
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

namespace tessaline::samples {

SampleHouseParts BuildSampleHouse(int32_t parent) {
    SampleHouseParts out;
    const int32_t floor = MakeColor("床", {0.62f, 0.62f, 0.62f});
    // Each wall piece its own hue, so that where a drop reached shows at a glance.
    const int32_t walls[4] = {MakeColor("赤の壁", {0.80f, 0.30f, 0.25f}, 2.0f),
                              MakeColor("緑の壁", {0.30f, 0.70f, 0.30f}, 2.0f),
                              MakeColor("黄の壁", {0.85f, 0.78f, 0.20f}, 2.0f),
                              MakeColor("青の壁", {0.30f, 0.40f, 0.85f}, 2.0f)};
    const int32_t wainscot = MakeColor("腰板", {0.62f, 0.28f, 0.78f});
    const int32_t door = MakeColor("ドア", {0.25f, 0.70f, 0.75f});
    constexpr int32_t kWallGroup = 9, kRoom = 1, kWall = 3, kFitting = 7, kFloorCode = 16,
                      kWallCode = 3, kWainscotCode = 9, kRoomStyle = 1 << 24, kPlaced = 8,
                      kBlockRoomOfFitting = 324, kSetbackSource = 6, kBlockSetbackLines = 308;
    constexpr float kW = 4000, kD = 3000, kH = 2400, kT = 120, kSlab = 100;
    out.house = Kxi_CreateChildParts(parent);
    Kxi_SetPartsName(out.house, "家");
    MarkAsPlanPart(out.house, kWallGroup, kSampleHouseId);
    // The plan the floor-plan program keeps in the model it handed over; the program it names is
    // that of the user's own wizard table.
    const char plan[] = "floor-plan data";
    Kxi_SetWizardEx(out.house, kFloorPlanWizard, "間取り", "", int32_t(sizeof plan), plan);
    for (int r = 0; r < 2; ++r) {
        const float x0 = (float(r) - 0.5f) * kW;
        int32_t model = -1;
        out.rooms[r] = MakePart(out.house, r == 0 ? "洋室1" : "洋室2", {x0, 0, 0}, 0, model);
        MarkAsPlanPart(out.rooms[r], kRoom, 100 + r, kRoomStyle);
        AddBox(model, {0, 0, -kSlab}, {kW, kD, kSlab}, floor);
        MarkPlanElement(model, 0, kFloorCode);
        // The back wall of each room: one part of two panels, each a shape of its own (the first
        // room's red and green, the second room's both yellow).
        int32_t wallModel = -1;
        out.walls[r] = MakePart(out.rooms[r], "壁", {0, kD / 2 + kT / 2, -kSlab}, 0, wallModel);
        MarkAsPlanPart(out.walls[r], kWall, 1000 + r);
        for (int panel = 0; panel < 2; ++panel) {
            AddBox(wallModel, {(float(panel) - 0.5f) * kW / 2, 0, 0}, {kW / 2, kT, kH + kSlab},
                   r == 0 ? walls[panel] : walls[2]);
            const int32_t shape = Kxi_GetShapeNum(wallModel) - 1;
            MarkAsPlanWall(wallModel, shape, {0, -1, 0}, kWallCode);
        }
        // A door the floor plan placed (a fitting) before the back wall's right panel, in front
        // of the wainscot: it names its room (block 324), by which an interior style reaches it.
        int32_t doorModel = -1;
        out.doors[r] = MakePart(out.rooms[r], "ドア", {kW / 4 + 200, kD / 2 - 50, 0}, 0, doorModel);
        MarkAsPlanPart(out.doors[r], kFitting, 2000 + r, kPlaced);
        const int32_t room = 100 + r;
        Kxi_SetPartsExtendBlockDataEx(out.doors[r], kBlockRoomOfFitting, &room, sizeof room);
        AddBox(doorModel, {0, 0, 0}, {800, 40, 2000}, door);
    }
    // A wainscot (purple) along the first room's back wall, a part of the wall's own: the wall's
    // part holds it, while a drop's range gathers walls alone.
    int32_t boardModel = -1;
    out.wainscot = MakePart(out.walls[0], "腰板", {0, -kT / 2 - 15, kSlab}, 0, boardModel);
    AddBox(boardModel, {0, 0, 0}, {kW, 30, 600}, wainscot);
    MarkPlanElement(boardModel, 0, kWainscotCode);
    // The first room's right wall (blue) towards the second room, a part of its own: a drop's
    // range over the room reaches it, a range over the dropped wall's own shapes does not.
    int32_t sideModel = -1;
    // It is turned a quarter so that its side into the room is the same face of its box as the
    // back walls' sides are: a range drop lays the dropped face on each wall it reaches.
    out.sideWall = MakePart(out.rooms[0], "壁", {kW / 2 - kT / 2, 0, -kSlab}, -90, sideModel);
    MarkAsPlanPart(out.sideWall, kWall, 1002);
    AddBox(sideModel, {0, 0, 0}, {kD, kT, kH + kSlab}, walls[3]);
    MarkAsPlanWall(sideModel, 0, {0, -1, 0}, kWallCode);
    // The site's setback lines, on a part of the wall group of their own (kind 6, no shapes):
    // the setback check builds its display from them.
    out.setbackSource = Kxi_CreateChildParts(out.house);
    Kxi_SetPartsName(out.setbackSource, "斜線");
    MarkAsPlanPart(out.setbackSource, kSetbackSource, 3000);
    const std::string lines = SetbackScript();
    Kxi_SetPartsExtendBlockDataEx(out.setbackSource, kBlockSetbackLines, lines.data(),
                                  int32_t(lines.size()));
    return out;
}

int32_t WriteSampleHouse(const std::string& path, bool olderVersion) {
    Kxi_Initialize();
    BuildSampleHouse(0);
    if (!olderVersion)
        MarkAsThisVersion();
    Kxi_SetClippingVolume(550, 370, 550, 370, 550, 370, 550, 370);
    Kxi_ViewWholePerspective(1, 0, 1.0f);
    Kxi_ViewWholeOrthogonal(1);
    const int32_t status = Kxi_SaveFile(0, path.c_str(), kSampleHouseComment, 0, 0);
    Kxi_Terminate();
    return status;
}

} // namespace tessaline::samples
