/*
 * Keeps byte blocks and names under integer keys. The data table is a plain vector searched from
 * the front, so entries stay in the order they were added, and both adding paths look the key up
 * first to keep keys unique. Reads report a missing key separately from an empty block, while the
 * name table answers a missing key with a shared empty string.
 */
#include "planbase/data_table.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace planbase {

const MDDataTable::Entry* MDDataTable::Find(std::int32_t key) const {
    for (const Entry& e : entries_)
        if (e.key == key)
            return &e;
    return nullptr;
}

MDDataTable::Entry* MDDataTable::Find(std::int32_t key) {
    for (Entry& e : entries_)
        if (e.key == key)
            return &e;
    return nullptr;
}

bool MDDataTable::Add(std::int32_t key) {
    if (Has(key))
        return false;
    entries_.push_back(Entry{key, {}});
    return true;
}

bool MDDataTable::Set(std::int32_t key, const void* data, std::int32_t length, bool create) {
    // Null data is accepted only with length 0, which stores an empty block.
    if (!data && length != 0)
        return false;
    if (length < 0)
        return false;
    Entry* e = Find(key);
    if (!e) {
        if (!create)
            return false;
        // Build the bytes before appending, so a failed copy leaves no new entry behind.
        Entry fresh{key, {}};
        if (length > 0) {
            const auto* p = static_cast<const std::uint8_t*>(data);
            fresh.data.assign(p, p + length);
        }
        entries_.push_back(std::move(fresh));
        return true;
    }
    if (length == 0) {
        e->data.clear();
        e->data.shrink_to_fit();
    } else {
        const auto* p = static_cast<const std::uint8_t*>(data);
        // The new bytes are copied before the swap, so a failed allocation keeps the old block,
        // and data may even point into that block.
        std::vector<std::uint8_t> bytes(p, p + length);
        e->data.swap(bytes);
    }
    return true;
}

// Returns the block's size, 0 for an empty one and -1 for a missing key. Call it with a null
// buffer first to learn how much room the copy needs.
std::int32_t MDDataTable::Get(std::int32_t key, void* buffer) const {
    const Entry* e = Find(key);
    if (!e)
        return -1;
    if (buffer && !e->data.empty())
        std::memcpy(buffer, e->data.data(), e->data.size());
    return static_cast<std::int32_t>(e->data.size());
}

// The pointer refers into the entry list, so it must not be kept across calls that add or remove
// entries.
const std::vector<std::uint8_t>* MDDataTable::Data(std::int32_t key) const {
    const Entry* e = Find(key);
    return e ? &e->data : nullptr;
}

bool MDDataTable::Remove(std::int32_t key) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [key](const Entry& e) { return e.key == key; });
    if (it == entries_.end())
        return false;
    // Later entries move down one place. Removing the first key while an EnumKeys cursor stands at
    // 1 makes that enumeration skip the second key.
    entries_.erase(it);
    if (entries_.empty())
        entries_.shrink_to_fit();
    return true;
}

// Start with cursor 0; at the end key and cursor are left unchanged.
bool MDDataTable::EnumKeys(std::int32_t& key, std::uint32_t& cursor) const {
    if (cursor >= entries_.size())
        return false;
    key = entries_[cursor].key;
    ++cursor;
    return true;
}

void MDDataTable::Clear() {
    entries_.clear();
    entries_.shrink_to_fit();
}

void MDDataTable::Assign(const MDDataTable& other) {
    if (&other == this)
        return;
    // Copying before the swap leaves this table as it was if the copy throws.
    std::vector<Entry> copy = other.entries_;
    entries_.swap(copy);
}

bool MDNameTable::Set(std::int32_t key, const std::string& name, bool overwrite) {
    if (key == kRefusedKey)
        return false;
    auto it = names_.find(key);
    if (it == names_.end()) {
        names_.emplace(key, name);
        return true;
    }
    if (!overwrite)
        return false;
    it->second = name;
    return true;
}

// A missing key and a stored empty name look the same here.
const std::string& MDNameTable::Get(std::int32_t key) const {
    auto it = names_.find(key);
    return it == names_.end() ? EmptyName() : it->second;
}

bool MDNameTable::KeyAt(std::size_t position, std::int32_t& key) const {
    if (position >= names_.size())
        return false;
    key = std::next(names_.begin(), static_cast<std::ptrdiff_t>(position))->first;
    return true;
}

const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

} // namespace planbase
