#include "expansion_guard.h"

namespace dxf::detail {

namespace {
constexpr int kMaxDepth = 32;
constexpr long long kMaxPlacements = 50000;
thread_local int t_depth = 0;
thread_local long long t_budget = 0;
} // namespace

ExpansionGuard::ExpansionGuard() {
    if (t_depth++ == 0)
        t_budget = kMaxPlacements;
}

ExpansionGuard::~ExpansionGuard() {
    --t_depth;
}

bool ExpansionGuard::ok() const {
    return t_depth <= kMaxDepth;
}

bool ExpansionGuard::Spend() {
    return t_budget-- > 0;
}

} // namespace dxf::detail
