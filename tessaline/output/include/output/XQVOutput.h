// The pictures of the model the presentation-board designer lays out: the perspective, four
// elevations and the plan as 1000 x 750 bitmaps, and the elevations and the plan as the board
// program's line drawings, in the "パース図" folder of the data path the board side names.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace tessaline::MainWindow {

// "Vexboを起動(&V)...": the board request of the command channel when the model has shapes.
void ExecuteXQVMenu_Click();
// Flags: 1 the bitmaps, 2 the line drawings. Parts, layer and parts display mode below 0 keep
// the current ones. True when the bitmaps were drawn; with flags 0, true without a change.
bool XQVOutput(const QString& dataPath, int32_t TargetParts, int32_t TargetLayer,
               int32_t PartsDrawMode, int32_t DeleteFlg, int32_t nOutputFlags);
// The five line drawings into the folder (part and layer 0: the whole model).
void XQVOutputDvoFile(const QString& sdir, int32_t nParts, int32_t nLayer);
// The five view names (elevations 0 to 3, plan 4), compass names with a floor-plan house, each
// with "." and the extension.
void GetXQVViewNames(std::array<QString, 5>& names, const QString& extension);
// The board cameras: horizontal angle, tilt and distance per view, from the model's extents
// (dx, dy, dz) and, for a house, its north direction.
void GetXQVCameras(std::array<float, 5>& angle, std::array<float, 5>& distance,
                   std::array<float, 5>& tilt, float dx, float dy, float dz);
// With the floor-plan program's house (a part of wizard 2), the compass naming and angles.
bool XQVHasHouse();

} // namespace tessaline::MainWindow
