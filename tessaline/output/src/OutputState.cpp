/*
 * Deletes the OutputState object that a StateDeleter is given.
 */
#include "output/OutputState.h"

namespace tessaline {

template <> void StateDeleter<OutputState>::operator()(OutputState* p) const {
    delete p;
}

} // namespace tessaline
