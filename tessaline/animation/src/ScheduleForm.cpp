#include "animation/ScheduleForm.h"

namespace tessaline::ScheduleForm {
void Prt_SetData() {}
} // namespace tessaline::ScheduleForm
