// The navigation modes: a task code of the navigation panel ("INMT_WALL", "PRTS_FLOR", ...)
// puts the window into its task — the palette and tab, the floor tabs, the display of roofs,
// ceilings and walls, the pane layout and the camera — as one undo step.
#pragma once

#include "view/ViewCodes.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace tessaline::MainWindow {

// Kept in the materials folder's state (materials/MaterialsState.h).
struct NaviModesValues {
    // The parts tab caption (or pattern) the floor placement mode shows; empty until first used.
    QString FloorNaviTab;
    // 1 after the floor placement and light modes, 2 after the ceiling placement mode.
    int16_t PlaceTarget = 0;
};

void Mai_SelectNavi(const QString& code, bool force);
// After a model from the floor-plan program opened: the interior check marked and its display
// set up, and the floor the model was saved on selected when this program saved it.
void SelectInteriorNaviOnOpen();
// The 1-based place of the current mode in `commands` (without regard to case), else 0.
int16_t Mai_IsCurrentNavi(const QStringList& commands);
int16_t Mai_CompareNavi(const QString& code, const QStringList& commands);
void LeaveNaviMode(const QString& oldCode, const QString& newCode);
void FitPerspectiveByFieldOfView();
// The display name of a style file: its name without extension and ordering digits.
QString CutStyleName(const QString& fullpath);
// Selects the first other tab whose caption matches the pattern (* ? # [list]); its index or -1.
int16_t Pal_SelectTabFromCaption(const QString& caption);
// The first tab whose caption equals the text exactly, or -1.
int16_t GetTabIndexFromCaption(const QString& caption);
// Whether a caption matches a pattern of "*", "?", "#" and "[...]" (letters exactly).
bool CaptionMatches(const QString& text, const QString& pattern);
// The entry of the auto-play list that the auto play opens on: the one chosen there last.
int32_t NaviWalkPathIndex();
// Ends the walk path being recorded (the walk state and the view headers cannot meet in one
// file).
void StopNaviWalkRecording();

} // namespace tessaline::MainWindow
