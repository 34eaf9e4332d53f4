/*
 * Deletes a DragdropState here, where its full type is included.
 */
#include "dragdrop/DragdropState.h"

namespace tessaline {

template <> void StateDeleter<DragdropState>::operator()(DragdropState* p) const {
    delete p;
}

} // namespace tessaline
