// Binding the Mdi_ interface by ordinal. Beside its named exports the library publishes its
// ordinal table in the suite's form (tl_ordinal_table, tlos/dynlib.h): a caller that binds by
// number loads "Planbase.dll" with platform::LoadLibrary and looks each function up with
// platform::GetProcAddressByOrdinal. The ordinals are as fixed as the names; these are the ones
// the stairs builder imports and the build-up's.
#pragma once

#include <cstdint>

namespace planbase::ordinal {

constexpr std::uint16_t kQueryObjectType = 1;
constexpr std::uint16_t kFindObject = 2;
constexpr std::uint16_t kGetParentObject = 3;
constexpr std::uint16_t kGetObjectData = 10;
constexpr std::uint16_t kGetObjectNWID = 11;
constexpr std::uint16_t kGetObjectMaterial = 15;
constexpr std::uint16_t kGetTexture = 59;
constexpr std::uint16_t kGetFloorInfo = 142;
constexpr std::uint16_t kGetStairsInfo = 242;
constexpr std::uint16_t kGetStairsBlocks = 244;
constexpr std::uint16_t kBeginBuildup = 2000;
constexpr std::uint16_t kEndBuildup = 2001;
constexpr std::uint16_t kBuildup3DObject = 2002;
constexpr std::uint16_t kBeginBuildupEx = 2003;

} // namespace planbase::ordinal
