// Projection of a pane as the pane mapping defines it: the orthographic panes from the centre,
// the unit factor and the other-side flags; the perspective pane from the current camera.
#pragma once

#include "../animation_model.h"
#include "../geom.h"

namespace kx::render {

struct PaneCamera {
    Mat4 viewProj; // world millimetres to clip space, row vectors
    Vec3 eye;      // perspective eye
    Vec3 forward;  // viewing direction
    bool parallel = true;
    double nearZ = 1, farZ = 2; // depth range along forward from the eye (or the depth axis)
};

PaneCamera CameraOf(int pane, int width, int height);
// A perspective or parallel camera of a view; eyeShift moves the eye along the view's right
// axis (millimetres) with the picture still converging at the given distance.
PaneCamera ViewCamera(const View& v, int width, int height, double eyeShift, double convergence);

// Everything the image of a pane depends on besides the scene and the draw settings.
struct CameraKey {
    double v[24] = {};
    bool operator==(const CameraKey&) const = default;
};
CameraKey CameraKeyOf(int pane);

} // namespace kx::render
