// Kxc_Items: small positive handles for objects the exports never hand out as pointers. Handle
// = slot + 1; the lowest free slot is reused, and numbering starts at 1 again once the table is
// empty. The table does not own the objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

template <class T> class Kxc_Items {
public:
    virtual ~Kxc_Items() = default;

    int32_t Register(T* object) {
        if (!object)
            return 0;
        std::size_t i = 0;
        while (i < slots_.size() && slots_[i])
            ++i;
        if (i == slots_.size())
            slots_.push_back(object);
        else
            slots_[i] = object;
        ++live_;
        return static_cast<int32_t>(i + 1);
    }
    T* Lookup(int32_t handle) const {
        const auto i = static_cast<uint32_t>(handle) - 1u;
        return i < slots_.size() ? slots_[i] : nullptr;
    }
    T* Unregister(int32_t handle) {
        if (handle == 0)
            return nullptr;
        const auto i = static_cast<uint32_t>(handle) - 1u;
        if (i >= slots_.size())
            return nullptr;
        T* object = slots_[i];
        if (object) {
            slots_[i] = nullptr;
            if (--live_ == 0)
                slots_.clear();
        }
        return object;
    }
    int32_t LiveCount() const { return live_; }
    std::size_t SlotCount() const { return slots_.size(); }

private:
    std::vector<T*> slots_;
    int32_t live_ = 0;
};
