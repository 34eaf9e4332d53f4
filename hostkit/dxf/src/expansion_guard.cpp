#include "expansion_guard.h"

#include "dxf/block.h"

namespace dxf::detail {

namespace {
constexpr int kMaxDepth = 32;
thread_local int t_depth = 0;
thread_local long long t_budget = 0;
} // namespace

ExpansionGuard::ExpansionGuard() {
    if (t_depth++ == 0)
        t_budget = kExpansionBudget;
}

ExpansionGuard::~ExpansionGuard() {
    --t_depth;
}

bool ExpansionGuard::ok() const {
    return t_depth <= kMaxDepth;
}

long long BlockCost(const CDxfBlock& block) {
    // The placement's own matrices cost about as much as placing a few points.
    long long cost = 16;
    for (const auto& p : block.GetEntities().items())
        if (p)
            cost += p->MeasureCost();
    return cost;
}

bool ExpansionGuard::Spend(long long entities) {
    if (t_budget < entities)
        return false;
    t_budget -= entities;
    return true;
}

} // namespace dxf::detail
