// What a rendering from the real window works on: a floor-plan part, which makes the rendering
// method dialog offer its automatic lights, and an indoor bulb whose colour those lights change.
#pragma once

#include "../shell/EngineScene.h"

#include <kx3d/kx3d.h>

namespace tessaline::e2e {

// The bulb's green, which the automatic light setting lowers while the client renders.
using tessaline::testing::LightGreen;

// A floor-plan part under the model's root and a light-grey indoor bulb; the bulb's index.
inline int32_t AddFloorPlanAndBulb() {
    Kxi_SetWizard(Kxi_CreateChildParts(0), 2, "間取り", "", "");
    KxLightRecord r{};
    r.diffuse[0] = r.diffuse[1] = r.diffuse[2] = 0.9f;
    r.kind = 1;
    const int32_t light = Kxi_CreateLight();
    Kxi_SetLight(light, &r, "室内灯");
    return light;
}

} // namespace tessaline::e2e
