// QW_MAIN: a view's camera as angles (elevation, direction about the vertical axis, target,
// field of view, bank, distance, name) with its projection and the extent of a parallel view.
#pragma once

#include "view/QW_UTIL_vectors.h"

#include <string>

namespace tessaline::QW_MAIN {

struct CameraAngles {
    float Elevation = 0, Direction = 0;
    QW_UTIL::Vector3D Target;
    float Fov = 0, Bank = 0, Distance = 0;
    std::string Name;
    int32_t Projection = 0; // 0 perspective, 1 parallel
    float Extent = 0;
};

// The engine's status of the read; list 0 index 0 is the current view, list 1 the registered.
int32_t GetCameraState(int32_t list, int32_t index, CameraAngles& state);
// Writes the state; a tilt limit in force clamps the elevation, written back into the state.
int32_t SetCameraState(int32_t list, int32_t index, CameraAngles& state);

} // namespace tessaline::QW_MAIN

namespace tessaline::VIW_MAIN {
// The camera-drag mode (-1 on, 0 off); how 2, or 1 with a change, ticks the open viewpoint
// dialog's check box to match.
void SetCameraDragMode(int16_t on, int16_t how);
int16_t GetCameraDragMode();
} // namespace tessaline::VIW_MAIN
