// Bounds the expansion of blocks placed by inserts and dimensions. A drawing can nest blocks in
// a cycle (A inserts B, B inserts A) or multiply arrays level by level; both would otherwise
// overflow the stack or never finish. The budget counts the entities an expansion measures, not
// its placements: one placement of a block of thousands costs as much as thousands of a block of
// one. Past the bounds, further placements are skipped.
#pragma once

namespace dxf {
class CDxfBlock;
}

namespace dxf::detail {

// Points placed by one operation: a drawing of a thousand inserts of blocks of a dozen curves
// each, or of ten thousand of a hundred lines, fits. Under the sanitizers this is about 2 s.
inline constexpr long long kExpansionBudget = 1000000;

// One placement of the block: its matrices and its members' measures, a nested insert's or
// dimension's counting one (what it places itself is counted when it is expanded).
long long BlockCost(const CDxfBlock& block);

class ExpansionGuard {
public:
    ExpansionGuard();
    ~ExpansionGuard();
    ExpansionGuard(const ExpansionGuard&) = delete;
    ExpansionGuard& operator=(const ExpansionGuard&) = delete;

    // False when the nesting is deeper than any real drawing needs.
    bool ok() const;
    // Takes `entities` measures from the budget of the outermost operation; false when spent.
    static bool Spend(long long entities);
};

} // namespace dxf::detail
