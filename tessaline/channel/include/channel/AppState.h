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
// The views' background: kind 0 colour only or 1 image, colour &HBBGGRR, display mode, image
// path (empty for kind 0).
// least form: the background is applied (a model's kept picture for "<extblock>"); the
// application state keeps no copy for undo yet. Owner: channel/, the background handed over.
void GetBGInfo(int32_t& kind, int32_t& colour, int32_t& mode, QString& path);
bool SetBGInfo(int32_t kind, int32_t colour, int32_t mode, const QString& path);
} // namespace tessaline::AppState
