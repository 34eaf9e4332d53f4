// KxArray: a list of variant values that grows by doubling (32, 64, 128, ... slots), so items can
// be appended one by one and copied out as text at the end.
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace tessaline {

class KxArray {
public:
    KxArray() { Clear(); }

    void Clear();
    int32_t Count() const { return count_; }
    int32_t Capacity() const { return capacity_; }
    // The new item count.
    int32_t Add(const QVariant& value);
    // An empty value outside 0 to Count - 1; a write there is ignored.
    QVariant Data(int32_t index) const;
    void SetData(int32_t index, const QVariant& value);
    void Resize(int32_t n);
    void Tighten();
    // Copies the items from offset on, as text, into out's existing elements 0 to size - 1 and
    // returns the number copied. A size that is negative or runs past the items is cut to them;
    // out is never resized, so it is also cut to out's length.
    int32_t GetStrings(std::vector<QString>& out, int32_t offset, int32_t size) const;

private:
    void Grow();
    std::vector<QVariant> slots_;
    int32_t count_ = 0, capacity_ = 0;
};

} // namespace tessaline
