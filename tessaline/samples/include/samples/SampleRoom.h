// The sample model of the program folder: a dining room (floor, two walls, a rug, a table with
// four chairs and a pendant lamp), built through the engine's own calls so that the suite ships
// a model it made itself; the table, chairs and lamp are the parts palette's own models. The generator program and the tests share this one builder.
#pragma once

#include <cstdint>
#include <string>

namespace tessaline::samples {

// The parts the builder makes, by the names it gives them.
struct SampleRoomParts {
    int32_t room = -1;
    int32_t table = -1;
    int32_t chairs[4] = {-1, -1, -1, -1};
    int32_t lamp = -1;
};

// Builds the room below `parent` of the engine's current scene (lengths in millimetres).
SampleRoomParts BuildSampleRoom(int32_t parent);

// Starts a fresh scene, builds the room under the root and saves it as a model file; the
// engine's save status (0 when written).
int32_t WriteSampleRoom(const std::string& path);

// The marks a save of this version keeps in the model's head (the product and the saving
// application), which the sample files carry as the user's own saves do.
inline constexpr int32_t kThisVersionProduct = 10422;
inline constexpr int32_t kThisVersionApp = 4;

// The comment the sample model file carries.
inline constexpr const char* kSampleRoomComment = "Tessaline サンプル：ダイニングルーム";

// A house as the floor-plan program hands it over and its user saves it: the wall group "家"
// keeping the plan (wizard 2) with two rooms side by side, each a floor and a back wall of two
// panels and a door, the first room also a left wall, and the site's setback lines; every part
// and shape carries the plan's marks.
struct SampleHouseParts {
    int32_t house = -1;
    int32_t rooms[2] = {-1, -1};
    int32_t walls[2] = {-1, -1};
    int32_t sideWall = -1;
    int32_t wainscot = -1;
    // A door in each room, a fitting that names its room.
    int32_t doors[2] = {-1, -1};
    // The part that keeps the site's setback lines.
    int32_t setbackSource = -1;
};
inline constexpr int32_t kFloorPlanWizard = 2;
inline constexpr int32_t kSampleHouseId = 0x10000009;
SampleHouseParts BuildSampleHouse(int32_t parent);
// Writes the house as this version saves it, or with `olderVersion` without this version's
// marks, as a file of an older version opens.
int32_t WriteSampleHouse(const std::string& path, bool olderVersion = false);
inline constexpr const char* kSampleHouseComment = "Tessaline サンプル：間取りの家";

} // namespace tessaline::samples
