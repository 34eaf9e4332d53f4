/*
 * Deletes the materials state here, where its header is included.
 */
#include "materials/MaterialsState.h"

namespace tessaline {

template <> void StateDeleter<MaterialsState>::operator()(MaterialsState* p) const {
    delete p;
}

} // namespace tessaline
