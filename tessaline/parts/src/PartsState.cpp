/*
 * Deletes the parts state where its full type is known.
 */
#include "parts/PartsState.h"

namespace tessaline {

template <> void StateDeleter<PartsState>::operator()(PartsState* p) const {
    delete p;
}

} // namespace tessaline
