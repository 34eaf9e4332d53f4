#include "expansion_guard.h"

namespace dxf::detail {

namespace {
constexpr int kMaxDepth = 32;
constexpr long long kMaxMeasures = 100000;
thread_local int t_depth = 0;
thread_local long long t_budget = 0;
} // namespace

ExpansionGuard::ExpansionGuard() {
    if (t_depth++ == 0)
        t_budget = kMaxMeasures;
}

ExpansionGuard::~ExpansionGuard() {
    --t_depth;
}

bool ExpansionGuard::ok() const {
    return t_depth <= kMaxDepth;
}

bool ExpansionGuard::Spend(long long entities) {
    if (t_budget < entities)
        return false;
    t_budget -= entities;
    return true;
}

} // namespace dxf::detail
