// Owned objects in numbered slots: a slot index is an object's identity, removing one never
// shifts the others, a new object takes the lowest free slot, and when the last one goes the
// numbering starts again at 0. The region tables of the floor and site analyses keep their
// regions this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace planbase {

template <class T> class SlotVector {
public:
    // The lowest free slot (or a new one at the end); -1 for null.
    int Add(std::unique_ptr<T> item) {
        if (!item)
            return -1;
        ++count_;
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (!slots_[i]) {
                slots_[i] = std::move(item);
                return static_cast<int>(i);
            }
        }
        slots_.push_back(std::move(item));
        return static_cast<int>(slots_.size() - 1);
    }
    // Destroys the object in the slot.
    void Remove(int index) {
        if (!Get(index))
            return;
        slots_[static_cast<std::size_t>(index)].reset();
        if (--count_ == 0)
            slots_.clear();
    }
    T* Get(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= slots_.size())
            return nullptr;
        return slots_[static_cast<std::size_t>(index)].get();
    }
    // The first occupied slot at or after the cursor, leaving the cursor one past it; -1 at the
    // end, the cursor then standing at the end of the slots (never moved back).
    int NextIndex(std::uint32_t& cursor) const {
        for (std::size_t i = cursor; i < slots_.size(); ++i) {
            if (slots_[i]) {
                cursor = static_cast<std::uint32_t>(i + 1);
                return static_cast<int>(i);
            }
        }
        if (cursor < slots_.size())
            cursor = static_cast<std::uint32_t>(slots_.size());
        return -1;
    }
    T* Next(std::uint32_t& cursor) const { return Get(NextIndex(cursor)); }
    void Clear() {
        slots_.clear();
        count_ = 0;
    }
    int Count() const { return count_; }
    std::size_t SlotCount() const { return slots_.size(); }

private:
    std::vector<std::unique_ptr<T>> slots_;
    int count_ = 0;
};

} // namespace planbase
