/*
 * Answers questions about the object tree by following handles through the shared table. Root and
 * material lookups climb parent handles, while the floor lookup scans one level of children. A
 * material comes from the nearest object that has the slot, but its texture is read from the
 * instance at the root.
 */
#include "planbase/object_queries.h"

#include "planbase/object_table.h"

namespace planbase {

const MDInstance* FindRootObject(const MDObject* object) {
    const MDObjectTable& table = GetObjectTable();
    for (const MDObject* o = object; o; o = table.Find(o->parent)) {
        if (o->GetKind() == MDI_KIND_INSTANCE)
            return static_cast<const MDInstance*>(o);
        if (o->parent == 0)
            break;
    }
    return nullptr;
}

MDInstance* FindRootObject(MDObject* object) {
    return const_cast<MDInstance*>(FindRootObject(static_cast<const MDObject*>(object)));
}

bool LookupMaterial(const MDObject* object, std::int32_t slot, int depth, MaterialRecord* material,
                    TextureRecord* texture) {
    const MDObjectTable& table = GetObjectTable();
    for (const MDObject* current = object; current;) {
        if (const std::vector<std::uint8_t>* bytes = current->materials.Data(slot)) {
            // Finding the slot ends the climb even when its data is too short, so true does not
            // promise that the outputs were written.
            if (bytes->size() < MaterialRecord::kSize)
                return true;
            MaterialRecord record;
            record.Read(bytes->data());
            if (material)
                *material = record;
            if (!texture || record.textureKey == -1)
                return true;
            const MDInstance* root = FindRootObject(object);
            if (!root)
                return true;
            const std::vector<std::uint8_t>* tex = root->textures.Data(record.textureKey);
            if (tex && tex->size() >= TextureRecord::kSize)
                texture->Read(tex->data());
            return true;
        }
        if (depth == 1)
            break;
        // Depth counts the objects looked at: 1 means the object alone, 2 adds its parent, and 0
        // or less climbs to the top.
        if (depth > 1)
            --depth;
        if (current->parent == 0)
            break;
        current = table.Find(current->parent);
    }
    return false;
}

// Looks at direct children only; the first floor with a matching level wins.
MDFloor* FindFloorByIndex(const MDObject* parent, std::int32_t floorIndex) {
    if (!parent)
        return nullptr;
    const MDObjectTable& table = GetObjectTable();
    for (MdiObjectHandle child : parent->children) {
        auto* floor = table.FindAs<MDFloor>(child);
        if (floor && floor->info.level == floorIndex)
            return floor;
    }
    return nullptr;
}

} // namespace planbase
