// Bounds the expansion of blocks placed by inserts and dimensions. A drawing can nest blocks in
// a cycle (A inserts B, B inserts A) or multiply arrays level by level; both would otherwise
// overflow the stack or never finish. Past the bounds, further placements are skipped.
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
    // Takes one placement from the budget of the outermost operation; false when spent.
    static bool Spend();
};

} // namespace dxf::detail
