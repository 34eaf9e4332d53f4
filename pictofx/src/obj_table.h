// The handle tables of the image API: slots of owned-by-caller pointers, the lowest free slot
// reused, the whole array cleared when the last entry goes. A handle is the slot index with the
// kind tag in the high byte.
#pragma once

#include <cstdint>
#include <vector>

namespace davuz::imgfx {

constexpr uint32_t kImageTag = 0x01000000u;
constexpr uint32_t kEffectTag = 0x02000000u;
constexpr uint32_t kSlotMask = 0x00FFFFFFu;

template <typename T> class ObjTable {
public:
    virtual ~ObjTable() = default;

    std::size_t Insert(T* p) {
        if (slots_.size() == count_) {
            slots_.push_back(p);
            ++count_;
            return slots_.size() - 1;
        }
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (!slots_[i]) {
                slots_[i] = p;
                ++count_;
                return i;
            }
        slots_.push_back(p); // not reached: count below size means a free slot exists
        ++count_;
        return slots_.size() - 1;
    }

    T* Remove(std::size_t i) {
        if (i >= slots_.size() || !slots_[i])
            return nullptr;
        T* p = slots_[i];
        slots_[i] = nullptr;
        if (--count_ == 0)
            slots_.clear();
        return p;
    }

    T* Lookup(uint32_t handle, uint32_t tag) const {
        if (handle == 0 || handle < tag || handle > tag + kSlotMask)
            return nullptr;
        const std::size_t i = handle & kSlotMask;
        return i < slots_.size() ? slots_[i] : nullptr;
    }

    std::size_t count() const { return count_; }

private:
    std::vector<T*> slots_;
    std::size_t count_ = 0;
};

} // namespace davuz::imgfx
