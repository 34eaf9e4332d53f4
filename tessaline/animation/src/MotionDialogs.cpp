#include "animation/RouteForm.h"
#include "animation/Run_ObjectRelSetForm.h"
#include "animation/ScheduleForm.h"
#include "animation/SensorDefineForm.h"

// least form: the dialogs of the sensors, routes, link files and the timeline's motion and path
// pages are not built yet. Owner: animation/, the motion dialogs and the timeline.
namespace tessaline::SensorDefineForm {
void Show() {}
} // namespace tessaline::SensorDefineForm
namespace tessaline::RouteForm {
void ShowModal() {}
} // namespace tessaline::RouteForm
namespace tessaline::Run_ObjectRelSetForm {
void ShowModal() {}
} // namespace tessaline::Run_ObjectRelSetForm
namespace tessaline::ScheduleForm {
void ActionSet() {}
void editPathBy(int32_t) {}
} // namespace tessaline::ScheduleForm
