// The key-frame timeline of camera paths and part motions.
#pragma once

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
} // namespace tessaline::ScheduleForm
