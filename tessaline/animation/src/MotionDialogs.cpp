#include "animation/RouteForm.h"
#include "animation/Run_ObjectRelSetForm.h"
#include "animation/SensorDefineForm.h"

// least form: the dialogs of the sensors, routes and link files are not built yet. Owner:
// animation/, the motion dialogs.
namespace tessaline::SensorDefineForm {
void Show() {}
} // namespace tessaline::SensorDefineForm
namespace tessaline::RouteForm {
void ShowModal() {}
} // namespace tessaline::RouteForm
namespace tessaline::Run_ObjectRelSetForm {
void ShowModal() {}
} // namespace tessaline::Run_ObjectRelSetForm
