// The model the converter tests are built on, made through the engine and saved as a model file:
// two parts sharing one model, a textured box, a colour, a point and a spot light, two views.
#pragma once

#include "dib.h"
#include "kx3d/kx3d.h"

#include <cstring>
#include <string>

namespace scvtest {

// Makes the bitmap file first, then builds parts, colour, texture, lights and views through engine
// calls between Kxi_Initialize and Kxi_Terminate, and returns the path of the saved model. dir has
// to exist, as the texture and the model are both written into it.
inline std::string BuildTwoPartModel(const std::string& dir) {
    const std::string texturePath = dir + "/wood.bmp";
    sceneconv::CDib bitmap(3, 2, 24);
    // Each row is 3 pixels x 3 bytes = 9 bytes, padded to 12. Bytes run blue, green, red, so the
    // first pixel is pure red, and the first row here is the bottom one of the picture.
    const uint8_t rows[2][12] = {{0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0, 0, 0},
                                 {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0, 0, 0}};
    // A new bitmap has no bits until this call, so the copy below has to come after it.
    bitmap.MakeSection(nullptr);
    std::memcpy(bitmap.Bits(), rows, sizeof rows);
    bitmap.SaveToFile(texturePath);

    Kxi_Initialize();
    Kxi_SetUnit(KX_UNIT_MM);
    const int32_t root = Kxi_GetTopPartsIndex();
    // One model placed by two parts.
    const int32_t shared = Kxi_CreateModel();
    const int32_t box = Kxi_CreateShape(shared, KX_SHAPE_BOX);
    const KxVec3 zero{0, 0, 0}, size{1000, 500, 250};
    Kxi_SetShapeOffset(shared, box, &zero, &zero, &size);
    const int32_t colour = Kxi_CreateColor();
    KxColorInfo c{};
    c.ambient[0] = c.ambient[1] = c.ambient[2] = 0.2f;
    c.diffuse[0] = 0.8f, c.diffuse[1] = 0.4f, c.diffuse[2] = 0.1f;
    c.opacity = 1, c.refraction = 1, c.highlight = 10;
    Kxi_SetColor(colour, &c, "orange");
    Kxi_SetShapeColor(shared, box, colour);
    const int32_t texture = Kxi_CreateTexture(texturePath.c_str());
    Kxi_SetShapeTexture(shared, box, texture);
    const int32_t first = Kxi_CreateChildParts(root);
    Kxi_SetPartsName(first, "table");
    Kxi_AddModel(first, shared);
    const int32_t second = Kxi_CreateChildParts(root);
    Kxi_SetPartsName(second, "table copy");
    Kxi_AddModel(second, shared);
    const KxVec3 at{2000, 0, 0}, turned{0, 0, 90}, one{1, 1, 1};
    Kxi_SetPartsOffset(second, &at, &turned, &one);

    KxLightRecord point{};
    point.diffuse[0] = point.diffuse[1] = point.diffuse[2] = 1;
    point.location[0] = 500, point.location[1] = 500, point.location[2] = 2400;
    point.attenuation[0] = 1;
    point.kind = 1;
    Kxi_SetLight(Kxi_CreateLight(), &point, "ceiling lamp");
    // The spot light starts as a copy, so it keeps the point light's location and attenuation.
    KxLightRecord spot = point;
    spot.kind = 2;
    spot.direction[2] = -1;
    spot.spotAngle = 30;
    spot.reserved = 2;
    spot.diffuse[2] = 0.5f;
    Kxi_SetLight(Kxi_CreateLight(), &spot, "spot");

    // A unit direction: 0.36 + 0.64 = 1. Going 5000 along it from the eye ends at (0, 0, 1500),
    // above the origin.
    const KxVec3 eye{-3000, -4000, 1500}, look{0.6f, 0.8f, 0};
    Kxi_SetView(0, 0, &eye, &look, 60, 0, 5000, "current");
    const int32_t view = Kxi_CreateView(1);
    const KxVec3 eye2{5000, 0, 1200}, look2{-1, 0, 0};
    Kxi_SetView(1, view, &eye2, &look2, 45, 0, 3000, "side");

    const std::string path = dir + "/two_parts.k3d";
    // The save has to come before Kxi_Terminate, while the engine still holds the model.
    Kxi_SaveFile(0, path.c_str(), "", 0, 0);
    Kxi_Terminate();
    return path;
}

} // namespace scvtest
