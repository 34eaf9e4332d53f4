/*
 * Shows parts frozen at a chosen time of their motion, and can turn that frozen pose into the
 * part's own offset. The time, the flag and the switch live in the engine, so these functions hold
 * no state and callers read them back from there. BakeActionViewPose has Collect list the parts
 * concerned, then works out each pose with ComposeActionPose.
 */
#include "parts/ActionView.h"

#include "parts/CurrentSelection.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>

#include <vector>

namespace tessaline::ActionView {

namespace {
// The extended environment item of the engine that switches the mid-way display as a whole.
constexpr int32_t kActionViewSwitch = 17;

// A part's routes come first, then the part, then its children. The caller walks the list
// backwards, so children are baked before their parent.
void Collect(int32_t part, std::vector<int32_t>& list, int depth) {
    // A hierarchy or route table that loops back on itself must not hang the bake.
    if (depth > 4096)
        return;
    const int32_t routes = Kxi_GetActionRouteNum(part);
    for (int32_t i = 0; i < routes; ++i) {
        const int32_t r = Kxi_GetActionRoute(part, i);
        if (r < 0)
            continue;
        list.push_back(r);
        // Set even where it was off, because the bake passes over entries without the flag.
        Kxi_SetEnableActionView(r, 1);
    }
    if (Kxi_GetEnableActionView(part) == 1)
        list.push_back(part);
    const int32_t children = Kxi_GetChildPartsNum(part);
    for (int32_t i = children - 1; i >= 0; --i) {
        const int32_t c = Kxi_GetChildPartsIndex(part, i);
        if (c > 0)
            Collect(c, list, depth + 1);
    }
}
} // namespace

void SetActionSwitch(int16_t on) {
    Kxi_SetExtEnv(kActionViewSwitch, on ? 1 : 0);
}

void SwitchActionView(int16_t on, int32_t part, bool alsoGlobal) {
    if (part < 0)
        return;
    if (alsoGlobal)
        SetActionSwitch(on);
    Kxi_SwitchActionView(part, on ? 1 : 0, 1);
}

// The flag follows the time, on above 0 and off otherwise, while the caller chooses the switch
// separately.
void SetActionViewTime(int32_t part, double time, int32_t switchOn, int32_t third) {
    Kxi_SetActionViewTime(part, time);
    Kxi_SetEnableActionView(part, time > 0 ? 1 : 0);
    Kxi_SwitchActionView(part, switchOn, third);
}

// Answers -1 for a known part and 0 for an unknown one. Both outputs are written either way, so
// check the answer before using them.
int16_t GetActionViewState(int32_t part, double& time, int32_t& flag) {
    time = Kxi_GetActionViewTime(part);
    flag = Kxi_GetEnableActionView(part);
    // The engine answers a time of -1 for a part it does not know; a display time is never
    // below 0.
    return time >= 0 ? -1 : 0;
}

int16_t PickActionParts(int16_t pane, int32_t x, int32_t y, int32_t& part) {
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    QW_UTIL::Vector3D world, direction, origin;
    QW_MAIN::GetViewRay(pane, fx, fy, world, direction, origin);
    const KxVec3 o = QW_UTIL::ToKx(origin), d = QW_UTIL::ToKx(direction);
    int32_t q = -1, m = -1, s = -1, a = 0, b = 0, c = 0, parent = -1;
    float dist = 0;
    if (Kxi_Select(CurrentSelection().LevelPart, &o, &d, 0, &q, &m, &s, &a, &b, &c, &dist) < 0)
        return 0;
    Kxi_SortSelect(&q, &m, &s, &a, &b, &c, &parent, &dist);
    // The tests run on `m`, but `q` is handed out. A motion needs at least two keys; when the
    // answer is 0, `part` keeps its old value.
    if (m > -1 && Kxi_CheckAction(m) == 0 && Kxi_GetActionNum(m) > 1) {
        part = q;
        return 1;
    }
    return 0;
}

void ComposeActionPose(const KxVec3& position, const KxVec3& rotation, const KxVec3& size,
                       KxVec3& aPosition, KxVec3& aRotation, KxVec3& aSize) {
    // The motion's shift is turned by the part's rotation before the position is added; the other
    // order would turn the position too. Unrotated, (0,2,0) at position (1,0,0) gives (1,2,0).
    // Angles add, and sizes multiply: 2 and 1.5 give 3.
    Kxi_GetRotatedVector(&rotation, &aPosition);
    aPosition = {aPosition.x + position.x, aPosition.y + position.y, aPosition.z + position.z};
    aRotation = {rotation.x + aRotation.x, rotation.y + aRotation.y, rotation.z + aRotation.z};
    aSize = {size.x * aSize.x, size.y * aSize.y, size.z * aSize.z};
}

void BakeActionViewPose(int32_t part) {
    if (part < 0)
        return;
    std::vector<int32_t> list;
    Collect(part, list, 0);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const int32_t p = *it;
        const int32_t model = Kxi_GetPartsModelIndex(p);
        Kxi_StopAction(p);
        // The flag is cleared just below, so a part listed twice is baked once and its motion is
        // not added again.
        if (Kxi_GetEnableActionView(p) != 1)
            continue;
        Kxi_SetEnableActionView(p, 0);
        // The frozen pose becomes the part's own offset; a played motion's offset goes.
        Kxi_NeglectActionOffset(p);
        const double t = Kxi_GetActionViewTime(p);
        // Sizes start at 1, the neutral factor, since they are multiplied.
        KxVec3 ap{}, ar{}, as{1, 1, 1}, pos{}, rot{}, size{1, 1, 1};
        Kxi_GetActionOffsetByTime(model, t, &ap, &ar, &as);
        Kxi_GetPartsOffset(p, &pos, &rot, &size);
        ComposeActionPose(pos, rot, size, ap, ar, as);
        Kxi_SetPartsOffset(p, &ap, &ar, &as);
    }
}

} // namespace tessaline::ActionView
