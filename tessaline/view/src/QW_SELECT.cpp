/*
 * Runs a pick ray through the Kxi selection calls and can keep all the hits for later reading.
 * SelectAt returns the first result through its output arguments and, when asked, copies the hit
 * list into state held by View(). GetPickCount and GetNextPick then read that copy, until the next
 * SelectAt or ClearPickList empties it.
 */
#include "view/QW_SELECT.h"

#include "view/ViewState.h"

#include <kx3d/kx3d.h>

#include <vector>

namespace tessaline::QW_SELECT {

// The hits of the last pick and the one handed out next.
struct PickListValues {
    std::vector<PickEntry> list;
    size_t cursor = 0;
};

namespace {
PickListValues& state() {
    return Made(View().PickList);
}
} // namespace

void ClearPickList() {
    state().list.clear();
    state().cursor = 0;
}

int32_t GetPickCount() {
    return static_cast<int32_t>(state().list.size());
}

int32_t SelectAt(int32_t level, const QW_UTIL::Vector3D& origin,
                 const QW_UTIL::Vector3D& direction, int32_t mode, int32_t& part,
                 int32_t& model, int32_t& shape, int32_t& a, int32_t& b, int32_t& c,
                 float& distance, int16_t list, int16_t sort) {
    // Cleared before the pick, so a miss or a call without a list can't leave earlier hits to be
    // read.
    ClearPickList();
    const KxVec3 o = QW_UTIL::ToKx(origin), dir = QW_UTIL::ToKx(direction);
    const int32_t r = Kxi_Select(level, &o, &dir, mode, &part, &model, &shape, &a, &b, &c,
                                 &distance);
    if (r == -1)
        return r;
    if (sort != 0) {
        // Sorting rewrites the caller's outputs; scratch takes the one value SelectAt has no
        // output for.
        int32_t scratch = 0;
        Kxi_SortSelect(&part, &model, &shape, &a, &b, &c, &scratch, &distance);
    }
    if (list == 0)
        return r;
    const int32_t count = Kxi_SelectNum();
    if (count <= 0)
        return r;
    auto& l = state().list;
    l.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        PickEntry e;
        // A hit that reports a negative result is skipped, so GetPickCount can be lower than the
        // count read above.
        if (Kxi_NextSelectionParentDist(&e.part, &e.model, &e.shape, &e.a, &e.b, &e.c, &e.d,
                                        &e.distance) >= 0)
            l.push_back(e);
    }
    return r;
}

// Hands out the hits in turn and starts over after the last: three hits come as 0, 1, 2, 0. The
// return value is -1 just for an empty list, so a caller wanting one pass must count with
// GetPickCount.
int32_t GetNextPick(int32_t& part, int32_t& model, int32_t& shape, int32_t& a, int32_t& b,
                    int32_t& c, int32_t& d, float& distance) {
    auto& s = state();
    if (s.list.empty())
        return -1;
    if (s.cursor >= s.list.size())
        s.cursor = 0;
    const PickEntry& e = s.list[s.cursor++];
    part = e.part;
    model = e.model;
    shape = e.shape;
    a = e.a;
    b = e.b;
    c = e.c;
    d = e.d;
    distance = e.distance;
    return 0;
}

} // namespace tessaline::QW_SELECT

template <>
void tessaline::StateDeleter<tessaline::QW_SELECT::PickListValues>::operator()(
    tessaline::QW_SELECT::PickListValues* p) const {
    delete p;
}
