// The dragdrop folder's program-wide values in one object, kept for the whole run:
// Dragdrop().filetype. Each group of values is declared beside what it belongs to;
// ResetDragdropState() puts them all back to the values the program starts with.
#pragma once

#include "dragdrop/DropState.h"
#include "dragdrop/MainWindow_dropmaterial.h"
#include "shell/MenuDecisions.h"
#include "shell/SubsystemState.h"

namespace tessaline {

class ScenePreset;
template <> void StateDeleter<ScenePreset>::operator()(ScenePreset* p) const;

struct DragdropState : MainWindow::DropStateValues, MainWindow::MainWindowDropmaterialValues {
    // What the command mode last made of this folder's menu items, which they answer from.
    MenuDecisions ModeMenus;
    SubsystemState<ScenePreset> DroppedPackPreset; // the preset of the style pack dropped last
};

template <> void StateDeleter<DragdropState>::operator()(DragdropState* p) const;

inline DragdropState& Dragdrop() {
    return FolderState<DragdropState>::Get();
}
inline void ResetDragdropState() {
    FolderState<DragdropState>::Reset();
}

} // namespace tessaline
