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
#include "shell/SubsystemState.h"

namespace tessaline {

struct AnimationState : MainWindow::WalkThroughValues,
                        MainWindow::WalkMenuValues,
                        MainWindow::LocusValues,
                        MainWindow::WalkRangeValues,
                        QW_MAIN::WalkMethodValues,
                        MainWindow::VideoOutputValues {};

template <> void StateDeleter<AnimationState>::operator()(AnimationState* p) const;

inline AnimationState& Animation() {
    return FolderState<AnimationState>::Get();
}
inline void ResetAnimationState() {
    FolderState<AnimationState>::Reset();
}

} // namespace tessaline
