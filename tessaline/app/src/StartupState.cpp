/*
 * Resets the program's shared state module by module in one fixed sequence, shell first and
 * startup last, and defines how the startup state is freed.
 */
#include "app/StartupState.h"

#include "animation/AnimationState.h"
#include "channel/ChannelState.h"
#include "documents/DocumentsState.h"
#include "dragdrop/DragdropState.h"
#include "lighting/LightingState.h"
#include "materials/MaterialsState.h"
#include "output/OutputState.h"
#include "parts/PartsState.h"
#include "shapes/ShapesState.h"
#include "shell/ShellState.h"
#include "ui/UiState.h"
#include "view/ViewState.h"

namespace tessaline {

// Defined here, where the included header makes StartupState a complete type, as delete needs that
// to run its destructor.
template <> void StateDeleter<StartupState>::operator()(StartupState* p) const {
    delete p;
}

void ResetProgramState() {
    ResetShellState();
    ResetUiState();
    ResetPartsState();
    ResetViewState();
    ResetShapesState();
    ResetLightingState();
    ResetChannelState();
    ResetOutputState();
    ResetAnimationState();
    ResetDocumentsState();
    ResetMaterialsState();
    ResetDragdropState();
    ResetStartupState();
}

} // namespace tessaline
