// Measuring on the view panes (command mode 19): two clicks on one pane, a rubber line between
// them while the pointer moves, and the distances along the pane's axes in the status bar; the
// menu command that enters and leaves the mode.
#pragma once

#include "shell/CommandMode.h"
#include "view/QW_UTIL_vectors.h"

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// Kept in the view folder's state (view/ViewState.h).
struct MainWindowMeasureValues {
    // The command mode measure mode returns to when its menu item leaves it.
    CommandMode CommandModeBeforeMeasure = CommandMode::Idle;
};

// The rubber line of measureClickPane: 1 draw from (MeasureX, MeasureY), 2 move it to (x, y),
// 3 first draw from (x, y), 4 clear. XOR lines on the pane picture, or the engine's rubber line
// while the marks are engine diagrams.
void DrawMeasureLine(int16_t action, float x, float y);
// The model point a pane position measures: the pane plane in the orthographic panes (and a
// parallel perspective), else the picked surface or the horizontal plane of the placement
// base point. False when the ray never meets that plane.
bool MeasurePointAt(int16_t pane, float x, float y, QW_UTIL::Vector3D& point);
// The status text of the distances between p and q as the pane shows them.
QString MeasureStatusText(int16_t pane, const QW_UTIL::Vector3D& p, const QW_UTIL::Vector3D& q);
// The mouse in measure mode: press, move with no button held, release.
void MeasureMouseDown(int16_t pane, float x, float y);
void MeasureMouseMove(int16_t pane, float x, float y);
void MeasureMouseUp(int16_t pane, float x, float y);
// Leaves measure mode for mode 1 before image saving, printing and aborted multi-click modes.
void EndMeasureMode();

} // namespace tessaline::MainWindow
