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

// The comment the sample model file carries.
inline constexpr const char* kSampleRoomComment = "Tessaline サンプル：ダイニングルーム";

} // namespace tessaline::samples
