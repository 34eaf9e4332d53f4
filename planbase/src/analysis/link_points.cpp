/*
 * Holds 2D points in numbered slots, joins them by directed connections, and splits closed index
 * loops. A connection stores the slot index of its target, so a filled slot must not move. New
 * points within the tolerance of a stored one share its index. Each point keeps its connections
 * sorted by angle, so neighbours can be stepped through in turning order.
 */
#include "planbase/link_points.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace planbase {

// The angle is brought into one turn from zero, so -pi/2 is stored as 3pi/2. A target already
// connected keeps its old angle and position.
int MDLinkPoint::AddConnection(std::int32_t target, double angle, bool* added) {
    if (added)
        *added = false;
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    double a = std::fmod(angle, kTwoPi);
    if (a < 0)
        a += kTwoPi;
    if (const int existing = FindConnection(target); existing >= 0)
        return existing;
    // The list is sorted, so the count of angles not above a is the insert position: between 0.5
    // and 2.0, 1.0 goes to 1. Later positions shift up by one.
    const auto pos = std::count_if(connections.begin(), connections.end(),
                                   [a](const MDLinkConnection& c) { return !(c.angle > a); });
    connections.insert(connections.begin() + pos, MDLinkConnection{a, target, 0});
    if (added)
        *added = true;
    return static_cast<int>(pos);
}

int MDLinkPoint::FindConnection(std::int32_t target) const {
    for (std::size_t i = 0; i < connections.size(); ++i)
        if (connections[i].target == target)
            return static_cast<int>(i);
    return -1;
}

int MDLinkPoint::GetAdjacentIndex(int position, bool next) const {
    const int n = static_cast<int>(connections.size());
    if (position < 0 || position >= n)
        return -1;
    return next ? (position + 1) % n : (position + n - 1) % n;
}

MDLinkConnection MDLinkPoint::GetConnection(int position) const {
    const int n = static_cast<int>(connections.size());
    // -1 is what a failed lookup returns, so it gives an empty connection; other positions wrap,
    // -2 of 3 to 1.
    if (position == -1 || n == 0)
        return {};
    return connections[static_cast<std::size_t>((position % n + n) % n)];
}

double MDLinkPointTable::SetTolerance(double tolerance) {
    const double old = tolerance_;
    tolerance_ = tolerance;
    return old;
}

int MDLinkPointTable::FindNearest(double x, double y) const {
    if (count_ == 0)
        return -1;
    // Squared distances are compared. A point exactly at the tolerance does not match, and on a
    // tie the lowest index wins.
    double best = tolerance_ * tolerance_;
    int result = -1;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const MDLinkPoint* p = slots_[i].get();
        if (!p)
            continue;
        const double d = (p->x - x) * (p->x - x) + (p->y - y) * (p->y - y);
        if (d < best) {
            best = d;
            result = static_cast<int>(i);
        }
    }
    return result;
}

int MDLinkPointTable::AddPoint(double x, double y, float priority) {
    const int i = FindNearest(x, y);
    if (i < 0) {
        auto p = std::make_unique<MDLinkPoint>();
        p->x = x;
        p->y = y;
        p->priority = priority;
        return Insert(std::move(p));
    }
    MDLinkPoint* p = slots_[static_cast<std::size_t>(i)].get();
    if (priority > p->priority) {
        p->x = x;
        p->y = y;
    }
    return i;
}

int MDLinkPointTable::Insert(std::unique_ptr<MDLinkPoint> point) {
    if (!point)
        return -1;
    // Reusing the first empty slot moves no other index. count_ tracks filled slots, not the size
    // of slots_.
    auto it = std::find(slots_.begin(), slots_.end(), nullptr);
    int index;
    if (it != slots_.end()) {
        index = static_cast<int>(it - slots_.begin());
        *it = std::move(point);
    } else {
        index = static_cast<int>(slots_.size());
        slots_.push_back(std::move(point));
    }
    ++count_;
    return index;
}

MDLinkPoint* MDLinkPointTable::GetPoint(int index, MDLinkPoint* fallback) const {
    if (index < 0 || static_cast<std::size_t>(index) >= slots_.size())
        return fallback;
    MDLinkPoint* p = slots_[static_cast<std::size_t>(index)].get();
    return p ? p : fallback;
}

MDPoint2D MDLinkPointTable::GetPosition(int index) const {
    static const MDLinkPoint zero{};
    const MDLinkPoint* p = GetPoint(index, const_cast<MDLinkPoint*>(&zero));
    return {p->x, p->y};
}

// Start with cursor 0. With slots 0 and 2 filled, calls return 0, 2 and -1, and cursor goes to 1,
// then stays at 3.
int MDLinkPointTable::NextIndex(int& cursor) const {
    for (std::size_t i = static_cast<std::size_t>(std::max(cursor, 0)); i < slots_.size(); ++i) {
        if (slots_[i]) {
            cursor = static_cast<int>(i + 1);
            return static_cast<int>(i);
        }
    }
    return -1;
}

int MDLinkPointTable::Connect(int i, int j, bool* added) {
    MDLinkPoint* a = GetPoint(i);
    const MDLinkPoint* b = GetPoint(j);
    if (!a || !b)
        return -1;
    const double dx = b->x - a->x;
    const double dy = b->y - a->y;
    const double angle = (dx == 0.0 && dy == 0.0) ? 0.0 : std::atan2(dy, dx);
    return a->AddConnection(j, angle, added);
}

// Each direction needs both points, so -1 means nothing was added. 1 means both connections are
// new.
int MDLinkPointTable::ConnectBoth(int i, int j, int* pi, int* pj) {
    bool addedI = false, addedJ = false;
    const int ri = Connect(i, j, &addedI);
    const int rj = Connect(j, i, &addedJ);
    if (pi)
        *pi = ri;
    if (pj)
        *pj = rj;
    if (ri < 0 || rj < 0)
        return -1;
    return (addedI && addedJ) ? 1 : 0;
}

void MDLinkPointTable::Clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    count_ = 0;
}

// Looks for an edge walked out (s to s+1) and back (j to j+1), drops it and recurses on both
// parts. The loop 0 4 5 6 4 0 1 2 3 doubles edge 0-4 and gives 4 5 6 and 0 1 2 3, so 2 is
// returned. Parts under three entries count as 0. Each split sheds two entries, which ends the
// recursion.
int SplitLoopAtDoubledEdges(std::vector<std::vector<int>>* output, const std::vector<int>& loop) {
    const std::size_t n = loop.size();
    if (n < 3)
        return 0;
    for (std::size_t s = 0; s + 1 < n; ++s) {
        for (std::size_t j = s + 1; j < n; ++j) {
            if (loop[(s + 1) % n] != loop[j] || loop[s] != loop[(j + 1) % n])
                continue;
            std::vector<int> first(loop.begin() + static_cast<std::ptrdiff_t>(s + 1),
                                   loop.begin() + static_cast<std::ptrdiff_t>(j));
            // From after the way back, past the end, to just before the way out.
            std::vector<int> second;
            const std::size_t len = n - (j - s) - 1;
            for (std::size_t k = 0; k < len; ++k)
                second.push_back(loop[(j + 1 + k) % n]);
            return SplitLoopAtDoubledEdges(output, first) + SplitLoopAtDoubledEdges(output, second);
        }
    }
    if (output)
        output->push_back(loop);
    return 1;
}

} // namespace planbase
