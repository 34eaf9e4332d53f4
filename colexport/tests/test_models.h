// Models the converter tests are built on, made through the engine and saved as model files.
#pragma once

#include <kx3d/kx3d.h>

#include <QImage>

#include <cstring>
#include <string>
#include <vector>

namespace cxtest {

inline void PutI32(std::string& b, size_t at, int32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}
inline void PutF32(std::string& b, size_t at, float v) {
    std::memcpy(b.data() + at, &v, 4);
}
inline void PutF64(std::string& b, size_t at, double v) {
    std::memcpy(b.data() + at, &v, 8);
}

// Block 301: direction, kind and a list of wall ids that ends at the block's end.
inline std::string Block301(double dx, double dy, double dz, int32_t kind,
                            const std::vector<int32_t>& ids) {
    std::string b(56 + 8 * ids.size(), '\0');
    PutI32(b, 0, 56);
    PutF64(b, 16, dx), PutF64(b, 24, dy), PutF64(b, 32, dz);
    PutI32(b, 44, kind);
    PutI32(b, 48, int32_t(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i)
        PutI32(b, 56 + 8 * i + 4, ids[i]);
    return b;
}

struct TestModel {
    std::string path;
    int32_t wallPart = -1, doorPart = -1, lampPart = -1, ceilingPart = -1;
};

// Nested parts on floors 1 and 2, a ceiling, a door on a known wall, a textured box with flags 2
// and 4 over an orange colour, a plain colour, two scene lights (the second off), a lamp part
// with its light block (the engine's own default light comes first), the current viewpoint, a view from above and a view of its own.
inline TestModel BuildTestModel(const std::string& dir) {
    TestModel t;
    const std::string texture = dir + "/checker.bmp";
    QImage picture(4, 2, QImage::Format_RGB888);
    picture.fill(QColor(200, 200, 200));
    picture.setPixelColor(0, 0, Qt::black);
    picture.setPixelColor(1, 0, QColor(1, 1, 1)); // near black stays
    picture.save(QString::fromStdString(texture), "BMP");

    Kxi_Initialize();
    Kxi_SetUnit(KX_UNIT_MM);
    const int32_t root = Kxi_GetTopPartsIndex();
    const KxVec3 zero{0, 0, 0}, one{1, 1, 1};

    const int32_t orange = Kxi_CreateColor();
    KxColorInfo c{};
    c.ambient[0] = c.ambient[1] = c.ambient[2] = 0.1f;
    c.diffuse[0] = 0.2f, c.diffuse[1] = 0.4f, c.diffuse[2] = 0.6f;
    c.opacity = 0.5f, c.highlight = 0.5f;
    Kxi_SetColor(orange, &c, "orange");
    const int32_t tex = Kxi_CreateTexture(texture.c_str());
    Kxi_SetTextureInfo(tex, 0, 0, 1, 1, 2 | 4, 0, 0);

    // Floor 1: exterior wall, a box whose shape carries the wall blocks.
    const int32_t floor1 = Kxi_CreateChildParts(root);
    Kxi_SetPartsName(floor1, "1階外壁");
    const int32_t wallModel = Kxi_CreateModel();
    const int32_t wallShape = Kxi_CreateShape(wallModel, KX_SHAPE_BOX);
    const KxVec3 wallSize{4000, 100, 2400};
    Kxi_SetShapeOffset(wallModel, wallShape, &zero, &zero, &wallSize);
    Kxi_SetShapeColor(wallModel, wallShape, orange);
    const std::string b301 = Block301(0, 1, 0, 21, {77});
    Kxi_SetShapeExtendBlockData(wallModel, wallShape, 301, b301.data(), int32_t(b301.size()), 0);
    Kxi_AddModel(floor1, wallModel);
    const KxVec3 aside{3000, 1000, 0};
    Kxi_SetPartsOffset(floor1, &aside, &zero, &one);
    t.wallPart = floor1;

    // A door below the floor-2 wall (so it is on floor 2) standing on wall 77.
    const int32_t floor2 = Kxi_CreateChildParts(root);
    Kxi_SetPartsName(floor2, "2階外壁");
    const KxVec3 up{0, 0, 2400}, turned{0, 0, 90};
    Kxi_SetPartsOffset(floor2, &up, &turned, &one);
    const int32_t door = Kxi_CreateChildParts(floor2);
    Kxi_SetPartsName(door, "door");
    const int32_t wallId = 77;
    Kxi_SetPartsExtendBlockDataEx(door, 302, &wallId, 4);
    const int32_t boxModel = Kxi_CreateModel();
    const int32_t box = Kxi_CreateShape(boxModel, KX_SHAPE_BOX);
    const KxVec3 boxSize{800, 800, 800};
    Kxi_SetShapeOffset(boxModel, box, &zero, &zero, &boxSize);
    Kxi_SetShapeColor(boxModel, box, orange);
    Kxi_SetShapeTexture(boxModel, box, tex);
    Kxi_AddModel(door, boxModel);
    t.doorPart = door;

    // A ceiling under floor 2 and a lamp with its light block in it.
    const int32_t ceiling = Kxi_CreateChildParts(floor2);
    Kxi_SetPartsName(ceiling, "天井");
    t.ceilingPart = ceiling;
    const int32_t lamp = Kxi_CreateChildParts(ceiling);
    Kxi_SetPartsName(lamp, "lamp");
    Kxi_AddModel(lamp, boxModel);
    // The lamp's light information as the main program's part-light dialog stores it.
    KxExtendLightInfo info{};
    info.version = 2;
    info.light.ambient[0] = info.light.ambient[1] = info.light.ambient[2] = 0.5f; // second colour
    info.light.diffuse[0] = 1, info.light.diffuse[1] = 0.9f, info.light.diffuse[2] = 0.8f;
    info.light.kind = 2;                                                       // spot
    info.light.ambientLevel = 0.5f;                                            // intensity
    info.light.spotAngle = 45;
    info.light.location[0] = 10, info.light.location[1] = 20, info.light.location[2] = 30;
    info.light.direction[0] = 1;
    info.lightSwitch = 1;
    Kxi_SetExtendLightInfoEx(lamp, &info);
    t.lampPart = lamp;

    KxLightRecord sun{};
    sun.diffuse[0] = sun.diffuse[1] = sun.diffuse[2] = 1;
    sun.direction[2] = -1;
    sun.kind = 0;
    Kxi_SetLight(Kxi_CreateLight(), &sun, "sun");
    KxLightRecord off = sun;
    off.kind = 1;
    const int32_t second = Kxi_CreateLight();
    Kxi_SetLight(second, &off, "off");
    Kxi_SetLightSwitch(second, 0);

    const KxVec3 eye{-3000, -4000, 1500}, look{0.6f, 0.8f, 0};
    Kxi_SetView(0, 0, &eye, &look, 50, 0, 5000, "現在の視点");
    const int32_t above = Kxi_CreateView(1);
    const KxVec3 high{2000, 0, 20000}, down{0, 0, -1};
    Kxi_SetView(1, above, &high, &down, 40, 0, 3000, "真上から");
    const int32_t own = Kxi_CreateView(1);
    const KxVec3 inside{1000, 1000, 3000}, ahead{1, 0, 0};
    Kxi_SetView(1, own, &inside, &ahead, 55, 0, 3000, "north view");

    t.path = dir + "/test_house.k3d";
    Kxi_SaveFile(0, t.path.c_str(), "", 0, 0);
    Kxi_Terminate();
    return t;
}

} // namespace cxtest
