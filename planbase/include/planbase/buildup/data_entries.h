// Keyed data the build-up leaves in the polygon database so that its shapes and parts can be
// traced back to the floor plan: the owner record (key 300) of every shape, the wall-face record
// (key 301) with the openings cut into a wall face, and copies of an object's own data entries.
#pragma once

#include <cstdint>
#include <vector>

#include "planbase/buildup/vector3.h"
#include "planbase/mdi.h"

namespace planbase::buildup {

constexpr std::int32_t kOwnerEntryKey = 300;
constexpr std::int32_t kWallFaceEntryKey = 301;
// The owner id of the faces of sites and site regions.
constexpr std::int32_t kSiteOwnerId = static_cast<std::int32_t>(0x80000002u);
// The key range of object data entries that go with the part.
constexpr std::uint32_t kPartDataKeyLast = 0x6FFFFFFFu;

// One opening of a wall face as the wall-face record lists it.
struct MDOpeningRef {
    MdiObjectHandle object = 0;
    std::int32_t kind = 0; // sign bit: marked, listed in the record
};

bool AddShapeOwnerEntry(std::int32_t partId, std::int32_t shapeIndex, std::int32_t ownerId,
                        std::int32_t slot, std::int32_t third);
bool AddShapeOpeningsEntry(std::int32_t partId, std::int32_t shapeIndex,
                           std::int32_t neighbourValue, std::int32_t neighbourRoom,
                           std::int32_t neighbourKind, std::int32_t reserved,
                           const MDVector3& normal, const std::vector<MDOpeningRef>& openings);
// The number of entries the polygon database accepted.
int CopyObjectDataEntries(std::int32_t partId, MdiObjectHandle object, std::uint32_t lowest,
                          std::uint32_t highest);

} // namespace planbase::buildup
