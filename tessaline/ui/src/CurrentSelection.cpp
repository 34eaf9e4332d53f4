/*
 * Gives the program one shared current selection, held by FolderState and put back to its starting
 * values by ResetSelection, which ResetUiState also calls.
 */
#include "ui/CurrentSelection.h"

#include "shell/SubsystemState.h"

namespace tessaline {

template <> void StateDeleter<CurrentSelectionState>::operator()(CurrentSelectionState* p) const {
    delete p;
}

CurrentSelectionState& CurrentSelection() {
    return FolderState<CurrentSelectionState>::Get();
}

void ResetSelection() {
    FolderState<CurrentSelectionState>::Reset();
}

} // namespace tessaline
