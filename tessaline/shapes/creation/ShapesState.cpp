#include "shapes/ShapesState.h"

namespace tessaline {

template <> void StateDeleter<ShapesState>::operator()(ShapesState* p) const {
    delete p;
}

} // namespace tessaline
