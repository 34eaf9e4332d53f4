// Shared-edge flags of a shape's faces: edge k of a face is marked where it lies along an edge of
// another face of the shape whose plane is parallel or opposite within one degree, that is where
// one flat surface was divided. A face carries flags for its first eight edges.
#pragma once

#include <cstdint>
#include <vector>

#include "planbase/buildup/vector3.h"

namespace planbase::buildup {

constexpr double kSharedEdgeTolerance = 0.1;

// The per-face flag blocks a shape record carries: eight bytes per face, byte k for edge k.
class MDEdgeFlagTable {
public:
    std::uint32_t Count() const { return static_cast<std::uint32_t>(blocks_.size()); }
    const std::uint8_t* Block(std::size_t face) const { return blocks_[face].data(); }
    // One pointer per face, valid while the table lives.
    const std::uint8_t* const* Pointers() const {
        return pointers_.empty() ? nullptr : pointers_.data();
    }

private:
    friend MDEdgeFlagTable* ExpandEdgeFlags(const std::uint8_t* flags, std::size_t count);
    std::vector<std::vector<std::uint8_t>> blocks_;
    std::vector<const std::uint8_t*> pointers_;
};

bool ComputeSharedEdgeFlags(const MDVector3* vertices, const std::int32_t* counts, int n,
                            std::uint8_t* flags);
bool MarkSharedEdges(const MDVector3* a, std::uint8_t* flagA, int countA, const MDVector3* b,
                     std::uint8_t* flagB, int countB, double tolerance);
// A new table; empty for null flags or count 0. Free it with FreeEdgeFlags.
MDEdgeFlagTable* ExpandEdgeFlags(const std::uint8_t* flags, std::size_t count);
void FreeEdgeFlags(MDEdgeFlagTable* table);
int PackFlagBits(std::uint8_t* out, const std::uint8_t* flags, int count, std::uint8_t mask);
std::uint8_t ReverseBits8(std::uint8_t b);

} // namespace planbase::buildup
