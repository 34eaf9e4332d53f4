// The parts attribute block behind the attribute exports: one part's model attribute texts, its
// attribute entry list (block 321) and its parts attribute record (block 322), chained for a
// whole tree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PartsAttributeBlock {
    int32_t part = -1;
    int32_t occurrences = 1;
    std::string attribute; // the model attribute's fixed-field text (UTF-8, as the engine has it)
    std::string maker;
    int32_t entriesVersion = 0;
    std::vector<std::string> entries; // block 321's texts, in the block's code page
    std::vector<uint8_t> record;      // a copy of block 322 (232 bytes or more), or empty
    PartsAttributeBlock* previous = nullptr;
    PartsAttributeBlock* next = nullptr;
};

namespace hostkit {

inline constexpr int32_t kEntryBlock = 321;
inline constexpr int32_t kRecordBlock = 322;
inline constexpr size_t kRecordSize = 232;
inline constexpr size_t kMaxEntries = 15;

// Block 321 from a list of texts (block code page): version 1, total size, then per text its
// length + 1, the bytes and a zero byte.
std::vector<uint8_t> BuildEntryBlock(const std::vector<std::string>& texts);

} // namespace hostkit
