/*
 * Supplies the StateDeleter operator that destroys a UiState with delete.
 */
#include "ui/UiState.h"

namespace tessaline {

template <> void StateDeleter<UiState>::operator()(UiState* p) const {
    delete p;
}

} // namespace tessaline
