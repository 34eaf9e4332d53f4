// The key-frame timeline of camera paths and part motions.
#pragma once

#include <cstdint>

namespace tessaline::ScheduleForm {
// Shows the offset buffer on the motion page.
// least form: the timeline is never open yet. Owner: animation/, the motion timeline.
void Prt_SetData();
// On the path page, stores the current view's camera into the key under the cursor.
// least form: the timeline is never open yet. Owner: animation/, the motion timeline.
void SetViewParamater();
// After the numeric viewpoint dialog edited a path key: the timeline's OK, Cancel and
// "軌跡削除" are enabled again and the timeline is shown.
// least form: the timeline is never open yet. Owner: animation/, the motion timeline.
void EnableViewKeyCommands(bool on);
// Opens the timeline on the motion of the selected part.
// least form: the timeline is never open yet. Owner: animation/, the motion timeline.
void ActionSet();
// Opens the timeline on walk path `path` (0 the first walk path).
// least form: the timeline is never open yet. Owner: animation/, the motion timeline.
void editPathBy(int32_t path);
} // namespace tessaline::ScheduleForm
