// QW_UICTL: what the command mode's menus and the palette mode follow of the windows, creations
// and recordings other folders start and end: the parts tree window, the viewpoint dialogs, the
// shape creation's kind and the walk path recording.
// The values are ui's (ui/QW_UICTL.h); the folders that open the windows report through these.
#pragma once

#include <cstdint>

namespace tessaline::QW_UICTL {
// -1 while the parts tree window is open, 0 once it is closed.
void SetTreeWindowOpen(int16_t value);
// 2 the simple viewpoint dialog or the timeline's camera, 1 the numeric one, 0 none.
void SetOpenViewDialogKind(int16_t kind);
// The basic-shape kind the creation menu chose, -1 when the creation ends.
void SetCurrentShapeKind(int16_t kind);
// -1 while a walk path is being recorded, 0 once the recording stops.
void SetWalkRecording(int16_t value);
} // namespace tessaline::QW_UICTL
