// Bounds the expansion of blocks placed by inserts and dimensions. A drawing can nest blocks in
// a cycle (A inserts B, B inserts A) or multiply arrays level by level; both would otherwise
// overflow the stack or never finish. The budget counts the entities an expansion measures, not
// its placements: one placement of a block of thousands costs as much as thousands of a block of
// one. Past the bounds, further placements are skipped.
#pragma once

namespace dxf::detail {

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
