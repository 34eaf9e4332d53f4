// The mid-way display of part motions: the engine shows a part frozen at a time of its motion
// (a door half open) in every view, rendering and print. These wrap the engine's per-part
// display time and switch, find the moving part under the pointer and turn frozen poses into
// real offsets for the exports that need them.
#pragma once

#include <kx3d/kx3d_types.h>

#include <cstdint>

namespace tessaline::ActionView {

// The global switch of the mid-way display (on: -1).
void SetActionSwitch(int16_t on);
// Shows (on -1) or releases the frozen pose of a part; nothing for a negative part. With
// alsoGlobal the global switch follows.
void SwitchActionView(int16_t on, int32_t part, bool alsoGlobal);
// Freezes a part at `time` (released at 0) and switches it.
void SetActionViewTime(int32_t part, double time, int32_t switchOn, int32_t third);
// Reads a part's display time and switch: -1 when the engine could read them, else 0.
int16_t GetActionViewState(int32_t part, double& time, int32_t& flag);
// 1 and the part when the pointer hits a part with a motion of two or more keys, else 0.
int16_t PickActionParts(int16_t pane, int32_t x, int32_t y, int32_t& part);
// The frozen poses of the part, its descendants and the parts on their motion routes become
// their offsets, inside the caller's undo record.
void BakeActionViewPose(int32_t part);
// The offset of a motion at a time combined with the part's own offset.
void ComposeActionPose(const KxVec3& position, const KxVec3& rotation, const KxVec3& size,
                       KxVec3& aPosition, KxVec3& aRotation, KxVec3& aSize);

} // namespace tessaline::ActionView
