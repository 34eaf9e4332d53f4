// QW_MAIN's editing steps on the current selection that the Edit menu, keys and the panes'
// pop-up menu share: delete, cut and paste through the engine's one copy buffer.
#pragma once

namespace tessaline::QW_MAIN {
// True when the selection was deleted or nothing was selected; false when the user declined
// to delete a locked object.
bool DeleteSelection();
// Moves the selected shape or part into the buffer; locked objects too, without asking.
void CutSelection();
// Pastes the buffer into the placement layer, one paste step on, and selects what it pasted.
// An empty buffer pastes nothing and leaves the selection as it was; false then.
bool PasteFromBuffer();
} // namespace tessaline::QW_MAIN
