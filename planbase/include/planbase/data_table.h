// The keyed stores every object carries: MDDataTable (byte blobs by integer key, kept in the order
// their keys were first added) and MDNameTable (texts by integer key, ascending).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace planbase {

class MDDataTable {
public:
    struct Entry {
        std::int32_t key = 0;
        std::vector<std::uint8_t> data; // empty when the length is 0
    };

    MDDataTable() = default;
    MDDataTable(const MDDataTable& other) { Assign(other); }
    MDDataTable& operator=(const MDDataTable& other) {
        Assign(other);
        return *this;
    }

    bool Has(std::int32_t key) const { return Find(key) != nullptr; }
    // Appends an empty entry; false when the key exists.
    bool Add(std::int32_t key);
    // Replaces the entry's bytes by length bytes of data. False for null data with a non-zero
    // length, and for an absent key unless create is set (the entry is then appended first).
    bool Set(std::int32_t key, const void* data, std::int32_t length, bool create);
    // -1 for an absent key; otherwise copies into buffer when given and returns the length.
    std::int32_t Get(std::int32_t key, void* buffer) const;
    // The entry's bytes, or null for an absent key.
    const std::vector<std::uint8_t>* Data(std::int32_t key) const;
    bool Remove(std::int32_t key);
    // Writes the key at the cursor and advances it; false at or past the end.
    bool EnumKeys(std::int32_t& key, std::uint32_t& cursor) const;
    void Clear();
    void Assign(const MDDataTable& other);
    std::size_t Count() const { return entries_.size(); }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    const Entry* Find(std::int32_t key) const;
    Entry* Find(std::int32_t key);
    std::vector<Entry> entries_;
};

class MDNameTable {
public:
    static constexpr std::int32_t kRefusedKey = -1;
    // False for key -1, and for a present key unless overwrite is set.
    bool Set(std::int32_t key, const std::string& name, bool overwrite);
    // The stored name, or the shared empty name.
    const std::string& Get(std::int32_t key) const;
    bool Contains(std::int32_t key) const { return names_.count(key) != 0; }
    bool Remove(std::int32_t key) { return names_.erase(key) != 0; }
    std::size_t Count() const { return names_.size(); }
    // The key at a position of the ascending key order; false when out of range.
    bool KeyAt(std::size_t position, std::int32_t& key) const;
    bool Empty() const { return names_.empty(); }

private:
    std::map<std::int32_t, std::string> names_;
};

// The one empty name returned for every absent key.
const std::string& EmptyName();

} // namespace planbase
