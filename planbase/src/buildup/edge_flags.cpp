/*
 * Finds polygon edges that run along an edge of a nearly parallel neighbour and records them as
 * one bit per edge in a byte per face. Faces are compared pairwise, and each match marks both
 * sides, so a pair needs only one visit. The remaining helpers convert such flags: into a table
 * with eight entries per face, into a packed bit array, or into reversed bit order.
 */
#include "planbase/buildup/edge_flags.h"

#include <cmath>

namespace planbase::buildup {

namespace {
double FaceAngleLimit() {
    static const double limit = std::cos(0.017453292519943295);
    return limit;
}
} // namespace

// Projects both ends of each edge of b onto the line through an edge of a. Bits are only ORed in,
// so the caller clears the flags first and can gather matches from several neighbours.
bool MarkSharedEdges(const MDVector3* a, std::uint8_t* flagA, int countA, const MDVector3* b,
                     std::uint8_t* flagB, int countB, double tol) {
    for (int i = 0; i < countA; ++i) {
        const MDVector3& a0 = a[i];
        MDVector3 d;
        Sub3(&d, a[(i + 1) % countA], a0);
        const double len = Length3(d);
        Scale3(&d, d, 1.0 / len);
        for (int c = 0; c < countB; ++c) {
            const MDVector3& b0 = b[c];
            const MDVector3& b1 = b[(c + 1) % countB];
            MDVector3 w, foot;
            const double t0 = Dot3(d, *Sub3(&w, b0, a0));
            if (!IsNearPoint(*MulAdd3(&foot, d, t0, a0), b0, tol))
                continue;
            const double t1 = Dot3(d, *Sub3(&w, b1, a0));
            if (!IsNearPoint(*MulAdd3(&foot, d, t1, a0), b1, tol))
                continue;
            // Edges on one line must also overlap by more than the tolerance. With len 100 and tol
            // 1, an edge spanning 99.5 to 150 only touches the end and is passed over.
            if ((t0 < tol && t1 < tol) || (t0 > len - tol && t1 > len - tol))
                continue;
            // A byte has room for the first eight edges; later ones are still compared, and can
            // mark the other face, but get no bit themselves.
            if (i < 8)
                *flagA |= static_cast<std::uint8_t>(1u << i);
            if (c < 8)
                *flagB |= static_cast<std::uint8_t>(1u << c);
            // Both ends lie beyond this edge on opposite sides, so it is fully covered and no
            // further edge of b is needed.
            if (!IsInRange(t0, -tol, len + tol) && !IsInRange(t1, -tol, len + tol))
                break;
        }
    }
    return true;
}

bool ComputeSharedEdgeFlags(const MDVector3* v, const std::int32_t* counts, int n,
                            std::uint8_t* flags) {
    const double limit = FaceAngleLimit();
    if (!v || !counts || !flags || n <= 0)
        return false;
    for (int f = 0; f < n; ++f)
        flags[f] = 0;
    if (n == 1)
        return true;
    std::vector<std::size_t> first(static_cast<std::size_t>(n));
    std::vector<MDVector3> normal(static_cast<std::size_t>(n));
    std::vector<bool> usable(static_cast<std::size_t>(n), false);
    std::size_t base = 0;
    for (int f = 0; f < n; ++f) {
        first[f] = base;
        const int m = counts[f];
        // Tries successive corner triples, wrapping round, until one gives a normal, so collinear
        // leading corners don't rule a face out. A face without any usable triple keeps flags of
        // 0.
        for (int k = 2; m > 0 && k - 2 < m; ++k) {
            if (TriangleNormal(&normal[f], v[base + (k - 2) % m], v[base + (k - 1) % m],
                               v[base + k % m], true)) {
                usable[f] = true;
                break;
            }
        }
        base += static_cast<std::size_t>(std::max(m, 0));
    }
    for (int a = 0; a < n; ++a) {
        if (!usable[a])
            continue;
        for (int b = a + 1; b < n; ++b) {
            // The absolute value lets faces with opposite normals match too; the limit is the
            // cosine of one degree, about 0.99985.
            if (!usable[b] || std::fabs(Dot3(normal[a], normal[b])) < limit)
                continue;
            MarkSharedEdges(v + first[a], &flags[a], counts[a], v + first[b], &flags[b], counts[b],
                            kSharedEdgeTolerance);
        }
    }
    return true;
}

MDEdgeFlagTable* ExpandEdgeFlags(const std::uint8_t* flags, std::size_t count) {
    auto* table = new MDEdgeFlagTable;
    if (!flags || count == 0)
        return table;
    table->blocks_.resize(count);
    for (std::size_t f = 0; f < count; ++f) {
        table->blocks_[f].resize(8);
        for (int k = 0; k < 8; ++k)
            table->blocks_[f][k] = (flags[f] >> k) & 1;
    }
    // The pointers refer to storage inside the blocks, so they are collected once all blocks have
    // their final size. They stay valid only until the table is freed or its blocks change.
    for (const auto& block : table->blocks_)
        table->pointers_.push_back(block.data());
    return table;
}

void FreeEdgeFlags(MDEdgeFlagTable* table) {
    delete table;
}

int PackFlagBits(std::uint8_t* out, const std::uint8_t* flags, int count, std::uint8_t mask) {
    if (!out || !flags)
        return count;
    // Bits are only set, never cleared, so the output must start zeroed and hold count / 8 bytes,
    // rounded up. Flag 10 lands in byte 1, bit 2.
    for (int i = 0; i < count; ++i)
        if (flags[i] & mask)
            out[i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
    return count;
}

std::uint8_t ReverseBits8(std::uint8_t b) {
    std::uint8_t r = 0;
    // Bit i moves to bit 7 - i, so 0x06 becomes 0x60.
    for (int i = 0; i < 8; ++i)
        if (b & (1u << i))
            r |= static_cast<std::uint8_t>(1u << (7 - i));
    return r;
}

} // namespace planbase::buildup
