/*
 * Owns the plan's objects in a vector of slots and links them into trees by handles. A handle
 * combines a slot index with a kind, and 0 names nothing. Creating an object fills the first free
 * slot but gives it no parent; AttachChild does that as a separate step. Deleting takes the object
 * out of its parent's list, then frees its descendants before itself. The live count, kept apart
 * from the vector's size, limits creation and tells when the vector can be dropped.
 */
#include "planbase/object_table.h"

#include <algorithm>

namespace planbase {
namespace {

// Only stored here: the delete methods of the table do not run it, and it is null until set.
RootDeletionHook g_rootDeletionHook = nullptr;

// A new exterior wall names the parts of its stacked segment types.
void NameExteriorWallParts(MDObject& wall) {
    wall.partNames.Set(3, "外壁", true);
    wall.partNames.Set(4, "外壁上部", true);
    wall.partNames.Set(5, "外壁バルコニー", true);
    wall.partNames.Set(6, "外壁上部", true);
}

template <class T> std::unique_ptr<MDObject> Make(MDObjectTable* table) {
    return std::make_unique<T>(table);
}

// A new kind needs a case here, otherwise CreateObject returns 0 for it.
std::unique_ptr<MDObject> Construct(int kind, MDObjectTable* table) {
    switch (kind) {
    case MDI_KIND_INSTANCE:
        return Make<MDInstance>(table);
    case MDI_KIND_SITE:
        return Make<MDSite>(table);
    case MDI_KIND_HOUSE:
        return Make<MDHouse>(table);
    case MDI_KIND_FLOOR:
        return Make<MDFloor>(table);
    case MDI_KIND_EXTERIOR_WALL:
        return Make<MDExteriorWall>(table);
    case MDI_KIND_ROOM:
        return Make<MDRoom>(table);
    case MDI_KIND_PILLAR:
        return Make<MDPillar>(table);
    case MDI_KIND_BEAM:
        return Make<MDBeam>(table);
    case MDI_KIND_STAIRS:
        return Make<MDStair>(table);
    case MDI_KIND_HOLE:
        return Make<MDHole>(table);
    case MDI_KIND_FITTING:
        return Make<MDFitting>(table);
    case MDI_KIND_ROOF_GROUP:
        return Make<MDRoofGroup>(table);
    case MDI_KIND_ROOF:
        return Make<MDRoof>(table);
    case MDI_KIND_SKYLIGHT:
        return Make<MDSkylight>(table);
    case MDI_KIND_NODE_PARTS:
        return Make<MDNodeParts>(table);
    case MDI_KIND_FILE_PARTS:
        return Make<MDFileParts>(table);
    case MDI_KIND_APP_OBJECT:
        return Make<MDAppObject>(table);
    case MDI_KIND_SITE_REGION:
        return Make<MDSiteRgn>(table);
    case MDI_KIND_WALL_EXPANSION:
        return Make<MDWallExpansion>(table);
    case MDI_KIND_WALL_DIVISION:
        return Make<MDWallDivision>(table);
    case MDI_KIND_COVED_CEILING:
        return Make<MDCovedCeiling>(table);
    case MDI_KIND_SLOPE_CEILING:
        return Make<MDSlopeCeiling>(table);
    default:
        return nullptr; // 14 (dormer), 20 and unknown kinds have no class
    }
}

} // namespace

// Only the slot part of the handle selects the object; the kind is compared just when the caller
// passes one other than -1. Slots are reused, so handles should be dropped once their object is
// deleted.
MDObject* MDObjectTable::Find(MdiObjectHandle handle, int kind) const {
    if (handle == 0)
        return nullptr;
    const std::uint32_t slot = HandleSlot(handle);
    if (slot >= slots_.size())
        return nullptr;
    MDObject* object = slots_[slot].get();
    if (!object)
        return nullptr;
    if (kind != -1 && object->GetKind() != kind)
        return nullptr;
    return object;
}

// The -1 for a missing object is also the value Find takes as "any kind", so check it before
// passing it on.
int MDObjectTable::GetKind(MdiObjectHandle handle) const {
    const MDObject* object = Find(handle);
    return object ? object->GetKind() : -1;
}

MdiObjectHandle MDObjectTable::CreateObject(int kind) {
    // A slot beyond the 24 bits of a handle could not be named: the table is full.
    if (live_ >= kMaxSlots)
        return 0;
    std::unique_ptr<MDObject> object = Construct(kind, this);
    if (!object)
        return 0;
    if (kind == MDI_KIND_EXTERIOR_WALL)
        NameExteriorWallParts(*object);
    // The move below empties the owning pointer, so the address is kept to read the handle that
    // AddObject assigns.
    MDObject* raw = object.get();
    AddObject(std::move(object));
    return raw->handle;
}

std::uint32_t MDObjectTable::AddObject(std::unique_ptr<MDObject> object) {
    // Filling gaps first means the vector grows only when every slot is taken, so the live count
    // checked in CreateObject also bounds the index. With slots 0 and 2 in use, the next object
    // gets 1.
    auto it = std::find(slots_.begin(), slots_.end(), nullptr);
    std::uint32_t index;
    if (it != slots_.end()) {
        index = static_cast<std::uint32_t>(it - slots_.begin());
        *it = std::move(object);
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::move(object));
    }
    MDObject* stored = slots_[index].get();
    stored->table = this;
    stored->handle = MakeHandle(index, stored->GetKind());
    ++live_;
    return index;
}

