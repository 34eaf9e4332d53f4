/*
 * Frees the animation state where its full type is known.
 */
#include "animation/AnimationState.h"

namespace tessaline {

template <> void StateDeleter<AnimationState>::operator()(AnimationState* p) const {
    delete p;
}

} // namespace tessaline
