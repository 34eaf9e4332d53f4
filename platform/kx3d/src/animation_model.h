// The undoable records of views, walk paths, motions and sensors. They live in the document
// beside the scene, so a recorded camera change or path edit is taken back with the rest.
#pragma once

#include "geom.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kx {

// One camera: eye and unit direction in millimetres of the world frame; the target is
// eye + dir * dist. A view of a walk path also carries the time to the next key.
struct View {
    Vec3 eye{0, -10000, 1500};
    Vec3 dir{0, 1, 0};
    float fov = 80, bank = 0;
    double dist = 10000;
    std::string name;
    int32_t proj = 0;            // 1 parallel
    double extW = 10000, extH = 0; // parallel extent (mm); height 0 follows the pane's shape
    double duration = 1.0;       // seconds to the next key (walk paths)
};

// A part's motion starts at `time` while a walk path plays.
struct PathAction {
    double time = 0;
    int32_t part = -1;
};

// List 0 holds the current camera, list 1 the registered views, lists from 2 are walk paths.
struct ViewList {
    std::vector<View> views;
    int32_t leadType = 0; // 1 straight segments, others curved
    std::vector<View> saved;
    bool hasSaved = false;
    std::vector<PathAction> actions;
};

// Keys of a motion are relative to the part's own offset.
struct MotionKey {
    double time = 0;
    Vec3 pos, rot, size{1, 1, 1};
};

struct Motion {
    std::vector<MotionKey> keys;
    int32_t type = 1;  // 1 back to the start, 2 to and fro, 3 stays at the end
    int32_t loops = 1; // 0 until stopped
    int32_t soundSwitch = 0;
    std::string sounds[4]; // forward start, forward end, back start, back end
};

struct Sensor {
    std::string name;
    Vec3 centre, extent; // millimetres, in the level part's frame; extent is the full size
    int32_t event = 0;   // 0 none, 1 start a motion, 2 show, 3 hide
    int32_t target = -1;
};

// What hangs on a part besides its offset: sensors (level parts) and motion routes.
struct PartAnimation {
    std::vector<Sensor> sensors;
    std::vector<int32_t> routes; // parts whose motions this part's motion starts
};

} // namespace kx
