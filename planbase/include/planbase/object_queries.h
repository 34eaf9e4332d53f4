// Queries over the object tree that the shape generation and the build-up use.
#pragma once

#include <cstdint>

#include "planbase/elements.h"
#include "planbase/objects.h"

namespace planbase {

// The object itself when it is a root (kind 1), else its first ancestor that is; null when the
// parent chain ends before a root.
MDInstance* FindRootObject(MDObject* object);
const MDInstance* FindRootObject(const MDObject* object);

// The material of a slot, looked up on the object and, by depth, its ancestors: 0 all ancestors
// up to the root, 1 the object alone, n > 1 the object and its n-1 nearest ancestors. When the
// slot's material names a texture and texture is given, the root's texture record is copied into
// it (left as it was when the root does not hold the key). True when the slot was found.
bool LookupMaterial(const MDObject* object, std::int32_t slot, int depth, MaterialRecord* material,
                    TextureRecord* texture);

// The first floor child of the parent, in child order, whose FloorInfo level is floorIndex.
MDFloor* FindFloorByIndex(const MDObject* parent, std::int32_t floorIndex);

} // namespace planbase
