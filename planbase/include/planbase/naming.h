// Names of the parts and face groups that the shape generation builds: the built-in default
// tables and the lookups through an object's part names, its ancestors' and the root's room-name
// registry. Names are UTF-8.
#pragma once

#include <cstdint>
#include <string>

#include "planbase/data_table.h"
#include "planbase/mdi.h"

namespace planbase {

// A floor index that asks for the bare room name, without the floor text.
constexpr std::int32_t kNoFloorIndex = 0x7FFFFFFF;
// The owner code of pillar faces: wall slots 3 to 6 then read key 31.
constexpr std::int32_t kPillarOwnerCode = static_cast<std::int32_t>(0x80000001u);
constexpr std::int32_t kPillarWallKey = 31;

const MDNameTable& GetDefaultRoomNames();
const MDNameTable& GetDefaultPartNames();

// The name of a room's part: the floor text ("　%d階" with floorIndex + 1, "　地下" below ground,
// none for kNoFloorIndex) followed by the room type's name from the root's registry, else from
// the defaults.
std::string GetRoomPartName(MdiObjectHandle object, std::int32_t roomType, std::int32_t floorIndex);

// The object's own name for the slot; with inherit also its ancestors' and then the default.
bool FindPartName(MdiObjectHandle object, std::int32_t slot, bool inherit, std::string& name);

// The name of a face group; "形状" when nothing names the slot.
std::string GetSurfacePartName(MdiObjectHandle object, std::int32_t slot, std::int32_t ownerCode);

} // namespace planbase
