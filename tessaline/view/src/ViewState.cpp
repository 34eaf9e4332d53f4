/*
 * Frees the view state with plain delete through its StateDeleter specialisation.
 */
#include "view/ViewState.h"

namespace tessaline {

template <> void StateDeleter<ViewState>::operator()(ViewState* p) const {
    delete p;
}

} // namespace tessaline
