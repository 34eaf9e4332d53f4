// What the tests put into the engine's scene and read back from it after a command changed it:
// a part of one shape; the camera of the perspective pane's current view, a colour of the model
// and a light's colour.
#pragma once

#include <kx3d/kx3d.h>

namespace tessaline::testing {

struct ShapePart {
    int32_t part = -1, model = -1, shape = -1;
};

// A part of the model's root with one shape of `kind`, of `size` at `at`, not turned.
inline ShapePart AddShapePart(KxVec3 at, KxVec3 size, int32_t kind = KX_SHAPE_BOX) {
    ShapePart p;
    p.part = Kxi_CreateChildParts(0);
    p.model = Kxi_CreateModel();
    Kxi_AddModel(p.part, p.model);
    p.shape = Kxi_CreateShape(p.model, kind);
    const KxVec3 rot{0, 0, 0};
    Kxi_SetShapeOffset(p.model, p.shape, &at, &rot, &size);
    return p;
}

// The camera of pane 0's current view (view 0), where a walk, a glide or a loaded view left it.
struct CurrentCamera {
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
};

inline CurrentCamera ReadCurrentCamera() {
    CurrentCamera c;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &c.eye, &c.dir, &c.fov, &c.bank, &c.dist, name);
    return c;
}

// A walk path of two keys at one eye, looking along y, named `name`: its id.
inline int32_t MakeWalkPath(KxVec3 eye, const char* name) {
    const int32_t lead = Kxi_CreateLead();
    const KxVec3 d{0, 1, 0};
    for (int i = 0; i < 2; ++i)
        Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &eye, &d, 60, 0, 1000, 1);
    Kxi_SetView(lead, 0, &eye, &d, 60, 0, 1000, name);
    return lead;
}

inline KxColorInfo EngineColour(int32_t index) {
    KxColorInfo c{};
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetColor(index, &c, name);
    return c;
}

// The green of the light's diffuse colour, which the rendering's automatic lights lower.
inline float LightGreen(int32_t light) {
    KxLightRecord r{};
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetLight(light, &r, name);
    return r.diffuse[1];
}

} // namespace tessaline::testing
