/*
 * A growable list of QVariant values that counts its items apart from its allocated slots. Add and
 * Resize obtain room through Grow, and Tighten gives the spare room back. Reads outside the items
 * return an empty QVariant and writes there are ignored.
 */
#include "shell/KxArray.h"

#include <algorithm>

namespace tessaline {

void KxArray::Clear() {
    // One slot stays even at capacity 0, so slots_ is never empty afterwards.
    slots_.assign(1, QVariant());
    count_ = capacity_ = 0;
}

void KxArray::Grow() {
    capacity_ = capacity_ == 0 ? 32 : capacity_ * 2;
    slots_.resize(static_cast<size_t>(capacity_));
}

int32_t KxArray::Add(const QVariant& value) {
    if (count_ == capacity_)
        Grow();
    slots_[static_cast<size_t>(count_)] = value;
    // Returns the new count; the item's index is one less.
    return ++count_;
}

QVariant KxArray::Data(int32_t index) const {
    return index >= 0 && index < count_ ? slots_[static_cast<size_t>(index)] : QVariant();
}

void KxArray::SetData(int32_t index, const QVariant& value) {
    if (index >= 0 && index < count_)
        slots_[static_cast<size_t>(index)] = value;
}

void KxArray::Resize(int32_t n) {
    if (n < 0)
        return;
    if (n == 0) {
        Clear();
        return;
    }
    while (capacity_ < n)
        Grow();
    // Blanks the slots between the old and new counts: 5 to 2 and 2 to 5 both clear 2 to 4.
    for (int32_t i = std::min(count_, n); i < std::max(count_, n); ++i)
        slots_[static_cast<size_t>(i)] = QVariant();
    count_ = n;
}

void KxArray::Tighten() {
    if (count_ >= capacity_)
        return;
    slots_.resize(static_cast<size_t>(std::max(count_, 1)));
    capacity_ = count_;
}

int32_t KxArray::GetStrings(std::vector<QString>& out, int32_t offset, int32_t size) const {
    if (offset < 0 || offset > count_)
        return 0;
    // Summed wide: a size near the 32-bit limit would wrap past the items.
    if (size < 0 || int64_t(offset) + size > count_)
        size = count_ - offset;
    size = std::min<int32_t>(size, static_cast<int32_t>(out.size()));
    for (int32_t i = 0; i < size; ++i)
        out[static_cast<size_t>(i)] = slots_[static_cast<size_t>(offset + i)].toString();
    return size;
}

} // namespace tessaline
