// The plan pane's floor isolation around its drawing, the floor chosen by its floor-plan object
// identifier, and the change of a file's extension.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::QW_UICTL {
// Keeps and gives back the display states of the floors' exterior walls.
void SaveFloorDisplay();
void RestoreFloorDisplay();
// With the roof, exterior or interior part of a floor: every floor's exterior walls get display
// state 2, that floor's state 1; false (nothing changed) for any other part.
bool IsolateFloorInPlan(int32_t part);
// The floor (or site) part with that floor-plan object identifier becomes the placement layer; 0
// chooses the whole house. False outside floor mode or when no part has the identifier.
bool SelectFloorByObjectId(int32_t objectId);
// The path with its last extension replaced (or the extension appended); a leading "." is added.
QString ChangeFileExtension(const QString& path, const QString& extension);
} // namespace tessaline::QW_UICTL
