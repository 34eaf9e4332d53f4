// The animation folder's program-wide values in one object, kept for the whole run:
// Animation().WarpInProgress. Each group of values is declared beside what it belongs to;
// ResetAnimationState() puts them all back to the values the program starts with.
#pragma once

#include "animation/LocusForm.h"
#include "animation/MainWindow_walk.h"
#include "animation/VideoOutput.h"
#include "animation/WalkRangeForm.h"
#include "animation/WalkState.h"
#include "animation/qw_main/walk_methods.h"
#include "shell/MenuDecisions.h"
#include "shell/SubsystemState.h"

namespace tessaline {

// The values that single source files keep to themselves (each file defines its type).
namespace MainWindow {
struct ExteriorTurnValues;
struct PathScrubValues;
struct TransportValues;
} // namespace MainWindow
template <>
void StateDeleter<MainWindow::ExteriorTurnValues>::operator()(
    MainWindow::ExteriorTurnValues* p) const;
template <>
void StateDeleter<MainWindow::PathScrubValues>::operator()(MainWindow::PathScrubValues* p) const;
template <>
void StateDeleter<MainWindow::TransportValues>::operator()(MainWindow::TransportValues* p) const;

struct AnimationState : MainWindow::WalkThroughValues,
                        MainWindow::WalkMenuValues,
                        MainWindow::LocusValues,
                        MainWindow::WalkRangeValues,
                        QW_MAIN::WalkMethodValues,
                        MainWindow::VideoOutputValues {
    // What the command mode last made of this folder's menu items, which they answer from.
    MenuDecisions ModeMenus;
    SubsystemState<MainWindow::ExteriorTurnValues> ExteriorTurn;
    SubsystemState<MainWindow::PathScrubValues> PathScrub;
    SubsystemState<MainWindow::TransportValues> TransportPress;
};

template <> void StateDeleter<AnimationState>::operator()(AnimationState* p) const;

inline AnimationState& Animation() {
    return FolderState<AnimationState>::Get();
}
inline void ResetAnimationState() {
    FolderState<AnimationState>::Reset();
}

// What the other folders change in the animation folder's values goes through these, so that
// each change says what it means and the folder sees every writer.
namespace MainWindow {
// The walk round the outside has been stopped by the caller (its control and turn point too).
inline void MarkExteriorTurnEnded() {
    Animation().ExteriorTurnActive = false;
}
// The walk path drawn on the plan is forgotten (a new model).
inline void ClearWalkPathPoints() {
    Animation().WalkPathPoints.clear();
}
} // namespace MainWindow

} // namespace tessaline
