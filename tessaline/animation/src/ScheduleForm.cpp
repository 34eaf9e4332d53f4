#include "animation/ScheduleForm.h"

namespace tessaline::ScheduleForm {
void Prt_SetData() {}
void SetViewParamater() {}
} // namespace tessaline::ScheduleForm
