// QW_MAIN's editing steps on the current selection that the Edit menu, keys and the panes'
// pop-up menu share: delete, cut and paste through the engine's one copy buffer.
#pragma once

#include <cstdint>

namespace tessaline::QW_MAIN {
// Kept in the parts folder's state (parts/PartsState.h).
struct QwMainEditstepsValues {
    // 1 while the shapes of ceiling lights and fixtures are drawn
    // ("天井照明・天井器具の形状を表示(K)").
    int32_t CeilingFixtureDrawMode = 1;
};
// The draw type of the part (-1 the top part) and of every part below it whose display group
// is `group`, depth first.
void SetPartsDrawTypeByGroup(int32_t part, int32_t type, int32_t group);
void SetAllPartsDrawTypeByGroup(int32_t type, int32_t group);
// The ceiling-fixture item is offered outside the ceiling navigation; the engine's own draw
// types of parts apply only while hidden levels are not all shown and the fixtures' shapes are
// off, outside the ceiling navigation.
void UpdateCeilingFixtureDrawMode(bool redraw);
// True when the selection was deleted or nothing was selected; false when the user declined
// to delete a locked object.
bool DeleteSelection();
// Moves the selected shape or part into the buffer; locked objects too, without asking.
void CutSelection();
// Pastes the buffer into the placement layer, one paste step on, and selects what it pasted.
// An empty buffer pastes nothing and leaves the selection as it was; false then.
bool PasteFromBuffer();
} // namespace tessaline::QW_MAIN
