// QW_MAIN: the overlays that the pane draw lays over the engine's image, and the walk path
// and wall group lookups it needs. Each pane draw calls these in a fixed order.
#pragma once

#include <cstdint>

namespace tessaline::QW_MAIN {

// The pane's axis indicator as an engine diagram.
void DrawAxisDiagram(int16_t pane);
// The camera mark of the perspective pane as an engine diagram of the pane.
void DrawCameraDiagram(int16_t pane);
// The pane's caption.
void DrawViewCaption(int16_t pane);
// XOR camera lines on the orthographic panes when the marks are not engine diagrams.
void DrawCameraLinesIfNeeded();
void RefreshCameraDiagram(int16_t pane);
// Makes the path the engine's current walk path (above 1), or none (-1).
void SetCurrentWalkPath(int32_t& path);
// The wall group built from a floor plan below the part; -1 when there is none.
int32_t FindPlanWallsPart(int32_t part);

} // namespace tessaline::QW_MAIN
