// The part attribute reader: the product texts stored in a part model file's extension blocks
// (block 321 texts, block 322 raw values, block 323), read through the engine's header queries,
// which need no engine session. The last read is cached by path.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>

namespace corelink {

struct PARTATTR {
    std::array<std::string, 21> texts; // 0 the name the engine returns, 1..15 block 321, 16..20 composed
    std::array<double, 9> box{};
    int32_t raw322Int = 0;
    std::array<double, 3> raw322Doubles{};
    std::string raw322Text1; // at most 31 bytes
    double raw322Double = 0;
    std::string raw322Text2; // at most 31 bytes
    int32_t block323 = 0;
    std::array<double, 6> counts{};
};

inline constexpr int32_t kBlockPartsInfo = 321;
inline constexpr int32_t kBlockRawAttributes = 322;
inline constexpr int32_t kBlock323 = 323;
inline constexpr std::size_t kRawAttributesSize = 232;

class PartAttributeReader {
public:
    // 1 on success, 0 when the model's blocks cannot be opened (the record is emptied).
    int ReadPartAttributes(const std::string& path, PARTATTR& record);

private:
    std::mutex lock_;
    std::string cachedPath_;
    // The cached file's write time and size: a file rewritten since is read again, or an
    // update of the catalogue would store the attributes it had before.
    std::string cachedStamp_;
    PARTATTR cached_;
};

// Block 321: version 1, total size, then fifteen length-prefixed texts (the length counts the
// zero byte). False for another version or a block that is short or claims more than it holds.
bool ParsePartsInfoBlock(const std::string& block, std::array<std::string, 21>& texts);
// The comment cut into texts 12..15: 48, 48, 16 characters and the rest, blanks trimmed.
void SplitComment(const std::string& comment, std::array<std::string, 21>& texts);

} // namespace corelink
