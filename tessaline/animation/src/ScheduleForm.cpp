#include "animation/ScheduleForm.h"

namespace tessaline::ScheduleForm {
void Prt_SetData() {}
void SetViewParamater() {}
void EnableViewKeyCommands(bool) {}
} // namespace tessaline::ScheduleForm
