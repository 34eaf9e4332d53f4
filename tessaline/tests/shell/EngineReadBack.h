// What the tests read back from the engine after a command changed it: the camera of the
// perspective pane's current view, a colour of the model and a light's colour.
#pragma once

#include <kx3d/kx3d.h>

namespace tessaline::testing {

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
