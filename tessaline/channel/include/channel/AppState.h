// The state the command channel keeps for the suite's other programs: the exterior and interior
// styles of the model, the background handed over, the floor-plan views.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::AppState {
void SetExteriorStyle(const QString& style);
void SetInteriorStyle(const QString& style);
QString ExteriorStyle();
QString InteriorStyle();
} // namespace tessaline::AppState

namespace tessaline::clsVidiviViews {
// Empties the list of the floor-plan program's views.
void Clear();
// Appends the stored view of the part with floor-plan id `id`.
// least form: the views are not kept. Owner: the floor-plan view list (channel/).
void Add(int32_t id, const float position[3], const float direction[3], float fovy, float bank,
         float dist, const QString& name);
} // namespace tessaline::clsVidiviViews