// Returns the position used, or -1 without a parent. The child is not removed from a former
// parent, so call DetachFromParent first when moving it.
int MDObjectTable::AttachChild(MdiObjectHandle parent, MdiObjectHandle child, int position) {
    MDObject* p = Find(parent);
    if (!p)
        return -1;
    auto& list = p->children;
    int used;
    // The unsigned cast turns a negative position into a huge one, so it appends as well. In a
    // list of three, -1 and 3 both append and return 3, while 1 inserts before the second child.
    if (static_cast<std::size_t>(static_cast<unsigned>(position)) >= list.size()) {
        used = static_cast<int>(list.size());
        list.push_back(child);
    } else {
        used = position;
        list.insert(list.begin() + position, child);
    }
    if (MDObject* c = Find(child))
        c->parent = parent;
    return used;
}

// An object without a parent still gives 0; -1 means that the handle names no object.
int MDObjectTable::DetachFromParent(MdiObjectHandle handle) {
    MDObject* object = Find(handle);
    if (!object)
        return -1;
    if (MDObject* p = Find(object->parent)) {
        auto& list = p->children;
        auto it = std::find_if(list.begin(), list.end(), [&](MdiObjectHandle h) {
            return HandleSlot(h) == HandleSlot(handle);
        });
        if (it != list.end())
            list.erase(it);
    }
    object->parent = 0;
    return 0;
}

void MDObjectTable::DeleteObject(MdiObjectHandle handle) {
    if (!Find(handle))
        return;
    // DeleteSubtree never touches the list of the parent above, so the handle must leave it first.
    DetachFromParent(handle);
    DeleteSubtree(handle);
}

int MDObjectTable::DeleteSubtree(MdiObjectHandle handle) {
    MDObject* object = Find(handle);
    if (!object)
        return -1;
    std::vector<MdiObjectHandle> children;
    children.swap(object->children);
    // Children go while their parent still holds its slot, so the live count cannot reach zero,
    // and the vector cannot be cleared, before the last object of the subtree is freed.
    for (MdiObjectHandle child : children)
        DeleteSubtree(child);
    FreeSlot(HandleSlot(handle));
    return 0;
}

void MDObjectTable::FreeSlot(std::uint32_t index) {
    if (index >= slots_.size() || !slots_[index])
        return;
    slots_[index].reset();
    --live_;
    // An empty table starts again at slot 0.
    if (live_ == 0) {
        slots_.clear();
        slots_.shrink_to_fit();
    }
}

// Start with a cursor of 0; it is left one past the slot found. With slots 0 and 2 filled, calls
// return 0, 2 and then -1.
int MDObjectTable::NextIndex(std::uint32_t& cursor) const {
    for (std::size_t i = cursor; i < slots_.size(); ++i) {
        if (slots_[i]) {
            cursor = static_cast<std::uint32_t>(i + 1);
            return static_cast<int>(i);
        }
    }
    cursor = static_cast<std::uint32_t>(std::max<std::size_t>(cursor, slots_.size()));
    return -1;
}

MdiObjectHandle MDObjectTable::NextObject(std::uint32_t& cursor) const {
    const int index = NextIndex(cursor);
    return index < 0 ? 0 : slots_[static_cast<std::size_t>(index)]->handle;
}

MdiObjectHandle MDObjectTable::GetParent(MdiObjectHandle handle) const {
    const MDObject* object = Find(handle);
    return object ? object->parent : 0;
}

MdiObjectHandle MDObjectTable::ChildAt(MdiObjectHandle handle, std::uint32_t& cursor) const {
    const MDObject* object = Find(handle);
    if (!object || cursor >= object->children.size())
        return 0;
    return object->children[cursor++];
}

// The cursor is a position in the child list, so adding or removing children during the walk
// shifts what comes next. With kind -1 handles are returned unchecked; with a kind, those that no
// longer resolve are skipped.
MdiObjectHandle MDObjectTable::EnumChildren(MdiObjectHandle handle, int kind,
                                            std::uint32_t& cursor) const {
    const MDObject* object = Find(handle);
    if (!object)
        return 0;
    if (kind == -1)
        return ChildAt(handle, cursor);
    const auto& list = object->children;
    while (cursor < list.size()) {
        const MdiObjectHandle child = list[cursor++];
        const MDObject* c = Find(child);
        if (c && c->GetKind() == kind)
            return child;
    }
    return 0;
}

MdiObjectHandle MDObjectTable::HandleOf(const MDObject* object) const {
    return object ? object->handle : 0;
}

// Needs no detaching or child order, since every object goes and no parent list outlives the call.
void MDObjectTable::DeleteAll() {
    for (auto& slot : slots_) {
        if (slot) {
            slot.reset();
            --live_;
        }
    }
    slots_.clear();
    slots_.shrink_to_fit();
    live_ = 0;
}

MDObjectTable& GetObjectTable() {
    static MDObjectTable table;
    return table;
}

void SetRootDeletionHook(RootDeletionHook hook) {
    g_rootDeletionHook = hook;
}
RootDeletionHook GetRootDeletionHook() {
    return g_rootDeletionHook;
}

} // namespace planbase
