// The state the command channel keeps for the suite's other programs: the exterior and interior
// styles of the model, the background handed over, the floor-plan views.
#pragma once

#include "channel/clsVidiviViews.h"

#include <QString>

namespace tessaline::AppState {
void SetExteriorStyle(const QString& style);
void SetInteriorStyle(const QString& style);
QString ExteriorStyle();
QString InteriorStyle();
} // namespace tessaline::AppState
