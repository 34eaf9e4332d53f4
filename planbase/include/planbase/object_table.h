// The process-wide object table: every object of every floor plan, addressed by 32-bit handles
// (slot in the low 24 bits, kind in the high 8). Lookups use the slot only; operations that need
// a kind ask the object. The table has no lock: the host calls the library from one thread at a
// time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "planbase/objects.h"

namespace planbase {

template <> class MDItems<MDObject> {
public:
    MDItems() = default;
    ~MDItems() { DeleteAll(); }
    MDItems(const MDItems&) = delete;
    MDItems& operator=(const MDItems&) = delete;

    // The object of a handle, or null; kind -1 accepts any kind.
    MDObject* Find(MdiObjectHandle handle, int kind = -1) const;
    template <class T> T* FindAs(MdiObjectHandle handle) const {
        return static_cast<T*>(Find(handle, T::kKind));
    }
    // The object's kind, or -1 for an unknown handle.
    int GetKind(MdiObjectHandle handle) const;
    // Constructs an object of the kind and stores it; 0 for a kind without a class and when all
    // 2^24 slots that a handle can name are taken.
    MdiObjectHandle CreateObject(int kind);
    // Stores an object in the first free slot and returns the slot index.
    std::uint32_t AddObject(std::unique_ptr<MDObject> object);
    // Inserts the child before position (appends for a position at or past the end, so -1 too);
    // returns the position used, or -1 when the parent does not resolve.
    int AttachChild(MdiObjectHandle parent, MdiObjectHandle child, int position = -1);
    // Removes the handle from its parent's child list; 0, or -1 for an unknown handle.
    int DetachFromParent(MdiObjectHandle handle);
    // Detaches the object and deletes it with its whole subtree.
    void DeleteObject(MdiObjectHandle handle);
    // Deletes an object and its subtree (children first) without detaching it; -1 when unknown.
    int DeleteSubtree(MdiObjectHandle handle);
    void FreeSlot(std::uint32_t index);
    // The first occupied slot at or after the cursor, leaving the cursor one past it; -1 at the
    // end, the cursor then standing at the end of the table.
    int NextIndex(std::uint32_t& cursor) const;
    // The handle of NextIndex's slot, or 0 at the end.
    MdiObjectHandle NextObject(std::uint32_t& cursor) const;
    MdiObjectHandle GetParent(MdiObjectHandle handle) const;
    // The child at the cursor (advancing it), or 0.
    MdiObjectHandle ChildAt(MdiObjectHandle handle, std::uint32_t& cursor) const;
    // The next child of the kind (-1 any) from the cursor, which passes every entry looked at.
    MdiObjectHandle EnumChildren(MdiObjectHandle handle, int kind, std::uint32_t& cursor) const;
    // The handle under which a stored object is known.
    MdiObjectHandle HandleOf(const MDObject* object) const;
    // Destroys every object.
    void DeleteAll();

    std::size_t SlotCount() const { return slots_.size(); }
    std::size_t LiveCount() const { return live_; }

private:
    std::vector<std::unique_ptr<MDObject>> slots_;
    std::size_t live_ = 0;
};

using MDObjectTable = MDItems<MDObject>;

// The one table of the process, created on first use.
MDObjectTable& GetObjectTable();

// Called when a root is deleted, before its objects go, so that a running build-up session of
// that root can end first. The build-up registers it; none by default.
using RootDeletionHook = void (*)(MdiObjectHandle root);
void SetRootDeletionHook(RootDeletionHook hook);
RootDeletionHook GetRootDeletionHook();

} // namespace planbase
